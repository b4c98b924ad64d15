// The message object served to other processes: registration keys, and the test host reached
// by ProgID through automation by name.
#include <gtest/gtest.h>

#include <NotiObjApi.h>
#include <ovkcom.h>

#include <string>

#include "NotiTestWnd.h"

namespace {

// The host pair must match what notiobj_testhost.exe registers for itself, since the second test
// looks the class up by it. The self pair registers this test program, under ids of its own so
// that removing one class leaves the other alone.
const char kHostClsid[] = "5B0B7C43-2E71-4C55-9D0A-6C1E2F3A4B5D";
const char kHostProgId[] = "NotiObjTest.Host";
const char kSelfClsid[] = "0E6F3D2A-8B4C-4F1E-A7D9-3C5B2A1F0E9D";
const char kSelfProgId[] = "NotiObjTest.Self";

std::string ProgramFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    // Cuts the file name off; the host is expected in the same folder as the test program.
    return s.substr(0, s.find_last_of('\\'));
}

std::string HostPath() { return ProgramFolder() + "\\notiobj_testhost.exe"; }

std::string LongPath(const std::string& p)
{
    char buf[MAX_PATH];
    DWORD n = GetLongPathNameA(p.c_str(), buf, MAX_PATH);
    // GetLongPathNameA gives 0 on failure and the needed size when the buffer is too small. In
    // both cases the path is returned as it came.
    return n && n < MAX_PATH ? std::string(buf, n) : p;
}

bool KeyExists(const std::string& key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

std::string KeyText(const std::string& key)
{
    char buf[MAX_PATH * 2] = {};
    // One byte less than the buffer, so that the text always ends with a zero.
    DWORD cb = sizeof(buf) - 1;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buf, &cb) != ERROR_SUCCESS)
        return "<none>";
    return buf;
}

std::string HostLog()
{
    std::string text;
    // The host may have its log open for writing, so both kinds of sharing are allowed. A log that
    // does not exist yet reads as empty, which lets callers poll for a text.
    HANDLE h = CreateFileA((HostPath() + ".log").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return text;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0) text.append(buf, n);
    CloseHandle(h);
    return text;
}

int RunHost(const std::string& args, DWORD timeoutMs = 30000)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // The path is quoted because its folders may contain blanks.
    std::string line = "\"" + HostPath() + "\" " + args;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    // Stays 1000 when the host has not ended in time, so a timeout differs from a failed start
    // (-1) and from success (0).
    DWORD code = 1000;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

// Calls a member by name; the long it gives, -1 on failure.
long CallByName(IDispatch* pDisp, const wchar_t* pszName, std::vector<std::string> args)
{
    LPOLESTR name = const_cast<LPOLESTR>(pszName);
    DISPID id = 0;
    // The name is looked up at run time, so an unknown member already fails here.
    if (FAILED(pDisp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
        return -1;
    std::vector<VARIANT> vars(args.size());
    // Automation takes arguments in reverse: for {"R1", "ACC1"}, vars[0] holds "ACC1" and vars[1]
    // holds "R1".
    for (size_t i = 0; i < args.size(); ++i)
    {
        VariantInit(&vars[i]);
        vars[i].vt = VT_BSTR;
        vars[i].bstrVal = ComAnsiToBstr(args[args.size() - 1 - i].c_str());     // last first
    }
    DISPPARAMS params = {vars.empty() ? nullptr : vars.data(), nullptr, (UINT)vars.size(), 0};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = pDisp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    // The caller still owns the arguments after Invoke, and VariantClear frees their strings.
    for (VARIANT& v : vars) VariantClear(&v);
    // Only a 32-bit integer counts as a result; a failed call or another type gives -1.
    long value = SUCCEEDED(hr) && result.vt == VT_I4 ? result.lVal : -1;
    VariantClear(&result);
    return value;
}

// Calls a member by name; the text it gives, "<failed>" on failure.
std::string TextByName(IDispatch* pDisp, const wchar_t* pszName, std::vector<std::string> args)
{
    LPOLESTR name = const_cast<LPOLESTR>(pszName);
    DISPID id = 0;
    // Works as CallByName does, but expects a string back.
    if (FAILED(pDisp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
        return "<failed>";
    std::vector<VARIANT> vars(args.size());
    for (size_t i = 0; i < args.size(); ++i)
    {
        VariantInit(&vars[i]);
        vars[i].vt = VT_BSTR;
        vars[i].bstrVal = ComAnsiToBstr(args[args.size() - 1 - i].c_str());     // last first
    }
    DISPPARAMS params = {vars.empty() ? nullptr : vars.data(), nullptr, (UINT)vars.size(), 0};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = pDisp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (VARIANT& v : vars) VariantClear(&v);
    // The text is copied before VariantClear frees the string it comes from.
    std::string text = SUCCEEDED(hr) && result.vt == VT_BSTR ? ComBstrToAnsi(result.bstrVal) : "<failed>";
    VariantClear(&result);
    return text;
}

TEST(NotiServerTest, RegServerWritesAndUnregServerRemovesTheClass)
{
    const std::string clsKey = std::string("CLSID\\{") + kSelfClsid + "}";
    const std::string braced = std::string("{") + kSelfClsid + "}";
    // A class id that cannot be parsed and an empty ProgID are both refused, and neither keeps the
    // valid call after them from succeeding.
    EXPECT_EQ(0, KNMsgInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), "not a class id", kSelfProgId));
    EXPECT_EQ(0, KNMsgInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), kSelfClsid, ""));
    ASSERT_EQ(1, KNMsgInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), kSelfClsid, kSelfProgId));

    int cont = -1, byCom = -1;
    // Registering is all such a start does, so the program is told not to continue.
    EXPECT_EQ(0, KNMsgProcessCmdLine("-RegServer", &cont, &byCom));
    EXPECT_EQ(0, cont);
    ASSERT_EQ(S_OK, KNMsgGetRegistrationResult());
    EXPECT_EQ(braced, KeyText(std::string(kSelfProgId) + "\\CLSID"));
    // The plain ProgID names the current version, and the class points back to both the versioned
    // and the plain one.
    EXPECT_EQ(std::string(kSelfProgId) + ".1", KeyText(std::string(kSelfProgId) + "\\CurVer"));
    EXPECT_EQ(std::string(kSelfProgId) + ".1", KeyText(clsKey + "\\ProgID"));
    EXPECT_EQ(kSelfProgId, KeyText(clsKey + "\\VersionIndependentProgID"));
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The same file can be spelled with short or long folder names and in either case, so both
    // paths are made long and compared without case.
    EXPECT_EQ(0, _stricmp(LongPath(exe).c_str(), LongPath(KeyText(clsKey + "\\LocalServer32")).c_str()));

    // Switches are taken with a slash as well as with a dash.
    EXPECT_EQ(0, KNMsgProcessCmdLine("/UnregServer", &cont, &byCom));
    EXPECT_EQ(S_OK, KNMsgGetRegistrationResult());
    EXPECT_FALSE(KeyExists(kSelfProgId));
    EXPECT_FALSE(KeyExists(clsKey));
    // Removal must take only this class's key and leave the CLSID key that holds all the others.
    EXPECT_TRUE(KeyExists("CLSID"));

    cont = -1;
    // COM passes -Embedding when it starts a local server, so the program continues and knows that
    // COM started it.
    EXPECT_EQ(1, KNMsgProcessCmdLine("-Embedding", &cont, &byCom));
    EXPECT_EQ(1, cont);
    EXPECT_EQ(1, byCom);
    EXPECT_EQ(1, KNMsgProcessCmdLine("", &cont, &byCom));
    EXPECT_EQ(0, byCom);
    // The data side before the class object, each after the start.
    EXPECT_EQ(0, KNMsgRegisterClassFactory());
    // The state is 1 after KNMsgInit, 2 once the data side is up, 1 again after KNMsgFiniData and
    // 0 after KNMsgFini, from where the data side cannot be started.
    EXPECT_EQ(1, KNMsgInitData());
    EXPECT_EQ(2, KNMsgGetObjectState());
    KNMsgFiniData();
    EXPECT_EQ(1, KNMsgGetObjectState());
    KNMsgFini();
    EXPECT_EQ(0, KNMsgGetObjectState());
    EXPECT_EQ(0, KNMsgInitData());
}

TEST(NotiServerTest, AnotherProcessCreatesTheObjectByProgId)
{
    // Removes the log of an earlier run, whose lines could otherwise satisfy the checks below.
    DeleteFileA((HostPath() + ".log").c_str());
    ASSERT_EQ(0, RunHost("-RegServer"));
    ASSERT_NE(std::string::npos, HostLog().find("registration 0x00000000")) << HostLog();
    ASSERT_EQ(std::string("{") + kHostClsid + "}", KeyText(std::string(kHostProgId) + "\\CLSID"));

    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"NotiObjTest.Host", &clsid));
    {
        CComRef<IDispatch> disp;
        // Only a local server is accepted, so the object lives in the host's process, which COM
        // starts from the registered path.
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, disp.ReceiveVoid()));
        // This thread is a single-threaded apartment and must keep handling messages while it
        // waits.
        ASSERT_TRUE(NotiPumpUntil([] { return HostLog().find("ready") != std::string::npos; }, 15000)) << HostLog();
        // The host's stream, not this process's.
        EXPECT_EQ(2, CallByName(disp, L"GetRecordCount", {"R1", "ACC1"}));
        // The same keys find no records here, which shows that the count of 2 came from the other
        // process.
        EXPECT_EQ(0, KNMsgStreamCount(KNMsgFindStream("R1", "ACC1")));
        EXPECT_EQ(0, CallByName(disp, L"GetRecordCount", {"R1", "ACC2"}));
        EXPECT_EQ(0, CallByName(disp, L"GetConnectedCount", {}));
        EXPECT_EQ(0, CallByName(disp, L"IsConnected", {"R1"}));
        EXPECT_EQ(-1, CallByName(disp, L"NoSuchMember", {}));
        // A missing argument fails the call, which is different from a count of 0.
        EXPECT_EQ(-1, CallByName(disp, L"GetRecordCount", {"R1"}));
        // The host's records, read from this process.
        EXPECT_EQ("first ", TextByName(disp, L"GetRecord", {"R1", "ACC1", "1"}));
        EXPECT_EQ("second", TextByName(disp, L"GetRecord", {"R1", "ACC1", "2"}));
        // Two records exist, numbered 1 and 2. A number outside that range, or a text that is no
        // number, gives an empty text and not a failure.
        for (const char* pszBeyond : {"0", "3", "-1", "x"})
            EXPECT_EQ("", TextByName(disp, L"GetRecord", {"R1", "ACC1", pszBeyond})) << pszBeyond;
        EXPECT_EQ("", TextByName(disp, L"GetRecord", {"R1", "ACC2", "1"}));
        EXPECT_EQ("<failed>", TextByName(disp, L"GetRecord", {"R1", "ACC1"}));
    }

    // Creates or opens the event by name, whichever process comes first. It is a manual-reset
    // event, so it stays set until the host sees it, and this handle is kept open until the host
    // has logged its end.
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "NotiObjTestHost.Quit");
    ASSERT_NE(nullptr, quit);
    SetEvent(quit);
    // The host must have ended before its class is unregistered below.
    EXPECT_TRUE(NotiPumpUntil([] { return HostLog().find("end 0") != std::string::npos; }, 15000)) << HostLog();
    CloseHandle(quit);

    ASSERT_EQ(0, RunHost("-UnregServer"));
    EXPECT_FALSE(KeyExists(kHostProgId));
    EXPECT_FALSE(KeyExists(std::string("CLSID\\{") + kHostClsid + "}"));
}

} // namespace
