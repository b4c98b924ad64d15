#pragma once
// CSignCheckDlg (dialog 237): runs the certificate sign checks of one trade service (kinds 1 to
// 3) under an animated progress bar; ends with IDOK by itself when every check passes, otherwise
// lists the failure messages and waits for "離開".
#include <afxwin.h>

#include "ProgressCtrlEx.h"
#include "StatusLabel.h"

class CMgrKR;

class CSignCheckDlg : public CDialog
{
public:
    enum { IDD = 237, IDC_LABEL = 1141, IDC_PROGRESS = 1142 };
    explicit CSignCheckDlg(CWnd* pParent = NULL);
    ~CSignCheckDlg() override;

    void SetServiceLabel(LPCTSTR pszLabel) { m_strLabel = pszLabel != NULL ? pszLabel : ""; }
    // The trading manager the checks go through (the program's by default).
    void SetManager(CMgrKR* pMgr) { m_pMgr = pMgr; }
    // The collected failure messages ("\r\n" after each) and their number after the checks.
    const CString& GetMessages() const { return m_strMessages; }
    int GetMessageCount() const { return m_nMessages; }
    CProgressCtrlEx* GetProgress() const { return m_pProgress; }
    CStatusLabel& GetLabel() { return m_label; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CMgrKR* GetManager() const;
    void RunChecks();
    void ShowMessages();
    void AbortRequest();
    void StopProgress();

    CString m_strLabel;
    CMgrKR* m_pMgr = nullptr;
    CProgressCtrlEx* m_pProgress = nullptr;
    CStatusLabel m_label;
    CString m_strMessages;
    int m_nMessages = 0;
    BOOL m_bClosing = FALSE;
};
