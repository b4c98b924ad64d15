/*
 * Paints a line chart of two or three running totals over the trading day, with a legend, a value
 * axis and a time axis. BuildSeries() reads the stock's ticks into parallel arrays and derives a
 * rounded value range, LoadSessions() turns the trade times into seconds of the day, and the
 * drawing code maps both to pixels. Painting reads these members and changes just m_rcPlot, which
 * DrawChart() sets and InvalidateLastSegment() uses later. Reset() comes before a full rebuild
 * because BuildSeries() keeps the old range when there are no ticks.
 */
#include "TickBAChartWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickChartDraw.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CTickBAChartWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBAChartWnd, CTickChildWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const INT32 kNone = OVSTOCK_NOVALUE;
const int kFieldTime = 47;
const int kFieldVolume = 51;
const int kFieldInOut = 53;
const int kFieldTotalBid = 40;
const int kFieldTotalAsk = 42;
const int kFieldTotalMake = 97;
const UINT kNoneText = 39092;  // "本商品無"
const UINT kTitleText = 39062; // "買賣力"
// Colours of the frame's scheme.
const int kChartUp = 76, kChartDown = 77, kChartEven = 78, kChartBorder = 70, kChartBG = 41, kChartGrid = 73,
          kChartTimeLabel = 74;

// Text clipped to a rectangle, its top-left at (x, y).
void DrawClippedText(CDC* pDC, int x, int y, const CRect& rcClip, const CString& strText)
{
    pDC->ExtTextOut(x, y, ETO_CLIPPED, rcClip, strText, strText.GetLength(), NULL);
    CTickChildWnd::NotePaintedText(strText);
}

} // namespace

CTickBAChartWnd::CTickBAChartWnd() : m_dMin(0), m_dMax(0), m_bSecond(FALSE), m_rcPlot(0, 0, 0, 0)
{
    m_nStart[0] = m_nStart[1] = m_nEnd[0] = m_nEnd[1] = 0;
}

CTickBAChartWnd::~CTickBAChartWnd()
{
}

// ---------------------------------------------------------------------------------------------
// Data

int CTickBAChartWnd::GetTickSet() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return -1;
    // Set 1 holds single trades that BuildSeries() adds up itself; set 2 holds totals that it
    // reads as they are. With -1 DrawAll() shows a text in place of the chart.
    switch (pKey->GetSymbolType())
    {
    case 1: return 1;
    case 2: case 4: case 6: case 9: return 2;
    default: return -1;
    }
}

// Session times are left alone; LoadSessions() sets them afresh.
void CTickBAChartWnd::Reset()
{
    m_dMin = m_dMax = 0;
    for (std::vector<double>& s : m_series)
        s.clear();
    m_times.clear();
}

// Rereads the whole tick set on each call. The arrays get one slot per tick, so an index means the
// same tick in all of them. A return before the range is computed leaves m_dMin and m_dMax as they
// were.
void CTickBAChartWnd::BuildSeries()
{
    for (std::vector<double>& s : m_series)
        s.clear();
    m_times.clear();
    const int nSet = GetTickSet();
    CStockKey* pKey = GetStockKey();
    if (nSet < 0 || pKey == NULL)
        return;
    const int n = pKey->GetTickCurrentIndex(nSet);
    if (n <= 0)
        return;
    try
    {
        for (std::vector<double>& s : m_series)
            s.assign((size_t)n, 0.0);
        m_times.assign((size_t)n, 0);
    }
    catch (const std::bad_alloc&)
    {
        // Some arrays may already be sized when memory runs out, so all are emptied to keep their
        // lengths equal.
        for (std::vector<double>& s : m_series)
            s.clear();
        m_times.clear();
        return;
    }
    const BOOL bMake = pKey->GetSymbolType() == 2;
    double a = 0, b = 0;
    for (int i = 0; i < n; ++i)
    {
        const size_t k = (size_t)i;
        const INT32 t = pKey->GetTickField(nSet, i, kFieldTime);
        const BOOL bTime = t != kNone && t > 0;
        // 0 marks a tick without a time, which DrawLines() skips.
        m_times[k] = bTime ? t : 0;
        if (!bTime)
        {
            // A tick without a time repeats the previous values.
            if (i >= 1)
                for (std::vector<double>& s : m_series)
                    s[k] = s[k - 1];
            continue;
        }
        if (nSet == 1)
        {
            CString strSide;
            pKey->GetTickFieldString(1, i, kFieldInOut, strSide, 0);
            // atoi turns an empty or non-numeric text into 0, which adds to neither total.
            const int nSide = atoi(strSide);
            const INT32 nVolume = pKey->GetTickField(1, i, kFieldVolume);
            // The first trade of the day is not counted.
            if (i >= 1 && nVolume != kNone && nVolume > 0)
            {
                if (nSide == 1)
                    a += nVolume;
                else if (nSide == 2)
                    b += nVolume;
            }
            // Side 1 goes to series 1 and side 2 to series 0. The totals are stored for uncounted
            // trades as well, so the lines run level there.
            m_series[1][k] = a;
            m_series[0][k] = b;
        }
        else
        {
            // A field without a value repeats the previous value (0 for the first tick).
            auto take = [&](int nSeries, int nField) {
                const INT32 v = pKey->GetTickField(nSet, i, nField);
                m_series[nSeries][k] = v != kNone ? (double)v : (i >= 1 ? m_series[nSeries][k - 1] : 0.0);
            };
            take(1, kFieldTotalBid);
            take(0, kFieldTotalAsk);
            if (bMake)
                take(2, kFieldTotalMake);
        }
    }
    // Both start at 0, so the range takes in zero even if all values lie above it.
    double dLargest = 0, dSmallest = 0;
    for (const std::vector<double>& s : m_series)
        for (double v : s)
        {
            dLargest = std::max(dLargest, v);
            dSmallest = std::min(dSmallest, v);
        }
    // Headroom of 7 percent: a largest value of 1000 gives 1070 before rounding.
    m_dMax = 1.07 * dLargest;
    m_dMin = dSmallest - 0.07 * dSmallest;
    RoundAxis(m_dMin, m_dMax);
}

// Widens the range until a fifth of it is a multiple of the step c. For 0 to 1070, u is 100 and c
// is 500: the top goes to 1500, whose fifth of 300 is no multiple of 500, then climbs by ones to
// 2500 with a fifth of 500. A range of 0 to 0 passes through unchanged.
void CTickBAChartWnd::RoundAxis(double& dMin, double& dMax)
{
    const double M = dMax;
    double u = 1;
    if (M <= 100)
        u = 1;
    else if (M < 1000)
        u = 10;
    else if (M < 100000)
        u = 100;
    else
        u = 1000;
    const double c = 5 * u;
    const long long nc = (long long)c;
    if ((long long)dMin % nc != 0)
        dMin = std::floor(dMin / c) * c;
    if ((long long)(dMax - dMin) % nc != 0)
        dMax = dMin + (std::floor((dMax - dMin) / c) + 1) * c;
    // Whole divisions of a fifth; the loop ends within five steps of c.
    for (int nGuard = 0; (long long)(0.2 * (dMax - dMin)) % nc != 0 && nGuard < 5 * nc + 5; ++nGuard)
        dMax += 1;
    dMin = (double)(long long)dMin;
    dMax = (double)(long long)dMax;
}

BOOL CTickBAChartWnd::HasSecondSession() const
{
    CStockKey* pKey = GetStockKey();
    return pKey != NULL && pKey->GetTradeTime(1) != -1;
}

int CTickBAChartWnd::GetSessionPadding() const
{
    CStockKey* pKey = GetStockKey();
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    return nType == 2 || nType == 3 || nType == 11 ? 10 : 5;
}

// A trade time packs start and end as HHMMhhmm: 9001330 is 9:00 to 13:30, stored as 32400 and,
// with 5 minutes of padding, 48900 (13:35). A negative time leaves that session at 0.
void CTickBAChartWnd::LoadSessions()
{
    m_nStart[0] = m_nStart[1] = m_nEnd[0] = m_nEnd[1] = 0;
    m_bSecond = FALSE;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    const int nPad = GetSessionPadding();
    for (int i = 0; i < 2; ++i)
    {
        const INT32 t = pKey->GetTradeTime(i);
        if (t == -1 || t < 0)
            continue;
        const int HH = t / 1000000, MM = t / 10000 % 100;
        const int hh = t % 10000 / 100, mm = t % 100;
        // The first session keeps the minutes of its start; the second starts on its full hour.
        m_nStart[i] = i == 0 ? (HH * 60 + MM) * 60 : HH * 3600;
        m_nEnd[i] = (nPad + hh * 60 + mm) * 60;
        if (i == 1)
            m_bSecond = TRUE;
    }
    // The padding belongs after the last session, so it is taken off the first when another
    // follows.
    if (m_bSecond)
        m_nEnd[0] -= nPad * 60;
    // A session that does not end after it starts cannot be laid out.
    if (m_bSecond && m_nEnd[1] <= m_nStart[1])
        m_bSecond = FALSE;
}

// ---------------------------------------------------------------------------------------------
// Layout

int CTickBAChartWnd::SmallDigitHeight() const
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    // GDI font heights can be negative, where the sign selects how the height is matched, hence
    // the absolute value.
    return pFont != NULL ? std::abs(pFont->GetHeight()) : 0;
}

int CTickBAChartWnd::GetLegendHeight(CDC* pDC) const
{
    CFontEntry* pFont = GetTickModeFont(GetTickModeData(), 0);
    return (pFont != NULL ? pFont->GetTextExtent(pDC, "\xb0\xea").cy : 0) + 2;
}

double CTickBAChartWnd::GetDivisionValue(int i) const
{
    // Truncated to a whole number; with a range of 0 to 2500, division 3 is 1500.
    return (double)(long long)(m_dMin + (m_dMax - m_dMin) * 0.2 * i);
}

CString CTickBAChartWnd::ValueLabel(double dValue, int i) const
{
    CString s;
    CStockKey* pKey = GetStockKey();
    // On a flat range all six divisions are equal, so just division 0 gets a label.
    if (pKey == NULL || ((m_dMax - m_dMin) * 0.2 == 0 && i != 0))
        return s;
    FormatStockVolumeField(pKey, s, dValue, kFieldVolume);
    return s;
}

// The width follows the labels and so the value range: a new range can move the plot's left edge
// and with it the x positions of the lines.
int CTickBAChartWnd::GetValueLabelWidth(CDC* pDC)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    if (pFont == NULL)
        return 0;
    int w = pFont->GetDoubleByteWidth();
    if (m_dMax != 0 && (m_dMax - m_dMin) * 0.2 != 0)
    {
        for (int i = 0; i <= 5; ++i)
            w = std::max(w, (int)pFont->MeasureText(pDC, ValueLabel(GetDivisionValue(i), i)).cx);
        w += pFont->MeasureText(pDC, " ").cx + 4;
    }
    return w;
}

int CTickBAChartWnd::GetTimeLabelHeight(CDC* pDC) const
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    return pFont != NULL ? pFont->GetTextExtent(pDC, "0").cy : 0;
}

CRect CTickBAChartWnd::GetPlotRect(CDC* pDC, const CRect& rc, int* pLabelTop)
{
    const int nLegend = GetLegendHeight(pDC);
    const int W = GetValueLabelWidth(pDC);
    const int hd = GetTimeLabelHeight(pDC);
    // One and a half digit heights stay free below the plot for the time labels: with hd 12 and a
    // client bottom of 300 the plot ends at 282 and the labels start at 288. In a very low window
    // the plot still keeps a height of 2.
    CRect rcPlot(rc.left + W, nLegend, rc.right - 3, std::max(nLegend + 2, (int)rc.bottom - 3 * hd / 2));
    if (pLabelTop != NULL)
        *pLabelTop = rcPlot.bottom + hd / 2 < rc.bottom - hd ? (int)rc.bottom - hd : (int)rcPlot.bottom + hd / 2;
    return rcPlot;
}

// Shares the plot width by session length and gives the break between sessions no width: sessions
// of 9000 and 11100 seconds in 400 pixels get 179 and 221.
void CTickBAChartWnd::GetSessionRects(const CRect& rcPlot, CRect& rc1, CRect& rc2) const
{
    rc1 = rcPlot;
    rc2.SetRectEmpty();
    if (!m_bSecond)
        return;
    const long long d1 = m_nEnd[0] - m_nStart[0];
    const long long S = d1 + (m_nEnd[1] - m_nStart[1]);
    if (S <= 0)
        return;
    rc1.right = rcPlot.left + (int)(d1 * rcPlot.Width() / S);
    rc2 = rcPlot;
    rc2.left = rc1.right;
}

// The extra pixel skips the plot's left border. Times outside the session are not clamped and can
// give an x outside rc.
int CTickBAChartWnd::TimeToX(int t, int nStart, int nEnd, const CRect& rc)
{
    if (nEnd <= nStart)
        return rc.left + 1;
    return (int)((long long)rc.Width() * (t - nStart) / (nEnd - nStart)) + rc.left + 1;
}

int CTickBAChartWnd::TickTimeToX(int t, const CRect& rcPlot) const
{
    CRect rc1, rc2;
    GetSessionRects(rcPlot, rc1, rc2);
    // A time in neither session is placed on the first session's scale.
    if (m_bSecond && t >= m_nStart[1] && t <= m_nEnd[1])
        return TimeToX(t, m_nStart[1], m_nEnd[1], rc2);
    return TimeToX(t, m_nStart[0], m_nEnd[0], rc1);
}

int CTickBAChartWnd::ValueToY(double v) const
{
    const CRect& rc = m_rcPlot;
    // Equal limits, as when all values are zero, would divide by zero below.
    if (m_dMax == m_dMin)
        return rc.bottom - 1;
    // In a plot from 20 to 280 with a range of 0 to 2500, the value 1250 lands on 279 - 130 = 149.
    // The highest value would land one pixel above the plot, which the clamp brings back to the
    // top.
    const int y = rc.bottom - 1 - (int)((rc.bottom - rc.top) * (v - m_dMin) / (m_dMax - m_dMin));
    return std::max((int)rc.top, std::min(y, (int)rc.bottom));
}

// texts and colors are parallel lists that DrawLegend() pairs by index, so both need the same
// length.
void CTickBAChartWnd::GetLegendItems(std::vector<UINT>& texts, std::vector<int>& colors) const
{
    texts.clear();
    colors.clear();
    CStockKey* pKey = GetStockKey();
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    if (nType == 2 || nType == 11)
    {
        texts = {40431, 40432, 40433};
        colors = {TICKCOLOR_UP, TICKCOLOR_DOWN, kChartEven};
    }
    else if (nType == 6 || nType == 9)
    {
        texts = {40436, 40437};
        colors = {TICKCOLOR_UP, TICKCOLOR_DOWN};
    }
    else
    {
        texts = {40434, 40435};
        colors = {TICKCOLOR_DOWN, TICKCOLOR_UP};
    }
}

// Lists the full hours of both sessions. Sessions from 9:30 to 12:00 and 13:00 to 16:05 give 10,
// 11, 13, 14, 15 and 16: H1 is 2, so steps up to 2 count from the first start and step 3 begins
// again at the second start.
void CTickBAChartWnd::GetTimeMarks(CDC* pDC, const CRect& rcClient, const CRect& rcPlot, std::vector<CTimeMark>& marks)
{
    marks.clear();
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    CRect rc1, rc2;
    GetSessionRects(rcPlot, rc1, rc2);
    const int d1 = m_nEnd[0] - m_nStart[0];
    if (d1 <= 0)
        return;
    const int H1 = d1 / 3600;
    const int nCount = m_bSecond ? (d1 + m_nEnd[1] - m_nStart[1]) / 3600 + 1 : H1;
    int nPrevRight = rcClient.left;
    BOOL bFirst = TRUE;
    BOOL bSecondSeen = FALSE;
    for (int i = 0; i <= nCount; ++i)
    {
        // A start off the full hour has no mark of its own: 9:00 would lie before a 9:30 start.
        if (i == 0 && m_nStart[0] % 3600 != 0)
            continue;
        CTimeMark m = {0, 0, 0, FALSE, FALSE};
        if (i <= H1)
            m.nHour = m_nStart[0] / 3600 + i;
        else
        {
            m.nHour = m_nStart[1] / 3600 + (i - H1 - 1);
            m.nSession = 1;
            // The hour in which the first session ended can already have its mark from that
            // session.
            if (m.nHour == m_nEnd[0] / 3600)
                continue;
        }
        CString s;
        s.Format("%d:00", m.nHour);
        const int w = pFont != NULL ? pFont->MeasureText(pDC, s).cx : 0;
        const int xh = m.nSession ? TimeToX(m.nHour * 3600, m_nStart[1], m_nEnd[1], rc2)
                                  : TimeToX(m.nHour * 3600, m_nStart[0], m_nEnd[0], rc1);
        m.x = xh;
        const BOOL bSecondFirst = m.nSession == 1 && !bSecondSeen;
        if (m.nSession == 1)
            bSecondSeen = TRUE;
        // Labels are centred on their hour, and one is shown only if it begins to the right of the
        // last one counted, or of the client's left edge for the first.
        const int x = xh - w / 2;
        if (bSecondFirst)
            nPrevRight = x + w; // never drawn, but counts as drawn
        else if (x > nPrevRight)
        {
            m.bLabel = TRUE;
            nPrevRight = x + w;
        }
        // The first mark of a session gets no grid line.
        m.bGrid = !bFirst && !bSecondFirst && rcPlot.Height() > 0;
        bFirst = FALSE;
        marks.push_back(m);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CTickBAChartWnd::DrawLegend(CDC* pDC, const CRect& rc)
{
    std::vector<UINT> texts;
    std::vector<int> colors;
    GetLegendItems(texts, colors);
    std::vector<TickLegendItem> items;
    for (size_t i = 0; i < texts.size(); ++i)
        items.push_back({texts[i], colors[i], TRUE});
    DrawTickLegend(this, pDC, rc, items.data(), (int)items.size(), "-", DT_RIGHT);
}

void CTickBAChartWnd::DrawValueAxis(CDC* pDC)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    if (pFont == NULL)
        return;
    const int hf = SmallDigitHeight();
    const CRect& rc = m_rcPlot;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crOld = pDC->SetTextColor(GetColor(TICKCOLOR_TEXT));
    // Starts low enough that the bottom label passes the spacing test.
    int nPrev = rc.bottom + hf + 2;
    for (int i = 0; i <= 5; ++i)
    {
        const double v = GetDivisionValue(i);
        int y = m_dMax != 0 ? (rc.bottom - 1) - (int)((rc.bottom - 1 - rc.top) * v / m_dMax) : rc.bottom - 1;
        y = std::max((int)rc.top, y);
        // A label needs hf + 1 pixels to the last one drawn. All but the top one must also stay
        // that far below the plot's top, which keeps the space for the top label.
        if (y <= nPrev - (hf + 1) && (i == 5 || y >= rc.top + hf + 1))
        {
            DrawTickAxisLabel(pDC, ValueLabel(v, i), CRect(0, y + hf / 2 - hf, rc.left - 2, y + hf / 2), DT_RIGHT);
            nPrev = y;
        }
        // Grid lines are drawn whether or not their division got a label.
        if (i >= 1 && i <= 4)
            DrawTickGridLine(this, pDC, rc.left + 1, rc.right, y);
    }
    pDC->SetTextColor(crOld);
    pDC->SelectObject(pOld);
}

void CTickBAChartWnd::DrawTimeAxis(CDC* pDC, const CRect& rcClient, int nLabelTop)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    if (pFont == NULL)
        return;
    std::vector<CTimeMark> marks;
    GetTimeMarks(pDC, rcClient, m_rcPlot, marks);
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crOld = pDC->SetTextColor(GetColor(kChartTimeLabel));
    const COLORREF crBack = pDC->SetBkColor(GetColor(TICKCOLOR_BG));
    const int nMode = pDC->SetBkMode(OPAQUE);
    const CRect rcClip(rcClient.left, nLabelTop, rcClient.right, rcClient.bottom);
    for (const CTimeMark& m : marks)
    {
        if (m.bLabel)
        {
            CString s;
            s.Format("%d:00", m.nHour);
            DrawClippedText(pDC, m.x - pFont->MeasureText(pDC, s).cx / 2, nLabelTop, rcClip, s);
        }
        if (m.bGrid)
            DrawDottedLine(pDC, m.x, m_rcPlot.top + 1, m.x, m_rcPlot.bottom - 1, 0xAA, GetColor(kChartGrid),
                           GetColor(TICKCOLOR_BG));
    }
    pDC->SetBkMode(nMode);
    pDC->SetBkColor(crBack);
    pDC->SetTextColor(crOld);
    pDC->SelectObject(pOld);
}

void CTickBAChartWnd::DrawLines(CDC* pDC)
{
    CStockKey* pKey = GetStockKey();
    if (GetTickSet() < 0 || pKey == NULL || m_rcPlot.Height() <= 15 || m_times.empty())
        return;
    const int nType = pKey->GetSymbolType();
    const int nSeries = nType == 2 || nType == 11 ? 3 : 2;
    const int nSet = GetTickSet();
    // Series 0 and 1 swap colours with the tick set: series 0 has the up colour for set 1 and the
    // down colour for set 2.
    const int colors[3] = {nSet == 1 ? kChartUp : kChartDown, nSet == 1 ? kChartDown : kChartUp, kChartEven};
    CTickModeData* pMode = GetTickModeData();
    const int nWidth = std::max(1, pMode != NULL ? pMode->GetLineWidth() : 1);
    CRect rc1, rc2;
    GetSessionRects(m_rcPlot, rc1, rc2);
    for (int s = 0; s < nSeries; ++s)
    {
        const std::vector<double>& v = m_series[s];
        if (v.empty())
            continue;
        CPen pen(PS_SOLID, nWidth, GetColor(colors[s]));
        CPen* pOld = pDC->SelectObject(&pen);
        // The line starts at the left edge with the first tick's value, whatever that tick's time.
        pDC->MoveTo(rc1.left + 1, ValueToY(v[0]));
        for (size_t i = 1; i < v.size() && i < m_times.size(); ++i)
        {
            if (m_times[i] <= 0)
                continue;
            pDC->LineTo(TickTimeToX(m_times[i], m_rcPlot), ValueToY(v[i]));
        }
        // The pen must leave the DC before its destructor deletes the GDI object at the end of
        // this pass.
        pDC->SelectObject(pOld);
    }
}

void CTickBAChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    if (GetStockKey() == NULL || GetTickModeData() == NULL)
        return;
    int nLabelTop = 0;
    // Has to be set before the axes and lines are drawn, since ValueToY() and both axis methods
    // read the member.
    m_rcPlot = GetPlotRect(pDC, rcClient, &nLabelTop);
    if (m_rcPlot.Width() > 0 && m_rcPlot.Height() > 0)
    {
        CBrush border(GetColor(kChartBorder));
        pDC->FrameRect(m_rcPlot, &border);
        CRect rcInside(m_rcPlot);
        rcInside.DeflateRect(1, 1);
        pDC->FillSolidRect(rcInside, GetColor(kChartBG));
        const int nMode = pDC->SetBkMode(TRANSPARENT);
        if (4 * SmallDigitHeight() / 3 < m_rcPlot.Height())
            DrawValueAxis(pDC);
        pDC->SetBkMode(nMode);
        DrawTimeAxis(pDC, rcClient, nLabelTop);
    }
    // Drawn last so that the lines lie above the fill and the grid.
    DrawLines(pDC);
}

void CTickBAChartWnd::DrawAll(CDC* pDC, const CRect& rcClient)
{
    CTickModeData* pMode = GetTickModeData();
    if (GetTickSet() < 0)
    {
        CFontEntry* pFont = pMode != NULL ? pMode->GetLargerFont(1) : NULL;
        if (pFont == NULL)
            return;
        CFont* pOld = pDC->SelectObject(pFont->GetFont());
        const COLORREF crText = pDC->SetTextColor(GetColor(TICKCOLOR_BA_TITLE));
        const COLORREF crBack = pDC->SetBkColor(GetColor(TICKCOLOR_BG));
        DrawClippedText(pDC, rcClient.left, rcClient.top, rcClient, TickString(kNoneText) + TickString(kTitleText));
        pDC->SetBkColor(crBack);
        pDC->SetTextColor(crText);
        pDC->SelectObject(pOld);
        return;
    }
    const int nLegend = GetLegendHeight(pDC);
    // The same width that GetPlotRect() uses, so the legend starts at the plot's left edge.
    const int W = GetValueLabelWidth(pDC);
    DrawLegend(pDC, CRect(W, rcClient.top, rcClient.right, nLegend));
    DrawChart(pDC, rcClient);
}

void CTickBAChartWnd::Draw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    if (rcClip.IsRectEmpty())
        rcClip = rcClient;
    pDC->FillSolidRect(rcClip, GetColor(TICKCOLOR_BG));
    DrawAll(pDC, rcClient);
}

// Fills and draws the whole client area into the caller's DC without looking at its clip box. A
// NULL DC or a missing window draws nothing.
void CTickBAChartWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetColor(TICKCOLOR_BG));
    DrawAll(pDC, rcClient);
}

// Repaints just the strip at the newest tick. That is enough only while the value range, and with
// it the plot and the older points, is unchanged, which OnDataNotify() checks first.
void CTickBAChartWnd::InvalidateLastSegment()
{
    if (m_hWnd == NULL)
        return;
    const size_t n = m_times.size();
    // Without ticks or before a chart has been painted there is no segment to map, so the whole
    // window is repainted or marked.
    if (n == 0 || m_rcPlot.IsRectEmpty())
    {
        RepaintOrMark();
        return;
    }
    // The segment into the newest tick, mapped as the lines are drawn: from the plot's left
    // edge for the first tick.
    CRect rc1, rc2;
    GetSessionRects(m_rcPlot, rc1, rc2);
    int x0 = rc1.left + 1;
    // Starts at the tick before the newest and steps back over ticks without a time; x0 keeps the
    // left edge if none has one.
    for (size_t i = n - 1; i-- > 0;)
    {
        if (m_times[i] > 0)
        {
            x0 = TickTimeToX(m_times[i], m_rcPlot);
            break;
        }
    }
    const int x1 = m_times[n - 1] > 0 ? TickTimeToX(m_times[n - 1], m_rcPlot) : x0;
    CTickModeData* pMode = GetTickModeData();
    const int w = std::max(1, pMode != NULL ? pMode->GetLineWidth() : 1);
    // Widened by the pen width on both sides, since a thick pen also colours pixels beside the end
    // points.
    CRect rc(std::min(x0, x1) - w, m_rcPlot.top, std::max(x0, x1) + w + 1, m_rcPlot.bottom);
    if (GetPaneState())
        SetPaneRedrawPending(TRUE);
    else
        InvalidateRect(rc, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Events

void CTickBAChartWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
}

// UpdateTick() is called before BuildSeries() reads the set; RefreshNow() does the same rebuild
// without that call.
void CTickBAChartWnd::OnSymbolChanged()
{
    Reset();
    CStockKey* pKey = GetStockKey();
    const int nSet = GetTickSet();
    if (nSet >= 0 && pKey != NULL)
        pKey->UpdateTick(nSet, 0, 0);
    BuildSeries();
    LoadSessions();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBAChartWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

void CTickBAChartWnd::RefreshNow()
{
    Reset();
    BuildSeries();
    LoadSessions();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBAChartWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
    {
        if (m_hWnd != NULL)
            Invalidate(FALSE);
        return;
    }
    if (!bChanged)
        return;
    const int nSet = GetTickSet();
    switch (notice.Kind())
    {
    // These two notices just call UpdateTick(); the arrays and the picture stay as they are.
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        if (nSet >= 0)
            pKey->UpdateTick(nSet, 0, 0);
        break;
    case KNN_SUNRISE:
        Reset();
        BuildSeries();
        LoadSessions();
        RepaintOrMark();
        break;
    case KNN_TICKCHANGE:
        if (nSet >= 0 && pKey->IsTickUpdated(nSet))
        {
            // The old range is saved because BuildSeries() overwrites it. With the same range the
            // older points keep their pixels and the strip at the end will do; with a new one the
            // labels, the plot's left edge and the lines can all shift.
            const double dMin = m_dMin, dMax = m_dMax;
            BuildSeries();
            if (dMin == m_dMin && dMax == m_dMax)
                InvalidateLastSegment();
            else
                RepaintOrMark();
        }
        break;
    // Unlike a single new tick, this rebuilds everything, sessions included, and repaints or marks
    // the whole window.
    case KNN_SYMBOLTICKLISTCHANGE:
        if (nSet >= 0 && pKey->IsTickUpdated(nSet))
        {
            Reset();
            BuildSeries();
            LoadSessions();
            RepaintOrMark();
        }
        break;
    default:
        break;
    }
}
