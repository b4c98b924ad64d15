/*
 * Gives the host program plain functions over the message service and the class object. g_nState
 * orders the setup: KNMsgInit raises it to 1, KNMsgInitData to 2 and KNMsgRegisterClassFactory to
 * 3, the last two refusing when the step before is missing. KNMsgFiniData takes it back to 1 and
 * KNMsgFini to 0. The connection, subscription and stream functions do not look at the state and
 * go straight to the service singleton. The state and ids are globals without a lock, so setup and
 * shutdown belong on one thread.
 */
#include "NotiObjApi.h"

#include "NotiApp.h"
#include "NotiObjRes.h"
#include "NotiService.h"

#include <ovkcom.h>

#include <string>

namespace {

int g_nState = 0;
HINSTANCE g_hInstance = nullptr;
CLSID g_clsid = {};
std::string g_strFolder;
std::string g_strProgID;
// Stays S_OK when the last command line asked for no registration.
HRESULT g_hrRegistration = S_OK;

// Writes (or removes) the class and its ProgID for this program.
HRESULT UpdateRegistration(bool bRegister)
{
    // Before KNMsgInit there is no class id or ProgID to write.
    if (g_nState < 1)
        return E_UNEXPECTED;
    std::wstring strExe;
    HRESULT hr = CComModule::ScriptModulePath(g_hInstance, &strExe);
    if (FAILED(hr))
        return hr;
    wchar_t szGuid[64];
    if (!::StringFromGUID2(g_clsid, szGuid, 64))
        return E_FAIL;
    std::wstring strClassId(szGuid);
    // StringFromGUID2 gives 38 characters with braces; the script receives the 36 between them.
    strClassId = strClassId.substr(1, strClassId.size() - 2);
    CComRegistrar reg;
    // Registering and unregistering use the same replacements, so removal addresses the same keys
    // that were written.
    reg.AddReplacement(L"EXEMODULE", strExe.c_str());
    reg.AddReplacement(L"APPCLASSID", strClassId.c_str());
    reg.AddReplacement(L"APPPROGID", ComAnsiToWide(g_strProgID.c_str()).c_str());
    return bRegister ? reg.ResourceRegister(g_hInstance, NOTIOBJ_REGISTRY_SCRIPT)
                     : reg.ResourceUnregister(g_hInstance, NOTIOBJ_REGISTRY_SCRIPT);
}

} // namespace

int KNMsgInit(HINSTANCE hInstance, const char* szFolder, const char* szClassID, const char* szProgID)
{
    // Nothing is stored until all checks have passed, so a refused call leaves the earlier setup
    // intact.
    if (szClassID == nullptr || *szClassID == 0 || szProgID == nullptr || *szProgID == 0)
        return 0;
    CLSID clsid;
    if (FAILED(ComClassIdFromText(szClassID, &clsid)))
        return 0;
    if (g_nState >= 3 && clsid != g_clsid)
        return 0;                   // still registered under the old one
    g_hInstance = hInstance != nullptr ? hInstance : ::GetModuleHandleA(nullptr);
    g_clsid = clsid;
    g_strFolder = szFolder != nullptr ? szFolder : "";
    g_strProgID = szProgID;
    // A repeated call keeps a higher state. At 2 the class id may still change, as no class object
    // uses it yet.
    if (g_nState < 1)
        g_nState = 1;
    return 1;
}

int KNMsgProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom)
{
    g_hrRegistration = S_OK;
    const ComServerSwitch sw = ComScanServerSwitches(szCmdLine);
    // A registration switch means the program should end: the result and *pContinue are 0 whether
    // or not the update worked, and KNMsgGetRegistrationResult tells which. *pStartedByCom is not
    // written on this path. KNMsgInit has to come first, or the update fails with E_UNEXPECTED.
    if (sw == ComSwitchRegServer || sw == ComSwitchUnregServer)
    {
        g_hrRegistration = UpdateRegistration(sw == ComSwitchRegServer);
        if (pContinue != nullptr)
            *pContinue = 0;
        return 0;
    }
    if (pContinue != nullptr)
        *pContinue = 1;
    if (pStartedByCom != nullptr)
        *pStartedByCom = sw == ComSwitchEmbedding ? 1 : 0;
    return 1;
}

HRESULT KNMsgGetRegistrationResult()
{
    return g_hrRegistration;
}

int KNMsgInitData()
{
    if (g_nState < 1)
        return 0;
    // Only raises the state, so a repeated call does not take a registered object from 3 back to
    // 2.
    if (g_nState < 2)
        g_nState = 2;
    return 1;
}

int KNMsgRegisterClassFactory()
{
    if (g_nState < 2)
        return 0;
    // On failure the state remains 2 and the call can be repeated. When the class object already
    // runs, this succeeds again.
    if (FAILED(NotiStartClassObject(g_clsid)))
        return 0;
    g_nState = 3;
    return 1;
}

void KNMsgFiniData()
{
    // The class object goes first, so no new client object is created while the connections are
    // being closed.
    NotiStopClassObject();
    CNotiService::Instance().DisconnectAll();
    // The ids are kept, so KNMsgInitData can follow without another KNMsgInit.
    if (g_nState > 1)
        g_nState = 1;
}

void KNMsgFini()
{
    NotiStopClassObject();
    CNotiService::Instance().Reset();
    // From here KNMsgInit is needed again before the later setup steps.
    g_nState = 0;
    g_strProgID.clear();
}

int KNMsgGetObjectState()
{
    return g_nState;
}

void KNMsgSetAuth(const char* szKey)
{
    CNotiService::Instance().SetAuth(szKey);
}

int KNMsgHasAuth()
{
    return CNotiService::Instance().HasAuth() ? 1 : 0;
}

int KNMsgAddConnectInfo(const char* szName, const char* szAddress, const char* szAddress2, int nPort)
{
    return CNotiService::Instance().AddServer(szName, szAddress, szAddress2, nPort);
}

int KNMsgRemoveConnectInfo(const char* szName)
{
    return CNotiService::Instance().RemoveServer(szName);
}

int KNMsgConnect(const char* szName, int /*nMode*/)
{
    // The mode has no effect on the connection.
    return CNotiService::Instance().Connect(szName);
}

int KNMsgDisconnect(const char* szName)
{
    return CNotiService::Instance().Disconnect(szName);
}

// The object's notice connection is the server's own: it is known by name and address.
int KNNotiObjConnect(const char* szName, const char* szAddress)
{
    // The address is only required to be present; the connection is made by name alone.
    if (szName == nullptr || *szName == 0 || szAddress == nullptr || *szAddress == 0)
        return 0;
    return CNotiService::Instance().Connect(szName);
}

int KNNotiObjDisConnect()
{
    // Ends all of the service's connections, not just one made through KNNotiObjConnect.
    CNotiService::Instance().DisconnectAll();
    return 1;
}

int KNMsgIsConnected(const char* szName)
{
    return CNotiService::Instance().IsConnected(szName);
}

int KNMsgAddListener(KNMSGEVENTPROC pfn, void* pContext)
{
    return CNotiService::Instance().AddListener(pfn, pContext);
}

void KNMsgRemoveListener(int nCookie)
{
    CNotiService::Instance().RemoveListener(nCookie);
}

int KNMsgSubscribe(const char* szKey1, const char* szKey2)
{
    return CNotiService::Instance().Subscribe(szKey1, szKey2);
}

int KNMsgUnsubscribe(const char* szKey1, const char* szKey2)
{
    return CNotiService::Instance().Unsubscribe(szKey1, szKey2);
}

int KNMsgFindStream(const char* szKey1, const char* szKey2)
{
    return CNotiService::Instance().FindStream(szKey1, szKey2);
}

int KNMsgStreamCount(int nStream)
{
    return CNotiService::Instance().StreamCount(nStream);
}

int KNMsgStreamHeader(int nStream, MsgHeader* pHeader)
{
    return CNotiService::Instance().StreamHeader(nStream, pHeader);
}

int KNMsgStreamData(int nStream, BYTE** ppData, int* pnRecordLength, int nIndex, int nCount)
{
    // Release the block in *ppData with CoTaskMemFree, as the automation object does. Record
    // numbers start at 1.
    return CNotiService::Instance().StreamData(nStream, ppData, pnRecordLength, nIndex, nCount);
}

int KNMsgStoreRecord(const char* szKey1, const char* szKey2, int nIndex, const char* pRecord, int cbRecord)
{
    // Connections store received records through the same service call, with the server name as
    // the first key and the account as the second.
    return CNotiService::Instance().StoreRecord(szKey1, szKey2, nIndex, pRecord, cbRecord);
}

int KNMsgResetStream(const char* szKey1, const char* szKey2)
{
    return CNotiService::Instance().ResetStream(szKey1, szKey2);
}

int KNMsgUpdateData(const char* szKey1, const char* szKey2)
{
    return CNotiService::Instance().UpdateData(szKey1, szKey2);
}
