// CKChartOverlayEditor: the overlays of the main chart as the K-line settings page and the
// pane-setup wizard edit them: one row per frequency, the boxes 1121-1135 and the check boxes
// 1181-1190 of the page that shows them.
#pragma once

#include <afxwin.h>

#include "KChartModeData.h"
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

class CKChartOverlayEditor
{
public:
    enum
    {
        IDC_FIRST_BOX = 1121,
        IDC_FIRST_CHECK = 1181,
        IDC_SAR_CHECK = 1190,
    };
    CKChartOverlayEditor();

    // The page's boxes with their ranges and decimals.
    void Attach(CWnd* pPage);
    // Every frequency's main-chart record into its row, values out of range as their defaults.
    void Load(CKChartModeData& data);
    // Row nRow into the controls (values out of range as their defaults).
    void Show(int nRow);
    // A check box's state into row nRow.
    void TakeCheck(UINT nID, int nRow);
    // The boxes into row nRow, the values of ticked items range-checked; FALSE after a box's
    // message (the row unchanged).
    BOOL Store(int nRow);
    // Row nRow into every other row.
    void CopyToAll(int nRow);
    // With the SAR ticked, its start (2 places) must lie below its maximum (1 place); FALSE after
    // the message.
    BOOL CheckSar();
    // Every row into its frequency's main-chart record; the values of unticked items are kept.
    void Save(CKChartModeData& data) const;

    const KChartOverlayRow& GetRow(int nRow) const { return m_rows[nRow]; }
    COVSpinBox& GetBox(int i) { return m_boxes[i]; }

private:
    CWnd* m_pPage;
    COVSpinBox m_boxes[KChartOverlayRow::VALUE_COUNT];
    KChartOverlayRow m_rows[KCHART_FREQ_COUNT];
};
