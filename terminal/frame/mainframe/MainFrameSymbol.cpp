// CMainFrame: the symbol entry box's command (5013): the typed text run as "go" (a quick page
// number, a page code or a symbol for the active page); the entry command's text resolved and
// given to the active page.
#include "MainFrame.h"

#include "RecentSymbols.h"
#include "SymbolComboBox.h"
#include "SymbolInput.h"

BOOL CMainFrame::EnterSymbolText(LPCTSTR pszText)
{
    CString strText = pszText != NULL ? pszText : "";
    strText.Trim();
    CString strID;
    if (strText.IsEmpty() || !ResolveSymbolInput(this, strText, strID) || strID.IsEmpty())
        return FALSE;
    m_strLastSymbol = strID;
    GetRecentSymbols().Add(strID);
    RouteSymbol(strID, 0);
    return TRUE;
}

void CMainFrame::OnSymbolBoxExecute(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMXTPCONTROL* pNM = reinterpret_cast<NMXTPCONTROL*>(pNMHDR);
    CXTPControlComboBox* pCombo = pNM != NULL ? dynamic_cast<CXTPControlComboBox*>(pNM->pControl) : NULL;
    if (pCombo == NULL)
        return;
    CString strText = pCombo->GetEditText();
    strText.Trim();
    if (strText.IsEmpty())
    {
        pCombo->SetEditText("");
        *pResult = 0;
        return;
    }
    // the box on the toolbar: the text is the box's own, run as "go" (nothing without a page
    // window)
    SetSymbolEntryText(strText);
    if (!ExecuteSymbolEntry(strText, ID_SYMBOL_GO))
    {
        // not resolved: the text stays selected for another try
        CEdit* pEdit = pCombo->GetEditCtrl();
        if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL)
        {
            pEdit->SetFocus();
            pEdit->SetSel(0, -1);
            pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
        }
    }
    *pResult = 1;
}
