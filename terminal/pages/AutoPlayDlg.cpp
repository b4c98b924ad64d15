/*
 * Shows the names of the lists in a collection and, on OK or a double-click, stores the selected
 * row as the play index of one owner key. Nothing else in the collection is changed, and OK is
 * enabled only while a row is selected.
 */
#include "AutoPlayDlg.h"

#include "AutoPlayList.h"

IMPLEMENT_DYNAMIC(CAutoPlayDlg, CDialog)

BEGIN_MESSAGE_MAP(CAutoPlayDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_LISTS, OnSelChange)
    ON_LBN_DBLCLK(IDC_LISTS, OnOK)
END_MESSAGE_MAP()

CAutoPlayDlg::CAutoPlayDlg(CAutoPlayCollection* pLists, int nOwnerKey, CWnd* pOwner)
    : CDialog(IDD, pOwner), m_pLists(pLists), m_nOwnerKey(nOwnerKey)
{
}

BOOL CAutoPlayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LISTS));
    for (int i = 0; m_pLists != NULL && i < m_pLists->GetCount(); i++)
    {
        CAutoPlayList* pItem = NULL;
        if (m_pLists->GetAt(i, pItem))
            pList->AddString(pItem->GetName());
    }
    if (m_pLists != NULL && pList->GetCount() > 0)
    {
        const int nPlay = m_pLists->GetPlayIndex(m_nOwnerKey);
        // With three rows a play index of 2 selects the last one; -1 or 3 lies outside and selects
        // row 0.
        pList->SetCurSel(nPlay >= 0 && nPlay < pList->GetCount() ? nPlay : 0);
    }
    UpdateButtons();
    return TRUE;
}

void CAutoPlayDlg::UpdateButtons()
{
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LISTS));
    GetDlgItem(IDOK)->EnableWindow(pList->GetCurSel() != LB_ERR);
}

void CAutoPlayDlg::OnSelChange()
{
    UpdateButtons();
}

void CAutoPlayDlg::OnOK()
{
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LISTS));
    const int nSel = pList->GetCurSel();
    // A double-click arrives here too, without passing the OK button's enabled state.
    if (nSel == LB_ERR || m_pLists == NULL)
        return;
    m_pLists->SetPlayIndex(m_nOwnerKey, nSel);
    CDialog::OnOK();
}
