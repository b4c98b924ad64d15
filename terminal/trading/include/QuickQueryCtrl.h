// The quick-query panel's controls and state: the layout rows of template 461, the order and
// fill grids with the current market's columns, and the accounts of the active trade service.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

class CDealMgr;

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

class CQuickQueryCtrl
{
public:
    CQuickQueryCtrl(CWnd* pPanel, CDealMgr* pDeal);
    ~CQuickQueryCtrl();

    // Lays the controls out by the layout table, makes both grids, sets up the current market
    // and lists the active service's accounts.
    void Init();

    // Empties both grids and gives them the columns of the market of that radio.
    void SetMarketMode(int nRadio);
    int GetMarketMode() const { return m_nMarket; }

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
    int GetQueryCount() const { return m_nQueries; }
    // Query command: starts an order query unless one runs.
    void Query();

private:
    void ApplyLayout();
    static void FillColumns(CListCtrl& grid, int nMode, BOOL bOrders);
    static void FitColumns(CListCtrl& grid);

    CWnd* m_pPanel;
    CDealMgr* m_pDeal;
    CListCtrl m_orderGrid;
    CListCtrl m_fillGrid;
    int m_nMarket = IDC_QQ_SECURITIES;
    std::vector<CString> m_accounts;
    BOOL m_bDone[2] = {TRUE, TRUE};
    int m_nQueries = 0;
};
