// The K-line chart's visible range: the slots a reload shows, the pane's scroll bar, scrolling,
// zoom steps, live trades on a tick chart, a refilled tick list and the restored frequencies.
#include "TAChartWndFixture.h"

#include <cstring>

namespace {

const INT32 kLastDay = 20240610;

// The record of a refilled tick list: symbol, list id, start index and total records.
std::vector<BYTE> TickListRecord(const char* pszID, INT16 nTickID, INT32 nStart, INT32 nTotal)
{
    // Zero-filled, because the symbol is copied without its terminating zero and bytes 18 and 19
    // are not written. The symbol must stay below 16 characters, or the list id at offset 16
    // overwrites its end.
    std::vector<BYTE> r(28, 0);
    memcpy(r.data(), pszID, strlen(pszID));
    memcpy(r.data() + 16, &nTickID, sizeof(nTickID));
    memcpy(r.data() + 20, &nStart, sizeof(nStart));
    memcpy(r.data() + 24, &nTotal, sizeof(nTotal));
    return r;
}

class TAChartWndRangeTest : public CTAChartWndFixture
{
protected:
    // n day bars ending on the quote's day.
    void DayChart(int n, int nFreq = KCHART_FREQ_DAY)
    {
        // The page comes first, since Mode() reads the page's first pane record. Quote and history
        // must be set before Open(), which binds the symbol and loads the chart.
        LayPage(800, 480);
        Mode()->SetFreq(nFreq);
        SetQuote(kLastDay, 100, 110, 90, 1000);
        // Both ends count, hence 1 - n: ten bars up to 10 June start on 1 June.
        const INT32 nFirst = TAFixtureAddDays(kLastDay, 1 - n);
        // The bars are stored as daily history whatever nFreq is, so a chart opened with another
        // frequency finds no history of its own.
        SetHistory(KCHART_FREQ_DAY, DailyBars(nFirst, n), kLastDay);
        Open();
    }
    int N() { return Chart()->GetEngine().GetTotalCount(); }
    // Checks the pane's scroll bar against the chart's slots. The page is the number of visible
    // slots, so the highest position a user can reach is total - visible: with 303 slots and 100
    // visible it is 203, which shows slots 203 to 302.
    void ExpectScrollBarFollows()
    {
        const SCROLLINFO si = PaneScroll();
        EXPECT_EQ(0, si.nMin);
        EXPECT_EQ(Chart()->GetTotal() - 1, si.nMax);
        EXPECT_EQ((UINT)Chart()->GetVisible(), si.nPage);
        EXPECT_EQ(Chart()->GetStart(), si.nPos);
    }
    // Calls the chart's handler directly; MFC passes a NULL scroll bar for a window's own standard
    // bar.
    void HScroll(UINT nCode, UINT nPos = 0) { Chart()->OnHScroll(nCode, nPos, NULL); }
};

TEST_F(TAChartWndRangeTest, AReloadShowsTheNewestBarsAndThreeEmptySlots)
{
    DayChart(300);
    ASSERT_EQ(300, N());
    const int v = Chart()->GetVisible();
    // The expected numbers hold only if the bars don't all fit and the view is wide enough for the
    // full margin of three slots.
    ASSERT_GT(v, 20);
    ASSERT_LT(v, 300);
    EXPECT_EQ(CTAChartWnd::CalcVisible(Chart()->GetPlotArea().Width(), Mode()->GetBarWidth()), v);
    EXPECT_EQ(3, Chart()->GetExtra());
    EXPECT_EQ(303, Chart()->GetTotal());
    // Slots count from 0 and the end is inclusive: bars take 0 to 299, the empty margin 300 to
    // 302. With 100 visible slots the start is 302 - 100 + 1 = 203.
    EXPECT_EQ(302, Chart()->GetEnd());
    EXPECT_EQ(302 - v + 1, Chart()->GetStart());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndRangeTest, TenBarsInRoomForFortyShowThirteenSlots)
{
    DayChart(10);
    ASSERT_EQ(10, N());
    // Makes sure that the 13 slots come from the bars running out and not from a narrow plot.
    ASSERT_GE(CTAChartWnd::CalcVisible(Chart()->GetPlotArea().Width(), Mode()->GetBarWidth()), 40);
    EXPECT_EQ(13, Chart()->GetVisible());
    EXPECT_EQ(0, Chart()->GetStart());
    EXPECT_EQ(12, Chart()->GetEnd());
    EXPECT_EQ(13, Chart()->GetTotal());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndRangeTest, SlotRules)
{
    // The rows fit (width - 2) / bar width, rounded down and at least 1: 809 gives 807 / 8 = 100,
    // 810 gives 808 / 8 = 101, and a width of 2 still gives one slot.
    const struct
    {
        int nWidth, nBar, nVisible;
    } widths[] = {{2, 8, 1}, {3, 8, 1}, {9, 8, 1}, {10, 8, 1}, {802, 8, 100}, {809, 8, 100}, {810, 8, 101}};
    for (const auto& c : widths)
        EXPECT_EQ(c.nVisible, CTAChartWnd::CalcVisible(c.nWidth, c.nBar)) << c.nWidth;
    const struct
    {
        // Frequency 1 gets a fifth of the visible slots, so 100 gives 20 and 4 gives 0; frequency
        // 8 gets three. With three or fewer visible slots the margin is one less than they are,
        // down to 0, so that a bar stays in view.
        int nFreq, nVisible, nExtra;
    } extras[] = {{1, 100, 20}, {1, 4, 0}, {8, 100, 3}, {8, 4, 3}, {8, 3, 2}, {1, 3, 2}, {8, 1, 0}, {8, 0, 0}};
    for (const auto& c : extras)
        EXPECT_EQ(c.nExtra, CTAChartWnd::CalcExtra(c.nFreq, c.nVisible)) << c.nFreq << " " << c.nVisible;
}

TEST_F(TAChartWndRangeTest, ScrollingLeftStopsAtTheFirstSlot)
{
    DayChart(300);
    const int v = Chart()->GetVisible();
    // A page moves v - 1 slots. The count is rounded down, so the two added pages make sure the
    // scrolling runs into the limit: with v = 100 five pages cover 495 slots, while the start is
    // only 203.
    for (int i = 0; i < 300 / (v - 1) + 2; ++i)
        HScroll(SB_PAGELEFT);
    EXPECT_EQ(0, Chart()->GetStart());
    EXPECT_EQ(v - 1, Chart()->GetEnd());
    ExpectScrollBarFollows();
    // At the limit neither end may move; a range that shrank or shifted would fail here.
    HScroll(SB_LINELEFT);
    EXPECT_EQ(0, Chart()->GetStart());
    EXPECT_EQ(v - 1, Chart()->GetEnd());
    // The first shown slot is the first bar.
    HScroll(SB_LINERIGHT);
    EXPECT_EQ(1, Chart()->GetStart());
    EXPECT_EQ(v, Chart()->GetEnd());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndRangeTest, AThumbDragOverManyPagesMovesInStepsOfAPage)
{
    DayChart(600);
    const int v = Chart()->GetVisible();
    const int nStart = Chart()->GetStart();
    // Three full pages and five slots back, so the move can't be done in three steps. With v = 100
    // the start goes from 503 to 201.
    const int nTarget = nStart - 3 * (v - 1) - 5;
    ASSERT_GT(nTarget, 0);
    // Drops the reads made while opening, so that only those of the drag are counted.
    feed.histReads.clear();
    HScroll(SB_THUMBPOSITION, (UINT)nTarget);
    EXPECT_EQ(nTarget, Chart()->GetStart());
    EXPECT_EQ(nTarget + v - 1, Chart()->GetEnd());
    ExpectScrollBarFollows();
    // Each step asks for at most a page of older bars.
    int nBackward = 0;
    // Picks the reads that go back from a bar without including it, which are the requests for
    // older bars.
    for (const auto& r : feed.histReads)
        if (r.bBefore && !r.bInclude)
        {
            EXPECT_LE(r.nCount, v - 1);
            ++nBackward;
        }
    // Three pages and a remainder need at least four reads when none may exceed a page.
    EXPECT_GE(nBackward, 4);

    // And back to the right end.
    HScroll(SB_THUMBTRACK, (UINT)(Chart()->GetTotal() - v));
    // total - v is the last valid start, so the end must be the last slot.
    EXPECT_EQ(Chart()->GetTotal() - 1, Chart()->GetEnd());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndRangeTest, KeysMoveTheRangeWithinItsLimits)
{
    // With v = 100 the end goes 302, 203 on Page Up, 202 on Left, 301 on Page Down, and 302 on the
    // second Page Down, which is cut short at the limit.
    DayChart(300);
    const int v = Chart()->GetVisible();
    const int nEnd = Chart()->GetEnd();
    Chart()->OnKey(VK_RIGHT, 1, 0);
    EXPECT_EQ(nEnd, Chart()->GetEnd());
    Chart()->OnKey(VK_PRIOR, 1, 0);
    EXPECT_EQ(nEnd - (v - 1), Chart()->GetEnd());
    ExpectScrollBarFollows();
    Chart()->OnKey(VK_LEFT, 1, 0);
    EXPECT_EQ(nEnd - v, Chart()->GetEnd());
    Chart()->OnKey(VK_NEXT, 1, 0);
    EXPECT_EQ(nEnd - 1, Chart()->GetEnd());
    Chart()->OnKey(VK_NEXT, 1, 0);
    EXPECT_EQ(nEnd, Chart()->GetEnd());
    // Pressed at the right end, Home leaves the view there.
    Chart()->OnKey(VK_HOME, 1, 0);
    EXPECT_EQ(nEnd, Chart()->GetEnd());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndRangeTest, NarrowerBarsWithEveryBarShownChangeNothing)
{
    DayChart(10);
    ASSERT_EQ(13, Chart()->GetVisible());
    const int nIndex = Mode()->GetStatusIdx();
    Chart()->OnZoomCommand(TACHART_ZOOM_NARROWER);
    // The zoom index must stay as well. If it moved while the picture didn't, later zoom commands
    // would start from a step the user never saw.
    EXPECT_EQ(nIndex, Mode()->GetStatusIdx());
    EXPECT_EQ(13, Chart()->GetVisible());
    EXPECT_EQ(0, Chart()->GetStart());
    EXPECT_EQ(12, Chart()->GetEnd());
}

TEST_F(TAChartWndRangeTest, WiderBarsAtTheWidestStepChangeNothing)
{
    DayChart(300);
    // Steps the mode until it refuses. This bypasses the chart, so OnFontChange comes before the
    // range is read for comparison.
    while (Mode()->ZoomIn())
        ;
    Chart()->OnFontChange();
    const int v = Chart()->GetVisible(), nStart = Chart()->GetStart(), nEnd = Chart()->GetEnd();
    Chart()->OnZoomCommand(TACHART_ZOOM_WIDER);
    EXPECT_EQ(KCHART_ZOOM_STEPS - 1, Mode()->GetStatusIdx());
    EXPECT_EQ(v, Chart()->GetVisible());
    EXPECT_EQ(nStart, Chart()->GetStart());
    EXPECT_EQ(nEnd, Chart()->GetEnd());
}

TEST_F(TAChartWndRangeTest, ZoomStepsRefitTheRangeAndTheScrollBar)
{
    DayChart(300);
    const int v = Chart()->GetVisible();
    Chart()->OnZoomCommand(TACHART_ZOOM_WIDER);
    EXPECT_EQ(KCHART_DEFAULT_ZOOM + 1, Mode()->GetStatusIdx());
    EXPECT_LT(Chart()->GetVisible(), v);
    EXPECT_EQ(CTAChartWnd::CalcVisible(Chart()->GetPlotArea().Width(), Mode()->GetBarWidth()),
              Chart()->GetVisible());
    // The view was at the right end, so zooming keeps the last slot and moves only the start.
    EXPECT_EQ(302, Chart()->GetEnd());
    EXPECT_EQ(302 - Chart()->GetVisible() + 1, Chart()->GetStart());
    ExpectScrollBarFollows();
    // Two steps, because the chart is one step wider than the default: +1 becomes -1.
    Chart()->OnZoomCommand(TACHART_ZOOM_NARROWER);
    Chart()->OnZoomCommand(TACHART_ZOOM_NARROWER);
    EXPECT_EQ(KCHART_DEFAULT_ZOOM - 1, Mode()->GetStatusIdx());
    EXPECT_GT(Chart()->GetVisible(), v);
    ExpectScrollBarFollows();
    Chart()->OnZoomCommand(TACHART_ZOOM_RESET);
    EXPECT_EQ(KCHART_DEFAULT_ZOOM, Mode()->GetStatusIdx());
    // Coming back to the default step must give the first slot count again, with nothing left over
    // from the steps between.
    EXPECT_EQ(v, Chart()->GetVisible());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndRangeTest, ARestoredFrequencyWithoutRestoredDataFallsBack)
{
    DayChart(50, 12);
    // Only daily bars exist, so frequency 12 has no data. GetDataFreq names the frequency to use
    // instead, and OnFreqChange then writes it into the mode.
    EXPECT_EQ(9, Chart()->GetDataFreq(Key(), Mode()));
    Chart()->OnFreqChange();
    EXPECT_EQ(9, Mode()->GetFreq());

    // With restored data the restored frequency stays.
    SetHistory(11, DailyBars(TAFixtureAddDays(kLastDay, -49), 50), kLastDay);
    // The mode has to be set again, since the fallback above replaced its frequency with 9.
    Mode()->SetFreq(11);
    Chart()->OnFreqChange();
    EXPECT_EQ(11, Mode()->GetFreq());
}

TEST_F(TAChartWndRangeTest, ARefilledTickListKeepsAMinuteChartWhereItWas)
{
    // 300 one-minute bars of the day before.
    SetQuote(kLastDay, 100, 110, 90, 1000);
    std::vector<OVServiceBar> bars;
    const INT32 nDay = TAFixtureAddDays(kLastDay, -1);
    // Times are written as HHMMSS: i = 61 gives 10 * 10000 + 1 * 100 = 100100. The 300 bars run
    // from 09:00 to 13:59.
    for (int i = 0; i < 300; ++i)
        bars.push_back(TAFixtureBar(nDay, (9 + i / 60) * 10000 + (i % 60) * 100, 100 + i % 50, 10));
    SetHistory(2, bars, nDay);
    LayPage(800, 480);
    Mode()->SetFreq(2);
    Open();
    // Without its own history the chart would fall back to another frequency, and the test would
    // no longer be about minute bars.
    ASSERT_EQ(2, Chart()->GetDataFreq(Key(), Mode()));
    HScroll(SB_PAGELEFT);
    HScroll(SB_PAGELEFT);
    const int nStart = Chart()->GetStart(), nEnd = Chart()->GetEnd();
    // The view must be away from the right end, because there it follows the end instead of
    // keeping its place.
    ASSERT_LT(nEnd, Chart()->GetTotal() - 1);

    const std::vector<BYTE> record = TickListRecord(kID, 1, 1, 0);
    // The symbol's data object gets the record first and the chart second. Both receive a pointer
    // into the vector, so the record must live until the two calls are done.
    Key()->OnKNSDataNotify(6, (LPARAM)record.data());
    Chart()->OnDataNotify(CQuoteNotice(KNN_SYMBOLTICKLISTCHANGE, (LPARAM)record.data()), 1);
    EXPECT_EQ(nStart, Chart()->GetStart());
    EXPECT_EQ(nEnd, Chart()->GetEnd());
    ExpectScrollBarFollows();

    // At the right end the view stays at the end.
    HScroll(SB_THUMBPOSITION, (UINT)(Chart()->GetTotal() - Chart()->GetVisible()));
    ASSERT_EQ(Chart()->GetTotal() - 1, Chart()->GetEnd());
    Key()->OnKNSDataNotify(6, (LPARAM)record.data());
    Chart()->OnDataNotify(CQuoteNotice(KNN_SYMBOLTICKLISTCHANGE, (LPARAM)record.data()), 1);
    EXPECT_EQ(Chart()->GetTotal() - 1, Chart()->GetEnd());
    ExpectScrollBarFollows();
}

class TAChartWndTickTest : public TAChartWndRangeTest
{
protected:
    // Number of trades so far. Opening leaves it at 200 and NewTrade carries on from it, so the
    // times keep rising and the prices go on in their cycle of 100 to 106.
    int m_nTrades = 0;
    void Open200Trades()
    {
        SetQuote(kLastDay, 100, 110, 90, 1000);
        // The day's 200 trades, which the stored tick history holds.
        std::vector<OVServiceBar> stored;
        // Each trade goes both to the feed's trades and to the stored history, so the two sources
        // must agree in number and price.
        for (m_nTrades = 0; m_nTrades < 200; ++m_nTrades)
        {
            Trade(9 * 3600 + m_nTrades, 100 + m_nTrades % 7, 1);
            stored.push_back(TAFixtureBar(kLastDay, 90000 + m_nTrades, 100 + m_nTrades % 7, 1));
        }
        SetHistory(KCHART_FREQ_TICK, stored, kLastDay);
        LayPage(800, 480);
        Mode()->SetFreq(KCHART_FREQ_TICK);
        Open();
    }
    // A trade arrives as the pane passes it on.
    void NewTrade()
    {
        // The trade must be in the feed before the notices go out, since they carry only the
        // symbol and the payload, not the price.
        Trade(9 * 3600 + m_nTrades, 100 + m_nTrades % 7, 1);
        ++m_nTrades;
        const std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
        Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
        Chart()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    }
};

TEST_F(TAChartWndTickTest, NewTradesFillTheEmptyMarginThenTheViewJumps)
{
    Open200Trades();
    ASSERT_EQ(200, N());
    const int v = Chart()->GetVisible();
    const int e = Chart()->GetExtra();
    // On a tick chart the margin is a fifth of the visible slots: 100 slots give 20 empty ones, so
    // the view ends at slot 219.
    ASSERT_EQ(v / 5, e);
    ASSERT_GT(e, 2);
    const int nStart = Chart()->GetStart(), nEnd = Chart()->GetEnd();
    ASSERT_EQ(200 + e - 1, nEnd);

    for (int i = 1; i <= e; ++i)
    {
        NewTrade();
        // Stops at once if a trade didn't become a bar of its own, as the expected totals below
        // count on one bar per trade.
        ASSERT_EQ(200 + i, N());
        EXPECT_EQ(nStart, Chart()->GetStart()) << i;
        EXPECT_EQ(nEnd, Chart()->GetEnd()) << i;
        // The total (and the scroll range) grows by one from the second new bar on.
        EXPECT_EQ(200 + e - 1 + i, Chart()->GetTotal()) << i;
        ExpectScrollBarFollows();
    }
    // The margin is used up: the newest bar sits in the last visible slot. With a margin of 20
    // this is bar 219.
    EXPECT_EQ(N() - 1, Chart()->GetEnd());

    // The next one makes the view jump: the newest bar followed by e - 1 empty slots.
    NewTrade();
    // With 100 slots and a margin of 20, there are now 221 bars and a total of 240. The view ends
    // at 239, the newest bar is 220, and 19 slots are empty again.
    EXPECT_EQ(Chart()->GetTotal() - 1, Chart()->GetEnd());
    EXPECT_EQ(e - 1, Chart()->GetEnd() - (N() - 1));
    EXPECT_EQ(Chart()->GetEnd() - v + 1, Chart()->GetStart());
    ExpectScrollBarFollows();
}

TEST_F(TAChartWndTickTest, ATradeWhileScrolledBackLeavesTheView)
{
    Open200Trades();
    // One page back is enough to take the view off the right end, where new trades could move it.
    HScroll(SB_PAGELEFT);
    const int nStart = Chart()->GetStart(), nEnd = Chart()->GetEnd();
    NewTrade();
    // The bar must have been added; an ignored trade would leave the view unchanged too.
    EXPECT_EQ(201, N());
    EXPECT_EQ(nStart, Chart()->GetStart());
    EXPECT_EQ(nEnd, Chart()->GetEnd());
    ExpectScrollBarFollows();
}

} // namespace
