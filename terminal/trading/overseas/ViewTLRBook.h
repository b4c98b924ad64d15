#pragma once
// The overseas trade statements of one trade date: CViewTLRBook (form 495, the accounts group's
// 買賣報告書) with a total row per currency after the lines and its CSV button, and CViewHKBook,
// the older Hong Kong one on the statement list of CViewBookStock with a summary list per
// currency (bought, sold, net).
#include <KRProxy2.h>

#include <vector>

#include "ViewBookStock.h"
#include "ViewOverseasReport.h"

#define IDD_VIEW_TLRBOOK 495

extern const VIEW_GRID_COLUMN g_viewTLRBookColumns[17];
extern const VIEW_LIST_COLUMN g_viewHKBookColumns[12];

// The statement's sums per currency in order of first appearance: the eight charges and the
// market of the currency's last line.
class CStatementTotals
{
public:
    struct Total
    {
        CString strCurrency;
        CString strMarket;
        double dCharges[KRP_TRANS_CHARGES] = {};
    };
    void Clear() { m_totals.clear(); }
    // A line's charges to its currency (names compared exactly).
    void Add(const COrder& line);
    const std::vector<Total>& GetTotals() const { return m_totals; }
    // The total row's order of a currency: symbol "--", side 'N', -1 quantity, price and amount,
    // settlement date -1 and source "--".
    static COrder* MakeTotalOrder(const Total& total);

private:
    std::vector<Total> m_totals;
};

class CViewTLRBook : public CViewOverseasReport<CViewQuery>
{
    DECLARE_DYNCREATE(CViewTLRBook)
public:
    CViewTLRBook();

    void ClearRows() override;
    // The statement of the picked date (both ends); 1 when the grid was rebuilt.
    int RunQuery() override;
    // The lines and a total row per currency; a record that cannot be imported is neither shown
    // nor summed; 0 when a row cannot be made (no total rows, grid not populated).
    int FillRows(const ITSResultHKQueryTrans& result);

    const CStatementTotals& GetTotals() const { return m_totals; }

protected:
    void CreateTitleControls() override;

    CStatementTotals m_totals;
};

class CViewHKBook : public CViewBookStock
{
    DECLARE_DYNCREATE(CViewHKBook)
public:
    CViewHKBook();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    void ClearRows() override;
    BOOL AddOrderRow(COrder* pOrder) override;
    void Relayout(int cx, int cy) override;
    void SortByColumn(int nColumn, BOOL bAscending) override;
    // Quantity, price, amount, fee, other fees and net sort as numbers.
    int SortTypeOf(int nColumn) const override;
    // The statement of the picked date (both ends).
    int RunQuery() override;
    virtual int FillRows(const ITSResultHKQueryTrans& result);
    void RefreshSummary();

    CXTListCtrl& GetSummaryList() { return m_wndTotals; }
    struct Sum
    {
        CString strCurrency;
        double dPaid = 0.0;       // net amounts of 0 or less
        double dReceived = 0.0;   // net amounts above 0
    };
    const std::vector<Sum>& GetSums() const { return m_sums; }

protected:
    afx_msg void OnQueryStatement();
    DECLARE_MESSAGE_MAP()

    std::vector<Sum> m_sums;
};
