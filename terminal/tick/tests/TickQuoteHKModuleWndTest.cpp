// The Hong Kong page's quote list: the computed figures (price over earnings, market value,
// moving averages), the rows that fit, the scroll bar and scrolling.
#include "TickQuoteHKModule_1Wnd.h"
#include "TickQuoteCells.h"
#include "TickQuoteTestScene.h"
#include "TickWndFixture.h"
#include "ovStock.h"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(HKQuoteFigures, PriceOverEarnings)
{
    // A last price above 0 is used first: 9 / 0.5 = 18.000. At 0 or absent, the close stands in:
    // 7.5 / 0.5 = 15.000. Without either price, or with earnings absent or 0, the text is "--".
    struct Case { BOOL bLast; double last; BOOL bClose; double close; BOOL bEps; double eps; const char* text; } cases[] = {
        {TRUE, 0, TRUE, 7.5, TRUE, 0.5, "15.000"}, {TRUE, 0, TRUE, 5.2, TRUE, 0.4, "13.000"},
        {TRUE, 9, TRUE, 5.2, TRUE, 0.5, "18.000"}, {FALSE, 0, TRUE, 6, TRUE, 2, "3.000"},
        {FALSE, 0, FALSE, 0, TRUE, 2, "--"}, {TRUE, 9, TRUE, 5, TRUE, 0, "--"}, {TRUE, 9, TRUE, 5, FALSE, 0, "--"}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, CTickQuoteHKModule_1Wnd::FormatPriceEarnings(c.bLast, c.last, c.bClose, c.close, c.bEps,
                                                                          c.eps))
            << c.last << " " << c.close << " " << c.eps;
}

TEST(HKQuoteFigures, MarketValueInHundredMillionsOrTenThousands)
{
    const CString yi = TickString(39081), wan = TickString(39083);
    // Below 1 the figure is multiplied by 10000 and takes the smaller unit, 0.25 giving 2500.0;
    // from 1 up the passed text is kept with the larger unit.
    EXPECT_STREQ("2500.0" + wan, CTickQuoteHKModule_1Wnd::FormatMarketValue(TRUE, 0.25, "0.25"));
    EXPECT_STREQ("12.5" + yi, CTickQuoteHKModule_1Wnd::FormatMarketValue(TRUE, 12.5, "12.5"));
    EXPECT_STREQ("1" + yi, CTickQuoteHKModule_1Wnd::FormatMarketValue(TRUE, 1, "1"));
    EXPECT_STREQ("--", CTickQuoteHKModule_1Wnd::FormatMarketValue(FALSE, 0, "--"));
}

TEST(HKQuoteFigures, MovingAverageTakesTodaysPriceWhileTheHistoryLacksToday)
{
    // Newest first, with the odd value last, so the result tells whether the tenth close was used:
    // (11 + 90) / 10 = 10.100 without it, (90 + 20) / 10 = 11.000 with it.
    const double closes[] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 20};
    // Lacking today: 11 and the nine newest closes.
    EXPECT_STREQ("10.100", CTickQuoteHKModule_1Wnd::FormatMovingAverage(closes, 10, 10, TRUE, 11));
    // Stored: the ten closes.
    EXPECT_STREQ("11.000", CTickQuoteHKModule_1Wnd::FormatMovingAverage(closes, 10, 10, FALSE, 11));
    // No price today: the ten closes too.
    EXPECT_STREQ("11.000", CTickQuoteHKModule_1Wnd::FormatMovingAverage(closes, 10, 10, TRUE, 0));
    // A close missing.
    EXPECT_STREQ("--", CTickQuoteHKModule_1Wnd::FormatMovingAverage(closes, 10, 20, FALSE, 11));
    // Today's price fills one place: 8 closes and today's make 9 of the 10 needed.
    EXPECT_STREQ("--", CTickQuoteHKModule_1Wnd::FormatMovingAverage(closes, 8, 10, TRUE, 11));
}

// SetUp registers the symbol but leaves the window to Open, so a test can first measure a row,
// edit the feed and choose the height.
class HKQuoteList : public TickWndFixture<CTickQuoteHKModule_1Wnd>
{
protected:
    void SetUp() override
    {
        StartScene(400, 800);
        AddTickSymbol(feed, "0700.HK", 16);
    }
    // The key is filled before the window is shown. A failed ASSERT leaves Open but not the
    // calling test.
    void Open(int cy)
    {
        ASSERT_TRUE(key.Setup("0700.HK", 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 0));
        wnd.MoveWindow(0, 0, 300, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    int RowHeight()
    {
        CTickMeasureDC dc(&parent);
        return wnd.GetRowHeight(&dc);
    }
    BOOL BarShown()
    {
        CWnd* p = wnd.GetDlgItem(CTickQuoteHKModule_1Wnd::kScrollBarId);
        return p != NULL && p->IsWindowVisible();
    }
};

TEST_F(HKQuoteList, AllRowsSixPixelsTallerNeedNoBarOnePixelLessDoes)
{
    wnd.SetOwnerPane(&pane);
    const int h = RowHeight();
    ASSERT_GT(h, 1);
    // The six pixels decide about the bar, not the rows: with 16-pixel rows, 358 needs no bar and
    // 357 shows one.
    Open(22 * h + 6);
    EXPECT_EQ(22, wnd.GetVisibleRows());
    EXPECT_FALSE(BarShown());
    wnd.MoveWindow(0, 0, 300, 22 * h + 5);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(22, wnd.GetVisibleRows()) << "22 rows of h still fit";
}

TEST_F(HKQuoteList, LineDownStopsWhereTheLastRowShows)
{
    wnd.SetOwnerPane(&pane);
    const int h = RowHeight();
    Open(8 * h + h / 2);
    ASSERT_EQ(8, wnd.GetVisibleRows());
    ASSERT_TRUE(BarShown());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(wnd.GetScrollBar().GetScrollInfo(&si));
    // The range ends at the last row's index. With a page of 8 the highest position is 21 - 8 + 1
    // = 14, the limit the steps below meet.
    EXPECT_EQ(21, si.nMax);
    EXPECT_EQ(8u, si.nPage);
    // Moves are clamped at both ends: a page down from 8 stops at 14, not 16, and a page up from 5
    // stops at 0, not -3.
    struct Step { UINT code; int from; int to; } steps[] = {
        {SB_LINEDOWN, 13, 14}, {SB_LINEDOWN, 14, 14}, {SB_LINEDOWN, 2, 3}, {SB_PAGEDOWN, 0, 8}, {SB_PAGEDOWN, 8, 14},
        {SB_PAGEUP, 5, 0}, {SB_LINEUP, 0, 0}, {SB_THUMBTRACK, 4, 4}};
    for (const Step& s : steps) {
        wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.from), 0);
        ASSERT_EQ(s.from, wnd.GetFirstRow());
        // Position 9 goes with every code. SB_THUMBTRACK must ignore it and stay at 4, which is
        // also the row the check after the loop expects.
        wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, 9), 0);
        EXPECT_EQ(s.to, wnd.GetFirstRow()) << s.code << " from " << s.from;
    }
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 22), 0);
    EXPECT_EQ(4, wnd.GetFirstRow()) << "22 or more is ignored";
}

TEST_F(HKQuoteList, TheTenDayAverageTakesTodaysPriceBeforeTodaysCloseIsStored)
{
    // Today's quote (trading date today) with a trade at 11; the history dated yesterday.
    time_t now = time(NULL);
    struct tm t = *localtime(&now);
    const long nToday = (t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100 + t.tm_mday;
    EditHeader2(feed, "0700.HK", [&](RTHeader2& h) { h.p.nTradingDate = (INT32)now; });
    feed.Add("0700.HK", 1, 1, TradeTick(10 * 3600, 11, 5, '2'));
    std::string items;
    // Items 0 to 8 are 10 and the rest 40, so using the tenth item shows: (11 + 90) / 10 = 10.100,
    // but (90 + 40) / 10 = 13.000.
    for (int i = 0; i < 20; ++i)
        items += std::to_string(i < 9 ? 10 : 40) + ",0\n";
    feed.dbBlocks[{"0700.HK", 16}] = std::to_string(nToday - 1) + "\n" + items;
    Open(600);
    CString s;
    wnd.GetRowText(11, s);
    EXPECT_STREQ("10.100", s) << "11 and items 0-8";
    wnd.GetRowText(0, s);
    EXPECT_STREQ("11", s);
    // Today's close stored: the ten newest items.
    feed.dbBlocks[{"0700.HK", 16}] = std::to_string(nToday) + "\n" + items;
    // The block was replaced in the feed without a notice, so the window is told by hand.
    wnd.OnSymbolChanged();
    wnd.GetRowText(11, s);
    EXPECT_STREQ("13.000", s) << "nine 10s and a 40";
    // The rows are drawn: labels and values.
    const CString strPainted = wnd.GetPaintedText();
    EXPECT_GE(strPainted.Find(TickString(42112)), 0);
    EXPECT_GE(strPainted.Find("13.000"), 0);
}

} // namespace
