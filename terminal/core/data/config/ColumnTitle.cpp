/*
 * Holds one column title taken from a title manager and answers questions about its columns, lines
 * and fields. The select methods first give back the held title, then ask the manager for another
 * and fall back to its default title. The getters read the held title and return zero or an empty
 * string while none is held.
 */
#include "ColumnTitle.h"

#include "ovTitle.h"

#include <cstring>

CColumnTitle::CColumnTitle(COVTitleMgr* pTitleMgr, CWnd* pOwner)
    : m_pTitle(NULL), m_pOwner(pOwner), m_pTitleMgr(pTitleMgr)
{
}

CColumnTitle::~CColumnTitle()
{
    Release();
}

void CColumnTitle::Release()
{
    if (m_pTitle != NULL)
        m_pTitle->Release();
    m_pTitle = NULL;
}

BOOL CColumnTitle::SelectDefault()
{
    Release();
    if (m_pTitleMgr != NULL)
        m_pTitleMgr->GetDefault(&m_pTitle);
    return m_pTitle != NULL;
}

// An index out of range ends in the default title, so TRUE means that some title is held, not that
// it is the one asked for.
BOOL CColumnTitle::SelectByIndex(int nIndex)
{
    Release();
    if (m_pTitleMgr != NULL && nIndex >= 0 && nIndex < m_pTitleMgr->GetCount() &&
        m_pTitleMgr->GetTitle(nIndex, &m_pTitle) && m_pTitle != NULL)
        return TRUE;
    return SelectDefault();
}

BOOL CColumnTitle::SelectByID(const CString& strID)
{
    Release();
    if (m_pTitleMgr != NULL && m_pTitleMgr->GetTitle(strID, &m_pTitle) && m_pTitle != NULL)
        return TRUE;
    return SelectDefault();
}

// Looks the held ID up again in the manager and compares the contents; FALSE also covers a title
// the manager no longer finds.
BOOL CColumnTitle::IsCurrent() const
{
    if (m_pTitleMgr == NULL || m_pTitle == NULL)
        return FALSE;
    COVTitle* pNow = NULL;
    if (!m_pTitleMgr->GetTitle(m_pTitle->GetID(), &pNow) || pNow == NULL)
        return FALSE;
    const BOOL bSame = strcmp(pNow->GetID(), m_pTitle->GetID()) == 0 && !(*pNow != *m_pTitle);
    // The lookup filled pNow with a title of its own, released only after the comparison has read
    // it.
    pNow->Release();
    return bSame;
}

CString CColumnTitle::GetID() const
{
    return m_pTitle != NULL ? m_pTitle->GetID() : CString();
}

int CColumnTitle::GetColumnCount() const
{
    return m_pTitle != NULL ? m_pTitle->GetCount() : 0;
}

// Finds the lowest line on which some column has a positive field ID. A single column with fields
// {5, 0, 7} gives 3, since the gap in the middle still counts as a line.
int CColumnTitle::GetLineCount() const
{
    int nLines = 0;
    OVTitleField f = {{-1, -1, -1}};
    if (m_pTitle == NULL || m_pTitle->GetCount() <= 0)
        return 0;
    for (int c = 0; c < m_pTitle->GetCount() && nLines < 3; ++c)
    {
        if (!m_pTitle->GetTitleField(c, &f))
            return 0;
        for (int i = nLines; i < 3; ++i)
            if (f.nField[i] > 0)
                nLines = i + 1;
    }
    return nLines;
}

int CColumnTitle::GetFieldID(int nLine, int nColumn) const
{
    OVTitleField f = {{-1, -1, -1}};
    if (m_pTitle == NULL || nLine < 0 || nColumn < 0 || nColumn >= m_pTitle->GetCount() ||
        !m_pTitle->GetTitleField(nColumn, &f))
        return 0;
    for (int i = nLine > 2 ? 2 : nLine; i >= 0; --i)
        if (f.nField[i] > 0)
            return f.nField[i];
    return 0;
}

int CColumnTitle::GetFieldName(int nLine, int nColumn, char* pszBuffer, int nSize) const
{
    const int nField = GetFieldID(nLine, nColumn);
    if (nField == 0 || m_pTitle == NULL)
        return 0;
    return m_pTitle->GetFieldName(nField, pszBuffer, nSize);
}

int CColumnTitle::GetCycleTime() const
{
    return m_pTitle != NULL ? m_pTitle->GetCycleTime() : 0;
}
