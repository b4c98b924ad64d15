// Feed connections: the pull scheduler, pull-mode login, session replies and poll data, and
// the push connection against a loopback server.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/FeedHelpers.h"
#include "connection/PullConnection.h"
#include "connection/PushConnection.h"
#include "frames/U0Mgr.h"
#include "HttpStub.h"
#include "net/PushSocket.h"
#include "PullSupport.h"
#include "workers/RequestQueue.h"

namespace {

// The clock of the pull connections under test: 2024-01-05 02:30:20 UTC, 10:30:20 at the
// exchange (UTC+8), far from any minute or day edge.
time_t FixedClock()
{
    // Each call gives the same second, so server time offsets and poll windows can be checked with
    // exact values, however long a test runs.
    return (time_t)1704421820;
}

}  // namespace

// --- Scheduler --------------------------------------------------------------------------------

TEST(PullScheduler, DecisionTable)
{
    // hhmm is a clock reading such as 1330 and picks the period; now is a count of seconds and
    // measures the time since the last poll. They are set apart from each other, so a row can
    // leave the window without much time passing.
    struct Step
    {
        int hhmm;
        LONGLONG now;
        int waiting;
        BOOL poll;
    };
    struct Case
    {
        int start, end, period;
        std::vector<Step> steps;
    } cases[] = {
        // No window: every 30 s.
        {-1, -1, 0, {{1000, 100, 0, TRUE}, {1000, 101, 0, FALSE}, {1000, 129, 0, FALSE},
                     {1000, 130, 0, TRUE}}},
        // Inside 09:00-13:30 every 2 s, outside every 30 s.
        {900, 1330, 2, {{900, 10, 0, TRUE}, {1000, 11, 0, FALSE}, {1000, 12, 0, TRUE},
                        {1330, 14, 0, TRUE}, {1331, 16, 0, FALSE}, {1331, 44, 0, TRUE},
                        {859, 50, 0, FALSE}}},
        // Waiting session requests hold the poll back.
        {900, 1330, 2, {{1000, 10, 1, FALSE}, {1000, 10, 0, TRUE}, {1000, 20, 3, FALSE},
                        {1000, 20, 0, TRUE}}},
        // A zero inside period polls on every tick.
        {0, 2359, 0, {{1200, 5, 0, TRUE}, {1200, 5, 0, TRUE}}},
    };
    // The steps of a case run in order on one scheduler, because Decide remembers its last poll.
    // In the second case the poll at second 14 is the last inside the window, so 1331 refuses
    // second 16 and polls at 44, which is 14 + 30. In the third case the refusal at second 20 does
    // not use up the period, since the same second polls once nothing waits.
    for (const auto& c : cases) {
        CPullScheduler scheduler(nullptr, 30);
        scheduler.SetFreq(c.start, c.end, c.period);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(s.poll, scheduler.Decide(s.hhmm, s.now, s.waiting))
                << c.start << "-" << c.end << " step " << i;
        }
    }
    // With no window set, the outside period applies at any time, 30 s by default. Both ends of a
    // window belong to it: 900 and 1330 give 2, while 859 and 1331 give 30.
    CPullScheduler plain;
    EXPECT_EQ(30, plain.PeriodAt(1000));
    plain.SetFreq(900, 1330, 2);
    EXPECT_EQ(2, plain.PeriodAt(900));
    EXPECT_EQ(2, plain.PeriodAt(1330));
    EXPECT_EQ(30, plain.PeriodAt(1331));
    EXPECT_EQ(30, plain.PeriodAt(859));
}

// --- Pull mode --------------------------------------------------------------------------------

class PullConnectionTest : public ::testing::Test
{
protected:
    // No connection is opened here, so that a test can still change the cookie, the settings and
    // the reply texts before it calls Open.
    void SetUp() override
    {
        ASSERT_TRUE(m_stub.Start());
        m_owner.m_host2 = m_stub.Host().c_str();
        m_owner.m_settings.nPullTickMs = 100;
        m_owner.StartReceiver();
        m_stub.SetHandler([this](const StubRequest& r) { return Answer(r); });
    }
    void TearDown() override { Close(); }
    // The owner lets go of the connection first, then the receiver gets up to 2 s to finish its
    // frames, and only then is the object deleted. In another order a frame still in work could
    // reach a deleted connection. A second call does nothing, so a test may close early and leave
    // the rest to TearDown.
    void Close()
    {
        if (m_conn) {
            m_owner.m_pConn = nullptr;
            m_owner.m_pU0->WaitIdle(2000);
            delete m_conn;
            m_conn = nullptr;
        }
    }
    // Clock and owner link are set before Start, since ticks and callbacks can begin as soon as it
    // runs. A test that opens again must call Close first, or the old connection is lost with its
    // pointer overwritten.
    void Open()
    {
        m_conn = new CPullConnection;
        m_conn->SetClock(FixedClock);
        m_owner.m_pConn = m_conn;
        ASSERT_EQ(1, m_conn->Start(&m_owner));
    }
    // Picks the reply by the request kind in parameter x: 60 is the login, 62 a poll, and other
    // kinds get a plain accepted reply. The two reply texts are read without a lock, so they have
    // to be set before Open.
    StubReply Answer(const StubRequest& r)
    {
        StubReply reply;
        std::string x = r.Param("x");
        if (x == "60")
            reply.body = m_loginReply;
        else if (x == "62")
            reply.body = m_pollReply;
        else
            reply.body = "V10099";
        return reply;
    }
    // Filters the requests the stub has recorded so far. The kinds used below are 60 login, 61
    // logout, 62 poll, 63 ref, 64 news ref and 1 for a data pull.
    std::vector<StubRequest> RequestsOfKind(const char* x)
    {
        std::vector<StubRequest> out;
        for (const auto& r : m_stub.Requests())
            if (r.Param("x") == x)
                out.push_back(r);
        return out;
    }
    // Hands a reply block straight to the connection without HTTP: one control character, then its
    // data. The length is passed along, so data with NUL bytes arrives whole.
    int Control(char c, const std::string& data)
    {
        std::string block = std::string(1, c) + data;
        return m_conn->HandlePullControl(62, (const BYTE*)block.data(), (int)block.size());
    }

    CPullOwner m_owner;
    CHttpStub m_stub;
    CPullConnection* m_conn = nullptr;
    // After the accepted code and the kind 60 comes the control character '<' with three parts:
    // session text A, session text B and the server time as 14 digits.
    std::string m_loginReply = "V10060<SA,SB,20240102093000";
    std::string m_pollReply = "V10062?";
};

TEST_F(PullConnectionTest, LoginSendsTheThirdCookieFieldAndPolls)
{
    // No window is set in this test, so the outside period rules. At its default of 30 s the two
    // polls awaited below would not come within 15 s.
    m_owner.m_settings.nPollOutsideSec = 1;
    Open();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000));
    EXPECT_EQ(1, m_owner.m_nLoginAccepted);
    EXPECT_EQ(20240102, m_conn->GetServerDate());
    EXPECT_STREQ("SA", m_conn->GetSessionA());
    EXPECT_STREQ("SB", m_conn->GetSessionB());
    auto logins = RequestsOfKind("60");
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("/V1.knrt", logins[0].Path());
    EXPECT_EQ("c3", logins[0].Param("a"));
    EXPECT_FALSE(logins[0].HasParam("b"));
    EXPECT_EQ("c1:c2:c3:c4", logins[0].Header("KN-COOKIE"));

    // Polls carry the session texts, B first.
    ASSERT_TRUE(m_owner.WaitFor([&] { return RequestsOfKind("62").size() >= 2; }, 15000));
    StubRequest poll = RequestsOfKind("62")[0];
    EXPECT_EQ("SB", poll.Param("a"));
    EXPECT_EQ("SA", poll.Param("b"));

    // Refs go out as session requests with the text as third parameter.
    m_conn->SendRef("1| ");
    m_conn->SendRefNews("N1");
    // Only the later request is waited for. The check of kind 63 right after it relies on session
    // requests going out in the order they were queued.
    ASSERT_TRUE(m_owner.WaitFor([&] { return RequestsOfKind("64").size() == 1; }, 30000));
    auto refs = RequestsOfKind("63");
    ASSERT_EQ(1u, refs.size());
    // Param gives the text as it was sent: the blank is escaped as %20 and the bar is left as it
    // is.
    EXPECT_EQ("1|%20", refs[0].Param("c"));
    EXPECT_EQ("N1", RequestsOfKind("64")[0].Param("c"));

    // Data pulls of this mode go through the pool to host2.
    CStringArray params;
    params.Add("2330,1");
    EXPECT_EQ(1, m_conn->QueueRequest("v1", 1, params, FALSE, FALSE));
    ASSERT_TRUE(m_owner.WaitFor([&] { return RequestsOfKind("1").size() == 1; }, 30000));
    EXPECT_EQ("/v1.knrt", RequestsOfKind("1")[0].Path());

    // Stop closes the session.
    EXPECT_EQ(1, m_conn->Stop());
    // There is no wait here: Stop has to send the logout before it returns, otherwise the list
    // would still be empty.
    auto logouts = RequestsOfKind("61");
    ASSERT_EQ(1u, logouts.size());
    EXPECT_EQ("SB", logouts[0].Param("a"));
    EXPECT_EQ("SA", logouts[0].Param("b"));
}

// Joins the text of the .log files in a folder, and gives an empty string when there are none.
// Write sharing is allowed in the open call, because a logger may still hold its file open.
static std::string ReadFolderText(const CString& folder)
{
    std::string all;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + "\\*.log", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return all;
    do {
        HANDLE f = CreateFileA(folder + "\\" + fd.cFileName, GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
        // continue in a do-while jumps to the condition, so a file that cannot be opened is
        // skipped and the search still moves on to the next one.
        if (f == INVALID_HANDLE_VALUE)
            continue;
        char buf[4096];
        DWORD n = 0;
        while (ReadFile(f, buf, sizeof buf, &n, NULL) && n > 0)
            all.append(buf, n);
        CloseHandle(f);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return all;
}

// The third cookie field travels in the login URL and the session texts in the poll and ref URLs,
// so a log line with a raw URL would give them away. The marker texts are long enough not to turn
// up by chance.
TEST_F(PullConnectionTest, LogsNeverShowTheCookieOrSessionTexts)
{
    CTempFolder folder;
    // Kept so that the last OVLogInit call can put the level back for the tests that follow.
    int level = OVLogGetLevel();
    OVLogInit(folder.Path(), 60, 8);
    RTLog().storage(folder.Path(), "OV", "KNRTSP", false);
    m_owner.m_cookie = "c1:c2:COOKIEPART3XYZ:c4";
    m_owner.m_settings.nPollOutsideSec = 1;
    m_loginReply = "V10060<SESSIONAAAA1234,SESSIONBBBB5678,20240102093000";
    Open();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000));
    m_conn->SendRef("1| ");
    ASSERT_TRUE(m_owner.WaitFor([&] { return RequestsOfKind("62").size() >= 1 &&
                                             RequestsOfKind("63").size() >= 1; }, 4000));
    EXPECT_EQ("COOKIEPART3XYZ", RequestsOfKind("60")[0].Param("a"));
    // From here on each request fails, so the error path writes its log line too, for a ref whose
    // URL holds both session texts.
    m_stub.SetHandler([](const StubRequest&) {
        StubReply r;
        r.status = 500;
        return r;
    });
    m_conn->SendRef("2| ");
    Sleep(300);
    m_conn->Stop();
    // The connection has to be gone before the log is closed and read, so that nothing writes to
    // it in between.
    Close();
    RTLog().Close();
    OVLogInit(folder.Path(), 60, level);

    std::string text = ReadFolderText(folder.Path());
    // These two lines must be present. Without them the search for the secrets would also pass on
    // an empty folder or a log that was never written.
    EXPECT_NE(std::string::npos, text.find("Pull mode: http://")) << text;
    EXPECT_NE(std::string::npos, text.find("Pull mode: Pull Data Error:")) << text;
    for (const char* secret : {"COOKIEPART3XYZ", "SESSIONAAAA1234", "SESSIONBBBB5678"})
        EXPECT_EQ(std::string::npos, text.find(secret)) << secret;
}

// Tries three, five and no fields, each on a connection of its own. The 600 ms wait spans about
// six ticks of 100 ms. The stub's record is not cleared between rounds, so a login sent late by
// one round would still fail the next.
TEST_F(PullConnectionTest, CookieWithoutFourFieldsNeverLogsIn)
{
    const char* cookies[] = {"c1:c2:c3", "c1:c2:c3:c4:c5", ""};
    for (const char* cookie : cookies) {
        m_owner.m_cookie = cookie;
        Open();
        Sleep(600);
        EXPECT_FALSE(m_conn->IsLoggedIn()) << cookie;
        EXPECT_TRUE(RequestsOfKind("60").empty()) << cookie;
        Close();
    }
    EXPECT_EQ(0, m_owner.m_nLoginAccepted);
}

TEST_F(PullConnectionTest, RefusedLoginRaisesStatusAndRetries)
{
    // The digit after V10 selects the status: V101 raises 201 here, and V104 raises 204 in the
    // data pull test of the push connection. A 0 in that place means accepted.
    m_loginReply = "V101";
    Open();
    // Each refused login is answered with the status, and the next tick logs in again.
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_owner.StatusCount(201) >= 3; }, 30000));
    EXPECT_GE(RequestsOfKind("60").size(), 3u);
    EXPECT_FALSE(m_conn->IsLoggedIn());
    EXPECT_EQ(0, m_owner.m_nLoginAccepted);
}

TEST_F(PullConnectionTest, PollWindowFollowsTheExchangeClock)
{
    struct tm exchange;
    ASSERT_TRUE(RTLocalTime(ExchangeTimeAt(FixedClock()), exchange));
    int now = exchange.tm_hour * 100 + exchange.tm_min;
    ASSERT_EQ(1030, now);
    // A window around the exchange time: a poll every second (three come well within fifteen
    // seconds, where a 30 s period would give one).
    Open();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000));
    // At 10:30 this gives the window 1029 to 1031. Adding and subtracting 1 works on hhmm values
    // only because the minute is not 0 or 59.
    m_conn->SetPullFreq(now - 1, now + 1, 1);
    EXPECT_TRUE(m_owner.WaitFor([&] { return RequestsOfKind("62").size() >= 3; }, 15000));
    Close();

    // The same window eight hours off (the local clock of a UTC+0 reader): 30 s period.
    m_stub.ClearRequests();
    Open();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000));
    // Adding 16 hours modulo 24 is the same as going back 8: (10 + 16) % 24 = 2, so 1030 becomes
    // 230 and the window 229 to 231. A connection that read the wrong clock would poll each second
    // here.
    int shifted = ((now / 100 + 16) % 24) * 100 + now % 100;
    m_conn->SetPullFreq(shifted - 1, shifted + 1, 1);
    Sleep(2500);
    // One poll is allowed, because the first one after the login does not wait for a period. With
    // a 1 s period, 2.5 s would bring at least two.
    EXPECT_LE(RequestsOfKind("62").size(), 1u);
}

// Feeds control blocks by hand and checks the return value, login flag, raised status, accepted
// count and server date after each. The three-field cookie keeps the connection from logging in by
// itself and changing that state between rows.
TEST_F(PullConnectionTest, SessionRepliesTable)
{
    m_owner.m_cookie = "c1:c2:c3";    // no login of its own
    Open();
    struct Case
    {
        char c;
        std::string data;
        int result;
        BOOL loggedIn;
        int status;         // raised, 0 none
        int accepted;       // login-accepted calls after the case
        int date;
    } cases[] = {
        {'<', "A,B,20240105101112", 0, TRUE, 0, 1, 20240105},
        {'=', "", 0, FALSE, 101, 1, 20240105},
        {'<', "A,B", -1, FALSE, 0, 1, 20240105},
        {'<', "A,B,C,D", -1, FALSE, 0, 1, 20240105},
        {'?', "", 0, TRUE, 0, 1, 20240105},
        {'=', "", 0, FALSE, 101, 1, 20240105},
        {'@', "", 0, TRUE, 0, 1, 20240105},
        {'>', "20240106000001", 0, TRUE, 0, 1, 20240106},
        {'>', "2024x106000001", 0, TRUE, 0, 1, 20240106},
        {'=', "", 0, FALSE, 101, 1, 20240106},
        {'x', "", 0, FALSE, 0, 1, 20240106},
        {'<', "A2,B2,20240107080000", 0, TRUE, 0, 2, 20240107},
    };
    // The rows run on one connection, so each builds on the state the last one left. '<' needs
    // exactly three parts, otherwise it returns -1 and does not log in. '?' and '@' set the login
    // flag without counting an accepted login, '=' clears it and raises 101, and a stamp with a
    // letter in it leaves the date at 20240106.
    for (const auto& c : cases) {
        size_t before = m_owner.Statuses().size();
        EXPECT_EQ(c.result, Control(c.c, c.data)) << c.c << c.data;
        EXPECT_EQ(c.loggedIn, m_conn->IsLoggedIn()) << c.c << c.data;
        auto statuses = m_owner.Statuses();
        if (c.status) {
            ASSERT_EQ(before + 1, statuses.size()) << c.c;
            EXPECT_EQ(c.status, statuses.back());
        } else {
            EXPECT_EQ(before, statuses.size()) << c.c << c.data;
        }
        EXPECT_EQ(c.accepted, m_owner.m_nLoginAccepted) << c.c << c.data;
        EXPECT_EQ(c.date, m_conn->GetServerDate()) << c.c << c.data;
    }
    // The server clock two hours behind the connection's clock (10:30:20 local).
    struct tm local;
    ASSERT_TRUE(RTLocalTime(FixedClock(), local));
    // Taking two hours off must not cross midnight, or the stamp would get a negative hour.
    ASSERT_GE(local.tm_hour, 2);
    char stamp[32];
    sprintf(stamp, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
            local.tm_mday, local.tm_hour - 2, local.tm_min, local.tm_sec);
    EXPECT_EQ(0, Control('>', stamp));
    // Both sides are turned into seconds, since hhmmss numbers cannot be compared by distance. For
    // 08:30:20 this is 8 * 3600 + 30 * 60 + 20 = 30620, and 83020 splits back into 8, 30 and 20.
    // The match is exact because the test clock stands still.
    int expected = (local.tm_hour - 2) * 3600 + local.tm_min * 60 + local.tm_sec;
    int got = m_conn->GetServerTime();
    int gotSec = got / 10000 * 3600 + got / 100 % 100 * 60 + got % 100;
    EXPECT_EQ(expected, gotSec) << got;
    EXPECT_STREQ("A2", m_conn->GetSessionA());
    EXPECT_STREQ("B2", m_conn->GetSessionB());
    EXPECT_EQ(-1, m_conn->HandlePullControl(62, nullptr, 0));
}

TEST_F(PullConnectionTest, PollDataFramesReachTheReceiver)
{
    m_owner.m_cookie = "c1:c2:c3";
    Open();
    // The NUL is added as a counted string, because inside a literal it would end the text. The
    // receiver records this frame as 3:1:2330; the one with 12 in place of 11 also gets a 1 in the
    // middle.
    std::string quote = std::string("03") + "11" + "2330" + std::string(1, '\0') + "x";
    std::string other = std::string("03") + "12" + "2317" + std::string(1, '\0') + "y";
    std::string bad = MakeFrame(std::string("03") + "11" + "9999" + std::string(1, '\0'));
    // One byte is changed after the frame was built, so the receiver must count it as bad and
    // still find the frame behind it.
    bad[1] = (char)(bad[1] + 1);
    std::string second = MakeFrame(other);
    // Garbage, a good frame, a bad frame and half of another frame in one poll ...
    std::string data = "zz\x03" + MakeFrame(quote) + bad + second.substr(0, 5);
    // Read before the polls: two server times and two good frames make the 4 expected below, and
    // the bad frame adds nothing.
    LONG activity = m_conn->GetActivity();
    EXPECT_EQ(0, Control('>', "20240102093000" + data));
    // ... and the rest of it in the next.
    EXPECT_EQ(0, Control('>', "20240102093001" + second.substr(5)));
    // Frames are decoded apart from this thread, so the counters and records may be read only once
    // the receiver is idle.
    ASSERT_EQ(1, m_owner.m_pU0->WaitIdle(2000));
    // Each server time and each decoded frame counts as activity.
    EXPECT_EQ(activity + 4, m_conn->GetActivity());
    EXPECT_EQ(2, m_owner.m_pU0->GetGoodFrames());
    EXPECT_EQ(1, m_owner.m_pU0->GetBadFrames());
    auto data2 = m_owner.SymbolData();
    ASSERT_EQ(2u, data2.size());
    EXPECT_EQ("3:1:2330", data2[0]);
    EXPECT_EQ("3:1:2317", data2[1]);
    // A login reply inside poll data stores the server time only.
    EXPECT_EQ(0, Control('>', "20240102093002" +
                                  MakeFrame(LoginReplyPayload("00", "20240103", "101010",
                                                              "c1:c2:c3"))));
    ASSERT_EQ(1, m_owner.m_pU0->WaitIdle(2000));
    // This date can only come from the reply frame, since the stamp in front of it says 20240102.
    EXPECT_EQ(20240103, m_conn->GetServerDate());
    EXPECT_EQ(0, m_owner.m_nLoginAccepted);
}

TEST_F(PullConnectionTest, FourFailedFetchesEndTheSession)
{
    Open();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000));
    // The failing handler goes in after the login, so that the login itself still succeeds.
    m_stub.SetHandler([](const StubRequest&) {
        StubReply r;
        r.status = 500;
        return r;
    });
    CStringArray params;
    params.Add("2330,1");
    // One request at a time, each waiting for the failure count to rise. The fourth failure may
    // show as status 101 rather than as a count of 4, so either one ends the wait.
    for (int i = 0; i < 4; ++i) {
        m_conn->QueueRequest("v1", 2, params, FALSE, FALSE);
        ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->GetPullFailures() >= i + 1 ||
                                                 m_owner.StatusCount(101) > 0; }, 3000));
    }
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_owner.StatusCount(101) == 1; }, 30000));
    EXPECT_FALSE(m_conn->IsLoggedIn());
}

// --- Push mode --------------------------------------------------------------------------------

class PushConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start());
        m_owner.m_host = "127.0.0.1";
        m_owner.m_port = m_server.Port();
        m_owner.m_host2 = "127.0.0.1:1";
        // Connects are tried once in ten ticks, so a tick of 20 ms brings one about every 0.2 s
        // and keeps the tests short.
        m_owner.m_settings.nPushTickMs = 20;
        m_owner.m_settings.nConnectTimeoutMs = 2000;
        m_owner.StartReceiver();
    }
    void TearDown() override { Close(); }
    void Open()
    {
        m_conn = new CPushConnection;
        m_owner.m_pConn = m_conn;
        ASSERT_EQ(1, m_conn->Start(&m_owner));
    }
    void Close()
    {
        if (m_conn) {
            m_owner.m_pConn = nullptr;
            m_owner.m_pU0->WaitIdle(2000);
            delete m_conn;
            m_conn = nullptr;
        }
    }
    // The exact bytes the connection must send to log in, with the cookie the owner holds at the
    // time of the call.
    std::string LoginFrame() const
    {
        return MakeFrame(std::string("login{V1,") + (LPCTSTR)m_owner.m_cookie + "}");
    }
    // Plays the server's side of a login: waits for the login frame, accepts it with code 00 and
    // the same cookie, then waits for the flag. The stub's record is searched and not used up, so
    // before a second login it must be cleared, or the old frame ends the wait at once.
    bool LogIn()
    {
        if (!m_server.WaitReceived(LoginFrame(), 30000))
            return false;
        m_server.Send(MakeFrame(LoginReplyPayload("00", "20240102", "093000",
                                                  (LPCTSTR)m_owner.m_cookie)));
        return m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000);
    }

    CPullOwner m_owner;
    CTcpStub m_server;
    CPushConnection* m_conn = nullptr;
};

TEST_F(PushConnectionTest, LoginFrameWithinASecondAndAcceptedReply)
{
    // Ten ticks of 100 ms are a second. The test runs the ticks itself (the timer thread ticks
    // once and then waits for good): the login frame goes out within the first ten.
    const int silence = 1000;
    m_owner.m_settings.nSilenceTicks = silence;
    m_owner.m_settings.nPushTickMs = 0x7fffffff;
    Open();
    // A countdown one below its start shows that the timer thread has done its single tick. From
    // here on only the test ticks, so no two ticks can overlap.
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->GetCountdown() == silence - 1; }, 30000));
    // Starts at 1 for the tick of the timer thread, which leaves at most nine for the loop, ten in
    // all.
    int ticks = 1;
    for (; ticks < 10 && !m_conn->GetSocket()->IsConnected(); ++ticks)
        m_conn->OnTimerTick();
    ASSERT_TRUE(m_conn->GetSocket()->IsConnected()) << ticks;
    ASSERT_TRUE(m_server.WaitReceived(LoginFrame(), 30000));
    EXPECT_FALSE(m_conn->IsLoggedIn());
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(1, m_owner.m_nLoginAccepted);
    EXPECT_EQ(20240102, m_conn->GetServerDate());
    EXPECT_TRUE(m_owner.Statuses().empty());

    // Refs go out framed while logged in.
    m_conn->SendRef("1| ");
    m_conn->SendRefNews("N1");
    // The blank goes out as it is here, while pull mode escapes it for the URL.
    EXPECT_TRUE(m_server.WaitReceived(MakeFrame("ref{1| }"), 30000));
    EXPECT_TRUE(m_server.WaitReceived(MakeFrame("refnews{N1}"), 30000));
    EXPECT_EQ(1, m_conn->Stop());
    EXPECT_TRUE(m_server.WaitReceived(MakeFrame(std::string("logout{") +
                                                (LPCTSTR)m_owner.m_cookie + "}"), 2000));
}

// Codes 01, 02, 03 and 99 raise 200 plus the code, so 99 gives 299, and lead to a new connection.
// Code 05, and code 00 with another cookie, are ignored. The accepting row comes last because it
// ends the round of logins.
TEST_F(PushConnectionTest, LoginReplyTable)
{
    struct Case
    {
        const char* code;
        bool ownCookie;
        int status;     // 0: none
        BOOL loggedIn;
    } cases[] = {
        {"00", false, 0, FALSE}, {"01", true, 201, FALSE}, {"02", true, 202, FALSE},
        {"03", true, 203, FALSE}, {"99", true, 299, FALSE}, {"05", true, 0, FALSE},
        {"00", true, 0, TRUE},
    };
    Open();
    for (const auto& c : cases) {
        ASSERT_TRUE(m_server.WaitReceived(LoginFrame(), 30000)) << c.code;
        // The count is read and the record cleared before the reply goes out. The reply may cause
        // a reconnect at once, and its new connection and login frame must count for the next row.
        int accepted = m_server.Accepted();
        m_server.ClearReceived();
        std::string text = c.ownCookie ? (LPCTSTR)m_owner.m_cookie : "someone:else";
        m_server.Send(MakeFrame(LoginReplyPayload(c.code, "20240102", "093000", text)));
        if (c.status) {
            ASSERT_TRUE(m_owner.WaitFor([&] { return m_owner.StatusCount(c.status) == 1; },
                                        30000)) << c.code;
            // The refused session is closed and a new one opened.
            EXPECT_TRUE(m_server.WaitAccepted(accepted + 1, 30000)) << c.code;
        } else if (c.loggedIn) {
            EXPECT_TRUE(m_owner.WaitFor([&] { return m_conn->IsLoggedIn() != FALSE; }, 30000)) << c.code;
        } else {
            // Nothing happens that could be waited for, so the test gives the connection about ten
            // ticks to do something wrong.
            Sleep(200);
            EXPECT_FALSE(m_conn->IsLoggedIn()) << c.code;
            // Ignored: same connection, no status; log in again on the next case.
            EXPECT_EQ(accepted, m_server.Accepted());
            // An ignored reply leaves the connection open with its login frame already sent.
            // Dropping it forces a new connection, and with it the frame the next row waits for.
            m_server.Drop();
            EXPECT_TRUE(m_server.WaitAccepted(accepted + 1, 30000));
        }
    }
    EXPECT_EQ(1, m_owner.m_nLoginAccepted);
}

TEST_F(PushConnectionTest, AliveFramesAndSpaceBytesWhileLoggedIn)
{
    m_owner.m_settings.nAliveTicks = 5;
    Open();
    ASSERT_TRUE(LogIn());
    // Removes the login frame, so that what is recorded from here on holds only alive frames and
    // blanks.
    m_server.ClearReceived();
    // Every fifth tick an alive frame, a blank on each other tick: three alive frames in a row.
    std::string alive = MakeFrame(std::string("alive{") + (LPCTSTR)m_owner.m_cookie + "}");
    // With an alive frame on each fifth tick, 5 - 1 = 4 ticks lie between two of them, each
    // sending one blank.
    std::string gap(4, ' ');
    ASSERT_TRUE(m_server.WaitReceived(alive + gap + alive + gap + alive, 30000)) << m_server.Received();
    std::string got = m_server.Received();
    std::vector<size_t> at;
    for (size_t i = got.find(alive); i != std::string::npos; i = got.find(alive, i + alive.size()))
        at.push_back(i);
    ASSERT_GE(at.size(), 3u);
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        // The text from the end of one alive frame to the start of the next. The length leaves out
        // the frame itself: with starts at 0 and L + 4 for a frame of L bytes, 4 remain.
        std::string between = got.substr(at[i] + alive.size(), at[i + 1] - at[i] - alive.size());
        EXPECT_EQ(gap, between) << "between alive frames " << i << " and " << i + 1;
    }
    // Ticks before the first alive frame (from where the record was cleared) and after the last
    // (the record is read again after the wait): each at most one gap of blanks.
    for (const std::string& edge : {got.substr(0, at[0]), got.substr(at.back() + alive.size())}) {
        EXPECT_LE(edge.size(), gap.size()) << "before the first or after the last alive frame";
        EXPECT_EQ(std::string(edge.size(), ' '), edge) << "only alive frames and blanks";
    }
}

TEST_F(PushConnectionTest, SilenceClosesTheSocketAndClearsTheLogin)
{
    // The test runs the ticks itself: the timer thread ticks once and then waits for good.
    const int silence = 15;
    m_owner.m_settings.nSilenceTicks = silence;
    m_owner.m_settings.nPushTickMs = 0x7fffffff;
    Open();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->GetCountdown() == silence - 1; }, 30000));
    // Connects on the tick the shared tick counter passes zero, one of the next ten.
    auto connect = [&] {
        for (int i = 0; i < 10 && !m_conn->GetSocket()->IsConnected(); ++i)
            m_conn->OnTimerTick();
        return m_conn->GetSocket()->IsConnected() != FALSE;
    };
    ASSERT_TRUE(connect());
    ASSERT_TRUE(LogIn());
    int accepted = m_server.Accepted();
    // Frames keep the session up across several silence checks ...
    for (int i = 0; i < 10; ++i) {
        // Ten rounds of five ticks make 50 ticks, so at least three checks of 15 ticks fall into
        // this loop. A frame comes every five ticks, so no check finds its window empty. The
        // activity is read before the send, or a fast frame could be missed.
        LONG activity = m_conn->GetActivity();
        m_server.Send(MakeFrame("9320240102093000"));
        ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->GetActivity() > activity; }, 30000)) << i;
        ASSERT_EQ(1, m_owner.m_pU0->WaitIdle(3000)) << i;
        for (int t = 0; t < 5; ++t) {
            m_conn->OnTimerTick();
            ASSERT_TRUE(m_conn->IsLoggedIn()) << i << "." << t;
        }
    }
    // ... a check window with none ends it: the next check when no frame has come since the
    // last one, else the one after.
    m_server.ClearReceived();
    // Activity above 0 means a frame has come since the last check, so the next check only starts
    // a fresh window. With a countdown of 4 that makes 4 + 15 = 19: the login must last through 18
    // ticks and end on the 19th.
    int ticks = m_conn->GetCountdown() + (m_conn->GetActivity() > 0 ? silence : 0);
    for (int t = 1; t < ticks; ++t) {
        m_conn->OnTimerTick();
        ASSERT_TRUE(m_conn->IsLoggedIn()) << t << " of " << ticks;
    }
    m_conn->OnTimerTick();
    EXPECT_FALSE(m_conn->IsLoggedIn());
    EXPECT_FALSE(m_conn->GetSocket()->IsConnected());
    // The next round of the tick counter connects and logs in again.
    ASSERT_TRUE(connect());
    EXPECT_TRUE(m_server.WaitAccepted(accepted + 1, 30000));
    EXPECT_TRUE(m_server.WaitReceived(LoginFrame(), 30000));
}

TEST_F(PushConnectionTest, ThirdFailedConnectRaisesOnce)
{
    m_owner.m_settings.nPushTickMs = 5;
    m_server.Stop();    // nothing listens on the port any more
    Open();
    // Waiting for five failures and not three leaves room for a mistake to show: a status raised
    // on each failure from the third on would count 3 by then.
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_conn->GetConnectFailures() >= 5; }, 10000));
    EXPECT_EQ(1, m_owner.StatusCount(102));
    EXPECT_EQ(1u, m_owner.Statuses().size());
}

TEST_F(PushConnectionTest, ServerCloseReconnectsAndLogsInAgain)
{
    Open();
    ASSERT_TRUE(LogIn());
    // Cleared before the drop, so that the second LogIn waits for the login frame of the new
    // connection.
    m_server.ClearReceived();
    m_server.Drop();
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_owner.StatusCount(101) == 1; }, 30000));
    EXPECT_FALSE(m_conn->IsLoggedIn());
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(2, m_owner.m_nLoginAccepted);
}

TEST_F(PushConnectionTest, DataPullsGoToTheSecondHostWithTheCookie)
{
    CHttpStub http;
    ASSERT_TRUE(http.Start());
    // Kind 2 is refused with V104, which raises status 204. The other kind gets its parameter a
    // back behind the 0x0F byte, so the recorded text 2330,1 shows that the parameter made the
    // whole round trip.
    http.SetHandler([](const StubRequest& r) {
        StubReply reply;
        reply.body = r.Param("x") == "2" ? "V104" : "V10001\x0F" + r.Param("a");
        return reply;
    });
    m_owner.m_host2 = http.Host().c_str();
    Open();
    CStringArray params;
    params.Add("2330,1");
    // The push session is not logged in at this point. Data pulls need only the second host and
    // the cookie.
    EXPECT_EQ(1, m_conn->QueueRequest("v1", 1, params, FALSE, FALSE));
    params.Add("20240102");
    EXPECT_EQ(1, m_conn->QueueRequest("v1", 2, params, TRUE, FALSE));
    ASSERT_TRUE(http.WaitRequests(2, 3000));
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_owner.StatusCount(204) == 1; }, 30000));
    ASSERT_TRUE(m_owner.WaitFor([&] { return m_owner.Replies().size() == 1; }, 30000));
    RecordedReply reply = m_owner.Replies()[0];
    EXPECT_EQ(1, reply.kind);
    EXPECT_EQ("2330,1", reply.text);
    for (const auto& r : http.Requests()) {
        EXPECT_EQ("/v1.knrt", r.Path());
        EXPECT_EQ("c1:c2:c3:c4", r.Header("KN-COOKIE"));
    }
}
