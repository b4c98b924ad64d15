// CKChartMainIndicatorPage: page "主圖指標(&I)" (dialog 319) of the K-line chart settings: per
// frequency the overlays of the main chart (six averages, the alligator, the average channel,
// the band and the SAR), kept in rows of the page and written to every frequency on save.
#pragma once

#include "KChartSheetPage.h"
#include "OVSpinBox.h"

// One frequency's overlays: the 15 numbers of the boxes 1121-1135 (six average periods, channel
// days/upper/lower, band days/upper/lower, SAR start/increment/maximum) and the 10 flags of the
// check boxes 1181-1190 (six averages, alligator, channel, band, SAR).
struct KChartOverlayRow
{
    enum { VALUE_COUNT = 15, FLAG_COUNT = 10 };
    int nValue[VALUE_COUNT];
    int nFlag[FLAG_COUNT];
};

class CKChartMainIndicatorPage : public CKChartSheetPage
{
public:
    enum
    {
        IDD = 319,
        IDC_FIRST_BOX = 1121,
        IDC_FIRST_CHECK = 1181,
        IDC_SAR_CHECK = 1190,
        IDC_APPLY_ALL = 1101,
        IDC_FREQ = 1241,
    };
    explicit CKChartMainIndicatorPage(CKChartModeData* pData);

    void LoadSettings() override;
    BOOL SaveSettings() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    const KChartOverlayRow& GetRow(int nRow) const { return m_rows[nRow]; }
    int GetShownRow() const { return m_nShownRow; }
    COVSpinBox& GetBox(int i) { return m_boxes[i]; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnCheck(UINT nID);
    afx_msg void OnFreqDropDown();
    afx_msg void OnFreqChanged();
    afx_msg void OnApplyAll();
    DECLARE_MESSAGE_MAP()

private:
    void ReadRow(int nRow);
    void ShowRow(int nRow);
    // The boxes' values, those of ticked items checked; FALSE after a box's message.
    BOOL ReadBoxes(int nValue[KChartOverlayRow::VALUE_COUNT]);
    // The displayed values into the row of the chosen frequency.
    BOOL StoreShown();

    COVSpinBox m_boxes[KChartOverlayRow::VALUE_COUNT];
    KChartOverlayRow m_rows[KCHART_FREQ_COUNT];
    int m_nShownRow;
};
