// The overseas trade statement views.
#include "ViewTLRBook.h"

#include <Order.h>
#include <ovTrade.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <new>

#include "OvtReportCol.h"
#include "StockTLRQueryMatchRec.h"
#include "TradeInfoCache.h"
#include "ViewFormTemplate.h"
#include "ViewGridOrders.h"
#include "ViewHistory.h"

// Shows the overseas trade statement of one picked date in two views that share AskStatement and
// ImportStatementLine. Each RunQuery gets a typed result and passes it to FillRows, which clears
// the old rows, imports each record into a COrder, looks up its market and currency and adds a
// row. CViewTLRBook sums the charges in CStatementTotals and appends the totals to the same grid.
// CViewHKBook keeps its sums in m_sums and shows them in the separate list m_wndTotals. Its
// Relayout sizes that list by its line count, so RefreshSummary has to run before it.
IMPLEMENT_DYNCREATE(CViewTLRBook, CViewQuery)
IMPLEMENT_DYNCREATE(CViewHKBook, CViewBookStock)

BEGIN_MESSAGE_MAP(CViewHKBook, CViewBookStock)
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQueryStatement)
END_MESSAGE_MAP()

#define STATEMENT_COLUMN(item, caption, width, sortable, align) \
    {RUNTIME_CLASS(COvtReportCol), item, caption, width, -1, sortable, align, FALSE, TRUE, TRUE}

const VIEW_GRID_COLUMN g_viewTLRBookColumns[17] = {
    STATEMENT_COLUMN(0, 57850, 130, TRUE, 0),   STATEMENT_COLUMN(1, 57851, 63, FALSE, 0),
    STATEMENT_COLUMN(2, 57852, 63, FALSE, 0),   STATEMENT_COLUMN(3, 57853, 63, FALSE, 2),
    STATEMENT_COLUMN(4, 57854, 63, FALSE, 2),   STATEMENT_COLUMN(5, 57855, 63, FALSE, 2),
    STATEMENT_COLUMN(6, 57856, 63, FALSE, 2),   STATEMENT_COLUMN(7, 57857, 63, FALSE, 2),
    STATEMENT_COLUMN(8, 57858, 63, FALSE, 2),   STATEMENT_COLUMN(9, 57859, 63, FALSE, 2),
    STATEMENT_COLUMN(10, 57860, 130, FALSE, 2), STATEMENT_COLUMN(11, 57861, 63, FALSE, 2),
    STATEMENT_COLUMN(12, 57862, 63, FALSE, 2),  STATEMENT_COLUMN(13, 57863, 76, FALSE, 2),
    STATEMENT_COLUMN(14, 57864, 63, TRUE, 0),   STATEMENT_COLUMN(15, 57865, 76, FALSE, 0),
    STATEMENT_COLUMN(16, 57866, 63, FALSE, 0),
};

// The order is tied to AddOrderRow, which supplies the report date and then eleven cells, and to
// the column numbers in SortByColumn and SortTypeOf. A moved column has to move in all of them.
const VIEW_LIST_COLUMN g_viewHKBookColumns[12] = {
    {37710, 0, 76},  {37725, 0, 63},  {37730, 0, 63}, {37712, 0, 180}, {37713, 1, 110}, {37726, 1, 110},
    {37715, 1, 110}, {37727, 0, 64},  {37716, 1, 110}, {37728, 1, 110}, {37729, 0, 76},  {37724, 1, 100},
};

namespace {

// All four id slots are used, so no 0 ends the list. One date serves as both ends of the request,
// which leaves no date order to check.
const VIEW_HISTORY_BAR kStatementBar = {0, {IDC_VIEW_ACCOUNTS, IDC_HISTORY_FROM, IDC_VIEW_QUERY, IDC_VIEW_UPDATE_TIME}, 0, FALSE};
const VIEW_OVERSEAS_FORM kStatementForm = {37332, IDC_VIEW_UPDATE_TIME, g_viewTLRBookColumns, 17, &kStatementBar};

// The statement line of a record as a new order of the overseas kind; null when it cannot be
// imported.
COrder* ImportStatementLine(const KRP_QUERYTRANS_RECORD_HK* pRecord, BOOL (COrder::*pImport)(const KRP_QUERYTRANS_RECORD_HK*))
{
    // The unique_ptr frees the order when the import fails; on success release() hands it to the
    // caller, who then owns it.
    std::unique_ptr<COrder> pOrder(new (std::nothrow) COrder);
    if (!pOrder)
        return NULL;
    pOrder->nDealKind = KR_DEAL_OVERSEA;
    if (!((*pOrder).*pImport)(pRecord))
        return NULL;
    return pOrder.release();
}

BOOL AskStatement(const CViewTitleBase& view, ITSResultHKQueryTrans& typed)
{
    const int nDate = ViewPickerDate(&view, IDC_HISTORY_FROM);
    const KRP_QUERYTRANS_HK info = {nDate, nDate};
    return ViewAskAccountQuery(view, KRPRequest_HKQueryTrans, &info, KRPResult_HKQueryTrans, typed);
}

// A time of 0 or less, such as the -1 of a total row, gives an empty text, as does one that
// localtime rejects. Other times are written as a local date like 2024/03/05.
CString DateText(time_t tDate)
{
    char sz[32] = "";
    const struct tm* pTm = tDate > 0 ? localtime(&tDate) : NULL;
    if (pTm != NULL)
        strftime(sz, sizeof(sz), "%Y/%m/%d", pTm);
    return sz;
}

// The format has to take exactly one double: "%.02f" makes 1234.5 into "1234.50", and
// ConvertNumber then works on that text.
CString Grouped(LPCTSTR pszFormat, double dValue)
{
    CString str;
    str.Format(pszFormat, dValue);
    return COrder::ConvertNumber(str, -1);
}

} // namespace

// ---- CStatementTotals

void CStatementTotals::Add(const COrder& line)
{
    Total* pTotal = NULL;
    for (Total& total : m_totals)
        if (total.strCurrency == line.strCurrencyName)
        {
            pTotal = &total;
            break;
        }
    if (pTotal == NULL)
    {
        // push_back can move the elements, so the pointer is taken only after it. The new entry's
        // charges start at 0.
        m_totals.push_back(Total());
        pTotal = &m_totals.back();
        pTotal->strCurrency = line.strCurrencyName;
    }
    pTotal->strMarket = line.strMarketName;
    // Each charge is summed by its own index: two lines of one currency with 10 and 5 at the same
    // index leave 15 there.
    for (int i = 0; i < KRP_TRANS_CHARGES; ++i)
        pTotal->dCharges[i] += line.dCharges[i];
}

// Makes the total an ordinary order, so that it can be wrapped in the same row class as the
// statement lines. The caller owns the result, which is null when memory runs out.
COrder* CStatementTotals::MakeTotalOrder(const Total& total)
{
    COrder* pOrder = new (std::nothrow) COrder;
    if (pOrder == NULL)
        return NULL;
    pOrder->nDealKind = KR_DEAL_OVERSEA;
    pOrder->strMarketName = total.strMarket;
    pOrder->strSymbolID = "--";
    pOrder->cSide = 'N';
    pOrder->nFilledVolume = -1;
    pOrder->dFillPrice = -1.0;
    pOrder->dFillAmount = -1.0;
    for (int i = 0; i < KRP_TRANS_CHARGES; ++i)
        pOrder->dCharges[i] = total.dCharges[i];
    pOrder->strCurrencyName = total.strCurrency;
    pOrder->tSettle = -1;
    pOrder->strRemark = "--";
    return pOrder;
}

// ---- CViewTLRBook

CViewTLRBook::CViewTLRBook() : CViewOverseasReport<CViewQuery>(IDD_VIEW_TLRBOOK, kStatementForm) {}

void CViewTLRBook::CreateTitleControls()
{
    // The window classes of the date picker and the list view must be registered before a control
    // of either class can be created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    CViewOverseasReport<CViewQuery>::CreateTitleControls();
    ViewSetPickerFormats(*this);
}

// The totals go together with the rows they sum; otherwise a second query would add its charges to
// those of the first.
void CViewTLRBook::ClearRows()
{
    CViewQuery::ClearRows();
    m_totals.Clear();
}

// QueryAndFill gives the lambda an empty typed result to fill, shows its time and then calls
// FillRows through the member pointer. The grid is laid out again only when FillRows returns 1.
int CViewTLRBook::RunQuery()
{
    return QueryAndFill([this](ITSResultHKQueryTrans& typed) { return AskStatement(*this, typed); },
                        &CViewTLRBook::FillRows);
}

int CViewTLRBook::FillRows(const ITSResultHKQueryTrans& result)
{
    ClearRows();
    CTradeInfoCache& cache = GetTradeInfoCache();
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_QUERYTRANS_RECORD_HK* pRecord = result.GetRecord(i);
        COrder* pOrder = pRecord != NULL ? ImportStatementLine(pRecord, &COrder::ImportTLRBookStockResData) : NULL;
        if (pOrder == NULL)
            continue;
        // Both lookups come before m_totals.Add, which reads the order's market name and groups by
        // its currency name.
        cache.ResolveMarketBySuffix(pOrder);
        cache.LookupCurrency(pOrder);
        CStockTLRBook* pRow = new (std::nothrow) CStockTLRBook(pOrder);
        if (pRow == NULL)
        {
            // No row has taken the order yet, so it is freed here. The rows added before it stay
            // in the grid.
            delete pOrder;
            return 0;
        }
        m_pGrid->AddRecord(pRow);
        m_totals.Add(*pOrder);
    }
    for (const CStatementTotals::Total& total : m_totals.GetTotals())
    {
        COrder* pOrder = CStatementTotals::MakeTotalOrder(total);
        CStockTLRBook* pRow = pOrder != NULL ? new (std::nothrow) CStockTLRBook(pOrder) : NULL;
        // Covers both a missing order and a missing row: pRow is null either way, and deleting a
        // null pOrder does nothing.
        if (pRow == NULL)
        {
            delete pOrder;
            return 0;
        }
        m_pGrid->AddRecord(pRow);
    }
    // One Populate after the lines and the totals brings both into the display together.
    m_pGrid->Populate();
    ViewAutoFitReportColumns(m_pGrid);
    m_pGrid->FitColumns(TRUE, 1, 60);
    return 1;
}

// ---- CViewHKBook

CViewHKBook::CViewHKBook() : CViewBookStock(IDD_VIEW_BOOKSTOCK) {}

void CViewHKBook::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    SetTitle(ViewLoadText(37332));
}

void CViewHKBook::OnInitialUpdate()
{
    // The flag is read before the base call and set after it, so the columns and the summary list
    // are set up once. A repeated initial update ends after the base's part.
    const BOOL bRepeated = m_bColumns;
    CViewTitleListView::OnInitialUpdate();
    if (bRepeated)
        return;
    m_bColumns = TRUE;
    CViewTitleListView::SetupColumns(g_viewHKBookColumns, 12);
    if (m_wndTotals.GetSafeHwnd() != NULL)
    {
        m_wndTotals.SetExtendedStyle(0x421);
        // Deleting column 0 moves the next one into its place; the loop ends when DeleteColumn
        // fails because none is left.
        while (m_wndTotals.DeleteColumn(0))
            ;
        // Four pairs of a caption (96) and its value (120), 864 in all, in the order in which
        // RefreshSummary fills them.
        const int widths[8] = {96, 120, 96, 120, 96, 120, 96, 120};
        for (int i = 0; i < 8; ++i)
            m_wndTotals.InsertColumn(i, "", LVCFMT_LEFT, widths[i]);
    }
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
}

void CViewHKBook::ClearRows()
{
    CViewTitleListView::ClearRows();
    // With m_sums empty, RefreshSummary leaves the summary list without lines, and the Relayout
    // below then hides it and gives nearly all its height to the order list.
    m_sums.clear();
    RefreshSummary();
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
}

void CViewHKBook::OnQueryStatement()
{
    QuerySelectedAccount();
}

int CViewHKBook::RunQuery()
{
    ITSResultHKQueryTrans typed;
    if (!AskStatement(*this, typed))
        return 0;
    ViewShowQueryTime(*this, 0, typed.GetTime());
    return FillRows(typed);
}

int CViewHKBook::FillRows(const ITSResultHKQueryTrans& result)
{
    ClearRows();
    // The name lookups in the loop run between these loads and the two Free calls after it, so an
    // early return added in between would have to free both as well.
    LoadMarketInfo();
    LoadCurrencyInfo();
    int nSeq = 0;
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_QUERYTRANS_RECORD_HK* pRecord = result.GetRecord(i);
        COrder* pOrder = pRecord != NULL ? ImportStatementLine(pRecord, &COrder::ImportHKBookStockResData) : NULL;
        if (pOrder == NULL)
            continue;
        LookupExchangeName(pOrder->strMarketName, pOrder->strSymbolID);
        LookupCurrencyName(pOrder->strCurrencyID, pOrder->strCurrencyName);
        // The number is taken before the row is made, so an order whose row fails uses one up and
        // the rows can run 1, 2, 4.
        pOrder->nSeqNo = ++nSeq;
        if (!AddOrderRow(pOrder))
        {
            // A refused order still belongs to this method. It is freed and skipped before the
            // sums, which therefore match the rows shown.
            delete pOrder;
            continue;
        }
        Sum* pSum = NULL;
        for (Sum& sum : m_sums)
            if (sum.strCurrency == pOrder->strCurrencyName)
            {
                pSum = &sum;
                break;
            }
        if (pSum == NULL)
        {
            m_sums.push_back(Sum());
            pSum = &m_sums.back();
            pSum->strCurrency = pOrder->strCurrencyName;
        }
        // The sign of the net amount picks the sum: 500 goes to dReceived and -200 to dPaid, which
        // therefore never rises above 0. A net of 0 also goes to dPaid and changes nothing.
        const double dNet = pOrder->dCharges[KRP_TRANS_NET];
        (dNet > 0 ? pSum->dReceived : pSum->dPaid) += dNet;
    }
    ColorRowsBySide();
    CViewTitleListView::AutoFitColumns(&m_wndList);
    FreeMarketInfo();
    FreeCurrencyInfo();
    RefreshSummary();
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
    return 1;
}

BOOL CViewHKBook::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    // The charges from KRP_TRANS_HANDLING to KRP_TRANS_STAMP, both included, become one figure, so
    // whatever index lies between them is counted too. The trade fee has its own cell.
    double dOther = 0.0;
    for (int i = KRP_TRANS_HANDLING; i <= KRP_TRANS_STAMP; ++i)
        dOther += pOrder->dCharges[i];
    // The date passed separately fills column 0, so cells[i] belongs to column i + 1. A side other
    // than 'B' or 'S' leaves its cell empty.
    const CString cells[11] = {
        pOrder->cSide == 'B' || pOrder->cSide == 'S' ? ViewLoadText(pOrder->cSide == 'B' ? 37143 : 37144) : CString(),
        pOrder->strMarketName,
        pOrder->FormatSymbolString(0),
        FormatFigure("%d", pOrder->nFilledVolume, TRUE),
        Grouped("%.3f", pOrder->dAvgPrice),
        Grouped("%.02f", pOrder->dFillAmount),
        pOrder->strCurrencyName,
        Grouped("%.02f", pOrder->dTradeFee),
        Grouped("%.02f", dOther),
        pOrder->tSettle != -1 ? DateText(pOrder->tSettle) : CString(),
        Grouped("%.02f", pOrder->dCharges[KRP_TRANS_NET])};
    return AppendOrderRow(pOrder, DateText(pOrder->tReport), cells, 11);
}

void CViewHKBook::RefreshSummary()
{
    if (m_wndTotals.GetSafeHwnd() == NULL)
        return;
    m_wndTotals.DeleteAllItems();
    for (size_t i = 0; i < m_sums.size(); ++i)
    {
        const Sum& sum = m_sums[i];
        const int nItem = m_wndTotals.InsertItem((int)i, ViewLoadText(37437));
        if (nItem < 0)
            continue;
        // dPaid is negative or 0, so it is negated for display while the net is a plain addition:
        // -200 paid and 500 received show as 200, 500 and 300. The item's own text is column 0,
        // hence c + 1 below.
        const CString cells[7] = {sum.strCurrency,          ViewLoadText(37434), Grouped("%.02f", -sum.dPaid),
                                  ViewLoadText(37435),      Grouped("%.02f", sum.dReceived),
                                  ViewLoadText(37436),      Grouped("%.02f", sum.dPaid + sum.dReceived)};
        for (int c = 0; c < 7; ++c)
            m_wndTotals.SetItemText(nItem, c + 1, cells[c]);
    }
}

void CViewHKBook::Relayout(int cx, int cy)
{
    CWnd* pUntil = GetDlgItem(IDC_HISTORY_UNTIL);
    CWnd* pTo = GetDlgItem(IDC_HISTORY_TO);
    // The statement reads only IDC_HISTORY_FROM, so these two controls are hidden and disabled.
    // GetDlgItem gives null for one that the form lacks.
    for (CWnd* pWnd : {pUntil, pTo})
        if (pWnd != NULL)
        {
            pWnd->ShowWindow(SW_HIDE);
            pWnd->EnableWindow(FALSE);
        }
    // The one date right of the accounts, the query button right of the date.
    auto rectOf = [this](CWnd* pWnd) {
        // GetWindowRect answers in screen coordinates, but a child window is placed in its
        // parent's client coordinates.
        CRect rc;
        pWnd->GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    };
    CWnd* pFrom = GetDlgItem(IDC_HISTORY_FROM);
    if (pFrom != NULL && m_wndAccounts.GetSafeHwnd() != NULL)
    {
        // The date is moved first because the button is placed from its new rectangle: accounts
        // ending at 200 put the date at 205, and a date 100 wide puts the button at 310.
        const CRect rcCombo = rectOf(&m_wndAccounts);
        pFrom->SetWindowPos(NULL, rcCombo.right + 5, rcCombo.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_btnQuery.GetSafeHwnd() != NULL)
            m_btnQuery.SetWindowPos(NULL, rectOf(pFrom).right + 5, rcCombo.top, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int cyBottom = cy - GetFooterHeight();
    int nTop = cyBottom;
    if (m_wndTotals.GetSafeHwnd() != NULL)
    {
        // At most three lines; fewer than four fit without scrolling across.
        const int nLines = m_wndTotals.GetItemCount();
        int cyLine = 0;
        CRect rcItem;
        if (nLines > 0 && m_wndTotals.GetItemRect(0, &rcItem, LVIR_BOUNDS))
            cyLine = rcItem.Height();
        const int cyList = cyLine * std::min(nLines, 3) + 2;
        const CRect rcList = rectOf(&m_wndTotals);
        nTop = cyBottom - cyList;
        // A width of 65535 would put a vertical scroll bar far outside the view, so from four
        // lines on, when the list has to scroll, the width is cx.
        m_wndTotals.SetWindowPos(NULL, rcList.left, nTop, nLines < 4 ? 65535 : cx, cyList,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndTotals.ShowWindow(nLines > 0 ? SW_SHOWNA : SW_HIDE);
    }
    if (m_wndHeader.GetSafeHwnd() != NULL)
    {
        const CRect rcHeader = rectOf(&m_wndHeader);
        m_wndHeader.SetWindowPos(NULL, 0, 0, cx, rcHeader.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_wndList.GetSafeHwnd() != NULL && m_btnQuery.GetSafeHwnd() != NULL)
    {
        // The button's rectangle is read after its move above. In a very low view the height is
        // held at 0: nTop 60 and nListTop 90 would otherwise give -30.
        const int nListTop = rectOf(&m_btnQuery).bottom + 5;
        m_wndList.SetWindowPos(NULL, 0, nListTop, cx, std::max(nTop - nListTop, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CViewHKBook::SortByColumn(int nColumn, BOOL bAscending)
{
    // 3 is the column that AddOrderRow fills from FormatSymbolString.
    SortWithSymbolColumn(nColumn, bAscending, 3);
}

int CViewHKBook::SortTypeOf(int nColumn) const
{
    // The cases are column numbers, one above the index in AddOrderRow's cells: the filled volume
    // is cells[3] and so case 4.
    switch (nColumn)
    {
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 11:
        return 1;
    default:
        return 2;
    }
}
