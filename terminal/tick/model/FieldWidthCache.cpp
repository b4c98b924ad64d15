/*
 * Holds one text per field and raises a flag when a longer one replaces it, while a reset empties
 * the texts and requests a new layout.
 */
#include "FieldWidthCache.h"

// A new cache asks its grid for a full relayout.
CFieldWidthCache::CFieldWidthCache() : m_bWider(FALSE), m_bRelayout(FALSE)
{
    Reset();
}

CFieldWidthCache::~CFieldWidthCache()
{
    Reset();
}

void CFieldWidthCache::Reset()
{
    m_texts.clear();
    m_bWider = FALSE;
    m_bRelayout = TRUE;
}

BOOL CFieldWidthCache::Lookup(int nField, CString& strText) const
{
    const auto it = m_texts.find(nField);
    if (it == m_texts.end())
        return FALSE;
    strText = it->second;
    return TRUE;
}

void CFieldWidthCache::Store(int nField, const CString& strText)
{
    m_texts[nField] = strText;
}

// Compares character counts, not pixels. An unknown field gets an empty entry, which Lookup then
// finds.
BOOL CFieldWidthCache::Widen(int nField, const CString& strText)
{
    CString& strHeld = m_texts[nField];
    if (strText.GetLength() <= strHeld.GetLength())
        return FALSE;
    strHeld = strText;
    m_bWider = TRUE;
    return TRUE;
}
