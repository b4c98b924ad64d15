/*
 * Checks the arithmetic behind the indicator bars without a window or a live feed: bar ids are
 * decoded, values are turned into shares, and the values themselves are derived from a tick
 * series. ScriptedSeries stands in for the feed: a test fills its times and fields, and Reader()
 * wraps them in the callbacks that FindFirstDataTick and CalcBarValues read through. CalcBarValues
 * fills two sets, a for the latest point and b for the comparison, and returns the latest tick's
 * index. Shares are whole hundredths of a percent, so 10000 is 100 %.
 */
#include "BarPaneData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(BarPaneData, BarIdsNameTheirIndexKindAndCaption)
{
    struct Case
    {
        int nBarID, nIndex, nKind;
        UINT nCaption;
    };
    // The last two digits are not simply the kind: 203 is kind 5 and 407 is kind 11. Nor is the
    // hundreds digit always the index, as 601 has index 5. The captions here follow 43000 + 20 *
    // hundreds + last two digits, so 601 gives 43000 + 120 + 1 = 43121. Id 14 has an index and a
    // caption but kind 0, and id 0 belongs to no index.
    const Case cases[] = {
        {3, 0, 3, 43003},     {1, 0, 1, 43001},     {13, 0, 13, 43013},  {14, 0, 0, 43014},
        {101, 1, 1, 43021},   {113, 1, 13, 43033},  {202, 2, 2, 43042},  {203, 2, 5, 43043},
        {211, 2, 13, 43051},  {212, 2, 0, 43052},   {303, 3, 5, 43063},  {309, 3, 13, 43069},
        {407, 4, 11, 43087},  {601, 5, 3, 43121},   {605, 5, 13, 43125}, {606, 5, 0, 43126},
        {0, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBarID);
        EXPECT_EQ(GetBarIndex(c.nBarID), c.nIndex);
        EXPECT_EQ(GetBarKind(c.nBarID), c.nKind);
        EXPECT_EQ(GetBarCaptionID(c.nBarID), c.nCaption);
    }
    EXPECT_STREQ(GetBarIndexSymbol(0), "TSE.TW");
    EXPECT_STREQ(GetBarIndexSymbol(5), "DJEI.TE");
    EXPECT_EQ(GetBarIndexSymbol(6), nullptr);
    const BarKindInfo* p3 = GetBarKindInfo(3);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->nSeries, 2);
    EXPECT_EQ(p3->nLeftField, 42);
    EXPECT_EQ(p3->nRightField, 40);
    EXPECT_EQ(p3->mode, BAR_SECOND_RISE);
    EXPECT_TRUE(GetBarKindInfo(12)->bFive);
    EXPECT_EQ(GetBarKindInfo(14), nullptr);
}

TEST(BarPaneData, PairSharesAreComputedIn64BitsAndAddUpTo10000)
{
    struct Case
    {
        LONGLONG v0, v1;
        int s0, s1;
    };
    // The second share takes what the first leaves, so rounding loses nothing: 1:2 gives 10000 / 3
    // = 3333 and then 6667. Two zeros give two zero shares, not a division by zero.
    const Case cases[] = {
        {1, 3, 2500, 7500},
        {1, 2, 3333, 6667},
        {0, 0, 0, 0},
        {0, 5, 0, 10000},
        // Amounts past 32 bits: v0 * 10000 alone overflows 32 and 64-bit products of sums stay exact.
        {3000000000LL, 1000000000LL, 7500, 2500},
        {400000000000000LL, 600000000000000LL, 4000, 6000},
    };
    for (const Case& c : cases)
    {
        const LONGLONG v[2] = {c.v0, c.v1};
        // Starting from -1 shows that the zero shares of 0:0 are really written.
        int share[2] = {-1, -1};
        CalcPairShares(v, share);
        SCOPED_TRACE(testing::Message() << c.v0 << ":" << c.v1);
        EXPECT_EQ(share[0], c.s0);
        EXPECT_EQ(share[1], c.s1);
    }
}

TEST(BarPaneData, FiveShareMiddleThreeAddUpToExactly100Percent)
{
    struct Case
    {
        LONGLONG v[5];
        int share[5];
    };
    // The second and fourth shares include their outer neighbours. For 1..5 the total is 15: 1/15
    // is 667, (1+2)/15 is 2000, 3/15 is 2000, (4+5)/15 is 6000 and 5/15 is 3333. The middle three
    // therefore cover the whole, while the outer two are parts of them.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {667, 2000, 2000, 6000, 3333}},
        // Three thirds: the first of the tied shares takes the rest.
        {{0, 1, 1, 1, 0}, {0, 3334, 3333, 3333, 0}},
        {{1, 1, 1, 0, 0}, {3333, 6667, 3333, 0, 0}},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{7, 0, 0, 0, 0}, {10000, 10000, 0, 0, 0}},
        {{3000000000LL, 3000000000LL, 3000000000LL, 0, 0}, {3333, 6667, 3333, 0, 0}},
    };
    for (const Case& c : cases)
    {
        int share[5];
        CalcFiveShares(c.v, share);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(share[k], c.share[k]) << c.v[0] << "," << c.v[1] << "," << c.v[2] << " k " << k;
    }
    for (LONGLONG a = 0; a < 6; ++a)
        for (LONGLONG b = 0; b < 6; ++b)
            for (LONGLONG d = 1; d < 6; ++d)
            {
                // The fourth value is at least 1, so the total is never zero; an all-zero input
                // would give shares that add up to 0.
                const LONGLONG v[5] = {a, b, d, a + 1, b};
                int share[5];
                CalcFiveShares(v, share);
                EXPECT_EQ(share[1] + share[2] + share[3], 10000) << a << "," << b << "," << d;
            }
    // The percent texts of the tooltip.
    const LONGLONG v[5] = {1, 2, 3, 4, 5};
    int share[5];
    CalcFiveShares(v, share);
    char text[3][16];
    double total = 0;
    for (int k = 1; k <= 3; ++k)
    {
        std::snprintf(text[k - 1], sizeof(text[0]), "%.2f", share[k] * 0.01);
        total += std::atof(text[k - 1]);
    }
    EXPECT_STREQ(text[0], "20.00");
    EXPECT_STREQ(text[2], "60.00");
    EXPECT_NEAR(total, 100.00, 1e-9);
}

// A scripted tick series: tick times and field values; a field has text where it was set.
struct ScriptedSeries
{
    std::vector<LONGLONG> times;
    std::map<std::pair<int, int>, LONGLONG> values;
    // Tick indexes passed to the field callback, time reads included; hasText calls are not
    // logged.
    std::vector<int> asked;

    void Set(int t, int f, LONGLONG v) { values[{t, f}] = v; }
    // The callbacks hold this, so the series must outlive the reader and must not be moved
    // meanwhile. Later changes to the series show through a reader already made.
    BarTickReader Reader()
    {
        BarTickReader r;
        // One past the last tick, so with seven times the latest tick is 6.
        r.currentIndex = [this] { return (int)times.size(); };
        r.field = [this](int t, int f) -> LONGLONG {
            asked.push_back(t);
            if (f == BAR_FIELD_TIME)
                return t >= 0 && t < (int)times.size() ? times[t] : 0;
            auto it = values.find({t, f});
            // An unset field reads as 0, like one set to 0; hasText tells the two apart.
            return it == values.end() ? 0 : it->second;
        };
        r.hasText = [this](int t, int f) { return values.count({t, f}) != 0 ? TRUE : FALSE; };
        return r;
    }
};

// Nine o'clock in seconds since midnight.
const LONGLONG kNine = 9 * 3600;

TEST(BarPaneData, FirstDataTickSearchStopsAtTheLimit)
{
    ScriptedSeries s;
    s.times = {0, kNine, kNine + 60, kNine + 120, kNine + 180};
    s.Set(0, 54, 1); // no time at tick 0: not data
    s.Set(2, 55, 4);
    const int fields[] = {54, 55};
    BarTickReader r = s.Reader();
    // Tick 1 has a time but neither field, so the search goes on to tick 2, where the second field
    // is set. The next check shows that the limit itself is included.
    EXPECT_EQ(FindFirstDataTick(r, fields, 2, 4), 2);
    EXPECT_EQ(FindFirstDataTick(r, fields, 2, 2), 2);
    s.asked.clear();
    // No tick up to the limit carries data: none, and no tick past the limit was read.
    EXPECT_EQ(FindFirstDataTick(r, fields, 2, 1), -1);
    ASSERT_FALSE(s.asked.empty());
    EXPECT_EQ(*std::max_element(s.asked.begin(), s.asked.end()), 1);
    // With one field, 54 alone is looked for, and it is set just at tick 0, which has no time.
    EXPECT_EQ(FindFirstDataTick(r, fields, 1, 4), -1);
    EXPECT_EQ(FindFirstDataTick(r, fields, 2, -1), -1);
}

TEST(BarPaneData, NoTicksGiveZeroValues)
{
    ScriptedSeries s;
    // Left uninitialised, so the zeros below must be written by CalcBarValues.
    LONGLONG a[5], b[5];
    for (int nKind : {1, 3, 4, 11, 12, 13})
    {
        EXPECT_EQ(CalcBarValues(nKind, s.Reader(), a, b), 0);
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(a[k] == 0 && b[k] == 0) << nKind;
    }
}

TEST(BarPaneData, EarlierValuesBeforeFifteenMinutesComeFromTheFirstDataTickOrAreZero)
{
    // Kind 1 (series 4): in/out counts at ticks 2..6, minutes 1..4 after nine; tick 6 is the latest.
    ScriptedSeries s;
    s.times = {0, kNine, kNine + 60, kNine + 120, kNine + 180, kNine + 240, kNine + 240};
    for (int t = 2; t <= 6; ++t)
    {
        s.Set(t, 54, 10 * t);
        s.Set(t, 55, 3000000000LL + t); // past 32 bits
    }
    LONGLONG a[5], b[5];
    EXPECT_EQ(CalcBarValues(1, s.Reader(), a, b), 6);
    EXPECT_EQ(a[0], 60);
    EXPECT_EQ(a[1], 3000000006LL);
    // The latest tick is four minutes after nine, so no tick lies fifteen minutes back and the
    // first data tick, 2, supplies the second set. For this kind the set holds the earlier values
    // themselves, not the rise since then.
    EXPECT_EQ(b[0], 20);
    EXPECT_EQ(b[1], 3000000002LL);

    // No tick carries data: the second values are 0.
    ScriptedSeries empty;
    empty.times = s.times;
    EXPECT_EQ(CalcBarValues(1, empty.Reader(), a, b), 6);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(CalcBarValues(5, empty.Reader(), a, b), 6);
    EXPECT_EQ(b[0] + b[1], 0);
}

TEST(BarPaneData, RiseAndFiveValuesOverTheLastFifteenMinutes)
{
    // Ticks a minute apart from nine; ticks 1 to 20: the latest point is 20, fifteen minutes earlier 5.
    ScriptedSeries s;
    s.times.push_back(0);
    for (int t = 1; t <= 20; ++t)
        s.times.push_back(kNine + 60 * (t - 1));
    for (int t = 0; t <= 20; ++t)
    {
        s.Set(t, 42, 100 * t); // sell contracts
        s.Set(t, 40, 10 * t);  // buy contracts
        // Kind 12: down 62 with limit-down 64, equal 65, up 61 with limit-up 63.
        s.Set(t, 64, t);
        s.Set(t, 62, 3 * t);
        s.Set(t, 65, 5);
        s.Set(t, 61, 4 * t);
        s.Set(t, 63, 2 * t);
    }
    LONGLONG a[5], b[5];
    ASSERT_EQ(CalcBarValues(3, s.Reader(), a, b), 20);
    EXPECT_EQ(a[0], 2000);
    EXPECT_EQ(a[1], 200);
    // Here the second set is the rise: 2000 - 500 = 1500 and 200 - 50 = 150.
    EXPECT_EQ(b[0], 100 * (20 - 5));
    EXPECT_EQ(b[1], 10 * (20 - 5));

    ASSERT_EQ(CalcBarValues(12, s.Reader(), a, b), 20);
    // Limit counts are taken out of the down and up counts: at tick 20, down is 60 - 20 = 40 and
    // up is 80 - 40 = 40. At tick 5 both are 10, hence rises of 30.
    const LONGLONG now[5] = {20, 40, 5, 40, 40};
    const LONGLONG rise[5] = {15, 30, 0, 30, 30};
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ(a[k], now[k]) << k;
        EXPECT_EQ(b[k], rise[k]) << k;
    }
}

TEST(BarPaneData, UpAndDownTickVolumes)
{
    ScriptedSeries s;
    s.times = {kNine, kNine, kNine + 60, kNine + 120, kNine + 120};
    // Each price is compared with the one before: 101 after 100 adds 7 to up, 100 after 101 adds 3
    // to down. The first tick has no predecessor, so its 5 counts nowhere, and the unchanged last
    // price leaves out the -1.
    const LONGLONG prices[] = {100, 101, 100, 100};
    const LONGLONG volumes[] = {5, 7, 3, -1};
    for (int t = 0; t < 4; ++t)
    {
        s.Set(t, BAR_FIELD_PRICE, prices[t]);
        s.Set(t, BAR_FIELD_VOLUME, volumes[t]);
    }
    LONGLONG a[5], b[5];
    ASSERT_EQ(CalcBarValues(13, s.Reader(), a, b), 4);
    EXPECT_EQ(a[0], 3); // down
    EXPECT_EQ(a[1], 7); // up
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 7);
}

TEST(BarPaneData, TooltipTextIsCutAt519Characters)
{
    // The eight extra bytes, filled with 'x', would reveal a write past BAR_TIP_LEN. The
    // terminator takes the last place inside the limit.
    char tip[BAR_TIP_LEN + 8];
    std::memset(tip, 'x', sizeof(tip));
    const std::string caption(700, 'A');
    FormatBarTip(tip, "<%s> %d", caption.c_str(), 5);
    EXPECT_EQ(std::strlen(tip), (size_t)BAR_TIP_LEN - 1);
    EXPECT_EQ(tip[BAR_TIP_LEN], 'x'); // nothing written past the buffer
    FormatBarTip(tip, "<%s> %lld", "TSE", 5000000000LL);
    EXPECT_STREQ(tip, "<TSE> 5000000000");
}

} // namespace
