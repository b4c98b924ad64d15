// The K-line chart with the drawing tools: panel keys and the stored drawings that follow their
// indicator, the panel borders dragged with the mouse, panel selection and maximising by keys,
// the crosshair labels, and a trend line drawn with the mouse kept through the page's file.
#include "TAChartWndFixture.h"

#include "SavePanelPng.h"

#include "PropIO.h"
#include "ToolInput.h"
#include "ToolMgr.h"
#include "ToolObject.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovkXml.h"

#include <set>
#include <string>
#include <vector>

namespace {

// This is the quote's day. SetUp stores daily history up to the day before it, so the daily chart
// has no stored bar for this day.
const INT32 kToolsDay = 20240610;

// Keys held and the pointer as the test sets them.
class CHeldInput : public IToolInput
{
public:
    // The set starts empty, so no key counts as held unless a test inserts its virtual key code.
    std::set<int> held;
    // The pointer is kept in screen coordinates. Send writes it before a mouse message,
    // SetCursorPos overwrites it when the chart or a tool moves the pointer, and a test that reads
    // it back must convert it to client coordinates.
    CPoint cursor = CPoint(0, 0);

    BOOL IsKeyDownNow(int nVirtKey) override { return held.count(nVirtKey) != 0; }
    BOOL IsKeyDown(int nVirtKey) override { return held.count(nVirtKey) != 0; }
    BOOL GetCursorPos(CPoint& pt) override
    {
        pt = cursor;
        return TRUE;
    }
    BOOL SetCursorPos(int x, int y) override
    {
        cursor = CPoint(x, y);
        return TRUE;
    }
    // Reports success without confining anything, so the real pointer of the machine stays free
    // while a drag is tested.
    BOOL ClipCursor(const RECT*) override { return TRUE; }
};

// Holds Ctrl in the thread's keyboard state while it lives.
class CCtrlHeld
{
public:
    // Saves the whole 256-byte key table before changing it, so the destructor can put back
    // exactly what was there. Keep the object in a narrow scope around the key call: while it
    // lives, every later key of the thread would count as a Ctrl combination.
    CCtrlHeld()
    {
        ::GetKeyboardState(m_old);
        BYTE keys[256];
        memcpy(keys, m_old, sizeof(keys));
        // The high bit of a key's byte means "down"; the low bit, the toggle state, stays clear.
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~CCtrlHeld() { ::SetKeyboardState(m_old); }

private:
    BYTE m_old[256];
};

// SetUp feeds quote and history and lays the page, but leaves Open() to the test, so that a test
// can still change settings, colours or page size before the chart window exists. Mouse messages
// go through Send, which keeps the replaced tool input in step with them, and the slot helpers
// turn a bar's place in the window into client pixels.
class TAChartWndToolsTest : public CTAChartWndFixture
{
protected:
    void SetUp() override
    {
        CTAChartWndFixture::SetUp();
        SetQuote(kToolsDay, 100, 110, 90, 1000);
        // Asks for 120 bars starting 120 days before the quote's day, so the last of them falls on
        // the day before it, which is also given as the end of the stored data.
        SetHistory(KCHART_FREQ_DAY, DailyBars(TAFixtureAddDays(kToolsDay, -120), 120), TAFixtureAddDays(kToolsDay, -1));
        LayPage(640, 480);
        host.tools.SetInput(&input);
    }
    void TearDown() override
    {
        // An assertion that fails in the middle of a drag leaves the test with the mouse still
        // captured; without this the next test would start with that capture.
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        // The tools hold the address of the member input, which is destroyed before the base
        // fixture's members, so the pointer has to be taken back here.
        host.tools.SetInput(NULL);
        host.activeToolWnd = nullptr;
        CTAChartWndFixture::TearDown();
    }
    CPaneRecord* Record() { return page.m_pPanes[0]; }
    CTAObj& Engine() { return Chart()->GetEngine(); }
    int First() { return Engine().GetPriceSeries()->GetFirstIndex(); }
    int Slots() { return Engine().GetPriceSeries()->GetSlotCount(); }
    int Spacing() { return static_cast<const CTAChartWnd*>(Chart())->GetBarSpacing(); }
    // The slot counts from the left edge of the window, so slot 10 is series index First() + 10.
    // The result refers into the series' own buffer and nothing checks the range: pass a slot that
    // holds a bar, and copy what you need before a scroll or reload.
    const OVHistData& WindowBar(int nSlot)
    {
        return static_cast<const OVHistData*>(Engine().GetPriceSeries()->GetBuffer())[First() + nSlot];
    }
    // Gives the client x of a slot by the same two static functions of the engine class that map
    // bars to pixels. The last argument is the last index inclusive: with First() 60 and Slots()
    // 50 the range runs from 60 to 109.
    int SlotX(int nSlot)
    {
        const CRect rcInner = CTAObj::GetInnerPlotRect(Chart()->GetPanelArea(0), Spacing());
        return CTAObj::BarToX(rcInner, First() + nSlot, First(), First() + Slots() - 1);
    }
    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
    // Sets the replaced pointer to the same place as the message's point before sending, so code
    // that asks the tool input and code that reads the message agree. SendMessage returns after
    // the handler has run, so its results can be checked on the next line.
    void Send(UINT nMsg, CPoint pt, WPARAM wFlags)
    {
        CPoint ptScreen = pt;
        Chart()->ClientToScreen(&ptScreen);
        input.cursor = ptScreen;
        Chart()->SendMessage(nMsg, wFlags, At(pt));
    }
    // Pixels of a colour inside a rectangle of a painted chart.
    static int CountColour(CDibCanvas& canvas, const CRect& rc, COLORREF cr)
    {
        // Counts exact matches only; right and bottom are exclusive, as in any CRect.
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += canvas.Pixel(x, y) == cr ? 1 : 0;
        return n;
    }
    // The indicator entry shown as the KD panel becomes indicator 1013 with parameters 14, 0, 0.
    void UseEntry1013(int nEntry)
    {
        // Only the settings are changed, so call this before Open(). Afterwards the chart would
        // have to be told with OnIndicatorChange, as for the removed entry below. With all earlier
        // entries shown as sub-charts, entry 2 appears in panel 3, since panel 0 is the main
        // panel.
        CIndicatorSetting* pEntry = Mode()->GetIndicator(KCHART_FREQ_DAY, nEntry);
        pEntry->SetID(0, 1000);
        pEntry->SetID(1, 1013);
        pEntry->SetParam(0, 14);
        pEntry->SetParam(1, 0);
        pEntry->SetParam(2, 0);
        pEntry->SetSubChart(1);
    }
    CHeldInput input;
};

TEST_F(TAChartWndToolsTest, TheWindowTakesTheKLineTools)
{
    Open();
    EXPECT_EQ(0x3002, Chart()->GetToolFlags());
    EXPECT_EQ(Mode()->GetBarWidth(), Chart()->GetBarSpacing());
    CRect rc;
    // Panel -1 stands for the whole plot area, other numbers for a single panel.
    ASSERT_TRUE(Chart()->GetPlotRect(rc, -1));
    EXPECT_EQ(Chart()->GetPlotArea(), rc);
    ASSERT_TRUE(Chart()->GetPlotRect(rc, 2));
    EXPECT_EQ(Chart()->GetPanelArea(2), rc);
    PanelInfo info = {};
    ASSERT_TRUE(Chart()->GetPanelInfo(0, info));
    EXPECT_EQ(Chart()->GetPanelArea(0), CRect(info.rect));
    EXPECT_EQ(KCHART_FREQ_DAY, info.freq);
    // The span of the bars must begin at or left of the first slot's x; adding 1 turns the strict
    // comparison into "not greater".
    EXPECT_LT(info.barSpan.left, SlotX(0) + 1);
    EXPECT_FALSE(Chart()->GetPanelInfo(Chart()->GetPanelCount(), info));
    // A point in a panel, only y counting, and the gap between two panels.
    const CRect rc1 = Chart()->GetPanelArea(1);
    EXPECT_EQ(1, Chart()->HitTestPanel(rc1.CenterPoint(), NULL, FALSE));
    EXPECT_EQ(1, Chart()->HitTestPanel(CPoint(rc1.right + 20, rc1.top), NULL, TRUE));
    EXPECT_EQ(-1, Chart()->HitTestPanel(CPoint(rc1.right + 20, rc1.top), NULL, FALSE));
    // Between two panels there is no hit even when only y counts. Above the first panel and below
    // the last one, however, the y-only test answers the nearest panel, as the next checks show.
    EXPECT_EQ(-1, Chart()->HitTestPanel(CPoint(rc1.left + 5, rc1.bottom + 1), NULL, TRUE));
    EXPECT_EQ(0, Chart()->HitTestPanel(CPoint(rc1.left + 5, Chart()->GetPanelArea(0).top - 5), NULL, TRUE));
    const int nLast = Chart()->GetPanelCount() - 1;
    EXPECT_EQ(nLast, Chart()->HitTestPanel(CPoint(rc1.left + 5, Chart()->GetPanelArea(nLast).bottom + 5), NULL, TRUE));
    CString strText;
    ASSERT_TRUE(Chart()->FormatValue(0, 12345, strText));
    EXPECT_FALSE(strText.IsEmpty());
}

TEST_F(TAChartWndToolsTest, AnEntrysKeyCarriesItsPanelAndIsStoredWithoutIt)
{
    UseEntry1013(2);
    Open();
    ASSERT_EQ(4, Chart()->GetPanelCount());
    CString strKey;
    EXPECT_EQ(1, Chart()->GetPanelKey(0, strKey));
    EXPECT_STREQ("2", strKey);
    ASSERT_EQ(1, Chart()->GetPanelKey(3, strKey));
    EXPECT_STREQ("1013,14,0,0,3", strKey);
    // Takes the trailing panel number off, so "1013,14,0,0,3" becomes "1013,14,0,0". The main
    // panel's key "2" carries no such number and must come through unchanged.
    Chart()->NormalizeKey(strKey);
    EXPECT_STREQ("1013,14,0,0", strKey);
    CString strMain = "2";
    Chart()->NormalizeKey(strMain);
    EXPECT_STREQ("2", strMain);
    EXPECT_EQ(-1, Chart()->GetPanelKey(Chart()->GetPanelCount(), strKey));

    struct Case
    {
        const char* pszKey;
        // A key with a fifth number answers that number as it stands, so "1013,14,0,0,1" gives 1
        // although the entry is shown in panel 3. Without it the panel is searched by id and
        // parameters. "1013,15,0,0" differs from the shown entry in one parameter and falls back
        // to 0, whereas "4" gives -1.
        int nPanel;
    } cases[] = {{"2", 0}, {"4", -1}, {"1013,14,0,0,3", 3}, {"1013,14,0,0,1", 1}, {"1013,14,0,0", 3},
                 {"1003,9,0,0", 0}, {"1013,15,0,0", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nPanel, Chart()->FindPanel(c.pszKey)) << c.pszKey;
}

TEST_F(TAChartWndToolsTest, ADrawingStoredUnderAnEntrysKeyShowsInWhicheverPanelShowsIt)
{
    UseEntry1013(2);
    Open();
    // A record needs a tool key before drawings can be stored in it. The command is set only when
    // there is no key yet, because the left side of the condition ends the evaluation otherwise.
    ASSERT_TRUE(Record()->GetToolKey().GetLength() > 0 || Record()->SetToolDataCommand("2330"));
    // A level line in the middle of the entry's panel.
    const double dMid = (Engine().GetPanelMax(3) + Engine().GetPanelMin(3)) / 2;
    CToolObject obj;
    obj.m_nType = TOOL_TREND;
    obj.m_nFreq = KCHART_FREQ_DAY;
    // The key is stored without a panel number; that is what lets the drawing follow the entry
    // when its panel changes.
    ASSERT_TRUE(obj.SetSymbolID("1013,14,0,0"));
    const int slots[2] = {10, 40};
    // Both points take the same price, the middle of the panel's range, so the line is level and
    // lies well inside the panel. They are anchored by date and price, not by pixel.
    for (int i = 0; i < 2; ++i)
    {
        obj.m_points[i].m_dPrice = dMid;
        obj.m_points[i].m_nDate = WindowBar(slots[i]).nDate;
        obj.m_points[i].m_nTime = 0;
    }
    ASSERT_TRUE(Record()->AddToolObject(obj));
    const COLORREF crLine = Scheme(240);
    {
        std::unique_ptr<CDibCanvas> canvas = Paint();
        EXPECT_GT(CountColour(*canvas, Chart()->GetPanelArea(3), crLine), 100);
        EXPECT_EQ(0, CountColour(*canvas, Chart()->GetPanelArea(2), crLine));
        EXPECT_EQ(0, CountColour(*canvas, Chart()->GetPanelArea(0), crLine));
    }
    // The MACD entry before it goes: the entry moves up to panel 2 and its drawing with it.
    Mode()->GetIndicator(KCHART_FREQ_DAY, 1)->SetSubChart(0);
    // The entry was changed directly in the settings, so the chart is told afterwards: first the
    // indicators, then the layout of the panels, then the scale. The panel count and the picture
    // are checked after all three.
    Chart()->OnIndicatorChange();
    Chart()->LayoutPanels(TRUE);
    Chart()->Rescale(TRUE, NULL);
    ASSERT_EQ(3, Chart()->GetPanelCount());
    CString strKey;
    ASSERT_EQ(1, Chart()->GetPanelKey(2, strKey));
    EXPECT_STREQ("1013,14,0,0,2", strKey);
    std::unique_ptr<CDibCanvas> canvas = Paint();
    // The stored object was not touched between the two pictures. Its key "1013,14,0,0" now
    // resolves to panel 2 instead of 3.
    EXPECT_GT(CountColour(*canvas, Chart()->GetPanelArea(2), crLine), 100);
    EXPECT_EQ(0, CountColour(*canvas, Chart()->GetPanelArea(1), crLine));
}

TEST_F(TAChartWndToolsTest, ABorderDragKeepsADigitHeightFromTheEdgesAndAStillReleaseKeepsTheHeights)
{
    Open();
    // Copies, not references: the drag changes the chart's panel areas, and the checks below
    // compare against the old ones.
    const CRect rc0 = Chart()->GetPanelArea(0), rc1 = Chart()->GetPanelArea(1);
    const int nStored = Mode()->GetPanelHeight(KCHART_FREQ_DAY);
    const int nStored1 = Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, 0);
    const int h = Mode()->GetSmallerFont(1)->GetHeight();
    const CPoint ptBorder(rc0.CenterPoint().x, rc0.bottom);

    // Pressed and released on the border without a move.
    view.m_nModified = -1;
    Send(WM_LBUTTONDOWN, ptBorder, MK_LBUTTON);
    EXPECT_EQ(1, Chart()->IsDragging());
    EXPECT_EQ(Chart()->m_hWnd, ::GetCapture());
    Send(WM_LBUTTONUP, ptBorder, 0);
    EXPECT_EQ(0, Chart()->IsDragging());
    EXPECT_EQ(rc0, Chart()->GetPanelArea(0));
    EXPECT_EQ(rc1, Chart()->GetPanelArea(1));
    EXPECT_EQ(nStored, Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    EXPECT_EQ(-1, view.m_nModified);

    // Dragged towards the top: moves closer than a digit height to the band's edges are ignored.
    Send(WM_LBUTTONDOWN, ptBorder, MK_LBUTTON);
    // The nearest accepted row. With a panel top of 40 and a digit height of 12, yOk is 53: the
    // panel then ends at 52 and is exactly 12 high, while a move to 52 is ignored.
    const int yOk = rc0.top + h + 1;
    Send(WM_MOUSEMOVE, CPoint(ptBorder.x, yOk), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(ptBorder.x, rc0.top + h), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(ptBorder.x, rc0.top + 1), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(ptBorder.x, rc1.bottom - 1), MK_LBUTTON);
    // Released at a refused place, so the result must come from the last accepted move and not
    // from the release point.
    Send(WM_LBUTTONUP, CPoint(ptBorder.x, rc0.top + 1), 0);
    EXPECT_EQ(0, Chart()->IsDragging());
    EXPECT_EQ(rc0.top, Chart()->GetPanelArea(0).top);
    EXPECT_EQ(yOk - 1, Chart()->GetPanelArea(0).bottom);
    EXPECT_GE(Chart()->GetPanelArea(0).Height(), h);
    // The border leaves a gap of two rows around the pointer: with yOk 53 the upper panel's bottom
    // is 52 and the lower panel's top is 54. The lower panel's bottom stays, so the two panels
    // trade height and the others keep theirs.
    EXPECT_EQ(yOk + 1, Chart()->GetPanelArea(1).top);
    EXPECT_EQ(rc1.bottom, Chart()->GetPanelArea(1).bottom);
    EXPECT_EQ(Chart()->GetPanelArea(0).Height(), Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    // Entry 0 belongs to panel 1; the main panel's height is stored apart from the entries'
    // heights.
    EXPECT_EQ(Chart()->GetPanelArea(1).Height(), Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, 0));
    EXPECT_NE(nStored1, Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, 0));
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_TRUE(::GetCapture() != Chart()->m_hWnd);
}

TEST_F(TAChartWndToolsTest, SpaceWithAMaximisedPanelDoesNothing)
{
    Open();
    ASSERT_EQ(0, Chart()->GetActivePanel());
    Chart()->OnKey(VK_SPACE, 1, 0);
    EXPECT_EQ(1, Chart()->GetActivePanel());
    EXPECT_EQ(1, Mode()->GetSelectedPanel());
    {
        // The scope ends right after the key, so the Space sent below is a plain one again.
        CCtrlHeld ctrl;
        Chart()->OnKey(VK_RETURN, 1, 0);
    }
    ASSERT_TRUE(Mode()->IsLayoutMaximized(KCHART_FREQ_DAY));
    const int nActive = Chart()->GetActivePanel();
    const int nCount = Chart()->GetPanelCount();
    // Nothing is selected and nothing repainted.
    Chart()->ValidateRect(NULL);
    Chart()->OnKey(VK_SPACE, 1, 0);
    EXPECT_EQ(nActive, Chart()->GetActivePanel());
    EXPECT_EQ(nCount, Chart()->GetPanelCount());
    CRect rcUpdate;
    EXPECT_FALSE(::GetUpdateRect(Chart()->m_hWnd, &rcUpdate, FALSE));
    {
        CCtrlHeld ctrl;
        Chart()->OnKey(VK_UP, 1, 0);
    }
    EXPECT_FALSE(Mode()->IsLayoutMaximized(KCHART_FREQ_DAY));
    EXPECT_EQ(4, Chart()->GetPanelCount());
    const int nBefore = Chart()->GetActivePanel();
    Chart()->ValidateRect(NULL);
    Chart()->OnKey(VK_SPACE, 1, 0);
    // Counting is modulo the four panels: from panel 3 the next one is 0. The four further presses
    // below make a full round and must end on the same panel.
    EXPECT_EQ((nBefore + 1) % 4, Chart()->GetActivePanel());
    EXPECT_TRUE(::GetUpdateRect(Chart()->m_hWnd, &rcUpdate, FALSE));
    // Cyclic: after the last panel the main panel again.
    for (int i = 0; i < 4; ++i)
        Chart()->OnKey(VK_SPACE, 1, 0);
    EXPECT_EQ((nBefore + 1) % 4, Chart()->GetActivePanel());
}

TEST_F(TAChartWndToolsTest, TheTimeLabelNearTheRightEdgeStaysLeftOfTheValueAxisEnd)
{
    Open();
    // Older bars fill the window up to its right edge.
    Chart()->OnKey(VK_PRIOR, 1, 0);
    // Used as a slot number within the window, not as an index into the series: SlotX and
    // WindowBar both add First() to it.
    const int nLast = Engine().GetPriceSeries()->GetStartIndex() - 1;
    ChartPos pos = {};
    ASSERT_TRUE(Chart()->PointToChart(0, CPoint(SlotX(nLast), Chart()->GetPanelArea(0).CenterPoint().y), pos));
    Chart()->ShowValueLabel(pos.value, 0, pos, 0, TRUE);
    CToolYValueWnd& value = Chart()->GetValueLabel();
    CToolYValueWnd& time = Chart()->GetTimeLabel();
    ASSERT_TRUE(value.IsWindowVisible());
    ASSERT_TRUE(time.IsWindowVisible());
    CRect rcTime, rcValue;
    time.GetWindowRect(&rcTime);
    Chart()->ScreenToClient(&rcTime);
    value.GetWindowRect(&rcValue);
    Chart()->ScreenToClient(&rcValue);
    const CRect& rcAxis = Chart()->GetValueAxisRect();
    EXPECT_GT(rcTime.Width(), 0);
    // A label starting at this bar's x would run past the value axis, so it is pushed left until
    // its right edge meets the end of the axis. Further left, at slot 5, the label's left edge is
    // the bar's x itself.
    EXPECT_EQ(rcAxis.right, rcTime.right);
    EXPECT_LT(rcTime.left, SlotX(nLast));
    EXPECT_EQ(Chart()->GetTimeAxisRect().top + 2 + rcTime.Height() / 2, rcTime.top);
    EXPECT_EQ(rcAxis.left, rcValue.left);
    CString strTime, strValue, strExpected;
    time.GetWindowText(strTime);
    value.GetWindowText(strValue);
    const OVHistData& bar = WindowBar(nLast);
    // The date is one decimal number: 20240318 gives 2024 by / 10000, 3 by / 100 % 100 and 18 by %
    // 100.
    strExpected.Format("%d/%02d/%02d", bar.nDate / 10000, bar.nDate / 100 % 100, bar.nDate % 100);
    EXPECT_STREQ(strExpected, strTime);
    // Values are prices scaled up by the symbol's decimals: with two decimals the divisor is 100,
    // and a value of 12345 reads 123.45. The digits printed come from the panel, not from the
    // symbol.
    double dDivisor = 1;
    for (int i = 0; i < Key()->GetDecimalPt(); ++i)
        dDivisor *= 10;
    strExpected.Format("%.*f", Engine().GetPanelDecimals(0), pos.value / dDivisor);
    EXPECT_STREQ(strExpected, strValue);

    // A bar further left keeps its label at the bar.
    ChartPos left = {};
    ASSERT_TRUE(Chart()->PointToChart(0, CPoint(SlotX(5), Chart()->GetPanelArea(0).CenterPoint().y), left));
    Chart()->ShowValueLabel(left.value, 0, left, 0, TRUE);
    time.GetWindowRect(&rcTime);
    Chart()->ScreenToClient(&rcTime);
    EXPECT_EQ(SlotX(5), rcTime.left);

    Chart()->ShowValueLabel(-1, -1, ChartPos(), 0, FALSE);
    EXPECT_FALSE(value.IsWindowVisible());
    EXPECT_FALSE(time.IsWindowVisible());
}

TEST_F(TAChartWndToolsTest, ATrendLineDrawnOnTheChartComesBackFromThePagesFile)
{
    Open();
    ASSERT_TRUE(Record()->GetToolKey().GetLength() > 0 || Record()->SetToolDataCommand("2330"));
    // The pane has to be the active tool window for the tool to work on this chart; the tool is
    // chosen after that.
    host.activeToolWnd = Pane();
    host.tools.SetCurrentTool(TOOL_TREND);
    const CRect rc0 = Chart()->GetPanelArea(0);
    const CPoint a(SlotX(10), rc0.top + rc0.Height() / 3), b(SlotX(40), rc0.top + rc0.Height() * 2 / 3);
    Send(WM_LBUTTONDOWN, a, MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2), MK_LBUTTON);
    Send(WM_MOUSEMOVE, b, MK_LBUTTON);
    Send(WM_LBUTTONUP, b, 0);
    ASSERT_EQ(1, Record()->GetToolData().GetCount());
    EXPECT_STREQ("2", Record()->GetToolData().GetHead().GetSymbolID());
    EXPECT_EQ(1, view.m_nModified);
    host.tools.SetCurrentTool(TOOL_POINTER);

    const COLORREF crLine = Scheme(240);
    // The pixels are gathered row by row, the same way before and after the reload, so the two
    // lists can be compared directly.
    std::vector<CPoint> before;
    {
        std::unique_ptr<CDibCanvas> canvas = Paint();
        for (int y = rc0.top; y < rc0.bottom; ++y)
            for (int x = rc0.left; x < rc0.right; ++x)
                if (canvas->Pixel(x, y) == crLine)
                    before.push_back(CPoint(x, y));
        ASSERT_GT(before.size(), (size_t)(b.x - a.x) / 2);
        EXPECT_EQ(crLine, canvas->Pixel(a.x, a.y));
    }

    // The page's tool text written to a file and read back into a reopened page.
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    // The process id keeps two test runs at the same time from writing to the same file.
    const std::string path = std::string(szDir) + "kchart-tools-" + std::to_string(::GetCurrentProcessId()) + ".xml";
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml("<Page/>"));
        IPropNode* pPage = CreateXmlPropNode(doc.GetRoot(), 1);
        ASSERT_NE(pPage, nullptr);
        IPropNode* pCell = pPage->GetChild("Cell");
        ASSERT_NE(pCell, nullptr);
        CPropIO io(pCell);
        Record()->SaveToolData(io);
        // GetChild hands over a node that the caller must release. The cell is released after the
        // record has written through it, the page after its text has been taken.
        pCell->Release();
        CString xml;
        ASSERT_TRUE(pPage->HasXml(xml));
        pPage->Release();
        // The declaration tells the loader which encoding the bytes that follow are in.
        const CString text = "<?xml version='1.0' encoding='big5'?>\n" + xml;
        ASSERT_EQ(1, ovkSaveFileSafe(path.c_str(), (LPCTSTR)text, (size_t)text.GetLength()));
    }
    host.activeToolWnd = nullptr;
    // The drawing is taken out of the record and shown to be gone from the picture too; otherwise
    // the second picture could still be showing the old object and prove nothing about the file.
    Record()->RemoveToolObjects(NULL, 0);
    ASSERT_EQ(0, Record()->GetToolData().GetCount());
    EXPECT_EQ(0, CountColour(*Paint(), rc0, crLine));
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(path.c_str()));
        IPropNode* pPage = CreateXmlPropNode(doc.GetRoot(), 0);
        ASSERT_NE(pPage, nullptr);
        IPropNode* pCell = pPage->GetChild("Cell");
        ASSERT_NE(pCell, nullptr);
        CPropIO io(pCell);
        Record()->LoadToolData(io);
        pCell->Release();
        pPage->Release();
    }
    ::DeleteFileA(path.c_str());
    ASSERT_EQ(1, Record()->GetToolData().GetCount());
    std::unique_ptr<CDibCanvas> canvas = Paint();
    std::vector<CPoint> after;
    for (int y = rc0.top; y < rc0.bottom; ++y)
        for (int x = rc0.left; x < rc0.right; ++x)
            if (canvas->Pixel(x, y) == crLine)
                after.push_back(CPoint(x, y));
    // Chart window and page are unchanged, so a line whose dates and prices survived the file must
    // cover exactly the same pixels.
    EXPECT_EQ(before, after);
}

TEST_F(TAChartWndToolsTest, ATrendLineAndTheCrosshairLabelsInTheProgramsColours)
{
    // The program's colours are loaded before the page is laid and opened, and the expected
    // colours below are read from the same set.
    CColorSet& colors = ChartTestColors();
    ASSERT_TRUE(colors.LoadPresets(OVK_COLORSET_RESOURCE));
    ASSERT_TRUE(colors.SelectPreset(0));
    // Replaces the 640 x 480 page of SetUp; this test draws as far as slot 60.
    LayPage(900, 600);
    Open();
    ASSERT_TRUE(Record()->GetToolKey().GetLength() > 0 || Record()->SetToolDataCommand("2330"));
    host.activeToolWnd = Pane();
    host.tools.SetCurrentTool(TOOL_TREND);
    const CRect rc0 = Chart()->GetPanelArea(0);
    const CPoint a(SlotX(8), rc0.top + rc0.Height() * 3 / 4), b(SlotX(60), rc0.top + rc0.Height() / 4);
    Send(WM_LBUTTONDOWN, a, MK_LBUTTON);
    Send(WM_MOUSEMOVE, b, MK_LBUTTON);
    Send(WM_LBUTTONUP, b, 0);
    host.tools.SetCurrentTool(TOOL_POINTER);
    ASSERT_EQ(1, Record()->GetToolData().GetCount());
    ChartPos pos = {};
    ASSERT_TRUE(Chart()->PointToChart(0, CPoint(SlotX(40), rc0.top + rc0.Height() / 3), pos));
    Chart()->ShowValueLabel(pos.value, 0, pos, 0, TRUE);

    std::unique_ptr<CDibCanvas> canvas = Paint();
    // The labels are child windows: they are printed at their places over the chart.
    CToolYValueWnd* labels[] = {&Chart()->GetValueLabel(), &Chart()->GetTimeLabel()};
    for (CToolYValueWnd* pLabel : labels)
    {
        ASSERT_TRUE(pLabel->IsWindowVisible());
        CRect rc;
        pLabel->GetWindowRect(&rc);
        Chart()->ScreenToClient(&rc);
        // The label paints from its own origin 0,0. Moving the viewport origin to the label's
        // place puts that drawing where the window stands over the chart; the old origin is
        // restored before the next label.
        POINT old;
        ::SetViewportOrgEx(canvas->DC()->GetSafeHdc(), rc.left, rc.top, &old);
        pLabel->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->DC()->GetSafeHdc(), PRF_CLIENT);
        ::SetViewportOrgEx(canvas->DC()->GetSafeHdc(), old.x, old.y, NULL);
        EXPECT_GT(canvas->Count(rc, colors.GetColor(20)), 10);
        EXPECT_GT(canvas->Count(rc, colors.GetColor(251)), 5);
    }
    EXPECT_GT(canvas->Count(rc0, colors.GetColor(240)), (b.x - a.x) / 2);
    char szPath[MAX_PATH] = {};
    // The picture is written only when the variable names a file: the call returns 0 when it is
    // not set.
    if (::GetEnvironmentVariableA("OVK_KCHART_TOOLS_PNG", szPath, MAX_PATH) > 0)
    {
        EXPECT_TRUE(SavePanelPng(*canvas, canvas->Width(), canvas->Height(), szPath)) << szPath;
    }
}

TEST_F(TAChartWndToolsTest, RightWithTheToolOnTheLastBarScrollsTheChartAndElsewhereMovesThePointer)
{
    Open();
    // Going a page back leaves newer bars to the right of the window; the scroll by one bar at the
    // end of the test needs them.
    Chart()->OnKey(VK_PRIOR, 1, 0);
    host.activeToolWnd = Pane();
    host.tools.SetCurrentTool(TOOL_TREND);
    const int nLast = Engine().GetPriceSeries()->GetStartIndex() - 1;
    const int y = Chart()->GetPanelArea(0).CenterPoint().y;
    auto CursorClient = [&]() {
        CPoint pt = input.cursor;
        Chart()->ScreenToClient(&pt);
        return pt;
    };

    // In the middle of the window the pointer goes one bar right.
    int nStart = Chart()->GetStart();
    Send(WM_MOUSEMOVE, CPoint(SlotX(10), y), 0);
    Chart()->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(nStart, Chart()->GetStart());
    EXPECT_EQ(SlotX(11), CursorClient().x);

    // On the last bar the chart moves one bar and the pointer stays on the last slot.
    const INT32 nDate = WindowBar(nLast).nDate;
    Send(WM_MOUSEMOVE, CPoint(SlotX(nLast), y), 0);
    Chart()->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(nStart + 1, Chart()->GetStart());
    EXPECT_EQ(SlotX(nLast), CursorClient().x);
    EXPECT_EQ(nDate, WindowBar(nLast - 1).nDate);
    host.tools.SetCurrentTool(TOOL_POINTER);
}

TEST_F(TAChartWndToolsTest, TheTitleIsHotWhileThePointerIsOverTheSymbol)
{
    Open();
    RECT rcTitle = {};
    Chart()->GetTitleRect(&rcTitle);
    ASSERT_FALSE(::IsRectEmpty(&rcTitle));
    const CPoint ptIn((rcTitle.left + rcTitle.right) / 2, (rcTitle.top + rcTitle.bottom) / 2);
    Send(WM_MOUSEMOVE, ptIn, 0);
    EXPECT_EQ(1, Chart()->IsTitleHot());
    Send(WM_MOUSEMOVE, Chart()->GetPanelArea(0).CenterPoint(), 0);
    EXPECT_EQ(0, Chart()->IsTitleHot());

    // Hot again; the timer keeps it while the pointer is over the chart and ends it once the
    // pointer is over another window.
    Send(WM_MOUSEMOVE, ptIn, 0);
    ASSERT_EQ(1, Chart()->IsTitleHot());
    CPoint ptScreen = ptIn;
    Chart()->ClientToScreen(&ptScreen);
    // This moves the real pointer, not the replaced one. The timer goes by the real position:
    // input.cursor still lies on the title when the second timer message below ends the hot state.
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    Chart()->SendMessage(WM_TIMER, TACHART_TITLE_TIMER, 0);
    EXPECT_EQ(1, Chart()->IsTitleHot());
    CRect rcHost;
    host.GetWindowRect(&rcHost);
    ASSERT_TRUE(::SetCursorPos(rcHost.right + 40, rcHost.bottom + 40));
    Chart()->SendMessage(WM_TIMER, TACHART_TITLE_TIMER, 0);
    EXPECT_EQ(0, Chart()->IsTitleHot());
}

TEST_F(TAChartWndToolsTest, AClickOnTheSymbolHandsItToThePageAndAClickInAPanelSelectsIt)
{
    Open();
    RECT rcTitle = {};
    Chart()->GetTitleRect(&rcTitle);
    host.symbolEntry.clear();
    // The press on the symbol is complete in itself: it neither selects a panel nor starts a drag,
    // so no release is sent.
    Send(WM_LBUTTONDOWN, CPoint(rcTitle.left + 2, (rcTitle.top + rcTitle.bottom) / 2), MK_LBUTTON);
    EXPECT_EQ(std::string("2330"), host.symbolEntry);
    EXPECT_EQ(0, Chart()->GetActivePanel());
    EXPECT_EQ(0, Chart()->IsDragging());

    host.symbolEntry.clear();
    Send(WM_LBUTTONDOWN, Chart()->GetPanelArea(2).CenterPoint(), MK_LBUTTON);
    Send(WM_LBUTTONUP, Chart()->GetPanelArea(2).CenterPoint(), 0);
    EXPECT_TRUE(host.symbolEntry.empty());
    EXPECT_EQ(2, Chart()->GetActivePanel());
    EXPECT_EQ(2, Mode()->GetSelectedPanel());
    Send(WM_RBUTTONDOWN, Chart()->GetPanelArea(1).CenterPoint(), MK_RBUTTON);
    EXPECT_EQ(1, Chart()->GetActivePanel());
}

TEST_F(TAChartWndToolsTest, AToolOnTheNewestBarIsHandedTheValueOfEachNewTrade)
{
    // A tick chart of the day's 200 trades.
    std::vector<OVServiceBar> stored;
    int nTrades = 0;
    for (; nTrades < 200; ++nTrades)
    {
        Trade(9 * 3600 + nTrades, 100 + nTrades % 7, 1);
        // Each trade goes into the feed and into the stored history, with prices running from 100
        // to 106 and round again. nTrades is 200 after the loop and NewTrade goes on counting from
        // it, so later trades get later times.
        stored.push_back(TAFixtureBar(kToolsDay, 90000 + nTrades, 100 + nTrades % 7, 1));
    }
    SetHistory(KCHART_FREQ_TICK, stored, kToolsDay);
    Mode()->SetFreq(KCHART_FREQ_TICK);
    Open();
    auto NewTrade = [&](INT32 nPrice) {
        Trade(9 * 3600 + nTrades, nPrice, 1);
        ++nTrades;
        const std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
        // The key takes in the new trade before the chart is notified, because the chart's newest
        // bar is to include it.
        Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
        Chart()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    };
    host.activeToolWnd = Pane();
    host.tools.SetCurrentTool(TOOL_INSPECTOR);
    Chart()->AttachTool();
    ASSERT_TRUE(Chart()->IsToolHere());

    // Not following the newest bar: nothing is handed over.
    Chart()->m_bFollowNewest = FALSE;
    NewTrade(104);
    EXPECT_EQ(0, Chart()->GetLastToolNotice());

    // Following it: the value and, for the inspector, the notice.
    Chart()->m_bFollowNewest = TRUE;
    NewTrade(105);
    // The notice tells the cases apart: 10 after a trade, 11 after a change of symbol, and still 0
    // after a plain reload, as the next test shows.
    EXPECT_EQ(10, Chart()->GetLastToolNotice());
    INT32 nClose = 0, nDate = 0, nSeq = 0;
    ASSERT_TRUE(Chart()->GetEngine().GetBarInfo(nClose, nDate, nSeq, TRUE));
    EXPECT_EQ(105, nClose);
    EXPECT_TRUE(Chart()->m_bFollowNewest);
    host.tools.SetCurrentTool(TOOL_POINTER);
}

TEST_F(TAChartWndToolsTest, ReloadsHandTheWorkingToolTheNewestValue)
{
    Open();
    host.activeToolWnd = Pane();
    host.tools.SetCurrentTool(TOOL_INSPECTOR);
    Chart()->AttachTool();
    ASSERT_TRUE(Chart()->IsToolHere());
    // Cleared first, so that finding it set after the reload shows that the newest value was
    // handed to the tool.
    Chart()->m_bFollowNewest = FALSE;
    Chart()->ReloadData();
    EXPECT_TRUE(Chart()->IsToolHere());
    EXPECT_TRUE(Chart()->m_bFollowNewest);
    EXPECT_EQ(0, Chart()->GetLastToolNotice());
    Chart()->m_bFollowNewest = FALSE;
    Chart()->OnSymbolChange();
    EXPECT_TRUE(Chart()->m_bFollowNewest);
    EXPECT_EQ(11, Chart()->GetLastToolNotice());

    // Not working here: nothing handed over.
    host.tools.SetCurrentTool(TOOL_POINTER);
    Chart()->EndTool();
    Chart()->m_bFollowNewest = FALSE;
    Chart()->ReloadData();
    EXPECT_FALSE(Chart()->m_bFollowNewest);
}

TEST_F(TAChartWndToolsTest, ATrendLineDraggedAboveTheMainPanelEndsAtThePanelsMaximum)
{
    Open();
    ASSERT_TRUE(Record()->GetToolKey().GetLength() > 0 || Record()->SetToolDataCommand("2330"));
    host.activeToolWnd = Pane();
    host.tools.SetCurrentTool(TOOL_TREND);
    const CRect rc0 = Chart()->GetPanelArea(0);
    // The end point lies 8 pixels above the panel. Its x still picks the bar of slot 30, while its
    // price is held at the panel's maximum.
    const CPoint a(SlotX(10), rc0.CenterPoint().y), b(SlotX(30), rc0.top - 8);
    Send(WM_LBUTTONDOWN, a, MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(SlotX(20), rc0.top + 5), MK_LBUTTON);
    Send(WM_MOUSEMOVE, b, MK_LBUTTON);
    Send(WM_LBUTTONUP, b, 0);
    host.tools.SetCurrentTool(TOOL_POINTER);
    ASSERT_EQ(1, Record()->GetToolData().GetCount());
    // Refers to the object inside the record's list, so it is valid only as long as the drawing
    // stays stored.
    const CToolObject& obj = Record()->GetToolData().GetHead();
    EXPECT_EQ(KCHART_FREQ_DAY, obj.m_nFreq);
    EXPECT_EQ(WindowBar(10).nDate, obj.m_points[0].m_nDate);
    EXPECT_EQ(WindowBar(30).nDate, obj.m_points[1].m_nDate);
    EXPECT_DOUBLE_EQ(Engine().GetPanelMax(0), obj.m_points[1].m_dPrice);
    EXPECT_LT(obj.m_points[0].m_dPrice, Engine().GetPanelMax(0));
}

TEST_F(TAChartWndToolsTest, ToolLabelsTakeTheModesFontSizeFourStepsSmaller)
{
    Open();
    ASSERT_TRUE(Chart() != NULL && Chart()->GetModeData() != NULL);
    ExpectToolFontFitting(*Chart(), *Chart()->GetModeData());
}

} // namespace
