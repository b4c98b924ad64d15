/*
 * Lets the user pick one row from a list whose title, texts and selection come from a
 * CPickListSource. The source has to be set before the dialog opens, since FillList reads it
 * during initialisation; without one the list stays empty. FitList measures the filled list, so it
 * runs second. A selection change goes straight to the source, which therefore holds the choice
 * before OK is pressed.
 */
#include "PickListDlg.h"

#include "PickListSource.h"

BEGIN_MESSAGE_MAP(CPickListDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_PICKLIST_LIST, OnSelChange)
END_MESSAGE_MAP()

CPickListDlg::CPickListDlg(CWnd* pParent) : CDialog(IDD_PICKLIST, pParent), m_pSource(NULL)
{
}

INT_PTR CPickListDlg::DoModal()
{
    // Returned as it is when the hook takes over without setting a result.
    INT_PTR nResult = IDCANCEL;
    if (RunModalHook(*this, nResult))
        return nResult;
    return CDialog::DoModal();
}

void CPickListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICKLIST_LIST, m_list);
}

BOOL CPickListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    FitList();
    return TRUE;
}

void CPickListDlg::FillList()
{
    if (m_pSource != NULL)
        SetWindowText(m_pSource->GetTitle());
    m_list.ResetContent();
    if (m_pSource != NULL)
        for (int i = 0; i < m_pSource->GetCount(); ++i)
            m_list.AddString(m_pSource->GetItem(i));
    // An index of -1 leaves no row selected.
    m_list.SetCurSel(m_pSource != NULL ? m_pSource->GetSel() : -1);
}

// The list shrinks to its items plus one line when that saves more than three lines; the frame,
// the buttons and the dialog follow.
void CPickListDlg::FitList()
{
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int h = tm.tmHeight;
    int nItems = 0;
    for (int i = 0; i < m_list.GetCount(); ++i)
    {
        CString strText;
        m_list.GetText(i, strText);
        nItems += dc.GetTextExtent(strText.IsEmpty() ? CString(" ") : strText).cy;
    }
    dc.SelectObject(pOld);

    CRect rcList;
    m_list.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    // With a line height of 16, a 200-pixel list and five 16-pixel items, the 120 spare pixels
    // exceed 48, so the list shrinks to 96 and the buttons move up by d = 104.
    if (3 * h >= rcList.Height() - nItems)
        return;
    const int d = rcList.Height() - h - nItems;
    m_list.SetWindowPos(NULL, 0, 0, rcList.Width(), nItems + h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pFrame = GetDlgItem(IDC_PICKLIST_FRAME))
    {
        CRect rcFrame;
        pFrame->GetWindowRect(&rcFrame);
        ScreenToClient(&rcFrame);
        // The gap above the list is kept below it too, hence twice the margin.
        const int nMargin = rcList.top - rcFrame.top;
        pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width(), nItems + h + 2 * nMargin,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int nButtons[2] = {IDOK, IDCANCEL};
    for (int nID : nButtons)
    {
        CWnd* pButton = GetDlgItem(nID);
        if (pButton == NULL)
            continue;
        CRect rc;
        pButton->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pButton->SetWindowPos(NULL, rc.left, rc.top - d, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    SetWindowPos(NULL, 0, 0, rcWnd.Width(), rcWnd.Height() - d, SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER);
}

void CPickListDlg::OnSelChange()
{
    if (m_pSource != NULL && m_list.m_hWnd != NULL)
        m_pSource->SetSel(m_list.GetCurSel());
}

void CPickListDlg::OnOK()
{
    if (m_pSource != NULL && m_list.m_hWnd != NULL)
        m_pSource->SetSel(m_list.GetCurSel());
    EndDialog(IDOK);
}
