#pragma once
// The trading object of a configured service: login, logout, password change and trading dates
// through the trading layer's pages on the broker's server; the configuration from the trading
// layer's file.
#include "KRPages.h"
#include "KRPlugin.h"
#include "KRProxy2.h"

class CKRTradeObj : public IKRTradeObj
{
public:
    explicit CKRTradeObj(const KRServiceConfig& config);
    ULONG AddRef() override;
    ULONG Release() override;
    int GetLoginKinds() override;
    int GetBranchCount() override;
    int GetBranch(int nIndex, BYTE* pRecord) override;
    int GetProductPage(BYTE* pRecord) override;
    int GetCAInfo(int nKind, BYTE* pRecord) override;
    int GetAccountCount() override;
    int GetAccount(int nIndex, BYTE* pRecord) override;
    BOOL GetConfigValue(LPCSTR pszKey, std::string& strValue) override;
    BOOL GetConfig(ITSConfig** ppConfig) override;
    BOOL SetState(int nState) override;
    BOOL GetState(int* pState) override;
    BOOL SetLoginInfo(const KRP_USER_INFO* pInfo) override;
    BOOL SetAccounts(const KRP_ACCOUNT* pAccounts, int nCount) override;
    BOOL PutCAInfo(int nKind, const KRP_CAINFO* pInfo) override;
    void Finish() override;
    int OnLogin(const KRP_LOGIN_INFO& info, KRLoginAnswer& answer) override;
    int OnLogout(const KRP_LOGOUT_INFO& info, KRAnswer& answer) override;
    int OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer) override;
    int OnTDate(int nAccountKind, KRTDateAnswer& answer) override;
    // Through the service's gateway plug-in.
    int OnCASignCheck(const KRP_CASIGNCHECK& info, LPCSTR pszData, LPCSTR pszSignature,
                      KRCASignAnswer& answer) override;
    int OnQueryHolding(int nQuery, int nLastDate, int nExtra, const KRP_ACCOUNT_BLOCK& block,
                       KRHoldingAnswer& answer) override;
    int OnOrder(const KRP_ORDER_INFO& info, const KRP_ACCOUNT_BLOCK& block, KROrderAnswer& answer) override;
    int OnOrderAction(const KRP_ORDER_ACTION_INFO& info, const KRP_ACCOUNT_BLOCK& block,
                      KROrderAnswer& answer) override;
    BOOL GetAccountBlock(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock) override;
    // The service information; its market-order flag is the configured value "MarketOrder".
    BOOL GetServiceInfo(ITSServiceInfo** ppInfo) override;
    // The queries the plug-in's routes serve; another cannot be sent.
    int OnQuery(int nQuery, int nValue1, int nValue2, const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer) override;
    int OnQueryEx(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_ACCOUNT_BLOCK& block,
                  KRQueryAnswer& answer) override;
    BOOL AnswersOnThread() override { return TRUE; }
    int OnQueryTexts(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_QUERY_TEXTS& texts,
                     const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer) override;

    const KRServiceConfig& GetServiceConfig() const { return m_config; }

private:
    ~CKRTradeObj() override;
    // Posts a page; FALSE (with the answer's code and text set) when no reply line came.
    BOOL Post(const char* pszPage, const std::vector<std::pair<std::string, std::string>>& fields, KRAnswer& answer,
              std::vector<KRReplyLine>& lines);

    // The Hong Kong bank balances: the bank accounts first (with the configured balance page),
    // then the balances, a pending one polled up to the configured count, then its last
    // follow-up. 0 answered, -1 without route.
    int OnHKBankBalance(const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer);
    // Sends a request of the plug-in's routes for an account with its values; FALSE (the answer's
    // code set) when the plug-in cannot be started or gives no result document.
    BOOL RunPlugin(const KRPluginRoute& route, const std::vector<std::string>& values,
                   const std::vector<std::string>& user, const std::vector<std::string>& signature, KRAnswer& answer,
                   KRPluginResult& result);
    // An order request of the account's user texts (cleared after use) without a signature.
    BOOL RunOrderPlugin(const KRPluginRoute& route, const KRP_ACCOUNT_BLOCK& block,
                        const std::vector<std::string>& fields, KRAnswer& answer, KRPluginResult& result);

    LONG m_nRefs = 1;
    KRServiceConfig m_config;
    CRITICAL_SECTION m_lock;
    int m_nState = 0;
    KRP_USER_INFO m_user = {};
    std::vector<KRP_ACCOUNT> m_accounts;
    std::vector<KRP_CAINFO> m_ca[3];
    // Loaded with the first request that goes through it; its calls are serialised.
    CRITICAL_SECTION m_pluginLock;
    CKRPlugin m_plugin;
};
