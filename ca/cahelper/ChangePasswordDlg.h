#pragma once
// The change-password dialog (6009): the PFX file whose password the CA component changes.
#include <afxwin.h>
#include <afxdisp.h>

class CChangePasswordDlg : public CDialog
{
public:
    explicit CChangePasswordDlg(CWnd* pParent = NULL);
    ~CChangePasswordDlg();

    void SetInitPath(LPCTSTR pszPath) { m_strInitPath = pszPath; }
    const CString& GetResultMessage() const { return m_strResultMessage; }
    int GetResultCode() const { return m_nResultCode; }
    const CString& GetChosenPath() const { return m_strChosenPath; }
    const CString& GetChangedText() const { return m_strChanged; }
    // The component could not be created: nothing was changed.
    BOOL ComponentFailed() const { return m_bComponentFailed; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strInitPath;
    CString m_strResultMessage;
    int m_nResultCode = 0;
    CString m_strChosenPath;
    CString m_strChanged;
    COleDispatchDriver m_driver;
    BOOL m_bReady = FALSE;
    BOOL m_bComponentFailed = FALSE;
};
