#pragma once
// CViewMatch: today's fills of the chosen account, securities with a totals line (buy and sell
// amounts, net, fees, taxes) or futures and options.
#include <XTListCtrl.h>

#include "ViewTitleListView.h"

#define IDD_VIEW_MATCH 431
#define IDC_VIEW_TOTALS 1202
#define IDC_MATCH_TRADEKIND 1243

extern const VIEW_LIST_COLUMN g_viewMatchStockColumns[10];
extern const VIEW_LIST_COLUMN g_viewMatchFutOptColumns[10];

// The totals lines of the list views: a header-less owner-drawn list (1202) whose rows refuse
// selection and whose values are written with a format through the number text.
class CViewTotalsList : public CXTListCtrl
{
public:
    // Columns (format, width) and one or more rows.
    BOOL Setup(const int* pFormats, const int* pWidths, int nColumns, int nRows);
    void SetLabel(int nRow, int nColumn, UINT nString);
    // -1 gives an empty cell.
    void SetValue(int nRow, int nColumn, double dValue, LPCTSTR pszFormat);
    CString GetCellText(int nRow, int nColumn) { return GetItemText(nRow, nColumn); }
};

class CViewMatch : public CViewTitleListView
{
    DECLARE_DYNCREATE(CViewMatch)
public:
    CViewMatch();
    explicit CViewMatch(UINT nIDTemplate);

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    void ClearRows() override;
    BOOL AddOrderRow(COrder* pOrder) override;
    void Relayout(int cx, int cy) override;
    int RunQuery() override;

    BOOL IsStockView() const;
    CViewTotalsList& GetTotals() { return m_wndTotals; }
    CComboBox& GetTradeKindList() { return m_wndKinds; }
    // Buy amount, sell amount, net, fees, taxes into the totals line.
    void SetTotals(double dBuy, double dSell, double dFee, double dTax);

protected:
    void CreateTitleControls() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int QueryStockFills();
    int QueryFutOptFills();
    // A futures/options fill row: its date and time, then its order's fields.
    BOOL AddFutOptRow(COrder* pOrder);
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    CViewTotalsList m_wndTotals;
    CComboBox m_wndKinds;
    BOOL m_bColumns = FALSE;
};

// The measure and draw messages of a view's totals list (control 1202): item height 1.6 times
// "國", drawn by the view's DrawListItem. TRUE when the message was the list's.
BOOL ViewTotalsMessage(CViewTitleBase* pView, CListCtrl& totals, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* pResult);
