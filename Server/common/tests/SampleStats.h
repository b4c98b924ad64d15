// Percentiles of measured samples for the benchmark programs.
#pragma once

#include <algorithm>
#include <vector>

// The sample at fraction p (0 to 1) of the sorted samples, nearest rank; 0 without samples.
inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t at = (size_t)(p * (double)(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}
