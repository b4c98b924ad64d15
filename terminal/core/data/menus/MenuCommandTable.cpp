/*
 * Hands out menu command ids from a half-open range, first included and limit excluded, and keeps
 * the caption, address and description behind each id. SetRange comes first, because a new table
 * has an empty range and Add then returns 0. The map owns its heap entries: Lookup copies their
 * texts out, and Clear deletes them and starts the numbering again.
 */
#include "MenuCommandTable.h"

#include <new>

CMenuCommandTable::CMenuCommandTable() : m_wFirst(0), m_wLimit(0), m_wNext(0)
{
}

CMenuCommandTable::~CMenuCommandTable()
{
    Clear();
}

void CMenuCommandTable::SetRange(WORD wFirst, WORD wLimit)
{
    Clear();
    m_wFirst = wFirst;
    m_wLimit = wLimit;
    m_wNext = wFirst;
}

WORD CMenuCommandTable::Add(LPCTSTR pszCaption, LPCTSTR pszAddress, LPCTSTR pszDesc)
{
    // From next + 1 up to the limit, then from first up to next.
    int nFound = -1;
    for (int n = (int)m_wNext + 1; n < (int)m_wLimit; ++n)
    {
        if (m_entries.find((WORD)n) == m_entries.end())
        {
            nFound = n;
            break;
        }
    }
    for (int n = m_wFirst; nFound < 0 && n <= (int)m_wNext && n < (int)m_wLimit; ++n)
    {
        if (m_entries.find((WORD)n) == m_entries.end())
            nFound = n;
    }
    // 0 means failure, so it is not handed out as an id even when the range starts there.
    if (nFound <= 0)
        return 0;
    Entry* pEntry = new (std::nothrow) Entry;
    if (pEntry == NULL)
        return 0;
    pEntry->wId = (WORD)nFound;
    pEntry->strCaption = pszCaption;
    pEntry->strAddress = pszAddress;
    pEntry->strDesc = pszDesc;
    m_entries[pEntry->wId] = pEntry;
    ++m_wNext;
    return pEntry->wId;
}

BOOL CMenuCommandTable::Lookup(WORD wId, CString& strCaption, CString& strAddress, CString& strDesc) const
{
    auto it = m_entries.find(wId);
    if (it == m_entries.end())
        return FALSE;
    strCaption = it->second->strCaption;
    strAddress = it->second->strAddress;
    strDesc = it->second->strDesc;
    return TRUE;
}

void CMenuCommandTable::Clear()
{
    for (auto& pair : m_entries)
        delete pair.second;
    m_entries.clear();
    m_wNext = m_wFirst;
}
