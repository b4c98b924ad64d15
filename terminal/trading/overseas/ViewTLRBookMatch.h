#pragma once
// The overseas historical fills of a date range: CViewTLRBookMatch (form 493, the accounts
// group's 歷史成交) with a summary per currency (bought, sold, net) under the grid and its CSV
// button, and CViewHKBookMatch, the older Hong Kong one (its own form 496, laid out like 493).
#include <KRProxy2.h>
#include <XTListCtrl.h>

#include "ColorStatic.h"
#include "ViewOverseasReport.h"
#include "ViewTLRMatch.h"
#include "ViewTitleReport.h"

#define IDD_VIEW_TLRBOOKMATCH 493
#define IDD_VIEW_HKBOOKMATCH 496

extern const VIEW_GRID_COLUMN g_viewTLRBookMatchColumns[10];
extern const VIEW_GRID_COLUMN g_viewHKBookMatchColumns[7];

class CViewTLRBookMatch : public CViewOverseasReport<CViewTitleReport>
{
    DECLARE_DYNCREATE(CViewTLRBookMatch)
public:
    CViewTLRBookMatch();

    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void ClearRows() override;
    // The fills of the pickers' range (kind 99); 1 when the grid was rebuilt.
    int RunQuery() override;
    // The rows of a typed result and their sums: a record that cannot be imported is neither
    // shown nor summed.
    int FillRows(const ITSResultHKHisMatch& result);
    void RefreshSummary();
    // The grid and the summary list under it.
    void Relayout() override;

    CXTListCtrl& GetSummaryList() { return m_wndSummary; }
    const CFillSummary& GetSummary() const { return m_summary; }

protected:
    void CreateTitleControls() override;
    // The summary list's columns, then its lines.
    void OnGridReady() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CColorStatic m_wndUntil;
    CXTListCtrl m_wndSummary;
    CFillSummary m_summary;
};

class CViewHKBookMatch : public CViewTitleReport
{
    DECLARE_DYNCREATE(CViewHKBookMatch)
public:
    CViewHKBookMatch();
    // The form (the base's empty form 426 leaves the view without its query bar).
    explicit CViewHKBookMatch(UINT nIDTemplate);

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    // The fills of the pickers' range (kind 0); 0 without a trade kind chosen.
    int RunQuery() override;
    // The rows of a typed result; the first record that cannot be imported ends the fill with 0.
    int FillRows(const ITSResultHKHisMatch& result);

    CComboBox& GetTradeKindList() { return m_wndKinds; }
    CXTListCtrl& GetSummaryList() { return m_wndSummary; }

protected:
    void CreateTitleControls() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    CColorStatic m_wndUntil;
    CComboBox m_wndKinds;
    CXTListCtrl m_wndSummary;
};
