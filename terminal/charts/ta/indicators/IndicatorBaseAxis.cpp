// The indicator base: panel ranges, the value axis and the integer tick routines.
#include "IndicatorBase.h"

#include "ValueFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// The tolerance applies to bounds already multiplied by 100 in BuildValueAxis, so it absorbs
// rounding when a grid line should land exactly on the lower bound.
const double kAxisTolerance = 0.00001;
// Enough rounds for any grid of at most a few hundred rows; a guard against a loop that would
// not end on odd data.
const int kAxisMaxRounds = 1000;

// The entries must stay in ascending order, because NiceIntStep stops at the first one above the
// raw step and then only moves upward. The assertion below ties the table to its entry count.
const int kIntSteps[] = {
    1, 2, 5, 10, 25, 50,
    100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 250, 300, 400, 500,
    600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2500,
    3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000, 25000,
    30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 200000, 250000,
    300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000,
    2000000, 2500000, 3000000, 4000000, 5000000, 6000000, 7000000, 8000000, 9000000,
    10000000, 20000000, 25000000,
    30000000, 40000000, 50000000, 60000000, 70000000, 80000000, 90000000, 100000000,
    200000000, 250000000, 300000000};
const int kIntStepCount = (int)(sizeof(kIntSteps) / sizeof(kIntSteps[0]));
static_assert(sizeof(kIntSteps) / sizeof(kIntSteps[0]) == 88, "step table");

// z of the integer ticks: min / step, less 1 when min is negative or a multiple of the step.
long long TickBase(long long nMin, long long nStep)
{
    // Division truncates toward zero, so the correction puts step * z strictly below min in every
    // case. With step 5, min 7 gives z 1 (5), min 10 gives z 1 (5) and min -7 gives z -2 (-10).
    long long z = nMin / nStep;
    if (nMin < 0 || nMin % nStep == 0)
        z -= 1;
    return z;
}

int ClampInt(long long v)
{
    // The lower limit is -2147483647, not the smallest int, so a clamped value can be negated
    // without overflow.
    return (int)std::max<long long>(std::min<long long>(v, 2147483647LL), -2147483647LL);
}

// Decimals of a value printed with "%f", trailing zeros removed.
int DecimalsOf(double d)
{
    CString str;
    // "%f" prints six decimals, so digits of a step beyond the sixth do not count.
    str.Format("%f", d);
    return CountDecimals(str);
}

} // namespace

int CIndicatorBase::GetRangeKind() const
{
    // A fixed kind makes ComputeRange skip the values and BuildValueAxis skip the padding. The
    // range kind does not decide the axis kind: ids 1017 and 1019 have fixed ranges but get the
    // general axis.
    switch (m_nID)
    {
    case 15: case 1001: case 1002: case 1003: case 1015: case 1017:
        return RangeFixed100;
    case 1019:
        return RangeFixedSym100;
    case 1012:
        return RangeFixedNeg100;
    default:
        return RangeData;
    }
}

int CIndicatorBase::GetAxisKind() const
{
    // The answer selects the branch of BuildValueAxis. Each id in the percent group must also have
    // a fixed range of 0 to 100 or -100 to 0, since BuildPercentAxis places its labels on those
    // scales.
    switch (m_nID)
    {
    case 15: case 1001: case 1002: case 1003: case 1012: case 1015:
        return AxisPercent;
    case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 10: case 12: case 13: case 14: case 17: case 18:
    case 19: case 21: case 23: case 25: case 27: case 31: case 32: case 33: case 2001:
        return AxisInteger;
    case 24:
        return AxisRatio;
    case 1004:
        return AxisSymmetricMACD;
    case 22: case 26:
        return AxisSymmetric;
    default:
        return AxisGeneral;
    }
}

int CIndicatorBase::NiceIntStep(int nCount, int nMax, int nMin)
{
    if (nCount <= 1)
        return 1;
    // nCount ticks enclose nCount - 1 intervals. The subtraction is done in double because max -
    // min may exceed an int.
    const double dRaw = ((double)nMax - (double)nMin) / (double)(nCount - 1);
    int i = 0;
    while (i < kIntStepCount && !(kIntSteps[i] > dRaw))
        ++i;
    if (i >= kIntStepCount)
        return 1;
    // The first tick lies below min, so a step that covers the raw span can still end too low; the
    // step grows until the last tick is above max. For 5 ticks over 0 to 98 the raw step 24.5
    // gives 25, whose last tick is 75, so 50 is taken, with ticks from -50 to 150.
    while (i + 1 < kIntStepCount)
    {
        const long long step = kIntSteps[i];
        const long long z = TickBase(nMin, step);
        if ((long long)nMax >= step * (nCount + z - 1))
            ++i;
        else
            break;
    }
    return kIntSteps[i];
}

void CIndicatorBase::GetBarAxisRange(int& nMax, int& nMin, int nRowHeight, int nTop, int nBottom)
{
    // Only the bar styles 5, 6, 9 and 10 have such a range; for any other style the caller's nMax
    // and nMin stay as they were.
    const int nStyle = GetDrawStyle();
    int nLine;
    if (nStyle == 5 || nStyle == 9)
        nLine = 1;
    else if (nStyle == 6 || nStyle == 10)
        nLine = 2;
    else
        return;
    int a = 0, b = 0;
    GetLineIntRange(nLine, a, b);
    // The row height gets two pixels of spacing and is kept at 1 or more, so the divisions below
    // cannot be by zero.
    const int nRow = nRowHeight + 2 > 0 ? nRowHeight + 2 : 1;
    if (nStyle == 5 || nStyle == 6)
    {
        // Styles 5 and 6 follow the data: the range runs from the tick below min to the last of c
        // ticks, the same layout BuildIntTicks produces for the same input range.
        const int c = (nBottom - nTop) / nRow + 2;
        const int step = NiceIntStep(c, a, b);
        const long long z = TickBase(b, step);
        nMin = ClampInt(step * z);
        nMax = ClampInt(step * (z + c - 1));
    }
    else
    {
        // Styles 9 and 10 are mirrored around 0, with the step chosen for the larger magnitude
        // over the upper half. Four rows make c 5; a magnitude of 80 then needs step 100 for 3
        // ticks, and the range becomes -300 to 300.
        int c = (nBottom - nTop) / nRow;
        c += (c > 0 && c % 2 == 0) ? 1 : 2;
        const int m = std::max(std::abs(a), std::abs(b));
        const int step = NiceIntStep(c / 2 + 1, m, 0);
        nMax = ClampInt((long long)step * (c - c / 2));
        nMin = -nMax;
    }
}

int CIndicatorBase::BuildIntTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks)
{
    const int nRow = nRowHeight + 2 > 0 ? nRowHeight + 2 : 1;
    const int c = (nBottom - nTop) / nRow + 2;
    int nMax = 0, nMin = 0;
    // The style's own line range is used here, so an override of GetIntLineRangeByStyle also moves
    // the ticks. They are added in ascending order, from below min to above max.
    GetIntLineRangeByStyle(nMax, nMin);
    const int step = NiceIntStep(c, nMax, nMin);
    const long long z = TickBase(nMin, step);
    ticks.RemoveAll();
    for (int i = 0; i < c; ++i)
        ticks.Add(ClampInt(step * (z + i)));
    return c;
}

int CIndicatorBase::BuildPercentTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks)
{
    const int nRow = nRowHeight + 2 > 0 ? nRowHeight + 2 : 1;
    const int c = (nBottom - nTop) / nRow + 2;
    // Each pair is a tick count and a step that together span exactly 0 to 100, densest first, so
    // the first pair that fits wins. Room for 8 ticks gives 6 ticks of 20.
    static const int kSets[6][2] = {{21, 5}, {11, 10}, {6, 20}, {5, 25}, {3, 50}, {2, 100}};
    int nTicks = 2, nStep = 100;
    for (const auto& s : kSets)
    {
        if (c >= s[0])
        {
            nTicks = s[0];
            nStep = s[1];
            break;
        }
    }
    ticks.RemoveAll();
    for (int i = 0; i < nTicks; ++i)
        ticks.Add(i * nStep);
    return nTicks;
}

int CIndicatorBase::StepForMagnitude(double v)
{
    // The tests run from the largest bound down and are strict, so a value equal to a bound takes
    // the smaller step: 1000 gives 25, 1001 gives 250.
    if (v > 100000000)
        return 2500000;
    if (v > 1000000)
        return 250000;
    if (v > 100000)
        return 25000;
    if (v > 10000)
        return 2500;
    if (v > 1000)
        return 250;
    if (v > 100)
        return 25;
    return 1;
}

double CIndicatorBase::NiceStep(double dRaw, BOOL bInteger)
{
    // Zero, negative and non-finite input must be caught before the logarithm; the step 1 keeps
    // later divisions by the step valid.
    if (!(dRaw > 0) || !std::isfinite(dRaw))
        return 1;
    int k = (int)std::floor(std::log10(dRaw));
    double m = dRaw / std::pow(10.0, k);
    // log10 may land one decade off near a power of ten.
    if (m >= 10 - 1e-9)
    {
        ++k;
        m /= 10;
    }
    else if (m < 1 - 1e-9)
    {
        --k;
        m *= 10;
    }
    // The step becomes 1, 2, 5 or 10 times the decade. Only an exact power of ten is kept; a
    // mantissa of exactly 2 or 5 moves on to the next size. So 1.7 gives 2, 2 gives 5 and 50 gives
    // 100.
    double step;
    if (std::fabs(m - 1) < 1e-9)
        step = std::pow(10.0, k);
    else if (m < 2 - 1e-9)
        step = 2 * std::pow(10.0, k);
    else if (m < 5 - 1e-9)
        step = 5 * std::pow(10.0, k);
    else
        step = std::pow(10.0, k + 1);
    if (bInteger && step < 1)
        step = std::pow(10.0, k + 1);
    return step;
}

BOOL CIndicatorBase::ComputeDataRange(int nLine, int nFirst, int nLast, double& dMax, double& dMin)
{
    BOOL bAny = FALSE;
    // nLast is included, but records at or past the valid count are not read. Without a usable
    // value dMax and dMin are left untouched, so the caller must check the result.
    for (int r = std::max(nFirst, 0); r <= nLast && r < m_nValidCount && r < GetValueCount(); ++r)
    {
        const double v = m_values[r]->GetValue(nLine);
        if (!IsValidValue(v, nLine) || !std::isfinite(v))
            continue;
        dMax = bAny ? std::max(dMax, v) : v;
        dMin = bAny ? std::min(dMin, v) : v;
        bAny = TRUE;
    }
    return bAny;
}

BOOL CIndicatorBase::ComputeRange(int nFirst, int nLast, double& dMax, double& dMin)
{
    for (int i = 0; i < 3; ++i)
    {
        // These start values are reversed on purpose: a line that had no value keeps max below
        // min, which the a >= b tests below and BuildValueAxis recognise as no data.
        m_dLineMax[i] = -1e9;
        m_dLineMin[i] = 1e9;
    }
    const int nKind = GetRangeKind();
    const int nStyle = GetDrawStyle();
    BOOL bAny = FALSE;
    double a = -1e9, b = 1e9;
    if (nKind == RangeData)
    {
        const int nLines = GetStyleLineCount(nStyle);
        for (int k = 0; k < nLines; ++k)
        {
            double x = 0, y = 0;
            if (!ComputeDataRange(k, nFirst, nLast, x, y))
                continue;
            m_dLineMax[k] = x;
            m_dLineMin[k] = y;
            a = bAny ? std::max(a, x) : x;
            b = bAny ? std::min(b, y) : y;
            bAny = TRUE;
        }
        if (nStyle == 4)
        {
            a = m_dLineMax[2];
            b = m_dLineMin[2];
            bAny = a >= b;
        }
        else if (nStyle == 10 && bAny)
        {
            // Zero is pulled into the range, so values that all lie on one side of it still leave
            // the zero level on the panel.
            a = std::max(a, 0.0);
            b = std::min(b, 0.0);
        }
        else if (nStyle == 11 || nStyle == 12)
        {
            a = m_dLineMax[0];
            b = m_dLineMin[0];
            if (GetStyleLineCount(nStyle) == 3)
            {
                a = std::max(a, m_dLineMax[1]);
                b = std::min(b, m_dLineMin[1]);
            }
            bAny = a >= b;
        }
        else if (m_nID == 2001 && bAny)
            b = 0;
    }
    else
    {
        bAny = TRUE;
        a = nKind == RangeFixedNeg100 ? 0 : 100;
        b = nKind == RangeFixed100 ? 0 : -100;
    }
    dMax = a;
    dMin = b;
    // This is the raw range; PrepareScale replaces it with the aligned one once the axis is built.
    m_dPanelMax = a;
    m_dPanelMin = b;
    return bAny;
}

void CIndicatorBase::PrepareScale(CStockKey* pKey, int nFirst, int nLast, const CRect& rcPanel, int nRowHeight,
                                  int nExp, int nLineArg, double& dMax, double& dMin, double& dStep, int& nLabels)
{
    if (nFirst < 0 || nLast < 0)
    {
        // Without shown bars a placeholder range is used. On the ratio scale 2 and 0.5 are equally
        // far from 1 in logarithms, just as 1 and -1 are from 0 on the linear one.
        if (IsLogScale())
        {
            dMax = 2;
            dMin = 0.5;
        }
        else
        {
            dMax = 1;
            dMin = -1;
        }
        dStep = (dMax - dMin) * 0.01;
    }
    else
    {
        // The range must be known before the axis is built, since BuildValueAxis widens dMax and
        // dMin in place. The widened values are stored below, so the panel range matches the one
        // the labels were placed in.
        ComputeRange(nFirst, nLast, dMax, dMin);
        const int nStyle = GetDrawStyle();
        dStep = 0;
        BuildValueAxis(pKey, dMax, dMin, dStep, rcPanel.left, rcPanel.top, rcPanel.right, rcPanel.bottom, nRowHeight,
                       nExp, nLineArg, nStyle == 11 || nStyle == 12);
        nLabels = (int)m_axisTexts.GetSize();
    }
    m_dPanelMax = dMax;
    m_dPanelMin = dMin;
    m_dAxisStep = dStep;
}

void CIndicatorBase::AddAxisLabel(CStockKey* pKey, int nLineArg, const CRect& rc, double v, double dStep,
                                  double dMax, double dMin, int nExp, int nDecimals)
{
    CString str;
    FormatAxisValue(pKey, nLineArg, str, v, dStep, dMax, dMin, nExp, nDecimals, nDecimals > 0, FALSE, FALSE);
    // Text and position are appended together, so one index addresses both arrays. The range
    // passed in must already be final, as the position is computed from it.
    m_axisTexts.Add(str);
    m_axisPositions.Add((UINT)ValueToY(rc, v, dMax, dMin));
}

void CIndicatorBase::BuildPercentAxis(const CRect& rc, int nHeight, int nRowHeight)
{
    static const int kGrids[3][5] = {{50}, {0, 50, 100}, {0, 25, 50, 75, 100}};
    static const int kCounts[3] = {1, 3, 5};
    // The caller has already returned for a row height of 0, so this division is valid. A height
    // of 60 with rows of 15 gives (30 - 7) / 15 = 1 and the grid 0, 50, 100.
    const int nRows = ((nHeight / 2) - nRowHeight / 2) / nRowHeight;
    const int g = nRows < 1 ? 0 : nRows == 1 ? 1 : 2;
    const BOOL bNeg = GetRangeKind() == RangeFixedNeg100;
    const double dMax = m_dPanelMax, dMin = m_dPanelMin;
    for (int i = 0; i < kCounts[g]; ++i)
    {
        const int v = bNeg ? kGrids[g][i] - 100 : kGrids[g][i];
        // Values on the range's edges are dropped, so the 0, 50, 100 grid shows only 50 on a full
        // panel. Inserting at the front lists the labels from the top down, as the other axes do.
        if (!(v > dMin && v < dMax))
            continue;
        CString str;
        str.Format("%d", v);
        m_axisTexts.InsertAt(0, str);
        m_axisPositions.InsertAt(0, (UINT)ValueToY(rc, v, dMax, dMin));
    }
}

void CIndicatorBase::BuildRatioAxis(const CRect& rc, double& dMax, double& dMin, double& dStep)
{
    // The bound farther from 1 as a ratio decides, and min becomes the reciprocal of max, which
    // puts the single label 1 in the middle of the log scale. A range of 0.5 to 1.5 gives p 2.5,
    // max 3, min 1/3 and step 0.266.
    double p = dMax;
    if (dMin > 0 && !(dMax > 1 / dMin))
        p = 1 / dMin + 0.5;
    if (!(p > 1) || !std::isfinite(p))
        p = 2;
    dMax = std::ceil(p);
    dMin = 1 / dMax;
    dStep = (int)((dMax - dMin) * 100) * 0.001;
    m_axisTexts.Add(CString("1"));
    m_axisPositions.Add((UINT)LogValueToY(rc, 1, std::log(dMax), std::log(dMin)));
}

void CIndicatorBase::BuildValueAxis(CStockKey* pKey, double& dMax, double& dMin, double& dStep, int nLeft, int nTop,
                                    int nRight, int nBottom, int nRowHeight, int nExp, int nLineArg, BOOL bSymmetric)
{
    // Clearing comes before the early return, so a panel without data or without room keeps no
    // labels from the previous build.
    m_axisTexts.RemoveAll();
    m_axisPositions.RemoveAll();
    const CRect rc(nLeft, nTop, nRight, nBottom - 1);
    const int nHeight = (nBottom - 1) - nTop;
    const int h = nRowHeight;
    int n = 0;
    // n counts grid lines including the two at the edges, hence n - 1 intervals below. It stays 0
    // when not even one row fits.
    if (h > 0 && nHeight > h)
        n = std::min(std::max(nHeight / h, 3), 5);
    if (dMax < dMin || n == 0 || !std::isfinite(dMax) || !std::isfinite(dMin))
        return;
    const int nAxis = GetAxisKind();
    const int nRange = GetRangeKind();
    const BOOL bNeg = AllowsNegativeAxis(pKey);
    // The range before padding is kept for the centring step further down.
    double dInMax = dMax, dInMin = dMin;

    if (nAxis != AxisPercent && nRange == RangeData && m_nID != 1020)
    {
        // The margin is 1% of a span of 10 or more, otherwise 10%. The lower one is applied only
        // if it does not take a positive minimum to 0 or below, unless negative axes are allowed.
        // 20 to 120 becomes 19 to 121.01.
        const double pad = dMax - dMin >= 10 ? 100 : 10;
        if (dMin > 0 || bNeg)
        {
            const double m = dMin - (dMax - dMin) / pad;
            if (m > 0 || bNeg)
                dMin = m;
        }
        dMax += (dMax - dMin) / pad;
    }

    if (nAxis == AxisPercent)
    {
        dStep = 25;
        // BuildPercentAxis reads the panel range from the members, so they must be set before the
        // call.
        m_dPanelMax = dMax;
        m_dPanelMin = dMin;
        BuildPercentAxis(rc, nHeight, h);
        return;
    }
    if (nAxis == AxisRatio)
    {
        BuildRatioAxis(rc, dMax, dMin, dStep);
        return;
    }

    // Step, alignment and labels work in hundredths.
    double step;
    int nDecimals = 0;
    if (nAxis == AxisSymmetricMACD)
    {
        // Both bounds are mirrored so that 0 is in the middle. Data from -1 to 3 arrive padded as
        // -1 to 3.4 and become -3.4 to 3.4; with n 5 the step is 2, the range -4 to 4 and the
        // labels 2, 0 and -2.
        if (dMax <= 0)
            dMax = -dMin;
        else if (dMin > 0)
            dMin = -dMax;
        else
        {
            const double m = std::max(dMax, -dMin);
            dMax = m;
            dMin = -m;
        }
        if (dMax == dMin)
        {
            dMax = 1;
            dMin = -1;
        }
        step = NiceStep((dMax - dMin) / (n - 1), FALSE);
        // Adding a step before truncating moves each bound outward to a multiple of the step; a
        // bound already on a multiple moves one whole step further.
        dMax = step * std::trunc((dMax + step) / step);
        if (dMin < 0)
            dMin -= step;
        dMin = step * std::trunc(dMin / step);
        dMax *= 100;
        dMin *= 100;
        step *= 100;
        n = std::min(std::max((int)((dMax - dMin) / step + 1), 3), 5);
        double s = std::round(step > 1e9 ? step / 100 : step);
        if (s != 0 && std::fmod(s, 100) == 0)
            nDecimals = 0;
        else
            nDecimals = DecimalsOf(step / 100);
    }
    else
    {
        if (nAxis == AxisSymmetric)
        {
            // Symmetric around 0 by the larger magnitude, so that data below -max stay inside.
            const double m = std::max(std::fabs(dMax), std::fabs(dMin));
            dMax = m;
            dMin = -m;
            const double mi = std::max(std::fabs(dInMax), std::fabs(dInMin));
            dInMax = mi;
            dInMin = -mi;
        }
        const double dScale = m_nID == 28 ? 1000000.0 : 1.0;
        dMax *= dScale;
        dMin *= dScale;
        double r = (dMax - dMin) / (n - 1);
        // A flat series has no span to divide, so the range is opened by 1% of the value on both
        // sides. All values 50 give 49.5 to 50.5, step 1, range 49 to 51 and the single label 50.
        if (r == 0 && nRange == RangeData)
        {
            if (dMax != 0)
            {
                r = std::fabs(dMax) * 0.01;
                dMax += r;
                dMin -= r;
            }
            else
            {
                // All values 0: the range -1 to 1 and the step of that range.
                dMax = 1;
                dMin = -1;
                r = (dMax - dMin) / (n - 1);
            }
        }
        step = NiceStep(r, nAxis == AxisInteger);
        if (nRange == RangeData || m_nID == 1019)
        {
            dMax = step * std::trunc((dMax + step) / step);
            if (dMin < 0 && !(m_nID == 1019 && dMin == -50))
                dMin -= step;
            dMin = step * std::trunc(dMin / step);
            // The outward alignment would take the fixed range of -100 to 100 with step 100 to
            // -200 and 200, so it is cut back.
            if (m_nID == 1019)
            {
                dMin = std::max(dMin, -100.0);
                dMax = std::min(dMax, 100.0);
            }
        }
        // The scaling must be undone here, because the unpadded data range compared below was
        // never scaled.
        dMax /= dScale;
        dMin /= dScale;
        step /= dScale;

        dMax *= 100;
        dMin *= 100;
        step *= 100;
        dInMax *= 100;
        dInMin *= 100;
        BOOL bShort = FALSE;
        if (n > 3)
        {
            int k = n - 1;
            for (int round = 0; round < kAxisMaxRounds; ++round)
            {
                if (k <= 2)
                {
                    bShort = TRUE;
                    break;
                }
                // low is the last of the grid lines counted down from max. Lines are added until
                // it falls below dMin; then the plain case keeps dMin and recounts n from the
                // span.
                const double low = dMax - k * step;
                if (low >= dMin - kAxisTolerance)
                {
                    ++n;
                    ++k;
                    continue;
                }
                if (!bSymmetric)
                {
                    dMin = std::max(dMin, low);
                    n = (int)((dMax - dMin) / step + 1);
                    break;
                }
                if (dMin >= 0 && low < 0 && !bNeg)
                {
                    // The lowest label would be negative: keep the range and the labels above it.
                    n = (int)((dMax - dMin) / step + 1);
                    break;
                }
                // In the symmetric case the range is extended down to the grid line, and the loop
                // goes on until n is odd, which gives a middle line. If the next line would fall
                // below 0, max is raised instead: 300 to 100 with step 100 and n 4 ends as 400 to
                // 0 with 5 lines.
                dMin = low;
                if (n % 2 == 1)
                    break;
                if (low >= 0 && low - step < 0)
                    dMax += step;
                ++n;
                ++k;
            }
            if (m_nID != 2001 && m_nID != 1004)
            {
                for (int round = 0; round < kAxisMaxRounds; ++round)
                {
                    // These are the whole empty steps under and over the data. While there are
                    // more below, the window moves up one step: 2 below and 0 above become 1 and
                    // 1. Id 2001 is left out, since its bottom was set to 0.
                    const double below = std::trunc((dInMin - dMin) / step);
                    const double above = std::trunc((dMax - dInMax) / step);
                    if (!(below > above))
                        break;
                    dMax += step;
                    dMin += step;
                }
            }
            if (bShort && h < nHeight)
            {
                n = 1;
                step = (dMax - dMin) / 2;
            }
        }
        if (step > 100 || step <= -100)
            nDecimals = 0;
        else
            nDecimals = DecimalsOf(step / 100);
    }

    m_nAxisDecimals = nDecimals;
    const double uMax = dMax / 100, uMin = dMin / 100, uStep = step / 100;
    if (n > 3)
    {
        // The lines at max and min get no label. Data from 20 to 120 on a five-line general axis
        // end as 0 to 150 with step 50 and n 4, so 100 and 50 are labelled.
        for (int j = 1; j <= n - 2; ++j)
        {
            const double v = dMax - j * step;
            if (bSymmetric || v > dMin + kAxisTolerance)
                AddAxisLabel(pKey, nLineArg, rc, v / 100, uStep, uMax, uMin, nExp, nDecimals);
        }
    }
    else
        AddAxisLabel(pKey, nLineArg, rc, (dMax - step) / 100, uStep, uMax, uMin, nExp, nDecimals);
    // The caller gets the aligned range and step back in value units, the same ones the labels
    // were placed with.
    dMax = uMax;
    dMin = uMin;
    dStep = uStep;
}
