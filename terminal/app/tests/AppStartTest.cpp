// The main program as a user starts it: a copy installed in its own folder, started as a
// process, watched through its windows, its log and its message boxes.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kFrameMgrClass[] = "OVKFrameMgrOVKTALOR";
const char kAppListKey[] = "Software\\諾萬資訊\\VIVEDUR\\AppList\\OVKTALOR";

std::string BinFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

bool CopyTree(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), NULL);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    do
    {
        std::string name = fd.cFileName;
        if (name == "." || name == "..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return true;
}

void DeleteTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path);
            else
            {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Today()
{
    time_t now = time(NULL);
    struct tm local;
    localtime_s(&local, &now);
    char buf[16];
    strftime(buf, sizeof(buf), "%Y%m%d", &local);
    return buf;
}

// One installed copy of the program: its folder, ov.ini, processes and outputs.
class CInstalledProgram
{
public:
    explicit CInstalledProgram(const char* exe = "ovkTALOR.exe") : m_exe(exe)
    {
        static int s_count = 0;
        char name[64];
        snprintf(name, sizeof(name), "\\apptest-%lu-%d", GetCurrentProcessId(), ++s_count);
        m_dir = BinFolder() + name;
        DeleteTree(m_dir);
        CreateDirectoryA(m_dir.c_str(), NULL);
        std::string bin = BinFolder();
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((bin + "\\*.dll").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
                CopyFileA((bin + "\\" + fd.cFileName).c_str(), (m_dir + "\\" + fd.cFileName).c_str(), FALSE);
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        CopyFileA((bin + "\\" + m_exe).c_str(), (m_dir + "\\" + m_exe).c_str(), FALSE);
        CopyTree(bin + "\\Config", m_dir + "\\Config");
    }
    ~CInstalledProgram()
    {
        for (HANDLE h : m_processes)
        {
            if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT)
            {
                HWND hWnd = FindWindowA(kFrameMgrClass, NULL);
                if (hWnd != NULL)
                    PostMessageA(hWnd, WM_CLOSE, 0, 0);
                if (WaitForSingleObject(h, 20000) == WAIT_TIMEOUT)
                    TerminateProcess(h, 1);
            }
            CloseHandle(h);
        }
        if (getenv("OVKAPP_KEEP") == NULL)
            DeleteTree(m_dir);
    }

    const std::string& Dir() const { return m_dir; }

    void WriteIni(const char* text)
    {
        std::ofstream out(m_dir + "\\ov.ini", std::ios::binary);
        out << text;
    }

    // Starts the program; boxes are answered with nAnswer and recorded in boxes.log.
    HANDLE Start(const char* args = "", int nAnswer = IDOK, const char* extraEnv = NULL)
    {
        std::string cmd = "\"" + m_dir + "\\" + m_exe + "\" " + args;
        std::vector<char> env;
        auto add = [&env](const std::string& s) { env.insert(env.end(), s.begin(), s.end()); env.push_back('\0'); };
        LPCH block = GetEnvironmentStringsA();
        for (LPCH p = block; *p; p += strlen(p) + 1)
        {
            std::string var = p;
            if (var.rfind("OV_MSGBOX", 0) != 0 && var.rfind("OVKAPP_", 0) != 0 && var.rfind("OVLOG_", 0) != 0)
                add(var);
        }
        FreeEnvironmentStringsA(block);
        add("OVLOG_LEVEL=8");   // the timed steps are information lines
        add("OV_MSGBOX_ANSWER=" + std::to_string(nAnswer));
        add("OV_MSGBOX_LOG=" + m_dir + "\\boxes.log");
        if (extraEnv != NULL)
            add(extraEnv);
        env.push_back('\0');

        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        std::vector<char> cmdBuf(cmd.begin(), cmd.end());
        cmdBuf.push_back('\0');
        if (!CreateProcessA(NULL, cmdBuf.data(), NULL, NULL, FALSE, 0, env.data(), m_dir.c_str(), &si, &pi))
            return NULL;
        CloseHandle(pi.hThread);
        m_processes.push_back(pi.hProcess);
        m_pids.push_back(pi.dwProcessId);
        return pi.hProcess;
    }

    DWORD PidOf(HANDLE hProcess) const
    {
        for (size_t i = 0; i < m_processes.size(); i++)
            if (m_processes[i] == hProcess)
                return m_pids[i];
        return 0;
    }

    std::string Log() const { return ReadFile(m_dir + "\\Log\\OV_Ov_" + Today() + ".log"); }
    std::string Boxes() const { return ReadFile(m_dir + "\\boxes.log"); }

private:
    std::string m_exe;
    std::string m_dir;
    std::vector<HANDLE> m_processes;
    std::vector<DWORD> m_pids;
};

HWND WaitForFrameMgr(HANDLE hProcess, DWORD ms = 30000)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms)
    {
        HWND h = FindWindowA(kFrameMgrClass, NULL);
        if (h != NULL)
            return h;
        if (WaitForSingleObject(hProcess, 50) == WAIT_OBJECT_0)
            return NULL;
    }
    return NULL;
}

struct CFrameCount
{
    DWORD pid;
    int count;
};

BOOL CALLBACK CountFramesProc(HWND hWnd, LPARAM lParam)
{
    CFrameCount* p = reinterpret_cast<CFrameCount*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid != p->pid || !IsWindowVisible(hWnd))
        return TRUE;
    LONG style = GetWindowLongA(hWnd, GWL_STYLE);
    if ((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW)
        p->count++;
    return TRUE;
}

// Visible main frames of a process.
int CountFrames(DWORD pid)
{
    CFrameCount c = {pid, 0};
    EnumWindows(CountFramesProc, reinterpret_cast<LPARAM>(&c));
    return c.count;
}

// Waits until the process shows n frames (or the time is up) and returns the count.
int WaitForFrames(DWORD pid, int n, DWORD ms = 20000)
{
    DWORD start = GetTickCount();
    int count = 0;
    while (GetTickCount() - start < ms)
    {
        count = CountFrames(pid);
        if (count == n)
            return count;
        Sleep(50);
    }
    return count;
}

bool WaitForText(const CInstalledProgram& prog, const std::string& text, bool fromBoxes = false, DWORD ms = 20000)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms)
    {
        if ((fromBoxes ? prog.Boxes() : prog.Log()).find(text) != std::string::npos)
            return true;
        Sleep(50);
    }
    return false;
}

// Positions of the texts in order; -1 for a text missing or out of order.
bool InOrder(const std::string& log, const std::vector<std::string>& texts)
{
    size_t pos = 0;
    for (const std::string& t : texts)
    {
        size_t at = log.find(t, pos);
        if (at == std::string::npos)
        {
            ADD_FAILURE() << "missing or out of order: " << t;
            return false;
        }
        pos = at + t.size();
    }
    return true;
}

DWORD CloseAndWait(HWND hFrameMgr, HANDLE hProcess, DWORD ms = 30000)
{
    PostMessageA(hFrameMgr, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(hProcess, ms) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(hProcess, &code);
    return code;
}

std::string ReadAppListValue(const char* name, const char* section = NULL)
{
    std::string key = kAppListKey;
    if (section != NULL)
        key += std::string("\\") + section;
    char buf[512] = "";
    DWORD size = sizeof(buf);
    if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_REG_SZ, NULL, buf, &size) != ERROR_SUCCESS)
        return "<missing>";
    return buf;
}

} // namespace

TEST(AppStart, AddApClampedToFourGivesFiveFramesAndTimedStepsInOrder)
{
    CInstalledProgram prog;
    prog.WriteIni("[App]\r\nAddAP=7\r\n");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    EXPECT_FALSE(IsWindowVisible(hMgr));
    EXPECT_EQ(WaitForFrames(prog.PidOf(h), 5), 5);

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    std::string log = prog.Log();
    InOrder(log, {"CovApp: InitInstance", "MgrOvs InitPre", "MgrKn InitPre", "OvcInitPre\t\tTimeCost:",
                  "CFrameMgr::Init\t\tTimeCost:", "OvcInitPos\t\tTimeCost:",
                  // the window's standard close destroys it: the inner steps end first
                  "OvcTerm\t\tTimeCost:", "CFrameMgr::OnDestroy\t\tTimeCost:", "CFrameMgr::OnClose\t\tTimeCost:",
                  "CovApp: ExitInstance"});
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
    ASSERT_EQ(WaitForSingleObject(h2, 20000), WAIT_OBJECT_0);
    DWORD pid2 = prog.PidOf(h2);
    EXPECT_EQ(CountFrames(pid2), 0);
    EXPECT_TRUE(WaitForText(prog, "每個螢幕最多只能執行一個", true)) << prog.Boxes();
    EXPECT_EQ(CountFrames(pid1), 2);

    // One frame closed: the next second start makes the first open exactly one again.
    struct Find
    {
        DWORD pid;
        HWND hWnd;
    } find = {pid1, NULL};
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Find* f = reinterpret_cast<Find*>(lParam);
            DWORD pid = 0;
            GetWindowThreadProcessId(hWnd, &pid);
            if (pid == f->pid && IsWindowVisible(hWnd) &&
                (GetWindowLongA(hWnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW)
            {
                f->hWnd = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    ASSERT_NE(find.hWnd, nullptr);
    PostMessageA(find.hWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForFrames(pid1, 1), 1);
    HANDLE h3 = prog.Start();
    ASSERT_EQ(WaitForSingleObject(h3, 20000), WAIT_OBJECT_0);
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
    EXPECT_TRUE(WaitForText(prog, "Symbol entry: 2330\r\n")) << prog.Log();
    EXPECT_EQ(prog.Log().find("Symbol entry: 2330X"), std::string::npos);
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The program registers itself as the local server of the login and market-data objects, and a
// client that creates them by ProgID gets them from a started program.
TEST(AppStart, ServesTheLoginAndMarketDataObjectsByProgId)
{
    CInstalledProgram prog;
    HANDLE hReg = prog.Start("-RegServer");
    ASSERT_NE(hReg, nullptr);
    ASSERT_EQ(WaitForSingleObject(hReg, 30000), WAIT_OBJECT_0);
    EXPECT_EQ(FindWindowA(kFrameMgrClass, NULL), nullptr);

    const char* classIds[] = {"{FC567F4D-B343-41bc-A4DC-F38B83AA9732}", "{8D352491-0635-4afa-A67C-FB1F316847E4}"};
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
    const wchar_t* progIds[] = {L"KNObj.ApplicationTLR", L"OVSObj.OVSAppTLR"};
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
    if (WaitForSingleObject(hServer, 30000) != WAIT_OBJECT_0)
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
    ASSERT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0) << prog.Log();
    std::string log = prog.Log();
    EXPECT_NE(log.find("COvcMgr::InitPos Failed: MgrKR2\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("TestMgr InitPos after failure"), std::string::npos) << log;
    EXPECT_NE(prog.Boxes().find("應用程式 泰洛環宇通 開啟失敗"), std::string::npos) << prog.Boxes();
    EXPECT_EQ(CountFrames(prog.PidOf(h)), 0);
}

TEST(AppStart, AccessViolationWritesTheCrashReport)
{
    CInstalledProgram prog("ovkapp_testhost.exe");
    HANDLE h = prog.Start("", IDOK, "OVKAPP_TEST_MODE=crash");
    ASSERT_NE(h, nullptr);
    // The report is complete once its call stack is written; what the system does with the
    // crashed process afterwards (a debugger under Wine) is not the program's.
    std::string path = prog.Dir() + "\\LOG\\ov" + Today() + ".rpt";
    std::string rpt;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(100))
    {
        rpt = ReadFile(path);
        if (rpt.find("Call stack:") != std::string::npos)
            break;
    }
    Sleep(300);
    rpt = ReadFile(path);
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
    return RUN_ALL_TESTS();
}
