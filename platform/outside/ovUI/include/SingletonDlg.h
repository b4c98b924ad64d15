#pragma once
// CSingletonDlg: the base of the program's settings dialogs. It carries the dialog's name and
// flag and behaves as an ordinary modal dialog: DoModal returns IDOK when confirmed.
#include <afxwin.h>

class CSingletonDlg : public CDialog
{
public:
    CSingletonDlg(LPCTSTR pszName, UINT nIDTemplate, CWnd* pParent, int nFlag);

    CString GetSingletonName() const { return m_strName; }
    int GetSingletonFlag() const { return m_nFlag; }

private:
    CString m_strName;
    int m_nFlag;
};
