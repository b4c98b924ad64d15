/*
 * Drives a scrolling row of marquee items by hand: the row's own ticker is stopped and the tests
 * send the tick messages, so each scroll offset can be predicted to the pixel. The fixture
 * installs a colour scheme lookup, then creates a parent and a list of two fixed items. A test
 * sets the list running, ticks once to place the row at minus the client width, and goes on from
 * there. Two further tests need no list: one fills tooltip notifications, the other reads a timer
 * thread's messages from the queue.
 */
#include "RowListWnd.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "Lookups.h"
#include "MarqueeItem.h"
#include "TSItem.h"

#include <gtest/gtest.h>

#include <string.h>

#include <vector>

namespace {

const int kListWidth = 300;
const int kListHeight = 30;

// A plain global because the lookup hook takes a function without state; SetUp points it at the
// fixture's scheme and TearDown clears it before the scheme is destroyed.
CColorSet* g_pRowScheme = NULL;
CColorSet* RowSchemeLookup(CWnd*)
{
    return g_pRowScheme;
}

// A row of two fixed items that is never refilled, so its width stays.
class CFixedRowList : public CRowListWnd
{
public:
    // While FALSE, AppendItems adds nothing and the row keeps its two items, which the width and
    // repeat checks count on.
    BOOL bRefill = FALSE;
    BOOL CreateFirstItems(CMarqueeItemArray& arr) override
    {
        if (!CreateItems(arr, 2))
            return FALSE;
        arr[0]->SetText("AAAA");
        arr[1]->SetText("BB");
        return TRUE;
    }
    void AppendItems(CMarqueeItemArray& arr) override
    {
        if (bRefill)
            CRowListWnd::AppendItems(arr);
    }
    // Records the cursors asked for; none is loaded, so each WM_SETCURSOR asks again.
    std::vector<UINT> cursorIds;
    HCURSOR LoadItemCursor(UINT nID) override
    {
        cursorIds.push_back(nID);
        return NULL;
    }
};

class RowListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_scheme.SetColor(21, RGB(255, 255, 255));
        g_pRowScheme = &m_scheme;
        SetFrameColorSetLookup(RowSchemeLookup);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "row parent", WS_POPUP | WS_VISIBLE, 200, 200,
                                      kListWidth, kListHeight, NULL, NULL));
        ASSERT_TRUE(m_list.Create(&m_parent, 0, 7001));
        m_list.GetTicker().Stop();  // the test sends the ticks itself
        m_list.MoveWindow(0, 0, kListWidth, kListHeight);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pRowScheme = NULL;
    }
    void Tick(int n = 1)
    {
        // SendMessage returns after the list has handled the tick, so the offset can be read at
        // once.
        for (int i = 0; i < n; ++i)
            m_list.SendMessage(CRowListWnd::kTickMessage);
    }
    // Ticks until the row's start reaches the left edge.
    void TickToStart()
    {
        // At 2 pixels a tick the way from -300 to 0 takes 150 ticks; the limit of 1000 ends the
        // loop if the row does not move.
        for (int i = 0; i < 1000 && m_list.GetScrollOffset() < 0; ++i)
            Tick();
    }

    CColorSet m_scheme;
    CWnd m_parent;
    CFixedRowList m_list;
};

TEST_F(RowListTest, NothingIsShownUntilRunningAndVisibleThenTheRowEntersFromTheRight)
{
    Tick(3);
    EXPECT_FALSE(m_list.IsStarted());
    m_list.SetRunning(1);
    m_list.ShowWindow(SW_HIDE);
    Tick(3);
    EXPECT_FALSE(m_list.IsStarted());
    m_list.ShowWindow(SW_SHOW);
    Tick();
    EXPECT_TRUE(m_list.IsStarted());
    // The first tick that counts places the row at -300, just outside the right edge, without
    // moving it; the next brings it to -298.
    EXPECT_EQ(-kListWidth, m_list.GetScrollOffset());
    EXPECT_EQ(2u, m_list.GetItems(0).size());
    Tick();
    EXPECT_EQ(-kListWidth + 2, m_list.GetScrollOffset());
    m_list.SetRunning(0);
    Tick(4);
    EXPECT_EQ(-kListWidth + 2, m_list.GetScrollOffset());
}

TEST_F(RowListTest, FivePostedTicksMoveTheRowOneStep)
{
    m_list.SetRunning(1);
    Tick();
    const int nStart = m_list.GetScrollOffset();
    // Posted ticks wait in the queue until the loop below dispatches them. The five together move
    // the row by 2 pixels, not 10, so a backlog does not make it jump.
    for (int i = 0; i < 5; ++i)
        m_list.PostMessage(CRowListWnd::kTickMessage);
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_EQ(nStart + 2, m_list.GetScrollOffset());
}

TEST_F(RowListTest, LevelsGiveTheirStepsPerTickAndLevelSevenIsRefused)
{
    m_list.SetRunning(1);
    Tick();
    struct Case { int level; int step; } cases[] = {{0, 4}, {3, 2}, {6, 1}};
    for (const Case& c : cases) {
        m_list.GetSpeed().SetLevel(c.level);
        const int nBefore = m_list.GetScrollOffset();
        Tick();
        EXPECT_EQ(nBefore + c.step, m_list.GetScrollOffset()) << c.level;
    }
    // The refused level returns -1 and leaves 6 in force, set by the last case of the loop.
    EXPECT_EQ(-1, m_list.GetSpeed().SetLevel(7));
    EXPECT_EQ(6, m_list.GetSpeed().GetLevel());
}

TEST_F(RowListTest, TheRowStopsWhileTheMouseRestsOnAnItemAndGoesOnWhenItLeaves)
{
    m_list.SetRunning(1);
    Tick();
    TickToStart();
    // The first item's text lies right of the left edge; find a point on it.
    const int nTop = m_list.GetTop();
    int x = -1;
    // Searches from the left for the first x that hits an item, two pixels below the row's top; x
    // stays -1 if there is none.
    for (int i = 0; i < kListWidth && x < 0; ++i)
        if (m_list.HitTest(i, nTop + 2) != 0)
            x = i;
    ASSERT_GE(x, 0);
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, nTop + 2));
    EXPECT_NE(0, m_list.GetHotCode());
    const int nHeld = m_list.GetScrollOffset();
    Tick(5);
    EXPECT_EQ(nHeld, m_list.GetScrollOffset());
    m_list.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(0, m_list.GetHotCode());
    Tick();
    // The row goes on from where it was held: the five ticks sent meanwhile are lost, so the
    // offset grows by 2 and not by 12.
    EXPECT_EQ(nHeld + 2, m_list.GetScrollOffset());
}

// Over an item the cursor is 992, 993 or 994 by the scheme's preset, whatever style the report
// colours give the scheme; over empty space 995.
TEST_F(RowListTest, TheItemCursorFollowsTheSchemesPreset)
{
    // The cursor goes back where it was: other tests rely on it lying off their windows.
    struct CursorKeeper
    {
        POINT pt = {0, 0};
        CursorKeeper() { ::GetCursorPos(&pt); }
        // A failed ASSERT leaves the test early, and the destructor puts the cursor back then too.
        ~CursorKeeper() { ::SetCursorPos(pt.x, pt.y); }
    } keeper;
    m_list.SetRunning(1);
    Tick();
    TickToStart();
    const int nTop = m_list.GetTop();
    int x = -1;
    for (int i = 0; i < kListWidth && x < 0; ++i)
        if (m_list.HitTest(i, nTop + 2) != 0)
            x = i;
    ASSERT_GE(x, 0);
    // The expected cursor is 992 plus the preset. The first two rows give the report preset a
    // different value, so a cursor chosen by it would not match.
    struct Case { int preset; BOOL report; int reportPreset; UINT cursor; } cases[] = {
        {0, TRUE, 1, 992},   // style 2
        {1, TRUE, 0, 993},   // style 0
        {2, FALSE, 0, 994},
        {1, FALSE, 0, 993},
    };
    for (const Case& c : cases) {
        m_scheme.SetPresetIndex(c.preset);
        m_scheme.SetReportFlag(c.report);
        m_scheme.SetReportPreset(c.reportPreset);
        CPoint pt(x, nTop + 2);
        // WM_SETCURSOR carries no coordinates, so the real cursor has to lie on the item, and
        // SetCursorPos wants screen coordinates.
        m_list.ClientToScreen(&pt);
        ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
        m_list.cursorIds.clear();
        m_list.SendMessage(WM_SETCURSOR, (WPARAM)m_list.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        ASSERT_EQ(1u, m_list.cursorIds.size()) << c.preset;
        EXPECT_EQ(c.cursor, m_list.cursorIds[0]) << c.preset << " " << c.report;
    }
    m_scheme.SetReportFlag(FALSE);
    CPoint ptEmpty(kListWidth - 1, 0);
    m_list.ClientToScreen(&ptEmpty);
    ASSERT_TRUE(::SetCursorPos(ptEmpty.x, ptEmpty.y));
    ASSERT_EQ(0, m_list.HitTest(kListWidth - 1, 0));
    m_list.cursorIds.clear();
    m_list.SendMessage(WM_SETCURSOR, (WPARAM)m_list.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_EQ(1u, m_list.cursorIds.size());
    EXPECT_EQ(995u, m_list.cursorIds[0]);
}

TEST_F(RowListTest, DraggingRightWhileEnteringNeverPushesTheRowBeyondTheClientWidth)
{
    m_list.SetRunning(1);
    Tick();
    Tick(5);
    EXPECT_EQ(-kListWidth + 10, m_list.GetScrollOffset());
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
    // Dragging 50 pixels right from -290 would give -340; the offset is held at -300, the entry
    // position.
    m_list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    EXPECT_EQ(-kListWidth, m_list.GetScrollOffset());
    // A move counts from the last mouse position: 150 to 130 is 20 to the left, which takes -300
    // to -280. Counted from the press at 100, the row would still be held at -300.
    m_list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(130, 10));
    EXPECT_EQ(-kListWidth + 20, m_list.GetScrollOffset());
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(130, 10));
    // While dragging the row does not move on its own.
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
    Tick(3);
    EXPECT_EQ(-kListWidth + 20, m_list.GetScrollOffset());
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
}

TEST_F(RowListTest, ARowNarrowerThanTheWindowRepeatsEveryTotalWidth)
{
    m_list.SetRunning(1);
    Tick();
    TickToStart();
    const int nTotal = m_list.GetTotalWidth();
    ASSERT_GT(nTotal, 20);
    // Two full copies fit in the window, so the loop below compares at least one whole row width
    // with its repetition.
    ASSERT_LT(nTotal * 2, kListWidth);
    CDibCanvas canvas(kListWidth, kListHeight);
    m_list.DrawTo(canvas.DC());
    int nLit = 0;
    for (int x = 0; x + nTotal < kListWidth; ++x)
        for (int y = 0; y < kListHeight; ++y) {
            const COLORREF cr = canvas.Pixel(x, y);
            // Without this count a blank picture would pass, since it repeats at any distance.
            nLit += cr != RGB(0, 0, 0) ? 1 : 0;
            ASSERT_EQ(cr, canvas.Pixel(x + nTotal, y)) << x << "," << y;
        }
    EXPECT_GT(nLit, 20);
}

// Tooltips: at most 79 characters and the terminator go into the notification's 80 elements.
TEST(MarqueeTip, TextIsCutTo79CharactersAndTerminated)
{
    CString strLong;
    for (int i = 0; i < 200; ++i)
        strLong += (char)('a' + i % 26);
    NMTTDISPINFOA a;
    // The 0x7F filling leaves no zero byte in the buffer, so a missing terminator shows as a
    // length other than 79.
    memset(&a, 0x7F, sizeof(a));
    a.hdr.code = TTN_NEEDTEXTA;
    a.hdr.hwndFrom = NULL;
    LRESULT lr = 5;
    CMarqueeItem::SetTipText(&a.hdr, &lr, strLong);
    EXPECT_EQ(0, lr);
    EXPECT_EQ(79u, strlen(a.szText));
    EXPECT_EQ(0, strncmp(a.szText, strLong, 79));
    EXPECT_EQ(a.szText, a.lpszText);

    NMTTDISPINFOW w;
    memset(&w, 0x7F, sizeof(w));
    w.hdr.code = TTN_NEEDTEXTW;
    CMarqueeItem::SetTipText(&w.hdr, &lr, strLong);
    EXPECT_EQ(79u, wcslen(w.szText));

    // A double-byte character that would straddle the end is left out whole.
    CString strBig5(' ', 78);
    // 78 blanks and two bytes make 80, one more than fits. A plain cut at 79 would keep the first
    // half of the character, so the text ends at 78.
    strBig5 += "\xB0\xEA";
    memset(&a, 0x7F, sizeof(a));
    a.hdr.code = TTN_NEEDTEXTA;
    CMarqueeItem::SetTipText(&a.hdr, &lr, strBig5);
    EXPECT_EQ(78u, strlen(a.szText));

    // The trade item's tip (name, blank, price) is cut the same way.
    CTSItem item;
    item.SetName(strLong);
    item.SetPriceText("580.00");
    memset(&a, 0x7F, sizeof(a));
    a.hdr.code = TTN_NEEDTEXTA;
    a.hdr.idFrom = 1;
    EXPECT_TRUE(item.OnToolTipText(&a.hdr, &lr));
    EXPECT_EQ(79u, strlen(a.szText));
    CMarqueeItem bare;
    memset(&a, 0x7F, sizeof(a));
    a.hdr.code = TTN_NEEDTEXTA;
    a.hdr.idFrom = 1;
    EXPECT_TRUE(bare.OnToolTipText(&a.hdr, &lr));
    EXPECT_STREQ("MarqueeItemName", a.szText);
}

TEST(TimerThread, PostsUntilStoppedAndHoldsBackWhileSuspended)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "timer", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    CTimerThread timer;
    EXPECT_FALSE(timer.Start((HWND)NULL, WM_USER + 3, 20));
    EXPECT_FALSE(timer.Start(&wnd, 0, 20));
    EXPECT_EQ(0u, timer.Suspend());
    ASSERT_TRUE(timer.Start(&wnd, WM_USER + 3, 10));
    MSG msg;
    bool bGot = false;
    const DWORD nStart = ::GetTickCount();
    while (!bGot && ::GetTickCount() - nStart < 2000) {
        bGot = ::PeekMessage(&msg, wnd.GetSafeHwnd(), WM_USER + 3, WM_USER + 3, PM_REMOVE) != 0;
        if (!bGot)
            ::Sleep(5);
    }
    EXPECT_TRUE(bGot);
    // Like the Win32 thread calls, Suspend and Resume return the suspend count from before the
    // call, hence 0 and then 1.
    EXPECT_EQ(0u, timer.Suspend());
    EXPECT_TRUE(timer.IsSuspended());
    EXPECT_EQ(1u, timer.Resume());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    ::Sleep(30);
    // Removes ticks posted before the stop; a message that turns up after the next pause would
    // come from a timer still running.
    while (::PeekMessage(&msg, wnd.GetSafeHwnd(), WM_USER + 3, WM_USER + 3, PM_REMOVE)) {
    }
    ::Sleep(40);
    EXPECT_FALSE(::PeekMessage(&msg, wnd.GetSafeHwnd(), WM_USER + 3, WM_USER + 3, PM_REMOVE));
    wnd.DestroyWindow();
}

} // namespace
