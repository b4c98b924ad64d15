// The minute chart's answers to the drawing tools: panels and their keys, the panel under a
// point, snapping, restoring and moving tool points, and following the newest tick.
#include "TickChartTestScene.h"

#include "BareHost.h"
#include "ToolMgr.h"

namespace {

// Calls the chart's answers to the drawing tools directly, without a tool manager except in the
// last test. Points name trades by index, so OpenWithTrades gives the indices 0, 1 and 2.
class MinuteChartTools : public CMinuteChartScene
{
protected:
    // 2330.TW with three trades at 9:01, 10:00 and 11:00.
    void OpenWithTrades(int nChart = 2)
    {
        AddSymbol("2330.TW", 1, "TSMC");
        AddTick("2330.TW", ChartClock(9, 1), 585, 2);
        AddTick("2330.TW", ChartClock(10, 0), 590, 3);
        AddTick("2330.TW", ChartClock(11, 0), 595, 4);
        // The mode is set before Open, so the chart is built in time mode (2) or tick by tick (3)
        // from the start.
        pane.mode.SetChart(nChart);
        Open("2330.TW");
    }
};

// The expected count is one for the price area, one more for separate or overlaid volume, and one
// more for the indicator.
struct ToolPanelCase
{
    int nVolume; // the pane setting: 1 none, 2 separate, 3 overlaid
    int nShowInd;
    int nPanels;
};

TEST_F(MinuteChartTools, PanelCountNamesAndFlags)
{
    AddSymbol("2330.TW", 1, "TSMC");
    Open("2330.TW");
    EXPECT_EQ(0x1001, wnd.GetToolFlags());
    EXPECT_EQ(0, wnd.GetDefaultPanel());
    const ToolPanelCase cases[] = {
        {1, 0, 1}, {2, 0, 2}, {3, 0, 2}, {1, 1, 2}, // volume hidden, indicator shown: 2
        {2, 1, 3}, {3, 1, 3},
    };
    for (const ToolPanelCase& c : cases) {
        pane.mode.SetVolume(c.nVolume);
        pane.mode.SetShowInd(c.nShowInd);
        wnd.ApplyDrawingSettings();
        EXPECT_EQ(c.nPanels, wnd.GetPanelCount()) << "volume " << c.nVolume << " indicator " << c.nShowInd;
    }
    // A key is the panel's index plus one written as text. FindPanel is the way back, and gives -1
    // for text that is no key.
    const char* keys[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        CString strKey;
        EXPECT_EQ(1, wnd.GetPanelKey(i, strKey));
        EXPECT_STREQ(keys[i], strKey);
        EXPECT_EQ(i, wnd.FindPanel(keys[i]));
    }
    CString strKey = "x";
    EXPECT_EQ(0, wnd.GetPanelKey(3, strKey));
    EXPECT_EQ(-1, wnd.FindPanel("4"));
    EXPECT_EQ(-1, wnd.FindPanel(""));
}

TEST_F(MinuteChartTools, PanelsFollowTheLayoutAndPointsOutsideGoByTheirPosition)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1), 585, 2);
    pane.mode.SetVolume(2);
    pane.mode.SetShowInd(1);
    Open("2330.TW");
    const CRect rcPlot = Area(TCR_PLOT), rcPrice = Area(TCR_PRICE), rcVolume = Area(TCR_VOLUME),
                rcInd = Area(TCR_INDICATOR);
    ASSERT_FALSE(rcInd.IsRectEmpty());
    // The indicator panel has to end the plot, because the cases below expect a point under the
    // chart to go to it.
    ASSERT_EQ(rcPlot.bottom, rcInd.bottom);
    const int x = rcPrice.CenterPoint().x;
    // The same point is asked with and without bOutside. Without it a point off the plot has no
    // panel and gives -1; with it the point is given to a panel by its height, so one beside the
    // plot takes the panel at its row.
    struct
    {
        CPoint pt;
        BOOL bOutside;
        int nPanel;
    } cases[] = {
        {CPoint(x, rcPrice.CenterPoint().y), FALSE, 0},
        {CPoint(x, rcVolume.CenterPoint().y), FALSE, 1},
        {CPoint(x, rcInd.CenterPoint().y), FALSE, 2},
        {CPoint(x, rcPlot.bottom + 5), FALSE, -1},
        {CPoint(x, rcPlot.bottom + 5), TRUE, 2}, // below: the panel at the chart's bottom
        {CPoint(x, rcPlot.top - 3), TRUE, 0},    // above: the price area
        {CPoint(rcPlot.left - 2, rcVolume.CenterPoint().y), TRUE, 1},
        {CPoint(rcPlot.right + 2, rcInd.CenterPoint().y), TRUE, 2},
        {CPoint(rcPlot.right + 2, rcPrice.CenterPoint().y), TRUE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nPanel, wnd.HitTestPanel(c.pt, NULL, c.bOutside)) << c.pt.x << "," << c.pt.y;
    // Without the indicator the volume panel ends the chart.
    pane.mode.SetShowInd(0);
    wnd.ApplyDrawingSettings();
    // The plot's bottom is read again after the change of layout, so the point is sure to lie
    // under the new one.
    EXPECT_EQ(1, wnd.HitTestPanel(CPoint(x, Area(TCR_PLOT).bottom + 5), NULL, TRUE));
    pane.mode.SetVolume(1);
    wnd.ApplyDrawingSettings();
    EXPECT_EQ(0, wnd.HitTestPanel(CPoint(x, Area(TCR_PLOT).bottom + 5), NULL, TRUE));
    // The panel record: the rectangle, the data extent and frequency 1.
    PanelInfo info = {};
    ASSERT_EQ(0, wnd.HitTestPanel(CPoint(x, Area(TCR_PRICE).CenterPoint().y), &info, FALSE));
    EXPECT_EQ(Area(TCR_PRICE), CRect(info.rect));
    EXPECT_EQ(1, info.freq);
    // The data extent in the record starts at the first trade's x, not at the left edge of the
    // panel.
    EXPECT_EQ(TimeX(ChartClock(9, 1)), info.barSpan.left);
}

TEST_F(MinuteChartTools, SnappingTakesTheFirstTickOnTheLeftAndTheLastOnTheRight)
{
    OpenWithTrades();
    const CRect rcPrice = Area(TCR_PRICE);
    CRect rcExtent;
    ASSERT_TRUE(wnd.GetDataExtent(0, rcExtent));
    // The extent runs from the x of the first trade to the x of the last one, so it is narrower
    // than the panel whenever the session has time left on either side.
    EXPECT_EQ(TimeX(ChartClock(9, 1)), rcExtent.left);
    EXPECT_EQ(TimeX(ChartClock(11, 0)), rcExtent.right);
    const int y = rcPrice.CenterPoint().y;
    // The first two points lie outside the extent and take the end on their side. The others take
    // the trade nearest in x: 10:58 goes to 11:00, two minutes off, and not to 10:00.
    struct
    {
        int x;
        int nIndex;
    } cases[] = {
        {rcPrice.left + 1, 0},
        {rcExtent.right + 30, 2},
        {TimeX(ChartClock(10, 0)) + 1, 1},
        {TimeX(ChartClock(10, 58)), 2},
    };
    for (const auto& c : cases) {
        ChartPos pos = {};
        EXPECT_TRUE(wnd.PointToChart(0, CPoint(c.x, y), pos)) << c.x;
        EXPECT_EQ(c.nIndex, pos.time) << c.x;
        EXPECT_EQ(c.nIndex, pos.bar) << c.x;
        EXPECT_EQ(kChartToday, pos.date);
    }
    // The value follows the row: the price there, its truncation in the four copies.
    ChartPos pos = {};
    ASSERT_TRUE(wnd.PointToChart(0, CPoint(rcExtent.left, PriceRow(590)), pos));
    // The row is a whole pixel, so the price read back from it can be a fraction away from 590.
    EXPECT_NEAR(590, pos.value, 1.0);
    EXPECT_EQ((INT32)pos.value, pos.close);
    EXPECT_EQ(pos.open, pos.low);
    // A row outside the panel: clamped, and not a placed point.
    EXPECT_FALSE(wnd.PointToChart(0, CPoint(rcExtent.left, rcPrice.bottom + 40), pos));
    // The screen point of the stored point comes back to the tick's x.
    ChartPos at = {};
    at.time = 1;
    at.value = 590;
    CPoint pt;
    EXPECT_TRUE(wnd.ChartToPoint(0, at, pt));
    EXPECT_EQ(TimeX(ChartClock(10, 0)), pt.x);
    EXPECT_EQ(PriceRow(590), pt.y);
    at.time = 7; // past the data: the nearest end, not found
    EXPECT_FALSE(wnd.ChartToPoint(0, at, pt));
    // Although the call fails, the point is filled in: index 7 is past the last trade, 2, and
    // takes that trade's x. A caller that needs a real trade has to look at the return value.
    EXPECT_EQ(rcExtent.right, pt.x);
    // With these flags the same index gets no nearest end. The point held the last trade's x
    // before, so the zeros are written by the call.
    EXPECT_FALSE(wnd.ChartToPointEx(0, pt, at, FALSE, TRUE));
    EXPECT_EQ(CPoint(0, 0), pt);
}

TEST_F(MinuteChartTools, SnappingTickByTickTakesTheVisibleTicks)
{
    OpenWithTrades(3);
    ASSERT_TRUE(wnd.IsTickByTick());
    // With the first visible bar at 0, a bar number and a trade index are the same, which the
    // checks below rely on.
    ASSERT_EQ(0, wnd.GetFirstBar());
    const CRect rcPrice = Area(TCR_PRICE);
    ChartPos pos = {};
    ASSERT_TRUE(wnd.PointToChart(0, CPoint(wnd.BarToX(rcPrice, 1), rcPrice.CenterPoint().y), pos));
    EXPECT_EQ(1, pos.time);
    EXPECT_EQ(1, pos.bar);
    // There is no bar near the right edge with three trades, so the last trade, index 2, is taken.
    ASSERT_TRUE(wnd.PointToChart(0, CPoint(rcPrice.right - 2, rcPrice.CenterPoint().y), pos));
    EXPECT_EQ(2, pos.time) << "right of the newest tick";
}

TEST_F(MinuteChartTools, AStoredPointOfYesterdayIsNotRestored)
{
    OpenWithTrades();
    ChartPos pos = {};
    // Starts as TRUE so that the first call has to clear it itself.
    BOOL bVisible = TRUE;
    EXPECT_FALSE(wnd.LocateByDateTime(0, 1, 20260104, 1, 590, pos, bVisible));
    EXPECT_FALSE(bVisible);
    // The arguments after the date are the stored index and value. The value comes back as it was
    // given, while close is read from the trade.
    ASSERT_TRUE(wnd.LocateByDateTime(0, 1, kChartToday, 1, 590, pos, bVisible));
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(1, pos.time);
    EXPECT_EQ(590, pos.value);
    EXPECT_EQ(590, pos.close) << "the tick's price";
    // An index past the data is clamped and not inside.
    ASSERT_TRUE(wnd.LocateByDateTime(0, 1, kChartToday, 9, 590, pos, bVisible));
    EXPECT_FALSE(bVisible);
    EXPECT_EQ(2, pos.time);
    EXPECT_EQ(595, pos.close);
}

TEST_F(MinuteChartTools, MovingUpOutOfTheIndicatorPanelGivesTheVolumePanelOrThePriceArea)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1), 585, 2);
    pane.mode.SetShowInd(1);
    // The panel above the indicator depends on the volume setting: just separate volume has a
    // panel of its own there. Overlaid or hidden volume leaves the price area, panel 0.
    struct
    {
        int nVolume;
        int nAbove;
    } cases[] = {{2, 1}, {3, 0}, {1, 0}};
    pane.mode.SetVolume(2);
    Open("2330.TW");
    for (const auto& c : cases) {
        pane.mode.SetVolume(c.nVolume);
        wnd.ApplyDrawingSettings();
        const CRect rcInd = Area(TCR_INDICATOR);
        ChartPos from = {}, to = {};
        // On the indicator panel the value is a pixel row. From top + 2 a move of -3 ends at top -
        // 1, one row outside.
        from.value = rcInd.top + 2;
        // Starts at an index no panel has, so that a panel left unset would fail the check.
        int nNew = -1;
        BOOL bAbove = FALSE, bBelow = FALSE;
        wnd.StepPosition(2, from, to, 0, -3, nNew, bAbove, bBelow);
        EXPECT_EQ(c.nAbove, nNew) << "volume " << c.nVolume;
        // The flags name the side from which the point enters the new panel: moving up comes in
        // from below, and moving down, at the end of this test, comes in from above.
        EXPECT_FALSE(bAbove);
        EXPECT_TRUE(bBelow) << "left upward";
        // Inside the panel it only moves.
        from.value = rcInd.top + 10;
        EXPECT_TRUE(wnd.StepPosition(2, from, to, 0, -3, nNew, bAbove, bBelow));
        EXPECT_EQ(2, nNew);
        EXPECT_EQ(rcInd.top + 7, to.value);
        EXPECT_FALSE(bAbove || bBelow);
    }
    // Down out of the separate volume panel: the indicator panel.
    pane.mode.SetVolume(2);
    wnd.ApplyDrawingSettings();
    ChartPos from = {}, to = {};
    // Two rows above the bottom and moved down by 3, the point passes the edge of the volume panel
    // by one row.
    from.value = Area(TCR_VOLUME).bottom - 2;
    int nNew = -1;
    BOOL bAbove = FALSE, bBelow = FALSE;
    wnd.StepPosition(1, from, to, 0, 3, nNew, bAbove, bBelow);
    EXPECT_EQ(2, nNew);
    EXPECT_TRUE(bAbove);
}

TEST_F(MinuteChartTools, TheBarMovesByTicksOnThePriceAreaAndByMinutesOnTheVolumePanel)
{
    AddSymbol("2330.TW", 1, "TSMC");
    // Trades 0 and 1 share the minute 9:01 and trade 2 opens 9:02, so a step by trades and a step
    // by minutes from trade 0 end on different trades.
    AddTick("2330.TW", ChartClock(9, 1, 5), 585, 2);
    AddTick("2330.TW", ChartClock(9, 1, 30), 586, 2);
    AddTick("2330.TW", ChartClock(9, 2, 0), 587, 2);
    pane.mode.SetVolume(2);
    Open("2330.TW");
    ChartPos from = {}, to = {};
    // The date matters as well as the index: a point is on the newest trade just when it also
    // belongs to today.
    from.date = kChartToday;
    int nNew = 0;
    BOOL bAbove = FALSE, bBelow = FALSE;
    ASSERT_TRUE(wnd.StepPosition(0, from, to, 1, 0, nNew, bAbove, bBelow));
    EXPECT_EQ(1, to.time);
    // Trade 1 is not the newest, so the move switches following off.
    EXPECT_FALSE(wnd.m_bFollowNewest);
    // The same step of one on the volume panel skips trade 1, because it is in the minute the
    // point already has, and lands on the first trade of 9:02.
    ASSERT_TRUE(wnd.StepPosition(1, from, to, 1, 0, nNew, bAbove, bBelow));
    EXPECT_EQ(2, to.time) << "the next minute";
    EXPECT_TRUE(wnd.m_bFollowNewest) << "on the newest tick of today";
    from.time = from.bar = 2;
    // From 2 a step of 5 would reach 7. The point is kept at 2, the last trade, and the false
    // return reports that the full step was not made.
    EXPECT_FALSE(wnd.StepPosition(0, from, to, 5, 0, nNew, bAbove, bBelow)) << "clamped to the data";
    EXPECT_EQ(2, to.time);
}

TEST_F(MinuteChartTools, TheInspectorStartsOnTheNewestTickAndFollowsNewTicks)
{
    OpenWithTrades();
    // Switching the tool on places the point without a mouse click: on the newest trade, index 2,
    // with its price and today's date.
    wnd.OnToolState(TRUE);
    EXPECT_EQ(2, wnd.GetFollowedPoint().time);
    EXPECT_EQ(595, wnd.GetFollowedPoint().value);
    EXPECT_EQ(kChartToday, wnd.GetFollowedPoint().date);
    EXPECT_EQ(10, wnd.GetLastToolNotice()) << "notice 1";
    EXPECT_TRUE(wnd.m_bFollowNewest);
    AddTick("2330.TW", ChartClock(11, 30), 597, 1);
    // AddTick just puts the trade into the feed. The notice makes the key and the chart hear of
    // it, and the chart reads the trades from a message of its own that NotifyTicks takes from the
    // queue, so the followed point can be checked afterwards.
    NotifyTicks("2330.TW");
    EXPECT_EQ(3, wnd.GetFollowedPoint().time);
    EXPECT_EQ(597, wnd.GetFollowedPoint().value);
    // A point moved off the newest tick stops following.
    wnd.UpdateFollowLatest(0, kChartToday, 1, 0, 0);
    EXPECT_FALSE(wnd.m_bFollowNewest);
    AddTick("2330.TW", ChartClock(11, 40), 598, 1);
    NotifyTicks("2330.TW");
    EXPECT_EQ(3, wnd.GetFollowedPoint().time);
    // Trade 4 is now the newest, so naming it switches following on again without another call.
    wnd.UpdateFollowLatest(0, kChartToday, 4, 0, 0);
    EXPECT_TRUE(wnd.m_bFollowNewest);
    // The same index with yesterday's date is not the newest trade.
    wnd.UpdateFollowLatest(0, 20260104, 4, 0, 0);
    EXPECT_FALSE(wnd.m_bFollowNewest) << "another day";
}

TEST_F(MinuteChartTools, PointsInTheDataAreThoseInsideTheExtentAndTheScale)
{
    OpenWithTrades();
    ChartPos pos = {};
    pos.time = 1;
    pos.value = 590;
    // One means the point lies inside both the trades and the price scale; each check below breaks
    // one condition alone.
    EXPECT_EQ(1, wnd.MarkInspectedBar(pos, 1, 0));
    EXPECT_EQ(0, wnd.MarkInspectedBar(pos, 0, 0)) << "only mode 1";
    pos.value = wnd.GetPriceMax() + 1;
    EXPECT_EQ(0, wnd.MarkInspectedBar(pos, 1, 0));
    // The price is put back inside the scale, so the zero that follows is due to index 3, one past
    // the last trade.
    pos.value = 590;
    pos.time = 3;
    EXPECT_EQ(0, wnd.MarkInspectedBar(pos, 1, 0));
}

TEST_F(MinuteChartTools, TheIndicatorPanelSnapsRestoresAndMovesByItsPoints)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1), 585, 5, '2');
    AddTick("2330.TW", ChartClock(10, 0), 590, 3, '2');
    AddTick("2330.TW", ChartClock(11, 0), 595, 4, '1');
    pane.mode.SetShowInd(1);
    // The indicator is picked before the chart opens; its points, not the trades, are what the
    // indices on panel 2 count.
    pane.mode.SetInd(2);
    Open("2330.TW");
    ASSERT_NE(nullptr, wnd.GetIndicatorSeries());
    int nFirst = -1, nLast = -1;
    // The range holds the first and last point shown, and the snapping checks expect these as the
    // ends.
    ASSERT_TRUE(wnd.GetIndicatorRange(nFirst, nLast));
    const CRect rcInd = Area(TCR_INDICATOR);
    CRect rcExtent;
    ASSERT_TRUE(wnd.GetDataExtent(2, rcExtent));
    // The extent of this panel starts and ends at the times of the first and last trade, worked
    // out in the panel's own rectangle.
    EXPECT_EQ(wnd.TimeToX(rcInd, ChartClock(9, 1)), rcExtent.left);
    EXPECT_EQ(wnd.TimeToX(rcInd, ChartClock(11, 0)), rcExtent.right);
    const int y = rcInd.CenterPoint().y;
    ChartPos pos = {};
    ASSERT_TRUE(wnd.PointToChart(2, CPoint(rcInd.left + 1, y), pos));
    EXPECT_EQ(nFirst, pos.time);
    // This panel keeps the pixel row as the value, where the price area turns the row into a
    // price. The comparison is therefore exact.
    EXPECT_EQ(y, pos.value) << "the row itself";
    ASSERT_TRUE(wnd.PointToChart(2, CPoint(rcInd.right - 1, y), pos));
    EXPECT_EQ(nLast, pos.time);
    CPoint pt;
    EXPECT_TRUE(wnd.ChartToPoint(2, pos, pt));
    // The row is stored unconverted and the x is that of the last point, so the way back gives
    // exactly this pixel.
    EXPECT_EQ(CPoint(rcExtent.right, y), pt);
    // Restored inside the shown points, moved to the next point, following the newest.
    BOOL bVisible = FALSE;
    // The restored value is again a pixel row, and nFirst is an index into the indicator's points.
    ASSERT_TRUE(wnd.LocateByDateTime(2, 1, kChartToday, nFirst, y, pos, bVisible));
    EXPECT_TRUE(bVisible);
    ChartPos to = {};
    int nNew = -1;
    BOOL bAbove = FALSE, bBelow = FALSE;
    ASSERT_TRUE(wnd.StepPosition(2, pos, to, 1, 0, nNew, bAbove, bBelow));
    // One step moves by one indicator point, and without a vertical move the point stays on panel
    // 2.
    EXPECT_EQ(nFirst + 1, to.time);
    EXPECT_EQ(2, nNew);
    // On this panel the newest index is the last of the indicator series, not the last trade.
    wnd.UpdateFollowLatest(2, kChartToday, wnd.GetIndicatorSeries()->GetCount() - 1, 0, 0);
    EXPECT_TRUE(wnd.m_bFollowNewest);
    pos.time = nLast;
    pos.value = y;
    EXPECT_EQ(1, wnd.MarkInspectedBar(pos, 1, 2));
    // The index is still valid, so the zero comes from the row, three pixels under the panel.
    pos.value = rcInd.bottom + 3;
    EXPECT_EQ(0, wnd.MarkInspectedBar(pos, 1, 2));
}

// A main frame double with the drawing tools, whose active tool window is itself.
class CToolHost : public CBareHost
{
public:
    // The chart looks for its tool manager through its host window, so handing out this one puts
    // the chart under the test's control.
    CToolMgr* GetToolMgr() override { return &tools; }
    // Answering with itself lets the chart, once it is a child of this window, count as the active
    // pane.
    CWnd* GetActiveToolWnd() override { return this; }
    CToolMgr tools;
};

TEST_F(MinuteChartTools, ThePointerWorksHereAndTheDrawingToolsDoNot)
{
    OpenWithTrades();
    CToolHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 620, 420), NULL, 0));
    // The manager is given its host after the window has been created, so it starts with a valid
    // one.
    ASSERT_EQ(1, host.tools.Init(&host));
    // The chart was opened in the plain parent, which offers no tools; under the host it finds the
    // manager, as the next two checks confirm before any tool is tried.
    wnd.SetParent(&host);
    ASSERT_EQ(&host.tools, wnd.GetToolMgr());
    ASSERT_TRUE(wnd.IsActivePane());
    const struct
    {
        int nType;
        BOOL bWorks;
    } cases[] = {{TOOL_POINTER, TRUE}, {TOOL_TREND, FALSE}, {TOOL_FIB_RETRACEMENT, FALSE}, {TOOL_ERASER, FALSE}};
    for (const auto& c : cases) {
        // A tool the manager does not have cannot be selected, so its case is passed over.
        if (host.tools.GetTool(c.nType) == NULL)
            continue;
        host.tools.SetCurrentTool(c.nType);
        EXPECT_EQ(c.bWorks, wnd.CanUseTool(-1)) << "tool " << c.nType;
    }
    // Selecting the pointer hands it the newest trade.
    host.tools.SetCurrentTool(TOOL_POINTER);
    wnd.OnToolState(TRUE);
    EXPECT_EQ(2, wnd.GetFollowedPoint().time);
    EXPECT_TRUE(wnd.m_bFollowNewest);
    // Destroying a window destroys its children too. The chart goes back to the fixture's parent
    // first, so that it outlives the host and TearDown can close it in its usual order.
    wnd.SetParent(&parent);
    host.DestroyWindow();
}

} // namespace
