#pragma once
// CStrategySummaryDlg (dialog 457): the ten statistics of the multi-leg position, the curves
// with their colours (right-click to recolour) and the automatic recalculation (timer 2).
#include <XTResizeDialog.h>

#define IDD_STRATEGY_SUMMARY 457
#define IDC_SS_AUTO 1190
#define IDC_SS_INTERVAL 1121
#define IDC_SS_SPIN 1221
#define IDC_SS_RECALC 1120
#define IDC_SS_STATS 1201
#define IDC_SS_COLORS 1202
// The panels' message: wParam below 0x10000 a colour (row in the low word, colour in lParam),
// 0x10000 a recalculation.
#define WM_STRATEGY_PANEL 0x5B0
#define STRATEGY_PANEL_RECALC 0x10000

class CStrategySummaryDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CStrategySummaryDlg)
public:
    CStrategySummaryDlg();

    // The analysis panel told of recolouring and recalculation (null: none).
    void SetTarget(CWnd* pTarget) { m_pTarget = pTarget; }
    CWnd* GetTarget() const { return m_pTarget; }
    CListCtrl* GetStatsList() { return m_wndStats.GetSafeHwnd() != NULL ? &m_wndStats : NULL; }
    CListCtrl& GetColorList() { return m_wndColors; }
    // Automatic calculation on every quote: ticked with an interval of 0.
    BOOL IsAutoOnQuote() const;
    BOOL IsTimerRunning() const { return m_bTimer; }
    // Empties the colour list; adds a row in a colour.
    void ClearColors();
    void AddColorRow(LPCTSTR pszText, COLORREF cr);
    COLORREF GetRowColor(int nRow) const;
    // A colour chosen for a row: stored and told to the analysis panel.
    void ChooseColor(int nRow, COLORREF cr);
    // The row the colour pop-up was opened for.
    int GetColorRow() const { return m_nColorRow; }
    void RestartTimer();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnIntervalChange();
    afx_msg void OnAutoClicked();
    afx_msg void OnRecalc();
    afx_msg void OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColorRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColorCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The statistics' two columns share the list's width; the colour list's one column takes it.
    void FitColumns();
    CListCtrl m_wndStats;
    CListCtrl m_wndColors;
    CImageList m_rowImages;
    CWnd* m_pTarget;
    int m_nColorRow;
    BOOL m_bTimer;
    BOOL m_bFixingInterval;
};
