#include "MgrKR.h"

#include <string.h>

#include <OVSObjApi.h>

#include "AppGlobals.h"
#include "OVLog.h"

BEGIN_MESSAGE_MAP(CMgrKR, CMgrBase)
    ON_MESSAGE(WM_MGRKR_SETUPCA, OnCertificateNotice)
    ON_MESSAGE(WM_MGRKR_PASSWORDNOTICE, OnPasswordNotice)
END_MESSAGE_MAP()

CMgrKR::CMgrKR()
{
    m_strName = "MgrKR2";
}

CMgrKR::~CMgrKR()
{
    RemoveAllTradeServices();
}

int CMgrKR::AddTradeService(LPCTSTR pszID, ITSObject* pTS, LPCTSTR pszName)
{
    const CString strID = pszID != NULL ? pszID : "";
    const CString strName = pszName != NULL ? pszName : (LPCTSTR)strID;
    CTradeSvcOvc2* pService = new CTradeSvcOvc2(strID, strName);
    pService->SetTSObject(pTS);
    const int nIndex = (int)m_services.Add(pService);
    OVS_TSINFO info = {};
    memcpy(info.szID, (LPCTSTR)strID, strnlen(strID, sizeof(info.szID) - 1));
    memcpy(info.szLabel, (LPCTSTR)strName, strnlen(strName, sizeof(info.szLabel) - 1));
    if (!OVSAddTS(&info))
        OvLog()(4).Write("CMgrKR::InitPos() OVSAddTS() fail.\n");
    return nIndex;
}

void CMgrKR::RemoveAllTradeServices()
{
    // Each service's worker has ended before the service goes.
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        delete m_services[i];
    m_services.RemoveAll();
}

CTradeSvcOvc2* CMgrKR::FindServiceByID(LPCTSTR pszID) const
{
    if (pszID == NULL)
        return NULL;
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        if (m_services[i]->GetID() == pszID)
            return m_services[i];
    return NULL;
}

CTradeSvcOvc2* CMgrKR::FindServiceByIndex(int nService) const
{
    return nService >= 0 && nService < (int)m_services.GetSize() ? m_services[nService] : NULL;
}

CString CMgrKR::GetServiceID(int nService) const
{
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    return pService != NULL ? pService->GetID() : CString();
}

CString CMgrKR::GetTradeID(int nService) const
{
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    return pService != NULL ? pService->GetTradeID() : CString();
}

void CMgrKR::SetTradeID(int nService, LPCTSTR pszTradeID)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService != NULL)
        pService->SetTradeID(pszTradeID);
}

void CMgrKR::WakeHoldings(int nService)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService != NULL)
        pService->WakeHoldings();
}

void CMgrKR::WakeHoldingsByID(LPCTSTR pszID)
{
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        if (pszID == NULL || *pszID == 0 || m_services[i]->GetID() == pszID)
            m_services[i]->WakeHoldings();
}

void CMgrKR::WakeTradeDate(LPCTSTR pszID)
{
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        if (pszID == NULL || *pszID == 0 || m_services[i]->GetID() == pszID)
            m_services[i]->WakeTradeDate();
}
