#pragma once
// CViewOverseasReport: the overseas account views on their own forms with the order grid (the
// day's and reserved orders, fills, historical orders and fills, statements, reference rates):
// the view title, the form's title line, the grid's columns at each initial update, the query
// button, the grid laid out above the footer strip and, for the account history views, the CSV
// button with the narrowing query bar. The views give a table of what differs.
#include "ViewCsvButton.h"
#include "ViewHistory.h"
#include "ViewQuery.h"
#include "ViewTitleReport.h"

// The CSV button and query bar of an account history view.
struct VIEW_HISTORY_BAR
{
    int nProductColumn;   // the export's product code after this item (-1: none)
    UINT ids[4];          // the query bar's controls from the left (0 ends them)
    UINT nWithSecond;     // a control that goes with the second (0: none)
    BOOL bDateRange;      // a query needs the pickers' dates in order
};

// What an overseas view names: its title string, the form's line that takes the time label, the
// grid's columns and the CSV button's bar (null: no CSV button).
struct VIEW_OVERSEAS_FORM
{
    UINT nTitle;
    UINT nTimeLabel;
    const VIEW_GRID_COLUMN* pColumns;
    int nColumns;
    const VIEW_HISTORY_BAR* pBar;
};

template <class TBase>
class CViewOverseasReport : public TBase
{
public:
    // The view of form nIDTemplate; the automatic query on.
    CViewOverseasReport(UINT nIDTemplate, const VIEW_OVERSEAS_FORM& form);

    // The trade type and the view title.
    void SetViewData(int nTradeType) override;
    // The report's initial update; with a grid: the rows cleared, the columns made, OnGridReady,
    // then the CSV button put where its marker was.
    void OnInitialUpdate() override;
    // The grid above the footer strip.
    virtual void Relayout();
    // The query bar narrowed to a view of width cx (nothing without the CSV button).
    void LayoutQueryBar(int cx);
    CViewCsvButton& GetCsvButton() { return m_csv; }

protected:
    // The form's controls with the title line, the time label on the form's line.
    void CreateTitleControls() override;
    // The view's own steps after the columns of an initial update.
    virtual void OnGridReady() {}
    // The selected account's query: ask(typed), then the time after "查詢時間", the rows of pFill
    // and, when they were filled (1), the layout. 0 when nothing came.
    template <class View, class Typed, class Ask>
    int QueryAndFill(Ask ask, int (View::*pFill)(const Typed&))
    {
        Typed typed;
        if (!ask(typed))
            return 0;
        ViewShowQueryTime(*this, 57750, typed.GetTime());
        const int nResult = (static_cast<View*>(this)->*pFill)(typed);
        if (nResult == 1)
            Relayout();
        return nResult;
    }

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    afx_msg void OnExportCsv();
    DECLARE_MESSAGE_MAP()

    const VIEW_OVERSEAS_FORM& m_form;
    CViewCsvButton m_csv;
};

extern template class CViewOverseasReport<CViewTitleReport>;
extern template class CViewOverseasReport<CViewQuery>;
extern template class CViewOverseasReport<CViewQueryNext>;
