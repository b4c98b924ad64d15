/*
 * Owns the trade services and the proxy library they work through. InitPre sets up the COM side,
 * InitPos starts the proxy and the request tracker and makes one service for each trade server the
 * proxy describes, and Term takes this down in reverse. Other code names a service by its index in
 * m_services or by its ID, and the two Find methods turn these into an object or null. The wake
 * methods then pass a signal on to the services chosen.
 */
#include "MgrKR.h"

#include <string.h>

#include <new>

#include <OVSObjApi.h>

#include "AppContext.h"
#include "AppGlobals.h"
#include "OVLog.h"
#include "OvcMgr.h"
#include "RegistryMgr.h"

BEGIN_MESSAGE_MAP(CMgrKR, CMgrBase)
    ON_MESSAGE(WM_MGRKR_SETUPCA, OnCertificateNotice)
    ON_MESSAGE(WM_MGRKR_PASSWORDNOTICE, OnPasswordNotice)
END_MESSAGE_MAP()

CMgrKR::CMgrKR()
{
    m_strName = "MgrKR2";
}

namespace {
const UINT IDS_KROBJ_CLASSID = 10014;
const UINT IDS_KROBJ_PROGID = 10015;
} // namespace

// Does nothing after a normal Term, which has already emptied the list; it matters when Term was
// not reached.
CMgrKR::~CMgrKR()
{
    RemoveAllTradeServices();
}

// Both COM texts must be present before the library starts. A run that only registers or
// unregisters also returns TRUE, with the continue flag telling the caller to stop, and then
// neither the data nor the class factory is set up.
BOOL CMgrKR::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrKR InitPre");
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return FALSE;
    const CString strClassId = LoadAppString(IDS_KROBJ_CLASSID);
    const CString strProgId = LoadAppString(IDS_KROBJ_PROGID);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!KRInit(pApp->GetInstanceHandle(), strClassId, strProgId))
        return FALSE;
    if (!KRProcessCmdLine(pApp->GetCmdLineText(), pContinue, &m_bStartedByCom))
        return TRUE;   // registered or unregistered: the continue flag says stop
    COvcMgr* pHub = GetOvcMgr();
    if (!KRInitData(pHub->GetOvsRegPath(), pHub->GetClientVersionKey(), pHub->GetLocalAddresses()))
        return FALSE;
    return KRRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrKR::InitPos(CWnd* pParent)
{
    CTimeCostLog cost(OvLog(), "MgrKR InitPos");
    // The window must exist first, since the proxy is given its handle and the tracker is tied to
    // this manager.
    if (!CMgrBase::InitPos(pParent))
        return FALSE;
    const CString strProgId = LoadAppString(IDS_KROBJ_PROGID);
    if (strProgId.IsEmpty())
        return FALSE;
    if (!KRPInit(GetSafeHwnd(), strProgId, 1))
    {
        OvLog()(4).Write("CMgrKR::InitPos() KRPInit fails.\n");
        return FALSE;
    }
    if (!m_tracker.Init(this, 1))
    {
        OvLog()(4).Write("CMgrKR::InitPos() Tracker Init fails.\n");
        return FALSE;
    }
    const int nCount = KRPGetTSCount();
    for (int i = 0; i < nCount; i++)
    {
        KRP_TSINFO info;
        memset(&info, 0, sizeof(info));
        if (!KRPGetTSInfo(i, &info))
        {
            OvLog()(4).Write("CMgrKR::InitPos() KRPGetTSInfo fails. Index=%d\n", i);
            // A server without information is skipped, and the later ones move up. A service index
            // is thus a position in m_services and can differ from the proxy's index: if 1 of 0,
            // 1, 2 fails, proxy index 2 becomes service 1.
            continue;
        }
        // The trading object comes with the first connect.
        AddTradeService(KRGetText(info.szID).c_str(), NULL, KRGetText(info.szName).c_str());
    }
    return TRUE;
}

BOOL CMgrKR::Term()
{
    CTimeCostLog cost(OvLog(), "MgrKR Term");
    // The tracker ends first and the certificate windows close while the services still exist.
    m_tracker.Fini();
    if (m_pCertDialogs != nullptr)
        m_pCertDialogs->CloseCertWindows();
    // Each service's worker ends before the proxy lets its objects go.
    RemoveAllTradeServices();
    KRPFini();
    return CMgrBase::Term();
}

BOOL CMgrKR::Fini()
{
    KRFini();
    return CMgrBase::Fini();
}

// Returns the new index, or -1 when memory runs out. A null name falls back to the ID, and a null
// trading object is allowed. If the login service refuses the entry, this is only logged and the
// service stays in the list.
int CMgrKR::AddTradeService(LPCTSTR pszID, ITSObject* pTS, LPCTSTR pszName)
{
    const CString strID = pszID != NULL ? pszID : "";
    const CString strName = pszName != NULL ? pszName : (LPCTSTR)strID;
    CTradeSvcOvc2* pService = new (std::nothrow) CTradeSvcOvc2(strID, strName);
    if (pService == NULL)
    {
        OvLog()(4).Write("CMgrKR::InitPos() create CTradeSvcOvc2 fail.\n");
        return -1;
    }
    pService->SetTSObject(pTS);
    const int nIndex = (int)m_services.Add(pService);
    // The record starts zeroed and each copy stops one byte short of its field, so a long ID or
    // name is cut but keeps its end.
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

// The match is exact, including upper and lower case. The object stays owned by the list, so
// callers must not delete it or keep it past RemoveAllTradeServices.
CTradeSvcOvc2* CMgrKR::FindServiceByID(LPCTSTR pszID) const
{
    if (pszID == NULL)
        return NULL;
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        if (m_services[i]->GetID() == pszID)
            return m_services[i];
    return NULL;
}

// The range check for the methods that take a service index: a bad index gives null, which they
// turn into an empty text, a 0 or no action.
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

// Server and path count only as a pair. If the service's configuration lacks either one, both are
// read again from the registry, so the two sources do not mix. Without bFallback the result is
// FALSE, though one of the texts may be filled.
BOOL CMgrKR::GetServerInfo(CString& strServer, CString& strPath, int nService, BOOL bFallback) const
{
    strServer.Empty();
    strPath.Empty();
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    ITSConfig* pConfig = NULL;
    if (pTS != NULL && pTS->GetConfig(&pConfig) && pConfig != NULL)
    {
        KRP_SERVER server;
        memset(&server, 0, sizeof(server));
        if (pConfig->GetServer(&server))
        {
            // The length is limited to the field, so a text that fills it without an end is still
            // read correctly.
            strServer = CString(server.szServer, (int)strnlen(server.szServer, sizeof(server.szServer)));
            strPath = CString(server.szPath, (int)strnlen(server.szPath, sizeof(server.szPath)));
        }
        pConfig->Release();
    }
    if (!strServer.IsEmpty() && !strPath.IsEmpty())
        return TRUE;
    if (!bFallback)
        return FALSE;
    // The last server the login service used.
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    strServer = reg.GetProfileString("Settings", "LastServer", "");
    strPath = reg.GetProfileString("Settings", "LastPath", "");
    return !strServer.IsEmpty() && !strPath.IsEmpty();
}

// The 1 says that the service exists and was signalled, not that its holdings are up to date.
int CMgrKR::SignalService(int nService)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService == NULL)
        return 0;
    pService->WakeHoldings();
    return 1;
}


// A null or empty ID wakes the holdings of all services; WakeTradeDate reads its ID in the same
// way.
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
