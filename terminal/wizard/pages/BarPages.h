// The indicator-bar kind's pages (mode 2): the lights (255: the six categories, the chosen lights
// in order, ticked when shown) and the display (256: fonts and title).
#pragma once

#include "BarModeData.h"
#include "ChosenListPair.h"
#include "OVIconButton.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_BAR_LIGHTS 255
#define IDD_WIZ_BAR_DISPLAY 256
#define IDC_WIZ_BAR_CATEGORY 1241
#define IDC_WIZ_BAR_AVAILABLE 1201
#define IDC_WIZ_BAR_CHOSEN 1202
#define IDC_WIZ_BAR_ADD 1101
#define IDC_WIZ_BAR_REMOVE 1102
#define IDC_WIZ_BAR_UP 1103
#define IDC_WIZ_BAR_DOWN 1104

class CBarLightsPage : public CWizardStepPage
{
public:
    CBarLightsPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // FALSE after 43502 without a chosen light, after 43503 without a ticked one.
    BOOL ValidatePage() override;
    void StoreToSettings() override;

    const CUIntArray& GetBarIDs() const { return m_barIDs; }
    const CUIntArray& GetSelect() const { return m_select; }
    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The lights of the category shown that are not chosen.
    void FillAvailable();
    // The chosen list into the members.
    void ReadLists();

    CUIntArray m_barIDs;
    CUIntArray m_select;
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up, m_down;
    CChosenListPair m_lists;
};

class CBarDisplayPage : public CWizardDisplayPageOf<CBarModeData>
{
public:
    CBarDisplayPage();
};
