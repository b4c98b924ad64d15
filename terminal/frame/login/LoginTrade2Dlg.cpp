/*
 * Shows the login dialog for one trading service and takes a login from typed input to connected.
 * OnOK stores the input and calls the trading manager. Outside trade-server mode that sets
 * connection state 2 directly; otherwise the login service answers in OnLoginResult, which may run
 * the settings refresh before the market data connects. OnConnState ends the dialog on state 2 or
 * 3. The manager's connection state for the service is shared by these steps: OnOK reads it to
 * decide whether a press logs in, skips the refresh or abandons. SetService has to run before
 * DoModal.
 */
#include "LoginTrade2Dlg.h"

#include <KRProxy2.h>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "DialogGuard.h"
#include "LoginDlg.h"
#include "LoginSettingsRefresh.h"
#include "MainFrameRouting.h"
#include "ServiceHost.h"
#include "MgrKR.h"
#include "MgrOvs.h"
#include "OVLog.h"
#include "QuoteDataMgr.h"
#include "ConnState.h"
#include "MgrKN.h"
#include "OvcMgr.h"
#include "UserProfile.h"
#include "WorkerThread.h"

namespace {

const UINT IDS_ENTER_USER = 37069;
const UINT IDS_LEAVE = 37073;
const UINT IDS_LOGIN = 37074;
const UINT IDS_ABANDON = 37075;
const UINT IDS_CHECKING = 37080;
const UINT IDS_LOGIN_FAILED = 37047;
const UINT IDS_NO_BRANCHES = 37059;
const UINT IDS_CANCELLED = 37062;
const UINT IDS_CHOOSE_BRANCH = 37091;
const UINT IDS_BAD_BRANCH = 37092;
const UINT IDS_NOTICE = 43782;
const UINT IDS_CONNECTED = 37083;
const UINT IDS_BAD_LOGIN_SETTINGS = 37077;
const UINT IDS_CONNECTING = 37082;
const UINT IDS_CHECKED = 37081;
const UINT WM_OVS_LOGIN = 1134;
const int kLoginPayloadSize = 512;
const UINT IDS_TITLE = 57344;
const DWORD kXButtonStyle = 0x1010;

// The kinds in radio order with their controls.
const struct
{
    // Tested as a bit against the mask from GetLoginKinds and also compared as a plain value, so
    // each row needs its own nonzero bit.
    int nKind;
    UINT nRadio, nEdit, nLabel;
} kKinds[] = {{KR_KIND_ID, CLoginTrade2Dlg::IDC_KIND_ID, CLoginTrade2Dlg::IDC_ID, CLoginTrade2Dlg::IDC_ID_LABEL},
              {KR_KIND_STOCK, CLoginTrade2Dlg::IDC_KIND_STOCK, CLoginTrade2Dlg::IDC_STOCK,
               CLoginTrade2Dlg::IDC_STOCK_LABEL},
              {KR_KIND_FUTURES, CLoginTrade2Dlg::IDC_KIND_FUTURES, CLoginTrade2Dlg::IDC_FUTURES,
               CLoginTrade2Dlg::IDC_FUTURES_LABEL},
              {KR_KIND_OTHER, CLoginTrade2Dlg::IDC_KIND_OTHER, CLoginTrade2Dlg::IDC_OTHER,
               CLoginTrade2Dlg::IDC_OTHER_LABEL}};

// Returns a reference into the settings, so StoreInput can assign through it. A kind for which
// AccountOfKind has no field falls back to strPID.
CString& AccountOf(CTradeAccountSettings& trade, int nKind)
{
    CString* pAccount = trade.AccountOfKind(nKind);
    return pAccount != NULL ? *pAccount : trade.strPID;
}

// The trading manager's hook: the dialog for a service over the first main frame; -1 when another
// dialog is open.
INT_PTR RunTradeLoginDialog(CMgrKR*, int nService, ITSObject* pTS, ITSConfig*)
{
    IServiceHost* pHost = GetServiceHost();
    CWnd* pParent = pHost != NULL ? pHost->GetFirstMainFrame() : NULL;
    CDialogGuard guard;
    // The guard is a local that stays in scope until DoModal has returned, not just for this
    // check.
    if (!guard.CheckSingle(pParent))
        return -1;
    CLoginTrade2Dlg dlg(pParent);
    // Has to come before DoModal, because OnInitDialog cancels while the service number is still
    // -1. The dialog takes its own reference on pTS and drops it in its destructor.
    dlg.SetService(nService, pTS);
    return dlg.DoModal();
}

} // namespace

void InstallTradeLoginDialog()
{
    CMgrKR::SetTradeLoginDialogFn(RunTradeLoginDialog);
}

BEGIN_MESSAGE_MAP(CLoginTrade2Dlg, CXTResizeDialog)
    ON_COMMAND_RANGE(IDC_KIND_ID, IDC_KIND_OTHER, OnKind)
    ON_BN_CLICKED(IDC_NETWORK, OnNetwork)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_LOGINDLG_CONNSTATE, OnConnStateMessage)
    ON_MESSAGE(WM_OVS_LOGIN, OnLoginResult)
    ON_MESSAGE(WM_WORKER_ENDED, OnRefreshEnded)
END_MESSAGE_MAP()

CLoginTrade2Dlg::CLoginTrade2Dlg(CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_pTrade(NULL), m_nService(-1), m_hLogo(NULL), m_nAbandoned(0),
      m_bSingleKind(FALSE),
      m_pRefresh(new CLoginSettingsRefresh(this, &m_btnOK, [this](LPCTSTR pszText) { AppendStatus(pszText); }))
{
}

BOOL CLoginTrade2Dlg::IsRefreshing() const
{
    return m_pRefresh->IsRunning();
}

CLoginTrade2Dlg::~CLoginTrade2Dlg()
{
    if (m_pTrade != NULL)
        m_pTrade->Release();
}

// Takes the new reference before dropping the old one. If the same object is set again while its
// count is 1, the count goes 1, 2, 1; the other order would reach 0 and destroy the object that is
// about to be kept.
void CLoginTrade2Dlg::SetService(int nService, IKRTradeObj* pTrade)
{
    if (pTrade != NULL)
        pTrade->AddRef();
    if (m_pTrade != NULL)
        m_pTrade->Release();
    m_pTrade = pTrade;
    m_nService = nService;
}

BOOL CLoginTrade2Dlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    m_branches.SubclassDlgItem(IDC_BRANCH, this);
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnNetwork.SubclassDlgItem(IDC_NETWORK, this);
    m_status.SubclassDlgItem(IDC_STATUS, this);
    m_btnOK.SetXButtonStyle(kXButtonStyle);
    m_btnCancel.SetXButtonStyle(kXButtonStyle);
    m_btnNetwork.SetXButtonStyle(kXButtonStyle);
    SetResize(IDC_NETWORK, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDOK, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDCANCEL, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    for (UINT nID : {(UINT)IDC_LOGO, (UINT)IDC_ID, (UINT)IDC_BRANCH, (UINT)IDC_STOCK, (UINT)IDC_FUTURES,
                     (UINT)IDC_OTHER, (UINT)IDC_PASSWORD, (UINT)IDC_GROUP})
        SetResize(nID, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_STATUS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);

    // The order of these checks matters: InitBranches is the one that rejects a NULL m_pTrade, and
    // InitLoginKinds and LoadRemembered then use the pointer without testing it.
    if (m_nService < 0)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!InitBranches())
    {
        ShowTopMostMessage(LoadAppString(IDS_NO_BRANCHES), this);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!InitLoginKinds())
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Needs the filled branch list and the enabled radios from the two steps above, and may
    // replace the kind that InitLoginKinds showed.
    LoadRemembered();
    SetIdle(TRUE);
    m_btnCancel.SetWindowText(LoadAppString(IDS_LEAVE));
    m_status.SetWindowText("");
    const CString strPending = CLoginDlg::TakePendingResultText();
    if (!strPending.IsEmpty())
        AppendStatus(strPending);
    SetDlgItemText(IDC_NOTICE, LoadAppString(IDS_NOTICE));
    CLoginDlg::RegisterWithHost(m_hWnd);
    CMgrOvs::SetLoginDialogWnd(m_hWnd);
    // With one kind there is nothing to choose. The hidden radio stays checked, and GetCheckedKind
    // still reads the kind from it.
    if (m_bSingleKind)
    {
        for (const auto& k : kKinds)
            GetDlgItem(k.nRadio)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_KIND_LABEL)->ShowWindow(SW_HIDE);
    }
    FocusFirstEmpty();
    // FALSE tells the dialog manager to keep the focus that FocusFirstEmpty has just set.
    return FALSE;
}

BOOL CLoginTrade2Dlg::InitBranches()
{
    if (m_pTrade == NULL)
        return FALSE;
    SetWindowText(LoadAppString(IDS_TITLE));
    m_hLogo = KRLoadBitmap(GetMgrKR()->GetServiceID(m_nService));
    if (m_hLogo != NULL)
        ((CStatic*)GetDlgItem(IDC_LOGO))->SetBitmap(m_hLogo);
    m_branches.ResetContent();
    BYTE record[KR_BRANCH_RECORD];
    for (int i = 0; i < m_pTrade->GetBranchCount(); i++)
    {
        memset(record, 0, sizeof(record));
        if (!m_pTrade->GetBranch(i, record) || record[0] == 0)
            continue;
        // Ends both strings in the record, the id at offset 0 and the name at KR_BRANCH_NAME_AT,
        // so that Format cannot read past either field when it is completely filled.
        record[KR_BRANCH_NAME_AT - 1] = 0;
        record[KR_BRANCH_RECORD - 1] = 0;
        CString strEntry;
        strEntry.Format("%s-%s", (const char*)record + KR_BRANCH_NAME_AT, (const char*)record);
        const int n = m_branches.AddString(strEntry);
        // Keeps the service's own index, because skipped records shift the combo positions. If
        // record 1 of 0, 1 and 2 is empty, the list has two entries and the last one carries 2.
        // LoadRemembered and StoreInput go back to the record through this value.
        m_branches.SetItemData(n, (DWORD_PTR)i);
    }
    // On an empty list this selects nothing, and StoreInput later meets CB_ERR if the stock kind
    // is used.
    m_branches.SetCurSel(0);
    return TRUE;
}

// Enables the radios whose bit is in the service's mask and shows the first offered kind in table
// order. With two kinds offered, nOffered ends at 2 and the radios stay visible. Answers FALSE
// when the mask matches no row, and the dialog then closes.
BOOL CLoginTrade2Dlg::InitLoginKinds()
{
    const int nMask = m_pTrade->GetLoginKinds();
    int nFirst = 0;
    int nOffered = 0;
    for (const auto& k : kKinds)
    {
        const BOOL bOffered = (nMask & k.nKind) != 0;
        GetDlgItem(k.nRadio)->EnableWindow(bOffered);
        if (bOffered)
        {
            nOffered++;
            if (nFirst == 0)
                nFirst = k.nKind;
        }
    }
    if (nFirst == 0)
        return FALSE;
    m_bSingleKind = nOffered == 1;
    ShowKind(nFirst);
    return TRUE;
}

void CLoginTrade2Dlg::LoadRemembered()
{
    CTradeAccountSettings& trade = GetUserProfile()->TradeAccount();
    // Fills the edits of all kinds, hidden ones included, so that a later switch of kind finds its
    // account already there.
    for (const auto& k : kKinds)
        SetDlgItemText(k.nEdit, AccountOf(trade, k.nKind));
    CheckDlgButton(IDC_REMEMBER, trade.nRemAcc != 0 ? BST_CHECKED : BST_UNCHECKED);
    BYTE record[KR_BRANCH_RECORD];
    // Looks for the remembered branch by its id. Without a match the first entry stays selected.
    for (int n = 0; n < m_branches.GetCount(); n++)
    {
        memset(record, 0, sizeof(record));
        if (m_pTrade->GetBranch((int)m_branches.GetItemData(n), record) &&
            strcmp((const char*)record, trade.strBID) == 0)
        {
            m_branches.SetCurSel(n);
            break;
        }
    }
    // The remembered kind counts only if this service offers it; otherwise the kind chosen by
    // InitLoginKinds stays.
    for (const auto& k : kKinds)
    {
        if (k.nKind == trade.nMethod && GetDlgItem(k.nRadio)->IsWindowEnabled())
            ShowKind(k.nKind);
    }
}

// Sets every radio explicitly, since CheckDlgButton does not clear the others in a group. Controls
// of the other kinds are disabled as well as hidden, which keeps them out of keyboard navigation.
// The branch list belongs to the stock kind alone.
void CLoginTrade2Dlg::ShowKind(int nKind)
{
    for (const auto& k : kKinds)
    {
        const BOOL bThis = k.nKind == nKind;
        CheckDlgButton(k.nRadio, bThis ? BST_CHECKED : BST_UNCHECKED);
        for (UINT nID : {k.nEdit, k.nLabel})
        {
            GetDlgItem(nID)->ShowWindow(bThis ? SW_SHOW : SW_HIDE);
            GetDlgItem(nID)->EnableWindow(bThis);
        }
    }
    const BOOL bBranch = nKind == KR_KIND_STOCK;
    for (UINT nID : {(UINT)IDC_BRANCH, (UINT)IDC_BRANCH_LABEL})
    {
        GetDlgItem(nID)->ShowWindow(bBranch ? SW_SHOW : SW_HIDE);
        GetDlgItem(nID)->EnableWindow(bBranch);
    }
}

int CLoginTrade2Dlg::GetCheckedKind() const
{
    for (const auto& k : kKinds)
    {
        if (IsDlgButtonChecked(k.nRadio) == BST_CHECKED)
            return k.nKind;
    }
    return 0;
}

void CLoginTrade2Dlg::OnKind(UINT nID)
{
    for (const auto& k : kKinds)
    {
        if (k.nRadio == nID)
            ShowKind(k.nKind);
    }
}

// An account made only of blanks counts as empty. Once the account is filled, the focus goes to
// the password, which LoadRemembered does not fill.
void CLoginTrade2Dlg::FocusFirstEmpty()
{
    for (const auto& k : kKinds)
    {
        if (k.nKind != GetCheckedKind())
            continue;
        CString strText;
        GetDlgItemText(k.nEdit, strText);
        strText.Trim();
        GetDlgItem(strText.IsEmpty() ? k.nEdit : (UINT)IDC_PASSWORD)->SetFocus();
        return;
    }
}

// More than a display change: it also writes the manager's connection state, 0 for idle and 1 for
// busy, which OnOK reads on the next press. OK stays enabled in both cases because it serves as
// the abandon button while a login is under way.
void CLoginTrade2Dlg::SetIdle(BOOL bIdle)
{
    m_btnOK.EnableWindow(TRUE);
    m_btnOK.SetWindowText(LoadAppString(bIdle ? IDS_LOGIN : IDS_ABANDON));
    m_btnCancel.EnableWindow(bIdle);
    m_btnNetwork.EnableWindow(bIdle);
    GetMgrKR()->TradeConnState(m_nService, bIdle ? 0 : 1);
}

void CLoginTrade2Dlg::AppendStatus(LPCTSTR pszText)
{
    if (m_status.GetSafeHwnd() == NULL)
        return;
    OvLog()(8).Write("LoginTrade2Dlg: %s\n", pszText);
    const int nEnd = m_status.GetWindowTextLength();
    // An empty selection at the end makes ReplaceSel append instead of overwriting earlier lines.
    m_status.SetSel(nEnd, nEnd);
    m_status.ReplaceSel(CLoginDlg::FormatStatusLine(CTime::GetCurrentTime(), pszText));
}

// Checks and stores field by field, so a refusal halfway leaves the earlier fields already changed
// in the profile in memory, while the Persist at the end is not reached. Each refusal tells the
// user; only a missing trade object or kind returns FALSE silently.
BOOL CLoginTrade2Dlg::StoreInput()
{
    const int nKind = GetCheckedKind();
    if (m_pTrade == NULL || nKind == 0)
        return FALSE;
    CUserProfile* pProfile = GetUserProfile();
    CTradeAccountSettings& trade = pProfile->TradeAccount();
    pProfile->SetTradeMethod(nKind);
    UINT nEdit = IDC_ID;
    for (const auto& k : kKinds)
    {
        if (k.nKind == nKind)
            nEdit = k.nEdit;
    }
    CString strAccount;
    GetDlgItemText(nEdit, strAccount);
    strAccount.Trim();
    if (strAccount.IsEmpty())
    {
        ShowTopMostMessage(LoadAppString(IDS_ENTER_USER), this);
        GetDlgItem(nEdit)->SetFocus();
        return FALSE;
    }
    AccountOf(trade, nKind) = strAccount;
    trade.nRemAcc = IsDlgButtonChecked(IDC_REMEMBER) == BST_CHECKED ? 1 : 0;
    CString strPassword;
    GetDlgItemText(IDC_PASSWORD, strPassword);
    strPassword.Trim();
    if (strPassword.IsEmpty())
    {
        ShowTopMostMessage(LoadAppString(IDS_ENTER_USER), this);
        GetDlgItem(IDC_PASSWORD)->SetFocus();
        return FALSE;
    }
    trade.strPWD = strPassword;
    if (nKind == KR_KIND_STOCK)
    {
        const int nSel = m_branches.GetCurSel();
        if (nSel == CB_ERR)
        {
            ShowTopMostMessage(LoadAppString(IDS_CHOOSE_BRANCH), this);
            m_branches.SetFocus();
            return FALSE;
        }
        BYTE record[KR_BRANCH_RECORD] = {0};
        if (!m_pTrade->GetBranch((int)m_branches.GetItemData(nSel), record))
        {
            ShowTopMostMessage(LoadAppString(IDS_BAD_BRANCH), this);
            return FALSE;
        }
        record[KR_BRANCH_NAME_AT - 1] = 0;
        trade.strBID = (const char*)record;
    }
    // Stored at once: the password protected, the accounts only when they are remembered.
    trade.Persist(0);
    return TRUE;
}

void CLoginTrade2Dlg::OnOK()
{
    // A new press starts afresh; otherwise the mark of an abandoned login would make OnLoginResult
    // drop the next result too.
    m_nAbandoned = 0;
    CMgrKR* pKR = GetMgrKR();
    if (pKR->GetTradeConnState(m_nService) != 0)
    {
        // Skipping the settings refresh: its end connects the market data.
        if (m_pRefresh->Stop())
            return;
        // Lets OnLoginResult ignore an answer that arrives after the user gave up.
        m_nAbandoned = 1;
        pKR->TradeConnState(m_nService, 0);
        AppendStatus(LoadAppString(IDS_CANCELLED));
        SetIdle(TRUE);
        return;
    }
    // Cleared first so that the text read at the end of this method belongs to this attempt.
    pKR->ClearLastError();
    BOOL bDone = FALSE;
    if (StoreInput())
    {
        SetIdle(FALSE);
        AppendStatus(LoadAppString(IDS_CHECKING));
        bDone = pKR->HandleConn(m_nService, this);
    }
    if (bDone && !IsTradeServerMode())
    {
        // Connected: the state comes back to OnConnState, which ends the dialog.
        pKR->TradeConnState(m_nService, 2);
        return;
    }
    if (bDone)
    {
        // The login service logs the trade id in; its status comes to OnLoginResult.
        if (pKR->ConnectLoginService(m_nService, this))
            return;
        AppendStatus(LoadAppString(IDS_BAD_LOGIN_SETTINGS));
        SetIdle(TRUE);
        return;
    }
    // Reached when HandleConn failed and also when StoreInput refused the input. An empty error
    // text is replaced by the general failure line.
    CString strError;
    pKR->GetLastError(strError);
    AppendStatus(strError.IsEmpty() ? LoadAppString(IDS_LOGIN_FAILED) : strError);
    SetIdle(TRUE);
}

LRESULT CLoginTrade2Dlg::OnLoginResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0)
        return 0;
    if (m_nAbandoned != 0)
        return 1;
    const int nCode = (int)lParam;
    OvLog()(8).Write("LoginTrade2Dlg: login result %d\n", nCode);
    // The code is handed on in the first bytes of a zeroed 512-byte block: code 5 gives 05 00 00
    // 00 and then zeros. The block lives on this stack frame, so it has to go by SendMessage,
    // which returns after the receiver is done; a posted message would leave a dangling pointer.
    BYTE payload[kLoginPayloadSize] = {0};
    memcpy(payload, &nCode, sizeof(nCode));
    CQuoteDataMgr* pQuoteData = GetQuoteDataMgr();
    if (pQuoteData != NULL && pQuoteData->GetSafeHwnd() != NULL)
        pQuoteData->SendMessage(WM_OVS_LOGIN, 0, (LPARAM)payload);
    if (nCode != 0)
    {
        FailLoginService(nCode, TRUE);
        return 1;
    }
    // The trade login brought the login data; the market data connects, and its state 2 ends
    // the dialog (OnConnState).
    GetMgrKR()->TradeConnState(m_nService, 1);
    AppendStatus(LoadAppString(IDS_CHECKED));
    SetLoginRequestMark(1);
    // Once per run the settings are refreshed first; the market data connects when it ends.
    if (m_pRefresh->Start())
        return 1;
    // Reached when the settings were refreshed earlier or the worker could not start, so the
    // connection is made here instead of in OnRefreshEnded.
    if (GetMgrKN()->Connect(TRUE, 3))
    {
        AppendStatus(LoadAppString(IDS_CONNECTING));
        return 1;
    }
    FailLoginService(0, FALSE);
    return 1;
}

LRESULT CLoginTrade2Dlg::OnRefreshEnded(WPARAM wParam, LPARAM)
{
    return m_pRefresh->OnEnded(wParam) ? 1 : 0;
}

// Returns the dialog to idle and calls both connections with FALSE. bHasCode is separate from
// nCode because 0 is the success code: a failed market-data connection passes FALSE and gets no
// result line.
void CLoginTrade2Dlg::FailLoginService(int nCode, BOOL bHasCode)
{
    SetIdle(TRUE);
    GetMgrKN()->Connect(FALSE, 3);
    GetMgrKR()->ConnectService(m_nService, FALSE, 1);
    if (bHasCode)
        AppendStatus(CLoginDlg::ResultText(nCode));
}

void CLoginTrade2Dlg::OnNetwork()
{
    RunLoginNetworkSettings(this);
}

void CLoginTrade2Dlg::OnConnState(int nState)
{
    switch (nState)
    {
    case 0:
        SetIdle(TRUE);
        break;
    case 1:
        SetIdle(FALSE);
        break;
    case 2:
    case 3:
    {
        AppendStatus(LoadAppString(IDS_CONNECTED));
        m_btnOK.EnableWindow(FALSE);
        // EndDialog only marks the modal loop to finish, so the window and its members are still
        // valid for the calls below.
        EndDialog(IDOK);
        CMgrKR* pKR = GetMgrKR();
        pKR->CheckFirstLogin(m_nService);
        IServiceHost* pHost = GetServiceHost();
        CWnd* pFrame = pHost != NULL ? pHost->GetFirstMainFrame() : NULL;
        if (pFrame != NULL)
            pFrame->PostMessage(WM_OVK_TRADENOTICE, 0, 0);
        pKR->SetupCA(m_nService);
        GetMgrOvs()->RequestVersionCheck();
        break;
    }
    default:
        break;
    }
}

LRESULT CLoginTrade2Dlg::OnConnStateMessage(WPARAM wParam, LPARAM)
{
    OnConnState((int)wParam);
    return 1;
}

void CLoginTrade2Dlg::OnDestroy()
{
    CLoginDlg::ReleaseSharedHandles(m_hWnd);
    // Stops the worker while the window that owns it still exists.
    m_pRefresh->Release();
    // A static control does not own a bitmap given to it by SetBitmap, so the dialog deletes it.
    if (m_hLogo != NULL)
    {
        ::DeleteObject(m_hLogo);
        m_hLogo = NULL;
    }
    CXTResizeDialog::OnDestroy();
}
