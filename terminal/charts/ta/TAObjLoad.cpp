// CTAObj: the price window and the indicator series loaded from the stock-data library.
#include "TAObj.h"

#include "ovStock.h"

#include <objbase.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Largest bar count whose size in bytes still fits a signed 32-bit int. LoadWindow checks its
// total against it before narrowing that total to int.
const int kTAObjMaxBars = 0x7fffffff / (int)sizeof(OVHistData);

// A zeroed bar buffer; null when the count is out of range or memory runs out.
OVHistData* TAObjNewBars(long long nCount)
{
    // The count arrives as 64-bit so that a sum of two ints can be tested here without having
    // wrapped.
    if (nCount < 0 || nCount > kTAObjMaxBars)
        return NULL;
    // A count of zero still allocates one bar, so null means failure and an empty window gets a
    // real buffer that can be freed.
    return static_cast<OVHistData*>(calloc((size_t)(nCount > 0 ? nCount : 1), sizeof(OVHistData)));
}

} // namespace

// Bounds-checked access: a bad index gives NULL, which RemoveSeries relies on to reject it. The
// array keeps ownership of the series.
CTADataSeries* CTAObj::GetSeries(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_series.GetSize() ? static_cast<CTADataSeries*>(m_series[nIndex]) : NULL;
}

// Type 0 is the price series. The NULL text makes FindSeries match on type alone.
CTADataSeries* CTAObj::GetPriceSeries() const
{
    return FindSeries(0, NULL, NULL);
}

// Linear search for the first series of the type. A NULL pszParam accepts any parameter text,
// while an empty string matches only a series whose text is empty. *pnIndex is written on a match
// only, so callers preset it to -1.
CTADataSeries* CTAObj::FindSeries(int nType, LPCSTR pszParam, int* pnIndex) const
{
    for (int i = 0; i < m_series.GetSize(); ++i) {
        CTADataSeries* p = GetSeries(i);
        if (p->GetType() == nType && (pszParam == NULL || p->GetParamText() == pszParam)) {
            if (pnIndex != NULL)
                *pnIndex = i;
            return p;
        }
    }
    return NULL;
}

// Builds the series first and touches the old one only when nothing can fail any more, so a FALSE
// result leaves the existing series in place. The callers here keep ownership of pBuffer and free
// it whatever the result.
BOOL CTAObj::AddSeries(CStockKey* pKey, int nID, LPCSTR pszParam, const void* pBuffer, int nElements, int nKind,
                       int nSlots, int nCount, int nFirst)
{
    const int nType = GetIndicatorType(nID);
    const LPCSTR pszText = pszParam != NULL ? pszParam : "";
    CTADataSeries* pSeries = NULL;
    try {
        pSeries = new CTADataSeries(nType, pszText, nElements, nKind, nSlots, nCount, nFirst, pBuffer);
        // Adding and then removing a NULL entry makes the array grow inside the try block. The Add
        // of the finished series further down then finds the room already there.
        m_series.Add(NULL);
    } catch (...) {
        delete pSeries;
        return FALSE;
    }
    m_series.RemoveAt(m_series.GetSize() - 1);
    // The new series takes the place of the old one of the same type and text.
    int nOld = -1;
    // The old entry is closed up and the new series goes to the end, so indexes behind the old one
    // drop by one and must not be kept across this call.
    if (FindSeries(nType, pszText, &nOld) != NULL) {
        delete GetSeries(nOld);
        m_series.RemoveAt(nOld);
    }
    m_series.Add(pSeries);
    (void)pKey;
    return TRUE;
}

// Deletes one series and, when a key is given, also drops its data from the library. Without a key
// only the local copy goes. Later indexes shift down by one.
BOOL CTAObj::RemoveSeries(CStockKey* pKey, int nIndex)
{
    CTADataSeries* p = GetSeries(nIndex);
    if (p == NULL)
        return FALSE;
    if (pKey != NULL) {
        // The data is dropped for every value from 1 to 16, not just for the current m_nFreq. Type
        // 0 has its own call, the others are also identified by their parameter text, so p has to
        // stay alive until the loop ends.
        for (int f = 1; f <= 16; ++f) {
            if (p->GetType() == 0)
                pKey->RemoveHistDataType(f);
            else
                pKey->RemoveTADataType(p->GetType(), f, p->GetParamText());
        }
    }
    delete p;
    m_series.RemoveAt(nIndex);
    return TRUE;
}

// Deletes the indicators before the series, then empties the array from the back, so that no
// remaining entry has to move.
void CTAObj::RemoveAllSeries(CStockKey* pKey, BOOL bFreeRealtime)
{
    DeleteIndicators();
    if (bFreeRealtime)
        FreeRealtime();
    while (m_series.GetSize() > 0)
        RemoveSeries(pKey, (int)m_series.GetSize() - 1);
}

// Makes the copy of the bars that is used for display and fills its gaps, leaving pBars untouched.
// A null pBars gives zeroed bars. If the allocation fails, the previous copy and its count stay as
// they were.
BOOL CTAObj::BuildDisplayBars(const OVHistData* pBars, int nCount)
{
    if (nCount < 0)
        return FALSE;
    // A copy of the same size is rebuilt in place (every live update rebuilds it).
    const BOOL bReuse = m_pDisplayBars != NULL && m_nDisplayCount == nCount;
    OVHistData* pCopy = bReuse ? m_pDisplayBars : TAObjNewBars(nCount);
    if (pCopy == NULL)
        return FALSE;
    if (pBars != NULL && nCount > 0)
        memcpy(pCopy, pBars, (size_t)nCount * sizeof(OVHistData));
    else if (nCount > 0)
        memset(pCopy, 0, (size_t)nCount * sizeof(OVHistData));
    // The first positive close seeds the carried price, so blank bars at the start have a value
    // too. With bar 0 all zero and bar 1 closing at 100, bar 0 becomes 100 for open, high, low and
    // close.
    INT32 nCarried = 0;
    for (int i = 0; i < nCount; ++i)
        if (pCopy[i].nClose > 0) {
            nCarried = pCopy[i].nClose;
            break;
        }
    int nNoVolume = 0;
    for (int i = 0; i < nCount; ++i) {
        OVHistData& b = pCopy[i];
        // A missing open takes the close carried from the bars before it. This runs before the
        // close is examined, because a close that is present replaces the carried price.
        if (b.nOpen == 0)
            b.nOpen = nCarried;
        if (b.nClose == 0)
            b.nClose = nCarried;
        else
            nCarried = b.nClose;
        if (b.nHigh <= b.nOpen)
            b.nHigh = b.nOpen;
        if (b.nLow <= 0 || b.nLow > b.nOpen)
            b.nLow = b.nOpen;
        else if (b.nLow > b.nClose)
            b.nLow = b.nClose;
        // Written as a negated test so that NaN is caught along with zero and negative volumes.
        if (!(b.dVolume > 0)) {
            b.dVolume = 0;
            ++nNoVolume;
        }
    }
    // The old buffer is released only now that its replacement is complete. On reuse both pointers
    // are the same block, which must survive.
    if (!bReuse)
        free(m_pDisplayBars);
    m_pDisplayBars = pCopy;
    m_nDisplayCount = nCount;
    // Zero when no bar has volume, which includes an empty window, since both counts are then 0.
    m_bHasVolume = nNoVolume == nCount ? 0 : 1;
    return TRUE;
}

// Rebuilds over the whole capacity, not just the loaded bars, so empty slots behind the last bar
// carry its close in the display copy.
BOOL CTAObj::RefreshDisplay()
{
    CTADataSeries* p = GetPriceSeries();
    if (p == NULL)
        return FALSE;
    return BuildDisplayBars(static_cast<const OVHistData*>(p->GetBuffer()), p->GetCapacity());
}

// Remembers the dates and times at both ends of the window. LoadIndicatorData sends m_nLastDate
// with its request, so this must run after a window change and before indicators load. The first
// date prefers the session date, the last one uses nDate. An end outside the buffer keeps its
// earlier values.
void CTAObj::RecordWindowDates()
{
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL)
        return;
    const int nCap = p->GetCapacity();
    const int nFirst = p->GetFirstIndex();
    if (nFirst >= 0 && nFirst < nCap) {
        const OVHistData& b = pBars[nFirst];
        m_nFirstDate = b.nSessionDate > 0 ? b.nSessionDate : b.nDate;
        m_nFirstTime = b.nTime;
    }
    int nLast = p->GetEndIndex() - 1;
    if (nLast < 1)
        nLast = 0;
    if (nLast < nCap) {
        m_nLastDate = pBars[nLast].nDate;
        m_nLastTime = pBars[nLast].nTime;
    }
}

// The last step of each load path. The order matters: the display copy and the recorded dates are
// both read from the series after its window has been set. It fails when there is no price series.
BOOL CTAObj::SetSeriesWindow(int nElements, int nSlots, int nCount, int nFirst)
{
    CTADataSeries* p = GetPriceSeries();
    if (p == NULL)
        return FALSE;
    (void)nElements;
    p->SetWindow(nSlots, nCount, nFirst);
    if (!RefreshDisplay())
        return FALSE;
    RecordWindowDates();
    return TRUE;
}

// The range is inclusive and counts slots, whether filled or not: a first index of 20 with 100
// slots gives 20 to 119. Without a price series the arguments stay unchanged.
void CTAObj::GetShownRange(int& nFirst, int& nLast) const
{
    CTADataSeries* p = GetPriceSeries();
    if (p == NULL)
        return;
    nFirst = p->GetFirstIndex();
    nLast = p->GetFirstIndex() + p->GetSlotCount() - 1;
}

// The second half of a bar's identity next to its date: the tick sequence at frequency 1, the time
// at 2 to 7, and 0 elsewhere, where the date alone has to do. There is no upper bound check, so
// nIndex must lie inside the buffer.
INT32 CTAObj::GetBarSequence(const OVHistData* pBars, int nIndex) const
{
    if (pBars == NULL || nIndex < 0)
        return 0;
    if (m_nFreq == 1)
        return pBars[nIndex].nTickSeq;
    if (m_nFreq >= 2 && m_nFreq <= 7)
        return pBars[nIndex].nTime;
    return 0;
}

// Turns each tick into a bar whose four prices are all the tick price. It takes over pTicks and
// frees it even when nothing is converted, so the caller must not use it again. pBars needs room
// for nTicks entries. Returns the number of bars written.
int CTAObj::ConvertTicksToBars(OVHistTick* pTicks, int nTicks, OVHistData* pBars)
{
    int n = 0;
    if (pTicks != NULL && pBars != NULL) {
        for (; n < nTicks; ++n) {
            const OVHistTick& t = pTicks[n];
            OVHistData& b = pBars[n];
            memset(&b, 0, sizeof(b));
            b.nDate = t.nDate;
            b.nSessionDate = t.nSessionDate;
            b.nTime = t.nTime;
            b.nOpen = b.nHigh = b.nLow = b.nClose = t.nPrice;
            // -2147483648 marks a missing volume and is stored as 0.
            b.dVolume = t.dVolume == -2147483648.0 ? 0 : t.dVolume;
            b.nTickSeq = t.nTickSeq;
        }
    }
    ::CoTaskMemFree(pTicks);
    return n;
}

BOOL CTAObj::LoadHistory(CStockKey* pKey, int /*nFreq*/, int nSlots, int nCount, int nFirst, int nScroll,
                         BOOL bMerge)
{
    return LoadWindow(pKey, nSlots, nCount, nFirst, nScroll, bMerge, TRUE);
}

// Passes bScroll as FALSE, so an existing window is resized if needed but never scrolled.
BOOL CTAObj::ReloadHistory(CStockKey* pKey, int /*nFreq*/, int nSlots, int nCount, int nFirst)
{
    return LoadWindow(pKey, nSlots, nCount, nFirst, 0, FALSE, FALSE);
}

// Moves an existing price window, or fetches a new one if there is none. The buffer holds nFirst
// bars ahead of the visible part, then nSlots visible slots, of which nCount are filled. With 100
// slots, nCount 90 and nFirst 30 it has 130 entries, asks for 120 bars and leaves the last 10
// empty.
BOOL CTAObj::LoadWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nScroll, BOOL bMerge, BOOL bScroll)
{
    if (pKey == NULL || nSlots < 0 || nCount < 0 || nFirst < 0)
        return FALSE;
    // Summed in 64 bits so that large arguments cannot wrap past the limit check. The second test
    // amounts to nCount not exceeding nSlots.
    const long long nTotal = (long long)nSlots + nFirst;
    if (nTotal > kTAObjMaxBars || (long long)nCount + nFirst > nTotal)
        return FALSE;
    if (nTotal == 0)
        return SetSeriesWindow(0, nSlots, nCount, nFirst);

    if (GetPriceSeries() != NULL) {
        if (bScroll && nScroll < 0)
            ScrollWindowLeft(pKey, nSlots, nCount, nFirst, -nScroll);
        else if (bScroll && nScroll > 0) {
            ScrollWindowRight(pKey, nSlots, nCount, nFirst, nScroll);
            if (bMerge && (m_nFreq == 9 || m_nFreq == 10 || m_nFreq == 12 || m_nFreq == 13)) {
                CTADataSeries* p = GetPriceSeries();
                if (p != NULL)
                    MergeRealtimeBars(pKey, 0, p->GetSlotCount(), p->GetStartIndex(), p->GetFirstIndex());
            }
        }
        // Looked up again, since the pointer must not be carried across the scroll and merge
        // calls.
        CTADataSeries* p = GetPriceSeries();
        if (p == NULL)
            return FALSE;
        if (p->GetSlotCount() != nSlots || p->GetFirstIndex() != nFirst) {
            if (!ResizeWindow(pKey, nSlots, nCount, nFirst))
                return FALSE;
        }
        return SetSeriesWindow((int)nTotal, nSlots, nCount, nFirst);
    }

    OVHistData* pBuffer = TAObjNewBars(nTotal);
    if (pBuffer == NULL)
        return FALSE;
    const int nWanted = nCount + nFirst;
    int nGot = 0;
    if (nWanted > 0) {
        if (m_nFreq == 1) {
            OVHistTick* pTicks = NULL;
            const int n = pKey->GetNewTickData(-1, 0, nWanted, 0, &pTicks, 1, 0);
            // The count is capped at nWanted because pBuffer has no room for more than nTotal
            // bars. The conversion also frees pTicks.
            if (pTicks != NULL)
                nGot = ConvertTicksToBars(pTicks, n < nWanted ? n : nWanted, pBuffer);
        } else {
            OVHistData* pHist = NULL;
            const int n = pKey->GetNewHistData(m_nFreq, -1, 0, nWanted, 0, &pHist, 1, 1);
            if (pHist != NULL) {
                nGot = n < 0 ? 0 : (n < nWanted ? n : nWanted);
                memcpy(pBuffer, pHist, (size_t)nGot * sizeof(OVHistData));
                ::CoTaskMemFree(pHist);
            }
        }
        if (nGot > 0) {
            const INT32 nLastDate = pBuffer[nGot - 1].nDate;
            // An acknowledged date of 0 or 19700101 counts as none, and the date of the last
            // fetched bar stands in for it.
            m_nAckDate = pKey->GetHistAckDate(m_nFreq);
            if (m_nAckDate == 0 || m_nAckDate == 19700101)
                m_nAckDate = nLastDate;
            if (m_nFreq >= 8 && m_nFreq <= 13) {
                // The last fetched bar's volume is kept only when the newest realtime bar falls in
                // the same period as the acknowledged date. Otherwise it is reset, so that no
                // volume from an earlier load remains.
                if (m_nRtCount > 0 && m_nAckDate != 0 && m_nHistCount > 0 &&
                    IsSamePeriod(m_pRealtime[m_nRtCount - 1].nDate, m_nAckDate, TRUE))
                    m_dCarriedVolume = pBuffer[nGot - 1].dVolume;
                else
                    m_dCarriedVolume = 0;
            }
        }
    }
    // Realtime bars are merged into the raw buffer first, because the series is built from its
    // contents. If either step fails, the buffer is freed and no series is added.
    if (!MergeRealtimeOnLoad(pKey, 0, pBuffer, nSlots, nCount, nFirst) ||
        !AddSeries(pKey, 0, NULL, pBuffer, (int)nTotal, 0, nSlots, nCount, nFirst)) {
        free(pBuffer);
        return FALSE;
    }
    free(pBuffer);
    return SetSeriesWindow((int)nTotal, nSlots, nCount, nFirst);
}

// Spreads dated records over the bars so that record i belongs to bar i. Both lists are walked
// forward once, and each record starts with its INT32 date. Returns a block the caller must free,
// or NULL for an unknown layout or a failed allocation.
BYTE* CTAObj::AlignIndicatorRecords(const BYTE* pRecords, int nRecords, int nLayout, const OVHistData* pBars,
                                          int nBars, int& nRecSize)
{
    nRecSize = TADataRecordSize(nLayout);
    if (nRecSize == 0 || nBars < 0)
        return NULL;
    BYTE* pOut = static_cast<BYTE*>(calloc((size_t)(nBars > 0 ? nBars : 1), (size_t)nRecSize));
    if (pOut == NULL)
        return NULL;
    const BYTE* pLast = NULL;
    int nPos = 0;
    for (int s = 0; s < nBars; ++s) {
        BYTE* pSlot = pOut + (size_t)s * nRecSize;
        const BYTE* pMatch = NULL;
        for (int r = nPos; r < nRecords; ++r) {
            INT32 nDate = 0;
            memcpy(&nDate, pRecords + (size_t)r * nRecSize, sizeof(nDate));
            // A record outside the bar's period ends the search but is not consumed, so a later
            // bar can still match it.
            if (!IsWithinPeriod(pBars[s].nDate, nDate))
                break;
            if (IsSamePeriod(pBars[s].nDate, nDate, FALSE)) {
                pMatch = pRecords + (size_t)r * nRecSize;
                nPos = r + 1;
                break;
            }
        }
        if (pMatch != NULL) {
            memcpy(pSlot, pMatch, nRecSize);
            pLast = pMatch;
        } else if (pLast != NULL) {
            // A bar without a record repeats the last matched values with the date set to 0, which
            // tells it from a real match. With records for the first and third of three bars, the
            // second gets the first one's values and date 0. Bars before the first match stay all
            // zero.
            memcpy(pSlot, pLast, nRecSize);
            memset(pSlot, 0, sizeof(INT32));
        }
    }
    return pOut;
}

// Fetches one indicator for the current price window and stores it aligned to the price bars. An
// unsupported type counts as success and adds nothing. The price series has to be loaded first, as
// it supplies the bar count and the dates to align to.
BOOL CTAObj::LoadIndicatorData(CStockKey* pKey, int nID, LPCSTR pszParam)
{
    if (pKey == NULL)
        return FALSE;
    const LPCSTR pszText = pszParam != NULL ? pszParam : "";
    // Frequencies 11 to 13 ask for the data of 8 to 10, so 12 becomes 9.
    const int nFreq = m_nFreq >= 11 && m_nFreq <= 13 ? m_nFreq - 3 : m_nFreq;
    const int nType = GetIndicatorType(nID);
    int nLayout = 0;
    if (!pKey->IsTADataTypeSupported(nType, nFreq, &nLayout))
        return TRUE;
    CTADataSeries* pPrice = GetPriceSeries();
    if (pPrice == NULL)
        return FALSE;
    int nOld = -1;
    // The old series and its library data go before the request, so a failure after this point
    // leaves the indicator without a series.
    if (FindSeries(nType, pszText, &nOld) != NULL)
        RemoveSeries(pKey, nOld);
    pPrice = GetPriceSeries();
    const int nBars = pPrice->GetCapacity();
    BYTE* pRecords = NULL;
    const int nRecords =
        pKey->GetNewTAData(nType, nFreq, pszText, m_nLastDate, nBars, &pRecords, &nLayout, 1);
    int nRecSize = 0;
    BYTE* pAligned = AlignIndicatorRecords(pRecords, pRecords != NULL ? nRecords : 0, nLayout,
                                                 static_cast<const OVHistData*>(pPrice->GetBuffer()), nBars, nRecSize);
    ::CoTaskMemFree(pRecords);
    if (pAligned == NULL)
        return FALSE;
    // The kind is the layout plus one, which keeps layout 0 apart from the price series, stored
    // with kind 0. GetStartIndex supplies the count argument here.
    const BOOL bAdded = AddSeries(pKey, nID, pszText, pAligned, nBars, nLayout + 1, pPrice->GetSlotCount(),
                                  pPrice->GetStartIndex(), pPrice->GetFirstIndex());
    free(pAligned);
    return bAdded;
}

// Not just a test: it refreshes the series one by one and stops at the first that fails. Index 0
// is passed over, so a list with a single entry returns TRUE. Frequencies 1 to 7 refresh minute
// data, the others need a valid quote.
BOOL CTAObj::AreSeriesCurrent(CStockKey* pKey)
{
    if (pKey == NULL)
        return FALSE;
    for (int i = 1; i < m_series.GetSize(); ++i) {
        CTADataSeries* p = GetSeries(i);
        if (p == NULL)
            return FALSE;
        if (m_nFreq >= 1 && m_nFreq <= 7) {
            if (!p->RefreshMinuteData(pKey, m_nFreq))
                return FALSE;
        } else if (!pKey->IsQuoteValid() || !p->RefreshInstant(pKey)) {
            return FALSE;
        }
    }
    return TRUE;
}
