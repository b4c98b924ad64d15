#pragma once
// CCommandIdPool: a range of command ids handed to menu items built at run time, each with the
// link, text and description behind it, so that one handler per range finds the item's link.
#include <afxwin.h>

#include <map>

class CCommandIdPool
{
public:
    struct Entry
    {
        CString strLink;
        CString strText;
        CString strDesc;
    };

    CCommandIdPool() = default;

    // The range [nFirst, nLast]; the pool is emptied.
    void SetRange(UINT nFirst, UINT nLast);
    void Clear();
    // A free id for the entry, searched after the last one given and wrapping to the first;
    // 0 when the range is full.
    UINT Allocate(LPCTSTR pszLink, LPCTSTR pszText, LPCTSTR pszDesc);
    BOOL Lookup(UINT nID, CString& strLink, CString& strText, CString& strDesc) const;
    const Entry* Find(UINT nID) const;
    BOOL Contains(UINT nID) const { return nID >= m_nFirst && nID <= m_nLast && m_nFirst != 0; }
    int GetCount() const { return (int)m_entries.size(); }
    UINT GetFirst() const { return m_nFirst; }
    UINT GetLast() const { return m_nLast; }

private:
    UINT m_nFirst = 0;
    UINT m_nLast = 0;
    UINT m_nNext = 0;
    std::map<UINT, Entry> m_entries;
};
