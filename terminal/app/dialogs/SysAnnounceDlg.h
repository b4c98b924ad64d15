// The system announcement dialog (template 408): one link that opens the announcement page.
#pragma once

#include <afxwin.h>

class CSysAnnounceDlg : public CDialog
{
public:
    enum { IDD = 408 };
    explicit CSysAnnounceDlg(CWnd* pParent = NULL);

    CString m_strAddress;   // the announcement page; the caller sets it

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnLinkClicked();
    DECLARE_MESSAGE_MAP()
};
