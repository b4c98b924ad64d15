// Order-report keys and orders handed to the trading window: the group and view each opens over
// a GroupDocs fixture, the keys that do nothing, and the order records freed on every path.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <Order.h>
#include <ovTrade.h>

#include "MainFrame.h"
#include "OrderBarDock.h"
#include "OvtView.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"
#include "resource.h"

#include <string>

namespace {

const char kTradeView[] =
    "<TradeView><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc ID=\"500\" Description=\"A\" OrderView=\"500,0\" QueryView=\"500,2\" MatchView=\"500,3\" PreOrderView=\"500,8\"/>"
    "<GroupDoc ID=\"501\" Description=\"B\" OrderView=\"501,0\" QueryView=\"501,1\" MatchView=\"501,2\"/>"
    "<GroupDoc ID=\"502\" Description=\"C\" OrderView=\"502,0\"/>"
    "<GroupDoc ID=\"504\" Description=\"D\" OrderView=\"504,0\" QueryView=\"504,1\"/>"
    "<GroupDoc ID=\"505\" Description=\"E\" OrderView=\"505,0\" QueryView=\"505,1\"/>"
    "<GroupDoc ID=\"509\" Description=\"F\" OrderView=\"509,0\" QueryView=\"509,1\" MatchView=\"509,2\"/>"
    "</GroupDocs><TradeMenu/></TradeView>";

class TradeCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pHost = m_pFrame->GetTradeViewHost();
        ASSERT_NE(nullptr, m_pHost);
    }
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kTradeView};
    CMainFrame* m_pFrame = NULL;
    COvtView* m_pHost = NULL;
};

TEST_F(TradeCommandTest, KeysOpenTheGroupAndViewOfTheirKind)
{
    struct Case
    {
        const char* key;
        int group;
        int view;
        const char* account;   // selected account afterwards
        int tradeKind;         // order bar's trade kind afterwards
    };
    const Case cases[] = {
        {"F:S1:0:2", 4, 0, "", -1},              // order view of group 504
        {"F:S1:0:1", 5, 0, "", -1},              // group 505
        {"f:S1:2", 1, 0, "", 2},                 // group 501, trade kind 2
        {"F:S1:3", 1, 0, "", 3},
        {"Q:S1:0:0:ACC1", 0, 2, "ACC1", -1},     // query view of group 500, account selected
        {"q:S1:0:2:ACC2", 4, 1, "ACC2", -1},
        {"Q:S1:4:0:ACC3:4", 9, 2, "ACC3", -1},   // flag 4: the fill view
        {"Q:S1:0:0:ACC4:2", 0, 8, "ACC4", -1},   // flag 2: the pre-order view
        {"F:S1:0:0::1", 0, 2, "", -1},           // flag 1 given to a fill key: the query view
        {"M:S1:502,4", 2, 4, "", -1},
        {"m:S0:501,65539", 1, 3, "", -1},        // the view index as 16 bits
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        m_pHost->SwitchGroup(7, 7);
        m_pHost->SelectAccount("");
        m_pHost->SetTradeKind(-1);
        m_pFrame->OpenTradeCommand(c.key);
        EXPECT_EQ(c.group, m_pHost->GetGroupIndex());
        EXPECT_EQ(c.view, m_pHost->GetViewIndex());
        EXPECT_STREQ(c.account, (LPCSTR)m_pHost->GetSelectedAccount());
        EXPECT_EQ(c.tradeKind, m_pHost->GetTradeKind());
        EXPECT_FALSE(m_pHost->IsBusy());
        EXPECT_EQ(5, m_pFrame->GetActiveChildID());
    }
    // The service of the key became the active one.
    EXPECT_STREQ("S0", (LPCSTR)DealMgr.GetActServiceTSID());
}

TEST_F(TradeCommandTest, ShortKeysUnknownKindsAndServicesThatCannotBeActiveDoNothing)
{
    ASSERT_TRUE(DealMgr.SetActService("S0"));
    const char* const keys[] = {"", "F", "F:S1", "X:S1:0:2", "F:NONE:0:2", "M:S1:502", "Q::0:0:ACC"};
    for (const char* key : keys)
    {
        SCOPED_TRACE(key);
        m_pHost->SwitchGroup(7, 7);
        m_pHost->SelectAccount("");
        m_pFrame->OpenTradeCommand(key);
        EXPECT_EQ(7, m_pHost->GetGroupIndex());
        EXPECT_EQ(7, m_pHost->GetViewIndex());
        EXPECT_STREQ("", (LPCSTR)m_pHost->GetSelectedAccount());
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
    EXPECT_STREQ("2330.TW", (LPCSTR)m_pHost->GetLoadedSymbol());
    EXPECT_EQ(1, m_pHost->GetTradeKind());
    EXPECT_FALSE(m_pHost->IsBusy());

    pOrder = new COrder;
    pOrder->strSymbolID = "TXO.TW";
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_STRATEGYORDER, MAKEWPARAM(2, 3), (LPARAM)pOrder));
    EXPECT_EQ(2, m_pHost->GetGroupIndex());
    EXPECT_EQ(3, m_pHost->GetViewIndex());
    EXPECT_EQ(1, m_pHost->GetStrategyOrders());
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_STRATEGYORDER, MAKEWPARAM(2, 3), 0));
    EXPECT_EQ(1, m_pFrame->SendMessage(CMainFrame::WM_OVK_ORDERTOVIEW, 0, 0));
    EXPECT_EQ(nBefore, COrder::GetLiveCount());

    // A frame without its trading window has no host: the records are freed at once.
    CMainFrame* pOther = new CMainFrame(2, NULL);
    ASSERT_TRUE(pOther->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    ASSERT_EQ(nullptr, pOther->GetTradeViewHost());
    EXPECT_EQ(1, pOther->SendMessage(CMainFrame::WM_OVK_ORDERTOVIEW, 0, (LPARAM) new COrder));
    EXPECT_EQ(1, pOther->SendMessage(CMainFrame::WM_OVK_STRATEGYORDER, 0, (LPARAM) new COrder));
    EXPECT_EQ(nBefore, COrder::GetLiveCount());
    pOther->DestroyWindow();
}

} // namespace
