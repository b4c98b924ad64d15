/*
 * Changes the password of the login service (service -1) or of a trade service (0 and up) through
 * one dialog. The hooks given to the two managers both end in RunDialog, which fills the dialog
 * before showing it and reads the new password back after IDOK. OnOK does its checks locally first
 * and only then calls the change function. That function and the login test sit behind two
 * pointers shared by all dialogs of the process, which can be replaced.
 */
#include "ChangePwdDlg.h"

#include "AppGlobals.h"
#include "AppMessages.h"
#include "ConnState.h"
#include "DialogGuard.h"
#include "MgrKR.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "ServiceHost.h"

namespace {

const UINT IDS_ENTER_OLD = 37069;
const UINT IDS_ENTER_NEW = 37070;
const UINT IDS_ENTER_CONFIRM = 37071;
const UINT IDS_WRONG_PASSWORD = 37048;
const UINT IDS_MISMATCH = 37072;
const UINT IDS_CHANGE_FAILED = 37196;
const UINT IDS_CHANGED = 37197;
const UINT IDS_FIRST_LOGIN = 37064;
const UINT IDS_NOT_LOGGED_IN = 57602;
const DWORD kXButtonStyle = 0x1010;

// The login service's password (service -1) or a trade service's through the trading manager.
BOOL ChangeAtService(int nService, LPCTSTR pszNew, CString& strError)
{
    // Each manager fills strError itself when it refuses. Without a login manager the text stays
    // empty, and OnOK then shows its general failure message.
    if (nService >= 0)
    {
        CMgrKR* pTrading = GetMgrKR();
        if (pTrading->ChangePwd(nService, pszNew))
            return TRUE;
        pTrading->GetLastError(strError);
        return FALSE;
    }
    CMgrOvs* pMgr = GetMgrOvs();
    if (pMgr == NULL)
        return FALSE;
    if (pMgr->RequestPasswordChange(pszNew))
        return TRUE;
    pMgr->GetLastError(strError);
    return FALSE;
}

BOOL IsServiceLoggedIn(int nService)
{
    return nService >= 0 ? GetMgrKR()->GetTradeConnState(nService) != 0 : ::GetConnState() != 0;
}

// SetChangeFn and SetLoggedInFn replace these and turn NULL back into the defaults, so OnOK can
// call both without a test.
CChangePwdDlg::ChangeFn g_pfnChange = ChangeAtService;
CChangePwdDlg::LoggedInFn g_pfnLoggedIn = IsServiceLoggedIn;

// The dialog for a service's account over the first main frame (service -1: the login
// service's); -1 when another dialog is open.
INT_PTR RunDialog(int nService, LPCTSTR pszAccount, LPCTSTR pszPassword, int nForced, CString& strNew)
{
    IServiceHost* pHost = GetServiceHost();
    CWnd* pParent = pHost != NULL ? pHost->GetFirstMainFrame() : NULL;
    CDialogGuard guard;
    if (!guard.CheckSingle(pParent))
        return -1;
    CChangePwdDlg dlg(pParent);
    dlg.SetService(nService);
    dlg.SetAccount(pszAccount);
    dlg.SetCurrentPassword(pszPassword);
    dlg.SetForced(nForced);
    const INT_PTR nResult = dlg.DoModal();
    // After a cancel the caller's string keeps its value.
    if (nResult == IDOK)
        strNew = dlg.GetNewPassword();
    return nResult;
}

// The manager's hook: the login service's password.
INT_PTR RunChangePasswordDialog(CMgrOvs*, LPCTSTR pszUser, LPCTSTR pszPassword, CString& strNew)
{
    return RunDialog(-1, pszUser, pszPassword, 0, strNew);
}

// The trading manager's hook: a trade service's password, forced after a login that asks for it.
INT_PTR RunTradeChangePasswordDialog(CMgrKR*, int nService, LPCTSTR pszTradeID, LPCTSTR pszPassword, BOOL bForced,
                                     CString& strNew)
{
    return RunDialog(nService, pszTradeID, pszPassword, bForced ? 1 : 0, strNew);
}

} // namespace

void InstallChangePasswordDialog()
{
    CMgrOvs::SetChangePasswordFn(RunChangePasswordDialog);
    CMgrKR::SetChangePasswordFn(RunTradeChangePasswordDialog);
}

void CChangePwdDlg::SetChangeFn(ChangeFn fn)
{
    g_pfnChange = fn != NULL ? fn : ChangeAtService;
}

void CChangePwdDlg::SetLoggedInFn(LoggedInFn fn)
{
    g_pfnLoggedIn = fn != NULL ? fn : IsServiceLoggedIn;
}

BEGIN_MESSAGE_MAP(CChangePwdDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CChangePwdDlg::CChangePwdDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nForced(0), m_nShowAccount(1), m_nService(-1)
{
}

BOOL CChangePwdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnOK.SetXButtonStyle(kXButtonStyle);
    m_btnCancel.SetXButtonStyle(kXButtonStyle);
    SetDlgItemText(IDC_ACCOUNT, m_strAccount);
    // With the account hidden, its label either becomes the forced-change notice or disappears as
    // well.
    if (m_nShowAccount == 0)
    {
        CWnd* pAccount = GetDlgItem(IDC_ACCOUNT);
        CWnd* pLabel = GetDlgItem(IDC_ACCOUNT_LABEL);
        pAccount->ShowWindow(SW_HIDE);
        pAccount->EnableWindow(FALSE);
        if (m_nForced != 0)
        {
            CRect rcLabel, rcAccount;
            pLabel->GetWindowRect(&rcLabel);
            pAccount->GetWindowRect(&rcAccount);
            ScreenToClient(&rcLabel);
            ScreenToClient(&rcAccount);
            // The notice takes the room of label and field together: a label from 10 to 60 beside
            // a field from 70 to 200 becomes 10 to 200. Both rectangles were made client
            // coordinates above because MoveWindow expects them for a child.
            rcLabel.right = rcAccount.right;
            pLabel->MoveWindow(&rcLabel);
            pLabel->SetWindowText(LoadAppString(IDS_FIRST_LOGIN));
            pLabel->ShowWindow(SW_SHOW);
            m_btnCancel.EnableWindow(FALSE);
            ModifyStyle(WS_SYSMENU, 0);
        }
        else
        {
            pLabel->ShowWindow(SW_HIDE);
            pLabel->EnableWindow(FALSE);
        }
    }
    CEdit* pOld = (CEdit*)GetDlgItem(IDC_OLD);
    pOld->SetFocus();
    pOld->SetSel(0, -1);
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

HBRUSH CChangePwdDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // The forced-mode notice is red.
    if (m_nForced != 0 && m_nShowAccount == 0 && pWnd != NULL && pWnd->GetDlgCtrlID() == IDC_ACCOUNT_LABEL)
        pDC->SetTextColor(RGB(255, 0, 0));
    return hBrush;
}

// Trims the caller's string in place, so OnOK compares and sends the trimmed text, and a field of
// blanks counts as empty.
BOOL CChangePwdDlg::Check(UINT nID, CString& strValue, UINT nMessage)
{
    strValue.Trim();
    if (!strValue.IsEmpty())
        return TRUE;
    GetDlgItem(nID)->SetFocus();
    ShowTopMostMessage(LoadAppString(nMessage), this);
    return FALSE;
}

void CChangePwdDlg::OnOK()
{
    GetDlgItemText(IDC_OLD, m_strOld);
    GetDlgItemText(IDC_NEW, m_strNew);
    GetDlgItemText(IDC_CONFIRM, m_strConfirm);
    if (!g_pfnLoggedIn(m_nService))
    {
        ShowTopMostMessage(LoadAppString(IDS_NOT_LOGGED_IN), this);
        return;
    }
    // The chain stops at the first empty field, so the user gets one message at a time.
    if (!Check(IDC_OLD, m_strOld, IDS_ENTER_OLD) || !Check(IDC_NEW, m_strNew, IDS_ENTER_NEW) ||
        !Check(IDC_CONFIRM, m_strConfirm, IDS_ENTER_CONFIRM))
        return;
    // The old password is compared with the one handed to RunDialog, case-sensitively; no service
    // is asked.
    if (m_strOld != m_strCurrent)
    {
        GetDlgItem(IDC_OLD)->SetFocus();
        ShowTopMostMessage(LoadAppString(IDS_WRONG_PASSWORD), this);
        return;
    }
    if (m_strNew != m_strConfirm)
    {
        ShowTopMostMessage(LoadAppString(IDS_MISMATCH), this);
        return;
    }
    // Disabled during the call, so that a click handled meanwhile cannot start a second change.
    m_btnOK.EnableWindow(FALSE);
    CString strError;
    const BOOL bDone = g_pfnChange(m_nService, m_strNew, strError);
    m_btnOK.EnableWindow(TRUE);
    if (bDone)
    {
        ShowTopMostMessage(LoadAppString(IDS_CHANGED), this);
        EndDialog(IDOK);
        return;
    }
    // The dialog stays open after a failure, and the user can try again.
    ShowTopMostMessage(strError.IsEmpty() ? LoadAppString(IDS_CHANGE_FAILED) : strError, this);
}

void CChangePwdDlg::OnCancel()
{
    // A forced change ignores the cancel command, so the dialog then ends only after a successful
    // change.
    if (m_nForced == 0)
        EndDialog(IDCANCEL);
}
