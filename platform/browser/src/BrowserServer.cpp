// ovkbrowser.exe: the web browser stand-in's local server.
//   -RegServer / -UnregServer   write / remove its LocalServer32 under the browser's class id
//   -Embedding (or nothing)      serve browser objects on this thread until the last one is
//                                released (a server no client reaches ends after a minute)
#include "BrowserStandIn.h"
#include "ovkbrowser.h"

namespace
{
DWORD g_mainThread = 0;
const UINT_PTR kIdleTimer = 1;
const UINT kIdleMs = 60 * 1000;

void OnLastUnlock(void*)
{
    PostThreadMessageW(g_mainThread, WM_QUIT, 0, 0);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    g_mainThread = GetCurrentThreadId();
    BrowserLogAsServer();
    // The browser windows and their objects live on this thread.
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) return 2;
    CComModule& module = ComModule();
    module.Init(hInst, nullptr);
    CLSID clsid;
    hr = ComClassIdFromText(OVK_BROWSER_CLSID_TEXT, &clsid);
    if (SUCCEEDED(hr)) hr = ComSetHostReplacements(module, hInst, clsid, "");
    if (FAILED(hr)) return 3;
    module.AddClass<CBrowserStandIn>(clsid);

    int rc = 0;
    switch (ComParseServerCommandLine(cmdLine)) {
    case ComSwitchRegServer:
        rc = SUCCEEDED(module.UpdateRegistryFromResource(OVK_BROWSER_SCRIPT_ID, true)) ? 0 : 1;
        break;
    case ComSwitchUnregServer:
        rc = SUCCEEDED(module.UpdateRegistryFromResource(OVK_BROWSER_SCRIPT_ID, false)) ? 0 : 1;
        break;
    default: {
        BrowserLog(L"Start " + std::to_wstring(GetCurrentProcessId()));
        module.SetLockHooks(nullptr, &OnLastUnlock, nullptr);
        hr = module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
        if (SUCCEEDED(hr)) hr = module.ResumeClassObjects();
        if (FAILED(hr)) {
            BrowserLog(L"RegisterClassObjects failed");
            rc = 1;
        } else {
            SetTimer(nullptr, kIdleTimer, kIdleMs, nullptr);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                if (msg.hwnd == nullptr && msg.message == WM_TIMER && module.GetLockCount() == 0) break;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            module.RevokeClassObjects();
        }
        BrowserLog(L"End");
        break;
    }
    }
    module.Term();
    CoUninitialize();
    return rc;
}
