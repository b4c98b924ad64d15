// The chart view's day data: bars of every minute frequency over the trading sessions, indicator
// data by period and today's values of the service's indicator data types.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"
#include "TAStockKey.h"
#include "TickRecords.h"
#include "ovStock.h"

namespace {

// Local time one second before midnight, in seconds since 1970: the form the tests put in a
// quote's nTradingDate. The INT32 holds such times until January 2038.
INT32 TADayLocalDate(int y, int m, int d)
{
    return (INT32)CTime(y, m, d, 23, 59, 59).GetTime();
}

// Seconds since midnight, the unit of nTime in both ticks and bars: 09:01:00 gives 32400 + 60 =
// 32460.
INT32 TADaySeconds(int h, int m, int s)
{
    return h * 3600 + m * 60 + s;
}

// Zeroes the record first, so the fields a test does not name have a known value in the bytes the
// feed stores.
RTTick1 TADayTrade(INT32 time, INT32 price, INT32 volume, char side)
{
    RTTick1 t;
    memset(&t, 0, sizeof(t));
    t.nTime = time;
    t.nPrice = price;
    t.nVolume = volume;
    t.cInOut = side;
    return t;
}

// Each test scripts the feed first and opens its key afterwards, because the key reads its symbol,
// quote and ticks from the feed. Tests that need another session, header type or set of lists
// change the symbol's entry before Setup.
class TAStockKeyDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 2330: a stock with one session 09:00-13:30, trades in list 1 and order statistics in
        // list 3; its quote dated 2026-12-16.
        CScriptedStockFeed::Symbol& s = feed.symbols["2330.TW"];
        s.nSymbolType = 1;
        // Type and size describe the same record: type 2 goes with RTHeader2, whose bytes
        // SetHeader stores. A test that changes one must change the other and the quote too.
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        // Start and end packed as hhmm * 10000 + hhmm: 900 * 10000 + 1330 = 9001330 is 09:00 to
        // 13:30.
        s.nSession0 = 9001330;
        // No second session, so GetSegDataParam counts one.
        s.nSession1 = -1;
        // The arguments after the symbol are the list number, the tick type and the record size.
        // Ticks added later must name the same list and type.
        feed.AddList("2330.TW", 1, 1, (int)sizeof(RTTick1));
        feed.AddList("2330.TW", 3, 3, (int)sizeof(RTTick3));
        SetHeader(300, 700);
        ovStockSetFeed(&feed);
    }
    // The feed is a member of the fixture, so the library must let go of its address before the
    // fixture is destroyed.
    void TearDown() override { ovStockSetFeed(NULL); }

    // Stores the quote as raw bytes, replacing any earlier one. The vector holds a copy, so the
    // local record may go out of scope. The two sizes are what GetInstant_InOut reads as the day's
    // inner and outer volume.
    void SetHeader(INT32 nIn, INT32 nOut)
    {
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nTradingDate = TADayLocalDate(2026, 12, 16);
        h.p.nPreClose = 100000;
        h.nUpLimit = 110000;
        h.nDownLimit = 90000;
        h.nInSize = nIn;
        h.nOutSize = nOut;
        const BYTE* b = reinterpret_cast<const BYTE*>(&h);
        feed.quotes["2330.TW"] = std::vector<BYTE>(b, b + sizeof(h));
    }
    // Adds to list 1. Side '1' counts as traded at the bid and '2' as traded at the ask; the tests
    // add their trades in time order.
    void Trade(int h, int m, int sec, INT32 price, INT32 volume, char side)
    {
        feed.Add("2330.TW", 1, 1, TADayTrade(TADaySeconds(h, m, sec), price, volume, side));
    }
    void OrderStats(int h, int m, int sec, INT32 bidContracts, INT32 bidOrders, INT32 askContracts,
                    INT32 askOrders)
    {
        RTTick3 t;
        memset(&t, 0, sizeof(t));
        t.nTime = TADaySeconds(h, m, sec);
        t.nTotalBidContract = bidContracts;
        t.nTotalBidSize = bidOrders;
        t.nTotalAskContract = askContracts;
        t.nTotalAskSize = askOrders;
        // The traded figures follow from the bid contracts, so callers need not pass them: 150 bid
        // contracts give 75 traded contracts in 8 trades.
        t.nTotalMakeContract = bidContracts / 2;
        t.nTotalMakeSize = 8;
        feed.Add("2330.TW", 3, 3, t);
    }
    // A key with its quote and lists read.
    void Open(CStockKey& key)
    {
        // ASSERT_TRUE returns from the function it stands in, which must therefore be void; this
        // is why the key is handed in and not returned.
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
        ASSERT_TRUE(key.UpdateQuote());
        // The results are not checked, since some tests leave one or both lists without ticks.
        key.UpdateTick(1, 0, 0);
        key.UpdateTick(3, 0, 0);
    }

    CScriptedStockFeed feed;
};

} // namespace

TEST_F(TAStockKeyDay, TheTradeDateIsTheQuotesDayAsYearMonthDay)
{
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);
    EXPECT_EQ(20261216, ta.GetTradeDate());
    EXPECT_EQ(20261216, key.GetQuoteDate());
    int nStart[3], nEnd[3], nDate[3];
    // The 3 is the room in each array; the return value is how many sessions were filled in.
    ASSERT_EQ(1, key.GetSegDataParam(nStart, nEnd, nDate, 3));
    EXPECT_EQ(TADaySeconds(9, 0, 0), nStart[0]);
    EXPECT_EQ(TADaySeconds(13, 30, 0), nEnd[0]);
    EXPECT_EQ(20261216, nDate[0]);
    // Without a stock object there is no quote to take a day from, and the date is 0.
    CTAStockKey none(NULL);
    EXPECT_EQ(0, none.GetTradeDate());
}

// The expected bars show frequency 3 as 5 minutes, 4 as 10 and 7 as 60. A trade on a boundary
// opens the next bar: 09:04:59 falls in the bar of 09:00, 09:05:00 in the bar of 09:05. Periods
// without trades give no bar, so 09:10 is followed directly by 10:00. The hour bar adds up 3 + 2 +
// 4 + 1 = 10.
TEST_F(TAStockKeyDay, BarsOfEachMinuteFrequencyStartAtWholePeriodsOfTheSession)
{
    Trade(9, 0, 5, 100000, 3, '1');
    Trade(9, 4, 59, 100500, 2, '2');
    Trade(9, 5, 0, 99500, 4, '1');
    Trade(9, 12, 0, 100000, 1, '2');
    Trade(10, 1, 0, 101000, 6, '2');
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);
    // Frequency, then each bar's start (minutes after 09:00), open, high, low, close, volume.
    struct Bar { int start; INT32 open, high, low, close, volume; };
    struct Case { int freq; std::vector<Bar> bars; } cases[] = {
        {3, {{0, 100000, 100500, 100000, 100500, 5}, {5, 99500, 99500, 99500, 99500, 4},
             {10, 100000, 100000, 100000, 100000, 1}, {60, 101000, 101000, 101000, 101000, 6}}},
        {4, {{0, 100000, 100500, 99500, 99500, 9}, {10, 100000, 100000, 100000, 100000, 1},
             {60, 101000, 101000, 101000, 101000, 6}}},
        {7, {{0, 100000, 100500, 99500, 100000, 10}, {60, 101000, 101000, 101000, 101000, 6}}},
    };
    for (const Case& c : cases) {
        OVMinTick* p = NULL;
        // Must stop the test on a wrong count, because the loop below indexes p by the expected
        // number of bars.
        ASSERT_EQ((int)c.bars.size(), ta.GetNewMinTickData(1, c.freq, &p)) << c.freq;
        for (size_t i = 0; i < c.bars.size(); ++i) {
            const Bar& b = c.bars[i];
            // The start may pass 59 minutes: 60 gives 32400 + 3600 = 36000, which is 10:00.
            EXPECT_EQ(TADaySeconds(9, b.start, 0), p[i].nTime) << c.freq << " " << i;
            EXPECT_EQ(b.open, p[i].nOpen) << c.freq << " " << i;
            EXPECT_EQ(b.high, p[i].nHigh) << c.freq << " " << i;
            EXPECT_EQ(b.low, p[i].nLow) << c.freq << " " << i;
            EXPECT_EQ(b.close, p[i].nClose) << c.freq << " " << i;
            EXPECT_EQ(b.volume, p[i].nVolume) << c.freq << " " << i;
            EXPECT_EQ(20261216, p[i].nSessionDate);
        }
        ::CoTaskMemFree(p);
    }
}

TEST_F(TAStockKeyDay, HourBarsOfASessionStartingAtAQuarterCountFromItsStart)
{
    // 845 * 10000 + 1345: the session runs from 08:45 to 13:45, so hour bars start at 08:45 and
    // 09:45 and not on the clock hour. The trade at 09:44:59 is still in the first bar.
    feed.symbols["2330.TW"].nSession0 = 8451345;
    Trade(8, 45, 10, 100000, 1, '1');
    Trade(9, 44, 59, 100500, 1, '1');
    Trade(9, 45, 0, 101000, 1, '1');
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);
    OVMinTick* p = NULL;
    ASSERT_EQ(2, ta.GetNewMinTickData(1, 7, &p));
    EXPECT_EQ(TADaySeconds(8, 45, 0), p[0].nTime);
    // The zero-based place in the list of the bar's last tick, here the second trade.
    EXPECT_EQ(1, p[0].nTickSeq);
    EXPECT_EQ(TADaySeconds(9, 45, 0), p[1].nTime);
    ::CoTaskMemFree(p);
}

TEST_F(TAStockKeyDay, IndicatorDataByPeriodTakesEachFieldsLastValueOrTheVolumesBySide)
{
    Trade(9, 0, 5, 100000, 3, '1');
    Trade(9, 0, 40, 100500, 2, '2');
    Trade(9, 0, 50, 100500, 5, '2');
    Trade(9, 1, 10, 100000, 4, '1');
    OrderStats(9, 0, 10, 100, 10, 200, 20);
    OrderStats(9, 0, 55, 150, 12, 260, 22);
    OrderStats(9, 1, 5, 170, 13, 240, 21);
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);

    // Fields 51 and 53 are summed over the minute by side. In 09:00 the bid side has 3 and the ask
    // side 2 + 5 = 7.
    const int bySide[] = {51, 53};
    OVMinTAData* p = NULL;
    ASSERT_EQ(2, ta.GetNewTAMinTickData(11, 1, bySide, 2, 2, &p));
    EXPECT_EQ(TADaySeconds(9, 0, 0), p[0].nTime);
    EXPECT_DOUBLE_EQ(3, p[0].dValue[0]) << "traded at the bid";
    EXPECT_DOUBLE_EQ(7, p[0].dValue[1]) << "traded at the ask";
    EXPECT_EQ(2, p[0].nTickSeq);
    EXPECT_DOUBLE_EQ(4, p[1].dValue[0]);
    // A minute with trades on one side only gives 0 for the other, not the no-value mark.
    EXPECT_DOUBLE_EQ(0, p[1].dValue[1]);
    EXPECT_EQ(20261216, p[1].nSessionDate);
    ::CoTaskMemFree(p);

    // These fields are not summed: each minute keeps its last record, so 09:00 gives 150 and 260
    // from 09:00:55, not the 100 and 200 from 09:00:10.
    const int bidAsk[] = {40, 42};
    ASSERT_EQ(2, ta.GetNewTAMinTickData(14, 3, bidAsk, 2, 2, &p));
    EXPECT_DOUBLE_EQ(150, p[0].dValue[0]);
    EXPECT_DOUBLE_EQ(260, p[0].dValue[1]);
    EXPECT_DOUBLE_EQ(0, p[0].dValue[2]) << "a value not asked for";
    EXPECT_DOUBLE_EQ(170, p[1].dValue[0]);
    EXPECT_DOUBLE_EQ(240, p[1].dValue[1]);
    ::CoTaskMemFree(p);

    // Tick frequency: a record a tick; a field the list lacks has no value.
    const int withBasis[] = {40, 66};
    ASSERT_EQ(3, ta.GetNewTAMinTickData(14, 3, withBasis, 2, 1, &p));
    EXPECT_EQ(TADaySeconds(9, 0, 55), p[1].nTime);
    EXPECT_DOUBLE_EQ(150, p[1].dValue[0]);
    // The smallest INT32 as a double marks a field that was asked for but is not in the list's
    // records; a slot beyond the requested count stays 0.
    EXPECT_DOUBLE_EQ(-2147483648.0, p[1].dValue[1]);
    ::CoTaskMemFree(p);

    // Nothing for a field count outside 1-3, a day frequency or a list the symbol lacks.
    const int four[] = {40, 41, 42, 43};
    // Starts from a pointer that is not null, so the check below proves that a refused call clears
    // the output. Nothing is allocated on these paths and nothing is freed.
    p = reinterpret_cast<OVMinTAData*>(&key);
    EXPECT_EQ(0, ta.GetNewTAMinTickData(14, 3, four, 4, 2, &p));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0, ta.GetNewTAMinTickData(14, 3, bidAsk, 0, 2, &p));
    EXPECT_EQ(0, ta.GetNewTAMinTickData(14, 3, bidAsk, 2, 8, &p));
    EXPECT_EQ(0, ta.GetNewTAMinTickData(14, 6, bidAsk, 2, 2, &p));
    EXPECT_EQ(0, ta.GetNewTAMinTickData(14, 3, NULL, 2, 2, &p));
    EXPECT_EQ(nullptr, p);
}

// Kind 11 gives the day's volume by side, and kind 12 divides it by the number of trades on that
// side: 300 / 1 = 300 and 700 / 2 = 350. Other kinds, such as 13, are refused.
TEST_F(TAStockKeyDay, InstantInOutComesFromTheQuoteOrFromTheTrades)
{
    Trade(9, 0, 5, 100000, 3, '1');
    Trade(9, 0, 40, 100500, 2, '2');
    Trade(9, 0, 50, 100500, 6, '2');
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);
    TAData_2 r;
    ASSERT_TRUE(ta.GetInstant_InOut(&r, 11));
    EXPECT_EQ(20261216, r.nDate);
    EXPECT_DOUBLE_EQ(300, r.dValue1) << "the quote's inner size";
    EXPECT_DOUBLE_EQ(700, r.dValue2);
    ASSERT_TRUE(ta.GetInstant_InOut(&r, 12));
    EXPECT_DOUBLE_EQ(300, r.dValue1) << "one trade at the bid";
    EXPECT_DOUBLE_EQ(350, r.dValue2) << "two trades at the ask";
    EXPECT_FALSE(ta.GetInstant_InOut(&r, 13));

    // A quote without sizes: the trades' sums.
    feed.symbols["2330.TW"].nHeaderType = 3;
    feed.symbols["2330.TW"].nHeaderSize = (int)sizeof(RTHeader3);
    RTHeader3 h3;
    memset(&h3, 0, sizeof(h3));
    h3.p.nTradingDate = TADayLocalDate(2026, 12, 16);
    const BYTE* b = reinterpret_cast<const BYTE*>(&h3);
    feed.quotes["2330.TW"] = std::vector<BYTE>(b, b + sizeof(h3));
    // A new key, set up after the symbol's header type changed. With no sizes in the quote, kind
    // 11 adds up the trades: 3 at the bid and 2 + 6 = 8 at the ask.
    CStockKey index;
    Open(index);
    CTAStockKey ti(&index);
    ASSERT_TRUE(ti.GetInstant_InOut(&r, 11));
    EXPECT_DOUBLE_EQ(3, r.dValue1);
    EXPECT_DOUBLE_EQ(8, r.dValue2);
}

// The averages are contracts per order: 150 / 12 = 12.5 for bids and 260 / 20 = 13 for asks. The
// trade average is 75 / 8 = 9.375, from the figures OrderStats derives.
TEST_F(TAStockKeyDay, InstantOrderFiguresAndTheirAverages)
{
    OrderStats(9, 0, 10, 150, 12, 260, 20);
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);
    TAData_2 r;
    ASSERT_TRUE(ta.GetInstant_BidAsk(&r));
    EXPECT_DOUBLE_EQ(150, r.dValue1);
    EXPECT_DOUBLE_EQ(260, r.dValue2);
    ASSERT_TRUE(ta.GetInstant_AvgBidAsk(&r));
    EXPECT_DOUBLE_EQ(12.5, r.dValue1);
    EXPECT_DOUBLE_EQ(13, r.dValue2);
    TAData_1 one;
    ASSERT_TRUE(ta.GetInstant_AvgTrade(&one));
    EXPECT_DOUBLE_EQ(75.0 / 8.0, one.dValue);
    EXPECT_EQ(20261216, one.nDate);
}

TEST_F(TAStockKeyDay, InstantOptionMeasuresByField)
{
    CScriptedStockFeed::Symbol& s = feed.symbols["2330.TW"];
    // Replaces the fixture's lists with three others, so each getter has to find its field in the
    // list whose tick type carries it.
    s.lists.clear();
    feed.AddList("2330.TW", 4, 28, (int)sizeof(RTTick28));
    feed.AddList("2330.TW", 5, 29, (int)sizeof(RTTick29));
    feed.AddList("2330.TW", 6, 21, (int)sizeof(RTTick21));
    RTTick28 g;
    memset(&g, 0, sizeof(g));
    g.nTime = TADaySeconds(9, 1, 0);
    g.nDelta = 51, g.nGamma = 2, g.nTheta = -7, g.nVega = 9, g.nVolatilityImply = 2100;
    g.nTheoryPrice = 15500, g.nRHO = 3, g.nProbVolatility = 4800, g.nProbVolatilityImply = 4700;
    g.nTimeValue = 1200;
    feed.Add("2330.TW", 4, 28, g);
    RTTick29 v = {TADaySeconds(9, 1, 0), 1900, 87, 0};
    feed.Add("2330.TW", 5, 29, v);
    RTTick21 f;
    memset(&f, 0, sizeof(f));
    f.nTime = TADaySeconds(9, 1, 0);
    f.nPrice = 2300000;
    f.nBaseDif = -45;
    feed.Add("2330.TW", 6, 21, f);
    CStockKey key;
    // Open is not used because lists 1 and 3 are gone. No UpdateTick is called either, so the
    // getters must reach their values without it.
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    ASSERT_TRUE(key.UpdateQuote());
    CTAStockKey ta(&key);
    typedef BOOL (CTAStockKey::*Getter)(TAData_1*);
    struct Case { Getter get; double value; const char* what; } cases[] = {
        {&CTAStockKey::GetInstant_Delta, 51, "Delta"},
        {&CTAStockKey::GetInstant_Gamma, 2, "Gamma"},
        {&CTAStockKey::GetInstant_Theta, -7, "Theta"},
        {&CTAStockKey::GetInstant_Vega, 9, "Vega"},
        {&CTAStockKey::GetInstant_VolatilityImply, 2100, "VolatilityImply"},
        {&CTAStockKey::GetInstant_TheoryPrice, 15500, "TheoryPrice"},
        {&CTAStockKey::GetInstant_Rho, 3, "Rho"},
        {&CTAStockKey::GetInstant_ProbVolatility, 4800, "ProbVolatility"},
        {&CTAStockKey::GetInstant_ProbVolatilityImply, 4700, "ProbVolatilityImply"},
        {&CTAStockKey::GetInstant_TimeValue, 1200, "TimeValue"},
        {&CTAStockKey::GetInstant_Volatility, 1900, "Volatility"},
        {&CTAStockKey::GetInstant_RatioVol, 87, "RatioVol"},
        {&CTAStockKey::GetInstant_BasDif, -45, "BasDif"},
    };
    for (const Case& c : cases) {
        TAData_1 r;
        // Fills the record with a non-zero pattern, so the checks prove that the getter writes the
        // date and sets nReserved to 0.
        memset(&r, 0x5a, sizeof(r));
        // The inner parentheses are needed because a call binds tighter than the member-pointer
        // operator.
        ASSERT_TRUE((ta.*c.get)(&r)) << c.what;
        EXPECT_EQ(20261216, r.nDate) << c.what;
        EXPECT_EQ(0, r.nReserved) << c.what;
        EXPECT_DOUBLE_EQ(c.value, r.dValue) << c.what;
    }
    // The symbol's records hold no inner value.
    TAData_1 r = {7, 7, 7.0};
    EXPECT_FALSE(ta.GetInstant_InnerValue(&r));
    EXPECT_EQ(7, r.nDate) << "a failed read leaves the record";
}

TEST_F(TAStockKeyDay, InstantValuesNeedATradeDateAndAnObject)
{
    // With no quote there is no trade date, so the reads fail although order statistics are in the
    // feed. Setup itself still succeeds.
    feed.quotes.erase("2330.TW");
    OrderStats(9, 0, 10, 150, 12, 260, 20);
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    CTAStockKey ta(&key);
    TAData_2 r = {1, 1, 1.0, 1.0};
    EXPECT_FALSE(ta.GetInstant_BidAsk(&r));
    EXPECT_FALSE(ta.GetInstant_InOut(&r, 11));
    EXPECT_EQ(1, r.nDate);
    CTAStockKey none(NULL);
    TAData_1 one = {1, 1, 1.0};
    EXPECT_FALSE(none.GetInstant_Delta(&one));
    EXPECT_FALSE(none.GetInstant_AvgTrade(&one));
    EXPECT_FALSE(none.GetInstant_OpenBidAsk(&r));
    EXPECT_FALSE(ta.GetInstant_Delta(NULL));
}

TEST_F(TAStockKeyDay, InstantOpeningAuctionIsTheServicesRecordOfToday)
{
    feed.taKinds = {{1, 4}};
    // Yesterday's record comes first, so the getter has to pick by date and not simply take the
    // first one.
    OVOpenBARecord recs[2] = {{20261215, 0, 800, 900}, {20261216, 0, 1200, 1500}};
    const BYTE* b = reinterpret_cast<const BYTE*>(recs);
    feed.taData[std::make_pair(std::string("2330.TW"), 13)] = std::vector<BYTE>(b, b + sizeof(recs));
    CStockKey key;
    Open(key);
    CTAStockKey ta(&key);
    TAData_2 r;
    ASSERT_TRUE(ta.GetInstant_OpenBidAsk(&r));
    EXPECT_EQ(20261216, r.nDate);
    EXPECT_DOUBLE_EQ(1200, r.dValue1);
    EXPECT_DOUBLE_EQ(1500, r.dValue2);
    // Without today's record the read fails.
    feed.taData[std::make_pair(std::string("2330.TW"), 13)].resize(sizeof(OVOpenBARecord));
    // Only the record of 20261215 is left after the resize. The same object now fails, so the
    // earlier answer is not kept, and the preset 3s show that the output is untouched.
    TAData_2 kept = {3, 3, 3.0, 3.0};
    EXPECT_FALSE(ta.GetInstant_OpenBidAsk(&kept));
    EXPECT_EQ(3, kept.nDate);
}
