/*
 * Rows of a report form a tree: a row can hold a child list, and an owning list stamps its parent
 * row on what it takes in, which is the link the depth count climbs. Focus and selection are not
 * stored in the row but asked of the control given to InitRow. An item's rectangle combines the
 * column's left and right with the row's top and bottom, and hit testing uses those same
 * rectangles.
 */
#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportRow, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportGroupRow, CXTPReportRow)

CXTPReportRow::CXTPReportRow()
    : m_pControl(NULL), m_pRecord(NULL), m_pParentRow(NULL), m_pChilds(NULL), m_nIndex(-1), m_rcRow(0, 0, 0, 0)
{
}

CXTPReportRow::~CXTPReportRow()
{
    delete m_pChilds;
}

void CXTPReportRow::InitRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord)
{
    m_pControl = pControl;
    m_pRecord = pRecord;
}

CXTPReportRows* CXTPReportRow::GetChilds()
{
    // Made on first use, so a leaf row carries no list; HasChildren tests the pointer itself and
    // creates nothing.
    if (m_pChilds == NULL)
        m_pChilds = new CXTPReportRows(TRUE, this);
    return m_pChilds;
}

BOOL CXTPReportRow::HasChildren() const
{
    return m_pChilds != NULL && m_pChilds->GetCount() > 0;
}

int CXTPReportRow::GetTreeDepth() const
{
    int n = 0;
    // Counts the parent links above this row: a top-level row gives 0, its grandchild 2.
    for (const CXTPReportRow* p = m_pParentRow; p != NULL; p = p->m_pParentRow)
        ++n;
    return n;
}

BOOL CXTPReportRow::IsFocused() const
{
    return m_pControl != NULL && m_pControl->GetFocusedRow() == this;
}

BOOL CXTPReportRow::IsSelected() const
{
    return m_pControl != NULL && m_pControl->GetSelectedRows()->Contains(this);
}

void CXTPReportRow::SetSelected(BOOL bSelected)
{
    if (m_pControl == NULL)
        return;
    if (bSelected)
        m_pControl->GetSelectedRows()->Add(this);
    else
        m_pControl->GetSelectedRows()->Remove(this);
}

CRect CXTPReportRow::GetItemRect(const CXTPReportColumn* pColumn) const
{
    if (pColumn == NULL || !pColumn->IsVisible())
        return CRect(0, 0, 0, 0);
    const CRect rcColumn = pColumn->GetRect();
    // For a column from 0 to 100, depth 2 and an indent of 16, the left edge moves to 32. The min
    // below stops it at the right edge, so a narrow column ends with zero width, not a negative
    // one.
    CRect rc(rcColumn.left, m_rcRow.top, rcColumn.right, m_rcRow.bottom);
    // The first column leaves room for the tree indent of grouped rows.
    if (m_pControl != NULL && m_pControl->GetColumns()->GetVisibleAt(0) == pColumn && m_pControl->GetPaintManager() != NULL)
        rc.left = std::min(rc.right, rc.left + GetTreeDepth() * m_pControl->GetPaintManager()->m_nTreeIndent);
    return rc;
}

CXTPReportRecordItem* CXTPReportRow::HitTest(CPoint ptPoint, CRect* pRectItem, CXTPReportColumn** ppColumn) const
{
    if (m_pControl == NULL || m_pRecord == NULL || !m_rcRow.PtInRect(ptPoint))
        return NULL;
    CXTPReportColumns* pColumns = m_pControl->GetColumns();
    for (int i = 0; i < pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        const CRect rc = GetItemRect(pColumn);
        // A point on a shared edge belongs to the right-hand column. A point in the tree indent
        // lies left of the item and does not match it.
        if (ptPoint.x >= rc.left && ptPoint.x < rc.right)
        {
            // Both outputs are optional and stay untouched on a miss.
            if (pRectItem != NULL)
                *pRectItem = rc;
            if (ppColumn != NULL)
                *ppColumn = pColumn;
            return m_pRecord->GetItem(pColumn);
        }
    }
    return NULL;
}

CXTPReportRow* CXTPReportRows::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_rows[(size_t)nIndex] : NULL;
}

int CXTPReportRows::Add(CXTPReportRow* pRow)
{
    if (pRow == NULL)
        return -1;
    // Only an owning list sets the parent, so adding a row to a non-owning list leaves its place
    // in the tree alone.
    if (m_bOwner)
        pRow->m_pParentRow = m_pParent;
    m_rows.push_back(pRow);
    return GetCount() - 1;
}

void CXTPReportRows::InsertAt(int nIndex, CXTPReportRow* pRow)
{
    if (pRow == NULL)
        return;
    if (m_bOwner)
        pRow->m_pParentRow = m_pParent;
    // With 3 rows, 9 becomes 3 and appends, while -5 becomes 0.
    nIndex = std::max(0, std::min(nIndex, GetCount()));
    m_rows.insert(m_rows.begin() + nIndex, pRow);
}

int CXTPReportRows::IndexOf(const CXTPReportRow* pRow) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), pRow);
    return it != m_rows.end() ? (int)(it - m_rows.begin()) : -1;
}

void CXTPReportRows::Clear()
{
    std::vector<CXTPReportRow*> rows;
    // Emptied before the deletes, so the list holds no dangling pointers while row destructors
    // run.
    rows.swap(m_rows);
    if (m_bOwner)
        for (CXTPReportRow* pRow : rows)
            delete pRow;
}

CXTPReportRow* CXTPReportSelectedRows::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_rows[(size_t)nIndex] : NULL;
}

BOOL CXTPReportSelectedRows::Contains(const CXTPReportRow* pRow) const
{
    return pRow != NULL && std::find(m_rows.begin(), m_rows.end(), pRow) != m_rows.end();
}

void CXTPReportSelectedRows::Add(CXTPReportRow* pRow)
{
    if (pRow != NULL && !Contains(pRow))
        m_rows.push_back(pRow);
}

void CXTPReportSelectedRows::Remove(const CXTPReportRow* pRow)
{
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), pRow), m_rows.end());
}

void CXTPReportSelectedRows::Select(CXTPReportRow* pRow)
{
    // A null row just clears the selection, since Add ignores it.
    m_rows.clear();
    Add(pRow);
}
