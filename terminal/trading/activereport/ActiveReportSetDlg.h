// CActiveReportSetDlg: the options of the active reports (dialog 421): which windows react to
// new reports (this window, the alert pop-up, the quick-query panel) and the report sound.
#pragma once

#include <afxwin.h>

class CActiveReportSetDlg : public CDialog
{
public:
    enum { IDD = 421, IDC_SHOW_REPORT = 1181, IDC_SHOW_ALERT = 1182, IDC_SHOW_QUICK = 1183, IDC_SOUND = 6686 };

    explicit CActiveReportSetDlg(CWnd* pParent = NULL);

protected:
    BOOL OnInitDialog() override;
    // Stores the display flags and the sound in the login items and the registry.
    void OnOK() override;
};
