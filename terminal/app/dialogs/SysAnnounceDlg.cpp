#include "SysAnnounceDlg.h"

#include "FrameMgr.h"
#include "MgrOvs.h"

namespace {
const UINT kLink = 6539;
}

BEGIN_MESSAGE_MAP(CSysAnnounceDlg, CDialog)
    ON_COMMAND(6539, OnLinkClicked)
END_MESSAGE_MAP()

CSysAnnounceDlg::CSysAnnounceDlg(CWnd* pParent) : CDialog(IDD, pParent), m_strAddress(CMgrOvs::GetMakerAddress())
{
}

BOOL CSysAnnounceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    BringWindowToTop();
    SetForegroundWindow();
    return TRUE;
}

void CSysAnnounceDlg::OnLinkClicked()
{
    CFrameMgr::OpenServicePage(m_strAddress);
    EndDialog(1);
}
