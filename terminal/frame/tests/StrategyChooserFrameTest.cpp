// The strategy chooser's "下單" through the main window: the posted leg set switches the trading
// window to the group's order view, which takes the legs; "查看" cancelled changes nothing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <OptionSeriesFixture.h>
#include <StrategyPack.h>
#include <ovTrade.h>

#include "MainFrame.h"
#include "OvtView.h"
#include "StrategyCompareDlg.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"
#include "ViewStrategy.h"
#include "ViewStrategyDeal.h"

namespace {

// OrderView="502,4" names document 502 and view 4, which is the view index the test expects once
// an order has been taken. The second strategy carries CRuleNone, the unknown rule whose order
// button must post nothing. Only views 0 and 4 are described, and those are the two indices the
// test reads.
const char kChooserTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"502\">"
    "<GroupDoc ID=\"502\" Description=\"C\" OrderView=\"502,4\" ViewCount=\"5\">"
    "<View-0 Class=\"CViewStrategy\" ViewData=\"64\">"
    "<Strategy Name=\"A\" Description=\"B\" IconIndex=\"0\" ClassRule=\"CRule00\"/>"
    "<Strategy Name=\"C\" Description=\"D\" IconIndex=\"1\" ClassRule=\"CRuleNone\"/></View-0>"
    "<View-4 Class=\"CViewStrategyDeal\" ViewData=\"8\"/></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

// The cancel is posted, not sent, so it waits in the queue until the dialog handles messages
// instead of ending the dialog from inside its own init hook.
void CancelAtOnce(CStrategyCompareDlg* pDlg)
{
    pDlg->PostMessage(WM_COMMAND, IDCANCEL);
}

class StrategyChooserFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_series.SetSeries(6900, 7100, 100, 2, TRUE, 7000, 7050);
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pHost = m_pFrame->GetTradeViewHost();
        ASSERT_NE(nullptr, m_pHost);
        // View 0 is made current here, so a later index of 4 can only come from a delivered order.
        ASSERT_TRUE(m_pFrame->SwitchTradeGroup(2, 0));
    }
    // The hook is static and would otherwise cancel comparison dialogs opened by later tests.
    void TearDown() override { CStrategyCompareDlg::SetInitHook(NULL); }
    // The main window's own handling of what the chooser posted.
    int DeliverOrders()
    {
        // The peek is limited to one window and one message number, so other queued messages stay
        // where they are, and it does not wait when nothing was posted. The count lets a test tell
        // "posted a null leg set" (1) from "posted nothing" (0).
        int n = 0;
        MSG msg;
        while (::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), CMainFrame::WM_OVK_STRATEGYORDER,
                             CMainFrame::WM_OVK_STRATEGYORDER, PM_REMOVE))
        {
            ::DispatchMessage(&msg);
            ++n;
        }
        return n;
    }
    // Members are destroyed in reverse order, so the stage goes before the registry and the option
    // series.
    COptionSeriesFixture m_series;
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kChooserTradeView};
    CMainFrame* m_pFrame = NULL;
    COvtView* m_pHost = NULL;
};

TEST_F(StrategyChooserFrameTest, OrderButtonShowsTheMultiLegViewWithTheLeg)
{
    CViewStrategy* pChooser = DYNAMIC_DOWNCAST(CViewStrategy, m_pHost->GetView(0));
    ASSERT_NE(nullptr, pChooser);
    ASSERT_EQ(2, pChooser->GetPaneCount());
    CViewStrategyDeal* pDeal = DYNAMIC_DOWNCAST(CViewStrategyDeal, m_pHost->GetView(4));
    ASSERT_NE(nullptr, pDeal);
    EXPECT_EQ(0, pDeal->GetLegCount());

    // "查看" cancelled: a null leg set that the main window ignores.
    CStrategyCompareDlg::SetInitHook(CancelAtOnce);
    // SendMessage returns only after the command has run, so whatever the chooser posts is already
    // queued when DeliverOrders looks.
    pChooser->SendMessage(WM_COMMAND, 1102);
    EXPECT_EQ(1, DeliverOrders());
    EXPECT_EQ(0, m_pHost->GetViewIndex());
    EXPECT_EQ(0, pDeal->GetLegCount());

    // A card of an unknown rule orders nothing.
    pChooser->SendMessage(WM_COMMAND, 1103);
    EXPECT_EQ(0, DeliverOrders());
    EXPECT_EQ(0, m_pHost->GetViewIndex());

    pChooser->SendMessage(WM_COMMAND, 1101);
    EXPECT_EQ(1, DeliverOrders());
    EXPECT_EQ(2, m_pHost->GetGroupIndex());
    EXPECT_EQ(4, m_pHost->GetViewIndex());
    // An assertion, not an expectation, because the next lines read leg 0.
    ASSERT_EQ(1, pDeal->GetLegCount());
    EXPECT_STREQ(COptionSeriesFixture::OptionOf(7000, 1, 0)->m_strSymbol, pDeal->GetLegOrder(0)->strSymbolID);
    EXPECT_EQ('B', pDeal->GetLegOrder(0)->cSide);
}

} // namespace
