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

IMPLEMENT_DYNCREATE(CViewMatch, CViewTitleListView)

BEGIN_MESSAGE_MAP(CViewMatch, CViewTitleListView)
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

const VIEW_LIST_COLUMN g_viewMatchStockColumns[10] = {
    {37381, 0, 130}, {37382, 0, 43},  {37383, 0, 63},  {37384, 0, 180}, {37385, 1, 110},
    {37386, 1, 80},  {37387, 1, 100}, {37388, 1, 100}, {37389, 1, 100}, {37390, 0, 63},
};

const VIEW_LIST_COLUMN g_viewMatchFutOptColumns[10] = {
    {37400, 0, 76}, {37401, 0, 130}, {37402, 0, 63},  {37403, 0, 63},  {37404, 0, 180},
    {37405, 1, 110}, {37406, 1, 80}, {37407, 1, 100}, {37408, 1, 100}, {37409, 0, 63},
};

BOOL CViewTotalsList::Setup(const int* pFormats, const int* pWidths, int nColumns, int nRows)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    SetExtendedStyle(0x421);
    while (DeleteColumn(0))
        ;
    DeleteAllItems();
    for (int i = 0; i < nColumns; ++i)
        InsertColumn(i, "", pFormats[i] == 2 ? LVCFMT_CENTER : pFormats[i] == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                     pWidths[i]);
    for (int i = 0; i < nRows; ++i)
        InsertItem(i, "");
    return TRUE;
}

void CViewTotalsList::SetLabel(int nRow, int nColumn, UINT nString)
{
    CString str;
    str.LoadString(nString);
    SetItemText(nRow, nColumn, str);
}

void CViewTotalsList::SetValue(int nRow, int nColumn, double dValue, LPCTSTR pszFormat)
{
    CString str;
    if (dValue != -1)
    {
        if (strstr(pszFormat, "%d") != NULL)
            str.Format(pszFormat, (int)dValue);
        else
            str.Format(pszFormat, dValue);
        str = COrder::ConvertNumber(str, -1);
    }
    SetItemText(nRow, nColumn, str);
}

BOOL ViewTotalsMessage(CViewTitleBase* pView, CListCtrl& totals, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* pResult)
{
    if (message == WM_MEASUREITEM && wParam == IDC_VIEW_TOTALS)
    {
        MEASUREITEMSTRUCT* pMeasure = (MEASUREITEMSTRUCT*)lParam;
        CClientDC dc(pView);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        if (pMeasure != NULL)
            pMeasure->itemHeight = (UINT)(1.6 * dc.GetTextExtent("國").cy);
        dc.SelectObject(pOld);
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == IDC_VIEW_TOTALS && totals.GetSafeHwnd() != NULL)
    {
        *pResult = pView->DrawListItem((LPDRAWITEMSTRUCT)lParam, &totals);
        return TRUE;
    }
    if (message == WM_NOTIFY && lParam != 0 && ((NMHDR*)lParam)->idFrom == IDC_VIEW_TOTALS &&
        ((NMHDR*)lParam)->code == LVN_ITEMCHANGING)
    {
        // The totals line is never selected (its texts may change).
        *pResult = (((NMLISTVIEW*)lParam)->uChanged & LVIF_STATE) != 0 ? 1 : 0;
        return TRUE;
    }
    return FALSE;
}

CViewMatch::CViewMatch() : CViewMatch(IDD_VIEW_MATCH) {}

CViewMatch::CViewMatch(UINT nIDTemplate) : CViewTitleListView(nIDTemplate)
{
    SetAutoQuery(TRUE);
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

void CViewMatch::CreateTitleControls()
{
    ViewCreateFormControls(this, GetTemplateId());
    CViewTitleListView::CreateTitleControls();
    if (m_wndKinds.GetSafeHwnd() == NULL && GetDlgItem(IDC_MATCH_TRADEKIND) != NULL)
        m_wndKinds.SubclassDlgItem(IDC_MATCH_TRADEKIND, this);
    if (m_wndTotals.GetSafeHwnd() == NULL && GetDlgItem(IDC_VIEW_TOTALS) != NULL)
        m_wndTotals.SubclassDlgItem(IDC_VIEW_TOTALS, this);
}

LRESULT CViewMatch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (ViewTotalsMessage(this, m_wndTotals, message, wParam, lParam, &lResult))
        return lResult;
    return CViewTitleListView::WindowProc(message, wParam, lParam);
}

BOOL CViewMatch::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ViewTotalsMessage(this, m_wndTotals, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    return CViewTitleListView::OnNotify(wParam, lParam, pResult);
}

void CViewMatch::OnInitialUpdate()
{
    CViewTitleListView::OnInitialUpdate();
    if (!m_bColumns)
    {
        m_bColumns = TRUE;
        const BOOL bStock = IsStockView();
        SetupColumns(bStock ? g_viewMatchStockColumns : g_viewMatchFutOptColumns, 10);
        const int formats[10] = {2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
        const int widths[10] = {64, 100, 64, 100, 64, 100, 64, 100, 64, 100};
        m_wndTotals.Setup(formats, widths, 10, 1);
        const UINT labels[5] = {37420, 37421, 37422, 37423, 37424};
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

void CViewMatch::Relayout(int cx, int cy)
{
    if (!IsStockView() || m_wndTotals.GetSafeHwnd() == NULL)
    {
        CViewTitleListView::Relayout(cx, cy);
        return;
    }
    CRect rc(0, 0, cx, cy);
    ExcludeFooter(rc);
    CRect rcTotals;
    m_wndTotals.GetWindowRect(&rcTotals);
    const int h = rcTotals.Height();
    m_wndTotals.SetWindowPos(NULL, 0, rc.bottom - h, cx, h, SWP_NOZORDER | SWP_NOACTIVATE);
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
    CViewTitleListView::Relayout(cx, rc.bottom - h + GetFooterHeight());
}

void CViewMatch::ClearRows()
{
    CViewTitleListView::ClearRows();
    if (m_wndTotals.GetSafeHwnd() != NULL && m_wndTotals.GetItemCount() > 0)
        SetTotals(0, 0, 0, 0);
}

void CViewMatch::SetTotals(double dBuy, double dSell, double dFee, double dTax)
{
    const double values[5] = {dBuy, dSell, dBuy - dSell, dFee, dTax};
    for (int i = 0; i < 5; ++i)
        m_wndTotals.SetValue(0, 2 * i + 1, values[i], "%.2f");
    AutoFitColumns(&m_wndTotals);
}

namespace {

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

BOOL CViewMatch::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    const int nItem = m_wndList.InsertItem(m_wndList.GetItemCount(), TimeText(pOrder->tOrder, "%Y/%m/%d %H:%M:%S"));
    if (nItem < 0)
        return FALSE;
    CString strSession;
    strSession.LoadString(37145 + pOrder->nTradeType);
    CString strPrice;
    strPrice.Format("%g", pOrder->dPrice);
    const CString cells[9] = {strSession,
                              pOrder->FormatOTString(DealMgr.GetCreditType(), 1),
                              pOrder->FormatSymbolString(0),
                              FormatFigure("%d", pOrder->nVolume, TRUE),
                              strPrice,
                              FormatFigure("%.0f", pOrder->dFillAmount, FALSE),
                              FormatFigure("%.0f", pOrder->dTradeFee, FALSE),
                              FormatFigure("%d", pOrder->nTax, TRUE),
                              pOrder->strOrderNo};
    for (int i = 0; i < 9; ++i)
        m_wndList.SetItemText(nItem, i + 1, cells[i]);
    m_wndList.SetItemData(nItem, (DWORD_PTR)pOrder);
    pOrder->nOwnerIndex = nItem;
    return TRUE;
}

BOOL CViewMatch::AddFutOptRow(COrder* pOrder)
{
    const int nItem = m_wndList.InsertItem(m_wndList.GetItemCount(), TimeText(pOrder->tOrder, "%Y/%m/%d"));
    if (nItem < 0)
        return FALSE;
    CString strSide;
    if (pOrder->cSide == 'B' || pOrder->cSide == 'S')
        strSide.LoadString(pOrder->cSide == 'B' ? 37143 : 37144);
    CString strPrice;
    strPrice.Format("%g", pOrder->dPrice);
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
    for (int i = 0; i < 9; ++i)
        m_wndList.SetItemText(nItem, i + 1, cells[i]);
    m_wndList.SetItemData(nItem, (DWORD_PTR)pOrder);
    pOrder->nOwnerIndex = nItem;
    return TRUE;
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
    CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    if (call.pTS == NULL)
        return 0;
    KRP_QUERY_INFO info = {(INT32)KNGetServerDate(), 4};
    if (!KRPRequest_QueryMatch(call.pTS, &call.pRequest, &info) || !call.Run(this))
        return 0;
    KRPQueryMatchResult typed;
    if (!KRPResult_QueryMatch(call.pResult, &typed))
        return 0;
    ShowResultTime(typed.GetTime());
    ClearRows();
    double dBuy = 0, dSell = 0, dFee = 0, dTax = 0;
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        const KRP_QUERYMATCH_RECORD* pRecord = typed.GetRecord(i);
        if (pRecord == NULL)
            continue;
        std::unique_ptr<COrder> pOrder(new COrder);
        pOrder->nDealKind = KR_DEAL_STOCK;
        pOrder->ImportMatchResData(pRecord);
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
    const int nSel = m_wndKinds.GetSafeHwnd() != NULL ? m_wndKinds.GetCurSel() : -1;
    if (nSel < 0)
        return 0;
    CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    if (call.pTS == NULL)
        return 0;
    KRP_TFX_QUERY_INFO info = {0, CViewBase::ConvertTradeType((int)m_wndKinds.GetItemData(nSel))};
    if (!KRPRequest_TFXQueryMatch(call.pTS, &call.pRequest, &info) || !call.Run(this))
        return 0;
    KRPTFXQueryMatchResult typed;
    if (!KRPResult_TFXQueryMatch(call.pResult, &typed))
        return 0;
    ShowResultTime(typed.GetTime());
    ClearRows();
    for (int i = 0; i < typed.GetCount(); ++i)
    {
        std::unique_ptr<COrder> pOrder(new COrder);
        if (!pOrder->ImportFutOptQueryMatchData(typed.GetRecord(i)))
            continue;
        if (AddFutOptRow(pOrder.get()))
            pOrder.release();
    }
    AutoFitColumns(&m_wndList);
    return 1;
}
