/*
 * Runs a panel with an order grid and a fill grid for one selected account and market. Choosing a
 * market rebuilds both grids and swaps in a matching pair of data sources; choosing an account
 * cancels what runs and starts both sources again. Order answers arrive one by one, and only when
 * both request slots are done are the old rows dropped and the grid sorted and redrawn. Report
 * notices feed the fill grid for the selected account and otherwise queue behind a blinking
 * indicator. Init sets up the grids and subscriptions, and Term takes them back.
 */
#include "QuickQueryCtrl.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <KRProxy2.h>
#include <MsgSymbol.h>
#include <OVSProxyApi.h>
#include <Order.h>

#include "ConnState.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "OvtReportCol.h"
#include "OvtView.h"
#include "OvtReportCtrl.h"
#include "QuickAuthData.h"
#include "QuickMatchData.h"
#include "QuickStockAuthQuery.h"
#include "QuoteDataMgr.h"
#include "ReportRecordParser.h"
#include "AppMessages.h"
#include "TradeInfoCache.h"
#include "UserProfile.h"
#include "XmlPropNode.h"
#include "ovTrade.h"

namespace {

// One column of a grid. Its place in the table becomes the column's item index, which the sources
// use in Find and GetFitColumn, so entries must not be reordered on their own.
struct ColumnDef
{
    int nCaption;   // string id; 0: no caption
    int nWidth;
    BOOL bRight;
    BOOL bHidden;
};

// The first 9 entries serve every market; FillColumns takes the whole table only for overseas.
// Entry 1 holds the action buttons and entry 2 is what SortByTimeDescending sorts by.
const ColumnDef kOrderColumns[] = {
    {51001, 60, FALSE, TRUE}, {0, 19, FALSE, FALSE}, {51003, 60, FALSE, FALSE},
    {51004, 60, FALSE, FALSE}, {51005, 60, FALSE, FALSE}, {51006, 60, TRUE, FALSE},
    {51007, 60, TRUE, FALSE}, {51008, 60, TRUE, FALSE}, {51011, 60, FALSE, FALSE},
    // overseas only
    {51015, 60, FALSE, FALSE}, {51016, 60, FALSE, FALSE}, {51017, 60, FALSE, TRUE},
};
const ColumnDef kFillSecurities[] = {
    {51001, 60, FALSE, TRUE}, {51003, 60, FALSE, FALSE}, {51004, 60, FALSE, FALSE},
    {51005, 60, FALSE, FALSE}, {51006, 60, TRUE, FALSE}, {51009, 60, TRUE, FALSE},
    {51012, 60, TRUE, FALSE}, {51013, 60, TRUE, FALSE}, {51014, 60, TRUE, FALSE},
};
const ColumnDef kFillFutures[] = {
    {51001, 60, FALSE, TRUE}, {51003, 60, FALSE, FALSE}, {51004, 60, FALSE, FALSE},
    {51005, 60, FALSE, FALSE}, {51006, 60, TRUE, FALSE}, {51010, 60, TRUE, FALSE},
    {51013, 60, TRUE, FALSE}, {51014, 60, TRUE, FALSE},
};
const ColumnDef kFillOverseas[] = {
    {51001, 60, FALSE, TRUE}, {51003, 60, FALSE, FALSE}, {51004, 60, FALSE, FALSE},
    {51005, 60, FALSE, FALSE}, {51006, 60, TRUE, FALSE}, {51009, 60, TRUE, FALSE},
    {51012, 60, TRUE, TRUE}, {51013, 60, TRUE, TRUE}, {51014, 60, TRUE, TRUE},
    {51015, 60, FALSE, FALSE}, {51016, 60, FALSE, FALSE},
};

struct LayoutItem
{
    int nRow;
    UINT nID;
    BOOL bShown;
    BOOL bEnabled;
};

// ApplyLayout uses the two flags only to hide and disable: a TRUE leaves the control as it is.
const LayoutItem kLayout[] = {
    {1, IDC_QQ_ORDERS_LABEL, TRUE, TRUE}, {1, IDC_QQ_SECURITIES, FALSE, FALSE},
    {1, IDC_QQ_FUTURES, FALSE, FALSE}, {1, IDC_QQ_OVERSEAS, FALSE, TRUE},
    {1, IDC_QQ_INDICATOR, FALSE, FALSE}, {2, IDC_QQ_ACCOUNT, TRUE, TRUE},
    {2, IDC_QQ_QUERY, TRUE, TRUE}, {2, IDC_QQ_DELETE_ALL, FALSE, FALSE},
    {3, IDC_QQ_ORDER_GRID, TRUE, TRUE}, {4, IDC_QQ_FILLS_LABEL, TRUE, TRUE},
    {5, IDC_QQ_FILL_GRID, TRUE, TRUE},
};

// The order grid over its placeholder (which goes), with the panel's images.
BOOL MakeGrid(CWnd* pPanel, COvtReportCtrl& grid, UINT nPlaceholder)
{
    // The rectangle is read before the placeholder is destroyed, and the placeholder's id is
    // passed on to the grid. Without a placeholder no grid is created.
    CWnd* pHolder = pPanel->GetDlgItem(nPlaceholder);
    if (pHolder == NULL)
        return FALSE;
    CRect rc;
    pHolder->GetWindowRect(&rc);
    pPanel->ScreenToClient(&rc);
    pHolder->DestroyWindow();
    return grid.CreateGrid(pPanel, nPlaceholder, rc, 16, 16, 70);
}

// The time a row is ordered by: the report time of fills, the order time of orders.
time_t RowTime(const CXTPReportRecord* pRecord, BOOL bByReport)
{
    const CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, const_cast<CXTPReportRecord*>(pRecord));
    const COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    return pOrder == NULL ? 0 : bByReport ? pOrder->tReport : pOrder->tOrder;
}

// Whether the window is a trading window switching its views for an order.
BOOL IsOwnerSwitchingForOrder(CWnd* pOwner)
{
    COvtView* pView = DYNAMIC_DOWNCAST(COvtView, pOwner);
    return pView != NULL && pView->IsSwitchingForOrder();
}

// The kind text of the pending notices of a market: "00" securities, "02" overseas, "" futures.
CString MarketKindText(int nMarket)
{
    return nMarket == IDC_QQ_SECURITIES ? "00" : nMarket == IDC_QQ_OVERSEAS ? "02" : "";
}

time_t (*g_pfnNow)() = nullptr;

time_t Now()
{
    return g_pfnNow != nullptr ? g_pfnNow() : time(nullptr);
}

// The indicator: a box of the fill colour inside a frame of the frame colour.
class CIndicatorBox : public CWnd
{
public:
    explicit CIndicatorBox(const CQuickQueryCtrl* pCtrl) : m_pCtrl(pCtrl) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT || message == WM_PRINTCLIENT)
        {
            PAINTSTRUCT ps = {};
            HDC hdc = message == WM_PAINT ? ::BeginPaint(m_hWnd, &ps) : (HDC)wParam;
            CRect rc;
            GetClientRect(&rc);
            CDC* pDC = CDC::FromHandle(hdc);
            pDC->FillSolidRect(&rc, m_pCtrl->GetIndicatorFill());
            CBrush frame(m_pCtrl->GetIndicatorFrame());
            pDC->FrameRect(&rc, &frame);
            if (message == WM_PAINT)
                ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        // The paint code covers the whole client area, so skipping the erase avoids flicker.
        if (message == WM_ERASEBKGND)
            return 1;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    const CQuickQueryCtrl* m_pCtrl;
};

const int kSplitterHeight = 4;
const char kSplitterSetting[] = "QuickQuerySplit";

} // namespace

void CQuickQueryCtrl::SetClock(time_t (*pfnNow)())
{
    g_pfnNow = pfnNow;
}

CQuickQueryCtrl::CQuickQueryCtrl(CWnd* pPanel, CDealMgr* pDeal)
    : m_pPanel(pPanel), m_pDeal(pDeal), m_pOrderGrid(new COvtReportCtrl), m_pFillGrid(new COvtReportCtrl)
{
}

CQuickQueryCtrl::~CQuickQueryCtrl()
{
    for (ITSRequest*& pRequest : m_pRequests)
        if (pRequest != nullptr)
        {
            pRequest->Cancel();
            pRequest->Release();
            pRequest = nullptr;
        }
}

// Hides and disables controls by kLayout, settles the starting market from the radios still
// enabled, and closes the gap of the hidden delete-all button. Init runs it before SetMarketMode,
// which builds the grids for the market chosen here.
void CQuickQueryCtrl::ApplyLayout()
{
    for (const LayoutItem& item : kLayout)
    {
        CWnd* pCtl = m_pPanel->GetDlgItem(item.nID);
        if (pCtl == NULL)
            continue;
        if (!item.bEnabled)
            pCtl->EnableWindow(FALSE);
        if (!item.bShown)
            pCtl->ShowWindow(SW_HIDE);
    }
    CWnd* p1161 = m_pPanel->GetDlgItem(IDC_QQ_SECURITIES);
    CWnd* p1162 = m_pPanel->GetDlgItem(IDC_QQ_FUTURES);
    CWnd* p1163 = m_pPanel->GetDlgItem(IDC_QQ_OVERSEAS);
    // With securities or futures disabled the panel starts in overseas; a disabled overseas radio
    // is tested last and overrides that with securities.
    if ((p1161 != NULL && !p1161->IsWindowEnabled()) || (p1162 != NULL && !p1162->IsWindowEnabled()))
        m_nMarket = IDC_QQ_OVERSEAS;
    if (p1163 != NULL && !p1163->IsWindowEnabled())
        m_nMarket = IDC_QQ_SECURITIES;

    CWnd* pCombo = m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY);
    CWnd* pDelete = m_pPanel->GetDlgItem(IDC_QQ_DELETE_ALL);
    // WS_VISIBLE is the button's own flag. IsWindowVisible would also be FALSE while the panel
    // itself is still hidden.
    if (pCombo != NULL && pQuery != NULL && pDelete != NULL && (pDelete->GetStyle() & WS_VISIBLE) == 0)
    {
        // The query button takes the hidden button's place at the right end; the combo grows to it.
        CRect rcCombo, rcQuery, rcDelete;
        pCombo->GetWindowRect(&rcCombo);
        pQuery->GetWindowRect(&rcQuery);
        pDelete->GetWindowRect(&rcDelete);
        m_pPanel->ScreenToClient(&rcCombo);
        m_pPanel->ScreenToClient(&rcQuery);
        m_pPanel->ScreenToClient(&rcDelete);
        // With the combo at 10 to 100, the query button at 110 to 160 and the delete button at 170
        // to 220, the gap is 10, the query button moves 60 to the right, and the combo becomes 150
        // wide.
        int nGap = rcQuery.left - rcCombo.right;
        rcQuery.OffsetRect(rcDelete.right - rcQuery.right, 0);
        pQuery->MoveWindow(&rcQuery);
        CRect rcDrop;   // the combo's window is its closed height; keep the list's drop height
        ((CComboBox*)pCombo)->GetDroppedControlRect(&rcDrop);
        pCombo->SetWindowPos(NULL, 0, 0, rcQuery.left - nGap - rcCombo.left, rcDrop.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_pPanel->CheckRadioButton(IDC_QQ_SECURITIES, IDC_QQ_OVERSEAS, m_nMarket);
}

void CQuickQueryCtrl::Init()
{
    // Report and login notices come through the quote-data manager; without it nothing works.
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || !pQuotes->AddListener(m_pPanel->GetSafeHwnd()))
        return;
    m_bRegistered = TRUE;
    MakeGrid(m_pPanel, *m_pOrderGrid, IDC_QQ_ORDER_GRID);
    MakeGrid(m_pPanel, *m_pFillGrid, IDC_QQ_FILL_GRID);
    if (m_pOrderGrid->GetSafeHwnd() != NULL)
    {
        CRect rcGrid;
        m_pOrderGrid->GetWindowRect(&rcGrid);
        m_pPanel->ScreenToClient(&rcGrid);
        m_nGridTop = rcGrid.top;
        m_nMarginX = rcGrid.left;
    }
    if (m_pPanel->GetDlgItem(IDC_QQ_INDICATOR) != NULL)
    {
        m_pIndicator.reset(new CIndicatorBox(this));
        if (!m_pIndicator->SubclassDlgItem(IDC_QQ_INDICATOR, m_pPanel))
            m_pIndicator.reset();
    }
    ApplyLayout();
    if (m_pSettings != nullptr)
    {
        CString strSplit;
        m_pSettings->GetAttrStringDef(kSplitterSetting, strSplit, "");
        // Text that is no number parses to 0. Only a share strictly between 0 and 1 is taken;
        // otherwise m_dSplit keeps its value.
        const double d = atof(strSplit);
        if (d > 0.0 && d < 1.0)
            m_dSplit = d;
    }
    SetMarketMode(m_nMarket);
    if (m_pDeal != NULL)
    {
        int nState = m_pDeal->TradeConnState();
        RebuildAccounts(m_pDeal->GetActServiceTSID(), nState == 2 || nState == 3);
    }
    UpdateIndicator();
}

void CQuickQueryCtrl::UpdateIndicator()
{
    // The indicator shows with more than one account or more than one market to choose from.
    int nRadios = 0;
    // Relies on the three radio ids being consecutive, as do the range checks on nRadio.
    for (UINT nID = IDC_QQ_SECURITIES; nID <= IDC_QQ_OVERSEAS; ++nID)
        if (CWnd* p = m_pPanel->GetDlgItem(nID))
            nRadios += p->IsWindowEnabled() ? 1 : 0;
    if (CWnd* pInd = m_pPanel->GetDlgItem(IDC_QQ_INDICATOR))
    {
        BOOL bShow = m_accounts.size() > 1 || nRadios >= 2;
        pInd->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        pInd->EnableWindow(bShow);
    }
}

// Takes back what Init set up and can be called twice: the timers, rows and slots may be empty
// already, and m_bRegistered guards the listener.
void CQuickQueryCtrl::Term()
{
    if (m_pPanel->GetSafeHwnd() != NULL)
    {
        m_pPanel->KillTimer(QQ_TIMER_BLINK);
        m_pPanel->KillTimer(QQ_TIMER_MARKS);
    }
    m_bBlinking = FALSE;
    if (m_bRegistered)
    {
        RebuildAccounts(NULL, FALSE);
        if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
            pQuotes->RemoveListener(m_pPanel->GetSafeHwnd());
        m_bRegistered = FALSE;
    }
    ClearRows(FALSE);
    ClearRows(TRUE);
    m_pOrderSource.reset();
    m_pFillSource.reset();
    m_caches.clear();
    m_pending.clear();
    for (int i = 0; i < 2; ++i)
        SetRequest(i, nullptr);
}

void CQuickQueryCtrl::FillColumns(COvtReportCtrl& grid, int nMode, BOOL bOrders)
{
    if (grid.GetSafeHwnd() == NULL)
        return;
    grid.ResetContent();
    const ColumnDef* pDefs;
    int nDefs;
    if (bOrders)
    {
        pDefs = kOrderColumns;
        nDefs = nMode == IDC_QQ_OVERSEAS ? (int)_countof(kOrderColumns) : 9;
    }
    else if (nMode == IDC_QQ_FUTURES)
        pDefs = kFillFutures, nDefs = (int)_countof(kFillFutures);
    else if (nMode == IDC_QQ_OVERSEAS)
        pDefs = kFillOverseas, nDefs = (int)_countof(kFillOverseas);
    else
        pDefs = kFillSecurities, nDefs = (int)_countof(kFillSecurities);
    for (int i = 0; i < nDefs; ++i)
    {
        CString strCaption;
        if (pDefs[i].nCaption != 0)
            strCaption.LoadString(pDefs[i].nCaption);
        // The action buttons and the long-lasting flag keep their width.
        const BOOL bButtons = bOrders && i == 1;
        const BOOL bFixed = bButtons || (bOrders && i == 11);
        std::unique_ptr<COvtReportCol> pColumn(
            static_cast<COvtReportCol*>(RUNTIME_CLASS(COvtReportCol)->CreateObject()));
        pColumn->Init(i, strCaption, pDefs[i].nWidth, 0, -1, !bButtons, pDefs[i].bRight ? 2 : 0, FALSE,
                      !pDefs[i].bHidden, !bFixed);
        grid.AddColumn(pColumn.release());
    }
    grid.Populate();
}

// Rebuilds both grids and replaces both sources for a market; other ids are ignored. It does not
// stop running requests, so OnMarketChosen and OnIndicatorClicked cancel them first: an old answer
// would otherwise be read by the new source.
void CQuickQueryCtrl::SetMarketMode(int nRadio)
{
    if (nRadio < IDC_QQ_SECURITIES || nRadio > IDC_QQ_OVERSEAS)
        return;
    m_nMarket = nRadio;
    ClearRows(FALSE);
    ClearRows(TRUE);
    FillColumns(*m_pOrderGrid, nRadio, TRUE);
    FillColumns(*m_pFillGrid, nRadio, FALSE);
    if (nRadio == IDC_QQ_OVERSEAS)
    {
        // Moves the time column to a later position on screen. Its item index stays the same, so
        // sorting by item 2 or item 1 still finds it.
        m_pOrderGrid->GetColumns()->ChangeColumnOrder(9, 2);
        m_pFillGrid->GetColumns()->ChangeColumnOrder(6, 1);
    }
    COvtReportCtrl* pOrders = m_pOrderGrid.get();
    COvtReportCtrl* pFills = m_pFillGrid.get();
    switch (nRadio)
    {
    case IDC_QQ_SECURITIES:
        m_pOrderSource.reset(new CAuthStockData(pOrders, this));
        m_pFillSource.reset(new CMatchStockData(pFills, this));
        break;
    case IDC_QQ_FUTURES:
        m_pOrderSource.reset(new CAuthFutOptData(pOrders, this));
        m_pFillSource.reset(new CMatchFutOptData(pFills, this));
        break;
    default:
        m_pOrderSource.reset(new CAuthOverseasData(pOrders, this));
        m_pFillSource.reset(new CMatchOverseasData(pFills, this));
        break;
    }
}

void CQuickQueryCtrl::OnMarketChosen(int nRadio)
{
    if (nRadio == m_nMarket || nRadio < IDC_QQ_SECURITIES || nRadio > IDC_QQ_OVERSEAS)
        return;
    CancelRequests();
    SetMarketMode(nRadio);
    m_pPanel->CheckRadioButton(IDC_QQ_SECURITIES, IDC_QQ_OVERSEAS, m_nMarket);
    RunSources();
    RemovePending(GetSelectedAccount(), m_nMarket);
}

// Lists the accounts of a service in the combo and subscribes to their reports, after ending the
// old subscriptions. The combo index and the m_accounts index must stay equal, because
// GetSelectedIndex uses one for the other. Disconnected, it empties the list and both grids.
void CQuickQueryCtrl::RebuildAccounts(LPCTSTR pszServiceId, BOOL bConnected)
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    if (pCombo != NULL)
        pCombo->ResetContent();
    m_bDone[0] = m_bDone[1] = bConnected;
    if (CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY))
        pQuery->EnableWindow(TRUE);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // The listed accounts' reports are let go.
    for (const Account& account : m_accounts)
        if (pQuotes != NULL)
            pQuotes->SetMsgSymbolSubscription(account.strSubKey, account.strId, FALSE);
    m_accounts.clear();
    if (!bConnected || m_pDeal == NULL || pCombo == NULL)
    {
        ClearRows(FALSE);
        ClearRows(TRUE);
        return;
    }
    const CTradeServiceOvt* pService = m_pDeal->GetTradeService(m_pDeal->FindTradeService(pszServiceId));
    if (pService == NULL)
        return;
    // The service's account records; a service without records lists its account ids.
    std::vector<Account> candidates;
    for (INT_PTR i = 0; i < pService->m_accountInfos.GetSize(); ++i)
        if (const CAccountInfo* pInfo = pService->m_accountInfos[i])
            candidates.push_back({pInfo->m_strID, pInfo->m_strID2, pService->m_strTSID,
                                  pInfo->m_strText.IsEmpty() ? pInfo->m_strID : pInfo->m_strText});
    if (pService->m_accountInfos.GetSize() == 0)
        for (INT_PTR i = 0; i < pService->m_accounts.GetSize(); ++i)
            candidates.push_back({pService->m_accounts[i], CString(), pService->m_strTSID, pService->m_accounts[i]});
    for (const Account& account : candidates)
    {
        // A text the combo refuses is left out of m_accounts too, which keeps the two indexes
        // equal.
        if (pCombo->AddString(account.strText) < 0)
            continue;
        m_accounts.push_back(account);
        // Each listed account's reports come to the panel; a refused subscription ends the list.
        if (pQuotes == NULL || !pQuotes->SetMsgSymbolSubscription(account.strSubKey, account.strId, TRUE))
            break;
    }
    if (m_accounts.empty())
        return;
    if (pCombo->GetCurSel() < 0)
        pCombo->SetCurSel(0);
    // The account last traded with wins over the first entry; if it is not listed here, the
    // selection stays as it was.
    if (!CDealMgr::strAccLastTradeID.IsEmpty())
        SelectAccount(CDealMgr::strAccLastTradeID);
    if (m_pPanel->GetDlgItem(IDC_QQ_QUERY) == NULL)
        return;
    // Not while the trading window switches to a view for an order.
    CWnd* pOwner = m_pPanel->GetOwner() != NULL ? m_pPanel->GetOwner() : m_pPanel->GetParent();
    if (IsOwnerSwitchingForOrder(pOwner))
        return;
    PostQuery();
}

// The pointer goes into m_accounts and is good only until RebuildAccounts changes the list.
const CQuickQueryCtrl::Account* CQuickQueryCtrl::GetSelectedAccountInfo() const
{
    const int nSel = GetSelectedIndex();
    return nSel >= 0 ? &m_accounts[(size_t)nSel] : nullptr;
}

const CQuickQueryCtrl::Account* CQuickQueryCtrl::FindAccountById(LPCTSTR pszAccount) const
{
    for (const Account& account : m_accounts)
        if (account.strId.CompareNoCase(pszAccount) == 0)
            return &account;
    return nullptr;
}

BOOL CQuickQueryCtrl::SelectAccount(LPCTSTR pszAccount)
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    for (size_t i = 0; pCombo != NULL && i < m_accounts.size(); ++i)
        if (m_accounts[i].strId.CompareNoCase(pszAccount) == 0)
        {
            pCombo->SetCurSel((int)i);
            return TRUE;
        }
    return FALSE;
}

void CQuickQueryCtrl::RefreshGrids()
{
    if (m_pOrderGrid->GetSafeHwnd() != NULL && m_pOrderSource)
        m_pOrderGrid->FitColumns(TRUE, m_pOrderSource->GetFitColumn(), 60);
    if (m_pFillGrid->GetSafeHwnd() != NULL && m_pFillSource)
        m_pFillGrid->FitColumns(TRUE, m_pFillSource->GetFitColumn(), 60);
}

// Stops the run at once. With both slots marked done, OnOrdersDone ignores whatever still arrives,
// and Query can start a new run. The request objects stay in their slots until SetRequest replaces
// them.
void CQuickQueryCtrl::CancelRequests()
{
    for (ITSRequest* pRequest : m_pRequests)
        if (pRequest != nullptr)
            pRequest->Cancel();
    // Completions the cancelled requests posted already would be taken for the next run's.
    MSG msg;
    while (m_pPanel->GetSafeHwnd() != NULL &&
           ::PeekMessage(&msg, m_pPanel->GetSafeHwnd(), WM_QQ_ORDERS_DONE, WM_QQ_ORDERS_DONE, PM_REMOVE))
        ;
    m_bDone[0] = m_bDone[1] = TRUE;
    if (CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY))
        pQuery->EnableWindow(TRUE);
}

void CQuickQueryCtrl::RunSources()
{
    // After a change of account or market the first answers mark their newest rows.
    m_tNewestOrder = m_tNewestFill = 0;
    Query();
    if (m_pFillSource)
        m_pFillSource->Run();
}

// Starts one run of the order source and disables the query button until it ends. A second call
// during a run, or one without a selected account, does nothing. Fills are not requested here:
// they come by subscription.
void CQuickQueryCtrl::Query()
{
    if (IsQueryRunning())
        return;
    if (GetSelectedAccount().IsEmpty())
        return;
    ++m_nQueries;
    // Set before Run, because the overseas source marks slot 1 done inside Run; the other order
    // would wipe that out.
    m_bDone[0] = m_bDone[1] = FALSE;
    CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY);
    if (pQuery != NULL)
        pQuery->EnableWindow(FALSE);
    if (!m_pOrderSource || !m_pOrderSource->Run())
    {
        // Nothing started, or only the first request did: both slots count as done, so a single
        // late answer is not imported.
        m_bDone[0] = m_bDone[1] = TRUE;
        if (pQuery != NULL)
            pQuery->EnableWindow(TRUE);
    }
    if (m_pFillGrid->GetSafeHwnd() != NULL && m_pFillSource)
        m_pFillGrid->FitColumns(TRUE, m_pFillSource->GetFitColumn(), 60);
}

// Takes the answers in whichever order they arrive, but sorts, drops old rows and redraws only
// after the last one. Until then the rows of the previous run stay in the grid, so it does not go
// empty in between.
void CQuickQueryCtrl::OnOrdersDone(int nRequest)
{
    if (nRequest != 0 && nRequest != 1)
        return;
    // An answer of a request no longer running (cancelled, or of an earlier run) is not taken.
    if (m_bDone[nRequest])
        return;
    if (m_pOrderSource)
        m_pOrderSource->Import(nRequest);
    m_bDone[nRequest] = TRUE;
    if (IsQueryRunning())
        return;
    if (CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY))
        pQuery->EnableWindow(TRUE);
    if (m_pOrderSource)
        m_pOrderSource->ApplySort();
    if (m_bDropStale)
    {
        CXTPReportRecords* pRecords = m_pOrderGrid->GetRecords();
        // Backwards, because RemoveAt shifts the later records down.
        for (int i = pRecords->GetCount() - 1; i >= 0; --i)
            if (!IsOrderRowRefreshed(pRecords->GetAt(i)))
                pRecords->RemoveAt(i);
    }
    // The list holds bare pointers to rows that may be gone now; a new row at a reused address
    // would be taken for an old one.
    m_stale.clear();
    if (m_pOrderGrid->GetSafeHwnd() != NULL)
    {
        m_pOrderGrid->Populate();
        m_pOrderGrid->FitColumns(TRUE, m_pOrderSource ? m_pOrderSource->GetFitColumn() : 3, 60);
    }
    m_tNewestOrder = HighlightNewRows(*m_pOrderGrid, m_tNewestOrder, FALSE);
    // Reports that came in during the run ask for one more query, however many there were.
    if (m_bRefreshPending)
    {
        m_bRefreshPending = FALSE;
        PostQuery();
    }
}

// Replaces the request of a slot; null empties it. The slot holds its own reference, so the caller
// still releases the one it has.
void CQuickQueryCtrl::SetRequest(int nSlot, ITSRequest* pRequest)
{
    if (nSlot < 0 || nSlot > 1)
        return;
    // Added before the old one is released, so passing the request already in the slot does not
    // destroy it.
    if (pRequest != nullptr)
        pRequest->AddRef();
    if (m_pRequests[nSlot] != nullptr)
    {
        m_pRequests[nSlot]->Cancel();
        m_pRequests[nSlot]->Release();
    }
    m_pRequests[nSlot] = pRequest;
}

ITSRequest* CQuickQueryCtrl::GetRequest(int nSlot) const
{
    return nSlot >= 0 && nSlot <= 1 ? m_pRequests[nSlot] : nullptr;
}

void CQuickQueryCtrl::SetRequestDone(int nSlot)
{
    if (nSlot >= 0 && nSlot <= 1)
        m_bDone[nSlot] = TRUE;
}

// One cache per service id, loaded on first use and kept until Term. The result stays valid when
// more services are added, because the list holds pointers to the caches, not the caches
// themselves.
CTradeInfoCache* CQuickQueryCtrl::GetServiceCache()
{
    const CString strService = m_pDeal != NULL ? m_pDeal->GetActServiceTSID() : CString();
    for (const auto& pCache : m_caches)
        if (pCache->GetServiceId() == strService)
            return pCache.get();
    std::unique_ptr<CTradeInfoCache> pCache(new CTradeInfoCache(strService));
    pCache->Load();
    m_caches.push_back(std::move(pCache));
    return m_caches.back().get();
}

// Notes the rows present before a run. Whatever is added later is not in the list and counts as
// refreshed, so the sources need not flag their new rows.
void CQuickQueryCtrl::MarkOrderRowsStale()
{
    m_stale.clear();
    CXTPReportRecords* pRecords = m_pOrderGrid->GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i)
        m_stale.push_back(pRecords->GetAt(i));
}

BOOL CQuickQueryCtrl::IsOrderRowRefreshed(const CXTPReportRecord* pRecord) const
{
    // Compares addresses only, so the record is not dereferenced.
    return std::find(m_stale.begin(), m_stale.end(), pRecord) == m_stale.end();
}

void CQuickQueryCtrl::ClearRows(BOOL bFills)
{
    COvtReportCtrl& grid = bFills ? *m_pFillGrid : *m_pOrderGrid;
    if (!bFills)
        m_stale.clear();
    grid.GetRecords()->RemoveAll();
    if (grid.GetSafeHwnd() != NULL)
        grid.Populate();
}

// Marks the rows newer than tLast, moves the focus to them and returns the newest time for the
// next call. With tLast 100 and rows of 130, 120 and 90, only 130 is marked. With 110 before 130,
// as the overseas placement allows, both are marked at first and the second loop takes the mark
// off 110.
time_t CQuickQueryCtrl::HighlightNewRows(COvtReportCtrl& grid, time_t tLast, BOOL bByReport)
{
    time_t tNewest = tLast;
    CXTPReportRows* pRows = grid.GetRows();
    for (int i = 0; i < pRows->GetCount(); ++i)
    {
        CXTPReportRow* pRow = pRows->GetAt(i);
        CStockTradeRec* pRec = pRow != NULL ? DYNAMIC_DOWNCAST(CStockTradeRec, pRow->GetRecord()) : NULL;
        if (pRec == NULL || RowTime(pRec, bByReport) <= tNewest)
            continue;
        // The same timer id restarts the 3 seconds, so marks last that long after the latest one.
        m_pPanel->SetTimer(QQ_TIMER_MARKS, 3000, NULL);
        if (grid.GetSafeHwnd() != NULL)
        {
            grid.SetFocus();
            grid.SetFocusedRow(pRow);
        }
        pRec->SetHighlight(TRUE);
        tNewest = RowTime(pRec, bByReport);
    }
    // Strictly older rows lose their mark; a row exactly as new as the newest keeps what it has.
    CXTPReportRecords* pRecords = grid.GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i)
        if (CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i)))
            if (RowTime(pRec, bByReport) < tNewest)
                pRec->SetHighlight(FALSE);
    if (grid.GetSafeHwnd() != NULL)
        grid.Invalidate(FALSE);
    return tNewest;
}

void CQuickQueryCtrl::ClearMarks(BOOL bFills, time_t tUpTo)
{
    COvtReportCtrl& grid = bFills ? *m_pFillGrid : *m_pOrderGrid;
    CXTPReportRecords* pRecords = grid.GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i)
        if (CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i)))
            if (RowTime(pRec, bFills) <= tUpTo)
                pRec->SetHighlight(FALSE);
    if (!bFills && grid.GetSafeHwnd() != NULL)
    {
        // An order row keeps no selection of its mark.
        CXTPReportRows* pRows = grid.GetRows();
        for (int i = 0; i < pRows->GetCount(); ++i)
            if (CXTPReportRow* pRow = pRows->GetAt(i))
                if (CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRow->GetRecord()))
                    if (!pRec->IsHighlighted())
                        pRow->SetSelected(FALSE);
    }
    if (grid.GetSafeHwnd() != NULL)
        grid.Invalidate(FALSE);
}

// Handles a notice by account. For the selected one it clears or fills the fill grid and asks for
// a new order query; for another it queues an entry and starts the indicator. Returns 1 when
// handled and 0 when ignored.
LRESULT CQuickQueryCtrl::OnReportNotify(int nCode, const CMsgSymbol* pMsg)
{
    // The subscription is read only while the message manager holds it.
    COvcMgr* pHub = GetOvcMgr();
    if (pMsg == NULL || pHub == NULL || !pHub->GetMgrMsg()->HoldsMsgSymbol(pMsg))
        return 0;
    const int nAccount = FindAccount(pMsg->GetKey1(), pMsg->GetKey2());
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    if (nAccount >= 0 && pCombo != NULL && pCombo->GetCurSel() < 0)
        pCombo->SetCurSel(0);
    if (nAccount >= 0 && nAccount == GetSelectedIndex())
    {
        BOOL bLive = FALSE;
        switch (nCode)
        {
        case 1:
        case 4:
            ClearRows(TRUE);
            break;
        case 2:
            bLive = TRUE;
            // fall through: one record is handled as a batch
        case 3:
            if (pMsg->GetUpdatedCount() > 0)
            {
                // The rows of re-sent records go; the records come again below.
                CXTPReportRecords* pRecords = m_pFillGrid->GetRecords();
                for (int i = pRecords->GetCount() - 1; i >= 0; --i)
                {
                    const CStockTradeRec* pRec = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
                    const COrder* pOrder = pRec != NULL ? pRec->GetOrder() : NULL;
                    // Rows are matched by subscription and record index; without this step Import
                    // could find the old row and skip the re-sent record.
                    if (pOrder != NULL && pOrder->pOwner == pMsg && pMsg->IsIndexUpdated(pOrder->nOwnerIndex))
                        pRecords->RemoveAt(i);
                }
            }
            if (m_pFillSource)
                m_pFillSource->Import(*pMsg);
            break;
        default:
            return 0;
        }
        // A report changes the orders as well. During a run the wish is only noted, and
        // OnOrdersDone posts the query at the end.
        if (!IsQueryRunning())
            PostQuery();
        else
            m_bRefreshPending = TRUE;
        // The user's report options may ask for the hidden panel to come up on a live report.
        if (bLive && m_fnShowPane && IsTradeServerMode() && (CUserProfile::GetLoginInfoItem19() & 4) != 0 &&
            !m_pPanel->IsWindowVisible())
            m_fnShowPane();
        return 1;
    }
    if (nCode == 3)
        return 0;
    // Another account's reports wait behind the indicator, one per account and market kind.
    const int nFirst = pMsg->GetFirstNewIndex();
    for (int i = nFirst; i >= 0 && i < nFirst + pMsg->GetNewCount(); ++i)
    {
        const CString strRecord = pMsg->GetLine(i);
        if (strRecord.GetLength() > 258)
            break;
        const CString strKind = strRecord.Left(2);
        const LONGLONG nKind = CReportRecordParser::ReadNumber(strRecord, 0, 2);
        CWnd* pRadio = m_pPanel->GetDlgItem(nKind == 0 ? IDC_QQ_SECURITIES : IDC_QQ_OVERSEAS);
        // Securities and overseas records count only if their market can be chosen here; a record
        // of another kind is queued without this test.
        if ((nKind == 0 || nKind == 2) && (pRadio == NULL || !pRadio->IsWindowEnabled()))
            continue;
        BOOL bListed = FALSE;
        // One entry per service key, account and kind, so repeated reports for the same one only
        // restart the timer.
        for (const Pending& p : m_pending)
            bListed = bListed || (p.strSubKey == pMsg->GetKey1() && p.strAccount == pMsg->GetKey2() && p.strKind == strKind);
        if (!bListed)
            m_pending.push_back({pMsg->GetKey1(), pMsg->GetKey2(), strKind});
        m_pPanel->SetTimer(QQ_TIMER_BLINK, 1000, NULL);
        m_bBlinking = TRUE;
    }
    return 1;
}

BOOL CQuickQueryCtrl::SendOrders(CArray<COrder*, COrder*>& orders, int nOption)
{
    if (m_pDeal == NULL || orders.GetSize() == 0)
        return FALSE;
    BOOL bShowQuery = FALSE;
    return m_pDeal->SendOrder(orders, nOption, &bShowQuery, m_pPanel) != 0;
}

namespace {

// Copies of orders given to a send, deleted with the list.
struct COrderCopies
{
    CArray<COrder*, COrder*> orders;
    ~COrderCopies()
    {
        for (INT_PTR i = 0; i < orders.GetSize(); ++i)
            delete orders[i];
    }
    // Copies the order, so a refresh that replaces rows during the send cannot take the data away;
    // the row itself is only referred to by pRow.
    void Add(const COrder& order, const CQuickQueryCtrl::Account& account, CXTPReportRecord* pRow)
    {
        std::unique_ptr<COrder> pCopy(new COrder(order));
        pCopy->strAccountID = account.strId;
        pCopy->strAccountText = account.strText;
        pCopy->pRow = pRow;
        orders.Add(pCopy.get());
        pCopy.release();
    }
};

} // namespace

// Sends the order of one row to be deleted or withdrawn. Nothing is sent unless the record is in
// the order grid, the command is one of the two and an account is selected.
BOOL CQuickQueryCtrl::OnRowAction(CXTPReportRecord* pRecord, UINT nCommand)
{
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecord);
    COrder* pOrder = pRow != NULL && m_pOrderGrid->GetRecords()->IndexOf(pRow) >= 0 ? pRow->GetOrder() : NULL;
    const Account* pAccount = GetSelectedAccountInfo();
    if ((nCommand != IDC_QQ_DELETE_ORDER && nCommand != IDC_QQ_CANCEL_ORDER) || pOrder == NULL || pAccount == nullptr)
        return FALSE;
    // The order takes the selected account and its row.
    pOrder->strAccountID = pAccount->strId;
    pOrder->strAccountText = pAccount->strText;
    pOrder->pRow = pRow;
    int nOption = AUTH_WITHDRAW;
    // Deleting depends on the kind of the order: a placed one is cancelled, a reserved one deleted
    // as reserved. The other command keeps AUTH_WITHDRAW.
    if (nCommand == IDC_QQ_DELETE_ORDER)
        nOption = (pOrder->dwReportFlags & ORDER_FLAG_ORDER)     ? AUTH_CANCEL
                  : (pOrder->dwReportFlags & ORDER_FLAG_RESERVED) ? AUTH_DELRESERVED
                                                                : -1;
    COrderCopies copies;
    copies.Add(*pOrder, *pAccount, pRow);
    // The rows stay while the order goes out.
    m_bDropStale = FALSE;
    const BOOL bSent = SendOrders(copies.orders, nOption);
    m_bDropStale = TRUE;
    if (bSent && m_pOrderGrid->GetRecords()->GetCount() > 0)
        PostQuery();
    return bSent;
}

// Splits at the first colon only: 12:a:b becomes the code 12 on one line and the text a:b on the
// next. A text without a colon comes back unchanged.
CString CQuickQueryCtrl::FormatOrderError(const CString& strStatus)
{
    const int nColon = strStatus.Find(':');
    if (nColon < 0)
        return strStatus;
    CString strCode, strText;
    strCode.LoadString(37438);
    strText.LoadString(37439);
    return strCode + ": " + strStatus.Left(nColon) + "\r\n" + strText + ": " + strStatus.Mid(nColon + 1);
}

void CQuickQueryCtrl::OnStatusLink(CXTPReportRecord* pRecord)
{
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecord);
    const COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    if (pOrder == NULL || pOrder->nStatusCode == 1)
        return;
    CString strFailed, strText;
    strFailed.LoadString(51033);
    strText.Format("%s\r\n%s", (LPCSTR)FormatOrderError(pOrder->strStatusText), (LPCSTR)strFailed);
    ShowMessage(m_pPanel, strText, MB_OK | MB_ICONERROR);
}

// Sends the deletable orders as two lists, placed ones before reserved ones; the second list goes
// out only if the first was accepted or was empty. The result is also FALSE when no order can be
// deleted.
BOOL CQuickQueryCtrl::DeleteAllOrders()
{
    const Account* pAccount = GetSelectedAccountInfo();
    CXTPReportRecords* pRecords = m_pOrderGrid->GetRecords();
    if (pRecords->GetCount() == 0 || pAccount == nullptr)
        return FALSE;
    COrderCopies normal, reserved;
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        const COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
        if (pOrder == NULL || (pOrder->nStatusCode & 0x01) == 0)
            continue;
        ((pOrder->dwReportFlags & ORDER_FLAG_RESERVED) != 0 ? reserved : normal).Add(*pOrder, *pAccount, pRow);
    }
    if (normal.orders.GetSize() == 0 && reserved.orders.GetSize() == 0)
        return FALSE;
    m_bDropStale = FALSE;
    BOOL bDone = normal.orders.GetSize() == 0 || SendOrders(normal.orders, AUTH_CANCEL);
    if (bDone && reserved.orders.GetSize() > 0)
        bDone = SendOrders(reserved.orders, AUTH_CANCEL);
    m_bDropStale = TRUE;
    if (bDone)
        PostQuery();
    return bDone;
}

// Acts as a click on the query button. Being posted, it runs only after the current handler has
// returned, so callers can still finish their state changes.
void CQuickQueryCtrl::PostQuery()
{
    m_pPanel->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
}

// A combo index outside m_accounts, or no combo, gives -1, so callers can index the list with any
// other result.
int CQuickQueryCtrl::GetSelectedIndex() const
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    int nSel = pCombo != NULL ? pCombo->GetCurSel() : -1;
    return nSel >= 0 && nSel < (int)m_accounts.size() ? nSel : -1;
}

CString CQuickQueryCtrl::GetSelectedAccount() const
{
    const int nSel = GetSelectedIndex();
    return nSel >= 0 ? m_accounts[nSel].strId : CString();
}

int CQuickQueryCtrl::FindAccount(const CString& strSubKey, const CString& strAccount) const
{
    for (size_t i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].strSubKey == strSubKey && m_accounts[i].strId.CompareNoCase(strAccount) == 0)
            return (int)i;
    return -1;
}

// strAccLastTradeID is static and so shared beyond this panel. Choosing the account already stored
// there does nothing, while a new one is stored and starts a full run.
void CQuickQueryCtrl::OnAccountChosen()
{
    CString strAccount = GetSelectedAccount();
    if (strAccount.IsEmpty() || strAccount == CDealMgr::strAccLastTradeID)
        return;
    CancelRequests();
    CDealMgr::strAccLastTradeID = strAccount;
    RunSources();
    RemovePending(strAccount, m_nMarket);
}

// Follows a change of strAccLastTradeID made elsewhere. The selection moves first, then the old
// run is cancelled, so RunSources already reads the new account.
void CQuickQueryCtrl::SelectLastAccount()
{
    const CString& strLast = CDealMgr::strAccLastTradeID;
    if (strLast.IsEmpty() || GetSelectedAccount() == strLast)
        return;
    if (SelectAccount(strLast))
    {
        CancelRequests();
        RunSources();
    }
    else
    {
        // Not an account of this service: nothing of the old account stays shown.
        ClearRows(FALSE);
        ClearRows(TRUE);
    }
}

// Reacts to a change of the trade connection: state 0 empties the panel, state 2 lists the
// accounts again, other values are ignored. Notices queued before a break are kept, and the
// blinking resumes with state 2.
void CQuickQueryCtrl::OnLoginNotify(int nKind, const void* pRecord)
{
    if (nKind != OVSNK_APPNOTIFY || pRecord == NULL)
        return;
    const OVSAppNotifyPayload* pNotify = (const OVSAppNotifyPayload*)pRecord;
    if (pNotify->nMsgType != 18)
        return;
    // The field need not end in a zero byte when it is full, so its length is bounded by its size.
    const CString strText(pNotify->szParam, (int)strnlen(pNotify->szParam, sizeof(pNotify->szParam)));
    const int nState = atoi(strText);
    const CString strService = m_pDeal != NULL ? m_pDeal->GetActServiceTSID() : CString();
    if (nState == 0)
    {
        CancelRequests();
        StopBlinking();
        RebuildAccounts(strService, FALSE);
    }
    else if (nState == 2)
    {
        RebuildAccounts(strService, TRUE);
        UpdateIndicator();
        if (!m_pending.empty())
        {
            m_pPanel->SetTimer(QQ_TIMER_BLINK, 1000, NULL);
            m_bBlinking = TRUE;
        }
    }
}

void CQuickQueryCtrl::SetIndicatorColours(COLORREF crFill, COLORREF crFrame)
{
    m_crFill = crFill;
    m_crFrame = crFrame;
    if (m_pIndicator && m_pIndicator->GetSafeHwnd() != NULL)
        m_pIndicator->RedrawWindow();
}

void CQuickQueryCtrl::StopBlinking()
{
    if (m_pPanel->GetSafeHwnd() != NULL)
        m_pPanel->KillTimer(QQ_TIMER_BLINK);
    m_bBlinking = FALSE;
    SetIndicatorColours(kQuietFill, kQuietFrame);
}

// Drops the notices the user has now seen and ends the blinking with the last one.
void CQuickQueryCtrl::RemovePending(const CString& strAccount, int nMarket)
{
    const CString strKind = MarketKindText(nMarket);
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const Pending& p) { return p.strAccount == strAccount && p.strKind == strKind; }),
                    m_pending.end());
    if (m_pending.empty() && m_bBlinking)
        StopBlinking();
}

// Jumps to the oldest waiting notice: switches market and account as needed, runs the sources and
// removes the entry. Entries are added at the back, so each click takes the next one in order of
// arrival.
void CQuickQueryCtrl::OnIndicatorClicked()
{
    if (m_pending.empty())
        return;
    const Pending next = m_pending.front();
    // 00 reads as 0 and picks securities, 02 picks overseas; other kinds stay in the current
    // market.
    const long nKind = atol(next.strKind);
    const int nMarket = next.strKind.IsEmpty() ? m_nMarket : nKind == 0 ? IDC_QQ_SECURITIES
                                                         : nKind == 2  ? IDC_QQ_OVERSEAS
                                                                       : m_nMarket;
    CancelRequests();
    if (nMarket != m_nMarket)
        SetMarketMode(nMarket);
    m_pPanel->CheckRadioButton(IDC_QQ_SECURITIES, IDC_QQ_OVERSEAS, m_nMarket);
    // The account may have left the list since; then the current selection is queried.
    const int nAccount = FindAccount(next.strSubKey, next.strAccount);
    if (nAccount >= 0)
        ((CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT))->SetCurSel(nAccount);
    RunSources();
    m_pending.pop_front();
    if (m_pending.empty())
        StopBlinking();
}

void CQuickQueryCtrl::OnTimer(UINT_PTR nID)
{
    if (nID == QQ_TIMER_BLINK)
    {
        if (m_pending.empty())
        {
            StopBlinking();
            return;
        }
        // Green in odd seconds and red in even ones; with a tick each second this alternates
        // without a stored phase.
        if (Now() % 2 != 0)
            SetIndicatorColours(RGB(0, 255, 0), RGB(0, 128, 0));
        else
            SetIndicatorColours(RGB(255, 0, 0), RGB(128, 0, 0));
        return;
    }
    if (nID != QQ_TIMER_MARKS)
        return;
    // SetTimer repeats, so the timer is stopped to fire once per marking.
    m_pPanel->KillTimer(QQ_TIMER_MARKS);
    const HWND hFocus = ::GetFocus();
    // HighlightNewRows gave the grid the focus. If it still has it, only that grid's marks go and
    // the panel takes the focus back.
    if (hFocus != NULL && hFocus == m_pOrderGrid->GetSafeHwnd())
    {
        ClearMarks(FALSE, m_tNewestOrder);
        m_pPanel->SetFocus();
    }
    else if (hFocus != NULL && hFocus == m_pFillGrid->GetSafeHwnd())
    {
        ClearMarks(TRUE, m_tNewestFill);
        m_pPanel->SetFocus();
    }
    else
    {
        // One limit serves both grids: a newest order of 100 and a newest fill of 130 give 131.
        const time_t tUpTo = std::max(m_tNewestOrder, m_tNewestFill) + 1;
        ClearMarks(FALSE, tUpTo);
        ClearMarks(TRUE, tUpTo);
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and splitter

int CQuickQueryCtrl::GetSplitterLimit(BOOL bLowest) const
{
    CRect rc;
    m_pPanel->GetClientRect(&rc);
    CRect rcStrip;
    if (CWnd* pStrip = m_pPanel->GetDlgItem(IDC_QQ_FILLS_STRIP))
        pStrip->GetWindowRect(&rcStrip);
    const int nTop = m_nGridTop;
    // With a client height of 400, a strip of 20 and a grid top of 60 the splitter may move from
    // 60 to 376, which leaves room for itself and the strip below. In a very small panel both
    // limits fall on the grid top.
    const int nLowest = rc.bottom - rcStrip.Height() - kSplitterHeight;
    return bLowest ? std::max(nTop, nLowest) : nTop;
}

// Stacks the order grid, splitter, strip with label and fill grid from m_nGridTop down. Nothing
// happens until both grids exist. The children move without repainting, and one Invalidate at the
// end draws everything.
void CQuickQueryCtrl::Layout(int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || m_pOrderGrid->GetSafeHwnd() == NULL || m_pFillGrid->GetSafeHwnd() == NULL)
        return;
    CWnd* pStrip = m_pPanel->GetDlgItem(IDC_QQ_FILLS_STRIP);
    CWnd* pLabel = m_pPanel->GetDlgItem(IDC_QQ_FILLS_LABEL);
    CRect rcStrip, rcLabel;
    if (pStrip != NULL)
        pStrip->GetWindowRect(&rcStrip);
    if (pLabel != NULL)
    {
        pLabel->GetWindowRect(&rcLabel);
        m_pPanel->ScreenToClient(&rcLabel);
    }
    const int nStrip = rcStrip.Height();
    int nSplit;
    // Without a stored share the two grids split the free height: top 60, height 400 and strip 20
    // leave 316, so the splitter starts at 60 + 158 = 218.
    if (m_dSplit > 0.0)
    {
        m_bSplitterMoved = TRUE;
        // Rounds to the nearest pixel: a share of 0.333333 in a height of 300 gives 100, not 99.
        nSplit = (int)(m_dSplit * cy + 0.5);
    }
    else
        nSplit = m_nGridTop + std::max(0, cy - m_nGridTop - kSplitterHeight - nStrip) / 2;
    nSplit = std::min(std::max(nSplit, m_nGridTop), std::max(m_nGridTop, cy - nStrip - kSplitterHeight));
    const int nLeft = m_nMarginX, nRight = std::max(nLeft, cx - m_nMarginX);
    m_pOrderGrid->MoveWindow(nLeft, m_nGridTop, nRight - nLeft, nSplit - m_nGridTop, FALSE);
    m_rcSplitter.SetRect(0, nSplit, cx, nSplit + kSplitterHeight);
    const int nStripTop = m_rcSplitter.bottom;
    if (pStrip != NULL)
        pStrip->MoveWindow(0, nStripTop, cx, nStrip, FALSE);
    if (pLabel != NULL)
        pLabel->MoveWindow(rcLabel.left, nStripTop + (nStrip - rcLabel.Height()) / 2, rcLabel.Width(),
                           rcLabel.Height(), FALSE);
    const int nFillTop = nStripTop + nStrip;
    m_pFillGrid->MoveWindow(nLeft, nFillTop, nRight - nLeft, std::max(0, cy - nFillTop - m_nMarginX), FALSE);
    m_pPanel->Invalidate();
}

// TRUE when the press was on the splitter. The capture keeps the mouse messages coming when the
// pointer leaves the panel during the drag.
BOOL CQuickQueryCtrl::OnSplitterDown(CPoint pt)
{
    if (!m_rcSplitter.PtInRect(pt))
        return FALSE;
    m_bDragging = TRUE;
    m_pPanel->SetCapture();
    ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
    return TRUE;
}

void CQuickQueryCtrl::OnSplitterMove(CPoint pt)
{
    if (!m_bDragging)
        return;
    CRect rc;
    m_pPanel->GetClientRect(&rc);
    if (rc.Height() <= 0)
        return;
    // Half the splitter height is taken off so that the pointer stays at its middle: y 100 gives a
    // top of 98, if the limits allow it.
    const int nTop = std::min(std::max((int)pt.y - kSplitterHeight / 2, GetSplitterLimit(FALSE)), GetSplitterLimit(TRUE));
    m_bSplitterMoved = TRUE;
    m_dSplit = (double)nTop / rc.Height();
    if (m_pSettings != nullptr)
    {
        CString strSplit;
        strSplit.Format("%.6f", m_dSplit);
        m_pSettings->SetAttr(kSplitterSetting, strSplit);
    }
    Layout(rc.Width(), rc.Height());
}

void CQuickQueryCtrl::OnSplitterUp()
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // Released only if the panel still has the capture; another window may have taken it.
    if (::GetCapture() == m_pPanel->GetSafeHwnd())
        ::ReleaseCapture();
}

void CQuickQueryCtrl::DrawSplitter(CDC* pDC)
{
    if (m_rcSplitter.IsRectEmpty())
        return;
    // Centres a 2 pixel line in the 4 pixel bar, one pixel below its top.
    const int y = m_rcSplitter.top + (m_rcSplitter.Height() - 2) / 2;
    pDC->FillSolidRect(m_rcSplitter.left, y, m_rcSplitter.Width(), 2, RGB(0, 0, 0));
}
