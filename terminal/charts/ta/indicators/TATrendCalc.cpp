// Trend and range indicators: DMI, psychological line, CCI, A/D-Osc, HL-Osc, tower line.
#include "TACalc.h"
#include "TACalcAccess.h"

#include <algorithm>
#include <cmath>

using namespace tacalc;

namespace {

// Walks the DMI of period n (>= 1) and calls line(i, +DI, -DI, ADX) for every bar with a date.
// The smoothed movements and range are single-precision, as the line has always been drawn.
template <class Line> void WalkDMI(const Bars& bars, std::int64_t n, Line line)
{
    const int count = bars.Count();
    const float fn = (float)n;
    // Place 0 is read before any check, so callers must return early on an empty list. The seeds
    // agree with the 20s reported for the first bar: a close of 10000 gives 1, 1 and 5, and 1 *
    // 100 / 5 = 20.
    float plus = (float)(bars.Close(0) * 0.0001);
    float minus = plus;
    float range = (float)(5.0 * bars.Close(0) * 0.0001);
    double adx = 20.0;
    if (bars.Dated(0))
        line(0, 20.0, 20.0, 20.0);
    for (int i = 1; i < count; ++i)
    {
        // An undated bar leaves the smoothed values as they are, so the next dated bar carries on
        // from them.
        if (!bars.Dated(i))
            continue;
        const std::int64_t high = bars.High(i), low = bars.Low(i);
        const std::int64_t prevHigh = bars.High(i - 1), prevLow = bars.Low(i - 1), prevClose = bars.Close(i - 1);
        const std::int64_t up = std::max<std::int64_t>(high - prevHigh, 0);
        const std::int64_t down = std::max<std::int64_t>(prevLow - low, 0);
        // Only the larger of the two movements counts. A high up by 5 with a low down by 3 gives 5
        // and 0; equal movements give 0 for both.
        const std::int64_t dmPlus = up > down ? up : 0;
        const std::int64_t dmMinus = down > up ? down : 0;
        // The range is stretched to the previous close when the bar gapped away from it: a close
        // of 100 followed by a bar from 90 to 95 gives 10, not 5.
        std::int64_t tr;
        if (high < prevClose)
            tr = prevClose - low;
        else if (prevClose < low)
            tr = high - prevClose;
        else
            tr = high - low;
        // Each value moves 1/n of the way to the new reading, which is why n must be at least 1.
        plus += ((float)dmPlus - plus) / fn;
        minus += ((float)dmMinus - minus) / fn;
        range += ((float)tr - range) / fn;
        // No range at all: no direction either.
        const double diPlus = range == 0.0f ? 0.0 : (double)plus * 100.0 / (double)range;
        const double diMinus = range == 0.0f ? 0.0 : (double)minus * 100.0 / (double)range;
        const double sum = diPlus + diMinus;
        // The gap between the two lines as a percentage of their sum: 30 and 10 give 50. Two zero
        // lines give 0 instead of a division by 0.
        const double dx = sum == 0.0 ? 0.0 : std::fabs(diPlus - diMinus) * 100.0 / sum;
        adx += (dx - adx) / (double)n;
        line(i, diPlus, diMinus, adx);
    }
}

} // namespace

// Writes +DI, -DI and ADX from WalkDMI. Without bars it returns 0; with a period of 0 or less it
// returns 1 and leaves the rows alone, as the other single-period calculations here do.
int CalcDMI(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    WalkDMI(bars, n, [&](std::int64_t i, double diPlus, double diMinus, double adx) {
        // The walk has to begin at place 0 because the smoothing builds on the early bars; only
        // their output is dropped. With n = 14 the first row written is place 13.
        if (i >= n - 1)
            points.Set3(i, diPlus, diMinus, adx);
    });
    return 1;
}

// Takes the same walk as CalcDMI and the same first place, but puts the difference of the two
// directions first and drops the ADX.
int CalcDMIOsc(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    WalkDMI(bars, n, [&](std::int64_t i, double diPlus, double diMinus, double) {
        if (i >= n - 1)
            points.Set3(i, diPlus - diMinus, diPlus, diMinus);
    });
    return 1;
}

// The share of rising closes within the period, for two independent periods. One that is 0 or less
// is skipped and its column left untouched, without stopping the other.
int CalcPSY(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    const std::int32_t periods[2] = {params.p0, params.p1};
    for (int k = 0; k < 2; ++k)
    {
        const std::int64_t n = periods[k];
        if (n <= 0)
            continue;
        // From place n every close of the window has a close before it in the list.
        for (std::int64_t i = n; i < count; ++i)
        {
            if (!bars.Dated(i))
                continue;
            int rises = 0;
            for (std::int64_t j = i - n + 1; j <= i; ++j)
            {
                // An unchanged close is not a rise but still counts in the divisor.
                if (bars.Close(j) > bars.Close(j - 1))
                    ++rises;
            }
            // 9 rises in 12 bars give 75.
            points.Set(i, k, rises * 100.0 / (double)n);
        }
    }
    return 1;
}

int CalcCCI(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    // Too few bars for even one window: every row is blanked, undated bars included, and the call
    // still returns 1.
    if (count < n)
    {
        for (int i = 0; i < count; ++i)
            points.Set3(i, NV, NV, NV);
        return 1;
    }
    auto typical = [&](std::int64_t j) {
        return ((double)bars.Low(j) + (double)bars.High(j) + (double)bars.Close(j)) / 3.0;
    };
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double tp = typical(i);
        // The sum slides along by adding the new price and dropping the one n places back. It has
        // to run before the date check: skipping undated bars here would later subtract prices
        // that were never added.
        sum += tp;
        if (i >= n)
            sum -= typical(i - n);
        if (!bars.Dated(i))
            continue;
        const double mean = sum / (double)n;
        if (i < n - 1)
        {
            points.Set3(i, NV, tp, mean);
            continue;
        }
        // The mean shifts with every bar, so the deviations can't slide along like the sum and are
        // added up afresh.
        double deviation = 0.0;
        for (std::int64_t j = i - n + 1; j <= i; ++j)
            deviation += std::fabs(typical(j) - mean);
        deviation /= (double)n;
        // Typical prices 100, 102 and 110 have a mean of 104 and a mean deviation of 4, so the
        // last bar reads 6 / 0.06 = 100. Identical prices would divide by 0 and read 0 instead.
        points.Set3(i, deviation == 0.0 ? 0.0 : (tp - mean) / (deviation * 0.015), tp, mean);
    }
    return 1;
}

int CalcADOsc(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    // The period only sets the first place; each value comes from its own bar alone. Bars with a
    // close of 0 are passed over and their rows left as they were.
    for (std::int64_t i = n - 1; i < count; ++i)
    {
        if (!bars.Dated(i) || bars.Close(i) == 0)
            continue;
        const double high = bars.High(i), low = bars.Low(i);
        // Averages how far the close stands above the low and the open below the high. Open 102,
        // high 110, low 100 and close 108 give 16 / 20, or 80. A bar without range reads the
        // middle, 50.
        const double value =
            high == low ? 50.0 : ((double)bars.Close(i) + high - low - bars.Open(i)) / (2.0 * (high - low)) * 100.0;
        points.Set3(i, value, 0.0, 0.0);
    }
    return 1;
}

int CalcHLOsc(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    // The period only sets the first place here.
    for (std::int64_t i = std::max<std::int64_t>((std::int64_t)params.p0 - 1, 0); i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        const double high = bars.High(i), low = bars.Low(i), prev = bars.Close(i - 1);
        // The widest of the bar's own range and its distances to the previous close. High 110, low
        // 104 and previous close 100 give a range of 10 and a value of 100.
        const double range = std::max(high - low, std::max(high - prev, prev - low));
        points.Set3(i, range == 0.0 ? 0.0 : (high - prev) / range * 100.0, NV, NV);
    }
    return 1;
}

// Writes the two ends of a block and its state: 1 after a close at or above the recent high, 2 at
// or below the recent low, 3 before either can be judged. CIndicatorThreeLineBreak::Calc runs this
// and then adjusts the blocks that follow a gap.
int CalcTowerLine(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    // Kept across bars: a close strictly between the high and the low changes nothing, so the last
    // state continues.
    double state = 3.0;
    for (int i = 0; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        const std::int32_t close = bars.Close(i);
        // The first n places have too little history; both ends are the close, which makes the
        // block flat.
        if (i < n)
        {
            state = 3.0;
            points.Set3(i, close, close, state);
            continue;
        }
        std::int32_t high, low;
        // Asked for from place i - 1, so that the bar's close is measured against the bars before
        // it.
        HighLow(bars, i - 1, n, high, low);
        // The high is tested first, so a close that equals both ends counts as rising.
        if (close >= high)
            state = 1.0;
        else if (close <= low)
            state = 2.0;
        points.Set3(i, bars.Close(i - 1), close, state);
    }
    return 1;
}
