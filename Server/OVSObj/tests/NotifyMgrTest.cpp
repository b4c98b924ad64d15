// Application registry, routing and event fan-out through IOVSApp in-process.
#include "OVSObjApi.h"
#include "OVSTestUtil.h"

#include <gtest/gtest.h>

namespace
{
// Service state is process-wide, so the fixture tears it down and builds it again around each
// test. That is why tests can expect absolute numbers, such as a first id of 1 or a total count of
// 3.
class NotifyMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVSFiniData();
        // The address has to be in the registry before OVSInitData, which is handed the same key.
        RegWriteString(HKEY_LOCAL_MACHINE, OVSTEST_SERVER_KEY, "Primary", "127.0.0.1:9/OVSSvr");
        ASSERT_EQ(1, OVSInitData(OVSTEST_SERVER_KEY, "1.0.0.1", "127.0.0.1", 0));
    }
    void TearDown() override { OVSFiniData(); }

    // A client object with one sink, registered (in-process or not) as app/id.
    struct Client
    {
        CComRef<IOVSApp> app;
        CComRef<CTestSink> sink;
        LONG cookie = -1;
    };
    // An ASSERT in a helper only leaves the helper, so callers wrap Join in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. A null appId leaves the sink connected
    // under its cookie but without an application name.
    static void Join(Client* c, bool inProc, const char* appId, LONG id)
    {
        ASSERT_EQ(S_OK, CreateApp(c->app.Receive()));
        c->sink = NewSink();
        HRESULT hr = inProc ? c->app->AddNotifyInProc(c->sink.Get(), &c->cookie)
                            : c->app->AddNotify(c->sink.Get(), &c->cookie);
        ASSERT_EQ(S_OK, hr);
        ASSERT_NE(-1, c->cookie);
        if (appId) {
            ASSERT_EQ(S_OK, c->app->Register(c->cookie, CBstr::FromAnsi(appId), id));
        }
    }
    static std::vector<CSinkEvent> AppMessages(Client& c) { return c.sink->Events("app"); }
};
} // namespace

TEST_F(NotifyMgrTest, NewIdsCountAndDuplicates)
{
    Client a1, a2, b;
    CBstr app = CBstr::FromAnsi("Excel");
    LONG id = 0;
    CComRef<IOVSApp> first;
    ASSERT_EQ(S_OK, CreateApp(first.Receive()));
    // Nothing is registered as Excel yet, so the answer is 1. Once instance 1 has joined, the same
    // question gives 2.
    ASSERT_EQ(S_OK, first->GetNewID(app, &id));
    EXPECT_EQ(1, id);
    ASSERT_NO_FATAL_FAILURE(Join(&a1, false, "Excel", 1));
    ASSERT_EQ(S_OK, a1.app->GetNewID(app, &id));
    EXPECT_EQ(2, id);
    ASSERT_NO_FATAL_FAILURE(Join(&a2, true, "Excel", 2));
    // Instance 1 is taken under Excel but free here: ids are unique within an application, not
    // across them.
    ASSERT_NO_FATAL_FAILURE(Join(&b, true, "ovkTALOR", 1));

    LONG count = 0;
    ASSERT_EQ(S_OK, b.app->GetAppCount(app, &count));
    EXPECT_EQ(2, count);
    // An empty name counts every application: two of Excel and one of ovkTALOR make 3.
    ASSERT_EQ(S_OK, b.app->GetAppCount(CBstr::FromAnsi(""), &count));
    EXPECT_EQ(3, count);

    // The same (application, instance) twice in one table is refused.
    Client dup;
    // Joined in-process because Excel 2 is too, so both land in the same table. The refusal leaves
    // the cookie usable, and registering it as instance 3 then works.
    ASSERT_NO_FATAL_FAILURE(Join(&dup, true, nullptr, 0));
    EXPECT_EQ(E_FAIL, dup.app->Register(dup.cookie, CBstr::FromAnsi("Excel"), 2));
    EXPECT_EQ(S_OK, dup.app->Register(dup.cookie, CBstr::FromAnsi("Excel"), 3));
}

TEST_F(NotifyMgrTest, UnknownCookieIsRefusedAndLeavesTheLockFree)
{
    Client a;
    // The client has a valid cookie of its own, so the made-up cookie is the only thing wrong in
    // the next call.
    ASSERT_NO_FATAL_FAILURE(Join(&a, false, nullptr, 0));
    EXPECT_EQ(E_FAIL, a.app->Register(0x7777, CBstr::FromAnsi("X"), 1));
    Client b;
    ASSERT_NO_FATAL_FAILURE(Join(&b, false, "Y", 1)); // AddNotify does not hang
}

TEST_F(NotifyMgrTest, RoutingSkipsTheNamedSenders)
{
    // One in-process and two out-of-process sinks, so the skipping rule is checked on both kinds.
    Client x1, x2, y;
    ASSERT_NO_FATAL_FAILURE(Join(&x1, true, "X", 1));
    ASSERT_NO_FATAL_FAILURE(Join(&x2, false, "X", 2));
    ASSERT_NO_FATAL_FAILURE(Join(&y, false, "Y", 1));
    struct Case
    {
        const char* app;
        LONG id;
        // Whether each client is expected to get the message.
        bool x1, x2, y;
    } cases[] = {
        {"", -1, true, true, true},   // everyone, the sender included
        {"X", -1, false, false, true}, // every other application
        {"X", 1, false, true, true},  // only that instance is skipped
        {"X", 2, true, false, true},
        {"Z", -1, true, true, true},
    };
    // The type rises with each case, from 40 to 44, so an event left over from another case would
    // fail the comparison. It must stay clear of -1, which the sink records as a probe.
    LONG type = 40;
    for (const Case& c : cases) {
        for (Client* cl : {&x1, &x2, &y}) cl->sink->Clear();
        // The sender is x1 in each case, but the name and id passed decide who is skipped. With
        // ("X", 2) x2 is left out and x1 receives its own message; "Z" matches nobody, so all
        // three get it.
        ASSERT_EQ(S_OK, x1.app->OVSCall(x1.cookie, CBstr::FromAnsi(c.app), c.id, type, CBstr::FromAnsi("p")));
        auto check = [&](Client& cl, bool expected, const char* name) {
            auto ev = AppMessages(cl);
            EXPECT_EQ(expected ? 1u : 0u, ev.size()) << name << " for (" << c.app << ", " << c.id << ")";
            if (!ev.empty()) {
                // Receivers see the sender's cookie and the name given in the call, not their own.
                EXPECT_EQ(x1.cookie, ev[0].a);
                EXPECT_EQ(type, ev[0].b);
                EXPECT_EQ(c.app, ev[0].s1);
                EXPECT_EQ("p", ev[0].s2);
            }
        };
        check(x1, c.x1, "x1");
        check(x2, c.x2, "x2");
        check(y, c.y, "y");
        ++type;
    }
}

TEST_F(NotifyMgrTest, AClientSpeaksOnlyForItsOwnCookies)
{
    Client a, b;
    ASSERT_NO_FATAL_FAILURE(Join(&a, false, "A", 1));
    ASSERT_NO_FATAL_FAILURE(Join(&b, false, "B", 1));
    // An empty name would reach everyone, a included, so a's empty list shows that the call was
    // refused before delivery.
    EXPECT_EQ(E_FAIL, b.app->OVSCall(a.cookie, CBstr::FromAnsi(""), -1, 5, CBstr::FromAnsi("")));
    EXPECT_TRUE(AppMessages(a).empty());
    EXPECT_EQ(E_FAIL, b.app->Register(a.cookie, CBstr::FromAnsi("C"), 9));
    EXPECT_EQ(E_FAIL, b.app->RemoveNotify(a.cookie));
    EXPECT_EQ(E_FAIL, b.app->RemoveNotifyInProc(a.cookie));
    LONG count = 0;
    // Still 1, so neither removal through b touched a's entry. The same cookie works through the
    // object that obtained it, and the count drops to 0.
    ASSERT_EQ(S_OK, a.app->GetAppCount(CBstr::FromAnsi("A"), &count));
    EXPECT_EQ(1, count);
    EXPECT_EQ(S_OK, a.app->RemoveNotify(a.cookie));
    ASSERT_EQ(S_OK, a.app->GetAppCount(CBstr::FromAnsi("A"), &count));
    EXPECT_EQ(0, count);
}

TEST_F(NotifyMgrTest, ReleasedClientTakesItsSinksAlong)
{
    Client a, b;
    ASSERT_NO_FATAL_FAILURE(Join(&a, false, "A", 1));
    ASSERT_NO_FATAL_FAILURE(Join(&b, true, "B", 1));
    // Only the service object is released; the test still holds the sink. The entry therefore goes
    // because its owner went, not because the sink died.
    a.app.Release();
    LONG count = 0;
    ASSERT_EQ(S_OK, b.app->GetAppCount(CBstr::FromAnsi(""), &count));
    EXPECT_EQ(1, count);
}

TEST_F(NotifyMgrTest, LivenessCheckRemovesFailingSinks)
{
    Client good, bad, badIn;
    ASSERT_NO_FATAL_FAILURE(Join(&good, false, "G", 1));
    ASSERT_NO_FATAL_FAILURE(Join(&bad, false, "B", 1));
    ASSERT_NO_FATAL_FAILURE(Join(&badIn, true, "C", 1));
    // Set after joining, with two different failure codes and one sink of each kind. Either code
    // is enough for removal.
    bad.sink->m_probeResult = E_FAIL;
    badIn.sink->m_probeResult = RPC_E_DISCONNECTED;
    LONG live = 0;
    ASSERT_EQ(S_OK, good.app->NotifyCheck(&live));
    EXPECT_EQ(1, live);
    // Read before OVSNotifyCallCheck, since a further check may probe the sink again and raise
    // this number.
    EXPECT_EQ(1u, good.sink->Events("probe").size());
    EXPECT_EQ(1, OVSNotifyCallCheck());
    LONG count = 0;
    ASSERT_EQ(S_OK, good.app->GetAppCount(CBstr::FromAnsi(""), &count));
    EXPECT_EQ(1, count);
}

TEST_F(NotifyMgrTest, StatusReachesOnlyOutOfProcessSinks)
{
    Client out, in;
    ASSERT_NO_FATAL_FAILURE(Join(&out, false, "O", 1));
    ASSERT_NO_FATAL_FAILURE(Join(&in, true, "I", 1));
    OVSLogout(nullptr);
    auto ev = out.sink->Events("status");
    ASSERT_EQ(1u, ev.size());
    // OVSLogout shows up as status 999 at the out-of-process sink.
    EXPECT_EQ(999, ev[0].a);
    EXPECT_TRUE(in.sink->Events("status").empty());
}

TEST_F(NotifyMgrTest, NullSinkAndNullOutPointers)
{
    CComRef<IOVSApp> app;
    ASSERT_EQ(S_OK, CreateApp(app.Receive()));
    // Starts at 0 so that the -1 below proves the call wrote it.
    LONG cookie = 0;
    EXPECT_EQ(E_FAIL, app->AddNotify(nullptr, &cookie));
    EXPECT_EQ(-1, cookie);
    // Unlike AddNotify, the in-process variant reports S_OK for a null sink. Only the cookie of -1
    // tells the caller that nothing was connected.
    EXPECT_EQ(S_OK, app->AddNotifyInProc(nullptr, &cookie));
    EXPECT_EQ(-1, cookie);
    EXPECT_EQ(E_INVALIDARG, app->GetAppCount(nullptr, nullptr));
}
