/*
 * Shows the modal login dialog and carries a login from the typed name and password to the
 * market-data connection. OnOK chooses the server and passes the credentials to the manager;
 * OnLoginResult takes the answer, saves the profile and starts the settings refresh or the market
 * data. A failure goes to Fail, which tries further servers by posting IDOK to the dialog, so each
 * retry runs through OnOK again. Connection state 2 or 3 closes the dialog. The OK button also
 * abandons: OnOK takes that branch while OVSIsLogin() is true.
 */
#include "LoginDlg.h"
#include "LoginTrade2Dlg.h"

#include <OVSProxyApi.h>
#include <OvsRecords.h>

#include "AppContext.h"
#include "ChangePwdDlg.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "ConnState.h"
#include "MgrKN.h"
#include "MgrMsg.h"
#include "MgrOvs.h"
#include "MgrPLX.h"
#include "NetSettingsDlg.h"
#include "OVLog.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "RegistryMgr.h"
#include "ServiceHost.h"
#include "LoginSettingsRefresh.h"
#include "UserProfile.h"

namespace {

const UINT WM_OVS_LOGIN = 1134;
const UINT IDS_ENTER_USER = 37069;
const UINT IDS_LEAVE = 37073;
const UINT IDS_LOGIN = 37074;
const UINT IDS_ABANDON = 37075;
const UINT IDS_BACKUP = 37076;
const UINT IDS_BAD_SETTINGS = 37077;
const UINT IDS_BAD_ADDRESS = 37078;
const UINT IDS_SERVER_AT = 37079;
const UINT IDS_CHECKING = 37080;
const UINT IDS_CHECKED = 37081;
const UINT IDS_CONNECTING = 37082;
const UINT IDS_CONNECTED = 37083;
const UINT IDS_ASK_BACKUP = 37090;
const UINT IDS_NO_RIGHTS = 37026;
const UINT IDS_MAINTENANCE = 37220;
const UINT IDS_NOTICE = 43782;
const DWORD kXButtonStyle = 0x1010;
const int kPayloadSize = 512;

CString HostOf(const OVSServerInfo& rec)
{
    // The length is bounded by the field, so a host that fills it without a closing zero is not
    // read past its end.
    return CString(rec.szHost, (int)strnlen(rec.szHost, sizeof(rec.szHost)));
}

// Runs the dialog modally over the first main frame.
INT_PTR RunLoginDialog(CMgrOvs*, LPCTSTR pszUser, LPCTSTR pszPassword, LPCTSTR pszKey)
{
    IServiceHost* pHost = GetServiceHost();
    CWnd* pParent = pHost != NULL ? pHost->GetFirstMainFrame() : NULL;
    CLoginDlg dlg(pParent);
    dlg.m_strUser = pszUser;
    dlg.m_strPassword = pszPassword;
    dlg.m_strKey = pszKey;
    return dlg.DoModal();
}

} // namespace

BEGIN_MESSAGE_MAP(CLoginDlg, CXTResizeDialog)
    ON_MESSAGE(WM_OVS_LOGIN, OnLoginResult)
    ON_MESSAGE(WM_WORKER_ENDED, OnRefreshEnded)
    ON_MESSAGE(WM_LOGINDLG_CONNSTATE, OnConnStateMessage)
    ON_BN_CLICKED(IDC_NETWORK, OnNetwork)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_nListCount(0), m_nBackupCount(0), m_nRetry(1), m_nAbandoned(0),
      m_pRefresh(new CLoginSettingsRefresh(this, &m_btnOK, [this](LPCTSTR pszText) { AppendStatus(pszText); })),
      m_hIcon(NULL)
{
}

CLoginDlg::~CLoginDlg() = default;

BOOL CLoginDlg::IsRefreshing() const
{
    return m_pRefresh->IsRunning();
}

CMgrOvs* CLoginDlg::Mgr() const
{
    return GetMgrOvs();
}

CString CLoginDlg::FormatStatusLine(const CTime& time, LPCTSTR pszText)
{
    CString strLine;
    // At five past nine the text "abc" becomes "09:05:00 abc" and a CR LF, the line break a
    // multi-line edit needs.
    strLine.Format("%s %s\r\n", (LPCTSTR)time.Format("%H:%M:%S"), pszText);
    return strLine;
}

BOOL CLoginDlg::IsRetryCode(int nCode)
{
    int nIsError = 0;
    GetStatusMessageId(nCode, nIsError);
    // Code 10 is never retried, even when the status table calls it an error.
    return nIsError != 0 && nCode != 10;
}

void CLoginDlg::AppendStatus(LPCTSTR pszText)
{
    // Until OnInitDialog has attached the status box the text is dropped, from the log too.
    if (m_status.GetSafeHwnd() == NULL)
        return;
    OvLog()(8).Write("LoginDlg: %s\n", pszText);
    const int nEnd = m_status.GetWindowTextLength();
    // An empty selection at the end makes ReplaceSel append instead of overwriting what the user
    // has selected.
    m_status.SetSel(nEnd, nEnd);
    m_status.ReplaceSel(FormatStatusLine(CTime::GetCurrentTime(), pszText));
}

BOOL CLoginDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(2) : NULL;
    if (m_hIcon != NULL)
    {
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }
    // The controls are attached before anything below uses them: FillServerList needs m_servers,
    // SetIdle the buttons and AppendStatus the status box.
    m_servers.SubclassDlgItem(IDC_SERVERS, this);
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnNetwork.SubclassDlgItem(IDC_NETWORK, this);
    m_status.SubclassDlgItem(IDC_STATUS, this);
    SetResize(IDC_NETWORK, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDOK, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDCANCEL, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_USER, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_PASSWORD, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_SERVERS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_ADDRESS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_STATUS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetDlgItemText(IDC_USER, m_strUser);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);

    FillServerList(TRUE);
    m_btnOK.SetXButtonStyle(kXButtonStyle);
    m_btnCancel.SetXButtonStyle(kXButtonStyle);
    m_btnNetwork.SetXButtonStyle(kXButtonStyle);
    SetIdle(TRUE);
    m_btnCancel.SetWindowText(LoadAppString(IDS_LEAVE));
    m_status.SetWindowText("");
    GetDlgItem(IDC_PULLMODE)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_PULLMODE)->EnableWindow(FALSE);

    CEdit* pUser = (CEdit*)GetDlgItem(IDC_USER);
    if (pUser->GetWindowTextLength() > 0)
        GetDlgItem(IDC_PASSWORD)->SetFocus();
    else
    {
        pUser->SetFocus();
        pUser->SetSel(0, -1);
    }

    m_nRetry = 1;
    CUserProfile* pProfile = GetUserProfile();
    // A pending result is shown and holds back the automatic login. Otherwise the login is posted,
    // not called, so it starts only after this method has registered the window with the manager
    // and the host.
    const CString strPending = TakePendingResultText();
    if (!strPending.IsEmpty())
        AppendStatus(strPending);
    else if (pProfile->GetAutoPro() != 0 && !m_strPassword.IsEmpty())
        PostMessage(WM_COMMAND, IDOK, 0);
    SetDlgItemText(IDC_NOTICE, LoadAppString(IDS_NOTICE));
    CMgrOvs::SetLoginDialogWnd(m_hWnd);
    RegisterWithHost(m_hWnd);
    OvLog()(8).Write("LoginDlg: shown\n");
    return FALSE;
}

void CLoginDlg::FillServerList(BOOL bPreselect)
{
    CMgrOvs* pMgr = Mgr();
    m_servers.ResetContent();
    int nSelectAt = -1;
    for (int i = 0; i < pMgr->GetServerCount(); i++)
    {
        const OVSServerInfo* pRec = pMgr->GetServerRecord(i);
        // Backup servers stay out of the list, so a row number can differ from the manager's
        // index, which is kept as item data. With records main, backup, main the two rows carry 0
        // and 2, m_nListCount is 2 and m_nBackupCount is 1.
        if (pRec == NULL || pRec->wBackup != 0)
            continue;
        const int n = m_servers.AddString(HostOf(*pRec));
        m_servers.SetItemData(n, (DWORD_PTR)i);
        if (i == pMgr->GetCurrentServerIndex())
            nSelectAt = n;
    }
    m_nListCount = m_servers.GetCount();
    m_nBackupCount = pMgr->GetServerCount() - m_nListCount;
    CWnd* pAddress = GetDlgItem(IDC_ADDRESS);
    // With no server to list, the address field takes the list's place; ValidateServer makes the
    // same choice by the row count.
    if (m_nListCount == 0)
    {
        if (!pMgr->GetExplicitHost().IsEmpty())
            pAddress->SetWindowText(pMgr->GetExplicitHost());
        m_servers.ShowWindow(SW_HIDE);
        pAddress->ShowWindow(SW_SHOW);
        pAddress->EnableWindow(TRUE);
    }
    else
    {
        pAddress->ShowWindow(SW_HIDE);
        pAddress->EnableWindow(FALSE);
        m_servers.ShowWindow(SW_SHOW);
        if (bPreselect)
            m_servers.SetCurSel(nSelectAt >= 0 ? nSelectAt : 0);
    }
    // The list only shows the server: the selection is moved by Fail, not by the user.
    m_servers.EnableWindow(FALSE);

    CUserProfile* pProfile = GetUserProfile();
    CheckDlgButton(IDC_AUTOLOGIN, pProfile->GetAutoPro() != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The value 2 locks the automatic login on, and the password too when one was supplied.
    if (pProfile->GetAutoPro() == 2)
    {
        GetDlgItem(IDC_AUTOLOGIN)->EnableWindow(FALSE);
        if (!m_strPassword.IsEmpty())
            GetDlgItem(IDC_PASSWORD)->EnableWindow(FALSE);
    }
}

// OK stays enabled in both states because it is also the abandon button. The manager's connection
// state is set along with the buttons, to 0 when idle and 1 when busy.
void CLoginDlg::SetIdle(BOOL bIdle)
{
    m_btnOK.EnableWindow(TRUE);
    m_btnOK.SetWindowText(LoadAppString(bIdle ? IDS_LOGIN : IDS_ABANDON));
    m_btnCancel.EnableWindow(bIdle);
    m_btnNetwork.EnableWindow(bIdle);
    Mgr()->SetConnState(bIdle ? 0 : 1);
}

BOOL CLoginDlg::ValidateServer()
{
    CMgrOvs* pMgr = Mgr();
    if (m_servers.GetCount() == 0)
    {
        CWnd* pAddress = GetDlgItem(IDC_ADDRESS);
        if (pAddress == NULL)
        {
            ShowTopMostMessage(LoadAppString(IDS_BAD_SETTINGS), this);
            return FALSE;
        }
        CString strAddress;
        pAddress->GetWindowText(strAddress);
        strAddress.Trim();
        int a = 0, b = 0, c = 0, d = 0;
        if (!strAddress.IsEmpty() && sscanf(strAddress, "%d.%d.%d.%d", &a, &b, &c, &d) == 4)
        {
            // Index -1 stands for a typed address; Fail then has no other server to move to.
            pMgr->SetCurrentServerIndex(-1);
            pMgr->SetExplicitHost(strAddress);
            return TRUE;
        }
        ShowTopMostMessage(LoadAppString(IDS_BAD_ADDRESS), this);
        pAddress->SetFocus();
        ((CEdit*)pAddress)->SetSel(0, -1);
        return FALSE;
    }
    if (m_servers.GetCurSel() == CB_ERR)
    {
        // No selection means that Fail has moved on to the backups. It has already lowered the
        // count, hence the +1: with three backups the successive attempts ask for 3, 2 and 1.
        pMgr->SelectBackupServer(m_nBackupCount + 1);
        CString strHost, strPath, strText;
        pMgr->GetCurrentServer(strHost, strPath);
        strText.Format("%s(%s-%s)", (LPCTSTR)LoadAppString(IDS_BACKUP), (LPCTSTR)strHost, (LPCTSTR)strPath);
        m_servers.SetWindowText(strText);
        m_servers.Invalidate();
        return TRUE;
    }
    pMgr->SetCurrentServerIndex((int)m_servers.GetItemData(m_servers.GetCurSel()));
    return TRUE;
}

void CLoginDlg::OnOK()
{
    GetDlgItemText(IDC_USER, m_strUser);
    GetDlgItemText(IDC_PASSWORD, m_strPassword);
    // Cleared at every press, so that the result of a new attempt is not dropped as that of an
    // abandoned one.
    m_nAbandoned = 0;
    CMgrOvs* pMgr = Mgr();
    if (OVSIsLogin())
    {
        if (m_pRefresh->Stop())
            return;
        pMgr->SetAppInitState(3);
        // From here OnLoginResult ignores a result that still arrives for this attempt.
        m_nAbandoned = 1;
        m_nRetry = 1;
        // The next login may again go through the whole list and all backups.
        if (pMgr->GetCurrentServerIndex() != -1)
        {
            m_nListCount = m_servers.GetCount();
            m_nBackupCount = pMgr->GetServerCount() - m_nListCount;
        }
        GetMgrKN()->Connect(FALSE, 3);
        pMgr->Connect(FALSE, 1);
        SetIdle(TRUE);
        return;
    }
    if (!ValidateServer())
        return;
    m_strUser.Trim();
    m_strPassword.Trim();
    if (m_strUser.IsEmpty() || m_strPassword.IsEmpty())
    {
        ShowTopMostMessage(LoadAppString(IDS_ENTER_USER), this);
        GetDlgItem(m_strUser.IsEmpty() ? IDC_USER : IDC_PASSWORD)->SetFocus();
        return;
    }
    // Set busy before the request, so the buttons and the manager's state are already right when
    // an answer comes.
    SetIdle(FALSE);
    CString strHost, strPath, strLine;
    pMgr->GetCurrentServer(strHost, strPath);
    strLine.Format(LoadAppString(IDS_SERVER_AT), (LPCTSTR)strHost);
    AppendStatus(strLine);
    if (!pMgr->HandleConn(m_strUser, m_strPassword, this, ""))
    {
        SetIdle(TRUE);
        ShowTopMostMessage(LoadAppString(IDS_BAD_SETTINGS), this);
    }
    AppendStatus(LoadAppString(IDS_CHECKING));
}

void CLoginDlg::OnCancel()
{
    if (!m_btnCancel.IsWindowEnabled())
        return;   // busy: only the OK button abandons
    CXTResizeDialog::OnCancel();
}

CString CLoginDlg::TakePendingResultText()
{
    CMgrOvs* pMgr = GetMgrOvs();
    const int nCode = pMgr != NULL ? pMgr->TakePendingResult() : 0;
    // 0 means nothing is pending and gives an empty text, which leaves OnInitDialog free to log in
    // automatically.
    return nCode != 0 ? ResultText(nCode) : CString();
}

void CLoginDlg::RegisterWithHost(HWND hDlg)
{
    IServiceHost* pHost = GetServiceHost();
    if (pHost != NULL)
        pHost->SetLoginDialog(hDlg);
}

void CLoginDlg::ReleaseSharedHandles(HWND hDlg)
{
    if (hDlg == NULL)
        return;
    // Both handles are compared first, so a closing dialog does not clear the registration of
    // another one.
    if (CMgrOvs::GetLoginDialogWnd() == hDlg)
        CMgrOvs::SetLoginDialogWnd(NULL);
    IServiceHost* pHost = GetServiceHost();
    if (pHost != NULL && pHost->GetLoginDialog() == hDlg)
        pHost->SetLoginDialog(NULL);
}

CString CLoginDlg::ResultText(int nCode)
{
    CString strText;
    // For code 10 the manager's own error text comes first and the fixed string second; without a
    // service host it is looked up as -1.
    if (nCode == 10 && GetServiceHost() != NULL)
    {
        GetMgrOvs()->GetLastError(strText);
        if (strText.IsEmpty())
            strText = LoadAppString(IDS_MAINTENANCE);
        return strText;
    }
    int nIsError = 0;
    return LoadAppString(GetStatusMessageId(nCode == 10 ? -1 : nCode, nIsError));
}

LRESULT CLoginDlg::OnLoginResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0)
        return 0;
    if (m_nAbandoned != 0)
        return 1;
    const int nCode = (int)lParam;
    OvLog()(8).Write("LoginDlg: login result %d\n", nCode);
    // The quote window gets a zeroed block with the result code at its start, for failures as
    // well. SendMessage returns only after the window has handled it, so a buffer on the stack is
    // enough; a posted message would outlive it.
    BYTE payload[kPayloadSize] = {0};
    memcpy(payload, &nCode, sizeof(nCode));
    CQuoteDataMgr* pQuoteData = GetQuoteDataMgr();
    if (pQuoteData != NULL && pQuoteData->GetSafeHwnd() != NULL)
        pQuoteData->SendMessage(WM_OVS_LOGIN, 0, (LPARAM)payload);
    if (nCode != 0)
    {
        Fail(nCode, TRUE);
        return 1;
    }
    CMgrOvs* pMgr = Mgr();
    // Missing rights end the attempt without going through Fail, so no other server is tried.
    if (!pMgr->ApplyLoginInfo())
    {
        AppendStatus(LoadAppString(IDS_NO_RIGHTS));
        SetIdle(TRUE);
        return 1;
    }
    CUserProfile* pProfile = GetUserProfile();
    // Saved only after the login was accepted, so a mistyped password does not replace the stored
    // one here.
    pProfile->UserID(m_strUser);
    pProfile->Password(m_strPassword);
    pProfile->Save();
    AppendStatus(LoadAppString(IDS_CHECKED));
    SetLoginRequestMark(1);
    // Once per run the settings are refreshed first; the market data connects when it ends.
    if (m_pRefresh->Start())
        return 1;
    // Reached when the refresh did not start. On success the dialog stays open until OnConnState
    // gets 2 or 3; on failure Fail runs without a code and goes straight on to the next server.
    if (CLoginSettingsRefresh::ConnectMarketData())
    {
        AppendStatus(LoadAppString(IDS_CONNECTING));
        return 1;
    }
    Fail(0, FALSE);
    return 1;
}

// Decides what follows a failed attempt. With two listed servers and one backup, the first failure
// selects the second row, the second one asks about the backup, and the third restores the
// counters and stops.
void CLoginDlg::Fail(int nCode, BOOL bHasCode)
{
    CMgrOvs* pMgr = Mgr();
    SetIdle(TRUE);
    // Both calls come before any IDOK is posted, because OnOK would take it as an abandon while
    // OVSIsLogin() is still true.
    GetMgrKN()->Connect(FALSE, 3);
    pMgr->Connect(FALSE, 1);
    if (bHasCode)
    {
        AppendStatus(ResultText(nCode));
        // Code 10 and codes that are not errors stop here, with the server counters unchanged.
        if (!IsRetryCode(nCode))
            return;
    }
    if (pMgr->GetCurrentServerIndex() == -1)
        return;
    // This class sets the counter to 1 throughout, so each server gets one attempt; a higher start
    // value would repeat the same server first.
    if (--m_nRetry > 0)
    {
        PostMessage(WM_COMMAND, IDOK, 0);
        return;
    }
    if (--m_nListCount > 0)
    {
        const int nCount = m_servers.GetCount();
        // Wraps around: with three rows, row 2 is followed by (2 + 1) % 3 = 0. The round therefore
        // covers the whole list wherever it began.
        m_servers.SetCurSel(nCount > 0 ? (m_servers.GetCurSel() + 1) % nCount : 0);
        PostMessage(WM_COMMAND, IDOK, 0);
        m_nRetry = 1;
        return;
    }
    // The question appears only while backups remain, once before each of them, with No as the
    // default.
    if (m_nBackupCount > 0 &&
        ShowTopMostMessage(LoadAppString(IDS_ASK_BACKUP), this, MB_YESNO | MB_DEFBUTTON2) == IDYES)
    {
        m_nBackupCount--;
        m_servers.SetCurSel(-1);
        PostMessage(WM_COMMAND, IDOK, 0);
        m_nRetry = 1;
        return;
    }
    // Nothing is left to try: the counters and the first row are restored for the user's next
    // press, and no retry is posted.
    m_nListCount = m_servers.GetCount();
    m_nRetry = 1;
    m_nBackupCount = pMgr->GetServerCount() - m_nListCount;
    m_servers.SetCurSel(0);
}

LRESULT CLoginDlg::OnRefreshEnded(WPARAM wParam, LPARAM)
{
    return m_pRefresh->OnEnded(wParam) ? 1 : 0;
}

void CLoginDlg::OnConnState(int nState)
{
    switch (nState)
    {
    case 0:
        SetIdle(TRUE);
        break;
    case 1:
        // The same buttons as SetIdle(FALSE), but without writing the state back to the manager.
        m_btnOK.EnableWindow(TRUE);
        m_btnOK.SetWindowText(LoadAppString(IDS_ABANDON));
        m_btnCancel.EnableWindow(FALSE);
        m_btnNetwork.EnableWindow(FALSE);
        break;
    case 2:
    case 3:
    {
        AppendStatus(LoadAppString(IDS_CONNECTED));
        m_btnOK.EnableWindow(FALSE);
        OvLog()(8).Write("LoginDlg: connected, closing\n");
        // EndDialog only marks the modal loop to end; the window still exists below, so GetParent
        // can be called.
        EndDialog(IDOK);
        Mgr()->RequestVersionCheck();
        CWnd* pParent = GetParent();
        IServiceHost* pHost = GetServiceHost();
        if (pParent == NULL && pHost != NULL)
            pParent = pHost->GetFirstMainFrame();
        if (pParent != NULL)
        {
            pParent->SetForegroundWindow();
            pParent->BringWindowToTop();
        }
        break;
    }
    default:
        break;
    }
}

LRESULT CLoginDlg::OnConnStateMessage(WPARAM wParam, LPARAM)
{
    OnConnState((int)wParam);
    return 1;
}

void CLoginDlg::OnNetwork()
{
    RunLoginNetworkSettings(this);
}

void RunLoginNetworkSettings(CWnd* pParent)
{
    CUserProfile* pProfile = GetUserProfile();
    CNetSettingsDlg dlg(pParent);
    CProxySettings settings;
    pProfile->GetProxySettings(settings);
    dlg.SetSettings(settings);
    if (dlg.DoModal() != IDOK)
        return;
    // Only OK gets this far; after a cancel neither the profile nor the stored settings change.
    dlg.GetSettings(settings);
    pProfile->SetProxySettings(settings);
    settings.Persist(0);
}

void CLoginDlg::OnDestroy()
{
    // Runs however the dialog is closed, so the automatic-login choice is stored after a cancel
    // too. The child windows still exist during WM_DESTROY, so the check box can be read.
    ReleaseSharedHandles(m_hWnd);
    const int nAuto = IsDlgButtonChecked(IDC_AUTOLOGIN) == BST_CHECKED ? 1 : 0;
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, 0x20006);
    CUserProfile* pProfile = GetUserProfile();
    reg.WriteProfileInt("Settings", "AutoPro", nAuto);
    // A 2 in the profile is kept, so the next dialog locks the check box again.
    if (pProfile->GetAutoPro() != 2)
        pProfile->SetAutoPro(nAuto);
    // The refresh was given this dialog and its OK button, so it is released while both still
    // exist.
    m_pRefresh->Release();
    CXTResizeDialog::OnDestroy();
}

// Registers the login, trade-login and password-change dialogs in one call.
void InstallLoginDialogs()
{
    CMgrOvs::SetLoginDialogFn(RunLoginDialog);
    InstallTradeLoginDialog();
    InstallChangePasswordDialog();
}
