// Test host of the message object: serves it out of process as the main program does.
//   -RegServer, -UnregServer   registration only; logs "registration 0x<hr>"
//   -Embedding (or nothing)     data side and class object, with one stream "R1"/"ACC1" holding
//                               two records; serves until the event "NotiObjTestHost.Quit" is
//                               set, or ten minutes have passed
// Every step is logged to <exe>.log: "start '<line>' result <n> continue <n> com <n>", "ready",
// "end <n>".
#include "NotiObjApi.h"
#include "TestProgram.h"

#include <objbase.h>

#define NOTI_HOST_CLSID "5B0B7C43-2E71-4C55-9D0A-6C1E2F3A4B5D"
#define NOTI_HOST_PROGID "NotiObjTest.Host"

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    using TestSupport::HostLog;
    if (!TestSupport::HostLogInit()) return 9;
    const std::string folder = TestSupport::BinDir();
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    if (!KNMsgInit(hInst, folder.c_str(), NOTI_HOST_CLSID, NOTI_HOST_PROGID)) {
        HostLog("KNMsgInit failed");
        CoUninitialize();
        return 3;
    }
    int cont = -1, byCom = -1;
    int result = KNMsgProcessCmdLine(cmdLine, &cont, &byCom);
    HostLog("start '%s' result %d continue %d com %d", cmdLine, result, cont, byCom);
    if (!result) {
        HostLog("registration 0x%08lx", (unsigned long)KNMsgGetRegistrationResult());
        KNMsgFini();
        CoUninitialize();
        return 0;
    }
    int rc = 0;
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "NotiObjTestHost.Quit");
    if (!KNMsgInitData()) {
        HostLog("KNMsgInitData failed");
        rc = 4;
    } else if (!KNMsgRegisterClassFactory()) {
        HostLog("KNMsgRegisterClassFactory failed");
        rc = 5;
    } else {
        KNMsgSubscribe("R1", "ACC1");
        KNMsgStoreRecord("R1", "ACC1", 1, "first ", 6);
        KNMsgStoreRecord("R1", "ACC1", 2, "second", 6);
        HostLog("ready");
        DWORD start = GetTickCount();
        for (;;) {
            DWORD r = MsgWaitForMultipleObjects(1, &quit, FALSE, 1000, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (r == WAIT_OBJECT_0) break;
            if (GetTickCount() - start > 10 * 60 * 1000) break;
        }
    }
    HostLog("end %d", rc);
    KNMsgFiniData();
    KNMsgFini();
    if (quit) CloseHandle(quit);
    CoUninitialize();
    return rc;
}
