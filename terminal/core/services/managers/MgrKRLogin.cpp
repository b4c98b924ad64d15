// The trading manager's side of the trading-login dialog, the services' connection state and
// the trade menu.
#include "MgrKR.h"

#include <string.h>

#include <vector>

#include <KNObjApi.h>
#include <NotiObjApi.h>
#include <OVSProxyApi.h>
#include <ovTrade.h>

#include "AppGlobals.h"
#include "ConnState.h"
#include "MgrKN.h"
#include "MgrOvs.h"
#include "OVLog.h"
#include "ServiceHost.h"
#include "TrackedRequest.h"
#include "UserProfile.h"
#include "XmlDoc.h"
#include "OvcMgr.h"

namespace {
const UINT IDS_LOGIN_FAILED_AT = 37061;   // "登入失敗\n[%s][%d]"
const UINT IDS_LOGIN_CANCELLED = 37062;   // "取消登入"
const char kSourceName[] = "OvcMgr";
const UINT IDS_TRADE_LOGIN = 37057;    // "下單登入..."
const UINT IDS_TRADE_LOGOUT = 37058;   // "下單登出"
// Slot n of m_services gets 1950 + n for login and 1975 + n for logout, so the two ranges stay
// apart for slots 0 to 24, whose ids end at 1974 and 1999.
const UINT kTradeLoginCommand = 1950;
const UINT kTradeLogoutCommand = 1975;
const long kAppMsgTradeState = 18;
} // namespace

namespace {
// Holds one reference taken through &p and releases it on every way out, early returns included.
// Copying a holder would release the same object twice, so each stays a local.
template <class T>
struct CReleaser
{
    T* p = nullptr;
    ~CReleaser()
    {
        if (p != nullptr)
            p->Release();
    }
};

// The login or logout info: the flag (1 unless in trade-server mode), the id kind and the trade
// id that "TradeMethod" selects, the branch.
template <class Info>
void FillUserInfo(Info& info)
{
    // Fields that are not set here stay empty: the password, which HandleConn adds afterwards, and
    // the trade id, which SendLogoutRequest adds.
    memset(&info, 0, sizeof(info));
    const CTradeAccountSettings& trade = GetUserProfile()->TradeAccount();
    info.nFlag = IsTradeServerMode() ? 0 : 1;
    // The methods are single bits and the id kinds do not follow from them by arithmetic: 4 gives
    // kind 2, but 8 gives kind 9. An unknown method is treated like method 1.
    switch (trade.nMethod)
    {
    case 1:
        info.nIDKind = 0;
        break;
    case 2:
        info.nIDKind = 1;
        break;
    case 4:
        info.nIDKind = 2;
        break;
    case 8:
        info.nIDKind = 9;
        break;
    default:
        info.nIDKind = 0;
        break;
    }
    KRSetText(info.szBID, sizeof(info.szBID), trade.strBID);
    KRSetText(info.szID, sizeof(info.szID), trade.GetTradeID());
}

} // namespace

// The step number tells which stage stopped the login: step 2 ends the message with [OvcMgr][2].
// Returning FALSE lets callers write it as their own return statement.
BOOL CMgrKR::FailLogin(int nStep)
{
    m_strLastError.Format(LoadAppString(IDS_LOGIN_FAILED_AT), kSourceName, nStep);
    return FALSE;
}

// Runs one login from request to reply and waits for its end in RunTrackedRequest. Step 1 means
// the service has no trading object, 2 that the request could not be built, 7 that the reply is
// not a login result. A readable reply goes to HandleConnResult, which decides whether the login
// counts. The trading object must exist already, so DoTradeConnect calls InitTSObject first.
BOOL CMgrKR::HandleConn(int nService, CWnd*)
{
    // HandleTradeServerLogin gets only the reply and finds its service again through this index,
    // so it has to be set before the request runs.
    m_nLastConnService = nService;
    m_strLastError.Empty();
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL)
        return FailLogin(1);
    KRP_LOGIN_INFO info;
    FillUserInfo(info);
    KRSetText(info.szPassword, sizeof(info.szPassword), GetUserProfile()->TradeAccount().strPWD);
    CReleaser<ITSRequest> request;
    const BOOL bRequest = KRPRequest_Login(pTS, &request.p, &info) && request.p != NULL;
    // The plain password is wiped before the outcome is tested, so the failure path clears it as
    // well; bRequest keeps the outcome until then.
    SecureZeroMemory(info.szPassword, sizeof(info.szPassword));
    if (!bRequest)
    {
        OvLog()(4).Write("CMgrKR::HandleConn() KRPRequest_Login fail.\n");
        return FailLogin(2);
    }
    int nRet = 0;
    CReleaser<ITSResult> result;
    const TrackedRequestEnd end = RunTrackedRequest(m_tracker, request.p, "CMgrKR::HandleConn()", "\n", nRet, result.p);
    // Only an answered request has a reply worth reading. For any other end the text is made from
    // the end, the return code and whatever result there is, and the method leaves before the
    // typed result is asked for.
    if (end != RequestAnswered)
    {
        m_strLastError = TrackedRequestError(end, nRet, result.p, {IDS_LOGIN_FAILED_AT, kSourceName, 3, IDS_LOGIN_CANCELLED});
        return FALSE;
    }
    CReleaser<ITSResultLogin> login;
    if (!KRPResult_Login(result.p, &login.p) || login.p == NULL)
    {
        OvLog()(4).Write("CMgrKR::HandleConn() KRPResult_Login fail.\n");
        return FailLogin(7);
    }
    // The flag sent with the request also selects the handling of the reply: 0, in trade-server
    // mode, adds the step in HandleTradeServerLogin.
    return HandleConnResult(nService, login.p, info.nFlag);
}

// Checks the reply in order (login code, trade id, account count) and then fills the trading
// object with the login, the accounts and the certificate info. A refusal sets m_strLastError; a
// missing trade id or an account count below 1 is only logged, so after HandleConn the error text
// is then empty. The connection state is not touched here: that is left to TradeConnState.
BOOL CMgrKR::HandleConnResult(int nService, ITSResultLogin* pLogin, int nFlag)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL || pLogin == NULL)
        return FALSE;
    const int nLoginCode = pLogin->GetLoginCode();
    if (nLoginCode != 0)
    {
        CString strDetail;
        // The error code and description may be NULL, and %s needs a string, so an empty one takes
        // their place.
        strDetail.Format("LoginCode=%d ErrCode=%s Desc=%s", nLoginCode,
                         pLogin->GetErrorCode() != NULL ? pLogin->GetErrorCode() : "",
                         pLogin->GetDescription() != NULL ? pLogin->GetDescription() : "");
        OvLog()(4).Write("CMgrKR::HandleConnResult() Login fail:%s\n", (LPCTSTR)strDetail);
        m_strLastError = TrackedRequestRefusal(pLogin, "%s(%s)", "");
        return FALSE;
    }
    const CString strTradeID = pLogin->GetTradeID() != NULL ? pLogin->GetTradeID() : "";
    if (strTradeID.IsEmpty())
    {
        OvLog()(4).Write("CMgrKR::HandleConnResult() GetTradeID is empty.\n");
        return FALSE;
    }
    // Later steps read the trade id from the service rather than from the reply:
    // HandleTradeServerLogin, ConnectLoginService and SendLogoutRequest.
    pService->SetTradeID(strTradeID);
    const int nCount = pLogin->GetAccCount();
    if (nCount < 1)
    {
        OvLog()(4).Write("CMgrKR::HandleConnResult() GetAccCount return 0.\n");
        return FALSE;
    }
    KRP_USER_INFO user;
    memset(&user, 0, sizeof(user));
    KRSetText(user.szTradeID, sizeof(user.szTradeID), strTradeID);
    KRSetText(user.szPassword, sizeof(user.szPassword), GetUserProfile()->TradeAccount().strPWD);
    pTS->SetLoginInfo(&user);
    // The struct holds the plain password, so it is cleared as soon as SetLoginInfo has returned.
    SecureZeroMemory(&user, sizeof(user));
    std::vector<KRP_ACCOUNT> accounts;
    for (int i = 0; i < nCount; i++)
    {
        KRP_ACCOUNT account;
        memset(&account, 0, sizeof(account));
        // An account that cannot be read is left out without failing the login: with three
        // announced and the second unreadable, SetAccounts gets two.
        if (pLogin->GetAccount(i, &account))
            accounts.push_back(account);
    }
    pTS->SetAccounts(accounts.data(), (int)accounts.size());
    for (int nKind = 1; nKind <= 3; nKind++)
    {
        KRP_CAINFO ca;
        memset(&ca, 0, sizeof(ca));
        // Each of the kinds 1 to 3 is optional; one the reply does not have is skipped.
        if (pLogin->GetCAInfo(nKind, &ca))
            pTS->PutCAInfo(nKind, &ca);
    }
    return nFlag ? TRUE : HandleTradeServerLogin(pLogin);
}

// Spreads what a trade-server login brings besides the accounts: market-data servers, user
// profile, session key, rights and help paths. The reply's XML is kept in m_strLoginXML, from
// which GetLoginValue and ConnectLoginService read later. Without the quote-account block nothing
// is changed and the login fails.
BOOL CMgrKR::HandleTradeServerLogin(ITSResultLogin* pLogin)
{
    KRP_QUOTEACC_INFO* pAcc = new KRP_QUOTEACC_INFO;
    memset(pAcc, 0, sizeof(*pAcc));
    struct CWipe
    {
        KRP_QUOTEACC_INFO* p;
        ~CWipe()
        {
            // The block carries the session key, so it is zeroed before it is freed, on the
            // failing return too.
            SecureZeroMemory(p, sizeof(*p));
            delete p;
        }
    } wipe{pAcc};
    if (!pLogin->GetQuoteAccInfo(pAcc))
    {
        OvLog()(4).Write("CMgrKR::HandleConnResult() GetQuoteAccInfo return 0.\n");
        return FALSE;
    }
    // The market-data servers.
    OVSKNSInfo* pServers = GetMgrKN()->GetServerInfo();
    if (pServers != NULL)
    {
        // This is the market-data manager's own record, changed in place. Clearing it first keeps
        // no server name of an earlier login.
        memset(pServers, 0, sizeof(*pServers));
        KRSetText(pServers->szHtmlServer, sizeof(pServers->szHtmlServer), KRGetText(pAcc->szHTMLServer).c_str());
        KRSetText(pServers->szKNDBServer, sizeof(pServers->szKNDBServer), KRGetText(pAcc->szDBServer).c_str());
        KRSetText(pServers->szKNRTServer, sizeof(pServers->szKNRTServer), KRGetText(pAcc->szRTServer).c_str());
        KRSetText(pServers->szRTPullServer, sizeof(pServers->szRTPullServer),
                  KRGetText(pAcc->szRTServerPull).c_str());
        pServers->wRTPort = pAcc->nRTPort;
    }
    CUserProfile* pProfile = GetUserProfile();
    // The block is handed over as raw bytes, so the layout of KRP_QUOTEACC_INFO and
    // kQuoteAccInfoSize have to change together. The profile's key and lists are used below and
    // must be loaded first.
    pProfile->LoadFromQuoteAccInfo((const char*)pAcc, CUserProfile::kQuoteAccInfoSize);
    const CTradeSvcOvc2* pService = FindServiceByIndex(m_nLastConnService);
    pProfile->SetText(CUserProfile::TXT_UserID, pService != NULL ? (LPCTSTR)pService->GetTradeID() : "");
    pProfile->SetText(CUserProfile::TXT_Password, pProfile->TradeAccount().strPWD);
    CMgrOvs* pOvs = GetMgrOvs();
    pOvs->SetSessionKey(KRGetText(pAcc->szSessionKey).c_str());
    // Names of the lists only: the key is a secret.
    OvLog()(8).Write("CMgrKR: KNSetAuth Exch:%s News:%s App:%s\n", (LPCTSTR)pProfile->ExchID(),
                     (LPCTSTR)pProfile->NewsID(), (LPCTSTR)pProfile->AppID());
    KNSetAuth(pProfile->Key(), pProfile->ExchID(), pProfile->NewsID(), pProfile->AppID());
    KNMsgSetAuth(pProfile->Key());
    GetMgrKN()->SetPullFreq(pProfile->ExchID(), KRGetText(pAcc->szPullFreq).c_str());
    const char* const kAuthNames[3] = {"Exch", "News", "App"};
    for (int nKind = 0; nKind < 3; nKind++)
    {
        const KRP_AUTH* pBlock = NULL;
        int nCount = 0;
        // The kind is also the index into kAuthNames, so their order matters: 0 is Exch, 1 News, 2
        // App. A kind the reply does not carry is not saved.
        if (pLogin->GetAuth(nKind, &pBlock, &nCount))
            pOvs->SaveAuthSettings(kAuthNames[nKind], pBlock, nCount);
    }
    CMapStringToString paths;
    const int nPaths = pAcc->helpPaths.nCount;
    // The count comes from the reply, so the size of the array limits it too; a count of zero or
    // less gives no paths.
    for (int i = 0; i >= 0 && i < nPaths && i < (int)(sizeof(pAcc->helpPaths.paths) / sizeof(pAcc->helpPaths.paths[0]));
         i++)
    {
        const std::string strName = KRGetText(pAcc->helpPaths.paths[i].szName);
        // Entries without a name are skipped. If a name occurs twice, the later path replaces the
        // earlier one in the map.
        if (!strName.empty())
            paths.SetAt(strName.c_str(), KRGetText(pAcc->helpPaths.paths[i].szPath).c_str());
    }
    pOvs->SaveHelpPaths(paths);
    m_strLoginXML.Empty();
    m_strLoginXML = pLogin->GetLoginXML() != NULL ? pLogin->GetLoginXML() : "";
    return TRUE;
}

// Looks up one text in the XML kept from the last trade-server login. The XML is parsed anew on
// each call; strOut is empty and the result FALSE when no XML is kept or it does not load.
BOOL CMgrKR::GetLoginValue(CString strPath, CString& strOut) const
{
    strOut.Empty();
    if (m_strLoginXML.IsEmpty())
        return FALSE;
    CXmlDoc doc;
    if (!doc.LoadXml(m_strLoginXML) || doc.GetRoot() == NULL)
        return FALSE;
    return XmlSelectText(doc.GetRoot(), strPath, strOut);
}

// Sends the logout and ignores how it ends: DoTradeDisconnect has already set the state to 0, and
// a failed request does not bring the login back. If no request can be built, that is only logged.
void CMgrKR::SendLogoutRequest(int nService)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    KRP_LOGOUT_INFO info;
    FillUserInfo(info);
    KRSetText(info.szTradeID, sizeof(info.szTradeID), pService != NULL ? (LPCTSTR)pService->GetTradeID() : "");
    CReleaser<ITSRequest> request;
    if (pTS == NULL || !KRPRequest_Logout(pTS, &request.p, &info) || request.p == NULL)
    {
        OvLog()(4).Write("CMgrKR::SendLogoutRequest() KRPRequest_Logout fail.\n");
        return;
    }
    int nRet = 0;
    CReleaser<ITSResult> result;
    RunTrackedRequest(m_tracker, request.p, "CMgrKR::SendLogoutRequest()", "\n", nRet, result.p);
}

// Sets the state on the trading object first and tells the others only when that worked. An
// unchanged state returns early, so a repeated call sends no second notice. DealMgr comes last,
// after the message, the tray and the login dialog.
void CMgrKR::TradeConnState(int nService, int nState)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL || GetTradeConnState(nService) == nState)
        return;
    if (!pTS->SetState(nState))
    {
        OvLog()(4).Write("CMgrKR::TradeConnState() SetState fail.\n");
        return;
    }
    if (IsTradeServerMode())
        OVSSetConnState(nState);
    CString strParam;
    // The message carries the state and the service id, so a login of service X is sent as "2 X".
    strParam.Format("%d %s", nState, (LPCTSTR)pService->GetID());
    OVSCall("", -1, kAppMsgTradeState, strParam);
    if (IServiceHost* pHost = GetServiceHost())
        pHost->SetTrayState(nState);
    CMgrOvs::NotifyLoginDialog(nState);
    HandToDealMgr(pService, pTS, nState);
}

// State 2 publishes the service's accounts and trading object to DealMgr; state 0 takes the object
// out again, which happens before ConnectService calls Finish on it. Other states only bring
// DealMgr's trade state up to date.
void CMgrKR::HandToDealMgr(CTradeSvcOvc2* pService, ITSObject* pTS, int nState)
{
    const CString strID = pService->GetID();
    if (nState == 2)
    {
        // Trade kinds by the accounts' kinds: securities, futures and options, overseas.
        int nKinds = 0;
        CStringArray accounts;
        CArray<int, int> kinds;
        const int nCount = pTS->GetAccountCount();
        for (int i = 0; i < nCount; i++)
        {
            BYTE record[KR_ACCOUNT_RECORD] = {};
            std::string strAccount;
            const int nAt = (int)offsetof(KRP_ACCOUNT, szAccountID);
            // Unreadable or unnamed accounts are skipped before either list grows, so accounts and
            // kinds keep matching indexes for the loop that adds them below.
            if (!pTS->GetAccount(i, record) || !KRGetAccountText(record, nAt, strAccount) || strAccount.empty())
                continue;
            INT32 nKind = 0;
            // The kind is copied out bytewise because the record is a plain byte buffer with no
            // promise of INT32 alignment.
            memcpy(&nKind, record + KR_ACCOUNT_KIND_AT, sizeof(nKind));
            // The bits add up over the accounts: one of kind 1 and one of kind 2 give 1 | 14 = 15,
            // and one of kind 3 adds 16 for 31. An unknown kind adds nothing.
            nKinds |= nKind == 1 ? 1 : nKind == 2 ? (2 | 4 | 8) : nKind == 3 ? 16 : 0;
            accounts.Add(strAccount.c_str());
            kinds.Add(nKind == 1 || nKind == 2 || nKind == 3 ? (int)nKind : 0);
        }
        int nIndex = DealMgr.FindTradeService(strID);
        // A new service with no recognised account kind is registered with 1. One that is already
        // known keeps its m_nSupportTrade in that case, since it is overwritten only when nKinds
        // is not 0.
        if (nIndex < 0)
            nIndex = DealMgr.AddTradeService(strID, pService->GetName(), nKinds != 0 ? nKinds : 1);
        CTradeServiceOvt* pDeal = DealMgr.GetTradeService(nIndex);
        if (pDeal != NULL)
        {
            if (nKinds != 0)
                pDeal->m_nSupportTrade = nKinds;
            // The accounts as the forms list them and as the account-bound views choose them,
            // each with its kind (a futures view lists the futures accounts).
            pDeal->RemoveAccountInfos();
            for (INT_PTR i = 0; i < accounts.GetSize(); ++i)
                pDeal->AddAccountInfo(accounts[i], accounts[i], "")->m_nKind = kinds[i];
        }
        // The first service to log in becomes the active one; a later login does not displace it.
        if (DealMgr.GetActServiceTSID().IsEmpty())
            DealMgr.SetActService(strID);
        DealMgr.SetServiceObject(strID, pTS);
    }
    else if (nState == 0)
        DealMgr.SetServiceObject(strID, NULL);
    DealMgr.SyncTradeState();
}

// A missing service, a missing trading object and a failed query all give 0, the same as logged
// out, so callers need no separate check.
int CMgrKR::GetTradeConnState(int nService) const
{
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    int nState = 0;
    if (pTS != NULL && !pTS->GetState(&nState))
    {
        OvLog()(4).Write("CMgrKR::TradeConnState() GetState fail.\n");
        return 0;
    }
    return nState;
}

void CMgrKR::BuildTradeMenu(CMenu* pMenu)
{
    if (pMenu == NULL)
        return;
    const CString strLogin = LoadAppString(IDS_TRADE_LOGIN);
    const CString strLogout = LoadAppString(IDS_TRADE_LOGOUT);
    for (INT_PTR n = 0; n < m_services.GetSize(); n++)
    {
        CTradeSvcOvc2* pService = m_services[n];
        CMenu popup;
        // A service whose popup cannot be created is left out, but n still counts it, so the ids
        // of the others stay tied to their slots.
        if (!popup.CreatePopupMenu())
            continue;
        const UINT nLogin = kTradeLoginCommand + (UINT)n;
        const UINT nLogout = kTradeLogoutCommand + (UINT)n;
        popup.AppendMenu(MF_STRING, nLogin, strLogin);
        popup.AppendMenu(MF_STRING, nLogout, strLogout);
        // Detach gives the popup to the parent menu. Otherwise the CMenu destructor would destroy
        // the submenu at the end of this round.
        pMenu->AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), pService->GetName());
        pService->SetMenuCommands(nLogin, nLogout);
    }
}
