// The benchmark chart: which index it shows, the title's click, double click and hover, the
// symbol text of the sync group, the header's labels, cells and order-book totals, the line and
// its price axis, read back from a 32-bit DIB and from the texts it paints.
#include "FontEntry.h"
#include "Lookups.h"
#include "QuoteNotice.h"
#include "TickChartTestScene.h"
#include "TickChartWnd.h"
#include "TickPageScene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Written as byte escapes, so the comparisons with painted text do not depend on the encoding this
// file is saved in.
const char* const kIndexLabel = "\xab\xfc\xbc\xc6";     // "指數"
const char* const kTradeLabel = "\xa6\xa8\xa5\xe6";     // "成交"
const char* const kChangeLabel = "\xba\xa6\xb6\x5e";    // "漲跌"
const char* const kVolumeLabel = "\xb3\xe6\xb6\x71";    // "單量"
const char* const kTotalLabel = "\xc1\x60\xb6\x71";     // "總量"
const char* const kTimeLabel = "\xae\xc9\xb6\xa1";      // "時間"
const char* const kBidsLabel = "\xa9\x65\xb6\x52";      // "委買"

// Each test starts with two indices and two stocks in the feed. A test adds its ticks and
// settings, calls Open, and then reads the window's texts, pixels or chart state.
class BenchMarkChart : public CTickChartStage
{
protected:
    void SetUp() override
    {
        StartData(1);
        pane.mode.SetFontSize(12);
        AddIndex("TSE.TW", 10000, 1234567, 1200000);
        AddIndex("OTC.TW", 2000, 0, 0);
        AddStock("2330.TW");
        AddStock("2317.TW");
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, hence the check. The child goes before the
        // scene that holds it, and the data stops when no window is left to use it.
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        scene.Destroy();
        StopData();
    }
    // An index (type 2) with its order-book totals: bid and ask contracts.
    void AddIndex(const char* id, int nPreClose, int nBidContracts, int nAskContracts)
    {
        AddHeaderSymbol<RTHeader11>(feed, id, 2, 11, [&](RTHeader11& h) {
            h.p.nTradingDate = kChartToday;
            h.p.nPreClose = nPreClose;
            h.nTotalBidContract = nBidContracts;
            h.nTotalAskContract = nAskContracts;
            // These totals are the same for both indices; just the pre-close and the contracts
            // vary. The 100,000 between the two sizes is what the difference row shows as +10.00.
            h.nTotalBidSize = 500000;
            h.nTotalAskSize = 400000;
            h.nTotalMakeContract = 300000;
        });
        feed.symbols[id].nSession0 = 9001330;
        feed.symbols[id].nSession1 = -1;
    }
    void AddStock(const char* id)
    {
        AddTickSymbol(feed, id, 1);
        feed.symbols[id].nSession0 = 9001330;
        feed.symbols[id].nSession1 = -1;
        EditHeader2(feed, id, [&](RTHeader2& h) { h.p.nTradingDate = kChartToday; });
    }
    // Ticks added before Open are there when the window loads. One added later also needs
    // NotifyTicks to reach the chart.
    void AddTick(const char* id, int nTime, int nPrice, int nVolume)
    {
        feed.Add(id, 1, 1, TradeTick(nTime, nPrice, nVolume, '1'));
    }
    // The window in a page scene, over the pane's symbol, shown and painted.
    void Open(const char* paneSymbol, int cx = 420, int cy = 360)
    {
        // A failed ASSERT leaves just this helper, not the test calling it, so a test can go on
        // after Open has failed.
        ASSERT_TRUE(key.Setup(paneSymbol, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
        ASSERT_TRUE(scene.Create(pane, 2 * cx + 8, cy + 8));
        // The ASSERT_NO_FATAL_FAILURE wrapper is needed because an ASSERT failing inside
        // ShowInPane would otherwise not stop Open.
        ASSERT_NO_FATAL_FAILURE(ShowInPane(wnd, &pane, 25, cx, cy));
        // The sub-window passed as 25 reports itself as 26.
        EXPECT_EQ(26, wnd.GetSubWndId());
    }
    std::string BenchmarkID()
    {
        char sz[OVSTOCK_MAXID + 1] = {0};
        // No benchmark reads as an empty string, so the tests can compare without checking the
        // pointer first.
        if (wnd.GetBenchmarkKey() == NULL)
            return "";
        wnd.GetBenchmarkKey()->GetID(sz);
        return sz;
    }
    // The screen picture of the window.
    void Paint(CDibCanvas& canvas)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        wnd.DrawContent(canvas.DC(), rc);
    }
    std::string Painted() { return (LPCSTR)wnd.GetPaintedText(); }
    // Sends new trades of the benchmark through the window, as the pane does.
    void NotifyTicks(const char* id)
    {
        // The notice carries a plain pointer to these bytes, so the vector has to live through the
        // call.
        std::vector<BYTE> payload = ScriptedEventPayload(id, {1});
        wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), FALSE);
        MSG msg;
        // The tests run no message loop, so a posted tick message would stay in the queue and the
        // chart unchanged. Just this one message is taken out, for any window of the thread.
        while (::PeekMessage(&msg, NULL, WM_TICKCHART_TICKS, WM_TICKCHART_TICKS, PM_REMOVE))
            ::DispatchMessage(&msg);
    }

    CTickPageScene scene;
    // Declared after the scene, so it is destructed before it.
    CBenchMarkWnd wnd;
};

// ---------------------------------------------------------------------------------------------
// Which index

TEST_F(BenchMarkChart, AnEmptyListShowsTheMarketIndexWhateverThePaneShows)
{
    AddTick("TSE.TW", ChartClock(9, 1), 10050, 100);
    Open("2330.TW");
    EXPECT_EQ("TSE.TW", BenchmarkID());
    CString strName;
    // The expected name comes from the same helper and display setting, so the test does not fix
    // how a symbol is written.
    GetSymbolDisplayName(strName, "TSE.TW", pane.mode.GetShowSymbolID());
    EXPECT_NE(std::string::npos, Painted().find((LPCSTR)strName)) << Painted();
}

TEST_F(BenchMarkChart, TheFirstEntryOfTheListIsShownEvenWithItsShownFlagOff)
{
    // The first argument is the shown flag, off here for the entry that must still win over the
    // one that is switched on.
    pane.mode.GetBenchmarkList().Add(0, "OTC.TW");
    pane.mode.GetBenchmarkList().Add(1, "TSE.TW");
    Open("2330.TW");
    EXPECT_EQ("OTC.TW", BenchmarkID());
}

TEST_F(BenchMarkChart, ChangingThePanesSymbolKeepsTheIndexUntilTheListChanges)
{
    Open("2330.TW");
    ASSERT_EQ("TSE.TW", BenchmarkID());
    CStockKey other;
    ASSERT_TRUE(other.Setup("2317.TW", 1, NULL, "ovkTALOR"));
    pane.pKey = &other;
    // The pane now has another stock but the list is the same, so the index has to stay.
    wnd.OnSymbolChanged();
    EXPECT_EQ("TSE.TW", BenchmarkID());
    pane.mode.GetBenchmarkList().Add(1, "OTC.TW");
    wnd.OnSymbolChanged();
    EXPECT_EQ("OTC.TW", BenchmarkID()) << "a changed list shows its first entry at the next change";
    // The key named other is local to this test, so the pane gets the fixture's key back before it
    // goes out of scope and TearDown still works with a live one.
    pane.pKey = &key;
    // Checked before hiding, so that the count of 0 afterwards shows something was released.
    ASSERT_EQ(1, wnd.GetChart().GetBenchmarkCount());
    wnd.OnShow(FALSE);
    EXPECT_EQ("OTC.TW", BenchmarkID()) << "hiding keeps the benchmark";
    EXPECT_EQ(0, wnd.GetChart().GetBenchmarkCount()) << "and lets the comparison objects go";
}

TEST_F(BenchMarkChart, WithoutTheIndexTheWindowDrawsNothing)
{
    // Both the symbol and its quote are removed, so the fallback index cannot be found either.
    feed.symbols.erase("TSE.TW");
    feed.quotes.erase("TSE.TW");
    pane.mode.GetBenchmarkList().Add(1, "");
    Open("2330.TW");
    EXPECT_TRUE(wnd.GetBenchmarkKey() == NULL);
    // An unusual fill colour marks untouched pixels. All 420 * 360 = 151,200 of them must survive
    // the painting.
    CDibCanvas canvas(420, 360, RGB(1, 2, 3));
    Paint(canvas);
    EXPECT_EQ(420 * 360, canvas.Count(CRect(0, 0, 420, 360), RGB(1, 2, 3))) << "not even the background";
}

// ---------------------------------------------------------------------------------------------
// Title

TEST_F(BenchMarkChart, ATitleClickSendsTheIndexToThePageAndADoubleClickOnlyToTheMainFrame)
{
    Open("2330.TW");
    const CRect rcTitle = wnd.GetTitleRect();
    ASSERT_FALSE(rcTitle.IsRectEmpty());
    const LPARAM inside = MAKELPARAM(rcTitle.left + 2, rcTitle.top + 2);
    const LPARAM below = MAKELPARAM(rcTitle.left + 2, rcTitle.bottom + 20);

    // Tried first, while the recorded list is still empty, so a wrong hand-over cannot hide among
    // the later ones.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, below);
    wnd.SendMessage(WM_LBUTTONUP, 0, below);
    wnd.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, below);
    EXPECT_TRUE(scene.page.symbols.empty()) << "outside the title nothing is handed on";

    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    wnd.SendMessage(WM_LBUTTONUP, 0, inside);
    ASSERT_EQ(1u, scene.page.symbols.size());
    EXPECT_STREQ("TSE.TW", (LPCSTR)scene.page.symbols[0].first);
    EXPECT_FALSE(scene.page.symbols[0].second) << "a click goes to the page and its sync group";

    // Sent without the button down and up that come first with a real double click, so the list
    // grows by exactly one entry.
    wnd.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    ASSERT_EQ(2u, scene.page.symbols.size());
    EXPECT_STREQ("TSE.TW", (LPCSTR)scene.page.symbols[1].first);
    EXPECT_TRUE(scene.page.symbols[1].second) << "a double click goes to the main frame alone";
}

TEST_F(BenchMarkChart, HoveringTheTitleUnderlinesItOnePixelBelowTheText)
{
    Open("2330.TW");
    const CRect rcTitle = wnd.GetTitleRect();
    ASSERT_FALSE(rcTitle.IsRectEmpty());
    const COLORREF crTitle = GetSymbolColor("TSE.TW", &SceneColors());
    // The title rectangle is two rows higher than its text. With top 0 and height 16 the text
    // takes rows 0 to 13, row 14 stays free and the line is in row 15, the last one.
    const int yLine = rcTitle.top + (rcTitle.Height() - 2) + 1;
    const CRect rcLine(rcTitle.left, yLine, rcTitle.right, yLine + 1);
    {
        CDibCanvas canvas(420, 360);
        Paint(canvas);
        // A count of 0 here means that the pixels found after the mouse move belong to the
        // underline and not to the text.
        EXPECT_EQ(0, canvas.Count(rcLine, crTitle)) << "no underline yet";
    }
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.left + 1, rcTitle.top + 1));
    EXPECT_TRUE(wnd.IsTitleHover());
    {
        CDibCanvas canvas(420, 360);
        Paint(canvas);
        EXPECT_EQ(rcTitle.Width(), canvas.Count(rcLine, crTitle));
    }
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.left + 1, rcTitle.bottom + 30));
    EXPECT_FALSE(wnd.IsTitleHover());
    // The move below the title has already ended the hover, so it is started again to test leaving
    // the window separately.
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.left + 1, rcTitle.top + 1));
    ASSERT_TRUE(wnd.IsTitleHover());
    // Sent by hand, because the real cursor is not over the window and Windows would not send it
    // at the right moment.
    EXPECT_EQ(1, (int)wnd.SendMessage(WM_MOUSELEAVE));
    EXPECT_FALSE(wnd.IsTitleHover());
}

TEST_F(BenchMarkChart, TheSyncGroupsSymbolGoesToTheSettingsButNotToTheBenchmark)
{
    Open("2330.TW");
    pane.mode.SetActiveSymbol("2330.TW", TRUE, FALSE);
    // The text travels as a pointer in wParam. SendMessage returns after the message is handled,
    // so the pointer need not outlive the call.
    EXPECT_EQ(0, (int)wnd.SendMessage(0x601, (WPARAM) "2317.TW", 0));
    EXPECT_STREQ("2317.TW", (LPCSTR)pane.mode.GetSymbolID());
    EXPECT_EQ("TSE.TW", BenchmarkID());
    wnd.SendMessage(0x601, (WPARAM) "", 0);
    EXPECT_STREQ("2317.TW", (LPCSTR)pane.mode.GetSymbolID()) << "an empty text changes nothing";
    pane.mode.SetLockSymbol(1);
    wnd.SendMessage(0x601, (WPARAM) "2330.TW", 0);
    EXPECT_STREQ("2317.TW", (LPCSTR)pane.mode.GetSymbolID()) << "a locked symbol stays";
    // The second argument forces the change. The lock set above is still on, so this shows that
    // force goes past it.
    EXPECT_TRUE(wnd.SetModeSymbol("2330.TW", TRUE)) << "unless forced";
    EXPECT_STREQ("2330.TW", (LPCSTR)pane.mode.GetSymbolID());
}

// ---------------------------------------------------------------------------------------------
// Header

TEST_F(BenchMarkChart, AnIndexLabelsItsPriceAsTheIndexAndAStockAsTheTrade)
{
    Open("2330.TW");
    EXPECT_STREQ(kIndexLabel, wnd.GetFieldLabel(48));
    EXPECT_NE(std::string::npos, Painted().find(kIndexLabel));
    // The list is read when a window starts up, so the index window is closed and a new one is
    // opened for the stock.
    wnd.DestroyWindow();
    pane.mode.GetBenchmarkList().Add(1, "2317.TW");
    CBenchMarkWnd stock;
    stock.SetOwnerPane(&pane);
    ASSERT_TRUE(stock.CreateInPane(&pane, 25));
    stock.MoveWindow(0, 0, 420, 360);
    stock.OnShow(TRUE);
    EXPECT_STREQ(kTradeLabel, stock.GetFieldLabel(48));
    const std::string s = (LPCSTR)stock.GetPaintedText();
    EXPECT_NE(std::string::npos, s.find(kTradeLabel));
    EXPECT_EQ(std::string::npos, s.find(kIndexLabel));
    // Closed while the object still exists and before the fixture takes the scene down.
    stock.DestroyWindow();
}

TEST_F(BenchMarkChart, OnlyAnIndexHasTheOrderBookBlock)
{
    AddTick("TSE.TW", ChartClock(9, 1), 10050, 100);
    Open("2330.TW");
    CDibCanvas canvas(420, 360);
    Paint(canvas);
    // The block starts below the title and the quote cells, and the chart starts below the block;
    // the two assertions check it from both ends.
    const int nBookTop = wnd.GetTitleHeight() + wnd.GetQuoteGridHeight();
    ASSERT_GT(wnd.GetOrderBookHeight(), 0);
    const CRect rcBook(0, nBookTop, 420, nBookTop + wnd.GetOrderBookHeight());
    EXPECT_GT(canvas.Count(rcBook, SceneColor(21)), 0) << "the row labels of the block";
    EXPECT_EQ(nBookTop + wnd.GetOrderBookHeight(), wnd.GetChartArea().top);
    wnd.DestroyWindow();

    pane.mode.GetBenchmarkList().Add(1, "2317.TW");
    AddTick("2317.TW", ChartClock(9, 1), 595, 3);
    CBenchMarkWnd stock;
    stock.SetOwnerPane(&pane);
    ASSERT_TRUE(stock.CreateInPane(&pane, 25));
    stock.MoveWindow(0, 0, 420, 360);
    stock.OnShow(TRUE);
    CDibCanvas other(420, 360);
    CRect rc(0, 0, 420, 360);
    stock.DrawContent(other.DC(), rc);
    const int nStockTop = stock.GetTitleHeight() + stock.GetQuoteGridHeight();
    EXPECT_EQ(nStockTop, stock.GetChartArea().top) << "the chart follows the quote cells";
    // The rows where the index had its block must hold no label colour, so the block is gone and
    // not just moved out of the layout.
    EXPECT_EQ(0, other.Count(CRect(0, nStockTop, 420, nStockTop + wnd.GetOrderBookHeight()), SceneColor(21)));
    EXPECT_EQ(std::string::npos, std::string((LPCSTR)stock.GetPaintedText()).find(kBidsLabel));
    // Printing asks the sub-exchange instead of the symbol type.
    feed.extAttrs[std::make_tuple(std::string("2317.TW"), 109, std::string("V1"))] = "T";
    // The attribute changed behind the window's back, so showing it again makes it build its texts
    // anew.
    stock.OnShow(TRUE);
    EXPECT_NE(std::string::npos, std::string((LPCSTR)stock.GetPaintedText()).find(kBidsLabel));
    stock.DestroyWindow();
}

TEST_F(BenchMarkChart, TheDifferenceRowSubtractsAsksFromBids)
{
    // Printing draws the block for a listed market's symbol.
    feed.extAttrs[std::make_tuple(std::string("TSE.TW"), 109, std::string("V1"))] = "T";
    Open("2330.TW");
    // The contracts differ by 34,567, which divided by 10,000 and rounded to two decimals gives
    // 3.46.
    const std::string s = Painted();
    // 1,234,567 - 1,200,000 contracts in units of 10,000; equal averages give nothing.
    EXPECT_NE(std::string::npos, s.find("+3.46")) << s;
    EXPECT_NE(std::string::npos, s.find("+10.00")) << "order counts 500,000 - 400,000";
    CString strText;
    // The fields return the whole number, while the painted rows show it scaled.
    EXPECT_EQ(1234567, wnd.GetFieldText(40, strText));
    EXPECT_EQ(1200000, wnd.GetFieldText(42, strText));
}

TEST_F(BenchMarkChart, MissingOrderBookValuesGiveNoDifference)
{
    // The index is put back without order-book totals, so the block is drawn but has nothing to
    // subtract.
    feed.symbols.erase("TSE.TW");
    feed.quotes.erase("TSE.TW");
    AddTickSymbol(feed, "TSE.TW", 2); // an index without the totals of its header
    feed.extAttrs[std::make_tuple(std::string("TSE.TW"), 109, std::string("V1"))] = "T";
    Open("2330.TW");
    const std::string s = Painted();
    // Checked first: without the block, the two searches below would pass for the wrong reason.
    ASSERT_NE(std::string::npos, s.find(kBidsLabel)) << "the block is there";
    EXPECT_EQ(std::string::npos, s.find("+0.00")) << s;
    // Searching for the first digits is enough to catch the value whatever follows them.
    EXPECT_EQ(std::string::npos, s.find("-214")) << "no arithmetic on the no-value mark";
}

// One call of FitColumns: the widths going in, then the expected cell width, gap and column count.
struct FitCase
{
    const char* what;
    int nWidth, nLabel, nValue, nGap;
    int nCell, nGapOut, nColumns;
};

TEST_F(BenchMarkChart, ColumnsShareTheWidthOrShrinkToTheirMinimum)
{
    Open("2330.TW");
    // A cell needs at least 30 + 60 = 90. Three with two gaps of 8 need 286, so 320 is shared: 304
    // / 3 = 101. At 200 two cells take 180 and the gap of 8 still fits; at 185 just 5 are left for
    // it. With one cell or none the gap is 1.
    const FitCase cases[] = {
        {"all three fit: equal shares", 320, 30, 60, 8, (320 - 16) / 3, 8, 3},
        {"two fit, the gap takes what is left", 200, 30, 60, 8, 90, 8, 2},
        {"two fit with a narrower gap", 185, 30, 60, 8, 90, 5, 2},
        {"one fits", 150, 30, 60, 8, 90, 1, 1},
        {"none fits", 80, 30, 60, 8, 90, 1, 0},
    };
    for (const FitCase& c : cases) {
        wnd.MoveWindow(0, 0, c.nWidth, 300);
        // Both are passed in and changed by the call, so they are set afresh for each case.
        int nGap = c.nGap, nColumns = 3;
        EXPECT_EQ(c.nCell, wnd.FitColumns(c.nLabel, c.nValue, nGap, nColumns)) << c.what;
        EXPECT_EQ(c.nGapOut, nGap) << c.what;
        EXPECT_EQ(c.nColumns, nColumns) << c.what;
    }
}

TEST_F(BenchMarkChart, ANarrowWindowStretchesTheNextCellWithDotsAndDropsTheRest)
{
    AddTick("TSE.TW", ChartClock(9, 1), 10050, 100);
    Open("2330.TW");
    CClientDC dc(&wnd);
    int nLabel = 0, nValue = 0;
    ASSERT_TRUE(wnd.MeasureQuoteColumns(&dc, nLabel, nValue));
    CFontEntry* pDigit = pane.mode.GetFont(1);
    ASSERT_TRUE(pDigit != NULL);
    const int nDot = pDigit->MeasureText(&dc, ".").cx;
    // The value column must be wider than the two dots left for it below, or the second cell would
    // fit whole and show no dots.
    ASSERT_GT(nValue, 2 * nDot + 2);
    // One whole cell, then a cell whose value column holds two dots.
    const int cx = (nLabel + nValue) + 1 + nLabel + 2 * nDot + 1;
    wnd.MoveWindow(0, 0, cx, 360);
    const std::string s = Painted();
    EXPECT_NE(std::string::npos, s.find(kIndexLabel)) << s;
    EXPECT_NE(std::string::npos, s.find(kTimeLabel));
    // Painted texts stand on separate lines, so this finds the label with nothing but the dots as
    // its value.
    EXPECT_NE(std::string::npos, s.find(std::string(kChangeLabel) + "\n..\n")) << s;
    EXPECT_EQ(std::string::npos, s.find(kVolumeLabel)) << "the third cell of the row is dropped";
    EXPECT_EQ(std::string::npos, s.find(kTotalLabel));
}

// ---------------------------------------------------------------------------------------------
// Line and price axis

TEST_F(BenchMarkChart, TheLineIsDrawnInOneColourAndOnlyTheIndexLine)
{
    // Trades above and below the pre-close of 10000, so a line coloured by rise and fall would
    // show more than one colour.
    AddTick("TSE.TW", ChartClock(9, 1), 10050, 100);
    AddTick("TSE.TW", ChartClock(9, 30), 9950, 100);
    AddTick("TSE.TW", ChartClock(10, 0), 10100, 100);
    // 2200 against a pre-close of 2000 is a rise of 10%. Carried over to the index that is 10000 *
    // 1.1 = 11000, the limit checked at the end.
    AddTick("OTC.TW", ChartClock(9, 5), 2200, 10);
    pane.mode.GetBenchmarkList().Add(1, "TSE.TW");
    pane.mode.GetBenchmarkList().Add(1, "OTC.TW");
    pane.mode.SetShowBenchmark(1);
    Open("2330.TW");
    // The comparison objects exist, so the missing comparison lines are a matter of drawing and
    // not of an empty list.
    ASSERT_EQ(2, wnd.GetChart().GetBenchmarkCount());
    CDibCanvas canvas(420, 360);
    Paint(canvas);
    const CRect all(0, 0, 420, 360);
    EXPECT_GT(canvas.Count(all, SceneColor(78)), 0) << "the even colour";
    EXPECT_EQ(0, canvas.Count(all, SceneColor(76)));
    EXPECT_EQ(0, canvas.Count(all, SceneColor(77)));
    EXPECT_EQ(0, canvas.Count(all, SceneColor(79)) + canvas.Count(all, SceneColor(80))) << "no comparison lines";
    EXPECT_GE(wnd.GetChart().GetPriceMax(), 11000) << "OTC's 10% rise widens the index's range";
}

TEST_F(BenchMarkChart, OnlyASplitAxisDrawsTheReferenceLine)
{
    // A type without a price category of its own has a plain axis, the reference inside it.
    AddTickSymbol(feed, "X5.TW", 5);
    feed.symbols["X5.TW"].nSession0 = 9001330;
    feed.symbols["X5.TW"].nSession1 = -1;
    EditHeader2(feed, "X5.TW", [&](RTHeader2& h) {
        h.p.nTradingDate = kChartToday;
        // Without price limits the range has to come from the trades, here 95 and 120 around a
        // pre-close of 100.
        h.p.nPreClose = 100;
        h.nUpLimit = 0;
        h.nDownLimit = 0;
    });
    AddTick("X5.TW", ChartClock(9, 1), 95, 100);
    AddTick("X5.TW", ChartClock(10, 0), 120, 100);
    AddTick("TSE.TW", ChartClock(9, 1), 10100, 100);
    pane.mode.GetBenchmarkList().Add(1, "X5.TW");
    pane.mode.SetYScale(3);
    Open("2330.TW");
    ASSERT_EQ("X5.TW", BenchmarkID());
    // The reference lies inside the range, so its line is missing because of the kind of axis and
    // not because it would fall outside the plot.
    ASSERT_LT(wnd.GetChart().GetPriceMin(), 100);
    ASSERT_GT(wnd.GetChart().GetPriceMax(), 100);
    int nKind = 0, nMode = 0;
    wnd.GetChart().GetPriceAxisKind(wnd.GetBenchmarkKey(), nKind, nMode);
    ASSERT_EQ(3, nKind);
    // The dotted line turns the plot's background into the line colour on screen.
    const COLORREF crLine = SceneColor(41) ^ SceneColor(20) ^ SceneColor(91);
    CDibCanvas canvas(420, 360);
    Paint(canvas);
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 420, 360), crLine));

    // An index in steps around the reference: a symmetric, split axis with its reference line.
    pane.mode.GetBenchmarkList().RemoveAll();
    // The emptied list falls back to the market index once the window is shown again.
    wnd.OnShow(TRUE);
    ASSERT_EQ("TSE.TW", BenchmarkID());
    wnd.GetChart().GetPriceAxisKind(wnd.GetBenchmarkKey(), nKind, nMode);
    ASSERT_EQ(1, nKind);
    // A fresh canvas, so nothing from the first picture is counted.
    CDibCanvas split(420, 360);
    Paint(split);
    // The line is dotted, so the test asks for clearly more than a few stray pixels and not for
    // the full width.
    EXPECT_GT(split.Count(CRect(0, 0, 420, 360), crLine), 20);
}

TEST_F(BenchMarkChart, NewTradesOfTheIndexReachTheChart)
{
    AddTick("TSE.TW", ChartClock(9, 1), 10050, 100);
    Open("2330.TW");
    const int nMax = wnd.GetChart().GetPriceMax();
    // Added after Open, so the chart learns of it just through the notice; the new price is above
    // the old maximum.
    AddTick("TSE.TW", ChartClock(9, 2), 10900, 100);
    NotifyTicks("TSE.TW");
    EXPECT_GT(wnd.GetChart().GetPriceMax(), nMax);
    EXPECT_GE(wnd.GetChart().GetPriceMax(), 10900);
    // Another symbol's trades leave it alone.
    const int nNow = wnd.GetChart().GetPriceMax();
    // The other stock has its own price level, far from the index, so taking its trade by mistake
    // would change the range.
    AddTick("2330.TW", ChartClock(9, 3), 640, 1);
    NotifyTicks("2330.TW");
    EXPECT_EQ(nNow, wnd.GetChart().GetPriceMax());
}

} // namespace

namespace {

TEST_F(BenchMarkChart, TypesSixAndSevenTakeTheRangeOfTheThirdCategory)
{
    // The same day of a type 6, a type 7 and a type 10 symbol (category 3 everywhere).
    for (const char* id : {"S6.TW", "S7.TW", "S10.TW"}) {
        // The character after the S decides: 6 and 7 stand for themselves, and the 1 of S10 falls
        // through to type 10.
        const int nType = id[1] == '6' ? 6 : (id[1] == '7' ? 7 : 10);
        AddTickSymbol(feed, id, nType);
        feed.symbols[id].nSession0 = 9001330;
        feed.symbols[id].nSession1 = -1;
        EditHeader2(feed, id, [&](RTHeader2& h) {
            h.p.nTradingDate = kChartToday;
            h.p.nPreClose = 10000;
            // The limits are cleared and the trade is the same in all three, 3% above 10000, so a
            // difference in range can come just from the type.
            h.nUpLimit = 0;
            h.nDownLimit = 0;
        });
        AddTick(id, ChartClock(9, 1), 10300, 10);
    }
    pane.mode.SetYScale(3);
    pane.mode.GetBenchmarkList().Add(1, "S10.TW");
    Open("2330.TW");
    ASSERT_EQ("S10.TW", BenchmarkID());
    // The type 10 symbol is measured first and serves as the yardstick for the other two.
    const int nMax = wnd.GetChart().GetPriceMax(), nMin = wnd.GetChart().GetPriceMin();
    ASSERT_NE(0, nMax);
    for (const char* id : {"S6.TW", "S7.TW"}) {
        // The list shows its first entry, so the previous symbol has to be removed before the next
        // one is added.
        pane.mode.GetBenchmarkList().RemoveAll();
        pane.mode.GetBenchmarkList().Add(1, id);
        wnd.OnSymbolChanged();
        ASSERT_EQ(id, BenchmarkID());
        EXPECT_EQ(nMax, wnd.GetChart().GetPriceMax()) << id;
        EXPECT_EQ(nMin, wnd.GetChart().GetPriceMin()) << id;
        // The minute chart itself scales the type as category 2.
        CStockKey own;
        ASSERT_TRUE(own.Setup(id, 1, NULL, "ovkTALOR"));
        own.UpdateQuote();
        own.UpdateTick(1, 0, 0);
        // The key and the pane are declared before the chart that uses them, so they are
        // destructed after it.
        CTestTickPane minutePane;
        minutePane.pKey = &own;
        minutePane.mode.SetYScale(3);
        CTickChartWnd minute;
        minute.SetOwnerPane(&minutePane);
        // This chart has no window to trigger these steps, so the mode and the range are brought
        // up to date by hand.
        minute.UpdateModeState();
        ASSERT_TRUE(minute.CalcPriceRange(NULL));
        EXPECT_NE(nMax, minute.GetPriceMax()) << id;
    }
}

} // namespace

namespace {

struct MidnightCase
{
    const char* what;
    int t;
    bool bLeftHere; // the benchmark puts the time at the left edge
};

TEST_F(BenchMarkChart, SessionsMeetingAtMidnightPutEveryTimeOutsideThemAtTheLeftEdge)
{
    Open("2330.TW");
    const CRect rc(10, 0, 411, 100);
    CTickChartWnd minute;
    // Both charts get the same sessions, 18:00 to 24:00 and 0:00 to 5:00. It is done after Open,
    // so that loading the symbol does not replace them.
    for (CTickChartWnd* p : {&wnd.GetChart(), &minute})
        p->SetSessions(18 * 3600, 86400, 0, 5 * 3600);
    // Times are seconds of the day. 8:00 is 28800, after the second session's end at 18000 and
    // before the first one's start at 64800; 90000 is an hour past midnight counted onwards from
    // 86400.
    const MidnightCase cases[] = {
        {"the first session's start", 18 * 3600, false},
        {"midnight", 86400, false},
        {"inside the second session", 3 * 3600, false},
        {"between the sessions of the day", 8 * 3600, true},
        {"beyond midnight", 90000, true},
    };
    for (const MidnightCase& c : cases) {
        const int x = wnd.TimeToX(rc, c.t);
        if (c.bLeftHere)
            EXPECT_EQ(rc.left, x) << c.what;
        else
            EXPECT_EQ(minute.TimeToX(rc, c.t), x) << c.what;
        // The window's mapping and the chart's own must agree, or the mouse and the drawn line
        // would mean different times.
        EXPECT_EQ(x, wnd.GetChart().TimeToX(rc, c.t)) << c.what << ": the chart's drawing maps the same";
    }
    // The same time gives 410 here and 10 in the benchmark, so the left edge is a rule of the
    // benchmark's own.
    EXPECT_EQ(rc.right - 1, minute.TimeToX(rc, 90000)) << "the minute chart puts it at the right";
    // Other sessions map as in the minute chart.
    for (CTickChartWnd* p : {&wnd.GetChart(), &minute})
        p->SetSessions(9 * 3600, 13 * 3600 + 1800, 0, 0);
    // One time before, one inside and one after a single session from 9:00 to 13:30.
    for (int t : {8 * 3600, 10 * 3600, 14 * 3600})
        EXPECT_EQ(minute.TimeToX(rc, t), wnd.TimeToX(rc, t)) << t;
}

} // namespace

namespace {

// A zero marks an unused place in the ten levels.
int CountLevels(const CTickChartWnd& chart)
{
    int n = 0;
    for (int i = 0; i < 10; ++i)
        n += chart.GetPriceLevels()[i] != 0 ? 1 : 0;
    return n;
}

struct LevelCase
{
    const char* id;
    bool bWider; // searched with twice the line height
};

TEST_F(BenchMarkChart, AnIndexSearchesItsPriceLevelsWithTwiceTheLineHeight)
{
    AddTick("TSE.TW", ChartClock(9, 1), 10300, 100);
    AddTick("TSE.TW", ChartClock(9, 30), 9800, 100);
    AddTick("2317.TW", ChartClock(9, 1), 600, 1);
    AddTick("2317.TW", ChartClock(9, 30), 585, 1);
    pane.mode.SetYScale(3);
    pane.mode.SetVolume(0);
    // A tall window leaves room for many levels, so that doubling the spacing can change which
    // ones are chosen.
    Open("2330.TW", 420, 700);
    for (const LevelCase& c : {LevelCase{"TSE.TW", true}, LevelCase{"2317.TW", false}}) {
        pane.mode.GetBenchmarkList().RemoveAll();
        pane.mode.GetBenchmarkList().Add(1, c.id);
        wnd.OnSymbolChanged();
        ASSERT_EQ(c.id, BenchmarkID());
        int nKind = 0, nMode = 0;
        wnd.GetChart().GetPriceAxisKind(wnd.GetBenchmarkKey(), nKind, nMode);
        ASSERT_NE(3, nKind) << c.id;
        // The minute chart of the symbol, its window the size of the benchmark's chart area.
        CRect rcArea;
        // The comparison chart gets the same size in pixels, so the spacing of the search is the
        // one thing left to differ.
        wnd.GetChart().GetClientRect(&rcArea);
        ASSERT_GT(rcArea.Height(), 300);
        CStockKey own;
        ASSERT_TRUE(own.Setup(c.id, 1, NULL, "ovkTALOR"));
        own.UpdateQuote();
        own.UpdateTick(1, 0, 0);
        CTestTickPane minutePane;
        minutePane.pKey = &own;
        minutePane.mode.SetFontSize(12);
        minutePane.mode.SetChart(2);
        minutePane.mode.SetYScale(3);
        minutePane.mode.SetVolume(0);
        CTickChartWnd minute;
        minute.SetOwnerPane(&minutePane);
        // Created in the scene's other pane, because the benchmark window occupies the first.
        ASSERT_TRUE(minute.CreateInPane(&scene.other, 0));
        minute.MoveWindow(0, 0, rcArea.Width(), rcArea.Height());
        minute.OnShow(TRUE);
        // Different ranges would give different levels by themselves, so equal ranges are a
        // condition for the comparison below.
        ASSERT_EQ(wnd.GetChart().GetPriceMax(), minute.GetPriceMax()) << c.id;
        ASSERT_EQ(wnd.GetChart().GetPriceMin(), minute.GetPriceMin()) << c.id;
        // Two empty lists would count as equal, so each chart must have found some level.
        EXPECT_GT(CountLevels(wnd.GetChart()), 0) << c.id;
        EXPECT_GT(CountLevels(minute), 0) << c.id;
        // The search of the wider spacing ends on other levels than the minute chart's.
        bool bSame = true;
        for (int i = 0; i < 10; ++i)
            bSame = bSame && wnd.GetChart().GetPriceLevels()[i] == minute.GetPriceLevels()[i];
        // The index must differ from its minute chart in at least one of the ten places; the stock
        // must match in all of them.
        EXPECT_EQ(!c.bWider, bSame) << c.id;
        // Closed inside the loop, while the local pane and key it points to still exist.
        minute.DestroyWindow();
    }
}

} // namespace

namespace {

TEST_F(BenchMarkChart, AQuoteNoticeOfTheIndexRefreshesTheHeader)
{
    Open("2330.TW");
    CString strText;
    ASSERT_EQ(1234567, wnd.GetFieldText(40, strText));
    // Refers directly to the bytes stored in the feed, so writing to it changes the quote without
    // any notice going out.
    RTHeader11& h = *reinterpret_cast<RTHeader11*>(feed.quotes["TSE.TW"].data());
    h.nTotalBidContract = 2345678;
    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {});
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)payload.data()), TRUE);
    // The window still shows the old value although the feed has changed, so it re-reads its quote
    // on a notice of its own symbol and not on any notice.
    EXPECT_EQ(1234567, wnd.GetFieldText(40, strText)) << "another symbol's notice";
    payload = ScriptedEventPayload("TSE.TW", {});
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)payload.data()), FALSE);
    EXPECT_EQ(2345678, wnd.GetFieldText(40, strText));
}

} // namespace
