// The bid/ask chart's series over the order statistics of a 09:00-13:30 session, read from a
// stock data object of the scripted feed: values of the ten chart types, the divisor, the range,
// bar boundaries and the scale rounding.
#include "BidAskFixture.h"
#include "BidAskSeries.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BidAskSeriesTest : public ::testing::Test
{
protected:
    CScriptedStockFeed feed;
    CStockFeed* pOld = nullptr;
    void SetUp() override { pOld = ovStockSetFeed(&feed); }
    void TearDown() override { ovStockSetFeed(pOld); }

    std::unique_ptr<CStockKey> Key(const char* pszID)
    {
        std::unique_ptr<CStockKey> key(new CStockKey);
        EXPECT_TRUE(key->Setup(pszID, 1, NULL, "ovkTALOR"));
        return key;
    }
    static double Avg(double a, double b) { return b == 0 ? 0 : a * 100 / b; }
};

// What entry c of each type holds, from the fixture's formulas: r the reference entry.
struct TypeCase
{
    int nType, nFreq, c;
    double v0, v1, v2;
    BOOL shown0, shown1, shown2;
};

TEST_F(BidAskSeriesTest, TheTenTypesOverTheFixture)
{
    AddBidAskSymbol(feed, "TSE.TW", 272);
    auto key = Key("TSE.TW");
    const BidAskStatsTick e0 = BidAskEntry(0), e5 = BidAskEntry(5), e7 = BidAskEntry(7), e10 = BidAskEntry(10);
    const BidAskStatsTick e265 = BidAskEntry(265), e270 = BidAskEntry(270), fin = BidAskFinalEntry();
    const TypeCase cases[] = {
        // Type 1: averages of the bar's changes, x100; at entry 0 of the entry itself.
        {1, 5, 0, Avg(e0.buyLots, e0.buyOrders), Avg(e0.sellLots, e0.sellOrders), Avg(e0.tradedLots, e0.trades), 1, 1, 1},
        {1, 5, 10, Avg(e10.buyLots - e5.buyLots, e10.buyOrders - e5.buyOrders),
         Avg(e10.sellLots - e5.sellLots, e10.sellOrders - e5.sellOrders),
         Avg(e10.tradedLots - e5.tradedLots, e10.trades - e5.trades), 1, 1, 1},
        // The close minute: the change over five entries; the entry after it: the trade average only.
        {1, 5, 270, Avg(e270.buyLots - e265.buyLots, e270.buyOrders - e265.buyOrders),
         Avg(e270.sellLots - e265.sellLots, e270.sellOrders - e265.sellOrders),
         Avg(e270.tradedLots - e265.tradedLots, e270.trades - e265.trades), 1, 1, 1},
        {1, 5, 271, 0, 0, Avg(fin.tradedLots - e270.tradedLots, fin.trades - e270.trades), 1, 1, 1},
        // Types 2 and 3: the bar's lots and orders (unscaled); between boundaries from the last one.
        {2, 5, 0, (double)e0.buyLots, (double)e0.sellLots, (double)e0.tradedLots, 1, 1, 1},
        {2, 5, 7, (double)e7.buyLots - e5.buyLots, (double)e7.sellLots - e5.sellLots,
         (double)e7.tradedLots - e5.tradedLots, 1, 1, 1},
        {3, 5, 10, (double)e10.buyOrders - e5.buyOrders, (double)e10.sellOrders - e5.sellOrders,
         (double)e10.trades - e5.trades, 1, 1, 1},
        {2, 1, 7, 3000, 2500, 2000, 1, 1, 1},
        // Type 4: cumulative averages; 5 and 6 the cumulative fields.
        {4, 5, 7, Avg(e7.buyLots, e7.buyOrders), Avg(e7.sellLots, e7.sellOrders), Avg(e7.tradedLots, e7.trades), 1, 1, 1},
        {5, 5, 7, (double)e7.buyLots, (double)e7.sellLots, (double)e7.tradedLots, 1, 1, 1},
        {6, 5, 7, (double)e7.buyOrders, (double)e7.sellOrders, (double)e7.trades, 1, 1, 1},
        // Types 7 and 8: bid and offer less trades; series 2 hidden.
        {7, 5, 10, (double)(e10.buyLots - e5.buyLots) - (e10.tradedLots - e5.tradedLots),
         (double)(e10.sellLots - e5.sellLots) - (e10.tradedLots - e5.tradedLots), 0, 1, 1, 0},
        {8, 5, 10, (double)e10.buyLots - e10.tradedLots, (double)e10.sellLots - e10.tradedLots, 0, 1, 1, 0},
        // Types 9 and 10: bid less offer in series 2 only; type 10 in whole units of 100.
        {9, 5, 10, 0, 0, (double)(e10.buyLots - e5.buyLots) - (e10.sellLots - e5.sellLots), 0, 0, 1},
        {10, 5, 10, 0, 0, (double)((e10.buyLots - e10.sellLots) / 100 * 100), 0, 0, 1},
    };
    CBidAskSeries s;
    for (const TypeCase& t : cases)
    {
        s.Recompute(key.get(), t.nType, t.nFreq, "TSE.TW");
        ASSERT_EQ(272, s.GetCount());
        EXPECT_EQ(271, s.GetSessionLength());
        EXPECT_DOUBLE_EQ(t.v0, s.m_series[0][t.c]) << "type " << t.nType << " entry " << t.c;
        EXPECT_DOUBLE_EQ(t.v1, s.m_series[1][t.c]) << "type " << t.nType << " entry " << t.c;
        EXPECT_DOUBLE_EQ(t.v2, s.m_series[2][t.c]) << "type " << t.nType << " entry " << t.c;
        EXPECT_EQ(t.shown0, s.m_bShown[0]) << t.nType;
        EXPECT_EQ(t.shown1, s.m_bShown[1]) << t.nType;
        EXPECT_EQ(t.shown2, s.m_bShown[2]) << t.nType;
        EXPECT_EQ(100, s.GetDivisor());
        // The opening band for types 1-3 and 7-10 (kept while entry 0 stands above the range).
        if (t.nType >= 4 && t.nType <= 6)
        {
            EXPECT_FALSE(s.m_bBand) << t.nType;
        }
    }
}

TEST_F(BidAskSeriesTest, AnEntryWithoutTimeGivesZeroAndKeepsTheReference)
{
    AddBidAskSymbol(feed, "TSE.TW", 20);
    BidAskStatsTick blank = BidAskEntry(8);
    blank.time = 0;
    feed.Replace("TSE.TW", 2, 8, blank);
    auto key = Key("TSE.TW");
    CBidAskSeries s;
    s.Recompute(key.get(), 2, 1, "TSE.TW");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(0.0, s.m_series[k][8]) << k;
    // Entry 9's change is from entry 7: the blank entry did not become the reference.
    EXPECT_DOUBLE_EQ(6000, s.m_series[0][9]);
    EXPECT_DOUBLE_EQ(3000, s.m_series[0][7]);
}

TEST_F(BidAskSeriesTest, WithFreqFiveOnlyBoundariesAndTheLastEntryWidenTheRange)
{
    AddBidAskSymbol(feed, "TSE.TW", 9);
    // A jump between boundaries (entry 6) and at the last entry (8, not a boundary).
    BidAskStatsTick e6 = BidAskEntry(6), e8 = BidAskEntry(8);
    e6.buyLots += 90000;
    e8.buyLots += 40000;
    feed.Replace("TSE.TW", 2, 6, e6);
    feed.Replace("TSE.TW", 2, 8, e8);
    auto key = Key("TSE.TW");
    CBidAskSeries s;
    s.Recompute(key.get(), 2, 5, "TSE.TW");
    EXPECT_DOUBLE_EQ(93000, s.m_series[0][6]);
    EXPECT_DOUBLE_EQ(49000, s.m_series[0][8]);
    // The range's top comes from the last entry (490, rounded) and not from entry 6 (930).
    EXPECT_LT(s.m_dMax, 930);
    EXPECT_GE(s.m_dMax, 490);
    // Boundaries: entry 0 (09:00) and 5 (09:05); the last one found from the end is 5.
    EXPECT_TRUE(s.IsBoundary(5));
    EXPECT_FALSE(s.IsBoundary(6));
    EXPECT_EQ(5, s.NextBoundary(0));
    EXPECT_EQ(9, s.NextBoundary(5));
    EXPECT_EQ(0, s.PrevBoundary(5));
    EXPECT_EQ(-1, s.PrevBoundary(0));
    EXPECT_EQ(5, s.LastBoundary());
}

TEST_F(BidAskSeriesTest, TheUnscaledSymbolPlotsFieldsAsTheyAreAndItsMinimumStartsAtZero)
{
    AddBidAskSymbol(feed, "QVEI.TE", 30);
    AddBidAskSymbol(feed, "TSE.TW", 30);
    auto qvei = Key("QVEI.TE");
    auto tse = Key("TSE.TW");
    const struct
    {
        int nType;
        int q;
    } divisors[] = {{1, 100}, {2, 1}, {3, 1}, {4, 100}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}};
    for (const auto& d : divisors)
    {
        EXPECT_EQ(d.q, CBidAskSeries::Divisor(d.nType, "QVEI.TE")) << d.nType;
        EXPECT_EQ(100, CBidAskSeries::Divisor(d.nType, "TSE.TW")) << d.nType;
    }
    CBidAskSeries s;
    // Type 8 (cumulative bid less trades): well above 0 all session.
    s.Recompute(qvei.get(), 8, 5, "QVEI.TE");
    EXPECT_EQ(0, s.m_dMin);
    EXPECT_GE(s.m_dMax, 100000 + 1000 * 29);
    s.Recompute(tse.get(), 8, 5, "TSE.TW");
    EXPECT_GT(s.m_dMin, 0) << "an ordinary symbol's minimum starts at its first values";
    // Types 5 and 6 start at 0 for any symbol.
    s.Recompute(tse.get(), 5, 5, "TSE.TW");
    EXPECT_EQ(0, s.m_dMin);
    // Type 10 for the unscaled symbol: whole units of 1 are the field difference itself.
    s.Recompute(qvei.get(), 10, 5, "QVEI.TE");
    EXPECT_DOUBLE_EQ(50000 + 500 * 12, s.m_series[2][12]);
}

struct ScaleCase
{
    double m, M, om, oM;
    BOOL band;
    double wantm, wantM, wantom, wantoM;
    BOOL wantBand;
};

TEST(BidAskScale, RoundingThroughItsSteps)
{
    const ScaleCase cases[] = {
        // Empty series and small values: 0..3.
        {0, 0, 0, 0, FALSE, 0, 3, 4, 0, FALSE},
        {0, 2.4, 0, 0, FALSE, 0, 3, 4, 0, FALSE},
        // Step unit 2, span raised to a multiple of 3.
        {0, 4, 0, 0, FALSE, 0, 6, 7, 0, FALSE},
        // Step unit 5: 88 rounded up to 100, span 90; the minimum lowered to a multiple of 10.
        {12.3, 87.9, 0, 0, FALSE, 10, 100, 101, 0, FALSE},
        // Multiplier 10 (above 100): span a multiple of 50, then of 30.
        {0, 150, 0, 0, FALSE, 0, 150, 151, 0, FALSE},
        // Negative minimum; the opening range kept above the main range.
        {-12.5, 40.2, 0, 80.5, TRUE, -20, 70, 71, 81, TRUE},
        // The band is cleared when its top is not above the main top; a fractional opening range.
        {0, 10, 1.5, 12.7, TRUE, 0, 12, 13, 13, TRUE},
        {0, 10, 1.5, 11.2, TRUE, 0, 12, 13, 12, FALSE},
    };
    for (const ScaleCase& c : cases)
    {
        double m = c.m, M = c.M, om = c.om, oM = c.oM;
        BOOL band = c.band;
        CBidAskSeries::RoundScale(m, M, om, oM, band);
        EXPECT_EQ(c.wantm, m) << c.m << ".." << c.M;
        EXPECT_EQ(c.wantM, M) << c.m << ".." << c.M;
        EXPECT_EQ(c.wantom, om) << c.m << ".." << c.M;
        EXPECT_EQ(c.wantoM, oM) << c.m << ".." << c.M;
        EXPECT_EQ(c.wantBand, band) << c.m << ".." << c.M;
    }
}

TEST_F(BidAskSeriesTest, AMissingTradingSessionGivesNoSeries)
{
    const INT32 sessions[] = {0, -1, (INT32)0x80000000, 13300900};
    for (INT32 t : sessions)
    {
        feed.symbols.clear();
        AddBidAskSymbol(feed, "TSE.TW", 20, t);
        auto key = Key("TSE.TW");
        CBidAskSeries s;
        s.Recompute(key.get(), 5, 5, "TSE.TW");
        EXPECT_EQ(0, s.GetCount()) << t;
        EXPECT_EQ(0u, s.m_series[0].size()) << t;
        EXPECT_EQ(0, s.GetSessionLength()) << t;
        EXPECT_EQ(0, s.m_dMin) << t;
        EXPECT_EQ(3, s.m_dMax) << t;
        EXPECT_EQ(-1, s.LastBoundary()) << t;
    }
    CBidAskSeries none;
    none.Recompute(NULL, 2, 5, "TSE.TW");
    EXPECT_EQ(0, none.GetCount());
    EXPECT_FALSE(none.m_bBand);
}

TEST_F(BidAskSeriesTest, IndexesFromTheSessionStayWithinTheEntries)
{
    // A three-minute session: the close-minute entry (2) would look five entries back.
    AddBidAskSymbol(feed, "TSE.TW", 3, 9000902);
    auto key = Key("TSE.TW");
    CBidAskSeries s;
    s.Recompute(key.get(), 1, 1, "TSE.TW");
    ASSERT_EQ(3, s.GetCount());
    EXPECT_EQ(3, s.GetSessionLength());
    const BidAskStatsTick e0 = BidAskEntry(0), e2 = BidAskEntry(2);
    EXPECT_DOUBLE_EQ(Avg(e2.buyLots - e0.buyLots, e2.buyOrders - e0.buyOrders), s.m_series[0][2]);
    // Fewer entries than the session: no entry is "one past the close".
    feed.symbols.clear();
    AddBidAskSymbol(feed, "TSE.TW", 2, 9001330);
    auto shorter = Key("TSE.TW");
    s.Recompute(shorter.get(), 1, 1, "TSE.TW");
    EXPECT_EQ(2, s.GetCount());
}

TEST_F(BidAskSeriesTest, TheCompleteEntrySearchStopsAtTheLastEntryAndKeepsTheReference)
{
    AddBidAskSymbol(feed, "TSE.TW", 12);
    // From entry 5 on, the sell orders are missing.
    for (int i = 5; i < 12; ++i)
    {
        BidAskStatsTick t = BidAskEntry(i);
        t.sellOrders = -1;
        feed.Replace("TSE.TW", 2, i, t);
    }
    auto key = Key("TSE.TW");
    CBidAskSeries s;
    s.Recompute(key.get(), 3, 5, "TSE.TW");
    EXPECT_EQ(0, s.CompleteEntry(5, 0));
    EXPECT_EQ(3, s.CompleteEntry(10, 3));
    EXPECT_EQ(0, s.CompleteEntry(0, 7));
    // Entry 11's buy orders change from entry 0, the reference kept.
    EXPECT_DOUBLE_EQ(1100, s.m_series[0][11]);
}

TEST_F(BidAskSeriesTest, ValuesMapToPixelsAndBack)
{
    AddBidAskSymbol(feed, "TSE.TW", 10);
    auto key = Key("TSE.TW");
    CBidAskSeries s;
    s.Recompute(key.get(), 5, 5, "TSE.TW");
    // Range 0..3000 shown over rows 10..310.
    EXPECT_EQ(309, s.ValueToY(0, 10, 310, 0, 3000));
    EXPECT_EQ(10, s.ValueToY(300000, 10, 310, 0, 3000));
    EXPECT_EQ(159, s.ValueToY(150000, 10, 310, 0, 3000));
    EXPECT_EQ(10, s.ValueToY(1e12, 10, 310, 0, 3000)) << "clamped";
    EXPECT_DOUBLE_EQ(150000, s.YToValue(159, 10, 310, 0, 3000));
    EXPECT_DOUBLE_EQ(0, s.YToValue(400, 10, 310, 0, 3000)) << "clamped";
}

} // namespace
