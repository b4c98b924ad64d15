// The minute chart's volume scale, tick-by-tick geometry, tick lookups and last-bar rectangles.
#include "TickChartWnd.h"

#include "FontEntry.h"
#include "TickChartData.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace tickchart;

// ---------------------------------------------------------------------------------------------
// Minute volumes

BOOL CTickChartWnd::BuildMinuteVolumes(CStockKey* pKey)
{
    // Both arrays are emptied before the key is checked, so a NULL key leaves no minutes behind.
    // Entry i of one belongs to entry i of the other.
    m_minuteTimes.clear();
    m_minuteVolumes.clear();
    if (pKey == NULL)
        return FALSE;
    const int n = TickCount(pKey);
    try {
        for (int i = 0; i < n; ++i) {
            const INT32 t = TickTime(pKey, i);
            const INT32 v = TickVolume(pKey, i);
            if (t == 0 || t == OVSTOCK_NOVALUE || v == OVSTOCK_NOVALUE || v <= 0)
                continue;
            // Rounds down to the start of the minute: 125 gives 120. A tick is merged with the
            // last entry alone, so one that returns to an earlier minute opens a second entry for
            // it.
            const UINT nMinute = (UINT)(t / 60 * 60);
            if (!m_minuteTimes.empty() && m_minuteTimes.back() == nMinute)
                m_minuteVolumes.back() += (UINT)v;
            else {
                // Reserving for both arrays ahead of the pushes means that an allocation failing
                // here has added to neither.
                if (m_minuteTimes.size() == m_minuteTimes.capacity()) {
                    m_minuteTimes.reserve(m_minuteTimes.size() + 100);
                    m_minuteVolumes.reserve(m_minuteVolumes.size() + 100);
                }
                m_minuteTimes.push_back(nMinute);
                m_minuteVolumes.push_back((UINT)v);
            }
        }
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_minuteTimes.shrink_to_fit();
    m_minuteVolumes.shrink_to_fit();
    return TRUE;
}

// Without ticks this returns before BuildMinuteVolumes clears anything, so the minutes of an
// earlier build survive.
BOOL CTickChartWnd::RebuildMinuteVolumes()
{
    CStockKey* pKey = GetStockKey();
    if (TickCount(pKey) < 1)
        return FALSE;
    return BuildMinuteVolumes(pKey);
}

// Finds the highest bar: single ticks in tick-by-tick mode, otherwise the minute sums, which must
// be built first. No data gives 0.
BOOL CTickChartWnd::CalcMaxVolume(BOOL* pChanged)
{
    const int nOld = m_nMaxVolume;
    long long v = 0;
    if (m_bTickByTick) {
        CStockKey* pKey = GetStockKey();
        const int n = TickCount(pKey);
        for (int i = 0; i < n; ++i) {
            const INT32 x = TickVolume(pKey, i);
            if (x != OVSTOCK_NOVALUE)
                v = std::max<long long>(v, x);
        }
    }
    else {
        for (UINT x : m_minuteVolumes)
            v = std::max<long long>(v, x);
    }
    // Minute sums are unsigned and can pass the int range, hence the 64-bit maximum and this cap.
    m_nMaxVolume = (int)std::min<long long>(v, 0x7FFFFFFF);
    if (pChanged != NULL)
        *pChanged = m_nMaxVolume != nOld;
    return TRUE;
}

// dTop is the top of the scale. dAux depends on the mode: the step between grid lines on a linear
// scale, the number of decades on a logarithmic one.
BOOL CTickChartWnd::GetVolumeScale(const CRect& rc, BOOL bLinear, double& dTop, double& dAux)
{
    const double V = m_nMaxVolume;
    dTop = dAux = 0;
    if (bLinear) {
        if (V < 0)
            return FALSE;
        dTop = V;
        // Picks a round step from the two leading digits of the maximum plus a fifth. For 1000, a
        // is 1200 and c is 12; the first factor above 12 * 0.25 = 3 is 5, which scaled back by 100
        // gives a step of 500.
        const long long a = (long long)m_nMaxVolume * 12 / 10;
        const int d = DigitCount(a);
        long long c = a == 0 ? 6 : (a < 5 ? a + 1 : a);
        if (d > 2)
            c = c / Pow10(d - 2);
        static const int factors[] = {1, 2, 3, 5, 10, 15, 20, 25};
        int e = 0;
        for (int f : factors) {
            if (f > c * 0.25) {
                e = f;
                break;
            }
        }
        dAux = (double)(Pow10(std::max(d - 2, 0)) * e);
        return TRUE;
    }
    const double x = std::log10(std::max(V, 10.0));
    if (IsVolumeOverlaid()) {
        // The overlaid scale goes strictly past the maximum: 1000 gives 10000, while the rounding
        // further down leaves exact powers of ten alone.
        const int n = (int)x + 1;
        dTop = std::pow(10.0, n);
        dAux = n;
        return TRUE;
    }
    int n = (int)x;
    if (x != (double)(int)x)
        ++n;
    const int H = rc.Height();
    const int h = GetGridLineHeight(NULL);
    if (H - h - 1 <= 0) {
        dTop = std::pow(10.0, n);
        dAux = n;
        return TRUE;
    }
    // Stretches the decades to leave about one grid line height free above the data, then rounds.
    // With n = 5, H = 101 and h = 20, l is 5 * 100 / 80 = 6.25 and the top becomes 10^6. The check
    // above keeps the divisor positive.
    const double l = (double)n * (H - 1) / (H - h - 1);
    int m = (int)l;
    if (l >= (int)l + 0.5)
        ++m;
    m = std::max(m, 0);
    dTop = std::pow(10.0, m);
    dAux = m;
    return TRUE;
}

// Zero lies on rc.bottom - 1 and dTop on rc.top, where higher volumes are held too. On the log
// scale 1 also lands on the bottom row, its logarithm being 0. With 100 pixels and a top of 10^6,
// 1000 lies 50 above the bottom.
int CTickChartWnd::VolumeToY(double dVolume, const CRect& rc, BOOL bLinear, double dTop)
{
    const int b = rc.bottom - 1;
    long long y;
    if (bLinear)
        y = dTop == 0 ? b : b - (long long)((double)(b - rc.top) * dVolume / dTop);
    else if (dVolume <= 0 || dTop <= 1)
        y = b;
    else
        y = b - (long long)((double)(b - rc.top) * std::log10(dVolume) / std::log10(dTop));
    return (int)std::max<long long>(y, rc.top);
}

// Inverse of VolumeToY apart from pixel rounding. The bottom row of the log scale stands for both
// 0 and 1 and is reported as 0.
double CTickChartWnd::YToVolume(int y, const CRect& rc, BOOL bLinear, double dTop)
{
    const int nSpan = rc.bottom - rc.top - 1;
    if (nSpan <= 0)
        return 0;
    if (bLinear)
        return dTop == 0 ? 0 : (double)(rc.bottom - 1 - y) * dTop / nSpan;
    const double v = std::pow(10.0, (rc.bottom - 1 - y) * std::log10(dTop) / nSpan);
    return v == 1 ? 0 : v;
}

// Chooses up to four levels, zeroed first so that unused entries read as 0. Run this before
// CalcVolumeLabelWidth, which replaces the raw volumes with the values its labels show.
void CTickChartWnd::CalcVolumeGrid(CDC* pDC)
{
    memset(m_nVolumeLevels, 0, sizeof(m_nVolumeLevels));
    if (!HasVolume() || m_hWnd == NULL)
        return;
    const BOOL bLinear = IsLinearVolume();
    const long long V = m_nMaxVolume;
    if (IsVolumeOverlaid()) {
        if (bLinear) {
            m_nVolumeLevels[1] = (int)V;
        }
        else {
            double dTop = 0, dAux = 0;
            // The overlaid log branch of GetVolumeScale returns before it looks at the rectangle,
            // so an empty one will do.
            GetVolumeScale(CRect(), FALSE, dTop, dAux);
            m_nVolumeLevels[0] = 1;
            // A maximum of 10^9 or more gives a top of 10^10, which an int cannot hold.
            m_nVolumeLevels[1] = (int)std::min(dTop, 2147483647.0);
        }
        return;
    }
    CRect rc;
    if (!GetVolumeRect(pDC, rc))
        return;
    const int h = GetGridLineHeight(pDC);
    double dTop = 0, dAux = 0;
    if (!GetVolumeScale(rc, bLinear, dTop, dAux))
        return;
    int n = 0;
    if (bLinear) {
        // k estimates how many lines fit. The step then grows until V / step is at most 3, leaving
        // the multiples 0 to 3 for the four entries.
        const int k = (rc.bottom - rc.top - h / 2 - 1) / (h + 1);
        long long step = (long long)dAux;
        if (k <= 0 || step <= 0)
            return;
        if (V / step / k > 2)
            step *= V / step / k;
        while (V / step > 3)
            step *= 2;
        m_nVolumeLevels[n++] = 0;
        const int y0 = VolumeToY(0, rc, TRUE, dTop);
        // Multiple 0 lies on the base line and fails the distance test, so the 0 stored above is
        // not doubled. V = 1000 with a step of 500 and enough room gives 0, 500, 1000 and an
        // unused 0.
        for (long long i = 0; i <= V / step && n < 4; ++i) {
            const long long v = i * step;
            if (y0 - VolumeToY((double)v, rc, TRUE, dTop) > h)
                m_nVolumeLevels[n++] = (int)v;
        }
        return;
    }
    const int m = (int)dAux;
    if (m < 2) {
        m_nVolumeLevels[0] = 0;
        m_nVolumeLevels[1] = (int)std::min(dTop, 2147483647.0);
        return;
    }
    // Lines stand k decades apart: m = 6 gives k = 2, so 1, 100 and 10000, topped by 10^6. Powers
    // beyond the top are held at rc.top by VolumeToY and fail the second distance test. Stopping
    // at n = 3 keeps the last entry for the top.
    const int k = (m + 2) / 3;
    int prev = rc.bottom + 3 * h;
    for (int j = 0; j < m && n < 3; ++j) {
        const double v = std::pow(10.0, (double)k * j);
        const int y = VolumeToY(v, rc, FALSE, dTop);
        if (prev - y > h && y - rc.top > h) {
            m_nVolumeLevels[n++] = (int)std::min(v, 2147483647.0);
            prev = y;
        }
    }
    m_nVolumeLevels[n] = (int)std::min(dTop, 2147483647.0);
}

void CTickChartWnd::FormatVolumeLabel(CStockKey* pKey, double dValue, CString& strText, double* pShown)
{
    char szID[OVSTOCK_MAXID + 1] = {0};
    pKey->GetID(szID);
    INT32 nRef = pKey->GetField(FIELD_PRE_TOTAL_VOLUME);
    INT32 nLot = pKey->GetField(FIELD_LOT_SIZE);
    if (nRef == OVSTOCK_NOVALUE)
        nRef = 0;
    if (nLot == OVSTOCK_NOVALUE)
        nLot = 0;
    FormatVolumeField(szID, pKey->GetSymbolType(), pKey->GetSubType(), strText, dValue, FIELD_VOLUME, nRef, nLot,
                      pShown);
}

// Measures the widest level label and rewrites levels 1 to 3 to the values their labels show.
// Without a font or key, width and levels stay as they were.
void CTickChartWnd::CalcVolumeLabelWidth(CDC* pDC)
{
    CFontEntry* pFont = GetChartFont();
    CStockKey* pKey = GetStockKey();
    if (pFont == NULL || pKey == NULL)
        return;
    std::optional<CTickMeasureDC> measure;
    if (pDC == NULL)
        measure.emplace(m_hWnd != NULL ? this : NULL);
    CDC* p = pDC != NULL ? pDC : &*measure;
    CString s;
    double shown[4] = {0, 0, 0, 0};
    shown[0] = m_nVolumeLevels[0];
    FormatVolumeLabel(pKey, m_nVolumeLevels[0], s, &shown[0]);
    int w = pFont->GetTextExtent(p, s).cx;
    for (int i = 1; i < 4; ++i) {
        shown[i] = m_nVolumeLevels[i];
        FormatVolumeLabel(pKey, m_nVolumeLevels[i], s, &shown[i]);
        // A level whose label equals its neighbour's is folded onto level 0. Otherwise the added
        // 0.0001 keeps a value such as 1199.99999 from being cut to 1199.
        if (shown[i] == shown[i - 1])
            m_nVolumeLevels[i] = m_nVolumeLevels[0];
        else
            m_nVolumeLevels[i] = (int)std::min(shown[i] + 0.0001, 2147483647.0);
        if (shown[i] != shown[0])
            w = std::max(w, (int)pFont->GetTextExtent(p, s).cx);
    }
    m_nVolumeLabelWidth = w;
}

// nTime comes back rounded down to its minute, the form in which BuildMinuteVolumes stores times,
// even when nothing is found.
BOOL CTickChartWnd::FindMinute(int& nTime, int& nIndex) const
{
    nTime = nTime / 60 * 60;
    nIndex = -1;
    for (size_t i = 0; i < m_minuteTimes.size(); ++i) {
        if ((int)m_minuteTimes[i] == nTime) {
            nIndex = (int)i;
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Tick-by-tick geometry

void CTickChartWnd::SetBarWidth(int nWidth)
{
    // A width of 0 asks for the client width; without a window it stays 0 and gives one-pixel
    // bars.
    if (nWidth == 0 && m_hWnd != NULL) {
        CRect rc;
        GetClientRect(&rc);
        nWidth = rc.Width();
    }
    m_nBarWidth = nWidth > 200 ? 4 : (nWidth > 100 ? 2 : 1);
}

// Sets the tick index shown in the first slot, -1 meaning not placed. While the ticks from there
// on number b to fit - 1, nothing moves, so the chart does not jump with each new tick.
BOOL CTickChartWnd::PlaceFirstBar(CStockKey* pKey, BOOL* pChanged)
{
    const int nOld = m_nFirstBar;
    const int n = TickCount(pKey);
    if (m_nFirstBar > n)
        m_nFirstBar = -1;
    CRect rc;
    if (!GetPriceRect(NULL, rc)) {
        m_nFirstBar = -1;
    }
    else {
        const int W = rc.Width(), w = std::max(m_nBarWidth, 1);
        // fit counts the slots across the area, b those in its left 80 percent. W = 401 and w = 4
        // give 100 and 79. For 500 ticks an unset start becomes 420; at 520 ticks the count
        // reaches 100 and the start moves to 441.
        const int fit = (W - 1) / w;
        const int b = ((W - 1) * 80 / 100 - 1) / w;
        if (n < b)
            m_nFirstBar = 0;
        else if (m_nFirstBar < 0)
            m_nFirstBar = n - b - 1;
        else if (n - m_nFirstBar >= fit || n - m_nFirstBar < b)
            m_nFirstBar = n - b;
        m_nFirstBar = std::max(m_nFirstBar, 0);
    }
    if (pChanged != NULL)
        *pChanged = m_nFirstBar != nOld;
    return TRUE;
}

// Scrolls just as far as needed, where PlaceFirstBar goes back to the 80 percent mark: with fit =
// 100, 521 ticks and a start of 420, the start becomes 421.
void CTickChartWnd::KeepLastBarVisible(CStockKey* pKey)
{
    const int n = TickCount(pKey);
    CRect rc;
    if (!GetPriceRect(NULL, rc)) {
        m_nFirstBar = -1;
        return;
    }
    if (m_nFirstBar > n)
        m_nFirstBar = -1;
    const int fit = (rc.Width() - 1) / std::max(m_nBarWidth, 1);
    if (n - m_nFirstBar >= fit)
        m_nFirstBar = std::max(n - fit, 0);
}

int CTickChartWnd::BarToX(const CRect& rc, int nIndex) const
{
    if (nIndex < m_nFirstBar)
        return rc.left + 1;
    return rc.left + 1 + (nIndex - m_nFirstBar) * m_nBarWidth;
}

int CTickChartWnd::TimeToBarX(const CRect& rc, int nTime) const
{
    for (size_t i = 0; i < m_barTimes.size(); ++i)
        if ((int)m_barTimes[i] >= nTime)
            return rc.left + 1 + (int)i * m_nBarWidth;
    return rc.left + 1;
}

// Clamps to the end slots and rounds up between two: at width 4, one pixel past slot 0 already
// means slot 1. The result is a tick index, or -1 without ticks, slots or a placed start.
int CTickChartWnd::BarAtX(const CRect& rc, int x, int nCount) const
{
    const int nSlots = (int)m_barTimes.size();
    if (nCount <= 0 || nSlots == 0 || m_nFirstBar < 0)
        return -1;
    const int x0 = rc.left + 1, xLast = x0 + (nSlots - 1) * m_nBarWidth;
    int slot;
    if (x <= x0)
        slot = 0;
    else if (x >= xLast)
        slot = nSlots - 1;
    else
        slot = std::min((x - x0 + m_nBarWidth - 1) / m_nBarWidth, nSlots - 1);
    return std::min(m_nFirstBar + slot, nCount - 1);
}

// Rounds to the nearest slot, a half going right, and answers -1 outside the slots instead of
// clamping. At width 4, offset 5 gives slot 1 and offset 6 slot 2.
int CTickChartWnd::NearestBarAtX(const CRect& rc, int x, int nCount) const
{
    const int nSlots = (int)m_barTimes.size();
    if (nCount <= 0 || nSlots == 0 || m_nFirstBar < 0)
        return -1;
    const int x0 = rc.left + 1, xLast = x0 + (nSlots - 1) * m_nBarWidth;
    if (x < x0 || x > xLast)
        return -1;
    int slot = (x - x0) / m_nBarWidth;
    const int r = (x - x0) % m_nBarWidth;
    if (r != 0 && r * 2 >= m_nBarWidth)
        ++slot;
    slot = std::min(slot, nSlots - 1);
    return std::max(std::min(m_nFirstBar + slot, nCount - 1), 0);
}

// Finds the tick drawn nearest to x on the time axis. Right of the last tick there is none; left
// of the first valid tick, that one is taken.
BOOL CTickChartWnd::TickAtX(CStockKey* pKey, const CRect& rc, int x, int& nIndex)
{
    nIndex = -1;
    const int n = TickCount(pKey);
    if (n == 0 || x > TimeToX(rc, TickTime(pKey, n - 1)))
        return FALSE;
    int first = 0;
    if (!FindFirstValidTick(pKey, 1, n, first))
        return FALSE;
    if (x <= TimeToX(rc, TickTime(pKey, first))) {
        nIndex = first;
        return TRUE;
    }
    int low = first, high = n - 1;
    const int t = XToTime(x, rc);
    // Cuts the range while it spans more than 10 ticks and NarrowTickRange still succeeds; the
    // loop below checks the rest one by one.
    while (high - low > 10 && NarrowTickRange(pKey, t, low, high)) {
    }
    // The ticks on both sides of x; the nearer wins, the later one on a tie.
    int before = -1, after = -1;
    for (int i = low; i <= high; ++i) {
        const INT32 ti = TickTime(pKey, i);
        if (!IsValidTime(ti) || !IsValidPrice(TickPrice(pKey, i)))
            continue;
        const int xi = TimeToX(rc, ti);
        if (xi == x) {
            nIndex = i;
            return TRUE;
        }
        if (xi < x)
            before = i;
        else {
            after = i;
            break;
        }
    }
    if (before < 0 && after < 0)
        return FALSE;
    if (before < 0 || after < 0) {
        nIndex = before < 0 ? after : before;
        return TRUE;
    }
    const int dBefore = x - TimeToX(rc, TickTime(pKey, before));
    const int dAfter = TimeToX(rc, TickTime(pKey, after)) - x;
    nIndex = dAfter <= dBefore ? after : before;
    return TRUE;
}

// Finds the last tick not later than nTime, or the first match in the searched range when a tick
// has exactly that time.
BOOL CTickChartWnd::TickAtTime(CStockKey* pKey, const CRect& rc, int xTime, int nTime, int& nIndex)
{
    nIndex = -1;
    const int n = TickCount(pKey);
    if (n == 0)
        return FALSE;
    const INT32 tLast = TickTime(pKey, n - 1);
    if (nTime > tLast && xTime > TimeToX(rc, tLast)) {
        nIndex = n - 1;
        return TRUE;
    }
    int first = 0;
    if (!FindFirstValidTick(pKey, 1, n, first))
        return FALSE;
    if (xTime < TimeToX(rc, TickTime(pKey, first)))
        return FALSE;
    int low = first, high = n - 1;
    const bool bTwo = m_nSession[1] != 0 || m_nSession[3] != 0;
    if (bTwo) {
        // A time in the break counts as the first session. If that ends at 1000 and the second
        // starts at 2000, 1500 finds the last tick up to 1000. 2001 finds nothing if the second
        // session's first tick is at 2005; the search does not go back over the break.
        if (nTime < m_nSession[1]) {
            if (TickTime(pKey, first) < m_nSession[0])
                return FALSE;
            // The first session ends at its last tick inside it.
            high = -1;
            for (int i = first; i < n; ++i) {
                const INT32 ti = TickTime(pKey, i);
                if (IsValidTime(ti) && ti <= m_nSession[2])
                    high = i;
                else if (IsValidTime(ti) && ti >= m_nSession[1])
                    break;
            }
            if (high < 0)
                return FALSE;
        }
        else {
            low = -1;
            for (int i = first; i < n; ++i) {
                if (TickTime(pKey, i) >= m_nSession[1]) {
                    low = i;
                    break;
                }
            }
            if (low < 0)
                return FALSE;
        }
    }
    else if (nTime < TickTime(pKey, first))
        return FALSE;
    while (high - low > 10 && NarrowTickRange(pKey, nTime, low, high)) {
    }
    int found = -1;
    for (int i = low; i <= high; ++i) {
        const INT32 ti = TickTime(pKey, i);
        if (!IsValidTime(ti))
            continue;
        if (ti == nTime) {
            nIndex = i;
            return TRUE;
        }
        if (ti < nTime)
            found = i;
        else
            break;
    }
    if (found < 0)
        return FALSE;
    nIndex = found;
    return TRUE;
}

// Returns the index just before the first usable tick later than nTime, so ticks must be in time
// order. Times 10, 20, 20, 30 and nTime 20 give 2. Unusable ticks are skipped in the search, yet
// the result may be one. -1 means nothing in the range is early enough.
int CTickChartWnd::LastTickNotAfter(CStockKey* pKey, int nStart, int nEnd, int nTime)
{
    for (int i = std::max(nStart, 0); i <= nEnd; ++i) {
        const INT32 t = TickTime(pKey, i);
        if (!IsValidTime(t) || !IsValidPrice(TickPrice(pKey, i)))
            continue;
        if (t > nTime)
            return i == nStart ? -1 : i - 1;
    }
    if (nEnd < 0)
        return -1;
    return nTime >= TickTime(pKey, nEnd) ? nEnd : -1;
}

// The second search starts at nFirst, which relies on slot times that do not descend.
BOOL CTickChartWnd::GetTicksOfBars(CStockKey* pKey, int nCount, int& nFirst, int& nLast)
{
    if (m_barTimes.empty() || nCount <= 0)
        return FALSE;
    nFirst = LastTickNotAfter(pKey, 0, nCount - 1, (int)m_barTimes.front());
    if (nFirst == -1)
        return FALSE;
    nLast = LastTickNotAfter(pKey, nFirst, nCount - 1, (int)m_barTimes.back());
    return nLast != -1;
}

// For a slot between the ends, nFirst is the last tick up to the previous distinct time and nLast
// the last up to its own, so the bar's ticks are those after nFirst through nLast. nBar can be set
// although the result is FALSE.
BOOL CTickChartWnd::GetTicksAtX(CStockKey* pKey, const CRect& rc, int x, int nCount, int& nFirst, int& nFirstValid,
                                int& nLast, int& nBar)
{
    nFirst = nFirstValid = nLast = nBar = -1;
    const int nIndex = BarAtX(rc, x, nCount);
    int nCoveredFirst = 0, nCoveredLast = 0;
    if (nIndex < 0 || !GetTicksOfBars(pKey, nCount, nCoveredFirst, nCoveredLast))
        return FALSE;
    const int nSlots = (int)m_barTimes.size();
    const int slot = nIndex - m_nFirstBar;
    // BarAtX limits its result to nCount - 1, which may lie before m_nFirstBar and make the slot
    // negative.
    if (slot < 0 || slot >= nSlots)
        return FALSE;
    auto usable = [&](int i) { return IsValidTime(TickTime(pKey, i)) && IsValidPrice(TickPrice(pKey, i)); };
    nBar = m_nFirstBar + slot;
    if (slot == 0 || nSlots == 1) {
        nFirst = nFirstValid = nLast = nCoveredFirst;
        return TRUE;
    }
    if (slot == nSlots - 1) {
        nFirst = LastTickNotAfter(pKey, nCoveredFirst, nCoveredLast, (int)m_barTimes[slot - 1]);
        nLast = nCoveredLast;
        if (nFirst < 0)
            return FALSE;
        // The last slot is searched backwards, so nFirstValid is its latest usable tick, not the
        // earliest.
        for (int i = nLast; i >= nFirst; --i) {
            if (usable(i)) {
                nFirstValid = i;
                break;
            }
        }
        return nFirstValid >= 0;
    }
    nLast = LastTickNotAfter(pKey, nCoveredFirst, nCoveredLast, (int)m_barTimes[slot]);
    int prev = slot - 1;
    // Skips slots of equal time: with 10, 20, 20, 30 and slot 2, prev ends at 0, so the range
    // takes in both ticks at 20.
    while (prev > 0 && m_barTimes[prev] == m_barTimes[slot])
        --prev;
    if (m_barTimes[prev] != m_barTimes[slot])
        nFirst = LastTickNotAfter(pKey, nCoveredFirst, nCoveredLast, (int)m_barTimes[prev]);
    else
        nFirst = std::max(nLast - 1, nCoveredFirst);
    if (nFirst < 0 || nLast < 0)
        return FALSE;
    for (int i = nFirst + 1; i <= nLast; ++i) {
        if (usable(i)) {
            nFirstValid = i;
            break;
        }
    }
    if (nFirstValid < 0)
        nFirstValid = nLast;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Last-bar rectangles

BOOL CTickChartWnd::GetLastBarRect(CRect& rc)
{
    // The rectangle is empty on failure. In time mode it runs from the previous distinct column to
    // the last, with 2 pixels to spare on both sides, or from the left edge if there is no such
    // column.
    rc.SetRectEmpty();
    CStockKey* pKey = GetStockKey();
    const int n = TickCount(pKey);
    CRect rcPrice, rcPlot, rcTime;
    if (n == 0 || !GetPriceRect(NULL, rcPrice) || !GetPlotAndTimeRects(NULL, rcPlot, rcTime))
        return FALSE;
    int left, right;
    if (!m_bTickByTick) {
        const int xLast = TimeToX(rcPrice, TickTime(pKey, n - 1));
        right = std::min(xLast + 2, (int)rcPrice.right);
        left = rcPrice.left;
        for (int i = n - 2; i >= 0; --i) {
            const INT32 t = TickTime(pKey, i);
            if (!IsValidTime(t))
                continue;
            const int x = TimeToX(rcPrice, t);
            if (x != xLast) {
                left = std::max(x - 2, (int)rcPrice.left);
                break;
            }
        }
        rc.SetRect(left, rcPrice.top, right, rcPrice.bottom);
        return TRUE;
    }
    // Counts the earlier slots that share the last time, so they are covered together: 10, 20, 20,
    // 20 gives d = 2 and a left edge at bar n - 3. With fewer than two slots the loop ends before
    // back() is called.
    int d = 0;
    for (int i = (int)m_barTimes.size() - 2; i >= 0 && m_barTimes[i] == m_barTimes.back(); --i)
        ++d;
    right = std::min(BarToX(rcPrice, n - 1) + 2, (int)rcPrice.right);
    left = std::max(BarToX(rcPrice, std::max(m_nFirstBar, n - d - 1)) - 2, (int)rcPrice.left);
    if (ShowsBenchmarks()) {
        for (int i = 0; i < (int)m_benchmarks.size(); ++i) {
            // A benchmark's stretch may start further left; it extends the rectangle if the two
            // touch or overlap.
            CRect rcBench;
            if (GetBenchmarkLastBarRect(i, rcBench) && rcBench.right >= left && rcBench.left < left)
                left = rcBench.left;
        }
    }
    rc.SetRect(left, rcPrice.top, right, rcPrice.bottom);
    // The time label under the last bar.
    CRect rcLabel(rcTime);
    // Without a font the label stays as wide as the whole time area.
    if (CFontEntry* pFont = GetChartFont()) {
        const int half = pFont->GetTextExtent(NULL, "00:00").cx / 2;
        rcLabel.left = std::max(left - half, (int)rcTime.left);
        rcLabel.right = std::min(right + half, (int)rcTime.right);
    }
    rc |= rcLabel;
    return TRUE;
}

BOOL CTickChartWnd::GetBenchmarkLastBarRect(int nIndex, CRect& rc)
{
    rc.SetRectEmpty();
    CStockKey* pBench = GetBenchmark(nIndex);
    const int n = TickCount(pBench);
    CRect rcPrice;
    if (n == 0 || !GetPriceRect(NULL, rcPrice))
        return FALSE;
    const INT32 tLast = TickTime(pBench, n - 1);
    const int xLast = m_bTickByTick ? TimeToBarX(rcPrice, tLast) : TimeToX(rcPrice, tLast);
    int left = rcPrice.left;
    for (int i = n - 2; i >= 0; --i) {
        const INT32 t = TickTime(pBench, i);
        if (!IsValidTime(t))
            continue;
        const int x = m_bTickByTick ? TimeToBarX(rcPrice, t) : TimeToX(rcPrice, t);
        if (x != xLast) {
            left = std::max(x - 2, (int)rcPrice.left);
            break;
        }
    }
    rc.SetRect(left, rcPrice.top, std::min(xLast + 2, (int)rcPrice.right), rcPrice.bottom);
    return TRUE;
}

BOOL CTickChartWnd::GetLastVolumeBarRect(CRect& rc)
{
    rc.SetRectEmpty();
    CRect rcVolume;
    if (!GetVolumeRect(NULL, rcVolume))
        return FALSE;
    if (m_bTickByTick) {
        CStockKey* pKey = GetStockKey();
        const int n = TickCount(pKey);
        if (n == 0)
            return FALSE;
        const INT32 tLast = TickTime(pKey, n - 1);
        int d = 0;
        // The rectangle also takes in the bar before the group sharing the last time: 10, 20, 20
        // gives d = 1 and a left edge at bar 0.
        for (int i = n - 2; i >= std::max(m_nFirstBar, 0) && TickTime(pKey, i) == tLast; --i)
            ++d;
        rc.SetRect(BarToX(rcVolume, std::max(m_nFirstBar, n - d - 2)), rcVolume.top, BarToX(rcVolume, n - 1) + 1,
                   rcVolume.bottom);
        return TRUE;
    }
    const size_t n = m_minuteTimes.size();
    if (n == 0)
        return FALSE;
    // A lone minute has no earlier column to start from, so it reaches back to the left edge.
    const int left = n == 1 ? rcVolume.left : TimeToX(rcVolume, (int)m_minuteTimes[n - 2]);
    rc.SetRect(left, rcVolume.top, TimeToX(rcVolume, (int)m_minuteTimes[n - 1]) + 1, rcVolume.bottom);
    return TRUE;
}
