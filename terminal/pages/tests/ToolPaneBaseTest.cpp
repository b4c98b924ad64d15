// The chart window base: which tools may work in which window, the routing of mouse and keys
// with the capture, the painting of stored objects per panel key and frequency, erasing and the
// notice to the other windows of a store key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestChartWnd.h"
#include "ToolStore.h"

namespace {

CToolObject MakeObject(int nType, LPCTSTR pszKey, int nFreq, double dFirst, int nAllPanels = 0)
{
    CToolObject obj;
    obj.m_nType = (INT16)nType;
    obj.SetSymbolID(pszKey);
    obj.m_nFreq = nFreq;
    obj.m_nAllSymbols = nAllPanels;
    for (int i = 0; i < CToolObject::kPointCount; ++i)
    {
        obj.m_points[i].m_dPrice = dFirst + i;
        obj.m_points[i].m_nDate = 20240060 + i;
    }
    return obj;
}

class ToolPaneBaseTest : public ::testing::Test
{
protected:
    CToolTestHost host;
    CRecordingToolMgr tools;
    CTestPaneHolder pane;
    CTestChartWnd chart;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(&tools));
        ASSERT_TRUE(pane.CreateIn(&host, CRect(0, 0, 420, 260), 1));
        ASSERT_TRUE(chart.CreateIn(&pane));
        host.activeToolWnd = &pane;
        chart.record->SetToolDataCommand("TEST.TW");
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
    }
    CRecordingTool* Current() { return tools.Tool(tools.GetCurrentToolType()); }
    static CRect UpdateRect(CWnd& wnd)
    {
        CRect rc(0, 0, 0, 0);
        ::GetUpdateRect(wnd.m_hWnd, &rc, FALSE);
        return rc;
    }
};

// Every bit of the window's kind byte must be a kind the tool lists: the pointer (0x17) works in
// tick, bid/ask, K-line, comparison, point-and-figure and mini-chart windows, the drawing tools
// and the eraser (0x06) in the K-line, comparison and point-and-figure charts, the inspector
// (0x07) in all of those but the mini-chart grid; tick detail windows take none.
TEST_F(ToolPaneBaseTest, CanUseToolFollowsTheKindsOfToolAndWindow)
{
    struct Row
    {
        int flags;
        // By type 0 to 13.
        const char* expected;
    } rows[] = {
        {0, "11111111111111"},
        {TOOLWND_TICKDETAIL, "00000000000000"},
        {TOOLWND_TICKCHART, "10000000000010"},
        {TOOLWND_PNF, "11111111111111"},
        {TOOLWND_KLINE, "11111111111111"},
        {TOOLWND_MULTICHART, "10000000000000"},
    };
    for (const Row& row : rows)
    {
        chart.toolFlags = row.flags;
        for (int nType = 0; nType < TOOL_COUNT; ++nType)
        {
            EXPECT_EQ(chart.CanUseTool(nType), row.expected[nType] == '1') << "flags " << row.flags << " type " << nType;
            tools.SetCurrentTool(nType);
            EXPECT_EQ(chart.CanUseTool(-1), row.expected[nType] == '1') << "current, flags " << row.flags;
        }
    }
    // Outside the active pane, or a type the manager has no tool of: no tool at all.
    chart.toolFlags = TOOLWND_KLINE;
    EXPECT_FALSE(chart.CanUseTool(TOOL_COUNT));
    host.activeToolWnd = nullptr;
    for (int nType = 0; nType < TOOL_COUNT; ++nType)
        EXPECT_FALSE(chart.CanUseTool(nType)) << nType;
}

TEST_F(ToolPaneBaseTest, ADrawingWithTheToolCaptureKeepsGettingTheMouseAfterItsPaneIsNoLongerActive)
{
    tools.SetCurrentTool(TOOL_TREND);
    CRecordingTool* pTool = Current();
    pTool->mouseResult = TOOL_TAKE_CAPTURE;
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 40));
    EXPECT_EQ(chart.m_nCapture, 1);
    EXPECT_EQ(::GetCapture(), chart.m_hWnd);
    EXPECT_TRUE(tools.IsToolWnd(&chart)) << "the press attached the window";

    host.activeToolWnd = nullptr;
    EXPECT_FALSE(chart.CanUseTool(-1));
    pTool->mouseResult = TOOL_HANDLED;
    chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 60));
    pTool->mouseResult = TOOL_RELEASE_CAPTURE;
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(260, 90));
    const std::vector<UINT> seen = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
    EXPECT_EQ(pTool->mouseMessages, seen);
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Without the capture the inactive pane passes nothing on.
    chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 60));
    EXPECT_EQ(pTool->mouseMessages.size(), 3u);
}

TEST_F(ToolPaneBaseTest, TheResultCodesDriveTheCapture)
{
    EXPECT_EQ(chart.ApplyMouseResult(TOOL_NOT_HANDLED), 0);
    EXPECT_EQ(chart.ApplyMouseResult(TOOL_HANDLED), 1);
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_EQ(chart.ApplyMouseResult(TOOL_TAKE_CAPTURE), 1);
    EXPECT_EQ(chart.m_nCapture, 1);
    EXPECT_EQ(::GetCapture(), chart.m_hWnd);
    EXPECT_EQ(chart.ApplyMouseResult(TOOL_RELEASE_CAPTURE), 1);
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(chart.ApplyMouseResult(4), 0);
    // Cancel mode ends a drag: the tool is cancelled and the capture released.
    chart.ApplyMouseResult(TOOL_TAKE_CAPTURE);
    chart.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(ToolPaneBaseTest, AWindowTheToolMayNotWorkInPassesNothingOnAndShowsTheArrow)
{
    tools.SetCurrentTool(TOOL_TREND);
    CRecordingTool* pTool = Current();
    chart.toolFlags = TOOLWND_TICKDETAIL;
    ::SetCursor(NULL);
    EXPECT_EQ(chart.DispatchMouse(WM_MOUSEMOVE, 0, 100, 50), 0);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_ARROW));
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 50));
    EXPECT_TRUE(pTool->mouseMessages.empty());
    EXPECT_EQ(chart.m_nCapture, 0);
    EXPECT_FALSE(chart.SendMessage(WM_SETCURSOR, (WPARAM)chart.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(pTool->cursorCalls, 0);
    chart.toolFlags = TOOLWND_KLINE;
    EXPECT_TRUE(chart.SendMessage(WM_SETCURSOR, (WPARAM)chart.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(pTool->cursorCalls, 1);
}

TEST_F(ToolPaneBaseTest, TheContextMenuIsSwallowedWhileAToolHoldsTheCapture)
{
    chart.SendMessage(WM_CONTEXTMENU, (WPARAM)chart.m_hWnd, MAKELPARAM(10, 10));
    EXPECT_EQ(pane.contextMenus, 1) << "the default handling passes it up";
    chart.ApplyMouseResult(TOOL_TAKE_CAPTURE);
    chart.SendMessage(WM_CONTEXTMENU, (WPARAM)chart.m_hWnd, MAKELPARAM(10, 10));
    EXPECT_EQ(pane.contextMenus, 1);
    chart.ApplyMouseResult(TOOL_RELEASE_CAPTURE);
}

// NotifyTool starts or ends the tracking when the current tool's flag word and the window's share
// a bit (the upper bits count here).
TEST_F(ToolPaneBaseTest, NotifyToolTracksTheWindowWhenTheWordsShareABit)
{
    struct Case
    {
        int type;
        int flags;
        BOOL tracked;
    } cases[] = {
        {TOOL_POINTER, TOOLWND_TICKDETAIL, TRUE}, // 0x1000
        {TOOL_TREND, TOOLWND_TICKDETAIL, TRUE},   // 0x1000
        {TOOL_TREND, TOOLWND_MULTICHART, FALSE},
        {TOOL_POINTER, TOOLWND_MULTICHART, TRUE}, // 0x0010 and 0x0400
        {TOOL_INSPECTOR, 0x0400, FALSE},
        {TOOL_TREND, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        tools.SetCurrentTool(c.type);
        chart.toolFlags = c.flags;
        chart.NotifyTool(1);
        EXPECT_EQ(tools.IsToolWnd(&chart), c.tracked) << c.type << " " << c.flags;
        chart.NotifyTool(0);
        EXPECT_FALSE(tools.IsToolWnd(&chart));
    }
}

TEST_F(ToolPaneBaseTest, TheActivePanelIsTheToolsOrTheFirstWithData)
{
    // The recording tools report panel 7.
    EXPECT_EQ(chart.GetActivePanel(), 7);
    CToolTestHost bare;
    CToolMgr empty;
    ASSERT_TRUE(bare.CreateHost(&empty));
    CTestChartWnd lone;
    ASSERT_TRUE(lone.CreateIn(&bare));
    EXPECT_EQ(lone.GetToolMgr(), &empty) << "a window outside a pane asks its main frame";
    EXPECT_EQ(lone.GetActivePanel(), 0);
    lone.hasData = FALSE;
    EXPECT_EQ(lone.GetActivePanel(), -1);
    bare.DestroyWindow();
}

TEST_F(ToolPaneBaseTest, ChartValuesAndNoticesGoToTheCurrentTool)
{
    tools.SetCurrentTool(TOOL_INSPECTOR);
    tools.log.clear();
    chart.ToolValueChanged(1, 1, 2300.0, 20240115, 42);
    chart.ToolNotify(1, 1);
    const std::vector<std::string> heard = {"12:value 1 2300 20240115 42", "12:notify 1"};
    EXPECT_EQ(tools.log, heard);
    EXPECT_EQ(chart.GetLastToolNotice(), 11);
}

TEST_F(ToolPaneBaseTest, SpaceAndEnterAreSwallowedWhileADrawingToolIsCurrent)
{
    tools.SetCurrentTool(TOOL_TREND);
    CRecordingTool* pTool = Current();
    for (UINT nKey : {(UINT)VK_SPACE, (UINT)VK_RETURN})
    {
        EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, nKey, 1, 0), 1) << nKey;
        EXPECT_EQ(chart.DispatchKey(WM_CHAR, nKey, 1, 0), 1) << nKey;
    }
    EXPECT_EQ(pTool->keys.size(), 4u) << "the tool saw them and did not handle them";
    EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, 'X', 1, 0), 0) << "another key goes on";
    pTool->keyResult = TOOL_HANDLED;
    EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, VK_LEFT, 1, 0), 1);

    // The eraser and the inspector too; the pointer lets them through.
    for (int nType : {TOOL_ERASER, TOOL_INSPECTOR})
    {
        tools.SetCurrentTool(nType);
        EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, VK_SPACE, 1, 0), 1) << nType;
    }
    tools.SetCurrentTool(TOOL_POINTER);
    EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, VK_SPACE, 1, 0), 0);
    EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, VK_RETURN, 1, 0), 0);

    // A window the tool may not work in still swallows them while a drawing tool is current.
    tools.SetCurrentTool(TOOL_TREND);
    chart.toolFlags = TOOLWND_MULTICHART;
    const size_t nSeen = pTool->keys.size();
    EXPECT_EQ(chart.DispatchKey(WM_KEYDOWN, VK_RETURN, 1, 0), 1);
    EXPECT_EQ(pTool->keys.size(), nSeen) << "not passed to the tool";
}

TEST_F(ToolPaneBaseTest, StoredObjectsArePaintedPerPanelKeyAndFrequencyAndEveryPanelObjectsOnce)
{
    CPaneRecord& record = *chart.record;
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_TREND, "2", 8, 100)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_TREND, "5,12,26,9", 8, 200)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_TREND, "2", 5, 300)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_TREND, "6,12,26,9", 8, 400)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_VERT, "2", 8, 500, 1)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_VERT, "2", 5, 600, 1)));
    CClientDC dc(&chart);
    chart.DrawTo(&dc);
    EXPECT_EQ(tools.Tool(TOOL_TREND)->drawn, (std::vector<std::string>{"2", "5,12,26,9,1"}))
        << "the copy carries the panel's raw key";
    EXPECT_EQ(tools.Tool(TOOL_VERT)->drawn, std::vector<std::string>{"2"}) << "once, at the frequency shown";

    // Another frequency; then another indicator in the sub-chart.
    auto redraw = [&]() {
        tools.Tool(TOOL_TREND)->drawn.clear();
        tools.Tool(TOOL_VERT)->drawn.clear();
        chart.DrawTo(&dc);
    };
    chart.freq = 5;
    redraw();
    EXPECT_EQ(tools.Tool(TOOL_TREND)->drawn, std::vector<std::string>{"2"});
    EXPECT_EQ(tools.Tool(TOOL_VERT)->drawn, std::vector<std::string>{"2"});
    EXPECT_EQ(tools.Tool(TOOL_VERT)->drawn.size(), 1u);
    chart.freq = 8;
    chart.indicator[0] = 6;
    redraw();
    EXPECT_EQ(tools.Tool(TOOL_TREND)->drawn, (std::vector<std::string>{"2", "6,12,26,9,1"}));
    EXPECT_EQ(tools.Tool(TOOL_VERT)->drawn, std::vector<std::string>{"2"});
}

TEST_F(ToolPaneBaseTest, ErasingRemovesWhatIsHitAndTellsTheOtherWindowsOfTheStoreKey)
{
    // B shows the same store key: its record's saved text is changed behind its list, so a
    // reload shows. C shows another key.
    CTestChartWnd other, third;
    ASSERT_TRUE(other.CreateIn(&pane, 0, 0));
    ASSERT_TRUE(third.CreateIn(&pane, 0, 0));
    CPaneRecord& a = *chart.record;
    ASSERT_TRUE(a.AddToolObject(MakeObject(TOOL_TREND, "2", 8, 120)));
    ASSERT_TRUE(a.AddToolObject(MakeObject(TOOL_HORZ, "2", 8, 120)));
    ASSERT_TRUE(a.AddToolObject(MakeObject(TOOL_TREND, "2", 8, 130)));
    ASSERT_TRUE(a.AddToolObject(MakeObject(TOOL_TREND, "5,12,26,9", 8, 120)));
    other.record->SetToolDataCommand("TEST.TW");
    other.record->m_strToolDataCommand = a.m_strToolDataCommand;
    ASSERT_EQ(other.record->GetToolData().GetCount(), 0);
    third.record->SetToolDataCommand("OTHER.TW");
    third.record->m_strToolDataCommand = a.m_strToolDataCommand;
    for (CWnd* pWnd : {(CWnd*)&chart, (CWnd*)&other, (CWnd*)&third})
        pWnd->ValidateRect(NULL);

    // An empty spot: nothing removed, nobody told.
    EXPECT_EQ(chart.EraseToolObjects(0, CPoint(10, 40)), 0);
    EXPECT_EQ(a.GetToolData().GetCount(), 4);
    EXPECT_EQ(other.record->GetToolData().GetCount(), 0);

    // The two objects of the price panel under x 120 go; the sub-chart's stays.
    EXPECT_EQ(chart.EraseToolObjects(0, CPoint(120, 40)), 2);
    ASSERT_EQ(a.GetToolData().GetCount(), 2);
    EXPECT_EQ(a.GetToolData().GetHead().m_points[0].m_dPrice, 130);
    EXPECT_EQ(a.GetToolData().GetTail().GetSymbolID(), CString("5,12,26,9"));
    EXPECT_EQ(other.record->GetToolData().GetCount(), 4) << "B reloaded the objects saved under the key";
    EXPECT_EQ(UpdateRect(other), CRect(0, 0, CTestChartWnd::kClientCx, CTestChartWnd::kClientCy)) << "and repaints";
    EXPECT_EQ(UpdateRect(chart), CTestChartWnd::PanelRect(0)) << "the sender repaints only the panel";
    EXPECT_EQ(third.record->GetToolData().GetCount(), 0);
    EXPECT_TRUE(UpdateRect(third).IsRectEmpty());
}

TEST_F(ToolPaneBaseTest, ErasingTestsEveryPanelObjectsAndDropsObjectsOfToolsTheManagerLacks)
{
    CPaneRecord& record = *chart.record;
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_VERT, "2", 8, 150, 1)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_TREND, "5,12,26,9", 8, 150)));
    ASSERT_TRUE(record.AddToolObject(MakeObject(77, "2", 8, 10)));
    chart.ValidateRect(NULL);
    // The sub-chart: the every-panel line is hit there too, the unknown type goes.
    EXPECT_EQ(chart.EraseToolObjects(1, CPoint(150, 150)), 3);
    EXPECT_EQ(record.GetToolData().GetCount(), 0);
    EXPECT_EQ(UpdateRect(chart), CRect(0, 0, CTestChartWnd::kClientCx, CTestChartWnd::kClientCy));
    // No panel key, no record: nothing.
    EXPECT_EQ(chart.EraseToolObjects(5, CPoint(150, 150)), 0);
    chart.record = nullptr;
    EXPECT_EQ(chart.EraseToolObjects(0, CPoint(150, 150)), 0);
}

// A raw panel key must fit the 34-byte key field and hold no separator of the tool text; one
// that does not is refused whole, never cut.
TEST_F(ToolPaneBaseTest, APanelKeyThatDoesNotFitOrHoldsASeparatorIsRefused)
{
    struct Case
    {
        const char* key;
        BOOL storable;
    } cases[] = {
        {"2", TRUE},
        {"5,12,26,9,1", TRUE},
        {"38,GDP,0,0,1", TRUE},
        {"123456789012345678901234567890123", TRUE}, // 33 bytes
        {"1234567890123456789012345678901234", FALSE},
        {"38,a:b,0,0,1", FALSE},
        {"38,a;b,0,0,1", FALSE},
        {"38,a#b,0,0,1", FALSE},
        {"38,a|b,0,0,1", FALSE},
        {"38,a]b,0,0,1", FALSE},
        {"38,\xA4\x7C,0,0,1", TRUE}, // a double-byte character whose second byte is '|'
        {"", TRUE},
    };
    CRecordingTool* pTool = tools.Tool(TOOL_TREND);
    for (const Case& c : cases)
    {
        EXPECT_EQ(CTool::IsStorableKey(c.key), c.storable) << c.key;
        ASSERT_TRUE(pTool->SetTemplateKey("2"));
        EXPECT_EQ(pTool->SetTemplateKey(c.key), c.storable) << c.key;
    }
    EXPECT_FALSE(CTool::IsStorableKey(nullptr));

    // The sub-chart's indicator text makes a key that cannot be stored: its objects are neither
    // drawn nor erased under a cut key.
    CPaneRecord& record = *chart.record;
    chart.indicator[0] = 38;
    chart.indicatorText = "ABCDEFGHIJKLMNOPQRSTUVWX";
    CString raw;
    chart.GetPanelKey(1, raw);
    ASSERT_EQ(raw.GetLength(), 34);
    CString stored = raw;
    chart.NormalizeKey(stored);
    ASSERT_EQ(stored.GetLength(), 32);
    ASSERT_TRUE(record.AddToolObject(MakeObject(TOOL_TREND, stored, 8, 150)));
    CClientDC dc(&chart);
    chart.DrawTo(&dc);
    EXPECT_TRUE(pTool->drawn.empty());
    EXPECT_EQ(chart.EraseToolObjects(1, CPoint(150, 150)), 0);
    EXPECT_EQ(record.GetToolData().GetCount(), 1);
}

} // namespace
