// The main program as a user starts it: a copy installed in its own folder, started as a
// process, watched through its windows, its log and its message boxes.
#include <gtest/gtest.h>

#include "InstalledProgram.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

TEST(AppStart, AddApClampedToFourGivesFiveFramesAndTimedStepsInOrder)
{
    CInstalledProgram prog;
    prog.WriteIni("[App]\r\nAddAP=7\r\n");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    EXPECT_FALSE(IsWindowVisible(hMgr));
    ASSERT_EQ(WaitForFramesOrEnd(h, prog.PidOf(h), 5), 5) << prog.Log();

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"CovApp: InitInstance", "MgrOvs InitPre", "MgrKn InitPre", "MgrKR InitPre", "MgrMsg InitPre",
                  "MgrPLX InitPre", "OvcInitPre\t\tTimeCost:", "MgrKR InitPos", "MgrMsg InitPos",
                  "CFrameMgr::Init\t\tTimeCost:", "OvcInitPos\t\tTimeCost:",
                  // the window's standard close destroys it: the inner steps end first (the managers in
                  // the reverse order)
                  "MgrMsg Term", "MgrKR Term", "OvcTerm\t\tTimeCost:", "CFrameMgr::OnDestroy\t\tTimeCost:",
                  "CFrameMgr::OnClose\t\tTimeCost:",
                  "CovApp: ExitInstance"})) << log;
}

TEST(AppStart, AddApBelowZeroAndMissingIniGiveOneFrame)
{
    const char* inis[] = {"[App]\r\nAddAP=-2\r\n", NULL};
    for (const char* ini : inis)
    {
        CInstalledProgram prog;
        if (ini != NULL)
            prog.WriteIni(ini);
        HANDLE h = prog.Start();
        ASSERT_NE(h, nullptr);
        HWND hMgr = WaitForFrameMgr(h);
        ASSERT_NE(hMgr, nullptr);
        EXPECT_EQ(WaitForFrames(prog.PidOf(h), 1), 1) << (ini ? ini : "no ov.ini");
        Sleep(300);
        EXPECT_EQ(CountFrames(prog.PidOf(h)), 1);
        EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    }
}

TEST(AppStart, SecondInstanceHandsOverToTheFirst)
{
    CInstalledProgram prog;
    prog.WriteIni("[App]\r\nAddAP=1\r\n");
    HANDLE h1 = prog.Start();
    HWND hMgr = WaitForFrameMgr(h1);
    ASSERT_NE(hMgr, nullptr);
    DWORD pid1 = prog.PidOf(h1);
    ASSERT_EQ(WaitForFrames(pid1, 2), 2);

    // All frames open: the second start ends at once and the first reports 35002.
    HANDLE h2 = prog.Start();
    ASSERT_EQ(WaitForSingleObject(h2, 60000), WAIT_OBJECT_0);
    DWORD pid2 = prog.PidOf(h2);
    EXPECT_EQ(CountFrames(pid2), 0);
    EXPECT_TRUE(WaitForText(prog, "每個螢幕最多只能執行一個", true)) << prog.Boxes();
    EXPECT_EQ(CountFrames(pid1), 2);

    // One frame closed: the next second start makes the first open exactly one again.
    HWND hFrame = FindMainFrame(pid1);
    ASSERT_NE(hFrame, nullptr);
    PostMessageA(hFrame, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForFrames(pid1, 1), 1);
    HANDLE h3 = prog.Start();
    ASSERT_EQ(WaitForSingleObject(h3, 60000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForFrames(pid1, 2), 2);
    EXPECT_EQ(CloseAndWait(hMgr, h1), 0u);
}

TEST(AppStart, AppListRecordAndHistoryOnVersionChange)
{
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAppListKey);
    {
        CInstalledProgram prog;
        HANDLE h = prog.Start();
        HWND hMgr = WaitForFrameMgr(h);
        ASSERT_NE(hMgr, nullptr);
        EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    }
    EXPECT_EQ(ReadAppListValue("Name"), "泰洛環宇通");
    EXPECT_EQ(ReadAppListValue("Executable"), "ovkTALOR.exe");
    EXPECT_EQ(ReadAppListValue("CfgFile"), "ovkTALOR.xml");
    EXPECT_EQ(ReadAppListValue("Version"), "1.10.0.0");
    EXPECT_EQ(ReadAppListValue("InstallDate"), Today());
    std::string lang = ReadAppListValue("Lang");
    EXPECT_NE(lang, "<missing>");
    HKEY hHist = NULL;
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kAppListKey) + "\\History").c_str(), 0, KEY_READ, &hHist),
              ERROR_SUCCESS);

    // An older version and install date stored: the next start keeps them as Hist0.
    HKEY hKey = NULL;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppListKey, 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
    RegSetValueExA(hKey, "Version", 0, REG_SZ, (const BYTE*)"1.9.0.0", 8);
    RegSetValueExA(hKey, "InstallDate", 0, REG_SZ, (const BYTE*)"20240101", 9);
    RegCloseKey(hKey);
    {
        CInstalledProgram prog;
        HANDLE h = prog.Start();
        HWND hMgr = WaitForFrameMgr(h);
        ASSERT_NE(hMgr, nullptr);
        EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    }
    EXPECT_EQ(ReadAppListValue("Hist0", "History"), "20240101,1.9.0.0," + lang);
    EXPECT_EQ(ReadAppListValue("Version"), "1.10.0.0");
    EXPECT_EQ(ReadAppListValue("InstallDate"), Today());
}

TEST(AppStart, CopyDataTextReachesTheFirstFrameSymbolEntry)
{
    CInstalledProgram prog;
    HANDLE h = prog.Start();
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr);
    ASSERT_EQ(WaitForFrames(prog.PidOf(h), 1), 1);
    // Only the first cbData characters count.
    const char text[] = "2330XYZ";
    COPYDATASTRUCT cds = {0, 4, (PVOID)text};
    SendMessageA(hMgr, WM_COPYDATA, 0, (LPARAM)&cds);
    // The text is in the frame's symbol entry; the frame runs 6479 on it once the login service
    // reports the start-up state ready (no login here: the frame manager's tests run it).
    EXPECT_STREQ(SymbolEntryText(prog.PidOf(h)).c_str(), "2330");
    EXPECT_EQ(prog.Log().find("Symbol entry: 2330X"), std::string::npos);
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The program registers itself as the local server of the login and market-data objects, and a
// client that creates them by ProgID gets them from a started program.
TEST(AppStart, ServesItsServiceObjectsByProgId)
{
    CInstalledProgram prog;
    HANDLE hReg = prog.Start("-RegServer");
    ASSERT_NE(hReg, nullptr);
    ASSERT_EQ(WaitForSingleObject(hReg, 120000), WAIT_OBJECT_0);
    EXPECT_EQ(FindWindowA(kFrameMgrClass, NULL), nullptr);

    const char* classIds[] = {"{FC567F4D-B343-41bc-A4DC-F38B83AA9732}", "{8D352491-0635-4afa-A67C-FB1F316847E4}",
                              "{7C74EEB7-6233-4818-8250-B388BC735AAE}", "{83F629DF-6F0D-4431-ADB1-DB4C0FED966F}",
                              "{CB795446-EEEB-4f07-A366-116219165586}"};
    for (const char* clsid : classIds)
    {
        char server[MAX_PATH] = "";
        DWORD size = sizeof(server);
        std::string key = std::string("CLSID\\") + clsid + "\\LocalServer32";
        ASSERT_EQ(RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), NULL, RRF_RT_REG_SZ, NULL, server, &size), ERROR_SUCCESS)
            << clsid;
        // The registration writes the short form of the path.
        char longPath[MAX_PATH] = "";
        GetLongPathNameA(server, longPath, MAX_PATH);
        EXPECT_STRCASEEQ(longPath, (prog.Dir() + "\\ovkTALOR.exe").c_str()) << server;
    }

    // COM starts the server from this process: it takes this environment.
    SetEnvironmentVariableA("OVLOG_LEVEL", "8");
    SetEnvironmentVariableA("OV_MSGBOX_ANSWER", "1");
    SetEnvironmentVariableA("OV_MSGBOX_LOG", (prog.Dir() + "\\boxes.log").c_str());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)));
    const wchar_t* progIds[] = {L"KNObj.ApplicationTLR", L"OVSObj.OVSAppTLR", L"PLXObj.ApplicationTLR",
                                L"KRObj.KRAppTLR", L"NotiObj.ApplicationTLR"};
    for (const wchar_t* progId : progIds)
    {
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        IDispatch* pDisp = NULL;
        HRESULT hr = CoCreateInstance(clsid, NULL, CLSCTX_LOCAL_SERVER, IID_IDispatch, (void**)&pDisp);
        EXPECT_EQ(hr, S_OK);
        if (pDisp != NULL)
            pDisp->Release();
    }
    CoUninitialize();

    // The program the system started for the objects is an ordinary running instance.
    HWND hMgr = FindWindowA(kFrameMgrClass, NULL);
    ASSERT_NE(hMgr, nullptr);
    DWORD pid = 0;
    GetWindowThreadProcessId(hMgr, &pid);
    HANDLE hServer = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    ASSERT_NE(hServer, nullptr);
    PostMessageA(hMgr, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(hServer, 120000) != WAIT_OBJECT_0)
    {
        ADD_FAILURE() << "the server did not end";
        TerminateProcess(hServer, 1);
    }
    CloseHandle(hServer);
}

TEST(AppStart, FailingSecondStepStopsTheStart)
{
    CInstalledProgram prog("ovkapp_testhost.exe");
    HANDLE h = prog.Start("", IDOK, "OVKAPP_TEST_MODE=failpos");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, 120000), WAIT_OBJECT_0) << prog.Log();
    std::string log = prog.Log();
    EXPECT_NE(log.find("COvcMgr::InitPos Failed: MgrKR2\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("TestMgr InitPos after failure"), std::string::npos) << log;
    EXPECT_NE(prog.Boxes().find("應用程式 泰洛環宇通 開啟失敗"), std::string::npos) << prog.Boxes();
    EXPECT_EQ(CountFrames(prog.PidOf(h)), 0);
}

// The start gives the font manager the system parameters' faces (the built-in ones when the
// parameters name none); the exit empties its cache.
TEST(AppStart, FontManagerTakesTheSystemFacesAndIsClearedAtExit)
{
    struct
    {
        const char* pszSysParam;
        const char* pszFaces;
    } cases[] = {{"<SysParam TextFont='Arial' DigitFont='Tahoma'/>", "faces=Arial,Tahoma"},
                 {"<SysParam TextFont='' DigitFont='Tahoma'/>", "faces=新細明體,Tahoma"},
                 {NULL, "faces=新細明體,Verdana"}};
    for (const auto& c : cases)
    {
        CInstalledProgram prog("ovkapp_testhost.exe");
        if (c.pszSysParam != NULL)
        {
            CreateDirectoryA((prog.Dir() + "\\User").c_str(), NULL);
            CreateDirectoryA((prog.Dir() + "\\User\\Data").c_str(), NULL);
            std::ofstream out(prog.Dir() + "\\User\\Data\\SysParam.xml", std::ios::binary);
            out << c.pszSysParam;
        }
        HANDLE h = prog.Start("", IDOK, "OVKAPP_TEST_MODE=fonts");
        ASSERT_NE(h, nullptr);
        HWND hMgr = WaitForFrameMgr(h);
        ASSERT_NE(hMgr, nullptr) << prog.Log();
        EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
        // The font asked for is cached beside those the first frame's windows took; none is left
        // after the exit.
        const std::string fonts = ReadFile(prog.Dir() + "\\fonts.txt");
        int nCached = 0;
        char szRest[32] = "";
        const std::string strFaces = std::string(c.pszFaces) + "\n";
        ASSERT_EQ(fonts.compare(0, strFaces.size(), strFaces), 0) << fonts;
        ASSERT_EQ(sscanf(fonts.c_str() + strFaces.size(), "cached=%d\n%31[^\n]", &nCached, szRest), 2) << fonts;
        EXPECT_GE(nCached, 1);
        EXPECT_STREQ(szRest, "after exit=0");
    }
}

// Where no window can be made (as without a display), the start ends at the manager window with
// its error box, and the process exits by itself without a crash report.
TEST(AppStart, NoWindowEndsTheStartWithItsErrorBox)
{
    CInstalledProgram prog("ovkapp_testhost.exe");
    HANDLE h = prog.Start("", IDOK, "OVKAPP_TEST_MODE=nowindow");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, 120000), WAIT_OBJECT_0) << prog.Log();
    DWORD dwCode = 0;
    ASSERT_TRUE(GetExitCodeProcess(h, &dwCode));
    EXPECT_EQ(dwCode & 0xC0000000u, 0u) << std::hex << dwCode;
    EXPECT_NE(prog.Boxes().find("主程式初始時失敗"), std::string::npos) << prog.Boxes();
    EXPECT_NE(prog.Log().find("CovApp: ExitInstance"), std::string::npos) << prog.Log();
    EXPECT_EQ(ReadFile(prog.Dir() + "\\LOG\\ov" + Today() + ".rpt"), "");
}

TEST(AppStart, AccessViolationWritesTheCrashReport)
{
    CInstalledProgram prog("ovkapp_testhost.exe");
    HANDLE h = prog.Start("", IDOK, "OVKAPP_TEST_MODE=crash");
    ASSERT_NE(h, nullptr);
    // The writer holds the report unshared until it is complete: once it can be read with its
    // call stack, it is whole. What the system does with the crashed process afterwards (a
    // debugger under Wine) is not the program's.
    std::string path = prog.Dir() + "\\LOG\\ov" + Today() + ".rpt";
    std::string rpt;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 120000; Sleep(100))
    {
        const bool ended = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
        rpt = ReadFile(path);
        if (rpt.find("Call stack:") != std::string::npos || ended)
            break;
    }
    TerminateProcess(h, 1);
    ASSERT_FALSE(rpt.empty());
    EXPECT_EQ(rpt.find(std::string(72, '-')), 0u) << rpt;
    EXPECT_NE(rpt.find("] Exception from [ExceptionLogger]"), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("Exception code: C0000005 ACCESS_VIOLATION"), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("Fault address:  "), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("ovkapp_testhost.exe"), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("Registers:"), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("CS:RIP:"), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("Call stack:"), std::string::npos) << rpt;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The installer names the login server; the program does not start without one.
    HKEY hKey = NULL;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Ovs", 0, NULL, 0, KEY_WRITE, NULL,
                        &hKey, NULL) == ERROR_SUCCESS)
    {
        const char primary[] = "127.0.0.1:9/OVSSvr";
        RegSetValueExA(hKey, "Primary", 0, REG_SZ, (const BYTE*)primary, sizeof(primary));
        RegCloseKey(hKey);
    }
    int rc = RUN_ALL_TESTS();

    // The installed copies are gone: the program of the build registers the service objects again.
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string bin(path);
    bin = bin.substr(0, bin.find_last_of('\\'));
    std::string cmd = "\"" + bin + "\\ovkTALOR.exe\" -RegServer";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, bin.c_str(), &si, &pi))
    {
        WaitForSingleObject(pi.hProcess, 120000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    return rc;
}
