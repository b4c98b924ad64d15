#include "TickBARowList.h"

// A new list asks its grid for a full relayout.
CTickBARowList::CTickBARowList() : m_bWider(FALSE), m_bRelayout(FALSE)
{
    Reset();
}

CTickBARowList::~CTickBARowList()
{
    Reset();
}

void CTickBARowList::Reset()
{
    m_texts.clear();
    m_bWider = FALSE;
    m_bRelayout = TRUE;
}

BOOL CTickBARowList::Lookup(int nField, CString& strText) const
{
    const auto it = m_texts.find(nField);
    if (it == m_texts.end())
        return FALSE;
    strText = it->second;
    return TRUE;
}

void CTickBARowList::Store(int nField, const CString& strText)
{
    m_texts[nField] = strText;
}

BOOL CTickBARowList::Widen(int nField, const CString& strText)
{
    CString& strHeld = m_texts[nField];
    if (strText.GetLength() <= strHeld.GetLength())
        return FALSE;
    strHeld = strText;
    m_bWider = TRUE;
    return TRUE;
}
