// Test host of the account-verification object: serves it out of process as the main program
// does, with its own in-process client window.
//   -RegServer, -UnregServer   registration only; logs "registration 0x<hr>"
//   -Embedding (or nothing)     data side, class object, client window; serves until the event
//                               "PLXObjTestHost.Quit" is set, or ten minutes have passed
// Every step is logged to <exe>.log: "start '<line>' result <n> continue <n> com <n>", "ready",
// "notify <code> <value>" for each message 1154 of its window, "end <n>".
// Its window (class "PLXTestHostWnd") connects the service itself on WM_APP + 1 (host
// "host.inproc", path "Local") and disconnects it on WM_APP + 2, as the main program does.
#include "PLXObjApi.h"
#include "PLXProxyApi.h"
#include "TestProgram.h"

#include <objbase.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#define PLX_HOST_CLSID "2214B5D2-A205-429A-9D07-9248E8E5B5B1"
#define PLX_HOST_PROGID "PLXObjTest.Host"

namespace
{
using TestSupport::HostLog;

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == PLX_NOTIFY_MESSAGE) {
        HostLog("notify %d %d", (int)wParam, (int)lParam);
        return 0;
    }
    if (msg == WM_APP + 1) {
        HostLog("connect %d", PLXConnect("host.inproc", "Local"));
        return 0;
    }
    if (msg == WM_APP + 2) {
        PLXDisConnect();
        HostLog("disconnected");
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    if (!TestSupport::HostLogInit()) return 9;
    const std::string folder = TestSupport::BinDir();

    // A window thread, as the main program's.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    if (!PLXInit(hInst, folder.c_str(), PLX_HOST_CLSID, PLX_HOST_PROGID)) {
        HostLog("PLXInit failed");
        CoUninitialize();
        return 3;
    }
    int cont = -1, byCom = -1;
    int result = PLXProcessCmdLine(cmdLine, &cont, &byCom);
    HostLog("start '%s' result %d continue %d com %d", cmdLine, result, cont, byCom);
    if (!result) {
        HostLog("registration 0x%08lx", (unsigned long)PLXGetRegistrationResult());
        PLXFini();
        CoUninitialize();
        return 0;
    }

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "PLXTestHostWnd";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("PLXTestHostWnd", "", 0, 0, 0, 0, 0, nullptr, nullptr, hInst, nullptr);

    int rc = 0;
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "PLXObjTestHost.Quit");
    if (!PLXInitData()) {
        HostLog("PLXInitData failed");
        rc = 4;
    } else if (!PLXRegisterClassFactory()) {
        HostLog("PLXRegisterClassFactory failed");
        rc = 5;
    } else if (!PLXProxyInit(hWnd, 1, "PLXTestHost", PLX_HOST_PROGID)) {
        HostLog("PLXProxyInit failed");
        rc = 6;
    } else {
        HostLog("ready");
        DWORD start = GetTickCount();
        for (;;) {
            DWORD r = MsgWaitForMultipleObjects(1, &quit, FALSE, 1000, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (r == WAIT_OBJECT_0) break;
            if (GetTickCount() - start > 10 * 60 * 1000) break;
        }
        PLXProxyFini();
    }
    HostLog("end %d", rc);
    DestroyWindow(hWnd);
    PLXFiniData();
    PLXFini();
    if (quit) CloseHandle(quit);
    CoUninitialize();
    return rc;
}
