// The opening bid/ask chart: the history from the stock object, the day slots of the plot, the
// scales, the unit text of indices, the notice of types without the chart, a day without a date
// and the guard that selects pens and brushes.
#include "TickQuoteTestScene.h"
#include "TickWndFixture.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <ctime>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The local time of 23:59:59 on a date, as field 3 carries it.
INT32 DayEnd(long nDate)
{
    // tm counts years from 1900 and months from 0: 20261215 gives 126, 11 and 15. The -1 in
    // tm_isdst lets mktime work out daylight saving for that date.
    struct tm t = {};
    t.tm_year = (int)(nDate / 10000) - 1900;
    t.tm_mon = (int)(nDate / 100 % 100) - 1;
    t.tm_mday = (int)(nDate % 100);
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    t.tm_isdst = -1;
    return (INT32)mktime(&t);
}

// The date n days after a date.
long AddDays(long nDate, int n)
{
    struct tm t = {};
    t.tm_year = (int)(nDate / 10000) - 1900;
    t.tm_mon = (int)(nDate / 100 % 100) - 1;
    // The day may fall outside the month; mktime carries it over. 20261215 with n = -15 gives day
    // 0 of December, which becomes 20261130. Noon keeps the result clear of clock changes at
    // night.
    t.tm_mday = (int)(nDate % 100) + n;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    mktime(&t);
    return (t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100L + t.tm_mday;
}

class OpeningBidAsk : public TickWndFixture<CTickOpenBAWnd>
{
protected:
    void SetUp() override
    {
        StartScene(900, 420);
    }
    // n days of history ending the day before the quote's trading date, bid 1000 + 10 i, ask 900.
    void AddHistory(const char* id, int nType, int n, long nToday)
    {
        AddTickSymbol(feed, id, nType);
        EditHeader2(feed, id, [&](RTHeader2& h) { h.p.nTradingDate = DayEnd(nToday); });
        std::vector<BYTE>& bytes = feed.taData[{id, 13}];
        bytes.clear();
        // Oldest first: with n = 10 and 20261215 the dates run from 20261205 to 20261214, so the
        // trading date itself has no record.
        for (int i = 0; i < n; ++i)
            Add(bytes, OVOpenBARecord{(INT32)AddDays(nToday, i - n), 0, 1000.0 + 10 * i, 900.0});
    }
    static void Add(std::vector<BYTE>& bytes, const OVOpenBARecord& r)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(&r);
        bytes.insert(bytes.end(), p, p + sizeof(r));
    }
    void Open(const char* id, int cx, int cy = 400)
    {
        // The feed must be filled before this call, since the key takes its quote here and the
        // window is then shown with it. The tests change feed data first for that reason.
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 12));
        EXPECT_EQ(13, wnd.GetDlgCtrlID());
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
    }
};

TEST_F(OpeningBidAsk, AWidePlotHasFortyNineSlotsAndShowsAtMostFortyEightDays)
{
    AddHistory("2330.TW", 1, 99, 20261215);
    Open("2330.TW", 800);
    ASSERT_EQ(99, wnd.GetRecordCount());
    EXPECT_EQ(std::make_tuple(13, 8, -1L, 99, 1), feed.taReads.back());
    // The plot 600 pixels wide: the axis column keeps its width.
    const int W = 800 - wnd.GetAxisRect().left + 3;
    // The axis column keeps its distance of 800 - left from the right edge, so the new width of
    // 607 + (800 - left) puts its left edge at 607: 600 pixels of plot and 7 beside it.
    wnd.MoveWindow(0, 0, 600 + W + 4, 400);
    ASSERT_EQ(600, wnd.GetPlotRect().Width());
    EXPECT_EQ(49, wnd.GetSlotCount());
    int nFirst = 0, nEnd = 0;
    ASSERT_TRUE(wnd.GetVisibleRange(nFirst, nEnd));
    EXPECT_EQ(99, nEnd) << "no data today";
    // nEnd is exclusive, so the visible days are records 51 to 98, one fewer than there are slots.
    EXPECT_EQ(48, nEnd - nFirst);
    // The values of the record, and the difference.
    EXPECT_EQ(1000.0 + 10 * 98, wnd.GetBid(98));
    EXPECT_EQ(900.0, wnd.GetAsk(98));
    EXPECT_EQ(1000.0 + 10 * 98 - 900, wnd.GetDiff(98));
    const CString s = wnd.GetPaintedText();
    EXPECT_NE(-1, s.Find("開盤委買")) << (LPCSTR)s;
    EXPECT_NE(-1, s.Find("單位 : 張"));
    EXPECT_NE(-1, s.Find("2026/12")) << "a month label";
}

TEST_F(OpeningBidAsk, IndexValuesAreInTenThousandsWithTheirUnit)
{
    AddHistory("TSE", 2, 10, 20261215);
    Open("TSE", 500);
    EXPECT_EQ(2, wnd.GetTickKind());
    // The record holds 1000 + 30 = 1030, which divided by 10000 is 0.103.
    EXPECT_DOUBLE_EQ(0.1 + 0.001 * 3, wnd.GetBid(3));
    EXPECT_EQ(40444u, wnd.GetUnitText());
    EXPECT_NE(-1, wnd.GetPaintedText().Find("單位 : 萬張"));
}

TEST_F(OpeningBidAsk, ATypeWithoutOpeningDataShowsTheNotice)
{
    AddHistory("BOND", 27, 10, 20261215);
    Open("BOND", 500);
    EXPECT_EQ(-1, wnd.GetTickKind());
    const CString s = wnd.GetPaintedText();
    EXPECT_NE(-1, s.Find("本商品無開盤委買賣"));
    // The unit label belongs to the chart, so its absence shows that the notice replaces the chart
    // instead of being drawn over it.
    EXPECT_EQ(-1, s.Find("單位"));
}

TEST_F(OpeningBidAsk, ADayDatedZeroGetsItsBarButNoLinePoint)
{
    AddHistory("2330.TW", 1, 10, 20261215);
    // The first day has no date; its difference is 100.
    OVOpenBARecord r;
    // The feed keeps raw bytes, so the first record is copied out, changed and copied back, before
    // Open reads it.
    memcpy(&r, feed.taData[{"2330.TW", 13}].data(), sizeof(r));
    r.nDate = 0;
    memcpy(feed.taData[{"2330.TW", 13}].data(), &r, sizeof(r));
    Open("2330.TW", 500);
    int nFirst = 0, nEnd = 0;
    ASSERT_TRUE(wnd.GetVisibleRange(nFirst, nEnd));
    ASSERT_EQ(0, nFirst);
    // The canvas has the size of the window, so the plot rectangle and slot positions also hold
    // for the printed picture.
    CDibCanvas canvas(500, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect& rcPlot = wnd.GetPlotRect();
    const int nMiddle = rcPlot.bottom - rcPlot.Height() / 2;
    // No line left of the second day's point in the upper half.
    EXPECT_EQ(0, canvas.Count(CRect(rcPlot.left, rcPlot.top, wnd.SlotX(1, 0) - 1, nMiddle), SceneColor(76)));
    // Shows that the line is drawn from the second day on; without this, the zero count before it
    // would also pass on an empty plot.
    EXPECT_GT(canvas.Count(CRect(wnd.SlotX(1, 0), rcPlot.top, rcPlot.right, nMiddle), SceneColor(76)), 3);
    // The first day's bar, 7 pixels wide, above the zero line.
    const int x = wnd.BarX(0, 0);
    // The strip is 7 pixels wide, so more than 7 coloured pixels need at least two rows of the
    // bar.
    EXPECT_GT(canvas.Count(CRect(x, nMiddle + 1, x + 7, rcPlot.bottom), SceneColor(76)), 7);
}

TEST_F(OpeningBidAsk, ALongerHistoryOrAnOverstatedCountKeepsTheNewestNinetyNineDays)
{
    // 150 days held, and the service claims 500 records.
    AddHistory("2330.TW", 1, 150, 20261215);
    feed.nForcedTACount = 500;
    Open("2330.TW", 800);
    ASSERT_EQ(99, wnd.GetRecordCount());
    // Of records 0 to 149 the last 99 stay, so index 0 is record 51 with a bid of 1510 and index
    // 98 is record 149 with 2490.
    EXPECT_EQ(1000.0 + 10 * 51, wnd.GetBid(0));
    EXPECT_EQ(1000.0 + 10 * 149, wnd.GetBid(98));
    int nFirst = 0, nEnd = 0;
    ASSERT_TRUE(wnd.GetVisibleRange(nFirst, nEnd));
    EXPECT_EQ(99, nEnd);
    CDibCanvas canvas(800, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_GT(canvas.Count(wnd.GetPlotRect(), SceneColor(76)), 7);
}

TEST_F(OpeningBidAsk, AQuoteDatedBeforeTheHistoryDrawsNoDays)
{
    AddHistory("2330.TW", 1, 10, 20261215);
    EditHeader2(feed, "2330.TW", [](RTHeader2& h) { h.p.nTradingDate = DayEnd(20261201); });
    Open("2330.TW", 500);
    int nFirst = 0, nEnd = 0;
    ASSERT_TRUE(wnd.GetVisibleRange(nFirst, nEnd));
    // GetVisibleRange still succeeds here; the range is merely empty, as all records are dated
    // 20261205 or later, after the quote's 20261201.
    EXPECT_EQ(0, nEnd);
    CDibCanvas canvas(500, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_EQ(0, canvas.Count(wnd.GetPlotRect(), SceneColor(76)));
    EXPECT_EQ(0, canvas.Count(wnd.GetPlotRect(), SceneColor(77)));
    // Rules out that the zero counts above come from a picture that was never drawn.
    EXPECT_GT(canvas.Count(wnd.GetPlotRect(), SceneColor(41)), 1000) << "the frame is drawn";
}

TEST_F(OpeningBidAsk, ScalesFollowTheirStepUnits)
{
    // Equal bids and asks: bottom 0, top = the difference minimum + 2 (rounded to whole steps).
    AddHistory("2330.TW", 1, 5, 20261215);
    std::vector<BYTE>& bytes = feed.taData[{"2330.TW", 13}];
    bytes.clear();
    for (int i = 0; i < 5; ++i)
        Add(bytes, OVOpenBARecord{(INT32)AddDays(20261215, i - 5), 0, 3.0, 3.0});
    Open("2330.TW", 500);
    EXPECT_EQ(0, wnd.GetBottom());
    // 2 goes up to 5, but a quarter of 5, 10 or 15 is no multiple of 5; 20 is the first that
    // works, with quarters of 5.
    EXPECT_EQ(20, wnd.GetTop()) << "2 raised to a step of 5, then until a quarter of it is whole steps";
    wnd.DestroyWindow();

    // Differences from -130 to +70 (unit 10): -150 and 100, widened to 200 each way.
    bytes.clear();
    const double diffs[] = {-130, 70, 0, 10, -20};
    for (int i = 0; i < 5; ++i)
        Add(bytes, OVOpenBARecord{(INT32)AddDays(20261215, i - 5), 0, 700.0 + diffs[i], 700.0});
    // A new window keeps nothing of the first one's scales and takes up the records just replaced.
    CTickOpenBAWnd other;
    other.SetOwnerPane(&pane);
    ASSERT_TRUE(other.CreateInPane(&parent, 12));
    other.MoveWindow(0, 0, 500, 400);
    other.OnShow(TRUE);
    EXPECT_EQ(-200, other.GetDiffMin());
    EXPECT_EQ(200, other.GetDiffMax());
    // Bids run from 570 to 770 around asks of 700. The scale from 500 to 900 encloses them, and
    // its quarter of 100 is two whole steps.
    EXPECT_EQ(500, other.GetBottom()) << "steps of 50";
    EXPECT_EQ(900, other.GetTop());
    other.DestroyWindow();
}

TEST_F(OpeningBidAsk, GridCountsSnapToTheirSteps)
{
    // The count does not simply grow with the first number: 40 and 60 give 3, 100 gives 5, 200
    // gives 7, and so does 10, which equals a single line.
    struct Case { int half, line, lower; } cases[] = {{100, 10, 5}, {10, 10, 7}, {40, 10, 3}, {200, 10, 7}, {60, 10, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(c.lower, CTickOpenBAWnd::LowerGridCount(c.half, c.line)) << c.half;
    // The results fit a span of 41 pixels, both ends counted: 50 - 41 = 9 for the maximum, one
    // above the top of 10, and 50 - 20.5 cut to 29 for the middle.
    EXPECT_EQ(50, CTickOpenBAWnd::ValueToY(0, 0, 10, 10, 50));
    EXPECT_EQ(9, CTickOpenBAWnd::ValueToY(10, 0, 10, 10, 50));
    EXPECT_EQ(29, CTickOpenBAWnd::ValueToY(5, 0, 10, 10, 50));
}

TEST_F(OpeningBidAsk, TheSelectorPutsTheFormerPenBack)
{
    CDibCanvas canvas(10, 10);
    CDC* pDC = canvas.DC();
    HGDIOBJ hBefore = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN);
    // Both pens are declared outside the inner block so that they outlive the selector; a pen must
    // not be deleted while a device context still has it selected.
    CPen a(PS_SOLID, 1, RGB(1, 2, 3)), b(PS_SOLID, 1, RGB(4, 5, 6));
    {
        CDCSelector sel(pDC);
        sel.SelectPen(&a);
        EXPECT_EQ(a.GetSafeHandle(), ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN));
        sel.SelectPen(&b);
        EXPECT_EQ(b.GetSafeHandle(), ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN));
        // NULL brings back the pen from before the first selection, not pen a, so the selector
        // must not overwrite what it remembered when b replaced a.
        sel.SelectPen(NULL);
        EXPECT_EQ(hBefore, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN));
        EXPECT_FALSE(sel.HasSelected());
        // Selected once more so that the destructor has something to put back.
        sel.SelectPen(&a);
    }
    EXPECT_EQ(hBefore, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN)) << "put back at its end";
    CDCSelector none(NULL);
    none.SelectBrush(NULL);
    EXPECT_FALSE(none.HasSelected());
}

} // namespace
