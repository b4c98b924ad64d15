// The trading manager's trade services and their certificate set-up and sign checks.
#include "MgrKR.h"

#include <string>
#include <vector>

#include <ovTrade.h>

#include "AppGlobals.h"
#include "OVLog.h"
#include "ServiceHost.h"
#include "OvcMgr.h"
#include "TrackedRequest.h"

namespace {
const UINT IDS_SIGN_NO_REQUEST = 37211;
const UINT IDS_SIGN_NO_PLUGIN = 37212;
const UINT IDS_SIGN_INIT_FAILED = 37213;
const UINT IDS_SIGN_PLUGIN_FAILED = 37214;
const UINT IDS_SIGN_NOT_SENT = 37215;
const UINT IDS_SIGN_CANCELLED = 37216;
const UINT IDS_SIGN_TIMED_OUT = 37217;
const UINT IDS_SIGN_NO_RESULT = 37218;
const UINT IDS_SIGN_NO_TYPED_RESULT = 37219;
const UINT IDS_SIGN_FAILED_AT = 37222;
// Added to a service index, this puts 1 in the high word and leaves the index in the low word:
// 0x10000 + 2 is 0x10002, which OnCertificateNotice splits into 1 and 2. The index must therefore
// fit in 16 bits.
const WPARAM kSetupCAFlag = 0x10000;
const int kCAUrlCode = 7002;
const int kCAInfoPage = KR_CAURL_CAINFO;
const int kReplaceAddress = KR_CAURL_OVERRIDE;

// Releases a counted reference at the end of the scope.
template <class T>
struct CReleaser
{
    // Public, so that its address can go to calls that hand back an object. The reference is
    // released on every return path; copying the holder would release it twice.
    T* p = nullptr;
    ~CReleaser()
    {
        if (p != nullptr)
            p->Release();
    }
};

// A certificate record's text ("" when missing or without an end in its field).
std::string CAText(const BYTE* pRecord, int nAt)
{
    std::string strText;
    if (!KRGetCAText(pRecord, nAt, strText))
        strText.clear();
    return strText;
}

// A text copied into a fixed field, cut to leave its end inside it.
void PutText(char* pField, size_t cbField, const char* pszText)
{
    // Clearing the whole field first provides the closing zero, as at most cbField - 1 characters
    // are copied.
    memset(pField, 0, cbField);
    const size_t nLen = strnlen(pszText, cbField - 1);
    memcpy(pField, pszText, nLen);
}

// The plug-in a certificate record names, started with the record's start text; null (and the
// failing step in nFailed: 1 no plug-in, 2 start refused) when it cannot be had.
ICAPlugin* StartPlugin(const BYTE* pRecord, int& nFailed)
{
    nFailed = 0;
    ICAPlugin* pPlugin = NULL;
    if (!KRPGetCAObject(CAText(pRecord, KR_CA_PLUGIN_AT).c_str(), &pPlugin) || pPlugin == NULL)
    {
        nFailed = 1;
        return NULL;
    }
    // The caller gets the reference and must release it. A plug-in that refuses to start is
    // released here, since the caller receives null.
    if (!pPlugin->Init(CAText(pRecord, KR_CA_START_AT).c_str()))
    {
        pPlugin->Release();
        nFailed = 2;
        return NULL;
    }
    return pPlugin;
}
} // namespace

// Puts the reason and the step number into the message and returns FALSE, so a check can fail in
// one statement. The step tells apart failures that share a text, such as 4 and 5, both reported
// as not sent.
BOOL CMgrKR::FailSignCheck(UINT nReason, int nStep)
{
    m_strSignCheckMessage.Format(LoadAppString(IDS_SIGN_FAILED_AT), (LPCTSTR)LoadAppString(nReason), nStep);
    return FALSE;
}

// Runs one sign check from start to end: build the request, start the plug-in, sign, send and
// wait, then read the typed answer. m_strSignCheckMessage is emptied first and afterwards holds
// the failure reason or, on success, the server's message, so it must be read before the next
// check.
BOOL CMgrKR::SignCheck(ITSObject* pTS, const BYTE* pRecord)
{
    m_strSignCheckMessage.Empty();
    KRP_CASIGNCHECK info;
    CReleaser<ITSRequest> request;
    if (pRecord != NULL)
    {
        PutText(info.szKey, sizeof(info.szKey), (const char*)pRecord + KR_CA_KEY_AT);
        PutText(info.szText, sizeof(info.szText), (const char*)pRecord + KR_CA_TEXT2_AT);
    }
    // The order of the tests matters: with a null record, info was not filled, and the request
    // call is not reached.
    if (pRecord == NULL || !KRPRequest_CASignCheck(pTS, &request.p, &info) || request.p == NULL)
    {
        OvLog()(4).Write("CMgrKR::SignCheck() KRPRequest_CASignCheck fail.");
        return FailSignCheck(IDS_SIGN_NO_REQUEST, 1);
    }
    int nFailed = 0;
    CReleaser<ICAPlugin> plugin;
    plugin.p = StartPlugin(pRecord, nFailed);
    if (nFailed == 1)
    {
        OvLog()(4).Write("CMgrKR::SignCheck() KRPGetCAObject fail.");
        return FailSignCheck(IDS_SIGN_NO_PLUGIN, 2);
    }
    if (nFailed == 2)
    {
        OvLog()(4).Write("CMgrKR::SignCheck() ICAPlugin init fail.");
        return FailSignCheck(IDS_SIGN_INIT_FAILED, 3);
    }

    const std::string strPlugin = CAText(pRecord, KR_CA_PLUGIN_AT);
    // The data to sign must be in the request before SignWith is called.
    request.p->SetSignData(CAText(pRecord, KR_CA_TEXT2_AT).c_str());
    if (request.p->SignWith(plugin.p, CAText(pRecord, KR_CA_KEY_AT).c_str(), CAText(pRecord, KR_CA_TEXT3_AT).c_str(),
                            strPlugin.c_str()) < 0)
    {
        // A negative result means that signing failed. The request's own error text is preferred,
        // with its number in brackets; a general text stands in when it has none.
        const CString strError = request.p->GetErrorText() != NULL ? request.p->GetErrorText() : "";
        if (strError.IsEmpty())
            m_strSignCheckMessage = LoadAppString(IDS_SIGN_PLUGIN_FAILED);
        else
            m_strSignCheckMessage.Format("%s(%d)", (LPCTSTR)strError, request.p->GetErrorNo());
        return FALSE;
    }

    int nRet = 0;
    CReleaser<ITSResult> result;
    // The outcome says how far the request got, and nRet explains a wait that ended without an
    // answer: 1 is reported as cancelled, -2 as timed out and other values as undefined.
    switch (RunTrackedRequest(m_tracker, request.p, "CMgrKR::SignCheck()", "", nRet, result.p))
    {
    case RequestNotSent:
        return FailSignCheck(IDS_SIGN_NOT_SENT, 4);
    case RequestNotWaited:
        return FailSignCheck(IDS_SIGN_NOT_SENT, 5);
    case RequestNotAnswered:
        if (nRet == 1)
            return FailSignCheck(IDS_SIGN_CANCELLED, 6);
        if (nRet == -2)
            return FailSignCheck(IDS_SIGN_TIMED_OUT, 7);
        m_strSignCheckMessage.Format(LoadAppString(IDS_SIGN_FAILED_AT), "Undefined error", 8);
        return FALSE;
    case RequestNoResult:
        return FailSignCheck(IDS_SIGN_NO_RESULT, 9);
    case RequestRefused:
        // Here the server did answer but said no, so the message comes from its result and carries
        // no step number.
        m_strSignCheckMessage = TrackedRequestRefusal(result.p, "%s[%s]", "Remote undefined error");
        return FALSE;
    case RequestAnswered:
        break;
    }
    KRP_CASIGNCHECK_RESULT typed;
    if (!KRPResult_CASignCheck(result.p, &typed))
    {
        OvLog()(4).Write("CMgrKR::SignCheck() KRPResult_CASignCheck fail.");
        return FailSignCheck(IDS_SIGN_NO_TYPED_RESULT, 10);
    }
    // The field may be filled to its last byte, so an end is set before it is read as text.
    typed.szMessage[sizeof(typed.szMessage) - 1] = 0;
    m_strSignCheckMessage = typed.szMessage;
    return TRUE;
}

// Goes through the service's accounts, shows the certificate notice of each account kind and
// starts the sign check if a kind needs one. TRUE means that the service has a trading object, not
// that a certificate was found.
BOOL CMgrKR::SetupCA(int nService)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService == NULL || pService->GetTSObject() == NULL)
        return FALSE;
    CReleaser<ITSObject> ts;
    ts.p = pService->GetTSObject();
    // A reference of its own keeps the object alive to the end of the method, even if the service
    // lets go of it while a notice is shown.
    ts.p->AddRef();
    BOOL bCheck = FALSE, bSign = FALSE;
    CArray<int, int> kinds;
    const int nAccounts = ts.p->GetAccountCount();
    for (int i = 0; i < nAccounts; i++)
    {
        BYTE account[KR_ACCOUNT_RECORD];
        memset(account, 0, sizeof(account));
        int nKind = -1;
        // The kind is stored as -1 before the call and read back after it. It is copied with
        // memcpy because it sits at a byte offset in a raw record and need not be aligned for an
        // int.
        memcpy(account + KR_ACCOUNT_KIND_AT, &nKind, sizeof(nKind));
        if (!ts.p->GetAccount(i, account))
        {
            OvLog()(4).Write("SetupCA() Get Account Info Fail");
            continue;
        }
        memcpy(&nKind, account + KR_ACCOUNT_KIND_AT, sizeof(nKind));
        BOOL bSeen = FALSE;
        for (INT_PTR k = 0; k < kinds.GetSize() && !bSeen; k++)
            bSeen = kinds[k] == nKind;
        if (bSeen)
            continue;
        // Noted before the certificate is asked for, so a kind without one is not asked again.
        // Accounts of kinds 1, 1 and 2 lead to two queries, not three.
        kinds.Add(nKind);
        BYTE record[KR_CA_RECORD];
        memset(record, 0, sizeof(record));
        if (!ts.p->GetCAInfo(nKind, record))
            continue;
        // The notice is shown whether or not the certificate is in use; the flag below decides
        // only about the check.
        const std::string strNotice = CAText(record, KR_CA_NOTICE_AT);
        if (!strNotice.empty())
            ShowCertificateInfo(strNotice.c_str(), nKind);
        int nInUse = 0;
        memcpy(&nInUse, record + KR_CA_FLAG_AT, sizeof(nInUse));
        if (nInUse != 0)
        {
            bCheck = TRUE;
            // Signing needs both the key and the text to sign; a record that lacks either one does
            // not ask for a sign check.
            if (!CAText(record, KR_CA_KEY_AT).empty() && !CAText(record, KR_CA_TEXT2_AT).empty())
                bSign = TRUE;
        }
    }
    if (bSign)
    {
        // Posted, so that SetupCA returns before the check runs. Without a window there is nothing
        // to post to, and the handler is called directly. However many kinds need it, the check is
        // started once for the service.
        if (GetSafeHwnd() != NULL)
            PostMessage(WM_MGRKR_SETUPCA, kSetupCAFlag + nService, 0);
        else
            OnCertificateNotice(kSetupCAFlag + nService, 0);
    }
    if (bCheck)
    {
        IServiceHost* pHost = GetServiceHost();
        if (pHost != NULL)
            pHost->GetFrameTradeProperty();
    }
    return TRUE;
}

LRESULT CMgrKR::OnCertificateNotice(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != 1)
        return 0;
    // The service is looked up again, as the list may have changed between posting and delivery;
    // an index that is no longer valid is ignored.
    const CTradeSvcOvc2* pService = FindServiceByIndex((int)LOWORD(wParam));
    if (pService != NULL && m_pCertDialogs != nullptr)
        m_pCertDialogs->RunSignCheck(pService->GetID());
    return 0;
}

BOOL CMgrKR::ShowCertificateInfo(LPCTSTR pszHtml, int nType)
{
    // Only the account kinds 1 to 3 have a notice window, and without the dialogs object nothing
    // can be shown.
    if (nType < 1 || nType > 3 || m_pCertDialogs == nullptr)
        return FALSE;
    m_pCertDialogs->ShowCertMessage(nType, pszHtml);
    return TRUE;
}

// Hands the text, as an address, to the certificate plug-in of the active trade service. FALSE
// comes back for another code, and when there is no trading object, certificate record or plug-in
// that starts.
BOOL CMgrKR::SetCAUrl(int nCode, CString strText)
{
    if (nCode != kCAUrlCode)
        return FALSE;
    const CTradeSvcOvc2* pService = FindServiceByID(DealMgr.GetActServiceTSID());
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL)
        return FALSE;
    BYTE record[KR_CA_RECORD];
    BOOL bFound = FALSE;
    // The first kind with a record wins. The loop stops before the record is cleared again, so it
    // still holds that kind's data afterwards.
    for (int nKind = 1; nKind <= 3 && !bFound; nKind++)
    {
        memset(record, 0, sizeof(record));
        bFound = pTS->GetCAInfo(nKind, record) != 0;
    }
    if (!bFound)
        return FALSE;
    int nFailed = 0;
    CReleaser<ICAPlugin> plugin;
    plugin.p = StartPlugin(record, nFailed);
    if (plugin.p == NULL)
        return FALSE;
    CAURL_RECORD request;
    // Cleared as a whole, so fields not set below reach the plug-in as zero.
    memset(&request, 0, sizeof(request));
    request.nType = kCAInfoPage;
    request.nMode = kReplaceAddress;
    PutText(request.szID, sizeof(request.szID), GetUserProfile()->UserID());
    PutText(request.szUrl, sizeof(request.szUrl), strText);
    return plugin.p->CAUrl((BYTE*)&request);
}

// Lets the plug-in of each account kind drop its certificate data. The plug-in is fetched but not
// started, and a kind without a record or plug-in does not stop the others.
void CMgrKR::ResetCAData(int nService)
{
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL)
        return;
    for (int nKind = 1; nKind <= 3; nKind++)
    {
        BYTE record[KR_CA_RECORD];
        memset(record, 0, sizeof(record));
        if (!pTS->GetCAInfo(nKind, record))
            continue;
        const std::string strPlugin = CAText(record, KR_CA_PLUGIN_AT);
        ICAPlugin* pPlugin = NULL;
        if (strPlugin.empty() || !KRPGetCAObject(strPlugin.c_str(), &pPlugin) || pPlugin == NULL)
            continue;
        pPlugin->ResetCAData();
        pPlugin->Release();
    }
}

// Looks for an account whose password must be changed and posts one notice at the first such
// account, however many there are. TRUE means that the notice was posted: without a window, or if
// posting fails, the answer is FALSE.
BOOL CMgrKR::CheckFirstLogin(int nService)
{
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL)
        return FALSE;
    const int nAccounts = pTS->GetAccountCount();
    for (int i = 0; i < nAccounts; i++)
    {
        BYTE account[KR_ACCOUNT_RECORD];
        memset(account, 0, sizeof(account));
        if (!pTS->GetAccount(i, account))
            continue;
        int nChange = 0;
        memcpy(&nChange, account + KR_ACCOUNT_NEWPWD_AT, sizeof(nChange));
        if (nChange == 1)
            return GetSafeHwnd() != NULL && PostMessage(WM_MGRKR_PASSWORDNOTICE, 0, 0);
    }
    return FALSE;
}
