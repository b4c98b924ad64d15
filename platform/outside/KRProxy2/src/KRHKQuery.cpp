// The overseas trading views' queries: requests, typed results and the records of the gateway's
// Hong Kong result fields.
#include <cstdlib>
#include <cstring>

#include "KRProxy2.h"
#include "KRQueryRoad.h"

namespace {

// One answer record's fields, read by index; a missing field is empty.
class CHKFields
{
public:
    explicit CHKFields(const std::vector<std::string>& fields) : m_fields(fields) {}
    const std::string& At(size_t n) const
    {
        static const std::string empty;
        return n < m_fields.size() ? m_fields[n] : empty;
    }
    INT32 Int(size_t n) const { return (INT32)strtol(At(n).c_str(), NULL, 10); }
    double Real(size_t n) const { return strtod(At(n).c_str(), NULL); }
    INT32 Side(size_t n) const
    {
        const std::string& s = At(n);
        return s == "B" || s == "1" ? 'B' : s == "S" || s == "2" ? 'S' : 'N';
    }
    // A date and a time field as yyyymmddhhmmss; empty without an eight-digit date.
    std::string Stamp(size_t nDate, size_t nTime) const
    {
        std::string date = Digits(At(nDate));
        if (date.size() < 8)
            return std::string();
        date.resize(8);
        std::string time = Digits(At(nTime));
        time.resize(6, '0');
        return date + time;
    }
    template <size_t N>
    void Copy(char (&field)[N], size_t n) const
    {
        KRSetText(field, At(n).c_str());
    }

private:
    static std::string Digits(const std::string& text)
    {
        std::string out;
        for (char c : text)
            if (c >= '0' && c <= '9')
                out += c;
        return out;
    }
    const std::vector<std::string>& m_fields;
};

template <class Record, class Convert>
BOOL ReadHKQuery(ITSResult* pResult, int nQuery, KRPQueryResult<Record>* pOut, Convert convert)
{
    const KRQueryAnswer* pAnswer = pOut != NULL ? KRQueryAnswerOf(pResult, nQuery) : NULL;
    if (pAnswer == NULL)
        return FALSE;
    pOut->m_records.clear();
    pOut->m_strTime = KRQueryTimeText(pAnswer->strServerTime);
    for (const std::vector<std::string>& fields : pAnswer->records)
    {
        Record record;
        convert(fields, record);
        pOut->m_records.push_back(record);
    }
    return TRUE;
}

} // namespace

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
    r.nActions = f.Int(nAt);
    KRSetText(r.szTime, f.Stamp(nAt + 1, nAt + 2).c_str());
    r.nStatusCode = f.At(nAt + 3) == "1" ? 2 : 1;
    f.Copy(r.szStatus, nAt + 4);
    f.Copy(r.szNetworkNo, nAt + 5);
    f.Copy(r.szSource, nAt + 6);
    // The message "code:text"; a lone ":" says nothing.
    if (f.At(nAt + 9) != ":")
        f.Copy(r.szMessage, nAt + 9);
    f.Copy(r.szCurrency, nAt + 10);
    if (!bReserved)
        r.dAvgPrice = f.Real(23);
    r.nReserved = bReserved ? 1 : 0;
}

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

BOOL KRPResult_HKQueryOrder(ITSResult* pResult, ITSResultHKQueryOrder* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYORDER, pOut,
                       [](const std::vector<std::string>& f, KRP_QUERYORDER_RECORD_HK& r) {
                           KRQueryHKDayOrderOf(f, FALSE, r);
                       });
}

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
