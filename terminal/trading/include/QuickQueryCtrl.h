// The quick-query panel's controls and state: the layout rows of template 461, the order and
// fill grids with the current market's columns, the accounts of the active trade service, the
// report notices of the accounts, the blinking indicator and the splitter between the grids.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <ovTrade.h>

class CDealMgr;
class CMsgSymbol;
class IPropNode;

#define IDC_QQ_ORDERS_LABEL 1141
#define IDC_QQ_FILLS_LABEL 1142
#define IDC_QQ_INDICATOR 1143
#define IDC_QQ_HEADER_STRIP 1144
#define IDC_QQ_FILLS_STRIP 1145
#define IDC_QQ_SECURITIES 1161
#define IDC_QQ_FUTURES 1162
#define IDC_QQ_OVERSEAS 1163
#define IDC_QQ_ACCOUNT 1241
#define IDC_QQ_DELETE_ALL 1101
#define IDC_QQ_QUERY 6677
#define IDC_QQ_ORDER_GRID 6947
#define IDC_QQ_FILL_GRID 6948
// Row actions of the order grid: delete and cancel an order.
#define IDC_QQ_DELETE_ORDER 6901
#define IDC_QQ_CANCEL_ORDER 6906

// The order query's answer (lParam 0 first request, 1 second), posted by the trading proxy.
#define WM_QQ_ORDERS_DONE 1337
// Notification code of the order grid: an action button of a row was clicked.
#define QQN_ROW_ACTION 1376
// Timers: the indicator's blinking and the end of the marks of new rows.
#define QQ_TIMER_BLINK 9240
#define QQ_TIMER_MARKS 9241

class CQuickAuthData;
class CQuickMatchData;
class CTradeInfoCache;
class COvtReportCtrl;
class CXTPReportRecord;
struct ITSRequest;

class CQuickQueryCtrl
{
public:
    // Quiet colours of the indicator.
    static const COLORREF kQuietFill = RGB(0, 255, 0);
    static const COLORREF kQuietFrame = RGB(0, 125, 0);
    // The clock of the blinking (seconds); null: the system time.
    static void SetClock(time_t (*pfnNow)());

    // A listed account: its id, second key, report subscription key and combo text.
    struct Account
    {
        CString strId;
        CString strKey2;
        CString strSubKey;
        CString strText;
    };

    CQuickQueryCtrl(CWnd* pPanel, CDealMgr* pDeal);
    ~CQuickQueryCtrl();

    // Registers the panel for report notices, lays the controls out by the layout table,
    // makes both grids, sets up the current market and lists the active service's accounts.
    void Init();
    // Releases the accounts, the rows, the sources, the caches, the requests and the timers.
    void Term();

    // Empties both grids, gives them the columns of the market of that radio and installs the
    // market's order and fill sources.
    void SetMarketMode(int nRadio);
    int GetMarketMode() const { return m_nMarket; }
    // The radio chosen: requests stop, the market's columns, both sources run.
    void OnMarketChosen(int nRadio);

    // Lists the service's accounts (each subscribed to its reports) when connected; otherwise
    // releases their subscriptions and empties the list and both grids.
    void RebuildAccounts(LPCTSTR pszServiceId, BOOL bConnected);
    int GetAccountCount() const { return (int)m_accounts.size(); }
    CString GetSelectedAccount() const;
    // The selected account; null when none.
    const Account* GetSelectedAccountInfo() const;
    // The listed account of that id (ignoring case); null when none.
    const Account* FindAccountById(LPCTSTR pszAccount) const;
    // Selects the listed account of that id; FALSE when it is not listed.
    BOOL SelectAccount(LPCTSTR pszAccount);
    // The user chose an account: it becomes the shared last account.
    void OnAccountChosen();

    // Takes over the account last traded elsewhere when another one is selected.
    void SelectLastAccount();
    // Fits both grids' columns to their width.
    void RefreshGrids();

    CWnd* GetPanel() const { return m_pPanel; }
    CDealMgr* GetDealMgr() const { return m_pDeal; }
    COvtReportCtrl& GetOrderGrid() { return *m_pOrderGrid; }
    COvtReportCtrl& GetFillGrid() { return *m_pFillGrid; }
    CQuickAuthData* GetOrderSource() const { return m_pOrderSource.get(); }
    CQuickMatchData* GetFillSource() const { return m_pFillSource.get(); }
    BOOL IsQueryRunning() const { return !(m_bDone[0] && m_bDone[1]); }
    BOOL IsRefreshPending() const { return m_bRefreshPending; }
    int GetQueryCount() const { return m_nQueries; }
    // Query command: starts an order query unless one runs.
    void Query();
    // An answer of the order query (request 0 or 1).
    void OnOrdersDone(int nRequest);

    // Request slots of the order sources (a counted reference, the old one released).
    void SetRequest(int nSlot, ITSRequest* pRequest);
    ITSRequest* GetRequest(int nSlot) const;
    void SetRequestDone(int nSlot);
    // The trade-information cache of the active service, made and loaded on first use.
    CTradeInfoCache* GetServiceCache();
    // Order rows of this run: the rows shown before it are stale until the run ends.
    void MarkOrderRowsStale();
    BOOL IsOrderRowRefreshed(const CXTPReportRecord* pRecord) const;

    // Marks the rows newer than tLast (by report time or by order time), focuses the newest and
    // starts the marks' timer; returns the newest time found.
    time_t HighlightNewRows(COvtReportCtrl& grid, time_t tLast, BOOL bByReport);
    time_t GetNewestOrderTime() const { return m_tNewestOrder; }
    time_t GetNewestFillTime() const { return m_tNewestFill; }
    void SetNewestFillTime(time_t tTime) { m_tNewestFill = tTime; }

    // Asked to show the panel's pane (the main window's status bar does it).
    void SetShowPaneHandler(std::function<void()> fnShow) { m_fnShowPane = std::move(fnShow); }
    // Message 1144 (code, subscription); 0 when the code is not handled or the subscription is
    // not one the message manager holds.
    LRESULT OnReportNotify(int nCode, const CMsgSymbol* pMsg);
    // Message 1134 (kind, record).
    void OnLoginNotify(int nKind, const void* pRecord);
    // Notices of other accounts waiting: (subscription key, account, market kind text).
    int GetPendingCount() const { return (int)m_pending.size(); }
    // The indicator clicked: switches to the oldest waiting notice.
    void OnIndicatorClicked();
    BOOL IsBlinking() const { return m_bBlinking; }
    COLORREF GetIndicatorFill() const { return m_crFill; }
    COLORREF GetIndicatorFrame() const { return m_crFrame; }
    void OnTimer(UINT_PTR nID);

    // Row action of the order grid (6901 delete, 6906 cancel); TRUE when an order was sent.
    BOOL OnRowAction(CXTPReportRecord* pRecord, UINT nCommand);
    // The status link of an order row: the order's error in a message box.
    void OnStatusLink(CXTPReportRecord* pRecord);
    // The message of a failed order: its status text, or its code and message when it has ':'.
    static CString FormatOrderError(const CString& strStatus);
    // Deletes every normal and reserved order of the grid; TRUE when all were sent.
    BOOL DeleteAllOrders();

    // Layout of the grids around the splitter; the splitter's drag.
    void Layout(int cx, int cy);
    CRect GetSplitterRect() const { return m_rcSplitter; }
    BOOL IsSplitterMoved() const { return m_bSplitterMoved; }
    void SetSettingsNode(IPropNode* pNode) { m_pSettings = pNode; }
    BOOL OnSplitterDown(CPoint pt);
    void OnSplitterMove(CPoint pt);
    void OnSplitterUp();
    BOOL IsSplitterDragging() const { return m_bDragging; }
    void DrawSplitter(CDC* pDC);

private:
    struct Pending
    {
        CString strSubKey;
        CString strAccount;
        CString strKind;
    };

    void ApplyLayout();
    void UpdateIndicator();
    void SetIndicatorColours(COLORREF crFill, COLORREF crFrame);
    void StopBlinking();
    void RemovePending(const CString& strAccount, int nMarket);
    void RunSources();
    void CancelRequests();
    void PostQuery();
    int FindAccount(const CString& strSubKey, const CString& strAccount) const;
    int GetSelectedIndex() const;
    void ClearRows(BOOL bFills);
    void ClearMarks(BOOL bFills, time_t tUpTo);
    BOOL SendOrders(CArray<COrder*, COrder*>& orders, int nOption);
    int GetSplitterLimit(BOOL bLowest) const;
    static void FillColumns(COvtReportCtrl& grid, int nMode, BOOL bOrders);

    CWnd* m_pPanel;
    CDealMgr* m_pDeal;
    std::unique_ptr<COvtReportCtrl> m_pOrderGrid;
    std::unique_ptr<COvtReportCtrl> m_pFillGrid;
    std::unique_ptr<CWnd> m_pIndicator;
    int m_nMarket = IDC_QQ_SECURITIES;
    std::vector<Account> m_accounts;
    std::unique_ptr<CQuickAuthData> m_pOrderSource;
    std::unique_ptr<CQuickMatchData> m_pFillSource;
    std::vector<std::unique_ptr<CTradeInfoCache>> m_caches;
    ITSRequest* m_pRequests[2] = {nullptr, nullptr};
    std::vector<const CXTPReportRecord*> m_stale;
    std::deque<Pending> m_pending;
    BOOL m_bDone[2] = {TRUE, TRUE};
    BOOL m_bRefreshPending = FALSE;
    BOOL m_bDropStale = TRUE;
    BOOL m_bRegistered = FALSE;
    time_t m_tNewestOrder = 0;
    time_t m_tNewestFill = 0;
    int m_nQueries = 0;
    BOOL m_bBlinking = FALSE;
    COLORREF m_crFill = kQuietFill;
    COLORREF m_crFrame = kQuietFrame;
    // Splitter: its rectangle (panel client), the user's move, the stored fraction.
    CRect m_rcSplitter;
    BOOL m_bSplitterMoved = FALSE;
    BOOL m_bDragging = FALSE;
    double m_dSplit = 0.0;
    // Top of the order grid and the grids' side margins (from the template).
    int m_nGridTop = 0;
    int m_nMarginX = 0;
    IPropNode* m_pSettings = nullptr;
    std::function<void()> m_fnShowPane;
};
