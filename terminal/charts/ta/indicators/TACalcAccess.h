#pragma once
// Bounded access to the bars and result points of the indicator calculations.
#include "TACalc.h"

#include <cstdint>

namespace tacalc {

// The bars of a view; a place outside the list (or an array the view lacks) reads 0.
class Bars
{
public:
    explicit Bars(const TABarView& view) : m_v(view), m_n(view.nCount > 0 ? view.nCount : 0) {}

    int Count() const { return m_n; }
    bool In(std::int64_t i) const { return i >= 0 && i < m_n; }
    std::int32_t Date(std::int64_t i) const { return Int(m_v.pDate, i); }
    std::int32_t Time(std::int64_t i) const { return Int(m_v.pTime, i); }
    std::int32_t Open(std::int64_t i) const { return Int(m_v.pOpen, i); }
    std::int32_t High(std::int64_t i) const { return Int(m_v.pHigh, i); }
    std::int32_t Low(std::int64_t i) const { return Int(m_v.pLow, i); }
    std::int32_t Close(std::int64_t i) const { return Int(m_v.pClose, i); }
    double Volume(std::int64_t i) const { return (m_v.pVolume != nullptr && In(i)) ? m_v.pVolume[i] : 0.0; }
    double Extra(int k, std::int64_t i) const
    {
        return (k >= 0 && k < 4 && m_v.pExtra[k] != nullptr && In(i)) ? m_v.pExtra[k][i] : 0.0;
    }
    // A bar with a date; date 0 marks a gap.
    bool Dated(std::int64_t i) const { return Date(i) != 0; }
    // Open, high, low and close all non-zero.
    bool Complete(std::int64_t i) const { return Open(i) != 0 && High(i) != 0 && Low(i) != 0 && Close(i) != 0; }
    std::int32_t Anchor() const { return m_v.nAnchor; }

private:
    std::int32_t Int(const std::int32_t* p, std::int64_t i) const { return (p != nullptr && In(i)) ? p[i] : 0; }

    const TABarView& m_v;
    int m_n;
};

// The caller's result points; a read outside them gives 0.0, a write outside them is lost.
class Points
{
public:
    explicit Points(TAResultView view) : m_p(view.pPoints), m_n(view.pPoints != nullptr && view.nCount > 0 ? view.nCount : 0) {}

    bool In(std::int64_t i) const { return i >= 0 && i < m_n; }
    double Get(std::int64_t i, int k) const { return (In(i) && k >= 0 && k < 3) ? m_p[i].dValue[k] : 0.0; }
    void Set(std::int64_t i, int k, double d)
    {
        if (In(i) && k >= 0 && k < 3)
            m_p[i].dValue[k] = d;
    }
    void Set3(std::int64_t i, double d0, double d1, double d2)
    {
        if (In(i))
        {
            m_p[i].dValue[0] = d0;
            m_p[i].dValue[1] = d1;
            m_p[i].dValue[2] = d2;
        }
    }
    // Writes the bar's date and time into the point.
    void Stamp(std::int64_t i, const Bars& bars)
    {
        if (In(i))
        {
            m_p[i].nDate = bars.Date(i);
            m_p[i].nTime = bars.Time(i);
        }
    }

private:
    TAResultPoint* m_p;
    int m_n;
};

constexpr double NV = TA_NO_VALUE;

// The routines whose point at a bar comes from that bar (and the points before it): set(bars,
// points, i) for every bar with a date from place `from` on. 0 for an empty list, else 1.
template <class Set> int EachDatedBar(const TABarView& view, TAResultView results, int from, Set set)
{
    const Bars bars(view);
    const int count = bars.Count();
    if (count == 0)
        return 0;
    Points points(results);
    for (int i = from; i < count; ++i)
    {
        if (bars.Dated(i))
            set(bars, points, i);
    }
    return 1;
}

// Highest high and lowest low of the n places ending at place i (n >= 1).
inline void HighLow(const Bars& bars, std::int64_t i, std::int64_t n, std::int32_t& high, std::int32_t& low)
{
    high = bars.High(i);
    low = bars.Low(i);
    for (std::int64_t j = i - n + 1; j < i; ++j)
    {
        if (bars.High(j) > high)
            high = bars.High(j);
        if (bars.Low(j) < low)
            low = bars.Low(j);
    }
}

// The simple mean of value(place) over the last n places, kept as a running sum; calls
// write(i, mean) for every bar with a date from place n - 1 on. Nothing for n <= 0.
template <class Value, class Write> void RunningMean(const Bars& bars, std::int64_t n, Value value, Write write)
{
    if (n <= 0)
        return;
    const int count = bars.Count();
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        sum += value(i);
        if (i >= n)
            sum -= value(i - n);
        if (i >= n - 1 && bars.Dated(i))
            write(i, sum / (double)n);
    }
}

} // namespace tacalc
