// Volume indicators: volume averages, OBV, A/DI, volume accumulation, VA/D, VR, TAPI.
#include "TACalc.h"
#include "TACalcAccess.h"

#include <algorithm>

using namespace tacalc;

namespace {

// The place the cumulative lines read 0 at: with c the anchor number and N the bar count, e runs
// down from c while it is not a multiple of n and e - 1 stays above c - N; the anchor is place
// N + e - c - 1. The period is at least 1 here.
std::int64_t AnchorPlace(const Bars& bars, std::int64_t n)
{
    const std::int64_t c = bars.Anchor();
    const std::int64_t count = bars.Count();
    std::int64_t e = c;
    while (e % n != 0 && e - 1 > c - count)
        --e;
    return count + e - c - 1;
}

// Accumulates step(i) over the bars with a date from place `from` on, starting at 0, and calls
// write(i, total) for each of them, the totals shifted so that the anchor place reads 0 (a line
// whose anchor lies before `from` is not shifted).
template <class Step, class Write> void Anchored(const Bars& bars, std::int64_t n, int from, Step step, Write write)
{
    const int count = bars.Count();
    const std::int64_t anchor = AnchorPlace(bars, n);
    double total = 0.0;
    for (int i = from; i <= anchor && i < count; ++i)
    {
        if (bars.Dated(i))
            total += step(i);
    }
    const double offset = -total;
    total = 0.0;
    for (int i = from; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        total += step(i);
        write(i, total + offset);
    }
}

// The volume accumulation of a bar: volume weighted by where the close lies in the range.
double VolumeAccumulation(const Bars& bars, std::int64_t i)
{
    const double high = bars.High(i), low = bars.Low(i), close = bars.Close(i);
    if (high == low)
        return 0.0;
    return bars.Volume(i) * ((close - low) - (high - close)) / (high - low);
}

} // namespace

int CalcVolumeMA(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    Points points(results);
    const std::int32_t periods[3] = {params.p0, params.p1, params.p2};
    for (int k = 0; k < 3; ++k)
    {
        RunningMean(
            bars, periods[k], [&](std::int64_t j) { return bars.Volume(j); },
            [&](std::int64_t i, double mean) { points.Set(i, k, mean); });
    }
    return 1;
}

int CalcOBV(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    if (params.p0 <= 0)
        return 1;
    Points points(results);
    if (bars.Dated(0))
        points.Set3(0, 0.0, NV, NV);
    Anchored(
        bars, params.p0, 1,
        [&](std::int64_t i) {
            const std::int32_t close = bars.Close(i), prev = bars.Close(i - 1);
            return close > prev ? bars.Volume(i) : close < prev ? -bars.Volume(i) : 0.0;
        },
        [&](std::int64_t i, double obv) { points.Set3(i, obv, 0.0, 0.0); });
    return 1;
}

int CalcADI(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    if (params.p0 <= 0)
        return 1;
    Points points(results);
    if (bars.Dated(0))
        points.Set3(0, 0.0, 0.0, NV);
    Anchored(
        bars, params.p0, 1,
        [&](std::int64_t i) {
            const double close = bars.Close(i), prev = bars.Close(i - 1);
            if (close > prev)
                return close - std::min(prev, (double)bars.Low(i));
            if (close < prev)
                return -(std::max((double)bars.High(i), prev) - close);
            return 0.0;
        },
        [&](std::int64_t i, double adi) { points.Set3(i, adi, adi, 0.0); });
    return 1;
}

int CalcVA(const TABarView& view, TAResultView results, const TAParams&)
{
    return EachDatedBar(view, results, 0, [](const Bars& bars, Points& points, int i) {
        points.Set3(i, VolumeAccumulation(bars, i), NV, NV);
    });
}

int CalcVAD(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    if (bars.Count() == 0)
        return 0;
    if (params.p0 <= 0)
        return 1;
    Points points(results);
    Anchored(
        bars, params.p0, 0, [&](std::int64_t i) { return VolumeAccumulation(bars, i); },
        [&](std::int64_t i, double vad) { points.Set3(i, vad, 0.0, 0.0); });
    return 1;
}

int CalcVR(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    for (std::int64_t i = n; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        double rising = 0.0, equal = 0.0, falling = 0.0;
        for (std::int64_t j = i - n + 1; j <= i; ++j)
        {
            const std::int32_t close = bars.Close(j), prev = bars.Close(j - 1);
            if (close > prev)
                rising += bars.Volume(j);
            else if (close < prev)
                falling += bars.Volume(j);
            else
                equal += bars.Volume(j);
        }
        const double divisor = equal / 2.0 + falling;
        const double vr = (equal + falling == 0.0 || divisor == 0.0) ? 1000.0 : (equal / 2.0 + rising) * 100.0 / divisor;
        points.Set3(i, vr, NV, NV);
    }
    return 1;
}

int CalcTAPI(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    // The period only sets the first place here.
    for (std::int64_t i = std::max<std::int64_t>((std::int64_t)params.p0 - 1, 0); i < count; ++i)
    {
        if (bars.Dated(i) && bars.Close(i) != 0)
            points.Set3(i, bars.Volume(i) / bars.Close(i), NV, NV);
    }
    return 1;
}
