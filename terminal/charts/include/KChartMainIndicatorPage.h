// CKChartMainIndicatorPage: page "主圖指標(&I)" (dialog 319) of the K-line chart settings: per
// frequency the overlays of the main chart (six averages, the alligator, the average channel,
// the band and the SAR), kept in rows of the page and written to every frequency on save.
#pragma once

#include "KChartOverlayEditor.h"
#include "KChartSheetPage.h"

class CKChartMainIndicatorPage : public CKChartSheetPage
{
public:
    enum
    {
        IDD = 319,
        IDC_FIRST_BOX = CKChartOverlayEditor::IDC_FIRST_BOX,
        IDC_FIRST_CHECK = CKChartOverlayEditor::IDC_FIRST_CHECK,
        IDC_SAR_CHECK = CKChartOverlayEditor::IDC_SAR_CHECK,
        IDC_APPLY_ALL = 1101,
        IDC_FREQ = 1241,
    };
    explicit CKChartMainIndicatorPage(CKChartModeData* pData);

    void LoadSettings() override;
    BOOL SaveSettings() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    const KChartOverlayRow& GetRow(int nRow) const { return m_editor.GetRow(nRow); }
    int GetShownRow() const { return m_nShownRow; }
    COVSpinBox& GetBox(int i) { return m_editor.GetBox(i); }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnCheck(UINT nID);
    afx_msg void OnFreqDropDown();
    afx_msg void OnFreqChanged();
    afx_msg void OnApplyAll();
    DECLARE_MESSAGE_MAP()

private:
    void ShowRow(int nRow);

    CKChartOverlayEditor m_editor;
    int m_nShownRow;
};
