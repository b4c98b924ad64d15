// The chart engine as the compared symbol of the two-axis chart: its history up to a host's end
// date, today's bar merged, its bars matched to a host time line, ranges and checked indexes.
#include "TAObj.h"
#include "TAObjFixture.h"
#include "DibCanvas.h"
#include "TimeLine.h"

#include <cmath>
#include <vector>

namespace {

class TAObjCompareTest : public CTAObjFixture
{
protected:
    const OVHistData* Window(CTAObj& obj)
    {
        CTADataSeries* p = obj.GetPriceSeries();
        return p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    }
    // A time line of the days, one entry each.
    static std::vector<CTimeLine> Days(INT32 nFirst, int n)
    {
        std::vector<CTimeLine> keys;
        for (int i = 0; i < n; ++i)
            keys.push_back(CTimeLine(TAFixtureAddDays(nFirst, i), 0));
        return keys;
    }
    static OVHistData DayBar(INT32 nDate, INT32 nClose)
    {
        OVHistData b = {};
        b.nDate = nDate;
        b.nOpen = b.nHigh = b.nLow = b.nClose = nClose;
        b.dVolume = 10;
        return b;
    }
};

TEST_F(TAObjCompareTest, RefillEndsAtTheHostsEndDateAndZeroesTheRest)
{
    SetHistory(8, DailyBars(20170601, 30), 20170630);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    std::vector<OVHistData> buffer(12);
    // Nothing asked: done; no buffer: refused.
    EXPECT_TRUE(obj.FetchHistoryUpTo(key, 8, NULL, 0, 20170610, 0));
    EXPECT_FALSE(obj.FetchHistoryUpTo(key, 8, NULL, 5, 20170610, 0));
    EXPECT_FALSE(obj.FetchHistoryUpTo(NULL, 8, buffer.data(), 5, 20170610, 0));
    // Eight bars ending on the 10th at the start of twelve.
    buffer.assign(12, DayBar(1, 1));
    ASSERT_TRUE(obj.FetchHistoryUpTo(key, 8, buffer.data(), 12, 20170610, 0));
    EXPECT_EQ(20170601, buffer[0].nDate);
    EXPECT_EQ(20170610, buffer[9].nDate);
    EXPECT_EQ(109, buffer[9].nClose);
    EXPECT_EQ(0, buffer[10].nDate);
    EXPECT_EQ(0, buffer[11].nClose);
}

TEST_F(TAObjCompareTest, TodaysDayBarShiftsTheBufferAndAWeekBarJoinsItsPeriod)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    SetQuote(20170606, 110, 112, 108, 3000);
    Trade(9 * 3600, 111, 5);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_GT(obj.GetRealtimeCount(), 0);
    std::vector<OVHistData> buffer = {DayBar(20170603, 102), DayBar(20170604, 103), DayBar(20170605, 104),
                                      OVHistData()};
    // No position before it: refused, nothing moved.
    EXPECT_FALSE(obj.MergeTodayBar(8, buffer.data(), 0));
    EXPECT_EQ(20170603, buffer[0].nDate);
    // Day bars: the oldest drops out and today's bar takes the newest place.
    ASSERT_TRUE(obj.MergeTodayBar(8, buffer.data(), 3));
    EXPECT_EQ(20170604, buffer[0].nDate);
    EXPECT_EQ(20170605, buffer[1].nDate);
    EXPECT_EQ(20170606, buffer[2].nDate);
    EXPECT_EQ(111, buffer[2].nClose);
    EXPECT_EQ(0, buffer[3].nDate);
    // Today's bar already there: nothing changes.
    ASSERT_TRUE(obj.MergeTodayBar(8, buffer.data(), 3));
    EXPECT_EQ(20170604, buffer[0].nDate);
    // Minute bars are left as they are.
    std::vector<OVHistData> minutes = {DayBar(20170605, 104)};
    ASSERT_TRUE(obj.MergeTodayBar(3, minutes.data(), 1));
    EXPECT_EQ(20170605, minutes[0].nDate);

    // A week engine: the bar of the same week takes today's close, the wider high and low.
    SetHistory(9, {TAFixtureBar(20170605, 0, 100, 40)}, 20170605);
    CTAObj week;
    ASSERT_TRUE(week.PrepareData(NULL, key, 9, 10, TRUE));
    ASSERT_GT(week.GetRealtimeCount(), 0);
    std::vector<OVHistData> weeks = {DayBar(20170529, 90), DayBar(20170605, 100)};
    weeks[1].nHigh = 105;
    weeks[1].nLow = 109;
    ASSERT_TRUE(week.MergeTodayBar(9, weeks.data(), 2));
    EXPECT_EQ(20170529, weeks[0].nDate);
    EXPECT_EQ(20170605, weeks[1].nDate);
    EXPECT_EQ(111, weeks[1].nClose);
    EXPECT_EQ(112, weeks[1].nHigh);
    EXPECT_EQ(108, weeks[1].nLow);
}

TEST_F(TAObjCompareTest, BarsAreMatchedToTheHostTimeLineAndTheGapsLeftOut)
{
    // Thirty days stored; the host has days 10-29 without day 15.
    std::vector<OVServiceBar> bars = DailyBars(20170601, 30);
    SetHistory(8, bars, 20170630);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadCompareHistory(key, 8, 10, 10, 0, 0, FALSE, -1, 0));
    std::vector<CTimeLine> host = Days(20170611, 20);
    host.erase(host.begin() + 5);
    CArray<int, int> hostIdx, own;
    const int n = obj.MatchHostBars(host.data(), (int)host.size(), 0, (int)host.size() - 1, hostIdx, own);
    // Twenty loaded bars (days 11-30) meet nineteen host days.
    ASSERT_EQ(19, n);
    for (int i = 0; i < n; ++i)
    {
        const OVHistData& b = Window(obj)[own[i]];
        EXPECT_EQ(host[(size_t)hostIdx[i]].m_nDate, b.nDate) << i;
        EXPECT_NE(20170616, b.nDate);
    }
    // The close range over a part of the host line only.
    double dMax = -1e8, dMin = 1e8;
    ASSERT_TRUE(obj.GetVisibleRange(host.data(), (int)host.size(), 0, 3, dMax, dMin));
    EXPECT_EQ(110, dMin);
    EXPECT_EQ(113, dMax);
    // No host line, or one of other days: no bar, the range untouched.
    dMax = -1e8, dMin = 1e8;
    EXPECT_FALSE(obj.GetVisibleRange(NULL, 0, 0, 0, dMax, dMin));
    std::vector<CTimeLine> other = Days(20160101, 5);
    EXPECT_FALSE(obj.GetVisibleRange(other.data(), 5, 0, 4, dMax, dMin));
    EXPECT_EQ(-1e8, dMax);
    EXPECT_EQ(1e8, dMin);
    // Indexes outside the loaded bars give no bar.
    EXPECT_TRUE(obj.GetWindowBar(-1) == NULL);
    EXPECT_TRUE(obj.GetWindowBar(obj.GetPriceSeries()->GetEndIndex()) == NULL);
    EXPECT_TRUE(obj.GetWindowBar(0x7fffffff) == NULL);
    // A range beyond the line's end is cut to it.
    EXPECT_EQ(19, obj.MatchHostBars(host.data(), (int)host.size(), -5, 1000, hostIdx, own));
}

TEST_F(TAObjCompareTest, WeekBarsMeetTheHostsKeyOfTheSameWeek)
{
    // Wednesdays of five weeks; the host keys are the Mondays of weeks 1, 2 and 4.
    std::vector<OVServiceBar> weeks;
    for (int i = 0; i < 5; ++i)
        weeks.push_back(TAFixtureBar(TAFixtureAddDays(20170607, 7 * i), 0, 100 + i, 10));
    SetHistory(9, weeks, TAFixtureAddDays(20170607, 28));
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 9, 5, TRUE));
    ASSERT_TRUE(obj.LoadCompareHistory(key, 9, 5, 5, 0, 0, FALSE, -1, 0));
    std::vector<CTimeLine> host = {CTimeLine(TAFixtureAddDays(20170605, 7), 0),
                                   CTimeLine(TAFixtureAddDays(20170605, 14), 0),
                                   CTimeLine(TAFixtureAddDays(20170605, 28), 0)};
    CArray<int, int> hostIdx, own;
    ASSERT_EQ(3, obj.MatchHostBars(host.data(), 3, 0, 2, hostIdx, own));
    EXPECT_EQ(0, hostIdx[0]);
    EXPECT_EQ(101, Window(obj)[own[0]].nClose);
    EXPECT_EQ(2, hostIdx[2]);
    EXPECT_EQ(104, Window(obj)[own[2]].nClose);
}

TEST_F(TAObjCompareTest, AScrolledLoadRefillsUpToTheEndDate)
{
    SetHistory(8, DailyBars(20170601, 60), 20170730);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadCompareHistory(key, 8, 10, 10, 2, -30, TRUE, 20170710, 0));
    CTADataSeries* p = obj.GetPriceSeries();
    ASSERT_TRUE(p != NULL);
    EXPECT_EQ(20, p->GetSlotCount());
    EXPECT_EQ(12, p->GetFirstIndex());
    EXPECT_EQ(22, p->GetEndIndex());
    EXPECT_EQ(20170710, Window(obj)[21].nDate);
    EXPECT_EQ(20170619, Window(obj)[0].nDate);
    EXPECT_EQ(0, Window(obj)[22].nDate);
    // Bad windows are refused.
    EXPECT_FALSE(obj.LoadCompareHistory(key, 8, -1, 10, 2, 0, TRUE, -1, 0));
    EXPECT_FALSE(obj.LoadCompareHistory(key, 8, 5, 11, 0, 0, TRUE, -1, 0));
    EXPECT_FALSE(obj.LoadCompareHistory(NULL, 8, 5, 5, 0, 0, TRUE, -1, 0));
}

TEST_F(TAObjCompareTest, LineSegmentsJoinOnlyNeighbouringHostBars)
{
    CDibCanvas canvas(60, 40, RGB(0, 0, 0));
    CArray<CPoint, CPoint> points;
    CArray<int, int> host;
    // Host bars 0, 1, then 3: one segment, a gap, a lone point.
    points.Add(CPoint(5, 10));
    host.Add(0);
    points.Add(CPoint(15, 10));
    host.Add(1);
    points.Add(CPoint(35, 10));
    host.Add(3);
    CTAObj::DrawCompareLine(canvas.DC(), points, host, RGB(255, 0, 0), 1);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(10, 10));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(25, 10));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(35, 10));
    // A width of 0 still draws one pixel wide.
    CDibCanvas thin(60, 40, RGB(0, 0, 0));
    CTAObj::DrawCompareLine(thin.DC(), points, host, RGB(255, 0, 0), 0);
    EXPECT_EQ(RGB(255, 0, 0), thin.Pixel(10, 10));
    EXPECT_EQ(RGB(0, 0, 0), thin.Pixel(10, 11));
}

} // namespace
