#include "TAStockKey.h"

#include <algorithm>
#include <cstdint>

int CTAStockKey::GetNewMinTickData(int nKind, int nFreq, TAMinRecord** ppRecords)
{
    if (ppRecords != NULL)
        *ppRecords = NULL;
    m_records.clear();
    if (m_pKey == NULL || nFreq != 2)
        return 0;
    const int nCount = m_pKey->GetTickCurrentIndex(nKind);
    for (int i = 0; i < nCount; ++i) {
        const INT32 nTime = m_pKey->GetTickField(nKind, i, 47);
        const INT32 nRaw = m_pKey->GetTickField(nKind, i, 48);
        if (nTime == OVSTOCK_NOVALUE || nTime < 0 || nRaw == OVSTOCK_NOVALUE)
            continue;
        const INT32 nPrice = nRaw;
        const INT32 nVolume = m_pKey->GetTickField(nKind, i, 51);
        const INT32 nMinute = nTime / 60 * 60;
        if (m_records.empty() || m_records.back().nTime != nMinute) {
            if (!m_records.empty() && nMinute < m_records.back().nTime)
                continue; // a tick out of order never reopens a closed minute
            TAMinRecord r = {};
            r.nTime = nMinute;
            r.nOpen = r.nHigh = r.nLow = r.nClose = nPrice;
            m_records.push_back(r);
        }
        TAMinRecord& r = m_records.back();
        r.nHigh = std::max(r.nHigh, nPrice);
        r.nLow = std::min(r.nLow, nPrice);
        r.nClose = nPrice;
        if (nVolume != OVSTOCK_NOVALUE && nVolume > 0 && r.nVolume <= INT32_MAX - nVolume)
            r.nVolume += nVolume;
    }
    if (ppRecords != NULL && !m_records.empty())
        *ppRecords = m_records.data();
    return (int)m_records.size();
}
