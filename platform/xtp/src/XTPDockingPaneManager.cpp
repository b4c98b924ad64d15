#include "XTPDockingPaneManager.h"

#include <algorithm>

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
    pPane->m_pContainer.reset(OnCreateTabContainer(pPane));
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
    // The site makes the pane's window when it has none yet.
    if ((pPane->m_pChild == nullptr || pPane->m_pChild->GetSafeHwnd() == NULL) && m_pSite != nullptr &&
        m_pSite->GetSafeHwnd() != NULL)
        m_pSite->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW, (LPARAM)pPane);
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
    pPane->m_bClosed = TRUE;
    pPane->m_bSlidOut = FALSE;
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
    RecalcSiteLayout();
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
    RecalcSiteLayout();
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
    RecalcSiteLayout();
}

void CXTPDockingPaneManager::SetActivePane(CXTPDockingPane* pPane)
{
    const BOOL bChanged = pPane != m_pActivePane;
    m_pActivePane = pPane;
    if (bChanged && pPane != nullptr)
        NotifyAction(pPane, xtpPaneActionActivated);
}

BOOL CXTPDockingPaneManager::NotifyAction(CXTPDockingPane* pPane, int nAction)
{
    if (pPane == nullptr || m_pSite == nullptr || m_pSite->GetSafeHwnd() == NULL)
        return TRUE;
    XTP_DOCKINGPANE_ACTION action = {nAction, FALSE, pPane};
    m_pSite->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_ACTION, (LPARAM)&action);
    return !action.bCancel;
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

void CXTPDockingPaneManager::RecalcSiteLayout()
{
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pSite))
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->RecalcLayout();
}

void CXTPDockingPaneManager::LayoutDockedPanes(CRect& rcClient)
{
    const XTPDockingPaneDirection order[] = {xtpPaneDockBottom, xtpPaneDockTop, xtpPaneDockLeft, xtpPaneDockRight};
    for (XTPDockingPaneDirection direction : order)
    {
        for (const auto& pPane : m_panes)
        {
            if (pPane->m_bClosed || pPane->m_place != CXTPDockingPane::placeDocked || pPane->m_direction != direction)
                continue;
            CWnd* pChild = pPane->m_pChild;
            if (pChild == nullptr || pChild->GetSafeHwnd() == NULL)
                continue;
            CRect rc(rcClient);
            switch (direction)
            {
            case xtpPaneDockBottom:
                rc.top = std::max(rcClient.top, rcClient.bottom - pPane->m_rcDock.Height());
                rcClient.bottom = rc.top;
                break;
            case xtpPaneDockTop:
                rc.bottom = std::min(rcClient.bottom, rcClient.top + pPane->m_rcDock.Height());
                rcClient.top = rc.bottom;
                break;
            case xtpPaneDockLeft:
                rc.right = std::min(rcClient.right, rcClient.left + pPane->m_rcDock.Width());
                rcClient.left = rc.right;
                break;
            default:
                rc.left = std::max(rcClient.left, rcClient.right - pPane->m_rcDock.Width());
                rcClient.right = rc.left;
                break;
            }
            pChild->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

CXTPDockingPaneTabbedContainer* CXTPDockingPaneManager::OnCreateTabContainer(CXTPDockingPane* pPane)
{
    return new CXTPDockingPaneTabbedContainer(pPane);
}

BOOL CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(UINT nID)
{
    if (m_pSelected == nullptr || !IsCaptionButtonVisible(nID))
        return FALSE;
    CXTPDockingPaneManager* pManager = m_pSelected->GetDockingPaneManager();
    if (nID == XTP_IDS_DOCKINGPANE_CLOSE)
        pManager->ClosePane(m_pSelected);
    else if (nID == XTP_IDS_DOCKINGPANE_AUTOHIDE)
        pManager->ToggleAutoHide(m_pSelected);
    else
        return FALSE;
    return TRUE;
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
    default: return xtpPaneDockRight;
    }
}

void CXTPDockingPaneContext::StartDrag(CXTPDockingPane* pPane, const CRect& rcPane, CPoint pt)
{
    m_pPane = pPane;
    m_rcDrag = rcPane;
    m_ptLast = pt;
    m_nTarget = m_nHighlight = 0;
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
    const CPoint centre = rc.CenterPoint();
    if (CRect(centre.x - StickerBox / 2, centre.y - StickerBox / 2, centre.x + StickerBox / 2,
              centre.y + StickerBox / 2)
            .PtInRect(pt))
        return xtpStickerCenter;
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
    return m_pPane != nullptr && nHit != 0;
}

void CXTPDockingPaneContext::OnMove(CPoint pt)
{
    if (m_pPane == nullptr)
        return;
    m_rcDrag.OffsetRect(pt - m_ptLast);
    m_ptLast = pt;
    m_nTarget = 0;
    const int nHit = IsCtrlHeld() ? 0 : StickerHit(pt);
    if (nHit != 0 && CanDock(nHit))
        m_nTarget = nHit;
    m_nHighlight = m_nTarget;
}

void CXTPDockingPaneContext::EndDrag()
{
    CXTPDockingPane* pPane = m_pPane;
    m_pPane = nullptr;
    if (pPane == nullptr)
        return;
    if (m_nTarget != 0 && m_nTarget != xtpStickerCenter)
        m_pManager->DockPane(pPane, DirectionOfHit(m_nTarget));
    else
        m_pManager->FloatPane(pPane, m_rcDrag);
    m_nTarget = m_nHighlight = 0;
}
