// CStockKey: technical-analysis data records of the symbol.
#include "StockLibrary.h"
#include "StockTicks.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

namespace {
// Larger requests to GetNewTAData are cut to this count, not refused.
const int kMaxTARecords = 1000;
const int kTypeOpenBA = 13;
} // namespace

// Returns the number of values per record, 1 to 4, or 0 for an unsupported type. Type 13 is fixed
// at 2 and needs no feed; the others come from the feed's list, read once and shared through
// StockLib().
int CStockKey::GetTALayout(int nType)
{
    if (nType == kTypeOpenBA)
        return 2;
    StockLibState& lib = StockLib();
    if (!lib.bTAKindsRead) {
        lib.taKinds.clear();
        ovStockGetFeed()->GetTAKinds(lib.taKinds);
        lib.bTAKindsRead = TRUE;
    }
    for (const auto& kind : lib.taKinds)
        if (kind.first == nType)
            return kind.second >= 1 && kind.second <= 4 ? kind.second : 0;
    return 0;
}

int CStockKey::GetTARecordSize(int nType)
{
    return TADataRecordSize(GetTALayout(nType));
}

// Only frequencies 8 to 13 are supported. *pnLayout is left alone when the answer is FALSE.
BOOL CStockKey::IsTADataTypeSupported(int nType, int nFreq, int* pnLayout)
{
    const int nLayout = nFreq >= 8 && nFreq <= 13 ? GetTALayout(nType) : 0;
    if (pnLayout != NULL && nLayout > 0)
        *pnLayout = nLayout;
    return nLayout > 0;
}

BOOL CStockKey::AddTADataType(int nType, int nFreq, LPCSTR pszParam)
{
    // The service keeps a type once its records are asked for.
    BYTE* pBuffer = NULL;
    int nLayout = 0;
    // The one record is fetched only for its effect on the service and freed at once. The result
    // is TRUE only if a record came back.
    const int n = GetNewTAData(nType, nFreq, pszParam, -1, 1, &pBuffer, &nLayout, 1);
    ::CoTaskMemFree(pBuffer);
    return n > 0;
}

void CStockKey::RemoveTADataType(int nType, int nFreq, LPCSTR pszParam)
{
    if (m_pTicks != NULL && m_pTicks->Handle() != NULL)
        ovStockGetFeed()->RemoveTAData(m_pTicks->Handle(), nType, nFreq, pszParam != NULL ? pszParam : "");
}

// Fetches records and converts them to the layout of the type. The caller frees *ppBuffer with
// CoTaskMemFree; it is NULL whenever 0 is returned.
int CStockKey::GetNewTAData(int nType, int nFreq, LPCSTR pszParam, long nDate, int nCount, BYTE** ppBuffer,
                            int* pnLayout, int nFlag)
{
    if (ppBuffer != NULL)
        *ppBuffer = NULL;
    const int nLayout = GetTALayout(nType);
    const int nSize = TADataRecordSize(nLayout);
    if (ppBuffer == NULL || nSize <= 0 || nCount <= 0 || m_pTicks == NULL || m_pTicks->Handle() == NULL)
        return 0;
    // Set before the feed is asked, so the caller can learn the layout even when no records come.
    if (pnLayout != NULL)
        *pnLayout = nLayout;
    nCount = std::min(nCount, kMaxTARecords);
    // The opening auction comes as its own 24-byte records; the other types as service bars
    // whose four integers are the values.
    const int nServiceSize = nType == kTypeOpenBA ? nSize : (int)sizeof(OVServiceBar);
    std::vector<BYTE> data;
    int n = ovStockGetFeed()->GetTAData(m_pTicks->Handle(), nType, nFreq, pszParam != NULL ? pszParam : "", nDate,
                                        nCount, nFlag, nServiceSize, m_strApp, data);
    // The service's count never reaches past what it delivered or was asked for.
    n = std::max(0, std::min(n, std::min(nCount, (int)(data.size() / (size_t)nServiceSize))));
    if (n == 0)
        return 0;
    BYTE* p = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)n * nSize));
    if (p == NULL)
        return 0;
    if (nType == kTypeOpenBA) {
        // These records already have the output size and are copied unchanged.
        memcpy(p, data.data(), (size_t)n * nSize);
    } else {
        memset(p, 0, (size_t)n * nSize);
        for (int i = 0; i < n; ++i) {
            OVServiceBar bar;
            memcpy(&bar, data.data() + (size_t)i * nServiceSize, sizeof(bar));
            // The order matters: a layout of 1 takes only the open, a layout of 2 the open and the
            // high.
            const INT32 values[4] = {bar.nOpen, bar.nHigh, bar.nLow, bar.nClose};
            BYTE* pRec = p + (size_t)i * nSize;
            memcpy(pRec, &bar.nDate, sizeof(INT32));
            for (int v = 0; v < nLayout; ++v) {
                const double d = values[v];
                // Values are doubles from byte 8 on, after the date in bytes 0 to 3; bytes 4 to 7
                // stay zero. With two values they lie at 8 and 16.
                memcpy(pRec + 8 + 8 * v, &d, sizeof(double));
            }
        }
    }
    *ppBuffer = p;
    return n;
}
