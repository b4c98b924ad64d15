// The overseas trading views' queries: requests, typed results and the records of the gateway's
// Hong Kong result fields.
#include <cstdlib>
#include <cstring>

#include "KRHKFields.h"

using krhk::CHKFields;
using krhk::ReadHKQuery;

// Fills one order record from a row of texts by position, for both the day and the reserved
// layout. Everything is zeroed first, so what a layout lacks stays 0 or empty.
void KRQueryHKDayOrderOf(const std::vector<std::string>& fields, BOOL bReserved, KRP_QUERYORDER_RECORD_HK& r)
{
    memset(&r, 0, sizeof(r));
    const CHKFields f(fields);
    r.nMarketId = f.Int(1);
    f.Copy(r.szSymbol, 2);
    r.nSide = f.Side(3);
    r.nOrderType = f.Int(4);
    r.nPriceType = f.Int(5);
    r.dPrice = f.Real(6);
    r.nVolume = f.Int(7);
    f.Copy(r.szOrderNo, 8);
    // A reserved order has no filled and cancelled fields: its fields from F9 on sit two places
    // earlier.
    const size_t nAt = bReserved ? 9 : 11;
    if (!bReserved)
    {
        r.nFilledVolume = f.Int(9);
        r.nCancelledVolume = f.Int(10);
    }
    // From here on places are relative to nAt. The actions are field 11 of a day order and field 9
    // of a reserved one; the currency is field 21 or 19.
    r.nActions = f.Int(nAt);
    KRSetText(r.szTime, f.Stamp(nAt + 1, nAt + 2).c_str());
    // Only the exact text "1" gives 2; any other text, an empty one included, gives 1.
    r.nStatusCode = f.At(nAt + 3) == "1" ? 2 : 1;
    f.Copy(r.szStatus, nAt + 4);
    f.Copy(r.szNetworkNo, nAt + 5);
    f.Copy(r.szSource, nAt + 6);
    // The message "code:text"; a lone ":" says nothing.
    if (f.At(nAt + 9) != ":")
        f.Copy(r.szMessage, nAt + 9);
    f.Copy(r.szCurrency, nAt + 10);
    // This place is absolute and belongs to the day layout, so a reserved order keeps an average
    // price of 0.
    if (!bReserved)
        r.dAvgPrice = f.Real(23);
    r.nReserved = bReserved ? 1 : 0;
}

// Matches have a single layout with fixed places. Fields 11, 13 and 14 are not used. The match's
// time comes from fields 9 and 10, the order's own time from 18 and 19.
void KRQueryHKMatchOf(const std::vector<std::string>& fields, KRP_QUERYMATCH_RECORD_HK& r)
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
    f.Copy(r.szOrderNo, 8);
    KRSetText(r.szTime, f.Stamp(9, 10).c_str());
    r.dFee = f.Real(12);
    f.Copy(r.szCurrency, 15);
    f.Copy(r.szSource, 16);
    r.nPriceType = f.Int(17);
    KRSetText(r.szOrderTime, f.Stamp(18, 19).c_str());
}

// The three request functions differ only in the query number, which must be the one the matching
// KRPResult function hands to ReadHKQuery.
BOOL KRPRequest_HKQueryOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    return KRMakeQueryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYORDER, pInfo);
}

BOOL KRPRequest_HKQueryPreOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    return KRMakeQueryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYPREORDER, pInfo);
}

BOOL KRPRequest_HKQueryMatch(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    return KRMakeQueryRequest(pTS, ppRequest, KRP_QUERY_HKQUERYMATCH, pInfo);
}

// The lambda fixes the layout flag, as the reader's callback takes just the fields and the record.
BOOL KRPResult_HKQueryOrder(ITSResult* pResult, ITSResultHKQueryOrder* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYORDER, pOut,
                       [](const std::vector<std::string>& f, KRP_QUERYORDER_RECORD_HK& r) {
                           KRQueryHKDayOrderOf(f, FALSE, r);
                       });
}

// TRUE selects the shorter layout; with FALSE everything from field 9 on would be read from the
// wrong place.
BOOL KRPResult_HKQueryPreOrder(ITSResult* pResult, ITSResultHKQueryPreOrder* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYPREORDER, pOut,
                       [](const std::vector<std::string>& f, KRP_QUERYORDER_RECORD_HK& r) {
                           KRQueryHKDayOrderOf(f, TRUE, r);
                       });
}

BOOL KRPResult_HKQueryMatch(ITSResult* pResult, ITSResultHKQueryMatch* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYMATCH, pOut, KRQueryHKMatchOf);
}

// Reads a merged row in the day order's layout, with field 24 as an extra mark for reserved
// orders, and goes through a typed record to the field list that KRQueryHKOrderFields builds.
std::vector<std::string> KRHKMergedOrderFields(const std::vector<std::string>& merged)
{
    const krhk::CHKFields f(merged);
    KRP_HK_QUERYORDER_RECORD r;
    memset(&r, 0, sizeof(r));
    f.Copy(r.szOrderNo, 8);
    f.Copy(r.szSymbol, 2);
    // The page names no stock: its id stands for its name.
    f.Copy(r.szName, 2);
    // These are the places KRQueryHKDayOrderOf reaches with nAt at 11: time 12 and 13, status 15,
    // currency 21. A change of layout has to be made in both functions.
    KRSetText(r.szTime, f.Stamp(12, 13).c_str());
    f.Copy(r.szStatus, 15);
    f.Copy(r.szCurrency, 21);
    r.nSide = f.Side(3);
    r.nOrderType = f.Int(4);
    r.nPriceType = f.Int(5);
    // Field 1 fills both the trade type and the market id.
    r.nTradeType = f.Int(1);
    r.nMarketId = f.Int(1);
    r.nVolume = f.Int(7);
    r.nFilledVolume = f.Int(9);
    r.nCancelledVolume = f.Int(10);
    r.nActions = f.Int(11);
    // ovTrade's report flags: 1 an order, 2 a reserved order.
    r.nReportFlags = f.At(24) == "1" ? 2 : 1;
    // The decimals are counted in the text, because a double does not keep trailing zeros:
    // "12.340" has 6 characters with the dot at 2, which gives 3. A price without a dot gives 0.
    const std::string& price = f.At(6);
    const size_t nDot = price.find('.');
    r.nPriceDecimals = nDot != std::string::npos ? (INT32)(price.size() - nDot - 1) : 0;
    r.dPrice = f.Real(6);
    return KRQueryHKOrderFields(r);
}
