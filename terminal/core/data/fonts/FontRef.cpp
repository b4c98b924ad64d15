/*
 * A slot that holds one counted font entry together with the request that produced it, so a
 * repeated request can be answered by Match without asking the manager.
 */
#include "FontRef.h"

#include "FontEntry.h"

CFontRef::CFontRef() : m_pEntry(NULL), m_nKind(0), m_nSize(0)
{
}

CFontRef::CFontRef(const CFontRef& other) : m_pEntry(NULL), m_nKind(0), m_nSize(0)
{
    *this = other;
}

CFontRef& CFontRef::operator=(const CFontRef& other)
{
    if (this != &other)
        Bind(other.m_pEntry, other.m_nKind, other.m_strFace, other.m_nSize);
    return *this;
}

CFontRef::~CFontRef()
{
    Release();
}

CFontEntry* CFontRef::Match(int nKind, const CString& strFace, int nSize) const
{
    if (m_pEntry == NULL || m_nKind != nKind || m_nSize != nSize || m_strFace != strFace)
        return NULL;
    return m_pEntry;
}

void CFontRef::Bind(CFontEntry* pEntry, int nKind, const CString& strFace, int nSize)
{
    // The new entry is counted first: rebinding to the same entry never drops it to 0.
    if (pEntry != NULL)
        ++pEntry->m_nUseCount;
    Release();
    m_pEntry = pEntry;
    m_nKind = nKind;
    m_strFace = strFace;
    m_nSize = nSize;
}

void CFontRef::Release()
{
    CFontEntry* pEntry = m_pEntry;
    m_pEntry = NULL;
    if (pEntry == NULL)
        return;
    // At 0 an entry the manager still lists stays alive for reuse, and eviction or Clear deletes
    // it later; only an orphan has no other owner and dies here.
    if (--pEntry->m_nUseCount == 0 && pEntry->m_bOrphan)
        delete pEntry;
}
