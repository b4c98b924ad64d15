// The real-time indicator series: its builders over the scripted feed's tick lists, the
// derivations, line counts, fixed-range flags and the value range.
#include "RealtimeIndicator.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

#pragma pack(push, 1)
// An order-count tick (tick type 3): time, bid and ask sizes and counts, deals.
struct OrderCountTick
{
    INT32 time, bidSize, bidCount, askSize, askCount, deals, dealCount;
};
// A best-five tick (tick type 15): time, bid size and amount, ask size and amount.
struct BestFiveTick
{
    INT32 time, bidSize, bidAmount, askSize, askAmount;
};
#pragma pack(pop)

// Data goes from the scripted feed into the key and from there into the series. A test therefore
// adds the symbol and its ticks first, then calls Open to load the lists into the key, then Build
// to compute the points.
class RealtimeIndicatorSeries : public ::testing::Test
{
protected:
    void SetUp() override { ovStockSetFeed(&feed); }
    void TearDown() override { ovStockSetFeed(NULL); }

    void AddSymbol(int nType = 1) { AddTickSymbol(feed, kID, nType); }
    void AddTrade(int nTime, int nPrice, int nVolume, char side)
    {
        feed.Add(kID, 1, 1, TradeTick(nTime, nPrice, nVolume, side));
    }
    void AddOrders(int nTime, int nBid, int nAsk, int nDeals)
    {
        feed.Add(kID, 2, 3, OrderCountTick{nTime, nBid, 0, nAsk, 0, nDeals, 0});
    }
    // Lists have to be named here to be loaded. Code 21 reads lists 8 and 2, for example, so its
    // tests open {1, 2, 8}.
    void Open(std::vector<int> lists = {1})
    {
        ASSERT_TRUE(key.Setup(kID, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        for (int n : lists)
            key.UpdateTick(n, 0, 0);
    }
    // Builds the code with the line count and fixed flag the chart would give it.
    CRealtimeIndicatorSeries& Build(int nCode, BOOL bExpected = TRUE)
    {
        // The line count depends on the symbol type, so the key must be open by now. The reset
        // destroys the former series, and a reference got from an earlier Build is dead after it.
        series.reset(new CRealtimeIndicatorSeries(nCode,
                                                  CRealtimeIndicatorSeries::GetLineCountOf(nCode, key.GetSymbolType()),
                                                  CRealtimeIndicatorSeries::IsFixedRangeCode(nCode)));
        EXPECT_EQ(bExpected, series->Build(&key, nCode)) << nCode;
        return *series;
    }
    const RealtimeIndicatorPoint& Last() { return series->GetPoints()[series->GetCount() - 1]; }

    static constexpr const char* kID = "2330.TW";
    CScriptedStockFeed feed;
    CStockKey key;
    std::unique_ptr<CRealtimeIndicatorSeries> series;
};

// The first trade opens the series at 0 and its volume of 5 is left out: side '2' ends at 3, not
// 8, and side '1' at 4. Both sides then have one counted trade.
TEST_F(RealtimeIndicatorSeries, TradeSidesSkipTheFirstTick)
{
    AddSymbol();
    AddTrade(32400, 590, 5, '2');
    AddTrade(32401, 591, 3, '2');
    AddTrade(32402, 590, 4, '1');
    Open();
    Build(1);
    ASSERT_EQ(3, series->GetCount());
    const RealtimeIndicatorPoint& first = series->GetPoints()[0];
    EXPECT_EQ(32400, first.nTime);
    EXPECT_EQ(0, first.dValue1);
    EXPECT_EQ(0, first.dValue2);
    EXPECT_EQ(32402, Last().nTime);
    EXPECT_EQ(3, Last().dValue1); // ask side
    EXPECT_EQ(4, Last().dValue2); // bid side
    EXPECT_EQ(1, Last().nCountA);
    EXPECT_EQ(1, Last().nCountB);

    Build(2);
    EXPECT_EQ(RTI_NOVALUE, series->GetPoints()[0].dValue3); // both volumes 0
    EXPECT_NEAR(3.0 / 7 * 100, Last().dValue3, 1e-9);

    Build(3); // averages per trade
    // Both sides have one counted trade, so the averages 3 / 1 and 4 / 1 equal the sums.
    EXPECT_EQ(3, Last().dValue1);
    EXPECT_EQ(4, Last().dValue2);
}

// A price is compared with the one before it: 100 to 101 adds 6 to the rises, 101 to 99 adds 8 to
// the falls, and the trades at an unchanged price, 7 and -3, add nothing. The trade side plays no
// part, as the rise was a side '1' trade.
TEST_F(RealtimeIndicatorSeries, PriceChangesAddTheVolumeOfRisesAndFalls)
{
    AddSymbol();
    AddTrade(32400, 100, 5, '1');
    AddTrade(32401, 101, 6, '1');
    AddTrade(32402, 101, 7, '1');
    AddTrade(32403, 99, 8, '2');
    AddTrade(32404, 99, -3, '2');
    Open();
    Build(7);
    ASSERT_EQ(5, series->GetCount());
    EXPECT_EQ(6, Last().dValue1);
    EXPECT_EQ(8, Last().dValue2);
    EXPECT_EQ(1, Last().nCountA);
    EXPECT_EQ(1, Last().nCountB);
    Build(8);
    EXPECT_NEAR(6.0 / 14 * 100, Last().dValue3, 1e-9);
}

// The size pairs 10/0, 0/8 and 6/2 go through four codes that differ in which zeros they refuse.
// The plain ratio gives 100, 0 and 6 / 8 = 75; the plain difference takes a first value of 0 (0 -
// 8 = -8) but not a second.
TEST_F(RealtimeIndicatorSeries, OrderCountCodesGiveNoValueWhereTheirGuardsFail)
{
    AddSymbol(2);
    AddOrders(32400, 10, 0, 3); // ask side 0
    AddOrders(32401, 0, 8, 3);  // bid side 0
    AddOrders(32402, 6, 2, 3);
    AddOrders(0, 6, 2, 3);      // no time: no point
    Open({1, 2});
    struct Case
    {
        int nCode;
        double v[4];
    } cases[] = {
        {14, {100, 0, 75, 0}},                        // ratio
        {39, {RTI_NOVALUE, RTI_NOVALUE, 75, 0}},      // strict ratio: one side 0 gives none
        {15, {RTI_NOVALUE, -8, 4, 0}},                // difference: none unless the second is above 0
        {40, {RTI_NOVALUE, RTI_NOVALUE, 4, 0}},       // and none unless the first is too
    };
    for (const Case& c : cases) {
        Build(c.nCode);
        // The tick without time still takes a slot, so point and tick indices stay equal; its
        // nTime of 0 tells it apart from a real point.
        ASSERT_EQ(4, series->GetCount());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.v[i], series->GetPoints()[i].dValue3) << c.nCode << " point " << i;
        EXPECT_EQ(0, series->GetPoints()[3].nTime) << c.nCode;
    }
    Build(13); // three lines: the fields as they are
    EXPECT_EQ(6, series->GetPoints()[2].dValue1);
    EXPECT_EQ(2, series->GetPoints()[2].dValue2);
    EXPECT_EQ(3, series->GetPoints()[2].dValue3);
    EXPECT_EQ(3, series->GetLineCount());
}

// The expected 50 is the best-five bid size over the orders left after the deals: 50 / (200 - 100)
// * 100. The ask side gives 70 / (300 - 100) * 100 = 35. At the second time 100 - 100 leaves
// nothing to divide by, so the point has no value.
TEST_F(RealtimeIndicatorSeries, BuyingAggressionIsForIndicesAndNeedsOrdersAboveTheDeals)
{
    AddSymbol(2);
    feed.Add(kID, 8, 15, BestFiveTick{32400, 50, 0, 70, 0});
    feed.Add(kID, 8, 15, BestFiveTick{32401, 50, 0, 70, 0});
    AddOrders(32400, 200, 300, 100);
    AddOrders(32401, 100, 300, 100); // orders equal to the deals
    Open({1, 2, 8});
    Build(21);
    ASSERT_EQ(2, series->GetCount());
    EXPECT_EQ(50, series->GetPoints()[0].dValue3);
    EXPECT_EQ(RTI_NOVALUE, series->GetPoints()[1].dValue3);
    Build(22);
    EXPECT_EQ(35, series->GetPoints()[0].dValue3);
}

// For a stock the build still succeeds and makes one point, but with time 0 and value 0, not the
// no-value marker. Only nTime shows that it is unfilled.
TEST_F(RealtimeIndicatorSeries, BuyingAggressionOfAStockIsSizedButNotFilled)
{
    AddSymbol(1);
    feed.Add(kID, 8, 15, BestFiveTick{32400, 50, 0, 70, 0});
    AddOrders(32400, 200, 300, 100);
    Open({1, 2, 8});
    Build(21);
    ASSERT_EQ(1, series->GetCount());
    EXPECT_EQ(0, series->GetPoints()[0].nTime);
    EXPECT_EQ(0, series->GetPoints()[0].dValue3);
}

TEST_F(RealtimeIndicatorSeries, WithoutTicksTheBuildFailsAndClearsThePoints)
{
    AddSymbol();
    AddTrade(32400, 590, 5, '2');
    Open();
    Build(1);
    EXPECT_EQ(1, series->GetCount());
    feed.symbols[kID].lists[1].bytes.clear();
    key.ClearBuffer(1);
    key.UpdateTick(1, 0, 0);
    // Called on the same object, not through the fixture's Build, which would make a new series
    // and so could not show that old points are cleared.
    EXPECT_FALSE(series->Build(&key, 1));
    EXPECT_EQ(0, series->GetCount());
    EXPECT_EQ(NULL, series->GetPoints());
    // Unknown codes build nothing and succeed; no stock data object fails.
    for (int nCode : {0, 63, -100})
        EXPECT_TRUE(series->Build(&key, nCode)) << nCode;
    EXPECT_FALSE(series->Build(NULL, 1));
}

// ---------------------------------------------------------------------------------------------
// Derivations over single points

RealtimeIndicatorPoint Point(double v1, double v2, double v3 = 0, int a = 0, int b = 0)
{
    // The structure holds time and counts before the values, unlike the parameter order.
    RealtimeIndicatorPoint pt = {32400, a, b, v1, v2, v3};
    return pt;
}

// A ratio is v1 / (v1 + v2) * 100, so 3 and 1 give 75. The marker is an ordinary number to
// arithmetic, and as an unguarded first value it would pass as a ratio near 100; the inputs have
// to be tested first.
TEST(RealtimeIndicatorDerivation, RatiosGiveNoValueForAZeroSumOrAnInputWithoutValue)
{
    typedef CRealtimeIndicatorSeries S;
    const double N = RTI_NOVALUE;
    struct Case
    {
        int nDerivation;
        // v3Before is put into dValue3 ahead of the call. With 55 there, a derivation that just
        // returned early would leave 55 and fail the comparison.
        double v1, v2, v3Before, v3;
    } cases[] = {
        {S::DERIVE_RATIO, 3, 1, 0, 75},
        {S::DERIVE_RATIO, 0, 0, 0, N},
        {S::DERIVE_RATIO, 5, -5, 0, N},    // sum 0
        {S::DERIVE_RATIO, N, 10, 0, N},    // not about 100 %
        {S::DERIVE_RATIO, 10, N, 0, N},
        {S::DERIVE_STRICT_RATIO, 3, 1, 0, 75},
        {S::DERIVE_STRICT_RATIO, 3, 0, 0, N},
        {S::DERIVE_STRICT_RATIO, N, 10, 0, N},
        {S::DERIVE_GUARDED_RATIO, 3, 1, 0, 75},
        {S::DERIVE_GUARDED_RATIO, 0, 1, 0, N},
        {S::DERIVE_GUARDED_RATIO, N, 1, 0, N},
        {S::DERIVE_GUARDED_RATIO, -1, 1, 0, N}, // sum 0
        {S::DERIVE_DIFFERENCE, 3, 1, 0, 2},
        {S::DERIVE_DIFFERENCE, 3, 0, 0, N},
        {S::DERIVE_DIFFERENCE, N, 1, 0, N},
        {S::DERIVE_FIRST_GUARDED_DIFFERENCE, 0, 1, 0, N},
        {S::DERIVE_FIRST_GUARDED_DIFFERENCE, 3, 1, 0, 2},
        {S::DERIVE_PERCENT_OF_SECOND, 25, 50, 0, 50},
        {S::DERIVE_PERCENT_OF_SECOND, 25, 0, 55, N}, // no value, not the value it had
        {S::DERIVE_PERCENT_OF_SECOND, N, 50, 55, N},
        {S::DERIVE_PERCENT_OF_SECOND, 25, N, 55, N},
    };
    for (const Case& c : cases) {
        RealtimeIndicatorPoint pt = Point(c.v1, c.v2, c.v3Before);
        S::Derive(pt, c.nDerivation);
        EXPECT_EQ(c.v3, pt.dValue3) << c.nDerivation << ": " << c.v1 << ", " << c.v2;
    }
}

TEST(RealtimeIndicatorDerivation, AveragesAndHundredths)
{
    typedef CRealtimeIndicatorSeries S;
    // Averages divide a value by its own count: 30 / 3 = 10, while 40 with count 0 is not divided.
    RealtimeIndicatorPoint pt = Point(30, 40, 0, 3, 0);
    S::Derive(pt, S::DERIVE_AVERAGE);
    EXPECT_EQ(10, pt.dValue1);
    EXPECT_EQ(40, pt.dValue2); // count 0: left as it was
    // The averages 30 / 3 and 10 / 1 are both 10, which gives 50; the raw sums would give 75.
    pt = Point(30, 10, 0, 3, 1);
    S::Derive(pt, S::DERIVE_AVERAGE_RATIO);
    EXPECT_EQ(50, pt.dValue3);
    pt = Point(300, 500, 700);
    S::Derive(pt, S::DERIVE_HUNDREDTH);
    EXPECT_EQ(3, pt.dValue1);
    EXPECT_EQ(5, pt.dValue2);
    EXPECT_EQ(7, pt.dValue3);
    pt = Point(300, 100);
    S::Derive(pt, S::DERIVE_RATIO_HUNDREDTH);
    EXPECT_EQ(75, pt.dValue3);
    EXPECT_EQ(3, pt.dValue1);
    pt = Point(0, 100);
    S::Derive(pt, S::DERIVE_GUARDED_RATIO_HUNDREDTH);
    EXPECT_EQ(RTI_NOVALUE, pt.dValue3);
    EXPECT_EQ(100, pt.dValue2); // no ratio made: left as it was
}

// Code 17 has three lines for types 2 and 11 but two for type 1, so a line count holds only for
// the symbol type it was asked for. The fixed range is asked by code alone.
TEST(RealtimeIndicatorCatalogue, LineCountsAndFixedRanges)
{
    typedef CRealtimeIndicatorSeries S;
    struct Case
    {
        int nCode, nSymbolType, nLines;
        BOOL bFixed;
    } cases[] = {
        {1, 1, 2, FALSE},  {2, 1, 1, TRUE},   {13, 1, 3, FALSE}, {45, 2, 3, FALSE}, {17, 2, 3, FALSE},
        {17, 11, 3, FALSE}, {17, 1, 2, FALSE}, {36, 1, 1, TRUE},  {37, 13, 1, FALSE}, {50, 9, 1, TRUE},
        {49, 9, 2, FALSE}, {44, 9, 1, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nLines, S::GetLineCountOf(c.nCode, c.nSymbolType)) << c.nCode << "/" << c.nSymbolType;
        EXPECT_EQ(c.bFixed, S::IsFixedRangeCode(c.nCode)) << c.nCode;
    }
    // The tick lists a code reads.
    const int lists[][3] = {{2, 1, 0},  {5, 8, 0},  {10, 4, 0},  {12, 5, 0},  {21, 8, 2},  {26, 19, 0},
                            {27, 20, 0}, {33, 6, 0}, {35, 7, 0},  {37, 1, 0},  {44, 1, 0},  {46, 2, 0},
                            {51, 21, 0}, {59, 22, 0}, {62, 21, 0}, {0, 0, 0},  {63, 0, 0}};
    for (const auto& l : lists) {
        // A 0 in the table means no list, so {21, 8, 2} expects two lists and {2, 1, 0} one.
        // Entries past the returned count are not read.
        int got[2] = {0, 0};
        const int n = S::GetTickLists(l[0], got);
        EXPECT_EQ(l[1] == 0 ? 0 : (l[2] == 0 ? 1 : 2), n) << l[0];
        EXPECT_EQ(l[1], n > 0 ? got[0] : 0) << l[0];
        EXPECT_EQ(l[2], n > 1 ? got[1] : 0) << l[0];
    }
    std::vector<int> codes;
    GetRealtimeIndicatorCodes(2, codes);
    const std::vector<int> expected = {9, 10, 11, 12, 13, 14, 15, 45, 17, 18, 5, 6, 19, 20, 23, 24, 25, 26,
                                       27, 28, 29, 30, 31, 32, 33, 34, 35, 7, 8};
    EXPECT_EQ(expected, codes);
    // The vector still holds the former codes, so an empty result shows that they are cleared and
    // not added to.
    GetRealtimeIndicatorCodes(10, codes);
    EXPECT_TRUE(codes.empty());
}

TEST(RealtimeIndicatorCatalogue, NamesOfTheCodes)
{
    // The ids are 43300 plus the code, so 43302 names code 2.
    struct Case
    {
        UINT id;
        const char* text;
    } cases[] = {{43301, "內外盤成交線"}, {43302, "內外盤成交比"}, {43336, "資金流向"},
                 {43351, "Delta"},        {43359, "量P/C"},        {43362, "時間價值"}};
    for (const Case& c : cases) {
        CString s;
        EXPECT_TRUE(s.LoadString(c.id)) << c.id;
        EXPECT_STREQ(c.text, s) << c.id;
    }
}

// ---------------------------------------------------------------------------------------------
// Value range

TEST_F(RealtimeIndicatorSeries, RangeRunsOverTheLinesSkippingPointsWithoutTimeOrValue)
{
    // The points are 10/4, one without time, 20/1 and 12/2. The 900s would be the top if time were
    // not checked; without them the two lines span 1 to 20.
    AddSymbol(2);
    AddOrders(32400, 10, 4, 3);
    AddOrders(0, 900, 900, 900); // no time
    AddOrders(32402, 20, 1, 3);
    AddOrders(32403, 12, 2, 3);
    Open({1, 2});
    Build(38); // two lines: sizes
    BOOL bChanged = FALSE;
    ASSERT_TRUE(series->ComputeRange(0, 3, &bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(20, series->GetTop());
    EXPECT_EQ(1, series->GetBottom());
    ASSERT_TRUE(series->ComputeRange(0, 3, &bChanged));
    EXPECT_FALSE(bChanged);
    // Both ends are included, so 3..3 covers the single point 12/2.
    ASSERT_TRUE(series->ComputeRange(3, 3, &bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(12, series->GetTop());
    EXPECT_EQ(2, series->GetBottom());

    Build(15); // one line: value 3, the point without a value skipped
    ASSERT_TRUE(series->ComputeRange(0, 3, NULL));
    EXPECT_EQ(19, series->GetTop());
    EXPECT_EQ(6, series->GetBottom());

    Build(14); // fixed
    ASSERT_TRUE(series->ComputeRange(0, 0, NULL));
    EXPECT_EQ(100, series->GetTop());
    EXPECT_EQ(0, series->GetBottom());

    // Four points make 3 the last valid index, so 4 fails at either end, as do a negative start
    // and a reversed pair.
    const int bad[][2] = {{-1, 2}, {2, 1}, {4, 4}, {0, 4}};
    for (const auto& b : bad)
        EXPECT_FALSE(series->ComputeRange(b[0], b[1], NULL)) << b[0] << ".." << b[1];
}

} // namespace
