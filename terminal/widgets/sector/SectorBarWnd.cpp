/*
 * Draws a bar chart of a sector's members with a value axis, a vertical title and member names
 * below, and reacts to the pointer over names and columns. Recompute fills m_values and the range
 * from the host; painting turns these into a scale, draws the axis and bars, and records the
 * column and label rectangles. Hover, clicks, menu and tooltips work from those recorded
 * rectangles, so they respond only to what has been painted.
 */
#include "SectorBarWnd.h"
#include "ToolTipTools.h"

#include <algorithm>

#include <afxtooltip.h>
#include <math.h>
#include <stdlib.h>

#include "BackBuffer.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "StockFields.h"
#include "Utility.h"

namespace {

// Marks a quote field that has no value; it must be tested before any arithmetic.
const INT32 kNoValue = (INT32)0x80000000;
const UINT_PTR kHoverTimer = 3;

// Capped at MaxMembers, because the result bounds indexes into the fixed arrays of values and
// rectangles.
int Count(ISectorPaneHost* pHost)
{
    return pHost != NULL ? std::min<int>(pHost->GetMemberCount(), (int)CSectorBarWnd::MaxMembers) : 0;
}

// The member's turnover as a percentage of the market's; -1 when it cannot be computed.
double TurnoverShare(IStockFields* pStock, INT32 nMarket)
{
    if (pStock == NULL || !pStock->IsQuoteValid())
        return -1;
    const INT32 v = pStock->GetField(52);
    if (v == kNoValue || nMarket == kNoValue || nMarket == 0)
        return -1;
    // The factors amount to v / nMarket * 100: 50 of a market of 1000 gives 5 percent.
    return v * 0.01 / nMarket * 10000;
}

// Rounds a value of zero or more up to a whole number: 2.3 gives 3 and 2 stays 2. The cast cuts
// toward zero, so a negative value would not be rounded away from zero.
double WholeUp(double d)
{
    const double i = (double)(long long)d;
    return i != d ? i + 1 : d;
}

// The counterpart for values of zero or less: -2.3 gives -3.
double WholeDown(double d)
{
    const double i = (double)(long long)d;
    return i != d ? i - 1 : d;
}

} // namespace

BEGIN_MESSAGE_MAP(CSectorBarWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CSectorBarWnd::CSectorBarWnd()
{
    Reset();
}

CSectorBarWnd::~CSectorBarWnd()
{
}

BOOL CSectorBarWnd::Create(CWnd* pParent, const RECT& rc, UINT nID)
{
    // CS_DBLCLKS is needed for OnLButtonDblClk to be called.
    return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", 0x52000000, rc, pParent,
                        nID);
}

void CSectorBarWnd::Reset()
{
    m_dMax = m_dMin = 0;
    for (int i = 0; i < MaxMembers; ++i)
    {
        m_values[i] = 0;
        ::SetRectEmpty(&m_labelRects[i]);
        ::SetRectEmpty(&m_barRects[i]);
    }
    ::SetRectEmpty(&m_hoverRect);
    m_bHoverShown = FALSE;
}

// Returns TRUE only when the range has grown beyond the old one at either end; a smaller range or
// changed values alone give FALSE. Without a host or settings the old values stay.
BOOL CSectorBarWnd::Recompute()
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    if (pHost == NULL || !pHost->GetSectorSettings(s))
        return FALSE;
    const double dOldMax = m_dMax, dOldMin = m_dMin;
    m_dMax = m_dMin = 0;
    // Cleared up front, so a member skipped below keeps 0 and gets no bar.
    for (int i = 0; i < MaxMembers; ++i)
        m_values[i] = 0;
    const int n = Count(pHost);
    IStockFields* pIndex = pHost->GetMarketIndexStock();
    const INT32 nMarket = pIndex != NULL && pIndex->IsQuoteValid() ? pIndex->GetField(52) : kNoValue;
    for (int i = 0; i < n; ++i)
    {
        IStockFields* pStock = pHost->GetMemberStock(i);
        if (pStock == NULL)
            continue;
        double v = 0;
        if (s.nType == 1)
        {
            const INT32 p = pStock->IsQuoteValid() ? pStock->GetField(79) : kNoValue;
            // The field holds hundredths, so 250 gives 2.5. A missing value or one beyond 100000
            // either way counts as 0 and cannot stretch the scale.
            v = p == kNoValue || p < -100000 || p > 100000 ? 0 : p * 0.01;
        }
        else if (s.nType == 2)
        {
            if (pIndex == NULL || !pIndex->IsQuoteValid())
                continue;
            const double share = TurnoverShare(pStock, nMarket);
            v = share == -1 ? 0 : share;
        }
        else if (s.nType == 3)
        {
            if (pIndex == NULL || !pIndex->IsQuoteValid())
                continue;
            const double share = TurnoverShare(pStock, nMarket);
            CString strAverage;
            pStock->GetFieldString(177, strAverage, 0);
            // A missing average becomes -1, like a missing share, and either one makes the result
            // 0. A share of 5 with an average field of 0.03, scaled to 3, gives 2.
            const double average = strAverage.IsEmpty() || strAverage == "--" ? -1 : atof(strAverage) * 100;
            v = share != -1 && average != -1 ? share - average : 0;
        }
        m_values[i] = v;
        // The range always includes zero because both ends start there. Type 2 is left out and
        // gets a fixed range of 0 to 100 below.
        if (s.nType != 2)
        {
            m_dMax = std::max<double>(m_dMax, v);
            m_dMin = std::min<double>(m_dMin, v);
        }
    }
    if (s.nType == 2)
    {
        m_dMax = 100;
        m_dMin = 0;
    }
    return m_dMin < dOldMin || m_dMax > dOldMax;
}

void CSectorBarWnd::GetColumnRect(int i, RECT* pRect)
{
    if (pRect == NULL)
        return;
    if (i < 0 || i >= Count(Host()))
        ::SetRectEmpty(pRect);
    else
        *pRect = m_barRects[i];
}

COLORREF CSectorBarWnd::Color(int nEntry)
{
    return GetSchemeColor(GetFrameColorSet(this), nEntry);
}

// Returns how many axis labels fit, or 0 when nothing should be drawn; dLow and dHigh may then be
// unset, so callers must test the result first.
int CSectorBarWnd::PrepareScale(int nHeight, double& dLow, double& dHigh)
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    if (pText == NULL || !pHost->GetSectorSettings(s) || pText->GetHeight() <= 0)
        return 0;
    // Allows two text heights for each label, then falls back to 11, 5 or 3: height 300 with a
    // font height of 15 gives 10, so 5 labels.
    const int n = nHeight / (2 * pText->GetHeight());
    const int nDivisions = n >= 11 ? 11 : n >= 5 ? 5 : n >= 3 ? 3 : 0;
    dLow = m_dMin;
    dHigh = m_dMax;
    if (nDivisions == 0)
        return 0;
    dHigh = WholeUp(dHigh);
    dLow = WholeDown(dLow);
    // Makes the range symmetric so that zero lies in the middle. A range of -0.4 to 2.3 is first
    // widened to -1 to 3 and then becomes -3 to 3; if one end is 0, it mirrors the other.
    if (s.nType != 2)
    {
        if (dHigh == 0)
            dHigh = -dLow;
        else if (dLow == 0)
            dLow = -dHigh;
        const long long a = llabs((long long)dHigh), b = llabs((long long)dLow);
        if (a != b)
        {
            const double m = (double)std::max<long long>(a, b);
            dLow = dLow < 0 ? -m : 0;
            dHigh = dHigh > 0 ? m : 0;
        }
    }
    return nDivisions;
}

// Maps a value to a pixel row, with the low end at the bottom and the high end at the top. For
// rows 0 to 100 and a range of -3 to 3, zero lands on 49.
int CSectorBarWnd::ValueToY(double x, double dLow, double dHigh, const CRect& I) const
{
    if (x == dLow)
        return I.bottom - 1;
    // An empty range returns here, before the division below could divide by zero.
    if (x == dHigh || dHigh == dLow)
        return I.top + 1;
    return (int)(I.bottom - 1 - (I.bottom - I.top) * (x - dLow) / (dHigh - dLow));
}

void CSectorBarWnd::DrawAxis(CDC* pDC, int N, double lo, double hi, const CRect& C, int nType)
{
    // Emptied before any early return, so labels of an earlier drawing never remain.
    m_axisLabels.RemoveAll();
    CFontEntry* pDigits = Host()->GetSectorFont(1, TRUE);
    if (pDigits == NULL)
        return;
    if (lo > 0)
        lo = 0;
    if (N <= 1 || C.Width() <= 11)
        return;
    CPen pen(PS_SOLID, 1, Color(21));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CFont* pOldFont = pDC->SelectObject(pDigits->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Color(21));
    const int h = pDigits->GetHeight();
    // N labels span N - 1 steps: -3 to 3 with 5 labels steps by 1.5.
    double step = (hi - lo) / (N - 1);
    double first = lo;
    // When every value is 0 the range is empty; whole numbers around zero are used as labels, -2
    // to 2 for N = 5.
    if (step == 0)
    {
        step = 1;
        first = -((N - 1) / 2);
    }
    CRect I(C.left + 1, C.top, C.right - 1, C.bottom);
    for (int i = 0; i < N; ++i)
    {
        const double v = first + i * step;
        CString label;
        if (nType == 2)
            label.Format("%d", (int)v);
        else
            label.Format("%.1f", v);
        m_axisLabels.Add(label);
        int y, top;
        // The first and last labels are pinned to the edges of the frame; only those between are
        // placed by ValueToY.
        if (i == 0)
        {
            y = C.bottom - 1;
            top = C.bottom - h / 2;
        }
        else if (i == N - 1)
        {
            y = C.top;
            top = C.top - h / 2;
        }
        else
        {
            y = ValueToY(v, lo, hi, I);
            top = y - h / 2;
            if (!C.IsRectEmpty() && v == 0)
            {
                pDC->MoveTo(C.left + 1, y);
                pDC->LineTo(C.right - 1, y);
            }
            DrawDottedLine(pDC, C.left + 6, y, C.right - 1, y, 0xAA, Color(73), Color(20));
        }
        pDC->MoveTo(C.left - 6, y);
        pDC->LineTo(C.left + 6, y);
        const CSize sz = pDigits->GetTextExtent(pDC, label);
        pDC->TextOut(C.left - 6 - sz.cx, top, label);
    }
    // The old pen must be selected back before the local one is destroyed.
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldPen);
}

// Decides whether names must alternate between two rows. The caller must ensure that n is above 0,
// since it divides by n, and that the text font exists. Only widths matter, so Paint and
// DrawBarsAndNames reach the same answer even after Paint has shortened the chart.
BOOL CSectorBarWnd::NamesNeedTwoRows(CDC* pDC, const CRect& I, int n)
{
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost->GetSectorFont(0, FALSE);
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += pText->GetTextExtent(pDC, pHost->GetMemberShortName(i)).cx;
    if (total + 2 * n >= I.Width())
        return TRUE;
    const int w = (I.Width() - 6 * n) / n;
    CRect prev;
    prev.SetRectEmpty();
    for (int i = 0; i < n; ++i)
    {
        const int cx = pText->GetTextExtent(pDC, pHost->GetMemberShortName(i)).cx;
        const int left = I.left + i * (w + 6);
        CRect r(left, 0, left + w, 1);
        // A name wider than its column spreads evenly to both sides. The rectangles are one pixel
        // high because only horizontal overlap with the previous name counts.
        if (cx > w)
            r = CRect(left + w / 2 - cx / 2, 0, left + w / 2 - cx / 2 + cx, 1);
        CRect meet;
        if (i > 0 && meet.IntersectRect(&r, &prev))
            return TRUE;
        prev = r;
    }
    return FALSE;
}

void CSectorBarWnd::DrawBarsAndNames(CDC* pDC, const CRect& C, int nType)
{
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost->GetSectorFont(0, FALSE);
    CRect I(C.left + 1, C.top, C.right - 1, C.bottom);
    const int n = Count(pHost);
    if (n <= 0 || pText == NULL)
        return;
    const int nameHeight = pText->GetTextExtent(pDC, "國").cy + 6;
    const int dbw = pText->GetDoubleByteWidth();
    const BOOL bTwoRows = NamesNeedTwoRows(pDC, I, n);
    BOOL bFit = !bTwoRows;
    if (bTwoRows)
    {
        CString even, odd;
        // Even members go on the first row and odd ones on the second; if the longer row still
        // does not fit, no names are drawn at all.
        for (int i = 0; i < n; ++i)
            (i % 2 == 0 ? even : odd) += pHost->GetMemberShortName(i);
        const int wide = std::max<int>(pText->GetTextExtent(pDC, even).cx, pText->GetTextExtent(pDC, odd).cx) + 2 * n;
        bFit = wide < I.Width();
    }
    const int w = (I.Width() - 6 * n) / n;
    if (w < 0)
        return;
    double lo, hi;
    CRect rc;
    GetClientRect(&rc);
    // Works from the client height, the one Paint is called with, so the bars use the same scale
    // as the axis.
    if (PrepareScale(rc.Height(), lo, hi) == 0)
        return;
    CFont* pOldFont = pDC->SelectObject(pText->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < n; ++i)
    {
        const CRect K(I.left + i * (w + 6), I.top, I.left + i * (w + 6) + w, I.bottom);
        // Records the whole column rather than the bar, so a tooltip also appears over the empty
        // space above a short bar or for a value of 0.
        m_barRects[i] = K;
        ::SetRectEmpty(&m_labelRects[i]);
        IStockFields* pStock = pHost->GetMemberStock(i);
        if (bFit && pStock != NULL)
        {
            const CString name = pHost->GetMemberShortName(i);
            // At least as wide as the drawn name, so no letter is clipped.
            const int width = std::max(name.GetLength() * dbw, (int)pDC->GetTextExtent(name).cx);
            const int mid = (K.left + K.right) / 2;
            const int top = bTwoRows && i % 2 == 1 ? I.bottom + nameHeight : I.bottom;
            CRect L(mid - width / 2, top, mid - width / 2 + width, top + nameHeight);
            // A label that would cover an earlier one is left out, and its rectangle stays empty
            // so the pointer cannot hit it.
            BOOL bOverlap = FALSE;
            for (int j = 0; j < i && !bOverlap; ++j)
            {
                CRect meet;
                bOverlap = meet.IntersectRect(&L, &m_labelRects[j]);
            }
            if (!bOverlap)
            {
                m_labelRects[i] = L;
                const COLORREF cr = GetSymbolColor(pStock->GetSymbolID(), GetFrameColorSet(this));
                pDC->SetTextColor(cr);
                pDC->DrawText(name, &L, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                // The underline is matched by rectangle, not by member, so it disappears if the
                // layout moves the label.
                if (m_bHoverShown && ::EqualRect(&L, &m_hoverRect))
                {
                    const int h = (name.GetLength() / 2) * dbw;
                    pDC->FillSolidRect(mid - h, L.bottom - 2, 2 * h, 1, cr);
                }
            }
        }
        const double v = m_values[i];
        if (v == 0)
            continue;
        CRect B = K;
        if (B.left < I.left)
            B.left = I.left;
        // A quarter is taken off each side: a column 20 wide gets a bar 10 wide.
        const int q = B.Width() / 4;
        B.DeflateRect(q, 0);
        const int y0 = ValueToY(0, lo, hi, I), yv = ValueToY(v, lo, hi, I);
        COLORREF cr;
        if (v < 0)
        {
            // A negative bar hangs down from the zero row and is at least one pixel high, so a
            // tiny value remains visible.
            B.top = y0;
            B.bottom = yv == y0 ? y0 + 1 : yv;
            // Moves the bar down one pixel from the zero row, except when zero is at the top of
            // the chart.
            if (y0 - 1 != I.top)
                B.OffsetRect(0, 1);
            cr = Color(29);
        }
        else
        {
            // Kept one pixel below the top of the frame, which even the highest value must not
            // cover.
            B.top = std::max<int>(yv, (int)I.top + 1);
            B.bottom = yv == y0 ? B.top + 1 : y0;
            cr = Color(28);
        }
        if (nType == 2)
            cr = Color(34);
        pDC->FillSolidRect(&B, cr);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CSectorBarWnd::DrawTitle(CDC* pDC, const CRect& R, const CRect& C, int nType)
{
    CFontEntry* pText = Host()->GetSectorFont(0, FALSE);
    if (pText == NULL)
        return;
    CString title = LoadResText(40310 + nType);
    if (title.IsEmpty())
        return;
    title += "%";
    // The title is written downwards, two bytes per row, which keeps double-byte characters whole.
    // Six bytes plus the percent sign make 7, so k is 3: three rows of two bytes and a last row
    // with the sign.
    const int k = title.GetLength() / 2;
    const int p = (R.bottom - C.top) / (k + 1);
    // If the rows would overlap, the title is left out.
    if (p < pText->GetHeight())
        return;
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Color(21));
    const int dbw = pText->GetDoubleByteWidth();
    for (int j = 0; j <= k; ++j)
    {
        const CString line = j < k ? title.Mid(2 * j, 2) : title.Mid(2 * k);
        CRect rc(5, C.top + j * p, 5 + 2 * dbw, C.top + j * p + pText->GetHeight());
        pDC->DrawText(line, &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

// Clears the area, then lays out from the outside in: the scale comes first because the width of
// its labels sets the left edge of the chart, and the name rows set the bottom. It stops early,
// leaving just the background, when host, fonts or space are lacking.
void CSectorBarWnd::Paint(CDC* pDC, const CRect& R)
{
    pDC->FillSolidRect(&R, Color(20));
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    if (pHost == NULL || !pHost->GetSectorSettings(s))
        return;
    CFontEntry* pText = pHost->GetSectorFont(0, FALSE);
    CFontEntry* pSmallText = pHost->GetSectorFont(0, TRUE);
    CFontEntry* pSmallDigits = pHost->GetSectorFont(1, TRUE);
    if (pText == NULL || pSmallText == NULL || pSmallDigits == NULL || pText->GetHeight() <= 0)
        return;
    if (R.Height() / pText->GetHeight() < 2)
        return;
    double lo, hi;
    const int N = PrepareScale(R.Height(), lo, hi);
    if (N == 0)
        return;
    CString a, b;
    if (s.nType == 2)
        a = "100", b = "1";
    else
        a.Format("%.1f", hi), b.Format("%.1f", lo);
    // The two end labels stand in for all the others when reserving the width.
    const int labelWidth = std::max<int>(pSmallDigits->GetTextExtent(pDC, a).cx, pSmallDigits->GetTextExtent(pDC, b).cx);
    const int titleWidth = pSmallText->GetTextExtent(pDC, "國").cx + 5;
    const int nameHeight = pText->GetTextExtent(pDC, "國").cy + 6;
    CRect C(labelWidth + titleWidth + 11, R.top + pText->GetHeight() / 2 + 6, R.right - 2 * pText->GetDoubleByteWidth(),
            R.bottom - nameHeight);
    const int n = Count(pHost);
    if (n > 0 && C.Width() > 2)
    {
        CRect I(C.left + 1, C.top, C.right - 1, C.bottom);
        // Room for a second row of names is taken only if at least 6 pixels of chart remain.
        if (NamesNeedTwoRows(pDC, I, n) && C.Height() - nameHeight >= 6)
            C.bottom -= nameHeight;
    }
    // Drawn before the size check, so the title can appear even when the chart is too small.
    DrawTitle(pDC, R, C, s.nType);
    if (C.Width() < 6 || C.Height() < 6)
        return;
    pDC->FillSolidRect(&C, Color(41));
    pDC->SetBkColor(Color(20));
    CBrush border(Color(70));
    pDC->FrameRect(&C, &border);
    if (s.nType == 2)
    {
        // Label counts that split 0 to 100 evenly: 3 gives steps of 50, 5 steps of 25 and 11 steps
        // of 10.
        const int mapped = N == 3 ? 3 : N == 5 ? 5 : N == 7 ? 6 : N == 11 ? 11 : 1;
        DrawAxis(pDC, mapped, 0, 100, C, 2);
    }
    else
        DrawAxis(pDC, N, lo, hi, C, s.nType);
    if (!C.IsRectEmpty())
        DrawBarsAndNames(pDC, C, s.nType);
}

void CSectorBarWnd::DrawTo(CDC* pDC)
{
    // One buffer serves all windows of this class, so its content is valid only within this call.
    static CBackBuffer s_buffer;
    CRect rc;
    GetClientRect(&rc);
    ISectorPaneHost* pHost = Host();
    const BOOL bPreview = pHost != NULL && pHost->IsPrintPreview();
    CDC* pMem = s_buffer.GetDC(rc.Width(), rc.Height(), !bPreview);
    // Without a memory DC the chart is painted straight to the target.
    if (pMem == NULL)
    {
        Paint(pDC, rc);
        return;
    }
    Paint(pMem, rc);
    BlitRect(pDC, pMem, 0, 0, rc.right, rc.bottom, !pDC->IsPrinting());
}

int CSectorBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Tooltips must be enabled for MFC to call OnToolHitTest.
    EnableToolTips(TRUE);
    return 0;
}

void CSectorBarWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    Paint(&dc, rc);
}

BOOL CSectorBarWnd::OnEraseBkgnd(CDC*)
{
    // Paint fills the whole client area itself; erasing first would only cause flicker.
    return TRUE;
}

// ---- names under the pointer

int CSectorBarWnd::NameAt(CPoint pt) const
{
    CSectorBarWnd* pThis = const_cast<CSectorBarWnd*>(this);
    const int n = Count(pThis->Host());
    // Quick way out for a pointer above the name rows. An empty first label has top 0 and so
    // rejects nothing inside the window.
    if (n <= 0 || pt.y < m_labelRects[0].top)
        return -1;
    for (int i = 0; i < n; ++i)
        if (::PtInRect(&m_labelRects[i], pt))
            return i;
    return -1;
}

void CSectorBarWnd::ClearHover()
{
    if (!m_bHoverShown)
        return;
    KillTimer(kHoverTimer);
    // The flag goes before the repaint so that the underline is not drawn again, while m_hoverRect
    // must keep its value until the old area has been invalidated and repainted.
    m_bHoverShown = FALSE;
    InvalidateRect(&m_hoverRect);
    UpdateWindow();
    ::SetRectEmpty(&m_hoverRect);
}

void CSectorBarWnd::UpdateHover(CPoint pt)
{
    const int i = NameAt(pt);
    if (i < 0)
    {
        ClearHover();
        return;
    }
    // Still on the same name, so nothing is repainted on each mouse move.
    if (m_bHoverShown && ::EqualRect(&m_labelRects[i], &m_hoverRect))
        return;
    ClearHover();
    m_hoverRect = m_labelRects[i];
    m_bHoverShown = TRUE;
    // No mouse move arrives once the pointer has left the window, so OnTimer checks twice a second
    // and removes the underline.
    SetTimer(kHoverTimer, 500, NULL);
    InvalidateRect(&m_hoverRect);
    UpdateWindow();
}

BOOL CSectorBarWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    UpdateHover(CursorInClient(this));
    if (ApplyModeCursor(Host()))
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSectorBarWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    UpdateHover(point);
    CWnd::OnMouseMove(nFlags, point);
}

void CSectorBarWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_bHoverShown && !::PtInRect(&m_hoverRect, CursorInClient(this)))
        ClearHover();
}

void CSectorBarWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int i = NameAt(point);
    ISectorPaneHost* pHost = Host();
    // Windows sends a button-down before a double click, so a double click passes the symbol first
    // with FALSE here and then with TRUE from OnLButtonDblClk.
    if (m_bHoverShown && i >= 0 && pHost != NULL)
        pHost->SetPageSymbol(pHost->GetMemberSymbol(i), FALSE);
    CWnd::OnLButtonDown(nFlags, point);
}

void CSectorBarWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int i = NameAt(point);
    ISectorPaneHost* pHost = Host();
    if (m_bHoverShown && i >= 0 && pHost != NULL)
        pHost->SetPageSymbol(pHost->GetMemberSymbol(i), TRUE);
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CSectorBarWnd::OnContextMenu(CWnd*, CPoint point)
{
    ISectorPaneHost* pHost = Host();
    if (pHost == NULL)
        return;
    CPoint pt = point;
    ScreenToClient(&pt);
    const int i = NameAt(pt);
    CRect rc;
    if (i >= 0)
        rc = m_labelRects[i];
    else
        rc.SetRectEmpty();
    // The point is in screen coordinates but the label rectangle in client coordinates. Away from
    // any name the index is -1 and the rectangle empty.
    pHost->OnChartMenu(this, point, i, rc);
}

// ---- tooltips

INT_PTR CSectorBarWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    for (int i = 0; i < MaxMembers; ++i)
    {
        // PtInRect is false for an empty rectangle, so columns that were never painted give no
        // tip.
        if (!::PtInRect(&m_barRects[i], point))
            continue;
        if (pTI != NULL)
        {
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)i;
            pTI->rect = m_barRects[i];
            // The text is requested later through OnToolTipText, which gets the column index back
            // as idFrom.
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return i;
    }
    return -1;
}

CString CSectorBarWnd::GetTipText(int i)
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    if (pHost == NULL || !pHost->GetSectorSettings(s) || i < 0 || i >= MaxMembers)
        return CString();
    UINT nTitle;
    LPCSTR pszFormat;
    switch (s.nType)
    {
    case 1:
        nTitle = 40306, pszFormat = "%s \xA1\x47 %s \r\n%s     \xA1\x47 %.2f%%";
        break;
    case 2:
        nTitle = 40308, pszFormat = "%s \xA1\x47 %s \r\n%s \xA1\x47 %.2f%%";
        break;
    case 3:
        nTitle = 40310, pszFormat = "%s \xA1\x47 %s \r\n%s     \xA1\x47 %.2f%%";
        break;
    default:
        return CString();
    }
    CString title = LoadResText(nTitle);
    if (!title.IsEmpty())
        title = title.Left(title.GetLength() - 1);
    CString text;
    text.Format(pszFormat, (LPCSTR)LoadResText(40302), (LPCSTR)pHost->GetMemberShortName(i), (LPCSTR)title,
                m_values[i]);
    return text;
}

void CSectorBarWnd::CopyTip(char* pszBuffer, const CString& strText)
{
    CopyToolTipText(strText, pszBuffer, TipLength);
}

void CSectorBarWnd::CopyTip(WCHAR* pszBuffer, const CString& strText)
{
    CopyToolTipTextW(strText, pszBuffer, TipLength);
}

BOOL CSectorBarWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (pNMHDR == NULL)
        return FALSE;
    // A tooltip breaks lines only once a maximum width is set, and the tip text holds two lines.
    if (CToolTipCtrl* pTip = GetThreadToolTipCtrl())
        pTip->SetMaxTipWidth(500);
    ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
    const CString text = GetTipText((int)pNMHDR->idFrom);
    if (pNMHDR->code == TTN_NEEDTEXTW)
    {
        NMTTDISPINFOW* p = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        CopyTip(p->szText, text);
        // Points into the notification structure itself, so the text stays valid after the local
        // string is gone.
        p->lpszText = p->szText;
    }
    else
    {
        NMTTDISPINFOA* p = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        CopyTip(p->szText, text);
        p->lpszText = p->szText;
    }
    return TRUE;
}
