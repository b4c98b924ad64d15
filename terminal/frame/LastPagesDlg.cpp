/*
 * Lists pages with check boxes and collects the addresses of those the user keeps. AddPage must
 * fill the arrays before Create, since OnInitDialog builds the list from them; OK and Cancel both
 * end in Finish, which posts ID_REOPEN to the frame.
 */
#include "LastPagesDlg.h"

IMPLEMENT_DYNAMIC(CLastPagesDlg, CDialog)

CLastPagesDlg::CLastPagesDlg()
{
}

void CLastPagesDlg::AddPage(LPCTSTR pszTitle, LPCTSTR pszAddress)
{
    m_arrTitles.Add(pszTitle != NULL ? pszTitle : "");
    m_arrAddresses.Add(pszAddress != NULL ? pszAddress : "");
}

BOOL CLastPagesDlg::Create(CWnd* pFrame)
{
    m_pFrame = pFrame;
    if (!CDialog::Create(IDD, pFrame))
        return FALSE;
    CenterWindow(pFrame);
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CLastPagesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_PAGES, this);
    for (int i = 0; i < (int)m_arrTitles.GetSize(); i++)
    {
        const int n = m_list.AddString(m_arrTitles[i]);
        m_list.SetCheck(n, !m_arrTitles[i].IsEmpty() && !m_arrAddresses[i].IsEmpty() ? 1 : 0);
    }
    return TRUE;
}

void CLastPagesDlg::Finish(BOOL bKeep)
{
    m_arrChosen.RemoveAll();
    // Row i must stand for entry i of the arrays. Checks are read while the list still exists.
    for (int i = 0; bKeep && i < (int)m_arrAddresses.GetSize() && i < m_list.GetCount(); i++)
        if (m_list.GetCheck(i) == 1)
            m_arrChosen.Add(m_arrAddresses[i]);
    // Copied first, so no member is read after the window is destroyed.
    CWnd* pFrame = m_pFrame;
    DestroyWindow();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->PostMessage(WM_COMMAND, ID_REOPEN, 0);
}

void CLastPagesDlg::OnOK()
{
    Finish(TRUE);
}

void CLastPagesDlg::OnCancel()
{
    Finish(FALSE);
}
