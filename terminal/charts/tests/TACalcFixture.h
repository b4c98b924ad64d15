#pragma once
// Bar tables and result points for the indicator calculation tests.
#include "TACalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tatest {

constexpr double NV = TA_NO_VALUE;

struct BarTable
{
    std::vector<std::int32_t> date, time, open, high, low, close;
    std::vector<double> volume;
    std::vector<double> extra[4];
    std::int32_t anchor = 0;

    void Add(std::int32_t d, std::int32_t o, std::int32_t h, std::int32_t l, std::int32_t c, double v,
             std::int32_t t = 0)
    {
        date.push_back(d);
        time.push_back(t);
        open.push_back(o);
        high.push_back(h);
        low.push_back(l);
        close.push_back(c);
        volume.push_back(v);
        for (auto& e : extra)
            e.push_back(0.0);
    }
    int Count() const { return (int)date.size(); }
    TABarView View() const
    {
        TABarView v = {};
        v.nCount = Count();
        v.pDate = date.data();
        v.pTime = time.data();
        v.pOpen = open.data();
        v.pHigh = high.data();
        v.pLow = low.data();
        v.pClose = close.data();
        v.pVolume = volume.data();
        for (int k = 0; k < 4; ++k)
            v.pExtra[k] = extra[k].data();
        v.nAnchor = anchor;
        return v;
    }
    // The bars from..from+count-1 as a table of their own (a chart window moved along the list).
    BarTable Slice(int from, int count) const
    {
        BarTable s;
        for (int i = from; i < from + count; ++i)
        {
            s.Add(date[i], open[i], high[i], low[i], close[i], volume[i], time[i]);
            for (int k = 0; k < 4; ++k)
                s.extra[k].back() = extra[k][i];
        }
        return s;
    }
};

// One point per bar; bStamp gives them the bars' dates and times, else date and time 0.
struct Points
{
    std::vector<TAResultPoint> points;

    Points(const BarTable& bars, bool bStamp = true)
    {
        points.resize(bars.Count());
        for (int i = 0; i < bars.Count(); ++i)
        {
            points[i].nDate = bStamp ? bars.date[i] : 0;
            points[i].nTime = bStamp ? bars.time[i] : 0;
            points[i].dValue[0] = points[i].dValue[1] = points[i].dValue[2] = NV;
        }
    }
    TAResultView View() { return TAResultView{(int)points.size(), points.data()}; }
    double V(int i, int k) const { return points[i].dValue[k]; }
};

typedef int (*CalcRoutine)(const TABarView&, TAResultView, const TAParams&);

// Expects a value within tolerance (relative above 1), or the no-value mark exactly.
inline ::testing::AssertionResult Near(double expected, double actual, double tolerance)
{
    if (expected == NV || actual == NV)
    {
        if (expected == actual)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected " << (expected == NV ? std::string("no value") : std::to_string(expected))
                                             << ", got " << (actual == NV ? std::string("no value") : std::to_string(actual));
    }
    const double scale = std::fabs(expected) > 1.0 ? std::fabs(expected) : 1.0;
    if (std::fabs(expected - actual) <= tolerance * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// Compares every point's three values with a table of expectations.
inline void ExpectPoints(const std::vector<std::vector<double>>& expected, const Points& points, double tolerance,
                         const std::string& name)
{
    ASSERT_EQ(expected.size(), points.points.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Near(expected[i][k], points.V((int)i, k), tolerance)) << name << " bar " << i << " value " << k;
    }
}

// A dozen day bars with a flat bar (9) and a bar without volume (8).
inline BarTable HandBars()
{
    BarTable b;
    b.Add(20240101, 100, 105, 98, 102, 1000);
    b.Add(20240102, 102, 108, 101, 107, 1500);
    b.Add(20240103, 107, 109, 103, 104, 1200);
    b.Add(20240104, 104, 106, 100, 101, 900);
    b.Add(20240105, 101, 104, 99, 103, 1100);
    b.Add(20240108, 103, 110, 102, 109, 2000);
    b.Add(20240109, 109, 112, 107, 111, 1800);
    b.Add(20240110, 111, 111, 105, 106, 1300);
    b.Add(20240111, 106, 108, 104, 108, 0);
    b.Add(20240112, 108, 108, 108, 108, 700);
    b.Add(20240115, 108, 113, 107, 112, 1600);
    b.Add(20240116, 112, 114, 109, 110, 1400);
    return b;
}

// A few hundred bars of a fixed pseudo-random walk, with gaps (date 0, all fields 0), bars with
// a zero open, a bar with all prices 0, flat bars and bars without volume.
inline BarTable WalkBars(int nCount = 400, std::uint32_t seed = 12345u)
{
    BarTable b;
    std::uint32_t state = seed;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return (int)((state >> 8) % (std::uint32_t)range);
    };
    int close = 5000;
    for (int i = 0; i < nCount; ++i)
    {
        if (i % 53 == 17)
        {
            b.Add(0, 0, 0, 0, 0, 0.0);
            continue;
        }
        const int date = 20200101 + i;
        int open = close + next(41) - 20;
        close = open + next(81) - 40;
        if (close < 100)
            close = 100;
        int high = (open > close ? open : close) + next(30);
        int low = (open < close ? open : close) - next(30);
        double volume = 100.0 * next(500);
        if (i % 31 == 5)
            volume = 0.0;
        if (i % 29 == 11)
            high = low = open = close;
        if (i == 150)
        {
            b.Add(date, 0, 0, 0, 0, volume);
            continue;
        }
        b.Add(date, i % 41 == 7 ? 0 : open, high, low, close, volume, 0);
    }
    return b;
}

// A routine, its parameters and the expected values of every hand bar.
struct HandCase
{
    const char* name;
    CalcRoutine calc;
    TAParams params;
    double tolerance;
    std::vector<std::vector<double>> expected;
};

inline void RunHandCase(const HandCase& c)
{
    BarTable bars = HandBars();
    bars.anchor = 13;
    Points points(bars);
    EXPECT_EQ(1, c.calc(bars.View(), points.View(), c.params)) << c.name;
    ExpectPoints(c.expected, points, c.tolerance, c.name);
}

} // namespace tatest
