/*
 * Carries orders between the rows of a trading grid, the copies made for a send and the view that
 * shows them afterwards. ViewCollectCheckedOrders records the row in an order's pRow and
 * ViewCopyOrders duplicates the orders. The two update functions then use pRow to find the row
 * again, write the edited copy back and delete it, so pRow has to be set before copying.
 * ViewCheckOrdersBeforeSend relies on the same pointer to focus a refused row. The other functions
 * refresh prices, column widths and the price kind directly in the grid.
 */
#include "ViewGridOrders.h"

#include <algorithm>
#include <Order.h>
#include <StockMgr2.h>
#include <XTPPaintManager.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <new>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "OvtRecItems.h"
#include "OvtReportCtrl.h"
#include "OvtView.h"
#include "StockTradeRec.h"
#include "ViewTrade.h"

namespace {

// The order of the grid row an edited order records; null when that row is gone or has none.
COrder* RowOrderOf(COvtReportCtrl* pGrid, const COrder* pEdited)
{
    // The recorded pointer is looked up in the grid's record list before it is used as a row,
    // because the row may have been removed since the order was copied.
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
    // Marks where the new copies begin, so that a failure deletes only those. With 3 entries
    // already in the target, the cleanup starts at index 3.
    const INT_PTR nFirst = target.GetSize();
    try
    {
        // A null source entry is appended as null, which keeps source index i matched to target
        // index nFirst + i.
        for (INT_PTR i = 0; i < source.GetSize(); ++i)
            target.Add(source[i] != NULL ? new COrder(*source[i]) : NULL);
        return TRUE;
    }
    catch (...)
    {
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
    // Tested once before the loop, since the edited orders must be deleted even when there is no
    // row to write to.
    const BOOL bRows = HasRows(pGrid);
    for (INT_PTR i = 0; i < edited.GetSize(); ++i)
    {
        if (bRows)
            if (COrder* pRowOrder = RowOrderOf(pGrid, edited[i]))
                *pRowOrder = *edited[i];
        delete edited[i];
    }
    edited.RemoveAll();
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

BOOL ViewCollectCheckedOrders(COvtReportCtrl* pGrid, COrderPtrArray& orders, int nCheckColumn)
{
    if (pGrid == NULL || pGrid->GetRecords() == NULL)
        return FALSE;
    CXTPReportRecords* pRecords = pGrid->GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        if (pRow == NULL || pRow->GetOrder() == NULL)
            continue;
        // A negative check column gives no item, so nothing is collected and the result is still
        // TRUE.
        CXTPReportRecordItem* pItem = nCheckColumn >= 0 ? pRow->GetItem(nCheckColumn) : NULL;
        if (pItem != NULL && pItem->IsChecked())
        {
            // Set before the order is handed out: copies made from it carry the row pointer that
            // the write-back searches for.
            pRow->GetOrder()->pRow = pRow;
            orders.Add(pRow->GetOrder());
        }
    }
    return TRUE;
}

BOOL ViewUpdatePriceColumn(LPCTSTR pszSymbol, int nColumn, COvtReportCtrl* pGrid, BOOL* pbChanged)
{
    if (pGrid == NULL || pszSymbol == NULL || *pszSymbol == 0 || nColumn < 0)
        return FALSE;
    CStockKey* pKey = StockMgr().GetPoolStockKey(pszSymbol);
    if (pKey == NULL)
        return FALSE;
    // The quote is refreshed before field 48 is read, and the one resulting text is then written
    // to all matching rows.
    pKey->UpdateQuote();
    CString strPrice;
    pKey->GetFieldString(48, strPrice, 0);
    CXTPReportRecords* pRecords = pGrid->GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        if (pRow == NULL || pRow->GetOrder() == NULL || !pKey->IsMyID(pRow->GetOrder()->strSymbolID))
            continue;
        CXTPReportRecordItemText* pCell = DYNAMIC_DOWNCAST(CXTPReportRecordItemText, pRow->GetItem(nColumn));
        if (pCell == NULL)
            continue;
        pCell->SetValue(strPrice);
        if (pbChanged != NULL)
            *pbChanged = TRUE;
    }
    // The cells are written even while the grid has no window; only the redraw needs one.
    if (pGrid->GetSafeHwnd() != NULL)
        pGrid->RedrawControl();
    return TRUE;
}

void ViewAutoFitReportColumns(COvtReportCtrl* pGrid)
{
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL)
        return;
    CClientDC dc(pGrid);
    CXTPPaintManager* pPaint = XTPPaintManager();
    CFont* pOld = dc.SelectObject(pPaint != NULL && pPaint->GetRegularFont()->GetSafeHandle() != NULL
                                      ? pPaint->GetRegularFont()
                                      : pGrid->GetFont());
    const int cxWide = dc.GetTextExtent("國").cx;
    CXTPReportColumns* pColumns = pGrid->GetColumns();
    CXTPReportRecords* pRecords = pGrid->GetRecords();
    for (int c = 0; c < pColumns->GetCount(); ++c)
    {
        CXTPReportColumn* pColumn = pColumns->GetAt(c);
        if (pColumn == NULL || pColumn->GetCaption().IsEmpty())
            continue;
        int nWidest = 0;
        for (int i = 0; i < pRecords->GetCount(); ++i)
        {
            CXTPReportRecordItem* pItem = pRecords->GetAt(i)->GetItem(pColumn);
            if (pItem != NULL)
                nWidest = std::max(nWidest, (int)dc.GetTextExtent(COrder::ConvertNumber(pItem->GetCaption(pColumn), -1)).cx);
        }
        // The caption gets half a wide character of extra room, the cells none. With cxWide 16, a
        // caption of 60 and a widest cell of 65, the wanted width is max(65, 68) = 68.
        const int nWanted = std::max(nWidest, (int)dc.GetTextExtent(pColumn->GetCaption()).cx + cxWide / 2);
        if (pColumn->GetWidth() < nWanted)
            pColumn->SetWidth(nWanted);
    }
    // The borrowed font must be out of the device context before the context is released.
    dc.SelectObject(pOld);
}

BOOL ViewCheckOrdersBeforeSend(CWnd* pOwner, COvtReportCtrl* pGrid, const COrderPtrArray& orders, UINT nNoSideText,
                               BOOL bTopMost)
{
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
    {
        COrder* pOrder = orders[i];
        UINT nText = 0;
        if (DealMgr.GetOrderTDate(pOrder) == 0)
            nText = 37020;
        else if ((pOrder->nFlags & ORDER_OPT_PAUSED) != 0)
            nText = 37021;
        else if (pOrder->cSide == 'N')
            nText = nNoSideText;
        // No text id means the order passed. A caller giving 0 as nNoSideText therefore lets
        // orders with side 'N' through.
        if (nText == 0)
            continue;
        if (bTopMost)
            ShowTopMostMessage(LoadAppString(nText), pOwner, MB_OK);
        else
            ShowMessageId(pOwner, nText, MB_OK);
        // Only the missing side moves the focus, as it is tied to a cell of that row; this needs
        // pOrder->pRow to be set.
        if (nText == nNoSideText && pGrid != NULL)
        {
            pGrid->SetFocus();
            pGrid->FocusRecordRow(pOrder->pRow);
        }
        return FALSE;
    }
    return TRUE;
}

BOOL ViewPostOrderToQueryView(COvtView* pHost, CWnd* pMain, const COrder& order)
{
    if (pHost == NULL || pMain == NULL || pMain->GetSafeHwnd() == NULL)
        return FALSE;
    const CPoint pair = (order.nFlags & ORDER_OPT_RESERVED) != 0 ? pHost->GetPreOrderView() : pHost->GetQueryView();
    // The view's pair is packed into one value: y in the high word, x less 500 in the low word.
    // The pair (512, 3) becomes 0x0003000C.
    const WPARAM wParam = ((WPARAM)(WORD)pair.y << 16) | (WORD)(pair.x - 500);
    COrder* pCopy = new COrder(order);
    // Once posted, the copy belongs to the receiver of the message; it is deleted here only when
    // posting fails.
    if (pMain->PostMessage(WM_OVT_ORDERTOVIEW, wParam, (LPARAM)pCopy))
        return TRUE;
    delete pCopy;
    return FALSE;
}

void ViewSetRowPriceKind(CXTPReportRecord* pRow, int nPriceItem, BOOL bMarket)
{
    CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
    COrder* pOrder = pRec != NULL ? pRec->GetOrder() : NULL;
    // The item index is checked against the row's item count first, and a cell of another class
    // counts as no price cell.
    COvtRecItemComboSpinRadio* pCell =
        pOrder != NULL && nPriceItem >= 0 && nPriceItem < pRow->GetItemCount()
            ? DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pRow->GetItem(nPriceItem))
            : NULL;
    if (pCell == NULL)
        return;
    pCell->SetPriceType(bMarket ? 4 : 0);
    pOrder->nPriceType = bMarket ? 4 : 0;
    if (bMarket)
        pOrder->strPrice.Empty();
    else
    {
        CStockMgr2& pool = StockMgr();
        CString strPrice;
        pOrder->dPrice = pool.GetPriceNow(pool.GetPoolStockKey(pOrder->strSymbolID), &strPrice, pOrder->strSymbolID);
        pOrder->strPrice = strPrice;
    }
    // For a market order dPrice was not touched above, so the cell receives the price the order
    // already held; for a limit order it is the price just fetched.
    pCell->SetValue(pOrder->dPrice);
}
