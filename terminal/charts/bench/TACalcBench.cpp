// Time of the indicator calculations, every call recomputing the whole series as the chart does on
// each new bar: the price averages (5, 20, 60) and RSI (6, 12) over 1,000,000 bars against straight
// loops of the same formulas, and the heavier window routines over 10,000 bars. Prints the median
// of the runs and the ratio of routine to loop.
//   ovktacalc_bench.exe [runs]
#include "BenchProgram.h"
#include "TACalc.h"

#include <cstdio>
#include <cstdint>
#include <vector>

namespace {
// Generates price bars, runs the indicator routines over them and times the repeated calls. Series
// owns the bar arrays and lends them out as a view of raw pointers. The results go into a vector
// of points that successive calls overwrite, so it must not be resized while a view of it is in
// use. A routine and its hand-written loop write to the same points, which keeps the memory they
// touch alike.
CBenchProgram theApp("ovktacalc_bench");

struct Series
{
    std::vector<std::int32_t> date, time, open, high, low, close;
    std::vector<double> volume;

    explicit Series(int nCount)
    {
        std::uint32_t state = 7u;
        int price = 10000;
        for (int i = 0; i < nCount; ++i)
        {
            // The fixed seed and the wrap of unsigned 32-bit arithmetic give the same bars in
            // every run. The first state is 1025555898, whose remainder by 201 is 147, a move of
            // 47: bar 0 opens at 10000 and closes at 10047.
            state = state * 1664525u + 1013904223u;
            const int move = (int)((state >> 8) % 201u) - 100;
            const int o = price;
            // The floor of 100 keeps the lows positive, as a low lies at most 49 under the smaller
            // of open and close.
            price = price + move > 100 ? price + move : 100;
            date.push_back(20000101 + i);
            time.push_back(0);
            open.push_back(o);
            close.push_back(price);
            high.push_back((o > price ? o : price) + (int)((state >> 4) % 50u));
            low.push_back((o < price ? o : price) - (int)((state >> 12) % 50u));
            volume.push_back((double)((state >> 6) % 100000u));
        }
    }
    // Copies no bars: the pointers hold only while this Series lives and its vectors do not grow.
    TABarView View() const
    {
        TABarView v = {};
        v.nCount = (int)date.size();
        v.pDate = date.data();
        v.pTime = time.data();
        v.pOpen = open.data();
        v.pHigh = high.data();
        v.pLow = low.data();
        v.pClose = close.data();
        v.pVolume = volume.data();
        v.nAnchor = v.nCount - 1;
        return v;
    }
};

std::vector<TAResultPoint> Prepared(const Series& s)
{
    std::vector<TAResultPoint> points(s.date.size());
    PrepareResultPoints(s.View(), TAResultView{(int)points.size(), points.data()});
    return points;
}

// The averages by running sums over plain arrays, no bounds or gaps to mind.
void LoopPriceMA(const Series& s, TAResultPoint* out, const int* periods)
{
    const int n = (int)s.close.size();
    const std::int32_t* close = s.close.data();
    for (int k = 0; k < 3; ++k)
    {
        const int p = periods[k];
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
        {
            sum += close[i];
            // From bar p on, the close that leaves the window is taken out, so the cost per bar
            // does not depend on the period. With p = 5, bar 4 gives the first average, of closes
            // 0 to 4; bar 5 adds close 5 and drops close 0.
            if (i >= p)
                sum -= close[i - p];
            if (i >= p - 1)
                out[i].dValue[k] = sum / p;
        }
    }
}

void LoopRSI(const Series& s, TAResultView out, const int* periods)
{
    const int n = (int)s.close.size();
    const std::int32_t* close = s.close.data();
    double gain[2], loss[2];
    // Gain and loss start equal, which stands for an RSI of 50. The seed reads close p - 1, so the
    // series needs at least as many bars as the longest period.
    for (int k = 0; k < 2; ++k)
        gain[k] = loss[k] = 0.0025 * close[periods[k] - 1];
    for (int i = 1; i < n; ++i)
    {
        const double change = (double)close[i] - close[i - 1];
        for (int k = 0; k < 2; ++k)
        {
            // Each step moves the average 1/p of the way to the new value. With period 6, both at
            // 25 and a change of +31, gain becomes 26, loss about 20.83 and the RSI about 55.5.
            gain[k] += ((change > 0 ? change : 0.0) - gain[k]) / periods[k];
            loss[k] += ((change < 0 ? -change : 0.0) - loss[k]) / periods[k];
            if (i >= periods[k])
                out.pPoints[i].dValue[k] = gain[k] + loss[k] == 0 ? 0.0 : gain[k] * 100.0 / (gain[k] + loss[k]);
        }
    }
}

// Takes one result from each timed step and is printed at the end, so the optimiser cannot drop
// calculations whose output nothing else reads.
double g_dSink = 0.0;

template <class Step> double MedianMs(int nRuns, const char* pszWhat, Step step, bool bPrint = true)
{
    CBenchRuns runs(pszWhat, "ms per call", BENCH_MS, 3);
    runs.Quiet().Warm(1, [&](int) { step(); }).Runs(nRuns, 1, 1.0, [&](int) { step(); });
    if (bPrint)
        runs.Print();
    return runs.Median();
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 15);

    const Series big(1000000);
    std::vector<TAResultPoint> points = Prepared(big);
    TAResultView view = {(int)points.size(), points.data()};
    const int maPeriods[3] = {5, 20, 60};
    const int rsiPeriods[2] = {6, 12};

    const double dMA = MedianMs(nRuns, "CalcPriceMA (5, 20, 60), 1,000,000 bars", [&] {
        CalcPriceMA(big.View(), view, TAParams{5, 20, 60});
        g_dSink += points.back().dValue[2];
    });
    const double dMALoop = MedianMs(nRuns, "straight loop of the same averages", [&] {
        LoopPriceMA(big, points.data(), maPeriods);
        g_dSink += points.back().dValue[2];
    });
    const double dRSI = MedianMs(nRuns, "CalcRSI (6, 12), 1,000,000 bars", [&] {
        CalcRSI(big.View(), view, TAParams{6, 12, 0});
        g_dSink += points.back().dValue[1];
    });
    const double dRSILoop = MedianMs(nRuns, "straight loop of the same RSI", [&] {
        LoopRSI(big, view, rsiPeriods);
        g_dSink += points.back().dValue[1];
    });
    printf("ratio routine / loop: price averages %.2f, RSI %.2f\n", dMA / dMALoop, dRSI / dRSILoop);

    const Series small(10000);
    std::vector<TAResultPoint> smallPoints = Prepared(small);
    TAResultView smallView = {(int)smallPoints.size(), smallPoints.data()};
    struct Heavy
    {
        const char* name;
        // A routine needs this signature to enter the table. The numbers in name are text only and
        // params is what gets passed, so a changed period must be changed in both.
        int (*calc)(const TABarView&, TAResultView, const TAParams&);
        TAParams params;
    };
    const Heavy heavy[] = {
        {"CalcBBand (20, 2, 2)", CalcBBand, {20, 2, 2}},  {"CalcWR (14, 28, 42)", CalcWR, {14, 28, 42}},
        {"CalcCCI (14)", CalcCCI, {14, 0, 0}},            {"CalcDMI (14)", CalcDMI, {14, 0, 0}},
        {"CalcKD (9)", CalcKD, {9, 0, 0}},                {"CalcAR (26)", CalcAR, {26, 0, 0}},
        {"CalcBR (26)", CalcBR, {26, 0, 0}},              {"CalcVR (26)", CalcVR, {26, 0, 0}},
        {"CalcPSY (12, 24)", CalcPSY, {12, 24, 0}},       {"CalcBias (5, 10, 20)", CalcBias, {5, 10, 20}},
        {"CalcMACD (12, 26, 9)", CalcMACD, {12, 26, 9}},  {"CalcSAR (2, 2, 2)", CalcSAR, {2, 2, 2}},
        {"CalcOBV (300)", CalcOBV, {300, 0, 0}},          {"CalcTowerLine (3)", CalcTowerLine, {3, 0, 0}},
    };
    for (const Heavy& h : heavy)
    {
        const std::string what = CBenchRuns::Format("%s, 10,000 bars", h.name);
        MedianMs(nRuns, what.c_str(), [&] {
            h.calc(small.View(), smallView, h.params);
            g_dSink += smallPoints.back().dValue[0];
        });
    }
    printf("(checksum %.3f)\n", g_dSink);
    return 0;
}
