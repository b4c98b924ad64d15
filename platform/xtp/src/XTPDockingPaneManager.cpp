/*
 * Keeps the panes of a site window and moves them between docked, auto-hidden and floating places,
 * alone or as tabs in another pane's container. The manager changes a pane's state first, then
 * calls SyncChild, which puts the container into the right host window, and then RecalcSiteLayout,
 * which makes the frame lay itself out. LayoutDockedPanes cuts the docked panes and their
 * splitters out of the client rectangle. The docking context follows a drag, previews the target
 * and ends in DockPane, AttachPane or FloatPane. Panes refer to each other by plain pointers,
 * which DestroyPane has to clear.
 */
#include "XTPDockingPaneManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPDockingPane, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPDockingPaneManager, CCmdTarget)



CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneManager* pManager, int nID) : m_pManager(pManager), m_nID(nID)
{
}

CXTPDockingPane::~CXTPDockingPane()
{
    // A pane tabbed elsewhere must leave that container, which would otherwise keep a pointer to a
    // dead pane.
    if (m_pTabbedIn != nullptr)
        m_pTabbedIn->RemovePane(this);
    // The container gives the pane's window back to the site before the floating frame goes.
    m_pContainer.reset();
    if (m_pMiniFrame && m_pMiniFrame->GetSafeHwnd() != NULL)
        m_pMiniFrame->DestroyWindow();
}

CXTPDockingPaneTabbedContainer* CXTPDockingPane::GetContainer() const
{
    // A pane keeps its own container while it is tabbed into another's; the borrowed one wins
    // until DetachPane clears m_pTabbedIn.
    return m_pTabbedIn != nullptr ? m_pTabbedIn : m_pContainer.get();
}

CWnd* CXTPDockingPane::GetHostWnd() const
{
    // The place alone is not enough: a floating pane without a living frame, or an auto-hidden one
    // whose panel holds another pane, falls back to the site.
    if (m_place == placeFloating && m_pMiniFrame && m_pMiniFrame->GetSafeHwnd() != NULL)
        return m_pMiniFrame.get();
    if (m_place == placeAutoHide && m_bSlidOut)
        if (CXTPDockingPaneAutoHidePanel* pPanel = m_pManager->GetAutoHidePanel(m_direction))
            if (pPanel->GetSlidPane() == this && pPanel->GetSlideWnd() != nullptr)
                return pPanel->GetSlideWnd();
    return m_pManager->GetSite();
}

BOOL CXTPDockingPane::IsOpen() const
{
    if (m_bClosed)
        return FALSE;
    // The place decides what open means. A floating pane counts by its frame's visibility, an
    // auto-hidden one by being slid out, and a docked one as long as it is not closed, even
    // without a window.
    switch (m_place)
    {
    case placeFloating: return m_pMiniFrame && m_pMiniFrame->GetSafeHwnd() != NULL && m_pMiniFrame->IsWindowVisible();
    case placeAutoHide: return m_bSlidOut;
    default: return TRUE;
    }
}

BOOL CXTPDockingPane::ShowFloatingFrame(BOOL bShow)
{
    if (!IsFloating() || !m_pMiniFrame || m_pMiniFrame->GetSafeHwnd() == NULL)
        return FALSE;
    m_pMiniFrame->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // IsOpen reads the frame's visibility, so the container is synced after the frame was shown or
    // hidden, not before.
    SyncChild();
    return TRUE;
}

void CXTPDockingPane::Attach(CWnd* pWnd)
{
    m_pChild = pWnd;
    SyncChild();
}

void CXTPDockingPane::SyncChild()
{
    // The panel goes first: it creates or removes the slide window that GetHostWnd is about to
    // return for an auto-hidden pane.
    m_pManager->SyncAutoHide(this);
    CXTPDockingPaneTabbedContainer* pContainer = GetContainer();
    if (m_pChild == nullptr || m_pChild->GetSafeHwnd() == NULL || pContainer == nullptr)
        return;
    // The container follows the pane it was made for.
    CXTPDockingPane* pOwner = pContainer->GetPaneAt(0);
    // Pane 0 decides the host for the whole container, so a pane tabbed into a floating pane's
    // container shows up in that frame whatever its own m_place says.
    CWnd* pHost = pOwner != nullptr ? pOwner->GetHostWnd() : nullptr;
    if (pHost == nullptr || !pContainer->EnsureWindow(pHost))
        return;
    // A front tab that is closed or tucked away gives way to this pane if this one is open.
    if (pContainer->GetSelected() != nullptr && !pContainer->GetSelected()->IsOpen() && IsOpen())
        pContainer->SelectPane(this);
    const BOOL bShow = pContainer->GetSelected() != nullptr && pContainer->GetSelected()->IsOpen();
    if (pHost == m_pMiniFrame.get() && pOwner == this)
        m_pMiniFrame->InvalidatePanes();
    pContainer->Layout();
    pContainer->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // Tabs share one container, so the window of a tab that is not in front has to be hidden.
    if (pContainer->GetSelected() != this)
        m_pChild->ShowWindow(SW_HIDE);
}

/////////////////////////////////////////////////////////////////////////////
// The splitter between a docked pane and the work area: a drag sets the pane's extent.

class CXTPDockingPaneSplitterWnd : public CWnd
{
public:
    CXTPDockingPaneSplitterWnd(CXTPDockingPaneManager* pManager, int nPaneID) : m_pManager(pManager), m_nPaneID(nPaneID) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The pane is remembered by ID and looked up for each message, so a message that arrives
        // after the pane is gone finds null instead of a stale pointer.
        CXTPDockingPane* pPane = m_pManager->FindPane(m_nPaneID);
        const BOOL bHorz = pPane != nullptr && (pPane->GetDirection() == xtpPaneDockTop ||
                                                pPane->GetDirection() == xtpPaneDockBottom);
        switch (message)
        {
        case WM_PAINT:
            CXTPDockingPanePaintManager::PaintWindow(
                this, [&](CDC* pDC, const CRect& rc) { m_pManager->GetPaintManager()->DrawSplitter(pDC, rc, bHorz); });
            return 0;
        case WM_SETCURSOR:
            ::SetCursor(::LoadCursor(NULL, bHorz ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        case WM_LBUTTONDOWN: SetCapture(); return 0;
        case WM_MOUSEMOVE:
            if (::GetCapture() == m_hWnd && pPane != nullptr && pPane->GetContainer() != nullptr &&
                pPane->GetContainer()->GetSafeHwnd() != NULL)
            {
                // The new extent: from the pane's outer edge to the cursor.
                CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
                // Container and cursor are compared in screen coordinates. For a bottom pane whose
                // lower edge is at 600, a cursor at 450 gives an extent of 150, frame height
                // included.
                ClientToScreen(&pt);
                CRect rc;
                pPane->GetContainer()->GetWindowRect(&rc);
                int n = 0;
                switch (pPane->GetDirection())
                {
                case xtpPaneDockBottom: n = rc.bottom - pt.y; break;
                case xtpPaneDockTop: n = pt.y - rc.top; break;
                case xtpPaneDockLeft: n = pt.x - rc.left; break;
                default: n = rc.right - pt.x; break;
                }
                m_pManager->SetPaneExtent(pPane, n);
            }
            return 0;
        case WM_LBUTTONUP:
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CXTPDockingPaneManager* m_pManager;
    int m_nPaneID;
};

/////////////////////////////////////////////////////////////////////////////
// CXTPDockingPaneManager

CXTPDockingPaneManager::CXTPDockingPaneManager() = default;

CXTPDockingPaneManager::~CXTPDockingPaneManager()
{
    DestroyAll();
}

BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* pSite)
{
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return FALSE;
    m_pSite = pSite;
    return TRUE;
}

void CXTPDockingPaneManager::SetTheme(CXTPDockingPanePaintManager* pTheme)
{
    if (pTheme == nullptr)
        return;
    // The manager takes ownership and the former theme is deleted. Containers are laid out again
    // because button sizes and margins come from the theme, and the frame because the splitter
    // width does.
    m_pPaintManager.reset(pTheme);
    for (const auto& pPane : m_panes)
        if (pPane->GetContainer() != nullptr && pPane->GetContainer()->GetSafeHwnd() != NULL)
        {
            pPane->GetContainer()->Layout();
            pPane->GetContainer()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
    RecalcSiteLayout();
}

CXTPDockingPanePaintManager* CXTPDockingPaneManager::GetPaintManager()
{
    if (!m_pPaintManager)
        m_pPaintManager.reset(new CXTPDockingPanePaintManager);
    return m_pPaintManager.get();
}

CXTPDockingPane* CXTPDockingPaneManager::OnCreatePane(int nID)
{
    // Ownership passes to CreatePane, which keeps the pane in m_panes. An override may return
    // null, and then no pane is created.
    return new CXTPDockingPane(this, nID);
}

CXTPDockingPaneMiniWnd* CXTPDockingPaneManager::OnCreateMiniFrame(CXTPDockingPane* pPane)
{
    return new CXTPDockingPaneMiniWnd(pPane);
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::OnCreateAutoHidePanel(XTPDockingPaneDirection direction)
{
    return new CXTPDockingPaneAutoHidePanel(this, direction);
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::GetAutoHidePanel(XTPDockingPaneDirection direction) const
{
    // The direction indexes an array of four; a value outside it gives null. Unlike
    // EnsureAutoHidePanel this creates nothing, so null also means that the side has no panel at
    // present.
    return direction >= 0 && direction < 4 ? m_pPanels[direction].get() : nullptr;
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::EnsureAutoHidePanel(XTPDockingPaneDirection direction)
{
    if (direction < 0 || direction >= 4)
        return nullptr;
    if (!m_pPanels[direction])
        m_pPanels[direction].reset(OnCreateAutoHidePanel(direction));
    return m_pPanels[direction].get();
}

void CXTPDockingPaneManager::SyncAutoHide(CXTPDockingPane* pPane)
{
    // Sliding in comes before sliding out. The scan goes over the panels of all sides, so the pane
    // is also found if its direction has changed since it slid out.
    for (auto& pPanel : m_pPanels)
        if (pPanel && pPanel->GetSlidPane() == pPane && !pPane->IsSlidOut())
            pPanel->SlideIn();
    if (pPane->IsSlidOut())
        if (CXTPDockingPaneAutoHidePanel* pPanel = EnsureAutoHidePanel(pPane->m_direction))
            if (pPanel->GetSlidPane() != pPane)
                pPanel->SlideOut(pPane);
}

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(int nID, const CRect& rc, XTPDockingPaneDirection direction,
                                                    CXTPDockingPane* pNeighbour)
{
    // IDs are unique within the manager: a duplicate returns null and leaves the existing pane
    // alone.
    if (FindPane(nID) != nullptr)
        return nullptr;
    CXTPDockingPane* pPane = OnCreatePane(nID);
    if (pPane == nullptr)
        return nullptr;
    pPane->m_rcDock = rc;
    pPane->m_direction = direction;
    // The container must exist before AttachPane runs, which compares containers and hides the
    // pane's own one. If the site refuses the attachment, the pane stays in its own container and
    // is returned all the same.
    pPane->m_pContainer.reset(OnCreateTabContainer(pPane));
    m_panes.emplace_back(pPane);
    if (pNeighbour != nullptr)
        AttachPane(pPane, pNeighbour);
    return pPane;
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(int nID) const
{
    for (const auto& pPane : m_panes)
        if (pPane->m_nID == nID)
            return pPane.get();
    return nullptr;
}

CXTPDockingPane* CXTPDockingPaneManager::GetPaneAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPaneCount() ? m_panes[(size_t)nIndex].get() : nullptr;
}

void CXTPDockingPaneManager::DestroyPane(CXTPDockingPane* pPane)
{
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        if (m_panes[i].get() == pPane)
        {
            // What others hold of this pane is undone while it still exists: the active mark, the
            // links of panes docked beside it, the tabs in its container and the panel that shows
            // it.
            if (m_pActivePane == pPane)
                m_pActivePane = nullptr;
            // Panes docked beside it go to the site's edge.
            for (const auto& pOther : m_panes)
                if (pOther->m_pDockedBeside == pPane)
                    pOther->m_pDockedBeside = nullptr;
            // Panes tabbed into its container go back into their own.
            for (const auto& pOther : m_panes)
                if (pOther->m_pTabbedIn == pPane->m_pContainer.get() && pOther.get() != pPane)
                    DetachPane(pOther.get());
            for (auto& pPanel : m_pPanels)
                if (pPanel && pPanel->GetSlidPane() == pPane)
                    pPanel->SlideIn();
            // Splitters are found by pane ID, so one left behind would pass to a later pane with
            // the same ID.
            m_splitters.erase(std::remove_if(m_splitters.begin(), m_splitters.end(),
                                             [&](const auto& s) { return s.first == pPane->m_nID; }),
                              m_splitters.end());
            // Erasing deletes the pane and shifts the list, so the loop must not go on; hence the
            // return.
            m_panes.erase(m_panes.begin() + (ptrdiff_t)i);
            RecalcSiteLayout();
            return;
        }
    }
}

void CXTPDockingPaneManager::DestroyAll()
{
    m_pActivePane = nullptr;
    for (auto& pPanel : m_pPanels)
        if (pPanel)
            pPanel->SlideIn();
    // Memberships are dissolved before a pane is deleted. Panes die one after another in
    // m_panes.clear(), and a tabbed pane that outlived its host would call RemovePane on a deleted
    // container.
    for (const auto& pPane : m_panes)
        if (pPane->m_pTabbedIn != nullptr)
        {
            pPane->m_pTabbedIn->RemovePane(pPane.get());
            pPane->m_pTabbedIn = nullptr;
        }
    m_splitters.clear();
    m_panes.clear();
    for (auto& pPanel : m_pPanels)
        pPanel.reset();
}

void CXTPDockingPaneManager::ShowPane(int nID, BOOL bSetFocus)
{
    ShowPane(FindPane(nID), bSetFocus);
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus)
{
    if (pPane == nullptr)
        return;
    // The site makes the pane's window when it has none yet.
    if ((pPane->m_pChild == nullptr || pPane->m_pChild->GetSafeHwnd() == NULL) && m_pSite != nullptr &&
        m_pSite->GetSafeHwnd() != NULL)
        m_pSite->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW, (LPARAM)pPane);
    // Cleared before the syncs below, since IsOpen is FALSE for a closed pane whatever its place.
    pPane->m_bClosed = FALSE;
    if (pPane->m_place == CXTPDockingPane::placeAutoHide)
    {
        // one slid-out pane per manager
        for (auto& pOther : m_panes)
            if (pOther.get() != pPane && pOther->m_bSlidOut)
            {
                // The other pane's sync makes its panel slide in and give the container back
                // before this pane slides out.
                pOther->m_bSlidOut = FALSE;
                pOther->SyncChild();
            }
        pPane->m_bSlidOut = TRUE;
    }
    else if (pPane->m_place == CXTPDockingPane::placeFloating && pPane->m_pMiniFrame)
    {
        pPane->m_pMiniFrame->ShowWindow(SW_SHOWNA);
    }
    if (CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer())
        pContainer->SelectPane(pPane);
    pPane->SyncChild();
    if (bSetFocus)
        SetActivePane(pPane);
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::HidePane(int nID)
{
    HidePane(FindPane(nID));
}

void CXTPDockingPaneManager::HidePane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr || pPane->m_bClosed)
        return;
    // The pane leaves the shared container first, so that it is hidden alone and the other tabs
    // stay where they are.
    if (pPane->m_pTabbedIn != nullptr && pPane->m_place != CXTPDockingPane::placeFloating)
        DetachPane(pPane);
    // Hiding depends on the place: a docked pane becomes a tab on the auto-hide strip of its side,
    // a slid-out one goes back, and a floating one keeps its place while its frame is hidden.
    switch (pPane->m_place)
    {
    case CXTPDockingPane::placeDocked:
        pPane->m_place = CXTPDockingPane::placeAutoHide;
        pPane->m_bSlidOut = FALSE;
        break;
    case CXTPDockingPane::placeAutoHide:
        pPane->m_bSlidOut = FALSE;
        break;
    case CXTPDockingPane::placeFloating:
        if (pPane->m_pMiniFrame)
            pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
        break;
    }
    pPane->SyncChild();
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::ClosePane(int nID)
{
    ClosePane(FindPane(nID));
}

void CXTPDockingPaneManager::ClosePane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr)
        return;
    // Set first, so IsOpen is FALSE for this pane and the search below cannot pick it again.
    // m_place is left alone, so ShowPane can bring the pane back to where it was.
    pPane->m_bClosed = TRUE;
    pPane->m_bSlidOut = FALSE;
    if (CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer())
        if (pContainer->GetSelected() == pPane)
            for (int i = 0; i < pContainer->GetPaneCount(); ++i)
                if (pContainer->GetPaneAt(i)->IsOpen())
                {
                    // another tab of the container comes to the front
                    pContainer->SelectPane(pContainer->GetPaneAt(i));
                    break;
                }
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    pPane->SyncChild();
    if (m_pActivePane == pPane)
        m_pActivePane = nullptr;
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::FloatPane(CXTPDockingPane* pPane, const CRect& rc)
{
    if (pPane == nullptr || m_pSite == nullptr)
        return;
    if (pPane->m_pTabbedIn != nullptr)
        DetachPane(pPane);
    pPane->m_pDockedBeside = nullptr;
    if (!pPane->m_pMiniFrame)
    {
        std::unique_ptr<CXTPDockingPaneMiniWnd> pFrame(OnCreateMiniFrame(pPane));
        // The frame is made once and reused after that. If creation fails, m_place has not changed
        // yet, so the pane is not marked floating without a frame.
        if (!pFrame || !pFrame->Create(m_pSite, rc))
            return;
        pPane->m_pMiniFrame = std::move(pFrame);
    }
    else
    {
        pPane->m_pMiniFrame->MoveWindow(&rc, FALSE);
    }
    pPane->m_place = CXTPDockingPane::placeFloating;
    pPane->m_bSlidOut = FALSE;
    // A closed pane gets its new place but stays out of sight. Showing precedes the sync because
    // IsOpen asks the frame whether it is visible.
    if (!pPane->m_bClosed)
        pPane->m_pMiniFrame->ShowWindow(SW_SHOWNA);
    pPane->SyncChild();
    pPane->m_pMiniFrame->InvalidatePanes();
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction)
{
    if (pPane == nullptr)
        return;
    if (pPane->m_pTabbedIn != nullptr)
        DetachPane(pPane);
    pPane->m_pDockedBeside = nullptr;
    pPane->m_direction = direction;
    // m_bClosed is not touched: docking a closed pane just records where it will appear. A frame
    // is hidden and kept for the next FloatPane.
    pPane->m_place = CXTPDockingPane::placeDocked;
    pPane->m_bSlidOut = FALSE;
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    pPane->SyncChild();
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction,
                                      CXTPDockingPane* pNeighbour)
{
    // Docks at the site's edge first, so an unsuitable neighbour (null, closed, not docked or the
    // pane itself) still leaves a valid placement. Once the link is set, the direction means the
    // side of the neighbour instead.
    DockPane(pPane, direction);
    if (pPane == nullptr || pNeighbour == nullptr || pNeighbour == pPane || pNeighbour->m_bClosed ||
        pNeighbour->m_place != CXTPDockingPane::placeDocked)
        return;
    // The pane beside is the one that owns the neighbour's container.
    for (const auto& p : m_panes)
        if (p->m_pContainer.get() == pNeighbour->GetContainer() && p->m_pTabbedIn == nullptr)
            pNeighbour = p.get();
    if (pNeighbour == pPane)
        return;
    // A neighbour docked (through others) beside this pane would close a ring.
    size_t nSteps = 0;
    // Follows the links outward. If A stands beside B and B is to go beside A, the walk from A
    // meets B and returns, leaving B at the site's edge. The step count bounds the walk by the
    // number of panes.
    for (CXTPDockingPane* p = pNeighbour->m_pDockedBeside; p != nullptr && nSteps <= m_panes.size();
         p = p->m_pDockedBeside, ++nSteps)
        if (p == pPane)
            return;
    pPane->m_pDockedBeside = pNeighbour;
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::AttachPane(CXTPDockingPane* pPane, CXTPDockingPane* pNeighbour)
{
    if (pPane == nullptr || pNeighbour == nullptr || pPane == pNeighbour)
        return;
    CXTPDockingPaneTabbedContainer* pTarget = pNeighbour->GetContainer();
    if (pTarget == nullptr || pTarget == pPane->GetContainer())
        return;
    // The site may keep the pane out of tabs.
    if (!NotifyAction(pPane, xtpPaneActionAttaching))
        return;
    if (pPane->m_pTabbedIn != nullptr)
        DetachPane(pPane);
    // Its own container goes out of sight; the pane takes the neighbour's place.
    if (pPane->m_pContainer && pPane->m_pContainer->GetSafeHwnd() != NULL)
        pPane->m_pContainer->ShowWindow(SW_HIDE);
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    CXTPDockingPane* pOwner = pTarget->GetPaneAt(0);
    // The pane takes over the owner's place, except that floating becomes docked: the frame
    // belongs to the owner, and a tab marked floating would be judged in IsOpen by a frame of its
    // own.
    pPane->m_place = pOwner->m_place == CXTPDockingPane::placeFloating ? CXTPDockingPane::placeDocked : pOwner->m_place;
    pPane->m_direction = pOwner->m_direction;
    pPane->m_bSlidOut = FALSE;
    pPane->m_pDockedBeside = nullptr;
    pPane->m_pTabbedIn = pTarget;
    pTarget->AddPane(pPane);
    for (int i = 0; i < pTarget->GetPaneCount(); ++i)
        pTarget->GetPaneAt(i)->SyncChild();
    RecalcSiteLayout();
}

// The layout is not recalculated here; the manager's methods that call this do so once their own
// changes are done.
void CXTPDockingPaneManager::DetachPane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr || pPane->m_pTabbedIn == nullptr)
        return;
    CXTPDockingPaneTabbedContainer* pOld = pPane->m_pTabbedIn;
    // Cleared first, so that GetContainer gives the pane's own container again when SyncChild
    // runs.
    pPane->m_pTabbedIn = nullptr;
    pOld->RemovePane(pPane);
    // Left as a child of the old container, the pane's window would be destroyed along with it.
    // The site takes it until the sync finds it a new home.
    if (pPane->m_pChild != nullptr && pPane->m_pChild->GetSafeHwnd() != NULL && pOld->GetSafeHwnd() != NULL &&
        ::GetParent(pPane->m_pChild->m_hWnd) == pOld->m_hWnd && m_pSite != nullptr)
        ::SetParent(pPane->m_pChild->m_hWnd, m_pSite->GetSafeHwnd());
    pPane->SyncChild();
    for (int i = 0; i < pOld->GetPaneCount(); ++i)
        pOld->GetPaneAt(i)->SyncChild();
}

void CXTPDockingPaneManager::ToggleDocking(CXTPDockingPane* pPane)
{
    if (pPane == nullptr)
        return;
    if (pPane->IsFloating())
    {
        DockPane(pPane, pPane->m_direction);
        return;
    }
    CRect rc;
    CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer();
    // A visible container floats where it stands. Otherwise the pane appears at the cursor with
    // its docked size: cursor (300, 200) and 200 by 150 give (300, 200) to (500, 350).
    if (pContainer != nullptr && pContainer->GetSafeHwnd() != NULL && pContainer->IsWindowVisible())
        pContainer->GetWindowRect(&rc);
    else
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        rc.SetRect(pt.x, pt.y, pt.x + pPane->m_rcDock.Width(), pt.y + pPane->m_rcDock.Height());
    }
    FloatPane(pPane, rc);
}

void CXTPDockingPaneManager::ToggleAutoHide(CXTPDockingPane* pPane)
{
    if (pPane == nullptr)
        return;
    if (pPane->m_place == CXTPDockingPane::placeAutoHide)
    {
        DockPane(pPane, pPane->m_direction);
        return;
    }
    if (pPane->m_pTabbedIn != nullptr)
        DetachPane(pPane);
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    pPane->m_place = CXTPDockingPane::placeAutoHide;
    pPane->m_bSlidOut = FALSE;
    pPane->SyncChild();
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::SetActivePane(CXTPDockingPane* pPane)
{
    const BOOL bChanged = pPane != m_pActivePane;
    m_pActivePane = pPane;
    // A press on the active pane's caption comes here too, so an unchanged pane sends nothing. The
    // answer is not used: the pane is active already and the site cannot cancel it.
    if (bChanged && pPane != nullptr)
        NotifyAction(pPane, xtpPaneActionActivated);
}

BOOL CXTPDockingPaneManager::NotifyAction(CXTPDockingPane* pPane, int nAction)
{
    if (pPane == nullptr || m_pSite == nullptr || m_pSite->GetSafeHwnd() == NULL)
        return TRUE;
    // SendMessage returns after the handler has run, so the struct can live on the stack and bring
    // the answer back in bCancel.
    XTP_DOCKINGPANE_ACTION action = {nAction, FALSE, pPane};
    m_pSite->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_ACTION, (LPARAM)&action);
    return !action.bCancel;
}

BOOL CXTPDockingPaneManager::IsPaneClosed(int nID) const
{
    CXTPDockingPane* pPane = FindPane(nID);
    // An unknown ID counts as closed here, but not as hidden in IsPaneHidden.
    return pPane == nullptr || pPane->IsClosed();
}

BOOL CXTPDockingPaneManager::IsPaneHidden(int nID) const
{
    CXTPDockingPane* pPane = FindPane(nID);
    return pPane != nullptr && pPane->IsHidden();
}

void CXTPDockingPaneManager::RecalcSiteLayout()
{
    // The cast gives null for a missing site or one that is not a frame window, and then nothing
    // is recalculated.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pSite))
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->RecalcLayout();
}

CRect CXTPDockingPaneManager::GetSplitterRect(CXTPDockingPane* pPane) const
{
    for (const auto& s : m_splitters)
        if (pPane != nullptr && s.first == pPane->m_nID && s.second->GetSafeHwnd() != NULL && s.second->IsWindowVisible())
        {
            CRect rc;
            s.second->GetWindowRect(&rc);
            m_pSite->ScreenToClient(&rc);
            return rc;
        }
    return CRect();
}

void CXTPDockingPaneManager::SetPaneExtent(CXTPDockingPane* pPane, int n)
{
    if (pPane == nullptr)
        return;
    if (pPane->m_direction == xtpPaneDockTop || pPane->m_direction == xtpPaneDockBottom)
    {
        // n covers the whole container, while m_rcDock holds the height without the frame, so the
        // frame comes off first. With n 150, a frame of 20 and limits of 40 and 100, 130 becomes
        // 100. If the limits cross, the minimum wins.
        const int nFrame = pPane->GetContainer() != nullptr ? pPane->GetContainer()->GetFrameHeight() : 0;
        const int cy = std::max((int)pPane->m_szMinTrack.cy, std::min((int)pPane->m_szMaxTrack.cy, n - nFrame));
        pPane->m_rcDock.bottom = pPane->m_rcDock.top + std::max(0, cy);
    }
    else
    {
        const int cx = std::max((int)pPane->m_szMinTrack.cx, std::min((int)pPane->m_szMaxTrack.cx, n));
        pPane->m_rcDock.right = pPane->m_rcDock.left + std::max(0, cx);
    }
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::LayoutDockedPanes(CRect& rcClient)
{
    // The auto-hide panels take the outer strips.
    for (XTPDockingPaneDirection direction : {xtpPaneDockBottom, xtpPaneDockTop, xtpPaneDockLeft, xtpPaneDockRight})
    {
        // A panel that exists is laid out even without panes, since that is how it hides its
        // strip.
        BOOL bHas = m_pPanels[direction] != nullptr;
        for (const auto& pPane : m_panes)
            bHas = bHas || (pPane->IsAutoHide() && pPane->m_direction == direction);
        if (bHas)
            EnsureAutoHidePanel(direction)->Layout(rcClient);
    }
    // Bottom and top panes come first and get the full width; left and right ones share the height
    // that remains. Within a side, panes earlier in m_panes lie further out.
    const XTPDockingPaneDirection order[] = {xtpPaneDockBottom, xtpPaneDockTop, xtpPaneDockLeft, xtpPaneDockRight};
    std::vector<int> used;
    CXTPDockingPanePaintManager* pPaint = GetPaintManager();
    const int nSplit = pPaint->GetSplitterWidth();
    for (XTPDockingPaneDirection direction : order)
    {
        for (const auto& pPane : m_panes)
        {
            // Tabs are placed with their container's owner, and panes beside another by
            // PlaceDocked, so neither takes an edge here.
            if (pPane->m_bClosed || pPane->m_place != CXTPDockingPane::placeDocked || pPane->m_direction != direction ||
                pPane->m_pTabbedIn != nullptr || IsLaidOutBeside(pPane.get()))
                continue;
            CWnd* pChild = pPane->m_pChild;
            CXTPDockingPaneTabbedContainer* pContainer = pPane->m_pContainer.get();
            if (pChild == nullptr || pChild->GetSafeHwnd() == NULL || pContainer == nullptr ||
                !pContainer->EnsureWindow(m_pSite))
                continue;
            // Top and bottom panes get their band (and tabs) in addition to their height.
            const int nFrame = pContainer->GetFrameHeight();
            CRect rc(rcClient), rcSplit(rcClient);
            switch (direction)
            {
            case xtpPaneDockBottom:
                // For a client area from 0 to 600, a height of 150, a frame of 20 and a splitter
                // of 4, the pane gets 430 to 600, the splitter 426 to 430, and the remaining area
                // ends at 426. The max keeps a pane from growing past the space left.
                rc.top = std::max(rcClient.top, rcClient.bottom - pPane->m_rcDock.Height() - nFrame);
                rcSplit.SetRect(rc.left, std::max(rcClient.top, rc.top - nSplit), rc.right, rc.top);
                rcClient.bottom = rcSplit.top;
                break;
            case xtpPaneDockTop:
                rc.bottom = std::min(rcClient.bottom, rcClient.top + pPane->m_rcDock.Height() + nFrame);
                rcSplit.SetRect(rc.left, rc.bottom, rc.right, std::min(rcClient.bottom, rc.bottom + nSplit));
                rcClient.top = rcSplit.bottom;
                break;
            case xtpPaneDockLeft:
                rc.right = std::min(rcClient.right, rcClient.left + pPane->m_rcDock.Width());
                rcSplit.SetRect(rc.right, rc.top, std::min(rcClient.right, rc.right + nSplit), rc.bottom);
                rcClient.left = rcSplit.right;
                break;
            default:
                rc.left = std::max(rcClient.left, rcClient.right - pPane->m_rcDock.Width());
                rcSplit.SetRect(std::max(rcClient.left, rc.left - nSplit), rc.top, rc.left, rc.bottom);
                rcClient.right = rcSplit.left;
                break;
            }
            PlaceDocked(pPane.get(), rc, 0);
            // its splitter toward the work area
            CWnd* pSplitter = nullptr;
            for (auto& s : m_splitters)
                if (s.first == pPane->m_nID)
                    pSplitter = s.second.get();
            if (pSplitter == nullptr)
            {
                std::unique_ptr<CWnd> pNew(new CXTPDockingPaneSplitterWnd(this, pPane->m_nID));
                if (pNew->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), m_pSite, 0))
                {
                    pSplitter = pNew.get();
                    m_splitters.emplace_back(pPane->m_nID, std::move(pNew));
                }
            }
            if (pSplitter != nullptr)
            {
                pSplitter->SetWindowPos(NULL, rcSplit.left, rcSplit.top, rcSplit.Width(), rcSplit.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
                pSplitter->Invalidate(FALSE);
            }
            // Marks the ID as laid out in this pass. Splitters not listed are hidden below and
            // kept for the pane's return to an edge.
            used.push_back(pPane->m_nID);
        }
    }
    // Splitters of panes no longer docked go out of sight.
    for (auto& s : m_splitters)
        if (std::find(used.begin(), used.end(), s.first) == used.end() && s.second->GetSafeHwnd() != NULL)
            s.second->ShowWindow(SW_HIDE);
}

BOOL CXTPDockingPaneManager::IsLaidOutBeside(const CXTPDockingPane* pPane) const
{
    size_t nSteps = 0;
    for (const CXTPDockingPane* p = pPane->m_pDockedBeside; p != nullptr && nSteps <= m_panes.size();
         p = p->m_pDockedBeside, ++nSteps)
    {
        // One link that cannot be shown breaks the chain, and LayoutDockedPanes then puts the pane
        // at the site's edge. With B beside A and A closed, B takes an edge; closing keeps
        // m_pDockedBeside, so B goes back when A opens again.
        if (p->m_bClosed || p->m_place != CXTPDockingPane::placeDocked || p->m_pTabbedIn != nullptr ||
            p->m_pChild == nullptr || p->m_pChild->GetSafeHwnd() == NULL || p->m_pContainer == nullptr)
            return FALSE;
        if (p->m_pDockedBeside == nullptr)
            return TRUE;
    }
    return FALSE;
}

CRect CXTPDockingPaneManager::SideStrip(const CRect& rcIn, XTPDockingPaneDirection direction, CSize size)
{
    CRect rc(rcIn);
    // At most half is given away, so the rest does not vanish: 200 asked from a width of 300 gives
    // 150.
    const int cx = std::min((int)size.cx, rc.Width() / 2);
    const int cy = std::min((int)size.cy, rc.Height() / 2);
    switch (direction)
    {
    case xtpPaneDockLeft: rc.right = rc.left + cx; break;
    case xtpPaneDockRight: rc.left = rc.right - cx; break;
    case xtpPaneDockTop: rc.bottom = rc.top + cy; break;
    default: rc.top = rc.bottom - cy; break;
    }
    return rc;
}

void CXTPDockingPaneManager::PlaceDocked(CXTPDockingPane* pPane, CRect rc, int nDepth)
{
    // Neighbours cannot nest deeper than there are panes, so this limit ends the recursion even if
    // the links formed a ring.
    if (nDepth <= (int)m_panes.size())
        for (const auto& pBeside : m_panes)
        {
            if (pBeside->m_pDockedBeside != pPane || pBeside->m_bClosed ||
                pBeside->m_place != CXTPDockingPane::placeDocked || pBeside->m_pTabbedIn != nullptr)
                continue;
            CXTPDockingPaneTabbedContainer* pContainer = pBeside->m_pContainer.get();
            if (pBeside->m_pChild == nullptr || pBeside->m_pChild->GetSafeHwnd() == NULL || pContainer == nullptr ||
                !pContainer->EnsureWindow(m_pSite))
                continue;
            const XTPDockingPaneDirection direction = pBeside->m_direction;
            CSize size = pBeside->m_rcDock.Size();
            if (direction == xtpPaneDockTop || direction == xtpPaneDockBottom)
                size.cy += pContainer->GetFrameHeight();
            // rc shrinks with each pane beside. In a width of 300, a left neighbour of 100 gets 0
            // to 100, a second one of 80 gets 100 to 180, and 180 to 300 remains for this pane.
            const CRect rcPart = SideStrip(rc, direction, size);
            switch (direction)
            {
            case xtpPaneDockLeft: rc.left = rcPart.right; break;
            case xtpPaneDockRight: rc.right = rcPart.left; break;
            case xtpPaneDockTop: rc.top = rcPart.bottom; break;
            default: rc.bottom = rcPart.top; break;
            }
            PlaceDocked(pBeside.get(), rcPart, nDepth + 1);
        }
    // Placed last, with what the neighbours left over. Visibility is not changed here; SyncChild
    // decides that.
    if (CXTPDockingPaneTabbedContainer* pContainer = pPane->m_pContainer.get())
        pContainer->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

CXTPDockingPaneTabbedContainer* CXTPDockingPaneManager::OnCreateTabContainer(CXTPDockingPane* pPane)
{
    return new CXTPDockingPaneTabbedContainer(pPane);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPDockingPaneContext

CXTPDockingPaneContext* CXTPDockingPaneManager::OnCreateDockContext()
{
    return new CXTPDockingPaneContext(this);
}

CXTPDockingPaneContext* CXTPDockingPaneManager::GetDockingContext()
{
    if (!m_pDockContext)
        m_pDockContext.reset(OnCreateDockContext());
    return m_pDockContext.get();
}

XTPDockingPaneDirection CXTPDockingPaneContext::DirectionOfHit(int nHit)
{
    switch (nHit)
    {
    case xtpStickerLeft: return xtpPaneDockLeft;
    case xtpStickerTop: return xtpPaneDockTop;
    case xtpStickerBottom: return xtpPaneDockBottom;
    // Right is also the answer for the centre and for 0, so callers rule those out first.
    default: return xtpPaneDockRight;
    }
}

CXTPDockingPaneContext::~CXTPDockingPaneContext()
{
    DestroyDragWindows();
}

namespace {

// The order ties a hit code to its slot in m_pStickers; StartDrag, UpdateTargetContainer and
// GetStickerWnd depend on it.
const int kStickerHits[5] = {xtpStickerLeft, xtpStickerRight, xtpStickerTop, xtpStickerBottom, xtpStickerCenter};

int StickerIndex(int nHit)
{
    for (int i = 0; i < 5; ++i)
        if (kStickerHits[i] == nHit)
            return i;
    return -1;
}

// A translucent popup of the drag: the rectangle, or a sticker with its arrow.
class CDragLayerWnd : public CWnd
{
public:
    // The window reads the highlight through a pointer into the context, so changing m_nHighlight
    // and repainting is enough. The context must therefore outlive its windows, and its destructor
    // destroys them first. A hit code of 0 marks the plain drag rectangle.
    CDragLayerWnd(int nHit, const int* pHighlight) : m_nHit(nHit), m_pHighlight(pHighlight) {}
    BOOL Create(const CRect& rc, BYTE nAlpha)
    {
        // The drag is steered by the caption window, so this popup must take neither the mouse nor
        // the activation: WS_EX_TRANSPARENT and HTTRANSPARENT let the cursor through, and
        // WS_EX_NOACTIVATE leaves the focus alone.
        if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE,
                      AfxRegisterWndClass(0), "", WS_POPUP, rc, NULL, 0))
            return FALSE;
        ::SetLayeredWindowAttributes(m_hWnd, 0, nAlpha, LWA_ALPHA);
        return TRUE;
    }
    static COLORREF FaceColor(BOOL bHighlight) { return bHighlight ? RGB(255, 180, 60) : RGB(96, 128, 192); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
        {
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            CRect rc;
            GetClientRect(&rc);
            if (m_nHit == 0)
            {
                pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_HIGHLIGHT));
            }
            else
            {
                pDC->FillSolidRect(&rc, FaceColor(*m_pHighlight == m_nHit));
                // an arrow toward the side (a box for the centre)
                CBrush brush(RGB(255, 255, 255));
                CBrush* pOld = pDC->SelectObject(&brush);
                const CPoint c = rc.CenterPoint();
                CPoint pts[3];
                switch (m_nHit)
                {
                // The tip lies 8 from the centre toward the side, the base 4 behind it and 16
                // wide. For a centre of (20, 20) the left arrow has its tip at (12, 20) and its
                // base at x 24.
                case xtpStickerLeft: pts[0] = {c.x - 8, c.y}; pts[1] = {c.x + 4, c.y - 8}; pts[2] = {c.x + 4, c.y + 8}; break;
                case xtpStickerRight: pts[0] = {c.x + 8, c.y}; pts[1] = {c.x - 4, c.y - 8}; pts[2] = {c.x - 4, c.y + 8}; break;
                case xtpStickerTop: pts[0] = {c.x, c.y - 8}; pts[1] = {c.x - 8, c.y + 4}; pts[2] = {c.x + 8, c.y + 4}; break;
                case xtpStickerBottom: pts[0] = {c.x, c.y + 8}; pts[1] = {c.x - 8, c.y - 4}; pts[2] = {c.x + 8, c.y - 4}; break;
                default: break;
                }
                if (m_nHit == xtpStickerCenter)
                    pDC->Rectangle(c.x - 8, c.y - 8, c.x + 8, c.y + 8);
                else
                    pDC->Polygon(pts, 3);
                // The brush is destroyed at the end of this block, so it has to be out of the
                // device context by then.
                pDC->SelectObject(pOld);
            }
            EndPaint(&ps);
            return 0;
        }
        if (message == WM_NCHITTEST)
            return HTTRANSPARENT;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nHit;
    const int* m_pHighlight;
};

} // namespace

CRect CXTPDockingPaneContext::GetStickerRect(int nHit) const
{
    CWnd* pSite = m_pManager->GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return CRect();
    CRect rc;
    pSite->GetClientRect(&rc);
    pSite->ClientToScreen(&rc);
    CPoint c = rc.CenterPoint();
    if (m_pTargetContainer != nullptr && m_pTargetContainer->GetSafeHwnd() != NULL)
    {
        CRect rcTarget;
        m_pTargetContainer->GetWindowRect(&rcTarget);
        c = rcTarget.CenterPoint();
    }
    const int h = StickerBand / 2;
    if (m_pTargetContainer != nullptr && m_pTargetContainer->GetSafeHwnd() != NULL)
    {
        // Around the container's centre: a cross of the four sides and the centre.
        CRect rcBox(c.x - h, c.y - h, c.x + h, c.y + h);
        // With a centre of (200, 200) and a band of 40, the centre box runs from 180 to 220 both
        // ways and the left one from 140 to 180 across, so the boxes touch without overlapping.
        switch (nHit)
        {
        case xtpStickerLeft: rcBox.OffsetRect(-StickerBand, 0); return rcBox;
        case xtpStickerRight: rcBox.OffsetRect(StickerBand, 0); return rcBox;
        case xtpStickerTop: rcBox.OffsetRect(0, -StickerBand); return rcBox;
        case xtpStickerBottom: rcBox.OffsetRect(0, StickerBand); return rcBox;
        case xtpStickerCenter: return rcBox;
        default: return CRect();
        }
    }
    switch (nHit)
    {
    case xtpStickerLeft: return CRect(rc.left, c.y - h, rc.left + StickerBand, c.y + h);
    case xtpStickerRight: return CRect(rc.right - StickerBand, c.y - h, rc.right, c.y + h);
    case xtpStickerTop: return CRect(c.x - h, rc.top, c.x + h, rc.top + StickerBand);
    case xtpStickerBottom: return CRect(c.x - h, rc.bottom - StickerBand, c.x + h, rc.bottom);
    case xtpStickerCenter: return CRect(c.x - h, c.y - h, c.x + h, c.y + h);
    default: return CRect();
    }
}

CWnd* CXTPDockingPaneContext::GetStickerWnd(int nHit) const
{
    const int i = StickerIndex(nHit);
    return i >= 0 && m_pStickers[i] && m_pStickers[i]->GetSafeHwnd() != NULL ? m_pStickers[i].get() : nullptr;
}

void CXTPDockingPaneContext::StartDrag(CXTPDockingPane* pPane, const CRect& rcPane, CPoint pt)
{
    DestroyDragWindows();
    m_pPane = pPane;
    m_rcDrag = rcPane;
    m_ptLast = pt;
    m_nTarget = m_nHighlight = 0;
    // Must be null before the stickers are made, because GetStickerRect reads it and would put
    // them around the container of an earlier drag.
    m_pTargetContainer = nullptr;
    if (m_pManager->IsAlphaDockingContext())
    {
        std::unique_ptr<CDragLayerWnd> pWnd(new CDragLayerWnd(0, &m_nHighlight));
        // The popups are for display: hits are worked out from rectangles, so a popup that is
        // switched off or fails to open does not stop the drag.
        if (pWnd->Create(m_rcDrag, 100))
        {
            pWnd->ShowWindow(SW_SHOWNA);
            m_pDragWnd = std::move(pWnd);
        }
    }
    if (m_pManager->IsShowDockingContextStickers())
        for (int i = 0; i < 5; ++i)
        {
            std::unique_ptr<CDragLayerWnd> pWnd(new CDragLayerWnd(kStickerHits[i], &m_nHighlight));
            if (pWnd->Create(GetStickerRect(kStickerHits[i]), 200))
            {
                pWnd->ShowWindow(SW_SHOWNA);
                m_pStickers[i] = std::move(pWnd);
            }
        }
}

CRect CXTPDockingPaneContext::GetTargetRect() const
{
    if (m_nTarget == 0)
        return m_rcDrag;
    CRect rc;
    const BOOL bContainer = m_pTargetContainer != nullptr && m_pTargetContainer->GetSafeHwnd() != NULL;
    if (m_nTarget == xtpStickerCenter)
    {
        if (bContainer)
            m_pTargetContainer->GetWindowRect(&rc);
        return rc;
    }
    if (bContainer)
    {
        // That side of the container.
        m_pTargetContainer->GetWindowRect(&rc);
        // SideStrip cuts the preview as it cuts the strips in PlaceDocked, so it too takes at most
        // half the container.
        return CXTPDockingPaneManager::SideStrip(rc, DirectionOfHit(m_nTarget), m_rcDrag.Size());
    }
    CWnd* pSite = m_pManager->GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return m_rcDrag;
    pSite->GetClientRect(&rc);
    pSite->ClientToScreen(&rc);
    // The pane's extent across the side, at most half the site.
    return CXTPDockingPaneManager::SideStrip(rc, DirectionOfHit(m_nTarget), m_rcDrag.Size());
}

void CXTPDockingPaneContext::UpdateDragWindows()
{
    const CRect rcShow = GetTargetRect();
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != NULL)
        m_pDragWnd->SetWindowPos(&CWnd::wndTopMost, rcShow.left, rcShow.top, rcShow.Width(), rcShow.Height(),
                                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    for (auto& pSticker : m_pStickers)
        if (pSticker && pSticker->GetSafeHwnd() != NULL)
            pSticker->RedrawWindow();
}

void CXTPDockingPaneContext::DestroyDragWindows()
{
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != NULL)
        m_pDragWnd->DestroyWindow();
    m_pDragWnd.reset();
    for (auto& pSticker : m_pStickers)
    {
        if (pSticker && pSticker->GetSafeHwnd() != NULL)
            pSticker->DestroyWindow();
        pSticker.reset();
    }
}

int CXTPDockingPaneContext::StickerHit(CPoint pt) const
{
    CWnd* pSite = m_pManager->GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return 0;
    CRect rc;
    pSite->GetClientRect(&rc);
    pSite->ClientToScreen(&rc);
    if (!rc.PtInRect(pt))
        return 0;
    CPoint centre = rc.CenterPoint();
    // With a target, its side stickers are tested before the centre box and the site's edges, so
    // they win where the areas overlap.
    if (m_pTargetContainer != nullptr && m_pTargetContainer->GetSafeHwnd() != NULL)
    {
        CRect rcTarget;
        m_pTargetContainer->GetWindowRect(&rcTarget);
        centre = rcTarget.CenterPoint();
        // The container's side stickers sit around its centre.
        for (int nHit : {xtpStickerLeft, xtpStickerRight, xtpStickerTop, xtpStickerBottom})
            if (GetStickerRect(nHit).PtInRect(pt))
                return nHit;
    }
    if (CRect(centre.x - StickerBox / 2, centre.y - StickerBox / 2, centre.x + StickerBox / 2,
              centre.y + StickerBox / 2)
            .PtInRect(pt))
        return xtpStickerCenter;
    // The edge bands run the whole length of the site. Left and right are tested first, so a point
    // in a corner counts as left or right, not as top or bottom.
    if (pt.x < rc.left + StickerBand)
        return xtpStickerLeft;
    if (pt.x >= rc.right - StickerBand)
        return xtpStickerRight;
    if (pt.y < rc.top + StickerBand)
        return xtpStickerTop;
    if (pt.y >= rc.bottom - StickerBand)
        return xtpStickerBottom;
    return 0;
}

BOOL CXTPDockingPaneContext::CanDock(int nHit) const
{
    if (m_pPane == nullptr || nHit == 0)
        return FALSE;
    // The centre tabs into a container; without one there is nothing to tab into.
    return nHit != xtpStickerCenter || m_pTargetContainer != nullptr;
}

CXTPDockingPaneTabbedContainer* CXTPDockingPaneContext::FindContainerAt(CPoint pt) const
{
    // The dragged pane's own container is left out, so it cannot become its own target. Containers
    // whose front pane is auto-hidden or not open are passed over too. If two overlap, the first
    // in pane order wins.
    CXTPDockingPaneTabbedContainer* pOwn = m_pPane != nullptr ? m_pPane->GetContainer() : nullptr;
    for (int i = 0; i < m_pManager->GetPaneCount(); ++i)
    {
        CXTPDockingPane* pPane = m_pManager->GetPaneAt(i);
        CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer();
        if (pContainer == nullptr || pContainer == pOwn || pContainer->GetSafeHwnd() == NULL ||
            !(pContainer->GetStyle() & WS_VISIBLE) || pContainer->GetSelected() == nullptr ||
            !pContainer->GetSelected()->IsOpen() || pContainer->GetSelected()->IsAutoHide())
            continue;
        CRect rc;
        pContainer->GetWindowRect(&rc);
        if (rc.PtInRect(pt))
            return pContainer;
    }
    return nullptr;
}

void CXTPDockingPaneContext::UpdateTargetContainer(CPoint pt)
{
    // Ctrl lets the pane float free: no container is targeted, and OnMove ignores the stickers as
    // well.
    CXTPDockingPaneTabbedContainer* pContainer = IsCtrlHeld() ? nullptr : FindContainerAt(pt);
    // The cursor on a sticker of the target that reaches past its container keeps the target.
    if (pContainer == nullptr && m_pTargetContainer != nullptr && !IsCtrlHeld())
        for (int nHit : kStickerHits)
            if (GetStickerRect(nHit).PtInRect(pt))
                pContainer = m_pTargetContainer;
    if (pContainer == m_pTargetContainer)
        return;
    // Set before the loop, because GetStickerRect reads it. The test above spares the windows a
    // move while the target stays the same.
    m_pTargetContainer = pContainer;
    for (int i = 0; i < 5; ++i)
        if (m_pStickers[i] && m_pStickers[i]->GetSafeHwnd() != NULL)
        {
            const CRect rc = GetStickerRect(kStickerHits[i]);
            m_pStickers[i]->SetWindowPos(&CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
        }
}

void CXTPDockingPaneContext::OnMove(CPoint pt)
{
    if (m_pPane == nullptr)
        return;
    m_rcDrag.OffsetRect(pt - m_ptLast);
    m_ptLast = pt;
    m_nTarget = 0;
    // The target comes first because StickerHit and CanDock judge by it; the highlight is set
    // before the repaint that reads it.
    UpdateTargetContainer(pt);
    const int nHit = IsCtrlHeld() ? 0 : StickerHit(pt);
    if (nHit != 0 && CanDock(nHit))
        m_nTarget = nHit;
    m_nHighlight = m_nTarget;
    UpdateDragWindows();
}

void CXTPDockingPaneContext::EndDrag()
{
    CXTPDockingPane* pPane = m_pPane;
    // The state is taken out before the manager runs, since its calls send messages and change
    // windows; an OnMove arriving meanwhile finds no pane and does nothing.
    m_pPane = nullptr;
    DestroyDragWindows();
    CXTPDockingPaneTabbedContainer* pTarget = m_pTargetContainer;
    m_pTargetContainer = nullptr;
    if (pPane == nullptr)
        return;
    // The centre means a tab, a side with a container means beside it, a side without one means
    // the site's edge, and no target means floating at the drag rectangle. The site may refuse
    // AttachPane, and then the pane stays where it was.
    if (m_nTarget == xtpStickerCenter && pTarget != nullptr && pTarget->GetSelected() != nullptr)
        m_pManager->AttachPane(pPane, pTarget->GetSelected());
    else if (m_nTarget != 0 && m_nTarget != xtpStickerCenter && pTarget != nullptr && pTarget->GetSelected() != nullptr)
        m_pManager->DockPane(pPane, DirectionOfHit(m_nTarget), pTarget->GetSelected());
    else if (m_nTarget != 0 && m_nTarget != xtpStickerCenter)
        m_pManager->DockPane(pPane, DirectionOfHit(m_nTarget));
    else
        m_pManager->FloatPane(pPane, m_rcDrag);
    m_nTarget = m_nHighlight = 0;
}

void CXTPDockingPaneContext::CancelDrag()
{
    // Nothing has to be undone on the pane, because a drag leaves its place alone until EndDrag.
    m_pPane = nullptr;
    m_pTargetContainer = nullptr;
    m_nTarget = m_nHighlight = 0;
    DestroyDragWindows();
}
