// CKChartSubChartPage: page "副圖設定(&B)" (dialog 320) of the K-line chart settings: per
// frequency five sub-charts, each an indicator of the catalogue with its parameters, and the
// news flag (CSubChartEditor); written to every frequency on save and on leaving.
#pragma once

#include "KChartSheetPage.h"
#include "SubChartEditor.h"

class CKChartSubChartPage : public CKChartSheetPage
{
public:
    enum
    {
        IDD = 320,
        IDC_FIRST_BOX = CSubChartEditor::IDC_FIRST_BOX,
        IDC_FIRST_LABEL = CSubChartEditor::IDC_FIRST_LABEL,
        IDC_FIRST_SPIN = CSubChartEditor::IDC_FIRST_SPIN,
        IDC_FIRST_TEXT = CSubChartEditor::IDC_FIRST_TEXT,
        IDC_FIRST_TEXT_LABEL = CSubChartEditor::IDC_FIRST_TEXT_LABEL,
        IDC_FIRST_SEARCH = CSubChartEditor::IDC_FIRST_SEARCH,
        IDC_FIRST_CHECK = CSubChartEditor::IDC_FIRST_CHECK,
        IDC_FIRST_INDICATOR = CSubChartEditor::IDC_FIRST_INDICATOR,
        IDC_FIRST_GROUP = CSubChartEditor::IDC_FIRST_GROUP,
        IDC_FREQ = CSubChartEditor::IDC_FREQ,
        IDC_APPLY_ALL = CSubChartEditor::IDC_APPLY_ALL,
        ENTRY_COUNT = SUBCHART_ENTRY_COUNT,
    };
    explicit CKChartSubChartPage(CKChartModeData* pData);

    void LoadSettings() override;
    BOOL SaveSettings() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CSubChartRow& GetRow(int nRow) const { return m_sub.GetRow(nRow); }
    CSubChartParamEditor& GetEditor() { return m_sub.GetEditor(); }
    COVSpinBox& GetBox(int i) { return m_sub.GetBox(i); }
    const CString& GetEditedText(int nEntry) const { return m_sub.GetEditedText(nEntry); }
    const int* GetCatalogueCounts() const { return m_sub.GetCatalogueCounts(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

private:
    CSubChartEditor m_sub;
};
