#include "TAStockKey.h"

#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const int kTradeTicks = 1;
const int kFieldTime = 47;
const int kFieldPrice = 48;
const int kFieldVolume = 51;
const int kFieldInOut = 53;
const double kNoValue = -2147483648.0;

// The period of a minute frequency in seconds; 0 for another frequency.
int PeriodSeconds(int nFreq)
{
    static const int kMinutes[] = {1, 5, 10, 15, 30, 60};
    return nFreq >= 2 && nFreq <= 7 ? kMinutes[nFreq - 2] * 60 : 0;
}

// Where the periods of the day start: the trading sessions' starts.
struct CTAPeriodClock
{
    int nStart[3] = {0, 0, 0};
    int nEnd[3] = {0, 0, 0};
    int nCount = 0;
    int nPeriod = 60;

    CTAPeriodClock(CStockKey* pKey, int nSeconds) : nPeriod(nSeconds)
    {
        int nDate[3];
        nCount = pKey->GetSegDataParam(nStart, nEnd, nDate, 3);
    }
    // The start of the period that holds a time: counted from the last session that started
    // at or before it, else from midnight.
    int PeriodStart(int nTime) const
    {
        int nBase = 0;
        for (int s = 0; s < nCount; ++s)
            if (nStart[s] <= nTime)
                nBase = nStart[s];
        return nBase + (nTime - nBase) / nPeriod * nPeriod;
    }
};

// The trade side of a tick's InOut field: 1 at the bid, 2 at the ask, 0 for none. The feed
// carries it as the character '1' or '2'.
int TradeSide(INT32 v)
{
    if (v == OVSTOCK_NOVALUE)
        return 0;
    if (v >= '0' && v <= '9')
        v -= '0';
    return v == 1 || v == 2 ? v : 0;
}

template <class T> T* CopyOut(const std::vector<T>& items)
{
    if (items.empty())
        return NULL;
    T* p = static_cast<T*>(::CoTaskMemAlloc(items.size() * sizeof(T)));
    if (p != NULL)
        memcpy(p, items.data(), items.size() * sizeof(T));
    return p;
}

// Volumes and trade counts of the day's trade ticks by side (index 1 bid, 2 ask).
BOOL SumTradesBySide(CStockKey* pKey, long long nVolume[3], long long nTrades[3])
{
    const int nCount = pKey->GetTickCurrentIndex(kTradeTicks);
    if (nCount <= 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        const int nSide = TradeSide(pKey->GetTickField(kTradeTicks, i, kFieldInOut));
        const INT32 v = pKey->GetTickField(kTradeTicks, i, kFieldVolume);
        if (nSide == 0)
            continue;
        ++nTrades[nSide];
        if (v != OVSTOCK_NOVALUE && v > 0)
            nVolume[nSide] += v;
    }
    return TRUE;
}

} // namespace

int CTAStockKey::GetNewMinTickData(int nKind, int nFreq, OVMinTick** ppRecords)
{
    if (ppRecords != NULL)
        *ppRecords = NULL;
    const int nPeriod = PeriodSeconds(nFreq);
    if (m_pKey == NULL || nPeriod == 0 || ppRecords == NULL)
        return 0;
    const int nCount = m_pKey->GetTickCurrentIndex(nKind);
    if (nCount <= 0)
        return 0;
    const INT32 nDate = (INT32)m_pKey->GetQuoteDate();
    const CTAPeriodClock clock(m_pKey, nPeriod);
    std::vector<OVMinTick> bars;
    for (int i = 0; i < nCount; ++i) {
        const INT32 nTime = m_pKey->GetTickField(nKind, i, kFieldTime);
        const INT32 nPrice = m_pKey->GetTickField(nKind, i, kFieldPrice);
        if (nTime == OVSTOCK_NOVALUE || nTime < 0 || nPrice == OVSTOCK_NOVALUE)
            continue;
        const INT32 nVolume = m_pKey->GetTickField(nKind, i, kFieldVolume);
        const INT32 nStart = clock.PeriodStart(nTime);
        if (bars.empty() || bars.back().nTime != nStart) {
            if (!bars.empty() && nStart < bars.back().nTime)
                continue; // a tick out of order never reopens a closed period
            OVMinTick r = {};
            r.nSessionDate = nDate;
            r.nTime = nStart;
            r.nOpen = r.nHigh = r.nLow = r.nClose = nPrice;
            bars.push_back(r);
        }
        OVMinTick& r = bars.back();
        r.nHigh = std::max(r.nHigh, nPrice);
        r.nLow = std::min(r.nLow, nPrice);
        r.nClose = nPrice;
        r.nTickSeq = i;
        if (nVolume != OVSTOCK_NOVALUE && nVolume > 0 && r.nVolume <= INT32_MAX - nVolume)
            r.nVolume += nVolume;
    }
    OVMinTick* p = CopyOut(bars);
    if (p == NULL)
        return 0;
    *ppRecords = p;
    return (int)bars.size();
}

long CTAStockKey::GetTradeDate() const
{
    return m_pKey != NULL ? m_pKey->GetQuoteDate() : 0;
}

int CTAStockKey::GetNewTAMinTickData(int /*nType*/, int nCode, const int* pFields, int nFieldCount, int nFreq,
                                     OVMinTAData** ppRecords)
{
    if (ppRecords != NULL)
        *ppRecords = NULL;
    const int nPeriod = nFreq == 1 ? 0 : PeriodSeconds(nFreq);
    if (m_pKey == NULL || ppRecords == NULL || pFields == NULL || nFieldCount < 1 || nFieldCount > 3 ||
        (nFreq != 1 && nPeriod == 0))
        return 0;
    const int nCount = m_pKey->GetTickCurrentIndex(nCode);
    if (nCount <= 0)
        return 0;
    const BOOL bBySide = nFieldCount == 2 && pFields[0] == kFieldVolume && pFields[1] == kFieldInOut;
    const INT32 nDate = (INT32)m_pKey->GetQuoteDate();
    const CTAPeriodClock clock(m_pKey, nPeriod > 0 ? nPeriod : 60);
    std::vector<OVMinTAData> items;
    for (int i = 0; i < nCount; ++i) {
        const INT32 nTime = m_pKey->GetTickField(nCode, i, kFieldTime);
        if (nTime == OVSTOCK_NOVALUE || nTime < 0)
            continue;
        const INT32 nStart = nPeriod > 0 ? clock.PeriodStart(nTime) : nTime;
        if (items.empty() || nPeriod == 0 || items.back().nTime != nStart) {
            if (!items.empty() && nStart < items.back().nTime)
                continue;
            OVMinTAData r = {};
            r.nTime = nStart;
            r.nSessionDate = nDate;
            for (int v = 0; v < 3; ++v)
                r.dValue[v] = v < nFieldCount ? (bBySide ? 0.0 : kNoValue) : 0.0;
            items.push_back(r);
        }
        OVMinTAData& r = items.back();
        r.nTickSeq = i;
        if (bBySide) {
            const int nSide = TradeSide(m_pKey->GetTickField(nCode, i, kFieldInOut));
            const INT32 nVolume = m_pKey->GetTickField(nCode, i, kFieldVolume);
            if (nSide != 0 && nVolume != OVSTOCK_NOVALUE && nVolume > 0)
                r.dValue[nSide - 1] += nVolume;
            continue;
        }
        for (int f = 0; f < nFieldCount; ++f) {
            const INT32 v = m_pKey->GetTickField(nCode, i, pFields[f]);
            if (v != OVSTOCK_NOVALUE)
                r.dValue[f] = v;
        }
    }
    OVMinTAData* p = CopyOut(items);
    if (p == NULL)
        return 0;
    *ppRecords = p;
    return (int)items.size();
}

BOOL CTAStockKey::InstantField(TAData_1* pRecord, int nField)
{
    const long nDate = GetTradeDate();
    if (pRecord == NULL || nDate <= 0)
        return FALSE;
    const INT32 v = m_pKey->GetField(nField);
    if (v == OVSTOCK_NOVALUE)
        return FALSE;
    memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nDate = (INT32)nDate;
    pRecord->dValue = v;
    return TRUE;
}

BOOL CTAStockKey::InstantFields(TAData_2* pRecord, int nField1, int nField2)
{
    const long nDate = GetTradeDate();
    if (pRecord == NULL || nDate <= 0)
        return FALSE;
    const INT32 v1 = m_pKey->GetField(nField1);
    const INT32 v2 = m_pKey->GetField(nField2);
    if (v1 == OVSTOCK_NOVALUE || v2 == OVSTOCK_NOVALUE)
        return FALSE;
    memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nDate = (INT32)nDate;
    pRecord->dValue1 = v1;
    pRecord->dValue2 = v2;
    return TRUE;
}

BOOL CTAStockKey::GetInstant_InOut(TAData_2* pRecord, int nType)
{
    const long nDate = GetTradeDate();
    if (pRecord == NULL || nDate <= 0 || (nType != 11 && nType != 12))
        return FALSE;
    long long nVolume[3] = {0, 0, 0}, nTrades[3] = {0, 0, 0};
    // The quote's sizes once it carries any; before that the day's trades.
    const INT32 nIn = m_pKey->GetField(14), nOut = m_pKey->GetField(15);
    const BOOL bSizes = nIn != OVSTOCK_NOVALUE && nOut != OVSTOCK_NOVALUE && (long long)nIn + nOut > 0;
    const INT32 nInNo = m_pKey->GetField(54), nOutNo = m_pKey->GetField(55);
    const BOOL bCounts = nInNo != OVSTOCK_NOVALUE && nOutNo != OVSTOCK_NOVALUE;
    if (!bSizes || (nType == 12 && !bCounts)) {
        if (!SumTradesBySide(m_pKey, nVolume, nTrades))
            return FALSE;
    }
    if (bSizes) {
        nVolume[1] = nIn;
        nVolume[2] = nOut;
    }
    if (bCounts) {
        nTrades[1] = nInNo;
        nTrades[2] = nOutNo;
    }
    memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nDate = (INT32)nDate;
    if (nType == 11) {
        pRecord->dValue1 = (double)nVolume[1];
        pRecord->dValue2 = (double)nVolume[2];
    } else {
        pRecord->dValue1 = nTrades[1] > 0 ? (double)nVolume[1] / (double)nTrades[1] : 0.0;
        pRecord->dValue2 = nTrades[2] > 0 ? (double)nVolume[2] / (double)nTrades[2] : 0.0;
    }
    return TRUE;
}

BOOL CTAStockKey::GetInstant_OpenBidAsk(TAData_2* pRecord)
{
    const long nDate = GetTradeDate();
    if (pRecord == NULL || nDate <= 0)
        return FALSE;
    BYTE* pBuffer = NULL;
    int nLayout = 0;
    const int n = m_pKey->GetNewTAData(13, 8, "", nDate, 1, &pBuffer, &nLayout, 1);
    BOOL bOK = FALSE;
    if (n == 1 && nLayout == 2) {
        TAData_2 r;
        memcpy(&r, pBuffer, sizeof(r));
        if (r.nDate == nDate) {
            *pRecord = r;
            pRecord->nReserved = 0;
            bOK = TRUE;
        }
    }
    ::CoTaskMemFree(pBuffer);
    return bOK;
}

BOOL CTAStockKey::FieldRatio(int nField, int nPer, double& dValue)
{
    const INT32 v = m_pKey->GetField(nField);
    const INT32 n = m_pKey->GetField(nPer);
    if (v == OVSTOCK_NOVALUE || n == OVSTOCK_NOVALUE || n == 0)
        return FALSE;
    dValue = (double)v / (double)n;
    return TRUE;
}

BOOL CTAStockKey::GetInstant_BidAsk(TAData_2* pRecord) { return InstantFields(pRecord, 40, 42); }

BOOL CTAStockKey::GetInstant_AvgBidAsk(TAData_2* pRecord)
{
    if (InstantFields(pRecord, 117, 118))
        return TRUE;
    const long nDate = GetTradeDate();
    double dBid = 0, dAsk = 0;
    if (pRecord == NULL || nDate <= 0 || !FieldRatio(40, 41, dBid) || !FieldRatio(42, 43, dAsk))
        return FALSE;
    memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nDate = (INT32)nDate;
    pRecord->dValue1 = dBid;
    pRecord->dValue2 = dAsk;
    return TRUE;
}

BOOL CTAStockKey::GetInstant_AvgTrade(TAData_1* pRecord)
{
    if (InstantField(pRecord, 119))
        return TRUE;
    const long nDate = GetTradeDate();
    double dValue = 0;
    if (pRecord == NULL || nDate <= 0 || !FieldRatio(97, 98, dValue))
        return FALSE;
    memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nDate = (INT32)nDate;
    pRecord->dValue = dValue;
    return TRUE;
}
BOOL CTAStockKey::GetInstant_BasDif(TAData_1* pRecord) { return InstantField(pRecord, 66); }
BOOL CTAStockKey::GetInstant_InnerValue(TAData_1* pRecord) { return InstantField(pRecord, 114); }
BOOL CTAStockKey::GetInstant_TimeValue(TAData_1* pRecord) { return InstantField(pRecord, 151); }
BOOL CTAStockKey::GetInstant_Volatility(TAData_1* pRecord) { return InstantField(pRecord, 141); }
BOOL CTAStockKey::GetInstant_Delta(TAData_1* pRecord) { return InstantField(pRecord, 137); }
BOOL CTAStockKey::GetInstant_Gamma(TAData_1* pRecord) { return InstantField(pRecord, 138); }
BOOL CTAStockKey::GetInstant_Theta(TAData_1* pRecord) { return InstantField(pRecord, 139); }
BOOL CTAStockKey::GetInstant_Vega(TAData_1* pRecord) { return InstantField(pRecord, 140); }
BOOL CTAStockKey::GetInstant_Rho(TAData_1* pRecord) { return InstantField(pRecord, 144); }
BOOL CTAStockKey::GetInstant_TheoryPrice(TAData_1* pRecord) { return InstantField(pRecord, 143); }
BOOL CTAStockKey::GetInstant_ProbVolatility(TAData_1* pRecord) { return InstantField(pRecord, 147); }
BOOL CTAStockKey::GetInstant_VolatilityImply(TAData_1* pRecord) { return InstantField(pRecord, 142); }
BOOL CTAStockKey::GetInstant_ProbVolatilityImply(TAData_1* pRecord) { return InstantField(pRecord, 148); }
BOOL CTAStockKey::GetInstant_RatioVol(TAData_1* pRecord) { return InstantField(pRecord, 145); }
