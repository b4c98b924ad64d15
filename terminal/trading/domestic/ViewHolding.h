#pragma once
// CViewHolding: the securities holdings of the chosen account (custody, margin and short
// balances, live price, present value), each row offering a sell order in the order entry.
// CViewHoldingSell, CViewHoldingBuy, CViewTodayDeal: the holdings turned into ready-made sell,
// short-cover and day-trade orders that the user edits and sends.
#include <afxtempl.h>

#include <OVSProxyApi.h>

#include "ViewGridOrders.h"
#include "ViewTitleReport.h"

class COrder;
class COvtView;
class CStockTradeRec;

#define IDD_VIEW_HOLDING 432
#define IDD_VIEW_HOLDINGSELL 433
#define IDD_VIEW_HOLDINGBUY 434
#define IDD_VIEW_TODAYDEAL 435
#define IDC_HOLDING_TOTAL 1202
#define IDC_HOLDING_CHECKALL 1111
#define IDC_HOLDING_CLEARALL 1112
#define IDC_HOLDING_CHECK5 1113
#define IDC_HOLDING_CHECK0 1114
#define IDC_HOLDING_SEND 1115
#define IDC_HOLDING_LIMITALL 1116
#define ID_ROW_CLOSE 6904
#define ID_ROW_ORDER 6908

// Where the holding views take the trading date from (the login service's by default).
typedef int (*ViewTDateSource)(const char* pszTSID, TDateType eType, OVS_TDATE* pDate);

class CViewHolding : public CViewTitleReport
{
    DECLARE_DYNCREATE(CViewHolding)
public:
    CViewHolding();
    explicit CViewHolding(UINT nIDTemplate);
    ~CViewHolding() override;

    void OnInitialUpdate() override;
    void ClearRows() override;
    // A holding (the view takes the order): rows of the view's kind; FALSE when none is made
    // (the caller deletes the order then).
    virtual BOOL AddHoldingRow(COrder* pOrder);
    virtual void ClearPendingRows();
    virtual void FlushPendingRows();
    virtual void QueuePendingRow(CStockTradeRec* pRow);
    virtual void RecalcPresentValues();
    // The query of the holdings (the query button); 1 when the rows were rebuilt.
    int RunQuery() override;
    // The trading date the holdings are asked of (yyyymmdd); 0 when there is none.
    static int QueryTradeDate();

    double GetTotal() const { return m_dTotal; }
    int GetPriceColumn() const { return m_nPriceColumn; }
    static void SetTDateSource(ViewTDateSource pfn);
    // The trading date of the source set (the login service's by default).
    static int GetTDate(const char* pszTSID, TDateType eType, OVS_TDATE* pDate);
    // The limit price of an order's side (limit up for a buy, limit down for a sell) into the
    // order and its row's price cell; FALSE without the symbol's quote.
    BOOL ApplyLimitPrice(CStockTradeRec* pRow);
    // Sends orders prepared in rows (option new); the checks stop the whole send.
    int SendPrepared(COrderPtrArray& orders, BOOL bBatch);

protected:
    void CreateTitleControls() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Columns of the view (made in WM_CREATE).
    virtual void SetupHoldingColumns();
    // A prepared order of a holding: a copy with its quantity, credit kind and side, pooled and
    // priced; its row (button 6904) is queued or added.
    CStockTradeRec* MakeDealRow(const COrder& holding, int nQty, int nKind, char cSide, BOOL bKeepPriceKind);
    COvtView* FindHost() const;
    void PostToView(CPoint pair, const COrder& order);
    BOOL StampAccount(COrder* pOrder) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    afx_msg void OnSendChecked();
    afx_msg void OnLimitAll();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nPriceColumn = 2;
    int m_nValueColumn = 18;
    int m_nEditPriceColumn = -1;
    int m_nEditQtyColumn = -1;
    int m_nCheckColumn = -1;
    BOOL m_bFlipKind = FALSE;
    BOOL m_bRegister = TRUE;
    double m_dTotal = 0.0;
    // The last query found no trading date to ask the holdings of.
    BOOL m_bNoTradeDate = FALSE;
    CArray<CStockTradeRec*, CStockTradeRec*> m_pending;
    CListCtrl m_wndTotal;
};

class CViewHoldingSell : public CViewHolding
{
    DECLARE_DYNCREATE(CViewHoldingSell)
public:
    CViewHoldingSell();
    explicit CViewHoldingSell(UINT nIDTemplate);
    void SetViewData(int nTradeType) override;
    BOOL AddHoldingRow(COrder* pOrder) override;

protected:
    void CreateTitleControls() override;
    // The form's buttons 1111 to 1116 taken over as kit buttons, and their style.
    void SubclassKitButtons();
    void StyleKitButtons();
    void SetupHoldingColumns() override;
    // Title and the after-hours and odd-lot layouts.
    virtual void ApplyLayout();
    // The kind of view and its title (a string id), then its layout once the view is there.
    void ApplyViewData(int nTradeType, UINT nTitle);
    // No price column and no limit-all button; the send button moves into its place.
    void ApplyAfterHoursLayout();
    void MoveButton(UINT nId, int dx);
    void HideButton(UINT nId);
    afx_msg void OnCheckAll();
    afx_msg void OnClearAll();
    afx_msg void OnCheckKind5();
    afx_msg void OnCheckKind0();
    void CheckKind(int nKind);
    DECLARE_MESSAGE_MAP()
    // Kinds of buttons 1113 and 1114.
    int m_nKind1113 = 5;
    int m_nKind1114 = 0;
    CXTButton m_kitButtons[6];
};

class CViewHoldingBuy : public CViewHoldingSell
{
    DECLARE_DYNCREATE(CViewHoldingBuy)
public:
    CViewHoldingBuy();
    void SetViewData(int nTradeType) override;
    BOOL AddHoldingRow(COrder* pOrder) override;

protected:
    void ApplyLayout() override;
};

class CViewTodayDeal : public CViewHoldingSell
{
    DECLARE_DYNCREATE(CViewTodayDeal)
public:
    CViewTodayDeal();
    void SetViewData(int nTradeType) override;
    BOOL AddHoldingRow(COrder* pOrder) override;

protected:
    void ApplyLayout() override;
};
