// The buying and selling power chart: the series of listed stocks and of futures, the rounded
// value axis, the sessions and the hours of the time axis, the repaint of the last segment, the
// legend and the text of types without the chart.
#include "QuoteNotice.h"
#include "TickQuoteTestScene.h"
#include "TickWndFixture.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

#pragma pack(push, 1)
// An order statistics tick (tick type 9): time, total bid, bid count, total ask, ask count.
struct StatsTick
{
    INT32 time, totalBid, bidCount, totalAsk, askCount;
};
#pragma pack(pop)

// A test declares the symbol and its sessions, adds the first ticks, and only then calls Open,
// which loads the key and creates and paints the window.
class BuySellPower : public TickWndFixture<CTickBAChartWnd>
{
protected:
    void SetUp() override
    {
        StartScene(620, 420);
    }
    // A session is one number, start * 10000 + end, both written as hour and minute: 9001330 is
    // 9:00 to 13:30 and 14301700 is 14:30 to 17:00. -1 means no second session.
    void AddSymbol(const char* id, int nType, INT32 nSession0, INT32 nSession1 = -1)
    {
        AddTickSymbol(feed, id, nType);
        feed.symbols[id].nSession0 = nSession0;
        feed.symbols[id].nSession1 = nSession1;
        if (nType != 1)
            feed.AddList(id, 2, 9, sizeof(StatsTick));
    }
    void Open(const char* id, int cx = 600, int cy = 400)
    {
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 11));
        EXPECT_EQ(12, wnd.GetDlgCtrlID());
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        // Paints at once instead of waiting for a message loop, which the test does not run, so
        // the results can be read on return.
        wnd.UpdateWindow();
    }
    std::vector<double> Series(int n) { return wnd.GetSeries(n); }
};

// The first trade of 5 only opens both sums at 0. Then side '1' adds 3 and 2, side '2' adds 4, and
// neither side '0' (7) nor the trade without time (9) adds anything; yet these ticks keep their
// entries, so both series have six.
TEST_F(BuySellPower, AListedStockSumsVolumesBySideWithoutTheFirstTrade)
{
    AddSymbol("2330.TW", 1, 9001330);
    const ScriptedTradeTick ticks[] = {TradeTick(9 * 3600, 590, 5, '2'), TradeTick(9 * 3600 + 60, 591, 3, '1'),
                                       TradeTick(9 * 3600 + 120, 592, 4, '2'), TradeTick(9 * 3600 + 180, 592, 7, '0'),
                                       TradeTick(0, 592, 9, '1'), TradeTick(9 * 3600 + 240, 592, 2, '1')};
    for (const ScriptedTradeTick& t : ticks)
        feed.Add("2330.TW", 1, 1, t);
    Open("2330.TW");
    EXPECT_EQ(1, wnd.GetTickSet());
    EXPECT_EQ(std::vector<double>({0, 3, 3, 3, 3, 5}), Series(1)) << "inside (InOut 1)";
    EXPECT_EQ(std::vector<double>({0, 0, 4, 4, 4, 4}), Series(0)) << "outside (InOut 2); InOut 0 adds nothing";
    EXPECT_EQ(0, wnd.GetAxisMin());
    EXPECT_EQ(25, wnd.GetAxisMax()) << "1.07 x 5 grown until a fifth is a whole step of 5";
    // One session 9:00 to 13:30, padded by 5 minutes.
    EXPECT_FALSE(wnd.HasSecondSession());
    EXPECT_EQ(9 * 3600, wnd.GetSessionStart(0));
    EXPECT_EQ(13 * 3600 + 35 * 60, wnd.GetSessionEnd(0));

    // The legend: inside in the down colour, outside in the up colour.
    std::vector<UINT> texts;
    std::vector<int> colors;
    wnd.GetLegendItems(texts, colors);
    // The first legend entry belongs to series 1 and the second to series 0, the reverse of the
    // series numbers.
    EXPECT_EQ(std::vector<UINT>({40434, 40435}), texts);
    EXPECT_EQ(std::vector<int>({29, 28}), colors);
    const CString strPainted = wnd.GetPaintedText();
    EXPECT_NE(-1, strPainted.Find("內盤張數"));
    EXPECT_NE(-1, strPainted.Find("9:00"));
    EXPECT_NE(-1, strPainted.Find("13:00"));

    // The lines are drawn in the plot: outside (series 0) in colour 76, inside in 77.
    CDibCanvas canvas(600, 400);
    // GetLastPlotRect gives the rectangle of the latest drawing, so the canvas has to be drawn
    // first.
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect rcPlot = wnd.GetLastPlotRect();
    EXPECT_GT(canvas.Count(rcPlot, SceneColor(76)), 3);
    EXPECT_GT(canvas.Count(rcPlot, SceneColor(77)), 3);
    EXPECT_EQ(0, canvas.Count(rcPlot, SceneColor(78))) << "two lines only";
    EXPECT_GT(canvas.Count(rcPlot, SceneColor(41)), 1000) << "the chart's background";
}

TEST_F(BuySellPower, FuturesTakeTheOrderTotalsAndAMissingValueRepeatsThePreviousOne)
{
    AddSymbol("TXF1", 6, 8451345);
    feed.Add("TXF1", 2, 9, StatsTick{8 * 3600 + 45 * 60, 100, 0, 120, 0});
    feed.Add("TXF1", 2, 9, StatsTick{9 * 3600, OVSTOCK_NOVALUE, 0, 130, 0});
    feed.Add("TXF1", 2, 9, StatsTick{9 * 3600 + 60, 110, 0, OVSTOCK_NOVALUE, 0});
    Open("TXF1");
    EXPECT_EQ(2, wnd.GetTickSet());
    EXPECT_EQ(std::vector<double>({100, 100, 110}), Series(1));
    EXPECT_EQ(std::vector<double>({120, 130, 130}), Series(0));
    EXPECT_TRUE(Series(2).size() == 3 && Series(2)[0] == 0) << "no traded volume line for futures";
    EXPECT_EQ(0, wnd.GetAxisMin()) << "no value marker reached the axis";
    EXPECT_EQ(250, wnd.GetAxisMax());
    std::vector<UINT> texts;
    std::vector<int> colors;
    wnd.GetLegendItems(texts, colors);
    EXPECT_EQ(std::vector<UINT>({40436, 40437}), texts);
}

TEST_F(BuySellPower, TheAxisIsRoundedToWholeDivisions)
{
    // The results divide into five equal steps: 2500 into 500, 125000 into 25000, and the span 700
    // - (-50) = 750 into 150. 50 already fits and stays, and a range of 0 is left at 0.
    struct Case { double max, min, wantMax, wantMin; } cases[] = {
        {2140, 0, 2500, 0}, {139.1, 0, 250, 0}, {50, 0, 50, 0}, {0, 0, 0, 0}, {107000, 0, 125000, 0},
        {535, -10, 700, -50}};
    for (const Case& c : cases)
    {
        // RoundAxis changes both arguments in place and takes the minimum first, the reverse of
        // the table's order.
        double dMin = c.min, dMax = c.max;
        CTickBAChartWnd::RoundAxis(dMin, dMax);
        EXPECT_EQ(c.wantMax, dMax) << c.max;
        EXPECT_EQ(c.wantMin, dMin) << c.max;
    }
}

TEST_F(BuySellPower, TwoSessionsHaveNoLabelOrGridAtTheSecondsStartWhichIsLaidOutFromTheHour)
{
    AddSymbol("TXF1", 6, 9001200, 14301700);
    feed.Add("TXF1", 2, 9, StatsTick{9 * 3600, 100, 0, 120, 0});
    Open("TXF1");
    ASSERT_TRUE(wnd.HasSecondSession());
    EXPECT_EQ(12 * 3600, wnd.GetSessionEnd(0)) << "only the last session is padded";
    EXPECT_EQ(14 * 3600, wnd.GetSessionStart(1)) << "14:30 laid out from 14:00";
    EXPECT_EQ(17 * 3600 + 5 * 60, wnd.GetSessionEnd(1));
    CDibCanvas canvas(600, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect rcPlot = wnd.GetLastPlotRect();
    CRect rc1, rc2;
    wnd.GetSessionRects(rcPlot, rc1, rc2);
    EXPECT_EQ(rc1.right, rc2.left);
    // The sessions share the width by duration: 10800 of 10800 + 11100 seconds, about 49 %, go to
    // the first. Multiplying before dividing keeps the integer share from becoming 0.
    EXPECT_EQ(rcPlot.left + (3 * 3600) * rcPlot.Width() / (3 * 3600 + 3 * 3600 + 5 * 60), rc1.right);
    std::vector<CTickBAChartWnd::CTimeMark> marks;
    CClientDC dc(&wnd);
    wnd.GetTimeMarks(&dc, CRect(0, 0, 600, 400), rcPlot, marks);
    std::vector<int> hours;
    for (const auto& m : marks)
        hours.push_back(m.nHour);
    EXPECT_EQ(std::vector<int>({9, 10, 11, 12, 14, 15, 16, 17}), hours);
    ASSERT_EQ(8u, marks.size());
    EXPECT_TRUE(marks[0].bLabel);
    EXPECT_FALSE(marks[0].bGrid) << "no grid line at the first hour";
    // 12:00 and 14:00 meet at the same boundary, where a second label would run into the first.
    EXPECT_EQ(1, marks[4].nSession);
    EXPECT_FALSE(marks[4].bLabel) << "the second session's first hour";
    EXPECT_FALSE(marks[4].bGrid);
    EXPECT_EQ(rc2.left + 1, marks[4].x);
    EXPECT_TRUE(marks[5].bLabel);
    EXPECT_TRUE(marks[5].bGrid);
    EXPECT_EQ(-1, wnd.GetPaintedText().Find("14:00"));
    EXPECT_NE(-1, wnd.GetPaintedText().Find("15:00"));
}

// The order within a step matters: the window is validated so that GetUpdateRect reports just the
// next notice, the feed changes, the key takes the change, and only then is the window told.
TEST_F(BuySellPower, ANewTickRepaintsOnlyItsSegmentMappedAsDrawn)
{
    AddSymbol("TXF1", 6, 8451345);
    feed.Add("TXF1", 2, 9, StatsTick{9 * 3600, 100, 0, 120, 0});
    Open("TXF1");
    CDibCanvas canvas(600, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect rcPlot = wnd.GetLastPlotRect();
    std::vector<BYTE> p = ScriptedEventPayload("TXF1", {2});
    // One tick: from the plot's left edge to it.
    wnd.ValidateRect(NULL);
    feed.Replace("TXF1", 2, 0, StatsTick{9 * 3600, 101, 0, 121, 0});
    ASSERT_TRUE(key.KNSDataNotify(5, (LPARAM)p.data()));
    wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)p.data()), TRUE);
    CRect rcUpdate;
    ASSERT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    EXPECT_EQ(rcPlot.left + 1 - std::max(1, pane.mode.GetLineWidth()), rcUpdate.left);
    EXPECT_GE(rcUpdate.right, CTickBAChartWnd::TimeToX(9 * 3600, wnd.GetSessionStart(0), wnd.GetSessionEnd(0), rcPlot));
    // A second tick, the axis unchanged: the segment between the two.
    wnd.ValidateRect(NULL);
    feed.Add("TXF1", 2, 9, StatsTick{10 * 3600, 105, 0, 125, 0});
    ASSERT_TRUE(key.KNSDataNotify(5, (LPARAM)p.data()));
    const double dMax = wnd.GetAxisMax();
    wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)p.data()), TRUE);
    // Were the axis to change, the whole window would be repainted and the check of the segment
    // would mean nothing.
    ASSERT_EQ(dMax, wnd.GetAxisMax());
    ASSERT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    const int x0 = wnd.TickTimeToX(9 * 3600, rcPlot), x1 = wnd.TickTimeToX(10 * 3600, rcPlot);
    // A line width of 0 still draws one pixel in GDI, hence at least 1. The segment is widened by
    // the line width on both sides, and by one more on the right because a rectangle's right edge
    // is excluded.
    const int w = std::max(1, pane.mode.GetLineWidth());
    EXPECT_EQ(CRect(x0 - w, rcPlot.top, x1 + w + 1, rcPlot.bottom), rcUpdate);
    // A tick that raises the axis repaints the whole window.
    wnd.ValidateRect(NULL);
    // 900 is far above the axis maximum, and a new scale moves the points already drawn.
    feed.Add("TXF1", 2, 9, StatsTick{10 * 3600 + 60, 105, 0, 900, 0});
    ASSERT_TRUE(key.KNSDataNotify(5, (LPARAM)p.data()));
    wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)p.data()), TRUE);
    ASSERT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    EXPECT_EQ(CRect(0, 0, 600, 400), rcUpdate);
}

TEST_F(BuySellPower, AnIndexHasThreeLinesAndOtherTypesShowTheMissingText)
{
    AddSymbol("TSE", 2, 9001330);
    feed.AddList("TSE", 2, 3, 28);
    Open("TSE");
    std::vector<UINT> texts;
    std::vector<int> colors;
    wnd.GetLegendItems(texts, colors);
    EXPECT_EQ(std::vector<UINT>({40431, 40432, 40433}), texts);
    EXPECT_EQ(13 * 3600 + 40 * 60, wnd.GetSessionEnd(0)) << "padded by 10";
    wnd.DestroyWindow();

    CTickBAChartWnd other;
    AddSymbol("BOND", 27, 9001330);
    CStockKey bond;
    ASSERT_TRUE(bond.Setup("BOND", 1, NULL, "ovkTALOR"));
    pane.pKey = &bond;
    other.SetOwnerPane(&pane);
    ASSERT_TRUE(other.CreateInPane(&parent, 11));
    other.MoveWindow(0, 0, 600, 400);
    other.OnShow(TRUE);
    // The tick set is 1 for the listed stock, 2 for the futures and -1 for a type without the
    // chart.
    EXPECT_EQ(-1, other.GetTickSet());
    EXPECT_NE(-1, other.GetPaintedText().Find("本商品無買賣力"));
    // Locals are destroyed in reverse order, bond before other, so the window is closed here while
    // its key still exists.
    other.DestroyWindow();
}

} // namespace
