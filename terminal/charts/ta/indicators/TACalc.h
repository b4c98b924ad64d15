#pragma once
// The indicator calculations: one pure routine per indicator over a view of the chart's bars.
// Each routine writes up to three values into the caller's result points, which the caller has
// prepared with one point per bar (the bar's date and time, or 0) and three TA_NO_VALUE values.
// A routine keeps no state between calls, allocates nothing and touches nothing but the view and
// the points; every call recomputes the whole series.
//
// Common rules:
// - Reading a bar or a result point outside the lists gives an empty one (all 0); a write outside
//   the result points is lost. A bar before the first therefore reads close 0.
// - A bar with date 0 is a gap: its point stays as prepared and running lines (averages,
//   smoothings, cumulative sums) carry over it. Windows and look-backs count places in the list
//   and read the bars as stored.
// - A period of 0 or below switches off every line that would divide by it (or take a window of
//   it); the routine's other lines are computed as usual.
// - The return value is 0 for an empty bar set (the points are untouched), otherwise 1; CalcMTM
//   also answers 0 for a period below 1.
#include <cstdint>

// The value that marks "nothing here" for a line at a bar.
constexpr double TA_NO_VALUE = 2147483648.0;

// A read-only view of a chart's bars, oldest first. Prices are integer price units.
struct TABarView
{
    int nCount;
    const std::int32_t* pDate;
    const std::int32_t* pTime;
    const std::int32_t* pOpen;
    const std::int32_t* pHigh;
    const std::int32_t* pLow;
    const std::int32_t* pClose;
    const double* pVolume;
    // The data service's extra values 0-3 of each bar; a null array reads 0 for every bar.
    const double* pExtra[4];
    // The anchor number that the cumulative volume lines are re-based at (set by the engine).
    std::int32_t nAnchor;
};

// One computed point: the bar's date and time and the values of three lines.
struct TAResultPoint
{
    std::int32_t nDate;
    std::int32_t nTime;
    double dValue[3];
};

// The caller's result points, one per bar.
struct TAResultView
{
    int nCount;
    TAResultPoint* pPoints;
};

// The three integer parameters of an indicator.
struct TAParams
{
    std::int32_t p0;
    std::int32_t p1;
    std::int32_t p2;
};

// Prepares nCount points with the dates and times of the bars and three TA_NO_VALUE values.
void PrepareResultPoints(const TABarView& bars, TAResultView results);

// Price overlays.
int CalcPriceMA(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcAlligator(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcMAChannel(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcBBand(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcSAR(const TABarView& bars, TAResultView results, const TAParams& params);

// Oscillators.
int CalcKD(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcFastKD(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcMACD(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcAR(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcBR(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcBias(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcBias36(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcMAOsc(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcMTM(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcACC(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcWR(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcRSI(const TABarView& bars, TAResultView results, const TAParams& params);

// Trend and range indicators.
int CalcDMI(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcDMIOsc(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcPSY(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcCCI(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcADOsc(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcHLOsc(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcTowerLine(const TABarView& bars, TAResultView results, const TAParams& params);

// Volume indicators.
int CalcVolumeMA(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcOBV(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcADI(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcVA(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcVAD(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcVR(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcTAPI(const TABarView& bars, TAResultView results, const TAParams& params);

// Data-series indicators (the data service's values in the bars' extra values).
int CalcSeriesValue(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcSeriesPair(const TABarView& bars, TAResultView results, const TAParams& params);
int CalcSeriesShare(const TABarView& bars, TAResultView results, const TAParams& params);
// nExtra 0 for the opening bid series, 1 for the opening ask series.
int CalcSeriesChange(const TABarView& bars, TAResultView results, const TAParams& params, int nExtra = 0);
int CalcSeriesDiff(const TABarView& bars, TAResultView results, const TAParams& params);
// The three extra values as they are (an array the view lacks reads 0).
int CalcSeriesValues(const TABarView& bars, TAResultView results, const TAParams& params);
// Both series and the first less the second, from the first bar.
int CalcSeriesBalance(const TABarView& bars, TAResultView results, const TAParams& params);
// A running sum of the first series less the second over the bars with a date, and that day's
// difference: (sum, difference, no value).
int CalcSeriesSum(const TABarView& bars, TAResultView results, const TAParams& params);
// Over a window of p0 places: the sum of the first series divided by (bRatio) or less (else) the
// sum of the second. No value before the window is full, on the first p0 - 1 bars from the first
// bar with a date, and for a ratio whose second sum is 0.
int CalcSeriesWindow(const TABarView& bars, TAResultView results, const TAParams& params, bool bRatio);
// The first series in percent of the second, (ratio, 0, 0); no value when either is 0.
int CalcSeriesRatio(const TABarView& bars, TAResultView results, const TAParams& params);
// Shares in hundredths of one: (mean of both, first, second) in percent.
int CalcSeriesShares(const TABarView& bars, TAResultView results, const TAParams& params);
