/*
 * Provides the base for dialog bars in the frame and an inspection bar, a small floating table of
 * label and value rows. Show takes the rows for a chart position; new content goes through
 * Relayout, which builds the possible column arrangements, and Placement, which finds a spot near
 * the source window. CalcDynamicLayout picks among the same arrangements when the frame is
 * resized, and DoPaint draws the chosen one. Hiding the bar clears its rows and source, so the
 * next Show starts afresh.
 */
#include "FrameDialogBars.h"

#include "AppGlobals.h"
#include "ColorSet.h"
#include "FontMgr.h"
#include "InspectFrame.h"

#include <algorithm>

CFrameDialogBar::CFrameDialogBar(UINT nTemplateID, DWORD dwBarStyle)
    : m_nTemplateID(nTemplateID), m_dwBarStyle(dwBarStyle), m_pFontSetting(NULL)
{
}

BOOL CFrameDialogBar::Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting)
{
    // No WS_VISIBLE: the bar stays hidden until its content is shown.
    if (!CDialogBar::Create(pFrame, m_nTemplateID, m_dwBarStyle, nBarID))
        return FALSE;
    SetWindowText(LoadAppString(nTitleID));
    // Only the pointer is kept here, so the setting has to outlive its use through this bar.
    m_pFontSetting = pFontSetting;
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CInspectBar

BEGIN_MESSAGE_MAP(CInspectBar, CFrameDialogBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

namespace {

const int kFollowMargin = 8;
const int kRightMargin = 16;
// Parking position for the frame while it is shown and laid out, before it moves to its real
// place.
const CPoint kAside(3000, 3000);

// The rectangle overlaps the area without lying wholly inside it.
bool PartlyOverlaps(const CRect& rc, const CRect& area)
{
    CRect inter;
    if (!inter.IntersectRect(&rc, &area))
        return false;
    // With an area from 0 to 1000, a rectangle from 900 to 1100 is cut to 900 to 1000 and differs,
    // so it counts; one wholly inside comes back unchanged.
    return inter != rc;
}

// Whether a place outside the main window's work area lies wholly in another monitor's work area
// (off every screen the frame could not be seen).
bool OnAnotherScreen(const CRect& rc, const CRect& work)
{
    CRect inter;
    // Touching the work area is enough here, because Placement has already rejected rectangles
    // that only partly overlap it.
    if (inter.IntersectRect(&rc, &work))
        return true;
    HMONITOR hMonitor = ::MonitorFromRect(&rc, MONITOR_DEFAULTTONULL);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (hMonitor == NULL || !::GetMonitorInfo(hMonitor, &mi))
        return false;
    return inter.IntersectRect(&rc, &mi.rcWork) && inter == rc;
}

// Selects a font for the length of a scope. Declare it after its DC, so that the old font is put
// back before the DC is released. A NULL font leaves the DC as it is.
class CFontSelect
{
public:
    CFontSelect(CDC& dc, CFont* pFont) : m_dc(dc), m_pOld(pFont != NULL ? dc.SelectObject(pFont) : NULL) {}
    ~CFontSelect()
    {
        if (m_pOld != NULL)
            m_dc.SelectObject(m_pOld);
    }

private:
    CDC& m_dc;
    CFont* m_pOld;
};

} // namespace

CInspectBar::CInspectBar()
    : CFrameDialogBar(9504, 0x2804), m_hSource(NULL), m_pos(), m_nFreq(kHiddenFreq), m_nGap(2), m_nLineHeight(0),
      m_nSpacing(0), m_nShape(0), m_bRelayout(FALSE), m_sizeCurrent(0, 0)
{
}

CInspectBar::~CInspectBar()
{
}

BOOL CInspectBar::Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting)
{
    if (pFrame == NULL || !CFrameDialogBar::Create(pFrame, nTitleID, nBarID, pFontSetting))
        return FALSE;
    EnableDocking(0);
    CRuntimeClass* pOldClass = pFrame->m_pFloatingFrameClass;
    // The frame class is swapped only while FloatControlBar creates the frame; other bars of this
    // main frame keep theirs.
    pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CInspectFrame);
    pFrame->FloatControlBar(this, kAside, 0x2824);
    pFrame->m_pFloatingFrameClass = pOldClass;
    CFrameWnd* pMini = GetInspectFrame();
    if (pMini == NULL)
        return FALSE;
    pFrame->ShowControlBar(this, FALSE, FALSE);
    pMini->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER);
    // No WS_EX_TRANSPARENT: its frame's background would be painted over the rows.
    if (pFontSetting != NULL)
    {
        // Sizes and faces are copied, so the fallback size set by Relayout does not reach the
        // caller's setting.
        m_fontSetting.SetSize(pFontSetting->GetSize());
        m_fontSetting.SetTextFace(pFontSetting->GetTextFace());
        m_fontSetting.SetDigitFace(pFontSetting->GetDigitFace());
    }
    m_sizeCurrent = m_sizeDefault;
    return TRUE;
}

CFrameWnd* CInspectBar::GetInspectFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

// The source is remembered by window handle instead of pointer, so a source destroyed meanwhile
// yields NULL here. The permanent map gives back the original object, which the cast needs.
CToolPaneBase* CInspectBar::GetSource() const
{
    if (m_hSource == NULL || !::IsWindow(m_hSource))
        return NULL;
    return dynamic_cast<CToolPaneBase*>(CWnd::FromHandlePermanent(m_hSource));
}

// Looked up anew on each use, because Relayout may change the font size.
CFontEntry* CInspectBar::GetBarFont()
{
    CFontEntry* pEntry = NULL;
    if (!GetFontMgr().GetTextFont(m_fontSetting.GetSize(), &pEntry))
        return NULL;
    return pEntry;
}

// ---- metrics and shapes ----

void CInspectBar::MeasureWidest(const std::vector<InspectItem>& rows, int& nLabel, int& nValue)
{
    // Zeroed first: without a font both calls in WidthsGrew give 0 and nothing counts as grown.
    nLabel = nValue = 0;
    CFontEntry* pFont = GetBarFont();
    if (pFont == NULL)
        return;
    // Before the bar has a window, the screen DC is measured instead.
    CClientDC dc(m_hWnd != NULL ? this : NULL);
    CFontSelect sel(dc, pFont->GetFont());
    for (const InspectItem& row : rows)
    {
        nLabel = std::max<int>(nLabel, dc.GetTextExtent(row.label).cx);
        nValue = std::max<int>(nValue, dc.GetTextExtent(row.text).cx);
    }
}

// Tells whether the new texts may no longer fit the columns. One wider column is enough: label and
// value going from 40 and 60 to 45 and 50 gives TRUE although the sum falls. Narrower texts give
// FALSE, so the frame keeps its size.
BOOL CInspectBar::WidthsGrew(const std::vector<InspectItem>& oldRows, const std::vector<InspectItem>& newRows)
{
    int nOldLabel = 0, nOldValue = 0, nNewLabel = 0, nNewValue = 0;
    MeasureWidest(oldRows, nOldLabel, nOldValue);
    MeasureWidest(newRows, nNewLabel, nNewValue);
    return nNewLabel > nOldLabel || nNewValue > nOldValue || nNewLabel + nNewValue > nOldLabel + nOldValue;
}

BOOL CInspectBar::BuildMetrics()
{
    CFontEntry* pFont = GetBarFont();
    if (pFont == NULL || pFont->GetFont() == NULL)
        return FALSE;
    CClientDC dc(m_hWnd != NULL ? this : NULL);
    CFontSelect sel(dc, pFont->GetFont());
    TEXTMETRIC tm = {};
    if (!dc.GetTextMetrics(&tm))
        return FALSE;
    m_nGap = 2;
    m_nLineHeight = m_nSpacing = tm.tmHeight;
    return TRUE;
}

// Builds one shape for each distinct row count that fits the screen, from a single column to a
// single line. Seven rows give 1 x 7, 2 x 4, 3 x 3, 4 x 2 and 7 x 1 (columns by rows); five and
// six columns would again need two rows and are skipped. BuildMetrics must run first, as the line
// height and gaps go into the sizes.
BOOL CInspectBar::BuildShapes()
{
    m_shapes.clear();
    m_nShape = 0;
    CFontEntry* pFont = GetBarFont();
    if (pFont == NULL || m_rows.empty())
        return FALSE;
    CClientDC dc(m_hWnd != NULL ? this : NULL);
    CFontSelect sel(dc, pFont->GetFont());
    const int cxScreen = dc.GetDeviceCaps(HORZRES);
    const int cyScreen = dc.GetDeviceCaps(VERTRES);
    std::vector<int> labels, values;
    labels.reserve(m_rows.size());
    values.reserve(m_rows.size());
    for (const InspectItem& row : m_rows)
    {
        labels.push_back(dc.GetTextExtent(row.label).cx);
        values.push_back(dc.GetTextExtent(row.text).cx);
    }
    const int nCount = (int)m_rows.size();
    int nLastRows = -1;
    for (int c = 1; c <= nCount; ++c)
    {
        // Rounded up, so that the last column takes the remainder.
        const int r = (nCount + c - 1) / c;
        if (r == nLastRows)
            continue;
        Shape shape;
        shape.rows = r;
        shape.cols = c;
        int nWidths = 0;
        for (int k = 0; k < c; ++k)
        {
            int nLabel = 0, nValue = 0;
            for (int i = k * r; i < k * r + r && i < nCount; ++i)
            {
                nLabel = std::max(nLabel, labels[i]);
                nValue = std::max(nValue, values[i]);
            }
            shape.labelWidths.push_back(nLabel);
            shape.valueWidths.push_back(nValue + m_nGap);
            nWidths += nLabel + m_nSpacing + nValue + m_nGap;
        }
        // Must match the steps in DoPaint. With a gap of 2 and a line height of 16, four rows in
        // one column with widths 50 and 70 give cy = 64 + 16 = 80 and cx = 10 + 138 = 148.
        shape.cy = r * m_nLineHeight + (r + 4) * m_nGap;
        shape.cx = (2 * c + 3) * m_nGap + nWidths;
        if (shape.cy > cyScreen - 50 || shape.cx > cxScreen)
            continue;
        // Set only for a shape that was kept, so a rejected row count may be tried again with more
        // columns.
        nLastRows = r;
        m_shapes.push_back(std::move(shape));
    }
    return !m_shapes.empty();
}

// Fills m_shapes for the current rows, falling back to another font size when nothing fits. The
// fallback stays in m_fontSetting for later layouts. On FALSE callers keep their previous size.
BOOL CInspectBar::Relayout()
{
    if (!BuildMetrics())
        return FALSE;
    for (int nTry = 0; nTry < 3; ++nTry)
    {
        if (BuildShapes())
            return TRUE;
        // the rows fit nowhere at this size: the usual size is tried
        m_fontSetting.SetSize(kFallbackFontSize);
        // The line height depends on the font size, so it is measured again before the shapes are
        // rebuilt.
        if (!BuildMetrics())
            return FALSE;
    }
    return FALSE;
}

// Snaps a requested length to one of the shapes, so the frame takes only sizes that fit the table
// exactly. The choice is stored for DoPaint.
CSize CInspectBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if ((dwMode & LM_MRUWIDTH) || m_shapes.empty())
        return m_sizeCurrent;
    const int nLast = (int)m_shapes.size() - 1;
    int n = 0;
    if (dwMode & LM_LENGTHY)
    {
        // Heights fall along the list, so the first one that fits is the tallest. With 80, 44 and
        // 26 a request of 50 picks 44, and 20 falls back to the last shape.
        if (nLength <= m_shapes[nLast].cy)
            n = nLast;
        else
            for (n = 0; n < nLast && m_shapes[n].cy > nLength; ++n)
                ;
    }
    else if (nLength > m_shapes[0].cx)
    {
        // The last shape that fits in width wins, which is the one with the most columns. A
        // request no wider than the first shape keeps that one.
        for (int i = 0; i <= nLast; ++i)
            if (m_shapes[i].cx <= nLength)
                n = i;
    }
    m_nShape = n;
    m_sizeCurrent = CSize(m_shapes[n].cx, m_shapes[n].cy);
    m_bRelayout = TRUE;
    return m_sizeCurrent;
}

// ---- painting ----

void CInspectBar::DoPaint(CDC* pDC)
{
    if (pDC == NULL || m_rows.empty() || m_shapes.empty())
        return;
    // The first paint after a layout draws nothing and invalidates the whole client area with
    // erasing; the paint that follows draws the table. Otherwise remains of the former shape could
    // stay outside the repainted part.
    if (m_bRelayout)
    {
        m_bRelayout = FALSE;
        Invalidate();
        return;
    }
    CFontEntry* pFont = GetBarFont();
    if (pFont == NULL || pFont->GetFont() == NULL)
        return;
    CFontSelect sel(*pDC, pFont->GetFont());
    CColorSet* pColors = GetFrameColorSet(GetDockingFrame());
    const COLORREF clrBack = pColors != NULL ? pColors->GetColor(20) : 0;
    // The index is limited because the list may have become shorter since it was chosen.
    const Shape& shape = m_shapes[std::min<int>(m_nShape, (int)m_shapes.size() - 1)];
    const int gap = m_nGap, lh = m_nLineHeight, sp = m_nSpacing;
    const int nCount = (int)m_rows.size();
    int x = 0;
    for (int k = 0; k < shape.cols; ++k)
    {
        const int lw = shape.labelWidths[k], vw = shape.valueWidths[k];
        for (int j = 0; j < shape.rows; ++j)
        {
            const int x0 = x + 2 * gap;
            const int y = j * lh + (j + 2) * gap;
            // Rows run down each column first. Seven rows in two columns of four put index 4 at
            // the top of the second column; index 7 is an empty cell, which is only cleared.
            const int i = k * shape.rows + j;
            pDC->SetBkColor(clrBack);
            if (i >= nCount)
            {
                CRect rcClear(x0 + sp / 2 + lw, y - gap / 2, x0 + sp + 3 * gap / 2 + lw + vw, y + gap + lh);
                pDC->ExtTextOut(x0 + sp + lw, y, ETO_OPAQUE, &rcClear, "", 0, NULL);
                continue;
            }
            const InspectItem& row = m_rows[i];
            pDC->SetTextColor(row.colour);
            // The label's rectangle ends where the value's begins, and both are filled opaquely.
            // Show relies on this when it repaints without erasing.
            CRect rcLabel(x0 - gap / 2, y - gap / 2, x0 + sp / 2 + lw, y + gap + lh);
            pDC->ExtTextOut(x0, y, ETO_OPAQUE, &rcLabel, row.label, row.label.GetLength(), NULL);
            CRect rcValue(x0 + sp / 2 + lw, y - gap / 2, x0 + sp + 3 * gap / 2 + lw + vw + 1, y + gap + lh);
            pDC->ExtTextOut(x0 + sp + lw, y, ETO_OPAQUE, &rcValue, row.text, row.text.GetLength(), NULL);
        }
        // valueWidths already includes one gap, so with the widths 50 and 70 above the step is 50
        // + 72 + 4 + 16 = 142.
        x += lw + vw + 2 * gap + sp;
    }
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(gap, gap);
    pDC->DrawEdge(&rc, EDGE_SUNKEN, BF_RECT);
}

void CInspectBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CInspectBar::OnSize(UINT nType, int cx, int cy)
{
    CFrameDialogBar::OnSize(nType, cx, cy);
    CClientDC dc(this);
    dc.FillSolidRect(0, 0, cx, cy, ::GetSysColor(COLOR_BTNFACE));
}

void CInspectBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CFrameDialogBar::OnWindowPosChanged(lpwndpos);
    // Without a source or rows left, the next Show takes the full path with a new layout and
    // placement.
    if (lpwndpos != NULL && (lpwndpos->flags & SWP_HIDEWINDOW))
        ClearRows();
}

void CInspectBar::ClearRows()
{
    m_rows.clear();
    m_pos = ChartPos();
    m_hSource = NULL;
    m_nFreq = kHiddenFreq;
}

// ---- showing and placing ----

void CInspectBar::ShowFrameAside()
{
    // Shows the frame at the parking position, so it does not appear at its old place with a new
    // size. The caller must follow with MoveFrameTo.
    CFrameWnd* pMini = GetInspectFrame();
    if (pMini != NULL)
        pMini->SetWindowPos(NULL, kAside.x, kAside.y, 0, 0,
                            SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOZORDER);
    if (CFrameWnd* pMain = GetDockingFrame())
        pMain->ShowControlBar(this, TRUE, FALSE);
}

void CInspectBar::MoveFrameTo(CPoint pt)
{
    if (CFrameWnd* pMini = GetInspectFrame())
        pMini->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER);
}

// Shows rows for a chart position. A different source, row count or frequency lays out and places
// the frame again; otherwise the rows are swapped in and the frame moves only if they grew or,
// with bFollow, the point came near. FALSE means nothing was shown: no frame, source or rows, or a
// hidden bar with otherwise unchanged content.
BOOL CInspectBar::Show(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                       const InspectItem* pItems, BOOL bFollow)
{
    CFrameWnd* pMini = GetInspectFrame();
    if (pMini == NULL || pSource == NULL || pSource->m_hWnd == NULL || pItems == NULL || nCount <= 0)
        return FALSE;
    nCount = std::min<int>(nCount, kMaxRows);
    std::vector<InspectItem> rows(pItems, pItems + nCount);
    // Read before ShowFrameAside makes the frame visible.
    const BOOL bWasShown = pMini->IsWindowVisible() && IsVisible();
    CRect rcFrame;
    pMini->GetWindowRect(&rcFrame);
    CPoint pt(0, 0);
    pSource->ChartToPoint(nPanel, pos, pt);
    pSource->ClientToScreen(&pt);

    if (pSource->m_hWnd != m_hSource || nCount != GetRowCount() || nFreq != m_nFreq)
    {
        // Must come before the swap, after which rows holds the old content.
        const BOOL bGrew = !m_rows.empty() && WidthsGrew(m_rows, rows);
        m_rows.swap(rows);
        m_pos = pos;
        m_nFreq = nFreq;
        m_hSource = pSource->m_hWnd;
        if (Relayout())
        {
            m_nShape = 0;
            m_sizeCurrent = CSize(m_shapes[0].cx, m_shapes[0].cy);
        }
        pMini->RecalcLayout();
        pMini->GetWindowRect(&rcFrame);
        CRect rcSource, rcInter;
        pSource->GetWindowRect(&rcSource);
        const BOOL bOutside = !rcInter.IntersectRect(&rcFrame, &rcSource) || rcInter != rcFrame;
        // Kept because ShowFrameAside moves the frame away from this place.
        CRect rcBefore = rcFrame;
        ShowFrameAside();
        CPoint ptAt;
        // The frame returns to its former place only if it was visible, did not grow, lies wholly
        // within the source window and the point is outside its horizontal span.
        if (!bWasShown || bGrew || bOutside)
            ptAt = Placement(pt.x);
        else if (pt.x < rcBefore.left || pt.x > rcBefore.right)
            ptAt = rcBefore.TopLeft();
        else
            ptAt = Placement(pt.x);
        MoveFrameTo(ptAt);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    if (!IsVisible())
        return FALSE;
    m_pos = pos;
    m_nFreq = nFreq;
    const BOOL bGrew = WidthsGrew(m_rows, rows);
    m_rows.swap(rows);
    if (bGrew)
    {
        if (Relayout())
        {
            m_nShape = 0;
            m_sizeCurrent = CSize(m_shapes[0].cx, m_shapes[0].cy);
        }
        pMini->RecalcLayout();
        pMini->GetWindowRect(&rcFrame);
        ShowFrameAside();
        // With a frame from 100 to 300 the margin reaches from 92 to 308: a point at 305 gives it
        // a new place, one at 309 leaves it there.
        if (pt.x < rcFrame.left - kFollowMargin || pt.x > rcFrame.right + kFollowMargin)
            MoveFrameTo(rcFrame.TopLeft());
        else
            MoveFrameTo(Placement(pt.x));
    }
    else if (bFollow && pt.x >= rcFrame.left - kFollowMargin && pt.x <= rcFrame.right + kFollowMargin)
    {
        // the inspected point came near the frame: it jumps off
        if (CFrameWnd* pMain = GetDockingFrame())
            pMain->RecalcLayout();
        const CPoint ptAt = Placement(pt.x);
        // Placement may choose the current spot again, and then the source needs no repaint.
        if (ptAt != rcFrame.TopLeft())
        {
            MoveFrameTo(ptAt);
            pSource->UpdateWindow();
        }
    }
    CRect rc;
    GetClientRect(&rc);
    // Leaves out the sunken edge, which does not change with the rows. Erasing is not needed and
    // would flicker.
    rc.DeflateRect(2 * m_nGap, 2 * m_nGap);
    InvalidateRect(&rc, FALSE);
    UpdateWindow();
    return TRUE;
}

// Gives the area for documents in screen coordinates: the MDI client window, or else the frame's
// client area. Without a main frame the rectangle is empty.
CRect CInspectBar::GetMDIClientRect()
{
    CRect rc(0, 0, 0, 0);
    CFrameWnd* pMain = GetDockingFrame();
    if (pMain == NULL || pMain->m_hWnd == NULL)
        return rc;
    CMDIFrameWnd* pMdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, pMain);
    if (pMdi != NULL && pMdi->m_hWndMDIClient != NULL && ::IsWindow(pMdi->m_hWndMDIClient))
    {
        ::GetWindowRect(pMdi->m_hWndMDIClient, &rc);
        return rc;
    }
    pMain->GetClientRect(&rc);
    pMain->ClientToScreen(&rc);
    return rc;
}

// Finds the top left corner for the frame, trying 16 candidates in four groups and taking the
// first that passes. xPoint is the screen position of the inspected point, which the frame should
// not cover.
CPoint CInspectBar::Placement(int xPoint)
{
    CFrameWnd* pMini = GetInspectFrame();
    CToolPaneBase* pSource = GetSource();
    if (pMini == NULL || pSource == NULL)
        return CPoint(0, 0);
    const CRect M = GetMDIClientRect();
    CRect work = M;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromRect(&M, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        work = mi.rcWork;
    CRect rcFrame;
    pMini->GetWindowRect(&rcFrame);
    // W2 keeps 16 spare pixels in the width, both for the tests and for places to the left of an
    // edge.
    const int W = rcFrame.Width(), H = rcFrame.Height(), W2 = W + kRightMargin;
    CRect P;
    pSource->GetWindowRect(&P);
    const CPoint beside[4] = {{P.left - W2, P.top}, {P.left - W2, P.bottom - H}, {P.right, P.top}, {P.right, P.bottom - H}};
    const CPoint aboveBelow[4] = {{P.left, P.top - H}, {P.right - W2, P.top - H}, {P.left, P.bottom}, {P.right - W2, P.bottom}};
    const CPoint inside[4] = {{P.left, P.top}, {P.left, P.bottom - H}, {P.right - W2, P.top}, {P.right - W2, P.bottom - H}};
    const CPoint corners[4] = {{M.left, M.top}, {M.left, M.bottom - H}, {M.right - W2, M.top}, {M.right - W2, M.bottom - H}};
    const CPoint* groups[4];
    // A frame narrower than high is tried beside the source first, a wider one above or below it.
    // At 148 x 80, W2 is 164, so above comes first: a source at (200, 300) gives (200, 220).
    if (W2 < H)
    {
        groups[0] = beside;
        groups[1] = aboveBelow;
    }
    else
    {
        groups[0] = aboveBelow;
        groups[1] = beside;
    }
    groups[2] = inside;
    groups[3] = corners;
    for (int g = 0; g < 4; ++g)
    {
        for (int i = 0; i < 4; ++i)
        {
            const CPoint c = groups[g][i];
            const CRect rc(c.x, c.y, c.x + W2, c.y + H);
            // A candidate has to lie wholly inside or wholly outside both the work area and the
            // document area, and outside only if another monitor shows it in full. Negative
            // coordinates are refused even where a monitor lies there.
            if (PartlyOverlaps(rc, work) || PartlyOverlaps(rc, M) || c.x < 0 || c.y < 0 || !OnAnotherScreen(rc, work))
                continue;
            // Places inside the source or in the corners can cover the chart, so those whose
            // horizontal span contains the point are passed over.
            if (g >= 2 && rc.left <= xPoint && xPoint <= rc.right)
                continue;
            return c;
        }
    }
    // Last resort when no candidate passes; here the frame may cover the point.
    return M.TopLeft();
}
