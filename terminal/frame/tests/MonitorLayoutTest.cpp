// The monitor table and the placement rules, on the system's monitors and on injected tables.
#include "MonitorLayout.h"
#include "MonitorList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(MonitorLayout, EnumeratesTheSystemMonitors)
{
    // A new table is empty until Enumerate fills it.
    CMonitorLayout layout;
    EXPECT_EQ(layout.GetCount(), 0);
    ASSERT_TRUE(layout.Enumerate());
    ASSERT_GE(layout.GetCount(), 1);
    EXPECT_EQ(layout.GetCount(), GetSystemMetrics(SM_CMONITORS));
    bool primary = false;
    for (int i = 0; i < layout.GetCount(); ++i)
    {
        CRect rc = layout.GetRect(i);
        EXPECT_GT(rc.Width(), 0);
        // Windows puts the top left corner of the primary monitor at (0, 0), and SM_CXSCREEN and
        // SM_CYSCREEN give the size of that monitor only.
        if (rc.left == 0 && rc.top == 0)
        {
            primary = true;
            EXPECT_EQ(rc.Width(), GetSystemMetrics(SM_CXSCREEN));
            EXPECT_EQ(rc.Height(), GetSystemMetrics(SM_CYSCREEN));
        }
    }
    EXPECT_TRUE(primary);
    RECT rc;
    // Indexes run from 0 to GetCount() - 1. Outside that range the two BOOL getters report FALSE,
    // while GetRect returns a null rectangle.
    EXPECT_FALSE(layout.GetMonitorRect(-1, rc));
    EXPECT_FALSE(layout.GetWorkArea(layout.GetCount(), rc));
    EXPECT_TRUE(layout.GetRect(layout.GetCount()).IsRectNull());
    EXPECT_TRUE(layout.AllAtLeast(1, 1));
    // One pixel more than the width of monitor 0 is enough to fail, as every monitor has to reach
    // the size.
    EXPECT_FALSE(layout.AllAtLeast(layout.GetRect(0).Width() + 1, 1));

    // the former name reaches the same program-wide table; enumerating again adds nothing
    int n = layout.GetCount();
    CMonitorList& list = GetMonitorList();
    EXPECT_EQ(&list, &GetMonitorLayout());
    ASSERT_TRUE(list.Build());
    ASSERT_TRUE(layout.Enumerate());
    EXPECT_EQ(layout.GetCount(), n);
    EXPECT_EQ(list.GetCount(), n);
}

// Three monitors side by side, 1000×800 with a 40-pixel task bar at the bottom.
CMonitorLayout ThreeMonitors()
{
    CMonitorLayout layout;
    for (int i = 0; i < 3; ++i)
        layout.AddMonitor(CRect(i * 1000, 0, i * 1000 + 1000, 800), CRect(i * 1000, 0, i * 1000 + 1000, 760));
    return layout;
}

TEST(MonitorLayout, TablesKeepSixteenMonitorsAndFramesOfValidNumbers)
{
    CMonitorLayout layout;
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(layout.AddMonitor(CRect(i * 10, 0, i * 10 + 10, 10), CRect(i * 10, 0, i * 10 + 10, 10)));
    EXPECT_FALSE(layout.AddMonitor(CRect(0, 0, 1, 1), CRect(0, 0, 1, 1)));   // a 17th is ignored
    EXPECT_EQ(layout.GetCount(), 16);
    // Frame numbers run from 1 to 15 and monitor indexes from -1 to 15, where -1 means on no
    // monitor. Only the last two calls of this group keep to both ranges, hence the count of 2
    // below.
    EXPECT_FALSE(layout.AddFrame(0, NULL, 0));
    EXPECT_FALSE(layout.AddFrame(16, NULL, 0));
    EXPECT_FALSE(layout.AddFrame(-3, NULL, 0));
    EXPECT_FALSE(layout.AddFrame(1, NULL, 16));
    EXPECT_FALSE(layout.AddFrame(1, NULL, -2));
    EXPECT_TRUE(layout.AddFrame(1, NULL, -1));
    EXPECT_TRUE(layout.AddFrame(15, NULL, 15));
    EXPECT_EQ(layout.GetFrameCount(), 2);
    EXPECT_EQ(layout.GetFrameRecord(2), nullptr);
    RECT rc = {0, 0, 5, 5};
    layout.FitRect(16, rc, rc);   // an invalid index changes nothing
    layout.FitRect(-1, rc, rc);
    EXPECT_EQ(CRect(rc), CRect(0, 0, 5, 5));
}

// One placement question: which monitors are taken, which one is wanted, and which index must come
// back, -1 meaning none.
struct FreeCase
{
    std::vector<int> taken;   // monitors holding frames 1, 2, ...
    int preferred;
    int expected;
};

TEST(MonitorLayout, FindFreeMonitor)
{
    const FreeCase cases[] = {
        {{}, 2, 2},          // preferred and free
        {{}, -1, 0},         // none preferred: the lowest free
        {{2}, 2, 0},         // preferred taken: the lowest free
        {{0, 1}, -1, 2},
        {{0, 1, 2}, 1, -1},  // all taken
        {{-1}, -1, 0},       // a frame on no monitor takes none
        {{}, 7, 0},          // a preferred monitor that is gone
    };
    for (const FreeCase& c : cases)
    {
        CMonitorLayout layout = ThreeMonitors();
        for (size_t i = 0; i < c.taken.size(); ++i)
            ASSERT_TRUE(layout.AddFrame((int)i + 1, NULL, c.taken[i]));
        EXPECT_EQ(layout.FindFreeMonitor(c.preferred), c.expected) << "preferred " << c.preferred;
        // With these tables InitialMonitor gives the same answer as FindFreeMonitor, including -1
        // when all are taken.
        EXPECT_EQ(layout.InitialMonitor(c.preferred), c.expected);
    }
}

struct ChooseCase
{
    std::vector<int> taken;   // monitors of frames 1, 2, ...
    // Number of the frame being placed. A record with this same number does not block its monitor.
    int number;
    CRect rect;
    int expected;
};

TEST(MonitorLayout, ChooseMonitor)
{
    // Monitors held by other frames drop out first, then the largest overlap wins. The rectangle
    // from x 900 to 1300, 400 high, covers 100 * 400 = 40000 on monitor 0 and 300 * 400 = 120000
    // on monitor 1. From 800 to 1200 both get 80000, and the later one is taken.
    const ChooseCase cases[] = {
        {{}, 1, CRect(100, 100, 500, 500), 0},
        {{}, 1, CRect(900, 100, 1300, 500), 1},     // more on monitor 1
        {{}, 1, CRect(800, 100, 1200, 500), 1},     // equal areas: the later one
        {{1}, 2, CRect(900, 100, 1300, 500), 0},    // monitor 1 holds frame 1
        {{1}, 1, CRect(900, 100, 1300, 500), 1},    // a frame does not block its own monitor
        {{0}, 2, CRect(-900, 0, -100, 500), 1},     // overlaps none: the first candidate
        {{0, 1, 2}, 4, CRect(0, 0, 10, 10), -1},    // no candidate
        {{0, 2}, 3, CRect(100, 100, 200, 200), 1},
    };
    for (const ChooseCase& c : cases)
    {
        CMonitorLayout layout = ThreeMonitors();
        for (size_t i = 0; i < c.taken.size(); ++i)
            ASSERT_TRUE(layout.AddFrame((int)i + 1, NULL, c.taken[i]));
        EXPECT_EQ(layout.ChooseMonitor(c.number, c.rect), c.expected)
            << c.rect.left << "," << c.rect.top << " frame " << c.number;
    }
}

struct FitCase
{
    const char* what;
    int monitor;
    // The rectangle before the change. Only its size matters in these cases: the same size as the
    // proposed one means a move, another size means a resize.
    CRect old;
    CRect proposed;
    CRect expected;
};

TEST(MonitorLayout, FitRect)
{
    // monitor 1: work area (1000, 0)-(2000, 760)
    const FitCase cases[] = {
        {"inside stays", 1, CRect(1100, 100, 1500, 500), CRect(1200, 100, 1600, 500), CRect(1200, 100, 1600, 500)},
        {"move past the left", 1, CRect(1100, 100, 1500, 500), CRect(900, 100, 1300, 500), CRect(1000, 100, 1400, 500)},
        {"move past the bottom right", 1, CRect(1100, 100, 1500, 500), CRect(1700, 500, 2100, 900),
         CRect(1600, 360, 2000, 760)},
        {"move above the top", 1, CRect(1100, 100, 1500, 500), CRect(1100, -50, 1500, 350), CRect(1100, 0, 1500, 400)},
        {"resize clipped", 1, CRect(1100, 100, 1500, 500), CRect(1100, 100, 2300, 500), CRect(1100, 100, 2000, 500)},
        {"too wide is cut, then clipped as a resize", 1, CRect(0, 0, 1200, 400), CRect(900, 100, 2100, 500),
         CRect(1000, 100, 1900, 500)},
        {"too wide a move is cut, then shifted", 1, CRect(0, 0, 1000, 400), CRect(900, 100, 2100, 500),
         CRect(1000, 100, 2000, 500)},
        {"work-area size becomes the work area", 1, CRect(0, 0, 10, 10), CRect(1200, 50, 2200, 810),
         CRect(1000, 0, 2000, 760)},
        {"outside the area: empty, then the area", 1, CRect(0, 0, 10, 10), CRect(3000, 0, 3100, 100),
         CRect(1000, 0, 2000, 760)},
    };
    CMonitorLayout layout = ThreeMonitors();
    for (const FitCase& c : cases)
    {
        RECT rc = c.proposed;
        layout.FitRect(c.monitor, c.old, rc);
        EXPECT_EQ(CRect(rc), c.expected) << c.what;
    }
}

TEST(MonitorLayout, WindowPosChangingOnlyWithSeveralMonitors)
{
    // With a single monitor the call returns FALSE and leaves the position alone, even partly off
    // the screen.
    CMonitorLayout one;
    one.AddMonitor(CRect(0, 0, 1000, 800), CRect(0, 0, 1000, 760));
    WINDOWPOS pos = {};
    pos.x = -200;
    pos.y = 10;
    pos.cx = 400;
    pos.cy = 300;
    pos.flags = SWP_NOZORDER;
    CRect current(100, 10, 500, 310);
    EXPECT_FALSE(one.AdjustWindowPos(1, current, FALSE, &pos));
    EXPECT_EQ(pos.x, -200);   // moves freely

    CMonitorLayout layout = ThreeMonitors();
    ASSERT_TRUE(layout.AddFrame(2, NULL, 1));   // frame 2 stands on monitor 1
    // frame 1 dragged onto monitor 1 lands on a free monitor, pushed inside it
    pos = {};
    pos.x = 1300;
    pos.y = 100;
    pos.flags = SWP_NOSIZE | SWP_NOZORDER;
    // SWP_NOSIZE leaves cx and cy at 0, so the size has to come from the current rectangle, 400 by
    // 300. Monitor 1 is taken and x 1300 to 1700 touches neither free monitor, so the first
    // candidate, monitor 0, is used. Its right edge at 1000 then pulls the frame 700 to the left.
    ASSERT_TRUE(layout.AdjustWindowPos(1, current, FALSE, &pos));
    // Both flags must be cleared, or Windows would ignore the corrected position or size.
    EXPECT_EQ(pos.flags & (SWP_NOMOVE | SWP_NOSIZE), 0u);
    EXPECT_EQ(CRect(pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy), CRect(600, 100, 1000, 400));   // monitor 0, pushed left
}

TEST(MonitorLayout, NothingForMinimisedOrUnchangedWindowsAndTheMaxTrackSize)
{
    CMonitorLayout layout = ThreeMonitors();
    CRect current(100, 10, 500, 310);
    WINDOWPOS pos = {};
    pos.x = 5000;
    pos.flags = SWP_NOSIZE;
    // TRUE marks the window as minimised; the far-off x of 5000 must then be left alone.
    EXPECT_FALSE(layout.AdjustWindowPos(1, current, TRUE, &pos));
    pos.flags = SWP_NOSIZE | SWP_NOMOVE;
    EXPECT_FALSE(layout.AdjustWindowPos(1, current, FALSE, &pos));
    pos = {};
    pos.x = 100;
    pos.y = 10;
    pos.flags = SWP_NOSIZE;
    EXPECT_FALSE(layout.AdjustWindowPos(1, current, FALSE, &pos));   // no change proposed
    EXPECT_FALSE(layout.AdjustWindowPos(1, current, FALSE, NULL));

    POINT pt = {1, 1};
    // The limit is the whole monitor, 1000 by 800 and not the work area's 760, plus 12 in each
    // direction. The incoming point is overwritten.
    ASSERT_TRUE(layout.AdjustMaxTrackSize(2, pt));
    EXPECT_EQ(pt.x, 1012);
    EXPECT_EQ(pt.y, 812);
    EXPECT_FALSE(layout.AdjustMaxTrackSize(-1, pt));
    CMonitorLayout one;
    one.AddMonitor(CRect(0, 0, 1000, 800), CRect(0, 0, 1000, 760));
    EXPECT_FALSE(one.AdjustMaxTrackSize(0, pt));
}

TEST(MonitorLayout, FramesAreFoundByClassAndNumber)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    // Room for one LONG per window at offset 0, where the frame number is stored. Without it the
    // SetWindowLong calls below would fail and no number could be read back.
    wc.cbWndExtra = 4;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "OVKMainWnd";
    ::RegisterClassA(&wc);   // the main frame may have registered it already
    // Window class names ignore case, so this spelling creates a window of the same class and must
    // be found as well.
    HWND hOne = ::CreateWindowA("ovkmainwnd", "one", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, NULL, NULL, NULL, NULL);
    HWND hTwo = ::CreateWindowA("OVKMainWnd", "two", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, NULL, NULL, NULL, NULL);
    HWND hBad = ::CreateWindowA("OVKMainWnd", "bad", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hOne && hTwo && hBad);
    ::SetWindowLongA(hOne, 0, 1);
    ::SetWindowLongA(hTwo, 0, 2);
    ::SetWindowLongA(hBad, 0, 99);   // out of range: not recorded
    HWND hOther = ::CreateWindowA("STATIC", "x", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);

    CMonitorLayout layout;
    ASSERT_TRUE(layout.Enumerate());
    // Finds windows one and two. The third has the right class but a number above 15, and the
    // STATIC window has another class.
    EXPECT_EQ(layout.EnumFrames(), 2);
    std::vector<int> numbers;
    for (int i = 0; i < layout.GetFrameCount(); ++i)
    {
        numbers.push_back(layout.GetFrameRecord(i)->nNumber);
        // Both windows lie close to (0, 0) and so on the primary monitor, which this check expects
        // at index 0.
        EXPECT_EQ(layout.GetFrameRecord(i)->nMonitor, 0);
    }
    // Windows are enumerated in an order that depends on their stacking, so the numbers are sorted
    // before comparing.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(CMonitorLayout::GetFrameNumber(hTwo), 2);
    // A window of another class and a null handle both give 0, which is outside the valid frame
    // numbers and so cannot be mistaken for one.
    EXPECT_EQ(CMonitorLayout::GetFrameNumber(hOther), 0);
    EXPECT_EQ(CMonitorLayout::GetFrameNumber(NULL), 0);
    ::ShowWindow(hOne, SW_MINIMIZE);
    // A minimised window counts as being on no monitor, so it does not keep one occupied.
    EXPECT_EQ(layout.MonitorOfWindow(hOne), -1);
    // The windows are destroyed so that a later enumeration in this process does not count them as
    // frames.
    for (HWND h : {hOne, hTwo, hBad, hOther})
        ::DestroyWindow(h);
}

} // namespace
