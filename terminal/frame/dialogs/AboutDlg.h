#pragma once
// CAboutDlg (dialog 401 "關於%s"): the program's title, company, version and language texts put
// into the template's placeholders.
#include <afxwin.h>

class CAboutDlg : public CDialog
{
    DECLARE_DYNAMIC(CAboutDlg)
public:
    enum { IDD = 401 };
    explicit CAboutDlg(CWnd* pParent = NULL);
    BOOL OnInitDialog() override;
};
