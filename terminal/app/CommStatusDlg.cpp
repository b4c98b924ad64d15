/*
 * Shows a state text in a dialog; SetState also works before the window exists, because the text
 * is kept and OnInitDialog fills it in.
 */
#include "CommStatusDlg.h"

namespace {
const int kStateText = 1001;
}

CCommStatusDlg::CCommStatusDlg(CWnd* pParent) : CDialog(IDD, pParent), m_nState(0)
{
}

void CCommStatusDlg::SetState(int nState, LPCTSTR pszText)
{
    m_nState = nState;
    m_strText = pszText != NULL ? pszText : "";
    if (GetSafeHwnd() != NULL)
        SetDlgItemText(kStateText, m_strText);
}

BOOL CCommStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kStateText, m_strText);
    return TRUE;
}
