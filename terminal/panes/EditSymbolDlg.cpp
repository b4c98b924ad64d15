#include "EditSymbolDlg.h"

#include "QuotePaneWnd.h"

namespace
{
CEditSymbolDlg::ModalHook g_pfnHook = NULL;
}

CEditSymbolDlg::CEditSymbolDlg(CQuotePaneWnd* pPane, const CString& strSymbol, int nRow, int nCount)
    : CDialog(IDD, pPane), m_pPane(pPane), m_strSymbol(strSymbol), m_nRow(nRow), m_nCount(nCount)
{
}

CEditSymbolDlg::ModalHook CEditSymbolDlg::SetModalHook(ModalHook pfn)
{
    ModalHook pOld = g_pfnHook;
    g_pfnHook = pfn;
    return pOld;
}

INT_PTR CEditSymbolDlg::DoModal()
{
    if (g_pfnHook)
        return g_pfnHook(*this);
    return CDialog::DoModal();
}

BOOL CEditSymbolDlg::RunOperation(UINT nID, LPCTSTR pszTyped)
{
    if (!m_pPane)
        return FALSE;
    switch (nID)
    {
    case IDC_UP: return m_pPane->MoveCursorUp(m_strSymbol, m_nRow, m_nCount);
    case IDC_DOWN: return m_pPane->MoveCursorDown(m_strSymbol, m_nRow, m_nCount);
    case IDC_DELETE: return m_pPane->DeleteActiveSymbol(m_strSymbol, m_nRow, m_nCount);
    case IDC_BEFORE: return m_pPane->InsertSymbolBefore(pszTyped, m_strSymbol, m_nRow, m_nCount);
    case IDC_AFTER: return m_pPane->InsertSymbolAfter(pszTyped, m_strSymbol, m_nRow, m_nCount);
    case IDC_REPLACE: return m_pPane->ReplaceActiveSymbol(pszTyped, m_strSymbol, m_nRow, m_nCount);
    default: return FALSE;
    }
}

BOOL CEditSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowState();
    return TRUE;
}

void CEditSymbolDlg::ShowState()
{
    CString s;
    s.Format("%s  %d / %d", (LPCTSTR)m_strSymbol, m_nCount > 0 ? m_nRow + 1 : 0, m_nCount);
    SetDlgItemText(IDC_STATE, s);
}

BOOL CEditSymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nID >= IDC_UP && nID <= IDC_REPLACE)
    {
        CString strTyped;
        GetDlgItemText(IDC_TYPED, strTyped);
        RunOperation(nID, strTyped);
        ShowState();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CEditSymbolDlg::OnOK()
{
    // Enter in the typed-symbol box adds the symbol after the cursor.
    if (::GetFocus() == ::GetDlgItem(m_hWnd, IDC_TYPED))
    {
        CString strTyped;
        GetDlgItemText(IDC_TYPED, strTyped);
        RunOperation(IDC_AFTER, strTyped);
        ShowState();
        return;
    }
    CDialog::OnOK();
}
