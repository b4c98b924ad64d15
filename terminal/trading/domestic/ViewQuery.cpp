// CViewQuery and CViewQueryNext: the order and reserved-order queries with their actions.
#include "ViewQuery.h"

#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <OrderModify.h>
#include <ovTrade.h>

#include <memory>

#include "AppMessages.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtView.h"
#include "StockQueryRec.h"
#include "ViewFormTemplate.h"
#include "ViewGridOrders.h"
#include "ViewTrade.h"

// Lists the orders of the selected account in a report grid and sends cancel, quantity and chase
// actions on them. OnInitialUpdate sets up the columns and lists, RunQuery picks the securities or
// the futures/options request, and QueryRows turns the typed reply into COrder objects that
// RebuildRows places in new grid rows. Row clicks arrive through OnNotify, ticked rows go out
// together in OnCancelChecked, and cancel and quantity changes are sent as copies whose outcome is
// then written to the rows. CViewQueryNext keeps this flow with its own title, securities request
// and visible columns. IsStockView reads m_nViewData, so that must be set before the initial
// update.
IMPLEMENT_DYNCREATE(CViewQuery, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewQueryNext, CViewQuery)

BEGIN_MESSAGE_MAP(CViewQuery, CViewTitleReport)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_CBN_SELCHANGE(IDC_QUERY_TRADEKIND, OnTradeKindChange)
    ON_BN_CLICKED(IDC_QUERY_CHECKALL, OnCheckAll)
    ON_BN_CLICKED(IDC_QUERY_CLEARALL, OnClearAll)
    ON_BN_CLICKED(IDC_QUERY_CHECKBUY, OnCheckBuy)
    ON_BN_CLICKED(IDC_QUERY_CHECKSELL, OnCheckSell)
    ON_BN_CLICKED(IDC_QUERY_CANCEL, OnCancelChecked)
END_MESSAGE_MAP()

const VIEW_GRID_COLUMN g_viewQueryStockColumns[11] = {
    {RUNTIME_CLASS(COvtRepColCheck), 0, 37590, 36, 0, TRUE, 0, TRUE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 1, 37601, 38, -1, FALSE, 1, FALSE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 2, 37592, 130, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 37593, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 37594, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 37595, 180, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 6, 37596, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 7, 37597, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 8, 37598, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 9, 37599, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 10, 37600, 96, -1, TRUE, 2, FALSE, TRUE, TRUE},
};

// Positions in this table are used as plain numbers elsewhere: 6 is passed to FitColumns, and
// CViewQueryNext::ApplyTradeKind hides 11 and 12. Moving or inserting a column means changing
// those numbers, and the count of 14 in SetupQueryColumns, as well.
const VIEW_GRID_COLUMN g_viewQueryFutOptColumns[14] = {
    {RUNTIME_CLASS(COvtRepColCheck), 0, 37590, 36, 0, TRUE, 0, TRUE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 1, 38100, 38, -1, FALSE, 1, FALSE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 2, 38101, 76, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 38102, 76, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 38103, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 38104, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 6, 38105, 96, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 7, 38106, 96, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 8, 38107, 64, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 9, 38108, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 10, 38109, 96, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 11, 38110, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 12, 38111, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 13, 38112, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
};

namespace {

// Stores the value as item data, so a selection is read back by value and not by its place in the
// list. AddString reports failure with a negative index, and then there is no entry to attach the
// value to.
void AddEntryText(CComboBox& combo, LPCTSTR pszText, int nValue)
{
    const int n = combo.AddString(pszText);
    if (n >= 0)
        combo.SetItemData(n, (DWORD_PTR)nValue);
}

// Gives the item data of the selection, or -1 without a window or a selection. In the
// futures/options list the first entry therefore yields 7, not its index 0.
int SelectedValue(CComboBox& combo)
{
    const int n = combo.GetSafeHwnd() != NULL ? combo.GetCurSel() : -1;
    return n >= 0 ? (int)combo.GetItemData(n) : -1;
}

// Creates the order for one record; the caller owns it. NULL means a missing record or a failed
// import, and RebuildRows skips that index and goes on with the next one.
COrder* MakeStockOrder(const void* pResult, int nIndex)
{
    const KRP_QUERYORDER_RECORD* pRecord = ((const KRPQueryOrderResult*)pResult)->GetRecord(nIndex);
    if (pRecord == NULL)
        return NULL;
    // The smart pointer frees the order on the failed-import return; release() hands it over only
    // once it is filled.
    std::unique_ptr<COrder> pOrder(new COrder);
    pOrder->nDealKind = KR_DEAL_STOCK;
    if (!pOrder->ImportQueryResData(pRecord))
        return NULL;
    return pOrder.release();
}

// Futures/options counterpart of MakeStockOrder, with the same ownership and NULL rules. pResult
// is untyped so that both makers fit RebuildRows, hence the cast must match the result type of the
// request that was sent.
COrder* MakeFutOptOrder(const void* pResult, int nIndex)
{
    const KRP_TFX_QUERYORDER_RECORD* pRecord = ((const KRPTFXQueryOrderResult*)pResult)->GetRecord(nIndex);
    if (pRecord == NULL)
        return NULL;
    std::unique_ptr<COrder> pOrder(new COrder);
    if (!pOrder->ImportQueryFutOptData(pRecord))
        return NULL;
    return pOrder.release();
}

} // namespace

CViewQuery::CViewQuery() : CViewQuery(IDD_VIEW_QUERY) {}

CViewQuery::CViewQuery(UINT nIDTemplate) : CViewTitleReport(nIDTemplate)
{
    // Set in the template constructor, which the default constructor and both CViewQueryNext
    // constructors run through, so the setting holds for reserved orders too.
    SetAutoQuery(TRUE);
}

CViewQuery::~CViewQuery() {}

void CViewQueryNext::SetViewData(int nTradeType)
{
    // The type is stored first because IsStockView reads it to choose the title.
    m_nViewData = nTradeType;
    CString str;
    str.LoadString(IsStockView() ? 37309 : 37310);
    SetTitle(str);
}

void CViewQuery::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    CString str;
    str.LoadString(IsStockView() ? 37299 : 37300);
    SetTitle(str);
}

BOOL CViewQuery::IsStockView() const
{
    return CDealMgr::IsStockTT(m_nViewData);
}

BOOL CViewQuery::IsAccountAccepted(const CAccountInfo* pAccount)
{
    // A securities view takes any account without looking at it; the kind test runs for
    // futures/options views alone.
    return IsStockView() || ViewAccountOfKind(pAccount, 2);
}

void CViewQuery::CreateTitleControls()
{
    // The form's controls have to exist before SubclassQueryControls looks them up by id.
    ViewCreateFormControls(this, GetTemplateId());
    CViewTitleReport::CreateTitleControls();
    SubclassQueryControls();
}

void CViewQuery::SubclassQueryControls()
{
    const struct
    {
        CWnd* pWnd;
        UINT nId;
    } controls[] = {{&m_wndKinds, IDC_QUERY_TRADEKIND},  {&m_wndFilter, IDC_QUERY_FILTER},
                    {&m_btnCheckBuy, IDC_QUERY_CHECKBUY}, {&m_btnCheckSell, IDC_QUERY_CHECKSELL},
                    {&m_btnCheckAll, IDC_QUERY_CHECKALL}, {&m_btnClearAll, IDC_QUERY_CLEARALL},
                    {&m_btnCancel, IDC_QUERY_CANCEL}};
    // A control already attached is passed over, since subclassing the same window twice is an MFC
    // error. One that the template lacks stays without a window, which is why the other methods
    // test GetSafeHwnd before using a control.
    for (const auto& c : controls)
        if (c.pWnd->GetSafeHwnd() == NULL && GetDlgItem(c.nId) != NULL)
            c.pWnd->SubclassDlgItem(c.nId, this);
}

int CViewQuery::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewTitleReport::OnCreate(lpcs) == -1)
        return -1;
    // Styles just the buttons that were attached to a form control; the others have no window to
    // style.
    for (CXTButton* pButton : {&m_btnCheckBuy, &m_btnCheckSell, &m_btnCheckAll, &m_btnClearAll, &m_btnCancel})
        if (pButton->GetSafeHwnd() != NULL)
            pButton->SetXButtonStyle(0x1010, FALSE);
    return 0;
}

void CViewQuery::OnDestroy()
{
    // The rows are cleared while the grid window still exists: a parent receives WM_DESTROY before
    // its children are destroyed.
    ClearRows();
    CViewTitleReport::OnDestroy();
}

// Takes the space between the filter's right edge and the query button's left edge, both in screen
// coordinates. With edges at 300 and 306 the gap is 6; with 300 and 290 it would be -10, so 5 is
// used. Without both windows the old value stays.
void CViewQuery::MeasureGap()
{
    if (m_wndFilter.GetSafeHwnd() == NULL || m_btnQuery.GetSafeHwnd() == NULL)
        return;
    CRect rcFilter, rcQuery;
    m_wndFilter.GetWindowRect(&rcFilter);
    m_btnQuery.GetWindowRect(&rcQuery);
    m_nGap = rcQuery.left - rcFilter.right;
    if (m_nGap < 0)
        m_nGap = 5;
}

void CViewQuery::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    ClearRows();
    const BOOL bStock = IsStockView();
    SetupQueryColumns();
    m_pGrid->SetFocus();
    // Zero doubles as "not measured yet", so a gap found earlier is kept here.
    if (m_nGap == 0)
        MeasureGap();
    if (m_wndFilter.GetSafeHwnd() != NULL)
    {
        m_wndFilter.ResetContent();
        AddEntryText(m_wndFilter, "全部委託", 0);
        AddEntryText(m_wndFilter, "未完全成交委託", 1);
        // Entry 0 shows every order. RebuildRows compares the selected value with 1 to leave out
        // completed orders.
        m_wndFilter.SetCurSel(0);
    }
    if (m_wndKinds.GetSafeHwnd() != NULL)
    {
        m_wndKinds.ResetContent();
        if (bStock)
        {
            AddEntryText(m_wndKinds, "普通交易", 0);
            AddEntryText(m_wndKinds, "零股交易", 1);
            AddEntryText(m_wndKinds, "盤後交易", 2);
            // The three entries are added in the order of their values, so view data 0 to 2 can
            // serve directly as the index. Any other securities type starts at the first entry.
            m_wndKinds.SetCurSel(m_nViewData >= 0 && m_nViewData <= 2 ? m_nViewData : 0);
        }
        else
        {
            // These values do not follow the list positions, so the kind must be read through
            // SelectedValue and not from GetCurSel.
            AddEntryText(m_wndKinds, "選擇權複式", 7);
            AddEntryText(m_wndKinds, "期貨交易", 5);
            AddEntryText(m_wndKinds, "選擇權交易", 6);
            AddEntryText(m_wndKinds, "全部交易", 8);
            m_wndKinds.SetCurSel(0);
        }
    }
    // For securities the change handler both queries and adapts the columns. The futures/options
    // branch adapts the layout without calling OnQuery here.
    if (bStock)
        OnTradeKindChange();
    else
        ApplyTradeKind(SelectedValue(m_wndKinds));
}

// The counts must equal the table sizes, and the table chosen must agree with the row class that
// RebuildRows creates, as both follow IsStockView.
void CViewQuery::SetupQueryColumns()
{
    if (IsStockView())
        SetupColumns(g_viewQueryStockColumns, 11);
    else
        SetupColumns(g_viewQueryFutOptColumns, 14);
}

void CViewQuery::OnTradeKindChange()
{
    // The query runs before the columns are adapted to the kind. Futures/options columns do not
    // depend on the kind, so they need no second pass.
    OnQuery();
    if (IsStockView())
        ApplyTradeKind(SelectedValue(m_wndKinds));
}

void CViewQuery::OnQuery()
{
    // The button's enabled state holds back calls from OnTradeKindChange as well as clicks: while
    // it is disabled, a new kind starts no query.
    if (m_btnQuery.GetSafeHwnd() == NULL || !m_btnQuery.IsWindowEnabled())
        return;
    QuerySelectedAccount();
}

int CViewQuery::RunQuery()
{
    return IsStockView() ? QueryStockOrders() : QueryFutOptOrders();
}

int CViewQuery::QueryStockOrders()
{
    // The chosen kind goes into the request itself, so the reply needs no filtering by kind
    // afterwards. CViewQueryNext passes 0 where the date stands here.
    const KRP_QUERY_INFO info = {(INT32)KNGetServerDate(), SelectedValue(m_wndKinds)};
    return QueryRows(KRPRequest_QueryOrder, info, KRPResult_QueryOrder, MakeStockOrder);
}

int CViewQuery::QueryFutOptOrders()
{
    const int nFilter = SelectedValue(m_wndFilter);
    // OrderKind is virtual and tells the two views' requests apart: 1 here, 0 in CViewQueryNext. A
    // filter without a selection gives -1, which is replaced by 0 before the conversion.
    const KRP_TFX_QUERY_INFO info = {OrderKind(), CViewBase::ConvertTradeType(nFilter < 0 ? 0 : nFilter)};
    return QueryRows(KRPRequest_TFXQueryOrder, info, KRPResult_TFXQueryOrder, MakeFutOptOrder);
}

int CViewQueryNext::QueryStockOrders()
{
    const KRP_QUERY_INFO info = {0, SelectedValue(m_wndKinds)};
    // The reply is read with the same MakeStockOrder as today's orders, so both record layouts
    // must stay compatible with KRP_QUERYORDER_RECORD.
    return QueryRows(KRPRequest_QueryPreOrder, info, KRPResult_QueryPreOrder, MakeStockOrder);
}

int CViewQueryNext::QueryFutOptOrders()
{
    // The base method already asks for reserved orders here, because it calls the overridden
    // OrderKind.
    return CViewQuery::QueryFutOptOrders();
}

// Adds one descriptor per flag that is set, in table order. An order with the cancel and chase
// flags gets icons 1 and 3; one without any of the three flags gets no button. The ids come back
// in OnRowAction when a button is clicked.
void CViewQuery::MakeRowButtons(int nActionFlags, CPtrArray& buttons)
{
    const struct
    {
        int nFlag;
        int nID;
        int nIcon;
    } actions[] = {{ORDER_ACT_CANCEL, ID_ROW_CANCEL, 1}, {ORDER_ACT_CHANGEQTY, ID_ROW_CHANGEQTY, 2}, {ORDER_ACT_CHASE, ID_ROW_CHASE, 3}};
    for (const auto& a : actions)
        if ((nActionFlags & a.nFlag) != 0)
            AddRowButton(buttons, a.nID, a.nIcon);
}

void CViewQuery::AddRowButton(CPtrArray& buttons, int nID, int nIcon)
{
    OVT_REC_BUTTON* pButton = new OVT_REC_BUTTON();
    pButton->nID = nID;
    pButton->nIcon = nIcon;
    pButton->bFramed = TRUE;
    pButton->bPressed = FALSE;
    buttons.Add(pButton);
}

// CPtrArray holds untyped pointers and does not own them, so each one is deleted through its real
// type before the array is emptied.
void CViewQuery::FreeRowButtons(CPtrArray& buttons)
{
    for (INT_PTR i = 0; i < buttons.GetSize(); ++i)
        delete (OVT_REC_BUTTON*)buttons[i];
    buttons.RemoveAll();
}

int CViewQuery::RebuildRows(int nCount, COrder* (*pMake)(const void*, int), const void* pResult)
{
    // The old rows go first; pointers to their orders must not be used after this point.
    ClearRows();
    const BOOL bStock = IsStockView();
    // The filter counts only while its control is enabled, so the reserved view, which disables
    // it, shows every order. With the filter at 1, an order for 10 with 4 filled and 6 cancelled
    // is dropped, while one with 4 filled and 3 cancelled stays.
    const BOOL bOpenOnly = m_wndFilter.GetSafeHwnd() != NULL && m_wndFilter.IsWindowEnabled() && SelectedValue(m_wndFilter) == 1;
    for (int i = 0; i < nCount; ++i)
    {
        COrder* pOrder = pMake(pResult, i);
        if (pOrder == NULL)
            continue;
        // "Not complete": an order whose quantity is all cancelled or filled is left out.
        if (bOpenOnly && pOrder->nCancelledVolume + pOrder->nFilledVolume == pOrder->nVolume)
        {
            delete pOrder;
            continue;
        }
        CPtrArray buttons;
        MakeRowButtons(pOrder->nActionFlags, buttons);
        // The cancel flag alone decides whether the row is editable; the other action flags affect
        // just its buttons.
        const BOOL bEditable = (pOrder->nActionFlags & ORDER_ACT_CANCEL) != 0;
        // Both branches are cast to the common base because the conditional operator needs one
        // type. The row receives the order pointer and is the way back to it later, through
        // GetOrder.
        CStockTradeRec* pRow = bStock ? (CStockTradeRec*)new CStockQueryRec(0, &buttons, pOrder, bEditable)
                                      : (CStockTradeRec*)new CFutOptQueryOrder(0, &buttons, pOrder, bEditable);
        // The descriptors live only until the row is constructed, so a row class must copy what it
        // needs from them.
        FreeRowButtons(buttons);
        m_pGrid->AddRecord(pRow);
    }
    // Populating once after the loop makes the added records visible without refreshing the grid
    // for each of them.
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, bStock ? 5 : 6, 60);
    return 1;
}

void CViewQuery::CheckBySide(BOOL bBuy)
{
    CheckSideOfRows(RUNTIME_CLASS(CStockQueryRec), bBuy);
}

// Sets the tick both ways: asked for buys, a 'B' row is ticked and an 'S' row is cleared. Rows of
// another class or without an order keep their tick.
void CViewQuery::CheckSideOfRows(CRuntimeClass* pRowClass, BOOL bBuy)
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    for (int i = 0; pRecords != NULL && i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        if (pRow == NULL || !pRow->IsKindOf(pRowClass) || pRow->GetOrder() == NULL)
            continue;
        m_pGrid->SetItemChecked(pRow, 0, pRow->GetOrder()->cSide == (bBuy ? 'B' : 'S'));
    }
    m_pGrid->Populate();
}

// Adapts the securities columns to the kind. Column 7 shows for kinds 0 and 1 and is hidden for 2,
// and also for -1 when nothing is selected. For futures/options the columns are just fitted again.
void CViewQuery::ApplyTradeKind(int nKind)
{
    CXTPReportColumns* pColumns = m_pGrid->GetColumns();
    if (!IsStockView())
    {
        m_pGrid->FitColumns(TRUE, 6, 60);
        return;
    }
    if (CXTPReportColumn* pPrice = pColumns->Find(7))
        pPrice->SetVisible(nKind == 0 || nKind == 1);
    // Kind 1 has its own captions for columns 6, 8 and 9. The captions are written on every call,
    // so going back from kind 1 restores the ordinary ones.
    const UINT captions[3] = {nKind == 1 ? 37605u : 37596u, nKind == 1 ? 37607u : 37598u, nKind == 1 ? 37608u : 37599u};
    const int items[3] = {6, 8, 9};
    for (int i = 0; i < 3; ++i)
        if (CXTPReportColumn* pColumn = pColumns->Find(items[i]))
        {
            CString str;
            str.LoadString(captions[i]);
            pColumn->SetCaption(str);
        }
    m_pGrid->RedrawControl();
    m_pGrid->FitColumns(TRUE, 5, 60);
}

void CViewQueryNext::ApplyTradeKind(int nKind)
{
    // The filter's enabled state marks whether the one-time layout change is still to be done: the
    // block disables the filter, so later calls skip it.
    if (m_wndFilter.GetSafeHwnd() != NULL && m_wndFilter.IsWindowEnabled())
    {
        // The gap is measured before the query button moves, because afterwards its distance to
        // the filter would no longer be the form's spacing.
        MeasureGap();
        m_wndFilter.ShowWindow(SW_HIDE);
        m_wndFilter.EnableWindow(FALSE);
        if (m_wndKinds.GetSafeHwnd() != NULL && m_btnQuery.GetSafeHwnd() != NULL)
        {
            CRect rcKinds, rcQuery;
            m_wndKinds.GetWindowRect(&rcKinds);
            m_btnQuery.GetWindowRect(&rcQuery);
            ScreenToClient(&rcKinds);
            ScreenToClient(&rcQuery);
            // Closes the hole left by the filter. If the kind list ends at 200 and the gap is 6,
            // the button moves to 206 with its top unchanged. The rectangles were turned into
            // client coordinates first, as a child window's position requires.
            m_btnQuery.SetWindowPos(NULL, rcKinds.right + m_nGap, rcQuery.top, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!IsStockView() && m_wndKinds.GetSafeHwnd() != NULL)
        {
            // The list is refilled without the entry of value 8 that the base class offers.
            m_wndKinds.ResetContent();
            AddEntryText(m_wndKinds, "選擇權複式", 7);
            AddEntryText(m_wndKinds, "期貨交易", 5);
            AddEntryText(m_wndKinds, "選擇權交易", 6);
            m_wndKinds.SetCurSel(0);
        }
    }
    CXTPReportColumns* pColumns = m_pGrid->GetColumns();
    const BOOL bStock = IsStockView();
    // Securities views hide items 8 and 9, futures/options views 11 and 12, whatever the kind.
    // That leaves column 6 as the one caption to switch below.
    for (int nItem : {bStock ? 8 : 11, bStock ? 9 : 12})
        if (CXTPReportColumn* pColumn = pColumns->Find(nItem))
            pColumn->SetVisible(FALSE);
    if (!bStock)
    {
        m_pGrid->FitColumns(TRUE, 6, 60);
        return;
    }
    if (CXTPReportColumn* pPrice = pColumns->Find(7))
        pPrice->SetVisible(nKind == 0 || nKind == 1);
    if (CXTPReportColumn* pQty = pColumns->Find(6))
    {
        CString str;
        str.LoadString(nKind == 1 ? 37609 : 37602);
        pQty->SetCaption(str);
    }
    m_pGrid->RedrawControl();
    m_pGrid->FitColumns(TRUE, 5, 60);
}

void CViewQuery::OnCheckAll()
{
    m_pGrid->CheckAllRows(TRUE, 0);
}

void CViewQuery::OnClearAll()
{
    m_pGrid->CheckAllRows(FALSE, 0);
}

void CViewQuery::OnCheckBuy()
{
    CheckBySide(TRUE);
}

void CViewQuery::OnCheckSell()
{
    CheckBySide(FALSE);
}

BOOL CViewQuery::StampAccount(COrder* pOrder) const
{
    // Nothing is written unless both the account and the order exist, so an order never ends up
    // with part of the account's fields.
    const CAccountInfo* pAccount = GetSelectedAccount();
    if (pAccount == NULL || pOrder == NULL)
        return FALSE;
    pOrder->strAccountID = pAccount->m_strID;
    pOrder->strAccountText = pAccount->m_strText;
    pOrder->strReference = pAccount->m_strID2;
    return TRUE;
}

// Cancels the ticked orders in one call. An empty grid returns silently, while a grid without
// ticks tells the user so.
void CViewQuery::OnCancelChecked()
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    if (pRecords == NULL || pRecords->GetCount() == 0)
        return;
    COrderPtrArray orders;
    ViewCollectCheckedOrders(m_pGrid, orders, 0);
    if (orders.GetSize() == 0)
    {
        ShowMessageId(this, 37462, MB_OK);
        return;
    }
    if (GetSelectedAccount() == NULL)
        return;
    // Stamping comes before copying, so that the copies being sent are made from orders that name
    // the account.
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        StampAccount(orders[i]);
    COrderPtrArray copies;
    if (!ViewCopyOrders(orders, copies))
        return;
    DealMgr.SendOrder(copies, AUTH_CANCEL, NULL, GetTopLevelFrame());
    if (!ViewUpdateRowsFromOrders(m_pGrid, copies))
        return;
    // One order in a sent or unknown state is enough to select the account again, since all of
    // them were stamped with the same account. The break also means no order pointer is read after
    // that call.
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        if ((orders[i]->dwState & (ORDER_STATE_SENT | ORDER_STATE_UNKNOWN)) != 0)
        {
            SelectAccount(orders[i]->strAccountID, TRUE);
            break;
        }
}

// Tries the owner first and then the direct parent, going no further up. NULL makes the chase
// action do nothing.
COvtView* CViewQuery::FindHost() const
{
    if (COvtView* pHost = DYNAMIC_DOWNCAST(COvtView, GetOwner()))
        return pHost;
    return DYNAMIC_DOWNCAST(COvtView, GetParent());
}

// Carries out the clicked button on that row's order. 0 means the click was not handled; 1 means
// it was, including when the user leaves the quantity dialog without confirming.
LRESULT CViewQuery::OnRowAction(XTP_NM_REPORTRECORDITEM* pNotify)
{
    CXTPReportRecord* pRecord = pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecord);
    COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    if (pOrder == NULL || GetSelectedAccount() == NULL)
        return 0;
    pOrder->pRow = pRow;
    StampAccount(pOrder);
    // For this notification the x coordinate carries the button's id, not a position.
    const int nID = pNotify->pt.x;
    int nOption = AUTH_CANCEL;
    if (nID == ID_ROW_CHANGEQTY)
    {
        // The dialog works on a copy, so leaving it without IDOK keeps the row's order as it was.
        COrder edited(*pOrder);
        COrderModify dlg(&edited, NULL);
        dlg.SetCreditType(DealMgr.GetCreditType());
        if (dlg.DoModal() != IDOK)
            return 1;
        *pOrder = edited;
        nOption = AUTH_CHANGEQTY;
    }
    else if (nID == ID_ROW_CHASE)
    {
        COvtView* pHost = FindHost();
        CFrameWnd* pMain = GetTopLevelFrame();
        if (pHost == NULL || pMain == NULL)
            return 0;
        // The message is handled after this method returns, so it needs an order of its own on the
        // heap. The receiver takes it over; it is deleted here only if posting fails.
        COrder* pChase = new COrder(*pOrder);
        // Chasing enters a new order for the cancelled part: of an order for 10 with 4 cancelled,
        // 4 are carried over.
        pChase->nVolume = pOrder->nCancelledVolume;
        pChase->nPriceType = pOrder->cSide == 'B' ? 1 : pOrder->cSide == 'S' ? 2 : 0;
        const CPoint pair = pHost->GetOrderView();
        // Packs two 16-bit numbers: y in the high word and x less 500 in the low word. The pair
        // (503, 2) becomes 0x20003.
        const WPARAM wParam = ((WPARAM)(WORD)pair.y << 16) | (WORD)(pair.x - 500);
        if (!pMain->PostMessage(WM_OVT_ORDERTOVIEW, wParam, (LPARAM)pChase))
            delete pChase;
        return 1;
    }
    else if (nID != ID_ROW_CANCEL)
        return 0;
    COrderPtrArray copies;
    copies.Add(new COrder(*pOrder));
    // The id is copied out beforehand, so it stays valid even if the row and its order are
    // replaced before the account is selected again.
    const CString strAccount = pOrder->strAccountID;
    const int nSent = DealMgr.SendOrder(copies, nOption, NULL, GetTopLevelFrame());
    if (ViewUpdateRowsFromOrders(m_pGrid, copies) && nSent != 0)
        SelectAccount(strAccount, TRUE);
    return 1;
}

// Shows why an order failed. A link on an order without error text does nothing.
void CViewQuery::OnStatusLink(XTP_NM_REPORTRECORDITEM* pNotify)
{
    if (pNotify->pRow == NULL || pNotify->pColumn == NULL || pNotify->nHyperlink < 0)
        return;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pNotify->pRow->GetRecord());
    const COrder* pOrder = pRow != NULL ? pRow->GetOrder() : NULL;
    if (pOrder == NULL || pOrder->strErrorText.IsEmpty())
        return;
    CString strFailed, strText;
    strFailed.LoadString(37461);
    strText.Format("%s\r\n%s", (LPCTSTR)pOrder->strErrorText, (LPCTSTR)strFailed);
    ShowMessage(this, strText, MB_ICONINFORMATION);
}

BOOL CViewQuery::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // lParam is read as a report notification only after the control id matches the grid, since
    // other controls send different structures. Everything not handled here goes on to the base
    // class.
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_GRID)
    {
        XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)lParam;
        if ((int)pHdr->code == OVT_NM_BUTTONCLICK)
        {
            *pResult = OnRowAction(pNotify);
            return TRUE;
        }
        if ((int)pHdr->code == XTP_NM_REPORT_HYPERLINK)
        {
            OnStatusLink(pNotify);
            return TRUE;
        }
    }
    return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

CViewQueryNext::CViewQueryNext() : CViewQuery(IDD_VIEW_QUERY) {}

CViewQueryNext::CViewQueryNext(UINT nIDTemplate) : CViewQuery(nIDTemplate) {}
