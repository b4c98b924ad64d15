/*
 * Keeps the columns of a report and the orders that name some of them as sort or group keys.
 * CXTPReportColumns owns its columns and gives each a pointer back to itself; a column finds its
 * index, its control and whether it is sorted or grouped through that pointer, and is none of
 * these while unattached. The orders only borrow columns, so a column must leave them, and the
 * control's edit and focus, before it is deleted.
 */
#include "XTPReportControl.h"

#include <algorithm>

// Dynamic creation uses the constructor without arguments, so that one must leave a complete
// column behind.
IMPLEMENT_DYNCREATE(CXTPReportColumn, CCmdTarget)

CXTPReportColumn::CXTPReportColumn()
    : m_pColumns(NULL), m_nItemIndex(0), m_nWidth(0), m_bAutoSize(TRUE), m_nIconID(XTP_REPORT_NOICON),
      m_bSortable(TRUE), m_bVisible(TRUE), m_bEditable(TRUE), m_nAlignment(DT_LEFT), m_nHeaderAlignment(DT_LEFT),
      m_nFooterAlignment(DT_LEFT), m_bSortIncreasing(TRUE), m_bPressed(FALSE), m_rcColumn(0, 0, 0, 0),
      m_pEditOptions(new CXTPReportRecordItemEditOptions)
{
}

CXTPReportColumn::CXTPReportColumn(int nItemIndex, LPCTSTR lpszCaption, int nWidth, BOOL bAutoSize, int nIconID,
                                   BOOL bSortable, BOOL bVisible)
    : CXTPReportColumn()
{
    // The delegated constructor has already set the defaults and allocated the edit options; only
    // the given values are replaced here.
    m_nItemIndex = nItemIndex;
    m_strCaption = lpszCaption != NULL ? lpszCaption : "";
    SetWidth(nWidth);
    m_bAutoSize = bAutoSize;
    m_nIconID = nIconID;
    m_bSortable = bSortable;
    m_bVisible = bVisible;
}

CXTPReportColumn::~CXTPReportColumn()
{
    delete m_pEditOptions;
}

CXTPReportRecordItemEditOptions* CXTPReportColumn::ResetEditOptions()
{
    // A pointer taken earlier to the edit options dangles after this; callers must go on with the
    // returned one.
    delete m_pEditOptions;
    m_pEditOptions = new CXTPReportRecordItemEditOptions;
    return m_pEditOptions;
}

BOOL CXTPReportColumn::IsSorted() const
{
    // No flag is stored: membership of the sort order is the state, so changing the order is
    // enough to change the answer.
    return m_pColumns != NULL && m_pColumns->GetSortOrder()->IndexOf(this) >= 0;
}

BOOL CXTPReportColumn::IsGrouped() const
{
    return m_pColumns != NULL && m_pColumns->GetGroupsOrder()->IndexOf(this) >= 0;
}

CXTPReportControl* CXTPReportColumn::GetControl() const
{
    return m_pColumns != NULL ? m_pColumns->GetControl() : NULL;
}

int CXTPReportColumn::GetIndex() const
{
    // The index counts hidden columns too, unlike the positions GetVisibleAt takes.
    return m_pColumns != NULL ? m_pColumns->IndexOf(this) : -1;
}

CXTPReportColumn* CXTPReportColumnOrder::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_columns[(size_t)nIndex] : NULL;
}

int CXTPReportColumnOrder::IndexOf(const CXTPReportColumn* pColumn) const
{
    const auto it = std::find(m_columns.begin(), m_columns.end(), pColumn);
    return it != m_columns.end() ? (int)(it - m_columns.begin()) : -1;
}

void CXTPReportColumnOrder::Add(CXTPReportColumn* pColumn)
{
    // A column stands at most once in an order, since its position is its rank among the keys.
    if (pColumn != NULL && IndexOf(pColumn) < 0)
        m_columns.push_back(pColumn);
}

void CXTPReportColumnOrder::RemoveAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_columns.erase(m_columns.begin() + nIndex);
}

CXTPReportColumns::CXTPReportColumns(CXTPReportControl* pControl) : m_pControl(pControl) {}

CXTPReportColumns::~CXTPReportColumns()
{
    // Clear calls back into the control, so the control must still be able to end an edit while it
    // deletes its columns.
    Clear();
}

CXTPReportColumn* CXTPReportColumns::Add(CXTPReportColumn* pColumn)
{
    // A column belongs to one set for life. On a null result nothing was taken over and the caller
    // still owns the column.
    if (pColumn == NULL || pColumn->m_pColumns != NULL)
        return NULL;
    m_columns.push_back(pColumn);
    pColumn->m_pColumns = this;
    return pColumn;
}

CXTPReportColumn* CXTPReportColumns::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_columns[(size_t)nIndex] : NULL;
}

int CXTPReportColumns::IndexOf(const CXTPReportColumn* pColumn) const
{
    const auto it = std::find(m_columns.begin(), m_columns.end(), pColumn);
    return it != m_columns.end() ? (int)(it - m_columns.begin()) : -1;
}

CXTPReportColumn* CXTPReportColumns::Find(int nItemIndex) const
{
    // If two columns share an item index, the first in display order is found.
    for (CXTPReportColumn* pColumn : m_columns)
        if (pColumn->GetItemIndex() == nItemIndex)
            return pColumn;
    return NULL;
}

int CXTPReportColumns::GetVisibleColumnsCount() const
{
    int n = 0;
    for (CXTPReportColumn* pColumn : m_columns)
        if (pColumn->IsVisible())
            ++n;
    return n;
}

CXTPReportColumn* CXTPReportColumns::GetVisibleAt(int nIndex) const
{
    // The index is counted down on visible columns only. With A hidden and B and C visible, index
    // 1 skips A, drops to 0 at B and returns C. A negative or too large index ends in null.
    for (CXTPReportColumn* pColumn : m_columns)
        if (pColumn->IsVisible() && nIndex-- == 0)
            return pColumn;
    return NULL;
}

BOOL CXTPReportColumns::ChangeColumnOrder(int nNewIndex, int nOldIndex)
{
    if (nOldIndex < 0 || nOldIndex >= GetCount() || nNewIndex < 0 || nNewIndex >= GetCount())
        return FALSE;
    CXTPReportColumn* pColumn = m_columns[(size_t)nOldIndex];
    // The new index is the column's final position. Moving 0 to 2 in A B C D leaves B C D after
    // the erase, and the insert gives B C A D. The insert stays in range because the shortened
    // list can still be added to at its end.
    m_columns.erase(m_columns.begin() + nOldIndex);
    m_columns.insert(m_columns.begin() + nNewIndex, pColumn);
    return TRUE;
}

void CXTPReportColumns::Remove(CXTPReportColumn* pColumn)
{
    const int nIndex = IndexOf(pColumn);
    if (nIndex < 0)
        return;
    // no edit may outlive its column
    if (m_pControl != NULL)
        m_pControl->EditItem(NULL);
    m_sortOrder.Remove(pColumn);
    m_groupsOrder.Remove(pColumn);
    m_columns.erase(m_columns.begin() + nIndex);
    // The focus is dropped before the delete, as the control would otherwise keep a pointer to a
    // column that is gone.
    if (m_pControl != NULL && m_pControl->GetFocusedColumn() == pColumn)
        m_pControl->SetFocusedColumn(NULL);
    delete pColumn;
}

void CXTPReportColumns::Clear()
{
    m_sortOrder.Clear();
    m_groupsOrder.Clear();
    if (m_pControl != NULL)
    {
        m_pControl->EditItem(NULL);
        m_pControl->SetFocusedColumn(NULL);
    }
    std::vector<CXTPReportColumn*> columns;
    // The list is emptied before the first delete, so a lookup made meanwhile finds no column
    // instead of one already deleted.
    columns.swap(m_columns);
    for (CXTPReportColumn* pColumn : columns)
        delete pColumn;
}

CXTPReportHeader* CXTPReportColumns::GetReportHeader() const
{
    return m_pControl != NULL ? m_pControl->GetReportHeader() : NULL;
}
