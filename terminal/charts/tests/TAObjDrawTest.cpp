// The chart engine's panels drawn into a 32-bit DIB: candles, OHLC bars and the close line with
// their colours and gaps, the update rectangle of the last bar, the start markers of the
// averages, the frame, and the main and sub-chart panels by chart type.
#include "TAObjDrawFixture.h"

#include <vector>

namespace {

// Checks drawing by reading pixels back: the palette gives its entries distinct colours, so
// counting one colour in a rectangle tells which part was drawn there. The shape tests hand
// made-up bars and a fixed value range straight to DrawCandles or DrawLineChart, so the expected
// rows and columns can be worked out by hand. The panel tests go through a loaded engine, where
// order counts: load bars, add indicators, calculate them and the range, then draw. The engine is
// a fixture member, so draws within a test share its state, while gtest builds a new fixture for
// the next test.
class TAObjDrawTest : public CTAObjDrawFixture
{
protected:
    // One bar in a 200 x 100 plot whose rows are 100 - price (range 0 to 100).
    void DrawOne(CDibCanvas& canvas, const OVHistData& bar, int nBodyWidth, int nMode)
    {
        // The shape tests never call LoadDays, which hands the palette over through PrepareData,
        // so the engine gets it here before it looks up a colour.
        obj.SetColorSet(&colors);
        obj.DrawCandles(canvas.DC(), &bar, kInner, kPanel, 0, 0, 1, 100, 0, nBodyWidth, nMode);
    }
    // The panel is one pixel larger than the plot on the left, right and bottom but shares its
    // top, the same inset that Inner() applies to the main panel.
    const CRect kPanel = CRect(9, 0, 211, 101);
    const CRect kInner = CRect(10, 0, 210, 100);
};

TEST_F(TAObjDrawTest, UpCandleHasABorderAndABlendedInside)
{
    CDibCanvas canvas(240, 120);
    // Body rows 40 (close) to 60 (open), wick from 30 to 70, 9 pixels wide around x = 110.
    DrawOne(canvas, Bar(40, 70, 30, 60), 9, 1);
    const COLORREF up = Color(236);
    EXPECT_EQ(up, canvas.Pixel(106, 50));
    EXPECT_EQ(up, canvas.Pixel(114, 50));
    EXPECT_EQ(up, canvas.Pixel(110, 40));
    EXPECT_EQ(up, canvas.Pixel(110, 60));
    EXPECT_EQ(CTAObj::BlendHalf(up, Color(0)), canvas.Pixel(108, 50));
    // Column 110 also carries the wick, so this pixel proves that the wick stops at the border and
    // does not run through the hollow body.
    EXPECT_EQ(CTAObj::BlendHalf(up, Color(0)), canvas.Pixel(110, 45));
    // With 9 pixels centred on 110 the body covers columns 106 to 114, which makes 105 and 115 the
    // first ones outside.
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(105, 50));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(115, 50));
    // The wick reaches the high and the low rows.
    EXPECT_EQ(up, canvas.Pixel(110, 30));
    EXPECT_EQ(up, canvas.Pixel(110, 70));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(110, 29));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(110, 71));
    EXPECT_EQ(0, canvas.Count(Color(255)));
}

TEST_F(TAObjDrawTest, DownCandleIsSolidAndAFlatOneIsOneRow)
{
    CDibCanvas down(240, 120);
    DrawOne(down, Bar(60, 70, 30, 40), 9, 1);
    // Both end rows belong to the body: rows 40 to 60 are 21 rows, times 9 columns. The
    // rectangle's right and bottom edges are exclusive, hence 115 and 61.
    EXPECT_EQ(9 * 21, down.Count(CRect(106, 40, 115, 61), Color(255)));
    EXPECT_EQ(0, down.Count(Color(236)));

    CDibCanvas flat(240, 120);
    DrawOne(flat, Bar(50, 55, 45, 50), 9, 1);
    // Open equals close, so the body shrinks to row 50 alone but keeps its full width, and the bar
    // takes the colour of a down candle.
    EXPECT_EQ(9, flat.Count(CRect(100, 50, 120, 51), Color(255)));
    // Above and below the body only the wick.
    EXPECT_EQ(1, flat.Count(CRect(100, 49, 120, 50), Color(255)));
    EXPECT_EQ(1, flat.Count(CRect(100, 51, 120, 52), Color(255)));
    EXPECT_EQ(Color(255), flat.Pixel(110, 49));
}

TEST_F(TAObjDrawTest, WideBodiesGetAWickOfTwoEleventhsOfTheirWidth)
{
    const struct
    {
        // The expected counts follow 2 * (width / 11) in whole numbers, with at least 1: 10 gives
        // 0 and becomes 1, 21 gives 2 rather than 3, and 41 gives 6 rather than 7. The pairs 10/11
        // and 21/22 sit on either side of a step.
        int nWidth, nWickColumns;
    } cases[] = {{9, 1}, {10, 1}, {11, 2}, {21, 2}, {22, 4}, {33, 6}, {41, 6}};
    for (const auto& c : cases)
    {
        CDibCanvas canvas(240, 120);
        DrawOne(canvas, Bar(60, 70, 30, 40), c.nWidth, 1);
        // Rows between the high (30) and the body's top (40).
        EXPECT_EQ(c.nWickColumns, canvas.Columns(CRect(0, 31, 240, 39), Color(255))) << c.nWidth;
        // Only the number of columns is checked, so an even width such as 10, which has no middle
        // column, may lean to either side.
        EXPECT_EQ(c.nWidth, canvas.Columns(CRect(0, 45, 240, 46), Color(255))) << c.nWidth;
    }
}

TEST_F(TAObjDrawTest, OhlcBarsTickTheCloseToTheRight)
{
    CDibCanvas up(240, 120);
    DrawOne(up, Bar(40, 70, 30, 60), 9, 2);
    // The close tick at the body's top row from the centre to the right edge, no body.
    EXPECT_EQ(5, up.Count(CRect(100, 40, 120, 41), Color(253)));
    // The tick takes the centre column and half the width to its right: 110 to 114, five pixels
    // for a width of 9.
    EXPECT_EQ(Color(253), up.Pixel(114, 40));
    EXPECT_EQ(RGB(255, 255, 255), up.Pixel(107, 50));
    // The stem alone spans high to low, rows 30 to 70 with both ends included, which makes 41
    // pixels.
    EXPECT_EQ(41, up.Count(CRect(110, 0, 111, 120), Color(253)));

    CDibCanvas down(240, 120);
    DrawOne(down, Bar(60, 70, 30, 40), 9, 2);
    EXPECT_EQ(5, down.Count(CRect(100, 60, 120, 61), Color(253)));
    // The open of 60 lies on row 40. A single pixel there is the stem itself, so the open gets no
    // tick.
    EXPECT_EQ(1, down.Count(CRect(100, 40, 120, 41), Color(253)));
}

TEST_F(TAObjDrawTest, ABarWithoutPricesIsSkippedAndTheCloseLineRunsAcrossIt)
{
    obj.SetColorSet(&colors);
    // Bar 1 has a close but no open: not traded as a whole.
    const std::vector<OVHistData> bars = {Bar(50, 50, 50, 50), Bar(0, 85, 75, 80), Bar(50, 50, 50, 50)};
    // The last index is inclusive, so 0 to 2 shares the 200 columns among three slots. The middle
    // bar lands on 109, one column left of the exact centre at 110.
    const int x1 = CTAObj::BarToX(kInner, 1, 0, 2);
    ASSERT_EQ(109, x1);

    CDibCanvas line(240, 120);
    obj.DrawLineChart(line.DC(), bars.data(), kInner, kPanel, 0, 2, 3, 100, 0, 9, 1);
    EXPECT_EQ(Color(21), line.Pixel(x1, 50));
    // The two neighbours both close at 50, so the line crosses this column in one pixel on row 50.
    // Had bar 1's close of 80 been used, the line would have bent up to row 20.
    EXPECT_EQ(1, line.Count(CRect(x1, 0, x1 + 1, 120), Color(21)));
    EXPECT_EQ(Color(21), line.Pixel(CTAObj::BarToX(kInner, 0, 0, 2), 50));

    const struct
    {
        int nMode, nColor;
    } modes[] = {{1, 255}, {2, 253}};
    for (const auto& m : modes)
    {
        CDibCanvas candles(240, 120);
        obj.DrawCandles(candles.DC(), bars.data(), kInner, kPanel, 0, 2, 3, 100, 0, 9, m.nMode);
        // A body of width 9 would cover x1 - 4 to x1 + 4. The 11 columns add one on each side, and
        // all 120 rows must still be white.
        EXPECT_EQ(11 * 120, candles.Count(CRect(x1 - 5, 0, x1 + 6, 120), RGB(255, 255, 255))) << m.nMode;
        // The flat bars on both sides must still appear, otherwise the white gap would prove
        // nothing.
        EXPECT_GT(candles.Count(CRect(0, 50, 240, 51), Color(m.nColor)), 1) << m.nMode;
    }
}

TEST_F(TAObjDrawTest, ThePriceSeriesRecordsTheUpdateRectangleOfTheLastBar)
{
    obj.SetColorSet(&colors);
    std::vector<OVHistData> bars;
    // All five bars have an open and a close, so none is skipped and the last collected bar of the
    // close line is index 4.
    for (int i = 0; i < 5; ++i)
        bars.push_back(Bar(40 + i, 60, 30, 50 + i));
    CDibCanvas canvas(240, 120);
    const int nBody = 9;
    // Candles and bars: from the second-to-last loaded bar's left edge to the panel's right.
    const int modes[] = {1, 2};
    for (int nMode : modes)
    {
        // The visible range of 0 to 6 has seven slots but only five bars are loaded, so the
        // rectangle has to follow the last loaded bar and not the last slot.
        obj.DrawCandles(canvas.DC(), bars.data(), kInner, kPanel, 0, 6, 5, 100, 0, nBody, nMode);
        const CRect rc(obj.GetUpdateRect());
        EXPECT_EQ(CRect(CTAObj::BarToX(kInner, 3, 0, 6) - nBody / 2, kPanel.top, kPanel.right, kPanel.bottom), rc)
            << nMode;
    }
    // The close line: from the bar two before the last collected one.
    obj.DrawLineChart(canvas.DC(), bars.data(), kInner, kPanel, 0, 6, 5, 100, 0, nBody, 1);
    // Index 4 is the last collected bar, so the rectangle starts at index 2, one bar earlier than
    // for candles.
    EXPECT_EQ(CRect(CTAObj::BarToX(kInner, 2, 0, 6) - nBody / 2, kPanel.top, kPanel.right, kPanel.bottom),
              CRect(obj.GetUpdateRect()));
    // One loaded bar: the bar itself.
    obj.DrawCandles(canvas.DC(), bars.data(), kInner, kPanel, 0, 6, 1, 100, 0, nBody, 1);
    const int nLeft = CTAObj::BarToX(kInner, 0, 0, 6) - nBody / 2;
    EXPECT_EQ(CRect(nLeft, kPanel.top, nLeft + nBody, kPanel.bottom), CRect(obj.GetUpdateRect()));
    obj.DrawLineChart(canvas.DC(), bars.data(), kInner, kPanel, 0, 6, 1, 100, 0, nBody, 1);
    // Unlike the candle case just above, the close line's rectangle reaches the panel's right edge
    // even for one bar.
    EXPECT_EQ(CRect(nLeft, kPanel.top, kPanel.right, kPanel.bottom), CRect(obj.GetUpdateRect()));
}

TEST_F(TAObjDrawTest, FrameAndMarkersAreDrawnInTheirColours)
{
    LoadDays(40, 100, 30, 10);
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3002, 1, 20, 0, 0, ""), TRUE));
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3009, 1, 5, 2, 2, ""), TRUE));
    const CRect rcPanel(0, 0, 400, 200);
    // The markers come from the averages added above, so both AddIndicator calls must precede this
    // one. CalcOverlays is not called in this test.
    ASSERT_TRUE(obj.BuildMAStartMarkers(rcPanel, 0));
    ASSERT_EQ(2, obj.GetMarkerCount());
    CDibCanvas canvas(420, 220);
    obj.DrawFrame(canvas.DC(), rcPanel, Color(56));
    EXPECT_EQ(Color(56), canvas.Pixel(0, 0));
    EXPECT_EQ(Color(56), canvas.Pixel(399, 199));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(1, 1));

    const CRect rcInner = CTAObj::GetInnerPlotRect(rcPanel, 0);
    obj.DrawMarkers(canvas.DC(), rcInner);
    const int b = rcInner.bottom;
    for (int i = 0; i < 2; ++i)
    {
        const TAMarkerRecord* p = obj.GetMarker(i);
        ASSERT_TRUE(p != NULL);
        // A marker has its tip at column x, eight rows above the plot's bottom, and widens towards
        // nLeft and nRight in the lowest four rows. Above the tip its colour must not appear.
        EXPECT_EQ(p->crColor, canvas.Pixel(p->x, b - 8)) << p->nID;
        EXPECT_GT(canvas.Count(CRect(p->nLeft, b - 4, p->x, b), p->crColor), 0) << p->nID;
        EXPECT_GT(canvas.Count(CRect(p->x + 1, b - 4, p->nRight + 1, b), p->crColor), 0) << p->nID;
        EXPECT_EQ(0, canvas.Count(CRect(p->x - 1, 0, p->x + 2, b - 8), p->crColor)) << p->nID;
    }
}

// The main panel of a loaded engine: 40 day bars, one average, scaled by the engine.
class TAObjMainPanelTest : public TAObjDrawTest
{
protected:
    // Has to run before Draw. It must stay a void function, because the ASSERT_ macros return
    // without a value.
    void SetUpChart()
    {
        LoadDays(40, 40, 40, 0);
        ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3001, 1, 5, 0, 0, ""), TRUE));
        ASSERT_TRUE(obj.CalcOverlays(key, 0, 39));
        ASSERT_TRUE(obj.BuildMAStartMarkers(rcPanel, 0));
        settings.SetFontSize(12);
        // The limits start crossed over, so dMax can only exceed dMin afterwards if the call has
        // set a real range.
        double dMax = -1e8, dMin = 1e8;
        // DrawMainPanel takes no value range, so the scale must be calculated by this call first.
        // The candle test reads it back through GetPanelMax(0) and GetPanelMin(0).
        obj.CalcMainRange(key, &settings, rcPanel.left, rcPanel.top, rcPanel.right, rcPanel.bottom, 40, dMax, dMin,
                          TRUE, settings.GetShowHighLowPrice());
        ASSERT_GT(dMax, dMin);
    }
    // A NULL pSettings stands for the fixture's own settings, so a draw without settings cannot go
    // through this helper and must call DrawMainPanel directly.
    void Draw(CDibCanvas& canvas, int nType, CModeData* pSettings = NULL)
    {
        FillBackground(canvas);
        obj.DrawMainPanel(canvas.DC(), key, pSettings != NULL ? pSettings : &settings, rcPanel, rcAxis,
                          CRect(0, 0, canvas.Width(), canvas.Height()), TRUE, TRUE, nType, 0, 0, 39, Color(56),
                          settings.GetSmallerFont(1), 2);
    }
    // Leaves out the frame's left, right and bottom lines but keeps its top row. Counts stay
    // correct because the frame has a colour of its own.
    CRect Inner() const { return CRect(rcPanel.left + 1, rcPanel.top, rcPanel.right - 1, rcPanel.bottom - 1); }
    const CRect rcPanel = CRect(0, 0, 400, 240);
    const CRect rcAxis = CRect(400, 0, 460, 240);
};

TEST_F(TAObjMainPanelTest, ChartTypesThreeAndFiveDrawNoPriceSeriesButTheRest)
{
    SetUpChart();
    // Types 3 and 5 appear twice so that two price colours each are shown to be missing: 236 and
    // 253 for type 3, 236 and 21 for type 5.
    const struct
    {
        int nType;
        int nPriceColor;
        bool bPrices;
    } cases[] = {{0, 21, true}, {1, 236, true}, {2, 253, true}, {4, 236, true}, {3, 236, false}, {5, 236, false},
                 {3, 253, false}, {5, 21, false}};
    for (const auto& c : cases)
    {
        CDibCanvas canvas(480, 260);
        Draw(canvas, c.nType);
        // Entry 21 also colours the axis labels, so the price count is limited to the plot and the
        // label count to rcAxis.
        const int nPrices = canvas.Count(Inner(), Color(c.nPriceColor));
        if (c.bPrices)
            EXPECT_GT(nPrices, 40) << c.nType;
        else
            EXPECT_EQ(0, nPrices) << c.nType;
        // Frame, grid, value labels, the average and its marker in every case.
        EXPECT_EQ(Color(56), canvas.Pixel(0, 0)) << c.nType;
        EXPECT_GT(canvas.Count(Inner(), Color(73)), 0) << c.nType;
        EXPECT_GT(canvas.Count(rcAxis, Color(21)), 0) << c.nType;
        EXPECT_GT(canvas.Count(Inner(), Color(216)), 20) << c.nType;
        const TAMarkerRecord* pMarker = obj.GetMarker(0);
        ASSERT_TRUE(pMarker != NULL);
        EXPECT_EQ(Color(216), canvas.Pixel(pMarker->x, Inner().bottom - 8)) << c.nType;
    }
}

TEST_F(TAObjMainPanelTest, NothingButTheFrameWithoutSettingsOrBars)
{
    SetUpChart();
    CDibCanvas canvas(480, 260);
    FillBackground(canvas);
    // Bars, average and scale are all in place from SetUpChart, so the NULL settings alone keep
    // the content from being drawn.
    obj.DrawMainPanel(canvas.DC(), key, NULL, rcPanel, rcAxis, CRect(0, 0, 480, 260), TRUE, TRUE, 1, 0, 0, 39,
                      Color(56), settings.GetSmallerFont(1), 1);
    EXPECT_EQ(Color(56), canvas.Pixel(0, 120));
    EXPECT_EQ(0, canvas.Count(Inner(), Color(236)) + canvas.Count(Inner(), Color(255)));
    EXPECT_EQ(0, canvas.Count(rcAxis, Color(21)));

    // A clip rectangle away from the panel: the frame only.
    CDibCanvas clipped(480, 260);
    FillBackground(clipped);
    // The clip rectangle touches neither the panel, which ends at 400 x 240, nor the axis, which
    // ends at column 460. It decides whether content is drawn, but the frame appears regardless.
    obj.DrawMainPanel(clipped.DC(), key, &settings, rcPanel, rcAxis, CRect(470, 250, 480, 260), TRUE, TRUE, 1, 0, 0,
                      39, Color(56), settings.GetSmallerFont(1), 1);
    EXPECT_EQ(Color(56), clipped.Pixel(0, 120));
    EXPECT_EQ(0, clipped.Count(Inner(), Color(236)) + clipped.Count(Inner(), Color(255)));
    EXPECT_EQ(0, clipped.Count(Inner(), Color(216)));
}

TEST_F(TAObjMainPanelTest, CandlesOfTheEngineSitOnItsBarPositionsAndRows)
{
    SetUpChart();
    CDibCanvas canvas(480, 260);
    Draw(canvas, 1);
    // Every fixture bar closes above its open: hollow up candles at their slots.
    const CRect rcInner = Inner();
    const CTADataSeries* pSeries = obj.GetPriceSeries();
    ASSERT_TRUE(pSeries != NULL);
    // SetUpChart loads with first index 0 and 40 bars in 40 slots, so a buffer index is also the
    // bar's position on the chart.
    const OVHistData* pBars = static_cast<const OVHistData*>(pSeries->GetBuffer());
    const double dMax = obj.GetPanelMax(0), dMin = obj.GetPanelMin(0);
    const int nIndex[] = {0, 17, 39};
    for (int i : nIndex)
    {
        const int x = CTAObj::BarToX(rcInner, i, 0, 39);
        // The high is the wick's tip and the close the body's top border, so the two checks pin
        // both the column and the vertical scale.
        EXPECT_EQ(Color(236), canvas.Pixel(x, CTAObj::ValueToY(pBars[i].nHigh, rcInner, dMax, dMin))) << i;
        EXPECT_EQ(Color(236), canvas.Pixel(x, CTAObj::ValueToY(pBars[i].nClose, rcInner, dMax, dMin))) << i;
    }
}

TEST_F(TAObjMainPanelTest, SubChartPanelDrawsItsIndicator)
{
    LoadDays(40, 40, 40, 0);
    settings.SetFontSize(12);
    CIndicatorBase* pVolume = obj.CreateIndicator(2001, 1, 5, 10, 0, "");
    ASSERT_TRUE(pVolume != NULL);
    // FALSE files the indicator as a sub-chart, where the averages pass TRUE to become overlays.
    // CalcSubCharts then does for it what CalcOverlays does for them.
    ASSERT_TRUE(obj.AddIndicator(pVolume, FALSE));
    ASSERT_TRUE(obj.CalcSubCharts(key, 0, 39));
    const CRect rcSub(0, 0, 400, 120);
    const CRect rcSubAxis(400, 0, 460, 120);
    double dMax = 0, dMin = 0;
    int nLabels = 0;
    CDibCanvas canvas(480, 140);
    // As on the main panel, the scale is calculated before drawing because DrawSubPanel takes no
    // range. This call needs a device context, so the canvas is created first and filled
    // afterwards.
    obj.CalcSubChartRange(canvas.DC(), key, &settings, 1, rcSub.left, rcSub.top, rcSub.right, rcSub.bottom, 0, dMax,
                          dMin, nLabels);
    ASSERT_GT(dMax, dMin);
    FillBackground(canvas);
    obj.DrawSubPanel(canvas.DC(), key, &settings, rcSub, rcSubAxis, CRect(0, 0, 480, 140), TRUE, TRUE, 0, 2001, 0,
                     0, 39, Color(56), settings.GetSmallerFont(1), 1);
    const CRect rcInner(1, 1, 399, 118);
    EXPECT_EQ(Color(56), canvas.Pixel(0, 60));
    // Volume bars, their axis labels and the grid.
    const int nBars = canvas.Count(rcInner, Color(21)) + canvas.Count(rcInner, Color(34)) +
                      canvas.Count(rcInner, Color(28)) + canvas.Count(rcInner, Color(29));
    // The four possible bar colours are added up, so the test does not depend on which bar gets
    // which. More than 100 pixels for 40 bars means over two per bar on average.
    EXPECT_GT(nBars, 100);
    EXPECT_GT(canvas.Count(rcSubAxis, Color(21)), 0);
    EXPECT_GT(canvas.Count(rcInner, Color(73)), 0);

    // An index without an indicator: frame and grid only.
    CDibCanvas none(480, 140);
    FillBackground(none);
    // Only index 0 holds an indicator. Index 1 still gets its frame and grid, but no labels on the
    // axis.
    obj.DrawSubPanel(none.DC(), key, &settings, rcSub, rcSubAxis, CRect(0, 0, 480, 140), TRUE, TRUE, 1, 2001, 0, 0,
                     39, Color(56), settings.GetSmallerFont(1), 1);
    EXPECT_EQ(Color(56), none.Pixel(0, 60));
    EXPECT_GT(none.Count(rcInner, Color(73)), 0);
    EXPECT_EQ(0, none.Count(rcSubAxis, Color(21)));
}

} // namespace
