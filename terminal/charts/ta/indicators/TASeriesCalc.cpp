// Data-series indicators: the data service's values carried in the bars' extra values.
#include "TACalc.h"
#include "TACalcAccess.h"

using namespace tacalc;

int CalcSeriesValue(const TABarView& view, TAResultView results, const TAParams&)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    for (int i = 0; i < count; ++i)
    {
        if (bars.Dated(i))
            points.Set3(i, bars.Extra(0, i), NV, NV);
    }
    return 1;
}

// Both series and their difference (the second less the first, or the other way), from bar nFirst.
static int SeriesWithDifference(const TABarView& view, TAResultView results, int nFirst, bool bSecondLessFirst)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    for (int i = nFirst; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        const double first = bars.Extra(0, i), second = bars.Extra(1, i);
        points.Set3(i, first, second, bSecondLessFirst ? second - first : first - second);
    }
    return 1;
}

int CalcSeriesPair(const TABarView& view, TAResultView results, const TAParams&)
{
    return SeriesWithDifference(view, results, 0, true);
}

int CalcSeriesShare(const TABarView& view, TAResultView results, const TAParams&)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    for (int i = 0; i < count; ++i)
    {
        const double first = bars.Extra(0, i), second = bars.Extra(1, i);
        // Values that cancel out have no share either.
        if (!bars.Dated(i) || first + second == 0.0)
            continue;
        points.Set3(i, second / (first + second) * 100.0, NV, NV);
    }
    return 1;
}

int CalcSeriesChange(const TABarView& view, TAResultView results, const TAParams&, int nExtra)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    for (int i = 0; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        const double value = bars.Extra(nExtra, i);
        double change = NV;
        if (i == 0)
            change = 0.0;
        else if (points.Get(i - 1, 0) != NV)
            change = value - points.Get(i - 1, 0);
        points.Set3(i, value, change, NV);
    }
    return 1;
}

int CalcSeriesDiff(const TABarView& view, TAResultView results, const TAParams&)
{
    return SeriesWithDifference(view, results, 1, false);
}
