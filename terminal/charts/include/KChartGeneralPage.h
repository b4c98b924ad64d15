// CKChartGeneralPage: page "一般(&G)" (dialog 317) of the K-line chart settings: the symbol (typed
// or searched), the watch list, the frequency, the lock, grid, high/low marks, line width, symbol
// codes, the rotation (3-180 s) and the fonts.
#pragma once

#include "KChartSheetPage.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"

class CKChartGeneralPage : public CKChartSheetPage
{
public:
    enum
    {
        IDD = 317,
        IDC_SYMBOL = 1121,
        IDC_LIST_NAME = 1122,
        IDC_CYCLE_TIME = 1123,
        IDC_SEARCH = 1101,
        IDC_CHOOSE_LIST = 1102,
        IDC_LOCK = 1161,
        IDC_UNLOCK = 1162,
        IDC_GRID = 1181,
        IDC_ROTATE = 1182,
        IDC_SHOW_ID = 1183,
        IDC_HIGH_LOW = 1184,
        IDC_FREQ = 1241,
        IDC_FONT_SIZE = 1242,
        IDC_LINE_WIDTH = 1243,
        IDC_TEXT_FACE = 1244,
        IDC_DIGIT_FACE = 1245,
    };
    explicit CKChartGeneralPage(CKChartModeData* pData);

    void LoadSettings() override;
    BOOL SaveSettings() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    const CString& GetSymbolText() const { return m_strSymbolText; }

protected:
    BOOL OnInitDialog() override;
    BOOL ResolveTyped(const CString& strText) override;
    afx_msg void OnSearch();
    afx_msg void OnChooseList();
    afx_msg void OnSymbolKillFocus();
    afx_msg void OnFreqChanged();
    afx_msg void OnFontSizeChanged();
    afx_msg void OnLineWidthChanged();
    afx_msg void OnCheck(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void LoadSymbol();
    void ShowListName(const CSymbolListRef& ref);
    BOOL ExchangeCycleTime(BOOL bSave, int& nSeconds);

    COVIconButton m_btnSearch;
    CString m_strSymbolText;
    COvLineWidthComboBox m_lineWidth;
    COVSpinBox m_cycle;
    int m_nCycleTime;
};
