// The user's login settings record held by the hub: login texts, the trading-login input, message
// and notice numbers, the proxy settings and the active-report options. Stored as Base64 texts in
// section "Settings" of the program's machine key; secrets only protected (CryptProtectData).
#pragma once

#include <afx.h>

// Proxy settings, copied in and out as a whole; stored as Base64 texts in "Settings".
class CProxySettings
{
public:
    CProxySettings() {}
    virtual ~CProxySettings() {}
    // 1 loads, 0 saves. The password is kept only protected (CryptProtectData).
    BOOL Persist(int nLoad);

    int nAutoProxy = 1;       // "AutoProxy"
    CString strProxyIP;       // "ProxyIP"
    int nProxyPort = 0;       // "ProxyPort"
    int nAuthProxy = 0;       // "AuthProxy"
    CString strAuthID;        // "AuthID"
    CString strAuthPwd;       // "AuthPwd", secret
    int nAutoRT = 1;          // "AutoRT": 0 = pull the real-time feed
};

// The remembered input of the trading-account login.
class CTradeAccountSettings
{
public:
    // 1 loads, 0 saves. With remember accounts off, saving clears the four account numbers.
    BOOL Persist(int nLoad);
    // The account number of a login kind (1, 2, 4 or 8); null for another kind.
    CString* AccountOfKind(int nKind);
    // The trade id that "TradeMethod" selects; empty for another method.
    CString GetTradeID() const;

    CString strPID;           // "TradePID", kind 1
    CString strIVACNO;        // "TradeIVACNO", kind 2
    CString strFOID;          // "TradeFOID", kind 4
    CString strGenID;         // "TradeGenID", kind 8
    CString strPWD;           // "TradePWD", secret
    CString strBID;           // "TradeBID", branch
    int nMethod = 0;          // "TradeMethod": 1, 2, 4 or 8
    int nRemAcc = 1;          // "TradeRemAcc"
};

class CUserProfile
{
public:
    // The texts of the record; the order is that of the stored values.
    enum EText
    {
        TXT_UserID, TXT_Password, TXT_Key, TXT_AppID, TXT_ExchID, TXT_NewsID, TXT_LastAuthTime,
        TXT_DefExch, TXT_DefExchPush, TXT_UserIDFull,
        TXT_StoredCount,    // the texts above are stored; those below belong to one run
        TXT_Extra1 = TXT_StoredCount, TXT_Extra2, TXT_ServerTime, TXT_AutoLogoutTime,
        TXT_ForcedLogoutTime, TXT_Count
    };

    CUserProfile();
    virtual ~CUserProfile();

    // Stores a non-empty value first; returns a copy of the current text.
    CString Text(EText eText, LPCTSTR pszSet = NULL);
    // Assigns the text as it is, an empty one included.
    void SetText(EText eText, LPCTSTR pszValue);

    CString UserID(LPCTSTR p = NULL) { return Text(TXT_UserID, p); }
    CString Password(LPCTSTR p = NULL) { return Text(TXT_Password, p); }
    CString Key(LPCTSTR p = NULL) { return Text(TXT_Key, p); }
    CString AppID(LPCTSTR p = NULL) { return Text(TXT_AppID, p); }
    CString ExchID(LPCTSTR p = NULL) { return Text(TXT_ExchID, p); }
    CString NewsID(LPCTSTR p = NULL) { return Text(TXT_NewsID, p); }
    CString LastAuthTime(LPCTSTR p = NULL) { return Text(TXT_LastAuthTime, p); }
    CString DefExch(LPCTSTR p = NULL) { return Text(TXT_DefExch, p); }
    CString DefExchPush(LPCTSTR p = NULL) { return Text(TXT_DefExchPush, p); }
    CString UserIDFull(LPCTSTR p = NULL) { return Text(TXT_UserIDFull, p); }
    CString ServerTime(LPCTSTR p = NULL) { return Text(TXT_ServerTime, p); }
    CString AutoLogoutTime(LPCTSTR p = NULL) { return Text(TXT_AutoLogoutTime, p); }
    CString ForcedLogoutTime(LPCTSTR p = NULL) { return Text(TXT_ForcedLogoutTime, p); }
    CString Extra1(LPCTSTR p = NULL) { return Text(TXT_Extra1, p); }
    CString Extra2(LPCTSTR p = NULL) { return Text(TXT_Extra2, p); }

    // The remembered trading-login input.
    CTradeAccountSettings& TradeAccount() { return m_trade; }
    const CTradeAccountSettings& TradeAccount() const { return m_trade; }

    // Message sequences; both are set from the stored "SysMsgSeq".
    int GetConfirmedMsgSeq() const { return m_nConfirmedMsgSeq; }
    void SetConfirmedMsgSeq(int n) { m_nConfirmedMsgSeq = n; }
    int GetCurrentMsgSeq() const { return m_nCurrentMsgSeq; }
    void SetCurrentMsgSeq(int n) { m_nCurrentMsgSeq = n; }
    // 0, 1, or 2 for an automatic user.
    int GetAutoPro() const { return m_nAutoPro; }
    void SetAutoPro(int n) { m_nAutoPro = n; }
    int GetAppInitState() const { return m_nAppInit; }
    void SetAppInitState(int n) { m_nAppInit = n; }
    // 1, 2, 4 or 8: which trade id the trade login sends.
    int GetTradeMethod() const { return m_trade.nMethod; }
    void SetTradeMethod(int n) { m_trade.nMethod = n; }
    // Pull mode: 1 when the proxy setting "AutoRT" is 0.
    int GetRTMode() const { return m_nRTMode; }
    void SetRTMode(int n) { m_nRTMode = n; }
    // 1 = connect the real-time feed by HTTP pulls.
    int GetHttpConnect() const { return m_nHttpConnect; }
    void SetHttpConnect(int n) { m_nHttpConnect = n; }
    void GetProxySettings(CProxySettings& settings) const { settings = m_proxy; }
    // Also sets pull mode from "AutoRT"; callers then save with CProxySettings::Persist(0).
    void SetProxySettings(const CProxySettings& settings)
    {
        m_proxy = settings;
        m_nRTMode = m_proxy.nAutoRT == 0 ? 1 : 0;
    }
    int GetSettingsRefreshed() const { return m_nRefreshed; }
    void SetSettingsRefreshed(int n) { m_nRefreshed = n; }
    // 2 disables the password change; a logout resets it to 0.
    int GetLoginKind() const { return m_nLoginKind; }
    void SetLoginKind(int n) { m_nLoginKind = n; }
    int GetLastNotice() const { return m_nLastNotice; }
    void SetLastNotice(int n) { m_nLastNotice = n; }
    int GetConfirmedNotice() const { return m_nConfirmedNotice; }
    void SetConfirmedNotice(int n) { m_nConfirmedNotice = n; }
    int GetShowPopup() const { return m_nShowPopup; }
    void SetShowPopup(int n) { m_nShowPopup = n; }
    // Active-report option bits (bit 2 = pop-up).
    int GetActReportOptions() const { return m_nActReportOptions; }
    void SetActReportOptions(int n) { m_nActReportOptions = n; }
    // The "auto" and "sound" report options.
    void SetActReportAutoOption(int n) { m_nActReportAutoOpt = n; }
    int GetActReportAutoOption() const { return m_nActReportAutoOpt; }
    void SetActReportSoundOption(int n) { m_nActReportSoundOpt = n; }
    int GetActReportSoundOption() const { return m_nActReportSoundOpt; }

    // Settings the login service holds (login-information items 18, 19, 20; 0 when unread).
    static BOOL SetLoginInfoInt(int nItem, int nValue);
    static int GetLoginInfoInt(int nItem);
    static BOOL SetLoginInfoItem18(int n) { return SetLoginInfoInt(18, n); }
    static int GetLoginInfoItem18() { return GetLoginInfoInt(18); }
    static BOOL SetLoginInfoItem19(int n) { return SetLoginInfoInt(19, n); }
    static int GetLoginInfoItem19() { return GetLoginInfoInt(19); }
    static BOOL SetLoginInfoItem20(int n) { return SetLoginInfoInt(20, n); }
    static int GetLoginInfoItem20() { return GetLoginInfoInt(20); }
    int GetAutoTrade() const { return GetLoginInfoInt(18); }        // "AutoTrade"
    int GetActReportAuto() const { return GetLoginInfoInt(19); }    // "ActReportAuto"
    int GetActReportSound() const { return GetLoginInfoInt(20); }   // "ActReportSound"
    // "AutoTrade" of "Settings" <-> item 18.
    BOOL PersistAutoTrade(int nLoad);

    // 1 loads from, 0 saves to section "Settings" of the program's machine key.
    BOOL Persist(int nLoad);
    BOOL Load() { return Persist(1); }
    BOOL Save() { return Persist(0); }
    // TRUE once a load ran.
    BOOL IsLoaded() const { return m_bLoaded; }

    // Fills the profile from the trading service's quote-account block (zero-terminated texts
    // at fixed offsets; nSize bytes are readable).
    void LoadFromQuoteAccInfo(const char* pBlock, int nSize = kQuoteAccInfoSize);
    enum { kQuoteAccInfoSize = 6124 };

    static LPCTSTR GetTextName(EText eText);
    static BOOL IsSecret(EText eText);

protected:
    // Called by Load when the stored "DefExch" is empty; the market-data manager's file reader
    // plugs in here.
    virtual CString ReadDefaultExchanges();

private:
    CString m_texts[TXT_Count];
    int m_nConfirmedMsgSeq;
    int m_nCurrentMsgSeq;
    int m_nAutoPro;
    int m_nAppInit;
    CTradeAccountSettings m_trade;
    int m_nRefreshed;
    int m_nRTMode;
    int m_nHttpConnect;
    CProxySettings m_proxy;
    int m_nLoginKind;
    int m_nLastNotice;
    int m_nConfirmedNotice;
    int m_nShowPopup;
    int m_nActReportOptions;
    int m_nActReportAutoOpt;
    int m_nActReportSoundOpt;
    BOOL m_bLoaded;
};
