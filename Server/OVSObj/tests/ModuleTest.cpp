// Module, registration, exports before and after the data side, login information over COM,
// and the test host as a local server reached by ProgID.
#include "OVSObjApi.h"
#include "OVSTestUtil.h"

#include <gtest/gtest.h>

namespace
{
// Checks the service from outside: what its exports and COM methods give before the data side is
// up, how the server list is read from the registry, what login information and state cross the
// interface, and what registration writes. The fixture's tests run inside the test program and
// start with the data side closed, so those that need it write a server entry and call OVSInitData
// first. The two host tests start ovsobj_testhost.exe as a separate program instead. Class
// registration is machine-wide state that outlasts a test, so a test that depends on it registers
// first.
const char* const kClassKey = "CLSID\\{" OVSTEST_CLSID "}";

// Brings a path to its long form, so that a short 8.3 name and the full name of one file compare
// equal. GetLongPathNameA gives 0 on failure and the needed size when the buffer is too small; in
// both cases the path is returned as it came.
std::string LongPath(const std::string& p)
{
    char buf[MAX_PATH];
    DWORD n = GetLongPathNameA(p.c_str(), buf, MAX_PATH);
    return n && n < MAX_PATH ? std::string(buf, n) : p;
}

class ModuleTest : public ::testing::Test
{
protected:
    // The data side belongs to the process, so one left open by an earlier test is closed here.
    void SetUp() override { OVSFiniData(); }
    void TearDown() override
    {
        OVSFiniData();
        RegDeleteTree(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY);
    }
};
} // namespace

// The object can be created without the data side, but its methods must then answer E_FAIL, and
// the exports 0 or nothing.
TEST_F(ModuleTest, EveryMethodFailsBeforeTheDataSide)
{
    CComRef<IOVSApp> app;
    ASSERT_EQ(S_OK, CreateApp(app.Receive()));
    CBstr s, empty = CBstr::FromAnsi("");
    LONG l = 0;
    short sh = 0;
    int i = 0;
    VARIANT_BOOL b;
    CVariant v;
    CComRef<CTestSink> sink = NewSink();
    // The calls run in the order they are listed, and a failure below is reported by its place
    // counted from 0: "method 3" is GetAppCount.
    const HRESULT results[] = {
        app->AddNotify(sink.Get(), &l), app->RemoveNotify(1), app->Register(1, empty, 1),
        app->GetAppCount(empty, &l), app->GetNewID(empty, &l), app->OVSCall(1, empty, 1, 1, empty),
        app->AddNotifyInProc(sink.Get(), &l), app->RemoveNotifyInProc(1), app->GetUserID(s.Receive()),
        app->GetHtmlHost(s.Receive()), app->IsLogin(&l), app->GetAuthInfo(0, v.Receive(), &sh),
        app->GetAuth(0, empty, s.Receive()), app->NotifyCheck(&l), app->ConnGetState(&sh),
        app->ConnSetState(1), app->AppInitGetState(&sh), app->GetTSCount(&i), app->GetTSInfo(0, v.Receive()),
        app->GetTSStatus(empty, &b), app->GetTSAccountCount(empty, &i), app->GetTSAccountInfo(empty, 0, v.Receive()),
        app->GetTSAccountHolding(empty, empty, 0, s.Receive()), app->GetTSTDate(empty, 0, &i, &i, &i),
        app->SetAutoTradeFlag(1), app->GetAutoTradeFlag(&i), app->SetAuth(0, empty, empty),
    };
    for (size_t k = 0; k < sizeof(results) / sizeof(results[0]); ++k) EXPECT_EQ(E_FAIL, results[k]) << "method " << k;

    OVS_TSINFO ts = {};
    // An ID is filled in so that the 0 from OVSAddTS comes from the closed data side and not from
    // an empty ID.
    strcpy(ts.szID, "T");
    char buf[64] = {};
    OVSServerInfo* servers = nullptr;
    int count = 0;
    EXPECT_EQ(0, OVSAddTS(&ts));
    EXPECT_EQ(0, OVSSetTSStatus("T", 1));
    EXPECT_EQ(0, OVSNotifyCallCheck());
    EXPECT_EQ(0, OVSLogin(nullptr, "u", "p", "h", "s", ""));
    EXPECT_EQ(0, OVSGetLoginInfo(LIF_UserID, buf, sizeof(buf)));
    EXPECT_EQ(0, OVSGetOVSInfo(&servers, &count));
    EXPECT_EQ(0, OVSVersionCheck());
    // With no error stored the text is empty, not null.
    EXPECT_STREQ("", OVSLastError());
    // These two give no result; the test passes when they return without a data side.
    OVSLogout(nullptr);
    OVSAbort();
}

TEST_F(ModuleTest, ServerListNeedsPrimaryOrBackup)
{
    // With the key gone there is neither a Primary nor a Backup entry, and OVSInitData must fail.
    RegDeleteTree(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY);
    EXPECT_EQ(0, OVSInitData(OVSTEST_SERVER_KEY, "1.0.0.1", "127.0.0.1", 0));
    OVSFiniData();

    // The entry is split at the slash: "login.example:8080" becomes the host, with its port, and
    // "OVSSvr" the path.
    RegWriteString(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY, "Primary", "login.example:8080/OVSSvr");
    ASSERT_EQ(1, OVSInitData(OVSTEST_SERVER_KEY, "1.0.0.1", "127.0.0.1", 0));
    OVSServerInfo* servers = nullptr;
    int count = 0;
    ASSERT_EQ(1, OVSGetOVSInfo(&servers, &count));
    // One record, since Primary alone was written; its wBackup is 0.
    ASSERT_EQ(1, count);
    ASSERT_NE(nullptr, servers);
    EXPECT_STREQ("login.example:8080", servers[0].szHost);
    EXPECT_STREQ("OVSSvr", servers[0].szPath);
    EXPECT_EQ(0, servers[0].wBackup);
    CoTaskMemFree(servers);
}

TEST_F(ModuleTest, LoginInformationOverTheInterface)
{
    // The entry is there for OVSInitData to succeed. No login is sent in this test; the reply
    // further down is handed over as text.
    RegWriteString(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY, "Primary", "127.0.0.1:9/OVSSvr");
    ASSERT_EQ(1, OVSInitData(OVSTEST_SERVER_KEY, "1.0.0.1", "127.0.0.1", 0));
    CComRef<IOVSApp> app;
    ASSERT_EQ(S_OK, CreateApp(app.Receive()));

    ASSERT_EQ(1, OVSSetLoginInfo(LIF_Password, "secret"));
    char buf[64] = {};
    EXPECT_EQ(1, OVSGetLoginInfo(LIF_Password, buf, sizeof(buf))); // the host itself may read it
    CBstr value;
    // Over COM the password is refused even though it is set, while the export above gives it out.
    EXPECT_EQ(E_FAIL, app->GetAuth((short)LIF_Password, CBstr::FromAnsi(""), value.Receive()));
    // S_FALSE marks an item that may be read but has no value yet. It is a success code, so
    // SUCCEEDED does not tell it from S_OK.
    EXPECT_EQ(S_FALSE, app->GetAuth((short)LIF_DefExch, CBstr::FromAnsi(""), value.Receive()));
    EXPECT_EQ(0u, value.Length());
    ASSERT_EQ(S_OK, app->SetAuth((short)LIF_UserID, CBstr::FromAnsi(""), CBstr::FromAnsi("trader01")));
    ASSERT_EQ(S_OK, app->GetAuth((short)LIF_UserID, CBstr::FromAnsi(""), value.Receive()));
    EXPECT_EQ("trader01", value.ToAnsi());
    // GetUserID and GetAuth read the same stored item.
    ASSERT_EQ(S_OK, app->GetUserID(value.Receive()));
    EXPECT_EQ("trader01", value.ToAnsi());
    // For LIF_Extra the second argument names the entry, here "Theme"; the other items in this
    // test pass it empty.
    ASSERT_EQ(S_OK, app->SetAuth((short)LIF_Extra, CBstr::FromAnsi("Theme"), CBstr::FromAnsi("dark")));
    ASSERT_EQ(S_OK, app->GetAuth((short)LIF_Extra, CBstr::FromAnsi("Theme"), value.Receive()));
    EXPECT_EQ("dark", value.ToAnsi());
    EXPECT_EQ(E_FAIL, app->SetAuth((short)LIF_DefExch, CBstr::FromAnsi(""), CBstr::FromAnsi("x"))); // reply items are read-only

    // The flag is kept as the number given, not reduced to 0 or 1.
    ASSERT_EQ(S_OK, app->SetAutoTradeFlag(7));
    int flag = 0;
    ASSERT_EQ(S_OK, app->GetAutoTradeFlag(&flag));
    EXPECT_EQ(7, flag);

    // No rights records: S_OK, both out-parameters untouched; a kind the login client refuses
    // fails.
    struct AuthCase
    {
        short type;
        HRESULT result;
    } authCases[] = {{0, S_OK}, {1, S_OK}, {2, S_OK}, {-1, E_FAIL}, {3, E_FAIL}, {7, E_FAIL}};
    for (const AuthCase& c : authCases) {
        CVariant v;
        // 33 is a marker: if it is still there after the call, the count was not written.
        short n = 33;
        EXPECT_EQ(c.result, app->GetAuthInfo(c.type, v.Receive(), &n)) << c.type;
        EXPECT_EQ(33, n) << c.type;
        EXPECT_EQ(VT_EMPTY, v.Type()) << c.type;
    }
    // Records of one kind: that block is handed out, the others stay empty.
    ASSERT_EQ(1, OVSDefaultLogin("<Result><Data><KNKey>K</KNKey><ExchAuth><Exch ID=\"TSE\" Valid=\"Y\"/>"
                                 "<Exch ID=\"OTC\" Valid=\"Y\"/></ExchAuth></Data></Result>"));
    CVariant v;
    short n = 0;
    // Kind 0 is the exchange block, and the reply above holds two exchanges, TSE and OTC.
    ASSERT_EQ(S_OK, app->GetAuthInfo(0, v.Receive(), &n));
    EXPECT_EQ(2, n);
    EXPECT_NE(VT_EMPTY, v.Type());
    n = 33;
    // The reply held no news records, so kind 1 still succeeds and leaves the count at its marker.
    EXPECT_EQ(S_OK, app->GetAuthInfo(1, v.Receive(), &n));
    EXPECT_EQ(33, n);

    // Connection state: set from outside only; any state but 0 counts as logged in.
    struct Case
    {
        short state;
        LONG login;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}};
    // ConnGetState gives back the exact state while IsLogin reduces it: state 3 reads as 3 there
    // and as 1 here.
    for (const Case& c : cases) {
        ASSERT_EQ(S_OK, app->ConnSetState(c.state));
        short got = -1;
        ASSERT_EQ(S_OK, app->ConnGetState(&got));
        EXPECT_EQ(c.state, got);
        LONG login = -1;
        ASSERT_EQ(S_OK, app->IsLogin(&login));
        EXPECT_EQ(c.login, login) << c.state;
    }
    // Set through the export and read back over COM, unchanged.
    OVSAppInitState(3);
    short init = 0;
    ASSERT_EQ(S_OK, app->AppInitGetState(&init));
    EXPECT_EQ(3, init);
}

TEST_F(ModuleTest, CommandLineSwitches)
{
    // The rows build on one another, so their order matters. The third row removes the class, and
    // "-Embedding" then expects it present: an ordinary start registers it again. The two
    // registration switches give 0 and run 0, telling the program to end. Switches work with a
    // slash or a dash and in any of the cases shown, and the unknown "-x" does not hide the
    // "-Automation" after it.
    struct Case
    {
        const char* line;
        int result, run, embedding;
        bool registered;
    } cases[] = {
        {"/UnregServer", 0, 0, 0, false},
        {"/RegServer", 0, 0, 0, true},
        {"-unregserver", 0, 0, 0, false},
        {"-Embedding", 1, 1, 1, true},
        {"", 1, 1, 0, true},
        {"-x -Automation", 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that both outputs are written in every row, also when the result
        // is 0.
        int run = -1, embedding = -1;
        EXPECT_EQ(c.result, OVSProcessCmdLine(c.line, &run, &embedding)) << c.line;
        EXPECT_EQ(c.run, run) << c.line;
        EXPECT_EQ(c.embedding, embedding) << c.line;
        EXPECT_EQ(c.registered, RegKeyExists(HKEY_CLASSES_ROOT, kClassKey)) << c.line;
    }
    std::string s;
    // The last row left the class registered, and the checks from here on read what that
    // registration wrote.
    const std::string progId = OVSTEST_PROGID;
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, progId + "\\CLSID", nullptr, &s));
    EXPECT_EQ(0, _stricmp("{" OVSTEST_CLSID "}", s.c_str()));
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, progId + ".1\\CLSID", nullptr, &s));
    EXPECT_EQ(0, _stricmp("{" OVSTEST_CLSID "}", s.c_str()));
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, progId + "\\CurVer", nullptr, &s));
    EXPECT_EQ("OVSObj2.OVSApp.1", s);
    // The class names the versioned ProgID, with ".1", while both forms of the name lead back to
    // the class.
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\ProgID", nullptr, &s));
    EXPECT_EQ(progId + ".1", s);
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\VersionIndependentProgID", nullptr, &s));
    // This value is stored in braces, unlike the ProgID value above.
    EXPECT_EQ("{" + progId + "}", s);
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\TypeLib", nullptr, &s));
    EXPECT_EQ("{B321A9BF-6A3D-4229-9794-334E024F0D4E}", s);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\Programmable"));
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\LocalServer32", nullptr, &s));
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The server path is that of the running program, here the test program, and not of the DLL.
    // Either side may hold a short name or other letter case, hence LongPath and _stricmp.
    EXPECT_EQ(0, _stricmp(LongPath(exe).c_str(), LongPath(s).c_str())) << s;
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "Interface\\{7B245989-68AC-476B-A8CA-A78388806FFC}"));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "Interface\\{93FD79A5-7C20-45AD-A19B-1A7F4CC6B92F}"));
}

TEST_F(ModuleTest, ClassIdWithOrWithoutBracesAndUnparsable)
{
    // A text that does not parse is not reported and keeps the class the module had: the
    // program's, handed over at the start of the test program.
    for (const char* text : {"{" OVSTEST_CLSID "}", OVSTEST_CLSID, "not-a-class-id", ""}) {
        // Gives 1 for all four texts, so a caller cannot tell from the result that its class ID
        // was not taken.
        ASSERT_EQ(1, OVSInit(GetModuleHandleA(nullptr), text, OVSTEST_PROGID)) << text;
        int run = 0;
        // The embedding output may be null. The return value is not looked at, since the switch
        // gives 0 even when it succeeds.
        OVSProcessCmdLine("/RegServer", &run, nullptr);
        std::string s;
        // Registration writes the class the module now holds, so the registry shows which one
        // OVSInit left in place.
        ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, std::string(OVSTEST_PROGID) + "\\CLSID", nullptr, &s)) << text;
        EXPECT_EQ(0, _stricmp("{" OVSTEST_CLSID "}", s.c_str())) << text;
        CComRef<IOVSApp> app;
        EXPECT_EQ(S_OK, CreateApp(app.Receive())) << text;
    }
}

// The path in LocalServer32 must come out whole, with the apostrophe neither cutting it short nor
// doubled, or COM could not start the host from it.
TEST(ModuleHostTest, HostPathWithApostropheIsRegisteredAsIs)
{
    const std::string bin = TestBinDir();
    const std::string dir = bin + "O'Host\\";
    // The result is not checked, because the folder may be there from an earlier run; the copies
    // below overwrite what it holds.
    CreateDirectoryA(dir.c_str(), nullptr);
    // The DLLs go along so that the copied host finds them in its own folder.
    for (const char* f : {"ovsobj_testhost.exe", "OVSObj.dll", "OVSProxy.dll"})
        ASSERT_TRUE(CopyFileA((bin + f).c_str(), (dir + f).c_str(), FALSE)) << f;
    // RunProgram must give 0 here before the registry is read, as the path is written by that
    // other process.
    ASSERT_EQ(0, RunProgram(dir + "ovsobj_testhost.exe", "/RegServer"));
    std::string s;
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, "CLSID\\{5E0C7A6D-3B51-4C1E-9E0B-7B2D5A8F1C01}\\LocalServer32",
                              nullptr, &s));
    EXPECT_EQ(0, _stricmp(LongPath(dir + "ovsobj_testhost.exe").c_str(), LongPath(s).c_str())) << s;
    // Back to the host beside the tests.
    ASSERT_EQ(0, RunProgram(bin + "ovsobj_testhost.exe", "/RegServer"));
}

TEST(ModuleHostTest, SecondProcessReachesTheHostByProgId)
{
    // Registers the host itself, so the test does not depend on the one before it having run.
    ASSERT_EQ(0, RunProgram(TestBinDir() + "ovsobj_testhost.exe", "/RegServer"));
    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"OVSObjTest.HostA", &clsid));
    CComRef<IOVSApp> app;
    // CLSCTX_LOCAL_SERVER rules out an in-process object: COM starts the registered program if
    // needed, and the calls cross a process boundary.
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IOVSApp,
                                     reinterpret_cast<void**>(app.Receive())));
    // The host's own registration is visible: the same service state.
    LONG count = 0;
    // The host may still be signing itself in when the object is already reachable, so the count
    // is polled until it is 1.
    ASSERT_TRUE(PumpUntil([&] { return SUCCEEDED(app->GetAppCount(CBstr::FromAnsi("OVSTestHost"), &count)) && count == 1; }, 10000));
    CComRef<CTestSink> sink = NewSink();
    LONG cookie = -1;
    ASSERT_EQ(S_OK, app->AddNotify(sink.Get(), &cookie));
    // The cookie from AddNotify ties the name to the sink, and the calls below pass both.
    ASSERT_EQ(S_OK, app->Register(cookie, CBstr::FromAnsi("ModuleTest"), 1));
    ASSERT_EQ(S_OK, app->OVSCall(cookie, CBstr::FromAnsi("ModuleTest"), 1, 100, CBstr::FromAnsi("ping")));
    // The answer reaches the sink as a separate event after OVSCall has returned, so it is waited
    // for.
    ASSERT_TRUE(PumpUntil([&] { return !sink->Events("app").empty(); }, 10000));
    auto ev = sink->Events("app");
    // Code 100 went out and 101 comes back from the host, with the text "ping" unchanged.
    EXPECT_EQ(101, ev[0].b);
    EXPECT_EQ("OVSTestHost", ev[0].s1);
    EXPECT_EQ("ping", ev[0].s2);
    // Password over COM from another process: refused.
    CBstr pwd;
    EXPECT_EQ(E_FAIL, app->GetAuth((short)LIF_Password, CBstr::FromAnsi(""), pwd.Receive()));
    EXPECT_EQ(S_OK, app->OVSCall(cookie, CBstr::FromAnsi("ModuleTest"), 1, 199, CBstr::FromAnsi("")));
    // Comes last, because the calls above still use the cookie.
    EXPECT_EQ(S_OK, app->RemoveNotify(cookie));
}
