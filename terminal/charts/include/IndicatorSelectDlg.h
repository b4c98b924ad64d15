#pragma once
// CIndicatorSelectDlg (341): picks the indicator of one entry of the K-line chart from a numbered
// list of every offered indicator and edits its parameters; adds or changes a sub-chart.
#include <afxwin.h>

#include "IndicatorEditorDlg.h"
#include "NumberedListBox.h"

class CKChartModeData;

class CIndicatorSelectDlg : public CIndicatorEditorDlg
{
public:
    enum { IDD = 341 };
    enum { IDC_LIST = 1201 };
    // Posted by the list when a typed number selects an item.
    enum { WM_LIST_TYPED = WM_USER + 500 };

    explicit CIndicatorSelectDlg(CWnd* pParent = nullptr);
    ~CIndicatorSelectDlg() override;

    // Copies entry nIndex of the settings' current frequency, keeps the settings and that
    // frequency and notes whether the entry is shown.
    void SetEntry(CKChartModeData& settings, int nIndex);
    // After OK: the entry back into the kept entry index of the current frequency.
    void ApplyEntry(CKChartModeData& settings);

    int GetSelectedIndex() const { return m_nSelected; }
    // The id of the selected item; -1 without one.
    int GetSelectedID() const;
    CNumberedListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL IsParamDialog() const override { return FALSE; }
    int GetSymbolRowID() const override;
    void GetFallbackParams(int nID, int v[3]) override;
    // The editor of the list item (none: every row and the symbol row hidden).
    void ShowItem(int nItem);
    afx_msg void OnListSelChange();
    afx_msg LRESULT OnListTyped(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CNumberedListBox m_list;
    CKChartModeData* m_pSettings;
    int m_nFreq;
    int m_nIndex;
    int m_nSelected;
    int m_nGroupCode;
    int m_nGroupCount[5];
    int m_nGroupStart[5];
    BOOL m_bNotShown;
};
