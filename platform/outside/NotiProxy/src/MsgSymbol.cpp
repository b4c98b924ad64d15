/*
 * Keeps the lines of a two-key report together with what the last delivery changed: a run of new
 * lines and a list of rewritten indexes.
 */
#include "MsgSymbol.h"

CMsgSymbol::CMsgSymbol() : m_nFirstNew(0), m_nNewCount(0)
{
}

CMsgSymbol::CMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2) : m_nFirstNew(0), m_nNewCount(0)
{
    SetKeys(pszKey1, pszKey2);
}

void CMsgSymbol::SetKeys(LPCTSTR pszKey1, LPCTSTR pszKey2)
{
    m_strKey1 = pszKey1 != NULL ? pszKey1 : "";
    m_strKey2 = pszKey2 != NULL ? pszKey2 : "";
}

CString CMsgSymbol::GetLine(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLineCount() ? m_arrLines[nIndex] : CString();
}

BOOL CMsgSymbol::IsIndexUpdated(int nIndex) const
{
    for (INT_PTR i = 0; i < m_arrUpdated.GetSize(); ++i) {
        if ((int)m_arrUpdated[i] == nIndex)
            return TRUE;
    }
    return FALSE;
}

void CMsgSymbol::AppendLines(const CStringArray& arrLines)
{
    // Taken before the append, so it is the index of the first added line: with 2 lines held it is
    // 2.
    m_nFirstNew = GetLineCount();
    m_nNewCount = (int)arrLines.GetSize();
    m_arrLines.Append(arrLines);
    m_arrUpdated.RemoveAll();
}

void CMsgSymbol::AppendLine(LPCTSTR pszLine)
{
    CStringArray arr;
    arr.Add(pszLine != NULL ? pszLine : "");
    AppendLines(arr);
}

BOOL CMsgSymbol::UpdateLine(int nIndex, LPCTSTR pszLine)
{
    if (nIndex < 0 || nIndex >= GetLineCount())
        return FALSE;
    m_arrLines[nIndex] = pszLine != NULL ? pszLine : "";
    // One past the last line, to go with a new count of 0.
    m_nFirstNew = GetLineCount();
    m_nNewCount = 0;
    m_arrUpdated.RemoveAll();
    m_arrUpdated.Add((DWORD)nIndex);
    return TRUE;
}

void CMsgSymbol::MarkUpdated(int nIndex)
{
    // The search keeps duplicates out, so GetUpdatedCount counts distinct lines.
    if (nIndex >= 0 && nIndex < GetLineCount() && !IsIndexUpdated(nIndex))
        m_arrUpdated.Add((DWORD)nIndex);
}
