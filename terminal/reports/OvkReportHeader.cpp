/*
 * Lays out and paints the report header, with an optional caption band above columns that belong
 * to a group. Draw first calls LayoutColumns, which stores a rectangle in each column, shifted by
 * the control's horizontal offset, and then paints the columns from those rectangles. Neighbouring
 * columns of one group are gathered into a run, and the paint manager draws one caption over it.
 * Groups are added with AddGroup and belong to the header.
 */
#include "OvkReportHeader.h"

#include <algorithm>

#include "OvkReportCtrl.h"
#include "OvkReportPaintManager.h"

IMPLEMENT_DYNAMIC(COvkReportHeader, CXTPReportHeader)

COvkReportHeader::COvkReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nHeaderRows)
    : CXTPReportHeader(pControl, pColumns), m_nHeaderRows(nHeaderRows < 1 ? 1 : nHeaderRows), m_rcHeader(0, 0, 0, 0)
{
    // The grid fits its columns itself.
    SetAutoColumnSizing(FALSE);
    AllowColumnSort(FALSE);
}

COvkReportHeader::~COvkReportHeader()
{
    for (Group* pGroup : m_groups)
        delete pGroup;
}

// The caller fills the returned array with the item indexes of the group's columns. Each Group is
// a separate heap object, so the pointer survives later AddGroup calls and lasts until the header
// is destroyed.
CArray<int, int>* COvkReportHeader::AddGroup(LPCTSTR lpszCaption)
{
    Group* pGroup = new Group;
    pGroup->strCaption = lpszCaption != NULL ? lpszCaption : "";
    m_groups.push_back(pGroup);
    return &pGroup->items;
}

// Returns the first group that lists the item index, or -1 for a column outside the groups.
int COvkReportHeader::FindGroup(int nItemIndex) const
{
    for (size_t g = 0; g < m_groups.size(); ++g)
    {
        const CArray<int, int>& items = m_groups[g]->items;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            if (items[i] == nItemIndex)
                return (int)g;
    }
    return -1;
}

int COvkReportHeader::GetHScrollOffset() const
{
    const COvkReportCtrl* pCtrl = dynamic_cast<const COvkReportCtrl*>(m_pControl);
    return pCtrl != NULL ? pCtrl->GetHScrollOffset() : 0;
}

void COvkReportHeader::LayoutColumns(CRect rcHeader)
{
    if (m_pColumns == NULL)
        return;
    rcHeader.OffsetRect(-GetHScrollOffset(), 0);
    m_rcHeader = rcHeader;
    // With a height of 40 and 2 header rows a caption row is 20, so a grouped column starts 20
    // below the top. With 1 row it keeps the full height and no room is left for a group caption.
    const int cyRow = std::max(1, rcHeader.Height() / m_nHeaderRows);
    int x = rcHeader.left;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        const int cx = pColumn->IsVisible() ? pColumn->GetWidth() : 0;
        CRect rc(x, rcHeader.top, x + cx, rcHeader.bottom);
        // A column of a group has the bottom caption row only.
        if (!m_groups.empty() && FindGroup(pColumn->GetItemIndex()) >= 0)
            rc.top = std::max((int)rcHeader.top, (int)rcHeader.bottom - cyRow);
        pColumn->SetRect(rc);
        x += cx;
    }
}

void COvkReportHeader::Draw(CDC* pDC, CRect rcHeader)
{
    COvkReportPaintManager* pPaint =
        m_pControl != NULL ? dynamic_cast<COvkReportPaintManager*>(m_pControl->GetPaintManager()) : NULL;
    CXTPReportPaintManager* pKitPaint = m_pControl != NULL ? m_pControl->GetPaintManager() : NULL;
    if (pDC == NULL || pKitPaint == NULL || m_pColumns == NULL)
        return;
    LayoutColumns(rcHeader);
    pKitPaint->FillHeaderControl(pDC, m_rcHeader);
    m_drawnGroups.clear();
    const int cyRow = std::max(1, m_rcHeader.Height() / m_nHeaderRows);

    int nRunGroup = -1;
    CRect rcRun(0, 0, 0, 0);
    // Closes the open run, drawing and recording its caption; with no run open there is nothing to
    // draw.
    auto flush = [&]() {
        if (nRunGroup >= 0 && pPaint != NULL)
        {
            CRect rcGroup(rcRun.left, m_rcHeader.top, rcRun.right, m_rcHeader.bottom - cyRow);
            pPaint->DrawGroupCaption(pDC, rcGroup, m_groups[(size_t)nRunGroup]->strCaption);
            m_drawnGroups.push_back(std::make_pair(nRunGroup, rcGroup));
        }
        nRunGroup = -1;
    };
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        const CRect rc = pColumn->GetRect();
        const int nGroup = m_groups.empty() ? -1 : FindGroup(pColumn->GetItemIndex());
        // A change of group closes the run, so a group split by a foreign column gets a caption
        // over each part. Hidden columns were skipped above and do not split it.
        if (nGroup != nRunGroup)
        {
            flush();
            if (nGroup >= 0)
            {
                nRunGroup = nGroup;
                rcRun = rc;
            }
        }
        else if (nGroup >= 0)
        {
            rcRun.right = rc.right;
        }
        if (m_rcHeader.Height() > 0)
            pKitPaint->DrawColumn(pDC, pColumn, this, rc);
    }
    // A group among the rightmost columns has its caption too.
    flush();
}
