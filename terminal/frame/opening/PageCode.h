// Texts the main frame opens: command links ("command://<name>"), typed page codes (".<code>",
// "*<code>"), quoted or relative file paths, and the ";PG," parameter that carries a page's
// symbol into the page it opens.
#pragma once

#include <afxwin.h>

enum
{
    PAGECODE_NONE = -1,
    PAGECODE_DOT = 0,    // "." and at least two more characters
    PAGECODE_STAR = 1,   // "*" and at least two more characters
    PAGECODE_STAR2 = 2   // "*" and one more character
};
// FALSE (kind -1) for any other text.
BOOL ParsePageCode(LPCTSTR pszText, int& nKind);

// The name after the first "command://" up to the end of the text (a query stays part of it),
// looked up case-sensitively in the configuration's command names; FALSE for an empty or
// unknown name.
BOOL IsCommandLink(LPCTSTR pszText, UINT& nCommand);

enum { RESOLVED_PATH_SIZE = 260 };
// One leading double quote removed, the text cut at its last double quote, made absolute and,
// for a shell shortcut, its target. FALSE, the buffer empty, when the text or the result does
// not fit the 260 bytes.
BOOL ResolveFilePath(LPTSTR pszPath, LPCTSTR pszText);

// The link with ";PG," and the parameter after a "?" (added when it has none). FALSE, the link
// unchanged, unless it is a page address or an address of modules 7 to 11, or without a symbol.
// With a list the parameter is "symbol|list".
BOOL AppendSymbolParam(CString& strLink, LPCTSTR pszSymbol, LPCTSTR pszList);
