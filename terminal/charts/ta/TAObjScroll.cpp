// CTAObj: scrolling and resizing the price window through keyed history requests that join the
// stored bars with today's live bars.
#include "TAObj.h"

#include "ovStock.h"

#include <objbase.h>

#include <cstdlib>
#include <cstring>

namespace {

// The price window moves by key (date, time and tick sequence), not by shifting an index. The
// scroll and refetch methods read a key from a bar of the current price series, and GetNewKData
// turns it into one malloc'd array with stored bars first and live bars after them. ReplaceWindow
// then fits that array to the window, adds it as the price series, records the keys of its first
// and last bars and ends in RefreshDisplay. Frequencies 9, 10, 12 and 13 are served from history
// alone, without live bars.
BOOL TAObjIsPeriodFreq(int nFreq)
{
    return nFreq == 9 || nFreq == 10 || nFreq == 12 || nFreq == 13;
}

} // namespace

// The index has no upper check, so callers must keep it inside the array. On FALSE the outputs
// keep their old values, which is why callers preset them.
BOOL CTAObj::GetBarKey(const OVHistData* pBars, int nIndex, INT32& nDate, INT32& nTime, INT32& nSeq) const
{
    if (pBars == NULL || nIndex < 0)
        return FALSE;
    const OVHistData& b = pBars[nIndex];
    nDate = m_nFreq >= 1 && m_nFreq <= 7 && b.nSessionDate > 0 ? b.nSessionDate : b.nDate;
    nTime = b.nTime;
    // Other frequencies get sequence 0, so comparing their keys comes down to date and time.
    nSeq = m_nFreq == 1 ? b.nTickSeq : 0;
    return TRUE;
}

const OVHistData* CTAObj::GetRealtimeBar(int nIndex) const
{
    return m_pRealtime != NULL && nIndex >= 0 && nIndex < m_nRtCount ? m_pRealtime + nIndex : NULL;
}

// Both ends are inclusive: 2 to 4 copies three bars. A range that reaches outside the live bars is
// refused as a whole, not clipped, and returns 0.
int CTAObj::CopyRealtimeRange(int nFrom, int nTo, OVHistData* pDest) const
{
    if (pDest == NULL || m_pRealtime == NULL || nFrom < 0 || nTo >= m_nRtCount || nFrom > nTo)
        return 0;
    memcpy(pDest, m_pRealtime + nFrom, (size_t)(nTo - nFrom + 1) * sizeof(OVHistData));
    return nTo - nFrom + 1;
}

// Sets nMatch to 1 for a bar with exactly this key and to 2 for the newest bar before it. With no
// bar at or before the key it returns -1 and leaves nMatch at 0.
int CTAObj::FindRealtimeIndex(INT32 nDate, INT32 nTime, int& nMatch) const
{
    nMatch = 0;
    if (m_pRealtime == NULL || m_nRtCount <= 0)
        return -1;
    // A date of -1 means the end of the live bars. Because the match is 2, a backward copy takes
    // the newest bar whatever bInclude says, and a forward copy starts past it and finds nothing.
    if (nDate == -1) {
        nMatch = 2;
        return m_nRtCount - 1;
    }
    // the bars' keys are those of GetBarKey: a tick without a session date goes by its date
    auto dateOf = [](const OVHistData& b) { return b.nSessionDate > 0 ? b.nSessionDate : b.nDate; };
    for (int i = 0; i < m_nRtCount; ++i)
        if (dateOf(m_pRealtime[i]) == nDate && m_pRealtime[i].nTime == nTime) {
            nMatch = 1;
            return i;
        }
    // Walking from the end makes the first hit the nearest earlier bar, which relies on ascending
    // order. With bars at 90100, 90300 and 90600, a key of 90500 on the same day returns the
    // second.
    for (int i = m_nRtCount - 1; i >= 0; --i) {
        const OVHistData& b = m_pRealtime[i];
        if ((dateOf(b) == nDate && b.nTime < nTime) || dateOf(b) < nDate) {
            nMatch = 2;
            return i;
        }
    }
    return -1;
}

// Returns a malloc'd copy that the caller must free, or NULL with nCount 0 when nothing qualifies.
OVHistData* CTAObj::CopyRealtimeBars(INT32 nDate, INT32 nTime, int nMax, BOOL bBackward, BOOL bInclude,
                                     int& nCount) const
{
    nCount = 0;
    if (m_pRealtime == NULL || m_nRtCount <= 0 || nMax <= 0)
        return NULL;
    int nMatch = 0;
    int i = FindRealtimeIndex(nDate, nTime, nMatch);
    int nFrom, k;
    if (bBackward) {
        if (i >= 0 && nMatch == 1 && !bInclude)
            --i;
        if (i < 0)
            return NULL;
        // The block ends at i and keeps ascending order: i = 9 with nMax = 4 gives k = 4 and nFrom
        // = 6, while i = 2 gives k = 3 from index 0.
        k = i + 1 < nMax ? i + 1 : nMax;
        nFrom = i - k + 1;
    } else {
        // A bar found before the key is not after it.
        if (i >= 0 && (nMatch == 2 || !bInclude))
            ++i;
        // Here every live bar is later than the key, so the forward copy begins with the first
        // one.
        if (i < 0)
            i = 0;
        k = m_nRtCount - i < nMax ? m_nRtCount - i : nMax;
        nFrom = i;
    }
    // Stepping past the newest bar leaves i equal to m_nRtCount, which makes k 0.
    if (k <= 0)
        return NULL;
    OVHistData* p = static_cast<OVHistData*>(malloc((size_t)k * sizeof(OVHistData)));
    if (p == NULL)
        return NULL;
    memcpy(p, m_pRealtime + nFrom, (size_t)k * sizeof(OVHistData));
    nCount = k;
    return p;
}

// Fills the destination from its right end: nSize 10 with three matching bars writes slots 7 to 9
// and leaves 0 to 6 untouched. The return value tells the caller how many slots were written.
int CTAObj::CopyRealtimeBarsBefore(OVHistData* pDest, int nSize, INT32 nDate, INT32 nTime, BOOL bInclude) const
{
    if (pDest == NULL || nSize <= 0)
        return 0;
    int nMatch = 0;
    int i = FindRealtimeIndex(nDate, nTime, nMatch);
    if (i >= 0 && nMatch == 1 && !bInclude)
        --i;
    if (i < 0)
        return 0;
    const int k = i + 1 < nSize ? i + 1 : nSize;
    memcpy(pDest + (nSize - k), m_pRealtime + (i - k + 1), (size_t)k * sizeof(OVHistData));
    return k;
}

// Backward collects up to nCount bars ending at the key, forward up to nCount starting at it;
// bInclude decides whether the key's own bar counts. The caller must free the result.
OVHistData* CTAObj::GetNewKData(CStockKey* pKey, int nFreq, INT32 nDate, INT32 nTime, INT32 nSeq, int nCount,
                                BOOL bBackward, BOOL bInclude, int& nOutCount)
{
    nOutCount = 0;
    if (pKey == NULL || nCount <= 0)
        return NULL;
    OVHistData* pLive = NULL;
    int nLive = 0;
    OVHistData* pHist = NULL;
    int nHist = 0;
    if (bBackward) {
        // the live bars hold none of the acknowledged day, except today's ticks after the stored ones
        if (!((m_nAckDate > 0 && m_nAckDate == nDate && !IsRealtimeAfter(nDate)) || TAObjIsPeriodFreq(nFreq))) {
            // Going backward, the live bars are taken first because they are the newest. History
            // supplies the rest: 100 wanted with 30 live asks for 70.
            pLive = CopyRealtimeBars(nDate, nTime, nCount, TRUE, bInclude, nLive);
            if (nLive > 0) {
                // The key moves to the oldest live bar and becomes exclusive, so the stored bars
                // end before it and the joint is not doubled.
                GetBarKey(pLive, 0, nDate, nTime, nSeq);
                bInclude = FALSE;
                if ((nFreq == 8 || nFreq == 11) && m_nAckDate > 0 && m_nAckDate == pLive[0].nDate &&
                    m_dCarriedVolume > 0)
                    pLive[0].dVolume = m_dCarriedVolume;
            }
        }
        if (nCount - nLive > 0)
            pHist = pKey->GetNewKData(nFreq, nDate, nTime, nSeq, nCount - nLive, 1, bInclude, &nHist);
    } else {
        // Going forward the order is reversed: history comes first, and live bars fill what it
        // leaves of nCount.
        pHist = pKey->GetNewKData(nFreq, nDate, nTime, nSeq, nCount, 0, bInclude, &nHist);
        if (pHist != NULL && nHist > 0) {
            INT32 d = 0, t = 0, s = 0;
            GetBarKey(pHist, nHist - 1, d, t, s);
            // A reply that ends on the requested key is dropped. With nHist back at 0, the live
            // lookup below starts from the caller's own key and bInclude.
            if (d == nDate && t == nTime && s == nSeq) {
                ::CoTaskMemFree(pHist);
                pHist = NULL;
                nHist = 0;
            }
        }
        if (pHist == NULL)
            nHist = 0;
        if (!TAObjIsPeriodFreq(nFreq) && nCount - nHist > 0) {
            if (nHist > 0) {
                INT32 d = 0, t = 0, s = 0;
                GetBarKey(pHist, nHist - 1, d, t, s);
                // Continues after the last stored bar, leaving that bar out so it does not appear
                // twice.
                pLive = CopyRealtimeBars(d, t, nCount - nHist, FALSE, FALSE, nLive);
            } else {
                pLive = CopyRealtimeBars(nDate, nTime, nCount - nHist, FALSE, bInclude, nLive);
            }
        }
    }
    if (pHist == NULL)
        nHist = 0;
    OVHistData* pOut = NULL;
    if (nHist + nLive > 0) {
        pOut = static_cast<OVHistData*>(malloc((size_t)(nHist + nLive) * sizeof(OVHistData)));
        if (pOut != NULL) {
            if (nHist > 0)
                memcpy(pOut, pHist, (size_t)nHist * sizeof(OVHistData));
            if (nLive > 0)
                memcpy(pOut + nHist, pLive, (size_t)nLive * sizeof(OVHistData));
            nOutCount = nHist + nLive;
        }
    }
    ::CoTaskMemFree(pHist);
    // The live copy came from malloc, whereas the history block belongs to the COM task allocator,
    // so the two release calls must not be swapped.
    free(pLive);
    return pOut;
}

// Takes ownership of pBars on every path, failures included, so callers must not use or free it
// afterwards.
BOOL CTAObj::ReplaceWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst, OVHistData* pBars, int nBars)
{
    const int n = nFirst + nSlots;
    if (n <= 0 || nBars < 0) {
        free(pBars);
        return FALSE;
    }
    OVHistData* pWindow = pBars;
    if (nBars != n) {
        // Slots beyond the copied bars stay zeroed at the right end of the window.
        pWindow = static_cast<OVHistData*>(calloc((size_t)n, sizeof(OVHistData)));
        if (pWindow == NULL) {
            free(pBars);
            return FALSE;
        }
        // More bars than fit: the newest ones are kept.
        const int nKeep = nBars < n ? nBars : n;
        if (nKeep > 0)
            memcpy(pWindow, pBars + (nBars - nKeep), (size_t)nKeep * sizeof(OVHistData));
        free(pBars);
        nBars = nKeep;
    }
    // The newest nCount bars are counted and older ones go before them: 100 bars with nCount 80
    // give a first index of 20, and 60 bars give a count of 60 and a first index of 0.
    const int nNewCount = nCount < nBars ? nCount : nBars;
    int nNewFirst = nBars - nNewCount;
    if (nNewFirst < 0)
        nNewFirst = 0;
    const BOOL bAdded = AddSeries(pKey, 0, NULL, pWindow, n, 0, n - nNewFirst, nNewCount, nNewFirst);
    free(pWindow);
    if (!bAdded)
        return FALSE;
    INT32 nSeq = 0;
    CTADataSeries* p = GetPriceSeries();
    // The edge keys are read from the series' own buffer, as pWindow has been freed by now.
    const OVHistData* pNew = static_cast<const OVHistData*>(p->GetBuffer());
    GetBarKey(pNew, nNewFirst, m_nFirstDate, m_nFirstTime, nSeq);
    const int nLast = nNewFirst + nNewCount - 1;
    GetBarKey(pNew, nLast < 0 ? 0 : nLast, m_nLastDate, m_nLastTime, nSeq);
    return RefreshDisplay();
}

// Works in two requests: the first finds the bar up to nDelta places before the window, the second
// loads a whole window forward from it. With nothing older the key stays on the present first bar.
BOOL CTAObj::ScrollWindowLeft(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nDelta)
{
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL || nDelta <= 0 || nDelta >= p->GetSlotCount() || p->GetEndIndex() <= 0)
        return FALSE;
    INT32 nDate = 0, nTime = 0, nSeq = 0;
    GetBarKey(pBars, 0, nDate, nTime, nSeq);
    int nOlder = 0;
    OVHistData* pOlder = GetNewKData(pKey, m_nFreq, nDate, nTime, nSeq, nDelta, TRUE, FALSE, nOlder);
    if (pOlder != NULL && nOlder > 0)
        GetBarKey(pOlder, 0, nDate, nTime, nSeq);
    free(pOlder);
    int nGot = 0;
    OVHistData* pNew = GetNewKData(pKey, m_nFreq, nDate, nTime, nSeq, nCount + nFirst, FALSE, TRUE, nGot);
    if (pNew == NULL)
        return FALSE;
    return ReplaceWindow(pKey, nSlots, nCount, nFirst, pNew, nGot);
}

// Mirrors the left scroll: it finds a newer bar first, then loads backward so that this bar
// becomes the right edge.
BOOL CTAObj::ScrollWindowRight(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nDelta)
{
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL || nDelta <= 0 || nDelta >= p->GetSlotCount() || p->GetEndIndex() <= 0)
        return FALSE;
    INT32 nDate = 0, nTime = 0, nSeq = 0;
    GetBarKey(pBars, p->GetEndIndex() - 1, nDate, nTime, nSeq);
    int nNewer = 0;
    OVHistData* pNewer = GetNewKData(pKey, m_nFreq, nDate, nTime, nSeq,
                                     nDelta + (p->GetSlotCount() - p->GetStartIndex()), FALSE, FALSE, nNewer);
    if (pNewer != NULL && nNewer > 0)
        GetBarKey(pNewer, nNewer - 1, nDate, nTime, nSeq);
    free(pNewer);
    int nGot = 0;
    OVHistData* pNew = GetNewKData(pKey, m_nFreq, nDate, nTime, nSeq, nCount + nFirst, TRUE, TRUE, nGot);
    if (pNew == NULL)
        return FALSE;
    return ReplaceWindow(pKey, nSlots, nCount, nFirst, pNew, nGot);
}

// Compares totals alone: 100 slots with nFirst 20 match a series of 110 slots from first index 10,
// and nothing is fetched.
BOOL CTAObj::ResizeWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst)
{
    CTADataSeries* p = GetPriceSeries();
    if (p == NULL)
        return FALSE;
    if (nSlots + nFirst == p->GetFirstIndex() + p->GetSlotCount())
        return TRUE;
    return RefetchWindow(pKey, nSlots, nCount, nFirst);
}

// Keeps the present last bar as the right edge and loads backward from it.
BOOL CTAObj::RefetchWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst)
{
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL || p->GetEndIndex() <= 0)
        return FALSE;
    INT32 nDate = 0, nTime = 0, nSeq = 0;
    GetBarKey(pBars, p->GetEndIndex() - 1, nDate, nTime, nSeq);
    int nGot = 0;
    OVHistData* pNew = GetNewKData(pKey, m_nFreq, nDate, nTime, nSeq, nCount + nFirst, TRUE, TRUE, nGot);
    // Too few older bars exist to fill the window, so it is loaded again forward from the oldest
    // one found. Wanting 120 and getting 80 asks for 120 from the first of those 80, which can
    // bring in bars after the old right edge.
    if (nGot < nCount + nFirst) {
        if (pNew != NULL && nGot > 0)
            GetBarKey(pNew, 0, nDate, nTime, nSeq);
        free(pNew);
        pNew = GetNewKData(pKey, m_nFreq, nDate, nTime, nSeq, nCount + nFirst, FALSE, TRUE, nGot);
    }
    if (pNew == NULL)
        return FALSE;
    return ReplaceWindow(pKey, nSlots, nCount, nFirst, pNew, nGot);
}
