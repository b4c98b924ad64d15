#pragma once
// CLoginTrade2Dlg: the trading-account login dialog (template 407). The user picks how to
// identify himself (identity number, securities account with branch, futures/options account,
// other account), types the account and the trading password; the trading manager logs in.
#include <XTButton.h>
#include <XTFlatComboBox.h>
#include <XTResizeDialog.h>

#include <memory>

class CLoginSettingsRefresh;

struct IKRTradeObj;

class CLoginTrade2Dlg : public CXTResizeDialog
{
public:
    enum
    {
        IDD = 407,
        IDC_LOGO = 6537,
        IDC_KIND_LABEL = 1141,
        IDC_KIND_ID = 6519,
        IDC_KIND_STOCK = 6520,
        IDC_KIND_FUTURES = 6521,
        IDC_KIND_OTHER = 6522,
        IDC_GROUP = 6536,
        IDC_ID = 6523,
        IDC_STOCK = 6524,
        IDC_FUTURES = 6525,
        IDC_OTHER = 6526,
        IDC_ID_LABEL = 6527,
        IDC_STOCK_LABEL = 6528,
        IDC_FUTURES_LABEL = 6529,
        IDC_OTHER_LABEL = 6530,
        IDC_BRANCH_LABEL = 6531,
        IDC_BRANCH = 6532,
        IDC_PASSWORD = 6534,
        IDC_REMEMBER = 1181,
        IDC_STATUS = 6535,
        IDC_NOTICE = 1122,
        IDC_NETWORK = 6900
    };

    explicit CLoginTrade2Dlg(CWnd* pParent = NULL);
    ~CLoginTrade2Dlg() override;

    // The service index and its trading object (held with a reference).
    void SetService(int nService, IKRTradeObj* pTrade);
    void ShowKind(int nKind);
    // The checked kind (1, 2, 4, 8; 0 when none).
    int GetCheckedKind() const;
    BOOL IsSingleKind() const { return m_bSingleKind; }
    // Takes the input into the user profile; FALSE (message shown) when it is incomplete.
    BOOL StoreInput();
    void SetIdle(BOOL bIdle);
    void AppendStatus(LPCTSTR pszText);
    // The connection state (0 idle, 1 busy, 2 or 3 connected: the dialog ends with IDOK and the
    // service's accounts and certificates are set up).
    void OnConnState(int nState);
    BOOL IsRefreshing() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnKind(UINT nID);
    afx_msg void OnNetwork();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnConnStateMessage(WPARAM wParam, LPARAM lParam);
    // Trade-server mode: the login service's status of the login this dialog started (1134,
    // wParam 0, lParam the code). Code 0 connects the market data; another code logs the
    // service out and shows the code's text. Code 0 first refreshes the settings once per run,
    // as the login dialog does.
    afx_msg LRESULT OnLoginResult(WPARAM wParam, LPARAM lParam);
    // The settings refresh ended (0x5A7): as in the login dialog, then the market data connects.
    afx_msg LRESULT OnRefreshEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitBranches();
    BOOL InitLoginKinds();
    void LoadRemembered();
    void FocusFirstEmpty();
    void FailLoginService(int nCode, BOOL bHasCode);

    CXTFlatComboBox m_branches;
    CXTButton m_btnOK;
    CXTButton m_btnCancel;
    CXTButton m_btnNetwork;
    CEdit m_status;
    IKRTradeObj* m_pTrade;
    int m_nService;
    HBITMAP m_hLogo;
    int m_nAbandoned;
    BOOL m_bSingleKind;
    std::unique_ptr<CLoginSettingsRefresh> m_pRefresh;
};

// Lets the trading manager run this dialog for its interactive login.
void InstallTradeLoginDialog();
