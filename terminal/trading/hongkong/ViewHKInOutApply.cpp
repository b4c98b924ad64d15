// The Hong Kong fund withdrawal application.
#include "ViewHKInOutApply.h"

#include <AppMessages.h>
#include <KNProxyApi.h>
#include <Order.h>
#include <ovTrade.h>

#include <cstdlib>
#include <new>

#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "QueryBusyGuard.h"
#include "StockTLRQueryRec.h"
#include "ViewFormTemplate.h"
#include "ViewGridOrders.h"
#include "ViewHistory.h"

IMPLEMENT_DYNCREATE(CViewHKInOutApply, CViewTitleReport)

BEGIN_MESSAGE_MAP(CViewHKInOutApply, CViewTitleReport)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_WITHDRAW_APPLY, OnWithdrawApply)
END_MESSAGE_MAP()

#define WITHDRAW_COLUMN(item, caption, width, sortable, align)                                                         \
    {RUNTIME_CLASS(COvtReportCol), item, caption, width, -1, sortable, align, FALSE, TRUE, TRUE}

const VIEW_GRID_COLUMN g_viewHKInOutApplyColumns[6] = {
    WITHDRAW_COLUMN(0, 57940, 130, TRUE, 0), WITHDRAW_COLUMN(1, 57941, 170, TRUE, 0),
    WITHDRAW_COLUMN(2, 57942, 96, TRUE, 2),  WITHDRAW_COLUMN(3, 57943, 64, TRUE, 0),
    WITHDRAW_COLUMN(4, 57944, 90, TRUE, 0),  WITHDRAW_COLUMN(5, 57945, 38, FALSE, 1),
};

namespace {

// Adapts the request builder to the callback shape the account query helper expects. The unnamed
// parameter is unused because this query takes no parameters; RunQuery passes NULL for it.
BOOL QueryWithdrawRequest(IKRTradeObj* pTS, ITSRequest** ppRequest, const void*)
{
    return KRPRequest_HKQueryWithdraw(pTS, ppRequest);
}

} // namespace

// Picks the text for a refused request. A message found by XferErrorCode takes precedence;
// otherwise the second text is followed by the first in brackets, so "E1" and "Denied" give
// "Denied(E1)". If both are empty, strMessage is returned as XferErrorCode left it, and the
// callers substitute a general text when it is empty.
CString ViewWithdrawRefusal(int nCode, LPCTSTR pszFirst, LPCTSTR pszSecond)
{
    CString strMessage;
    if (CDealMgr::XferErrorCode(nCode, strMessage))
        return strMessage;
    const CString strFirst = pszFirst != NULL ? pszFirst : "";
    const CString strSecond = pszSecond != NULL ? pszSecond : "";
    if (!strFirst.IsEmpty() || !strSecond.IsEmpty())
        strMessage.Format("%s(%s)", (LPCTSTR)strSecond, (LPCTSTR)strFirst);
    return strMessage;
}

// Returns the name of the first entry whose code matches, skipping null entries. An unknown code
// gives an empty name, not the code itself.
CString ViewWithdrawCurrencyName(const CArray<CCurrencyInfo*, CCurrencyInfo*>& currencies, LPCTSTR pszId)
{
    for (INT_PTR i = 0; i < currencies.GetSize(); ++i)
        if (currencies[i] != NULL && currencies[i]->m_strCode == pszId)
            return currencies[i]->m_strName;
    return CString();
}

// Builds an order from one result record, using the import method the caller picks. Null means a
// null record, a failed allocation or a failed import; otherwise the caller owns the order.
COrder* ViewWithdrawOrderOf(const KRP_HKQueryWithdrawInfo* pRecord, BOOL (COrder::*pImport)(const KRP_HKQueryWithdrawInfo*),
                            const CArray<CCurrencyInfo*, CCurrencyInfo*>& currencies)
{
    if (pRecord == NULL)
        return NULL;
    COrder* pOrder = new (std::nothrow) COrder;
    if (pOrder == NULL)
        return NULL;
    if (!(pOrder->*pImport)(pRecord))
    {
        delete pOrder;
        return NULL;
    }
    // The lookup reads the order's own strCurrencyID, so it has to come after the import.
    pOrder->strCurrencyName = ViewWithdrawCurrencyName(currencies, pOrder->strCurrencyID);
    return pOrder;
}

CViewHKInOutApply::CViewHKInOutApply() : CViewTitleReport(IDD_VIEW_HKINOUTAPPLY)
{
    SetAutoQuery(TRUE);
}

CViewHKInOutApply::~CViewHKInOutApply()
{
}

void CViewHKInOutApply::SetViewData(int nCode)
{
    m_nViewData = nCode;
    SetTitle("出金申請");
}

// Attaches the member controls to their dialog items. A control already attached or absent from
// the dialog is skipped, which is why the other methods test GetSafeHwnd before using one. The
// amount box is attached separately in OnInitialUpdate.
void CViewHKInOutApply::CreateTitleControls()
{
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
    const struct
    {
        CWnd* pWnd;
        UINT nId;
    } controls[] = {{&m_wndCurrencies, IDC_WITHDRAW_CURRENCY},
                    {&m_btnApply, IDC_WITHDRAW_APPLY},
                    {&m_wndAmountCaption, IDC_WITHDRAW_AMOUNT_CAPTION},
                    {&m_wndCurrencyCaption, IDC_WITHDRAW_CURRENCY_CAPTION}};
    for (const auto& c : controls)
        if (c.pWnd->GetSafeHwnd() == NULL && GetDlgItem(c.nId) != NULL)
            c.pWnd->SubclassDlgItem(c.nId, this);
}

// Returning -1 makes window creation fail, both when the base class fails and when the columns
// cannot be set up.
int CViewHKInOutApply::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewTitleReport::OnCreate(lpcs) == -1)
        return -1;
    if (m_btnApply.GetSafeHwnd() != NULL)
        m_btnApply.SetXButtonStyle(0x1010, FALSE);
    // The count must stay equal to the length of g_viewHKInOutApplyColumns, so change both
    // together when adding or removing a column.
    if (!SetupColumns(g_viewHKInOutApplyColumns, 6))
        return -1;
    for (CColorStatic* pCaption : {&m_wndAmountCaption, &m_wndCurrencyCaption})
        if (pCaption->GetSafeHwnd() != NULL)
        {
            pCaption->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
            pCaption->SetBkColor(0);
        }
    if (m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->SetFocus();
    return 0;
}

void CViewHKInOutApply::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    FillCurrencyCombo();
    if (m_wndAmount.GetSafeHwnd() == NULL && GetDlgItem(IDC_WITHDRAW_AMOUNT) != NULL)
        m_wndAmount.SubclassDlgItem(IDC_WITHDRAW_AMOUNT, this);
}

// Frees the currency objects the combo items own. It needs a live combo window, because the
// pointers are kept in the item data and nowhere else in this view.
void CViewHKInOutApply::FreeCurrencyCombo()
{
    if (m_wndCurrencies.GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < m_wndCurrencies.GetCount(); ++i)
        delete (CCurrencyInfo*)m_wndCurrencies.GetItemDataPtr(i);
    // The items must go together with their objects, or they would keep pointers to freed memory
    // that FillRows and OnWithdrawApply read.
    m_wndCurrencies.ResetContent();
}

// Reloads the combo with the currencies of the active service. Without a combo or a service id it
// returns before freeing anything, so the earlier entries stay.
void CViewHKInOutApply::FillCurrencyCombo()
{
    const CString strService = DealMgr.GetActServiceTSID();
    if (m_wndCurrencies.GetSafeHwnd() == NULL || strService.IsEmpty())
        return;
    FreeCurrencyCombo();
    CArray<CCurrencyInfo*, CCurrencyInfo*> currencies;
    DealMgr.GetSupportCurrency(strService, currencies);
    for (INT_PTR i = 0; i < currencies.GetSize(); ++i)
    {
        CCurrencyInfo* pInfo = currencies[i];
        // A null entry and a failed AddString both give a negative index. The object then has no
        // item to own it and is deleted on the spot.
        const int nItem = pInfo != NULL ? m_wndCurrencies.AddString(pInfo->m_strName) : -1;
        if (nItem < 0)
        {
            delete pInfo;
            continue;
        }
        // From here the item owns the object until FreeCurrencyCombo. The index must be the one
        // AddString returned, since a sorted combo may insert anywhere.
        m_wndCurrencies.SetItemDataPtr(nItem, pInfo);
    }
    if (m_wndCurrencies.GetCount() > 0)
        m_wndCurrencies.SetCurSel(0);
}

void CViewHKInOutApply::OnQuery()
{
    if (!ViewIsQueryEnabled(*this))
        return;
    // The guard on the apply button lasts until this method returns, so it covers the whole
    // account query.
    CQueryBusyGuard apply(&m_btnApply);
    QuerySelectedAccount();
}

// Fetches the withdrawal list and shows it. A failed query returns 0 before FillRows, so this
// method leaves the rows already on screen alone.
int CViewHKInOutApply::RunQuery()
{
    ITSResultHKQueryWithdraw typed;
    if (!ViewAskAccountQuery<void, ITSResultHKQueryWithdraw>(*this, QueryWithdrawRequest, NULL, KRPResult_HKQueryWithdraw,
                                                             typed))
        return 0;
    ShowResultTime(typed.GetTime());
    return FillRows(typed);
}

// Replaces the grid's rows with one for each record that can be imported. A record that fails is
// dropped without stopping the rest, and the result is 1 even when no row was added.
int CViewHKInOutApply::FillRows(const ITSResultHKQueryWithdraw& result)
{
    ClearRows();
    CArray<CCurrencyInfo*, CCurrencyInfo*> currencies;
    // The array borrows the combo's pointers for name lookups and must not delete them. Without a
    // combo it stays empty, and the orders get empty currency names.
    for (int i = 0; m_wndCurrencies.GetSafeHwnd() != NULL && i < m_wndCurrencies.GetCount(); ++i)
        currencies.Add((CCurrencyInfo*)m_wndCurrencies.GetItemDataPtr(i));
    for (int i = 0; i < result.GetCount(); ++i)
    {
        COrder* pOrder = ViewWithdrawOrderOf(result.GetRecord(i), &COrder::ImportHistWithdrawApplyResData, currencies);
        if (pOrder == NULL)
            continue;
        pOrder->strSymbolName = pOrder->strCurrencyName;
        // AddWithdrawRow takes the order over only when it succeeds; after FALSE it still belongs
        // to this loop.
        if (!AddWithdrawRow(pOrder))
            delete pOrder;
    }
    ViewAutoFitReportColumns(m_pGrid);
    // Records added with AddRecord do not appear as rows until the report control is populated, so
    // one call after the loop covers them all.
    m_pGrid->Populate();
    return 1;
}

// Adds a grid row for the order. On FALSE nothing was added and the caller must still delete the
// order.
BOOL CViewHKInOutApply::AddWithdrawRow(COrder* pOrder)
{
    if (pOrder == NULL || m_pGrid->GetSafeHwnd() == NULL)
        return FALSE;
    OVT_REC_BUTTON button = {ID_ROW_WITHDRAW_CANCEL, 6, TRUE, FALSE, CRect()};
    CPtrArray buttons;
    // The lowest bit of nActionFlags decides whether the row gets a cancel button: flags of 3 give
    // one, flags of 2 do not.
    if ((pOrder->nActionFlags & 1) != 0)
        buttons.Add(&button);
    CWithdrawQueryRec* pRow = new (std::nothrow) CWithdrawQueryRec(&buttons, pOrder);
    if (pRow == NULL)
        return FALSE;
    m_pGrid->AddRecord(pRow);
    return TRUE;
}

// Shared path for applying and cancelling: make builds the request, Run sends it and read parses
// the reply. strMessage is filled only when the reply carries a nonzero result code; the other
// failures leave it untouched, and the callers then show their general text.
template <class Make, class Read>
BOOL CViewHKInOutApply::SendWithdrawRequest(Make make, Read read, CString& strMessage)
{
    CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    // The order of the tests matters: make needs a trade object, and Run needs the request that
    // make stored.
    if (call.pTS == NULL || !make(call.pTS, &call.pRequest) || call.pRequest == NULL || !call.Run(this, 0))
        return FALSE;
    const int nCode = call.pResult->GetResultCode();
    if (nCode != 0)
    {
        strMessage = ViewWithdrawRefusal(nCode, call.pResult->GetErrorCode(), call.pResult->GetDescription());
        return FALSE;
    }
    ITSResultHKWithdraw typed;
    // The parsed reply is discarded; the callers need only know whether it could be read.
    return read(call.pResult, &typed);
}

// Checks the amount, asks for confirmation, confirms the account and then sends the application.
// Each early return comes before anything has been sent.
void CViewHKInOutApply::OnWithdrawApply()
{
    if (m_btnApply.GetSafeHwnd() == NULL || !m_btnApply.IsWindowEnabled())
        return;
    // Both guards live until the method returns, so they span the confirmation box as well as the
    // request.
    CQueryBusyGuard apply(&m_btnApply);
    CQueryBusyGuard query(&m_btnQuery);
    CString strAmount;
    if (m_wndAmount.GetSafeHwnd() != NULL)
        m_wndAmount.GetWindowText(strAmount);
    strAmount.Trim();
    const double dAmount = strAmount.IsEmpty() ? 0.0 : strtod(strAmount, NULL);
    // Written as a negated test so that a NaN is refused along with zero, negative amounts and
    // text that does not start with a number, which strtod turns into 0.
    if (strAmount.IsEmpty() || !(dAmount > 0.0))
    {
        ShowMessage(this, "請輸入申請金額", 0);
        if (m_wndAmount.GetSafeHwnd() != NULL)
        {
            m_wndAmount.SetFocus();
            m_wndAmount.SetSel(0, -1);
            m_wndAmount.SendMessage(EM_SCROLLCARET);
        }
        return;
    }
    if (ShowMessage(this, "確定辦理出金申請?", 0x24) != IDYES)
        return;
    // The selected account is passed on again just before sending, with -1 standing for a missing
    // account box. A refusal ends the method without a further message here.
    if (!OnAccountSelected(m_wndAccounts.GetSafeHwnd() != NULL ? m_wndAccounts.GetCurSel() : -1, TRUE))
        return;
    CString strMessage;
    const int nSel = m_wndCurrencies.GetSafeHwnd() != NULL ? m_wndCurrencies.GetCurSel() : -1;
    const CCurrencyInfo* pCurrency = nSel >= 0 ? (const CCurrencyInfo*)m_wndCurrencies.GetItemDataPtr(nSel) : NULL;
    // GetItemDataPtr reports failure as -1 rather than null, so both values must be ruled out
    // before the pointer is used.
    if (pCurrency != NULL && pCurrency != (const CCurrencyInfo*)-1)
    {
        KRP_HKWithdrawParam param = {};
        param.dAmount = dAmount;
        KRSetText(param.szCurrency, pCurrency->m_strCode);
        param.nDate = (INT32)KNGetServerDate();
        if (SendWithdrawRequest([&](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKWithdraw(pTS, pp, &param); },
                                KRPResult_HKWithdraw, strMessage))
        {
            ShowMessage(this, "出金申請己送出", 0x40);
            // Queries again so that the list can show the new application.
            PostQuery();
            return;
        }
    }
    // Reached when no currency is selected as well as when sending fails. In the first case
    // strMessage is empty and the general text appears.
    ShowMessage(this, strMessage.IsEmpty() ? CString("出金申請失敗") : strMessage, 0x10);
}

// Asks for confirmation and sends the cancellation of one application. It returns 1 only on
// success; refreshing the list is left to the caller.
int CViewHKInOutApply::CancelWithdraw(COrder* pOrder)
{
    CQueryBusyGuard apply(&m_btnApply);
    CQueryBusyGuard query(&m_btnQuery);
    if (ShowMessage(this, "確定取消出金申請?", 0x24) != IDYES)
        return 0;
    if (!OnAccountSelected(m_wndAccounts.GetSafeHwnd() != NULL ? m_wndAccounts.GetCurSel() : -1, TRUE))
        return 0;
    CString strMessage;
    if (pOrder != NULL)
    {
        KRP_HKWithdrawCancelParam param = {};
        // The order number comes from the order's nVolume. The request field is a double, which
        // holds whole numbers exactly up to 2 to the power of 53.
        param.dOrderNo = (double)pOrder->nVolume;
        KRSetText(param.szCurrency, pOrder->strCurrencyID);
        param.nDate = (INT32)KNGetServerDate();
        KRSetText(param.szText1, pOrder->strNetworkNo);
        KRSetText(param.szText2, pOrder->strReference);
        if (SendWithdrawRequest(
                [&](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKWithdrawCancel(pTS, pp, &param); },
                KRPResult_HKWithdrawCancel, strMessage))
        {
            ShowMessage(this, "取消申請成功", 0x40);
            return 1;
        }
    }
    ShowMessage(this, strMessage.IsEmpty() ? CString("取消申請失敗") : strMessage, 0x10);
    return 0;
}

// Handles clicks on a row's cancel button and passes other notifications to the base class.
BOOL CViewHKInOutApply::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_GRID && (int)pHdr->code == OVT_NM_BUTTONCLICK)
    {
        XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)lParam;
        CWithdrawQueryRec* pRow = pNotify->pRow != NULL ? DYNAMIC_DOWNCAST(CWithdrawQueryRec, pNotify->pRow->GetRecord()) : NULL;
        // For this notification pt.x is compared with a button id, not used as a coordinate.
        if (pRow != NULL && pNotify->pt.x == ID_ROW_WITHDRAW_CANCEL)
        {
            // The list is queried again only after a successful cancellation. The click counts as
            // handled either way, so the base class does not see it.
            if (CancelWithdraw(pRow->GetOrder()) == 1)
                PostQuery();
            *pResult = 1;
            return TRUE;
        }
    }
    return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

void CViewHKInOutApply::OnDestroy()
{
    // Both cleanups run before the base class's handler, while the child windows still exist;
    // FreeCurrencyCombo would otherwise return early and leave the currency objects allocated.
    ClearRows();
    FreeCurrencyCombo();
    CViewTitleReport::OnDestroy();
}
