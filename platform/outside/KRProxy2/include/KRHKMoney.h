#pragma once
// The Hong Kong account's money: the bank balances per currency (with the bank accounts and the
// bank's balance page), the withdrawal applications, a new application, its cancellation and the
// withdrawal history of a date range. Their answers' fields are the gateway's Hong Kong records:
// bank balance (23 fields): F0 account (the row text), F1 market code, F2 currency, F3 T+2 (T-2),
//   F4 T+1 (T-1), F5 bank balance, F6 available for orders, F7 date, F8 time, F9 kind (1 bank,
//   2 in transit, 3 for orders), F10 trading date, F11 to F18 T+3 to T+10, F19 today's sales, F20
//   a further amount, F21 earmarked in transit, F22 earmarked at the bank. The broker's page
//   gives one row a currency without kind: the gateway's road answers it as its kinds' records
//   (3, 1 and, with an amount in transit, 2 with the configured market), each with the
//   currency's amounts; the overseas view lists a currency by its kind-3 (or kindless) record;
// bank accounts (the header, 6 or 7 fields, one record before the balances): F0 settlement bank
//   id, F1 its name, F2 its account, F3 own bank id, F4 its name, F5 its account, F6 the bank's
//   balance page;
// application (13 fields): F0 account, F1 OID, F2 FuncID, F3 date, F4 time, F5 currency, F6
//   amount, F7 confirm date, F8 status, F9 confirm time, F10 code and message, F11 action flags
//   (1 cancel), F12 web id;
// history (9 fields): F0 account, F1 OID, F2 FuncID, F3 date, F4 time, F5 currency, F6 amount, F7
//   status, F8 code and message;
// new application and cancellation: F0 OID, F1 amount.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include <KRQuery.h>

struct IKRTradeObj;
struct ITSRequest;
struct ITSResult;

const int KRP_QUERY_HKBANKBALANCE = 70;
const int KRP_QUERY_HKQUERYWITHDRAW = 71;
const int KRP_QUERY_HKWITHDRAW = 72;
const int KRP_QUERY_HKWITHDRAWCANCEL = 73;
const int KRP_QUERY_HKQUERYHISTWITHDRAW = 74;
// The bank accounts, asked by the bank-balance request itself.
const int KRP_QUERY_HKBANKID = 75;
// The configuration's value of the most follow-up polls of a pending bank balance (default 5),
// and of the bank's balance page.
#define KRP_CONFIG_HKBALANCEPOLLS "HKBalancePolls"
#define KRP_CONFIG_HKBANKPAGE "HKBankPage"
// The configuration's value of the market whose amounts a Hong Kong balance has in transit
// (default "HK").
#define KRP_CONFIG_HKMARKET "HKMarket"
const int KRP_HKBALANCE_POLLS = 5;
// The last follow-up of a bank balance still pending after the polls.
const int KRP_HKBALANCE_LAST_FUNCTION = 22;

// A request's values besides its numbers: an amount and three texts (currency and references),
// each ended inside its field.
struct KRP_QUERY_TEXTS
{
    double dValue;
    char szText[3][256];
};
static_assert(sizeof(KRP_QUERY_TEXTS) == 776, "KRP_QUERY_TEXTS");

// The bank accounts and the bank's balance page.
struct KRP_HKBANKBALANCE_HEADER
{
    char szSettleBank[288];
    char szSettleAccount[256];
    char szOwnBank[288];
    char szOwnAccount[256];
    char szPageUrl[256];
};
static_assert(sizeof(KRP_HKBANKBALANCE_HEADER) == 1344, "KRP_HKBANKBALANCE_HEADER");
static_assert(offsetof(KRP_HKBANKBALANCE_HEADER, szSettleAccount) == 288, "settlement account at 288");
static_assert(offsetof(KRP_HKBANKBALANCE_HEADER, szOwnBank) == 544, "own bank at 544");
static_assert(offsetof(KRP_HKBANKBALANCE_HEADER, szOwnAccount) == 832, "own account at 832");
static_assert(offsetof(KRP_HKBANKBALANCE_HEADER, szPageUrl) == 1088, "page at 1088");

// A balance of one currency (overseas) or one kind (Hong Kong). Date yyyymmdd, time hhmmss.
struct KRP_HKBANKBALANCE_REC
{
    char szText[32];
    char szMarket[6];
    char szCurrency[10];
    double dT2;             // T+2 (Hong Kong: T-2)
    double dT1;             // T+1 (Hong Kong: T-1)
    double dBank;
    double dForOrders;
    INT32 nDate;
    INT32 nTime;
    INT32 nKind;            // 1 bank balance, 2 in transit, 3 available for orders
    INT32 nTDate;
    double dT3To10[8];
    double dSales;
    double dAmount;
    double dEarmarkTransit;
    double dEarmarkBank;
};
static_assert(sizeof(KRP_HKBANKBALANCE_REC) == 192, "KRP_HKBANKBALANCE_REC");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, szMarket) == 32, "market at 32");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, szCurrency) == 38, "currency at 38");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dT2) == 48, "T+2 at 48");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dT1) == 56, "T+1 at 56");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dBank) == 64, "bank at 64");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dForOrders) == 72, "for orders at 72");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, nDate) == 80 && offsetof(KRP_HKBANKBALANCE_REC, nTime) == 84,
              "date and time at 80 and 84");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, nKind) == 88, "kind at 88");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dT3To10) == 96, "T+3 at 96");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dSales) == 160, "sales at 160");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dEarmarkTransit) == 176, "earmark in transit at 176");
static_assert(offsetof(KRP_HKBANKBALANCE_REC, dEarmarkBank) == 184, "earmark at the bank at 184");

// The bank balances with their header (none when the answer has no bank accounts).
class ITSResultHKQueryBankBalance : public KRPQueryResult<KRP_HKBANKBALANCE_REC>
{
public:
    const KRP_HKBANKBALANCE_HEADER* GetHeader() const { return m_bHeader ? &m_header : NULL; }

    BOOL m_bHeader = FALSE;
    KRP_HKBANKBALANCE_HEADER m_header = {};
};

// A withdrawal application or a past withdrawal. Time yyyymmddhhmmss (empty without date);
// nOrderNo the OID as a number; nActions bit 0: it can be cancelled.
struct KRP_HKQueryWithdrawInfo
{
    char szAccount[32];
    char szOID[32];
    char szFuncID[32];
    char szTime[16];
    char szCurrency[8];
    char szStatus[64];
    char szMessage[128];
    char szConfirmTime[16];
    char szWebID[64];
    double dAmount;
    INT32 nOrderNo;
    INT32 nActions;
};
static_assert(sizeof(KRP_HKQueryWithdrawInfo) == 408, "KRP_HKQueryWithdrawInfo");

// A new application: amount, currency id, date (yyyymmdd).
struct KRP_HKWithdrawParam
{
    double dAmount;
    char szCurrency[8];
    INT32 nDate;
};
static_assert(sizeof(KRP_HKWithdrawParam) == 24, "KRP_HKWithdrawParam");
static_assert(offsetof(KRP_HKWithdrawParam, szCurrency) == 8 && offsetof(KRP_HKWithdrawParam, nDate) == 16,
              "KRP_HKWithdrawParam");

// A cancellation: the application's number, currency id, date and its two reference texts.
struct KRP_HKWithdrawCancelParam
{
    double dOrderNo;
    char szCurrency[8];
    INT32 nDate;
    char szText1[256];
    char szText2[256];
};
static_assert(sizeof(KRP_HKWithdrawCancelParam) == 536, "KRP_HKWithdrawCancelParam");
static_assert(offsetof(KRP_HKWithdrawCancelParam, szText1) == 20 && offsetof(KRP_HKWithdrawCancelParam, szText2) == 276,
              "KRP_HKWithdrawCancelParam");

// The history's range (yyyymmdd).
struct KRP_HKQueryWithdrawParam
{
    INT32 nFrom;
    INT32 nTo;
};
static_assert(sizeof(KRP_HKQueryWithdrawParam) == 8, "KRP_HKQueryWithdrawParam");

typedef KRPQueryResult<KRP_HKQueryWithdrawInfo> ITSResultHKQueryWithdraw;
typedef KRPQueryResult<KRP_HKQueryWithdrawInfo> ITSResultHKQueryHistWithdraw;
// A new application's or a cancellation's outcome: the OID and the amount the broker gave.
class ITSResultHKWithdraw
{
public:
    std::string m_strOID;
    double m_dAmount = 0.0;
};
typedef ITSResultHKWithdraw ITSResultHKWithdrawCancel;

// The records of the answers' fields (the lists above); a short list leaves the missing fields
// empty or 0, a text longer than its field is cut at a whole character. FALSE for a header.
BOOL KRQueryHKBankBalanceOf(const std::vector<std::string>& fields, KRP_HKBANKBALANCE_REC& record);
void KRQueryHKBankHeaderOf(const std::vector<std::string>& fields, KRP_HKBANKBALANCE_HEADER& header);
void KRQueryHKWithdrawOf(const std::vector<std::string>& fields, KRP_HKQueryWithdrawInfo& record);
void KRQueryHKHistWithdrawOf(const std::vector<std::string>& fields, KRP_HKQueryWithdrawInfo& record);
// The field count of a bank-accounts record (a balance record has more).
const size_t KRP_HKBANK_HEADER_FIELDS = 7;

// The requests (each wants its account block before the call) and their typed results; a result
// of another request, or one that failed (a code other than 0), gives FALSE.
BOOL KRPRequest_HKQueryBankBalance(IKRTradeObj* pTS, ITSRequest** ppRequest);
BOOL KRPRequest_HKQueryWithdraw(IKRTradeObj* pTS, ITSRequest** ppRequest);
BOOL KRPRequest_HKWithdraw(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_HKWithdrawParam* pParam);
BOOL KRPRequest_HKWithdrawCancel(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_HKWithdrawCancelParam* pParam);
BOOL KRPRequest_HKQueryHistWithdraw(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_HKQueryWithdrawParam* pParam);
BOOL KRPResult_HKQueryBankBalance(ITSResult* pResult, ITSResultHKQueryBankBalance* pOut);
BOOL KRPResult_HKQueryWithdraw(ITSResult* pResult, ITSResultHKQueryWithdraw* pOut);
BOOL KRPResult_HKWithdraw(ITSResult* pResult, ITSResultHKWithdraw* pOut);
BOOL KRPResult_HKWithdrawCancel(ITSResult* pResult, ITSResultHKWithdrawCancel* pOut);
BOOL KRPResult_HKQueryHistWithdraw(ITSResult* pResult, ITSResultHKQueryHistWithdraw* pOut);
