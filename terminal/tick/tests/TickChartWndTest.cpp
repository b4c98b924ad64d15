// The minute chart: its mode state, sessions and layout, the price and volume scales, tick-by-tick
// geometry and lookups, the drawing read back from a 32-bit DIB, and its repaints on data.
#include "QuoteNotice.h"
#include "TickChartTestScene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every test here runs on this fixture. It fills the simulated feed first, opens the chart on one
// symbol, then either calls the window's calculations directly or draws into a memory canvas and
// counts pixels by colour. Mode settings made before Open take effect with it; later changes need
// UpdateModeState, a rebuild call, a print or a notice.
class MinuteChart : public CTickChartWndStage
{
protected:
    void SetUp() override { StartChart(420, 1); }
    // A symbol of the type with sessions, previous close and limits (0 for none).
    void AddSymbol(const char* id, int nType, INT32 nSession0 = 9001330, INT32 nSession1 = -1, int nPreClose = 590,
                   int nUp = 649, int nDown = 531)
    {
        AddTickSymbol(feed, id, nType);
        // A session packs start and end as HHMM digits: 9001330 / 10000 = 900 and 9001330 % 10000
        // = 1330, so 9:00 to 13:30. The default -1 for the second one means there is none.
        feed.symbols[id].nSession0 = nSession0;
        feed.symbols[id].nSession1 = nSession1;
        EditHeader2(feed, id, [&](RTHeader2& h) {
            h.p.nPreClose = nPreClose;
            // Comparison symbols are drawn only when their trading date fits, so all symbols start
            // out with the same date.
            h.p.nTradingDate = kChartToday;
            // The default limits are exactly 10% around the default close: 590 x 1.1 = 649 and 590
            // x 0.9 = 531.
            h.nUpLimit = nUp;
            h.nDownLimit = nDown;
        });
    }
    void AddTick(const char* id, int nTime, int nPrice, int nVolume)
    {
        // This changes only the feed. An open window learns of the tick through a notice, so tests
        // that add ticks after Open also call NotifyTicks.
        feed.Add(id, 1, 1, TradeTick(nTime, nPrice, nVolume, '1'));
    }
    void Open(const char* id, int cx = 600, int cy = 400)
    {
        CTickChartWndStage::Open(id, cx, cy);
        // A fatal assertion in a helper leaves only that helper, so the window is queried only if
        // the base call got through.
        if (!HasFatalFailure())
            EXPECT_EQ(1, wnd.GetDlgCtrlID());
    }
};

// ---------------------------------------------------------------------------------------------
// Mode state

struct MinuteChartModeCase
{
    const char* id;
    int nType;
    int nChart;
    int nVolume;
    BOOL bTickByTick;
    // Expected layout: 0 has no volume area, 1 a panel of its own, 2 volume drawn over the price
    // area. It is one less than the Volume setting, except for a type without volume, which gives
    // 0 whatever is set.
    int nVolumeLayout;
};

TEST_F(MinuteChart, ModeStateFollowsTheSettingsAndTheSymbolType)
{
    const MinuteChartModeCase cases[] = {
        {"USD.FX", 17, 1, 1, TRUE, 0},  // by symbol: type 17 tick by tick
        {"TWD.FX", 17, 1, 1, FALSE, 0}, // except TWD.FX
        {"twd.fx", 17, 1, 1, FALSE, 0}, // compared upper-cased
        {"USD.FX", 17, 2, 1, FALSE, 0}, // Chart 2: time mode
        {"2330.TW", 1, 3, 1, TRUE, 0},  // Chart 3: tick by tick
        {"TSE.TW", 2, 2, 2, FALSE, 1},  // an index: separate panel
        {"TSE.TW", 2, 2, 3, FALSE, 2},  // overlaid
        {"5.TW", 5, 2, 2, FALSE, 0},    // a type without volume
        {"2330.TW", 1, 2, 1, FALSE, 0}, // Volume 1: none
    };
    // The feed holds all symbols before any key is set up. Ids that occur in several cases have
    // the same type in each, so registering them again changes nothing that matters here.
    for (const MinuteChartModeCase& c : cases) {
        AddSymbol(c.id, c.nType);
    }
    Open("2330.TW");
    for (const MinuteChartModeCase& c : cases) {
        CStockKey k;
        ASSERT_TRUE(k.Setup(c.id, 1, NULL, "ovkTALOR"));
        k.UpdateQuote();
        // The window takes the symbol from the pane, so swapping this pointer is enough to test
        // another type without reopening the chart.
        pane.pKey = &k;
        pane.mode.SetChart(c.nChart);
        pane.mode.SetVolume(c.nVolume);
        ASSERT_TRUE(wnd.UpdateModeState());
        EXPECT_EQ(c.bTickByTick, wnd.IsTickByTick()) << c.id << " Chart " << c.nChart;
        EXPECT_EQ(c.nVolumeLayout, wnd.GetVolumeLayout()) << c.id << " Volume " << c.nVolume;
        // k ends with this iteration, so the pane goes back to the fixture's key, which outlives
        // the loop.
        pane.pKey = &key;
    }
    pane.pKey = NULL;
    EXPECT_FALSE(wnd.UpdateModeState()) << "without a stock data object";
    EXPECT_EQ(0, wnd.GetVolumeLayout());
}

// ---------------------------------------------------------------------------------------------
// Sessions and layout

TEST_F(MinuteChart, SessionTableTakesThePadOnlyAfterTheLastSession)
{
    AddSymbol("2330.TW", 1, 9001330);
    AddSymbol("2331.TW", 1, 9001330, 14001700);
    Open("2330.TW");
    // Slots 0 and 1 hold the two session starts, slots 2 and 3 the matching ends, in seconds since
    // midnight: 9 x 3600 = 32400.
    EXPECT_EQ(32400, wnd.GetSession(0));
    EXPECT_EQ(48600 + 420, wnd.GetSession(2)) << "pad 7 minutes";
    // A missing second session leaves both of its slots at 0, and the pad then belongs to the
    // first end.
    EXPECT_EQ(0, wnd.GetSession(1));
    EXPECT_EQ(0, wnd.GetSession(3));
    CStockKey k;
    ASSERT_TRUE(k.Setup("2331.TW", 1, NULL, "ovkTALOR"));
    ASSERT_TRUE(wnd.BuildSessionTable(&k, &pane.mode));
    // With a second session the first end stays at 13.5 x 3600 = 48600, unpadded; the 420 seconds
    // move to the second end, 17 x 3600 = 61200.
    EXPECT_EQ(48600, wnd.GetSession(2));
    EXPECT_EQ(50400, wnd.GetSession(1));
    EXPECT_EQ(61200 + 420, wnd.GetSession(3));
    pane.mode.SetShowBenchmark(1);
    // The pad is worked out while the table is built, so a changed comparison setting shows only
    // after another build.
    ASSERT_TRUE(wnd.BuildSessionTable(&k, &pane.mode));
    EXPECT_EQ(61200 + 600, wnd.GetSession(3)) << "pad 10 minutes with comparison symbols";
}

TEST_F(MinuteChart, TimesBetweenSessionsSitAtTheFirstSessionsEndAndAnUnbuiltTableAtTheLeft)
{
    // No symbol and no session table: each time must fall on the left edge instead of being scaled
    // by an empty trading day.
    CTickChartWnd fresh;
    const CRect rc(10, 0, 510, 100);
    for (int t : {0, ChartClock(9, 0), ChartClock(12, 30), 86399})
        EXPECT_EQ(10, fresh.TimeToX(rc, t)) << t;
    // The arguments run in time order, start and end of the first session, then of the second.
    // GetSession numbers them differently, with both starts before both ends.
    fresh.SetSessions(ChartClock(8, 45), ChartClock(12, 0), ChartClock(13, 30), ChartClock(13, 45));
    // The break takes up no width of its own, so 12:30 shares the column of 12:00.
    EXPECT_EQ(fresh.TimeToX(rc, ChartClock(12, 0)), fresh.TimeToX(rc, ChartClock(12, 30)));
    EXPECT_EQ(10, fresh.TimeToX(rc, ChartClock(8, 0))) << "before the first session";
    // The right edge of a CRect is exclusive: 500 columns run from 10 to 509, and the last
    // session's end takes the last one.
    EXPECT_EQ(509, fresh.TimeToX(rc, ChartClock(13, 45))) << "10 + 499";
    EXPECT_LT(fresh.TimeToX(rc, ChartClock(12, 0)), fresh.TimeToX(rc, ChartClock(13, 31)));
    // The inverse lands in the right session.
    EXPECT_EQ(ChartClock(8, 45), fresh.XToTime(10, rc));
    EXPECT_EQ(ChartClock(13, 45), fresh.XToTime(509, rc));
    const int xBreak = fresh.TimeToX(rc, ChartClock(12, 0));
    // Two columns past the end of the first session the inverse must already give a time of the
    // second, never one inside the break.
    EXPECT_GE(fresh.XToTime(xBreak + 2, rc), ChartClock(13, 30));
    fresh.SetSessions(0, 0, 0, 0);
    EXPECT_EQ(10, fresh.TimeToX(rc, ChartClock(10, 0))) << "a table that holds no time";
}

TEST_F(MinuteChart, AVolumePanelWithTheIndicatorSplitsAHundredRows56_22_22)
{
    AddSymbol("2330.TW", 1);
    pane.mode.SetVolume(2);
    pane.mode.SetShowInd(1);
    Open("2330.TW", 600, 300);
    ASSERT_EQ(1, wnd.GetVolumeLayout());
    ASSERT_TRUE(wnd.HasIndicatorPanel());
    CRect r[TCR_COUNT];
    CRect rcClient(0, 0, 600, 300);
    ASSERT_TRUE(wnd.CalcLayout(NULL, rcClient, r));
    // The rows outside the plot keep their height, so the client can be corrected by the
    // difference. If the first layout gave a plot of 260 rows, the client would go from 300 to 140
    // rows and the plot to 100.
    rcClient.bottom += 100 - r[TCR_PLOT].Height();
    ASSERT_TRUE(wnd.CalcLayout(NULL, rcClient, r));
    ASSERT_EQ(100, r[TCR_PLOT].Height());
    // The three heights add up to 56 + 22 + 22 = 100, so no row is lost to rounding, and the edge
    // checks below show that the areas touch without a gap.
    EXPECT_EQ(56, r[TCR_PRICE].Height());
    EXPECT_EQ(22, r[TCR_VOLUME].Height());
    EXPECT_EQ(22, r[TCR_INDICATOR].Height());
    EXPECT_EQ(r[TCR_PRICE].bottom, r[TCR_VOLUME].top);
    EXPECT_EQ(r[TCR_VOLUME].bottom, r[TCR_INDICATOR].top);
    EXPECT_EQ(r[TCR_PLOT].bottom, r[TCR_INDICATOR].bottom);
    // The label column's rectangles end h/2 below their areas, right-aligned in one column.
    EXPECT_EQ(r[TCR_PRICE_LABELS].right, r[TCR_VOLUME_LABELS_LEFT].right);
    EXPECT_EQ(r[TCR_PRICE_LABELS].bottom, r[TCR_VOLUME_LABELS_LEFT].top);
    EXPECT_EQ(r[TCR_PLOT].left, r[TCR_PRICE_LABELS].right + 3);
    // The hit test names the areas of the window's own layout.
    const CRect rcPrice = Area(TCR_PRICE), rcVolume = Area(TCR_VOLUME), rcInd = Area(TCR_INDICATOR);
    EXPECT_EQ(2, wnd.HitTestArea(rcPrice.CenterPoint().x, rcPrice.CenterPoint().y));
    EXPECT_EQ(3, wnd.HitTestArea(rcVolume.CenterPoint().x, rcVolume.CenterPoint().y));
    EXPECT_EQ(4, wnd.HitTestArea(rcInd.CenterPoint().x, rcInd.CenterPoint().y));
    // The codes are 2 for price, 3 for volume, 4 for the indicator and 0 for a point outside them.
    EXPECT_EQ(0, wnd.HitTestArea(1, 1));
}

TEST_F(MinuteChart, OverlaidVolumeTakesTheLowerHalfAndARightLabelColumn)
{
    AddSymbol("TSE.TW", 2);
    pane.mode.SetVolume(3);
    Open("TSE.TW");
    ASSERT_EQ(2, wnd.GetVolumeLayout());
    const CRect rcPrice = Area(TCR_PRICE), rcVolume = Area(TCR_VOLUME), rcRight = Area(TCR_VOLUME_LABELS_RIGHT);
    // Both areas end on the same row, so the volume lies inside the price area and does not
    // shorten it.
    EXPECT_EQ(rcPrice.bottom, rcVolume.bottom);
    EXPECT_FALSE(rcRight.IsRectEmpty());
    EXPECT_GT(rcRight.left, rcPrice.right) << "the right column lies right of the plot";
    // Where the two areas overlap the hit test returns a code of its own, 5, instead of choosing
    // price or volume.
    EXPECT_EQ(5, wnd.HitTestArea(rcVolume.CenterPoint().x, rcVolume.bottom - 2)) << "price and volume";
}

TEST_F(MinuteChart, APlotNarrowerThanThreeLabelHeightsDrawsOnlyItsBackground)
{
    AddSymbol("2330.TW", 1);
    AddTick("2330.TW", ChartClock(9, 1), 595, 3);
    Open("2330.TW");
    CFontEntry* pFont = wnd.GetChartFont();
    ASSERT_TRUE(pFont != NULL);
    // The limit depends on the font, so the test measures the chart's own font rather than
    // assuming a pixel size.
    const int h = pFont->GetTextExtent(NULL, "00:00").cy;
    const int m = pFont->GetTextExtent(NULL, "0.").cx;
    // This is the plot width wanted plus the columns the layout takes beside it. With h = 14 and m
    // = 9 the plot gets 41 columns, one short of 3 x 14, and the client 41 + 2 + 9 = 52.
    const int cx = 3 * h - 1 + 2 + m;
    wnd.MoveWindow(0, 0, cx, 200);
    CRect r[TCR_COUNT];
    ASSERT_TRUE(wnd.CalcLayout(NULL, CRect(0, 0, cx, 200), r));
    ASSERT_EQ(3 * h - 1, r[TCR_PLOT].Width());
    // Index 0 is the plot itself, which keeps its size; the areas and label columns after it must
    // all be empty.
    for (int i = 1; i < TCR_COUNT; ++i)
        EXPECT_TRUE(r[i].IsRectEmpty()) << "rectangle " << i;
    CDibCanvas canvas(cx, 200);
    wnd.PrintDraw(canvas.DC(), 1);
    // The two counts together make up cx x 200, the whole canvas, so a single pixel in a third
    // colour fails one of them.
    EXPECT_EQ(r[TCR_PLOT].Width() * r[TCR_PLOT].Height(), canvas.Count(SceneColor(41)));
    EXPECT_EQ(cx * 200 - r[TCR_PLOT].Width() * r[TCR_PLOT].Height(), canvas.Count(SceneColor(20)))
        << "nothing but the two backgrounds";
}

// ---------------------------------------------------------------------------------------------
// Price scale

struct MinuteChartRangeCase
{
    const char* what;
    int nType;
    // 2 asks for the limit band and 3 for percentage steps around the previous close.
    int nYScale;
    int nPreClose, nUp, nDown;
    std::vector<int> ticks;
    int nMax, nMin; // 0: checked by the case's own rule below
};

TEST_F(MinuteChart, PriceRangeFollowsTheScaleModeAndTheSymbolCategory)
{
    // In the index cases the step is the first one shown to hold the move: 300 of 10000 is 3% and
    // gives 10000 +/- 500, 100 is 1% and gives 10000 +/- 200. The padded case relies on truncating
    // division: 120 x 1005 / 1000 = 120 and 100 x 995 / 1000 = 99.
    const MinuteChartRangeCase cases[] = {
        {"a 3% move of an index takes the 5% step", 2, 3, 10000, 0, 0, {10300}, 10500, 9500},
        {"a 1% move takes the 2% step", 2, 3, 10000, 0, 0, {9900}, 10200, 9800},
        {"the limit band of a listed stock", 1, 2, 590, 649, 531, {595}, 649, 531},
        {"a one-tick rise of a padded type", 5, 3, 100, 0, 0, {120}, 120 * 1005 / 1000, 100 * 995 / 1000},
        {"type 17 widened by half a step on each side", 17, 1, 1002, 0, 0, {1004}, 1015, 995},
    };
    int n = 0;
    for (const MinuteChartRangeCase& c : cases) {
        // Ids come from the position in the table, and the second loop counts again from 0 to find
        // the same symbols, so both loops must run in the same order.
        const std::string id = "R" + std::to_string(n++);
        AddSymbol(id.c_str(), c.nType, 9001330, -1, c.nPreClose, c.nUp, c.nDown);
        for (int p : c.ticks)
            AddTick(id.c_str(), ChartClock(9, 5), p, 1);
    }
    Open("R0");
    n = 0;
    for (const MinuteChartRangeCase& c : cases) {
        const std::string id = "R" + std::to_string(n++);
        CStockKey k;
        ASSERT_TRUE(k.Setup(id.c_str(), 1, NULL, "ovkTALOR"));
        k.UpdateQuote();
        // The window did not open this key, so its header and ticks are loaded by hand before the
        // range is calculated from them.
        k.UpdateTick(1, 0, 0);
        pane.pKey = &k;
        pane.mode.SetYScale(c.nYScale);
        // Time mode for all cases; with Chart 1 the type 17 symbol would switch to tick by tick.
        pane.mode.SetChart(2);
        wnd.UpdateModeState();
        EXPECT_TRUE(wnd.CalcPriceRange(NULL)) << c.what;
        EXPECT_EQ(c.nMax, wnd.GetPriceMax()) << c.what;
        EXPECT_EQ(c.nMin, wnd.GetPriceMin()) << c.what;
    }
    pane.pKey = &key;
}

TEST_F(MinuteChart, OneTickAtThePreviousCloseGetsASpreadOnEachSide)
{
    AddSymbol("2330.TW", 1);
    AddTick("2330.TW", ChartClock(9, 1), 590, 2);
    pane.mode.SetYScale(3);
    Open("2330.TW");
    // The spread is asked from the key, so the test holds whatever price step applies at 590.
    const INT32 nSpread = key.FindSpread(590, NULL);
    // A lone tick at the previous close spans no range at all. It has to be widened, as a scale
    // needs a maximum above its minimum.
    EXPECT_GE(wnd.GetPriceMax() - 590, nSpread);
    EXPECT_GE(590 - wnd.GetPriceMin(), nSpread);
    EXPECT_EQ(wnd.GetPriceMax() - 590, 590 - wnd.GetPriceMin()) << "symmetric";
    int nKind = 0, nMode = 0;
    ASSERT_TRUE(wnd.GetPriceAxisKind(&key, nKind, nMode));
    EXPECT_EQ(1, nKind) << "a symmetric axis";
}

TEST_F(MinuteChart, LimitModeWithoutLimitPricesUsesTheSymmetricSteps)
{
    AddSymbol("2330.TW", 1, 9001330, -1, 590, 0, 0);
    AddTick("2330.TW", ChartClock(9, 1), 600, 2);
    pane.mode.SetYScale(2);
    Open("2330.TW");
    // 10 above 590 plus a spread needs the 3% step: half = trunc(590 x 0.03) = 17.
    EXPECT_GT(wnd.GetPriceMax(), 600);
    EXPECT_EQ(wnd.GetPriceMax() - 590, 590 - wnd.GetPriceMin());
    // 590 + 17 = 607 goes through the key's own price check, so the expected maximum is what that
    // returns and not a fixed 607.
    EXPECT_EQ(key.CheckUpperPrice(590 + 17), wnd.GetPriceMax());
}

TEST_F(MinuteChart, APriceAtTheReferenceMapsToTheSplitRow)
{
    const CRect rc(0, 0, 100, 101);
    // 101 rows give 100 steps. The reference is 20 below the maximum and 10 above the minimum, so
    // the upper part gets 100 x 20 / 30 = 66 steps.
    const int nSplit = CTickChartWnd::SplitRow(rc, 100, 120, 90, FALSE, 0);
    EXPECT_EQ(66, nSplit) << "100 x 2 / 3";
    // Both parts contain row 66: it is the last row of the upper one, whose bottom is exclusive,
    // and the first of the lower one. A price at the reference therefore lands on the same row
    // from either side.
    const CRect rcUp(0, 0, 100, nSplit + 1), rcLow(0, nSplit, 100, 101);
    EXPECT_EQ(nSplit, CTickChartWnd::PriceToY(100, rcUp, rcLow, 100, 120, 90, FALSE));
    EXPECT_EQ(0, CTickChartWnd::PriceToY(120, rcUp, rcLow, 100, 120, 90, FALSE));
    EXPECT_EQ(100, CTickChartWnd::PriceToY(90, rcUp, rcLow, 100, 120, 90, FALSE));
    EXPECT_EQ(50, CTickChartWnd::SplitRow(rc, 100, 110, 90, FALSE, 0)) << "a symmetric axis splits in the middle";
    EXPECT_DOUBLE_EQ(100, CTickChartWnd::YToPrice(nSplit, rcUp, rcLow, 100, 120, 90, FALSE));
}

TEST_F(MinuteChart, PricesAndVolumesNearTheIntegerLimitsMapInsideTheirAreas)
{
    const CRect rc(0, 10, 50, 111); // 100 rows between top and bottom - 1
    // The span is 2e8, and multiplied by 100 rows it gives 2e10, far beyond 32 bits. The mapping
    // must not form that product in an int.
    const int nMax = 2100000000, nMin = 1900000000;
    EXPECT_EQ(60, CTickChartWnd::PriceToY(2000000000, rc, CRect(), 0, nMax, nMin, TRUE))
        << "110 - 100 x 1e8 / 2e8";
    EXPECT_EQ(10, CTickChartWnd::PriceToY(nMax, rc, CRect(), 0, nMax, nMin, TRUE));
    EXPECT_EQ(110, CTickChartWnd::PriceToY(nMin, rc, CRect(), 0, nMax, nMin, TRUE));
    // Split: the reference near the limit too.
    const CRect rcUp(0, 10, 50, 61), rcLow(0, 60, 50, 111);
    // The upper part has 50 steps for 1e8 of price, and 2050000000 is half way up: 60 - 25 = 35.
    const int y = CTickChartWnd::PriceToY(2050000000, rcUp, rcLow, 2000000000, nMax, nMin, FALSE);
    EXPECT_EQ(35, y);
    // Volumes above 2^31 / area height.
    const double dTop = 50000000;
    // 50000000 x 100 rows is 5e9, so this product needs more than 32 bits as well.
    EXPECT_EQ(10, CTickChartWnd::VolumeToY(dTop, rc, TRUE, dTop));
    EXPECT_EQ(60, CTickChartWnd::VolumeToY(dTop / 2, rc, TRUE, dTop));
    EXPECT_EQ(10, CTickChartWnd::VolumeToY(4e9, rc, TRUE, 4e9));
    // 4e9 is itself above the signed 32-bit limit, which is why volumes are passed as doubles.
    // Three quarters of 100 steps gives 110 - 75 = 35.
    EXPECT_EQ(35, CTickChartWnd::VolumeToY(3e9, rc, TRUE, 4e9));
}

// ---------------------------------------------------------------------------------------------
// Volume

TEST_F(MinuteChart, TicksOfOneMinuteSumIntoOneEntryAndEmptyVolumesAddNone)
{
    AddSymbol("2330.TW", 1);
    // Both ticks fall into 9:01 once the seconds are dropped and add up to 3 + 4 = 7.
    AddTick("2330.TW", ChartClock(9, 1, 5), 591, 3);
    AddTick("2330.TW", ChartClock(9, 1, 59), 592, 4);
    AddTick("2330.TW", ChartClock(9, 2, 10), 592, 0);
    // The marker for a missing volume must be skipped, since adding it as a number would spoil the
    // sum and the maximum.
    AddTick("2330.TW", ChartClock(9, 3, 10), 592, OVSTOCK_NOVALUE);
    AddTick("2330.TW", ChartClock(9, 4, 0), 593, 6);
    pane.mode.SetVolume(2);
    Open("2330.TW");
    ASSERT_TRUE(wnd.BuildMinuteVolumes(&key));
    EXPECT_EQ(std::vector<UINT>({(UINT)ChartClock(9, 1), (UINT)ChartClock(9, 4)}), wnd.GetMinuteTimes());
    EXPECT_EQ(std::vector<UINT>({7, 6}), wnd.GetMinuteVolumes());
    EXPECT_EQ(7, wnd.GetMaxVolume());
    // The time is passed by reference and comes back cut to its minute, 9:01:30 as 9:01:00,
    // together with the index of the entry.
    int t = ChartClock(9, 1, 30), nIndex = -1;
    EXPECT_TRUE(wnd.FindMinute(t, nIndex));
    EXPECT_EQ(ChartClock(9, 1), t);
    EXPECT_EQ(0, nIndex);
    t = ChartClock(9, 2, 30);
    EXPECT_FALSE(wnd.FindMinute(t, nIndex)) << "volume 0 made no minute";
}

TEST_F(MinuteChart, VolumeScalesMapZeroToTheBottomRow)
{
    const CRect rc(0, 0, 40, 101);
    // Zero has no logarithm, so the logarithmic scale (FALSE) needs a rule of its own that puts it
    // on the bottom row.
    EXPECT_EQ(100, CTickChartWnd::VolumeToY(0, rc, FALSE, 1000));
    EXPECT_EQ(0, CTickChartWnd::VolumeToY(1000, rc, FALSE, 1000));
    // log10(100) = 2 of log10(1000) = 3 gives two thirds of the 100 steps, 66 after truncation.
    EXPECT_EQ(34, CTickChartWnd::VolumeToY(100, rc, FALSE, 1000)) << "100 - trunc(100 x 2 / 3)";
    // A top of 0 would leave the scale nothing to divide by; the value stays on the bottom row.
    EXPECT_EQ(100, CTickChartWnd::VolumeToY(0, rc, TRUE, 0)) << "no scale top";
    EXPECT_DOUBLE_EQ(0, CTickChartWnd::YToVolume(100, rc, FALSE, 1000)) << "10^0 reads as 0";
}

TEST_F(MinuteChart, LinearVolumeLevelsOfAThousandAreZeroFiveHundredAndAThousand)
{
    AddSymbol("2330.TW", 1);
    // The single tick makes the largest minute volume exactly 1000, so the scale top needs no
    // rounding up.
    AddTick("2330.TW", ChartClock(9, 1), 591, 1000);
    pane.mode.SetVolume(2);
    pane.mode.SetVolumeScale(1);
    Open("2330.TW", 600, 600);
    double dTop = 0, dStep = 0;
    ASSERT_TRUE(wnd.GetVolumeScale(Area(TCR_VOLUME), TRUE, dTop, dStep));
    EXPECT_EQ(1000, dTop);
    EXPECT_EQ(500, dStep);
    // The levels start at 0 and go up by the step of 500 to the top, in ascending order.
    const int* p = wnd.GetVolumeLevels();
    EXPECT_EQ(0, p[0]);
    EXPECT_EQ(500, p[1]);
    EXPECT_EQ(1000, p[2]);
    EXPECT_GT(wnd.GetVolumeLabelWidth(), 0);
}

// ---------------------------------------------------------------------------------------------
// Tick-by-tick mode and lookups

TEST_F(MinuteChart, BarWidthsFollowTheClientWidth)
{
    // Pairs of client width and expected bar width, chosen at the edges: up to 100 gives 1, 101 to
    // 200 gives 2, and 201 gives 4.
    const int widths[][2] = {{150, 2}, {201, 4}, {100, 1}, {200, 2}, {101, 2}};
    for (const auto& w : widths) {
        wnd.SetBarWidth(w[0]);
        EXPECT_EQ(w[1], wnd.GetBarWidth()) << w[0];
    }
}

TEST_F(MinuteChart, TheFirstBarStaysAtZeroWhileTheTicksFitAndThenFollowsTheNewest)
{
    AddSymbol("USD.FX", 17, 9001330, -1, 300, 0, 0);
    for (int i = 0; i < 50; ++i)
        AddTick("USD.FX", ChartClock(9, 0, i), 300 + i % 5, 1);
    pane.mode.SetChart(1);
    Open("USD.FX", 600, 300);
    ASSERT_TRUE(wnd.IsTickByTick());
    const CRect rcPrice = Area(TCR_PRICE);
    const int w = wnd.GetBarWidth();
    // fit counts the bars the whole area can hold, b those within 80% of it. For an area of 541
    // columns and bars of 4 that is 540 / 4 = 135 and (432 - 1) / 4 = 107.
    const int fit = (rcPrice.Width() - 1) / w;
    const int b = ((rcPrice.Width() - 1) * 80 / 100 - 1) / w;
    // The 50 ticks must fit even into the 80% part, otherwise the first bar would rightly be above
    // 0.
    ASSERT_GT(b, 50);
    EXPECT_EQ(0, wnd.GetFirstBar());
    EXPECT_EQ(50u, wnd.GetBarTimes().size());
    // Ticks arrive until the newest bar reaches the right edge.
    for (int i = 50; i < fit + 3; ++i) {
        AddTick("USD.FX", ChartClock(9, 1, i % 60), 301, 1);
        NotifyTicks("USD.FX");
    }
    const int n = fit + 3;
    // Bar times are kept from the first shown bar to the newest tick only, not for the whole day.
    ASSERT_EQ((size_t)(n - wnd.GetFirstBar()), wnd.GetBarTimes().size());
    EXPECT_LT(wnd.BarToX(rcPrice, n - 1), rcPrice.right) << "the newest bar is shown";
    wnd.SetFirstBar(0);
    wnd.KeepLastBarVisible(&key);
    // Starting from 0, the first bar moves just far enough: fit + 3 ticks need the first 3 left
    // out.
    EXPECT_EQ(n - fit, wnd.GetFirstBar());
    const int xLast = wnd.BarToX(rcPrice, n - 1);
    EXPECT_LE(xLast + w, rcPrice.right);
    // One bar further to the right would no longer fit, so the view was not scrolled more than
    // needed.
    EXPECT_GT(xLast + 2 * w, rcPrice.right) << "the last bar that fits";
    // With no index set the full placement keeps 80% of the area in use.
    wnd.SetFirstBar(-1);
    wnd.PlaceFirstBar(&key, NULL);
    EXPECT_EQ(n - b - 1, wnd.GetFirstBar());
}

TEST_F(MinuteChart, TheTicksOfABarRunFromTheLastTickOfTheEarlierTimeToTheLastOfItsOwn)
{
    AddSymbol("USD.FX", 17, 9001330, -1, 300, 0, 0);
    const int t0 = ChartClock(9, 0);
    // Five ticks at seconds 0, 1, 1, 2 and 3 fill slots 0 to 4; slots 1 and 2 share a time.
    for (int dt : {0, 1, 1, 2, 3})
        AddTick("USD.FX", t0 + dt, 300 + dt, 1);
    pane.mode.SetChart(3);
    Open("USD.FX");
    ASSERT_EQ(0, wnd.GetFirstBar());
    const CRect rc = Area(TCR_PRICE);
    int nFirst = -1, nLast = -1, nValid = -1, nBar = -1;
    ASSERT_TRUE(wnd.GetTicksOfBars(&key, 5, nFirst, nLast));
    EXPECT_EQ(0, nFirst);
    EXPECT_EQ(4, nLast);
    struct
    {
        // nFirst is the last tick of the earlier time, nValid the first tick of the slot's own
        // time, nLast the last one. Slot 2 belongs to second 1: ticks 1 and 2, preceded by tick 0.
        // Slot 0 has nothing before it, so all three are 0.
        int nSlot, nFirst, nValid, nLast;
    } const slots[] = {{0, 0, 0, 0}, {2, 0, 1, 2}, {4, 3, 4, 4}};
    for (const auto& c : slots) {
        ASSERT_TRUE(wnd.GetTicksAtX(&key, rc, wnd.BarToX(rc, c.nSlot), 5, nFirst, nValid, nLast, nBar)) << c.nSlot;
        EXPECT_EQ(c.nFirst, nFirst) << c.nSlot;
        EXPECT_EQ(c.nValid, nValid) << c.nSlot;
        EXPECT_EQ(c.nLast, nLast) << c.nSlot;
        EXPECT_EQ(c.nSlot, nBar);
    }
    // The nearest bar: a tie between two slots goes to the later one.
    const int w = wnd.GetBarWidth();
    EXPECT_EQ(1, wnd.NearestBarAtX(rc, wnd.BarToX(rc, 1), 5));
    // Only an even width has a column exactly between two slots; with an odd width there is no tie
    // to test.
    if (w % 2 == 0) {
        EXPECT_EQ(2, wnd.NearestBarAtX(rc, wnd.BarToX(rc, 1) + w / 2, 5));
    }
    EXPECT_EQ(-1, wnd.NearestBarAtX(rc, wnd.BarToX(rc, 4) + 1, 5)) << "right of the last bar";
}

TEST_F(MinuteChart, ACursorHalfwayBetweenTwoTicksPicksTheLaterOne)
{
    AddSymbol("2330.TW", 1);
    AddTick("2330.TW", ChartClock(9, 0), 591, 1);
    AddTick("2330.TW", ChartClock(10, 0), 592, 1);
    AddTick("2330.TW", ChartClock(11, 0), 593, 1);
    Open("2330.TW");
    const CRect rc(0, 0, 543, 100);
    // Exact sessions replace the padded ones, so 9:00 to 13:30 fills the 543 columns and the ticks
    // lie about 120 columns apart.
    wnd.SetSessions(ChartClock(9, 0), ChartClock(13, 30), 0, 0);
    const int x1 = wnd.TimeToX(rc, ChartClock(10, 0)), x2 = wnd.TimeToX(rc, ChartClock(11, 0));
    // The midpoint is a true tie only if the distance is even; otherwise the halving below would
    // round it towards one tick.
    ASSERT_EQ(0, (x2 - x1) % 2);
    int nIndex = -1;
    ASSERT_TRUE(wnd.TickAtX(&key, rc, (x1 + x2) / 2, nIndex));
    EXPECT_EQ(2, nIndex);
    // One column to the left of the tie the earlier tick is nearer, which shows that the later one
    // wins only from the middle on.
    ASSERT_TRUE(wnd.TickAtX(&key, rc, (x1 + x2) / 2 - 1, nIndex));
    EXPECT_EQ(1, nIndex);
    ASSERT_TRUE(wnd.TickAtX(&key, rc, x1, nIndex));
    EXPECT_EQ(1, nIndex) << "an exact match";
    EXPECT_FALSE(wnd.TickAtX(&key, rc, x2 + 1, nIndex)) << "right of the last tick";
}

TEST_F(MinuteChart, ATimeBetweenTheSessionsFindsTheFirstSessionsLastTick)
{
    AddSymbol("TXF1", 6, 8451345, 15001630, 17000, 0, 0);
    AddTick("TXF1", ChartClock(8, 46), 17001, 1);
    AddTick("TXF1", ChartClock(13, 40), 17002, 1);
    AddTick("TXF1", ChartClock(15, 5), 17003, 1);
    AddTick("TXF1", ChartClock(16, 0), 17004, 1);
    Open("TXF1");
    const CRect rc = Area(TCR_PRICE);
    ASSERT_EQ(ChartClock(15, 0), wnd.GetSession(1));
    // 14:30 is 50 minutes after tick 1 at 13:40 and only 35 before tick 2 at 15:05. The nearest by
    // clock would be tick 2, but the break belongs to the first session's end and so to tick 1.
    const int t = ChartClock(14, 30);
    int nIndex = -1;
    ASSERT_TRUE(wnd.TickAtTime(&key, rc, wnd.TimeToX(rc, t), t, nIndex));
    EXPECT_EQ(1, nIndex);
    const int tLate = ChartClock(17, 0);
    // Unlike TickAtX, which fails right of the last tick, the lookup by time falls back to the
    // last tick.
    ASSERT_TRUE(wnd.TickAtTime(&key, rc, rc.right, tLate, nIndex));
    EXPECT_EQ(3, nIndex) << "later than the last tick";
    // Inside a session the nearer tick wins: 15:05 is 25 minutes away and 16:00 is 30.
    const int tIn = ChartClock(15, 30);
    ASSERT_TRUE(wnd.TickAtTime(&key, rc, wnd.TimeToX(rc, tIn), tIn, nIndex));
    EXPECT_EQ(2, nIndex);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(MinuteChart, ALevelAtTheUpLimitShowsTheLimitColoursAlsoAsAPercent)
{
    AddSymbol("2330.TW", 1);
    AddTick("2330.TW", ChartClock(9, 1), 600, 2);
    Open("2330.TW");
    const CRect rcLabels(0, 0, 80, 40);
    // The colours must follow from the price compared with the limits and the close, not from the
    // text, so both label forms give the same result.
    for (BOOL bPercent : {FALSE, TRUE}) {
        CDibCanvas canvas(100, 40);
        wnd.DrawPriceLabel(canvas.DC(), 649, 20, rcLabels, bPercent);
        EXPECT_GT(canvas.Count(rcLabels, SceneColor(31)), 50) << "PriceUpLimitBK, percent " << bPercent;
        EXPECT_GT(canvas.Count(rcLabels, SceneColor(347)), 3) << "CI_UpLimitText, percent " << bPercent;
        // A new canvas keeps the pixels of the first label out of the second count.
        CDibCanvas other(100, 40);
        wnd.DrawPriceLabel(other.DC(), 600, 20, rcLabels, bPercent);
        EXPECT_EQ(0, other.Count(rcLabels, SceneColor(31)));
        EXPECT_GT(other.Count(rcLabels, SceneColor(28)), 3) << "PriceUp above the previous close";
    }
}

TEST_F(MinuteChart, PercentLabelsWithoutAReferenceShowGridLinesOnly)
{
    AddSymbol("2330.TW", 1, 9001330, -1, 0, 649, 531);
    // The limit band supplies a range although the previous close is 0. Only the percentages lack
    // a base to divide by.
    pane.mode.SetYScale(2);
    pane.mode.SetYLabel(2);
    Open("2330.TW");
    ASSERT_EQ(649, wnd.GetPriceMax());
    // Levels do exist, so the missing labels below cannot come from an empty scale.
    ASSERT_NE(0, wnd.GetPriceLevels()[1]);
    CDibCanvas canvas(600, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    // The dotted grid inverts the background under its dots (BG to Chart_Grid): on the chart's
    // background the dots read ChartBG ^ BG ^ Chart_Grid.
    const COLORREF crDots = SceneColor(41) ^ SceneColor(20) ^ SceneColor(73);
    EXPECT_GT(canvas.Count(Area(TCR_PRICE), crDots), 20) << "grid lines";
    const CRect rcLabels = Area(TCR_PRICE_LABELS);
    for (int c : {27, 28, 29, 31, 347})
        EXPECT_EQ(0, canvas.Count(rcLabels, SceneColor(c))) << "no label in colour " << c;
    // The same chart with price labels is the counter-check: the limit colour does appear in this
    // column once there is something to write.
    pane.mode.SetYLabel(1);
    CDibCanvas plain(600, 400);
    wnd.PrintDraw(plain.DC(), 1);
    EXPECT_GT(plain.Count(rcLabels, SceneColor(31)), 10) << "price labels: 649 on the up-limit background";
}

TEST_F(MinuteChart, TwoTicksInOneColumnDrawAStrokeAndTheNextColumnIsColouredAgainstTheLastPrice)
{
    AddSymbol("2330.TW", 1, 9001330, -1, 100, 0, 0);
    AddTick("2330.TW", ChartClock(9, 10), 100, 1);
    AddTick("2330.TW", ChartClock(9, 10), 102, 1);
    AddTick("2330.TW", ChartClock(9, 30), 101, 1);
    Open("2330.TW");
    // The numbers come out even: 270 minutes over 270 steps is one column a minute, 20 price units
    // over 200 steps is ten rows a unit. The ticks lie at x 20 and 40, price 100 at y 110 and 102
    // at y 90.
    const CRect rcPrice(10, 10, 281, 211);
    CTickPriceMap map;
    map.rcUpper = rcPrice;
    map.nMax = 110;
    map.nMin = 90;
    map.nRef = 100;
    // A single scale uses rcUpper for the whole range, so the lower rectangle stays unset.
    map.bSingle = TRUE;
    wnd.SetSessions(ChartClock(9, 0), ChartClock(13, 30), 0, 0);
    CDibCanvas canvas(300, 220);
    wnd.DrawMainMinutes(canvas.DC(), &key, rcPrice, map);
    const int x1 = wnd.TimeToX(rcPrice, ChartClock(9, 10)), x2 = wnd.TimeToX(rcPrice, ChartClock(9, 30));
    const int y100 = CTickChartWnd::PriceToY(100, rcPrice, CRect(), 100, 110, 90, TRUE);
    const int y102 = CTickChartWnd::PriceToY(102, rcPrice, CRect(), 100, 110, 90, TRUE);
    ASSERT_GT(x2 - x1, 4);
    // One vertical stroke in the first column, in the up colour (the last row above the lowest).
    EXPECT_EQ(y100 - y102 - 1, canvas.Count(CRect(x1, y102 + 1, x1 + 1, y100), SceneColor(76)));
    // The connecting line to the next column in the down colour: 101 is below 102.
    EXPECT_GT(canvas.Count(CRect(x1 + 1, 0, x2, 220), SceneColor(77)), 2);
    EXPECT_EQ(0, canvas.Count(CRect(x1 + 1, 0, x2, 220), SceneColor(76)));
    // The start: the even pen from the session's start at the reference.
    EXPECT_GT(canvas.Count(CRect(rcPrice.left, y100, x1, y100 + 1), SceneColor(78)), 5);
}

TEST_F(MinuteChart, ComparisonTwelveIsDrawnInTheTenthColourAndAnotherDateIsNotDrawn)
{
    AddSymbol("2330.TW", 1, 9001330, -1, 590, 0, 0);
    AddTick("2330.TW", ChartClock(9, 1), 592, 1);
    AddTick("2330.TW", ChartClock(11, 1), 588, 1);
    CBenchmarkList& list = pane.mode.GetBenchmarkList();
    for (int i = 0; i < 13; ++i) {
        const std::string id = "B" + std::to_string(i);
        AddSymbol(id.c_str(), 2, 9001330, -1, 1000, 0, 0);
        list.Add(1, id.c_str());
    }
    // Only B12 gets ticks, so a comparison line in the price area can come from no other entry.
    for (int m = 0; m < 120; m += 10)
        AddTick("B12", ChartClock(9, m), 1000 + m / 10, 1);
    pane.mode.SetShowBenchmark(1);
    pane.mode.SetYScale(3);
    Open("2330.TW");
    ASSERT_EQ(13, wnd.GetBenchmarkCount());
    const CRect rcPrice = Area(TCR_PRICE);
    CDibCanvas canvas(600, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    // Ten colours run from 79 to 88, and entries past the tenth stay on the last one. Index 12
    // does not wrap round to 12 - 10 = 2, colour 81; the loop below would catch that.
    EXPECT_GT(canvas.Count(rcPrice, SceneColor(88)), 20) << "Benchmark_9";
    for (int c = 79; c <= 87; ++c)
        EXPECT_EQ(0, canvas.Count(rcPrice, SceneColor(c))) << "Benchmark_" << c - 79;
    // Another trading date: not drawn.
    EditHeader2(feed, "B12", [](RTHeader2& h) { h.p.nTradingDate = kChartToday - 1; });
    // The edit reaches only the feed. The comparison's own key must read the header again before
    // the date check can see it.
    wnd.GetBenchmark(12)->UpdateQuote();
    CDibCanvas other(600, 400);
    wnd.PrintDraw(other.DC(), 1);
    EXPECT_EQ(0, other.Count(rcPrice, SceneColor(88)));
}

// ---------------------------------------------------------------------------------------------
// Updates

TEST_F(MinuteChart, ATickThatKeepsTheRangeRepaintsOnlyTheLastBar)
{
    AddSymbol("2330.TW", 1);
    AddTick("2330.TW", ChartClock(9, 1), 595, 1);
    AddTick("2330.TW", ChartClock(10, 1), 596, 1);
    Open("2330.TW");
    ASSERT_EQ(649, wnd.GetPriceMax()) << "the limit band";
    // Painting now clears the pending update region, so what GetUpdateRect reports later comes
    // from the notices alone.
    wnd.UpdateWindow();
    AddTick("2330.TW", ChartClock(11, 1), 597, 1);
    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});
    const CQuoteNotice notice(KNN_TICKCHANGE, (LPARAM)payload.data());
    // The key handles the notice first, and its result is passed on to the window as the second
    // argument.
    wnd.OnDataNotify(notice, key.OnKNSDataNotify(KNN_TICKCHANGE, (LPARAM)payload.data()));
    EXPECT_TRUE(key.IsTickUpdated(1)) << "the changed list is left for the sub-windows after the chart";
    NotifyTicks("2330.TW");
    CRect rcExpected;
    ASSERT_TRUE(wnd.GetLastBarRect(rcExpected));
    CRect rcUpdate;
    ASSERT_TRUE(wnd.GetUpdateRect(&rcUpdate, FALSE));
    EXPECT_EQ(rcExpected, rcUpdate);
    const int xPrev = wnd.TimeToX(Area(TCR_PRICE), ChartClock(10, 1));
    // The repaint begins two columns left of the previous tick, because the line to the new tick
    // starts there.
    EXPECT_EQ(xPrev - 2, rcExpected.left);
    wnd.UpdateWindow();
    // Code 1: the whole client.
    wnd.OnDataNotify(CQuoteNotice(KNN_EXCHANGECHANGE, 0), TRUE);
    CRect rcClient;
    wnd.GetClientRect(&rcClient);
    ASSERT_TRUE(wnd.GetUpdateRect(&rcUpdate, FALSE));
    EXPECT_EQ(rcClient, rcUpdate);
}

TEST_F(MinuteChart, DuringASplitterDragThePaneIsMarkedInstead)
{
    AddSymbol("2330.TW", 1);
    AddTick("2330.TW", ChartClock(9, 1), 595, 1);
    Open("2330.TW");
    wnd.UpdateWindow();
    // While the pane is held the window must not invalidate itself. The change is kept as a
    // pending redraw on the pane, so it is not lost.
    pane.bHeld = TRUE;
    AddTick("2330.TW", ChartClock(9, 2), 596, 1);
    NotifyTicks("2330.TW");
    CRect rcUpdate;
    EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate, FALSE));
    EXPECT_NE(0, pane.IsRedrawPending());
}

TEST_F(MinuteChart, HidingDeletesTheComparisonsAndShowingRebuildsThem)
{
    AddSymbol("2330.TW", 1);
    AddSymbol("B1", 2);
    AddSymbol("B2", 2);
    AddSymbol("B3", 2);
    CBenchmarkList& list = pane.mode.GetBenchmarkList();
    list.Add(1, "B1");
    // The 0 marks an entry that is in the list but not shown.
    list.Add(0, "B2");
    list.Add(1, "B3");
    Open("2330.TW");
    ASSERT_EQ(2, wnd.GetBenchmarkCount()) << "the shown entries";
    wnd.OnShow(FALSE);
    EXPECT_EQ(0, wnd.GetBenchmarkCount());
    wnd.OnShow(TRUE);
    ASSERT_EQ(2, wnd.GetBenchmarkCount());
    char szID[16] = {0};
    wnd.GetBenchmark(1)->GetID(szID);
    // The window numbers only the shown comparisons: B2 is skipped, so index 1 is B3 although it
    // is third in the list.
    EXPECT_STREQ("B3", szID);
}

TEST_F(MinuteChart, PaintingGoesThroughThePanesImageAndDrawsLineAxesAndLabels)
{
    AddSymbol("2330.TW", 1);
    // 40 ticks, five minutes apart, run through prices 585 to 595, on both sides of the close of
    // 590, so the line has rising and falling parts.
    for (int m = 0; m < 200; m += 5)
        AddTick("2330.TW", ChartClock(9, m), 585 + (m / 5) % 11, 2);
    pane.mode.SetVolume(2);
    Open("2330.TW");
    const CString strPainted = wnd.GetPaintedText();
    EXPECT_NE(-1, strPainted.Find("9:00"));
    EXPECT_NE(-1, strPainted.Find("13:00"));
    // No tick comes near 649, so this text can only come from the limit band's axis.
    EXPECT_NE(-1, strPainted.Find("649")) << strPainted;
    CDibCanvas canvas(600, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect rcPrice = Area(TCR_PRICE), rcVolume = Area(TCR_VOLUME);
    EXPECT_GT(canvas.Count(rcPrice, SceneColor(76)) + canvas.Count(rcPrice, SceneColor(77)), 20) << "the line";
    EXPECT_GT(canvas.Count(rcVolume, SceneColor(75)), 20) << "volume bars";
    EXPECT_GT(canvas.Count(SceneColor(70)), 200) << "frames";
    // The paint path copies the pane's image in one block.
    CDC* pMem = pane.GetMemDC(600, 400, FALSE);
    ASSERT_TRUE(pMem != NULL);
    // A forced paint fills the pane's image, which is then copied out. Equal counts show that the
    // screen and the print draw the same line.
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
    CDibCanvas copy(600, 400);
    copy.CopyFrom(pMem);
    EXPECT_EQ(canvas.Count(rcPrice, SceneColor(76)), copy.Count(rcPrice, SceneColor(76)));
}

} // namespace
