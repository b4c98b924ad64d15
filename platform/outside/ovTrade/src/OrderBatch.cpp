// The deal manager's trade defaults and the service's account credit types, as the batch order
// views and the pending-order store read them.
#include "ovTrade.h"

int CDealMgr::GetTradeDefault(int nKey) const
{
    int nValue = 0;
    if (m_tradeDefaults.Lookup(nKey, nValue))
        return nValue;
    return nKey == 'S' ? 'N' : 0;
}

void CDealMgr::SetTradeDefault(int nKey, int nValue)
{
    m_tradeDefaults.SetAt(nKey, nValue);
}

int CTradeServiceOvt::AccCreditType(LPCSTR pszAccountID) const
{
    if (pszAccountID == NULL)
        return 0;
    for (INT_PTR i = 0; i < m_accountInfos.GetSize(); ++i)
    {
        const CAccountInfo* pInfo = m_accountInfos[i];
        if (pInfo != NULL && pInfo->m_strID.CompareNoCase(pszAccountID) == 0)
            return pInfo->m_nCreditType;
    }
    return 0;
}
