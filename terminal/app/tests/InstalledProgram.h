// The installed program for the start-to-stop tests: a copy of the program in a folder of its own,
// started as a process with its message boxes answered and recorded, and the helpers that watch
// its windows, log and registry values.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern const char kFrameMgrClass[];
extern const char kAppListKey[];

std::string BinFolder();
bool CopyTree(const std::string& from, const std::string& to);
void DeleteTree(const std::string& dir);
std::string ReadFile(const std::string& path);
std::string Today();

// One installed copy of the program: its folder, ov.ini, processes and outputs.
class CInstalledProgram
{
public:
    explicit CInstalledProgram(const char* exe = "ovkTALOR.exe") : m_exe(exe)
    {
        // In the temporary folder: the test's prefix is its own, the build's folder is shared.
        static int s_count = 0;
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        char name[64];
        snprintf(name, sizeof(name), "apptest-%lu-%d", GetCurrentProcessId(), ++s_count);
        m_dir = std::string(temp) + name;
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
        {
            DWORD err = GetLastError();
            fprintf(stderr, "starting %s failed: error %lu (exe %s)\n", cmd.c_str(), err,
                    GetFileAttributesA((m_dir + "\\" + m_exe).c_str()) == INVALID_FILE_ATTRIBUTES ? "missing" : "present");
            return NULL;
        }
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

    std::string Log() const { return ReadFile(m_dir + "\\Log\\OV" + Today() + ".log"); }
    std::string Boxes() const { return ReadFile(m_dir + "\\boxes.log"); }

private:
    std::string m_exe;
    std::string m_dir;
    std::vector<HANDLE> m_processes;
    std::vector<DWORD> m_pids;
};

// A dialog control of the program's: its text (empty when it does not answer), typing into it,
// pressing a button.
std::string DialogItemText(HWND hDlg, int id);
void TypeIntoDialog(HWND hDlg, int id, const char* text);
void PressDialogButton(HWND hDlg, int id);

HWND WaitForFrameMgr(HANDLE hProcess, DWORD ms = 120000);
// Visible main frames of a process.
int CountFrames(DWORD pid);
// Waits until the process shows n frames (or the time is up) and returns the count.
int WaitForFrames(DWORD pid, int n, DWORD ms = 120000);
// Waits until the process shows n frames, or has ended, however long its start takes; the count.
int WaitForFramesOrEnd(HANDLE hProcess, DWORD pid, int n);
// A main frame window ("OVKMainWnd") of the process: the one of that number, or with 0 the
// first visible one; null when there is none.
HWND FindMainFrame(DWORD pid, int nNumber = 0);
// The text of the visible symbol entry box (the toolbars' edit window 5013) of the process's
// first main frame ("OVKMainWnd" number 1); empty when there is none.
std::string SymbolEntryText(DWORD pid);
bool WaitForText(const CInstalledProgram& prog, const std::string& text, bool fromBoxes = false, DWORD ms = 60000);
// Where the text first appears in the log at or after `from`, waiting for it; npos when it did
// not appear within the time.
size_t WaitForLogTextAfter(const CInstalledProgram& prog, const std::string& text, size_t from, DWORD ms = 60000);
// The texts appear in this order (a failure names the first missing one).
bool InOrder(const std::string& log, const std::vector<std::string>& texts);
DWORD CloseAndWait(HWND hFrameMgr, HANDLE hProcess, DWORD ms = 60000);
// Runs the demo's preparation of the installed copy in `dir` for `program` (the login-service
// edition unless named), the demo user and list DEMO of `symbols`, with the password on its
// standard input; its exit code, -1 when it did not run to its end. `home` "detail" makes the
// symbol-detail page the home page.
int RunDemoSetup(const std::string& dir, const std::string& password, const std::string& symbols,
                 const std::string& home = std::string(), const std::string& program = "ovkapp_loginhost.exe");
// Runs the demo's wait for the program (ovkdemo_ready, page "quote" or "detail") with its time-out
// in seconds; its exit code (0 ready, 1 not ready in time), -1 when it did not run to its end. Its
// output goes to *pOutput.
int RunDemoReady(const std::string& page, int nSeconds, std::string* pOutput = NULL);
// Runs a demo program of the build with its arguments (its own time limit nSeconds among them):
// its exit code, -1 when it did not start or end 30 s after that; its output (stdout and stderr).
int RunDemoProgram(const std::string& program, const std::string& args, int nSeconds, std::string* pOutput = NULL);
std::string ReadAppListValue(const char* name, const char* section = NULL);
