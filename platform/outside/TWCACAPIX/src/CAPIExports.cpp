// Exports of TWCACAPIX.dll.
#include "CAPIObj.h"
#include "CAPIRes.h"

#include <ComModule.h>

#include <olectl.h>

namespace
{
HINSTANCE g_hDll = NULL;

HRESULT SetModuleReplacement()
{
    std::wstring path;
    HRESULT hr = CComModule::ScriptModulePath(g_hDll, &path);
    if (FAILED(hr))
        return hr;
    ComModule().SetReplacement(L"MODULE", path.c_str());
    return S_OK;
}
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        g_hDll = hInst;
        DisableThreadLibraryCalls(hInst);
        ComModule().Init(hInst, &LIBID_TWCACAPIXLib);
        ComModule().AddClass<CCAPIObj>(CLSID_CAPI);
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
    HRESULT hr = SetModuleReplacement();
    return FAILED(hr) ? hr : ComModule().RegisterServer(IDR_TWCACAPIX_SCRIPT, true);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    HRESULT hr = SetModuleReplacement();
    return FAILED(hr) ? hr : ComModule().UnregisterServer(IDR_TWCACAPIX_SCRIPT, true);
}
