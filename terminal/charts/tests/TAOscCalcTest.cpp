// The price oscillators: worked values over a dozen bars, the Part's edge cases, and the lines of
// a long random walk against plain loops of their formulas.
#include "TACalcFixture.h"

#include <algorithm>
#include <cmath>

using namespace tatest;

namespace {

// Worked values over the dozen hand bars (anchor number 13 for the cumulative lines).
const HandCase kOscHandCases[] = {
    {"KD 3", CalcKD, {3, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {50.0, 50.0, NV},
      {51.5151515152, 50.5050505051, NV},
      {38.0471380471, 46.3524130191, NV},
      {38.6980920314, 43.8009726899, NV},
      {56.101758324, 47.9012345679, NV},
      {68.1704029852, 54.6576240403, NV},
      {58.7802686568, 56.0318389125, NV},
      {55.8535124379, 55.9723967543, NV},
      {56.2832940062, 56.0760291716, NV},
      {67.1518256338, 59.7679613257, NV},
      {59.0535980416, 59.529840231, NV}}},
    {"FastKD 3", CalcFastKD, {3, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {50.0, 50.0, NV},
      {54.5454545455, 51.5151515152, NV},
      {11.1111111111, 38.0471380471, NV},
      {40.0, 38.6980920314, NV},
      {90.9090909091, 56.101758324, NV},
      {92.3076923077, 68.1704029852, NV},
      {40.0, 58.7802686568, NV},
      {50.0, 55.8535124379, NV},
      {57.1428571429, 56.2832940062, NV},
      {88.8888888889, 67.1518256338, NV},
      {42.8571428571, 59.0535980416, NV}}},
    {"MACD 3 5 2", CalcMACD, {3, 5, 2}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {0.7101980453, 0.4690929355, 0.2411051097},
      {1.3302361968, 1.0431884431, 0.2870477538},
      {0.7735428812, 0.8634247352, -0.0898818539},
      {0.4590546292, 0.5938446645, -0.1347900353},
      {0.4443827736, 0.4942034039, -0.0498206303},
      {0.8654283595, 0.7416867076, 0.1237416519},
      {0.8198721615, 0.7938103436, 0.026061818}}},
    {"AR 4", CalcAR, {4, 0, 0}, 1e-5,
     {{NV, 0.0, 0.0},
      {NV, 0.0, 0.0},
      {NV, 0.0, 0.0},
      {136.3636363636, 0.0, 0.0},
      {118.1818181818, 0.0, 0.0},
      {127.2727272727, 0.0, 0.0},
      {166.6666666667, 0.0, 0.0},
      {118.1818181818, 0.0, 0.0},
      {109.0909090909, 0.0, 0.0},
      {50.0, 0.0, 0.0},
      {77.7777777778, 0.0, 0.0},
      {150.0, 0.0, 0.0}}},
    {"BR 4", CalcBR, {4, 0, 0}, 1e-5,
     {{NV, 0.0, 0.0},
      {NV, 0.0, 0.0},
      {NV, 0.0, 0.0},
      {-129.2134831461, 0.0, 0.0},
      {118.1818181818, 0.0, 0.0},
      {127.2727272727, 0.0, 0.0},
      {166.6666666667, 0.0, 0.0},
      {118.1818181818, 0.0, 0.0},
      {109.0909090909, 0.0, 0.0},
      {50.0, 0.0, 0.0},
      {77.7777777778, 0.0, 0.0},
      {150.0, 0.0, 0.0}}},
    {"Bias 2 3 5", CalcBias, {2, 3, 5}, 1e-9,
     {{NV, NV, NV},
      {2.3923444976, NV, NV},
      {-1.4218009479, -0.3194888179, NV},
      {-1.4634146341, -2.8846153846, NV},
      {0.9803921569, 0.3246753247, -0.3868471954},
      {2.8301886792, 4.4728434505, 4.0076335878},
      {0.9090909091, 3.0959752322, 5.1136363636},
      {-2.3041474654, -2.4539877301, 0.0},
      {0.9345794393, -0.3076923077, 0.5586592179},
      {0.0, 0.6211180124, -0.36900369},
      {1.8181818182, 2.4390243902, 2.752293578},
      {-0.9009009009, 0.0, 1.1029411765}}},
    {"Bias36 2 4", CalcBias36, {2, 4, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {0.9520443031, NV, NV},
      {1.7032837231, NV, NV},
      {-1.7261662368, NV, NV},
      {-3.807890223, NV, NV},
      {-1.1386462999, NV, NV},
      {1.3954089323, NV, NV},
      {0.2309468822, NV, NV},
      {-1.4076246334, NV, NV},
      {-1.3575219055, NV, NV}}},
    {"MAOsc 2 4", CalcMAOsc, {2, 4, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {-1.0, NV, NV},
      {-1.75, NV, NV},
      {1.75, NV, NV},
      {4.0, NV, NV},
      {1.25, NV, NV},
      {-1.5, NV, NV},
      {-0.25, NV, NV},
      {1.5, NV, NV},
      {1.5, NV, NV}}},
    {"MTM 3", CalcMTM, {3, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {-1.0, NV, NV},
      {-4.0, NV, NV},
      {5.0, 0.0, NV},
      {10.0, 3.6666666667, NV},
      {3.0, 6.0, NV},
      {-1.0, 4.0, NV},
      {-3.0, -0.3333333333, NV},
      {6.0, 0.6666666667, NV},
      {2.0, 1.6666666667, NV}}},
    {"ACC 3", CalcACC, {3, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {11.0, 10.0, NV},
      {7.0, 3.0, NV},
      {-6.0, -1.0, NV},
      {-13.0, -3.0, NV},
      {3.0, 6.0, NV},
      {3.0, 2.0, NV}}},
    {"WR 3 5 12", CalcWR, {3, 5, 12}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {-45.4545454545, NV, NV},
      {-88.8888888889, NV, NV},
      {-60.0, -54.5454545455, NV},
      {-9.0909090909, -9.0909090909, NV},
      {-7.6923076923, -7.6923076923, NV},
      {-60.0, -46.1538461538, NV},
      {-50.0, -30.7692307692, NV},
      {-42.8571428571, -40.0, NV},
      {-11.1111111111, -11.1111111111, NV},
      {-57.1428571429, -40.0, -25.0}}},
    {"RSI 3 5", CalcRSI, {3, 5, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {31.9259687681, NV, NV},
      {51.0399334443, NV, NV},
      {78.3699347606, 72.1970871915, NV},
      {83.0896878704, 76.4230252163, NV},
      {45.6972971371, 51.8126339535, NV},
      {57.2424600644, 58.4954566282, NV},
      {57.2424600644, 58.4954566282, NV},
      {78.1485150581, 71.0444439473, NV},
      {57.180101846, 59.7529280714, NV}}},
};

// Scans the n places ending at i by position, so bars without a date count too. Nothing checks the
// lower bound: the caller must pass i >= n - 1, or the loop would read before the first bar.
void WindowHighLow(const BarTable& b, int i, int n, double& high, double& low)
{
    // The extremes start beyond ordinary prices, so the first bar in the window replaces both.
    // With n below 1 the loop would not run and these starting values would come back.
    high = -1e300;
    low = 1e300;
    for (int j = i - n + 1; j <= i; ++j)
    {
        high = std::max(high, (double)b.high[j]);
        low = std::min(low, (double)b.low[j]);
    }
}

// Answers 0 for a place outside the table instead of failing. The loops that look back to a
// previous close rely on this at bar 0, where place -1 counts as a close of 0.
double CloseAt(const BarTable& b, int i)
{
    return i >= 0 && i < b.Count() ? b.close[i] : 0.0;
}

// Percentage distance of the close from the mean of the last n closes. With closes 102 and 107 and
// n = 2 the mean is 104.5, and 2.5 / 104.5 * 100 gives the 2.3923 of the "Bias 2 3 5" table at bar
// 1.
double Bias(const BarTable& b, int i, int n)
{
    // Place n - 1 is the first with n closes behind it. The test also keeps the loop below from
    // starting at a negative index.
    if (i < n - 1)
        return NV;
    double s = 0.0;
    for (int j = i - n + 1; j <= i; ++j)
        s += b.close[j];
    // A sum of 0 would make the mean a zero divisor, so such a window has no value.
    return s == 0.0 ? NV : (b.close[i] - s / n) / (s / n) * 100.0;
}

// Open, high, low and close are the same in each bar, which makes high - low zero in whatever
// window is taken. The tests use this to reach the branches that avoid a division by zero.
BarTable FlatBars(int nCount, int price)
{
    BarTable b;
    for (int i = 0; i < nCount; ++i)
        b.Add(20240101 + i, price, price, price, price, 100);
    return b;
}

} // namespace

// Runs each table row through the shared checker. A row holds a label, the routine, its three
// parameters, the tolerance and three expected values per bar. AR and BR carry the looser 1e-5.
TEST(TAOscCalc, HandBars)
{
    for (const HandCase& c : kOscHandCases)
        RunHandCase(c);
}

// With period n the seed of 50 shows at place n - 2 and the first smoothed value at place n - 1.
// Nine bars with n = 9 are the shortest table that holds both: places 0 to 6 stay empty, 7 shows
// the seed and 8 is the first computed pair.
TEST(TAOscCalc, KDOverNineBarsStartsAtTheEighth)
{
    const BarTable b = HandBars().Slice(0, 9);
    Points p(b);
    ASSERT_EQ(1, CalcKD(b.View(), p.View(), TAParams{9, 0, 0}));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NV, p.V(i, 0)) << i;
    EXPECT_EQ(50.0, p.V(7, 0));
    EXPECT_EQ(50.0, p.V(7, 1));
    // Bar 8: highest 112, lowest 98, close 108: RSV 71.43; K = 50 + 21.43 / 3, D = 50 + (K - 50) / 3.
    const double rsv = (108.0 - 98.0) * 100.0 / (112.0 - 98.0);
    const double k = 50.0 + (rsv - 50.0) / 3.0;
    EXPECT_NEAR(k, p.V(8, 0), 1e-9);
    EXPECT_NEAR(50.0 + (k - 50.0) / 3.0, p.V(8, 1), 1e-9);
    // KD fills two lines, so the third value of the row has to stay empty.
    EXPECT_EQ(NV, p.V(8, 2));
}

// For n = 1 the seed's place n - 2 would be -1, so the seed cannot be shown, yet the smoothing
// must still begin from it. RSV 57.14 then gives 50 + 7.14 / 3 = 52.38 at bar 0, not 57.14.
TEST(TAOscCalc, KDOfPeriodOneStartsFromFiftyToo)
{
    const BarTable b = HandBars();
    Points p(b);
    ASSERT_EQ(1, CalcKD(b.View(), p.View(), TAParams{1, 0, 0}));
    // A one-bar window: RSV = (close - low) / (high - low); bar 0: (102 - 98) / 7.
    const double rsv = 400.0 / 7.0;
    EXPECT_NEAR(50.0 + (rsv - 50.0) / 3.0, p.V(0, 0), 1e-9);
}

// With high equal to low the usual quotients would be 0 / 0. The expected answers are the
// midpoints of the two scales: 50 between 0 and 100, and -50 between -100 and 0.
TEST(TAOscCalc, FlatMarketGivesRSVFiftyAndWilliamsMinusFifty)
{
    const BarTable b = FlatBars(20, 500);
    Points kd(b), fast(b), wr(b);
    ASSERT_EQ(1, CalcKD(b.View(), kd.View(), TAParams{9, 0, 0}));
    ASSERT_EQ(1, CalcFastKD(b.View(), fast.View(), TAParams{9, 0, 0}));
    ASSERT_EQ(1, CalcWR(b.View(), wr.View(), TAParams{5, 10, 14}));
    // Place 8 is the first with a full window of nine bars.
    for (int i = 8; i < b.Count(); ++i)
    {
        EXPECT_EQ(50.0, kd.V(i, 0));
        EXPECT_EQ(50.0, fast.V(i, 0));
        EXPECT_EQ(50.0, fast.V(i, 1));
    }
    // Place 13 is where the longest of the three periods, 14, has its first full window, so the
    // three lines can be checked together from there on.
    for (int i = 13; i < b.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(-50.0, wr.V(i, k));
    }
}

// Ten bars do not reach the long period of 26, so no line has a value. The call still succeeds,
// and the rows must carry their bars' dates although nothing is shown in them.
TEST(TAOscCalc, MACDOfTenBarsWithTheDefaultsShowsNothing)
{
    const BarTable b = HandBars().Slice(0, 10);
    Points p(b, false);
    ASSERT_EQ(1, CalcMACD(b.View(), p.View(), TAParams{12, 26, 9}));
    for (int i = 0; i < b.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(NV, p.V(i, k));
        EXPECT_EQ(b.date[i], p.points[i].nDate);
    }
}

// Recomputes the lines with running state. Both averages start from the weighted price of the
// first dated bar, and the signal line starts from 0. The smoothing factor is 2 / (n + 1), hence 2
// / 13, 2 / 27 and 2 / 10 for periods 12, 26 and 9.
TEST(TAOscCalc, MACDOfAWalk)
{
    const BarTable b = WalkBars();
    Points p(b);
    ASSERT_EQ(1, CalcMACD(b.View(), p.View(), TAParams{12, 26, 9}));
    double fast = 0, slow = 0, macd = 0;
    bool seeded = false;
    for (int i = 0; i < b.Count(); ++i)
    {
        // A bar without a date leaves the three averages as they were, but its place still counts
        // towards the threshold of 26 below.
        if (b.date[i] == 0)
        {
            EXPECT_EQ(NV, p.V(i, 0));
            continue;
        }
        // The close weighs twice, so the four parts are divided by 4.
        const double price = (b.high[i] + b.low[i] + 2.0 * b.close[i]) / 4.0;
        if (!seeded)
            fast = slow = price;
        else
        {
            // Order matters here: the signal line is smoothed from the difference of the averages
            // already moved by this bar. Updating it first would lag it by one bar.
            fast = fast + (price - fast) * 2.0 / 13.0;
            slow = slow + (price - slow) * 2.0 / 27.0;
            macd = macd + (fast - slow - macd) * 2.0 / 10.0;
        }
        seeded = true;
        // Values begin at place 26, one later than the first place with 26 bars behind it. The
        // "MACD 3 5 2" table shows the same rule: its first values stand at bar 5.
        const bool shown = i >= 26;
        ASSERT_TRUE(Near(shown ? fast - slow : NV, p.V(i, 0), 1e-9)) << i;
        ASSERT_TRUE(Near(shown ? macd : NV, p.V(i, 1), 1e-9)) << i;
        ASSERT_TRUE(Near(shown ? fast - slow - macd : NV, p.V(i, 2), 1e-9)) << i;
    }
}

// KD depends on its whole past and is rebuilt with running K and D, while the Williams lines
// depend on their window alone and are computed afresh for each place. For one window the two
// scales differ by 100: RSV 40 at bar 4 of the "FastKD 3" table matches -60 in the first line of
// "WR 3 5 12".
TEST(TAOscCalc, KDAndWilliamsOfAWalk)
{
    const BarTable b = WalkBars();
    Points kd(b), wr(b);
    ASSERT_EQ(1, CalcKD(b.View(), kd.View(), TAParams{9, 0, 0}));
    ASSERT_EQ(1, CalcWR(b.View(), wr.View(), TAParams{14, 28, 42}));
    double k = 50, d = 50;
    for (int i = 8; i < b.Count(); ++i)
    {
        // A bar without a date moves neither K nor D, so the next dated bar continues from the
        // last values. Its high and low still take part in later windows, which go by place.
        if (b.date[i] == 0)
            continue;
        double high, low;
        WindowHighLow(b, i, 9, high, low);
        const double rsv = high == low ? 50.0 : (b.close[i] - low) * 100.0 / (high - low);
        // K must be moved first, because D is smoothed towards the new K. Each step covers a third
        // of the remaining distance.
        k += (rsv - k) / 3.0;
        d += (k - d) / 3.0;
        ASSERT_TRUE(Near(k, kd.V(i, 0), 1e-9)) << i;
        ASSERT_TRUE(Near(d, kd.V(i, 1), 1e-9)) << i;
    }
    const int periods[3] = {14, 28, 42};
    for (int i = 0; i < b.Count(); ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            const int n = periods[j];
            double expected = NV;
            // The three periods start at different places, 13, 27 and 41, so the expected value is
            // decided per line.
            if (b.date[i] != 0 && i >= n - 1)
            {
                double high, low;
                WindowHighLow(b, i, n, high, low);
                // The factor of -100 puts the result between -100, for a close at the window's
                // low, and 0, for a close at its high.
                expected = high == low ? -50.0 : (high - b.close[i]) * -100.0 / (high - low);
            }
            ASSERT_TRUE(Near(expected, wr.V(i, j), 1e-9)) << i << " " << j;
        }
    }
}

// AR divides the sum of high - open by the sum of open - low over 26 bars. BR does the same with
// the previous close in place of the open. The comparison is looser than in the other walks, 1e-4,
// because of the precision of the sums.
TEST(TAOscCalc, ARAndBROfAWalkInSinglePrecision)
{
    const BarTable b = WalkBars();
    Points ar(b), br(b);
    ASSERT_EQ(1, CalcAR(b.View(), ar.View(), TAParams{26, 0, 0}));
    ASSERT_EQ(1, CalcBR(b.View(), br.View(), TAParams{26, 0, 0}));
    for (int i = 0; i < b.Count(); ++i)
    {
        if (b.date[i] == 0)
        {
            // The unused lines tell the two kinds of bar apart: they are empty on a bar without a
            // date but hold 0 on a dated one, as the checks at the end of the loop require.
            EXPECT_EQ(NV, ar.V(i, 1));
            continue;
        }
        double expectedAR = NV, expectedBR = NV;
        // A dated bar whose close is 0 gets the marker -1 in place of a ratio, once the window is
        // full. Before place 25 the line stays empty whatever the close is.
        if (i >= 25 && b.close[i] == 0)
            expectedAR = expectedBR = -1.0;
        else if (i >= 25)
        {
            double u = 0, dn = 0, ub = 0, db = 0;
            // At i = 25 the window reaches bar 0, whose previous close counts as 0. BR then takes
            // in the whole high and the negated low of that bar, which can turn the result
            // negative, as the -129.21 at bar 3 of the "BR 4" table shows.
            for (int j = i - 25; j <= i; ++j)
            {
                u += b.high[j] - b.open[j];
                dn += b.open[j] - b.low[j];
                ub += b.high[j] - CloseAt(b, j - 1);
                db += CloseAt(b, j - 1) - b.low[j];
            }
            // A divisor of exactly 0 gives the fixed answer 1000, whatever the upper sum is.
            expectedAR = dn == 0 ? 1000.0 : u * 100.0 / dn;
            expectedBR = db == 0 ? 1000.0 : ub * 100.0 / db;
        }
        // Sums kept in 32-bit floats.
        ASSERT_TRUE(Near(expectedAR, ar.V(i, 0), 1e-4)) << i;
        ASSERT_TRUE(Near(expectedBR, br.V(i, 0), 1e-4)) << i;
        EXPECT_EQ(0.0, ar.V(i, 1));
        EXPECT_EQ(0.0, br.V(i, 2));
    }
    EXPECT_EQ(-1.0, ar.V(150, 0)); // the bar whose prices are all 0
}

// Checks three routines built on the same window means: the bias itself, the difference of two
// biases, and the difference of two means. Bars without a date show nothing, but their closes stay
// in the windows of later bars.
TEST(TAOscCalc, BiasesOfAWalk)
{
    const BarTable b = WalkBars();
    Points bias(b), bias36(b), osc(b);
    ASSERT_EQ(1, CalcBias(b.View(), bias.View(), TAParams{5, 10, 20}));
    ASSERT_EQ(1, CalcBias36(b.View(), bias36.View(), TAParams{3, 6, 0}));
    ASSERT_EQ(1, CalcMAOsc(b.View(), osc.View(), TAParams{5, 10, 0}));
    for (int i = 0; i < b.Count(); ++i)
    {
        const bool dated = b.date[i] != 0;
        EXPECT_TRUE(Near(dated ? Bias(b, i, 5) : NV, bias.V(i, 0), 1e-9)) << i;
        EXPECT_TRUE(Near(dated ? Bias(b, i, 10) : NV, bias.V(i, 1), 1e-9)) << i;
        EXPECT_TRUE(Near(dated ? Bias(b, i, 20) : NV, bias.V(i, 2), 1e-9)) << i;
        double d = NV;
        // From place 5 on both windows are full, so a bias can be missing only because its closes
        // sum to 0. The difference is then 0 and not empty.
        if (dated && i >= 5)
            d = (Bias(b, i, 3) == NV || Bias(b, i, 6) == NV) ? 0.0 : Bias(b, i, 3) - Bias(b, i, 6);
        EXPECT_TRUE(Near(d, bias36.V(i, 0), 1e-9)) << i;
        EXPECT_EQ(NV, bias36.V(i, 1));
        double m = NV;
        // The line starts where the longer window is full. For periods 2 and 4 at hand bar 3 it is
        // 102.5 - 103.5 = -1, the first value of the "MAOsc 2 4" table.
        if (dated && i >= 9)
        {
            double s5 = 0, s10 = 0;
            for (int j = i - 9; j <= i; ++j)
                s10 += b.close[j];
            for (int j = i - 4; j <= i; ++j)
                s5 += b.close[j];
            m = s5 / 5 - s10 / 10;
        }
        EXPECT_TRUE(Near(m, osc.V(i, 0), 1e-9)) << i;
    }
}

// Five bars cannot fill the long period of 6. The call must still succeed and leave each row
// empty.
TEST(TAOscCalc, BiasDifferenceWithFewerBarsThanItsLongPeriodIsEmpty)
{
    const BarTable b = HandBars().Slice(0, 5);
    Points p(b);
    // Plants an old value in a line the routine does not compute, to prove that the points are
    // cleared even when there is nothing to show.
    p.points[2].dValue[1] = 7.0;
    ASSERT_EQ(1, CalcBias36(b.View(), p.View(), TAParams{3, 6, 0}));
    for (int i = 0; i < b.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(NV, p.V(i, k));
    }
}

// The first parameter need not be the shorter one. The start follows the longer window, place 3
// here, and the sign follows the order of the parameters: periods 4 and 2 give +1 at bar 3 where 2
// and 4 give -1.
TEST(TAOscCalc, MAOscWithTheLongerPeriodFirstStartsWhereBothWindowsAreFull)
{
    const BarTable b = HandBars();
    Points p(b);
    ASSERT_EQ(1, CalcMAOsc(b.View(), p.View(), TAParams{4, 2, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NV, p.V(i, 0)) << i;
    // Bar 3: mean of 102, 107, 104, 101 less the mean of 104, 101.
    EXPECT_NEAR(103.5 - 102.5, p.V(3, 0), 1e-9);
}

// Momentum is the close less the close ten places back, and ACC is the momentum of that momentum.
// In the tables for period 3, bar 6 has momentum 10 and bar 3 has -1, so ACC shows 11 with 10
// beside it.
TEST(TAOscCalc, MomentumOfAWalk)
{
    const BarTable b = WalkBars();
    Points mtm(b, false), acc(b);
    ASSERT_EQ(1, CalcMTM(b.View(), mtm.View(), TAParams{10, 0, 0}));
    ASSERT_EQ(1, CalcACC(b.View(), acc.View(), TAParams{10, 0, 0}));
    // The explicit lower bounds in the loop, 10, 19 and 20, keep j - 10 inside the table wherever
    // this result is used.
    auto momentum = [&](int j) { return (double)b.close[j] - CloseAt(b, j - 10); };
    for (int i = 0; i < b.Count(); ++i)
    {
        if (b.date[i] == 0)
        {
            EXPECT_EQ(0, mtm.points[i].nDate);
            EXPECT_EQ(NV, mtm.V(i, 0));
            EXPECT_EQ(NV, acc.V(i, 0));
            continue;
        }
        EXPECT_EQ(b.date[i], mtm.points[i].nDate);
        EXPECT_TRUE(Near(i >= 10 ? momentum(i) : NV, mtm.V(i, 0), 1e-9)) << i;
        double average = NV;
        // The first momentum stands at place 10, so ten of them are complete at place 19.
        if (i >= 19)
        {
            double s = 0;
            // A place without a date adds 0 to the sum, while the divisor stays 10.
            for (int j = i - 9; j <= i; ++j)
                s += b.date[j] != 0 ? momentum(j) : 0.0;
            average = s / 10;
        }
        EXPECT_TRUE(Near(average, mtm.V(i, 1), 1e-9)) << i;
        // ACC needs the momentum of ten places earlier, which itself looks ten further back, so
        // both of its lines begin at place 20.
        EXPECT_TRUE(Near(i >= 20 ? momentum(i) - momentum(i - 10) : NV, acc.V(i, 0), 1e-9)) << i;
        EXPECT_TRUE(Near(i >= 20 ? momentum(i) : NV, acc.V(i, 1), 1e-9)) << i;
        EXPECT_EQ(NV, acc.V(i, 2));
    }
}

// Separates two outcomes: a period below 1 is refused with 0, while a valid period on too short a
// table is accepted with 1 and yields empty lines.
TEST(TAOscCalc, MomentumBelowPeriodOneAnswersZeroAndACCWithoutEnoughBarsIsEmpty)
{
    const BarTable b = HandBars();
    Points p(b);
    // This value must survive the refused calls, which shows that they return before touching the
    // points.
    p.points[4].dValue[0] = 3.0;
    EXPECT_EQ(0, CalcMTM(b.View(), p.View(), TAParams{0, 0, 0}));
    EXPECT_EQ(0, CalcMTM(b.View(), p.View(), TAParams{-2, 0, 0}));
    EXPECT_EQ(3.0, p.V(4, 0));

    Points acc(b);
    // Period 12 would need place 24 for a first value, and the table ends at place 11.
    ASSERT_EQ(1, CalcACC(b.View(), acc.View(), TAParams{12, 0, 0}));
    for (int i = 0; i < b.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(NV, acc.V(i, k));
    }
}

// Recomputes RSI from running averages of rises and falls. For period 3 on closes 102, 107, 104,
// 101 both start at 0.0025 * 104 = 0.26 and reach 0.8178 and 1.7437 at bar 3. 81.78 / 2.5615 is
// then the 31.926 of the "RSI 3 5" table.
TEST(TAOscCalc, RSIOfAWalk)
{
    const BarTable b = WalkBars();
    Points p(b, false);
    ASSERT_EQ(1, CalcRSI(b.View(), p.View(), TAParams{6, 12, 0}));
    const int periods[2] = {6, 12};
    double gain[2], loss[2];
    // The seed comes from the close at place n - 1, although the smoothing already begins at bar
    // 1. Rises and falls get the same small amount, so neither side is favoured at the start.
    for (int k = 0; k < 2; ++k)
        gain[k] = loss[k] = 0.0025 * b.close[periods[k] - 1];
    for (int i = 0; i < b.Count(); ++i)
    {
        if (b.date[i] == 0)
        {
            EXPECT_EQ(NV, p.V(i, 0));
            EXPECT_EQ(0, p.points[i].nDate);
            continue;
        }
        EXPECT_EQ(b.date[i], p.points[i].nDate);
        // At bar 0 the previous close reads as 0 and the change would be the full price. The test
        // for i > 0 below keeps it out of the averages.
        const double change = b.close[i] - CloseAt(b, i - 1);
        for (int k = 0; k < 2; ++k)
        {
            if (i > 0)
            {
                // Each change feeds one average with its size and the other with 0, so both decay
                // on bars that do not move their way. Falls are stored as positive amounts.
                gain[k] += (std::max(change, 0.0) - gain[k]) / periods[k];
                loss[k] += (std::max(-change, 0.0) - loss[k]) / periods[k];
            }
            double expected = NV;
            // Place n is the first with n changes behind it. If both averages are 0 the quotient
            // has no divisor, and the line shows 0.
            if (i >= periods[k])
                expected = gain[k] + loss[k] == 0 ? 0.0 : gain[k] * 100.0 / (gain[k] + loss[k]);
            ASSERT_TRUE(Near(expected, p.V(i, k), 1e-9)) << i << " " << k;
        }
        EXPECT_EQ(NV, p.V(i, 2));
    }
}

TEST(TAOscCalc, RSIOfUnchangedClosesIsFiftyAndZeroOnlyWithoutAnyAverage)
{
    // Both averages start from the same seed and decay alike.
    const BarTable flat = FlatBars(20, 500);
    Points p(flat);
    ASSERT_EQ(1, CalcRSI(flat.View(), p.View(), TAParams{6, 12, 0}));
    EXPECT_NEAR(50.0, p.V(19, 0), 1e-9);
    EXPECT_NEAR(50.0, p.V(19, 1), 1e-9);

    // Closes of 0 make the seed 0.0025 * 0 = 0 as well, so both averages stay at 0 and the answer
    // is 0 instead of 50.
    const BarTable zero = FlatBars(20, 0);
    Points z(zero);
    ASSERT_EQ(1, CalcRSI(zero.View(), z.View(), TAParams{6, 12, 0}));
    EXPECT_EQ(0.0, z.V(19, 0));
    EXPECT_EQ(0.0, z.V(19, 1));
}
