// Test host of the trading object: serves it out of process as the main program does.
//   -RegServer, -UnregServer   registration only (exit code 0 when it worked, 7 when not)
//   -Embedding (or nothing)     reads the configuration beside it, registers the class object and
//                               serves until the event "KRObjTestHost.Quit" is set (ten minutes
//                               at most)
#include "KRObj.h"

#include <objbase.h>

#define KR_HOST_CLSID "5B0E3C71-2D4A-4E8F-9A61-7C3B2D1E0F49"
#define KR_HOST_PROGID "KRObjTest.Host"

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    if (!KRInit(hInst, KR_HOST_CLSID, KR_HOST_PROGID))
    {
        CoUninitialize();
        return 3;
    }
    int cont = -1, byCom = -1;
    if (!KRProcessCmdLine(cmdLine, &cont, &byCom))
    {
        const HRESULT hr = KRGetRegistrationResult();
        KRFini();
        CoUninitialize();
        return SUCCEEDED(hr) ? 0 : 7;
    }
    int rc = 0;
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "KRObjTestHost.Quit");
    if (!KRInitData("Software\\KRObjTest", "1.0", "127.0.0.1"))
        rc = 4;
    else if (!KRRegisterClassFactory())
        rc = 5;
    else
    {
        const DWORD start = GetTickCount();
        for (;;)
        {
            const DWORD r = MsgWaitForMultipleObjects(1, &quit, FALSE, 1000, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            if (r == WAIT_OBJECT_0 || GetTickCount() - start > 10 * 60 * 1000)
                break;
        }
    }
    KRFini();
    if (quit)
        CloseHandle(quit);
    CoUninitialize();
    return rc;
}
