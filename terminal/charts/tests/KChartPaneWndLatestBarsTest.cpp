// The K-line pane's three latest bars, compared byte for byte with records built by hand from the
// stored history, today's ticks, minute bars and quote; and the period test that decides whether
// today's quote starts a new weekly or monthly bar.
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "TAObjFixture.h"

#include <cstring>
#include <string>

namespace {

// A history bar as the library hands it on: the service's bar with its date as session date.
OVHistData LatestStoredBar(const OVServiceBar& b)
{
    OVHistData r;
    memset(&r, 0, sizeof(r));
    r.nDate = b.nDate;
    r.nSessionDate = b.nDate;
    r.nTime = b.nTime;
    r.dVolume = b.nVolume;
    r.nTickSeq = b.nSeqNo;
    r.nClose = b.nClose;
    r.nOpen = b.nOpen;
    r.nHigh = b.nHigh;
    r.nLow = b.nLow;
    return r;
}

OVHistData LatestBar(INT32 nDate, INT32 nSessionDate, INT32 nTime, double dVolume, INT32 nClose, INT32 nOpen, INT32 nHigh,
               INT32 nLow, INT32 nSeq = 0)
{
    OVHistData r;
    memset(&r, 0, sizeof(r));
    r.nDate = nDate;
    r.nSessionDate = nSessionDate;
    r.nTime = nTime;
    r.dVolume = dVolume;
    r.nTickSeq = nSeq;
    r.nClose = nClose;
    r.nOpen = nOpen;
    r.nHigh = nHigh;
    r.nLow = nLow;
    return r;
}

KChartLatestBars LatestRecord(const OVHistData& b0, const OVHistData& b1, const OVHistData& b2)
{
    KChartLatestBars r;
    memset(&r, 0, sizeof(r));
    r.bar[0] = b0;
    r.bar[1] = b1;
    r.bar[2] = b2;
    return r;
}

OVHistData LatestEmpty()
{
    OVHistData r;
    memset(&r, 0, sizeof(r));
    return r;
}

std::string DescribeLatest(const KChartLatestBars& r)
{
    std::string s;
    for (const OVHistData& b : r.bar)
    {
        char sz[160];
        snprintf(sz, sizeof(sz), "[%d %d %d v%.1f s%d c%d o%d h%d l%d] ", (int)b.nDate, (int)b.nSessionDate,
                 (int)b.nTime, b.dVolume, (int)b.nTickSeq, (int)b.nClose, (int)b.nOpen, (int)b.nHigh, (int)b.nLow);
        s += sz;
    }
    return s;
}

::testing::AssertionResult SameLatestBars(const KChartLatestBars& expected, const KChartLatestBars& actual)
{
    if (memcmp(&expected, &actual, sizeof(KChartLatestBars)) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << DescribeLatest(expected) << "\n  actual "
                                         << DescribeLatest(actual);
}

#define EXPECT_SAME_BARS(expected, actual) EXPECT_TRUE(SameLatestBars((expected), (actual)))

class KChartLatestBarsTest : public CTAObjFixture
{
protected:
    CKChartModeData mode;

    // The record the pane builds at a frequency for a date (-1 the latest), pre-filled with a
    // pattern so that every byte is seen to be written.
    KChartLatestBars Build(int nFreq, int nDate = -1, BOOL* pResult = NULL)
    {
        mode.SetFreq(nFreq);
        KChartLatestBars r;
        memset(&r, 0xAB, sizeof(r));
        const BOOL bResult = CKChartPaneWnd::BuildLatestBars(key, &mode, &r, nDate);
        if (pResult != NULL)
            *pResult = bResult;
        return r;
    }
};

} // namespace

TEST_F(KChartLatestBarsTest, MonthlyHistoryAcknowledgedLastMonthGetsTodaysQuoteAsANewBar)
{
    // Monday 3 June 2024, the first trading day of the month.
    const std::vector<OVServiceBar> months = {TAFixtureBar(20240329, 0, 480, 9000), TAFixtureBar(20240430, 0, 490, 9100),
                                              TAFixtureBar(20240531, 0, 500, 9200)};
    SetHistory(10, months, 20240531);
    SetQuote(20240603, 505, 520, 495, 3000);
    Trade(9 * 3600 + 5 * 60, 512, 30);
    MakeKey();
    BOOL bResult = FALSE;
    const KChartLatestBars r = Build(10, -1, &bResult);
    EXPECT_TRUE(bResult);
    const KChartLatestBars expected =
        LatestRecord(LatestStoredBar(months[1]), LatestStoredBar(months[2]), LatestBar(20240603, 20240603, 0, 3000, 512, 505, 520, 495));
    EXPECT_SAME_BARS(expected, r);
}

TEST_F(KChartLatestBarsTest, MonthlyHistoryAcknowledgedEarlierThisMonthTakesTodaysQuoteIntoItsNewestBar)
{
    // The stored June bar runs to Friday 14 June; today is Thursday 20 June 2024.
    const std::vector<OVServiceBar> months = {TAFixtureBar(20240430, 0, 490, 9100), TAFixtureBar(20240531, 0, 500, 9200),
                                              TAFixtureBar(20240614, 0, 505, 4000)};
    SetHistory(10, months, 20240614);
    SetQuote(20240620, 509, 530, 490, 700);
    Trade(10 * 3600, 521, 30);
    MakeKey();
    const KChartLatestBars r = Build(10);
    // The open stays, high and low widen, today's volume is added and the close is today's.
    const OVServiceBar& june = months[2];
    const KChartLatestBars expected =
        LatestRecord(LatestStoredBar(months[0]), LatestStoredBar(months[1]),
               LatestBar(june.nDate, june.nDate, 0, june.nVolume + 700.0, 521, june.nOpen, 530, 490));
    EXPECT_SAME_BARS(expected, r);
}

TEST_F(KChartLatestBarsTest, DayChartWithoutHistoryShowsTodaysQuoteBarAlone)
{
    SetQuote(20240620, 509, 530, 490, 700, 1000);
    Trade(10 * 3600, 521, 30);
    MakeKey();
    const KChartLatestBars r = Build(8);
    // The volume is in the history's unit: x the feed's unit (field 128), / the lot size.
    const KChartLatestBars expected = LatestRecord(LatestEmpty(), LatestEmpty(), LatestBar(20240620, 20240620, 0, 700, 521, 509, 530, 490));
    EXPECT_SAME_BARS(expected, r);
}

TEST_F(KChartLatestBarsTest, DayChartAcknowledgedTodayKeepsTheStoredBarsAndPastDaysAreAskedByDate)
{
    // Trading days Wednesday 12 to Friday 14 and Monday 17 to Thursday 20 June 2024.
    std::vector<OVServiceBar> days;
    for (INT32 d : {20240612, 20240613, 20240614, 20240617, 20240618, 20240619, 20240620})
        days.push_back(TAFixtureBar(d, 0, 500 + d % 100, 1000 + d % 100));
    SetHistory(8, days, 20240620);
    SetQuote(20240620, 509, 530, 490, 700);
    Trade(10 * 3600, 521, 30);
    MakeKey();
    EXPECT_SAME_BARS(LatestRecord(LatestStoredBar(days[4]), LatestStoredBar(days[5]), LatestStoredBar(days[6])), Build(8));
    // A past day: the bars up to it; a day without a bar (Saturday) leaves nothing.
    EXPECT_SAME_BARS(LatestRecord(LatestStoredBar(days[1]), LatestStoredBar(days[2]), LatestStoredBar(days[3])), Build(8, 20240617));
    KChartLatestBars zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_SAME_BARS(zero, Build(8, 20240615));
    // Today asked by date: today's quote bar follows the stored bars before it.
    SetHistory(8, std::vector<OVServiceBar>(days.begin(), days.end() - 1), 20240619);
    EXPECT_SAME_BARS(LatestRecord(LatestStoredBar(days[4]), LatestStoredBar(days[5]), LatestBar(20240620, 20240620, 0, 700, 521, 509, 530, 490)),
                     Build(8, 20240620));
}

TEST_F(KChartLatestBarsTest, LastPriceZeroLeavesTheHistoryBars)
{
    const std::vector<OVServiceBar> days = DailyBars(20240612, 5);
    SetHistory(8, days, 20240616);
    const std::vector<OVServiceBar> minutes = {TAFixtureBar(20240619, 132000, 100, 5), TAFixtureBar(20240619, 132500, 101, 6),
                                               TAFixtureBar(20240619, 133000, 102, 7)};
    SetHistory(3, minutes, 20240619);
    // Today's quote, but no trade yet.
    SetQuote(20240620, 509, 530, 490, 700);
    MakeKey();
    ASSERT_TRUE(key->IsQuoteValid());
    EXPECT_SAME_BARS(LatestRecord(LatestStoredBar(days[2]), LatestStoredBar(days[3]), LatestStoredBar(days[4])), Build(8));
    EXPECT_SAME_BARS(LatestRecord(LatestStoredBar(minutes[0]), LatestStoredBar(minutes[1]), LatestStoredBar(minutes[2])), Build(3));
    SetHistory(10, {TAFixtureBar(20240531, 0, 500, 9200)}, 20240531);
    EXPECT_SAME_BARS(LatestRecord(LatestEmpty(), LatestEmpty(), LatestStoredBar(TAFixtureBar(20240531, 0, 500, 9200))), Build(10));
}

TEST_F(KChartLatestBarsTest, MinuteChartWhoseHistoryEndsYesterdayTakesTodaysMinuteBars)
{
    const std::vector<OVServiceBar> minutes = {TAFixtureBar(20240619, 132000, 100, 5), TAFixtureBar(20240619, 132500, 101, 6),
                                               TAFixtureBar(20240619, 133000, 102, 7)};
    SetHistory(3, minutes, 20240619);
    SetSessions(9001330);
    SetQuote(20240620, 509, 530, 490, 700);
    Trade(9 * 3600 + 60, 510, 1);
    Trade(9 * 3600 + 7 * 60, 512, 2);
    Trade(9 * 3600 + 12 * 60, 514, 3);
    Trade(9 * 3600 + 13 * 60, 511, 4);
    Trade(9 * 3600 + 16 * 60, 515, 5);
    MakeKey();
    key->UpdateTick(1, 0, 0);
    // Five-minute bars from the session's start: 09:00, 09:05, 09:10, 09:15; the newest three.
    const KChartLatestBars expected = LatestRecord(LatestBar(20240620, 20240620, 90500, 2, 512, 512, 512, 512),
                                             LatestBar(20240620, 20240620, 91000, 7, 511, 514, 514, 511),
                                             LatestBar(20240620, 20240620, 91500, 5, 515, 515, 515, 515));
    EXPECT_SAME_BARS(expected, Build(3));

    // A past day asked for by date without bars of that day leaves nothing.
    KChartLatestBars zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_SAME_BARS(zero, Build(3, 20240618));
}

TEST_F(KChartLatestBarsTest, TickChartShowsTodaysNewestThreeTicks)
{
    SetQuote(20240620, 509, 530, 490, 700);
    Trade(9 * 3600 + 1, 510, 1);
    Trade(9 * 3600 + 2, 512, 2);
    Trade(9 * 3600 + 3, 514, 3);
    Trade(9 * 3600 + 4, 511, 4);
    MakeKey();
    key->UpdateTick(1, 0, 0);
    const KChartLatestBars expected = LatestRecord(LatestBar(20240620, 20240620, 90002, 2, 512, 512, 512, 512, 1),
                                             LatestBar(20240620, 20240620, 90003, 3, 514, 514, 514, 514, 2),
                                             LatestBar(20240620, 20240620, 90004, 4, 511, 511, 511, 511, 3));
    EXPECT_SAME_BARS(expected, Build(1));
}

TEST_F(KChartLatestBarsTest, TickChartWhoseHistoryEndsBeforeTodayWithoutTicksTodayKeepsTheLastThree)
{
    std::vector<OVServiceBar> ticks;
    for (int i = 0; i < 5; ++i)
    {
        OVServiceBar b = TAFixtureBar(20240619, 132955 + i, 500 + i, 1 + i);
        b.nSeqNo = 800 + i;
        ticks.push_back(b);
    }
    SetHistory(1, ticks, 20240619);
    SetQuote(20240620, 509, 530, 490, 700);
    MakeKey();
    key->UpdateTick(1, 0, 0);
    auto tick = [](const OVServiceBar& b) {
        return LatestBar(b.nDate, b.nDate, b.nTime, b.nVolume, b.nClose, b.nClose, b.nClose, b.nClose, b.nSeqNo);
    };
    EXPECT_SAME_BARS(LatestRecord(tick(ticks[2]), tick(ticks[3]), tick(ticks[4])), Build(1));
}

TEST_F(KChartLatestBarsTest, WeeklyChartMergesTheSameWeekAndStartsANewOne)
{
    // Weeks ending Fridays 7 and 14 June 2024, acknowledged on Wednesday 12 June for the second.
    const std::vector<OVServiceBar> weeks = {TAFixtureBar(20240607, 0, 500, 900), TAFixtureBar(20240612, 0, 502, 400)};
    SetHistory(9, weeks, 20240612);
    SetQuote(20240613, 501, 540, 480, 300);
    Trade(10 * 3600, 530, 30);
    MakeKey();
    // Thursday 13 June lies in the week of the 12th: merged.
    EXPECT_SAME_BARS(LatestRecord(LatestEmpty(), LatestStoredBar(weeks[0]),
                            LatestBar(20240612, 20240612, 0, 700, 530, weeks[1].nOpen, 540, 480)),
                     Build(9));
    // Monday 17 June starts a new week.
    SetQuote(20240617, 531, 535, 529, 100);
    EXPECT_SAME_BARS(LatestRecord(LatestStoredBar(weeks[0]), LatestStoredBar(weeks[1]), LatestBar(20240617, 20240617, 0, 100, 530, 531, 535, 529)),
                     Build(9));
}

TEST_F(KChartLatestBarsTest, NothingIsWrittenWithoutKeyQuoteRecordOrSettings)
{
    KChartLatestBars r;
    memset(&r, 0xAB, sizeof(r));
    KChartLatestBars pattern;
    memset(&pattern, 0xAB, sizeof(pattern));
    EXPECT_FALSE(CKChartPaneWnd::BuildLatestBars(NULL, &mode, &r, -1));
    EXPECT_SAME_BARS(pattern, r);

    // A symbol whose quote has not arrived.
    MakeKey();
    ASSERT_FALSE(key->IsQuoteValid());
    EXPECT_FALSE(CKChartPaneWnd::BuildLatestBars(key, &mode, &r, -1));
    EXPECT_SAME_BARS(pattern, r);

    SetQuote(20240620, 509, 530, 490, 700);
    ASSERT_TRUE(key->IsQuoteValid());
    EXPECT_FALSE(CKChartPaneWnd::BuildLatestBars(key, NULL, &r, -1));
    EXPECT_SAME_BARS(pattern, r);
    EXPECT_FALSE(CKChartPaneWnd::BuildLatestBars(key, &mode, NULL, -1));
}

TEST(KChartDifferentPeriodTest, AnswersWhetherTodayStartsANewBar)
{
    struct Case
    {
        INT32 a, b;
        int nFreq;
        int nExpected;
    };
    const Case cases[] = {
        {0, 20240620, 10, 1},        // nothing acknowledged
        {20240614, 0, 10, 0},        // no today
        {20240614, 19700101, 10, 1}, // today unset
        {19700101, 20240620, 10, 0}, // acknowledgement unset
        {20240531, 20240603, 10, 1}, // month ended
        {20240614, 20240620, 10, 0}, // same month
        {20230614, 20240620, 10, 1}, // same month, another year
        {20240614, 20240620, 13, 0}, // restored month
        {20240531, 20240603, 13, 1},
        {20170629, 20170701, 9, 0},  // Thursday and Saturday: one Sunday week across two months
        {20240608, 20240609, 9, 1},  // Saturday, then Sunday starts the week
        {20240612, 20240615, 9, 0},  // Wednesday and Saturday
        {20241231, 20250102, 9, 1},  // one Sunday week, another year
        {20240612, 20240615, 12, 0}, // restored week
        {20240607, 20240610, 12, 1},
        {20240619, 20240620, 8, 1}, // other frequencies always start a bar
        {20240620, 20240620, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, CKChartPaneWnd::DifferentPeriod(c.a, c.b, c.nFreq))
            << c.a << " " << c.b << " at " << c.nFreq;
}
