/*
 * Runs the quick-query panel: an order grid filled through a replaceable order source and a fill
 * grid filled from report notices, for one chosen account and market. Init has to come first, as
 * it registers the panel as listener and builds the grids; Term undoes the registration. Query
 * starts the source, AddOrderRow merges order rows, and OnOrdersDone waits for both requests
 * before it sorts, prunes, shows and marks them. Reports of the selected account go into the fill
 * grid, while those of other accounts wait in a list that makes the indicator blink.
 */
#include "QuickQueryCtrl.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <MsgSymbol.h>
#include <OVSProxyApi.h>

#include "ConnState.h"
#include "QuoteDataMgr.h"
#include "ReportRecordParser.h"
#include "UserProfile.h"
#include "XmlPropNode.h"
#include "ovTrade.h"

namespace {

// One grid column. Its index in the table is also its item index in the grid, and ShowRows writes
// cells by that index, so entries cannot be reordered without changing ShowRows.
struct ColumnDef
{
    int nCaption;   // string id; 0: no caption
    int nWidth;
    BOOL bRight;
    BOOL bHidden;
};

// FillColumns uses only the first nine entries for securities and futures. A new common column has
// to go before the overseas ones, and the 9 in FillColumns has to grow with it. The column of
// width 19 is below the 60 that FitColumns stretches, so it keeps its width.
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
// Columns 6 to 8 stay in the table with width 0 instead of being left out, so the two overseas
// columns have item indexes 9 and 10.
const ColumnDef kFillOverseas[] = {
    {51001, 60, FALSE, TRUE}, {51003, 60, FALSE, FALSE}, {51004, 60, FALSE, FALSE},
    {51005, 60, FALSE, FALSE}, {51006, 60, TRUE, FALSE}, {51009, 60, TRUE, FALSE},
    {51012, 60, TRUE, TRUE}, {51013, 60, TRUE, TRUE}, {51014, 60, TRUE, TRUE},
    {51015, 60, FALSE, FALSE}, {51016, 60, FALSE, FALSE},
};

// Start state of one panel control. ApplyLayout acts only on FALSE, which hides or disables; TRUE
// leaves the control as the dialog made it.
struct LayoutItem
{
    int nRow;
    UINT nID;
    BOOL bShown;
    BOOL bEnabled;
};

const LayoutItem kLayout[] = {
    {1, IDC_QQ_ORDERS_LABEL, TRUE, TRUE}, {1, IDC_QQ_SECURITIES, FALSE, FALSE},
    {1, IDC_QQ_FUTURES, FALSE, FALSE}, {1, IDC_QQ_OVERSEAS, FALSE, TRUE},
    {1, IDC_QQ_INDICATOR, FALSE, FALSE}, {2, IDC_QQ_ACCOUNT, TRUE, TRUE},
    {2, IDC_QQ_QUERY, TRUE, TRUE}, {2, IDC_QQ_DELETE_ALL, FALSE, FALSE},
    {3, IDC_QQ_ORDER_GRID, TRUE, TRUE}, {4, IDC_QQ_FILLS_LABEL, TRUE, TRUE},
    {5, IDC_QQ_FILL_GRID, TRUE, TRUE},
};

// Moves the column of item index nItem to display position nNewOrder.
void ChangeColumnOrder(CListCtrl& grid, int nNewOrder, int nItem)
{
    // A grid without a header counts as having no columns, so the range test returns before an
    // order array is read.
    int nCount = grid.GetHeaderCtrl() != NULL ? grid.GetHeaderCtrl()->GetItemCount() : 0;
    if (nItem < 0 || nItem >= nCount || nNewOrder < 0 || nNewOrder >= nCount)
        return;
    std::vector<int> order(nCount);
    grid.GetColumnOrderArray(order.data(), nCount);
    // The order array holds each item index once and nItem is in range, so the search succeeds.
    // Because the erase comes first, nNewOrder is the final position: moving item 1 to position 3
    // in 0,1,2,3,4 gives 0,2,3,1,4.
    auto it = std::find(order.begin(), order.end(), nItem);
    order.erase(it);
    order.insert(order.begin() + nNewOrder, nItem);
    grid.SetColumnOrderArray(nCount, order.data());
}

// Replaces a placeholder of the dialog with a list control at the same place and with the same id,
// so later GetDlgItem calls with that id find the grid. When the placeholder is missing or
// creation fails, the grid has no window, which is why other methods test GetSafeHwnd before using
// it.
CListCtrl* MakeGrid(CWnd* pPanel, CListCtrl& grid, UINT nPlaceholder)
{
    CWnd* pHolder = pPanel->GetDlgItem(nPlaceholder);
    if (pHolder == NULL)
        return NULL;
    CRect rc;
    // The rectangle has to be read before the placeholder is destroyed, and turned from screen
    // into client coordinates because a child window is placed in those of its parent.
    pHolder->GetWindowRect(&rc);
    pPanel->ScreenToClient(&rc);
    pHolder->DestroyWindow();
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, rc, pPanel,
                     nPlaceholder))
        return NULL;
    grid.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return &grid;
}

// A number of a report record: leading blanks skipped, up to the first non-digit; 0 when none.
LONGLONG RecordNumber(const CString& strRecord, int nAt, int nWidth)
{
    return CReportRecordParser::ReadNumber(strRecord, nAt, nWidth);
}

// Copies at most cbOut - 1 bytes and ends the text with a NUL, so a buffer of 8 takes 7 bytes of a
// longer text. cbOut must be at least 1, since 0 would wrap around in the subtraction.
void CopyText(char* pszOut, size_t cbOut, const CString& strText)
{
    const size_t cb = std::min(cbOut - 1, (size_t)strText.GetLength());
    memcpy(pszOut, (LPCTSTR)strText, cb);
    pszOut[cb] = 0;
}

// The record of a fill of the quick query: a domestic fill report or an overseas record of the
// subscription; FALSE for any other record.
BOOL ParseFillRecord(const CString& strRecord, const CMsgSymbol& msg, CQuickQueryRow& row)
{
    // The record is parsed into a temporary order and copied to the row only after success, so a
    // rejected record leaves the row as it was. The keys and the record index are left to the
    // caller.
    COrder order;
    order.pOwner = &msg;
    const int nKind = CReportRecordParser::GetKind(strRecord);
    if (nKind == CReportRecordParser::KIND_DOMESTIC_FILL)
    {
        if (!CReportRecordParser::ParseDomesticFill(strRecord, &order))
            return FALSE;
        row.order.dPrice = order.dPrice;
        row.order.nVolume = order.nFilledVolume;
        row.order.nTradeKind = 0;
    }
    else if (nKind == CReportRecordParser::KIND_OVERSEAS)
    {
        if (!CReportRecordParser::ParseOverseas(strRecord, &order, NULL))
            return FALSE;
        row.order.dPrice = order.dPrice;
        row.order.nVolume = order.nFilledVolume;
        row.order.nTradeKind = 4;
    }
    else
        return FALSE;
    row.strOrderNo = order.strOrderNo;
    CopyText(row.order.szSymbol, sizeof(row.order.szSymbol), order.strSymbolID);
    row.order.nSide = order.cSide;
    row.tTime = order.tReport;
    return TRUE;
}

// The kind text of the pending notices of a market: "00" securities, "02" overseas, "" futures.
CString MarketKindText(int nMarket)
{
    // OnReportNotify stores the first two characters of a record as its kind, and RemovePending
    // compares them with this text as strings, so the leading zero matters.
    return nMarket == IDC_QQ_SECURITIES ? "00" : nMarket == IDC_QQ_OVERSEAS ? "02" : "";
}

// Both hooks are shared by all controls. Without a maker a control gets no order source and Query
// ends at once; without a clock Now falls back to the system time.
CQuickQueryCtrl::OrderSourceMaker g_pfnOrderSource = nullptr;
time_t (*g_pfnNow)() = nullptr;

time_t Now()
{
    return g_pfnNow != nullptr ? g_pfnNow() : time(nullptr);
}

// The indicator: a box of the fill colour inside a frame of the frame colour.
class CIndicatorBox : public CWnd
{
public:
    // The control owns the box through m_pIndicator, so a plain pointer back is enough; the
    // colours are read from it at each paint.
    explicit CIndicatorBox(const CQuickQueryCtrl* pCtrl) : m_pCtrl(pCtrl) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT || message == WM_PRINTCLIENT)
        {
            PAINTSTRUCT ps = {};
            // WM_PRINTCLIENT brings its device context in wParam and takes no BeginPaint. WM_PAINT
            // needs the BeginPaint and EndPaint pair, or the window would stay invalid and be
            // painted over and over.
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
        // The paint fills the whole client area, so a separate erase would only add flicker.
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

void CQuickQueryCtrl::SetOrderSourceMaker(OrderSourceMaker pfn)
{
    // A control keeps the source it already has; the new maker is used when SetMarketMode next
    // runs.
    g_pfnOrderSource = pfn;
}

void CQuickQueryCtrl::SetClock(time_t (*pfnNow)())
{
    g_pfnNow = pfnNow;
}

CQuickQueryCtrl::CQuickQueryCtrl(CWnd* pPanel, CDealMgr* pDeal) : m_pPanel(pPanel), m_pDeal(pDeal) {}

CQuickQueryCtrl::~CQuickQueryCtrl() = default;

// Applies the start states, derives the market from the radio buttons that are still enabled, and
// closes the gap left by a hidden delete button. Missing controls are skipped, so a dialog may
// leave some of them out.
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
    // The order of the two tests decides: a disabled securities or futures button selects
    // overseas, but a disabled overseas button overrides that and selects securities. With neither
    // condition met, m_nMarket keeps its value.
    if ((p1161 != NULL && !p1161->IsWindowEnabled()) || (p1162 != NULL && !p1162->IsWindowEnabled()))
        m_nMarket = IDC_QQ_OVERSEAS;
    if (p1163 != NULL && !p1163->IsWindowEnabled())
        m_nMarket = IDC_QQ_SECURITIES;

    CWnd* pCombo = m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY);
    CWnd* pDelete = m_pPanel->GetDlgItem(IDC_QQ_DELETE_ALL);
    // The style bit is tested because IsWindowVisible would also be false while the panel itself
    // is hidden, which would move the button although the delete button is meant to show.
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
        // The gap is taken before the button moves. With the combo at 10 to 110, the query button
        // at 120 to 160 and the delete button at 170 to 210, the gap is 10, the query button moves
        // to 170 to 210 and the combo grows to 150 pixels, ending at 160.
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

// Sets the panel up once its controls exist. The grids are built before ApplyLayout and
// SetMarketMode, which look them up or fill their columns, and the market mode is set before the
// accounts, whose rebuild posts the first query and needs an order source by then.
void CQuickQueryCtrl::Init()
{
    // Report and login notices come through the quote-data manager; without it nothing works.
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || !pQuotes->AddListener(m_pPanel->GetSafeHwnd()))
        return;
    // Term looks at this flag, so a panel that could not register is not unregistered either.
    m_bRegistered = TRUE;
    MakeGrid(m_pPanel, m_orderGrid, IDC_QQ_ORDER_GRID);
    MakeGrid(m_pPanel, m_fillGrid, IDC_QQ_FILL_GRID);
    if (m_orderGrid.GetSafeHwnd() != NULL)
    {
        // The place of the order grid fixes the top edge and the side margin that Layout uses from
        // then on.
        CRect rcGrid;
        m_orderGrid.GetWindowRect(&rcGrid);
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
        // The setting is the splitter's share of the panel height. A missing or unreadable text
        // gives 0 from atof and fails the range test, so the present split stays.
        CString strSplit;
        m_pSettings->GetAttrStringDef(kSplitterSetting, strSplit, "");
        const double d = atof(strSplit);
        if (d > 0.0 && d < 1.0)
            m_dSplit = d;
    }
    SetMarketMode(m_nMarket);
    if (m_pDeal != NULL)
    {
        // States 2 and 3 both count as connected.
        int nState = m_pDeal->TradeConnState();
        RebuildAccounts(m_pDeal->GetActServiceTSID(), nState == 2 || nState == 3);
    }
    UpdateIndicator();
}

void CQuickQueryCtrl::UpdateIndicator()
{
    // The indicator shows with more than one account or more than one market to choose from.
    int nRadios = 0;
    // The loop relies on the three radio buttons having consecutive ids, as CheckRadioButton does
    // as well. Missing buttons are not counted.
    for (UINT nID = IDC_QQ_SECURITIES; nID <= IDC_QQ_OVERSEAS; ++nID)
        if (CWnd* p = m_pPanel->GetDlgItem(nID))
            nRadios += p->IsWindowEnabled() ? 1 : 0;
    if (CWnd* pInd = m_pPanel->GetDlgItem(IDC_QQ_INDICATOR))
    {
        BOOL bShow = m_accounts.size() > 1 || nRadios >= 2;
        // SW_SHOWNA shows the indicator without activating it.
        pInd->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        pInd->EnableWindow(bShow);
    }
}

// Undoes Init and drops all rows, the order source and the waiting notices. It is to be called
// while the panel window still exists, because RebuildAccounts reaches for its controls and the
// listener is removed by window handle. m_bRegistered makes a second call skip that part.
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
    m_pending.clear();
}

// Rebuilds the columns of one grid for a market. Item indexes follow the table even for hidden
// columns, so cell positions do not depend on what is visible.
void CQuickQueryCtrl::FillColumns(CListCtrl& grid, int nMode, BOOL bOrders)
{
    if (grid.GetSafeHwnd() == NULL)
        return;
    grid.DeleteAllItems();
    // DeleteColumn fails once no column is left, which ends the loop.
    while (grid.DeleteColumn(0))
        ;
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
        grid.InsertColumn(i, strCaption, pDefs[i].bRight ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          pDefs[i].bHidden ? 0 : pDefs[i].nWidth, i);
    }
}

// Switches both grids and the order source to a market. The rows go first because the columns
// differ between markets. It starts no query: callers such as OnMarketChosen follow it with
// RunSources.
void CQuickQueryCtrl::SetMarketMode(int nRadio)
{
    if (nRadio < IDC_QQ_SECURITIES || nRadio > IDC_QQ_OVERSEAS)
        return;
    m_nMarket = nRadio;
    ClearRows(FALSE);
    ClearRows(TRUE);
    FillColumns(m_orderGrid, nRadio, TRUE);
    FillColumns(m_fillGrid, nRadio, FALSE);
    if (nRadio == IDC_QQ_OVERSEAS)
    {
        // Only the display order changes; ShowRows still writes by item index. The time column,
        // item 2 of the orders, moves behind item 9, giving 0,1,3,4,5,6,7,8,9,2,10,11. In the
        // fills item 1 moves to position 6 in the same way.
        ChangeColumnOrder(m_orderGrid, 9, 2);
        ChangeColumnOrder(m_fillGrid, 6, 1);
    }
    // The maker runs before reset destroys the old source, so for a moment both exist. The source
    // takes the control's pointer and is owned by the control.
    m_pOrderSource.reset(g_pfnOrderSource != nullptr ? g_pfnOrderSource(nRadio, this) : nullptr);
}

// Reacts to a radio button. Choosing the current market again does nothing, so its rows and a
// running query are kept. CancelRequests has to come before RunSources, because Query refuses to
// start while a request counts as running. The notices waiting for this account and market are
// then dropped, as the new query covers them.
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

// Refills the account combo and m_accounts from a trade service, then posts a query. Without a
// connection the lists are emptied and the rows of both grids cleared. An unknown service or one
// without accounts leaves the combo empty.
void CQuickQueryCtrl::RebuildAccounts(LPCTSTR pszServiceId, BOOL bConnected)
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    if (pCombo != NULL)
        pCombo->ResetContent();
    // The done flags follow the connection: connected means idle, so that the query posted below
    // can start.
    m_bDone[0] = m_bDone[1] = bConnected;
    if (CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY))
        pQuery->EnableWindow(TRUE);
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
    // Index i of the combo has to mean index i of m_accounts, as GetSelectedIndex uses one for the
    // other. An account is therefore stored only when AddString took it, and the combo must not
    // sort its entries.
    for (INT_PTR i = 0; i < pService->m_accounts.GetSize(); ++i)
        if (pCombo->AddString(pService->m_accounts[i]) >= 0)
        {
            // The account's reports come under the service's id.
            Account account;
            account.strId = account.strText = pService->m_accounts[i];
            account.strSubKey = pService->m_strTSID;
            m_accounts.push_back(account);
        }
    if (m_accounts.empty())
        return;
    if (pCombo->GetCurSel() < 0)
        pCombo->SetCurSel(0);
    // The last used account is shared through a static of CDealMgr. If this service does not have
    // it, the first entry stays selected.
    if (!CDealMgr::strAccLastTradeID.IsEmpty())
        SelectAccount(CDealMgr::strAccLastTradeID);
    if (m_pPanel->GetDlgItem(IDC_QQ_QUERY) != NULL)
        PostQuery();
}

// Posts the click of the query button, so the query runs after the present handler has returned.
// As the message goes straight to the panel, it arrives even while the button is disabled.
void CQuickQueryCtrl::PostQuery()
{
    m_pPanel->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
}

// Returns -1 when nothing is selected, when the combo is missing and when the selection lies
// beyond m_accounts, so callers may use any other result as an index unchecked.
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

// Returns FALSE and leaves the selection alone when the account is not listed. Setting the
// selection from code sends no selection notice, so callers start the query themselves.
BOOL CQuickQueryCtrl::SelectAccount(LPCTSTR pszAccount)
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    for (size_t i = 0; pCombo != NULL && i < m_accounts.size(); ++i)
        if (m_accounts[i].strId == pszAccount)
        {
            pCombo->SetCurSel((int)i);
            return TRUE;
        }
    return FALSE;
}

// Both the service id and the account have to match, since the same account text could occur under
// two services.
int CQuickQueryCtrl::FindAccount(const CString& strSubKey, const CString& strAccount) const
{
    for (size_t i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].strSubKey == strSubKey && m_accounts[i].strId == strAccount)
            return (int)i;
    return -1;
}

void CQuickQueryCtrl::OnAccountChosen()
{
    CString strAccount = GetSelectedAccount();
    // Choosing the account already in use does nothing. Otherwise it becomes the shared last
    // account, which SelectLastAccount reads.
    if (strAccount.IsEmpty() || strAccount == CDealMgr::strAccLastTradeID)
        return;
    CancelRequests();
    CDealMgr::strAccLastTradeID = strAccount;
    RunSources();
    RemovePending(strAccount, m_nMarket);
}

// Brings the combo in line with the shared last account, for instance after that account was
// changed elsewhere, and queries only when the selection really moves.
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

// Shares the grid's width evenly among the visible columns of 60 pixels or more. With a client
// width of 700, one fixed column of 19 and seven others, each of the seven gets (700 - 19) / 7 =
// 97 pixels. The minimum is 60, so a narrow grid scrolls sideways instead of squeezing its
// columns.
void CQuickQueryCtrl::FitColumns(CListCtrl& grid)
{
    CHeaderCtrl* pHeader = grid.GetSafeHwnd() != NULL ? grid.GetHeaderCtrl() : NULL;
    if (pHeader == NULL)
        return;
    CRect rc;
    grid.GetClientRect(&rc);
    int nCount = pHeader->GetItemCount();
    int nShown = 0, nFixed = 0;
    for (int i = 0; i < nCount; ++i)
    {
        int cx = grid.GetColumnWidth(i);
        // Hidden columns have width 0 and stay hidden.
        if (cx == 0)
            continue;
        if (cx < 60)
            nFixed += cx;   // the action buttons keep their width
        else
            ++nShown;
    }
    if (nShown == 0)
        return;
    int cx = std::max(60, (rc.Width() - nFixed) / nShown);
    for (int i = 0; i < nCount; ++i)
        if (grid.GetColumnWidth(i) >= 60)
            grid.SetColumnWidth(i, cx);
}

void CQuickQueryCtrl::RefreshGrids()
{
    FitColumns(m_orderGrid);
    FitColumns(m_fillGrid);
}

// Resets only the control's own state: both requests count as done and the button works again, so
// that a new Query is accepted at once. The source is not told.
void CQuickQueryCtrl::CancelRequests()
{
    m_bDone[0] = m_bDone[1] = TRUE;
    if (CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY))
        pQuery->EnableWindow(TRUE);
}

void CQuickQueryCtrl::RunSources()
{
    // After a change of account or market the first answers mark their newest rows.
    m_tNewestOrder = m_tNewestFill = 0;
    Query();
}

// Starts one order query for the selected account. It does nothing while another is running or
// when no account is selected. The done flags are cleared before Run, so an answer that arrives
// during Run is counted.
void CQuickQueryCtrl::Query()
{
    if (IsQueryRunning())
        return;
    if (GetSelectedAccount().IsEmpty())
        return;
    ++m_nQueries;
    m_bDone[0] = m_bDone[1] = FALSE;
    CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY);
    if (pQuery != NULL)
        pQuery->EnableWindow(FALSE);
    // Rows are not removed yet. AddOrderRow sets the flag again on those that come back, and
    // OnOrdersDone drops the rest, so the old rows stay on screen until the answer is complete.
    for (auto& pRow : m_orderRows)
        pRow->bRefreshed = FALSE;
    // With no source or a failed start no answer will come, so the flags and the button are
    // restored here; otherwise the panel would refuse further queries.
    if (!m_pOrderSource || !m_pOrderSource->Run())
    {
        m_bDone[0] = m_bDone[1] = TRUE;
        if (pQuery != NULL)
            pQuery->EnableWindow(TRUE);
    }
    FitColumns(m_fillGrid);
}

// Takes the end of request 0 or 1. The first of the two only imports its rows and returns at the
// running test; the second also sorts, prunes, shows and marks. Pruning after the first answer
// would remove rows that the second still brings.
void CQuickQueryCtrl::OnOrdersDone(int nRequest)
{
    if (nRequest != 0 && nRequest != 1)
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
    // The flag is off while OnRowAction or DeleteAllOrders is sending, so that no row disappears
    // under them.
    if (m_bDropStale)
        m_orderRows.erase(std::remove_if(m_orderRows.begin(), m_orderRows.end(),
                                         [](const std::unique_ptr<CQuickQueryRow>& p) { return !p->bRefreshed; }),
                          m_orderRows.end());
    ShowRows(FALSE);
    FitColumns(m_orderGrid);
    m_tNewestOrder = HighlightNewRows(FALSE, m_tNewestOrder);
    // Notices that came during the query asked for another one. The flag is cleared before
    // posting, so several notices lead to a single extra query.
    if (m_bRefreshPending)
    {
        m_bRefreshPending = FALSE;
        PostQuery();
    }
}

// Merges one row by order number. A known order is overwritten in place, so its position and its
// mark survive the refresh. A row without an order number matches nothing and is appended.
void CQuickQueryCtrl::AddOrderRow(const CQuickQueryRow& row)
{
    for (auto& pRow : m_orderRows)
        if (!row.strOrderNo.IsEmpty() && pRow->strOrderNo == row.strOrderNo)
        {
            const BOOL bHighlight = pRow->bHighlight;
            *pRow = row;
            pRow->bHighlight = bHighlight;
            pRow->bRefreshed = TRUE;
            return;
        }
    m_orderRows.emplace_back(new CQuickQueryRow(row));
    m_orderRows.back()->bRefreshed = TRUE;
}

const CQuickQueryRow* CQuickQueryCtrl::GetOrderRow(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_orderRows.size() ? m_orderRows[nRow].get() : nullptr;
}

const CQuickQueryRow* CQuickQueryCtrl::GetFillRow(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_fillRows.size() ? m_fillRows[nRow].get() : nullptr;
}

// Clears the stored rows and the grid together, since drawing finds the row data by the grid's row
// index.
void CQuickQueryCtrl::ClearRows(BOOL bFills)
{
    (bFills ? m_fillRows : m_orderRows).clear();
    CListCtrl& grid = bFills ? m_fillGrid : m_orderGrid;
    if (grid.GetSafeHwnd() != NULL)
        grid.DeleteAllItems();
}

// Rebuilds a grid from its rows in their present order, so grid row i shows rows[i]. Custom
// drawing and HighlightNewRows depend on that match, so this has to run after the rows change and
// before new ones are marked.
void CQuickQueryCtrl::ShowRows(BOOL bFills)
{
    CListCtrl& grid = bFills ? m_fillGrid : m_orderGrid;
    if (grid.GetSafeHwnd() == NULL)
        return;
    const auto& rows = bFills ? m_fillRows : m_orderRows;
    // Redrawing is off during the rebuild to avoid flicker, and has to be switched on again before
    // the Invalidate.
    grid.SetRedraw(FALSE);
    grid.DeleteAllItems();
    // Cells by item index: the time, symbol, side, price and quantity columns of each grid.
    const int nTime = bFills ? 1 : 2;
    for (int i = 0; i < (int)rows.size(); ++i)
    {
        const CQuickQueryRow& row = *rows[i];
        grid.InsertItem(i, row.strOrderNo);
        CString strTime;
        // A time of 0 means none and leaves the cell blank instead of showing the start of the
        // epoch.
        if (row.tTime != 0)
        {
            struct tm t = {};
            const time_t tTime = row.tTime;
            localtime_s(&t, &tTime);
            strTime.Format("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
        }
        CString strPrice, strVolume;
        strPrice.Format("%.2f", row.order.dPrice);
        strVolume.Format("%d", row.order.nVolume);
        grid.SetItemText(i, nTime, strTime);
        grid.SetItemText(i, nTime + 1, row.order.szSymbol);
        grid.SetItemText(i, nTime + 2, row.order.nSide == 'B' ? "買" : row.order.nSide == 'S' ? "賣" : "");
        grid.SetItemText(i, nTime + 3, strPrice);
        grid.SetItemText(i, nTime + 4, strVolume);
    }
    grid.SetRedraw(TRUE);
    grid.Invalidate();
}

// Marks the newest row and returns its time for the next call. With tLast 100 and row times 90,
// 105, 103 and 110, the first loop marks 105, skips 103 and marks 110; the second loop unmarks
// 105, so only 110 stays marked and 110 is returned. When nothing is newer, tLast comes back
// unchanged.
time_t CQuickQueryCtrl::HighlightNewRows(BOOL bFills, time_t tLast)
{
    CListCtrl& grid = bFills ? m_fillGrid : m_orderGrid;
    auto& rows = bFills ? m_fillRows : m_orderRows;
    time_t tNewest = tLast;
    for (int i = 0; i < (int)rows.size(); ++i)
    {
        if (rows[i]->tTime <= tNewest)
            continue;
        // Setting a timer with the same id restarts it, so the marks last three seconds from the
        // latest new row.
        m_pPanel->SetTimer(QQ_TIMER_MARKS, 3000, NULL);
        rows[i]->bHighlight = TRUE;
        if (grid.GetSafeHwnd() != NULL && i < grid.GetItemCount())
        {
            // The focused row is the one selected row.
            grid.SetFocus();
            // Index -1 addresses all items, so the old selection is cleared before the new row is
            // selected.
            grid.SetItemState(-1, 0, LVIS_SELECTED);
            grid.SetItemState(i, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        }
        tNewest = rows[i]->tTime;
    }
    for (auto& pRow : rows)
        if (pRow->tTime < tNewest)
            pRow->bHighlight = FALSE;
    if (grid.GetSafeHwnd() != NULL)
        grid.Invalidate(FALSE);
    return tNewest;
}

// Removes the marks of rows up to a time and repaints. Rows newer than tUpTo keep theirs.
void CQuickQueryCtrl::ClearMarks(BOOL bFills, time_t tUpTo)
{
    for (auto& pRow : bFills ? m_fillRows : m_orderRows)
        if (pRow->tTime <= tUpTo)
            pRow->bHighlight = FALSE;
    CListCtrl& grid = bFills ? m_fillGrid : m_orderGrid;
    if (grid.GetSafeHwnd() != NULL)
        grid.Invalidate(FALSE);
}

// Colours the rows of both grids. The control asks once for the whole grid, then per row and per
// cell; the replies request the next finer stage. Notices from other windows and rows without data
// get the default drawing.
LRESULT CQuickQueryCtrl::OnGridCustomDraw(NMLVCUSTOMDRAW* pDraw)
{
    if (pDraw == NULL)
        return CDRF_DODEFAULT;
    const HWND hGrid = pDraw->nmcd.hdr.hwndFrom;
    const BOOL bFills = hGrid != NULL && hGrid == m_fillGrid.GetSafeHwnd();
    if (!bFills && (hGrid == NULL || hGrid != m_orderGrid.GetSafeHwnd()))
        return CDRF_DODEFAULT;
    const DWORD dwStage = pDraw->nmcd.dwDrawStage;
    if (dwStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    // The mask also lets the cell stage through, because it contains the bits of
    // CDDS_ITEMPREPAINT. Cells thus get the same colours as their row.
    if ((dwStage & CDDS_ITEMPREPAINT) != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const int nRow = (int)pDraw->nmcd.dwItemSpec;
    const CQuickQueryRow* pRow = bFills ? GetFillRow(nRow) : GetOrderRow(nRow);
    if (pRow == nullptr)
        return CDRF_DODEFAULT;
    // A fill row is selected exactly while it is marked; the user cannot select one otherwise.
    const BOOL bSelected = pRow->bHighlight || (!bFills && ::GetFocus() == hGrid &&
                                                (ListView_GetItemState(hGrid, nRow, LVIS_SELECTED) & LVIS_SELECTED) != 0);
    // Without this the control would paint its own selection colours over those set below.
    pDraw->nmcd.uItemState &= ~CDIS_SELECTED;
    if (bSelected)
    {
        pDraw->clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
        pDraw->clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    else
    {
        const int nSide = pRow->order.nSide;
        // An unmarked row takes its background from the side: one colour for buying, one for
        // selling and a third when the side is neither.
        pDraw->clrTextBk = GetColor(nSide == 'B' ? 39 : nSide == 'S' ? 40 : 4);
        pDraw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    }
    // The row stage asks for the cell stages too; at the cell stage there is nothing finer to
    // request.
    return (dwStage & CDDS_SUBITEM) != 0 ? CDRF_NEWFONT : CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW;
}

// Turns the new and re-sent records of a notice into fill rows, then shows and marks them. It only
// appends, so the caller has to remove the old rows of re-sent records first or they would appear
// twice.
void CQuickQueryCtrl::ImportFills(const CMsgSymbol& msg)
{
    // The new records, and the re-sent ones whose old rows were taken out.
    std::vector<int> records;
    // Updated indexes inside the new range are left to the second loop, so no record is taken
    // twice. With first new index 5, two new records and updates 3 and 5, the list becomes 3, 5,
    // 6. A negative first index skips the second loop.
    const int nFirst = msg.GetFirstNewIndex();
    for (int i = 0; i < msg.GetUpdatedCount(); ++i)
        if (msg.GetUpdatedIndex(i) < nFirst || msg.GetUpdatedIndex(i) >= nFirst + msg.GetNewCount())
            records.push_back(msg.GetUpdatedIndex(i));
    for (int i = nFirst; i >= 0 && i < nFirst + msg.GetNewCount(); ++i)
        records.push_back(i);
    for (int i : records)
    {
        const CString strRecord = msg.GetLine(i);
        if (strRecord.GetLength() > 258)
            break;   // a record too long ends the notice
        if (strRecord.IsEmpty())
            continue;
        // The overseas market shows overseas records, the others domestic ones.
        const LONGLONG nKind = RecordNumber(strRecord, 0, 2);
        // The two sides have to agree: kind 2 is accepted only in the overseas market, and any
        // other kind only outside it.
        if ((m_nMarket == IDC_QQ_OVERSEAS) != (nKind == 2))
            continue;
        std::unique_ptr<CQuickQueryRow> pRow(new CQuickQueryRow);
        if (!ParseFillRecord(strRecord, msg, *pRow))
            continue;
        pRow->strSubKey = msg.GetKey1();
        pRow->strAccount = msg.GetKey2();
        // The record index and the two keys let OnReportNotify find this row again when the record
        // is re-sent.
        pRow->nRecord = i;
        m_fillRows.push_back(std::move(pRow));
    }
    ShowRows(TRUE);
    m_tNewestFill = HighlightNewRows(TRUE, m_tNewestFill);
}

// Handles a report notice. For the selected account, codes 1 and 4 clear the fills, and 2 and 3
// import records; the orders are then queried again. For other accounts the records are only noted
// as waiting. It returns 1 when the notice was handled and 0 otherwise.
LRESULT CQuickQueryCtrl::OnReportNotify(int nCode, const CMsgSymbol* pMsg)
{
    if (pMsg == NULL)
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
            // A re-sent record replaces its row: the old one is removed here and ImportFills adds
            // the new version.
            if (pMsg->GetUpdatedCount() > 0)
                m_fillRows.erase(std::remove_if(m_fillRows.begin(), m_fillRows.end(),
                                                [&](const std::unique_ptr<CQuickQueryRow>& p) {
                                                    return p->strSubKey == pMsg->GetKey1() &&
                                                           p->strAccount == pMsg->GetKey2() &&
                                                           pMsg->IsIndexUpdated(p->nRecord);
                                                }),
                                 m_fillRows.end());
            ImportFills(*pMsg);
            break;
        default:
            return 0;
        }
        // Query would refuse to start while one is running, so the wish is kept in a flag that
        // OnOrdersDone turns into one more query.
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
    // Code 3 is taken only for the selected account, so a batch for another one does not start the
    // blinking.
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
        const LONGLONG nKind = RecordNumber(strRecord, 0, 2);
        CWnd* pRadio = m_pPanel->GetDlgItem(nKind == 0 ? IDC_QQ_SECURITIES : IDC_QQ_OVERSEAS);
        // Records of a market the user cannot choose are not announced, since a click on the
        // indicator could not lead there. Other kinds pass without this test.
        if ((nKind == 0 || nKind == 2) && (pRadio == NULL || !pRadio->IsWindowEnabled()))
            continue;
        BOOL bListed = FALSE;
        // Service, account and kind together identify an entry, so ten reports of one account and
        // kind need one click, not ten.
        for (const Pending& p : m_pending)
            bListed = bListed || (p.strSubKey == pMsg->GetKey1() && p.strAccount == pMsg->GetKey2() && p.strKind == strKind);
        if (!bListed)
            m_pending.push_back({pMsg->GetKey1(), pMsg->GetKey2(), strKind});
        m_pPanel->SetTimer(QQ_TIMER_BLINK, 1000, NULL);
        m_bBlinking = TRUE;
    }
    return 1;
}

// Follows the login state from application notices of type 18, whose parameter holds the state as
// text. State 0 empties the panel and state 2 rebuilds the accounts; other states change nothing.
void CQuickQueryCtrl::OnLoginNotify(int nKind, const void* pRecord)
{
    if (nKind != OVSNK_APPNOTIFY || pRecord == NULL)
        return;
    const OVSAppNotifyPayload* pNotify = (const OVSAppNotifyPayload*)pRecord;
    if (pNotify->nMsgType != 18)
        return;
    // The length is bounded by the field size, because the text may fill the field without a
    // closing NUL.
    const CString strText(pNotify->szParam, (int)strnlen(pNotify->szParam, sizeof(pNotify->szParam)));
    const int nState = atoi(strText);
    const CString strService = m_pDeal != NULL ? m_pDeal->GetActServiceTSID() : CString();
    if (nState == 0)
    {
        // CancelRequests comes first because it sets the done flags, which RebuildAccounts then
        // clears for the lost connection. The waiting notices stay in the list although the
        // blinking stops.
        CancelRequests();
        StopBlinking();
        RebuildAccounts(strService, FALSE);
    }
    else if (nState == 2)
    {
        RebuildAccounts(strService, TRUE);
        UpdateIndicator();
        // Notices still waiting make the indicator blink again after a new login.
        if (!m_pending.empty())
        {
            m_pPanel->SetTimer(QQ_TIMER_BLINK, 1000, NULL);
            m_bBlinking = TRUE;
        }
    }
}

// The box reads these colours when it paints, so they are stored before the immediate redraw.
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

// Drops the waiting entries of one account and market and ends the blinking once none is left. The
// service id is not compared.
void CQuickQueryCtrl::RemovePending(const CString& strAccount, int nMarket)
{
    const CString strKind = MarketKindText(nMarket);
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const Pending& p) { return p.strAccount == strAccount && p.strKind == strKind; }),
                    m_pending.end());
    if (m_pending.empty() && m_bBlinking)
        StopBlinking();
}

// Goes to the oldest waiting notice: its market, then its account, then a new query. Kind "00"
// leads to securities and "02" to overseas; an empty or other kind keeps the present market.
void CQuickQueryCtrl::OnIndicatorClicked()
{
    if (m_pending.empty())
        return;
    // A copy, so it does not depend on the entry that is popped below.
    const Pending next = m_pending.front();
    const long nKind = atol(next.strKind);
    const int nMarket = next.strKind.IsEmpty() ? m_nMarket : nKind == 0 ? IDC_QQ_SECURITIES
                                                         : nKind == 2  ? IDC_QQ_OVERSEAS
                                                                       : m_nMarket;
    CancelRequests();
    // The market is rebuilt only when it differs, because SetMarketMode throws away the rows and
    // the order source.
    if (nMarket != m_nMarket)
        SetMarketMode(nMarket);
    m_pPanel->CheckRadioButton(IDC_QQ_SECURITIES, IDC_QQ_OVERSEAS, m_nMarket);
    const int nAccount = FindAccount(next.strSubKey, next.strAccount);
    if (nAccount >= 0)
        ((CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT))->SetCurSel(nAccount);
    RunSources();
    m_pending.pop_front();
    if (m_pending.empty())
        StopBlinking();
}

// Serves two timers: one blinks the indicator, the other ends the marks of new rows. Other ids are
// ignored.
void CQuickQueryCtrl::OnTimer(UINT_PTR nID)
{
    if (nID == QQ_TIMER_BLINK)
    {
        if (m_pending.empty())
        {
            StopBlinking();
            return;
        }
        // The colour follows the parity of the clock's second, so with a one-second timer it
        // alternates without keeping a state of its own.
        if (Now() % 2 != 0)
            SetIndicatorColours(RGB(0, 255, 0), RGB(0, 128, 0));
        else
            SetIndicatorColours(RGB(255, 0, 0), RGB(128, 0, 0));
        return;
    }
    if (nID != QQ_TIMER_MARKS)
        return;
    // The marks timer is meant to fire once, so it is stopped on the first tick; HighlightNewRows
    // starts it again.
    m_pPanel->KillTimer(QQ_TIMER_MARKS);
    const HWND hFocus = ::GetFocus();
    if (hFocus != NULL && hFocus == m_orderGrid.GetSafeHwnd())
    {
        ClearMarks(FALSE, m_tNewestOrder);
        // Order rows are drawn as selected only while their grid has the focus, so moving it to
        // the panel takes away that colouring as well.
        m_pPanel->SetFocus();
    }
    else if (hFocus != NULL && hFocus == m_fillGrid.GetSafeHwnd())
    {
        ClearMarks(TRUE, m_tNewestFill);
        m_pPanel->SetFocus();
    }
    else
    {
        // The later of the two newest times, plus one second, covers the shown rows of both grids,
        // so one limit serves both.
        const time_t tUpTo = std::max(m_tNewestOrder, m_tNewestFill) + 1;
        ClearMarks(FALSE, tUpTo);
        ClearMarks(TRUE, tUpTo);
    }
}

BOOL CQuickQueryCtrl::SendOrders(std::vector<OvtOrderRecord>& orders, int nOption)
{
    if (m_pDeal == NULL || orders.empty())
        return FALSE;
    BOOL bSent = FALSE;
    return m_pDeal->SendOrder(orders.data(), (int)orders.size(), nOption, bSent, m_pPanel) != 0;
}

// Sends a delete or cancel for one order row. The record is copied and the account filled in from
// the selected one. A cancel uses option 5; a delete uses 1 for a normal order and 6 for a
// reserved one, with the normal flag tested first.
BOOL CQuickQueryCtrl::OnRowAction(int nRow, UINT nCommand)
{
    const CQuickQueryRow* pRow = GetOrderRow(nRow);
    const int nAccount = GetSelectedIndex();
    if ((nCommand != IDC_QQ_DELETE_ORDER && nCommand != IDC_QQ_CANCEL_ORDER) || pRow == nullptr || nAccount < 0)
        return FALSE;
    std::vector<OvtOrderRecord> orders(1, pRow->order);
    CopyText(orders[0].szAccount, sizeof(orders[0].szAccount), m_accounts[nAccount].strId);
    int nOption = 5;
    if (nCommand == IDC_QQ_DELETE_ORDER)
        nOption = (pRow->dwReportFlags & QQ_ORDER_NORMAL) ? 1 : (pRow->dwReportFlags & QQ_ORDER_RESERVED) ? 6 : -1;
    // The rows stay while the order goes out.
    m_bDropStale = FALSE;
    // If a query ends during the send, OnOrdersDone must not drop rows; the flag is set back
    // straight after, whatever the result.
    const BOOL bSent = SendOrders(orders, nOption);
    m_bDropStale = TRUE;
    if (bSent && m_orderGrid.GetSafeHwnd() != NULL && m_orderGrid.GetItemCount() > 0)
        PostQuery();
    return bSent;
}

// Collects the normal and the reserved orders in separate lists and sends them one after the
// other. Rows with neither flag are left out. If the normal orders fail, the reserved ones are not
// sent, and the new query is posted only when everything succeeded.
BOOL CQuickQueryCtrl::DeleteAllOrders()
{
    const int nAccount = GetSelectedIndex();
    if (m_orderRows.empty() || nAccount < 0)
        return FALSE;
    std::vector<OvtOrderRecord> normal, reserved;
    for (const auto& pRow : m_orderRows)
    {
        std::vector<OvtOrderRecord>* pList = (pRow->dwReportFlags & QQ_ORDER_NORMAL)     ? &normal
                                             : (pRow->dwReportFlags & QQ_ORDER_RESERVED) ? &reserved
                                                                                         : nullptr;
        if (pList == nullptr)
            continue;
        pList->push_back(pRow->order);
        CopyText(pList->back().szAccount, sizeof(pList->back().szAccount), m_accounts[nAccount].strId);
    }
    if (normal.empty() && reserved.empty())
        return FALSE;
    m_bDropStale = FALSE;
    // An empty list counts as sent, because SendOrders returns FALSE for it.
    BOOL bDone = normal.empty() || SendOrders(normal, 1);
    if (bDone && !reserved.empty())
        bDone = SendOrders(reserved, 1);
    m_bDropStale = TRUE;
    if (bDone)
        PostQuery();
    return bDone;
}

// ---------------------------------------------------------------------------------------------
// Layout and splitter

int CQuickQueryCtrl::GetSplitterLimit(BOOL bLowest) const
{
    // The highest position is the top of the order grid. The lowest leaves room for the strip and
    // the splitter: a client height of 400 and a strip of 20 give 400 - 20 - 4 = 376. It never
    // lies above the top, even in a very small panel.
    CRect rc;
    m_pPanel->GetClientRect(&rc);
    CRect rcStrip;
    if (CWnd* pStrip = m_pPanel->GetDlgItem(IDC_QQ_FILLS_STRIP))
        pStrip->GetWindowRect(&rcStrip);
    const int nTop = m_nGridTop;
    const int nLowest = rc.bottom - rcStrip.Height() - kSplitterHeight;
    return bLowest ? std::max(nTop, nLowest) : nTop;
}

// Stacks the order grid, the splitter, the strip with its label and the fill grid from top to
// bottom. Without a saved split the free height is halved: with cy 400, grid top 50 and strip 20,
// the splitter lies at 50 + 326 / 2 = 213, the strip at 217 and the fill grid at 237.
void CQuickQueryCtrl::Layout(int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || m_orderGrid.GetSafeHwnd() == NULL || m_fillGrid.GetSafeHwnd() == NULL)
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
    if (m_dSplit > 0.0)
    {
        m_bSplitterMoved = TRUE;
        // Adding 0.5 rounds to the nearest pixel; plain truncation could let the splitter creep
        // upwards when the saved share is turned back into a position.
        nSplit = (int)(m_dSplit * cy + 0.5);
    }
    else
        nSplit = m_nGridTop + std::max(0, cy - m_nGridTop - kSplitterHeight - nStrip) / 2;
    // The same limits as in GetSplitterLimit, needed again here because a saved share may not fit
    // the new height. The two have to be changed together.
    nSplit = std::min(std::max(nSplit, m_nGridTop), std::max(m_nGridTop, cy - nStrip - kSplitterHeight));
    const int nLeft = m_nMarginX, nRight = std::max(nLeft, cx - m_nMarginX);
    m_orderGrid.MoveWindow(nLeft, m_nGridTop, nRight - nLeft, nSplit - m_nGridTop, FALSE);
    m_rcSplitter.SetRect(0, nSplit, cx, nSplit + kSplitterHeight);
    const int nStripTop = m_rcSplitter.bottom;
    if (pStrip != NULL)
        pStrip->MoveWindow(0, nStripTop, cx, nStrip, FALSE);
    if (pLabel != NULL)
        pLabel->MoveWindow(rcLabel.left, nStripTop + (nStrip - rcLabel.Height()) / 2, rcLabel.Width(),
                           rcLabel.Height(), FALSE);
    const int nFillTop = nStripTop + nStrip;
    m_fillGrid.MoveWindow(nLeft, nFillTop, nRight - nLeft, std::max(0, cy - nFillTop - m_nMarginX), FALSE);
    // The moves above do not repaint, so the whole panel is drawn once at the end.
    m_pPanel->Invalidate();
}

// Returns TRUE only when the point is on the splitter. The capture keeps the mouse messages coming
// to the panel while the pointer is outside it.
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
    // Half the splitter's height is subtracted so that it stays centred on the pointer: at y 202
    // its top is 200, which in a panel 400 high is stored as 0.5.
    const int nTop = std::min(std::max((int)pt.y - kSplitterHeight / 2, GetSplitterLimit(FALSE)), GetSplitterLimit(TRUE));
    m_bSplitterMoved = TRUE;
    m_dSplit = (double)nTop / rc.Height();
    // The share is saved during the drag, not at its end, so the setting holds the latest position
    // even if the button release is never seen.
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
    // The capture is released only if the panel still holds it; another window may have taken it
    // in the meantime.
    if (::GetCapture() == m_pPanel->GetSafeHwnd())
        ::ReleaseCapture();
}

void CQuickQueryCtrl::DrawSplitter(CDC* pDC)
{
    if (m_rcSplitter.IsRectEmpty())
        return;
    // Centres a line two pixels thick in the splitter: with its top at 213 and height 4, the line
    // starts at 214.
    const int y = m_rcSplitter.top + (m_rcSplitter.Height() - 2) / 2;
    pDC->FillSolidRect(m_rcSplitter.left, y, m_rcSplitter.Width(), 2, RGB(0, 0, 0));
}
