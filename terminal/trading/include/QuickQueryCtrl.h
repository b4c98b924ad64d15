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

// WM_NOTIFY record of QQN_ROW_ACTION.
struct NMQQROWACTION
{
    NMHDR hdr;
    int nRow;
    UINT nCommand;
};

// Report flags of an order row: a normal order, a reserved one.
#define QQ_ORDER_NORMAL 0x01
#define QQ_ORDER_RESERVED 0x02

// A row of a grid: the order it carries, its time (order time for orders, report time for
// fills), the report subscription and record it came from (fills) and its mark.
struct CQuickQueryRow
{
    OvtOrderRecord order = {};
    DWORD dwReportFlags = 0;
    time_t tTime = 0;
    CString strOrderNo;
    CString strSubKey;
    CString strAccount;
    int nRecord = -1;
    BOOL bHighlight = FALSE;
    BOOL bRefreshed = TRUE;
};

class CQuickQueryCtrl;

// The order source of a market: starts the account's order query and takes its answers.
class CQuickAuthData
{
public:
    virtual ~CQuickAuthData() {}
    // Starts the queries; FALSE when they could not be started.
    virtual BOOL Run() = 0;
    // The answer of request 0 or 1 into the panel's order rows; FALSE on an error.
    virtual BOOL Import(int nRequest) = 0;
    // The item index of the column fitting may shrink.
    virtual int GetFitColumn() const { return 3; }
    virtual void ApplySort() {}
};

class CQuickQueryCtrl
{
public:
    // Quiet colours of the indicator.
    static const COLORREF kQuietFill = RGB(0, 255, 0);
    static const COLORREF kQuietFrame = RGB(0, 125, 0);
    // Order sources per market (none when no maker is set).
    typedef CQuickAuthData* (*OrderSourceMaker)(int nMarket, CQuickQueryCtrl* pCtrl);
    static void SetOrderSourceMaker(OrderSourceMaker pfn);
    // The clock of the blinking (seconds); null: the system time.
    static void SetClock(time_t (*pfnNow)());

    CQuickQueryCtrl(CWnd* pPanel, CDealMgr* pDeal);
    ~CQuickQueryCtrl();

    // Registers the panel for report notices, lays the controls out by the layout table,
    // makes both grids, sets up the current market and lists the active service's accounts.
    void Init();
    // Releases the accounts, the rows, the sources and the timers.
    void Term();

    // Empties both grids and gives them the columns of the market of that radio.
    void SetMarketMode(int nRadio);
    int GetMarketMode() const { return m_nMarket; }
    // The radio chosen: requests stop, the market's columns, both sources run.
    void OnMarketChosen(int nRadio);

    // Lists the service's accounts when connected; otherwise empties the list and both grids.
    void RebuildAccounts(LPCTSTR pszServiceId, BOOL bConnected);
    int GetAccountCount() const { return (int)m_accounts.size(); }
    CString GetSelectedAccount() const;
    // Selects the listed account of that id; FALSE when it is not listed.
    BOOL SelectAccount(LPCTSTR pszAccount);
    // The user chose an account: it becomes the shared last account.
    void OnAccountChosen();

    // Takes over the account last traded elsewhere when another one is selected.
    void SelectLastAccount();
    // Fits both grids' columns to their width.
    void RefreshGrids();

    CListCtrl& GetOrderGrid() { return m_orderGrid; }
    CListCtrl& GetFillGrid() { return m_fillGrid; }
    BOOL IsQueryRunning() const { return !(m_bDone[0] && m_bDone[1]); }
    BOOL IsRefreshPending() const { return m_bRefreshPending; }
    int GetQueryCount() const { return m_nQueries; }
    // Query command: starts an order query unless one runs.
    void Query();
    // An answer of the order query (request 0 or 1).
    void OnOrdersDone(int nRequest);

    // Rows. The order source adds its rows (marked refreshed); a row's order is the panel's.
    void AddOrderRow(const CQuickQueryRow& row);
    const CQuickQueryRow* GetOrderRow(int nRow) const;
    const CQuickQueryRow* GetFillRow(int nRow) const;
    // Marks the rows newer than tLast (by order time or report time), focuses the newest and
    // starts the marks' timer; returns the newest time found.
    time_t HighlightNewRows(BOOL bFills, time_t tLast);
    time_t GetNewestOrderTime() const { return m_tNewestOrder; }
    // NM_CUSTOMDRAW of a grid: every row on its side's background; marked rows (and order rows
    // the user selected in the focused grid) drawn as selected.
    LRESULT OnGridCustomDraw(NMLVCUSTOMDRAW* pDraw);
    time_t GetNewestFillTime() const { return m_tNewestFill; }

    // Asked to show the panel's pane (the main window's status bar does it).
    void SetShowPaneHandler(std::function<void()> fnShow) { m_fnShowPane = std::move(fnShow); }
    // Message 1144 (code, subscription); 0 when the code is not handled.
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
    BOOL OnRowAction(int nRow, UINT nCommand);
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
    struct Account
    {
        CString strId;
        CString strKey2;
        CString strSubKey;
        CString strText;
    };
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
    void ImportFills(const CMsgSymbol& msg);
    void ClearRows(BOOL bFills);
    void ShowRows(BOOL bFills);
    void ClearMarks(BOOL bFills, time_t tUpTo);
    BOOL SendOrders(std::vector<OvtOrderRecord>& orders, int nOption);
    int GetSplitterLimit(BOOL bLowest) const;
    static void FillColumns(CListCtrl& grid, int nMode, BOOL bOrders);
    static void FitColumns(CListCtrl& grid);

    CWnd* m_pPanel;
    CDealMgr* m_pDeal;
    CListCtrl m_orderGrid;
    CListCtrl m_fillGrid;
    std::unique_ptr<CWnd> m_pIndicator;
    int m_nMarket = IDC_QQ_SECURITIES;
    std::vector<Account> m_accounts;
    std::vector<std::unique_ptr<CQuickQueryRow>> m_orderRows;
    std::vector<std::unique_ptr<CQuickQueryRow>> m_fillRows;
    std::unique_ptr<CQuickAuthData> m_pOrderSource;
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
