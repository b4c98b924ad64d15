#include "BrowserStandInHost.h"
#include "ovkbrowser.h"

#include <shlwapi.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
const wchar_t kServerKey[] = L"CLSID\\{" OVK_BROWSER_CLSID_TEXT L"}\\LocalServer32";

std::string ProgramFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that fills MAX_PATH was cut off and counts as empty: find_last_of then gives npos,
    // npos + 1 is 0, and the folder is empty too.
    std::string folder(path, n < MAX_PATH ? n : 0);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

int RunStandIn(const char* argument)
{
    std::string command = "\"" + ProgramFolder() + OVK_BROWSER_EXE_NAME + "\" " + argument;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = (DWORD)-1;
    // When the minute runs out the code stays -1 and the process is left running.
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

bool ReadServerValue(std::wstring* out)
{
    wchar_t value[MAX_PATH * 2];
    DWORD cb = sizeof(value);
    if (RegGetValueW(HKEY_CLASSES_ROOT, kServerKey, nullptr, RRF_RT_REG_SZ, nullptr, value, &cb) != ERROR_SUCCESS)
        return false;
    *out = value;
    return true;
}

void Pump(DWORD ms)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Returns at the first input or after ms, so a polling loop neither spins nor holds up this
    // thread's messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}
} // namespace

CBrowserStandInHost::CBrowserStandInHost()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    m_log = std::string(temp) + "ovkbrowser-" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(m_log.c_str());
    // Read before -RegServer, which replaces this value.
    m_hadServer = ReadServerValue(&m_previousServer);
    m_nRegisterCode = RunStandIn("-RegServer");
    if (m_nRegisterCode != 0) return;
    SetEnvironmentVariableA(OVK_BROWSER_LOG_VARIABLE, m_log.c_str());
    m_ready = true;
}

CBrowserStandInHost::~CBrowserStandInHost()
{
    SetEnvironmentVariableA(OVK_BROWSER_LOG_VARIABLE, nullptr);
    // With an empty log the wait could only run to its timeout.
    if (!ReadLog().empty()) WaitForServerEnd();
    if (m_ready) RunStandIn("-UnregServer");
    if (m_hadServer) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kServerKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
            // The size includes the closing null: 10 characters are written as 22 bytes.
            RegSetValueExW(key, nullptr, 0, REG_SZ, (const BYTE*)m_previousServer.c_str(),
                           (DWORD)((m_previousServer.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
    }
    DeleteFileA(m_log.c_str());
}

CBrowserStandInHost& CBrowserStandInHost::ForProgram()
{
    static CBrowserStandInHost host;
    return host;
}

bool CBrowserStandInHost::Reset() const
{
    const bool ended = ReadLog().empty() || WaitForServerEnd();
    ClearLog();
    return ended;
}

std::vector<std::string> CBrowserStandInHost::ReadLog() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_log, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

void CBrowserStandInHost::ClearLog() const
{
    DeleteFileA(m_log.c_str());
}

bool CBrowserStandInHost::WaitForServerEnd(DWORD timeoutMs) const
{
    // One start for both loops, so timeoutMs bounds the two waits together.
    const DWORD start = GetTickCount();
    DWORD pid = 0;
    for (;;) {
        std::vector<std::string> lines = ReadLog();
        if (!lines.empty() && lines.front().compare(0, 6, "Start ") == 0) pid = strtoul(lines.front().c_str() + 6, nullptr, 10);
        if (!lines.empty() && lines.back() == "End") break;
        if (GetTickCount() - start > timeoutMs) return false;
        Pump(20);
    }
    if (pid == 0) return true;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    // A process that can't be opened is taken to have gone.
    if (!process) return true;
    bool ended = false;
    for (;;) {
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (GetTickCount() - start > timeoutMs) break;
        Pump(20);
    }
    CloseHandle(process);
    return ended;
}
