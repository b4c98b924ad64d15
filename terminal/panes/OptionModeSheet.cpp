/*
 * Edits an option pane's view type and rotation on a one-page sheet whose data the page reaches
 * through m_pData. LoadFromSettings fills the controls, and StoreToSettings writes them back when
 * OnOK runs.
 */
#include "OptionModeSheet.h"

namespace
{
// Controls of page 309.
enum
{
    kByMonth = 1161,
    kByStrike = 1162,
    kCycle = 1185,
    kCycleSec = 1121
};
}

COptionGeneralPage::COptionGeneralPage(COptionModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL COptionGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CWnd* pLine = GetDlgItem(1141))
        pLine->ShowWindow(SW_HIDE);
    LoadFromSettings();
    return TRUE;
}

void COptionGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    // Type 2 selects the strike button; every other value, such as 0, shows as by month and would
    // be stored back as 1.
    CheckRadioButton(kByMonth, kByStrike, m_pData->GetType() == 2 ? kByStrike : kByMonth);
    CheckDlgButton(kCycle, m_pData->GetCycleMode() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kCycleSec, (UINT)m_pData->GetCycleSec(), FALSE);
}

BOOL COptionGeneralPage::ValidatePage()
{
    // The seconds are checked only while the rotation box is on.
    if (!GetSafeHwnd() || IsDlgButtonChecked(kCycle) != BST_CHECKED)
        return TRUE;
    BOOL bNumber = FALSE;
    const UINT n = GetDlgItemInt(kCycleSec, &bNumber, FALSE);
    if (bNumber && n >= 3 && n <= 180)
        return TRUE;
    // the period of a rotation that is on: 3 to 180 seconds
    if (CWnd* pEdit = GetDlgItem(kCycleSec))
        GotoDlgCtrl(pEdit);
    return FALSE;
}

void COptionGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetType(IsDlgButtonChecked(kByStrike) == BST_CHECKED ? 2 : 1);
    m_pData->SetCycleMode(IsDlgButtonChecked(kCycle) == BST_CHECKED ? 1 : 0);
    BOOL bNumber = FALSE;
    const UINT n = GetDlgItemInt(kCycleSec, &bNumber, FALSE);
    // An unusable number leaves the stored seconds as they were; this covers a wrong entry behind
    // a switched-off rotation, which ValidatePage lets pass.
    if (bNumber && n >= 3 && n <= 180)
        m_pData->SetCycleSec((int)n);
}

void COptionGeneralPage::OnOK()
{
    StoreToSettings();
    CModePropertyPage::OnOK();
}

COptionModeSheet::COptionModeSheet(CWnd* pParent)
    : CModePropertySheet("90509C04-73F6-4620-A16A-05F2FEE41C07", pParent, 6), m_general(&m_data)
{
    AddPage(&m_general);
}
