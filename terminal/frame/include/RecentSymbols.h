// The recent-symbol list: the symbols last entered in the main frames, newest first, as
// entries "OvkSymbol #n" of the program profile's section "OvkSymbolEntry" (50 at most); and
// the stored height of the symbol drop-down list.
#pragma once

#include <afxwin.h>
#include <afxadv.h>

// The list: entries are symbol texts of the form code "." market (at most 259 bytes).
class CRecentSymbolList : public CRecentFileList
{
public:
    enum { MaxCount = 50, MaxText = 259 };
    CRecentSymbolList();
    // Puts the text first (cut to 259 bytes); an entry equal to it in any case moves to the top.
    void Add(LPCTSTR lpszText) override;
    // Keeps the stored entries that hold a "." after at least one character and, when the
    // quote-data manager is there, name a known symbol; the kept ones close up from the top.
    void ReadList() override;
};

// The one holder of the program's list.
class CRecentSymbols
{
public:
    enum { MaxCount = CRecentSymbolList::MaxCount };

    CRecentSymbols();
    // Saves the list.
    ~CRecentSymbols();

    // A new list that keeps the entries of the old one in order; TRUE.
    BOOL Create();
    // FALSE for a null text or when no list can be made.
    BOOL Add(LPCTSTR pszSymbol);
    // A new list read from the profile.
    BOOL Load();
    // The list written to the profile (nothing without a list).
    BOOL Save();

    // The list (null before Create or Load).
    CRecentSymbolList* GetList() const { return m_pList; }
    // The used entries (they stand first) and one of them ("" past the end).
    int GetCount() const;
    CString GetAt(int nIndex) const;
    // Drops every entry (the profile keeps its own until saved).
    void RemoveAll();

private:
    CRecentSymbolList* m_pList;
};

// The program's list: read at the end of the manager window's start, written at exit.
CRecentSymbols& GetRecentSymbols();
BOOL LoadRecentSymbols();
BOOL SaveRecentSymbols();

// The stored height of the symbol drop-down list: "SymbolWindowHeight" of the program's own
// profile key; -1 when absent or without an application object.
int LoadSymbolWindowHeight();
void SaveSymbolWindowHeight(int nHeight);
