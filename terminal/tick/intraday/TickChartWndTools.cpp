// The minute chart's answers to the drawing tools: its panels, the data point under a client
// point, the client point of a stored point, keyboard moves and following the newest tick.
#include "TickChartWnd.h"

#include "FontEntry.h"
#include "RealtimeIndicator.h"
#include "TickChartData.h"
#include "TickModeData.h"
#include "ToolMgr.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cstring>
#include <ctime>

using namespace tickchart;

namespace {
const char* const kTickChartPanelKeys[3] = {"1", "2", "3"};

int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

INT32 CTickChartWnd::GetTradingDate(CStockKey* pKey)
{
    if (pKey == NULL)
        return 0;
    const INT32 v = pKey->GetField(FIELD_TRADING_DATE);
    if (v == OVSTOCK_NOVALUE || v <= 0)
        return 0;
    const time_t t = (time_t)(UINT32)v;
    const struct tm* pTm = localtime(&t);
    if (pTm == NULL)
        return 0;
    return (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
}

BOOL CTickChartWnd::GetToolPanelRect(int nPanel, CRect& rc)
{
    rc.SetRectEmpty();
    if (nPanel < 0 || nPanel > 2 || m_hWnd == NULL)
        return FALSE;
    if ((nPanel == 1 && !HasVolume()) || (nPanel == 2 && !m_bIndicator))
        return FALSE;
    CRect r[TCR_COUNT], rcClient;
    GetClientRect(&rcClient);
    if (!CalcLayout(NULL, rcClient, r))
        return FALSE;
    rc = r[nPanel == 0 ? TCR_PRICE : (nPanel == 1 ? TCR_VOLUME : TCR_INDICATOR)];
    return !rc.IsRectEmpty();
}

BOOL CTickChartWnd::GetValidTickRange(CStockKey* pKey, int& nFirst, int& nLast)
{
    const int n = TickCount(pKey);
    nFirst = 0;
    nLast = -1;
    if (!FindFirstValidTick(pKey, 1, n, nFirst))
        return FALSE;
    for (int i = n - 1; i >= nFirst; --i) {
        if (IsValidTime(TickTime(pKey, i)) && IsValidPrice(TickPrice(pKey, i))) {
            nLast = i;
            break;
        }
    }
    return nLast >= nFirst;
}

int CTickChartWnd::IndicatorItemX(const CRect& rc, int nItem) const
{
    const INT32 t = m_pIndicator->GetPoints()[nItem].nTime;
    return m_bTickByTick ? TimeToBarX(rc, t) : TimeToX(rc, t);
}

int CTickChartWnd::FindIndicatorItem(INT32 nTime)
{
    int nFirst = -1, nLast = -1;
    if (!GetIndicatorRange(nFirst, nLast) || nTime <= 0 || nTime == OVSTOCK_NOVALUE)
        return -1;
    const RealtimeIndicatorPoint* p = m_pIndicator->GetPoints();
    int nFound = -1;
    for (int i = nFirst; i <= nLast; ++i) {
        if (!IsValidTime(p[i].nTime))
            continue;
        if (p[i].nTime > nTime)
            break;
        nFound = i;
    }
    return nFound;
}

int CTickChartWnd::FindIndicatorTick(CStockKey* pKey, int nItem, int& nTime)
{
    nTime = -1;
    int nFirst = -1, nLast = -1;
    if (pKey == NULL || !GetIndicatorRange(nFirst, nLast) || nItem < 0 || nItem >= m_pIndicator->GetCount())
        return -1;
    const INT32 t = m_pIndicator->GetPoints()[nItem].nTime;
    if (!IsValidTime(t))
        return -1;
    const int n = TickCount(pKey);
    if (m_bTickByTick) {
        // The bar of the first bar time not earlier than the point's time.
        for (size_t i = 0; i < m_barTimes.size(); ++i) {
            if ((INT32)m_barTimes[i] >= t) {
                const int nIndex = m_nFirstBar + (int)i;
                if (nIndex < 0 || nIndex >= n)
                    return -1;
                nTime = (int)m_barTimes[i];
                return nIndex;
            }
        }
        return -1;
    }
    CRect rc;
    int nIndex = -1;
    if (!GetToolPanelRect(0, rc) || !TickAtTime(pKey, rc, TimeToX(rc, t), t, nIndex))
        return -1;
    nTime = TickTime(pKey, nIndex);
    return nIndex;
}

BOOL CTickChartWnd::GetDataExtent(int nPanel, CRect& rcExtent)
{
    rcExtent.SetRectEmpty();
    CStockKey* pKey = GetStockKey();
    CRect rc;
    if (pKey == NULL || !GetToolPanelRect(nPanel, rc))
        return FALSE;
    int x1 = 0, x2 = 0;
    if (nPanel == 2) {
        int nFirst = -1, nLast = -1;
        if (!GetIndicatorRange(nFirst, nLast))
            return FALSE;
        rcExtent.SetRect(IndicatorItemX(rc, nFirst), rc.top, IndicatorItemX(rc, nLast), rc.bottom);
        return TRUE;
    }
    if (m_bTickByTick) {
        const int n = TickCount(pKey);
        if (n == 0 || m_nFirstBar < 0 || m_nFirstBar >= n)
            return FALSE;
        x1 = rc.left;
        x2 = BarToX(rc, n - 1);
    }
    else {
        int first = 0, last = 0;
        if (!GetValidTickRange(pKey, first, last))
            return FALSE;
        INT32 t1 = TickTime(pKey, first), t2 = TickTime(pKey, last);
        if (nPanel == 1) {
            t1 -= t1 % 60;
            t2 -= t2 % 60;
        }
        x1 = TimeToX(rc, t1);
        x2 = TimeToX(rc, t2);
    }
    rcExtent.SetRect(x1, rc.top, x2, rc.bottom);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Panels

BOOL CTickChartWnd::GetPlotRect(CRect& rc, int nPanel)
{
    if (nPanel >= 0)
        return GetToolPanelRect(nPanel, rc);
    return GetLayoutRect(NULL, TCR_PLOT, rc);
}

int CTickChartWnd::GetPanelCount()
{
    return 1 + (HasVolume() ? 1 : 0) + (m_bIndicator ? 1 : 0);
}

int CTickChartWnd::GetPanelKey(int nPanel, CString& strKey)
{
    if (nPanel < 0 || nPanel > 2)
        return 0;
    strKey = kTickChartPanelKeys[nPanel];
    return 1;
}

int CTickChartWnd::FindPanel(LPCTSTR pszKey)
{
    if (pszKey == NULL)
        return -1;
    for (int i = 0; i < 3; ++i)
        if (strcmp(pszKey, kTickChartPanelKeys[i]) == 0)
            return i;
    return -1;
}

int CTickChartWnd::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bOutside)
{
    CRect rcPlot;
    if (!GetLayoutRect(NULL, TCR_PLOT, rcPlot))
        return -1;
    CRect rc[3];
    for (int i = 0; i < 3; ++i)
        GetToolPanelRect(i, rc[i]);
    int nPanel = -1;
    if (rcPlot.PtInRect(pt)) {
        for (int i = 0; i < 3 && nPanel < 0; ++i)
            if (rc[i].PtInRect(pt))
                nPanel = i;
    }
    else if (bOutside) {
        if (pt.y < rcPlot.top)
            nPanel = 0;
        else if (pt.y < rcPlot.bottom) {
            // Beside the plot: by the row.
            if (pt.y >= rc[0].top && pt.y < rc[0].bottom)
                nPanel = 0;
            else if (!rc[2].IsRectEmpty() && pt.y >= rc[2].top && pt.y < rc[2].bottom)
                nPanel = 2;
            else
                nPanel = 1;
        }
        else {
            // Below it: the panel at the plot's bottom.
            if (rc[0].bottom == rcPlot.bottom)
                nPanel = 0;
            else if (!rc[2].IsRectEmpty() && rc[2].bottom == rcPlot.bottom)
                nPanel = 2;
            else if (!rc[1].IsRectEmpty() && rc[1].bottom == rcPlot.bottom)
                nPanel = 1;
        }
    }
    if (nPanel >= 0 && pInfo != NULL && !GetPanelInfo(nPanel, *pInfo))
        return -1;
    return nPanel;
}

BOOL CTickChartWnd::GetPanelInfo(int nPanel, PanelInfo& info)
{
    memset(&info, 0, sizeof(info));
    info.freq = 1;
    CRect rc, rcExtent;
    if (!GetToolPanelRect(nPanel, rc))
        return FALSE;
    if (!GetDataExtent(nPanel, rcExtent))
        return FALSE;
    info.rect = rc;
    info.barSpan = rcExtent;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Points

BOOL CTickChartWnd::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    CStockKey* pKey = GetStockKey();
    CRect rc, rcExtent;
    if (pKey == NULL || !GetToolPanelRect(nPanel, rc))
        return FALSE;
    pos.date = GetTradingDate(pKey);
    if (!GetDataExtent(nPanel, rcExtent))
        return FALSE;
    const int n = TickCount(pKey);
    int nIndex = -1;
    if (nPanel == 2) {
        int nFirst = -1, nLast = -1;
        GetIndicatorRange(nFirst, nLast);
        if (pt.x < rcExtent.left)
            nIndex = nFirst;
        else if (pt.x > rcExtent.right)
            nIndex = nLast;
        else if (m_bTickByTick) {
            // The bar's time carried over to the series.
            const int nBar = NearestBarAtX(rc, pt.x, n);
            const int nSlot = nBar - m_nFirstBar;
            if (nSlot >= 0 && nSlot < (int)m_barTimes.size())
                nIndex = FindIndicatorItem((INT32)m_barTimes[nSlot]);
        }
        else {
            // The nearest point by x, the later one on a tie.
            int nBest = -1;
            const RealtimeIndicatorPoint* p = m_pIndicator->GetPoints();
            for (int i = nFirst; i <= nLast; ++i) {
                if (!IsValidTime(p[i].nTime))
                    continue;
                const int d = std::abs(IndicatorItemX(rc, i) - pt.x);
                if (nIndex < 0 || d <= nBest) {
                    nIndex = i;
                    nBest = d;
                }
            }
        }
        pos.bar = nIndex;
    }
    else if (m_bTickByTick) {
        if (pt.x < rcExtent.left)
            nIndex = m_nFirstBar;
        else if (pt.x > rcExtent.right)
            nIndex = n - 1;
        else {
            nIndex = NearestBarAtX(rc, pt.x, n);
            if (nIndex < 0)
                nIndex = n - 1;
        }
        pos.bar = nIndex - m_nFirstBar;
    }
    else {
        int first = 0, last = 0;
        if (!GetValidTickRange(pKey, first, last))
            return FALSE;
        if (pt.x < rcExtent.left)
            nIndex = first;
        else if (pt.x > rcExtent.right)
            nIndex = last;
        else if (!TickAtX(pKey, rc, pt.x, nIndex))
            nIndex = last;
        pos.bar = nIndex;
    }
    pos.time = nIndex;
    const BOOL bInside = pt.y >= rc.top && pt.y < rc.bottom;
    const int y = ClampInt(pt.y, rc.top, rc.bottom - 1);
    if (nPanel == 0) {
        CTickPriceMap map;
        if (!GetPriceMapping(pKey, rc, map))
            return FALSE;
        pos.value = YToPrice(y, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
        pos.open = pos.high = pos.low = pos.close = (INT32)pos.value;
    }
    else {
        pos.value = y;
        pos.open = pos.high = pos.low = pos.close = y;
    }
    return nIndex >= 0 && bInside;
}

BOOL CTickChartWnd::ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL)
{
    CStockKey* pKey = GetStockKey();
    CRect rc, rcExtent;
    if (pKey == NULL || !GetToolPanelRect(nPanel, rc) || !GetDataExtent(nPanel, rcExtent)) {
        if (!bClamp)
            pt = CPoint(0, 0);
        return FALSE;
    }
    const int n = TickCount(pKey);
    const int nIndex = pos.time;
    BOOL bX = FALSE, bY = FALSE;
    int x = rcExtent.left;
    if (nPanel == 2) {
        int nFirst = -1, nLast = -1;
        GetIndicatorRange(nFirst, nLast);
        if (nIndex >= nFirst && nIndex <= nLast && IsValidTime(m_pIndicator->GetPoints()[nIndex].nTime)) {
            x = IndicatorItemX(rc, nIndex);
            bX = TRUE;
        }
        else
            x = nIndex < nFirst ? rcExtent.left : rcExtent.right;
    }
    else if (m_bTickByTick) {
        if (nIndex >= m_nFirstBar && nIndex < n) {
            x = BarToX(rc, nIndex);
            bX = TRUE;
        }
        else
            x = BarToX(rc, nIndex < m_nFirstBar ? m_nFirstBar : n - 1);
    }
    else {
        const INT32 t = nIndex >= 0 && nIndex < n ? TickTime(pKey, nIndex) : 0;
        if (IsValidTime(t)) {
            x = TimeToX(rc, nPanel == 1 ? t - t % 60 : t);
            bX = TRUE;
        }
        else
            x = nIndex < 0 ? rcExtent.left : rcExtent.right;
    }
    int y = rc.top;
    if (nPanel == 0) {
        CTickPriceMap map;
        if (GetPriceMapping(pKey, rc, map)) {
            const double p = pos.value;
            bY = p >= map.nMin && p <= map.nMax;
            const double dp = std::max(std::min(p, (double)map.nMax), (double)map.nMin);
            y = PriceToY((int)dp, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
        }
    }
    else {
        const int row = (int)pos.value;
        bY = row >= rc.top && row < rc.bottom;
        y = ClampInt(row, rc.top, rc.bottom - 1);
    }
    if (bX && bY) {
        pt = CPoint(x, y);
        return TRUE;
    }
    if (bClamp) {
        // Time mode keeps the x inside the data.
        if (!m_bTickByTick && nPanel <= 1)
            x = ClampInt(x, rcExtent.left, rcExtent.right);
        pt = CPoint(x, y);
    }
    else
        pt = CPoint(0, 0);
    return FALSE;
}

BOOL CTickChartWnd::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    return ChartToPointEx(nPanel, pt, pos, TRUE, TRUE);
}

BOOL CTickChartWnd::LocateByDateTime(int nPanel, int, int nDate, int nTime, double dValue, ChartPos& pos,
                                     BOOL& bVisible)
{
    bVisible = FALSE;
    CStockKey* pKey = GetStockKey();
    CRect rc;
    const INT32 nToday = GetTradingDate(pKey);
    if (pKey == NULL || nToday == 0 || nDate != nToday || !GetToolPanelRect(nPanel, rc))
        return FALSE;
    int lo = 0, hi = TickCount(pKey) - 1;
    if (nPanel == 2) {
        if (!GetIndicatorRange(lo, hi))
            return FALSE;
    }
    else if (m_bTickByTick)
        lo = m_nFirstBar;
    if (hi < 0 || lo < 0 || lo > hi)
        return FALSE;
    const BOOL bIndexIn = nTime >= lo && nTime <= hi;
    const int nIndex = ClampInt(nTime, lo, hi);
    pos.bar = m_bTickByTick && nPanel != 2 ? nIndex - m_nFirstBar : nIndex;
    pos.time = nIndex;
    pos.date = nDate;
    BOOL bValueIn = FALSE;
    if (nPanel == 0) {
        pos.value = dValue;
        INT32 p = TickPrice(pKey, nIndex);
        int nBandMax = 0, nBandMin = 0;
        if (IsFixedPercentScale(pKey) && GetPercentBand(pKey, nBandMax, nBandMin))
            p = ClampInt(p, nBandMin, nBandMax);
        pos.open = pos.high = pos.low = pos.close = p;
        bValueIn = dValue >= m_nPriceMin && dValue <= m_nPriceMax && m_nPriceMax > m_nPriceMin;
    }
    else {
        bValueIn = dValue >= rc.top && dValue < rc.bottom;
        const int row = ClampInt((int)dValue, rc.top, rc.bottom - 1);
        pos.value = row;
        pos.open = pos.high = pos.low = pos.close = row;
    }
    bVisible = bIndexIn && bValueIn;
    return TRUE;
}

BOOL CTickChartWnd::StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep,
                                 int& nNewPanel, BOOL& bEnteredAbove, BOOL& bEnteredBelow)
{
    to = from;
    nNewPanel = nPanel;
    bEnteredAbove = bEnteredBelow = FALSE;
    CStockKey* pKey = GetStockKey();
    CRect rc;
    if (pKey == NULL || !GetToolPanelRect(nPanel, rc))
        return FALSE;
    const int n = TickCount(pKey);
    int nNeighbour = -1;
    BOOL bDown = FALSE;
    if (nBarStep == 0) {
        if (nPanel == 0) {
            CTickPriceMap map;
            if (!GetPriceMapping(pKey, rc, map))
                return FALSE;
            auto row = [&](INT32 p) {
                return PriceToY(p, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
            };
            const BOOL bUp = nPixelStep < 0;
            const int nSteps = nPixelStep < 0 ? -nPixelStep : nPixelStep;
            const INT32 p0 = (INT32)from.value;
            INT32 p = p0;
            for (int k = 0; k < nSteps; ++k) {
                if (bUp)
                    p = k == 0 ? pKey->FindUpperPrice1(p) : pKey->FindUpperPrice(p);
                else
                    p = k == 0 ? pKey->FindLowerPrice1(p) : pKey->FindLowerPrice(p);
            }
            // At least one row.
            for (int guard = 0; nSteps > 0 && row(p) == row(p0) && p >= map.nMin && p <= map.nMax && guard < 10000;
                 ++guard) {
                const INT32 q = bUp ? pKey->FindUpperPrice(p) : pKey->FindLowerPrice(p);
                if (q == p)
                    break;
                p = q;
            }
            if (!bUp && p < map.nMin) {
                if (HasVolumePanel())
                    nNeighbour = 1;
                else if (m_bIndicator)
                    nNeighbour = 2;
                bDown = TRUE;
            }
            p = ClampInt(p, map.nMin, map.nMax);
            to.value = p;
            to.open = to.high = to.low = to.close = p;
        }
        else {
            const int r = (int)from.value + nPixelStep;
            if (r < rc.top + 1) {
                if (nPanel == 2)
                    nNeighbour = HasVolumePanel() ? 1 : 0;
                else if (HasVolumePanel())
                    nNeighbour = 0;
            }
            else if (r > rc.bottom - 1 && nPanel == 1 && HasVolumePanel() && m_bIndicator) {
                nNeighbour = 2;
                bDown = TRUE;
            }
            const int row = ClampInt(r, rc.top + 1, rc.bottom - 1);
            to.value = row;
            to.open = to.high = to.low = to.close = row;
        }
        if (nNeighbour >= 0 && nNeighbour != nPanel) {
            nNewPanel = nNeighbour;
            if (bDown)
                bEnteredAbove = TRUE;
            else
                bEnteredBelow = TRUE;
        }
    }
    else {
        int nIndex = from.time;
        if (nPanel == 2) {
            int nFirst = -1, nLast = -1;
            if (!GetIndicatorRange(nFirst, nLast))
                return FALSE;
            const RealtimeIndicatorPoint* p = m_pIndicator->GetPoints();
            nIndex = ClampInt(nIndex, nFirst, nLast);
            const int d = nBarStep < 0 ? -1 : 1;
            for (int k = 0; k < (nBarStep < 0 ? -nBarStep : nBarStep); ++k) {
                int i = nIndex + d;
                while (i >= nFirst && i <= nLast && !IsValidTime(p[i].nTime))
                    i += d;
                if (i < nFirst || i > nLast)
                    break;
                nIndex = i;
            }
            to.bar = nIndex;
        }
        else if (n == 0)
            return FALSE;
        else if (m_bTickByTick) {
            if (m_nFirstBar < 0 || m_nFirstBar >= n)
                return FALSE;
            nIndex = ClampInt(nIndex + nBarStep, m_nFirstBar, n - 1);
            if (nPanel == 0 && IsValidPrice(TickPrice(pKey, nIndex))) {
                to.value = TickPrice(pKey, nIndex);
                to.open = to.high = to.low = to.close = TickPrice(pKey, nIndex);
            }
            to.bar = nIndex - m_nFirstBar;
        }
        else {
            int first = 0, last = 0;
            if (!GetValidTickRange(pKey, first, last))
                return FALSE;
            nIndex = ClampInt(nIndex, first, last);
            const int d = nBarStep < 0 ? -1 : 1;
            for (int k = 0; k < (nBarStep < 0 ? -nBarStep : nBarStep); ++k) {
                const INT32 t0 = TickTime(pKey, nIndex);
                int i = nIndex + d;
                for (; i >= first && i <= last; i += d) {
                    const INT32 t = TickTime(pKey, i);
                    if (!IsValidTime(t))
                        continue;
                    // The volume panel moves by minutes.
                    if (nPanel == 1 && t / 60 == t0 / 60)
                        continue;
                    break;
                }
                if (i < first || i > last)
                    break;
                nIndex = i;
            }
            to.bar = nIndex;
        }
        to.time = nIndex;
    }
    UpdateFollowLatest(nNewPanel, to.date, to.time, 0, to.value);
    return memcmp(&to, &from, sizeof(ChartPos)) != 0 || nNewPanel != nPanel;
}

int CTickChartWnd::MarkInspectedBar(const ChartPos& pos, int nMode, int nPanel)
{
    if (nMode != 1)
        return 0;
    CStockKey* pKey = GetStockKey();
    CRect rc, rcExtent;
    if (pKey == NULL || !GetToolPanelRect(nPanel, rc) || !GetDataExtent(nPanel, rcExtent))
        return 0;
    const int n = TickCount(pKey);
    const int nIndex = pos.time;
    if (nPanel == 2) {
        int nFirst = -1, nLast = -1;
        if (!GetIndicatorRange(nFirst, nLast) || nIndex < nFirst || nIndex > nLast)
            return 0;
    }
    else if (m_bTickByTick) {
        if (nIndex < m_nFirstBar || nIndex > n - 1)
            return 0;
    }
    else {
        if (nIndex < 0 || nIndex >= n || !IsValidTime(TickTime(pKey, nIndex)))
            return 0;
        const INT32 t = TickTime(pKey, nIndex);
        const int x = TimeToX(rc, nPanel == 1 ? t - t % 60 : t);
        if (x < rcExtent.left || x > rcExtent.right)
            return 0;
    }
    if (nPanel == 0)
        return pos.value >= m_nPriceMin && pos.value <= m_nPriceMax ? 1 : 0;
    return pos.value >= rc.top && pos.value < rc.bottom ? 1 : 0;
}

void CTickChartWnd::UpdateFollowLatest(int nPanel, int nDate, int nTime, int, double)
{
    CStockKey* pKey = GetStockKey();
    const INT32 nToday = GetTradingDate(pKey);
    const int n = TickCount(pKey);
    int nNewest = n - 1;
    if (nPanel == 2)
        nNewest = m_bIndicator && m_pIndicator != NULL ? m_pIndicator->GetCount() - 1 : -1;
    m_bFollowNewest = pKey != NULL && nToday != 0 && nDate == nToday && nPanel >= 0 && nPanel <= 2 && nNewest >= 0 &&
                      nTime == nNewest;
}

// ---------------------------------------------------------------------------------------------
// Tool selection and following the newest tick

void CTickChartWnd::OnToolState(BOOL bOn)
{
    if (bOn)
        FollowLastTick();
}

void CTickChartWnd::FollowLastTick()
{
    CStockKey* pKey = GetStockKey();
    const INT32 nDate = GetTradingDate(pKey);
    const int n = TickCount(pKey);
    if (pKey == NULL || nDate == 0 || n == 0)
        return;
    const INT32 nPrice = TickPrice(pKey, n - 1);
    m_followPos.bar = m_bTickByTick ? n - 1 - std::max(m_nFirstBar, 0) : n - 1;
    m_followPos.value = nPrice;
    m_followPos.date = nDate;
    m_followPos.time = n - 1;
    m_followPos.open = m_followPos.high = m_followPos.low = m_followPos.close = nPrice;
    ToolValueChanged(1, 0, (double)nPrice, nDate, n - 1);
    ToolNotify(1);
    m_bFollowNewest = TRUE;
    CToolMgr* pTools = GetToolMgr();
    if (pTools != NULL && pTools->GetCurrentToolType() == TOOL_INSPECTOR && m_pOwner != NULL)
        m_pOwner->BroadcastToSubWindows(m_labelPos.time);
}

// ---------------------------------------------------------------------------------------------
// Cursor read-outs: the inspector rows, the status text and the value labels

namespace {
enum
{
    kClrPriceNormal = 27,
    kClrPriceUp = 28,
    kClrPriceDown = 29,
    kClrBenchmark0 = 79
};
enum
{
    kFieldOpen = 7,
    kFieldHigh = 8,
    kFieldLow = 9,
    kFieldTotalVolume = 52,
    kFieldInOut = 53,
    kFieldPriceChange = 78,
    kFieldPriceChangeRatio = 79
};
const UINT kTextName = 39016;      // "商品名稱"
const UINT kTextPrice = 39001;     // "成交"
const UINT kTextChange = 39045;    // "漲跌"
const UINT kTextRatio = 39046;     // "漲跌幅"
const UINT kTextVolume = 39031;    // "單量"
const UINT kTextTotal = 39006;     // "總量"
const UINT kTextCursor = 39018;    // "游標"
const UINT kTextTickTime = 39180;  // "時間(成交)"
const UINT kTextMinTime = 39181;   // "時間(分鐘量)"
const UINT kTextMinVolume = 39182; // "分鐘量"
const UINT kTextItemTime = 39183; // "時間(即時指標)"
const UINT kTextStatus = 43756;
enum
{
    kClrChartUp = 76,
    kClrChartDown = 77,
    kClrChartEven = 78
};

// The line labels per indicator type: ordinary symbols, then symbol types 6 and 9.
const UINT kIndicatorLineLabels[62][2][3] = {
    {{39190, 39191, 0}, {39192, 39193, 0}}, // 1
    {{0, 0, 39194}, {0, 0, 39194}}, // 2
    {{39195, 39196, 0}, {0, 0, 0}}, // 3
    {{0, 0, 39197}, {0, 0, 0}}, // 4
    {{39198, 39199, 0}, {0, 0, 0}}, // 5
    {{0, 0, 39200}, {0, 0, 0}}, // 6
    {{39201, 39202, 0}, {39201, 39202, 0}}, // 7
    {{0, 0, 39203}, {0, 0, 39203}}, // 8
    {{39204, 39205, 0}, {0, 0, 0}}, // 9
    {{0, 0, 39206}, {0, 0, 0}}, // 10
    {{39207, 39208, 0}, {0, 0, 0}}, // 11
    {{0, 0, 39209}, {0, 0, 0}}, // 12
    {{39210, 39211, 39212}, {39213, 39214, 0}}, // 13
    {{0, 0, 39200}, {0, 0, 39200}}, // 14
    {{39210, 39211, 39215}, {39213, 39214, 39215}}, // 15
    {{39216, 39217, 39218}, {39216, 39217, 0}}, // 16
    {{39219, 39220, 39221}, {39222, 39223, 0}}, // 17
    {{0, 0, 39224}, {0, 0, 39224}}, // 18
    {{39225, 39226, 0}, {0, 0, 0}}, // 19
    {{0, 0, 39227}, {0, 0, 0}}, // 20
    {{39228, 39229, 39230}, {0, 0, 0}}, // 21
    {{39228, 39229, 39231}, {0, 0, 0}}, // 22
    {{39232, 39233, 0}, {0, 0, 0}}, // 23
    {{0, 0, 39200}, {0, 0, 0}}, // 24
    {{39234, 39235, 0}, {0, 0, 0}}, // 25
    {{0, 0, 39200}, {0, 0, 0}}, // 26
    {{39236, 39237, 0}, {0, 0, 0}}, // 27
    {{0, 0, 39200}, {0, 0, 0}}, // 28
    {{39238, 39239, 0}, {0, 0, 0}}, // 29
    {{0, 0, 39200}, {0, 0, 0}}, // 30
    {{39240, 39241, 0}, {0, 0, 0}}, // 31
    {{0, 0, 39242}, {0, 0, 0}}, // 32
    {{39243, 39244, 0}, {0, 0, 0}}, // 33
    {{39245, 39246, 0}, {0, 0, 0}}, // 34
    {{0, 0, 39247}, {0, 0, 0}}, // 35
    {{39248, 39249, 39250}, {0, 0, 0}}, // 36
    {{0, 0, 39251}, {0, 0, 39251}}, // 37
    {{0, 0, 0}, {39213, 39214, 0}}, // 38
    {{0, 0, 0}, {0, 0, 39200}}, // 39
    {{0, 0, 0}, {39213, 39214, 39215}}, // 40
    {{0, 0, 0}, {39216, 39217, 0}}, // 41
    {{0, 0, 0}, {39222, 39223, 0}}, // 42
    {{0, 0, 0}, {0, 0, 39224}}, // 43
    {{0, 0, 0}, {0, 0, 39252}}, // 44
    {{39216, 39217, 39218}, {0, 0, 0}}, // 45
    {{39216, 39217, 0}, {0, 0, 0}}, // 46
    {{0, 0, 0}, {39253, 39254, 0}}, // 47
    {{0, 0, 0}, {0, 0, 39255}}, // 48
    {{0, 0, 0}, {39256, 39257, 0}}, // 49
    {{0, 0, 0}, {0, 0, 39200}}, // 50
    {{0, 0, 0}, {0, 0, 39258}}, // 51
    {{0, 0, 0}, {0, 0, 39259}}, // 52
    {{0, 0, 0}, {0, 0, 39260}}, // 53
    {{0, 0, 0}, {0, 0, 39261}}, // 54
    {{0, 0, 0}, {0, 0, 39262}}, // 55
    {{0, 0, 0}, {0, 0, 39263}}, // 56
    {{0, 0, 0}, {0, 0, 39264}}, // 57
    {{0, 0, 0}, {0, 0, 39265}}, // 58
    {{0, 0, 0}, {0, 0, 39266}}, // 59
    {{0, 0, 0}, {0, 0, 39267}}, // 60
    {{0, 0, 0}, {0, 0, 39268}}, // 61
    {{0, 0, 0}, {0, 0, 39269}}, // 62
};
const char kNA[] = "N/A";

CString LoadText(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

int PriceColourIndex(INT32 nPrice, INT32 nRef)
{
    if (nRef == OVSTOCK_NOVALUE || nPrice == OVSTOCK_NOVALUE || nPrice == nRef)
        return kClrPriceNormal;
    return nPrice > nRef ? kClrPriceUp : kClrPriceDown;
}

int ChangeColourIndex(INT32 nChange)
{
    if (nChange == OVSTOCK_NOVALUE || nChange == 0)
        return kClrPriceNormal;
    return nChange > 0 ? kClrPriceUp : kClrPriceDown;
}

CString ClockText(INT32 t, BOOL bMinute)
{
    CString s;
    if (t == OVSTOCK_NOVALUE || t < 0 || (!bMinute && t <= 0))
        return "--:--:--";
    if (bMinute)
        s.Format("%02d:%02d:00", t / 3600, t / 60 % 60);
    else
        s.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    return s;
}

void FormatStockVolume(CStockKey* pKey, double dValue, CString& strText, BOOL bFine)
{
    char szID[OVSTOCK_MAXID + 1] = {0};
    pKey->GetID(szID);
    INT32 nRef = pKey->GetField(FIELD_PRE_TOTAL_VOLUME);
    INT32 nLot = pKey->GetField(FIELD_LOT_SIZE);
    if (nRef == OVSTOCK_NOVALUE)
        nRef = 0;
    if (nLot == OVSTOCK_NOVALUE)
        nLot = 0;
    if (bFine)
        FormatVolumeFieldFine(szID, pKey->GetSymbolType(), pKey->GetSubType(), strText, dValue, FIELD_VOLUME, nRef,
                              nLot);
    else
        FormatVolumeField(szID, pKey->GetSymbolType(), pKey->GetSubType(), strText, dValue, FIELD_VOLUME, nRef, nLot);
}
} // namespace

void CTickChartWnd::AddInspectTickRows(CStockKey* pKey, int nIndex, int nTime, std::vector<InspectItem>& items)
{
    const BOOL bTick = nIndex >= 0 && nIndex < TickCount(pKey);
    auto add = [&](UINT nLabel, const CString& strText, int nColour) {
        InspectItem item;
        item.label = LoadText(nLabel);
        item.text = strText;
        item.colour = GetColor(nColour);
        items.push_back(item);
    };
    const INT32 nRef = pKey->GetField(FIELD_PRE_CLOSE);
    add(kTextName, pKey->GetName(), kClrPriceNormal);
    add(kTextTickTime, bTick ? ClockText(nTime, FALSE) : CString(kNA), kClrPriceNormal);
    CString s;
    if (bTick)
        pKey->GetTickFieldString(1, nIndex, FIELD_PRICE, s, 0);
    add(kTextPrice, bTick ? s : CString(kNA), bTick ? PriceColourIndex(TickPrice(pKey, nIndex), nRef) : kClrPriceNormal);
    int nChangeColour = kClrPriceNormal;
    if (bTick) {
        pKey->GetTickFieldString(1, nIndex, kFieldPriceChange, s, 0);
        nChangeColour = ChangeColourIndex(pKey->GetTickField(1, nIndex, kFieldPriceChange));
    }
    add(kTextChange, bTick ? s : CString(kNA), nChangeColour);
    if (bTick)
        pKey->GetTickFieldString(1, nIndex, kFieldPriceChangeRatio, s, 0);
    add(kTextRatio, bTick ? s : CString(kNA), nChangeColour);
    if (!HasVolume())
        return;
    CString strUnit;
    GetVolumeUnitText(pKey, strUnit);
    int nVolumeColour = kClrPriceNormal;
    if (bTick) {
        const INT32 v = TickVolume(pKey, nIndex);
        FormatStockVolume(pKey, v == OVSTOCK_NOVALUE ? VALUE_NOVALUE : (double)v, s, FALSE);
        s += strUnit;
        const int nType = pKey->GetSymbolType();
        if ((nType >= 2 && nType <= 4) || nType == 11) {
            INT32 nPrev = OVSTOCK_NOVALUE;
            for (int i = nIndex - 1; i >= 0 && nPrev == OVSTOCK_NOVALUE; --i)
                if (IsValidPrice(TickPrice(pKey, i)))
                    nPrev = TickPrice(pKey, i);
            nVolumeColour = PriceColourIndex(TickPrice(pKey, nIndex), nPrev);
        }
        else {
            const INT32 c = pKey->GetTickField(1, nIndex, kFieldInOut);
            nVolumeColour = c == '2' ? kClrPriceUp : (c == '1' ? kClrPriceDown : kClrPriceNormal);
        }
    }
    add(kTextVolume, bTick ? s : CString(kNA), nVolumeColour);
    if (bTick) {
        const INT32 v = pKey->GetTickField(1, nIndex, kFieldTotalVolume);
        FormatStockVolume(pKey, v == OVSTOCK_NOVALUE ? VALUE_NOVALUE : (double)v, s, FALSE);
        s += strUnit;
    }
    add(kTextTotal, bTick ? s : CString(kNA), kClrPriceNormal);
    if (m_bTickByTick)
        return;
    int nMinute = bTick ? TickTime(pKey, nIndex) : -1;
    add(kTextMinTime, bTick ? ClockText(nMinute, TRUE) : CString(kNA), kClrPriceNormal);
    int nSlot = -1;
    if (bTick && nMinute >= 0 && FindMinute(nMinute, nSlot) && nSlot < (int)m_minuteVolumes.size()) {
        FormatStockVolume(pKey, (double)m_minuteVolumes[nSlot], s, FALSE);
        s += strUnit;
    }
    else
        s = kNA;
    add(kTextMinVolume, s, kClrPriceNormal);
}

void CTickChartWnd::AddInspectBenchmarkRows(int nTime, std::vector<InspectItem>& items)
{
    CRect rcPrice;
    GetToolPanelRect(0, rcPrice);
    for (int i = 0; i < (int)m_benchmarks.size(); ++i) {
        CStockKey* pBench = m_benchmarks[i];
        if (pBench == NULL)
            continue;
        InspectItem name;
        name.label = LoadText(kTextName);
        name.text = pBench->GetName();
        name.colour = GetColor(kClrBenchmark0 + std::min(i, 9));
        int nIndex = -1;
        const int n = TickCount(pBench);
        if (m_bTickByTick) {
            // Its ticks must cover the bar times.
            int nFirst = 0, nLast = 0;
            if (!GetTicksOfBars(pBench, n, nFirst, nLast))
                return;
            nIndex = LastTickNotAfter(pBench, 0, n - 1, nTime);
        }
        else if (nTime > 0)
            nIndex = LastTickNotAfter(pBench, 0, n - 1, nTime);
        items.push_back(name);
        InspectItem price, ratio;
        price.label = LoadText(kTextPrice);
        ratio.label = LoadText(kTextRatio);
        if (nIndex < 0) {
            price.text = ratio.text = kNA;
            price.colour = ratio.colour = GetColor(kClrPriceNormal);
        }
        else {
            pBench->GetTickFieldString(1, nIndex, FIELD_PRICE, price.text, 0);
            price.colour =
                GetColor(PriceColourIndex(TickPrice(pBench, nIndex), pBench->GetField(FIELD_PRE_CLOSE)));
            pBench->GetTickFieldString(1, nIndex, kFieldPriceChangeRatio, ratio.text, 0);
            ratio.colour = GetColor(ChangeColourIndex(pBench->GetTickField(1, nIndex, kFieldPriceChange)));
        }
        items.push_back(price);
        items.push_back(ratio);
    }
}

int CTickChartWnd::GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items)
{
    items.clear();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || nPanel < 0 || nPanel > 2)
        return 0;
    const int n = TickCount(pKey);
    int nIndex = -1, nTime = -1, nItem = -1;
    if (nPanel <= 1 && pos.time >= 0 && pos.time < n) {
        nIndex = pos.time;
        nTime = TickTime(pKey, nIndex);
        if (m_bTickByTick && pos.bar >= 0 && pos.bar < (int)m_barTimes.size())
            nTime = (int)m_barTimes[pos.bar];
        nItem = FindIndicatorItem(nTime);
    }
    else if (nPanel == 2) {
        int nFirst = -1, nLast = -1;
        if (GetIndicatorRange(nFirst, nLast) && pos.time >= nFirst && pos.time <= nLast) {
            nItem = pos.time;
            nIndex = FindIndicatorTick(pKey, nItem, nTime);
        }
    }
    try {
        AddInspectTickRows(pKey, nIndex, nTime, items);
        if (nPanel <= 1) {
            InspectItem cursor;
            cursor.label = LoadText(kTextCursor);
            cursor.colour = GetColor(kClrPriceNormal);
            CRect rc;
            if (GetToolPanelRect(nPanel, rc)) {
                const int y = ClampInt((int)pos.value, rc.top, rc.bottom - 1);
                if (nPanel == 0) {
                    CTickPriceMap map;
                    if (GetPriceMapping(pKey, rc, map)) {
                        const INT32 p = (INT32)pos.value;
                        if (UsesPercentLabels())
                            pKey->GetPriceChangeRatioString(p, pKey->GetField(FIELD_PRE_CLOSE), cursor.text, 2);
                        else
                            pKey->GetPriceString(p, cursor.text, 1);
                        cursor.colour = GetColor(PriceColourIndex(p, pKey->GetField(FIELD_PRE_CLOSE)));
                    }
                }
                else {
                    double dTop = 0, dAux = 0;
                    const BOOL bLinear = IsLinearVolume() || IsVolumeOverlaid();
                    GetVolumeScale(rc, IsLinearVolume(), dTop, dAux);
                    (void)bLinear;
                    FormatStockVolume(pKey, YToVolume(y, rc, IsLinearVolume(), dTop), cursor.text, TRUE);
                    CString strUnit;
                    GetVolumeUnitText(pKey, strUnit);
                    cursor.text += strUnit;
                }
            }
            items.push_back(cursor);
        }
        if (ShowsBenchmarks())
            AddInspectBenchmarkRows(nTime, items);
        if (m_bIndicator && nItem >= 0)
            AddInspectIndicatorRows(pKey, nItem, items);
        if (nPanel == 2) {
            InspectItem cursor;
            cursor.label = LoadText(kTextCursor);
            cursor.colour = GetColor(kClrPriceNormal);
            CRect rc;
            if (GetToolPanelRect(2, rc) && GetIndicatorSeriesType() != 0) {
                CString strUnit;
                FormatIndicatorFine(pKey, YToIndicator(ClampInt((int)pos.value, rc.top, rc.bottom - 1), rc), TRUE,
                                    cursor.text, strUnit);
                cursor.text += strUnit;
            }
            items.push_back(cursor);
        }
    } catch (const std::bad_alloc&) {
        items.clear();
    }
    return (int)items.size();
}

void CTickChartWnd::FormatPositionText(int nPanel, const ChartPos& pos, CString& strText)
{
    strText.Empty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || nPanel < 0 || nPanel > 2)
        return;
    const int n = TickCount(pKey);
    int nIndex = nPanel <= 1 ? pos.time : -1;
    if (nPanel == 2) {
        int nTime = 0;
        nIndex = FindIndicatorTick(pKey, pos.time, nTime);
        if (nIndex < 0 || nIndex >= n)
            return;
    }
    CString strTime, strPrice, strVolume, strOpen, strHigh, strLow, strPre, strTotal;
    const BOOL bTick = nIndex >= 0 && nIndex < n;
    auto volume = [&](INT32 v, CString& s) {
        FormatStockVolume(pKey, v == OVSTOCK_NOVALUE || v < 0 ? 0.0 : (double)v, s, FALSE);
    };
    if (bTick) {
        pKey->GetTickFieldString(1, nIndex, FIELD_TIME, strTime, m_bTickByTick ? 0 : 1);
        pKey->GetTickFieldString(1, nIndex, FIELD_PRICE, strPrice, 0);
        volume(TickVolume(pKey, nIndex), strVolume);
        volume(pKey->GetTickField(1, nIndex, kFieldTotalVolume), strTotal);
    }
    else
        strTime = strPrice = strVolume = strTotal = "--";
    pKey->GetFieldString(kFieldOpen, strOpen, 0);
    pKey->GetFieldString(kFieldHigh, strHigh, 0);
    pKey->GetFieldString(kFieldLow, strLow, 0);
    pKey->GetFieldString(FIELD_PRE_CLOSE, strPre, 0);
    CString strFormat;
    strFormat.LoadString(kTextStatus);
    strText.Format(strFormat, (LPCTSTR)pKey->GetName(), (LPCTSTR)strTime, (LPCTSTR)strPrice, (LPCTSTR)strVolume,
                   (LPCTSTR)strOpen, (LPCTSTR)strHigh, (LPCTSTR)strLow, (LPCTSTR)strPre, (LPCTSTR)strTotal);
}

void CTickChartWnd::ShowValueLabel(double, int nPanel, const ChartPos& pos, COLORREF, BOOL bShow)
{
    CStockKey* pKey = GetStockKey();
    CRect rc, rcPlot, rcTime;
    if (!bShow || pKey == NULL || m_timeLabel.m_hWnd == NULL || m_valueLabel.m_hWnd == NULL ||
        !GetToolPanelRect(nPanel, rc) || !GetPlotAndTimeRects(NULL, rcPlot, rcTime)) {
        if (m_timeLabel.m_hWnd != NULL)
            m_timeLabel.ShowWindow(SW_HIDE);
        if (m_valueLabel.m_hWnd != NULL)
            m_valueLabel.ShowWindow(SW_HIDE);
        return;
    }
    m_labelPos = pos;
    CPoint pt;
    ChartToPoint(nPanel, pos, pt);
    const int y = ClampInt(pt.y, rc.top, rc.bottom - 1);
    CString strValue, strTime;
    if (nPanel == 0) {
        CTickPriceMap map;
        if (GetPriceMapping(pKey, rc, map)) {
            const double p = YToPrice(y, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
            const int nType = pKey->GetSymbolType();
            if (UsesPercentLabels())
                pKey->GetPriceChangeRatioString((INT32)p, pKey->GetField(FIELD_PRE_CLOSE), strValue, 2);
            else if ((nType >= 2 && nType <= 4) || nType == 15)
                FormatIndexValue(pKey, p, strValue, TRUE);
            else
                FormatPriceText(pKey, p, strValue);
        }
    }
    else if (nPanel == 1) {
        double dTop = 0, dAux = 0;
        GetVolumeScale(rc, IsLinearVolume(), dTop, dAux);
        FormatStockVolume(pKey, YToVolume(y, rc, IsLinearVolume(), dTop), strValue, TRUE);
    }
    else if (GetIndicatorSeriesType() != 0) {
        CString strUnit;
        FormatIndicatorFine(pKey, YToIndicator(y, rc), FALSE, strValue, strUnit);
    }
    const int n = TickCount(pKey);
    if (nPanel <= 1 && pos.time >= 0 && pos.time < n)
        pKey->GetTickFieldString(1, pos.time, FIELD_TIME, strTime, 0);
    else if (nPanel == 2 && m_pIndicator != NULL && pos.time >= 0 && pos.time < m_pIndicator->GetCount()) {
        const INT32 t = m_pIndicator->GetPoints()[pos.time].nTime;
        strTime.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    }
    CFontEntry* pFont = GetChartFont();
    auto place = [&](CToolYValueWnd& label, const CString& strText, BOOL bTimeLabel) {
        CString strOld;
        label.GetWindowText(strOld);
        CRect rcSize;
        label.SetWindowText(strText);
        label.MeasureValue(pFont, rcSize);
        CPoint at;
        if (bTimeLabel)
            at = CPoint(pt.x - rcSize.Width() / 2, rcTime.top);
        else
            at = CPoint(rcPlot.left - 3 - rcSize.Width(), y - rcSize.Height() / 2);
        CRect rcOld;
        label.GetWindowRect(&rcOld);
        ScreenToClient(&rcOld);
        const BOOL bHidden = !label.IsWindowVisible();
        if (bHidden || strOld != strText || rcOld.TopLeft() != at || rcOld.Size() != rcSize.Size()) {
            label.SetWindowPos(NULL, at.x, at.y, rcSize.Width(), rcSize.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            label.ShowValue(pFont, rcSize);
        }
    };
    place(m_valueLabel, strValue, FALSE);
    place(m_timeLabel, strTime, TRUE);
    UpdateWindow();
}

// ---------------------------------------------------------------------------------------------
// Indicator read-outs

void CTickChartWnd::GetIndicatorLineLabels(int nType, int nSymbolType, UINT* pIDs)
{
    pIDs[0] = pIDs[1] = pIDs[2] = 0;
    if (nType < 1 || nType > 62)
        return;
    const int nSet = nSymbolType == 6 || nSymbolType == 9 ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        pIDs[i] = kIndicatorLineLabels[nType - 1][nSet][i];
}

void CTickChartWnd::FormatIndicatorFine(CStockKey* pKey, double dValue, BOOL bInspector, CString& strText,
                                        CString& strUnit)
{
    strText.Empty();
    strUnit.Empty();
    const int t = GetIndicatorSeriesType();
    if (pKey == NULL || t < 1 || t > 62)
        return;
    const int s = pKey->GetSymbolType();
    const bool bTenThousand = s >= 2 && s <= 4;
    auto isIn = [t](std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), t) != types.end();
    };
    if (IsRatioIndicator())
        strText.Format(bInspector ? "%.2f" : "%.1f", dValue);
    else if (isIn({3, 17, 42, 47}))
        strText.Format("%.3f", dValue);
    else if (isIn({5, 13, 15, 16, 23, 27, 38, 40, 41, 45, 49})) {
        if (bTenThousand)
            strText.Format("%.3f", dValue * 0.0001);
        else
            strText.Format("%.1f", dValue);
    }
    else if (isIn({9, 31, 33}))
        strText.Format("%.1f", dValue);
    else if ((t == 1 || t == 7) && bInspector)
        FormatVolumeLabel(pKey, dValue, strText, NULL);
    else if ((t == 1 || t == 7) && (s == 1 || s == 6 || s == 9 || s == 11 || s == 12 || s == 13)) {
        // The short form only with its suffix.
        CString strShort;
        FormatShortNumber(dValue, strShort);
        if (dValue == 0)
            strText = "0";
        else if (strShort.FindOneOf("KM") >= 0)
            strText = strShort;
        else
            strText.Format("%.1f", dValue);
    }
    else if (t == 1 || t == 7)
        FormatVolumeLabel(pKey, dValue, strText, NULL);
    else
        FormatIndicatorLabel(pKey, dValue, FALSE, strText, &strUnit, NULL);
    if (bInspector && strUnit.IsEmpty() && !strText.IsEmpty())
        GetIndicatorUnit(t, s, strUnit);
    if (!bInspector)
        strUnit.Empty();
}

void CTickChartWnd::AddInspectIndicatorRows(CStockKey* pKey, int nItem, std::vector<InspectItem>& items)
{
    const int t = GetIndicatorSeriesType();
    if (m_pIndicator == NULL || t < 1 || t > 62 || nItem < 0 || nItem >= m_pIndicator->GetCount())
        return;
    const RealtimeIndicatorPoint& pt = m_pIndicator->GetPoints()[nItem];
    const int s = pKey->GetSymbolType();
    const BOOL bRatio = IsRatioIndicator();
    InspectItem time;
    time.label = LoadText(kTextItemTime);
    if (pt.nTime < 0 || pt.nTime == OVSTOCK_NOVALUE)
        time.text = "--:--:--";
    else
        time.text.Format("%02d:%02d:%02d", pt.nTime / 3600, pt.nTime / 60 % 60, pt.nTime % 60);
    time.colour = GetColor(kClrChartEven);
    items.push_back(time);
    const double values[3] = {pt.dValue1, pt.dValue2, pt.dValue3};
    const int colours[3] = {kClrChartUp, kClrChartDown,
                            m_pIndicator->GetLineCount() == 1 ? kClrChartUp : kClrChartEven};
    // One row: the value by the series' label kind, then its unit word.
    auto add = [&](UINT nLabel, int nSlot, int nUnitType, BOOL bOwnRatio) {
        InspectItem row;
        row.label = LoadText(nLabel);
        row.colour = GetColor(colours[nSlot]);
        const double v = values[nSlot];
        if (v == RTI_NOVALUE) {
            row.text = "N/A";
            items.push_back(row);
            return;
        }
        CString strUnit;
        if (bOwnRatio)
            row.text.Format(t == 36 ? "%.4f" : "%.2f", v);
        else if ((t == 1 || t == 7) && !bRatio) {
            FormatVolumeLabel(pKey, v, row.text, NULL);
            GetVolumeUnitText(pKey, strUnit);
        }
        else
            FormatIndicatorLabel(pKey, v, FALSE, row.text, &strUnit, NULL);
        if (strUnit.IsEmpty() && !row.text.IsEmpty())
            GetIndicatorUnit(nUnitType, s, strUnit);
        row.text += strUnit;
        items.push_back(row);
    };
    UINT ids[3];
    if (bRatio) {
        const int nPartner = GetRatioPartnerType(t);
        GetIndicatorLineLabels(nPartner, s, ids);
        for (int i = 0; i < 2; ++i)
            if (ids[i] != 0)
                add(ids[i], i, nPartner, FALSE);
        GetIndicatorLineLabels(t, s, ids);
        if (ids[2] != 0)
            add(ids[2], 2, t, TRUE);
        return;
    }
    GetIndicatorLineLabels(t, s, ids);
    for (int i = 0; i < 3; ++i)
        if (ids[i] != 0)
            add(ids[i], i, t, FALSE);
}
