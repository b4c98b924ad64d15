#pragma once
// The trading views' work on the orders of their grid rows: copies for a send and the outcome
// written back into the rows the copies came from.
#include <afxwin.h>
#include <afxtempl.h>

class COrder;
class COvtReportCtrl;

typedef CArray<COrder*, COrder*> COrderPtrArray;

// Appends a copy of every source order to the target; when a copy cannot be made the copies
// made are deleted, their entries cleared, and FALSE is returned.
BOOL ViewCopyOrders(const COrderPtrArray& source, COrderPtrArray& target);
// Copies each edited order into the order of the grid row it records (a row no longer in the
// grid gets nothing); then deletes every edited order and empties the array, in all cases.
// FALSE when there is no grid or it has no rows.
BOOL ViewUpdateRowsFromOrders(COvtReportCtrl* pGrid, COrderPtrArray& edited);
// The same for one edited order, which is deleted.
BOOL ViewUpdateRowFromOrder(COvtReportCtrl* pGrid, COrder* pEdited);
