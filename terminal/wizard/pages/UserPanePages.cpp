/*
 * Carries a web address and a scroll-bar switch between the mode data, two members and the dialog.
 * LoadFrom fills the members, LoadFromSettings shows them, and StoreToSettings runs SaveTo on the
 * working copy.
 */
#include "UserPanePages.h"

#include "SheetPageControls.h"

CUserPanePage::CUserPanePage() : CWizardStepPage(IDD_WIZ_USER_PAGE, 13, 1, TRUE, TRUE), m_nScroll(1)
{
}

void CUserPanePage::LoadFrom(CModeData* pData)
{
    if (CUserPaneModeData* pUser = dynamic_cast<CUserPaneModeData*>(pData))
    {
        m_strAddress = pUser->GetLinkAddr();
        m_nScroll = pUser->GetShowScroll();
    }
}

void CUserPanePage::LoadFromSettings()
{
    SetDlgItemText(IDC_WIZ_USER_ADDRESS, m_strAddress);
    SetBoxCheck(this, IDC_WIZ_USER_SCROLL, m_nScroll);
    BuildStepTab();
}

BOOL CUserPanePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_WIZ_USER_SCROLL)
    {
        // The switch is taken over at the click because SaveTo reads back only the address.
        m_nScroll = GetBoxCheck(this, IDC_WIZ_USER_SCROLL);
        return TRUE;
    }
    return CWizardStepPage::OnCommand(wParam, lParam);
}

void CUserPanePage::SaveTo(CModeData* pData)
{
    CUserPaneModeData* pUser = dynamic_cast<CUserPaneModeData*>(pData);
    if (pUser == NULL)
        return;
    // Without a window the address from LoadFrom is kept and written back unchanged.
    if (GetSafeHwnd() != NULL)
        GetDlgItemText(IDC_WIZ_USER_ADDRESS, m_strAddress);
    pUser->SetLinkAddr(m_strAddress);
    pUser->SetShowScroll(m_nScroll);
}

void CUserPanePage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
