// The overseas historical fill views.
#include "ViewTLRBookMatch.h"

#include <Order.h>
#include <ovTrade.h>

#include <memory>
#include <new>

#include "OvtReportCol.h"
#include "StockTLRQueryMatchRec.h"
#include "TradeInfoCache.h"
#include "HtmlMessageWnd.h"
#include "ViewGridOrders.h"
#include "ViewHistory.h"
#include "ViewMatch.h"

// Queries an account's overseas fills over the date range in the form's pickers and lists them in
// a report grid. Both views send the request through AskHistoricalFills, and their FillRows turns
// each record into a COrder with ImportHistoricalFill and hands it to a grid row.
// CViewTLRBookMatch also adds each fill to a per-currency summary, which is drawn in a list under
// the grid and has to be refreshed after the rows change. CViewHKBookMatch fills just the grid,
// and its trade type must be set before the initial update, which reads it to choose between the
// stock and futures layouts.
IMPLEMENT_DYNCREATE(CViewTLRBookMatch, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewHKBookMatch, CViewTitleReport)

BEGIN_MESSAGE_MAP(CViewHKBookMatch, CViewTitleReport)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

#define BOOKMATCH_COLUMN(item, caption, width, align) \
    {RUNTIME_CLASS(COvtReportCol), item, caption, width, -1, TRUE, align, FALSE, TRUE, TRUE}

const VIEW_GRID_COLUMN g_viewTLRBookMatchColumns[10] = {
    BOOKMATCH_COLUMN(0, 37651, 60, 0), BOOKMATCH_COLUMN(1, 37681, 60, 0), BOOKMATCH_COLUMN(2, 37686, 60, 0),
    BOOKMATCH_COLUMN(3, 37693, 60, 0), BOOKMATCH_COLUMN(4, 37683, 60, 0), BOOKMATCH_COLUMN(5, 37684, 60, 2),
    BOOKMATCH_COLUMN(6, 37685, 60, 2), BOOKMATCH_COLUMN(7, 37715, 60, 2), BOOKMATCH_COLUMN(8, 37694, 60, 0),
    BOOKMATCH_COLUMN(9, 37695, 60, 0),
};

const VIEW_GRID_COLUMN g_viewHKBookMatchColumns[7] = {
    BOOKMATCH_COLUMN(0, 37681, 130, 0), BOOKMATCH_COLUMN(1, 37686, 63, 0),  BOOKMATCH_COLUMN(2, 37693, 96, 0),
    BOOKMATCH_COLUMN(3, 37683, 180, 0), BOOKMATCH_COLUMN(4, 37684, 110, 2), BOOKMATCH_COLUMN(5, 37685, 110, 2),
    BOOKMATCH_COLUMN(6, 37694, 63, 0),
};

namespace {

const VIEW_HISTORY_BAR kHistoryFillBar = {4, {IDC_HISTORY_FROM, IDC_HISTORY_TO, IDC_VIEW_QUERY, IDC_VIEW_UPDATE_TIME},
                                          IDC_HISTORY_UNTIL, TRUE};
const VIEW_OVERSEAS_FORM kHistoryFillForm = {37333, IDC_VIEW_UPDATE_TIME, g_viewTLRBookMatchColumns, 10,
                                             &kHistoryFillBar};

// The summary list on the form's control 1202: header-less columns of those formats and widths,
// hidden until it has lines. FALSE without the control.
BOOL SetupSummary(CViewTitleBase& view, CXTListCtrl& list, const int* pFormats, const int* pWidths, int nColumns)
{
    // An attached list is not subclassed a second time, so a repeated call only sets the style and
    // columns again. A form without the control fails here before anything is touched.
    if (list.GetSafeHwnd() == NULL && (view.GetDlgItem(IDC_VIEW_TOTALS) == NULL ||
                                       !list.SubclassDlgItem(IDC_VIEW_TOTALS, &view)))
        return FALSE;
    list.SetExtendedStyle(0x421);
    list.ShowWindow(SW_HIDE);
    // The remaining columns move down after each deletion, so deleting column 0 until that fails
    // empties the list. Without this a second call would append another set of columns.
    while (list.DeleteColumn(0))
        ;
    for (int i = 0; i < nColumns; ++i)
        list.InsertColumn(i, "", pFormats[i], pWidths[i]);
    return TRUE;
}

// The dates are read from the pickers at the moment of the call. The kind is the caller's:
// CViewTLRBookMatch asks with 99, CViewHKBookMatch with 0. On FALSE the typed result is not to be
// used.
BOOL AskHistoricalFills(const CViewTitleBase& view, int nKind, ITSResultHKHisMatch& typed)
{
    const KRP_QUERYHISORDER_INFO info = {ViewPickerDate(&view, IDC_HISTORY_FROM), ViewPickerDate(&view, IDC_HISTORY_TO),
                                         nKind};
    return ViewAskAccountQuery(view, KRPRequest_HKQueryHisMatch, &info, KRPResult_HKQueryHisMatch, typed);
}

// A record's fill as a new order of the overseas kind named from the trading cache; null when
// it cannot be imported.
COrder* ImportHistoricalFill(const KRP_QUERYHISMATCH_REC_HK* pRecord)
{
    // The smart pointer owns the order until the end, so the early return after a failed import
    // frees it.
    std::unique_ptr<COrder> pOrder(new (std::nothrow) COrder);
    if (!pOrder)
        return NULL;
    pOrder->nDealKind = KR_DEAL_OVERSEA;
    if (!pOrder->ImportHKHistMatchResData(pRecord))
        return NULL;
    // The lookups work on the order itself, so they come after the import has filled it.
    CTradeInfoCache& cache = GetTradeInfoCache();
    cache.ResolveMarketById(pOrder.get());
    cache.LookupCurrency(pOrder.get());
    // From here the caller owns the order and has to give it to a row or delete it.
    return pOrder.release();
}

// The summary list's measure and draw messages.
BOOL SummaryMessage(CViewTitleBase* pView, CListCtrl& list, UINT message, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult)
{
    // Windows sends these two messages to the parent of an owner-drawn control, which is why the
    // view has to pick them out. For other messages this is FALSE and the view's base class gets
    // them.
    return (message == WM_MEASUREITEM || message == WM_DRAWITEM) &&
           ViewTotalsMessage(pView, list, message, wParam, lParam, pResult);
}

} // namespace

// ---- CViewTLRBookMatch

CViewTLRBookMatch::CViewTLRBookMatch() : CViewOverseasReport<CViewTitleReport>(IDD_VIEW_TLRBOOKMATCH, kHistoryFillForm) {}

void CViewTLRBookMatch::CreateTitleControls()
{
    ViewCreateHistoryForm(*this, m_wndUntil);
    CViewOverseasReport<CViewTitleReport>::CreateTitleControls();
}

// The columns are set up only while the list has no window. The refresh runs each time, so lines
// and sums agree even if the grid is made ready again.
void CViewTLRBookMatch::OnGridReady()
{
    if (m_wndSummary.GetSafeHwnd() == NULL)
    {
        const int formats[8] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_RIGHT,
                                LVCFMT_CENTER, LVCFMT_RIGHT,  LVCFMT_CENTER, LVCFMT_RIGHT};
        const int widths[8] = {64, 100, 64, 100, 64, 100, 64, 100};
        SetupSummary(*this, m_wndSummary, formats, widths, 8);
    }
    RefreshSummary();
}

void CViewTLRBookMatch::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    CViewTitleReport::OnServiceChanged(pszServiceId, bConnected);
    // On a lost connection the sums are emptied first, then the list is refilled from them, and
    // the layout comes last because the list may now need less room.
    if (!bConnected)
    {
        m_summary.Clear();
        RefreshSummary();
        Relayout();
    }
}

// Empties the sums but leaves the list's lines alone: they change at the next RefreshSummary,
// which FillRows calls once its new sums are complete.
void CViewTLRBookMatch::ClearRows()
{
    CViewTitleReport::ClearRows();
    m_summary.Clear();
}

int CViewTLRBookMatch::RunQuery()
{
    return QueryAndFill([this](ITSResultHKHisMatch& typed) { return AskHistoricalFills(*this, 99, typed); },
                        &CViewTLRBookMatch::FillRows);
}

// Returns 1 even if some records were skipped or the result was empty; an empty result leaves an
// empty grid and empty sums.
int CViewTLRBookMatch::FillRows(const ITSResultHKHisMatch& result)
{
    ClearRows();
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_QUERYHISMATCH_REC_HK* pRecord = result.GetRecord(i);
        COrder* pOrder = pRecord != NULL ? ImportHistoricalFill(pRecord) : NULL;
        if (pOrder == NULL)
            continue;
        // The row takes over the order when it is built, so the order is deleted here only if the
        // row could not be allocated.
        CStockTLRQueryMatchRec* pRow = new (std::nothrow) CStockTLRQueryMatchRec(pOrder);
        if (pRow == NULL)
        {
            delete pOrder;
            continue;
        }
        m_pGrid->AddRecord(pRow);
        // The order is still read after AddRecord, which relies on the row in the grid keeping it
        // alive.
        m_summary.Add(pOrder->strCurrencyName, pOrder->cSide, pOrder->dFillAmount, 0.0);
    }
    // The list and the grid are refreshed once after the loop, not for each record. Columns are
    // fitted after Populate, when the rows are in place.
    RefreshSummary();
    m_pGrid->Populate();
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->FitColumns(TRUE, 4, 60);
    return 1;
}

void CViewTLRBookMatch::RefreshSummary()
{
    // The sums can change while the list is not yet attached; then there is nothing to draw, and
    // OnGridReady calls this again after attaching it.
    if (m_wndSummary.GetSafeHwnd() == NULL)
        return;
    static const UINT labels[5] = {37475, 37476, 37477, 37478, 0};
    m_summary.Fill(m_wndSummary, labels, 0);
    AutoFitColumns(&m_wndSummary);
}

void CViewTLRBookMatch::Relayout()
{
    ViewLayoutGrid(*this, m_pGrid, &m_wndSummary, GetTotalColumnWidth());
}

LRESULT CViewTLRBookMatch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (SummaryMessage(this, m_wndSummary, message, wParam, lParam, &lResult))
        return lResult;
    return CViewTitleReport::WindowProc(message, wParam, lParam);
}

// ---- CViewHKBookMatch

CViewHKBookMatch::CViewHKBookMatch() : CViewHKBookMatch(IDD_VIEW_HKBOOKMATCH) {}

CViewHKBookMatch::CViewHKBookMatch(UINT nIDTemplate) : CViewTitleReport(nIDTemplate) {}

// OnInitialUpdate reads m_nViewData to choose the summary and the trade kinds, so a type set after
// it no longer changes either.
void CViewHKBookMatch::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    SetTitle(ViewLoadText(37333));
}

void CViewHKBookMatch::CreateTitleControls()
{
    ViewCreateHistoryForm(*this, m_wndUntil);
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
    // Subclassing is done once and only on a form that has the control. Without it m_wndKinds has
    // no window, and the code using it checks for that.
    if (m_wndKinds.GetSafeHwnd() == NULL && GetDlgItem(IDC_MATCH_TRADEKIND) != NULL)
        m_wndKinds.SubclassDlgItem(IDC_MATCH_TRADEKIND, this);
}

void CViewHKBookMatch::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    ClearRows();
    SetupColumns(g_viewHKBookMatchColumns, 7);
    // The summary is prepared once. Stock types just hide the control; other types get one line of
    // four labels.
    if (m_wndSummary.GetSafeHwnd() == NULL && GetDlgItem(IDC_VIEW_TOTALS) != NULL)
    {
        if (CDealMgr::IsStockTT(m_nViewData))
            GetDlgItem(IDC_VIEW_TOTALS)->ShowWindow(SW_HIDE);
        else
        {
            const int formats[7] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_LEFT, LVCFMT_CENTER,
                                    LVCFMT_LEFT,   LVCFMT_CENTER, LVCFMT_LEFT};
            const int widths[7] = {64, 64, 100, 64, 100, 64, 100};
            if (SetupSummary(*this, m_wndSummary, formats, widths, 7))
            {
                // The counts are not given: their cells stay empty.
                const UINT labels[4] = {37430, 37431, 37432, 37433};
                const int nItem = m_wndSummary.InsertItem(0, ViewLoadText(labels[0]));
                // Label 0 is the item text in column 0, and labels 1, 2 and 3 go to columns 1, 3
                // and 5 (2 * i - 1). Columns 2, 4 and 6 are the left-aligned ones of width 100
                // that stay empty.
                for (int i = 1; nItem >= 0 && i < 4; ++i)
                    m_wndSummary.SetItemText(nItem, 2 * i - 1, ViewLoadText(labels[i]));
            }
        }
    }
    // The count check keeps a second initial update from adding the kinds twice.
    if (m_wndKinds.GetSafeHwnd() != NULL && m_wndKinds.GetCount() == 0)
    {
        // Each entry pairs an index into texts with the value stored on the item: {1, 0} is 普通交易
        // with value 0, and {4, 5} is 期貨交易 with value 5.
        const struct
        {
            UINT nText;
            int nValue;
        } stock[] = {{0, 4}, {1, 0}, {2, 2}, {3, 1}}, futures[] = {{0, 7}, {4, 5}, {5, 6}, {6, 8}};
        static const LPCTSTR texts[] = {"全部交易", "普通交易", "盤後交易", "零股交易", "期貨交易", "選擇權交易",
                                        "選擇權複式"};
        // Both tables must keep the same number of entries. The conditional then yields an array
        // the loop can walk; with different lengths it would decay to a pointer and not compile.
        for (const auto& e : CDealMgr::IsStockTT(m_nViewData) ? stock : futures)
        {
            // The value is attached at the index AddString returns, which stays right if the box
            // sorts its items. A negative index means the text was not added.
            const int n = m_wndKinds.AddString(texts[e.nText]);
            if (n >= 0)
                m_wndKinds.SetItemData(n, (DWORD_PTR)e.nValue);
        }
        // The selection matters although the box is disabled and hidden: RunQuery returns 0 when
        // nothing is selected.
        m_wndKinds.SetCurSel(0);
        m_wndKinds.EnableWindow(FALSE);
        m_wndKinds.ShowWindow(SW_HIDE);
    }
    if (m_wndUntil.GetSafeHwnd() != NULL)
    {
        m_wndUntil.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        m_wndUntil.SetBkColor(0);
    }
}

void CViewHKBookMatch::OnQuery()
{
    if (ViewCheckDateRange(this))
        QuerySelectedAccount();
}

int CViewHKBookMatch::RunQuery()
{
    // A form without the box passes this check. The selection is only tested for being there; the
    // request below is sent with kind 0 whichever item it is.
    if (m_wndKinds.GetSafeHwnd() != NULL && m_wndKinds.GetCurSel() < 0)
        return 0;
    ITSResultHKHisMatch typed;
    if (!AskHistoricalFills(*this, 0, typed))
        return 0;
    // The time is shown before the rows are filled, so it appears whatever FillRows returns.
    ViewShowQueryTime(*this, 0, typed.GetTime());
    return FillRows(typed);
}

int CViewHKBookMatch::FillRows(const ITSResultHKHisMatch& result)
{
    ClearRows();
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_QUERYHISMATCH_REC_HK* pRecord = result.GetRecord(i);
        // A missing record is skipped, unlike one that cannot be imported, which ends the fill
        // below.
        if (pRecord == NULL)
            continue;
        COrder* pOrder = ImportHistoricalFill(pRecord);
        CHKBookMatchRec* pRow = pOrder != NULL ? new (std::nothrow) CHKBookMatchRec(pOrder) : NULL;
        // Two failures meet here: no order, where the delete does nothing, and an order without a
        // row, which still belongs to this method.
        if (pRow == NULL)
        {
            delete pOrder;
            return 0;
        }
        m_pGrid->AddRecord(pRow);
    }
    m_pGrid->Populate();
    if (result.GetCount() > 0)
        m_pGrid->FitColumns(TRUE, -1, 10);
    return 1;
}

LRESULT CViewHKBookMatch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (SummaryMessage(this, m_wndSummary, message, wParam, lParam, &lResult))
        return lResult;
    return CViewTitleReport::WindowProc(message, wParam, lParam);
}

void CViewHKBookMatch::OnSize(UINT nType, int cx, int cy)
{
    CViewTitleReport::OnSize(nType, cx, cy);
    // Size messages also arrive while the view is being created or minimized, when there is no
    // grid window or no usable area to lay out.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || m_pGrid->GetSafeHwnd() == NULL)
        return;
    RecalcLayout(CRect(0, 0, cx, cy), m_pGrid, NULL, 0, GetFooterWnd());
    CRect rc;
    m_pGrid->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // After the common layout the grid keeps its top but is stretched to the full width and down
    // to the bottom edge. With top 60 and cy 400 its height is 340; with cy 40 the difference is
    // negative and the height becomes 0.
    m_pGrid->SetWindowPos(NULL, 0, rc.top, cx, cy - rc.top > 0 ? cy - rc.top : 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewHKBookMatch::OnDestroy()
{
    // The rows are cleared while the grid window still exists, before the base class handles the
    // destruction.
    ClearRows();
    CViewTitleReport::OnDestroy();
}
