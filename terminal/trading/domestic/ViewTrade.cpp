// CViewTrade: the quick order view on the trading library's trade bar.
#include "ViewTrade.h"

#include <Order.h>
#include <XTPPropExchangeXMLNode.h>

#include <memory>

#include "AppMessages.h"
#include "OvtView.h"
#include "PendingOrderStore.h"
#include "TradeTags.h"
#include "ViewGridOrders.h"

// Hosts the trade bar as a view and passes orders between it and the trading service. The three
// classes share the code and differ mainly in the deal kind they give the bar. Notices from the
// bar enter through OnTradeBarNotice, which submits an order, reloads the accounts after a service
// change or switches the footer. Orders from outside enter through ApplyOrder, which fills the
// active form. The bar's window is made in OnCreate, so code that can run earlier tests its handle
// first.
IMPLEMENT_DYNCREATE(CViewTrade, CViewBase)
IMPLEMENT_DYNCREATE(CViewTradeFutOpt, CViewTrade)
IMPLEMENT_DYNCREATE(CViewHKTrade, CViewTrade)

BEGIN_MESSAGE_MAP(CViewTrade, CViewBase)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_OVT_TRADEBAR, OnTradeBarNotice)
END_MESSAGE_MAP()

namespace {
// Codes of message 1335.
const WPARAM kViewTradeSend = (WPARAM)-1;
// A notice with lParam 0 is ignored for this code.
const WPARAM kViewTradeServiceChanged = (WPARAM)-5;
// lParam is the CTradeDlg that is now active, or 0, which is ignored.
const WPARAM kViewTradeFormChanged = (WPARAM)-7;
// Strings of the failures before sending.
const UINT kViewTradeNoDate = 37020;
const UINT kViewTradePaused = 37021;
} // namespace

CViewTrade::CViewTrade() : CViewTrade(KR_DEAL_STOCK, 0) {}

CViewTrade::CViewTrade(int nDealKind, int nBatchMode) : CViewTrade(IDD_VIEW_TRADE, nDealKind, nBatchMode) {}

// The other constructors end here, so the deal kind and batch mode are set before OnCreate creates
// the bar's window.
CViewTrade::CViewTrade(UINT nIDTemplate, int nDealKind, int nBatchMode) : CViewBase(nIDTemplate)
{
    m_wndTradeBar.SetTrade(nDealKind);
    m_wndTradeBar.SetBatchMode(nBatchMode);
}

CViewTrade::~CViewTrade() {}

CViewTradeFutOpt::CViewTradeFutOpt() : CViewTrade(KR_DEAL_FUTURES, 0) {}

CViewHKTrade::CViewHKTrade() : CViewTrade(KR_DEAL_OVERSEA, 0) {}

void CViewTrade::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    // -1 is stored but leaves the form untouched.
    if (nTradeType == -1)
        return;
    CTradeDlg* pForm = m_wndTradeBar.GetActiveTradeDlg();
    // The form may belong to another deal kind after ChangeTrade; the trade type and credit
    // selection apply to securities forms alone.
    if (pForm != NULL && pForm->GetTradeKind() == KR_DEAL_STOCK)
    {
        pForm->SetTradeType(nTradeType);
        pForm->SetCreditSel(DealMgr.GetCreditType());
    }
}

void CViewHKTrade::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    // The market information is set up before the form builds its market options.
    m_wndTradeBar.SetupOverseaMarketInfo(DealMgr);
    CTradeDlg* pForm = m_wndTradeBar.GetActiveTradeDlg();
    if (pForm != NULL && pForm->GetTradeKind() == KR_DEAL_OVERSEA)
        pForm->SetupMarketOption();
}

void CViewTrade::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL)
        return;
    // A stored bar replaces the one stored before (readers take the first).
    if (!pPX->IsLoading())
        ViewRemoveSections(pPX, TAG_TradeBar);
    // GetSection returns a new node that the caller must delete, which the smart pointer does on
    // leaving.
    std::unique_ptr<CXTPPropExchangeXMLNode> section(pPX->GetSection(TAG_TradeBar));
    if (section != nullptr)
        m_wndTradeBar.DoPropExchange(section.get());
}

// Empties and resets the active form in either case, then adds accounts only for a connected
// service that is found. After a disconnect the form is therefore left without accounts.
void CViewTrade::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    CTradeDlg* pForm = GetSafeHwnd() != NULL ? m_wndTradeBar.GetActiveTradeDlg() : NULL;
    if (pForm == NULL)
        return;
    pForm->ClearAccounts();
    pForm->ResetForm(bConnected, NULL);
    if (!bConnected)
        return;
    const CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.FindTradeService(pszServiceId));
    if (pService == NULL)
        return;
    const INT_PTR nCount = pService->m_accounts.GetSize();
    // Only the last account is added with TRUE: three accounts pass FALSE, FALSE, TRUE.
    for (INT_PTR i = 0; i < nCount; ++i)
        pForm->AddAccount(pService->m_accounts[i], i == nCount - 1);
}

void CViewTrade::PaintView()
{
    CViewBase::PaintView();
}

int CViewTrade::ChangeTrade(int nDealKind)
{
    // A bar already on this kind is left alone, and the result is 1 either way.
    if (m_wndTradeBar.GetTrade() != nDealKind)
        m_wndTradeBar.ChangeTrade(nDealKind);
    return 1;
}

int CViewTrade::ApplyOrder(COrder* pOrder)
{
    if (pOrder == NULL)
        return 0;
    // The kind is switched before the form is fetched, because the active form can change with it.
    ChangeTrade(pOrder->nDealKind);
    CTradeDlg* pForm = m_wndTradeBar.GetActiveTradeDlg();
    if (pForm == NULL)
        return 0;
    pForm->ResetForm(TRUE, pOrder);
    return 1;
}

// Unlike the query view, this climbs the whole parent chain when the owner is not the host.
COvtView* CViewTrade::FindHost() const
{
    CWnd* pOwner = GetOwner();
    if (COvtView* pHost = DYNAMIC_DOWNCAST(COvtView, pOwner))
        return pHost;
    for (CWnd* pWnd = GetParent(); pWnd != NULL; pWnd = pWnd->GetParent())
        if (COvtView* pHost = DYNAMIC_DOWNCAST(COvtView, pWnd))
            return pHost;
    return NULL;
}

// Sends a copy of the order and returns SendOrder's result, or 0 if a check stops it beforehand.
// With a grid the outcome goes to its rows; without one it is written back into pOrder, so the
// caller's order must outlive the call.
int CViewTrade::SubmitOrder(COrder* pOrder, COvtReportCtrl* pGrid)
{
    if (pOrder == NULL)
        return 0;
    if (DealMgr.GetOrderTDate(pOrder) == 0)
    {
        ShowMessageId(this, kViewTradeNoDate, MB_OK);
        return 0;
    }
    if ((pOrder->nFlags & ORDER_OPT_PAUSED) != 0)
    {
        ShowMessageId(this, kViewTradePaused, MB_OK);
        return 0;
    }
    CArray<COrder*, COrder*> orders;
    orders.Add(new COrder(*pOrder));
    BOOL bShowQuery = FALSE;
    CFrameWnd* pMain = GetTopLevelFrame();
    const int nResult = DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, pMain);
    if (pGrid != NULL)
    {
        // The outcome goes to the grid row the order came from.
        if (!ViewUpdateRowsFromOrders(pGrid, orders))
            return 0;
    }
    else
    {
        // The bar's own order now carries the outcome.
        *pOrder = *orders[0];
        // Without a grid the copy is still owned here, so it is deleted once its outcome has been
        // taken over.
        delete orders[0];
        orders.RemoveAll();
    }
    // The query view is notified only for a nonzero result for which SendOrder also set
    // bShowQuery.
    if (nResult == 0 || !bShowQuery)
        return nResult;
    ViewPostOrderToQueryView(FindHost(), pMain, *pOrder);
    return nResult;
}

LRESULT CViewTrade::OnTradeBarNotice(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kViewTradeSend)
        return SubmitOrder((COrder*)lParam, NULL);
    if (wParam == kViewTradeServiceChanged)
    {
        if (lParam != 0)
        {
            // States 2 and 3 count as connected; any other state clears the form and adds no
            // accounts.
            const int nState = DealMgr.TradeConnState();
            OnServiceChanged(DealMgr.GetActServiceTSID(), nState == 2 || nState == 3);
        }
        return 0;
    }
    if (wParam == kViewTradeFormChanged)
    {
        // The form's index is added to the base footer id, so index 2 loads the footer two ids
        // above it.
        if (lParam != 0)
            LoadFooter(GetFooterId() + (UINT)((const CTradeDlg*)lParam)->GetFooterIndex());
        return 0;
    }
    return 0;
}

int CViewTrade::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewBase::OnCreate(lpcs) == -1)
        return -1;
    m_wndTradeBar.EnableIndicator(m_bIndicator);
    // If the bar cannot be created the view still opens, and OnSize and OnInitialUpdate then skip
    // the bar.
    if (m_wndTradeBar.TradeBarCreate(this))
        m_wndTradeBar.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CViewTrade::OnSize(UINT nType, int cx, int cy)
{
    CViewBase::OnSize(nType, cx, cy);
    if (m_wndTradeBar.GetSafeHwnd() == NULL)
        return;
    // The bar follows the view's width but keeps its own height, read from its current window.
    CRect rc;
    m_wndTradeBar.GetWindowRect(&rc);
    m_wndTradeBar.SetWindowPos(NULL, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTrade::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // Focus stays with the view: no child takes it from here.
}

void CViewTrade::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CViewBase::OnShowWindow(bShow, nStatus);
}

void CViewTrade::OnInitialUpdate()
{
    CViewBase::OnInitialUpdate();
    if (m_wndTradeBar.GetSafeHwnd() != NULL)
    {
        m_wndTradeBar.ShowWindow(SW_SHOW);
        m_wndTradeBar.UpdateWindow();
    }
}
