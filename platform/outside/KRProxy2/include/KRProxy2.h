#pragma once
// The trading object of one trading service, as the trading-login dialog and the trading
// manager read it, and a stand-in object the program and the tests fill until the trading
// client is connected; the sign-check request and the certificate plug-ins.
#include <windows.h>

#include <string>
#include <vector>

// Login kinds: identity number, securities account, futures/options account, other account.
const int KR_KIND_ID = 1;
const int KR_KIND_STOCK = 2;
const int KR_KIND_FUTURES = 4;
const int KR_KIND_OTHER = 8;
// A branch record: code at 0, name at 32 (both zero-terminated).
const int KR_BRANCH_RECORD = 288;
const int KR_BRANCH_NAME_AT = 32;
// The product page record: 4 bytes, then the page address at 4.
const int KR_PAGE_RECORD = 2056;
// The certificate-information record of kinds 1 to 3: the check flag (int32) at 4, the
// certificate plug-in's name at 8, the key text at 392, a second text at 1672 (zero-terminated
// within their fields).
const int KR_CA_RECORD = 1940;
const int KR_CA_FLAG_AT = 4;
const int KR_CA_PLUGIN_AT = 8;
const int KR_CA_KEY_AT = 392;
const int KR_CA_TEXT2_AT = 1672;
// Further texts of the record: the plug-in's start text, a third text, the notice (HTML).
const int KR_CA_START_AT = 136;
const int KR_CA_TEXT3_AT = 904;
const int KR_CA_NOTICE_AT = 1160;
// An account record: the kind (int32, 1 to 3) at 0, 1 (int32) at 1028 when the password must be
// changed now; texts at 4, 260, 516 (the account id), 772 (the web session id) and 1684.
const int KR_ACCOUNT_RECORD = 1940;
const int KR_ACCOUNT_KIND_AT = 0;
const int KR_ACCOUNT_NEWPWD_AT = 1028;
const int KR_ACCOUNT_SESSION_AT = 772;
// The certificate plug-in's address request: type (int32) at 0, user at 4, address at 2053,
// mode (int32, 1 replaces the address of the type) at 4104.
const int KR_CAURL_REQUEST = 4108;
const int KR_CAURL_TYPE_AT = 0;
const int KR_CAURL_USER_AT = 4;
const int KR_CAURL_TEXT_AT = 2053;
const int KR_CAURL_MODE_AT = 4104;

// A certificate plug-in, named by the certificate records.
struct ICAPlugin
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual BOOL Init(LPCSTR pszStart) = 0;
    // Forgets what it keeps of the certificates.
    virtual void ResetCAData() = 0;
    // A KR_CAURL_REQUEST-byte request.
    virtual BOOL CAUrl(const BYTE* pRequest) = 0;
    // Signs the data with the certificate of the key: 0 and the signature, or a negative error
    // and its text.
    virtual int Sign(LPCSTR pszData, LPCSTR pszKey, LPCSTR pszExtra, std::string& strSignature) = 0;

protected:
    virtual ~ICAPlugin() {}
};

// The sign-check request record: the certificate record's texts at 392 and 1672.
struct KRP_CASIGNCHECK
{
    char szKey[256];
    char szText[256];
};

// The typed result of a sign check: the message the trading layer has for the user.
struct KRP_CASIGNCHECK_RESULT
{
    char szMessage[256];
};

// The password-change request record: the service's trade id, the old and the new password.
struct KRP_CHANGEPWD_INFO
{
    char szTradeID[256];
    char szOldPassword[256];
    char szNewPassword[256];
};

// The typed result of a password change: nCode 0 when the password was changed; otherwise the
// reason's description and error code.
struct KRP_CHANGEPWD_RESULT
{
    int nCode;
    char szDescription[256];
    char szErrorCode[256];
};

// The answer of a request.
struct ITSResult
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual int GetResultCode() = 0;
    virtual LPCSTR GetErrorCode() = 0;
    virtual LPCSTR GetDescription() = 0;
    // The sign check's message; null when the answer carries no sign-check result.
    virtual LPCSTR GetSignCheckMessage() = 0;
    // The password change's typed result; FALSE when the answer carries none.
    virtual BOOL GetChangePwdResult(KRP_CHANGEPWD_RESULT* pOut)
    {
        (void)pOut;
        return FALSE;
    }

protected:
    virtual ~ITSResult() {}
};

// One request to the trading layer.
struct ITSRequest
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Sends it; the notify parameter (an event) is signalled when the answer is in. Negative
    // when it cannot be sent.
    virtual int Call(LPARAM lNotify) = 0;
    virtual void Cancel() = 0;
    // The answer (a counted reference); FALSE while there is none.
    virtual BOOL GetResult(ITSResult** ppResult) = 0;
    // Sign check: the data to sign, then the signature made by the plug-in (negative on failure,
    // with the error text and number).
    virtual void SetSignData(LPCSTR pszData) = 0;
    virtual int SignWith(ICAPlugin* pPlugin, LPCSTR pszKey, LPCSTR pszExtra, LPCSTR pszPlugin) = 0;
    virtual LPCSTR GetErrorText() = 0;
    virtual int GetErrorNo() = 0;

protected:
    virtual ~ITSRequest() {}
};

// How a trading object answers a sign-check request.
struct KRCASignAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    std::string strMessage;
    // FALSE: the answer carries no sign-check result.
    BOOL bTyped = TRUE;
};

// How a trading object answers a password-change request.
struct KRChangePwdAnswer
{
    int nCode = 0;
    std::string strErrorCode;
    std::string strDescription;
    // The typed result; FALSE: the answer carries none.
    BOOL bTyped = TRUE;
    int nTypedCode = 0;
    std::string strTypedDescription;
    std::string strTypedErrorCode;
};

struct IKRTradeObj
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Bit mask of the login kinds offered.
    virtual int GetLoginKinds() = 0;
    virtual int GetBranchCount() = 0;
    // Fills a 288-byte record; 0 when the index has none.
    virtual int GetBranch(int nIndex, BYTE* pRecord) = 0;
    // Fills the 2056-byte product page record; 0 when there is none.
    virtual int GetProductPage(BYTE* pRecord) = 0;
    // Fills the 1940-byte certificate-information record of a kind (1 to 3); 0 when it has none.
    virtual int GetCAInfo(int nKind, BYTE* pRecord)
    {
        (void)nKind;
        (void)pRecord;
        return 0;
    }
    // Answers a sign-check request (the record, the signed data and the signature): 0 answered,
    // 1 no answer yet (the request waits), negative when it cannot be sent.
    virtual int OnCASignCheck(const KRP_CASIGNCHECK& info, LPCSTR pszData, LPCSTR pszSignature,
                              KRCASignAnswer& answer)
    {
        (void)info;
        (void)pszData;
        (void)pszSignature;
        (void)answer;
        return -1;
    }
    // Answers a password-change request: 0 answered, 1 no answer yet, negative when it cannot
    // be sent.
    virtual int OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer)
    {
        (void)info;
        (void)answer;
        return -1;
    }
    virtual int GetAccountCount() { return 0; }
    // Fills a KR_ACCOUNT_RECORD-byte record; 0 when the index has none.
    virtual int GetAccount(int nIndex, BYTE* pRecord)
    {
        (void)nIndex;
        (void)pRecord;
        return 0;
    }
    // A value of the service's configuration by key; FALSE without configuration or value.
    virtual BOOL GetConfigValue(LPCSTR pszKey, std::string& strValue)
    {
        (void)pszKey;
        strValue.clear();
        return FALSE;
    }

protected:
    virtual ~IKRTradeObj() {}
};

// A text of a certificate record read within its field (one of the KR_CA_..._AT texts); FALSE
// for an unknown offset or a text that fills its field without an end.
BOOL KRGetCAText(const BYTE* pRecord, int nAt, std::string& strText);
// The same for the texts of an account record (4, 260, 516, 772, 1684).
BOOL KRGetAccountText(const BYTE* pRecord, int nAt, std::string& strText);

// The trading-service object of a trade service.
typedef IKRTradeObj ITSObject;

// A sign-check request on the trading object (counted reference); FALSE without object or record.
BOOL KRPRequest_CASignCheck(ITSObject* pTS, ITSRequest** ppRequest, const KRP_CASIGNCHECK* pInfo);
// The typed sign-check result of an answer; FALSE when it carries none.
BOOL KRPResult_CASignCheck(ITSResult* pResult, KRP_CASIGNCHECK_RESULT* pOut);
// A password-change request on the trading object (counted reference); FALSE without object or
// record.
BOOL KRPRequest_ChangePwd(ITSObject* pTS, ITSRequest** ppRequest, const KRP_CHANGEPWD_INFO* pInfo);
// The typed password-change result of an answer; FALSE when it carries none.
BOOL KRPResult_ChangePwd(ITSResult* pResult, KRP_CHANGEPWD_RESULT* pOut);
// Certificate plug-ins by name (compared without case): the program registers the ones it has
// (null removes); the proxy loads no module by a record's name.
void KRPSetCAObject(LPCSTR pszName, ICAPlugin* pPlugin);
// The plug-in of that name (counted reference); FALSE when none is registered.
BOOL KRPGetCAObject(LPCSTR pszName, ICAPlugin** ppPlugin);

// A trading object with the values given; reference counted, starts at 1.
class CKRTradeStandIn : public IKRTradeObj
{
public:
    CKRTradeStandIn() {}
    ULONG AddRef() override;
    ULONG Release() override;
    int GetLoginKinds() override { return m_nKinds; }
    int GetBranchCount() override { return (int)m_branches.size(); }
    int GetBranch(int nIndex, BYTE* pRecord) override;
    int GetProductPage(BYTE* pRecord) override;

    void SetLoginKinds(int nKinds) { m_nKinds = nKinds; }
    // A code of "" makes a record with an empty code.
    void AddBranch(const char* pszCode, const char* pszName);
    void SetProductPage(const char* pszAddress) { m_strPage = pszAddress; }
    int GetCAInfo(int nKind, BYTE* pRecord) override;
    // The record of a kind as given (KR_CA_RECORD bytes); null removes it.
    void SetCAInfo(int nKind, const BYTE* pRecord);
    int GetAccountCount() override { return (int)m_accounts.size(); }
    int GetAccount(int nIndex, BYTE* pRecord) override;
    // An account of a kind; bChangePwd: its password must be changed now.
    void AddAccount(int nKind, BOOL bChangePwd);
    // An account record as given (KR_ACCOUNT_RECORD bytes).
    void AddAccountRecord(const BYTE* pRecord);
    BOOL GetConfigValue(LPCSTR pszKey, std::string& strValue) override;
    // Null removes the value.
    void SetConfigValue(LPCSTR pszKey, LPCSTR pszValue);
    // A password change is answered with the answer given (none: it cannot be sent); the last
    // request's record is kept.
    int OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer) override;
    void SetChangePwdAnswer(const KRChangePwdAnswer* pAnswer);
    const KRP_CHANGEPWD_INFO& GetLastChangePwd() const { return m_lastChangePwd; }

private:
    LONG m_nRefs = 1;
    int m_nKinds = KR_KIND_ID;
    std::vector<std::pair<std::string, std::string>> m_branches;
    std::string m_strPage;
    std::vector<BYTE> m_caInfo[3];
    std::vector<std::vector<BYTE>> m_accounts;
    std::vector<std::pair<std::string, std::string>> m_config;
    BOOL m_bChangePwdAnswer = FALSE;
    KRChangePwdAnswer m_changePwdAnswer;
    KRP_CHANGEPWD_INFO m_lastChangePwd = {};
};

// KRObj: the logo bitmap of a service by its label (a file "<label>.bmp" in the program's
// folder "KR"); NULL when there is none.
HBITMAP KRLoadBitmap(LPCSTR pszLabel);
