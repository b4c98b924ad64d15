#pragma once
// The outside trading library as the main program uses it: the deal manager (`DealMgr`), the
// stock manager with its hidden window (`StockMgr`), the shared colour object and the trade
// bar's option and futures contract tables.
#include <afxwin.h>
#include <afxtempl.h>

#include <stddef.h>

#include <map>
#include <vector>
#include <utility>

#include "Order.h"
#include "TradeTables.h"
#include "GroupOrder.h"
#include "TDFReports.h"
#include "FutOptSymbol.h"
#include "StrategyPack.h"

#include <NotiObjApi.h>

class COVSymbolListMgr;
class CXTPPropExchangeXMLNode;
class CDealMgr;
struct IKRTradeObj;
struct ITSRequest;
struct ITSResult;
struct KRP_ACCOUNT_BLOCK;

// The controls of a trade bar's form, by field (+ 10 * the form's deal kind).
#define TRADEFORM_FIRST 7400
#define TRADEFORM_ACCOUNT 0
#define TRADEFORM_SYMBOL 1
#define TRADEFORM_SIDE 2
#define TRADEFORM_VOLUME 3
#define TRADEFORM_PRICE 4
#define TRADEFORM_SEND 5
#define TRADEFORM_OUTCOME 6
#define TRADEFORM_FIELDS 7
class CMarketInfo;
class CStockMgr2;
class CAccountInfo;

// Colour table of the trading windows, given as the text of the colour resource.
class COvTradeColor
{
public:
    void SetColor(LPCSTR pszText);
    const CString& GetColorText() const { return m_strText; }
    // The colour of that ID ("R,G,B,Alpha", decimal or 0x hexadecimal); crDefault when the table
    // has none.
    COLORREF GetColor(int nID, COLORREF crDefault) const;

private:
    CString m_strText;
    // The table read once per SetColor: by ID, whether its (first) value is a colour, and the colour.
    std::map<int, std::pair<BOOL, COLORREF>> m_colors;
};

// An order as the library hands it over (trade bar sends, trade dialogs load). Fixed layout;
// texts are zero-terminated inside their fields.
struct OvtOrderRecord
{
    int nTradeKind;      // 0 securities, 1 futures, 2 options, 4 overseas
    int nReserved;
    int nOrderKind;      // 8
    int nOrderCond;      // 12
    char szSymbol[20];   // 16: code and market suffix
    DWORD dwFlags;       // 36: OVT_ORDER_PAUSED
    int nSide;           // 40: 'B', 'S', 'N'
    int nPad;
    double dPrice;       // 48
    int nPriceType;      // 56: -1 not chosen
    int nVolume;         // 60: -1 not chosen
    char szAccount[12];  // 64
    int nOpenClose;      // 76: kept for the next order of the same symbol and side
    char szMarket[24];   // 80
    char szText[32];     // 104: order note
};
static_assert(offsetof(OvtOrderRecord, nOrderKind) == 8 && offsetof(OvtOrderRecord, nOrderCond) == 12,
              "order record layout");
static_assert(offsetof(OvtOrderRecord, dwFlags) == 36 && offsetof(OvtOrderRecord, nOpenClose) == 76 &&
                  offsetof(OvtOrderRecord, szText) == 104 && sizeof(OvtOrderRecord) == 136,
              "order record layout");
#define OVT_ORDER_PAUSED 0x8

// Information record of a service object (2056 bytes); the web address at byte 4.
struct OvtServiceInfo
{
    DWORD cbSize;
    char szWebUrl[1024];
    char szBroker[1028];
};
static_assert(offsetof(OvtServiceInfo, szWebUrl) == 4 && sizeof(OvtServiceInfo) == 2056, "service record layout");

// An exchange of a service's markets.
class CExchangeInfo
{
public:
    CString m_strCode;
    CString m_strName;
};

// A trading service of the library: its id text and display name.
class CTradeServiceOvt
{
public:
    CString m_strTSID;
    CString m_strName;
    // Trade kinds it supports (1 securities, 2 futures, 4 options, 8 combinations, 16 overseas).
    int m_nSupportTrade = 1;
    // Trading accounts, the broker's web address and home layout, the markets it trades.
    CStringArray m_accounts;
    CString m_strWebUrl;
    CString m_strHomeLayout;
    CStringArray m_markets;
    // Markets with their names, price decimals, price-choice flags and ids; when empty the codes
    // of m_markets serve as code and name.
    CArray<CMarketInfo, const CMarketInfo&> m_marketInfos;
    // Report statuses, currencies and numbered view settings the service publishes.
    CArray<CActReportInfo, const CActReportInfo&> m_reportInfos;
    CArray<CCurrencyInfo, const CCurrencyInfo&> m_currencies;
    CMap<WORD, WORD, ViewSetting, const ViewSetting&> m_viewSettings;
    // The service's tables cannot be read: the table calls throw.
    BOOL m_bTablesFail = FALSE;
    // The user id the service logged in with (empty before a login).
    CString m_strUserID;

    // The account records of the service (owned; an entry may be null), in the service's order,
    // and the exchanges of its markets.
    CTypedPtrArray<CPtrArray, CAccountInfo*> m_accountInfos;
    CArray<CExchangeInfo, const CExchangeInfo&> m_exchanges;
    CTradeServiceOvt() = default;
    CTradeServiceOvt(const CTradeServiceOvt&) = delete;
    CTradeServiceOvt& operator=(const CTradeServiceOvt&) = delete;
    ~CTradeServiceOvt();
    // Appends an account record (and its id to m_accounts); the new record.
    CAccountInfo* AddAccountInfo(LPCSTR pszText, LPCSTR pszID, LPCSTR pszID2);
    // Removes every account record and its id.
    void RemoveAccountInfos();

    // The service's configuration: the securities margin kinds it offers (2 the agency and
    // self kinds, else the plain margin kinds) and whether overseas orders may go at market.
    int m_nMarginKinds = 0;
    BOOL m_bMarketOrder = FALSE;
    // The credit type of an account (its record's, matched ignoring case); 0 (cash only) for an
    // account the service has no record of.
    int AccCreditType(LPCSTR pszAccountID) const;
};

// An account of a trading service: the text the lists show, the account id (compared ignoring
// case) and the second identifier the requests carry.
class CAccountInfo
{
public:
    CString m_strText;
    CString m_strID;
    CString m_strID2;
    // 0 cash only, else the account may trade on credit.
    int m_nCreditType = 1;
    // What the account trades, as the trading object's account record gives it: 1 domestic
    // securities, 2 futures and options, 3 overseas; 0 when not known.
    int m_nKind = 0;
};

// A market of a service: its code (the symbol suffix) and name.
class CMarketInfo
{
public:
    CString m_strCode;
    CString m_strName;
    // The market's id (matched by the views when they look a market up by id).
    CString m_strId;
    // Price decimals (-1 as they come), price-choice flag and the numeric market id.
    int m_nDecimals = -1;
    int m_nPriceFlag = 0;
    int m_nMarketId = 0;
};

// The service object's information part: fills the service's information record.
class CTSInfoObject
{
public:
    explicit CTSInfoObject(const CTradeServiceOvt* pService) : m_pService(pService) {}
    // Fills at most cb bytes of the record; FALSE when it is too small.
    BOOL GetServiceInfo(void* pRecord, int cb) const;

private:
    const CTradeServiceOvt* m_pService;
};

// The library's object of one trading service.
class CTSObject
{
public:
    explicit CTSObject(const CTradeServiceOvt* pService) : m_pService(pService), m_info(pService) {}
    CTSInfoObject* GetInfoObject() { return &m_info; }
    // The service's user id, cut to fit cb bytes with its end; the length copied.
    int GetUserID(char* pszBuffer, int cb) const;

private:
    const CTradeServiceOvt* m_pService;
    CTSInfoObject m_info;
};

// The active trade dialog of a trade bar: the order being entered and the accounts.
class CTradeDlg
{
public:
    int GetTradeKind() const { return m_nTradeKind; }
    // 'B', 'S' or 'N'.
    char GetSide() const { return (char)m_order.nSide; }
    const OvtOrderRecord& GetCurOrder() const { return m_order; }
    // Loads an order; bMarketPrice when no price was given. Returns the window taking input.
    CWnd* LoadOrder(const OvtOrderRecord& order, BOOL bMarketPrice);
    void ResetDialog();
    void SetConnected(BOOL bConnected) { m_bConnected = bConnected; }
    BOOL IsConnected() const { return m_bConnected; }
    void AddAccount(LPCSTR pszAccount, BOOL bLast);
    const CStringArray& GetAccounts() const { return m_accounts; }
    BOOL IsAccountsComplete() const { return m_bAccountsComplete; }
    void SetTradeType(int nType) { m_nTradeType = nType; }
    int GetTradeType() const { return m_nTradeType; }
    void SetCreditSel(int nSel) { m_nCreditSel = nSel; }
    int GetCreditSel() const { return m_nCreditSel; }
    void SyncAccount() { ++m_nSyncs; }
    int GetSyncCount() const { return m_nSyncs; }
    BOOL IsMarketPrice() const { return m_bMarketPrice; }
    int GetResetCount() const { return m_nResets; }

    // The form of the kind: controls TRADEFORM_... + 10 * kind on the bar's window (account,
    // symbol, side, quantity in shares, price, send button, outcome line).
    UINT GetControlId(int nField) const { return (UINT)(TRADEFORM_FIRST + 10 * m_nTradeKind + nField); }
    void ClearAccounts();
    // Enables or disables the form and loads an order into it (none: the form's default order).
    void ResetForm(BOOL bEnabled, const COrder* pOrder);
    BOOL IsFormEnabled() const { return m_bFormEnabled; }
    // The form's order (the bar's order of the kind): composed from the controls by a send, the
    // outcome written back into it by the view that sent it.
    COrder& GetFormOrder() { return m_formOrder; }
    // Reads the controls into the form's order; FALSE without a window.
    BOOL ComposeOrder();
    // Shows the form's order's outcome on its outcome line.
    void ShowOutcome();
    // Index of the form among the forms of its bar (futures 0, options 1, combinations 2; the
    // overseas form by its market).
    int GetFooterIndex() const { return m_nFooterIndex; }
    // Fills the overseas form's market choice from its bar's markets.
    void SetupMarketOption();
    const CStringArray& GetMarketOptions() const { return m_marketOptions; }

private:
    friend class CTradeBar;
    void SetControlText(int nField, LPCSTR pszText);
    CString GetControlText(int nField) const;
    CWnd* m_pWnd = NULL;
    int m_nTradeKind = 0;
    COrder m_formOrder;
    COrder m_defaultOrder;
    BOOL m_bFormEnabled = TRUE;
    int m_nFooterIndex = 0;
    CStringArray m_marketOptions;
    OvtOrderRecord m_order = {0, 0, 0, 0, {0}, 0, 'N', 0, 0.0, -1, -1, {0}, 0, {0}, {0}};
    BOOL m_bConnected = FALSE;
    BOOL m_bMarketPrice = FALSE;
    CStringArray m_accounts;
    BOOL m_bAccountsComplete = FALSE;
    int m_nTradeType = 0;
    int m_nCreditSel = 0;
    int m_nSyncs = 0;
    int m_nResets = 0;
};

// The order-entry strip of one trading service: a child window with a trade dialog per kind.
class CTradeBar : public CWnd
{
public:
    CTradeBar();
    ~CTradeBar() override;

    void SetMarketInfo(const CMarketInfo* pMarkets, int nCount) { m_nMarkets = pMarkets != NULL ? nCount : 0; }
    void SetSupportTrade(int nKinds) { m_nSupportTrade = nKinds; }
    int GetSupportTrade() const { return m_nSupportTrade; }
    void EnableQuote(BOOL bEnable) { m_bQuote = bEnable; }
    void EnableIndicator(BOOL bEnable) { m_bIndicator = bEnable; }
    BOOL IsQuoteEnabled() const { return m_bQuote; }
    BOOL IsIndicatorEnabled() const { return m_bIndicator; }
    BOOL Create(CWnd* pParent, int nTradeKind, LPCSTR pszTSID);
    void SwitchTradeKind(int nKind);
    int GetTradeKind() const { return m_nTradeKind; }
    // The dialog of the current kind; null before the bar is created.
    CTradeDlg* GetActiveTradeDlg();
    CSize GetMinSize() const { return CSize(400, 60); }
    CSize GetMaxSize() const { return CSize(4000, 96); }
    const CString& GetServiceId() const { return m_strTSID; }

    // The trade bar of a trading view: its deal kind (KR_DEAL; before or after creation), its
    // batch mode (0 quick views, 1 batch views), created as a child of the view. A send of its
    // form hands the view the form's order: message 0x537, wParam -1 (-2 in batch mode), lParam
    // the COrder.
    void SetTrade(int nKind);
    int GetTrade() const { return m_nTradeKind; }
    // Shows the form of another kind and tells the parent (0x537, wParam -7, lParam the form).
    BOOL ChangeTrade(int nKind);
    void SetBatchMode(int nMode) { m_nBatchMode = nMode; }
    int GetBatchMode() const { return m_nBatchMode; }
    BOOL TradeBarCreate(CWnd* pParent);
    // Reads or writes the bar's section: one child per form ("TradeStock", "TradeFutures",
    // "TradeOption", "TradeOptionM", "TradeHK") with its default "Order" (ID, BS, Vol, Price, OT,
    // PT, DealType).
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX);
    // The markets of the active service that the overseas form offers.
    void SetupOverseaMarketInfo(CDealMgr& mgr);
    // The service's option and futures contracts (the frame manager cleans them at exit).
    static CFutOptSymbolArray arrOption;
    static CFutOptSymbolArray arrFutures;
    const CStringArray& GetOverseaMarkets() const { return m_overseaMarkets; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateForms();
    void ShowActiveForm();
    // The form's send: the view takes the order (views' bars) or the order record (order bars).
    void SendForm(CTradeDlg& dlg);
    CTradeDlg m_dialogs[5];
    int m_nBatchMode = 0;
    int m_nBaseKind = 0;
    BOOL m_bOrderObjects = FALSE;
    CStringArray m_overseaMarkets;
    int m_nTradeKind = 0;
    int m_nSupportTrade = 1;
    int m_nMarkets = 0;
    BOOL m_bQuote = TRUE;
    BOOL m_bIndicator = TRUE;
    CString m_strTSID;
};

// The library's button painter of the trading windows.
class COvtButtonTheme
{
public:
    // A raised button face with its centred text; pressed: sunken.
    static void DrawOvtButton(CDC* pDC, const CRect& rc, LPCSTR pszText, BOOL bPressed, COLORREF crFace);
};

// The trading colour of that number from the table in CDealMgr::oColor (the window colour when the
// table has none).
COLORREF GetColor(int nIndex);

// The trade-view configuration of the library: layout ("GroupDocs") and menu ("TradeMenu")
// elements of the FILE resource (root "KWConfig"), or of a text given to the library in place of
// the resource. Groups ("GroupDoc") and menu popups ("PopupMenu") whose "type" shares no bit with
// the trade kinds asked for are left out; those without a "type" always stay.
class CLayoutBuilder
{
public:
    // The "TradeMenu" element as text; empty when the document has none.
    CString GetMenuXML(int nSupportTrade, UINT nResourceId, HINSTANCE hInstance);
    // The "GroupDocs" element as text; empty when the document has none.
    CString GetLayoutXML(int nSupportTrade, UINT nResourceId, HINSTANCE hInstance);
    // A configuration text used in place of the resource (null: the resource again).
    static void SetDocumentText(LPCSTR pszText);

private:
    CString GetSection(LPCSTR pszSection, int nMask, UINT nResourceId, HINSTANCE hInstance);
};

// The deal manager's reset flag: a DWORD that also keeps the values it took, in order.
class CResetFlag
{
public:
    CResetFlag& operator=(DWORD dwFlag)
    {
        m_dwFlag = dwFlag;
        m_history.Add((int)dwFlag);
        return *this;
    }
    operator DWORD() const { return m_dwFlag; }
    const CArray<int, int>& GetHistory() const { return m_history; }
    void Clear()
    {
        m_dwFlag = 0;
        m_history.RemoveAll();
    }

private:
    DWORD m_dwFlag = 0;
    CArray<int, int> m_history;
};

class CDealMgr
{
public:
    CDealMgr();
    ~CDealMgr();

    static COvTradeColor oColor;
    // The account last traded or chosen in any trading window (shared by all of them).
    static CString strAccLastTradeID;

    BOOL Init(CWnd* pOwner, int nFlag, LPCSTR pszText, int nMode);
    void Term();
    // The text of a result code of the trading layer itself; non-zero when the code has one
    // (strText is left as it is otherwise).
    static int XferErrorCode(int nCode, CString& strText);
    // The customer's text of an answer that refused a request: the broker's message, else the
    // text of the result code (with the broker's code in parentheses), else a text naming the
    // code. Never empty for a code other than 0.
    static CString RefusalText(int nCode, LPCSTR pszErrorCode, LPCSTR pszDescription);
    // Why an order's outcome is unknown, and the text that tells the customer (what was asked,
    // that it may have reached the broker, to check the order query and not to send it again).
    enum UnknownOutcome
    {
        OUTCOME_CONNECTION = 1,   // the connection dropped, or the reply was cut or unreadable
        OUTCOME_TIMEOUT = 2,      // no answer within the order time-out
        OUTCOME_NOORDERNO = 3,    // answered without verdict or without order number
    };
    static CString UnknownOutcomeText(int nReason, int nOption);
    // Index of the active trade service.
    void SetActService(int nIndex);
    int GetActService() const { return m_nActService; }
    // Connection state of the active trade service: 0 none, 1 connecting, 2 or 3 connected.
    int TradeConnState() const { return m_nConnState; }
    void SetTradeConnState(int nState) { m_nConnState = nState; }
    void UpdateAccount(LPCSTR pszTSID, int nFlag);
    CString GetActServiceTSID() const { return m_strActTSID; }
    void SetActServiceTSID(LPCSTR pszTSID) { m_strActTSID = pszTSID != NULL ? pszTSID : ""; }

    BOOL IsInit() const { return m_pOwner != NULL; }
    CWnd* GetOwner() const { return m_pOwner; }
    const CString& GetUpdatedAccount() const { return m_strUpdated; }

    // Trading services (owned); AddTradeService returns the new service's index.
    int AddTradeService(LPCSTR pszTSID, LPCSTR pszName, int nSupportTrade);
    void RemoveTradeServices();
    int GetTradeServiceCount() const { return (int)m_services.GetSize(); }
    CTradeServiceOvt* GetTradeService(int nIndex) const;
    // The record of the service of that id (ignoring case); null when there is none.
    CTradeServiceOvt* GetTradeService(LPCSTR pszTSID) const { return GetTradeService(FindTradeService(pszTSID)); }
    int FindTradeService(LPCSTR pszTSID) const;
    // Makes the service of that id the active one; FALSE (nothing changed) when there is none.
    BOOL SetActService(LPCSTR pszTSID);
    // Trade kinds of a service (0 for an unknown one).
    int GetSupportTrade(LPCSTR pszTSID) const;

    // The service's broker home layout ("GroupDoc" text); empty when none.
    CString GetHomeLayout(LPCSTR pszTSID) const;
    // The service's library object; null for an unknown service.
    CTSObject* GetTSObject(LPCSTR pszTSID);
    // Markets of a service as new objects (owned by the caller); their number.
    int GetSupportMarket(LPCSTR pszTSID, CArray<CMarketInfo*, CMarketInfo*>& markets) const;
    // Exchanges of a service as new objects (owned by the caller), appended; their number.
    int GetSupportExchange(LPCSTR pszTSID, CArray<CExchangeInfo*, CExchangeInfo*>& exchanges) const;
    // The service's report statuses, currencies and view settings as new records (owned by the
    // caller), appended; their number. They throw CException* when the service's tables cannot
    // be read.
    int GetActReportInfo(LPCSTR pszTSID, CArray<CActReportInfo*, CActReportInfo*>& infos) const;
    int GetSupportCurrency(LPCSTR pszTSID, CArray<CCurrencyInfo*, CCurrencyInfo*>& currencies) const;
    int GetViewSetting(LPCSTR pszTSID, CMap<WORD, WORD, ViewSetting*, ViewSetting*>& settings) const;
    // Whether the service trades symbols of that type (1 stocks, 6 futures, 9 options, 16
    // overseas, by its trade kinds).
    BOOL IsSupportedTradeSymbolType(LPCSTR pszTSID, int nSymbolType, int nSubType) const;
    // The external trading program's file name; empty when orders stay inside.
    CString GetTradeExe() const { return m_strTradeExe; }
    void SetTradeExe(LPCSTR pszExe) { m_strTradeExe = pszExe != NULL ? pszExe : ""; }
    // The trade date of an order (yyyymmdd); FALSE when the library has none.
    BOOL GetOrderTDate(const OvtOrderRecord& order, int& nDate) const;
    // The library's trading date (yyyymmdd, of the domestic market); 0 when it has none.
    int GetTradeDate() const { return m_nTradeDate; }
    void SetTradeDate(int nDate)
    {
        m_nTradeDate = nDate;
        m_bOwnTradeDate = FALSE;
    }
    // Sends orders; the copies may be changed by the library. Non-zero on success, bSent set
    // when it went out. The orders sent so far.
    int SendOrder(OvtOrderRecord* pOrders, int nCount, int nOption, BOOL& bSent, CWnd* pParent);

    // The order road: each order goes as a new-order request on the active service's trading
    // object (its account's block from the object) and waits for the answer; the outcome
    // (COrder::nResult, strOrderNo, strResultText) is written into each order. Non-zero when
    // an order was accepted; *pbShowQuery is set then unless SetShowQueryAfterSend(FALSE).
    // An order whose outcome is unknown (ORDER_STATE_UNKNOWN: the connection dropped, the reply
    // was cut or unreadable, the wait timed out, no order number) is not sent again: nResult 0,
    // the reason in strResultText, one message box (owner pOwner, else the deal manager's owner)
    // tells the customer, the call answers non-zero and *pbShowQuery is set, so that the order
    // query is asked again. A refusal always carries a text.
    // AUTH_CANCEL cancels and AUTH_CHANGEQTY changes the quantity (to the order's nVolume) of the
    // broker's order that strOrderNo names (kept); nResult 1 when the broker took it, else 0
    // with its reason. Another option sends nothing.
    int SendOrder(CArray<COrder*, COrder*>& orders, int nOption, BOOL* pbShowQuery, CWnd* pOwner);
    // AUTH_WITHDRAW and AUTH_DELRESERVED take the cancellation's road. What every call's orders
    // named (symbol, account, order number, row) and its option are kept in order, also for
    // calls that sent nothing.
    struct OrderSend
    {
        CString strSymbolID;
        CString strAccountID;
        CString strOrderNo;
        CXTPReportRecord* pRow;
        int nOption;
    };
    const std::vector<OrderSend>& GetOrderSends() const { return m_orderSends; }
    void SetShowQueryAfterSend(BOOL bShow) { m_bShowQuery = bShow; }
    // The trade date of an order (yyyymmdd), 0 when there is none; marks the order with
    // ORDER_OPT_PAUSED in a suspended trading period (and clears the mark otherwise).
    int GetOrderTDate(COrder* pOrder) const;
    void SetTradingPaused(BOOL bPaused) { m_bPaused = bPaused; }
    // How long a send waits for the broker's answer.
    void SetOrderTimeout(DWORD dwMilliseconds) { m_dwOrderTimeout = dwMilliseconds; }
    // The trading object of a service (a counted reference is kept; null lets it go).
    void SetServiceObject(LPCSTR pszTSID, IKRTradeObj* pTS);
    IKRTradeObj* GetServiceObject(LPCSTR pszTSID) const;
    // The request block of an account of the active service; FALSE without one.
    BOOL BuildRequestAccInfo(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock) const;
    // The same for an account record's id and second identifier: the block of the account id,
    // else of the second identifier.
    BOOL BuildRequestAccInfo(KRP_ACCOUNT_BLOCK* pBlock, LPCSTR pszAccountID, LPCSTR pszID2) const;
    // Follows the state the trading manager sets on the active service's trading object (2
    // logged in: connected 2, else 0); when the connection state changes it posts 0x537 with
    // wParam -5 and lParam 1 to the owner window. TRUE when it changed. Without a trading date,
    // connecting asks the object for the domestic one, which the disconnect drops again.
    BOOL SyncTradeState();
    const CArray<OvtOrderRecord, const OvtOrderRecord&>& GetSentOrders() const { return m_sent; }
    // The option each sent order went with (parallel to the sent orders).
    const CArray<int, int>& GetSentOptions() const { return m_sentOptions; }
    // The account queries: the active service's trading object (a counted reference the caller
    // releases; null without one), whether a trade type is a securities kind (0 to 4), and a
    // request sent and waited for (the answer's result, counted, in *ppResult; 0 without one).
    // nFlag 1: the running trade request is the deal manager's while it waits.
    IKRTradeObj* GetTSObject() const;
    static BOOL IsStockTT(int nTradeType) { return nTradeType >= 0 && nTradeType <= 4; }
    int HandleRequest(ITSRequest* pRequest, ITSResult** ppResult, int nFlag);
    // Credit type of securities orders.
    int GetCreditType() const { return m_nCreditType; }
    void SetCreditType(int nType) { m_nCreditType = nType; }

    // Footer strips of the trading views: HTML text and pixel height of a footer id. The
    // library has its own for this build's ids (5200-5399); SetFooter replaces one (an empty
    // text removes it). Unknown ids give an empty text and height 0.
    CString GetFooterText(UINT nFooterId) const;
    int GetFooterHeight(UINT nFooterId) const;
    void SetFooter(UINT nFooterId, LPCSTR pszHtml, int nHeight);

    // The trade request in progress (a query or order waiting for its answer): started by the
    // library's requests, ended by their answer or by CancelRequest, which returns whether one
    // was running.
    void BeginRequest(LPCSTR pszName) { m_strRequest = pszName != NULL ? pszName : ""; m_bRequest = TRUE; }
    void EndRequest() { m_bRequest = FALSE; }
    BOOL IsRequestRunning() const { return m_bRequest; }
    const CString& GetRequestName() const { return m_strRequest; }
    BOOL CancelRequest();

private:
    CTypedPtrArray<CPtrArray, CTradeServiceOvt*> m_services;
    CWnd* m_pOwner;
    int m_nActService;
    int m_nConnState;
    CString m_strActTSID;
    CString m_strUpdated;
    CString m_strTradeExe;
    int m_nTradeDate = 0;
    BOOL m_bOwnTradeDate = FALSE;
    int m_nCreditType = 0;
    CArray<OvtOrderRecord, const OvtOrderRecord&> m_sent;
    CArray<int, int> m_sentOptions;
    BOOL m_bShowQuery = TRUE;
    BOOL m_bPaused = FALSE;
    DWORD m_dwOrderTimeout = 60000;
    std::vector<OrderSend> m_orderSends;
    LONG m_nOrderRef = 0;
    CMapStringToPtr m_serviceObjects;
    CMap<int, int, CTSObject*, CTSObject*> m_objects;
    CMap<UINT, UINT, CString, LPCSTR> m_footerTexts;
    CMap<UINT, UINT, int, int> m_footerHeights;
    CMap<UINT, UINT, BOOL, BOOL> m_footerRemoved;
    BOOL m_bRequest = FALSE;
    CString m_strRequest;

public:
    // Reset flag of the trade windows, set around connection changes (4 while a connection is
    // taken up, 3 while one is let go, then 0).
    CResetFlag dwResetFlag;
    // The user's trade defaults by key: 'N' long-lasting overseas orders (0 none), 'S' the
    // default side of a new order ('N' until set); other keys 0 until set.
    int GetTradeDefault(int nKey) const;
    void SetTradeDefault(int nKey, int nValue);
    // The login service's trading-date kind of a trade type: 0 securities (0 to 4), 3 futures
    // and options (5 to 8), 100 overseas (99 and above), else 0.
    static int ConvertTT2TDateType(int nTradeType);

private:
    CMap<int, int, int, int> m_tradeDefaults;
};

// The stock manager: a hidden child window that receives the market-data records and hands
// them to the quote pool (CStockMgr2::OnDataNotify), whose registered windows follow the feed.
// Fini ends the pool's quote subscription.
class CStockMgr : public CWnd
{
public:
    CStockMgr();
    ~CStockMgr() override;

    BOOL Create(CWnd* pParent, int nFlag);
    BOOL Init(LPCSTR pszName, LPCSTR pszText1, LPCSTR pszText2, int nFlag,
              COVSymbolListMgr* pSymbolListMgr);
    void Fini();

    BOOL IsInit() const { return m_bInit; }
    const CString& GetAppName() const { return m_strName; }
    COVSymbolListMgr* GetSymbolListMgr() const { return m_pSymbolListMgr; }

    // Market-data records received (message 1124: wParam event code, lParam payload valid
    // during the call) and the code of the last one.
    int GetRecordCount() const { return m_nRecords; }
    int GetLastRecordCode() const { return m_nLastCode; }
    // The process's quote pool (StockMgr().GetPoolStockKey(...)).
    CStockMgr2& operator()() const;

protected:
    afx_msg LRESULT OnMarketData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInit;
    CString m_strName;
    COVSymbolListMgr* m_pSymbolListMgr;
    int m_nRecords;
    int m_nLastCode;
};

// Order helpers: the fee and tax rate texts of the login service (user-information item 22).
// COrderHelper: the login service's fee and tax texts, and one report window's message data:
// the replies of the message service merged into orders with their fills, laid out for the
// report grids.
//
// Merge: a reply of kind '1' (the complete set) empties the data first. An order message whose
// order number is known replaces that order's fields and keeps its fills; a fill joins its
// order by number, and a fill whose order has not come yet waits and joins it when it comes.
// Sort flags: 3 by order time, then order number; 6 by symbol code, then order time; 8 by
// order number; any other flag keeps the orders in the order they came. Fill lists (flag 3)
// go by fill time, then order number. Equal keys keep the order they came in.
class COrderHelper
{
public:
    COrderHelper();
    ~COrderHelper();

    static void SetFeeSpec(LPCSTR pszSpec);
    static void SetTaxSpec(LPCSTR pszSpec);
    static CString GetFeeSpec();
    static CString GetTaxSpec();

    // Merges a reply; FALSE for a null or failed one.
    BOOL SetMsgData(IMSGData* pData);
    // Kind 0 stock, 1 futures and options.
    void GetMsgStatus(CMsgStatus& status, int nKind) const;
    void SetMsgStatus(CMsgStatus status, int nKind);
    void CleanMsgData();
    void CleanMsgDataFutOpt();
    void CleanMsgStatus(int nKind);

    // The orders with their fills; the list stays the helper's (valid until the next call).
    CGroupOrderVector* ViewLayoutAuthMatch(int nSortFlag, int nReserved1, int nReserved2);
    // The fills, one entry each (its order's fields, the fill's time, price, shares, amount).
    CGroupOrderVector* ViewLayoutMatch(int nSortFlag);
    BOOL AuthMatchCalcSummary(CAuthMatchSummary& summary);
    int GetOrderCount() const { return (int)m_orders.size(); }

    // A summary block's header of its kind (F031 credit status and amounts 1-5, F040 the
    // settlement amounts, Q010 the futures values); FALSE, nothing kept, for a length that is
    // not the kind's layout or a kind without one.
    BOOL SetHeaderTDF(const void* pBuffer, int nLength, int nKind);
    // Adds the positions and holdings (whose symbol is cut at its field's end).
    BOOL SetRecordCreditTDF(const TDFRecord_F023* pRecords, int nCount);
    BOOL SetRecordHoldingTDF(const TDFRecord_F011* pRecords, int nCount);
    void SetReportDate(INT32 nDate) { m_nReportDate = nDate; }
    INT32 GetReportDate() const { return m_nReportDate; }
    void CleanHeader() { m_credit = CCreditSummary(); }
    void CleanHeaderFutOpt() { m_futOpt = CFutOptSummary(); }
    void CleanCredit() { m_credits.clear(); }
    void CleanHolding() { m_holdings.clear(); }
    const CCreditSummary& GetCreditSummary() const { return m_credit; }
    const CFutOptSummary& GetFutOptSummary() const { return m_futOpt; }
    // The lists stay the helper's.
    CCreditVector* ViewLayoutCredit() { return &m_credits; }
    CHoldingVector* ViewLayoutHolding(int nReserved);

private:
    COrderHelper(const COrderHelper&) = delete;
    COrderHelper& operator=(const COrderHelper&) = delete;
    CGroupOrder* FindOrder(const CString& strOrderNo) const;
    void TakeOrderLine(const CString& strLine);
    void TakeFillLine(const CString& strLine);
    void JoinWaitingFills(CGroupOrder* pOrder);

    std::vector<CGroupOrder*> m_orders;
    // Fills waiting for their order: order number and fill.
    std::vector<std::pair<CString, CGroupMatchInfo>> m_waiting;
    CGroupOrderVector m_layout;
    std::vector<CGroupOrder*> m_fills;
    CMsgStatus m_status[2];
    CCreditSummary m_credit;
    CFutOptSummary m_futOpt;
    CCreditVector m_credits;
    CHoldingVector m_holdings;
    INT32 m_nReportDate = 0;
};

extern CDealMgr DealMgr;
extern CStockMgr StockMgr;

