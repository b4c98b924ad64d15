// The overseas fill reports with their per-currency summary.
#include "ViewTLRMatch.h"

#include <KNProxyApi.h>
#include <Order.h>
#include <ovTrade.h>

#include <memory>
#include <new>

#include "HtmlMessageWnd.h"
#include "OvtReportCol.h"
#include "StockTLRQueryMatchRec.h"
#include "TradeInfoCache.h"
#include "ViewGridOrders.h"

// Shows an account's overseas fills and sums them per currency. Both views ask the same query,
// import each record into an order, resolve its market and currency names, add a row, and feed the
// amounts to a CFillSummary whose lines appear in a second list. CViewTLRMatch works on a report
// grid and gathers the fees of one order on its latest fill's row; CViewHKMatch works on a list
// view and leaves each fill its own fee. The summary has to be refreshed before the layout,
// because the space it takes depends on its contents.
IMPLEMENT_DYNCREATE(CViewTLRMatch, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewHKMatch, CViewMatch)

BEGIN_MESSAGE_MAP(CViewTLRMatch, CViewOverseasReport<CViewTitleReport>)
    ON_WM_SIZE()
END_MESSAGE_MAP()

const VIEW_GRID_COLUMN g_viewTLRMatchColumns[12] = {
    {RUNTIME_CLASS(COvtReportCol), 0, 57801, 130, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 1, 57802, 70, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 2, 57803, 70, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 57804, 180, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 57805, 70, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 57806, 70, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 6, 57807, 64, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 7, 57808, 70, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 8, 57809, 70, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 9, 57810, 70, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 10, 57812, 70, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 11, 57813, 70, -1, TRUE, 0, FALSE, TRUE, TRUE},
};

// Ten columns: the fill time, then the nine cells of AddOrderRow in the same order. SortTypeOf and
// the symbol column number in SortByColumn go by these positions, so moving a column means
// changing them as well.
const VIEW_LIST_COLUMN g_viewHKMatchColumns[10] = {
    {38002, 0, 130}, {38003, 0, 63},  {38010, 0, 96}, {38004, 0, 180}, {38005, 1, 110},
    {38006, 1, 80},  {38007, 1, 100}, {38011, 0, 63}, {38008, 1, 100}, {38009, 0, 80},
};

namespace {

// The count must equal the length of the column table.
const VIEW_OVERSEAS_FORM kFillForm = {37334, IDC_VIEW_ACCOUNT_NAME, g_viewTLRMatchColumns, 12, NULL};

// Item index of the fee in the grid's column table; MergeOrderFees blanks the cell at this index.
const int kMatchItemFee = 8;

// The format fixes the decimals before ConvertNumber sees the text: 1234.5 with "%.2f" goes in as
// "1234.50".
CString Grouped(LPCTSTR pszFormat, double dValue)
{
    CString str;
    str.Format(pszFormat, dValue);
    return COrder::ConvertNumber(str, -1);
}

// Id 0 gives an empty text, which lets the summary leave out its fee label or its note by passing
// 0.
CString LoadText(UINT nId)
{
    CString str;
    if (nId != 0)
        str.LoadString(nId);
    return str;
}

// The summary list's columns: empty captions, formats and widths as given.
void SetupSummaryColumns(CListCtrl& list, const int* pFormats, const int* pWidths, int nColumns)
{
    list.SetExtendedStyle(0x421);
    // DeleteColumn fails once no column is left, which ends the loop; old columns therefore never
    // remain in front of the new ones.
    while (list.DeleteColumn(0))
        ;
    for (int i = 0; i < nColumns; ++i)
        list.InsertColumn(i, "", pFormats[i], pWidths[i]);
}

// The fill of an answer's record as a new order of the overseas kind; null when it cannot be
// imported.
COrder* ImportFill(const KRP_QUERYMATCH_RECORD_HK* pRecord, BOOL (COrder::*pImport)(const KRP_QUERYMATCH_RECORD_HK*))
{
    // The import method comes in as a member pointer, since the two views read the same record
    // type in different ways. The caller owns the order it gets; a failed import deletes it here.
    if (pRecord == NULL)
        return NULL;
    std::unique_ptr<COrder> pOrder(new (std::nothrow) COrder);
    if (!pOrder)
        return NULL;
    // The kind is set first, so the import already runs on an order marked as overseas.
    pOrder->nDealKind = KR_DEAL_OVERSEA;
    if (!((*pOrder).*pImport)(pRecord))
        return NULL;
    return pOrder.release();
}

} // namespace

// ---- CFillSummary

void CFillSummary::Add(const CString& strCurrency, char cSide, double dAmount, double dFee)
{
    // Currencies are matched by name and keep the order of their first fill. A buy of 1000 with
    // fee 3 and a sell of 400 with fee 2 in one currency make a line with 1000 bought, 400 sold
    // and fee 5; Fill shows the net as 600.
    Line* pLine = NULL;
    for (Line& line : m_lines)
        if (line.strCurrency == strCurrency)
            pLine = &line;
    if (pLine == NULL)
    {
        // The pointer is taken after push_back, which may move the lines in memory.
        m_lines.push_back(Line());
        pLine = &m_lines.back();
        pLine->strCurrency = strCurrency;
    }
    // A fill of any other side adds its fee but no amount.
    if (cSide == 'B')
        pLine->dBuy += dAmount;
    else if (cSide == 'S')
        pLine->dSell += dAmount;
    pLine->dFee += dFee;
}

void CFillSummary::Fill(CListCtrl& list, const UINT (&labels)[5], UINT nNote) const
{
    if (list.GetSafeHwnd() == NULL)
        return;
    // The rows are built anew on every call, so calling it again does not double them.
    list.DeleteAllItems();
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& line = m_lines[i];
        const int nItem = list.InsertItem((int)i, LoadText(labels[0]));
        if (nItem < 0)
            continue;
        // The first label is the item's own text; these cells follow from subitem 1, alternating
        // figures and labels. The net is bought less sold, so it is negative when more was sold.
        const CString cells[] = {line.strCurrency,
                                 LoadText(labels[1]),
                                 Grouped("%.2f", line.dBuy),
                                 LoadText(labels[2]),
                                 Grouped("%.2f", line.dSell),
                                 LoadText(labels[3]),
                                 Grouped("%.2f", line.dBuy - line.dSell),
                                 LoadText(labels[4]),
                                 Grouped("%.02f", line.dFee),
                                 LoadText(nNote)};
        // Without a fee label the line ends with the net.
        const int nCells = labels[4] == 0 ? 7 : nNote != 0 ? 10 : 9;
        // Nine cells plus the item text fill the ten columns of the grid view's summary; with the
        // note it is ten plus one, for the eleven columns of the list view's.
        for (int c = 0; c < nCells; ++c)
            list.SetItemText(nItem, c + 1, cells[c]);
    }
    // An empty summary is hidden, and SW_SHOWNA shows a filled one without activating it.
    list.ShowWindow(m_lines.empty() ? SW_HIDE : SW_SHOWNA);
}

// ---- CViewTLRMatch

CViewTLRMatch::CViewTLRMatch() : CViewOverseasReport<CViewTitleReport>(IDD_VIEW_TLRMATCH, kFillForm) {}

void CViewTLRMatch::OnGridReady()
{
    // The list is subclassed and given its columns once; later calls just refresh and lay out.
    if (!m_bSummaryColumns && m_wndSummary.GetSafeHwnd() == NULL && GetDlgItem(IDC_VIEW_TOTALS) != NULL)
    {
        m_bSummaryColumns = m_wndSummary.SubclassDlgItem(IDC_VIEW_TOTALS, this);
        const int formats[10] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_CENTER,
                                 LVCFMT_RIGHT,  LVCFMT_CENTER, LVCFMT_RIGHT,  LVCFMT_CENTER, LVCFMT_RIGHT};
        const int widths[10] = {66, 96, 66, 96, 66, 96, 66, 96, 66, 96};
        SetupSummaryColumns(m_wndSummary, formats, widths, 10);
        m_wndSummary.ShowWindow(SW_HIDE);
    }
    RefreshSummary();
    Relayout();
}

void CViewTLRMatch::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    CViewTitleReport::OnServiceChanged(pszServiceId, bConnected);
    if (!bConnected)
    {
        // The totals belong to the service that has gone. Emptying them hides the list, and the
        // layout is then worked out again.
        m_summary.Clear();
        RefreshSummary();
        Relayout();
    }
}

void CViewTLRMatch::ClearRows()
{
    CViewTitleReport::ClearRows();
    m_summary.Clear();
    // The entries point at rows of the grid, so they must go together with the rows; otherwise
    // MergeOrderFees would write to rows that no longer exist.
    m_latest.clear();
}

int CViewTLRMatch::RunQuery()
{
    return QueryAndFill(
        [this](ITSResultHKQueryMatch& typed) {
            const KRP_QUERY_INFO info = {(INT32)KNGetServerDate(), 99};
            return ViewAskAccountQuery(*this, KRPRequest_HKQueryMatch, &info, KRPResult_HKQueryMatch, typed);
        },
        &CViewTLRMatch::FillRows);
}

size_t CViewTLRMatch::MergeOrderFees(COrder& order)
{
    // Moves the fee so far of an order number onto its newest fill. With fees 3, 2 and 1 for one
    // order, the second fill takes 3 and carries 5, the third carries 6, and the earlier rows are
    // left at 0 with a blank cell. The returned index is where the caller must store the new row.
    for (size_t i = 0; i < m_latest.size(); ++i)
    {
        if (m_latest[i].first != order.strOrderNo)
            continue;
        CTLRMatch* pEarlier = m_latest[i].second;
        if (COrder* pOrder = pEarlier->GetOrder())
        {
            order.dTradeFee += pOrder->dTradeFee;
            pOrder->dTradeFee = 0;
        }
        if (CXTPReportRecordItemText* pFee = DYNAMIC_DOWNCAST(CXTPReportRecordItemText, pEarlier->GetItem(kMatchItemFee)))
            pFee->SetValue(_T(""));
        return i;
    }
    // The entry has no row yet. FillRows must set one before the next call, as the loop above uses
    // the stored row without a test.
    m_latest.push_back(std::make_pair(order.strOrderNo, (CTLRMatch*)NULL));
    return m_latest.size() - 1;
}

int CViewTLRMatch::FillRows(const ITSResultHKQueryMatch& result)
{
    ClearRows();
    CTradeInfoCache& cache = GetTradeInfoCache();
    for (int i = 0; i < result.GetCount(); ++i)
    {
        COrder* pOrder = ImportFill(result.GetRecord(i), &COrder::ImportMatchReportResData);
        if (pOrder == NULL)
            continue;
        // The names have to be resolved before the summary is fed, which groups by currency name.
        cache.ResolveMarketById(pOrder);
        cache.LookupCurrency(pOrder);
        // The fill's own fee is kept from before the merge, because the summary adds up every
        // fill. With fees 3 and 2 it must add 3 and 2; the merged figure of the second row would
        // make it 8.
        const double dOwnFee = pOrder->dTradeFee;
        // The row shows the fee of the order's earlier fills too; the earlier row's goes.
        const size_t nEntry = MergeOrderFees(*pOrder);
        CTLRMatch* pRow = new (std::nothrow) CTLRMatch(pOrder);
        if (pRow == NULL)
        {
            delete pOrder;
            // Cuts off the entry just added, whose row would stay null. The loop ends here, and
            // the rows made so far are still shown.
            m_latest.resize(nEntry);
            break;
        }
        m_latest[nEntry].second = pRow;
        m_pGrid->AddRecord(pRow);
        m_summary.Add(pOrder->strCurrencyName, pOrder->cSide, pOrder->dFillAmount, dOwnFee);
    }
    RefreshSummary();
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, 3, 60);
    return 1;
}

void CViewTLRMatch::RefreshSummary()
{
    static const UINT labels[5] = {37475, 37476, 37477, 37478, 37479};
    m_summary.Fill(m_wndSummary, labels, 0);
}

void CViewTLRMatch::Relayout()
{
    CRect rc;
    GetClientRect(&rc);
    // The summary's width is the sum of its columns as they stand, 810 with the initial widths
    // (five of 66 and five of 96). It stays 0 without a summary list.
    int nWidth = 0;
    if (m_wndSummary.GetSafeHwnd() != NULL)
        if (CHeaderCtrl* pHeader = m_wndSummary.GetHeaderCtrl())
            for (int i = 0; i < pHeader->GetItemCount(); ++i)
                nWidth += m_wndSummary.GetColumnWidth(i);
    RecalcLayout(rc, m_pGrid, m_wndSummary.GetSafeHwnd() != NULL ? &m_wndSummary : NULL, nWidth, GetFooterWnd());
}

LRESULT CViewTLRMatch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if ((message == WM_MEASUREITEM || message == WM_DRAWITEM || message == WM_NOTIFY) &&
        ViewTotalsMessage(this, m_wndSummary, message, wParam, lParam, &lResult))
    {
        // Every change of the summary list is refused.
        if (message == WM_NOTIFY)
            lResult = TRUE;
        return lResult;
    }
    return CViewTitleReport::WindowProc(message, wParam, lParam);
}

void CViewTLRMatch::OnSize(UINT nType, int cx, int cy)
{
    // A zero scroll size keeps the view from showing scroll bars; the layout fits the controls to
    // the window instead.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    CViewOverseasReport<CViewTitleReport>::OnSize(nType, cx, cy);
}

// ---- CViewHKMatch

CViewHKMatch::CViewHKMatch() : CViewMatch(IDD_VIEW_MATCH) {}

void CViewHKMatch::SetViewData(int nTradeType)
{
    // The trade type is kept for RunQuery, which sends it along with the date; the title is the
    // same for every type.
    m_nViewData = nTradeType;
    SetTitle(LoadText(37334));
}

void CViewHKMatch::OnInitialUpdate()
{
    CViewTitleListView::OnInitialUpdate();
    // Columns and summary are set up at the first update only, while the layout below runs at each
    // one.
    if (m_bFirstUpdate)
    {
        m_bFirstUpdate = FALSE;
        CViewTitleListView::SetupColumns(g_viewHKMatchColumns, 10);
        if (!IsStockView())
            m_wndTotals.ShowWindow(SW_HIDE);
        else if (m_wndTotals.GetSafeHwnd() != NULL)
        {
            // Eleven columns: the item text and the ten cells Fill writes when there is a note,
            // the last one wide enough for the note.
            int formats[11], widths[11] = {64, 100, 64, 100, 64, 100, 64, 100, 64, 100, 300};
            for (int& n : formats)
                n = LVCFMT_CENTER;
            SetupSummaryColumns(m_wndTotals, formats, widths, 11);
        }
        RefreshSummary();
    }
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
}

void CViewHKMatch::ClearRows()
{
    CViewTitleListView::ClearRows();
    m_summary.Clear();
    RefreshSummary();
    CRect rc;
    GetClientRect(&rc);
    // Emptying the summary changes its height, so the layout is redone, provided the list window
    // exists.
    if (m_wndList.GetSafeHwnd() != NULL)
        Relayout(rc.Width(), rc.Height());
}

void CViewHKMatch::RefreshSummary()
{
    if (IsStockView())
    {
        static const UINT labels[5] = {37437, 37420, 37421, 37422, 37423};
        m_summary.Fill(m_wndTotals, labels, 37425);
    }
}

BOOL CViewHKMatch::AddOrderRow(COrder* pOrder)
{
    // On FALSE the order still belongs to the caller, which has to delete it.
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    CString strTime;
    // Without a report time the cell stays empty; otherwise the time is shown in the machine's
    // local time zone.
    if (pOrder->tReport > 0)
    {
        char sz[32] = "";
        const time_t t = pOrder->tReport;
        strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", localtime(&t));
        strTime = sz;
    }
    CString strPrice;
    strPrice.Format("%.3f", pOrder->dPrice);
    // Nine cells in the order of the columns after the time. A side other than buy or sell and a
    // negative fee are shown as blanks.
    const CString cells[9] = {pOrder->cSide == 'B' || pOrder->cSide == 'S' ? LoadText(pOrder->cSide == 'B' ? 37143 : 37144)
                                                                          : CString(),
                              pOrder->strMarketName,
                              pOrder->FormatSymbolString(0),
                              FormatFigure("%d", pOrder->nFilledVolume, TRUE),
                              strPrice,
                              FormatFigure("%.2f", pOrder->dFillAmount, FALSE),
                              pOrder->strCurrencyName,
                              pOrder->dTradeFee >= 0 ? FormatFigure("%.02f", pOrder->dTradeFee, FALSE) : CString(),
                              pOrder->strOrderNo};
    return AppendOrderRow(pOrder, strTime, cells, 9);
}

void CViewHKMatch::Relayout(int cx, int cy)
{
    if (!IsStockView() || m_wndTotals.GetSafeHwnd() == NULL)
    {
        CViewTitleListView::Relayout(cx, cy);
        return;
    }
    if (m_wndKinds.GetSafeHwnd() != NULL && m_wndKinds.IsWindowEnabled())
        CViewMatch::Relayout(cx, cy);   // the trade-kind list goes, the query button follows the accounts
    CRect rc(0, 0, cx, cy);
    // Takes the footer off the bottom, so the summary can be placed directly above it.
    ExcludeFooter(rc);
    // The summary above the footer, as tall as its rows (at most 3) plus 0.7 of a row and 2.
    const int nRows = std::min(m_wndTotals.GetItemCount(), 3);
    // Without summary rows the height stays 0 and the list gets the whole space. Two rows of 18
    // give 48.6, cut to 48, plus 2, so 50.
    int nHeight = 0;
    if (nRows > 0)
    {
        CRect rcItem;
        m_wndTotals.GetItemRect(0, &rcItem, LVIR_BOUNDS);
        nHeight = (int)(rcItem.Height() * (nRows + 0.7)) + 2;
    }
    m_wndTotals.SetWindowPos(NULL, 0, rc.bottom - nHeight, cx, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The footer height is added back to the height passed on. With a client height of 600, a
    // footer of 24 and a summary of 50, the summary starts at 526 and 550 is passed.
    CViewTitleListView::Relayout(cx, rc.bottom - nHeight + GetFooterHeight());
}

void CViewHKMatch::SortByColumn(int nColumn, BOOL bAscending)
{
    SortWithSymbolColumn(nColumn, bAscending, 3);
}

int CViewHKMatch::SortTypeOf(int nColumn) const
{
    // The figure columns (volume, price, amount and fee) get type 1, the text columns type 2; the
    // numbers are positions in g_viewHKMatchColumns.
    return nColumn == 4 || nColumn == 5 || nColumn == 6 || nColumn == 8 ? 1 : 2;
}

int CViewHKMatch::RunQuery()
{
    // Outside the stock view nothing is asked and the rows stay as they are.
    if (!IsStockView())
        return 0;
    const KRP_QUERY_INFO info = {(INT32)KNGetServerDate(), (INT32)m_nViewData};
    ITSResultHKQueryMatch typed;
    if (!ViewAskAccountQuery(*this, KRPRequest_HKQueryMatch, &info, KRPResult_HKQueryMatch, typed))
        return 0;
    SetTimeCaption("");
    ShowResultTime(typed.GetTime());
    return FillRows(typed);
}

int CViewHKMatch::FillRows(const ITSResultHKQueryMatch& result)
{
    ClearRows();
    // The name lookups in the loop work on these two lists, which are loaded for this fill and
    // freed at its end. An early return added in between would have to free them too.
    LoadMarketInfo();
    LoadCurrencyInfo();
    int nSeq = 0;
    for (int i = 0; i < result.GetCount(); ++i)
    {
        COrder* pOrder = ImportFill(result.GetRecord(i), &COrder::ImportHKMatchResData);
        if (pOrder == NULL)
            continue;
        LookupExchangeName(pOrder->strMarketName, pOrder->strSymbolID);
        LookupCurrencyName(pOrder->strCurrencyID, pOrder->strCurrencyName);
        // Numbers run from 1 over the imported fills. A record that cannot be imported uses none,
        // but one whose row is refused does and leaves a gap.
        pOrder->nSeqNo = ++nSeq;
        if (!AddOrderRow(pOrder))
        {
            delete pOrder;
            continue;
        }
        // Reached just for fills that got a row, so the totals agree with the rows listed.
        m_summary.Add(pOrder->strCurrencyName, pOrder->cSide, pOrder->dFillAmount, pOrder->dTradeFee);
    }
    // The summary must be filled before Relayout, which takes its height from the number of
    // summary rows.
    RefreshSummary();
    ColorRowsBySide();
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
    CViewTitleListView::AutoFitColumns(&m_wndList);
    FreeMarketInfo();
    FreeCurrencyInfo();
    return 1;
}
