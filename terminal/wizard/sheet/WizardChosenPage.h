// A setup page that chooses items in order with ticks (the settings pages' CChosenListPair over
// the available list 1201, the chosen check list 1202, Add 1101, Remove 1102, Up 1103 and Down
// 1104). It opens with nothing chosen, whatever the working copy holds: once the page is shown,
// what the user builds on it is stored.
#pragma once

#include <functional>

#include "ChosenListPair.h"
#include "OVIconButton.h"
#include "WizardStepPage.h"

class CWizardChosenPage : public CWizardStepPage
{
public:
    // refill(available, chosen): the available list from every item the chosen list lacks.
    CWizardChosenPage(UINT nIDTemplate, int nMode, int nPosition, BOOL bLast, BOOL bRelabel,
                      std::function<void(CListBox&, const CListBox&)> refill);

    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The lists from the members, entries under caption(item).
    void LoadLists(const std::function<CString(UINT)>& caption);
    // The lists into the members while the page has its window.
    void ReadLists();

    // All chosen items and the ticked ones, in order.
    CUIntArray m_items, m_ticks;

private:
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up, m_down;
    CChosenListPair m_lists;
};
