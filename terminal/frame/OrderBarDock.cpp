/*
 * Holds the docking panes for order bars and says whether each is really on screen. The manager
 * creates the panes, finds them by id or counts them by kind, and also keeps service states and
 * handler parameters in maps.
 */
#include "OrderBarDock.h"

#include <ovTrade.h>

IMPLEMENT_DYNAMIC(COrderBarDockPane, CXTPDockingPane)
IMPLEMENT_DYNAMIC(COrderBarDockManager, CXTPDockingPaneManager)

COrderBarDockPane::COrderBarDockPane(CXTPDockingPaneManager* pManager, int nID) : CXTPDockingPane(pManager, nID)
{
}

// Not closed is not enough: a floating pane counts only while its frame is visible, an auto-hide
// pane only while slid out.
BOOL COrderBarDockPane::IsShown() const
{
    if (IsClosed() || IsHidden())
        return FALSE;
    if (IsFloating())
        return GetFloatingFrame() != nullptr && GetFloatingFrame()->IsWindowVisible();
    if (IsAutoHide())
        return IsSlidOut();
    return TRUE;
}

// Returns 0 unless the pane floats. bHide wins over bForce; with neither set, visibility flips.
int COrderBarDockPane::ShowFloating(BOOL bHide, BOOL bForce)
{
    if (!IsFloating() || GetFloatingFrame() == nullptr)
        return 0;
    BOOL bShow = bHide ? FALSE : (bForce ? TRUE : !GetFloatingFrame()->IsWindowVisible());
    ShowFloatingFrame(bShow);
    return 1;
}

COrderBarDockManager::COrderBarDockManager() : m_pDealMgr(&DealMgr) {}

COrderBarDockManager::~COrderBarDockManager()
{
    FreeHandlerRecords();
    delete m_pTradeConfig;
}

CXTPDockingPane* COrderBarDockManager::OnCreatePane(int nID)
{
    // Creating this class for every pane is what makes the static_casts in the other methods
    // valid.
    return new COrderBarDockPane(this, nID);
}

COrderBarDockPane* COrderBarDockManager::AddPane(int nID, int nKind, LPCTSTR lpszTitle, const CRect& rc,
                                                 XTPDockingPaneDirection direction)
{
    COrderBarDockPane* pPane = static_cast<COrderBarDockPane*>(CreatePane(nID, rc, direction));
    if (pPane == nullptr)
        return nullptr;
    pPane->SetKind(nKind);
    pPane->SetTitle(lpszTitle);
    // A new pane starts closed, until something shows it.
    ClosePane(pPane);
    return pPane;
}

int COrderBarDockManager::CountPanes(int nKind) const
{
    int n = 0;
    for (int i = 0; i < GetPaneCount(); ++i)
    {
        const COrderBarDockPane* pPane = static_cast<const COrderBarDockPane*>(GetPaneAt(i));
        // Kind 0 counts all panes.
        if (nKind == 0 || pPane->GetKind() == nKind)
            ++n;
    }
    return n;
}

COrderBarDockPane* COrderBarDockManager::FindPaneById(int nID) const
{
    return static_cast<COrderBarDockPane*>(FindPane(nID));
}

void COrderBarDockManager::SetActivePane(int nID)
{
    // The id is kept even if no pane has it.
    m_nActivePaneId = nID;
    if (CXTPDockingPane* pPane = FindPane(nID))
        CXTPDockingPaneManager::SetActivePane(pPane);
}

void COrderBarDockManager::OnConnectionState(LPCTSTR pszService, int nState)
{
    // The state is stored in the pointer value itself, so nothing is allocated or needs freeing. A
    // NULL name uses the empty key.
    m_serviceStates.SetAt(pszService != NULL ? pszService : "", (void*)(INT_PTR)nState);
}

int COrderBarDockManager::GetServiceState(LPCTSTR pszService) const
{
    void* pValue = NULL;
    // -1 means that no state was stored for this service.
    if (!m_serviceStates.Lookup(pszService != NULL ? pszService : "", pValue))
        return -1;
    return (int)(INT_PTR)pValue;
}

void COrderBarDockManager::SetHandlerParam(int nFooter, LPCTSTR pszParam)
{
    m_handlerParams.SetAt(nFooter, pszParam != NULL ? pszParam : "");
}

BOOL COrderBarDockManager::GetHandlerParam(int nFooter, CString& strParam) const
{
    return m_handlerParams.Lookup(nFooter, strParam);
}
