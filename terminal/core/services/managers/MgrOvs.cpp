/*
 * Manages the login to the OVS service: it starts the service object, picks a server, logs in
 * silently or through a dialog and acts on what the service reports. InitPos ends by posting a
 * start message, which leads through Connect and HandleConn to OVSLogin. The answer comes back as
 * message 1134 to OnNotify; success fills the user profile and starts market data, failure logs
 * out and shows a notice. The profile also feeds the request headers for known service hosts and
 * an XML login reply built from stored values, which the service receives at start. A worker
 * thread can wait for other programs to end before the main window is closed.
 */
#include "MgrOvs.h"

#include <process.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <KNObjApi.h>
#include <NotiObjApi.h>
#include <OVLog.h>
#include <OVSObjApi.h>
#include <OVSProxyApi.h>
#include <ovTrade.h>
#include <ovkXml.h>

#include "AppCatalog.h"
#include "AppConfig.h"
#include "AppFolders.h"
#include "AppMessages.h"
#include "ConnState.h"
#include "MgrKN.h"
#include "MgrKR.h"
#include "ServiceHost.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "RegistryMgr.h"
#include "StringTokenizer.h"
#include "UserProfile.h"
#include "Utility.h"
#include "XmlDoc.h"
#include "AppContext.h"
#include "AppGlobals.h"

namespace {

// Both are set from outside. Without a login dialog Connect takes the silent path; without a
// password dialog ChangePassword returns FALSE.
CMgrOvs::LoginDialogFn g_pfnLoginDialog = NULL;
CMgrOvs::ChangePasswordFn g_pfnChangePassword = NULL;

const int kPayloadSize = 512;
const int kAppMsgTypeOffset = 72;
const int kAppMsgParamOffset = 76;

// Null also when the host exists but has no window yet, so callers that post to the window need a
// single test. GetSafeHwnd accepts a null window pointer.
IServiceHost* MgrWindow()
{
    IServiceHost* pHost = GetServiceHost();
    return pHost != NULL && pHost->GetHostWnd()->GetSafeHwnd() != NULL ? pHost : NULL;
}

// Text of a login-information item; FALSE when the service has none to give.
BOOL ReadLoginInfo(int nItem, CString& strText)
{
    char szBuffer[1024] = {0};
    // On failure strText keeps its old content. OnLoggedIn reads several items into one string, so
    // the result must be tested before the text is used.
    if (!OVSGetLoginInfo(static_cast<LoginInfoFlag>(nItem), szBuffer, sizeof(szBuffer)))
        return FALSE;
    szBuffer[sizeof(szBuffer) - 1] = '\0';
    strText = szBuffer;
    return TRUE;
}

void CopyText(char* pszOut, const CString& str)
{
    // The answer buffer of a callback holds this many characters including the terminator; a
    // longer text is cut.
    lstrcpynA(pszOut, str, OVS_UPDATE_CALLBACK_BUFFER);
}

// The client library's window. The login service object posts its status codes to the manager
// itself (kind 0, lParam the code); the client library's status records (kind 0, lParam a ring
// index) would read as codes there, so only its other kinds are passed on.
class CClientRelayWnd : public CWnd
{
public:
    explicit CClientRelayWnd(HWND hTarget) : m_hTarget(hTarget) {}

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == 1134)
        {
            // Posted, so the library's call returns at once and the manager fetches the record
            // later by its index in lParam.
            if (wParam != 0 && ::IsWindow(m_hTarget))
                ::PostMessage(m_hTarget, 1134, wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }

private:
    HWND m_hTarget;
};

} // namespace

// nIsError starts at 1 and is cleared for codes 1 to 6 and 50. Code 3 gives text 37050 and 0; code
// 7 has no case of its own and gives 37047 and 1.
UINT GetStatusMessageId(int nCode, int& nIsError)
{
    nIsError = 1;
    switch (nCode)
    {
    case 1: nIsError = 0; return 37048;
    case 2: nIsError = 0; return 37049;
    case 3: nIsError = 0; return 37050;
    case 4: nIsError = 0; return 37051;
    case 5: nIsError = 0; return 37052;
    case 6: nIsError = 0; return 37053;
    case 10: return 37220;
    case 50: nIsError = 0; return 37210;
    case 98: return 37026;
    case 99: return 37054;
    case 100: return 37046;
    default: return 37047;
    }
}

BEGIN_MESSAGE_MAP(CMgrOvs, CMgrBase)
    ON_MGR_NOTIFY(1134)
    ON_MESSAGE(WM_MGROVS_STARTLOGIN, OnStartLogin)
END_MESSAGE_MAP()

void CMgrOvs::SetLoginDialogFn(LoginDialogFn fn) { g_pfnLoginDialog = fn; }
static HWND g_hLoginDlg = NULL;   // the login dialog while it is shown
void CMgrOvs::SetChangePasswordFn(ChangePasswordFn fn) { g_pfnChangePassword = fn; }

CMgrOvs::CMgrOvs()
    : m_pClientWnd(NULL), m_nServerCount(0), m_nCurrentServer(0), m_nAppId(-1), m_hWaitThread(NULL),
      m_nMsgCheckRequested(0), m_nVersionCheckRequested(0), m_bSilentLogin(FALSE), m_bLoginUnderWay(FALSE),
      m_nPendingResult(0)
{
    m_strName = "MgrOvs";
}

CMgrOvs::~CMgrOvs()
{
    if (m_pClientWnd != NULL)
    {
        // The window has to be gone before its CWnd object is deleted. Term may have destroyed it
        // already, hence the test.
        if (::IsWindow(m_pClientWnd->GetSafeHwnd()))
            m_pClientWnd->DestroyWindow();
        delete m_pClientWnd;
    }
    if (m_hWaitThread != NULL)
    {
        m_closing.Set(0);
        ::WaitForSingleObject(m_hWaitThread, 5000);
        ::CloseHandle(m_hWaitThread);
    }
}

BOOL CMgrOvs::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrOvs InitPre");
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return FALSE;
    CString strClassId = LoadAppString(10010);
    CString strProgId = LoadAppString(10011);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!OVSInit(pApp->GetInstanceHandle(), strClassId, strProgId))
        return FALSE;
    if (!OVSProcessCmdLine(pApp->GetCmdLineText(), pContinue,
                           &m_bStartedByCom))
        return TRUE;    // register or unregister only: the continue flag says stop
    COvcMgr* pHub = GetOvcMgr();
    if (!OVSInitData(pHub->GetOvsRegPath(), pHub->GetClientVersionKey(), pHub->GetLocalAddresses(),
                     IsTradeServerMode()))
        return FALSE;
    // Registered last, so that a COM client can reach the object once its data is ready.
    return OVSRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrOvs::InitPos(CWnd* pParent)
{
    CTimeCostLog cost(OvLog(), "MgrOvs InitPos");
    if (!CMgrBase::InitPos(pParent))
        return FALSE;
    OVSSetNotify(GetSafeHwnd());
    CString strProgId = LoadAppString(10011);
    if (strProgId.IsEmpty())
        return FALSE;
    if (m_pClientWnd == NULL)
    {
        // A message-only window: it is not shown and just receives posts. A repeated InitPos uses
        // the same one.
        m_pClientWnd = new CClientRelayWnd(GetSafeHwnd());
        if (!m_pClientWnd->CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL))
            return FALSE;
    }
    if (!OVSPInit(m_pClientWnd->GetSafeHwnd(), 1, strProgId))
        return FALSE;
    m_nAppId = (int)OVSGetNewID(GetInternalName());
    if (!OVSRegister(GetInternalName(), m_nAppId))
        return FALSE;

    ReleaseServerTable();
    OVSServerInfo* pTable = NULL;
    int nCount = 0;
    if (OVSGetOVSInfo(&pTable, &nCount) && pTable != NULL)
        SetServerTable(pTable, nCount);
    // SetServerTable has made its own copy, so the service's block is freed here, also when the
    // call failed but left a pointer.
    if (pTable != NULL)
        ::CoTaskMemFree(pTable);

    // The profile is read with the tray menu; until that exists it is read here, once.
    CUserProfile* pProfile = GetUserProfile();
    if (!pProfile->IsLoaded())
        pProfile->Load();
    // Gives the service a reply made of stored values before any login. It is built from the
    // profile, which therefore has to be loaded by now.
    OVSDefaultLogin(BuildLoginReply());

    // The application list travels as the context pointer and comes back to the callbacks, where
    // FindCallbackEntry casts it to CAppCatalog. Without a host it is null, and the version and
    // configuration callbacks then report no entry.
    IServiceHost* pHost = dynamic_cast<IServiceHost*>(pParent);
    void* pContext = pHost != NULL ? &pHost->GetAppList() : NULL;
    OVSSetVersionInfoCallback(VersionInfoCallback, pContext);
    OVSSetConfigInfoCallback(ConfigInfoCallback, pContext);
    OVSSetSysMsgInfoCallback(SysMsgInfoCallback, pContext);

    CString strValue;
    strValue.Format("%d", pProfile->GetAutoTrade());
    OVSSetUserInfo(LIF_ClientInt1, strValue, "");
    strValue.Format("%d", pProfile->GetActReportAuto());
    OVSSetUserInfo(LIF_ClientInt2, strValue, "");
    strValue.Format("%d", pProfile->GetActReportSound());
    OVSSetUserInfo(LIF_ClientInt3, strValue, "");

    // Posted rather than called, so the login begins after InitPos has returned to the message
    // loop.
    PostMessage(WM_MGROVS_STARTLOGIN);
    return TRUE;
}

// The start-up login: a profile that holds a user and a password logs in silently once the
// start is done; without them (or with silent logins off) the login dialog asks. In trade-server
// mode the trading manager logs in instead, with the stored trade id and trading password.
LRESULT CMgrOvs::OnStartLogin(WPARAM, LPARAM)
{
    // The message may arrive late: a finished manager or an existing login leaves nothing to do.
    if (m_bFinished || OVSIsLogin())
        return 0;
    CUserProfile* pProfile = GetUserProfile();
    if (IsTradeServerMode())
    {
        CMgrKR* pKR = GetMgrKR();
        if (pKR == NULL || pKR->GetServiceCount() == 0)
        {
            OvLog()(4).Write("MgrOvs: no trade service to log in at start\n");
            return 0;
        }
        const CTradeAccountSettings& trade = pProfile->TradeAccount();
        const BOOL bTradeStored = !trade.GetTradeID().IsEmpty() && !trade.strPWD.IsEmpty();
        // Mode 1 needs both the stored trade login and the silent setting; if either is missing,
        // mode 0 follows.
        if (bTradeStored && IsSilentStartLogin())
        {
            OvLog()(8).Write("MgrOvs: start-up trade login of service %s\n", (LPCTSTR)pKR->GetServiceID(0));
            return pKR->Connect(TRUE, 1);
        }
        OvLog()(8).Write("MgrOvs: start-up trade login through the dialog\n");
        return pKR->Connect(TRUE, 0);
    }
    const BOOL bStored = !pProfile->UserID().IsEmpty() && !pProfile->Password().IsEmpty();
    // The dialog comes up when there is one and either the login is incomplete or silent logins
    // are off. With no dialog set, a stored login goes ahead even with silent logins off, and
    // without one nothing happens.
    if (g_pfnLoginDialog != NULL && (!bStored || !IsSilentStartLogin()))
    {
        OvLog()(8).Write("MgrOvs: start-up login through the dialog\n");
        return Connect(TRUE, 0);
    }
    if (!bStored)
        return 0;
    OvLog()(8).Write("MgrOvs: start-up login of %s\n", (LPCTSTR)pProfile->UserID());
    return Connect(TRUE, 1);
}

BOOL CMgrOvs::Term()
{
    CTimeCostLog cost(OvLog(), "MgrOvs Term");
    if (m_bFinished)
        return TRUE;
    // The numbers are the login-information items that OnLoggedIn reads too: 0 for Exch, 1 for
    // News and 2 for App.
    struct { LPCTSTR pszName; int nItem; } auths[] = {{"App", 2}, {"Exch", 0}, {"News", 1}};
    for (const auto& a : auths)
    {
        AuthInfo* pBlock = NULL;
        int nCount = 0;
        // The entitlements are read and stored before the logout below, while the service still
        // has the login. BuildLoginReplyFrom reads them back at the next start.
        if (OVSGetLoginInfoAuth(static_cast<LoginInfoFlag>(a.nItem), &pBlock, &nCount))
            SaveAuthSettings(a.pszName, pBlock, nCount);
        if (pBlock != NULL)
            ::CoTaskMemFree(pBlock);
    }
    OVSLogout(NULL);
    OVSPFini();
    // Destroyed after OVSPFini, because the client library was given this window in InitPos. The
    // CWnd object itself stays until the destructor.
    if (m_pClientWnd != NULL && ::IsWindow(m_pClientWnd->GetSafeHwnd()))
        m_pClientWnd->DestroyWindow();
    return CMgrBase::Term();
}

BOOL CMgrOvs::Fini()
{
    if (m_bFinished)
        return TRUE;
    OVSFiniData();
    OVSFini();
    ReleaseServerTable();
    return CMgrBase::Fini();
}

// With bConnect FALSE, mode 0 asks the user before an existing login is given up and other modes
// do not ask. With TRUE, mode 0 opens the dialog and other modes log in silently with the stored
// user and password.
BOOL CMgrOvs::Connect(BOOL bConnect, int nMode)
{
    CUserProfile* pProfile = GetUserProfile();
    if (!bConnect)
    {
        if (nMode == 0 && OVSIsLogin())
        {
            if (ShowTopMostMessage(LoadAppString(37024), GetServiceHost() != NULL ? GetServiceHost()->GetFirstMainFrame() : NULL, 0x124) != IDYES)
                return FALSE;
        }
        if (IsTradeServerMode())
            OVSSetConnState(0);
        // Cleared before the logout, so that a login asked for afterwards is not refused as one
        // already under way.
        m_bLoginUnderWay = FALSE;
        OVSLogout(GetSafeHwnd());
        // Undoes the two connections that OnNotify opens after a successful login.
        if (HasPLXServiceState())
        {
            GetMgrPLX()->Connect(FALSE, 0);
            GetMgrMsg()->ConnectLoginService(FALSE);
        }
        return TRUE;
    }
    // The null owner marks the login as silent in HandleConn, which later lets OnMarketDataUp
    // finish the start-up.
    if (nMode != 0)
        return HandleConn(pProfile->UserID(), pProfile->Password(), NULL, "");

    try
    {
        IServiceHost* pHost = MgrWindow();
        if (pHost == NULL)
            return FALSE;
        // a login already asked for (the silent start-up one) is answered first
        if (pHost->IsLoginDialogShowing(FALSE) || GetConnState() != 0 || m_bLoginUnderWay)
            return FALSE;
        if (g_pfnLoginDialog == NULL)   // no login dialog yet: the silent path
            return HandleConn(pProfile->UserID(), pProfile->Password(), NULL, "");
        // The stored password is put into the dialog when GetAutoPro is set; otherwise the field
        // starts empty.
        CString strPassword = pProfile->GetAutoPro() != 0 ? pProfile->Password() : CString();
        // The dialog runs inside this call, and TRUE means it was closed with IDOK.
        return g_pfnLoginDialog(this, pProfile->UserID(), strPassword, pProfile->Key()) == IDOK;
    }
    catch (...)
    {
        return FALSE;
    }
}

int CMgrOvs::GetConnState()
{
    ConnectState state = 0;
    if (!OVSGetConnState(&state))
        return 0;
    return state;
}

void CMgrOvs::SetConnState(int nState)
{
    ConnectState state = 0;
    // An unchanged state ends here, so the tray and the login dialog hear of changes alone. If the
    // old state cannot be read, the new one is set anyway.
    if (OVSGetConnState(&state) && state == nState)
        return;
    OVSSetConnState(nState);
    CString strState;
    strState.Format("%d", nState);
    OVSCall("", -1, 18, strState);
    IServiceHost* pHost = MgrWindow();
    if (pHost != NULL)
        pHost->SetTrayState(nState);
    NotifyLoginDialog(nState);
}

void CMgrOvs::NotifyLoginDialog(int nState)
{
    // Sent rather than posted, so the dialog has taken the state before the caller goes on.
    // IsWindow covers a handle left from a dialog that has closed.
    if (g_hLoginDlg != NULL && ::IsWindow(g_hLoginDlg))
        ::SendMessage(g_hLoginDlg, WM_USER + 0x2A1, (WPARAM)nState, 0);
}

// The result points into the table itself and is invalid after SetServerTable or
// ReleaseServerTable. An index outside the table gives null.
const OVSServerInfo* CMgrOvs::GetServerRecord(int nIndex) const
{
    const OVSServerInfo* pTable = static_cast<const OVSServerInfo*>(m_pData);
    if (pTable == NULL || nIndex < 0 || nIndex >= m_nServerCount)
        return NULL;
    return &pTable[nIndex];
}

// Runs the same steps as a successful login notice and tells whether an exchange list came with
// them. A list of spaces counts as none, and OnLoggedIn has logged out again in that case.
BOOL CMgrOvs::ApplyLoginInfo()
{
    CUserProfile* pProfile = GetUserProfile();
    OnLoggedIn(0);
    CString strExch = pProfile->ExchID();
    strExch.Trim();
    return !strExch.IsEmpty();
}

// Reading clears the code, so a result is shown once; 0 means there is nothing to show.
int CMgrOvs::TakePendingResult()
{
    const int nCode = m_nPendingResult;
    m_nPendingResult = 0;
    return nCode;
}

void CMgrOvs::SetLoginDialogWnd(HWND hWnd)
{
    g_hLoginDlg = hWnd;
}

HWND CMgrOvs::GetLoginDialogWnd()
{
    return g_hLoginDlg;
}

BOOL CMgrOvs::IsSilentStartLogin()
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, 0x20006);
    return reg.GetProfileInt("Ovs", "SilentLogin", 1) != 0;
}

BOOL CMgrOvs::HandleConn(CString strUser, CString strPassword, CWnd* pOwner, const char* pszExtra)
{
    // The trading manager's server in trade-server mode, else the login server in use.
    CString strHost, strPath;
    if (IsTradeServerMode() ? !GetServerNameAndAddress(strHost, strPath) : !GetCurrentServer(strHost, strPath))
    {
        OvLog()(4).Write("HandleConn: Active Ovs Server Error\n");
        return FALSE;
    }
    OvLog()(8).Write("HandleConn: %s\n", pOwner != NULL ? "UserAction Mode" : "Silence Mode");
    m_bSilentLogin = pOwner == NULL;
    HWND hOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : GetSafeHwnd();
    // under way until the service's answer (which may come before OVSLogin returns)
    m_bLoginUnderWay = TRUE;
    int nResult = OVSLogin(hOwner, strUser, strPassword, strHost, strPath, pszExtra != NULL ? pszExtra : "");
    // A request that could not be sent gets no answer, so the flag is cleared here. After one that
    // went out, OnNotify clears it.
    if (nResult == 0)
        m_bLoginUnderWay = FALSE;
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, 0x20006);
    reg.WriteProfileString("Settings", "LastServer", strHost);
    reg.WriteProfileString("Settings", "LastPath", strPath);
    return nResult != 0;
}

// Copies the login answer into the profile item by item; an item the service does not give keeps
// its earlier value. What follows depends on the exchange list: with one the data libraries are
// authorised, without one the login is given up.
BOOL CMgrOvs::OnLoggedIn(int nCode)
{
    if (nCode != 0)
        return TRUE;
    CUserProfile* pProfile = GetUserProfile();
    CString strText;
    if (ReadLoginInfo(LIF_KNKey, strText))
        pProfile->Key(strText);
    if (ReadLoginInfo(LIF_SysMsgSeq, strText))
    {
        unsigned long nSeq = strtoul(strText, NULL, 10);
        // This value means no number was given, and strtoul returns it on overflow as well; both
        // stored sequence numbers then stay as they were.
        if (nSeq != 0xFFFFFFFFul)
        {
            pProfile->SetConfirmedMsgSeq((int)nSeq);
            pProfile->SetCurrentMsgSeq((int)nSeq);
        }
    }
    struct { int nItem; CUserProfile::EText eText; } items[] = {
        {0, CUserProfile::TXT_ExchID}, {1, CUserProfile::TXT_NewsID}, {2, CUserProfile::TXT_AppID},
        {6, CUserProfile::TXT_DefExch}, {7, CUserProfile::TXT_DefExchPush},
        {3, CUserProfile::TXT_LastAuthTime}, {9, CUserProfile::TXT_UserIDFull},
        {13, CUserProfile::TXT_ServerTime}, {14, CUserProfile::TXT_AutoLogoutTime}};
    for (const auto& item : items)
    {
        if (ReadLoginInfo(item.nItem, strText))
            pProfile->SetText(item.eText, strText);
    }

    CString strExch = pProfile->ExchID();
    // Trimmed on a copy, so the profile keeps the text as the service sent it.
    strExch.Trim();
    if (!strExch.IsEmpty())
    {
        // Names of the lists only: the key is a secret.
        OvLog()(8).Write("MgrOvs: KNSetAuth Exch:%s News:%s App:%s\n", (LPCTSTR)pProfile->ExchID(),
                         (LPCTSTR)pProfile->NewsID(), (LPCTSTR)pProfile->AppID());
        KNSetAuth(pProfile->Key(), pProfile->ExchID(), pProfile->NewsID(), pProfile->AppID());
        // CMgrMsg::InitPos gave the message library the key known at start; the key from this
        // login replaces it.
        KNMsgSetAuth(pProfile->Key());
        if (ReadLoginInfo(LIF_ExpiredPeriod, strText))
            GetMgrKN()->SetPullFreq(pProfile->ExchID(), strText);
        OVSGetKNSInfo(GetMgrKN()->GetServerInfo());
    }
    else
    {
        // Mode 1 logs out without asking. The notice below uses 37026, the text GetStatusMessageId
        // gives for code 98.
        Connect(FALSE, 1);
        SetConnState(0);
        ShowLogoutNotice(LoadAppString(37026));
    }
    return TRUE;
}

void CMgrOvs::ShowLogoutNotice(LPCTSTR pszText)
{
    IServiceHost* pHost = MgrWindow();
    if (pHost != NULL)
        pHost->ShowLoginPrompt(pszText);
}

void CMgrOvs::PostCommand(UINT nID)
{
    IServiceHost* pHost = MgrWindow();
    // Posted, so the command runs after the current notice has been handled, and a dialog it opens
    // does not hold up OnNotify.
    if (pHost != NULL)
        pHost->GetHostWnd()->PostMessage(WM_COMMAND, nID, 0);
}

// Kind 0 carries a status code in lParam; the kinds that reach the default branch carry the index
// of a record. Kinds 1, 2, 4, 5, 6, 7 and 11 are dealt with here and return at once. The others go
// on to the quote-data manager and StockMgr with the payload's address in lParam.
LRESULT CMgrOvs::OnNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_bFinished)
        return 0;
    int nKind = (int)wParam;
    BYTE payload[kPayloadSize];
    memset(payload, 0, sizeof(payload));
    LRESULT lResult = 0;
    switch (nKind)
    {
    case 0:
    {
        int nCode = (int)lParam;
        // Kind 0 has no record to fetch, so the code is placed at the start of the payload, where
        // the windows it is forwarded to can read it.
        memcpy(payload, &nCode, sizeof(nCode));
        // 999 changes nothing here, not even the mark of a login under way, and is just forwarded.
        if (nCode == 999)
            break;
        m_bLoginUnderWay = FALSE;
        if (nCode == 0)
        {
            // Comes before the connections below, so the profile and the keys are those of this
            // login when market data starts.
            OnLoggedIn(0);
            // Without the dialog nothing else tells the start-up state: logged in, not yet ready.
            if (m_bSilentLogin && GetUserProfile()->GetAppInitState() == 0)
                SetAppInitState(1);
            SetLoginRequestMark(1);
            SetConnState(1);
            OvLog()(8).Write("MgrOvs: logged in, market data Connect(TRUE, 3)\n");
            GetMgrKN()->Connect(TRUE, 3);
            if (HasPLXServiceState())
            {
                GetMgrPLX()->Connect(TRUE, 0);
                GetMgrMsg()->ConnectLoginService(TRUE);
            }
        }
        else
        {
            // Cleared so that a later OnMarketDataUp does not report a failed start as ready.
            m_bSilentLogin = FALSE;
            Connect(FALSE, 1);
            SetConnState(0);
            GetMgrKN()->Connect(FALSE, 3);
            int nIsError = 0;
            CString strText;
            // For code 10 the service's own error text is preferred. If it is empty, the table's
            // text 37220 takes its place.
            if (nCode == 10)
            {
                const char* pszError = OVSLastError();
                strText = pszError != NULL ? pszError : "";
            }
            if (strText.IsEmpty())
                strText = LoadAppString(GetStatusMessageId(nCode, nIsError));
            OvLog()(5).Write("MgrOvs: logout notice for status %d\n", nCode);
            m_nPendingResult = nCode;   // the login dialog shows it when it opens next
            ShowLogoutNotice(strText);
        }
        break;
    }
    case 1:
        Disconnect(1);
        // The code and the text belong together: GetStatusMessageId also gives 37050 for 3.
        m_nPendingResult = 3;   // logged in elsewhere
        ShowLogoutNotice(LoadAppString(37050));
        return 0;
    case 2:
    case 7:
        Relogin();
        return 0;
    case 4:
        return OnConfigUpdate();
    case 5:
        return OnVersionUpdate();
    case 6:
        return OnSysMsgUpdate();
    case 11:
    {
        IServiceHost* pHost = MgrWindow();
        if (pHost != NULL)
            pHost->GetHostWnd()->PostMessage(0x5AF, 0, 0);
        return 1;
    }
    default:
    {
        int nKind2 = -1;
        OVSGetNotify((int)lParam, payload, &nKind2);
        // The record's kind must match the one announced. nKind2 starts at -1, so a failed fetch
        // is dropped here as well.
        if (nKind2 != nKind)
            return 0;
        if (nKind == 3)
            lResult = OnAppNotify(payload);
        break;
    }
    }

    // Forwarded: the payload pointer is valid only during the call.
    CQuoteDataMgr* pQuoteData = GetQuoteDataMgr();
    if (pQuoteData != NULL && pQuoteData->GetSafeHwnd() != NULL)
        pQuoteData->SendMessage(1134, wParam, (LPARAM)payload);
    if (StockMgr.GetSafeHwnd() != NULL)
        StockMgr.SendMessage(1134, wParam, (LPARAM)payload);
    return lResult;
}

LRESULT CMgrOvs::OnAppNotify(const BYTE* pPayload)
{
    INT32 nType = 0;
    memcpy(&nType, pPayload + kAppMsgTypeOffset, sizeof(nType));
    // The parameter runs from byte 76 to the end of the 512-byte payload, 436 bytes at most. The
    // buffer has 437, so a text that fills the field still ends in a zero.
    char szParam[kPayloadSize - kAppMsgParamOffset + 1];
    memcpy(szParam, pPayload + kAppMsgParamOffset, kPayloadSize - kAppMsgParamOffset);
    szParam[sizeof(szParam) - 1] = '\0';
    IServiceHost* pHost = MgrWindow();
    switch (nType)
    {
    case 1:
        // WaitForOtherApps reads this flag once a round and gives up when it is 0.
        m_closing.Set(0);
        break;
    case 2:
        // A thread handle means a wait is already running, so the user is not asked twice; a host
        // that is closing asks nothing.
        if (m_hWaitThread == NULL && (pHost == NULL || !pHost->IsClosing()))
        {
            CString strText;
            strText.Format(LoadAppString(35005), (LPCTSTR)LoadAppString(2));
            if (ShowTopMostMessage(strText, NULL, MB_YESNO) == IDYES)
            {
                m_closing.Set(1);
                m_hWaitThread = (HANDLE)_beginthreadex(NULL, 0, WaitThreadProc, this, 0, NULL);
            }
        }
        break;
    case 3:
        // The login command is posted when nothing stands against it: no login dialog, no busy
        // marker, no connection and no login under way. Without these tests a second login could
        // start on top of the first.
        if (pHost != NULL && !pHost->IsLoginDialogShowing(TRUE) &&
            pHost->GetBusyMarker() == 0 && GetConnState() == 0 && !m_bLoginUnderWay)
            PostCommand(1940);
        break;
    case 6: PostCommand(1933); break;
    case 7: PostCommand(1934); break;
    case 8: PostCommand(1922); break;
    case 9: PostCommand(1920); break;
    case 10: PostCommand(1921); break;
    case 11:
    case 27: PostCommand(1930); break;
    case 19: {
        // "<program>,<file>": an update of this program's configuration reloads the history schedule.
        CString strParam = szParam;
        // For "X,a.xml" the name is "X" and "a.xml" is passed on. Without a comma the whole text
        // is the name and the file is passed as empty.
        const int nComma = strParam.Find(',');
        const CString strFirst = nComma >= 0 ? strParam.Left(nComma) : strParam;
        if (pHost != NULL && strFirst == GetInternalName())
            pHost->ReloadHistSchedule(nComma >= 0 ? (LPCTSTR)strParam.Mid(nComma + 1) : "");
        break;
    }
    case 21: PostCommand(1921); break;
    case 22:
        if (pHost != NULL)
            pHost->OpenAppHelp(szParam);
        break;
    case 25: PostCommand(1937); break;
    case 26: PostCommand(1911); break;
    case 28:
        if (pHost != NULL)
            pHost->SetActReportOptions(szParam);
        break;
    case 29:
        if (pHost != NULL)
            pHost->ChangePassword(szParam);
        break;
    default:
        break;
    }
    return 0;
}

// An index of -1 means the explicit host with the fixed path "ovssvr"; other values are a position
// in the server table. On failure both texts come back empty.
BOOL CMgrOvs::GetCurrentServer(CString& strHost, CString& strPath)
{
    strHost.Empty();
    strPath.Empty();
    if (m_nCurrentServer == -1)
    {
        if (m_strExplicitHost.IsEmpty())
            return FALSE;
        strHost = m_strExplicitHost;
        strPath = "ovssvr";
        return TRUE;
    }
    const OVSServerInfo* pTable = static_cast<const OVSServerInfo*>(m_pData);
    if (pTable == NULL || m_nCurrentServer < 0 || m_nCurrentServer >= m_nServerCount)
        return FALSE;
    const OVSServerInfo& rec = pTable[m_nCurrentServer];
    // The record's fields may be filled to the end without a terminator, so their length is
    // bounded.
    strHost = CString(rec.szHost, (int)strnlen(rec.szHost, sizeof(rec.szHost)));
    strPath = CString(rec.szPath, (int)strnlen(rec.szPath, sizeof(rec.szPath)));
    return TRUE;
}

// n counts the backup records from 1. With the backup flags 0, 1, 0, 1, n = 2 selects index 3. If
// there are fewer than n, the present selection stays.
BOOL CMgrOvs::SelectBackupServer(int n)
{
    const OVSServerInfo* pTable = static_cast<const OVSServerInfo*>(m_pData);
    if (pTable == NULL || n <= 0)
        return FALSE;
    int nSeen = 0;
    for (int i = 0; i < m_nServerCount; i++)
    {
        if (pTable[i].wBackup != 0 && ++nSeen == n)
        {
            m_nCurrentServer = i;
            return TRUE;
        }
    }
    return FALSE;
}

void CMgrOvs::SetServerTable(const void* pRecords, int nCount)
{
    // The old table goes first, so a null pointer or a count outside 1 to 65536 leaves the manager
    // with no table. The server choice is also back at index 0 and the explicit host is cleared.
    ReleaseServerTable();
    if (pRecords == NULL || nCount <= 0 || nCount > 0x10000)
        return;
    size_t nBytes = (size_t)nCount * sizeof(OVSServerInfo);
    m_pData = ::operator new(nBytes);
    // A copy owned by this object; the caller keeps its block and frees it, as InitPos does.
    memcpy(m_pData, pRecords, nBytes);
    m_nServerCount = nCount;
}

// Reads the first record whatever server is selected. The text is empty when there is no table.
BOOL CMgrOvs::GetFirstServerHost(CString& strHost) const
{
    strHost.Empty();
    const OVSServerInfo* pTable = static_cast<const OVSServerInfo*>(m_pData);
    if (pTable == NULL || m_nServerCount <= 0)
        return FALSE;
    strHost = CString(pTable[0].szHost, (int)strnlen(pTable[0].szHost, sizeof(pTable[0].szHost)));
    return TRUE;
}

// The index and the count are reset with the pointer, so no later read reaches into freed memory.
// Deleting a null pointer does nothing, so this can be called repeatedly.
void CMgrOvs::ReleaseServerTable()
{
    ::operator delete(m_pData);
    m_pData = NULL;
    m_nServerCount = 0;
    m_nCurrentServer = 0;
    m_strExplicitHost.Empty();
}

// The lines carry the user ID and the login key, which is why GetRequestHeadersFor checks the
// address before it calls this. The last line is followed by an empty one, which ends an HTTP
// header block.
void CMgrOvs::GetRequestHeaders(CString& strHeaders)
{
    char szAddresses[128] = "";
    GetLocalAddresses(szAddresses, sizeof(szAddresses));
    CUserProfile* pProfile = GetUserProfile();
    strHeaders.Format("%s: %s\r\n%s: %s\r\n%s: %s\r\n%s: %s\r\n\r\n", "OVC-VER",
                      (LPCTSTR)GetOvcMgr()->GetClientVersionKey(), "OVC-IP", szAddresses, "OVC-USER",
                      (LPCTSTR)pProfile->UserID(), "KN-COOKIE", (LPCTSTR)pProfile->Key());
}

namespace {
// Host of an address ("scheme://host[:port]/..." or "host[:port]/..."), lower case, no port.
CString HostOf(LPCTSTR pszAddress)
{
    CString str = pszAddress != NULL ? pszAddress : "";
    int nScheme = str.Find("://");
    if (nScheme >= 0)
        str = str.Mid(nScheme + 3);
    // The path is cut before the search for '@', so an '@' in a path or query is not taken for the
    // end of a user name.
    int nEnd = str.FindOneOf("/\\?#");
    if (nEnd >= 0)
        str = str.Left(nEnd);
    int nAt = str.ReverseFind('@');
    if (nAt >= 0)
        str = str.Mid(nAt + 1);
    int nPort = str.Find(':');
    if (nPort >= 0)
        str = str.Left(nPort);
    str.MakeLower();
    return str;
}
} // namespace

// Decides whether an address may receive the headers with the login key. Both sides go through
// HostOf and must then be equal; a partial match does not count. The server table is tried first,
// then the explicit host, the HTML servers and the addresses of the configuration.
BOOL CMgrOvs::IsServiceHost(LPCTSTR pszAddress)
{
    CString strHost = HostOf(pszAddress);
    // An address without a host must fail here, or it would equal a table record whose host is
    // empty.
    if (strHost.IsEmpty())
        return FALSE;
    const OVSServerInfo* pTable = static_cast<const OVSServerInfo*>(m_pData);
    for (int i = 0; pTable != NULL && i < m_nServerCount; i++)
    {
        CString strServer(pTable[i].szHost, (int)strnlen(pTable[i].szHost, sizeof(pTable[i].szHost)));
        if (HostOf(strServer) == strHost)
            return TRUE;
    }
    if (!m_strExplicitHost.IsEmpty() && HostOf(m_strExplicitHost) == strHost)
        return TRUE;
    char szHtml[OVSP_MAX_HTMLHOST + 1] = "";
    if (OVSGetHtmlHost(szHtml))
    {
        // The buffer has one byte more than the longest host name, and that byte is forced to
        // zero.
        szHtml[OVSP_MAX_HTMLHOST] = '\0';
        if (szHtml[0] != '\0' && HostOf(szHtml) == strHost)
            return TRUE;
    }
    // The HTML server of the login reply as the quote-data manager keeps it.
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes != NULL && !pQuotes->GetHtmlServer().IsEmpty() && HostOf(pQuotes->GetHtmlServer()) == strHost)
        return TRUE;
    // The hosts the main configuration's addresses name (a macro host such as [OVK.HTMLSERVER]
    // names no host of its own).
    CStringArray urls;
    GetAppConfig().GetAllUrls(urls);
    for (INT_PTR i = 0; i < urls.GetSize(); i++)
    {
        // A text without a scheme may be a local path. HostOf would take the first part of
        // "pages/a.htm" for a host named "pages".
        if (urls[i].Find("://") < 0)
            continue;
        const CString strUrlHost = HostOf(urls[i]);
        if (!strUrlHost.IsEmpty() && strUrlHost.FindOneOf("[]%") < 0 && strUrlHost == strHost)
            return TRUE;
    }
    return FALSE;
}

BOOL CMgrOvs::GetRequestHeadersFor(LPCTSTR pszAddress, CString& strHeaders)
{
    // Emptied first, so a caller that ignores the result does not send headers left from an
    // earlier request.
    strHeaders.Empty();
    if (!IsServiceHost(pszAddress))
        return FALSE;
    GetRequestHeaders(strHeaders);
    return TRUE;
}

BOOL CMgrOvs::ChangePassword(BOOL bSkip)
{
    if (bSkip)
        return TRUE;
    try
    {
        if (g_pfnChangePassword == NULL)
            return FALSE;
        CUserProfile* pProfile = GetUserProfile();
        CString strNew;
        const INT_PTR nResult = g_pfnChangePassword(this, pProfile->UserID(), pProfile->Password(), strNew);
        // -1 gives FALSE. A dialog that was cancelled gives TRUE and leaves the profile as it was.
        if (nResult == -1)
            return FALSE;   // another dialog is open
        if (nResult == IDOK)
        {
            pProfile->Password(strNew);
            pProfile->Save();   // the new password is stored protected
        }
        return TRUE;
    }
    catch (...)
    {
        return FALSE;
    }
}

// Hands the request to the service and leaves the profile alone; ChangePassword stores the new
// password once its dialog ends with IDOK.
BOOL CMgrOvs::RequestPasswordChange(CString strNewPassword)
{
    return OVSChangePwd(strNewPassword, 1) ? TRUE : FALSE;
}

void CMgrOvs::GetLastError(CString& strError)
{
    const char* psz = OVSLastError();
    strError = psz != NULL ? psz : "";
}

void CMgrOvs::SetAppInitState(int nState)
{
    GetUserProfile()->SetAppInitState(1);
    OVSAppInitState(nState);
    OVSCall("", -1, 20, "");
}

// Acts once after a silent login, because the flag is cleared before the rest. Logins through the
// dialog are passed over.
void CMgrOvs::OnMarketDataUp()
{
    if (!m_bSilentLogin)
        return;
    m_bSilentLogin = FALSE;
    OvLog()(8).Write("MgrOvs: market data up, start-up ready\n");
    SetAppInitState(2);
    if (GetAppContext() != NULL)
        GetAppContext()->ReadAppInitState();
}

void CMgrOvs::Relogin()
{
    OvLog()(5).Write("Ovs Do ReLogin\n");
    // The leading :: calls the global function, not the member of the same name. An existing
    // connection is taken down before ToggleConnection runs.
    if (::GetConnState() != 0)
        Disconnect(1);
    ToggleConnection(1);
}

BOOL CMgrOvs::CloseOtherApps()
{
    CString strParam;
    strParam.Format("%s %d", (LPCTSTR)GetInternalName(), m_nAppId);
    OVSCall(GetInternalName(), m_nAppId, 0, strParam);
    // Set before the thread starts, since its loop ends as soon as it reads 0. A wait that is
    // already running is not doubled.
    m_closing.Set(1);
    if (m_hWaitThread == NULL)
        m_hWaitThread = (HANDLE)_beginthreadex(NULL, 0, WaitThreadProc, this, 0, NULL);
    return TRUE;
}

unsigned __stdcall CMgrOvs::WaitThreadProc(void* pParam)
{
    static_cast<CMgrOvs*>(pParam)->WaitForOtherApps();
    return 0;
}

void CMgrOvs::WaitForOtherApps()
{
    IServiceHost* pHost = MgrWindow();
    HWND hFrameMgr = pHost != NULL ? pHost->GetHostWnd()->GetSafeHwnd() : NULL;
    // Up to 31 rounds with a second of sleep between them, so the wait lasts about half a minute.
    for (int nRound = 0; nRound < 31; nRound++)
    {
        // The count includes this program, so a value below 2 means no other one is left.
        if (OVSApCount("") < 2)
        {
            // Posted, because this runs on the worker thread and should not wait for the window's
            // own thread.
            if (hFrameMgr != NULL)
                ::PostMessage(hFrameMgr, WM_CLOSE, 0, 0);
            HANDLE h = m_hWaitThread;
            m_hWaitThread = NULL;
            if (h != NULL)
                ::CloseHandle(h);
            return;
        }
        if (m_closing.Get() == 0)
            break;
        ::Sleep(1000);
    }
    IAppContext* pApp = GetAppContext();
    // Reached when the wait was called off or ran out. Other programs may still be running then,
    // so the pending installer is dropped.
    if (pApp != NULL)
        pApp->SetPendingInstaller("");
    m_closing.Set(0);
    HANDLE h = m_hWaitThread;
    m_hWaitThread = NULL;
    if (h != NULL)
        ::CloseHandle(h);
}

namespace {
// The application-list entry a callback of the login service asks about (the answer text is
// emptied first), or null.
CAppEntry* FindCallbackEntry(const char* pszName, char* pszText, void* pContext)
{
    // Without a buffer there is nowhere to put an answer. With one, the text is emptied before the
    // other tests, so a caller that gets no entry reads an empty text, not leftovers.
    if (pszText == NULL)
        return NULL;
    pszText[0] = '\0';
    CAppCatalog* pList = static_cast<CAppCatalog*>(pContext);
    if (pList == NULL || pszName == NULL)
        return NULL;
    for (int i = 0; i < pList->GetCount(); i++)
    {
        CAppEntry* p = pList->GetAt(i);
        if (p != NULL && p->strKey.CompareNoCase(pszName) == 0)
            return p;
    }
    return NULL;
}
}

int CMgrOvs::VersionInfoCallback(const char* pszName, char* pszText, void* pContext)
{
    CAppEntry* p = FindCallbackEntry(pszName, pszText, pContext);
    if (p == NULL)
        return FALSE;
    CString str;
    // The key is the list's own spelling, which can differ in case from the name asked for.
    str.Format("%s,%s,%s", (LPCTSTR)p->strVersion, (LPCTSTR)p->strLang, (LPCTSTR)p->strKey);
    CopyText(pszText, str);
    return TRUE;
}

int CMgrOvs::ConfigInfoCallback(const char* pszName, char* pszText, void* pContext)
{
    CAppEntry* p = FindCallbackEntry(pszName, pszText, pContext);
    if (p == NULL || p->strCfgFile.IsEmpty())
        return FALSE;
    CString strPath = GetModuleFolder(NULL);
    // The stored name may bring its own backslash; one is added when it does not.
    if (p->strCfgFile[0] != '\\')
        strPath += "\\";
    strPath += p->strCfgFile;
    CString str;
    struct _stat64 st;
    // A missing file is answered with a fixed time in 1970. The text runs from year to second, so
    // this one sorts before the time of a file from any later year.
    if (_stat64(strPath, &st) == 0)
    {
        // The UTC+8 clock of the modification time.
        __time64_t t = st.st_mtime + 28800;
        // 28800 seconds are 8 hours. Shifting the time and then formatting it as UTC gives the
        // same text in whatever time zone the PC is set to; a file time of 0 gives 19700101080000.
        struct tm tmClock;
        char szTime[32] = "";
        if (_gmtime64_s(&tmClock, &t) == 0)
            strftime(szTime, sizeof(szTime), "%Y%m%d%H%M%S", &tmClock);
        str.Format("%s,%s", (LPCTSTR)p->strCfgFile, szTime);
    }
    else
        str.Format("%s,%s", (LPCTSTR)p->strCfgFile, "19701231235959");
    CopyText(pszText, str);
    return TRUE;
}

int CMgrOvs::SysMsgInfoCallback(const char*, char* pszText, void*)
{
    if (pszText == NULL)
        return FALSE;
    CMgrOvs* pMgr = GetMgrOvs();
    CUserProfile* pProfile = GetUserProfile();
    // While a message check is requested, the confirmed number is given instead of the current
    // one. It is printed as unsigned, so a stored -1 reads 4294967295.
    unsigned int nSeq = pMgr->m_nMsgCheckRequested ? (unsigned int)pProfile->GetConfirmedMsgSeq()
                                                   : (unsigned int)pProfile->GetCurrentMsgSeq();
    CString str;
    str.Format("%u", nSeq);
    CopyText(pszText, str);
    return TRUE;
}

// The cached login reply and the stored entitlements.

namespace {

const REGSAM kWriteAccess = 0x20006;
const REGSAM kReadAccess = 0x20019;
// With "Auth" added these are the registry values that Term writes through SaveAuthSettings, and
// they also name the elements of the reply. A name changed here has to be changed in Term too.
const LPCTSTR kAuthNames[] = {"App", "Exch", "News"};

// Owns an XML document and adds elements to it for BuildLoginReplyFrom. Append hands out a
// reference the caller must release, while AppendText and AppendCopy release their own. Doc() is
// null when the document could not be created and must be tested first, since Append uses the
// document untested.
class CReplyBuilder
{
public:
    CReplyBuilder() : m_pDoc(NULL) { ovkXmlCreate(&m_pDoc); }
    ~CReplyBuilder()
    {
        if (m_pDoc != NULL)
            m_pDoc->Release();
    }
    // Not copyable, because two builders would release the same document twice.
    CReplyBuilder(const CReplyBuilder&) = delete;
    CReplyBuilder& operator=(const CReplyBuilder&) = delete;

    IXMLDOMDocument* Doc() const { return m_pDoc; }

    // A new element appended to the parent (the document when null); the caller releases it.
    IXMLDOMElement* Append(IXMLDOMNode* pParent, LPCTSTR pszName, LPCTSTR pszText = NULL)
    {
        IXMLDOMElement* pElem = NULL;
        BSTR bstrName = Bstr(pszName);
        HRESULT hr = m_pDoc->createElement(bstrName, &pElem);
        ::SysFreeString(bstrName);
        if (FAILED(hr) || pElem == NULL)
            return NULL;
        if (pszText != NULL && *pszText != '\0')
        {
            BSTR bstrText = Bstr(pszText);
            pElem->put_text(bstrText);
            ::SysFreeString(bstrText);
        }
        // appendChild hands back a further reference to the same node. It is released at once, and
        // pElem stays as the one the caller gets.
        IXMLDOMNode* pAdded = NULL;
        hr = (pParent != NULL ? pParent : static_cast<IXMLDOMNode*>(m_pDoc))->appendChild(pElem, &pAdded);
        if (pAdded != NULL)
            pAdded->Release();
        if (FAILED(hr))
        {
            pElem->Release();
            return NULL;
        }
        return pElem;
    }
    void AppendText(IXMLDOMNode* pParent, LPCTSTR pszName, LPCTSTR pszText)
    {
        IXMLDOMElement* p = Append(pParent, pszName, pszText);
        if (p != NULL)
            p->Release();
    }
    static void SetAttr(IXMLDOMElement* pElem, LPCTSTR pszName, const VARIANT& value)
    {
        BSTR bstrName = Bstr(pszName);
        pElem->setAttribute(bstrName, value);
        ::SysFreeString(bstrName);
    }
    static void SetAttr(IXMLDOMElement* pElem, LPCTSTR pszName, LPCTSTR pszValue)
    {
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = Bstr(pszValue);
        // An input argument stays the caller's under COM rules, so the text is freed here after
        // the call.
        SetAttr(pElem, pszName, v);
        ::SysFreeString(v.bstrVal);
    }
    // A copy of the source element appended to the parent: its attributes, its child elements
    // and, for an element without child elements, its text.
    void AppendCopy(IXMLDOMNode* pParent, IXMLDOMNode* pSource)
    {
        BSTR bstrName = NULL;
        IXMLDOMElement* pElem = NULL;
        // If either step fails, the element and what lies below it are left out of the copy.
        // SysFreeString accepts null, so both failures can share one way out.
        if (FAILED(pSource->get_nodeName(&bstrName)) || FAILED(m_pDoc->createElement(bstrName, &pElem)) ||
            pElem == NULL)
        {
            ::SysFreeString(bstrName);
            return;
        }
        ::SysFreeString(bstrName);
        IXMLDOMNamedNodeMap* pAttrs = NULL;
        if (SUCCEEDED(pSource->get_attributes(&pAttrs)) && pAttrs != NULL)
        {
            long nAttrs = 0;
            pAttrs->get_length(&nAttrs);
            for (long i = 0; i < nAttrs; i++)
            {
                IXMLDOMNode* pAttr = NULL;
                if (FAILED(pAttrs->get_item(i, &pAttr)) || pAttr == NULL)
                    continue;
                BSTR bstrAttr = NULL;
                VARIANT value;
                ::VariantInit(&value);
                // The variant was initialised above, so it can be cleared even when the name fails
                // and no value is read.
                if (SUCCEEDED(pAttr->get_nodeName(&bstrAttr)) && SUCCEEDED(pAttr->get_nodeValue(&value)))
                    pElem->setAttribute(bstrAttr, value);
                ::VariantClear(&value);
                ::SysFreeString(bstrAttr);
                pAttr->Release();
            }
            pAttrs->Release();
        }
        std::vector<IXMLDOMNode*> children = XmlGetChildNodes(pSource);
        BOOL bElements = FALSE;
        for (IXMLDOMNode* pChild : children)
        {
            if (XmlIsElement(pChild))
            {
                bElements = TRUE;
                // Children are added to the new element before it is attached itself, so the
                // finished subtree enters the parent in one step at the end.
                AppendCopy(pElem, pChild);
            }
        }
        XmlReleaseNodes(children);
        BSTR bstrText = NULL;
        // The text of an element with children is the joined text of its whole subtree, and
        // put_text would replace the children just copied. It is therefore used for elements
        // without child elements.
        if (!bElements && SUCCEEDED(pSource->get_text(&bstrText)) && ::SysStringLen(bstrText) > 0)
            pElem->put_text(bstrText);
        ::SysFreeString(bstrText);
        IXMLDOMNode* pAdded = NULL;
        pParent->appendChild(pElem, &pAdded);
        if (pAdded != NULL)
            pAdded->Release();
        pElem->Release();
    }
    // Converts from Big5 to UTF-16; a null text gives an empty string. The caller frees the result
    // with SysFreeString.
    static BSTR Bstr(LPCTSTR psz)
    {
        std::wstring w = ovkBig5ToWide(psz != NULL ? psz : "", psz != NULL ? strlen(psz) : 0);
        return ::SysAllocStringLen(w.c_str(), (UINT)w.size());
    }

private:
    IXMLDOMDocument* m_pDoc;
};

CString FixedText(const char* p, size_t nSize)
{
    // A field of a fixed record may be full and have no terminator, so the length is bounded by
    // its size.
    return CString(p, (int)strnlen(p, nSize));
}

} // namespace

BOOL CMgrOvs::SaveAuthSettings(CString strName, const void* pBlock, int nCount)
{
    // With nothing to save, the entitlements stored earlier remain in the registry.
    if (pBlock == NULL || nCount <= 0)
        return FALSE;
    const AuthInfo* pRecords = static_cast<const AuthInfo*>(pBlock);
    CString strJoined;
    for (int i = 0; i < nCount; i++)
    {
        const AuthInfo& rec = pRecords[i];
        CString strRecord;
        // Fields are joined by '&' and records by '#': two records give
        // "ID&start&end&Y#ID&start&end&N". BuildLoginReplyFrom takes the text apart by the same
        // signs, so the two must change together.
        strRecord.Format("%s&%s&%s&%s", (LPCTSTR)FixedText(rec.szID, sizeof(rec.szID)),
                         (LPCTSTR)FixedText(rec.szStartDate, sizeof(rec.szStartDate)),
                         (LPCTSTR)FixedText(rec.szEndDate, sizeof(rec.szEndDate)), rec.nValid == 1 ? "Y" : "N");
        if (i > 0)
            strJoined += "#";
        strJoined += strRecord;
    }
    if (!strJoined.IsEmpty())
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, kWriteAccess);
        reg.WriteProfileString("Settings", strName + "Auth", strJoined);
    }
    return TRUE;
}

// Overwrites the names found in the map; names stored earlier and absent from it stay.
// BuildLoginReplyFrom turns them into the help entries of the reply.
BOOL CMgrOvs::SaveHelpPaths(CMapStringToString& paths)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, kWriteAccess);
    POSITION pos = paths.GetStartPosition();
    while (pos != NULL)
    {
        CString strName, strAddress;
        paths.GetNextAssoc(pos, strName, strAddress);
        reg.WriteProfileString("HelpPath", strName, strAddress);
    }
    return TRUE;
}

CString CMgrOvs::BuildLoginReply(LPCTSTR pszOrderReportXml)
{
    return BuildLoginReplyFrom(*GetUserProfile(), GetMgrKN()->GetServerInfo(), m_strSessionKey, pszOrderReportXml);
}

// Makes a Result element with one Data element of code 0 and fills it with the profile's texts,
// the servers, the stored entitlements, the help addresses and the order-report block.
// Entitlements and help addresses come from the registry, the rest from the arguments. The text is
// empty when the document or one of the first two elements cannot be made.
CString CMgrOvs::BuildLoginReplyFrom(CUserProfile& profile, const OVSKNSInfo* pServers, LPCTSTR pszSessionKey,
                                     LPCTSTR pszOrderReportXml)
{
    CReplyBuilder xml;
    if (xml.Doc() == NULL)
        return CString();
    IXMLDOMElement* pResult = xml.Append(NULL, "Result");
    if (pResult == NULL)
        return CString();
    IXMLDOMElement* pData = xml.Append(pResult, "Data");
    // The document keeps the element alive once it is attached, so this reference can go before
    // Data is filled.
    pResult->Release();
    if (pData == NULL)
        return CString();
    VARIANT vCode;
    vCode.vt = VT_I4;
    vCode.lVal = 0;
    CReplyBuilder::SetAttr(pData, "Code", vCode);

    xml.AppendText(pData, "KNKey", profile.Key());
    xml.AppendText(pData, "App", profile.AppID());
    xml.AppendText(pData, "Exch", profile.ExchID());
    xml.AppendText(pData, "News", profile.NewsID());
    xml.AppendText(pData, "LastAuthTime", profile.LastAuthTime());
    xml.AppendText(pData, "DefExch", profile.DefExch());
    xml.AppendText(pData, "DefExchPush", profile.DefExchPush());
    xml.AppendText(pData, "UserIDFull", profile.UserIDFull());
    xml.AppendText(pData, "ServerTime", profile.ServerTime());
    xml.AppendText(pData, "AutoLogoutTime", profile.AutoLogoutTime());

    if (pServers != NULL)
    {
        CString strPort;    // an unset port (0) counts as empty
        if (pServers->wRTPort != 0)
            strPort.Format("%d", (int)pServers->wRTPort);
        const CString texts[] = {
            FixedText(pServers->szHtmlServer, sizeof(pServers->szHtmlServer)),
            FixedText(pServers->szKNDBServer, sizeof(pServers->szKNDBServer)),
            FixedText(pServers->szKNRTServer, sizeof(pServers->szKNRTServer)),
            FixedText(pServers->szRTPullServer, sizeof(pServers->szRTPullServer)), strPort,
            pszSessionKey != NULL ? pszSessionKey : ""};
        const LPCTSTR names[] = {"HTMLServer", "DBServer", "RTServer", "RTServerPull", "RTPort", "SessionKey"};
        // Texts and names are paired by position and must be kept in the same order. An empty text
        // gets no element here, whereas the profile's texts above are written even when empty.
        for (int i = 0; i < 6; i++)
        {
            if (!texts[i].IsEmpty())
                xml.AppendText(pData, names[i], texts[i]);
        }
    }

    CString strSeq;
    strSeq.Format("%d", profile.GetConfirmedMsgSeq());
    xml.AppendText(pData, "SysMsgSeq", strSeq);

    CRegistryMgr reg(HKEY_LOCAL_MACHINE, kReadAccess);
    for (LPCTSTR pszName : kAuthNames)
    {
        CString strAuth = reg.GetProfileString("Settings", CString(pszName) + "Auth", "");
        // A name with nothing stored gets no element at all.
        if (strAuth.IsEmpty())
            continue;
        IXMLDOMElement* pAuth = xml.Append(pData, CString(pszName) + "Auth");
        if (pAuth == NULL)
            continue;
        CStringTokenizer records((LPCTSTR)strAuth, (LPCTSTR)strAuth + strAuth.GetLength(), "#");
        while (records.HasMoreTokens())
        {
            CString strRecord = records.NextToken();
            CStringArray fields;
            CStringTokenizer tok((LPCTSTR)strRecord, (LPCTSTR)strRecord + strRecord.GetLength(), "&");
            while (tok.HasMoreTokens())
                fields.Add(tok.NextToken());
            // A record needs an ID and two dates. The fourth field may be missing and then counts
            // as "Y"; SaveAuthSettings writes all four.
            if (fields.GetSize() < 3)
                continue;
            IXMLDOMElement* pEntry = xml.Append(pAuth, pszName);
            if (pEntry == NULL)
                continue;
            CReplyBuilder::SetAttr(pEntry, "ID", fields[0]);
            CReplyBuilder::SetAttr(pEntry, "StartDate", fields[1]);
            CReplyBuilder::SetAttr(pEntry, "EndDate", fields[2]);
            CReplyBuilder::SetAttr(pEntry, "Valid", fields.GetSize() > 3 ? (LPCTSTR)fields[3] : "Y");
            pEntry->Release();
        }
        pAuth->Release();
    }

    CMapStringToString helpPaths;
    // The HelpSite element appears when at least one address is stored.
    if (reg.EnumSectionValues("HelpPath", helpPaths) > 0)
    {
        IXMLDOMElement* pSite = xml.Append(pData, "HelpSite");
        POSITION pos = helpPaths.GetStartPosition();
        while (pSite != NULL && pos != NULL)
        {
            CString strName, strHelp;
            helpPaths.GetNextAssoc(pos, strName, strHelp);
            IXMLDOMElement* pApp = xml.Append(pSite, "App");
            // The position has already moved on, so a failed entry is passed over and the loop
            // still ends.
            if (pApp == NULL)
                continue;
            CReplyBuilder::SetAttr(pApp, "ID", strName);
            CReplyBuilder::SetAttr(pApp, "Help", strHelp);
            pApp->Release();
        }
        if (pSite != NULL)
            pSite->Release();
    }
    // The order-report service, as the trade login's answer names it.
    CXmlDoc report;
    if (pszOrderReportXml != NULL && *pszOrderReportXml != '\0' && report.LoadXml(pszOrderReportXml) &&
        report.GetRoot() != NULL)
    {
        IXMLDOMNode* pBlock = report.GetRoot();
        // The root belongs to the document, so it gets a reference of its own here. Either way of
        // finding the block can then end in the same Release.
        if (XmlIsNamed(pBlock, L"QVPLX"))
            pBlock->AddRef();
        else
            pBlock = XmlSelectNode(report.GetRoot(), "QVPLX");
        if (pBlock != NULL)
        {
            xml.AppendCopy(pData, pBlock);
            pBlock->Release();
        }
    }
    pData->Release();

    std::string text;
    if (!ovkXmlGetText(xml.Doc(), text))
        return CString();
    // The reply carries no declaration.
    if (text.compare(0, 5, "<?xml") == 0)
    {
        // The declaration is cut up to and including its "?>", then the line breaks after it.
        // Without a closing mark the whole text is dropped.
        size_t nEnd = text.find("?>");
        text.erase(0, nEnd == std::string::npos ? text.size() : nEnd + 2);
        while (!text.empty() && (text[0] == '\r' || text[0] == '\n'))
            text.erase(0, 1);
    }
    return CString(text.c_str(), (int)text.size());
}
