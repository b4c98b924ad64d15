// The engine's chart points: screen <-> bar and value per panel, keyboard moves of a point, the
// inspector's rows, the one-line bar text and the crosshair label texts.
#include "TAObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "ToolPaneBase.h"
#include "ValueFormat.h"
#include "ovStock.h"

namespace {

const int kClrText = 21;   // "Text"
const int kClrLine1 = 222; // "KChart_Line1"
const int kClrLine2 = 223; // "KChart_Line2"

// A short-lived view of the price series. Bars 0 to nFirst - 1 lie left of the screen, the nCount
// bars from nFirst on are visible, and nSlots is the number of places across the panel. pBars is
// borrowed from the series and must not outlive it.
struct PriceWindow
{
    const OVHistData* pBars;
    int nFirst;
    int nCount;
    int nSlots;
};

// Fills w, or returns FALSE when there is no series or no buffer, in which case only pBars is set.
// The visible bar count comes from GetStartIndex, the value the loader passes on as nCount.
BOOL GetWindow(CTADataSeries* p, PriceWindow& w)
{
    w.pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (w.pBars == NULL)
        return FALSE;
    w.nFirst = p->GetFirstIndex();
    w.nCount = p->GetStartIndex();
    w.nSlots = p->GetSlotCount();
    return TRUE;
}

// An inverted range, with the maximum below the minimum, leaves the value as it is instead of
// forcing it to one end.
double Clamp(double v, double dMin, double dMax)
{
    if (dMax < dMin)
        return v;
    return v < dMin ? dMin : (v > dMax ? dMax : v);
}

// Exact comparison of every field, doubles included. MovePoint uses it to report whether a move
// changed anything.
BOOL SamePoint(const ChartPos& a, const ChartPos& b)
{
    return a.bar == b.bar && a.value == b.value && a.date == b.date && a.time == b.time && a.open == b.open &&
           a.high == b.high && a.low == b.low && a.close == b.close;
}

// The divisor from raw integer prices to shown ones: two decimals give 100, so 12345 becomes
// 123.45. Zero or a negative n gives 1.
double Pow10(int n)
{
    double d = 1;
    for (int i = 0; i < n; ++i)
        d *= 10;
    return d;
}

// Without a key the raw integer is printed, with no decimal point applied.
CString PriceText(CStockKey* pKey, INT32 nPrice, int nOption)
{
    CString str;
    if (pKey != NULL)
        pKey->GetPriceString(nPrice, str, nOption);
    else
        str.Format("%d", nPrice);
    return str;
}

// Writes a row and advances the caller's pointer. When the array is full the row is dropped
// silently, so callers need no check of their own.
void PutRow(TALegendRow*& pRow, TALegendRow* pEnd, LPCSTR pszLabel, const CString& strValue, COLORREF cr)
{
    if (pRow >= pEnd)
        return;
    pRow->strName = pszLabel;
    pRow->strValue = strValue;
    pRow->crColor = cr;
    ++pRow;
}

} // namespace

// Fills everything but pos.value, which callers set themselves. pos.bar counts from the first
// visible bar, so bars to the left are negative: index 5 with nFirst 20 gives -15.
void CTAObj::SetBarPosition(ChartPos& pos, const OVHistData* pBars, int nFirst, int nIndex) const
{
    const OVHistData& bar = pBars[nIndex];
    pos.bar = nIndex - nFirst;
    pos.date = bar.nDate;
    pos.time = GetBarSequence(pBars, nIndex);
    pos.open = bar.nOpen;
    pos.high = bar.nHigh;
    pos.low = bar.nLow;
    pos.close = bar.nClose;
}

// Gives the horizontal stretch covered by loaded bars, from slot 0 to slot nCount, one past the
// last bar. Top and bottom are those of the full panel, not of the reduced rectangle.
BOOL CTAObj::GetPanelXRange(const RECT& rcPanel, int nSpacing, RECT& rcOut) const
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w))
        return FALSE;
    CRect rc(rcPanel);
    rc.DeflateRect(1, 1);
    if (nSpacing > 0)
    {
        // Together the two sides lose exactly nSpacing pixels. An odd value puts the extra one on
        // the right: 5 takes 2 from the left and 3 from the right.
        rc.left += nSpacing / 2;
        rc.right += nSpacing / 2 - nSpacing;
    }
    rcOut.top = rcPanel.top;
    rcOut.bottom = rcPanel.bottom;
    rcOut.left = BarToX(rc, 0, 0, w.nSlots - 1);
    rcOut.right = BarToX(rc, w.nCount, 0, w.nSlots - 1);
    return TRUE;
}

// Snaps a pixel to the nearest usable bar and turns its height into a value on that panel's scale.
// The result is TRUE even when no bars are loaded and pos and nBeyondLast are left alone, so
// callers should initialise both.
BOOL CTAObj::PointFromScreen(int nPanel, const RECT& rcPanel, int nSpacing, POINT pt, ChartPos& pos,
                             int& nBeyondLast)
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w) || w.nCount <= 0 || w.nSlots <= 0)
        return TRUE;
    const CRect rcInner = GetInnerPlotRect(rcPanel, nSpacing);
    int nSlot;
    if (pt.x > rcInner.right)
        nSlot = w.nCount;
    else if (pt.x < rcInner.left)
        nSlot = 0;
    else
        nSlot = XToSlot(rcInner, pt.x, w.nSlots);
    nBeyondLast = 0;
    // Slots without a bar snap back to the last one and set the flag. With 90 bars in 100 slots, a
    // click on slot 95 gives bar 89 and nBeyondLast 1.
    if (nSlot >= w.nCount)
    {
        nBeyondLast = 1;
        nSlot = w.nCount - 1;
    }
    if (nSlot < 0)
        nSlot = 0;
    SetBarPosition(pos, w.pBars, w.nFirst, w.nFirst + nSlot);
    if (nPanel <= 0)
        pos.value = YToValue(rcInner, pt.y, m_dMax[0], m_dMin[0]);
    else
    {
        CIndicatorBase* pInd = GetSubChart(nPanel - 1);
        // Leaves before nPanel is used as an index into m_dMin and m_dMax. The bar fields of pos
        // are filled by now, its value is not.
        if (pInd == NULL || nPanel >= 7)
            return TRUE;
        pos.value = pInd->PanelYToValue(rcInner, pt.y);
    }
    const int i = nPanel < 0 ? 0 : nPanel;
    pos.value = Clamp(pos.value, m_dMin[i], m_dMax[i]);
    return TRUE;
}

// The result says whether pos.bar is a loaded bar, including those left of the screen, and not
// whether pt was written. With bClamp a foreign bar still gets coordinates: moved to the nearest
// visible bar, or left off screen when bKeep is set too. Without bClamp it gives 0, 0.
BOOL CTAObj::PointToScreen(int nPanel, const RECT& rcPanel, int nSpacing, POINT& pt, const ChartPos& pos,
                           BOOL bClamp, BOOL bKeep)
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w))
        return FALSE;
    const BOOL bValid = pos.bar >= -w.nFirst && pos.bar < w.nCount;
    int nSlot = pos.bar;
    if (bClamp && !bKeep)
        nSlot = std::max(0, std::min(nSlot, w.nCount - 1));
    if (!bValid && !bClamp)
    {
        pt.x = pt.y = 0;
        return FALSE;
    }
    // BarToX gets buffer indexes here, so both the bar and the two ends of the range are offset by
    // nFirst.
    const int nLast = w.nFirst + w.nSlots - 1;
    if (nLast < w.nFirst)
        return bValid;
    const CRect rcInner = GetInnerPlotRect(rcPanel, nSpacing);
    pt.x = BarToX(rcInner, w.nFirst + nSlot, w.nFirst, nLast);
    if (nPanel <= 0)
        pt.y = ValueToY(pos.value, rcInner, m_dMax[0], m_dMin[0]);
    else if (CIndicatorBase* pInd = nPanel < 7 ? GetSubChart(nPanel - 1) : NULL)
        pt.y = pInd->ValueToPanelY(rcInner, pos.value);
    return bValid;
}

// Always places x on a visible bar, but writes y only when it falls inside the plot area.
// Otherwise pt.y keeps what the caller put there, so it must hold something sensible beforehand.
BOOL CTAObj::PointToScreenClamped(int nPanel, const RECT& rcPanel, int nSpacing, POINT& pt, const ChartPos& pos)
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w) || w.nSlots <= 0 || w.nCount <= 0 || nPanel > GetSubChartCount())
        return FALSE;
    const int nSlot = std::max(0, std::min(pos.bar, w.nCount - 1));
    const CRect rcInner = GetInnerPlotRect(rcPanel, nSpacing);
    pt.x = BarToX(rcInner, w.nFirst + nSlot, w.nFirst, w.nFirst + w.nSlots - 1);
    int y;
    if (nPanel <= 0)
        y = ValueToY(pos.value, rcInner, m_dMax[0], m_dMin[0]);
    else if (CIndicatorBase* pInd = GetSubChart(nPanel - 1))
        y = pInd->ValueToPanelY(rcInner, pos.value);
    else
        return TRUE;
    if (y >= rcInner.top && y <= rcInner.bottom - 1)
        pt.y = y;
    return TRUE;
}

// Finds a bar again by date and sequence, which stay the same when the window moves, and gives it
// the value dValue. A bar that is no longer loaded yields TRUE with nVisible 0 and leaves pos
// alone.
BOOL CTAObj::LocatePoint(BOOL bAnyValue, INT32 nDate, INT32 nSeq, double dValue, ChartPos& pos, int& nVisible)
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w))
        return FALSE;
    // A date of -10 skips the search and keeps the bar already in pos, so only the value changes.
    if (nDate != -10)
    {
        int nFound = -1;
        for (int i = 0; i < w.nFirst + w.nCount && nFound < 0; ++i)
            if (w.pBars[i].nDate == nDate && GetBarSequence(w.pBars, i) == nSeq)
                nFound = i;
        if (nFound < 0)
        {
            nVisible = 0;
            return TRUE;
        }
        SetBarPosition(pos, w.pBars, w.nFirst, nFound);
    }
    pos.value = dValue;
    // The search also covers bars left of the screen. One at index 3 with nFirst 20 is found as
    // bar -17 and reported as not visible. The value is tested against the price panel's range
    // unless bAnyValue is set.
    nVisible = pos.bar >= 0 && (bAnyValue || (dValue >= m_dMin[0] && dValue <= m_dMax[0])) ? 1 : 0;
    return TRUE;
}

// Moves a point by bars, by pixels or both. nMoveState is 0 for a push against the last bar, 1
// against the first and 2 for an ordinary move. Both pushes return TRUE with the point unchanged;
// otherwise the result says whether it changed. The hit flags and nNewPanel are set but never
// cleared, so the caller must preset them.
BOOL CTAObj::MovePoint(int nPanel, int nPanels, const RECT& rcPanel, const ChartPos& from, ChartPos& to, int nBars,
                       int nPixels, int& nOnLastBar, int& nMoveState, int& nNewPanel, int& nHitBottom, int& nHitTop)
{
    PriceWindow w;
    to = from;
    if (!GetWindow(GetPriceSeries(), w) || w.nCount <= 0 || nPanel < 0 || nPanel >= 7)
        return FALSE;
    const int l = w.nCount - 1;
    if (from.bar == l && nBars > 0)
    {
        nMoveState = 0;
        nOnLastBar = 1;
        return TRUE;
    }
    if (from.bar == 0 && nBars < 0)
    {
        nMoveState = 1;
        return TRUE;
    }
    const int nSlot = std::max(0, std::min(from.bar + nBars, l));
    nOnLastBar = nSlot == l ? 1 : 0;
    SetBarPosition(to, w.pBars, w.nFirst, w.nFirst + nSlot);

    const double dMax = m_dMax[nPanel], dMin = m_dMin[nPanel];
    const CRect rc(rcPanel.left + 1, rcPanel.top, rcPanel.right - 1, rcPanel.bottom - 1);
    const int nBottomRow = rcPanel.bottom - 2;
    int u = 0;
    if (nPixels != 0)
    {
        u = ValueToY(from.value, rc, dMax, dMin) + nPixels;
        // The row is kept inside the panel before it is turned back into a value. For a panel from
        // 100 to 200 it stays within 100 to 198, and reaching either limit is what counts as a hit
        // below.
        u = std::max((int)rcPanel.top, std::min(u, nBottomRow));
        to.value = YToValue(rc, u, dMax, dMin);
    }
    else
        to.value = nPanel == 0 ? (double)to.close : from.value;
    if (nBars == 0 || nPanel >= 1)
        to.value = Clamp(to.value, dMin, dMax);
    // A sideways move on the price panel puts the point on the new bar's close, overriding any
    // pixel move. It is not clamped, so the value can lie outside the shown range. A close of 0
    // keeps the old value.
    if (nBars != 0 && nPanel == 0)
        to.value = to.close != 0 ? (double)to.close : from.value;
    if (nPixels > 0 && u >= nBottomRow)
    {
        nHitBottom = 1;
        // The next panel is proposed only if there is one. At the bottom of the last panel the hit
        // is reported while nNewPanel stays as it was.
        if (nPanel < nPanels - 1)
            nNewPanel = nPanel + 1;
    }
    else if (nPixels < 0 && u <= rcPanel.top)
    {
        nHitTop = 1;
        if (nPanel > 0)
            nNewPanel = nPanel - 1;
    }
    nMoveState = 2;
    return !SamePoint(from, to);
}

// Upper bound for GetInspectorRows: nine fixed rows including the time, at most one cursor row,
// and three for each indicator. The constant 11 leaves one row spare.
int CTAObj::GetInspectorRowCapacity() const
{
    return 11 + 3 * (GetOverlayCount() + GetSubChartCount());
}

// Fills the rows for the bar under the cursor and returns how many were written. It also stores
// that bar in m_nCursorBar as a buffer index, so the call changes state. Points left of the screen
// give no rows.
int CTAObj::GetInspectorRows(CStockKey* pKey, int nFreq, int nCursorPanel, const ChartPos& pos, TALegendRow* pRows,
                             int nCapacity, BOOL bSecondColour, int nDateMode)
{
    PriceWindow w;
    if (pRows == NULL || nCapacity <= 0 || !GetWindow(GetPriceSeries(), w) || pos.bar < 0)
        return 0;
    m_nCursorBar = w.nFirst + pos.bar;
    TALegendRow* pRow = pRows;
    TALegendRow* const pEnd = pRows + nCapacity;
    // The bar is looked up by date and time rather than taken from pos.bar. If it is not found,
    // the prices stay 0 and their rows show N/A.
    const int nFound = FindBarIndex(nFreq, pos.date, pos.time, w.pBars, w.nFirst + w.nCount, nDateMode);
    INT32 nDate = pos.date, nTime = pos.time;
    INT32 nOpen = 0, nHigh = 0, nLow = 0, nClose = 0, nPrev = 0;
    BOOL bValid = FALSE;
    if (nFound >= 0)
    {
        const OVHistData& bar = w.pBars[nFound];
        nDate = bar.nSessionDate > 0 ? bar.nSessionDate : bar.nDate;
        nTime = bar.nTime;
        nOpen = bar.nOpen;
        nHigh = bar.nHigh;
        nLow = bar.nLow;
        nClose = bar.nClose;
        // The previous close may come from a bar left of the screen. The very first bar has none,
        // and the 0 turns both change rows into N/A.
        nPrev = nFound > 0 ? w.pBars[nFound - 1].nClose : 0;
        bValid = bar.nDate != 0 && nOpen != 0 && nHigh != 0 && nLow != 0 && nClose != 0;
    }
    const COLORREF crText = GetColor(kClrText);
    const COLORREF crRows = nDateMode == 4 ? GetColor(bSecondColour ? kClrLine2 : kClrLine1) : crText;
    CString str;
    // Dates are packed as year, month and day in decimal digits, and times likewise: 93005 becomes
    // 09:30:05.
    str.Format("%02d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
    PutRow(pRow, pEnd, "時間", str, crText);
    if (nFreq >= 1 && nFreq <= 7)
    {
        str.Empty();
        if (nTime != 0)
            str.Format("%02d:%02d:%02d", nTime / 10000, nTime / 100 % 100, nTime % 100);
        PutRow(pRow, pEnd, "", str, crText);
    }
    PutRow(pRow, pEnd, "商品名稱", pKey != NULL ? pKey->GetName() : CString(), crRows);
    const INT32 prices[4] = {nOpen, nHigh, nLow, nClose};
    const char* labels[4] = {"開", "高", "低", "收"};
    for (int i = 0; i < 4; ++i)
        PutRow(pRow, pEnd, labels[i], prices[i] > 0 ? PriceText(pKey, prices[i], 1) : CString("N/A"), crRows);
    PutRow(pRow, pEnd, "漲跌", nPrev != 0 ? PriceText(pKey, nClose - nPrev, 1) : CString("N/A"), crRows);
    str = "N/A";
    // Change relative to the previous close: 105 after 100 gives 5.00%.
    if (nPrev != 0)
        str.Format("%.2f%%", (double)(nClose - nPrev) * 100.0 / nPrev);
    PutRow(pRow, pEnd, "漲跌幅", str, crRows);
    const int nExp = pKey != NULL ? pKey->GetDecimalPt() : 0;
    if (nCursorPanel == 0)
    {
        str.Format("%.*f", m_nDecimals[0], pos.value / Pow10(nExp));
        PutRow(pRow, pEnd, "游標", str, crText);
    }
    // GetLegendItems advances pRow itself and is not told where the array ends, so it is called
    // only while three rows are free. An incomplete price bar is passed on as index -1.
    for (int i = 0; i < GetOverlayCount(); ++i)
        if (CIndicatorBase* pInd = GetOverlay(i))
            if (pEnd - pRow >= 3)
                pInd->GetLegendItems(pKey, bValid ? nFound : -1, nExp, nFreq, pRow);
    for (int i = 0; i < GetSubChartCount(); ++i)
    {
        CIndicatorBase* pInd = GetSubChart(i);
        if (pInd == NULL)
            continue;
        // The condition groups as (ID below 3001 or bValid) ? nFound : -1, so those lower IDs get
        // the bar even when its prices are incomplete.
        if (pEnd - pRow >= 3)
            pInd->GetLegendItems(pKey, pInd->GetID() < 3001 || bValid ? nFound : -1, nExp, nFreq, pRow);
        // Panel 0 is the price chart, so sub chart i is panel i + 1. The cursor row directly
        // follows that sub chart's own rows.
        if (i == nCursorPanel - 1)
        {
            str = "N/A";
            if (pInd->GetValueCount() > 0)
            {
                CString strUnit;
                pInd->FormatAxisLabel(pKey, nFreq, pos.value, str, TRUE);
                pInd->FormatCursorValue(pKey, nFreq, pInd->GetPanelMax(), strUnit);
                str += strUnit;
            }
            PutRow(pRow, pEnd, "游標", str, crText);
        }
    }
    return (int)(pRow - pRows);
}

// Compares date and sequence and ignores pos.bar. Loaded bars left of the screen count as well, so
// TRUE does not mean the bar is visible.
BOOL CTAObj::IsBarInWindow(const ChartPos& pos) const
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w))
        return FALSE;
    for (int i = 0; i < w.nFirst + w.nCount; ++i)
        if (w.pBars[i].nDate == pos.date && GetBarSequence(w.pBars, i) == pos.time)
            return TRUE;
    return FALSE;
}

// Takes date and volume from the loaded bar but the four prices from pos, so pos should have been
// filled from that same bar. Without bars strText is left unchanged.
void CTAObj::GetBarInfoText(CStockKey* pKey, const ChartPos& pos, CString& strText) const
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w) || w.nCount <= 0)
        return;
    // Keeps the buffer index valid: too far right becomes the last bar, too far left becomes index
    // 0.
    const int nSlot = pos.bar >= w.nCount ? w.nCount - 1 : std::max(pos.bar, -w.nFirst);
    const OVHistData& bar = w.pBars[w.nFirst + nSlot];
    CString strDate;
    if (m_nFreq < 8)
    {
        const INT32 t = bar.nTime;
        if (m_nFreq == 1)
            strDate.Format("%d日 %02d:%02d:%02d", bar.nDate % 100, t / 10000, t / 100 % 100, t % 100);
        else
            strDate.Format("%d日 %02d:%02d", bar.nDate % 100, t / 10000, t / 100 % 100);
    }
    else
        strDate.Format("%02d/%02d/%02d", bar.nDate / 10000, bar.nDate / 100 % 100, bar.nDate % 100);
    CString strVolume;
    // The missing-volume marker is replaced before scaling, or it would be multiplied by the lot
    // size and shown as a huge negative number.
    const double dVolume = bar.dVolume == -2147483648.0 ? 0 : bar.dVolume * m_nDBLotSize;
    FormatScaleValueBySymbol(pKey, dVolume, strVolume);
    strText.Format("%s %s 開:%s 高:%s 低:%s 收:%s 量:%s", pKey != NULL ? (LPCSTR)pKey->GetName() : "",
                   (LPCSTR)strDate, (LPCSTR)PriceText(pKey, pos.open, 0), (LPCSTR)PriceText(pKey, pos.high, 0),
                   (LPCSTR)PriceText(pKey, pos.low, 0), (LPCSTR)PriceText(pKey, pos.close, 0), (LPCSTR)strVolume);
}

// Stores a buffer index, not a screen position, in line with what GetInspectorRows puts into
// m_nCursorBar.
void CTAObj::SetCursorToLastBar()
{
    PriceWindow w;
    if (GetWindow(GetPriceSeries(), w))
        m_nCursorBar = w.nFirst + w.nCount - 1;
}

// nFlag is written only if the bar is found, so the caller's preset value is the answer for an
// unknown bar.
void CTAObj::IsLastBar(INT32 nDate, INT32 nSeq, int& nFlag) const
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w))
        return;
    for (int i = 0; i < w.nFirst + w.nCount; ++i)
        if (w.pBars[i].nDate == nDate && GetBarSequence(w.pBars, i) == nSeq)
        {
            nFlag = i == w.nFirst + w.nCount - 1 ? 1 : 0;
            return;
        }
}

// Reads the last loaded bar, or the first visible one when bLast is FALSE. The date and sequence
// returned are the pair LocatePoint searches for.
BOOL CTAObj::GetBarInfo(INT32& nClose, INT32& nDate, INT32& nSeq, BOOL bLast) const
{
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w))
        return FALSE;
    const int i = bLast ? w.nFirst + w.nCount - 1 : w.nFirst;
    if (i < 0 || (bLast && w.nCount <= 0))
        return FALSE;
    nClose = w.pBars[i].nClose;
    nDate = w.pBars[i].nDate;
    nSeq = GetBarSequence(w.pBars, i);
    return TRUE;
}

BOOL CTAObj::GetIndicatorValueAt(CKChartModeData* /*pSettings*/, int nIndex, double& dValue, INT32& nDate,
                                 INT32& nSeq, BOOL bLast)
{
    CIndicatorBase* pInd = nIndex >= 0 && nIndex < GetSubChartCount() ? GetSubChart(nIndex) : NULL;
    PriceWindow w;
    if (pInd == NULL || !GetWindow(GetPriceSeries(), w) || w.nCount <= 0)
        return FALSE;
    INT32 nClose = 0;
    if (!GetBarInfo(nClose, nDate, nSeq, bLast))
        return FALSE;
    dValue = 0;
    if (FindSeries(GetIndicatorType(pInd->GetID()), pInd->GetParamText(), NULL) == NULL)
        return TRUE;
    const int nBar = bLast ? w.nFirst + w.nCount - 1 : w.nFirst;
    // Walks back to the nearest valid value, starting no further than the values reach. The value
    // may therefore belong to an earlier bar than the returned date.
    for (int i = std::min(nBar, pInd->GetValueCount() - 1); i >= 0; --i)
    {
        const double v = pInd->GetLineValue(i, 0);
        if (pInd->IsValidValue(v, 0))
        {
            dValue = v;
            break;
        }
    }
    return TRUE;
}

// Works out text and position of the two crosshair labels. The crosshair state is stored before
// any check, so it is updated even when the slot has no bar and the labels are left untouched.
void CTAObj::CalcCursorLabels(CStockKey* pKey, CKChartModeData* /*pSettings*/, CDC* /*pDC*/, const RECT& rcPanel,
                              int nSpacing, int nSlot, double dValue, int nPanel, int xValue, int yDate,
                              CString& strValue, POINT& ptValue, CString& strDate, POINT& ptDate)
{
    m_rcCross = rcPanel;
    m_dCrossValue = dValue;
    m_nCrossPanel = nPanel;
    m_nCrossX = xValue;
    m_nCrossY = yDate;
    PriceWindow w;
    if (!GetWindow(GetPriceSeries(), w) || nPanel < 0 || nPanel >= 7 || nSlot >= w.nCount)
        return;
    const CRect rcInner = GetInnerPlotRect(rcPanel, nSpacing);
    int y = 0;
    if (nPanel == 0)
    {
        const int nExp = pKey != NULL ? pKey->GetDecimalPt() : 0;
        // The raw value is scaled by the symbol's decimal places, then rounded to the number of
        // digits the price axis uses.
        strValue.Format("%.*f", m_nDecimals[0], dValue / Pow10(nExp));
        y = ValueToY(dValue, rcInner, m_dMax[0], m_dMin[0]);
    }
    else if (CIndicatorBase* pInd = GetSubChart(nPanel - 1))
    {
        y = pInd->ValueToPanelY(rcInner, dValue);
        strValue = "N/A";
        if (pInd->GetValueCount() > 0)
            pInd->FormatAxisLabel(pKey, m_nFreq, dValue, strValue, FALSE);
    }
    ptValue.x = xValue;
    ptValue.y = y;
    // Limits a slot far to the left to buffer index 0. Slots past the last bar have already
    // returned above.
    const int nBar = w.nFirst + std::max(nSlot, -w.nFirst);
    const OVHistData& bar = w.pBars[nBar];
    const INT32 nDate = bar.nSessionDate > 0 ? bar.nSessionDate : bar.nDate;
    // A bar without a date shows N/A. Below frequency 8 the label has month, day and time, from 8
    // on the full date without a time.
    if (nDate <= 0)
        strDate = "N/A";
    else if (m_nFreq < 8)
        strDate.Format("%02d/%02d %02d:%02d", nDate / 100 % 100, nDate % 100, bar.nTime / 10000,
                       bar.nTime / 100 % 100);
    else
        strDate.Format("%d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
    // The date label is placed at the bar's own x, while the value label uses the xValue passed
    // in. It sits two pixels below yDate.
    ptDate.x = BarToX(rcInner, nBar, w.nFirst, w.nFirst + w.nSlots - 1);
    ptDate.y = yDate + 2;
}
