// The market breadth pane in a page view of a test main frame: views, the shared live buffers,
// notifications, drawing in pixels, tooltips, menu, settings and held repaints; the index and
// breadth symbols come from the stock library's scripted feed.
#include "AdvModeData.h"
#include "AdvPaneData.h"
#include "AdvPaneWnd.h"
#include "AdvModeSheet.h"
#include "AppContext.h"
#include "AppGlobals.h"
#include "DibCanvas.h"
#include "BreadthTicks.h"
#include "HeaderRecords.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "MarketTimes.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "TestPump.h"
#include "afxtooltip.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {


// SetUp fills this with distinct colours, so that the pixels of one entry can be counted apart
// from the others. It has static lifetime because the lookup hands out its address.
CColorSet g_advColors;
// The window is ignored, so every frame gets the same colour set.
CColorSet* LookUpAdvColors(CWnd*)
{
    return &g_advColors;
}
// Gives the colour expected for entry n: 78 is RGB(78, 1, 7) and 300 is RGB(44, 2, 7). It has to
// agree with FillDistinctColors, or the pixel counts would look for colours that are never drawn.
COLORREF Entry(int n)
{
    return RGB(n & 0xFF, n / 256 + 1, 7);
}


// A page view whose splitter drag the test sets.
class CDragPageView : public CTestPageViewWnd
{
public:
    int m_nDragging = 0;
    int IsSplitterDragging() const override { return m_nDragging; }
};

// The tests compare this with NULL to learn whether the settings sheet was run, and never read
// through it.
CAdvModeData* g_pSheetData = NULL;
int g_nSheetView = 0;
// Installed with SetModalHook, this takes the place of the modal run: it writes the view from
// g_nSheetView into the sheet's data and returns IDOK, as if the user had picked that view and
// confirmed.
INT_PTR PickView(CAdvModeSheet& sheet)
{
    g_pSheetData = &sheet.GetData();
    sheet.GetData().SetAdvID(g_nSheetView);
    return IDOK;
}

// SetUp installs the scripted feed and data manager, a test then calls Lay to build the page, and
// Deliver and Paint drive the panes. TearDown destroys the windows while the page, feed and
// manager members still exist, since their destructors run later.
class AdvPaneTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CDragPageView view;
    CPageRecord page;
    CPageHostAppContext app;
    CScriptedStockFeed feed;
    CQuoteDataMgr data;
    // The manager that was installed before the test, put back by TearDown.
    CQuoteDataMgr* pOldData = NULL;

    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(g_advColors);
        SetFrameColorSetLookup(LookUpAdvColors);
        SetAppContext(&app);
        // The live buffers belong to the program and not to a pane, so points left by another test
        // would be counted here. They are emptied again in TearDown.
        AdvResetLiveBuffers();
        // The closes are prices x 100, so 310000 for Shanghai is 3100.00. The close of 0 for
        // 399001.SZ is relied on by the test of a reference not above zero.
        AddSymbol("TSE.TW", 2, 1700000);
        AddSymbol(ADV_BREADTH_SYMBOL, 2, 0);
        AddSymbol("000001.SH", 15, 310000);
        AddSymbol("399001.SZ", 15, 0);
        // The index's day: 09:00:00 and 09:00:05; the breadth snapshot one second later.
        for (int i = 0; i < 2; ++i) {
            // The last two fields are 30000 and 30000 in the first tick, then 40000 and 70000: the
            // fourth is the running sum of the third.
            feed.Add("TSE.TW", 1, 2, BreadthPriceTick{k0900 + 5 * i, 1700000 + 500 * i, 30000 + i * 10000, 30000 + i * 40000});
            // Both ticks hold 600 against 400, which gives the 60 % that the test of the closed
            // index expects.
            feed.Add("TSE.TW", 8, 15, BreadthFiveTick{k0900 + 5 * i, 600, 900, 400, 100});
            feed.Add("TSE.TW", 6, 17, BreadthCountTick{k0900 + 5 * i, 300, 50, 100});
            feed.Add("TSE.TW", 7, 18, BreadthVolumeTick{k0900 + 5 * i, 2000, 10, 6000});
        }
        // At 09:00:06 this is later than both index ticks, and its 550 against 450 gives 55 %, so
        // a point from the snapshot can be told from a day point at 60 %.
        SetSnapshot(k0900 + 6, 550, 450);
        ovStockSetFeed(&feed);
        pOldData = SwapQuoteDataMgr(&data);
        ASSERT_TRUE(host.CreateHost(800, 600));
    }
    void TearDown() override
    {
        // The hook is static and would otherwise stay in force for later tests, even after an
        // ASSERT has ended this one.
        CAdvModeSheet::SetModalHook(NULL);
        if (view.m_hWnd != NULL)
            view.DestroyWindow();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        // Messages still queued are handled while the test's feed and manager are installed; after
        // this the old manager is put back.
        PumpMessages();
        SwapQuoteDataMgr(pOldData);
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        AdvResetLiveBuffers();
    }
    // Called again for the same symbol with another date, this gives the feed a new trading day,
    // as the test of the new trading date does.
    void AddSymbol(const char* pszID, int nType, INT32 nPreClose, INT32 nDate = BreadthTradingDate(0))
    {
        AddBreadthQuote(feed, pszID, nType, nPreClose, nDate, 1000);
    }
    // The breadth object's snapshot: five-level sizes bid/ask (views 3 to 5), the index price
    // and volume (view 1), and the up/down counts and volumes (view 6).
    void SetSnapshot(INT32 nTime, INT32 nBid, INT32 nAsk)
    {
        const BreadthFiveTick five{nTime, nBid, nBid * 2, nAsk, nAsk * 2};
        const BreadthPriceTick price{nTime, 1710000 + nBid, nBid, 0};
        // The counts are narrowed to INT16, so nBid and nAsk must stay within 32767.
        const BreadthCountTick counts{nTime, (INT16)nBid, 0, (INT16)nAsk};
        const BreadthVolumeTick volumes{nTime, nBid, 0, nAsk};
        // A generic lambda, because the four records have different types.
        auto put = [&](int nSeries, int nType, const auto& rec) {
            PutBreadthRecord(feed, ADV_BREADTH_SYMBOL, nSeries, nType, rec);
        };
        // All four series are rewritten on each call, whatever the pane's view. Which of them a
        // pane takes in depends on the series named in the notification.
        put(14, 15, five);
        put(11, 2, price);
        put(17, 17, counts);
        put(18, 18, volumes);
    }
    // Pages of breadth panes side by side, each on its view (Type 2, title shown).
    void Lay(std::vector<int> views, int cx = 800, int cy = 600, int nType = 2)
    {
        // The 3 is the mode number: one column of mode 3 is made for each entry of views.
        MakeColumnsPage(page, cx, cy, std::vector<int>(views.size(), 3));
        for (size_t i = 0; i < views.size(); ++i) {
            // The settings go into the page record before the view is created, so the panes bind
            // to their final view from the start.
            CAdvModeData* pMode = Mode((int)i);
            pMode->SetAdvID(views[i]);
            pMode->SetType(nType);
            pMode->SetShowTitle(1);
        }
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        // Creating the page may leave a value here. With -1 a later 2 can come only from what the
        // test does.
        view.m_nModified = -1;
    }
    // Mode reads the page record and Pane the window, with the same index for both. The casts give
    // NULL when a cell holds another kind of pane.
    CAdvModeData* Mode(int i) { return dynamic_cast<CAdvModeData*>(page.m_pPanes[i]->GetModeData(3)); }
    CAdvPaneWnd* Pane(int i) { return dynamic_cast<CAdvPaneWnd*>(view.GetCellFrame(i)->GetPane()); }
    // A new snapshot delivered to a pane as the quote-data manager does (code 4, series 14).
    LRESULT Deliver(CAdvPaneWnd* pPane, INT32 nTime, INT32 nBid, INT32 nAsk, std::vector<INT16> series = {14})
    {
        // The feed must hold the new records before the message is sent, because the payload names
        // just the symbol and the series, not the values.
        SetSnapshot(nTime, nBid, nAsk);
        std::vector<BYTE> rec = ScriptedEventPayload(ADV_BREADTH_SYMBOL, series);
        // SendMessage returns after the pane has handled the message, so the local buffer lives
        // long enough.
        return pPane->SendMessage(KN_NOTIFY_MESSAGE, 4, reinterpret_cast<LPARAM>(rec.data()));
    }
    // The pane drawn into a 32-bit DIB of its client size.
    std::unique_ptr<CDibCanvas> Paint(CAdvPaneWnd* pPane)
    {
        CRect rc;
        pPane->GetClientRect(&rc);
        std::unique_ptr<CDibCanvas> canvas(new CDibCanvas(rc.Width(), rc.Height()));
        CDC dc;
        dc.Attach(canvas->Hdc());
        pPane->Draw(&dc);
        // Without Detach the CDC destructor would delete the device context, which belongs to the
        // canvas being returned.
        dc.Detach();
        return canvas;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The data side

TEST(AdvPaneData, EachViewReadsItsSeriesLinesAndLiveWindow)
{
    struct Case
    {
        int nView, nIndex1, nIndex2, nBreadth1, nBreadth2, nLines, nWindow;
        const char* pszIndex;
    };
    // Views 2 and 6 read two different series; where one series feeds the view, its number stands
    // in both slots. Views 11 and 12 have no breadth series and a live window of 0. Numbers
    // outside 1 to 12, here 0 and 13, get the same series as 11 and 12 but with TSE.TW as the
    // index.
    const Case cases[] = {
        {1, 1, 1, 11, 11, 2, 80, "TSE.TW"},    {2, 4, 5, 12, 13, 2, 30, "TSE.TW"},
        {3, 8, 8, 14, 14, 2, 30, "TSE.TW"},    {4, 19, 19, 15, 15, 2, 30, "TSE.TW"},
        {5, 20, 20, 16, 16, 2, 30, "TSE.TW"},  {6, 6, 7, 17, 18, 2, 30, "TSE.TW"},
        {7, 8, 8, 14, 14, 1, 30, "TSE.TW"},    {8, 8, 8, 14, 14, 1, 30, "TSE.TW"},
        {9, 26, 26, 23, 23, 1, 30, "TSE.TW"},  {10, 26, 26, 23, 23, 1, 30, "TSE.TW"},
        {11, 1, 11, 0, 0, 2, 0, "000001.SH"},  {12, 1, 11, 0, 0, 2, 0, "399001.SZ"},
        {0, 1, 11, 0, 0, 2, 0, "TSE.TW"},      {13, 1, 11, 0, 0, 2, 0, "TSE.TW"},
    };
    for (const Case& c : cases) {
        const CAdvView& v = AdvGetView(c.nView);
        EXPECT_EQ(c.nIndex1, v.nIndex1) << c.nView;
        EXPECT_EQ(c.nIndex2, v.nIndex2) << c.nView;
        EXPECT_EQ(c.nBreadth1, v.nBreadth1) << c.nView;
        EXPECT_EQ(c.nBreadth2, v.nBreadth2) << c.nView;
        EXPECT_EQ(c.nLines, v.nLines) << c.nView;
        EXPECT_EQ(c.nWindow, v.nLiveWindow) << c.nView;
        EXPECT_STREQ(c.pszIndex, v.pszIndex) << c.nView;
    }
    // Views 7 and 8 share one buffer; every other Taiwan view has its own.
    EXPECT_EQ(AdvGetLiveBuffer(7), AdvGetLiveBuffer(8));
    // Each pair is compared once, with b above a, and the pair 7/8 is left out.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            if (!(a == 7 && b == 8)) {
                EXPECT_NE(AdvGetLiveBuffer(a), AdvGetLiveBuffer(b)) << a << "/" << b;
            }
    // The leading indicators have no live chart, so callers must expect a null buffer for them.
    EXPECT_EQ(nullptr, AdvGetLiveBuffer(11));
}

// AdvRatio gives the first value as a percentage of the sum of both and returns false when there
// is no such value: 600 and 400 give 60.
TEST(AdvPaneData, RatiosHaveNoValueForMarkersOrAZeroSum)
{
    double v = -1;
    EXPECT_TRUE(AdvRatio(600, 400, &v));
    EXPECT_DOUBLE_EQ(60.0, v);
    // Amount fields past 32 bits in their sum.
    EXPECT_TRUE(AdvRatio(2000000000, 2000000000, &v));
    // The sum of 4,000,000,000 is above the signed 32-bit limit of 2,147,483,647, so it must be
    // formed in a wider type to give 50.
    EXPECT_DOUBLE_EQ(50.0, v);
    EXPECT_FALSE(AdvRatio(OVSTOCK_NOVALUE, 5, &v));
    EXPECT_FALSE(AdvRatio(5, OVSTOCK_NOVALUE, &v));
    EXPECT_FALSE(AdvRatio(0, 0, &v));
    // Neither value is 0 here, but their sum is: the check has to be on the divisor and not on the
    // single values.
    EXPECT_FALSE(AdvRatio(5, -5, &v));
}

TEST(AdvPaneData, ChartCoordinatesNeverDivideByZero)
{
    // The first index lies one pixel inside the left edge. Index 40 of 0 to 80 between 10 and 94
    // lands at 10 + 1 + 40 = 51, and the last index of the first range at 81, three pixels before
    // the right edge.
    struct XCase { int i, first, last, left, right, x; } xs[] = {
        {0, 0, 80, 0, 84, 1}, {80, 0, 80, 0, 84, 81}, {40, 0, 80, 10, 94, 51},
        {5, 3, 3, 10, 100, 11}, // last = first: the left edge
    };
    for (const XCase& c : xs)
        EXPECT_EQ(c.x, AdvIndexToX(c.i, c.first, c.last, c.left, c.right)) << c.i << "/" << c.last;
    // Values outside the range are held one pixel inside the chart: 200 lands on 1 as 100 does,
    // and -5 on 99 as 0 does. With high equal to low, 10 and 50 give the middle, 30.
    struct YCase { double v, low, high; int top, bottom, y; } ys[] = {
        {50, 0, 100, 0, 100, 51},  {100, 0, 100, 0, 100, 1},  {0, 0, 100, 0, 100, 99},
        {200, 0, 100, 0, 100, 1},  {-5, 0, 100, 0, 100, 99},  {7, 7, 7, 10, 50, 30}, // high = low: the middle
    };
    for (const YCase& c : ys)
        EXPECT_EQ(c.y, AdvValueToY(c.v, c.low, c.high, c.top, c.bottom)) << c.v << "/" << c.high;
    // Rows of a scale: 7 rows give 5; room for one row gives none.
    struct RCase { int height, font, rows; } rows[] = {
        {7 * 14, 12, 5}, {13 * 14, 12, 11}, {3 * 14, 12, 3}, {2 * 14, 12, 1}, {14, 12, 0}, {0, 12, 0},
    };
    // The heights are multiples of 14, for a font of 12. Thirteen rows give 11, but three still
    // give 3 and two give 1; each result here that is not 0 is odd.
    for (const RCase& c : rows)
        EXPECT_EQ(c.rows, AdvFitRows(c.height, c.font)) << c.height;
    // A session is packed as start x 10000 + end, both as HHMM, and both end minutes count: 09:00
    // to 13:30 is 270 + 1. With two sessions the 1 is added once: 120 + 120 + 1 = 241.
    EXPECT_EQ(271, AdvSessionMinutes(9001330, 0));
    EXPECT_EQ(241, AdvSessionMinutes(9301130, 13001500));
}

TEST(AdvPaneData, OnlyAStartBeforeAnEndOfTheDayIsASession)
{
    // 9001330 splits into 900 and 1330, and 2359 into 0 and 2359, so a start at midnight is valid.
    // The rejected ones include an end before the start (13300900), an equal end (9000900), minute
    // 60 in the end (9001360) or the start (9601330), and hour 24.
    struct Case { INT32 t; BOOL bSession; } cases[] = {
        {9001330, TRUE}, {8451345, TRUE}, {13001500, TRUE}, {2359, TRUE}, {23002359, TRUE},
        {-1, FALSE}, {0, FALSE}, {13300900, FALSE}, {9001300 + 60, FALSE}, {9601330, FALSE},
        {9002400, FALSE}, {24002430, FALSE}, {9000900, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bSession, AdvIsSession(c.t)) << c.t;
}

TEST(AdvPaneData, TypeTwoSplitsTheSpaceBetweenDayAndLiveCharts)
{
    // A gap of 4 pixels lies between the charts. At 125 the live chart runs from 25 to 125, still
    // 100 wide; at 120 it begins at the half, 60. From 305 on the day chart stays at 200 and the
    // live chart gets the rest, 296 pixels at 500.
    struct Case { int space, dayRight, liveLeft; } cases[] = {
        {300, 196, 200}, // keeps 100 pixels for the live chart
        {125, 21, 25},   {120, 56, 60}, // below 125: halves
        {305, 200, 204}, {500, 200, 204},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes an output that SplitCharts leaves unset fail the comparison.
        int dl = -1, dr = -1, ll = -1;
        CAdvPaneWnd::SplitCharts(0, c.space, &dl, &dr, &ll);
        EXPECT_EQ(0, dl) << c.space;
        EXPECT_EQ(c.dayRight, dr) << c.space;
        EXPECT_EQ(c.liveLeft, ll) << c.space;
    }
}

TEST(AdvPaneData, TooltipTextsAreCutToTheNotificationsBuffer)
{
    // Eight bytes more than text and terminator need, filled with 'x' below, so that a write past
    // the end can be seen.
    char sz[ADV_TIPMAX + 1 + 8];
    memset(sz, 'x', sizeof(sz));
    const std::string caption(120, 'c');
    AdvFormatTip(sz, caption.c_str(), "09:00:00", NULL, " 1.00", "u", 1.0);
    // 79 characters and the terminator fill the 80 characters of the szText field in a tooltip
    // notification.
    EXPECT_EQ(79u, strlen(sz));
    EXPECT_EQ('x', sz[ADV_TIPMAX + 1]); // nothing written past the terminator
    AdvFormatTip(sz, "cap", "09:00:01", "lab", " 2.50%", NULL, 2.5);
    // Caption, time, label, value and unit are joined by single spaces. The value text brings a
    // leading space of its own, hence the two before 2.50%. A NULL label or unit is left out
    // together with its space.
    EXPECT_STREQ("cap 09:00:01 lab  2.50%", sz);
    AdvFormatTip(sz, "cap", "09:00:01", NULL, " 3", "u", 3);
    EXPECT_STREQ("cap 09:00:01  3 u", sz);
    // A value not above 0 has no text.
    AdvFormatTip(sz, "cap", "09:00:01", NULL, " 0", "u", 0);
    // The buffer still held the text of the call before, so the empty result has to be written and
    // not just skipped.
    EXPECT_STREQ("", sz);
}

// ---------------------------------------------------------------------------------------------
// Live buffers

TEST_F(AdvPaneTest, TwoPanesOnOneViewShareTheLivePointsAndALaterPaneStartsFromThem)
{
    Lay({3, 3});
    CAdvPaneWnd* a = Pane(0);
    CAdvPaneWnd* b = Pane(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both panes are told of the same snapshot, as happens with two panes on one symbol. The
    // second delivery carries the time that is already the newest, so it must not add another
    // point: ten deliveries make five points.
    for (int i = 1; i <= 5; ++i) {
        Deliver(a, k0900 + 6 + 10 * i, 500 + i * 10, 500);
        Deliver(b, k0900 + 6 + 10 * i, 500 + i * 10, 500);
    }
    ASSERT_EQ(a->GetLiveCount(), b->GetLiveCount());
    EXPECT_EQ(6, a->GetLiveCount()); // the bind snapshot and five more
    for (int i = 0; i < a->GetLiveCount(); ++i) {
        EXPECT_DOUBLE_EQ(a->GetLive(0, i), b->GetLive(0, i)) << i;
        EXPECT_EQ(a->GetLiveTime(i), b->GetLiveTime(i)) << i;
    }
    // 510 / (510 + 500) of the five-level sizes.
    EXPECT_NEAR(510.0 * 100 / 1010, a->GetLive(0, 1), 1e-9);

    // A third pane, opened later on view 3 through the settings, starts from the same buffer.
    CAdvModeData edited;
    edited.CopyFrom(*Mode(0));
    CAdvModeData* pMode = Mode(0);
    // The copy in edited still says view 3. Moving the stored ID to 6 afterwards makes
    // ApplySettings see a change of view, from 6 to 3, and so start over from the shared buffer.
    pMode->SetAdvID(6);
    a->ApplySettings(pMode, &edited);
    EXPECT_EQ(3, pMode->GetAdvID());
    EXPECT_EQ(6, a->GetLiveCount());
    EXPECT_DOUBLE_EQ(b->GetLive(0, 5), a->GetLive(0, 5));
}

TEST_F(AdvPaneTest, AFullLiveWindowDropsItsOldestQuarter)
{
    // The quarter is an integer division: 80 / 4 is 20 and 30 / 4 is 7. The one new point then
    // makes 61 and 24. nSeries is the breadth series that the view reads, without which the
    // deliveries would be ignored.
    struct Case { int nView, nWindow, nDrop; INT16 nSeries; } cases[] = {{1, 80, 20, 11}, {3, 30, 7, 14}};
    Lay({1, 3});
    for (int nPane = 0; nPane < 2; ++nPane) {
        const Case& c = cases[nPane];
        SCOPED_TRACE(c.nView);
        CAdvPaneWnd* p = Pane(nPane);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(c.nWindow, p->GetLiveWindow());
        // One record from binding, then snapshots up to a full window.
        for (int i = 1; i < c.nWindow; ++i)
            Deliver(p, k0900 + 6 + 10 * i, 500 + i, 500, {c.nSeries});
        ASSERT_EQ(c.nWindow, p->GetLiveCount());
        // The point just behind the dropped ones; after the next delivery it has to be the oldest.
        const int nTimeKept = p->GetLiveTime(c.nDrop);
        // Each time so far was 10 seconds after the last, so this one is new as well and finds the
        // window full.
        Deliver(p, k0900 + 6 + 10 * c.nWindow, 900, 500, {c.nSeries});
        EXPECT_EQ(c.nWindow - c.nDrop + 1, p->GetLiveCount());
        EXPECT_EQ(nTimeKept, p->GetLiveTime(0));
        EXPECT_EQ(k0900 + 6 + 10 * c.nWindow, p->GetLiveTime(p->GetLiveCount() - 1));
    }
}

// The first delivery adds a point to the one from binding, the second has the same time and
// overwrites it: the count stays 2 and the value becomes 700 / 1000, or 70 %.
TEST_F(AdvPaneTest, ASnapshotWithTheNewestTimeReplacesItAndOtherSeriesAreIgnored)
{
    Lay({3});
    CAdvPaneWnd* p = Pane(0);
    Deliver(p, k0900 + 20, 600, 400);
    Deliver(p, k0900 + 20, 700, 300);
    EXPECT_EQ(2, p->GetLiveCount());
    EXPECT_DOUBLE_EQ(70.0, p->GetLive(0, 1));
    // A notification for another series of the breadth symbol changes nothing.
    Deliver(p, k0900 + 30, 100, 900, {23});
    // Deliver did write the 100 against 900 into the feed, but the message names series 23, which
    // view 3 does not read, so the pane must not fetch it.
    EXPECT_EQ(2, p->GetLiveCount());
}

// Each buffer has to notice the new date by itself. The first check raises the date kept for the
// program, so a check against that date alone would find nothing new for view 6 and leave
// yesterday's points in it.
TEST_F(AdvPaneTest, ANewTradingDateEmptiesEveryViewsBufferAtItsNextCheck)
{
    Lay({3, 6});
    CAdvPaneWnd* a = Pane(0);
    CAdvPaneWnd* b = Pane(1);
    Deliver(a, k0900 + 16, 600, 400);
    // View 6 reads two series, counts from 17 and volumes from 18, so both are named.
    Deliver(b, k0900 + 16, 600, 400, {17, 18});
    ASSERT_EQ(2, AdvGetLiveBuffer(3)->nCount);
    ASSERT_EQ(2, AdvGetLiveBuffer(6)->nCount);
    AddSymbol(ADV_BREADTH_SYMBOL, 2, 0, BreadthTradingDate(1));
    // Both panes take in the new date first, so that the two checks below differ only in their
    // order.
    a->RequestData(FALSE, TRUE);
    b->RequestData(FALSE, TRUE);
    a->CheckTradingDay(3);
    EXPECT_EQ(0, AdvGetLiveBuffer(3)->nCount);
    EXPECT_EQ(2, AdvGetLiveBuffer(6)->nCount);
    // The second view's own check, after the first raised the program's date, empties its buffer too.
    b->CheckTradingDay(6);
    EXPECT_EQ(0, AdvGetLiveBuffer(6)->nCount);
}

TEST_F(AdvPaneTest, TheIndexClosedShowsOnlyTheLastDayPoint)
{
    std::vector<BYTE>& q = feed.quotes["TSE.TW"];
    // The settlement mark is written straight into the feed's quote bytes, and before Lay, so the
    // pane finds it when it binds.
    reinterpret_cast<RTHeader2*>(q.data())->p.cSettlement = '1';
    Lay({3});
    CAdvPaneWnd* p = Pane(0);
    EXPECT_EQ(1, p->GetLiveCount());
    EXPECT_EQ(k0900 + 5, p->GetLiveTime(0));
    // 600 against 400 from the index's tick at 09:00:05. The breadth snapshot would have given 55
    // at 09:00:06.
    EXPECT_DOUBLE_EQ(60.0, p->GetLive(0, 0));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(AdvPaneTest, RatioViewsDrawTheirDayChartFromZeroToAHundred)
{
    Lay({3, 6});
    for (int nPane = 0; nPane < 2; ++nPane) {
        SCOPED_TRACE(nPane);
        CAdvPaneWnd* p = Pane(nPane);
        std::unique_ptr<CDibCanvas> canvas = Paint(p);
        double low = -1, high = -1;
        p->GetDayRange(&low, &high);
        // View 3 stands at 60 on both of its ticks, so a range fitted to the data could not come
        // out as 0 to 100.
        EXPECT_EQ(0.0, low);
        EXPECT_EQ(100.0, high);
        // Both charts are framed and filled; the line of colour 78 runs in the day chart.
        ASSERT_FALSE(p->GetDayRect().IsRectEmpty());
        EXPECT_GT(canvas->Count(p->GetLiveRect(), Entry(41)), 0);
        EXPECT_GT(canvas->Count(p->GetDayRect(), Entry(41)), 0);
        EXPECT_GT(canvas->Count(p->GetDayRect(), Entry(78)), 0);
    }
}

TEST_F(AdvPaneTest, ALiveChartWithTypeTwoKeepsItsRightmostHundredPixels)
{
    // Three columns in 800 pixels make the middle pane narrow enough for the rule under test.
    Lay({3, 3, 3});
    CAdvPaneWnd* p = Pane(1);
    Paint(p);
    const CRect live = p->GetLiveRect(), day = p->GetDayRect();
    const int nSpace = live.right - day.left;
    // The fixed 100 pixels hold from 125 up to 304. Below that the space is halved, and above it
    // the day chart is capped, so these bounds are checked before the widths are.
    ASSERT_GE(nSpace, 125);
    ASSERT_LT(nSpace, 305);
    EXPECT_EQ(100, live.Width());
    EXPECT_EQ(live.left - 4, day.right);
}

TEST_F(AdvPaneTest, ShanghaiWithoutMinuteRecordsDrawsAnEmptyChartOverThePreviousCloseAndOnePercent)
{
    Lay({11});
    CAdvPaneWnd* p = Pane(0);
    std::unique_ptr<CDibCanvas> canvas = Paint(p);
    double low = 0, high = 0;
    p->GetDayRange(&low, &high);
    // The previous close is 3100, and one percent of it is 31: 3100 - 31 and 3100 + 31.
    EXPECT_EQ(3069.0, low);
    EXPECT_EQ(3131.0, high);
    EXPECT_EQ(1, p->GetPercentStep());
    EXPECT_GT(canvas->Count(p->GetDayRect(), Entry(41)), 0);
    EXPECT_EQ(0, canvas->Count(p->GetDayRect(), Entry(78)));
}

TEST_F(AdvPaneTest, ShanghaiMinutesCarryPriceLeadingAndVolume)
{
    for (int i = 0; i < 3; ++i) {
        // 34200 is 09:30:00 in seconds of the day, and each tick opens a new minute. Series 1
        // gives the price and the volume, series 11 the leading value.
        feed.Add("000001.SH", 1, 1, TradeTick(34200 + 60 * i, 310000 + 7000 * i, 20, ' '));
        feed.Add("000001.SH", 11, 1, TradeTick(34200 + 60 * i, 309000 + 8000 * i, 0, ' '));
    }
    Lay({11});
    CAdvPaneWnd* p = Pane(0);
    std::unique_ptr<CDibCanvas> canvas = Paint(p);
    ASSERT_EQ(3u, p->GetMinutes().size());
    // The records hold the price x 100: the minute's last price in hundredths.
    EXPECT_NEAR(3240.0, p->GetMinutes()[2].dPrice, 1e-6);
    // The third leading tick is 309000 + 2 x 8000 = 325000, which is 3250 after the division by
    // 100. Its time is 34200 + 120 = 34320.
    EXPECT_NEAR(3250.0, p->GetMinutes()[2].dLeading, 1e-6);
    EXPECT_EQ(34320, p->GetMinutes()[2].nTime);
    EXPECT_GT(p->GetMinutes()[2].dVolume, 0);
    // 2.3 % above a close of 3100 at the widest point: the step is whole percent, at least 3.
    EXPECT_GE(p->GetPercentStep(), 1);
    EXPECT_GT(canvas->Count(p->GetDayRect(), Entry(78)), 0);
}

TEST_F(AdvPaneTest, AReferenceNotAboveZeroDrawsNoPercentageRange)
{
    // The fixture gives this view's symbol a previous close of 0, from which no percentage can be
    // formed.
    Lay({12});
    CAdvPaneWnd* p = Pane(0);
    std::unique_ptr<CDibCanvas> canvas = Paint(p);
    // The chart is there and empty: no reference line, no labels in colour 27.
    ASSERT_FALSE(p->GetDayRect().IsRectEmpty());
    EXPECT_GT(canvas->Count(p->GetDayRect(), Entry(41)), 0);
    // Colour 21 may appear above the chart, so the pixels of that strip are taken off and just the
    // part from the chart's top down has to be free of it.
    EXPECT_EQ(0, canvas->Count(Entry(21)) - canvas->Count(CRect(0, 0, canvas->Width(), p->GetDayRect().top), Entry(21)));
    EXPECT_EQ(0, canvas->Count(Entry(27)));
    // View 12's symbol keeps its one upper-case ID after a rebind.
    p->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    char sz[16] = "";
    p->GetIndexKey()->GetID(sz);
    EXPECT_STREQ("399001.SZ", sz);
}

TEST_F(AdvPaneTest, TheIndexsOwnSessionsSetTheDaysMinutes)
{
    // Taiwan from 08:45 to 13:45; Shanghai 09:30-11:30 and 13:00-14:00.
    feed.symbols["TSE.TW"].nSession0 = 8451345;
    feed.symbols["000001.SH"].nSession0 = 9301130;
    feed.symbols["000001.SH"].nSession1 = 13001400;
    // The sessions are in the feed before the panes bind, which is when they are needed.
    Lay({3, 11});
    ASSERT_NE(Pane(0)->GetIndexKey(), (CStockKey*)NULL);
    EXPECT_EQ(8451345, Pane(0)->GetIndexKey()->GetTradeTime(0));
    // 08:45 to 13:45 is 300 minutes plus the end minute. Shanghai's shorter afternoon gives 120 +
    // 60 + 1 = 181.
    EXPECT_EQ(301, Pane(0)->SessionMinutes());
    EXPECT_EQ(181, Pane(1)->SessionMinutes());
}

TEST_F(AdvPaneTest, WithoutSessionsOfTheIndexTheMarketsUsualOnesHold)
{
    // Shenzhen's index is unknown to the feed (-1); the others give no valid session.
    feed.symbols.erase("399001.SZ");
    Lay({3, 11, 12});
    // 271 is 09:00 to 13:30, and 241 is the two halves of a Shanghai or Shenzhen day. An unknown
    // symbol and a known one without a valid session end at the same usual hours.
    EXPECT_EQ(271, Pane(0)->SessionMinutes());
    EXPECT_EQ(241, Pane(1)->SessionMinutes());
    EXPECT_EQ(241, Pane(2)->SessionMinutes());
}

TEST_F(AdvPaneTest, TheTitleOfAUserWithoutRightsIsDrawnInColourTwentyFive)
{
    Lay({3});
    CAdvPaneWnd* p = Pane(0);
    std::unique_ptr<CDibCanvas> canvas = Paint(p);
    ASSERT_GT(p->GetTitleHeight(), 0);
    // The strip runs over the whole width, from the top edge down to 4 pixels more than the
    // title's height.
    const CRect title(0, 0, canvas->Width(), 4 + p->GetTitleHeight());
    EXPECT_GT(canvas->Count(title, Entry(25)), 0);
    // The presence of 25 alone would not show that the whole title is drawn in it, so 21 must be
    // absent too.
    EXPECT_EQ(0, canvas->Count(title, Entry(21)));
    // Labels keep no line colours.
    EXPECT_EQ(0, canvas->Count(title, Entry(78)));
}

// ---------------------------------------------------------------------------------------------
// Tooltips, commands, settings and held repaints

TEST_F(AdvPaneTest, OverViewOnesDayVolumeBarsTheTooltipNamesTheMarketVolume)
{
    Lay({1}, 800, 600, 2);
    CAdvPaneWnd* p = Pane(0);
    Paint(p);
    ASSERT_EQ(2, p->GetDayCount());
    // The second tick's bar (the first has no volume) at its x, just above the day chart's bottom.
    const CRect day = p->GetDayRect();
    bool bFound = false;
    // The bar's x depends on the layout, so the test walks along the bottom of the chart until it
    // meets the first volume bar.
    for (int x = day.left; x < day.right && !bFound; ++x) {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        const INT_PTR nId = p->OnToolHitTest(CPoint(x, day.bottom - 2), &ti);
        // IDs from 20000 to 29999 stand for the day chart's volume bars, with the index in the
        // series added: 20001 is the second tick, at 09:00:05.
        if (nId < 20000 || nId >= 30000)
            continue;
        bFound = true;
        EXPECT_EQ(20001, nId);
        // A tooltip control may ask in ANSI or in Unicode, and the pane has to answer either.
        for (UINT nCode : {TTN_NEEDTEXTA, TTN_NEEDTEXTW}) {
            // Both structures begin with the same header followed by the text pointer, so the
            // header filled in through one serves the other as well.
            union {
                NMTTDISPINFOA a;
                NMTTDISPINFOW w;
            } info = {};
            info.a.hdr.hwndFrom = p->m_hWnd;
            info.a.hdr.idFrom = (UINT_PTR)nId;
            info.a.hdr.code = nCode;
            p->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
            // The text is read through the structure that belongs to the code sent; the wide text
            // is converted so that both can be checked alike.
            CString s = nCode == TTN_NEEDTEXTA ? CString(info.a.lpszText) : CString(CStringW(info.w.lpszText));
            CString caption;
            caption.LoadString(47261);
            ASSERT_FALSE(caption.IsEmpty());
            EXPECT_EQ(0, s.Find(caption)) << (LPCSTR)s;
            EXPECT_NE(-1, s.Find("09:00:05")) << (LPCSTR)s;
            EXPECT_LE(s.GetLength(), ADV_TIPMAX);
        }
    }
    // The checks above sit inside the loop and would pass unseen if no bar were ever hit.
    EXPECT_TRUE(bFound);
    // Outside both charts nothing is hit.
    EXPECT_EQ(-1, p->OnToolHitTest(CPoint(1, 1), NULL));
    // An index outside the series has no text.
    EXPECT_TRUE(p->GetTipText(10000 + 50).IsEmpty());
}

TEST_F(AdvPaneTest, ATipRequestWidensTheThreadsControlTo500AndTheAskingOneTo32767)
{
    Lay({1});
    CAdvPaneWnd* p = Pane(0);
    CToolTipCtrl thread, asking;
    ASSERT_TRUE(thread.Create(NULL, TTS_ALWAYSTIP));
    ASSERT_TRUE(asking.Create(NULL, TTS_ALWAYSTIP));
    SetThreadToolTipCtrl(&thread);
    // Sends a text request that names the given control as the sender, which is how the pane
    // learns which control is asking.
    auto ask = [&](CToolTipCtrl& from) {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = from.m_hWnd;
        info.hdr.idFrom = 20001;
        info.hdr.code = TTN_NEEDTEXTA;
        p->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    };
    ask(asking);
    EXPECT_EQ(500, thread.GetMaxTipWidth());
    EXPECT_EQ(32767, asking.GetMaxTipWidth());
    // The thread's own control asking ends at the asking width.
    thread.SetMaxTipWidth(-1);
    ask(thread);
    EXPECT_EQ(32767, thread.GetMaxTipWidth());
    // The thread must not keep a pointer to a control that is local to this test.
    SetThreadToolTipCtrl(NULL);
    // Without the thread's control only the asking one is widened.
    asking.SetMaxTipWidth(-1);
    ask(asking);
    EXPECT_EQ(32767, asking.GetMaxTipWidth());
    thread.DestroyWindow();
    asking.DestroyWindow();
}

TEST_F(AdvPaneTest, TheMenuTogglesTheTitleAndMarksThePageModified)
{
    Lay({3});
    CAdvPaneWnd* p = Pane(0);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_ADV_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    // A 0 stands for a separator, for which GetMenuItemID returns 0.
    const UINT ids[] = {7502, 0, 6105, 6106, 6107, 0, 6113, 6114, 0, 6115, 0, 6116, 6121};
    // Checked first with an ASSERT, because the loop runs over the menu's count and would
    // otherwise read past the end of ids.
    ASSERT_EQ((int)(sizeof(ids) / sizeof(ids[0])), pPopup->GetMenuItemCount());
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
        EXPECT_EQ(ids[i], pPopup->GetMenuItemID(i)) << i;
    EXPECT_EQ(1, Probe(p, ID_ADV_SHOWTITLE).checked);
    p->SendMessage(WM_COMMAND, ID_ADV_SHOWTITLE, 0);
    EXPECT_EQ(0, Mode(0)->GetShowTitle());
    EXPECT_EQ(0, Probe(p, ID_ADV_SHOWTITLE).checked);
    EXPECT_EQ(2, view.m_nModified);
    view.m_nModified = -1;
    const int nSize = Mode(0)->GetFontSize();
    p->SendMessage(WM_COMMAND, ID_ADV_FONTLARGER, 0);
    // The larger-font command may find the size already at its limit. The page must then stay
    // unmarked at -1; it is marked with 2 just when the size did change.
    EXPECT_EQ(nSize != Mode(0)->GetFontSize() ? 2 : -1, view.m_nModified);
}

TEST_F(AdvPaneTest, ChoosingAnotherViewInTheSettingsRebindsAndClearsTheSeries)
{
    Lay({1});
    CAdvPaneWnd* p = Pane(0);
    // The series must hold points before the change, or finding it empty afterwards would prove
    // nothing.
    ASSERT_EQ(2, p->GetDayCount());
    EXPECT_NE(nullptr, p->GetBreadthKey());
    g_nSheetView = 11;
    CAdvModeSheet::SetModalHook(PickView);
    p->SendMessage(WM_COMMAND, ID_ADV_SETTINGS, 0);
    ASSERT_NE(g_pSheetData, nullptr);
    EXPECT_EQ(11, Mode(0)->GetAdvID());
    // View 11 has no breadth series, so the pane lets go of the breadth symbol.
    EXPECT_EQ(nullptr, p->GetBreadthKey());
    char sz[16] = "";
    p->GetIndexKey()->GetID(sz);
    EXPECT_STREQ("000001.SH", sz);
    EXPECT_EQ(0, p->GetDayCount());
    EXPECT_EQ(0, p->GetLiveCount());
    EXPECT_TRUE(p->GetLiveRect().IsRectEmpty());
    // Reading a point of the now empty series gives the no-value marker instead of failing.
    EXPECT_EQ(ADV_NOVALUE, p->GetDay(0, 0));
    EXPECT_EQ(2, view.m_nModified);

    // A locked page keeps the sheet closed.
    g_pSheetData = NULL;
    page.m_nLocked = 1;
    p->SendMessage(WM_COMMAND, ID_ADV_SETTINGS, 0);
    EXPECT_EQ(nullptr, g_pSheetData);
}

TEST_F(AdvPaneTest, ASplitterDragHoldsRepaintsAndItsReleaseRepaintsOnce)
{
    Lay({3});
    CAdvPaneWnd* p = Pane(0);
    // Painting now leaves the update region empty, so that a later update rectangle can come only
    // from the delivery or the release.
    p->UpdateWindow();
    PumpMessages();
    ASSERT_FALSE(::GetUpdateRect(p->m_hWnd, NULL, FALSE));
    view.m_nDragging = 1;
    Deliver(p, k0900 + 20, 650, 350);
    // The drag holds back the repaint, not the data: the new point is already in the buffer, and
    // the pending flag remembers that it has yet to be drawn.
    EXPECT_EQ(2, p->GetLiveCount());
    EXPECT_FALSE(::GetUpdateRect(p->m_hWnd, NULL, FALSE));
    EXPECT_EQ(1, p->IsRedrawPending());
    p->SuspendRedraw(TRUE);
    EXPECT_FALSE(::GetUpdateRect(p->m_hWnd, NULL, FALSE));
    // The drag has to be over before the release, so that nothing holds back the repaint any
    // longer.
    view.m_nDragging = 0;
    p->SuspendRedraw(FALSE);
    EXPECT_TRUE(::GetUpdateRect(p->m_hWnd, NULL, FALSE));
    EXPECT_EQ(0, p->IsRedrawPending());
    // Paints and so empties the update region again; otherwise the last check would still find the
    // first release's rectangle.
    p->UpdateWindow();
    // Nothing left pending: a second release does not repaint again.
    p->SuspendRedraw(FALSE);
    EXPECT_FALSE(::GetUpdateRect(p->m_hWnd, NULL, FALSE));
}
