// The price inspector on the test chart window: a crosshair over the inspected bar, the bar's rows
// to the frame's inspect bar, Shift-moves, arrow keys, printing and a scrolling chart.
#include <gtest/gtest.h>

#include "DrawingToolStage.h"
#include "InspectorTool.h"

namespace {

class InspectorToolTest : public DrawingToolStage
{
protected:
    void SetUp() override
    {
        DrawingToolStage::SetUp();
        tool = dynamic_cast<CInspectorTool*>(host.tools->GetTool(TOOL_INSPECTOR));
        ASSERT_NE(tool, nullptr);
        Use(TOOL_INSPECTOR);
        // The pane is the active one: the tool works in it.
        chart.NotifyTool(1);
    }

    // A point on bar b at the value v of the price panel.
    static CPoint OnBar(int b, double v = 500) { return CPoint(CTestChartWnd::BarX(b), CTestChartWnd::ValueY(0, v)); }
    std::vector<std::string> Labels(size_t nCall) const
    {
        std::vector<std::string> out;
        for (const InspectItem& row : host.inspectShown.at(nCall).rows)
            out.push_back((LPCTSTR)row.label);
        return out;
    }
    int ShownDate() const { return host.inspectShown.back().pos.date; }

    CInspectorTool* tool = nullptr;
};

TEST_F(InspectorToolTest, ToolManagerMakesTheInspectorOfItsType)
{
    EXPECT_EQ(tool->GetType(), TOOL_INSPECTOR);
    EXPECT_EQ(tool->GetId(), TOOL_ID_INSPECTOR);
    EXPECT_EQ(host.tools->GetCurrentToolType(), TOOL_INSPECTOR);
}

TEST_F(InspectorToolTest, PressOnABarShowsItsRowsAndTakesTheCapture)
{
    Press(OnBar(10));
    EXPECT_EQ(chart.m_nCapture, 1);
    EXPECT_EQ(::GetCapture(), chart.m_hWnd);
    ASSERT_FALSE(host.inspectShown.empty());
    const std::vector<std::string> expected = {"時間", "商品名稱", "開", "高", "低", "收", "漲跌", "漲跌幅"};
    EXPECT_EQ(Labels(host.inspectShown.size() - 1), expected);
    EXPECT_EQ(host.inspectShown.back().source, &chart);
    EXPECT_EQ(host.inspectShown.back().panel, 0);
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(60));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(10));
    EXPECT_TRUE(chart.labelShown);   // the value label at the crosshair
    EXPECT_GT(chart.followCalls, 0);

    // Dragging follows the bars; the release gives the capture back.
    Move(OnBar(14));
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(64));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(14));
    Release(OnBar(16));
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(66));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(16));

    // In the sub-chart the panel's own rows.
    Press(CPoint(CTestChartWnd::BarX(3), 170));
    EXPECT_EQ(host.inspectShown.back().panel, 1);
    EXPECT_EQ(Labels(host.inspectShown.size() - 1), std::vector<std::string>{"MACD"});
    Release(CPoint(CTestChartWnd::BarX(3), 170));
}

TEST_F(InspectorToolTest, PressWhereTheChartGivesNoRowsMovesTheCrosshairButTakesNoCapture)
{
    chart.inspectRows = FALSE;
    Press(OnBar(10));
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_NE(::GetCapture(), chart.m_hWnd);
    EXPECT_TRUE(host.inspectShown.empty());
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(10));
    EXPECT_EQ(tool->GetInspected().m_points[0].m_nDate, CTestChartWnd::DateOf(60));
}

TEST_F(InspectorToolTest, ShiftMovingInspectsWithoutAButton)
{
    Move(OnBar(5), 0);
    EXPECT_TRUE(host.inspectShown.empty());   // a plain move only updates the read-out
    EXPECT_EQ(tool->GetDrawnPoint(), CPoint(TOOL_NO_POINT, TOOL_NO_POINT));

    Move(OnBar(5), MK_SHIFT);
    ASSERT_EQ(host.inspectShown.size(), 1u);
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(55));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(5));
    EXPECT_EQ(chart.m_nCapture, 0);
    host.input.held.insert(VK_SHIFT);
    Move(OnBar(9), 0);
    host.input.held.clear();
    ASSERT_EQ(host.inspectShown.size(), 2u);
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(59));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(9));
    EXPECT_EQ(chart.m_nCapture, 0);

    Move(OnBar(12), 0);
    EXPECT_EQ(host.inspectShown.size(), 2u);
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(9));
}

TEST_F(InspectorToolTest, ArrowsMoveTheBarAndThePointerTogether)
{
    Click(OnBar(10));
    const size_t nShown = host.inspectShown.size();
    Key(VK_RIGHT);
    EXPECT_EQ(host.inspectShown.size(), nShown + 1);
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(61));
    EXPECT_EQ(tool->GetDrawnPoint().x, CTestChartWnd::BarX(11));
    EXPECT_EQ(CursorClient(), tool->GetDrawnPoint());
    Key(VK_LEFT, {VK_SHIFT});   // three bars
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(58));
    EXPECT_EQ(CursorClient().x, CTestChartWnd::BarX(8));
    EXPECT_EQ(CursorClient(), tool->GetDrawnPoint());
}

TEST_F(InspectorToolTest, AtTheDataEndArrowsMoveNothingAndRepaintNothing)
{
    chart.first = CTestChartWnd::kSeriesCount - CTestChartWnd::kShown;
    const int nLast = CTestChartWnd::kShown - 1;
    Click(OnBar(nLast));
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(CTestChartWnd::kSeriesCount - 1));
    const size_t nShown = host.inspectShown.size();
    const size_t nLabels = chart.labels.size();
    const CPoint cursor = host.input.cursor;
    chart.ValidateRect(NULL);
    Key(VK_RIGHT);
    EXPECT_EQ(host.inspectShown.size(), nShown);
    EXPECT_EQ(chart.labels.size(), nLabels);
    EXPECT_EQ(host.input.cursor, cursor);
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(nLast));
    EXPECT_EQ(chart.first, CTestChartWnd::kSeriesCount - CTestChartWnd::kShown);
    CRect rcUpdate;
    EXPECT_FALSE(chart.GetUpdateRect(&rcUpdate, FALSE));
}

// On screen the crosshair is XOR-ed so that it shows in colour 251 over the background (20) and a
// second drawing takes it away; printing draws it in colour 251 without XOR.
TEST_F(InspectorToolTest, CrosshairIsColour251OverTheBackgroundAndPlainWhenPrinting)
{
    const CPoint pt = OnBar(10, 700);
    CDibCanvas screen(CTestChartWnd::kClientCx, CTestChartWnd::kClientCy, RGB(255, 255, 200));
    tool->DrawInspectCross(&chart, screen.DC(), pt);
    EXPECT_EQ(screen.Pixel(pt.x, 60), stage::kCrossColor);    // vertical line
    EXPECT_EQ(screen.Pixel(200, pt.y), stage::kCrossColor);   // horizontal line
    EXPECT_EQ(screen.Pixel(pt.x, 220), stage::kCrossColor);   // to the plot's bottom edge
    EXPECT_EQ(screen.Pixel(pt.x + 1, 60), RGB(255, 255, 200));
    EXPECT_EQ(screen.Pixel(20, pt.y), RGB(255, 255, 200));    // not left of the plot
    tool->DrawInspectCross(&chart, screen.DC(), pt);
    EXPECT_EQ(CountColor(screen, CRect(0, 0, CTestChartWnd::kClientCx, CTestChartWnd::kClientCy), RGB(255, 255, 200)),
              CTestChartWnd::kClientCx * CTestChartWnd::kClientCy);

    // Printed over another background: plain colour 251.
    CDibCanvas paper(CTestChartWnd::kClientCx, CTestChartWnd::kClientCy, RGB(255, 255, 255));
    paper.DC()->m_bPrinting = TRUE;
    tool->DrawInspectCross(&chart, paper.DC(), pt);
    EXPECT_EQ(paper.Pixel(pt.x, 60), stage::kCrossColor);
    EXPECT_EQ(paper.Pixel(200, pt.y), stage::kCrossColor);
    tool->DrawInspectCross(&chart, paper.DC(), pt);
    EXPECT_EQ(paper.Pixel(pt.x, 60), stage::kCrossColor);   // no XOR: still there
    paper.DC()->m_bPrinting = FALSE;

    // A point outside the plot draws nothing.
    CDibCanvas outside(CTestChartWnd::kClientCx, CTestChartWnd::kClientCy, RGB(255, 255, 200));
    tool->DrawInspectCross(&chart, outside.DC(), CPoint(10, 50));
    EXPECT_EQ(CountColor(outside, CRect(0, 0, CTestChartWnd::kClientCx, CTestChartWnd::kClientCy), stage::kCrossColor), 0);
}

// The window's print path: the tracking marks drawn into a printer DC show the crosshair in 251.
TEST_F(InspectorToolTest, PrintingTheChartDrawsTheCrosshairWithoutXor)
{
    Click(OnBar(10, 700));
    CDibCanvas paper(CTestChartWnd::kClientCx, CTestChartWnd::kClientCy, RGB(255, 255, 255));
    paper.DC()->m_bPrinting = TRUE;
    const size_t nShown = host.inspectShown.size();
    chart.DrawTo(paper.DC());
    paper.DC()->m_bPrinting = FALSE;
    EXPECT_EQ(paper.Pixel(OnBar(10).x, 60), stage::kCrossColor);
    EXPECT_EQ(paper.Pixel(200, CTestChartWnd::ValueY(0, 700)), stage::kCrossColor);
    EXPECT_EQ(host.inspectShown.size(), nShown);   // printing leaves the bar alone
}

// While the chart scrolls the crosshair keeps its client point (phase 0: the bar now under it is
// inspected) or follows the position the chart reports (value change, then phase 1).
TEST_F(InspectorToolTest, ScrollingKeepsTheClientPointOrFollowsTheReportedPosition)
{
    Click(OnBar(10));
    ASSERT_EQ(tool->GetDrawnPoint(), OnBar(10));
    // Notify 0: the client point stays, the bar under it changes.
    chart.ToolValueChanged(0, 0, 500, CTestChartWnd::DateOf(60), 0);
    chart.first += 5;
    chart.ToolNotify(0);
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(10));
    EXPECT_EQ(tool->GetInspected().m_points[0].m_nDate, CTestChartWnd::DateOf(65));
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(65));

    // ValueChanged then Notify 1: the crosshair follows the reported bar to its new place.
    chart.ToolValueChanged(1, 0, 500, CTestChartWnd::DateOf(65), 0);
    chart.first += 3;
    chart.ToolNotify(1);
    EXPECT_EQ(tool->GetInspected().m_points[0].m_nDate, CTestChartWnd::DateOf(65));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(7));
    EXPECT_EQ(ShownDate(), CTestChartWnd::DateOf(65));
    EXPECT_TRUE(chart.labelShown);

    // Phase 0 where no position lies under the remembered point: the crosshair goes.
    chart.ToolValueChanged(0, 0, 500, CTestChartWnd::DateOf(65), 0);
    chart.hasData = FALSE;
    chart.ToolNotify(0);
    EXPECT_EQ(tool->GetDrawnPoint(), CPoint(TOOL_NO_POINT, TOOL_NO_POINT));
    EXPECT_EQ(tool->GetInspected().m_points[0].m_nDate, -1);
}

TEST_F(InspectorToolTest, ValueChangesDuringADragOnlyClearThePending)
{
    Press(OnBar(10));
    ASSERT_EQ(chart.m_nCapture, 1);
    chart.ToolValueChanged(1, 0, 500, CTestChartWnd::DateOf(70), 0);
    chart.ToolNotify(1);
    EXPECT_EQ(tool->GetInspected().m_points[0].m_nDate, CTestChartWnd::DateOf(60));
    EXPECT_EQ(tool->GetDrawnPoint(), OnBar(10));
    Release(OnBar(10));
}

TEST_F(InspectorToolTest, LeavingTheInspectorHidesTheBarAndHoverMarksTheBar)
{
    Click(OnBar(10));
    tool->OnHover(&chart, OnBar(3));
    ASSERT_EQ(chart.markedBars.size(), 1u);
    EXPECT_EQ(chart.markedBars[0].first, 10);
    const size_t nHidden = host.hideInspect.size();
    Use(TOOL_POINTER);
    EXPECT_GT(host.hideInspect.size(), nHidden);
    EXPECT_EQ(tool->GetInspectedPane(), nullptr);
    EXPECT_EQ(tool->GetInspected().GetSymbolID(), "");
    EXPECT_EQ(tool->GetDrawnPoint(), CPoint(TOOL_NO_POINT, TOOL_NO_POINT));
}

TEST_F(InspectorToolTest, PanelIndexFallsBackToTheFirstPanelWithData)
{
    EXPECT_EQ(tool->GetPanelIndex(&chart), 0);
    EXPECT_EQ(tool->GetInspected().GetSymbolID(), "2");
    Click(CPoint(CTestChartWnd::BarX(3), 170));
    EXPECT_EQ(tool->GetPanelIndex(&chart), 1);
    chart.hasData = FALSE;
    EXPECT_EQ(tool->GetPanelIndex(&chart), -1);
}

} // namespace
