// The holding views and the orders prepared from holdings.
#include "ViewHolding.h"

#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <OvtPicker.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <ctime>
#include <memory>

#include "AppMessages.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtReportHeader.h"
#include "OvtView.h"
#include "ReportRecordItems.h"
#include "StockHoldingRec.h"
#include "StockQueryRec.h"
#include "ViewFormTemplate.h"
#include "ViewGridOrders.h"
#include "ViewTrade.h"

// Lists an account's holdings and turns them into closing orders that can be priced, checked and
// sent. RunQuery finds a trading date, asks for the holdings and hands each to the virtual
// AddHoldingRow: the base class shows it with its present value, the derived views make sell or
// buy orders of it. Rows that need sorting wait in m_pending until FlushPendingRows moves them to
// the grid. The row button and the send button both end in SendPrepared, which sends copies and
// brings the outcome back to the rows.
IMPLEMENT_DYNCREATE(CViewHolding, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewHoldingSell, CViewHolding)
IMPLEMENT_DYNCREATE(CViewHoldingBuy, CViewHoldingSell)
IMPLEMENT_DYNCREATE(CViewTodayDeal, CViewHoldingSell)

BEGIN_MESSAGE_MAP(CViewHolding, CViewTitleReport)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_HOLDING_SEND, OnSendChecked)
    ON_BN_CLICKED(IDC_HOLDING_LIMITALL, OnLimitAll)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnQuoteNotify)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CViewHoldingSell, CViewHolding)
    ON_BN_CLICKED(IDC_HOLDING_CHECKALL, OnCheckAll)
    ON_BN_CLICKED(IDC_HOLDING_CLEARALL, OnClearAll)
    ON_BN_CLICKED(IDC_HOLDING_CHECK5, OnCheckKind5)
    ON_BN_CLICKED(IDC_HOLDING_CHECK0, OnCheckKind0)
END_MESSAGE_MAP()

namespace {

// One source shared by all these views; SetTDateSource swaps it, and passing NULL there puts
// OVSGetTDate back.
ViewTDateSource g_pfnTDate = OVSGetTDate;

// Figures of a holding: group (0 custody, 1 margin, 2 short) and field (0 yesterday, 2 ordered
// to buy, 3 filled buy, 4 ordered to sell, 5 filled sell).
int Figure(const COrder& o, int nGroup, int nField)
{
    // Each group takes six places, so the filled sells (5) of the short group (2) are element 17.
    return o.nHoldFigures[6 * nGroup + nField];
}

// Makes a column of the class given, so plain, check, quantity and price columns share one path; a
// class that cannot be created dynamically adds nothing. nItem ties the column to the record item
// it shows and is the number that Find takes later. nAlign is 0 for left, 1 for centre and 2 for
// right, in cells and caption alike.
void AddGridColumn(COvtReportCtrl* pGrid, CRuntimeClass* pClass, int nItem, UINT nCaption, int nWidth, int nIcon,
                   BOOL bSortable, int nAlign, BOOL bEditable)
{
    COvtReportCol* pColumn = (COvtReportCol*)pClass->CreateObject();
    if (pColumn == NULL)
        return;
    CString strCaption;
    if (nCaption != 0)
        strCaption.LoadString(nCaption);
    pColumn->SetItemIndex(nItem);
    pColumn->SetCaption(strCaption);
    pColumn->SetWidth(nWidth);
    const int align = nAlign == 2 ? DT_RIGHT : nAlign == 1 ? DT_CENTER : DT_LEFT;
    pColumn->SetAlignment(align);
    pColumn->SetHeaderAlignment(align);
    pColumn->SetSortable(bSortable);
    pColumn->SetEditable(bEditable);
    pColumn->SetAutoSize(TRUE);
    (void)nIcon;
    pGrid->AddColumn(pColumn);
}

// The pooled symbol's name, once it is pooled.
void NameFromPool(COrder& order)
{
    if (!order.strSymbolName.IsEmpty())
        return;
    const CString strSymbol = order.strSymbolID;
    CString strId;
    // The converted id goes into a throwaway string, so strSymbolID stays as it was and only the
    // name is filled.
    COrder::ConvertSymbol(strSymbol, order.nDealKind, strId, order.strSymbolName);
}

} // namespace

void CViewHolding::SetTDateSource(ViewTDateSource pfn)
{
    g_pfnTDate = pfn != NULL ? pfn : OVSGetTDate;
}

int CViewHolding::GetTDate(const char* pszTSID, TDateType eType, OVS_TDATE* pDate)
{
    return g_pfnTDate(pszTSID, eType, pDate);
}

CViewHolding::CViewHolding() : CViewHolding(IDD_VIEW_HOLDING) {}

CViewHolding::CViewHolding(UINT nIDTemplate) : CViewTitleReport(nIDTemplate)
{
    SetPooledQuotes(TRUE);
    SetAutoQuery(TRUE);
    CString str;
    str.LoadString(37311);
    SetTitle(str);
}

CViewHolding::~CViewHolding()
{
    // Rows still waiting belong to the view, not to the grid, so nothing else would free them.
    ClearPendingRows();
}

void CViewHolding::CreateTitleControls()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    ViewCreateFormControls(this, GetTemplateId());
    CViewTitleReport::CreateTitleControls();
    // Done after the form has made its controls, and only once. A template without this control
    // leaves m_wndTotal without a window, which the methods that use it test for.
    if (m_wndTotal.GetSafeHwnd() == NULL && GetDlgItem(IDC_HOLDING_TOTAL) != NULL)
        m_wndTotal.SubclassDlgItem(IDC_HOLDING_TOTAL, this);
}

void CViewHolding::SetupHoldingColumns()
{
    // Symbol, action, price, three groups of five figures, present value.
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 0, 37530, 180, -1, TRUE, 0, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 1, 37546, 38, -1, FALSE, 1, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 2, 37547, 64, -1, TRUE, 2, FALSE);
    for (int i = 0; i < 15; ++i)
        AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 3 + i, 37531 + i, 46, -1, FALSE, 2, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 18, 37548, 92, -1, FALSE, 2, FALSE);
    COvtReportHeader* pHeader = new COvtReportHeader(m_pGrid, m_pGrid->GetColumns(), 2);
    // Each group heads five columns: group 0 takes items 3 to 7, group 1 items 8 to 12 and group 2
    // items 13 to 17.
    for (int g = 0; g < 3; ++g)
    {
        CString strCaption;
        strCaption.LoadString(37557 + g);
        if (COvtHeaderGroup* pGroup = pHeader->AddGroup(strCaption))
            for (int i = 0; i < 5; ++i)
                pGroup->m_arrItems.Add((UINT)(3 + 5 * g + i));
    }
    m_pGrid->SetHeader(pHeader);
    // Group captions stand above the column captions, so the header needs the height of two rows.
    m_pGrid->GetPaintManager()->SetHeaderHeight(2 * m_pGrid->GetPaintManager()->GetHeaderRowHeight());
}

int CViewHolding::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewTitleReport::OnCreate(lpcs) == -1)
        return -1;
    // A virtual call made once the base class has set up the window, so each derived view adds its
    // own columns.
    SetupHoldingColumns();
    if (m_bRegister && m_nPriceColumn >= 0)
        StockMgr().AddNotifyWnd(this);
    return 0;
}

void CViewHolding::OnDestroy()
{
    if (m_nPriceColumn >= 0)
        StockMgr().RemoveNotifyWnd(this);
    ClearPendingRows();
    ClearRows();
    CViewTitleReport::OnDestroy();
}

void CViewHolding::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    // A header without columns marks the first call, so a repeated initial update adds nothing.
    if (m_wndTotal.GetSafeHwnd() != NULL && m_wndTotal.GetHeaderCtrl() != NULL &&
        m_wndTotal.GetHeaderCtrl()->GetItemCount() == 0)
    {
        // The present values' total, kept hidden.
        m_wndTotal.InsertColumn(0, "", LVCFMT_LEFT, 96);
        // RecalcPresentValues writes the sum into this second cell of the only row.
        m_wndTotal.InsertColumn(1, "", LVCFMT_RIGHT, 120);
        CString str;
        str.LoadString(37549);
        m_wndTotal.InsertItem(0, str);
        m_wndTotal.ShowWindow(SW_HIDE);
    }
}

void CViewHolding::ClearRows()
{
    CViewTitleReport::ClearRows();
    m_dTotal = 0.0;
}

void CViewHolding::ClearPendingRows()
{
    for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
        delete m_pending[i];
    m_pending.RemoveAll();
}

// Holds the row until FlushPendingRows or ClearPendingRows. An equal kind does not stop the
// search, so rows of one kind keep their arrival order: with 5 and 0 queued, a 6 goes between
// them, and a further 5 lands behind the first, giving 5, 5, 6, 0.
void CViewHolding::QueuePendingRow(CStockTradeRec* pRow)
{
    const COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    if (pOrder == NULL)
        return;
    const int nKind = pOrder->nOrderType;
    INT_PTR nAt = m_pending.GetSize();
    // Margin and short rows first in ascending kind, cash rows last in arrival order.
    if (nKind != 0)
        for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
        {
            const int nOther = m_pending[i]->GetOrder()->nOrderType;
            if (nOther == 0 || nOther > nKind)
            {
                nAt = i;
                break;
            }
        }
    m_pending.InsertAt(nAt, pRow);
}

// Hands each row to the grid and then only empties the array: deleting here would free rows the
// grid still shows.
void CViewHolding::FlushPendingRows()
{
    for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
    {
        CStockTradeRec* pRow = m_pending[i];
        m_pGrid->AddRecord(pRow);
        UpdatePriceColumn(pRow->GetOrder()->strSymbolID, m_nPriceColumn);
    }
    m_pending.RemoveAll();
}

// Without a selected account the order keeps the account it had and FALSE comes back.
BOOL CViewHolding::StampAccount(COrder* pOrder) const
{
    const CAccountInfo* pAccount = GetSelectedAccount();
    if (pAccount == NULL || pOrder == NULL)
        return FALSE;
    pOrder->strAccountID = pAccount->m_strID;
    pOrder->strAccountText = pAccount->m_strText;
    pOrder->strReference = pAccount->m_strID2;
    return TRUE;
}

// On TRUE the order has been taken over, on FALSE the caller still has to free it. The overrides
// keep the same contract, though they delete the order after copying it into their rows.
BOOL CViewHolding::AddHoldingRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return FALSE;
    // Pooled first, because the price just below is read through the pool's key.
    StockMgr().AddPoolStockKey(pOrder->strSymbolID);
    NameFromPool(*pOrder);
    pOrder->dPrice = StockMgr().GetPriceNow(StockMgr().GetPoolStockKey(pOrder->strSymbolID));
    OVT_REC_BUTTON button = {ID_ROW_ORDER, 8, TRUE, FALSE, CRect()};
    CPtrArray buttons;
    buttons.Add(&button);
    m_pGrid->AddRecord(new CStockHoldingRec(&buttons, pOrder));
    UpdatePriceColumn(pOrder->strSymbolID, m_nPriceColumn);
    RecalcPresentValues();
    return TRUE;
}

// Adds up the whole grid each time, so the total cannot drift as single prices change. Rows whose
// symbol is not pooled are left out of the total and keep their cell. Views without a value column
// return at once.
void CViewHolding::RecalcPresentValues()
{
    if (m_nValueColumn < 0)
        return;
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    double dTotal = 0.0;
    for (int i = 0; pRecords != NULL && i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
        CStockKey* pKey = pOrder != NULL ? StockMgr().GetPoolStockKey(pOrder->strSymbolID) : NULL;
        if (pKey == NULL)
            continue;
        // Cut to whole units. The 0.001 keeps a product that falls just short of an integer from
        // losing one: 12345.9999 gives 12346, while 12345.6 gives 12345.
        const double dValue = (double)(long long)(pOrder->CalcHoldPrice(StockMgr().GetPriceNow(pKey)) + 0.001);
        if (CXTPReportRecordItemNumber* pCell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(m_nValueColumn)))
            pCell->SetValue(dValue);
        dTotal += dValue;
    }
    m_dTotal = dTotal;
    if (m_wndTotal.GetSafeHwnd() != NULL && m_wndTotal.GetItemCount() > 0)
    {
        CString str;
        str.Format("%.0f", m_dTotal);
        m_wndTotal.SetItemText(0, 1, str);
    }
    m_pGrid->RedrawControl();
}

// Builds one closing order as a full copy of the holding with its own quantity, kind and side, so
// one holding can yield several rows and be deleted afterwards. The row returned is in neither the
// queue nor the grid; the caller must put it into one of them.
CStockTradeRec* CViewHolding::MakeDealRow(const COrder& holding, int nQty, int nKind, char cSide, BOOL bKeepPriceKind)
{
    COrder* pOrder = new COrder(holding);
    pOrder->nVolume = nQty;
    pOrder->nOrderType = nKind;
    pOrder->cSide = cSide;
    pOrder->nTradeType = m_nViewData >= 0 ? m_nViewData : 0;
    // The price type goes back to 0 unless the caller asks to keep the holding's, as the sell view
    // does for cash rows.
    if (!bKeepPriceKind)
        pOrder->nPriceType = 0;
    StockMgr().AddPoolStockKey(pOrder->strSymbolID);
    NameFromPool(*pOrder);
    pOrder->dPrice = StockMgr().GetPriceNow(StockMgr().GetPoolStockKey(pOrder->strSymbolID));
    pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    OVT_REC_BUTTON button = {ID_ROW_CLOSE, 4, TRUE, FALSE, CRect()};
    CPtrArray buttons;
    buttons.Add(&button);
    return new CStockHoldingDealRec(0, &buttons, pOrder);
}

int CViewHolding::QueryTradeDate()
{
    // The login service's trading date; it keeps none while the broker gives no next trading
    // date, and then the trading layer's own date of the market (it needs no next date) serves.
    OVS_TDATE td = {};
    if (g_pfnTDate(DealMgr.GetActServiceTSID(), 0, &td) && td.tdate > 0)
    {
        const time_t t = (time_t)td.tdate;
        // Packs the local date as yyyymmdd: 8 March 2024 stands in the tm as 124, 2 and 8 and
        // gives 20240308.
        if (const struct tm* pTm = localtime(&t))
            return (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
    }
    return DealMgr.GetTradeDate();
}

// Every early return comes before ClearRows, so a query that fails leaves the old rows standing.
int CViewHolding::RunQuery()
{
    CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    if (call.pTS == NULL)
        return 0;
    KRP_QUERY_INFO2 info = {QueryTradeDate()};
    // Kept in a member so that OnQuery can tell this case from other failures and say so in the
    // status line.
    m_bNoTradeDate = info.nTDate == 0;
    if (m_bNoTradeDate)
        return 0;
    if (!KRPRequest_QueryHolding(call.pTS, &call.pRequest, &info) || !call.Run(this))
        return 0;
    KRPQueryHoldingResult typed;
    if (!KRPResult_QueryHolding(call.pResult, &typed))
        return 0;
    ShowResultTime(typed.GetTime());
    // The rows are stamped with the selected account, so a result that arrives without one is not
    // shown.
    if (GetSelectedAccount() == NULL)
        return 0;
    ClearRows();
    ClearPendingRows();
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        const KRP_QUERYHOLDING_RECORD* pRecord = typed.GetRecord(i);
        if (pRecord == NULL)
            continue;
        COrder* pOrder = new COrder;
        pOrder->nDealKind = KR_DEAL_STOCK;
        pOrder->ImportHoldingData(pRecord);
        StampAccount(pOrder);
        // After TRUE the pointer must not be used again: the derived views have already deleted
        // the order.
        if (!AddHoldingRow(pOrder))
            delete pOrder;
    }
    // The rows of the sell and day-trade views are still queued at this point. Fitting and
    // Populate follow once all rows are in, so both see the whole result.
    FlushPendingRows();
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->Populate();
    return 1;
}

void CViewHolding::OnQuery()
{
    m_dTotal = 0.0;
    m_bNoTradeDate = FALSE;
    QuerySelectedAccount();
    if (m_bNoTradeDate)
    {
        // Without a trading date nothing could be asked: the status line says so.
        CString str;
        str.LoadString(37020);
        SetLabelText(&GetTimeLabel(), str);
    }
}

// The owner is tried before the parent. NULL when neither is a COvtView; callers then go on
// without a host.
COvtView* CViewHolding::FindHost() const
{
    if (COvtView* pHost = DYNAMIC_DOWNCAST(COvtView, GetOwner()))
        return pHost;
    return DYNAMIC_DOWNCAST(COvtView, GetParent());
}

void CViewHolding::PostToView(CPoint pair, const COrder& order)
{
    CFrameWnd* pMain = GetTopLevelFrame();
    if (pMain == NULL)
        return;
    // A copy travels, since the row's order may be gone when the posted message is handled. If
    // posting fails nobody else has the copy, so it is freed here.
    COrder* pCopy = new COrder(order);
    // Packs the pair into one value, y in the high word and x counted from 500 in the low word:
    // (503, 2) becomes 0x00020003.
    const WPARAM wParam = ((WPARAM)(WORD)pair.y << 16) | (WORD)(pair.x - 500);
    if (!pMain->PostMessage(WM_OVT_ORDERTOVIEW, wParam, (LPARAM)pCopy))
        delete pCopy;
}

// Checks the orders, sends copies of them and copies the outcome back to the rows, then shows it
// in a view of the host or queries again. Returns what SendOrder reported, or 0 when it stopped
// before sending.
int CViewHolding::SendPrepared(COrderPtrArray& orders, BOOL bBatch)
{
    if (orders.GetSize() == 0)
        return 0;
    // Every order is checked first; one failing check stops the whole send.
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
    {
        COrder* pOrder = orders[i];
        if (DealMgr.GetOrderTDate(pOrder) == 0)
        {
            ShowMessageId(this, 37020, MB_OK);
            return 0;
        }
        if ((pOrder->nFlags & ORDER_OPT_PAUSED) != 0)
        {
            ShowMessageId(this, 37021, MB_OK);
            return 0;
        }
        if (pOrder->nDealKind == KR_DEAL_OVERSEA)
        {
            // For price type 4 the price is worked out on this local just for the zero test; the
            // order keeps its own.
            double dPrice = pOrder->dPrice;
            if (pOrder->nPriceType == 4)
                pOrder->CalcPricePT4HK(StockMgr().GetPoolStockKey(pOrder->strSymbolID), dPrice, pOrder->cSide == 'B');
            if (dPrice == 0)
            {
                ShowMessageId(this, 37452, MB_OK);
                return 0;
            }
        }
    }
    COrderPtrArray copies;
    if (!ViewCopyOrders(orders, copies))
        return 0;
    for (INT_PTR i = 0; i < copies.GetSize(); ++i)
    {
        // The account selected now goes into the copies, whatever account the rows were loaded
        // under.
        StampAccount(copies[i]);
        // Only the sent copy carries the opposite kind of a day trade; the row keeps its own.
        if (m_bFlipKind && (copies[i]->nOrderType == 5 || copies[i]->nOrderType == 6))
            copies[i]->nOrderType = copies[i]->nOrderType == 5 ? 6 : 5;
    }
    BOOL bShowQuery = FALSE;
    const int nSent = DealMgr.SendOrder(copies, AUTH_NEW, &bShowQuery, GetTopLevelFrame());
    // The rows keep their kinds through the outcome copied back.
    CArray<int, int> kinds;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        kinds.Add(orders[i]->nOrderType);
    const BOOL bUpdated = ViewUpdateRowsFromOrders(m_pGrid, copies);
    // Without this a day-trade row of kind 5, sent as 6, would be left as 6, and sending it a
    // second time would flip it back to 5.
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        orders[i]->nOrderType = kinds[i];
    if (!bUpdated)
        return nSent;
    (void)bBatch;
    // The query view (the pre-order view for a reserved order) shows the outcome when the host
    // has one; otherwise the view takes the outcomes and, after an accepted order, queries again.
    const COrder& first = *orders[0];
    COvtView* pHost = FindHost();
    if (nSent != 0 && bShowQuery && pHost != NULL)
    {
        PostToView((first.dwState & ORDER_STATE_RESERVED) != 0 ? pHost->GetPreOrderView() : pHost->GetQueryView(),
                   first);
        return nSent;
    }
    // One accepted order is enough to query again, and the first one found names the account to
    // select.
    const COrder* pAccepted = NULL;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
    {
        orders[i]->dwState &= ~ORDER_STATE_NEW;
        if (pAccepted == NULL && (orders[i]->dwState & ORDER_STATE_ACCEPTED) != 0)
            pAccepted = orders[i];
    }
    if (pAccepted != NULL)
    {
        SelectAccountById(pAccepted->strAccountID, FALSE);
        // Posted rather than called: the query clears the grid, while this method and its callers
        // still hold pointers to the orders of its rows.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    }
    return nSent;
}

void CViewHolding::OnSendChecked()
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    if (pRecords == NULL || pRecords->GetCount() == 0)
        return;
    COrderPtrArray orders;
    ViewCollectCheckedOrders(m_pGrid, orders, m_nCheckColumn);
    if (orders.GetSize() == 0)
    {
        ShowMessageId(this, 37462, MB_OK);
        return;
    }
    SendPrepared(orders, TRUE);
}

// Sets limit up for a buy and limit down for a sell, in the order and, where the view has an
// editable price column, in its cell. A symbol that is not pooled or has no limits returns FALSE
// with the order untouched.
BOOL CViewHolding::ApplyLimitPrice(CStockTradeRec* pRow)
{
    COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    CStockKey* pKey = pOrder != NULL ? StockMgr().GetPoolStockKey(pOrder->strSymbolID) : NULL;
    if (pKey == NULL)
        return FALSE;
    const BOOL bBuy = pOrder->cSide == 'B';
    // The day's limits in ticks.
    INT32 nLimitUp = 0, nLimitDown = 0;
    if (!StockMgr().GetProdUpDowmLimit(pKey, nLimitUp, nLimitDown))
        return FALSE;
    const INT32 nBase = StockMgr().GetDecimalBase(pKey, 0);
    pOrder->nPriceType = bBuy ? 1 : 2;
    // Ticks over the decimal base give the price: 11,000 with a base of 100 is 110. A base of 0
    // counts as 1.
    pOrder->dPrice = (double)(bBuy ? nLimitUp : nLimitDown) / (nBase != 0 ? nBase : 1);
    pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    if (m_nEditPriceColumn >= 0)
    {
        CXTPReportRecordItem* pCell = pRow->GetItem(m_nEditPriceColumn);
        if (COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pCell))
        {
            pPrice->SetValue(pOrder->dPrice);
            pPrice->SetPriceType(pOrder->nPriceType);
        }
    }
    return TRUE;
}

// Covers checked and unchecked rows alike; rows without known limits keep their price.
void CViewHolding::OnLimitAll()
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    for (int i = 0; pRecords != NULL && i < pRecords->GetCount(); ++i)
        ApplyLimitPrice(DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i)));
    m_pGrid->Populate();
}

LRESULT CViewHolding::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    LPCTSTR pszSymbol = (LPCTSTR)lParam;
    if ((wParam == 3 || wParam == 4 || wParam == 5) && pszSymbol != NULL && *pszSymbol != 0)
    {
        UpdatePriceColumn(pszSymbol, m_nPriceColumn);
        // Just the views with a value column need the pass over all rows.
        if (m_nValueColumn >= 0)
            RecalcPresentValues();
    }
    return 1;
}

// Double-clicks and button clicks only choose nID here and are carried out at the end, while edits
// and price choices are written to the order at once and return. Other codes go to the base class.
BOOL CViewHolding::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr == NULL || pHdr->idFrom != IDC_VIEW_GRID)
        return CViewTitleReport::OnNotify(wParam, lParam, pResult);
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)lParam;
    CXTPReportRecord* pRecord = pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecord);
    COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    int nID = 0;
    // In the sell view and the views derived from it a double-click does nothing; in the base view
    // it acts like the order button.
    if ((int)pHdr->code == NM_DBLCLK)
        nID = IsKindOf(RUNTIME_CLASS(CViewHoldingSell)) ? 0 : ID_ROW_ORDER;
    else if ((int)pHdr->code == OVT_NM_BUTTONCLICK)
        nID = pNotify->pt.x;
    else if ((int)pHdr->code == XTP_NM_REPORT_VALUECHANGED && pOrder != NULL && pNotify->pColumn != NULL)
    {
        const int nItem = pNotify->pColumn->GetItemIndex();
        COvtRecItemComboSpin* pNumber = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pNotify->pItem);
        // The cell counts in the order's lot unit and the order in single units: an entry of 3
        // with a divisor of 1,000 stores 3,000.
        if (nItem == m_nEditQtyColumn && pNumber != NULL)
            pOrder->nVolume = (int)pNumber->GetValue() * CStockTradeRec::GetLotDivisor(*pOrder);
        else if (nItem == m_nEditPriceColumn && pNumber != NULL)
        {
            // A typed price ends a limit choice, so the type goes back to 0 in the order and in
            // the cell together.
            pOrder->nPriceType = 0;
            if (COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pNumber))
                pPrice->SetPriceType(0);
            pOrder->dPrice = pNumber->GetValue();
            pOrder->strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
        }
        *pResult = 0;
        return TRUE;
    }
    else if ((int)pHdr->code == OVT_NM_CHOICECHANGED && pOrder != NULL)
    {
        const int nChoice = pNotify->pt.x;
        // Both choices end at the limit that fits the order's side, because ApplyLimitPrice goes
        // by the side alone.
        if (nChoice == 1 || nChoice == 2)
        {
            ApplyLimitPrice(pRow);
            *pResult = 1;
        }
        else if (nChoice == 0)
            pOrder->nPriceType = 0;
        return TRUE;
    }
    else
        return CViewTitleReport::OnNotify(wParam, lParam, pResult);
    if (pOrder == NULL)
        return TRUE;
    if (nID == ID_ROW_ORDER)
    {
        // The order entry opens with a sell order of the holding; nothing is sent.
        pOrder->pRow = pRow;
        pOrder->cSide = 'S';
        if (COvtView* pHost = FindHost())
            PostToView(pHost->GetOrderView(), *pOrder);
        *pResult = 1;
        return TRUE;
    }
    if (nID == ID_ROW_CLOSE)
    {
        pOrder->pRow = pRow;
        COrderPtrArray orders;
        // A single row passes the same checks and the same sending as a batch, whether or not it
        // is checked.
        orders.Add(pOrder);
        SendPrepared(orders, FALSE);
        *pResult = 1;
    }
    return TRUE;
}

CViewHoldingSell::CViewHoldingSell() : CViewHoldingSell(IDD_VIEW_HOLDINGSELL) {}

CViewHoldingSell::CViewHoldingSell(UINT nIDTemplate) : CViewHolding(nIDTemplate)
{
    // These indexes must match the item numbers in SetupHoldingColumns, and they are set here
    // because OnCreate already reads them. The value column of -1 switches RecalcPresentValues
    // off, and m_bRegister keeps OnCreate from registering the view for quotes.
    m_nPriceColumn = 4;
    m_nValueColumn = -1;
    m_nEditPriceColumn = 7;
    m_nEditQtyColumn = 6;
    m_nCheckColumn = 0;
    m_bRegister = FALSE;
}

// Runs inside OnCreate, when the object is complete, so IsKindOf sees the real class. The buy and
// day-trade views are kinds of the sell view as well, which is why bSell has to exclude both.
void CViewHoldingSell::SetupHoldingColumns()
{
    const BOOL bDayTrade = IsKindOf(RUNTIME_CLASS(CViewTodayDeal));
    const BOOL bSell = !bDayTrade && !IsKindOf(RUNTIME_CLASS(CViewHoldingBuy));
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtRepColCheck), 0, 37560, 36, 0, TRUE, 0, TRUE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 1, 37566, bDayTrade ? 39 : 38, -1, FALSE, 1, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 2, 37561, 60, -1, TRUE, 0, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 3, 37562, 180, -1, TRUE, 0, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 4, 37567, 64, -1, TRUE, 2, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtReportCol), 5, bDayTrade ? 37589 : 37563, 110, -1, TRUE, 2, FALSE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtRepColVol), 6, 37564, bSell ? 146 : 110, 10, TRUE, 0, TRUE);
    AddGridColumn(m_pGrid, RUNTIME_CLASS(COvtRepColPrice), 7, 37565, 240, 10, TRUE, 0, TRUE);
    if (COvtReportCol* pVol = DYNAMIC_DOWNCAST(COvtReportCol, m_pGrid->GetColumns()->Find(6)))
        pVol->SetPicker(new COvtVolPicker(m_pGrid, 0));
    if (COvtReportCol* pPrice = DYNAMIC_DOWNCAST(COvtReportCol, m_pGrid->GetColumns()->Find(7)))
        pPrice->SetPicker(new COvtPricePicker2(m_pGrid, 0));
    StyleKitButtons();
    // Applies a trade type that was set before the window existed; ApplyViewData takes care of one
    // set later.
    ApplyLayout();
}

namespace {

// Entry i belongs to m_kitButtons[i], and SubclassKitButtons walks both with a fixed count of 6.
const UINT kKitButtons[6] = {IDC_HOLDING_CHECKALL, IDC_HOLDING_CLEARALL, IDC_HOLDING_CHECK5,
                             IDC_HOLDING_CHECK0,   IDC_HOLDING_SEND,     IDC_HOLDING_LIMITALL};

} // namespace

void CViewHoldingSell::CreateTitleControls()
{
    CViewHolding::CreateTitleControls();
    // Follows the base call, which makes the form's controls; a button that does not exist yet
    // could not be subclassed.
    SubclassKitButtons();
}

void CViewHoldingSell::SubclassKitButtons()
{
    for (int i = 0; i < 6; ++i)
        if (m_kitButtons[i].GetSafeHwnd() == NULL && GetDlgItem(kKitButtons[i]) != NULL)
            m_kitButtons[i].SubclassDlgItem(kKitButtons[i], this);
}

void CViewHoldingSell::StyleKitButtons()
{
    for (CXTButton& button : m_kitButtons)
        if (button.GetSafeHwnd() != NULL)
            button.SetXButtonStyle(0x1010, FALSE);
}

void CViewHoldingSell::SetViewData(int nTradeType)
{
    ApplyViewData(nTradeType, nTradeType == 1 ? 37303 : nTradeType == 2 ? 37304 : 37302);
}

void CViewHoldingSell::ApplyViewData(int nTradeType, UINT nTitle)
{
    m_nViewData = nTradeType;
    CString str;
    str.LoadString(nTitle);
    SetTitle(str);
    // Before the window exists there are no columns or buttons to arrange; SetupHoldingColumns
    // then applies the layout.
    if (GetSafeHwnd() != NULL)
        ApplyLayout();
}

void CViewHoldingSell::HideButton(UINT nId)
{
    if (CWnd* pButton = GetDlgItem(nId))
    {
        pButton->ShowWindow(SW_HIDE);
        pButton->EnableWindow(FALSE);
    }
}

void CViewHoldingSell::MoveButton(UINT nId, int dx)
{
    CWnd* pButton = GetDlgItem(nId);
    if (pButton == NULL || dx == 0)
        return;
    CRect rc;
    pButton->GetWindowRect(&rc);
    // A child window is placed in its parent's client coordinates, while GetWindowRect gives
    // screen ones.
    ScreenToClient(&rc);
    pButton->SetWindowPos(NULL, rc.left + dx, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// A missing button counts as 0, so with both buttons of a pair missing the distance is 0 and
// MoveButton leaves everything in place.
int ButtonLeft(CWnd* pView, UINT nId)
{
    CWnd* pButton = pView->GetDlgItem(nId);
    if (pButton == NULL)
        return 0;
    CRect rc;
    pButton->GetWindowRect(&rc);
    pView->ScreenToClient(&rc);
    return rc.left;
}

} // namespace

// Hides the price column and the limit-all button and moves send left by one button step: with
// clear-all at 200, limit-all at 280 and send at 360, send ends at 280. The move starts from the
// current place, so the layout is to be applied once per window.
void CViewHoldingSell::ApplyAfterHoursLayout()
{
    if (CXTPReportColumn* pPrice = m_pGrid->GetColumns()->Find(7))
        pPrice->SetVisible(FALSE);
    const int dx = ButtonLeft(this, IDC_HOLDING_LIMITALL) - ButtonLeft(this, IDC_HOLDING_CLEARALL);
    HideButton(IDC_HOLDING_LIMITALL);
    MoveButton(IDC_HOLDING_SEND, -dx);
}

void CViewHoldingSell::ApplyLayout()
{
    CXTPReportColumns* pColumns = m_pGrid->GetColumns();
    if (m_nViewData == 2)
        ApplyAfterHoursLayout();
    else if (m_nViewData == 1)
    {
        // Measured before anything moves. Clear-all takes the place of the first hidden button,
        // and limit-all and send shift by the same distance, so the gaps between the three stay as
        // they were.
        const int dx = ButtonLeft(this, IDC_HOLDING_CLEARALL) - ButtonLeft(this, IDC_HOLDING_CHECK5);
        HideButton(IDC_HOLDING_CHECK5);
        HideButton(IDC_HOLDING_CHECK0);
        MoveButton(IDC_HOLDING_CLEARALL, -dx);
        MoveButton(IDC_HOLDING_LIMITALL, -dx);
        MoveButton(IDC_HOLDING_SEND, -dx);
        if (CXTPReportColumn* pQty = pColumns->Find(6))
        {
            CString str;
            str.LoadString(37588);
            pQty->SetCaption(str);
        }
    }
}

BOOL CViewHoldingSell::AddHoldingRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return FALSE;
    const COrder& h = *pOrder;
    // Trade type 1 takes the part below a full 1,000, the others the whole thousands: 3,500 held
    // less 1,000 already ordered leaves 2,500, giving 500 or 2,000. When more is ordered than held
    // the result is below 1 and no row is made.
    auto amount = [&](int nQty) { return m_nViewData == 1 ? nQty % 1000 : nQty / 1000 * 1000; };
    const int nMargin = amount(Figure(h, 1, 0) - Figure(h, 1, 4));
    const int nCash = amount(Figure(h, 0, 0) - Figure(h, 0, 4));
    if (nMargin >= 1)
        QueuePendingRow(MakeDealRow(h, nMargin, 5, 'S', FALSE));
    if (nCash >= 1)
        QueuePendingRow(MakeDealRow(h, nCash, 0, 'S', TRUE));
    // Both rows work on copies, and h still refers to this order, so it can be deleted only after
    // them.
    delete pOrder;
    return TRUE;
}

// Clears as well as sets: rows of other kinds lose their check, so the new choice replaces the old
// one.
void CViewHoldingSell::CheckKind(int nKind)
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    for (int i = 0; pRecords != NULL && i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        if (pRow != NULL && pRow->GetOrder() != NULL)
            m_pGrid->SetItemChecked(pRow, 0, pRow->GetOrder()->nOrderType == nKind);
    }
    m_pGrid->Populate();
}

void CViewHoldingSell::OnCheckAll()
{
    m_pGrid->CheckAllRows(TRUE, 0);
}

void CViewHoldingSell::OnClearAll()
{
    m_pGrid->CheckAllRows(FALSE, 0);
}

void CViewHoldingSell::OnCheckKind5()
{
    // The kind comes from a member because the day-trade view puts its own pair behind the same
    // two buttons.
    CheckKind(m_nKind1113);
}

void CViewHoldingSell::OnCheckKind0()
{
    CheckKind(m_nKind1114);
}

CViewHoldingBuy::CViewHoldingBuy() : CViewHoldingSell(IDD_VIEW_HOLDINGBUY) {}

void CViewHoldingBuy::SetViewData(int nTradeType)
{
    ApplyViewData(nTradeType, nTradeType == 2 ? 37306 : 37305);
}

// Trade type 1 keeps the form's layout here, unlike in the sell view.
void CViewHoldingBuy::ApplyLayout()
{
    if (m_nViewData == 2)
        ApplyAfterHoursLayout();
}

// Offers to buy back yesterday's short position less what is already ordered to buy, in whole
// thousands: 5,300 less 2,000 leaves 3,300 and makes a row of 3,000.
BOOL CViewHoldingBuy::AddHoldingRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return FALSE;
    const int nShort = (Figure(*pOrder, 2, 0) - Figure(*pOrder, 2, 2)) / 1000 * 1000;
    if (nShort >= 1000)
    {
        CStockTradeRec* pRow = MakeDealRow(*pOrder, nShort, 6, 'B', FALSE);
        // Kind 6 is the only one made in this view, so there is nothing to sort and the row goes
        // straight to the grid.
        m_pGrid->AddRecord(pRow);
        UpdatePriceColumn(pRow->GetOrder()->strSymbolID, m_nPriceColumn);
    }
    delete pOrder;
    return TRUE;
}

CViewTodayDeal::CViewTodayDeal() : CViewHoldingSell(IDD_VIEW_TODAYDEAL)
{
    // SendPrepared swaps kinds 5 and 6 on the copies it sends, while the rows and the two check
    // buttons go by the kinds before the swap.
    m_bFlipKind = TRUE;
    m_nKind1113 = 5;
    m_nKind1114 = 6;
}

void CViewTodayDeal::SetViewData(int nTradeType)
{
    ApplyViewData(nTradeType, nTradeType == 2 ? 37308 : 37307);
}

void CViewTodayDeal::ApplyLayout()
{
    if (m_nViewData == 2)
        ApplyAfterHoursLayout();
}

BOOL CViewTodayDeal::AddHoldingRow(COrder* pOrder)
{
    if (pOrder == NULL)
        return FALSE;
    const COrder& h = *pOrder;
    // Closes what was filled today. The amount already ordered is read from the opposite group,
    // because the closing order goes out under the flipped kind: 5,000 bought on margin less 2,000
    // short sells ordered leaves a row of 3,000, kept as kind 5 and sent as 6.
    const int nMargin = (Figure(h, 1, 3) - Figure(h, 2, 4)) / 1000 * 1000;
    // The mirror case: short sells filled today less margin buys already ordered, bought back in a
    // row of kind 6 that is sent as 5.
    const int nShort = (Figure(h, 2, 5) - Figure(h, 1, 2)) / 1000 * 1000;
    if (nMargin >= 1000)
        QueuePendingRow(MakeDealRow(h, nMargin, 5, 'S', FALSE));
    if (nShort >= 1000)
        QueuePendingRow(MakeDealRow(h, nShort, 6, 'B', FALSE));
    delete pOrder;
    return TRUE;
}
