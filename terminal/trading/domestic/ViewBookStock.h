#pragma once
// CViewBookStock: the securities statement of a date range with its totals (paid, received,
// net). CViewBookRate: the margin positions with their maintenance ratios, refreshed from live
// quotes, and the account's ratio and credit lines.
#include "ViewMatch.h"

#define IDD_VIEW_BOOKSTOCK 441
#define IDD_VIEW_BOOKRATE 442
#define IDC_BOOK_FROM 1270
#define IDC_BOOK_TO 1271

extern const VIEW_LIST_COLUMN g_viewBookStockColumns[15];
extern const VIEW_LIST_COLUMN g_viewBookRateColumns[9];

class CViewBookStock : public CViewTitleListView
{
    DECLARE_DYNCREATE(CViewBookStock)
public:
    CViewBookStock();
    explicit CViewBookStock(UINT nIDTemplate);

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    void ClearRows() override;
    BOOL AddOrderRow(COrder* pOrder) override;
    void Relayout(int cx, int cy) override;
    int RunQuery() override;

    // The pickers' dates (yyyymmdd); 0 without the picker.
    int GetDate(UINT nPicker) const;
    BOOL SetDate(UINT nPicker, int nDate);
    void SetTotals(int nPaid, int nReceived);

protected:
    void CreateTitleControls() override;
    virtual void SetupTotals();
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    BOOL m_bColumns = FALSE;
};

class CViewBookRate : public CViewBookStock
{
    DECLARE_DYNCREATE(CViewBookRate)
public:
    CViewBookRate();

    void SetViewData(int nTradeType) override;
    void ClearRows() override;
    BOOL AddOrderRow(COrder* pOrder) override;
    void Relayout(int cx, int cy) override;
    int RunQuery() override;

    // The live price of a symbol into its rows, then the account ratio; FALSE when the symbol is
    // not pooled or the list is empty.
    BOOL UpdatePrice(LPCTSTR pszSymbol);
    // The reference ratio of a row's order at its stored price ("%.2f", or "0").
    static CString RefRatioText(const COrder& order);
    // 100 x (financed value + short guarantees) / (financing + short value) of the rows at their
    // stored prices; 0 when the denominator is 0.
    double CalcAccountRatio();
    static BOOL IsFinanced(const COrder& order);

protected:
    void SetupTotals() override;
    // Doubles the figures' list for its two rows and puts the positions right below it.
    void PlaceFigures();
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnQueryRate();
    DECLARE_MESSAGE_MAP()
};
