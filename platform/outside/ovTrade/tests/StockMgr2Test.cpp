// The quote pool: counted symbols, current price, price scale, nearest valid price, limits and
// lot sizes of pooled symbols; and the order's display helpers.
#include <gtest/gtest.h>

#include <StockMgr2.h>
#include <ovTrade.h>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture for one pool of its own over a scripted feed. The feed is installed for the whole
// process through ovStockSetFeed, while pool and feed are members built anew for each test. The
// header holds prices as whole hundredths: 59000 is 590.00, with limits 64900 and 53100.
class QuotePool : public testing::Test
{
protected:
    void SetUp() override
    {
        RTHeader2 h = ScriptedLimitHeader(20261216, 59000, 64900, 53100);
        h.nLotSize = 1000;
        SetScriptedListedStock(feed, "2330.TW", h);
        ovStockSetFeed(&feed);
    }
    void TearDown() override
    {
        // The pool is emptied while the feed is still installed, because ending its quote
        // subscription is a call to the feed.
        pool.RemoveAll();
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
    CStockMgr2 pool;
};

} // namespace

TEST_F(QuotePool, SymbolsArePooledPerUser)
{
    // An empty symbol is refused, and a symbol that was not added gives a null key.
    EXPECT_FALSE(pool.AddPoolStockKey(""));
    EXPECT_EQ(NULL, pool.GetPoolStockKey("2330.TW"));
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    CStockKey* pKey = pool.GetPoolStockKey("2330.TW");
    ASSERT_NE((CStockKey*)NULL, pKey);
    // A second add counts another user of the same entry: the key pointer stays the same and the
    // pool still holds one symbol.
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    EXPECT_EQ(pKey, pool.GetPoolStockKey("2330.TW"));
    EXPECT_EQ(1, pool.GetPoolCount());
    // The first delete takes away one of the two users, so the key stays usable. The second
    // removes the entry, and a third finds nothing and returns FALSE.
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    EXPECT_EQ(pKey, pool.GetPoolStockKey("2330.TW"));
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    EXPECT_EQ(NULL, pool.GetPoolStockKey("2330.TW"));
    EXPECT_FALSE(pool.DelPoolStockKey("2330.TW"));
}

TEST_F(QuotePool, PricesLimitsAndLotOfAPooledSymbol)
{
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    CStockKey* pKey = pool.GetPoolStockKey("2330.TW");
    // The base divides the header's integers into prices, 59000 / 100 = 590. Without a key it is
    // 1, which leaves a number as it is.
    EXPECT_EQ(100, pool.GetDecimalBase(pKey, 0));
    EXPECT_EQ(1, pool.GetDecimalBase(NULL, 0));
    CString text;
    // no trade yet: the previous close
    EXPECT_DOUBLE_EQ(590.0, pool.GetPriceNow(pKey, &text));
    EXPECT_STREQ("590", text);
    // With a null key the symbol argument finds the entry, and the text pointer may be null.
    EXPECT_DOUBLE_EQ(590.0, pool.GetPriceNow(NULL, NULL, "2330.TW"));
    // A symbol that is not pooled gives 0 and empties the text, which still held "590" from the
    // call above.
    EXPECT_DOUBLE_EQ(0.0, pool.GetPriceNow(NULL, &text, "2317.TW"));
    EXPECT_TRUE(text.IsEmpty());
    INT32 nUp = 0, nDown = 0;
    // Limits come back in the header's scaled integers, not as divided prices.
    ASSERT_TRUE(pool.GetProdUpDowmLimit(pKey, nUp, nDown));
    EXPECT_EQ(64900, nUp);
    EXPECT_EQ(53100, nDown);
    // ticks of 1.00 between 500 and 1000: nearest, half way up
    struct Case { INT32 in, out; } cases[] = {{59040, 59000}, {59050, 59100}, {59060, 59100}, {59000, 59000}};
    // A tick of 1.00 is 100 in scaled units. 59040 lies 40 above 59000 and goes down, while 59050
    // is exactly half way and goes up to 59100.
    for (const Case& c : cases)
        EXPECT_EQ(c.out, pool.FindNearestPrice(pKey, c.in)) << c.in;
    // nFree starts at -1, so the 0 expected below must have been written by the call.
    int nLot = 0, nFree = -1;
    ASSERT_TRUE(pool.GetProdLotSize(pKey, nLot, nFree));
    EXPECT_EQ(1000, nLot);
    EXPECT_EQ(0, nFree);
    // The lot size set by symbol takes the place of the feed's 1000, and its TRUE comes back as
    // nFree 1.
    pool.SetProdLotSize("2330.TW", 1, TRUE);
    ASSERT_TRUE(pool.GetProdLotSize(pKey, nLot, nFree));
    EXPECT_EQ(1, nLot);
    EXPECT_EQ(1, nFree);
    EXPECT_FALSE(pool.GetProdLotSize(NULL, nLot, nFree));
}

TEST_F(QuotePool, AnOrdersPriceThatTradesAtOnceIsOneTickFromTheCurrentPrice)
{
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    CStockKey* pKey = pool.GetPoolStockKey("2330.TW");
    COrder order;
    // ticks of 1.00 around the current 590: up for a buy, down for a sell
    struct Case { BOOL bBuy; double dOut; } cases[] = {{TRUE, 591.0}, {FALSE, 589.0}};
    for (const Case& c : cases)
    {
        // Starts at a price no case expects, so an output left unwritten would fail the
        // comparison.
        double dPrice = -1;
        EXPECT_TRUE(order.CalcPricePT4HK(pKey, dPrice, c.bBuy)) << c.bBuy;
        EXPECT_DOUBLE_EQ(c.dOut, dPrice) << c.bBuy;
    }
    // A null key fails and also sets the price to 0. A caller must not expect its earlier 590 to
    // survive.
    double dPrice = 590;
    EXPECT_FALSE(order.CalcPricePT4HK(NULL, dPrice, TRUE));
    EXPECT_DOUBLE_EQ(0.0, dPrice);
}

TEST_F(QuotePool, PooledSymbolsAreOneQuoteSubscriptionRenewedAsTheyJoinAndLeave)
{
    SetScriptedListedStock(feed, "2317.TW", ScriptedLimitHeader(20261216, 10500, 11550, 9450));
    // The first symbol opens the subscription. Its key is 1, and later joins and leaves update
    // that key instead of opening another.
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    EXPECT_EQ(1u, pool.GetQuoteKey());
    // another user of a pooled symbol changes nothing
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    // The whole list is sent again under the same key, with 2317.TW first although 2330.TW joined
    // earlier.
    ASSERT_TRUE(pool.AddPoolStockKey("2317.TW"));
    EXPECT_EQ("2317.TW,2330.TW", feed.quoteSubscriptions[1]);
    // 2330.TW has two users, so only the second of these deletes shortens the subscribed list.
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    // the service lost the subscription: a new one is made
    feed.quoteSubscriptions.clear();
    // The pool still holds key 1, so it tries an update first. When that fails it adds the full
    // list again and takes key 2.
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    EXPECT_EQ(2u, pool.GetQuoteKey());
    // One symbol is left after this, so key 2 is updated. The next delete leaves none, which
    // removes the subscription and sets the key back to 0.
    EXPECT_TRUE(pool.DelPoolStockKey("2317.TW"));
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    EXPECT_EQ(0u, pool.GetQuoteKey());
    EXPECT_TRUE(feed.quoteSubscriptions.empty());
    // The exact calls in order. The repeated add of 2330.TW and the first of its two deletes leave
    // no entry, and the lost subscription shows as a failed update followed by an add.
    const std::vector<std::string> expected = {"add 2330.TW",           "update 1 2317.TW,2330.TW",
                                               "update 1 2317.TW",      "update 1 2317.TW,2330.TW",
                                               "add 2317.TW,2330.TW",   "update 2 2330.TW",
                                               "remove 2"};
    EXPECT_EQ(expected, feed.quoteCalls);
    // emptied at once: the subscription ends with it
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    pool.RemoveAll();
    EXPECT_EQ(0u, pool.GetQuoteKey());
    EXPECT_EQ("remove 3", feed.quoteCalls.back());
}

namespace {

// A window that keeps the quote pool's notices: event and symbol.
class CPoolNoticeWnd : public CWnd
{
public:
    // The symbol is kept as a string of its own, so a notice can be checked after the call that
    // brought it has returned.
    std::vector<std::pair<int, std::string>> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // In this message wParam is the event and lParam points to the symbol's text, or is null.
        if (message == 0x464)
        {
            notices.emplace_back((int)wParam, lParam != 0 ? (LPCSTR)lParam : "");
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The process's stock manager window over the scripted feed, with a registered window.
class StockManagerRecords : public QuotePool
{
protected:
    // The feed comes first, then the owner window the manager is created on, then the listener.
    // StockMgr itself is the manager window, while StockMgr() gives the process's pool, which is
    // not the fixture's own pool member.
    void SetUp() override
    {
        QuotePool::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(StockMgr.Create(&owner, 1));
        ASSERT_TRUE(listener.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        StockMgr().AddNotifyWnd(&listener);
    }
    // Undoes SetUp backwards. The listener is unregistered before its window is destroyed, and the
    // shared pool is emptied while the feed is still there. That pool outlives the test, so what
    // stayed in it would reach the next one.
    void TearDown() override
    {
        StockMgr().RemoveNotifyWnd(&listener);
        StockMgr().RemoveAll();
        StockMgr.Fini();
        listener.DestroyWindow();
        owner.DestroyWindow();
        QuotePool::TearDown();
    }
    // Sends a market-data record of that event naming the symbol, as the market-data manager does.
    void SendRecord(int nEvent, const char* pszSymbol)
    {
        // strncpy writes no terminator when the symbol fills all 16 bytes; the zeroed bytes after
        // them end the string then.
        BYTE payload[384] = {0};
        strncpy((char*)payload, pszSymbol, 16);
        // SendMessage returns only after the record is handled, so the payload may live on the
        // stack and the caller can check results at once.
        StockMgr.SendMessage(1124, (WPARAM)nEvent, (LPARAM)payload);
    }
    CWnd owner;
    CPoolNoticeWnd listener;
};

} // namespace

TEST_F(StockManagerRecords, AQuoteRecordOfAPooledSymbolRenewsItsPriceAndTellsTheRegisteredWindows)
{
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    EXPECT_DOUBLE_EQ(590.0, StockMgr().GetPriceNow(NULL, NULL, "2330.TW"));
    struct Case
    {
        int nEvent;
        const char* pszSymbol;
        INT32 nPrice;      // the feed's price when the record comes
        bool bTold;
        double dPriceAfter;
    } cases[] = {
        {4, "2330.TW", 60000, true, 600.0},    // symbol change
        {5, "2330.TW", 60100, true, 601.0},    // ticks
        {3, "2330.TW", 60200, true, 602.0},    // sunrise
        {6, "2330.TW", 60300, true, 603.0},    // a tick list refilled
        {25, "2330.TW", 60400, true, 604.0},   // several tick lists
        {4, "2317.TW", 60500, false, 604.0},   // another symbol
        {8, "2330.TW", 60600, false, 604.0},   // not a quote event
        {1, "2330.TW", 60700, false, 604.0},
    };
    // The rows build on each other. Each puts a new price in the feed, but the pool takes it only
    // for a quote event of a pooled symbol, so the last three rows still see 604 while the feed
    // stands at 605 to 607.
    for (const Case& c : cases)
    {
        SetScriptedQuoteHeader(feed, "2330.TW", ScriptedLimitHeader(20261216, c.nPrice, 64900, 53100));
        listener.notices.clear();
        const int nRecords = StockMgr.GetRecordCount();
        SendRecord(c.nEvent, c.pszSymbol);
        // The record is counted whether or not it is passed on to the windows.
        EXPECT_EQ(nRecords + 1, StockMgr.GetRecordCount());
        if (c.bTold)
        {
            // Stops here on a wrong count, since the next lines read the first notice.
            ASSERT_EQ(1u, listener.notices.size()) << c.nEvent << " " << c.pszSymbol;
            EXPECT_EQ(c.nEvent, listener.notices[0].first);
            EXPECT_EQ("2330.TW", listener.notices[0].second);
        }
        else
            EXPECT_TRUE(listener.notices.empty()) << c.nEvent << " " << c.pszSymbol;
        EXPECT_DOUBLE_EQ(c.dPriceAfter, StockMgr().GetPriceNow(NULL, NULL, "2330.TW")) << c.nEvent;
    }
}

TEST_F(StockManagerRecords, NothingIsToldWithoutAPooledSymbolOrAfterTheWindowLeft)
{
    SendRecord(4, "2330.TW");
    EXPECT_TRUE(listener.notices.empty());
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    // The symbol stays pooled, so the silence after this comes from the missing registration
    // alone.
    StockMgr().RemoveNotifyWnd(&listener);
    SendRecord(4, "2330.TW");
    EXPECT_TRUE(listener.notices.empty());
    // no payload: nothing read
    StockMgr().AddNotifyWnd(&listener);
    StockMgr.SendMessage(1124, 4, 0);
    EXPECT_TRUE(listener.notices.empty());
    // the manager's end ends the pool's quote subscription
    EXPECT_NE(0u, StockMgr().GetQuoteKey());
    // TearDown calls Fini again after this, so ending the manager twice must work. The pool can
    // still be asked for its key afterwards.
    StockMgr.Fini();
    EXPECT_EQ(0u, StockMgr().GetQuoteKey());
}

TEST(ProcessQuotePool, StockManagerGivesOnePool)
{
    EXPECT_EQ(&StockMgr(), &StockMgr());
}

TEST(OrderTexts, SymbolStringMaxVolumeAndVolumeLabels)
{
    COrder order;
    order.strSymbolID = "2330.TW";
    // Format 0 drops the market suffix and appends the name once there is one. Format 1 gives the
    // symbol whole, without the name.
    EXPECT_STREQ("2330", order.FormatSymbolString(0));
    order.strSymbolName = "TSMC";
    EXPECT_STREQ("2330 TSMC", order.FormatSymbolString(0));
    EXPECT_STREQ("2330.TW", order.FormatSymbolString(1));
    // The largest volume depends on the deal kind, and for kind 0 also on the trade type: 499 for
    // type 0 but 999 for type 1.
    struct Vol { int kind, type, max; } vols[] = {{0, 0, 499}, {0, 1, 999}, {1, 0, 100}, {3, 0, 100}, {4, 0, 99999999}};
    for (const Vol& v : vols)
    {
        order.nDealKind = v.kind;
        order.nTradeType = v.type;
        EXPECT_EQ(v.max, order.GetMaxVol()) << v.kind << "/" << v.type;
    }
    // Numbers stay whole up to 99999. From 100000 they are rounded thousands, 1234567 / 1000 =
    // 1234.567 giving "1235K", and 250000000 is shown in millions.
    struct Label { double d; const char* text; } labels[] = {
        {0, "0"}, {99999, "99999"}, {100000, "100K"}, {1234567, "1235K"}, {250000000, "250M"},
    };
    for (const Label& l : labels)
        EXPECT_STREQ(l.text, COrder::FormatKMLabel(l.d)) << l.d;
}
