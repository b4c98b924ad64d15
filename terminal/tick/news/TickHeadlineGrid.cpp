/*
 * Hands each row to the base cell drawing except the selected one, which gets FillRow with colour
 * 35.
 */
#include "TickHeadlineGrid.h"

#include "NewsGridColors.h"

namespace {
const int kColorRefreshBG = 35;
} // namespace

CTickHeadlineGrid::CTickHeadlineGrid()
{
}

CTickHeadlineGrid::~CTickHeadlineGrid()
{
}

void CTickHeadlineGrid::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    // With top row 5, nRow 2 is item 7.
    const int nItem = GetTopRow() + nRow;
    if (pRowRect == NULL || pDC == NULL || nItem >= GetItemCount())
        return;
    if (nItem != GetSelectedRow())
    {
        CHeadlineGrid::DrawRowCells(nRow, pRowRect, pDC);
        return;
    }
    FillRow(nRow, pRowRect, pDC, kColorRefreshBG);
}
