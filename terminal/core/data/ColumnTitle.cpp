/*
 * Chooses a column title set: the requested ID if the title manager has it, otherwise the
 * manager's default.
 */
#include "ColumnTitle.h"

#include "ovTitle.h"

CColumnTitle::CColumnTitle(COVTitleMgr* pTitleMgr) : m_pTitleMgr(pTitleMgr) {}
CColumnTitle::~CColumnTitle() {}

BOOL CColumnTitle::SelectByID(const CString& strID)
{
    m_strID.Empty();
    if (m_pTitleMgr == NULL)
        return FALSE;
    if (!strID.IsEmpty() && m_pTitleMgr->HasTitleSet(strID))
        m_strID = strID;
    else
        m_pTitleMgr->GetDefaultTitleID(m_strID);
    // Empty when there is no default either.
    return !m_strID.IsEmpty();
}
