// CViewBookStock and CViewBookRate: the statement and the margin ratios.
#include "ViewBookStock.h"

#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <algorithm>
#include <commctrl.h>
#include <ctime>
#include <memory>

#include "AppMessages.h"
#include "ViewFormTemplate.h"
#include "ViewHistory.h"

// Fills two account views from broker queries, one row per order, with a small list of summary
// figures. RunQuery imports each record into a COrder and gives it to the virtual AddOrderRow;
// once that returns TRUE the order is no longer the caller's to free. The statement sums what was
// paid and received along the way. The margin view stores each live price in the orders of its
// rows and works out the row and account ratios from those stored prices. SetupTotals has to run
// before rows arrive, since it makes the columns and the cells of the figures.
IMPLEMENT_DYNCREATE(CViewBookStock, CViewTitleListView)
IMPLEMENT_DYNCREATE(CViewBookRate, CViewBookStock)

BEGIN_MESSAGE_MAP(CViewBookStock, CViewTitleListView)
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CViewBookRate, CViewBookStock)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQueryRate)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnQuoteNotify)
END_MESSAGE_MAP()

const VIEW_LIST_COLUMN g_viewBookStockColumns[15] = {
    {37710, 0, 76}, {37711, 0, 63}, {37712, 0, 180}, {37713, 1, 110}, {37714, 1, 63},
    {37715, 1, 63}, {37716, 1, 63}, {37717, 1, 63},  {37718, 1, 90},  {37719, 1, 90},
    {37720, 1, 64}, {37721, 1, 64}, {37722, 1, 64},  {37723, 1, 64},  {37724, 1, 100},
};

// UpdatePrice rewrites columns 1 and 8 by number, so a change of order here needs the same change
// there.
const VIEW_LIST_COLUMN g_viewBookRateColumns[9] = {
    {37740, 0, 180}, {37741, 1, 64}, {37742, 0, 90}, {37743, 1, 110}, {37744, 1, 63},
    {37745, 1, 90},  {37746, 1, 90}, {37747, 1, 90}, {37748, 1, 90},
};

namespace {

// The first figure, or the second when the first is 0.
int FirstFigure(const COrder& o)
{
    return o.nCreditFigure1 != 0 ? o.nCreditFigure1 : o.nCreditFigure2;
}

} // namespace

CViewBookStock::CViewBookStock() : CViewBookStock(IDD_VIEW_BOOKSTOCK) {}

CViewBookStock::CViewBookStock(UINT nIDTemplate) : CViewTitleListView(nIDTemplate)
{
    UseTotalsLine();
}

void CViewBookStock::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    CString str;
    str.LoadString(37318);
    SetTitle(str);
}

void CViewBookStock::CreateTitleControls()
{
    // The date picker and list classes must be registered before the form's controls are made: a
    // control of an unknown window class cannot be created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    ViewCreateFormControls(this, GetTemplateId());
    CViewTitleListView::CreateTitleControls();
}

void CViewBookStock::SetupTotals()
{
    SetupColumns(g_viewBookStockColumns, 15);
    // Labels stand in the even cells and figures in the odd ones after them, the cells 1, 3 and 5
    // that SetTotals writes.
    const int formats[6] = {2, 0, 2, 0, 2, 0};
    const int widths[6] = {96, 120, 96, 120, 96, 120};
    m_wndTotals.Setup(formats, widths, 6, 1);
    const UINT labels[3] = {37434, 37435, 37436};
    for (int i = 0; i < 3; ++i)
        m_wndTotals.SetLabel(0, 2 * i, labels[i]);
    SetTotals(0, 0);
}

void CViewBookStock::OnInitialUpdate()
{
    CViewTitleListView::OnInitialUpdate();
    // Keeps a repeated initial update from adding the columns twice. SetupTotals is virtual, so
    // the margin view builds its own set here.
    if (!m_bColumns)
    {
        m_bColumns = TRUE;
        SetupTotals();
    }
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
}

void CViewBookStock::Relayout(int cx, int cy)
{
    // With a totals line the list gets only the height PlaceTotalsLine returns; before that
    // control exists it takes the full height.
    CViewTitleListView::Relayout(cx, m_wndTotals.GetSafeHwnd() != NULL ? PlaceTotalsLine(cx, cy) : cy);
}

void CViewBookStock::ClearRows()
{
    CViewTitleListView::ClearRows();
    if (m_wndTotals.GetSafeHwnd() != NULL && m_wndTotals.GetItemCount() > 0)
        SetTotals(0, 0);
}

// nPaid is zero or negative, as RunQuery sums it, so it is negated for display while the net is a
// plain sum: -1500 and 2000 show as 1500, 2000 and 500. The sum is taken in double, where two ints
// cannot overflow.
void CViewBookStock::SetTotals(int nPaid, int nReceived)
{
    m_wndTotals.SetValue(0, 1, -(double)nPaid, "%d");
    m_wndTotals.SetValue(0, 3, nReceived, "%d");
    m_wndTotals.SetValue(0, 5, (double)nPaid + nReceived, "%d");
    AutoFitColumns(&m_wndTotals);
}

int CViewBookStock::GetDate(UINT nPicker) const
{
    return ViewPickerDate(this, nPicker);
}

BOOL CViewBookStock::SetDate(UINT nPicker, int nDate)
{
    return ViewSetPickerDate(this, nPicker, nDate);
}

void CViewBookStock::OnQuery()
{
    const int nFrom = GetDate(IDC_BOOK_FROM);
    const int nTo = GetDate(IDC_BOOK_TO);
    if (nFrom > nTo)
    {
        ShowMessageId(this, 37458, MB_ICONERROR);
        return;
    }
    QuerySelectedAccount();
}

// On FALSE the order still belongs to the caller. The date is the row's first text and the 14
// cells follow it, making up the 15 columns, so a cell added or moved here has to match
// g_viewBookStockColumns.
BOOL CViewBookStock::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    char szDate[32] = "";
    if (pOrder->tOrder != 0)
    {
        const time_t t = pOrder->tOrder;
        if (struct tm* pTm = localtime(&t))
            strftime(szDate, sizeof(szDate), "%Y/%m/%d", pTm);
    }
    const CString strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    const int* f = pOrder->nBookFigures;
    const CString cells[14] = {pOrder->FormatOTString(DealMgr.GetCreditType(), 1),
                               pOrder->FormatSymbolString(0),
                               FormatFigure("%d", pOrder->nVolume, TRUE),
                               strPrice,
                               FormatFigure("%.0f", pOrder->dFillAmount, FALSE),
                               FormatFigure("%.02f", pOrder->dTradeFee, FALSE),
                               FormatFigure("%d", pOrder->nTax, TRUE),
                               FormatFigure("%d", f[0], TRUE),
                               FormatFigure("%d", f[1], TRUE),
                               FormatFigure("%d", f[2], TRUE),
                               FormatFigure("%d", f[3], TRUE),
                               FormatFigure("%d", f[4], TRUE),
                               FormatFigure("%d", f[5], TRUE),
                               FormatFigure("%d", f[6], TRUE)};
    return AppendOrderRow(pOrder, szDate, cells, 14);
}

int CViewBookStock::RunQuery()
{
    const KRP_QUERYTRANS info = {GetDate(IDC_BOOK_FROM), GetDate(IDC_BOOK_TO)};
    KRPQueryTransResult typed;
    CAccountQuery call;
    // A failed request returns before ClearRows, so the previous statement stays on screen.
    if (!call.Ask(this, KRPRequest_QueryTrans, &info, KRPResult_QueryTrans, typed))
        return 0;
    ShowResultTime(typed.GetTime());
    ClearRows();
    int nPaid = 0, nReceived = 0;
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        const KRP_QUERYTRANS_RECORD* pRecord = typed.GetRecord(i);
        if (pRecord == NULL)
            continue;
        std::unique_ptr<COrder> pOrder(new COrder);
        pOrder->nDealKind = KR_DEAL_STOCK;
        pOrder->ImportBookStockResData(pRecord);
        // The same figure as the row's last cell. Negative nets keep their sign in nPaid, which
        // SetTotals relies on; a net of 0 changes neither sum.
        const int nNet = pOrder->nBookFigures[6];
        if (nNet <= 0)
            nPaid += nNet;
        else
            nReceived += nNet;
        if (AddOrderRow(pOrder.get()))
            pOrder.release();
    }
    SetTotals(nPaid, nReceived);
    return 1;
}

CViewBookRate::CViewBookRate() : CViewBookStock(IDD_VIEW_BOOKRATE)
{
    SetAutoQuery(TRUE);
    SetPooledQuotes(TRUE);
}

void CViewBookRate::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    CString str;
    str.LoadString(37320);
    SetTitle(str);
}

int CViewBookRate::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewBookStock::OnCreate(lpcs) == -1)
        return -1;
    // Registered only after the base class succeeded, so a failed creation leaves no dead window
    // among the quote receivers.
    StockMgr().AddNotifyWnd(this);
    return 0;
}

void CViewBookRate::OnDestroy()
{
    // WM_DESTROY reaches a parent while its children still exist, so both lists can still be
    // cleared here.
    ClearRows();
    StockMgr().RemoveNotifyWnd(this);
    CViewBookStock::OnDestroy();
}

void CViewBookRate::SetupTotals()
{
    // Row 0 holds the account ratio in cell 1; row 1 holds the financing line in cell 1 and the
    // short line in cell 3.
    SetupColumns(g_viewBookRateColumns, 9);
    const int formats[4] = {0, 0, 0, 0};
    const int widths[4] = {120, 120, 120, 120};
    m_wndTotals.Setup(formats, widths, 4, 2);
    m_wndTotals.SetLabel(0, 0, 37767);
    m_wndTotals.SetLabel(1, 0, 37768);
    m_wndTotals.SetLabel(1, 2, 37769);
    for (const auto& cell : {std::make_pair(0, 1), std::make_pair(1, 1), std::make_pair(1, 3)})
        m_wndTotals.SetItemText(cell.first, cell.second, "0");
    PlaceFigures();
}

// Meant to run once, from SetupTotals: each further call would double the height again.
void CViewBookRate::PlaceFigures()
{
    if (m_wndTotals.GetSafeHwnd() == NULL || m_wndList.GetSafeHwnd() == NULL)
        return;
    // The figures' list is made one row high: it doubles for its two rows (more if the rows
    // are taller than the form allowed for), and the positions follow right below it.
    CRect rcTotals;
    m_wndTotals.GetWindowRect(&rcTotals);
    ScreenToClient(&rcTotals);
    int cy = 2 * rcTotals.Height();
    CRect rcClient, rcRow;
    m_wndTotals.GetClientRect(&rcClient);
    const int nLast = m_wndTotals.GetItemCount() - 1;
    // The rows' own height wins when it is larger: the last row's bottom plus the border, which is
    // window height less client height. With a window of 20, a client area of 16 and a last row
    // ending at 44, cy is 48 instead of 40.
    if (nLast >= 0 && m_wndTotals.GetItemRect(nLast, &rcRow, LVIR_BOUNDS))
        cy = std::max(cy, (int)rcRow.bottom + rcTotals.Height() - rcClient.Height());
    m_wndTotals.SetWindowPos(NULL, 0, 0, rcTotals.Width(), cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcList;
    m_wndList.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    const int nTop = rcTotals.top + cy;
    m_wndList.SetWindowPos(NULL, rcList.left, nTop, rcList.Width(), std::max(0, (int)rcList.bottom - nTop),
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewBookRate::Relayout(int cx, int cy)
{
    if (m_wndTotals.GetSafeHwnd() != NULL)
    {
        // The account figures keep their place at the top, across the view.
        CRect rcTotals;
        m_wndTotals.GetWindowRect(&rcTotals);
        ScreenToClient(&rcTotals);
        m_wndTotals.SetWindowPos(NULL, 0, rcTotals.top, cx, rcTotals.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Skips CViewBookStock::Relayout, which would place the figures as a totals line.
    CViewTitleListView::Relayout(cx, cy);
}

void CViewBookRate::ClearRows()
{
    // Goes past the statement's ClearRows, which would write through SetTotals into cell 5, a cell
    // this four-column list does not have.
    CViewTitleListView::ClearRows();
    if (m_wndTotals.GetSafeHwnd() != NULL && m_wndTotals.GetItemCount() > 1)
        for (const auto& cell : {std::make_pair(0, 1), std::make_pair(1, 1), std::make_pair(1, 3)})
            m_wndTotals.SetItemText(cell.first, cell.second, "0");
}

// The derived message map is searched first, so the query button comes here and no date range is
// read or checked.
void CViewBookRate::OnQueryRate()
{
    QuerySelectedAccount();
}

BOOL CViewBookRate::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    CString strTradePrice, strRatio;
    strTradePrice = COrder::FormatOrderNumber(pOrder->dFillAmount);
    strRatio.Format("%.2f", pOrder->dCreditRatio);
    // The first and last cells are placeholders: UpdatePrice fills columns 1 and 8 once the row is
    // in the list.
    const CString cells[8] = {"",
                              pOrder->FormatOTString(DealMgr.GetCreditType(), 1),
                              FormatFigure("%d", pOrder->nVolume, TRUE),
                              strTradePrice,
                              FormatFigure("%d", FirstFigure(*pOrder), TRUE),
                              FormatFigure("%d", FirstFigure(*pOrder), TRUE),
                              strRatio,
                              FormatFigure("%.2f", 0.0, FALSE)};
    return AppendOrderRow(pOrder, pOrder->FormatSymbolString(0), cells, 8);
}

int CViewBookRate::RunQuery()
{
    CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    if (call.pTS == NULL)
        return 0;
    if (!KRPRequest_QueryCredit(call.pTS, &call.pRequest) || !call.Run(this))
        return 0;
    KRPQueryCreditResult typed;
    if (!KRPResult_QueryCredit(call.pResult, &typed))
        return 0;
    ShowResultTime(typed.GetTime());
    ClearRows();
    // The ratio received stands only until an UpdatePrice below recomputes it from the rows; the
    // two credit lines stay as received.
    if (typed.HasSummary())
    {
        CString strRatio;
        strRatio.Format("%.2f", typed.GetSummary().fRatio);
        m_wndTotals.SetItemText(0, 1, strRatio);
        m_wndTotals.SetValue(1, 1, typed.GetSummary().nFinancingLine, "%d");
        m_wndTotals.SetValue(1, 3, typed.GetSummary().nShortLine, "%d");
    }
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        const KRP_QUERYCREDIT_RECORD* pRecord = typed.GetRecord(i);
        if (pRecord == NULL)
            continue;
        std::unique_ptr<COrder> pOrder(new COrder);
        pOrder->nDealKind = KR_DEAL_STOCK;
        pOrder->ImportBookCreditResData(pRecord);
        const CString strSymbol = pOrder->strSymbolID;
        if (!AddOrderRow(pOrder.get()))
            continue;
        pOrder.release();
        // Done after the row is added, because UpdatePrice needs the symbol in the pool and looks
        // through the list for its rows.
        StockMgr().AddPoolStockKey(strSymbol);
        UpdatePrice(strSymbol);
    }
    return 1;
}

// The ratio methods treat an order of any other type as a short position.
BOOL CViewBookRate::IsFinanced(const COrder& order)
{
    return order.nOrderType == 1 || order.nOrderType == 5;
}

// A financed row's ratio is market value over FirstFigure, a short row's is guarantee over market
// value. At a price of 50 and 1,000 shares, a figure of 30,000 gives 166.67 and a guarantee of
// 90,000 gives 180.00.
CString CViewBookRate::RefRatioText(const COrder& o)
{
    const double p = o.dPrice;
    const double n = o.nVolume;
    double dNum = 0, dDen = 0;
    if (IsFinanced(o))
    {
        dNum = p * n * 100;
        dDen = FirstFigure(o);
    }
    else
    {
        dNum = (double)o.nCreditGuarantee * 100;
        dDen = p * n;
    }
    // Also covers a financed row whose two credit figures are both 0.
    if (p == 0 || dDen == 0)
        return "0";
    CString str;
    str.Format("%.2f", dNum / dDen);
    return str;
}

// Sums first and divides once, so larger positions weigh more than in a mean of the row ratios. A
// financed row worth 50,000 against 30,000 and a short row worth 50,000 with a guarantee of 90,000
// give 100 x 140,000 / 80,000 = 175.
double CViewBookRate::CalcAccountRatio()
{
    double dNum = 0, dDen = 0;
    for (int i = 0; i < m_wndList.GetItemCount(); ++i)
    {
        const COrder* pOrder = (const COrder*)m_wndList.GetItemData(i);
        if (pOrder == NULL)
            continue;
        const double dValue = pOrder->dPrice * pOrder->nVolume;
        if (IsFinanced(*pOrder))
        {
            dNum += dValue;
            dDen += FirstFigure(*pOrder);
        }
        else
        {
            dNum += pOrder->nCreditGuarantee;
            dDen += dValue;
        }
    }
    return dDen != 0 ? 100 * dNum / dDen : 0.0;
}

BOOL CViewBookRate::UpdatePrice(LPCTSTR pszSymbol)
{
    if (pszSymbol == NULL || *pszSymbol == 0 || m_wndList.GetItemCount() == 0)
        return FALSE;
    CStockKey* pKey = StockMgr().GetPoolStockKey(pszSymbol);
    if (pKey == NULL)
        return FALSE;
    CString strPrice;
    const double dPrice = StockMgr().GetPriceNow(pKey, &strPrice);
    for (int i = 0; i < m_wndList.GetItemCount(); ++i)
    {
        COrder* pOrder = (COrder*)m_wndList.GetItemData(i);
        // The loop goes on after a match, since one symbol can have several rows, such as a
        // financed and a short one.
        if (pOrder == NULL || pOrder->strSymbolID.CompareNoCase(pszSymbol) != 0)
            continue;
        m_wndList.SetItemText(i, 1, strPrice);
        pOrder->dPrice = dPrice;
        m_wndList.SetItemText(i, 8, RefRatioText(*pOrder));
    }
    // Follows the loop because the account ratio reads the prices just stored in the orders.
    CString strRatio;
    strRatio.Format("%.2f", CalcAccountRatio());
    m_wndTotals.SetItemText(0, 1, strRatio);
    return TRUE;
}

LRESULT CViewBookRate::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    LPCTSTR pszSymbol = (LPCTSTR)lParam;
    if (wParam == 5 && pszSymbol != NULL && *pszSymbol != 0)
        UpdatePrice(pszSymbol);
    return 1;
}
