// The trading window's GroupView bar over a GroupDocs fixture: its buttons, the group-view
// theme's gradient and stripes, the ColorBase styles, group commands and entering and leaving
// the trading window.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <DibCanvas.h>
#include <XTPCommandBars.h>
#include <XTPPaintManager.h>
#include <ovTrade.h>

#include "MainFrame.h"
#include "MainStatusBar.h"
#include "OVGroupViewTheme.h"
#include "OvtView.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"
#include "resource.h"

#include <vector>

namespace {

// Feeds a small trading-window configuration to a real main frame and checks the GroupView bar
// built from it. The stage takes this XML and makes the frame, SetUp has the frame create the bar,
// and the tests drive both through direct calls and WM_COMMAND messages. The paint manager's theme
// is shared by the whole process, so the tests depend on it being put back after each run.
const char kGroupBarTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"501\">"
    "<GroupDoc ID=\"500\" Description=\"\xC3\xD2\xA8\xE9\xA5\xE6\xA9\xF6\" Tips=\"t500\" InitView=\"2\" ViewCount=\"3\"/>"
    "<GroupDoc ID=\"508\" Description=\"Home\" Tips=\"t508\"/>"
    "<GroupDoc ID=\"501\" Description=\"Futures\" Tips=\"t501\"/>"
    "<GroupDoc ID=\"502\" Description=\"Strategy\" Tips=\"t502\"/>"
    "</GroupDocs><TradeMenu/></KWConfig>";

// Members are destroyed in reverse order, so the stage goes before the registry object it was
// built after.
class GroupViewBarTest : public testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, which is why the tests use m_pFrame and
    // m_pBar without null checks. The bar must be created before it can be looked up by its ID.
    void SetUp() override
    {
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        ASSERT_NE(nullptr, m_pFrame->GetCommandBars());
        ASSERT_TRUE(m_pFrame->CreateGroupViewBar());
        m_pBar = m_pFrame->GetCommandBars()->GetToolBar((UINT)CMainFrame::ID_BAR_GROUPVIEW);
        ASSERT_NE(nullptr, m_pBar);
    }
    // Runs after a failed test too, so a theme set in one test can't reach the next.
    void TearDown() override { CXTPPaintManager::SetTheme(0); }
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kGroupBarTradeView};
    CMainFrame* m_pFrame = NULL;
    CXTPToolBar* m_pBar = NULL;
};

TEST_F(GroupViewBarTest, OneCaptionButtonPerGroupDocWith508AtTheRightEnd)
{
    EXPECT_FALSE(m_pBar->IsVisible());
    EXPECT_STREQ("GroupView", (LPCSTR)m_pBar->GetTitle());
    CXTPControls* pControls = m_pBar->GetControls();
    ASSERT_EQ(4, pControls->GetCount());
    // The control collection keeps the configuration's order: 508 is second here, although it is
    // drawn last.
    const int ids[] = {500, 508, 501, 502};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ids[i], pControls->GetAt(i)->GetID());
    EXPECT_STREQ("\xC3\xD2\xA8\xE9\xA5\xE6\xA9\xF6", (LPCSTR)pControls->GetAt(0)->GetCaption());
    EXPECT_STREQ("t500", (LPCSTR)pControls->GetAt(0)->GetTooltip());
    EXPECT_EQ(1, pControls->GetAt(0)->GetStyle());   // BmpBar 0: captions
    EXPECT_EQ(3, pControls->GetAt(1)->GetStyle());
    EXPECT_TRUE(pControls->GetAt(1)->GetFlags() & xtpFlagRightAlign);
    // Docking flags 64: stretched along the top, never docked elsewhere nor floated.
    EXPECT_EQ((DWORD)xtpFlagStretched, m_pBar->GetDockingFlags());
    // Each refused docking must also leave the bar where it was, which the position check after
    // the loop confirms.
    for (XTPBarPosition pos : {xtpBarLeft, xtpBarRight, xtpBarBottom, xtpBarFloating})
        EXPECT_FALSE(m_pFrame->GetCommandBars()->DockCommandBar(m_pBar, pos)) << pos;
    EXPECT_EQ(xtpBarTop, m_pBar->GetPosition());

    // Shown, the bar lays 508 out at its right end, after the others.
    m_pFrame->GetCommandBars()->ShowCommandBar(m_pBar, TRUE);
    // The control rectangles read below are only meaningful once the shown bar has been laid out.
    m_pFrame->RecalcLayout();
    m_pBar->LayoutControls();
    CRect rcClient;
    m_pBar->GetClientRect(&rcClient);
    // A wide bar leaves free background between 502 and 508, where the pixels are sampled.
    ASSERT_GT(rcClient.Width(), 300);
    const CRect rcHome = pControls->GetAt(1)->GetRect();
    EXPECT_GE(rcHome.right, rcClient.right - 8);
    for (int i : {0, 2, 3})
        EXPECT_LT(pControls->GetAt(i)->GetRect().right, rcHome.left) << i;
    EXPECT_LT(pControls->GetAt(0)->GetRect().left, pControls->GetAt(2)->GetRect().left);

    // The theme's pixels: the gradient, lighter every fourth row, where no button lies.
    ASSERT_TRUE(m_pBar->GetPaintManager()->IsKindOf(RUNTIME_CLASS(COVGroupViewTheme)));
    // The canvas has the client area's size, so control coordinates serve as pixel coordinates.
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    ASSERT_TRUE(canvas.IsValid());
    m_pBar->DrawBar(canvas.Hdc());
    // Midway between 502's right edge and 508's left edge: edges at 200 and 700 would give column
    // 450.
    const int x = (pControls->GetAt(3)->GetRect().right + rcHome.left) / 2;
    const int h = rcClient.Height();
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(COVGroupViewTheme::RowColor(y, h), canvas.Pixel(x, y)) << y;
    // Row 0 is a stripe over the top colour; the last of two rows is the bottom colour.
    EXPECT_EQ(RGB(240, 246, 255), COVGroupViewTheme::RowColor(0, 2));
    EXPECT_EQ(COVGroupViewTheme::BottomColor, COVGroupViewTheme::RowColor(1, 2));
    // Darker downwards; a stripe row is lighter than the row below it.
    EXPECT_GT(GetRValue(canvas.Pixel(x, 1)), GetRValue(canvas.Pixel(x, h - 2)));
    EXPECT_GT(GetGValue(canvas.Pixel(x, 4)), GetGValue(canvas.Pixel(x, 5)));
}

TEST_F(GroupViewBarTest, AColorBaseOutsideZeroToFiveChangesNothingAndFails)
{
    // Not an Office 2007 theme: nothing to do.
    EXPECT_TRUE(m_pFrame->ApplyColorBase(7));
    EXPECT_STREQ("", (LPCSTR)m_pFrame->GetColorStyleName());
    // With this theme the same value 7 that succeeded above is range-checked and refused.
    CXTPPaintManager::SetTheme(6);
    struct Case
    {
        int n;
        BOOL result;
        const char* style;
    };
    // The order matters, because a refused value must keep the style of the last accepted one: 7
    // and -1 keep blue from 1, and 6 keeps aqua from 5.
    const Case cases[] = {{1, TRUE, "OFFICE2007BLUE.INI"}, {7, FALSE, "OFFICE2007BLUE.INI"},
                          {-1, FALSE, "OFFICE2007BLUE.INI"}, {3, TRUE, "OFFICE2007BLACK.INI"},
                          {5, TRUE, "OFFICE2007AQUA.INI"}, {6, FALSE, "OFFICE2007AQUA.INI"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(c.result, m_pFrame->ApplyColorBase(c.n));
        EXPECT_STREQ(c.style, (LPCSTR)m_pFrame->GetColorStyleName());
    }
}

TEST_F(GroupViewBarTest, EnteringTheTradingWindowShowsOnlyGroupViewAndBarOneAndLeavingRestores)
{
    ASSERT_EQ(TAB_TRADE, m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_TRADE));
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    // Bar IDs are collected in index order, so the final comparison covers both which bars are
    // visible and their order.
    std::vector<UINT> visibleBefore;
    for (int i = 0; i < pBars->GetCount(); ++i)
        if (pBars->GetAt(i)->IsVisible())
            visibleBefore.push_back(pBars->GetAt(i)->GetBarID());
    ASSERT_GE(visibleBefore.size(), 2u);
    const BOOL visibleMenuBar = pBars->GetMenuBar() != NULL && pBars->GetMenuBar()->IsVisible();
    COvtView* pHost = m_pFrame->GetTradeViewHost();
    ASSERT_NE(nullptr, pHost);

    // SendMessage returns only after the command is handled, so the new state can be checked at
    // once.
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + WORKWND_TRADE, 0);
    EXPECT_EQ(WORKWND_TRADE, m_pFrame->GetActiveChildID());
    for (int i = 0; i < pBars->GetCount(); ++i)
    {
        CXTPToolBar* pBar = pBars->GetAt(i);
        const UINT nID = pBar->GetBarID();
        // GroupView must be visible; the menu bar must keep the visibility it had before entering.
        if (nID == (UINT)CMainFrame::ID_BAR_GROUPVIEW || pBar == pBars->GetMenuBar())
            EXPECT_EQ(!!pBar->IsVisible(), nID == (UINT)CMainFrame::ID_BAR_GROUPVIEW || visibleMenuBar) << nID;
        else if (nID != 1)
        {
            EXPECT_FALSE(pBar->IsVisible()) << nID;
        }
    }
    // 508 takes no group index: 500 is 0 and 501 is 1, though 501 is the third GroupDoc.
    EXPECT_EQ(1, pHost->GetGroupIndex());   // InitDoc 501

    // A group command switches the host and checks its button.
    m_pFrame->SendMessage(WM_COMMAND, 500, 0);
    EXPECT_EQ(0, pHost->GetGroupIndex());
    EXPECT_EQ(2, pHost->GetViewIndex());   // its InitView
    // MFC normally updates command states when idle; no message loop runs here, so the update is
    // called by hand before the check marks are read.
    m_pBar->OnUpdateCmdUI(m_pFrame);
    EXPECT_TRUE(m_pBar->GetControls()->FindControl(500)->GetChecked());
    EXPECT_FALSE(m_pBar->GetControls()->FindControl(501)->GetChecked());

    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + 0, 0);
    EXPECT_EQ(0, m_pFrame->GetActiveChildID());
    std::vector<UINT> visibleAfter;
    for (int i = 0; i < pBars->GetCount(); ++i)
        if (pBars->GetAt(i)->IsVisible())
            visibleAfter.push_back(pBars->GetAt(i)->GetBarID());
    EXPECT_EQ(visibleBefore, visibleAfter);
    EXPECT_FALSE(m_pBar->IsVisible());
}

} // namespace
