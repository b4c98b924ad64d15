/*
 * Hands out command IDs from an inclusive range and keeps a link, text and description for each.
 * SetRange must come first and drops existing entries; here IDs are freed only all together, by
 * Clear.
 */
#include "CommandIdPool.h"

void CCommandIdPool::SetRange(UINT nFirst, UINT nLast)
{
    m_nFirst = nFirst;
    // A reversed range shrinks to one ID: 50 to 40 leaves just 50.
    m_nLast = nLast >= nFirst ? nLast : nFirst;
    Clear();
}

void CCommandIdPool::Clear()
{
    m_entries.clear();
    m_nNext = m_nFirst;
}

UINT CCommandIdPool::Allocate(LPCTSTR pszLink, LPCTSTR pszText, LPCTSTR pszDesc)
{
    if (m_nFirst == 0)
        return 0;
    const UINT nSize = m_nLast - m_nFirst + 1;
    if (m_entries.size() >= nSize)
        return 0;
    // The search resumes after the last ID given and wraps: in 100 to 102, the ID after 102 is 100
    // again, if free.
    UINT nID = m_nNext < m_nFirst || m_nNext > m_nLast ? m_nFirst : m_nNext;
    for (UINT n = 0; n < nSize; n++)
    {
        if (m_entries.find(nID) == m_entries.end())
        {
            m_entries[nID] = Entry{pszLink != NULL ? pszLink : "", pszText != NULL ? pszText : "",
                                   pszDesc != NULL ? pszDesc : ""};
            m_nNext = nID < m_nLast ? nID + 1 : m_nFirst;
            return nID;
        }
        nID = nID < m_nLast ? nID + 1 : m_nFirst;
    }
    return 0;
}

const CCommandIdPool::Entry* CCommandIdPool::Find(UINT nID) const
{
    auto it = m_entries.find(nID);
    return it != m_entries.end() ? &it->second : nullptr;
}

BOOL CCommandIdPool::Lookup(UINT nID, CString& strLink, CString& strText, CString& strDesc) const
{
    const Entry* pEntry = Find(nID);
    if (pEntry == nullptr)
        return FALSE;
    strLink = pEntry->strLink;
    strText = pEntry->strText;
    strDesc = pEntry->strDesc;
    return TRUE;
}
