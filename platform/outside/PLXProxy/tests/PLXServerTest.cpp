// The object served to other processes: registration keys, and the test host reached by ProgID
// with the client calls going through it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <PLXObj.h>
#include <PLXObjApi.h>
#include <PLXProxyApi.h>

#include "PlxNotifyWnd.h"
#include <ovkcom.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The Host ids are those that plxobj_testhost.exe registers, so they must agree with that program.
// The Self ids are registered by this test program for itself, which keeps the two tests from
// removing each other's keys.
const char kHostClsid[] = "2214B5D2-A205-429A-9D07-9248E8E5B5B1";
const char kHostProgId[] = "PLXObjTest.Host";
const char kSelfClsid[] = "C6A1F0B2-5E3D-4A8C-9B71-0D2E4F6A8B13";
const char kSelfProgId[] = "PLXObjTest.Self";
// These paths are relative to HKEY_CLASSES_ROOT, as KeyExists expects them.
const char kLibKey[] = "TypeLib\\{E7DCA0BF-F99B-4A32-8231-A7BBD7DD9BE2}";
const char kAppItfKey[] = "Interface\\{3F5FF0B3-F4F7-4E3B-9E2B-2125BBFE7886}";
const char kNotifyItfKey[] = "Interface\\{99DCFAB5-AC43-4B06-A50E-0162AF9099D2}";

// The folder comes without its last backslash; callers add their own.
std::string ProgramFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of('\\'));
}

// The host program must lie in the same folder as the tests.
std::string HostPath() { return ProgramFolder() + "\\plxobj_testhost.exe"; }

// Turns short 8.3 names into long ones so that two spellings of one path compare equal. The path
// comes back unchanged when the call fails with 0 or reports that the buffer is too small.
std::string LongPath(const std::string& p)
{
    char buf[MAX_PATH];
    DWORD n = GetLongPathNameA(p.c_str(), buf, MAX_PATH);
    return n && n < MAX_PATH ? std::string(buf, n) : p;
}

// HKEY_CLASSES_ROOT merges the keys of the machine and of the user, so a registration in either
// place is found.
bool KeyExists(const std::string& key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// The default value of a key; "<none>" when it cannot be read.
std::string KeyText(const std::string& key)
{
    char buf[MAX_PATH * 2] = {};
    DWORD cb = sizeof(buf) - 1;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buf, &cb) != ERROR_SUCCESS)
        return "<none>";
    return buf;
}

// A file that cannot be opened gives an empty text, so a log can be searched before the host has
// written it.
std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Pumps messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        // Pumping comes before the test of the condition, so messages already waiting count even
        // when the time is up.
        Pump();
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps round to zero.
        if (GetTickCount() - start > timeoutMs) return false;
        // Waits at most 20 ms, or less when a message arrives. The limit is needed because some
        // conditions, such as a new line in the log, come without a message. In a single-threaded
        // apartment COM calls from other processes also arrive as messages, so a plain sleep would
        // hold them up.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Returns the exit code of the host, -1 when it could not be started, or 1000 when it is still
// running after the timeout; it is not ended then.
int RunHost(const std::string& args, DWORD timeoutMs = 30000)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // The quotes keep a folder name with spaces in one piece, since CreateProcessA takes the
    // program from this line.
    std::string line = "\"" + HostPath() + "\" " + args;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = 1000;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

std::string HostLog() { return ReadText(HostPath() + ".log"); }


TEST(PLXServerTest, RegServerWritesAndUnregServerRemovesTheClass)
{
    const std::string clsKey = std::string("CLSID\\{") + kSelfClsid + "}";
    const std::string braced = std::string("{") + kSelfClsid + "}";
    // The ids must be set before the switch is handled; the next test shows registration failing
    // after PLXFini.
    ASSERT_EQ(1, PLXInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), kSelfClsid, kSelfProgId));

    int cont = -1, byCom = -1;
    EXPECT_EQ(0, PLXProcessCmdLine("-RegServer", &cont, &byCom));
    EXPECT_EQ(0, cont);
    // The return value 0 only says that the program should not go on. Whether the registration
    // worked is told by this result alone.
    ASSERT_EQ(S_OK, PLXGetRegistrationResult());
    const std::pair<std::string, std::string> values[] = {
        {kSelfProgId, "PLXApp Class"},
        {std::string(kSelfProgId) + "\\CLSID", braced},
        {std::string(kSelfProgId) + "\\CurVer", std::string(kSelfProgId) + ".1"},
        {std::string(kSelfProgId) + ".1\\CLSID", braced},
        {clsKey, "PLXApp Class"},
        {clsKey + "\\ProgID", std::string(kSelfProgId) + ".1"},
        {clsKey + "\\VersionIndependentProgID", kSelfProgId},
        {clsKey + "\\TypeLib", "{E7DCA0BF-F99B-4A32-8231-A7BBD7DD9BE2}"},
    };
    // The comparison ignores case because the hex digits of a class id may be written either way.
    for (const auto& v : values) EXPECT_EQ(0, _stricmp(v.second.c_str(), KeyText(v.first).c_str())) << v.first;
    EXPECT_TRUE(KeyExists(clsKey + "\\Programmable"));
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    EXPECT_EQ(0, _stricmp(LongPath(exe).c_str(), LongPath(KeyText(clsKey + "\\LocalServer32")).c_str()));
    // The type library of this program, with the interfaces it describes.
    EXPECT_TRUE(KeyExists(kLibKey));
    EXPECT_TRUE(KeyExists(kAppItfKey));
    EXPECT_TRUE(KeyExists(kNotifyItfKey));

    // The switch is also taken with a slash and in small letters.
    EXPECT_EQ(0, PLXProcessCmdLine("/unregserver", &cont, &byCom));
    EXPECT_EQ(0, cont);
    EXPECT_EQ(S_OK, PLXGetRegistrationResult());
    for (const char* key : {kSelfProgId, "PLXObjTest.Self.1", clsKey.c_str(), kLibKey})
        EXPECT_FALSE(KeyExists(key)) << key;
    // Removal must stop at the keys of this class and leave the shared parent key in place.
    EXPECT_TRUE(KeyExists("CLSID"));
    PLXFini();
}

TEST(PLXServerTest, RegServerOfAStoppedObjectWritesNothing)
{
    ASSERT_EQ(1, PLXInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), kSelfClsid, kSelfProgId));
    PLXFini();
    int cont = -1;
    // The return value and cont are the same as for a good registration, so only the registration
    // result reveals the failure.
    EXPECT_EQ(0, PLXProcessCmdLine("-RegServer", &cont, nullptr));
    EXPECT_EQ(0, cont);
    EXPECT_TRUE(FAILED(PLXGetRegistrationResult()));
    EXPECT_FALSE(KeyExists(kSelfProgId));
    EXPECT_FALSE(KeyExists(std::string("CLSID\\{") + kSelfClsid + "}"));
    EXPECT_EQ(1, PLXProcessCmdLine("", &cont, nullptr));
    // The result belongs to the latest command line handled: a call that returns 1 replaces the
    // earlier failure with S_OK.
    EXPECT_EQ(S_OK, PLXGetRegistrationResult());
}

// Registers the host program, lets the client reach it by ProgID, follows connection changes made
// from either side, then ends the host through a named event and removes its keys. Each step
// relies on the state left by the one before, so their order matters.
TEST(PLXServerTest, ClientReachesTheHostByProgId)
{
    // An old log would satisfy the searches below for "ready" and the notices before this run had
    // written them.
    DeleteFileA((HostPath() + ".log").c_str());
    ASSERT_EQ(0, RunHost("-RegServer"));
    ASSERT_NE(std::string::npos, HostLog().find("registration 0x00000000")) << HostLog();
    ASSERT_EQ(std::string("{") + kHostClsid + "}", KeyText(std::string(kHostProgId) + "\\CLSID"));

    CPlxNotifyWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    EXPECT_EQ(0, PLXProxyInit(wnd.GetSafeHwnd(), 0, "PLXTest", "PLXObjTest.NoSuchServer"));
    // The 0 asks for an object in another process, where the other tests pass 1. The failed try
    // with an unknown ProgID does not stand in the way of this one.
    ASSERT_EQ(1, PLXProxyInit(wnd.GetSafeHwnd(), 0, "PLXTest", kHostProgId));
    ASSERT_TRUE(PumpUntil([] { return HostLog().find("ready") != std::string::npos; }, 15000)) << HostLog();

    // The service lives in the host: this process holds none of it.
    EXPECT_EQ(0, PLXServiceIsConnected());
    EXPECT_EQ(0, PLXIsConnected());
    EXPECT_EQ(0, PLXConnect("", "TDS"));
    ASSERT_EQ(1, PLXConnect("verify.host", "TDS/Check"));
    EXPECT_EQ(0, PLXServiceIsConnected());
    EXPECT_EQ(1, PLXIsConnected());
    EXPECT_STREQ("verify.host", PLXGetServerHost());
    EXPECT_STREQ("TDS/Check", PLXGetServerPath());
    // The notice starts in another process, so a single pump could come too early; the wait gives
    // it up to five seconds.
    ASSERT_TRUE(PumpUntil([&] { return wnd.received.size() >= 1; }, 5000));
    EXPECT_EQ(std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)1), wnd.received[0]);

    // Automation clients reach the same object by name through the type library.
    {
        CLSID clsid;
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"PLXObjTest.Host", &clsid));
        CComRef<IDispatch> disp;
        // Only a server in its own process is accepted here. It reports the connection made
        // through the proxy above, which shows that both clients share one service.
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, disp.ReceiveVoid()));
        LPOLESTR name = const_cast<LPOLESTR>(L"IsConnected");
        DISPID id = 0;
        ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(3, id);
        DISPPARAMS none = {};
        CVariant result;
        ASSERT_EQ(S_OK, disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                                     result.Receive(), nullptr, nullptr));
        EXPECT_EQ(VT_I4, result.Type());
        EXPECT_EQ(1, V_I4(result.Get()));
    }

    PLXDisConnect();
    PLXDisConnect(); // not connected: no second notice
    EXPECT_EQ(0, PLXIsConnected());
    EXPECT_STREQ("verify.host", PLXGetServerHost()); // the last connection
    ASSERT_TRUE(PumpUntil([&] { return wnd.received.size() >= 2; }, 5000));
    EXPECT_EQ(std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)0), wnd.received[1]);
    // The host's own window heard both changes.
    ASSERT_TRUE(PumpUntil([] { return HostLog().find("notify 0 0") != std::string::npos; }, 5000)) << HostLog();
    // Connecting came before disconnecting, so its line must be in the log by the time the later
    // one is found.
    EXPECT_NE(std::string::npos, HostLog().find("notify 0 1"));
    // The pause gives a wrongly sent third notice time to arrive before the count is checked.
    Pump();
    ::Sleep(200);
    Pump();
    EXPECT_EQ(2u, wnd.received.size());

    // The serving program changes the state itself, on its window thread: this client hears it.
    HWND hHost = FindWindowA("PLXTestHostWnd", nullptr);
    ASSERT_NE(nullptr, hHost);
    // The first message makes the host connect by itself to "host.inproc", and the second one
    // below makes it disconnect. Both are posted, so this thread is free to pump while the host
    // notifies it.
    PostMessageA(hHost, WM_APP + 1, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return wnd.received.size() >= 3; }, 5000)) << HostLog();
    EXPECT_EQ(std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)1), wnd.received[2]);
    EXPECT_EQ(1, PLXIsConnected());
    EXPECT_STREQ("host.inproc", PLXGetServerHost());
    EXPECT_STREQ("Local", PLXGetServerPath());
    PostMessageA(hHost, WM_APP + 2, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return wnd.received.size() >= 4; }, 5000)) << HostLog();
    EXPECT_EQ(std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)0), wnd.received[3]);
    EXPECT_EQ(0, PLXIsConnected());

    PLXProxyFini();
    EXPECT_EQ(0, PLXConnect("verify.host", "TDS"));
    EXPECT_EQ(0, PLXIsConnected());
    wnd.DestroyWindow();

    // CreateEventA opens the event if the host has already made it. It is a manual-reset event, so
    // once set it stays set until the host looks.
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "PLXObjTestHost.Quit");
    ASSERT_NE(nullptr, quit);
    SetEvent(quit);
    EXPECT_TRUE(PumpUntil([] { return HostLog().find("end 0") != std::string::npos; }, 15000)) << HostLog();
    CloseHandle(quit);

    // The keys are removed after the log has shown the end of the serving host.
    ASSERT_EQ(0, RunHost("-UnregServer"));
    EXPECT_FALSE(KeyExists(kHostProgId));
    EXPECT_FALSE(KeyExists(std::string("CLSID\\{") + kHostClsid + "}"));
}

} // namespace
