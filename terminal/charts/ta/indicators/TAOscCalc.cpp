// Price oscillators: KD, MACD, AR and BR, biases, MA-Osc, momentum, Williams %R, RSI.
#include "TACalc.h"
#include "TACalcAccess.h"

#include <algorithm>

using namespace tacalc;

namespace {

// Turns the prices of a bar list into oscillator values, up to three per bar. KD and fast KD share
// CalcStochastic, and AR and BR share CalcRatio, each pair differing by one flag. Several other
// routines carry running sums or smoothed values from bar to bar, so their loops must go from the
// oldest bar to the newest. Gaps get no computed value, but their stored prices still count inside
// windows. Places before the list are read through Bars, which answers 0 instead of running off
// the arrays.
int CalcStochastic(const TABarView& view, TAResultView results, const TAParams& params, bool bFast)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    // The lines start at 50 at place n - 2 (also for n = 1, where that place is before the list).
    double k = 50.0;
    double d = 50.0;
    // For n = 1 this asks about place -1, which reads date 0, so nothing is written. The same
    // holds when n - 2 lies past the end.
    if (bars.Dated(n - 2))
        points.Set3(n - 2, k, d, NV);
    for (std::int64_t i = n - 1; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        std::int32_t high, low;
        HighLow(bars, i, n, high, low);
        // A flat window has no range to divide by and counts as the middle, 50. Otherwise this is
        // the close's position in the range: low 100, high 110, close 108 gives 80.
        const double rsv =
            high == low ? 50.0 : ((double)bars.Close(i) - low) * 100.0 / ((double)high - (double)low);
        // The slow form moves k a third of the way to rsv, the fast form takes rsv itself. From 50
        // with rsv 80, k becomes 60 or 80.
        k = bFast ? rsv : k + (rsv - k) / 3.0;
        // Must follow the update of k, because d smooths the new k: from 50 it moves to 53.33 for
        // k = 60, or to 60 for k = 80.
        d += (k - d) / 3.0;
        points.Set3(i, k, d, NV);
    }
    return 1;
}

// The bias of the close from the mean of the n closes ending at place i, in percent;
// false when the place is before the first full window or the closes sum to 0.
bool BiasAt(const Bars& bars, std::int64_t i, std::int64_t n, double& bias)
{
    if (n <= 0 || i < n - 1)
        return false;
    double sum = 0.0;
    for (std::int64_t j = i - n + 1; j <= i; ++j)
        sum += bars.Close(j);
    // Guards the division below; bias is left unset on a false return, so callers must test the
    // result before reading it.
    if (sum == 0.0)
        return false;
    // Equals (close - mean) * 100 / mean, with sum / n as the mean. Closes 100 and 110 with n = 2
    // give 2 * 5 * 100 / 210, about 4.76.
    bias = (double)n * (bars.Close(i) - sum / (double)n) * 100.0 / sum;
    return true;
}

// Single-precision sums of AR or BR over the n places ending at place i.
double RatioAt(const Bars& bars, std::int64_t i, std::int64_t n, bool bBR)
{
    float up = 0.0f;
    float down = 0.0f;
    for (std::int64_t j = i; j > i - n; --j)
    {
        // BR measures from the previous place's close, AR from the bar's own open. The 64-bit base
        // keeps the differences below from overflowing.
        const std::int64_t base = bBR ? bars.Close(j - 1) : bars.Open(j);
        // Terms keep their sign: in BR a high below the previous close lowers the sum.
        up += (float)((std::int64_t)bars.High(j) - base);
        down += (float)(base - (std::int64_t)bars.Low(j));
    }
    // With no downward sum the ratio is undefined, and a fixed 1000 stands in for it.
    if (down == 0.0f)
        return 1000.0;
    return (double)up * 100.0 / (double)down;
}

int CalcRatio(const TABarView& view, TAResultView results, const TAParams& params, bool bBR)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    for (int i = 0; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        if (i < n - 1)
            points.Set3(i, NV, 0.0, 0.0);
        else if (bars.Close(i) == 0)
            points.Set3(i, -1.0, 0.0, 0.0);
        else
            points.Set3(i, RatioAt(bars, i, n, bBR), 0.0, 0.0);
    }
    return 1;
}

// Momentum: the close less the close n places back.
double Momentum(const Bars& bars, std::int64_t i, std::int64_t n)
{
    return (double)bars.Close(i) - (double)bars.Close(i - n);
}

} // namespace

int CalcKD(const TABarView& view, TAResultView results, const TAParams& params)
{
    return CalcStochastic(view, results, params, false);
}

int CalcFastKD(const TABarView& view, TAResultView results, const TAParams& params)
{
    return CalcStochastic(view, results, params, true);
}

int CalcMACD(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    const bool bDif = params.p0 > 0 && params.p1 > 0;
    const bool bSignal = bDif && params.p2 > 0;
    // The smoothing factors are computed even for unusable periods, but bDif and bSignal keep
    // those from being applied. A period of 12 gives 2 / 13.
    const double fast = 2.0 / ((double)params.p0 + 1.0);
    const double slow = 2.0 / ((double)params.p1 + 1.0);
    const double signal = 2.0 / ((double)params.p2 + 1.0);
    bool bSeeded = false;
    double emaFast = 0.0, emaSlow = 0.0, macd = 0.0;
    for (int i = 0; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        points.Stamp(i, bars);
        if (!bDif)
            continue;
        // A typical price with the close counted twice: high 110, low 100, close 108 gives 106.5.
        const double price = ((double)bars.High(i) + bars.Low(i) + 2.0 * bars.Close(i)) / 4.0;
        if (!bSeeded)
        {
            // Both averages start at the first dated bar's price, so their difference starts at 0,
            // which matches the initial macd.
            emaFast = emaSlow = price;
            bSeeded = true;
        }
        else
        {
            emaFast += (price - emaFast) * fast;
            emaSlow += (price - emaSlow) * slow;
            if (bSignal)
                macd += (emaFast - emaSlow - macd) * signal;
        }
        // The averages above have already been updated, so this only withholds output while they
        // settle. With periods 12 and 26 the first value appears at place 26.
        if (i < params.p0 || i < params.p1)
            continue;
        const double dif = emaFast - emaSlow;
        if (bSignal)
            points.Set3(i, dif, macd, dif - macd);
        else
            points.Set3(i, dif, NV, NV);
    }
    return 1;
}

int CalcAR(const TABarView& view, TAResultView results, const TAParams& params)
{
    return CalcRatio(view, results, params, false);
}

int CalcBR(const TABarView& view, TAResultView results, const TAParams& params)
{
    return CalcRatio(view, results, params, true);
}

int CalcBias(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    const std::int32_t periods[3] = {params.p0, params.p1, params.p2};
    for (int k = 0; k < 3; ++k)
    {
        // Each line has its own period, so an unusable one leaves just that line as prepared.
        const std::int64_t n = periods[k];
        if (n <= 0)
            continue;
        // The closes of the window by a running sum.
        double sum = 0.0;
        for (int i = 0; i < count; ++i)
        {
            // The sum is updated before any skip, so a gap's close enters and leaves the window on
            // time.
            sum += bars.Close(i);
            if (i >= n)
                sum -= bars.Close(i - n);
            if (i < n - 1 || !bars.Dated(i) || sum == 0.0)
                continue;
            points.Set(i, k, (double)n * (bars.Close(i) - sum / (double)n) * 100.0 / sum);
        }
    }
    return 1;
}

int CalcBias36(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    if (params.p0 <= 0 || params.p1 <= 0)
        return 1;
    Points points(results);
    if (count < params.p1)
    {
        for (int i = 0; i < count; ++i)
            points.Set3(i, NV, NV, NV);
        return 1;
    }
    for (std::int64_t i = params.p1 - 1; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        double shortBias, longBias;
        const bool bShort = BiasAt(bars, i, params.p0, shortBias);
        const bool bLong = BiasAt(bars, i, params.p1, longBias);
        // The biases are read only when both calls succeeded. The 0 fallback applies when the
        // closes of a window sum to 0, or when p0 exceeds p1 and its window is not yet full.
        points.Set3(i, bShort && bLong ? shortBias - longBias : 0.0, NV, NV);
    }
    return 1;
}

int CalcMAOsc(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    if (params.p0 <= 0 || params.p1 <= 0)
        return 1;
    Points points(results);
    // If either window can never fill, every point is cleared, gaps included.
    if (count < params.p0 || count < params.p1)
    {
        for (int i = 0; i < count; ++i)
            points.Set3(i, NV, NV, NV);
        return 1;
    }
    const std::int64_t n0 = params.p0;
    const std::int64_t n1 = params.p1;
    // Both averages exist from the place where the longer window is full.
    const std::int64_t start = std::max(n0, n1) - 1;
    double sum0 = 0.0, sum1 = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double close = bars.Close(i);
        sum0 += close;
        sum1 += close;
        if (i >= n0)
            sum0 -= bars.Close(i - n0);
        if (i >= n1)
            sum1 -= bars.Close(i - n1);
        // Waits for the longer window, whichever parameter holds it: periods 5 and 10 start at
        // place 9.
        if (i >= start && bars.Dated(i))
            points.Set3(i, sum0 / (double)n0 - sum1 / (double)n1, NV, NV);
    }
    return 1;
}

int CalcMTM(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n < 1)
        return 0;
    Points points(results);
    // Momentum of a place, 0 before place n and in gaps, as the average counts it.
    auto momentum = [&](std::int64_t j) { return (j >= n && bars.Dated(j)) ? Momentum(bars, j, n) : 0.0; };
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        // Gaps add 0 here but still count in the divisor n. The same function is used to add and
        // to remove, so each place leaves with the amount it entered with.
        sum += momentum(i);
        if (i >= n)
            sum -= momentum(i - n);
        if (!bars.Dated(i))
            continue;
        points.Stamp(i, bars);
        // Momentum exists from place n, so n of them are first available at place 2n - 1; for n =
        // 3 the first mean, at place 5, covers places 3 to 5.
        points.Set3(i, i >= n ? Momentum(bars, i, n) : NV, i >= 2 * n - 1 ? sum / (double)n : NV, NV);
    }
    return 1;
}

int CalcACC(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    const std::int64_t n = params.p0;
    if (n <= 0)
        return 1;
    Points points(results);
    // Starting at 2n keeps the oldest close needed, at i - 2n, inside the list.
    for (std::int64_t i = 2 * n; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        const double now = Momentum(bars, i, n);
        points.Set3(i, now - Momentum(bars, i - n, n), now, NV);
    }
    return 1;
}

int CalcWR(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    const std::int32_t periods[3] = {params.p0, params.p1, params.p2};
    for (int k = 0; k < 3; ++k)
    {
        const std::int64_t n = periods[k];
        if (n <= 0)
            continue;
        for (std::int64_t i = n - 1; i < count; ++i)
        {
            if (!bars.Dated(i))
                continue;
            std::int32_t high, low;
            HighLow(bars, i, n, high, low);
            // Runs from 0 with the close at the window's high to -100 at its low; high 110, low
            // 100, close 108 gives -20. A flat window gives the middle, -50.
            const double wr = high == low ? -50.0
                                          : ((double)high - bars.Close(i)) * -100.0 / ((double)high - (double)low);
            points.Set(i, k, wr);
        }
    }
    return 1;
}

int CalcRSI(const TABarView& view, TAResultView results, const TAParams& params)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    const std::int64_t periods[2] = {params.p0, params.p1};
    double gain[2], loss[2];
    // Gain and loss start equal, at 0.25 percent of the close at place n - 1, so early values lean
    // towards 50. If the list is shorter than n that close reads 0.
    for (int k = 0; k < 2; ++k)
        gain[k] = loss[k] = periods[k] > 0 ? 0.0025 * bars.Close(periods[k] - 1) : 0.0;
    for (int i = 0; i < count; ++i)
    {
        if (!bars.Dated(i))
            continue;
        points.Stamp(i, bars);
        const double change = (double)bars.Close(i) - (double)bars.Close(i - 1);
        double rsi[2] = {NV, NV};
        for (int k = 0; k < 2; ++k)
        {
            const std::int64_t n = periods[k];
            if (n <= 0)
                continue;
            // The first bar has no predecessor, and its change would be measured from a close of
            // 0.
            if (i > 0)
            {
                // Each average moves 1/n of the way to the new amount. With n = 5, both at 25 and
                // a rise of 10, gain becomes 22 and loss 20, an index of about 52.4.
                gain[k] += ((change >= 1.0 ? change : 0.0) - gain[k]) / (double)n;
                loss[k] += ((change < 0.0 ? -change : 0.0) - loss[k]) / (double)n;
            }
            if (i >= n)
            {
                const double total = gain[k] + loss[k];
                // With neither gains nor losses the index is set to 0, which avoids dividing by 0.
                rsi[k] = total == 0.0 ? 0.0 : gain[k] * 100.0 / total;
            }
        }
        points.Set3(i, rsi[0], rsi[1], NV);
    }
    return 1;
}
