#pragma once
// CChangePwdDlg: the change-password dialog (template 405). It checks the input here (old
// password against the current one, the new one twice) and asks the login manager to change it;
// in forced mode (first login) only a successful change closes it.
#include <XTButton.h>

class CChangePwdDlg : public CDialog
{
public:
    enum
    {
        IDD = 405,
        IDC_ACCOUNT_LABEL = 6527,
        IDC_ACCOUNT = 6510,
        IDC_OLD = 6511,
        IDC_NEW = 6512,
        IDC_CONFIRM = 6513
    };
    // The change itself: TRUE when done, else FALSE with the service's error text (may be empty).
    typedef BOOL (*ChangeFn)(int nService, LPCTSTR pszNewPassword, CString& strError);
    // Whether the service (-1 the login service, else a trade service) is logged in.
    typedef BOOL (*LoggedInFn)(int nService);

    explicit CChangePwdDlg(CWnd* pParent = NULL);

    void SetAccount(LPCTSTR pszAccount) { m_strAccount = pszAccount; }
    void SetCurrentPassword(LPCTSTR pszPassword) { m_strCurrent = pszPassword; }
    void SetForced(int nForced) { m_nForced = nForced; }
    void SetShowAccount(int nShow) { m_nShowAccount = nShow; }
    void SetService(int nService) { m_nService = nService; }
    const CString& GetNewPassword() const { return m_strNew; }

    // The service's change (the default: the login service's or the trading manager's) can be
    // replaced, and put back with NULL.
    static void SetChangeFn(ChangeFn fn);
    static void SetLoggedInFn(LoggedInFn fn);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    BOOL Check(UINT nID, CString& strValue, UINT nMessage);

    CXTButton m_btnOK;
    CXTButton m_btnCancel;
    CString m_strAccount;
    CString m_strCurrent;
    int m_nForced;
    int m_nShowAccount;
    int m_nService;
    CString m_strOld;
    CString m_strNew;
    CString m_strConfirm;
};

// The login manager's change-password hook.
void InstallChangePasswordDialog();
