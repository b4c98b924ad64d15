// Data-series indicators: the data service's values carried in the bars' extra values.
#include "TACalc.h"
#include "TACalcAccess.h"

using namespace tacalc;

// Passes extra value 0 through to column 0 and marks the other two columns as having no value.
int CalcSeriesValue(const TABarView& view, TAResultView results, const TAParams&)
{
    return EachDatedBar(view, results, 0,
                        [](const Bars& bars, Points& points, int i) { points.Set3(i, bars.Extra(0, i), NV, NV); });
}

// Both series and their difference (the second less the first, or the other way), from bar nFirst.
static int SeriesWithDifference(const TABarView& view, TAResultView results, int nFirst, bool bSecondLessFirst)
{
    return EachDatedBar(view, results, nFirst, [bSecondLessFirst](const Bars& bars, Points& points, int i) {
        const double first = bars.Extra(0, i), second = bars.Extra(1, i);
        // For values 7 and 10 the third column is 3 when the second is reduced by the first, and
        // -3 the other way round.
        points.Set3(i, first, second, bSecondLessFirst ? second - first : first - second);
    });
}

// Second less first, the opposite sign to CalcSeriesDiff and CalcSeriesBalance.
int CalcSeriesPair(const TABarView& view, TAResultView results, const TAParams&)
{
    return SeriesWithDifference(view, results, 0, true);
}

// The second series as a percentage of both: 30 and 10 give 25. When the sum is 0 the row is not
// written and keeps what it held.
int CalcSeriesShare(const TABarView& view, TAResultView results, const TAParams&)
{
    return EachDatedBar(view, results, 0, [](const Bars& bars, Points& points, int i) {
        const double first = bars.Extra(0, i), second = bars.Extra(1, i);
        // Values that cancel out have no share either.
        if (first + second != 0.0)
            points.Set3(i, second / (first + second) * 100.0, NV, NV);
    });
}

// Writes series nExtra and its change from the place before: 50 followed by 58 gives a change of
// 8.
int CalcSeriesChange(const TABarView& view, TAResultView results, const TAParams&, int nExtra)
{
    return EachDatedBar(view, results, 0, [nExtra](const Bars& bars, Points& points, int i) {
        const double value = bars.Extra(nExtra, i);
        double change = NV;
        // The previous value is read back from column 0 of the results, so row i - 1 has to be
        // settled before row i. If that row holds NV, the change is NV too; place 0 has nothing
        // before it and reads 0.
        if (i == 0)
            change = 0.0;
        else if (points.Get(i - 1, 0) != NV)
            change = value - points.Get(i - 1, 0);
        points.Set3(i, value, change, NV);
    });
}

// First less second like CalcSeriesBalance, but begins at bar 1 and so leaves row 0 alone.
int CalcSeriesDiff(const TABarView& view, TAResultView results, const TAParams&)
{
    return SeriesWithDifference(view, results, 1, false);
}

int CalcSeriesValues(const TABarView& view, TAResultView results, const TAParams&)
{
    return EachDatedBar(view, results, 0, [](const Bars& bars, Points& points, int i) {
        points.Set3(i, bars.Extra(0, i), bars.Extra(1, i), bars.Extra(2, i));
    });
}

int CalcSeriesBalance(const TABarView& view, TAResultView results, const TAParams&)
{
    return SeriesWithDifference(view, results, 0, false);
}

int CalcSeriesSum(const TABarView& view, TAResultView results, const TAParams&)
{
    // Lives outside the lambda and is captured by reference, so the total carries from bar to bar.
    // Differences of 3 and -1 give sums of 3 and 2.
    double sum = 0.0;
    return EachDatedBar(view, results, 0, [&sum](const Bars& bars, Points& points, int i) {
        const double d = bars.Extra(0, i) - bars.Extra(1, i);
        sum += d;
        points.Set3(i, sum, d, NV);
    });
}

// Sums two series over the last n places and writes their difference, or their quotient when
// bRatio is set. A period of 0 or less writes nothing yet returns 1.
int CalcSeriesWindow(const TABarView& view, TAResultView results, const TAParams& params, bool bRatio)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    int first = -1;
    for (int i = 0; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        if (first < 0)
            first = i;
        // The window must fit after the first dated bar. With n = 5 and the first date at place 2,
        // the first result is at place 6, over places 2 to 6. This also keeps j from going below
        // 0.
        if (i < n - 1 || i < first + n - 1)
            continue;
        double up = 0.0, down = 0.0;
        // The window counts places, not dates: the extra values of an undated bar inside it are
        // added as well.
        for (std::int64_t j = i - n + 1; j <= i; ++j)
        {
            up += bars.Extra(0, j);
            down += bars.Extra(1, j);
        }
        if (!bRatio)
            points.Set3(i, up - down, NV, NV);
        else if (down != 0.0)
            points.Set3(i, up / down, NV, NV);
    }
    return 1;
}

// First as a percentage of second. A zero on either side gives NV, which also avoids the division
// by 0; the other two columns get 0, not NV.
int CalcSeriesRatio(const TABarView& view, TAResultView results, const TAParams&)
{
    return EachDatedBar(view, results, 0, [](const Bars& bars, Points& points, int i) {
        const double first = bars.Extra(0, i), second = bars.Extra(1, i);
        points.Set3(i, first != 0.0 && second != 0.0 ? first / second * 100.0 : NV, 0.0, 0.0);
    });
}

int CalcSeriesShares(const TABarView& view, TAResultView results, const TAParams&)
{
    return EachDatedBar(view, results, 0, [](const Bars& bars, Points& points, int i) {
        const double first = bars.Extra(0, i), second = bars.Extra(1, i);
        // The inputs are fractions turned into percentages, led by their average: 0.4 and 0.6 give
        // 50, 40 and 60.
        points.Set3(i, (first + second) * 50.0, first * 100.0, second * 100.0);
    });
}
