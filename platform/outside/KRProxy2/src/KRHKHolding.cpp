// The overseas real-time holdings query: its request, typed result and record of the gateway's
// Hong Kong position fields; the service information's market-order flag.
#include <cstdlib>
#include <cstring>

#include "KRProxy2.h"
#include "KRQueryRoad.h"
#include "KRTradeObj.h"

namespace {

// A service's information: a market-order flag, or a call that fails (-2).
class CKRServiceInfo : public ITSServiceInfo
{
public:
    explicit CKRServiceInfo(int nFlag) : m_nFlag(nFlag) {}
    ULONG AddRef() override { return (ULONG)::InterlockedIncrement(&m_nRefs); }
    ULONG Release() override
    {
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    BOOL GetMarketOrder(int* pFlag) override
    {
        if (pFlag == NULL || m_nFlag < 0)
            return FALSE;
        *pFlag = m_nFlag;
        return TRUE;
    }

private:
    LONG m_nRefs = 1;
    int m_nFlag;
};

} // namespace

void KRQueryHKHoldingOf(const std::vector<std::string>& fields, KRP_HK_HOLDING_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    auto at = [&](size_t n) { return n < fields.size() ? fields[n].c_str() : ""; };
    KRSetText(r.szSymbol, at(0));
    // F1 to F6 are the block's first six figures.
    for (size_t i = 0; i < 6; ++i)
        r.nFigures[i] = (INT32)strtol(at(1 + i), NULL, 10);
    KRSetText(r.szCurrency, at(7));
}

BOOL KRPRequest_HKQueryHolding(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO2* pInfo)
{
    if (pInfo == NULL)
        return KRMakeQueryRequest(pTS, ppRequest, KRP_QUERY_HKHOLDING, NULL);
    const KRP_QUERY_INFO info = {pInfo->nTDate, 0};
    return KRMakeQueryRequest(pTS, ppRequest, KRP_QUERY_HKHOLDING, &info);
}

BOOL KRPResult_HKQueryHolding(ITSResult* pResult, ITSResultHKHolding* pOut)
{
    const KRQueryAnswer* pAnswer = pOut != NULL ? KRQueryAnswerOf(pResult, KRP_QUERY_HKHOLDING) : NULL;
    if (pAnswer == NULL)
        return FALSE;
    pOut->m_records.clear();
    pOut->m_strTime = KRQueryTimeText(pAnswer->strServerTime);
    for (const std::vector<std::string>& fields : pAnswer->records)
    {
        KRP_HK_HOLDING_RECORD record;
        KRQueryHKHoldingOf(fields, record);
        pOut->m_records.push_back(record);
    }
    return TRUE;
}

int KRGetMarketOrderFlag(IKRTradeObj* pTS)
{
    ITSServiceInfo* pInfo = NULL;
    if (pTS == NULL || !pTS->GetServiceInfo(&pInfo) || pInfo == NULL)
        return 0;
    int nFlag = 0;
    if (!pInfo->GetMarketOrder(&nFlag))
        nFlag = 0;
    pInfo->Release();
    return nFlag;
}

BOOL CKRTradeStandIn::GetServiceInfo(ITSServiceInfo** ppInfo)
{
    if (ppInfo == NULL)
        return FALSE;
    *ppInfo = m_nMarketOrder == -1 ? NULL : new CKRServiceInfo(m_nMarketOrder);
    return *ppInfo != NULL;
}

BOOL CKRTradeObj::GetServiceInfo(ITSServiceInfo** ppInfo)
{
    if (ppInfo == NULL)
        return FALSE;
    // Neither the login nor the broker's pages tell whether orders may go at market: the
    // service's configuration does (value "MarketOrder", 0 when not set).
    std::string strValue;
    const int nFlag = GetConfigValue("MarketOrder", strValue) && atoi(strValue.c_str()) != 0 ? 1 : 0;
    *ppInfo = new CKRServiceInfo(nFlag);
    return TRUE;
}
