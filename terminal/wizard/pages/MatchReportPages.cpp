/*
 * Carries the alert report settings between the mode data and two wizard pages. LoadFrom copies
 * the mode data into members, LoadFromSettings puts those members on the controls, and SaveTo
 * writes them back; StoreToSettings is SaveTo aimed at the page's own data. The display page
 * updates its members on each click, so saving needs no control. The account page instead lets the
 * list control hold the edits and reads them into its array when validating, saving or being
 * destroyed.
 */
#include "MatchReportPages.h"

#include <afxcmn.h>

#include "SheetPageControls.h"

namespace {

const int kMode = 14;

// Gives NULL for a null pointer or for data of another kind; callers then return with nothing
// copied.
CMatchReportModeData* MatchOf(CModeData* pData)
{
    return dynamic_cast<CMatchReportModeData*>(pData);
}

} // namespace

// ---- 288: the form, speed, kinds of reports, fonts and title.

CMatchReportDisplayPage::CMatchReportDisplayPage()
    : CWizardStepPage(IDD_WIZ_MATCH_DISPLAY, kMode, 1, FALSE, TRUE), m_nShowType(0), m_nSpeed(2), m_nShowTitle(1)
{
    SetFontRow(1242, 1243, 1244);
    SetSeparators({1141, 1142});
}

void CMatchReportDisplayPage::LoadFrom(CModeData* pData)
{
    CMatchReportModeData* pMatch = MatchOf(pData);
    if (pMatch == NULL)
        return;
    m_nShowType = pMatch->GetShowType();
    m_nSpeed = pMatch->GetSpeed();
    LoadFontSet(*pMatch);
    m_nShowTitle = pMatch->GetShowTitle();
    // An empty list reads as both kinds.
    pMatch->GetDisTypes(&m_kinds);
}

void CMatchReportDisplayPage::ShowForm()
{
    // A form other than 0 or 1 leaves the buttons and the speed list as they stand, and the value
    // is saved back unchanged unless a form button is clicked.
    if (m_nShowType != 0 && m_nShowType != 1)
        return;
    SetBoxCheck(this, IDC_WIZ_MATCH_TABLE, m_nShowType == 0);
    SetBoxCheck(this, IDC_WIZ_MATCH_MARQUEE, m_nShowType == 1);
    EnableControl(this, IDC_WIZ_MATCH_SPEED, m_nShowType == 1);
}

void CMatchReportDisplayPage::LoadFromSettings()
{
    ShowForm();
    FillFontRow();
    if (CComboBox* pSpeed = (CComboBox*)GetDlgItem(IDC_WIZ_MATCH_SPEED))
    {
        // Emptied first so that a second call doesn't double the entries. The order added here is
        // the one the index mapping below and in OnCommand relies on.
        pSpeed->ResetContent();
        for (const char* psz : {"快", "中", "慢"})
            pSpeed->AddString(psz);
        // Speed 1 selects index 0, 2 selects index 1, and any other value shows the last entry.
        // The member itself stays as loaded until the user picks an entry.
        pSpeed->SetCurSel(m_nSpeed == 1 ? 0 : m_nSpeed == 2 ? 1 : 2);
    }
    SetBoxCheck(this, IDC_WIZ_MATCH_TITLE, m_nShowTitle != 0);
    // Both boxes are cleared first because the loop only ever ticks them.
    SetBoxCheck(this, IDC_WIZ_MATCH_STOCKS, 0);
    SetBoxCheck(this, IDC_WIZ_MATCH_FUTURES, 0);
    for (INT_PTR i = 0; i < m_kinds.GetSize(); ++i)
        if (m_kinds[i] == 1)
            SetBoxCheck(this, IDC_WIZ_MATCH_STOCKS, 1);
        else if (m_kinds[i] == 2)
            SetBoxCheck(this, IDC_WIZ_MATCH_FUTURES, 1);
    BuildStepTab();
}

BOOL CMatchReportDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == CBN_SELCHANGE && nID == IDC_WIZ_MATCH_SPEED)
    {
        const int n = (int)SendDlgItemMessage(nID, CB_GETCURSEL);
        // The reverse of the mapping in LoadFromSettings: index 1, for example, is stored as speed
        // 2.
        m_nSpeed = n == 0 ? 1 : n == 1 ? 2 : 3;
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    switch (nID)
    {
    case IDC_WIZ_MATCH_TABLE:
    case IDC_WIZ_MATCH_MARQUEE:
        m_nShowType = nID == IDC_WIZ_MATCH_MARQUEE ? 1 : 0;
        ShowForm();
        return TRUE;
    case IDC_WIZ_MATCH_STOCKS:
    case IDC_WIZ_MATCH_FUTURES:
        // The list is rebuilt from both boxes on either click, so it holds no duplicates and 1
        // comes before 2. With both unticked it is left empty.
        m_kinds.RemoveAll();
        if (GetBoxCheck(this, IDC_WIZ_MATCH_STOCKS))
            m_kinds.Add(1);
        if (GetBoxCheck(this, IDC_WIZ_MATCH_FUTURES))
            m_kinds.Add(2);
        return TRUE;
    case IDC_WIZ_MATCH_TITLE:
        m_nShowTitle = GetBoxCheck(this, nID);
        return TRUE;
    default:
        return CWizardStepPage::OnCommand(wParam, lParam);
    }
}

void CMatchReportDisplayPage::SaveTo(CModeData* pData)
{
    CMatchReportModeData* pMatch = MatchOf(pData);
    if (pMatch == NULL)
        return;
    pMatch->SetShowType(m_nShowType);
    pMatch->SetSpeed(m_nSpeed);
    SaveFontSet(*pMatch);
    pMatch->SetShowTitle(m_nShowTitle);
    pMatch->SetDisTypes(&m_kinds);
}

void CMatchReportDisplayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 289: the accounts.

BEGIN_MESSAGE_MAP(CWizMatchReportAccountPage, CWizardStepPage)
    ON_NOTIFY(NM_CLICK, CAccountVerifyList::IDC_LIST, OnListChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CAccountVerifyList::IDC_LIST, OnListChanged)
    ON_WM_DESTROY()
    ON_MESSAGE(PLX_NOTIFY_MESSAGE, OnVerifyNotify)
END_MESSAGE_MAP()

CWizMatchReportAccountPage::CWizMatchReportAccountPage()
    : CWizardStepPage(IDD_WIZ_MATCH_ACCOUNTS, kMode, 2, TRUE, FALSE)
{
}

void CWizMatchReportAccountPage::LoadFrom(CModeData* pData)
{
    if (CMatchReportModeData* pMatch = MatchOf(pData))
        pMatch->GetAccounts(&m_arrAccounts);
}

void CWizMatchReportAccountPage::SetUpPage()
{
    m_accounts.Attach(this);
}

void CWizMatchReportAccountPage::LoadFromSettings()
{
    BuildStepTab();
    m_accounts.Load(m_arrAccounts);
}

// The array is refreshed before the check, so it matches the list even when the check fails.
BOOL CWizMatchReportAccountPage::ValidatePage()
{
    m_accounts.Read(m_arrAccounts);
    return m_accounts.CheckNotEmpty();
}

// The account list sees each command first; the base class gets only those it doesn't handle.
BOOL CWizMatchReportAccountPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_accounts.OnCommand(wParam) || CWizardStepPage::OnCommand(wParam, lParam);
}

// Serves both a click and an item change, so the delete button also follows a selection moved by
// keyboard.
void CWizMatchReportAccountPage::OnListChanged(NMHDR*, LRESULT* pResult)
{
    m_accounts.UpdateDeleteButton();
    *pResult = 0;
}

LRESULT CWizMatchReportAccountPage::OnVerifyNotify(WPARAM wParam, LPARAM lParam)
{
    m_accounts.OnVerifyNotify(wParam, lParam);
    return 0;
}

// The list must be read before Detach and while its window still exists; this way the edits
// survive in m_arrAccounts for a SaveTo that comes after the page is gone.
void CWizMatchReportAccountPage::OnDestroy()
{
    m_accounts.Read(m_arrAccounts);
    m_accounts.Detach();
    CWizardStepPage::OnDestroy();
}

BOOL CWizMatchReportAccountPage::PreTranslateMessage(MSG* pMsg)
{
    return m_accounts.Translate(pMsg) || CWizardStepPage::PreTranslateMessage(pMsg);
}

void CWizMatchReportAccountPage::SaveTo(CModeData* pData)
{
    CMatchReportModeData* pMatch = MatchOf(pData);
    if (pMatch == NULL)
        return;
    // Without a window the array already holds the accounts from LoadFrom or from the read in
    // OnDestroy.
    if (GetSafeHwnd() != NULL)
        m_accounts.Read(m_arrAccounts);
    pMatch->SetAccounts(&m_arrAccounts);
}

void CWizMatchReportAccountPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
