// The signal kind's pages (mode 8): the conditions (272: markets, strategies, the chosen
// conditions with ticks), the filter (273: price and five-day volume thresholds per market row,
// exchanges, one symbol list) and the display (274: marquee or table, speed, tabs, rotation,
// fields, fonts).
#pragma once

#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "SignalConditionPicker.h"
#include "SignalModeData.h"
#include "SymbolListRef.h"
#include "WizardCycleBox.h"
#include "WizardStepPage.h"

#define IDD_WIZ_SIGNAL_CONDITIONS 272
#define IDD_WIZ_SIGNAL_FILTER 273
#define IDD_WIZ_SIGNAL_DISPLAY 274
#define IDC_WIZ_SIGNAL_MARKETS 1242
#define IDC_WIZ_SIGNAL_STRATEGIES 1241
#define IDC_WIZ_SIGNAL_AVAILABLE 1203
#define IDC_WIZ_SIGNAL_CHOSEN 1201
#define IDC_WIZ_SIGNAL_ADD 1103
#define IDC_WIZ_SIGNAL_REMOVE 1104
#define IDC_WIZ_SIGNAL_UP 1101
#define IDC_WIZ_SIGNAL_DOWN 1102
#define IDC_WIZ_SIGNAL_FIRSTPRICEBOX 1181
#define IDC_WIZ_SIGNAL_FIRSTPRICE 1121
#define IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX 1187
#define IDC_WIZ_SIGNAL_FIRSTVOLUME 1127
#define IDC_WIZ_SIGNAL_BYEXCH 1193
#define IDC_WIZ_SIGNAL_EXCHANGES 1201
#define IDC_WIZ_SIGNAL_LISTONLY 1194
#define IDC_WIZ_SIGNAL_LISTNAME 1133
#define IDC_WIZ_SIGNAL_CHOOSELIST 1101
#define IDC_WIZ_SIGNAL_MARQUEE 1161
#define IDC_WIZ_SIGNAL_TABLE 1162
#define IDC_WIZ_SIGNAL_SPEED 1244
#define IDC_WIZ_SIGNAL_TABS 1181
#define IDC_WIZ_SIGNAL_ROTATE 1182
#define IDC_WIZ_SIGNAL_SECONDS 1122
#define SIGNAL_WIZARD_ROWS 6
#define SIGNAL_WIZARD_FIELDS 5

class CWizSignalConditionPage : public CWizardStepPage
{
public:
    CWizSignalConditionPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // FALSE after 43523 without a chosen condition, after 43509 without a ticked one.
    BOOL ValidatePage() override;

    CSignalConditionListBox& GetAvailable() { return m_picker.GetAvailable(); }
    CSignalConditionCheckListBox& GetChosen() { return m_picker.GetChosen(); }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    COVIconButton m_up, m_down;
    CSignalConditionPicker m_picker;
};

class CWizSignalFilterPage : public CWizardStepPage
{
public:
    CWizSignalFilterPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // FALSE after 43512 with the exchange filter and no exchange ticked, then the thresholds of
    // the ticked rows.
    BOOL ValidatePage() override;

    CCheckListBox& GetExchanges() { return m_exchanges; }

protected:
    void SetUpPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowListName();
    // The rows of the regions among the markets; rows of other regions keep their controls.
    void FillRows();

    int m_priceOn[SIGNAL_WIZARD_ROWS], m_price[SIGNAL_WIZARD_ROWS];
    int m_volumeOn[SIGNAL_WIZARD_ROWS], m_volume[SIGNAL_WIZARD_ROWS];
    int m_nByExch, m_nListOnly;
    int m_nRegions;
    int m_nTSE, m_nOTC;
    CSymbolListRef m_ref;
    CCheckListBox m_exchanges;
    COVSpinBox m_priceBoxes[SIGNAL_WIZARD_ROWS], m_volumeBoxes[SIGNAL_WIZARD_ROWS];
};

class CWizSignalDisplayPage : public CWizardStepPage
{
public:
    CWizSignalDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    BOOL ValidatePage() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowType();

    int m_nType, m_nSpeed, m_nTabs;
    CUIntArray m_fields;
    CWizardCycleBox m_cycle;
};
