/*
 * Offers stored pages in a modeless check list. AddPage must come before Open, because the rows
 * are built once, in OnInitDialog; OnOK and OnCancel then settle the chosen addresses and end in
 * Close, which notifies the owner.
 */
#include "LastPagesDlg.h"

IMPLEMENT_DYNAMIC(CLastPagesDlg, CDialog)

BEGIN_MESSAGE_MAP(CLastPagesDlg, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CLastPagesDlg::CLastPagesDlg()
{
}

void CLastPagesDlg::AddPage(LPCTSTR pszTitle, LPCTSTR pszAddress)
{
    // A null still takes its element, so pairs stay aligned: page 1 is at 2 and 3.
    m_arrPages.Add(pszTitle != NULL ? pszTitle : "");
    m_arrPages.Add(pszAddress != NULL ? pszAddress : "");
}

BOOL CLastPagesDlg::Open(CWnd* pParent)
{
    m_pOwner = pParent;
    if (!CDialog::Create(IDD, pParent))
        return FALSE;
    ShowWindow(SW_SHOW);
    CenterWindow(pParent);
    return TRUE;
}

BOOL CLastPagesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_PAGES, this);
    m_list.ResetContent();
    m_rowPages.RemoveAll();
    for (int k = 0; k < GetPageCount(); k++)
    {
        const CString& strTitle = m_arrPages[2 * k];
        const CString& strAddress = m_arrPages[2 * k + 1];
        if (strTitle.IsEmpty() || strAddress.IsEmpty())
            continue;
        const int nRow = m_list.AddString(strTitle);
        if (nRow < 0)
            continue;
        m_list.SetCheck(nRow, 1);
        // Skipped pairs shift rows: when page 0 has no address, page 1 lands in row 0 and 1 is
        // stored there.
        m_rowPages.SetAtGrow(nRow, (UINT)k);
    }
    return TRUE;
}

void CLastPagesDlg::Close()
{
    CWnd* pOwner = m_pOwner;
    DestroyWindow();
    // Posted, not sent, so the owner's handler, which deletes this object, runs after these calls
    // have returned.
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->PostMessage(WM_COMMAND, ID_REOPEN, 0);
}

void CLastPagesDlg::OnOK()
{
    m_arrChosen.RemoveAll();
    for (int nRow = 0; nRow < m_list.GetCount() && nRow < (int)m_rowPages.GetSize(); nRow++)
        if (m_list.GetCheck(nRow) == 1)
            m_arrChosen.Add(m_arrPages[2 * (int)m_rowPages[nRow] + 1]);
    Close();
}

void CLastPagesDlg::OnCancel()
{
    m_arrChosen.RemoveAll();
    Close();
}

void CLastPagesDlg::OnClose()
{
    OnCancel();
}
