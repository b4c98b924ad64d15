// The Hong Kong withdrawal history.
#include "ViewHKInOutQuery.h"

#include <AppMessages.h>
#include <Order.h>
#include <ovTrade.h>

#include <ctime>
#include <new>

#include "QueryBusyGuard.h"
#include "ViewHKInOutApply.h"
#include "ViewHistory.h"

IMPLEMENT_DYNCREATE(CViewHKInOutQuery, CViewTitleListView)

BEGIN_MESSAGE_MAP(CViewHKInOutQuery, CViewTitleListView)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
END_MESSAGE_MAP()

const VIEW_LIST_COLUMN g_viewHKInOutQueryColumns[5] = {
    {57940, 0, 130}, {57941, 0, 170}, {57942, 1, 96}, {57943, 0, 64}, {57944, 0, 90},
};

CViewHKInOutQuery::CViewHKInOutQuery() : CViewTitleListView(IDD_VIEW_HKINOUTQUERY)
{
}

// The code is only stored here; the title is the same for every value.
void CViewHKInOutQuery::SetViewData(int nCode)
{
    m_nViewData = nCode;
    SetTitle("歷史出金查詢");
}

// ViewCreateHistoryForm receives m_wndUntil by reference, which is why OnCreate tests that label's
// window before colouring it.
void CViewHKInOutQuery::CreateTitleControls()
{
    ViewCreateHistoryForm(*this, m_wndUntil);
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
    CViewTitleListView::CreateTitleControls();
}

int CViewHKInOutQuery::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewTitleBase::OnCreate(lpcs) == -1)
        return -1;
    if (m_wndUntil.GetSafeHwnd() != NULL)
    {
        m_wndUntil.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        m_wndUntil.SetBkColor(0);
    }
    return 0;
}

// COvtView sends WM_INITIALUPDATE each time a tab is activated, so this runs repeatedly for one
// view. The missing header window marks the first run, and it is tested before the base call; the
// columns are therefore set up once and the rows survive a tab switch.
void CViewHKInOutQuery::OnInitialUpdate()
{
    const BOOL bFirst = m_wndHeader.GetSafeHwnd() == NULL;
    CViewTitleBase::OnInitialUpdate();
    if (bFirst)
    {
        SetupColumns(g_viewHKInOutQueryColumns, 5);
        CRect rc;
        GetClientRect(&rc);
        Relayout(rc.Width(), rc.Height());
    }
}

void CViewHKInOutQuery::OnQuery()
{
    // The date range is checked first, and a refused range ends the click before the query state
    // is looked at.
    if (!ViewCheckDateRange(this) || !ViewIsQueryEnabled(*this))
        return;
    QuerySelectedAccount();
}

// Asks for the withdrawals between the two picker dates. When no answer is obtained it returns 0
// before FillRows, so the rows and the time already shown stay as they were.
int CViewHKInOutQuery::RunQuery()
{
    const KRP_HKQueryWithdrawParam range = {ViewPickerDate(this, IDC_HISTORY_FROM), ViewPickerDate(this, IDC_HISTORY_TO)};
    ITSResultHKQueryHistWithdraw typed;
    if (!ViewAskAccountQuery<KRP_HKQueryWithdrawParam, ITSResultHKQueryHistWithdraw>(
            *this, KRPRequest_HKQueryHistWithdraw, &range, KRPResult_HKQueryHistWithdraw, typed))
        return 0;
    ShowResultTime(typed.GetTime());
    return FillRows(typed);
}

// Rebuilds the list from one answer. The currency records are fetched once for all rows and belong
// to this method, which deletes them after the loop because every order's currency is looked up in
// them.
int CViewHKInOutQuery::FillRows(const ITSResultHKQueryHistWithdraw& result)
{
    ClearRows();
    CArray<CCurrencyInfo*, CCurrencyInfo*> currencies;
    const CString strService = DealMgr.GetActServiceTSID();
    // Without an active service the array stays empty, and a row then shows the currency id
    // instead of a name.
    if (!strService.IsEmpty())
        DealMgr.GetSupportCurrency(strService, currencies);
    for (int i = 0; i < result.GetCount(); ++i)
    {
        COrder* pOrder = ViewWithdrawOrderOf(result.GetRecord(i), &COrder::ImportHistWithdrawQueResData, currencies);
        // A null order is a record that could not be imported and is skipped. AddOrderRow takes
        // the order over only when it returns TRUE; otherwise it must be deleted here or it would
        // leak.
        if (pOrder != NULL && !AddOrderRow(pOrder))
            delete pOrder;
    }
    for (INT_PTR i = 0; i < currencies.GetSize(); ++i)
        delete currencies[i];
    AutoFitColumns(&m_wndList);
    return 1;
}

BOOL CViewHKInOutQuery::AddOrderRow(COrder* pOrder)
{
    if (pOrder == NULL || m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    CString strTime;
    // A zero order time, or one localtime cannot convert, leaves the first cell blank.
    if (pOrder->tOrder != 0)
    {
        char szTime[32] = "";
        const struct tm* pTm = localtime(&pOrder->tOrder);
        if (pTm != NULL)
            strftime(szTime, sizeof(szTime), "%Y/%m/%d %H:%M:%S", pTm);
        strTime = szTime;
    }
    const int nItem = m_wndList.InsertItem(m_wndList.GetItemCount(), strTime);
    if (nItem < 0)
        return FALSE;
    CString strAmount;
    // The withdrawn amount is carried in the order's dPrice. An amount of 1500 becomes "1500.00"
    // before ConvertNumber formats it.
    strAmount.Format("%.2f", pOrder->dPrice);
    m_wndList.SetItemText(nItem, 1, pOrder->strAccountID);
    m_wndList.SetItemText(nItem, 2, COrder::ConvertNumber(strAmount, -1));
    m_wndList.SetItemText(nItem, 3, !pOrder->strCurrencyName.IsEmpty() ? pOrder->strCurrencyName : pOrder->strCurrencyID);
    m_wndList.SetItemText(nItem, 4, pOrder->strStatusText);
    // From here on the list item holds the order and the order knows its item. Every failing
    // return lies above this point, so FALSE means no item refers to the order.
    m_wndList.SetItemData(nItem, (DWORD_PTR)pOrder);
    pOrder->nOwnerIndex = nItem;
    return TRUE;
}
