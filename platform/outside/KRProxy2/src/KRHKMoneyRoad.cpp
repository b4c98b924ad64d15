// The Hong Kong money's road through the gateway plug-in: the bank balances with their follow-up
// polling and bank accounts, and the withdrawal requests' parameter records.
#include "KRTradeObj.h"
#include "KRQueryRoad.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Fixed notation with two decimals, so 1234.5 becomes "1234.50" and 0 becomes "0.00".
std::string AmountText(double dValue)
{
    char szText[64];
    snprintf(szText, sizeof(szText), "%.2f", dValue);
    return szText;
}

std::string NumberText(int nValue)
{
    return std::to_string(nValue);
}

// The balance record's fields the kinds set, and its size.
const size_t kBalanceMarket = 1;
// Places count from 0, so a record needs at least 10 fields before the kind may be read.
const size_t kBalanceT2 = 3;
const size_t kBalanceT1 = 4;
const size_t kBalanceKind = 9;
const size_t kBalanceFields = 23;

} // namespace

// Turns each balance record without a kind into two or three records that differ in kind. It
// appends to out and keeps what is there, which lets the caller put a header first. For example, a
// record with "0" at place 3 and "12.5" at place 4 yields kinds "3", "1" and "2"; with zeros at
// both places it yields only "3" and "1".
void KRHKBalanceKindRecords(const std::vector<std::vector<std::string>>& records, const std::string& strMarket,
                            std::vector<std::vector<std::string>>& out)
{
    for (const std::vector<std::string>& record : records)
    {
        // Short records and those that already carry a kind pass through unchanged. The size test
        // must come before the index, since a short record has no place 9.
        if (record.size() <= KRP_HKBANK_HEADER_FIELDS || (record.size() > kBalanceKind && !record[kBalanceKind].empty()))
        {
            out.push_back(record);
            continue;
        }
        std::vector<std::string> kind = record;
        // Pads a shorter record with empty texts, so that the places written below exist, and cuts
        // a longer one to 23 fields.
        kind.resize(kBalanceFields);
        kind[kBalanceKind] = "3";
        out.push_back(kind);
        kind[kBalanceKind] = "1";
        out.push_back(kind);
        // strtod gives 0 for an empty or non-numeric text, so such fields add no third record. The
        // market is set only now, because the copies pushed above must keep their own.
        if (strtod(kind[kBalanceT2].c_str(), NULL) != 0.0 || strtod(kind[kBalanceT1].c_str(), NULL) != 0.0)
        {
            kind[kBalanceKind] = "2";
            kind[kBalanceMarket] = strMarket;
            out.push_back(kind);
        }
    }
}

// Returns -1 only when a route is unknown, tested before the account's texts are copied. Otherwise
// it returns 0, and success or failure is told by answer.nCode.
int CKRTradeObj::OnHKBankBalance(const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer)
{
    const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_QUERY + KRP_QUERY_HKBANKBALANCE);
    const KRPluginRoute* pBank = KRFindPluginRoute(KRP_ROUTE_QUERY + KRP_QUERY_HKBANKID);
    if (pRoute == NULL || pBank == NULL)
        return -1;
    std::vector<std::string> user;
    KRPluginUserTexts(block, user);
    std::string strValue;
    int nPolls = KRP_HKBALANCE_POLLS;
    // Limited to 0..100: "250" gives 100, and a text that is no number gives 0. With 0 the first
    // follow-up already uses the last function.
    if (GetConfigValue(KRP_CONFIG_HKBALANCEPOLLS, strValue) && !strValue.empty())
        nPolls = std::max(0, std::min(atoi(strValue.c_str()), 100));
    std::string strPage;
    GetConfigValue(KRP_CONFIG_HKBANKPAGE, strPage);
    std::string strMarket;
    if (!GetConfigValue(KRP_CONFIG_HKMARKET, strMarket) || strMarket.empty())
        strMarket = "HK";

    KRAnswer plain;
    KRPluginResult result;
    // The bank accounts: the header record with the page (none when the page says nothing).
    std::vector<std::vector<std::string>> header;
    // A failure here only leaves the header out; the balance is still asked for.
    if (RunPlugin(*pBank, std::vector<std::string>(), user, std::vector<std::string>(), plain, result) &&
        plain.nCode == 0 && !result.records.empty())
    {
        std::vector<std::string> record = result.records[0];
        // Brings the record to a fixed length, so the page lands in the last header place however
        // many fields came back.
        record.resize(KRP_HKBANK_HEADER_FIELDS - 1);
        record.push_back(strPage);
        header.push_back(record);
    }
    BOOL bAnswered = RunPlugin(*pRoute, std::vector<std::string>(), user, std::vector<std::string>(), plain, result);
    // A pending balance: its follow-up request, as the plug-in wrote it, up to the polls.
    for (int nPoll = 0; bAnswered && result.bFollowUp; ++nPoll)
    {
        // Works on a copy, because only the function number differs from the table's route. With
        // nPolls 3, rounds 0 to 2 use the function named by the plug-in and round 3 uses the last
        // function.
        KRPluginRoute follow = *pRoute;
        follow.nFunction = nPoll < nPolls ? result.nFollowFunction : KRP_HKBALANCE_LAST_FUNCTION;
        // Copied because result is also the output of the next call, and its values must not
        // change while they are being sent.
        const std::vector<std::string> values = result.followValues;
        bAnswered = RunPlugin(follow, values, user, std::vector<std::string>(), plain, result);
        // Ends the loop even when the reply is pending again, so the polling is bounded.
        if (follow.nFunction == KRP_HKBALANCE_LAST_FUNCTION)
            break;
    }
    // The texts include the password; every call that needs them is done by now.
    KRWipeTexts(user);
    answer.nCode = plain.nCode;
    answer.strErrorCode = plain.strErrorCode;
    answer.strDescription = plain.strDescription;
    if (bAnswered && result.bFollowUp)
    {
        // Still pending after the last follow-up: no balance.
        answer.nCode = KRP_ERR_REPLY;
        return 0;
    }
    if (bAnswered)
    {
        answer.strServerTime = result.strServerTime;
        // Assigned before the balances are appended, so the header record comes first.
        answer.records = header;
        KRHKBalanceKindRecords(result.records, strMarket, answer.records);
    }
    return 0;
}

// Handles the two withdrawal queries itself and passes every other query on to OnQueryEx, without
// its texts.
int CKRTradeObj::OnQueryTexts(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_QUERY_TEXTS& texts,
                              const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer)
{
    if (nQuery != KRP_QUERY_HKWITHDRAW && nQuery != KRP_QUERY_HKWITHDRAWCANCEL)
        return OnQueryEx(nQuery, nValue1, nValue2, nValue3, block, answer);
    answer = KRQueryAnswer();
    const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_QUERY + nQuery);
    if (pRoute == NULL)
        return -1;
    std::vector<std::string> values;
    // The plug-in gets these by position, so the order matters. The same dValue is an amount in
    // one request and a whole number in the other: 500 is sent as "500.00" for a withdrawal and as
    // "500" for a cancellation.
    if (nQuery == KRP_QUERY_HKWITHDRAW)
        values = {AmountText(texts.dValue), KRGetText(texts.szText[0]), NumberText(nValue1)};
    else
        values = {NumberText((int)texts.dValue), KRGetText(texts.szText[0]), NumberText(nValue1),
                  KRGetText(texts.szText[1]), KRGetText(texts.szText[2])};
    std::vector<std::string> user;
    KRPluginUserTexts(block, user);
    KRAnswer plain;
    KRPluginResult result;
    const BOOL bAnswered = RunPlugin(*pRoute, values, user, std::vector<std::string>(), plain, result);
    KRWipeTexts(user);
    answer.nCode = plain.nCode;
    answer.strErrorCode = plain.strErrorCode;
    answer.strDescription = plain.strDescription;
    if (bAnswered)
    {
        answer.strServerTime = result.strServerTime;
        answer.records = result.records;
    }
    return 0;
}
