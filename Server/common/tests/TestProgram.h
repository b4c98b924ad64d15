// Helpers of the test programs: their folder, the child programs they start and the log of a
// test host program.
#pragma once

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

namespace TestSupport
{
// The folder of the running program, with its trailing separator.
inline std::string BinDir()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

// The folder of the running program without the separator ("." when it has none).
inline std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t slash = s.find_last_of('\\');
    return slash == std::string::npos ? std::string(".") : s.substr(0, slash);
}

// Runs a program and waits for it: its exit code, -1 when it did not start or end in time.
inline int RunProgram(const std::string& exe, const std::string& args, DWORD timeoutMs = 60000)
{
    std::string line = "\"" + exe + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    DWORD rc = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &rc);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)rc;
}

// Registers a server DLL (its DllRegisterServer), as an installation does; E_FAIL when it cannot
// be loaded or has no such export.
inline HRESULT RegisterServerDll(const std::string& path)
{
    HMODULE module = LoadLibraryA(path.c_str());
    FARPROC proc = module ? GetProcAddress(module, "DllRegisterServer") : nullptr;
    if (!proc) return E_FAIL;
    HRESULT(STDAPICALLTYPE * reg)() = nullptr;
    memcpy(&reg, &proc, sizeof(reg));
    return reg();
}
} // namespace TestSupport

namespace TestSupport
{
// The log of a test host program: "<program>.log" beside it, one line per call, each line
// starting with the process id (several processes of one host may write to it).
inline char* HostLogPath()
{
    static char path[MAX_PATH] = "";
    return path;
}

// Names the log after the running program; false when the path does not fit.
inline bool HostLogInit()
{
    char* path = HostLogPath();
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH - 5);
    if (n == 0 || n >= MAX_PATH - 5)
        return false;
    strcpy(path + n, ".log");
    return true;
}

inline void HostLog(const char* format, ...)
{
    FILE* f = fopen(HostLogPath(), "a");
    if (!f)
        return;
    va_list args;
    va_start(args, format);
    fprintf(f, "%lu ", GetCurrentProcessId());
    vfprintf(f, format, args);
    fputc('\n', f);
    va_end(args);
    fclose(f);
}
} // namespace TestSupport
