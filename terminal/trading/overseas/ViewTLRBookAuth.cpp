// The overseas historical order views.
#include "ViewTLRBookAuth.h"

#include <Order.h>
#include <ovTrade.h>

#include <new>

#include "OvtReportCol.h"
#include "StockTLRQueryRec.h"
#include "TradeInfoCache.h"
#include "ViewGridOrders.h"
#include "ViewHistory.h"

// Lists the overseas orders of a date range in two grid views that share AskHistoricalOrders and
// AddHistoricalOrders. RunQuery sends the pickers' dates with the view's kind, and FillRows clears
// the grid and adds a row for each imported record, with a lambda that looks up market and
// currency in the view's own way. CViewTLRBookAuth takes its button, size and destroy handling
// from CViewOverseasReport, while CViewHKBookAuth has its own message map. Both let
// ViewHistoryLinkNotify see a notification before the base class.
IMPLEMENT_DYNCREATE(CViewTLRBookAuth, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewHKBookAuth, CViewTitleReport)

BEGIN_MESSAGE_MAP(CViewHKBookAuth, CViewTitleReport)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

#define BOOKAUTH_COLUMN(item, caption, width, align) \
    {RUNTIME_CLASS(COvtReportCol), item, caption, width, -1, TRUE, align, FALSE, TRUE, TRUE}

const VIEW_GRID_COLUMN g_viewTLRBookAuthColumns[12] = {
    BOOKAUTH_COLUMN(0, 37651, 130, 0), BOOKAUTH_COLUMN(1, 37661, 60, 0),  BOOKAUTH_COLUMN(2, 37669, 96, 0),
    BOOKAUTH_COLUMN(3, 37655, 180, 0), BOOKAUTH_COLUMN(4, 37656, 96, 2),  BOOKAUTH_COLUMN(5, 37657, 64, 2),
    BOOKAUTH_COLUMN(6, 37670, 64, 0),  BOOKAUTH_COLUMN(7, 37658, 96, 2),  BOOKAUTH_COLUMN(8, 37659, 96, 2),
    BOOKAUTH_COLUMN(9, 37652, 60, 0),  BOOKAUTH_COLUMN(10, 37660, 60, 0), BOOKAUTH_COLUMN(11, 37671, 60, 0),
};

// The items match the first eleven of g_viewTLRBookAuthColumns, so CStockHKBookAuthRec can serve
// both grids. Item 11 has no column here.
const VIEW_GRID_COLUMN g_viewHKBookAuthColumns[11] = {
    BOOKAUTH_COLUMN(0, 37651, 130, 0), BOOKAUTH_COLUMN(1, 37661, 63, 0),  BOOKAUTH_COLUMN(2, 37669, 63, 0),
    BOOKAUTH_COLUMN(3, 37655, 180, 0), BOOKAUTH_COLUMN(4, 37656, 90, 2),  BOOKAUTH_COLUMN(5, 37657, 64, 2),
    BOOKAUTH_COLUMN(6, 37670, 64, 0),  BOOKAUTH_COLUMN(7, 37658, 110, 2), BOOKAUTH_COLUMN(8, 37659, 110, 2),
    BOOKAUTH_COLUMN(9, 37652, 72, 0),  BOOKAUTH_COLUMN(10, 37660, 100, 2),
};

namespace {

// IDC_HISTORY_UNTIL goes with IDC_HISTORY_TO, the second id. The TRUE makes the base's OnQuery run
// ViewCheckDateRange before it sends anything.
const VIEW_HISTORY_BAR kHistoryOrderBar = {3, {IDC_HISTORY_FROM, IDC_HISTORY_TO, IDC_VIEW_QUERY, IDC_VIEW_UPDATE_TIME},
                                           IDC_HISTORY_UNTIL, TRUE};
const VIEW_OVERSEAS_FORM kHistoryOrderForm = {37329, IDC_VIEW_UPDATE_TIME, g_viewTLRBookAuthColumns, 12,
                                              &kHistoryOrderBar};

// The historical orders of the pickers' range for the view's account.
BOOL AskHistoricalOrders(const CViewTitleBase& view, int nKind, ITSResultHKHisOrder& typed)
{
    const KRP_QUERYHISORDER_INFO info = {ViewPickerDate(&view, IDC_HISTORY_FROM), ViewPickerDate(&view, IDC_HISTORY_TO),
                                         nKind};
    return ViewAskAccountQuery(view, KRPRequest_HKQueryHisOrder, &info, KRPResult_HKQueryHisOrder, typed);
}

// The rows of a result: each record imported into an order of the overseas kind and named (null
// for one that cannot be imported); a row that cannot be made skips its record.
template <class Name>
void AddHistoricalOrders(COvtReportCtrl* pGrid, const ITSResultHKHisOrder& result, Name name)
{
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_QUERYHISORDER_REC_HK* pRecord = result.GetRecord(i);
        if (pRecord == NULL)
            continue;
        COrder* pOrder = new (std::nothrow) COrder;
        if (pOrder == NULL)
            continue;
        pOrder->nDealKind = KR_DEAL_OVERSEA;
        // A failed import frees its order and goes on to the next record, so it costs one row and
        // not the whole list.
        if (!pOrder->ImportHKHistQueResData(pRecord))
        {
            delete pOrder;
            continue;
        }
        // The lookups need the imported ids, so they follow the import; the row is then built from
        // an order that has already been through them.
        name(*pOrder);
        CStockHKBookAuthRec* pRow = new (std::nothrow) CStockHKBookAuthRec(pOrder);
        if (pRow == NULL)
        {
            // No row has taken the order, so it is freed here.
            delete pOrder;
            continue;
        }
        pGrid->AddRecord(pRow);
    }
}

} // namespace

// ---- CViewTLRBookAuth

CViewTLRBookAuth::CViewTLRBookAuth() : CViewOverseasReport<CViewTitleReport>(IDD_VIEW_TLRBOOKAUTH, kHistoryOrderForm) {}

void CViewTLRBookAuth::CreateTitleControls()
{
    ViewCreateHistoryForm(*this, m_wndUntil);
    CViewOverseasReport<CViewTitleReport>::CreateTitleControls();
}

int CViewTLRBookAuth::RunQuery()
{
    // An answer without records still reaches FillRows, which empties the grid and returns 1. A
    // failed request returns 0 before that and leaves the rows alone.
    return QueryAndFill([this](ITSResultHKHisOrder& typed) { return AskHistoricalOrders(*this, 99, typed); },
                        &CViewTLRBookAuth::FillRows);
}

int CViewTLRBookAuth::FillRows(const ITSResultHKHisOrder& result)
{
    ClearRows();
    CTradeInfoCache& cache = GetTradeInfoCache();
    AddHistoricalOrders(m_pGrid, result, [&](COrder& order) {
        // The market is looked up by id here, whereas the statement view resolves it by suffix.
        cache.ResolveMarketById(&order);
        cache.LookupCurrency(&order);
    });
    m_pGrid->Populate();
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->FitColumns(TRUE, 3, 60);
    return 1;
}

BOOL CViewTLRBookAuth::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A nonzero result from the link helper ends the handling; the base class gets the
    // notification only when the helper returns 0.
    return ViewHistoryLinkNotify(this, lParam, RUNTIME_CLASS(CStockHKBookAuthRec)) ||
           CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

// ---- CViewHKBookAuth

CViewHKBookAuth::CViewHKBookAuth() : CViewTitleReport(IDD_VIEW_HKBOOKAUTH) {}

void CViewHKBookAuth::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    SetTitle(ViewLoadText(37329));
}

void CViewHKBookAuth::CreateTitleControls()
{
    ViewCreateHistoryForm(*this, m_wndUntil);
    CViewTitleReport::CreateTitleControls();
}

int CViewHKBookAuth::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes the window creation fail, so the view does not come up without its
    // columns. They are made here, at creation, and not at the initial update as in
    // CViewOverseasReport.
    if (CViewTitleReport::OnCreate(lpcs) == -1 || !SetupColumns(g_viewHKBookAuthColumns, 11))
        return -1;
    m_pGrid->SetFocus();
    return 0;
}

void CViewHKBookAuth::OnQuery()
{
    // When the check fails, no request is sent and the grid keeps its rows.
    if (ViewCheckDateRange(this))
        QuerySelectedAccount();
}

int CViewHKBookAuth::RunQuery()
{
    ITSResultHKHisOrder typed;
    // Without an answer the method ends before the time label and the rows are touched.
    if (!AskHistoricalOrders(*this, 0, typed))
        return 0;
    ViewShowQueryTime(*this, 0, typed.GetTime());
    return FillRows(typed);
}

int CViewHKBookAuth::FillRows(const ITSResultHKHisOrder& result)
{
    ClearRows();
    // The lambda below looks names up in what these two calls load. AddHistoricalOrders has run it
    // for the last record by the time it returns, so both can be freed right after the fill.
    LoadMarketInfo();
    LoadCurrencyInfo();
    AddHistoricalOrders(m_pGrid, result, [&](COrder& order) {
        LookupExchangeName(order.strMarketName, order.strSymbolID);
        LookupCurrencyName(order.strCurrencyID, order.strCurrencyName);
    });
    ViewAutoFitReportColumns(m_pGrid);
    FreeMarketInfo();
    FreeCurrencyInfo();
    m_pGrid->Populate();
    return 1;
}

BOOL CViewHKBookAuth::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ViewHistoryLinkNotify(this, lParam, RUNTIME_CLASS(CStockHKBookAuthRec)) ||
           CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

void CViewHKBookAuth::OnDestroy()
{
    // The rows are cleared ahead of the base's handling, while the grid window still exists.
    ClearRows();
    CViewTitleReport::OnDestroy();
}
