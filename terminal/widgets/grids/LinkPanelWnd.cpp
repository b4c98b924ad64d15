/*
 * Frames a link grid with a title box above it and scroll bars, and passes colours, font size,
 * keys and clicks between the grid and the parent. A size change runs Layout, which places the
 * grid, lets it fit its font and then decides whether the vertical bar is needed. Scrolling goes
 * through WM_VSCROLL and WM_HSCROLL, even when the panel itself starts it, so that the stored
 * scroll info, the bar and the grid's position change together. Clicks from the grid are sent on
 * to the parent as the panel's own notification.
 */
#include "LinkPanelWnd.h"

#include "ColorSet.h"
#include "FontMgr.h"

#include <algorithm>
#include <cstring>

namespace {
const DWORD kBarStyle = 0x50000300;

// The bar's own flag: a hidden panel leaves it as it was.
BOOL IsShown(const CWnd& wnd)
{
    // IsWindowVisible would also require visible ancestors; Layout would then take the bar of a
    // hidden panel for absent and send the grid back to its top.
    return wnd.GetSafeHwnd() != NULL && (::GetWindowLong(wnd.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// A bar's range, page and position; TRUE when the position was pulled back so that the last page
// ends at nMax.
BOOL MakeScrollInfo(SCROLLINFO& info, int nMax, int nMin, int nPos, int nPage)
{
    memset(&info, 0, sizeof(info));
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    info.nMin = nMin;
    info.nMax = nMax;
    info.nPage = (UINT)nPage;
    info.nPos = nPos;
    // With nMax 9 and a page of 4, position 8 would end at row 11, so it becomes 9 - 4 + 1 = 6 and
    // rows 6 to 9 are shown. A page larger than nMax leaves the position alone.
    if (nPage <= nMax && nPos + nPage > nMax + 1)
    {
        info.nPos = nMax - nPage + 1;
        return TRUE;
    }
    return FALSE;
}

// A text that cannot be loaded comes back empty.
CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
}

BEGIN_MESSAGE_MAP(CLinkPanelWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_NOTIFY(CLinkGridWnd::CodeClick, CLinkGridWnd::IDC_GRID, OnGridClick)
END_MESSAGE_MAP()

CLinkPanelWnd::CLinkPanelWnd() : CLinkPanelWnd(new CLinkGridWnd)
{
}

// pGrid must not be NULL, since the methods here use it without a check. The grid's window is not
// made until OnCreate.
CLinkPanelWnd::CLinkPanelWnd(CLinkGridWnd* pGrid)
    : m_pGrid(pGrid), m_clrBack(0x000000), m_clrTitleText(0xFFFFFF), m_clrTitleFrame(0xFFFFFF)
{
    memset(&m_vertInfo, 0, sizeof(m_vertInfo));
    memset(&m_horzInfo, 0, sizeof(m_horzInfo));
}

CLinkPanelWnd::~CLinkPanelWnd()
{
}

BOOL CLinkPanelWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (lpszClassName == NULL)
        lpszClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CLinkPanelWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // A panel outside any main frame has no scheme: style 0.
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    // The children are created with empty rectangles and get their places from Layout at the first
    // non-empty size. Returning -1 from here makes the creation of the panel fail.
    if (!m_pGrid->Create(this, CLinkGridWnd::IDC_GRID))
        return -1;
    if (!m_vertBar.Create(NULL, NULL, kBarStyle | SBS_VERT, CRect(0, 0, 0, 0), this, IDC_VSCROLL, 0, nStyle))
        return -1;
    if (!m_horzBar.Create(NULL, NULL, kBarStyle | SBS_HORZ, CRect(0, 0, 0, 0), this, IDC_HSCROLL, 0, nStyle))
        return -1;
    m_strTitle = LoadText(NoDataTextId);
    return 0;
}

// The range is checked against the texts alone. An item without a key still gives TRUE and leaves
// strKey as it was.
BOOL CLinkPanelWnd::GetItem(int nIndex, CString& strText, CString& strKey) const
{
    if (nIndex < 0 || nIndex >= m_pGrid->GetItemCount())
        return FALSE;
    m_pGrid->GetItemText(nIndex, strText);
    m_pGrid->GetKeyText(nIndex, strKey);
    return TRUE;
}

void CLinkPanelWnd::SetFontSize(int nSize, int /*nUnused*/)
{
    m_pGrid->SetFontSize(nSize);
    if (GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // New fonts change the row height and so the need for a scroll bar, hence the fresh layout.
    // Layout also refits the font, so the size finally used may differ from nSize.
    if (!rc.IsRectEmpty())
        Layout(rc.Width(), rc.Height());
    m_pGrid->Invalidate(TRUE);
    Invalidate(TRUE);
}

void CLinkPanelWnd::SetColors(int nStyle, COLORREF clrBack, COLORREF clrTitleText, COLORREF clrTitleFrame,
                              COLORREF clrText, COLORREF clrSpare, COLORREF clrCellBack, COLORREF clrCellBorder,
                              COLORREF clrHotBack, COLORREF clrHotBorder, COLORREF clrHotText)
{
    m_clrBack = clrBack;
    m_clrTitleText = clrTitleText;
    m_clrTitleFrame = clrTitleFrame;
    m_pGrid->SetColors(nStyle, clrBack, clrText, clrSpare, clrCellBack, clrCellBorder, clrHotBack, clrHotBorder,
                       clrHotText);
    m_vertBar.ColorSetChange(nStyle);
    m_horzBar.ColorSetChange(nStyle);
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

// Page keys scroll the view first and then move the hot item by a page. SendMessage finishes the
// scroll before the grid works out its target, and the grid's own call to EnsureVisible corrects
// what is left.
void CLinkPanelWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (GetSafeHwnd() != NULL)
    {
        if (nChar == VK_PRIOR)
            SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
        else if (nChar == VK_NEXT)
            SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    m_pGrid->OnKeyDown(nChar, nRepCnt, nFlags);
}

// Scrolls line by line through the message handlers until the item's row and column are in view.
// With 4 columns, 3 visible rows and top index 8, the last index in view is 19; item 25 is in row
// 6 against row 4, so two lines down are sent.
void CLinkPanelWnd::EnsureVisible(int nIndex)
{
    CLinkGridWnd& grid = *m_pGrid;
    const int C = grid.GetColumns();
    if (C == 0)
        return;
    const int V = grid.GetVisibleRowCount();
    const int nTop = grid.GetTopIndex();
    const int nLast = C * V + nTop - 1;
    if (nIndex < nTop)
    {
        for (int k = nTop / C - nIndex / C; k > 0; k--)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    }
    else if (nIndex > nLast)
    {
        for (int k = nIndex / C - nLast / C; k > 0; k--)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
    const int nCol = nIndex % C, nOffset = grid.GetColumnOffset(), nShown = grid.GetVisibleColumns();
    if (nCol > nOffset + nShown - 1)
    {
        // The line codes have the same values for both directions, so SB_LINEDOWN here means one
        // column to the right. Column 3 with offset 0 and 2 columns shown takes 3 - 0 - 2 + 1 = 2
        // steps.
        for (int k = nCol - nOffset - nShown + 1; k > 0; k--)
            SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    }
    else if (nCol < nOffset)
    {
        for (int k = nOffset - nCol; k > 0; k--)
            SendMessage(WM_HSCROLL, SB_LINEUP, 0);
    }
}

// The title uses the largest font size, whatever size the grid has been fitted to.
CFontEntry* CLinkPanelWnd::GetTitleFont()
{
    CFontEntry* pEntry = NULL;
    if (!GetFontMgr().GetTextFont(CFontMgr::GetMaxSize(), &pEntry))
        return NULL;
    return pEntry;
}

int CLinkPanelWnd::GetTitleHeight(CDC* pDC)
{
    // Holds a device context made here when the caller gives none, and releases it on return,
    // after the old font has been selected back.
    std::unique_ptr<CClientDC> pClientDC;
    if (pDC == NULL)
    {
        pClientDC.reset(new CClientDC(this));
        pDC = pClientDC.get();
    }
    CFontEntry* pFont = GetTitleFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    CRect rc(0, 0, 0, 0);
    // An empty title is measured as a blank, so the box keeps the height of one line.
    pDC->DrawText(m_strTitle.IsEmpty() ? CString(" ") : m_strTitle, rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    return rc.Height() + 16;
}

CRect CLinkPanelWnd::GetTitleRect(CDC* pDC)
{
    std::unique_ptr<CClientDC> pClientDC;
    if (pDC == NULL)
    {
        pClientDC.reset(new CClientDC(this));
        pDC = pClientDC.get();
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    const int H = GetTitleHeight(pDC);
    CFontEntry* pFont = GetTitleFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    CRect rcText(0, 0, 0, 0);
    pDC->DrawText(m_strTitle, rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    CRect rcBox(rcClient.left, TitleTop, rcClient.right, TitleTop + H);
    // Using the grid's margin lines the box up with the columns below. In a client 300 wide, a
    // title up to 308 wide gets that margin and a wider one gets 4.
    const int nInset = rcText.Width() <= rcClient.Width() + 8 ? m_pGrid->GetMargin() : 4;
    rcBox.DeflateRect(nInset, 0);
    return rcBox;
}

// Fills the whole of rcClient before drawing the title box, so PrintTo has to call this before it
// draws the grid.
void CLinkPanelWnd::DrawTitle(CDC* pDC, const CRect& rcClient)
{
    CBrush back(m_clrBack);
    pDC->FillRect(rcClient, &back);
    const CRect rcBox = GetTitleRect(pDC);
    CFontEntry* pFont = GetTitleFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const COLORREF clrOldText = pDC->SetTextColor(m_clrTitleText);
    const COLORREF clrOldBack = pDC->SetBkColor(m_clrBack);
    CBrush frame(m_clrTitleFrame);
    pDC->FrameRect(rcBox, &frame);
    CRect rcText = rcBox;
    pDC->DrawText(m_strTitle, rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CLinkPanelWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawTitle(&dc, rc);
}

void CLinkPanelWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window reports a size of 0 by 0; skipping it keeps the last layout.
    if (cx != 0 && cy != 0)
        Layout(cx, cy);
}

// Tries the grid at full width first and gives up room for the vertical bar if the rows do not
// fit. Needs a window, because the title is measured on its device context.
void CLinkPanelWnd::Layout(int cx, int cy)
{
    CLinkGridWnd& grid = *m_pGrid;
    const int nTop = GetTitleHeight() + TitleTop + TitleGap;
    if (grid.GetColumns() == 0)
        return;
    const int h = cy - nTop;
    grid.SetWindowPos(&CWnd::wndTop, 0, nTop, cx, h, SWP_SHOWWINDOW);
    // a grid of unchanged size gets no WM_SIZE: the size just set is fitted here
    grid.FitFontToWidth();
    const BOOL bNeeded = grid.NeedsVScroll(h);
    if (bNeeded)
    {
        // The bar is about to appear, so the list starts from its first row.
        if (!IsShown(m_vertBar))
            grid.SetTopIndex(0);
        // The narrower width makes the grid refit its font during this call. Smaller text means
        // lower rows, so the question is asked again; if the rows now fit, the grid keeps this
        // width and the bar is hidden below.
        grid.SetWindowPos(&CWnd::wndTop, 0, nTop, cx - BarWidth, h, SWP_SHOWWINDOW);
        if (grid.NeedsVScroll(h))
        {
            m_vertBar.SetWindowPos(&CWnd::wndTop, cx - BarWidth, nTop, BarWidth, h, SWP_SHOWWINDOW);
            // Positions are row numbers from 0, so 10 rows give a range of 0 to 9, and the page is
            // the number of whole rows in view.
            SetVScrollInfo(grid.GetRowCount() - 1, 0, grid.GetTopRow(), grid.GetVisibleRowCount());
            return;
        }
    }
    if (!bNeeded && IsShown(m_vertBar))
        grid.SetTopIndex(0);
    m_vertBar.ShowWindow(SW_HIDE);
}

void CLinkPanelWnd::SetVScrollInfo(int nMax, int nMin, int nPos, int nPage)
{
    // When the position is pulled back the grid has to follow, or bar and grid would show
    // different rows.
    if (MakeScrollInfo(m_vertInfo, nMax, nMin, nPos, nPage))
        m_pGrid->SetTopRow(m_vertInfo.nPos);
    m_vertBar.SetScrollInfo(&m_vertInfo, TRUE);
}

void CLinkPanelWnd::SetHScrollInfo(int nMax, int nMin, int nPos, int nPage)
{
    if (MakeScrollInfo(m_horzInfo, nMax, nMin, nPos, nPage))
        m_pGrid->SetColumnOffset(m_horzInfo.nPos);
    m_horzBar.SetScrollInfo(&m_horzInfo, TRUE);
}

// Applies one scroll code to info and its bar; TRUE means that the position changed and the caller
// must move the grid. Nothing happens while the bar is hidden or the page exceeds the range.
BOOL CLinkPanelWnd::Scroll(SCROLLINFO& info, CFlatScrollbar& bar, UINT nCode, int nPos)
{
    if (info.nMax < (int)info.nPage || !IsShown(bar))
        return FALSE;
    const int nPage = (int)info.nPage, nOld = info.nPos;
    switch (nCode)
    {
    case SB_LINEUP:
    case SB_TOP:
        info.nPos = std::max(info.nPos - 1, 0);
        break;
    case SB_LINEDOWN:
    case SB_BOTTOM:
        // Stops once the last page is reached: with nMax 9 and a page of 4, position 6 is the
        // furthest.
        if (info.nPos + nPage <= info.nMax)
            info.nPos++;
        break;
    case SB_PAGEUP:
        info.nPos = std::max(info.nPos - nPage, 0);
        break;
    case SB_PAGEDOWN:
        // A full page is taken if another one still fits behind it, otherwise the last page is
        // shown: with nMax 9 and a page of 4, position 1 goes to 5 and position 2 to 6.
        info.nPos = info.nPos + 2 * nPage > info.nMax ? info.nMax - nPage + 1 : info.nPos + nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        info.nPos = nPos;
        break;
    default:
        break;
    }
    bar.SetScrollInfo(&info, TRUE);
    return info.nPos != nOld;
}

void CLinkPanelWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pBar*/)
{
    if (Scroll(m_vertInfo, m_vertBar, nSBCode, (int)nPos))
    {
        m_pGrid->SetTopRow(m_vertInfo.nPos);
        m_pGrid->Invalidate(TRUE);
        Invalidate(TRUE);
    }
}

void CLinkPanelWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pBar*/)
{
    if (Scroll(m_horzInfo, m_horzBar, nSBCode, (int)nPos))
    {
        m_pGrid->SetColumnOffset(m_horzInfo.nPos);
        m_pGrid->Invalidate(TRUE);
        Invalidate(TRUE);
    }
}

// Sent as a thumb message so that the bar, its info and the grid return to 0 together. With the
// bar hidden Scroll refuses it, and Layout sets the top instead.
void CLinkPanelWnd::ResetScroll()
{
    if (GetSafeHwnd() != NULL)
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
}

// Sends the click on with the panel's own handle and id, so the parent deals with the panel and
// need not know the grid. The parent's answer travels back as the result of the grid's
// SendMessage.
void CLinkPanelWnd::OnGridClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (pNMHDR == NULL)
        return;
    const NMLINKGRID* pClick = reinterpret_cast<const NMLINKGRID*>(pNMHDR);
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    NMLINKGRID nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = CLinkGridWnd::CodeClick;
    nm.nItem = pClick->nItem;
    *pResult = pParent->SendMessage(WM_NOTIFY, (WPARAM)nm.hdr.idFrom, (LPARAM)&nm);
}

void CLinkPanelWnd::PrintTo(CDC* pDC, int nScale)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawTitle(pDC, rcClient);
    CRect rcGrid;
    m_pGrid->GetWindowRect(&rcGrid);
    ScreenToClient(&rcGrid);
    // The grid draws from its own origin, so the viewport is moved to its place in the panel.
    // Viewport offsets are in device units, hence nScale: a grid at top 40 with scale 2 moves by
    // 80. The opposite offset afterwards restores the origin.
    pDC->OffsetViewportOrg(rcGrid.left * nScale, rcGrid.top * nScale);
    m_pGrid->Print(pDC, nScale);
    pDC->OffsetViewportOrg(-rcGrid.left * nScale, -rcGrid.top * nScale);
    if (m_pGrid->NeedsVScroll(rcGrid.Height()))
    {
        CRect rcBar;
        m_vertBar.GetWindowRect(&rcBar);
        ScreenToClient(&rcBar);
        pDC->OffsetViewportOrg(rcBar.left * nScale, rcBar.top * nScale);
        m_vertBar.Printing(pDC);
        pDC->OffsetViewportOrg(-rcBar.left * nScale, -rcBar.top * nScale);
    }
}
