/*
 * Adds a third, unsorted state to caption clicks by comparing the sort column before and after a
 * click. NoteSortColumn must run before the base class handles the click, and
 * ClearSortOnThirdClick after it.
 */
#include "OvtHeaderBase.h"

IMPLEMENT_DYNAMIC(COvtHeaderBase, CXTPReportHeader)

COvtHeaderBase::COvtHeaderBase(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : CXTPReportHeader(pControl, pColumns), m_pSortColumn(NULL), m_bSortAscending(TRUE)
{
}

COvtHeaderBase::~COvtHeaderBase() {}

void COvtHeaderBase::DrawGroupByControl(CDC* pDC, CRect rcGroupBy)
{
    CXTPReportHeader::DrawGroupByControl(pDC, rcGroupBy);
}

void COvtHeaderBase::NoteSortColumn()
{
    CXTPReportColumnOrder* pOrder = m_pColumns != NULL ? m_pColumns->GetSortOrder() : NULL;
    // Sorting by several columns is treated like no sorting, so no third click is detected for it.
    if (pOrder != NULL && pOrder->GetCount() == 1)
    {
        m_pSortColumn = pOrder->GetAt(0);
        m_bSortAscending = m_pSortColumn->IsSortedIncreasing();
    }
    else
    {
        m_pSortColumn = NULL;
        m_bSortAscending = TRUE;
    }
}

BOOL COvtHeaderBase::ClearSortOnThirdClick()
{
    CXTPReportColumnOrder* pOrder = m_pColumns != NULL ? m_pColumns->GetSortOrder() : NULL;
    // Noted descending and now ascending on the same column is the third click; a first click on
    // another column fails the pointer comparison.
    if (pOrder == NULL || pOrder->GetCount() != 1 || m_pSortColumn == NULL || pOrder->GetAt(0) != m_pSortColumn ||
        m_bSortAscending || !m_pSortColumn->IsSortedIncreasing())
        return FALSE;
    pOrder->Clear();
    m_pSortColumn = NULL;
    m_bSortAscending = TRUE;
    if (m_pControl != NULL)
        m_pControl->Populate();
    return TRUE;
}

// Needed when columns are cleared, as the remembered pointer is not owned here and would outlive
// its column.
void COvtHeaderBase::ForgetSortState()
{
    m_pSortColumn = NULL;
    m_bSortAscending = TRUE;
}
