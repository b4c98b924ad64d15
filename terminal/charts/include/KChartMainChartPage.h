// CKChartMainChartPage: page "主圖設定(&M)" (dialog 318) of the K-line chart settings: the main
// chart type 0-5 for every frequency, the point-and-figure box unit, box size and reversal, and
// the comparison symbol of the two-axis chart.
#pragma once

#include "KChartSheetPage.h"
#include "OVSpinBox.h"

// The point-and-figure boxes for box type nType (0 absolute 0.0001-32767.0000; 1 a ratio of the
// previous close 0.01-100.00 with "%" shown; the list nTypeList set to it), with the settings'
// box value and reversal; another type sets only the reversal.
void ShowKChartOXBoxes(CWnd* pPage, UINT nTypeList, UINT nPercent, COVSpinBox& box, COVSpinBox& reversal,
                       CKChartModeData& data, int nType);

class CKChartMainChartPage : public CKChartSheetPage
{
public:
    enum
    {
        IDD = 318,
        IDC_LINE = 1164,
        IDC_CANDLE = 1166,
        IDC_BAR = 1168,
        IDC_OX = 1169,
        IDC_DUEL = 1170,
        IDC_NO_MAIN = 1171,
        IDC_ABSOLUTE = 1165,
        IDC_LOG = 1167,
        IDC_UNIT = 1243,
        IDC_BOX_SIZE = 1124,
        IDC_REVERSAL = 1123,
        IDC_PERCENT = 1141,
        IDC_COMPARE = 1125,
        IDC_SEARCH = 1101,
    };
    explicit CKChartMainChartPage(CKChartModeData* pData);

    void LoadSettings() override;
    BOOL SaveSettings() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    COVSpinBox& GetBoxSize() { return m_boxSize; }
    COVSpinBox& GetReversal() { return m_reversal; }

protected:
    BOOL OnInitDialog() override;
    BOOL ResolveTyped(const CString& strText) override;
    afx_msg void OnType(UINT nID);
    afx_msg void OnUnitChanged();
    afx_msg void OnSearch();
    afx_msg void OnCompareKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void LoadOX();
    BOOL ExchangeOX(BOOL bSave);

    COVSpinBox m_boxSize;
    COVSpinBox m_reversal;
    COVIconButton m_btnSearch;
    CString m_strCompareText;
    int m_nBoxSize;
    int m_nReversal;
};
