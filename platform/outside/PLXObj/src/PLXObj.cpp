/*
 * Runs the life of the verification object inside its host program as a state that climbs from 0
 * to 3. PLXInit, PLXInitData and PLXRegisterClassFactory have to come in that order, and the later
 * two refuse when the state is too low. PLXFiniData goes back to 1 and PLXFini to 0. Registration
 * from the command line needs only a successful PLXInit. The service functions at the end go
 * straight to CPLXService and do not look at the state.
 */
#include "PLXObjApi.h"

#include "PLXApp.h"
#include "PLXObjRes.h"
#include "PLXService.h"

#include <ctype.h>
#include <string.h>

#include <string>

namespace {

int g_nState = 0;
std::string g_strFolder;
std::string g_strProgID;
// Kept through PLXFini, so that a later PLXInit changes the id of the class already in the module
// instead of adding it a second time.
int g_nClassIndex = -1;
bool g_bModuleReady = false;        // class id and replacement values set
HRESULT g_hrRegistration = S_OK;
CComClassObjectThread g_classObjects;

// Writes (or removes) the class, its ProgID and the type library of this program.
HRESULT UpdateRegistration(bool bRegister)
{
    // The registration script needs the replacement values that PLXInit sets, so there is nothing
    // to register with before it.
    if (!g_bModuleReady)
        return E_UNEXPECTED;
    CComModule& module = ComModule();
    return bRegister ? module.RegisterServer(PLXOBJ_REGISTRY_SCRIPT, true)
                     : module.UnregisterServer(PLXOBJ_REGISTRY_SCRIPT, true);
}

} // namespace

int PLXInit(HINSTANCE hInstance, const char* szFolder, const char* szClassID, const char* szProgID)
{
    if (szClassID == NULL || *szClassID == 0 || szProgID == NULL || *szProgID == 0)
        return 0;
    CLSID clsid;
    if (FAILED(ComClassIdFromText(szClassID, &clsid)))
        return 0;

    // The type library and the registration script are resources of this program.
    CComModule& module = ComModule();
    module.Init(NULL, &LIBID_PLXOBJLib);
    if (g_nClassIndex < 0)
        g_nClassIndex = module.AddClass<CPLXApp>(clsid);
    else if (FAILED(module.SetClassId(g_nClassIndex, clsid)))
        return 0;                   // still registered under the old one
    // Until this succeeds UpdateRegistration answers E_UNEXPECTED, even though the class is
    // already in the module.
    g_bModuleReady = SUCCEEDED(ComSetHostReplacements(module, hInstance, clsid, szProgID));
    if (!g_bModuleReady)
        return 0;

    g_strFolder = szFolder != NULL ? szFolder : "";
    g_strProgID = szProgID;
    // A repeated call must not lower a state that has already reached 2 or 3.
    if (g_nState < 1)
        g_nState = 1;
    return 1;
}

void PLXFini()
{
    // The class object goes first, so that other processes stop getting new objects before the
    // service is reset.
    g_classObjects.Stop();
    CPLXService::Instance().Reset();
    ComModule().ClearReplacements();
    g_bModuleReady = false;
    g_nState = 0;
    g_strProgID.clear();
}

int PLXProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom)
{
    // Reset on each call, so that PLXGetRegistrationResult speaks of the latest command line only.
    g_hrRegistration = S_OK;
    const ComServerSwitch sw = ComScanServerSwitches(szCmdLine);
    if (sw == ComSwitchRegServer || sw == ComSwitchUnregServer)
    {
        g_hrRegistration = UpdateRegistration(sw == ComSwitchRegServer);
        if (pContinue != NULL)
            *pContinue = 0;
        // The return is 0 whether the registration worked or failed; PLXGetRegistrationResult
        // tells which. *pStartedByCom is left untouched on this path.
        return 0;
    }
    const int nStartedByCom = sw == ComSwitchEmbedding ? 1 : 0;
    if (pContinue != NULL)
        *pContinue = 1;
    if (pStartedByCom != NULL)
        *pStartedByCom = nStartedByCom;
    return 1;
}

HRESULT PLXGetRegistrationResult()
{
    return g_hrRegistration;
}

int PLXInitData()
{
    if (g_nState < 1)
        return 0;
    if (g_nState < 2)
        g_nState = 2;
    return 1;
}

void PLXFiniData()
{
    // Class objects run only in state 3. A call in state 0 or 1 changes nothing.
    if (g_nState > 2)
        g_classObjects.Stop();
    if (g_nState > 1)
        g_nState = 1;
}

// The class object is registered suspended and resumed at once: the other service objects of
// the program have resumed theirs before this one starts, so nothing else would.
int PLXRegisterClassFactory()
{
    // A refusal or a failed start leaves the state as it was, so the caller may try again.
    if (g_nState < 2)
        return 0;
    if (FAILED(g_classObjects.Start()))
        return 0;
    g_nState = 3;
    return 1;
}

int PLXGetObjectState()
{
    return g_nState;
}

const char* PLXGetProgID()
{
    // The pointer leads into g_strProgID and holds only until PLXInit or PLXFini changes that
    // string.
    return g_strProgID.c_str();
}

int PLXServiceConnect(const char* szHost, const char* szPath)
{
    return CPLXService::Instance().Connect(szHost, szPath);
}

void PLXServiceDisConnect()
{
    CPLXService::Instance().DisConnect();
}

int PLXServiceIsConnected()
{
    return CPLXService::Instance().IsConnected();
}

int PLXServiceGetServer(char* szHost, int cbHost, char* szPath, int cbPath)
{
    CPLXService& service = CPLXService::Instance();
    // Either buffer may be left out with a null pointer or a size of 0; the connected state is
    // returned all the same.
    if (szHost != NULL && cbHost > 0)
        ComCopyAnsi(service.GetHost().c_str(), szHost, (size_t)cbHost);
    if (szPath != NULL && cbPath > 0)
        ComCopyAnsi(service.GetPath().c_str(), szPath, (size_t)cbPath);
    return service.IsConnected();
}

int PLXServiceAddListener(PLXSTATEPROC pfn, void* pContext)
{
    return CPLXService::Instance().AddListener(pfn, pContext);
}

void PLXServiceRemoveListener(int nCookie)
{
    CPLXService::Instance().RemoveListener(nCookie);
}
