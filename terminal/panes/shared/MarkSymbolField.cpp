/*
 * Keeps an edit field and the symbol id behind it in step. m_strID and m_strText hold the last
 * resolved pair, and a failed resolve leaves that pair alone. Losing the focus, pressing Enter and
 * leaving the page go through ResolveField, while Search passes the text straight to the resolver.
 */
#include "MarkSymbolField.h"

#include "SymbolInputResolver.h"

// An empty id, or one without a display text, clears the pair and the field together.
void CMarkSymbolField::Show(const CString& strID)
{
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    CString strText;
    if (!strID.IsEmpty() && pInput != NULL && pInput->GetDisplayText(strID, strText))
    {
        m_strID = strID;
        m_strText = strText;
    }
    else
    {
        m_strID.Empty();
        m_strText.Empty();
    }
    m_pPage->SetDlgItemText(m_nField, m_strText);
}

BOOL CMarkSymbolField::Resolve(const CString& strText)
{
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    if (pInput == NULL)
        return FALSE;
    // If the focus leaves the field while the resolver works, OnKillFocus sees this flag and does
    // not start a second resolve.
    m_bResolving = TRUE;
    CString strID, strShown;
    const BOOL bOK = pInput->Resolve(m_pPage, strText, strID) && pInput->GetDisplayText(strID, strShown);
    m_bResolving = FALSE;
    if (!bOK)
        return FALSE;
    m_strID = strID;
    m_strText = strShown;
    m_pPage->SetDlgItemText(m_nField, strShown);
    return TRUE;
}

// Text equal to the last resolved text, ignoring case, is accepted without another lookup. On
// failure the focus returns to the field.
BOOL CMarkSymbolField::ResolveField()
{
    CString strText;
    m_pPage->GetDlgItemText(m_nField, strText);
    strText.Trim();
    if (!m_strID.IsEmpty() && strText.CompareNoCase(m_strText) == 0)
        return TRUE;
    if (Resolve(strText))
        return TRUE;
    if (CWnd* p = m_pPage->GetDlgItem(m_nField))
        p->SetFocus();
    return FALSE;
}

void CMarkSymbolField::Search()
{
    CString strText;
    m_pPage->GetDlgItemText(m_nField, strText);
    // Text that still shows the current symbol is no search term, so the resolver gets an empty
    // string instead.
    if (strText.CompareNoCase(m_strText) == 0)
        strText.Empty();
    Resolve(strText);
}

void CMarkSymbolField::OnKillFocus()
{
    CWnd* pSheet = m_pPage->GetParent();
    const HWND hCancel = pSheet != NULL ? ::GetDlgItem(pSheet->GetSafeHwnd(), IDCANCEL) : NULL;
    const HWND hFocus = ::GetFocus();
    // GetFocus gives NULL when the focus went to another thread's window, such as another
    // program's. Neither that nor a move to the sheet's Cancel button should trigger a lookup.
    if (m_bResolving || hFocus == NULL || (hCancel != NULL && hFocus == hCancel))
        return;
    if (IsEmpty())
    {
        m_strID.Empty();
        m_strText.Empty();
        m_pPage->SetDlgItemText(m_nField, "");
        return;
    }
    ResolveField();
}

BOOL CMarkSymbolField::Translate(MSG* pMsg)
{
    CWnd* pField = m_pPage->GetDlgItem(m_nField);
    // Enter is consumed even when the resolve fails, so it does not reach the dialog's default
    // button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pField != NULL && pMsg->hwnd == pField->GetSafeHwnd())
    {
        ResolveField();
        return TRUE;
    }
    CWnd* pSearch = m_pPage->GetDlgItem(m_nSearch);
    // Alt+X works as the search button, but only while that button is enabled.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && pSearch != NULL && pSearch->IsWindowEnabled())
    {
        Search();
        return TRUE;
    }
    return FALSE;
}

// A blank field goes back to the stored symbol and does not block leaving; other text must
// resolve.
BOOL CMarkSymbolField::Leave(const CString& strStoredID)
{
    if (IsEmpty())
    {
        Show(strStoredID);
        return TRUE;
    }
    return ResolveField();
}

BOOL CMarkSymbolField::IsEmpty() const
{
    CString strText;
    m_pPage->GetDlgItemText(m_nField, strText);
    return strText.Trim().IsEmpty();
}
