// Exports of doZirudHKHelper.dll: the control's class object and self-registration.
#include "CAHelperCtrl.h"
#include "CAHelperRes.h"

#include <olectl.h>

const CLSID CLSID_DoZirudHKHelperPropPage = {0x7BA0BAA9, 0x1735, 0x402F, {0x98, 0x38, 0x58, 0xE3, 0x7F, 0x1D, 0xF0, 0xBA}};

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
    if (FAILED(ComRegisterTypeLib(g_hDll)))
        return SELFREG_E_TYPELIB;
    if (FAILED(SetModuleReplacement()) || FAILED(ComModule().UpdateRegistryFromResource(IDR_CAHELPER_SCRIPT, true)))
        return SELFREG_E_CLASS;
    return ComRegisterSafeCategories(CLSID_DoZirudHKHelper);
}

// Every step runs; the first failure is reported.
extern "C" HRESULT WINAPI DllUnregisterServer()
{
    HRESULT hr = ComUnregisterSafeCategories(CLSID_DoZirudHKHelper);
    const HRESULT hrLib = ComUnregisterTypeLib(g_hDll);
    if (SUCCEEDED(hr) && FAILED(hrLib))
        hr = SELFREG_E_TYPELIB;
    HRESULT hrClass = SetModuleReplacement();
    if (SUCCEEDED(hrClass))
        hrClass = ComModule().UpdateRegistryFromResource(IDR_CAHELPER_SCRIPT, false);
    if (SUCCEEDED(hr) && FAILED(hrClass))
        hr = SELFREG_E_CLASS;
    return hr;
}
