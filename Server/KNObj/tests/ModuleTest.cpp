// The module's exports, its registration through the test host, and the daily module logs.
#include "AppTestSupport.h"
#include "DailyLog.h"
#include "RefMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Stored without braces, unlike kTypeLib, so code that builds a registry key or compares a
// registered value adds them itself.
const char kHostClsid[] = "3C9D2E71-5B8A-4F06-9D1C-6E2A7B4F8C10";
const char kHostProgId[] = "KNObjTest.Host";
const char kTypeLib[] = "{6CFCF807-B96E-4BDD-84C5-81BA54F1A81E}";

std::string HostPath() { return AppTest::ProgramFolder() + "\\knobj_testhost.exe"; }

// A key that cannot be opened for reading counts as absent, whatever the reason.
bool KeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::string ReadValue(const std::string& path, const char* name = nullptr)
{
    char buf[1024] = {0};
    DWORD size = sizeof(buf);
    if (RegGetValueA(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS)
        return "<none>";
    return buf;
}

// Expands 8.3 names so that two spellings of one path compare equal. When the buffer is too small
// the API returns the size it needs, hence the n < MAX_PATH test; on failure the path comes back
// unchanged.
std::string LongPath(const std::string& p)
{
    char buf[MAX_PATH];
    DWORD n = GetLongPathNameA(p.c_str(), buf, MAX_PATH);
    return n && n < MAX_PATH ? std::string(buf, n) : p;
}

// A file that cannot be opened reads as empty text. Binary mode keeps each "\r\n" as two bytes,
// which the exact size checks of the log tests rely on.
std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the host with a command line; returns its exit code (-1 when it did not end).
int RunHost(const std::string& args, bool parseOnly, DWORD timeoutMs = 30000)
{
    // The child inherits this environment, so the variable is set just before the start and
    // removed right after it. Passing null deletes it, so a run without parseOnly does not pick up
    // an older setting.
    SetEnvironmentVariableA("KNOBJ_HOST_PARSE_ONLY", parseOnly ? "1" : nullptr);
    // The quotes keep a program folder with blanks in its name together as one argument.
    std::string line = "\"" + HostPath() + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    BOOL ok = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA("KNOBJ_HOST_PARSE_ONLY", nullptr);
    // -2 marks a host that did not start, as distinct from -1 for one that did not end in time.
    if (!ok) return -2;
    DWORD rc = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &rc);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)rc;
}

// Finds the last line that has text, ignoring trailing line breaks. For a log ending in "12
// start\r\n40 end 0\r\n", end is the final 0, start is the 4 after the previous line break, and
// dropping the text up to the first blank leaves "end 0". An empty or absent log gives empty text.
std::string LastHostLine()
{
    std::string text = ReadFile(HostPath() + ".log");
    size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return std::string();
    size_t start = text.rfind('\n', end);
    std::string line = text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
    size_t blank = line.find(' ');
    return blank == std::string::npos ? line : line.substr(blank + 1); // without the process id
}

// A real-time provider double that records what the module hands it.
class CRecordingRT : public CStubRTProxy
{
public:
    RTFrameSummary summary = {};
    bool giveSummary = true;
    std::vector<std::string> calls;
    CPullWindow lastWindow;
    // Counts the windows received. SetPullFreq fills lastWindow before it increments this, so a
    // test that sees a value above 0 can go on to read the window.
    volatile LONG windows = 0;

    // The stub base returns 0 here; start-up needs a provider that reports success.
    int Init(LPCTSTR) override { return 1; }
    int Connect(LPCTSTR cookie, LPCTSTR host, LPCTSTR host2, int port, int pull) override
    {
        char b[256];
        snprintf(b, sizeof(b), "Connect %s %s %s %d %d", cookie, host, host2, port, pull);
        calls.push_back(b);
        return 1;
    }
    void Disconnect() override { calls.push_back("Disconnect"); }
    int AddNotify(IRTNotify*) override { return 1; }
    // The record is allocated with CoTaskMemAlloc and passes to the caller, which has to free it
    // with CoTaskMemFree. With giveSummary off, the pointer is not written and the result is 0.
    int GetFrameSummary(BYTE** record) override
    {
        if (!giveSummary) return 0;
        *record = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(summary)));
        memcpy(*record, &summary, sizeof(summary));
        return 1;
    }
    void SetAuth(LPCTSTR a, LPCTSTR b, LPCTSTR c) override
    {
        calls.push_back(std::string("SetAuth ") + a + " " + b + " " + c);
    }
    // The prefix "Forward" marks calls that arrive through the module's forwarding object, so they
    // stand out from the connection calls in the same list.
    void RefreshSymbol(LPCTSTR id, int exchange, int type, int a, int b) override
    {
        char buf[128];
        snprintf(buf, sizeof(buf), "Forward %s %d %d %d %d", id, exchange, type, a, b);
        calls.push_back(buf);
    }
    void SetPullFreq(int start, int end, int period) override
    {
        lastWindow.nStart = start;
        lastWindow.nEnd = end;
        lastWindow.nFrequency = period;
        InterlockedIncrement(&windows);
    }
};

// The double made last by RecordingFactory. Nothing here deletes it; TearDown clears the pointer
// after KNFiniData, so a later test does not use a provider that has been shut down.
CRecordingRT* g_recording = nullptr;
IRTProxy* RecordingFactory() { return g_recording = new CRecordingRT; }
IRTProxy* NullRTFactory() { return nullptr; }

// Finishes the providers; the fixture puts the module back as the test program's main set it up.
class ModuleTest : public ::testing::Test
{
protected:
    // The recording provider is finished before the factories are cleared, and InitModule comes
    // last so that it builds the module without the test factories. A test that leaves g_recording
    // null must call KNFiniData itself if it installed other factories.
    void TearDown() override
    {
        CKNObjApp& app = KNObjApp();
        if (g_recording) {
            KNFiniData();
            g_recording = nullptr;
        }
        app.SetFactories(nullptr, nullptr);
        ASSERT_TRUE(AppTest::InitModule());
    }

    // KNInitData creates nothing in a module that is already initialised. The old providers
    // therefore go first, then the flag is cleared and the factory installed, and only then is the
    // module started again.
    void WithRecordingRT()
    {
        KNFiniData();
        KNObjApp().ResetInitFlag();
        KNObjApp().SetFactories(&RecordingFactory, nullptr);
        ASSERT_EQ(1, KNInitData("KWTL"));
        ASSERT_TRUE(g_recording);
    }
};
} // namespace

TEST_F(ModuleTest, ExportsWithoutProvidersGiveTheirFailureValues)
{
    KNFiniData();
    CKNObjApp& app = KNObjApp();
    ASSERT_EQ(nullptr, app.m_pDBProxy);
    ASSERT_EQ(nullptr, app.m_pRTProxy);
    ASSERT_EQ(nullptr, app.m_pRefMgr);

    unsigned long done = 7;
    CUIntArray in, out;
    in.Add(1);
    // A marker value, as is the 9 in count. Both are checked after the calls to show that a
    // refused KNNewBackHistObj leaves its outputs alone.
    void* handle = (void*)(uintptr_t)0x55;
    int count = 9;
    // The exports run while this table is being filled, from top to bottom, and the loop below
    // just compares the results. KNDBConnect returns 0 yet stores its server text, which is
    // checked separately.
    const struct
    {
        const char* name;
        long result;
    } results[] = {
        {"KNDBConnect", KNDBConnect("hist.example")},
        {"KNRTConnect", KNRTConnect("a", "b", 80, 0)},
        {"KNRefreshBegin", KNRefreshBegin("a", "b")},
        {"KNRefreshSetting", KNRefreshSetting(0xB0000000, &done, 1)},
        {"KNRefreshGroup", KNRefreshGroup(0x08000000, &done, 1)},
        {"KNRefreshSymbol", KNRefreshSymbol(in, out, 1)},
        {"KNRefreshEnd", KNRefreshEnd()},
        {"KNRefreshAbort", KNRefreshAbort()},
        {"KNBeginHistReqDirect", KNBeginHistReqDirect(nullptr, 1, 1, 1, 8, "p")},
        {"KNEndHistReqDirect", KNEndHistReqDirect(nullptr, 1, 1, 1, 8, "p")},
        {"KNHistReqDirectParse", KNHistReqDirectParse("x", 1, "p")},
        {"KNNewBackHistObj", KNNewBackHistObj(1, -1, 3, 8, "p", &handle, count, "")},
        {"KNBackHistExec", KNBackHistExec(handle, 1)},
        {"KNReleaseBackHistObj", KNReleaseBackHistObj(1, -1, 3, 8, "p", handle)},
        {"KNBackHistAbort", KNBackHistAbort(handle)},
        {"KNSetPullFreq", KNSetPullFreq(5, 3)},
        {"KNGetServerDate", KNGetServerDate()},
    };
    for (const auto& r : results) EXPECT_EQ(0, r.result) << r.name;
    EXPECT_EQ((void*)(uintptr_t)0x55, handle);
    EXPECT_EQ(9, count);
    EXPECT_EQ(0, out.GetSize());
    EXPECT_STREQ("hist.example", (LPCTSTR)app.m_strDBServer) << "the server text is kept";

    // Starts at -1 so that an output left unwritten shows up: four untouched values would add up
    // to -4.
    long bytes = -1, frames = -1, errors = -1, last = -1;
    KNGetFrameSummary(bytes, frames, errors, last);
    EXPECT_EQ(0, bytes + frames + errors + last);
    EXPECT_EQ(0, frames);
    // These return nothing to check; the point is that they can be called while the provider
    // pointers are null.
    KNDBDisconnect();
    KNRTDisconnect();
    // The cookie is stored in the module even though there is no provider to pass it to, so a
    // later connection can use it.
    KNSetAuth("cookie-1", "a", "b", "c");
    EXPECT_STREQ("cookie-1", (LPCTSTR)app.m_strCookie);
}

TEST_F(ModuleTest, InitDataFailsWhenAProviderCannotBeMade)
{
    // The module has to be empty and its flag cleared, or KNInitData would find it initialised and
    // not ask the factory at all.
    KNFiniData();
    KNObjApp().ResetInitFlag();
    KNObjApp().SetFactories(&NullRTFactory, nullptr);
    EXPECT_EQ(0, KNInitData("KWTL"));
    EXPECT_EQ(0, KNObjApp().m_bInit);
    EXPECT_EQ(nullptr, KNObjApp().m_pRTProxy);
    EXPECT_NE(nullptr, KNObjApp().m_pDBProxy) << "a provider made before the failure is kept";
    // Releases the database provider that survived the failed start. TearDown would not do it,
    // because g_recording is null in this test.
    KNFiniData();
}

TEST_F(ModuleTest, InitRefusesAnEmptyOrBadClassId)
{
    // The braces around a class id are optional, but a cut or malformed one is refused. The last
    // two rows succeed and change the module's identity, so the test program's own identity is put
    // back at the end.
    const std::string folder = AppTest::ProgramFolder();
    HINSTANCE self = GetModuleHandleA(nullptr);
    const struct
    {
        const char* clsid;
        int result;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"not-a-class-id", 0},
        {"{3C9D2E71-5B8A-4F06-9D1C", 0},
        {"3C9D2E71-5B8A-4F06-9D1C-6E2A7B4F8C11", 1},
        {"{3C9D2E71-5B8A-4F06-9D1C-6E2A7B4F8C11}", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, KNInit(self, folder.c_str(), c.clsid, "KNObjTest.Other")) << (c.clsid ? c.clsid : "(null)");
    // Back to the test program's own identity.
    ASSERT_EQ(1, KNInit(self, folder.c_str(), AppTest::kClsid, AppTest::kProgId));
}

TEST_F(ModuleTest, InitDataTwiceCreatesNothingNew)
{
    CKNObjApp& app = KNObjApp();
    IDBProxy* db = app.m_pDBProxy;
    IRTProxy* rt = app.m_pRTProxy;
    // Without this check, two null pointers would compare equal below and the test would pass
    // without providers.
    ASSERT_TRUE(db && rt);
    EXPECT_EQ(1, KNInitData("KWTL"));
    EXPECT_EQ(db, app.m_pDBProxy);
    EXPECT_EQ(rt, app.m_pRTProxy);
}

TEST_F(ModuleTest, FrameSummaryOfTheRealProviderIsZeroBeforeFrames)
{
    ASSERT_TRUE(KNObjApp().m_pRTProxy);
    // The -1 start values prove that the outputs are written, not merely left at zero.
    long bytes = -1, frames = -1, errors = -1, last = -1;
    KNGetFrameSummary(bytes, frames, errors, last);
    EXPECT_EQ(0, bytes);
    EXPECT_EQ(0, frames);
    EXPECT_EQ(0, errors);
    EXPECT_EQ(0, last);
}

TEST_F(ModuleTest, FrameSummaryFields)
{
    WithRecordingRT();
    const struct
    {
        INT32 first, lastArrival, bytes, good, bad;
        long expectLast;
    } cases[] = {
        {1700000000, 1700000100, 5000, 12, 1, 1700000100},
        {1700000000, 0, 10, 1, 0, 1700000000}, // no arrival yet: the other time stands in
    };
    // The first row has both times and expects the later arrival, 1700000100. The second has an
    // arrival time of 0 and expects nFirstTime, 1700000000.
    for (const auto& c : cases) {
        g_recording->summary.nFirstTime = c.first;
        g_recording->summary.nLastTime = c.lastArrival;
        g_recording->summary.nBytes = c.bytes;
        g_recording->summary.nGood = c.good;
        g_recording->summary.nBad = c.bad;
        long bytes = 0, frames = 0, errors = 0, last = 0;
        KNGetFrameSummary(bytes, frames, errors, last);
        EXPECT_EQ(c.bytes, bytes);
        EXPECT_EQ(c.good, frames);
        EXPECT_EQ(c.bad, errors);
        EXPECT_EQ(c.expectLast, last);
    }
    // When the provider gives no record the outputs must be reset; left alone, the four ones would
    // add up to 4.
    g_recording->giveSummary = false;
    long bytes = 1, frames = 1, errors = 1, last = 1;
    KNGetFrameSummary(bytes, frames, errors, last);
    EXPECT_EQ(0, bytes + frames + errors + last);
}

TEST_F(ModuleTest, ConnectionsCarryTheCookieAndForwardingReachesTheRealTimeProvider)
{
    WithRecordingRT();
    // The cookie is held back for Connect, and the other three values reach the provider in a
    // different order: "1,2" is passed second here and arrives last in SetAuth.
    KNSetAuth("SESS-9", "1,2", "CNA", "APP");
    EXPECT_EQ(1, KNRTConnect("feed1", "feed2", 7000, 1));
    EXPECT_EQ(1, KNDBConnect("hist1"));
    KNRTDisconnect();
    // Exactly three entries: KNDBConnect goes to the database provider and leaves no trace in the
    // real-time double.
    ASSERT_EQ(3u, g_recording->calls.size());
    EXPECT_EQ("SetAuth CNA APP 1,2", g_recording->calls[0]);
    EXPECT_EQ("Connect SESS-9 feed1 feed2 7000 1", g_recording->calls[1]);
    EXPECT_EQ("Disconnect", g_recording->calls[2]);
    EXPECT_EQ(1, KNObjApp().m_pDBProxy->IsConnected());
    EXPECT_EQ(20261211, KNGetServerDate());

    // Goes through the module's forwarding object, not an export, and must come out as
    // RefreshSymbol with the five arguments in the same order.
    KNObjApp().m_forward.Forward("2330", 1, 1, 4, 5);
    EXPECT_EQ("Forward 2330 1 1 4 5", g_recording->calls.back());
}

TEST_F(ModuleTest, SchedulerHandsItsFirstWindowOverAndTakesFrequencies)
{
    WithRecordingRT();
    // The first window is handed over from the scheduler and not from this call, so the test polls
    // for up to three seconds before reading it.
    ASSERT_TRUE(AppTest::WaitUntil([] { return g_recording->windows > 0; }, 3000));
    EXPECT_EQ(-1, g_recording->lastWindow.nStart);
    EXPECT_EQ(0, g_recording->lastWindow.nFrequency);
    EXPECT_EQ(10000u, KNObjApp().m_pRefMgr->GetTimer()->GetPeriod());
    // The two arguments are an exchange and its frequency; the record of exchange 5 must then show
    // 3.
    EXPECT_EQ(1, KNSetPullFreq(5, 3));
    CRefMgr::ExchangeRecord rec;
    ASSERT_TRUE(KNObjApp().m_pRefMgr->GetExchange(5, rec));
    EXPECT_EQ(3, rec.nFrequency);
}

TEST_F(ModuleTest, BackgroundHistoryThroughTheExports)
{
    void* handle = nullptr;
    int count = 0;
    ASSERT_EQ(1, KNNewBackHistObj(1, -1, 3, 8, "p", &handle, count, ""));
    // Every symbol of exchange 1 in the shipped history data (KNDB.txt).
    const int kExchange1Symbols = 12;
    // The count sets the valid item range, 0 to 11, so the calls below try both ends and then 12,
    // which is refused.
    EXPECT_EQ(kExchange1Symbols, count);
    // One item per call, by its index.
    EXPECT_EQ(1, KNBackHistExec(handle, 0));
    EXPECT_EQ(1, KNBackHistExec(handle, kExchange1Symbols - 1));
    EXPECT_EQ(0, KNBackHistExec(handle, kExchange1Symbols));
    EXPECT_EQ(1, KNBackHistAbort(handle));
    EXPECT_EQ(1, KNReleaseBackHistObj(1, -1, 3, 8, "p", handle));
    // An exchange without data yields 0 rather than an empty job.
    EXPECT_EQ(0, KNNewBackHistObj(99, -1, 3, 8, "p", &handle, count, ""));

    CUIntArray in, out;
    in.Add(3);
    EXPECT_EQ(0, KNRefreshSymbol(in, out, 1)) << "no refresh session: the out array stays empty";
    // Opens the session that the refresh calls depend on. The same KNRefreshSymbol call gave 0
    // before it and gives 1 inside it, and KNRefreshSetting is refused again after KNRefreshEnd.
    ASSERT_EQ(1, KNRefreshBegin("a", "b"));
    unsigned long done = 0;
    EXPECT_EQ(1, KNRefreshSetting(0xB0000000, &done, 1));
    // The output reports the setting that was handled, here the same bits as were requested.
    EXPECT_EQ(0xB0000000UL, done);
    EXPECT_EQ(1, KNRefreshSymbol(in, out, 1));
    EXPECT_EQ(3u, out[0]);
    EXPECT_EQ(1, KNRefreshEnd());
    EXPECT_EQ(0, KNRefreshSetting(0xB0000000, nullptr, 1));
}

TEST_F(ModuleTest, HostCommandLines)
{
    const std::string clsKey = std::string("CLSID\\{") + kHostClsid + "}";
    // Starts from an unregistered host, so the first row has a visible effect even if an earlier
    // run left its keys behind.
    ASSERT_EQ(0, RunHost("-UnregServer", true));
    EXPECT_FALSE(KeyExists(clsKey));
    EXPECT_FALSE(KeyExists(kHostProgId));

    // The rows work on the same registry keys and run in order: the unregistering rows in between
    // prove that the next start registers by itself. "-Embedding -x" still continues but does not
    // count as embedded, and "/unregserver" shows that a slash and lower case are accepted.
    const struct
    {
        const char* line;
        const char* expect;
        bool registered;
    } cases[] = {
        {"-RegServer", "result 0 continue 0 embedded 0", true},
        {"-UnregServer", "result 0 continue 0 embedded 0", false},
        {"/Embedding", "result 1 continue 1 embedded 1", true},
        {"-UnregServer", "result 0 continue 0 embedded 0", false},
        {"-Embedding -x", "result 1 continue 1 embedded 0", true},
        {"/unregserver", "result 0 continue 0 embedded 0", false},
        {"-Automation", "result 1 continue 1 embedded 1", true},
        {"", "result 1 continue 1 embedded 0", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, RunHost(c.line, true)) << c.line;
        std::string line = LastHostLine();
        EXPECT_NE(std::string::npos, line.find(c.expect)) << c.line << ": " << line;
        EXPECT_EQ(c.registered, KeyExists(clsKey)) << c.line;
        EXPECT_EQ(c.registered, KeyExists(kHostProgId)) << c.line;
        // The type library key has to survive unregistering, so it is checked after each row,
        // whichever way the class keys went.
        EXPECT_TRUE(KeyExists(std::string("TypeLib\\") + kTypeLib)) << "the type library stays: " << c.line;
    }
}

TEST_F(ModuleTest, RegistrationWritesProgIdClassIdServerAndTypeLibrary)
{
    ASSERT_EQ(0, RunHost("-RegServer", true));
    const std::string clsKey = std::string("CLSID\\{") + kHostClsid + "}";
    const std::string braced = std::string("{") + kHostClsid + "}";
    // The plain program id leads to the versioned one through CurVer. Under the class key it is
    // the other way round: ProgID holds the name with ".1" and VersionIndependentProgID the plain
    // one.
    const struct
    {
        std::string key;
        const char* name;
        std::string value;
    } cases[] = {
        {kHostProgId, nullptr, "Application Class"},
        {std::string(kHostProgId) + "\\CLSID", nullptr, braced},
        {std::string(kHostProgId) + "\\CurVer", nullptr, std::string(kHostProgId) + ".1"},
        {std::string(kHostProgId) + ".1", nullptr, "Application Class"},
        {std::string(kHostProgId) + ".1\\CLSID", nullptr, braced},
        {clsKey, nullptr, "Application Class"},
        {clsKey + "\\ProgID", nullptr, std::string(kHostProgId) + ".1"},
        {clsKey + "\\VersionIndependentProgID", nullptr, kHostProgId},
        {clsKey + "\\TypeLib", nullptr, kTypeLib},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, ReadValue(c.key, c.name)) << c.key;
    EXPECT_TRUE(KeyExists(clsKey + "\\Programmable"));
    std::string server = ReadValue(clsKey + "\\LocalServer32");
    // Windows paths ignore case and may be stored in short form, so both sides are expanded and
    // compared without case.
    EXPECT_EQ(0, _stricmp(LongPath(server).c_str(), LongPath(HostPath()).c_str())) << server;
    EXPECT_TRUE(KeyExists(std::string("TypeLib\\") + kTypeLib + "\\1.0"));
}

TEST_F(ModuleTest, HostServesTheObjectByProgId)
{
    ASSERT_EQ(0, RunHost("-RegServer", true));
    CLSID clsid;
    // This wide literal must stay the same text as kHostProgId, under which the host was
    // registered above.
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"KNObjTest.Host", &clsid));
    // Through IDispatch: the raw-buffer interface itself needs the proxy/stub library.
    CComRef<IDispatch> app;
    // CLSCTX_LOCAL_SERVER makes COM start the host as its own process, so this also tests the
    // registered server path.
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, app.ReceiveVoid());
    ASSERT_EQ(S_OK, hr);
    LPOLESTR name = const_cast<LPOLESTR>(L"Load");
    DISPID id = 0;
    ASSERT_EQ(S_OK, app->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
    DISPPARAMS none = {};
    EXPECT_EQ(S_OK, app->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    app.Release();
    // The event is shared with the host by its name. It is manual-reset, so it stays set until
    // ResetEvent below, however late the host looks at it. The object is released first, so the
    // client holds no reference when the host is told to quit.
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, "KNObjTestHost.Quit");
    SetEvent(stop);
    EXPECT_TRUE(AppTest::WaitUntil([] { return LastHostLine().find("end 0") != std::string::npos; }, 15000))
        << LastHostLine();
    ResetEvent(stop);
    CloseHandle(stop);
}

/////////////////////////////////////////////////////////////////////////////
// Daily module logs

namespace
{
// Log files from an earlier run are deleted, since old lines would spoil the size and pending
// checks. An existing folder is fine: CreateDirectoryA then fails and the folder is used as it is.
std::string TempLogFolder(const char* name)
{
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string folder = std::string(tmp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.log").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do DeleteFileA((folder + "\\" + fd.cFileName).c_str());
        while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    return folder;
}

// Asks the log itself for the name, so the tests follow its naming rule for the current local
// date.
std::string TodayFile(CDailyLog& log)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return (LPCTSTR)log.FileNameFor(st);
}
} // namespace

TEST(DailyLogTest, FileNamesCarryMonthAndDay)
{
    std::string folder = TempLogFolder("knobj_log_names");
    CDailyLog log(folder.c_str(), "Call", 0);
    const struct
    {
        WORD month, day;
        const char* suffix;
    } cases[] = {{12, 31, "Call1231.log"}, {1, 1, "Call0101.log"}, {12, 13, "Call1213.log"}};
    // Month and day are padded to two digits, so 1 January gives 0101. The year is set but does
    // not appear in the name.
    for (const auto& c : cases) {
        SYSTEMTIME st = {};
        st.wYear = 2026;
        st.wMonth = c.month;
        st.wDay = c.day;
        EXPECT_EQ(folder + "\\" + c.suffix, std::string((LPCTSTR)log.FileNameFor(st)));
    }
}

TEST(DailyLogTest, ImmediateLogWritesEachLineAtOnce)
{
    std::string folder = TempLogFolder("knobj_log_now");
    CDailyLog log(folder.c_str(), "Call", 0);
    log.Write("OnSymbolChange Error=%d", 5);
    std::string text = ReadFile(TodayFile(log));
    // "[HH:MM:SS] - " takes 13 characters, the message 22 and the line end 2, which makes 37.
    ASSERT_EQ(37u, text.size()) << text;
    EXPECT_EQ('[', text[0]);
    EXPECT_EQ(':', text[3]);
    EXPECT_EQ(':', text[6]);
    EXPECT_EQ("] - OnSymbolChange Error=5\r\n", text.substr(9));
    log.Write("second");
    EXPECT_NE(std::string::npos, ReadFile(TodayFile(log)).find("] - second\r\n"));
    EXPECT_EQ(0, log.GetPendingCount());
}

TEST(DailyLogTest, LongMessagesAreCut)
{
    std::string folder = TempLogFolder("knobj_log_long");
    CDailyLog log(folder.c_str(), "Call", 0);
    // The message part is cut to 1023 characters, while the 13-character prefix and the line end
    // are still written in full.
    std::string big(3000, 'x');
    log.Write("%s", big.c_str());
    std::string text = ReadFile(TodayFile(log));
    EXPECT_EQ(13u + 1023u + 2u, text.size());
}

TEST(DailyLogTest, TimedLogWaitsForTheRegistry)
{
    std::string folder = TempLogFolder("knobj_log_timed");
    // Other logs may already be registered in this process, so the test compares with this count
    // instead of assuming zero.
    int before = DailyLogRegistry::Count();
    {
        CDailyLog log(folder.c_str(), "Notify", 10);
        EXPECT_EQ(before + 1, DailyLogRegistry::Count());
        EXPECT_TRUE(DailyLogRegistry::TimerRunning());
        log.Write("event %d", 1);
        // A tick before the deadline must not write: the line stays pending and the file does not
        // exist yet.
        DailyLogRegistry::Tick(); // deadline 10 s away
        EXPECT_EQ(1, log.GetPendingCount());
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(TodayFile(log).c_str()));
        log.Write("event %d", 2);
    } // destruction writes the pending lines
    EXPECT_EQ(before, DailyLogRegistry::Count());
    std::string text;
    {
        // The first log is gone by now, so a second one with the same folder and name supplies the
        // file name.
        CDailyLog probe(folder.c_str(), "Notify", 0);
        text = ReadFile(TodayFile(probe));
    }
    EXPECT_NE(std::string::npos, text.find("- event 1\r\n"));
    EXPECT_NE(std::string::npos, text.find("- event 2\r\n"));
    // The timer stops with the last registered log, which can be checked here just when no other
    // log existed at the start.
    if (before == 0) {
        EXPECT_FALSE(DailyLogRegistry::TimerRunning());
    }
}

TEST(DailyLogTest, LockedFileKeepsLinesUntilItCanBeOpened)
{
    std::string folder = TempLogFolder("knobj_log_locked");
    CDailyLog log(folder.c_str(), "Call", 0);
    std::string path = TodayFile(log);
    // Share mode 0 keeps others from opening the file while this handle is open, so the writes
    // below have to stay pending.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    log.Write("one");
    log.Write("two");
    EXPECT_EQ(2, log.GetPendingCount());
    CloseHandle(h);
    // The next write after the lock is gone also brings out the two lines kept so far, and the
    // older ones must come first.
    log.Write("three");
    EXPECT_EQ(0, log.GetPendingCount());
    std::string text = ReadFile(path);
    size_t a = text.find("- one"), b = text.find("- two"), c = text.find("- three");
    ASSERT_NE(std::string::npos, c);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}
