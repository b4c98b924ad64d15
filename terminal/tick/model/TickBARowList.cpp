/*
 * Remembers a text and its width for each field, so that Widen can tell when a new text needs more
 * room. Held texts are measured only when Widen has to compare against them.
 */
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
    strText = it->second.strText;
    return TRUE;
}

void CTickBARowList::Store(int nField, const CString& strText)
{
    Held& held = m_texts[nField];
    held.strText = strText;
    held.nWidth = -1;
}

int CTickBARowList::WidthOf(int nField, const CString& strText) const
{
    return m_measure ? m_measure(nField, strText) : strText.GetLength();
}

BOOL CTickBARowList::Widen(int nField, const CString& strText)
{
    Held& held = m_texts[nField];
    if (strText.IsEmpty() || strText == held.strText)
        return FALSE;
    // A negative width means not measured yet, which is how Store and Remeasure leave it.
    if (held.nWidth < 0)
        held.nWidth = held.strText.IsEmpty() ? 0 : WidthOf(nField, held.strText);
    const int nWidth = WidthOf(nField, strText);
    // Widen only lets the width grow: with 40 held, a text of 35 changes nothing.
    if (nWidth <= held.nWidth)
        return FALSE;
    held.strText = strText;
    held.nWidth = nWidth;
    m_bWider = TRUE;
    return TRUE;
}

void CTickBARowList::SetMeasure(Measure measure)
{
    m_measure = std::move(measure);
    Remeasure();
}

void CTickBARowList::Remeasure()
{
    // Widths from an earlier measure cannot be compared with new ones, but the texts stay valid.
    for (auto& entry : m_texts)
        entry.second.nWidth = -1;
}
