#pragma once
// CStrategyAnalysisDlg (dialog 458): the legs as calculation items, the position's Greeks at the
// underlying price, the chart tab (payoff chart) and the numbers tab (values per price).
#include <XTHeaderCtrl.h>
#include <XTListCtrl.h>
#include <XTPTabControl.h>
#include <XTResizeDialog.h>

#include "StrategyChartWnd.h"
#include "StrategyLegList.h"

class COrder;
class CStrategySummaryDlg;

#define IDD_STRATEGY_ANALYSIS 458
#define IDC_SA_DELTA 1141
#define IDC_SA_NEUTRAL 1146
#define IDC_SA_DAYSLABEL 1147
#define IDC_SA_DAYS 1130
#define IDC_SA_SLIDER 6949
#define IDC_SA_MEASURE 1251
#define IDC_SA_CURVE 1252
#define IDC_SA_TABS 6946
#define IDC_SA_NUMBERS 0xE900

class CStrategyAnalysisDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CStrategyAnalysisDlg)
public:
    CStrategyAnalysisDlg();

    void SetSummary(CStrategySummaryDlg* pSummary) { m_pSummary = pSummary; }
    CStrategyLegList& GetLegList() { return m_legs; }
    void AddLeg(COrder* pOrder);
    void UpdateLeg(COrder* pOrder);
    void RemoveLeg(COrder* pOrder);
    void UpdatePrice(LPCSTR pszSymbol);
    // Calculates anew; with bShow the summary and the shown tab follow (bRebuild: the numbers'
    // rows are made anew).
    void Recalculate(BOOL bShow, BOOL bRebuild);
    void RefillCurveCombo();
    void FillSummary();
    void FillNumbers(BOOL bRebuild);
    void OnTabChanged();
    CStrategyChartWnd& GetChart() { return m_chart; }
    CXTListCtrl& GetNumbers() { return m_numbers; }
    CXTPTabControl& GetTabs() { return m_tabs; }
    int GetSliderMax() const;
    int GetSliderMin() const;
    // The statistics value texts of the summary's ten rows.
    static CString StatText(const CStrategyLegList& legs, int nRow);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnDestroy();
    afx_msg void OnMeasureChange();
    afx_msg void OnCurveChange();
    afx_msg void OnDaysChange();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnPanelMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ResetHoldingDays();
    void EnableDays(BOOL bEnable);
    int CurveHint(COrder* pOrder) const;
    BOOL IsChartTab() const { return m_tabs.GetSafeHwnd() == NULL || m_tabs.GetCurSel() <= 0; }

    CStrategyLegList m_legs;
    CStrategySummaryDlg* m_pSummary;
    CStrategyChartWnd m_chart;
    CXTListCtrl m_numbers;
    CXTHeaderCtrl m_header;
    CXTPTabControl m_tabs;
    BOOL m_bSettingDays;
};
