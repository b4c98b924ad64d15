// CMarkSymbolField: a page's comparison (Mark) symbol field with its search button: the symbol
// and the display text the field shows, resolved through the symbol input (an empty text opens
// the search). While the field resolves, its kill-focus check does nothing.
#pragma once

#include <afxwin.h>

class CMarkSymbolField
{
public:
    CMarkSymbolField(UINT nField, UINT nSearch) : m_pPage(NULL), m_nField(nField), m_nSearch(nSearch), m_bResolving(FALSE) {}
    void Attach(CWnd* pPage) { m_pPage = pPage; }

    // A known symbol is shown with its display text; anything else empties the field, the
    // symbol and the text.
    void Show(const CString& strID);
    // The text resolved; on success the field shows the symbol's display text.
    BOOL Resolve(const CString& strText);
    // The field's text resolved (the text shown last needs no second round); on failure the focus
    // goes back into the field.
    BOOL ResolveField();
    // The search button: the symbol shown opens the search empty, a typed text is resolved.
    void Search();
    // The field lost the focus: nothing while resolving or when the focus went to the sheet's
    // Cancel button or nowhere; an empty field clears the symbol, a typed text is resolved.
    void OnKillFocus();
    // Enter in the field resolves it, Alt+X presses the search button; TRUE when the key was
    // taken.
    BOOL Translate(MSG* pMsg);
    // Leaving the page: an empty field shows the stored symbol again, a typed text must resolve.
    BOOL Leave(const CString& strStoredID);
    BOOL IsEmpty() const;

    const CString& GetID() const { return m_strID; }
    const CString& GetText() const { return m_strText; }

private:
    CWnd* m_pPage;
    UINT m_nField, m_nSearch;
    CString m_strID, m_strText;
    BOOL m_bResolving;
};
