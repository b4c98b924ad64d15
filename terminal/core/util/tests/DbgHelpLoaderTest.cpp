// Debug-help loader: the system library's own answers in this process; beside a stand-in
// library (loaded natively by a small probe program) a missing export and a failed load.
#include "DbgHelpLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef DWORD(WINAPI* PFN_SymGetOptions)();

// Cuts the program's own path at its last backslash, so the probe is found beside the test program
// whatever the current directory is.
std::string ProbeFolder()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string dir(exe);
    return dir.substr(0, dir.find_last_of('\\')) + "\\dbghelp-probe";
}

// Runs the probe with the stand-in library preferred to the system one; its output lines.
std::vector<std::string> RunProbe(const char* pszArgs)
{
    std::string folder = ProbeFolder();
    std::string out = folder + "\\probe-out.txt";
    // TRUE makes the file handle inheritable. Together with the inherit flag of CreateProcessA and
    // STARTF_USESTDHANDLES it lets the probe print straight into the file.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hOut = CreateFileA(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, NULL);
    EXPECT_NE(INVALID_HANDLE_VALUE, hOut);

    // The stand-in is loaded natively by the probe alone (Wine's per-program override).
    HKEY hKey = NULL;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\ovkdbghelp_probe.exe\\DllOverrides", 0,
                        NULL, 0, KEY_SET_VALUE, NULL, &hKey, NULL) == ERROR_SUCCESS)
    {
        // A REG_SZ size counts the terminating null: six letters and one more byte make 7.
        RegSetValueExA(hKey, "dbghelp", 0, REG_SZ, (const BYTE*)"native", 7);
        RegCloseKey(hKey);
    }

    std::string cmd = "\"" + folder + "\\ovkdbghelp_probe.exe\" " + pszArgs;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hOut;
    si.hStdError = hOut;
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, folder.c_str(), &si, &pi);
    // The probe holds its own inherited copy, so this one can go at once, also on the early return
    // below.
    CloseHandle(hOut);
    EXPECT_TRUE(started) << cmd;
    if (!started)
        return {};
    // The output is read only after the probe has ended, otherwise the last lines could be absent.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 30000));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    DeleteFileA(out.c_str());
    return lines;
}

const std::vector<std::string> kStandIn = {
    "LoadDbgHelp=1",
    "DbgSymSetOptions=40000012",
    "DbgSymInitialize=b",
    "DbgSymRefreshModuleList=11",
    "DbgSymGetLineFromAddr64=0",
    "DbgSymGetSymFromAddr64=d disp=1300000000",
    "DbgStackWalk=e pc=123456792120",
    "DbgSymFunctionTableAccess=7ff71234500f",
    "DbgSymGetModuleBase=7ff712345010",
    "DbgSymCleanup=c",
};

} // namespace

TEST(DbgHelpLoader, ForwardsToTheSystemLibrary)
{
    ASSERT_TRUE(LoadDbgHelp());
    // GetModuleHandleA finds only modules that are already loaded, so the load has to come first.
    HMODULE h = GetModuleHandleA("DbgHelp.dll");
    ASSERT_NE((HMODULE)NULL, h);
    auto pfnGet = reinterpret_cast<PFN_SymGetOptions>(reinterpret_cast<void*>(GetProcAddress(h, "SymGetOptions")));
    ASSERT_NE(nullptr, pfnGet);
    // The options belong to the whole process, so the old value is kept here and put back after
    // the check.
    DWORD before = pfnGet();
    DWORD answer = DbgSymSetOptions(SYMOPT_UNDNAME | SYMOPT_LOAD_LINES);
    EXPECT_EQ(pfnGet(), answer);
    EXPECT_EQ((DWORD)(SYMOPT_UNDNAME | SYMOPT_LOAD_LINES), answer & (SYMOPT_UNDNAME | SYMOPT_LOAD_LINES));
    DbgSymSetOptions(before);

    // A module base of a real address of this program, through the 64-bit export.
    HANDLE hProcess = GetCurrentProcess();
    ASSERT_TRUE(DbgSymInitialize(hProcess, NULL, TRUE));
    EXPECT_TRUE(DbgSymRefreshModuleList(hProcess));
    // RunProbe is compiled into this program, so its module base must be the handle of the program
    // itself.
    DWORD64 base = DbgSymGetModuleBase(hProcess, (DWORD64)(ULONG_PTR)&RunProbe);
    EXPECT_EQ((DWORD64)(ULONG_PTR)GetModuleHandleA(NULL), base);
    EXPECT_TRUE(DbgSymCleanup(hProcess));
}

TEST(DbgHelpLoader, ALibraryWithoutOneExportFailsOnlyThatForwarder)
{
    EXPECT_EQ(kStandIn, RunProbe(""));
}

TEST(DbgHelpLoader, ALibraryThatFailsToLoadAnswersZeroAndIsTriedAgain)
{
    std::vector<std::string> expected = {
        "first.LoadDbgHelp=0",
        "first.DbgSymSetOptions=0",
        "first.DbgSymInitialize=0",
        "first.DbgSymRefreshModuleList=0",
        "first.DbgSymGetLineFromAddr64=0",
        "first.DbgSymGetSymFromAddr64=0 disp=0",
        "first.DbgStackWalk=0 pc=0",
        "first.DbgSymFunctionTableAccess=0",
        "first.DbgSymGetModuleBase=0",
        "first.DbgSymCleanup=0",
    };
    expected.insert(expected.end(), kStandIn.begin(), kStandIn.end());
    EXPECT_EQ(expected, RunProbe("retry"));
}
