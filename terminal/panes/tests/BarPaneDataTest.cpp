#include "BarPaneData.h"

#include <gtest/gtest.h>

#include <cstring>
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

TEST(BarPaneData, FirstDataTickSearchStopsAtTheLimit)
{
    // Ticks 0..4: times and data flags.
    std::vector<LONGLONG> times = {0, 32400, 32460, 32520, 32580};
    std::vector<BOOL> data = {FALSE, FALSE, TRUE, TRUE, TRUE};
    std::vector<int> asked;
    BarTickReader reader;
    reader.time = [&](int t) {
        asked.push_back(t);
        return t >= 0 && t < (int)times.size() ? times[t] : 99999;
    };
    reader.hasData = [&](int t) { return t >= 0 && t < (int)data.size() ? data[t] : TRUE; };

    EXPECT_EQ(FindFirstDataTick(reader, 4), 2);
    EXPECT_EQ(FindFirstDataTick(reader, 2), 2);
    asked.clear();
    // No tick up to the limit carries data: none, and no tick past the limit was read.
    EXPECT_EQ(FindFirstDataTick(reader, 1), -1);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 1);
    data.assign(5, FALSE);
    asked.clear();
    EXPECT_EQ(FindFirstDataTick(reader, 4), -1);
    EXPECT_EQ(asked.back(), 4);
    EXPECT_EQ(FindFirstDataTick(reader, -1), -1);
}

TEST(BarPaneData, TooltipTextIsCutAt519Characters)
{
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
