// Tick lists of stock data objects: records in the layouts the market-data service delivers,
// read through a scripted feed, renewed by the data-notify call.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KNProxyApi.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// The notify call receives the address of these bytes as its LPARAM, so the returned vector must
// be kept in a variable until that call is over.
std::vector<BYTE> Payload(const char* id, std::vector<INT16> tickIDs)
{
    return ScriptedEventPayload(id, tickIDs);
}

// Scripts one stock with three trade ticks in list 1 and routes the library to that feed. The
// tests create their keys as locals, so a key is destroyed, and drops its subscriptions, while the
// feed is still set; TearDown detaches the feed afterwards.
class StockTicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["2330.TW"].nSymbolType = 1;
        feed.Add("2330.TW", 1, 1, TradeTick(34201, 2550, 3, '1'));
        feed.Add("2330.TW", 1, 1, TradeTick(34260, 2555, 5, '2'));
        // The blank side stands for a trade without one; reading its text must give the no-value
        // mark.
        feed.Add("2330.TW", 1, 1, TradeTick(34320, 2560, 7, ' '));
        m_pOld = ovStockSetFeed(&feed);
    }
    void TearDown() override { ovStockSetFeed(NULL); }

    CScriptedStockFeed feed;
    CStockFeed* m_pOld = nullptr;
};

TEST_F(StockTicks, ReadsDeliveredTradeRecordsByFieldNumber)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    EXPECT_EQ(1, key.GetSymbolType());
    // Despite its name the method returns how many ticks are held, so the last valid index is one
    // less: 2 here.
    ASSERT_EQ(3, key.GetTickCurrentIndex(1));
    // Times are seconds since midnight: 34201 = 9 * 3600 + 30 * 60 + 1, shown as 09:30:01. The
    // side comes back as a character code, so '1' is 49 as a number but "1" as text.
    struct Case { int index, field; INT32 value; const char* text; } cases[] = {
        {0, 47, 34201, "09:30:01"}, {0, 48, 2550, "2550"}, {1, 51, 5, "5"},
        {0, 53, '1', "1"},          {1, 53, '2', "2"},     {2, 52, 0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, key.GetTickField(1, c.index, c.field)) << c.index << "/" << c.field;
        CString text;
        EXPECT_EQ((int)strlen(c.text), key.GetTickFieldString(1, c.index, c.field, text, 0));
        EXPECT_STREQ(c.text, text);
    }
    CString hm;
    // The last argument selects the time format: 0 shows seconds, 1 stops at the minutes.
    key.GetTickFieldString(1, 0, 47, hm, 1);
    EXPECT_STREQ("09:30", hm);
}

TEST_F(StockTicks, NoValueOutsideTheListOrItsFields)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "x"));
    struct Case { int kind, index, field; } cases[] = {
        {1, 3, 47},  // past the last tick
        {1, -1, 47}, // before the first
        {1, 0, 14},  // a field trade ticks do not hold
        {9, 0, 47},  // a list the symbol does not have
        {1, 2, 53},  // a blank side
    };
    for (const Case& c : cases) {
        CString text;
        // A missing value returns 0 although "--" is written, so callers can test the result
        // without comparing texts.
        EXPECT_EQ(0, key.GetTickFieldString(c.kind, c.index, c.field, text, 0));
        EXPECT_STREQ("--", text);
    }
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(1, 3, 47));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(1, 0, 14));
    // A list the symbol does not have gives -1, which keeps it apart from an existing list that
    // holds no ticks, where the count is 0.
    EXPECT_EQ(-1, key.GetTickCurrentIndex(9));
}

TEST_F(StockTicks, IndexSizesComeFromTheirOwnList)
{
    feed.symbols["IX0001.TW"].nSymbolType = 2;
    feed.Add("IX0001.TW", 5, 14, ScriptedSizeTick{32400, 100, 200});
    feed.Add("IX0001.TW", 5, 14, ScriptedSizeTick{32460, 150, 260});
    CStockKey key;
    ASSERT_TRUE(key.Setup("IX0001.TW", 1, NULL, "x"));
    EXPECT_EQ(2, key.GetSymbolType());
    ASSERT_EQ(2, key.GetTickCurrentIndex(5));
    // Fields 14 and 15 are the two numbers after the time, so index 1 gives 150 and 260 from the
    // second record.
    EXPECT_EQ(150, key.GetTickField(5, 1, 14));
    EXPECT_EQ(260, key.GetTickField(5, 1, 15));
    EXPECT_EQ(-1, key.GetTickCurrentIndex(1));
}

TEST_F(StockTicks, AverageOrderSizesAreDerivedFromTheOrderStatistics)
{
#pragma pack(push, 1)
    // Tick type 3: time, bid lots (40), bid orders (41), ask lots (42), ask orders (43), 97, 98.
    struct OrderStat
    {
        // Packing leaves no gaps, so the record is seven 4-byte integers, 28 bytes, with the
        // fields at the offsets where the reader expects them.
        INT32 t, bidLots, bidOrders, askLots, askOrders, f97, f98;
    };
#pragma pack(pop)
    feed.symbols["IX0001.TW"].nSymbolType = 2;
    // The first record has 700 ask lots but zero orders, so a division by the order count has to
    // be avoided. The second holds numbers large enough to overflow.
    feed.Add("IX0001.TW", 2, 3, OrderStat{32400, 0, 0, 700, 0, 0, 0});
    feed.Add("IX0001.TW", 2, 3, OrderStat{32460, 1000, 3, 2000000000, 1000, 0, 0});
    CStockKey key;
    ASSERT_TRUE(key.Setup("IX0001.TW", 1, NULL, "x"));
    ASSERT_EQ(2, key.GetTickCurrentIndex(2));
    // Hundredths of a lot per order: 1000 * 100 / 3; 2,000,000,000 * 100 / 1000 without overflow.
    EXPECT_EQ(33333, key.GetTickField(2, 1, 117));
    // 2,000,000,000 * 100 is 200,000,000,000, far above the 32-bit limit of 2,147,483,647, so the
    // product needs a wider type even though the quotient fits.
    EXPECT_EQ(200000000, key.GetTickField(2, 1, 118));
    // No orders: no value.
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(2, 0, 117));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(2, 0, 118));
    // A list without the order counts has none either.
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(1, 0, 117));
}

TEST_F(StockTicks, AnUnknownSymbolHasNoTicksAndNoType)
{
    CStockKey key;
    // Setup succeeds for a symbol the feed does not know; the absence shows only when the type or
    // ticks are read.
    ASSERT_TRUE(key.Setup("9999.TW", 1, NULL, "x"));
    EXPECT_EQ(0, key.GetSymbolType());
    EXPECT_EQ(-1, key.GetTickCurrentIndex(1));
    EXPECT_FALSE(key.UpdateTick(1, 0, 0));
}

TEST_F(StockTicks, TheSymbolTypeIsAskedWhenWantedAndAgainAfterAnEvent)
{
    feed.symbols["2317.TW"].nSymbolType = 0; // not known yet
    CStockKey key;
    ASSERT_TRUE(key.Setup("2317.TW", 1, NULL, "x"));
    EXPECT_EQ(0, feed.nInfoCalls) << "set-up asks nothing";
    EXPECT_EQ(0, key.GetSymbolType());
    EXPECT_EQ(0, key.GetSymbolType());
    // Two reads cost one question: the answer 0 is remembered too, so an unknown type does not
    // lead to a call on each read.
    EXPECT_EQ(1, feed.nInfoCalls);
    feed.symbols["2317.TW"].nSymbolType = 1;
    std::vector<BYTE> change = Payload("2317.TW", {});
    // Event 4 for this symbol drops the remembered type but asks nothing itself. The next read
    // asks once and the one after it uses the new answer, which makes two calls in total.
    EXPECT_TRUE(key.KNSDataNotify(4, (LPARAM)change.data()));
    EXPECT_EQ(1, key.GetSymbolType());
    EXPECT_EQ(1, key.GetSymbolType());
    EXPECT_EQ(2, feed.nInfoCalls);
}

TEST_F(StockTicks, TickEventsRenewTheListFromTheLastTickHeld)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "x"));
    ASSERT_EQ(3, key.GetTickCurrentIndex(1));
    // The service takes a fourth tick and rewrites the third.
    feed.Replace("2330.TW", 1, 2, TradeTick(34320, 2560, 9, '1'));
    feed.Add("2330.TW", 1, 1, TradeTick(34380, 2565, 4, '2'));
    EXPECT_EQ(3, key.GetTickCurrentIndex(1)) << "held until an event says otherwise";

    std::vector<BYTE> other = Payload("2317.TW", {1});
    // An event for another symbol is reported as not handled and leaves the held list as it was,
    // still at three ticks.
    EXPECT_FALSE(key.KNSDataNotify(5, (LPARAM)other.data()));
    EXPECT_EQ(3, key.GetTickCurrentIndex(1));

    // Clearing the log here means that only the reads caused by the renewal are counted below.
    feed.reads.clear();
    // The lower-case suffix checks that symbols are matched without regard to case.
    std::vector<BYTE> mine = Payload("2330.tw", {1});
    EXPECT_TRUE(key.KNSDataNotify(5, (LPARAM)mine.data()));
    ASSERT_EQ(4, key.GetTickCurrentIndex(1));
    // The volume went from 7 to 9 in a tick already held. Fetching only the ticks after it would
    // have missed that change.
    EXPECT_EQ(9, key.GetTickField(1, 2, 51));
    EXPECT_EQ(2565, key.GetTickField(1, 3, 48));
    ASSERT_EQ(2u, feed.reads.size());
    // Read positions count from 1: start 3 with count 2 covers the third tick again and the new
    // fourth one.
    EXPECT_EQ(3, feed.reads[1].nStartIdx);
    EXPECT_EQ(2, feed.reads[1].nCount);
    EXPECT_EQ(29, feed.reads[1].nRecSize);
}

TEST_F(StockTicks, SunriseAndListRefillStartAgain)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "x"));
    ASSERT_EQ(3, key.GetTickCurrentIndex(1));
    // A new day: one tick.
    feed.symbols["2330.TW"].lists[1].bytes.clear();
    feed.Add("2330.TW", 1, 1, TradeTick(32400, 2600, 1, '1'));
    std::vector<BYTE> sunrise = Payload("2330.TW", {});
    EXPECT_TRUE(key.KNSDataNotify(3, (LPARAM)sunrise.data()));
    // The count falls from 3 to 1, so the held ticks are discarded. Continuing from the third tick
    // would find nothing and keep yesterday's prices.
    ASSERT_EQ(1, key.GetTickCurrentIndex(1));
    EXPECT_EQ(2600, key.GetTickField(1, 0, 48));

    // A refill of the list rewrites its first tick.
    feed.Replace("2330.TW", 1, 0, TradeTick(32400, 2590, 1, '2'));
    feed.Add("2330.TW", 1, 1, TradeTick(32460, 2595, 2, '1'));
    // This event carries its tick ID in the two bytes at offset 16 instead of in a list, so the
    // payload is built without IDs and the number is copied in.
    std::vector<BYTE> refill = Payload("2330.TW", {});
    INT16 tickID = 1;
    memcpy(&refill[16], &tickID, 2);
    EXPECT_TRUE(key.KNSDataNotify(6, (LPARAM)refill.data()));
    ASSERT_EQ(2, key.GetTickCurrentIndex(1));
    EXPECT_EQ(2590, key.GetTickField(1, 0, 48));
}

TEST_F(StockTicks, SubscribesOnceAndLeavesOnDestruction)
{
    {
        // The inner scope ends the key's life before the checks on removal and open subscriptions.
        CStockKey key;
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "x"));
        EXPECT_TRUE(key.UpdateTick(1, 0, 0));
        key.GetTickCurrentIndex(1);
        // UpdateTick subscribes to list 1, and the count read after it must reuse that
        // subscription and not add a second one.
        EXPECT_EQ(std::vector<int>{1}, feed.added);
        EXPECT_EQ(1u, feed.open.size());
    }
    EXPECT_EQ(std::vector<int>{1}, feed.removed);
    EXPECT_TRUE(feed.open.empty());
}

TEST_F(StockTicks, AnOutOfRangeCountFromTheServiceHoldsNothing)
{
    // The feed claims 50,000,000 ticks. The count must be refused before it sizes a buffer, and
    // the list then reads as empty (0), not as absent (-1).
    feed.nForcedCount = 50000000;
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "x"));
    EXPECT_EQ(0, key.GetTickCurrentIndex(1));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(1, 0, 47));
}

// A plain TEST without the fixture, so no scripted feed is set. The key must answer as it does for
// an unknown symbol: Setup succeeds, the type is 0 and the list is absent.
TEST(StockTicksClient, WithoutAServiceConnectionThereIsNothing)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "x"));
    EXPECT_EQ(0, key.GetSymbolType());
    EXPECT_EQ(-1, key.GetTickCurrentIndex(1));
}

} // namespace

namespace {
#pragma pack(push, 1)
// An order-statistics entry (tick type 3): time, buy lots, buy orders, sell lots, sell orders,
// traded lots, trades.
struct StatsTick
{
    // Seven packed 4-byte integers make 28 bytes, the number given with list 2 and tick type 3 in
    // the base attributes below.
    INT32 time, buyLots, buyOrders, sellLots, sellOrders, tradedLots, trades;
};
#pragma pack(pop)
} // namespace

TEST_F(StockTicks, OrderStatisticsSeriesTwoAndTheTradingSessionFromTheBaseAttributes)
{
    feed.symbols["TSE.TW"].nSymbolType = 3;
    feed.Add("TSE.TW", 2, 3, StatsTick{32400, 100, 10, 200, 20, 50, 5});
    feed.Add("TSE.TW", 2, 3, StatsTick{32460, 150, 12, 260, 23, 80, 8});
    BaseAttr attr = ScriptedBaseAttr("TSE.TW", 1, 3, 2, "Index", 2, 0, {{2, 3, 28}});
    SetScriptedSessions(attr, 9001330);
    CStockKey key;
    ASSERT_TRUE(key.Setup("TSE.TW", 1, &attr, "ovkTALOR"));
    EXPECT_EQ(9001330, key.GetTradeTime(0));
    // The attributes passed in hold a session for index 0 only; the other indexes give -1.
    EXPECT_EQ(-1, key.GetTradeTime(1));
    EXPECT_EQ(-1, key.GetTradeTime(2));
    ASSERT_EQ(2, key.GetTickCurrentIndex(2));
    // The field numbers are listed in the order of the record's members, so position k in both
    // arrays refers to the same member. They do not rise evenly, hence the table.
    const int fields[] = {47, 40, 41, 42, 43, 97, 98};
    const INT32 second[] = {32460, 150, 12, 260, 23, 80, 8};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(second[k], key.GetTickField(2, 1, fields[k])) << fields[k];
    CString text;
    key.GetTickFieldString(2, 1, 47, text, 1);
    // 32460 = 9 * 3600 + 60, one minute past nine.
    EXPECT_STREQ("09:01", text);
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetTickField(2, 2, 40));

    // Set up without base attributes, the object asks the service's.
    feed.symbols["TSE.TW"].nSession0 = 8451345;
    CStockKey asked;
    ASSERT_TRUE(asked.Setup("TSE.TW", 1, NULL, "ovkTALOR"));
    EXPECT_EQ(8451345, asked.GetTradeTime(0));
    // With attributes fetched from the service, a session that is not set reads as 0 here, unlike
    // the -1 above. Callers have to treat both as no session.
    EXPECT_EQ(0, asked.GetTradeTime(1));
    CStockKey unknown;
    ASSERT_TRUE(unknown.Setup("NONE.TW", 1, NULL, "ovkTALOR"));
    // With neither attributes passed in nor a symbol known to the feed, even the first session
    // gives -1.
    EXPECT_EQ(-1, unknown.GetTradeTime(0));
}
