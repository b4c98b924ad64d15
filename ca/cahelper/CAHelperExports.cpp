// Exports of doZirudHKHelper.dll: the control's class object and self-registration.
#include "CAHelperCtrl.h"
#include "CAHelperRes.h"

// Sets up the module object when the DLL is loaded and passes the COM entry points on to it. The
// control and its property page must both be added at process attach, because DllGetClassObject
// keeps no class list of its own.
const CLSID CLSID_DoZirudHKHelperPropPage = {0x7BA0BAA9, 0x1735, 0x402F, {0x98, 0x38, 0x58, 0xE3, 0x7F, 0x1D, 0xF0, 0xBA}};

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        DisableThreadLibraryCalls(hInst);
        CComModule& module = ComModule();
        module.Init(hInst, &LIBID_DOZIRUDHKHELPERLib);
        module.AddClass<CDoZirudHKHelperPropPage>(CLSID_DoZirudHKHelperPropPage);
        module.AddClass<CDoZirudHKHelperCtrl>(CLSID_DoZirudHKHelper);
    }
    else if (reason == DLL_PROCESS_DETACH)
        ComModule().Term();
    return TRUE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return ComModule().CanUnloadNow();
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    return ComModule().GetClassObject(rclsid, riid, ppv);
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    // Only the control's CLSID is passed, with the same script resource as in DllUnregisterServer,
    // so both directions follow one script.
    return ComDllRegisterControl(IDR_CAHELPER_SCRIPT, CLSID_DoZirudHKHelper);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return ComDllUnregisterControl(IDR_CAHELPER_SCRIPT, CLSID_DoZirudHKHelper);
}
