/*
 * Builds one-minute bars from a stock key's ticks and gives its trade date, both read through
 * m_pKey. Ticks are walked in list order into a vector whose last element is the open bar; the
 * finished bars are then copied to a CoTaskMemAlloc block, which the caller must release with
 * CoTaskMemFree. A missing or negative date becomes 0.
 */
#include "TAStockKey.h"

#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

int CTAStockKey::GetNewMinTickData(int nKind, int nFreq, OVMinTick** ppRecords)
{
    if (ppRecords != NULL)
        *ppRecords = NULL;
    if (m_pKey == NULL || nFreq != 2 || ppRecords == NULL)
        return 0;
    std::vector<OVMinTick> bars;
    const INT32 nQuoteDate = m_pKey->GetField(3);
    const INT32 nDate = nQuoteDate == OVSTOCK_NOVALUE || nQuoteDate < 0 ? 0 : nQuoteDate;
    const int nCount = m_pKey->GetTickCurrentIndex(nKind);
    for (int i = 0; i < nCount; ++i) {
        const INT32 nTime = m_pKey->GetTickField(nKind, i, 47);
        const INT32 nPrice = m_pKey->GetTickField(nKind, i, 48);
        if (nTime == OVSTOCK_NOVALUE || nTime < 0 || nPrice == OVSTOCK_NOVALUE)
            continue;
        const INT32 nVolume = m_pKey->GetTickField(nKind, i, 51);
        // Integer division drops the seconds: 34265 gives 34260.
        const INT32 nMinute = nTime / 60 * 60;
        if (bars.empty() || bars.back().nTime != nMinute) {
            if (!bars.empty() && nMinute < bars.back().nTime)
                continue; // a tick out of order never reopens a closed minute
            OVMinTick r = {};
            r.nSessionDate = nDate;
            r.nTime = nMinute;
            r.nOpen = r.nHigh = r.nLow = r.nClose = nPrice;
            bars.push_back(r);
        }
        OVMinTick& r = bars.back();
        r.nHigh = std::max(r.nHigh, nPrice);
        r.nLow = std::min(r.nLow, nPrice);
        r.nClose = nPrice;
        r.nTickSeq = i;
        // A volume that would carry the sum past INT32_MAX is left out; the tick's price still
        // counts.
        if (nVolume != OVSTOCK_NOVALUE && nVolume > 0 && r.nVolume <= INT32_MAX - nVolume)
            r.nVolume += nVolume;
    }
    if (bars.empty())
        return 0;
    const size_t nBytes = bars.size() * sizeof(OVMinTick);
    OVMinTick* p = static_cast<OVMinTick*>(::CoTaskMemAlloc(nBytes));
    // *ppRecords is still NULL here, as on each return of 0 with a valid ppRecords.
    if (p == NULL)
        return 0;
    memcpy(p, bars.data(), nBytes);
    *ppRecords = p;
    return (int)bars.size();
}

long CTAStockKey::GetTradeDate() const
{
    const INT32 nDate = m_pKey != NULL ? m_pKey->GetField(3) : OVSTOCK_NOVALUE;
    return nDate == OVSTOCK_NOVALUE || nDate < 0 ? 0 : nDate;
}
