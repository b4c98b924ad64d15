// The communication status dialog (template 409), modeless under the manager window: it shows
// the connection state the manager window tells it.
#pragma once

#include <afxwin.h>

class CCommStatusDlg : public CDialog
{
public:
    enum { IDD = 409 };
    explicit CCommStatusDlg(CWnd* pParent = NULL);

    // The connection state (0-3) and its text; shown when the window exists.
    void SetState(int nState, LPCTSTR pszText);
    int GetState() const { return m_nState; }
    CString GetStateText() const { return m_strText; }

protected:
    BOOL OnInitDialog() override;

private:
    int m_nState;
    CString m_strText;
};
