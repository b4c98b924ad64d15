// The overseas account history queries: requests, typed results and the records of the
// gateway's Hong Kong result fields.
#include <cstring>

#include "KRHKFields.h"

using krhk::CHKFields;
using krhk::ReadHKQuery;

namespace {

// Packs the range and kind in the order from, to, kind. A null pInfo is passed on as null values,
// not as three zeros, so KRMakeQueryRequest3 can tell the two apart; the conditionals only keep
// the array from reading through the null pointer.
BOOL HistoryRequest(IKRTradeObj* pTS, ITSRequest** ppRequest, int nQuery, const KRP_QUERYHISORDER_INFO* pInfo)
{
    const int values[3] = {pInfo != NULL ? pInfo->nFrom : 0, pInfo != NULL ? pInfo->nTo : 0,
                           pInfo != NULL ? pInfo->nKind : 0};
    return KRMakeQueryRequest3(pTS, ppRequest, nQuery, pInfo != NULL ? values : NULL);
}

} // namespace

void KRQueryHKHisOrderOf(const std::vector<std::string>& fields, KRP_QUERYHISORDER_REC_HK& r)
{
    // Zeroing comes first, so whatever is not assigned below stays 0 or empty. F11 and F16 are not
    // read.
    memset(&r, 0, sizeof(r));
    const CHKFields f(fields);
    r.nTDate = f.Date(0);
    r.nMarketId = f.Int(1);
    f.Copy(r.szSymbol, 2);
    r.nSide = f.Side(3);
    r.nOrderType = f.Int(4);
    r.nPriceType = f.Int(5);
    r.dPrice = f.Real(6);
    r.nVolume = f.Int(7);
    f.Copy(r.szOrderNo, 8);
    r.nFilledVolume = f.Int(9);
    r.nCancelledVolume = f.Int(10);
    // Date F12 "2024/03/05" with time F13 "09:30" gives "20240305093000": separators are dropped
    // and a short time is filled with zeros on the right. Without eight date digits the text is
    // empty.
    KRSetText(r.szTime, f.Stamp(12, 13).c_str());
    f.Copy(r.szStatus, 14);
    f.Copy(r.szOrderId, 15);
    f.Copy(r.szMessage, 17);
    f.Copy(r.szSource, 18);
    f.Copy(r.szCurrency, 19);
}

void KRQueryHKHisMatchOf(const std::vector<std::string>& fields, KRP_QUERYHISMATCH_REC_HK& r)
{
    memset(&r, 0, sizeof(r));
    const CHKFields f(fields);
    r.nMarketId = f.Int(1);
    f.Copy(r.szSymbol, 2);
    r.nSide = f.Side(3);
    r.nOrderType = f.Int(4);
    r.dPrice = f.Real(5);
    r.nVolume = f.Int(6);
    r.dAmount = f.Real(7);
    // The fill's own time joins the date in F0 with the time in F8; its order's time comes from
    // the adjacent pair F12 and F13.
    KRSetText(r.szTime, f.Stamp(0, 8).c_str());
    f.Copy(r.szCurrency, 10);
    f.Copy(r.szSource, 11);
    KRSetText(r.szOrderTime, f.Stamp(12, 13).c_str());
    r.nPriceType = f.Int(14);
}

void KRQueryHKTransOf(const std::vector<std::string>& fields, KRP_QUERYTRANS_RECORD_HK& r)
{
    // F0 to F2 and F12 are not read; the record starts at the trading date in F3.
    memset(&r, 0, sizeof(r));
    const CHKFields f(fields);
    r.nTDate = f.Date(3);
    r.nSettleDate = f.Date(4);
    f.Copy(r.szSymbol, 5);
    r.nSide = f.Side(6);
    r.nVolume = f.Int(7);
    r.dAmount = f.Real(8);
    r.dPrice = f.Real(9);
    f.Copy(r.szCurrency, 10);
    // Fee1 stands apart from Fee2 to Fee7, with the net amount between them.
    r.dCharges[KRP_TRANS_COMMISSION] = f.Real(11);
    r.dCharges[KRP_TRANS_NET] = f.Real(13);
    // F14 to F19 fill six consecutive slots: i = 0 puts F14 at KRP_TRANS_HANDLING, i = 5 puts F19
    // five slots later. Those charge indexes must stay adjacent and in field order.
    for (size_t i = 0; i < 6; ++i)
        r.dCharges[KRP_TRANS_HANDLING + i] = f.Real(14 + i);
    f.Copy(r.szSource, 20);
    r.nMarketId = f.Int(21);
}

void KRQueryHKCurrencyRateOf(const std::vector<std::string>& fields, KRP_CURRENCYRATE_REC_HK& r)
{
    memset(&r, 0, sizeof(r));
    const CHKFields f(fields);
    f.Copy(r.szCurrency, 0);
    f.Copy(r.szName, 1);
    r.dRate = f.Real(5);
    r.nDate = f.Date(6);
    // Number drops the separators first: "09:30:15" becomes 93015, where Int would stop at the
    // colon and give 9. A leading zero is lost, so the hour can have one digit.
    r.nTime = f.Number(7);
}

BOOL KRPRequest_HKQueryHisOrder(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_QUERYHISORDER_INFO* pInfo)
{
    return HistoryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYHISORDER, pInfo);
}

BOOL KRPRequest_HKQueryHisMatch(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_QUERYHISORDER_INFO* pInfo)
{
    return HistoryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYHISMATCH, pInfo);
}

BOOL KRPRequest_HKQueryTrans(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_QUERYTRANS_HK* pInfo)
{
    // A statement has no trade kind, so the third value is 0. The range is moved into the shared
    // record only to reuse HistoryRequest, and a null pInfo still goes on as null.
    const KRP_QUERYHISORDER_INFO info = {pInfo != NULL ? pInfo->nFrom : 0, pInfo != NULL ? pInfo->nTo : 0, 0};
    return HistoryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYTRANS, pInfo != NULL ? &info : NULL);
}

BOOL KRPRequest_HKQueryCurrencyRate(IKRTradeObj* pTS, ITSRequest** ppRequest)
{
    // This query has no parameters; zeros are sent so that it does not look like a call with a
    // missing record.
    const KRP_QUERYHISORDER_INFO none = {0, 0, 0};
    return HistoryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYCURRENCYRATE, &none);
}

BOOL KRPResult_HKQueryHisOrder(ITSResult* pResult, ITSResultHKHisOrder* pOut)
{
    // On FALSE pOut keeps its former content. On TRUE its old records have been replaced, possibly
    // by none, so an empty answer still counts as success.
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYHISORDER, pOut, KRQueryHKHisOrderOf);
}

BOOL KRPResult_HKQueryHisMatch(ITSResult* pResult, ITSResultHKHisMatch* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYHISMATCH, pOut, KRQueryHKHisMatchOf);
}

BOOL KRPResult_HKQueryTrans(ITSResult* pResult, ITSResultHKQueryTrans* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYTRANS, pOut, KRQueryHKTransOf);
}

BOOL KRPResult_HKQueryCurrencyRate(ITSResult* pResult, ITSResultHKQueryCurrencyRate* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYCURRENCYRATE, pOut, KRQueryHKCurrencyRateOf);
}
