// Exports of doZirudHKEKeyHelper.dll: the control's class object and self-registration.
#include "EKeyHelperCtrl.h"
#include "EKeyHelperRes.h"

// Connects the control and its property page to the DLL's COM entry points: loading the module
// enters both classes in the module object, which then answers class-object and unload requests,
// while registration works from the script resource and the control's class id.
const CLSID CLSID_DoZirudHKEKeyHelperPropPage = {0x0A215BF7, 0x4D3F, 0x49C4, {0x80, 0xBF, 0xFB, 0x97, 0x54, 0x9C, 0x18, 0x94}};

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        DisableThreadLibraryCalls(hInst);
        CComModule& module = ComModule();
        // The module object is set up with its instance and type library before the classes are
        // added to it.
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
    return ComDllRegisterControl(IDR_EKEYHELPER_SCRIPT, CLSID_DoZirudHKEKeyHelper);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return ComDllUnregisterControl(IDR_EKEYHELPER_SCRIPT, CLSID_DoZirudHKEKeyHelper);
}
