// Login-service manager: the login service object and its client library (notify message 1134).
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

#include "MgrBase.h"
#include "WorkerThread.h"
#include <UpItem.h>

class CUserProfile;
class INoticeHost;
struct OVSKNSInfo;
struct OVSServerInfo;

// Posted to the manager's own window at the end of its second step: the start-up login.
#define WM_MGROVS_STARTLOGIN (WM_USER + 0x200)

// String id of a login status code's text; isError 0 for codes 1 to 6 and 50.
UINT GetStatusMessageId(int nCode, int& nIsError);

class CMgrOvs : public CMgrBase
{
public:
    // The login dialog: given user, password (or empty) and market-data key, run modally over
    // the main frame; IDOK when a login was started. Installed by the main frame's dialogs;
    // without it an interactive login takes the silent path.
    typedef INT_PTR (*LoginDialogFn)(CMgrOvs* pMgr, LPCTSTR pszUser, LPCTSTR pszPassword, LPCTSTR pszKey);
    // The change-password dialog: user and old password in, new password out; IDOK to change,
    // -1 when it could not open (another dialog is open).
    typedef INT_PTR (*ChangePasswordFn)(CMgrOvs* pMgr, LPCTSTR pszUser, LPCTSTR pszPassword,
                                        CString& strNewPassword);
    static void SetLoginDialogFn(LoginDialogFn fn);
    static void SetChangePasswordFn(ChangePasswordFn fn);

    CMgrOvs();
    ~CMgrOvs() override;

    BOOL InitPre(int* pContinue) override;
    BOOL InitPos(CWnd* pParent) override;
    BOOL Term() override;
    BOOL Fini() override;
    BOOL Connect(BOOL bConnect, int nMode) override;
    int GetConnState() override;
    void SetConnState(int nState) override;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

    BOOL HandleConn(CString strUser, CString strPassword, CWnd* pOwner, const char* pszExtra);
    BOOL OnLoggedIn(int nCode);
    BOOL GetCurrentServer(CString& strHost, CString& strPath);
    BOOL SelectBackupServer(int n);
    void GetRequestHeaders(CString& strHeaders);
    // The headers only for an address on a host the login service named (its login servers
    // and its HTML host), the login reply's HTML server or a host of the main configuration's
    // addresses; otherwise empty and FALSE.
    BOOL GetRequestHeadersFor(LPCTSTR pszAddress, CString& strHeaders);
    BOOL IsServiceHost(LPCTSTR pszAddress);
    BOOL ChangePassword(BOOL bSkip);
    BOOL RequestPasswordChange(CString strNewPassword);
    void GetLastError(CString& strError);
    void SetAppInitState(int nState);
    // The market data came up after a login: a silent login marks the start-up ready (state 2),
    // as the login dialog does after its settings refresh.
    void OnMarketDataUp();
    BOOL IsSilentLoginPending() const { return m_bSilentLogin; }
    // A login request waits for the login service's answer.
    BOOL IsLoginUnderWay() const { return m_bLoginUnderWay; }
    void Relogin();
    BOOL CloseOtherApps();
    void SetSessionKey(CString strKey) { m_strSessionKey = strKey; }
    const CString& GetSessionKey() const { return m_strSessionKey; }

    // Cached login reply and stored entitlements.
    // pszOrderReportXml: an XML text whose "QVPLX" element (its root or a child of the root)
    // becomes the reply's order-report service (a trade login's answer); none without one.
    CString BuildLoginReply(LPCTSTR pszOrderReportXml = NULL);
    BOOL SaveAuthSettings(CString strName, const void* pBlock, int nCount);
    BOOL SaveHelpPaths(CMapStringToString& paths);
    // The reply document from a profile, the market-data server record (or none) and the
    // session key; the stored entitlements and help paths are read from the registry.
    static CString BuildLoginReplyFrom(CUserProfile& profile, const OVSKNSInfo* pServers,
                                       LPCTSTR pszSessionKey, LPCTSTR pszOrderReportXml = NULL);

    // Server table (tests and the connection settings): records copied from the login service.
    int GetServerCount() const { return m_nServerCount; }
    int GetCurrentServerIndex() const { return m_nCurrentServer; }
    void SetCurrentServerIndex(int n) { m_nCurrentServer = n; }
    void SetExplicitHost(LPCTSTR pszHost) { m_strExplicitHost = pszHost; }
    void SetServerTable(const void* pRecords, int nCount);
    // The host of the first server of the login service's list; FALSE when there is no list.
    BOOL GetFirstServerHost(CString& strHost) const;
    int GetApplicationId() const { return m_nAppId; }
    int IsClosing() const { return m_closing.Get(); }

    // Callbacks handed to the login service (context: the manager window's application list).
    static int VersionInfoCallback(const char* pszName, char* pszText, void* pContext);
    static int ConfigInfoCallback(const char* pszName, char* pszText, void* pContext);
    static int SysMsgInfoCallback(const char* pszName, char* pszText, void* pContext);

    // Configuration, version and system-message updates (notifications 4, 5 and 6).
    LRESULT OnConfigUpdate();
    LRESULT OnVersionUpdate();
    LRESULT OnSysMsgUpdate();
    // Fetches the configuration files the items name into the program folder; relative
    // addresses are taken under the login server's host and path (skipped without a host).
    void ApplyConfigUpdates(const CUpItemVector& items, LPCTSTR pszProgramFolder, LPCTSTR pszHost,
                            LPCTSTR pszPath);
    void ApplyVersionUpdates(const CUpItemVector& items);
    void ApplySysMsgUpdates(const CUpItemVector& items);
    BOOL FindUpdate(CString strName, CString& strVersion, CString& strFirst, CString& strAddress);
    const CUpItemVector& GetUpdateItems() const { return m_updates; }
    int RequestVersionCheck();
    int RequestMessageCheck();
    // Tells the login service that the user read the notice of the profile's confirmed number.
    int ConfirmMessage();
    void SetMessageCheckRequested(int n) { m_nMsgCheckRequested = n; }
    // A configuration file name that stays inside the program folder: no drive, root, UNC,
    // stream or ".." part.
    static BOOL IsSafeConfigName(LPCTSTR pszName);
    // 14 digits YYYYMMDDhhmmss of UTC+8 as seconds since 1970; 0 when unreadable.
    static time_t ServerTimeToLocal(LPCTSTR pszServerTime);
    static BOOL SetFileTimeFromServer(LPCTSTR pszPath, LPCTSTR pszServerTime);
    // The system-notice text of the messages: "MM/DD hh:mm text" lines.
    static CString BuildSysMsgText(const std::vector<CUpFile>& entries);
    // The maker's web page (the notice title's link): setting "MakerAddress", empty by default.
    static CString GetMakerAddress();
    // Tells the other applications (tests replace it): name, id, type, parameter.
    typedef void (*BroadcastFn)(LPCTSTR pszApp, long nId, long nType, LPCTSTR pszParam);
    static void SetBroadcastFn(BroadcastFn fn);

protected:
    INoticeHost* NoticeHost();
    LRESULT OnAppNotify(const BYTE* pPayload);
    void ShowLogoutNotice(LPCTSTR pszText);
    void PostCommand(UINT nID);
    void ReleaseServerTable();
    static unsigned __stdcall WaitThreadProc(void* pParam);
    void WaitForOtherApps();
    afx_msg LRESULT OnStartLogin(WPARAM wParam, LPARAM lParam);

    CWnd* m_pClientWnd;         // receives the client library's messages; owned
    int m_nServerCount;
    int m_nCurrentServer;
    CString m_strExplicitHost;
    CLockedFlag m_closing;
    int m_nAppId;
    HANDLE m_hWaitThread;
    int m_nMsgCheckRequested;
    int m_nVersionCheckRequested;
    CString m_strSessionKey;
    CUpItemVector m_updates;    // the version list
    BOOL m_bSilentLogin;        // a login without the dialog waits for the market data
    BOOL m_bLoginUnderWay;      // a login request waits for the service's answer

    DECLARE_MESSAGE_MAP()

public:
    // The login dialog's side: the server records, the typed address, the login reply applied
    // (FALSE when it grants no exchange), and the window told of connection-state changes.
    const OVSServerInfo* GetServerRecord(int nIndex) const;
    const CString& GetExplicitHost() const { return m_strExplicitHost; }
    BOOL ApplyLoginInfo();
    static void SetLoginDialogWnd(HWND hWnd);
    // Tells the open login dialog (either one) a connection state (0 to 3).
    static void NotifyLoginDialog(int nState);
    static HWND GetLoginDialogWnd();
    // Machine setting "Ovs\SilentLogin" (default 1): a stored user and password log in at start
    // without the dialog; 0 shows the login dialog at start.
    static BOOL IsSilentStartLogin();

    // The status code of the last logout the service forced (an automatic logout, a refused
    // session check, a login elsewhere); the login dialog shows it when it opens next. Taking it
    // clears it.
    void SetPendingResult(int nCode) { m_nPendingResult = nCode; }
    int TakePendingResult();

protected:
    int m_nPendingResult;
};
