/*
 * Starts programs and reads back what they leave behind: windows, exit codes, log and box texts,
 * and machine registry values. The waiting functions poll about every 50 ms, since another process
 * gives the test no event for a new window or log line. Window searches pass a small struct or a
 * result pointer through the enumeration's LPARAM. The child programs run here get their input or
 * output through inherited handles, and the parent closes its own copies so that the ends of the
 * streams are seen. Failures come back as values, such as an empty string, NULL, "<missing>" or
 * -1, so callers must check for them.
 */
#include "InstalledProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

const char kFrameMgrClass[] = "OVKFrameMgrOVKTALOR";
// InstallSwitchesTest cuts this at "\AppList" to get the application key, so that part must stay
// in it. The narrow text goes to the registry's A functions, which read it in the ANSI code page,
// so its bytes depend on how this source is encoded.
const char kAppListKey[] = "Software\\諾萬資訊\\VIVEDUR\\AppList\\OVKTALOR";

// The folder of the running test executable, without a trailing backslash: "C:\b\t.exe" gives
// "C:\b".
std::string BinFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

// False means only that the source folder could not be listed; a file or subfolder that fails to
// copy is not reported. Only the last level of the target is created, so its parent must exist. A
// target that exists already is filled further, and files of the same name are overwritten.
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
        // Each listing contains the folder itself and its parent; following them would recurse
        // without end.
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

// Works from the inside out, because RemoveDirectoryA takes only an empty folder. A folder that
// does not exist is no error, so the installed copy can call this before it creates its own.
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
                // DeleteFileA refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &fd));
        // The search handle keeps the folder in use, so it must be closed before the folder can be
        // removed.
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

// A missing file and an empty file both give an empty string, which lets the waiting functions
// poll a log before it exists. Binary mode keeps "\r\n" as it is in the file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The local date as eight digits, the form that CInstalledProgram::Log puts into the log file
// name.
std::string Today()
{
    time_t now = time(NULL);
    struct tm local;
    localtime_s(&local, &now);
    char buf[16];
    strftime(buf, sizeof(buf), "%Y%m%d", &local);
    return buf;
}

HWND WaitForFrameMgr(HANDLE hProcess, DWORD ms)
{
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
    // present count of 0x10 give 0x20, that is 32 ms.
    while (GetTickCount() - start < ms)
    {
        HWND h = FindWindowA(kFrameMgrClass, NULL);
        if (h != NULL)
            return h;
        // The wait on the process is also the pause between two looks, and it ends the search at
        // once when the program stops without showing its window.
        if (WaitForSingleObject(hProcess, 50) == WAIT_OBJECT_0)
            return NULL;
    }
    return NULL;
}

namespace {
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
    // WS_OVERLAPPEDWINDOW is several bits together. Comparing with the whole mask leaves out
    // windows that have only some of them, such as a dialog with a caption and no sizing border.
    if ((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW)
        p->count++;
    return TRUE;
}

} // namespace

// Visible main frames of a process.
int CountFrames(DWORD pid)
{
    CFrameCount c = {pid, 0};
    EnumWindows(CountFramesProc, reinterpret_cast<LPARAM>(&c));
    return c.count;
}

HWND FindMainFrame(DWORD pid, int nNumber)
{
    // A lambda without captures converts to the callback pointer, so the search and its result
    // travel in this struct.
    struct Find
    {
        DWORD pid;
        int nNumber;
        HWND hWnd;
    } find = {pid, nNumber, NULL};
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Find* f = reinterpret_cast<Find*>(lParam);
            DWORD owner = 0;
            char szClass[32] = "";
            GetWindowThreadProcessId(hWnd, &owner);
            GetClassNameA(hWnd, szClass, sizeof(szClass));
            if (owner != f->pid || lstrcmpiA(szClass, "OVKMainWnd") != 0)
                return TRUE;
            // A given number is compared with the long at offset 0 of the window's extra bytes,
            // and then a hidden frame counts too. Only with 0 must the window be visible.
            if (f->nNumber != 0 ? GetWindowLongA(hWnd, 0) != f->nNumber : !IsWindowVisible(hWnd))
                return TRUE;
            f->hWnd = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.hWnd;
}

std::string SymbolEntryText(DWORD pid)
{
    // The visible entry box: the shown edit window of the toolbars' entry box (control 5013).
    HWND hFrame = FindMainFrame(pid, 1);
    if (hFrame == NULL)
        return std::string();
    HWND hEdit = NULL;
    // EnumChildWindows also visits the children of children, so the edit is found however deep it
    // lies in the toolbars.
    EnumChildWindows(
        hFrame,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char szClass[32] = "";
            GetClassNameA(hWnd, szClass, sizeof(szClass));
            if (lstrcmpiA(szClass, "Edit") != 0 || GetDlgCtrlID(hWnd) != 5013 || !IsWindowVisible(hWnd))
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&hEdit));
    if (hEdit == NULL)
        return std::string();
    char szText[256] = "";
    // The system copies WM_GETTEXT data between processes, whereas GetWindowTextA does not fetch
    // the text of a control in another process.
    SendMessageA(hEdit, WM_GETTEXT, sizeof(szText), (LPARAM)szText);
    return szText;
}

// Waits until the process shows n frames (or the time is up) and returns the count.
int WaitForFrames(DWORD pid, int n, DWORD ms)
{
    DWORD start = GetTickCount();
    int count = 0;
    while (GetTickCount() - start < ms)
    {
        count = CountFrames(pid);
        // Needs exactly n, so more frames than asked for also run into the time limit. The last
        // count is returned then.
        if (count == n)
            return count;
        Sleep(50);
    }
    return count;
}

int WaitForFramesOrEnd(HANDLE hProcess, DWORD pid, int n)
{
    for (;;)
    {
        // Counted before the process is checked, so after an end the result is what was seen up to
        // 50 ms earlier.
        int count = CountFrames(pid);
        if (count == n || WaitForSingleObject(hProcess, 50) == WAIT_OBJECT_0)
            return count;
    }
}

bool WaitForText(const CInstalledProgram& prog, const std::string& text, bool fromBoxes, DWORD ms)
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

size_t WaitForLogTextAfter(const CInstalledProgram& prog, const std::string& text, size_t from, DWORD ms)
{
    // The log is searched before the time is checked, so even ms 0 looks once, unlike WaitForText.
    // A start position past the present end simply finds nothing until the log has grown.
    for (DWORD start = GetTickCount();; Sleep(50))
    {
        const size_t at = prog.Log().find(text, from);
        if (at != std::string::npos || GetTickCount() - start >= ms)
            return at;
    }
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
        // The next search starts behind this match, so the same text listed twice needs two
        // occurrences. In "a b a" the texts "b", "a" are found at 2 and 4.
        pos = at + t.size();
    }
    return true;
}

DWORD CloseAndWait(HWND hFrameMgr, HANDLE hProcess, DWORD ms)
{
    PostMessageA(hFrameMgr, WM_CLOSE, 0, 0);
    // On a time-out the process is left running and its handle stays with the caller.
    if (WaitForSingleObject(hProcess, ms) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(hProcess, &code);
    return code;
}

std::string ReadAppListValue(const char* name, const char* section)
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

// Runs the preparation with the password on its standard input; its exit code, -1 when it
// did not run to its end.
int RunDemoSetup(const std::string& dir, const std::string& password, const std::string& symbols,
                 const std::string& home, const std::string& program)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    if (!CreatePipe(&hRead, &hWrite, &sa, 0))
        return -1;
    // Both pipe ends were created inheritable. If the child also held the write end, it would
    // never see the end of its input.
    SetHandleInformation(hWrite, HANDLE_FLAG_INHERIT, 0);
    std::string cmd = "\"" + BinFolder() + "\\ovkdemo_setup.exe\" \"" + dir + "\" " + program + " demo DEMO " +
                      symbols + (home.empty() ? "" : " " + home);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = hRead;
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    BOOL bStarted = CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(hRead);
    if (!bStarted)
    {
        CloseHandle(hWrite);
        return -1;
    }
    const std::string line = password + "\r\n";
    DWORD written = 0;
    WriteFile(hWrite, line.data(), (DWORD)line.size(), &written, NULL);
    // Closing the last write end gives the child its end of input after the password line.
    CloseHandle(hWrite);
    // Stays -1 unless the process ends by itself within the minute.
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

int RunDemoReady(const std::string& page, int nSeconds, std::string* pOutput)
{
    return RunDemoProgram("ovkdemo_ready.exe", page + " " + std::to_string(nSeconds), nSeconds, pOutput);
}

int RunDemoProgram(const std::string& program, const std::string& args, int nSeconds, std::string* pOutput)
{
    // Its output goes to a file (a process it might start would inherit a pipe), one a run: a
    // helper of the last run (Wine's console host) may still hold the previous file open.
    static int s_nRun = 0;
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    const std::string outPath = std::string(szTemp) + "ovkdemo-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(++s_nRun) + ".txt";
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hOut = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, NULL);
    if (hOut == INVALID_HANDLE_VALUE)
        return -1;
    std::string cmd = "\"" + BinFolder() + "\\" + program + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hOut;
    si.hStdError = hOut;
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted = CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(hOut);
    DWORD code = (DWORD)-1;
    if (bStarted)
    {
        // The program has its own limit of nSeconds and should stop by itself; the 30 s more are
        // for starting and ending. With 30 that makes 60,000 ms.
        if (WaitForSingleObject(pi.hProcess, (DWORD)(nSeconds + 30) * 1000) == WAIT_OBJECT_0)
            GetExitCodeProcess(pi.hProcess, &code);
        else
            TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // Filled after a time-out too, so the caller can show how far the program came.
    if (pOutput != NULL)
        *pOutput = ReadFile(outPath);
    DeleteFileA(outPath.c_str());
    return (int)code;
}

std::string DialogItemText(HWND hDlg, int id)
{
    char buf[8192] = {};
    DWORD_PTR n = 0;
    // The time limit keeps a hung dialog from blocking the test. n is the number of characters
    // copied, without the terminating zero.
    if (!SendMessageTimeoutA(GetDlgItem(hDlg, id), WM_GETTEXT, sizeof(buf), (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &n))
        return std::string();
    return std::string(buf, n);
}

void TypeIntoDialog(HWND hDlg, int id, const char* text)
{
    SendMessageA(GetDlgItem(hDlg, id), WM_SETTEXT, 0, (LPARAM)text);
}

void PressDialogButton(HWND hDlg, int id)
{
    // Posted, not sent: a handler that opens a modal box would otherwise hold the test until that
    // box closes.
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, id));
}
