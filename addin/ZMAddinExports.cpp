// Exports of ZMAddinTLR.dll: the COM module of the add-in object.
#include "Addin.h"
#include "resource.h"

// Connects the add-in's COM module to the system's entry points. Loading the DLL initialises the
// module and adds CAddin under CLSID_Addin, so the class is there before DllGetClassObject can be
// asked for it; unloading ends the module. Registration and its removal use the same script
// resource.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(hInst);
        CComModule& module = ComModule();
        module.Init(hInst, &LIBID_ZMADDINLib);
        module.AddClass<CAddin>(CLSID_Addin);
    } else if (reason == DLL_PROCESS_DETACH) {
        ComModule().Term();
    }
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
    return ComDllRegisterServer(IDR_ADDIN_SCRIPT);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return ComDllUnregisterServer(IDR_ADDIN_SCRIPT);
}
