// Test program of the COM layer. Its main thread is a single-threaded apartment.
// "--second-client <file>" runs it as a second client of the test server instead.
#include "ComTestSupport.h"
#include "ComTestObject.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

int RunSecondClient(const char* outFile);

bool PumpWait(HANDLE h, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        DWORD elapsed = GetTickCount() - start;
        // One last poll catches a handle signalled just as the time ran out, and makes a zero
        // timeout a plain check.
        if (elapsed >= timeoutMs) return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
        // With one handle, WAIT_OBJECT_0 means the handle and the next value means that messages
        // arrived.
        DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) return true;
        if (r != WAIT_OBJECT_0 + 1) return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
        MSG msg;
        // The queue is drained completely because the wait above wakes for new input, not for
        // messages already seen and left behind.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        // The predicate is tested before the clock, so a condition that already holds succeeds
        // even with a zero timeout.
        if (GetTickCount() - start >= timeoutMs) return false;
        // With no handle to wait for, this sleeps at most 10 ms, so the predicate is tested again
        // even if no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

namespace
{
struct ThreadJob
{
    DWORD coinit;
    std::function<void()> fn;
};

DWORD WINAPI ThreadMain(void* p)
{
    ThreadJob* job = static_cast<ThreadJob*>(p);
    HRESULT hr = CoInitializeEx(nullptr, job->coinit);
    job->fn();
    // Only a successful join is balanced. S_FALSE counts as success and needs its own
    // CoUninitialize too.
    if (SUCCEEDED(hr)) CoUninitialize();
    return 0;
}
} // namespace

bool RunOnThread(DWORD coinit, const std::function<void()>& fn, DWORD timeoutMs)
{
    ThreadJob job{coinit, fn};
    HANDLE h = CreateThread(nullptr, 0, &ThreadMain, &job, 0, nullptr);
    if (!h) return false;
    // The function may call objects living in the caller's apartment; a wait without pumping would
    // leave those calls undelivered.
    bool done = PumpWait(h, timeoutMs);
    if (!done) {
        // The job refers to this frame: it must not outlive it.
        TerminateThread(h, 1);
        // TerminateThread returns before the thread is really gone, so this wait is what protects
        // the job on the stack.
        WaitForSingleObject(h, INFINITE);
    }
    CloseHandle(h);
    return done;
}

static bool ReadValue(HKEY root, const std::wstring& path, const wchar_t* name, DWORD* type,
                      std::vector<BYTE>* data)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    DWORD cb = 0;
    // Without a buffer the call reports just the size, which the second call then uses.
    LSTATUS st = RegQueryValueExW(h, name, nullptr, type, nullptr, &cb);
    if (st == ERROR_SUCCESS) {
        data->resize(cb);
        st = RegQueryValueExW(h, name, nullptr, type, data->data(), &cb);
        // The second call sets the count to the bytes it stored, which may be fewer if the value
        // changed in between.
        data->resize(cb);
    }
    RegCloseKey(h);
    return st == ERROR_SUCCESS;
}

bool RegKeyExists(HKEY root, const std::wstring& path)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

bool RegReadString(HKEY root, const std::wstring& path, const wchar_t* name, std::wstring* out)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ReadValue(root, path, name, &type, &data) || type != REG_SZ) return false;
    // The size is in bytes: "abc" stored with its terminator is 8 bytes, or 4 characters, and the
    // loop below drops the zero. Registry strings may also lack one.
    out->assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    while (!out->empty() && out->back() == L'\0') out->pop_back();
    return true;
}

bool RegReadDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD* out)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // The size check keeps the four-byte copy below within the data.
    if (!ReadValue(root, path, name, &type, &data) || type != REG_DWORD || data.size() != 4) return false;
    memcpy(out, data.data(), 4);
    return true;
}

bool RegReadBinary(HKEY root, const std::wstring& path, const wchar_t* name, std::wstring* hexOut)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ReadValue(root, path, name, &type, &data) || type != REG_BINARY) return false;
    hexOut->clear();
    // Room for two digits and the terminator; the bytes 0A and FF are appended as "0AFF".
    wchar_t two[3];
    for (BYTE b : data) {
        swprintf(two, 3, L"%02X", b);
        *hexOut += two;
    }
    return true;
}

std::wstring TestBinDir()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    // Adding 1 keeps the backslash. With none found, npos + 1 wraps to 0 and the result is empty.
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

int RunProgram(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs)
{
    // The quotes keep a program path with spaces together as the child's first argument.
    std::wstring line = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may modify the command line in place, so it gets the string's own writable
    // buffer.
    if (!CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    CloseHandle(pi.hThread);
    int rc = -1;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(pi.hProcess, &code)) rc = (int)code;
    } else {
        // After a timeout the child is ended and the result stays -1.
        TerminateProcess(pi.hProcess, 1);
    }
    CloseHandle(pi.hProcess);
    return rc;
}

std::wstring GuidText(REFGUID g)
{
    // The text takes 38 characters with its braces, plus the terminator.
    wchar_t text[64];
    StringFromGUID2(g, text, 64);
    return text;
}

int main(int argc, char** argv)
{
    // Checked before any setup, so the second client runs without the test framework, apartment or
    // module initialised here.
    if (argc >= 3 && strcmp(argv[1], "--second-client") == 0) return RunSecondClient(argv[2]);

    testing::InitGoogleTest(&argc, argv);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    ComModule().Init(GetModuleHandleW(nullptr), &LIBID_OvkComTestLib);
    int rc = RUN_ALL_TESTS();
    // Teardown mirrors the setup: the module ends while COM is still initialised on this thread.
    ComModule().Term();
    CoUninitialize();
    return rc;
}
