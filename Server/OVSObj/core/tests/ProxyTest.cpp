// Login web-service client against the login peer: login, session and rights checks,
// logout, password change, server list and the login-information accessors.
#include <gtest/gtest.h>

#include "LoginPeer.h"
#include "OvsBlockTable.h"
#include "CallReturnsWithin.h"
#include "StallingPeer.h"
#include "OvsLog.h"
#include "OvsSettings.h"
#include "Proxy.h"
#include "Updater.h"

#include <cstring>
#include <string>

namespace
{
// Drives a CProxy against the scripted login peer and checks it from three sides: messages posted
// to windows, statuses handed to a sink, and the requests the peer recorded. Login only starts a
// worker, so a test waits for the OVSN_LOGIN message before it reads login information or queues
// further replies. The fixture sets short check periods and builds the proxy through a virtual
// factory, which lets the last fixture run the same steps with CTSProxy. Settings are
// process-wide, so whatever changes them resets them afterwards. The server list tests need no
// peer and read registry keys made for the run.
struct CStatusLog
{
    // Guards codes, so that a status may arrive while a test is reading the list.
    std::mutex lock;
    std::vector<long> codes;
    // Static so that it can be passed as a plain function pointer; the context registered with it
    // in SetUp leads back to the object.
    static void Sink(void* context, long status)
    {
        auto* self = static_cast<CStatusLog*>(context);
        std::lock_guard<std::mutex> guard(self->lock);
        self->codes.push_back(status);
    }
    // Gives a copy taken under the lock. A test can index it or take its last element while Sink
    // goes on appending to the original.
    std::vector<long> Get()
    {
        std::lock_guard<std::mutex> guard(lock);
        return codes;
    }
};

// Session keys end in this version without its dots, so the tests look for 2517 after the first 32
// characters.
const char kVersion[] = "2.5.1.7";

class ProxyTest : public CLoginPeerTest
{
protected:
    void SetUp() override
    {
        CLoginPeerTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the set-up would go on and use a peer that may be null.
        if (HasFatalFailure())
            return;
        // Short periods bring session and rights checks inside the waits of the tests, which are
        // 10 to 15 seconds. Fields not assigned here keep the defaults of the structure.
        COvsSettingsData settings;
        settings.nSessionCheckPeriod = 1;
        settings.nAuthCheckPeriod = 3;
        settings.nRequestTimeout = 10000;
        COvsSettings::Instance().Set(settings);
        m_proxy.reset(MakeProxy());
        m_proxy->SetNotify(m_notify.Window());
        m_proxy->SetStatusSink(&CStatusLog::Sink, &m_status);
        // The key does not exist, so no server list is loaded; the tests give host and path to
        // Login instead. The version and client address passed here come back in the request
        // headers.
        m_proxy->InitData("SOFTWARE\\OvkTests\\NoSuchKey", kVersion, "10.1.2.3");
    }
    void TearDown() override
    {
        // The proxy holds the address of m_status and the window of m_notify. As m_proxy is
        // declared first it would be destroyed last, after both of them, so it is released here
        // explicitly.
        m_proxy.reset();
        COvsSettings::Instance().Reset();
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual CProxy* MakeProxy() { return new CProxy(); }

    // The result says whether a login was started: 1 for started, 0 for refused arguments. The
    // outcome comes later as a message to m_owner.
    int Login(const char* user = "demo", const char* password = "demo123")
    {
        return m_proxy->Login(m_owner.Window(), user, password, s_peer->Host().c_str(), "OVSSvr", "TS1");
    }
    // Takes the next OVSN_LOGIN message and gives its code; -1 remains if none comes within 15
    // seconds. ASSERT cannot be used in a function that returns a value, hence EXPECT, and the
    // caller's comparison then fails too.
    LPARAM LoginResult()
    {
        LPARAM code = -1;
        EXPECT_TRUE(m_owner.WaitFor(OVSN_LOGIN, &code, 15000));
        return code;
    }
    std::string Item(int flag)
    {
        char buffer[OVS_MAX_INFO_BUFFER];
        // GetLoginInfo may refuse and leave the buffer untouched. The early terminator makes such
        // an item read as empty text instead of stack contents.
        buffer[0] = 0;
        m_proxy->GetLoginInfo(flag, buffer, sizeof(buffer), "");
        return buffer;
    }

    std::unique_ptr<CProxy> m_proxy;
    // Receives the login results; m_notify receives what the session and rights checks report
    // later, such as OVSN_DUPUSER.
    CMessageSink m_owner;
    CMessageSink m_notify;
    CStatusLog m_status;
};
}

// Follows one successful login from the first request to the stored information, comparing what
// the peer saw with what the proxy hands out.
TEST_F(ProxyTest, LoginSendsTimeThenLoginAndFillsTheInformation)
{
    ASSERT_EQ(1, Login());
    ASSERT_EQ(0, LoginResult());
    auto times = s_peer->RequestsOf("GetTime.aspx");
    ASSERT_EQ(1u, times.size());
    EXPECT_EQ("OVSSvr", times[0]["path"]);
    // KN-COOKIE is not in this list. It appears on requests sent after the login, once the proxy
    // has a KN key.
    EXPECT_EQ("OVC-VER,OVC-USER,OVC-IP,OVC-TSID", times[0]["headers"]);
    EXPECT_EQ(kVersion, times[0]["h.OVC-VER"]);
    EXPECT_EQ("demo", times[0]["h.OVC-USER"]);
    EXPECT_EQ("10.1.2.3", times[0]["h.OVC-IP"]);
    EXPECT_EQ("TS1", times[0]["h.OVC-TSID"]);
    auto logins = s_peer->RequestsOf("Login2.aspx");
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("demo", logins[0]["a"]);
    EXPECT_EQ("demo123", logins[0]["password"]) << "the peer decrypts the password with its own cipher";
    // Ties the two requests together: the time key the peer recorded for GetTime.aspx must return
    // as parameter c of the login, and further down it must also be the stored LIF_KeyTime.
    EXPECT_EQ(times[0]["keytime"], logins[0]["c"]);
    EXPECT_EQ("ok", logins[0]["result"]);

    EXPECT_EQ("KN-demo-4711", Item(LIF_KNKey));
    EXPECT_EQ("TSE,OTC", Item(LIF_Exch));
    EXPECT_EQ(times[0]["keytime"], Item(LIF_KeyTime));
    // The server's session key is not kept. The proxy makes its own at its first session check,
    // which may already have run here (one a second in these tests).
    const std::string sessionKey = Item(LIF_SessionKey);
    EXPECT_EQ(std::string::npos, sessionKey.find("server-chosen")) << sessionKey;
    // Either no session check has run yet and the key is empty, or it has 36 characters: 32
    // upper-case hexadecimal digits, then 2517 from version 2.5.1.7.
    EXPECT_TRUE(sessionKey.empty() || (sessionKey.size() == 36 &&
                                       sessionKey.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
                                       sessionKey.compare(32, 4, "2517") == 0))
        << sessionKey;
    OVSKNSInfo kns;
    ASSERT_EQ(1, m_proxy->GetKNSInfo(&kns));
    // Read by byte offset and not by field name, which pins the binary layout. Four texts of 129
    // bytes start at 0, 129, 258 and 387, and the port follows at 4 * 129 = 516. A changed size or
    // added padding would show here.
    const char* raw = reinterpret_cast<const char*>(&kns);
    EXPECT_STREQ("html.test.invalid", raw + 0);
    EXPECT_STREQ("db.test.invalid", raw + 129);
    EXPECT_STREQ("rt.test.invalid", raw + 258);
    EXPECT_STREQ("pull.test.invalid", raw + 387);
    EXPECT_EQ(9301, *reinterpret_cast<const WORD*>(raw + 516));
    auto codes = m_status.Get();
    ASSERT_FALSE(codes.empty());
    // The first status belongs to the login. Session checks may already have added more, so the
    // last entry would not be reliable here.
    EXPECT_EQ(0, codes[0]);

    // Has to start as null, because GetLoginInfoAuth frees the block it is handed before it gives
    // a new one.
    AuthInfo* block = nullptr;
    int count = 0;
    ASSERT_EQ(1, m_proxy->GetLoginInfoAuth(0, &block, &count));
    EXPECT_EQ(3, count);
    EXPECT_STREQ("TSE", block[0].szID);
    EXPECT_EQ(0, block[2].nValid);
    // The caller's previous block is freed by the next call.
    EXPECT_EQ(1, m_proxy->GetLoginInfoAuth(2, &block, &count));
    EXPECT_EQ(2, count);
    // Kind 5 does not exist. The refused call still frees the old block and clears both
    // out-parameters, so nothing is left for the test to free.
    EXPECT_EQ(OVS_AUTH_REFUSED, m_proxy->GetLoginInfoAuth(5, &block, &count));
    EXPECT_EQ(nullptr, block);
    EXPECT_EQ(0, count);
}

// A login without records of a kind answers "empty"; a kind that does not exist, or missing
// out-parameters, are refused.
TEST_F(ProxyTest, RightsBlocksTellEmptyFromRefused)
{
    // Seeds the login information from a text. It has one ExchAuth record, so kind 0 is filled
    // while kinds 1 and 2 exist but have nothing.
    ASSERT_EQ(1, m_proxy->DefaultLogin("<Result><Data><KNKey>K</KNKey>"
                                       "<ExchAuth><Exch ID=\"S\" Valid=\"Y\"/></ExchAuth></Data></Result>"));
    // The valid kinds are 0 to 2; -1 and 3 lie just outside at either end.
    struct Case
    {
        int flag;
        int result;
        int count;
    } cases[] = {{0, OVS_AUTH_FILLED, 1}, {1, OVS_AUTH_EMPTY, 0}, {2, OVS_AUTH_EMPTY, 0},
                 {-1, OVS_AUTH_REFUSED, 0}, {3, OVS_AUTH_REFUSED, 0}};
    for (const Case& c : cases) {
        AuthInfo* block = nullptr;
        // Starts at -1 so that a count of 0 proves the call wrote it, even when it refuses.
        int count = -1;
        EXPECT_EQ(c.result, m_proxy->GetLoginInfoAuth(c.flag, &block, &count)) << c.flag;
        EXPECT_EQ(c.count, count) << c.flag;
        EXPECT_EQ(c.result == OVS_AUTH_FILLED, block != nullptr) << c.flag;
        // CoTaskMemFree accepts null, so the empty and refused rows need no check of their own.
        CoTaskMemFree(block);
    }
    AuthInfo* block = nullptr;
    EXPECT_EQ(OVS_AUTH_REFUSED, m_proxy->GetLoginInfoAuth(0, &block, nullptr));
    EXPECT_EQ(nullptr, block);
}

// Follows a session after the login: one request creates it with a key made by the proxy, and
// later checks repeat that key.
TEST_F(ProxyTest, SessionChecksUseANewKeyThenCheckItAndCarryTheCookie)
{
    ASSERT_EQ(1, Login());
    ASSERT_EQ(0, LoginResult());
    // By the second check the session has been created and its key reused, so the record read next
    // holds both kinds of request.
    ASSERT_TRUE(s_peer->WaitForRequests("CheckSession.aspx", 2, 10000));
    auto created = s_peer->RequestsOf("newsession.aspx");
    // Exactly one: as long as the checks succeed, the session is kept and not created again.
    ASSERT_EQ(1u, created.size());
    const std::string key = created[0]["b"];
    EXPECT_EQ(32u + strlen("2517"), key.size());
    EXPECT_EQ("2517", key.substr(32)) << "GUID digits followed by the version without dots";
    EXPECT_EQ("KN-demo-4711", created[0]["h.KN-COOKIE"]);
    for (auto& check : s_peer->RequestsOf("CheckSession.aspx"))
    {
        EXPECT_EQ(key, check["b"]);
        EXPECT_EQ("demo", check["a"]);
    }
    // Rights are checked every authority period / session period (3) checks.
    ASSERT_TRUE(s_peer->WaitForRequests("CheckAuth.aspx", 1, 10000));
    auto rights = s_peer->RequestsOf("CheckAuth.aspx");
    EXPECT_EQ("20261213090000", rights[0]["b"]);
    EXPECT_TRUE(m_proxy->IsWorkerRunning());
}

// Code 6 as the answer to a session check must not end the worker. It makes the proxy create
// another session.
TEST_F(ProxyTest, SessionReplacedLeadsToANewSessionWithAFreshKey)
{
    ASSERT_EQ(1, Login());
    ASSERT_EQ(0, LoginResult());
    // The first session must exist before the code is queued, so that the second newsession.aspx
    // request can be put down to the queued answer.
    ASSERT_TRUE(s_peer->WaitForRequests("newsession.aspx", 1, 10000));
    ASSERT_TRUE(s_peer->QueueCode("CheckSession.aspx", 6));
    // Counts run from the start of the test, so 2 means one session more than the first.
    ASSERT_TRUE(s_peer->WaitForRequests("newsession.aspx", 2, 10000));
    auto created = s_peer->RequestsOf("newsession.aspx");
    EXPECT_NE(created[0]["b"], created[1]["b"]);
    EXPECT_TRUE(m_proxy->IsWorkerRunning());
}

// Three codes that end the session checks, each with its own message: 3 gives OVSN_DUPUSER, 5
// gives OVSN_KNKEYERROR and 10 gives OVSN_OFFLINETIME.
TEST_F(ProxyTest, StoppingSessionCodesTellTheNotifyWindow)
{
    const struct
    {
        int code;
        WPARAM kind;
    } cases[] = {{3, OVSN_DUPUSER}, {5, OVSN_KNKEYERROR}, {10, OVSN_OFFLINETIME}};
    for (const auto& c : cases)
    {
        // Ends the previous pass before the record is cleared, so a late request of its worker
        // cannot land in the new record. With NULL no window is named for the logout message.
        m_proxy->Logout(NULL);
        ASSERT_TRUE(s_peer->Clear());
        ASSERT_EQ(1, Login());
        ASSERT_EQ(0, LoginResult());
        ASSERT_TRUE(s_peer->QueueCode("newsession.aspx", c.code));
        // The starting value differs from the expected 0, so the comparison below shows that the
        // message supplied it.
        LPARAM value = -1;
        EXPECT_TRUE(m_notify.WaitFor(c.kind, &value, 10000)) << c.code;
        EXPECT_EQ(0, value);
        // The message can arrive shortly before the worker ends, so its end is polled for up to 5
        // seconds. The unsigned difference of tick counts stays right when the counter wraps.
        DWORD start = GetTickCount();
        while (m_proxy->IsWorkerRunning() && GetTickCount() - start < 5000)
            Sleep(20);
        EXPECT_FALSE(m_proxy->IsWorkerRunning()) << c.code;
    }
}

// Logs in as a user made for this test, changes that user's rights on the peer, and expects the
// next rights check to notice.
TEST_F(ProxyTest, ChangedRightsTellTheNotifyWindowAndStop)
{
    ASSERT_TRUE(s_peer->Control("user", {{"name", "rights"}, {"password", "pw"}}));
    ASSERT_EQ(1, Login("rights", "pw"));
    ASSERT_EQ(0, LoginResult());
    ASSERT_TRUE(s_peer->Control("rights", {{"user", "rights"}, {"end", "20301231"}}));
    LPARAM value = -1;
    // Rights are checked at every third session check, about every 3 seconds here, so the wait is
    // longer than for session messages.
    ASSERT_TRUE(m_notify.WaitFor(OVSN_AUTHCHANGE, &value, 15000));
    AuthInfo* block = nullptr;
    int count = 0;
    // The information must already hold the new end date when the message is received, since a
    // client reads it in response.
    ASSERT_EQ(1, m_proxy->GetLoginInfoAuth(0, &block, &count));
    // Compares just the eight date characters, so the field need not end in a terminator after
    // them.
    EXPECT_EQ("20301231", std::string(block[0].szEndDate, 8));
    CoTaskMemFree(block);
}

TEST_F(ProxyTest, RefusedLoginGivesTheCodeAndRestoresThePreviousInformation)
{
    // Seeds a key, an exchange text and one rights record, so that a failed login has earlier
    // information of each sort to bring back.
    ASSERT_EQ(1, m_proxy->DefaultLogin("<Result><Data><KNKey>SEED</KNKey><Exch>SEEDX</Exch>"
                                       "<ExchAuth><Exch ID=\"S\" Valid=\"Y\"/></ExchAuth></Data></Result>"));
    // The peer answers logins of this user with code 5 even though the password is right.
    ASSERT_TRUE(s_peer->Control("user", {{"name", "locked"}, {"password", "pw"}, {"login_code", "5"}}));
    ASSERT_EQ(1, Login("locked", "pw"));
    EXPECT_EQ(5, LoginResult());
    EXPECT_EQ("SEED", Item(LIF_KNKey));
    EXPECT_EQ("SEEDX", Item(LIF_Exch));
    AuthInfo* block = nullptr;
    int count = 0;
    ASSERT_EQ(1, m_proxy->GetLoginInfoAuth(0, &block, &count));
    EXPECT_EQ(1, count);
    CoTaskMemFree(block);
    EXPECT_EQ("scripted failure", std::string((LPCSTR)m_proxy->LastError()));
    ASSERT_FALSE(m_status.Get().empty());
    // The sink gets the same code as the window. The last entry is taken because it belongs to the
    // latest login.
    EXPECT_EQ(5, m_status.Get().back());
}

TEST_F(ProxyTest, WrongPasswordAndUnknownUserAreRefused)
{
    ASSERT_EQ(1, Login("demo", "nope"));
    EXPECT_EQ(1, LoginResult());
    // The peer decrypted exactly what was typed, so the refusal comes from the comparison of
    // passwords and not from a broken cipher.
    EXPECT_EQ("nope", s_peer->RequestsOf("Login2.aspx").at(0)["password"]);
    ASSERT_EQ(1, Login("nobody", "x"));
    EXPECT_EQ(1, LoginResult());
}

TEST_F(ProxyTest, RepeatedLoginAfterTheThreadEndedStartsAfresh)
{
    ASSERT_EQ(1, Login("demo", "nope"));
    EXPECT_EQ(1, LoginResult());
    // No Logout in between: the ended worker is cleaned up and a real login is sent.
    ASSERT_EQ(1, Login());
    EXPECT_EQ(0, LoginResult());
    // Counts both logins, the refused and the accepted one, which shows that the second was not
    // answered from the state left by the first.
    EXPECT_EQ(2u, s_peer->RequestsOf("Login2.aspx").size());
}

// Port 1 on the local machine is expected to have no listener, so the connection itself fails.
// That gives code 100, the same as an HTTP error status.
TEST_F(ProxyTest, NetworkFailureGivesOneHundredAndNoWorker)
{
    ASSERT_EQ(1, m_proxy->Login(m_owner.Window(), "demo", "demo123", "127.0.0.1:1", "OVSSvr", ""));
    EXPECT_EQ(100, LoginResult());
    // The result is posted before the worker has necessarily ended, so its end is polled for.
    DWORD start = GetTickCount();
    while (m_proxy->IsWorkerRunning() && GetTickCount() - start < 5000)
        Sleep(20);
    EXPECT_FALSE(m_proxy->IsWorkerRunning());
    EXPECT_FALSE(std::string((LPCSTR)m_proxy->LastError()).empty());
}

TEST_F(ProxyTest, HttpErrorStatusAndHostileRepliesFailCleanly)
{
    // Two failure codes are told apart: 100 when the HTTP status is an error, 99 when status 200
    // brings a body that cannot be used. A 500 with any text is 100, whereas a well-formed
    // GetTime.aspx answer without a time is 99.
    const struct
    {
        const char* page;
        const char* body;
        int status;
        LPARAM code;
    } cases[] = {
        {"GetTime.aspx", "oops", 500, 100},
        {"GetTime.aspx", "not xml at all", 200, 99},
        {"GetTime.aspx", "<Result><Data/></Result>", 200, 99},
        {"Login2.aspx", "<Result><Data><KNKey>HALF", 200, 99},
        {"Login2.aspx", "<Html>busy</Html>", 200, 99},
        {"Login2.aspx", "", 200, 99},
        {"Login2.aspx", "<Result Code=\"x\"/>", 200, 99},
        {"Login2.aspx", "denied", 403, 100},
    };
    // The seed lets each row check that the earlier key survives. The cut-off reply matters most
    // here, as its KNKey text HALF must not replace SEED.
    ASSERT_EQ(1, m_proxy->DefaultLogin("<Result><Data><KNKey>SEED</KNKey></Data></Result>"));
    for (const auto& c : cases)
    {
        // Only the named page gets the bad reply. In the Login2.aspx rows the time request is
        // answered normally, so the failure comes at the second step.
        ASSERT_TRUE(s_peer->Queue(c.page, c.body, c.status));
        ASSERT_EQ(1, Login());
        EXPECT_EQ(c.code, LoginResult()) << c.page << " " << c.body;
        EXPECT_EQ("SEED", Item(LIF_KNKey)) << c.body;
    }
}

// An empty password, user or host and a null path are each refused before a worker starts, with 0
// as the immediate result.
TEST_F(ProxyTest, EmptyArgumentsStartNothing)
{
    EXPECT_EQ(0, m_proxy->Login(m_owner.Window(), "demo", "", s_peer->Host().c_str(), "OVSSvr", ""));
    EXPECT_EQ(0, m_proxy->Login(m_owner.Window(), "", "x", s_peer->Host().c_str(), "OVSSvr", ""));
    EXPECT_EQ(0, m_proxy->Login(m_owner.Window(), "demo", "x", "", "OVSSvr", ""));
    EXPECT_EQ(0, m_proxy->Login(m_owner.Window(), "demo", "x", s_peer->Host().c_str(), nullptr, ""));
    EXPECT_FALSE(m_proxy->IsWorkerRunning());
    // A message that must not come cannot be waited for, so the window is watched for 300 ms
    // instead.
    EXPECT_TRUE(m_owner.Collect(300).empty());
    EXPECT_TRUE(s_peer->Requests().empty());
}

TEST_F(ProxyTest, LogoutSendsTheLogoutPageWithTheSessionKey)
{
    ASSERT_EQ(1, Login());
    ASSERT_EQ(0, LoginResult());
    ASSERT_TRUE(s_peer->WaitForRequests("newsession.aspx", 1, 10000));
    // Logout.aspx is sent on behalf of a connected client. The next test leaves this state alone
    // and expects no such request.
    m_proxy->ConnectState().Set(2);
    // A window of its own, so that the logout message cannot be mistaken for one sent to the
    // login's owner.
    CMessageSink logoutWindow;
    m_proxy->Logout(logoutWindow.Window());
    LPARAM value = -1;
    ASSERT_TRUE(logoutWindow.WaitFor(OVSN_LOGIN, &value, 5000));
    // 999 stands for a logout. It arrives under the same message kind as login results, so
    // receivers tell them apart by value.
    EXPECT_EQ(999, value);
    auto logouts = s_peer->RequestsOf("Logout.aspx");
    ASSERT_EQ(1u, logouts.size());
    // Compares against the key recorded when the session was created, since it is newly made and
    // cannot be written into the test.
    EXPECT_EQ(s_peer->RequestsOf("newsession.aspx")[0]["b"], logouts[0]["b"]);
    EXPECT_FALSE(m_proxy->IsWorkerRunning());
    ASSERT_FALSE(m_status.Get().empty());
    EXPECT_EQ(999, m_status.Get().back());
}

TEST_F(ProxyTest, LogoutWithoutAConnectedClientSendsNothing)
{
    ASSERT_EQ(1, Login());
    ASSERT_EQ(0, LoginResult());
    m_proxy->Logout(NULL);
    EXPECT_TRUE(s_peer->RequestsOf("Logout.aspx").empty());
    // Checked without polling: the worker must have ended by the time Logout returns.
    EXPECT_FALSE(m_proxy->IsWorkerRunning());
    ASSERT_FALSE(m_status.Get().empty());
    EXPECT_EQ(999, m_status.Get().back());
}

TEST_F(ProxyTest, LogoutDuringTheLoginAbortsIt)
{
    // The delayed answer holds the login at its first request long enough for the logout to fall
    // into it.
    ASSERT_TRUE(s_peer->Queue("GetTime.aspx", "<Result><Data><Time>1</Time></Data></Result>", 200, 2));
    m_proxy->ConnectState().Set(1);
    ASSERT_EQ(1, Login());
    // Makes sure the request is already on its way; a logout before that would test a different
    // moment.
    ASSERT_TRUE(s_peer->WaitForRequests("GetTime.aspx", 1, 5000));
    m_proxy->Logout(m_owner.Window());
    EXPECT_FALSE(m_proxy->IsWorkerRunning());
    EXPECT_TRUE(s_peer->RequestsOf("Logout.aspx").empty());
    // The owner sees the logout; the aborted login never reports success.
    bool sawLogout = false;
    for (auto& message : m_owner.Collect(500))
    {
        // A 0 would mean success. Other codes are tolerated because the aborted login may report a
        // failure of its own beside the 999.
        EXPECT_NE(0, message.second);
        sawLogout = sawLogout || message.second == 999;
    }
    EXPECT_TRUE(sawLogout);
    // The login must not go on to its second request once the delayed time answer is available.
    EXPECT_TRUE(s_peer->RequestsOf("Login2.aspx").empty());
}

// Abort has to break a read that is already waiting, at two points: in the middle of a header
// line, and in a body that promises 400 bytes and delivers the 8 of its opening tag.
TEST_F(ProxyTest, AbortDuringALoginWhoseServerStallsReturnsAtOnce)
{
    // The server sends the start of its answer to the first request, then nothing more.
    for (const char* part : {"HTTP/1.0 200 OK\r\nContent-Len", "HTTP/1.0 200 OK\r\nContent-Length: 400\r\n\r\n<Result>"})
    {
        CStallingPeer stalling(part);
        ASSERT_TRUE(stalling.Start());
        ASSERT_EQ(1, m_proxy->Login(m_owner.Window(), "demo", "demo123", stalling.Host().c_str(), "OVSSvr", "TS1"));
        ASSERT_TRUE(stalling.WaitForRequest(10000));
        // The limit of 3000 lies well below the request time-out of 10000 set in SetUp, so an
        // abort that merely waited for the time-out would fail.
        EXPECT_TRUE(CallReturnsWithin(3000, [&] { m_proxy->Abort(); })) << "the abort returns at once: " << part;
        EXPECT_FALSE(m_proxy->IsWorkerRunning()) << "the login worker has ended";
        // The busy flag must be released too, not just the worker ended.
        EXPECT_EQ(0, m_proxy->BusyFlag().Get());
    }
    // A login afterwards goes through (the aborted ones' failures may come first).
    ASSERT_EQ(1, Login());
    bool loggedIn = false;
    LPARAM code = -1;
    // Each of the two aborted logins may have left one failure message, so the real result is at
    // the latest the third. The loop stops at the first 0.
    for (int i = 0; i < 3 && !loggedIn && m_owner.WaitFor(OVSN_LOGIN, &code, 15000); ++i)
        loggedIn = code == 0;
    EXPECT_TRUE(loggedIn);
}

TEST_F(ProxyTest, ChangePasswordIsStoredOnlyAfterTheServerConfirms)
{
    // Uses its own user because the peer runs on for the whole suite and other tests log in as
    // demo with the original password.
    ASSERT_TRUE(s_peer->Control("user", {{"name", "pwuser"}, {"password", "old-pw"}}));
    ASSERT_EQ(1, Login("pwuser", "old-pw"));
    ASSERT_EQ(0, LoginResult());
    // Without a connected client nothing is sent.
    EXPECT_EQ(0, m_proxy->ChangePassword("new-pw", 1));
    m_proxy->ConnectState().Set(2);
    EXPECT_EQ(1, m_proxy->ChangePassword("new-pw", 1));
    auto changes = s_peer->RequestsOf("ChangePassword.aspx");
    ASSERT_EQ(1u, changes.size());
    // The caller passes only the new password; the old one is taken from the stored login
    // information.
    EXPECT_EQ("old-pw", changes[0]["old"]);
    EXPECT_EQ("new-pw", changes[0]["new"]);
    EXPECT_EQ("new-pw", Item(LIF_Password));
    // The server refuses (the stored old password is wrong now): nothing changes.
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_Password, "wrong", ""));
    EXPECT_EQ(0, m_proxy->ChangePassword("third-pw", 1));
    EXPECT_EQ("wrong", Item(LIF_Password));
    // Send flag 0 only stores it.
    EXPECT_EQ(1, m_proxy->ChangePassword("local", 0));
    EXPECT_EQ("local", Item(LIF_Password));
    // Two requests for four calls: the confirmed and the refused change. The call without a client
    // and the one with send flag 0 sent nothing.
    EXPECT_EQ(2u, s_peer->RequestsOf("ChangePassword.aspx").size());
}

TEST_F(ProxyTest, LoginInformationItemsAndBuffers)
{
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_UserID, "someone", ""));
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_Password, "secret", ""));
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_ClientInt1, "7", ""));
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_ClientInt3, "-2", ""));
    // The last argument names an entry within the item. The value is stored under app1, so reading
    // it as other succeeds but gives empty text.
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_HelpSite, "http://h", "app1"));
    ASSERT_EQ(1, m_proxy->SetLoginInfo(LIF_Extra, "<X/>", "X"));
    // The exchange list is filled by a login and cannot be set from outside, unlike the items
    // above.
    EXPECT_EQ(0, m_proxy->SetLoginInfo(LIF_Exch, "x", ""));
    EXPECT_EQ("someone", Item(LIF_UserID));
    EXPECT_EQ("7", Item(LIF_ClientInt1));
    // Was not set above; an unset number reads as 0, not as empty text.
    EXPECT_EQ("0", Item(LIF_ClientInt2));
    EXPECT_EQ("-2", Item(LIF_ClientInt3));
    char buffer[64];
    ASSERT_EQ(1, m_proxy->GetLoginInfo(LIF_HelpSite, buffer, sizeof(buffer), "app1"));
    EXPECT_STREQ("http://h", buffer);
    ASSERT_EQ(1, m_proxy->GetLoginInfo(LIF_HelpSite, buffer, sizeof(buffer), "other"));
    EXPECT_STREQ("", buffer);
    ASSERT_EQ(1, m_proxy->GetLoginInfo(LIF_Extra, buffer, sizeof(buffer), "X"));
    EXPECT_STREQ("<X/>", buffer);
    // The password stays in this process.
    EXPECT_EQ(1, m_proxy->GetLoginInfo(LIF_Password, buffer, sizeof(buffer), "", FALSE));
    EXPECT_STREQ("secret", buffer);
    EXPECT_EQ(0, m_proxy->GetLoginInfo(LIF_Password, buffer, sizeof(buffer), "", TRUE));
    // The text and its terminator must fit.
    memset(buffer, 'Q', sizeof(buffer));
    // The text someone has 7 characters and needs 8 bytes. Size 7 is refused with the buffer left
    // as it was, and size 8 is just enough.
    EXPECT_EQ(0, m_proxy->GetLoginInfo(LIF_UserID, buffer, 7, ""));
    EXPECT_EQ('Q', buffer[0]);
    EXPECT_EQ(1, m_proxy->GetLoginInfo(LIF_UserID, buffer, 8, ""));
    EXPECT_EQ(0, m_proxy->GetLoginInfo(LIF_UserID, nullptr, 8, ""));
    // A known item without a value is a success with empty text, which differs from the refusals
    // that return 0.
    EXPECT_EQ(1, m_proxy->GetLoginInfo(LIF_RTPort, buffer, sizeof(buffer), ""));
    EXPECT_STREQ("", buffer);
}

TEST_F(ProxyTest, SecretsNeverReachTheLog)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process number keeps test runs at the same time from sharing a log folder.
    std::string folder = std::string(temp) + "ovs-log-" + std::to_string(GetCurrentProcessId());
    ASSERT_EQ(1, OvsLog().storage(folder.c_str(), "OV", "OvsObj", false));
    ASSERT_TRUE(s_peer->Control("user", {{"name", "logged"}, {"password", "Pa55-word"}}));
    ASSERT_EQ(1, Login("logged", "Pa55-word"));
    ASSERT_EQ(0, LoginResult());
    // By now the session key has been made and sent, so the log covers the requests that carry it.
    ASSERT_TRUE(s_peer->WaitForRequests("CheckSession.aspx", 1, 10000));
    m_proxy->ConnectState().Set(2);
    EXPECT_EQ(1, m_proxy->ChangePassword("N3w-word", 1));
    // The values are not used. The calls are made so that anything the accessors log about them
    // ends up in the searched text.
    Item(LIF_KNKey);
    Item(LIF_SessionKey);
    m_proxy->SetLoginInfo(LIF_Password, "Pa55-other", "");
    m_proxy->Logout(NULL);
    // Closed before the file is read back and deleted below.
    OvsLog().Close();
    std::string log;
    HANDLE file = CreateFileA((folder + "\\OV_OvsObj.log").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, NULL) && got > 0)
        log.append(chunk, got);
    CloseHandle(file);
    DeleteFileA((folder + "\\OV_OvsObj.log").c_str());
    RemoveDirectoryA(folder.c_str());
    // These two lines must be there first: searching an empty log for secrets would succeed
    // without proving anything.
    EXPECT_NE(std::string::npos, log.find("Login: ID logged Result: Succeed"));
    EXPECT_NE(std::string::npos, log.find("Login2.aspx?a=***&b=***&c=***"));
    // The session key and the encrypted password differ from fixed texts, so both are taken from
    // the peer's record. The encrypted form must stay out of the log as well as the plain one.
    const std::string session = s_peer->RequestsOf("newsession.aspx").at(0)["b"];
    const std::string cipher = s_peer->RequestsOf("Login2.aspx").at(0)["b"];
    // The fragment Pa55 covers both the login password and the one stored later by SetLoginInfo.
    for (const std::string& secret : {std::string("Pa55"), std::string("N3w-word"), std::string("KN-logged-4711"),
                                      session, cipher})
        EXPECT_EQ(std::string::npos, log.find(secret)) << secret;
}

TEST_F(ProxyTest, SuccessfulLoginStartsTheUpdaterAndLogoutStopsIt)
{
    CUpdater updater;
    m_proxy->SetUpdater(&updater);
    ASSERT_EQ(1, Login());
    ASSERT_EQ(0, LoginResult());
    // The updater may start a little after the login result is posted, so it is polled for up to 5
    // seconds.
    DWORD start = GetTickCount();
    while (!updater.IsRunning() && GetTickCount() - start < 5000)
        Sleep(20);
    EXPECT_TRUE(updater.IsRunning());
    m_proxy->Logout(NULL);
    EXPECT_FALSE(updater.IsRunning());
    // The updater is a local and is destroyed when the test body ends, before TearDown releases
    // the proxy. Detaching it keeps the proxy from holding a dangling pointer.
    m_proxy->SetUpdater(nullptr);
}

// Server list from the registry.
TEST(ProxyServerList, RecordsFromPrimaryAndBackup)
{
    // The process number in the path keeps parallel runs from changing each other's values.
    const std::string key = "SOFTWARE\\OvkTests\\LoginA\\" + std::to_string(GetCurrentProcessId());
    const std::string longHost(200, 'h');
    // An entry is split at its first slash: srv.test:8080/OVS/sub gives host srv.test:8080 and
    // path OVS/sub, and without a slash the path is OVSSvr. An empty primary makes no record, so a
    // backup alone comes first with its flag set.
    const struct
    {
        const char* primary;
        const char* backup;
        int count;
        const char* host0;
        const char* path0;
        WORD backup0;
    } cases[] = {
        {"srv.test:8080/OVS/sub", nullptr, 1, "srv.test:8080", "OVS/sub", 0},
        {"hostonly", nullptr, 1, "hostonly", "OVSSvr", 0},
        {"", "b.test/p", 1, "b.test", "p", 1},
        {"a.test/x", "b.test/y", 2, "a.test", "x", 0},
        {nullptr, nullptr, 0, "", "", 0},
    };
    for (const auto& c : cases)
    {
        // Made anew for each row and deleted at the end of the pass, so values of one row do not
        // reach the next.
        CTestRegKey reg(key.c_str());
        // Null leaves the value out altogether, while an empty text is written as such; the rows
        // use both.
        if (c.primary != nullptr)
            reg.SetString("Primary", c.primary);
        if (c.backup != nullptr)
            reg.SetString("Backup", c.backup);
        CProxy proxy;
        EXPECT_EQ(c.count > 0 ? 1 : 0, proxy.InitData(key.c_str(), "1.0", "")) << c.host0;
        OVSServerInfo* records = nullptr;
        int count = -1;
        EXPECT_EQ(c.count > 0 ? 1 : 0, proxy.GetServerList(&records, &count));
        ASSERT_EQ(c.count, count);
        if (count == 0)
        {
            // Without records there is no allocation either, so nothing needs to be freed.
            EXPECT_EQ(nullptr, records);
            continue;
        }
        // Pins the record layout by offset: name at 0 with 65 bytes, host at 65 with 129, path at
        // 194 and the backup flag at 456. A record takes 458 bytes, so the second flag lies at 458
        // + 456 = 914.
        const char* raw = reinterpret_cast<const char*>(records);
        EXPECT_STREQ(c.host0, raw + 0);
        EXPECT_STREQ(c.host0, raw + 65);
        EXPECT_STREQ(c.path0, raw + 194);
        EXPECT_EQ(c.backup0, *reinterpret_cast<const WORD*>(raw + 456));
        if (count == 2)
        {
            EXPECT_EQ(1, *reinterpret_cast<const WORD*>(raw + 458 + 456));
        }
        CoTaskMemFree(records);
    }
    {
        CTestRegKey reg(key.c_str());
        reg.SetString("Primary", (longHost + "/p").c_str());
        CProxy proxy;
        ASSERT_EQ(1, proxy.InitData(key.c_str(), "1.0", ""));
        OVSServerInfo* records = nullptr;
        int count = 0;
        ASSERT_EQ(1, proxy.GetServerList(&records, &count));
        // The host of 200 characters is cut to fit each field with its terminator: 65 - 1 = 64 for
        // the name and 129 - 1 = 128 for the host.
        EXPECT_EQ(64u, strlen(records[0].szName));
        EXPECT_EQ(128u, strlen(records[0].szHost));
        CoTaskMemFree(records);
    }
    CProxy proxy;
    EXPECT_EQ(0, proxy.InitData("SOFTWARE\\OvkTests\\NoSuchKey", "1.0", ""));
}

// The cipher's shared constant comes from the installation settings beside the server list.
TEST(ProxySharedKey, InstallationKeyIsUsedForTheLogin)
{
    const char kKey[] = "12345678-ABCD-EF01-2345-6789ABCDEF01";
    // Has its own peer, because the one shared by the suites is started without a key.
    CLoginPeer peer;
    ASSERT_TRUE(peer.Start(kKey));
    const std::string key = "SOFTWARE\\OvkTests\\LoginAKey\\" + std::to_string(GetCurrentProcessId());
    CTestRegKey reg(key.c_str());
    reg.SetString("Primary", (peer.Host() + "/OVSSvr").c_str());
    reg.SetString(OVS_CIPHER_KEY_VALUE, kKey);
    CMessageSink owner;
    {
        CProxy proxy;
        ASSERT_EQ(1, proxy.InitData(key.c_str(), "1.0", ""));
        // InitData places the registry key in the process-wide settings, which is where the
        // login's cipher gets it.
        EXPECT_EQ(kKey, COvsSettings::Instance().SharedKey());
        ASSERT_EQ(1, proxy.Login(owner.Window(), "demo", "demo123", peer.Host().c_str(), "OVSSvr", ""));
        LPARAM code = -1;
        ASSERT_TRUE(owner.WaitFor(OVSN_LOGIN, &code, 15000));
        EXPECT_EQ(0, code);
        proxy.Logout(NULL);
    }
    // The key would otherwise stay in force for the next block and for later tests.
    COvsSettings::Instance().Reset();
    // With the built-in default the peer (configured otherwise) cannot decrypt the password.
    {
        // InitData is not called, so the built-in key is used. The peer sees a wrong password and
        // answers 1, the same code as for a mistyped one.
        CProxy proxy;
        ASSERT_EQ(1, proxy.Login(owner.Window(), "demo", "demo123", peer.Host().c_str(), "OVSSvr", ""));
        LPARAM code = -1;
        ASSERT_TRUE(owner.WaitFor(OVSN_LOGIN, &code, 15000));
        EXPECT_EQ(1, code);
    }
}

namespace
{
// Inherits the whole fixture and exchanges only the proxy under test; the cases written for
// ProxyTest are not run again for it.
class TSProxyTest : public ProxyTest
{
protected:
    CProxy* MakeProxy() override { return new CTSProxy(); }
};
}

TEST_F(TSProxyTest, LoginSendsNothingAndReportsSuccess)
{
    // CTSProxy asks no server at login, so the information has to be seeded beforehand.
    ASSERT_EQ(1, m_proxy->DefaultLogin("<Result><Data><KNKey>TS-KEY</KNKey></Data></Result>"));
    ASSERT_EQ(1, Login());
    EXPECT_EQ(0, LoginResult());
    EXPECT_TRUE(s_peer->RequestsOf("GetTime.aspx").empty());
    EXPECT_TRUE(s_peer->RequestsOf("Login2.aspx").empty());
    // Session checks then run as usual, with the seeded cookie.
    ASSERT_TRUE(s_peer->WaitForRequests("newsession.aspx", 1, 10000));
    // The seeded key travels as the cookie, which shows that session checks use the stored
    // information wherever it came from.
    EXPECT_EQ("TS-KEY", s_peer->RequestsOf("newsession.aspx")[0]["h.KN-COOKIE"]);
}
