// The data-series indicators over bars whose extra values carry the data service's figures.
#include "TACalcFixture.h"

using namespace tatest;

namespace {

// Six bars; bar 3 is a gap (date 0) that still carries values, as aligned series do.
BarTable SeriesBars()
{
    BarTable b;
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
    view.pExtra[1] = nullptr;
    Points p(b);
    ASSERT_EQ(1, CalcSeriesPair(view, p.View(), TAParams{0, 0, 0}));
    EXPECT_EQ(100.0, p.V(0, 0));
    EXPECT_EQ(0.0, p.V(0, 1));
    EXPECT_EQ(-100.0, p.V(0, 2));
}
