#include "CertMessageDlg.h"

CCertMessageDlg::CCertMessageDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

void CCertMessageDlg::SetText(LPCTSTR pszHtml)
{
    m_strText = pszHtml != NULL ? pszHtml : "";
    if (GetSafeHwnd() != NULL && m_html.GetSafeHwnd() != NULL && !m_strText.IsEmpty())
        m_html.SetHtml(m_strText);
}

BOOL CCertMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc(6, 6, 382, 202);
    if (CWnd* pFrame = GetDlgItem(IDC_HTML))
    {
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pFrame->DestroyWindow();
    }
    else
        MapDialogRect(&rc);
    // Without the HTML area the dialog still shows.
    if (m_html.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, IDC_HTML) &&
        !m_strText.IsEmpty())
        m_html.SetHtml(m_strText);
    return TRUE;
}

void CCertMessageDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CCertMessageDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

BOOL CCertMessageDlg::ShowNotice(CWnd* pParent)
{
    if (GetSafeHwnd() == NULL && !Create(IDD, pParent))
        return FALSE;
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOW);
    // Raised without activation first: activation may be refused while another program is in
    // front, the window still comes above the other notices.
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    BringWindowToTop();
    SetForegroundWindow();
    return TRUE;
}
