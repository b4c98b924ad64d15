// The drawing-tool manager: the tools it makes, the current tool, the hot keys sampled at button
// messages, the cursor, and the tracking window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestChartWnd.h"

namespace {

// Drives a recording tool manager through a real host window, pane and chart, created in parent
// order. A message sent to the chart passes through the manager to the current tool. What reaches
// the tools is logged as type and step, such as 1:activate, and the tools also keep their own
// lists and counters, so a test clears these before the step it checks. SendMessage is
// synchronous, so the results can be read on the next line.
class ToolMgrTest : public ::testing::Test
{
protected:
    CToolTestHost host;
    CRecordingToolMgr tools;
    CTestPaneHolder pane;
    CTestChartWnd chart;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(&tools));
        ASSERT_TRUE(pane.CreateIn(&host, CRect(0, 0, 420, 260), 1));
        ASSERT_TRUE(chart.CreateIn(&pane));
        // A tool may only work in a window of the active pane; without this the chart would pass
        // no press or move on.
        host.activeToolWnd = &pane;
        // Init has logged a reset per tool by now, and the tests compare the log with exact lists.
        tools.log.clear();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the host may have no window
        // yet.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
    }
    void Press(int x, int y) { chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
};

TEST_F(ToolMgrTest, InitMakesTheFourteenToolsInTypeOrderAndResetsEach)
{
    for (int nType = 0; nType < TOOL_COUNT; ++nType)
    {
        ASSERT_NE(tools.GetTool(nType), nullptr) << nType;
        EXPECT_EQ(tools.GetTool(nType)->GetType(), nType);
        EXPECT_EQ(tools.GetTool(nType)->GetManager(), &tools);
    }
    EXPECT_EQ(tools.GetTool(TOOL_COUNT), nullptr);
    EXPECT_EQ(tools.GetTool(-1), nullptr);
    EXPECT_EQ(tools.GetCurrentToolType(), TOOL_POINTER);
    EXPECT_EQ(tools.GetFrame(), static_cast<IPaneHost*>(&host));

    // Making and resetting go tool by tool: tool 3 exists before its reset fails, tool 4 is never
    // made, and Init answers 0.
    CRecordingToolMgr failing;
    failing.failResetAt = 3;
    EXPECT_EQ(failing.Init(&host), 0);
    const std::vector<std::string> resets = {"0:reset", "1:reset", "2:reset", "3:reset"};
    EXPECT_EQ(failing.log, resets) << "stops at the failing reset";
    EXPECT_NE(failing.GetTool(3), nullptr) << "the tools made so far stay owned";
    EXPECT_EQ(failing.GetTool(4), nullptr);
}

TEST_F(ToolMgrTest, SettingTheCurrentTypeAgainActivatesNothing)
{
    EXPECT_EQ(tools.SetCurrentTool(TOOL_POINTER), 1);
    EXPECT_TRUE(tools.log.empty());
    EXPECT_EQ(tools.SetCurrentTool(TOOL_TREND), 1);
    // The old tool is deactivated before the new one is activated. A call with the type already
    // current also answers 1 but reaches neither.
    const std::vector<std::string> change = {"0:deactivate", "1:activate"};
    EXPECT_EQ(tools.log, change);
    tools.log.clear();
    EXPECT_EQ(tools.SetCurrentTool(TOOL_TREND), 1);
    EXPECT_TRUE(tools.log.empty());
    EXPECT_EQ(tools.GetCurrentToolType(), TOOL_TREND);
}

TEST_F(ToolMgrTest, AHotKeyHeldAtAPressIsTheToolsForThatMessageOnly)
{
    tools.SetCurrentTool(TOOL_TREND);
    CRecordingTool* pTool = tools.Tool(TOOL_TREND);
    struct Case
    {
        std::vector<int> held;
        UINT msg;
        // A hot letter goes before a page key: VK_PRIOR with 'A' gives 0x41, VK_PRIOR alone 0x21.
        // The code of 'x' (0x78) does not win over VK_PRIOR, and 'Q' is no hot key and gives 0.
        int expected;
    } cases[] = {
        {{VK_PRIOR}, WM_LBUTTONDOWN, 0x21},
        {{VK_PRIOR, 'A'}, WM_LBUTTONDOWN, 'A'},
        {{VK_NEXT, 'Z'}, WM_LBUTTONUP, 'Z'},
        {{'x', VK_PRIOR}, WM_RBUTTONDOWN, 0x21},
        {{'<'}, WM_LBUTTONDOWN, '<'},
        {{'Q'}, WM_LBUTTONDOWN, 0},
        {{}, WM_LBUTTONDOWN, 0},
    };
    for (const Case& c : cases)
    {
        host.input.held = std::set<int>(c.held.begin(), c.held.end());
        pTool->heldKeys.clear();
        chart.SendMessage(c.msg, 0, MAKELPARAM(100, 50));
        ASSERT_EQ(pTool->heldKeys.size(), 1u) << c.msg;
        EXPECT_EQ(pTool->heldKeys[0], c.expected) << c.msg;
        EXPECT_EQ(pTool->GetHeldKey(), 0) << "the held key ends with the message";
    }
}

TEST_F(ToolMgrTest, AMouseMoveNeverSamplesTheKeys)
{
    tools.SetCurrentTool(TOOL_TREND);
    CRecordingTool* pTool = tools.Tool(TOOL_TREND);
    host.input.held = {VK_PRIOR, 'A'};
    // Counting the queries proves more than the held key of 0 below: the move does not ask for the
    // key state at all, though both keys are down.
    host.input.asyncQueries = 0;
    chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 40));
    ASSERT_EQ(pTool->heldKeys.size(), 1u);
    EXPECT_EQ(pTool->heldKeys[0], 0);
    EXPECT_EQ(host.input.asyncQueries, 0);
    chart.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(120, 40));
    EXPECT_GT(host.input.asyncQueries, 0) << "a press does";
}

TEST_F(ToolMgrTest, TheCursorIsSetOnlyWhileNoWindowHoldsTheCapture)
{
    tools.SetCurrentTool(TOOL_TREND);
    CRecordingTool* pTool = tools.Tool(TOOL_TREND);
    ::ReleaseCapture();
    chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 40));
    EXPECT_EQ(pTool->cursorCalls, 1);
    // The tool takes the capture at the press (the window takes it after the tool answered):
    // the drag keeps the cursor it started with.
    pTool->mouseResult = TOOL_TAKE_CAPTURE;
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 40));
    EXPECT_EQ(::GetCapture(), chart.m_hWnd);
    EXPECT_EQ(chart.m_nCapture, 1);
    // Two calls so far: one for the free move, one for the press, whose cursor step came before
    // the capture.
    EXPECT_EQ(pTool->cursorCalls, 2);
    pTool->mouseResult = TOOL_HANDLED;
    chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(130, 45));
    EXPECT_EQ(pTool->cursorCalls, 2);
    pTool->mouseResult = TOOL_RELEASE_CAPTURE;
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(130, 45));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_EQ(pTool->cursorCalls, 2) << "the capture was still held when the tool answered";
    pTool->mouseResult = 0;
    chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(131, 45));
    EXPECT_EQ(pTool->cursorCalls, 3);
    // Another window's capture counts too.
    pane.SetCapture();
    // SendMessage hands the move to the chart even though the pane has the capture, so the count
    // stays at 3 because of the capture check.
    chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(132, 45));
    EXPECT_EQ(pTool->cursorCalls, 3);
    ::ReleaseCapture();
}

TEST_F(ToolMgrTest, ASecondAttachKeepsTheFirstTrackingWindow)
{
    CTestChartWnd second;
    ASSERT_TRUE(second.CreateIn(&pane, 0, 0));
    tools.AttachWnd(&chart);
    EXPECT_EQ(tools.GetTrackingWnd(), &chart);
    EXPECT_TRUE(tools.IsToolWnd(&chart));
    tools.log.clear();
    tools.AttachWnd(&second);
    // The tool hears of the second window entering, yet the chart stays the tracking window.
    EXPECT_EQ(tools.log, std::vector<std::string>{"0:enter"});
    EXPECT_EQ(tools.GetTrackingWnd(), &chart);
    EXPECT_FALSE(tools.IsToolWnd(&second));
    // Ending and starting tracking: enter or leave, then the tracking marks.
    tools.log.clear();
    tools.SetTrackingWnd(&chart, FALSE);
    EXPECT_EQ(tools.GetTrackingWnd(), nullptr);
    tools.SetTrackingWnd(&second, TRUE);
    const std::vector<std::string> steps = {"0:leave", "0:erase", "0:enter", "0:track"};
    EXPECT_EQ(tools.log, steps);
    EXPECT_EQ(tools.GetTrackingWnd(), &second);
    // A window that is gone is no tracking window.
    second.DestroyWindow();
    // The CTestChartWnd object is still alive here; its destroyed window is what ends the
    // tracking.
    EXPECT_EQ(tools.GetTrackingWnd(), nullptr);
    tools.log.clear();
    tools.SetTrackingWnd(&second, TRUE);
    tools.AttachWnd(&second);
    EXPECT_TRUE(tools.log.empty());
}

TEST_F(ToolMgrTest, ReleasingAWindowWithTheInspectorCurrentHidesTheInspectBar)
{
    tools.AttachWnd(&chart);
    tools.ReleaseWnd(&chart);
    EXPECT_TRUE(host.hideInspect.empty());
    EXPECT_EQ(tools.GetTrackingWnd(), nullptr);
    tools.SetCurrentTool(TOOL_INSPECTOR);
    tools.log.clear();
    tools.ReleaseWnd(&chart);
    EXPECT_EQ(host.hideInspect.size(), 1u) << "even when the inspector never showed anything";
    // A window holding the capture lets the tool release it.
    chart.SetCapture();
    tools.ReleaseWnd(&chart);
    EXPECT_EQ(tools.log.back(), "12:release");
    ::ReleaseCapture();
}

TEST_F(ToolMgrTest, ForwardingWithoutACurrentToolDoesNothing)
{
    // Init was not called, so there are no tools. The type still reads 0, the same number as the
    // pointer; only the null from GetCurrentTool tells the two cases apart.
    CToolMgr empty;
    empty.SetInput(&host.input);
    EXPECT_EQ(empty.GetCurrentToolType(), 0);
    EXPECT_EQ(empty.GetCurrentTool(), nullptr);
    EXPECT_EQ(empty.OnMouse(&chart, WM_LBUTTONDOWN, 0, 1, 1), 0);
    EXPECT_EQ(empty.OnKey(&chart, WM_KEYDOWN, VK_LEFT, 1, 0), 0);
    EXPECT_EQ(empty.SetCursor(&chart, HTCLIENT, WM_MOUSEMOVE), 0);
    EXPECT_EQ(empty.GetToolPanel(&chart), -1);
    EXPECT_FALSE(empty.IsToolWnd(&chart));
    empty.AttachWnd(&chart);
    EXPECT_EQ(empty.GetTrackingWnd(), nullptr);
    EXPECT_EQ(tools.GetToolPanel(&chart), 7) << "with a tool: its panel";
}

} // namespace
