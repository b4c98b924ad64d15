#pragma once
// CIndicatorParamDlg (342): the three numbers and the text parameter of one indicator entry of
// the K-line chart's current frequency.
#include <afxwin.h>

#include "IndicatorEditorDlg.h"

class CKChartModeData;

class CIndicatorParamDlg : public CIndicatorEditorDlg
{
public:
    enum { IDD = 342 };

    explicit CIndicatorParamDlg(CWnd* pParent = nullptr);
    ~CIndicatorParamDlg() override;

    // Copies entry nIndex of the settings' current frequency into the dialog.
    void SetEntry(CKChartModeData& settings, int nIndex);
    // After OK: the dialog's entry back into the same entry of the current frequency.
    void ApplyEntry(CKChartModeData& settings);

    const CString& GetGroupName() const { return m_strGroupName; }
    const CString& GetIndicatorName() const { return m_strIndicatorName; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL IsParamDialog() const override { return TRUE; }

    int m_nIndex;
    CString m_strGroupName;
    CString m_strIndicatorName;
};
