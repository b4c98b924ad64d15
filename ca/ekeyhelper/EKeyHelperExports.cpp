// Exports of doZirudHKEKeyHelper.dll: the control's class object and self-registration.
#include "EKeyHelperCtrl.h"
#include "EKeyHelperRes.h"

#include <olectl.h>

const CLSID CLSID_DoZirudHKEKeyHelperPropPage = {0x0A215BF7, 0x4D3F, 0x49C4, {0x80, 0xBF, 0xFB, 0x97, 0x54, 0x9C, 0x18, 0x94}};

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
        module.Init(hInst, &LIBID_DOZIRUDHKEKEYHELPERLib);
        module.AddClass<CDoZirudHKEKeyHelperPropPage>(CLSID_DoZirudHKEKeyHelperPropPage);
        module.AddClass<CDoZirudHKEKeyHelperCtrl>(CLSID_DoZirudHKEKeyHelper);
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
    if (FAILED(SetModuleReplacement()) || FAILED(ComModule().UpdateRegistryFromResource(IDR_EKEYHELPER_SCRIPT, true)))
        return SELFREG_E_CLASS;
    return ComRegisterSafeCategories(CLSID_DoZirudHKEKeyHelper);
}

// Every step runs; the first failure is reported.
extern "C" HRESULT WINAPI DllUnregisterServer()
{
    HRESULT hr = ComUnregisterSafeCategories(CLSID_DoZirudHKEKeyHelper);
    const HRESULT hrLib = ComUnregisterTypeLib(g_hDll);
    if (SUCCEEDED(hr) && FAILED(hrLib))
        hr = SELFREG_E_TYPELIB;
    HRESULT hrClass = SetModuleReplacement();
    if (SUCCEEDED(hrClass))
        hrClass = ComModule().UpdateRegistryFromResource(IDR_EKEYHELPER_SCRIPT, false);
    if (SUCCEEDED(hr) && FAILED(hrClass))
        hr = SELFREG_E_CLASS;
    return hr;
}
