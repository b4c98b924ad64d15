// The trend and range indicators: worked values over a dozen bars, the Part's edge cases, and the
// lines of a long random walk against plain loops of their formulas.
#include "TACalcFixture.h"

#include <algorithm>
#include <cmath>

using namespace tatest;

namespace {

// Worked values over the dozen hand bars (anchor number 13 for the cumulative lines).
const HandCase kTrendHandCases[] = {
    {"DMI 3", CalcDMI, {3, 0, 0}, 1e-5,
     {{NV, NV, NV},
      {NV, NV, NV},
      {28.0735296391, 0.1266923449, 63.8467705207},
      {15.2705887048, 22.8714276068, 49.2070911118},
      {9.726100365, 21.8288599476, 45.5895737655},
      {40.1202600569, 11.6644632506, 48.709774644},
      {40.0837140421, 8.1198438917, 54.5765792771},
      {25.9108194161, 17.0348870832, 43.2736525449},
      {19.1424054065, 19.115532139, 28.8725158072},
      {19.1424054065, 19.115532139, 19.2717579821},
      {49.2185555563, 10.1591017246, 34.7749717552},
      {38.426544359, 6.4067893794, 46.9898235669}}},
    {"PSY 3 5", CalcPSY, {3, 5, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {33.3333333333, NV, NV},
      {33.3333333333, NV, NV},
      {66.6666666667, 60.0, NV},
      {100.0, 60.0, NV},
      {66.6666666667, 60.0, NV},
      {66.6666666667, 80.0, NV},
      {33.3333333333, 60.0, NV},
      {66.6666666667, 60.0, NV},
      {33.3333333333, 40.0, NV}}},
    {"CCI 4", CalcCCI, {4, 0, 0}, 1e-9,
     {{NV, 101.6666666667, 25.4166666667},
      {NV, 105.3333333333, 51.75},
      {NV, 105.3333333333, 78.0833333333},
      {-53.3333333333, 102.3333333333, 103.6666666667},
      {-73.6842105263, 102.0, 103.75},
      {94.4444444444, 107.0, 104.1666666667},
      {98.2456140351, 110.0, 105.3333333333},
      {21.8181818182, 107.3333333333, 106.5833333333},
      {-64.1975308642, 106.6666666667, 107.75},
      {0.0, 108.0, 108.0},
      {133.3333333333, 110.6666666667, 108.1666666667},
      {73.0158730159, 111.0, 109.0833333333}}},
    {"ADOsc 2", CalcADOsc, {2, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {85.7142857143, 0.0, 0.0},
      {25.0, 0.0, 0.0},
      {25.0, 0.0, 0.0},
      {70.0, 0.0, 0.0},
      {87.5, 0.0, 0.0},
      {70.0, 0.0, 0.0},
      {8.3333333333, 0.0, 0.0},
      {75.0, 0.0, 0.0},
      {50.0, 0.0, 0.0},
      {83.3333333333, 0.0, 0.0},
      {30.0, 0.0, 0.0}}},
    {"HLOsc 0", CalcHLOsc, {0, 0, 0}, 1e-9,
     {{100.0, NV, NV},
      {85.7142857143, NV, NV},
      {33.3333333333, NV, NV},
      {33.3333333333, NV, NV},
      {60.0, NV, NV},
      {87.5, NV, NV},
      {60.0, NV, NV},
      {0.0, NV, NV},
      {50.0, NV, NV},
      {0.0, NV, NV},
      {83.3333333333, NV, NV},
      {40.0, NV, NV}}},
    {"Tower 3", CalcTowerLine, {3, 0, 0}, 1e-9,
     {{102.0, 102.0, 3.0},
      {107.0, 107.0, 3.0},
      {104.0, 104.0, 3.0},
      {104.0, 101.0, 3.0},
      {101.0, 103.0, 3.0},
      {103.0, 109.0, 1.0},
      {109.0, 111.0, 1.0},
      {111.0, 106.0, 1.0},
      {106.0, 108.0, 1.0},
      {108.0, 108.0, 1.0},
      {108.0, 112.0, 1.0},
      {112.0, 110.0, 1.0}}},
};

// An index outside the table reads as a close of 0. For a first bar the HLOsc formula then becomes
// high / high * 100 = 100, the figure in its hand row.
double CloseAt(const BarTable& b, int i)
{
    return i >= 0 && i < b.Count() ? b.close[i] : 0.0;
}

} // namespace

TEST(TATrendCalc, HandBars)
{
    // DMI alone has a tolerance of 1e-5, since its sums are kept in single precision; the other
    // rows allow 1e-9.
    for (const HandCase& c : kTrendHandCases)
        RunHandCase(c);
}

// With every price at 700 the ranges and the mean deviation are 0, and a plain division would be 0
// / 0; each indicator has a fixed answer for that. A period of n gives its first value at bar n -
// 1, hence the starts at 4 and 13.
TEST(TATrendCalc, FlatMarketGivesADOscFiftyAndCCIZero)
{
    BarTable b;
    for (int i = 0; i < 20; ++i)
        b.Add(20240101 + i, 700, 700, 700, 700, 100);
    Points ad(b), cci(b);
    ASSERT_EQ(1, CalcADOsc(b.View(), ad.View(), TAParams{5, 0, 0}));
    ASSERT_EQ(1, CalcCCI(b.View(), cci.View(), TAParams{14, 0, 0}));
    for (int i = 4; i < b.Count(); ++i)
        EXPECT_EQ(50.0, ad.V(i, 0)) << i;
    for (int i = 13; i < b.Count(); ++i)
    {
        EXPECT_EQ(0.0, cci.V(i, 0)) << i;
        EXPECT_NEAR(700.0, cci.V(i, 1), 1e-9);
        EXPECT_NEAR(700.0, cci.V(i, 2), 1e-9);
    }
}

TEST(TATrendCalc, TowerLineKeepsItsStateInsideTheRangeAndTurnsAtTheEdges)
{
    BarTable b;
    const int closes[] = {100, 104, 102, 106, 105, 103, 101, 100, 103, 104, 108};
    // High and low lie one either side of the close, so the break-outs can be worked out from the
    // closes alone.
    for (int i = 0; i < 11; ++i)
        b.Add(20240101 + i, closes[i], closes[i] + 1, closes[i] - 1, closes[i], 100);
    Points p(b);
    ASSERT_EQ(1, CalcTowerLine(b.View(), p.View(), TAParams{3, 0, 0}));
    // Against the three bars before (high = close + 1, low = close - 1): bar 3 (106) passes the
    // high 105 and rises; bars 4 and 5 stay inside and keep it; bar 6 (101) passes the low 102;
    // bar 7 (100) equals the lowest low 100; bar 8 stays inside; bar 9 (104) equals the highest
    // high 104 and rises again.
    const double states[] = {3, 3, 3, 1, 1, 1, 2, 2, 2, 1, 1};
    // Slot 2 is the state (1 rising, 2 falling, 3 not yet decided), slot 1 the close and slot 0
    // the close before it. The first three bars have no full look-back, and their slot 0 repeats
    // their own close.
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(states[i], p.V(i, 2)) << i;
        EXPECT_EQ(closes[i], p.V(i, 1)) << i;
        EXPECT_EQ(i < 3 ? closes[i] : closes[i - 1], p.V(i, 0)) << i;
    }
}

TEST(TATrendCalc, DMIOfAWalkInSinglePrecision)
{
    const BarTable b = WalkBars();
    Points dmi(b), osc(b);
    ASSERT_EQ(1, CalcDMI(b.View(), dmi.View(), TAParams{14, 0, 0}));
    ASSERT_EQ(1, CalcDMIOsc(b.View(), osc.View(), TAParams{14, 0, 0}));
    // The smoothing starts from seeds, not from a first average. With a first close of 10000 both
    // directions start at 1 and the range at 5, so each line starts at 1 * 100 / 5 = 20, like the
    // third one.
    double plus = b.close[0] * 0.0001, minus = plus, range = 5 * b.close[0] * 0.0001, adx = 20;
    for (int i = 1; i < b.Count(); ++i)
    {
        // A gap moves none of the four running values, but the bar after it still compares itself
        // with the prices stored at i - 1, which are the gap's.
        if (b.date[i] == 0)
        {
            EXPECT_EQ(NV, dmi.V(i, 0));
            continue;
        }
        const double up = std::max(b.high[i] - b.high[i - 1], 0);
        const double down = std::max(b.low[i - 1] - b.low[i], 0);
        const double prev = b.close[i - 1];
        // The previous close extends the range when it lies outside the bar: high 105, low 103 and
        // a previous close of 100 give 105 - 100 = 5, not 2.
        const double tr = b.high[i] < prev ? prev - b.low[i] : prev < b.low[i] ? b.high[i] - prev : b.high[i] - b.low[i];
        // Only the larger of the two moves counts, and neither when they are equal. Each sum then
        // goes 1/14 of the way to the new figure.
        plus += ((up > down ? up : 0) - plus) / 14;
        minus += ((down > up ? down : 0) - minus) / 14;
        range += (tr - range) / 14;
        const double dp = plus * 100 / range, dm = minus * 100 / range;
        const double dx = dp + dm == 0 ? 0 : std::fabs(dp - dm) * 100 / (dp + dm);
        adx += (dx - adx) / 14;
        // The sums above run from bar 1 although no value is shown before bar 13. Moving this
        // check ahead of them would change all later values.
        if (i < 13)
        {
            EXPECT_EQ(NV, dmi.V(i, 0));
            EXPECT_EQ(NV, osc.V(i, 0));
            continue;
        }
        // The smoothed sums are single-precision in the routine.
        ASSERT_TRUE(Near(dp, dmi.V(i, 0), 1e-4)) << i;
        ASSERT_TRUE(Near(dm, dmi.V(i, 1), 1e-4)) << i;
        ASSERT_TRUE(Near(adx, dmi.V(i, 2), 1e-4)) << i;
        // Compared without a tolerance: the oscillator has to be built from the very figures DMI
        // returns.
        EXPECT_EQ(dmi.V(i, 0) - dmi.V(i, 1), osc.V(i, 0));
        EXPECT_EQ(dmi.V(i, 0), osc.V(i, 1));
        EXPECT_EQ(dmi.V(i, 1), osc.V(i, 2));
    }
}

TEST(TATrendCalc, DMIWithoutAnyRangeHasNoDirection)
{
    // A first close of 0 seeds no range; flat bars at 0 keep it 0.
    BarTable b;
    for (int i = 0; i < 6; ++i)
        b.Add(20240101 + i, 0, 0, 0, 0, 100);
    Points p(b);
    ASSERT_EQ(1, CalcDMI(b.View(), p.View(), TAParams{3, 0, 0}));
    for (int i = 2; i < 6; ++i)
    {
        EXPECT_EQ(0.0, p.V(i, 0));
        EXPECT_EQ(0.0, p.V(i, 1));
        // The exact value of the third line is left open. A NaN is ruled out because smoothing
        // would carry it into the bars that follow.
        EXPECT_FALSE(std::isnan(p.V(i, 2)));
    }
}

TEST(TATrendCalc, PsychologyCCIAndHLOscOfAWalk)
{
    const BarTable b = WalkBars();
    Points psy(b), cci(b), hl(b);
    ASSERT_EQ(1, CalcPSY(b.View(), psy.View(), TAParams{12, 24, 0}));
    ASSERT_EQ(1, CalcCCI(b.View(), cci.View(), TAParams{14, 0, 0}));
    ASSERT_EQ(1, CalcHLOsc(b.View(), hl.View(), TAParams{5, 0, 0}));
    auto tp = [&](int j) { return (b.low[j] + b.high[j] + b.close[j]) / 3.0; };
    for (int i = 0; i < b.Count(); ++i)
    {
        const bool dated = b.date[i] != 0;
        const int periods[2] = {12, 24};
        for (int k = 0; k < 2; ++k)
        {
            double expected = NV;
            // Each change needs the bar before, so 12 changes take 13 bars and the first value is
            // at bar 12, one bar later than an average of 12 would start.
            if (dated && i >= periods[k])
            {
                int rises = 0;
                for (int j = i - periods[k] + 1; j <= i; ++j)
                    rises += b.close[j] > b.close[j - 1] ? 1 : 0;
                expected = rises * 100.0 / periods[k];
            }
            ASSERT_TRUE(Near(expected, psy.V(i, k), 1e-9)) << i;
        }
        EXPECT_EQ(NV, psy.V(i, 2));

        double c0 = NV, c1 = NV, c2 = NV;
        if (dated)
        {
            double sum = 0;
            // The first sums cover fewer bars but are still divided by 14, so the average starts
            // low. In the hand rows with period 4, a first typical price of 101.667 gives 25.417.
            for (int j = std::max(0, i - 13); j <= i; ++j)
                sum += tp(j);
            const double mean = sum / 14;
            c1 = tp(i);
            c2 = mean;
            if (i >= 13)
            {
                double dev = 0;
                // All 14 prices are measured against the current bar's mean, so the deviation has
                // to be added up anew for each bar.
                for (int j = i - 13; j <= i; ++j)
                    dev += std::fabs(tp(j) - mean);
                dev /= 14;
                c0 = dev == 0 ? 0 : (tp(i) - mean) / (0.015 * dev);
            }
        }
        ASSERT_TRUE(Near(c0, cci.V(i, 0), 1e-9)) << i;
        ASSERT_TRUE(Near(c1, cci.V(i, 1), 1e-9)) << i;
        ASSERT_TRUE(Near(c2, cci.V(i, 2), 1e-9)) << i;

        double h = NV;
        if (dated && i >= 4)
        {
            const double prev = CloseAt(b, i - 1);
            // The cast makes all three entries double, as the list form of std::max needs a single
            // type.
            const double tr = std::max({(double)b.high[i] - b.low[i], b.high[i] - prev, prev - b.low[i]});
            // The result is negative when the whole bar lies below the previous close: previous
            // close 100, high 99 and low 95 give -1 / 5 * 100 = -20.
            h = tr == 0 ? 0 : (b.high[i] - prev) / tr * 100;
        }
        ASSERT_TRUE(Near(h, hl.V(i, 0), 1e-9)) << i;
    }
}

TEST(TATrendCalc, CCIWithFewerBarsThanItsPeriodIsEmpty)
{
    const BarTable b = HandBars();
    Points p(b);
    // The planted 5.0 must come out as NV. With too few bars the routine clears all three slots,
    // even the typical price and the average, which it otherwise gives from bar 0 on.
    p.points[3].dValue[1] = 5.0;
    ASSERT_EQ(1, CalcCCI(b.View(), p.View(), TAParams{13, 0, 0}));
    for (int i = 0; i < b.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(NV, p.V(i, k));
    }
}

TEST(TATrendCalc, PsychologyGivesNoValueBeforeAFullWindowOfChanges)
{
    BarTable b = HandBars();
    // A close of 0 on a dated bar is compared like any other price and does not make the bar a
    // gap.
    b.close[1] = 0;
    Points p(b);
    p.points[5].dValue[2] = 9.0;
    ASSERT_EQ(1, CalcPSY(b.View(), p.View(), TAParams{3, 0, 0}));
    EXPECT_EQ(9.0, p.V(5, 2)); // the third value is not touched
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NV, p.V(i, 0)) << i;
    // Bar 3 compares 102 -> 0, 0 -> 104 and 104 -> 101: one rise in three.
    EXPECT_NEAR(100.0 / 3.0, p.V(3, 0), 1e-9);
    EXPECT_EQ(NV, p.V(3, 1)); // period 0 switches the second line off
}

// A period of 0 is not reported as a failure: the return value is still 1.
TEST(TATrendCalc, ADOscWithoutAPeriodWritesNothing)
{
    const BarTable b = HandBars();
    Points p(b);
    ASSERT_EQ(1, CalcADOsc(b.View(), p.View(), TAParams{0, 0, 0}));
    for (int i = 0; i < b.Count(); ++i)
        EXPECT_EQ(NV, p.V(i, 0));
}
