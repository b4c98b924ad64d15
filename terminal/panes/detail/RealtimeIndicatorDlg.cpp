/*
 * Lets the user switch the real-time indicator on or off and pick one from those the symbol type
 * offers. OnInitDialog fills the list and stores each code as item data, and OnOK reads the choice
 * back from there, so row order doesn't matter. A double click on a selected row takes the same
 * path as OK.
 */
#include "RealtimeIndicatorDlg.h"

#include "RealtimeIndicator.h"

#include <vector>

BEGIN_MESSAGE_MAP(CRealtimeIndicatorDlg, CDialog)
    ON_BN_CLICKED(IDC_DRAW, OnDrawClicked)
    ON_LBN_DBLCLK(IDC_LIST, OnListDblClk)
END_MESSAGE_MAP()

CRealtimeIndicatorDlg::CRealtimeIndicatorDlg(int nDrawFlag, int nSymbolType, CWnd* pParent, int nCode)
    : CDialog(IDD, pParent), m_nDrawFlag(nDrawFlag), m_nSymbolType(nSymbolType), m_nCode(nCode)
{
}

BOOL CRealtimeIndicatorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_DRAW, m_nDrawFlag ? BST_CHECKED : BST_UNCHECKED);
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == NULL)
        return TRUE;
    pList->EnableWindow(m_nDrawFlag != 0);
    std::vector<int> codes;
    GetRealtimeIndicatorCodes(m_nSymbolType, codes);
    for (int nCode : codes) {
        CString strName;
        GetRealtimeIndicatorName(nCode, strName);
        const int i = pList->AddString(strName);
        if (i >= 0)
            pList->SetItemData(i, (DWORD_PTR)nCode);
    }
    // A set code is selected only while drawing is on. With code 5 and drawing off no row is
    // selected, and OnOK then keeps 5. Code 0 selects the first row in either state.
    if (m_nCode != 0 && m_nDrawFlag) {
        for (int i = 0; i < pList->GetCount(); ++i)
            if ((int)pList->GetItemData(i) == m_nCode) {
                pList->SetCurSel(i);
                break;
            }
    }
    else if (m_nCode == 0 && pList->GetCount() > 0)
        pList->SetCurSel(0);
    return TRUE;
}

void CRealtimeIndicatorDlg::OnDrawClicked()
{
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == NULL)
        return;
    // Either change of the check box drops the selection, so OK without a new pick leaves a
    // non-zero m_nCode as it was.
    pList->SetCurSel(-1);
    pList->EnableWindow(IsDlgButtonChecked(IDC_DRAW) == BST_CHECKED);
}

void CRealtimeIndicatorDlg::OnListDblClk()
{
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList != NULL && pList->GetCurSel() >= 0)
        OnOK();
}

void CRealtimeIndicatorDlg::OnOK()
{
    m_nDrawFlag = IsDlgButtonChecked(IDC_DRAW) == BST_CHECKED ? 1 : 0;
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int nCount = pList != NULL ? pList->GetCount() : 0;
    const int nSel = pList != NULL ? pList->GetCurSel() : -1;
    // Without a selection a set code stays; none takes the top visible item's.
    if (nSel >= 0)
        m_nCode = (int)pList->GetItemData(nSel);
    else if (m_nCode == 0 && nCount > 0) {
        // Row 0 stands in for a top index out of range; it exists because nCount is above 0 here.
        const int nTop = pList->GetTopIndex();
        m_nCode = (int)pList->GetItemData(nTop >= 0 && nTop < nCount ? nTop : 0);
    }
    CDialog::OnOK();
}
