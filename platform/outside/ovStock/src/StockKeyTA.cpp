// CStockKey: technical-analysis data records of the symbol.
#include "StockLibrary.h"
#include "StockTicks.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

namespace {
const int kMaxTARecords = 1000;
const int kTypeOpenBA = 13;
} // namespace

int CStockKey::GetTARecordSize(int nType)
{
    return nType == kTypeOpenBA ? (int)sizeof(OVOpenBARecord) : 0;
}

int CStockKey::GetNewTAData(int nType, int nFreq, LPCSTR pszParam, long nDate, int nCount, BYTE** ppBuffer,
                            int* pnCount, int nFlag)
{
    if (ppBuffer != NULL)
        *ppBuffer = NULL;
    if (pnCount != NULL)
        *pnCount = 0;
    const int nSize = GetTARecordSize(nType);
    if (ppBuffer == NULL || nSize <= 0 || nCount <= 0 || m_pTicks == NULL || m_pTicks->Handle() == NULL)
        return 0;
    nCount = std::min(nCount, kMaxTARecords);
    std::vector<BYTE> data;
    int n = ovStockGetFeed()->GetTAData(m_pTicks->Handle(), nType, nFreq, pszParam != NULL ? pszParam : "", nDate,
                                        nCount, nFlag, nSize, m_strApp, data);
    // The service's count never reaches past what it delivered or was asked for.
    n = std::max(0, std::min(n, std::min(nCount, (int)(data.size() / (size_t)nSize))));
    if (n == 0)
        return 0;
    BYTE* p = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)n * nSize));
    if (p == NULL)
        return 0;
    memcpy(p, data.data(), (size_t)n * nSize);
    *ppBuffer = p;
    if (pnCount != NULL)
        *pnCount = n;
    return n;
}
