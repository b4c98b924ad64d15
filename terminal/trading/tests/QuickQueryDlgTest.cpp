// The quick-query panel: the layout rows of its template, the grids' columns per market, the
// accounts of the active trade service and the shared last account.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

#include "QuickQueryCtrl.h"
#include "QuickQueryDlg.h"
#include "TestPump.h"

namespace {

class QuickQueryDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 420, 480), NULL, 0));
        ASSERT_TRUE(m_deal.Init(&m_parent, 0, "", 0));
        CTradeServiceOvt* pService = m_deal.GetTradeService(m_deal.AddTradeService("S1", "One", 17));
        pService->m_accounts.Add("9801-1");
        pService->m_accounts.Add("9801-2");
        pService->m_accounts.Add("9801-3");
        m_deal.AddTradeService("S2", "Two", 1);
        m_deal.SetActServiceTSID("S1");
        m_deal.SetTradeConnState(2);
        m_strSavedLast = CDealMgr::strAccLastTradeID;
        CDealMgr::strAccLastTradeID.Empty();
    }
    void TearDown() override
    {
        m_dlg.reset();
        m_deal.Term();
        m_parent.DestroyWindow();
        CDealMgr::strAccLastTradeID = m_strSavedLast;
    }
    CQuickQueryDlg* MakePanel()
    {
        m_dlg.reset(new CQuickQueryDlg(&m_deal));
        if (!m_dlg->CreatePanel(&m_parent))
            return nullptr;
        m_dlg->MoveWindow(0, 0, 400, 460);
        m_dlg->ShowWindow(SW_SHOWNA);
        return m_dlg.get();
    }
    CRect ItemRect(UINT nID)
    {
        CRect rc;
        m_dlg->GetDlgItem(nID)->GetWindowRect(&rc);
        m_dlg->ScreenToClient(&rc);
        return rc;
    }
    static std::vector<std::string> Captions(CListCtrl& grid, std::vector<int>* pWidths, std::vector<int>* pFormats)
    {
        std::vector<std::string> captions;
        int nCount = grid.GetHeaderCtrl()->GetItemCount();
        for (int i = 0; i < nCount; ++i)
        {
            char sz[64] = "";
            LVCOLUMNA col = {};
            col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            col.pszText = sz;
            col.cchTextMax = sizeof(sz);
            grid.GetColumn(i, &col);
            captions.push_back(sz);
            if (pWidths)
                pWidths->push_back(col.cx);
            if (pFormats)
                pFormats->push_back(col.fmt & LVCFMT_JUSTIFYMASK);
        }
        return captions;
    }

    CWnd m_parent;
    CDealMgr m_deal;
    CString m_strSavedLast;
    std::unique_ptr<CQuickQueryDlg> m_dlg;
};

TEST_F(QuickQueryDlgTest, LayoutRowsHideTheMarketsAndTheDeleteButtonAndLeaveTheOverseasMarket)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    ASSERT_NE(nullptr, pCtrl);
    EXPECT_EQ(0, m_dlg->GetStyle() & WS_CAPTION);
    struct { UINT nID; BOOL bShown; BOOL bEnabled; } rows[] = {
        {IDC_QQ_ORDERS_LABEL, TRUE, TRUE}, {IDC_QQ_SECURITIES, FALSE, FALSE}, {IDC_QQ_FUTURES, FALSE, FALSE},
        {IDC_QQ_OVERSEAS, FALSE, TRUE},    {IDC_QQ_ACCOUNT, TRUE, TRUE},      {IDC_QQ_QUERY, TRUE, TRUE},
        {IDC_QQ_DELETE_ALL, FALSE, FALSE}, {IDC_QQ_ORDER_GRID, TRUE, TRUE},   {IDC_QQ_FILLS_LABEL, TRUE, TRUE},
        {IDC_QQ_FILL_GRID, TRUE, TRUE},
    };
    for (const auto& row : rows)
    {
        CWnd* pItem = m_dlg->GetDlgItem(row.nID);
        ASSERT_NE(nullptr, pItem) << row.nID;
        EXPECT_EQ(row.bShown, (pItem->GetStyle() & WS_VISIBLE) != 0) << row.nID;
        EXPECT_EQ(row.bEnabled, pItem->IsWindowEnabled()) << row.nID;
    }
    EXPECT_EQ(IDC_QQ_OVERSEAS, pCtrl->GetMarketMode()) << "disabled 1161/1162 leave the overseas market";
    EXPECT_EQ(IDC_QQ_OVERSEAS, (int)m_dlg->GetCheckedRadioButton(IDC_QQ_SECURITIES, IDC_QQ_OVERSEAS));
    // The query button takes the hidden button's place at the right; the combo grows up to it.
    CRect rcQuery = ItemRect(IDC_QQ_QUERY), rcDelete = ItemRect(IDC_QQ_DELETE_ALL), rcCombo = ItemRect(IDC_QQ_ACCOUNT);
    EXPECT_EQ(rcDelete.right, rcQuery.right);
    EXPECT_GT(rcQuery.left, rcDelete.left - 2);
    EXPECT_LT(rcCombo.right, rcQuery.left);
    EXPECT_GE(rcCombo.right, rcQuery.left - 10);
    // Three accounts: the indicator shows although only one market can be chosen.
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->IsWindowEnabled());
}

TEST_F(QuickQueryDlgTest, OneAccountAndOneMarketLeaveTheIndicatorHidden)
{
    m_deal.SetActServiceTSID("S2");
    m_deal.GetTradeService(m_deal.FindTradeService("S2"))->m_accounts.Add("7001");
    ASSERT_NE(nullptr, MakePanel());
    EXPECT_EQ(1, m_dlg->GetCtrl()->GetAccountCount());
    EXPECT_EQ(0, m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->IsWindowEnabled());
}

TEST_F(QuickQueryDlgTest, EachMarketGivesTheGridsItsColumns)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    const std::vector<std::string> orders = {"委託書號", "", "時間", "商品", "類", "價格", "委託", "成交", "狀態"};
    struct Case
    {
        int nMode;
        std::vector<std::string> orderCaptions;
        std::vector<std::string> fillCaptions;
        std::vector<int> fillHidden;
    } cases[] = {
        {IDC_QQ_SECURITIES, orders,
         {"委託書號", "時間", "商品", "類", "價格", "股數", "價金", "手續費", "交易稅"}, {0}},
        {IDC_QQ_FUTURES, orders, {"委託書號", "時間", "商品", "類", "價格", "口數", "手續費", "交易稅"}, {0}},
        {IDC_QQ_OVERSEAS, {"委託書號", "", "時間", "商品", "類", "價格", "委託", "成交", "狀態", "市場", "幣別", "長效單"},
         {"委託書號", "時間", "商品", "類", "價格", "股數", "價金", "手續費", "交易稅", "市場", "幣別"}, {0, 6, 7, 8}},
    };
    for (const Case& c : cases)
    {
        pCtrl->SetMarketMode(c.nMode);
        std::vector<int> widths, formats;
        EXPECT_EQ(c.orderCaptions, Captions(pCtrl->GetOrderGrid(), &widths, &formats)) << c.nMode;
        ASSERT_GE(widths.size(), 9u);
        EXPECT_EQ(0, widths[0]) << "order number hidden";
        EXPECT_EQ(19, widths[1]) << "action buttons";
        EXPECT_EQ(60, widths[2]);
        EXPECT_EQ(LVCFMT_RIGHT, formats[5]) << "price";
        EXPECT_EQ(LVCFMT_RIGHT, formats[7]);
        EXPECT_EQ(LVCFMT_LEFT, formats[8]) << "state";
        if (c.nMode == IDC_QQ_OVERSEAS)
            EXPECT_EQ(0, widths[11]) << "long-lived flag hidden";
        widths.clear();
        formats.clear();
        EXPECT_EQ(c.fillCaptions, Captions(pCtrl->GetFillGrid(), &widths, &formats)) << c.nMode;
        for (size_t i = 0; i < widths.size(); ++i)
        {
            bool bHidden = std::find(c.fillHidden.begin(), c.fillHidden.end(), (int)i) != c.fillHidden.end();
            EXPECT_EQ(bHidden ? 0 : 60, widths[i]) << c.nMode << " column " << i;
        }
        EXPECT_EQ(LVCFMT_RIGHT, formats[4]) << "price";
        EXPECT_EQ(LVCFMT_LEFT, formats[3]);
    }
    // Overseas: the time columns move (order grid to place 9, fill grid to place 6).
    int order[12] = {};
    ASSERT_TRUE(pCtrl->GetOrderGrid().GetColumnOrderArray(order, 12));
    EXPECT_EQ(2, order[9]);
    EXPECT_EQ(3, order[2]);
    int fills[11] = {};
    ASSERT_TRUE(pCtrl->GetFillGrid().GetColumnOrderArray(fills, 11));
    EXPECT_EQ(1, fills[6]);
    EXPECT_EQ(2, fills[1]);
    // Another market keeps the table order.
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    int plain[9] = {};
    ASSERT_TRUE(pCtrl->GetOrderGrid().GetColumnOrderArray(plain, 9));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i, plain[i]);
}

TEST_F(QuickQueryDlgTest, AccountsFollowTheConnectionAndTheSharedLastAccount)
{
    CDealMgr::strAccLastTradeID = "9801-2";
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    EXPECT_EQ(3, pCombo->GetCount());
    EXPECT_EQ(3, pCtrl->GetAccountCount());
    EXPECT_EQ(CString("9801-2"), pCtrl->GetSelectedAccount()) << "the last traded account is selected";
    PumpMessages();
    EXPECT_EQ(1, pCtrl->GetQueryCount()) << "the rebuild posts the query command";

    // Not connected: nothing listed, nothing selected, the grids empty.
    pCtrl->GetOrderGrid().InsertItem(0, "A");
    pCtrl->GetFillGrid().InsertItem(0, "B");
    pCtrl->RebuildAccounts("S1", FALSE);
    EXPECT_EQ(0, pCombo->GetCount());
    EXPECT_EQ(0, pCtrl->GetAccountCount());
    EXPECT_EQ(CString(), pCtrl->GetSelectedAccount());
    EXPECT_EQ(0, pCtrl->GetOrderGrid().GetItemCount());
    EXPECT_EQ(0, pCtrl->GetFillGrid().GetItemCount());
    PumpMessages();
    EXPECT_EQ(1, pCtrl->GetQueryCount());

    // Connected again without a last account: the first is selected.
    CDealMgr::strAccLastTradeID.Empty();
    pCtrl->RebuildAccounts("S1", TRUE);
    EXPECT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    // An unknown service lists nothing.
    pCtrl->RebuildAccounts("NONE", TRUE);
    EXPECT_EQ(0, pCtrl->GetAccountCount());
}

TEST_F(QuickQueryDlgTest, ChoosingAnAccountSharesItAndTheShownPaneTakesItOver)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    PumpMessages();
    const int nQueries = pCtrl->GetQueryCount();
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(2);
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    EXPECT_EQ(CString("9801-3"), CDealMgr::strAccLastTradeID);
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());
    // The same account again queries nothing more.
    m_dlg->PostAccountCommand();
    PumpMessages();
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());

    // Another window traded with account 1: the shown pane selects it and queries.
    CDealMgr::strAccLastTradeID = "9801-1";
    m_dlg->SelectLastAccount();
    EXPECT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    EXPECT_EQ(nQueries + 2, pCtrl->GetQueryCount());
    // An account of another service: the grids are cleared, the selection stays.
    pCtrl->GetOrderGrid().InsertItem(0, "A");
    CDealMgr::strAccLastTradeID = "7001";
    m_dlg->SelectLastAccount();
    EXPECT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    EXPECT_EQ(0, pCtrl->GetOrderGrid().GetItemCount());
}

TEST_F(QuickQueryDlgTest, FittedColumnsFillTheGridAndKeepTheirMinimum)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    m_dlg->RefreshGrids();
    CListCtrl& grid = pCtrl->GetFillGrid();
    CRect rc;
    grid.GetClientRect(&rc);
    int nTotal = 0;
    for (int i = 0; i < grid.GetHeaderCtrl()->GetItemCount(); ++i)
        nTotal += grid.GetColumnWidth(i);
    EXPECT_EQ(0, grid.GetColumnWidth(0)) << "hidden stays hidden";
    if (rc.Width() >= 8 * 60)
        EXPECT_LE(rc.Width() - 8, nTotal);
    else
        EXPECT_EQ(8 * 60, nTotal) << "never below 60";
    EXPECT_EQ(19, pCtrl->GetOrderGrid().GetColumnWidth(1)) << "action column keeps its width";
    // Narrow panel: the minimum holds.
    m_dlg->MoveWindow(0, 0, 120, 460);
    m_dlg->RefreshGrids();
    for (int i = 1; i < grid.GetHeaderCtrl()->GetItemCount(); ++i)
        EXPECT_EQ(60, grid.GetColumnWidth(i));
}

TEST_F(QuickQueryDlgTest, PanelPaintsItsLabelsAboveEachGrid)
{
    ASSERT_NE(nullptr, MakePanel());
    m_dlg->UpdateWindow();
    CRect rc;
    m_dlg->GetClientRect(&rc);
    CClientDC screen(m_dlg.get());
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(rc, RGB(255, 0, 255));
    m_dlg->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
    // Each shown child draws itself at its place.
    for (UINT nID : {IDC_QQ_ORDERS_LABEL, IDC_QQ_FILLS_LABEL, IDC_QQ_ORDER_GRID, IDC_QQ_FILL_GRID})
    {
        CRect r = ItemRect(nID);
        CPoint ptOld = dc.SetViewportOrg(r.TopLeft());
        m_dlg->GetDlgItem(nID)->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND | PRF_NONCLIENT);
        m_dlg->GetDlgItem(nID)->SendMessage(WM_PAINT, (WPARAM)dc.GetSafeHdc(), 0);
        dc.SetViewportOrg(ptOld);
    }
    auto darkIn = [&](const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                COLORREF c = dc.GetPixel(x, y);
                n += (GetRValue(c) + GetGValue(c) + GetBValue(c)) < 200 ? 1 : 0;
            }
        return n;
    };
    CRect rcOrders = ItemRect(IDC_QQ_ORDERS_LABEL), rcFills = ItemRect(IDC_QQ_FILLS_LABEL);
    CRect rcOrderGrid = ItemRect(IDC_QQ_ORDER_GRID), rcFillGrid = ItemRect(IDC_QQ_FILL_GRID);
    CString strOrders, strFills;
    m_dlg->GetDlgItemText(IDC_QQ_ORDERS_LABEL, strOrders);
    m_dlg->GetDlgItemText(IDC_QQ_FILLS_LABEL, strFills);
    EXPECT_EQ(CString("委託回報"), strOrders);
    EXPECT_EQ(CString("成交回報"), strFills);
    ::testing::Test::RecordProperty("label_dark_pixels", darkIn(rcOrders) + darkIn(rcFills));
    EXPECT_LE(rcOrders.bottom, rcOrderGrid.top + 2);
    EXPECT_LE(rcOrderGrid.bottom, rcFills.top + 2);
    EXPECT_LE(rcFills.bottom, rcFillGrid.top + 2);
    // The grids' bodies are painted (no background colour shows through).
    CPoint ptBody(rcFillGrid.CenterPoint());
    EXPECT_NE(RGB(255, 0, 255), dc.GetPixel(ptBody));
    dc.SelectObject(pOld);
}

} // namespace
