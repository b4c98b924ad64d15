// The bid/ask kind's pages (mode 7): the market (268: one entry per market sub-group, each with
// its own members), the display (269: chart with its statistic, rotation and line width, the
// detail table with its data mode and twelve columns, the frequency), the charts rotated through
// (270) and the fonts with the title (271).
#pragma once

#include <vector>

#include "BidAskModeData.h"
#include "OvLineWidthComboBox.h"
#include "WizardCheckedLastPage.h"
#include "WizardChosenPage.h"
#include "WizardCycleBox.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_BIDASK_MARKET 268
#define IDD_WIZ_BIDASK_DISPLAY 269
#define IDD_WIZ_BIDASK_ROTATION 270
#define IDD_WIZ_BIDASK_FONTS 271
#define IDC_WIZ_BIDASK_MARKET 1241
#define IDC_WIZ_BIDASK_CHART 1182
#define IDC_WIZ_BIDASK_STATISTIC 1242
#define IDC_WIZ_BIDASK_TABS 1181
#define IDC_WIZ_BIDASK_ROTATE 1184
#define IDC_WIZ_BIDASK_SECONDS 1121
#define IDC_WIZ_BIDASK_LINEWIDTH 1241
#define IDC_WIZ_BIDASK_TABLE 1183
#define IDC_WIZ_BIDASK_PERIOD 1164
#define IDC_WIZ_BIDASK_ACCUMULATED 1165
#define IDC_WIZ_BIDASK_FIRSTCOLUMN 1185
#define IDC_WIZ_BIDASK_FREQ5 1162
#define IDC_WIZ_BIDASK_FREQ1 1163
#define IDC_WIZ_BIDASK_LINE 1142
#define BIDASK_WIZARD_COLUMNS 12

class CBidAskExchangePage : public CWizardStepPage
{
public:
    CBidAskExchangePage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    const CString& GetSymbol() const { return m_strSymbol; }
    // The members of each entry's sub-group, by entry.
    const std::vector<std::vector<CString>>& GetEntryMembers() const { return m_members; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strSymbol;
    std::vector<std::vector<CString>> m_members;
};

class CBidAskDisplayPage : public CWizardStepPage
{
public:
    CBidAskDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // The exchange (chart or table, the seconds while rotating), then a column while the table
    // is shown.
    BOOL ValidatePage() override;

protected:
    void SetUpPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The chart's controls with the chart, the table's with the table.
    void EnableByChartAndTable();

    int m_nChart, m_nTable, m_nType, m_nTabs, m_nLineWidth, m_nDataMode, m_nFreq;
    int m_columns[BIDASK_WIZARD_COLUMNS];
    int m_nColumnsOn;
    CWizardCycleBox m_cycle;
    COvLineWidthComboBox m_lineWidth;
};

class CBidAskRotationPage : public CWizardChosenPage
{
public:
    CBidAskRotationPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
};

class CBidAskFontPage : public CWizardCheckedLastPage<CWizardDisplayPageOf<CBidAskModeData>>
{
public:
    CBidAskFontPage();
};
