// CViewTradeM and its overseas kinds: the batch order views.
#include "ViewTradeM.h"

#include <KNProxyApi.h>
#include <Order.h>
#include <OvtPicker.h>
#include <StockMgr2.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <cmath>
#include <memory>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtView.h"
#include "PendingOrderStore.h"
#include "StockTLRTradeRec.h"
#include "StockTradeRec.h"
#include "TradeInfoCache.h"
#include "TradeTags.h"
#include "ViewFormTemplate.h"
#include "ViewGridOrders.h"

// Shows a grid of prepared orders that the user edits, sends together or singly, and deletes.
// Orders arrive from the trade bar notice or from the saved XML, and both paths end in
// FillMarketName and AddOrderRow, which gives the order to a row and registers its symbol with the
// StockMgr pool; RemoveRow undoes both. Cell edits and choices are written straight into the row's
// COrder, so sending works from the orders and not from the cells. The overseas kinds override the
// columns, the row record and the price handling, while quote notices refresh the current-price
// column.
IMPLEMENT_DYNCREATE(CViewTradeM, CViewTrade)
IMPLEMENT_DYNCREATE(CViewHKTradeM, CViewTradeM)
IMPLEMENT_DYNCREATE(CViewTLRTradeM, CViewHKTradeM)

BEGIN_MESSAGE_MAP(CViewTradeM, CViewTrade)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(IDC_TM_SELECTALL, IDC_TM_DELETE, OnCommandButton)
    ON_MESSAGE(WM_OVT_TRADEBAR, OnBatchNotice)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnQuoteNotify)
    ON_NOTIFY(OVT_NM_BUTTONCLICK, IDC_VIEW_GRID, OnGridButton)
    ON_NOTIFY(OVT_NM_CHOICECHANGED, IDC_VIEW_GRID, OnGridChoice)
    ON_NOTIFY(XTP_NM_REPORT_VALUECHANGED, IDC_VIEW_GRID, OnGridValueChanged)
    ON_NOTIFY(NM_KEYDOWN, IDC_VIEW_GRID, OnGridKeyDown)
    ON_NOTIFY(NM_CLICK, IDC_VIEW_GRID, OnGridClick)
    ON_NOTIFY(NM_DBLCLK, IDC_VIEW_GRID, OnGridDblClk)
END_MESSAGE_MAP()

namespace {

// Notice code whose lParam carries a COrder pointer. WPARAM is unsigned, so the comparison in
// OnBatchNotice needs this same cast value.
const WPARAM kAddToBatch = (WPARAM)-2;
const UINT kNoDate = 37020;
const UINT kNoSide = 37453;
const UINT kNoChecked = 37462;
const UINT kAskDelete = 37463;
const UINT kAskAdd = 37464;

// The securities grid: class, item, caption, width, icon, sortable, alignment, editable,
// visible, auto-size.
const VIEW_GRID_COLUMN kStockColumns[11] = {
    {RUNTIME_CLASS(COvtRepColCheck), TM_ITEM_CHECK, 37500, 36, 0, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_BUTTONS, 37508, 76, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_ACCOUNT, 37502, 170, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(COvtRepColOT), TM_ITEM_OT, 37503, 80, -1, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(COvtRepColBS), TM_ITEM_SIDE, 37504, 100, -1, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_MARKET, 37510, 96, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_SYMBOL, 37505, 180, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_PRICENOW, 37509, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(COvtRepColVol), TM_ITEM_VOLUME, 37506, 110, 10, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(COvtRepColPrice), TM_ITEM_PRICE, 37507, 240, 10, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(COvtReportCol), TM_ITEM_CURRENCY, 37511, 64, -1, 1, 0, 0, 1, 1},
};

// The overseas grid: the securities columns with a market-price column of 100, and the
// long-lasting box.
const VIEW_GRID_COLUMN kOverseasColumns[12] = {
    kStockColumns[0], kStockColumns[1], kStockColumns[2], kStockColumns[3], kStockColumns[4], kStockColumns[5],
    kStockColumns[6], kStockColumns[7], kStockColumns[8],
    {RUNTIME_CLASS(COvtRepColPriceMK), TM_ITEM_PRICE, 37507, 100, 10, 1, 0, 1, 1, 0},
    kStockColumns[10],
    {RUNTIME_CLASS(COvtRepColCheck), TM_ITEM_LASTING, 37516, 80, -1, 1, 0, 1, 1, 1},
};

// Gives NULL both for a NULL row and for a record of another class, so callers test only the
// result. The order stays owned by its record.
COrder* OrderOf(CXTPReportRecord* pRow)
{
    CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
    return pRec != NULL ? pRec->GetOrder() : NULL;
}

// The item number is used as a position in the record, and grids differ in their number of
// columns, so an item that a row lacks gives NULL instead of an access past the end.
CXTPReportRecordItem* ItemOf(CXTPReportRecord* pRow, int nItem)
{
    return pRow != NULL && nItem >= 0 && nItem < pRow->GetItemCount() ? pRow->GetItem(nItem) : NULL;
}

// A notification may carry no row, for instance for a click outside the rows; the handlers then
// get NULL and stop.
CXTPReportRecord* RecordOf(const XTP_NM_REPORTRECORDITEM* pNotify)
{
    return pNotify != NULL && pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
}

// The markets of the active service (owned by the caller: DeleteMarkets).
void FetchMarkets(CArray<CMarketInfo*, CMarketInfo*>& markets)
{
    DealMgr.GetSupportMarket(DealMgr.GetActServiceTSID(), markets);
}

// Works on an empty array too, which AddOrder relies on for overseas orders, where no markets are
// fetched.
void DeleteMarkets(CArray<CMarketInfo*, CMarketInfo*>& markets)
{
    for (INT_PTR i = 0; i < markets.GetSize(); ++i)
        delete markets[i];
    markets.RemoveAll();
}

// A child window's rectangle in the client coordinates of its parent.
CRect ClientRectOf(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// Moves the child window by (dx, dy) within its parent, keeping its size and Z order.
void OffsetChild(CWnd* pParent, CWnd* pChild, int dx, int dy)
{
    const CRect rc = ClientRectOf(pParent, pChild);
    pChild->SetWindowPos(NULL, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowTextTopMost(CWnd* pOwner, UINT nId)
{
    ShowTopMostMessage(LoadAppString(nId), pOwner, MB_OK);
}

} // namespace

// Returns a key only if its quote is valid; a pooled key without a quote counts as absent, and
// AddOrder then checks the symbol another way.
CStockKey* ViewPooledQuoteKey(LPCTSTR pszSymbol)
{
    CStockKey* pKey = StockMgr().GetPoolStockKey(pszSymbol);
    return pKey != NULL && pKey->IsQuoteValid() ? pKey : NULL;
}

CViewTradeM::CViewTradeM() : CViewTradeM(KR_DEAL_STOCK, TM_ITEM_PRICENOW) {}

// nPriceNowItem is the column that quotes are written to, so a derived view with another column
// layout can pass its own.
CViewTradeM::CViewTradeM(int nDealKind, int nPriceNowItem)
    : CViewTrade(IDD_VIEW_TRADEM, nDealKind, 1), m_nPriceNowItem(nPriceNowItem)
{
    // Static because m_rowButtons stores the addresses and passes them on to the rows, so the two
    // structures must outlive the constructor. All views of this kind share them.
    static OVT_REC_BUTTON s_delete = {ID_TM_ROW_DELETE, 5, 1, 0, CRect()};
    static OVT_REC_BUTTON s_send = {ID_TM_ROW_SEND, 7, 1, 0, CRect()};
    m_rowButtons.Add(&s_delete);
    m_rowButtons.Add(&s_send);
}

// RemoveAllRows does nothing once the grid window is gone, which is the usual case after
// OnDestroy; the second call clears the record list regardless of the window.
CViewTradeM::~CViewTradeM()
{
    RemoveAllRows();
    m_grid.GetRecords()->RemoveAll();
}

CViewHKTradeM::CViewHKTradeM() : CViewTradeM(KR_DEAL_OVERSEA, TM_ITEM_PRICENOW) {}

CViewTLRTradeM::CViewTLRTradeM() {}

// ---- creation and layout

int CViewTradeM::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes Windows abandon the creation, here and at the grid and column steps
    // below.
    if (CViewTrade::OnCreate(lpcs) == -1)
        return -1;
    // The buttons must exist as child windows before the GetDlgItem and SubclassDlgItem calls
    // below can find them.
    ViewCreateFormControls(this, IDD_VIEW_TRADEM);
    // Relies on the ids from IDC_TM_SELECTALL to IDC_TM_DELETE being consecutive, as does the
    // ON_COMMAND_RANGE entry. An id with no control in the form is skipped.
    for (UINT nId = IDC_TM_SELECTALL; nId <= IDC_TM_DELETE; ++nId)
    {
        CXTButton& btn = GetButton(nId);
        if (GetDlgItem(nId) != NULL && btn.SubclassDlgItem(nId, this))
            btn.SetXButtonStyle(0x1010, FALSE);
    }
    if (GetDlgItem(IDC_TM_KEEP) != NULL)
        m_wndKeep.SubclassDlgItem(IDC_TM_KEEP, this);
    if (!m_grid.CreateGrid(this, IDC_VIEW_GRID, CRect(0, 0, 0, 0), 32, 16, 68))
        return -1;
    m_grid.SetInsertAtTop(TRUE);
    if (!BuildColumns())
        return -1;
    m_grid.SetFocus();
    // From here on quote changes reach OnQuoteNotify. The registration must be taken back in
    // OnDestroy, before the window handle goes.
    StockMgr().AddNotifyWnd(this);
    return 0;
}

// Clears the grid first, so building the columns again does not add a second set.
BOOL CViewTradeM::AddTableColumns(const VIEW_GRID_COLUMN* pTable, int nCount)
{
    m_grid.ResetContent();
    return ViewAddTableColumns(&m_grid, pTable, nCount);
}

// Returns 0 if the columns cannot be added, which makes OnCreate fail. The overseas case starts
// from the same table and then changes the price column.
int CViewTradeM::BuildColumns()
{
    const BOOL bOverseas = m_wndTradeBar.GetTrade() == KR_DEAL_OVERSEA;
    if (!AddTableColumns(kStockColumns, 11))
        return 0;
    CXTPReportColumns* pColumns = m_grid.GetColumns();
    // The same mode goes to the volume and price pickers: 4 for overseas trading, 0 otherwise.
    const int nMode = bOverseas ? 4 : 0;
    if (COvtReportCol* pVol = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(TM_ITEM_VOLUME)))
        pVol->SetPicker(new COvtVolPicker(&m_grid, nMode, 1));
    if (COvtRepColPrice* pPrice = DYNAMIC_DOWNCAST(COvtRepColPrice, pColumns->Find(TM_ITEM_PRICE)))
    {
        pPrice->SetPicker(new COvtPricePicker2(&m_grid, nMode));
        if (bOverseas)
        {
            // Overseas prices offer at most one special choice: value 5 when trade default 'N' is
            // set, otherwise value 4 if the service takes market orders. These are the values that
            // later land in nPriceType, so they must agree with SetHKPriceKind and OnCellChoice.
            pPrice->SetWidth(204);
            CXTPReportRecordItemEditOptions* pOptions = pPrice->GetEditOptions();
            pOptions->GetConstraints()->RemoveAll();
            if (DealMgr.GetTradeDefault('N') != 0)
                pOptions->AddConstraint(LoadAppString(37230), 5);
            else
            {
                const CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.GetActServiceTSID());
                if (pService != NULL && pService->m_bMarketOrder)
                    pOptions->AddConstraint(LoadAppString(37229), 4);
            }
        }
    }
    // The non-zero credit argument fills in the full list at first; OnGridClick narrows it to what
    // the account of the clicked row allows.
    FillOTChoices(pColumns->Find(TM_ITEM_OT), 1);
    return 1;
}

// Uses mode 4 without asking the trade bar. The price column is looked up as COvtReportCol because
// this table gives it a different class from the securities table. The order type choices are not
// filled in, since SetViewData hides that column for overseas trading.
int CViewTLRTradeM::BuildColumns()
{
    if (!AddTableColumns(kOverseasColumns, 12))
        return 0;
    CXTPReportColumns* pColumns = m_grid.GetColumns();
    if (COvtReportCol* pVol = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(TM_ITEM_VOLUME)))
        pVol->SetPicker(new COvtVolPicker(&m_grid, 4, 1));
    if (COvtReportCol* pPrice = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(TM_ITEM_PRICE)))
        pPrice->SetPicker(new COvtPricePicker2(&m_grid, 4));
    return 1;
}

// Rebuilds the choices of the order type column. Without credit only value 0 is offered; with
// credit the set depends on the margin kinds of the active service. The old choices are removed
// first, so a missing service leaves the list empty when nCredit is not 0.
void CViewTradeM::FillOTChoices(CXTPReportColumn* pColumn, int nCredit)
{
    if (pColumn == NULL || pColumn->GetEditOptions() == NULL)
        return;
    CXTPReportRecordItemEditOptions* pOptions = pColumn->GetEditOptions();
    pOptions->GetConstraints()->RemoveAll();
    if (nCredit == 0)
    {
        pOptions->AddConstraint(LoadAppString(37153), 0);
        return;
    }
    const CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.GetActServiceTSID());
    if (pService == NULL)
        return;
    if (pService->m_nMarginKinds == 2)
    {
        // String ids and choice values run in step: i = 3 adds string 37156 with value 3.
        for (int i = 0; i <= 4; ++i)
            pOptions->AddConstraint(LoadAppString(37153 + i), i);
    }
    else
    {
        pOptions->AddConstraint(LoadAppString(37153), 0);
        pOptions->AddConstraint(LoadAppString(37158), 5);
        pOptions->AddConstraint(LoadAppString(37159), 6);
    }
}

void CViewTradeM::SetViewData(int nTradeType)
{
    CViewTrade::SetViewData(nTradeType);
    CXTPReportColumns* pColumns = m_grid.GetColumns();
    auto hide = [pColumns](int nItem) {
        if (CXTPReportColumn* pColumn = pColumns->Find(nItem))
            pColumn->SetVisible(FALSE);
    };
    // The button is disabled as well as hidden because both OnInitialUpdate versions use its
    // enabled state to tell whether its gap has to be closed. Hiding alone would leave the gap.
    auto hideMarketButton = [this]() {
        if (CWnd* pButton = GetDlgItem(IDC_TM_MARKET))
        {
            pButton->ShowWindow(SW_HIDE);
            pButton->EnableWindow(FALSE);
        }
    };
    // Trade type 2 has neither a price column nor a button that sets prices.
    if (nTradeType == 2)
    {
        hide(TM_ITEM_PRICE);
        hideMarketButton();
    }
    // Market and currency are shown only for overseas trading, and the order type only for the
    // rest.
    if (m_wndTradeBar.GetTrade() == KR_DEAL_OVERSEA)
    {
        if (DealMgr.GetTradeDefault('N') != 0)
            hideMarketButton();
        hide(TM_ITEM_OT);
    }
    else
    {
        hide(TM_ITEM_MARKET);
        hide(TM_ITEM_CURRENCY);
    }
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.Populate();
}

// The base class runs first so that the columns are settled; then the trade bar gets its overseas
// markets, and the form showing in it sets up its market option, provided it is an overseas form.
void CViewHKTradeM::SetViewData(int nTradeType)
{
    CViewTradeM::SetViewData(nTradeType);
    m_wndTradeBar.SetupOverseaMarketInfo(DealMgr);
    CTradeDlg* pForm = m_wndTradeBar.GetActiveTradeDlg();
    if (pForm != NULL && pForm->GetTradeKind() == KR_DEAL_OVERSEA)
        pForm->SetupMarketOption();
}

// Moves the form controls below the trade bar and puts the grid where the placeholder IDC_TM_PLACE
// stands. The placeholder is destroyed at the end, so a later call finds none and cannot shift the
// controls twice.
void CViewTradeM::OnInitialUpdate()
{
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    // With no usable client area the layout is left undone and the placeholder stays, so a later
    // call can still do it.
    if (rc.IsRectEmpty())
        return;
    CViewTrade::OnInitialUpdate();
    CWnd* pPlace = GetDlgItem(IDC_TM_PLACE);
    if (pPlace == NULL)
        return;
    CRect rcBar(0, 0, 0, 0);
    if (m_wndTradeBar.GetSafeHwnd() != NULL)
        m_wndTradeBar.GetWindowRect(&rcBar);
    const UINT ids[] = {IDC_TM_SELECTALL, IDC_TM_CLEARALL, IDC_TM_MARKET, IDC_TM_SEND, IDC_TM_DELETE, IDC_TM_KEEP,
                        IDC_TM_PLACE};
    CWnd* pMarket = GetDlgItem(IDC_TM_MARKET);
    CRect rcMarket(0, 0, 0, 0);
    // SetViewData may have switched the market button off; the controls to its right then close up
    // over its width.
    const BOOL bMarketOff = pMarket != NULL && !pMarket->IsWindowEnabled();
    if (pMarket != NULL)
        rcMarket = ClientRectOf(this, pMarket);
    // Seven is the number of ids above. The moves are collected and applied in one step, so the
    // rectangles read inside the loop are still the old positions.
    HDWP hDwp = ::BeginDeferWindowPos(7);
    for (UINT nId : ids)
    {
        CWnd* pCtrl = GetDlgItem(nId);
        if (pCtrl == NULL)
            continue;
        CRect rcCtrl = ClientRectOf(this, pCtrl);
        // With a market button from 200 to 280, a control at 290 moves to 210, while one at 100
        // stays where it is.
        if (bMarketOff && rcCtrl.left >= rcMarket.right)
            rcCtrl.OffsetRect(-rcMarket.Width(), 0);
        rcCtrl.OffsetRect(0, rcBar.Height());
        if (hDwp != NULL)
            hDwp = ::DeferWindowPos(hDwp, pCtrl->m_hWnd, NULL, rcCtrl.left, rcCtrl.top, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // DeferWindowPos returns NULL on failure and has then dropped the whole batch;
    // EndDeferWindowPos must not be called after that.
    if (hDwp != NULL)
        ::EndDeferWindowPos(hDwp);
    // Read after the batch is applied, because the placeholder was moved with the other controls
    // and the grid must take its new position.
    const CRect rcPlace = ClientRectOf(this, pPlace);
    m_grid.SetWindowPos(NULL, rcPlace.left, rcPlace.top, rc.Width() - rcPlace.left,
                        rc.bottom > rcPlace.top ? rc.bottom - rcPlace.top : 0, SWP_NOZORDER | SWP_NOACTIVATE);
    pPlace->DestroyWindow();
    m_grid.FitColumns(TRUE, -1, 10);
}

// Takes the market button away when the active service is unknown or does not accept market
// orders.
void CViewHKTradeM::OnInitialUpdate()
{
    CViewTradeM::OnInitialUpdate();
    const CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.GetActServiceTSID());
    if (pService != NULL && pService->m_bMarketOrder)
        return;
    CWnd* pMarket = GetDlgItem(IDC_TM_MARKET);
    // A disabled button means that the base class has already closed the gap; moving the controls
    // again would shift them by twice the width.
    if (pMarket == NULL || !pMarket->IsWindowEnabled())
        return;
    CRect rcMarket;
    pMarket->GetWindowRect(&rcMarket);
    pMarket->ShowWindow(SW_HIDE);
    pMarket->EnableWindow(FALSE);
    for (UINT nId : {IDC_TM_SEND, IDC_TM_DELETE, IDC_TM_KEEP})
    {
        if (CWnd* pCtrl = GetDlgItem(nId))
            OffsetChild(this, pCtrl, -rcMarket.Width(), 0);
    }
}

// Keeps the top left corner of the grid and gives it the height left above the footer. With cy
// 600, a footer of 20 and the grid top at 80 the height is 500; a negative result becomes 0.
void CViewTradeM::LayoutGrid(int cx, int cy)
{
    // A size message can come while the view is still being created, before the grid window
    // exists.
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    const CRect rcGrid = ClientRectOf(this, &m_grid);
    const int cyGrid = cy - GetFooterHeight() - rcGrid.top;
    m_grid.SetWindowPos(NULL, rcGrid.left, rcGrid.top, cx, cyGrid > 0 ? cyGrid : 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTradeM::OnSize(UINT nType, int cx, int cy)
{
    CViewTrade::OnSize(nType, cx, cy);
    LayoutGrid(cx, cy);
}

void CViewTradeM::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // Swallowed: the grid keeps the focus it has.
}

void CViewTradeM::PaintView()
{
    CViewBase::PaintView();
}

// The order matters: quote notices stop first, then the rows are removed while the grid window
// still exists, because RemoveAllRows does nothing without it.
void CViewTradeM::OnDestroy()
{
    StockMgr().RemoveNotifyWnd(this);
    RemoveAllRows();
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.DestroyWindow();
    CViewTrade::OnDestroy();
}

// On a disconnection the rows go before the base class handles the change; a connection leaves
// them alone.
void CViewTradeM::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    if (GetSafeHwnd() != NULL && !bConnected)
    {
        RemoveAllRows();
        FitAndPopulate(TRUE);
    }
    CViewTrade::OnServiceChanged(pszServiceId, bConnected);
}

// Pass FALSE when only cell contents have changed, which keeps the column widths; added or removed
// rows need TRUE.
void CViewTradeM::FitAndPopulate(BOOL bFit)
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    if (bFit)
        m_grid.FitColumns(TRUE, -1, 10);
    m_grid.Populate();
}

// ---- rows

int CViewTradeM::GetRowCount() const
{
    CXTPReportRecords* pRecords = const_cast<COvtReportCtrl&>(m_grid).GetRecords();
    return pRecords != NULL ? pRecords->GetCount() : 0;
}

// The index counts the records of the grid, not the displayed rows, which may be sorted
// differently. An index out of range gives NULL.
CXTPReportRecord* CViewTradeM::GetRow(int nIndex) const
{
    CXTPReportRecords* pRecords = const_cast<COvtReportCtrl&>(m_grid).GetRecords();
    return pRecords != NULL && nIndex >= 0 && nIndex < pRecords->GetCount() ? pRecords->GetAt(nIndex) : NULL;
}

COrder* CViewTradeM::GetRowOrder(int nIndex) const
{
    return OrderOf(GetRow(nIndex));
}

// A form without the keep box counts as not keeping, so accepted orders leave the grid.
BOOL CViewTradeM::IsKeepAfterSend() const
{
    return m_wndKeep.GetSafeHwnd() != NULL && m_wndKeep.GetCheck() == BST_CHECKED;
}

void CViewTradeM::SetKeepAfterSend(BOOL bKeep)
{
    if (m_wndKeep.GetSafeHwnd() != NULL)
        m_wndKeep.SetCheck(bKeep ? BST_CHECKED : BST_UNCHECKED);
}

// Chooses the record class for a row. AddOrderRow calls it through the object, so each kind of
// view gets its own record without changing the adding code.
CStockTradeRec* CViewTradeM::MakeRow(COrder* pOrder)
{
    return new CStockTradeRec(1, &m_rowButtons, pOrder);
}

CStockTradeRec* CViewTLRTradeM::MakeRow(COrder* pOrder)
{
    return new CStockTLRTradeRec(1, &m_rowButtons, pOrder);
}

// Takes over pOrder in every case: on success the row owns it, on failure it is deleted here. A
// caller must not touch the pointer after a result of 0.
int CViewTradeM::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return 0;
    std::unique_ptr<COrder> order(pOrder);
    CStockTradeRec* pRow = NULL;
    try
    {
        pRow = MakeRow(order.get());
    }
    catch (CException* e)
    {
        e->Delete();
        return 0;
    }
    if (pRow == NULL)
        return 0;
    // The record owns the order from this point. Released any earlier, the order would leak on a
    // failure; released later, it would be deleted twice.
    order.release();
    m_grid.AddRecord(pRow);
    // Matched by DelPoolStockKey in RemoveRow, one call for each row, so two rows with the same
    // symbol register it twice.
    StockMgr().AddPoolStockKey(pOrder->strSymbolID);
    BOOL bChanged = FALSE;
    // Fills in the current price at once instead of leaving the cell empty until the next quote
    // notice.
    ViewUpdatePriceColumn(pOrder->strSymbolID, m_nPriceNowItem, &m_grid, &bChanged);
    return 1;
}

// The one place where a row and its order end together. The order is detached from the record
// first, and its symbol is needed for the pool before it is deleted. The caller's row and order
// pointers are invalid afterwards.
void CViewTradeM::RemoveRow(CXTPReportRecord* pRow)
{
    if (pRow == NULL)
        return;
    CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
    if (COrder* pOrder = pRec != NULL ? pRec->DetachOrder() : NULL)
    {
        StockMgr().DelPoolStockKey(pOrder->strSymbolID);
        delete pOrder;
    }
    // Ends any cell editing, so the editor does not stay attached to an item of the removed
    // record.
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.EditItem(NULL);
    m_grid.RemoveRecordEx(pRow, FALSE);
}

// Goes through RemoveRow because that is what gives back the pool entry of each symbol; the
// closing RemoveAll only empties the list.
void CViewTradeM::RemoveAllRows()
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    while (GetRowCount() > 0)
        RemoveRow(GetRow(GetRowCount() - 1));
    m_grid.GetRecords()->RemoveAll();
}

// ---- adding

void CViewTradeM::FillMarketName(COrder* pOrder, const CArray<CMarketInfo*, CMarketInfo*>& markets)
{
    // Overseas orders are resolved through the trade info cache and ignore the markets array,
    // which is why AddOrder can pass an empty one.
    if (m_wndTradeBar.GetTrade() == KR_DEAL_OVERSEA)
    {
        GetTradeInfoCache().ResolveMarketById(pOrder);
        return;
    }
    ViewLookupMarketName(pOrder->strMarketName, pOrder->strSymbolID, TRUE, markets);
}

void CViewTradeMFutOpt::FillMarketName(COrder* pOrder, const CArray<CMarketInfo*, CMarketInfo*>& markets)
{
    ViewLookupMarketName(pOrder->strMarketName, pOrder->strSymbolID, TRUE, markets);
}

// Adds a copy, so the caller keeps its order, although nFlags is changed in that one too. An order
// without a trading date is refused, while one that fails the validity check is added if the user
// agrees. Returns 1 only if a row was added.
int CViewTradeM::AddOrder(COrder* pOrder)
{
    if (pOrder == NULL)
        return 0;
    pOrder->nFlags = 16;
    if (DealMgr.GetOrderTDate(pOrder) == 0)
    {
        ShowTextTopMost(this, kNoDate);
        return 0;
    }
    CStockMgr2& pool = StockMgr();
    // The symbol is pooled only for the length of the check, so that a quote can be found; the row
    // takes its own entry in AddOrderRow. The entry is given back only if this call obtained it.
    const BOOL bPooled = pool.AddPoolStockKey(pOrder->strSymbolID);
    int nCode;
    if (CStockKey* pKey = ViewPooledQuoteKey(pOrder->strSymbolID))
        nCode = pOrder->IsValid(pKey);
    else
    {
        // Without a valid quote the order is checked against no key, provided the symbol is known
        // at all; otherwise the code is ORDER_CHECK_NOSYMBOL.
        SymbolInfo info;
        memset(&info, 0, sizeof(info));
        nCode = KNGetTradeSymbolInfo(pOrder->strSymbolID, &info) ? pOrder->IsValid(NULL) : ORDER_CHECK_NOSYMBOL;
    }
    if (bPooled)
        pool.DelPoolStockKey(pOrder->strSymbolID);
    if (nCode != ORDER_CHECK_VALID)
    {
        CString strText;
        strText.Format("%s\n\n%s", (LPCSTR)COrder::OrderCheckErrorString(nCode, pOrder->strSymbolID),
                       (LPCSTR)LoadAppString(kAskAdd));
        if (ShowMessage(this, strText, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    CArray<CMarketInfo*, CMarketInfo*> markets;
    if (m_wndTradeBar.GetTrade() != KR_DEAL_OVERSEA)
        FetchMarkets(markets);
    COrder* pCopy = new COrder(*pOrder);
    FillMarketName(pCopy, markets);
    DeleteMarkets(markets);
    // With a sort order active the new row would be placed among the others by value instead of at
    // the insertion point.
    m_grid.GetColumns()->GetSortOrder()->Clear();
    // No delete is needed on failure, since AddOrderRow has already disposed of the copy.
    if (!AddOrderRow(pCopy))
        return 0;
    FitAndPopulate(TRUE);
    return 1;
}

LRESULT CViewTradeM::OnBatchNotice(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kAddToBatch)
        return AddOrder((COrder*)lParam);
    return CViewTrade::OnTradeBarNotice(wParam, lParam);
}

// ---- sending and deleting

void CViewTradeM::SendChecked()
{
    if (GetRowCount() == 0)
        return;
    COrderPtrArray checked;
    ViewCollectCheckedOrders(&m_grid, checked, TM_ITEM_CHECK);
    if (checked.GetSize() == 0)
    {
        ShowTextTopMost(this, kNoChecked);
        return;
    }
    if (!ViewCheckOrdersBeforeSend(this, &m_grid, checked, kNoSide, TRUE))
        return;
    COrderPtrArray copies;
    if (!ViewCopyOrders(checked, copies))
        return;
    BOOL bShowQuery = FALSE;
    CFrameWnd* pMain = GetTopLevelFrame();
    const int nResult = DealMgr.SendOrder(copies, AUTH_NEW, &bShowQuery, pMain);
    // The loop below reads nResult from the orders in the rows, not from the copies, so the
    // results have to be transferred first.
    if (!ViewUpdateRowsFromOrders(&m_grid, copies))
        return;
    // Only the first checked order is passed on. This must stay ahead of the loop, which may
    // delete that order.
    if (nResult != 0 && bShowQuery)
        ViewPostOrderToQueryView(FindHost(), pMain, *checked[0]);
    const BOOL bKeep = IsKeepAfterSend();
    for (INT_PTR i = 0; i < checked.GetSize(); ++i)
    {
        COrder* pOrder = checked[i];
        // RemoveRow deletes pOrder, so this entry of the array must not be used again. An nResult
        // of 1 means accepted; orders that stay have their result data reset and can be sent
        // again.
        if (!bKeep && pOrder->nResult == 1)
            RemoveRow(pOrder->pRow);
        else
            pOrder->ResetNewOrderResData();
    }
    FitAndPopulate(TRUE);
}

void CViewTradeM::DeleteChecked()
{
    if (GetRowCount() == 0)
        return;
    if (m_grid.FindFirstChecked(TM_ITEM_CHECK) == NULL)
    {
        ShowTextTopMost(this, kNoChecked);
        return;
    }
    if (ShowTopMostMessage(LoadAppString(kAskDelete), this, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The search starts afresh after each removal, because the record just found no longer exists.
    while (CXTPReportRecord* pRow = m_grid.FindFirstChecked(TM_ITEM_CHECK))
        RemoveRow(pRow);
    FitAndPopulate(TRUE);
}

// Handles the two buttons inside a row. A row is removed after a confirmed delete, or after an
// accepted send when the keep box is off. *pResult becomes 1 only if the row was removed.
void CViewTradeM::OnRowButton(CXTPReportRecord* pRow, int nId, LRESULT* pResult)
{
    COrder* pOrder = OrderOf(pRow);
    if (pOrder == NULL)
        return;
    BOOL bRemove = FALSE;
    if (nId == ID_TM_ROW_DELETE)
        bRemove = ShowMessage(this, LoadAppString(kAskDelete), MB_YESNO | MB_ICONQUESTION) == IDYES;
    else if (nId == ID_TM_ROW_SEND)
    {
        // The batch path works through ViewCollectCheckedOrders, but a single send does not, so
        // the link from the order to its row is set here.
        pOrder->pRow = pRow;
        if (SubmitOrder(pOrder, &m_grid) == 0)
            return;
        // Read before ResetNewOrderResData clears the result data of the order.
        const BOOL bAccepted = pOrder->nResult == 1;
        pOrder->ResetNewOrderResData();
        bRemove = !IsKeepAfterSend() && bAccepted;
    }
    if (!bRemove)
        return;
    RemoveRow(pRow);
    FitAndPopulate(TRUE);
    if (pResult != NULL)
        *pResult = 1;
}

// ---- prices

void CViewTradeM::SetLimitPrice(CXTPReportRecord* pRow, BOOL bBuy)
{
    COrder* pOrder = OrderOf(pRow);
    COvtRecItemComboSpinRadio* pCell = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, ItemOf(pRow, TM_ITEM_PRICE));
    if (pOrder == NULL)
        return;
    pOrder->nPriceType = bBuy ? 1 : 2;
    if (pCell != NULL)
        pCell->SetPriceType(pOrder->nPriceType);
    CStockMgr2& pool = StockMgr();
    if (CStockKey* pKey = pool.GetPoolStockKey(pOrder->strSymbolID))
    {
        CString strPrice;
        pKey->GetFieldString(bBuy ? 10 : 11, strPrice, 0);
        const INT32 nBase = pool.GetDecimalBase(pKey, 0);
        const INT32 nTicks = pKey->GetField(bBuy ? 10 : 11);
        // The field is an integer scaled by the decimal base: 12350 with base 100 gives 123.5. A
        // base of 0 would divide by zero, and OVSTOCK_NOVALUE is a marker rather than a price, so
        // in both cases dPrice stays as it was.
        if (nBase > 0 && nTicks != OVSTOCK_NOVALUE)
            pOrder->dPrice = (double)nTicks / nBase;
        pOrder->strPrice = strPrice;
    }
    if (pCell != NULL)
        pCell->SetValue(pOrder->dPrice);
}

// Switches a row between a market order, type 4, and a limit order, type 0. For a limit order the
// price is first passed through CalcPricePT4HK with the quote and the side, if the symbol is
// pooled.
void CViewTradeM::SetHKPriceKind(CXTPReportRecord* pRow, BOOL bMarket)
{
    COrder* pOrder = OrderOf(pRow);
    if (pOrder == NULL)
        return;
    pOrder->nPriceType = bMarket ? 4 : 0;
    COvtRecItemComboSpin* pCell = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, ItemOf(pRow, TM_ITEM_PRICE));
    if (COvtRecItemComboSpinRadio* pRadio = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pCell))
        pRadio->SetPriceType(pOrder->nPriceType);
    if (!bMarket)
    {
        if (CStockKey* pKey = StockMgr().GetPoolStockKey(pOrder->strSymbolID))
            pOrder->CalcPricePT4HK(pKey, pOrder->dPrice, pOrder->cSide == 'B');
    }
    // A market order carries the text of 0, while dPrice is left alone, so the cell still shows
    // the earlier price.
    pOrder->strPrice = COrder::FormatOrderNumber(bMarket ? 0 : pOrder->dPrice);
    if (pCell != NULL)
        pCell->SetValue(pOrder->dPrice);
}

// For domestic rows the button does not set a market type: buys get price type 1 and sells type 2,
// each with its price from the quote. A mixed list therefore ends up with both types.
void CViewTradeM::SetAllMarket()
{
    for (int i = 0; i < GetRowCount(); ++i)
    {
        if (COrder* pOrder = GetRowOrder(i))
            SetLimitPrice(GetRow(i), pOrder->cSide == 'B');
    }
    FitAndPopulate(FALSE);
}

void CViewHKTradeM::SetAllMarket()
{
    for (int i = 0; i < GetRowCount(); ++i)
    {
        if (GetRowOrder(i) != NULL)
            SetHKPriceKind(GetRow(i), TRUE);
    }
    FitAndPopulate(FALSE);
}

void CViewTLRTradeM::SetAllMarket()
{
    FitAndPopulate(FALSE);
}

// ---- commands and grid notifications

void CViewTradeM::OnCommandButton(UINT nId)
{
    switch (nId)
    {
    case IDC_TM_SELECTALL: m_grid.CheckAllRows(TRUE, TM_ITEM_CHECK); break;
    case IDC_TM_CLEARALL: m_grid.CheckAllRows(FALSE, TM_ITEM_CHECK); break;
    case IDC_TM_MARKET: SetAllMarket(); break;
    case IDC_TM_SEND: SendChecked(); break;
    case IDC_TM_DELETE: DeleteChecked(); break;
    default: break;
    }
}

void CViewTradeM::OnGridButton(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    // The notification carries the id of the pressed button in pt.x, not a coordinate.
    OnRowButton(RecordOf(pNotify), pNotify->pt.x, pResult);
}

// Turns the cell value into a whole number of shares. With a unit of 1000, 2.5 gives 2500 and is
// taken, while 0.0015 gives 1.5 and is refused. After a refusal the cell is set back from the
// order, which was not changed.
BOOL CViewTradeM::TakeVolume(COrder* pOrder, CXTPReportRecordItem* pItem, int nUnit)
{
    COvtRecItemComboSpin* pSpin = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pItem);
    if (pOrder == NULL || pSpin == NULL)
        return FALSE;
    const double q = nUnit * pSpin->GetValue();
    const double dWhole = std::floor(q + 0.5);
    // The tolerance is needed because decimal fractions are inexact in binary: 1.001 times 1000
    // can come out slightly off 1001 and must still pass.
    if (std::fabs(q - dWhole) < 1e-6)
    {
        pOrder->nVolume = (int)dWhole;
        return TRUE;
    }
    ShowTopMostMessage(COrder::OrderCheckErrorString(ORDER_CHECK_VOLUME, ""), this, MB_OK);
    pSpin->SetValue((double)pOrder->nVolume / nUnit);
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.RedrawControl();
    return FALSE;
}

// Copies an edited cell into the order. OnGridValueChanged has already checked that the order and
// the item exist, so any other caller must do the same.
void CViewTradeM::OnCellEdit(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem)
{
    COrder* pOrder = OrderOf(pRow);
    switch (pItem->GetIndex())
    {
    case TM_ITEM_OT:
        if (COvtRecItemCombo* pCombo = DYNAMIC_DOWNCAST(COvtRecItemCombo, pItem))
            pOrder->nOrderType = pCombo->GetValue();
        break;
    case TM_ITEM_VOLUME:
    {
        // Overseas volumes and those with m_nViewData 1 are entered in single shares, the others
        // in thousands.
        const int nUnit = m_wndTradeBar.GetTrade() == KR_DEAL_OVERSEA || m_nViewData == 1 ? 1 : 1000;
        TakeVolume(pOrder, pItem, nUnit);
        break;
    }
    case TM_ITEM_PRICE:
        if (COvtRecItemComboSpin* pSpin = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pItem))
        {
            // A typed price is an ordinary limit price, so both the radio choice and the order go
            // back to type 0. Otherwise an earlier limit-up or market choice would still be sent
            // with the new number.
            if (COvtRecItemComboSpinRadio* pRadio = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pItem))
                pRadio->SetPriceType(0);
            pOrder->nPriceType = 0;
            pOrder->dPrice = pSpin->GetValue();
            pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
        }
        break;
    default: break;
    }
}

void CViewTLRTradeM::OnCellEdit(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem)
{
    // The price is handled here because the base class would reset nPriceType to 0 and so undo the
    // 5 that the long-lasting box sets.
    if (pItem->GetIndex() != TM_ITEM_PRICE)
    {
        CViewTradeM::OnCellEdit(pRow, pItem);
        return;
    }
    COrder* pOrder = OrderOf(pRow);
    if (COvtRecItemComboSpin* pSpin = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pItem))
    {
        pOrder->dPrice = pSpin->GetValue();
        pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    }
}

void CViewTradeM::OnGridValueChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    CXTPReportRecord* pRow = RecordOf(pNotify);
    if (OrderOf(pRow) == NULL || pNotify->pItem == NULL)
        return;
    OnCellEdit(pRow, pNotify->pItem);
}

// Applies a choice made inside a cell to the order. TRUE tells OnGridChoice to report the
// notification as handled; an item not known here gives FALSE.
BOOL CViewTradeM::OnCellChoice(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem)
{
    COrder* pOrder = OrderOf(pRow);
    const int nItem = pItem->GetIndex();
    if (nItem == TM_ITEM_PRICE)
    {
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pItem);
        if (pPrice == NULL)
            return FALSE;
        const int nChoice = pPrice->GetPriceType();
        if (pPrice->IsExclusive())
        {
            // Domestic rows: limit, limit-up or limit-down.
            if (nChoice == 1 || nChoice == 2)
                SetLimitPrice(pRow, nChoice == 1);
            else
                pOrder->nPriceType = 0;
            return TRUE;
        }
        // With trade default 'N' set the choice is stored as it is, and the price is neither
        // recalculated nor reformatted.
        if (DealMgr.GetTradeDefault('N') != 0)
        {
            pOrder->nPriceType = nChoice;
            return TRUE;
        }
        // Choice 4 is the market order; anything else becomes type 0 with a recalculated price,
        // and the result is then FALSE.
        SetHKPriceKind(pRow, nChoice == 4);
        return nChoice == 4;
    }
    if (nItem == TM_ITEM_SIDE)
    {
        COvtRecItemRadio* pSide = DYNAMIC_DOWNCAST(COvtRecItemRadio, pItem);
        if (pSide == NULL)
            return FALSE;
        // Index 1 is the sell side; any other index, including no selection, gives a buy.
        pOrder->cSide = pSide->GetIndex() == 1 ? 'S' : 'B';
        return TRUE;
    }
    return FALSE;
}

BOOL CViewTLRTradeM::OnCellChoice(CXTPReportRecord* pRow, CXTPReportRecordItem* pItem)
{
    // The box switches between types 5 and 0, but only with trade default 'N' set. Otherwise the
    // base class gets the item, does not know it and returns FALSE.
    if (pItem->GetIndex() == TM_ITEM_LASTING && DealMgr.GetTradeDefault('N') != 0)
    {
        if (COvtRecItemCheck* pCheck = DYNAMIC_DOWNCAST(COvtRecItemCheck, pItem))
        {
            OrderOf(pRow)->nPriceType = pCheck->IsChecked() ? 5 : 0;
            return TRUE;
        }
    }
    return CViewTradeM::OnCellChoice(pRow, pItem);
}

void CViewTradeM::OnGridChoice(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    CXTPReportRecord* pRow = RecordOf(pNotify);
    if (OrderOf(pRow) == NULL || pNotify->pItem == NULL)
        return;
    if (OnCellChoice(pRow, pNotify->pItem))
        *pResult = 1;
    // SetLimitPrice and SetHKPriceKind change cells without drawing them, so the grid is redrawn
    // whatever the result was.
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.RedrawControl();
}

// The choices belong to the column and are shared by all rows, but what is allowed depends on the
// account of the order. They are therefore refilled for each click in the order type column;
// without a service only value 0 is offered.
void CViewTradeM::OnGridClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bFutOptGrid)
        return;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    COrder* pOrder = OrderOf(RecordOf(pNotify));
    if (pOrder == NULL || pNotify->pItem == NULL || pNotify->pItem->GetIndex() != TM_ITEM_OT)
        return;
    const CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.GetActServiceTSID());
    FillOTChoices(m_grid.GetColumns()->Find(TM_ITEM_OT), pService != NULL ? pService->AccCreditType(pOrder->strAccountID) : 0);
}

void CViewTradeM::OnGridDblClk(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
}

// Space toggles the check box and Delete removes the focused row without asking, unlike the delete
// buttons. Other keys leave before Populate, so moving through the grid does not rebuild it.
void CViewTradeM::OnGridKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMKEY* pKey = (const NMKEY*)pNMHDR;
    CXTPReportRow* pFocused = m_grid.GetFocusedRow();
    CXTPReportRecord* pRow = pFocused != NULL ? pFocused->GetRecord() : NULL;
    if (pRow == NULL)
        return;
    if (pKey->nVKey == VK_SPACE)
        m_grid.ToggleItemChecked(pRow, TM_ITEM_CHECK);
    else if (pKey->nVKey == VK_DELETE)
    {
        RemoveRow(pRow);
        m_grid.FitColumns(TRUE, -1, 10);
    }
    else
        return;
    m_grid.Populate();
}

// Lets through only notice kinds 3 to 5 with a symbol, and skips the work while the grid is empty.
// The result is 1 in every case.
LRESULT CViewTradeM::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    LPCSTR pszSymbol = (LPCSTR)lParam;
    if (GetRowCount() == 0 || wParam < 3 || wParam > 5 || pszSymbol == NULL || *pszSymbol == 0)
        return 1;
    BOOL bChanged = FALSE;
    ViewUpdatePriceColumn(pszSymbol, m_nPriceNowItem, &m_grid, &bChanged);
    return 1;
}

// ---- the view's element

void CViewTradeM::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL)
        return;
    CViewTrade::DoPropExchange(pPX);
    {
        // Old sections are removed before storing, so the element does not collect one more with
        // each save.
        if (!pPX->IsLoading())
            ViewRemoveSections(pPX, TAG_UserUI);
        std::unique_ptr<CXTPPropExchangeXMLNode> ui(pPX->GetSection(TAG_UserUI));
        if (ui != nullptr)
        {
            // When storing, this value is written out; when loading, PX_DWord replaces it, with 0
            // if the attribute is absent.
            DWORD dwKeep = IsKeepAfterSend() ? 1 : 0;
            PX_DWord(ui.get(), TAG_KeepOrder, dwKeep, 0);
            if (pPX->IsLoading())
                SetKeepAfterSend(dwKeep != 0);
        }
    }
    if (pPX->IsLoading())
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> orders(pPX->GetSection(TAG_Orders));
        // Saved data without an order list leaves the present rows untouched.
        if (orders == nullptr)
            return;
        // The list read replaces the rows (a grid kept over a disconnection reads its list back).
        RemoveAllRows();
        CArray<CMarketInfo*, CMarketInfo*> markets;
        // Fetched once for the whole list and freed after the last order, since FillMarketName
        // only borrows the array.
        FetchMarkets(markets);
        // Loaded orders go directly to AddOrderRow, without the date and validity checks of
        // AddOrder, so reading a list never raises a question for each order. AddOrderRow owns the
        // new order even if it fails, and returning TRUE continues with the next section.
        orders->ForEachSection(TAG_Order, [&](CXTPPropExchangeXMLNode* pNode) {
            COrder* pOrder = new COrder;
            pOrder->DoPropExchange(pNode);
            FillMarketName(pOrder, markets);
            AddOrderRow(pOrder);
            return TRUE;
        });
        DeleteMarkets(markets);
        FitAndPopulate(!m_bFutOptGrid);
        return;
    }
    // Storing: the section holds exactly the rows, in the order they were added.
    ViewRemoveSections(pPX, TAG_Orders);
    std::unique_ptr<CXTPPropExchangeXMLNode> orders(pPX->GetSection(TAG_Orders));
    if (orders == nullptr)
        return;
    for (int i = 0; i < GetRowCount(); ++i)
    {
        COrder* pOrder = GetRowOrder(i);
        if (pOrder == NULL)
            continue;
        // Each row writes to a section of its own under the list, and rows without an order are
        // left out.
        std::unique_ptr<CXTPPropExchangeXMLNode> node(orders->GetSection(TAG_Order));
        if (node != nullptr)
            pOrder->DoPropExchange(node.get());
    }
}
