/*
 * Keeps a news title pane and a news detail pane stacked inside one splitter, and passes commands
 * on to whichever panes exist. CreateCells builds the panes from a CNewsSplitArea and remembers
 * their classes, so that SetLayout can later rebuild a pane through SplitChild or merge the detail
 * pane away. Pane heights are stored in the mode data when a mouse button is released and read
 * back as shares at the next split. Resizing and dragging are both corrected against the minimum
 * height each child reports. m_pActive follows the child in use and has to be dropped or checked
 * whenever a pane goes away.
 */
#include "NewsSplitWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "NewsChildHost.h"
#include "NewsDetailWnd.h"
#include "NewsModeData.h"
#include "NewsTitleWnd.h"

// ---------------------------------------------------------------------------------------------
// CNewsSplitArea

CNewsSplitArea::CNewsSplitArea()
{
    // The gap Layout leaves between two cells is twice the border, which equals this bar width;
    // change the two together.
    m_nBarWidth = 2;
    m_nBorderWidth = 1;
    m_nMinSize = 1;
}

void CNewsSplitArea::Layout(BOOL bTwo, const CRect* pArea, int nTop, int nBottom)
{
    const int b = m_nBorderWidth;
    // Without an area the last known size is reused, and the result is a single cell even if two
    // were asked for.
    if (pArea != NULL)
    {
        m_cx = pArea->Width();
        m_cy = pArea->Height();
    }
    const int W = m_cx, H = m_cy;
    ::ZeroMemory(m_rcCell, sizeof(m_rcCell));
    if (bTwo && pArea != NULL)
    {
        m_nCount = 2;
        const int nSum = nTop + nBottom;
        // The dividing line falls in proportion to nTop. With H 300, shares 1 and 2 and a border
        // of 1, c is 100, so the upper cell ends at 99 and the lower starts at 101.
        int c = nSum != 0 ? ::MulDiv(H, nTop, nSum) : 0;
        if (c <= 0)
            c = H;
        ::SetRect(&m_rcCell[0], b, b, W - b, c - b);
        ::SetRect(&m_rcCell[1], b, c + b, W - b, H - b);
        return;
    }
    m_nCount = 1;
    ::SetRect(&m_rcCell[0], b, b, W - b, H - b);
}

// ---------------------------------------------------------------------------------------------
// CNewsSplitWnd

IMPLEMENT_DYNCREATE(CNewsSplitWnd, COVSplitWnd)

BEGIN_MESSAGE_MAP(CNewsSplitWnd, COVSplitWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CNewsSplitWnd::CNewsSplitWnd() : m_pActive(NULL), m_nTrackOffset(0)
{
    // These classes are filled in by CreateCells; SplitChild refuses a NULL class, so SetLayout
    // cannot add a pane before then.
    m_pClasses[0] = m_pClasses[1] = NULL;
}

CNewsSplitWnd::~CNewsSplitWnd()
{
}

BOOL CNewsSplitWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the splitter's own painting out of the pane windows.
    cs.style |= WS_CLIPCHILDREN;
    return COVSplitWnd::PreCreateWindow(cs);
}

BOOL CNewsSplitWnd::CreateCells(const CArea& area, CRuntimeClass* pTopClass, CRuntimeClass* pBottomClass)
{
    m_pClasses[0] = pTopClass;
    m_pClasses[1] = pBottomClass;
    if (!TakeArea(area))
        return FALSE;
    for (int i = 0; i < area.m_nCount && i < 2; ++i)
    {
        // The class has to be set before CreatePaneWindow is called for the same cell, since each
        // cell may use a different one.
        SetPaneClass(m_pClasses[i]);
        if (CreatePaneWindow(i, GetModeData()) == NULL)
        {
            // A failed cell undoes the whole set, last pane first. Each slot is emptied before its
            // window is destroyed, so nothing that runs during destruction finds the dying pane
            // through m_pPanes.
            for (int k = m_nCount - 1; k >= 0; --k)
            {
                CWnd* pOld = m_pPanes[k];
                m_pPanes[k] = NULL;
                pOld->DestroyWindow();
            }
            m_nCount = 0;
            return FALSE;
        }
    }
    FinishPanes();
    return TRUE;
}

CNewsModeData* CNewsSplitWnd::GetModeData()
{
    INewsChildHost* pHost = FindNewsChildHost(this);
    return pHost != NULL ? pHost->GetNewsModeData() : NULL;
}

CNewsChildWnd* CNewsSplitWnd::GetChild(int i) const
{
    // Gives NULL for a pane that is not a CNewsChildWnd, which is why callers test the result.
    return dynamic_cast<CNewsChildWnd*>(GetPane(i));
}

CNewsTitleWnd* CNewsSplitWnd::GetTitleWnd() const
{
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsTitleWnd* p = dynamic_cast<CNewsTitleWnd*>(m_pPanes[i]))
            return p;
    return NULL;
}

CNewsDetailWnd* CNewsSplitWnd::GetDetailWnd() const
{
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsDetailWnd* p = dynamic_cast<CNewsDetailWnd*>(m_pPanes[i]))
            return p;
    return NULL;
}

BOOL CNewsSplitWnd::SplitChild(CNewsChildWnd* pChild, CRuntimeClass* pNewClass)
{
    const int nIndex = FindPane(pChild);
    if (nIndex < 0 || pNewClass == NULL)
        return FALSE;
    SetPaneClass(pNewClass);
    if (!CanSplit(pChild, 0))
        return FALSE;
    // The full rectangle is taken before Split, because both new panes are laid out inside it
    // afterwards.
    const CRect rcWhole = GetPaneRect(nIndex);
    if (!Split(pChild, 0, GetModeData()))
        return FALSE;
    CWnd* pNew = NULL;
    for (int i = 0; i < m_nCount; ++i)
        if (m_pPanes[i] != pChild)
            pNew = m_pPanes[i];
    // Equal shares apply when there is no mode data to ask.
    int nTop = 1, nDown = 1;
    if (CNewsModeData* pMode = GetModeData())
        pMode->GetSizes(nTop, nDown);
    // Stored shares that cannot divide split in equal parts.
    if (nTop < 0 || nDown < 0 || nTop + nDown <= 0)
        nTop = nDown = 1;
    // With height 101 and a bar of 2, 100 is shared out; shares 1 and 3 give a top of 25, and the
    // lower pane starts at 27.
    const int nAvail = rcWhole.Height() - m_nBarWidth + 1;
    const int h1 = std::max(0, nAvail * nTop / (nTop + nDown));
    const CRect rcTop(rcWhole.left, rcWhole.top, rcWhole.right, rcWhole.top + h1);
    const CRect rcBottom(rcWhole.left, std::min(rcWhole.bottom, (LONG)(rcTop.bottom + m_nBarWidth)), rcWhole.right,
                         rcWhole.bottom);
    // A detail pane goes to the bottom whichever pane existed first: if pChild is the detail
    // window, the new pane takes the top rectangle.
    const BOOL bChildOnTop = dynamic_cast<CNewsDetailWnd*>(pChild) == NULL;
    for (int i = 0; i < m_nCount; ++i)
    {
        const BOOL bTop = (m_pPanes[i] == pChild) == bChildOnTop;
        m_rcPanes[i] = bTop ? rcTop : rcBottom;
        PlacePane(i);
    }
    (void)pNew;
    // The rectangles may have changed places relative to the pane indexes, so the order is rebuilt
    // before other code relies on pane 0.
    ResortPanes();
    Invalidate();
    OnAction(OVSPLIT_SPLIT);
    return TRUE;
}

BOOL CNewsSplitWnd::SetLayout(int nCode, BOOL bBoth)
{
    if (nCode != kLayoutCode || m_nCount == 0)
        return FALSE;
    if (bBoth)
    {
        if (m_nCount >= 2)
        {
            SetActiveChild(NULL);
            return TRUE;
        }
        CNewsChildWnd* pChild = GetChild(0);
        const BOOL bDetail = dynamic_cast<CNewsDetailWnd*>(pChild) != NULL;
        SplitChild(pChild, bDetail ? m_pClasses[0] : m_pClasses[1]);
        SetActiveChild(pChild);
        return TRUE;
    }
    // When the detail pane is alone, a title pane is split in first, so that something remains
    // after the detail pane is merged away below.
    if (m_nCount == 1 && GetDetailWnd() != NULL)
        SplitChild(GetChild(0), m_pClasses[0]);
    if (m_nCount >= 2)
    {
        CNewsDetailWnd* pDetail = GetDetailWnd();
        // Forgotten before the merge, so SetActiveChild does not work on a pane that has gone.
        if (pDetail == m_pActive)
            m_pActive = NULL;
        if (pDetail != NULL)
            MergedBy(pDetail, 0);
    }
    if (CNewsChildWnd* pLeft = GetChild(0))
    {
        SetActiveChild(pLeft);
        if (::IsWindowVisible(m_hWnd))
            pLeft->SetFocus();
    }
    return TRUE;
}

void CNewsSplitWnd::RecalcAll()
{
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsChildWnd* p = GetChild(i))
            p->RecalcLayout();
}

void CNewsSplitWnd::RefreshAll()
{
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsChildWnd* p = GetChild(i))
            p->Refresh();
}

BOOL CNewsSplitWnd::ClearAll()
{
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsChildWnd* p = GetChild(i))
            p->ClearNews();
    return m_nCount > 0;
}

void CNewsSplitWnd::ColorChangeAll()
{
    Invalidate();
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsChildWnd* p = GetChild(i))
            p->OnColorChange();
}

void CNewsSplitWnd::RecolorDetail()
{
    if (CNewsDetailWnd* p = GetDetailWnd())
        p->RepaintStrip();
}

void CNewsSplitWnd::ReloadAll()
{
    if (CNewsTitleWnd* pTitle = GetTitleWnd())
        pTitle->ReloadList();
    if (CNewsDetailWnd* pDetail = GetDetailWnd())
        pDetail->ResetStyle();
}

void CNewsSplitWnd::NewItems(CNewsList* pList)
{
    if (CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(GetChild(0)))
        pTitle->OnNewItems(pList);
}

void CNewsSplitWnd::NewsUpdatedAll(BOOL bRepaint)
{
    for (int i = 0; i < m_nCount; ++i)
        if (CNewsChildWnd* p = GetChild(i))
            p->OnNewsUpdated(bRepaint);
}

void CNewsSplitWnd::SetActiveChild(CNewsChildWnd* pChild)
{
    if (pChild == m_pActive)
        return;
    // The old child is touched only while it is still among the panes; a merge may have removed it
    // since it became active.
    if (m_pActive != NULL && FindPane(m_pActive) >= 0)
    {
        m_pActive->SetActive(FALSE);
        if (CNewsTitleWnd* pOld = dynamic_cast<CNewsTitleWnd*>(m_pActive))
            pOld->SetGridFocused(FALSE);
    }
    m_pActive = pChild;
    if (CNewsTitleWnd* pNew = dynamic_cast<CNewsTitleWnd*>(m_pActive))
        pNew->SetGridFocused(TRUE);
}

CSize CNewsSplitWnd::GetMinSize() const
{
    const int b = m_nBorderWidth;
    // Two panes with border 1, minimum 1 and bar 2 need a height of 2 + 1 + 3 = 6 and a width of
    // 3.
    int cy = 2 * b, cx = 2 * b + m_nMinSize;
    for (int i = 0; i < m_nCount; ++i)
        cy += m_nMinSize + (i > 0 ? m_nBarWidth : 0);
    return CSize(cx, cy);
}

void CNewsSplitWnd::KeepMinHeights()
{
    if (m_nCount != 2)
        return;
    CNewsChildWnd* pTop = GetChild(0);
    CNewsChildWnd* pBottom = GetChild(1);
    const int m1 = pTop != NULL ? pTop->GetMinHeight() : 0, m2 = pBottom != NULL ? pBottom->GetMinHeight() : 0;
    RECT& r0 = m_rcPanes[0];
    RECT& r1 = m_rcPanes[1];
    const int h0 = r0.bottom - r0.top, h1 = r1.bottom - r1.top;
    // Height moves only from a pane with some to spare. With panes 0 to 80 and 82 to 100 and
    // minimums 30 and 40, the lower top becomes max(32, 60) = 60 and the upper bottom 58. If both
    // are short, nothing moves.
    if (h1 < m2 && h0 > m1)
    {
        r1.top = std::max(r0.top + m1 + m_nBarWidth, r1.bottom - m2);
        r0.bottom = r1.top - m_nBarWidth;
    }
    else if (h0 < m1 && h1 > m2)
    {
        r0.bottom = std::min(r1.bottom - m2 - m_nBarWidth, r0.top + m1);
        r1.top = r0.bottom + m_nBarWidth;
    }
    else
        return;
    PlacePanes();
}

void CNewsSplitWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_nCount > 0 && nType != SIZE_MINIMIZED && (cx != m_cx || cy != m_cy))
    {
        const CSize szMin = GetMinSize();
        if (cx < szMin.cx || cy < szMin.cy)
        {
            // Below the minimum size the splitter's own handler is skipped, so the panes keep
            // their last arrangement instead of being squeezed.
            CWnd::OnSize(nType, cx, cy);
            return;
        }
    }
    COVSplitWnd::OnSize(nType, cx, cy);
    KeepMinHeights();
}

void CNewsSplitWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    COVSplitWnd::OnLButtonDown(nFlags, point);
    // Remembers how far below the upper pane's edge the bar was grabbed. The base call comes first
    // because m_nTracking is tested after it.
    if (m_nTracking == 2 && m_nCount == 2)
        m_nTrackOffset = point.y - m_rcPanes[0].bottom;
}

BOOL CNewsSplitWnd::CorrectTrackPoint(CPoint& point)
{
    if (m_nTracking != 2 || m_nCount != 2)
        return TRUE;
    CNewsChildWnd* pTop = GetChild(0);
    CNewsChildWnd* pBottom = GetChild(1);
    const int m1 = pTop != NULL ? pTop->GetMinHeight() : 0, m2 = pBottom != NULL ? pBottom->GetMinHeight() : 0;
    const int top = m_nBorderWidth, bottom = m_cy - m_nBorderWidth;
    // From here y is the bar's upper edge, not the mouse position; the offset is added back at the
    // end.
    int y = point.y - m_nTrackOffset;
    const BOOL bTopOK = y - top >= m1, bBottomOK = bottom - (y + m_nBarWidth) >= m2;
    // With bottom 199, a bar of 2 and a lower minimum of 50, a y of 180 is pulled back to 147. The
    // test below then catches the case where that correction breaks the other pane's minimum.
    if (bTopOK && !bBottomOK)
        y = bottom - m_nBarWidth - m2;
    else if (!bTopOK && bBottomOK)
        y = top + m1;
    if (y - top < m1 || bottom - (y + m_nBarWidth) < m2)
        return FALSE;
    point.y = y + m_nTrackOffset;
    return TRUE;
}

void CNewsSplitWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!CorrectTrackPoint(point))
        return;
    COVSplitWnd::OnMouseMove(nFlags, point);
}

void CNewsSplitWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTracking != 0 && !CorrectTrackPoint(point))
    {
        // No place keeps both minimums: the bar stays where the last move left it.
        point.y = -1;
        SendMessage(WM_CANCELMODE);
    }
    else
        COVSplitWnd::OnLButtonUp(nFlags, point);
    // The result is saved after the base handler has finished, as the drag may have changed the
    // heights or the number of panes.
    CNewsModeData* pMode = GetModeData();
    if (m_nCount == 2)
    {
        if (pMode != NULL)
        {
            pMode->SetSizes(GetPaneRect(0).Height(), GetPaneRect(1).Height());
            pMode->SetInit(2);
        }
    }
    else if (m_nCount == 1)
    {
        CNewsChildWnd* pChild = GetChild(0);
        // The stored state is 2 for both panes, 4 for the detail pane alone and 1 for any other
        // single pane.
        if (pMode != NULL)
            pMode->SetInit(dynamic_cast<CNewsDetailWnd*>(pChild) != NULL ? 4 : 1);
        SetActiveChild(pChild);
    }
}

void CNewsSplitWnd::OnSetFocus(CWnd* pOldWnd)
{
    COVSplitWnd::OnSetFocus(pOldWnd);
    if (CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(GetChild(0)))
        pTitle->SetFocus();
}

void CNewsSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd*, const CRect& rect)
{
    if (pDC == NULL)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    const COLORREF clr = pColors != NULL ? pColors->GetColor(20) : RGB(0, 0, 0);
    CRect rc(rect);
    rc.InflateRect(1, 1);
    pDC->Draw3dRect(&rc, clr, ::GetSysColor(COLOR_HIGHLIGHT));
    CPen pen(PS_SOLID, 3, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->MoveTo(rc.right, rc.top);
    pDC->LineTo(rc.right, rc.bottom);
    // The lower edge is drawn only for a pane that reaches the bottom of the client area.
    if (rect.bottom >= rcClient.bottom - m_nBorderWidth)
    {
        pDC->MoveTo(rc.left, rc.bottom);
        pDC->LineTo(rc.right, rc.bottom);
    }
    // The pen must leave the DC before its destructor deletes it at the end of the function.
    pDC->SelectObject(pOld);
}
