/*
 * Hosts a docking pane in a floating popup window. The window takes its title from the pane and
 * fits the pane's tabbed container to its client area, both on WM_SIZE and when InvalidatePanes is
 * called. Themed frames go from WindowProc through OnNcPaintThemed to the paint manager. m_pPane
 * must be set before Create, which already reads it.
 */
#include "XTPDockingPaneMiniWnd.h"

#include "XTPDockingPaneManager.h"

BOOL CXTPDockingPaneMiniWnd::Create(CWnd* pSite, const CRect& rc)
{
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                          (HBRUSH)(COLOR_BTNFACE + 1)),
                    m_pPane->GetTitle(), WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN, rc, pSite, 0);
}

BOOL CXTPDockingPaneMiniWnd::OnCaptionButtonClick(UINT)
{
    return FALSE;
}

void CXTPDockingPaneMiniWnd::OnCaptionRButtonDown(CPoint)
{
}

void CXTPDockingPaneMiniWnd::InvalidatePanes()
{
    if (GetSafeHwnd() == NULL)
        return;
    SetWindowText(m_pPane->GetTitle());
    CXTPDockingPaneTabbedContainer* pContainer = m_pPane->GetContainer();
    // The container can be absent, windowless or parented elsewhere; it is sized only while it is
    // a child of this window.
    if (pContainer == nullptr || pContainer->GetSafeHwnd() == NULL || ::GetParent(pContainer->m_hWnd) != m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    pContainer->SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    pContainer->ShowWindow(SW_SHOWNA);
    // Layout is called outright because an unchanged size sends the container no WM_SIZE.
    pContainer->Layout();
}

void CXTPDockingPaneMiniWnd::OnNcPaintThemed()
{
    CWindowDC dc(this);
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // A window DC has its origin at the window's corner: a window at (100, 50) whose client area
    // starts at (104, 80) gives a client rect at (4, 30).
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    m_pPane->GetDockingPaneManager()->GetPaintManager()->DrawFloatingFrame(&dc, rcWindow, rcClient);
}

LRESULT CXTPDockingPaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_NCPAINT || message == WM_NCACTIVATE) && m_pPane->GetDockingPaneManager()->IsThemedFloatingFrames())
    {
        // The theme draws the border; the system's frame is not drawn over it.
        if (message == WM_NCACTIVATE)
        {
            OnNcPaintThemed();
            // TRUE lets the change of activation go on.
            return TRUE;
        }
        OnNcPaintThemed();
        return 0;
    }
    if (message == WM_SIZE)
    {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        CXTPDockingPaneTabbedContainer* pContainer = m_pPane->GetContainer();
        if (pContainer != nullptr && pContainer->GetSafeHwnd() != NULL && ::GetParent(pContainer->m_hWnd) == m_hWnd)
            pContainer->SetWindowPos(NULL, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
