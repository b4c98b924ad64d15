#pragma once
// The overseas order queries of the trading group: the day's orders (CViewTLRQuery, form 488;
// CViewHKQuery, the older Hong Kong one on form 429) and the reserved orders (CViewTLRQueryNext,
// form 492; CViewHKQueryNext) of the chosen account, with the open-orders filter, ticked cancels,
// the rows' cancel, modify and re-order buttons and the failed orders' status links.
#include <KRProxy2.h>

#include "ViewQuery.h"

#define IDD_VIEW_TLRQUERY 488
#define IDD_VIEW_TLRQUERYNEXT 492
// The reserved orders' second cancel action.
#define ID_ROW_CANCELRESERVED 6906

extern const VIEW_GRID_COLUMN g_viewTLRQueryColumns[15];
extern const VIEW_GRID_COLUMN g_viewHKQueryColumns[14];
extern const VIEW_GRID_COLUMN g_viewTLRQueryNextColumns[12];
extern const VIEW_GRID_COLUMN g_viewHKQueryNextColumns[11];

// "code:message" of an order's message as two labelled lines (a text without ':' stays).
CString FormatOrderErrorText(const COrder& order);

class CViewTLRQuery : public CViewQuery
{
    DECLARE_DYNCREATE(CViewTLRQuery)
public:
    CViewTLRQuery();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    int RunQuery() override;
    void CheckBySide(BOOL bBuy) override;
    virtual void FillFilterCombo();
    // The day's orders of the selected account; 1 when the grid was rebuilt.
    int QueryOrders();
    // The rows of a typed result (the filter applied); 1, 0 when a row could not be made.
    int FillRows(const ITSResultHKQueryOrder& result);

protected:
    void CreateTitleControls() override;
    void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify) override;
    // The grid between the title line and the footer strip.
    void Relayout();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CViewHKQuery : public CViewQuery
{
    DECLARE_DYNCREATE(CViewHKQuery)
public:
    CViewHKQuery();

    void SetViewData(int nTradeType) override;
    int QueryStockOrders() override;
    void CheckBySide(BOOL bBuy) override;
    void ApplyTradeKind(int nKind) override;
    int FillRows(const ITSResultHKQueryOrder& result);

protected:
    void SetupQueryColumns() override {}
    void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

class CViewTLRQueryNext : public CViewQueryNext
{
    DECLARE_DYNCREATE(CViewTLRQueryNext)
public:
    CViewTLRQueryNext();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    int RunQuery() override;
    void CheckBySide(BOOL bBuy) override;
    int FillRows(const ITSResultHKQueryPreOrder& result);
    // The buttons of a reserved order's action flags: 6901 (bit 0), 6902 (bit 1), 6906 (bit 3).
    static void MakeReservedButtons(int nActionFlags, CPtrArray& buttons);

protected:
    void CreateTitleControls() override;
    void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT OnReservedRowAction(XTP_NM_REPORTRECORDITEM* pNotify);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CViewHKQueryNext : public CViewQueryNext
{
    DECLARE_DYNCREATE(CViewHKQueryNext)
public:
    CViewHKQueryNext();

    void SetViewData(int nTradeType) override;
    int QueryStockOrders() override;
    void CheckBySide(BOOL bBuy) override;
    void ApplyTradeKind(int nKind) override;
    int FillRows(const ITSResultHKQueryPreOrder& result);

protected:
    void SetupQueryColumns() override {}
    void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};
