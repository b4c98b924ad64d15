#pragma once
// CLoginDlg: the login dialog (template 406). It hands user, password and server to the login
// manager, follows the result (message 1134), runs the settings refresh once per run, asks the
// market data to connect and ends with IDOK when the connection is up. Every step is a
// time-stamped line of the status box.
#include <XTButton.h>
#include <XTFlatComboBox.h>
#include <XTResizeDialog.h>

#include <memory>

class CMgrOvs;
class CLoginSettingsRefresh;

// Sent to the login dialog by the login manager on each connection-state change (wParam state).
const UINT WM_LOGINDLG_CONNSTATE = WM_USER + 0x2A1;

class CLoginDlg : public CXTResizeDialog
{
public:
    enum
    {
        IDD = 406,
        IDC_USER = 6510,
        IDC_PASSWORD = 6511,
        IDC_SERVERS = 6514,
        IDC_AUTOLOGIN = 6515,
        IDC_STATUS = 6516,
        IDC_ADDRESS = 6517,
        IDC_PULLMODE = 6518,
        IDC_NOTICE = 1121,
        IDC_NETWORK = 6900
    };

    explicit CLoginDlg(CWnd* pParent = NULL);
    ~CLoginDlg() override;

    CString m_strUser;
    CString m_strPassword;
    CString m_strKey;   // set by the manager, not used here

    void AppendStatus(LPCTSTR pszText);
    void OnConnState(int nState);
    // The server check: TRUE when a server is chosen.
    BOOL ValidateServer();
    void SetIdle(BOOL bIdle);
    int GetListCount() const { return m_nListCount; }
    int GetBackupCount() const { return m_nBackupCount; }
    int GetRetryCount() const { return m_nRetry; }
    BOOL IsRefreshing() const;

    // The status box's lines: "%H:%M:%S text\r\n".
    static CString FormatStatusLine(const CTime& time, LPCTSTR pszText);
    // Whether a login result code moves on to another server.
    static BOOL IsRetryCode(int nCode);
    // The status-box text of a login result code.
    static CString ResultText(int nCode);
    // The text of the login manager's pending result code (an earlier forced logout), which
    // is cleared; empty when none was pending.
    static CString TakePendingResultText();
    // Tells the service host that the dialog is (or, with null, no longer is) its modal login
    // dialog.
    static void RegisterWithHost(HWND hDlg);
    // A closing login dialog gives up the shared handles (the login manager's and the host's)
    // that are its own; a handle another dialog took meanwhile stays.
    static void ReleaseSharedHandles(HWND hDlg);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg LRESULT OnLoginResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshEnded(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnConnStateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNetwork();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillServerList(BOOL bPreselect);
    void Fail(int nCode, BOOL bHasCode);
    CMgrOvs* Mgr() const;

    CXTFlatComboBox m_servers;
    CXTButton m_btnOK;
    CXTButton m_btnCancel;
    CXTButton m_btnNetwork;
    CEdit m_status;
    int m_nListCount;
    int m_nBackupCount;
    int m_nRetry;
    int m_nAbandoned;
    std::unique_ptr<CLoginSettingsRefresh> m_pRefresh;
    HICON m_hIcon;
};

// The network settings dialog over a login dialog: the profile's proxy settings, stored on OK.
void RunLoginNetworkSettings(CWnd* pParent);

// The manager's hooks: the login dialog over the first main frame; the change-password dialog.
void InstallLoginDialogs();
