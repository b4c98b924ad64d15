// The overseas order queries: the day's and the reserved orders of an overseas account.
#include "ViewTLRQuery.h"

#include <KNProxyApi.h>
#include <Order.h>
#include <OrderModify.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <memory>
#include <new>

#include "AppMessages.h"
#include "HtmlMessageWnd.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "StockQueryRec.h"
#include "StockTLRQueryRec.h"
#include "TradeInfoCache.h"
#include "ViewGridOrders.h"

// Shows the day's and the reserved orders of an overseas account in four views. A view sends its
// request for the selected account, shows the reply time and passes the typed result to FillRows.
// AddOverseasRows turns each record into a COrder, has its market and currency named, and
// AddOrderRow builds the buttons and the grid row. What differs between views sits in
// COverseasFill records and, for the two Hong Kong views sharing one class template, in
// VIEW_HK_QUERY records. Button clicks on the overseas reserved orders are handled here too, by
// sending a copy of the row's order.
IMPLEMENT_DYNCREATE(CViewTLRQuery, CViewQuery)
IMPLEMENT_DYNCREATE(CViewHKQuery, CViewQuery)
IMPLEMENT_DYNCREATE(CViewTLRQueryNext, CViewQueryNext)
IMPLEMENT_DYNCREATE(CViewHKQueryNext, CViewQueryNext)

#define CHECK_COLUMN {RUNTIME_CLASS(COvtRepColCheck), 0, 37590, 36, 0, TRUE, 0, TRUE, TRUE, FALSE}
#define ORDER_COLUMN(item, caption, width, align) \
    {RUNTIME_CLASS(COvtReportCol), item, caption, width, -1, TRUE, align, FALSE, TRUE, TRUE}
// Items 3 to 10 of the day's order queries, alike on both forms.
#define DAY_ORDER_COLUMNS                                                                                      \
    ORDER_COLUMN(3, 37604, 45, 0), ORDER_COLUMN(4, 37610, 45, 0), ORDER_COLUMN(5, 37595, 180, 0),              \
        ORDER_COLUMN(6, 37612, 50, 2), ORDER_COLUMN(7, 37606, 50, 2), ORDER_COLUMN(8, 37616, 64, 0),           \
        ORDER_COLUMN(9, 37613, 50, 2), ORDER_COLUMN(10, 37614, 50, 2)

const VIEW_GRID_COLUMN g_viewTLRQueryColumns[15] = {
    CHECK_COLUMN,
    {RUNTIME_CLASS(COvtReportCol), 1, 37601, 38, -1, FALSE, 0, FALSE, TRUE, FALSE},
    ORDER_COLUMN(2, 37592, 130, 0),
    DAY_ORDER_COLUMNS,
    ORDER_COLUMN(11, 40006, 50, 2),
    ORDER_COLUMN(12, 37593, 50, 0),
    ORDER_COLUMN(13, 37600, 75, 0),
    ORDER_COLUMN(14, 37615, 50, 0),
};

// This form lacks the 40006 column, so later items are one lower than in the table above: caption
// 37593 is item 12 there and 11 here. A row class has to fill its items by the numbering of its
// own table.
const VIEW_GRID_COLUMN g_viewHKQueryColumns[14] = {
    CHECK_COLUMN,
    {RUNTIME_CLASS(COvtReportCol), 1, 37601, 76, -1, FALSE, 1, FALSE, TRUE, TRUE},
    ORDER_COLUMN(2, 37592, 50, 0),
    DAY_ORDER_COLUMNS,
    ORDER_COLUMN(11, 37593, 50, 0),
    ORDER_COLUMN(12, 37600, 75, 2),
    ORDER_COLUMN(13, 37615, 45, 2),
};

const VIEW_GRID_COLUMN g_viewTLRQueryNextColumns[12] = {
    CHECK_COLUMN,
    {RUNTIME_CLASS(COvtReportCol), 1, 37601, 38, -1, FALSE, 1, FALSE, TRUE, FALSE},
    ORDER_COLUMN(2, 37592, 130, 0),  ORDER_COLUMN(3, 37604, 60, 0),  ORDER_COLUMN(4, 37610, 96, 0),
    ORDER_COLUMN(5, 37595, 60, 0),   ORDER_COLUMN(6, 37609, 96, 2),  ORDER_COLUMN(7, 37606, 60, 2),
    ORDER_COLUMN(8, 37616, 64, 0),   ORDER_COLUMN(9, 37603, 60, 0),  ORDER_COLUMN(10, 37600, 60, 0),
    ORDER_COLUMN(11, 37615, 60, 0),
};

const VIEW_GRID_COLUMN g_viewHKQueryNextColumns[11] = {
    CHECK_COLUMN,
    {RUNTIME_CLASS(COvtReportCol), 1, 37601, 76, -1, FALSE, 1, FALSE, TRUE, TRUE},
    ORDER_COLUMN(2, 37592, 130, 0),  ORDER_COLUMN(3, 37604, 63, 0),  ORDER_COLUMN(4, 37610, 63, 0),
    ORDER_COLUMN(5, 37595, 180, 0),  ORDER_COLUMN(6, 37609, 110, 2), ORDER_COLUMN(7, 37606, 110, 2),
    ORDER_COLUMN(8, 37616, 64, 0),   ORDER_COLUMN(9, 37603, 63, 0),  ORDER_COLUMN(10, 37600, 90, 2),
};

CString FormatOrderErrorText(const COrder& order)
{
    // Formatting edits the text in place, so it works on a copy and leaves the order's own text as
    // received.
    CString strText = order.strErrorText;
    ViewFormatErrorText(strText);
    return strText;
}

namespace {

// Only a pointer to the columns is kept, so the count beside it has to follow the array's declared
// size by hand.
const VIEW_OVERSEAS_FORM kDayForm = {37330, IDC_VIEW_ACCOUNT_NAME, g_viewTLRQueryColumns, 15, NULL};
const VIEW_OVERSEAS_FORM kReservedForm = {37331, IDC_VIEW_UPDATE_TIME, g_viewTLRQueryNextColumns, 12, NULL};

// The server date and a trade type; the reserved orders ask without date.
KRP_QUERY_INFO QueryInfo(BOOL bDated, int nTradeType)
{
    KRP_QUERY_INFO info = {bDated ? (INT32)KNGetServerDate() : 0, (INT32)nTradeType};
    return info;
}

typedef BOOL (*OverseasRequest)(ITSObject*, ITSRequest**, const KRP_QUERY_INFO*);

// One query of the view's selected account: the request of the record, the account block, the
// answer and its typed result; FALSE on any failure (what was obtained is released).
BOOL AskOverseas(CViewTitleBase& view, OverseasRequest pRequest, BOOL (*pResult)(ITSResult*, ITSResultHKQueryOrder*),
                 const KRP_QUERY_INFO& info, ITSResultHKQueryOrder& typed)
{
    return ViewAskAccountQuery(view, pRequest, &info, pResult, typed);
}

// The Hong Kong views' query: a selection in the (hidden) trade-type combo, the request of the
// view's trade type, the reply time without caption, then the rows.
template <class View>
int QueryHKOrders(View& view, OverseasRequest pRequest, BOOL (*pResult)(ITSResult*, ITSResultHKQueryOrder*),
                  BOOL bDated)
{
    CComboBox& kinds = view.GetTradeKindList();
    ITSResultHKQueryOrder typed;
    // The window is tested before its selection is read. Without a selection no request goes out
    // and the result is 0, although the trade type sent comes from the view data and not from the
    // combo.
    if (kinds.GetSafeHwnd() == NULL || kinds.GetCurSel() < 0 ||
        !AskOverseas(view, pRequest, pResult, QueryInfo(bDated, view.GetViewData()), typed))
        return 0;
    view.SetTimeCaption("");
    view.ShowResultTime(typed.GetTime());
    return view.FillRows(typed);
}

void LoadTitle(CViewTitleBase& view, UINT nTitle)
{
    CString str;
    str.LoadString(nTitle);
    view.SetTitle(str);
}

// How a view fills its rows: the record import, the naming of market and currency, the row's
// buttons and class.
struct COverseasFill
{
    // FALSE means the record cannot be used; AddOverseasRows then deletes the order and goes on
    // with the next record.
    BOOL (COrder::*pImport)(const KRP_QUERYORDER_RECORD_HK*);
    void (*pName)(CViewTitleBase& view, COrder& order);
    void (*pButtons)(int nActionFlags, CPtrArray& buttons, BOOL& bEditable);
    // The row made takes the order. When making fails, who frees the order depends on the
    // function; see AddOrderRow.
    CStockTradeRec* (*pMakeRow)(CPtrArray& buttons, COrder* pOrder, BOOL bEditable);
};

// The market by its id and the currency by its id, from the active service's cache.
void NameFromCache(CViewTitleBase&, COrder& order)
{
    CTradeInfoCache& cache = GetTradeInfoCache();
    cache.ResolveMarketById(&order);
    cache.LookupCurrency(&order);
}

// The exchange of the symbol's suffix and the currency by its id, from the view's lists.
void NameFromLists(CViewTitleBase& view, COrder& order)
{
    // Both lookups read lists held by the view, so they must be loaded during the fill; FillHKRows
    // does that.
    view.LookupExchangeName(order.strMarketName, order.strSymbolID);
    view.LookupCurrencyName(order.strCurrencyID, order.strCurrencyName);
}

void DayButtons(int nActionFlags, CPtrArray& buttons, BOOL& bEditable)
{
    CViewQuery::MakeRowButtons(nActionFlags, buttons);
    bEditable = (nActionFlags & ORDER_ACT_CANCEL) != 0;
}

void ReservedButtons(int nActionFlags, CPtrArray& buttons, BOOL& bEditable)
{
    CViewTLRQueryNext::MakeReservedButtons(nActionFlags, buttons);
    // Either of the two flags makes the row editable; permission to change the quantity alone does
    // not.
    bEditable = (nActionFlags & (ORDER_ACT_CANCEL | 0x8)) != 0;
}

void HKReservedButtons(int nActionFlags, CPtrArray& buttons, BOOL& bEditable)
{
    // The mask keeps buttons for any other action flag off a reserved Hong Kong order.
    CViewQuery::MakeRowButtons(nActionFlags & (ORDER_ACT_CANCEL | ORDER_ACT_CHANGEQTY), buttons);
    bEditable = (nActionFlags & ORDER_ACT_CANCEL) != 0;
}

template <class Row>
CStockTradeRec* MakeRow(CPtrArray& buttons, COrder* pOrder, BOOL bEditable)
{
    return new Row(0, &buttons, pOrder, bEditable);
}

template <>
CStockTradeRec* MakeRow<CStockTLRQueryNextRec>(CPtrArray& buttons, COrder* pOrder, BOOL bEditable)
{
    // The row takes over the buttons and the order; whatever fails releases both.
    std::unique_ptr<COrder> pOwned(pOrder);
    // The button pointers move to an array owned by the row. The caller's array is emptied so that
    // FreeRowButtons in AddOrderRow does not free buttons the row now holds.
    CRecButtonsPtr pButtons(new CPtrArray);
    pButtons->Copy(buttons);
    buttons.RemoveAll();
    return new CStockTLRQueryNextRec(0, std::move(pButtons), std::move(pOwned), (BYTE)bEditable);
}

const COverseasFill kTLRDay = {&COrder::ImportAuthQueryResData, NameFromCache, DayButtons,
                               MakeRow<CStockTLRQueryAuthRec>};
const COverseasFill kHKDay = {&COrder::ImportHKQueryResData, NameFromLists, DayButtons, MakeRow<CStockHKQueryRec>};
const COverseasFill kTLRReserved = {&COrder::ImportHKQueryResData, NameFromCache, ReservedButtons,
                                    MakeRow<CStockTLRQueryNextRec>};
const COverseasFill kHKReserved = {&COrder::ImportHKQueryResData, NameFromLists, HKReservedButtons,
                                   MakeRow<CStockHKQueryNextRec>};

// One order's row: its buttons, its symbol pooled (the pool names the symbol the broker gives
// without name), the row added to the grid. FALSE when the row could not be made (the order is
// deleted, the pool left as it was).
BOOL AddOrderRow(COvtReportCtrl* pGrid, const COverseasFill& fill, COrder* pOrder)
{
    CStockMgr2& pool = StockMgr();
    // A copy, because the order may already be deleted when the failure path needs the symbol to
    // undo the pooling.
    const CString strSymbol = pOrder->strSymbolID;
    // The result is kept so that a failure removes the key only if this call added it.
    const BOOL bPooled = pool.AddPoolStockKey(strSymbol);
    // A name sent by the broker wins; the pool's name only fills an empty one.
    if (bPooled && pOrder->strSymbolName.IsEmpty())
        if (CStockKey* pKey = pool.GetPoolStockKey(strSymbol))
            pOrder->strSymbolName = pKey->GetName();
    CPtrArray buttons;
    BOOL bEditable = FALSE;
    CStockTradeRec* pRow = NULL;
    try
    {
        fill.pButtons(pOrder->nActionFlags, buttons, bEditable);
        pRow = fill.pMakeRow(buttons, pOrder, bEditable);
    }
    catch (const std::bad_alloc&)
    {
        pRow = NULL;
    }
    CViewQuery::FreeRowButtons(buttons);
    if (pRow == NULL)
    {
        if (bPooled)
            pool.DelPoolStockKey(strSymbol);
        // The CStockTLRQueryNextRec maker owns the order from its first statement, so after it
        // fails the order is already gone and deleting it here would free it twice. The other
        // makers take a bare pointer and leave it to this line.
        if (fill.pMakeRow != MakeRow<CStockTLRQueryNextRec>)
            delete pOrder;
        return FALSE;
    }
    pGrid->AddRecord(pRow);
    return TRUE;
}

// The rows of a typed result: records of an order filled and cancelled in full left out with the
// open-orders filter, records that cannot be imported skipped. FALSE when a row could not be made
// (with bStopOnFailure; otherwise that record is dropped).
BOOL AddOverseasRows(CViewTitleBase& view, COvtReportCtrl* pGrid, const KRPQueryResult<KRP_QUERYORDER_RECORD_HK>& result,
                     const COverseasFill& fill, BOOL bOpenOnly, BOOL bStopOnFailure)
{
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_QUERYORDER_RECORD_HK* pRecord = result.GetRecord(i);
        if (pRecord == NULL)
            continue;
        // With a volume of 1000, 600 filled and 400 cancelled the order is finished and left out;
        // with 600 filled and none cancelled it stays. A record with all three at zero is left out
        // as well.
        if (bOpenOnly && pRecord->nCancelledVolume + pRecord->nFilledVolume == pRecord->nVolume)
            continue;
        COrder* pOrder = new (std::nothrow) COrder;
        if (pOrder == NULL)
        {
            if (bStopOnFailure)
                return FALSE;
            continue;
        }
        pOrder->nDealKind = KR_DEAL_OVERSEA;
        if (!(pOrder->*fill.pImport)(pRecord))
        {
            // An import failure only skips the record, even with bStopOnFailure; that flag
            // concerns orders and rows that could not be created.
            delete pOrder;
            continue;
        }
        // Naming looks up the ids that the import has just set, so it cannot come earlier.
        fill.pName(view, *pOrder);
        // AddOrderRow must stay the first operand: with the flag first, the views that pass FALSE
        // would never add a row. After the call the order belongs to its row or is deleted, so it
        // must not be touched again.
        if (!AddOrderRow(pGrid, fill, pOrder) && bStopOnFailure)
            return FALSE;
    }
    return TRUE;
}

BOOL IsOpenOnly(CComboBox& filter)
{
    // A missing or disabled filter means that all orders are listed. CViewHKQueryNext relies on
    // this by disabling its filter.
    if (filter.GetSafeHwnd() == NULL || !filter.IsWindowEnabled())
        return FALSE;
    const int n = filter.GetCurSel();
    // The choice is read from the item data, not from the position or the text; FillFilterCombo
    // gives 1 to the open-orders entry.
    return n >= 0 && filter.GetItemData(n) == 1;
}

// The Hong Kong fill: the view's market, exchange and currency lists for the time of the fill.
template <class View>
int FillHKRows(View& view, COvtReportCtrl* pGrid, const KRPQueryResult<KRP_QUERYORDER_RECORD_HK>& result,
               const COverseasFill& fill, BOOL bOpenOnly)
{
    // The old rows go first, and the lists must be loaded before the rows are added, as
    // NameFromLists reads them. The result of AddOverseasRows is not used: a dropped row does not
    // fail the fill, which returns 1 in any case.
    view.ClearRows();
    view.LoadMarketInfo();
    view.LoadCurrencyInfo();
    AddOverseasRows(view, pGrid, result, fill, bOpenOnly, FALSE);
    ViewAutoFitReportColumns(pGrid);
    pGrid->Populate();
    view.FreeMarketInfo();
    view.FreeCurrencyInfo();
    return 1;
}

// A status link's row: of the view's row class, with an order whose status is not plain.
const COrder* LinkedOrder(XTP_NM_REPORTRECORDITEM* pNotify, CRuntimeClass* pRowClass)
{
    if (pNotify->pRow == NULL || pNotify->pColumn == NULL || pNotify->nHyperlink < 0)
        return NULL;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pNotify->pRow->GetRecord());
    // The class check ignores rows of any other kind, and status code 1 counts as plain, so
    // clicking such a row shows no message.
    if (pRow == NULL || !pRow->IsKindOf(pRowClass) || pRow->GetOrder() == NULL || pRow->GetOrder()->nStatusCode == 1)
        return NULL;
    return pRow->GetOrder();
}

void ShowFailedOrder(CWnd* pView, XTP_NM_REPORTRECORDITEM* pNotify, CRuntimeClass* pRowClass)
{
    const COrder* pOrder = LinkedOrder(pNotify, pRowClass);
    if (pOrder == NULL)
        return;
    CString strFailed, strText;
    strFailed.LoadString(37461);
    strText.Format("%s\r\n%s", (LPCTSTR)FormatOrderErrorText(*pOrder), (LPCTSTR)strFailed);
    ShowMessage(pView, strText, MB_ICONERROR);
}

// Moves a window left by cx pixels, keeping its size.
void MoveLeft(CWnd& view, CWnd& wnd, int cx)
{
    if (wnd.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    // The rectangle comes in screen coordinates, while a child window is placed in those of its
    // parent's client area. A control at x 300 moved by 80 ends at 220.
    wnd.GetWindowRect(&rc);
    view.ScreenToClient(&rc);
    wnd.SetWindowPos(NULL, rc.left - cx, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int WidthOf(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc.Width();
}

} // namespace

// What sets one Hong Kong query view apart from the other. It stands outside the unnamed namespace
// because the constructor of CViewHKOrderQuery takes it as a parameter.
struct VIEW_HK_QUERY
{
    UINT nTitle;
    const VIEW_GRID_COLUMN* pColumns;
    int nColumns;
    OverseasRequest pRequest;
    BOOL (*pResult)(ITSResult*, ITSResultHKQueryOrder*);
    BOOL bDated;   // the request carries the server date
    const COverseasFill* pFill;
    // This has to be the class that pFill's pMakeRow creates; otherwise CheckBySide and the status
    // links would pass over the view's rows.
    CRuntimeClass* pRowClass;
};

namespace {

// The title, request, result reader, fill and row class belong together; the column count must
// equal the size of the array before it.
const VIEW_HK_QUERY kHKDayQuery = {37330, g_viewHKQueryColumns, 14, KRPRequest_HKQueryOrder, KRPResult_HKQueryOrder,
                                   TRUE, &kHKDay, RUNTIME_CLASS(CStockHKQueryRec)};
const VIEW_HK_QUERY kHKReservedQuery = {37331, g_viewHKQueryNextColumns, 11, KRPRequest_HKQueryPreOrder,
                                        KRPResult_HKQueryPreOrder, FALSE, &kHKReserved,
                                        RUNTIME_CLASS(CStockHKQueryNextRec)};

} // namespace

// ---- CViewHKOrderQuery

BEGIN_TEMPLATE_MESSAGE_MAP(CViewHKOrderQuery, TBase, TBase)
    ON_WM_CREATE()
END_MESSAGE_MAP()

template <class TBase> CViewHKOrderQuery<TBase>::CViewHKOrderQuery(const VIEW_HK_QUERY& kind) : TBase(IDD_VIEW_QUERY), m_kind(kind)
{
    this->SetPooledQuotes(TRUE);
}

template <class TBase> void CViewHKOrderQuery<TBase>::SetViewData(int nTradeType)
{
    // QueryHKOrders later sends this value as the trade type of the request.
    this->m_nViewData = nTradeType;
    LoadTitle(*this, m_kind.nTitle);
}

template <class TBase> int CViewHKOrderQuery<TBase>::OnCreate(LPCREATESTRUCT lpcs)
{
    // The columns and the focus need the grid, so they wait until the base class has created the
    // window.
    if (TBase::OnCreate(lpcs) == -1)
        return -1;
    this->SetupColumns(m_kind.pColumns, m_kind.nColumns);
    this->m_pGrid->SetFocus();
    return 0;
}

template <class TBase> int CViewHKOrderQuery<TBase>::QueryStockOrders()
{
    return QueryHKOrders(*this, m_kind.pRequest, m_kind.pResult, m_kind.bDated);
}

template <class TBase> int CViewHKOrderQuery<TBase>::FillRows(const ITSResultHKQueryOrder& result)
{
    // The filter is applied while the rows are made, and records left out are not kept here;
    // showing them again takes another fill.
    return FillHKRows(*this, this->m_pGrid, result, *m_kind.pFill, IsOpenOnly(this->m_wndFilter));
}

template <class TBase> void CViewHKOrderQuery<TBase>::CheckBySide(BOOL bBuy)
{
    this->CheckSideOfRows(m_kind.pRowClass, bBuy);
}

template <class TBase> void CViewHKOrderQuery<TBase>::OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify)
{
    ShowFailedOrder(this, pNotify, m_kind.pRowClass);
}

// The member functions are defined in this source file, so each base class in use needs its
// instantiation here; another base would fail to link without its own line.
template class CViewHKOrderQuery<CViewQuery>;
template class CViewHKOrderQuery<CViewQueryNext>;

// ---- CViewTLRQuery

CViewTLRQuery::CViewTLRQuery() : CViewOverseasReport<CViewQuery>(IDD_VIEW_TLRQUERY, kDayForm)
{
    SetPooledQuotes(TRUE);
}

void CViewTLRQuery::CreateTitleControls()
{
    // The controls have to exist before they can be subclassed, so the base class goes first.
    CViewOverseasReport<CViewQuery>::CreateTitleControls();
    SubclassQueryControls();
}

void CViewTLRQuery::OnGridReady()
{
    FillFilterCombo();
}

void CViewTLRQuery::FillFilterCombo()
{
    if (m_wndFilter.GetSafeHwnd() == NULL)
        return;
    // Emptying the list first lets this run again without doubling the entries.
    m_wndFilter.ResetContent();
    const struct
    {
        LPCTSTR pszText;
        int nValue;
    } entries[] = {{"全部委託", 0}, {"未完全成交委託", 1}};
    for (const auto& e : entries)
    {
        const int n = m_wndFilter.AddString(e.pszText);
        if (n >= 0)
            m_wndFilter.SetItemData(n, (DWORD_PTR)e.nValue);
    }
    m_wndFilter.SetCurSel(0);
}

int CViewTLRQuery::RunQuery()
{
    const int nResult = QueryOrders();
    // The layout is renewed only after a complete fill; a failed request or an aborted fill leaves
    // it alone.
    if (nResult == 1)
        Relayout();
    return nResult;
}

int CViewTLRQuery::QueryOrders()
{
    ITSResultHKQueryOrder typed;
    // The trade type is fixed at 99 here, whereas the Hong Kong views send their view data.
    if (!AskOverseas(*this, KRPRequest_HKQueryOrder, KRPResult_HKQueryOrder, QueryInfo(TRUE, 99), typed))
        return 0;
    CString strCaption;
    strCaption.LoadString(57750);
    SetTimeCaption(strCaption);
    ShowResultTime(typed.GetTime());
    return FillRows(typed);
}

int CViewTLRQuery::FillRows(const ITSResultHKQueryOrder& result)
{
    ClearRows();
    // This view stops at the first row that cannot be made and returns 0 before Populate; rows
    // added up to then stay among the grid's records.
    if (!AddOverseasRows(*this, m_pGrid, result, kTLRDay, IsOpenOnly(m_wndFilter), TRUE))
        return 0;
    m_pGrid->FitColumns(TRUE, 5, 60);
    m_pGrid->Populate();
    return 1;
}

void CViewTLRQuery::CheckBySide(BOOL bBuy)
{
    // The class must be the one kTLRDay makes, or no row would be matched.
    CheckSideOfRows(RUNTIME_CLASS(CStockTLRQueryAuthRec), bBuy);
}

void CViewTLRQuery::OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify)
{
    const COrder* pOrder = LinkedOrder(pNotify, RUNTIME_CLASS(CStockTLRQueryAuthRec));
    // Only the order's own error text is shown, without the second line that ShowFailedOrder adds.
    if (pOrder != NULL)
        ShowMessage(this, FormatOrderErrorText(*pOrder), MB_ICONERROR);
}

// ---- CViewHKQuery

CViewHKQuery::CViewHKQuery() : CViewHKOrderQuery<CViewQuery>(kHKDayQuery) {}

void CViewHKQuery::ApplyTradeKind(int /*nKind*/)
{
    // The combo is disabled below, so a second call ends here; otherwise the filter and the button
    // would move left again each time.
    if (m_wndKinds.GetSafeHwnd() == NULL || !m_wndKinds.IsWindowEnabled())
        return;
    m_wndKinds.ShowWindow(SW_HIDE);
    m_wndKinds.EnableWindow(FALSE);
    // With a combo 100 pixels wide, the filter and the query button both move left by 100 and
    // close the space it leaves.
    const int cx = WidthOf(m_wndKinds);
    MoveLeft(*this, m_wndFilter, cx);
    MoveLeft(*this, m_btnQuery, cx);
}

// ---- CViewTLRQueryNext

CViewTLRQueryNext::CViewTLRQueryNext() : CViewOverseasReport<CViewQueryNext>(IDD_VIEW_TLRQUERYNEXT, kReservedForm)
{
    SetPooledQuotes(TRUE);
}

void CViewTLRQueryNext::CreateTitleControls()
{
    CViewOverseasReport<CViewQueryNext>::CreateTitleControls();
    SubclassQueryControls();
}

void CViewTLRQueryNext::MakeReservedButtons(int nActionFlags, CPtrArray& buttons)
{
    // The buttons appear in the order of this table. ID_ROW_CANCEL and ID_ROW_CANCELRESERVED share
    // an icon but lead to different options in OnReservedRowAction, so one must not stand in for
    // the other.
    const struct
    {
        int nFlag;
        int nID;
        int nIcon;
    } actions[] = {{ORDER_ACT_CANCEL, ID_ROW_CANCEL, 6}, {ORDER_ACT_CHANGEQTY, ID_ROW_CHANGEQTY, 2},
                   {0x8, ID_ROW_CANCELRESERVED, 6}};
    for (const auto& a : actions)
        if ((nActionFlags & a.nFlag) != 0)
            AddRowButton(buttons, a.nID, a.nIcon);
}

int CViewTLRQueryNext::RunQuery()
{
    ITSResultHKQueryPreOrder typed;
    if (!AskOverseas(*this, KRPRequest_HKQueryPreOrder, KRPResult_HKQueryPreOrder, QueryInfo(FALSE, 99), typed))
        return 0;
    // The caption is blanked so that the label holds just the time. ShowResultTime has to write it
    // before the text is read back and the caption put in front.
    SetTimeCaption("");
    ShowResultTime(typed.GetTime());
    // The label reads "查詢時間", a blank and the time in brackets.
    CString strText, strCaption;
    m_wndTime.GetWindowText(strText);
    strCaption.LoadString(57750);
    SetLabelText(&m_wndTime, strCaption + strText);
    const int nResult = FillRows(typed);
    if (nResult == 1)
        Relayout();
    return nResult;
}

int CViewTLRQueryNext::FillRows(const ITSResultHKQueryPreOrder& result)
{
    ClearRows();
    // The open-orders filter is not applied, and an order whose row cannot be made is dropped
    // while the rest are listed.
    AddOverseasRows(*this, m_pGrid, result, kTLRReserved, FALSE, FALSE);
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, 5, 60);
    return 1;
}

void CViewTLRQueryNext::CheckBySide(BOOL bBuy)
{
    CheckSideOfRows(RUNTIME_CLASS(CStockTLRQueryNextRec), bBuy);
}

void CViewTLRQueryNext::OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify)
{
    ShowFailedOrder(this, pNotify, RUNTIME_CLASS(CStockTLRQueryNextRec));
}

BOOL CViewTLRQueryNext::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    // Button clicks in the grid are taken here, ahead of CViewQueryNext. A click that was not
    // handled goes straight to CViewTitleReport, past the handling in CViewQueryNext; other
    // notifications take the usual way.
    if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_GRID && (int)pHdr->code == OVT_NM_BUTTONCLICK)
    {
        *pResult = OnReservedRowAction((XTP_NM_REPORTRECORDITEM*)lParam);
        return *pResult != 0 ? TRUE : CViewTitleReport::OnNotify(wParam, lParam, pResult);
    }
    return CViewQueryNext::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewTLRQueryNext::OnReservedRowAction(XTP_NM_REPORTRECORDITEM* pNotify)
{
    // A click without a row, a column or a selected account returns 0, which OnNotify treats as
    // not handled.
    if (pNotify->pRow == NULL || pNotify->pColumn == NULL || GetSelectedAccount() == NULL)
        return 0;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pNotify->pRow->GetRecord());
    COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    if (pOrder == NULL)
        return 0;
    int nOption = 0;
    // For this notification pt.x carries the id of the button and not a coordinate.
    switch (pNotify->pt.x)
    {
    case ID_ROW_CANCEL:
        nOption = AUTH_DELRESERVED;
        break;
    case ID_ROW_CANCELRESERVED:
        nOption = AUTH_WITHDRAW;
        break;
    case ID_ROW_CHANGEQTY:
        nOption = AUTH_CHANGEQTY;
        break;
    default:
        return 0;
    }
    // The row and the account are set before the copy is made, so that the copy comes from an
    // order that already has both.
    pOrder->pRow = pRow;
    StampAccount(pOrder);
    COrderPtrArray copies;
    // The dialog and the sending work on a copy, so a cancelled dialog leaves the quantity in the
    // row's order as it was.
    copies.Add(new COrder(*pOrder));
    if (nOption == AUTH_CHANGEQTY)
    {
        COrderModify dlg(copies[0], NULL);
        dlg.SetCreditType(DealMgr.GetCreditType());
        if (dlg.DoModal() != IDOK)
        {
            // The copy has not been handed to SendOrder yet, so it is freed here. The result is
            // still 1, because the click was dealt with.
            delete copies[0];
            return 1;
        }
    }
    // Taken before sending, since the order belongs to a grid row and may not outlive the updates
    // that follow.
    const CString strAccount = pOrder->strAccountID;
    BOOL bShowQuery = FALSE;
    const int nSent = DealMgr.SendOrder(copies, nOption, &bShowQuery, GetTopLevelFrame());
    // The rows are updated first whatever was sent, as the call is the left operand; the account
    // is selected again only if that succeeded and nSent is not 0.
    if (ViewUpdateRowsFromOrders(m_pGrid, copies) && nSent != 0)
        SelectAccount(strAccount, TRUE);
    return 1;
}

// ---- CViewHKQueryNext

CViewHKQueryNext::CViewHKQueryNext() : CViewHKOrderQuery<CViewQueryNext>(kHKReservedQuery) {}

void CViewHKQueryNext::ApplyTradeKind(int /*nKind*/)
{
    // As in CViewHKQuery, the disabled combo makes any later call end here, so the button moves
    // only once.
    if (m_wndKinds.GetSafeHwnd() == NULL || !m_wndKinds.IsWindowEnabled())
        return;
    // The gap is measured while the controls still stand at their original places.
    MeasureGap();
    m_wndKinds.ShowWindow(SW_HIDE);
    m_wndKinds.EnableWindow(FALSE);
    int cx = WidthOf(m_wndKinds);
    if (m_wndFilter.GetSafeHwnd() != NULL)
    {
        m_wndFilter.ShowWindow(SW_HIDE);
        // Disabling the filter, and not just hiding it, makes IsOpenOnly return FALSE, so the
        // reserved orders are listed unfiltered.
        m_wndFilter.EnableWindow(FALSE);
        cx += WidthOf(m_wndFilter);
    }
    // With a combo of 100, a filter of 120 and a gap of 10, the button moves left by 230.
    MoveLeft(*this, m_btnQuery, cx + GetButtonGap());
}
