// The quick-query panel: the layout rows of its template, the grids' columns per market, the
// accounts of the active trade service and the shared last account.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <MsgSymbol.h>
#include <OVSProxyApi.h>
#include <ovTrade.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConnState.h"
#include "LoginInfoRecords.h"
#include "QuickQueryCtrl.h"
#include "QuickQueryDlg.h"
#include "QuoteDataMgrSwap.h"
#include "ReportRecords.h"
#include "TestPump.h"
#include "TradeColorTable.h"
#include "UserProfile.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

namespace {

// A memory bitmap as large as a window's client area, filled with one colour.
struct CCanvas
{
    CCanvas(CWnd* pWnd, COLORREF crFill)
    {
        pWnd->GetClientRect(&rc);
        CClientDC screen(pWnd);
        dc.CreateCompatibleDC(&screen);
        bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(rc, crFill);
    }
    ~CCanvas() { dc.SelectObject(pOld); }
    CRect rc;
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
};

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
        // Report notices reach the panel through the quote-data manager.
        ASSERT_TRUE(m_quotes.Create(&m_parent, 1001));
        m_pOldQuotes = SwapQuoteDataMgr(&m_quotes);
    }
    void TearDown() override
    {
        m_dlg.reset();
        SwapQuoteDataMgr(m_pOldQuotes);
        if (m_quotes.GetSafeHwnd() != NULL)
            m_quotes.DestroyWindow();
        CQuickQueryCtrl::SetOrderSourceMaker(nullptr);
        CQuickQueryCtrl::SetClock(nullptr);
        m_deal.Term();
        m_parent.DestroyWindow();
        CDealMgr::strAccLastTradeID = m_strSavedLast;
    }
    CQuickQueryDlg* MakePanel()
    {
        m_dlg.reset(new CQuickQueryDlg(&m_deal));
        if (m_fnShowPane)
            m_dlg->SetShowPaneHandler(m_fnShowPane);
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
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pOldQuotes = nullptr;
    std::unique_ptr<CQuickQueryDlg> m_dlg;
    std::function<void()> m_fnShowPane;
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
    CCanvas canvas(m_dlg.get(), RGB(255, 0, 255));
    CDC& dc = canvas.dc;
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
}

// A panel whose report notices are tested: the overseas market of the shipped layout, accounts
// 9801-1..3 of service S1.
class QuickQueryNoticeTest : public QuickQueryDlgTest
{
protected:
    // The order source of a test: its runs start a query whose answers come as message 1337.
    class CFakeOrders : public CQuickAuthData
    {
    public:
        explicit CFakeOrders(CQuickQueryCtrl* pCtrl) : m_pCtrl(pCtrl) {}
        BOOL Run() override
        {
            ++s_nRuns;
            return s_bStarts;
        }
        BOOL Import(int nRequest) override
        {
            if (nRequest == 0)
                for (const CQuickQueryRow& row : s_answer)
                    m_pCtrl->AddOrderRow(row);
            return TRUE;
        }
        static CQuickAuthData* Make(int, CQuickQueryCtrl* pCtrl) { return new CFakeOrders(pCtrl); }
        static int s_nRuns;
        static BOOL s_bStarts;
        static std::vector<CQuickQueryRow> s_answer;

    private:
        CQuickQueryCtrl* m_pCtrl;
    };
    void SetUp() override
    {
        QuickQueryDlgTest::SetUp();
        CFakeOrders::s_nRuns = 0;
        CFakeOrders::s_bStarts = TRUE;
        CFakeOrders::s_answer.clear();
        CQuickQueryCtrl::SetOrderSourceMaker(&CFakeOrders::Make);
    }
    // The panel with its first query answered.
    CQuickQueryCtrl* MakeAnsweredPanel()
    {
        if (MakePanel() == nullptr)
            return nullptr;
        PumpMessages();
        Answer();
        return m_dlg->GetCtrl();
    }
    void Answer()
    {
        m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 0);
        m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 1);
    }
    LRESULT Notify(int nCode, const CMsgSymbol& msg) { return m_dlg->SendMessage(1144, nCode, (LPARAM)&msg); }
    static CQuickQueryRow OrderRow(const char* pszNo, DWORD dwFlags, time_t tTime, const char* pszSymbol)
    {
        CQuickQueryRow row;
        row.strOrderNo = pszNo;
        row.dwReportFlags = dwFlags;
        row.tTime = tTime;
        strcpy_s(row.order.szSymbol, pszSymbol);
        row.order.nSide = 'B';
        row.order.nVolume = 3;
        row.order.dPrice = 12.5;
        return row;
    }
    // The indicator's colours as painted: its middle and its frame.
    std::pair<COLORREF, COLORREF> IndicatorPixels()
    {
        CWnd* pInd = m_dlg->GetDlgItem(IDC_QQ_INDICATOR);
        CCanvas canvas(pInd, RGB(1, 2, 3));
        pInd->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
        return std::make_pair(canvas.dc.GetPixel(canvas.rc.CenterPoint()), canvas.dc.GetPixel(0, canvas.rc.Height() / 2));
    }
    // The panel's focus goes on to its first control.
    bool InPanelButNotInTheGrid(HWND hWnd)
    {
        return hWnd != NULL && hWnd != m_dlg->GetCtrl()->GetOrderGrid().GetSafeHwnd() &&
               (hWnd == m_dlg->GetSafeHwnd() || ::IsChild(m_dlg->GetSafeHwnd(), hWnd));
    }
    static time_t s_tNow;
    static time_t Clock() { return s_tNow; }
};
int QuickQueryNoticeTest::CFakeOrders::s_nRuns = 0;
BOOL QuickQueryNoticeTest::CFakeOrders::s_bStarts = TRUE;
std::vector<CQuickQueryRow> QuickQueryNoticeTest::CFakeOrders::s_answer;
time_t QuickQueryNoticeTest::s_tNow = 0;

using report_records::DomesticFill;
using report_records::OverseasRecord;

TEST_F(QuickQueryNoticeTest, WithoutAQuoteDataManagerThePanelIsNotSetUp)
{
    SwapQuoteDataMgr(nullptr);
    ASSERT_NE(nullptr, MakePanel());
    EXPECT_EQ(0, m_dlg->GetCtrl()->GetAccountCount());
    EXPECT_EQ(nullptr, m_dlg->GetCtrl()->GetOrderGrid().GetSafeHwnd());
    SwapQuoteDataMgr(&m_quotes);
}

TEST_F(QuickQueryNoticeTest, ThePanelListensToTheQuoteDataManagerWhileItLives)
{
    const int nBefore = m_quotes.GetListenerCount();
    ASSERT_NE(nullptr, MakePanel());
    EXPECT_EQ(nBefore + 1, m_quotes.GetListenerCount());
    m_dlg->DestroyWindow();
    EXPECT_EQ(nBefore, m_quotes.GetListenerCount());
}

TEST_F(QuickQueryNoticeTest, FillsOfTheSelectedAccountComeIntoTheFillGridAndTheOrdersAreQueriedAgain)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    const int nQueries = pCtrl->GetQueryCount();
    CMsgSymbol msg("S1", "9801-1");
    CStringArray batch;
    batch.Add(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 250000).c_str());
    batch.Add(DomesticFill("20261215", "093002", "B0001", "2330", 'S', 1000, 61200).c_str());   // not this market
    batch.Add(OverseasRecord("20261215", "093105", "A0002", "MSFT.US", 'S', 5, 402, 0).c_str());
    msg.AppendLines(batch);
    EXPECT_EQ(1, Notify(3, msg));
    CListCtrl& fills = pCtrl->GetFillGrid();
    ASSERT_EQ(2, fills.GetItemCount());
    EXPECT_EQ(CString("A0001"), fills.GetItemText(0, 0));
    EXPECT_EQ(CString("09:30:01"), fills.GetItemText(0, 1));
    EXPECT_EQ(CString("AAPL.US"), fills.GetItemText(0, 2));
    EXPECT_EQ(CString("買"), fills.GetItemText(0, 3));
    EXPECT_EQ(CString("187.25"), fills.GetItemText(0, 4));
    EXPECT_EQ(CString("10"), fills.GetItemText(0, 5));
    EXPECT_EQ(CString("賣"), fills.GetItemText(1, 3));
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    PumpMessages();
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount()) << "the orders are queried again";
    Answer();

    // A re-sent record replaces the row it made.
    ASSERT_TRUE(msg.UpdateLine(0, OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 20, 187, 250000).c_str()));
    EXPECT_EQ(1, Notify(3, msg));
    ASSERT_EQ(2, fills.GetItemCount());
    EXPECT_EQ(CString("A0002"), fills.GetItemText(0, 0));
    EXPECT_EQ(CString("20"), fills.GetItemText(1, 5));
    // A record longer than 258 characters ends the notice; codes 1 and 4 empty the grid; others
    // are not handled.
    CMsgSymbol more("S1", "9801-1");
    CStringArray lines;
    lines.Add(std::string(259, '2').c_str());
    lines.Add(OverseasRecord("20261215", "094000", "A0003", "IBM.US", 'B', 1, 150, 0).c_str());
    more.AppendLines(lines);
    Notify(2, more);
    EXPECT_EQ(2, fills.GetItemCount()) << "nothing after the long record";
    EXPECT_EQ(0, Notify(7, more));
    EXPECT_EQ(1, Notify(4, more));
    EXPECT_EQ(0, fills.GetItemCount());
}

TEST_F(QuickQueryNoticeTest, QuantitiesOfElevenDigitsNeverWrapBelowZero)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    // The overseas quantity field is 11 digits wide; the order's field holds 32 bits.
    const struct
    {
        long long nRecord;
        const char* pszShown;
    } cases[] = {
        {2147483647LL, "2147483647"},
        {3000000000LL, "2147483647"},
        {4294967296LL, "2147483647"},
        {99999999999LL, "2147483647"},
        {1500000000LL, "1500000000"},
    };
    for (const auto& c : cases)
    {
        CMsgSymbol msg("S1", "9801-1");
        msg.AppendLine(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', c.nRecord, 187, 0).c_str());
        Notify(4, msg);
        EXPECT_EQ(1, Notify(3, msg));
        CListCtrl& fills = pCtrl->GetFillGrid();
        ASSERT_EQ(1, fills.GetItemCount()) << c.nRecord;
        EXPECT_EQ(CString(c.pszShown), fills.GetItemText(0, 5)) << c.nRecord;
        ASSERT_NE(nullptr, pCtrl->GetFillRow(0));
        EXPECT_GT(pCtrl->GetFillRow(0)->order.nVolume, 0) << c.nRecord;
        PumpMessages();
        Answer();
    }
}

TEST_F(QuickQueryNoticeTest, ALiveNoticeWhileTheOrdersAreQueriedAsksForAnotherQueryWhenTheyAreIn)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    PumpMessages();
    ASSERT_TRUE(pCtrl->IsQueryRunning());
    EXPECT_FALSE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled()) << "no second query while one runs";
    const int nQueries = pCtrl->GetQueryCount();
    CMsgSymbol msg("S1", "9801-1");
    msg.AppendLine(OverseasRecord("20261215", "100000", "A0009", "AAPL.US", 'B', 1, 190, 0).c_str());
    EXPECT_EQ(1, Notify(2, msg));
    EXPECT_TRUE(pCtrl->IsRefreshPending());
    PumpMessages();
    EXPECT_EQ(nQueries, pCtrl->GetQueryCount()) << "nothing posted while the query runs";
    m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 0);
    EXPECT_TRUE(pCtrl->IsQueryRunning()) << "the second request is still out";
    m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 1);
    EXPECT_FALSE(pCtrl->IsQueryRunning());
    EXPECT_FALSE(pCtrl->IsRefreshPending());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled());
    PumpMessages();
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount()) << "the pending refresh is posted when the answers are in";
    // A source that cannot start leaves the button enabled and no query running.
    Answer();
    CFakeOrders::s_bStarts = FALSE;
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
    EXPECT_FALSE(pCtrl->IsQueryRunning());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled());
}

TEST_F(QuickQueryNoticeTest, NewOrdersAreMarkedOnceAndTheMarksGoThreeSecondsLater)
{
    const time_t t0 = 1800000000;
    CFakeOrders::s_answer = {OrderRow("X1", QQ_ORDER_NORMAL, t0, "AAPL.US"), OrderRow("X2", QQ_ORDER_NORMAL, t0 + 60, "IBM.US")};
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_EQ(2, pCtrl->GetOrderGrid().GetItemCount());
    EXPECT_EQ(t0 + 60, pCtrl->GetNewestOrderTime());
    EXPECT_FALSE(pCtrl->GetOrderRow(0)->bHighlight) << "older than the newest";
    EXPECT_TRUE(pCtrl->GetOrderRow(1)->bHighlight);
    EXPECT_EQ(pCtrl->GetOrderGrid().GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(LVIS_FOCUSED, pCtrl->GetOrderGrid().GetItemState(1, LVIS_FOCUSED));
    // The marks' timer: the order grid has the focus, its marks go and the panel takes it.
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_FALSE(pCtrl->GetOrderRow(1)->bHighlight);
    EXPECT_TRUE(InPanelButNotInTheGrid(::GetFocus()));
    // The same answer again marks nothing and takes no focus.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
    Answer();
    EXPECT_FALSE(pCtrl->GetOrderRow(1)->bHighlight);
    EXPECT_TRUE(InPanelButNotInTheGrid(::GetFocus()));
    // A row the answer no longer holds is dropped; a newer one is marked.
    CFakeOrders::s_answer = {OrderRow("X2", QQ_ORDER_NORMAL, t0 + 60, "IBM.US"), OrderRow("X3", QQ_ORDER_RESERVED, t0 + 120, "T.US")};
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
    Answer();
    ASSERT_EQ(2, pCtrl->GetOrderGrid().GetItemCount());
    EXPECT_EQ(CString("X2"), pCtrl->GetOrderRow(0)->strOrderNo);
    EXPECT_TRUE(pCtrl->GetOrderRow(1)->bHighlight);
    // Neither grid focused: both grids' marks up to the newest time and a second go.
    m_dlg->SetFocus();
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_FALSE(pCtrl->GetOrderRow(1)->bHighlight);
}

TEST_F(QuickQueryNoticeTest, NoticesOfOtherAccountsWaitBehindABlinkingIndicatorThatSwitchesToTheOldest)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CQuickQueryCtrl::SetClock(&QuickQueryNoticeTest::Clock);
    EXPECT_EQ(std::make_pair(CQuickQueryCtrl::kQuietFill, CQuickQueryCtrl::kQuietFrame), IndicatorPixels());
    CMsgSymbol other3("S1", "9801-3"), other2("S1", "9801-2");
    // Domestic records wait only while the securities market can be chosen (not here).
    other3.AppendLine(DomesticFill("20261215", "093002", "B0001", "2330", 'S', 1000, 61200).c_str());
    EXPECT_EQ(1, Notify(2, other3));
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    EXPECT_FALSE(pCtrl->IsBlinking());
    other3.AppendLine(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 0).c_str());
    Notify(2, other3);
    other2.AppendLine(OverseasRecord("20261215", "093003", "A0007", "IBM.US", 'S', 3, 150, 0).c_str());
    Notify(2, other2);
    Notify(2, other3);   // the same account and kind again: still one entry
    EXPECT_EQ(2, pCtrl->GetPendingCount());
    EXPECT_EQ(0, Notify(3, other2)) << "a batch of another account waits for nothing";
    EXPECT_EQ(2, pCtrl->GetPendingCount());
    EXPECT_EQ(0, pCtrl->GetFillGrid().GetItemCount()) << "the selected account's grid is untouched";
    ASSERT_TRUE(pCtrl->IsBlinking());

    // Odd seconds green, even seconds red.
    s_tNow = 1800000001;
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_BLINK, 0);
    EXPECT_EQ(std::make_pair(RGB(0, 255, 0), RGB(0, 128, 0)), IndicatorPixels());
    s_tNow = 1800000002;
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_BLINK, 0);
    EXPECT_EQ(std::make_pair(RGB(255, 0, 0), RGB(128, 0, 0)), IndicatorPixels());

    // A click takes the oldest: account 3 of the overseas market.
    const int nQueries = pCtrl->GetQueryCount();
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_INDICATOR, STN_CLICKED),
                       (LPARAM)m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetSafeHwnd());
    EXPECT_EQ(CString("9801-3"), pCtrl->GetSelectedAccount());
    EXPECT_EQ(IDC_QQ_OVERSEAS, pCtrl->GetMarketMode());
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());
    EXPECT_EQ(1, pCtrl->GetPendingCount());
    EXPECT_TRUE(pCtrl->IsBlinking());
    Answer();
    // Choosing account 2 in the box takes its waiting notice away: the blinking stops.
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(1);
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    EXPECT_FALSE(pCtrl->IsBlinking());
    EXPECT_EQ(std::make_pair(CQuickQueryCtrl::kQuietFill, CQuickQueryCtrl::kQuietFrame), IndicatorPixels());
    // Nothing waiting: a click changes nothing.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_INDICATOR, STN_CLICKED), 0);
    EXPECT_EQ(CString("9801-2"), pCtrl->GetSelectedAccount());
}

TEST_F(QuickQueryNoticeTest, TheLoginServiceNoticeEmptiesOrRebuildsTheAccounts)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CMsgSymbol other("S1", "9801-2");
    other.AppendLine(OverseasRecord("20261215", "093003", "A0007", "IBM.US", 'S', 3, 150, 0).c_str());
    Notify(2, other);
    ASSERT_TRUE(pCtrl->IsBlinking());
    auto notify = [&](int nType, const char* pszText) {
        OVSAppNotifyPayload payload = {};
        payload.nMsgType = nType;
        strcpy_s(payload.szParam, pszText);
        m_dlg->SendMessage(1134, OVSNK_APPNOTIFY, (LPARAM)&payload);
    };
    notify(18, "0 S1");
    EXPECT_EQ(0, pCtrl->GetAccountCount());
    EXPECT_FALSE(pCtrl->IsBlinking());
    EXPECT_EQ(0, ((CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT))->GetCount());
    notify(17, "2 S1");   // another item: nothing
    EXPECT_EQ(0, pCtrl->GetAccountCount());
    notify(18, "2 S1");
    EXPECT_EQ(3, pCtrl->GetAccountCount());
    EXPECT_TRUE(pCtrl->IsBlinking()) << "the waiting notice blinks again";
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetStyle() & WS_VISIBLE);
}

TEST_F(QuickQueryNoticeTest, RowActionsSendTheOrderWithTheOptionOfItsKind)
{
    const time_t t0 = 1800000000;
    CFakeOrders::s_answer = {OrderRow("N1", QQ_ORDER_NORMAL, t0, "AAPL.US"), OrderRow("R1", QQ_ORDER_RESERVED, t0, "IBM.US"),
                             OrderRow("U1", 0, t0, "T.US")};
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_EQ(3, pCtrl->GetOrderGrid().GetItemCount());
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(1);
    auto action = [&](int nRow, UINT nCommand) {
        NMQQROWACTION nm = {};
        nm.hdr.hwndFrom = pCtrl->GetOrderGrid().GetSafeHwnd();
        nm.hdr.idFrom = IDC_QQ_ORDER_GRID;
        nm.hdr.code = QQN_ROW_ACTION;
        nm.nRow = nRow;
        nm.nCommand = nCommand;
        return m_dlg->SendMessage(WM_NOTIFY, IDC_QQ_ORDER_GRID, (LPARAM)&nm);
    };
    struct { int nRow; UINT nCommand; int nOption; const char* pszSymbol; } cases[] = {
        {0, IDC_QQ_DELETE_ORDER, 1, "AAPL.US"}, {1, IDC_QQ_DELETE_ORDER, 6, "IBM.US"},
        {2, IDC_QQ_DELETE_ORDER, -1, "T.US"},   {1, IDC_QQ_CANCEL_ORDER, 5, "IBM.US"},
    };
    for (const auto& c : cases)
    {
        const int nQueries = pCtrl->GetQueryCount();
        const INT_PTR nSent = m_deal.GetSentOrders().GetSize();
        EXPECT_EQ(1, action(c.nRow, c.nCommand)) << c.nRow << " " << c.nCommand;
        ASSERT_EQ(nSent + 1, m_deal.GetSentOrders().GetSize());
        EXPECT_EQ(c.nOption, m_deal.GetSentOptions()[nSent]);
        EXPECT_STREQ(c.pszSymbol, m_deal.GetSentOrders()[nSent].szSymbol);
        EXPECT_STREQ("9801-2", m_deal.GetSentOrders()[nSent].szAccount) << "the selected account's";
        EXPECT_EQ(3, pCtrl->GetOrderGrid().GetItemCount()) << "the rows stay while it is sent";
        PumpMessages();
        EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount()) << "a sent order queries again";
        Answer();
    }
    // Another command, a row without an order, or a refused send: nothing.
    const INT_PTR nSent = m_deal.GetSentOrders().GetSize();
    EXPECT_EQ(0, action(0, 6902));
    EXPECT_EQ(0, action(7, IDC_QQ_DELETE_ORDER));
    m_deal.SetTradeConnState(0);
    EXPECT_EQ(0, action(0, IDC_QQ_DELETE_ORDER));
    EXPECT_EQ(nSent, m_deal.GetSentOrders().GetSize());
    // Delete-all: the normal orders with option 1, then the reserved ones with option 1.
    m_deal.SetTradeConnState(2);
    EXPECT_TRUE(pCtrl->DeleteAllOrders());
    ASSERT_EQ(nSent + 2, m_deal.GetSentOrders().GetSize());
    EXPECT_STREQ("AAPL.US", m_deal.GetSentOrders()[nSent].szSymbol);
    EXPECT_STREQ("IBM.US", m_deal.GetSentOrders()[nSent + 1].szSymbol);
    EXPECT_EQ(1, m_deal.GetSentOptions()[nSent + 1]);
}

TEST_F(QuickQueryNoticeTest, TheSplitterBetweenTheGridsIsDrawnDraggedAndKept)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    CRect rcSplit = pCtrl->GetSplitterRect();
    ASSERT_EQ(4, rcSplit.Height());
    CRect rcOrders = ItemRect(IDC_QQ_ORDER_GRID), rcFills = ItemRect(IDC_QQ_FILL_GRID), rcLabel = ItemRect(IDC_QQ_FILLS_LABEL);
    EXPECT_EQ(rcSplit.top, rcOrders.bottom);
    EXPECT_LT(rcSplit.bottom, rcLabel.top + 1);
    EXPECT_LT(rcLabel.bottom, rcFills.top + 1);
    EXPECT_FALSE(pCtrl->IsSplitterMoved());
    // A black line of two pixels across the splitter's middle.
    CRect rc;
    m_dlg->GetClientRect(&rc);
    {
        CCanvas canvas(m_dlg.get(), RGB(255, 255, 255));
        pCtrl->DrawSplitter(&canvas.dc);
        EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(100, rcSplit.top));
        EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(100, rcSplit.top + 1));
        EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(100, rcSplit.top + 2));
        EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(100, rcSplit.top + 3));
    }

    // Dragged up by 60 pixels: the order grid shrinks, the fills label and grid follow.
    const CPoint ptDown(100, rcSplit.top + 2);
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
    EXPECT_EQ(m_dlg->GetSafeHwnd(), ::GetCapture());
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y - 60));
    m_dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDown.x, ptDown.y - 60));
    EXPECT_EQ(NULL, ::GetCapture());
    EXPECT_TRUE(pCtrl->IsSplitterMoved());
    EXPECT_EQ(rcSplit.top - 60, pCtrl->GetSplitterRect().top);
    EXPECT_EQ(rcSplit.top - 60, ItemRect(IDC_QQ_ORDER_GRID).bottom);
    EXPECT_EQ(rcFills.top - 60, ItemRect(IDC_QQ_FILL_GRID).top);
    EXPECT_EQ(rcFills.bottom, ItemRect(IDC_QQ_FILL_GRID).bottom);
    // Kept as a part of the height: a taller panel puts it lower.
    const double dPart = (double)(rcSplit.top - 60) / rc.Height();
    m_dlg->MoveWindow(0, 0, 400, 600);
    EXPECT_NEAR(dPart * 600, pCtrl->GetSplitterRect().top, 1.0);
    // Never above the order grid's top, never below the fills strip's room.
    const int nTop = rcOrders.top;
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, pCtrl->GetSplitterRect().top + 1));
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, -300));
    EXPECT_EQ(nTop, pCtrl->GetSplitterRect().top);
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 2000));
    EXPECT_LE(pCtrl->GetSplitterRect().bottom + ItemRect(IDC_QQ_FILLS_LABEL).Height(), 600);
    m_dlg->SendMessage(WM_LBUTTONUP, 0, 0);
    // A press outside the splitter drags nothing.
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 5));
    EXPECT_FALSE(pCtrl->IsSplitterDragging());
}

TEST_F(QuickQueryNoticeTest, TheSplitterDragEndsWhenThePanelLosesTheMouse)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    const int nTop = pCtrl->GetSplitterRect().top;
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, nTop + 2));
    ASSERT_TRUE(pCtrl->IsSplitterDragging());
    ::ReleaseCapture();
    EXPECT_FALSE(pCtrl->IsSplitterDragging());
    // A later move without the button leaves the splitter where it was.
    m_dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, nTop - 40));
    EXPECT_EQ(nTop, pCtrl->GetSplitterRect().top);
    EXPECT_FALSE(pCtrl->IsSplitterMoved());
}

TEST_F(QuickQueryNoticeTest, TheSplitterPlaceIsStoredInTheSettingsAndTakenByTheNextPanel)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml("<Setting/>"));
    std::unique_ptr<IPropNode, void (*)(IPropNode*)> node(CreateXmlPropNode(doc.GetRoot(), 1),
                                                         [](IPropNode* p) { p->Release(); });
    ASSERT_NE(nullptr, node.get());
    m_dlg.reset(new CQuickQueryDlg(&m_deal));
    m_dlg->SetSettingsNode(node.get());
    ASSERT_TRUE(m_dlg->CreatePanel(&m_parent));
    m_dlg->MoveWindow(0, 0, 400, 460);
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    const int nTop = pCtrl->GetSplitterRect().top;
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, nTop + 1));
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, nTop + 42));
    m_dlg->SendMessage(WM_LBUTTONUP, 0, 0);
    CString strPart;
    ASSERT_TRUE(node.get()->GetAttrString("QuickQuerySplit", strPart));
    EXPECT_NEAR((nTop + 40) / 460.0, atof(strPart), 0.0001);
    // The next panel starts with it.
    m_dlg.reset(new CQuickQueryDlg(&m_deal));
    m_dlg->SetSettingsNode(node.get());
    ASSERT_TRUE(m_dlg->CreatePanel(&m_parent));
    m_dlg->MoveWindow(0, 0, 400, 460);
    EXPECT_TRUE(m_dlg->GetCtrl()->IsSplitterMoved());
    EXPECT_EQ(nTop + 40, m_dlg->GetCtrl()->GetSplitterRect().top);
}

// The rows as painted: the trading colours of the program's colour resource.
class QuickQueryPaintTest : public QuickQueryNoticeTest
{
protected:
    void SetUp() override
    {
        QuickQueryNoticeTest::SetUp();
        m_strSavedColors = InstallTradeColorTable();
        ASSERT_EQ(RGB(255, 192, 192), GetColor(39));
    }
    void TearDown() override
    {
        QuickQueryNoticeTest::TearDown();
        CDealMgr::oColor.SetColor(m_strSavedColors);
    }
    // The colour covering most of a row as its grid paints it.
    static COLORREF RowColour(CListCtrl& grid, int nRow)
    {
        CCanvas canvas(&grid, RGB(1, 2, 3));
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        CRect rc;
        grid.GetItemRect(nRow, &rc, LVIR_BOUNDS);
        rc.IntersectRect(rc, canvas.rc);
        std::map<COLORREF, int> counts;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                ++counts[canvas.dc.GetPixel(x, y)];
        COLORREF crMost = CLR_INVALID;
        int nMost = 0;
        for (const auto& c : counts)
            if (c.second > nMost)
                crMost = c.first, nMost = c.second;
        return crMost;
    }
    CString m_strSavedColors;
};

TEST_F(QuickQueryPaintTest, MarkedOrdersAreDrawnSelectedUntilTheMarksGoAndTheRestOnTheirSideColour)
{
    const time_t t0 = 1800000000;
    CQuickQueryRow sell = OrderRow("X2", QQ_ORDER_NORMAL, t0 + 60, "IBM.US");
    sell.order.nSide = 'S';
    CFakeOrders::s_answer = {OrderRow("X1", QQ_ORDER_NORMAL, t0, "AAPL.US"), sell};
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CListCtrl& orders = pCtrl->GetOrderGrid();
    ASSERT_EQ(2, orders.GetItemCount());
    ASSERT_TRUE(pCtrl->GetOrderRow(1)->bHighlight);
    EXPECT_EQ(GetColor(39), RowColour(orders, 0)) << "a buy order on the buy base";
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), RowColour(orders, 1)) << "the new order drawn selected";
    // Three seconds later the mark goes and the row is back on the sell base.
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_EQ(GetColor(40), RowColour(orders, 1));
    EXPECT_EQ(GetColor(39), RowColour(orders, 0));
    // An order row the user selects in the focused grid shows as selected.
    orders.SetFocus();
    orders.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), RowColour(orders, 0));
}

TEST_F(QuickQueryPaintTest, NewFillsAreDrawnSelectedOnlyWhileMarked)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CMsgSymbol msg("S1", "9801-1");
    CStringArray batch;
    batch.Add(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 250000).c_str());
    batch.Add(OverseasRecord("20261215", "093105", "A0002", "MSFT.US", 'S', 5, 402, 0).c_str());
    batch.Add(OverseasRecord("20261215", "093000", "A0003", "T.US", 'N', 1, 20, 0).c_str());
    msg.AppendLines(batch);
    ASSERT_EQ(1, Notify(3, msg));
    CListCtrl& fills = pCtrl->GetFillGrid();
    ASSERT_EQ(3, fills.GetItemCount());
    ASSERT_EQ(fills.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(GetColor(39), RowColour(fills, 0));
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), RowColour(fills, 1)) << "the newest fill";
    EXPECT_EQ(GetColor(4), RowColour(fills, 2)) << "no side: the neutral base";
    // The user cannot select a fill row: a click leaves it on its side colour.
    fills.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(GetColor(39), RowColour(fills, 0));
    // The marks' timer with the fill grid focused clears the fill marks.
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_FALSE(pCtrl->GetFillRow(1)->bHighlight);
    EXPECT_EQ(GetColor(40), RowColour(fills, 1));
}

// A live report of the selected account asks for the pane when the program runs against the
// trade server, the user's report options (login item 19) have bit 4 and the panel is hidden.
class QuickQueryShowTest : public QuickQueryNoticeTest
{
protected:
    void SetUp() override
    {
        QuickQueryNoticeTest::SetUp();
        m_strSavedEdition = GetConnLinks().strEdition;
        ASSERT_TRUE(m_records.Start("QuickQuery"));
        m_fnShowPane = [this] { ++m_nShows; };
    }
    void TearDown() override
    {
        GetConnLinks().strEdition = m_strSavedEdition;
        QuickQueryNoticeTest::TearDown();
        m_records.Stop();
    }
    CLoginInfoRecords m_records;
    CString m_strSavedEdition;
    int m_nShows = 0;
};

TEST_F(QuickQueryShowTest, ALiveReportBringsTheHiddenPanelUpOnlyWhenTheUserAskedForIt)
{
    struct Case
    {
        const char* pszEdition;
        int nItem19;
        BOOL bPanelShown;
        int nCode;
        const char* pszAccount;
        int nShows;
    } cases[] = {
        {"TALOR", 4, FALSE, 2, "9801-1", 1},   // asked for
        {"TALOR", 7, FALSE, 2, "9801-1", 1},   // with the other windows too
        {"", 4, FALSE, 2, "9801-1", 0},        // not the trade server
        {"TALOR", 3, FALSE, 2, "9801-1", 0},   // report window and alert only
        {"TALOR", 4, TRUE, 2, "9801-1", 0},    // already up
        {"TALOR", 4, FALSE, 3, "9801-1", 0},   // a batch is not a live report
        {"TALOR", 4, FALSE, 2, "9801-2", 0},   // another account waits behind the indicator
    };
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    int n = 0;
    for (const Case& c : cases)
    {
        GetConnLinks().strEdition = c.pszEdition;
        ASSERT_TRUE(CUserProfile::SetLoginInfoItem19(c.nItem19));
        ASSERT_EQ(c.nItem19, CUserProfile::GetLoginInfoItem19());
        m_parent.ShowWindow(c.bPanelShown ? SW_SHOWNA : SW_HIDE);
        ASSERT_EQ(c.bPanelShown, m_dlg->IsWindowVisible());
        CMsgSymbol msg("S1", c.pszAccount);
        msg.AppendLine(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 0).c_str());
        m_nShows = 0;
        EXPECT_EQ(1, Notify(c.nCode, msg)) << n;
        EXPECT_EQ(c.nShows, m_nShows) << n;
        PumpMessages();
        Answer();
        ++n;
    }
}

} // namespace
