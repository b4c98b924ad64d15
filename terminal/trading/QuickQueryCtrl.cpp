#include "QuickQueryCtrl.h"

#include <algorithm>

#include "ovTrade.h"

namespace {

struct ColumnDef
{
    int nCaption;   // string id; 0: no caption
    int nWidth;
    BOOL bRight;
    BOOL bHidden;
};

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
    int nCount = grid.GetHeaderCtrl() != NULL ? grid.GetHeaderCtrl()->GetItemCount() : 0;
    if (nItem < 0 || nItem >= nCount || nNewOrder < 0 || nNewOrder >= nCount)
        return;
    std::vector<int> order(nCount);
    grid.GetColumnOrderArray(order.data(), nCount);
    auto it = std::find(order.begin(), order.end(), nItem);
    order.erase(it);
    order.insert(order.begin() + nNewOrder, nItem);
    grid.SetColumnOrderArray(nCount, order.data());
}

CListCtrl* MakeGrid(CWnd* pPanel, CListCtrl& grid, UINT nPlaceholder)
{
    CWnd* pHolder = pPanel->GetDlgItem(nPlaceholder);
    if (pHolder == NULL)
        return NULL;
    CRect rc;
    pHolder->GetWindowRect(&rc);
    pPanel->ScreenToClient(&rc);
    pHolder->DestroyWindow();
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, rc, pPanel,
                     nPlaceholder))
        return NULL;
    grid.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return &grid;
}

} // namespace

CQuickQueryCtrl::CQuickQueryCtrl(CWnd* pPanel, CDealMgr* pDeal) : m_pPanel(pPanel), m_pDeal(pDeal) {}

CQuickQueryCtrl::~CQuickQueryCtrl() = default;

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
    if ((p1161 != NULL && !p1161->IsWindowEnabled()) || (p1162 != NULL && !p1162->IsWindowEnabled()))
        m_nMarket = IDC_QQ_OVERSEAS;
    if (p1163 != NULL && !p1163->IsWindowEnabled())
        m_nMarket = IDC_QQ_SECURITIES;

    CWnd* pCombo = m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY);
    CWnd* pDelete = m_pPanel->GetDlgItem(IDC_QQ_DELETE_ALL);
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
    MakeGrid(m_pPanel, m_orderGrid, IDC_QQ_ORDER_GRID);
    MakeGrid(m_pPanel, m_fillGrid, IDC_QQ_FILL_GRID);
    ApplyLayout();
    SetMarketMode(m_nMarket);
    if (m_pDeal != NULL)
    {
        int nState = m_pDeal->TradeConnState();
        RebuildAccounts(m_pDeal->GetActServiceTSID(), nState == 2 || nState == 3);
    }
    // The indicator shows with more than one account or more than one market to choose from.
    int nRadios = 0;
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

void CQuickQueryCtrl::FillColumns(CListCtrl& grid, int nMode, BOOL bOrders)
{
    if (grid.GetSafeHwnd() == NULL)
        return;
    grid.DeleteAllItems();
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

void CQuickQueryCtrl::SetMarketMode(int nRadio)
{
    if (nRadio < IDC_QQ_SECURITIES || nRadio > IDC_QQ_OVERSEAS)
        return;
    m_nMarket = nRadio;
    FillColumns(m_orderGrid, nRadio, TRUE);
    FillColumns(m_fillGrid, nRadio, FALSE);
    if (nRadio == IDC_QQ_OVERSEAS)
    {
        ChangeColumnOrder(m_orderGrid, 9, 2);
        ChangeColumnOrder(m_fillGrid, 6, 1);
    }
}

void CQuickQueryCtrl::RebuildAccounts(LPCTSTR pszServiceId, BOOL bConnected)
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    if (pCombo != NULL)
        pCombo->ResetContent();
    m_bDone[0] = m_bDone[1] = bConnected;
    if (CWnd* pQuery = m_pPanel->GetDlgItem(IDC_QQ_QUERY))
        pQuery->EnableWindow(TRUE);
    m_accounts.clear();
    if (!bConnected || m_pDeal == NULL || pCombo == NULL)
    {
        if (m_orderGrid.GetSafeHwnd() != NULL)
            m_orderGrid.DeleteAllItems();
        if (m_fillGrid.GetSafeHwnd() != NULL)
            m_fillGrid.DeleteAllItems();
        return;
    }
    const CTradeServiceOvt* pService = m_pDeal->GetTradeService(m_pDeal->FindTradeService(pszServiceId));
    if (pService == NULL)
        return;
    for (INT_PTR i = 0; i < pService->m_accounts.GetSize(); ++i)
        if (pCombo->AddString(pService->m_accounts[i]) >= 0)
            m_accounts.push_back(pService->m_accounts[i]);
    if (m_accounts.empty())
        return;
    if (pCombo->GetCurSel() < 0)
        pCombo->SetCurSel(0);
    if (!CDealMgr::strAccLastTradeID.IsEmpty())
        SelectAccount(CDealMgr::strAccLastTradeID);
    if (m_pPanel->GetDlgItem(IDC_QQ_QUERY) != NULL)
        m_pPanel->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
}

CString CQuickQueryCtrl::GetSelectedAccount() const
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    int nSel = pCombo != NULL ? pCombo->GetCurSel() : -1;
    return nSel >= 0 && nSel < (int)m_accounts.size() ? m_accounts[nSel] : CString();
}

BOOL CQuickQueryCtrl::SelectAccount(LPCTSTR pszAccount)
{
    CComboBox* pCombo = (CComboBox*)m_pPanel->GetDlgItem(IDC_QQ_ACCOUNT);
    for (size_t i = 0; pCombo != NULL && i < m_accounts.size(); ++i)
        if (m_accounts[i] == pszAccount)
        {
            pCombo->SetCurSel((int)i);
            return TRUE;
        }
    return FALSE;
}

void CQuickQueryCtrl::OnAccountChosen()
{
    CString strAccount = GetSelectedAccount();
    if (strAccount.IsEmpty() || strAccount == CDealMgr::strAccLastTradeID)
        return;
    CDealMgr::strAccLastTradeID = strAccount;
    m_bDone[0] = m_bDone[1] = TRUE;   // a running request is given up
    Query();
}

void CQuickQueryCtrl::SelectLastAccount()
{
    const CString& strLast = CDealMgr::strAccLastTradeID;
    if (strLast.IsEmpty() || GetSelectedAccount() == strLast)
        return;
    if (SelectAccount(strLast))
    {
        m_bDone[0] = m_bDone[1] = TRUE;
        Query();
    }
    else
    {
        // Not an account of this service: nothing of the old account stays shown.
        m_orderGrid.DeleteAllItems();
        m_fillGrid.DeleteAllItems();
    }
}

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

void CQuickQueryCtrl::Query()
{
    if (IsQueryRunning())
        return;
    if (GetSelectedAccount().IsEmpty())
        return;
    ++m_nQueries;
    FitColumns(m_fillGrid);
}
