#pragma once
// COrder: one order, working order, fill or holding of the outside trading library, as the
// order events, report pop-ups and grids read it. Copied by value.
#include <afxwin.h>

#include <ctime>

class CMsgSymbol;
class CStockKey;
class CXTPReportRecord;
class CXTPPropExchangeXMLNode;
struct KRP_QUERYORDER_RECORD;
struct KRP_QUERYMATCH_RECORD;
struct KRP_TFX_QUERYORDER_RECORD;
struct KRP_TFX_QUERYMATCH_RECORD;
struct KRP_QUERYTRANS_RECORD;
struct KRP_QUERYCREDIT_RECORD;
struct KRP_QUERYHOLDING_RECORD;
struct KRP_HK_QUERYORDER_RECORD;
struct KRP_QUERYORDER_RECORD_HK;
struct KRP_QUERYMATCH_RECORD_HK;
struct KRP_QUERYHISORDER_REC_HK;
struct KRP_QUERYHISMATCH_REC_HK;
struct KRP_QUERYTRANS_RECORD_HK;
struct KRP_HKQueryWithdrawInfo;

// Report flags of an order event.
enum : DWORD
{
    ORDER_FLAG_ORDER = 0x1,       // an order report
    ORDER_FLAG_RESERVED = 0x2,    // a reserved order
    ORDER_FLAG_FILL = 0x4,        // a fill
    ORDER_FLAG_DELETE = 0x20,
    ORDER_FLAG_CHANGE = 0x40,     // quantity changed
    ORDER_FLAG_FAILED = 0x80,
    ORDER_FLAG_QUIET = 0x800,     // not reported to the user unless it failed
};

// Deal kinds of orders and trade bars.
enum KR_DEAL
{
    KR_DEAL_STOCK = 0,
    KR_DEAL_FUTURES = 1,
    KR_DEAL_OPTION = 2,
    KR_DEAL_OPTCOMB = 3,
    KR_DEAL_OVERSEA = 4,
};
// What a send does with its orders.
enum AUTH_OPTION
{
    AUTH_NEW = 0,
    AUTH_CANCEL = 1,
    AUTH_CHANGEQTY = 2,
    AUTH_WITHDRAW = 5,      // an order withdrawn from its row (the quick-query panel's cancel)
    AUTH_DELRESERVED = 6,   // a reserved order deleted
};
// Option flags of an order (COrder::nFlags).
enum : int
{
    ORDER_OPT_RESERVED = 0x2,     // a reserved order
    ORDER_OPT_PAUSED = 0x8,       // entered in a suspended trading period
};
// State of an order's last send (COrder::dwState), set by CDealMgr::SendOrder.
enum : DWORD
{
    ORDER_STATE_ACCEPTED = 0x1,   // accepted as a working order (result 1)
    ORDER_STATE_RESERVED = 0x2,   // accepted as a reserved order (result 2)
    ORDER_STATE_SENT = 0x40,      // the send reached the broker and was answered
    ORDER_STATE_NEW = 0x80,       // an outcome the sending view has not taken yet
    // Sent, but whether the broker took it is not known: the connection dropped, the reply was
    // cut or unreadable, the wait timed out, or the answer named no order number. The reason and
    // what to do are in strResultText.
    ORDER_STATE_UNKNOWN = 0x100,
};
// Action flags of a queried order (COrder::nActionFlags).
enum : int
{
    ORDER_ACT_CANCEL = 0x1,
    ORDER_ACT_CHANGEQTY = 0x2,
    ORDER_ACT_CHASE = 0x4,
};
// Second flag byte of an order (COrder::bFlags2).
enum : BYTE
{
    ORDER_OPT2_LEG = 0x4,         // a leg of a strategy order
};

// Results of COrder::IsValid.
enum ORDER_CHECK_ERROR
{
    ORDER_CHECK_VALID = 1,
    ORDER_CHECK_NOACCOUNT = -1,   // no account chosen
    ORDER_CHECK_NOSYMBOL = -2,    // no such symbol
    ORDER_CHECK_VOLUME = -3,      // the quantity is not a whole number of units
    ORDER_CHECK_MAXVOL = -4,      // the quantity is above the largest one order may carry
    ORDER_CHECK_PRICE = -5,       // a limit price outside the symbol's limits
    ORDER_CHECK_NOPRICE = -6,     // a limit order without price
};

// Counts the live objects of the class that holds it (copies included).
class COrderLiveCount
{
public:
    COrderLiveCount();
    COrderLiveCount(const COrderLiveCount&);
    COrderLiveCount& operator=(const COrderLiveCount&) { return *this; }
    ~COrderLiveCount();
    static long Get();
};

class COrder
{
public:
    COrder() = default;
    COrder(const COrder&) = default;
    COrder& operator=(const COrder&) = default;

    int nDealKind = 0;            // 0 securities, 1 futures, 2 options, 3 combination, 4 overseas
    int nTradeType = 0;
    char cSide = 'N';             // 'B', 'S', 'N' none
    int nOrderType = 0;
    int nPriceType = 0;
    int nOpenClose = 0;
    int nTimeInForce = 0;         // 5: long-term order
    int nFlags = 0;               // ORDER_OPT_...
    BYTE bFlags2 = 0;             // ORDER_OPT2_...
    // The outcome of a send: 1 accepted, 2 accepted as a reserved order, 0 not accepted (the
    // reason in strResultText); the order number in strOrderNo.
    int nResult = 0;
    CString strResultText;
    time_t tOrder = 0;
    time_t tReport = 0;
    CString strPrice;
    int nPriceDecimals = -1;
    CString strPriceUnit;
    int nVolume = 0;
    int nFilledVolume = 0;
    int nCancelledVolume = 0;
    int nEventVolume = 0;         // the quantity of this event (fill, quantity change)
    CString strEventPrice;        // the price of this event (fill)
    int nStatusCode = 0;
    CString strStatusText;
    DWORD dwReportFlags = 0;
    CString strAccountID;
    CString strAccountText;
    CString strSymbolID;          // code and suffix joined by a dot
    CString strSymbolName;
    CString strOrderNo;
    CString strMarketName;
    int nSeqNo = 0;
    // Report values: price and average fill price, the fourth quantity of a report, the fill
    // amount, the market's price-choice flag, the status's action template, the time until
    // which a fresh report stays highlighted, the currency, the error text, and the report
    // stream and record index the report came from.
    double dPrice = 0.0;
    double dAvgPrice = 0.0;
    int nFourthVolume = 0;
    double dFillAmount = 0.0;
    int nPriceChoice = 0;
    CString strActionTemplate;
    time_t tHighlightUntil = 0;
    CString strCurrencyID;
    CString strCurrencyName;
    CString strErrorText;
    // The second leg of a combination order (trade type 8): its side and symbol.
    char cSide2 = 'N';
    CString strSymbolID2;
    // The remark and the broker's reference text of a query row.
    CString strRemark;
    CString strReference;
    // Holding figures: yesterday's holding, today's buy and sell orders, today's bought and sold
    // volumes.
    int nHoldYesterday = 0;
    int nTodayBuyOrders = 0;
    int nTodaySellOrders = 0;
    int nTodayBought = 0;
    int nTodaySold = 0;
    // Overseas rows: the network number, a fill's trade fee, and a statement line's fill price
    // (-1 none), its eight charges (handling, processing, exchange, clearing and remittance fees,
    // transaction tax, stamp duty, net amount receivable or payable) and settlement date (-1 none).
    CString strNetworkNo;
    double dTradeFee = 0.0;
    double dFillPrice = -1.0;
    double dCharges[8] = {};
    time_t tSettle = -1;
    // The margin-purchase and short-sale balances of a domestic holding, each as yesterday's
    // holding, today's buy orders, sell orders, bought and sold volumes.
    int nMarginHold[5] = {};
    int nShortHold[5] = {};
    const CMsgSymbol* pOwner = nullptr;
    int nOwnerIndex = -1;
    // The grid row the order was taken from for a send (copies carry it back); not owned.
    CXTPReportRecord* pRow = nullptr;

    COrderLiveCount live;         // orders alive in this process (GetLiveCount)
    static long GetLiveCount() { return COrderLiveCount::Get(); }

    // Clears the outcome of a new order before it is sent.
    void ResetNewOrderResData()
    {
        nResult = 0;
        strResultText.Empty();
        strOrderNo.Empty();
    }
    // Reads or writes the order as the attributes of one "Order" element: DealType, TT, BS, ID,
    // Name, DealAcc, Vol, Price, OT, PT, Offset, Cond, OFT, FT, MarketName, CurrencyID and
    // CurrencyName.
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX);
    // The symbol code without its "." suffix.
    CString GetCode() const;
    // Takes an exchange symbol (or the system's symbol id) for a deal kind: the symbol id
    // becomes the trimmed text; the name is left to the caller.
    void ConvertSymbol(LPCSTR pszSymbol, int nDealKind);
    // The same into a symbol and its name: the pooled symbol's name, else the one the market-data
    // service lists; empty when neither knows it.
    static void ConvertSymbol(LPCSTR pszSymbol, int nDealKind, CString& strSymbol, CString& strName);
    // The order type as the query grids show it (strings 37153 on: 現股, 代資, ... 融券); form 1
    // adds the side ("買進" 37143, "賣出" 37144). The credit type is the deal manager's.
    CString FormatOTString(int nCreditType, int nForm) const;
    // The display form of a number text: with nDecimals decimals (-1: the decimals it has) and its
    // whole part grouped by thousands ("1234567.5" gives "1,234,567.5"); a text that is no number
    // (after an optional '@', '+' or '-') stays as it is.
    static CString ConvertNumber(LPCSTR pszText, int nDecimals);
    // The symbol as the grids show it: form 0 the code and, when known, the name after a blank
    // ("2330 TSMC"); any other form the symbol id as it is.
    CString FormatSymbolString(int nForm) const;
    // The largest volume one order may carry, in the units its grid cells show (lots, or shares
    // for odd lots and overseas orders).
    int GetMaxVol() const;
    // A volume as a short label: as it is below 100,000, then thousands ("K") and millions
    // ("M"), rounded to the nearest.
    static CString FormatKMLabel(double dVolume);
    // A number as an order or a query hands it to the broker: plain decimal digits, no exponent
    // and no grouping, a '-' when negative, and only the decimals the value has (the shortest text
    // that reads back as the value to 15 significant digits, at most 20 decimals): 1234.567 gives
    // "1234.567", 1234567 "1234567", 0.0001 "0.0001", 12.5 "12.5", 0 "0". Not a number: "0".
    static CString FormatOrderNumber(double dValue);

    // Query rows: the actions the trading layer allows on a queried order (ORDER_ACT_...), a
    // fill's tax, a holding's 18 figures (custody, margin purchase, short sale: yesterday's
    // balance, a figure not shown, ordered to buy, filled buy, ordered to sell, filled sell), a
    // statement line's figures (own funds or collateral, financing or margin, short-sale fee,
    // borrowing fee, interest, tax amount, net amount) and a credit position's (shares, closed
    // shares, the first and second figure, the short guarantee, its own maintenance ratio).
    int nActionFlags = 0;
    DWORD dwState = 0;
    int nTax = 0;
    int nHoldFigures[18] = {};
    int nBookFigures[7] = {};
    int nCreditShares = 0;
    int nCreditClosed = 0;
    int nCreditFigure1 = 0;
    int nCreditFigure2 = 0;
    int nCreditGuarantee = 0;
    double dCreditRatio = 0.0;

    // The imports of the query records; FALSE (the order as it was) for a null record.
    BOOL ImportQueryResData(const KRP_QUERYORDER_RECORD* pRecord);
    BOOL ImportQueryFutOptData(const KRP_TFX_QUERYORDER_RECORD* pRecord);
    BOOL ImportMatchResData(const KRP_QUERYMATCH_RECORD* pRecord);
    BOOL ImportFutOptQueryMatchData(const KRP_TFX_QUERYMATCH_RECORD* pRecord);
    BOOL ImportBookStockResData(const KRP_QUERYTRANS_RECORD* pRecord);
    BOOL ImportBookCreditResData(const KRP_QUERYCREDIT_RECORD* pRecord);
    // A holding: its symbol (through ConvertSymbol) and its 18 figures, also as the custody,
    // margin and short balances the holding rows show.
    BOOL ImportHoldingData(const KRP_QUERYHOLDING_RECORD* pRecord);
    // An overseas or Hong Kong order (deal kind 4, its market id in the trade type, its currency
    // id; its action flags also in the status code, its report flags as they came). FALSE,
    // leaving the order as it was, for a null record, one without order number, a time other
    // than empty or yyyymmddhhmmss, or a negative quantity.
    BOOL ImportHKQueryResData(const KRP_HK_QUERYORDER_RECORD* pRecord);
    // The present value of a holding at a price: the shares of its custody and margin balances
    // (yesterday's plus filled buys less filled sells) and of its short balance (yesterday's plus
    // filled short sales less filled covers) times the price.
    double CalcHoldPrice(double dPrice) const;
    // The price of an overseas market order (or a limit that trades at once) from its symbol's
    // quote: the current price one tick toward a fill on the symbol's tick ladder, up for a buy,
    // down for a sell (the current price where the ladder has no further step); FALSE (0)
    // without a key or price.
    BOOL CalcPricePT4HK(CStockKey* pKey, double& dPrice, BOOL bBuy) const;
    // The market value of an overseas holding at a price, in its currency: the current quantity
    // (yesterday's plus today's buy fills less today's sell fills of the holding figures) times
    // the price; TRUE.
    BOOL CalcHKHoldPrice(double dPrice, double& dValue) const;

    // The overseas trading views' imports: an order of the day or a reserved one, for the
    // overseas order query (ImportAuthQueryResData: with the average fill price) or the Hong Kong
    // one; a fill for the overseas or the Hong Kong fill report. The market id goes into the trade
    // type, the failed order's message into the error text. FALSE, the order as it was, for a
    // null record, one without order number, a time other than empty or yyyymmddhhmmss, or a
    // negative quantity.
    BOOL ImportAuthQueryResData(const KRP_QUERYORDER_RECORD_HK* pRecord);
    BOOL ImportHKQueryResData(const KRP_QUERYORDER_RECORD_HK* pRecord);
    BOOL ImportMatchReportResData(const KRP_QUERYMATCH_RECORD_HK* pRecord);
    BOOL ImportHKMatchResData(const KRP_QUERYMATCH_RECORD_HK* pRecord);
    // The order check before an order joins a batch: ORDER_CHECK_VALID (1) or the first fault
    // (ORDER_CHECK_...). With a pooled stock key a limit price is also held to the symbol's
    // limits; without one the symbol is taken as known.
    int IsValid(CStockKey* pKey) const;
    // The text of a check code for a symbol (an empty symbol leaves it out of the text).
    static CString OrderCheckErrorString(int nCode, LPCSTR pszSymbol);

    // ---- The overseas account history.
    // A historical order (deal kind 4, its market id in the trade type, its currency id, the
    // broker's "code:message" as the error text and action template). FALSE, the order as it
    // was, for a null record, one without order number, a time other than empty or
    // yyyymmddhhmmss, or a negative quantity.
    BOOL ImportHKHistQueResData(const KRP_QUERYHISORDER_REC_HK* pRecord);
    // A historical fill (its time, its order's time, quantity, price and amount). FALSE, the order
    // as it was, for a null record, a time other than empty or yyyymmddhhmmss, or a negative
    // quantity.
    BOOL ImportHKHistMatchResData(const KRP_QUERYHISMATCH_REC_HK* pRecord);
    // A statement line: trade date (tReport), quantity, price and amount of the fill, the eight
    // charges, settlement date (-1 without one), currency id and source; the Hong Kong import
    // also gives the commission as the trade fee and the price as the average price. FALSE, the
    // order as it was, for a null record, a negative quantity or a date that is no day.
    BOOL ImportTLRBookStockResData(const KRP_QUERYTRANS_RECORD_HK* pRecord);
    BOOL ImportHKBookStockResData(const KRP_QUERYTRANS_RECORD_HK* pRecord);
    // A date yyyymmdd and a time hhmmss as a local time value; 0 for a date that is no day or a
    // time out of range.
    static time_t ConvertTime(int nDate, int nTime);

    // ---- The Hong Kong withdrawals.
    // An application (deal kind 4): its time (tOrder and tReport), account, amount (dPrice),
    // currency id (also strSymbolID), status, message, OID (strOrderNo), the OID's number
    // (nVolume, the cancellation's integer field), the first reference text (strNetworkNo),
    // the second (strReference) and the action flags (bit 0: it can be cancelled). A past
    // withdrawal has the same fields without actions and second reference. FALSE, the order as
    // it was, for a null record or a time other than empty or yyyymmddhhmmss.
    BOOL ImportHistWithdrawApplyResData(const KRP_HKQueryWithdrawInfo* pRecord);
    BOOL ImportHistWithdrawQueResData(const KRP_HKQueryWithdrawInfo* pRecord);
};
