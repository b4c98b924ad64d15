/*
 * Lays out, scales and draws one small price chart with title, time axis, volume bars and a
 * comparison line, and tests whether a point touches a line. Numbers arrive through
 * IMiniChartData, which CMiniChartStock backs with a stock object. Periods and cell rectangle must
 * be set before ComputeLayout, whose rectangles the drawing and hit-testing methods then share.
 * Volumes pass through BuildMinuteVolumes, UpdateMaxVolume and UpdateVolumeAxis, in that order,
 * before DrawVolumeBars. Price lines are scaled around a reference price by a percentage from the
 * caller, so drawing and hit testing agree only when given the same one.
 */
#include "MiniChartCell.h"

#include <algorithm>

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "StockFields.h"
#include "ovStock.h"

namespace {

// Marks a missing number. It is the smallest INT32, so it has to be tested for before any
// subtraction or minimum, where it would pass for a huge negative price.
const INT32 kNoValue = (INT32)0x80000000;

bool HasValue(INT32 v)
{
    return v != kNoValue;
}

// A pen selected for the life of the object.
class CPenScope
{
public:
    CPenScope(CDC* pDC, int nStyle, int nWidth, COLORREF cr) : m_pDC(pDC), m_pen(nStyle, nWidth, cr)
    {
        m_pOld = pDC->SelectObject(&m_pen);
    }
    // The old pen goes back while m_pen still exists, because members are destroyed after this
    // body; GDI does not delete a pen that is still selected.
    ~CPenScope() { m_pDC->SelectObject(m_pOld); }

private:
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOld;
};

} // namespace

// ---- data of a stock data object

INT32 IMiniChartData::CalcPriceDiff(INT32 nPrice, INT32 nReference)
{
    if (!HasValue(nPrice) || !HasValue(nReference))
        return kNoValue;
    return nPrice - nReference;
}

INT32 IMiniChartData::CalcPriceRatio(INT32 nDiff, INT32 nReference)
{
    if (!HasValue(nDiff) || !HasValue(nReference) || nReference <= 0)
        return kNoValue;
    // The result is in hundredths of a percent: a difference of 25 on a reference of 1000 gives
    // 250, or 2.50%. The product is formed as a double so it cannot overflow, and the cast cuts
    // towards zero.
    return (INT32)((double)nDiff * 10000.0 / nReference);
}

INT32 CMiniChartStock::CalcPriceDiff(INT32 nPrice, INT32 nReference)
{
    // The stock object's own calculation takes precedence; the plain subtraction serves just when
    // there is no stock.
    return m_pStock != NULL ? m_pStock->CalcPriceDiff(nPrice, nReference) : IMiniChartData::CalcPriceDiff(nPrice, nReference);
}

INT32 CMiniChartStock::CalcPriceRatio(INT32 nDiff, INT32 nReference)
{
    return m_pStock != NULL ? m_pStock->CalcPriceRatio(nDiff, nReference) : IMiniChartData::CalcPriceRatio(nDiff, nReference);
}

int CMiniChartStock::GetTickCount()
{
    // Without a stock the count is -1, which is why callers test for n <= 0 and not for zero.
    return m_pStock != NULL ? m_pStock->GetTickCurrentIndex(1) : -1;
}

INT32 CMiniChartStock::GetTickField(int nIndex, int nField)
{
    return m_pStock != NULL ? m_pStock->GetTickField(1, nIndex, nField) : kNoValue;
}

BOOL CMiniChartStock::IsQuoteValid()
{
    return m_pStock != NULL && m_pStock->IsQuoteValid();
}

INT32 CMiniChartStock::GetField(int nField)
{
    return m_pStock != NULL ? CStockKeyFields(m_pStock).GetField(nField) : kNoValue;
}

void CMiniChartStock::GetFieldString(int nField, CString& strText)
{
    // Set first, so a cell without a stock still shows a placeholder.
    strText = "--";
    if (m_pStock != NULL)
        CStockKeyFields(m_pStock).GetFieldString(nField, strText, nField == 79 ? 2 : (nField == 78 ? 1 : 0));
}

CString CMiniChartStock::GetID()
{
    return m_pStock != NULL ? CStockKeyFields(m_pStock).GetSymbolID() : CString();
}

// The quote-data manager's name (with the code when asked), else the stock object's own name,
// else the ID alone.
CString CMiniChartStock::GetName()
{
    if (m_pStock == NULL)
        return CString();
    const CString strID = GetID();
    CString strName;
    GetSymbolDisplayName(strName, strID, FALSE);
    // GetSymbolDisplayName hands back the ID when its lookup fails, so a name equal to the ID
    // counts as not found.
    if (!strName.IsEmpty() && strName != strID)
    {
        if (m_bWithCode)
            GetSymbolDisplayName(strName, strID, TRUE);
        return strName;
    }
    const CString strOwn = m_pStock->GetName();
    if (strOwn.IsEmpty() || strOwn == strID)
        return strID;
    if (!m_bWithCode)
        return strOwn;
    CString strText;
    // The full ID is used here, whereas the manager's version above may leave out the default
    // exchange's suffix.
    strText.Format("%s(%s)", (LPCSTR)strOwn, (LPCSTR)strID);
    return strText;
}

int CMiniChartStock::GetSymbolType()
{
    return m_pStock != NULL ? m_pStock->GetSymbolType() : 0;
}

INT32 CMiniChartStock::GetTradeTime(int nSession)
{
    // The value -1 fails the positive-time test in GetTickRange, so a missing stock is treated
    // there as having no such session.
    return m_pStock != NULL ? m_pStock->GetTradeTime(nSession) : -1;
}

// ---- layout

void CMiniChartLayout::Clear()
{
    cellRect.SetRectEmpty();
    titleRect.SetRectEmpty();
    infoRect.SetRectEmpty();
    axisRect.SetRectEmpty();
    chartRect.SetRectEmpty();
    volumeRect.SetRectEmpty();
}

CMiniChartCell::CMiniChartCell()
    : selected(FALSE), m_nHigh(0), m_nLow(0), m_nMaxVolume(0), m_nVolumeAxisMax(0), m_nTitleMode(0),
      m_nLineWidth(2), m_nCompareWidth(1), m_pColors(NULL)
{
    for (int i = 0; i < 2; ++i)
    {
        // A start or end of -1 means the period is not set; TimeToX then puts every time at the
        // left edge.
        m_periodKey[i] = -1;
        m_periodStart[i] = -1;
        m_periodEnd[i] = -1;
    }
}

CMiniChartCell::~CMiniChartCell()
{
}

// Drops ranges, volumes and period times, and the rectangles too unless bKeepLayout is set. Period
// keys, line widths and the selected flag survive. SetPeriods must be called again before times
// can be mapped.
CColorSet* CMiniChartCell::Reset(CColorSet* pColors, BOOL bKeepLayout)
{
    for (int i = 0; i < 2; ++i)
        m_periodStart[i] = m_periodEnd[i] = -1;
    m_nHigh = m_nLow = 0;
    m_nMaxVolume = m_nVolumeAxisMax = 0;
    ClearMinuteVolumes();
    if (!bKeepLayout)
        m_layout.Clear();
    m_nTitleMode = 0;
    m_pColors = pColors;
    return pColors;
}

// Times are in seconds, as the hour and minute steps elsewhere show. A second period of 0 to 0
// means that the chart has one period only.
void CMiniChartCell::SetPeriods(int nKey0, int nStart0, int nEnd0, int nKey1, int nStart1, int nEnd1)
{
    m_periodKey[0] = nKey0;
    m_periodStart[0] = nStart0;
    m_periodEnd[0] = nEnd0;
    m_periodKey[1] = nKey1;
    m_periodStart[1] = nStart1;
    m_periodEnd[1] = nEnd1;
}

void CMiniChartCell::GetPeriod(int i, int& nKey, int& nStart, int& nEnd) const
{
    if (i < 0 || i > 1)
    {
        // An index outside 0 and 1 zeroes the times but leaves nKey as the caller had it.
        nStart = nEnd = 0;
        return;
    }
    nKey = m_periodKey[i];
    nStart = m_periodStart[i];
    nEnd = m_periodEnd[i];
}

// Tells whether a time range overlaps the period with this key; the first slot with a matching key
// decides. Touching ends count: for a period of 34200 to 41400, both 33000 to 34200 and 41400 to
// 42000 are inside. An empty range or an empty period never matches.
BOOL CMiniChartCell::IsTimeRangeInPeriod(int nKey, int nFrom, int nTo) const
{
    for (int i = 0; i < 2; ++i)
    {
        if (nKey != m_periodKey[i])
            continue;
        const int s = m_periodStart[i], e = m_periodEnd[i];
        if (nFrom == nTo || s == e)
            return FALSE;
        return nFrom < s ? nTo >= s : nFrom <= e;
    }
    return FALSE;
}

void CMiniChartCell::SetCellX(int nLeft, int nRight)
{
    m_layout.cellRect.left = nLeft;
    m_layout.cellRect.right = nRight;
}

void CMiniChartCell::SetCellY(int nTop, int nBottom)
{
    m_layout.cellRect.top = nTop;
    m_layout.cellRect.bottom = nBottom;
}

// Splits the cell into title, info, chart, volume and axis areas. FALSE means an empty cell
// rectangle. A cell that is merely too low returns TRUE with the areas left empty, which the
// drawing methods take as nothing to draw.
BOOL CMiniChartCell::ComputeLayout(CDC* pDC, CFontEntry* pFont, int nTitleHeight, BOOL bWithVolume)
{
    CMiniChartLayout& l = m_layout;
    l.titleRect.SetRectEmpty();
    l.infoRect.SetRectEmpty();
    l.axisRect.SetRectEmpty();
    l.chartRect.SetRectEmpty();
    l.volumeRect.SetRectEmpty();
    if (l.cellRect.IsRectEmpty())
        return FALSE;
    CRect r = l.cellRect;
    r.DeflateRect(1, 1);
    const CSize label = pFont != NULL ? pFont->GetTextExtent(pDC, "00:00") : CSize(0, 0);
    const int w = label.cx, h = label.cy;
    // The left edge moves in by half a time label, so a label centred on the chart's first column
    // still fits into the axis area, which starts that much further left.
    r.left += w / 2;
    if (r.Height() < nTitleHeight + 2 * h)
        return TRUE;
    // For a cell of 0,0 to 200,150, a 30 by 12 label and a title height of 20, the title spans y 1
    // to 21, the chart 23 to 131 and the axis 137 to 149. The chart starts at x 16, the axis at x
    // 1.
    l.titleRect = CRect(r.left, r.top, r.right, r.top + nTitleHeight);
    l.axisRect = CRect(r.left - w / 2, r.bottom - h, r.right, r.bottom);
    l.chartRect = CRect(r.left, l.titleRect.bottom + 2, r.right, l.axisRect.top - h / 2);
    // The info line lies inside the chart, one pixel below its top, and is cut off at the chart's
    // bottom.
    l.infoRect = CRect(l.chartRect.left, l.chartRect.top + 1, l.chartRect.right,
                       std::min<int>(l.chartRect.top + 1 + nTitleHeight, l.chartRect.bottom));
    // Volume shares the lower half of the chart area and takes no room from the price line. In the
    // example above it spans y 77 to 131.
    if (bWithVolume)
        l.volumeRect = CRect(l.chartRect.left, l.chartRect.bottom - l.chartRect.Height() / 2, l.chartRect.right,
                             l.chartRect.bottom);
    return TRUE;
}

// Accepts widths 1 to 5; another value restores the defaults of 2 and 1. The comparison line is
// one pixel thinner than the main line but at least 1.
void CMiniChartCell::SetLineWidth(int nWidth)
{
    if (nWidth < 1 || nWidth > 5)
    {
        m_nLineWidth = 2;
        m_nCompareWidth = 1;
        return;
    }
    m_nLineWidth = nWidth;
    m_nCompareWidth = nWidth == 1 ? 1 : nWidth - 1;
}

void CMiniChartCell::GetTitleRects(CRect& rcTitle, CRect& rcInfo) const
{
    rcTitle = m_layout.titleRect;
    rcInfo = m_layout.infoRect;
}

void CMiniChartCell::GetTitleArea(BOOL bWithInfo, CRect& rc) const
{
    rc = m_layout.titleRect;
    // An empty info rectangle is left out, so the area is then the title alone.
    if (bWithInfo && !m_layout.infoRect.IsRectEmpty())
        rc.UnionRect(&rc, &m_layout.infoRect);
}

// ---- mappings

int CMiniChartCell::TimeToX(int l, int, int r, int, int nTime) const
{
    // The two periods are joined without the gap between them. With 34200 to 41400 and 46800 to
    // 54000, l = 0 and r = 241, time 50400 has offset 7200 + 3600 = 10800 of 14400 and lands at x
    // = 180.
    const int s0 = m_periodStart[0], e0 = m_periodEnd[0], s1 = m_periodStart[1], e1 = m_periodEnd[1];
    if (s0 == -1 || e0 == -1)
        return l;
    const BOOL bOne = s1 == 0 && e1 == 0;
    const int len0 = e0 - s0, len1 = bOne ? 0 : e1 - s1;
    const int total = len0 + len1;
    if (total <= 0)
        return l;
    int offset;
    // With one period, times outside it are clamped to its ends.
    if (bOne)
        offset = std::max<int>(s0, std::min<int>(nTime, e0)) - s0;
    else if (nTime >= s0 && nTime <= e0)
        offset = nTime - s0;
    else if (nTime >= s1 && nTime <= e1)
        offset = len0 + nTime - s1;
    else if (s0 < s1 && nTime >= s0)
        offset = len0;
    else
        offset = 0;
    // The last column is r - 1, as the right edge is exclusive. The product is 64 bits wide
    // because pixels times seconds can exceed an int.
    return l + (int)((long long)(r - 1 - l) * offset / total);
}

int CMiniChartCell::XToTime(int x, int l, int, int r, int) const
{
    const int s0 = m_periodStart[0], e0 = m_periodEnd[0], s1 = m_periodStart[1], e1 = m_periodEnd[1];
    const BOOL bOne = s1 == 0 && e1 == 0;
    // These two edge tests also protect the division below: past them x lies strictly between l
    // and r - 1, so the divisor is at least 2.
    if (x <= l)
        return s0;
    if (x >= r - 1)
        return bOne ? e0 : e1;
    const int len0 = e0 - s0, len1 = bOne ? 0 : e1 - s1;
    const int offset = (int)((long long)(x - l) * (len0 + len1) / (r - l - 1));
    // The reverse of TimeToX: x = 180 in its example gives offset 10800, which is past the first
    // 7200 and so becomes 46800 + 3600 = 50400. The join itself belongs to the end of the first
    // period.
    return offset <= len0 ? s0 + offset : s1 + offset - len0;
}

int CMiniChartCell::PriceToY(double dPrice, double dHigh, double dLow) const
{
    const CRect& c = m_layout.chartRect;
    // Equal bounds would divide by zero, so the top row is returned.
    if (dHigh == dLow)
        return c.top;
    // Pixel rows grow downwards: dLow falls on the last row, bottom - 1, and dHigh on the top row.
    // Prices outside the range are clamped to these rows, so a line never leaves the chart.
    const int y = (int)((c.bottom - 1) - (dPrice - dLow) * (c.bottom - 1 - c.top) / (dHigh - dLow));
    return std::max<int>((int)c.top, std::min<int>(y, (int)c.bottom - 1));
}

BOOL CMiniChartCell::YToPrice(int y, double dHigh, double dLow, double& dPrice) const
{
    const CRect& c = m_layout.chartRect;
    // On FALSE dPrice is left untouched. A chart one row high has no height to divide by.
    if (dHigh == dLow || c.bottom - 1 == c.top)
        return FALSE;
    dPrice = dHigh - (double)(y - c.top) * (dHigh - dLow) / (c.bottom - 1 - c.top);
    // The clamp expects dHigh to be the greater bound; with the two swapped it would return dLow
    // for every row.
    dPrice = std::max<double>(dLow, std::min<double>(dPrice, dHigh));
    return TRUE;
}

int CMiniChartCell::VolumeToY(int nVolume, int, int t, int, int b, int nAxisMax)
{
    if (nAxisMax == 0)
        return b - 1;
    // For t = 77, b = 131 and a volume of 50 on an axis of 100, the bar's top is 130 - 53 * 50 /
    // 100 = 104. A volume above the axis maximum is held at t.
    const int y = (int)((b - 1) - (long long)(b - 1 - t) * nVolume / nAxisMax);
    return std::max<int>(y, t);
}

BOOL CMiniChartCell::PriceScale(INT32 nReference, int nPercent, double& dHigh, double& dLow)
{
    if (!HasValue(nReference) || nReference <= 0)
        return FALSE;
    // nPercent is in hundredths of a percent, like the result of CalcPriceRatio. A reference of
    // 1000 and nPercent 200 give a range of 980.05 to 1020.05.
    dHigh = nReference * ((nPercent + 0.5) * 0.0001 + 1);
    dLow = nReference - nReference * (nPercent - 0.5) * 0.0001;
    return TRUE;
}

// ---- data

INT32 CMiniChartCell::ReferencePrice(IMiniChartData* pData)
{
    if (pData == NULL)
        return kNoValue;
    // Field 6 is the preferred reference. Without a positive value there, the first tick with a
    // positive price stands in, and kNoValue is returned when there is none, also for null data.
    const INT32 nRef = pData->GetField(6);
    if (HasValue(nRef) && nRef > 0)
        return nRef;
    const int n = pData->GetTickCount();
    for (int i = 0; i < n; ++i)
    {
        const INT32 p = pData->GetTickField(i, 48);
        if (HasValue(p) && p > 0)
            return p;
    }
    return kNoValue;
}

// Rebuilds high and low from the full tick list, so unlike UpdatePriceRange it can also narrow the
// range. On FALSE the stored range stays as it was.
BOOL CMiniChartCell::RecomputePriceRange(IMiniChartData* pData, BOOL& bChanged)
{
    bChanged = FALSE;
    const INT32 nRef = ReferencePrice(pData);
    const int n = pData != NULL ? pData->GetTickCount() : 0;
    if (n <= 0 || !HasValue(nRef))
        return FALSE;
    int hi = 0, lo = 0;
    for (int i = 0; i < n; ++i)
    {
        const INT32 p = pData->GetTickField(i, 48);
        if (!HasValue(p) || p <= 0)
            continue;
        // Zero means that no price has been seen yet; it cannot clash with a real one because
        // prices of zero or less are skipped above.
        if (hi == 0)
            hi = lo = p;
        hi = std::max<int>(hi, (int)p);
        lo = std::min<int>(lo, (int)p);
    }
    // Ticks exist but none has a price: the range collapses to the reference, so that later steps
    // still have a non-zero high and low.
    if (hi == 0)
        hi = lo = nRef;
    bChanged = hi != m_nHigh || lo != m_nLow;
    m_nHigh = hi;
    m_nLow = lo;
    return TRUE;
}

// Widens the range by the last tick alone. It must run for each new tick; if several arrive
// between two calls, the earlier ones are missed and RecomputePriceRange is needed.
BOOL CMiniChartCell::UpdatePriceRange(IMiniChartData* pData, BOOL& bChanged)
{
    bChanged = FALSE;
    const int n = pData != NULL ? pData->GetTickCount() : 0;
    if (n <= 0 || !HasValue(ReferencePrice(pData)))
        return FALSE;
    const INT32 p = pData->GetTickField(n - 1, 48);
    if (!HasValue(p) || p <= 0)
        return FALSE;
    const int hi = m_nHigh == 0 ? p : std::max<int>(m_nHigh, (int)p);
    const int lo = m_nLow == 0 ? p : std::min<int>(m_nLow, (int)p);
    bChanged = hi != m_nHigh || lo != m_nLow;
    m_nHigh = hi;
    m_nLow = lo;
    return TRUE;
}

BOOL CMiniChartCell::GetPercentRange(IMiniChartData* pData, int& nHighPercent, int& nLowPercent)
{
    const INT32 nRef = ReferencePrice(pData);
    // The reference test also covers null data, for which ReferencePrice returns kNoValue, so
    // pData can be used below.
    if (m_nHigh == 0 || m_nLow == 0 || !HasValue(nRef))
        return FALSE;
    nHighPercent = pData->CalcPriceRatio(pData->CalcPriceDiff(m_nHigh, nRef), nRef);
    nLowPercent = pData->CalcPriceRatio(pData->CalcPriceDiff(m_nLow, nRef), nRef);
    // When high and low both sit at the reference, the high is raised by one hundredth of a
    // percent, so the two limits differ.
    if (nHighPercent == nLowPercent && nHighPercent == 0 && pData->GetTickCount() > 0)
        nHighPercent = 1;
    return TRUE;
}

void CMiniChartCell::ClearMinuteVolumes()
{
    m_minuteTimes.RemoveAll();
    m_minuteVolumes.RemoveAll();
}

BOOL CMiniChartCell::BuildMinuteVolumes(IMiniChartData* pData)
{
    ClearMinuteVolumes();
    const int n = pData != NULL ? pData->GetTickCount() : 0;
    if (n <= 0)
        return FALSE;
    // Both arrays get the same size and growth step, and an index refers to the same minute in
    // each. They are cut to the real count at the end.
    m_minuteTimes.SetSize(100, 100);
    m_minuteVolumes.SetSize(100, 100);
    int nCount = 0;
    for (int i = 0; i < n; ++i)
    {
        const INT32 t = pData->GetTickField(i, 47);
        const INT32 v = pData->GetTickField(i, 51);
        if (!HasValue(t) || t == 0 || !HasValue(v) || v <= 0)
            continue;
        // Times are rounded down to the minute: ticks at 34205, 34250 and 34265 with volumes 3, 4
        // and 5 become 34200 with 7 and 34260 with 5. Only the latest entry is compared, so ticks
        // have to come in time order for a minute to end up in one entry.
        const UINT minute = (UINT)(t / 60 * 60);
        if (nCount > 0 && m_minuteTimes[nCount - 1] == minute)
            m_minuteVolumes[nCount - 1] += (UINT)v;
        else
        {
            m_minuteTimes.SetAtGrow(nCount, minute);
            m_minuteVolumes.SetAtGrow(nCount, (UINT)v);
            ++nCount;
        }
    }
    m_minuteTimes.SetSize(nCount);
    m_minuteVolumes.SetSize(nCount);
    // TRUE says that there were ticks; the arrays can still be empty when none of them had a time
    // and a positive volume.
    return TRUE;
}

void CMiniChartCell::UpdateMaxVolume()
{
    // The maximum only grows here and BuildMinuteVolumes does not clear it; Reset sets it back to
    // zero.
    for (INT_PTR i = 0; i < m_minuteVolumes.GetSize(); ++i)
        m_nMaxVolume = std::max<int>(m_nMaxVolume, (int)m_minuteVolumes[i]);
}

void CMiniChartCell::UpdateVolumeAxis(BOOL& bChanged)
{
    const int m = m_nMaxVolume;
    // Leaves headroom above the tallest bar: a maximum of 100 gives an axis of 120, 3 gives 4, and
    // no volume at all gives 6. UpdateMaxVolume has to run first, as this reads its result.
    int nAxis = m == 0 ? 6 : (m >= 5 ? (int)(m * 1.2) : m + 1);
    if (nAxis == m)
        nAxis = m + 1;
    bChanged = nAxis != m_nVolumeAxisMax;
    m_nVolumeAxisMax = nAxis;
}

// ---- drawing

COLORREF CMiniChartCell::Color(int nEntry) const
{
    return GetSchemeColor(m_pColors, nEntry);
}

int CMiniChartCell::ChartX(int nTime) const
{
    const CRect& c = m_layout.chartRect;
    return TimeToX(c.left, c.top, c.right, c.bottom, nTime);
}

void CMiniChartCell::FillBackground(CDC* pDC)
{
    if (!m_layout.chartRect.IsRectEmpty())
        pDC->FillSolidRect(&m_layout.chartRect, Color(41));
}

void CMiniChartCell::DrawFrame(CDC* pDC)
{
    if (m_layout.chartRect.IsRectEmpty())
        return;
    CBrush brush(Color(70));
    pDC->FrameRect(&m_layout.chartRect, &brush);
}

void CMiniChartCell::DrawReferenceLine(CDC* pDC, int y)
{
    const CRect& c = m_layout.chartRect;
    // Starts one pixel in, so the frame's left edge is not painted over.
    if (!c.IsRectEmpty())
        DrawDottedLine(pDC, c.left + 1, y, c.right, y, 0xAA, Color(73), Color(20));
}

void CMiniChartCell::DrawLabel(CDC* pDC, const CString& strText, int x, int y, const CRect& rcClip, CFontEntry* pFont,
                               COLORREF crText, COLORREF crBack, UINT nOptions)
{
    // Colours and font are saved and put back, so callers can mix labels with other drawing. A
    // null font draws with whatever is selected.
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    pDC->ExtTextOut(x, y, nOptions | ETO_CLIPPED, &rcClip, strText, NULL);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
}

void CMiniChartCell::DrawTimeAxis(CDC* pDC, CFontEntry* pFont)
{
    const CRect& c = m_layout.chartRect;
    const CRect& a = m_layout.axisRect;
    if (pFont == NULL)
        return;
    const CSize zero = pFont->GetTextExtent(pDC, "0");
    const int gap = std::max<int>((int)zero.cx, 3);
    // A chart narrower than two digits or lower than one gets neither labels nor grid lines.
    if (c.Width() < 2 * zero.cx || c.Height() < zero.cy)
        return;
    BOOL bLabelDrawn = FALSE;
    int nLabelEnd = 0, nLastGrid = INT_MIN;
    for (int p = 0; p < 2; ++p)
    {
        const int s = m_periodStart[p], e = m_periodEnd[p];
        if (s == e || s < 0 || e < 0)
            continue;
        // Rounds up to the first full hour: a start of 34200, half past nine, gives hour 10.
        int nFirstHour = (s + 3599) / 3600;
        // When the second period resumes at the time of day where the first stopped, its first
        // hour is already marked. With a first end of 86400 and a second start of 0, hour 0 is
        // skipped after hour 24.
        if (p == 1 && m_periodEnd[0] % 86400 == s % 86400)
            ++nFirstHour;
        for (int H = nFirstHour; H <= e / 3600; ++H)
        {
            CString strLabel;
            strLabel.Format("%d:00", H);
            const CSize sz = pFont->GetTextExtent(pDC, strLabel);
            const int x = ChartX(H * 3600);
            // A label needs room after the previous one plus the gap, and must end before the axis
            // does. The flag exempts the first label, whose left end may be at or below
            // nLabelEnd's initial zero.
            if ((!bLabelDrawn || x - sz.cx / 2 > nLabelEnd) && x + sz.cx / 2 < a.right)
            {
                DrawLabel(pDC, strLabel, x - sz.cx / 2, a.top, a, pFont, Color(74), Color(20), 0);
                pDC->FillSolidRect(x, c.bottom, 1, sz.cy / 2, Color(74));
                nLabelEnd = x + sz.cx / 2 + gap;
                bLabelDrawn = TRUE;
            }
            // Grid lines do not depend on the label having fitted. They are left out beside the
            // left frame edge, on the right one, and where the hour falls on the column just
            // drawn.
            if (x != c.left + 1 && x != c.right - 1 && x != nLastGrid)
            {
                DrawDottedLine(pDC, x, c.top + 1, x, c.bottom, 0xAA, Color(73), Color(20));
                nLastGrid = x;
            }
        }
    }
}

void CMiniChartCell::DrawVolumeBars(CDC* pDC)
{
    const CRect& v = m_layout.volumeRect;
    // The axis maximum stays zero until UpdateVolumeAxis has run, so nothing is drawn before that.
    if (m_nVolumeAxisMax <= 0 || v.IsRectEmpty())
        return;
    for (INT_PTR i = 0; i < m_minuteTimes.GetSize(); ++i)
    {
        const int nVolume = (int)m_minuteVolumes[i];
        if (nVolume == 0)
            continue;
        const int x = TimeToX(v.left, v.top, v.right, v.bottom, (int)m_minuteTimes[i]);
        const int y = VolumeToY(nVolume, v.left, v.top, v.right, v.bottom, m_nVolumeAxisMax);
        // Bars are one pixel wide and share one colour, so when several minutes fall on the same
        // column the tallest is what shows.
        pDC->FillSolidRect(x, y, 1, v.bottom - y, Color(75));
    }
}

// Draws ticks nFirst to nLast as one line, gathering those that share a pixel column into a few
// strokes instead of a line per tick. The line begins at the reference price in the column where
// the first period starts.
void CMiniChartCell::DrawTicks(CDC* pDC, IMiniChartData* pData, int nFirst, int nLast, INT32 nReference, int nPercent,
                               COLORREF crLine, int nWidth, BOOL bLineToFirst)
{
    double dHigh, dLow;
    if (!PriceScale(nReference, nPercent, dHigh, dLow))
        return;
    CPenScope pen(pDC, PS_SOLID, nWidth, crLine);
    int colX = ChartX(m_periodStart[0]);
    int first = PriceToY(nReference, dHigh, dLow);
    // Rows grow downwards, so lowest holds the greatest y and highest the smallest. A column with
    // rows 50, 58, 44 and 47 is entered at 50, then stroked from 58 to 47 and from 44 to 47.
    int lowest = first, highest = first, last = first;
    pDC->MoveTo(colX, first);
    // A column's ticks: one line to where it starts, then its low and high strokes to its last.
    auto closeColumn = [&]() {
        pDC->LineTo(colX, first);
        if (lowest != last)
        {
            pDC->MoveTo(colX, lowest);
            pDC->LineTo(colX, last);
        }
        if (highest != last)
        {
            pDC->MoveTo(colX, highest);
            pDC->LineTo(colX, last);
        }
    };
    // With bLineToFirst the first usable tick is joined straight to the reference point and opens
    // a new column. Otherwise the reference point itself counts as the start of the first column.
    BOOL bStarted = !bLineToFirst;
    for (int i = nFirst; i <= nLast; ++i)
    {
        const INT32 t = pData->GetTickField(i, 47);
        const INT32 p = pData->GetTickField(i, 48);
        if (!HasValue(t) || t == 0 || !HasValue(p) || p == 0)
            continue;
        const int x = ChartX(t), y = PriceToY(p, dHigh, dLow);
        // Ticks that map to a column left of the current one are dropped, so the line never runs
        // backwards.
        if (x <= 0 || y <= 0 || x < colX)
            continue;
        if (!bStarted)
        {
            pDC->LineTo(x, y);
            bStarted = TRUE;
            colX = x;
            first = lowest = highest = last = y;
            continue;
        }
        if (x == colX)
        {
            if (y > lowest)
                lowest = y;
            else if (y < highest)
                highest = y;
            last = y;
            continue;
        }
        closeColumn();
        // The line into the next column leaves from this column's last tick, not from its low or
        // high.
        pDC->MoveTo(colX, last);
        colX = x;
        first = lowest = highest = last = y;
    }
    // The loop closes a column only when a later one begins, so the final column is drawn here.
    closeColumn();
}

void CMiniChartCell::DrawPriceLine(CDC* pDC, IMiniChartData* pData, int nPercent)
{
    if (pData == NULL || m_layout.chartRect.IsRectEmpty())
        return;
    const INT32 nRef = ReferencePrice(pData);
    const int n = pData->GetTickCount();
    if (!HasValue(nRef) || n <= 0)
        return;
    const INT32 t0 = pData->GetTickField(0, 47), p0 = pData->GetTickField(0, 48);
    // The first tick must have both time and price, or no line is drawn at all.
    if (!HasValue(t0) || t0 == 0 || !HasValue(p0) || p0 == 0)
        return;
    DrawTicks(pDC, pData, 0, n - 1, nRef, nPercent, Color(78), m_nLineWidth, FALSE);
}

// Chooses the ticks of pMark to compare with. They are all used unless pMark has type 13 with a
// positive session 1 time and pData does not; then just those after pMark's session 0 time count.
BOOL CMiniChartCell::GetTickRange(IMiniChartData* pMark, IMiniChartData* pData, int& nFirst, int& nLast)
{
    const int n = pMark->GetTickCount();
    nFirst = 0;
    nLast = n - 1;
    if (n <= 0)
        return FALSE;
    const BOOL bMarkNight = pMark->GetSymbolType() == 13 && pMark->GetTradeTime(1) > 0;
    const BOOL bDataNight = pData != NULL && pData->GetSymbolType() == 13 && pData->GetTradeTime(1) > 0;
    if (!bMarkNight || bDataNight)
        return TRUE;
    // The last four digits are cut off to get hours and minutes: 8451345 gives 845, which is 8 *
    // 3600 + 45 * 60 = 31500 seconds.
    const INT32 hhmm = pMark->GetTradeTime(0) / 10000;
    const int nOpen = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
    int nFound = -1;
    // Searches backwards for the last tick that is not later than that time; a tick without a time
    // also stops the search.
    for (int i = n - 1; i >= 0; --i)
    {
        const INT32 t = pMark->GetTickField(i, 47);
        if (HasValue(t) && t > nOpen)
            continue;
        nFound = i;
        break;
    }
    // At least two ticks must follow the one found, as fewer make no line. Callers must not use
    // the range when this returns FALSE.
    if (nFound < 0 || n - (nFound + 1) < 2)
        return FALSE;
    nFirst = nFound + 1;
    return TRUE;
}

void CMiniChartCell::DrawCompareLine(CDC* pDC, IMiniChartData* pMark, IMiniChartData* pData, int nPercent)
{
    if (pMark == NULL || m_layout.chartRect.IsRectEmpty())
        return;
    const INT32 nRef = ReferencePrice(pMark);
    int nFirst, nLast;
    if (!HasValue(nRef) || !GetTickRange(pMark, pData, nFirst, nLast))
        return;
    // The line is scaled around pMark's own reference but with the shared nPercent, so equal
    // percentage moves of both symbols reach about the same height.
    DrawTicks(pDC, pMark, nFirst, nLast, nRef, nPercent, Color(79), m_nCompareWidth, TRUE);
}

// ---- title

CString CMiniChartCell::FieldText(IMiniChartData* pData, int nField)
{
    CString s;
    if (nField == 47 && pData->GetTickCount() <= 0)
        return "--";
    const INT32 v = pData->GetField(nField);
    // A price of zero counts as missing, while a zero in fields 78 and 79 is a real value and is
    // shown.
    if ((nField == 48 && (!HasValue(v) || v == 0)) || ((nField == 78 || nField == 79) && !HasValue(v)))
        return "--";
    pData->GetFieldString(nField, s);
    return s;
}

int CMiniChartCell::MeasureField(CDC* pDC, IMiniChartData* pData, int nField, CFontEntry* pFont, int nFontSize)
{
    if (pFont == NULL)
        return 0;
    int w = pFont->GetTextExtent(pDC, FieldText(pData, nField)).cx;
    // These two fields reserve room for a mark behind the text, whether or not one is drawn, so
    // the fields after them do not shift when it appears.
    if (nField == 48 || nField == 78)
        w += nFontSize + 2;
    return w;
}

// Draws one field with its colour and mark and returns the width used, or -1 with nothing drawn
// when it does not fit into rcLine. The caller must already have selected pFont, which is used
// here just for measuring, and has to restore the text colour.
int CMiniChartCell::DrawQuoteField(CDC* pDC, IMiniChartData* pData, int nField, CFontEntry* pFont, int x,
                                   const CRect& rcLine, int nFontSize, COLORREF crBack)
{
    const int w = MeasureField(pDC, pData, nField, pFont, nFontSize);
    if (x + w > rcLine.right)
        return -1;
    const CString strText = FieldText(pData, nField);
    const INT32 v = pData->GetField(nField);
    const INT32 nRef = pData->GetField(6);
    const int nMark = nFontSize + 2;
    COLORREF crText = Color(95);
    COLORREF crFill = crBack;
    if (nField == 48)
    {
        if (!HasValue(v) || v == 0)
            crText = Color(27);
        else if (v == pData->GetField(10))
            crFill = Color(31), crText = Color(347);
        else if (v == pData->GetField(11))
            crFill = Color(33), crText = Color(348);
        else if (HasValue(nRef) && nRef > 0)
            crText = Color(v > nRef ? 28 : (v < nRef ? 29 : 27));
        else
            crText = Color(27);
    }
    else if (nField == 78)
        crText = Color(!HasValue(v) || v == 0 ? 27 : (v > 0 ? 28 : 29));
    else if (nField == 79)
    {
        // Field 79 takes its colour from the sign of field 78, so the two cannot show opposite
        // directions.
        const INT32 c = pData->GetField(78);
        crText = Color(HasValue(c) && c > 0 ? 28 : (HasValue(c) && c < 0 ? 29 : 21));
    }
    const CSize sz = pFont->GetTextExtent(pDC, strText);
    CRect rcText(x, rcLine.top, x + sz.cx, rcLine.bottom);
    if (crFill != crBack)
        pDC->FillSolidRect(&rcText, crFill);
    pDC->SetTextColor(crText);
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Centres the mark in the line: with a height of 20 and a font size of 12 the mark is 14 high
    // and starts 3 below the top.
    const int my = rcLine.top + (rcLine.Height() - nMark) / 2;
    if (nField == 78 && HasValue(v) && v != 0)
        DrawTriangleMark(pDC, CRect(x + sz.cx, my, x + sz.cx + nMark, my + nMark), crText, v > 0);
    if (nField == 48 && HasValue(v) && v != 0)
    {
        const int xm = x + sz.cx;
        // The letter takes the mark's place when field 5 is 49. Otherwise the price is compared
        // with field 82, and without a value there the space stays blank.
        if (pData->GetField(5) == 49)
        {
            pDC->SetTextColor(Color(27));
            CRect rcS(xm, rcLine.top, xm + nMark, rcLine.bottom);
            pDC->DrawText("s", &rcS, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        else
        {
            const INT32 prev = pData->GetField(82);
            if (HasValue(prev) && prev != 0)
            {
                if (prev == v)
                    DrawFlatMark(pDC, Color(27), xm, my, nMark, nMark);
                else
                    DrawArrowMark(pDC, prev < v, Color(prev < v ? 28 : 29), xm, my, nMark, nMark, rcLine.Height());
            }
        }
    }
    return w;
}

// Picks how DrawTitle splits its fields: level 0 keeps all in the title line, 1 moves fields 78
// and 79 to the info line, and 2 moves the price as well. With a name 60 wide and a price 62 wide,
// a title narrower than 60 + 62 + 8 = 130 gives level 2.
int CMiniChartCell::ComputeTitleMode(IMiniChartData* pData, CFontEntry* pFieldFont, CFontEntry* pNameFont)
{
    if (pData == NULL || pFieldFont == NULL || pNameFont == NULL)
        return m_nTitleMode = 0;
    const int W = m_layout.titleRect.Width();
    const int name = pNameFont->GetTextExtent(NULL, pData->GetName()).cx;
    // Measured with a fixed font size of 20, so 22 pixels are reserved per mark whatever size
    // DrawTitle is given later.
    const int price = MeasureField(NULL, pData, 48, pFieldFont, 20);
    const int change = MeasureField(NULL, pData, 78, pFieldFont, 20);
    const int pct = MeasureField(NULL, pData, 79, pFieldFont, 20);
    if (name + price + (price + change + pct + 16) + 16 <= W)
        m_nTitleMode = 0;
    else if (name + price + 8 <= W)
        m_nTitleMode = 1;
    else
        m_nTitleMode = 2;
    return m_nTitleMode;
}

namespace {
const int kFieldGap = 8;
}

// Draws the name and then the fields from left to right, on the lines that nTitleMode assigns.
// Both title and info rectangles must be set, and nothing is drawn when the clip rectangle meets
// neither.
void CMiniChartCell::DrawTitle(CDC* pDC, IMiniChartData* pData, int nTitleMode, CFontEntry* pFieldFont,
                               CFontEntry* pNameFont, const CRect& rcClip, int nFontSize)
{
    const CRect& t = m_layout.titleRect;
    const CRect& info = m_layout.infoRect;
    CRect rcMeet;
    if (pData == NULL || pNameFont == NULL || pFieldFont == NULL || t.IsRectEmpty() || info.IsRectEmpty())
        return;
    if (!rcMeet.IntersectRect(&rcClip, &t) && !rcMeet.IntersectRect(&rcClip, &info))
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldBack = pDC->SetBkColor(Color(20));
    const COLORREF crOldText = pDC->SetTextColor(Color(22));
    const CString strName = pData->GetName();
    const CString strID = pData->GetID();
    const COLORREF crName = GetSymbolColor(strID, m_pColors);
    // This is the caller's font and the one restored at the end; the later switch to the field
    // font returns just the name font, so its result is not kept.
    CFont* pOld = pDC->SelectObject(pNameFont->GetFont());
    const int nameWidth = pNameFont->GetTextExtent(pDC, strName).cx;
    CRect rcName(t.left + 2, t.top, t.right, t.bottom);
    pDC->SetTextColor(crName);
    pDC->DrawText(strName, &rcName, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The underline of a selected cell is as long as the name, but no longer than the title line.
    if (selected)
        pDC->FillSolidRect(rcName.left, t.bottom - 2, std::min<int>(nameWidth, (int)rcName.Width()), 1, crName);
    pDC->SelectObject(pFieldFont->GetFont());
    int x = rcName.left + nameWidth + 8;
    CRect rcLine = t;
    COLORREF crBack = Color(20);
    const int fields[] = {48, 78, 79};
    for (int nField : fields)
    {
        // From this field on drawing continues in the info line, which lies on the chart and
        // therefore uses the chart's background colour.
        if ((nTitleMode == 1 && nField == 78) || (nTitleMode == 2 && nField == 48))
        {
            rcLine = info;
            x = info.left + 2;
            crBack = Color(41);
        }
        const int w = DrawQuoteField(pDC, pData, nField, pFieldFont, x, rcLine, nFontSize, crBack);
        // A field that does not fit ends the row; later fields are not tried, even if they are
        // narrower.
        if (w < 0)
            break;
        // Fields of one line stand apart by the gap the title level allows for.
        x += w + kFieldGap;
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
    pDC->SetBkMode(nOldMode);
}

// ---- invalidation

BOOL CMiniChartCell::GetTickSpan(CRect& rc, IMiniChartData* pData, int& nFirst, int& nLast)
{
    // Both stay -1 when no tick has a time, and rc is then not set.
    nFirst = nLast = -1;
    const int n = pData != NULL ? pData->GetTickCount() : 0;
    for (int i = 0; i < n; ++i)
    {
        const INT32 t = pData->GetTickField(i, 47);
        if (!HasValue(t) || t == 0)
            continue;
        if (nFirst < 0)
            nFirst = i;
        nLast = i;
    }
    if (nFirst < 0)
        return FALSE;
    const CRect& c = m_layout.chartRect;
    // The right edge is exclusive, so one is added to include the last tick's column.
    rc = CRect(ChartX(pData->GetTickField(nFirst, 47)), c.top, ChartX(pData->GetTickField(nLast, 47)) + 1, c.bottom);
    return TRUE;
}

// Gives the strip from the nearest earlier column to the last tick, which is what a new tick can
// change. Several ticks may share the last column, so the search goes back until x really drops,
// or else uses the chart's left edge.
BOOL CMiniChartCell::GetLastTickSpan(IMiniChartData* pData, CRect& rc)
{
    const int n = pData != NULL ? pData->GetTickCount() : 0;
    if (n <= 0)
        return FALSE;
    const CRect& c = m_layout.chartRect;
    const int xLast = ChartX(pData->GetTickField(n - 1, 47));
    int xPrev = c.left;
    for (int i = n - 2; i >= 0; --i)
    {
        const int x = ChartX(pData->GetTickField(i, 47));
        if (x < xLast)
        {
            xPrev = x;
            break;
        }
    }
    rc = CRect(xPrev, c.top, xLast + 1, c.bottom);
    return TRUE;
}

BOOL CMiniChartCell::GetLastTickRect(IMiniChartData* pData, CRect& rc)
{
    if (!GetLastTickSpan(pData, rc))
        return FALSE;
    const CRect& c = m_layout.chartRect;
    // Widened by 2 on each side because a line up to 5 wide reaches that far beyond its centre
    // column. At the chart's left edge the rectangle is not extended.
    rc.left = rc.left == c.left ? c.left : rc.left - 2;
    rc.right += 2;
    return TRUE;
}

BOOL CMiniChartCell::GetLastMinuteRect(CRect& rc)
{
    const INT_PTR n = m_minuteTimes.GetSize();
    const CRect& v = m_layout.volumeRect;
    if (n == 0 || v.IsRectEmpty())
        return FALSE;
    const int xLast = TimeToX(v.left, v.top, v.right, v.bottom, (int)m_minuteTimes[n - 1]);
    // Starts at the previous minute's column, or at the left edge when there is just one minute.
    const int xPrev = n > 1 ? TimeToX(v.left, v.top, v.right, v.bottom, (int)m_minuteTimes[n - 2]) : v.left;
    rc = CRect(xPrev, v.top, xLast + 1, v.bottom);
    return TRUE;
}

// ---- hit testing

namespace {

// Whether the segment a-b meets the rectangle: not when both ends lie beyond one of its edges,
// nor when its four corners lie on one side of the segment's line.
BOOL SegmentMeetsRect(CPoint a, CPoint b, const CRect& rc)
{
    // Right and bottom are exclusive in a CRect, so the last pixel inside is one less.
    const int l = rc.left, t = rc.top, r = rc.right - 1, btm = rc.bottom - 1;
    if ((a.x < l && b.x < l) || (a.x > r && b.x > r) || (a.y < t && b.y < t) || (a.y > btm && b.y > btm))
        return FALSE;
    const CPoint corners[4] = {CPoint(l, t), CPoint(r, t), CPoint(l, btm), CPoint(r, btm)};
    int nPos = 0, nNeg = 0;
    for (const CPoint& c : corners)
    {
        const long long cross = (long long)(b.x - a.x) * (c.y - a.y) - (long long)(b.y - a.y) * (c.x - a.x);
        if (cross > 0)
            ++nPos;
        else if (cross < 0)
            ++nNeg;
    }
    // A corner exactly on the line counts for neither side, so a mere touch is a hit. A segment of
    // zero length gives four zeros and is a hit once it has passed the edge test.
    return !(nPos == 4 || nNeg == 4);
}

} // namespace

int CMiniChartCell::TickX(IMiniChartData* pData, int i)
{
    const INT32 t = pData->GetTickField(i, 47);
    // A tick without a time sorts to the left of every x, so the search in FindTickAtX steps over
    // it.
    return HasValue(t) && t != 0 ? ChartX(t) : INT_MIN;
}

// Returns the first tick at or to the right of x, or -1 when all lie to its left. It relies on
// tick columns not decreasing with the index.
int CMiniChartCell::FindTickAtX(IMiniChartData* pData, int x, int nFirst, int nLast)
{
    if (pData == NULL || nFirst < 0 || nLast < nFirst)
        return -1;
    int lo = nFirst, hi = nLast;
    // Coarse steps narrow the range to at most ten ticks.
    while (hi - lo > 10)
    {
        const int n = hi - lo + 1;
        // For 200 ticks with the answer at 73, steps of 20 narrow the range to 60 to 80, then
        // steps of 5 narrow it to 70 to 75, and the scan below finds 73.
        const int step = n < 40 ? 5 : (n < 100 ? n / 5 : n / 10);
        int k = lo + step;
        while (k < hi && TickX(pData, k) < x)
            k += step;
        if (k >= hi)
        {
            lo = k - step;
            break;
        }
        hi = k;
        lo = k - step;
    }
    // Runs to nLast and not to hi, because the stepping may stop without having met a tick that
    // reaches x.
    for (int i = lo; i <= nLast; ++i)
    {
        if (TickX(pData, i) >= x)
            return i;
    }
    return -1;
}

// The return value says whether the centre of rcTest lies in this cell, and bHit whether it
// touches the line. A caller can thus stop at the right cell even when there is no hit. nPercent
// and bMarkRange must match those used for drawing.
BOOL CMiniChartCell::HitTestLine(IMiniChartData* pData, const CRect& rcTest, int nPercent, BOOL bMarkRange,
                                 IMiniChartData* pCell, BOOL& bHit)
{
    bHit = FALSE;
    const CPoint pt = rcTest.CenterPoint();
    if (!m_layout.cellRect.PtInRect(pt))
        return FALSE;
    if (pData == NULL || m_layout.chartRect.IsRectEmpty())
        return TRUE;
    const INT32 nRef = ReferencePrice(pData);
    double dHigh, dLow;
    int nFirst = 0, nLast = pData->GetTickCount() - 1;
    if (nLast < 0 || !PriceScale(nRef, nPercent, dHigh, dLow))
        return TRUE;
    if (bMarkRange && !GetTickRange(pData, pCell, nFirst, nLast))
        return TRUE;
    int i = FindTickAtX(pData, pt.x, nFirst, nLast);
    // A point to the right of the last tick is tested against the end of the line.
    if (i < 0)
        i = nLast;
    auto pointOf = [&](int k, CPoint& p) {
        const INT32 t = pData->GetTickField(k, 47), v = pData->GetTickField(k, 48);
        if (!HasValue(t) || t == 0 || !HasValue(v) || v == 0)
            return FALSE;
        p = CPoint(ChartX(t), PriceToY(v, dHigh, dLow));
        return TRUE;
    };
    CPoint p;
    // Ticks without a time or price are not drawn, so the search goes back to the nearest one that
    // is.
    while (i >= nFirst && !pointOf(i, p))
        --i;
    if (i < nFirst)
        return TRUE;
    if (rcTest.PtInRect(p))
    {
        bHit = TRUE;
        return TRUE;
    }
    // The line from the previous drawn point, or from the start of the first period.
    CPoint prev(ChartX(m_periodStart[0]), PriceToY(nRef, dHigh, dLow));
    // These gather the vertical extent of all ticks in p's column; nLow is the greatest y and
    // nHigh the smallest, as in DrawTicks.
    int nLow = p.y, nHigh = p.y;
    for (int k = i - 1; k >= nFirst; --k)
    {
        CPoint q;
        if (!pointOf(k, q))
            continue;
        if (q.x == p.x)
        {
            nLow = std::max<int>(nLow, q.y);
            nHigh = std::min<int>(nHigh, q.y);
            continue;
        }
        prev = q;
        break;
    }
    for (int k = i + 1; k <= nLast; ++k)
    {
        CPoint q;
        if (!pointOf(k, q))
            continue;
        if (q.x != p.x)
            break;
        nLow = std::max<int>(nLow, q.y);
        nHigh = std::min<int>(nHigh, q.y);
    }
    // Tests the two parts DrawTicks makes for a column: the line coming in from the previous
    // column and the vertical stroke. The incoming line is tested to p, the tick found.
    if (SegmentMeetsRect(prev, p, rcTest) || SegmentMeetsRect(CPoint(p.x, nHigh), CPoint(p.x, nLow), rcTest))
        bHit = TRUE;
    return TRUE;
}

int CMiniChartCell::ValueToY(double dValue, double dTop, double dBottom) const
{
    const CRect& c = m_layout.chartRect;
    if (dTop == dBottom)
        return c.top;
    // The same mapping as PriceToY for any value scale: in a chart from row 23 to 131 with values
    // 0 to 100, 50 gives 130 - 53.5, cut to row 76.
    const int y = (int)((c.bottom - 1) - (dValue - dBottom) * ((c.bottom - 1) - c.top) / (dTop - dBottom));
    return std::max<int>((int)c.top, std::min<int>(y, (int)c.bottom - 1));
}

BOOL CMiniChartCell::YToValue(int y, double dTop, double dBottom, double& dValue) const
{
    // Takes over the rules of YToPrice: dTop must be the greater bound, and dValue is unchanged on
    // FALSE.
    return YToPrice(y, dTop, dBottom, dValue);
}

int CMiniChartCell::XToTickIndex(IMiniChartData* pData, int x)
{
    const int n = pData != NULL ? pData->GetTickCount() : 0;
    if (n <= 0)
        return -1;
    const int i = FindTickAtX(pData, x, 0, n - 1);
    // Between two ticks the right one is chosen, and beyond the last tick the last, so -1 is
    // returned just when there are no ticks.
    return i >= 0 ? i : n - 1;
}
