// The Fibonacci tools (retracement, arcs, fan, time sections) on the test chart window, driven by
// mouse and key messages as a user draws them.
#include "DrawingToolStage.h"

#include "FibArcTool.h"
#include "FibFanTool.h"
#include "FibRetracementTool.h"
#include "FibSectionTool.h"

#include <string>

namespace {

using Chart = CTestChartWnd;

// Draws figures by simulated input and then looks at them from three sides: the objects stored in
// the pane record, the pixels found in a painted canvas, and the tools' hit tests. Some tests also
// call the geometry functions directly with pixel points. The colours here differ from one another
// and from the stage's, so counting one colour tells which tool has drawn. In the numbers below a
// bar is 10 pixels wide with BarX(6) at 105, a pixel of the first panel is worth 10 in price, and
// with the chart's default scroll position bar i shows record 50 + i.
const COLORREF kRetraceColor = RGB(250, 10, 10);
const COLORREF kArcColor = RGB(10, 200, 10);
const COLORREF kFanColor = RGB(10, 10, 250);
const COLORREF kSectionColor = RGB(200, 0, 200);
const COLORREF kNumberColor = RGB(0, 160, 160);

// Adds the Fibonacci tools' colours to the stage, and helpers that count painted pixels and hits.
// The base's SetUp runs first, as it builds the windows; the colours only have to be there before
// the first paint.
class FibToolsTest : public DrawingToolStage
{
protected:
    void SetUp() override
    {
        DrawingToolStage::SetUp();
        stage::Scheme().SetColor(244, kRetraceColor);
        stage::Scheme().SetColor(246, kArcColor);
        stage::Scheme().SetColor(247, kFanColor);
        stage::Scheme().SetColor(248, kSectionColor);
        stage::Scheme().SetColor(216, kNumberColor);
    }
    // Gives access to the figure still being drawn, through its template. The result is null for a
    // tool that isn't a figure tool.
    CFigureTool* Figure(int nType) { return dynamic_cast<CFigureTool*>(host.tools->GetTool(nType)); }
    // Pixels of the colour in the canvas after the chart's paint.
    int Painted(COLORREF clr, const CRect& rc = CRect(0, 0, Chart::kClientCx, Chart::kClientCy))
    {
        // A fresh canvas on each call, so nothing of an earlier paint is counted after objects
        // were removed. The rectangle's right and bottom edges are left out.
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        return CountColor(canvas, rc, clr);
    }
    // Asks one tool about every stored object without looking at the object's type. The sum is
    // meaningful only while the record holds objects of that tool alone; a hit adds 1.
    int HitsAt(int nType, CPoint pt)
    {
        int n = 0;
        for (const CToolObject& obj : Stored())
            n += host.tools->GetTool(nType)->HitTest(&chart, pt, obj);
        return n;
    }
};

TEST_F(FibToolsTest, TheManagerMakesTheFibonacciToolsAsDrawingTools)
{
    const struct
    {
        int type;
        CRuntimeClass* cls;
    } cases[] = {{TOOL_FIB_RETRACEMENT, RUNTIME_CLASS(CFibRetracementTool)},
                 {TOOL_FIB_ARC, RUNTIME_CLASS(CFibArcTool)},
                 {TOOL_FIB_FAN, RUNTIME_CLASS(CFibFanTool)},
                 {TOOL_FIB_SECTION, RUNTIME_CLASS(CFibSectionTool)}};
    for (const auto& c : cases)
    {
        CTool* pTool = host.tools->GetTool(c.type);
        ASSERT_NE(nullptr, pTool) << c.type;
        // IsKindOf would accept a derived class as well. The type tells the four tools apart,
        // while the id is the one they share as drawing tools.
        EXPECT_TRUE(pTool->IsKindOf(c.cls)) << c.type;
        EXPECT_EQ(c.type, pTool->GetType());
        EXPECT_EQ(TOOL_ID_DRAWING, pTool->GetId());
        EXPECT_TRUE(chart.CanUseTool(c.type)) << "the tool's command is enabled on a K-line chart";
    }
}

TEST_F(FibToolsTest, TwoPointsAtOneXGiveNoArcAndNoFan)
{
    for (int nType : {TOOL_FIB_ARC, TOOL_FIB_FAN})
    {
        const COLORREF clr = nType == TOOL_FIB_ARC ? kArcColor : kFanColor;
        // Empties the record, so that the count of one below belongs to this round's tool.
        chart.record->RemoveToolObjects(NULL, 0);
        Use(nType);
        Drag(CPoint(Chart::BarX(10), 30), CPoint(Chart::BarX(10), 90));
        // The vertical drag is stored even though it can't be shown, unlike a retracement without
        // a range, which is refused. Painting and hit test must therefore both cope with such an
        // object.
        ASSERT_EQ(1u, Stored().size()) << nType;
        EXPECT_EQ(nType, Stored()[0].m_nType);
        EXPECT_EQ(0, Painted(clr)) << nType << ": nothing drawn";
        for (int y = 20; y <= 100; y += 5)
            for (int x = 50; x < 380; x += 10)
                ASSERT_EQ(0, HitsAt(nType, CPoint(x, y))) << nType << ": nothing hit at " << x << "," << y;
        // At two xs the figure shows.
        chart.record->RemoveToolObjects(NULL, 0);
        // The tool stays current after a drag, so a second Use isn't needed.
        Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 90));
        EXPECT_GT(Painted(clr), 0) << nType;
    }
}

TEST_F(FibToolsTest, ArcsAreHalfCirclesAroundTheRightPointFacingTheLeftOne)
{
    // L (105, 30) above R (205, 90): D = 116.6, the radii 44, 58 and 72 (truncated).
    Use(TOOL_FIB_ARC);
    // The distance is the root of 100² + 60², and the radii are 0.382, 0.5 and 0.618 of it. The
    // arcs' tops lie straight above R at y 46, 32 and 18.
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 90));
    ASSERT_EQ(1u, Stored().size());
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, canvas);
    for (int r : {44, 58, 72})
        EXPECT_GT(CountColor(canvas, CRect(202, 90 - r - 1, 209, 90 - r + 2), kArcColor), 0) << "top of radius " << r;
    // The lower halves are not drawn.
    EXPECT_EQ(0, CountColor(canvas, CRect(195, 95, 215, 110), kArcColor));
    // Hit on an arc, not between the arcs.
    CFibArcTool* pArc = dynamic_cast<CFibArcTool*>(host.tools->GetTool(TOOL_FIB_ARC));
    const CToolObject obj = Stored()[0];
    EXPECT_EQ(1, pArc->HitTest(&chart, CPoint(205, 90 - 58), obj));
    // Radius 51 lies midway between 44 and 58, seven pixels from either arc.
    EXPECT_EQ(0, pArc->HitTest(&chart, CPoint(205, 90 - 51), obj));
    EXPECT_EQ(0, pArc->HitTest(&chart, CPoint(205, 100), obj));

    // Points at one height: the left halves.
    CRgn bands;
    // With both points at y 60 the distance is 100 and the middle radius 50, so the arc crosses
    // that height at x 155. The point at x 255 is its mirror image on the side away from L. Points
    // at one x give FALSE, as checked last.
    ASSERT_TRUE(CFibArcTool::ArcBands(CPoint(105, 60), CPoint(205, 60), bands));
    EXPECT_TRUE(bands.PtInRegion(CPoint(205 - 50, 60)));
    EXPECT_FALSE(bands.PtInRegion(CPoint(205 + 50, 60)));
    EXPECT_FALSE(CFibArcTool::ArcBands(CPoint(105, 60), CPoint(105, 90), bands));
}

TEST_F(FibToolsTest, FanLinesRunFromTheLeftPointToThePanelsEdge)
{
    // L (105, 30) above R (205, 90): dy 60; the 0.5 line through (205, 60) reaches the bottom (110)
    // at x = 371.
    std::vector<CPoint> lines;
    const double ratios[3] = {0.382, 0.5, 0.618};
    // The right point is passed first, yet the lines start at the left one, so the order of the
    // arguments doesn't matter. The result holds a start and an end for each ratio: lines[2] and
    // lines[3] belong to 0.5.
    CFibFanTool::FanLines(CPoint(205, 90), CPoint(105, 30), Chart::PanelRect(0), ratios, 3, FALSE, lines);
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ(CPoint(105, 30), lines[2]);
    // The 0.5 line falls 30 pixels per 100, so the 80 pixels down to the panel's bottom take 266.7
    // and the x is truncated. Ratios count from R's height up towards L's: 0.618 passes x 205 at
    // about y 53 and is only at about 93 when it meets the right edge.
    EXPECT_EQ(CPoint(371, 110), lines[3]);
    // The flatter 0.618 line leaves by the right edge first.
    EXPECT_EQ(380, lines[5].x);
    EXPECT_LT(lines[5].y, 110);
    // At one height: no line drawn, but a band to the right edge for the hit test.
    CFibFanTool::FanLines(CPoint(105, 60), CPoint(205, 60), Chart::PanelRect(0), ratios, 3, FALSE, lines);
    EXPECT_TRUE(lines.empty());
    // TRUE asks for the lines as the hit test needs them. A flat figure can then still be picked,
    // though FALSE gives nothing to draw.
    CFibFanTool::FanLines(CPoint(105, 60), CPoint(205, 60), Chart::PanelRect(0), ratios, 3, TRUE, lines);
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ(CPoint(380, 60), lines[1]);

    Use(TOOL_FIB_FAN);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 90));
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, canvas);
    // On the 0.5 line, x 235 is 130 right of the start: 30 + 130 * 0.3 = 69. The steepest line,
    // 0.382, is at about y 78 there, so y 100 in the last check is below the whole fan.
    EXPECT_EQ(kFanColor, canvas.Pixel(235, 69)) << "on the 0.5 line";
    EXPECT_EQ(1, HitsAt(TOOL_FIB_FAN, CPoint(235, 69)));
    EXPECT_EQ(0, HitsAt(TOOL_FIB_FAN, CPoint(235, 100)));
}

TEST_F(FibToolsTest, ARetracementOfOnePriceOrOneDateIsNeitherDrawnNorStored)
{
    Use(TOOL_FIB_RETRACEMENT);
    // One price.
    Drag(CPoint(Chart::BarX(6), 50), CPoint(Chart::BarX(16), 50));
    EXPECT_TRUE(Stored().empty());
    // The drag has to end its mouse capture even when the figure is refused, or the next press
    // would start in the wrong state.
    EXPECT_EQ(0, chart.m_nCapture);
    // One bar (date and time), two prices.
    Drag(CPoint(Chart::BarX(6) - 2, 30), CPoint(Chart::BarX(6) + 2, 80));
    // The two xs are four pixels apart but fall on the same bar, so it is the date that decides
    // and not the pixel.
    EXPECT_TRUE(Stored().empty());
    // Both by keys: Space, a value step, Space.
    PlaceCursor(CPoint(Chart::BarX(8), 50));
    Key(VK_SPACE);
    ASSERT_EQ(1, chart.m_nCapture);
    Key(VK_DOWN);
    // The value step changed no date, so the figure is refused here as it was by mouse.
    Key(VK_SPACE);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(0, Painted(kRetraceColor));
    // Two dates and two prices are stored.
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 80));
    ASSERT_EQ(1u, Stored().size());
    // The plain number pins the type value that stored objects carry; another test below writes
    // the same 5 by hand.
    EXPECT_EQ(5, Stored()[0].m_nType);
    EXPECT_GT(Painted(kRetraceColor), 0);
}

TEST_F(FibToolsTest, RetracementAndGannByKeysTakeAValueStepAsTheStartWhileThePointsCoincide)
{
    for (int nType : {TOOL_FIB_RETRACEMENT, TOOL_GANN})
    {
        chart.record->RemoveToolObjects(NULL, 0);
        Use(nType);
        PlaceCursor(CPoint(Chart::BarX(5), 50));
        Key(VK_SPACE);
        ASSERT_EQ(1, chart.m_nCapture) << nType;
        // Both points still one: the value step moves the start.
        Key(VK_DOWN, {VK_SHIFT});
        // With Shift the step is three pixels, 50 to 53, and the pointer goes along with the
        // point.
        EXPECT_EQ(CPoint(Chart::BarX(5), 53), CursorClient()) << nType;
        // The pointer set by the steps sends its move, as Windows does.
        Key(VK_RIGHT);
        Key(VK_RIGHT);
        Key(VK_RIGHT);
        // The key steps only change the simulated cursor, so the mouse move that Windows would
        // send is sent by hand. No button flag is set, since the figure is being drawn by keys.
        Move(CursorClient(), 0);
        // Makes the second price differ from the first; a retracement with one price wouldn't be
        // stored.
        Key(VK_UP);
        Move(CursorClient(), 0);
        Key(VK_RETURN);
        EXPECT_EQ(0, chart.m_nCapture) << nType;
        const std::vector<CToolObject> objs = Stored();
        ASSERT_EQ(1u, objs.size()) << nType;
        EXPECT_EQ(nType, objs[0].m_nType);
        // The start was set on bar 5, record 55, and three steps to the right put the end on
        // record 58.
        EXPECT_EQ(Chart::DateOf(55), objs[0].m_points[0].m_nDate) << nType;
        EXPECT_DOUBLE_EQ(Chart::YValue(0, 53), objs[0].m_points[0].m_dPrice) << nType << ": the moved start";
        EXPECT_EQ(Chart::DateOf(58), objs[0].m_points[1].m_nDate) << nType;
        EXPECT_NE(objs[0].m_points[0].m_dPrice, objs[0].m_points[1].m_dPrice) << nType;
    }
}

TEST_F(FibToolsTest, AFigureWhoseStartScrolledOutOfViewIsNotStored)
{
    for (int nType : {TOOL_FIB_RETRACEMENT, TOOL_GANN})
    {
        chart.first = 50;
        Use(nType);
        Press(CPoint(Chart::BarX(1), 40));
        ASSERT_EQ(1, chart.m_nCapture) << nType;
        // The figure was started on record 51, and the view now begins at 60. The next move finds
        // the start out of view and sets its date to -1, which keeps the figure from being stored
        // on release.
        chart.first = 60;
        Move(CPoint(Chart::BarX(20), 80));
        EXPECT_EQ(-1, Figure(nType)->GetTemplate().m_points[0].m_nDate) << nType;
        Release(CPoint(Chart::BarX(20), 80));
        EXPECT_EQ(0, chart.m_nCapture) << nType;
        EXPECT_TRUE(Stored().empty()) << nType;
    }
}

TEST_F(FibToolsTest, AStoredZeroRangeRetracementIsHitEverywhereInItsPanel)
{
    // Built by hand, because the tool itself refuses to store a retracement with a single price.
    CToolObject obj;
    obj.m_nType = 5;
    obj.m_nFreq = chart.freq;
    obj.SetSymbolID("2");
    obj.m_points[0].m_dPrice = obj.m_points[1].m_dPrice = 500;
    obj.m_points[0].m_nDate = Chart::DateOf(56);
    obj.m_points[1].m_nDate = Chart::DateOf(66);
    ASSERT_TRUE(chart.record->AddToolObject(obj));
    EXPECT_EQ(0, Painted(kRetraceColor));
    // Price 500 lies at y 60, far from both points tested, so nearness to a line isn't what counts
    // here. The object is never painted, but it can still be picked anywhere in its panel.
    EXPECT_EQ(1, HitsAt(TOOL_FIB_RETRACEMENT, CPoint(60, 15)));
    EXPECT_EQ(1, HitsAt(TOOL_FIB_RETRACEMENT, CPoint(370, 105)));
    EXPECT_EQ(0, HitsAt(TOOL_FIB_RETRACEMENT, CPoint(370, 150))) << "not outside its panel";
}

TEST_F(FibToolsTest, WithRisingLevelsTheLastLineHasNoLabel)
{
    // The later point at 300 (y 80), the earlier at 420 (y 68): the levels run upward, 4.236 at
    // 808.3 (y 29) and 2.618 at 614.2 (y 49).
    Use(TOOL_FIB_RETRACEMENT);
    // Level 0 is the later point's price and level 1 the earlier one's, so a level lies at 300 +
    // 120 * ratio: 2.618 gives 614.2 and, at 10 per pixel, y 49.
    Drag(CPoint(Chart::BarX(6), 68), CPoint(Chart::BarX(16), 80));
    ASSERT_EQ(1u, Stored().size());
    CFibRetracementTool* pTool = dynamic_cast<CFibRetracementTool*>(host.tools->GetTool(TOOL_FIB_RETRACEMENT));
    std::vector<CFibRetracementTool::Level> levels;
    BOOL bRising = FALSE;
    ASSERT_TRUE(pTool->GetLevels(&chart, Stored()[0], Chart::PanelRect(0), TRUE, levels, &bRising));
    EXPECT_TRUE(bRising);
    // Levels are in thousandths and in rising order: index 0 is ratio 0, index 5 is ratio 1 at the
    // earlier point's height, and index 8 is 4.236.
    ASSERT_EQ(9u, levels.size());
    EXPECT_EQ(80, levels[0].y);
    EXPECT_EQ(68, levels[5].y);
    EXPECT_EQ(49, levels[7].y);
    EXPECT_EQ(29, levels[8].y);
    EXPECT_EQ(4236, levels[8].level);

    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, canvas);
    for (const auto& l : levels)
        EXPECT_EQ(kRetraceColor, canvas.Pixel(l.level == 500 ? 40 : 200, l.y)) << l.level;
    // The rectangle covers y 30 to 48, between the lines at 29 and 49 but touching neither, so the
    // colour found in it can only come from a label. The next check ends at y 28 for the same
    // reason.
    EXPECT_GT(CountColor(canvas, CRect(41, 30, 379, 49), kRetraceColor), 0) << "2.618's label";
    EXPECT_EQ(0, CountColor(canvas, CRect(41, 10, 379, 29), kRetraceColor)) << "no label over 4.236";
    // Hit within two pixels of a line only.
    EXPECT_EQ(1, HitsAt(TOOL_FIB_RETRACEMENT, CPoint(300, 50)));
    // Nine pixels from the line at 49 and eleven from the one at 29. In the next check, y 95 is 15
    // below the lowest line.
    EXPECT_EQ(0, HitsAt(TOOL_FIB_RETRACEMENT, CPoint(300, 40)));
    EXPECT_EQ(0, HitsAt(TOOL_FIB_RETRACEMENT, CPoint(300, 95)));
}

TEST_F(FibToolsTest, RatioTextsFollowTheLevel)
{
    const struct
    {
        // Levels are written with three decimals, except 0, which stays a bare "0".
        int level;
        const char* text;
    } cases[] = {{0, "0"}, {236, "0.236"}, {500, "0.500"}, {1000, "1.000"}, {1618, "1.618"}, {4236, "4.236"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, (LPCTSTR)CFibRetracementTool::RatioText(c.level));
}

TEST_F(FibToolsTest, TimeSectionNumbersShowOnTheSecondFifthAndEighthLines)
{
    Use(TOOL_FIB_SECTION);
    Click(CPoint(Chart::BarX(0), 50));
    ASSERT_EQ(1u, Stored().size());
    const CToolObject obj = Stored()[0];
    EXPECT_EQ(9, obj.m_nType);
    EXPECT_EQ(1, obj.m_nAllSymbols);
    // The click's height of 50 isn't kept as a price: the anchor takes the close of the clicked
    // bar, record 50.
    EXPECT_DOUBLE_EQ(Chart::Close(50), obj.m_points[0].m_dPrice) << "the bar's close";

    CFibSectionTool* pTool = dynamic_cast<CFibSectionTool*>(host.tools->GetTool(TOOL_FIB_SECTION));
    std::vector<CFibSectionTool::Section> sections;
    pTool->GetSections(&chart, CPoint(Chart::BarX(0), 50), sections);
    // The anchor bar itself counts as 1, so each line stands one bar less than its number to the
    // right: number 8 is at offset 7.
    const int bars[] = {0, 1, 2, 4, 7, 12, 20, 33};
    const int numbers[] = {1, 2, 3, 5, 8, 13, 21, 34};
    ASSERT_EQ(8u, sections.size());
    for (size_t i = 0; i < sections.size(); ++i)
    {
        EXPECT_EQ(Chart::BarX(bars[i]), sections[i].x) << i;
        EXPECT_EQ(numbers[i], sections[i].number) << i;
    }

    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, canvas);
    for (int b : bars)
        EXPECT_GT(CountColor(canvas, CRect(Chart::BarX(b), 120, Chart::BarX(b) + 1, 220), kSectionColor), 20)
            << "every panel, bar " << b;
    // Numbers at the top over lines 2, 5 and 8 only.
    for (int i = 0; i < 8; ++i)
    {
        const int x = Chart::BarX(bars[i]);
        const CRect rc(x - 4, 10, std::min(x + 5, 381), 26);
        // Indexes 1, 4 and 7 are the second, fifth and eighth lines, which carry the numbers 2, 8
        // and 34.
        const bool bNumbered = i == 1 || i == 4 || i == 7;
        EXPECT_EQ(bNumbered, CountColor(canvas, rc, kNumberColor) > 0) << "line " << i + 1;
    }
    // Two pixels beside a line still hit, and in a lower panel too, since the lines run through
    // the panels. Bar 9 lies between the lines at 7 and 12.
    EXPECT_EQ(1, HitsAt(TOOL_FIB_SECTION, CPoint(Chart::BarX(7) + 2, 170)));
    EXPECT_EQ(0, HitsAt(TOOL_FIB_SECTION, CPoint(Chart::BarX(9), 170)));
}

TEST_F(FibToolsTest, ASecondTimeSectionOnOneAnchorBarIsNotStored)
{
    Use(TOOL_FIB_SECTION);
    Click(CPoint(Chart::BarX(3), 50));
    // Three pixels aside is still bar 3, and the click after it is in another panel. Neither makes
    // a new object, because only the anchor bar is compared.
    Click(CPoint(Chart::BarX(3) + 3, 90));
    Click(CPoint(Chart::BarX(3), 170));
    EXPECT_EQ(1u, Stored().size());
    Click(CPoint(Chart::BarX(4), 50));
    EXPECT_EQ(2u, Stored().size());
}

TEST_F(FibToolsTest, StoredFiguresSurviveTheToolTextOfTheRecord)
{
    Use(TOOL_FIB_RETRACEMENT);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 80));
    Use(TOOL_FIB_ARC);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 80));
    Use(TOOL_FIB_FAN);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 80));
    Use(TOOL_FIB_SECTION);
    Click(CPoint(Chart::BarX(2), 50));
    const std::vector<CToolObject> before = Stored();
    ASSERT_EQ(4u, before.size());
    CPaneRecord copy(*chart.record);
    copy.SetToolDataCommand("TSE.2330");
    const CToolList& list = copy.GetToolData();
    // Stops the test on a wrong count, as the loop uses the position in this list as an index into
    // before.
    ASSERT_EQ(4, (int)list.GetCount());
    size_t i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL; ++i)
    {
        const CToolObject& obj = list.GetNext(pos);
        EXPECT_EQ(before[i].m_nType, obj.m_nType);
        EXPECT_EQ(before[i].m_points[1].m_nDate, obj.m_points[1].m_nDate);
        EXPECT_DOUBLE_EQ(before[i].m_points[1].m_dPrice, obj.m_points[1].m_dPrice);
    }
}

TEST_F(FibToolsTest, FibonacciDrawingKeepsTheDcState)
{
    Use(TOOL_FIB_RETRACEMENT);
    // This drag makes the levels rise, a case shown above to draw a label, so text output is among
    // the things that must restore the DC.
    Drag(CPoint(Chart::BarX(6), 68), CPoint(Chart::BarX(16), 80));
    Use(TOOL_FIB_ARC);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 80));
    Use(TOOL_FIB_FAN);
    Drag(CPoint(Chart::BarX(6), 30), CPoint(Chart::BarX(16), 80));
    Use(TOOL_FIB_SECTION);
    Click(CPoint(Chart::BarX(2), 50));
    const std::vector<CToolObject> objs = Stored();
    // The helper loops over the objects it is given, so a figure that wasn't stored would leave
    // its tool unchecked without any failure.
    ASSERT_EQ(4u, objs.size());
    ExpectObjectsKeepDcState(objs);
}

} // namespace
