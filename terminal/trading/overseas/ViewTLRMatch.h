#pragma once
// The overseas fill reports: the day's fills of an overseas account, one line per fill, with the
// trade fee of an order shown on its latest fill and a summary per currency (bought, sold, net,
// fees) under them. CViewTLRMatch (form 489) shows them in the order grid, CViewHKMatch (the
// older Hong Kong one, form 431 of CViewMatch) in a list.
#include <KRProxy2.h>

#include <utility>
#include <vector>

#include "ViewMatch.h"
#include "ViewOverseasReport.h"

class CTLRMatch;

#define IDD_VIEW_TLRMATCH 489

extern const VIEW_GRID_COLUMN g_viewTLRMatchColumns[12];
extern const VIEW_LIST_COLUMN g_viewHKMatchColumns[10];

// The per-currency sums of a fill report: currencies in order of first appearance, each with
// its bought and sold amounts and its fees.
class CFillSummary
{
public:
    struct Line
    {
        CString strCurrency;
        double dBuy = 0.0;
        double dSell = 0.0;
        double dFee = 0.0;
    };
    void Clear() { m_lines.clear(); }
    // A fill's amount (to the side's sum; another side adds to neither) and its fee.
    void Add(const CString& strCurrency, char cSide, double dAmount, double dFee);
    const std::vector<Line>& GetLines() const { return m_lines; }
    // The summary list's rows: label and value columns (the label strings of currency, buy, sell,
    // net and fee; a fee label of 0 ends the line with the net), amounts "%.2f" through the order's
    // number text; nNote a last column's string (0: none). The list is shown only with rows.
    void Fill(CListCtrl& list, const UINT (&labels)[5], UINT nNote) const;

private:
    std::vector<Line> m_lines;
};

class CViewTLRMatch : public CViewOverseasReport<CViewTitleReport>
{
    DECLARE_DYNCREATE(CViewTLRMatch)
public:
    CViewTLRMatch();

    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void ClearRows() override;
    int RunQuery() override;
    int FillRows(const ITSResultHKQueryMatch& result);
    void RefreshSummary();
    // The grid and the summary list under it.
    void Relayout() override;

    CListCtrl& GetSummaryList() { return m_wndSummary; }
    const CFillSummary& GetSummary() const { return m_summary; }

protected:
    // The summary list's columns, its lines and the layout.
    void OnGridReady() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The fee of the latest earlier fill of the same order moves to this one (that row's fee cell
    // is emptied); the index of the order number's entry, whose row the caller sets.
    size_t MergeOrderFees(COrder& order);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CListCtrl m_wndSummary;
    BOOL m_bSummaryColumns = FALSE;
    CFillSummary m_summary;
    // The latest row of each order number in the current fill.
    std::vector<std::pair<CString, CTLRMatch*>> m_latest;
};

class CViewHKMatch : public CViewMatch
{
    DECLARE_DYNCREATE(CViewHKMatch)
public:
    CViewHKMatch();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    void ClearRows() override;
    BOOL AddOrderRow(COrder* pOrder) override;
    void Relayout(int cx, int cy) override;
    void SortByColumn(int nColumn, BOOL bAscending) override;
    // Volume, price, amount and fee sort as numbers.
    int SortTypeOf(int nColumn) const override;
    int RunQuery() override;
    int FillRows(const ITSResultHKQueryMatch& result);
    void RefreshSummary();

    const CFillSummary& GetSummary() const { return m_summary; }

protected:
    CFillSummary m_summary;
    BOOL m_bFirstUpdate = TRUE;
};
