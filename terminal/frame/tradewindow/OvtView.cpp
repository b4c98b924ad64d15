/*
 * Keeps what the trading window was last told, such as its group, account, loaded order and
 * service states, for the header's getters to return. The setters only record values and repaint
 * nothing; drawing just fills the client area with the window colour.
 */
#include "OvtView.h"

#include <Order.h>

IMPLEMENT_DYNCREATE(COvtView, CView)

COvtView::COvtView() : m_nGroup(-1) {}

COvtView::~COvtView() {}

void COvtView::SetTitle(LPCTSTR pszTitle)
{
    m_strTitle = pszTitle != NULL ? pszTitle : "";
}

void COvtView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
}

void COvtView::SwitchGroup(int nGroup, int nView)
{
    m_nGroup = nGroup;
    m_nView = nView >= 0 ? nView : 0;
}

void COvtView::LoadOrder(const COrder& order)
{
    // A trade view takes the order into its trade dialog; a query view queries its account.
    m_nTradeKind = order.nDealKind;
    m_strLoadedSymbol = order.strSymbolID;
    // An order without an account leaves the account selected before in place.
    if (!order.strAccountID.IsEmpty())
        m_strAccount = order.strAccountID;
}

void COvtView::LoadStrategyOrder(const COrder& order)
{
    m_strLoadedSymbol = order.strSymbolID;
    ++m_nStrategyOrders;
}

void COvtView::SetServiceUp(LPCTSTR pszService, BOOL bUp)
{
    CString strKey = pszService != NULL ? pszService : "";
    strKey.MakeUpper();
    // The flag travels in the pointer value itself, so the map owns no memory. Upper-case keys
    // here and in GetServiceUp make the lookup ignore case.
    m_serviceUp.SetAt(strKey, (void*)(INT_PTR)(bUp ? 1 : 0));
}

int COvtView::GetServiceUp(LPCTSTR pszService) const
{
    CString strKey = pszService != NULL ? pszService : "";
    strKey.MakeUpper();
    void* p = NULL;
    return m_serviceUp.Lookup(strKey, p) ? (int)(INT_PTR)p : -1;
}
