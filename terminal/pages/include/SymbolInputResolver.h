// ISymbolInputResolver: how the pages below the frame make a typed symbol text a symbol
// identifier (code, code and name, a name, or the symbol search dialog) and give a symbol's
// display text. The frame layer answers it; the program's frame manager puts it in.
#pragma once

#include <afxwin.h>

class ISymbolInputResolver
{
public:
    virtual ~ISymbolInputResolver() {}
    // 1 with the identifier when the text was resolved (an empty text opens the search empty);
    // 0 when it was not or the search was cancelled.
    virtual int Resolve(CWnd* pOwner, LPCTSTR pszText, CString& strID) = 0;
    // 1 with "code name" of a known identifier, else 0.
    virtual int GetDisplayText(LPCTSTR pszID, CString& strText) = 0;
    // The indicator searches of the symbol-list manager (kind 0 financial, 1 commodity, 2 option):
    // 1 with what the search dialog left (the code first), 0 when there is no search.
    virtual int SearchIndicator(int nKind, CWnd* pOwner, LPCTSTR pszText, CString& strCode, CString& strOut2,
                                CString& strOut3)
    {
        (void)nKind, (void)pOwner, (void)pszText, (void)strCode, (void)strOut2, (void)strOut3;
        return 0;
    }
};

// The resolver in use (NULL: none; nothing resolves).
void SetSymbolInputResolver(ISymbolInputResolver* pResolver);
ISymbolInputResolver* GetSymbolInputResolver();
// The resolver's display text of a symbol; FALSE, with the text unchanged, for an empty or unknown
// identifier or without a resolver.
BOOL GetResolvedDisplayText(const CString& strID, CString& strText);
