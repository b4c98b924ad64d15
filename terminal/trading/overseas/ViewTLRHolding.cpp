// The overseas real-time holdings with live prices, market values and the per-currency totals.
#include "ViewTLRHolding.h"

#include <AppGlobals.h>
#include <OVIconButton.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <cstring>
#include <ctime>
#include <map>
#include <new>

#include "HtmlMessageWnd.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtReportHeader.h"
#include "ReportRecordItems.h"
#include "StockHoldingRec.h"
#include "StockQueryRec.h"
#include "TradeInfoCache.h"
#include "ViewCsvExport.h"
#include "ViewFormTemplate.h"
#include "ViewMatch.h"

// Shows an account's overseas holdings in a grid, in three views that share one path. RunQuery
// gets a trading date and sends the request with ViewQueryHKHoldings, then ViewFillHoldingRows
// turns each record into a COrder and passes it to the view's add function, which puts a row in
// the grid. The two real-time views also put each symbol in the shared CStockMgr2 pool, compute
// market values from its prices and keep totals by currency in CHoldingCurrencyTotals. Those
// totals are recalculated from the grid's rows, so the rows have to be added first, and the list
// under the grid is filled last. CViewHKHolding shows the holdings without these totals.
IMPLEMENT_DYNCREATE(CViewTLRHoldingRT, CViewHolding)
IMPLEMENT_DYNCREATE(CViewHKHoldingRT, CViewHolding)
IMPLEMENT_DYNCREATE(CViewHKHolding, CViewHolding)

BEGIN_MESSAGE_MAP(CViewTLRHoldingRT, CViewHolding)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_HOLDING_CSV, OnExportCsv)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CViewHKHoldingRT, CViewHolding)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CViewHKHolding, CViewHolding)
END_MESSAGE_MAP()

#define HOLDING_COLUMN(item, caption, width, sortable, align, autosize)                                                \
    {RUNTIME_CLASS(COvtReportCol), item, caption, width, -1, sortable, align, FALSE, TRUE, autosize}

const VIEW_GRID_COLUMN g_viewTLRHoldingRTColumns[12] = {
    HOLDING_COLUMN(0, 37960, 38, FALSE, 1, FALSE),  HOLDING_COLUMN(1, 37961, 96, TRUE, 0, TRUE),
    HOLDING_COLUMN(2, 37962, 180, TRUE, 0, TRUE),   HOLDING_COLUMN(3, 37963, 64, TRUE, 2, TRUE),
    HOLDING_COLUMN(4, 37964, 120, TRUE, 2, TRUE),   HOLDING_COLUMN(5, 37965, 60, TRUE, 2, TRUE),
    HOLDING_COLUMN(6, 37966, 60, TRUE, 2, TRUE),    HOLDING_COLUMN(7, 37967, 60, TRUE, 2, TRUE),
    HOLDING_COLUMN(8, 37968, 60, TRUE, 2, TRUE),    HOLDING_COLUMN(9, 37969, 120, TRUE, 2, TRUE),
    HOLDING_COLUMN(10, 37970, 120, TRUE, 2, TRUE),  HOLDING_COLUMN(11, 37971, 64, TRUE, 0, TRUE),
};

// Item 10 is the cell that RecalcHoldingValues writes through m_nValueColumn, so renumbering the
// items means changing that index in the constructor too. The entry count must also match the
// twelve groups of InstallHoldingHeader.
const VIEW_GRID_COLUMN g_viewHKHoldingRTColumns[12] = {
    HOLDING_COLUMN(0, 37960, 38, FALSE, 1, TRUE),   HOLDING_COLUMN(1, 37961, 96, TRUE, 0, TRUE),
    HOLDING_COLUMN(2, 37962, 180, TRUE, 0, TRUE),   HOLDING_COLUMN(3, 37963, 64, TRUE, 2, TRUE),
    HOLDING_COLUMN(4, 37964, 92, TRUE, 2, TRUE),    HOLDING_COLUMN(5, 37965, 46, TRUE, 2, TRUE),
    HOLDING_COLUMN(6, 37966, 46, TRUE, 2, TRUE),    HOLDING_COLUMN(7, 37967, 46, TRUE, 2, TRUE),
    HOLDING_COLUMN(8, 37968, 46, TRUE, 2, TRUE),    HOLDING_COLUMN(9, 37969, 92, TRUE, 2, TRUE),
    HOLDING_COLUMN(10, 37970, 92, TRUE, 2, TRUE),   HOLDING_COLUMN(11, 37971, 64, TRUE, 0, TRUE),
};

const VIEW_GRID_COLUMN g_viewHKHoldingColumns[6] = {
    HOLDING_COLUMN(0, 37530, 180, TRUE, 0, TRUE),   HOLDING_COLUMN(1, 37546, 38, FALSE, 1, TRUE),
    HOLDING_COLUMN(2, 37548, 46, FALSE, 2, TRUE),   HOLDING_COLUMN(3, 37588, 46, FALSE, 2, TRUE),
    HOLDING_COLUMN(4, 37972, 46, FALSE, 2, TRUE),   HOLDING_COLUMN(5, 37973, 46, FALSE, 2, TRUE),
};

namespace {

// Summary columns: centred captions, the currency, the caption of the value, the total.
const int kTLRSummaryFormats[4] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_RIGHT};
const int kTLRSummaryWidths[4] = {80, 180, 80, 180};
const int kHKSummaryFormats[4] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_RIGHT};
const int kHKSummaryWidths[4] = {80, 138, 80, 138};

// The summary list's four captionless columns, once.
BOOL SetupSummaryList(CListCtrl& list, const int (&formats)[4], const int (&widths)[4])
{
    // A header that already has columns means the list was set up before. TRUE therefore comes
    // only from the first successful setup, and callers use it for steps to be done once, such as
    // hiding or widening the list.
    CHeaderCtrl* pHeader = list.GetSafeHwnd() != NULL ? list.GetHeaderCtrl() : NULL;
    if (pHeader == NULL || pHeader->GetItemCount() != 0)
        return FALSE;
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    for (int i = 0; i < 4; ++i)
        list.InsertColumn(i, "", formats[i], widths[i]);
    return TRUE;
}

// The grid's header: one row of twelve captionless groups.
void InstallHoldingHeader(COvtReportCtrl* pGrid)
{
    COvtReportHeader* pHeader = new COvtReportHeader(pGrid, pGrid->GetColumns(), 1);
    // One group for each entry of the twelve-column tables; the captions come from the columns.
    for (int i = 0; i < 12; ++i)
        pHeader->AddGroup("");
    pGrid->SetHeader(pHeader);
    pGrid->GetPaintManager()->SetHeaderHeight(pHeader->GetRowCount() * pGrid->GetPaintManager()->GetHeaderRowHeight());
}

// A holding's row: the symbol pooled, its price, the action cell when asked; added to the grid.
template <class Row>
BOOL AddPricedRow(CViewTitleReport& view, COrder* pOrder, BOOL bAction, int nPriceColumn)
{
    // FALSE leaves the order with the caller, who must delete it; after TRUE the row in the grid
    // holds it. ViewFillHoldingRows depends on this.
    if (pOrder == NULL)
        return FALSE;
    // Pooling comes before the row is built, so the row starts with an order that already has its
    // name and price.
    ViewPoolHoldingSymbol(*pOrder);
    // The button and the array live on this stack frame, so a Row type may use them only inside
    // its constructor and must not keep the pointers.
    OVT_REC_BUTTON button = {ID_ROW_ORDER, 8, TRUE, FALSE, CRect()};
    CPtrArray buttons;
    if (bAction)
        buttons.Add(&button);
    Row* pRow = new (std::nothrow) Row(&buttons, pOrder);
    if (pRow == NULL)
    {
        // Without a row nothing will use the symbol, so the pool entry added above is given back.
        StockMgr().DelPoolStockKey(pOrder->strSymbolID);
        return FALSE;
    }
    view.GetGrid()->AddRecord(pRow);
    // A negative price column means the view shows no price, and the update is skipped.
    if (nPriceColumn >= 0)
        view.UpdatePriceColumn(pOrder->strSymbolID, nPriceColumn);
    return TRUE;
}

// The market value of each holding row at its symbol's price into the value cell and the
// currency's total (a row without pooled quote keeps its value and adds nothing). bWhole: values
// made whole and totals kept in whole units.
void RecalcHoldingValues(COvtReportCtrl* pGrid, int nValueColumn, BOOL bWhole, CHoldingCurrencyTotals& totals)
{
    // The totals are cleared before the checks, so an early return leaves them empty and not with
    // the sums of an earlier pass.
    totals.Clear();
    CXTPReportRecords* pRecords = pGrid->GetRecords();
    if (nValueColumn < 0 || pRecords == NULL)
        return;
    CStockMgr2& pool = StockMgr();
    // Each pooled symbol's price is read once per pass.
    std::map<CStockKey*, double> prices;
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CStockHKHoldingRec* pRow = DYNAMIC_DOWNCAST(CStockHKHoldingRec, pRecords->GetAt(i));
        COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
        // Records of another type, rows without an order and rows too short to have the value cell
        // are passed over and add nothing.
        if (pOrder == NULL || nValueColumn >= pRow->GetItemCount())
            continue;
        CStockKey* pKey = pool.GetPoolStockKey(pOrder->strSymbolID);
        if (pKey == NULL)
            continue;
        auto price = prices.find(pKey);
        if (price == prices.end())
            price = prices.emplace(pKey, pool.GetPriceNow(pKey)).first;
        double dValue = 0.0;
        pOrder->CalcHKHoldPrice(price->second, dValue);
        long long nWhole = 0;
        if (bWhole)
        {
            // The cast cuts off the fraction, and the 0.001 lifts values that floating point left
            // just under a whole number: 1234.9995 becomes 1235, while 1234.56 still becomes 1234.
            nWhole = (long long)(dValue + 0.001);
            dValue = (double)nWhole;
        }
        // A cell that is not numeric is left as it is, but the value still counts in the total
        // below.
        if (CXTPReportRecordItemNumber* pCell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(nValueColumn)))
            pCell->SetValue(dValue);
        if (bWhole)
            totals.AddWhole(pOrder->strCurrencyName, nWhole);
        else
            totals.Add(pOrder->strCurrencyName, dValue);
    }
}

} // namespace

// Gives the date as one number, year * 10000 + month * 100 + day, or 0 when there is none. With
// bTodayOnFailure the clock's date stands in for a trading date that cannot be had.
int ViewHoldingQueryDate(int nDateKind, BOOL bTodayOnFailure)
{
    OVS_TDATE td = {};
    time_t t = 0;
    if (CViewHolding::GetTDate(DealMgr.GetActServiceTSID(), nDateKind, &td))
        t = (time_t)td.tdateLast;
    else if (bTodayOnFailure)
        t = time(NULL);
    else
        return 0;
    const struct tm* pTm = localtime(&t);
    // localtime counts years from 1900 and months from 0, hence the additions: tm_year 131, tm_mon
    // 2 and tm_mday 5 give 20310305. It returns null for a time it cannot convert.
    return pTm != NULL ? (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday : 0;
}

BOOL ViewQueryHKHoldings(CViewTitleBase& view, int nDate, ITSResultHKHolding& typed)
{
    CViewTitleBase::CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    if (call.pTS == NULL || nDate <= 0)
        return FALSE;
    const KRP_QUERY_INFO2 info = {nDate};
    // Build, run and decode stop at the first failure, and the view's time label is touched only
    // after all three succeeded.
    if (!KRPRequest_HKQueryHolding(call.pTS, &call.pRequest, &info) || !call.Run(&view) ||
        !KRPResult_HKQueryHolding(call.pResult, &typed))
        return FALSE;
    // With the caption emptied the label holds the time alone; CViewTLRHoldingRT later reads that
    // text back and puts its own words before it.
    view.SetTimeCaption("");
    view.ShowResultTime(typed.GetTime());
    return TRUE;
}

// The caller owns the returned order; null means it could not be allocated. Market and currency
// names are not set here, they are looked up in ViewFillHoldingRows.
COrder* ViewHoldingOrderOf(const KRP_HK_HOLDING_RECORD& record, const CAccountInfo* pAccount)
{
    COrder* pOrder = new (std::nothrow) COrder;
    if (pOrder == NULL)
        return NULL;
    pOrder->nDealKind = KR_DEAL_OVERSEA;
    COrder::ConvertSymbol(KRGetText(record.szSymbol).c_str(), KR_DEAL_OVERSEA, pOrder->strSymbolID,
                          pOrder->strSymbolName);
    // The whole block is copied as bytes, so the build must fail if the two arrays ever differ in
    // size.
    static_assert(sizeof(pOrder->nHoldFigures) == sizeof(record.nFigures), "quantity block");
    memcpy(pOrder->nHoldFigures, record.nFigures, sizeof(record.nFigures));
    const INT32* f = record.nFigures;
    // These fields repeat entries of the block just copied, picked by index. ViewHoldingSellable
    // calculates from them and not from the block.
    pOrder->nHoldYesterday = f[KRP_HKHOLD_YESTERDAY];
    pOrder->nTodayBuyOrders = f[KRP_HKHOLD_BUYORDERS];
    pOrder->nTodayBought = f[KRP_HKHOLD_BUYFILLS];
    pOrder->nTodaySellOrders = f[KRP_HKHOLD_SELLORDERS];
    pOrder->nTodaySold = f[KRP_HKHOLD_SELLFILLS];
    if (pAccount != NULL)
    {
        pOrder->strAccountID = pAccount->m_strID;
        pOrder->strAccountText = pAccount->m_strText;
        pOrder->strReference = pAccount->m_strID2;
    }
    // The currency id ends inside its field.
    pOrder->strCurrencyID = KRGetText(record.szCurrency).c_str();
    return pOrder;
}

// Puts the symbol in the pool, then completes the order from it. If the pool has no key for the
// symbol, the order keeps the name and price it came with.
void ViewPoolHoldingSymbol(COrder& order)
{
    CStockMgr2& pool = StockMgr();
    pool.AddPoolStockKey(order.strSymbolID);
    CStockKey* pKey = pool.GetPoolStockKey(order.strSymbolID);
    if (pKey == NULL)
        return;
    // A name that came with the record wins; the pool's name only fills a gap.
    if (order.strSymbolName.IsEmpty())
        order.strSymbolName = pKey->GetName();
    order.dPrice = pool.GetPriceNow(pKey);
}

// The add function decides the order's fate: TRUE means it has taken the order, FALSE that it has
// not. Rows that fail are skipped, and the result is still TRUE.
BOOL ViewFillHoldingRows(CViewHolding& view, const ITSResultHKHolding& result, int nNames,
                         const std::function<BOOL(COrder*)>& add)
{
    const CAccountInfo* pAccount = view.GetSelectedAccount();
    // Checked before anything is cleared, so without a selected account the rows on screen stay as
    // they are.
    if (pAccount == NULL)
        return FALSE;
    view.ClearRows();
    view.ClearPendingRows();
    // nNames chooses where names come from: the view's own lists, loaded for this fill only, the
    // shared trading cache, or no lookup at all.
    if (nNames == HOLDING_NAMES_LISTS)
    {
        view.LoadMarketInfo();
        view.LoadCurrencyInfo();
    }
    CTradeInfoCache* pCache = nNames == HOLDING_NAMES_CACHE ? &GetTradeInfoCache() : NULL;
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_HK_HOLDING_RECORD* pRecord = result.GetRecord(i);
        COrder* pOrder = pRecord != NULL ? ViewHoldingOrderOf(*pRecord, pAccount) : NULL;
        if (pOrder == NULL)
            continue;
        if (pCache != NULL)
        {
            pCache->ResolveMarketBySuffix(pOrder);
            pCache->LookupCurrency(pOrder);
        }
        else if (nNames == HOLDING_NAMES_LISTS)
        {
            // The exchange is looked up by symbol and the currency by its id, both of which
            // ViewHoldingOrderOf has already set on the order.
            view.LookupExchangeName(pOrder->strMarketName, pOrder->strSymbolID);
            view.LookupCurrencyName(pOrder->strCurrencyID, pOrder->strCurrencyName);
        }
        if (!add(pOrder))
            delete pOrder;
    }
    // Frees what was loaded before the loop. The loop has no return of its own, and one added
    // there would have to free the lists as well.
    if (nNames == HOLDING_NAMES_LISTS)
    {
        view.FreeMarketInfo();
        view.FreeCurrencyInfo();
    }
    view.FlushPendingRows();
    return TRUE;
}

// The child's rectangle in the parent's client coordinates, the ones SetWindowPos expects for a
// child window.
CRect ViewChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// Sell orders are subtracted whether filled or not, so nTodaySold plays no part: 1000 held, 500
// bought and 300 in sell orders leave 1200. The result can be zero or negative, and
// CViewTLRHoldingRT offers the order button only above zero.
int ViewHoldingSellable(const COrder& order)
{
    return order.nHoldYesterday + order.nTodayBought - order.nTodaySellOrders;
}

// ---- CHoldingCurrencyTotals

int CHoldingCurrencyTotals::Find(const CString& strName)
{
    // Names match only if length and bytes are equal, so case counts. An unknown name is appended
    // with a total of 0, which means that the index returned is valid without a check.
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i].GetLength() == strName.GetLength() &&
            memcmp((LPCTSTR)m_names[i], (LPCTSTR)strName, (size_t)strName.GetLength()) == 0)
            return (int)i;
    // The two arrays run in parallel and must grow together. Their order is that of first
    // appearance, and Fill uses it as the order of the lines.
    m_names.Add(strName);
    m_totals.push_back(0.0);
    return (int)m_names.GetSize() - 1;
}

void CHoldingCurrencyTotals::AddWhole(const CString& strName, long long nValue)
{
    // Find may enlarge m_totals, so the reference is taken from its result and must not be held
    // across another Find.
    double& dTotal = m_totals[(size_t)Find(strName)];
    dTotal = (double)((long long)dTotal + nValue);
}

// Line i of the list belongs to entry i. The format must take exactly one double, as "%.2f" and
// "%.0f" do.
void CHoldingCurrencyTotals::Fill(CListCtrl& list, LPCTSTR pszFormat, BOOL bRebuild) const
{
    if (list.GetSafeHwnd() == NULL)
        return;
    if (bRebuild)
        list.DeleteAllItems();
    const CString strCaption = LoadAppString(37616);
    const CString strValue = LoadAppString(37549);
    for (int i = 0; i < GetCount(); ++i)
    {
        if (bRebuild)
        {
            if (list.InsertItem(i, strCaption) < 0)
                continue;
        }
        else if (i >= list.GetItemCount())
            break;
        CString strTotal;
        strTotal.Format(pszFormat, m_totals[(size_t)i]);
        list.SetItemText(i, 0, strCaption);
        list.SetItemText(i, 1, m_names[i]);
        list.SetItemText(i, 2, strValue);
        list.SetItemText(i, 3, COrder::ConvertNumber(strTotal, -1));
    }
}

// ---- CViewTLRHoldingRT

CViewTLRHoldingRT::CViewTLRHoldingRT() : CViewHolding(IDD_VIEW_TLRHOLDINGRT)
{
    m_nPriceColumn = 3;
    m_nValueColumn = 10;
    SetTitle(LoadAppString(37974));
}

CViewTLRHoldingRT::~CViewTLRHoldingRT()
{
    m_totals.Clear();
    // The windows are destroyed before the button object is deleted, and only if they were
    // created.
    if (m_wndTips.GetSafeHwnd() != NULL)
        m_wndTips.DestroyWindow();
    if (m_pIcon != nullptr && m_pIcon->GetSafeHwnd() != NULL)
        m_pIcon->DestroyWindow();
    delete m_pIcon;
}

void CViewTLRHoldingRT::CreateTitleControls()
{
    // The form is the whole title line: no title or account label.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
    // Attached once and only if the form has the control; later code tests the list's window
    // before using it.
    if (m_wndTotal.GetSafeHwnd() == NULL && GetDlgItem(IDC_HOLDING_TOTAL) != NULL)
        m_wndTotal.SubclassDlgItem(IDC_HOLDING_TOTAL, this);
}

void CViewTLRHoldingRT::SetupHoldingColumns()
{
    // The columns come with the initial update; the header now.
    InstallHoldingHeader(m_pGrid);
}

int CViewTLRHoldingRT::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes Windows give up creating the view, so the tips and the button are not
    // made then.
    if (CViewHolding::OnCreate(lpcs) == -1)
        return -1;
    m_wndTips.Create(this);
    m_pIcon = new COVIconButton;
    // If creation fails the object stays without a window. The layout code checks for the window
    // and not just for the pointer.
    if (m_pIcon->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 26, 26), this, IDC_HOLDING_CSV))
    {
        m_pIcon->SetBitmap(94, 24, 24, 0, RGB(192, 192, 192));
        if (m_wndTips.GetSafeHwnd() != NULL)
            m_wndTips.AddTool(m_pIcon, LoadAppString(57890));
    }
    return 0;
}

void CViewTLRHoldingRT::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    ClearRows();
    SetupColumns(g_viewTLRHoldingRTColumns, 12);
    if (SetupSummaryList(m_wndTotal, kTLRSummaryFormats, kTLRSummaryWidths))
        m_wndTotal.ShowWindow(SW_HIDE);
    // The placeholder only marks the icon's height on the form. It is measured and then destroyed,
    // so a second initial update finds none and returns here.
    CWnd* pPlace = GetDlgItem(IDC_HOLDING_ICONPLACE);
    if (pPlace == NULL)
        return;
    const CRect rcPlace = ViewChildRect(this, pPlace);
    pPlace->DestroyWindow();
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    // The icon is 26 square, so 13 above the placeholder's centre centres it. In a client 800 wide
    // it starts at 758 and ends at 784, 16 from the edge, the same place LayoutQueryBar gives it
    // later.
    if (!rc.IsRectEmpty() && m_pIcon != nullptr && m_pIcon->GetSafeHwnd() != NULL)
        m_pIcon->SetWindowPos(NULL, rc.right - 42, rcPlace.CenterPoint().y - 13, 26, 26, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTLRHoldingRT::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    CViewHolding::OnServiceChanged(pszServiceId, bConnected);
    if (!bConnected)
    {
        m_totals.Clear();
        m_totals.Fill(m_wndTotal, "%.2f", TRUE);
    }
}

// The totals go with the rows they were summed from, and the rebuild takes their lines out of the
// list.
void CViewTLRHoldingRT::ClearRows()
{
    CViewHolding::ClearRows();
    m_totals.Clear();
    m_totals.Fill(m_wndTotal, "%.2f", TRUE);
}

int CViewTLRHoldingRT::RunQuery()
{
    ITSResultHKHolding typed;
    // Falls back to today when the service gives no trading date, unlike the two Hong Kong views,
    // which then send nothing.
    if (!ViewQueryHKHoldings(*this, ViewHoldingQueryDate(CDealMgr::ConvertTT2TDateType(100), TRUE), typed))
        return 0;
    // The label reads "查詢時間", a blank and the time in brackets.
    CString strText;
    m_wndTime.GetWindowText(strText);
    SetLabelText(&m_wndTime, LoadAppString(57750) + strText);
    const int nResult = FillRows(typed);
    // The new totals may have changed the number of lines in the list, so the grid and the list
    // are laid out again for the current size.
    if (nResult == 1)
    {
        CRect rc;
        GetClientRect(&rc);
        Relayout(rc.Width(), rc.Height());
    }
    return nResult;
}

int CViewTLRHoldingRT::FillRows(const ITSResultHKHolding& result)
{
    if (!ViewFillHoldingRows(*this, result, HOLDING_NAMES_CACHE, [this](COrder* pOrder) { return AddTLRHoldingRow(pOrder); }))
        return 0;
    // Values are computed after all rows are in, and the list is rebuilt because the new holdings
    // may bring other currencies.
    if (m_nValueColumn >= 0)
        RefreshValuesAndRebuild();
    m_pGrid->FitColumns(TRUE, 2, 60);
    m_pGrid->Populate();
    return 1;
}

BOOL CViewTLRHoldingRT::AddTLRHoldingRow(COrder* pOrder)
{
    // The null test comes first because ViewHoldingSellable takes a reference. The button appears
    // only if something is left to sell.
    return AddPricedRow<CStockHKHoldingRec>(*this, pOrder, pOrder != NULL && ViewHoldingSellable(*pOrder) > 0,
                                            m_nPriceColumn);
}

void CViewTLRHoldingRT::RefreshValues(BOOL bRebuild)
{
    RecalcHoldingValues(m_pGrid, m_nValueColumn, FALSE, m_totals);
    if (m_nValueColumn < 0 || m_pGrid->GetRecords() == NULL)
        return;
    m_totals.Fill(m_wndTotal, "%.2f", bRebuild);
    AutoFitColumns(&m_wndTotal);
    m_pGrid->RedrawControl();
}

// For new prices on the same rows: the currencies are unchanged, so the existing lines only get
// new figures.
void CViewTLRHoldingRT::RecalcPresentValues()
{
    RefreshValues(FALSE);
}

void CViewTLRHoldingRT::RefreshValuesAndRebuild()
{
    RefreshValues(TRUE);
}

// Shows the controls again first and then hides what does not fit, so a widened window gets back
// what a narrow one lost.
void CViewTLRHoldingRT::LayoutQueryBar(int cx)
{
    CWnd* const controls[] = {GetAccountCombo(), &m_btnQuery, &m_wndTime, m_pIcon};
    for (CWnd* pWnd : controls)
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != NULL)
            pWnd->ShowWindow(SW_SHOW);
    // The 42 is the icon's width of 26 plus its margin of 16. A control ending at 300 needs a
    // client at least 342 wide, or it would run under the icon.
    auto tooNarrow = [&](CWnd* pWnd) {
        return pWnd != nullptr && pWnd->GetSafeHwnd() != NULL && cx < ViewChildRect(this, pWnd).right + 42;
    };
    auto hide = [](std::initializer_list<CWnd*> wnds) {
        for (CWnd* pWnd : wnds)
            if (pWnd != nullptr && pWnd->GetSafeHwnd() != NULL)
                pWnd->ShowWindow(SW_HIDE);
    };
    // Tested from the account box on, and each case hides the controls after the last one that
    // fits. If even the account box is too wide, the icon goes as well, while the box itself
    // stays.
    if (tooNarrow(GetAccountCombo()))
        hide({m_pIcon, &m_btnQuery, &m_wndTime});
    else if (tooNarrow(&m_btnQuery))
        hide({&m_btnQuery, &m_wndTime});
    else if (tooNarrow(&m_wndTime))
        hide({&m_wndTime});
    if (m_pIcon != nullptr && m_pIcon->GetSafeHwnd() != NULL)
    {
        const CRect rcIcon = ViewChildRect(this, m_pIcon);
        // Only the position changes: SWP_NOSIZE makes the two zeros for the size ignored.
        m_pIcon->SetWindowPos(NULL, cx - 16 - rcIcon.Width(), rcIcon.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CViewTLRHoldingRT::Relayout(int cx, int cy)
{
    RecalcLayout(CRect(0, 0, cx, cy), m_pGrid, m_wndTotal.GetSafeHwnd() != NULL ? &m_wndTotal : NULL,
                 GetTotalColumnWidth(), GetFooterWnd());
    LayoutQueryBar(cx);
}

void CViewTLRHoldingRT::OnSize(UINT nType, int cx, int cy)
{
    // A scroll size of zero keeps the form view from showing scroll bars, since the layout below
    // fits the controls to the window.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    CViewTitleReport::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    Relayout(cx, cy);
}

void CViewTLRHoldingRT::OnQuery()
{
    // The button's state is the gate: while it is disabled the command does nothing.
    if (m_btnQuery.GetSafeHwnd() != NULL && m_btnQuery.IsWindowEnabled())
        QuerySelectedAccount();
}

void CViewTLRHoldingRT::OnExportCsv()
{
    // Market to currency, the product code after the symbol.
    CArray<int, int> columns;
    for (int i = 1; i <= 11; ++i)
        columns.Add(i);
    ViewExportReportCsv(this, m_pGrid, columns, 2);
}

// Lets the totals list have its measure, draw and notify messages first; what it does not take
// goes on to the base class.
LRESULT CViewTLRHoldingRT::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if ((message == WM_MEASUREITEM || message == WM_DRAWITEM || message == WM_NOTIFY) &&
        ViewTotalsMessage(this, m_wndTotal, message, wParam, lParam, &lResult))
        return lResult;
    return CViewHolding::WindowProc(message, wParam, lParam);
}

// ---- CViewHKHoldingRT

CViewHKHoldingRT::CViewHKHoldingRT()
{
    m_nPriceColumn = 3;
    m_nValueColumn = 10;
    SetTitle(LoadAppString(37974));
}

void CViewHKHoldingRT::SetupHoldingColumns()
{
    // The header gets the grid's column collection, so it can be installed while that is still
    // empty; the columns follow.
    InstallHoldingHeader(m_pGrid);
    ViewAddTableColumns(m_pGrid, g_viewHKHoldingRTColumns, 12);
}

void CViewHKHoldingRT::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    // FALSE means no list or one already set up, and then the placing below is not repeated.
    if (!SetupSummaryList(m_wndTotal, kHKSummaryFormats, kHKSummaryWidths))
        return;
    // The list keeps its place, as wide as it may be.
    const CRect rc = ViewChildRect(this, &m_wndTotal);
    m_wndTotal.SetWindowPos(NULL, rc.left, rc.top, 65535, rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Relayout();
}

void CViewHKHoldingRT::ClearRows()
{
    CViewHolding::ClearRows();
    m_totals.Clear();
    m_totals.Fill(m_wndTotal, "%.0f", TRUE);
    // With no totals left the list is hidden, and the grid takes over its space.
    Relayout();
}

BOOL CViewHKHoldingRT::AddHoldingRow(COrder* pOrder)
{
    // The action cell is asked for on each row here, without looking at the quantity that can be
    // sold.
    return AddPricedRow<CStockHKHoldingRec>(*this, pOrder, TRUE, m_nPriceColumn);
}

void CViewHKHoldingRT::RecalcPresentValues()
{
    // TRUE makes the values whole, which goes with the "%.0f" below. The lines are rebuilt on each
    // pass, so new currencies appear without a separate call.
    RecalcHoldingValues(m_pGrid, m_nValueColumn, TRUE, m_totals);
    if (m_nValueColumn < 0 || m_pGrid->GetRecords() == NULL)
        return;
    m_totals.Fill(m_wndTotal, "%.0f", TRUE);
    m_pGrid->RedrawControl();
}

int CViewHKHoldingRT::RunQuery()
{
    ITSResultHKHolding typed;
    if (!ViewQueryHKHoldings(*this, ViewHoldingQueryDate(0, FALSE), typed))
        return 0;
    return FillRows(typed);
}

int CViewHKHoldingRT::FillRows(const ITSResultHKHolding& result)
{
    if (!ViewFillHoldingRows(*this, result, HOLDING_NAMES_LISTS, [this](COrder* pOrder) { return AddHoldingRow(pOrder); }))
        return 0;
    if (m_nValueColumn >= 0)
        RecalcPresentValues();
    // Comes after the totals, because the list's height depends on how many lines they produced.
    Relayout();
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->Populate();
    return 1;
}

void CViewHKHoldingRT::Relayout()
{
    if (m_wndTotal.GetSafeHwnd() == NULL || m_pGrid->GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    const int nItems = m_wndTotal.GetItemCount();
    // At most three lines are visible. With 5 lines of height 18 the list is 54 high; in a client
    // ending at 600 it starts at 546, and a grid whose top is 40 gets a height of 506.
    const int nRows = nItems < 3 ? nItems : 3;
    CRect rcItem(0, 0, 0, 0);
    if (nRows > 0)
        m_wndTotal.GetItemRect(0, &rcItem, LVIR_BOUNDS);
    const int cyList = nRows * rcItem.Height();
    // From four lines on the list needs its vertical scroll bar, so it ends at the client's edge
    // where the bar can be seen. With fewer lines it may run far past the edge.
    m_wndTotal.SetWindowPos(NULL, 0, rc.bottom - cyList, nItems < 4 ? 65535 : rc.Width(), cyList,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    // SW_SHOWNA shows the list without activating it, so a refresh does not take the focus.
    m_wndTotal.ShowWindow(nRows > 0 ? SW_SHOWNA : SW_HIDE);
    const CRect rcGrid = ViewChildRect(this, m_pGrid);
    const int cyGrid = rc.bottom - cyList - rcGrid.top;
    // The grid keeps its corner and takes the room above the list; a window too low for both gives
    // it height 0 and not a negative one.
    m_pGrid->SetWindowPos(NULL, rcGrid.left, rcGrid.top, rc.Width(), cyGrid > 0 ? cyGrid : 0,
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CViewHKHoldingRT::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if ((message == WM_MEASUREITEM || message == WM_DRAWITEM || message == WM_NOTIFY) &&
        ViewTotalsMessage(this, m_wndTotal, message, wParam, lParam, &lResult))
        return lResult;
    return CViewHolding::WindowProc(message, wParam, lParam);
}

// ---- CViewHKHolding

CViewHKHolding::CViewHKHolding() {}

void CViewHKHolding::SetupHoldingColumns()
{
    ViewAddTableColumns(m_pGrid, g_viewHKHoldingColumns, 6);
}

int CViewHKHolding::RunQuery()
{
    ITSResultHKHolding typed;
    // The second step runs only if the query succeeded, so a failed query leaves the old rows. No
    // names are looked up, as this table is filled without the lists or the cache.
    if (!ViewQueryHKHoldings(*this, ViewHoldingQueryDate(0, FALSE), typed) ||
        !ViewFillHoldingRows(*this, typed, HOLDING_NAMES_NONE, [this](COrder* pOrder) { return AddHoldingRow(pOrder); }))
        return 0;
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->Populate();
    return 1;
}
