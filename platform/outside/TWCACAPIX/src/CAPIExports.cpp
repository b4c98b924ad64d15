// Exports of TWCACAPIX.dll.
#include "CAPIObj.h"
#include "CAPIRes.h"

#include <ComModule.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        // Nothing here is done for single threads, so their start and end notices are switched
        // off.
        DisableThreadLibraryCalls(hInst);
        ComModule().Init(hInst, &LIBID_TWCACAPIXLib);
        ComModule().AddClass<CCAPIObj>(CLSID_CAPI);
    }
    else if (reason == DLL_PROCESS_DETACH)
        ComModule().Term();
    return TRUE;
}

// COM asks this before unloading the DLL; S_OK allows it, S_FALSE keeps it loaded.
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
    return ComDllRegisterServer(IDR_TWCACAPIX_SCRIPT);
}

// Uses the same script as registration, so both work on the same set of keys.
extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return ComDllUnregisterServer(IDR_TWCACAPIX_SCRIPT);
}
