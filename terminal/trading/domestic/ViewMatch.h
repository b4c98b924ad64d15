#pragma once
// CViewMatch: today's fills of the chosen account, securities with a totals line (buy and sell
// amounts, net, fees, taxes) or futures and options.
#include <XTListCtrl.h>

#include "ViewTitleListView.h"

#define IDD_VIEW_MATCH 431
#define IDC_MATCH_TRADEKIND 1243

extern const VIEW_LIST_COLUMN g_viewMatchStockColumns[10];
extern const VIEW_LIST_COLUMN g_viewMatchFutOptColumns[10];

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
    // A futures/options view lists the futures and options accounts only.
    BOOL IsAccountAccepted(const CAccountInfo* pAccount) override;

    BOOL IsStockView() const;
    CComboBox& GetTradeKindList() { return m_wndKinds; }
    // Buy amount, sell amount, net, fees, taxes into the totals line.
    void SetTotals(double dBuy, double dSell, double dFee, double dTax);

protected:
    void CreateTitleControls() override;
    int QueryStockFills();
    int QueryFutOptFills();
    // A futures/options fill row: its date and time, then its order's fields.
    BOOL AddFutOptRow(COrder* pOrder);
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    CComboBox m_wndKinds;
    BOOL m_bColumns = FALSE;
};
