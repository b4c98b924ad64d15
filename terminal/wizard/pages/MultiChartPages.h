// The multi-chart kind's pages (mode 12): the symbol list (285: the list, its lock, the codes)
// and the display (286: the grid, the comparison symbol, the volume sub-chart, the line width,
// the fonts and the rotation of 3 to 180 s).
#pragma once

#include "MarkSymbolField.h"
#include "MultiChartModeData.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"
#include "WizardStepPage.h"

#define IDD_WIZ_MULTI_LIST 285
#define IDD_WIZ_MULTI_DISPLAY 286
#define IDC_WIZ_MULTI_LISTNAME 1121
#define IDC_WIZ_MULTI_CHOOSELIST 1101
#define IDC_WIZ_MULTI_LOCK 1181
#define IDC_WIZ_MULTI_SHOWID 1183
#define IDC_WIZ_MULTI_COLS 1124
#define IDC_WIZ_MULTI_ROWS 1123
#define IDC_WIZ_MULTI_MARK 1182
#define IDC_WIZ_MULTI_MARKID 1125
#define IDC_WIZ_MULTI_SEARCH 1102
#define IDC_WIZ_MULTI_VOLUME 1183
#define IDC_WIZ_MULTI_LINEWIDTH 1241
#define IDC_WIZ_MULTI_ROTATE 1185
#define IDC_WIZ_MULTI_SECONDS 1122

class CMultiChartListPage : public CWizardStepPage
{
public:
    CMultiChartListPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // No vertical line on this kind's pages.
    void PaintPage(CDC* pDC) override { CModePropertyPage::PaintPage(pDC); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowListName();

    int m_nListType;
    CString m_strListID;
    int m_nLock, m_nShowID;
};

class CMultiChartDisplayPage : public CWizardStepPage
{
public:
    CMultiChartDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // The boxes checked; with the comparison on, its symbol must be given (43519) and resolve.
    BOOL ValidatePage() override;
    // A typed comparison symbol must resolve before the page is left.
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Only the etched line above the font row.
    void PaintPage(CDC* pDC) override { CModePropertyPage::PaintPage(pDC); }

    const CString& GetMarkID() const { return m_mark.GetID(); }

protected:
    void SetUpPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nCols, m_nRows, m_nMark, m_nVolume, m_nLineWidth, m_nRotate, m_nSeconds;
    CString m_strMarkID;
    CMarkSymbolField m_mark;
    COVSpinBox m_cols, m_rows, m_seconds;
    COVIconButton m_search;
    COvLineWidthComboBox m_lineWidth;
};
