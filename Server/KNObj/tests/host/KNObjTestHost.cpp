// Test host of the market-data object: serves it out of process as the main program does.
//   -RegServer, -UnregServer   registration only (exit code 0)
//   -Embedding (or nothing)     KNInitData, class object, KNServerOK; serves until the event
//                               "KNObjTestHost.Quit" is set, or ten minutes have passed
// With KNOBJ_HOST_PARSE_ONLY=1 in the environment it stops right after KNProcessCmdLine.
// Every step is logged to <exe>.log: "start '<line>' continue <n> embedded <n>", "ready", "end <n>".
// Host folder: the program's folder (Config\KNDB and KNRTSP.dll sit there).
#include "KNObjApi.h"
#include "TestProgram.h"

#include <objbase.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define KNOBJ_HOST_CLSID "3C9D2E71-5B8A-4F06-9D1C-6E2A7B4F8C10"
#define KNOBJ_HOST_PROGID "KNObjTest.Host"

namespace
{
using TestSupport::HostLog;
} // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    if (!TestSupport::HostLogInit()) return 9;
    const std::string folder = TestSupport::ProgramFolder();

    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    if (!KNInit(hInst, folder.c_str(), KNOBJ_HOST_CLSID, KNOBJ_HOST_PROGID)) {
        HostLog("KNInit failed");
        CoUninitialize();
        return 3;
    }
    int cont = -1, embedded = -1;
    int result = KNProcessCmdLine(cmdLine, &cont, &embedded);
    HostLog("start '%s' result %d continue %d embedded %d", cmdLine, result, cont, embedded);
    char parseOnly[8] = "";
    GetEnvironmentVariableA("KNOBJ_HOST_PARSE_ONLY", parseOnly, sizeof(parseOnly));
    if (!result || strcmp(parseOnly, "1") == 0) {
        KNFini();
        CoUninitialize();
        return 0;
    }

    int rc = 0;
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "KNObjTestHost.Quit");
    if (!KNInitData("KWTL")) {
        HostLog("KNInitData failed");
        rc = 4;
    } else if (!KNRegisterClassFactory()) {
        HostLog("KNRegisterClassFactory failed");
        rc = 5;
    } else {
        // A test may hand the host a feed to connect to:
        // KNOBJ_HOST_FEED=cookie|providers|apps|exchanges|host|host2|port
        char feed[1024] = "";
        DWORD got = GetEnvironmentVariableA("KNOBJ_HOST_FEED", feed, sizeof(feed));
        if (got > 0 && got < sizeof(feed)) {
            const char* part[7] = {};
            int parts = 0;
            for (char* p = feed; parts < 7; ++parts) {
                part[parts] = p;
                char* bar = strchr(p, '|');
                if (!bar) { ++parts; break; }
                *bar = 0;
                p = bar + 1;
            }
            if (parts == 7) {
                KNSetAuth(part[0], part[1], part[2], part[3]);
                HostLog("feed connect %d", KNRTConnect(part[4], part[5], atoi(part[6]), 0));
            } else {
                HostLog("KNOBJ_HOST_FEED needs 7 parts");
            }
        }
        KNServerOK();
        HostLog("ready");
        DWORD start = GetTickCount();
        for (;;) {
            DWORD r = MsgWaitForMultipleObjects(1, &quit, FALSE, 1000, QS_ALLINPUT);
            if (r == WAIT_OBJECT_0) break;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (GetTickCount() - start > 10 * 60 * 1000) break;
        }
    }
    HostLog("end %d", rc);
    KNFiniData();
    KNFini();
    if (quit) CloseHandle(quit);
    CoUninitialize();
    return rc;
}
