// The user web-page kind's page (mode 13, dialog 287): the address of the page to show and the
// scroll bars; the kind's only page, first and last at once.
#pragma once

#include "UserPaneModeData.h"
#include "WizardStepPage.h"

#define IDD_WIZ_USER_PAGE 287
#define IDC_WIZ_USER_ADDRESS 1121
#define IDC_WIZ_USER_SCROLL 1181

class CUserPanePage : public CWizardStepPage
{
public:
    CUserPanePage();
    void LoadFrom(CModeData* pData) override;
    // The address exactly as typed (an empty one too).
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strAddress;
    int m_nScroll;
};
