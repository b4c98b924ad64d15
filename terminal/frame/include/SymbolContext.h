// CSymbolContext: the main frame's record of the current symbol context, the symbol ID of the
// active pane followed by "|" and its symbol list's reference text, as the panes publish it.
#pragma once

#include <afx.h>

class CSymbolContext
{
public:
    void SetText(LPCTSTR pszText) { m_strText = pszText != NULL ? pszText : ""; }
    const CString& GetText() const { return m_strText; }

private:
    CString m_strText;
};
