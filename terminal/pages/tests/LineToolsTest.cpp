// The line tools and the eraser on the test chart window, driven by mouse and key messages.
#include "DrawingToolStage.h"

#include "EraserTool.h"
#include "HorzTool.h"
#include "ParallelTool.h"
#include "PropIO.h"
#include "ToolPageFile.h"
#include "TrendTool.h"
#include "VertTool.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovkXml.h"

#include <string>

namespace {

using Chart = CTestChartWnd;

// Date of the bar under a client x while the window shows series 50-83.
int DateAtX(int x, int first = 50)
{
    // Integer division turns any x inside a bar's slot into that bar's offset. For x 120 the
    // offset is 8, so series 58, whose close the vertical line test expects for the same x; x 260
    // gives offset 22, series 72.
    return Chart::DateOf(first + (x - Chart::kSpanLeft) / Chart::kSpacing);
}

// Adds no members of its own; it gives these tests a suite name over the shared stage, which
// supplies chart, host, holder and the mouse and key helpers.
class LineToolsTest : public DrawingToolStage
{
};

// Follows one drag from end to end: the press must take the mouse capture so that later moves
// reach the chart, and the release must both store the object and give the capture back.
TEST_F(LineToolsTest, TrendLinePressMoveReleaseStoresOneObjectThroughBothPoints)
{
    Use(TOOL_TREND);
    Press(CPoint(120, 40));
    EXPECT_EQ(1, chart.m_nCapture) << "the press takes the capture";
    EXPECT_EQ(chart.m_hWnd, ::GetCapture());
    Move(CPoint(190, 65));
    Move(CPoint(260, 90));
    Release(CPoint(260, 90));

    const std::vector<CToolObject> objs = Stored();
    // ASSERT rather than EXPECT, because the lines below index objs[0] and would read past an
    // empty vector.
    ASSERT_EQ(1u, objs.size());
    const CToolObject& obj = objs[0];
    // The stored type numbers expected in these tests are 1 for the trend line, 2 for the
    // vertical, 3 for the horizontal and 4 for the parallel.
    EXPECT_EQ(1, obj.m_nType);
    EXPECT_EQ(0, obj.m_nAllSymbols);
    // An object drawn in the price panel carries "2" here; one drawn in the sub-chart carries the
    // indicator's text instead, as the horizontal line test shows.
    EXPECT_STREQ("2", (LPCTSTR)obj.GetSymbolID());
    EXPECT_EQ(chart.freq, obj.m_nFreq);
    EXPECT_EQ(DateAtX(120), obj.m_points[0].m_nDate);
    EXPECT_EQ(0, obj.m_points[0].m_nTime);
    // The price is expected from the pixel row itself, not from the bar's prices: the line keeps
    // the height at which the button went down.
    EXPECT_DOUBLE_EQ(Chart::YValue(0, 40), obj.m_points[0].m_dPrice);
    EXPECT_EQ(DateAtX(260), obj.m_points[1].m_nDate);
    EXPECT_DOUBLE_EQ(Chart::YValue(0, 90), obj.m_points[1].m_dPrice);
    EXPECT_EQ(0, chart.m_nCapture) << "the release gives the capture back";
    EXPECT_NE(chart.m_hWnd, ::GetCapture());
}

// A line needs two different points. The drawing must still end properly when they coincide, so
// the capture is checked as well as the store.
TEST_F(LineToolsTest, TrendLinePressAndReleaseAtOnePointStoresNothing)
{
    Use(TOOL_TREND);
    Click(CPoint(150, 60));
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(0, chart.m_nCapture);
    EXPECT_NE(chart.m_hWnd, ::GetCapture());
    // Space pressed twice at one place: the same.
    PlaceCursor(CPoint(150, 60));
    // By keyboard the first Space stands for the press and takes the capture; the second stands
    // for the release, read at the pointer, which has not moved in between.
    Key(VK_SPACE);
    EXPECT_EQ(1, chart.m_nCapture);
    Key(VK_SPACE);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(0, chart.m_nCapture);
}

// Draws without mouse messages: the keys act at the pointer, so PlaceCursor has to set the start
// before the first Space.
TEST_F(LineToolsTest, TrendLineDrawnBySpaceAndArrowKeys)
{
    Use(TOOL_TREND);
    PlaceCursor(CPoint(Chart::BarX(5), 60));
    Key(VK_SPACE);
    ASSERT_EQ(1, chart.m_nCapture);
    // The two arrow steps together cover four bars, from offset 5 (series 55) to series 59; Shift
    // makes the first one the longer.
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT);
    Key(VK_SPACE);
    const std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    EXPECT_EQ(Chart::DateOf(55), objs[0].m_points[0].m_nDate);
    EXPECT_EQ(Chart::DateOf(59), objs[0].m_points[1].m_nDate);
    // A bar step in the price panel puts the pointer on the close; the end is read at the pointer.
    EXPECT_DOUBLE_EQ(Chart::YValue(0, Chart::ValueY(0, Chart::Close(59))), objs[0].m_points[1].m_dPrice);
}

// The drag starts at y 40 in the price panel and ends at y 170 in the sub-chart. The date still
// follows x, while the panel key and the price range stay those of the starting panel.
TEST_F(LineToolsTest, TrendLineDragStaysInThePanelItStartedIn)
{
    Use(TOOL_TREND);
    Drag(CPoint(120, 40), CPoint(260, 170));
    const std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    EXPECT_STREQ("2", (LPCTSTR)objs[0].GetSymbolID());
    EXPECT_EQ(DateAtX(260), objs[0].m_points[1].m_nDate);
    EXPECT_DOUBLE_EQ(Chart::YValue(0, Chart::PanelRect(0).bottom), objs[0].m_points[1].m_dPrice)
        << "the value is held to the price panel's range";
}

// A parallel needs a third point after the drag, so capture and pointer confinement outlive the
// button release. Escape in that state has to undo both and drop the two points already set.
TEST_F(LineToolsTest, EscapeWhilePlacingTheParallelEndsTheDrawing)
{
    Use(TOOL_PARALLEL);
    Drag(CPoint(105, 80), CPoint(305, 60));
    ASSERT_EQ(1, chart.m_nCapture);
    ASSERT_TRUE(host.input.clipped);
    // PanelRect is in client coordinates while the recorded clip is in screen coordinates, so the
    // rectangle is converted before the comparison.
    CRect rcClip = Chart::PanelRect(0);
    chart.ClientToScreen(&rcClip);
    EXPECT_EQ(rcClip, host.input.clip) << "confined to the price panel";
    // Flags 0 mean that no button is down, which is how the pointer travels while the third point
    // is awaited.
    Move(CPoint(205, 100), 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(0, chart.m_nCapture);
    EXPECT_FALSE(host.input.clipped);
    EXPECT_FALSE(chart.labelShown);
    // At x 205 the dropped baseline would lie at y 70, so y 100 is 30 pixels away and would
    // complete a channel if the old points were still held. As a fresh drawing the click has
    // coincident points and stores nothing.
    Press(CPoint(205, 100));
    Release(CPoint(205, 100));
    EXPECT_TRUE(Stored().empty());
}

// The bar, not the pixel or the panel, identifies a vertical line. A second one on the same date
// is refused although the click lands elsewhere.
TEST_F(LineToolsTest, SecondVerticalLineOnTheSameBarStoresNothing)
{
    Use(TOOL_VERT);
    Click(CPoint(120, 40));
    std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    EXPECT_EQ(2, objs[0].m_nType);
    // Unlike the trend line, which stores 0 here, the vertical line sets this field to 1.
    EXPECT_EQ(1, objs[0].m_nAllSymbols);
    EXPECT_EQ(DateAtX(120), objs[0].m_points[0].m_nDate);
    EXPECT_DOUBLE_EQ(Chart::Close(58), objs[0].m_points[0].m_dPrice) << "the vertical line keeps the bar's close";
    EXPECT_EQ(0, chart.m_nCapture);

    // Same bar, another height, even in the sub-chart: refused.
    Click(CPoint(127, 80));
    // x 127 and 123 both fall in the slot of x 120, offset 8, and so name the same bar; y 170 lies
    // in the sub-chart.
    Click(CPoint(123, 170));
    EXPECT_EQ(1u, Stored().size());
    EXPECT_EQ(0, chart.m_nCapture);
    // Its image is gone: only the stored line shows.
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, canvas);
    // One panel holds 100 rows of the line, so more than 150 pixels need it to run through both
    // panels. The column is x 125, the middle of the bar, not the clicked x 120.
    EXPECT_GT(CountColor(canvas, CRect(125, 10, 126, 220), stage::kVertColor), 150);
    // The areas left and right of the column must be empty: a leftover image of a refused line
    // would show here.
    EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 125, 240), stage::kVertColor));
    EXPECT_EQ(0, CountColor(canvas, CRect(126, 0, 400, 240), stage::kVertColor));

    // Another bar is taken.
    Click(CPoint(140, 40));
    // x 140 is offset 10, two bars further on, so the refusal is tied to the bar and does not end
    // the tool.
    EXPECT_EQ(2u, Stored().size());
}

// Probes the limit between a channel and no channel. With a flat baseline at y 80, third points at
// 82 and 78 are refused and one at 83 is taken.
TEST_F(LineToolsTest, ParallelThirdClickWithinTwoPixelsStoresNothing)
{
    Use(TOOL_PARALLEL);
    struct Case
    {
        // Here a and b are the ends of the baseline drag and c is the third click; stored is the
        // number of objects that this case adds.
        CPoint a, b, c;
        size_t stored;
    } cases[] = {
        {CPoint(105, 80), CPoint(305, 80), CPoint(200, 82), 0},  // flat baseline, 2 pixels
        {CPoint(105, 80), CPoint(305, 80), CPoint(200, 78), 0},  // the other side
        {CPoint(105, 80), CPoint(305, 80), CPoint(200, 83), 1},  // 3 pixels: a channel
        {CPoint(105, 90), CPoint(305, 30), CPoint(205, 80), 1},  // rising baseline, 20 pixels off
    };
    // A running total, because the record is not emptied between the cases: 0, 0, 1 and then 2
    // objects.
    size_t nExpected = 0;
    for (const Case& c : cases)
    {
        Press(c.a);
        Move(c.b);
        Release(c.b);
        EXPECT_EQ(1, chart.m_nCapture) << "the capture stays for the third point";
        EXPECT_TRUE(host.input.clipped) << "the pointer is confined to the panel";
        Move(c.c, 0);
        // The button press alone settles the third point; store, capture and confinement are
        // checked without a release.
        Press(c.c);
        nExpected += c.stored;
        EXPECT_EQ(nExpected, Stored().size()) << c.c.x << "," << c.c.y;
        EXPECT_EQ(0, chart.m_nCapture);
        EXPECT_FALSE(host.input.clipped) << "the confinement is lifted";
    }
    // Copied by value on purpose: Stored() returns a temporary vector, and a reference to its last
    // element would dangle after this statement. The object is the one from the rising baseline.
    const CToolObject obj = Stored().back();
    EXPECT_EQ(4, obj.m_nType);
    EXPECT_EQ(DateAtX(105), obj.m_points[0].m_nDate);
    EXPECT_EQ(DateAtX(305), obj.m_points[1].m_nDate);
    EXPECT_EQ(DateAtX(205), obj.m_points[2].m_nDate);
    EXPECT_DOUBLE_EQ(Chart::YValue(0, 80), obj.m_points[2].m_dPrice);
}

// With no baseline there is nothing to place a parallel to, so the release ends the drawing at
// once instead of waiting for a third point.
TEST_F(LineToolsTest, ParallelWithCoincidentPointsEndsAtTheRelease)
{
    Use(TOOL_PARALLEL);
    Click(CPoint(150, 50));
    EXPECT_EQ(0, chart.m_nCapture);
    EXPECT_FALSE(host.input.clipped);
    EXPECT_TRUE(Stored().empty());
}

// A vertical line belongs to a bar of one frequency and to no single panel. It must survive a
// change of the sub-chart's indicator but vanish when the chart's frequency changes.
TEST_F(LineToolsTest, VerticalLineShowsInEveryPanelAtItsFrequencyOnly)
{
    Use(TOOL_VERT);
    Click(CPoint(Chart::BarX(10), 60));
    ASSERT_EQ(1u, Stored().size());
    const int x = Chart::BarX(10);
    {
        // A new canvas for each paint keeps pixels of an earlier paint out of the count.
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        // The rectangle is one pixel wide and 100 rows high, so 100 means an unbroken line over
        // the full panel height.
        EXPECT_EQ(100, CountColor(canvas, CRect(x, 10, x + 1, 110), stage::kVertColor)) << "price panel";
        EXPECT_EQ(100, CountColor(canvas, CRect(x, 120, x + 1, 220), stage::kVertColor)) << "sub-chart";
    }
    // The sub-chart now shows another indicator: the line still runs through it.
    chart.indicator[0] = 7;
    chart.indicator[1] = 3;
    {
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        EXPECT_EQ(100, CountColor(canvas, CRect(x, 120, x + 1, 220), stage::kVertColor));
    }
    // Another frequency: not drawn.
    chart.freq = 9;
    {
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 240), stage::kVertColor));
    }
}

// The same chart with the sub-chart's indicator laid out as the second sub-chart: its raw key
// ends in 2.
class CMovedIndicatorChart : public CTestChartWnd
{
public:
    // Takes the base key and replaces its last character for panel 1. The stored object does not
    // hold that character, so the line must still find its panel.
    int GetPanelKey(int nPanel, CString& strKey) override
    {
        const int n = CTestChartWnd::GetPanelKey(nPanel, strKey);
        if (nPanel == 1)
            strKey.SetAt(strKey.GetLength() - 1, '2');
        return n;
    }
    // Has to agree with GetPanelKey above: the changed key leads back to panel 1, compared without
    // regard to case, and other keys go to the base class. A null key is treated as empty text.
    int FindPanel(LPCTSTR pszKey) override
    {
        CString key = pszKey != nullptr ? pszKey : "";
        CString raw;
        GetPanelKey(1, raw);
        if (key.CompareNoCase(raw) == 0)
            return 1;
        return CTestChartWnd::FindPanel(pszKey);
    }
};

// Stores a line under its indicator text and then looks for it through a second window whose
// sub-chart has another number, and again after a parameter has changed.
TEST_F(LineToolsTest, HorizontalLineFollowsItsIndicatorToAnotherSubChart)
{
    Use(TOOL_HORZ);
    Click(CPoint(150, 170));
    std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    EXPECT_EQ(3, objs[0].m_nType);
    EXPECT_STREQ("5,12,26,9", (LPCTSTR)objs[0].GetSymbolID()) << "stored without the panel number";
    EXPECT_DOUBLE_EQ(Chart::YValue(1, 170), objs[0].m_points[0].m_dPrice);

    // Another window of the record whose sub-chart 2 shows the same indicator.
    CMovedIndicatorChart moved;
    ASSERT_TRUE(moved.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 400, 240), &holder, 101));
    // Both windows point at one record, so the line drawn in the first is there for the second
    // without any copying.
    moved.record = chart.record;
    {
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(moved, canvas);
        // Row 170 from x 40 up to 380 gives 340 pixels, the full width of the panel.
        EXPECT_EQ(340, CountColor(canvas, CRect(40, 170, 380, 171), stage::kHorzColor));
        EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 120), stage::kHorzColor)) << "not in the price panel";
    }
    // Other parameters: another indicator line, not drawn.
    moved.indicator[2] = 30;
    {
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(moved, canvas);
        EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 240), stage::kHorzColor));
    }
    moved.DestroyWindow();
}

// Both end bars must be among the shown bars for the line to be drawn. The drag sets them at
// series 58 and 72, and the window is then scrolled so that one of them drops out each time.
TEST_F(LineToolsTest, TrendLineWhoseEndBarScrolledOutIsNotDrawn)
{
    Use(TOOL_TREND);
    Drag(CPoint(Chart::BarX(8), 40), CPoint(Chart::BarX(22), 90));
    ASSERT_EQ(1u, Stored().size());
    {
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        // Extended across the panel in its colour, through both points.
        EXPECT_GT(CountColor(canvas, CRect(Chart::BarX(8) - 1, 39, Chart::BarX(8) + 2, 42), stage::kTrendColor), 0);
        // A box of three by three pixels around the end point leaves room for rounding in the line
        // drawing.
        EXPECT_GT(CountColor(canvas, CRect(Chart::BarX(22) - 1, 89, Chart::BarX(22) + 2, 92), stage::kTrendColor), 0);
        // The start is at x 125, y 40 and the line falls 50 rows over 140 pixels; at x 60 it is
        // about 23 rows higher, near y 17, so the extension passes through this box.
        EXPECT_GT(CountColor(canvas, CRect(40, 10, 60, 110), stage::kTrendColor), 0) << "extended to the left";
        EXPECT_EQ(0, CountColor(canvas, CRect(0, 110, 400, 240), stage::kTrendColor)) << "clipped to its panel";
    }
    // Scrolled back: the end bar (series 72) lies after the last bar shown (series 30-63).
    chart.first = 30;
    {
        // Series 58 is still in view here; the line must not be drawn from one remaining end.
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 240), stage::kTrendColor));
    }
    // Scrolled on: the start bar (series 58) lies before the first bar shown.
    chart.first = 60;
    {
        // Now the opposite case: series 72 is in view and the start bar is not.
        CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, canvas);
        EXPECT_EQ(0, CountColor(canvas, CRect(0, 0, 400, 240), stage::kTrendColor));
    }
    EXPECT_EQ(1u, Stored().size()) << "it stays stored";
}

// The x of a click plays no part for a horizontal line: another click on row 60 is refused, while
// row 61 counts as another price.
TEST_F(LineToolsTest, HorizontalLineOnTheSamePriceOrRowStoresNothing)
{
    Use(TOOL_HORZ);
    Click(CPoint(150, 60));
    Click(CPoint(250, 60));
    EXPECT_EQ(1u, Stored().size());
    Click(CPoint(250, 61));
    EXPECT_EQ(2u, Stored().size());
}

// Separates two answers of the tools: 1 for a click inside a panel even when it hits no line, and
// 0 for a click outside the panels.
TEST_F(LineToolsTest, EraserOnAnEmptySpotAnswersOneAndRemovesNothing)
{
    Use(TOOL_TREND);
    Drag(CPoint(105, 20), CPoint(305, 100));
    ASSERT_EQ(1u, Stored().size());
    Use(TOOL_ERASER);
    PlaceCursor(CPoint(300, 20));
    // OnMouse is called directly to see its return value. At x 300 the line is at y 98, far from
    // the click at y 20.
    EXPECT_EQ(1, host.tools->OnMouse(&chart, WM_LBUTTONDOWN, MK_LBUTTON, 300, 20));
    Press(CPoint(300, 20));
    Release(CPoint(300, 20));
    EXPECT_EQ(1u, Stored().size());
    // Outside every panel: not handled.
    EXPECT_EQ(0, host.tools->OnMouse(&chart, WM_LBUTTONDOWN, MK_LBUTTON, 10, 5));
    EXPECT_EQ(1u, Stored().size());
}

// One press removes every line under the pointer, not just the first one found.
TEST_F(LineToolsTest, EraserOnTwoCrossingLinesRemovesBoth)
{
    Use(TOOL_TREND);
    Drag(CPoint(105, 20), CPoint(305, 100));
    Drag(CPoint(105, 100), CPoint(305, 20));
    Use(TOOL_HORZ);
    Click(CPoint(150, 30));
    ASSERT_EQ(3u, Stored().size());
    Use(TOOL_ERASER);
    // Both diagonals pass through this point: 20 + 100 * 80 / 200 and 100 - 100 * 80 / 200 are
    // both 60. The horizontal line at y 30 is out of reach.
    Press(CPoint(205, 60));
    Release(CPoint(205, 60));
    const std::vector<CToolObject> left = Stored();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(3, left[0].m_nType) << "the line elsewhere stays";
    // The eraser by keys: arrows move the pointer, Enter erases there.
    PlaceCursor(CPoint(150, 27));
    // Ctrl+Down moves the pointer by three pixels here, from y 27 onto the line at y 30, where
    // Enter then erases.
    Key(VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(CPoint(150, 30), CursorClient());
    Key(VK_RETURN);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(LineToolsTest, EraserRemovesAVerticalLineFromAnyPanel)
{
    Use(TOOL_VERT);
    Click(CPoint(Chart::BarX(12), 50));
    ASSERT_EQ(1u, Stored().size());
    Use(TOOL_ERASER);
    // Two pixels beside the line and in the other panel than the click that drew it; the press is
    // enough, no release follows.
    Press(CPoint(Chart::BarX(12) + 2, 180));
    EXPECT_TRUE(Stored().empty());
}

// Compares in two ways: object by object, and pixel by pixel between the chart before saving and a
// second chart on the reloaded record.
TEST_F(LineToolsTest, LinesSurviveSavingAndReopeningThePage)
{
    DrawOneOfEachLine();
    const std::vector<CToolObject> drawn = Stored();
    ASSERT_EQ(4u, drawn.size());
    CDibCanvas before(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, before);

    ToolPageFile file("ovk_linetools_");
    file.Save(*chart.record);
    CPaneRecord reopened;
    file.Load(reopened);
    reopened.SetToolDataCommand("TSE.2330");
    CTestChartWnd again;
    ASSERT_TRUE(again.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 400, 240), &holder, 102));
    // The window borrows the local record. reopened is declared before again and therefore
    // outlives it.
    again.record = &reopened;
    std::vector<CToolObject> read;
    for (POSITION pos = reopened.GetToolData().GetHeadPosition(); pos != NULL;)
        read.push_back(reopened.GetToolData().GetNext(pos));
    // The sizes must agree before the loop below indexes both vectors together; the order of the
    // objects is part of the comparison.
    ASSERT_EQ(drawn.size(), read.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(drawn[i].IsSame(read[i])) << i;

    CDibCanvas after(Chart::kClientCx, Chart::kClientCy);
    Paint(again, after);
    int nDiffer = 0;
    for (int y = 0; y < Chart::kClientCy; ++y)
        for (int x = 0; x < Chart::kClientCx; ++x)
            nDiffer += before.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_EQ(0, nDiffer);
    // Two equally empty pictures would also give 0 differences; this makes sure that something was
    // drawn.
    EXPECT_GT(CountColor(after, CRect(0, 0, 400, 240), stage::kParallelColor), 300) << "the channel is drawn";
    again.DestroyWindow();
}

// The panel key becomes part of the stored tool text, so a key that would break that text has to
// be refused before any drawing starts, for each of the four line tools.
TEST_F(LineToolsTest, PanelKeyThatCannotBeStoredIsRefused)
{
    // The sub-chart's raw key holds a separator of the tool text, or is longer than the field.
    class CKeyedChart : public CTestChartWnd
    {
    public:
        CString subKey;
        // Hands out the key under test for the sub-chart; the price panel keeps the key of the
        // base class.
        int GetPanelKey(int nPanel, CString& strKey) override
        {
            if (nPanel == 1)
            {
                strKey = subKey;
                return 1;
            }
            return CTestChartWnd::GetPanelKey(nPanel, strKey);
        }
        int FindPanel(LPCTSTR pszKey) override
        {
            return subKey.CompareNoCase(pszKey) == 0 ? 1 : CTestChartWnd::FindPanel(pszKey);
        }
    };
    // The first five keys each contain one separator; the last has none but is 39 characters long.
    const char* keys[] = {"38,a:b,1,2,1", "38,a;b,1,2,1", "38,a#b,1,2,1", "38,a|b,1,2,1", "38,a]b,1,2,1",
                          "38,abcdefghijklmnopqrstuvwxyz0123,1,2,1"};
    for (const char* key : keys)
    {
        CKeyedChart keyed;
        keyed.subKey = key;
        keyed.record = chart.record;
        ASSERT_TRUE(keyed.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 240), &holder, 103));
        // The test's own chart is hidden while the keyed one takes the drawing, and shown again at
        // the end of the turn.
        chart.ShowWindow(SW_HIDE);
        for (int type : {TOOL_TREND, TOOL_HORZ, TOOL_VERT, TOOL_PARALLEL})
        {
            Use(type);
            // y 150 is in the sub-chart, the panel with the changed key. The press already has to
            // be refused, so the messages after it find no drawing in progress.
            Press(CPoint(120, 150), &keyed);
            keyed.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 190));
            keyed.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 190));
            // Supplies the third point of the parallel. It is far from the baseline, so a channel
            // would be stored if the key were accepted.
            keyed.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 130));
            EXPECT_EQ(0, keyed.m_nCapture) << key << " " << type;
            EXPECT_TRUE(Stored().empty()) << key << " " << type;
        }
        // The tools live on into the next turn while keyed does not, so they let go of the window
        // before it is destroyed.
        host.tools->ReleaseWnd(&keyed);
        keyed.DestroyWindow();
        chart.ShowWindow(SW_SHOW);
    }
    // The same drawing with the chart's own key is stored.
    Use(TOOL_TREND);
    Drag(CPoint(120, 150), CPoint(200, 190));
    // The counter-check: the same points with a storable key give one object, so the refusals
    // above come from the key.
    EXPECT_EQ(1u, Stored().size());
}

} // namespace
