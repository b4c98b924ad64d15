#pragma once
// Helpers of the add-in's tests: the module registered in this test's prefix, the spreadsheet
// stand-in loading it, registry reads and the message box the add-in shows.
#include "ObjectInProcess.h"
#include "SheetHost.h"
#include "TestProgram.h"
#include "TestPump.h"

#include <string>

namespace AddinTest
{
using TestSupport::BinDir;

inline std::string ModulePath()
{
    return BinDir() + "ZMAddinTLR.dll";
}

// Runs a program of the system folder (regsvr32) and gives its exit code (-1 when it did not run).
inline int RunProgram(const std::string& commandLine)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string cmd = commandLine;
    // From the program folder, where the module's libraries are.
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, BinDir().c_str(), &si, &pi)) return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = (DWORD)-1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

inline int Regsvr32(bool unregister)
{
    return RunProgram(std::string("regsvr32.exe /s ") + (unregister ? "/u " : "") + "\"" + ModulePath() + "\"");
}

inline bool ReadString(HKEY root, const std::string& key, const char* value, std::string* out)
{
    char buf[1024];
    DWORD cb = sizeof(buf), type = 0;
    if (RegGetValueA(root, key.c_str(), value, RRF_RT_REG_SZ, &type, buf, &cb) != ERROR_SUCCESS) return false;
    *out = buf;
    return true;
}

inline bool ReadDword(HKEY root, const std::string& key, const char* value, DWORD* out)
{
    DWORD cb = sizeof(DWORD);
    return RegGetValueA(root, key.c_str(), value, RRF_RT_REG_DWORD, nullptr, out, &cb) == ERROR_SUCCESS;
}

inline bool KeyExists(HKEY root, const std::string& key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

const char kAddinKey[] = "Software\\Microsoft\\Office\\Excel\\Addins\\ZMAddin.AddinTLR";
const char kClsid[] = "{25932CD4-2443-4CBA-9EA8-1C9A6BE5BA64}";

// The text of the add-in's message box ("ZMAddin") while run() runs, answered with OK; empty
// when none came.
inline std::string MessageDuring(const std::function<void()>& run)
{
    std::string text;
    AnswerThreadDialog("ZMAddin", [&text](HWND hDlg) {
        char buf[1024] = "";
        GetDlgItemTextA(hDlg, 0xFFFF, buf, sizeof(buf));
        text = buf;
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    run();
    DisarmThreadDialog();
    return text;
}

// A string of the add-in's resources (built into this test program too).
inline std::string String(UINT id)
{
    char buf[512];
    int n = LoadStringA(GetModuleHandleA(nullptr), id, buf, sizeof(buf));
    return std::string(buf, n > 0 ? (size_t)n : 0);
}
// The market-data object served in this process (as the main program serves it) under its
// ProgID, with the proxy/stub of its interfaces registered as the installation registers it (the
// add-in reaches the object from the client library's own thread); the ProgID names it again when a
// test pointed it elsewhere.
inline bool ServeMarketData()
{
    static const char kKnClsid[] = "6A1C3F0E-5B2D-4E7A-9C18-2F4D6B8A0E31";
    static int started = -1;
    if (started < 0)
        started = SUCCEEDED(TestSupport::RegisterServerDll(BinDir() + "KNObjPS.dll")) &&
                          StartObjectInProcess(kKnClsid, "KNObj.ApplicationTLR")
                      ? 1
                      : 0;
    std::string value = std::string("{") + kKnClsid + "}";
    RegSetKeyValueA(HKEY_CLASSES_ROOT, "KNObj.ApplicationTLR\\CLSID", nullptr, REG_SZ, value.c_str(),
                    (DWORD)value.size() + 1);
    return started == 1;
}
} // namespace AddinTest
