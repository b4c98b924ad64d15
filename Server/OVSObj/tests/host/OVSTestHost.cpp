// Test host of the login service object: registers the class object as a local server, as
// the main program does, and joins as an application ("OVSTestHost") through OVSProxy.
//   /RegServer, /UnregServer   registration only
//   -Embedding (or nothing)     serve; quits on message type 199 or after ten minutes
// Application messages it answers (type -> what it does):
//   100  sends type 101 with the same parameter to every other application
//   110  sends type 111 with its process id
//   102  writes the trade-server registry: server "TS1", status 1 twice, an account with a
//        holding, a trading date twice, then clears the accounts
//   104  logs out (a status event 999 for every client)
//   106  takes a login reply whose user menu holds two top menus, then sends type 107
//   199  quits after a second
// Built twice with different class ids and ProgIDs (OVSTEST_HOST_*), one per test program.
#include "OVSObjApi.h"
#include "OVSProxyApi.h"
#include "TestProgram.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#define HOST_APP "OVSTestHost"
#define WM_OVSNOTIFY (WM_USER + 110)

namespace
{
long g_id = 0;
using TestSupport::HostLog;

void TradeScript()
{
    OVS_TSINFO ts = {};
    strcpy(ts.szID, "TS1");
    strcpy(ts.szLabel, "Trade 1");
    OVSAddTS(&ts);
    OVSSetTSStatus("TS1", 1);
    OVSSetTSStatus("TS1", 1);
    OVS_ACCOUNTINFO acc = {};
    acc.nType = 2;
    strcpy(acc.szID, "ACC1");
    OVSAddTSAccount("TS1", &acc);
    OVSSetAccountHolding("TS1", "ACC1", 2, "2330,1000");
    OVSSetAccountHolding("TS1", "ACC1", 2, "2330,1000");
    OVS_TDATE d = {1700000000, 1, 1699900000};
    OVSSetTDate("TS1", 0, &d);
    OVSSetTDate("TS1", 0, &d);
}

void OnAppMessage(const OVSAppNotifyPayload& p)
{
    HostLog("app message %ld from %s: %s", (long)p.nMsgType, p.szAppID, p.szParam);
    char text[32];
    switch (p.nMsgType) {
    case 100:
        OVSCall(HOST_APP, g_id, 101, p.szParam);
        break;
    case 110:
        snprintf(text, sizeof(text), "%lu", GetCurrentProcessId());
        OVSCall(HOST_APP, g_id, 111, text);
        break;
    case 102:
        TradeScript();
        break;
    case 104:
        OVSLogout(nullptr);
        break;
    case 106:
        snprintf(text, sizeof(text), "%d",
                 OVSDefaultLogin("<Result><Data><KNKey>K</KNKey><UserMenu><TopMenu>"
                                 "<Menu ID='0' name='Mine'><MenuItem Text='Web' Url='[USER.WEB]/a.aspx?x=1'/></Menu>"
                                 "<Menu ID='1' name='Second'><PopupMenu Text='P'>"
                                 "<MenuItem Text='Page' Url='page://p'/></PopupMenu></Menu>"
                                 "</TopMenu></UserMenu></Data></Result>"));
        OVSCall(HOST_APP, g_id, 107, text);
        break;
    case 199:
        SetTimer(nullptr, 0, 1000, nullptr);
        break;
    }
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_OVSNOTIFY) {
        const int kind = (int)wParam;
        // The service's own messages carry no record.
        if (kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 11) {
            HostLog("direct message %d %ld", kind, (long)lParam);
            return 0;
        }
        BYTE buf[OVSP_NOTIFY_PAYLOAD] = {};
        int got = -1;
        OVSGetNotify((int)lParam, buf, &got);
        if (got != kind) return 0;
        if (kind == OVSNK_APPNOTIFY) {
            OVSAppNotifyPayload p;
            memcpy(&p, buf, sizeof(p));
            p.szAppID[sizeof(p.szAppID) - 1] = 0;
            p.szParam[sizeof(p.szParam) - 1] = 0;
            OnAppMessage(p);
        }
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    if (!TestSupport::HostLogInit()) return 9;
    // A window thread, as the main program's.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    if (!OVSInit(hInst, OVSTEST_HOST_CLSID, OVSTEST_HOST_PROGID)) {
        HostLog("OVSInit failed");
        return 3;
    }
    int run = 0, embedding = 0;
    OVSProcessCmdLine(cmdLine, &run, &embedding);
    HostLog("start '%s' run %d embedding %d", cmdLine, run, embedding);
    if (!run) {
        OVSFini();
        CoUninitialize();
        return 0;
    }
    OVSInitData("Software\\OVSObjTest\\" OVSTEST_HOST_PROGID, "1.0.0.1", "127.0.0.1", 0);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "OVSTestHostWnd";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("OVSTestHostWnd", "", 0, 0, 0, 0, 0, nullptr, nullptr, hInst, nullptr);
    OVSSetNotify(hWnd);
    int rc = 0;
    if (!OVSRegisterClassFactory()) {
        HostLog("OVSRegisterClassFactory failed");
        rc = 4;
    } else if (!OVSPInit(hWnd, 1, OVSTEST_HOST_PROGID)) {
        HostLog("OVSPInit failed");
        rc = 5;
    } else {
        g_id = OVSGetNewID(HOST_APP);
        HostLog("register %ld: %d", g_id, OVSRegister(HOST_APP, g_id));
        SetTimer(nullptr, 0, 10 * 60 * 1000, nullptr);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == WM_TIMER && !msg.hwnd) break;
            DispatchMessageA(&msg);
        }
        OVSPFini();
    }
    HostLog("end %d", rc);
    DestroyWindow(hWnd);
    OVSFiniData();
    OVSFini();
    CoUninitialize();
    return rc;
}
