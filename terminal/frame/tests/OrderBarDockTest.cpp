// The order-bar docking manager: panes of the trading services, connection states reaching the
// trade-view host and the trade dialog, orders sent (or refused) through the trading library and
// reported to the external trading program or the frame, orders from dropped or chosen symbols,
// the kit's notifications and the service's web page.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XTPDockingPaneManager.h>
#include <XTPPaintManager.h>
#include <commctrl.h>
#include <ovCommon.h>
#include <Order.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <DibCanvas.h>

#include "AppGlobals.h"
#include "AppRegConfig.h"
#include "BrowserStandInHost.h"
#include "MainFrame.h"
#include "OVDockingPaneTheme.h"
#include "OrderBarDock.h"
#include "OvtView.h"
#include "ViewTrade.h"
#include "TestFolder.h"
#include "TrackedMenus.h"
#include "TradeWindowStage.h"
#include "resource.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const char kDockTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc ID=\"500\" Description=\"A\" OrderView=\"500,0\" QueryView=\"500,2\" ViewCount=\"3\"/>"
    "<GroupDoc ID=\"501\" Description=\"B\" OrderView=\"501,0\" QueryView=\"501,1\" MatchView=\"501,2\" ViewCount=\"3\">"
    "<View-0 Class=\"CViewTradeFutOpt\"/></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

// Symbols of market "NOID" have no trading id.
CString FakeTradeId(LPCTSTR pszSymbol)
{
    CString s = pszSymbol != NULL ? pszSymbol : "";
    return s.Find(".NOID") >= 0 ? CString() : s;
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb"))
    {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
            text.append(buf, n);
        fclose(f);
    }
    return text;
}

std::string ProgramFolder()
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    std::string s = szPath;
    return s.substr(0, s.rfind('\\') + 1);
}

TEST(OrderBarPanesInit, WithoutTheTradingLibraryNoPanesAreMade)
{
    COrderBarDockManager manager;
    manager.SetDealMgr(NULL);
    CFrameWnd* pFrame = new CFrameWnd;   // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(NULL, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    EXPECT_EQ(0, manager.Init(pFrame));
    EXPECT_EQ(0, manager.GetPaneCount());
    manager.OpenOrder(ID_ORDER_BUY);   // nothing to do, nothing breaks
    EXPECT_FALSE(manager.PrepareOrder(1, 0, "2330.TW", 10));
    pFrame->DestroyWindow();
}

TEST(OrderBarPanesInit, TitlesCarryTheServiceNameOnlyWithTwoServices)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> services;
        std::vector<std::string> titles;   // of 6600, 6601, ...
    };
    const Case cases[] = {
        {{{"S1", "元大"}}, {"下單列"}},
        {{{"S1", "元大"}, {"S2", "群益"}}, {"下單列(元大)", "下單列(群益)"}},
    };
    for (const Case& c : cases)
    {
        CFrameWnd* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700)));
        CDealMgr deal;
        ASSERT_TRUE(deal.Init(pFrame, 0, "", 0));
        for (const auto& s : c.services)
            deal.AddTradeService(s.first, s.second, 1);
        COrderBarDockManager manager;
        manager.SetDealMgr(&deal);
        ASSERT_EQ(1, manager.Init(pFrame));
        EXPECT_EQ((int)c.services.size(), manager.CountPanes(1));
        EXPECT_EQ(1, manager.CountPanes(2));
        COrderBarDockPane* pQuery = manager.FindPaneById(ID_QUICKQUERY_PANE);
        ASSERT_NE(nullptr, pQuery);
        EXPECT_STREQ("快速查詢", (LPCSTR)pQuery->GetTitle());
        EXPECT_EQ(320, pQuery->GetDockRect().Width());
        EXPECT_EQ(xtpPaneDockRight, pQuery->GetDirection());
        for (size_t i = 0; i < c.titles.size(); ++i)
        {
            COrderBarDockPane* pPane = manager.FindPaneById(ID_ORDERBAR_FIRST + (int)i);
            ASSERT_NE(nullptr, pPane);
            EXPECT_EQ(c.titles[i], (LPCSTR)pPane->GetTitle());
            EXPECT_STREQ(c.services[i].second, (LPCSTR)pPane->GetLabel());
            EXPECT_STREQ(c.services[i].first, (LPCSTR)pPane->GetServiceId());
            EXPECT_TRUE(pPane->IsClosed()) << "panes start hidden";
            EXPECT_EQ(xtpPaneDockBottom, pPane->GetDirection());
            EXPECT_EQ(96, pPane->GetDockRect().Height());
            EXPECT_EQ(nullptr, pPane->GetOrderBar()) << "order bars are made when needed";
        }
        const int nLast = (int)c.services.size() - 1;
        CString strLower = c.services[nLast].first;
        strLower.MakeLower();
        EXPECT_EQ(manager.FindPaneById(ID_ORDERBAR_FIRST + nLast), manager.FindPaneByServiceId(strLower))
            << "service ids match in any case";
        manager.Uninit();
        EXPECT_EQ(0, manager.GetPaneCount());
        pFrame->DestroyWindow();
    }
}

// A main frame made while the trading library is there: services S0 (securities) and S1
// (securities and futures) of the stage, and S2 (options) with its markets.
class OrderBarFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
        ASSERT_TRUE(DealMgr.Init(&m_owner, 0, "", 0));
        const int n = DealMgr.AddTradeService("S2", "Two", 7);
        CTradeServiceOvt* pService = DealMgr.GetTradeService(n);
        pService->m_markets.Add("TW");
        pService->m_markets.Add("TF");
        pService->m_accounts.Add("9801-1");
        pService->m_accounts.Add("9801-2");
        pService->m_strWebUrl = "http://127.0.0.1:1/broker";
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pDock = m_pFrame->GetDockingLayout();
        m_pDock->SetTradeIdLookup(FakeTradeId);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        DealMgr.Term();
        m_owner.DestroyWindow();
    }
    // Pane 6602 (S2) in use, its markets loaded.
    COrderBarDockPane* UseServiceTwo()
    {
        m_pDock->SetActivePane(ID_ORDERBAR_FIRST + 2);
        m_pDock->LoadSupportedMarkets();
        return m_pDock->FindPaneById(ID_ORDERBAR_FIRST + 2);
    }
    OvtOrderRecord Order(int nKind, int nCond, const char* pszText, DWORD dwFlags)
    {
        OvtOrderRecord order;
        memset(&order, 0, sizeof(order));
        order.nOrderKind = nKind;
        order.nOrderCond = nCond;
        strcpy(order.szText, pszText);
        strcpy(order.szSymbol, "2330.TW");
        order.dwFlags = dwFlags;
        return order;
    }
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord record;
            if (ovGetMessage(i, &record))
                texts.push_back((LPCSTR)record.strText);
        }
        return texts;
    }

    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kDockTradeView};
    CWnd m_owner;
    CMainFrame* m_pFrame = NULL;
    COrderBarDockManager* m_pDock = NULL;
};

TEST_F(OrderBarFrameTest, TheFrameMakesThePanesAndTheGroupViewBar)
{
    EXPECT_EQ(3, m_pDock->CountPanes(1));
    EXPECT_EQ(1, m_pDock->CountPanes(2));
    EXPECT_EQ(4, m_pDock->CountPanes(0));
    EXPECT_EQ(ID_ORDERBAR_FIRST, m_pDock->GetActivePaneId());
    EXPECT_STREQ("S0", (LPCSTR)DealMgr.GetActServiceTSID()) << "pane 6600 makes its service the active one";
    ASSERT_NE(nullptr, m_pFrame->GetCommandBars());
    EXPECT_NE(nullptr, m_pFrame->GetCommandBars()->GetToolBar((UINT)CMainFrame::ID_BAR_GROUPVIEW));
    EXPECT_NE(nullptr, m_pDock->GetGroupDocs());
    EXPECT_EQ(m_pFrame->GetCommandBars()->GetImageManager(), m_pDock->GetImageManager())
        << "the panes share the command bars' images";
}

TEST_F(OrderBarFrameTest, AServiceTheLoginAddsLaterGetsItsPaneWhenItConnects)
{
    const int nPanes = m_pDock->GetPaneCount();
    const int n = DealMgr.AddTradeService("S5", "Five", 1);
    DealMgr.GetTradeService(n)->m_accounts.Add("9805-1");
    ASSERT_EQ(nullptr, m_pDock->FindPaneByServiceId("S5"));
    ASSERT_TRUE(DealMgr.SetActService("S5"));
    // A disconnection of it makes no pane.
    EXPECT_FALSE(m_pDock->OnConnectionState("S5", 0));
    EXPECT_EQ(nPanes, m_pDock->GetPaneCount());

    ASSERT_TRUE(m_pDock->OnConnectionState("S5", 2));
    COrderBarDockPane* pPane = m_pDock->FindPaneByServiceId("S5");
    ASSERT_NE(nullptr, pPane);
    EXPECT_EQ(nPanes + 1, m_pDock->GetPaneCount());
    ASSERT_NE(nullptr, pPane->GetOrderBar());
    ASSERT_NE(nullptr, pPane->GetOrderBar()->GetActiveTradeDlg());
    EXPECT_TRUE(pPane->GetOrderBar()->GetActiveTradeDlg()->IsConnected());
    // The configuration of its trade kinds is the one held.
    EXPECT_NE(nullptr, m_pDock->GetGroupDocs());
    // Connected again: the same pane.
    ASSERT_TRUE(m_pDock->OnConnectionState("S5", 2));
    EXPECT_EQ(nPanes + 1, m_pDock->GetPaneCount());
    EXPECT_EQ(pPane, m_pDock->FindPaneByServiceId("S5"));
}

TEST_F(OrderBarFrameTest, ConnectionStatesReachTheHostAndTheTradeDialog)
{
    COvtView* pHost = m_pFrame->GetTradeViewHost();
    ASSERT_NE(nullptr, pHost);
    // The pending-order store works for the active service with its accounts.
    ASSERT_TRUE(DealMgr.SetActService("S2"));
    ASSERT_TRUE(m_pFrame->SaveTradeAppProp(""));
    DealMgr.dwResetFlag = 0;
    const INT_PTR nFlagsBefore = DealMgr.dwResetFlag.GetHistory().GetSize();

    EXPECT_TRUE(m_pDock->OnConnectionState("S2", 1)) << "connecting changes nothing";
    EXPECT_EQ(nullptr, m_pDock->FindPaneById(ID_ORDERBAR_FIRST + 2)->GetOrderBar());
    EXPECT_EQ(nFlagsBefore, DealMgr.dwResetFlag.GetHistory().GetSize());
    EXPECT_FALSE(m_pDock->OnConnectionState("S9", 2)) << "no pane serves S9";

    ASSERT_TRUE(m_pDock->OnConnectionState("S2", 2));
    COrderBarDockPane* pPane = m_pDock->FindPaneById(ID_ORDERBAR_FIRST + 2);
    ASSERT_NE(nullptr, pPane->GetOrderBar()) << "the order bar is made on the connection";
    CTradeDlg* pDlg = pPane->GetOrderBar()->GetActiveTradeDlg();
    ASSERT_NE(nullptr, pDlg);
    const CArray<int, int>& flags = DealMgr.dwResetFlag.GetHistory();
    ASSERT_EQ(nFlagsBefore + 2, flags.GetSize());
    EXPECT_EQ(4, flags[nFlagsBefore]);
    EXPECT_EQ(0, flags[nFlagsBefore + 1]);
    CString strStored;
    m_pFrame->LoadTradeAppProp(strStored);
    EXPECT_TRUE(strStored.IsEmpty()) << "a connection reads the store, it writes nothing";
    EXPECT_EQ(1, pHost->GetServiceState("S2"));
    EXPECT_EQ(1, pHost->GetServiceState("s2")) << "service ids compare without case";
    EXPECT_TRUE(pDlg->IsConnected());
    ASSERT_EQ(2, pDlg->GetAccounts().GetSize());
    EXPECT_STREQ("9801-2", (LPCSTR)pDlg->GetAccounts()[1]);
    EXPECT_TRUE(pDlg->IsAccountsComplete()) << "the last account is marked as last";

    ASSERT_TRUE(m_pDock->OnConnectionState("s2", 0));
    ASSERT_EQ(nFlagsBefore + 4, flags.GetSize());
    EXPECT_EQ(3, flags[nFlagsBefore + 2]);
    EXPECT_EQ(0, flags[nFlagsBefore + 3]);
    // The disconnection wrote the store into the frame's registry value.
    m_pFrame->LoadTradeAppProp(strStored);
    EXPECT_NE(-1, strStored.Find("<KWConfig")) << (LPCSTR)strStored;
    EXPECT_NE(-1, strStored.Find("encoding=\"big5\""));
    EXPECT_EQ(0, pHost->GetServiceState("S2"));
    EXPECT_EQ(0, pHost->GetServiceState("s2"));
    EXPECT_FALSE(pDlg->IsConnected());
    EXPECT_EQ(0, pDlg->GetAccounts().GetSize()) << "the dialog was reset";

    // The trade bar's own connection notice asks the library for the state.
    DealMgr.SetActService("S2");
    DealMgr.SetTradeConnState(2);
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, (WPARAM)TRADEBAR_CONNECTION, 0));
    EXPECT_TRUE(pDlg->IsConnected());
    CString strAfter;
    m_pFrame->LoadTradeAppProp(strAfter);
    EXPECT_EQ(strStored, strAfter) << "reading the store does not delete it";
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, 99, 0)) << "other codes answer 1";
}

TEST_F(OrderBarFrameTest, OrdersWithoutATradeDateOrInATradingPauseAreNotSent)
{
    UseServiceTwo();
    DealMgr.SetTradeConnState(2);
    struct Case
    {
        int date;
        DWORD flags;
        LRESULT result;
        const char* message;   // null: none shown
        int sent;              // orders the library has sent afterwards
    };
    const Case cases[] = {
        {0, 0, 0, "無法取得交易日期", 0},
        {20240105, OVT_ORDER_PAUSED, 0, "暫停交易時間", 0},
        {20240105, 0x4, 1, nullptr, 1},
    };
    for (const Case& c : cases)
    {
        ovClearMessageLog();
        DealMgr.SetTradeDate(c.date);
        OvtOrderRecord order = Order(3, 7, "note", c.flags);
        EXPECT_EQ(c.result, m_pFrame->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, (WPARAM)TRADEBAR_SENDORDER,
                                                  (LPARAM)&order));
        const std::vector<std::string> messages = Messages();
        if (c.message != nullptr)
        {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(c.message, messages[0]);
        }
        else
            EXPECT_TRUE(messages.empty());
        EXPECT_EQ(c.sent, DealMgr.GetSentOrders().GetSize());
    }
    EXPECT_EQ(1, DealMgr.GetSentOrders()[0].nReserved);
}

TEST_F(OrderBarFrameTest, ASentOrderIsCopiedBackAndItsTextEndsInsideTheRecord)
{
    UseServiceTwo();
    DealMgr.SetTradeConnState(2);
    DealMgr.SetTradeDate(20240105);
    OvtOrderRecord order = Order(3, 7, "", 0);
    memset(order.szText, 'x', sizeof(order.szText));     // no terminator in the field
    memset(order.szSymbol, 'y', sizeof(order.szSymbol));
    EXPECT_EQ(1, m_pDock->OnTradeBarNotify((WPARAM)TRADEBAR_SENDORDER, (LPARAM)&order));
    EXPECT_EQ(1, order.nReserved) << "the library's copy comes back";
    EXPECT_EQ(0, order.szText[sizeof(order.szText) - 1]);
    ASSERT_EQ(1, DealMgr.GetSentOrders().GetSize());
    EXPECT_EQ(sizeof(order.szSymbol) - 1, strlen(DealMgr.GetSentOrders()[0].szSymbol));
}

TEST_F(OrderBarFrameTest, ASentOrderStartsTheTradingProgramWithItsKey)
{
    UseServiceTwo();
    DealMgr.SetTradeConnState(2);
    DealMgr.SetTradeDate(20240105);
    const std::string strOut = ProgramFolder() + "ovktradeexe_fixture.txt";
    ::DeleteFileA(strOut.c_str());
    DealMgr.SetTradeExe("ovktradeexe_fixture.exe");
    OvtOrderRecord order = Order(3, 7, "note", 0x10);
    EXPECT_EQ(1, m_pDock->OnTradeBarNotify((WPARAM)TRADEBAR_SENDORDER, (LPARAM)&order));
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i)
    {
        ::Sleep(50);
        text = ReadFile(strOut);
    }
    EXPECT_EQ("Q:S2:3:7:note:16", text);
    ::DeleteFileA(strOut.c_str());

    // A name that leaves the program's folder starts nothing.
    DealMgr.SetTradeExe("..\\ovktradeexe_fixture.exe");
    EXPECT_EQ(1, m_pDock->OnTradeBarNotify((WPARAM)TRADEBAR_SENDORDER, (LPARAM)&order));
    ::Sleep(500);
    EXPECT_EQ("", ReadFile(strOut));
    DealMgr.SetTradeExe("");
}

TEST_F(OrderBarFrameTest, WithoutATradingProgramTheKeyGoesToTheFrame)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    ASSERT_TRUE(pPane->CreateOrderBar(m_pFrame));
    DealMgr.SetTradeConnState(2);
    DealMgr.SetTradeDate(20240105);
    COvtView* pHost = m_pFrame->GetTradeViewHost();
    // "Q:S2:2:..." is a query report of group 1 (501) at its query view.
    OvtOrderRecord order = Order(2, 0, "", 0);
    EXPECT_EQ(1, m_pDock->OnTradeBarNotify((WPARAM)TRADEBAR_SENDORDER, (LPARAM)&order));
    EXPECT_EQ(1, pHost->GetGroupIndex());
    EXPECT_EQ(1, pHost->GetViewIndex());

    // The bar's state ("F" with the trade dialog's order) reaches the frame the same way: a
    // fill report of kind 2 opens group 501 at its order view with trade kind 2.
    CTradeDlg* pDlg = pPane->GetOrderBar()->GetActiveTradeDlg();
    ASSERT_NE(nullptr, pDlg);
    pDlg->LoadOrder(Order(2, 5, "", 0), FALSE);
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, (WPARAM)TRADEBAR_REPORTSTATE,
                                       (LPARAM)pPane->GetOrderBar()));
    EXPECT_EQ(1, pHost->GetGroupIndex());
    EXPECT_EQ(0, pHost->GetViewIndex());
    CViewTrade* pView = DYNAMIC_DOWNCAST(CViewTrade, pHost->GetView(0));
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(2, pView->GetTradeBar().GetTrade());
}

TEST_F(OrderBarFrameTest, DroppedPricesAndSymbolMenusOpenOrders)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    ASSERT_EQ(2, m_pDock->GetSupportedMarketCount());

    // Hover: a price field of a tradable symbol of a supported type.
    struct Hover
    {
        int type;
        const char* symbol;
        int field;
        BOOL ok;
    };
    const Hover hovers[] = {
        {9, "TXO17000.TF", 6, TRUE},  {9, "TXO17000.TF", 171, TRUE}, {9, "TXO17000.TF", 12, FALSE},
        {9, "TXO17000.TF", 0, FALSE}, {9, "X.NOID", 6, FALSE},       {16, "AAPL.TW", 6, FALSE},
        {1, "2330.TW", 44, TRUE},
    };
    for (const Hover& h : hovers)
        EXPECT_EQ(h.ok, m_pDock->CanDropOnOrderBar(h.type, 0, h.symbol, h.field)) << h.symbol << " " << h.field;

    EXPECT_FALSE(m_pDock->PrepareOrder(9, 0, "TXO17000.XX", 95.5)) << "a market the service does not trade";
    EXPECT_TRUE(m_pDock->GetDropSymbol().IsEmpty());

    // A dropped last price of an option: trade kind 2, the dialog's side.
    ASSERT_TRUE(m_pDock->PrepareOrder(9, 0, "TXO17000.TF", 95.5));
    m_pDock->OpenOrder(0);
    ASSERT_NE(nullptr, pPane->GetOrderBar());
    EXPECT_TRUE(pPane->IsShown()) << "the hidden pane is shown";
    EXPECT_EQ(2, pPane->GetOrderBar()->GetTradeKind());
    CTradeDlg* pDlg = pPane->GetOrderBar()->GetActiveTradeDlg();
    EXPECT_STREQ("TXO17000.TF", pDlg->GetCurOrder().szSymbol);
    EXPECT_STREQ("TF", pDlg->GetCurOrder().szMarket);
    EXPECT_EQ('N', pDlg->GetSide());
    EXPECT_DOUBLE_EQ(95.5, pDlg->GetCurOrder().dPrice);
    EXPECT_EQ(-1, pDlg->GetCurOrder().nVolume);
    EXPECT_FALSE(pDlg->IsMarketPrice());

    // "賣出" of a symbol menu: a sell order at price 0.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_FALSE(m_pDock->AddOrderMenuItems(1, 0, "2330.NOID", &menu));
    EXPECT_EQ(0, menu.GetMenuItemCount());
    ASSERT_TRUE(m_pDock->AddOrderMenuItems(1, 0, "2330.TW", &menu));
    ASSERT_EQ(2, menu.GetMenuItemCount());
    CString strBuy, strSell;
    menu.GetMenuString(ID_ORDER_BUY, strBuy, MF_BYCOMMAND);
    menu.GetMenuString(ID_ORDER_SELL, strSell, MF_BYCOMMAND);
    EXPECT_STREQ("買進", (LPCSTR)strBuy);
    EXPECT_STREQ("賣出", (LPCSTR)strSell);
    m_pFrame->SendMessage(WM_COMMAND, ID_ORDER_SELL, 0);
    EXPECT_EQ(0, pPane->GetOrderBar()->GetTradeKind());
    pDlg = pPane->GetOrderBar()->GetActiveTradeDlg();
    EXPECT_STREQ("2330.TW", pDlg->GetCurOrder().szSymbol);
    EXPECT_EQ('S', pDlg->GetSide());
    EXPECT_DOUBLE_EQ(0, pDlg->GetCurOrder().dPrice);
    EXPECT_TRUE(pDlg->IsMarketPrice());

    // The same symbol and side keep the order's open/close choice; another side does not.
    OvtOrderRecord current = pDlg->GetCurOrder();
    current.nOpenClose = 2;
    pDlg->LoadOrder(current, TRUE);
    m_pFrame->SendMessage(WM_COMMAND, ID_ORDER_SELL, 0);
    EXPECT_EQ(2, pDlg->GetCurOrder().nOpenClose);
    m_pFrame->SendMessage(WM_COMMAND, ID_ORDER_BUY, 0);
    EXPECT_EQ('B', pDlg->GetSide());
    EXPECT_EQ(0, pDlg->GetCurOrder().nOpenClose);
}

TEST_F(OrderBarFrameTest, QuoteCellsDraggedOntoTheOrderBarOpenAnOrderAtTheirPrice)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    EXPECT_FALSE(m_pFrame->DropQuoteOnOrderBar(NULL, 6, TRUE)) << "no symbol";
    EXPECT_FALSE(m_pFrame->DropQuoteOnOrderBar(NULL, 6, FALSE));
    struct Case
    {
        int type;
        const char* symbol;
        int field;
        const char* value;
        BOOL hover;
        BOOL result;
    };
    const Case cases[] = {
        {9, "TXO17000.TF", 6, "95.5", TRUE, TRUE},     {9, "TXO17000.TF", 6, "--", TRUE, FALSE},
        {9, "TXO17000.TF", 6, " -- ", FALSE, FALSE},   {9, "TXO17000.TF", 12, "120", TRUE, FALSE},
        {9, "TXO17000.TF", 12, "120", FALSE, FALSE},   {9, "TXO17000.XX", 6, "95.5", FALSE, FALSE},
        {16, "AAPL.TW", 6, "180.25", FALSE, FALSE},    {9, "X.NOID", 6, "1", FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result, m_pDock->DropQuote(c.type, 0, c.symbol, c.field, c.value, c.hover))
            << c.symbol << " " << c.field << " " << c.value << " " << c.hover;
        EXPECT_EQ(nullptr, pPane->GetOrderBar()) << "hovers and refused drops open nothing";
        EXPECT_FALSE(pPane->IsShown());
    }

    // A dropped bid price of a stock: the hidden pane shows a stock order at that price.
    ASSERT_TRUE(m_pDock->DropQuote(1, 0, "2330.TW", 17, " 612.5", FALSE));
    EXPECT_TRUE(pPane->IsShown());
    ASSERT_NE(nullptr, pPane->GetOrderBar());
    EXPECT_EQ(0, pPane->GetOrderBar()->GetTradeKind());
    CTradeDlg* pDlg = pPane->GetOrderBar()->GetActiveTradeDlg();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_STREQ("2330.TW", pDlg->GetCurOrder().szSymbol);
    EXPECT_DOUBLE_EQ(612.5, pDlg->GetCurOrder().dPrice);
    EXPECT_FALSE(pDlg->IsMarketPrice());
}

TEST_F(OrderBarFrameTest, AShownPaneGetsItsOrderBarDockedAtTheBottom)
{
    // The frame's start told the active service's (S1, 6601) state, which made its bar; S0's
    // pane (6600) has none yet and gets it when shown.
    ASSERT_NE(nullptr, m_pDock->FindPaneById(ID_ORDERBAR_FIRST + 1)->GetOrderBar());
    ASSERT_EQ(nullptr, m_pDock->FindPaneById(ID_ORDERBAR_FIRST)->GetOrderBar());
    for (int nID : {ID_ORDERBAR_FIRST, ID_ORDERBAR_FIRST + 1})
    {
        SCOPED_TRACE(nID);
        COrderBarDockPane* pPane = m_pDock->FindPaneById(nID);
        ASSERT_NE(nullptr, pPane);
        CRect rcBefore;
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcBefore);
        m_pFrame->ScreenToClient(&rcBefore);
        m_pDock->ShowPane(pPane, FALSE);
        ASSERT_NE(nullptr, pPane->GetOrderBar()) << "the kit asked the frame for the pane's window (code 1)";
        CWnd* pBar = pPane->GetOrderBar();
        EXPECT_TRUE(pBar->IsWindowVisible());
        EXPECT_EQ(pPane->GetContainer()->GetSafeHwnd(), ::GetParent(pBar->GetSafeHwnd()));
        EXPECT_EQ(m_pFrame->GetSafeHwnd(), ::GetParent(pPane->GetContainer()->GetSafeHwnd()));
        // The caption band and the splitter come in addition to the bar's height.
        const int nCaption = m_pDock->GetPaintManager()->GetCaptionHeight();
        const int nSplit = m_pDock->GetPaintManager()->GetSplitterWidth();
        CRect rcBar, rcClient;
        pBar->GetWindowRect(&rcBar);
        m_pFrame->ScreenToClient(&rcBar);
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcClient);
        m_pFrame->ScreenToClient(&rcClient);
        EXPECT_EQ(96, rcBar.Height());
        EXPECT_EQ(rcBefore.bottom - 96 - nCaption - nSplit, rcClient.bottom);
        EXPECT_EQ(rcClient.bottom + nSplit + nCaption, rcBar.top) << "the work windows end where the splitter starts";
        EXPECT_EQ(rcClient.left, rcBar.left);
        EXPECT_EQ(rcClient.Width(), rcBar.Width());

        // Closing it gives the room back.
        m_pDock->ClosePane(pPane);
        EXPECT_FALSE(pBar->IsWindowVisible());
        CRect rcAfter;
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcAfter);
        m_pFrame->ScreenToClient(&rcAfter);
        EXPECT_EQ(rcBefore, rcAfter);
    }
}

TEST_F(OrderBarFrameTest, PaneActionsResyncAccountsAndKeepTheQueryPaneOutOfTabs)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    ASSERT_TRUE(pPane->CreateOrderBar(m_pFrame));
    CTradeDlg* pDlg = pPane->GetOrderBar()->GetActiveTradeDlg();
    const int nSyncs = pDlg->GetSyncCount();
    m_pDock->SetActivePane(ID_ORDERBAR_FIRST);
    m_pDock->SetActivePane(ID_ORDERBAR_FIRST + 2);
    EXPECT_EQ(nSyncs + 1, pDlg->GetSyncCount()) << "action 13 on an order bar";
    COrderBarDockPane* pQuery = m_pDock->FindPaneById(ID_QUICKQUERY_PANE);
    EXPECT_FALSE(m_pDock->NotifyAction(pQuery, xtpPaneActionAttaching)) << "action 17 is cancelled";
    EXPECT_TRUE(m_pDock->NotifyAction(pPane, xtpPaneActionAttaching));
    // So the query pane stays in its own container when tabbing is asked for.
    CXTPDockingPaneTabbedContainer* pOwn = pQuery->GetContainer();
    m_pDock->AttachPane(pQuery, pPane);
    EXPECT_EQ(pOwn, pQuery->GetContainer());
    EXPECT_EQ(1, pPane->GetContainer()->GetPaneCount());
}

TEST_F(OrderBarFrameTest, AFloatingOrderBarBelowTheWorkAreaIsPulledUp)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &mi));
    const CRect rcWork(mi.rcWork);
    m_pDock->ShowPane(pPane, FALSE);
    m_pDock->FloatPane(pPane, CRect(100, rcWork.bottom + 10, 700, rcWork.bottom + 106));
    m_pDock->HidePane(pPane);
    ASSERT_FALSE(pPane->IsShown());
    EXPECT_EQ(1, pPane->ShowFloating(FALSE, TRUE));
    CRect rc;
    pPane->GetFloatingFrame()->GetWindowRect(&rc);
    EXPECT_EQ(rcWork.bottom, rc.bottom);
    EXPECT_EQ(96, rc.Height());
    EXPECT_EQ(100, rc.left);
    EXPECT_TRUE(pPane->IsShown());
    EXPECT_EQ(0, pPane->GetFloatingFrame()->GetStyle() & WS_THICKFRAME) << "floating order bars are not resized";
    // Not forced: the call toggles, so a shown frame hides.
    EXPECT_EQ(1, pPane->ShowFloating(FALSE, FALSE));
    EXPECT_FALSE(pPane->IsShown());
    // Opening an order shows it again (forced).
    ASSERT_TRUE(m_pDock->PrepareOrder(1, 0, "2330.TW", 600));
    m_pDock->OpenOrder(ID_ORDER_BUY);
    EXPECT_TRUE(pPane->IsShown());
    m_pDock->DockPane(pPane, xtpPaneDockBottom);
    EXPECT_EQ(0, pPane->ShowFloating(FALSE, TRUE)) << "a docked pane does not float";
}

// The order bars' drag context with Ctrl held or not, as the test says.
class CTestDockContext : public COrderBarDockContext
{
public:
    using COrderBarDockContext::COrderBarDockContext;
    BOOL m_bCtrl = FALSE;

protected:
    BOOL IsCtrlHeld() const override { return m_bCtrl; }
};

TEST_F(OrderBarFrameTest, DraggedOrderBarsDockOnlyAtTheTopOrTheBottom)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    EXPECT_NE(nullptr, dynamic_cast<COrderBarDockContext*>(m_pDock->GetDockingContext()));
    m_pDock->ShowPane(pPane, FALSE);
    CRect rcSite;
    m_pFrame->GetClientRect(&rcSite);
    m_pFrame->ClientToScreen(&rcSite);
    const CPoint centre = rcSite.CenterPoint();
    struct Case
    {
        CPoint pt;
        BOOL ctrl;
        int target;   // 0: none
    };
    const Case cases[] = {
        {CPoint(rcSite.left + 5, centre.y + 100), FALSE, 0},          // left
        {CPoint(rcSite.right - 5, centre.y + 100), FALSE, 0},         // right
        {centre, FALSE, 0},                                            // centre: no tabbing
        {CPoint(centre.x + 100, rcSite.top + 5), FALSE, xtpStickerTop},
        {CPoint(centre.x + 100, rcSite.bottom - 5), FALSE, xtpStickerBottom},
        {CPoint(centre.x + 100, rcSite.bottom - 5), TRUE, 0},         // Ctrl never docks
        {CPoint(centre.x + 100, centre.y + 100), FALSE, 0},           // no sticker
    };
    for (const Case& c : cases)
    {
        CTestDockContext context(m_pDock);
        context.m_bCtrl = c.ctrl;
        context.StartDrag(pPane, CRect(100, 100, 700, 196), CPoint(110, 110));
        context.OnMove(c.pt);
        EXPECT_EQ(c.target, context.GetTarget()) << c.pt.x << "," << c.pt.y << " ctrl " << c.ctrl;
        EXPECT_EQ(c.target, context.GetHighlight()) << "only an accepted sticker lights up";
    }

    // Over another pane's container the kit finds it, but the centre is refused (no tabbing);
    // with Ctrl no container is looked for.
    CXTPDockingPane* pQuery = m_pDock->FindPaneById(ID_QUICKQUERY_PANE);
    ASSERT_NE(nullptr, pQuery);
    CWnd queryContent;   // stands for the query panel
    ASSERT_TRUE(queryContent.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 3));
    pQuery->Attach(&queryContent);
    m_pDock->ShowPane(pQuery, FALSE);
    CRect rcQuery;
    pQuery->GetContainer()->GetWindowRect(&rcQuery);
    for (BOOL bCtrl : {FALSE, TRUE})
    {
        CTestDockContext context(m_pDock);
        context.m_bCtrl = bCtrl;
        context.StartDrag(pPane, CRect(100, 100, 700, 196), CPoint(110, 110));
        context.OnMove(rcQuery.CenterPoint());
        EXPECT_EQ(bCtrl ? nullptr : pQuery->GetContainer(), context.GetTargetContainer()) << bCtrl;
        EXPECT_EQ(0, context.GetTarget()) << bCtrl;
        EXPECT_EQ(0, context.GetHighlight()) << bCtrl;
        context.EndDrag();
        EXPECT_NE(pQuery->GetContainer(), pPane->GetContainer()) << "the order bar is never tabbed in";
        m_pDock->DockPane(pPane, xtpPaneDockBottom);
    }
    m_pDock->ClosePane(pQuery);
    pQuery->Attach(nullptr);
    queryContent.DestroyWindow();

    // The rectangle does not leave the work area; a drop on the left floats the bar there.
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &mi));
    CTestDockContext context(m_pDock);
    context.StartDrag(pPane, CRect(100, 100, 700, 196), CPoint(110, 110));
    context.OnMove(CPoint(110, mi.rcWork.bottom + 500));
    EXPECT_EQ(CRect(100, 100, 700, 196), context.GetDragRect()) << "a move off the work area is not taken";
    context.OnMove(CPoint(rcSite.left + 5, centre.y + 100));
    const CRect rcFloat = context.GetDragRect();
    context.EndDrag();
    EXPECT_TRUE(pPane->IsFloating());
    CRect rcFrame;
    pPane->GetFloatingFrame()->GetWindowRect(&rcFrame);
    EXPECT_EQ(rcFloat, rcFrame);

    // A drop on the bottom sticker docks it at the bottom again.
    context.StartDrag(pPane, rcFrame, rcFrame.TopLeft());
    context.OnMove(CPoint(centre.x + 100, rcSite.bottom - 5));
    context.EndDrag();
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(xtpPaneDockBottom, pPane->GetDirection());
}

class OrderBarServicePageTest : public OrderBarFrameTest
{
protected:
    void SetUp() override
    {
        OrderBarFrameTest::SetUp();
        ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
        ASSERT_TRUE(m_browser.Reset()) << "a browser stand-in of an earlier test did not end";
    }
    void TearDown() override
    {
        OrderBarFrameTest::TearDown();
        EXPECT_TRUE(m_browser.Reset()) << "the browser stand-in did not end";
    }
    const CBrowserStandInHost& m_browser = CBrowserStandInHost::ForProgram();
};

TEST_F(OrderBarServicePageTest, TheServicePageOpensItsWebAddress)
{
    ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
    COrderBarDockPane* pPane = m_pDock->FindPaneById(ID_ORDERBAR_FIRST + 2);
    EXPECT_FALSE(m_pDock->FindPaneById(ID_ORDERBAR_FIRST)->OpenServicePage()) << "S0 has no web address";
    EXPECT_TRUE(pPane->OpenServicePage());
    ASSERT_TRUE(m_browser.WaitForServerEnd());
    bool bNavigated = false;
    for (const std::string& line : m_browser.ReadLog())
        if (line.compare(0, 35, "Navigate http://127.0.0.1:1/broker ") == 0)
            bNavigated = true;
    EXPECT_TRUE(bNavigated);
}

TEST_F(OrderBarServicePageTest, TheAboutCaptionButtonOpensTheServicePageWhileDocked)
{
    ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
    COrderBarDockPane* pPane = UseServiceTwo();
    m_pDock->ShowPane(pPane, FALSE);
    CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer();
    ASSERT_NE(nullptr, dynamic_cast<COrderBarTabContainer*>(pContainer));
    EXPECT_TRUE(pContainer->m_bShowToolTips);
    EXPECT_TRUE(pContainer->IsCaptionButtonVisible(ID_PANE_ABOUT));
    EXPECT_FALSE(pContainer->OnCaptionButtonClick(1234)) << "no such button";

    // In a floating frame there is no About button.
    m_pDock->FloatPane(pPane, CRect(100, 100, 700, 196));
    EXPECT_FALSE(pContainer->IsCaptionButtonVisible(ID_PANE_ABOUT));
    EXPECT_FALSE(pContainer->OnCaptionButtonClick(ID_PANE_ABOUT));
    m_pDock->DockPane(pPane, xtpPaneDockBottom);

    CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = FALSE;
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(ID_PANE_ABOUT));
    EXPECT_TRUE(CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow) << "the kit's switch is set first";
    ASSERT_TRUE(m_browser.WaitForServerEnd());
    int nNavigated = 0;
    for (const std::string& line : m_browser.ReadLog())
        if (line.compare(0, 35, "Navigate http://127.0.0.1:1/broker ") == 0)
            ++nNavigated;
    EXPECT_EQ(1, nNavigated);
}

// The service record's address field filled to its end (no terminator, the broker name right
// after it): the address is read within the field.
TEST_F(OrderBarServicePageTest, AWebAddressFillingItsWholeFieldIsReadWithinTheRecord)
{
    ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
    std::string url = "http://127.0.0.1:1/";
    url.resize(sizeof(OvtServiceInfo().szWebUrl), 'a');
    for (int i = 0; i < DealMgr.GetTradeServiceCount(); ++i)
        if (DealMgr.GetTradeService(i)->m_strTSID == "S2")
            DealMgr.GetTradeService(i)->m_strWebUrl = (url + "TAIL").c_str();
    EXPECT_TRUE(m_pDock->FindPaneById(ID_ORDERBAR_FIRST + 2)->OpenServicePage());
    ASSERT_TRUE(m_browser.WaitForServerEnd());
    const std::string expected = "Navigate " + url + " flags=";
    int nNavigated = 0;
    for (const std::string& line : m_browser.ReadLog())
        if (line.compare(0, 9, "Navigate ") == 0)
        {
            EXPECT_EQ(0u, line.compare(0, expected.size(), expected)) << line.substr(0, 40) << "...";
            ++nNavigated;
        }
    EXPECT_EQ(1, nNavigated);
}

// An Other item of the trade menu whose class is known runs its handler with the link of the
// item for the active order bar's service; without an active pane nothing runs.
TEST_F(OrderBarServicePageTest, AnOtherItemOfAKnownClassRunsItsHandler)
{
    ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
    CLayoutBuilder::SetDocumentText(
        "<KWConfig><GroupDocs/><TradeMenu><Other Text=\"O\"><PopupMenu>"
        "<MenuItem Text=\"Unknown\" Param=\"http://127.0.0.1:1/x\" Footer=\"7003\" Class=\"CNoSuchHandler\"/>"
        "<MenuItem Text=\"Help\" Param=\"http://127.0.0.1:1/other\" Footer=\"7004\" Class=\"CMenuCustomHandler\"/>"
        "</PopupMenu></Other></TradeMenu></KWConfig>");
    // Another service's trade kinds (7): the manager takes the configuration again.
    ASSERT_TRUE(DealMgr.SetActService("S2"));
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_EQ(1, m_pDock->BuildMainTradeMenu(&menu));
    const HMENU hOther = ::GetSubMenu(menu.GetSafeHmenu(), 3);
    ASSERT_EQ(2, ::GetMenuItemCount(hOther));
    ASSERT_EQ((UINT)ID_TRADEMENU_FIRST, ::GetMenuItemID(hOther, 0)) << "the unknown class takes no id";

    ASSERT_NE(0, m_pDock->GetActivePaneId());
    m_pFrame->SendMessage(WM_COMMAND, ID_TRADEMENU_FIRST, 0);
    ASSERT_TRUE(m_browser.WaitForServerEnd());
    int nNavigated = 0;
    for (const std::string& line : m_browser.ReadLog())
        if (line.compare(0, 9, "Navigate ") == 0)
        {
            EXPECT_EQ(0u, line.compare(0, 40, "Navigate http://127.0.0.1:1/other flags=")) << line;
            ++nNavigated;
        }
    EXPECT_EQ(1, nNavigated);

    m_browser.ClearLog();
    m_pDock->SetActivePane(0);
    EXPECT_FALSE(m_pDock->RunMenuHandler(ID_TRADEMENU_FIRST, "")) << "no active order bar";
    EXPECT_TRUE(m_browser.ReadLog().empty());
}

TEST_F(OrderBarFrameTest, CaptionButtonsHideThePaneAndPinningDecidesWhereAnOrderShowsIt)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    m_pDock->ShowPane(pPane, FALSE);
    CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer();
    ASSERT_NE(nullptr, pContainer);
    EXPECT_TRUE(pContainer->IsCaptionButtonVisible(XTP_IDS_DOCKINGPANE_CLOSE));
    EXPECT_TRUE(pContainer->IsCaptionButtonVisible(XTP_IDS_DOCKINGPANE_AUTOHIDE));

    // Auto-hide: into the bottom panel; an order slides it out and it stays in the panel.
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_AUTOHIDE));
    EXPECT_TRUE(pPane->IsAutoHide());
    EXPECT_TRUE(pPane->m_bKeepPlaceOnShow);
    EXPECT_FALSE(pPane->IsShown());
    ASSERT_TRUE(m_pDock->PrepareOrder(1, 0, "2330.TW", 600));
    m_pDock->OpenOrder(ID_ORDER_BUY);
    EXPECT_TRUE(pPane->IsShown());
    EXPECT_TRUE(pPane->IsSlidOut());

    // Pinned again: docked, and the flag goes off.
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_AUTOHIDE));
    EXPECT_FALSE(pPane->IsAutoHide());
    EXPECT_FALSE(pPane->m_bKeepPlaceOnShow);
    EXPECT_TRUE(pPane->IsShown());

    // Close only hides the pane (into its panel, not closed); the next order docks it again
    // because it was not pinned away by the user.
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_CLOSE));
    EXPECT_FALSE(pPane->IsClosed());
    EXPECT_FALSE(pPane->IsShown());
    ASSERT_TRUE(m_pDock->PrepareOrder(1, 0, "2330.TW", 600));
    m_pDock->OpenOrder(ID_ORDER_SELL);
    EXPECT_TRUE(pPane->IsShown());
    EXPECT_FALSE(pPane->IsAutoHide()) << "docked at its direction again";
    EXPECT_EQ(xtpPaneDockBottom, pPane->GetDirection());
    EXPECT_EQ('S', pPane->GetOrderBar()->GetActiveTradeDlg()->GetSide());
}


// ---------------------------------------------------------------------------------------------
// Theme, floating frame, auto-hide panel and the drag's windows

TEST_F(OrderBarFrameTest, TheManagerDrawsWithItsThemeAndDragsWithAlphaAndStickers)
{
    EXPECT_NE(nullptr, dynamic_cast<COVDockingPaneTheme*>(m_pDock->GetPaintManager()));
    EXPECT_TRUE(m_pDock->IsThemedFloatingFrames());
    EXPECT_TRUE(m_pDock->IsAlphaDockingContext());
    EXPECT_TRUE(m_pDock->IsShowDockingContextStickers());

    COrderBarDockPane* pPane = UseServiceTwo();
    m_pDock->ShowPane(pPane, FALSE);
    CRect rcSite;
    m_pFrame->GetClientRect(&rcSite);
    m_pFrame->ClientToScreen(&rcSite);
    CXTPDockingPaneContext* pContext = m_pDock->GetDockingContext();
    pContext->StartDrag(pPane, CRect(100, 100, 700, 196), CPoint(110, 110));
    ASSERT_NE(nullptr, pContext->GetDragWnd());
    ASSERT_NE(nullptr, pContext->GetStickerWnd(xtpStickerBottom));
    // The order bars' own move redraws the rectangle where it went: over the bottom sticker as
    // the strip the bar would take there.
    pContext->OnMove(CPoint(rcSite.CenterPoint().x + 100, rcSite.bottom - 5));
    CRect rcDrag;
    pContext->GetDragWnd()->GetWindowRect(&rcDrag);
    EXPECT_EQ(pContext->GetTargetRect(), rcDrag);
    EXPECT_EQ(rcSite.bottom, rcDrag.bottom);
    EXPECT_EQ(96, rcDrag.Height());
    EXPECT_EQ(xtpStickerBottom, pContext->GetHighlight());
    pContext->OnMove(CPoint(rcSite.left + 5, rcSite.CenterPoint().y + 100));
    pContext->GetDragWnd()->GetWindowRect(&rcDrag);
    EXPECT_EQ(pContext->GetDragRect(), rcDrag);
    EXPECT_EQ(0, pContext->GetHighlight()) << "the left sticker does not light up";
    pContext->CancelDrag();
    EXPECT_EQ(nullptr, pContext->GetDragWnd());
    EXPECT_EQ(nullptr, pContext->GetStickerWnd(xtpStickerBottom));
    EXPECT_FALSE(pPane->IsFloating());
}

TEST_F(OrderBarFrameTest, TheBandOfADockedOrderBarCarriesTheAboutButtonWithItsTip)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    m_pDock->ShowPane(pPane, FALSE);
    CXTPDockingPaneCaptionWnd* pBand = pPane->GetContainer()->GetCaptionWnd();
    ASSERT_NE(nullptr, pBand);
    ASSERT_EQ(3, pBand->GetButtonCount());
    EXPECT_EQ((UINT)XTP_IDS_DOCKINGPANE_CLOSE, pBand->GetButtonAt(0)->m_nID);
    EXPECT_EQ((UINT)XTP_IDS_DOCKINGPANE_AUTOHIDE, pBand->GetButtonAt(1)->m_nID);
    EXPECT_EQ((UINT)ID_PANE_ABOUT, pBand->GetButtonAt(2)->m_nID);
    EXPECT_EQ(13, pBand->GetButtonAt(2)->m_rc.Height());
    EXPECT_EQ(pBand->GetButtonAt(1)->m_rc.left, pBand->GetButtonAt(2)->m_rc.right) << "no margins";
    CWnd* pTips = pBand->GetToolTips();
    ASSERT_NE(nullptr, pTips);
    EXPECT_EQ(3, (int)pTips->SendMessage(TTM_GETTOOLCOUNT));
    char szText[80] = "";
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pBand->m_hWnd;
    ti.uId = ID_PANE_ABOUT;
    ti.lpszText = szText;
    pTips->SendMessage(TTM_GETTEXTA, sizeof(szText), (LPARAM)&ti);
    EXPECT_STREQ("關於", szText);
    // The band's close button hides the pane (through the container).
    const CPoint pt = pBand->GetButtonAt(0)->m_rc.CenterPoint();
    pBand->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pBand->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(pPane->IsShown());
    EXPECT_FALSE(pPane->IsClosed()) << "hidden, not closed";
}

TEST_F(OrderBarFrameTest, TheFloatingFrameHidesOnCloseAndListsEveryPaneOnARightClick)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    m_pDock->ShowPane(pPane, FALSE);
    m_pDock->FloatPane(pPane, CRect(100, 100, 700, 214));
    COrderBarMiniFrame* pMini = dynamic_cast<COrderBarMiniFrame*>(pPane->GetMiniFrame());
    ASSERT_NE(nullptr, pMini);
    EXPECT_EQ(0u, pMini->GetStyle() & WS_THICKFRAME) << "not resizable";
    CXTPDockingPaneCaptionWnd* pBand = pPane->GetContainer()->GetCaptionWnd();
    ASSERT_EQ(1, pBand->GetButtonCount()) << "no About and no pin while floating";

    // Close on the frame's band hides the frame; the bar still floats.
    const CPoint pt = pBand->GetButtonAt(0)->m_rc.CenterPoint();
    pBand->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pBand->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(pMini->IsWindowVisible());
    EXPECT_TRUE(pPane->IsFloating());
    EXPECT_FALSE(pPane->IsClosed());
    EXPECT_FALSE(pPane->IsShown());
    pMini->ShowFrame(FALSE, TRUE);
    EXPECT_TRUE(pPane->IsShown());

    // The right button on the band lists every pane by its label; choosing one shows it.
    std::vector<int> expected;
    for (int i = 0; i < m_pDock->GetPaneCount(); ++i)
        expected.push_back(m_pDock->GetPaneAt(i)->GetID());
    {
        CTrackedMenus watch(pMini->m_hWnd);
        static bool s_bWatchdog;
        s_bWatchdog = false;
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
            s_bWatchdog = true;
            ::EndMenu();
        });
        pBand->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
        ::KillTimer(NULL, nTimer);
        EXPECT_FALSE(s_bWatchdog) << "the menu was not closed by the watch";
        EXPECT_EQ(expected, watch.First());
    }
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    pMini->BuildPaneMenu(menu);
    CString strItem;
    menu.GetMenuString(ID_ORDERBAR_FIRST + 2, strItem, MF_BYCOMMAND);
    EXPECT_EQ(CString("Two"), strItem);
    EXPECT_EQ(0u, menu.GetMenuState(ID_ORDERBAR_FIRST + 2, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    EXPECT_FALSE(pMini->ShowChosenPane(0)) << "nothing chosen";
    ASSERT_TRUE(m_pDock->FindPaneById(ID_QUICKQUERY_PANE)->IsClosed());
    EXPECT_TRUE(pMini->ShowChosenPane(ID_QUICKQUERY_PANE));
    EXPECT_FALSE(m_pDock->FindPaneById(ID_QUICKQUERY_PANE)->IsClosed());
}

TEST_F(OrderBarFrameTest, AHiddenOrderBarSlidesOutOfTheOrderBarPanelWhichGoesWithItsLastPane)
{
    COrderBarDockPane* pPane = UseServiceTwo();
    m_pDock->ShowPane(pPane, FALSE);
    m_pDock->HidePane(pPane);
    COrderBarAutoHidePanel* pPanel = dynamic_cast<COrderBarAutoHidePanel*>(m_pDock->GetAutoHidePanel(xtpPaneDockBottom));
    ASSERT_NE(nullptr, pPanel);
    ASSERT_NE((HWND)NULL, pPanel->GetSafeHwnd());
    EXPECT_FALSE(pPanel->IsSlidOut());
    EXPECT_FALSE(pPane->IsShown());
    m_pDock->ShowPane(pPane, FALSE);
    EXPECT_TRUE(pPanel->IsSlidOut());
    EXPECT_TRUE(pPane->IsShown());
    EXPECT_TRUE(pPane->GetOrderBar()->IsWindowVisible());
    // A layout that does not move the panel keeps the pane out.
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(pPanel->IsSlidOut());
    m_pDock->HidePane(pPane);
    EXPECT_FALSE(pPanel->IsSlidOut());
    m_pDock->DockPane(pPane, xtpPaneDockBottom);
    EXPECT_EQ((HWND)NULL, pPanel->GetSafeHwnd()) << "an empty panel has no window";
    EXPECT_TRUE(pPane->IsShown());
}

// ---------------------------------------------------------------------------------------------
// Pending orders of the batch view across the connection's notices, a logout and restarts

// Group 500: a quick order view and the securities batch view with its list.
const char kPendingTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc type=\"1\" ID=\"500\" Description=\"A\" OrderView=\"500,0\" ViewCount=\"2\" InitView=\"1\">"
    "<View-0 Class=\"CViewTrade\" Description=\"Q\" ViewData=\"0\"/>"
    "<View-1 Class=\"CViewTradeM\" Description=\"B\" ViewData=\"0\"><Orders/></View-1></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

// Stored before the first connection: two identical orders of an account the service does not
// list, and the list of a view this configuration does not hold.
const char kPendingStoredBefore[] =
    "<?xml version=\"1.0\" encoding=\"big5\"?><KWConfig>"
    "<View-1-500><Orders>"
    "<Order ID=\"2454.TW\" BS=\"B\" Vol=\"3000\" Price=\"900\" DealAcc=\"ZZ99\"/>"
    "<Order ID=\"2454.TW\" BS=\"B\" Vol=\"3000\" Price=\"900\" DealAcc=\"ZZ99\"/>"
    "</Orders></View-1-500>"
    "<View-1-777><Orders><Order ID=\"0005.HK\" BS=\"S\" Vol=\"400\" Price=\"60\" DealAcc=\"9801-1\"/></Orders>"
    "</View-1-777></KWConfig>";

// The login service's notice to the frames (0x46E): kind 0 with status 999 is the logout; kind 3
// carries an application message.
const UINT kPendingLoginNotice = 0x46E;
const WPARAM kPendingLoginStatus = 0;
const WPARAM kPendingLoginApp = 3;
const INT32 kPendingLoggedOut = 999;

// "account symbol" of each order of an "Orders" element, in order.
std::vector<std::string> OrderRows(CXTPPropExchangeXMLNode* pOrders)
{
    std::vector<std::string> rows;
    if (pOrders == nullptr)
        return rows;
    pOrders->ForEachSection("Order", [&](CXTPPropExchangeXMLNode* pNode) {
        pNode->SetLoading(TRUE);
        COrder order;
        order.DoPropExchange(pNode);
        rows.push_back(std::string((LPCSTR)order.strAccountID) + " " + (LPCSTR)order.strSymbolID);
        return TRUE;
    });
    return rows;
}

// A main frame of the shipped kind over the trading library, with service S1 (securities and
// futures) holding two accounts and its order bar in use.
class OrderBarPendingOrdersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
        ASSERT_TRUE(DealMgr.Init(&m_owner, 0, "", 0));
        CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.FindTradeService("S1"));
        ASSERT_NE(nullptr, pService);
        pService->m_accounts.Add("9801-1");
        pService->m_accounts.Add("9801-2");
        DealMgr.SetTradeDate(20240105);
        // The batch view asks before it lists a symbol the market data does not know; the
        // close asks too.
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
        ASSERT_TRUE(StartProgram());
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        DealMgr.Term();
        m_owner.DestroyWindow();
    }
    // A run of the program: its frame with the trading window on group 500, S1's order bar in use.
    bool StartProgram()
    {
        m_pFrame = m_stage.MakeFrame();
        if (m_pFrame == nullptr)
            return false;
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pDock = m_pFrame->GetDockingLayout();
        m_pDock->SetActivePane(ID_ORDERBAR_FIRST + 1);
        m_pFrame->SendMessage(WM_COMMAND, 500, 0);
        return DealMgr.GetActServiceTSID() == "S1" && BatchView() != nullptr;
    }
    // The user closes the program's window (and answers Yes).
    void ExitProgram()
    {
        m_pFrame->SendMessage(WM_CLOSE);
        ASSERT_FALSE(::IsWindow(m_hFrame));
        m_pFrame = nullptr;
        m_pDock = nullptr;
    }
    CViewBase* BatchView()
    {
        COvtView* pHost = m_pFrame->GetTradeViewHost();
        return pHost != nullptr && pHost->GetGroupIndex() == 0 ? pHost->GetView(1) : nullptr;
    }
    // The trade bar's own connection notice, with the library's state.
    void TradeBarNotice(int nState)
    {
        DealMgr.SetTradeConnState(nState);
        m_pFrame->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, (WPARAM)TRADEBAR_CONNECTION, 0);
    }
    // The login service's logout (status 999).
    void LogoutNotice()
    {
        std::vector<BYTE> record(CMainFrame::LoginNotifySize, 0);
        memcpy(record.data(), &kPendingLoggedOut, sizeof(kPendingLoggedOut));
        m_pFrame->SendMessage(kPendingLoginNotice, kPendingLoginStatus, (LPARAM)record.data());
    }
    // The login service's application message 18 "2 S1": the service is connected.
    void ConnectedNotice()
    {
        std::vector<BYTE> record(CMainFrame::LoginNotifySize, 0);
        const INT32 nType = 18;
        memcpy(&record[CMainFrame::LoginNotifyTypeOffset], &nType, sizeof(nType));
        strcpy((char*)&record[CMainFrame::LoginNotifyTextOffset], "2 S1");
        m_pFrame->SendMessage(kPendingLoginNotice, kPendingLoginApp, (LPARAM)record.data());
    }
    // The trade bar hands the batch view an order composed in batch mode.
    LRESULT AddOrder(const char* pszAccount, const char* pszSymbol, char cSide, int nVolume, double dPrice)
    {
        COrder order;
        order.strAccountID = pszAccount;
        order.strSymbolID = pszSymbol;
        order.cSide = cSide;
        order.nVolume = nVolume;
        order.dPrice = dPrice;
        CViewBase* pView = BatchView();
        return pView != nullptr ? pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-2, (LPARAM)&order) : 0;
    }
    // The orders the batch view holds, as it writes them.
    std::vector<std::string> ViewRows()
    {
        CViewBase* pView = BatchView();
        if (pView == nullptr)
            return {"<no batch view>"};
        CXTPPropExchangeXMLNode scratch(FALSE, NULL, "View-1");
        pView->DoPropExchange(&scratch);
        scratch.SetLoading(TRUE);
        std::unique_ptr<CXTPPropExchangeXMLNode> orders(scratch.GetSection("Orders"));
        return OrderRows(orders.get());
    }
    CString StoredText()
    {
        CString strText;
        CAppRegConfig store;
        if (store.Open(1))
            strText = store.LoadString("TradeAppProp", "Property", "");
        return strText;
    }
    // The stored orders of a view of the store ("View-1-500").
    std::vector<std::string> StoredRows(const char* pszView)
    {
        CXTPPropExchangeXMLNode doc(TRUE, NULL, "KWConfig");
        if (!doc.LoadFromString(StoredText()))
            return {"<not a document>"};
        std::unique_ptr<CXTPPropExchangeXMLNode> view(doc.GetSection(pszView));
        if (view == nullptr)
            return {};
        std::unique_ptr<CXTPPropExchangeXMLNode> orders(view->GetSection("Orders"));
        return OrderRows(orders.get());
    }

    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kPendingTradeView};
    CWnd m_owner;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = NULL;
    COrderBarDockManager* m_pDock = nullptr;
};

TEST_F(OrderBarPendingOrdersTest, EachPendingOrderIsKeptOnceThroughDisconnectionsALogoutAndRestarts)
{
    const std::string a = "9801-1 2330.TW", c = "9801-2 2317.TW", d = "9801-2 1101.TW", e = "9801-1 2603.TW";
    const std::string z = "ZZ99 2454.TW", hk = "9801-1 0005.HK";
    ASSERT_TRUE(m_pFrame->SaveTradeAppProp(kPendingStoredBefore));

    // Connected: the stored orders of an account S1 does not list are not shown. The customer
    // queues the same order twice on purpose, and another.
    TradeBarNotice(2);
    EXPECT_EQ(std::vector<std::string>{}, ViewRows());
    ASSERT_EQ(1, AddOrder("9801-1", "2330.TW", 'B', 1000, 600));
    ASSERT_EQ(1, AddOrder("9801-1", "2330.TW", 'B', 1000, 600));
    ASSERT_EQ(1, AddOrder("9801-2", "2317.TW", 'S', 2000, 100));
    ASSERT_EQ((std::vector<std::string>{a, a, c}), ViewRows());

    // The trade bar tells the disconnection: the store keeps the view's orders and the unlisted
    // account's two; the list of the other configuration's view stays; the view is emptied.
    TradeBarNotice(0);
    const std::vector<std::string> kept = {a, a, c, z, z};
    EXPECT_EQ(kept, StoredRows("View-1-500")) << (LPCSTR)StoredText();
    EXPECT_EQ(std::vector<std::string>{hk}, StoredRows("View-1-777"));
    EXPECT_EQ(std::vector<std::string>{}, ViewRows());
    const CString strAfterFirst = StoredText();

    // The login service tells the same logout again: nothing changes.
    LogoutNotice();
    EXPECT_EQ(0, m_pDock->GetServiceState("S1"));
    EXPECT_EQ(strAfterFirst, StoredText());

    // Connected again (the login service's notice, then the trade bar's): each order once.
    ConnectedNotice();
    EXPECT_EQ((std::vector<std::string>{a, a, c}), ViewRows());
    TradeBarNotice(2);
    EXPECT_EQ((std::vector<std::string>{a, a, c}), ViewRows()) << "a second connection notice reads nothing again";
    // An order queued now is not taken away by a repeated notice.
    ASSERT_EQ(1, AddOrder("9801-2", "1101.TW", 'B', 5000, 30));
    ConnectedNotice();
    EXPECT_EQ((std::vector<std::string>{a, a, c, d}), ViewRows());

    // The logout (the login service's 999) keeps them; the trade bar's notice after it changes
    // nothing.
    LogoutNotice();
    const std::vector<std::string> afterLogout = {a, a, c, d, z, z};
    EXPECT_EQ(afterLogout, StoredRows("View-1-500")) << (LPCSTR)StoredText();
    EXPECT_EQ(std::vector<std::string>{hk}, StoredRows("View-1-777"));
    const CString strLoggedOut = StoredText();
    TradeBarNotice(0);
    EXPECT_EQ(strLoggedOut, StoredText());

    // The program ends while logged out: the store is left as it was. The next run's connection
    // shows the orders.
    ExitProgram();
    EXPECT_EQ(strLoggedOut, StoredText());
    ASSERT_TRUE(StartProgram());
    TradeBarNotice(2);
    EXPECT_EQ((std::vector<std::string>{a, a, c, d}), ViewRows());

    // The program ends while connected: the orders queued since are kept too.
    ASSERT_EQ(1, AddOrder("9801-1", "2603.TW", 'S', 1000, 50));
    ExitProgram();
    EXPECT_EQ((std::vector<std::string>{a, a, c, d, e, z, z}), StoredRows("View-1-500")) << (LPCSTR)StoredText();
    EXPECT_EQ(std::vector<std::string>{hk}, StoredRows("View-1-777"));
    ASSERT_TRUE(StartProgram());
    TradeBarNotice(2);
    EXPECT_EQ((std::vector<std::string>{a, a, c, d, e}), ViewRows());
}

// A disconnection told before any connection (as at start, logged out) writes nothing over the
// stored orders: the configuration's lists are not the customer's yet.
TEST_F(OrderBarPendingOrdersTest, ADisconnectionBeforeAnyConnectionKeepsTheStore)
{
    ASSERT_TRUE(m_pFrame->SaveTradeAppProp(kPendingStoredBefore));
    LogoutNotice();
    TradeBarNotice(0);
    EXPECT_STREQ(kPendingStoredBefore, (LPCSTR)StoredText());
    ExitProgram();
    EXPECT_STREQ(kPendingStoredBefore, (LPCSTR)StoredText());
}

TEST(OrderBarThemeTest, TheAboutButtonShowsAQuestionMarkInARoundedStateFrame)
{
    COVDockingPaneTheme theme;
    EXPECT_EQ(3, theme.m_nCaptionButtonStyle);
    EXPECT_EQ(13, theme.m_nCaptionButtonSize);
    EXPECT_EQ(0, theme.m_nCaptionMargin[0]);
    EXPECT_EQ(0, theme.m_nCaptionMargin[1]);
    EXPECT_EQ(2, theme.m_nSplitterStyle);
    EXPECT_EQ(512u, theme.m_dwSplitterFlags);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(theme.GetOption(i));
    EXPECT_EQ(4, theme.m_tabPaint.nAppearance);
    EXPECT_EQ(2, theme.m_tabPaint.nColorSet);
    EXPECT_EQ(2, theme.m_tabPaint.nLayout);
    EXPECT_FALSE(theme.m_tabPaint.bOption1);
    EXPECT_FALSE(theme.m_tabPaint.bOption2);
    EXPECT_EQ(2, theme.m_tabPaint.nOption3);

    // 17 x 19: the frame is limited to 13 high and centred (rows 3 to 15).
    CXTPDockingPaneCaptionButton button;
    button.m_nID = ID_PANE_ABOUT;
    button.m_rc.SetRect(0, 0, 17, 19);
    const COLORREF clrBorder = CXTPPaintManager::Shared()->GetXtremeColor(XPCOLOR_MENUBAR_BORDER);
    struct Case
    {
        BOOL hot, pushed;
        COLORREF fill;
    };
    const Case cases[] = {{FALSE, TRUE, theme.GetButtonPushedColor()},
                          {TRUE, FALSE, theme.GetButtonHotColor()},
                          {FALSE, FALSE, RGB(255, 255, 255)}};
    for (const Case& c : cases)
    {
        button.m_bHot = c.hot;
        button.m_bPushed = c.pushed;
        CDibCanvas canvas(17, 19);
        theme.DrawCaptionButton(canvas.DC(), &button);
        EXPECT_EQ(c.fill, canvas.Pixel(2, 9)) << c.hot << c.pushed;
        if (c.hot || c.pushed)
        {
            EXPECT_EQ(clrBorder, canvas.Pixel(8, 3)) << "the frame's top edge";
            EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(0, 3)) << "a rounded corner";
            EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(8, 1)) << "nothing above the 13 rows";
        }
        // the question mark's top bar, twice for weight, and its stem
        EXPECT_EQ(theme.m_clrButton, canvas.Pixel(8, 5));
        EXPECT_EQ(theme.m_clrButton, canvas.Pixel(8, 6));
        EXPECT_EQ(theme.m_clrButton, canvas.Pixel(8, 11));
    }

    // Other buttons are the Office 2003 theme's; the splitter is the plain one.
    button.m_nID = XTP_IDS_DOCKINGPANE_CLOSE;
    button.m_bHot = TRUE;
    button.m_bPushed = FALSE;
    CDibCanvas canvas(17, 19);
    theme.DrawCaptionButton(canvas.DC(), &button);
    EXPECT_EQ(theme.GetButtonHotColor(), canvas.Pixel(2, 9));
    EXPECT_EQ(theme.m_clrButtonFrame, canvas.Pixel(0, 0)) << "a square frame";
    CDibCanvas splitter(40, 4);
    theme.DrawSplitter(splitter.DC(), CRect(0, 0, 40, 4), TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_3DHILIGHT), splitter.Pixel(20, 0));
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), splitter.Pixel(20, 3));
}

} // namespace
