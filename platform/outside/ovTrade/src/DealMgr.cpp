// CDealMgr: the deal manager of the trading windows.
#include "ovTrade.h"

COvTradeColor CDealMgr::oColor;

CDealMgr::CDealMgr() : m_pOwner(NULL), m_nActService(-1), m_nConnState(0)
{
}

BOOL CDealMgr::Init(CWnd* pOwner, int /*nFlag*/, LPCSTR /*pszText*/, int /*nMode*/)
{
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return FALSE;
    m_pOwner = pOwner;
    return TRUE;
}

void CDealMgr::Term()
{
    m_pOwner = NULL;
    m_nActService = -1;
    m_nConnState = 0;
    m_strUpdated.Empty();
}

void CDealMgr::SetActService(int nIndex)
{
    m_nActService = nIndex;
}

void CDealMgr::UpdateAccount(LPCSTR pszTSID, int /*nFlag*/)
{
    m_strUpdated = pszTSID != NULL ? pszTSID : "";
}
