/*
 * Shows the auto-hidden panes of one side of the site as a strip of tabs and slides a chosen pane
 * out over the work area. Layout takes the strip from the client rectangle. A tab click goes to
 * the manager's ShowPane, whose sync step calls SlideOut here. The slide window hosts the pane's
 * container and runs a timer for CheckFocus, which asks the manager to hide the pane again and so
 * ends in SlideIn. Tabs are not stored: GetPanes derives them from the manager's pane list.
 */
#include "XTPDockingPaneAutoHidePanel.h"

#include <algorithm>

#include "XTPDockingPaneManager.h"

BOOL CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;

namespace {

// The window a pane slides out in; its timer asks the panel whether it should slide back.
class CAutoHideSlideWnd : public CWnd
{
public:
    explicit CAutoHideSlideWnd(CXTPDockingPaneAutoHidePanel* pPanel) : m_pPanel(pPanel) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == CXTPDockingPaneAutoHidePanel::TimerCheck)
        {
            // The call can end in SlideIn, which deletes this very object, so no member may be
            // touched after it.
            m_pPanel->CheckFocus();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CXTPDockingPaneAutoHidePanel* m_pPanel;
};

BOOL IsWithin(HWND hWnd, HWND hOuter)
{
    return hWnd != NULL && (hWnd == hOuter || ::IsChild(hOuter, hWnd));
}

} // namespace

CXTPDockingPaneAutoHidePanel::CXTPDockingPaneAutoHidePanel(CXTPDockingPaneManager* pManager,
                                                           XTPDockingPaneDirection direction)
    : m_pManager(pManager), m_direction(direction)
{
}

CXTPDockingPaneAutoHidePanel::~CXTPDockingPaneAutoHidePanel()
{
    m_pSlidPane = nullptr;
    if (m_pSlide && m_pSlide->GetSafeHwnd() != NULL)
        m_pSlide->DestroyWindow();
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

void CXTPDockingPaneAutoHidePanel::GetPanes(std::vector<CXTPDockingPane*>& panes) const
{
    // The order is the manager's own, so an index means the same pane in GetTabRect, HitTestTab
    // and the click handler as long as the pane list does not change.
    panes.clear();
    for (int i = 0; i < m_pManager->GetPaneCount(); ++i)
    {
        CXTPDockingPane* pPane = m_pManager->GetPaneAt(i);
        if (pPane->IsAutoHide() && pPane->GetDirection() == m_direction)
            panes.push_back(pPane);
    }
}

int CXTPDockingPaneAutoHidePanel::GetPaneCount() const
{
    std::vector<CXTPDockingPane*> panes;
    GetPanes(panes);
    return (int)panes.size();
}

CRect CXTPDockingPaneAutoHidePanel::GetTabRect(int i) const
{
    if (GetSafeHwnd() == NULL || i < 0 || i >= GetPaneCount())
        return CRect();
    CRect rc;
    GetClientRect(&rc);
    const int nTab = 120;
    // Tabs are 120 long with a gap of 2. On a top strip that starts at 0, tab 1 runs from 2 + 122
    // = 124 to 244.
    if (m_direction == xtpPaneDockTop || m_direction == xtpPaneDockBottom)
        return CRect(rc.left + 2 + i * (nTab + 2), rc.top + 2, rc.left + 2 + i * (nTab + 2) + nTab, rc.bottom - 2);
    return CRect(rc.left + 2, rc.top + 2 + i * (nTab + 2), rc.right - 2, rc.top + 2 + i * (nTab + 2) + nTab);
}

int CXTPDockingPaneAutoHidePanel::HitTestTab(CPoint pt) const
{
    const int n = GetPaneCount();
    for (int i = 0; i < n; ++i)
        if (GetTabRect(i).PtInRect(pt))
            return i;
    return -1;
}

void CXTPDockingPaneAutoHidePanel::Layout(CRect& rcClient)
{
    CWnd* pSite = m_pManager->GetSite();
    // With no auto-hidden pane on this side the strip is hidden and rcClient is left whole.
    if (GetPaneCount() == 0 || pSite == nullptr)
    {
        SlideIn();
        if (GetSafeHwnd() != NULL)
            ShowWindow(SW_HIDE);
        return;
    }
    if (GetSafeHwnd() == NULL &&
        !CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_CLIPSIBLINGS,
                  CRect(0, 0, 0, 0), pSite, 0))
        return;
    CRect rc(rcClient);
    switch (m_direction)
    {
    case xtpPaneDockTop:
        rc.bottom = rc.top + PanelSize;
        rcClient.top = rc.bottom;
        break;
    case xtpPaneDockBottom:
        rc.top = rc.bottom - PanelSize;
        rcClient.bottom = rc.top;
        break;
    case xtpPaneDockLeft:
        rc.right = rc.left + PanelSize;
        rcClient.left = rc.right;
        break;
    default:
        rc.left = rc.right - PanelSize;
        rcClient.right = rc.left;
        break;
    }
    m_rcPanel = rc;
    // Taken after the strip is cut off, so a slid-out pane opens next to the strip and does not
    // cover it.
    m_rcWork = rcClient;
    SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
    PlaceSlideWnd();
}

void CXTPDockingPaneAutoHidePanel::PlaceSlideWnd()
{
    if (!IsSlidOut() || m_pSlidPane == nullptr)
        return;
    CXTPDockingPaneTabbedContainer* pContainer = m_pSlidPane->GetContainer();
    // The dock rectangle's height leaves out the frame height, so it is added for top and bottom;
    // widths need no such addition. A height of 150 with a frame of 20 asks for 170, limited to
    // the work area.
    const int nFrame = pContainer != nullptr ? pContainer->GetFrameHeight() : 0;
    const CRect rcDock = m_pSlidPane->GetDockRect();
    CRect rc(m_rcWork);
    switch (m_direction)
    {
    case xtpPaneDockTop: rc.bottom = std::min(rc.bottom, rc.top + rcDock.Height() + nFrame); break;
    case xtpPaneDockBottom: rc.top = std::max(rc.top, rc.bottom - rcDock.Height() - nFrame); break;
    case xtpPaneDockLeft: rc.right = std::min(rc.right, rc.left + rcDock.Width()); break;
    default: rc.left = std::max(rc.left, rc.right - rcDock.Width()); break;
    }
    m_pSlide->SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (pContainer != nullptr && pContainer->GetSafeHwnd() != NULL)
        pContainer->SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CXTPDockingPaneAutoHidePanel::SlideOut(CXTPDockingPane* pPane)
{
    if (pPane == nullptr || m_pManager->GetSite() == nullptr)
        return;
    if (IsSlidOut() && m_pSlidPane == pPane)
        return;
    // A panel shows one pane at a time, so the earlier one is put back before the new window is
    // made. That window is held locally until CreateEx succeeds, so m_pSlide does not end up with
    // an object that has no window.
    SlideIn();
    std::unique_ptr<CWnd> pSlide(new CAutoHideSlideWnd(this));
    if (!pSlide->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "",
                          WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_BORDER, CRect(0, 0, 0, 0),
                          m_pManager->GetSite(), 0))
        return;
    m_pSlide = std::move(pSlide);
    m_pSlidPane = pPane;
    if (CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer())
        pContainer->EnsureWindow(m_pSlide.get());
    m_pSlide->SetTimer(TimerCheck, 250, NULL);
    PlaceSlideWnd();
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CXTPDockingPaneAutoHidePanel::SlideIn()
{
    CXTPDockingPane* pPane = m_pSlidPane;
    // Cleared first, so a CheckFocus that arrives during the teardown finds nothing to hide.
    m_pSlidPane = nullptr;
    if (!m_pSlide)
        return;
    if (m_pSlide->GetSafeHwnd() != NULL)
    {
        // The container goes back to the site, hidden, before its slid-out window goes.
        if (pPane != nullptr)
            if (CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer())
                if (pContainer->GetSafeHwnd() != NULL && ::GetParent(pContainer->m_hWnd) == m_pSlide->m_hWnd)
                {
                    // Destroying a window destroys its children, so a container left inside would
                    // lose its window and those of its panes.
                    pContainer->ShowWindow(SW_HIDE);
                    ::SetParent(pContainer->m_hWnd, m_pManager->GetSite()->GetSafeHwnd());
                }
        m_pSlide->KillTimer(TimerCheck);
        m_pSlide->DestroyWindow();
    }
    m_pSlide.reset();
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CXTPDockingPaneAutoHidePanel::CheckFocus()
{
    if (!IsSlidOut() || m_pSlidPane == nullptr || !m_bCloseActiveWindow)
        return;
    // The pane stays out while the focus is inside it. Failing that, the cursor over the pane or
    // over the strip of tabs also keeps it out, so it does not vanish under the mouse.
    if (IsWithin(::GetFocus(), m_pSlide->m_hWnd))
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    const HWND hUnder = ::WindowFromPoint(pt);
    if (IsWithin(hUnder, m_pSlide->m_hWnd) || (GetSafeHwnd() != NULL && IsWithin(hUnder, m_hWnd)))
        return;
    m_pManager->HidePane(m_pSlidPane);
}

LRESULT CXTPDockingPaneAutoHidePanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        CXTPDockingPanePaintManager::PaintWindow(
            this, [this](CDC* pDC, const CRect&) { m_pManager->GetPaintManager()->DrawAutoHidePanel(pDC, this); });
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    {
        // A click on a tab slides its pane out.
        const int i = HitTestTab(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        // GetPanes lists the panes in the order HitTestTab counted them, so i fits this list; -1
        // means the click missed the tabs.
        std::vector<CXTPDockingPane*> panes;
        GetPanes(panes);
        if (i >= 0)
            m_pManager->ShowPane(panes[(size_t)i], TRUE);
        return 0;
    }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
