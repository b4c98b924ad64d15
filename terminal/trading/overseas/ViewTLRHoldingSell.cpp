// The overseas sell-from-holdings entry.
#include "ViewTLRHoldingSell.h"

#include <AppGlobals.h>
#include <OvtPicker.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <new>

#include "HtmlMessageWnd.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "StockQueryRec.h"
#include "StockTLRTradeRec.h"

// Turns an overseas account's holdings into a grid of sell orders the user can edit before
// sending. A query fetches the holdings, the fill hands every imported holding to AddHoldingRow,
// and that queues a row around a new sell order copied from the holding, which is then deleted.
// Grid notifications write the user's price and option choices back into the row's order, so cell
// and order must change together. The two views share the row maker, the pickers and the button
// layout, but differ in what counts as sellable and in their price handling.
IMPLEMENT_DYNCREATE(CViewTLRHoldingSell, CViewHoldingSell)
IMPLEMENT_DYNCREATE(CViewHKHoldingSell, CViewHoldingSell)

BEGIN_MESSAGE_MAP(CViewTLRHoldingSell, CViewHoldingSell)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CViewHKHoldingSell, CViewHoldingSell)
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_HOLDING_LIMITALL, OnMarketAll)
END_MESSAGE_MAP()

#define SELL_CHECK_COLUMN {RUNTIME_CLASS(COvtRepColCheck), 0, 37560, 36, 0, TRUE, 0, TRUE, TRUE, FALSE}

const VIEW_GRID_COLUMN g_viewTLRHoldingSellColumns[10] = {
    SELL_CHECK_COLUMN,
    {RUNTIME_CLASS(COvtReportCol), 1, 37975, 38, -1, FALSE, 1, FALSE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 2, 37981, 96, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 37976, 180, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 37977, 64, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 37978, 96, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColVol), 6, 37979, 110, 10, TRUE, 0, TRUE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtRepColPriceMK), 7, 37980, 100, 10, TRUE, 0, TRUE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 8, 37982, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColCheck), 9, 37983, 64, -1, TRUE, 0, TRUE, TRUE, TRUE},
};

// Items 0 to 8 mean the same here as in the other table, so the pickers and the price handling
// work by one set of indexes. There is no item 9, as this view has no long-term tick. The entry
// count is passed by hand in SetupHoldingColumns and must follow a change here.
const VIEW_GRID_COLUMN g_viewHKHoldingSellColumns[9] = {
    {RUNTIME_CLASS(COvtRepColCheck), 0, 37560, 36, 0, TRUE, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 1, 37975, 38, -1, FALSE, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 2, 37981, 96, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 37976, 180, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 37977, 64, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 37978, 64, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColVol), 6, 37979, 130, 10, TRUE, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColPriceMK), 7, 37980, 100, 10, TRUE, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 8, 37982, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
};

namespace {

// Item indexes, the second value of the column table entries. SetupPickers looks columns up by
// them and the notification handlers fetch cells by them, so renumbering a table means changing
// these too.
const int kItemVolume = 6;
const int kItemPrice = 7;
const int kItemLongTerm = 9;
// The trade default that allows long-term overseas orders.
const int kLongTermDefault = 'N';

// Trade types 1 and 2 have titles of their own; any other value, including the 0 the constructors
// pass, gets the general one.
void SetTitleOfTradeType(CViewTitleBase& view, int nTradeType)
{
    view.SetTitle(LoadAppString(nTradeType == 1 ? 37303 : nTradeType == 2 ? 37304 : 37302));
}

// Shifts a control relative to where it stands now, so shifts from different layout steps add up
// in whatever order they run. Calling it twice for the same step would move the control twice; the
// callers guard against that.
void MoveLeft(CWnd* pView, UINT nId, int cx)
{
    CWnd* pWnd = pView->GetDlgItem(nId);
    if (pWnd == NULL || cx == 0)
        return;
    // SetWindowPos places a child in its parent's client coordinates, hence the converted
    // rectangle. The zero width and height are ignored because of SWP_NOSIZE.
    const CRect rc = ViewChildRect(pView, pWnd);
    pWnd->SetWindowPos(NULL, rc.left - cx, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Disabling does more than block input: the layout steps test IsWindowEnabled to see whether they
// have already run.
void HideAndDisable(CWnd* pWnd)
{
    pWnd->ShowWindow(SW_HIDE);
    pWnd->EnableWindow(FALSE);
}

// Without market orders the market-price button goes and the send button takes its place.
void ApplyMarketOrderLayout(CWnd* pView)
{
    if (ViewMarketOrderFlag() != 0)
        return;
    CWnd* pMarket = pView->GetDlgItem(IDC_HOLDING_LIMITALL);
    // A disabled button means the step was done before, and moving the send button again would
    // push it too far left.
    if (pMarket == NULL || !pMarket->IsWindowEnabled())
        return;
    // The width is the distance to move: with a button 80 wide, the send button goes 80 to the
    // left.
    const int cx = ViewChildRect(pView, pMarket).Width();
    HideAndDisable(pMarket);
    MoveLeft(pView, IDC_HOLDING_SEND, cx);
}

// The volume and price pickers of the grid's columns 6 and 7; a volume typed of digits only when
// asked.
void SetupPickers(COvtReportCtrl* pGrid, BOOL bDigitsOnly)
{
    // The columns must already be in the grid. A column that is absent or of another class is
    // passed over and simply gets no picker.
    CXTPReportColumns* pColumns = pGrid->GetColumns();
    if (COvtReportCol* pVolume = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(kItemVolume)))
    {
        pVolume->SetPicker(new COvtVolPicker(pGrid, 4, 1));
        if (bDigitsOnly && pVolume->GetEditOptions() != NULL)
            pVolume->GetEditOptions()->m_dwEditStyle |= ES_NUMBER;
    }
    if (COvtReportCol* pPrice = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(kItemPrice)))
        pPrice->SetPicker(new COvtPricePicker2(pGrid, 4));
}

// A sell order of a holding with the volume given and the symbol's current price (the symbol
// pooled for the row), in its row; null when it cannot be made.
template <class Row>
CStockTradeRec* MakeSellRow(const COrder& holding, int nVolume, BOOL bButton, int nTradeType)
{
    // A copy, because the holding stays with the caller, which deletes it once the row is made.
    COrder* pOrder = new (std::nothrow) COrder(holding);
    if (pOrder == NULL)
        return NULL;
    pOrder->nOrderType = 0;
    pOrder->cSide = 'S';
    pOrder->nVolume = nVolume;
    // A negative trade type means the holding's own is kept.
    if (nTradeType >= 0)
        pOrder->nTradeType = nTradeType;
    ViewPoolHoldingSymbol(*pOrder);
    // With the symbol in the pool the price text is made from the current price just taken;
    // without it the text copied from the holding stands.
    if (StockMgr().GetPoolStockKey(pOrder->strSymbolID) != NULL)
        pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    OVT_REC_BUTTON button = {ID_ROW_SELLHOLDING, 11, TRUE, FALSE, CRect()};
    CPtrArray buttons;
    if (bButton)
        buttons.Add(&button);
    CStockTradeRec* pRow = new (std::nothrow) Row(0, &buttons, pOrder);
    if (pRow == NULL)
    {
        // No row took the order over, so the pool use added by ViewPoolHoldingSymbol is given back
        // and the order deleted. The symbol has to be read before the delete.
        StockMgr().DelPoolStockKey(pOrder->strSymbolID);
        delete pOrder;
    }
    return pRow;
}

// The order of a grid notification's row and the item index of its column.
CStockTradeRec* NotifiedRow(LPARAM lParam, int& nItem)
{
    // Gives null unless the row is a trade record that has an order, so callers can use GetOrder
    // without testing it. The item index is -1 when the notification names no column, which
    // matches none of the item constants.
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)lParam;
    nItem = pNotify->pColumn != NULL ? pNotify->pColumn->GetItemIndex() : -1;
    CXTPReportRecord* pRecord = pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecord);
    return pRow != NULL && pRow->GetOrder() != NULL ? pRow : NULL;
}

} // namespace

int ViewMarketOrderFlag()
{
    IKRTradeObj* pTS = DealMgr.GetTSObject();
    const int nFlag = KRGetMarketOrderFlag(pTS);
    // The reference obtained from GetTSObject is given back here, after the flag has been read
    // from the object.
    if (pTS != NULL)
        pTS->Release();
    return nFlag;
}

// ---- CViewTLRHoldingSell

CViewTLRHoldingSell::CViewTLRHoldingSell() : CViewHoldingSell(IDD_VIEW_TLRHOLDINGSELL)
{
    m_bRegister = TRUE;
    SetTitleOfTradeType(*this, 0);
}

void CViewTLRHoldingSell::SetViewData(int nTradeType)
{
    // The trade type changes just the title here: AddHoldingRow passes -1 to the row maker, so the
    // orders keep the trade type of their holdings.
    m_nViewData = nTradeType;
    SetTitleOfTradeType(*this, nTradeType);
}

void CViewTLRHoldingSell::CreateTitleControls()
{
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
    SubclassKitButtons();
}

void CViewTLRHoldingSell::SetupHoldingColumns()
{
    // The columns come with the initial update.
    StyleKitButtons();
}

void CViewTLRHoldingSell::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    // The order matters: rows go before the columns are set up, and the pickers come after, since
    // they are attached to columns found in the grid.
    ClearRows();
    SetupColumns(g_viewTLRHoldingSellColumns, 10);
    SetupPickers(m_pGrid, TRUE);
    ApplyMarketOrderLayout(this);
}

int CViewTLRHoldingSell::RunQuery()
{
    ITSResultHKHolding typed;
    // TRUE lets the query fall back on today's local date when the login service gives none. The
    // Hong Kong view passes FALSE and asks with 0 in that case.
    if (!ViewQueryHKHoldings(*this, ViewHoldingQueryDate(CDealMgr::ConvertTT2TDateType(100), TRUE), typed))
        return 0;
    CString strText;
    // The successful query has just put the update time in the label, so the text is read back and
    // shown again behind a caption.
    m_wndTime.GetWindowText(strText);
    SetLabelText(&m_wndTime, LoadAppString(57750) + strText);
    const int nResult = FillRows(typed);
    if (nResult == 1)
        Relayout();
    return nResult;
}

int CViewTLRHoldingSell::FillRows(const ITSResultHKHolding& result)
{
    // Rows are cleared and refilled inside this call. It fails without a selected account, and
    // then the grid keeps what it shows.
    if (!ViewFillHoldingRows(*this, result, HOLDING_NAMES_CACHE, [this](COrder* pOrder) { return AddHoldingRow(pOrder); }))
        return 0;
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, 3, 60);
    return 1;
}

BOOL CViewTLRHoldingSell::AddHoldingRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return FALSE;
    // A holding sold out by today's orders still gets its row, without a sell button. With 1000
    // from yesterday, nothing bought and 1000 in sell orders, the test sees 1000 but the sellable
    // volume is 0.
    if (pOrder->nHoldYesterday + pOrder->nTodayBought >= 1)
    {
        const int nSellable = ViewHoldingSellable(*pOrder);
        QueuePendingRow(MakeSellRow<CTLRHoldingDealRecChk>(*pOrder, nSellable, nSellable > 0, -1));
    }
    delete pOrder;
    // TRUE even if no row was made: the holding is already deleted, and FALSE would make the fill
    // delete it again.
    return TRUE;
}

void CViewTLRHoldingSell::OnLongTermTick(CStockTradeRec* pRow)
{
    // With the trade default at 0 the tick leaves the order's price type as it was.
    if (DealMgr.GetTradeDefault(kLongTermDefault) == 0)
        return;
    const COvtRecItemCheck* pCell = DYNAMIC_DOWNCAST(COvtRecItemCheck, pRow->GetItem(kItemLongTerm));
    pRow->GetOrder()->nPriceType = pCell != NULL && pCell->IsChecked() ? 5 : 0;
}

BOOL CViewTLRHoldingSell::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_GRID)
    {
        int nItem = -1;
        CStockTradeRec* pRow = NotifiedRow(lParam, nItem);
        if (pRow != NULL && (int)pHdr->code == OVT_NM_CHOICECHANGED && nItem == kItemLongTerm)
        {
            // The tick is finished here and does not reach the base handler.
            OnLongTermTick(pRow);
            *pResult = 1;
            return TRUE;
        }
        // A typed price keeps the order's price type (a long-term order stays one).
        COvtRecItemComboSpin* pPrice =
            pRow != NULL ? DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(kItemPrice)) : NULL;
        if (pPrice != NULL && (int)pHdr->code == XTP_NM_REPORT_VALUECHANGED && nItem == kItemPrice)
        {
            COrder* pOrder = pRow->GetOrder();
            // Number and text are both set, so that the order does not carry a new price beside an
            // old price text.
            pOrder->dPrice = pPrice->GetValue();
            pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
            *pResult = 0;
            return TRUE;
        }
    }
    return CViewHoldingSell::OnNotify(wParam, lParam, pResult);
}

void CViewTLRHoldingSell::Relayout()
{
    CRect rc;
    GetClientRect(&rc);
    // Nothing is laid out while the client area is empty or the grid has no window.
    if (!rc.IsRectEmpty() && m_pGrid->GetSafeHwnd() != NULL)
        RecalcLayout(rc, m_pGrid, NULL, 0, GetFooterWnd());
}

void CViewTLRHoldingSell::OnSize(UINT nType, int cx, int cy)
{
    CViewHoldingSell::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        Relayout();
}

void CViewTLRHoldingSell::OnQuery()
{
    // A disabled query button also blocks the command itself, so a query cannot be started by a
    // message while the button is off.
    if (m_btnQuery.GetSafeHwnd() != NULL && m_btnQuery.IsWindowEnabled())
        QuerySelectedAccount();
}

// ---- CViewHKHoldingSell

CViewHKHoldingSell::CViewHKHoldingSell()
{
    m_bRegister = TRUE;
    SetTitleOfTradeType(*this, 0);
}

void CViewHKHoldingSell::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    SetTitleOfTradeType(*this, nTradeType);
    // The trade type may be set before the window exists; the buttons are then moved by
    // SetupHoldingColumns instead.
    if (GetSafeHwnd() != NULL)
        ApplyLayout();
}

void CViewHKHoldingSell::ApplyLayout()
{
    CWnd* pMargin = GetDlgItem(IDC_HOLDING_CHECK5);
    CWnd* pClear = GetDlgItem(IDC_HOLDING_CLEARALL);
    // The enabled state of the first button marks whether this has run, as it is disabled below.
    // Both SetViewData and SetupHoldingColumns come here, and a second shift would misplace the
    // buttons.
    if (pMargin == NULL || pClear == NULL || !pMargin->IsWindowEnabled())
        return;
    // The distance is measured before anything moves. With the hidden button at 200 and the clear
    // button at 360, all three buttons go 160 to the left and keep their spacing.
    const int dx = ViewChildRect(this, pClear).left - ViewChildRect(this, pMargin).left;
    HideAndDisable(pMargin);
    if (CWnd* pCash = GetDlgItem(IDC_HOLDING_CHECK0))
        HideAndDisable(pCash);
    for (UINT nId : {IDC_HOLDING_CLEARALL, IDC_HOLDING_LIMITALL, IDC_HOLDING_SEND})
        MoveLeft(this, nId, dx);
}

void CViewHKHoldingSell::SetupHoldingColumns()
{
    ViewAddTableColumns(m_pGrid, g_viewHKHoldingSellColumns, 9);
    SetupPickers(m_pGrid, FALSE);
    // The market choice is offered in the price cell under the same flag that decides whether the
    // market-price button stays.
    if (ViewMarketOrderFlag() != 0)
        if (COvtRepColPriceMK* pPrice = DYNAMIC_DOWNCAST(COvtRepColPriceMK, m_pGrid->GetColumns()->Find(kItemPrice)))
            pPrice->AddMarketChoice(TRUE);
    StyleKitButtons();
    ApplyLayout();
    m_pGrid->SetFocus();
}

void CViewHKHoldingSell::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    ApplyMarketOrderLayout(this);
}

int CViewHKHoldingSell::RunQuery()
{
    ITSResultHKHolding typed;
    if (!ViewQueryHKHoldings(*this, ViewHoldingQueryDate(CDealMgr::ConvertTT2TDateType(0), FALSE), typed))
        return 0;
    return FillRows(typed);
}

int CViewHKHoldingSell::FillRows(const ITSResultHKHolding& result)
{
    if (!ViewFillHoldingRows(*this, result, HOLDING_NAMES_LISTS, [this](COrder* pOrder) { return AddHoldingRow(pOrder); }))
        return 0;
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->Populate();
    return 1;
}

BOOL CViewHKHoldingSell::AddHoldingRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return FALSE;
    // Today's buys do not count here, unlike in the other view: 2000 from yesterday with 500 in
    // sell orders gives 1500, whatever was bought today. Below 1 no row is made.
    const int nSellable = pOrder->nHoldYesterday - pOrder->nTodaySellOrders;
    if (nSellable >= 1)
        QueuePendingRow(MakeSellRow<CStockHoldingDealRecChk>(*pOrder, nSellable, TRUE, m_nViewData >= 0 ? m_nViewData : 0));
    // The row has its own copy, so the holding goes in either case; TRUE tells the fill not to
    // delete it again.
    delete pOrder;
    return TRUE;
}

BOOL CViewHKHoldingSell::OnPriceMode(CStockTradeRec* pRow)
{
    // Brings the order into line with the mode chosen in the price cell. The result becomes the
    // notification's result in OnNotify, which ends the message there whichever value comes back.
    COrder* pOrder = pRow->GetOrder();
    COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pRow->GetItem(kItemPrice));
    if (pPrice == NULL)
        return FALSE;
    CStockMgr2& pool = StockMgr();
    CStockKey* pKey = pool.GetPoolStockKey(pOrder->strSymbolID);
    const int nMode = pPrice->GetPriceType();
    if (nMode == 1 || nMode == 2)
    {
        // The symbol's limit-up or limit-down price.
        if (pKey == NULL)
            return TRUE;
        const int nField = nMode == 1 ? 10 : 11;
        // Pool prices are whole numbers scaled by the decimal base: a field of 12345 with base
        // 1000 gives 12.345. A base of 0 is taken as 1 to keep the division defined.
        const INT32 nBase = pool.GetDecimalBase(pKey, 0);
        pOrder->nPriceType = nMode;
        pOrder->dPrice = (double)pKey->GetField(nField) / (nBase != 0 ? nBase : 1);
        pKey->GetFieldString(nField, pOrder->strPrice, 0);
        pPrice->SetValue(pOrder->dPrice);
        return TRUE;
    }
    if (nMode == 0)
    {
        // In mode 0 the price already in the order stays; just the price type is reset.
        pOrder->nPriceType = 0;
        return FALSE;
    }
    if (nMode == 4)
    {
        // Price type 4 carries no price, so number, text and cell are all set to zero. OnMarketAll
        // stores the same values.
        pOrder->nPriceType = 4;
        pOrder->dPrice = 0.0;
        pOrder->strPrice = "0.000";
        pPrice->SetValue(0.0);
        return TRUE;
    }
    // Any other mode becomes a calculated price. The order then carries that figure under price
    // type 0, not the mode itself.
    double dPrice = 0.0;
    pOrder->CalcPricePT4HK(pKey, dPrice, pOrder->cSide == 'B');
    pOrder->nPriceType = 0;
    pOrder->dPrice = dPrice;
    pOrder->strPrice = COrder::FormatOrderNumber(dPrice);
    pPrice->SetValue(dPrice);
    return FALSE;
}

BOOL CViewHKHoldingSell::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_GRID && (int)pHdr->code == OVT_NM_CHOICECHANGED)
    {
        int nItem = -1;
        CStockTradeRec* pRow = NotifiedRow(lParam, nItem);
        if (pRow != NULL && nItem == kItemPrice)
        {
            *pResult = OnPriceMode(pRow) ? 1 : 0;
            return TRUE;
        }
    }
    return CViewHoldingSell::OnNotify(wParam, lParam, pResult);
}

void CViewHKHoldingSell::OnQuery()
{
    // The busy guard gives the button back the state it had: a disabled one stays disabled.
    QuerySelectedAccount();
}

void CViewHKHoldingSell::OnMarketAll()
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    CStockMgr2& pool = StockMgr();
    for (int i = 0; pRecords != NULL && i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
        if (pOrder == NULL)
            continue;
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pRow->GetItem(kItemPrice));
        if (pPrice != NULL)
            pPrice->SetPriceType(4);
        if (pool.GetPoolStockKey(pOrder->strSymbolID) == NULL)
            continue;
        // The same order state as price mode 4 leaves in OnPriceMode; the two must stay alike.
        pOrder->nPriceType = 4;
        pOrder->dPrice = 0.0;
        pOrder->strPrice = "0.000";
        if (pPrice != NULL)
            pPrice->SetValue(0.0);
    }
    // One redraw after the loop shows the changed cells of all rows.
    m_pGrid->Populate();
}
