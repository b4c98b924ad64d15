// The volume indicators: worked values over a dozen bars, the anchored cumulative lines as a chart
// window moves, and the lines of a long random walk against plain loops of their formulas.
#include "TACalcFixture.h"

#include <algorithm>
#include <cmath>

using namespace tatest;

namespace {

// Worked values over the dozen hand bars (anchor number 13 for the cumulative lines).
const HandCase kVolumeHandCases[] = {
    {"VolumeMA 2 4", CalcVolumeMA, {2, 4, 0}, 1e-9,
     {{NV, NV, NV},
      {1250.0, NV, NV},
      {1350.0, NV, NV},
      {1050.0, 1150.0, NV},
      {1000.0, 1175.0, NV},
      {1550.0, 1300.0, NV},
      {1900.0, 1450.0, NV},
      {1550.0, 1550.0, NV},
      {650.0, 1275.0, NV},
      {350.0, 950.0, NV},
      {1150.0, 900.0, NV},
      {1500.0, 925.0, NV}}},
    {"OBV 5 anchor 13", CalcOBV, {5, 0, 0}, 1e-9,
     {{0.0, NV, NV},
      {-1500.0, 0.0, 0.0},
      {-2700.0, 0.0, 0.0},
      {-3600.0, 0.0, 0.0},
      {-2500.0, 0.0, 0.0},
      {-500.0, 0.0, 0.0},
      {1300.0, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {1600.0, 0.0, 0.0},
      {200.0, 0.0, 0.0}}},
    {"ADI 5 anchor 13", CalcADI, {5, 0, 0}, 1e-9,
     {{0.0, 0.0, NV},
      {-4.0, -4.0, 0.0},
      {-9.0, -9.0, 0.0},
      {-14.0, -14.0, 0.0},
      {-10.0, -10.0, 0.0},
      {-3.0, -3.0, 0.0},
      {1.0, 1.0, 0.0},
      {-4.0, -4.0, 0.0},
      {0.0, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {5.0, 5.0, 0.0},
      {1.0, 1.0, 0.0}}},
    {"VA", CalcVA, {0, 0, 0}, 1e-9,
     {{142.8571428571, NV, NV},
      {1071.4285714286, NV, NV},
      {-800.0, NV, NV},
      {-600.0, NV, NV},
      {660.0, NV, NV},
      {1500.0, NV, NV},
      {1080.0, NV, NV},
      {-866.6666666667, NV, NV},
      {0.0, NV, NV},
      {0.0, NV, NV},
      {1066.6666666667, NV, NV},
      {-840.0, NV, NV}}},
    {"VAD 5 anchor 13", CalcVAD, {5, 0, 0}, 1e-9,
     {{-2044.7619047619, 0.0, 0.0},
      {-973.3333333333, 0.0, 0.0},
      {-1773.3333333333, 0.0, 0.0},
      {-2373.3333333333, 0.0, 0.0},
      {-1713.3333333333, 0.0, 0.0},
      {-213.3333333333, 0.0, 0.0},
      {866.6666666667, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {0.0, 0.0, 0.0},
      {1066.6666666667, 0.0, 0.0},
      {226.6666666667, 0.0, 0.0}}},
    {"VR 3", CalcVR, {3, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {NV, NV, NV},
      {71.4285714286, NV, NV},
      {52.380952381, NV, NV},
      {344.4444444444, NV, NV},
      {1000.0, NV, NV},
      {292.3076923077, NV, NV},
      {138.4615384615, NV, NV},
      {21.2121212121, NV, NV},
      {557.1428571429, NV, NV},
      {111.4285714286, NV, NV}}},
    {"TAPI 3", CalcTAPI, {3, 0, 0}, 1e-9,
     {{NV, NV, NV},
      {NV, NV, NV},
      {11.5384615385, NV, NV},
      {8.9108910891, NV, NV},
      {10.6796116505, NV, NV},
      {18.3486238532, NV, NV},
      {16.2162162162, NV, NV},
      {12.2641509434, NV, NV},
      {0.0, NV, NV},
      {6.4814814815, NV, NV},
      {14.2857142857, NV, NV},
      {12.7272727273, NV, NV}}},
};

// The anchor place of a window of nCount bars with anchor number c and period n.
int AnchorPlace(int c, int nCount, int n)
{
    int e = c;
    // Steps down from c to the nearest multiple of n, but no further than the number of the
    // window's first bar. For c = 13, n = 5 and twelve bars it stops at 10, which is place 12 + 10
    // - 13 - 1 = 8. For c = 50 and n = 100 it runs out at 39, which is place 0. Zero and negative
    // multiples count too; n must not be 0.
    while (e % n != 0 && e - 1 > c - nCount)
        --e;
    return nCount + e - c - 1;
}

double VolumeAccumulation(const BarTable& b, int i)
{
    // Without a range the division below would be by 0, so such a bar adds nothing.
    if (b.high[i] == b.low[i])
        return 0.0;
    // The volume is weighted by where the close lies: +1 at the high, 0 in the middle, -1 at the
    // low. Volume 1000, low 100, high 110 and close 108 give 1000 * (8 - 2) / 10 = 600.
    return b.volume[i] * ((b.close[i] - b.low[i]) - (b.high[i] - b.close[i])) / (double)(b.high[i] - b.low[i]);
}

} // namespace

TEST(TAVolumeCalc, HandBars)
{
    for (const HandCase& c : kVolumeHandCases)
        RunHandCase(c);
}

TEST(TAVolumeCalc, OBVIsZeroAtTheAnchorBar)
{
    BarTable b = HandBars();
    // {anchor number, period, anchor place} worked by hand for twelve bars.
    const int anchors[][3] = {{13, 5, 8}, {11, 5, 10}, {10, 5, 11}, {2, 3, 9}, {-20, 7, 10}, {50, 100, 0}};
    for (const auto& a : anchors)
    {
        b.anchor = a[0];
        // Checks the helper against the places worked by hand, since the tests below take the
        // anchor from it alone.
        ASSERT_EQ(a[2], AnchorPlace(a[0], b.Count(), a[1]));
        Points obv(b), adi(b), vad(b);
        ASSERT_EQ(1, CalcOBV(b.View(), obv.View(), TAParams{a[1], 0, 0}));
        ASSERT_EQ(1, CalcADI(b.View(), adi.View(), TAParams{a[1], 0, 0}));
        ASSERT_EQ(1, CalcVAD(b.View(), vad.View(), TAParams{a[1], 0, 0}));
        EXPECT_EQ(0.0, obv.V(a[2], 0)) << a[0];
        EXPECT_EQ(0.0, adi.V(a[2], 0)) << a[0];
        EXPECT_EQ(0.0, vad.V(a[2], 0)) << a[0];
    }
}

// Compares two windows of 100 bars that lie one bar apart. The anchor number is the index of the
// window's last bar in the whole list, so the anchor falls on multiples of 50 there. At s = 1 both
// windows anchor at bar 100; at s = 0 the first anchors at 50 and the second at 100.
TEST(TAVolumeCalc, AMovedWindowKeepsTheCumulativeLinesWhileTheAnchorStays)
{
    const BarTable all = WalkBars();
    const int width = 100, period = 50;
    int kept = 0, moved = 0;
    for (int s = 0; s + width + 1 <= all.Count(); ++s)
    {
        BarTable a = all.Slice(s, width), b = all.Slice(s + 1, width);
        a.anchor = s + width - 1; // the last place of the window in the whole list
        b.anchor = s + width;
        const int anchorA = s + AnchorPlace(a.anchor, width, period);
        const int anchorB = s + 1 + AnchorPlace(b.anchor, width, period);
        CalcRoutine routines[3] = {CalcOBV, CalcADI, CalcVAD};
        for (CalcRoutine calc : routines)
        {
            Points pa(a), pb(b);
            ASSERT_EQ(1, calc(a.View(), pa.View(), TAParams{period, 0, 0}));
            ASSERT_EQ(1, calc(b.View(), pb.View(), TAParams{period, 0, 0}));
            // The anchor bar may itself be a gap and hold NV, which is accepted here.
            EXPECT_EQ(0.0, pa.V(anchorA - s, 0) == NV ? 0.0 : pa.V(anchorA - s, 0));
            bool same = true;
            // The dates both windows hold, but the later window's first bar (always 0).
            for (int g = s + 2; g < s + width; ++g)
            {
                if (all.date[g] == 0)
                    continue;
                // g counts in the whole list; the same bar sits one place earlier in the second
                // window.
                same = same && std::fabs(pa.V(g - s, 0) - pb.V(g - s - 1, 0)) < 1e-6;
                EXPECT_EQ(pa.points[g - s].nDate, pb.points[g - s - 1].nDate);
            }
            // With different anchors the lines normally differ by a constant, but they agree when
            // the bars between the anchors add up to 0. That case is therefore counted and not
            // required.
            if (anchorA == anchorB)
            {
                EXPECT_TRUE(same) << "window at " << s;
                ++kept;
            }
            else if (!same)
            {
                ++moved;
            }
        }
    }
    // The counts prove that both cases came up; without them the loop could pass and have compared
    // nothing.
    EXPECT_GT(kept, 500);
    EXPECT_GT(moved, 0);
}

TEST(TAVolumeCalc, CumulativeLinesOfAWalk)
{
    BarTable b = WalkBars();
    b.anchor = 1000;
    const int n = 300;
    // From 1000 the number steps down to 900, the next multiple of 300, so the anchor lies 100
    // bars before the last bar.
    const int anchor = AnchorPlace(b.anchor, b.Count(), n);
    Points obv(b), adi(b), vad(b);
    ASSERT_EQ(1, CalcOBV(b.View(), obv.View(), TAParams{n, 0, 0}));
    ASSERT_EQ(1, CalcADI(b.View(), adi.View(), TAParams{n, 0, 0}));
    ASSERT_EQ(1, CalcVAD(b.View(), vad.View(), TAParams{n, 0, 0}));
    // The totals run from bar 0 and know no anchor. Subtracting the total at the anchor gives what
    // the routines must return.
    std::vector<double> o(b.Count(), 0.0), a(b.Count(), 0.0), v(b.Count(), 0.0);
    // Volume accumulation needs only the bar itself, so bar 0 counts; the other two need a
    // previous close and start at 0.
    v[0] = VolumeAccumulation(b, 0);
    for (int i = 1; i < b.Count(); ++i)
    {
        // Carried over before the date check, so a gap holds the last total and the next bar goes
        // on from it.
        o[i] = o[i - 1];
        a[i] = a[i - 1];
        v[i] = v[i - 1];
        if (b.date[i] == 0)
            continue;
        const double c = b.close[i], p = b.close[i - 1];
        o[i] += c > p ? b.volume[i] : c < p ? -b.volume[i] : 0.0;
        // A rise adds the close less the lower of low and previous close; a fall takes off the
        // higher of high and previous close, less the close. From 100 to 103 with a low of 98 adds
        // 5; from 100 to 97 with a high of 101 takes off 4.
        a[i] += c > p ? c - std::min(p, (double)b.low[i]) : c < p ? -(std::max((double)b.high[i], p) - c) : 0.0;
        v[i] += VolumeAccumulation(b, i);
    }
    // OBV and ADI put 0 on bar 0 whatever the anchor's total is, so the loop below starts at bar
    // 1. VAD follows the formula on bar 0 as well, which the last check covers.
    EXPECT_EQ(0.0, obv.V(0, 0));
    EXPECT_EQ(NV, obv.V(0, 1));
    EXPECT_EQ(0.0, adi.V(0, 1));
    EXPECT_EQ(NV, adi.V(0, 2));
    for (int i = 1; i < b.Count(); ++i)
    {
        if (b.date[i] == 0)
        {
            EXPECT_EQ(NV, obv.V(i, 0));
            continue;
        }
        ASSERT_TRUE(Near(o[i] - o[anchor], obv.V(i, 0), 1e-9)) << i;
        ASSERT_TRUE(Near(a[i] - a[anchor], adi.V(i, 0), 1e-9)) << i;
        ASSERT_TRUE(Near(a[i] - a[anchor], adi.V(i, 1), 1e-9)) << i;
        ASSERT_TRUE(Near(v[i] - v[anchor], vad.V(i, 0), 1e-6)) << i;
        EXPECT_EQ(0.0, obv.V(i, 1));
        EXPECT_EQ(0.0, vad.V(i, 2));
    }
    EXPECT_TRUE(Near(v[0] - v[anchor], vad.V(0, 0), 1e-6));
}

TEST(TAVolumeCalc, OBVOfUnchangedClosesIsZeroEverywhere)
{
    BarTable b;
    for (int i = 0; i < 30; ++i)
        b.Add(20240101 + i, 50, 52, 48, 50, 100 + i);
    // From 25 the number steps down to 0, a multiple of 300, which is place 30 + 0 - 25 - 1 = 4.
    // The volumes differ from bar to bar, but without a change of the close none of them is added.
    b.anchor = 25;
    Points p(b);
    ASSERT_EQ(1, CalcOBV(b.View(), p.View(), TAParams{300, 0, 0}));
    for (int i = 0; i < b.Count(); ++i)
        EXPECT_EQ(0.0, p.V(i, 0));
}

TEST(TAVolumeCalc, OneBarGivesZeroLines)
{
    // A lone bar is its own anchor, so VAD is 0 too, although this bar's accumulation is about
    // 142.86.
    BarTable b = HandBars().Slice(0, 1);
    Points obv(b), adi(b), vad(b);
    ASSERT_EQ(1, CalcOBV(b.View(), obv.View(), TAParams{5, 0, 0}));
    ASSERT_EQ(1, CalcADI(b.View(), adi.View(), TAParams{5, 0, 0}));
    ASSERT_EQ(1, CalcVAD(b.View(), vad.View(), TAParams{5, 0, 0}));
    EXPECT_EQ(0.0, obv.V(0, 0));
    EXPECT_EQ(0.0, adi.V(0, 0));
    EXPECT_EQ(0.0, adi.V(0, 1));
    EXPECT_EQ(NV, adi.V(0, 2));
    EXPECT_EQ(0.0, vad.V(0, 0));
    EXPECT_EQ(0.0, vad.V(0, 1));
}

TEST(TAVolumeCalc, VolumeAveragesVRAndTAPIOfAWalk)
{
    const BarTable b = WalkBars();
    Points ma(b), vr(b), tapi(b), va(b);
    ASSERT_EQ(1, CalcVolumeMA(b.View(), ma.View(), TAParams{1, 5, 10}));
    ASSERT_EQ(1, CalcVR(b.View(), vr.View(), TAParams{26, 0, 0}));
    // The period of TAPI only holds back the first bars: with 3 the hand case starts at bar 2,
    // with 0 there are values from bar 0 on.
    ASSERT_EQ(1, CalcTAPI(b.View(), tapi.View(), TAParams{0, 0, 0}));
    ASSERT_EQ(1, CalcVA(b.View(), va.View(), TAParams{0, 0, 0}));
    const int periods[3] = {1, 5, 10};
    for (int i = 0; i < b.Count(); ++i)
    {
        const bool dated = b.date[i] != 0;
        for (int k = 0; k < 3; ++k)
        {
            double expected = NV;
            if (dated && i >= periods[k] - 1)
            {
                double s = 0;
                for (int j = i - periods[k] + 1; j <= i; ++j)
                    s += b.volume[j];
                expected = s / periods[k];
            }
            ASSERT_TRUE(Near(expected, ma.V(i, k), 1e-9)) << i << " " << k;
        }
        double r = NV;
        // Each of the 26 bars is sorted by its change from the bar before, so 27 bars are needed,
        // one more than for an average of that length.
        if (dated && i >= 26)
        {
            double up = 0, eq = 0, down = 0;
            for (int j = i - 25; j <= i; ++j)
                (b.close[j] > b.close[j - 1] ? up : b.close[j] < b.close[j - 1] ? down : eq) += b.volume[j];
            // Unchanged volume is split evenly between the two sides: up 300, unchanged 100 and
            // down 50 give 350 * 100 / 100 = 350. Without falling or unchanged volume the divisor
            // would be 0, and 1000 is used.
            r = eq + down == 0 ? 1000.0 : (eq / 2 + up) * 100 / (eq / 2 + down);
        }
        ASSERT_TRUE(Near(r, vr.V(i, 0), 1e-9)) << i;
        // The volume is divided by the close, so a close of 0 gives no value.
        ASSERT_TRUE(Near(dated && b.close[i] != 0 ? b.volume[i] / b.close[i] : NV, tapi.V(i, 0), 1e-9)) << i;
        ASSERT_TRUE(Near(dated ? VolumeAccumulation(b, i) : NV, va.V(i, 0), 1e-9)) << i;
    }
}

TEST(TAVolumeCalc, VRWithoutFallingOrUnchangedVolumeIsAThousand)
{
    BarTable b;
    for (int i = 0; i < 8; ++i)
        b.Add(20240101 + i, 10 + i, 11 + i, 9 + i, 10 + i, 100);
    Points p(b);
    ASSERT_EQ(1, CalcVR(b.View(), p.View(), TAParams{3, 0, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NV, p.V(i, 0));
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(1000.0, p.V(i, 0));
}

TEST(TAVolumeCalc, VolumeAveragePeriodOfZeroLeavesItsLineEmpty)
{
    const BarTable b = HandBars();
    Points p(b);
    // Zero and a negative period both switch off their own line and leave the first one working.
    ASSERT_EQ(1, CalcVolumeMA(b.View(), p.View(), TAParams{2, 0, -3}));
    for (int i = 0; i < b.Count(); ++i)
    {
        EXPECT_EQ(NV, p.V(i, 1));
        EXPECT_EQ(NV, p.V(i, 2));
    }
    EXPECT_NEAR((1000.0 + 1500.0) / 2, p.V(1, 0), 1e-9);
    EXPECT_NEAR((1300.0 + 0.0) / 2, p.V(8, 0), 1e-9); // a bar without volume counts as 0
}
