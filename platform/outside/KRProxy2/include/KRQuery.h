#pragma once
// The account queries of the trading views: orders, reserved orders, fills (securities, futures
// and options), statements, credit positions and real-time holdings. A query is answered with
// records of text fields (F0, F1 ...; the gateway's result records as its route makes them, see
// KRPluginQueryRecords); the typed readers turn those fields into the fixed records below.
#include <windows.h>

#include <string>
#include <vector>

struct ITSResult;

// Queries (KRP_QUERY_...).
const int KRP_QUERY_ORDER = 1;      // today's securities orders
const int KRP_QUERY_PREORDER = 2;   // reserved securities orders
const int KRP_QUERY_MATCH = 3;      // today's securities fills
const int KRP_QUERY_TFXORDER = 4;   // futures and options orders (or reserved orders)
const int KRP_QUERY_TFXMATCH = 5;   // futures and options fills
const int KRP_QUERY_TRANS = 6;      // securities statement of a date range
const int KRP_QUERY_CREDIT = 7;     // margin positions after the account's summary
const int KRP_QUERY_HOLDING = 8;    // real-time holdings with their 18 figures
const int KRP_QUERY_HKORDER = 9;    // overseas and Hong Kong orders (day and long-lasting, merged)
const int KRP_RESULT_QUERY = 4;

// Request records.
struct KRP_QUERY_INFO
{
    INT32 nDate;    // yyyymmdd; 0 for reserved orders
    INT32 nKind;    // trade kind (4: every securities kind)
};
static_assert(sizeof(KRP_QUERY_INFO) == 8, "KRP_QUERY_INFO");
struct KRP_TFX_QUERY_INFO
{
    INT32 nOrderKind;   // 1 orders, 0 reserved orders
    INT32 nKind;        // futures/options kind
};
static_assert(sizeof(KRP_TFX_QUERY_INFO) == 8, "KRP_TFX_QUERY_INFO");
struct KRP_QUERYTRANS
{
    INT32 nFrom;    // yyyymmdd
    INT32 nTo;
};
static_assert(sizeof(KRP_QUERYTRANS) == 8, "KRP_QUERYTRANS");
struct KRP_QUERY_INFO2
{
    INT32 nTDate;   // trading date yyyymmdd
};
static_assert(sizeof(KRP_QUERY_INFO2) == 4, "KRP_QUERY_INFO2");

// How a trading object answers a query: the server time as it came and the records' fields.
struct KRQueryAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    std::string strServerTime;
    std::vector<std::vector<std::string>> records;
};

// Fields of the answers' records, by query:
// order (as the gateway's order query): F0 trading date, F1 trade type, F2 symbol, F3 side
//   ("1" buy, "2" sell), F4 order type, F5 price kind, F6 price, F7 quantity, F8 order number,
//   F9 filled, F10 cancelled, F11 action flags (1 cancel, 2 change, 4 chase), F12 date, F13 time,
//   F14 failed ("1"), F15 status text, F16 order id, F17 source, F18 error text;
// reserved order: F0 to F8 as above, F9 "0", F10 action flags, F11 date, F12 time, F13 failed,
//   F14 status text, F15 order id, F16 source, F17 error text;
// fill: F0 trading date, F1 trade type, F2 symbol, F3 side, F4 order type, F5 price, F6
//   quantity, F7 amount, F8 order number, F9 date, F10 time, F11 fee, F12 tax;
// futures/options order: F0 date, F1 time, F2 order number, F3 side, F4 symbol, F5 quantity,
//   F6 price, F7 open/close, F8 condition, F9 cancelled, F10 filled, F11 action flags, F12
//   failed, F13 status text, F14 error text, F15 deal kind (1 futures, 2 options, 3 combination);
// futures/options fill: F0 date, F1 time, F2 side, F3 symbol, F4 quantity, F5 price, F6 order
//   number, F7 fee, F8 tax, F9 deal kind;
// statement: F0 date, F1 order type, F2 symbol, F3 shares, F4 price, F5 amount, F6 fee, F7 tax,
//   F8 own funds or collateral, F9 financing or margin, F10 short-sale fee, F11 borrowing fee,
//   F12 interest, F13 tax amount, F14 net amount, F15 side;
// credit: the first record the account's summary (F0 account ratio, F1 financing line, F2
//   short-sale line), then positions: F0 symbol, F1 order type, F2 shares, F3 closed shares,
//   F4 price, F5 first figure, F6 second figure, F7 own ratio, F8 short guarantee;
// holding: F0 symbol, F1 to F18 the 18 figures;
// overseas order: F0 order number, F1 symbol, F2 name, F3 time (yyyymmddhhmmss as it came), F4
//   status text, F5 currency, F6 side ("B", "S"), F7 order type, F8 price type, F9 trade type,
//   F10 market id, F11 quantity, F12 filled, F13 cancelled, F14 action flags (0x01 delete, 0x08
//   cancel), F15 report flags (0x01 an order, 0x02 a reserved one), F16 price decimals, F17
//   flags, F18 price.

struct KRP_QUERYORDER_RECORD
{
    INT32 nTDate;
    INT32 nTradeType;
    char szSymbol[32];
    char cSide;         // 'B', 'S', 'N'
    char reserved[3];
    INT32 nOrderType;
    INT32 nPriceType;
    double dPrice;
    INT32 nQty;
    INT32 nFilled;
    INT32 nCancelled;
    INT32 nActions;     // 1 cancel, 2 change, 4 chase
    INT32 nFailed;
    char szOrderNo[32];
    char szTime[16];    // yyyymmddhhmmss
    char szStatus[64];
    char szError[128];
};
static_assert(sizeof(KRP_QUERYORDER_RECORD) == 328, "KRP_QUERYORDER_RECORD");

struct KRP_QUERYMATCH_RECORD
{
    INT32 nTradeType;
    char szSymbol[32];
    char cSide;
    char reserved[3];
    INT32 nOrderType;
    double dPrice;
    INT32 nQty;
    INT32 nTax;
    double dAmount;
    double dFee;
    char szOrderNo[32];
    char szTime[16];
};
static_assert(sizeof(KRP_QUERYMATCH_RECORD) == 128, "KRP_QUERYMATCH_RECORD");

struct KRP_TFX_QUERYORDER_RECORD
{
    INT32 nDealKind;
    char cSide;
    char reserved[3];
    char szSymbol[32];
    double dPrice;
    INT32 nQty;
    INT32 nOpenClose;
    INT32 nCondition;
    INT32 nCancelled;
    INT32 nFilled;
    INT32 nActions;
    INT32 nFailed;
    INT32 nReserved;
    char szOrderNo[32];
    char szTime[16];
    char szStatus[64];
    char szError[128];
};
static_assert(sizeof(KRP_TFX_QUERYORDER_RECORD) == 320, "KRP_TFX_QUERYORDER_RECORD");

struct KRP_TFX_QUERYMATCH_RECORD
{
    INT32 nDealKind;
    char cSide;
    char reserved[3];
    char szSymbol[32];
    INT32 nQty;
    INT32 nTax;
    double dPrice;
    double dFee;
    char szOrderNo[32];
    char szTime[16];
};
static_assert(sizeof(KRP_TFX_QUERYMATCH_RECORD) == 112, "KRP_TFX_QUERYMATCH_RECORD");

struct KRP_QUERYTRANS_RECORD
{
    INT32 nDate;
    INT32 nOrderType;
    char szSymbol[32];
    char cSide;
    char reserved[3];
    INT32 nQty;
    double dPrice;
    double dAmount;
    double dFee;
    INT32 nTax;
    INT32 nOwnFunds;
    INT32 nFinancing;
    INT32 nShortFee;
    INT32 nBorrowFee;
    INT32 nInterest;
    INT32 nTaxAmount;
    INT32 nNet;
};
static_assert(sizeof(KRP_QUERYTRANS_RECORD) == 104, "KRP_QUERYTRANS_RECORD");

// The credit query's summary record.
struct KRP_QUERYCREDIT_SUMMARY
{
    float fRatio;
    INT32 nFinancingLine;
    INT32 nShortLine;
};
static_assert(sizeof(KRP_QUERYCREDIT_SUMMARY) == 12, "KRP_QUERYCREDIT_SUMMARY");

struct KRP_QUERYCREDIT_RECORD
{
    char szSymbol[32];
    INT32 nOrderType;
    INT32 nShares;
    INT32 nClosed;
    INT32 nFigure1;
    INT32 nFigure2;
    INT32 nGuarantee;
    double dPrice;
    double dRatio;
};
static_assert(sizeof(KRP_QUERYCREDIT_RECORD) == 72, "KRP_QUERYCREDIT_RECORD");

// A holding: the symbol in its first 16 bytes, then 18 share figures, three groups (custody,
// margin purchase, short sale) of six: yesterday's balance, a figure not shown, ordered to buy,
// filled buy, ordered to sell, filled sell.
struct KRP_QUERYHOLDING_RECORD
{
    char szSymbol[16];
    INT32 nFigures[18];
};
static_assert(sizeof(KRP_QUERYHOLDING_RECORD) == 88, "KRP_QUERYHOLDING_RECORD");

// An overseas order. Texts end inside their fields; the time is kept as it came, for the reader
// to check.
struct KRP_HK_QUERYORDER_RECORD
{
    char szOrderNo[32];
    char szSymbol[32];
    char szName[64];
    char szTime[16];
    char szStatus[128];
    char szCurrency[16];
    INT32 nSide;    // 'B', 'S', 'N'
    INT32 nOrderType;
    INT32 nPriceType;
    INT32 nTradeType;
    INT32 nMarketId;
    INT32 nVolume;
    INT32 nFilledVolume;
    INT32 nCancelledVolume;
    INT32 nActions;
    INT32 nReportFlags;
    INT32 nPriceDecimals;
    INT32 nFlags;
    double dPrice;
};
static_assert(sizeof(KRP_HK_QUERYORDER_RECORD) == 344, "KRP_HK_QUERYORDER_RECORD");

// A typed query result: the records read from an answer, the server time as yyyymmddhhmmss and,
// for the credit query, the summary.
template <class Record>
class KRPQueryResult
{
public:
    int GetCount() const { return (int)m_records.size(); }
    // Null for an index without record.
    const Record* GetRecord(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? &m_records[(size_t)nIndex] : NULL;
    }
    LPCSTR GetTime() const { return m_strTime.c_str(); }
    BOOL HasSummary() const { return m_bSummary; }
    const KRP_QUERYCREDIT_SUMMARY& GetSummary() const { return m_summary; }

    std::vector<Record> m_records;
    std::string m_strTime;
    BOOL m_bSummary = FALSE;
    KRP_QUERYCREDIT_SUMMARY m_summary = {};
};
typedef KRPQueryResult<KRP_QUERYORDER_RECORD> KRPQueryOrderResult;
typedef KRPQueryResult<KRP_QUERYMATCH_RECORD> KRPQueryMatchResult;
typedef KRPQueryResult<KRP_TFX_QUERYORDER_RECORD> KRPTFXQueryOrderResult;
typedef KRPQueryResult<KRP_TFX_QUERYMATCH_RECORD> KRPTFXQueryMatchResult;
typedef KRPQueryResult<KRP_QUERYTRANS_RECORD> KRPQueryTransResult;
typedef KRPQueryResult<KRP_QUERYCREDIT_RECORD> KRPQueryCreditResult;
typedef KRPQueryResult<KRP_QUERYHOLDING_RECORD> KRPQueryHoldingResult;
typedef KRPQueryResult<KRP_HK_QUERYORDER_RECORD> KRPHKQueryOrderResult;

// A server time text as yyyymmddhhmmss: its digits (the first 14); empty without 14 digits.
std::string KRQueryTimeText(const std::string& strServerTime);
// The records of an answer's fields (the field lists above); a short list leaves the missing
// fields empty or 0.
void KRQueryOrderOf(const std::vector<std::string>& fields, BOOL bReserved, KRP_QUERYORDER_RECORD& record);
void KRQueryMatchOf(const std::vector<std::string>& fields, KRP_QUERYMATCH_RECORD& record);
void KRQueryTFXOrderOf(const std::vector<std::string>& fields, KRP_TFX_QUERYORDER_RECORD& record);
void KRQueryTFXMatchOf(const std::vector<std::string>& fields, KRP_TFX_QUERYMATCH_RECORD& record);
void KRQueryTransOf(const std::vector<std::string>& fields, KRP_QUERYTRANS_RECORD& record);
void KRQueryCreditOf(const std::vector<std::string>& fields, KRP_QUERYCREDIT_RECORD& record);
void KRQueryHoldingOf(const std::vector<std::string>& fields, KRP_QUERYHOLDING_RECORD& record);
void KRQueryHKOrderOf(const std::vector<std::string>& fields, KRP_HK_QUERYORDER_RECORD& record);
// The fields of an overseas order (what a trading object answers for it).
std::vector<std::string> KRQueryHKOrderFields(const KRP_HK_QUERYORDER_RECORD& record);

// The overseas trading views' queries: the day's orders, the reserved orders and the day's fills
// of an overseas (Hong Kong and other foreign markets) account, each asked with KRP_QUERY_INFO
// {date, trade type}. Their answers' fields are the gateway's Hong Kong result records:
// day order: F0 trading date, F1 trade type (the market id), F2 symbol, F3 side, F4 order type, F5
//   price type, F6 price, F7 quantity, F8 order number, F9 filled, F10 cancelled, F11 action flags
//   (1 cancel, 2 change, 8 cancel the reserved order), F12 date, F13 time, F14 failed ("1"), F15
//   status text, F16 order id, F17 source, F18 order id, F19 session, F20 "code:message", F21
//   currency, F22 status text, F23 average price;
// reserved order: F0 to F8 as above, F9 action flags, F10 date, F11 time, F12 failed, F13 status
//   text, F14 order id, F15 source, F16 order id, F17 session, F18 "code:message", F19 currency;
// fill: F0 trading date, F1 trade type (the market id), F2 symbol, F3 side, F4 order type, F5
//   price, F6 quantity, F7 amount, F8 order number, F9 date, F10 time, F11 reference, F12 fee,
//   F13 order id, F14 session, F15 currency, F16 source, F17 price type, F18 order date, F19 order
//   time.
const int KRP_QUERY_HKQUERYORDER = 40;
const int KRP_QUERY_HKQUERYPREORDER = 41;
const int KRP_QUERY_HKQUERYMATCH = 42;

// An overseas order of the day or a reserved one. Texts end inside their fields; the time is
// yyyymmddhhmmss (empty without date). nStatusCode 1 for an order that did not fail, 2 for one
// that did (its message then says why).
struct KRP_QUERYORDER_RECORD_HK
{
    char szOrderNo[32];
    char szSymbol[32];
    char szTime[16];
    char szStatus[64];
    char szMessage[128];
    char szCurrency[16];
    char szSource[16];
    char szNetworkNo[32];
    INT32 nSide;            // 'B', 'S', 'N'
    INT32 nOrderType;
    INT32 nPriceType;
    INT32 nMarketId;
    INT32 nVolume;
    INT32 nFilledVolume;
    INT32 nCancelledVolume;
    INT32 nActions;
    INT32 nStatusCode;
    INT32 nReserved;        // 1 a reserved order
    double dPrice;
    double dAvgPrice;
};
static_assert(sizeof(KRP_QUERYORDER_RECORD_HK) == 392, "KRP_QUERYORDER_RECORD_HK");

// An overseas fill: its time and its order's time yyyymmddhhmmss (empty without date).
struct KRP_QUERYMATCH_RECORD_HK
{
    char szOrderNo[32];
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
    double dFee;
};
static_assert(sizeof(KRP_QUERYMATCH_RECORD_HK) == 176, "KRP_QUERYMATCH_RECORD_HK");

typedef KRPQueryResult<KRP_QUERYORDER_RECORD_HK> ITSResultHKQueryOrder;
typedef KRPQueryResult<KRP_QUERYORDER_RECORD_HK> ITSResultHKQueryPreOrder;
typedef KRPQueryResult<KRP_QUERYMATCH_RECORD_HK> ITSResultHKQueryMatch;

// The records of the answers' fields (the lists above); a short list leaves the missing fields
// empty or 0, a text longer than its field is cut at a whole character.
void KRQueryHKDayOrderOf(const std::vector<std::string>& fields, BOOL bReserved, KRP_QUERYORDER_RECORD_HK& record);
void KRQueryHKMatchOf(const std::vector<std::string>& fields, KRP_QUERYMATCH_RECORD_HK& record);

// The overseas real-time holdings.
#include <KRHKHolding.h>
