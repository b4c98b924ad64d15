// Chart points of the K-line engine as the chart window hands them to the drawing tools: screen
// points to bars and values and back, keyboard moves across the window's edges and the panels,
// stored points found again, and the inspector's rows.
#include "TAChartWndFixture.h"

#include "IndicatorBase.h"
#include "ToolPaneBase.h"

#include <string>
#include <vector>

namespace {

// Opens a real chart window on 120 day bars and checks the conversions between pixels, bars and
// values that drawing tools depend on. The window functions forward to the engine and add what
// only the window can do, such as scrolling when a step leaves the shown bars. A ChartPos carries
// the result from call to call: PointToChart fills it, and StepPosition, LocateByDateTime and the
// inspector start from it. Its bar is a slot counted from the first shown bar, whereas the
// engine's cursor is an index into the whole buffer, so the tests add First() when comparing the
// two.
const INT32 kDay = 20240610;

class TAObjPointsTest : public CTAChartWndFixture
{
protected:
    // The quote, history and page size are in place before Open, so the window opens with them.
    // The 120 bars start 120 days before kDay and so end on the day before it, which is also the
    // acknowledgement date.
    void SetUp() override
    {
        CTAChartWndFixture::SetUp();
        SetQuote(kDay, 100, 110, 90, 1000);
        SetHistory(KCHART_FREQ_DAY, DailyBars(TAFixtureAddDays(kDay, -120), 120), TAFixtureAddDays(kDay, -1));
        LayPage(640, 480);
        Open();
    }
    CTAObj& Engine() { return Chart()->GetEngine(); }
    CTADataSeries* Series() { return Engine().GetPriceSeries(); }
    const OVHistData* Bars() { return static_cast<const OVHistData*>(Series()->GetBuffer()); }
    int First() { return Series()->GetFirstIndex(); }
    // Used as the number of loaded bars in the window, so slot Count() - 1 is the last one with a
    // bar. It can be smaller than Slots(), which includes the empty slots on the right.
    int Count() { return Series()->GetStartIndex(); }
    int Slots() { return Series()->GetSlotCount(); }
    // Turns a slot into a buffer index. Warm-up bars can lie before First(), so indexing Bars()
    // directly with a slot would read the wrong bar.
    const OVHistData& WindowBar(int nSlot) { return Bars()[First() + nSlot]; }
    int Spacing() { return static_cast<const CTAChartWnd*>(Chart())->GetBarSpacing(); }
    CRect Inner(int nPanel) { return CTAObj::GetInnerPlotRect(Chart()->GetPanelArea(nPanel), Spacing()); }
    // The x of a slot's bar centre as the chart draws it.
    int SlotX(int nSlot)
    {
        // The range passed covers all slots, not just the loaded bars, so an empty slot also has
        // an x of its own.
        return CTAObj::BarToX(Inner(0), First() + nSlot, First(), First() + Slots() - 1);
    }
    // The point under the middle of a slot's column in a panel.
    ChartPos At(int nPanel, int nSlot)
    {
        // Uses the main panel's x for any panel, as the bars of all panels share their columns.
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        ChartPos pos = {};
        EXPECT_TRUE(Chart()->PointToChart(nPanel, CPoint(SlotX(nSlot), Chart()->GetPanelArea(nPanel).CenterPoint().y),
                                          pos));
        return pos;
    }
    // Returns the first n labels, or fewer when the list is shorter, so a short list shows up as a
    // failed comparison instead of a read past the end.
    static std::vector<std::string> Labels(const std::vector<InspectItem>& items, size_t n)
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < n && i < items.size(); ++i)
            out.push_back((LPCSTR)items[i].label);
        return out;
    }
};

TEST_F(TAObjPointsTest, AClickRightOfTheLastBarGivesTheLastBarWithTheBeyondLastFlag)
{
    // The newest bars are shown with empty slots after them.
    ASSERT_LT(Count(), Slots());
    const CRect rc = Chart()->GetPanelArea(0);
    const int xEmpty = SlotX(Count() + 1);
    // Three ways to miss the bars: an empty slot, the last pixels inside the panel, and a point
    // outside the panel. All must snap to the last loaded bar.
    const int xs[] = {xEmpty, rc.right - 2, rc.right + 30};
    for (int x : xs)
    {
        ChartPos pos = {};
        ASSERT_TRUE(Chart()->PointToChart(0, CPoint(x, rc.CenterPoint().y), pos)) << x;
        EXPECT_EQ(Count() - 1, pos.bar) << x;
        EXPECT_EQ(WindowBar(Count() - 1).nDate, pos.date) << x;
        EXPECT_EQ(WindowBar(Count() - 1).nClose, pos.close) << x;
        EXPECT_EQ(1, Chart()->IsBeyondLast()) << x;
    }
    // On a bar: that bar, no flag, and back to the same x.
    ChartPos pos = At(0, 10);
    EXPECT_EQ(10, pos.bar);
    // The flag describes the latest conversion only, so a hit on a bar clears what the loop above
    // left set.
    EXPECT_EQ(0, Chart()->IsBeyondLast());
    EXPECT_EQ(WindowBar(10).nDate, pos.date);
    EXPECT_EQ(0, pos.time);
    EXPECT_EQ(WindowBar(10).nHigh, pos.high);
    CPoint pt(-1, -1);
    ASSERT_TRUE(Chart()->ChartToPoint(0, pos, pt));
    EXPECT_EQ(SlotX(10), pt.x);
    // One pixel of difference is allowed, because y goes through a value and back and is rounded
    // on the way.
    EXPECT_LE(abs(pt.y - rc.CenterPoint().y), 1);
}

TEST_F(TAObjPointsTest, APointPastAPanelsEdgeIsHeldAtThePanelsRange)
{
    // A negative nDy is measured from the panel's top edge, a positive one from its bottom edge.
    struct Case
    {
        int nPanel;
        int nDy;
        bool bMax;
    } cases[] = {{0, -40, true}, {0, 400, false}, {1, -40, true}, {1, 400, false}};
    for (const Case& c : cases)
    {
        const CRect rc = Chart()->GetPanelArea(c.nPanel);
        const int y = c.nDy < 0 ? rc.top + c.nDy : rc.bottom + c.nDy;
        ChartPos pos = {};
        ASSERT_TRUE(Chart()->PointToChart(c.nPanel, CPoint(SlotX(5), y), pos)) << c.nPanel;
        // The value is held at the range of the panel that was passed in, wherever on the window
        // the point lies.
        const double dEdge = c.bMax ? Engine().GetPanelMax(c.nPanel) : Engine().GetPanelMin(c.nPanel);
        EXPECT_DOUBLE_EQ(dEdge, pos.value) << c.nPanel << " " << c.nDy;
    }
    // Guards the cases above: with an empty range both edges would be equal and the checks could
    // not tell them apart.
    EXPECT_GT(Engine().GetPanelMax(0), Engine().GetPanelMin(0));
}

TEST_F(TAObjPointsTest, RightOnAPointOnTheLastBarScrollsTheChart)
{
    // A window of older bars: its last slot holds a loaded bar with newer ones after it.
    Chart()->OnKey(VK_PRIOR, 1, 0);
    // The step needs a full window. With an empty slot at the right there would be no reason to
    // scroll.
    ASSERT_EQ(Slots(), Count());
    const int nStart = Chart()->GetStart();
    const ChartPos from = At(0, Count() - 1);

    // The engine says the window has to move first.
    ChartPos to = {};
    int nOnLast = 0, nState = -1, nNew = 0, nBottom = 0, nTop = 0;
    EXPECT_TRUE(Engine().MovePoint(0, Chart()->GetPanelCount(), Chart()->GetPanelArea(0), from, to, 1, 0, nOnLast,
                                   nState, nNew, nBottom, nTop));
    // State 0 together with the on-last flag tells the caller to scroll and ask again. Until then
    // the target keeps the date it started from.
    EXPECT_EQ(0, nState);
    EXPECT_EQ(1, nOnLast);
    EXPECT_EQ(from.date, to.date);

    // The window scrolls one bar and the point takes the next bar, still in the last slot.
    int nPanel = 0;
    BOOL bAbove = FALSE, bBelow = FALSE;
    ASSERT_TRUE(Chart()->StepPosition(0, from, to, 1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(nStart + 1, Chart()->GetStart());
    // The slot number is unchanged although the bar is a new one, since the window moved beneath
    // the point. Code that keeps a point across a scroll must therefore compare dates, not slots.
    EXPECT_EQ(Count() - 1, to.bar);
    EXPECT_GT(to.date, from.date);
    EXPECT_EQ(WindowBar(Count() - 1).nDate, to.date);
    EXPECT_EQ(from.date, WindowBar(Count() - 2).nDate);
    // A sideways step drops the old height and puts the point on the new bar's close.
    EXPECT_DOUBLE_EQ((double)to.close, to.value);
    EXPECT_EQ(0, nPanel);

    // Left on the first bar moves the window back.
    const ChartPos first = At(0, 0);
    // The window now starts at nStart + 1, so one step left of slot 0 brings it back to nStart,
    // with the point still in slot 0.
    ASSERT_TRUE(Chart()->StepPosition(0, first, to, -1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(nStart, Chart()->GetStart());
    EXPECT_EQ(0, to.bar);
    EXPECT_EQ(Bars()[First()].nDate, to.date);
}

TEST_F(TAObjPointsTest, RightOnTheNewestBarStaysAndFollowsNewBars)
{
    const int nStart = Chart()->GetStart();
    const ChartPos from = At(0, Count() - 1);
    ChartPos to = {};
    int nPanel = 0;
    BOOL bAbove = FALSE, bBelow = FALSE;
    // Cleared first, so that the check at the end proves the step itself switched following on.
    Chart()->m_bFollowNewest = FALSE;
    Chart()->StepPosition(0, from, to, 1, 0, nPanel, bAbove, bBelow);
    EXPECT_EQ(nStart, Chart()->GetStart());
    EXPECT_EQ(from.date, to.date);
    EXPECT_TRUE(Chart()->m_bFollowNewest);
}

TEST_F(TAObjPointsTest, APixelMovePastAPanelsBottomContinuesInThePanelBelow)
{
    const int nLast = Chart()->GetPanelCount() - 1;
    // The table moves from panel 0 to 1 and from 1 to 2, so at least three panels are needed.
    ASSERT_GE(nLast, 2);
    // The two flags tell from which side the point entered its new panel: bAbove when it came down
    // from the panel above, bBelow when it came up from the one below. Both stay FALSE when the
    // panel does not change, which includes moves past the outermost edges.
    struct Case
    {
        int nPanel;
        int nPixels;
        int nExpected;
        BOOL bAbove;
        BOOL bBelow;
    } cases[] = {{0, 1000, 1, TRUE, FALSE}, {1, 1000, 2, TRUE, FALSE}, {1, -1000, 0, FALSE, TRUE},
                 {nLast, 1000, nLast, FALSE, FALSE}, {0, -1000, 0, FALSE, FALSE}, {0, 3, 0, FALSE, FALSE}};
    for (const Case& c : cases)
    {
        const ChartPos from = At(c.nPanel, 20);
        ChartPos to = {};
        // Start values outside the expected results show that all three outputs are written, even
        // when the panel stays the same.
        int nPanel = -5;
        BOOL bAbove = -1, bBelow = -1;
        ASSERT_TRUE(Chart()->StepPosition(c.nPanel, from, to, 0, c.nPixels, nPanel, bAbove, bBelow)) << c.nPanel;
        EXPECT_EQ(c.nExpected, nPanel) << c.nPanel << " " << c.nPixels;
        EXPECT_EQ(c.bAbove, bAbove) << c.nPanel << " " << c.nPixels;
        EXPECT_EQ(c.bBelow, bBelow) << c.nPanel << " " << c.nPixels;
        // A pixel move is purely vertical, so the bar stays the same even when the panel changes.
        EXPECT_EQ(from.date, to.date);
        if (c.nPixels == 3)
            EXPECT_LT(to.value, from.value);
    }
    // The engine reports the bottom it hit.
    ChartPos to = {};
    int nOnLast = 0, nState = -1, nNew = 0, nBottom = 0, nTop = 0;
    Engine().MovePoint(0, Chart()->GetPanelCount(), Chart()->GetPanelArea(0), At(0, 20), to, 0, 1000, nOnLast, nState,
                       nNew, nBottom, nTop);
    EXPECT_EQ(2, nState);
    EXPECT_EQ(1, nBottom);
    EXPECT_EQ(0, nTop);
    EXPECT_EQ(1, nNew);
    // The point stops one pixel above the bottom of the range. For a range of 100 to 200 on a
    // panel 101 pixels high, one pixel is 100 / 100 = 1, which gives 101.
    EXPECT_DOUBLE_EQ(Engine().GetPanelMin(0) + (Engine().GetPanelMax(0) - Engine().GetPanelMin(0)) /
                                                   (Chart()->GetPanelArea(0).Height() - 1),
                     to.value);
}

TEST_F(TAObjPointsTest, AStoredPointLeftOfTheWindowIsNotVisibleAndKeepsItsBar)
{
    ChartPos pos = At(0, 10);
    const ChartPos before = pos;
    BOOL bVisible = TRUE;
    // The call succeeds for a date before the window and reports it through bVisible alone.
    // Callers must check that flag, because the position still holds the previous point.
    EXPECT_TRUE(Chart()->LocateByDateTime(0, KCHART_FREQ_DAY, 19990104, 0, 100, pos, bVisible));
    EXPECT_FALSE(bVisible);
    EXPECT_EQ(before.bar, pos.bar);
    EXPECT_EQ(before.date, pos.date);

    // A bar of the window: found with its prices; a value off the price range is not visible on
    // the main panel, but is in a sub-chart.
    const OVHistData& bar = WindowBar(30);
    EXPECT_TRUE(Chart()->LocateByDateTime(0, KCHART_FREQ_DAY, bar.nDate, 0, bar.nClose, pos, bVisible));
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(30, pos.bar);
    EXPECT_EQ(bar.nLow, pos.low);
    // Ten times the panel's maximum is far off the scale. Only the main panel tests the value
    // against its range, while the sub-chart accepts the point by its date.
    const double dOff = Engine().GetPanelMax(0) * 10;
    EXPECT_TRUE(Chart()->LocateByDateTime(0, KCHART_FREQ_DAY, bar.nDate, 0, dOff, pos, bVisible));
    EXPECT_FALSE(bVisible);
    EXPECT_TRUE(Chart()->LocateByDateTime(1, KCHART_FREQ_DAY, bar.nDate, 0, dOff, pos, bVisible));
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(1, Chart()->MarkInspectedBar(pos, KCHART_FREQ_DAY, 0));
    // Only the date changes and the bar number stays valid, so the 0 shows that the bar is looked
    // up by date.
    pos.date = 19990104;
    EXPECT_EQ(0, Chart()->MarkInspectedBar(pos, KCHART_FREQ_DAY, 0));
}

TEST_F(TAObjPointsTest, TheInspectorWritesEightPriceRowsOfADayChartBeforeTheIndicators)
{
    const ChartPos pos = At(0, 30);
    std::vector<InspectItem> items;
    const std::vector<std::string> prices = {"時間", "商品名稱", "開", "高", "低", "收", "漲跌", "漲跌幅"};

    // The cursor in a sub-chart: eight rows, then the overlays' rows.
    const int n = Chart()->GetInspectItems(1, pos, items);
    ASSERT_GT(n, 9);
    ASSERT_EQ((size_t)n, items.size());
    EXPECT_EQ(prices, Labels(items, 8));
    EXPECT_STRNE("游標", items[8].label);
    const OVHistData& bar = WindowBar(30);
    // Change and ratio are measured from the previous bar's close, not from the bar's own open.
    const OVHistData& prev = WindowBar(29);
    CString strOpen, strChange;
    Key()->GetPriceString(bar.nOpen, strOpen, 1);
    Key()->GetPriceString(bar.nClose - prev.nClose, strChange, 1);
    CString strDate;
    // Dates are numbers of the form yyyymmdd, so 20240610 splits into 2024, 06 and 10.
    strDate.Format("%02d/%02d/%02d", bar.nDate / 10000, bar.nDate / 100 % 100, bar.nDate % 100);
    EXPECT_STREQ(strDate, items[0].text);
    EXPECT_STREQ(strOpen, items[2].text);
    EXPECT_STREQ(strChange, items[6].text);
    CString strRatio;
    // Multiplying by 100.0 forces floating-point division. A close of 105 after 100 gives 5.00%.
    strRatio.Format("%.2f%%", (bar.nClose - prev.nClose) * 100.0 / prev.nClose);
    EXPECT_STREQ(strRatio, items[7].text);
    EXPECT_EQ(Scheme(21), items[3].colour);
    // The sub-chart's own cursor row follows its indicator's rows.
    int nCursorRows = 0;
    for (const InspectItem& item : items)
        nCursorRows += item.label == "游標" ? 1 : 0;
    EXPECT_EQ(1, nCursorRows);

    // The cursor in the main panel: the ninth row is the cursor's value.
    const int nMain = Chart()->GetInspectItems(0, pos, items);
    ASSERT_GT(nMain, 9);
    EXPECT_EQ(prices, Labels(items, 8));
    EXPECT_STREQ("游標", items[8].label);
    // Asking for the rows also moves the engine's cursor to the inspected bar, given here as a
    // buffer index rather than a slot.
    EXPECT_EQ(First() + 30, Engine().GetCursorBar());
}

TEST_F(TAObjPointsTest, AMinuteChartsInspectorAddsTheTimeRow)
{
    const ChartPos pos = At(0, 30);
    // The engine tells how many rows it may write, so the caller sizes the array by this before
    // asking for them.
    const int nCapacity = Engine().GetInspectorRowCapacity();
    std::vector<TALegendRow> rows((size_t)nCapacity);
    // nPriceRows includes the cursor row when the cursor is in the main panel. A day chart has 8
    // rows or 9 with the cursor, and a frequency below 8 has one more for the time.
    struct Case
    {
        int nFreq;
        int nCursorPanel;
        int nPriceRows;
    } cases[] = {{KCHART_FREQ_DAY, 1, 8}, {KCHART_FREQ_DAY, 0, 9}, {2, 1, 9}, {2, 0, 10}, {KCHART_FREQ_TICK, 0, 10}};
    for (const Case& c : cases)
    {
        // Only the frequency passed in varies. The loaded bars stay daily, so the cases test the
        // layout of the rows and not their values.
        const int n = Engine().GetInspectorRows(Key(), c.nFreq, c.nCursorPanel, pos, rows.data(), nCapacity, FALSE, 0);
        ASSERT_GT(n, c.nPriceRows) << c.nFreq;
        // The ratio row is the last price row, or the one before the cursor row. For a day chart
        // that is index 8 - 1 = 7, or 9 - 1 - 1 = 7 with the cursor in the main panel.
        EXPECT_STREQ("漲跌幅", rows[(size_t)c.nPriceRows - 1 - (c.nCursorPanel == 0 ? 1 : 0)].strName) << c.nFreq;
        if (c.nCursorPanel == 0)
            EXPECT_STREQ("游標", rows[(size_t)c.nPriceRows - 1].strName) << c.nFreq;
        if (c.nFreq < 8)
        {
            // The time row has no label of its own and sits directly below the date, which pushes
            // the name row to index 2.
            EXPECT_STREQ("", rows[1].strName);
            EXPECT_STREQ("商品名稱", rows[2].strName);
        }
    }
    // The comparison chart colours the name and price rows with its line colours.
    const int n = Engine().GetInspectorRows(Key(), KCHART_FREQ_DAY, 1, pos, rows.data(), nCapacity, TRUE, 4);
    ASSERT_GT(n, 8);
    EXPECT_EQ(Scheme(21), rows[0].crColor);
    EXPECT_EQ(Scheme(223), rows[1].crColor);
    EXPECT_EQ(Scheme(223), rows[7].crColor);
    // Nothing for a point left of the window.
    ChartPos left = pos;
    left.bar = -1;
    EXPECT_EQ(0, Engine().GetInspectorRows(Key(), KCHART_FREQ_DAY, 0, left, rows.data(), nCapacity, FALSE, 0));
}

TEST_F(TAObjPointsTest, TheBarTextAndTheNewestBarsValues)
{
    const ChartPos pos = At(0, 12);
    CString strText;
    Chart()->FormatPositionText(0, pos, strText);
    const OVHistData& bar = WindowBar(12);
    CString strDate;
    strDate.Format("%02d/%02d/%02d", bar.nDate / 10000, bar.nDate / 100 % 100, bar.nDate % 100);
    CString strClose;
    Key()->GetPriceString(bar.nClose, strClose, 0);
    // A result of 0 from Find means that the text begins with the name, the date and the open
    // label. The check below accepts its match at any position.
    EXPECT_EQ(0, strText.Find(Key()->GetName() + " " + strDate + " 開:")) << (LPCSTR)strText;
    EXPECT_GE(strText.Find(" 收:" + strClose + " 量:"), 0) << (LPCSTR)strText;

    // A sequence of -1 shows that the output is written: a day bar has no tick sequence and
    // reports 0.
    INT32 nClose = 0, nDate = 0, nSeq = -1;
    ASSERT_TRUE(Engine().GetBarInfo(nClose, nDate, nSeq, TRUE));
    EXPECT_EQ(WindowBar(Count() - 1).nClose, nClose);
    EXPECT_EQ(WindowBar(Count() - 1).nDate, nDate);
    EXPECT_EQ(0, nSeq);
    int nLast = -1;
    Engine().IsLastBar(nDate, 0, nLast);
    EXPECT_EQ(1, nLast);
    Engine().IsLastBar(bar.nDate, 0, nLast);
    EXPECT_EQ(0, nLast);
    // For a date outside the window IsLastBar leaves its output as it was, so callers must set a
    // sensible value before the call.
    nLast = 7;
    Engine().IsLastBar(19990104, 0, nLast);
    EXPECT_EQ(7, nLast);
    // The cursor is first put on the wrong bar, so that the check shows RefreshData moving it to
    // the newest loaded one.
    Engine().SetCursorBar(0);
    Chart()->RefreshData();
    EXPECT_EQ(First() + Count() - 1, Engine().GetCursorBar());
}

} // namespace
