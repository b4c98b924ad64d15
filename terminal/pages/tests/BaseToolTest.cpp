// The base tool on the test chart window: keyboard moves, value snapping, the crosshair and value
// label, the device-context state of every tool drawing, the cursors and the geometry helpers.
#include "DrawingToolStage.h"

#include "BaseTool.h"
#include "FontEntry.h"
#include "HorzTool.h"
#include "ParallelTool.h"
#include "ToolYValueWnd.h"
#include "TrendTool.h"
#include "VertTool.h"

#include <functional>
#include <string>

namespace {

using Chart = CTestChartWnd;

// Adds two shortcuts to the drawing stage: a tool as its base class, and a key message whose
// numeric answer the test can check.
class BaseToolTest : public DrawingToolStage
{
protected:
    // The cast yields null for a type the manager lacks or that is no CBaseTool. Most callers use
    // the result unchecked, so pass a type listed in the first test below.
    CBaseTool* Tool(int nType) { return dynamic_cast<CBaseTool*>(host.tools->GetTool(nType)); }
    // Calls the manager's key handler directly, so the test sees its answer: 1 when a tool took
    // the key, 0 when it is left to others. Held modifiers are not part of the message; they come
    // from host.input.held.
    int KeyResult(UINT nKey, UINT nMsg = WM_KEYDOWN)
    {
        return host.tools->OnKey(&chart, nMsg, nKey, 1, 0);
    }
};

TEST_F(BaseToolTest, ManagerHoldsTheBaseAndLineToolsInTypeOrder)
{
    // The base tool has an id of its own, while the tools with types 1 to 4 and 13 share 0x3006. A
    // tool therefore has to be told apart by its type, not its id.
    const struct
    {
        int type;
        const char* cls;
        int id;
    } cases[] = {{0, "CBaseTool", 0x3417},  {1, "CTrendTool", 0x3006},    {2, "CVertTool", 0x3006},
                 {3, "CHorzTool", 0x3006},  {4, "CParallelTool", 0x3006}, {13, "CEraserTool", 0x3006}};
    for (const auto& c : cases)
    {
        // The lookup is asserted because the next lines dereference the pointer.
        CTool* pTool = host.tools->GetTool(c.type);
        ASSERT_NE(nullptr, pTool) << c.type;
        EXPECT_STREQ(c.cls, pTool->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(c.type, pTool->GetType());
        EXPECT_EQ(c.id, pTool->GetId());
    }
}

TEST_F(BaseToolTest, ArrowKeysStepOneThreeOrTwentyBars)
{
    Use(TOOL_TREND);
    // Ctrl outweighs Shift: with both held the step stays 20 and does not become 3 or 60. A
    // negative count moves left, so Shift+Left goes from bar 8 to bar 5.
    const struct
    {
        UINT key;
        std::initializer_list<int> held;
        int bars;
    } cases[] = {{VK_RIGHT, {}, 1},
                 {VK_RIGHT, {VK_SHIFT}, 3},
                 {VK_RIGHT, {VK_CONTROL}, 20},
                 {VK_RIGHT, {VK_CONTROL, VK_SHIFT}, 20},
                 {VK_LEFT, {VK_SHIFT}, -3}};
    for (const auto& c : cases)
    {
        // The pointer goes back to bar 8 for each case, otherwise the steps would add up.
        const CPoint start(Chart::BarX(8), 60);
        PlaceCursor(start);
        Key(c.key, c.held);
        // Visible bar 8 is bar 58 of the series, so a step of 20 ends on visible bar 28 and takes
        // the close of bar 78.
        const int s = 58 + c.bars;
        EXPECT_EQ(CPoint(Chart::BarX(8 + c.bars), Chart::ValueY(0, Chart::Close(s))), CursorClient())
            << c.bars << " bars, the pointer on the bar's close";
        // Moving by key starts no drag, so the window must not hold the mouse capture afterwards.
        EXPECT_EQ(0, chart.m_nCapture);
    }
}

TEST_F(BaseToolTest, PlainCursorTakesNoKeys)
{
    Use(TOOL_POINTER);
    PlaceCursor(CPoint(Chart::BarX(8), 60));
    // The answer 0 leaves the arrow key to other handlers, although a line tool would step one bar
    // from the same place.
    EXPECT_EQ(0, KeyResult(VK_RIGHT));
    EXPECT_EQ(CPoint(Chart::BarX(8), 60), CursorClient());
}

TEST_F(BaseToolTest, PlainCursorWritesThePositionIntoTheMessageBar)
{
    Use(TOOL_POINTER);
    Click(CPoint(300, 100)); // the window becomes the tool's window
    Move(CPoint(Chart::BarX(4), 60), 0);
    ASSERT_FALSE(host.messageTexts.empty());
    // Visible bar 4 is bar 54 of the series, which the test date shows in its last digits. The
    // second number is the value under the pointer, with two decimals.
    EXPECT_EQ("20240054 5.00", host.messageTexts.back());
    // Earlier moves may already have set the idle text, so the test looks for growth from here and
    // not for a fixed count.
    const int idle = host.idleMessages;
    Move(CPoint(5, 5), 0);
    EXPECT_GT(host.idleMessages, idle) << "outside the panels the idle text returns";
}

TEST_F(BaseToolTest, PageUpDuringADragSnapsToTheHighAndMovesThePointer)
{
    Use(TOOL_TREND);
    Press(CPoint(120, 40));
    // The x of 205 lies within bar 16 but need not be its centre. The snap below has to correct
    // both coordinates: x to the bar, y to the value.
    Move(CPoint(205, 70));
    ASSERT_EQ(1, chart.m_nCapture);
    EXPECT_EQ(1, KeyResult(VK_PRIOR));
    // Visible bar 16 is bar 66 of the series. The test data puts the high 40 above the close and
    // the low 40 below it.
    const int high = Chart::Close(66) + 40;
    const CPoint snapped(Chart::BarX(16), Chart::ValueY(0, high));
    EXPECT_EQ(snapped, CursorClient());
    // Page Down: the low; the apostrophe as a character: the low too; '[' the close.
    EXPECT_EQ(1, KeyResult(VK_NEXT));
    EXPECT_EQ(Chart::ValueY(0, Chart::Close(66) - 40), CursorClient().y);
    EXPECT_EQ(1, KeyResult('[', WM_CHAR));
    EXPECT_EQ(Chart::ValueY(0, Chart::Close(66)), CursorClient().y);
    // Snaps back to the high, since the last snap before the release decides which price is
    // stored.
    EXPECT_EQ(1, KeyResult(VK_PRIOR));
    // Releasing where the snap put the pointer keeps the snapped value; the test does not cover a
    // release elsewhere.
    Release(CursorClient());
    const std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    // The stored price must equal the high itself. A value read back from the pointer's pixel row
    // could differ by the rounding of the scale.
    EXPECT_EQ(Chart::DateOf(66), objs[0].m_points[1].m_nDate);
    EXPECT_DOUBLE_EQ(high, objs[0].m_points[1].m_dPrice);
}

TEST_F(BaseToolTest, PageUpInAnIndicatorPanelAnswersZero)
{
    Use(TOOL_TREND);
    // Both y positions of this drag lie below the price panel. An indicator panel offers no high,
    // low or close to snap to, so the key is refused even though a drag is running.
    Press(CPoint(120, 150));
    Move(CPoint(205, 170));
    ASSERT_EQ(1, chart.m_nCapture);
    EXPECT_EQ(0, KeyResult(VK_PRIOR));
    EXPECT_EQ(CPoint(205, 170), CursorClient()) << "the pointer stays";
}

TEST_F(BaseToolTest, QWithoutCtrlSnapsOnlyDuringADrag)
{
    Use(TOOL_TREND);
    const CPoint at(Chart::BarX(8), 60);
    PlaceCursor(at);
    // No button is down and Ctrl is not held, so Q is answered with 0 and the pointer stays.
    EXPECT_EQ(0, KeyResult('Q'));
    EXPECT_EQ(at, CursorClient());
    // With Ctrl held it snaps without a drag.
    host.input.held = {VK_CONTROL};
    EXPECT_EQ(1, KeyResult('Q'));
    // Ctrl must be let go before the drag part, or Q would snap because of Ctrl and prove nothing
    // about the drag.
    host.input.held.clear();
    EXPECT_EQ(Chart::ValueY(0, Chart::Close(58) + 40), CursorClient().y);
    // During a drag Q alone snaps.
    Press(CPoint(120, 40));
    // This x is already the centre of bar 16, so only y may change when Q snaps to the high.
    const CPoint drag(Chart::BarX(16), 70);
    Move(drag);
    EXPECT_EQ(1, KeyResult('Q'));
    EXPECT_EQ(CPoint(drag.x, Chart::ValueY(0, Chart::Close(66) + 40)), CursorClient());
}

TEST_F(BaseToolTest, PageUpHeldAtThePressSnapsTheFirstPoint)
{
    Use(TOOL_TREND);
    // No key message is sent here: the press itself looks at which keys are down and snaps its
    // point if Page Up is among them.
    host.input.held = {VK_PRIOR};
    Press(CPoint(120, 60));
    host.input.held.clear();
    Move(CPoint(200, 80));
    Move(CPoint(260, 90));
    Release(CPoint(260, 90));
    const std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(1u, objs.size());
    // The x of 120 falls on visible bar 8, bar 58 of the series. The price is that bar's high and
    // not the value at y 60.
    EXPECT_DOUBLE_EQ(Chart::Close(58) + 40, objs[0].m_points[0].m_dPrice);
    EXPECT_DOUBLE_EQ(Chart::YValue(0, 90), objs[0].m_points[1].m_dPrice) << "moves never snap";
}

TEST_F(BaseToolTest, InATickChartEverySnapKeySetsTheClose)
{
    // Differs from the test chart in its flags alone, so a different snap result can only come
    // from the tick chart flag.
    class CTickChart : public CTestChartWnd
    {
    public:
        int GetToolFlags() override { return TOOLWND_TICKCHART; }
    };
    CTickChart tick;
    ASSERT_TRUE(tick.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 400, 240), &holder, 104));
    CBaseTool* pTool = Tool(TOOL_TREND);
    const struct
    {
        UINT msg, key;
    } cases[] = {{WM_KEYDOWN, VK_PRIOR}, {WM_KEYDOWN, VK_NEXT}, {WM_CHAR, '['}, {WM_CHAR, ']'}};
    for (const auto& c : cases)
    {
        CPoint pt(Chart::BarX(8), 60);
        ChartPos pos = {};
        // Called directly, without a drag. The call rewrites pt to the snapped position and fills
        // pos, which is why both are made anew in each pass.
        ASSERT_EQ(1, pTool->LocateChartPoint(&tick, pt, pos, nullptr, c.msg, c.key)) << c.key;
        EXPECT_DOUBLE_EQ(Chart::Close(58), pos.value) << c.key;
        EXPECT_EQ(CPoint(Chart::BarX(8), Chart::ValueY(0, Chart::Close(58))), pt) << c.key;
        // A snap stays set after the point is located, as IsSnapped shows below. It is cleared so
        // that one key's result cannot carry over to the next.
        pTool->ClearSnap();
    }
    // In the bar chart the same keys take high, low, close and high.
    const double expected[] = {Chart::Close(58) + 40.0, Chart::Close(58) - 40.0, Chart::Close(58) * 1.0,
                               Chart::Close(58) + 40.0};
    // The expected values pair by index with the key table above: Page Up high, Page Down low, '['
    // close and ']' high.
    for (size_t i = 0; i < 4; ++i)
    {
        // Each key starts from its own row, 61 to 64, so no two calls get the same point.
        CPoint pt(Chart::BarX(8), 61 + (int)i);
        ChartPos pos = {};
        ASSERT_EQ(1, pTool->LocateChartPoint(&chart, pt, pos, nullptr, cases[i].msg, cases[i].key));
        EXPECT_DOUBLE_EQ(expected[i], pos.value) << cases[i].key;
        EXPECT_TRUE(pTool->IsSnapped());
        pTool->ClearSnap();
    }
    // Destroyed while the object is still a complete CTickChart. Left to the CWnd destructor, the
    // window would go only after the derived part is gone.
    tick.DestroyWindow();
}

TEST_F(BaseToolTest, UpFromTheTopOfASubChartContinuesInThePanelAbove)
{
    Use(TOOL_TREND);
    // The step is counted from the bottom edge of the panel above, not from the starting row. A
    // plain Up lands one row inside that edge and Shift+Up three rows inside.
    const struct
    {
        std::initializer_list<int> held;
        int y;
    } cases[] = {{{}, Chart::PanelRect(0).bottom - 1}, {{VK_SHIFT}, Chart::PanelRect(0).bottom - 3}};
    for (const auto& c : cases)
    {
        // The first row of panel 1 is the start each time, so even the smallest step leaves the
        // panel.
        PlaceCursor(CPoint(Chart::BarX(8), Chart::PanelRect(1).top));
        Key(VK_UP, c.held);
        EXPECT_EQ(CPoint(Chart::BarX(8), c.y), CursorClient());
        EXPECT_EQ(0, host.tools->GetToolPanel(&chart)) << "the tool works in the panel above";
    }
    // Up at the top of the price panel: no panel above, the pointer stays.
    const CPoint top(Chart::BarX(8), Chart::PanelRect(0).top);
    PlaceCursor(top);
    EXPECT_EQ(0, KeyResult(VK_UP));
    EXPECT_EQ(top, CursorClient());
}

TEST_F(BaseToolTest, EscapeWithNothingDrawnIsNotHandled)
{
    Use(TOOL_TREND);
    PlaceCursor(CPoint(120, 40));
    // Both the key down and the key up are answered with 0, so an Escape with nothing to cancel
    // remains free for other uses.
    EXPECT_EQ(0, KeyResult(VK_ESCAPE));
    EXPECT_EQ(0, KeyResult(VK_ESCAPE, WM_KEYUP));
    // During a drag Escape cancels it: nothing stored, the capture back.
    Press(CPoint(120, 40));
    Move(CPoint(200, 70));
    ASSERT_EQ(1, chart.m_nCapture);
    Key(VK_ESCAPE);
    EXPECT_EQ(0, chart.m_nCapture);
    // The chart's own capture counter and the capture held by Windows are checked separately; if
    // only one were reset, the mouse would stay tied to the chart.
    EXPECT_NE(chart.m_hWnd, ::GetCapture());
    // The button still comes up after the cancel. This late release must not store the abandoned
    // line.
    Release(CPoint(200, 70));
    EXPECT_TRUE(Stored().empty());
}

TEST_F(BaseToolTest, CrosshairDrawnTwiceLeavesTheWindowAsItWas)
{
    Use(TOOL_TREND);
    // A stored line gives the crosshair something other than white to cross, so the comparison
    // below also covers coloured pixels.
    Drag(CPoint(105, 20), CPoint(305, 100));
    CDibCanvas canvas(Chart::kClientCx, Chart::kClientCy);
    Paint(chart, canvas);
    CDibCanvas before(Chart::kClientCx, Chart::kClientCy);
    // The copy is taken before the first crosshair and serves as the picture to return to.
    before.CopyFrom(canvas.DC());
    CBaseTool* pTool = Tool(TOOL_TREND);
    CRect rcPlot;
    ASSERT_TRUE(chart.GetPlotRect(rcPlot, -1));
    pTool->DrawCrossMarker(canvas.DC(), rcPlot, 150, 60, &chart, nullptr, nullptr, 0);
    // XOR with the scheme's crosshair colour on white.
    const COLORREF crossed = RGB(255 ^ GetRValue(stage::kCrossColor), 255 ^ GetGValue(stage::kCrossColor),
                                 255 ^ GetBValue(stage::kCrossColor));
    // The first point lies on the vertical arm only and the second on the horizontal arm only. The
    // third, one column to the right, shows that the arm is one pixel wide on that side.
    EXPECT_EQ(crossed, canvas.Pixel(150, 200));
    EXPECT_EQ(crossed, canvas.Pixel(300, 60));
    EXPECT_EQ(stage::kWhite, canvas.Pixel(151, 200));
    // XOR takes the marks away only if the same lines are drawn again, so position and rectangle
    // must match the first call exactly.
    pTool->DrawCrossMarker(canvas.DC(), rcPlot, 150, 60, &chart, nullptr, nullptr, 1);
    // Counting the differing pixels gives one failure with a number instead of one failure for
    // each pixel.
    int nDiffer = 0;
    for (int y = 0; y < Chart::kClientCy; ++y)
        for (int x = 0; x < Chart::kClientCx; ++x)
            nDiffer += canvas.Pixel(x, y) != before.Pixel(x, y);
    EXPECT_EQ(0, nDiffer);
    // Outside the rectangle nothing is drawn.
    pTool->DrawCrossMarker(canvas.DC(), rcPlot, 10, 5, &chart, nullptr, nullptr, 0);
    // Column 10 would hold the vertical arm if the position outside the plot were not refused.
    EXPECT_EQ(stage::kWhite, canvas.Pixel(10, 100));
}

TEST_F(BaseToolTest, ACompletedDragLeavesNoMarksOnTheWindow)
{
    // Paints what is pending first, so a later paint cannot wipe the marks the test is looking
    // for.
    chart.UpdateWindow();
    for (int type : {TOOL_TREND, TOOL_VERT, TOOL_HORZ, TOOL_PARALLEL})
    {
        Use(type);
        Press(CPoint(105, 40));
        Move(CPoint(150, 60));
        Move(CPoint(305, 90));
        Release(CPoint(305, 90));
        // The channel needs a third point: the drag gives its baseline, and a click after a move
        // without a button sets the distance.
        if (type == TOOL_PARALLEL)
        {
            Move(CPoint(200, 30), 0);
            Press(CPoint(200, 30));
        }
        // Any area the tool invalidated is painted now, so what remains different is a mark that
        // no paint would remove.
        chart.UpdateWindow();
        // What the window shows against its own paint.
        CDibCanvas shown(Chart::kClientCx, Chart::kClientCy);
        CClientDC dc(&chart);
        shown.CopyFrom(&dc);
        CDibCanvas painted(Chart::kClientCx, Chart::kClientCy);
        Paint(chart, painted);
        // A line drawn at its release lies over those painted after it: only the order of two
        // line colours may differ where lines cross.
        auto isLine = [](COLORREF c) {
            return c == stage::kTrendColor || c == stage::kVertColor || c == stage::kHorzColor ||
                   c == stage::kParallelColor;
        };
        int nDiffer = 0;
        for (int y = 0; y < Chart::kClientCy; ++y)
            for (int x = 0; x < Chart::kClientCx; ++x)
            {
                const COLORREF a = shown.Pixel(x, y), b = painted.Pixel(x, y);
                // The exception applies only when both pixels have a line colour. A leftover line
                // over the background, or a gap in a line, still counts.
                if (a != b && !(isLine(a) && isLine(b)))
                {
                    ++nDiffer;
                    ADD_FAILURE() << "tool " << type << " at " << x << "," << y << " shows " << std::hex << a
                                  << " painted " << b;
                }
            }
        EXPECT_EQ(0, nDiffer) << "tool " << type;
    }
    // The drawings of earlier passes stay on the chart, one for each type. That is why lines can
    // cross in the comparison above.
    EXPECT_EQ(4u, Stored().size());
}

TEST_F(BaseToolTest, DragShowsTheValueLabelAndTheReleaseHidesIt)
{
    Use(TOOL_TREND);
    Press(CPoint(120, 40));
    Move(CPoint(200, 70));
    EXPECT_TRUE(chart.labelShown);
    ASSERT_FALSE(chart.labels.empty());
    // The label carries the value at the pointer's row, 70, and not the value where the drag
    // began.
    EXPECT_DOUBLE_EQ(Chart::YValue(0, 70), chart.labels.back().first);
    EXPECT_EQ(0, chart.labels.back().second);
    Release(CPoint(200, 70));
    EXPECT_FALSE(chart.labelShown);
    // A vertical line drag shows no label.
    Use(TOOL_VERT);
    chart.labels.clear();
    Press(CPoint(150, 40));
    Move(CPoint(160, 50));
    EXPECT_FALSE(chart.labelShown);
    Release(CPoint(160, 50));
}

TEST_F(BaseToolTest, EveryToolDrawingKeepsTheDcState)
{
    // The stored order is trend, vertical, horizontal, channel. The indices 0 to 3 used below
    // depend on it, because each object goes to the tool of its own type.
    DrawOneOfEachLine();
    const std::vector<CToolObject> objs = Stored();
    ASSERT_EQ(4u, objs.size());
    CTrendTool* pTrend = dynamic_cast<CTrendTool*>(Tool(TOOL_TREND));
    CVertTool* pVert = dynamic_cast<CVertTool*>(Tool(TOOL_VERT));
    CHorzTool* pHorz = dynamic_cast<CHorzTool*>(Tool(TOOL_HORZ));
    CParallelTool* pParallel = dynamic_cast<CParallelTool*>(Tool(TOOL_PARALLEL));
    ASSERT_TRUE(pTrend && pVert && pHorz && pParallel);
    CRect rcPlot;
    chart.GetPlotRect(rcPlot, -1);
    CRgn clipArg;
    clipArg.CreateRectRgn(40, 10, 200, 110);

    // The drawing calls capture the objects, the plot rectangle and the clip region by reference,
    // so these must live until the loop at the end has run.
    const struct
    {
        const char* what;
        std::function<void(CDC*)> draw;
    } cases[] = {
        {"trend object", [&](CDC* p) { pTrend->DrawObject(&chart, p, objs[0], nullptr); }},
        {"vertical object", [&](CDC* p) { pVert->DrawObject(&chart, p, objs[1], nullptr); }},
        {"vertical object with a clip", [&](CDC* p) { pVert->DrawObject(&chart, p, objs[1], &clipArg); }},
        {"horizontal object", [&](CDC* p) { pHorz->DrawObject(&chart, p, objs[2], nullptr); }},
        {"channel object", [&](CDC* p) { pParallel->DrawObject(&chart, p, objs[3], nullptr); }},
        {"stored objects", [&](CDC* p) {
             chart.DrawToolObjects(p, chart.freq, "2", &clipArg);
             chart.DrawGlobalToolObjects(p, chart.freq, "", nullptr);
         }},
        {"crosshair with label", [&](CDC* p) {
             pTrend->DrawCrossMarker(p, rcPlot, 150, 60, &chart, &objs[0], &objs[0].m_points[0], 0);
         }},
        {"inverted segment", [&](CDC* p) { pTrend->DrawSegment(p, 50, 20, 300, 90, 0, 1, nullptr); }},
        {"dotted segment with clip", [&](CDC* p) {
             pTrend->DrawSegment(p, 50, 20, 300, 90, RGB(1, 2, 3), 0, &clipArg, PS_DOT);
         }},
        {"extended line", [&](CDC* p) { pTrend->DrawExtendedLine(p, 3, 1, 150, 60, rcPlot, RGB(9, 9, 9)); }},
        {"channel", [&](CDC* p) { pParallel->DrawChannel(p, 100, 90, 300, 30, 20, 7, Chart::PanelRect(0), 0); }},
        {"shapes", [&](CDC* p) {
             // Each shape is drawn plainly and then in XOR mode, since the two ways may select
             // different pens and drawing modes.
             for (int bXor = 0; bXor < 2; ++bXor)
             {
                 pTrend->DrawShape(&chart, objs[0], p, 60, 20, 200, 80, Chart::PanelRect(0), bXor);
                 pVert->DrawShape(&chart, objs[1], p, 60, 20, 0, 0, rcPlot, bXor);
                 pHorz->DrawShape(&chart, objs[2], p, 60, 20, 0, 0, rcPlot, bXor);
             }
         }},
        {"tracking marks", [&](CDC* p) {
             // The tools have no drag running here, so the marks must keep the state even when
             // there may be little to draw.
             for (int t : {TOOL_POINTER, TOOL_TREND, TOOL_VERT, TOOL_HORZ, TOOL_PARALLEL, TOOL_ERASER})
             {
                 Tool(t)->DrawTracking(&chart, p, FALSE);
                 Tool(t)->DrawTracking(&chart, p, TRUE);
             }
         }},
    };
    // A pen left selected cannot be deleted properly, and a clip region or drawing mode left
    // behind would change whatever is painted next on the same device context.
    for (const auto& c : cases)
        ExpectDcStateKept(c.what, c.draw);
}

TEST_F(BaseToolTest, ToolCursorsFollowTheSchemePresetInsideThePlot)
{
    for (int id = 101; id <= 139; ++id)
        EXPECT_NE(nullptr, ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id))) << id;
    // The id is 100 + 13 * preset + type. Preset 1 with type 2 gives 115 and preset 2 with type 4
    // gives 130, so three presets of 13 cursors fill the range 101 to 139.
    const struct
    {
        int preset, type;
        int id;
    } cases[] = {{0, TOOL_TREND, 101}, {0, TOOL_ERASER, 113}, {1, TOOL_VERT, 115}, {2, TOOL_PARALLEL, 130}};
    for (const auto& c : cases)
    {
        stage::Scheme().SetPresetIndex(c.preset);
        // The pointer is placed first because SetCursor gets no position and has to look for
        // itself whether the pointer is in the plot.
        PlaceCursor(CPoint(150, 60));
        Tool(c.type)->SetCursor(&chart, HTCLIENT, WM_MOUSEMOVE);
        // LoadCursor returns the same shared handle for the same resource, so comparing handles is
        // enough.
        EXPECT_EQ(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(c.id)), ::GetCursor()) << c.id;
        PlaceCursor(CPoint(5, 5));
        Tool(c.type)->SetCursor(&chart, HTCLIENT, WM_MOUSEMOVE);
        EXPECT_EQ(::LoadCursor(NULL, IDC_ARROW), ::GetCursor()) << "outside the plot";
    }
    // The scheme is shared, so preset 0 is put back here, also for the tests that follow.
    stage::Scheme().SetPresetIndex(0);
    PlaceCursor(CPoint(150, 60));
    Tool(TOOL_POINTER)->SetCursor(&chart, HTCLIENT, WM_MOUSEMOVE);
    EXPECT_EQ(::LoadCursor(NULL, IDC_ARROW), ::GetCursor()) << "the plain cursor";
}

TEST_F(BaseToolTest, ValueLabelSizesToItsTextInTheSchemeColours)
{
    CToolYValueWnd label;
    // The label starts with no width and height, so the size found later can come only from its
    // text.
    ASSERT_TRUE(label.Create(WS_CHILD, CRect(10, 20, 10, 20), &chart, 8868));
    label.SetWindowText("1234.50");
    CFontEntry font;
    ASSERT_TRUE(font.Create("Arial", 14, FALSE));
    CRect rcMeasured;
    label.MeasureValue(&font, rcMeasured);
    EXPECT_FALSE(label.IsWindowVisible()) << "measuring leaves the window";
    CClientDC dc(&label);
    const CSize sz = font.MeasureText(&dc, "1234.50");
    EXPECT_EQ(CRect(0, 0, sz.cx, sz.cy), rcMeasured);
    CRect rc;
    label.ShowValue(&font, rc);
    EXPECT_EQ(rcMeasured, rc);
    EXPECT_TRUE(label.IsWindowVisible());
    CRect rcWnd;
    label.GetWindowRect(&rcWnd);
    // GetWindowRect gives screen coordinates, while the label was placed in those of the chart.
    chart.ScreenToClient(&rcWnd);
    EXPECT_EQ(CRect(10, 20, 10 + sz.cx, 20 + sz.cy), rcWnd) << "sized, not moved";

    // The canvas starts black, so the background colour found in it must have been painted by the
    // label.
    CDibCanvas canvas(sz.cx, sz.cy, RGB(0, 0, 0));
    // This message makes the label paint into the given device context, whatever covers its window
    // on the screen.
    label.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    EXPECT_EQ(stage::Scheme().GetColor(20), canvas.Pixel(sz.cx - 1, 0));
    // A small lower bound is used because font smoothing may blend many of the text's pixels with
    // the background.
    EXPECT_GT(CountColor(canvas, CRect(0, 0, sz.cx, sz.cy), stage::kCrossColor), 5) << "text in entry 251";
    label.HideLabel();
    EXPECT_FALSE(label.IsWindowVisible());
    label.HideLabel();
    EXPECT_FALSE(label.IsWindowVisible()) << "a hidden label stays hidden";
    label.DestroyWindow();
    label.HideLabel();
    EXPECT_TRUE(label.m_hWnd == NULL) << "nothing to hide without a window";
}

TEST(BaseToolGeometry, ExtendToRectCrossesTheRectangle)
{
    const CRect rc(0, 0, 100, 50);
    // The line runs through x2, y2 in the direction dx, dy. With 1, 1 through (50, 25) it meets y
    // 0 at x 25 and y 50 at x 75, before it reaches the left or right side.
    const struct
    {
        int x2, y2, dx, dy;
        CPoint a, b;
    } cases[] = {
        {30, 20, 5, 0, CPoint(0, 20), CPoint(100, 20)},     // flat
        {30, 20, 0, 5, CPoint(30, 0), CPoint(30, 50)},      // vertical
        {50, 25, 2, 1, CPoint(0, 0), CPoint(100, 50)},      // corner to corner
        {50, 25, 1, 1, CPoint(25, 0), CPoint(75, 50)},      // steep: clamped at top and bottom
        {50, 25, 1, -1, CPoint(75, 0), CPoint(25, 50)},     // falling to the right
    };
    for (const auto& c : cases)
    {
        // The second point carries the anchor in, and both points carry the ends out. The zeros in
        // the first are only placeholders.
        int x1 = 0, y1 = 0, x2 = c.x2, y2 = c.y2;
        CBaseTool::ExtendToRect(x1, y1, x2, y2, c.dx, c.dy, rc);
        const CPoint p1(x1, y1), p2(x2, y2);
        // Either end may come first, since a line has no direction here.
        EXPECT_TRUE((p1 == c.a && p2 == c.b) || (p1 == c.b && p2 == c.a))
            << c.dx << "," << c.dy << ": " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

TEST(BaseToolGeometry, IsNearLineWithinTwoPixels)
{
    // The distance is measured along one axis. With 100, 50 the line is at y 30 for x 60, so 32
    // hits and 33 misses. In the last case the line is at y 1 for x 2, three pixels away, and the
    // hit comes from being within two pixels of the anchor.
    const struct
    {
        int dx, dy, x0, y0, px, py, hit;
    } cases[] = {
        {0, 10, 50, 50, 52, 0, 1},   {0, 10, 50, 50, 53, 0, 0},    // vertical
        {10, 0, 50, 50, 0, 48, 1},   {10, 0, 50, 50, 0, 47, 0},    // horizontal
        {100, 50, 0, 0, 60, 32, 1},  {100, 50, 0, 0, 60, 33, 0},   // flat: 2 pixels vertically
        {20, 100, 0, 0, 22, 100, 1}, {20, 100, 0, 0, 23, 100, 0},  // steep: 2 pixels horizontally
        {100, 50, 0, 0, 2, -2, 1},                                  // at the anchor
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, CBaseTool::IsNearLine(c.dx, c.dy, c.x0, c.y0, c.px, c.py))
            << c.dx << "," << c.dy << " at " << c.px << "," << c.py;
}

TEST(BaseToolGeometry, ParallelOffsetNeedsMoreThanTwoPixels)
{
    const CRect rc(0, 0, 200, 100);
    // The offset is given along both axes without a sign. On the slanted baseline x 100 has y 50,
    // which is 10 from the third point, and y 60 has x 80, which is 20 away, so the result is (20,
    // 10). Two equal points give no direction and fail.
    const struct
    {
        CPoint p1, p2, p3;
        BOOL ok;
        CPoint off;
    } cases[] = {
        {CPoint(10, 50), CPoint(190, 50), CPoint(100, 60), TRUE, CPoint(0, 10)},
        {CPoint(10, 50), CPoint(190, 50), CPoint(100, 52), FALSE, CPoint()},
        {CPoint(100, 10), CPoint(100, 90), CPoint(90, 40), TRUE, CPoint(10, 0)},
        {CPoint(100, 10), CPoint(100, 90), CPoint(102, 40), FALSE, CPoint()},
        {CPoint(0, 100), CPoint(200, 0), CPoint(100, 60), TRUE, CPoint(20, 10)},
        {CPoint(5, 5), CPoint(5, 5), CPoint(50, 50), FALSE, CPoint()},
    };
    for (const auto& c : cases)
    {
        // The call replaces the third point with the offset, so it works on a copy and the table
        // stays intact.
        CPoint p3 = c.p3;
        EXPECT_EQ(c.ok, CParallelTool::ParallelOffset(c.p1, c.p2, p3, rc)) << c.p3.x << "," << c.p3.y;
        if (c.ok)
            EXPECT_EQ(c.off, p3);
    }
    CPoint p3(100, 60);
    // The same points succeed in the first case above; here the empty rectangle alone makes the
    // call fail.
    EXPECT_FALSE(CParallelTool::ParallelOffset(CPoint(10, 50), CPoint(190, 50), p3, CRect()));
}

TEST(BaseToolGeometry, ChannelLinesCoverThePanelBothSides)
{
    const CRect rc(0, 0, 200, 100);
    // A flat baseline at y 50 with an offset of 20: lines at 10, 30, 50, 70, 90.
    std::vector<CPoint> anchors;
    // Steps of 20 are taken both ways from y 50 while the line still meets the panel; the next
    // ones, -10 and 110, lie outside.
    CParallelTool::ChannelAnchors(20, 50, 180, 50, 0, 20, rc, anchors);
    std::vector<int> ys;
    for (const CPoint& a : anchors)
        ys.push_back(a.y);
    // Sorted because the test does not depend on the order in which the anchors are found.
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ((std::vector<int>{10, 30, 50, 70, 90}), ys);
    // Row 71 is one pixel from the line at 70. Row 60 is ten pixels from its neighbours at 50 and
    // 70, and row 150 is outside the panel.
    EXPECT_TRUE(CParallelTool::HitChannel(CPoint(100, 71), 20, 50, 180, 50, 0, 20, rc));
    EXPECT_FALSE(CParallelTool::HitChannel(CPoint(100, 60), 20, 50, 180, 50, 0, 20, rc));
    EXPECT_FALSE(CParallelTool::HitChannel(CPoint(100, 150), 20, 50, 180, 50, 0, 20, rc));
    // A rising baseline: some lines pass through the lower right and the upper left corners.
    CParallelTool::ChannelAnchors(0, 100, 200, 0, 40, 20, rc, anchors);
    // At x 190 the baseline is at y 5, and steps of 20 lead to 25, 45, 65 and 85, so the second
    // point lies on a line. At x 10 the steps go up from 95 to 15 in the same way.
    EXPECT_TRUE(CParallelTool::HitChannel(CPoint(190, 95), 0, 100, 200, 0, 40, 20, rc) ||
                CParallelTool::HitChannel(CPoint(190, 85), 0, 100, 200, 0, 40, 20, rc));
    EXPECT_TRUE(CParallelTool::HitChannel(CPoint(10, 5), 0, 100, 200, 0, 40, 20, rc) ||
                CParallelTool::HitChannel(CPoint(10, 15), 0, 100, 200, 0, 40, 20, rc));
}

TEST(BaseToolSeries, MeanCovarianceAndDeviation)
{
    double v = 0;
    EXPECT_FALSE(CBaseTool::Mean({}, v));
    ASSERT_TRUE(CBaseTool::Mean({1, 2, 3, 6}, v));
    EXPECT_DOUBLE_EQ(3.0, v);
    // The sum is divided by the count less one, so a single pair cannot be used. Series of
    // different lengths are refused as well.
    EXPECT_FALSE(CBaseTool::SampleCovariance({1}, {2}, v));
    EXPECT_FALSE(CBaseTool::SampleCovariance({1, 2}, {2, 3, 4}, v));
    // The means are 2 and 5, the products of the deviations 3, 0 and 4. Their sum 7 divided by 2
    // gives 3.5.
    ASSERT_TRUE(CBaseTool::SampleCovariance({1, 2, 3}, {2, 4, 9}, v));
    EXPECT_DOUBLE_EQ(3.5, v);
    EXPECT_FALSE(CBaseTool::SampleStdDev({5}, v));
    // The mean is 5 and the squared deviations add up to 32. Divided by 7 and not by 8, the root
    // is 2.138.
    ASSERT_TRUE(CBaseTool::SampleStdDev({2, 4, 4, 4, 5, 5, 7, 9}, v));
    EXPECT_NEAR(2.138089935, v, 1e-9);
    // Slope 2, intercept 1 and position 3 give 2 * 3 + 1 = 7.
    ASSERT_TRUE(CBaseTool::EvaluateLine(2.0, 1.0, 3.0, v));
    EXPECT_DOUBLE_EQ(7.0, v);
}

} // namespace
