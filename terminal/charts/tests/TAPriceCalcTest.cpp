// The price overlays: worked values over a dozen bars, and the averages, bands and SAR of a long
// random walk against plain loops of their formulas.
#include "TACalcFixture.h"

#include <algorithm>
#include <cmath>

using namespace tatest;

namespace {

// Worked values over the dozen hand bars (anchor number 13 for the cumulative lines).
const HandCase kPriceHandCases[] = {
    {"PriceMA 3 5 0", CalcPriceMA, {3, 5, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {104.3333333333, NV, NV},
      {104.0, NV, NV},
      {102.6666666667, 103.4, NV},
      {104.3333333333, 104.8, NV},
      {107.6666666667, 105.6, NV},
      {108.6666666667, 106.0, NV},
      {108.3333333333, 107.4, NV},
      {107.3333333333, 108.4, NV},
      {109.3333333333, 109.0, NV},
      {110.0, 108.8, NV}}},
    {"Alligator", CalcAlligator, {0, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, 102.6232},
      {NV, NV, 103.29856},
      {NV, NV, 104.538848},
      {NV, NV, 105.2310784},
      {NV, NV, 105.38486272}}},
    {"Channel 4 10 5", CalcMAChannel, {4, 10, 5}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {103.5, 113.85, 98.325},
      {103.75, 114.125, 98.5625},
      {104.25, 114.675, 99.0375},
      {106.0, 116.6, 100.7},
      {107.25, 117.975, 101.8875},
      {108.5, 119.35, 103.075},
      {108.25, 119.075, 102.8375},
      {108.5, 119.35, 103.075},
      {109.5, 120.45, 104.025}}},
    {"BBand 4 2 1", CalcBBand, {4, 2, 1}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {103.5, 108.082575695, 101.2087121525},
      {103.75, 108.0801270189, 101.5849364905},
      {104.25, 110.1449130613, 101.3025434694},
      {106.0, 114.2462112512, 101.8768943744},
      {107.25, 113.3121778265, 104.2189110868},
      {108.5, 112.1055512755, 106.6972243623},
      {108.25, 111.8207142143, 106.4646428929},
      {108.5, 112.8588989435, 106.3205505282},
      {109.5, 112.8166247904, 107.8416876048}}},
    {"SAR 2 2 2", CalcSAR, {2, 2, 2}, 1e-9,
     {{98.0, NV, NV},
      {98.14, NV, NV},
      {98.5344, NV, NV},
      {99.162336, NV, NV},
      {99.75259584, NV, NV},
      {108.8, NV, NV},
      {99.22, NV, NV},
      {99.7312, NV, NV},
      {100.221952, NV, NV},
      {100.69307392, NV, NV},
      {101.1453509632, NV, NV},
      {101.8566299054, NV, NV}}},
};

// Mean of the closes of the n places ending at place i.
double WindowMean(const BarTable& b, int i, int n)
{
    double sum = 0.0;
    // Places before the first bar add 0 while the divisor stays n. This lets the channel and band
    // test call the function for early bars too, where it then ignores the result.
    for (int j = i - n + 1; j <= i; ++j)
        sum += j >= 0 ? b.close[j] : 0;
    return sum / n;
}

// A price of 0 stands for a missing one. The channel and the band show values only for bars that
// pass this test.
bool Complete(const BarTable& b, int i)
{
    return b.open[i] != 0 && b.high[i] != 0 && b.low[i] != 0 && b.close[i] != 0;
}

} // namespace

// Checks each overlay against its table. For "Channel 4 10 5" the mean at bar 3 is 103.5, and 10
// percent above and 5 percent below it give 113.85 and 98.325.
TEST(TAPriceCalc, HandBars)
{
    for (const HandCase& c : kPriceHandCases)
        RunHandCase(c);
}

// Each of the three lines starts at its own place n - 1, so 4, 19 and 59. A bar without a date
// shows nothing but keeps its place in later windows.
TEST(TAPriceCalc, PriceAveragesOfAWalkAreWindowMeans)
{
    const BarTable b = WalkBars();
    Points p(b);
    const TAParams params = {5, 20, 60};
    ASSERT_EQ(1, CalcPriceMA(b.View(), p.View(), params));
    const int periods[3] = {5, 20, 60};
    for (int i = 0; i < b.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            const int n = periods[k];
            const double expected = (b.date[i] != 0 && i >= n - 1) ? WindowMean(b, i, n) : NV;
            ASSERT_TRUE(Near(expected, p.V(i, k), 1e-9)) << "bar " << i << " line " << k;
        }
    }
}

// A period of 0 or below switches off its own line. The call still succeeds, and the third line is
// computed as usual.
TEST(TAPriceCalc, PeriodsOfZeroAndBelowLeaveTheirLinesEmpty)
{
    const BarTable b = HandBars();
    Points p(b);
    ASSERT_EQ(1, CalcPriceMA(b.View(), p.View(), TAParams{0, -5, 3}));
    for (int i = 0; i < b.Count(); ++i)
    {
        EXPECT_EQ(NV, p.V(i, 0));
        EXPECT_EQ(NV, p.V(i, 1));
        EXPECT_TRUE(Near(i >= 2 ? WindowMean(b, i, 3) : NV, p.V(i, 2), 1e-9)) << i;
    }
}

TEST(TAPriceCalc, ChannelAndBandOfAWalkAgainstTheirFormulas)
{
    const BarTable b = WalkBars();
    Points channel(b), band(b);
    ASSERT_EQ(1, CalcMAChannel(b.View(), channel.View(), TAParams{10, 3, 4}));
    ASSERT_EQ(1, CalcBBand(b.View(), band.View(), TAParams{20, 2, 3}));
    int shown = 0;
    for (int i = 0; i < b.Count(); ++i)
    {
        const bool bChannel = b.date[i] != 0 && Complete(b, i) && i >= 9;
        const double m = WindowMean(b, i, 10);
        EXPECT_TRUE(Near(bChannel ? m : NV, channel.V(i, 0), 1e-9)) << i;
        EXPECT_TRUE(Near(bChannel ? m * 103 / 100 : NV, channel.V(i, 1), 1e-9)) << i;
        EXPECT_TRUE(Near(bChannel ? m * 96 / 100 : NV, channel.V(i, 2), 1e-9)) << i;

        const bool bBand = b.date[i] != 0 && Complete(b, i) && i >= 19;
        const double mean = WindowMean(b, i, 20);
        double squares = 0.0;
        // The flag in the loop condition also guards the index: it is false below place 19, where
        // j would start negative.
        for (int j = i - 19; j <= i && bBand; ++j)
            squares += (b.close[j] - mean) * (b.close[j] - mean);
        const double sd = std::sqrt(squares / 20);
        EXPECT_TRUE(Near(bBand ? mean : NV, band.V(i, 0), 1e-9)) << i;
        EXPECT_TRUE(Near(bBand ? mean + 2 * sd : NV, band.V(i, 1), 1e-9)) << i;
        EXPECT_TRUE(Near(bBand ? mean - 3 * sd : NV, band.V(i, 2), 1e-9)) << i;
        shown += bBand ? 1 : 0;
    }
    // Without this count the loop could pass on a walk where both sides were empty throughout.
    EXPECT_GT(shown, 300);
}

// A missing price blanks the bar it belongs to and no other. Bars 7 and 8, whose windows hold bar
// 6, must still show values, and so must bars 10 and 11 after bar 9.
TEST(TAPriceCalc, ChannelAndBandGiveValuesOnlyOnBarsWithFourPrices)
{
    BarTable b = HandBars();
    b.open[6] = 0;
    b.low[9] = 0;
    // Both routines read the first parameter as the window, so one loop can check them with the
    // same settings.
    for (CalcRoutine calc : {CalcMAChannel, CalcBBand})
    {
        Points p(b);
        ASSERT_EQ(1, calc(b.View(), p.View(), TAParams{4, 2, 2}));
        for (int i = 3; i < b.Count(); ++i)
        {
            const bool bShown = i != 6 && i != 9;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(bShown, p.V(i, k) != NV) << "bar " << i << " line " << k;
        }
        // The window still counts the incomplete bars' closes by place.
        EXPECT_TRUE(Near(WindowMean(b, 10, 4), p.V(10, 0), 1e-9));
    }
}

// The parameters of 99 must have no effect, since the periods and shifts are fixed. Each line
// smooths the bars' midpoints and is drawn a few places later, so its first value stands at shift
// + period - 1: place 20, 12 and 7.
TEST(TAPriceCalc, AlligatorOfAWalkAndItsDates)
{
    const BarTable b = WalkBars();
    Points p(b, false);
    ASSERT_EQ(1, CalcAlligator(b.View(), p.View(), TAParams{99, 99, 99}));
    const int lines[3][2] = {{13, 8}, {8, 5}, {5, 3}};
    for (int k = 0; k < 3; ++k)
    {
        const int period = lines[k][0], shift = lines[k][1];
        bool bStarted = false;
        double s = 0.0;
        for (int j = 0; j < b.Count(); ++j)
        {
            double expected = NV;
            // The date tested is that of the bar the value is drawn on, not of the bar it is taken
            // from. If it is missing, the midpoint of j - shift is left out of the average
            // altogether.
            if (b.date[j] != 0 && j >= shift)
            {
                const double m = (b.high[j - shift] + b.low[j - shift]) / 2.0;
                // The first midpoint becomes the average itself. Later ones move it by 1 / period
                // of the distance.
                s = bStarted ? s + (m - s) / period : m;
                bStarted = true;
                if (j >= shift + period - 1)
                    expected = s;
            }
            ASSERT_TRUE(Near(expected, p.V(j, k), 1e-9)) << "bar " << j << " line " << k;
        }
    }
    for (int j = 0; j < b.Count(); ++j)
        EXPECT_EQ(b.date[j], p.points[j].nDate) << j;
}

// Follows the SAR bar by bar with four pieces of state: direction, SAR, extreme price and factor.
// The first two parameters are hundredths and the third is tenths, so 2, 3, 2 mean 0.02, 0.03 and
// 0.2.
TEST(TAPriceCalc, SAROfAWalkAgainstItsSteps)
{
    const BarTable b = WalkBars();
    Points p(b, false);
    ASSERT_EQ(1, CalcSAR(b.View(), p.View(), TAParams{2, 3, 2}));
    // start 0.02, step 0.03, maximum 0.2
    bool rising = b.high[0] < b.high[1];
    // A rising start puts the SAR at the first low and the extreme at the first high, a falling
    // start the other way round. Equal highs count as falling.
    double sar = rising ? b.low[0] : b.high[0];
    double ep = rising ? b.high[0] : b.low[0];
    double af = 0.02;
    EXPECT_EQ(sar, p.V(0, 0));
    int turns = 0;
    for (int i = 1; i < b.Count(); ++i)
    {
        if (b.date[i] == 0)
        {
            EXPECT_EQ(NV, p.V(i, 0)) << i;
            EXPECT_EQ(0, p.points[i].nDate);
            continue;
        }
        // The value shown rests on the state left by the previous bar. In the "SAR 2 2 2" table
        // bar 1 is 98 + (105 - 98) * 0.02 = 98.14.
        const double shown = sar + (ep - sar) * af;
        sar = shown;
        if (rising)
        {
            // The extreme is updated before the turn is tested, so a bar that sets a new high and
            // also falls to the SAR turns from that new high.
            if (b.high[i] > ep)
            {
                ep = b.high[i];
                af = std::min(af + 0.03, 0.2);
            }
            // Touching the SAR is enough to turn. The turning bar still shows the old value, and
            // the extreme becomes the SAR for the next one. In the hand table bar 4 turns, and bar
            // 5 shows 109 + (99 - 109) * 0.02 = 108.8.
            if (b.low[i] <= shown)
            {
                sar = ep;
                ep = b.low[i];
                af = 0.02;
                rising = false;
                ++turns;
            }
        }
        else
        {
            if (b.low[i] < ep)
            {
                ep = b.low[i];
                af = std::min(af + 0.03, 0.2);
            }
            if (b.high[i] >= shown)
            {
                sar = ep;
                ep = b.high[i];
                af = 0.02;
                rising = true;
                ++turns;
            }
        }
        ASSERT_TRUE(Near(shown, p.V(i, 0), 1e-9)) << i;
        EXPECT_EQ(NV, p.V(i, 1));
        EXPECT_EQ(b.date[i], p.points[i].nDate);
    }
    // Makes sure the walk really went through the turning branches, and often.
    EXPECT_GT(turns, 10);
}

// Prices fall by 10 a bar, so each bar sets a new low and the factor grows by one step each time
// without a turn.
TEST(TAPriceCalc, SARKeepsTheFactorAtTheMaximumOverALongFall)
{
    BarTable b;
    for (int i = 0; i < 40; ++i)
        b.Add(20240101 + i, 1000 - 10 * i, 1000 - 10 * i, 995 - 10 * i, 996 - 10 * i, 100);
    Points p(b);
    ASSERT_EQ(1, CalcSAR(b.View(), p.View(), TAParams{2, 2, 2}));
    EXPECT_EQ(1000.0, p.V(0, 0)); // falling from the first bar: the SAR starts at its high
    for (int i = 1; i < b.Count(); ++i)
    {
        // The factor used for bar i, from the step the SAR took towards the previous low.
        const double factor = (p.V(i, 0) - p.V(i - 1, 0)) / (b.low[i - 1] - p.V(i - 1, 0));
        // The factor is 0.02 at bar 1, gains 0.02 per bar and reaches the maximum of 0.2 at bar
        // 10, where it must stay for the remaining bars.
        EXPECT_NEAR(std::min(0.02 * i, 0.2), factor, 1e-9) << "bar " << i;
        EXPECT_GT(p.V(i, 0), b.high[i]) << "no turn at bar " << i;
    }
}

// The starting direction comes from comparing the first two highs, so a single bar has no SAR, not
// even at bar 0. The call still answers 1.
TEST(TAPriceCalc, SARNeedsTwoBars)
{
    BarTable b;
    b.Add(20240101, 10, 12, 9, 11, 100);
    Points p(b);
    EXPECT_EQ(1, CalcSAR(b.View(), p.View(), TAParams{2, 2, 2}));
    EXPECT_EQ(NV, p.V(0, 0));
}

// Compares runs with parameters out of range against runs exactly at the limits, so no formula is
// needed here.
TEST(TAPriceCalc, SARFactorsStayBetweenZeroAndOne)
{
    const BarTable b = WalkBars(200);
    Points negative(b), zero(b), huge(b), one(b);
    ASSERT_EQ(1, CalcSAR(b.View(), negative.View(), TAParams{-5, -5, -5}));
    ASSERT_EQ(1, CalcSAR(b.View(), zero.View(), TAParams{0, 0, 0}));
    ASSERT_EQ(1, CalcSAR(b.View(), huge.View(), TAParams{500, 500, 500}));
    // With hundredths for the first two and tenths for the third, these parameters make the three
    // factors exactly 1.
    ASSERT_EQ(1, CalcSAR(b.View(), one.View(), TAParams{100, 100, 10}));
    for (int i = 0; i < b.Count(); ++i)
    {
        // Below 0 counts as 0, above 1 as 1.
        EXPECT_EQ(zero.V(i, 0), negative.V(i, 0)) << i;
        EXPECT_EQ(one.V(i, 0), huge.V(i, 0)) << i;
    }
    // A factor of 0 keeps the SAR where it starts: bar 1 shows bar 0's SAR.
    EXPECT_EQ(zero.V(0, 0), zero.V(1, 0));
}
