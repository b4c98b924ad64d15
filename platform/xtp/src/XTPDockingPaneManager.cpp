#include "XTPDockingPaneManager.h"

IMPLEMENT_DYNAMIC(CXTPDockingPane, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPDockingPaneManager, CCmdTarget)

BOOL CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;

CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneManager* pManager, int nID) : m_pManager(pManager), m_nID(nID)
{
}

CXTPDockingPane::~CXTPDockingPane()
{
    if (m_pMiniFrame && m_pMiniFrame->GetSafeHwnd() != NULL)
    {
        if (m_pChild != nullptr && m_pChild->GetSafeHwnd() != NULL && m_pManager->GetSite() != nullptr)
            ::SetParent(m_pChild->m_hWnd, m_pManager->GetSite()->GetSafeHwnd());
        m_pMiniFrame->DestroyWindow();
    }
}

BOOL CXTPDockingPane::IsOpen() const
{
    if (m_bClosed)
        return FALSE;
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
    if (m_pChild == nullptr || m_pChild->GetSafeHwnd() == NULL)
        return;
    HWND hWndParent = NULL;
    if (m_place == placeFloating && m_pMiniFrame && m_pMiniFrame->GetSafeHwnd() != NULL)
        hWndParent = m_pMiniFrame->m_hWnd;
    else if (m_pManager->GetSite() != nullptr)
        hWndParent = m_pManager->GetSite()->GetSafeHwnd();
    if (hWndParent != NULL && ::GetParent(m_pChild->m_hWnd) != hWndParent)
        ::SetParent(m_pChild->m_hWnd, hWndParent);
    if (m_place == placeFloating && hWndParent != NULL)
    {
        CRect rc;
        ::GetClientRect(hWndParent, &rc);
        m_pChild->MoveWindow(&rc, FALSE);
    }
    m_pChild->ShowWindow(IsOpen() ? SW_SHOWNA : SW_HIDE);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPDockingPaneManager

CXTPDockingPaneManager::CXTPDockingPaneManager() = default;

CXTPDockingPaneManager::~CXTPDockingPaneManager() = default;

BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* pSite)
{
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return FALSE;
    m_pSite = pSite;
    return TRUE;
}

CXTPDockingPane* CXTPDockingPaneManager::OnCreatePane(int nID)
{
    return new CXTPDockingPane(this, nID);
}

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(int nID, const CRect& rc, XTPDockingPaneDirection direction,
                                                    CXTPDockingPane*)
{
    if (FindPane(nID) != nullptr)
        return nullptr;
    CXTPDockingPane* pPane = OnCreatePane(nID);
    if (pPane == nullptr)
        return nullptr;
    pPane->m_rcDock = rc;
    pPane->m_direction = direction;
    m_panes.emplace_back(pPane);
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
            if (m_pActivePane == pPane)
                m_pActivePane = nullptr;
            m_panes.erase(m_panes.begin() + (ptrdiff_t)i);
            return;
        }
    }
}

void CXTPDockingPaneManager::DestroyAll()
{
    m_pActivePane = nullptr;
    m_panes.clear();
}

void CXTPDockingPaneManager::ShowPane(int nID, BOOL bSetFocus)
{
    ShowPane(FindPane(nID), bSetFocus);
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus)
{
    if (pPane == nullptr)
        return;
    pPane->m_bClosed = FALSE;
    if (pPane->m_place == CXTPDockingPane::placeAutoHide)
    {
        // one slid-out pane per manager
        for (auto& pOther : m_panes)
            if (pOther.get() != pPane && pOther->m_bSlidOut)
            {
                pOther->m_bSlidOut = FALSE;
                pOther->SyncChild();
            }
        pPane->m_bSlidOut = TRUE;
    }
    else if (pPane->m_place == CXTPDockingPane::placeFloating && pPane->m_pMiniFrame)
    {
        pPane->m_pMiniFrame->ShowWindow(SW_SHOWNA);
    }
    pPane->SyncChild();
    if (bSetFocus)
        SetActivePane(pPane);
}

void CXTPDockingPaneManager::HidePane(int nID)
{
    HidePane(FindPane(nID));
}

void CXTPDockingPaneManager::HidePane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr || pPane->m_bClosed)
        return;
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
}

void CXTPDockingPaneManager::ClosePane(int nID)
{
    ClosePane(FindPane(nID));
}

void CXTPDockingPaneManager::ClosePane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr)
        return;
    pPane->m_bClosed = TRUE;
    pPane->m_bSlidOut = FALSE;
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    pPane->SyncChild();
    if (m_pActivePane == pPane)
        m_pActivePane = nullptr;
}

void CXTPDockingPaneManager::FloatPane(CXTPDockingPane* pPane, const CRect& rc)
{
    if (pPane == nullptr || m_pSite == nullptr)
        return;
    if (!pPane->m_pMiniFrame)
    {
        std::unique_ptr<CWnd> pFrame(new CWnd);
        if (!pFrame->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                                                    (HBRUSH)(COLOR_BTNFACE + 1)),
                              pPane->m_strTitle, WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN, rc,
                              m_pSite, 0))
            return;
        pPane->m_pMiniFrame = std::move(pFrame);
    }
    else
    {
        pPane->m_pMiniFrame->MoveWindow(&rc, FALSE);
    }
    pPane->m_place = CXTPDockingPane::placeFloating;
    pPane->m_bSlidOut = FALSE;
    if (!pPane->m_bClosed)
        pPane->m_pMiniFrame->ShowWindow(SW_SHOWNA);
    pPane->SyncChild();
}

void CXTPDockingPaneManager::DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction)
{
    if (pPane == nullptr)
        return;
    pPane->m_direction = direction;
    pPane->m_place = CXTPDockingPane::placeDocked;
    pPane->m_bSlidOut = FALSE;
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    pPane->SyncChild();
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
    if (pPane->m_pMiniFrame && pPane->m_pMiniFrame->GetSafeHwnd() != NULL)
        pPane->m_pMiniFrame->ShowWindow(SW_HIDE);
    pPane->m_place = CXTPDockingPane::placeAutoHide;
    pPane->m_bSlidOut = FALSE;
    pPane->SyncChild();
}

void CXTPDockingPaneManager::SetActivePane(CXTPDockingPane* pPane)
{
    m_pActivePane = pPane;
}

BOOL CXTPDockingPaneManager::IsPaneClosed(int nID) const
{
    CXTPDockingPane* pPane = FindPane(nID);
    return pPane == nullptr || pPane->IsClosed();
}

BOOL CXTPDockingPaneManager::IsPaneHidden(int nID) const
{
    CXTPDockingPane* pPane = FindPane(nID);
    return pPane != nullptr && pPane->IsHidden();
}
