#pragma once
// The trading views' work on the orders of their grid rows: copies for a send and the outcome
// written back into the rows the copies came from.
#include <afxwin.h>
#include <afxtempl.h>

class COrder;
class COvtReportCtrl;
class COvtView;
class CXTPReportRecord;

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

// Appends the order of every row whose cell in the check column is checked (the order remembers
// its row; the array does not own the orders). FALSE when the grid has no record list.
BOOL ViewCollectCheckedOrders(COvtReportCtrl* pGrid, COrderPtrArray& orders, int nCheckColumn);
// Writes the pooled symbol's last price (field 48, refreshed) into the cell nColumn of every row
// of that symbol, sets *pbChanged when a cell was written and redraws the grid. FALSE without a
// grid, symbol or column, or when the symbol is not pooled.
BOOL ViewUpdatePriceColumn(LPCTSTR pszSymbol, int nColumn, COvtReportCtrl* pGrid, BOOL* pbChanged);
// Widens every captioned column that is narrower than its widest cell (or its caption and half
// a wide character), in the kit's regular font; wider columns stay.
void ViewAutoFitReportColumns(COvtReportCtrl* pGrid);

// The checks of a send of grid orders, in order, stopping at the first failure: no trading date
// (37020), a suspended period (37021), no side (nNoSideText; the grid then takes the focus on
// that order's row). The message goes to pOwner, top-most or as a plain box. TRUE when all pass.
BOOL ViewCheckOrdersBeforeSend(CWnd* pOwner, COvtReportCtrl* pGrid, const COrderPtrArray& orders, UINT nNoSideText,
                               BOOL bTopMost);
// Posts a copy of the order to the main window (0x55F) for the host's query view of its kind (the
// reserved-order view for a reserved order); FALSE, nothing left behind, when it cannot be posted.
BOOL ViewPostOrderToQueryView(COvtView* pHost, CWnd* pMain, const COrder& order);
// A row's order and its price cell (item nPriceItem) to market (an empty price text) or to a
// limit at the symbol's current price; nothing for a row without order or price cell.
void ViewSetRowPriceKind(CXTPReportRecord* pRow, int nPriceItem, BOOL bMarket);
