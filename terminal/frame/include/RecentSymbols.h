// The recent-symbol list: the symbols last entered in the main frames, newest first. Kept in the
// text file "RecentSymbols.txt" of the user data folder, one symbol a line.
#pragma once

#include <afxwin.h>

class CRecentSymbols
{
public:
    enum { MaxCount = 20 };

    CRecentSymbols();

    // Moves the symbol to the front (empty texts and texts with a line break are ignored).
    void Add(LPCTSTR pszSymbol);
    int GetCount() const { return (int)m_arr.GetSize(); }
    CString GetAt(int nIndex) const;
    void RemoveAll() { m_arr.RemoveAll(); }

    // A missing file gives an empty list and TRUE.
    BOOL Load(LPCTSTR pszPath);
    // Written to a temporary file beside it and moved over the old one.
    BOOL Save(LPCTSTR pszPath) const;

    // The file of the user data folder.
    static CString GetDefaultPath();

private:
    CStringArray m_arr;
};

// The program's list: read at the end of the manager window's start, written at exit.
CRecentSymbols& GetRecentSymbols();
BOOL LoadRecentSymbols();
BOOL SaveRecentSymbols();
