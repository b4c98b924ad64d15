// Price overlays of the main chart: moving averages, alligator, MA channel, Bollinger band, SAR.
#include "TACalc.h"
#include "TACalcAccess.h"

#include <algorithm>
#include <cmath>

using namespace tacalc;

// Stamps each row with its bar and blanks its three values to NV. The calculations below skip rows
// during their run-in and on bars without a date, and a skipped row keeps what it held, so the
// blanks must be in place first.
void PrepareResultPoints(const TABarView& view, TAResultView results)
{
    const Bars bars(view);
    Points points(results);
    for (int i = 0; i < results.nCount && points.In(i); ++i)
    {
        points.Stamp(i, bars);
        points.Set3(i, NV, NV, NV);
    }
}

// Feeds the closes through RunningMean once per period. As in the other calculations here, 0 means
// there were no bars and 1 means the call ran, even if it wrote no value.
int CalcPriceMA(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    Points points(results);
    // The place in this array is also the result column, so reordering the periods swaps the
    // lines.
    const std::int32_t periods[3] = {params.p0, params.p1, params.p2};
    for (int k = 0; k < 3; ++k)
    {
        RunningMean(
            bars, periods[k], [&](std::int64_t j) { return (double)bars.Close(j); },
            [&](std::int64_t i, double mean) { points.Set(i, k, mean); });
    }
    return 1;
}

int CalcAlligator(const TABarView& view, TAResultView results, const TAParams&)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    // (period, shift) of the jaw, the teeth and the lips.
    static const int kLines[3][2] = {{13, 8}, {8, 5}, {5, 3}};
    // Stamping needs its own pass: the lines below start at their shift, so bars 0 to 2 would
    // otherwise get no stamp at all.
    for (int i = 0; i < count; ++i)
    {
        if (bars.Dated(i))
            points.Stamp(i, bars);
    }
    for (int k = 0; k < 3; ++k)
    {
        const int period = kLines[k][0];
        const int shift = kLines[k][1];
        bool bStarted = false;
        double line = 0.0;
        // Each line is drawn shift bars late: row i takes the median price of bar i - shift.
        // Starting at shift keeps that index from going negative.
        for (int i = shift; i < count; ++i)
        {
            if (!bars.Dated(i))
                continue;
            const double median = ((double)bars.High(i - shift) + (double)bars.Low(i - shift)) * 0.5;
            if (!bStarted)
            {
                // The first median seeds the line; starting from 0 would make it climb slowly up
                // to the price.
                line = median;
                bStarted = true;
            }
            else
            {
                // Moves 1/period of the way to the new median: with period 5, a line at 100 and a
                // median of 110 give 102.
                line += (median - line) / period;
            }
            // Holds the line back until period medians have gone in. With every bar dated, the jaw
            // (13, 8) first shows at place 20, after the medians of bars 0 to 12.
            if (i >= shift + period - 1)
                points.Set(i, k, line);
        }
    }
    return 1;
}

int CalcMAChannel(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    Points points(results);
    // Both widths are percentages of the mean: p1 = 3 and p2 = 5 give 1.03 and 0.95, so a mean of
    // 200 has its bands at 206 and 190.
    const double up = (100.0 + params.p1) * 0.01;
    const double down = (100.0 - params.p2) * 0.01;
    RunningMean(
        bars, params.p0, [&](std::int64_t j) { return (double)bars.Close(j); },
        [&](std::int64_t i, double mean) {
            if (bars.Complete(i))
                points.Set3(i, mean, up * mean, down * mean);
        });
    return 1;
}

int CalcBBand(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    Points points(results);
    const std::int64_t n = params.p0;
    RunningMean(
        bars, n, [&](std::int64_t j) { return (double)bars.Close(j); },
        [&](std::int64_t i, double mean) {
            if (!bars.Complete(i))
                return;
            // The deviations need the finished mean, so the window is walked again for each bar,
            // at a cost of n steps.
            double squares = 0.0;
            for (std::int64_t j = i - n + 1; j <= i; ++j)
            {
                const double d = bars.Close(j) - mean;
                squares += d * d;
            }
            // Divides by n, not n - 1. Closes 10, 12, 14 give a mean of 12 and a deviation of
            // about 1.63; with p1 = p2 = 2 the bands lie near 15.27 and 8.73.
            const double sd = std::sqrt(squares / (double)n);
            points.Set3(i, mean, mean + sd * params.p1, mean - sd * params.p2);
        });
    return 1;
}

int CalcSAR(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    // The series starts at the first bar with a date and needs the next bar with a date.
    int first = 0;
    while (first < count && !bars.Dated(first))
        ++first;
    int second = first + 1;
    while (second < count && !bars.Dated(second))
        ++second;
    if (second >= count)
        return 1;

    // Acceleration in thousandths, kept within 0 and 1 so that the SAR never runs away from the
    // extreme point.
    auto factorOf = [](double d) { return std::min(std::max(d, 0.0), 1000.0); };
    // The start and step parameters count hundredths, the maximum tenths: 2, 2 and 2 become 20, 20
    // and 200 thousandths.
    const double start = factorOf(params.p0 * 10.0);
    const double step = factorOf(params.p1 * 10.0);
    const double maximum = factorOf(params.p2 * 100.0);
    // Equal highs count as falling. The SAR starts at the end of the first bar opposite to the
    // direction, the extreme at the other end.
    bool bRising = bars.High(first) < bars.High(second);
    double sar = bRising ? bars.Low(first) : bars.High(first);
    double extreme = bRising ? bars.High(first) : bars.Low(first);
    double factor = start;
    points.Stamp(first, bars);
    points.Set3(first, sar, NV, NV);

    for (int i = first + 1; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        // Must come before the extreme and the factor are updated, since it rests on the earlier
        // bars alone. SAR 100, extreme 110 and factor 20 give 100.2.
        const double candidate = sar + (extreme - sar) * factor * 0.001;
        const double high = bars.High(i);
        const double low = bars.Low(i);
        const bool bNewExtreme = bRising ? high > extreme : low < extreme;
        if (bNewExtreme)
        {
            extreme = bRising ? high : low;
            factor = factor < maximum ? std::min(factor + step, maximum) : maximum;
        }
        const bool bTurns = bRising ? low <= candidate : high >= candidate;
        if (bTurns)
        {
            // On a turn the SAR jumps to the extreme of the finished move, which already includes
            // this bar, and the acceleration starts over.
            sar = extreme;
            extreme = bRising ? low : high;
            factor = start;
            bRising = !bRising;
        }
        else
        {
            sar = candidate;
        }
        points.Stamp(i, bars);
        // The turning bar still shows the candidate it touched; the jump to the other side shows
        // from the next dated bar.
        points.Set3(i, candidate, NV, NV);
    }
    return 1;
}
