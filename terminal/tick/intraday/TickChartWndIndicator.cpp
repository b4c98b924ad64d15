// The minute chart's real-time indicator panel: the series of the chosen type, the points shown,
// the panel's scale, grid values, labels and units, and its axis, lines and title.
#include "TickChartWnd.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "RealtimeIndicator.h"
#include "TickChartData.h"
#include "TickChartDraw.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

using namespace tickchart;

namespace {
// Indices for GetColor. Those shared with the drawing steps of the price chart are defined
// separately there with the same values, so a change has to be made in both places.
enum
{
    TCC_BG = 20,
    TCC_TEXT = 21,
    TCC_TITLE = 22,
    TCC_PLOT_BG = 41,
    TCC_LINE_UP = 76,
    TCC_LINE_DOWN = 77,
    TCC_LINE_EVEN = 78,
};
// String resource numbers for the unit texts, loaded through LoadText.
enum
{
    IDS_UNIT_SHEET = 41059,
    IDS_UNIT_LOT = 41061,
    IDS_UNIT_HUNDRED_MILLION = 41062,
    IDS_UNIT_TEN_THOUSAND = 41167,
    IDS_UNIT_COMPANIES = 47355,
};

inline bool IsTypeIn(int t, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), t) != types.end();
}
// A time of 0 or OVSTOCK_NOVALUE marks a point that has no place on the time axis.
inline bool IsValidItemTime(INT32 t)
{
    return t != 0 && t != OVSTOCK_NOVALUE;
}
inline CString LoadText(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

// Label kinds of a type (0: no labels).
int IndicatorLabelKind(int t, int nSymbolType, BOOL bRatio)
{
    // Tested before the type lists, so a ratio series gets plain number labels whatever its type
    // is.
    if (bRatio)
        return 10;
    if (IsTypeIn(t, {5, 13, 15, 16, 23, 27, 38, 40, 41, 45, 49}))
        return 1;
    // For these two types the symbol type decides between the short number format and the volume
    // format.
    if (t == 1 || t == 7)
        return IsTypeIn(nSymbolType, {1, 6, 9, 11, 12, 13}) ? 2 : 3;
    if (IsTypeIn(t, {11, 19, 25, 29, 34}))
        return 4;
    if (IsTypeIn(t, {51, 52, 53, 54, 58, 59}))
        return 5;
    if (IsTypeIn(t, {55, 56, 60, 61}))
        return 6;
    if (t == 37)
        return 7;
    if (t == 44 || t == 62)
        return 8;
    if (t == 57)
        return 9;
    if (IsTypeIn(t, {3, 17, 42, 47, 9, 21, 22, 31, 33}))
        return 10;
    // Types found in no list end here. CalcIndicatorLabelWidth then leaves the width at 0 and
    // DrawIndicatorAxis draws nothing.
    return 0;
}

// The panel scale's base step by the span s.
double IndicatorBaseStep(double s)
{
    // The first row whose limit exceeds the span wins, so the limits must stay in rising order. A
    // span of 49 gives 5, and a span of exactly 50 gives 10.
    static const struct
    {
        double dBelow;
        double dStep;
    } steps[] = {{20, 1},        {50, 5},        {100, 10},     {1000, 40},     {20000, 100},    {40000, 200},
                 {80000, 400},   {100000, 800},  {400000, 1000}, {1000000, 2000}, {2000000, 100000}};
    for (const auto& st : steps)
        if (s < st.dBelow)
            return st.dStep;
    return 200000;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The series

int CTickChartWnd::GetIndicatorSeriesType() const
{
    // Reports the type of the series that is loaded, which can differ from the type in the
    // settings. With no series it is 0, and callers treat anything outside 1 to 62 as nothing to
    // show.
    return m_pIndicator != NULL ? m_pIndicator->GetCode() : 0;
}

// Reads the chosen type from the mode data; a missing object or a number outside 1 to 62 becomes
// 0.
int CTickChartWnd::GetIndicatorTypeSetting()
{
    CTickModeData* pMode = GetTickModeData();
    const int t = pMode != NULL ? pMode->GetInd() : 0;
    return t >= 1 && t <= 62 ? t : 0;
}

BOOL CTickChartWnd::IsRatioIndicator() const
{
    return m_pIndicator != NULL && m_pIndicator->IsFixedRange();
}

// Looks up the second number of a pair by its first, for example 24 gives 23. The table is needed
// because the pairs follow no single even and odd rule: 35 gives 34. Types 21, 22 and 36 are their
// own partners, and the rest give 0.
int CTickChartWnd::GetRatioPartnerType(int nType)
{
    static const int pairs[][2] = {{2, 1},   {4, 3},   {6, 5},   {8, 7},   {10, 9},  {12, 11}, {14, 13},
                                   {18, 17}, {20, 19}, {24, 23}, {26, 25}, {28, 27}, {30, 29}, {32, 31},
                                   {35, 34}, {39, 38}, {43, 42}, {46, 45}, {48, 47}, {50, 49}};
    for (const auto& p : pairs)
        if (p[0] == nType)
            return p[1];
    return nType == 21 || nType == 22 || nType == 36 ? nType : 0;
}

BOOL CTickChartWnd::IsIndicatorTickUpdated()
{
    CStockKey* pKey = GetStockKey();
    const int t = GetIndicatorSeriesType();
    if (!m_bIndicator || pKey == NULL || t < 1 || t > 62)
        return FALSE;
    int lists[2] = {0, 0};
    const int n = CRealtimeIndicatorSeries::GetTickLists(t, lists);
    BOOL bUpdated = FALSE;
    for (int i = 0; i < n; ++i)
        bUpdated = pKey->IsTickUpdated(lists[i]);
    return bUpdated;
}

// The window owns the series. Clearing the pointer makes GetIndicatorSeriesType return 0 and
// prevents a second delete.
void CTickChartWnd::DeleteIndicatorSeries()
{
    delete m_pIndicator;
    m_pIndicator = NULL;
}

// Takes ownership of pSeries and deletes the one held before.
void CTickChartWnd::SetIndicatorSeries(CRealtimeIndicatorSeries* pSeries)
{
    // Setting the same object again must do nothing, or it would be deleted and then kept as a
    // dangling pointer.
    if (pSeries == m_pIndicator)
        return;
    DeleteIndicatorSeries();
    m_pIndicator = pSeries;
}

// Replaces the series object, because line count and fixed range are set at construction and
// depend on the type. ReloadIndicatorSeries is the variant that refills the existing object.
BOOL CTickChartWnd::RebuildIndicatorSeries(CStockKey* pKey, int nType)
{
    if (pKey == NULL || !m_bIndicator)
        return FALSE;
    DeleteIndicatorSeries();
    // The old series is gone by now, so a type outside 1 to 62 leaves the panel without one.
    if (nType < 1 || nType > 62)
        return FALSE;
    m_pIndicator = new (std::nothrow) CRealtimeIndicatorSeries(
        nType, CRealtimeIndicatorSeries::GetLineCountOf(nType, pKey->GetSymbolType()),
        CRealtimeIndicatorSeries::IsFixedRangeCode(nType));
    if (m_pIndicator == NULL)
        return FALSE;
    return m_pIndicator->Build(pKey, nType);
}

// Fills the present object again without creating a new one. nType should match the type it was
// constructed with, as its line count and fixed range stay as they are.
BOOL CTickChartWnd::ReloadIndicatorSeries(CStockKey* pKey, int nType)
{
    if (pKey == NULL || !m_bIndicator || m_pIndicator == NULL)
        return FALSE;
    return m_pIndicator->Build(pKey, nType);
}

// Finds the points shown, has the series compute their highest and lowest value, and derives the
// scale from those.
BOOL CTickChartWnd::UpdateIndicatorRange(CDC* pDC, BOOL* pChanged)
{
    if (pChanged != NULL)
        *pChanged = FALSE;
    int nFirst = -1, nLast = -1;
    // The order matters: GetIndicatorRange fails when there is no series, which is what allows
    // m_pIndicator to be used in the last test.
    if (!m_bIndicator || !GetIndicatorRange(nFirst, nLast) || !m_pIndicator->ComputeRange(nFirst, nLast, NULL))
        return FALSE;
    return CalcIndicatorScale(pDC, pChanged);
}

// Runs the whole chain in its required order: series, scale, grid values, label width. The grid
// divides the scale, and the label width step formats the grid values and adjusts them.
void CTickChartWnd::RecalcIndicatorAll(CDC* pDC, BOOL bFromSettings)
{
    if (!m_bIndicator)
        return;
    const int t = bFromSettings ? GetIndicatorTypeSetting() : GetIndicatorSeriesType();
    // With a type outside the range the series already loaded is kept, and the steps below work on
    // that one.
    if (t >= 1 && t <= 62)
        RebuildIndicatorSeries(GetStockKey(), t);
    UpdateIndicatorRange(pDC, NULL);
    CalcIndicatorGrid(pDC);
    CalcIndicatorLabelWidth(pDC, GetStockKey());
}

// True when list 1 is among the tick lists the loaded type reads. The second entry is looked at
// only if two lists were reported.
BOOL CTickChartWnd::IndicatorReadsTrades() const
{
    int lists[2] = {0, 0};
    const int n = CRealtimeIndicatorSeries::GetTickLists(GetIndicatorSeriesType(), lists);
    return n > 0 && (lists[0] == 1 || (n > 1 && lists[1] == 1));
}

// Brings the series up to date after new ticks and reports what to repaint: the whole chart
// through bAll if the scale moved, otherwise a strip added to rcDirty.
void CTickChartWnd::ApplyIndicatorTicks(CRect& rcDirty, BOOL& bAll)
{
    CStockKey* pKey = GetStockKey();
    const int t = GetIndicatorSeriesType();
    if (!m_bIndicator || pKey == NULL || t < 1 || t > 62)
        return;
    if (m_bTickByTick)
        RebuildIndicatorSeries(pKey, t);
    else
        ReloadIndicatorSeries(pKey, t);
    BOOL bChanged = FALSE;
    UpdateIndicatorRange(NULL, &bChanged);
    // Grid values and label width follow from the scale, so they are recomputed only when it
    // changed. The label width can shift the layout, hence the full repaint.
    if (bChanged) {
        CalcIndicatorGrid(NULL);
        CalcIndicatorLabelWidth(NULL, pKey);
        bAll = TRUE;
        return;
    }
    // The newest point's strip of the panel.
    CRect rc;
    int nFirst = -1, nLast = -1;
    if (!GetIndicatorRect(NULL, rc) || !GetIndicatorRange(nFirst, nLast))
        return;
    const RealtimeIndicatorPoint* p = m_pIndicator->GetPoints();
    auto xOf = [&](int i) { return m_bTickByTick ? TimeToBarX(rc, p[i].nTime) : TimeToX(rc, p[i].nTime); };
    const int xLast = xOf(nLast);
    // In tick-by-tick mode the strip starts at the first shown point. In minute mode it starts as
    // the newest column and is widened below.
    int xLeft = m_bTickByTick ? xOf(nFirst) : xLast;
    // The segment leading to the newest point begins in the nearest earlier column, which has to
    // be repainted too. With points at x 100, 101 and 101, the strip starts at 100.
    if (!m_bTickByTick)
        for (int i = nLast - 1; i >= nFirst; --i)
            if (IsValidItemTime(p[i].nTime) && xOf(i) != xLast) {
                xLeft = xOf(i);
                break;
            }
    // If there is no earlier column, the strip starts at the panel's left edge.
    if (xLeft == xLast)
        xLeft = rc.left;
    // The right edge is exclusive, so 1 is added to include the newest column.
    rcDirty |= CRect(xLeft, rc.top, xLast + 1, rc.bottom);
}

// Gives the first and last index of the points to show, both inclusive. On failure both are -1.
BOOL CTickChartWnd::GetIndicatorRange(int& nFirst, int& nLast)
{
    nFirst = nLast = -1;
    if (!m_bIndicator || m_pIndicator == NULL || m_pIndicator->GetCount() <= 0)
        return FALSE;
    const RealtimeIndicatorPoint* p = m_pIndicator->GetPoints();
    const int n = m_pIndicator->GetCount();
    // In minute mode these are the outermost points with a valid time. Points between them may
    // still lack one, so whoever walks the range has to check again.
    if (!m_bTickByTick) {
        for (int i = 0; i < n && nFirst < 0; ++i)
            if (IsValidItemTime(p[i].nTime))
                nFirst = i;
        for (int i = n - 1; i >= 0 && nLast < 0; --i)
            if (IsValidItemTime(p[i].nTime))
                nLast = i;
        return nFirst >= 0 && nLast >= 0;
    }
    if (m_barTimes.empty())
        return FALSE;
    // The last point not later than a bar time, searching from a start; -1 when the start is later.
    auto lastNotAfter = [&](int nStart, INT32 nTime) {
        // The search assumes that times rise with the index.
        if (nStart >= n || p[nStart].nTime > nTime)
            return -1;
        int i = nStart;
        while (i + 1 < n && p[i + 1].nTime <= nTime)
            ++i;
        return i;
    };
    // Begins with the last point at or before the first bar, so that the line has a value from the
    // left edge on. For points at 100, 160 and 220 and bars from 170 to 230, the range is index 1
    // to 2.
    nFirst = lastNotAfter(0, (INT32)m_barTimes.front());
    if (nFirst < 0)
        return FALSE;
    nLast = lastNotAfter(nFirst, (INT32)m_barTimes.back());
    if (nLast < 0) {
        nFirst = -1;
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Scale, grid and labels

int CTickChartWnd::GetIndicatorLinesFit(CDC* pDC)
{
    // Counts the whole grid lines that fit: a panel 65 pixels high with a line height of 14 gives
    // 4. A missing height or panel gives 0.
    CRect rc;
    const int h = GetGridLineHeight(pDC);
    if (h <= 0 || !GetIndicatorRect(pDC, rc))
        return 0;
    return rc.Height() / h;
}

// Turns the highest and lowest value of the shown points into round limits that leave room above
// the curve and divide evenly into grid steps. On failure the previous limits stay in place.
BOOL CTickChartWnd::CalcIndicatorScale(CDC* pDC, BOOL* pChanged)
{
    if (pChanged != NULL)
        *pChanged = FALSE;
    if (m_pIndicator == NULL)
        return FALSE;
    const double M = m_pIndicator->GetTop(), m = m_pIndicator->GetBottom();
    if (M < m)
        return FALSE;
    // A fixed range series uses 0 to 100. It returns before the comparison below, so pChanged
    // stays FALSE.
    if (m_pIndicator->IsFixedRange()) {
        m_dIndicatorMax = 100;
        m_dIndicatorMin = 0;
        return TRUE;
    }
    const int t = m_pIndicator->GetCode();
    const int L0 = GetIndicatorLinesFit(pDC);
    const int L = std::min(std::max(L0, 2), 5);
    const int L4 = std::min(L, 4);
    // Adds about 5 percent of headroom: a span of 95 becomes 100.
    const double s = (M - m) * 20 / 19;
    double dMax = 0, dMin = 0;
    // A span smaller than the number of lines gets steps of about 1. Values from 3.4 to 5 with L
    // at 4 give a scale of 3 to 7.
    if (M - m < L && t != 44 && t != 62) {
        dMax = std::trunc(m + L);
        dMin = std::trunc(m);
    }
    else {
        // B is the block all limits are multiples of. The span helper adds spare room even when d
        // fits exactly: with B at 40, 80 becomes 120 and 81 becomes 160.
        const long long B = (long long)IndicatorBaseStep(s) * L4;
        auto span = [B](long long d) { return d % B != 0 ? (d / B + 2) * B : (d / B + 1) * B; };
        if (m >= 0) {
            // The lower limit is rounded down to a block. For values from 30 to 130 and L4 at 4, s
            // is about 105, the step 40 and B 160, so nMin is 0 and r is span(130) = 320.
            const long long nMin = (long long)std::trunc(m) / B * B;
            const long long r = span((long long)std::trunc(M - (double)nMin));
            dMin = (double)nMin;
            if (t == 9 || t == 31 || t == 33)
                dMax = dMin + (double)r;
            else {
                const double v = (double)r / L4;
                // Keeps r if it divides into whole blocks or is at least 5/3 of s; otherwise each
                // part is rounded up to a block. Values from 0 to 855 give s 900, B 160 and r
                // 1120, which is below 1500, so v = 280 rounds up to 320 and the maximum becomes
                // 1280.
                if ((long long)std::trunc(v) % B == 0 || (double)r >= s * 5 / 3)
                    dMax = dMin + (double)r;
                else
                    dMax = dMin + (double)(((long long)std::trunc(v / (double)B) + 1) * B * L4);
            }
        }
        else {
            // With a negative minimum the upper limit is fixed first and the span is taken
            // downwards. Values from -50 to 30 with L4 at 4 give B 40, nMax 40 and r span(90) =
            // 160, so the scale runs from -120 to 40.
            const long long nMax = ((long long)std::trunc(M) / B + 1) * B;
            const long long r = span((long long)std::trunc((double)nMax - m));
            dMax = (double)nMax;
            dMin = (double)(nMax - r);
        }
        dMin = std::trunc(dMin);
        dMax = std::ceil(dMax);
    }
    // These types need a span of at least L4 + 1 spreads as returned by the symbol. With a spread
    // of 5 and L4 at 4, a span below 25 is widened to 25.
    if (t == 44 || t == 62) {
        CStockKey* pKey = GetStockKey();
        const double b = pKey != NULL ? (double)pKey->FindInnerValueSpread(dMin) : 1.0;
        if (dMax - dMin <= b * (L4 + 1))
            dMax = dMin + b * (L4 + 1);
    }
    // Must come before the assignments, since the members still hold the old limits.
    if (pChanged != NULL)
        *pChanged = dMax != m_dIndicatorMax || dMin != m_dIndicatorMin;
    m_dIndicatorMax = dMax;
    m_dIndicatorMin = dMin;
    return TRUE;
}

// Spreads the grid values over the current scale, so the scale has to be computed first. Slots
// that are not needed stay 0.
void CTickChartWnd::CalcIndicatorGrid(CDC* pDC)
{
    for (double& v : m_dIndicatorLevels)
        v = 0;
    const int t = GetIndicatorSeriesType();
    CRect rc;
    if (!m_bIndicator || t < 1 || t > 62 || !GetIndicatorRect(pDC, rc))
        return;
    const int L0 = GetIndicatorLinesFit(pDC);
    const double dSpan = m_dIndicatorMax - m_dIndicatorMin;
    // The fixed scale uses round values according to the room: 0, 25, 50, 75 and 100 for five
    // lines or more, 0, 50 and 100 for three or four, and just 50 for two.
    if (IsRatioIndicator()) {
        if (L0 >= 5) {
            const double q = std::trunc(dSpan * 0.25);
            for (int i = 0; i < 5; ++i)
                m_dIndicatorLevels[i] = q * i;
        }
        else if (L0 >= 3) {
            const double p = std::trunc(dSpan * 0.5);
            for (int i = 0; i < 3; ++i)
                m_dIndicatorLevels[i] = p * i;
        }
        else if (L0 == 2)
            m_dIndicatorLevels[0] = 50;
        return;
    }
    // The same limits of 2 and 5 as in CalcIndicatorScale. The levels start at the minimum and
    // leave out the maximum: 0 to 320 with four lines gives 0, 80, 160 and 240.
    const int L = std::min(std::max(L0, 2), 5);
    for (int i = 0; i < L; ++i)
        m_dIndicatorLevels[i] = m_dIndicatorMin + dSpan / L * i;
}

// Formats one value by the label kind of the loaded type. pShown receives the number the text
// actually stands for after rounding. Some kinds do not write it, so the caller has to set it
// beforehand.
BOOL CTickChartWnd::FormatIndicatorLabel(CStockKey* pKey, double dValue, BOOL bMax, CString& strText, CString* pUnit,
                                         double* pShown)
{
    strText.Empty();
    if (pUnit != NULL)
        pUnit->Empty();
    const int t = GetIndicatorSeriesType();
    if (pKey == NULL || t < 1 || t > 62)
        return FALSE;
    const int s = pKey->GetSymbolType();
    const int nKind = IndicatorLabelKind(t, s, IsRatioIndicator());
    const bool bTenThousand = s >= 2 && s <= 4;
    switch (nKind) {
    case 1:
        // For symbol types 2 to 4 the value is shown divided by 10000. 123456 becomes "12.35", and
        // pShown gets 123500.
        if (bTenThousand) {
            strText.Format("%.2f", dValue * 0.0001);
            if (pShown != NULL)
                *pShown = atof(strText) * 10000;
        }
        else {
            strText.Format("%.f", dValue);
            if (pShown != NULL)
                *pShown = atof(strText);
        }
        return TRUE;
    case 2:
        FormatShortNumber(dValue, strText);
        if (pShown != NULL)
            ParseShortNumber(strText, *pShown);
        return TRUE;
    case 3:
        FormatVolumeLabel(pKey, dValue, strText, pShown);
        return TRUE;
    case 4:
        // Symbol types outside these two branches leave the text empty, although the result is
        // still TRUE.
        if (bTenThousand || s == 15) {
            strText.Format("%.2f", dValue * 0.0001);
            if (pUnit != NULL)
                *pUnit = LoadText(IDS_UNIT_HUNDRED_MILLION);
            if (pShown != NULL)
                *pShown = atof(strText) * 10000;
        }
        else if (s == 11) {
            strText.Format("%.f", dValue);
            if (pUnit != NULL)
                *pUnit = LoadText(IDS_UNIT_TEN_THOUSAND);
            if (pShown != NULL)
                *pShown = atof(strText);
        }
        return TRUE;
    case 5:
    case 6:
        pKey->GetOPTVolatilityString(dValue, strText, nKind == 6);
        return TRUE;
    case 7:
        pKey->GetBaseDifString(dValue, strText);
        return TRUE;
    case 8:
        pKey->GetInnerValueString(dValue, strText);
        if (pShown != NULL) {
            // Reduces dValue to a whole multiple of the number read back from the text. A text
            // reading 0 gives 0, which also avoids the division.
            const double v = atof(strText);
            *pShown = v != 0 ? v * std::trunc(dValue / v) : 0;
        }
        return TRUE;
    case 9:
        if (bMax)
            pKey->GetPriceString((INT32)dValue, strText, 0);
        else
            pKey->GetTheoryPriceString(dValue, strText);
        return TRUE;
    case 10: {
        const bool bTwoDecimals = !IsRatioIndicator() && IsTypeIn(t, {3, 17, 42, 47});
        strText.Format(bTwoDecimals ? "%.2f" : "%.f", dValue);
        if (pShown != NULL)
            *pShown = atof(strText);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Measures the widest label, and as a side effect moves the grid values to the numbers their
// labels show, so that each line sits where its text says. It must therefore follow
// CalcIndicatorGrid.
void CTickChartWnd::CalcIndicatorLabelWidth(CDC* pDC, CStockKey* pKey)
{
    m_nIndicatorLabelWidth = 0;
    CFontEntry* pFont = GetChartFont();
    const int t = GetIndicatorSeriesType();
    if (pFont == NULL || pKey == NULL || !m_bIndicator || t < 1 || t > 62)
        return;
    const int s = pKey->GetSymbolType();
    const int nKind = IndicatorLabelKind(t, s, IsRatioIndicator());
    if (nKind == 0)
        return;
    // Lists the kinds for which FormatIndicatorLabel writes pShown; the two have to be kept in
    // step.
    const bool bReadBack = nKind == 1 || nKind == 2 || nKind == 3 || nKind == 10 || nKind == 8 ||
                           (nKind == 4 && ((s >= 2 && s <= 4) || s == 15 || s == 11));
    // A measuring context is created only if the caller passed none, and lives until the end of
    // the method.
    std::optional<CTickMeasureDC> measure;
    if (pDC == NULL)
        measure.emplace(m_hWnd != NULL ? this : NULL);
    CDC* p = pDC != NULL ? pDC : &*measure;
    int w = 0;
    CString strPrev;
    for (int i = 0; i < 5; ++i) {
        CString str;
        // Preset with the level itself, so the value survives when the formatter does not write
        // it.
        double dShown = m_dIndicatorLevels[i];
        FormatIndicatorLabel(pKey, m_dIndicatorLevels[i], FALSE, str, NULL, &dShown);
        if (bReadBack) {
            // Two levels with the same text are made equal, which lets DrawIndicatorAxis drop the
            // second because it falls on the same row.
            if (nKind == 10 && i > 0 && str == strPrev)
                m_dIndicatorLevels[i] = m_dIndicatorLevels[i - 1];
            else
                m_dIndicatorLevels[i] = dShown;
        }
        strPrev = str;
        w = std::max(w, (int)pFont->GetTextExtent(p, str).cx);
    }
    CString strMax;
    // The maximum is no grid level but is measured as well, with the format reserved for it.
    FormatIndicatorLabel(pKey, m_dIndicatorMax, TRUE, strMax, NULL, NULL);
    w = std::max(w, (int)pFont->GetTextExtent(p, strMax).cx);
    m_nIndicatorLabelWidth = w;
}

// Maps the minimum to the last row and the maximum to the first, and clamps values beyond them. In
// rows 100 to 200 with a scale of 0 to 100, the value 25 lands on row 175.
int CTickChartWnd::IndicatorToY(double dValue, const CRect& rc) const
{
    const double dSpan = m_dIndicatorMax - m_dIndicatorMin;
    if (dSpan == 0)
        return rc.top;
    const double dRows = (double)(rc.bottom - 1 - rc.top);
    const double dOff = std::trunc(dRows * (dValue - m_dIndicatorMin) / dSpan);
    const double y = (double)(rc.bottom - 1) - dOff;
    if (y < rc.top)
        return rc.top;
    if (y > rc.bottom - 1)
        return rc.bottom - 1;
    return (int)y;
}

// The inverse of IndicatorToY, without clamping: row 175 in the same panel gives 25. A scale or
// panel without extent returns the maximum and avoids a division by zero.
double CTickChartWnd::YToIndicator(int y, const CRect& rc) const
{
    const double dSpan = m_dIndicatorMax - m_dIndicatorMin;
    const int nRows = rc.bottom - rc.top - 1;
    if (dSpan == 0 || nRows <= 0)
        return m_dIndicatorMax;
    return m_dIndicatorMin + (double)(rc.bottom - 1 - y) * dSpan / nRows;
}

BOOL CTickChartWnd::GetIndicatorName(int nType, CString& strName)
{
    return GetRealtimeIndicatorName(nType, strName);
}

// Returns TRUE when there is a unit to show. Symbol types 2 to 4 get a ten thousand prefix,
// matching the division done in FormatIndicatorLabel.
BOOL CTickChartWnd::GetIndicatorUnit(int nType, int nSymbolType, CString& strUnit)
{
    strUnit.Empty();
    const bool bTenThousand = nSymbolType >= 2 && nSymbolType <= 4;
    // Settles every fixed range type here, so symbol types 21 and 22 end up with no unit and do
    // not reach the lists below.
    if (CRealtimeIndicatorSeries::IsFixedRangeCode(nType)) {
        if (nSymbolType != 21 && nSymbolType != 22)
            strUnit = "%";
    }
    else if (IsTypeIn(nType, {55, 56, 60, 61}))
        strUnit = "%";
    else if (IsTypeIn(nType, {45, 16, 41})) {
        strUnit = bTenThousand ? LoadText(IDS_UNIT_TEN_THOUSAND) : CString();
        // A narrow literal: its bytes depend on the encoding this source is saved and compiled in.
        strUnit += "筆";
    }
    else if (nType == 47 || nType == 42)
        strUnit = LoadText(IDS_UNIT_LOT);
    else if (IsTypeIn(nType, {31, 33, 9}))
        strUnit = LoadText(IDS_UNIT_COMPANIES);
    else if (nType == 36)
        strUnit = LoadText(IDS_UNIT_HUNDRED_MILLION);
    else if (nType == 3 || nType == 17)
        strUnit = LoadText(IDS_UNIT_SHEET);
    else if (IsTypeIn(nType, {1, 5, 7, 13, 15, 23, 27, 38, 40, 49})) {
        if (bTenThousand)
            strUnit = LoadText(IDS_UNIT_TEN_THOUSAND) + LoadText(IDS_UNIT_SHEET);
        else if (nSymbolType == 6 || nSymbolType == 9)
            strUnit = LoadText(IDS_UNIT_LOT);
        else
            strUnit = LoadText(IDS_UNIT_SHEET);
    }
    return !strUnit.IsEmpty();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CTickChartWnd::DrawIndicatorAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcIndicator)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pFont = GetChartFont();
    const int t = GetIndicatorSeriesType();
    if (!m_bIndicator || t < 1 || t > 62 || pKey == NULL || pFont == NULL || rcIndicator.IsRectEmpty())
        return;
    // A type without labels gets no grid lines either.
    if (IndicatorLabelKind(t, pKey->GetSymbolType(), IsRatioIndicator()) == 0)
        return;
    // One text line plus a pixel is the distance a label must keep from the panel's top. A level
    // closer than that loses its label but keeps its grid line.
    const int nGap = pFont->GetTextExtent(pDC, "0000000000").cy + 1;
    int yPrev = 0;
    bool bPrev = false;
    for (int i = 0; i < 5; ++i) {
        const double v = m_dIndicatorLevels[i];
        if (v < m_dIndicatorMin || v > m_dIndicatorMax)
            continue;
        const int y = IndicatorToY(v, rcIndicator);
        // Levels are expected to climb, so one on the same row as the last or below it is skipped.
        // This removes repeated levels as well as unused slots that are still 0.
        if (bPrev && y >= yPrev)
            continue;
        if (y - rcIndicator.top >= nGap) {
            CString s;
            FormatIndicatorLabel(pKey, v, FALSE, s, NULL, NULL);
            DrawTickClippedLabel(pDC, pFont->GetFont(), s, rcLabels, y, DT_RIGHT, GetColor(TCC_TEXT),
                                 GetColor(TCC_BG));
        }
        // The top and bottom rows belong to the frame.
        if (y != rcIndicator.top && y != rcIndicator.bottom - 1)
            DrawTickGridLine(this, pDC, rcIndicator.left + 1, rcIndicator.right, y);
        yPrev = y;
        bPrev = true;
    }
}

// The title comes last so that the lines do not cross its text.
void CTickChartWnd::DrawIndicator(CDC* pDC, const CRect& rcIndicator)
{
    const int t = GetIndicatorSeriesType();
    if (!m_bIndicator || rcIndicator.IsRectEmpty() || t < 1 || t > 62)
        return;
    DrawIndicatorLines(pDC, rcIndicator);
    DrawIndicatorTitle(pDC, rcIndicator);
}

void CTickChartWnd::DrawIndicatorLines(CDC* pDC, const CRect& rcIndicator)
{
    int nFirst = -1, nLast = -1;
    if (m_pIndicator == NULL || !GetIndicatorRange(nFirst, nLast))
        return;
    CTickModeData* pMode = GetTickModeData();
    // One pixel thinner than the price line; at width 0 GDI still draws a line of one pixel.
    const int nWidth = std::max(pMode != NULL ? pMode->GetLineWidth() - 1 : 0, 0);
    const COLORREF colours[3] = {GetColor(TCC_LINE_UP), GetColor(TCC_LINE_DOWN), GetColor(TCC_LINE_EVEN)};
    const int nLines = std::min(std::max(m_pIndicator->GetLineCount(), 1), 3);
    const RealtimeIndicatorPoint* p = m_pIndicator->GetPoints();
    for (int l = 0; l < nLines; ++l) {
        CPen pen(PS_SOLID, nWidth, colours[l]);
        CPen* pOld = pDC->SelectObject(&pen);
        bool bStarted = false;
        for (int i = nFirst; i <= nLast; ++i) {
            if (!IsValidItemTime(p[i].nTime))
                continue;
            // A single line takes its values from dValue3, while two or three lines take dValue1,
            // dValue2 and dValue3 in turn. The colour goes by line number, so a single line uses
            // TCC_LINE_UP.
            const double v = nLines == 1 ? p[i].dValue3 : (l == 0 ? p[i].dValue1 : (l == 1 ? p[i].dValue2 : p[i].dValue3));
            // Missing values are skipped without resetting bStarted, so the line runs straight
            // across the gap.
            if (v == RTI_NOVALUE)
                continue;
            const int x = m_bTickByTick ? TimeToBarX(rcIndicator, p[i].nTime) : TimeToX(rcIndicator, p[i].nTime);
            const int y = IndicatorToY(v, rcIndicator);
            if (!bStarted)
                pDC->MoveTo(x, y);
            else
                pDC->LineTo(x, y);
            bStarted = true;
        }
        pDC->SelectObject(pOld);
    }
}

void CTickChartWnd::DrawIndicatorTitle(CDC* pDC, const CRect& rcIndicator)
{
    CString strName;
    CFontEntry* pFont = GetTextFont();
    CRect rcTitle;
    // The tests depend on their order: CalcTitleRect measures the name that GetIndicatorName has
    // just filled in.
    if (pFont == NULL || pFont->GetFont() == NULL || !GetIndicatorName(GetIndicatorSeriesType(), strName) ||
        !CalcTitleRect(pDC, rcIndicator, strName, rcTitle))
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    // DT_NOPREFIX prints an ampersand in the name as it is instead of underlining the next
    // character.
    const UINT nFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The halo in the plot's background colour goes under the text and keeps it readable over
    // lines. Both calls need the same format and rectangle, or they would not line up.
    DrawHaloText(pDC, strName, rcTitle, GetColor(TCC_PLOT_BG), nFormat);
    NotePaintedText(strName);
    const COLORREF crOld = pDC->SetTextColor(GetColor(TCC_TITLE));
    pDC->DrawText(strName, rcTitle, nFormat);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}
