// Exports of ZMAddinTLR.dll: the COM module of the add-in object.
#include "Addin.h"
#include "resource.h"

namespace
{
HINSTANCE g_hDll = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDll = hInst;
        DisableThreadLibraryCalls(hInst);
        CComModule& module = ComModule();
        module.Init(hInst, &LIBID_ZMADDINLib);
        module.AddClass<CAddin>(CLSID_Addin);
    } else if (reason == DLL_PROCESS_DETACH) {
        ComModule().Term();
    }
    return TRUE;
}

static HRESULT SetModuleReplacement()
{
    std::wstring path;
    HRESULT hr = CComModule::ScriptModulePath(g_hDll, &path);
    if (FAILED(hr)) return hr;
    ComModule().SetReplacement(L"MODULE", path.c_str());
    return S_OK;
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
    return FAILED(hr) ? hr : ComModule().RegisterServer(IDR_ADDIN_SCRIPT, true);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    HRESULT hr = SetModuleReplacement();
    return FAILED(hr) ? hr : ComModule().UnregisterServer(IDR_ADDIN_SCRIPT, true);
}
