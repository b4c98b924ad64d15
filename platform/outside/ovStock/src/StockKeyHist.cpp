// CStockKey: history bars, history ticks and sessions of the symbol.
#include "StockLibrary.h"
#include "StockTicks.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The tick list from which GetNewTickData takes the day's live trades.
const int kTradeTicks = 1;
// The bar frequency whose presence IsAdjustDataAvailable tests.
const int kFreqRestoredDay = 11;

// Every method here that takes a frequency tests it with this before it calls the feed; 1 and 13
// are both valid.
BOOL IsHistFreq(int nFreq)
{
    return nFreq >= 1 && nFreq <= 13;
}

// The COM task allocator is used because the arrays are handed to the caller, who must release
// them with CoTaskMemFree. The memory comes back unset, so callers zero it, and it is NULL when
// allocation fails.
template <class T> T* NewArray(int nCount)
{
    return static_cast<T*>(::CoTaskMemAlloc((size_t)nCount * sizeof(T)));
}

// Packs seconds since midnight as a decimal hhmmss: 34215 gives 90000 + 3000 + 15 = 93015, which
// is 09:30:15.
INT32 Hhmmss(INT32 nSeconds)
{
    return nSeconds / 3600 * 10000 + nSeconds / 60 % 60 * 100 + nSeconds % 60;
}

} // namespace

// Asks the feed for bars and copies them into a new array that the caller owns. Returns the number
// of bars; whenever that is 0, *ppData is NULL.
int CStockKey::GetNewHistData(int nFreq, long nDate, long nTime, int nCount, long nSeqNo, OVHistData** ppData,
                              int nBackward, int nInclude)
{
    // Cleared before the other checks so that no early return leaves an old pointer in the
    // caller's variable.
    if (ppData != NULL)
        *ppData = NULL;
    if (ppData == NULL || !IsHistFreq(nFreq) || nCount <= 0 || nCount > OVSTOCK_MAXHIST || m_pTicks == NULL ||
        m_pTicks->Handle() == NULL)
        return 0;
    // A date of -1 means the newest bars: the date goes to the feed as 0, and the backward and
    // inclusive flags are forced on whatever the caller passed.
    const BOOL bBefore = nBackward != 0 || nDate == -1;
    std::vector<OVServiceBar> bars;
    int n = ovStockGetFeed()->GetHistData(m_pTicks->Handle(), nFreq, nDate == -1 ? 0 : nDate, nTime, nSeqNo, nCount,
                                          bBefore, nDate == -1 || nInclude != 0, m_strApp, bars);
    // Never more than was asked for or delivered.
    n = std::max(0, std::min(n, std::min(nCount, (int)bars.size())));
    if (n == 0)
        return 0;
    OVHistData* p = NewArray<OVHistData>(n);
    if (p == NULL)
        return 0;
    // Fields of OVHistData that the loop does not fill must read as zero.
    memset(p, 0, (size_t)n * sizeof(OVHistData));
    for (int i = 0; i < n; ++i) {
        const OVServiceBar& b = bars[i];
        OVHistData& r = p[i];
        r.nDate = b.nDate;
        r.nSessionDate = b.nDate;
        r.nTime = b.nTime;
        r.dVolume = b.nVolume;
        r.nTickSeq = b.nSeqNo;
        r.nClose = b.nClose;
        r.nOpen = b.nOpen;
        r.nHigh = b.nHigh;
        r.nLow = b.nLow;
    }
    *ppData = p;
    return n;
}

// GetNewHistData with the array as the return value. Here a date of -1 is refused and gives NULL
// with a count of 0. The caller frees the array with CoTaskMemFree.
OVHistData* CStockKey::GetNewKData(int nFreq, long nDate, long nTime, long nSeqNo, int nCount, int nBackward,
                                   int nInclude, int* pnCount)
{
    OVHistData* p = NULL;
    const int n = nDate == -1 ? 0 : GetNewHistData(nFreq, nDate, nTime, nCount, nSeqNo, &p, nBackward, nInclude);
    if (pnCount != NULL)
        *pnCount = n;
    return p;
}

// Serves only the newest ticks, so any date but -1 returns 0. The live trade list is used when it
// holds anything, otherwise the feed's stored ticks; the two are never mixed in one array.
int CStockKey::GetNewTickData(long nDate, long /*nTime*/, int nCount, long /*nSeqNo*/, OVHistTick** ppData,
                              int /*nBackward*/, int /*nInclude*/)
{
    if (ppData != NULL)
        *ppData = NULL;
    if (ppData == NULL || nDate != -1 || nCount <= 0 || nCount > OVSTOCK_MAXHIST)
        return 0;
    const int nTicks = GetTickCurrentIndex(kTradeTicks);
    if (nTicks <= 0)
        return GetStoredTicks(nCount, ppData);
    // Keeps the last nCount ticks: with 500 ticks and nCount 200 it starts at index 300, with only
    // 50 ticks it starts at 0 and returns 50.
    const int nFirst = std::max(0, nTicks - nCount);
    const int n = nTicks - nFirst;
    OVHistTick* p = NewArray<OVHistTick>(n);
    if (p == NULL)
        return 0;
    memset(p, 0, (size_t)n * sizeof(OVHistTick));
    const INT32 nDay = (INT32)GetQuoteDate();
    for (int i = 0; i < n; ++i) {
        const int nIndex = nFirst + i;
        OVHistTick& t = p[i];
        t.nDate = nDay;
        t.nSessionDate = nDay;
        const INT32 nSeconds = GetTickField(kTradeTicks, nIndex, 47);
        t.nTime = nSeconds == OVSTOCK_NOVALUE || nSeconds < 0 ? 0 : Hhmmss(nSeconds);
        const INT32 nVolume = GetTickField(kTradeTicks, nIndex, 51);
        // A missing volume becomes -2147483648.0, so it stays distinct from a volume of 0; a
        // missing time or price becomes 0.
        t.dVolume = nVolume == OVSTOCK_NOVALUE ? -2147483648.0 : (double)nVolume;
        // The position in the live list serves as sequence number, while GetStoredTicks passes on
        // the feed's own number.
        t.nTickSeq = nIndex;
        const INT32 nPrice = GetTickField(kTradeTicks, nIndex, 48);
        t.nPrice = nPrice == OVSTOCK_NOVALUE ? 0 : nPrice;
    }
    *ppData = p;
    return n;
}

// Fallback of GetNewTickData for an empty live list: asks for frequency 1 backward from the newest
// and takes each bar's close as the tick price.
int CStockKey::GetStoredTicks(int nCount, OVHistTick** ppData)
{
    if (m_pTicks == NULL || m_pTicks->Handle() == NULL)
        return 0;
    std::vector<OVServiceBar> bars;
    int n = ovStockGetFeed()->GetHistData(m_pTicks->Handle(), 1, 0, 0, 0, nCount, TRUE, TRUE, m_strApp, bars);
    n = std::max(0, std::min(n, std::min(nCount, (int)bars.size())));
    if (n == 0)
        return 0;
    OVHistTick* p = NewArray<OVHistTick>(n);
    if (p == NULL)
        return 0;
    memset(p, 0, (size_t)n * sizeof(OVHistTick));
    for (int i = 0; i < n; ++i) {
        // If more bars came than are wanted, the last n are taken: 10 bars with n = 4 gives
        // indexes 6 to 9.
        const OVServiceBar& b = bars[bars.size() - n + i];
        p[i].nDate = b.nDate;
        p[i].nSessionDate = b.nDate;
        p[i].nTime = b.nTime;
        p[i].dVolume = b.nVolume;
        p[i].nTickSeq = b.nSeqNo;
        p[i].nPrice = b.nClose;
    }
    *ppData = p;
    return n;
}

long CStockKey::GetHistAckDate(int nFreq)
{
    if (!IsHistFreq(nFreq) || m_pTicks == NULL || m_pTicks->Handle() == NULL)
        return 0;
    return ovStockGetFeed()->GetHistAckDate(m_pTicks->Handle(), nFreq);
}

long CStockKey::GetHistDataCount(int nFreq)
{
    if (!IsHistFreq(nFreq) || m_pTicks == NULL || m_pTicks->Handle() == NULL)
        return 0;
    return std::max(0L, ovStockGetFeed()->GetHistDataCount(m_pTicks->Handle(), nFreq, m_strApp));
}

BOOL CStockKey::IsAdjustDataAvailable()
{
    return GetHistDataCount(kFreqRestoredDay) > 0;
}

void CStockKey::RemoveHistDataType(int nFreq)
{
    if (IsHistFreq(nFreq) && m_pTicks != NULL && m_pTicks->Handle() != NULL)
        ovStockGetFeed()->RemoveHistData(m_pTicks->Handle(), nFreq);
}

// Fills the three arrays with start and end in seconds since midnight and the quote date, for at
// most two sessions, and returns how many were filled.
int CStockKey::GetSegDataParam(int* pStart, int* pEnd, int* pDate, int nMax)
{
    if (pStart == NULL || pEnd == NULL || pDate == NULL || nMax <= 0)
        return 0;
    const int nDay = (int)GetQuoteDate();
    int n = 0;
    for (int s = 0; s < 2 && n < nMax; ++s) {
        const INT32 nHHMMhhmm = GetTradeTime(s);
        // An unset session is skipped without leaving a gap, so output index n can be lower than
        // session number s.
        if (nHHMMhhmm <= 0)
            continue;
        // The session is packed as hhmmhhmm: 9301200 splits into 930 and 1200, which become 34200
        // and 43200 seconds.
        const int nOpen = nHHMMhhmm / 10000, nClose = nHHMMhhmm % 10000;
        pStart[n] = nOpen / 100 * 3600 + nOpen % 100 * 60;
        pEnd[n] = nClose / 100 * 3600 + nClose % 100 * 60;
        pDate[n] = nDay;
        ++n;
    }
    return n;
}
