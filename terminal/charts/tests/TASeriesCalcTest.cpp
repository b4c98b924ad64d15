// The data-series indicators over bars whose extra values carry the data service's figures.
#include "TACalcFixture.h"

using namespace tatest;

namespace {

// Six bars; bar 3 is a gap (date 0) that still carries values, as aligned series do.
BarTable SeriesBars()
{
    BarTable b;
    // The zeros are placed for the divisions: bar 1 has no second value, bar 4 no first one, bar 2
    // neither. The gap's 90 and 30 are not zero, so a routine that took them in would give other
    // figures.
    const double first[] = {100, 120, 0, 90, 0, 80};
    const double second[] = {60, 0, 0, 30, 40, 20};
    const int dates[] = {20240101, 20240102, 20240103, 0, 20240105, 20240108};
    for (int i = 0; i < 6; ++i)
    {
        b.Add(dates[i], 0, 0, 0, 0, 0.0);
        b.extra[0][i] = first[i];
        b.extra[1][i] = second[i];
    }
    return b;
}

} // namespace

// All three value slots of each bar are compared; NV marks a slot without a value. Pair and diff
// take the same two series with opposite signs: bar 5 (80 and 20) gives -60 in pair and 60 in
// diff.
TEST(TASeriesCalc, WorkedValues)
{
    struct Case
    {
        const char* name;
        CalcRoutine calc;
        std::vector<std::vector<double>> expected;
    };
    const Case cases[] = {
        {"value", CalcSeriesValue,
         {{100, NV, NV}, {120, NV, NV}, {0, NV, NV}, {NV, NV, NV}, {0, NV, NV}, {80, NV, NV}}},
        {"pair", CalcSeriesPair,
         {{100, 60, -40}, {120, 0, -120}, {0, 0, 0}, {NV, NV, NV}, {0, 40, 40}, {80, 20, -60}}},
        // 60 / 160, 0 / 120, nothing for 0 and 0, 40 / 40, 20 / 100.
        {"share", CalcSeriesShare,
         {{37.5, NV, NV}, {0, NV, NV}, {NV, NV, NV}, {NV, NV, NV}, {100, NV, NV}, {20, NV, NV}}},
        {"diff", CalcSeriesDiff,
         {{NV, NV, NV}, {120, 0, 120}, {0, 0, 0}, {NV, NV, NV}, {0, 40, -40}, {80, 20, 60}}},
    };
    const BarTable b = SeriesBars();
    for (const Case& c : cases)
    {
        Points p(b);
        ASSERT_EQ(1, c.calc(b.View(), p.View(), TAParams{0, 0, 0})) << c.name;
        ExpectPoints(c.expected, p, 1e-12, c.name);
    }
}

// The last argument picks the extra array. Slot 0 is the bar's value and slot 1 its change from
// the bar just before. Bar 4 follows the gap and gets no change, neither against the gap's 90 nor
// against bar 2; bar 5 compares with bar 4 again: 80 - 0 = 80.
TEST(TASeriesCalc, ChangeIsZeroOnTheFirstBarAndMissingAfterAGap)
{
    const BarTable b = SeriesBars();
    Points bid(b), ask(b);
    ASSERT_EQ(1, CalcSeriesChange(b.View(), bid.View(), TAParams{0, 0, 0}, 0));
    ASSERT_EQ(1, CalcSeriesChange(b.View(), ask.View(), TAParams{0, 0, 0}, 1));
    ExpectPoints({{100, 0, NV}, {120, 20, NV}, {0, -120, NV}, {NV, NV, NV}, {0, NV, NV}, {80, 80, NV}}, bid, 1e-12,
                 "bid");
    ExpectPoints({{60, 0, NV}, {0, -60, NV}, {0, 0, NV}, {NV, NV, NV}, {40, NV, NV}, {20, -20, NV}}, ask, 1e-12, "ask");
}

// The share divides by the sum of both values. Here the sum is 0 though neither value is, so a
// check of the single values would not be enough.
TEST(TASeriesCalc, ShareOfValuesThatCancelOutIsMissing)
{
    BarTable b;
    b.Add(20240101, 0, 0, 0, 0, 0.0);
    b.extra[0][0] = 5;
    b.extra[1][0] = -5;
    Points p(b);
    ASSERT_EQ(1, CalcSeriesShare(b.View(), p.View(), TAParams{0, 0, 0}));
    EXPECT_EQ(NV, p.V(0, 0));
}

TEST(TASeriesCalc, MissingExtraArraysReadZero)
{
    BarTable b = SeriesBars();
    TABarView view = b.View();
    // Only the view loses the array; the table keeps its data. Pair then reads the second value as
    // 0 and gives 0 - 100 = -100.
    view.pExtra[1] = nullptr;
    Points p(b);
    ASSERT_EQ(1, CalcSeriesPair(view, p.View(), TAParams{0, 0, 0}));
    EXPECT_EQ(100.0, p.V(0, 0));
    EXPECT_EQ(0.0, p.V(0, 1));
    EXPECT_EQ(-100.0, p.V(0, 2));
}

TEST(TASeriesCalc, ValuesBalanceSumRatioAndShares)
{
    struct Case
    {
        const char* name;
        CalcRoutine calc;
        std::vector<std::vector<double>> expected;
    };
    // Sum keeps a running total of first minus second in slot 0: 40, then 40 + 120 = 160. Ratio is
    // first / second * 100 and is missing when either is 0, so bar 4 (0 and 40) has none. Shares
    // holds each value times 100 in slots 1 and 2 and their mean in slot 0: (10000 + 6000) / 2 =
    // 8000.
    const Case cases[] = {
        {"values", CalcSeriesValues,
         {{100, 60, 0}, {120, 0, 0}, {0, 0, 0}, {NV, NV, NV}, {0, 40, 0}, {80, 20, 0}}},
        {"balance", CalcSeriesBalance,
         {{100, 60, 40}, {120, 0, 120}, {0, 0, 0}, {NV, NV, NV}, {0, 40, -40}, {80, 20, 60}}},
        // The gap (bar 3) adds nothing to the sum.
        {"sum", CalcSeriesSum,
         {{40, 40, NV}, {160, 120, NV}, {160, 0, NV}, {NV, NV, NV}, {120, -40, NV}, {180, 60, NV}}},
        {"ratio", CalcSeriesRatio,
         {{100.0 / 60.0 * 100.0, 0, 0}, {NV, 0, 0}, {NV, 0, 0}, {NV, NV, NV}, {NV, 0, 0}, {400, 0, 0}}},
        {"shares", CalcSeriesShares,
         {{8000, 10000, 6000}, {6000, 12000, 0}, {0, 0, 0}, {NV, NV, NV}, {2000, 0, 4000}, {5000, 8000, 2000}}},
    };
    const BarTable b = SeriesBars();
    for (const Case& c : cases)
    {
        Points p(b);
        ASSERT_EQ(1, c.calc(b.View(), p.View(), TAParams{0, 0, 0})) << c.name;
        ExpectPoints(c.expected, p, 1e-12, c.name);
    }
    // Without bars the routines return 0 instead of 1.
    BarTable empty;
    Points none(empty);
    EXPECT_EQ(0, CalcSeriesValues(empty.View(), none.View(), TAParams{0, 0, 0}));
    EXPECT_EQ(0, CalcSeriesSum(empty.View(), none.View(), TAParams{0, 0, 0}));
}

// The first parameter is the window length in bars; the flag chooses the ratio of the two sums or
// their difference. Bar 4's window is bars 3 and 4: 90 / 70, or 90 - 70 = 20.
TEST(TASeriesCalc, WindowSumsCountPlacesAndSkipAZeroDenominator)
{
    const BarTable b = SeriesBars();
    Points ratio(b), diff(b);
    ASSERT_EQ(1, CalcSeriesWindow(b.View(), ratio.View(), TAParams{2, 0, 0}, true));
    ASSERT_EQ(1, CalcSeriesWindow(b.View(), diff.View(), TAParams{2, 0, 0}, false));
    // Bar 2's window (120 + 0 over 0 + 0) has no ratio; the gap's values count in bar 4's window.
    ExpectPoints({{NV, NV, NV}, {220.0 / 60.0, NV, NV}, {NV, NV, NV}, {NV, NV, NV}, {90.0 / 70.0, NV, NV},
                  {80.0 / 60.0, NV, NV}},
                 ratio, 1e-12, "ratio");
    ExpectPoints({{NV, NV, NV}, {160, NV, NV}, {120, NV, NV}, {NV, NV, NV}, {20, NV, NV}, {20, NV, NV}}, diff, 1e-12,
                 "diff");
    // A window of 0 is not a failure: the call returns 1 and leaves the slot empty.
    Points off(b);
    ASSERT_EQ(1, CalcSeriesWindow(b.View(), off.View(), TAParams{0, 0, 0}, true));
    for (int i = 0; i < b.Count(); ++i)
        EXPECT_EQ(NV, off.V(i, 0));
}

// Undated bars at the start do not count, unlike a gap further on. If they did, bar 2 would
// already show 3 * 2 - 3 * 1 = 3.
TEST(TASeriesCalc, WindowStartsCountingAtTheFirstBarWithADate)
{
    BarTable b;
    for (int i = 0; i < 8; ++i)
    {
        b.Add(i < 2 ? 0 : 20240101 + i, 0, 0, 0, 0, 0.0);
        b.extra[0][i] = 2.0;
        b.extra[1][i] = 1.0;
    }
    Points p(b);
    ASSERT_EQ(1, CalcSeriesWindow(b.View(), p.View(), TAParams{3, 0, 0}, false));
    // Bars 2 to 3 are the first two with a date; bar 4 is the first with a full window.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(NV, p.V(i, 0)) << i;
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(3.0, p.V(i, 0)) << i;
}
