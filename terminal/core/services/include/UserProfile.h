// The user's login settings record held by the hub: login texts, trade-account texts, message
// and notice numbers, the proxy settings and the active-report options. Secrets are kept in the
// registry only protected (CryptProtectData).
#pragma once

#include <afx.h>

// Proxy settings, copied in and out by the network settings dialog's callers.
struct CProxySettings
{
    int nProxy = 0;           // 0 or 1
    CString strHost;
    int nPort = 8080;
    int nAuth = 0;
    CString strUser;
    CString strPassword;      // secret
    int nAutoDetect = 1;      // 1 automatic detection, 0 HTTP pulls
};

class CUserProfile
{
public:
    // The texts of the record; the order is that of the stored values.
    enum EText
    {
        TXT_UserID, TXT_Password, TXT_Key, TXT_AppID, TXT_ExchID, TXT_NewsID, TXT_LastAuthTime,
        TXT_DefExch, TXT_DefExchPush, TXT_UserIDFull, TXT_ServerTime, TXT_AutoLogoutTime,
        TXT_ForcedLogoutTime, TXT_TradePID, TXT_TradeIVACNO, TXT_TradeFOID, TXT_TradeGenID,
        TXT_TradePWD, TXT_TradeBID, TXT_Count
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
    CString TradePID(LPCTSTR p = NULL) { return Text(TXT_TradePID, p); }
    CString TradeIVACNO(LPCTSTR p = NULL) { return Text(TXT_TradeIVACNO, p); }
    CString TradeFOID(LPCTSTR p = NULL) { return Text(TXT_TradeFOID, p); }
    CString TradeGenID(LPCTSTR p = NULL) { return Text(TXT_TradeGenID, p); }
    CString TradePWD(LPCTSTR p = NULL) { return Text(TXT_TradePWD, p); }
    CString TradeBID(LPCTSTR p = NULL) { return Text(TXT_TradeBID, p); }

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
    int GetTradeMethod() const { return m_nTradeMethod; }
    void SetTradeMethod(int n) { m_nTradeMethod = n; }
    // 1 when the proxy setting "AutoRT" is 0.
    int GetRTMode() const { return m_nRTMode; }
    void SetRTMode(int n) { m_nRTMode = n; }
    // 1 = connect the real-time feed by HTTP pulls.
    int GetHttpConnect() const { return m_nHttpConnect; }
    void SetHttpConnect(int n) { m_nHttpConnect = n; }
    void GetProxySettings(CProxySettings& settings) const { settings = m_proxy; }
    void SetProxySettings(const CProxySettings& settings) { m_proxy = settings; }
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
    int GetAutoTrade() const;        // "AutoTrade"
    int GetActReportAuto() const;    // "ActReportAuto": 1 report, 2 alert, 4 quick-query window
    int GetActReportSound() const;   // "ActReportSound"

    // Load (TRUE) or save (FALSE) the settings under the user's application key.
    BOOL Exchange(BOOL bLoad);
    BOOL Load() { return Exchange(TRUE); }
    BOOL Save() { return Exchange(FALSE); }
    // TRUE once a load found the stored settings.
    BOOL IsLoaded() const { return m_bLoaded; }
    // Key under HKEY_CURRENT_USER; empty: Software\<company>\<product>\<internal name>\UserProfile.
    void SetRegistryPath(LPCTSTR pszSubKey) { m_strRegPath = pszSubKey; }
    CString GetRegistryPath() const;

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
    int m_nTradeMethod;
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
    CString m_strRegPath;
    BOOL m_bLoaded;
};
