#pragma once
// Fixture bars for the oscillator and volume indicator tests: a fixed wavy walk of day bars
// (weekdays from 2 January 2024) with volumes, and hand-made series for single rules.
#include <cmath>
#include <cstdint>
#include <vector>

namespace oscfixture {

struct Bar
{
    std::int32_t date, open, high, low, close;
    double volume;
};

// Weekday n (0-based) from 2 January 2024 as YYYYMMDD.
inline std::int32_t Weekday(int n)
{
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = 2024, m = 1, d = 2, dow = 2; // 2 January 2024 was a Tuesday (0 = Sunday)
    for (int k = 0; k < n;)
    {
        ++d;
        dow = (dow + 1) % 7;
        const int len = (m == 2 && y % 4 != 0) ? 28 : kDays[m - 1];
        if (d > len)
        {
            d = 1;
            if (++m > 12)
            {
                m = 1;
                ++y;
            }
        }
        if (dow != 0 && dow != 6)
            ++k;
    }
    return y * 10000 + m * 100 + d;
}

// n day bars of a wave on a slow rise with a fixed pseudo-random wobble; prices in ticks of a
// symbol with two decimals (about 100.00), volumes in lots.
inline std::vector<Bar> WaveBars(int n = 120)
{
    std::vector<Bar> bars;
    std::uint32_t state = 20240102u;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return (int)((state >> 8) % (std::uint32_t)range);
    };
    int prev = 10000;
    for (int i = 0; i < n; ++i)
    {
        const double wave = 900.0 * std::sin(i / 11.0) + 300.0 * std::sin(i / 3.7);
        const int close = 10000 + 8 * i + (int)wave + next(120) - 60;
        const int open = prev + next(80) - 40;
        const int high = (open > close ? open : close) + 10 + next(90);
        const int low = (open < close ? open : close) - 10 - next(90);
        const double volume = 800.0 + next(1500) + 600.0 * std::fabs(std::sin(i / 5.0));
        bars.push_back({Weekday(i), open, high, low, close, volume});
        prev = close;
    }
    return bars;
}

// Bars with the given closes (open, high and low around them) and volumes.
inline std::vector<Bar> CloseBars(const std::vector<std::int32_t>& closes, const std::vector<double>& volumes)
{
    std::vector<Bar> bars;
    for (size_t i = 0; i < closes.size(); ++i)
    {
        const std::int32_t c = closes[i];
        const double v = i < volumes.size() ? volumes[i] : 1000.0;
        bars.push_back({Weekday((int)i), c, c + 5, c - 5, c, v});
    }
    return bars;
}

} // namespace oscfixture
