// CViewTradeMFutOpt: the futures and options batch order view.
#include "ViewTradeM.h"

#include <Order.h>
#include <OvtPicker.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <memory>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "StockTradeRec.h"
#include "ViewGridOrders.h"

// Fills the batch order grid with futures and options rows and keeps each row's order in step with
// what is edited in its cells. BuildColumns makes the columns and their choice lists; AddOrder
// checks an incoming order, copies it and hands the copy to the base class as a row. After that
// OnCellEdit and OnCellChoice write cell values straight into the row's order, so the order, not
// the cell text, carries the result. The item index of a cell ties the column table, the choice
// lists and both handlers together.
IMPLEMENT_DYNCREATE(CViewTradeMFutOpt, CViewTradeM)

namespace {

// The futures and options grid: class, item, caption, width, icon, sortable, alignment,
// editable, visible, auto-size.
const VIEW_GRID_COLUMN kFutOptColumns[10] = {
    {RUNTIME_CLASS(COvtRepColCheck), TM_ITEM_CHECK, 37500, 36, 0, 1, 1, 1, 1, 1},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_BUTTONS, 37508, 76, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_ACCOUNT, 37502, 170, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(COvtRepColBS), TMF_ITEM_SIDE, 37504, 100, -1, 1, 0, 1, 1, 1},
    {RUNTIME_CLASS(COvtReportCol), TMF_ITEM_PRODUCT, 37515, 216, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(COvtReportCol), TMF_ITEM_PRICENOW, 37509, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(COvtRepColVol), TMF_ITEM_VOLUME, 37512, 110, 10, 1, 0, 1, 1, 1},
    {RUNTIME_CLASS(COvtRepColPrice), TMF_ITEM_PRICE, 37507, 204, 10, 1, 0, 1, 1, 1},
    {RUNTIME_CLASS(COvtRepColOT), TMF_ITEM_OPENCLOSE, 37513, 60, -1, 1, 0, 1, 1, 1},
    {RUNTIME_CLASS(COvtRepColOT), TMF_ITEM_CONDITION, 37514, 60, -1, 1, 0, 1, 1, 1},
};

// Null for a row that is not a CStockTradeRec, since the cast is checked at run time.
COrder* RowOrder(CXTPReportRecord* pRow)
{
    CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
    return pRec != NULL ? pRec->GetOrder() : NULL;
}

// Replaces the column's choices instead of adding to them, so a second call leaves no duplicates.
// Both arrays must hold nCount entries, paired by position: pIds[i] is the shown text and
// pValues[i] the number the cell reports. A missing column, or one without edit options, is passed
// over silently.
void SetChoices(CXTPReportColumn* pColumn, const UINT* pIds, const int* pValues, int nCount)
{
    if (pColumn == NULL || pColumn->GetEditOptions() == NULL)
        return;
    CXTPReportRecordItemEditOptions* pOptions = pColumn->GetEditOptions();
    pOptions->GetConstraints()->RemoveAll();
    for (int i = 0; i < nCount; ++i)
        pOptions->AddConstraint(LoadAppString(pIds[i]), pValues[i]);
}

} // namespace

CViewTradeMFutOpt::CViewTradeMFutOpt() : CViewTradeM(KR_DEAL_FUTURES, TMF_ITEM_PRICENOW)
{
    // Set in the body because the flag belongs to the base class, whose constructor has already
    // run with the default FALSE.
    m_bFutOptGrid = TRUE;
}

int CViewTradeMFutOpt::BuildColumns()
{
    // The count must match the size of kFutOptColumns. The columns have to exist before the
    // pickers and choices below can be attached, as those look them up by item index.
    if (!AddTableColumns(kFutOptColumns, 10))
        return 0;
    CXTPReportColumns* pColumns = m_grid.GetColumns();
    if (COvtReportCol* pVol = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(TMF_ITEM_VOLUME)))
        pVol->SetPicker(new COvtVolPicker(&m_grid, 2, 1));
    if (COvtReportCol* pPrice = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(TMF_ITEM_PRICE)))
    {
        pPrice->SetPicker(new COvtPricePicker2(&m_grid, 2));
        const UINT ids[] = {37225, 37229};
        // OnCellChoice relies on these two values: 0 leaves the row a limit order and 4 turns it
        // into a market order.
        const int values[] = {0, 4};
        SetChoices(pPrice, ids, values, 2);
    }
    const UINT ocIds[] = {37276, 37277};
    const int ocValues[] = {0, 1};
    SetChoices(pColumns->Find(TMF_ITEM_OPENCLOSE), ocIds, ocValues, 2);
    const UINT condIds[] = {37279, 37282, 37283};
    // The values are the character codes themselves, because OnCellEdit stores the chosen value
    // unchanged in nTimeInForce; picking the second entry puts 'F' there.
    const int condValues[] = {'R', 'F', 'I'};
    SetChoices(pColumns->Find(TMF_ITEM_CONDITION), condIds, condValues, 3);
    return 1;
}

void CViewTradeMFutOpt::SetViewData(int nTradeType)
{
    // Calls CViewTrade directly, so the override in CViewTradeM does not run for this view.
    CViewTrade::SetViewData(nTradeType);
}

void CViewTradeMFutOpt::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    // The rows stay when the service goes.
    CViewTrade::OnServiceChanged(pszServiceId, bConnected);
}

int CViewTradeMFutOpt::AddOrder(COrder* pOrder)
{
    if (pOrder == NULL)
        return 0;
    // Set on the caller's order before the copy is taken, so both the bar's order and the row's
    // copy carry the flag.
    pOrder->nFlags = 16;
    const BOOL bDate = DealMgr.GetOrderTDate(pOrder) != 0;
    CStockMgr2& pool = StockMgr();
    // The symbol is put in the pool only for the check. The result is kept so that the entry is
    // removed again only if this call added it, and not before IsValid has finished with pKey.
    const BOOL bPooled = pool.AddPoolStockKey(pOrder->strSymbolID);
    CStockKey* pKey = ViewPooledQuoteKey(pOrder->strSymbolID);
    // Without quote data IsValid is not called at all; the order gets the no-symbol code and so
    // leads to the question below, like any other failed check.
    const int nCode = pKey != NULL ? pOrder->IsValid(pKey) : ORDER_CHECK_NOSYMBOL;
    if (bPooled)
        pool.DelPoolStockKey(pOrder->strSymbolID);
    if (nCode != ORDER_CHECK_VALID)
    {
        CString strText;
        strText.Format("%s\n\n%s", (LPCSTR)COrder::OrderCheckErrorString(nCode, ""), (LPCSTR)LoadAppString(37464));
        // A failed check is not final: Yes carries on with the order as it is, and any other
        // answer leaves before a copy is made.
        if (ShowMessage(this, strText, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    std::unique_ptr<COrder> copy(new COrder(*pOrder));
    // A zero from GetOrderTDate refuses the order even after a Yes above. The unique_ptr frees the
    // copy on this way out.
    if (!bDate)
    {
        ShowTopMostMessage(LoadAppString(37020), this, MB_OK);
        return 0;
    }
    // With the sort order cleared, the new row shows up in insertion order instead of somewhere
    // among sorted rows.
    m_grid.GetColumns()->GetSortOrder()->Clear();
    // release() gives up the copy because AddOrderRow owns it from here on, also when it fails;
    // deleting it here would free it twice.
    if (!AddOrderRow(copy.release()))
        return 0;
    FitAndPopulate(FALSE);
    return 1;
}

void CViewTradeMFutOpt::SetPriceKind(CXTPReportRecord* pRow, BOOL bMarket)
{
    ViewSetRowPriceKind(pRow, TMF_ITEM_PRICE, bMarket);
}

void CViewTradeMFutOpt::SetAllMarket()
{
    for (int i = 0; i < GetRowCount(); ++i)
        SetPriceKind(GetRow(i), TRUE);
    // One repopulate after the loop redraws all the changed rows together.
    FitAndPopulate(FALSE);
}

void CViewTradeMFutOpt::OnCellEdit(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem)
{
    COrder* pOrder = RowOrder(pRow);
    switch (pItem->GetIndex())
    {
    case TMF_ITEM_CONDITION:
        if (COvtRecItemCombo* pCombo = DYNAMIC_DOWNCAST(COvtRecItemCombo, pItem))
            pOrder->nTimeInForce = pCombo->GetValue();
        break;
    case TMF_ITEM_OPENCLOSE:
        if (COvtRecItemCombo* pCombo = DYNAMIC_DOWNCAST(COvtRecItemCombo, pItem))
            pOrder->nOpenClose = pCombo->GetValue();
        break;
    // A unit of 1 means the number typed is the order's quantity as it stands.
    case TMF_ITEM_VOLUME: TakeVolume(pOrder, pItem, 1); break;
    case TMF_ITEM_PRICE:
        if (COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pItem))
        {
            // A typed price makes the row a limit order, whatever it was before. Typing 150 into a
            // market row (type 4) sets the cell and the order to type 0 and the order's price to
            // 150.
            pPrice->SetPriceType(0);
            pOrder->nPriceType = 0;
            pOrder->dPrice = pPrice->GetValue();
        }
        break;
    default: break;
    }
}

BOOL CViewTradeMFutOpt::OnCellChoice(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem)
{
    COrder* pOrder = RowOrder(pRow);
    if (pItem->GetIndex() == TMF_ITEM_PRICE)
    {
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pItem);
        if (pPrice == NULL || !pPrice->IsExclusive())
            return FALSE;
        const int nChoice = pPrice->GetPriceType();
        // Only the order's type changes here. FALSE reports the choice as not handled, and the
        // price in the cell is left alone.
        if (nChoice == 0)
        {
            pOrder->nPriceType = 0;
            return FALSE;
        }
        // Choice 4 gives TRUE, hence market; any other nonzero choice gives a limit price.
        SetPriceKind(pRow, nChoice == 4);
        return TRUE;
    }
    if (pItem->GetIndex() == TMF_ITEM_SIDE)
    {
        COvtRecItemRadio* pSide = DYNAMIC_DOWNCAST(COvtRecItemRadio, pItem);
        if (pSide == NULL)
            return FALSE;
        pOrder->cSide = pSide->GetIndex() == 1 ? 'S' : 'B';
        return TRUE;
    }
    return FALSE;
}
