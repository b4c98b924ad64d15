// CTAObj: today's bars built from the live quote and ticks, and their merging into the window.
#include "TAObj.h"

#include "TAStockKey.h"
#include "ovStock.h"

#include <objbase.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Channel passed to the tick and minute-record queries in the bar builders below.
const int kTAObjTradeTicks = 1;

// Frequency 1 gets one bar per tick and 2 to 7 get bars from minute records. Outside that range
// BuildDayBar makes a single bar for today, so the merge code also splits on this test.
BOOL TAObjIsIntraday(int nFreq)
{
    return nFreq >= 1 && nFreq <= 7;
}

// Both 0 and 19700101, the calendar date of a zero time_t, count as "no stored date known".
BOOL TAObjAckSet(INT32 nDate)
{
    return nDate != 0 && nDate != 19700101;
}

// Turns seconds into a decimal hhmmss number: 34265 gives 9 * 10000 + 31 * 100 + 5 = 93105. Zero
// and negative input give 0.
INT32 TAObjHhmmss(INT32 nSeconds)
{
    return nSeconds <= 0 ? 0 : nSeconds / 3600 * 10000 + nSeconds / 60 % 60 * 100 + nSeconds % 60;
}

// Moves the first n bars by nShift places toward the start (negative: toward the end), filling
// the places left with empty bars.
void TAObjShiftBars(OVHistData* pBars, int n, int nShift)
{
    if (pBars == NULL || n <= 0 || nShift == 0)
        return;
    // A shift by the whole length or more leaves no bar to keep. It has to be caught here, because
    // the byte counts below would otherwise turn negative and become huge as size_t.
    if (nShift >= n || -nShift >= n) {
        memset(pBars, 0, (size_t)n * sizeof(OVHistData));
    } else if (nShift > 0) {
        // Source and target overlap, hence memmove. With n = 5 and nShift = 2, bars 2 to 4 land in
        // 0 to 2, and places 3 and 4 are cleared.
        memmove(pBars, pBars + nShift, (size_t)(n - nShift) * sizeof(OVHistData));
        memset(pBars + n - nShift, 0, (size_t)nShift * sizeof(OVHistData));
    } else {
        // With n = 5 and nShift = -2, bars 0 to 2 land in 2 to 4, and places 0 and 1 are cleared.
        memmove(pBars - nShift, pBars, (size_t)(n + nShift) * sizeof(OVHistData));
        memset(pBars, 0, (size_t)(-nShift) * sizeof(OVHistData));
    }
}

} // namespace

// Multiplier from field 128 that the builders apply to quoted volumes. A missing key, a missing
// value or one below 1 gives 1, which leaves the volume unchanged.
INT32 CTAObj::GetVolumeUnit(CStockKey* pKey) const
{
    const INT32 nUnit = pKey != NULL ? pKey->GetField(128) : OVSTOCK_NOVALUE;
    return nUnit == OVSTOCK_NOVALUE || nUnit <= 0 ? 1 : nUnit;
}

// Relies on the live bars being in time order, so the last one is the newest. Returns 0 without
// live bars, which makes IsRealtimeAfter FALSE for a stored date of 0 or later.
INT32 CTAObj::LastRealtimeDate() const
{
    return m_pRealtime != NULL && m_nRtCount > 0 ? m_pRealtime[m_nRtCount - 1].nDate : 0;
}

// Whether the newest live bar comes after stored history that ends on nDate. At the tick
// frequency the stored ticks of today end at a known tick, so the same date is not enough.
BOOL CTAObj::IsRealtimeAfter(INT32 nDate) const
{
    const INT32 nLast = LastRealtimeDate();
    if (nDate < nLast)
        return TRUE;
    return m_nFreq == 1 && m_nTickBaseDate != 0 && nLast == m_nTickBaseDate && nDate == nLast;
}

// Live bars that the stored history does not hold (today's ticks after the stored ones).
int CTAObj::UnstoredRealtimeCount() const
{
    // With 500 live ticks of which 480 are stored, 20 remain. The result is 0 while the live feed
    // has not yet got past the stored ticks, so callers never see a negative count.
    return m_nRtCount > m_nTickBase ? m_nRtCount - m_nTickBase : 0;
}

// The stored ticks end with tick nSeq of nDate: when that is today, the ticks up to it are
// stored and only the later ones are new.
void CTAObj::AckStoredTicks(INT32 nToday, INT32 nDate, INT32 nSeq)
{
    if (m_nFreq != 1 || nToday <= 0 || nDate != nToday || nSeq < 0)
        return;
    // The base of another day must go first: the comparison below only lets it grow, so an old
    // higher value would hide today's first ticks.
    if (m_nTickBaseDate != nToday) {
        m_nTickBase = 0;
        m_nTickBaseDate = nToday;
    }
    // nSeq counts from 0, so a last stored tick 479 means 480 stored ticks. The base never moves
    // back within a day, even if a later call reports an earlier tick.
    if (nSeq + 1 > m_nTickBase)
        m_nTickBase = nSeq + 1;
}

// Starts a chart for a stock and frequency: clears the old state, finds where stored history ends,
// builds the live bars and works out the total bar count. The window itself is not filled here.
// Returns FALSE without a key or when nBars is 0, and in the second case the old state has already
// been cleared.
BOOL CTAObj::PrepareData(CColorSet* pColors, CStockKey* pKey, int nFreq, int nBars, BOOL bReset)
{
    if (pKey == NULL)
        return FALSE;
    m_nHistCount = 0;
    m_nAckDate = 0;
    ResetRealtime(pKey, bReset);
    if (nBars == 0)
        return FALSE;
    m_nFreq = nFreq;
    m_pColors = pColors;

    // Cleared before the stored ticks are read, since AckStoredTicks only raises the base and
    // would otherwise keep one from the previous stock or frequency.
    m_nTickBase = 0;
    m_nTickBaseDate = 0;
    INT32 nNewest = 0;
    if (nFreq == 1) {
        OVHistTick* pTicks = NULL;
        // The returned array serves only to find the newest stored tick; its last element gives
        // the date and sequence number. The array comes from the COM task allocator and is
        // released on both outcomes.
        const int n = pKey->GetNewTickData(-1, 0, nBars, 0, &pTicks, 1, 0);
        if (pTicks != NULL && n > 0) {
            nNewest = pTicks[n - 1].nDate;
            AckStoredTicks(GetToday(pKey), nNewest, pTicks[n - 1].nTickSeq);
        }
        ::CoTaskMemFree(pTicks);
    } else {
        OVHistData* pHist = NULL;
        const int n = pKey->GetNewHistData(nFreq, -1, 0, nBars, 0, &pHist, 1, 0);
        if (pHist != NULL && n > 0)
            nNewest = pHist[n - 1].nDate;
        ::CoTaskMemFree(pHist);
    }
    // The count comes from the store and not from the fetched array, which is limited by nBars.
    // The total starts equal to it and grows below if live bars come on top.
    m_nHistCount = m_nTotalCount = (int)pKey->GetHistDataCount(nFreq);
    // Volumes are divided by this in the builders, so it must be at least 1 before
    // UpdateRealtimeBars runs.
    m_nDBLotSize = pKey->GetDBLotSize(nFreq);
    if (m_nDBLotSize <= 0)
        m_nDBLotSize = 1;

    // m_nAckDate is still 0 at this point. If it already held today's date, BuildTickBars could
    // return early with the old count instead of building today's ticks.
    UpdateRealtimeBars(pKey);
    if (m_nRtCount > 0) {
        m_nAckDate = nNewest;
        const INT32 nLast = LastRealtimeDate();
        BOOL bHeld;
        // A day or longer bar is already held if the newest stored bar falls in the same period,
        // even on an earlier date. Intraday bars are compared by date and tick base instead.
        if (!TAObjIsIntraday(nFreq))
            bHeld = nNewest != 0 && m_nHistCount > 0 && IsSamePeriod(nLast, nNewest, TRUE);
        else
            bHeld = !IsRealtimeAfter(nNewest);
        // With 300 stored weekly bars, the total stays 300 if the last one covers this week and
        // becomes 301 if it does not. This replaces the total set by UpdateRealtimeBars, which ran
        // without a stored date.
        m_nTotalCount = bHeld ? m_nHistCount : m_nHistCount + UnstoredRealtimeCount();
    }
    return TRUE;
}

// Drops the series, the axis labels and the time grid. The live bars go only with bFree; otherwise
// the buffer stays and the builders can go on using it.
void CTAObj::ResetRealtime(CStockKey* pKey, BOOL bFree)
{
    if (bFree)
        FreeRealtime();
    RemoveAllSeries(pKey, FALSE);
    m_labelRows.RemoveAll();
    m_labelTexts.RemoveAll();
    ClearTimeGrid();
    m_nTotalCount = 0;
}

// Rebuilds or extends the live bars and returns how many are new to the window. The merge
// functions take that number as the count of bars to append; 0 means that at most the newest bar
// changed.
int CTAObj::UpdateRealtimeBars(CStockKey* pKey)
{
    if (pKey == NULL || !pKey->IsQuoteValid())
        return 0;
    int nNew;
    if (m_nFreq == 1)
        nNew = BuildTickBars(pKey, pKey->GetTickCurrentIndex(kTAObjTradeTicks));
    else if (m_nFreq >= 2 && m_nFreq <= 7)
        nNew = BuildMinuteBars(pKey);
    else
        nNew = BuildDayBar(pKey);
    // Ticks the stored history holds are not new.
    int nAdded = nNew - (m_nRtCount > m_nTickBase ? m_nRtCount : m_nTickBase);
    // With 480 live ticks before, 500 stored and 510 now, 10 are new and not 30. A count that
    // shrank also ends up as 0.
    if (nAdded < 0)
        nAdded = 0;
    // Stored only after nAdded has been worked out, because that needs the previous count.
    m_nRtCount = nNew;
    if (m_nRtCount > 0) {
        const INT32 nLast = LastRealtimeDate();
        if (!TAObjIsIntraday(m_nFreq)) {
            // When the stored history already has a bar for this period, the live bar updates that
            // one, so the total must not grow.
            const BOOL bHeld = m_nHistCount > 0 && TAObjAckSet(m_nAckDate) && IsSamePeriod(nLast, m_nAckDate, TRUE);
            if (!bHeld)
                m_nTotalCount = m_nHistCount + m_nRtCount;
        } else if (IsRealtimeAfter(m_nAckDate) && nAdded > 0) {
            m_nTotalCount = m_nHistCount + UnstoredRealtimeCount();
        }
    }
    return nAdded;
}

// Makes live bar i from tick i, so buffer index, tick index and nTickSeq are the same number. A
// single trade has one price, which becomes open, high, low and close alike. The caller must make
// sure that i lies inside the buffer.
void CTAObj::FillTickBar(CStockKey* pKey, int i, INT32 nToday, int nSessions, const int* pStart, const int* pEnd,
                         const int* pDate, BOOL bType17, INT32 nUnit)
{
    OVHistData& b = m_pRealtime[i];
    // Clearing first means that a tick matching no session keeps a session date of 0, even when
    // the slot is filled a second time.
    memset(&b, 0, sizeof(b));
    b.nDate = nToday;
    const INT32 nSeconds = pKey->GetTickField(kTAObjTradeTicks, i, 47);
    const INT32 t = nSeconds == OVSTOCK_NOVALUE ? 0 : nSeconds;
    b.nTime = TAObjHhmmss(t);
    // Symbol type 17 takes its price from field 49 and others from field 48; BuildDayBar makes the
    // same choice for its close.
    const INT32 nPrice = pKey->GetTickField(kTAObjTradeTicks, i, bType17 ? 49 : 48);
    b.nOpen = b.nHigh = b.nLow = b.nClose = nPrice == OVSTOCK_NOVALUE ? 0 : nPrice;
    const INT32 nVolume = pKey->GetTickField(kTAObjTradeTicks, i, 51);
    b.dVolume = nVolume == OVSTOCK_NOVALUE ? 0 : ConvertTickVolume(nVolume, nUnit, m_nDBLotSize);
    b.nTickSeq = i;
    if (nSessions < 2) {
        b.nSessionDate = nSessions == 1 ? pDate[0] : 0;
    } else {
        // The first session in array order that started by time t wins. With starts of 61200 and
        // 33300, a tick at 40000 fails the first test and gets the second date. The last entry
        // also takes ticks before its start, provided they are not past its end.
        for (int s = 0; s < nSessions; ++s) {
            const BOOL bLast = s == nSessions - 1;
            if (pStart[s] <= t || (bLast && t <= pEnd[s])) {
                b.nSessionDate = pDate[s];
                break;
            }
        }
    }
}

// Brings the tick buffer up to nTicks bars and returns the new live count. Ticks already converted
// are kept, so a normal update reads only the new ones.
int CTAObj::BuildTickBars(CStockKey* pKey, int nTicks)
{
    if (!pKey->IsQuoteValid() || nTicks <= 0)
        return 0;
    const INT32 nToday = GetToday(pKey);
    if (m_nTickBaseDate != 0 && m_nTickBaseDate != nToday) {
        // A new day's ticks: none of them is stored.
        m_nTickBase = 0;
        m_nTickBaseDate = 0;
    }
    // History that holds today holds its ticks unless they are known to end before the live ones.
    if (nToday < m_nAckDate || (nToday == m_nAckDate && nToday != m_nTickBaseDate))
        return m_nRtCount;
    int nFrom;
    // The buffer is large enough, so filling resumes at the first unread tick. If the count is
    // unchanged, the last tick is read again: with 480 filled, 480 ticks start at 479 and 490
    // ticks start at 480.
    if (m_pRealtime != NULL && m_nRtCapacity >= nTicks) {
        nFrom = nTicks == m_nRtFilled ? m_nRtFilled - 1 : m_nRtFilled;
        if (nFrom < 0)
            nFrom = 0;
        if (nFrom > nTicks)
            nFrom = nTicks;
    } else {
        // Spare slots let the next ticks be added without a new allocation: 5000 ticks get room
        // for 6000 bars.
        const int nHeadroom = nTicks / 10 > 1000 ? nTicks / 100 : 1000;
        // Nothing is copied over, because nFrom = 0 below reads all ticks again. The counters are
        // cleared together with the pointer, so a failed allocation leaves an empty but consistent
        // buffer.
        free(m_pRealtime);
        m_pRealtime = NULL;
        m_nRtCapacity = 0;
        m_nRtFilled = 0;
        // The sum is done in 64 bits, and the size in bytes must stay within 0x7fffffff; a larger
        // request is treated like a failed allocation.
        const long long nCap = (long long)nTicks + nHeadroom;
        m_pRealtime = nCap <= 0x7fffffff / (long long)sizeof(OVHistData)
                          ? static_cast<OVHistData*>(calloc((size_t)nCap, sizeof(OVHistData)))
                          : NULL;
        if (m_pRealtime == NULL)
            return 0;
        m_nRtCapacity = (int)nCap;
        nFrom = 0;
    }
    int nStart[3] = {}, nEnd[3] = {}, nDate[3] = {};
    const int nSessions = pKey->GetSegDataParam(nStart, nEnd, nDate, 3);
    const BOOL bType17 = pKey->GetSymbolType() == 17;
    const INT32 nUnit = GetVolumeUnit(pKey);
    for (int i = nFrom; i < nTicks; ++i)
        FillTickBar(pKey, i, nToday, nSessions, nStart, nEnd, nDate, bType17, nUnit);
    m_nRtFilled = nTicks;
    // A negative m_nRtPos means that no live bar is placed in the window yet. The used range then
    // spans the whole buffer until a merge sets it properly.
    if (m_nRtPos < 0) {
        m_nRtFirstUsed = 0;
        m_nRtLastUsed = nTicks - 1;
    }
    return nTicks;
}

// Replaces the whole set of minute bars on each update, unlike the tick builder, since the newest
// record can change as well as new ones appear. Returns the live count.
int CTAObj::BuildMinuteBars(CStockKey* pKey)
{
    const INT32 nQuoteTime = pKey->GetField(3);
    if (nQuoteTime == OVSTOCK_NOVALUE || nQuoteTime < 0)
        return 0;
    // Without a new tick the bars cannot have changed, so the costly conversion is skipped and the
    // old count stands.
    if (m_pRealtime != NULL && !pKey->IsTickUpdated(kTAObjTradeTicks))
        return m_nRtCount;
    OVMinTick* pRecords = NULL;
    CTAStockKey view(pKey);
    const int n = view.GetNewMinTickData(kTAObjTradeTicks, m_nFreq, &pRecords);
    if (n <= 0 || pRecords == NULL) {
        ::CoTaskMemFree(pRecords);
        // No records keeps the earlier bars and their count, so an empty reply does not wipe the
        // chart's live part.
        return m_nRtCount;
    }
    OVHistData* pBars = static_cast<OVHistData*>(calloc((size_t)n, sizeof(OVHistData)));
    if (pBars == NULL) {
        ::CoTaskMemFree(pRecords);
        return 0;
    }
    const INT32 nToday = GetToday(pKey);
    const double dUnit = GetVolumeUnit(pKey);
    for (int i = 0; i < n; ++i) {
        const OVMinTick& r = pRecords[i];
        OVHistData& b = pBars[i];
        b.nDate = nToday;
        b.nSessionDate = r.nSessionDate;
        b.nTime = TAObjHhmmss(r.nTime);
        b.nOpen = r.nOpen;
        b.nHigh = r.nHigh;
        b.nLow = r.nLow;
        b.nClose = r.nClose;
        b.nTickSeq = r.nTickSeq;
        // Converts to stored lots so that live and stored volumes share a scale: 30 with a unit of
        // 100 and a lot size of 1000 gives 3. The cast comes before the multiplication, which
        // therefore cannot overflow 32 bits.
        b.dVolume = (double)r.nVolume * dUnit / (double)m_nDBLotSize;
    }
    ::CoTaskMemFree(pRecords);
    // The old bars are freed only once the new set is complete. The capacity is exactly n, with no
    // spare slots.
    free(m_pRealtime);
    m_pRealtime = pBars;
    m_nRtCapacity = n;
    m_nRtFilled = n;
    if (m_nRtPos < 0) {
        m_nRtFirstUsed = 0;
        m_nRtLastUsed = n - 1;
    }
    return n;
}

// Fills live bar 0 from the quote fields for day and longer charts. The return value is the live
// count and not a success flag: the bar may have been filled and still give 0 when it must not be
// merged.
int CTAObj::BuildDayBar(CStockKey* pKey)
{
    const INT32 nQuoteTime = pKey->GetField(3);
    const INT32 nPrice = pKey->GetField(48);
    if (!pKey->IsQuoteValid() || nQuoteTime == OVSTOCK_NOVALUE || nQuoteTime == 0 || nPrice == OVSTOCK_NOVALUE ||
        nPrice == 0)
        return 0;
    if (m_pRealtime == NULL) {
        m_pRealtime = static_cast<OVHistData*>(calloc(1, sizeof(OVHistData)));
        if (m_pRealtime == NULL)
            return 0;
        m_nRtCapacity = 1;
    }
    const INT32 nToday = GetToday(pKey);
    OVHistData& b = m_pRealtime[0];
    memset(&b, 0, sizeof(b));
    b.nDate = b.nSessionDate = nToday;
    const INT32 nOpen = pKey->GetField(7), nHigh = pKey->GetField(8), nLow = pKey->GetField(9);
    // Before the first trade these fields can be 0 or missing. The last price stands in, so the
    // bar never shows a drop to zero.
    b.nOpen = nOpen == 0 || nOpen == OVSTOCK_NOVALUE ? nPrice : nOpen;
    b.nHigh = nHigh == 0 || nHigh == OVSTOCK_NOVALUE ? nPrice : nHigh;
    b.nLow = nLow == 0 || nLow == OVSTOCK_NOVALUE ? nPrice : nLow;
    if (pKey->GetSymbolType() == 17) {
        const INT32 nClose = pKey->GetField(49);
        b.nClose = nClose == OVSTOCK_NOVALUE ? 0 : nClose;
    } else {
        b.nClose = nPrice;
    }
    const INT32 nVolume = pKey->GetField(52);
    b.dVolume = nVolume == OVSTOCK_NOVALUE ? 0 : (double)nVolume * GetVolumeUnit(pKey) / (double)m_nDBLotSize;
    m_nRtFilled = 1;

    // Before the window is loaded there is no last bar to compare with, so the bar counts as soon
    // as it has a date.
    CTADataSeries* pSeries = GetPriceSeries();
    if (pSeries == NULL)
        return b.nDate > 0 ? 1 : 0;
    const OVHistData* pBars = static_cast<const OVHistData*>(pSeries->GetBuffer());
    const int nEnd = pSeries->GetEndIndex();
    if (pBars == NULL || nEnd < 1 || nEnd > pSeries->GetCapacity())
        return 0;
    const OVHistData& last = pBars[nEnd - 1];
    // Stored history that reaches today already includes this bar, and counting it would show the
    // day twice.
    if (last.nDate <= 0 || m_nAckDate >= nToday)
        return 0;
    if (m_nRtPos < 0) {
        m_nRtFirstUsed = 0;
        m_nRtLastUsed = 0;
    }
    struct tm tmv = {};
    // mktime wants years since 1900 and months from 0, hence the two subtractions. With tm_isdst
    // at -1 it works out daylight saving time itself.
    tmv.tm_year = last.nDate / 10000 - 1900;
    tmv.tm_mon = last.nDate / 100 % 100 - 1;
    tmv.tm_mday = last.nDate % 100;
    tmv.tm_isdst = -1;
    const time_t tMidnight = mktime(&tmv);
    // A quote stamped exactly at midnight of the last loaded bar's date carries no trading time
    // beyond that bar, so it adds nothing.
    if ((time_t)nQuoteTime == tMidnight)
        return 0;
    // In the period of the last loaded bar the previous count is returned, so UpdateRealtimeBars
    // sees nothing added. A new period gives 1.
    return IsSamePeriod(nToday, last.nDate, TRUE) ? m_nRtCount : 1;
}

// Puts the live bars into a freshly loaded buffer before it is shown. The loaded bars end at n =
// nCount + nFirst, and the buffer has nSlots + nFirst places. On success m_nRtPos is the place of
// the first live bar in the window, or -1 for none, and the used range names the live bars shown.
BOOL CTAObj::MergeRealtimeOnLoad(CStockKey* pKey, int /*nReserved*/, OVHistData* pBars, int nSlots, int nCount,
                                 int nFirst)
{
    const int n = nCount + nFirst;
    if (m_nRtCount <= 0 || m_pRealtime == NULL) {
        m_nRtPos = -1;
        m_nRtFirstUsed = m_nRtLastUsed - 1;
        return TRUE;
    }
    if (pBars == NULL)
        return FALSE;
    if (!TAObjIsIntraday(m_nFreq)) {
        const INT32 nToday = GetToday(pKey);
        if (pKey == NULL || !pKey->IsQuoteValid() || nToday == 0 || n == 0)
            return FALSE;
        // The stored history already covers today, so the loaded bars stay as they are and -1
        // marks that no live bar is shown.
        if (TAObjAckSet(m_nAckDate) && m_nHistCount > 0 && m_nAckDate >= nToday) {
            m_nRtPos = m_nRtFirstUsed = m_nRtLastUsed = -1;
            return TRUE;
        }
        const OVHistData& rt = m_pRealtime[m_nRtCount - 1];
        OVHistData& last = pBars[n - 1];
        const BOOL bSame =
            TAObjAckSet(m_nAckDate) && m_nHistCount > 0 && IsSamePeriod(nToday, last.nDate, TRUE);
        if (bSame) {
            if (last.nDate == 0) {
                last = rt;
            } else {
                // The period's earlier days are in the stored bar, so the open stays, high and low
                // only widen, and the close is replaced.
                if (rt.nHigh > last.nHigh)
                    last.nHigh = rt.nHigh;
                if (rt.nLow < last.nLow)
                    last.nLow = rt.nLow;
                last.nClose = rt.nClose;
                // Rebuilt from the carried volume and not added to last.dVolume, so merging the
                // same day again does not count it twice.
                last.dVolume = m_dCarriedVolume + rt.dVolume;
            }
        } else {
            // A new period needs its own place at the end, which costs the oldest bar. An empty
            // last place can be used without shifting.
            if (last.nDate != 0)
                TAObjShiftBars(pBars, n, 1);
            pBars[n - 1] = rt;
        }
        m_nRtFirstUsed = m_nRtLastUsed = 0;
        m_nRtPos = n - 1;
        return TRUE;
    }
    if (n == 0)
        return FALSE;
    // Some of today's ticks are already in the loaded bars, so only the later ones may be
    // appended; the general path below would copy all of them.
    if (m_nFreq == 1 && m_nTickBase > 0 && m_nTickBaseDate == LastRealtimeDate())
        return MergeTicksAfterStored(pBars, n, nSlots + nFirst);
    if (!IsRealtimeAfter(pBars[n - 1].nDate)) {
        m_nRtPos = m_nRtFirstUsed = m_nRtLastUsed = -1;
        return TRUE;
    }
    // d is the number of places left for stored bars once the live bars fill the end.
    const int d = n - m_nRtCount;
    if (d > 0) {
        // The shift makes the newest stored bar end right before place d. With n = 100 and 30 live
        // bars, d is 70: 500 stored bars shift by 30, 80 shift by 10, and 50 shift by -20, which
        // leaves 20 empty places at the start.
        int nShift = 0;
        if (n <= m_nHistCount)
            nShift = m_nRtCount;
        else if (m_nHistCount > 0 && m_nHistCount < n)
            nShift = m_nHistCount - d;
        TAObjShiftBars(pBars, n, nShift);
        memcpy(pBars + d, m_pRealtime, (size_t)m_nRtCount * sizeof(OVHistData));
        m_nRtPos = d;
        m_nRtFirstUsed = 0;
    } else {
        // The live bars alone fill the window, so only the newest n are shown. With 130 live bars
        // and n = 100, d is -30 and the first one used is 30.
        memset(pBars, 0, (size_t)n * sizeof(OVHistData));
        memcpy(pBars, m_pRealtime - d, (size_t)n * sizeof(OVHistData));
        m_nRtPos = 0;
        m_nRtFirstUsed = -d;
    }
    // Places after the last bar must be empty, since the loaded buffer may still hold bars there.
    const int nTotal = nSlots + nFirst;
    if (nTotal > n)
        memset(pBars + n, 0, (size_t)(nTotal - n) * sizeof(OVHistData));
    m_nRtLastUsed = m_nRtCount - 1;
    return TRUE;
}

// The loaded bars end with today's stored ticks: the later ticks follow them at the end of the
// loaded bars, the oldest bars making room.
BOOL CTAObj::MergeTicksAfterStored(OVHistData* pBars, int n, int nTotal)
{
    const int m = UnstoredRealtimeCount();
    if (m <= 0) {
        m_nRtPos = m_nRtFirstUsed = m_nRtLastUsed = -1;
        return TRUE;
    }
    if (m < n) {
        int nLoaded = n;
        // Trailing empty bars are not history; counting them would leave a gap between the stored
        // and the later ticks.
        while (nLoaded > 0 && pBars[nLoaded - 1].nDate == 0)
            --nLoaded;
        // With n = 100, 95 loaded and 10 new ticks, the shift is 5: the oldest five go and the new
        // ticks take 90 to 99. With only 60 loaded it is -30, which moves the bars to the right up
        // to place 89.
        TAObjShiftBars(pBars, n, nLoaded + m - n);
        memcpy(pBars + n - m, m_pRealtime + m_nTickBase, (size_t)m * sizeof(OVHistData));
        m_nRtPos = n - m;
        m_nRtFirstUsed = m_nTickBase;
    } else {
        // The new ticks alone fill the window. As m >= n, the newest n all lie after the stored
        // ones, so no tick appears twice.
        memcpy(pBars, m_pRealtime + (m_nRtCount - n), (size_t)n * sizeof(OVHistData));
        m_nRtPos = 0;
        m_nRtFirstUsed = m_nRtCount - n;
    }
    if (nTotal > n)
        memset(pBars + n, 0, (size_t)(nTotal - n) * sizeof(OVHistData));
    m_nRtLastUsed = m_nRtCount - 1;
    return TRUE;
}

// Applies a live update to the shown window and picks the merge by frequency. Call it after
// UpdateRealtimeBars, whose result is nNew; without live bars it returns FALSE and changes
// nothing.
BOOL CTAObj::MergeRealtimeBars(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst)
{
    if (m_nRtCount <= 0 || m_pRealtime == NULL)
        return FALSE;
    // No window is loaded yet, so one is made from the newest live bars alone, placed from the
    // start of the buffer. The temporary buffer is freed whether or not AddSeries succeeds.
    if (GetPriceSeries() == NULL) {
        const int nTotal = nSlots + nFirst;
        if (nTotal <= 0)
            return FALSE;
        const int nTake = m_nRtCount < nTotal ? m_nRtCount : nTotal;
        OVHistData* pBars = static_cast<OVHistData*>(calloc((size_t)nTotal, sizeof(OVHistData)));
        if (pBars == NULL)
            return FALSE;
        memcpy(pBars, m_pRealtime + (m_nRtCount - nTake), (size_t)nTake * sizeof(OVHistData));
        const BOOL bAdded = AddSeries(pKey, 0, NULL, pBars, nTotal, 0, nSlots, nCount, nFirst);
        free(pBars);
        if (!bAdded)
            return FALSE;
        m_nRtPos = 0;
        m_nRtFirstUsed = m_nRtCount - nTake;
        m_nRtLastUsed = m_nRtCount - 1;
        return SetSeriesWindow(nTotal, nSlots, nCount, nFirst);
    }
    // Frequencies 8 and 11 take the live bar as the whole last bar. The group below has bars
    // covering several days, where the live day is only a part.
    if (m_nFreq == 8 || m_nFreq == 11)
        return MergeDayBar(pKey, nSlots, nCount, nFirst);
    if (m_nFreq == 9 || m_nFreq == 10 || m_nFreq == 12 || m_nFreq == 13)
        return MergePeriodBar(pKey, nSlots, nCount, nFirst);
    return MergeIntradayBars(pKey, nNew, nSlots, nCount, nFirst);
}

// Writes today's bar at the end of the window: it replaces a last bar of the same period, or
// pushes the window one place on. Returns FALSE if stored history already reaches today.
BOOL CTAObj::MergeDayBar(CStockKey* pKey, int /*nSlots*/, int /*nCount*/, int /*nFirst*/)
{
    CTADataSeries* p = GetPriceSeries();
    OVHistData* pBars = static_cast<OVHistData*>(p->GetBuffer());
    const int n = p->GetEndIndex();
    const INT32 nToday = GetToday(pKey);
    if (pKey == NULL || !pKey->IsQuoteValid() || n <= 0 || pBars == NULL || !(m_nAckDate < nToday))
        return FALSE;
    const OVHistData& rt = m_pRealtime[m_nRtCount - 1];
    OVHistData& last = pBars[n - 1];
    // The live bar is complete for the day, so high and low are overwritten, not widened. The
    // session date and tick number of the loaded bar are left alone.
    if (IsSamePeriod(nToday, last.nDate, TRUE)) {
        last.nDate = rt.nDate;
        last.nTime = rt.nTime;
        last.nOpen = rt.nOpen;
        last.nHigh = rt.nHigh;
        last.nLow = rt.nLow;
        last.nClose = rt.nClose;
        last.dVolume = rt.dVolume;
    } else {
        TAObjShiftBars(pBars, n, 1);
        pBars[n - 1] = rt;
    }
    m_nRtFirstUsed = m_nRtLastUsed = 0;
    m_nRtPos = n - 1;
    return RefreshDisplay();
}

// Same rules as the non-intraday part of MergeRealtimeOnLoad, applied to the window on screen.
// Unlike MergeDayBar, it returns TRUE when stored history already covers today, as there is
// nothing to do.
BOOL CTAObj::MergePeriodBar(CStockKey* pKey, int /*nSlots*/, int /*nCount*/, int /*nFirst*/)
{
    CTADataSeries* p = GetPriceSeries();
    OVHistData* pBars = static_cast<OVHistData*>(p->GetBuffer());
    const int n = p->GetEndIndex();
    if (pKey == NULL || !pKey->IsQuoteValid() || n <= 0 || pBars == NULL)
        return FALSE;
    const INT32 nToday = GetToday(pKey);
    if (m_nAckDate >= nToday)
        return TRUE;
    const OVHistData& rt = m_pRealtime[m_nRtCount - 1];
    OVHistData& last = pBars[n - 1];
    if (IsSamePeriod(nToday, last.nDate, TRUE)) {
        if (last.nDate == 0) {
            last = rt;
        } else {
            if (rt.nHigh > last.nHigh)
                last.nHigh = rt.nHigh;
            if (rt.nLow < last.nLow)
                last.nLow = rt.nLow;
            last.nClose = rt.nClose;
            last.dVolume = m_dCarriedVolume + rt.dVolume;
        }
    } else {
        // The carried volume belongs to the period that just ended; keeping it would inflate the
        // new bar on the next update.
        m_dCarriedVolume = 0;
        if (last.nDate != 0)
            TAObjShiftBars(pBars, n, 1);
        pBars[n - 1] = rt;
    }
    m_nRtFirstUsed = m_nRtLastUsed = 0;
    m_nRtPos = n - 1;
    return RefreshDisplay();
}

// Appends the k newest live bars to the window. The used range and m_nRtPos must move along with
// the bars, because ExtendTickBars later uses them to find the place of a tick.
BOOL CTAObj::MergeIntradayBars(CStockKey* pKey, int k, int nSlots, int nCount, int nFirst)
{
    CTADataSeries* p = GetPriceSeries();
    OVHistData* pBars = static_cast<OVHistData*>(p->GetBuffer());
    if (pKey == NULL || !pKey->IsQuoteValid() || pBars == NULL || !IsRealtimeAfter(m_nAckDate))
        return FALSE;
    const int n = p->GetEndIndex();
    // No bar was added, but the newest one may have new prices, so it is copied again over the
    // last place.
    if (k < 1) {
        if (m_nRtPos >= 0 && n >= 1)
            pBars[n - 1] = m_pRealtime[m_nRtCount - 1];
    } else if (nCount != p->GetStartIndex()) {
        if (!RebuildIntradayWindow(pKey, k, nSlots, nCount, nFirst))
            return FALSE;
    } else if (nFirst != p->GetFirstIndex()) {
        // Nothing is merged until the window is loaded again.
    } else if (n > 0 && k < n) {
        // With n = 100 and k = 3, the three oldest bars leave and the new ones take places 97 to
        // 99.
        TAObjShiftBars(pBars, n, k);
        memcpy(pBars + n - k, m_pRealtime + m_nRtCount - k, (size_t)k * sizeof(OVHistData));
        // The window shows live bars only, so both ends of the used range slide by k.
        if (m_nRtPos == 0) {
            m_nRtFirstUsed += k;
            m_nRtLastUsed += k;
        } else if (m_nRtPos > 0) {
            // Stored bars leave at the start, so the live part begins k places earlier. With n =
            // 100, live bars 0 to 97 from place 2 and k = 5, the position would be -3; it becomes
            // 0 and the range 3 to 102.
            m_nRtPos -= k;
            m_nRtLastUsed += k;
            if (m_nRtPos < 0) {
                // The window now starts inside today's bars: the used range is what it shows.
                m_nRtPos = 0;
                m_nRtFirstUsed = m_nRtLastUsed - (n - 1);
                if (m_nRtFirstUsed < 0)
                    m_nRtFirstUsed = 0;
            }
        } else {
            // First live bars in this window: only the k just copied are shown.
            m_nRtPos = n - k;
            m_nRtFirstUsed = m_nRtCount - k;
            m_nRtLastUsed = m_nRtCount - 1;
        }
    } else if (n > 0) {
        // At least n bars are new, so nothing on screen survives. The window is filled again with
        // the newest live bars, aligned to its end.
        const int nTake = n < m_nRtCount ? n : m_nRtCount;
        memset(pBars, 0, (size_t)n * sizeof(OVHistData));
        memcpy(pBars + (n - nTake), m_pRealtime + (m_nRtCount - nTake), (size_t)nTake * sizeof(OVHistData));
        m_nRtPos = n - nTake;
        m_nRtFirstUsed = m_nRtCount - nTake;
        m_nRtLastUsed = m_nRtCount - 1;
    }
    return RefreshDisplay();
}

// Builds a new series buffer when the number of bars shown has changed: old bars in front, live
// bars at the end. The position fields are set only after AddSeries succeeds, so a failure leaves
// them matching the old window.
BOOL CTAObj::RebuildIntradayWindow(CStockKey* pKey, int k, int nSlots, int nCount, int nFirst)
{
    if (!IsRealtimeAfter(m_nAckDate))
        return TRUE;
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pOld = static_cast<const OVHistData*>(p->GetBuffer());
    const int nOldEnd = p->GetEndIndex();
    const int nOldCount = p->GetStartIndex();
    const int nEnd = nCount + nFirst;
    const int nSize = nSlots + nFirst;
    if (nSize <= 0 || nEnd > nSize || nEnd <= 0)
        return FALSE;
    // First old bar to keep. Going from 100 bars to 80 with k = 2 starts at 22: 20 for the
    // narrower window and 2 for the new bars. A window that did not narrow keeps bars from 0.
    const int s = nOldCount > nCount ? nOldCount - nCount + k : 0;
    OVHistData* pNew = static_cast<OVHistData*>(calloc((size_t)nSize, sizeof(OVHistData)));
    if (pNew == NULL)
        return FALSE;
    int nPos, nFirstUsed;
    if (m_nRtCount >= nEnd) {
        memcpy(pNew, m_pRealtime + (m_nRtCount - nEnd), (size_t)nEnd * sizeof(OVHistData));
        nPos = 0;
        nFirstUsed = m_nRtCount - nEnd;
    } else {
        int nKeep = nOldEnd - s;
        if (nKeep > nSize)
            nKeep = nSize;
        if (nKeep > 0 && s >= 0)
            memcpy(pNew, pOld + s, (size_t)nKeep * sizeof(OVHistData));
        // The live bars go in after the kept ones and overwrite any that reach into their places;
        // what lies beyond nEnd is then cleared.
        nPos = nEnd - m_nRtCount;
        memcpy(pNew + nPos, m_pRealtime, (size_t)m_nRtCount * sizeof(OVHistData));
        memset(pNew + nEnd, 0, (size_t)(nSize - nEnd) * sizeof(OVHistData));
        nFirstUsed = 0;
    }
    const BOOL bAdded = AddSeries(pKey, 0, NULL, pNew, nSize, 0, nSlots, nCount, nFirst);
    free(pNew);
    if (!bAdded)
        return FALSE;
    m_nRtPos = nPos;
    m_nRtFirstUsed = nFirstUsed;
    m_nRtLastUsed = m_nRtCount - 1;
    return SetSeriesWindow(nSize, nSlots, nCount, nFirst);
}

// Reads a range of ticks again, for data that arrives late, and brings the window in line. It only
// refreshes bars that BuildTickBars has already filled and never enlarges the buffer.
BOOL CTAObj::ExtendTickBars(CStockKey* pKey, int /*nChannel*/, int nFirstTick, int nTickCount)
{
    CTADataSeries* p = GetPriceSeries();
    if (p == NULL || pKey == NULL || m_pRealtime == NULL)
        return FALSE;
    const INT32 nToday = GetToday(pKey);
    int nStart[3] = {}, nEnd[3] = {}, nDate[3] = {};
    const int nSessions = pKey->GetSegDataParam(nStart, nEnd, nDate, 3);
    const BOOL bType17 = pKey->GetSymbolType() == 17;
    const INT32 nUnit = GetVolumeUnit(pKey);
    // Inclusive end: first tick 100 with a count of 20 ends at 119. It is cut to the filled part,
    // so FillTickBar cannot write past the buffer.
    int nLastTick = nFirstTick + nTickCount - 1;
    if (nLastTick >= m_nRtFilled)
        nLastTick = m_nRtFilled - 1;
    for (int i = nFirstTick < 0 ? 0 : nFirstTick; i <= nLastTick; ++i)
        FillTickBar(pKey, i, nToday, nSessions, nStart, nEnd, nDate, bType17, nUnit);
    if (m_nRtPos >= 0 && m_nRtFirstUsed >= 0) {
        // None of these ticks is on screen, so the buffer is up to date and no redraw is needed.
        if (nLastTick < m_nRtFirstUsed || nFirstTick > m_nRtLastUsed)
            return TRUE;
        OVHistData* pBars = static_cast<OVHistData*>(p->GetBuffer());
        const int nCap = p->GetCapacity();
        // Live bar i sits at m_nRtPos + (i - m_nRtFirstUsed). The whole used range is copied, not
        // only the changed ticks, and the capacity check guards against a window smaller than the
        // range.
        for (int i = m_nRtFirstUsed; i <= m_nRtLastUsed && i < m_nRtFilled; ++i) {
            const int nAt = m_nRtPos + (i - m_nRtFirstUsed);
            if (nAt >= 0 && nAt < nCap)
                pBars[nAt] = m_pRealtime[i];
        }
    }
    return RefreshDisplay();
}
