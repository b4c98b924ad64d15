#pragma once
// The overseas order queries of the trading group: the day's orders (CViewTLRQuery, form 488;
// CViewHKQuery, the older Hong Kong one on form 429) and the reserved orders (CViewTLRQueryNext,
// form 492; CViewHKQueryNext) of the chosen account, with the open-orders filter, ticked cancels,
// the rows' cancel, modify and re-order buttons and the failed orders' status links.
#include <KRProxy2.h>

#include "ViewOverseasReport.h"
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

class CViewTLRQuery : public CViewOverseasReport<CViewQuery>
{
    DECLARE_DYNCREATE(CViewTLRQuery)
public:
    CViewTLRQuery();

    int RunQuery() override;
    void CheckBySide(BOOL bBuy) override;
    virtual void FillFilterCombo();
    // The day's orders of the selected account; 1 when the grid was rebuilt.
    int QueryOrders();
    // The rows of a typed result (the filter applied); 1, 0 when a row could not be made.
    int FillRows(const ITSResultHKQueryOrder& result);

protected:
    void CreateTitleControls() override;
    // The filter's entries.
    void OnGridReady() override;
    void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify) override;
};

// What a Hong Kong order query names: its title, columns, request, rows and row class.
struct VIEW_HK_QUERY;

// The Hong Kong order queries on the securities query form (429), the day's and the reserved
// orders: the title, the columns made once at creation, the request of the view's trade type
// with the reply time without caption, the rows with the open-orders filter, the rows ticked by
// side and the failed orders' status links.
template <class TBase>
class CViewHKOrderQuery : public TBase
{
public:
    explicit CViewHKOrderQuery(const VIEW_HK_QUERY& kind);

    void SetViewData(int nTradeType) override;
    int QueryStockOrders() override;
    void CheckBySide(BOOL bBuy) override;
    // The rows of a typed result (the filter applied); 1.
    int FillRows(const ITSResultHKQueryOrder& result);

protected:
    void SetupQueryColumns() override {}
    void OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    const VIEW_HK_QUERY& m_kind;
};

extern template class CViewHKOrderQuery<CViewQuery>;
extern template class CViewHKOrderQuery<CViewQueryNext>;

class CViewHKQuery : public CViewHKOrderQuery<CViewQuery>
{
    DECLARE_DYNCREATE(CViewHKQuery)
public:
    CViewHKQuery();

    void ApplyTradeKind(int nKind) override;
};

class CViewTLRQueryNext : public CViewOverseasReport<CViewQueryNext>
{
    DECLARE_DYNCREATE(CViewTLRQueryNext)
public:
    CViewTLRQueryNext();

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
};

class CViewHKQueryNext : public CViewHKOrderQuery<CViewQueryNext>
{
    DECLARE_DYNCREATE(CViewHKQueryNext)
public:
    CViewHKQueryNext();

    void ApplyTradeKind(int nKind) override;
};
