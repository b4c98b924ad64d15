// CViewMatch: today's fills with their totals line.
#include "ViewMatch.h"

#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovTrade.h>

#include <ctime>
#include <memory>

#include "ViewFormTemplate.h"

// Shows an account's fills in a list, in a stock layout or a futures and options layout chosen by
// the trade type given to the view. RunQuery picks the matching query, turns each reply record
// into a COrder and appends it as a row. The stock path also adds up buys, sells, fees and taxes
// for the totals line. SetViewData has to come before OnInitialUpdate, because the columns are set
// up once from the trade type held at that moment. A query that fails leaves the earlier rows and
// totals as they were.
IMPLEMENT_DYNCREATE(CViewMatch, CViewTitleListView)

BEGIN_MESSAGE_MAP(CViewMatch, CViewTitleListView)
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

const VIEW_LIST_COLUMN g_viewMatchStockColumns[10] = {
    {37381, 0, 130}, {37382, 0, 43},  {37383, 0, 63},  {37384, 0, 180}, {37385, 1, 110},
    {37386, 1, 80},  {37387, 1, 100}, {37388, 1, 100}, {37389, 1, 100}, {37390, 0, 63},
};

// The order here must match what AddFutOptRow builds: the first column takes the date text, the
// other nine take its cells array in sequence.
const VIEW_LIST_COLUMN g_viewMatchFutOptColumns[10] = {
    {37400, 0, 76}, {37401, 0, 130}, {37402, 0, 63},  {37403, 0, 63},  {37404, 0, 180},
    {37405, 1, 110}, {37406, 1, 80}, {37407, 1, 100}, {37408, 1, 100}, {37409, 0, 63},
};

CViewMatch::CViewMatch() : CViewMatch(IDD_VIEW_MATCH) {}

CViewMatch::CViewMatch(UINT nIDTemplate) : CViewTitleListView(nIDTemplate)
{
    SetAutoQuery(TRUE);
    UseTotalsLine();
}

void CViewMatch::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    CString str;
    str.LoadString(IsStockView() ? 37297 : 37298);
    SetTitle(str);
}

BOOL CViewMatch::IsStockView() const
{
    return CDealMgr::IsStockTT(m_nViewData);
}

// A stock view takes any account, even a null pointer, without looking at it; otherwise the
// account must be of kind 2.
BOOL CViewMatch::IsAccountAccepted(const CAccountInfo* pAccount)
{
    return IsStockView() || ViewAccountOfKind(pAccount, 2);
}

void CViewMatch::CreateTitleControls()
{
    ViewCreateFormControls(this, GetTemplateId());
    CViewTitleListView::CreateTitleControls();
    // The handle test keeps a second call from subclassing a control that is already attached,
    // which MFC does not allow. A template without the list leaves m_wndKinds without a window, so
    // its users test the handle first.
    if (m_wndKinds.GetSafeHwnd() == NULL && GetDlgItem(IDC_MATCH_TRADEKIND) != NULL)
        m_wndKinds.SubclassDlgItem(IDC_MATCH_TRADEKIND, this);
}

void CViewMatch::OnInitialUpdate()
{
    CViewTitleListView::OnInitialUpdate();
    // The flag limits the setup to the first call, so a repeated initial update adds no second set
    // of columns or list entries.
    if (!m_bColumns)
    {
        m_bColumns = TRUE;
        const BOOL bStock = IsStockView();
        SetupColumns(bStock ? g_viewMatchStockColumns : g_viewMatchFutOptColumns, 10);
        const int formats[10] = {2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
        const int widths[10] = {64, 100, 64, 100, 64, 100, 64, 100, 64, 100};
        m_wndTotals.Setup(formats, widths, 10, 1);
        const UINT labels[5] = {37420, 37421, 37422, 37423, 37424};
        // Labels take the even columns and SetTotals fills the odd ones: label 2 sits in column 4
        // and its value in column 5.
        for (int i = 0; i < 5; ++i)
            m_wndTotals.SetLabel(0, 2 * i, labels[i]);
        SetTotals(0, 0, 0, 0);
        if (!bStock)
            m_wndTotals.ShowWindow(SW_HIDE);
        if (m_wndKinds.GetSafeHwnd() != NULL)
            FillTradeTypeCombo(&m_wndKinds, FALSE);
    }
    CRect rc;
    GetClientRect(&rc);
    Relayout(rc.Width(), rc.Height());
}

// Sizing can happen before the controls exist, hence the handle tests. A futures and options view
// has its totals line hidden, so its list gets the full height.
void CViewMatch::Relayout(int cx, int cy)
{
    if (!IsStockView() || m_wndTotals.GetSafeHwnd() == NULL)
    {
        CViewTitleListView::Relayout(cx, cy);
        return;
    }
    const int cyList = PlaceTotalsLine(cx, cy);
    // This block moves the button once: disabling the kind list at its end makes the condition
    // false on later calls, when the gap would otherwise be measured from the button's new place.
    // With the kind list ending at 290, the button at 300 and the account list ending at 200, the
    // gap is 10 and the button goes to 210.
    if (m_wndKinds.GetSafeHwnd() != NULL && m_wndKinds.IsWindowEnabled() && m_btnQuery.GetSafeHwnd() != NULL &&
        m_wndAccounts.GetSafeHwnd() != NULL)
    {
        // The query button keeps the distance it had from the trade-kind list, now from the
        // account list.
        CRect rcKinds, rcQuery, rcAccounts;
        m_wndKinds.GetWindowRect(&rcKinds);
        m_btnQuery.GetWindowRect(&rcQuery);
        m_wndAccounts.GetWindowRect(&rcAccounts);
        ScreenToClient(&rcKinds);
        ScreenToClient(&rcQuery);
        ScreenToClient(&rcAccounts);
        const int nFromKinds = rcQuery.left - rcKinds.right;
        m_btnQuery.SetWindowPos(NULL, rcAccounts.right + nFromKinds, rcQuery.top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndKinds.ShowWindow(SW_HIDE);
        m_wndKinds.EnableWindow(FALSE);
    }
    // The list above the totals line.
    CViewTitleListView::Relayout(cx, cyList);
}

void CViewMatch::ClearRows()
{
    CViewTitleListView::ClearRows();
    if (m_wndTotals.GetSafeHwnd() != NULL && m_wndTotals.GetItemCount() > 0)
        SetTotals(0, 0, 0, 0);
}

// The third figure is buys less sells, so buys of 1000 and sells of 1500 show -500.00. Fees and
// taxes are not part of it.
void CViewMatch::SetTotals(double dBuy, double dSell, double dFee, double dTax)
{
    const double values[5] = {dBuy, dSell, dBuy - dSell, dFee, dTax};
    for (int i = 0; i < 5; ++i)
        m_wndTotals.SetValue(0, 2 * i + 1, values[i], "%.2f");
    AutoFitColumns(&m_wndTotals);
}

namespace {

// A zero time, or one that localtime can't convert, gives an empty text. The result is in the
// machine's local time zone.
CString TimeText(time_t t, const char* pszFormat)
{
    char sz[64] = "";
    if (t != 0)
    {
        struct tm* pTm = localtime(&t);
        if (pTm != NULL)
            strftime(sz, sizeof(sz), pszFormat, pTm);
    }
    return sz;
}

} // namespace

// TRUE means the row was added and the caller must give up the order; on FALSE the caller still
// owns it.
BOOL CViewMatch::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    CString strSession;
    // Session names are consecutive string ids starting at trade type 0, so type 2 loads 37147.
    strSession.LoadString(37145 + pOrder->nTradeType);
    const CString strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    const CString cells[9] = {strSession,
                              pOrder->FormatOTString(DealMgr.GetCreditType(), 1),
                              pOrder->FormatSymbolString(0),
                              FormatFigure("%d", pOrder->nVolume, TRUE),
                              strPrice,
                              FormatFigure("%.0f", pOrder->dFillAmount, FALSE),
                              FormatFigure("%.0f", pOrder->dTradeFee, FALSE),
                              FormatFigure("%d", pOrder->nTax, TRUE),
                              pOrder->strOrderNo};
    return AppendOrderRow(pOrder, TimeText(pOrder->tOrder, "%Y/%m/%d %H:%M:%S"), cells, 9);
}

// A side other than 'B' or 'S' leaves its cell blank, and so does the current price when the
// symbol has no pool key. That price is read once, while the row is built.
BOOL CViewMatch::AddFutOptRow(COrder* pOrder)
{
    CString strSide;
    if (pOrder->cSide == 'B' || pOrder->cSide == 'S')
        strSide.LoadString(pOrder->cSide == 'B' ? 37143 : 37144);
    const CString strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
    CString strNow;
    if (CStockKey* pKey = StockMgr().GetPoolStockKey(pOrder->strSymbolID))
        StockMgr().GetPriceNow(pKey, &strNow);
    const CString cells[9] = {TimeText(pOrder->tOrder, "%H:%M:%S"),
                              strSide,
                              pOrder->FormatSymbolString(0),
                              FormatFigure("%d", pOrder->nVolume, TRUE),
                              strPrice,
                              strNow,
                              FormatFigure("%.0f", pOrder->dTradeFee, FALSE),
                              FormatFigure("%d", pOrder->nTax, TRUE),
                              pOrder->strOrderNo};
    return AppendOrderRow(pOrder, TimeText(pOrder->tOrder, "%Y/%m/%d"), cells, 9);
}

void CViewMatch::OnQuery()
{
    if (m_btnQuery.GetSafeHwnd() == NULL || !m_btnQuery.IsWindowEnabled())
        return;
    QuerySelectedAccount();
}

int CViewMatch::RunQuery()
{
    return IsStockView() ? QueryStockFills() : QueryFutOptFills();
}

int CViewMatch::QueryStockFills()
{
    const KRP_QUERY_INFO info = {(INT32)KNGetServerDate(), 4};
    KRPQueryMatchResult typed;
    CAccountQuery call;
    // The rows are cleared only after the reply has arrived, so returning here keeps the previous
    // result on screen.
    if (!call.Ask(this, KRPRequest_QueryMatch, &info, KRPResult_QueryMatch, typed))
        return 0;
    ShowResultTime(typed.GetTime());
    ClearRows();
    double dBuy = 0, dSell = 0, dFee = 0, dTax = 0;
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        const KRP_QUERYMATCH_RECORD* pRecord = typed.GetRecord(i);
        if (pRecord == NULL)
            continue;
        // The pointer owns the order until a row takes it; a refused order is deleted at the end
        // of the pass.
        std::unique_ptr<COrder> pOrder(new COrder);
        pOrder->nDealKind = KR_DEAL_STOCK;
        pOrder->ImportMatchResData(pRecord);
        // A fill with neither side code adds to neither amount, though its fee and tax still
        // count.
        if (pOrder->cSide == 'B')
            dBuy += pOrder->dFillAmount;
        else if (pOrder->cSide == 'S')
            dSell += pOrder->dFillAmount;
        dFee += pOrder->dTradeFee;
        dTax += pOrder->nTax;
        if (AddOrderRow(pOrder.get()))
            pOrder.release();
    }
    ColorRowsBySide();
    SetTotals(dBuy, dSell, dFee, dTax);
    return 1;
}

int CViewMatch::QueryFutOptFills()
{
    // GetCurSel gives -1 when nothing is selected, and without a kind there is nothing to ask for,
    // so the list stays untouched.
    const int nSel = m_wndKinds.GetSafeHwnd() != NULL ? m_wndKinds.GetCurSel() : -1;
    if (nSel < 0)
        return 0;
    const KRP_TFX_QUERY_INFO info = {0, CViewBase::ConvertTradeType((int)m_wndKinds.GetItemData(nSel))};
    KRPTFXQueryMatchResult typed;
    CAccountQuery call;
    if (!call.Ask(this, KRPRequest_TFXQueryMatch, &info, KRPResult_TFXQueryMatch, typed))
        return 0;
    ShowResultTime(typed.GetTime());
    ClearRows();
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        std::unique_ptr<COrder> pOrder(new COrder);
        // A record that can't be imported is skipped and its order deleted, while the loop goes on
        // with the next.
        if (!pOrder->ImportFutOptQueryMatchData(typed.GetRecord(i)))
            continue;
        if (AddFutOptRow(pOrder.get()))
            pOrder.release();
    }
    AutoFitColumns(&m_wndList);
    return 1;
}
