/*
 * Edits the match report's settings on two property pages, one for display options and one for the
 * account list. Both pages work on the sheet's single m_data. The general page moves values
 * between settings and controls itself, while the account page leaves its controls to m_accounts,
 * which it attaches when the dialog starts, forwards messages to and detaches on destruction.
 */
#include "MatchReportModeSheet.h"

#include <AppGlobals.h>
#include <AppMessages.h>
#include <MgrPLX.h>
#include <OVLog.h>
#include <QuoteDataMgr.h>

#include "PageFrame.h"
#include "PaneFontLists.h"
#include "SheetPageControls.h"

#include <afxcmn.h>

namespace {

enum
{
    kLine1 = 1141,
    kLine2 = 1142,
    kTable = 1161,
    kMarquee = 1162,
    kSpeed = 1241,
    kFontSize = 1242,
    kTextFace = 1243,
    kDigitFace = 1244,
    kShowTitle = 1181,
    kStocks = 1182,
    kFutures = 1183,
    kAccount = 1121,
    kList = 1201,
};

} // namespace

// The general page.

BEGIN_MESSAGE_MAP(CMatchReportGeneralPage, CModePropertyPage)
    ON_BN_CLICKED(kTable, OnTable)
    ON_BN_CLICKED(kMarquee, OnMarquee)
END_MESSAGE_MAP()

CMatchReportGeneralPage::CMatchReportGeneralPage(CMatchReportModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1, kLine2});
}

BOOL CMatchReportGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

void CMatchReportGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    const int nType = m_pData->GetShowType();
    // Any other type leaves both boxes and the speed list as they are.
    if (nType == 0 || nType == 1)
    {
        SetBoxCheck(this, kTable, nType == 0);
        SetBoxCheck(this, kMarquee, nType == 1);
        EnableControl(this, kSpeed, nType == 1);
    }
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
    {
        // Clearing first keeps the captions from being added twice when the settings are loaded
        // again.
        pCombo->ResetContent();
        for (const char* psz : {"快", "中", "慢"})
            pCombo->AddString(psz);
        const int nSpeed = m_pData->GetSpeed();
        // Speeds 1 and 2 select the first two entries; every other value shows the third.
        pCombo->SetCurSel(nSpeed == 1 ? 0 : nSpeed == 2 ? 1 : 2);
    }
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle() != 0);
    // Both boxes are cleared first because the loop only switches them on; otherwise a reload
    // could leave an old check standing.
    SetBoxCheck(this, kStocks, 0);
    SetBoxCheck(this, kFutures, 0);
    CUIntArray types;
    m_pData->GetDisTypes(&types);
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        if (types[i] == 1)
            SetBoxCheck(this, kStocks, 1);
        else if (types[i] == 2)
            SetBoxCheck(this, kFutures, 1);
}

void CMatchReportGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    // The marquee is stored only if its box alone is checked; both or neither give the table, type
    // 0.
    m_pData->SetShowType(GetBoxCheck(this, kMarquee) && !GetBoxCheck(this, kTable) ? 1 : 0);
    const int nSel = (int)SendDlgItemMessage(kSpeed, CB_GETCURSEL);
    // With no selection CB_GETCURSEL returns -1, which ends up as speed 3.
    m_pData->SetSpeed(nSel == 0 ? 1 : nSel == 1 ? 2 : 3);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
    // The list is rebuilt from the two boxes, so types other than 1 and 2 are not carried over.
    // With both boxes clear an empty list is stored.
    CUIntArray types;
    if (GetBoxCheck(this, kStocks))
        types.Add(1);
    if (GetBoxCheck(this, kFutures))
        types.Add(2);
    m_pData->SetDisTypes(&types);
}

void CMatchReportGeneralPage::OnTable()
{
    // The two boxes are kept exclusive by hand here and in OnMarquee. The speed applies to the
    // marquee alone, hence its list is disabled with the table.
    SetBoxCheck(this, kTable, 1);
    SetBoxCheck(this, kMarquee, 0);
    EnableControl(this, kSpeed, FALSE);
}

void CMatchReportGeneralPage::OnMarquee()
{
    SetBoxCheck(this, kTable, 0);
    SetBoxCheck(this, kMarquee, 1);
    EnableControl(this, kSpeed, TRUE);
}

// The account page.

BEGIN_MESSAGE_MAP(CMatchReportAccountPage, CModePropertyPage)
    ON_NOTIFY(NM_CLICK, kList, OnListChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnListChanged)
    ON_WM_DESTROY()
    ON_MESSAGE(PLX_NOTIFY_MESSAGE, OnVerifyNotify)
END_MESSAGE_MAP()

CMatchReportAccountPage::CMatchReportAccountPage(CMatchReportModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1});
}

BOOL CMatchReportAccountPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The helper must know the page before LoadFromSettings hands it the accounts.
    m_accounts.Attach(this);
    LoadFromSettings();
    if (CWnd* pAccount = GetDlgItem(kAccount))
        pAccount->SetFocus();
    // FALSE tells the dialog manager that the focus has been set; TRUE would let it move the focus
    // to the default control.
    return FALSE;
}

void CMatchReportAccountPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    CStringArray accounts;
    m_pData->GetAccounts(&accounts);
    m_accounts.Load(accounts);
}

BOOL CMatchReportAccountPage::ValidatePage()
{
    // A page that was never opened counts as valid, since its stored accounts have not been
    // touched. An open page must pass the helper's check.
    return !GetSafeHwnd() || m_accounts.CheckNotEmpty();
}

void CMatchReportAccountPage::StoreToSettings()
{
    CStringArray accounts;
    // The stored accounts are replaced only after a successful read, so a failure keeps the old
    // list.
    if (GetSafeHwnd() && m_accounts.Read(accounts))
        m_pData->SetAccounts(&accounts);
}

BOOL CMatchReportAccountPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The helper sees each command first; the base class gets it only if the helper returns FALSE.
    return m_accounts.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

void CMatchReportAccountPage::OnListChanged(NMHDR*, LRESULT* pResult)
{
    // Clicks and item changes both lead here, so the delete button follows the list's state with
    // mouse and keyboard alike.
    m_accounts.UpdateDeleteButton();
    *pResult = 0;
}

LRESULT CMatchReportAccountPage::OnVerifyNotify(WPARAM wParam, LPARAM lParam)
{
    m_accounts.OnVerifyNotify(wParam, lParam);
    return 0;
}

void CMatchReportAccountPage::OnDestroy()
{
    // WM_DESTROY arrives while the child controls still exist, so the helper lets go of the page
    // before its windows disappear.
    m_accounts.Detach();
    CModePropertyPage::OnDestroy();
}

BOOL CMatchReportAccountPage::PreTranslateMessage(MSG* pMsg)
{
    // The helper may consume a message before the normal dialog key handling sees it.
    return m_accounts.Translate(pMsg) || CModePropertyPage::PreTranslateMessage(pMsg);
}

// The sheet.

CMatchReportModeSheet::CMatchReportModeSheet(CWnd* pParent)
    : CModeSheetOf("019A0778-1123-44b5-9F83-D36B924ABEBE", pParent, 14), m_general(&m_data), m_account(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_account);
    SetPageKeys({"(&G)", "(&I)"});
}
