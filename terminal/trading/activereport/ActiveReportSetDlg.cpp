/*
 * Keeps the check boxes and the stored options in step: OnInitDialog unpacks a bit mask from the
 * login items into the boxes, and OnOK packs the boxes again and writes both the login items and
 * the registry. Cancelling leaves the stored options alone, since the saving is done in OnOK.
 */
#include "ActiveReportSetDlg.h"

#include "RegistryMgr.h"
#include "UserProfile.h"

CActiveReportSetDlg::CActiveReportSetDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

BOOL CActiveReportSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int nFlags = CUserProfile::GetLoginInfoItem19();
    CheckDlgButton(IDC_SHOW_REPORT, (nFlags & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SHOW_ALERT, (nFlags & 2) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SHOW_QUICK, (nFlags & 4) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SOUND, CUserProfile::GetLoginInfoItem20() != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CActiveReportSetDlg::OnOK()
{
    // The mask is rebuilt from zero, so a stored bit other than 1, 2 and 4 is dropped. Report plus
    // quick gives 1 | 4 = 5.
    int nFlags = 0;
    if (IsDlgButtonChecked(IDC_SHOW_REPORT) == BST_CHECKED)
        nFlags |= 1;
    if (IsDlgButtonChecked(IDC_SHOW_ALERT) == BST_CHECKED)
        nFlags |= 2;
    if (IsDlgButtonChecked(IDC_SHOW_QUICK) == BST_CHECKED)
        nFlags |= 4;
    const int nSound = IsDlgButtonChecked(IDC_SOUND) == BST_CHECKED ? 1 : 0;
    CUserProfile::SetLoginInfoItem19(nFlags);
    CUserProfile::SetLoginInfoItem20(nSound);
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, 0x20006);
    reg.WriteProfileDword("Settings", "ActReportAuto", (DWORD)nFlags);
    reg.WriteProfileDword("Settings", "ActReportSound", (DWORD)nSound);
    CDialog::OnOK();
}
