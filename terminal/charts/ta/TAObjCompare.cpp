// CTAObj: the compared symbol of the comparison chart: its history loaded up to the host's end,
// today's bar merged, its bars matched to the host's time line, its range and its line.
#include "TAObj.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "KChartModeData.h"
#include "TimeLine.h"
#include "ovStock.h"

#include <objbase.h>

#include <cmath>
#include <cstring>

namespace {

const int kClrBorder = 70;

// A bar counts only with a date and all four prices at 1 or more. Slots that a fetch filled with
// zeros fail here, so they never match a host bar, widen the range or get a point.
BOOL IsValidBar(const OVHistData& b)
{
    return b.nDate >= 1 && b.nOpen >= 1 && b.nHigh >= 1 && b.nLow >= 1 && b.nClose >= 1;
}

// Bars are compared by session day, so a bar stamped on another calendar day still belongs to its
// session. The calendar date stands in when no session date is set.
INT32 SessionDateOf(const OVHistData& b)
{
    return b.nSessionDate > 0 ? b.nSessionDate : b.nDate;
}

// Digits after the point a label step of the price's unit needs.
int StepDecimals(long long nStep, int nDecimalPt)
{
    int n = nDecimalPt;
    // Each trailing zero of the step saves one digit: with 2 decimals a step of 50 needs 1 digit,
    // a step of 100 none and a step of 5 both.
    while (n > 0 && nStep % 10 == 0)
    {
        nStep /= 10;
        --n;
    }
    return n;
}

} // namespace

// Both the end index and the capacity bound the index. MatchHostBars keeps its own indices under
// the same two bounds, which is why its callers use the returned pointer without a null test.
const OVHistData* CTAObj::GetWindowBar(int nIndex) const
{
    CTADataSeries* p = GetPriceSeries();
    if (p == NULL || nIndex < 0 || nIndex >= p->GetEndIndex() || nIndex >= p->GetCapacity())
        return NULL;
    const OVHistData* pBars = static_cast<const OVHistData*>(p->GetBuffer());
    return pBars != NULL ? &pBars[nIndex] : NULL;
}

// Makes the price window fit the wanted layout, then refills it if it must end elsewhere. With
// nBars 100, nExtra 20 and nCount 80 there are 200 slots, the first shown index is 120, a refill
// covers bars 0 to 199 and the window is set to 320 elements.
BOOL CTAObj::LoadCompareHistory(CStockKey* pKey, int nFreq, int nBars, int nCount, int nExtra, int nScroll,
                                BOOL bMerge, INT32 nEndDate, INT32 nEndTime)
{
    if (pKey == NULL || nBars < 0 || nCount < 0 || nExtra < 0)
        return FALSE;
    // The sums are made in 64 bits so that a huge bar count is caught by the limit below instead
    // of overflowing int.
    const long long nSlots = 2LL * nBars;
    const long long nFirst = (long long)nBars + nExtra;
    if (nSlots > 0x3fffffff || nFirst > 0x3fffffff || nCount > nSlots)
        return FALSE;
    CTADataSeries* p = GetPriceSeries();
    // A window of the same layout is kept and only refilled. Any other layout drops all series,
    // and FALSE keeps the live bars, which the merge still needs.
    if (p != NULL && (p->GetSlotCount() != nSlots || p->GetStartIndex() != nCount || p->GetFirstIndex() != nFirst))
    {
        RemoveAllSeries(pKey, FALSE);
        p = NULL;
    }
    if (p == NULL && !LoadHistory(pKey, nFreq, (int)nSlots, nCount, (int)nFirst, 0, bMerge))
        return FALSE;
    p = GetPriceSeries();
    if (p == NULL)
        return FALSE;
    // The window is fetched again when the chart is scrolled, or when merging is on and the host's
    // end is not the acknowledged date. The existing bars are overwritten in place, so the
    // capacity is tested first.
    if (nScroll != 0 || (bMerge && nEndDate != m_nAckDate))
    {
        OVHistData* pBuffer = static_cast<OVHistData*>(p->GetBuffer());
        const int n = nCount + (int)nFirst;
        if (pBuffer == NULL || n > p->GetCapacity() || !FetchHistoryUpTo(pKey, nFreq, pBuffer, n, nEndDate, nEndTime))
            return FALSE;
    }
    return SetSeriesWindow((int)(nSlots + nFirst), (int)nSlots, nCount, (int)nFirst);
}

// Fills all n slots of the caller's buffer with bars up to the end date, where -1 stands for the
// newest. A library failure or a short answer still returns TRUE and leaves zeroed slots; FALSE
// means a missing key or buffer.
BOOL CTAObj::FetchHistoryUpTo(CStockKey* pKey, int nFreq, OVHistData* pBuffer, int n, INT32 nEndDate,
                              INT32 nEndTime)
{
    if (n <= 0)
        return TRUE;
    if (pKey == NULL || pBuffer == NULL)
        return FALSE;
    const BOOL bIntraday = nFreq >= 1 && nFreq < 8;
    // Live minute or tick bars are needed when the end lies past the acknowledged date, or when
    // the newest end is asked for and the first live bar belongs to a later session than that
    // date.
    const BOOL bLiveTail = bIntraday && m_nRtCount > 0 &&
                           ((nEndDate > 0 && m_nAckDate < nEndDate) ||
                            (nEndDate == -1 && m_nAckDate < SessionDateOf(m_pRealtime[0])));
    if (bLiveTail)
    {
        // With -1 there is no date to search for, so the newest live bar is the key, and it is
        // included.
        const INT32 nKeyDate = nEndDate == -1 ? m_pRealtime[m_nRtCount - 1].nDate : nEndDate;
        const INT32 nKeyTime = nEndDate == -1 ? m_pRealtime[m_nRtCount - 1].nTime : nEndTime;
        memset(pBuffer, 0, (size_t)n * sizeof(OVHistData));
        const int k = CopyRealtimeBarsBefore(pBuffer, n, nKeyDate, nKeyTime, TRUE);
        const int nRest = n - k;
        if (nRest > 0)
        {
            OVHistData* pHist = NULL;
            const int r = pKey->GetNewHistData(nFreq, nEndDate, nEndTime, nRest, 0, &pHist, 1, 1);
            // The library's count is limited to 0..nRest, and a negative result or no array counts
            // as 0, so the copy can't run past the room left by the live bars. The array is freed
            // here in each case.
            const int nGot = pHist == NULL || r < 0 ? 0 : (r < nRest ? r : nRest);
            if (nGot > 0)
                memcpy(pBuffer, pHist, (size_t)nGot * sizeof(OVHistData));
            ::CoTaskMemFree(pHist);
        }
        return TRUE;
    }
    OVHistData* pHist = NULL;
    const int r = pKey->GetNewHistData(nFreq, nEndDate, nEndTime, n, 0, &pHist, 1, 1);
    const int nGot = pHist == NULL || r < 0 ? 0 : (r < n ? r : n);
    if (nGot > 0)
        memcpy(pBuffer, pHist, (size_t)nGot * sizeof(OVHistData));
    // The buffer may hold bars of an earlier fetch, so the part the library did not fill is
    // cleared.
    if (nGot < n)
        memset(pBuffer + nGot, 0, (size_t)(n - nGot) * sizeof(OVHistData));
    ::CoTaskMemFree(pHist);
    // The library's bars end at nGot - 1: today's bar is merged at the slot after them.
    if (nEndDate == -1 && nGot > 0)
        MergeTodayBar(nFreq, pBuffer, nGot);
    return TRUE;
}

// Brings today's bar into the last of nPos bars without changing their number. Tick and minute
// frequencies return unchanged, and so does a day chart whose last bar is already today's.
BOOL CTAObj::MergeTodayBar(int nFreq, OVHistData* pBuffer, int nPos)
{
    if (m_pRealtime == NULL || m_nRtCount <= 0)
        return TRUE;
    if (pBuffer == NULL || nPos < 1)
        return FALSE;
    const OVHistData& t = m_pRealtime[0];
    OVHistData& last = pBuffer[nPos - 1];
    const BOOL bDay = nFreq == 8 || nFreq == 11;
    const BOOL bPeriod = nFreq == 9 || nFreq == 10 || nFreq == 12 || nFreq == 13;
    if (!bDay && !bPeriod)
        return TRUE;
    // In a week or month chart today widens the running bar and moves its close, while the open
    // stays. The volume is set, not added: 500 carried and 40 today give 540 however often the
    // merge runs.
    if (bPeriod && IsSamePeriod(SessionDateOf(t), SessionDateOf(last), TRUE))
    {
        if (t.nHigh > last.nHigh)
            last.nHigh = t.nHigh;
        if (t.nLow < last.nLow)
            last.nLow = t.nLow;
        last.nClose = t.nClose;
        last.dVolume = m_dCarriedVolume + t.dVolume;
        return TRUE;
    }
    // For a later session the oldest bar is dropped and the rest move down one: of 200 bars, 1 to
    // 199 go to 0 to 198 and today's takes 199. The shift must come before the write, or the
    // newest stored bar would be lost.
    if (SessionDateOf(last) < SessionDateOf(t))
    {
        if (nPos > 1)
            memmove(pBuffer, pBuffer + 1, (size_t)(nPos - 1) * sizeof(OVHistData));
        pBuffer[nPos - 1] = t;
    }
    return TRUE;
}

// Fills two parallel lists: host[j] is the key index and own[j] the index of the bar matched to
// it. Bars without prices or without a key are left out, so the host indices can have gaps.
int CTAObj::MatchHostBars(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, CArray<int, int>& host,
                          CArray<int, int>& own) const
{
    host.RemoveAll();
    own.RemoveAll();
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL || pKeys == NULL || nKeys <= 0)
        return 0;
    const int nEnd = p->GetEndIndex() < p->GetCapacity() ? p->GetEndIndex() : p->GetCapacity();
    // Day charts over keys of ascending days: the first key of the bar's day by binary search.
    const int nLo = nFrom < 0 ? 0 : nFrom;
    const int nHi = nTo < nKeys ? nTo : nKeys - 1;
    BOOL bDaySearch = (m_nFreq == 8 || m_nFreq == 11) && nLo <= nHi && pKeys[nLo].m_nDate > 0;
    // Binary search needs keys that never step back. Equal neighbours are fine, but one earlier
    // date sends all bars through FindBarByTime instead.
    for (int k = nLo + 1; bDaySearch && k <= nHi; ++k)
        if (pKeys[k].m_nDate < pKeys[k - 1].m_nDate)
            bDaySearch = FALSE;
    for (int i = 0; i < nEnd; ++i)
    {
        const OVHistData& b = pBars[i];
        if (!IsValidBar(b))
            continue;
        const INT32 nDate = SessionDateOf(b);
        int k = -1;
        if (bDaySearch)
        {
            // Lower bound: among keys of the days 3, 4, 4, 6, day 4 ends at index 1, the first of
            // its two. Day 5 ends at index 3, whose day is 6, so the bar has no match.
            int a = nLo, z = nHi + 1;
            while (a < z)
            {
                const int m = a + (z - a) / 2;
                if (pKeys[m].m_nDate < nDate)
                    a = m + 1;
                else
                    z = m;
            }
            k = a <= nHi && pKeys[a].m_nDate == nDate ? a : -1;
        }
        else
            k = FindBarByTime(pKeys, nKeys, nFrom, nTo, nDate, b.nTime, m_nFreq, nKeys);
        if (k < 0 || k >= nKeys)
            continue;
        host.Add(k);
        own.Add(i);
    }
    return (int)host.GetSize();
}

// Widens the range passed in, so the caller must set dMax and dMin beforehand. Only closes count,
// as the comparison is drawn as a line of closes; without a match both values stay as they were.
BOOL CTAObj::GetVisibleRange(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, double& dMax,
                             double& dMin) const
{
    CArray<int, int> host, own;
    if (MatchHostBars(pKeys, nKeys, nFrom, nTo, host, own) == 0)
        return FALSE;
    for (INT_PTR i = 0; i < own.GetSize(); ++i)
    {
        const double v = GetWindowBar(own[i])->nClose;
        if (v > dMax)
            dMax = v;
        if (v < dMin)
            dMin = v;
    }
    return TRUE;
}

// Stores the range that BuildComparePoints maps with, then prepares the axis labels. The range is
// kept and the old labels are cleared even when no new ones can be made, for example with a panel
// too low for one line.
void CTAObj::SetValueRange(CStockKey* pKey, CKChartModeData* pSettings, const CRect& rcPanel, double dMax,
                           double dMin)
{
    m_dMax[0] = m_dKeptMax = dMax;
    m_dMin[0] = m_dKeptMin = dMin;
    m_labelRows.RemoveAll();
    m_labelTexts.RemoveAll();
    CFontEntry* pFont = pSettings != NULL ? pSettings->GetSmallerFont(1) : NULL;
    const int h = pFont != NULL ? pFont->GetHeight() : 0;
    const int r = rcPanel.Height() - 1;
    if (pKey == NULL || h <= 0 || r <= h || !(dMax > dMin) || !std::isfinite(dMax) || !std::isfinite(dMin))
        return;
    // The smallest step of 1, 2 or 5 times a power of ten that keeps labels a line and 4 pixels apart.
    const double dRough = (dMax - dMin) * (h + 4) / r;
    long long nStep = 1;
    // With a range of 1000, a font height of 12 and r of 400 the rough step is 1000 * 16 / 400 =
    // 40. The first pass gives 10, which is too small; the second tries 10, 20 and 50 and stops at
    // 50.
    for (long long nPow = 1; nPow < 1000000000000LL && nStep < dRough; nPow *= 10)
    {
        if (nPow >= dRough)
            nStep = nPow;
        else if (2 * nPow >= dRough)
            nStep = 2 * nPow;
        else if (5 * nPow >= dRough)
            nStep = 5 * nPow;
        else
            nStep = 10 * nPow;
    }
    const int nDecimals = StepDecimals(nStep, pKey->GetDecimalPt());
    m_nDecimals[0] = nDecimals;
    // Labels start at the highest multiple of the step inside the range: 1230 with a step of 50
    // starts at 1200. Rows and texts are added in pairs and share an index.
    for (long long v = (long long)std::floor(dMax / nStep) * nStep; v >= dMin && m_labelRows.GetSize() < 200; v -= nStep)
    {
        CString str;
        FormatAxisValue(pKey, str, (double)v, nDecimals);
        m_labelRows.Add((DWORD)ValueToY((double)v, rcPanel.left, rcPanel.top, rcPanel.right, rcPanel.bottom - 1, dMax,
                                        dMin));
        m_labelTexts.Add(str);
    }
}

// Needs the range from SetValueRange; without one it returns 0 points, although host and own may
// already be filled. Otherwise points[i], host[i] and own[i] belong together.
int CTAObj::BuildComparePoints(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, const CRect& rcSpan,
                               CArray<CPoint, CPoint>& points, CArray<int, int>& host, CArray<int, int>& own) const
{
    points.RemoveAll();
    if (MatchHostBars(pKeys, nKeys, nFrom, nTo, host, own) == 0 || !(m_dMax[0] > m_dMin[0]))
        return 0;
    for (INT_PTR i = 0; i < host.GetSize(); ++i)
    {
        const OVHistData* pBar = GetWindowBar(own[i]);
        const int x = BarToX(rcSpan, host[i], nFrom, nTo);
        // The maximum lies on the top edge and the minimum on the bottom one, rounded to the
        // nearest pixel. With a span from 10 to 210 and a range of 1000 to 2000, a close of 1250
        // gives 150 + 0.5 + 10, so 160.
        const int y = (int)((rcSpan.bottom - rcSpan.top) * (m_dMax[0] - pBar->nClose) / (m_dMax[0] - m_dMin[0]) + 0.5 +
                            rcSpan.top);
        points.Add(CPoint(x, y));
    }
    return (int)points.GetSize();
}

void CTAObj::DrawCompareLine(CDC* pDC, const CArray<CPoint, CPoint>& points, const CArray<int, int>& host,
                             COLORREF crLine, int nWidth)
{
    if (pDC == NULL)
        return;
    CPen pen(PS_SOLID, nWidth < 1 ? 1 : nWidth, crLine);
    CPen* pOld = pDC->SelectObject(&pen);
    for (INT_PTR i = 1; i < points.GetSize() && i < host.GetSize(); ++i)
    {
        // Only neighbouring host bars are joined. For host indices 3, 4, 7, 9, 10 there is a line
        // from 3 to 4 and from 9 to 10, and bar 7 stays alone.
        if (host[i] - host[i - 1] != 1)
            continue;
        pDC->MoveTo(points[i - 1]);
        pDC->LineTo(points[i]);
        // LineTo leaves out its end point, so that pixel is set by hand.
        pDC->SetPixel(points[i], crLine);
    }
    // A lone point still shows.
    for (INT_PTR i = 0; i < points.GetSize() && i < host.GetSize(); ++i)
    {
        const BOOL bPrev = i > 0 && host[i] - host[i - 1] == 1;
        const BOOL bNext = i + 1 < host.GetSize() && host[i + 1] - host[i] == 1;
        if (!bPrev && !bNext)
            pDC->SetPixel(points[i], crLine);
    }
    // The pen must leave the device context before it is destroyed at the end of the method.
    pDC->SelectObject(pOld);
}

void CTAObj::DrawPanelFrame(CDC* pDC, const CRect& rc)
{
    DrawFrame(pDC, rc, GetColor(kClrBorder));
}
