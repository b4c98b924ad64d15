#pragma once
// The overseas account history queries: historical orders and fills of a date range, the trade
// statement of a date range and the broker's reference exchange rates. Their answers' fields are
// the gateway's Hong Kong result records:
// historical order (21 fields): F0 trading date, F1 trade type (the market id), F2 symbol, F3
//   side, F4 order type, F5 price type, F6 price, F7 quantity, F8 order number, F9 filled, F10
//   cancelled, F11 source, F12 date, F13 time, F14 status text, F15 order id, F16 session, F17
//   "code:message", F18 source, F19 currency, F20 status text;
// historical fill (15 fields): F0 trading date, F1 trade type (the market id), F2 symbol, F3 side,
//   F4 order type, F5 price, F6 quantity, F7 amount, F8 fill time, F9 session, F10 currency, F11
//   source, F12 order date, F13 order time, F14 price type;
// statement line (22 fields): F0 to F2 empty, F3 trade date, F4 settlement date, F5 symbol, F6
//   side, F7 quantity, F8 amount, F9 price, F10 currency, F11 commission, F12 empty, F13 net
//   amount, F14 handling fee, F15 exchange fee, F16 clearing fee, F17 remittance fee, F18
//   transaction tax, F19 stamp duty, F20 source, F21 trade type;
// rate (8 fields): F0 currency, F1 currency name, F2 TEXRATE, F3 CEXRATE, F4 FIXPART, F5 RATE, F6
//   date (yyyymmdd), F7 time.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include <KRQuery.h>

struct IKRTradeObj;
struct ITSRequest;
struct ITSResult;

const int KRP_QUERY_HKQUERYHISORDER = 60;
const int KRP_QUERY_HKQUERYHISMATCH = 61;
const int KRP_QUERY_HKQUERYTRANS = 62;
const int KRP_QUERY_HKQUERYCURRENCYRATE = 63;

// The historical queries' parameters: from and to (yyyymmdd) and the kind (99 overseas, 0 the
// Hong Kong views).
struct KRP_QUERYHISORDER_INFO
{
    INT32 nFrom;
    INT32 nTo;
    INT32 nKind;
};
static_assert(sizeof(KRP_QUERYHISORDER_INFO) == 12, "KRP_QUERYHISORDER_INFO");

// The statement's parameters: from and to (yyyymmdd).
struct KRP_QUERYTRANS_HK
{
    INT32 nFrom;
    INT32 nTo;
};
static_assert(sizeof(KRP_QUERYTRANS_HK) == 8, "KRP_QUERYTRANS_HK");

// A historical order. Texts end inside their fields; the time is yyyymmddhhmmss (empty without
// date); the message "code:message" as it came (":" when the broker gave neither).
struct KRP_QUERYHISORDER_REC_HK
{
    char szOrderNo[32];
    char szSymbol[32];
    char szTime[16];
    char szStatus[64];
    char szMessage[128];
    char szCurrency[16];
    char szSource[16];
    char szOrderId[32];
    INT32 nTDate;
    INT32 nSide;            // 'B', 'S', 'N'
    INT32 nOrderType;
    INT32 nPriceType;
    INT32 nMarketId;
    INT32 nVolume;
    INT32 nFilledVolume;
    INT32 nCancelledVolume;
    double dPrice;
};
static_assert(sizeof(KRP_QUERYHISORDER_REC_HK) == 376, "KRP_QUERYHISORDER_REC_HK");

// A historical fill: its time and its order's time yyyymmddhhmmss (empty without date).
struct KRP_QUERYHISMATCH_REC_HK
{
    char szSymbol[32];
    char szTime[16];
    char szOrderTime[16];
    char szCurrency[16];
    char szSource[16];
    INT32 nSide;
    INT32 nOrderType;
    INT32 nPriceType;
    INT32 nMarketId;
    INT32 nVolume;
    INT32 nReserved;
    double dPrice;
    double dAmount;
};
static_assert(sizeof(KRP_QUERYHISMATCH_REC_HK) == 136, "KRP_QUERYHISMATCH_REC_HK");

// The eight charges of a statement line, in the statement's column order.
enum
{
    KRP_TRANS_COMMISSION,
    KRP_TRANS_HANDLING,
    KRP_TRANS_EXCHANGE,
    KRP_TRANS_CLEARING,
    KRP_TRANS_REMITTANCE,
    KRP_TRANS_TAX,
    KRP_TRANS_STAMP,
    KRP_TRANS_NET,          // receivable (above 0) or payable
    KRP_TRANS_CHARGES
};

// A statement line: trade and settlement dates yyyymmdd (0 without one).
struct KRP_QUERYTRANS_RECORD_HK
{
    char szSymbol[32];
    char szCurrency[16];
    char szSource[16];
    INT32 nTDate;
    INT32 nSettleDate;
    INT32 nSide;
    INT32 nVolume;
    INT32 nMarketId;
    INT32 nReserved;
    double dPrice;
    double dAmount;
    double dCharges[KRP_TRANS_CHARGES];
};
static_assert(sizeof(KRP_QUERYTRANS_RECORD_HK) == 168, "KRP_QUERYTRANS_RECORD_HK");

// A reference rate: the currency id in bytes 0 to 5, the currency name from byte 6 (ended within
// the record), the rate at 288 and its date number (yyyymmdd) at 296.
struct KRP_CURRENCYRATE_REC_HK
{
    char szCurrency[6];
    char szName[282];
    double dRate;
    INT32 nDate;
    INT32 nTime;
};
static_assert(sizeof(KRP_CURRENCYRATE_REC_HK) == 304, "KRP_CURRENCYRATE_REC_HK");
static_assert(offsetof(KRP_CURRENCYRATE_REC_HK, szName) == 6, "name at 6");
static_assert(offsetof(KRP_CURRENCYRATE_REC_HK, dRate) == 288, "rate at 288");
static_assert(offsetof(KRP_CURRENCYRATE_REC_HK, nDate) == 296, "date at 296");

typedef KRPQueryResult<KRP_QUERYHISORDER_REC_HK> ITSResultHKHisOrder;
typedef KRPQueryResult<KRP_QUERYHISMATCH_REC_HK> ITSResultHKHisMatch;
typedef KRPQueryResult<KRP_QUERYTRANS_RECORD_HK> ITSResultHKQueryTrans;
typedef KRPQueryResult<KRP_CURRENCYRATE_REC_HK> ITSResultHKQueryCurrencyRate;

// The records of the answers' fields (the lists above); a short list leaves the missing fields
// empty or 0, a text longer than its field is cut at a whole character.
void KRQueryHKHisOrderOf(const std::vector<std::string>& fields, KRP_QUERYHISORDER_REC_HK& record);
void KRQueryHKHisMatchOf(const std::vector<std::string>& fields, KRP_QUERYHISMATCH_REC_HK& record);
void KRQueryHKTransOf(const std::vector<std::string>& fields, KRP_QUERYTRANS_RECORD_HK& record);
void KRQueryHKCurrencyRateOf(const std::vector<std::string>& fields, KRP_CURRENCYRATE_REC_HK& record);

// The requests (each wants its account block before the call) and their typed results; a
// result of another query, or one that failed, gives FALSE.
BOOL KRPRequest_HKQueryHisOrder(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_QUERYHISORDER_INFO* pInfo);
BOOL KRPRequest_HKQueryHisMatch(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_QUERYHISORDER_INFO* pInfo);
BOOL KRPRequest_HKQueryTrans(IKRTradeObj* pTS, ITSRequest** ppRequest, const KRP_QUERYTRANS_HK* pInfo);
BOOL KRPRequest_HKQueryCurrencyRate(IKRTradeObj* pTS, ITSRequest** ppRequest);
BOOL KRPResult_HKQueryHisOrder(ITSResult* pResult, ITSResultHKHisOrder* pOut);
BOOL KRPResult_HKQueryHisMatch(ITSResult* pResult, ITSResultHKHisMatch* pOut);
BOOL KRPResult_HKQueryTrans(ITSResult* pResult, ITSResultHKQueryTrans* pOut);
BOOL KRPResult_HKQueryCurrencyRate(ITSResult* pResult, ITSResultHKQueryCurrencyRate* pOut);
