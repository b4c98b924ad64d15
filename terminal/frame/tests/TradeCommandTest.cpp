// Order-report keys and orders handed to the trading window: the group and view each opens over
// a GroupDocs fixture, the keys that do nothing, and the order records freed on every path.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <Order.h>
#include <ovTrade.h>
#include <XTPCommandBars.h>

#include "MainFrame.h"
#include "MainStatusBar.h"
#include "OrderBarDock.h"
#include "OvtView.h"
#include "ViewTitleBase.h"
#include "ViewTrade.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"
#include "resource.h"

#include <string>

namespace {

const char kCommandTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc ID=\"500\" Description=\"A\" OrderView=\"500,0\" QueryView=\"500,2\" MatchView=\"500,3\" PreOrderView=\"500,8\" ViewCount=\"9\">"
    "<View-2 Class=\"CViewTitleBase\"/><View-8 Class=\"CViewTitleBase\"/></GroupDoc>"
    "<GroupDoc ID=\"501\" Description=\"B\" OrderView=\"501,0\" QueryView=\"501,1\" MatchView=\"501,2\" ViewCount=\"4\">"
    "<View-0 Class=\"CViewTradeFutOpt\"/><View-1 Class=\"CViewTitleBase\"/></GroupDoc>"
    "<GroupDoc ID=\"502\" Description=\"C\" OrderView=\"502,0\" ViewCount=\"5\"/>"
    "<GroupDoc ID=\"504\" Description=\"D\" OrderView=\"504,0\" QueryView=\"504,1\" ViewCount=\"2\">"
    "<View-1 Class=\"CViewTitleBase\"/></GroupDoc>"
    "<GroupDoc ID=\"505\" Description=\"E\" OrderView=\"505,0\" QueryView=\"505,1\" ViewCount=\"2\"/>"
    "<GroupDoc ID=\"509\" Description=\"F\" OrderView=\"509,0\" QueryView=\"509,1\" MatchView=\"509,2\" ViewCount=\"3\">"
    "<View-2 Class=\"CViewTitleBase\"/></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

class TradeCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pHost = m_pFrame->GetTradeViewHost();
        ASSERT_NE(nullptr, m_pHost);
        // Both services connected with the same accounts.
        for (int i = 0; i < DealMgr.GetTradeServiceCount(); ++i)
            for (const char* pszAccount : {"ACC1", "ACC2", "ACC3", "ACC4", "A7"})
                DealMgr.GetTradeService(i)->AddAccountInfo(pszAccount, pszAccount, "");
        DealMgr.SetTradeConnState(2);
        CDealMgr::strAccLastTradeID.Empty();
    }
    void TearDown() override
    {
        DealMgr.SetTradeConnState(0);
        CDealMgr::strAccLastTradeID.Empty();
    }
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kCommandTradeView};
    CMainFrame* m_pFrame = NULL;
    COvtView* m_pHost = NULL;
    // The quick order view shown, or null.
    CViewTrade* TradeView() const { return DYNAMIC_DOWNCAST(CViewTrade, m_pHost->GetView(m_pHost->GetViewIndex())); }
    // The account the shown title view selected ("" for another view) and the query commands
    // waiting in its queue (taken out).
    CString SelectedAccount() const
    {
        CViewTitleBase* pView = DYNAMIC_DOWNCAST(CViewTitleBase, m_pHost->GetView(m_pHost->GetViewIndex()));
        CAccountInfo* pAccount = pView != NULL ? pView->GetSelectedAccount() : NULL;
        return pAccount != NULL ? pAccount->m_strID : CString();
    }
    int TakeQueries() const
    {
        CViewBase* pView = m_pHost->GetView(m_pHost->GetViewIndex());
        int n = 0;
        MSG msg;
        while (pView != NULL && ::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            n += LOWORD(msg.wParam) == IDC_VIEW_QUERY ? 1 : 0;
        return n;
    }
};

TEST_F(TradeCommandTest, KeysOpenTheGroupAndViewOfTheirKind)
{
    struct Case
    {
        const char* key;
        int group;
        int view;
        const char* account;   // account the title view shows afterwards ("" another view)
        int tradeKind;         // the quick order view's trade kind afterwards (-1: no such view)
        int queries;           // query commands the key posted to the view
    };
    const Case cases[] = {
        {"F:S1:0:2", 4, 0, "", -1, 0},               // order view of group 504
        {"F:S1:0:1", 5, 0, "", -1, 0},               // group 505
        {"f:S1:2", 1, 0, "", 2, 0},                  // group 501, its quick view's trade kind 2
        {"F:S1:3", 1, 0, "", 3, 0},
        {"Q:S1:0:0:ACC2", 0, 2, "ACC2", -1, 1},      // query view of group 500: account and query
        {"q:S1:0:2:acc3", 4, 1, "ACC3", -1, 1},      // ids compared ignoring case
        {"Q:S1:4:0:ACC3:4", 9, 2, "ACC3", -1, 1},    // flag 4: the fill view
        {"Q:S1:0:0:ACC4:2", 0, 8, "ACC4", -1, 1},    // flag 2: the pre-order view
        {"Q:S1:0:0:NOSUCH", 0, 2, "ACC1", -1, 1},    // unknown account: the first stays, still a query
        {"F:S1:0:0::1", 0, 2, "ACC1", -1, 0},        // flag 1 given to a fill key: the query view
        {"M:S1:502,4", 2, 4, "", -1, 0},
        {"M:S1:501,0", 1, 0, "", 1, 0},              // the quick view of group 501 keeps its kind
        {"m:S0:501,65539", 1, 3, "", -1, 0},         // the view index as 16 bits
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        m_pHost->LoadGroup(7);   // a group without views
        m_pFrame->OpenTradeCommand(c.key);
        EXPECT_EQ(c.group, m_pHost->GetGroupIndex());
        EXPECT_EQ(c.view, m_pHost->GetViewIndex());
        EXPECT_STREQ(c.account, (LPCSTR)SelectedAccount());
        EXPECT_EQ(c.queries, TakeQueries());
        CViewTrade* pView = TradeView();
        EXPECT_EQ(c.tradeKind, pView != NULL ? pView->GetTradeBar().GetTrade() : -1);
        EXPECT_FALSE(m_pHost->IsSwitchingForOrder());
        EXPECT_EQ(5, m_pFrame->GetActiveChildID());
    }
    // The service of the last key became the active one.
    EXPECT_STREQ("S0", (LPCSTR)DealMgr.GetActServiceTSID());
}

TEST_F(TradeCommandTest, ShortKeysUnknownKindsAndServicesThatCannotBeActiveDoNothing)
{
    ASSERT_TRUE(DealMgr.SetActService("S0"));
    const char* const keys[] = {"", "F", "F:S1", "X:S1:0:2", "F:NONE:0:2", "M:S1:502", "Q::0:0:ACC"};
    for (const char* key : keys)
    {
        SCOPED_TRACE(key);
        m_pHost->LoadGroup(7);   // a group without views
        m_pFrame->OpenTradeCommand(key);
        EXPECT_EQ(7, m_pHost->GetGroupIndex());
        EXPECT_EQ(-1, m_pHost->GetViewIndex());
        EXPECT_STREQ("", (LPCSTR)SelectedAccount());
    }
}

TEST_F(TradeCommandTest, HandedOrdersReachTheViewAndAreFreedOnEveryPath)
{
    const long nBefore = COrder::GetLiveCount();
    COrder* pOrder = new COrder;
    pOrder->strSymbolID = "2330.TW";
    pOrder->strAccountID = "A9";
    pOrder->nDealKind = 1;
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_ORDERTOVIEW, MAKEWPARAM(1, 0), (LPARAM)pOrder));
    EXPECT_EQ(1, m_pHost->GetGroupIndex());
    // The quick order view of group 501 took the order into its form of the order's kind.
    CViewTrade* pView = TradeView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(1, pView->GetTradeBar().GetTrade());
    CString strSymbol;
    CTradeDlg* pForm = pView->GetTradeBar().GetActiveTradeDlg();
    ASSERT_NE(nullptr, pForm);
    pView->GetTradeBar().GetDlgItem(pForm->GetControlId(TRADEFORM_SYMBOL))->GetWindowText(strSymbol);
    EXPECT_STREQ("2330.TW", strSymbol);
    EXPECT_FALSE(m_pHost->IsSwitchingForOrder());
    // An order handed to a title view selects its account there and queries it.
    pOrder = new COrder;
    pOrder->strAccountID = "a7";
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_ORDERTOVIEW, MAKEWPARAM(1, 1), (LPARAM)pOrder));
    EXPECT_EQ(1, m_pHost->GetViewIndex());
    EXPECT_STREQ("A7", (LPCSTR)SelectedAccount());
    EXPECT_EQ(1, TakeQueries());

    // Leg sets go to the view shown; the frame frees them (a view other than the multi-leg
    // order view takes none).
    CStrategyPackVector* pPacks = new CStrategyPackVector;
    pPacks->Add(new CStrategyPack);
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_STRATEGYORDER, MAKEWPARAM(2, 3), (LPARAM)pPacks));
    EXPECT_EQ(2, m_pHost->GetGroupIndex());
    EXPECT_EQ(3, m_pHost->GetViewIndex());
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_STRATEGYORDER, MAKEWPARAM(2, 3), 0));
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_ORDERTOVIEW, 0, 0));
    EXPECT_EQ(nBefore, COrder::GetLiveCount());

    // A frame without its trading window has no host: the records are freed at once.
    CMainFrame* pOther = new CMainFrame(2, NULL);
    ASSERT_TRUE(pOther->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    ASSERT_EQ(nullptr, pOther->GetTradeViewHost());
    EXPECT_EQ(1, pOther->SendMessage(CMainFrame::WM_OVK_ORDERTOVIEW, 0, (LPARAM) new COrder));
    EXPECT_EQ(1, pOther->SendMessage(CMainFrame::WM_OVK_STRATEGYORDER, 0, (LPARAM) new CStrategyPackVector));
    EXPECT_EQ(nBefore, COrder::GetLiveCount());
    pOther->DestroyWindow();
}

// Alt+O goes to the first trading tab (6469 lies outside the Alt+number commands 6460-6468),
// opening the InitDoc group when none was chosen; Alt+R goes to the report window only while the
// status bar has its tab.
TEST_F(TradeCommandTest, AltOAndAltRSwitchToTheTradingAndTheReportWindow)
{
    ASSERT_EQ(0, m_pFrame->GetActiveChildID());
    ASSERT_EQ(COvtView::NoGroup, m_pHost->GetGroupIndex());
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_REPORT_TAB);   // no report tab
    EXPECT_EQ(0, m_pFrame->GetActiveChildID());
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TRADE_TAB);
    EXPECT_EQ(5, m_pFrame->GetActiveChildID());
    EXPECT_EQ(0, m_pHost->GetGroupIndex());   // InitDoc 500

    CMainStatusBar* pStatus = m_pFrame->GetStatusBar();
    pStatus->SetTradingEnabled(TRUE);
    ASSERT_EQ(1, pStatus->AddReportTab());
    ASSERT_TRUE(m_pFrame->OpenDefaultInWorkWindow(4));
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(0, FALSE, FALSE));
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_REPORT_TAB);
    EXPECT_EQ(4, m_pFrame->GetActiveChildID());
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TRADE_TAB);
    EXPECT_EQ(5, m_pFrame->GetActiveChildID());
}

// An order-report key enters the trading window as Alt+O does: the GroupView bar shows and the
// other toolbars but bar 1 hide.
TEST_F(TradeCommandTest, AKeyEntersTheTradingWindowAsAltODoes)
{
    ASSERT_TRUE(m_pFrame->CreateGroupViewBar());   // the stage's frame has no trading library
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    CXTPToolBar* pGroupView = pBars->GetToolBar((UINT)CMainFrame::ID_BAR_GROUPVIEW);
    ASSERT_NE(nullptr, pGroupView);
    ASSERT_FALSE(pGroupView->IsVisible());
    m_pFrame->OpenTradeCommand("F:S1:0:2");
    EXPECT_EQ(5, m_pFrame->GetActiveChildID());
    EXPECT_TRUE(pGroupView->IsVisible());
    for (int i = 0; i < pBars->GetCount(); ++i)
    {
        CXTPToolBar* pBar = pBars->GetAt(i);
        if (pBar != pGroupView && pBar != pBars->GetMenuBar() && pBar->GetBarID() != 1)
        {
            EXPECT_FALSE(pBar->IsVisible()) << pBar->GetBarID();
        }
    }
    EXPECT_EQ(4, m_pHost->GetGroupIndex());
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + 0);
    EXPECT_FALSE(pGroupView->IsVisible());
}

const char kTitledTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc ID=\"500\" Description=\"證券交易\" OrderView=\"500,0\" QueryView=\"500,2\" ViewCount=\"6\">"
    "<View-0 Description=\"證券下單\"/><View-2 Description=\"委託查詢\"/></GroupDoc>"
    "<GroupDoc ID=\"501\" Description=\"期權交易\" OrderView=\"501,0\" ViewCount=\"1\">"
    "<View-0 Description=\"期權下單\"/></GroupDoc>"
    "</GroupDocs><TradeMenu><Trade Text=\"交易\"><PopupMenu Text=\"證券\">"
    "<MenuItem Text=\"證券下單\" Url=\"500,0\"/></PopupMenu></Trade>"
    "<Query Text=\"查詢\"><PopupMenu><MenuItem Text=\"委託查詢\" Url=\"500,2\"/></PopupMenu></Query>"
    "</TradeMenu></KWConfig>";

// The frame title names the login state and the caption of the host's current tab, "交易"
// when the tab has none.
TEST(TradeTitleTest, TheFrameTitleNamesTheViewShown)
{
    CTestAppRegistry registry;
    CTradeWindowStage stage(kTitledTradeView);
    CMainFrame* pFrame = stage.MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    struct Step
    {
        const char* key;   // null: Alt+O
        const char* title;
    };
    const Step steps[] = {
        {NULL, "泰洛環宇通 [未登入][證券下單]"},
        {"Q:S1:0:0:ACC", "泰洛環宇通 [未登入][委託查詢]"},
        {"M:S1:500,5", "泰洛環宇通 [未登入][交易]"},   // view 5 has no caption
        {"M:S1:501,0", "泰洛環宇通 [未登入][期權下單]"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.title);
        if (step.key == NULL)
            pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TRADE_TAB);
        else
            pFrame->OpenTradeCommand(step.key);
        CString strTitle;
        pFrame->GetWindowText(strTitle);
        EXPECT_STREQ(step.title, (LPCTSTR)strTitle);
    }
}

} // namespace
