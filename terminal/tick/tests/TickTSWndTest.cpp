// The trade list: scrolling and following new ticks, the rows repainted for each notification,
// paging, a tick picked in the chart, and its cells' colours.
#include "ColorSet.h"
#include "QuoteNotice.h"
#include "TickSubWnds.h"
#include "TickTestPane.h"
#include "ovStock.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Kept at file level because the lookup is a plain function and carries no state. SetUp fills it
// and registers the lookup; TearDown unregisters it.
CColorSet g_tsColors;
CColorSet* LookUpTsColors(CWnd*)
{
    return &g_tsColors;
}

// The trade list noting the area of each paint.
class CPaintNotingTSWnd : public CTickTSWnd
{
public:
    // Runs once per paint, so the size of paints is the number of paints and each entry is the box
    // around the area that was due.
    void PrePaint(CDC* pDC) override
    {
        CRect rc;
        pDC->GetClipBox(&rc);
        paints.push_back(rc);
    }
    std::vector<CRect> paints;
};

// Fixture that measures scrolling and repainting in whole rows. Open builds a window with an exact
// number of visible rows and forgets the paints this caused; Arrive then plays one notification
// through feed, key and list in that order. Tests compare the noted paint areas with ListTop plus
// multiples of the row height, so nothing depends on the font's actual size.
class TradeList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_tsColors.m_colors[n] = SceneColor(n);
        SetFrameColorSetLookup(LookUpTsColors);
        AddTickSymbol(feed, "2330.TW", 1);
        AddTickSymbol(feed, "TSE", 2);
        ovStockSetFeed(&feed);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600),
                                    NULL, 0));
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
    }
    void AddTicks(const char* id, int n, INT32 price = 595)
    {
        // Returning before lists[1] is touched keeps a symbol whose lists were cleared without
        // any.
        if (n <= 0)
            return;
        const int nHave = feed.symbols[id].lists[1].Count();
        // Times go on from the ticks already there, seven seconds apart: after three ticks the
        // next is at 9:00:21. The default price of 595 is above the previous close of 590.
        for (int i = 0; i < n; ++i)
            feed.Add(id, 1, 1, TradeTick(9 * 3600 + (nHave + i) * 7, price, 10 + i, '2'));
    }
    // The list over rows rows of ticks of a symbol, shown as the pane shows it.
    void Open(const char* id, int nTicks, int nRows)
    {
        AddTicks(id, nTicks);
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 2));
        CClientDC dc(&wnd);
        // Heights can be measured only once the window exists, so it is created first and sized
        // afterwards.
        row = wnd.GetFontHeight(&dc, 1, TRUE, TRUE);
        header = wnd.GetFontHeight(&dc, 0, FALSE, TRUE);
        ASSERT_GT(row, 0);
        // Two pixels for the edges, the titles, the rows and half a row more. The half row must
        // not count as visible: with a row of 16 and a header of 18, ten rows give 2 + 18 + 160 +
        // 8 = 188, and the assertion below still expects ten.
        wnd.MoveWindow(0, 0, 360, 2 + header + nRows * row + row / 2);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
        ASSERT_EQ(wnd.GetVisibleRows(&dc), nRows);
        wnd.paints.clear();
    }
    // The feed takes n ticks; the stock object and the list hear of them.
    void Arrive(const char* id, int n, int nCode = 5, INT32 price = 595)
    {
        // The feed comes first, then the key, then the list, because the list reads its ticks
        // through the key and would otherwise still see the old count.
        AddTicks(id, n, price);
        std::vector<BYTE> p = ScriptedEventPayload(id, {1});
        ASSERT_TRUE(key.KNSDataNotify(nCode, (LPARAM)p.data()));
        wnd.OnDataNotify(CQuoteNotice(nCode, (LPARAM)p.data()), TRUE);
    }
    // The top of the first tick row: one pixel of edge, then the titles.
    int ListTop() const { return 1 + header; }
    // The handle is tested first, since the bar may not have been created.
    BOOL BarShown() { return wnd.GetScrollBar().m_hWnd != NULL && wnd.GetScrollBar().IsWindowVisible(); }

    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CWnd parent;
    CPaintNotingTSWnd wnd;
    int row = 0, header = 0;
};

TEST_F(TradeList, FewerTicksThanRowsShowNoBarAndNewTicksRepaintFromTheirRowDown)
{
    Open("2330.TW", 3, 10);
    EXPECT_FALSE(wnd.IsRangeSet());
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(wnd.GetLastTick(), 2);

    Arrive("2330.TW", 2);
    EXPECT_EQ(wnd.GetLastTick(), 4);
    EXPECT_FALSE(BarShown());
    // Two ticks in one notification make one paint, not one each.
    ASSERT_EQ(wnd.paints.size(), 1u);
    // Both new rows (3 and 4) and everything below them; nothing above.
    EXPECT_EQ(wnd.paints[0].top, ListTop() + 3 * row);
    EXPECT_GE(wnd.paints[0].bottom, ListTop() + 5 * row);
}

TEST_F(TradeList, ScrolledUpTheViewStaysAndPagesOverlapByOneRow)
{
    Open("2330.TW", 30, 10);
    ASSERT_TRUE(wnd.IsRangeSet());
    EXPECT_TRUE(BarShown());
    // 30 ticks less 10 rows put the first visible tick at 20. Page up moves by 9, to 11, so one
    // row stays in sight.
    EXPECT_EQ(wnd.GetScrollPos(), 20) << "a new symbol shows its newest ticks";
    EXPECT_EQ(wnd.GetScrollPage(), 10);

    wnd.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(wnd.GetScrollPos(), 11) << "a page less one row";
    wnd.paints.clear();
    // The view covers ticks 11 to 20 and the new ones are 30 to 32, so there is nothing to paint.
    Arrive("2330.TW", 3);
    EXPECT_EQ(wnd.GetScrollPos(), 11) << "the view stays";
    EXPECT_EQ(wnd.GetLastTick(), 32);
    EXPECT_TRUE(wnd.paints.empty()) << "rows in view did not change";

    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(wnd.GetScrollPos(), 20);
    // 20 + 9 would be 29, but with 33 ticks the last full page starts at 23.
    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(wnd.GetScrollPos(), 23) << "stops at the last full page";
    wnd.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(wnd.GetScrollPos(), 22);
    // A key that does not scroll leaves the position alone.
    wnd.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(wnd.GetScrollPos(), 22);
}

TEST_F(TradeList, AtTheNewestTickTheListScrollsAndPaintsOnlyTheExposedRows)
{
    Open("2330.TW", 30, 10);
    ASSERT_EQ(wnd.GetScrollPos(), 20);
    Arrive("2330.TW", 2);
    EXPECT_EQ(wnd.GetScrollPos(), 22);
    ASSERT_EQ(wnd.paints.size(), 1u);
    // The first visible tick goes from 20 to 22, so eight rows are moved and only rows 8 and 9 are
    // painted. The half row below them stays out of the area.
    EXPECT_EQ(wnd.paints[0].top, ListTop() + 8 * row);
    EXPECT_EQ(wnd.paints[0].bottom, ListTop() + 10 * row);

    // A page's worth at once repaints the whole list area.
    wnd.paints.clear();
    // 41 ticks put the last page at 31, a move of 9 rows. Only one of the ten rows could be kept,
    // and the list paints from its top instead.
    Arrive("2330.TW", 9);
    EXPECT_EQ(wnd.GetScrollPos(), 31);
    ASSERT_EQ(wnd.paints.size(), 1u);
    EXPECT_EQ(wnd.paints[0].top, ListTop());
}

TEST_F(TradeList, APickedTickBecomesTheFirstRowUnlessThatPassesTheLastPage)
{
    Open("2330.TW", 30, 10);
    wnd.SyncToTick(10);
    EXPECT_EQ(wnd.GetScrollPos(), 10);
    ASSERT_FALSE(wnd.paints.empty());
    EXPECT_EQ(wnd.paints.back().top, ListTop());
    // Tick 25 as first row would leave half the page empty, so the position stops at 20. A
    // negative index is ignored rather than taken as the start.
    wnd.SyncToTick(25);
    EXPECT_EQ(wnd.GetScrollPos(), 20);
    wnd.SyncToTick(-3);
    EXPECT_EQ(wnd.GetScrollPos(), 20);
}

TEST_F(TradeList, TheIndexRepaintsItsNewestTicksRowWithoutOverflow)
{
    Open("TSE", 3, 10);
    std::vector<BYTE> p = ScriptedEventPayload("TSE", {1});
    // The key has to take the change first: the list's repaint is checked with the key already
    // reporting an updated quote. With three ticks the newest is in row 2.
    ASSERT_TRUE(key.KNSDataNotify(4, (LPARAM)p.data()));
    ASSERT_TRUE(key.IsQuoteUpdated());
    wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)p.data()), TRUE);
    ASSERT_EQ(wnd.paints.size(), 1u);
    EXPECT_EQ(wnd.paints[0].top, ListTop() + 2 * row) << "the newest tick's row, not the one above it";
}

TEST_F(TradeList, HeldRepaintsMarkThePaneInstead)
{
    Open("2330.TW", 3, 10);
    // Held only after Open, so the first paint went through as usual. From here on the list may
    // only leave its mark on the pane.
    pane.bHeld = TRUE;
    Arrive("2330.TW", 1);
    EXPECT_TRUE(wnd.paints.empty());
    EXPECT_TRUE(pane.IsRedrawPending());
}

TEST_F(TradeList, ASymbolWithoutTheListShowsNothingAndNoBar)
{
    // Cleared before Open, which is given 0 ticks so that AddTicks does not bring the list back.
    feed.symbols["2330.TW"].lists.clear();
    Open("2330.TW", 0, 10);
    EXPECT_EQ(wnd.GetTickCount(), 0);
    EXPECT_FALSE(BarShown());
    int nFirst = 0, nLast = 0;
    CClientDC dc(&wnd);
    EXPECT_FALSE(wnd.GetVisibleTicks(&dc, nFirst, nLast));
    // A notification without a payload, a picked tick and a page key all reach a list without
    // rows; none may move the position from 0.
    wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, 0), TRUE);
    wnd.SyncToTick(4);
    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(wnd.GetScrollPos(), 0);
}

TEST_F(TradeList, CellsTakeTheColoursOfTheirPrices)
{
    Open("2330.TW", 0, 10);
    // One tick per call fills rows 0, 1 and 2 in order of arrival. Against the previous close of
    // 590, 598 is up and 580 is down, while 649 is the upper limit itself.
    Arrive("2330.TW", 1, 5, 598); // up
    Arrive("2330.TW", 1, 5, 580); // down
    Arrive("2330.TW", 1, 5, 649); // up limit
    CRect rc;
    wnd.GetClientRect(&rc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = rc.Width();
    // A negative height stores the top line first, so pixel (x, y) is at y * width + x. At 32 bits
    // per pixel the lines need no padding.
    bi.bmiHeader.biHeight = -rc.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBmp = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ASSERT_NE(hBmp, nullptr);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(NULL));
    // The previous bitmap is kept and selected again at the end, because a bitmap should not be
    // deleted while a DC still holds it.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBmp);
    wnd.PrintDraw(&dc, 1);
    ::GdiFlush();
    auto hasColour = [&](int top, int bottom, int n) {
        const DWORD* px = static_cast<const DWORD*>(pBits);
        const COLORREF c = SceneColor(n);
        // COLORREF keeps red in the low byte, the bitmap keeps blue there, so the two are swapped.
        // Entry 28 is 0x07011C as COLORREF and 0x1C0107 as pixel. The top byte of the pixel is
        // masked off, as it holds no colour.
        const DWORD want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int y = std::max(0, top); y < std::min(bottom, (int)rc.Height()); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                if ((px[y * rc.Width() + x] & 0xFFFFFF) == want)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(1, ListTop(), 98)) << "titles";
    EXPECT_TRUE(hasColour(ListTop(), ListTop() + row, 28)) << "up";
    EXPECT_FALSE(hasColour(ListTop(), ListTop() + row, 29));
    EXPECT_TRUE(hasColour(ListTop() + row, ListTop() + 2 * row, 29)) << "down";
    EXPECT_TRUE(hasColour(ListTop() + 2 * row, ListTop() + 3 * row, 31)) << "up limit background";
    EXPECT_TRUE(hasColour(ListTop() + 2 * row, ListTop() + 3 * row, 347)) << "up limit text";
    EXPECT_FALSE(hasColour(ListTop() + 3 * row, rc.Height(), 28)) << "empty rows stay background";
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBmp);
}

} // namespace

namespace {

// A sub-window noting its paint steps and the DC each drew into.
class CStepNotingWnd : public CTickChildWnd
{
public:
    // Each step adds its name, and "post" ends without a space, so a second paint would show up as
    // "postpre" and fail the comparison.
    void PrePaint(CDC*) override { steps += "pre "; }
    void Draw(CDC*) override { steps += "draw "; }
    void PostPaint(CDC*) override { steps += "post"; }
    std::string steps;
};

TEST_F(TradeList, TheBasePaintsInThreeStepsAndReachesThePanesBufferAndFlags)
{
    CStepNotingWnd child;
    EXPECT_EQ(child.GetToolFlags(), 4104);
    EXPECT_EQ(child.GetMemDC(10, 10, FALSE), nullptr) << "no pane";
    EXPECT_FALSE(child.GetPaneState());
    child.SetPaneRedrawPending(TRUE); // nothing to mark
    child.SetOwnerPane(&pane);
    // The pane is reached through the owner set above, not through the parent window, so its data
    // is available before creation.
    EXPECT_EQ(child.GetTickModeData(), &pane.mode) << "before the window exists";
    CDC* pMem = child.GetMemDC(40, 30, FALSE);
    ASSERT_NE(pMem, nullptr);
    // Asking the pane's buffer for the same size gives the same DC, which shows that the child has
    // no buffer of its own.
    EXPECT_EQ(pMem, pane.buffer.GetDC(40, 30, FALSE)) << "one buffer for all";
    pane.bHeld = TRUE;
    EXPECT_TRUE(child.GetPaneState());
    child.SetPaneRedrawPending(TRUE);
    EXPECT_TRUE(pane.IsRedrawPending());
    pane.bHeld = FALSE;
    child.SyncToTick(5); // the base shows no ticks

    ASSERT_TRUE(child.CreateInPane(&parent, 5));
    child.MoveWindow(0, 0, 50, 50);
    child.ShowWindow(SW_SHOW);
    // Showing the window and invalidating it only add to the area due; UpdateWindow then sends a
    // single paint message, hence exactly one round of steps.
    child.Invalidate(FALSE);
    child.UpdateWindow();
    EXPECT_EQ(child.steps, "pre draw post");
    child.DestroyWindow();
}

} // namespace
