// Quote subscriptions of several clients against the real-time provider connected to the feed
// test peer: what the provider sends ("ref" frames), the clients' interest counts, quote-set
// keys and updates that send only the difference; events reach only interested clients.
#include "AppTestSupport.h"

using namespace AppTest;

namespace
{
// Builds a quote message for a symbol of exchange 1. For 108500 and 109000 the body is
// "0|6^108500|7^109000"; only the body is escaped, as the "&" and "=" around it must keep their
// meaning in the query.
std::string QuoteQuery(const char* id, int preClose, int open)
{
    std::string body = "0|6^" + std::to_string(preClose) + "|7^" + std::to_string(open);
    return "msg=03&exch=1&stype=1&symbol=" + std::string(id) + "&readable=1&body=" + CFeedPeer::Escape(body);
}

// Counts the calls that one sink received for one symbol with c equal to 0. The ID must be in the
// form the events carry, such as "2330.TW", not the "2330" used to subscribe.
int QuoteEvents(CHubJournal& journal, const char* sink, const char* id)
{
    int n = 0;
    for (const CHubCall& c : journal.Calls("OnSymbolChange2"))
        n += (c.sink == sink && c.id == id && c.c == 0) ? 1 : 0;
    return n;
}

// Adds a second client beside the base fixture's m_app. Both share the provider and the peer
// s_peer, which is what lets the tests tell a client's own interest from what is sent for all
// clients together.
class SubscriptionTest : public FeedAppFixture
{
protected:
    void SetUp() override
    {
        FeedAppFixture::SetUp();
        ASSERT_EQ(S_OK, CreateApp(m_other.Receive()));
    }
    void TearDown() override
    {
        // The second client is released while everything the base fixture has set up still stands.
        m_other.Release();
        FeedAppFixture::TearDown();
    }

    long Add(IApplication* app, const char* ids, long pull = 0)
    {
        // Starts at -1, so a call that fails without setting a key does not look like a key from
        // the counter.
        long key = -1;
        EXPECT_EQ(S_OK, app->AddQuote(Text(ids), pull, &key));
        return key;
    }

    CComRef<IApplication> m_other;
};
} // namespace

TEST_F(SubscriptionTest, TwoClientsShareOneProviderSubscriptionInEitherRemovalOrder)
{
    for (int firstOut = 0; firstOut < 2; ++firstOut) {
        SCOPED_TRACE(firstOut == 0 ? "first client leaves first" : "second client leaves first");
        // Drops the frames of the previous round, as the counts of 1 below are meant for a single
        // round.
        s_peer->Clear();
        IApplication* apps[2] = {m_app, m_other};
        // The elements of a braced list are evaluated from left to right, so the first client
        // subscribes first in both rounds and only the order of leaving differs.
        long keys[2] = {Add(apps[0], "2330"), Add(apps[1], "2330")};
        Settle();
        EXPECT_EQ(1, WaitRefCount(" |2330.1", 1));
        EXPECT_EQ(1, RealTimeInterest(apps[0], "2330", 1));
        EXPECT_EQ(1, RealTimeInterest(apps[1], "2330", 1));

        int a = firstOut, b = 1 - firstOut;
        EXPECT_EQ(S_OK, apps[a]->RemoveQuote(keys[a], 0));
        Settle();
        // One client still holds the symbol, so nothing may be sent to the provider yet. The
        // removal frame goes out only when the last interest is gone.
        EXPECT_EQ(0, CountRef(" |-2330.1"));
        EXPECT_EQ(0, RealTimeInterest(apps[a], "2330", 1));
        EXPECT_EQ(1, RealTimeInterest(apps[b], "2330", 1));

        EXPECT_EQ(S_OK, apps[b]->RemoveQuote(keys[b], 0));
        Settle();
        EXPECT_EQ(1, WaitRefCount(" |-2330.1", 1));
        EXPECT_EQ(0, RealTimeInterest(apps[b], "2330", 1));
    }
}

TEST_F(SubscriptionTest, SameSymbolTwiceInOneListIsOneEntryButTwoSetsAreTwo)
{
    // The repeated 2330 counts once within a set, while the empty piece and the unknown symbol are
    // passed over without failing the call.
    long first = Add(m_app, "2330,2330,,NOSUCH");
    EXPECT_EQ(1, RealTimeInterest(m_app, "2330", 1));
    long second = Add(m_app, "2330");
    EXPECT_NE(first, second);
    // Interest is counted per set, not per symbol: two sets of the same client make 2, though the
    // provider is asked only once.
    EXPECT_EQ(2, RealTimeInterest(m_app, "2330", 1));
    Settle();
    EXPECT_EQ(1, WaitRefCount(" |2330.1", 1));

    EXPECT_EQ(S_OK, m_app->RemoveQuote(first, 0));
    Settle();
    EXPECT_EQ(0, CountRef(" |-2330.1"));
    EXPECT_EQ(1, RealTimeInterest(m_app, "2330", 1));
    EXPECT_EQ(S_OK, m_app->RemoveQuote(second, 0));
    Settle();
    EXPECT_EQ(1, WaitRefCount(" |-2330.1", 1));
}

TEST_F(SubscriptionTest, UpdateSendsOnlyTheDifference)
{
    long key = Add(m_app, "2330,2317");
    Settle();
    // The symbols go out as one frame in sorted order, not in the order of the caller's list.
    ASSERT_EQ(1, WaitRefCount(" |2317.1,2330.1", 1));
    s_peer->Clear();

    // From {2330, 2317} to {2317, TSE}: 2330 is dropped, TSE is added under its provider ID
    // "#001", and 2317 appears in neither frame. The removal is sent before the addition.
    ASSERT_EQ(S_OK, m_app->UpdateQuote(key, Text("2317,TSE"), 0));
    Settle();
    EXPECT_EQ((std::vector<std::string>{" |-2330.1", " |#001.1"}), WaitRefs(2));
    EXPECT_EQ(0, RealTimeInterest(m_app, "2330", 1));
    EXPECT_EQ(1, RealTimeInterest(m_app, "2317", 1));
    EXPECT_EQ(1, RealTimeInterest(m_app, "#001", 1));

    // The set now holds the new list under the same key.
    s_peer->Clear();
    // The same symbols in another order make no difference, so nothing is sent.
    ASSERT_EQ(S_OK, m_app->UpdateQuote(key, Text("TSE,2317"), 0));
    Settle();
    EXPECT_TRUE(Refs().empty());
    ASSERT_EQ(S_OK, m_app->RemoveQuote(key, 0));
    Settle();
    EXPECT_EQ(1, WaitRefCount(" |-2317.1,-#001.1", 1));
    EXPECT_EQ(0, RealTimeInterest(m_app, "2317", 1));
    EXPECT_EQ(0, RealTimeInterest(m_app, "#001", 1));
}

TEST_F(SubscriptionTest, UnknownKeysFailToUpdateAndAreRemovedQuietly)
{
    // None of these keys has been handed out, and 70000 is also beyond the highest key, 65535. The
    // failed update must not create a set either, which the empty frame list and the interest of 0
    // confirm.
    const long keys[] = {9999, -5, 70000};
    for (long key : keys) {
        EXPECT_EQ(E_FAIL, m_app->UpdateQuote(key, Text("2330"), 0)) << key;
        EXPECT_EQ(S_OK, m_app->RemoveQuote(key, 0)) << key;
    }
    Settle();
    EXPECT_TRUE(Refs().empty());
    EXPECT_EQ(0, RealTimeInterest(m_app, "2330", 1));
}

TEST_F(SubscriptionTest, KeysCountFromOneAndWrapToZero)
{
    // An empty list still takes a key, so the counter can be driven through its range without
    // subscribing anything.
    EXPECT_EQ(1, Add(m_other, ""));
    EXPECT_EQ(2, Add(m_other, ""));
    long key = 0;
    // Keys 1 and 2 are taken, so this loop hands out 3 to 65535. The next key wraps to 0 and the
    // one after that to 1.
    for (int i = 3; i <= 65535; ++i)
        ASSERT_EQ(S_OK, m_other->AddQuote(Text(""), 0, &key));
    EXPECT_EQ(65535, key);
    EXPECT_EQ(0, Add(m_other, ""));
    EXPECT_EQ(1, Add(m_other, ""));   // replaces the first set under key 1
    // There were 65537 additions, but the last reused key 1, leaving one set for each key from 0
    // to 65535. The cast works because the client is an object in this process.
    EXPECT_EQ(65536, static_cast<CApplication*>(m_other.Get())->GetQuoteSetCount());
}

TEST_F(SubscriptionTest, AQuoteReachesOnlyTheClientThatSubscribedIt)
{
    CHubJournal journal;
    CAppSink sinkA(&journal, "A"), sinkB(&journal, "B");
    long cookieA = 0, cookieB = 0;
    ASSERT_EQ(S_OK, m_app->AddNotifyInProc(sinkA.Get(), &cookieA));
    ASSERT_EQ(S_OK, m_other->AddNotifyInProc(sinkB.Get(), &cookieB));
    long keyA = Add(m_app, "2330");
    long keyB = Add(m_other, "2317");
    Settle();
    // Subscribing may itself cause events, so the journal is emptied once things have settled and
    // before the first push.
    journal.Clear();

    ASSERT_GT(s_peer->PushMessage("symbol", QuoteQuery("2330", 108500, 109000)), 0);
    ASSERT_TRUE(WaitUntil([&] { return QuoteEvents(journal, "A", "2330.TW") > 0; }));
    // The wait above ends with the first event. Settling afterwards gives a repeated or
    // misdirected event time to arrive before the exact counts are checked.
    Settle();
    EXPECT_EQ(1, QuoteEvents(journal, "A", "2330.TW"));
    EXPECT_EQ(0, QuoteEvents(journal, "B", "2330.TW"));
    EXPECT_EQ(0, QuoteEvents(journal, "A", "2317.TW"));

    journal.Clear();
    ASSERT_GT(s_peer->PushMessage("symbol", QuoteQuery("2317", 15200, 15300)), 0);
    ASSERT_TRUE(WaitUntil([&] { return QuoteEvents(journal, "B", "2317.TW") > 0; }));
    Settle();
    EXPECT_EQ(1, QuoteEvents(journal, "B", "2317.TW"));
    // Counts the calls of both sinks without the filter of QuoteEvents, so any additional symbol
    // change would show here.
    EXPECT_EQ(1u, journal.Calls("OnSymbolChange2").size());

    EXPECT_EQ(S_OK, m_app->RemoveQuote(keyA, 0));
    EXPECT_EQ(S_OK, m_other->RemoveQuote(keyB, 0));
    EXPECT_EQ(S_OK, m_app->RemoveNotifyInProc(cookieA));
    EXPECT_EQ(S_OK, m_other->RemoveNotifyInProc(cookieB));
}

TEST_F(SubscriptionTest, WholeExchangeIsSubscribedOnceAndRemoved)
{
    // A whole exchange goes out as its number in the first part of the frame with a blank second
    // part; the removal puts "-" before the number.
    ASSERT_EQ(S_OK, m_app->AddExchange(2));
    Settle();
    EXPECT_EQ(1, WaitRefCount("2| ", 1));
    EXPECT_EQ(S_OK, m_app->RemoveExchange(2));
    Settle();
    EXPECT_EQ(1, WaitRefCount("-2| ", 1));
}

TEST_F(SubscriptionTest, NewsInterestFollowsBothProviders)
{
    // The empty piece and the unknown source do not fail the call, and the unknown one gets no
    // entry, as the lookup below shows.
    ASSERT_EQ(S_OK, m_app->AddNews(Text("CNA,,NOSUCH")));
    int rt = 0, hist = 0;
    ASSERT_TRUE(HubOf(m_app)->GetNewsInterest("CNA", rt, hist));
    EXPECT_EQ(1, rt);
    EXPECT_FALSE(HubOf(m_app)->GetNewsInterest("NOSUCH", rt, hist));
    ASSERT_EQ(S_OK, m_app->RemoveNews(Text("CNA")));
    // After the last removal the lookup itself fails: the entry is gone and does not stay behind
    // with counts of zero.
    EXPECT_FALSE(HubOf(m_app)->GetNewsInterest("CNA", rt, hist));
}
