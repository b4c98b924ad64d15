/*
 * Gives the price level table of CTickRSInfoWnd its own geometry: a flush 16-pixel strip at the
 * right, and a caption row that depends on where the window sits. The inherited code lays out,
 * scrolls and paints by these rectangles, while mouse button and cursor messages go to default
 * handling.
 */
#include "TickRSInfoHKModuleWnd.h"

#include "TabContainerWnd.h"

IMPLEMENT_DYNCREATE(CTickRSInfoHKModuleWnd, CTickRSInfoWnd)

BEGIN_MESSAGE_MAP(CTickRSInfoHKModuleWnd, CTickRSInfoWnd)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_LBUTTONDOWN, OnButton)
    ON_MESSAGE(WM_LBUTTONUP, OnButton)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnButton)
    ON_MESSAGE(WM_RBUTTONDOWN, OnButton)
    ON_MESSAGE(WM_RBUTTONUP, OnButton)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnButton)
    ON_MESSAGE(WM_OVK_TICKREPAINT, OnTickRepaint)
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

BOOL IsInsideTickSubWnd(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return FALSE;
    HWND hBelow = pWnd->m_hWnd;
    // hBelow trails h by one step, so when h is the pane, hBelow is the pane's direct child on
    // this window's path. A window sitting directly under the pane gives FALSE.
    for (HWND h = ::GetParent(hBelow); h != NULL; hBelow = h, h = ::GetParent(h)) {
        if (dynamic_cast<ITickPane*>(CWnd::FromHandlePermanent(h)) != NULL)
            return hBelow != pWnd->m_hWnd && dynamic_cast<CTickChildWnd*>(CWnd::FromHandlePermanent(hBelow)) != NULL;
    }
    return FALSE;
}

CTickRSInfoHKModuleWnd::CTickRSInfoHKModuleWnd()
{
}

CTickRSInfoHKModuleWnd::~CTickRSInfoHKModuleWnd()
{
}

CRect CTickRSInfoHKModuleWnd::GetTableRect(CDC* pDC, int)
{
    return GetTableRectBelow(pDC, 16, IsInsideTickSubWnd(this));
}

CRect CTickRSInfoHKModuleWnd::GetStripRect()
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL)
        return rc;
    GetClientRect(&rc);
    // With a client width of 200 the strip spans 184 to 200, and the table, inset by one pixel,
    // ends at 183.
    CRect rcStrip(rc.right - 16, rc.top, rc.right, rc.bottom);
    if (GetTickModeData() != NULL && IsBareFullScreen())
        rcStrip.OffsetRect(rc.right + 3 - rcStrip.left, 0);
    return rcStrip;
}

BOOL CTickRSInfoHKModuleWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return (BOOL)Default();
}

void CTickRSInfoHKModuleWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

LRESULT CTickRSInfoHKModuleWnd::OnButton(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CTickRSInfoHKModuleWnd::OnTickRepaint(WPARAM, LPARAM)
{
    if (IsWindowVisible()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    return 0;
}

LRESULT CTickRSInfoHKModuleWnd::OnToolDataChanged(WPARAM, LPARAM)
{
    return 0;
}
