// The Gann fan, the speed lines and the regression channel on the test chart window, driven by
// mouse and key messages as a user draws them.
#include "DrawingToolStage.h"

#include "GannTool.h"
#include "LRATool.h"
#include "ModeData.h"
#include "RateBlockTool.h"

#include <string>

namespace {

using Chart = CTestChartWnd;

// Three different colours on a white ground, so that a pixel can be assigned to its tool by colour
// alone.
const COLORREF kGannColor = RGB(240, 120, 0);
const COLORREF kSpeedColor = RGB(0, 120, 240);
const COLORREF kChannelColor = RGB(160, 0, 90);

// K-line settings whose main chart is drawn in a given style (0 the close-price line).
class CStyleModeData : public CModeData
{
public:
    // The tool asks for the style when it draws, so a test can change this field between two
    // paints without building the chart again.
    int style = 1;
    int GetChartType(int) override { return style; }
};

// The fixture adds to the stage what these tools need: their colours and a set of K-line settings
// whose style a test can switch. Tests draw with mouse messages, paint the chart into a bitmap and
// look for the tool's colour, then ask the tool for a hit at the same spots.
class GannToolsTest : public DrawingToolStage
{
protected:
    void SetUp() override
    {
        // The base class comes first, since it sets up the chart and the tools that the lines
        // below change.
        DrawingToolStage::SetUp();
        stage::Scheme().SetColor(245, kGannColor);
        stage::Scheme().SetColor(249, kSpeedColor);
        stage::Scheme().SetColor(250, kChannelColor);
        mode = new CStyleModeData;
        // The settings already in the slot are freed before the pointer is overwritten. m_nMode
        // then selects slot 10; with another mode the regression tool would not find these
        // settings.
        delete chart.record->m_pModes[10];
        chart.record->m_pModes[10] = mode;
        chart.record->m_nMode = 10;
    }
    void Paint(CDibCanvas& canvas) { chart.DrawTo(canvas.DC()); }
    // Every stored object is put to the one tool, whatever its own type, so the sum means
    // something just while the chart holds that tool's objects.
    int HitsAt(int nType, CPoint pt)
    {
        int n = 0;
        for (const CToolObject& obj : Stored())
            n += host.tools->GetTool(nType)->HitTest(&chart, pt, obj);
        return n;
    }
    // The colour shows within one pixel of the point.
    static bool Near(CDibCanvas& canvas, CPoint pt, COLORREF clr)
    {
        // The right and bottom edges of a CRect are exclusive, so + 2 gives a square of 3 by 3
        // pixels round the point.
        return CountColor(canvas, CRect(pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2), clr) > 0;
    }
    // A regression channel over series 55-65 (bars 5-15) with spikes up at 58 and down at 62.
    void DrawChannel()
    {
        // The closes are changed before the drag. Bar 0 on the screen is series 50, so bars 5 to
        // 15 are series 55 to 65, and the spikes lie 3 and 7 bars after the channel's start.
        chart.barClose[58] = Chart::Close(58) + 150;
        chart.barClose[62] = Chart::Close(62) - 150;
        Use(TOOL_LRA);
        Drag(CPoint(Chart::BarX(5), 50), CPoint(Chart::BarX(15), 50));
    }

    CStyleModeData* mode = nullptr;
};

TEST_F(GannToolsTest, TheManagerMakesTheGannSpeedAndRegressionToolsAsDrawingTools)
{
    const struct
    {
        int type;
        CRuntimeClass* cls;
    } cases[] = {{TOOL_GANN, RUNTIME_CLASS(CGannTool)},
                 {TOOL_RATE_BLOCK, RUNTIME_CLASS(CRateBlockTool)},
                 {TOOL_LRA, RUNTIME_CLASS(CLRATool)}};
    for (const auto& c : cases)
    {
        CTool* pTool = host.tools->GetTool(c.type);
        ASSERT_NE(nullptr, pTool) << c.type;
        EXPECT_TRUE(pTool->IsKindOf(c.cls)) << c.type;
        EXPECT_EQ(c.type, pTool->GetType());
        EXPECT_EQ(TOOL_ID_DRAWING, pTool->GetId());
        EXPECT_TRUE(chart.CanUseTool(c.type));
    }
}

TEST_F(GannToolsTest, GannDirectionsDivideByTruncation)
{
    CPoint dirs[9];
    // Entries 0-3 divide dx by 8, 4, 3 and 2, entry 4 is (dx, dy), and entries 5-8 divide dy the
    // same way. With dx 7 the quotients are 0, 1, 2, 3; with dy 30 they are 3, 7, 10, 15.
    CGannTool::Directions(7, 30, dirs);
    const CPoint expected[9] = {{0, 30}, {1, 30}, {2, 30}, {3, 30}, {7, 30}, {7, 3}, {7, 7}, {7, 10}, {7, 15}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], dirs[i]) << i;
    // The rectangle runs from the first point to the panel's edges on the second point's side.
    // Towards the upper left its right and bottom are 101 and 31, one past the point, so that the
    // point itself lies inside.
    EXPECT_EQ(CRect(100, 30, 380, 110), CGannTool::ExtensionRect(CPoint(100, 30), CPoint(107, 80), Chart::PanelRect(0)));
    EXPECT_EQ(CRect(40, 10, 101, 31), CGannTool::ExtensionRect(CPoint(100, 30), CPoint(90, 20), Chart::PanelRect(0)));
}

TEST_F(GannToolsTest, ForDxSevenTheFirstGannLineIsVertical)
{
    CGannTool* pGann = dynamic_cast<CGannTool*>(host.tools->GetTool(TOOL_GANN));
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    canvas.DC()->FillSolidRect(0, 0, Chart::kClientCx, Chart::kClientCy, stage::kWhite);
    CToolObject obj;
    // dx is 7 and 7 / 8 is 0, hence the vertical line. The last argument 0 asks for normal
    // drawing; the rubber band passes 1.
    pGann->DrawShape(&chart, obj, canvas.DC(), 100, 30, 107, 80, Chart::PanelRect(0), 0);
    // The frame ends at y 80, so colour from 85 down can come only from the line carried on to the
    // panel's bottom, not from the frame's left side.
    for (int y = 85; y < 110; ++y)
        EXPECT_EQ(kGannColor, canvas.Pixel(100, y)) << "vertical from the first point, y " << y;
    EXPECT_EQ(0, CountColor(canvas, CRect(40, 10, 380, 29), kGannColor)) << "nothing above the first point";
    EXPECT_EQ(0, CountColor(canvas, CRect(40, 10, 99, 110), kGannColor)) << "nothing left of it";
    // The frame's corners.
    EXPECT_EQ(kGannColor, canvas.Pixel(107, 80));

    // A second point straight above the first: the frame and the vertical lines.
    CDibCanvas above(Chart::kClientCx, Chart::kClientCy);
    above.DC()->FillSolidRect(0, 0, Chart::kClientCx, Chart::kClientCy, stage::kWhite);
    // With dx 0 all the directions are vertical and the frame has no width, so the whole figure
    // falls on column 200. y 20 is above the second point, which shows that the lines go on
    // upwards.
    pGann->DrawShape(&chart, obj, above.DC(), 200, 80, 200, 40, Chart::PanelRect(0), 0);
    EXPECT_EQ(kGannColor, above.Pixel(200, 20));
    EXPECT_EQ(0, CountColor(above, CRect(40, 10, 199, 110), kGannColor));
    EXPECT_EQ(0, CountColor(above, CRect(201, 10, 380, 110), kGannColor));
}

TEST_F(GannToolsTest, AGannFanDrawnByTheMouseIsStoredPaintedAndHit)
{
    Use(TOOL_GANN);
    // The capture counter is 1 from the press to the release, and the object is stored at the
    // release. Bars 6 and 14 are series 56 and 64.
    Press(CPoint(Chart::BarX(6), 30));
    EXPECT_EQ(1, chart.m_nCapture);
    Move(CPoint(Chart::BarX(10), 50));
    Move(CPoint(Chart::BarX(14), 70));
    Release(CPoint(Chart::BarX(14), 70));
    const std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    EXPECT_EQ(6, objs[0].m_nType);
    EXPECT_EQ(Chart::DateOf(56), objs[0].m_points[0].m_nDate);
    EXPECT_EQ(Chart::DateOf(64), objs[0].m_points[1].m_nDate);
    EXPECT_EQ(0, chart.m_nCapture);
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(canvas);
    // The (dx, dy) line through the second point carries on to the panel's bottom.
    EXPECT_TRUE(Near(canvas, CPoint(Chart::BarX(14), 70), kGannColor));
    // The bars are 10 pixels apart, so the second point is 80 to the right and 40 down. The bottom
    // at 110 is 80 below the start, twice as far, hence 160 to the right.
    EXPECT_TRUE(Near(canvas, CPoint(Chart::BarX(6) + 160, 110), kGannColor));
    EXPECT_EQ(1, HitsAt(TOOL_GANN, CPoint(Chart::BarX(10), 30))) << "on the frame";
    EXPECT_EQ(0, HitsAt(TOOL_GANN, CPoint(60, 100))) << "left of the first point";
    // A press and release at one point stores nothing.
    Click(CPoint(200, 60));
    EXPECT_EQ(1u, Stored().size());
}

TEST_F(GannToolsTest, SpeedLinesAtOneHeightAreOneHorizontalLine)
{
    Use(TOOL_RATE_BLOCK);
    Drag(CPoint(Chart::BarX(6), 50), CPoint(Chart::BarX(16), 50));
    ASSERT_EQ(1u, Stored().size());
    EXPECT_EQ(10, Stored()[0].m_nType);
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(canvas);
    // The line starts at the left point, x 105, and ends before the panel's right edge at 380: 275
    // pixels. All the speed lines fall on it, as the points have no height between them.
    EXPECT_EQ(380 - Chart::BarX(6), CountColor(canvas, CRect(0, 50, 400, 51), kSpeedColor));
    EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 50), kSpeedColor));
    EXPECT_EQ(0, CountColor(canvas, CRect(0, 51, 400, 240), kSpeedColor));
    EXPECT_EQ(1, HitsAt(TOOL_RATE_BLOCK, CPoint(300, 49)));
    EXPECT_EQ(0, HitsAt(TOOL_RATE_BLOCK, CPoint(300, 60)));
}

TEST_F(GannToolsTest, SpeedLinesFanFromTheLeftPoint)
{
    Use(TOOL_RATE_BLOCK);
    // Drawn from right to left on purpose: the tool has to take the left point as the origin
    // whichever was pressed first.
    Drag(CPoint(Chart::BarX(16), 90), CPoint(Chart::BarX(6), 30));
    ASSERT_EQ(1u, Stored().size());
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(canvas);
    // Ratio 0 through the right point to the bottom at x 238; two thirds leaves by the right edge.
    EXPECT_TRUE(Near(canvas, CPoint(Chart::BarX(16), 90), kSpeedColor));
    // The line falls 60 over 100 pixels. From y 30 to the bottom at 110 it needs 80 / 0.6, about
    // 133 pixels, and 105 + 133 is 238.
    EXPECT_TRUE(Near(canvas, CPoint(238, 109), kSpeedColor));
    EXPECT_EQ(0, CountColor(canvas, CRect(40, 10, Chart::BarX(6), 110), kSpeedColor)) << "nothing left of L";
    EXPECT_EQ(0, CountColor(canvas, CRect(Chart::BarX(6) + 1, 10, Chart::BarX(16), 29), kSpeedColor))
        << "no segment between the points above the lines";
}

TEST_F(GannToolsTest, AOneBarRegressionDrawsNothing)
{
    Use(TOOL_LRA);
    // The two ends are 4 pixels apart, both nearest to bar 5, so the range is a single bar and
    // there is no line to fit.
    Drag(CPoint(Chart::BarX(5) - 2, 40), CPoint(Chart::BarX(5) + 2, 70));
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(canvas);
    EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 240), kChannelColor));
    // Whether such a drag leaves an object is left open. If one is stored, it must not be hit.
    for (const CToolObject& obj : Stored())
        EXPECT_EQ(0, host.tools->GetTool(TOOL_LRA)->HitTest(&chart, CPoint(Chart::BarX(5), 55), obj));
}

TEST_F(GannToolsTest, TheChannelTouchesTheExtremeClosesOnALineChartAndTheHighsAndLowsOnCandles)
{
    DrawChannel();
    ASSERT_EQ(1u, Stored().size());
    EXPECT_EQ(11, Stored()[0].m_nType);
    EXPECT_EQ(0, Stored()[0].m_nAllSymbols);
    const int x58 = Chart::BarX(8), x62 = Chart::BarX(12);
    // On this chart a bar's high is drawn 4 pixels above its close and its low 4 below. Near
    // allows one pixel, so the line through the close and the one through the high or low cannot
    // be mistaken for each other.
    const int close58 = Chart::ValueY(0, Chart::Close(58) + 150), close62 = Chart::ValueY(0, Chart::Close(62) - 150);
    const struct
    {
        // Each case names where the lines must be and also where the other style would put them,
        // so a tool that ignored the style would fail in one of the two.
        int style;
        int upperY, lowerY, otherUpperY, otherLowerY;
    } cases[] = {{0, close58, close62, close58 - 4, close62 + 4}, {1, close58 - 4, close62 + 4, close58, close62}};
    for (const auto& c : cases)
    {
        mode->style = c.style;
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(canvas);
        EXPECT_TRUE(Near(canvas, CPoint(x58, c.upperY), kChannelColor)) << "style " << c.style;
        EXPECT_TRUE(Near(canvas, CPoint(x62, c.lowerY), kChannelColor)) << "style " << c.style;
        EXPECT_FALSE(Near(canvas, CPoint(x58, c.otherUpperY), kChannelColor)) << "style " << c.style;
        EXPECT_FALSE(Near(canvas, CPoint(x62, c.otherLowerY), kChannelColor)) << "style " << c.style;
        // The range markers at the first and last bar, dotted from top to bottom.
        EXPECT_GT(CountColor(canvas, CRect(Chart::BarX(5), 10, Chart::BarX(5) + 1, 110), kChannelColor), 20);
        EXPECT_GT(CountColor(canvas, CRect(Chart::BarX(15), 10, Chart::BarX(15) + 1, 110), kChannelColor), 20);
        CLRATool* pTool = dynamic_cast<CLRATool*>(host.tools->GetTool(TOOL_LRA));
        // The indexes count from the channel's first bar, series 55: 58 - 55 is 3 and 62 - 55 is
        // 7. They are read after the paint, which works them out for the current style.
        EXPECT_EQ(3, pTool->GetUpperIndex());
        EXPECT_EQ(7, pTool->GetLowerIndex());
        EXPECT_EQ(1, HitsAt(TOOL_LRA, CPoint(x58, c.upperY)));
        EXPECT_EQ(1, HitsAt(TOOL_LRA, CPoint(Chart::BarX(15) + 2, 100))) << "on a range marker";
    }
}

TEST_F(GannToolsTest, TheRegressionStartsOnlyInTheMainPanel)
{
    Use(TOOL_LRA);
    // y 170 lies below the main panel, which ends at 110. Neither the mouse nor the space bar may
    // start the channel there, so no capture is taken and nothing is stored.
    Press(CPoint(150, 170));
    EXPECT_EQ(0, chart.m_nCapture);
    Move(CPoint(250, 190));
    Release(CPoint(250, 190));
    PlaceCursor(CPoint(150, 170));
    Key(VK_SPACE);
    EXPECT_EQ(0, chart.m_nCapture);
    EXPECT_TRUE(Stored().empty());
    // Started in the main panel, the drag may leave it.
    Drag(CPoint(Chart::BarX(5), 50), CPoint(Chart::BarX(15), 170));
    ASSERT_EQ(1u, Stored().size());
    EXPECT_STREQ("2", (LPCTSTR)Stored()[0].GetSymbolID());
    // The end's date comes from its x position, bar 15 or series 65, even though its y lies in
    // another panel.
    EXPECT_EQ(Chart::DateOf(65), Stored()[0].m_points[1].m_nDate);
}

TEST_F(GannToolsTest, TheChannelFollowsNewData)
{
    DrawChannel();
    // On a line chart the closes decide, so changing barClose alone is enough to move the channel.
    mode->style = 0;
    const int x60 = Chart::BarX(10);
    const int newY = Chart::ValueY(0, Chart::Close(60) + 300);
    CDibCanvas before(Chart::kClientCx, Chart::kClientCy);
    Paint(before);
    EXPECT_FALSE(Near(before, CPoint(x60, newY), kChannelColor));
    chart.barClose[60] = Chart::Close(60) + 300;
    CDibCanvas after(Chart::kClientCx, Chart::kClientCy);
    Paint(after);
    EXPECT_TRUE(Near(after, CPoint(x60, newY), kChannelColor)) << "the upper line moved to the new bar";
    // 300 above its usual close, bar 60 outdoes the spike of 150 at bar 58, so the upper index
    // goes from 3 to 60 - 55 = 5. The stored object is unchanged; the channel is worked out again
    // when it is painted.
    EXPECT_EQ(5, dynamic_cast<CLRATool*>(host.tools->GetTool(TOOL_LRA))->GetUpperIndex());
}

TEST_F(GannToolsTest, WithoutModeSettingsTheChannelIsNotDrawn)
{
    DrawChannel();
    // The object remains stored. The tool has no settings from which to learn the chart's style,
    // so it neither draws the channel nor reports a hit on it.
    chart.record->m_nMode = 0;
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(canvas);
    EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 240), kChannelColor));
    EXPECT_EQ(0, HitsAt(TOOL_LRA, CPoint(Chart::BarX(15), 100)));
}

TEST_F(GannToolsTest, EveryRubberBandDrawnTwiceLeavesThePictureAsItWas)
{
    DrawChannel();
    // The stored channel serves as the model for each shape: its dates give the regression tool a
    // range with data, while the other tools get their type and pixel points from the table.
    const CToolObject obj = Stored()[0];
    const struct
    {
        int type;
        CPoint p1, p2;
    } cases[] = {{TOOL_FIB_RETRACEMENT, {105, 30}, {205, 80}}, {TOOL_GANN, {105, 30}, {205, 80}},
                 {TOOL_FIB_ARC, {105, 30}, {205, 80}},         {TOOL_FIB_FAN, {105, 80}, {205, 30}},
                 {TOOL_FIB_SECTION, {105, 50}, {0, 0}},        {TOOL_RATE_BLOCK, {105, 50}, {205, 50}},
                 {TOOL_LRA, {105, 50}, {205, 50}}};
    for (const auto& c : cases)
    {
        CBaseTool* pTool = dynamic_cast<CBaseTool*>(host.tools->GetTool(c.type));
        ASSERT_NE(nullptr, pTool);
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(canvas);
        std::vector<COLORREF> before;
        // Pixels are saved row by row, and the comparisons below walk the picture in the same
        // order, so the running index i meets the same pixel.
        for (int y = 0; y < Chart::kClientCy; ++y)
            for (int x = 0; x < Chart::kClientCx; ++x)
                before.push_back(canvas.Pixel(x, y));
        CToolObject shape = obj;
        shape.m_nType = (INT16)c.type;
        shape.m_points[1].m_dPrice = 400; // a range for the retracement's levels
        pTool->DrawShape(&chart, shape, canvas.DC(), c.p1.x, c.p1.y, c.p2.x, c.p2.y, Chart::PanelRect(0), 1);
        int changed = 0;
        for (int y = 0, i = 0; y < Chart::kClientCy; ++y)
            for (int x = 0; x < Chart::kClientCx; ++x, ++i)
                changed += canvas.Pixel(x, y) != before[i];
        // Without this check a tool that drew nothing at all would pass the comparison after the
        // second band.
        EXPECT_GT(changed, 0) << c.type << ": the band shows";
        // The arguments must be the same as the first time. The band inverts what is under it, so
        // the second pass restores a pixel just where the first one touched it.
        pTool->DrawShape(&chart, shape, canvas.DC(), c.p1.x, c.p1.y, c.p2.x, c.p2.y, Chart::PanelRect(0), 1);
        int left = 0;
        for (int y = 0, i = 0; y < Chart::kClientCy; ++y)
            for (int x = 0; x < Chart::kClientCx; ++x, ++i)
                left += canvas.Pixel(x, y) != before[i];
        EXPECT_EQ(0, left) << c.type << ": the second band erases the first";
    }
}

TEST_F(GannToolsTest, GannSpeedAndRegressionDrawingKeepsTheDcState)
{
    Use(TOOL_GANN);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(14), 70));
    Use(TOOL_RATE_BLOCK);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(14), 70));
    DrawChannel();
    const std::vector<CToolObject> objs = Stored();
    // Three objects are required before the check, since a drag that stored nothing would
    // otherwise quietly leave its tool out.
    ASSERT_EQ(3u, objs.size());
    ExpectObjectsKeepDcState(objs);
}

} // namespace
