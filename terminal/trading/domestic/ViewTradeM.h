#pragma once
// CViewTradeM: the batch order view. The trade bar in batch mode hands it every order it composes
// (message 0x537, wParam -2); each checked order becomes a ticked row of the order grid under
// the bar, edited in place, sent with the other ticked rows in one call of the deal manager or
// on its own, or deleted. The rows and the keep-orders choice live in the view's element
// ("UserUI"/"KeepOrder", "Orders"). CViewHKTradeM and CViewTLRTradeM are the overseas kinds,
// CViewTradeMFutOpt the futures and options kind.
#include <XTButton.h>

#include "ViewTitleReport.h"
#include "ViewTrade.h"

class CStockTradeRec;
class CXTPReportRecord;
class CXTPReportRecordItem;
class CXTPReportColumn;

#define IDD_VIEW_TRADEM 428
// The form's buttons, the keep box and the placeholder of the grid's top edge.
#define IDC_TM_SELECTALL 1111
#define IDC_TM_CLEARALL 1112
#define IDC_TM_MARKET 1113
#define IDC_TM_SEND 1114
#define IDC_TM_DELETE 1115
#define IDC_TM_KEEP 1181
#define IDC_TM_PLACE 1156
// The row buttons.
#define ID_TM_ROW_DELETE 6905
#define ID_TM_ROW_SEND 6907

// Cells of the securities and overseas grids by item index.
enum
{
    TM_ITEM_CHECK = 0,
    TM_ITEM_BUTTONS,
    TM_ITEM_ACCOUNT,
    TM_ITEM_OT,
    TM_ITEM_SIDE,
    TM_ITEM_MARKET,
    TM_ITEM_SYMBOL,
    TM_ITEM_PRICENOW,
    TM_ITEM_VOLUME,
    TM_ITEM_PRICE,
    TM_ITEM_CURRENCY,
    TM_ITEM_LASTING,
};
// Cells of the futures and options grid.
enum
{
    TMF_ITEM_SIDE = 3,
    TMF_ITEM_PRODUCT,
    TMF_ITEM_PRICENOW,
    TMF_ITEM_VOLUME,
    TMF_ITEM_PRICE,
    TMF_ITEM_OPENCLOSE,
    TMF_ITEM_CONDITION,
};

class CStockKey;
// The pooled stock data object of a symbol when it carries quote data; null otherwise (a
// symbol the market data does not know).
CStockKey* ViewPooledQuoteKey(LPCTSTR pszSymbol);

class CViewTradeM : public CViewTrade
{
    DECLARE_DYNCREATE(CViewTradeM)
public:
    CViewTradeM();
    ~CViewTradeM() override;

    void SetViewData(int nTradeType) override;
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX) override;
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void PaintView() override;
    void OnInitialUpdate() override;
    // A row for the order (taken over, also on failure); 1, or 0 for no order.
    virtual int AddOrderRow(COrder* pOrder);
    // The grid's columns from the view's table; 0 when a column cannot be made.
    virtual int BuildColumns();
    // An order the trade bar composed (the bar keeps it): checked, then a copy is added. 1 when
    // a row was added.
    virtual int AddOrder(COrder* pOrder);
    // Every row to its market or limit price (button 1113).
    virtual void SetAllMarket();

    // Sends the ticked rows (button 1114); deletes them after asking (button 1115).
    void SendChecked();
    void DeleteChecked();
    // Row actions as the row buttons do them (6905 delete, 6907 send).
    void OnRowButton(CXTPReportRecord* pRow, int nId, LRESULT* pResult);
    void RemoveRow(CXTPReportRecord* pRow);
    void RemoveAllRows();
    // Price kinds of a row: limit-up (buy) or limit-down; market or limit for overseas rows.
    void SetLimitPrice(CXTPReportRecord* pRow, BOOL bBuy);
    void SetHKPriceKind(CXTPReportRecord* pRow, BOOL bMarket);
    // The order-type choices of a credit type.
    static void FillOTChoices(CXTPReportColumn* pColumn, int nCredit);

    int GetRowCount() const;
    CXTPReportRecord* GetRow(int nIndex) const;   // in the order the rows were added
    COrder* GetRowOrder(int nIndex) const;
    BOOL IsKeepAfterSend() const;
    void SetKeepAfterSend(BOOL bKeep);
    COvtReportCtrl& GetGrid() { return m_grid; }
    CXTButton& GetButton(UINT nId) { return m_buttons[nId - IDC_TM_SELECTALL]; }

protected:
    CViewTradeM(int nDealKind, int nPriceNowItem);
    // The row of an order (taken over).
    virtual CStockTradeRec* MakeRow(COrder* pOrder);
    // A changed cell value and a choice made in a cell; the choice answers whether it was handled.
    virtual void OnCellEdit(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem);
    virtual BOOL OnCellChoice(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem);
    // The market name of an order (from the markets given, or the trade-info cache for overseas).
    virtual void FillMarketName(COrder* pOrder, const CArray<CMarketInfo*, CMarketInfo*>& markets);
    // Adds the columns of a table; the picker and choice set-up is the caller's. 0 on a failure.
    BOOL AddTableColumns(const VIEW_GRID_COLUMN* pTable, int nCount);
    // A quantity cell's number as the order's quantity in units of nUnit; FALSE (text shown, cell
    // restored) when it is not a whole number.
    BOOL TakeVolume(COrder* pOrder, CXTPReportRecordItem* pItem, int nUnit);
    void FitAndPopulate(BOOL bFit);
    void LayoutGrid(int cx, int cy);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnCommandButton(UINT nId);
    afx_msg LRESULT OnBatchNotice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridButton(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridChoice(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridValueChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    COvtReportCtrl m_grid;
    CXTButton m_buttons[5];
    CButton m_wndKeep;
    CPtrArray m_rowButtons;
    int m_nPriceNowItem;
    // The futures and options grid (no order types, rows kept when the service goes).
    BOOL m_bFutOptGrid = FALSE;
};

class CViewHKTradeM : public CViewTradeM
{
    DECLARE_DYNCREATE(CViewHKTradeM)
public:
    CViewHKTradeM();
    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    void SetAllMarket() override;
};

class CViewTLRTradeM : public CViewHKTradeM
{
    DECLARE_DYNCREATE(CViewTLRTradeM)
public:
    CViewTLRTradeM();
    int BuildColumns() override;
    void SetAllMarket() override;

protected:
    CStockTradeRec* MakeRow(COrder* pOrder) override;
    void OnCellEdit(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem) override;
    BOOL OnCellChoice(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem) override;
};

class CViewTradeMFutOpt : public CViewTradeM
{
    DECLARE_DYNCREATE(CViewTradeMFutOpt)
public:
    CViewTradeMFutOpt();
    void SetViewData(int nTradeType) override;
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    int BuildColumns() override;
    int AddOrder(COrder* pOrder) override;
    void SetAllMarket() override;
    // Market (empty price text) or limit at the symbol's current price.
    void SetPriceKind(CXTPReportRecord* pRow, BOOL bMarket);

protected:
    void OnCellEdit(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem) override;
    BOOL OnCellChoice(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem) override;
    void FillMarketName(COrder* pOrder, const CArray<CMarketInfo*, CMarketInfo*>& markets) override;
};
