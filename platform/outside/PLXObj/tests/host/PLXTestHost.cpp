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

#include <objbase.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#define PLX_HOST_CLSID "2214B5D2-A205-429A-9D07-9248E8E5B5B1"
#define PLX_HOST_PROGID "PLXObjTest.Host"

namespace
{
char g_log[MAX_PATH];

void Log(const char* format, ...)
{
    FILE* f = fopen(g_log, "a");
    if (!f) return;
    va_list args;
    va_start(args, format);
    fprintf(f, "%lu ", GetCurrentProcessId());
    vfprintf(f, format, args);
    fputc('\n', f);
    va_end(args);
    fclose(f);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == PLX_NOTIFY_MESSAGE) {
        Log("notify %d %d", (int)wParam, (int)lParam);
        return 0;
    }
    if (msg == WM_APP + 1) {
        Log("connect %d", PLXConnect("host.inproc", "Local"));
        return 0;
    }
    if (msg == WM_APP + 2) {
        PLXDisConnect();
        Log("disconnected");
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    char folder[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, folder, MAX_PATH - 5);
    if (n == 0 || n >= MAX_PATH - 5) return 9;
    strcpy(g_log, folder);
    strcpy(g_log + n, ".log");
    char* slash = strrchr(folder, '\\');
    if (slash) slash[1] = 0;

    // A window thread, as the main program's.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    if (!PLXInit(hInst, folder, PLX_HOST_CLSID, PLX_HOST_PROGID)) {
        Log("PLXInit failed");
        CoUninitialize();
        return 3;
    }
    int cont = -1, byCom = -1;
    int result = PLXProcessCmdLine(cmdLine, &cont, &byCom);
    Log("start '%s' result %d continue %d com %d", cmdLine, result, cont, byCom);
    if (!result) {
        Log("registration 0x%08lx", (unsigned long)PLXGetRegistrationResult());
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
        Log("PLXInitData failed");
        rc = 4;
    } else if (!PLXRegisterClassFactory()) {
        Log("PLXRegisterClassFactory failed");
        rc = 5;
    } else if (!PLXProxyInit(hWnd, 1, "PLXTestHost", PLX_HOST_PROGID)) {
        Log("PLXProxyInit failed");
        rc = 6;
    } else {
        Log("ready");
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
    Log("end %d", rc);
    DestroyWindow(hWnd);
    PLXFiniData();
    PLXFini();
    if (quit) CloseHandle(quit);
    CoUninitialize();
    return rc;
}
