// The Hong Kong account's money: bank balances, withdrawal applications, their cancellation and
// the withdrawal history; requests, typed results and the records of the gateway's fields.
#include <cstring>

#include "KRHKFields.h"

using krhk::CHKFields;
using krhk::ReadHKQuery;

namespace {

// For queries described by at most two numbers; the third value is fixed at 0.
BOOL ValuesRequest(IKRTradeObj* pTS, ITSRequest** ppRequest, int nQuery, int nValue1, int nValue2)
{
    const int values[3] = {nValue1, nValue2, 0};
    return KRMakeQueryRequest3(pTS, ppRequest, nQuery, values);
}

// Builds a request from a date, one real value and up to three texts. texts and sizes run in
// parallel, each size being that of the field its text comes from. The real value is an amount for
// a withdrawal and an order number for a cancellation.
BOOL TextsRequest(IKRTradeObj* pTS, ITSRequest** ppRequest, int nQuery, int nDate, double dValue,
                  const char* const (&texts)[3], const size_t (&sizes)[3])
{
    // Zeroed so that the slot of a null text stays empty.
    KRP_QUERY_TEXTS param = {};
    param.dValue = dValue;
    for (size_t i = 0; i < 3; ++i)
        if (texts[i] != NULL)
            KRSetText(param.szText[i], KRGetText(texts[i], sizes[i]).c_str());
    const int values[3] = {nDate, 0, 0};
    return KRMakeQueryRequestTexts(pTS, ppRequest, nQuery, values, &param);
}

// A new application's or a cancellation's outcome.
BOOL ReadWithdrawOutcome(ITSResult* pResult, int nQuery, ITSResultHKWithdraw* pOut)
{
    // On FALSE pOut is left as it was; the reset below happens only once an answer is there.
    const KRQueryAnswer* pAnswer = pOut != NULL ? KRQueryAnswerOf(pResult, nQuery) : NULL;
    if (pAnswer == NULL)
        return FALSE;
    *pOut = ITSResultHKWithdraw();
    // Only the first record counts. An answer without records still returns TRUE with a default
    // outcome, so success alone does not mean that an id was received.
    if (!pAnswer->records.empty())
    {
        const CHKFields f(pAnswer->records[0]);
        pOut->m_strOID = f.At(0);
        pOut->m_dAmount = f.Real(1);
    }
    return TRUE;
}

} // namespace

// Tells a balance from a bank-accounts record by the number of fields alone. A list of
// KRP_HKBANK_HEADER_FIELDS fields or fewer gives FALSE, with r already zeroed; a longer one is
// read as a balance, its missing fields as 0 or empty.
BOOL KRQueryHKBankBalanceOf(const std::vector<std::string>& fields, KRP_HKBANKBALANCE_REC& r)
{
    memset(&r, 0, sizeof(r));
    if (fields.size() <= KRP_HKBANK_HEADER_FIELDS)
        return FALSE;
    const CHKFields f(fields);
    f.Copy(r.szText, 0);
    f.Copy(r.szMarket, 1);
    f.Copy(r.szCurrency, 2);
    // The figures come in descending order here, T2 before T1, while those from T3 on follow
    // separately from F11.
    r.dT2 = f.Real(3);
    r.dT1 = f.Real(4);
    r.dBank = f.Real(5);
    r.dForOrders = f.Real(6);
    r.nDate = f.Date(7);
    r.nTime = f.Number(8);
    r.nKind = f.Int(9);
    r.nTDate = f.Date(10);
    // F11 to F18 go to dT3To10[0] to [7]: i = 0 takes F11 for T3, i = 7 takes F18 for T10.
    for (size_t i = 0; i < 8; ++i)
        r.dT3To10[i] = f.Real(11 + i);
    r.dSales = f.Real(19);
    r.dAmount = f.Real(20);
    r.dEarmarkTransit = f.Real(21);
    r.dEarmarkBank = f.Real(22);
    return TRUE;
}

void KRQueryHKBankHeaderOf(const std::vector<std::string>& fields, KRP_HKBANKBALANCE_HEADER& h)
{
    // F0 and F3 are not read.
    memset(&h, 0, sizeof(h));
    const CHKFields f(fields);
    f.Copy(h.szSettleBank, 1);
    f.Copy(h.szSettleAccount, 2);
    f.Copy(h.szOwnBank, 4);
    f.Copy(h.szOwnAccount, 5);
    f.Copy(h.szPageUrl, 6);
}

namespace {

// The fields an application and a past withdrawal share: F0 to F6.
void ReadWithdrawHead(const CHKFields& f, KRP_HKQueryWithdrawInfo& r)
{
    // Clears the whole record, so callers must run this before they set fields of their own.
    memset(&r, 0, sizeof(r));
    f.Copy(r.szAccount, 0);
    f.Copy(r.szOID, 1);
    // F1 is kept both as text and as a number; an id that does not start with digits gives 0 here.
    r.nOrderNo = f.Int(1);
    f.Copy(r.szFuncID, 2);
    KRSetText(r.szTime, f.Stamp(3, 4).c_str());
    f.Copy(r.szCurrency, 5);
    r.dAmount = f.Real(6);
}

} // namespace

void KRQueryHKWithdrawOf(const std::vector<std::string>& fields, KRP_HKQueryWithdrawInfo& r)
{
    const CHKFields f(fields);
    // The head comes first because it zeroes r; called later, it would wipe the fields below.
    ReadWithdrawHead(f, r);
    f.Copy(r.szStatus, 8);
    // The confirmation's date and time are not adjacent: F7 is the date, F9 the time, and the
    // status F8 lies between them.
    KRSetText(r.szConfirmTime, f.Stamp(7, 9).c_str());
    f.Copy(r.szMessage, 10);
    r.nActions = f.Int(11);
    f.Copy(r.szWebID, 12);
}

void KRQueryHKHistWithdrawOf(const std::vector<std::string>& fields, KRP_HKQueryWithdrawInfo& r)
{
    const CHKFields f(fields);
    ReadWithdrawHead(f, r);
    // From F7 on the layout differs from an application's, where F7 is the confirmation date. The
    // confirmation time, actions and web id stay empty or 0.
    f.Copy(r.szStatus, 7);
    f.Copy(r.szMessage, 8);
}

BOOL KRPRequest_HKQueryBankBalance(IKRTradeObj* pTS, ITSRequest** ppRequest)
{
    return ValuesRequest(pTS, ppRequest, KRP_QUERY_HKBANKBALANCE, 0, 0);
}

BOOL KRPRequest_HKQueryWithdraw(IKRTradeObj* pTS, ITSRequest** ppRequest)
{
    return ValuesRequest(pTS, ppRequest, KRP_QUERY_HKQUERYWITHDRAW, 0, 0);
}

BOOL KRPRequest_HKWithdraw(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_HKWithdrawParam* pParam)
{
    // A null record is passed on as null values and texts, before anything reads through pParam.
    if (pParam == NULL)
        return KRMakeQueryRequestTexts(pTS, ppRequest, KRP_QUERY_HKWITHDRAW, NULL, NULL);
    // Only the currency is sent as text; the two null entries leave their slots empty.
    const char* const texts[3] = {pParam->szCurrency, NULL, NULL};
    const size_t sizes[3] = {sizeof(pParam->szCurrency), 0, 0};
    return TextsRequest(pTS, ppRequest, KRP_QUERY_HKWITHDRAW, pParam->nDate, pParam->dAmount, texts, sizes);
}

BOOL KRPRequest_HKWithdrawCancel(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_HKWithdrawCancelParam* pParam)
{
    if (pParam == NULL)
        return KRMakeQueryRequestTexts(pTS, ppRequest, KRP_QUERY_HKWITHDRAWCANCEL, NULL, NULL);
    const char* const texts[3] = {pParam->szCurrency, pParam->szText1, pParam->szText2};
    const size_t sizes[3] = {sizeof(pParam->szCurrency), sizeof(pParam->szText1), sizeof(pParam->szText2)};
    // The order number travels in the real value, the place a withdrawal uses for its amount.
    return TextsRequest(pTS, ppRequest, KRP_QUERY_HKWITHDRAWCANCEL, pParam->nDate, pParam->dOrderNo, texts, sizes);
}

BOOL KRPRequest_HKQueryHistWithdraw(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_HKQueryWithdrawParam* pParam)
{
    if (pParam == NULL)
        return KRMakeQueryRequest3(pTS, ppRequest, KRP_QUERY_HKQUERYHISTWITHDRAW, NULL);
    // The range goes out as from, then to.
    return ValuesRequest(pTS, ppRequest, KRP_QUERY_HKQUERYHISTWITHDRAW, pParam->nFrom, pParam->nTo);
}

BOOL KRPResult_HKQueryBankBalance(ITSResult* pResult, ITSResultHKQueryBankBalance* pOut)
{
    const KRQueryAnswer* pAnswer = pOut != NULL ? KRQueryAnswerOf(pResult, KRP_QUERY_HKBANKBALANCE) : NULL;
    if (pAnswer == NULL)
        return FALSE;
    pOut->m_records.clear();
    // The header is reset with the records, so a result object used again does not show the header
    // of an earlier answer.
    pOut->m_bHeader = FALSE;
    memset(&pOut->m_header, 0, sizeof(pOut->m_header));
    pOut->m_strTime = KRQueryTimeText(pAnswer->strServerTime);
    for (const std::vector<std::string>& fields : pAnswer->records)
    {
        KRP_HKBANKBALANCE_REC record;
        // Balances and the header may come in any order, since each record is sorted by its field
        // count. Short records after the first one are dropped.
        if (KRQueryHKBankBalanceOf(fields, record))
            pOut->m_records.push_back(record);
        else if (!pOut->m_bHeader)
        {
            // The first bank-accounts record is the header.
            KRQueryHKBankHeaderOf(fields, pOut->m_header);
            pOut->m_bHeader = TRUE;
        }
    }
    return TRUE;
}

BOOL KRPResult_HKQueryWithdraw(ITSResult* pResult, ITSResultHKQueryWithdraw* pOut)
{
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYWITHDRAW, pOut, KRQueryHKWithdrawOf);
}

BOOL KRPResult_HKWithdraw(ITSResult* pResult, ITSResultHKWithdraw* pOut)
{
    return ReadWithdrawOutcome(pResult, KRP_QUERY_HKWITHDRAW, pOut);
}

BOOL KRPResult_HKWithdrawCancel(ITSResult* pResult, ITSResultHKWithdrawCancel* pOut)
{
    return ReadWithdrawOutcome(pResult, KRP_QUERY_HKWITHDRAWCANCEL, pOut);
}

BOOL KRPResult_HKQueryHistWithdraw(ITSResult* pResult, ITSResultHKQueryHistWithdraw* pOut)
{
    // Shares the record type of the pending applications but needs its own converter, as the
    // fields after F6 differ.
    return ReadHKQuery(pResult, KRP_QUERY_HKQUERYHISTWITHDRAW, pOut, KRQueryHKHistWithdrawOf);
}
