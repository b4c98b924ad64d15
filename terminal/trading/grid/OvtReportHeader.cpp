/*
 * Lays out and paints a report header whose columns can sit under shared group captions. Layout
 * and painting go through the same pass in DrawGrouped, so the rectangles stored in the columns
 * match what is painted. Without groups each visible column takes the full height. With groups,
 * neighbouring columns of one group are collected into a pending rectangle, which is captioned
 * when the run ends. The header owns its groups through raw pointers in m_groups and frees them on
 * destruction, so pointers from AddGroup and GetGroup must not outlive it or be deleted by
 * callers.
 */
#include "OvtReportHeader.h"

#include <algorithm>
#include <new>

#include "OvtRepPaintMgr.h"
#include "OvtReportCol.h"

IMPLEMENT_DYNAMIC(COvtReportHeader, COvtHeaderBase)

COvtReportHeader::COvtReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nRows)
    : COvtHeaderBase(pControl, pColumns), m_nRows(nRows)
{
    SetAutoColumnSizing(FALSE);
}

COvtReportHeader::~COvtReportHeader()
{
    for (COvtHeaderGroup* pGroup : m_groups)
        delete pGroup;
}

COvtHeaderGroup* COvtReportHeader::AddGroup(LPCTSTR lpszCaption)
{
    COvtHeaderGroup* pGroup = new (std::nothrow) COvtHeaderGroup;
    if (pGroup == NULL)
        return NULL;
    pGroup->m_strCaption = lpszCaption != NULL ? lpszCaption : "";
    m_groups.push_back(pGroup);
    return pGroup;
}

COvtHeaderGroup* COvtReportHeader::GetGroup(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetGroupCount() ? m_groups[(size_t)nIndex] : NULL;
}

int COvtReportHeader::FindGroupOfItem(UINT nItemIndex) const
{
    for (size_t g = 0; g < m_groups.size(); ++g)
    {
        const CUIntArray& items = m_groups[g]->m_arrItems;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            if (items[i] == nItemIndex)
                return (int)g;
    }
    return -1;
}

BOOL COvtReportHeader::DrawGroupCaption(CDC* pDC, int nGroup, CRect rc)
{
    // The caption needs this grid's own paint manager class. The downcast gives null for another
    // class, and then nothing is drawn and the result is FALSE.
    COvtRepPaintMgr* pPaint = m_pControl != NULL ? DYNAMIC_DOWNCAST(COvtRepPaintMgr, m_pControl->GetPaintManager()) : NULL;
    COvtHeaderGroup* pGroup = GetGroup(nGroup);
    if (pDC == NULL || pGroup == NULL || pPaint == NULL)
        return FALSE;
    pPaint->DrawGroupCaption(pDC, rc, pGroup->m_strCaption);
    return TRUE;
}

namespace
{
// Applied when groups exist: a column of another class is then collapsed like a hidden one. The
// ungrouped path does not make this test.
BOOL IsGridColumn(CXTPReportColumn* pColumn)
{
    return pColumn != NULL && pColumn->IsKindOf(RUNTIME_CLASS(COvtReportCol));
}
} // namespace

void COvtReportHeader::LayoutColumns(CRect rcHeader)
{
    DrawGrouped(NULL, rcHeader);
}

void COvtReportHeader::DrawGrouped(CDC* pDC, CRect rcHeader)
{
    CXTPReportPaintManager* pPaint = m_pControl != NULL ? m_pControl->GetPaintManager() : NULL;
    // A missing paint manager matters only when painting; a layout pass can go on without one.
    if (m_pColumns == NULL || (pDC != NULL && pPaint == NULL))
        return;
    if (pDC != NULL)
        pPaint->FillHeaderControl(pDC, rcHeader);
    int x = rcHeader.left;
    if (m_groups.empty())
    {
        for (int i = 0; i < m_pColumns->GetCount(); ++i)
        {
            CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
            if (!pColumn->IsVisible())
            {
                // A hidden column gets an empty rectangle at the current x, replacing the one from
                // an earlier layout, and x does not advance.
                pColumn->SetRect(CRect(x, rcHeader.top, x, rcHeader.top));
                continue;
            }
            const CRect rc(x, rcHeader.top, x + pColumn->GetWidth(), rcHeader.bottom);
            pColumn->SetRect(rc);
            if (pDC != NULL && rc.Height() > 0)
                pPaint->DrawColumn(pDC, pColumn, this, rc);
            x += pColumn->GetWidth();
        }
        return;
    }
    // A header 40 high with two rows gives 20 per row. The lower bound of 1 keeps a zero or
    // negative row count from being used as the divisor.
    const int nRowHeight = rcHeader.Height() / std::max(1, m_nRows);
    int nPending = -1;
    CRect rcPending(0, 0, 0, 0);
    // Ends the current run of grouped columns. The group rectangle gives up its bottom row to the
    // column captions: 0 to 40 with rows of 20 becomes 0 to 20. Resetting nPending makes a
    // repeated call harmless.
    auto drawPending = [&]() {
        if (nPending < 0)
            return;
        CRect rcGroup = rcPending;
        rcGroup.bottom -= nRowHeight;
        if (pDC != NULL)
            DrawGroupCaption(pDC, nPending, rcGroup);
        nPending = -1;
    };
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!IsGridColumn(pColumn) || !pColumn->IsVisible())
        {
            // The pending run stays open here, so a hidden column between two members of a group
            // does not split their caption.
            pColumn->SetRect(CRect(x, rcHeader.top, x, rcHeader.top));
            continue;
        }
        const CRect rcFull(x, rcHeader.top, x + pColumn->GetWidth(), rcHeader.bottom);
        // A negative item index is screened out first, since the cast to UINT would turn it into a
        // large positive one.
        const int nGroup = pColumn->GetItemIndex() >= 0 ? FindGroupOfItem((UINT)pColumn->GetItemIndex()) : -1;
        CRect rcCaption = rcFull;
        if (nGroup < 0)
            drawPending();
        else
        {
            if (nGroup == nPending)
                rcPending.UnionRect(rcPending, rcFull);
            else
            {
                // A group interrupted by an ungrouped column or another group starts a new run, so
                // its caption is drawn once for each run.
                drawPending();
                nPending = nGroup;
                rcPending = rcFull;
            }
            rcCaption.top = rcFull.bottom - nRowHeight;
        }
        pColumn->SetRect(rcCaption);
        if (pDC != NULL && rcCaption.Height() > 0)
            pPaint->DrawColumn(pDC, pColumn, this, rcCaption);
        x += pColumn->GetWidth();
    }
    // No later column closes a run that reaches the last column, so it is closed here.
    drawPending();
}
