// The trading manager's connection slots, the logout of a trade service and the password
// change of its accounts (message 1454, the change-password dialog, the trading layer's request).
#include "MgrKR.h"
#include "MgrMsg.h"

#include <string.h>

#include <OVSObjApi.h>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "ConnState.h"
#include "MgrOvs.h"
#include "OVLog.h"
#include "OvcMgr.h"
#include "ServiceHost.h"
#include "TrackedRequest.h"
#include "UserProfile.h"

namespace {
const UINT IDS_CONFIRM_LOGOUT = 37024;      // "確定登出?"
const UINT IDS_CHANGE_FAILED_AT = 37195;    // "密碼變更失敗\n[%s][%d]"
const UINT IDS_CANCELLED = 37062;          // "取消登入"
const char kSourceName[] = "OvcMgr";

const UINT IDS_NO_BROKER_CONFIG = 37060;    // "無法取得有效的券商組態..."

// Both dialogs are plugged in as functions through the static setters. They are shared by the
// whole process and NULL until set; until then an interactive login and the password dialog return
// FALSE.
CMgrKR::ChangePasswordFn g_pfnChangePassword = NULL;
CMgrKR::TradeLoginDialogFn g_pfnTradeLogin = NULL;

template <class T>
struct CReleaser
{
    T* p = nullptr;
    // Gives back the config, request or result on every way out, early returns included.
    ~CReleaser()
    {
        if (p != nullptr)
            p->Release();
    }
};

void PutText(char* pField, size_t cbField, LPCTSTR pszText)
{
    // Clearing the field and copying at most cbField - 1 characters always leaves a terminator: a
    // field of 8 keeps 7 characters of a longer text. NULL gives an empty field. The size must be
    // at least 1, or cbField - 1 wraps round.
    memset(pField, 0, cbField);
    if (pszText != NULL)
        memcpy(pField, pszText, strnlen(pszText, cbField - 1));
}

CString LoadTradePassword()
{
    // Reads the stored settings into a fresh object, so the result is the saved password and not
    // the one the user profile holds in memory. Persist(1) loads, Persist(0) stores.
    CTradeAccountSettings trade;
    trade.Persist(1);
    return trade.strPWD;
}
} // namespace

BOOL CMgrKR::Connect(BOOL bConnect, int nMode)
{
    return ConnectService(0, bConnect, nMode);
}

void CMgrKR::SetTradeLoginDialogFn(TradeLoginDialogFn fn)
{
    g_pfnTradeLogin = fn;
}

// Common way in for login and logout. The service's own part comes first, and if it fails or the
// user declines, neither the service's worker nor the message manager hears of it.
BOOL CMgrKR::ConnectService(int nService, BOOL bConnect, int nMode)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService == NULL)
        return FALSE;
    if (!(bConnect ? DoTradeConnect(nService, pService, nMode) : DoTradeDisconnect(nService, nMode)))
        return FALSE;
    // The worker of the service runs while it is logged in.
    pService->StateChanged(this, nService, bConnect);
    GetMgrMsg()->ConnectTradeService(nService, bConnect, this);
    // Finish has to be last: the logout request sent in DoTradeDisconnect still needs the trading
    // object.
    if (!bConnect && pService->GetTSObject() != NULL)
        pService->GetTSObject()->Finish();
    return TRUE;
}

// Mode 0 asks the user through the dialog; any other mode logs in without it, with the profile's
// stored account. Success means the state is 2 or, in trade-server mode, that the login service
// accepted the follow-up login call.
BOOL CMgrKR::DoTradeConnect(int nService, CTradeSvcOvc2* pService, int nMode)
{
    if (pService == NULL)
        return FALSE;
    // This branch has to come before the flag is set, because ConnectInteractive refuses to start
    // while m_bLoginUnderWay is TRUE.
    if (nMode == 0)
        return ConnectInteractive(nService, pService);
    // The login dialog is not offered over this login (a "please log in" notice meanwhile).
    struct CUnderWay
    {
        BOOL& b;
        explicit CUnderWay(BOOL& flag) : b(flag) { b = TRUE; }
        // Resets the flag on every return below; if it stayed TRUE, no login dialog could be
        // opened again.
        ~CUnderWay() { b = FALSE; }
    } underWay(m_bLoginUnderWay);
    // The order matters: HandleConn stops at step 1 when the service has no trading object yet.
    if (!pService->InitTSObject(this, nMode) || !HandleConn(nService, NULL))
        return FALSE;
    if (IsTradeServerMode())
        return ConnectLoginService(nService, NULL);
    // In trade-server mode this line is not reached, and the state is not set to 2 here.
    TradeConnState(nService, 2);
    return TRUE;
}

// Needs a finished HandleConn in trade-server mode: the trade id was put on the service there, and
// m_strLoginXML was filled from the reply.
BOOL CMgrKR::ConnectLoginService(int nService, CWnd* pOwner)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService == NULL)
        return FALSE;
    // The login service takes what the trade login brought as its login reply (with the
    // order-report service its answer names), then logs the trade id in; its status comes to
    // the owner (the login manager without one).
    CMgrOvs* pOvs = GetMgrOvs();
    OVSDefaultLogin(pOvs->BuildLoginReply(m_strLoginXML));
    return pOvs->HandleConn(pService->GetTradeID(), GetUserProfile()->TradeAccount().strPWD, pOwner,
                            pService->GetID());
}

// Prepares all the dialog needs before it opens, so a service without usable configuration ends in
// a message and not in a dialog that cannot work.
BOOL CMgrKR::ConnectInteractive(int nService, CTradeSvcOvc2* pService)
{
    IServiceHost* pHost = GetServiceHost();
    // Only one login runs at a time: a dialog already showing, a service not in state 0, or a
    // login under way here or in CMgrOvs ends this without a message.
    if (pHost == NULL || pHost->IsLoginDialogShowing(FALSE) || GetTradeConnState(nService) != 0 ||
        m_bLoginUnderWay || GetMgrOvs()->IsLoginUnderWay())
        return FALSE;
    CWnd* pFrame = pHost->GetFirstMainFrame();
    CString strService;
    strService.Format("%s(%s)\n", (LPCTSTR)pService->GetName(), (LPCTSTR)pService->GetID());
    const CString strNoConfig = strService + LoadAppString(IDS_NO_BROKER_CONFIG);
    if (!pService->InitTSObject(this, 0))
    {
        OvLog()(4).Write("CMgrKR::DoTradeConnect() InitTSObject fail.\n");
        ShowTopMostMessage(strNoConfig, pFrame);
        return FALSE;
    }
    ITSObject* pTS = pService->GetTSObject();
    if (pTS == NULL)
    {
        OvLog()(4).Write("CMgrKR::DoTradeConnect() GetTSObject fail.\n");
        ShowTopMostMessage(strNoConfig, pFrame);
        return FALSE;
    }
    CReleaser<ITSConfig> config;
    // The reference is held while the dialog runs and given back when this method returns.
    if (!pTS->GetConfig(&config.p) || config.p == NULL)
    {
        OvLog()(4).Write("CMgrKR::DoTradeConnect() GetConfig fail.\n");
        ShowTopMostMessage(strNoConfig, pFrame);
        return FALSE;
    }
    // The dialog logs the service in (HandleConn) and ends with IDOK once it is connected.
    return g_pfnTradeLogin != NULL && g_pfnTradeLogin(this, nService, pTS, config.p) == IDOK;
}

// Asks only in mode 0 and only when the service is not in state 0; "No" is the default button.
// Once past the question it returns TRUE, whatever becomes of the logout request.
BOOL CMgrKR::DoTradeDisconnect(int nService, int nMode)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService == NULL)
        return FALSE;
    if (nMode == 0 && GetTradeConnState(nService) != 0)
    {
        const CString strQuestion = pService->GetName() + "\n" + LoadAppString(IDS_CONFIRM_LOGOUT);
        if (ShowMessage(NULL, strQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return FALSE;
    }
    // Whatever the plug-ins remember of the user's certificates goes with the login.
    ResetCAData(nService);
    IConnSide* pLogin = GetConnLinks().pLoginMgr;
    // The login service hangs on the trade login in this mode, so it is disconnected before the
    // trade service's state drops to 0.
    if (IsTradeServerMode() && pLogin != NULL)
        pLogin->Connect(FALSE, 1);
    // The state goes first, so forms and DealMgr let go of the service before the logout request,
    // whose answer is waited for, is run.
    TradeConnState(nService, 0);
    SendLogoutRequest(nService);
    return TRUE;
}

// 0 opens the password dialog as a forced change for slot 0, 1 toggles the connection, and other
// values do nothing. The return value is 1 in each case.
LRESULT CMgrKR::OnPasswordNotice(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam == 0)
        ChangePasswordDialog(0, TRUE);
    else if (wParam == 1)
        ToggleConnection(1);
    return 1;
}

void CMgrKR::SetChangePasswordFn(ChangePasswordFn fn)
{
    g_pfnChangePassword = fn;
}

// After IDOK the new password is put in the user profile in memory and in the stored settings.
// Later logins read the first and LoadTradePassword the second, so both must be updated.
BOOL CMgrKR::ChangePasswordDialog(int nService, BOOL bForced)
{
    if (FindServiceByIndex(nService) == NULL || g_pfnChangePassword == NULL)
        return FALSE;
    CString strNew;
    if (g_pfnChangePassword(this, nService, GetTradeID(nService), LoadTradePassword(), bForced, strNew) != IDOK)
        return FALSE;
    GetUserProfile()->Password(strNew);
    CTradeAccountSettings trade;
    // Loading before storing keeps the other account settings; only the password differs in what
    // is written back.
    trade.Persist(1);
    trade.strPWD = strNew;
    trade.Persist(0);   // stored protected
    return TRUE;
}

BOOL CMgrKR::FailPasswordChange(int nStep)
{
    m_strLastError.Format(LoadAppString(IDS_CHANGE_FAILED_AT), kSourceName, nStep);
    return FALSE;
}

// Sends the change and judges the answer. Step 1 means no request could be built, 2 is the number
// passed on for a request without an answer, and 6 means the reply could not be read. The stored
// password is not changed here; ChangePasswordDialog does that.
BOOL CMgrKR::ChangePwd(int nService, LPCTSTR pszNewPassword)
{
    m_strLastError.Empty();
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    KRP_CHANGEPWD_INFO info;
    PutText(info.szTradeID, sizeof(info.szTradeID), GetTradeID(nService));
    // The old password comes from the stored settings, not from the caller.
    PutText(info.szOldPassword, sizeof(info.szOldPassword), LoadTradePassword());
    PutText(info.szNewPassword, sizeof(info.szNewPassword), pszNewPassword);
    CReleaser<ITSRequest> request;
    if (pszNewPassword == NULL || !KRPRequest_ChangePwd(pTS, &request.p, &info) || request.p == NULL)
    {
        OvLog()(4).Write("CMgrKR::ChangePwd() KRPRequest_ChangePwd fail.\n");
        return FailPasswordChange(1);
    }
    int nRet = 0;
    CReleaser<ITSResult> result;
    const TrackedRequestEnd end = RunTrackedRequest(m_tracker, request.p, "CMgrKR::ChangePwd()", "\n", nRet, result.p);
    if (end != RequestAnswered)
    {
        m_strLastError = TrackedRequestError(end, nRet, result.p, {IDS_CHANGE_FAILED_AT, kSourceName, 2, IDS_CANCELLED});
        return FALSE;
    }
    KRP_CHANGEPWD_RESULT typed;
    if (!KRPResult_ChangePwd(result.p, &typed))
    {
        OvLog()(4).Write("CMgrKR::ChangePwd() KRPResult_ChangePwd fail.\n");
        return FailPasswordChange(6);
    }
    // Both texts are fixed arrays, and the %s below reads up to a zero, so the last character is
    // forced to be one.
    typed.szDescription[sizeof(typed.szDescription) - 1] = 0;
    typed.szErrorCode[sizeof(typed.szErrorCode) - 1] = 0;
    if (typed.nCode != 0)
    {
        m_strLastError.Format("%s(%s)", typed.szDescription, typed.szErrorCode);
        return FALSE;
    }
    // Reached only when the reply's code is 0, so a refused change is not passed on.
    OVSChangePwd(CString(pszNewPassword), 0);
    return TRUE;
}
