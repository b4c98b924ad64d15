#include "ActiveReportDlg.h"

IMPLEMENT_DYNAMIC(CActiveReportDlg, CDialog)

BEGIN_MESSAGE_MAP(CActiveReportDlg, CDialog)
END_MESSAGE_MAP()

CActiveReportDlg::CActiveReportDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nReportSetting(1), m_nConnState(0)
{
}

CActiveReportDlg::~CActiveReportDlg()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// Modeless: OK and Cancel only hide the window; its owner destroys it.
void CActiveReportDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CActiveReportDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}
