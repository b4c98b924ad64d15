/*
 * Lets the user switch benchmark drawing on or off and tick the benchmarks to draw. The
 * constructor copies each flag and ID, OnInitDialog turns the copy into check-list rows, and OnOK
 * writes the ticks back by row number. The rows must therefore keep the order of m_list.
 */
#include "BenchmarkDlg.h"

#include "AppMessages.h"
#include "QuoteDataMgr.h"

BEGIN_MESSAGE_MAP(CBenchmarkDlg, CDialog)
    ON_BN_CLICKED(IDC_SHOW, OnShowClicked)
END_MESSAGE_MAP()

CBenchmarkDlg::CBenchmarkDlg(const CBenchmarkList& list, int nShow, CWnd* pParent)
    : CDialog(IDD, pParent), m_nShow(nShow)
{
    for (int i = 0; i < list.GetCount(); ++i)
        m_list.Add(list.GetFlag(i), list.GetSymbolID(i));
}

BOOL CBenchmarkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_SHOW, m_nShow ? BST_CHECKED : BST_UNCHECKED);
    // If the list control can't be attached, the dialog still opens; m_box then has no window,
    // which OnShowClicked and OnOK test for.
    if (m_box.m_hWnd == NULL && !m_box.SubclassDlgItem(IDC_LIST, this))
        return TRUE;
    m_box.EnableWindow(m_nShow != 0);
    m_box.ResetContent();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    for (int i = 0; i < m_list.GetCount(); ++i)
    {
        const CString strID = m_list.GetSymbolID(i);
        // The symbol table's name; the ID when the lookup fails.
        CString strName;
        if (pMgr == NULL || !pMgr->LookUpSymbolString(2, strID, CString(), strName))
            strName = strID;
        const int n = m_box.AddString(strName);
        if (n >= 0)
            m_box.SetCheck(n, m_list.GetFlag(i) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CBenchmarkDlg::OnShowClicked()
{
    if (m_box.m_hWnd != NULL)
        m_box.EnableWindow(IsDlgButtonChecked(IDC_SHOW) == BST_CHECKED);
}

void CBenchmarkDlg::OnOK()
{
    const BOOL bShow = IsDlgButtonChecked(IDC_SHOW) == BST_CHECKED;
    const int nCount = m_box.m_hWnd != NULL ? m_box.GetCount() : 0;
    int nChecked = 0;
    for (int i = 0; i < nCount; ++i)
        nChecked += m_box.GetCheck(i) == BST_CHECKED ? 1 : 0;
    // An empty choice is accepted only with drawing off. Returning before CDialog::OnOK keeps the
    // dialog open and both members unchanged.
    if (bShow && nChecked == 0)
    {
        ShowMessageId(this, IDS_NONE_CHOSEN);
        return;
    }
    m_nShow = bShow ? 1 : 0;
    // Bounded by both counts: with no list window nCount is 0 and the old flags stay.
    for (int i = 0; i < m_list.GetCount() && i < nCount; ++i)
        m_list.SetFlag(i, m_box.GetCheck(i) == BST_CHECKED ? 1 : 0);
    CDialog::OnOK();
}
