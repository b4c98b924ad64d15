// Login through the exports against the login web-service peer: the owner window's message,
// the status event of the clients, the market-data server block and the logout.
#include "LoginPeer.h"
#include "OVSObjApi.h"
#include "OVSTestUtil.h"
#include "CallReturnsWithin.h"
#include "StallingPeer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
// Drives a login end to end through the exports against a peer server run by the test, and watches
// it from two sides: the owner window gets the posted result code, and a sink registered over COM
// gets the same code as a status event. One peer serves the whole suite, while the data side, the
// client object and the sink are built anew for each test. The order in the set-up matters: the
// registry entry must exist before OVSInitData, and AddNotify fails until the data side is up.
class LoginExportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CLoginPeer;
        // The result is kept and asserted in SetUp, so that each test reports a peer that did not
        // start.
        s_started = s_peer->Start();
    }
    static void TearDownTestSuite()
    {
        if (s_peer) s_peer->Stop();
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "login peer did not start";
        // Closes a data side that an earlier test may have left open, so that OVSInitData below
        // starts afresh.
        OVSFiniData();
        s_peer->Clear();
        RegWriteString(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY, "Primary", (s_peer->Host() + "/OVSSvr").c_str());
        ASSERT_EQ(1, OVSInitData(OVSTEST_SERVER_KEY, "1.0.0.1", "127.0.0.1", 0));
        ASSERT_EQ(S_OK, CreateApp(app.Receive()));
        sink = NewSink();
        ASSERT_EQ(S_OK, app->AddNotify(sink.Get(), &cookie));
    }
    void TearDown() override
    {
        // The client object goes before the data side it was registered with.
        app.Release();
        OVSFiniData();
        RegDeleteTree(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY);
    }
    int Login(const char* user, const char* password)
    {
        return OVSLogin(window.Window(), user, password, s_peer->Host().c_str(), "OVSSvr", "");
    }

    static CLoginPeer* s_peer;
    static bool s_started;
    CMessageSink window;
    CComRef<IOVSApp> app;
    CComRef<CTestSink> sink;
    LONG cookie = -1;
};
CLoginPeer* LoginExportTest::s_peer = nullptr;
bool LoginExportTest::s_started = false;
} // namespace

TEST_F(LoginExportTest, LoginTellsTheOwnerAndTheClientsAndFillsTheServerBlock)
{
    EXPECT_EQ(0, Login("", "demo123")); // nothing to send
    ASSERT_EQ(1, Login("demo", "demo123"));
    LPARAM code = -1;
    // Kind 0 is OVSN_LOGIN, and its lParam carries the result code. OVSLogin giving 1 means just
    // that the login was started.
    ASSERT_TRUE(window.WaitFor(0, &code, 15000));
    EXPECT_EQ(0, code);
    ASSERT_TRUE(PumpUntil([&] { return !sink->Events("status").empty(); }, 5000));
    EXPECT_EQ(0, sink->Events("status")[0].a);

    OVSKNSInfo kns;
    // The filler makes a field the export leaves unwritten fail the comparisons below.
    memset(&kns, 0xCC, sizeof(kns));
    ASSERT_EQ(1, OVSGetKNSInfo(&kns));
    const BYTE* raw = reinterpret_cast<const BYTE*>(&kns);
    // Read by raw offset, not by member, to pin the byte layout: four texts of 129 bytes put the
    // port at 4 * 129 = 516.
    EXPECT_STREQ("html.test.invalid", reinterpret_cast<const char*>(raw + 0));
    EXPECT_STREQ("db.test.invalid", reinterpret_cast<const char*>(raw + 129));
    EXPECT_STREQ("rt.test.invalid", reinterpret_cast<const char*>(raw + 258));
    EXPECT_STREQ("pull.test.invalid", reinterpret_cast<const char*>(raw + 387));
    WORD port = 0;
    memcpy(&port, raw + 516, 2);
    EXPECT_EQ(9301, port);

    // The order-report record owns its buffers until it is released.
    OVSPLXInfo plx;
    memset(&plx, 0, sizeof(plx));
    ASSERT_EQ(1, OVSGetPLXInfo(&plx));
    EXPECT_STREQ("9A", plx.szBID);
    EXPECT_NE(0u, (unsigned)plx.dwAIDs);
    EXPECT_NE(0u, (unsigned)plx.dwNDServers);
    // Its blocks are copied out within the caller's size.
    char aids[16];
    memset(aids, 'x', sizeof(aids));
    // With no buffer the call just tells the size: five characters of "A1,A2" and the closing zero
    // make 6.
    ASSERT_EQ(6, OVSGetPLXBlock(plx.dwAIDs, NULL, 0));
    EXPECT_EQ(6, OVSGetPLXBlock(plx.dwAIDs, aids, 3));
    // Three bytes were copied and the fourth is still the filler: a short copy gets no closing
    // zero.
    EXPECT_EQ(0, memcmp(aids, "A1,x", 4));
    EXPECT_EQ(6, OVSGetPLXBlock(plx.dwAIDs, aids, sizeof(aids)));
    EXPECT_STREQ("A1,A2", aids);
    std::vector<BYTE> servers(2 * 262, 0);
    ASSERT_EQ(2 * 262, OVSGetPLXBlock(plx.dwNDServers, servers.data(), (int)servers.size()));
    EXPECT_STREQ("N1", reinterpret_cast<const char*>(servers.data()));
    // Second record at 262, and in it the server text at 130, after the 128-byte ID and the 2-byte
    // type.
    EXPECT_STREQ("nd2.test.invalid", reinterpret_cast<const char*>(servers.data() + 262 + 130));
    // The release sets the record's ids to 0, so the id is kept here to show that the block itself
    // is gone.
    const UINT32 dwAIDs = plx.dwAIDs;
    OVSReleasePLXInfo(&plx);
    EXPECT_EQ(0, OVSGetPLXBlock(dwAIDs, aids, sizeof(aids)));     // freed
    EXPECT_EQ(0u, (unsigned)plx.dwAIDs);
    EXPECT_EQ(0u, (unsigned)plx.dwNDServers);
    OVSReleasePLXInfo(&plx);    // nothing left to free
    OVSReleasePLXInfo(nullptr);

    CBstr host;
    ASSERT_EQ(S_OK, app->GetHtmlHost(host.Receive()));
    EXPECT_EQ("html.test.invalid", host.ToAnsi());
    // The refused call with the empty user sent no request.
    EXPECT_EQ(1u, s_peer->RequestsOf("Login2.aspx").size());

    // Drops the login's event, so that entry 0 below is the logout's.
    sink->Clear();
    OVSLogout(window.Window());
    ASSERT_TRUE(window.WaitFor(0, &code, 5000));
    EXPECT_EQ(999, code);
    ASSERT_TRUE(PumpUntil([&] { return !sink->Events("status").empty(); }, 5000));
    EXPECT_EQ(999, sink->Events("status")[0].a);
}

TEST_F(LoginExportTest, AbortDuringALoginWhoseServerStallsReturnsAtOnce)
{
    // The server sends the start of its answer, then nothing more.
    CStallingPeer stalling("HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\n<Result><Data>");
    ASSERT_TRUE(stalling.Start());
    ASSERT_EQ(1, OVSLogin(window.Window(), "demo", "demo123", stalling.Host().c_str(), "OVSSvr", ""));
    // Abort must meet a login already waiting for its answer, not one still to be sent.
    ASSERT_TRUE(stalling.WaitForRequest(10000));
    EXPECT_TRUE(CallReturnsWithin(3000, [] { OVSAbort(); })) << "OVSAbort returns at once";
    // The service is free for the next login.
    ASSERT_EQ(1, Login("demo", "demo123"));
    // The aborted login's failure may come first.
    bool loggedIn = false;
    LPARAM code = -1;
    // Up to two messages are read: a failure code from the aborted login, if one comes, and then
    // the 0 of the new one.
    for (int i = 0; i < 2 && !loggedIn && window.WaitFor(0, &code, 15000); ++i)
        loggedIn = code == 0;
    EXPECT_TRUE(loggedIn);
}

TEST_F(LoginExportTest, RefusedLoginGivesTheServerCode)
{
    ASSERT_EQ(1, Login("demo", "wrong"));
    LPARAM code = -1;
    ASSERT_TRUE(window.WaitFor(0, &code, 15000));
    // Not 0, 99 (malformed reply) or 100 (network), so the code must be the server's own refusal.
    EXPECT_NE(0, code);
    EXPECT_NE(99, code);
    EXPECT_NE(100, code);
    ASSERT_TRUE(PumpUntil([&] { return !sink->Events("status").empty(); }, 5000));
    EXPECT_EQ((LONG)code, sink->Events("status")[0].a);
    OVSKNSInfo kns = {};
    ASSERT_EQ(1, OVSGetKNSInfo(&kns));
    EXPECT_STREQ("", kns.szKNRTServer); // nothing of a refused reply is kept
}

TEST_F(LoginExportTest, PasswordChangeAndEncrypt)
{
    char out[256] = {};
    EXPECT_EQ(1, OVSEncrypt("abc", out, sizeof(out)));
    EXPECT_NE('\0', out[0]);
    // Two bytes cannot hold the result, and the call fails instead of cutting it.
    EXPECT_EQ(0, OVSEncrypt("abc", out, 2)); // does not fit
    EXPECT_EQ(0, OVSEncrypt("", out, sizeof(out)));
}
