// The point-and-figure column builder: prices in four decimals, box sizes, the tick and high/low
// methods, history read in blocks and the live data of the current period.
#include "TAObjFixture.h"

#include "KChartModeData.h"
#include "OXChartData.h"

namespace {

class OXChartDataTest : public CTAObjFixture
{
protected:
    // Settings of a frequency with the three OX parameters.
    void Settings(int nFreq, int nBoxMode, int nBoxParam, int nReversal)
    {
        mode.SetFreq(nFreq);
        mode.SetOXParamAll(0, nBoxMode);
        mode.SetOXParamAll(1, nBoxParam);
        mode.SetOXParamAll(2, nReversal);
    }
    static OVHistData Bar(INT32 nDate, INT32 nHigh, INT32 nLow, INT32 nClose)
    {
        OVHistData b = {};
        b.nDate = nDate;
        b.nHigh = nHigh;
        b.nLow = nLow;
        b.nClose = nClose;
        b.nOpen = nClose;
        return b;
    }
    static OVServiceBar ServiceBar(INT32 nDate, INT32 nHigh, INT32 nLow, INT32 nClose)
    {
        OVServiceBar b = {};
        b.nDate = nDate;
        b.nOpen = nClose;
        b.nHigh = nHigh;
        b.nLow = nLow;
        b.nClose = nClose;
        b.nVolume = 10;
        return b;
    }
    CKChartModeData mode;
    COXChartData data;
};

TEST_F(OXChartDataTest, PricesAreTakenToFourDecimals)
{
    struct Case
    {
        INT32 nPrice;
        int nDecimals;
        INT32 nExpected;
    } cases[] = {{10000, 2, 1000000}, {12345, 4, 12345}, {123456, 5, 12345}, {1005, 1, 1005000},
                 {7, 0, 70000},       {-15, 2, -1500},   {1234567, 7, 1234}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, COXChartData::NormalizePrice(c.nPrice, c.nDecimals)) << c.nPrice << "/" << c.nDecimals;
}

TEST_F(OXChartDataTest, BoxModeOneTakesItsShareOfTheNewestDailyClose)
{
    // A daily close of 100.00 with two decimals and the default parameter 50: 0.5 % of 100.
    SetHistory(KCHART_FREQ_DAY, {ServiceBar(20240610, 10100, 9900, 10000)}, 20240610);
    MakeKeyWithDecimals(2);
    data.SetParams(1, 50, 3, 8, 2);
    EXPECT_EQ(5000, data.ComputeBoxSize(key));

    // Mode 0 takes the parameter itself; below one it becomes one, and so does the reversal.
    data.SetParams(0, 2500, 0, 8, 2);
    EXPECT_EQ(2500, data.ComputeBoxSize(key));
    EXPECT_EQ(1, data.GetReversal());
    data.SetParams(0, 0, 3, 8, 2);
    EXPECT_EQ(1, data.ComputeBoxSize(key));
    // Another mode keeps the size it had.
    data.SetParams(7, 9999, 3, 8, 2);
    EXPECT_EQ(1, data.ComputeBoxSize(key));
}

TEST_F(OXChartDataTest, TicksStartAColumnOnlyWhenTheirCeilingBoxMoves)
{
    data.SetParams(0, 10000, 3, 1, 4);
    ASSERT_TRUE(data.AddTick(20240610, 90000, 1005000, 0));
    ASSERT_TRUE(data.AddTick(20240610, 90001, 1010000, 1));
    // Both round up to 101: no column yet.
    EXPECT_EQ(0, data.GetColumnCount());
    ASSERT_TRUE(data.AddTick(20240610, 90002, 1012000, 2));
    ASSERT_EQ(1, data.GetColumnCount());
    const COXColumn* c = data.GetColumn(0);
    EXPECT_EQ(1, c->nDirection);
    EXPECT_EQ(1010000, c->nLowBox);
    EXPECT_EQ(1010000, c->nHighBox);
    EXPECT_EQ(3, c->nRecordCount);
    EXPECT_EQ(1005000, c->nOpen);
    EXPECT_EQ(1012000, c->nClose);
    EXPECT_EQ(90000, c->nTime);
    // Ticks without a time or a price are skipped.
    ASSERT_TRUE(data.AddTick(20240610, 0, 2000000, 3));
    ASSERT_TRUE(data.AddTick(20240610, 90003, 0, 4));
    EXPECT_EQ(3, data.GetColumn(0)->nRecordCount);
}

TEST_F(OXChartDataTest, AnXColumnTurnsOnlyAfterTheReversalCount)
{
    data.SetParams(0, 10000, 3, 1, 4);
    // 100.5 and 101 set the reference 101; 110 makes the X column 101 to 110.
    ASSERT_TRUE(data.AddTick(20240610, 90000, 1005000, 0));
    ASSERT_TRUE(data.AddTick(20240610, 90001, 1010000, 1));
    ASSERT_TRUE(data.AddTick(20240610, 90002, 1100000, 2));
    ASSERT_EQ(1, data.GetColumnCount());
    EXPECT_EQ(1100000, data.GetColumn(0)->nHighBox);
    // 108: two boxes down, fewer than three.
    ASSERT_TRUE(data.AddTick(20240610, 90003, 1080000, 3));
    EXPECT_EQ(1, data.GetColumnCount());
    EXPECT_EQ(1080000, data.GetColumn(0)->nClose);
    // 107: an O column from 109 down to 107, the second of the day.
    ASSERT_TRUE(data.AddTick(20240610, 90004, 1070000, 4));
    ASSERT_EQ(2, data.GetColumnCount());
    const COXColumn* o = data.GetColumn(1);
    EXPECT_EQ(0, o->nDirection);
    EXPECT_EQ(1090000, o->nHighBox);
    EXPECT_EQ(1070000, o->nLowBox);
    EXPECT_EQ(1, o->nSequence);
    EXPECT_EQ(4, o->nFirstRecord);
    EXPECT_EQ(1, o->nRecordCount);
    EXPECT_EQ(1100000, data.GetHighestBox());
    EXPECT_EQ(1010000, data.GetLowestBox());
    // A tick of the next day that turns up again starts that day's first column.
    ASSERT_TRUE(data.AddTick(20240611, 90000, 1110000, 5));
    ASSERT_EQ(3, data.GetColumnCount());
    EXPECT_EQ(0, data.GetColumn(2)->nSequence);
    EXPECT_EQ(1080000, data.GetColumn(2)->nLowBox);
    EXPECT_EQ(1110000, data.GetColumn(2)->nHighBox);
}

TEST_F(OXChartDataTest, BarsWithinFewerBoxesThanTheReversalBuildNoColumn)
{
    data.SetParams(0, 10000, 3, 8, 2);
    // Highs and lows between 100 and 102: two boxes.
    ASSERT_TRUE(data.AddBar(Bar(20240603, 10200, 10000, 10100), 0));
    ASSERT_TRUE(data.AddBar(Bar(20240604, 10150, 10050, 10100), 1));
    EXPECT_EQ(0, data.GetColumnCount());
    EXPECT_FALSE(data.HasData());
    // A bar up to 103.5: the first column spans 100 to 103, X as it closes in the upper half.
    ASSERT_TRUE(data.AddBar(Bar(20240605, 10350, 10100, 10300), 2));
    ASSERT_EQ(1, data.GetColumnCount());
    const COXColumn* c = data.GetColumn(0);
    EXPECT_EQ(1, c->nDirection);
    EXPECT_EQ(1000000, c->nLowBox);
    EXPECT_EQ(1030000, c->nHighBox);
    EXPECT_EQ(1020000, c->nOpen);
    EXPECT_EQ(1035000, c->nClose);
    EXPECT_EQ(3, c->nRecordCount);
    EXPECT_EQ(20240603, c->nDate);
    // A bar without a low takes no part.
    ASSERT_TRUE(data.AddBar(Bar(20240606, 10900, 0, 10800), 3));
    EXPECT_EQ(1030000, data.GetColumn(0)->nHighBox);
    // Down to 99.2: ceiling 100, three boxes under 103: an O column from 102 to 100.
    ASSERT_TRUE(data.AddBar(Bar(20240607, 10250, 9920, 9950), 4));
    ASSERT_EQ(2, data.GetColumnCount());
    EXPECT_EQ(0, data.GetColumn(1)->nDirection);
    EXPECT_EQ(1020000, data.GetColumn(1)->nHighBox);
    EXPECT_EQ(1000000, data.GetColumn(1)->nLowBox);
    EXPECT_EQ(992000, data.GetColumn(1)->nOpen);
}

TEST_F(OXChartDataTest, MinuteBarsWithoutATimeTakeNoPart)
{
    data.SetParams(0, 10000, 1, 3, 2);
    OVHistData b = Bar(20240603, 10500, 10000, 10400);
    EXPECT_FALSE(data.IsBarUsable(b));
    b.nTime = 90100;
    EXPECT_TRUE(data.IsBarUsable(b));
    data.SetParams(0, 10000, 1, 8, 2);
    b.nTime = 0;
    EXPECT_TRUE(data.IsBarUsable(b));
}

TEST_F(OXChartDataTest, OnlyTheSamePeriodOfTheSameYearIsCurrent)
{
    struct Case
    {
        INT32 a, b;
        int nFreq;
        BOOL bSame;
    } cases[] = {
        // 7 June 2023 and 12 June 2024 are both in week 23.
        {20230607, 20240612, 9, FALSE},
        {20230607, 20240612, 12, FALSE},
        {20240610, 20240612, 9, TRUE},
        {20240607, 20240610, 9, FALSE},
        {20230612, 20240612, 10, FALSE},
        {20240601, 20240630, 13, TRUE},
        {20240612, 20240612, 8, TRUE},
        {20240611, 20240612, 11, FALSE},
        {0, 20240612, 8, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bSame, COXChartData::IsSamePeriod(c.a, c.b, c.nFreq)) << c.a << " " << c.b << " " << c.nFreq;
}

TEST_F(OXChartDataTest, AWeekBarOfTheSameWeekNumberAYearEarlierGetsTheLiveBarBesideIt)
{
    // The newest stored week bar is of week 23 of 2023; the quote is of week 23 of 2024 and falls
    // to 90.
    SetHistory(9, {ServiceBar(20230531, 10000, 9000, 9500), ServiceBar(20230607, 10500, 9800, 10400)}, 20230607);
    SetQuote(20240612, 10000, 10200, 9000, 1000);
    Trade(9 * 3600, 9100, 1);
    MakeKeyWithDecimals(2);
    Settings(9, 0, 10000, 3);
    ASSERT_TRUE(data.Load(&mode, key, 20));
    EXPECT_FALSE(data.IsLastRecordCurrent(key));
    EXPECT_EQ(2, data.GetStoredCount());
    EXPECT_EQ(1, data.GetLiveCount());
    // The stored X column kept its bars; the live bar turned down in a column of its own.
    ASSERT_EQ(2, data.GetColumnCount());
    EXPECT_EQ(1050000, data.GetColumn(0)->nHighBox);
    EXPECT_EQ(2, data.GetColumn(0)->nRecordCount);
    const COXColumn* pLast = data.GetColumn(1);
    EXPECT_EQ(0, pLast->nDirection);
    EXPECT_EQ(900000, pLast->nLowBox);
    EXPECT_EQ(1040000, pLast->nHighBox);
    EXPECT_EQ(-1, pLast->nFirstRecord);
    EXPECT_EQ(20240612, pLast->nDate);
}

TEST_F(OXChartDataTest, ABarOfTheQuotesWeekIsRaisedInPlace)
{
    SetHistory(9, {ServiceBar(20240603, 10000, 9000, 9500), ServiceBar(20240610, 10500, 9800, 10400)}, 20240610);
    SetQuote(20240612, 12000, 12500, 11800, 1000);
    Trade(9 * 3600, 12400, 1);
    MakeKeyWithDecimals(2);
    Settings(9, 0, 10000, 3);
    ASSERT_TRUE(data.Load(&mode, key, 20));
    EXPECT_TRUE(data.IsLastRecordCurrent(key));
    EXPECT_EQ(0, data.GetLiveCount());
    ASSERT_EQ(1, data.GetColumnCount());
    EXPECT_EQ(1250000, data.GetColumn(0)->nHighBox);
    EXPECT_EQ(900000, data.GetColumn(0)->nLowBox);
    // Merging again replays the same bar: the same column.
    ASSERT_TRUE(data.MergeLive(&mode, key, 20));
    ASSERT_EQ(1, data.GetColumnCount());
    EXPECT_EQ(1250000, data.GetColumn(0)->nHighBox);
    EXPECT_EQ(2, data.GetColumn(0)->nRecordCount);
}

TEST_F(OXChartDataTest, LiveTicksAfterTheStoredOnesBuildTheColumn)
{
    // 100.5 and 101.0 (one decimal) are the day's ticks when the chart opens.
    SetQuote(20240610, 1005, 1012, 1005, 100);
    Trade(9 * 3600, 1005, 1);
    Trade(9 * 3600 + 1, 1010, 1);
    MakeKeyWithDecimals(1);
    Settings(1, 0, 10000, 3);
    ASSERT_TRUE(data.Load(&mode, key, 20));
    EXPECT_EQ(2, data.GetStoredCount());
    EXPECT_EQ(0, data.GetColumnCount());
    EXPECT_EQ(0, data.GetVisibleCount());
    // 101.2 arrives: one X box at 101.
    Trade(9 * 3600 + 2, 1012, 1);
    RefreshTicks();
    ASSERT_TRUE(data.UpdateLive(&mode, key, 20));
    EXPECT_EQ(1, data.GetLiveCount());
    ASSERT_EQ(1, data.GetColumnCount());
    EXPECT_EQ(1, data.GetColumn(0)->nDirection);
    EXPECT_EQ(1010000, data.GetColumn(0)->nLowBox);
    EXPECT_EQ(1010000, data.GetColumn(0)->nHighBox);
    EXPECT_EQ(1, data.GetVisibleCount());
    // Without a change of the tick list an update keeps what it has.
    ASSERT_TRUE(data.UpdateLive(&mode, key, 20));
    EXPECT_EQ(1, data.GetColumnCount());
}

TEST_F(OXChartDataTest, HistoryIsReadInBlocksOf201UntilTheWindowFills)
{
    // 1,000 days rising one box a day and falling three boxes every fourth day.
    std::vector<OVServiceBar> bars;
    INT32 nPrice = 100000;
    for (int i = 0; i < 1000; ++i)
    {
        nPrice += i % 4 == 3 ? -300 : 100;
        bars.push_back(ServiceBar(TAFixtureAddDays(20200101, i), nPrice + 20, nPrice - 20, nPrice));
    }
    SetHistory(KCHART_FREQ_DAY, bars, bars.back().nDate);
    MakeKeyWithDecimals(2);
    Settings(8, 0, 10000, 3);
    ASSERT_TRUE(data.Load(&mode, key, 120));
    for (const CTAFixtureFeed::Request& r : feed.histReads)
        if (r.nFreq == KCHART_FREQ_DAY)
            EXPECT_EQ(OXCHART_BLOCK, r.nCount);
    // Two columns every four days: the first block's 100 are fewer than the 121 wanted.
    EXPECT_GE(data.GetColumnCount(), 121);
    EXPECT_EQ(120, data.GetVisibleCount());
    EXPECT_EQ(data.GetColumnCount() - 120, data.GetVisibleStart());
    EXPECT_EQ(0, data.GetNewerCount());
    EXPECT_FALSE(data.IsOlderExhausted());
    // Scrolling back past the loaded columns reads older blocks in front; with more than 200
    // columns the ones right of the window are dropped with their records.
    const INT32 nFirstShown = data.GetVisibleColumn(0)->nDate;
    const size_t nReads = feed.histReads.size();
    ASSERT_TRUE(data.ScrollOlder(&mode, key, 120, 120));
    EXPECT_GT(feed.histReads.size(), nReads);
    EXPECT_EQ(120, data.GetVisibleCount());
    ASSERT_TRUE(data.GetVisibleColumn(119) != NULL);
    EXPECT_LT(data.GetVisibleColumn(119)->nDate, nFirstShown);
    EXPECT_LE(data.GetColumnCount(), data.GetVisibleStart() + 120 + (data.IsNewestReached() ? 120 : 0));
    // A negative count or missing settings refuse.
    EXPECT_FALSE(data.ScrollOlder(&mode, key, -1, 120));
    EXPECT_FALSE(data.ScrollNewer(NULL, key, 1, 120));
    // Back to the newest end.
    for (int i = 0; i < 10 && data.GetNewerCount() != 0; ++i)
        ASSERT_TRUE(data.ScrollNewer(&mode, key, 120, 120));
    EXPECT_TRUE(data.IsNewestReached());
    EXPECT_EQ(0, data.GetNewerCount());
    EXPECT_EQ(bars.back().nDate, data.GetVisibleColumn(119)->nDate);
}

TEST_F(OXChartDataTest, LoadRefusesWithoutSettingsOrKey)
{
    MakeKey();
    EXPECT_FALSE(data.Load(NULL, key, 10));
    EXPECT_FALSE(data.Load(&mode, NULL, 10));
    EXPECT_FALSE(data.HasData());
}

TEST_F(OXChartDataTest, TheNewestBarsRangeIsInFloorBoxes)
{
    SetHistory(KCHART_FREQ_DAY, {ServiceBar(20240607, 10180, 10020, 10100)}, 20240607);
    MakeKeyWithDecimals(2);
    Settings(8, 0, 10000, 3);
    ASSERT_TRUE(data.Load(&mode, key, 10));
    EXPECT_EQ(0, data.GetColumnCount());
    INT32 range[2] = {0, 0};
    ASSERT_TRUE(data.GetLatestBarRange(range, key));
    EXPECT_EQ(1000000, range[0]);
    EXPECT_EQ(1010000, range[1]);
    EXPECT_EQ(1000000, data.GetLowestBox());
    EXPECT_EQ(1010000, data.GetHighestBox());
}

TEST_F(OXChartDataTest, ColumnIndexesOutsideTheWindowGiveNoColumn)
{
    data.SetParams(0, 10000, 1, 1, 4);
    ASSERT_TRUE(data.AddTick(20240610, 90000, 1000000, 0));
    ASSERT_TRUE(data.AddTick(20240610, 90001, 1020000, 1));
    ASSERT_TRUE(data.AddTick(20240610, 90002, 1000000, 2));
    ASSERT_EQ(2, data.GetColumnCount());
    // Nothing is visible before a load placed the window.
    EXPECT_EQ(0, data.GetVisibleCount());
    const int indexes[] = {-1, 0, 1, 2, INT_MAX, INT_MIN};
    for (int i : indexes)
        EXPECT_TRUE(data.GetVisibleColumn(i) == NULL) << i;
    EXPECT_TRUE(data.GetColumn(-1) == NULL);
    EXPECT_TRUE(data.GetColumn(2) == NULL);
    EXPECT_TRUE(data.GetColumn(1) != NULL);
    EXPECT_EQ(-1, data.GetNewerCount());
}

TEST_F(OXChartDataTest, TodaysMinuteBarsFollowTheStoredOnes)
{
    // Yesterday's one-minute bars around 100, then today's trades falling to 95.
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < 30; ++i)
    {
        OVServiceBar b = ServiceBar(20240607, 10020 + (i % 3) * 10, 9980, 10000);
        b.nTime = 90100 + i * 100;
        bars.push_back(b);
    }
    SetHistory(2, bars, 20240607);
    SetSessions(9001330);
    SetQuote(20240610, 10000, 10000, 9500, 10);
    Trade(9 * 3600 + 30, 9900, 1);
    Trade(9 * 3600 + 90, 9700, 1);
    Trade(9 * 3600 + 150, 9500, 1);
    MakeKeyWithDecimals(2);
    Settings(2, 0, 10000, 3);
    ASSERT_TRUE(data.Load(&mode, key, 20));
    EXPECT_EQ(30, data.GetStoredCount());
    EXPECT_EQ(3, data.GetLiveCount());
    // Yesterday stayed within one box; today's fall makes an O column down to 95.
    ASSERT_EQ(1, data.GetColumnCount());
    const COXColumn* c = data.GetColumn(0);
    EXPECT_EQ(0, c->nDirection);
    EXPECT_EQ(950000, c->nLowBox);
    EXPECT_EQ(1000000, c->nHighBox);
    // A later trade at 93 deepens it.
    Trade(9 * 3600 + 210, 9300, 1);
    RefreshTicks();
    ASSERT_TRUE(data.UpdateLive(&mode, key, 20));
    EXPECT_EQ(4, data.GetLiveCount());
    ASSERT_EQ(1, data.GetColumnCount());
    EXPECT_EQ(930000, data.GetColumn(0)->nLowBox);
}

} // namespace
