/*
 * Frames the headline grid with its scroll bar and the button for the latest news, and turns keys,
 * wheel and scroll messages into the grid's Navigate codes. The grid owns the position; after each
 * move AfterNavigate copies it to the scroll bar. Layout decides from the item count and height
 * which children show, and it runs again on a resize, on a reset and when the list is rebuilt.
 * OnListRebuilt and OnListEmptied bring the grid's position in line with a changed list.
 */
#include "NewsBarTitleWnd.h"

#include <algorithm>

#include "AppGlobals.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "NewsBarWnd.h"
#include "NewsCage.h"

IMPLEMENT_DYNCREATE(CNewsBarTitleWnd, CWnd)

BEGIN_MESSAGE_MAP(CNewsBarTitleWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(IDC_LATEST, OnLatest)
END_MESSAGE_MAP()

namespace {

const int kColorBG = 20;
const DWORD kScrollStyle = 0x50000301;
const int kNoFontTimeWidth = 50;
const int kMarkWidth = 10;

} // namespace

CNewsBarTitleWnd::CNewsBarTitleWnd()
{
}

CNewsBarTitleWnd::~CNewsBarTitleWnd()
{
}

BOOL CNewsBarTitleWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    // Keeps the background fill in OnPaint from painting over the grid, scroll bar and button.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CNewsBarTitleWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return CWnd::Create(NULL, "", dwStyle, rect, pParent, nID);
}

CNewsBarWnd* CNewsBarTitleWnd::GetBar() const
{
    HWND hBar = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    return hBar != NULL ? dynamic_cast<CNewsBarWnd*>(CWnd::FromHandlePermanent(hBar)) : NULL;
}

CNewsList* CNewsBarTitleWnd::GetList() const
{
    CNewsBarWnd* pBar = GetBar();
    return pBar != NULL ? pBar->GetList() : NULL;
}

int CNewsBarTitleWnd::ScrollStyle() const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CNewsBarTitleWnd*>(this));
    return pColors != NULL ? pColors->GetStyle() : 0;
}

int CNewsBarTitleWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The children start with no size; Layout places them once the window has one. Returning -1
    // from here makes the creation of the window fail.
    const CRect rcEmpty(0, 0, 0, 0);
    if (!m_scroll.Create(NULL, NULL, kScrollStyle, rcEmpty, this, IDC_SCROLL, 0, ScrollStyle()))
        return -1;
    if (!m_grid.CreateGrid(this, rcEmpty, IDC_GRID))
        return -1;
    if (!m_latest.Create("", WS_CHILD, rcEmpty, this, IDC_LATEST))
        return -1;
    m_latest.SetBitmap(LatestBitmap, 16, 16, LatestImage, RGB(0xC0, 0xC0, 0xC0));
    // The tip is optional: if it cannot be created, the window still opens.
    if (m_tip.Create(this))
        m_tip.AddTool(&m_latest, LoadAppString(LatestTipString));
    m_grid.MeasureTextHeight();
    SetupColumns();
    return 0;
}

void CNewsBarTitleWnd::OnDestroy()
{
    m_scroll.DestroyWindow();
    m_grid.DestroyWindow();
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.DestroyWindow();
    m_latest.DestroyWindow();
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Layout

void CNewsBarTitleWnd::MeasureColumns(int nWidth, int widths[3])
{
    // A negative width stands for the current client width, which SetupColumns relies on.
    if (nWidth < 0)
    {
        CRect rc(0, 0, 0, 0);
        if (m_hWnd != NULL)
            GetClientRect(&rc);
        nWidth = rc.Width();
    }
    CNewsBarWnd* pBar = GetBar();
    CFontEntry* pFont = pBar != NULL ? pBar->GetTextFont() : NULL;
    // The sample has the shape of the grid's time text plus one space, which leaves a gap before
    // the headline.
    const int nTime = pFont != NULL ? pFont->GetTextExtent(NULL, "MM/DD 00:00 ").cx : kNoFontTimeWidth;
    widths[0] = kMarkWidth;
    widths[1] = nTime;
    // The headline gets what remains, or 0 if that would be less than one pixel. With a width of
    // 200 and a time column of 80 it gets 110; with 90 only 10 would remain for mark and headline
    // together, so it gets 0.
    widths[2] = nWidth - nTime < 11 ? 0 : nWidth - nTime - kMarkWidth;
}

void CNewsBarTitleWnd::SetupColumns()
{
    int widths[3];
    MeasureColumns(-1, widths);
    m_grid.RemoveAllColumns();
    m_grid.AddColumn("", widths[0], TRUE);
    m_grid.AddColumn("\xae\xc9\xb6\xa1", widths[1], TRUE);
    m_grid.AddColumn("\xbc\xd0\xc3\x44", widths[2], TRUE);
    m_grid.SetFixedColumnCount(3);
    m_grid.SetFirstColumn(3);
    m_grid.SetHeaderVisible(FALSE);
}

void CNewsBarTitleWnd::UpdateColumnWidths(int nWidth)
{
    int widths[3];
    MeasureColumns(nWidth, widths);
    // The check against the column count covers a call that comes before SetupColumns has added
    // the columns.
    for (int i = 0; i < 3 && i < m_grid.GetColumnCount(); ++i)
        m_grid.SetColumnWidth(i, widths[i], FALSE);
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.RecalcLayout();
}

void CNewsBarTitleWnd::Layout(int cx, int cy)
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    const UINT kHide = SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW;
    // Without room for a single row all children are hidden, and the scroll bar is not updated.
    if (cy < m_grid.GetRowHeight())
    {
        m_grid.SetWindowPos(NULL, 0, 0, 0, 0, kHide);
        m_latest.SetWindowPos(NULL, 0, 0, 0, 0, kHide);
        m_scroll.SetWindowPos(NULL, 0, 0, 0, 0, kHide);
        return;
    }
    CNewsList* pList = GetList();
    const int nCount = pList != NULL ? pList->GetCount() : 0;
    int nGridWidth = cx;
    // The new height is passed in because the grid itself has not been resized yet. Only when the
    // items do not all fit does the scroll bar appear and take its width from the grid.
    if (nCount > m_grid.GetVisibleRowCount(cy))
    {
        nGridWidth = std::max(0, cx - ScrollWidth);
        m_scroll.SetWindowPos(NULL, nGridWidth, 0, ScrollWidth, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    else
    {
        m_latest.SetWindowPos(NULL, 0, 0, 0, 0, kHide);
        m_scroll.SetWindowPos(NULL, 0, 0, 0, 0, kHide);
    }
    m_grid.SetWindowPos(NULL, 0, 0, nGridWidth, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateColumnWidths(nGridWidth);
    // Has to come after the grid was resized, since the page size is read from the grid's own row
    // count.
    UpdateScrollBar();
}

void CNewsBarTitleWnd::UpdateScrollBar()
{
    if (m_scroll.GetSafeHwnd() == NULL)
        return;
    CNewsList* pList = GetList();
    const int nCount = pList != NULL ? pList->GetCount() : 0;
    SCROLLINFO si = {sizeof(si)};
    si.fMask = SIF_RANGE | SIF_POS;
    si.nMin = 0;
    // The range ends at the last index. Windows stops the thumb at nMax - nPage + 1, so 25 items
    // and 10 rows give 24 - 10 + 1 = 15, the same last top that the grid allows for NavThumb.
    si.nMax = std::max(0, nCount - 1);
    const int nPage = m_grid.GetVisibleRowCount(0);
    if (nPage != 0)
    {
        si.fMask |= SIF_PAGE;
        si.nPage = (UINT)nPage;
    }
    si.nPos = m_grid.GetTop();
    m_scroll.SetScrollInfo(&si, TRUE);
    // Reads the state back because the page is left out of the call above when no row fits, and
    // the control then keeps its earlier page size.
    SCROLLINFO now = {sizeof(now), SIF_ALL};
    m_scroll.GetScrollInfo(&now);
    m_scroll.EnableWindow(nCount > (int)now.nPage && now.nPage > 0);
    m_scroll.Invalidate(FALSE);
}

void CNewsBarTitleWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    Layout(cx, cy);
    Invalidate(FALSE);
}

void CNewsBarTitleWnd::Relayout()
{
    CRect rc;
    GetClientRect(&rc);
    m_grid.MeasureTextHeight();
    Layout(rc.Width(), rc.Height());
    if (m_grid.GetSafeHwnd() != NULL)
    {
        CRect rcGrid;
        m_grid.GetClientRect(&rcGrid);
        UpdateColumnWidths(rcGrid.Width());
        m_grid.KeepInView(rcGrid.Height());
        m_grid.ClearRecordedRects();
        m_grid.Invalidate(FALSE);
    }
    // KeepInView may have moved the top since Layout last set the scroll bar, so the position is
    // copied once more.
    UpdateScrollBar();
    Invalidate(FALSE);
}

void CNewsBarTitleWnd::ResetView()
{
    // Resetting the grid first means that Layout and the scroll bar already see position 0.
    m_grid.ResetState();
    CRect rc;
    GetClientRect(&rc);
    Layout(rc.Width(), rc.Height());
    UpdateScrollBar();
    Invalidate(FALSE);
}

void CNewsBarTitleWnd::ShowLatest()
{
    m_grid.Navigate(CNewsBarGridWnd::NavLatest);
    m_grid.Invalidate(FALSE);
    Invalidate(FALSE);
    m_scroll.SetScrollPos(0, TRUE);
}

void CNewsBarTitleWnd::OnListRebuilt(BOOL bChanged)
{
    CRect rc;
    GetClientRect(&rc);
    Layout(rc.Width(), rc.Height());
    UpdateScrollBar();
    // A reader who has scrolled or selected something stays with the same headlines, even if their
    // indices moved. Only a view resting at the very top, with the first item selected, jumps to
    // the new headlines.
    if (m_grid.GetTop() != 0 || m_grid.GetSelection() != 0)
    {
        if (m_grid.RestorePosition())
            m_grid.Invalidate(FALSE);
        UpdateScrollBar();
    }
    else
    {
        m_grid.RestorePosition();
        if (bChanged)
            ShowLatest();
    }
    m_grid.Invalidate(FALSE);
    Invalidate(FALSE);
}

void CNewsBarTitleWnd::OnListEmptied()
{
    // If the list still has items, the position is kept and only the remembered records are
    // dropped; with an empty or absent list the view starts over.
    CNewsList* pList = GetList();
    if (pList != NULL && pList->GetCount() > 0)
        m_grid.ForgetRecords();
    else
        ResetView();
    UpdateScrollBar();
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Drawing

BOOL CNewsBarTitleWnd::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done, because OnPaint fills the whole client area; erasing here as well
    // would cause flicker.
    return TRUE;
}

void CNewsBarTitleWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    dc.FillSolidRect(&rc, pColors != NULL ? pColors->GetColor(kColorBG) : 0);
}

// Draws the window and its visible children into another device context, such as one with a scaled
// mapping.
void CNewsBarTitleWnd::DrawTo(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(&rc, pColors != NULL ? pColors->GetColor(kColorBG) : 0);
    CWnd* children[] = {&m_grid, &m_latest, &m_scroll};
    for (CWnd* pChild : children)
    {
        if (pChild->GetSafeHwnd() == NULL || !pChild->IsWindowVisible())
            continue;
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        ScreenToClient(&rcChild);
        // The viewport origin counts in device units, so the child's offset has to be scaled by
        // hand: a child at left 120 with nScale 2 is moved by 240.
        const CPoint ptShift(rcChild.left * nScale, rcChild.top * nScale);
        const CPoint ptOld = pDC->OffsetViewportOrg(ptShift.x, ptShift.y);
        if (pChild == &m_grid)
            m_grid.DrawAll(pDC);
        else if (pChild == &m_latest)
            m_latest.Printing(pDC, LatestBitmap, 16, 16, LatestImage);
        else
            m_scroll.Printing(pDC);
        // Restored after each child; otherwise the next offset would be added to this one.
        pDC->SetViewportOrg(ptOld);
    }
}

void CNewsBarTitleWnd::Recolour()
{
    // The window and the grid look up their colours while painting, so a repaint is enough for
    // them. The scroll bar was given its style at creation and has to be told the new one.
    Invalidate(FALSE);
    m_grid.Invalidate(FALSE);
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.ColorSetChange(ScrollStyle());
}

// ---------------------------------------------------------------------------------------------
// Navigation

void CNewsBarTitleWnd::AfterNavigate(int nOldTop)
{
    UpdateScrollBar();
    // nOldTop has to be read before Navigate is called. If only the selection moved, the grid has
    // already repainted what it needs.
    if (m_grid.GetTop() != nOldTop)
    {
        m_grid.Invalidate(FALSE);
        Invalidate(FALSE);
    }
}

void CNewsBarTitleWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nOldTop = m_grid.GetTop();
    switch (nChar)
    {
    case VK_RETURN:
        m_grid.OpenItem(m_grid.GetSelection());
        break;
    case VK_PRIOR:
        m_grid.Navigate(CNewsBarGridWnd::NavSelectPageUp);
        break;
    case VK_NEXT:
        m_grid.Navigate(CNewsBarGridWnd::NavSelectPageDown);
        break;
    case VK_UP:
        m_grid.Navigate(CNewsBarGridWnd::NavPrevious);
        break;
    case VK_DOWN:
        m_grid.Navigate(CNewsBarGridWnd::NavNext);
        break;
    default:
        // Other keys go to the base class and skip AfterNavigate, since nothing moved.
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    AfterNavigate(nOldTop);
}

void CNewsBarTitleWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CNewsBarTitleWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int nOldTop = m_grid.GetTop();
    switch (nSBCode)
    {
    case SB_LINEUP:
        m_grid.Navigate(CNewsBarGridWnd::NavLineUp);
        break;
    case SB_LINEDOWN:
        m_grid.Navigate(CNewsBarGridWnd::NavLineDown);
        break;
    case SB_PAGEUP:
        m_grid.Navigate(CNewsBarGridWnd::NavPageUp);
        break;
    case SB_PAGEDOWN:
        m_grid.Navigate(CNewsBarGridWnd::NavPageDown);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // nPos means something only for the two thumb codes, so no other case passes it on.
        m_grid.Navigate(CNewsBarGridWnd::NavThumb, (int)nPos);
        break;
    default:
        return;
    }
    AfterNavigate(nOldTop);
}

BOOL CNewsBarTitleWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    CNewsList* pList = GetList();
    if (m_scroll.GetSafeHwnd() == NULL || pList == NULL || pList->GetCount() < m_grid.GetVisibleRowCount(0))
        return TRUE;
    // One wheel notch is 120, so a zDelta of -360 gives three steps down and a movement below 120
    // gives none. Each step is sent as WM_VSCROLL and so takes the same path through OnVScroll as
    // a click on the arrow.
    const int nSteps = zDelta / 120;
    const WPARAM wCode = nSteps > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < std::abs(nSteps); ++i)
        SendMessage(WM_VSCROLL, MAKEWPARAM(wCode, 0), (LPARAM)m_scroll.GetSafeHwnd());
    return TRUE;
}

void CNewsBarTitleWnd::OnLatest()
{
    ShowLatest();
}
