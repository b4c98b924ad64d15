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

CDealMgr::~CDealMgr()
{
    RemoveTradeServices();
}

int CDealMgr::AddTradeService(LPCSTR pszTSID, LPCSTR pszName, int nSupportTrade)
{
    CTradeServiceOvt* pService = new CTradeServiceOvt;
    pService->m_strTSID = pszTSID != NULL ? pszTSID : "";
    pService->m_strName = pszName != NULL ? pszName : "";
    pService->m_nSupportTrade = nSupportTrade;
    return (int)m_services.Add(pService);
}

void CDealMgr::RemoveTradeServices()
{
    for (INT_PTR i = 0; i < m_services.GetSize(); ++i)
        delete m_services[i];
    m_services.RemoveAll();
}

CTradeServiceOvt* CDealMgr::GetTradeService(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_services.GetSize() ? m_services[nIndex] : NULL;
}

int CDealMgr::FindTradeService(LPCSTR pszTSID) const
{
    if (pszTSID == NULL || *pszTSID == 0)
        return -1;
    for (INT_PTR i = 0; i < m_services.GetSize(); ++i)
        if (m_services[i]->m_strTSID.CompareNoCase(pszTSID) == 0)
            return (int)i;
    return -1;
}

BOOL CDealMgr::SetActService(LPCSTR pszTSID)
{
    const int nIndex = FindTradeService(pszTSID);
    if (nIndex < 0)
        return FALSE;
    m_nActService = nIndex;
    m_strActTSID = m_services[nIndex]->m_strTSID;
    return TRUE;
}

int CDealMgr::GetSupportTrade(LPCSTR pszTSID) const
{
    const int nIndex = FindTradeService(pszTSID);
    return nIndex >= 0 ? m_services[nIndex]->m_nSupportTrade : 0;
}
