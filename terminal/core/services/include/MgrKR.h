// Trading-service manager.
#pragma once

#include <afxtempl.h>

#include <RequestTracker.h>

#include "MgrBase.h"
#include "TradeSvcOvc2.h"

// Message the manager posts itself to run a trade service's sign checks (wParam 0x10000 plus
// the service's index).
#define WM_MGRKR_SETUPCA 1460
// Message the manager posts itself when an account's password must be changed now (wParam 0).
#define WM_MGRKR_PASSWORDNOTICE 1454

// The windows that show certificate notices and run sign checks; the pages layer provides them.
struct ICertDialogs
{
    // One notice window per certificate type (1 to 3), shown and brought forward.
    virtual void ShowCertMessage(int nType, LPCTSTR pszHtml) = 0;
    // Runs the sign checks of the service with this id (modal); the result is not used.
    virtual void RunSignCheck(LPCTSTR pszLabel) = 0;
    // Closes the notice windows that are open and lets every notice window go.
    virtual void CloseCertWindows() = 0;

protected:
    virtual ~ICertDialogs() {}
};

class CMgrKR : public CMgrBase
{
public:
    CMgrKR();
    ~CMgrKR() override;

    // Start steps: the trading object (class 10014, ProgID 10015; "-RegServer" and
    // "-UnregServer" only register or unregister it), then the proxy on this window, the request
    // tracker and one service per service of the proxy, each made known to the login service.
    BOOL InitPre(int* pContinue) override;
    BOOL InitPos(CWnd* pParent) override;
    // Stop steps: the tracker, the certificate windows, the services (their workers end), the
    // proxy; then the object.
    BOOL Term() override;
    BOOL Fini() override;

    // The manager's connection slots work on trade service 0.
    BOOL Connect(BOOL bConnect, int nMode) override;
    int GetConnState() override { return GetTradeConnState(0); }
    void SetConnState(int nState) override { TradeConnState(0, nState); }
    // Logs a service out: with mode 0 and the service connected the user confirms first
    // ("確定登出?", No keeps it); the certificate plug-ins forget their data, in trade-server
    // mode the login service disconnects too, and the service's state becomes 0. FALSE for an
    // unknown service or a No.
    BOOL DoTradeDisconnect(int nService, int nMode);
    // Logs a service in or out; a change tells the service (its worker runs while it is logged
    // in) and a logout lets its object forget the login.
    BOOL ConnectService(int nService, BOOL bConnect, int nMode);
    // Logs a service in with the stored values (mode non-zero): its trading object, the login
    // and state 2 (in trade-server mode the login service's login). Mode 0 asks the user through
    // the trading-login dialog (none while a login dialog is open or the service is connected);
    // a service without trading object or configuration is told in a message box.
    BOOL DoTradeConnect(int nService, CTradeSvcOvc2* pService, int nMode);
    // Trade-server mode, after a service's trade login: the login service takes the login's
    // reply and logs the service's trade id in; its status (message 1134) comes to the owner, or
    // to the login-service manager without one. FALSE when the login could not start.
    BOOL ConnectLoginService(int nService, CWnd* pOwner);

    // The trading-login dialog (407) for a service with its trading object and configuration,
    // run modally over the main frame; IDOK once logged in, -1 when it cannot be shown.
    typedef INT_PTR (*TradeLoginDialogFn)(CMgrKR* pMgr, int nService, ITSObject* pTS, ITSConfig* pConfig);
    static void SetTradeLoginDialogFn(TradeLoginDialogFn fn);

    // The change-password dialog (405) for a trade service: its trade id, the stored "TradePWD",
    // forced or not. IDOK with the new password, IDCANCEL, or -1 when it cannot be shown.
    typedef INT_PTR (*ChangePasswordFn)(CMgrKR* pMgr, int nService, LPCTSTR pszTradeID, LPCTSTR pszPassword,
                                        BOOL bForced, CString& strNew);
    static void SetChangePasswordFn(ChangePasswordFn fn);
    // Runs that dialog; on OK the new password becomes the profile's password and "TradePWD".
    // FALSE for an unknown service or when the dialog did not end with OK.
    BOOL ChangePasswordDialog(int nService, BOOL bForced);
    // Changes the service's password through the trading layer (the trade id of its login, the
    // stored "TradePWD" as the old one). FALSE with the reason in the last error.
    BOOL ChangePwd(int nService, LPCTSTR pszNewPassword);

protected:
    DECLARE_MESSAGE_MAP()

public:
    // The trading-login dialog's side: logs the service in through the trading layer with the
    // profile's trade id and password. FALSE with the reason in the last error: "登入失敗\n[OvcMgr][step]",
    // "取消登入" for a cancel, or the trading layer's "description(code)".
    BOOL HandleConn(int nService, CWnd* pOwner);
    // What the login gave: the trade id, the accounts and certificate records to the service's
    // object; in trade-server mode (nFlag 0) also the market-data servers, key, pull frequencies,
    // entitlements, help paths and login XML. FALSE with the reason logged.
    BOOL HandleConnResult(int nService, ITSResultLogin* pLogin, int nFlag);
    // The text of the node the path selects in the last trade-server login's XML; FALSE when
    // there is none or nothing is selected.
    BOOL GetLoginValue(CString strPath, CString& strOut) const;
    // Tells the trading layer the service logs out (nothing is shown or stored).
    void SendLogoutRequest(int nService);
    void GetLastError(CString& strError) const { strError = m_strLastError; }
    void ClearLastError() { m_strLastError.Empty(); }
    // Sets a service's trade connection state (0 not logged in, 1 logging in, 2 logged in) and
    // reports a change: the login service (in trade-server mode its state too), application
    // message 18 "<state> <id>", the tray and the login dialog. Nothing for an unknown service or
    // the state it has.
    void TradeConnState(int nService, int nState);
    int GetTradeConnState(int nService) const;
    // Appends one popup per service, titled with its name: "下單登入..." (1950 + n) and
    // "下單登出" (1975 + n).
    void BuildTradeMenu(CMenu* pMenu);
    // The id of a trade service (empty for an unknown one).
    CString GetServiceID(int nService) const;
    // The service of the last HandleConn (-1 before any).
    int GetLastConnService() const { return m_nLastConnService; }

    // The trade id of a service's last login (empty when it has none).
    CString GetTradeID(int nService) const;
    void SetTradeID(int nService, LPCTSTR pszTradeID);

    // The web-trading address of the first trade service: its configuration's "WebLoginPath"
    // with the query of 47450 (the profile's trade id and account 0's session id, escaped),
    // "http(s)://" turned into "ohttp(s)/torvex://". FALSE when the service, its configuration's
    // path, an account, its session text or the trade id is missing.
    BOOL GetWebLoginPath(CString& strUrl) const;

    // Trade services and their trading-service objects (id, object, name: the id when none);
    // the index of the added service (-1 when it cannot be made). The login service learns of it
    // (OVSAddTS).
    int AddTradeService(LPCTSTR pszID, ITSObject* pTS, LPCTSTR pszName = NULL);
    void RemoveAllTradeServices();
    int GetServiceCount() const { return (int)m_services.GetSize(); }
    // The service of an index; null for one outside the list.
    CTradeSvcOvc2* GetService(int nService) const { return FindServiceByIndex(nService); }
    // The service whose id equals the text; null when none.
    CTradeSvcOvc2* FindServiceByID(LPCTSTR pszID) const;

    // The server of a service's configuration (name and path); TRUE when both are there. Else,
    // with bFallback, the login service's last server ("LastServer", "LastPath" under "Settings"
    // of the machine-wide key); TRUE when both are there.
    BOOL GetServerInfo(CString& strServer, CString& strPath, int nService, BOOL bFallback) const;

    // Sets the event of the service of that index so that its worker refreshes the service's
    // data (its holdings) now: after the service's fills came in. 0 when there is no such
    // service, else 1.
    int SignalService(int nService);
    // Ask the services' workers for their holdings or trading dates now; an empty id: every
    // service.
    void WakeHoldingsByID(LPCTSTR pszID);
    void WakeTradeDate(LPCTSTR pszID);

    // Checks the signature of one certificate record (KR_CA_RECORD bytes) of the service's
    // object through the trading layer and the record's plug-in; TRUE when it passed. A failure
    // leaves its message (GetSignCheckMessage), so may a pass (the trading layer's message).
    BOOL SignCheck(ITSObject* pTS, const BYTE* pRecord);
    CString GetSignCheckMessage() const { return m_strSignCheckMessage; }
    // The tracker of the request that is waiting for the trading layer.
    CRequestTracker& GetRequestTracker() { return m_tracker; }

    void SetCertDialogs(ICertDialogs* pDialogs) { m_pCertDialogs = pDialogs; }
    ICertDialogs* GetCertDialogs() const { return m_pCertDialogs; }
    // Sets up the certificates of a service's accounts after its login: shows their notices,
    // posts WM_MGRKR_SETUPCA when a record is to be signed (handled at once without a window)
    // and hands the frame's certificate address to SetCAUrl when one is in use. FALSE for an
    // unknown service.
    BOOL SetupCA(int nService);
    // Shows a certificate notice of a type (1 to 3); FALSE for another type.
    BOOL ShowCertificateInfo(LPCTSTR pszHtml, int nType);
    // Code 7002: gives the active trade service's certificate plug-in the address of its
    // information page; the plug-in's answer. FALSE for other codes or without plug-in.
    BOOL SetCAUrl(int nCode, CString strText);
    // Makes the certificate plug-ins of a service's records forget their data.
    void ResetCAData(int nService);
    // Posts WM_MGRKR_PASSWORDNOTICE once when an account of the service must change its password.
    BOOL CheckFirstLogin(int nService);

protected:
    afx_msg LRESULT OnCertificateNotice(WPARAM wParam, LPARAM lParam);
    // 1454: wParam 0 asks for the forced password change of service 0, 1 toggles the
    // connection; 1.
    afx_msg LRESULT OnPasswordNotice(WPARAM wParam, LPARAM lParam);

private:
    CTradeSvcOvc2* FindServiceByIndex(int nService) const;
    BOOL ConnectInteractive(int nService, CTradeSvcOvc2* pService);
    BOOL FailPasswordChange(int nStep);
    BOOL FailLogin(int nStep);
    BOOL HandleTradeServerLogin(ITSResultLogin* pLogin);
    BOOL FailSignCheck(UINT nReason, int nStep);
    // The deal manager trades through a logged-in service: on login it gets the service (its
    // trade kinds and accounts from the trading object) and the object, on logout it lets the
    // object go; either way it follows the object's state.
    void HandToDealMgr(CTradeSvcOvc2* pService, ITSObject* pTS, int nState);

    CArray<CTradeSvcOvc2*, CTradeSvcOvc2*> m_services;
    CString m_strSignCheckMessage;
    CRequestTracker m_tracker;
    ICertDialogs* m_pCertDialogs = nullptr;
    CString m_strLastError;
    CString m_strLoginXML;
    int m_nLastConnService = -1;
    BOOL m_bLoginUnderWay = FALSE;   // a login without the dialog runs (it may pump messages)
};
