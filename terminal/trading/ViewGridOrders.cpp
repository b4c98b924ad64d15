/*
 * Carries orders between a report grid and an editor. ViewCopyOrders makes deep copies to edit,
 * and the two update functions write edited orders back into the rows they came from, found
 * through pRow. Both update functions take ownership of what they are given and delete it whether
 * or not a row was found.
 */
#include "ViewGridOrders.h"

#include <Order.h>

#include <new>

#include "OvtReportCtrl.h"
#include "StockTradeRec.h"

namespace {

// The order of the grid row an edited order records; null when that row is gone or has none.
COrder* RowOrderOf(COvtReportCtrl* pGrid, const COrder* pEdited)
{
    if (pEdited == NULL || pEdited->pRow == NULL)
        return NULL;
    CXTPReportRecords* pRecords = pGrid->GetRecords();
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(pRecords->IndexOf(pEdited->pRow)));
    return pRow != NULL ? pRow->GetOrder() : NULL;
}

BOOL HasRows(COvtReportCtrl* pGrid)
{
    return pGrid != NULL && pGrid->GetRecords()->GetCount() > 0;
}

} // namespace

BOOL ViewCopyOrders(const COrderPtrArray& source, COrderPtrArray& target)
{
    const INT_PTR nFirst = target.GetSize();
    try
    {
        // Null entries are copied as null, so positions in the target still match the source.
        for (INT_PTR i = 0; i < source.GetSize(); ++i)
            target.Add(source[i] != NULL ? new COrder(*source[i]) : NULL);
        return TRUE;
    }
    catch (...)
    {
        // Entries the target held before the call are left alone; the copies added here are
        // deleted and their slots set to null.
        for (INT_PTR i = nFirst; i < target.GetSize(); ++i)
        {
            delete target[i];
            target[i] = NULL;
        }
        return FALSE;
    }
}

BOOL ViewUpdateRowsFromOrders(COvtReportCtrl* pGrid, COrderPtrArray& edited)
{
    const BOOL bRows = HasRows(pGrid);
    for (INT_PTR i = 0; i < edited.GetSize(); ++i)
    {
        if (bRows)
            if (COrder* pRowOrder = RowOrderOf(pGrid, edited[i]))
                *pRowOrder = *edited[i];
        delete edited[i];
    }
    edited.RemoveAll();
    // Tells whether the grid had rows at all, not whether an order was written back.
    return bRows;
}

BOOL ViewUpdateRowFromOrder(COvtReportCtrl* pGrid, COrder* pEdited)
{
    const BOOL bRows = HasRows(pGrid);
    if (bRows)
        if (COrder* pRowOrder = RowOrderOf(pGrid, pEdited))
            *pRowOrder = *pEdited;
    delete pEdited;
    return bRows;
}
