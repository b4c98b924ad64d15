// The minute chart's price scale: range, axis kind, mappings, grid levels and label width.
#include "TickChartWnd.h"

#include "FontEntry.h"
#include "TickChartData.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

using namespace tickchart;

namespace {
// Clamps to a symmetric range, so results computed in 64 bits fit an INT32 and its most negative
// value cannot come out.
INT32 ClampPriceToInt(long long v)
{
    return (INT32)std::max<long long>(std::min<long long>(v, 0x7FFFFFFF), -0x7FFFFFFF);
}

// The step chooser of the grid: step and count from a span in units, or FALSE.
BOOL TickChartChooseStep(long long nSpan, int nLines, long long nUnit, int nMost, long long nUpper, long long nLower,
                         BOOL bPlain, long long& nStep, long long& nCount)
{
    // The first step is the span split over the lines that fit, rounded up to whole units. For a
    // span of 100 units of 5, 20 lines and nMost 7, that is (119 / 20) * 5 = 25, which gives 500 /
    // 25 = 20 steps. Raising nLines to at least 1 keeps the division valid when nothing fits.
    const int n = std::max(nLines, 1);
    nStep = (nSpan + n - 1) / n * nUnit;
    if (nStep <= 0)
        return FALSE;
    nCount = (nUpper - nLower) / nStep;
    // Coarsens the step until at most nMost steps remain: one unit at a time when the count is
    // under three times the limit, otherwise by the whole ratio. With bPlain the recount drops
    // one, so in the example 25 grows by 5 up to 60, where 500 / 60 - 1 = 7 ends the loop.
    while (nCount > nMost) {
        if (nCount / nMost < 3)
            nStep = (nStep / nUnit + 1) * nUnit;
        else
            nStep *= nCount / nMost;
        if (nStep <= 0)
            return FALSE;
        nCount = (nUpper - nLower) / nStep - (bPlain ? 1 : 0);
    }
    return nStep > 0 && nCount > 0;
}

// Counts rows of height h with one pixel between them, after half a row is taken off the height. A
// 200 pixel area with h = 15 gives (200 - 7 - 1) / 16 = 12. An area too small for a row gives 0,
// which TickChartChooseStep treats as 1.
int TickChartLinesThatFit(const CRect& rc, int h)
{
    const int n = (rc.bottom - h / 2 - rc.top - 1) / (h + 1);
    return std::max(n, 0);
}
} // namespace

// Maps the symbol type to the way a range is built: 1 takes the daily limits, 2 and 3 widen in
// percent steps around the reference, 4 pads the traded range. Type 1 counts as 1 only when both
// limits are known and nonzero, since a missing limit cannot bound an axis.
int CTickChartWnd::GetPriceCategory(CStockKey* pKey)
{
    const int t = pKey->GetSymbolType();
    if (t == 1) {
        const INT32 up = pKey->GetField(FIELD_UP_LIMIT), dn = pKey->GetField(FIELD_DOWN_LIMIT);
        if (up != OVSTOCK_NOVALUE && dn != OVSTOCK_NOVALUE && up != 0 && dn != 0)
            return 1;
        return 3;
    }
    if ((t >= 9 && t <= 12) || t == 15 || t == 16 || t == 26 || t == 27)
        return 3;
    if ((t >= 2 && t <= 4) || t == 6 || t == 7)
        return 2;
    return 4;
}

// Class 1 rounds its scale to four leading digits and has its own label format, class 2 is type 17
// with its own grid units, and class 0 follows the price spread. The grouping differs from
// GetPriceCategory: type 15 is class 1 here but category 3 there.
int CTickChartWnd::GetSymbolClass(CStockKey* pKey)
{
    const int t = pKey->GetSymbolType();
    if ((t >= 2 && t <= 4) || t == 15)
        return 1;
    return t == 17 ? 2 : 0;
}

// Derives the axis kind from the stored range, so CalcPriceRange has to run first. Kind 1 has the
// reference exactly in the middle, kind 2 has it strictly inside but off centre, and kind 3 is one
// linear axis. Category 4 or an unusable reference still returns TRUE with kind 3; FALSE means
// only that the key or the mode data is absent.
BOOL CTickChartWnd::GetPriceAxisKind(CStockKey* pKey, int& nAxisKind, int& nMode)
{
    nAxisKind = 3;
    nMode = 0;
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || pKey == NULL)
        return FALSE;
    nMode = pMode->GetYScale();
    const int nCategory = GetScaleCategory(pKey);
    const INT32 nRef = GetReferencePrice(pKey);
    if (nCategory == 4 || nRef == OVSTOCK_NOVALUE || nRef <= 0)
        return TRUE;
    const long long mx = m_nPriceMax, mn = m_nPriceMin, ref = nRef;
    const bool bInside = mn < ref && ref < mx;
    if (pKey->GetSymbolType() == 9) {
        // For type 9 a minimum equal to u counts as symmetric even though it sits one u higher
        // than the mirror of the maximum. With two decimals u is 10, so reference 500, minimum 10
        // and maximum 980 compare 480 with 500 - 10 - 10 and give kind 1.
        const long long u = Pow10(pKey->GetDecimalPt()) / 10;
        const bool bEqual = mn == u ? (mx - ref == ref - mn - u) : (mx - ref == ref - mn);
        nAxisKind = bInside ? (bEqual ? 1 : 2) : 3;
    }
    else if (mx - ref == ref - mn)
        nAxisKind = 1;
    else
        nAxisKind = bInside ? 2 : 3;
    return TRUE;
}

BOOL CTickChartWnd::IsFixedPercentScale(CStockKey* pKey)
{
    int nKind = 0, nMode = 0;
    return GetPriceAxisKind(pKey, nKind, nMode) && nMode == 4;
}

// Gives the band at exactly the configured percentage around the reference, without rounding to
// price steps as CalcPercentRange does. Reference 1000 and 10 percent give 1100 and 900. The added
// 0.0001 stops a product that lands a hair below a whole number from being truncated one lower.
BOOL CTickChartWnd::GetPercentBand(CStockKey* pKey, int& nMax, int& nMin)
{
    CTickModeData* pMode = GetTickModeData();
    const INT32 nRef = GetReferencePrice(pKey);
    if (pMode == NULL || nRef == OVSTOCK_NOVALUE || nRef <= 0)
        return FALSE;
    const double p = pMode->GetPercent();
    nMax = ClampPriceToInt((long long)(nRef * (1 + p / 100) + 0.0001));
    nMin = ClampPriceToInt((long long)(nRef * (1 - p / 100) + 0.0001));
    return TRUE;
}

// Finds the row of the reference by sharing the height in the ratio of the upper to the lower
// price distance. For rows 0 to 100 with maximum 1200, reference 1000 and minimum 900 the ratio is
// 2, so the split is row 66. A minimum equal to the reference has no ratio and returns -1.
int CTickChartWnd::SplitRow(const CRect& rc, int nRef, int nMax, int nMin, BOOL bType9, int)
{
    const double dDown = (double)nRef - nMin;
    if (dDown == 0)
        return -1;
    double ratio = ((double)nMax - nRef) / dDown;
    // For type 9 the upper part is held to five sixths of the height, so a maximum far above the
    // reference cannot squeeze the lower part away.
    if (bType9 && ((long long)nMax - nRef) / ((long long)nRef - nMin) >= 5)
        ratio = 5;
    return rc.top + (int)((rc.bottom - rc.top - 1) * ratio / (ratio + 1));
}

// Fills the map that PriceToY, PriceToYExact and YToPrice take as arguments. It fails while no
// range is stored, that is when either bound is -1 or both are 0. The map may be partly written on
// failure, so callers must test the result before using it.
BOOL CTickChartWnd::GetPriceMapping(CStockKey* pKey, const CRect& rcPrice, CTickPriceMap& map)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || pKey == NULL || m_nPriceMax == -1 || m_nPriceMin == -1 ||
        (m_nPriceMax == 0 && m_nPriceMin == 0))
        return FALSE;
    int nKind = 3, nMode = 0;
    GetPriceAxisKind(pKey, nKind, nMode);
    map.nMax = m_nPriceMax;
    map.nMin = m_nPriceMin;
    // Mode 4 maps over the exact percent band instead of the stored range, whose bounds are
    // rounded to price steps.
    if (nMode == 4 && !GetPercentBand(pKey, map.nMax, map.nMin))
        return FALSE;
    map.nRef = GetReferencePrice(pKey);
    if (map.nMax == map.nMin || map.nRef == OVSTOCK_NOVALUE || map.nRef <= 0)
        return FALSE;
    // A single axis lies wholly in rcUpper and leaves rcLower empty, which is why the mapping
    // functions look at bSingle before they compare with the reference.
    if (nKind == 3) {
        map.rcUpper = rcPrice;
        map.rcLower.SetRectEmpty();
        map.bSingle = TRUE;
        return TRUE;
    }
    const int nSplit = SplitRow(rcPrice, map.nRef, map.nMax, map.nMin, pKey->GetSymbolType() == 9, 0);
    if (nSplit < 0)
        return FALSE;
    // The bottom of a rectangle is exclusive, so ending the upper part at nSplit + 1 and starting
    // the lower at nSplit makes both share row nSplit. The reference then falls on the same row
    // from either side.
    map.rcUpper.SetRect(rcPrice.left, rcPrice.top, rcPrice.right, nSplit + 1);
    map.rcLower.SetRect(rcPrice.left, nSplit, rcPrice.right, rcPrice.bottom);
    map.bSingle = FALSE;
    return TRUE;
}

namespace {
// Maps mx to the top row and mn to the last row, and clamps prices outside the range to those
// edges. With rows 0 to 100 and a range of 100 to 200, price 150 gives 100 - 100 * 50 / 100 = 50.
// A flat range returns the top row instead of dividing by zero.
int TickChartSingleRow(long long p, const CRect& rc, long long mx, long long mn)
{
    if (mx == mn)
        return rc.top;
    const long long b = rc.bottom - 1;
    long long y = b - (b - rc.top) * (p - mn) / (mx - mn);
    y = std::max<long long>(std::min<long long>(y, b), rc.top);
    return (int)y;
}
// Same mapping as TickChartSingleRow, but in doubles, so the fraction of a row is kept.
double TickChartSingleRowExact(double p, const CRect& rc, double mx, double mn)
{
    if (mx == mn)
        return rc.top;
    const double b = rc.bottom - 1;
    const double y = b - (b - rc.top) * (p - mn) / (mx - mn);
    return std::max<double>(std::min<double>(y, b), rc.top);
}
} // namespace

// On a split axis each side of the reference has its own linear scale, so one price unit may cover
// a different number of pixels above and below. The reference itself belongs to the upper part and
// lands on its last row.
int CTickChartWnd::PriceToY(int nPrice, const CRect& rcUpper, const CRect& rcLower, int nRef, int nMax, int nMin,
                            BOOL bSingle)
{
    if (bSingle)
        return TickChartSingleRow(nPrice, rcUpper, nMax, nMin);
    if (nPrice >= nRef) {
        const long long p = nMax == nRef ? std::min(nPrice, nMax) : nPrice;
        return TickChartSingleRow(p, rcUpper, nMax, nRef);
    }
    const long long p = nMin == nRef ? std::max(nPrice, nMin) : nPrice;
    return TickChartSingleRow(p, rcLower, nRef, nMin);
}

double CTickChartWnd::PriceToYExact(double dPrice, const CRect& rcUpper, const CRect& rcLower, int nRef, int nMax,
                                   int nMin, BOOL bSingle)
{
    if (bSingle)
        return TickChartSingleRowExact(dPrice, rcUpper, nMax, nMin);
    if (dPrice >= nRef)
        return TickChartSingleRowExact(dPrice, rcUpper, nMax, nRef);
    return TickChartSingleRowExact(dPrice, rcLower, nRef, nMin);
}

// Inverse of PriceToY. The shared split row is read from the upper part, where it yields nRef
// exactly, and rows outside the area are clamped to the nearest edge.
double CTickChartWnd::YToPrice(int y, const CRect& rcUpper, const CRect& rcLower, int nRef, int nMax, int nMin,
                               BOOL bSingle)
{
    auto inverse = [](int yy, const CRect& rc, double mx, double mn) {
        // A flat range or a part only one row high has no slope to invert, so the upper bound is
        // returned.
        if (mx == mn || rc.bottom - 1 - rc.top == 0)
            return mx;
        yy = std::max<int>(std::min<int>(yy, rc.bottom - 1), rc.top);
        return (rc.bottom - 1 - yy) * (mx - mn) / (rc.bottom - 1 - rc.top) + mn;
    };
    if (bSingle)
        return inverse(y, rcUpper, nMax, nMin);
    if (y <= rcUpper.bottom - 1)
        return inverse(y, rcUpper, nMax, nRef);
    return inverse(y, rcLower, nRef, nMin);
}

// ---------------------------------------------------------------------------------------------
// Range

BOOL CTickChartWnd::GetTickHighLow(CStockKey* pKey, int nFirst, INT32 nRef, INT32& nHigh, INT32& nLow)
{
    // Without a usable reference there is no starting value for the range and nothing to scale the
    // benchmarks to.
    if (nRef == OVSTOCK_NOVALUE || nRef <= 0)
        return FALSE;
    const int n = TickCount(pKey);
    long long hi = nRef, lo = nRef;
    // From the first tick on, the reference itself is part of the range; from a later tick the
    // first valid price replaces it. With reference 1000 and prices 1020 and 1050 the range is
    // 1000 to 1050 in the first case and 1020 to 1050 in the second. If no valid price follows,
    // the reference stays as both bounds.
    bool bStarted = nFirst <= 0;
    for (int i = std::max(nFirst, 0); i < n; ++i) {
        const INT32 p = TickPrice(pKey, i);
        if (!IsValidPrice(p))
            continue;
        if (!bStarted) {
            hi = lo = p;
            bStarted = true;
        }
        hi = std::max<long long>(hi, p);
        lo = std::min<long long>(lo, p);
    }
    if (ShowsBenchmarks()) {
        const INT32 nDate = pKey->GetField(FIELD_TRADING_DATE);
        for (CStockKey* pBench : m_benchmarks) {
            // A benchmark on another trading date is left out, as its prices do not belong to the
            // same session.
            if (pBench == NULL || pBench->GetField(FIELD_TRADING_DATE) != nDate)
                continue;
            const INT32 nOwnRef = GetReferencePrice(pBench);
            const int nb = TickCount(pBench);
            if (nOwnRef == OVSTOCK_NOVALUE || nOwnRef <= 0 || nb == 0)
                continue;
            int nFrom = 0, nTo = nb - 1;
            // In tick-by-tick mode the scan is narrowed to the ticks GetTicksOfBars reports, and a
            // benchmark for which it fails is skipped.
            if (m_bTickByTick && !GetTicksOfBars(pBench, nb, nFrom, nTo))
                continue;
            long long bh = 0, bl = 0;
            bool bAny = false;
            for (int i = nFrom; i <= nTo; ++i) {
                const INT32 p = TickPrice(pBench, i);
                if (!IsValidPrice(p))
                    continue;
                const long long v = p < 1 ? 0 : p;
                bh = bAny ? std::max(bh, v) : v;
                bl = bAny ? std::min(bl, v) : v;
                bAny = true;
            }
            if (!bAny)
                continue;
            // Benchmarks are compared by relative move, so their extremes are rescaled to this
            // symbol's reference. A high of 3060 over an own reference of 3000 is 2 percent up,
            // and counts as 1020 for a reference of 1000.
            hi = std::max<long long>(hi, bh * nRef / nOwnRef);
            lo = std::min<long long>(lo, bl * nRef / nOwnRef);
        }
    }
    nHigh = ClampPriceToInt(hi);
    nLow = ClampPriceToInt(lo);
    return !(nHigh < 1 && nLow < 1);
}

// Widens a type 17 range to multiples of ten spreads, moving a bound that already is a multiple
// one step further out. With step 10, 120 to 123 becomes 110 to 130. If less than two steps
// result, half a step is added at each end: 121 to 123 first gives 120 to 130, then 115 to 135.
// The low never drops below 0.
void CTickChartWnd::RoundType17(CStockKey* pKey, INT32& nHigh, INT32& nLow)
{
    if (pKey->GetSymbolType() != 17)
        return;
    const long long step = (long long)Spread(pKey, nHigh) * 10;
    if (step <= 0)
        return;
    long long hi = (nHigh / step + 1) * step;
    long long lo = nLow % step != 0 ? nLow / step * step : (nLow / step - 1) * step;
    lo = std::max<long long>(lo, 0);
    if (hi - lo < 2 * step) {
        hi += step / 2;
        lo = std::max<long long>(lo - step / 2, 0);
    }
    nHigh = ClampPriceToInt(hi);
    nLow = ClampPriceToInt(lo);
}

BOOL CTickChartWnd::CalcCategoryRange(CStockKey* pKey, int nCategory, INT32 nRef, INT32 nHigh, INT32 nLow,
                                      INT32& nMax, INT32& nMin)
{
    const long long ref = nRef, hi = nHigh, lo = nLow;
    // The larger distance from the reference counts for both sides, so a symmetric range built
    // from it covers the high and the low.
    const long long margin = std::max(std::llabs(hi - ref), std::llabs(lo - ref));
    if (nCategory == 2) {
        static const int steps[] = {2, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500};
        // One spread is kept free beyond the farthest price. With high and low both 0 the high
        // says nothing about the spread, so the reference supplies it.
        const long long extra = margin + ((hi == 0 && lo == 0) ? Spread(pKey, nRef) : Spread(pKey, nHigh));
        for (int s : steps) {
            // The first percentage reaching past the margin wins. For reference 3000, high 3050,
            // low 2990 and spread 1, the target is 3051, and 2 percent gives 3060, so the range is
            // 2940 to 3060. If even 500 percent is too little, the raw high and low are used.
            const long long up = (long long)(ref * (1 + s * 0.01));
            if (up > ref + extra) {
                nMax = ClampPriceToInt(up);
                nMin = ClampPriceToInt((long long)(ref * (1 - s * 0.01)));
                return TRUE;
            }
        }
        nMax = nHigh;
        nMin = nLow;
        return TRUE;
    }
    if (nCategory == 3) {
        static const double steps[] = {0.5, 2, 3, 4, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500, 1000, 1150, 1300,
                                       1500, 1650, 1800, 2000, 2300, 2500, 3000};
        const long long spread = Spread(pKey, nRef);
        const long long extra = margin + spread;
        long long half = -1;
        // Moves below half a percent, spread included, get a fixed half-percent axis, so a quiet
        // session is not magnified. Otherwise the table is searched: reference 1000, high 1012,
        // low 995 and spread 5 need more than 1017, so 2 percent is taken and half becomes 20.
        if (extra == 0 || (double)(ref + extra) / ref < 1.005)
            half = (long long)(ref * 0.005);
        else {
            for (double s : steps) {
                if ((long long)(ref * (1 + s * 0.01)) > ref + extra) {
                    half = (long long)(ref * s * 0.01);
                    break;
                }
            }
        }
        // A negative half means that no table entry was wide enough, so the raw high and low
        // become the range.
        if (half < 0) {
            nMax = nHigh;
            nMin = nLow;
            return TRUE;
        }
        // Rounds the half width up to whole spreads and to at least one, since half a percent of a
        // small reference truncates to 0.
        if (spread > 0)
            half = std::max((half + spread - 1) / spread * spread, spread);
        // The upper bound is settled first and must differ from the reference, or the axis would
        // have no height. The lower bound is then its mirror image, which keeps the two distances
        // equal for GetPriceAxisKind.
        INT32 mx = pKey->CheckUpperPrice(ClampPriceToInt(ref + half));
        if (mx == nRef)
            mx = pKey->FindUpperPrice(nRef);
        nMax = mx;
        nMin = ClampPriceToInt(2 * ref - mx);
        return TRUE;
    }
    // Category 4: the padded data range.
    if ((hi == -1 && lo == -1) || (hi == 0 && lo == 0))
        return FALSE;
    long long h = hi, l = lo;
    // A single price has no height to scale, so it is opened by a spread on each side. Other
    // ranges get half a percent at each end, 1000 to 2000 becoming 995 to 2010, except type 17,
    // which RoundType17 widens below.
    if (h == l) {
        h += Spread(pKey, ClampPriceToInt(h));
        l -= Spread(pKey, ClampPriceToInt(h));
    }
    else if (pKey->GetSymbolType() != 17) {
        h = h * 1005 / 1000;
        l = l * 995 / 1000;
        if (l < 0)
            l = 0;
    }
    nMax = ClampPriceToInt(h);
    nMin = ClampPriceToInt(l);
    RoundType17(pKey, nMax, nMin);
    return TRUE;
}

BOOL CTickChartWnd::CalcPercentRange(CStockKey* pKey, INT32 nRef, INT32& nMax, INT32& nMin)
{
    CTickModeData* pMode = GetTickModeData();
    if (nRef == OVSTOCK_NOVALUE || nRef <= 0 || pMode == NULL)
        return FALSE;
    const double p = pMode->GetPercent();
    const long long ref = nRef;
    const double x = ref * (1 + p / 100);
    const long long d = Spread(pKey, ClampPriceToInt((long long)x));
    if (d <= 0)
        return FALSE;
    // Rounds the upper bound down to a whole spread, so it stays within the percentage; a bound
    // under two spreads goes to the next multiple instead, so that it cannot become 0. With
    // reference 1003, 10 percent and spread 5, 1103.3 becomes 1100.
    long long up = x / d >= 2 ? (long long)(x + 0.0001) / d * d : ((long long)(x / d) + 1) * d;
    while (up > ref && (up - ref) * 100 / ref > p)
        up -= d;
    const double y = ref * (1 - p / 100);
    const long long c = Spread(pKey, ClampPriceToInt((long long)y));
    if (c <= 0)
        return FALSE;
    long long dn = c * (long long)(y / c);
    // The percentage is an integer division, so an overshoot of less than one percent is accepted.
    // In the example 902.7 rounds down to 900, which is 10.27 percent below the reference, counts
    // as 10 and stays.
    while (dn < ref && (ref - dn) * 100 / ref > p)
        dn += c;
    dn = std::max<long long>(dn, Spread(pKey, 0));
    nMax = ClampPriceToInt(up);
    nMin = ClampPriceToInt(dn);
    RoundType17(pKey, nMax, nMin);
    return TRUE;
}

BOOL CTickChartWnd::CalcPriceRange(BOOL* pChanged)
{
    const int nOldMax = m_nPriceMax, nOldMin = m_nPriceMin;
    // The range is cleared first and stored again only on success. A pair of zeros therefore means
    // no range, which GetPriceMapping and CalcPriceGrid test for.
    m_nPriceMax = m_nPriceMin = 0;
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    BOOL bOK = FALSE;
    if (pKey != NULL && pMode != NULL) {
        const INT32 nRef = GetReferencePrice(pKey);
        int nCategory = GetScaleCategory(pKey);
        const int nYScale = pMode->GetYScale();
        INT32 nMax = 0, nMin = 0;
        bool bLimit = false, bCategory = false;
        // Scale 1 uses the limits only for category 1, scale 2 asks for them whatever the
        // category, and scale 3 avoids them. Category 1 has no branch of its own in
        // CalcCategoryRange and would be padded like category 4, so scale 3 turns it into 3.
        if (nYScale == 1)
            (nCategory == 1 ? bLimit : bCategory) = true;
        else if (nYScale == 2)
            bLimit = true;
        else if (nYScale == 3) {
            bCategory = true;
            if (nCategory == 1)
                nCategory = 3;
        }
        else if (nYScale == 4)
            bOK = CalcPercentRange(pKey, nRef, nMax, nMin);
        if (bLimit) {
            const INT32 up = pKey->GetField(FIELD_UP_LIMIT), dn = pKey->GetField(FIELD_DOWN_LIMIT);
            // Missing limits fall back to the percent steps of category 3, so the chart still gets
            // an axis from its ticks.
            if (up == OVSTOCK_NOVALUE || dn == OVSTOCK_NOVALUE || (up == 0 && dn == 0)) {
                bCategory = true;
                nCategory = 3;
            }
            else {
                nMax = up;
                nMin = dn;
                bOK = TRUE;
            }
        }
        if (bCategory) {
            INT32 hi = 0, lo = 0;
            // Only tick-by-tick mode can start at a later bar; otherwise the scan starts at tick 0
            // and the reference is part of the range.
            const int nFirst = m_bTickByTick ? std::max(m_nFirstBar, 0) : 0;
            bOK = GetTickHighLow(pKey, nFirst, nRef, hi, lo) &&
                  CalcCategoryRange(pKey, nCategory, nRef, hi, lo, nMax, nMin);
            if (bOK) {
                // Percent steps above 100 push the mirrored minimum below zero, so it is lifted to
                // the spread at price 0.
                nMin = std::max(nMin, Spread(pKey, 0));
                if (GetSymbolClass(pKey) == 1) {
                    // Rounds outward to four leading digits of the minimum. A range of 312345 to
                    // 318760 has unit 100 and becomes 312300 to 318800, so no price is cut off.
                    const int nDigits = DigitCount(nMin);
                    const long long unit = nDigits > 4 ? Pow10(nDigits - 4) : 1;
                    nMax = ClampPriceToInt(((long long)nMax + unit - 1) / unit * unit);
                    nMin = ClampPriceToInt((long long)nMin / unit * unit);
                }
                // Scale 1 does not reach past a known daily limit. Cutting only one side ends the
                // symmetry, and GetPriceAxisKind then reports kind 2 instead of 1.
                if (nYScale == 1) {
                    const INT32 up = pKey->GetField(FIELD_UP_LIMIT), dn = pKey->GetField(FIELD_DOWN_LIMIT);
                    if (up != OVSTOCK_NOVALUE && up > 0)
                        nMax = std::min(nMax, up);
                    if (dn != OVSTOCK_NOVALUE && dn > 0)
                        nMin = std::max(nMin, dn);
                    else
                        nMin = std::max(nMin, Spread(pKey, 0));
                }
            }
        }
        if (bOK) {
            m_nPriceMax = nMax;
            m_nPriceMin = nMin;
        }
    }
    // Compared after both success and failure, so losing a range is reported as a change too.
    if (pChanged != NULL)
        *pChanged = m_nPriceMax != nOldMax || m_nPriceMin != nOldMin;
    return bOK;
}

// ---------------------------------------------------------------------------------------------
// Grid levels and label width

int CTickChartWnd::GetGridLineHeight(CDC* pDC)
{
    // Returns the height of a digit plus 8 percent, truncated: 25 gives 27. Without a device
    // context a measuring one is created, and it lives in the optional until the function returns.
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL)
        return 0;
    std::optional<CTickMeasureDC> measure;
    if (pDC == NULL)
        measure.emplace(m_hWnd != NULL ? this : NULL);
    return pFont->GetTextExtent(pDC != NULL ? pDC : &*measure, "0").cy * 108 / 100;
}

BOOL CTickChartWnd::CalcPriceGrid(CDC* pDC)
{
    // Unused level slots stay 0 and a row of -1 means no overlay boundary, so both are reset
    // before the early returns. CalcPriceRange must have run, as the levels are cut from the
    // stored range.
    memset(m_nPriceLevels, 0, sizeof(m_nPriceLevels));
    m_nOverlayRow = -1;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || (m_nPriceMax == 0 && m_nPriceMin == 0) || m_hWnd == NULL)
        return FALSE;
    // The price area as laid out without an overlay boundary.
    CRect rcPrice;
    if (!GetPriceRect(pDC, rcPrice))
        return FALSE;
    const int h = GetPriceGridLineHeight(pDC);
    int nKind = 3, nMode = 0;
    GetPriceAxisKind(pKey, nKind, nMode);
    const long long mx = m_nPriceMax, mn = m_nPriceMin;
    const INT32 nRef = GetReferencePrice(pKey);
    const int nClass = GetSymbolClass(pKey);
    int nBandMax = m_nPriceMax, nBandMin = m_nPriceMin;
    if (nMode == 4) {
        if (!GetPercentBand(pKey, nBandMax, nBandMin))
            return FALSE;
        // A flat range has no steps to choose, so it gets one level at its price, or none if the
        // band is flat as well.
        if (mx == mn) {
            if (nBandMax != nBandMin)
                m_nPriceLevels[0] = m_nPriceMax;
            return m_nPriceLevels[0] != 0;
        }
        // The grid works on the part of the area the scale covers within the band.
        CRect rc(rcPrice);
        rc.top = TickChartSingleRow(mx, rcPrice, nBandMax, nBandMin);
        rc.bottom = TickChartSingleRow(mn, rc, nBandMax, nBandMin) + 1;
        if (rc.bottom > rc.top)
            rcPrice = rc;
    }
    int nLevels = 0;
    // Further levels are dropped silently once the ten slots are full.
    auto add = [&](long long v) {
        if (nLevels < 10)
            m_nPriceLevels[nLevels++] = ClampPriceToInt(v);
    };
    if (nKind == 3) {
        auto row = [&](long long p) { return TickChartSingleRow(p, rcPrice, mx, mn); };
        const int nFit = TickChartLinesThatFit(rcPrice, h);
        long long step = 0, count = 0;
        if (nClass == 0) {
            const long long unit = Spread(pKey, m_nPriceMax);
            if (unit > 0 && TickChartChooseStep((mx - mn) / unit, nFit, unit, 7, mx, mn, TRUE, step, count)) {
                // The start value is a row far below the usual area, so the lowest level passes
                // the distance test. Rows shrink as prices rise, hence prev - y.
                int prev = 3000;
                const int rowMax = row(mx);
                // The loop goes one past count because the plain recount subtracts one. For 0 to
                // 500 with step 60 the count is 7, and the extra pass adds 480. Levels too close
                // to the maximum are skipped, since it is added afterwards in any case.
                for (long long j = 0; j <= count + 1; ++j) {
                    const long long v = mn + j * step;
                    const int y = row(v);
                    if (v < mx && prev - y > h + 1 && y - rowMax > h + 1) {
                        add(v);
                        prev = y;
                    }
                }
            }
            add(mx);
        }
        else if (nClass == 2) {
            const int dec = pKey->GetDecimalPt();
            // The unit is 10 up to four decimals and grows tenfold with each further one, so five
            // decimals give 100.
            const long long unit = dec >= 5 ? 10 * Pow10(dec - 4) : 10;
            if (TickChartChooseStep((mx - mn) / unit, nFit, unit, 8, mx, mn, TRUE, step, count)) {
                int prev = 3000;
                for (long long v = (mn + 9) / 10 * 10; v <= mx && nLevels < 10; v += step) {
                    const int y = row(v);
                    if (v >= mn && prev - y > h + 1) {
                        add(v);
                        prev = y;
                    }
                }
            }
        }
        // Overlay boundary on a plain axis: only while volume is overlaid.
        if (IsVolumeOverlaid()) {
            // Levels are stored from the bottom up here, so n / 2 - 1 picks the one just below the
            // middle: index 2 of 6. With too few levels the row stays -1.
            const int n = nLevels;
            int nAt = -1;
            if (nClass == 0)
                nAt = n > 3 ? n / 2 - 1 : (n == 3 ? 1 : -1);
            else if (nClass == 2) {
                if (n == 2 && mn != 0 && m_nPriceLevels[0] != mn)
                    nAt = 0;
                else
                    nAt = n > 3 ? n / 2 - 1 : ((n == 3 || n == 2) ? 1 : -1);
            }
            if (nAt >= 0 && nAt < n)
                m_nOverlayRow = row(m_nPriceLevels[nAt]);
        }
        return nLevels > 0;
    }
    // Symmetric or split axis.
    if (nRef == OVSTOCK_NOVALUE || nRef <= 0 || nClass == 2)
        return FALSE;
    const int nSplit = SplitRow(rcPrice, nRef, m_nPriceMax, m_nPriceMin, pKey->GetSymbolType() == 9, 0);
    if (nSplit < 0)
        return FALSE;
    const CRect rcUp(rcPrice.left, rcPrice.top, rcPrice.right, nSplit + 1);
    const CRect rcLow(rcPrice.left, nSplit, rcPrice.right, rcPrice.bottom);
    auto row = [&](long long p) {
        return PriceToY(ClampPriceToInt(p), rcUp, rcLow, nRef, m_nPriceMax, m_nPriceMin, FALSE);
    };
    long long ref = nRef;
    long long unitUp, unitDown;
    if (nClass == 1) {
        // The reference is rounded to four leading digits, so levels counted from it have round
        // values: 312345 becomes 312300. The mapping in row still splits at the unrounded nRef.
        const int nDigits = DigitCount(std::min<long long>(ref, mx));
        unitUp = unitDown = nDigits > 4 ? Pow10(nDigits - 4) : 1;
        ref = (ref + unitUp / 2) / unitUp * unitUp;
    }
    else {
        // Each half takes its unit from the spread at its own highest price.
        unitUp = Spread(pKey, m_nPriceMax);
        unitDown = Spread(pKey, nRef);
    }
    long long upStep = 0, upCount = 0, dnStep = 0, dnCount = 0;
    const BOOL bUp = unitUp > 0 && TickChartChooseStep((mx - ref) / unitUp, TickChartLinesThatFit(rcUp, h), unitUp, 3,
                                                       mx, ref, FALSE, upStep, upCount);
    const BOOL bDown = unitDown > 0 && TickChartChooseStep((ref - mn) / unitDown, TickChartLinesThatFit(rcLow, h),
                                                           unitDown, 3, ref, mn, FALSE, dnStep, dnCount);
    const int rowMax = row(mx), rowMin = row(mn);
    int prev = row(ref);
    if (nClass == 0)
        add(ref);
    if (bUp) {
        // Class 1 starts at k = 0 to place the rounded reference, which takes the slot class 0
        // filled just before. Class 0 also keeps clear of the maximum's row, while class 1 does
        // not, so there the maximum may give way in the test after the loop.
        for (long long k = nClass == 1 ? 0 : 1; k <= upCount; ++k) {
            const long long v = nClass == 1 ? ref + k * upStep : pKey->CheckUpperPrice(ClampPriceToInt(ref + k * upStep));
            const int y = row(v);
            if (v < mx && (nClass == 1 && k == 0 ? true : std::abs(y - prev) > h + 1) &&
                (nClass == 1 || std::abs(y - rowMax) > h + 1)) {
                add(v);
                prev = y;
            }
        }
    }
    if (std::abs(rowMax - prev) > h + 1)
        add(mx);
    // Remembers where the levels below the reference begin, because the overlay boundary is taken
    // from the first of them. Spacing starts afresh at the split row, as the last level placed
    // lies above it.
    const size_t nBelow = nLevels;
    prev = nSplit - 1;
    if (bDown) {
        const long long nLast = nClass == 1 ? dnCount + 1 : dnCount;
        for (long long k = 1; k <= nLast; ++k) {
            const long long v = nClass == 1 ? ref - k * dnStep : pKey->CheckLowerPrice(ClampPriceToInt(ref - k * dnStep));
            const int y = row(v);
            if (v > mn && std::abs(y - prev) > h + 1 && (nClass == 1 || std::abs(y - rowMin) > h + 1)) {
                add(v);
                prev = y;
            }
        }
    }
    if (std::abs(rowMin - prev) > h + 1)
        add(mn);
    // The overlay boundary: the first level below the reference, else the reference.
    m_nOverlayRow = (int)nBelow < nLevels && m_nPriceLevels[nBelow] < ref ? row(m_nPriceLevels[nBelow]) : row(ref);
    return nLevels > 0;
}

void CTickChartWnd::CalcPriceLabelWidth(CDC* pDC)
{
    // Measures the texts of the grid levels, so CalcPriceGrid should have run for the current
    // range. Without a font the previous width is kept.
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL)
        return;
    std::optional<CTickMeasureDC> measure;
    if (pDC == NULL)
        measure.emplace(m_hWnd != NULL ? this : NULL);
    CDC* p = pDC != NULL ? pDC : &*measure;
    auto width = [&](const CString& s) { return (int)pFont->GetTextExtent(p, s).cx; };
    CStockKey* pKey = GetStockKey();
    const BOOL bPercent = UsesPercentLabels();
    const INT32 nRef = pKey != NULL ? GetReferencePrice(pKey) : OVSTOCK_NOVALUE;
    // Without a symbol, or with percent labels and no reference, there is nothing to format, so a
    // placeholder text sets the width.
    if (pKey == NULL || (bPercent && nRef == OVSTOCK_NOVALUE)) {
        m_nPriceLabelWidth = width("00.00") + width("0");
        return;
    }
    int w = 0;
    CString s;
    if (m_nPriceMax != 0 && m_nPriceMin != 0) {
        const BOOL bIndex = GetSymbolClass(pKey) == 1;
        for (int i = 0; i < 10; ++i) {
            if (bPercent) {
                // An empty slot would be formatted as a fall of 100 percent and could make the
                // column too wide.
                if (m_nPriceLevels[i] == 0)
                    continue;
                pKey->GetPriceChangeRatioString(m_nPriceLevels[i], nRef, s, 2);
            }
            else if (bIndex)
                FormatIndexValue(pKey, m_nPriceLevels[i], s, FALSE);
            else
                pKey->GetPriceString(m_nPriceLevels[i], s, 0);
            w = std::max(w, width(s));
        }
    }
    else if (bPercent)
        w = width("00.00");
    else {
        if (!GetReferencePriceText(pKey, s))
            s = "00.00";
        w = width(s);
    }
    m_nPriceLabelWidth = w;
}
