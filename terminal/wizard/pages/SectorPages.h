// The sector kind's pages (mode 9): the industry group (275), the display (276: the quote table
// with its rotation, eight fields and marks; the comparison chart with its item, layout, switch
// buttons and rotation) and the fonts with the title (277).
#pragma once

#include "SectorModeData.h"
#include "WizardCheckedLastPage.h"
#include "WizardCycleBox.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_SECTOR_GROUP 275
#define IDD_WIZ_SECTOR_DISPLAY 276
#define IDD_WIZ_SECTOR_FONTS 277
#define IDC_WIZ_SECTOR_GROUPS 1241
#define IDC_WIZ_SECTOR_TABLE 1182
#define IDC_WIZ_SECTOR_TABLEROTATE 1185
#define IDC_WIZ_SECTOR_TABLESECONDS 1121
#define IDC_WIZ_SECTOR_FIRSTFIELD 1189
#define IDC_WIZ_SECTOR_HEADER 1188
#define IDC_WIZ_SECTOR_UPDOWN 1187
#define IDC_WIZ_SECTOR_CHART 1183
#define IDC_WIZ_SECTOR_FIRSTITEM 1161
#define IDC_WIZ_SECTOR_VERTICAL 1166
#define IDC_WIZ_SECTOR_HORIZONTAL 1167
#define IDC_WIZ_SECTOR_TABS 1181
#define IDC_WIZ_SECTOR_CHARTROTATE 1186
#define IDC_WIZ_SECTOR_CHARTSECONDS 1122
#define SECTOR_WIZARD_FIELDS 8

class CSectorGroupPage : public CWizardStepPage
{
public:
    CSectorGroupPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strGroupID;
    CStringArray m_keys;
};

class CSectorDisplayPage : public CWizardStepPage
{
public:
    CSectorDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // The exchange (table or chart, the seconds of each rotation on), then a table field.
    BOOL ValidatePage() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableTableGroup();
    void EnableChartGroup();

    int m_nTable, m_nChart, m_nHeader, m_nUpDown, m_nType, m_nLayout, m_nTabs;
    int m_fields[SECTOR_WIZARD_FIELDS];
    CWizardCycleBox m_tableCycle, m_chartCycle;
};

class CSectorFontPage : public CWizardCheckedLastPage<CWizardDisplayPageOf<CSectorModeData>>
{
public:
    CSectorFontPage();
};
