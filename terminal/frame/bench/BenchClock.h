// The frame benchmarks' clock and median.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

inline double BenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of the performance counter.
inline double BenchNow()
{
    LARGE_INTEGER t, freq;
    ::QueryPerformanceCounter(&t);
    ::QueryPerformanceFrequency(&freq);
    return 1000.0 * (double)t.QuadPart / (double)freq.QuadPart;
}
