/*
 * Base for panes that show one symbol, with an optional list to step through. The show and force
 * messages lead to SetSymbol, which checks settings and lock before ApplySymbol makes the change.
 * GetSymbol answers from the key object, while the lock and the active symbol come from the
 * settings.
 */
#include "SymbolPaneWnd.h"

#include "ModeData.h"
#include "PageCells.h"
#include "StockList.h"
#include "ovStock.h"

IMPLEMENT_DYNAMIC(CSymbolPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CSymbolPaneWnd, CPaneWnd)
    ON_UPDATE_COMMAND_UI_RANGE(6204, 6205, OnUpdateStepSymbol)
END_MESSAGE_MAP()

CSymbolPaneWnd::CSymbolPaneWnd() : m_pKey(NULL), m_pList(NULL)
{
}

CSymbolPaneWnd::~CSymbolPaneWnd()
{
    delete m_pKey;
    m_pKey = NULL;
    // The key is owned outright, while the list is reference counted, so it is released and not
    // deleted.
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = NULL;
}

BOOL CSymbolPaneWnd::GetSymbol(CString& strSymbol)
{
    if (m_pKey == NULL)
        return FALSE;
    char szID[OVSTOCK_MAXID + 1] = {0};
    m_pKey->GetID(szID);
    strSymbol = szID;
    return !strSymbol.IsEmpty();
}

CStockList* CSymbolPaneWnd::GetSymbolList()
{
    return m_pList;
}

// A locked pane accepts just its active symbol, compared without case; an unlocked one, or one
// without settings, accepts whatever comes.
LRESULT CSymbolPaneWnd::AcceptSymbol(LPCTSTR pszSymbol)
{
    CModeData* pMode = GetSymbolSettings();
    if (pMode == NULL || !IsSymbolLocked())
        return 1;
    CString strActive;
    pMode->GetActiveSymbol(strActive);
    return strActive.CompareNoCase(pszSymbol != NULL ? pszSymbol : "") == 0 ? 1 : 0;
}

BOOL CSymbolPaneWnd::SetSymbol(LPCTSTR pszSymbol, BOOL bForce)
{
    const CString strSymbol = pszSymbol != NULL ? pszSymbol : "";
    CModeData* pMode = GetSymbolSettings();
    if (strSymbol.IsEmpty() || pMode == NULL)
        return FALSE;
    // bForce gets past the lock, not past an empty symbol or missing settings.
    if (IsSymbolLocked() && !bForce)
        return FALSE;
    CString strActive;
    pMode->GetActiveSymbol(strActive);
    return ApplySymbol(strSymbol, strActive, bForce);
}

void CSymbolPaneWnd::MarkPageModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

void CSymbolPaneWnd::ReloadOutdatedList()
{
    if (m_pList == NULL || m_pList->IsUpToDate())
        return;
    // Copied before the reload, since LoadSymbolList can replace m_pList; the page is marked
    // modified just when the resolved reference differs.
    const CSymbolListRef old = m_pList->GetResolvedRef();
    LoadSymbolList();
    if (m_pList != NULL && GetSymbolSettings() != NULL && m_pList->GetResolvedRef() != old)
    {
        StoreWatchList(&m_pList->GetResolvedRef());
        MarkPageModified(1);
    }
}

BOOL CSymbolPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CPaneWnd::PreCreateWindow(cs);
}

LRESULT CSymbolPaneWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_OVK_SHOWSYMBOL:
        // wParam is a string pointer, so the message must be sent, not posted, unless the string
        // outlives it.
        return SetSymbol(reinterpret_cast<LPCTSTR>(wParam), FALSE);
    case WM_OVK_FORCESYMBOL:
    {
        const BOOL bResult = SetSymbol(reinterpret_cast<LPCTSTR>(wParam), TRUE);
        StoreWatchList(NULL);
        return bResult;
    }
    case WM_OVK_TAKESYMBOLLIST:
        return OnTakeList(wParam);
    default:
        break;
    }
    return CPaneWnd::WindowProc(message, wParam, lParam);
}

void CSymbolPaneWnd::OnUpdateStepSymbol(CCmdUI* pCmdUI)
{
    if (GetSymbolSettings() == NULL)
        return;
    pCmdUI->Enable(!IsSymbolLocked() && m_pList != NULL && m_pList->GetCount() > 0);
}
