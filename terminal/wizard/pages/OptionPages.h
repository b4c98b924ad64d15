// The option chain kind's pages (mode 6): the option product (265: one entry per sub-group of the
// option groups, standing for its last member), the display (266: order by month or strike,
// rotation of 3 to 180 s, fonts) and the columns (267: the chosen quote fields and the end
// marker).
#pragma once

#include <vector>

#include "OVIconButton.h"
#include "OptionFieldLists.h"
#include "OptionModeData.h"
#include "WizardCheckedLastPage.h"
#include "WizardCycleBox.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_OPTION_SYMBOL 265
#define IDD_WIZ_OPTION_DISPLAY 266
#define IDD_WIZ_OPTION_FIELDS 267
#define IDC_WIZ_OPTION_PRODUCT 1241
#define IDC_WIZ_OPTION_BYMONTH 1161
#define IDC_WIZ_OPTION_BYSTRIKE 1162
#define IDC_WIZ_OPTION_ROTATE 1185
#define IDC_WIZ_OPTION_SECONDS 1121

class COptionSymbolPage : public CWizardStepPage
{
public:
    COptionSymbolPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    const CString& GetSymbol() const { return m_strSymbol; }
    // The symbol each entry stands for, by position.
    const std::vector<CString>& GetEntrySymbols() const { return m_entries; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strSymbol;
    BOOL m_bKnown;
    std::vector<CString> m_entries;
};

class COptionDisplayPage : public CWizardStepPage
{
public:
    COptionDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // The data exchange in the saving direction: with rotation on, 3 to 180 seconds.
    BOOL ValidatePage() override;

    int GetOrder() const { return m_nOrder; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nOrder;
    CWizardCycleBox m_cycle;
};

class COptionFieldPage : public CWizardCheckedLastPage<CWizardStepPage>
{
public:
    COptionFieldPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // FALSE after 43524 when only the end marker is chosen.
    BOOL ValidatePage() override;

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    COVIconButton m_up, m_down;
    COptionFieldLists m_lists;
};
