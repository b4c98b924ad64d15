// The minute chart's real-time indicator panel: the series it builds per chosen type, the tick
// lists it subscribes, the panel scale, grid values and labels, the mapping and the drawing.
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "RealtimeIndicator.h"
#include "TickChartTestScene.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A series whose points the test gives: (time, value 1, value 2); one-line series take value 1
// as value 3.
class CGivenSeries : public CRealtimeIndicatorSeries
{
public:
    // Each point needs at least a time and one value, since p[0] and p[1] are read unchecked; a
    // missing second value becomes 0. Whether the range is fixed follows from the code, so a test
    // picks the scaling rule through nCode.
    CGivenSeries(int nCode, int nLines, std::vector<std::vector<double>> points)
        : CRealtimeIndicatorSeries(nCode, nLines, CRealtimeIndicatorSeries::IsFixedRangeCode(nCode))
    {
        for (const auto& p : points) {
            RealtimeIndicatorPoint pt = {(INT32)p[0], 0, 0, p[1], p.size() > 2 ? p[2] : 0, p[1]};
            m_points.push_back(pt);
        }
    }
};

// Scripts a symbol and its trades into the feed, opens the chart on them and lets a test swap in a
// hand-made series. The feed has to be filled before Open; FitLines, Give and Levels need the open
// window.
class IndicatorPanel : public CTickChartWndStage
{
protected:
    void SetUp() override
    {
        // The panel is switched on with type 2 before a window exists, so Open already builds a
        // series. A test wanting another type calls SetInd before Open.
        StartChart(820, 2);
        pane.mode.SetShowInd(1);
        pane.mode.SetInd(2);
    }
    void AddSymbol(const char* id, int nType)
    {
        AddTickSymbol(feed, id, nType);
        feed.symbols[id].nSession0 = 9001330;
        feed.symbols[id].nSession1 = -1;
        EditHeader2(feed, id, [&](RTHeader2& h) { h.p.nTradingDate = kChartToday; });
    }
    void AddTrade(const char* id, int nTime, int nPrice, int nVolume, char side)
    {
        feed.Add(id, 1, 1, TradeTick(nTime, nPrice, nVolume, side));
    }
    // The default height of 800 leaves the panel at least five grid lines, which several tests
    // assert before they check their numbers.
    void Open(const char* id, int cx = 600, int cy = 800) { CTickChartWndStage::Open(id, cx, cy); }
    // The row height of one grid line in the chart font.
    int LineHeight()
    {
        CClientDC dc(&wnd);
        // Integer arithmetic: a text 15 pixels high gives 15 * 108 / 100 = 16.
        return wnd.GetChartFont()->GetTextExtent(&dc, "0").cy * 108 / 100;
    }
    // Sizes the window so that exactly n grid lines fit the panel.
    void FitLines(int n)
    {
        const int h = LineHeight();
        ASSERT_GT(h, 0);
        // CalcLayout only yields rectangles for a trial height, so the window moves once, at the
        // first height that fits. Heights without a valid layout are skipped. The grid is not
        // recomputed here: callers run CalcIndicatorGrid or Give afterwards.
        for (int cy = 80; cy < 2000; ++cy) {
            CRect r[TCR_COUNT];
            if (!wnd.CalcLayout(NULL, CRect(0, 0, 600, cy), r))
                continue;
            if (r[TCR_INDICATOR].Height() / h == n) {
                wnd.MoveWindow(0, 0, 600, cy);
                return;
            }
        }
        // FAIL leaves only this helper; the calling test goes on with the window at its old size.
        FAIL() << "no height fits " << n << " lines";
    }
    // Puts a series into the chart and computes its panel scale over all points.
    void Give(CGivenSeries* pSeries)
    {
        // The order matters: the range comes from the series, the grid from the range, and the
        // label step may still rewrite grid values. Nothing in these tests deletes the series
        // after handing it over.
        wnd.SetIndicatorSeries(pSeries);
        ASSERT_TRUE(wnd.UpdateIndicatorRange(NULL, NULL));
        wnd.CalcIndicatorGrid(NULL);
        wnd.CalcIndicatorLabelWidth(NULL, &key);
    }
    std::vector<double> Levels()
    {
        // Five values are copied whatever the number of grid lines; unused places are expected to
        // hold 0, as in {50, 0, 0, 0, 0}.
        return std::vector<double>(wnd.GetIndicatorLevels(), wnd.GetIndicatorLevels() + 5);
    }
};

// Times are seconds since midnight: 9 * 3600 = 32400 is 09:00, and adding 60 gives the next
// minute.
const int T0 = 9 * 3600;

TEST_F(IndicatorPanel, ARatioTypeScalesZeroToHundredWithFiveGridValuesOnATallPanel)
{
    AddSymbol("2330.TW", 1);
    AddTrade("2330.TW", T0, 590, 5, '2');
    AddTrade("2330.TW", T0 + 60, 591, 3, '2');
    AddTrade("2330.TW", T0 + 120, 590, 4, '1');
    Open("2330.TW");
    ASSERT_TRUE(wnd.HasIndicatorPanel());
    CRealtimeIndicatorSeries* pSeries = wnd.GetIndicatorSeries();
    ASSERT_TRUE(pSeries != NULL);
    EXPECT_EQ(2, pSeries->GetCode());
    EXPECT_EQ(1, pSeries->GetLineCount());
    EXPECT_TRUE(wnd.IsRatioIndicator());
    ASSERT_EQ(3, pSeries->GetCount());
    // 100 * 3 / (3 + 4) = 42.86: the volume of side '2' against both sides, without the first
    // trade. Counting its 5 would give 8 of 12, or 66.67.
    EXPECT_NEAR(300.0 / 7, pSeries->GetPoints()[2].dValue3, 1e-9);
    EXPECT_EQ(100, wnd.GetIndicatorMax());
    EXPECT_EQ(0, wnd.GetIndicatorMin());
    EXPECT_GE(Area(TCR_INDICATOR).Height() / LineHeight(), 5);
    EXPECT_EQ(std::vector<double>({0, 25, 50, 75, 100}), Levels());
    EXPECT_GT(wnd.GetIndicatorLabelWidth(), 0);

    // Fewer lines: 0, 50, 100, then 50 alone.
    FitLines(3);
    wnd.CalcIndicatorGrid(NULL);
    EXPECT_EQ(std::vector<double>({0, 50, 100, 0, 0}), Levels());
    FitLines(2);
    wnd.CalcIndicatorGrid(NULL);
    EXPECT_EQ(std::vector<double>({50, 0, 0, 0, 0}), Levels());
}

TEST_F(IndicatorPanel, ASeriesFromPointThreeToTwoPointSixOnThreeLinesGetsZeroToThree)
{
    AddSymbol("2330.TW", 1);
    AddTrade("2330.TW", T0, 590, 5, '2');
    Open("2330.TW");
    FitLines(3);
    // The scale widens outward from 0.3 and 2.6 to whole numbers, so no point falls outside the
    // panel.
    Give(new CGivenSeries(37, 1, {{T0, 0.3}, {T0 + 60, 2.6}, {T0 + 120, 1.0}}));
    EXPECT_EQ(3, wnd.GetIndicatorMax());
    EXPECT_EQ(0, wnd.GetIndicatorMin());
}

TEST_F(IndicatorPanel, TypesNineThirtyOneAndThirtyThreeKeepTheirRoundedSpan)
{
    AddSymbol("TSE.TW", 2);
    AddTrade("TSE.TW", T0, 590, 5, '2');
    Open("TSE.TW");
    // The expected numbers below belong to a panel with room for five lines, so a smaller one
    // stops the test here.
    ASSERT_GE(Area(TCR_INDICATOR).Height() / LineHeight(), 5);
    // 0..900: base step 40, B = 160, rounded span r = 1120; the others widen to 2 x B x 4.
    struct Case
    {
        int nType;
        double dMax;
    } cases[] = {{9, 1120}, {31, 1120}, {33, 1120}, {1, 1280}, {34, 1280}};
    for (const Case& c : cases) {
        // The second values, 100 and 200, lie inside 0 to 900, so they cannot change the expected
        // span.
        Give(new CGivenSeries(c.nType, 2, {{T0, 0, 100}, {T0 + 60, 900, 200}}));
        EXPECT_EQ(c.dMax, wnd.GetIndicatorMax()) << c.nType;
        EXPECT_EQ(0, wnd.GetIndicatorMin()) << c.nType;
    }
    // Below zero the top is rounded up to B and the span taken down from it.
    Give(new CGivenSeries(9, 2, {{T0, -50, 100}, {T0 + 60, 850, 200}}));
    // 850 rounds up to 6 x 160 = 960, and the bottom lies 8 x 160 = 1280 lower, at -320, which
    // still takes in -50.
    EXPECT_EQ(960, wnd.GetIndicatorMax());
    EXPECT_EQ(-320, wnd.GetIndicatorMin());
}

TEST_F(IndicatorPanel, TwoEqualWholeNumberGridTextsCollapseOntoTheFirst)
{
    AddSymbol("TSE.TW", 2);
    AddTrade("TSE.TW", T0, 590, 5, '2');
    Open("TSE.TW");
    ASSERT_GE(Area(TCR_INDICATOR).Height() / LineHeight(), 5);
    wnd.SetIndicatorSeries(new CGivenSeries(9, 2, {{T0, 0, 1}, {T0 + 60, 3, 2}}));
    // The scale is set by hand to keep it at exactly 0 to 3. Five steps of 3 / 5 = 0.6 start at 0,
    // so the top value 3 is not itself a grid value.
    wnd.SetIndicatorScale(3, 0);
    wnd.CalcIndicatorGrid(NULL);
    const double before[] = {0, 0.6, 1.2, 1.8, 2.4};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(before[i], Levels()[i], 1e-9) << i;
    // This call changes the levels as well as measuring them: 0.6 and 1.2 both read "1" and become
    // 1, 1.8 and 2.4 both read "2" and become 2.
    wnd.CalcIndicatorLabelWidth(NULL, &key);
    // "0", "1", "1", "2", "2": the repeats take the value before them.
    EXPECT_EQ(std::vector<double>({0, 1, 1, 2, 2}), Levels());
}

TEST_F(IndicatorPanel, TheShownPointsRunFromTheFirstToTheLastWithATime)
{
    AddSymbol("2330.TW", 1);
    AddTrade("2330.TW", T0, 590, 5, '2');
    Open("2330.TW");
    // The untimed points carry 5, 9 and 7, all above the timed values, so any of them leaking into
    // the range would raise the top. The 9 sits between the two timed points, at index 2.
    wnd.SetIndicatorSeries(new CGivenSeries(37, 1, {{0, 5}, {T0, 1}, {0, 9}, {T0 + 60, 2}, {0, 7}}));
    int nFirst = -1, nLast = -1;
    ASSERT_TRUE(wnd.GetIndicatorRange(nFirst, nLast));
    EXPECT_EQ(1, nFirst);
    EXPECT_EQ(3, nLast);
    // The points without a time stay out of the range: 1..2.
    ASSERT_TRUE(wnd.UpdateIndicatorRange(NULL, NULL));
    EXPECT_EQ(2, wnd.GetIndicatorSeries()->GetTop());
    EXPECT_EQ(1, wnd.GetIndicatorSeries()->GetBottom());
    // No point with a time: nothing shown.
    wnd.SetIndicatorSeries(new CGivenSeries(37, 1, {{0, 5}}));
    // Having no timed point and having no series both return FALSE, so callers must test the
    // result before using the two indexes.
    EXPECT_FALSE(wnd.GetIndicatorRange(nFirst, nLast));
    wnd.SetIndicatorSeries(NULL);
    EXPECT_FALSE(wnd.GetIndicatorRange(nFirst, nLast));
}

TEST_F(IndicatorPanel, NamesAndUnitsOfTheTypes)
{
    CString s;
    ASSERT_TRUE(CTickChartWnd::GetIndicatorName(2, s));
    // The comparison is byte for byte, so this source has to be compiled in the same character set
    // as the names it checks.
    EXPECT_STREQ("內外盤成交比", s);
    ASSERT_TRUE(CTickChartWnd::GetIndicatorName(44, s));
    EXPECT_STREQ("內含值", s);
    ASSERT_TRUE(CTickChartWnd::GetIndicatorName(62, s));
    EXPECT_STREQ("時間價值", s);
    // 0 and 63 lie just outside the numbers that have a name; 62 is still accepted above.
    EXPECT_FALSE(CTickChartWnd::GetIndicatorName(0, s));
    EXPECT_FALSE(CTickChartWnd::GetIndicatorName(63, s));
    struct Case
    {
        int nType, nSymbolType;
        const char* unit;
    } cases[] = {{2, 1, "%"},      {2, 21, ""},     {55, 9, "%"},    {45, 2, "萬筆"}, {45, 1, "筆"},
                 {47, 6, "口"},    {31, 2, "家"},   {36, 3, "%"},   {17, 2, "張"},   {1, 3, "萬張"},
                 {1, 9, "口"},     {1, 1, "張"},    {57, 9, ""},     {44, 9, ""}};
    for (const Case& c : cases) {
        // The unit depends on both numbers: type 45 differs between symbol types 2 and 1. As s
        // keeps the previous text, the empty cases also check that it gets cleared, such as {2,
        // 21} right after "%".
        CTickChartWnd::GetIndicatorUnit(c.nType, c.nSymbolType, s);
        EXPECT_STREQ(c.unit, s) << c.nType << "/" << c.nSymbolType;
    }
    EXPECT_EQ(1, CTickChartWnd::GetRatioPartnerType(2));
    EXPECT_EQ(49, CTickChartWnd::GetRatioPartnerType(50));
    // A type can be its own partner, as 36 is, while 0 means there is none.
    EXPECT_EQ(36, CTickChartWnd::GetRatioPartnerType(36));
    EXPECT_EQ(0, CTickChartWnd::GetRatioPartnerType(1));
}

TEST_F(IndicatorPanel, ValuesMapToRowsInsideThePanel)
{
    AddSymbol("2330.TW", 1);
    AddTrade("2330.TW", T0, 590, 5, '2');
    Open("2330.TW");
    const CRect rc(0, 100, 50, 201); // rows 100..200
    wnd.SetIndicatorScale(100, 0);
    struct Case
    {
        double v;
        int y;
    } cases[] = {{0, 200}, {100, 100}, {50, 150}, {150, 100}, {-20, 200}, {33, 167}};
    for (const Case& c : cases)
        EXPECT_EQ(c.y, wnd.IndicatorToY(c.v, rc)) << c.v;
    EXPECT_EQ(50, wnd.YToIndicator(150, rc));
    EXPECT_EQ(100, wnd.YToIndicator(100, rc));
    // An empty span must not lead to a division by zero: the value goes to the top row, and a row
    // gives back the single value 7.
    wnd.SetIndicatorScale(7, 7);
    EXPECT_EQ(100, wnd.IndicatorToY(7, rc));
    EXPECT_EQ(7, wnd.YToIndicator(180, rc));
}

TEST_F(IndicatorPanel, TheChosenTypesTickListsAreSubscribedAndItsSeriesBuilt)
{
    AddSymbol("TSE.TW", 2);
    AddTrade("TSE.TW", T0, 590, 5, '2');
    feed.AddList("TSE.TW", 8, 15, 20);
    // The choice has to be made before Open for tick set 8 to be asked for while opening. That
    // list has no records here, yet a series is still expected.
    pane.mode.SetInd(5);
    Open("TSE.TW");
    EXPECT_NE(feed.added.end(), std::find(feed.added.begin(), feed.added.end(), 8));
    ASSERT_TRUE(wnd.GetIndicatorSeries() != NULL);
    EXPECT_EQ(5, wnd.GetIndicatorSeriesType());
    EXPECT_EQ(2, wnd.GetIndicatorSeries()->GetLineCount());
    // Another choice takes effect through the dialog's path; hiding the panel drops the series.
    pane.mode.SetInd(2);
    // SetInd alone changes only the mode; this call brings the chart's series in line with it. The
    // series is fetched anew after each change because an earlier pointer may be gone.
    wnd.ApplyIndicatorChoice();
    EXPECT_EQ(2, wnd.GetIndicatorSeriesType());
    wnd.OnShow(FALSE);
    EXPECT_TRUE(wnd.GetIndicatorSeries() == NULL);
}

TEST_F(IndicatorPanel, NewTradesExtendTheSeries)
{
    AddSymbol("2330.TW", 1);
    AddTrade("2330.TW", T0, 590, 5, '2');
    AddTrade("2330.TW", T0 + 60, 591, 3, '2');
    Open("2330.TW");
    ASSERT_EQ(2, wnd.GetIndicatorSeries()->GetCount());
    AddTrade("2330.TW", T0 + 120, 590, 4, '1');
    // Both calls below receive a bare pointer into this buffer, so it has to outlive them.
    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});
    // The key takes in the new tick first and reports whether anything changed; the window is told
    // second, with that result.
    const BOOL bChanged = key.OnKNSDataNotify(KNN_TICKCHANGE, (LPARAM)payload.data());
    wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), bChanged);
    MSG msg;
    // The test runs no message loop, so the window's own tick messages are taken from the queue
    // and dispatched by hand. Other messages stay queued.
    while (::PeekMessage(&msg, wnd.m_hWnd, WM_TICKCHART_TICKS, WM_TICKCHART_TICKS, PM_REMOVE))
        ::DispatchMessage(&msg);
    ASSERT_EQ(3, wnd.GetIndicatorSeries()->GetCount());
    EXPECT_EQ(4, wnd.GetIndicatorSeries()->GetPoints()[2].dValue2);
}

TEST_F(IndicatorPanel, ThePanelDrawsItsLineTitleGridAndLabels)
{
    AddSymbol("2330.TW", 1);
    // 40 trades with varying prices, volumes and sides keep the ratio line moving. At m = 50 the
    // trade is 595 x 3 on side '2', as 10 % 3 is 1.
    for (int m = 0; m < 200; m += 5)
        AddTrade("2330.TW", T0 + m * 60, 585 + (m / 5) % 11, 2 + m % 7, (m / 5) % 3 == 0 ? '1' : '2');
    Open("2330.TW");
    const CString strPainted = wnd.GetPaintedText();
    EXPECT_NE(-1, strPainted.Find("內外盤成交比")) << strPainted;
    // The leading line break demands a text that begins with 75, so a number merely ending in 75
    // does not match.
    EXPECT_NE(-1, strPainted.Find("\n75")) << strPainted;
    // The canvas has the window's size, so the panel rectangle taken from the window also fits the
    // printed picture.
    CDibCanvas canvas(600, 800);
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect rcInd = Area(TCR_INDICATOR);
    EXPECT_GT(canvas.Count(rcInd, SceneColor(76)), 40) << "the line";
    CRect rcTitle(rcInd.left, rcInd.top, rcInd.left + 120, rcInd.top + 20);
    EXPECT_GT(canvas.Count(rcTitle, SceneColor(22)), 10) << "the title";
}

} // namespace
