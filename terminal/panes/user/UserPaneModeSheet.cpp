/*
 * Edits the address and the scroll choice on the settings object handed to the page: a click on
 * the check box is written at once, the address only when StoreToSettings runs.
 */
#include "UserPaneModeSheet.h"

BEGIN_MESSAGE_MAP(CUserPaneAddressPage, CModePropertyPage)
    ON_BN_CLICKED(IDC_USERPANE_SCROLL, OnScroll)
END_MESSAGE_MAP()

CUserPaneAddressPage::CUserPaneAddressPage(CUserPaneModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CUserPaneAddressPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

void CUserPaneAddressPage::LoadFromSettings()
{
    // The member is filled even before the dialog window exists; OnInitDialog calls this again to
    // fill the controls.
    m_strAddress = m_pData->GetLinkAddr();
    if (GetSafeHwnd() == NULL)
        return;
    SetDlgItemText(IDC_USERPANE_ADDRESS, m_strAddress);
    CheckDlgButton(IDC_USERPANE_SCROLL, m_pData->GetShowScroll() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CUserPaneAddressPage::OnScroll()
{
    m_pData->SetShowScroll(IsDlgButtonChecked(IDC_USERPANE_SCROLL) == BST_CHECKED ? 1 : 0);
}

void CUserPaneAddressPage::StoreToSettings()
{
    // Without a window the text already held in m_strAddress is stored.
    if (GetSafeHwnd() != NULL)
        GetDlgItemText(IDC_USERPANE_ADDRESS, m_strAddress);
    m_pData->SetLinkAddr(m_strAddress);
}

CUserPaneModeSheet::CUserPaneModeSheet(CWnd* pParent)
    : CModeSheetOf("72FF4F47-5057-44bd-A237-E13515492216", pParent, 13), m_address(&m_data)
{
    AddPage(&m_address);
}
