// The system announcement dialog (template 408): one link that opens the announcement page, with
// trading service 0's id, escaped, in place of "@TSID".
#pragma once

#include <afxwin.h>

#include <XTHyperLink.h>

class CSysAnnounceDlg : public CDialog
{
public:
    enum { IDD = 408, IDC_LINK = 6539 };
    explicit CSysAnnounceDlg(CWnd* pParent = NULL);

    CString m_strAddress;   // the announcement page; the caller sets it
    CXTHyperLink m_link;

    // The page the link opens: every "@TSID" of the address replaced by trading service 0's
    // id, percent-encoded (empty without a service).
    CString GetLinkAddress() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnLinkClicked();
    DECLARE_MESSAGE_MAP()
};
