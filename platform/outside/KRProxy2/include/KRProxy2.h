#pragma once
// The trading object of one trading service, as the trading-login dialog and the trading
// manager read it, and a stand-in object the program and the tests fill until the trading
// client is connected; the sign-check request and the certificate plug-ins.
#include <windows.h>

#include <KRObj.h>
#include <RequestTracker.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Login kinds: identity number, securities account, futures/options account, other account.
const int KR_KIND_ID = 1;
const int KR_KIND_STOCK = 2;
const int KR_KIND_FUTURES = 4;
const int KR_KIND_OTHER = 8;
// A branch record: code at 0, name at 32 (both zero-terminated).
const int KR_BRANCH_RECORD = 288;
const int KR_BRANCH_NAME_AT = 32;
// The product page record: 4 bytes, then the page address at 4.
const int KR_PAGE_RECORD = 2056;
// The certificate-information record of kinds 1 to 3: the check flag (int32) at 4, the
// certificate plug-in's name at 8, the key text at 392, a second text at 1672 (zero-terminated
// within their fields).
const int KR_CA_RECORD = 1940;
const int KR_CA_FLAG_AT = 4;
const int KR_CA_PLUGIN_AT = 8;
const int KR_CA_KEY_AT = 392;
const int KR_CA_TEXT2_AT = 1672;
// Further texts of the record: the plug-in's start text, a third text, the notice (HTML).
const int KR_CA_START_AT = 136;
const int KR_CA_TEXT3_AT = 904;
const int KR_CA_NOTICE_AT = 1160;
// An account record: the kind (int32, 1 to 3) at 0, 1 (int32) at 1028 when the password must be
// changed now; texts at 4, 260, 516 (the account id), 772 (the web session id) and 1684.
const int KR_ACCOUNT_RECORD = 1940;
const int KR_ACCOUNT_KIND_AT = 0;
const int KR_ACCOUNT_NEWPWD_AT = 1028;
const int KR_ACCOUNT_SESSION_AT = 772;
// The account's message server: address text at 1036, port (int32) at 1548, name text at 1552.
const int KR_ACCOUNT_MSGADDR_AT = 1036;
const int KR_ACCOUNT_MSGPORT_AT = 1548;
const int KR_ACCOUNT_MSGNAME_AT = 1552;

// The records of the trading layer. Texts are zero-terminated inside their fields; a reader
// takes a text only up to its field's end (KRGetText).

// A trade service: id at 0, name at 32.
struct KRP_TSINFO
{
    char szID[32];
    char szName[256];
};
static_assert(sizeof(KRP_TSINFO) == 288, "KRP_TSINFO");

// Id kinds of the login info (by the profile's "TradeMethod" 1, 2, 4, 8).
const int KRP_IDKIND_PID = 0;
const int KRP_IDKIND_IVACNO = 1;
const int KRP_IDKIND_FOID = 2;
const int KRP_IDKIND_GENID = 9;

// Login info: nFlag 1 unless in trade-server mode, the id kind, the branch ("TradeBID"), the
// trade id chosen by the id kind, the trading password.
struct KRP_LOGIN_INFO
{
    INT32 nFlag;
    INT32 nIDKind;
    char szBID[32];
    char szID[256];
    char szPassword[256];
};
static_assert(sizeof(KRP_LOGIN_INFO) == 552, "KRP_LOGIN_INFO");
static_assert(offsetof(KRP_LOGIN_INFO, szPassword) == 296, "KRP_LOGIN_INFO");

// Logout info: as the login info, with the service's trade id of the last login at 296.
struct KRP_LOGOUT_INFO
{
    INT32 nFlag;
    INT32 nIDKind;
    char szBID[32];
    char szID[256];
    char szTradeID[256];
};
static_assert(sizeof(KRP_LOGOUT_INFO) == 552, "KRP_LOGOUT_INFO");

// An account: kind (1 securities, 2 futures/options, 3 Hong Kong), texts at 4, 260, 516 (the
// account id), 772 (the web session id) and 1684; nNeedNewPWD 1 when the password must be changed;
// the message server of its reports: address at 1036, port at 1548, name at 1552.
struct KRP_ACCOUNT
{
    INT32 nKind;
    char szBranch[256];
    char szName[256];
    char szAccountID[256];
    char szSession[256];
    INT32 nNeedNewPWD;
    char reserved[4];
    char szMsgAddress[512];
    INT32 nMsgPort;
    char szMsgServer[132];
    char szText1684[256];
};
static_assert(sizeof(KRP_ACCOUNT) == 1940, "KRP_ACCOUNT");
static_assert(offsetof(KRP_ACCOUNT, szAccountID) == 516, "KRP_ACCOUNT");
static_assert(offsetof(KRP_ACCOUNT, nNeedNewPWD) == 1028, "KRP_ACCOUNT");
static_assert(offsetof(KRP_ACCOUNT, szText1684) == 1684, "KRP_ACCOUNT");
static_assert(offsetof(KRP_ACCOUNT, szMsgAddress) == 1036 && offsetof(KRP_ACCOUNT, nMsgPort) == 1548 &&
                  offsetof(KRP_ACCOUNT, szMsgServer) == 1552,
              "KRP_ACCOUNT");

// A certificate record of kinds 1 to 3: the in-use flag, the plug-in's name and start text, the
// key (392), a text (904), the notice (1160, HTML) and a second text (1672).
struct KRP_CAINFO
{
    INT32 nKind;
    INT32 nInUse;
    char szPlugin[128];
    char szStart[256];
    char szKey[512];
    char szText3[256];
    char szNotice[512];
    char szText2[268];
};
static_assert(sizeof(KRP_CAINFO) == 1940, "KRP_CAINFO");
static_assert(offsetof(KRP_CAINFO, szStart) == 136 && offsetof(KRP_CAINFO, szKey) == 392 &&
                  offsetof(KRP_CAINFO, szText3) == 904 && offsetof(KRP_CAINFO, szNotice) == 1160 &&
                  offsetof(KRP_CAINFO, szText2) == 1672,
              "KRP_CAINFO");

// The configuration's report record.
struct KRP_REPORT
{
    INT32 nMode;
    INT32 nReport;
};
static_assert(sizeof(KRP_REPORT) == 8, "KRP_REPORT");

// A server record: name, path.
struct KRP_SERVER
{
    char szServer[32];
    char szPath[32];
};
static_assert(sizeof(KRP_SERVER) == 64, "KRP_SERVER");

// One help path of the quote-account record.
struct KRP_HELPPATH
{
    char szName[64];
    char szPath[256];
};
const int KRP_MAX_HELPPATHS = 16;
struct KRP_HELPPATHS
{
    INT32 nCount;
    KRP_HELPPATH paths[KRP_MAX_HELPPATHS];
};
static_assert(sizeof(KRP_HELPPATHS) == 5124, "KRP_HELPPATHS");

// The quote account of a trade login in trade-server mode: the profile's block (0 to 6124, as
// CUserProfile reads it), the session key, the market-data servers, the pull frequencies
// ("exchange:seconds,..." as the market-data manager takes them) and the help paths.
struct KRP_QUOTEACC_INFO
{
    char szExchID[512];
    char szNewsID[512];
    char szAppID[512];
    char szLastAuthTime[32];
    char szKey[1024];
    char szSessionKey[256];
    char szHTMLServer[512];
    char szDBServer[512];
    char szRTServer[512];
    UINT16 nRTPort;
    UINT16 reserved1;
    char szRTServerPull[512];
    char szDefExch[512];
    char szDefExchPush[512];
    char szSysMsgSeq[8];
    char szUserIDFull[128];
    char szExtra1[32];
    char szExtra2[32];
    char szPullFreq[1600];
    KRP_HELPPATHS helpPaths;
};
static_assert(offsetof(KRP_QUOTEACC_INFO, szKey) == 1568, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szSessionKey) == 2592, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szHTMLServer) == 2848, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szDBServer) == 3360, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szRTServer) == 3872, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, nRTPort) == 4384, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szRTServerPull) == 4388, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szDefExch) == 4900, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szDefExchPush) == 5412, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szSysMsgSeq) == 5924, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szUserIDFull) == 5932, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szExtra2) == 6092, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, szPullFreq) == 6124, "KRP_QUOTEACC_INFO");
static_assert(offsetof(KRP_QUOTEACC_INFO, helpPaths) == 7724, "KRP_QUOTEACC_INFO");
static_assert(sizeof(KRP_QUOTEACC_INFO) == 12848, "KRP_QUOTEACC_INFO");

// One entitlement of the blocks of kinds 0 (exchanges), 1 (news), 2 (applications): ID, start and
// end date texts, an unused byte, the valid flag.
struct KRP_AUTH
{
    char szID[65];
    char szStart[9];
    char szEnd[9];
    char unused;
    INT32 nValid;
};
static_assert(sizeof(KRP_AUTH) == 88, "KRP_AUTH");
const int KRP_MAX_AUTH = 256;

// A trading date of a market: date (YYYYMMDD), its flag, the next switch time (seconds since
// 1970, server clock), the next date and flag, the last date.
struct KRP_TDATE
{
    INT32 nDate;
    INT32 nDateFlag;
    INT32 nTimeNext;
    INT32 nDateNext;
    INT32 nDateNextFlag;
    INT32 nDateLast;
};
static_assert(sizeof(KRP_TDATE) == 24, "KRP_TDATE");

// The account block of a holding request: the service's trade id, the account id, the account's
// texts at 772 and 1684 and the trading password, 256 bytes each.
struct KRP_ACCOUNT_BLOCK
{
    char szTradeID[256];
    char szAccountID[256];
    char szSession[256];
    char szPassword[256];
    char szText1684[256];
};
static_assert(sizeof(KRP_ACCOUNT_BLOCK) == 1280, "KRP_ACCOUNT_BLOCK");

// Copies a text into a field, cut to fit with its end inside.
void KRSetText(char* pField, size_t nField, const char* pszText);
template <size_t N>
void KRSetText(char (&field)[N], const char* pszText)
{
    KRSetText(field, N, pszText);
}
// The text of a field up to its end or its zero.
std::string KRGetText(const char* pField, size_t nField);
template <size_t N>
std::string KRGetText(const char (&field)[N])
{
    return KRGetText(field, N);
}

// The certificate plug-ins, named by the certificate records (their interface and CAUrl record).
#include <CAPlugin.h>

// The sign-check request record: the certificate record's texts at 392 and 1672.
struct KRP_CASIGNCHECK
{
    char szKey[256];
    char szText[256];
};

// The typed result of a sign check: the message the trading layer has for the user.
struct KRP_CASIGNCHECK_RESULT
{
    char szMessage[256];
};

// The password-change request record: the service's trade id, the old and the new password.
struct KRP_CHANGEPWD_INFO
{
    char szTradeID[256];
    char szOldPassword[256];
    char szNewPassword[256];
};

// The typed result of a password change: nCode 0 when the password was changed; otherwise the
// reason's description and error code.
struct KRP_CHANGEPWD_RESULT
{
    int nCode;
    char szDescription[256];
    char szErrorCode[256];
};

struct KRP_ORDER_RESULT;
#include <KRQuery.h>
#include <KRHKHistory.h>
#include <KRHKMoney.h>

// The answer of a request.
struct ITSResult
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual int GetResultCode() = 0;
    virtual LPCSTR GetErrorCode() = 0;
    virtual LPCSTR GetDescription() = 0;
    // The sign check's message; null when the answer carries no sign-check result.
    virtual LPCSTR GetSignCheckMessage() = 0;
    // The password change's typed result; FALSE when the answer carries none.
    virtual BOOL GetChangePwdResult(KRP_CHANGEPWD_RESULT* pOut)
    {
        (void)pOut;
        return FALSE;
    }
    // Which typed result the answer is (KRP_RESULT_...); KRP_RESULT_NONE for a plain answer.
    virtual int GetResultKind() { return 0; }
    // A new order's outcome (KRP_ORDER_RESULT); FALSE when the answer carries none.
    virtual BOOL GetOrderResult(KRP_ORDER_RESULT* pOut)
    {
        (void)pOut;
        return FALSE;
    }

protected:
    virtual ~ITSResult() {}
};

// Result codes of the trading layer itself (a server's own codes are 0 or above): no answer from
// the server, an HTTP failure, a reply without result, a request that could not be sent.
const int KRP_ERR_NOANSWER = -1001;
const int KRP_ERR_HTTP = -1002;
const int KRP_ERR_REPLY = -1003;
const int KRP_ERR_NOTSENT = -1004;
// Result codes of the gateway plug-in's answers besides 0: a follow-up request is wanted, a post
// failed in transport or its reply could not be read (error code and description empty), the
// broker's page reported an error (its code and message in the error code and description).
const int KRP_CODE_FOLLOWUP = 100;
const int KRP_CODE_TRANSPORT = 8100;
const int KRP_CODE_PAGEERROR = 8200;

const int KRP_RESULT_NONE = 0;
const int KRP_RESULT_LOGIN = 1;
const int KRP_RESULT_TDATE = 2;
const int KRP_RESULT_HOLDING = 3;

// The trade id and trading password the service keeps after a login.
struct KRP_USER_INFO
{
    char szTradeID[256];
    char szPassword[256];
};
static_assert(sizeof(KRP_USER_INFO) == 512, "KRP_USER_INFO");

// The answer of a login.
struct ITSResultLogin : ITSResult
{
    // 0 when the login was accepted; the reason is the error code and description texts.
    virtual int GetLoginCode() = 0;
    virtual LPCSTR GetTradeID() = 0;
    virtual int GetAccCount() = 0;
    // FALSE for an index without account.
    virtual BOOL GetAccount(int nIndex, KRP_ACCOUNT* pAccount) = 0;
    // The certificate record of a kind (1 to 3); FALSE when there is none.
    virtual BOOL GetCAInfo(int nKind, KRP_CAINFO* pInfo) = 0;
    // The quote account (trade-server mode); FALSE when the answer has none.
    virtual BOOL GetQuoteAccInfo(KRP_QUOTEACC_INFO* pInfo) = 0;
    // The entitlement block of a kind (0 exchanges, 1 news, 2 applications), owned by the result;
    // FALSE for another kind.
    virtual BOOL GetAuth(int nKind, const KRP_AUTH** ppBlock, int* pCount) = 0;
    // The login XML text; empty when there is none.
    virtual LPCSTR GetLoginXML() = 0;

protected:
    ~ITSResultLogin() override {}
};

// The answer of a trading-date request: the server's time (seconds since 1970, 0 when not given)
// and a record per market key.
struct ITSResultTDate : ITSResult
{
    virtual INT32 GetServerTime() = 0;
    virtual int GetCount() = 0;
    virtual BOOL GetItem(int nIndex, int* pMarketKey, KRP_TDATE* pDate) = 0;

protected:
    ~ITSResultTDate() override {}
};

// The answer of a holding query: the held symbols, in order, as the server wrote them.
struct ITSResultHolding : ITSResult
{
    virtual int GetCount() = 0;
    // Null for an index without item.
    virtual LPCSTR GetItem(int nIndex) = 0;

protected:
    ~ITSResultHolding() override {}
};

// The service configuration.
struct ITSConfig
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual BOOL GetReport(KRP_REPORT* pReport) = 0;
    // A value by key; FALSE without the value or when it does not fit (nSize counts the end).
    virtual BOOL GetValue(LPCSTR pszKey, char* pszValue, int nSize) = 0;
    virtual BOOL GetServer(KRP_SERVER* pServer) = 0;

protected:
    virtual ~ITSConfig() {}
};

#include <ITSRequest.h>

// How a trading object answers a sign-check request.
struct KRCASignAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    std::string strMessage;
    // FALSE: the answer carries no sign-check result.
    BOOL bTyped = TRUE;
};

// How a trading object answers a password-change request.
struct KRChangePwdAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    // The typed result; FALSE: the answer carries none.
    BOOL bTyped = TRUE;
    int nTypedCode = 0;
    std::string strTypedDescription;
    std::string strTypedErrorCode;
};

// How a trading object answers a login.
struct KRLoginAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    int nLoginCode = 0;
    std::string strTradeID;
    std::vector<KRP_ACCOUNT> accounts;
    std::vector<KRP_CAINFO> caInfo[3];
    std::vector<KRP_QUOTEACC_INFO> quoteAcc;
    std::vector<KRP_AUTH> auth[3];
    std::string strLoginXML;
};

// How a trading object answers a logout.
struct KRAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
};

// How a trading object answers a trading-date request.
struct KRTDateAnswer : KRAnswer
{
    INT32 nServerTime = 0;
    std::vector<std::pair<int, KRP_TDATE>> dates;
};

// Holding queries.
const int KRP_HOLDING_TW = 1;
const int KRP_HOLDING_TFX = 2;
const int KRP_HOLDING_HK = 3;

// How a trading object answers a holding query.
struct KRHoldingAnswer : KRAnswer
{
    std::vector<std::string> items;
};

// A new order as the plug-in takes it: the nine fields of its order record (R0 to R8), texts
// zero-terminated inside their fields, with the order's deal kind (KRP_DEAL_...: an overseas order
// goes to the Hong Kong order page) and currency. KROrderInfoOf fills it from an order of the
// trading library: the one mapping of an order to the plug-in's fields.
const int KRP_ORDER_FIELDS = 9;
const int KRP_ORDER_FIELD_SIZE = 64;
struct KRP_ORDER_INFO
{
    char szField[KRP_ORDER_FIELDS][KRP_ORDER_FIELD_SIZE];
    INT32 nDealKind;
    char szCurrency[12];
};
static_assert(sizeof(KRP_ORDER_INFO) == 592, "KRP_ORDER_INFO");
// The trading library's deal kind of an overseas order.
const int KRP_DEAL_OVERSEA = 4;
// The fields, in order.
const int KRP_ORDER_REF = 0;        // the order's reference: the deal manager's sequence number
const int KRP_ORDER_TT = 1;         // trade type (0 regular, 1 odd lot, 2 after-hours)
const int KRP_ORDER_SYMBOL = 2;     // the symbol code without its market suffix
const int KRP_ORDER_SIDE = 3;       // "1" buy, "2" sell
const int KRP_ORDER_OT = 4;         // order type (credit kind 0 to 6)
const int KRP_ORDER_VOLUME = 5;     // quantity in shares
const int KRP_ORDER_PT = 6;         // price kind (0 limit, 1 limit-up, 2 limit-down, 4 market)
const int KRP_ORDER_PRICE = 7;      // the price as a decimal text
const int KRP_ORDER_COND = 8;       // condition (time in force)

// The outcome of a new order: nAccepted 1 (accepted, an order for the session), 2 (accepted as a
// reserved order) or 0 (refused: the answer's error code and description say why); the broker's
// order number, trading date and order id.
struct KRP_ORDER_RESULT
{
    INT32 nAccepted;
    char szOrderNo[32];
    char szTDate[16];
    char szOID[32];
};
static_assert(sizeof(KRP_ORDER_RESULT) == 84, "KRP_ORDER_RESULT");

// A cancellation or quantity change of a working order: the action (KRP_ACTION_...), the broker's
// order number and the order's nine fields (for a change its quantity is the new one).
const int KRP_ACTION_CANCEL = 1;
const int KRP_ACTION_CHANGE = 2;
// A cancellation of an overseas (Hong Kong) order, on the Hong Kong batch-cancel page.
const int KRP_ACTION_CANCEL_HK = 3;
struct KRP_ORDER_ACTION_INFO
{
    INT32 nAction;
    char szOrderNo[KRP_ORDER_FIELD_SIZE];
    KRP_ORDER_INFO order;
};
static_assert(sizeof(KRP_ORDER_ACTION_INFO) == 660, "KRP_ORDER_ACTION_INFO");

// How a trading object answers a new order, a cancellation or a change (nAccepted 1 when the
// broker took it).
struct KROrderAnswer : KRAnswer
{
    BOOL bTyped = FALSE;
    KRP_ORDER_RESULT result = {};
};

// The road of a request through a service's gateway plug-in (its configured file beside the
// program, started with the service's init document): the host request (market, function), the
// parameter records it is given and, for a list, the field of each result record taken. One row
// per request of the trading layer; a request without a row does not go through the plug-in.
struct KRPluginRoute
{
    int nRequest;        // KRP_ROUTE_...
    int nMarket;
    int nFunction;
    // Parameter record 0: the request's values, in this order (KRP_VALUE_..., KRP_VALUE_NONE ends).
    int values[4];
    // The field of each result record that is the item (a held symbol); -1: none.
    int nItemField;
    // How the result's records become the query's records (KRP_SHAPE_...; 0: as they came).
    int nShape = 0;
};
// How a route's result records become its query's records (KRQuery.h gives the query's fields):
// the futures order query's 22 fields, the reserved-order query's 20, the fill query's 18 (a
// fill of two legs gives a record per leg), the statement's 18, the credit query's summary
// (F0 to F2) and position list (13 fields; its custody positions left out), the merged overseas
// order page's records as overseas orders.
const int KRP_SHAPE_NONE = 0;
const int KRP_SHAPE_TFXORDER = 1;
const int KRP_SHAPE_TFXPREORDER = 2;
const int KRP_SHAPE_TFXMATCH = 3;
const int KRP_SHAPE_TRANS = 4;
const int KRP_SHAPE_CREDIT = 5;
const int KRP_SHAPE_HKORDER = 6;
// Requests of the trading layer that go through the plug-in.
const int KRP_ROUTE_HOLDING_TW = KRP_HOLDING_TW;     // position list (credit first)
const int KRP_ROUTE_HOLDING_TFX = KRP_HOLDING_TFX;   // futures and options positions
const int KRP_ROUTE_HOLDING_HK = KRP_HOLDING_HK;     // Hong Kong real-time positions
const int KRP_ROUTE_SIGNCHECK = 10;                   // certificate sign check
const int KRP_ROUTE_ORDER = 20;                       // a new securities order
const int KRP_ROUTE_CANCEL = 21;                      // a securities order cancelled
const int KRP_ROUTE_CHANGE = 22;                      // a securities order's quantity changed
const int KRP_ROUTE_QUERY = 30;                       // plus KRP_QUERY_...: an account query
const int KRP_ROUTE_CANCEL_HK = 23;                   // an overseas order cancelled
const int KRP_ROUTE_ORDER_HK = 24;                    // a new overseas order
const int KRP_ROUTE_TFXPREORDER = 29;                 // reserved futures and options orders
// Values of a request.
const int KRP_VALUE_NONE = 0;
const int KRP_VALUE_LASTDATE = 1;   // the last trading date (YYYYMMDD)
const int KRP_VALUE_EXTRA = 2;      // the request's second value (the futures query's product type)
const int KRP_VALUE_KEY = 3;        // the sign check's certificate key (the record's text at 392)
const int KRP_VALUE_THIRD = 4;      // the request's third value (the historical queries' kind)
const int KRP_VALUE_PRODUCT = 5;    // the broker's product type of the request's second value
// The broker's product type of a futures and options kind: 5 futures "0", 6 options "1", 7 option
// combinations "2"; any other kind (8 every kind, the order view's filters 0 and 1) is empty,
// which lists every product type.
std::string KRProductTypeOf(int nKind);
// The sign check's signature texts (S0 to S3): the signature the certificate plug-in made, the
// certificate key, the signed data (the record's text at 1672), empty. Its answer is the broker's
// "Data" element inside the result's Info; its "Msg" attribute is the message for the user.
const KRPluginRoute KRP_PLUGIN_ROUTES[] = {
    {KRP_ROUTE_SIGNCHECK, 1, 8, {KRP_VALUE_KEY}, -1},
    {KRP_ROUTE_HOLDING_TW, 2, 8, {KRP_VALUE_LASTDATE}, 2},                    // F2 StockID
    {KRP_ROUTE_HOLDING_TFX, 4, 8, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, 1},  // F1 CommID
    {KRP_ROUTE_HOLDING_HK, 5, 7, {KRP_VALUE_LASTDATE}, 0},                    // F0 StockID
    // The order's record is its nine fields (KRP_ORDER_INFO); its signature texts are empty (no
    // certificate). Its result record: F0 the kind ("2" an order, "1" a reserved order), F1 the
    // order number, F2 the trading date, F3 the order id.
    {KRP_ROUTE_ORDER, 2, 1, {KRP_VALUE_NONE}, -1},
    // A cancellation's record (8 fields): the order number, TT, symbol, OT, quantity, price kind,
    // price, side; its result records: F0 the status ("0", or "8200" with F1 the error code and
    // F2 the broker's text), F4 the order number.
    {KRP_ROUTE_CANCEL, 2, 12, {KRP_VALUE_NONE}, -1},
    // A change's record (9 fields): the order number, TT, symbol, OT, price kind, price, side,
    // condition, the new quantity; its result record: F1 the order number (a refusal is the
    // result's error).
    {KRP_ROUTE_CHANGE, 2, 2, {KRP_VALUE_NONE}, -1},
    // The account queries (KRP_ROUTE_QUERY + KRP_QUERY_...): the trade kind as the only value;
    // the result's records are the query's records (KRQuery.h).
    {KRP_ROUTE_QUERY + KRP_QUERY_ORDER, 2, 4, {KRP_VALUE_EXTRA}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_PREORDER, 2, 3, {KRP_VALUE_EXTRA}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_MATCH, 2, 5, {KRP_VALUE_EXTRA}, -1},
    // The futures and options orders (the query's order kind 1), reserved orders (order kind 0)
    // and fills: the product type of the query's kind as the only value.
    {KRP_ROUTE_QUERY + KRP_QUERY_TFXORDER, 4, 4, {KRP_VALUE_PRODUCT}, -1, KRP_SHAPE_TFXORDER},
    {KRP_ROUTE_TFXPREORDER, 4, 3, {KRP_VALUE_PRODUCT}, -1, KRP_SHAPE_TFXPREORDER},
    {KRP_ROUTE_QUERY + KRP_QUERY_TFXMATCH, 4, 5, {KRP_VALUE_PRODUCT}, -1, KRP_SHAPE_TFXMATCH},
    // The securities statement {from, to}; the credit summary and positions (the same pages as
    // the position list); the real-time holdings without values (every stock).
    {KRP_ROUTE_QUERY + KRP_QUERY_TRANS, 2, 6, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1, KRP_SHAPE_TRANS},
    {KRP_ROUTE_QUERY + KRP_QUERY_CREDIT, 2, 8, {KRP_VALUE_NONE}, -1, KRP_SHAPE_CREDIT},
    {KRP_ROUTE_QUERY + KRP_QUERY_HOLDING, 2, 7, {KRP_VALUE_NONE}, -1},
    // An overseas cancellation's record (12 fields): R0 the order number, R1 the reference, R2 TT,
    // R3 the symbol, R4 the quantity, R5 the side, R6 OT, R7 the price kind, R8 the price, R9 to
    // R11 empty; its result records as a cancellation's.
    {KRP_ROUTE_CANCEL_HK, 5, 11, {KRP_VALUE_NONE}, -1},
    // A new overseas order's record (8 fields): R0 the reference, R1 TT, R2 the quantity, R3 the
    // side, R4 the symbol, R5 the price kind, R6 the price, R7 the currency; empty signature texts.
    // Its result record: F0 the kind ("2" an order, "1" a reserved order), F1 the order id, F2 the
    // order number, F3 the trading date.
    {KRP_ROUTE_ORDER_HK, 5, 1, {KRP_VALUE_NONE}, -1},
    // The overseas queries on the Hong Kong pages: the date and the trade type.
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYORDER, 5, 4, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYPREORDER, 5, 3, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYMATCH, 5, 5, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1},
    // The overseas orders of the day and the reserved ones in one list (the quick-query panel):
    // the merged page's records, turned into the fields of an overseas order (KRQuery.h).
    {KRP_ROUTE_QUERY + KRP_QUERY_HKORDER, 5, 24, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1, KRP_SHAPE_HKORDER},
    // The overseas real-time holdings on the Hong Kong position page: the trading date.
    {KRP_ROUTE_QUERY + KRP_QUERY_HKHOLDING, 5, 7, {KRP_VALUE_LASTDATE}, -1},
    // The overseas account history (KRHKHistory.h): historical orders and fills {from, to, kind},
    // the statement {from, to}, the reference rates without values.
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYHISORDER, 5, 8, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA, KRP_VALUE_THIRD}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYHISMATCH, 5, 9, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA, KRP_VALUE_THIRD}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYTRANS, 5, 6, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYCURRENCYRATE, 5, 25, {KRP_VALUE_NONE}, -1},
    // The Hong Kong money (KRHKMoney.h): the bank balances (a pending one answered with its
    // follow-up request, polled), the bank accounts, the applications, the history {from, to};
    // an application's record (3 fields): R0 the amount, R1 the currency, R2 the date; a
    // cancellation's (5 fields): R0 the number, R1 the currency, R2 the date, R3 and R4 the
    // references.
    {KRP_ROUTE_QUERY + KRP_QUERY_HKBANKBALANCE, 5, 19, {KRP_VALUE_NONE}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKBANKID, 5, 14, {KRP_VALUE_NONE}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYWITHDRAW, 5, 18, {KRP_VALUE_NONE}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKQUERYHISTWITHDRAW, 5, 17, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKWITHDRAW, 5, 15, {KRP_VALUE_NONE}, -1},
    {KRP_ROUTE_QUERY + KRP_QUERY_HKWITHDRAWCANCEL, 5, 16, {KRP_VALUE_NONE}, -1},
};
// The row of a request; null when it has none.
const KRPluginRoute* KRFindPluginRoute(int nRequest);
// The user record (U0 to U4) of the plug-in's requests for an account: U0 the service's trade
// id, U1 the account id (sent first by every page), U2 the account's web session id, U3 its text
// at 1684, U4 the trading password.
void KRPluginUserTexts(const KRP_ACCOUNT_BLOCK& block, std::vector<std::string>& texts);
// Overwrites the texts (a user record holds the password) before they are let go.
void KRWipeTexts(std::vector<std::string>& texts);
// The plug-in's parameter record of a new order.
void KRPluginOrderTexts(const KRP_ORDER_INFO& info, std::vector<std::string>& texts);
// The plug-in's parameter record of a new overseas order (the route's record above).
void KRPluginHKOrderTexts(const KRP_ORDER_INFO& info, std::vector<std::string>& texts);
// The plug-in's parameter record of a cancellation or change (the routes' records above).
void KRPluginOrderActionTexts(const KRP_ORDER_ACTION_INFO& info, std::vector<std::string>& texts);
// The request block of an account of a login (its id compared without case) with the user's
// trade id and trading password; FALSE when the accounts have none of that id.
BOOL KRAccountBlockOf(const KRP_USER_INFO& user, const std::vector<KRP_ACCOUNT>& accounts, LPCSTR pszAccountID,
                      KRP_ACCOUNT_BLOCK* pBlock);

// A result document of the plug-in as read: the code of its root ("Result Code='n'"), the error's
// texts, the server time and the records' fields (F0, F1 ... in order). Texts are Big5.
struct KRPluginResult
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    std::string strServerTime;
    // The Info element as XML.
    std::string strInfo;
    // The "Msg" attribute of the broker's "Data" element handed on inside Info (the sign check's).
    std::string strInfoMessage;
    std::vector<std::vector<std::string>> records;
    // The Summary's fields (F0, F1 ...).
    std::vector<std::string> summary;
    // A follow-up request instead of a result (the plug-in's answer 2): the function to call
    // next with its parameter values (P0, P1 ...).
    BOOL bFollowUp = FALSE;
    int nFollowFunction = 0;
    std::vector<std::string> followValues;
};
// Reads a result document (at most KRP_MAX_RECORDS records of KRP_MAX_FIELDS fields); FALSE when
// it is no result document. COM must be initialised on the thread.
BOOL KRReadPluginResult(const char* pszDocument, KRPluginResult& result);
const size_t KRP_MAX_RECORDS = 4096;
const size_t KRP_MAX_FIELDS = 64;
// The query's records of a route's result (KRP_SHAPE_...): what the result's records and summary
// become; a short record leaves the fields it lacks empty.
std::vector<std::vector<std::string>> KRPluginQueryRecords(int nShape, const KRPluginResult& result);

// The service's state: 0 not logged in, 1 logging in, 2 logged in.
struct IKRTradeObj
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Bit mask of the login kinds offered.
    virtual int GetLoginKinds() = 0;
    virtual int GetBranchCount() = 0;
    // Fills a 288-byte record; 0 when the index has none.
    virtual int GetBranch(int nIndex, BYTE* pRecord) = 0;
    // Fills the 2056-byte product page record; 0 when there is none.
    virtual int GetProductPage(BYTE* pRecord) = 0;
    // Fills the 1940-byte certificate-information record of a kind (1 to 3); 0 when it has none.
    virtual int GetCAInfo(int nKind, BYTE* pRecord)
    {
        (void)nKind;
        (void)pRecord;
        return 0;
    }
    // Answers a sign-check request (the record, the signed data and the signature): 0 answered,
    // 1 no answer yet (the request waits), negative when it cannot be sent.
    virtual int OnCASignCheck(const KRP_CASIGNCHECK& info, LPCSTR pszData, LPCSTR pszSignature,
                              KRCASignAnswer& answer)
    {
        (void)info;
        (void)pszData;
        (void)pszSignature;
        (void)answer;
        return -1;
    }
    // Answers a password-change request: 0 answered, 1 no answer yet, negative when it cannot
    // be sent.
    virtual int OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer)
    {
        (void)info;
        (void)answer;
        return -1;
    }
    virtual int GetAccountCount() { return 0; }
    // Fills a KR_ACCOUNT_RECORD-byte record; 0 when the index has none.
    virtual int GetAccount(int nIndex, BYTE* pRecord)
    {
        (void)nIndex;
        (void)pRecord;
        return 0;
    }
    // A value of the service's configuration by key; FALSE without configuration or value.
    virtual BOOL GetConfigValue(LPCSTR pszKey, std::string& strValue)
    {
        (void)pszKey;
        strValue.clear();
        return FALSE;
    }
    // The service configuration (counted reference); FALSE when there is none.
    virtual BOOL GetConfig(ITSConfig** ppConfig)
    {
        if (ppConfig != NULL)
            *ppConfig = NULL;
        return FALSE;
    }
    virtual BOOL SetState(int nState)
    {
        (void)nState;
        return FALSE;
    }
    virtual BOOL GetState(int* pState)
    {
        (void)pState;
        return FALSE;
    }
    // What a login gave: the user, the accounts, the certificate records of kinds 1 to 3.
    virtual BOOL SetLoginInfo(const KRP_USER_INFO* pInfo)
    {
        (void)pInfo;
        return FALSE;
    }
    virtual BOOL SetAccounts(const KRP_ACCOUNT* pAccounts, int nCount)
    {
        (void)pAccounts;
        (void)nCount;
        return FALSE;
    }
    virtual BOOL PutCAInfo(int nKind, const KRP_CAINFO* pInfo)
    {
        (void)nKind;
        (void)pInfo;
        return FALSE;
    }
    // After a logout: forgets what the login gave.
    virtual void Finish() {}
    // Requests, each answered as the sign check is (0 answered, 1 no answer yet, negative when it
    // cannot be sent). Called on the request's own thread when AnswersOnThread.
    virtual int OnLogin(const KRP_LOGIN_INFO& info, KRLoginAnswer& answer)
    {
        (void)info;
        (void)answer;
        return -1;
    }
    virtual int OnLogout(const KRP_LOGOUT_INFO& info, KRAnswer& answer)
    {
        (void)info;
        (void)answer;
        return -1;
    }
    virtual int OnTDate(int nAccountKind, KRTDateAnswer& answer)
    {
        (void)nAccountKind;
        (void)answer;
        return -1;
    }
    // nQuery KRP_HOLDING_...; nExtra the futures query's second value (else 0).
    virtual int OnQueryHolding(int nQuery, int nLastDate, int nExtra, const KRP_ACCOUNT_BLOCK& block,
                               KRHoldingAnswer& answer)
    {
        (void)nQuery;
        (void)nLastDate;
        (void)nExtra;
        (void)block;
        (void)answer;
        return -1;
    }
    // TRUE: requests are answered on a thread of their own (the object talks to a server).
    virtual BOOL AnswersOnThread() { return FALSE; }
    // A new order for the account of the block.
    virtual int OnOrder(const KRP_ORDER_INFO& info, const KRP_ACCOUNT_BLOCK& block, KROrderAnswer& answer)
    {
        (void)info;
        (void)block;
        (void)answer;
        return -1;
    }
    // A cancellation or quantity change of a working order of the block's account.
    virtual int OnOrderAction(const KRP_ORDER_ACTION_INFO& info, const KRP_ACCOUNT_BLOCK& block,
                              KROrderAnswer& answer)
    {
        (void)info;
        (void)block;
        (void)answer;
        return -1;
    }
    // An account query (KRP_QUERY_...) with its two values (date or order kind, then kind; the
    // statement's from and to; the holding's trading date and 0).
    virtual int OnQuery(int nQuery, int nValue1, int nValue2, const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer)
    {
        (void)nQuery;
        (void)nValue1;
        (void)nValue2;
        (void)block;
        (void)answer;
        return -1;
    }
    // The same with a third value (the historical queries' kind); the two-value query by default.
    virtual int OnQueryEx(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_ACCOUNT_BLOCK& block,
                          KRQueryAnswer& answer)
    {
        (void)nValue3;
        return OnQuery(nQuery, nValue1, nValue2, block, answer);
    }
    // The same with an amount and texts (the Hong Kong withdrawals); the values alone by default.
    virtual int OnQueryTexts(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_QUERY_TEXTS& texts,
                             const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer)
    {
        (void)texts;
        return OnQueryEx(nQuery, nValue1, nValue2, nValue3, block, answer);
    }
    // The request block of an account the login gave (its id compared without case): the trade
    // id, the account's texts and the trading password; FALSE for an account it does not have.
    virtual BOOL GetAccountBlock(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock)
    {
        (void)pszAccountID;
        (void)pBlock;
        return FALSE;
    }
    // The service-information object (counted reference); FALSE when the object has none.
    virtual BOOL GetServiceInfo(ITSServiceInfo** ppInfo)
    {
        if (ppInfo != NULL)
            *ppInfo = NULL;
        return FALSE;
    }

protected:
    virtual ~IKRTradeObj() {}
};

// A text of a certificate record read within its field (one of the KR_CA_..._AT texts); FALSE
// for an unknown offset or a text that fills its field without an end.
BOOL KRGetCAText(const BYTE* pRecord, int nAt, std::string& strText);
// The same for the texts of an account record (4, 260, 516, 772, 1036, 1552, 1684).
BOOL KRGetAccountText(const BYTE* pRecord, int nAt, std::string& strText);

// The trading-service object of a trade service.
typedef IKRTradeObj ITSObject;

// A sign-check request on the trading object (counted reference); FALSE without object or record.
BOOL KRPRequest_CASignCheck(ITSObject* pTS, ITSRequest** ppRequest, const KRP_CASIGNCHECK* pInfo);
// The typed sign-check result of an answer; FALSE when it carries none.
BOOL KRPResult_CASignCheck(ITSResult* pResult, KRP_CASIGNCHECK_RESULT* pOut);
// A password-change request on the trading object (counted reference); FALSE without object or
// record.
BOOL KRPRequest_ChangePwd(ITSObject* pTS, ITSRequest** ppRequest, const KRP_CHANGEPWD_INFO* pInfo);
// The typed password-change result of an answer; FALSE when it carries none.
BOOL KRPResult_ChangePwd(ITSResult* pResult, KRP_CHANGEPWD_RESULT* pOut);
// The login request and its typed result (a counted reference).
BOOL KRPRequest_Login(ITSObject* pTS, ITSRequest** ppRequest, const KRP_LOGIN_INFO* pInfo);
BOOL KRPResult_Login(ITSResult* pResult, ITSResultLogin** ppLogin);
// The logout request (no typed result).
BOOL KRPRequest_Logout(ITSObject* pTS, ITSRequest** ppRequest, const KRP_LOGOUT_INFO* pInfo);
// The trading dates of the markets of an account kind.
BOOL KRPRequest_TDate(ITSObject* pTS, ITSRequest** ppRequest, int nAccountKind);
BOOL KRPResult_TDate(ITSResult* pResult, ITSResultTDate** ppTDate);
// Holding queries (domestic, futures open interest, Hong Kong) with the last trading date; each
// wants its account block (SetAccountInfo) before the call.
BOOL KRPRequest_QueryHolding(ITSObject* pTS, ITSRequest** ppRequest, int nLastDate);
BOOL KRPRequest_TFXQueryOI(ITSObject* pTS, ITSRequest** ppRequest, int nLastDate, int nExtra);
BOOL KRPRequest_HKQueryHolding(ITSObject* pTS, ITSRequest** ppRequest, int nLastDate);
BOOL KRPResult_QueryHolding(ITSResult* pResult, ITSResultHolding** ppHolding);
BOOL KRPResult_TFXQueryOI(ITSResult* pResult, ITSResultHolding** ppHolding);
BOOL KRPResult_HKQueryHolding(ITSResult* pResult, ITSResultHolding** ppHolding);
// A new order (KRP_ORDER_INFO); it wants its account block (SetAccountInfo) before the call.
BOOL KRPRequest_Order(ITSObject* pTS, ITSRequest** ppRequest, const KRP_ORDER_INFO* pInfo);
// A cancellation or change (KRP_ORDER_ACTION_INFO); it wants its account block too. Its outcome
// is read with KRPResult_Order.
BOOL KRPRequest_OrderAction(ITSObject* pTS, ITSRequest** ppRequest, const KRP_ORDER_ACTION_INFO* pInfo);
// The outcome of a new order; FALSE when the answer carries none (the order was not answered).
BOOL KRPResult_Order(ITSResult* pResult, KRP_ORDER_RESULT* pOut);

// The one mapping of an order of the trading library (COrder) to the plug-in's order fields, and
// of the outcome back into it. Order is the library's order class: deal kind, trade type, side,
// order type, price kind, time in force, price text, volume (shares), symbol "code.suffix", and
// the outcome members nResult, strOrderNo, strResultText.
template <class Order>
void KROrderInfoOf(const Order& order, int nReference, KRP_ORDER_INFO& info)
{
    memset(&info, 0, sizeof(info));
    char szText[KRP_ORDER_FIELD_SIZE];
    snprintf(szText, sizeof(szText), "%d", nReference);
    KRSetText(info.szField[KRP_ORDER_REF], szText);
    snprintf(szText, sizeof(szText), "%d", order.nTradeType);
    KRSetText(info.szField[KRP_ORDER_TT], szText);
    std::string strSymbol = (const char*)order.strSymbolID;
    const size_t nDot = strSymbol.find('.');
    if (nDot != std::string::npos)
        strSymbol.resize(nDot);
    KRSetText(info.szField[KRP_ORDER_SYMBOL], strSymbol.c_str());
    KRSetText(info.szField[KRP_ORDER_SIDE], order.cSide == 'B' ? "1" : order.cSide == 'S' ? "2" : "");
    snprintf(szText, sizeof(szText), "%d", order.nOrderType);
    KRSetText(info.szField[KRP_ORDER_OT], szText);
    snprintf(szText, sizeof(szText), "%d", order.nVolume);
    KRSetText(info.szField[KRP_ORDER_VOLUME], szText);
    snprintf(szText, sizeof(szText), "%d", order.nPriceType);
    KRSetText(info.szField[KRP_ORDER_PT], szText);
    KRSetText(info.szField[KRP_ORDER_PRICE], (const char*)order.strPrice);
    snprintf(szText, sizeof(szText), "%d", order.nTimeInForce);
    KRSetText(info.szField[KRP_ORDER_COND], szText);
    info.nDealKind = order.nDealKind;
    KRSetText(info.szCurrency, (const char*)order.strCurrencyID);
}
// A cancellation (KRP_ACTION_CANCEL) or change (KRP_ACTION_CHANGE, to the order's quantity) of the
// order that its order number names, by the same mapping.
template <class Order>
void KROrderActionInfoOf(const Order& order, int nAction, int nReference, KRP_ORDER_ACTION_INFO& info)
{
    memset(&info, 0, sizeof(info));
    info.nAction = nAction;
    KRSetText(info.szOrderNo, (const char*)order.strOrderNo);
    KROrderInfoOf(order, nReference, info.order);
}
template <class Order>
void KROrderOutcome(ITSResult* pResult, Order& order)
{
    KRP_ORDER_RESULT result = {};
    if (pResult != NULL && KRPResult_Order(pResult, &result))
    {
        order.nResult = result.nAccepted;
        order.strOrderNo = KRGetText(result.szOrderNo).c_str();
    }
    else
        order.nResult = 0;
    if (order.nResult == 0 && pResult != NULL)
        order.strResultText = pResult->GetDescription();
}

// The account queries of the trading views; each wants its account block (SetAccountInfo)
// before the call. The typed readers give FALSE for an answer of another query or one that
// failed (a code other than 0).
BOOL KRPRequest_QueryOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPRequest_QueryPreOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPRequest_QueryMatch(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPRequest_TFXQueryOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_TFX_QUERY_INFO* pInfo);
BOOL KRPRequest_TFXQueryMatch(ITSObject* pTS, ITSRequest** ppRequest, const KRP_TFX_QUERY_INFO* pInfo);
BOOL KRPRequest_QueryTrans(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERYTRANS* pInfo);
BOOL KRPRequest_QueryCredit(ITSObject* pTS, ITSRequest** ppRequest);
BOOL KRPRequest_QueryHolding(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO2* pInfo);
BOOL KRPResult_QueryOrder(ITSResult* pResult, KRPQueryOrderResult* pOut);
BOOL KRPResult_QueryPreOrder(ITSResult* pResult, KRPQueryOrderResult* pOut);
BOOL KRPResult_QueryMatch(ITSResult* pResult, KRPQueryMatchResult* pOut);
BOOL KRPResult_TFXQueryOrder(ITSResult* pResult, KRPTFXQueryOrderResult* pOut);
BOOL KRPResult_TFXQueryMatch(ITSResult* pResult, KRPTFXQueryMatchResult* pOut);
BOOL KRPResult_QueryTrans(ITSResult* pResult, KRPQueryTransResult* pOut);
BOOL KRPResult_QueryCredit(ITSResult* pResult, KRPQueryCreditResult* pOut);
BOOL KRPResult_QueryHolding(ITSResult* pResult, KRPQueryHoldingResult* pOut);
// Overseas and Hong Kong orders, day and long-lasting merged (date, kind).
BOOL KRPRequest_HKQueryMergeOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPResult_HKQueryMergeOrder(ITSResult* pResult, KRPHKQueryOrderResult* pOut);
// The overseas trading views' queries (date, trade type): the day's orders, the reserved orders
// and the day's fills; each wants its account block before the call. The gateway's Hong Kong
// routes answer them (KRP_PLUGIN_ROUTES).
BOOL KRPRequest_HKQueryOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPRequest_HKQueryPreOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPRequest_HKQueryMatch(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo);
BOOL KRPResult_HKQueryOrder(ITSResult* pResult, ITSResultHKQueryOrder* pOut);
BOOL KRPResult_HKQueryPreOrder(ITSResult* pResult, ITSResultHKQueryPreOrder* pOut);
BOOL KRPResult_HKQueryMatch(ITSResult* pResult, ITSResultHKQueryMatch* pOut);
// The overseas real-time holdings (KRP_QUERY_INFO2: the trading date); wants its account block
// before the call. The gateway's Hong Kong position route answers it.
BOOL KRPRequest_HKQueryHolding(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO2* pInfo);
BOOL KRPResult_HKQueryHolding(ITSResult* pResult, ITSResultHKHolding* pOut);

// The proxy: started on the window of the thread that waits for its answers with the trading
// object's ProgID; 1 on success. The services are those of the trading object's configuration.
int KRPInit(HWND hWnd, LPCSTR pszProgID, int nFlag);
void KRPFini();
int KRPGetTSCount();
// 1 and the record, 0 for an index without service.
int KRPGetTSInfo(int nIndex, KRP_TSINFO* pInfo);
// The trading object of a service: 1 with *ppTS set when it is there at once; 1 with *ppTS null
// when it comes later (delivered through the notify parameter, a RequestNotify); 0 for an unknown
// service or before KRPInit.
int KRPGetTSObject(LPCSTR pszID, ITSObject** ppTS, LPARAM lNotify);

// A service of the proxy with its trading object (the program's own or a test's): added, or the
// object of that id replaced; a null object removes the service. Kept until KRPFini.
void KRPSetTSObject(const KRP_TSINFO* pInfo, ITSObject* pTS);

// Certificate plug-ins by name (compared without case): the program registers the ones it has
// (null removes); the proxy loads no module by a record's name.
void KRPSetCAObject(LPCSTR pszName, ICAPlugin* pPlugin);
// The plug-in of that name (counted reference); FALSE when none is registered.
BOOL KRPGetCAObject(LPCSTR pszName, ICAPlugin** ppPlugin);
// The certificate plug-ins the program ships, registered by the names the certificate records
// use: the configuration's section "CAPlugins" ("Count", then "Name<i>" and "File<i>", a file
// name beside the program; a file with a folder is skipped), each an object of its GetCAPlugin.
// KRPInit loads them and KRPFini removes them; the count registered.
int KRPLoadCAPlugins(LPCSTR pszConfigPath);
void KRPUnloadCAPlugins();

// A trading object with the values given; reference counted, starts at 1.
class CKRTradeStandIn : public IKRTradeObj
{
public:
    CKRTradeStandIn();
    ULONG AddRef() override;
    ULONG Release() override;
    int GetLoginKinds() override { return m_nKinds; }
    int GetBranchCount() override { return (int)m_branches.size(); }
    int GetBranch(int nIndex, BYTE* pRecord) override;
    int GetProductPage(BYTE* pRecord) override;

    void SetLoginKinds(int nKinds) { m_nKinds = nKinds; }
    // A code of "" makes a record with an empty code.
    void AddBranch(const char* pszCode, const char* pszName);
    void SetProductPage(const char* pszAddress) { m_strPage = pszAddress; }
    int GetCAInfo(int nKind, BYTE* pRecord) override;
    // The record of a kind as given (KR_CA_RECORD bytes); null removes it.
    void SetCAInfo(int nKind, const BYTE* pRecord);
    int GetAccountCount() override { return (int)m_accounts.size(); }
    int GetAccount(int nIndex, BYTE* pRecord) override;
    // An account of a kind; bChangePwd: its password must be changed now.
    void AddAccount(int nKind, BOOL bChangePwd);
    // An account record as given (KR_ACCOUNT_RECORD bytes).
    void AddAccountRecord(const BYTE* pRecord);
    BOOL GetConfigValue(LPCSTR pszKey, std::string& strValue) override;
    // Null removes the value.
    void SetConfigValue(LPCSTR pszKey, LPCSTR pszValue);
    // A password change is answered with the answer given (none: it cannot be sent; bPending: it
    // waits, no answer ever comes); the last request's record is kept.
    int OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer) override;
    void SetChangePwdAnswer(const KRChangePwdAnswer* pAnswer, BOOL bPending = FALSE);
    const KRP_CHANGEPWD_INFO& GetLastChangePwd() const { return m_lastChangePwd; }

    // The configuration: the values above, a report record and a server record.
    BOOL GetConfig(ITSConfig** ppConfig) override;
    void SetReport(int nMode, int nReport) { m_report = {nMode, nReport}; }
    void SetServer(const char* pszServer, const char* pszPath);
    // Without configuration GetConfig fails.
    void SetHasConfig(BOOL bHas) { m_bConfig = bHas; }
    BOOL SetState(int nState) override;
    BOOL GetState(int* pState) override;
    // SetState and GetState fail while this is set.
    void SetStateFails(BOOL bFails) { m_bStateFails = bFails; }
    BOOL SetLoginInfo(const KRP_USER_INFO* pInfo) override;
    const KRP_USER_INFO& GetLoginInfo() const { return m_user; }
    BOOL SetAccounts(const KRP_ACCOUNT* pAccounts, int nCount) override;
    BOOL PutCAInfo(int nKind, const KRP_CAINFO* pInfo) override;
    // Forgets the user and the accounts; counted.
    void Finish() override;
    int GetFinishCount() const { return m_nFinished; }

    // Requests are answered with the answers given; a request without answer cannot be sent;
    // bPending: the request waits (no answer ever comes). The last records asked with are kept.
    int OnLogin(const KRP_LOGIN_INFO& info, KRLoginAnswer& answer) override;
    int OnLogout(const KRP_LOGOUT_INFO& info, KRAnswer& answer) override;
    int OnTDate(int nAccountKind, KRTDateAnswer& answer) override;
    int OnQueryHolding(int nQuery, int nLastDate, int nExtra, const KRP_ACCOUNT_BLOCK& block,
                       KRHoldingAnswer& answer) override;
    void SetLoginAnswer(const KRLoginAnswer* pAnswer, BOOL bPending = FALSE);
    void SetLogoutAnswer(const KRAnswer* pAnswer, BOOL bPending = FALSE);
    void SetTDateAnswer(const KRTDateAnswer* pAnswer, BOOL bPending = FALSE);
    // nQuery KRP_HOLDING_...
    void SetHoldingAnswer(int nQuery, const KRHoldingAnswer* pAnswer, BOOL bPending = FALSE);
    // Orders: answered with the answer given (none: it cannot be sent); the records and blocks
    // asked with are kept in order. The block of an account comes from SetLoginInfo and
    // SetAccounts.
    int OnOrder(const KRP_ORDER_INFO& info, const KRP_ACCOUNT_BLOCK& block, KROrderAnswer& answer) override;
    void SetOrderAnswer(const KROrderAnswer* pAnswer);
    struct OrderCall
    {
        KRP_ORDER_INFO info;
        KRP_ACCOUNT_BLOCK block;
    };
    std::vector<OrderCall> GetOrderCalls() const;
    BOOL GetAccountBlock(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock) override;
    // Account queries: answered with the answer given for the query (none: it cannot be sent);
    // the calls are kept in order.
    int OnQuery(int nQuery, int nValue1, int nValue2, const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer) override;
    int OnQueryEx(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_ACCOUNT_BLOCK& block,
                  KRQueryAnswer& answer) override;
    int OnQueryTexts(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_QUERY_TEXTS& texts,
                     const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer) override;
    // Pending: the query is taken and never answered.
    void SetQueryAnswer(int nQuery, const KRQueryAnswer* pAnswer, BOOL bPending = FALSE);
    struct QueryCall
    {
        int nQuery;
        int nValue1;
        int nValue2;
        std::string strAccountID;
        std::string strTradeID;
        int nValue3;
        // The amount and texts of a request with texts (else zero).
        KRP_QUERY_TEXTS texts;
    };
    std::vector<QueryCall> GetQueryCalls() const;
    void ClearQueryCalls();
    // Cancellations and changes: answered with the order answer (none: they cannot be sent); the
    // records asked with are kept in order.
    int OnOrderAction(const KRP_ORDER_ACTION_INFO& info, const KRP_ACCOUNT_BLOCK& block,
                      KROrderAnswer& answer) override;
    std::vector<KRP_ORDER_ACTION_INFO> GetOrderActionCalls() const;
    // The service information: none until a market-order flag is given (-1 removes it; -2 gives
    // an object that cannot answer).
    BOOL GetServiceInfo(ITSServiceInfo** ppInfo) override;
    void SetMarketOrderFlag(int nFlag) { m_nMarketOrder = nFlag; }
    const KRP_LOGIN_INFO& GetLastLogin() const { return m_lastLogin; }
    const KRP_LOGOUT_INFO& GetLastLogout() const { return m_lastLogout; }
    // What each trading-date and holding request asked for, in order.
    struct HoldingCall
    {
        int nQuery;
        int nLastDate;
        int nExtra;
        KRP_ACCOUNT_BLOCK block;
    };
    std::vector<int> GetTDateCalls() const;
    std::vector<HoldingCall> GetHoldingCalls() const;

private:
    LONG m_nRefs = 1;
    int m_nKinds = KR_KIND_ID;
    std::vector<std::pair<std::string, std::string>> m_branches;
    std::string m_strPage;
    std::vector<BYTE> m_caInfo[3];
    std::vector<std::vector<BYTE>> m_accounts;
    std::vector<std::pair<std::string, std::string>> m_config;
    BOOL m_bChangePwdAnswer = FALSE;
    BOOL m_bChangePwdPending = FALSE;
    KRChangePwdAnswer m_changePwdAnswer;
    KRP_CHANGEPWD_INFO m_lastChangePwd = {};
    BOOL m_bConfig = TRUE;
    KRP_REPORT m_report = {0, 0};
    KRP_SERVER m_server = {};
    BOOL m_bStateFails = FALSE;
    int m_nState = 0;
    KRP_USER_INFO m_user = {};
    int m_nFinished = 0;
    // Answers: 0 none, 1 given, 2 pending.
    int m_nLogin = 0;
    KRLoginAnswer m_login;
    int m_nLogout = 0;
    KRAnswer m_logout;
    int m_nTDate = 0;
    KRTDateAnswer m_tdate;
    int m_nHolding[3] = {0, 0, 0};
    KRHoldingAnswer m_holding[3];
    KRP_LOGIN_INFO m_lastLogin = {};
    KRP_LOGOUT_INFO m_lastLogout = {};
    // Requests may come from workers: the calls are kept under a lock.
    mutable CRITICAL_SECTION* m_pLock = NULL;
    std::vector<int> m_tdateCalls;
    std::vector<HoldingCall> m_holdingCalls;
    BOOL m_bOrderAnswer = FALSE;
    KROrderAnswer m_orderAnswer;
    std::vector<OrderCall> m_orderCalls;
    std::vector<KRP_ACCOUNT> m_accountBlocks;
    std::vector<std::pair<int, KRQueryAnswer>> m_queryAnswers;
    std::vector<int> m_pendingQueries;
    std::vector<QueryCall> m_queryCalls;
    std::vector<KRP_ORDER_ACTION_INFO> m_actionCalls;
    int m_nMarketOrder = -1;

public:
    ~CKRTradeStandIn() override;
};
