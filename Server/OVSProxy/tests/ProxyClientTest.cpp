// OVSProxy in a second process: the test host (ovsproxy_testhost.exe) serves the object
// and takes part as the application "OVSTestHost"; records arrive at this test's window.
#include "OVSProxyApi.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const kProgId = "OVSObjTest.HostB";
const char* const kApp = "ProxyTest";

struct CRecord
{
    // Holds the kind from the message beside the one read from the ring, so a test can check that
    // they agree. A kind still at -1 means OVSGetNotify wrote nothing.
    int wParam = 0;
    int kind = -1;
    LPARAM index = 0;
    BYTE payload[OVSP_NOTIFY_PAYLOAD] = {};
};
// Filled by WndProc and read by the tests on the same thread, the one that pumps messages, so it
// needs no lock.
std::vector<CRecord> g_records;

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // WM_USER is 1024, so this is message 1134.
    if (msg == WM_USER + 110) {
        CRecord r;
        r.wParam = (int)wParam;
        r.index = lParam;
        // The payload is copied while the message is handled, so later checks do not depend on
        // what the ring slot holds by then.
        OVSGetNotify((int)lParam, r.payload, &r.kind);
        g_records.push_back(r);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Notifications arrive as posted messages and are seen only while this thread pumps, so tests wait
// here and not in a plain sleep. The predicate is tested before the timeout, which gives it a last
// chance after the final round of messages.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (pred()) return true;
        // The unsigned difference stays right when the tick count wraps past zero.
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // Wakes on new input or after 20 ms, so the predicate and the timeout are checked even
        // when the queue is silent.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Keeps only records whose message and ring entry name the same kind; a mismatch makes the waiting
// test time out.
std::vector<CRecord> Records(int kind)
{
    std::vector<CRecord> out;
    for (auto& r : g_records)
        if (r.kind == kind && r.wParam == kind) out.push_back(r);
    return out;
}

std::vector<OVSAppNotifyPayload> AppMessages(long type)
{
    std::vector<OVSAppNotifyPayload> out;
    for (auto& r : Records(OVSNK_APPNOTIFY)) {
        OVSAppNotifyPayload p;
        // Copied out because the payload is a plain byte array; the zero-filled text fields come
        // along unchanged.
        memcpy(&p, r.payload, sizeof(p));
        if (p.nMsgType == type) out.push_back(p);
    }
    return out;
}

using TestSupport::BinDir;
using TestSupport::RunProgram;
} // namespace

// No client exists here, because OVSPInit is called only in the suite setup of the fixture below.
// The expected values are each export's failure result: -1 for counts and IDs, 0 for the rest.
TEST(ProxyWithoutClient, EveryCallFails)
{
    EXPECT_EQ(-1, OVSApCount(""));
    EXPECT_EQ(-1, OVSGetNewID("X"));
    EXPECT_EQ(0, OVSRegister("X", 1));
    EXPECT_EQ(0, OVSCall("X", 1, 1, ""));
    EXPECT_EQ(-1, OVSNotifyCheck());
    EXPECT_EQ(0, OVSIsLogin());
    char buf[OVSP_MAX_USERINFO] = "x";
    EXPECT_EQ(0, OVSGetUserID(buf));
    EXPECT_EQ(0, OVSGetTSCount());
    int kind = 55;
    BYTE payload[OVSP_NOTIFY_PAYLOAD];
    OVSGetNotify(0, payload, &kind);
    // The preset 55 surviving shows that the output was not written.
    EXPECT_EQ(55, kind);
    ConnectState state = 9;
    EXPECT_EQ(0, OVSGetConnState(&state));
}

class ProxyClientTest : public ::testing::Test
{
protected:
    // One host and one client serve the whole suite, so service state set by one test is still
    // there for the next. Failures are only recorded in flags here, and SetUp reports them for
    // each test.
    static void SetUpTestSuite()
    {
        s_registered = RunProgram(BinDir() + "ovsproxy_testhost.exe", "/RegServer") == 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ProxyClientTestWnd";
        RegisterClassA(&wc);
        s_wnd = CreateWindowA("ProxyClientTestWnd", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        if (s_registered) s_started = OVSPInit(s_wnd, 0, kProgId) == 1;
        if (s_started) {
            // The ID has to be fetched before registering, since the name and ID together identify
            // this application in later calls.
            s_id = OVSGetNewID(kApp);
            s_joined = OVSRegister(kApp, s_id) == 1;
        }
    }
    static void TearDownTestSuite()
    {
        if (s_started) {
            // The host quits a second after being told; the sink goes first.
            g_records.clear();
            // Message 110 makes the host answer with 111, whose parameter is its process ID as
            // decimal text. It is asked for before 199, which tells the host to quit.
            OVSCall(kApp, s_id, 110, "");
            PumpUntil([] { return !AppMessages(111).empty(); }, 10000);
            // Stays 0 when no answer came within ten seconds; the wait for the process is then
            // skipped.
            DWORD pid = AppMessages(111).empty() ? 0 : strtoul(AppMessages(111)[0].szParam, nullptr, 10);
            OVSCall(kApp, s_id, 199, "");
            OVSPFini();
            if (pid) {
                HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
                if (h) {
                    // Gives the host 15 seconds to leave by itself before it is ended, so that no
                    // process outlives the test run.
                    if (WaitForSingleObject(h, 15000) != WAIT_OBJECT_0) TerminateProcess(h, 1);
                    CloseHandle(h);
                }
            }
        }
        DestroyWindow(s_wnd);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_registered) << "ovsproxy_testhost.exe /RegServer failed";
        ASSERT_TRUE(s_started) << "OVSPInit failed; see ovsproxy_testhost.exe.log";
        ASSERT_TRUE(s_joined);
        // Drops what earlier tests received, so that counts and first elements refer to the
        // current test.
        g_records.clear();
    }

    static bool s_registered, s_started, s_joined;
    static HWND s_wnd;
    static long s_id;
};
bool ProxyClientTest::s_registered = false;
bool ProxyClientTest::s_started = false;
bool ProxyClientTest::s_joined = false;
HWND ProxyClientTest::s_wnd = nullptr;
long ProxyClientTest::s_id = 0;

TEST_F(ProxyClientTest, ApplicationCountsAndIds)
{
    // The first ID handed out for a name is 1.
    EXPECT_EQ(1, s_id);
    EXPECT_EQ(1, OVSApCount(kApp));
    EXPECT_EQ(1, OVSApCount("OVSTestHost"));
    // An empty name counts all applications: this test and the host make 2.
    EXPECT_EQ(2, OVSApCount(""));
    // ID 1 is in use by this client, so the next free one is 2.
    EXPECT_EQ(2, OVSGetNewID(kApp));
    EXPECT_EQ(0, OVSApCount("Nobody"));
    EXPECT_EQ(1, OVSRegister(kApp, s_id + 5)); // a client may rename its own sink
    // Goes back from ID 6 to 1, because the other tests keep sending under s_id.
    EXPECT_EQ(1, OVSRegister(kApp, s_id));
}

TEST_F(ProxyClientTest, MessageRoutedFromTheHostArrivesAsARecord)
{
    // The host answers message 100 with 101 and returns the same parameter, so the reply proves
    // the way in both directions.
    ASSERT_EQ(1, OVSCall(kApp, s_id, 100, "hello"));
    ASSERT_TRUE(PumpUntil([] { return !AppMessages(101).empty(); }, 10000));
    const CRecord r = Records(OVSNK_APPNOTIFY).back();
    EXPECT_EQ(OVSNK_APPNOTIFY, r.wParam);
    EXPECT_GE(r.index, 0);
    // The ring has 30 slots, so valid indexes run from 0 to 29.
    EXPECT_LT(r.index, 30);
    OVSAppNotifyPayload p = AppMessages(101)[0];
    EXPECT_STREQ("OVSTestHost", p.szAppID);
    EXPECT_STREQ("hello", p.szParam);
    EXPECT_NE(0, p.nCookie);
    // Our own message is not routed back to us (we named ourselves as the sender).
    EXPECT_TRUE(AppMessages(100).empty());
}

TEST_F(ProxyClientTest, LongParameterIsCutTo35Characters)
{
    // The field szParam has 36 bytes; one goes to the terminator, so 35 of the 40 characters
    // remain.
    const std::string forty(40, 'P');
    ASSERT_EQ(1, OVSCall(kApp, s_id, 100, forty.c_str()));
    ASSERT_TRUE(PumpUntil([] { return !AppMessages(101).empty(); }, 10000));
    OVSAppNotifyPayload p = AppMessages(101)[0];
    EXPECT_EQ(std::string(35, 'P'), std::string(p.szParam));
}

TEST_F(ProxyClientTest, TradeRegistryEventsAndReads)
{
    ASSERT_EQ(1, OVSCall(kApp, s_id, 102, ""));
    // The date event is awaited as the sign that the host has worked through message 102.
    ASSERT_TRUE(PumpUntil([] { return !Records(OVSNK_TSTDATE).empty(); }, 10000));
    // The predicate is never true, so this simply pumps for 300 ms. Without it a surplus event
    // could arrive after the exact counts below were checked.
    PumpUntil([] { return false; }, 300); // anything that would still come

    auto login = Records(OVSNK_TSLOGINSTATUS);
    ASSERT_EQ(1u, login.size()); // status 1 set twice
    OVSTSLoginPayload l;
    memcpy(&l, login[0].payload, sizeof(l));
    EXPECT_STREQ("TS1", l.szTSID);
    EXPECT_EQ(1, l.nStatus);

    auto holding = Records(OVSNK_TSACCHOLDING);
    ASSERT_EQ(1u, holding.size());
    OVSTSHoldingPayload h;
    memcpy(&h, holding[0].payload, sizeof(h));
    EXPECT_STREQ("TS1", h.szTSID);
    EXPECT_STREQ("ACC1", h.szAccID);
    EXPECT_EQ(2, h.nType);

    auto dates = Records(OVSNK_TSTDATE);
    ASSERT_EQ(1u, dates.size());
    OVSTSTDatePayload d;
    memcpy(&d, dates[0].payload, sizeof(d));
    EXPECT_EQ(0, d.nType);
    EXPECT_EQ(1700000000, d.tdate);
    EXPECT_EQ(1, d.state);
    EXPECT_EQ(1699900000, d.tdateLast);

    EXPECT_GE(OVSGetTSCount(), 1);
    OVS_TSINFO info;
    ASSERT_EQ(1, OVSGetTSInfo(0, &info));
    EXPECT_STREQ("TS1", info.szID);
    EXPECT_STREQ("Trade 1", info.szLabel);
    // An index past the last entry fails in the service, while the null pointer on the next line
    // is refused by the client library itself.
    EXPECT_EQ(0, OVSGetTSInfo(99, &info));
    EXPECT_EQ(0, OVSGetTSInfo(0, nullptr));
    EXPECT_EQ(1, OVSGetTSStatus("TS1"));
    EXPECT_EQ(0, OVSGetTSStatus(""));
    EXPECT_EQ(1, OVSGetTSAccountCount("TS1"));
    OVS_ACCOUNTINFO acc;
    ASSERT_EQ(1, OVSGetTSAccount("TS1", 0, &acc));
    EXPECT_STREQ("ACC1", acc.szID);
    char* text = nullptr;
    // Asks for the same type, 2, that the holding event announced. The text is allocated for the
    // caller, hence the CoTaskMemFree below.
    ASSERT_EQ(1, OVSGetTSAccountHolding("TS1", "ACC1", 2, &text));
    EXPECT_STREQ("2330,1000", text);
    CoTaskMemFree(text);
    // Nothing is stored under type 3, so the call fails and leaves text alone; it must not be
    // freed a second time.
    EXPECT_EQ(0, OVSGetTSAccountHolding("TS1", "ACC1", 3, &text));
    OVS_TDATE td = {};
    ASSERT_EQ(1, OVSGetTDate("TS1", 0, &td));
    EXPECT_EQ(1700000000, td.tdate);
    // Date type 5 is refused by the service; the empty identifier after it never gets that far.
    EXPECT_EQ(0, OVSGetTDate("TS1", 5, &td));
    EXPECT_EQ(0, OVSGetTDate("", 0, &td));
}

TEST_F(ProxyClientTest, LogoutReachesUsAsAStatusRecord)
{
    // Message 104 makes the host log out, which reaches this client as a status event with the
    // value 999.
    ASSERT_EQ(1, OVSCall(kApp, s_id, 104, ""));
    ASSERT_TRUE(PumpUntil([] { return !Records(OVSNK_STATUS).empty(); }, 10000));
    INT32 status = 0;
    memcpy(&status, Records(OVSNK_STATUS)[0].payload, 4);
    EXPECT_EQ(999, status);
}

TEST_F(ProxyClientTest, NotifyIndexBeyondTheRingChangesNothing)
{
    // 30 is the first index past the end, and -1 covers the lower bound. The 0xEE fill and the
    // preset kind would both show a stray write.
    for (int index : {30, 31, 1000, -1}) {
        BYTE buf[OVSP_NOTIFY_PAYLOAD];
        memset(buf, 0xEE, sizeof(buf));
        int kind = 77;
        OVSGetNotify(index, buf, &kind);
        EXPECT_EQ(77, kind) << index;
        EXPECT_EQ(0xEE, buf[0]) << index;
    }
}

TEST_F(ProxyClientTest, StateValuesAndUserInformation)
{
    ASSERT_EQ(1, OVSSetConnState(2));
    ConnectState state = 0;
    ASSERT_EQ(1, OVSGetConnState(&state));
    EXPECT_EQ(2, state);
    // The login answer follows the connection state: 2 reads as logged in and 0 as not.
    EXPECT_EQ(1, OVSIsLogin());
    ASSERT_EQ(1, OVSSetConnState(0));
    EXPECT_EQ(0, OVSIsLogin());
    AppInitState init = -1;
    ASSERT_EQ(1, OVSGetAppInitState(&init));
    EXPECT_EQ(0, init);

    ASSERT_EQ(1, OVSSetAutoTradeFlag(5));
    int flag = -1;
    ASSERT_EQ(1, OVSGetAutoTradeFlag(&flag));
    EXPECT_EQ(5, flag);
    EXPECT_EQ(0, OVSGetAutoTradeFlag(nullptr));

    ASSERT_EQ(1, OVSSetUserInfo(LIF_Extra, "dark", "Theme"));
    char buf[OVSP_MAX_USERINFO];
    ASSERT_EQ(1, OVSGetUserInfo(LIF_Extra, buf, "Theme"));
    EXPECT_STREQ("dark", buf);
    ASSERT_EQ(1, OVSSetUserInfo(LIF_UserID, "trader01", ""));
    // The password does not leave the host's process.
    ASSERT_EQ(1, OVSSetUserInfo(LIF_Password, "secret", ""));
    // The buffer is filled first to show that a refused read empties it and does not leave old
    // text behind.
    strcpy(buf, "junk");
    EXPECT_EQ(0, OVSGetUserInfo(LIF_Password, buf, ""));
    EXPECT_STREQ("", buf);

    char user[OVSP_MAX_USERID];
    ASSERT_EQ(1, OVSGetUserID(user));
    EXPECT_STREQ("trader01", user);
    // A marker address that is only compared, never dereferenced; together with the count of -1 it
    // shows that neither output was written.
    AuthInfo* rights = reinterpret_cast<AuthInfo*>(0x1);
    int count = -1;
    EXPECT_EQ(1, OVSGetAuthInfo(LIF_Exch, &rights, &count)); // no records: untouched
    EXPECT_EQ(reinterpret_cast<AuthInfo*>(0x1), rights);
    EXPECT_EQ(-1, count);
}

TEST_F(ProxyClientTest, LivenessCheckCountsBothClients)
{
    // The host's own sink and this client's make 2.
    EXPECT_EQ(2, OVSNotifyCheck());
    // The probe (type -1) is queued like any message.
    ASSERT_TRUE(PumpUntil([] { return !AppMessages(-1).empty(); }, 5000));
}

TEST_F(ProxyClientTest, WinExecOpensByBareNameFromTheProgramFolder)
{
    // A bare name has no drive, so the shell gets the test program's folder as its directory; the
    // host is expected to lie there.
    EXPECT_EQ(1, OVSWinExec("host", "ovsproxy_testhost.exe", "/RegServer"));
    EXPECT_EQ(0, OVSWinExec("none", "no_such_program_zz.exe", ""));
    // An empty file name is rejected before the shell is called.
    EXPECT_EQ(0, OVSWinExec("none", "", ""));
}
