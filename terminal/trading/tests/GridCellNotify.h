#pragma once
// A notification of the report grid of a view about a cell of a row, as the grid sends it to the
// view: a row button's id, a picker's choice, a changed value.
#include <afxwin.h>

#include "OvtReportCtrl.h"
#include "ViewTitleReport.h"

inline LRESULT NotifyGridCell(CViewTitleReport* pView, int nRow, int nCode, int nItem, int nX = 0)
{
    COvtReportCtrl* pGrid = pView->GetGrid();
    pGrid->Populate();
    XTP_NM_REPORTRECORDITEM nm = {};
    nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_GRID;
    nm.hdr.code = (UINT)nCode;
    nm.pRow = pGrid->GetRows()->GetAt(nRow);
    nm.pColumn = pGrid->GetColumns()->Find(nItem);
    nm.pItem = nm.pRow != NULL ? nm.pRow->GetRecord()->GetItem(nItem) : NULL;
    nm.pt.x = nX;
    return pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
}
