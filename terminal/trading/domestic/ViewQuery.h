#pragma once
// CViewQuery: today's orders of the chosen account (securities, or futures and options) with
// their actions: cancel, reduce the quantity and chase the price; ticked rows cancelled together.
// CViewQueryNext: the reserved orders of the account with the same grid and actions.
#include "ViewTitleReport.h"

class COrder;
class COvtView;

#define IDD_VIEW_QUERY 429
#define IDC_QUERY_TRADEKIND 1242
#define IDC_QUERY_FILTER 1243
#define IDC_QUERY_CHECKALL 1111
#define IDC_QUERY_CLEARALL 1112
#define IDC_QUERY_CHECKBUY 1113
#define IDC_QUERY_CHECKSELL 1114
#define IDC_QUERY_CANCEL 1115
// Row actions (also the string ids of their texts).
#define ID_ROW_CANCEL 6901
#define ID_ROW_CHANGEQTY 6902
#define ID_ROW_CHASE 6903

// The securities and futures/options order-query columns.
extern const VIEW_GRID_COLUMN g_viewQueryStockColumns[11];
extern const VIEW_GRID_COLUMN g_viewQueryFutOptColumns[14];

class CViewQuery : public CViewTitleReport
{
    DECLARE_DYNCREATE(CViewQuery)
public:
    CViewQuery();
    explicit CViewQuery(UINT nIDTemplate);
    ~CViewQuery() override;

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    // 1 when the grid was rebuilt, 0 on any failure (rows and time stay).
    int RunQuery() override;
    // A futures/options view lists the futures and options accounts only.
    BOOL IsAccountAccepted(const CAccountInfo* pAccount) override;
    virtual int QueryStockOrders();
    virtual int QueryFutOptOrders();
    // Ticks the securities rows of one side and clears the others.
    virtual void CheckBySide(BOOL bBuy);
    virtual void ApplyTradeKind(int nKind);

    BOOL IsStockView() const;
    CComboBox& GetTradeKindList() { return m_wndKinds; }
    CComboBox& GetFilterList() { return m_wndFilter; }
    int GetButtonGap() const { return m_nGap; }
    // The button descriptors a row gets for its order's action flags (the caller frees them).
    static void MakeRowButtons(int nActionFlags, CPtrArray& buttons);
    static void FreeRowButtons(CPtrArray& buttons);
    // A framed row button of that id and icon.
    static void AddRowButton(CPtrArray& buttons, int nID, int nIcon);

protected:
    void CreateTitleControls() override;
    // Builds the rows of a typed result's orders (each made by pMake from the record index);
    // returns 1.
    int RebuildRows(int nCount, COrder* (*pMake)(const void* pResult, int nIndex), const void* pResult);
    // With a trade kind chosen, the selected account's query of a record; then the reply time and
    // the rows of the typed result's orders (made by pMakeOrder). 0 when nothing came.
    template <class Info, class Typed>
    int QueryRows(BOOL (*pRequest)(IKRTradeObj*, ITSRequest**, const Info*), const Info& info,
                  BOOL (*pResult)(ITSResult*, Typed*), COrder* (*pMakeOrder)(const void*, int))
    {
        Typed typed;
        CAccountQuery call;
        if (m_wndKinds.GetSafeHwnd() == NULL || m_wndKinds.GetCurSel() < 0 ||
            !call.Ask(this, pRequest, &info, pResult, typed))
            return 0;
        ShowResultTime(typed.GetTime());
        return RebuildRows(typed.GetCount(), pMakeOrder, &typed);
    }
    COvtView* FindHost() const;
    // The selected account's id, text and key on an order; FALSE without a selected account.
    BOOL StampAccount(COrder* pOrder) const;
    void MeasureGap();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    afx_msg void OnTradeKindChange();
    afx_msg void OnCheckAll();
    afx_msg void OnClearAll();
    afx_msg void OnCheckBuy();
    afx_msg void OnCheckSell();
    afx_msg void OnCancelChecked();
    DECLARE_MESSAGE_MAP()

    LRESULT OnRowAction(XTP_NM_REPORTRECORDITEM* pNotify);
    virtual void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify);
    // The query type's own request: 1 today's orders, 0 reserved orders.
    virtual int OrderKind() const { return 1; }

    // The grid's columns at the initial update (by trade kind in the base).
    virtual void SetupQueryColumns();
    // Ticks the rows of that row class whose order is of one side ('B' or 'S') and clears the
    // others; then re-populates.
    void CheckSideOfRows(CRuntimeClass* pRowClass, BOOL bBuy);
    // Takes over the form's filter, selection and cancel buttons.
    void SubclassQueryControls();

    CComboBox m_wndKinds;
    CComboBox m_wndFilter;
    CXTButton m_btnCheckBuy;
    CXTButton m_btnCheckSell;
    CXTButton m_btnCheckAll;
    CXTButton m_btnClearAll;
    CXTButton m_btnCancel;
    int m_nGap = 0;
};

class CViewQueryNext : public CViewQuery
{
    DECLARE_DYNCREATE(CViewQueryNext)
public:
    CViewQueryNext();
    explicit CViewQueryNext(UINT nIDTemplate);

    void SetViewData(int nTradeType) override;
    int QueryStockOrders() override;
    int QueryFutOptOrders() override;
    void ApplyTradeKind(int nKind) override;

protected:
    int OrderKind() const override { return 0; }
};
