/*
 * Charts daily bid and ask volumes for a symbol as two lines in the upper half, with their
 * difference as bars around a zero line in the lower half. LoadHistory fetches the stored days,
 * FillSeries copies them into m_bid, m_ask and m_diff, and UpdateToday adds the live values in the
 * slot after the last record. CalcScale then sets the value limits from the visible slots, which
 * needs the plot rectangle from CalcLayout. Painting lays out again, draws the frame and scales,
 * and then the series. DrawLowerScale must run before DrawSeries because it sets the band that
 * positions the bars.
 */
#include "TickOpenBAWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickChartDraw.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ovStock.h"

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

IMPLEMENT_DYNCREATE(CTickOpenBAWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickOpenBAWnd, CTickChildWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The smallest 32-bit integer stands for "no value". Field values arrive as INT32 and fit a double
// exactly, so comparing with == is reliable.
const double kNone = -2147483648.0;
const int kTAType = 13;
const int kTAFreq = 8;
const int kFieldDate = 3;
const int kFieldFiveBid = 72, kFieldFiveAsk = 74;
const int kFieldTotalBid = 40, kFieldTotalAsk = 42, kFieldTotalDif = 115;
const UINT kNoneText = 39092;  // "本商品無"
const UINT kTitleText = 39063; // "開盤委買賣"
const int kColorVolume = 34, kChartBG = 41, kChartBorder = 70, kChartSep = 71, kChartGrid = 73,
          kChartTimeLabel = 74, kChartUp = 76, kChartDown = 77;

// Rounds towards minus infinity, where a plain cast would round towards zero: -0.5 gives -1, not
// 0.
long long Floor(double v)
{
    return (long long)std::floor(v);
}

} // namespace

CTickOpenBAWnd::CTickOpenBAWnd()
    : m_pHistory(NULL), m_nCount(0), m_bLoaded(FALSE), m_dBottom(0), m_dTop(0), m_dDiffMin(0), m_dDiffMax(0),
      m_dBandLow(0), m_dBandHigh(0), m_rcPlot(0, 0, 0, 0), m_rcLegend(0, 0, 0, 0), m_rcAxis(0, 0, 0, 0),
      m_rcDates(0, 0, 0, 0)
{
    ClearValues();
}

CTickOpenBAWnd::~CTickOpenBAWnd()
{
    FreeHistory();
}

// The history buffer belongs to this object and is released with the COM task allocator. Clearing
// the pointer and count makes a repeated call harmless.
void CTickOpenBAWnd::FreeHistory()
{
    if (m_pHistory != NULL)
        ::CoTaskMemFree(m_pHistory);
    m_pHistory = NULL;
    m_nCount = 0;
}

void CTickOpenBAWnd::ClearValues()
{
    // The arrays have kMaxDays + 1 slots, the extra one leaving room for today after a full
    // history.
    std::fill(m_bid, m_bid + kMaxDays + 1, 0.0);
    std::fill(m_ask, m_ask + kMaxDays + 1, 0.0);
    std::fill(m_diff, m_diff + kMaxDays + 1, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Data

int CTickOpenBAWnd::GetTickKind() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return -1;
    // Maps the symbol type to the tick kind used in the tick calls. A result of -1 makes DrawAll
    // show the "no data" text and UpdateToday do nothing.
    switch (pKey->GetSymbolType())
    {
    case 1: case 3: case 16: case 23: case 24: return 8;
    case 2: case 4: case 6: case 9: case 11: case 20: return 2;
    default: return -1;
    }
}

// Dates are numbers of the form yyyymmdd, and 0 stands for "no record", so callers can pass a slot
// outside the history.
long CTickOpenBAWnd::GetRecordDate(int i) const
{
    if (m_pHistory == NULL || i < 0 || i >= m_nCount)
        return 0;
    return reinterpret_cast<const OVOpenBARecord*>(m_pHistory)[i].nDate;
}

// Replaces the stored days with those of the current symbol. The old data goes first, so an early
// return leaves an empty chart and not the previous symbol's values.
void CTickOpenBAWnd::LoadHistory()
{
    FreeHistory();
    ClearValues();
    m_dBottom = m_dTop = m_dDiffMin = m_dDiffMax = m_dBandLow = m_dBandHigh = 0;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || GetTickModeData() == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CTickMeasureDC dc(this);
    // CalcScale needs the plot width to know how many slots are visible. The limits were just
    // zeroed, so this pass uses the default axis width; painting lays out again with the real
    // labels.
    CalcLayout(&dc, rc);
    BYTE* pBuffer = NULL;
    int nLayout = 0;
    const int n = pKey->GetNewTAData(kTAType, kTAFreq, "", -1, kMaxDays, &pBuffer, &nLayout, 1);
    // The slots hold 99 days and today.
    m_pHistory = pBuffer;
    // A negative result counts as empty, and the upper cap guarantees that index m_nCount is still
    // inside the arrays for today's slot.
    m_nCount = pBuffer != NULL ? std::max(0, std::min(n, (int)kMaxDays)) : 0;
    m_bLoaded = TRUE;
}

// Converts the raw records into the three series. It clears all slots first, today's included, so
// live values have to be written afterwards by UpdateToday.
void CTickOpenBAWnd::FillSeries()
{
    ClearValues();
    CStockKey* pKey = GetStockKey();
    // Type 2 values are shown in units of ten thousand: a raw 123450000 becomes 12345.
    const double dScale = pKey != NULL && pKey->GetSymbolType() == 2 ? 0.0001 : 1.0;
    const OVOpenBARecord* r = reinterpret_cast<const OVOpenBARecord*>(m_pHistory);
    for (int i = 0; r != NULL && i < m_nCount; ++i)
    {
        double b = r[i].dBid * dScale, a = r[i].dAsk * dScale;
        // Written as a negated test so that NaN is replaced by 0 as well as negative values.
        if (!(b >= 0))
            b = 0;
        if (!(a >= 0))
            a = 0;
        m_bid[i] = b;
        m_ask[i] = a;
        m_diff[i] = b - a;
    }
}

// Writes the live values into the slot after the history and returns TRUE only if one of them
// changed, which lets OnDataNotify skip needless repaints.
BOOL CTickOpenBAWnd::UpdateToday()
{
    CStockKey* pKey = GetStockKey();
    const int k = GetTickKind();
    if (pKey == NULL || k < 0)
        return FALSE;
    const int n = pKey->GetTickCurrentIndex(k);
    const int nType = pKey->GetSymbolType();
    // Falls back to the symbol's own field when there is no current tick or the caller passes a
    // negative tick index.
    auto read = [&](int nField, int nTick) -> double {
        const INT32 v = n < 0 || nTick < 0 ? pKey->GetField(nField) : pKey->GetTickField(k, nTick, nField);
        return (double)v;
    };
    double b = 0, a = 0, d = 0;
    BOOL bDiffOwn = FALSE;
    switch (nType)
    {
    case 1:
        b = read(kFieldFiveBid, 0);
        a = read(kFieldFiveAsk, 0);
        break;
    case 2:
        b = read(kFieldTotalBid, 0);
        a = read(kFieldTotalAsk, 0);
        d = read(kFieldTotalDif, 0);
        // For these types the difference has its own field and is not computed as bid minus ask.
        bDiffOwn = TRUE;
        break;
    case 3:
        // Type 3 takes tick 1 once the current index has reached 2; until then the -1 makes read
        // use the symbol's field.
        b = read(kFieldFiveBid, n < 2 ? -1 : 1);
        a = read(kFieldFiveAsk, n < 2 ? -1 : 1);
        break;
    case 6: case 9: case 11:
        b = read(kFieldTotalBid, 0);
        a = read(kFieldTotalAsk, 0);
        d = read(kFieldTotalDif, 0);
        bDiffOwn = TRUE;
        break;
    default:
        return FALSE;
    }
    BOOL bCleared = FALSE;
    // A missing or negative side becomes 0, and bCleared remembers that the pair is incomplete.
    if (b == kNone || b < 0)
    {
        b = 0;
        bCleared = TRUE;
    }
    if (a == kNone || a < 0)
    {
        a = 0;
        bCleared = TRUE;
    }
    // With one side missing, the difference is forced to 0. A bid of 500 without an ask would
    // otherwise draw a bar of 500.
    if (!bDiffOwn)
        d = bCleared ? 0 : b - a;
    else if (d == kNone || bCleared)
        d = 0;
    // Same factor as in FillSeries, so today lines up with the history. It is applied after the
    // kNone tests, since a scaled kNone would no longer match.
    if (nType == 2)
    {
        b *= 0.0001;
        a *= 0.0001;
        d *= 0.0001;
    }
    const int s = Slot(m_nCount);
    const BOOL bChanged = m_bid[s] != b || m_ask[s] != a || m_diff[s] != d;
    m_bid[s] = b;
    m_ask[s] = a;
    m_diff[s] = d;
    return bChanged;
}

// Turns the time value in the date field into local yyyymmdd, the form used by the records, so the
// two can be compared directly. Returns 0 when there is no usable time.
long CTickOpenBAWnd::GetTodayDate() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return 0;
    const INT32 t = pKey->GetField(kFieldDate);
    if (t <= 0)
        return 0;
    const time_t tt = (time_t)t;
    struct tm* p = localtime(&tt);
    if (p == NULL)
        return 0;
    return (p->tm_year + 1900) * 10000L + (p->tm_mon + 1) * 100L + p->tm_mday;
}

// Today counts as present once a tick index of at least 1 exists, or when the live slot already
// holds a nonzero bid or ask.
BOOL CTickOpenBAWnd::HasTodayData() const
{
    CStockKey* pKey = GetStockKey();
    const int k = GetTickKind();
    if (pKey != NULL && k >= 0 && pKey->GetTickCurrentIndex(k) >= 1)
        return TRUE;
    return m_bid[Slot(m_nCount)] != 0 || m_ask[Slot(m_nCount)] != 0;
}

// An empty plot gives -1, so the methods that divide by this count raise it to at least 1 first.
int CTickOpenBAWnd::GetSlotCount() const
{
    return m_rcPlot.Width() / kSlotWidth - 1;
}

// Gives the visible slots as a half-open range from nFirst up to, but not including, nEnd. Returns
// FALSE without history; callers also have to check for an empty range.
BOOL CTickOpenBAWnd::GetVisibleRange(int& nFirst, int& nEnd) const
{
    nFirst = nEnd = 0;
    if (m_nCount <= 0)
        return FALSE;
    const long nLast = GetRecordDate(m_nCount - 1);
    const long nToday = GetTodayDate();
    // If the last record is already today's, no live slot is added, or the day would appear twice.
    // If it is older, the live slot is added once it has data. If it is later than today's date,
    // the range stays empty.
    if (nLast == nToday)
        nEnd = m_nCount;
    else if (nLast < nToday)
        nEnd = HasTodayData() ? m_nCount + 1 : m_nCount;
    else
        nEnd = 0;
    // Keeps the newest slots: with nEnd 50 and 20 slots, drawing starts at 31.
    nFirst = std::max(0, nEnd - GetSlotCount() + 1);
    return TRUE;
}

// Finds the extremes of the visible slots and rounds them to steps that suit the grid. The upper
// limits go to m_dBottom and m_dTop, the difference limits to m_dDiffMin and m_dDiffMax.
void CTickOpenBAWnd::CalcScale()
{
    m_dBottom = m_dTop = m_dDiffMin = m_dDiffMax = 0;
    if (m_nCount <= 0)
        return;
    const int S = GetSlotCount();
    // Today joins the scale only when both sides are nonzero; a half-filled pair would drag the
    // lower limit to 0.
    const int i = m_nCount + (m_bid[Slot(m_nCount)] != 0 && m_ask[Slot(m_nCount)] != 0 ? 1 : 0);
    const int nFirst = std::max(0, i - S + 1);
    double hi = m_bid[Slot(nFirst)], lo = hi;
    double dmn = m_diff[Slot(nFirst)], dmx = dmn;
    for (int j = nFirst; j < i; ++j)
    {
        const int s = Slot(j);
        hi = std::max(hi, std::max(m_bid[s], m_ask[s]));
        lo = std::min(lo, std::min(m_bid[s], m_ask[s]));
        dmn = std::min(dmn, m_diff[s]);
        dmx = std::max(dmx, m_diff[s]);
    }
    double top, bottom = 0;
    if (hi - lo > 0)
    {
        // Leaves 7 percent of room at both ends. Values from 200 to 950 give 186 to 1016.5.
        top = hi * 1.07;
        bottom = lo - lo * 0.07;
    }
    else
        top = dmn + 2;
    // Selects the rounding step s below: 5 for small values, 50 for a top above 100, and 100 for a
    // top above 1000 or for small volumes whose lowest difference is beyond 1000 in size.
    double f = 1;
    if (top > 100 && top <= 1000)
        f = 10;
    else if (top > 1000 || (top <= 100 && std::fabs(dmn) > 1000))
        f = 20;
    const long long s = (long long)(5 * f);
    // The bottom is rounded down to a step and the range up to one. With step 100, 186 and 1016.5
    // become 100 and 1100.
    if (Floor(bottom) % s != 0)
        bottom = f * (double)(Floor(bottom) / s) * 5;
    if (Floor(top - bottom) % s != 0)
        top = bottom + f * (double)(Floor(top - bottom) / s + 1) * 5;
    // Raises the top until a quarter of the range is a whole number of steps: 100 to 1100 has a
    // quarter of 250, so the top climbs to 1300 for a quarter of 300. The quarter grows by 1 every
    // four rounds, so 4 * s rounds pass through each remainder and the guard is enough.
    for (int nGuard = 0; Floor((top - bottom) * 0.25) % s != 0 && nGuard < 4 * s + 4; ++nGuard)
        top += 1;
    // Both ends are pushed outwards by a step. With step 100, differences from -130 to 240 give
    // -200 and 300, and w is the larger size, 300.
    const double dmin = f * (double)(Floor(dmn) / s - 1) * 5;
    const double dmax = f * (double)(Floor(dmx) / s + 1) * 5;
    long long w = Floor(std::max(dmax, -dmin));
    // Rounds w up to a multiple of two steps, so 300 becomes 400 and half of it is still a round
    // label.
    if (w % (2 * s) != 0)
        w = (long long)(f * (double)(w / (2 * s) + 1) * 10);
    m_dDiffMax = dmax > 0 ? (double)w : dmax;
    m_dDiffMin = dmin < 0 ? -(double)w : 0;
    m_dBottom = (double)(long long)bottom;
    m_dTop = (double)(long long)top;
    // Makes the limits symmetric, taking the larger size for both, so that zero falls in the
    // middle of the lower half.
    const double m = std::fabs((double)Floor(m_dDiffMin));
    if (m >= m_dDiffMax)
        m_dDiffMax = -m_dDiffMin;
    else
        m_dDiffMin = -m_dDiffMax;
}

// The absolute value is taken because a font height can be negative. The result is 0 without a
// font, which the grid count methods handle.
int CTickOpenBAWnd::SmallLine() const
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    return pFont != NULL ? std::abs(pFont->GetHeight()) : 0;
}

// Splits the client area into legend, value axis, date strip and plot. The axis is as wide as the
// widest limit label, so the result depends on CalcScale. The min and max calls keep the
// rectangles from turning inside out in a very small window.
void CTickOpenBAWnd::CalcLayout(CDC* pDC, const CRect& rc)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || rc.IsRectEmpty())
        return;
    CFontEntry* pSmall = pMode->GetSmallerFont(1);
    const int H = pSmall != NULL ? std::abs(pSmall->GetHeight()) + 7 : 10;
    int W = 0;
    const double limits[4] = {m_dBottom, m_dTop, m_dDiffMin, m_dDiffMax};
    BOOL bAllZero = TRUE;
    for (double v : limits)
    {
        CString s;
        s.Format("%d", (int)v);
        if (pSmall != NULL)
            W = std::max(W, (int)pSmall->MeasureText(pDC, s).cx);
        if (v != 0)
            bAllZero = FALSE;
    }
    // Before a scale exists all limits are 0 and a default of 20 is used; with the 7 added, that
    // makes W 27.
    W = bAllZero ? 20 : std::max(W, 10);
    W += 7;
    m_rcLegend.SetRect(std::min(4, (int)rc.right), rc.top, rc.right, std::min((int)rc.top + H, (int)rc.bottom));
    m_rcAxis.SetRect(std::max((int)rc.left, (int)rc.right - W + 3), rc.top, rc.right, rc.bottom);
    m_rcDates.SetRect(rc.left, std::max((int)m_rcLegend.bottom, (int)rc.bottom - H), rc.right, rc.bottom);
    CFontEntry* pText = pMode->GetFont(0);
    const int nText = pText != NULL ? pText->GetTextExtent(pDC, "\xb0\xea").cy : 0;
    const int left = std::min((int)rc.left + 4, (int)m_rcAxis.left - 3);
    const int top = std::min((int)rc.top + nText * 3 / 2, (int)m_rcDates.top);
    // The plot ends 3 pixels left of the axis labels and sits directly on the date strip.
    m_rcPlot.SetRect(left, top, std::max(left, (int)m_rcAxis.left - 3), m_rcDates.top);
}

// Maps a value linearly to a pixel row, larger values higher up. With rows 0 to 100 and values 0
// to 200, 50 gives 100 - 1 - 25 = 74. The two limits are answered exactly, and equal limits return
// the bottom before they could divide by zero.
int CTickOpenBAWnd::ValueToY(double v, double dLow, double dHigh, int nTop, int nBottom)
{
    if (v == dLow)
        return nBottom;
    if (v == dHigh)
        return nTop - 1;
    if (dHigh == dLow)
        return nBottom;
    const int y = (int)std::floor(nBottom - 1 - (nBottom - nTop) * (v - dLow) / (dHigh - dLow));
    return std::max(nTop, std::min(y, nBottom));
}

// Picks into how many bands the upper half is split, from how many text lines fit. The result is
// 0, 1, 2, 4 or 5: a half of 100 pixels with 12-pixel text fits 8 lines and gives 5, and 3 is
// lowered to 2. A value range below 10 allows at most 2.
int CTickOpenBAWnd::UpperGridCount(int nHalf, int nLine) const
{
    if (nLine <= 0)
        return 0;
    int r = nHalf / nLine;
    if (r > 10)
        r = nHalf * 2 / nLine / 3;
    const long long nRange = Floor(m_dTop - m_dBottom);
    if (nRange < 10)
        return std::min(r, 2);
    if (r > 4)
        r = 5;
    r = (int)std::min<long long>(r, nRange);
    return r == 3 ? 2 : r;
}

// Always returns an odd count, so one line falls on zero with as many above as below. With 120
// pixels and 12-pixel text, 120 / 18 allows 6, which becomes 5. When 3 lines or fewer would fit,
// the spacing is tightened to 1.25 text heights.
int CTickOpenBAWnd::LowerGridCount(int nHalf, int nLine)
{
    double b = 1.5 * nLine;
    if (b > 0 && nHalf / b <= 3)
        b = 1.25 * nLine;
    int c = b > 0 ? std::min((int)(nHalf / b), 7) : 0;
    if (c <= 0)
        return 7;
    return c % 2 == 1 ? c : c - 1;
}

int CTickOpenBAWnd::SlotX(int nSlot, int nFirst) const
{
    const int S = std::max(1, GetSlotCount());
    if (nSlot == nFirst)
        return m_rcPlot.left + 1;
    // Multiplying before dividing spreads the rounding over the whole width, so the last slots do
    // not drift to the left.
    return m_rcPlot.left + 3 + m_rcPlot.Width() * (nSlot - nFirst) / S;
}

// Same spacing as SlotX but starting 2 pixels further left, so a line point lies within the
// 7-pixel bar of its day.
int CTickOpenBAWnd::BarX(int nSlot, int nFirst) const
{
    const int S = std::max(1, GetSlotCount());
    return m_rcPlot.left + 1 + m_rcPlot.Width() * (nSlot - nFirst) / S;
}

UINT CTickOpenBAWnd::GetUnitText() const
{
    CStockKey* pKey = GetStockKey();
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    if (nType == 2)
        return 40444;
    if (nType == 6 || nType == 9)
        return 40446;
    return 40445;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CTickOpenBAWnd::DrawNoData(CDC* pDC, const CRect& rcClient)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetLargerFont(1) : NULL;
    if (pFont == NULL)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crText = pDC->SetTextColor(GetColor(TICKCOLOR_BA_TITLE));
    const COLORREF crBack = pDC->SetBkColor(GetColor(TICKCOLOR_BG));
    const CString s = TickString(kNoneText) + TickString(kTitleText);
    pDC->ExtTextOut(rcClient.left, rcClient.top, ETO_CLIPPED, rcClient, s, s.GetLength(), NULL);
    NotePaintedText(s);
    pDC->SetBkColor(crBack);
    pDC->SetTextColor(crText);
    pDC->SelectObject(pOld);
}

void CTickOpenBAWnd::DrawLegend(CDC* pDC)
{
    if (GetStockKey() == NULL)
        return;
    const TickLegendItem items[4] = {{40441, TICKCOLOR_UP, TRUE},
                                     {40442, TICKCOLOR_DOWN, TRUE},
                                     {40443, kColorVolume, TRUE},
                                     {GetUnitText(), TICKCOLOR_TEXT, FALSE}};
    DrawTickLegend(this, pDC, m_rcLegend, items, 4, "--", DT_CENTER);
}

// Centres the label on row y. The text uses the font already selected into pDC, which DrawFrame
// sets to the small one that SmallLine measures.
void CTickOpenBAWnd::AxisLabel(CDC* pDC, int y, int nValue)
{
    CString s;
    s.Format("%d", nValue);
    const int h = SmallLine();
    DrawTickAxisLabel(pDC, s, CRect(m_rcAxis.left, y - h / 2, m_rcAxis.right, y - h / 2 + h), DT_LEFT);
}

void CTickOpenBAWnd::DrawUpperScale(CDC* pDC, int nMiddle)
{
    const int n = UpperGridCount((m_rcPlot.Height()) / 2, SmallLine());
    if (n <= 0)
        return;
    const long long step = Floor((m_dTop - m_dBottom) / n);
    if (step == 0)
        return;
    // The two limits get no line of their own. For 100 to 1300 in 4 bands the step is 300, giving
    // lines at 400, 700 and 1000.
    for (int k = 1; k < n; ++k)
    {
        const long long v = Floor(k * step + m_dBottom);
        const int y = ValueToY((double)v, m_dBottom, m_dTop, m_rcPlot.top, nMiddle);
        AxisLabel(pDC, y, (int)v);
        DrawTickGridLine(this, pDC, m_rcPlot.left + 1, m_rcPlot.right - 1, y);
    }
}

// Draws the scale of the lower half and sets m_dBandLow and m_dBandHigh, the value range
// DrawSeries uses to place the bars.
void CTickOpenBAWnd::DrawLowerScale(CDC* pDC, int nMiddle)
{
    const int c = LowerGridCount(m_rcPlot.Height() / 2, SmallLine());
    const double dRange = m_dDiffMax - m_dDiffMin;
    const long long g = c > 1 ? Floor(dRange / (c - 1)) : Floor(dRange);
    // A range too small for a whole step leaves both band limits at 0, which tells DrawSeries to
    // draw no bars.
    if (g == 0)
    {
        m_dBandLow = m_dBandHigh = 0;
        return;
    }
    // Extends the band by a third of a step beyond the limit so the outermost labels stay clear of
    // the edges. For limits of -400 and 400 with 5 lines, g is 200 and the band reaches about 467.
    m_dBandHigh = g * (m_dDiffMax / g + 1.0 / 3);
    m_dBandLow = -m_dBandHigh;
    const int nTop = nMiddle + 1;
    for (int k = 0; k < c; ++k)
    {
        // 0, g, 2g ... up to c/2, then -g, -2g ...
        const int nHalf = c / 2;
        // With c = 5 and g = 200 this yields 0, 200, 400, -200, -400.
        const long long v = k <= nHalf ? k * g : -(k - nHalf) * g;
        if (v < m_dBandLow || v > m_dBandHigh)
            continue;
        const int y = ValueToY((double)v, m_dBandLow, m_dBandHigh, nTop, m_rcPlot.bottom);
        AxisLabel(pDC, y, (int)v);
        DrawTickGridLine(this, pDC, m_rcPlot.left + 1, m_rcPlot.right - 1, y);
    }
}

void CTickOpenBAWnd::DrawMonthLabels(CDC* pDC)
{
    int nFirst = 0, nEnd = 0;
    if (!GetVisibleRange(nFirst, nEnd) || nEnd <= nFirst)
        return;
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    if (pFont == NULL)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crText = pDC->SetTextColor(GetColor(kChartTimeLabel));
    const COLORREF crBack = pDC->SetBkColor(GetColor(TICKCOLOR_BG));
    const int S = std::max(1, GetSlotCount());
    const long nToday = GetTodayDate();
    // Dropping the last two digits of yyyymmdd leaves year and month. The live slot has no record,
    // so it uses today's date.
    auto monthOf = [&](int nSlot) { return (nSlot < m_nCount ? GetRecordDate(nSlot) : nToday) / 100; };
    // The first visible month gets no mark, since its start may lie left of the plot.
    long nMonth = monthOf(nFirst);
    // Far enough to the left that the first label passes the overlap test.
    int nPrevEnd = -1000;
    for (int i = nFirst; i < nEnd; ++i)
    {
        const long m = monthOf(i);
        if (m == nMonth)
            continue;
        nMonth = m;
        const int x = m_rcPlot.left + 3 + m_rcPlot.Width() * (i - nFirst) / S;
        DrawDottedLine(pDC, x, m_rcPlot.top + 1, x, m_rcPlot.bottom - 1, 0xAA, GetColor(kChartGrid),
                       GetColor(TICKCOLOR_BG));
        CString s;
        s.Format("%4d/%02d", (int)(m / 100), (int)(m % 100));
        const int w = pFont->MeasureText(pDC, s).cx;
        const int nLeft = std::max(0, x - w / 2);
        // A label that would touch the previous one is left out; its dotted line has already been
        // drawn and stays.
        if (nLeft <= nPrevEnd + 1)
            continue;
        pDC->TextOut(nLeft, m_rcPlot.bottom + 4, s);
        NotePaintedText(s);
        nPrevEnd = nLeft + w;
    }
    pDC->SetBkColor(crBack);
    pDC->SetTextColor(crText);
    pDC->SelectObject(pOld);
}

// Draws everything behind the series and returns the row that separates the two halves. A result
// of -1 means there is no room, and DrawAll then leaves the series out.
int CTickOpenBAWnd::DrawFrame(CDC* pDC)
{
    if (m_rcPlot.IsRectEmpty())
        return -1;
    pDC->FillSolidRect(m_rcPlot, GetColor(kChartBG));
    CBrush border(GetColor(kChartBorder));
    pDC->FrameRect(m_rcPlot, &border);
    if (m_rcPlot.Height() < 3 * SmallLine())
        return -1;
    // With an odd height the spare pixel goes to the upper half: 101 rows split into 51 and 50.
    const int nMiddle = m_rcPlot.bottom - m_rcPlot.Height() / 2;
    {
        CPen pen(PS_SOLID, 1, GetColor(kChartSep));
        // Declared after the pen, so it is destroyed first, while the pen still exists.
        CDCSelector sel(pDC);
        sel.SelectPen(&pen);
        pDC->MoveTo(m_rcPlot.left + 1, nMiddle);
        pDC->LineTo(m_rcPlot.right - 1, nMiddle);
    }
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = pDC->SetTextColor(GetColor(TICKCOLOR_TEXT));
    DrawUpperScale(pDC, nMiddle);
    DrawLowerScale(pDC, nMiddle);
    pDC->SetTextColor(crText);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    DrawMonthLabels(pDC);
    pDC->SetBkMode(nMode);
    return nMiddle;
}

// Draws the bid and ask lines above nMiddle and the difference bars below it, for the slots given
// by GetVisibleRange.
void CTickOpenBAWnd::DrawSeries(CDC* pDC, int nMiddle)
{
    int nFirst = 0, nEnd = 0;
    if (m_rcPlot.Height() <= 7 || !GetVisibleRange(nFirst, nEnd) || nEnd <= nFirst)
        return;
    CTickModeData* pMode = GetTickModeData();
    const int nWidth = std::max(1, pMode != NULL ? pMode->GetLineWidth() : 1);
    CDCSelector sel(pDC);
    const double* series[2] = {m_bid, m_ask};
    const int colors[2] = {kChartUp, kChartDown};
    for (int s = 0; s < 2; ++s)
    {
        CPen pen(PS_SOLID, nWidth, GetColor(colors[s]));
        sel.SelectPen(&pen);
        // The first dated slot only moves the pen; lines start from the second, and slots without
        // a date are bridged by a straight line.
        BOOL bStarted = FALSE;
        for (int i = nFirst; i < nEnd; ++i)
        {
            // A day without a date has no point.
            if (i < m_nCount && GetRecordDate(i) <= 0)
                continue;
            const CPoint pt(SlotX(i, nFirst), ValueToY(series[s][Slot(i)], m_dBottom, m_dTop, m_rcPlot.top, nMiddle));
            if (bStarted)
                pDC->LineTo(pt);
            else
                pDC->MoveTo(pt);
            bStarted = TRUE;
        }
        // The pen is destroyed at the end of this pass while sel lives on, so it is let go here
        // before the next one is made.
        sel.SelectPen(NULL);
    }
    if (m_dBandHigh == m_dBandLow)
        return;
    const int y0 = ValueToY(0, m_dBandLow, m_dBandHigh, nMiddle + 1, m_rcPlot.bottom);
    for (int i = nFirst; i < nEnd; ++i)
    {
        const double d = m_diff[Slot(i)];
        if (d == 0)
            continue;
        const int y = ValueToY(d, m_dBandLow, m_dBandHigh, nMiddle + 1, m_rcPlot.bottom);
        const int x = BarX(i, nFirst);
        // Positive bars fill the rows from y to just above y0, negative ones from just below y0 to
        // above y. Row y0 itself stays free as the zero line, and the max calls stop very small
        // differences from giving a negative height.
        if (d > 0)
            pDC->FillSolidRect(x, y, 7, std::max(0, y0 - y), GetColor(kChartUp));
        else
            pDC->FillSolidRect(x, y0 + 1, 7, std::max(0, y - y0 - 1), GetColor(kChartDown));
    }
}

void CTickOpenBAWnd::DrawAll(CDC* pDC, const CRect& rcClient)
{
    if (GetTickKind() < 0)
    {
        DrawNoData(pDC, rcClient);
        return;
    }
    if (GetTickModeData() == NULL)
        return;
    // Repeated for each paint because the axis width follows the labels of the latest scale.
    CalcLayout(pDC, rcClient);
    DrawLegend(pDC);
    const int nMiddle = DrawFrame(pDC);
    if (nMiddle >= 0)
        DrawSeries(pDC, nMiddle);
}

void CTickOpenBAWnd::Draw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    // An empty clip box is replaced by the whole client area, so the background is still filled.
    if (rcClip.IsRectEmpty())
        rcClip = rcClient;
    pDC->FillSolidRect(rcClip, GetColor(TICKCOLOR_BG));
    DrawAll(pDC, rcClient);
}

void CTickOpenBAWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetColor(TICKCOLOR_BG));
    DrawAll(pDC, rcClient);
}

// ---------------------------------------------------------------------------------------------
// Events

void CTickOpenBAWnd::Rescale()
{
    // The limits have to be current before the repaint, because the layout and both scales read
    // them.
    CalcScale();
    RepaintOrMark();
}

void CTickOpenBAWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // LoadHistory frees the old records before it checks the client size, so going on while
    // minimised would throw the chart data away.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    // The width decides how many slots are visible, so the chain runs again in its fixed order:
    // records, series, today, scale.
    LoadHistory();
    FillSeries();
    UpdateToday();
    CalcScale();
    Invalidate(FALSE);
}

void CTickOpenBAWnd::OnSymbolChanged()
{
    // Runs before the type check, so the previous symbol's records are gone even if the new one
    // has no tick kind.
    LoadHistory();
    const int k = GetTickKind();
    CStockKey* pKey = GetStockKey();
    if (k >= 0 && pKey != NULL)
    {
        pKey->UpdateTick(k, 0, 0);
        FillSeries();
        UpdateToday();
        CalcScale();
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickOpenBAWnd::OnShow(BOOL bShown)
{
    // Showing the pane is treated like a change of symbol, so everything is loaded afresh.
    if (bShown)
        OnSymbolChanged();
}

void CTickOpenBAWnd::RefreshNow()
{
    LoadHistory();
    FillSeries();
    CalcScale();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Does as little as the notice allows: a tick update request after an exchange change, a full
// reload when the daily data changes, and just today's slot for quotes and ticks.
void CTickOpenBAWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    if (!bChanged)
        return;
    CStockKey* pKey = GetStockKey();
    const int k = GetTickKind();
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        if (pKey != NULL && k >= 0)
            pKey->UpdateTick(k, 0, 0);
        break;
    case KNN_SUNRISE:
    case KNN_TADATACHANGE:
        LoadHistory();
        FillSeries();
        UpdateToday();
        Rescale();
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
    {
        if (pKey == NULL || k < 0)
            break;
        const int nType = pKey->GetSymbolType();
        // Types 6 and 9 also react to a plain quote update, without a new tick.
        const BOOL bTicks = pKey->IsTickUpdated(k) || ((nType == 6 || nType == 9) && pKey->IsQuoteUpdated());
        // UpdateToday is called only if something arrived, and the chart is rescaled and repainted
        // only if the stored values really differ.
        if (bTicks && UpdateToday())
            Rescale();
        break;
    }
    default:
        break;
    }
}
