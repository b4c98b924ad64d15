#pragma once
// CMenuCommandTable: command ids handed out to menu items built from the configuration, each
// with its caption, address and description, within [first, limit).
#include <afxwin.h>

#include <map>

class CMenuCommandTable
{
public:
    CMenuCommandTable();
    ~CMenuCommandTable();

    // Empties the table; the next id probed is first + 1.
    void SetRange(WORD wFirst, WORD wLimit);
    // The new id, or 0 when the range is full.
    WORD Add(LPCTSTR pszCaption, LPCTSTR pszAddress, LPCTSTR pszDesc);
    BOOL Lookup(WORD wId, CString& strCaption, CString& strAddress, CString& strDesc) const;
    void Clear();
    int GetCount() const { return (int)m_entries.size(); }
    // Whether the id lies in [first, limit).
    BOOL InRange(UINT nId) const { return nId >= m_wFirst && nId < m_wLimit; }

private:
    CMenuCommandTable(const CMenuCommandTable&) = delete;
    CMenuCommandTable& operator=(const CMenuCommandTable&) = delete;

    struct Entry
    {
        WORD wId;
        CString strCaption;
        CString strAddress;
        CString strDesc;
    };
    std::map<WORD, Entry*> m_entries;
    WORD m_wFirst;
    WORD m_wLimit;
    WORD m_wNext;
};
