// The order book: best levels over the sorted order details of a listed stock, its scroll bar
// and paging, the order statistics of futures, the message of types without a table, and the
// level count of general stocks.
#include "TickQuoteTestScene.h"
#include "TickWndFixture.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

#pragma pack(push, 1)
// An order detail (tick type 13): side, price, volume.
struct OrderTick
{
    char side;
    INT32 price;
    INT32 volume;
};
#pragma pack(pop)

class OrderBook : public TickWndFixture<CTickBATableWnd>
{
protected:
    void SetUp() override
    {
        StartScene(420, 620);
    }
    // A listed stock with five best levels around 590.
    void AddListedStock(const char* id)
    {
        AddTickSymbol(feed, id, 1);
        EditHeader2(feed, id, [](RTHeader2& h) {
            for (int k = 0; k < 5; ++k)
            {
                h.nBestBid[k] = 589 - k;
                h.nBestBidSize[k] = 10 + k;
                h.nBestAsk[k] = 590 + k;
                h.nBestAskSize[k] = 20 + k;
            }
            h.nBestBid[0] = 531; // the down limit
            h.nBestAsk[4] = 649; // the up limit
        });
        feed.AddList(id, 3, 13, sizeof(OrderTick));
    }
    void Open(const char* id, int cx, int cy, int nLayout = 1)
    {
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        key.UpdateTick(3, 0, 0);
        pane.pKey = &key;
        pane.mode.SetLayout(nLayout);
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 6));
        EXPECT_EQ(7, wnd.GetDlgCtrlID());
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    BOOL BarShown() { return wnd.GetScrollBar().m_hWnd != NULL && wnd.GetScrollBar().IsWindowVisible(); }
};

TEST_F(OrderBook, AListedStockShowsItsBestLevelsOverTheSortedOrderDetails)
{
    AddListedStock("2330.TW");
    const OrderTick orders[] = {{'0', 585, 3}, {'1', 596, 4}, {'0', 588, 5}, {'1', 592, 6},
                                {'0', OVSTOCK_NOVALUE, 9}, {'2', 590, 7}, {'0', 580, 2}};
    for (const OrderTick& o : orders)
        feed.Add("2330.TW", 3, 13, o);
    Open("2330.TW", 400, 600);
    EXPECT_EQ(CTickBATableWnd::ViewDepthDetails, wnd.GetView());
    // Sorted by price, the record without a price and the other side left out.
    ASSERT_EQ(2, wnd.GetBidList().GetLast());
    ASSERT_EQ(1, wnd.GetAskList().GetLast());
    EXPECT_EQ(580, wnd.GetBidList().GetAt(0)->GetPrice());
    EXPECT_EQ(588, wnd.GetBidList().GetAt(2)->GetPrice());
    EXPECT_EQ(592, wnd.GetAskList().GetAt(0)->GetPrice());
    EXPECT_EQ(10, wnd.GetBidTotal());
    EXPECT_EQ(10, wnd.GetAskTotal());
    EXPECT_FALSE(BarShown()) << "three lines fit";

    CDibCanvas canvas(400, 600);
    wnd.PrintDraw(canvas.DC(), 1);
    CClientDC dc(&wnd);
    const int r = std::max(wnd.GetTextLine(&dc), wnd.GetDigitLine(&dc));
    // Header and five levels: the best bid at the down limit, the fifth ask at the up limit.
    const CRect rcLevels(0, 1, 400, 1 + 6 * r);
    EXPECT_GT(canvas.Count(CRect(0, 1 + r, 400, 1 + 2 * r), SceneColor(33)), 10) << "the first bid on 33";
    EXPECT_GT(canvas.Count(CRect(0, 1 + 5 * r, 400, 1 + 6 * r), SceneColor(31)), 10) << "the fifth ask on 31";
    EXPECT_GT(canvas.Count(CRect(0, 1 + 5 * r, 400, 1 + 6 * r), SceneColor(347)), 3);
    EXPECT_EQ(0, canvas.Count(CRect(0, 1 + 6 * r, 400, 600), SceneColor(31))) << "no limit price below";
    // Below, 5 pixels apart: the detail header, then the details (bids below 590 falling).
    const int nDetails = 1 + 6 * r + 5 + r;
    const int d = wnd.GetDigitLine(&dc);
    EXPECT_GT(canvas.Count(CRect(0, nDetails, 400, nDetails + 3 * d), SceneColor(29)), 3);
    EXPECT_GT(canvas.Count(CRect(0, nDetails, 400, nDetails + 2 * d), SceneColor(28)), 3);
    EXPECT_EQ(0, canvas.Count(CRect(0, nDetails + 3 * d, 400, 600), SceneColor(29))) << "three lines only";
}

TEST_F(OrderBook, ALongDetailListScrollsAPageOfVisibleLinesAndStopsAtTheLastFullPage)
{
    AddListedStock("2330.TW");
    for (int i = 0; i < 40; ++i)
        feed.Add("2330.TW", 3, 13, OrderTick{'0', 500 + i, 1 + i});
    Open("2330.TW", 400, 300);
    ASSERT_TRUE(wnd.IsScrollNeeded());
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(7609, wnd.GetScrollBar().GetDlgCtrlID());
    const int nPage = wnd.GetScrollPage();
    ASSERT_GT(nPage, 1);
    ASSERT_LT(nPage, 40);
    EXPECT_EQ(40, wnd.GetScrollTotal());
    EXPECT_EQ(0, wnd.GetScrollPos());
    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(nPage, wnd.GetScrollPos()) << "a page of visible lines";
    for (int i = 0; i < 10; ++i)
        wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(40 - nPage, wnd.GetScrollPos()) << "the last full page";
    wnd.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(39 - nPage, wnd.GetScrollPos());
    wnd.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(std::max(0, 39 - 2 * nPage), wnd.GetScrollPos());
    wnd.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(std::max(0, 39 - 2 * nPage), wnd.GetScrollPos());

    // With the detail list alone (layout 4) more lines fit.
    pane.mode.SetLayout(4);
    wnd.OnLayoutChange();
    EXPECT_GT(wnd.GetScrollPage(), nPage);
}

TEST_F(OrderBook, AListedStockWithoutDetailsShowsZeroTotalsAndNoBar)
{
    AddListedStock("2330.TW");
    Open("2330.TW", 400, 300);
    EXPECT_EQ(-1, wnd.GetBidList().GetLast());
    EXPECT_EQ(0, wnd.GetBidTotal());
    EXPECT_FALSE(BarShown());
}

TEST_F(OrderBook, FuturesShowContractCaptionsAndTheTotalVolumeInTheTradeRow)
{
    AddHeaderSymbol<RTHeader4>(feed, "TXF", 6, 4, [](RTHeader4& h) {
        h.p.nPreClose = 17000;
        h.nTotalVolume = 98765;
        h.nTotalBidContract = 1200;
        h.nTotalAskContract = 900;
    });
    Open("TXF", 400, 300);
    EXPECT_EQ(CTickBATableWnd::ViewStatsContracts, wnd.GetView());
    CString s;
    COLORREF cr = 0;
    struct Case { int row, col; const char* text; int color; } cases[] = {
        {0, 0, "\xa4\x66\xbc\xc6", 21},       // "口數"
        {0, 1, "\xb5\xa7\xbc\xc6", 21},       // "筆數"
        {0, 2, "\xa7\xa1\xa4\x66", 21},       // "均口"
        {1, 0, "1200", 28},                    // bids in the rising colour
        {2, 0, "900", 29},                     // asks in the falling colour
        {3, 0, "98765", 27},                   // field 52 in the trade row
        {3, 1, "", 27},
        {3, 2, "", 27},
        {6, 0, "0", 28},                       // no opening record
    };
    for (const Case& c : cases)
    {
        wnd.GetStatsCell(c.row, c.col, s, cr);
        EXPECT_STREQ(c.text, s) << c.row << "," << c.col;
        EXPECT_EQ(SceneColor(c.color), cr) << c.row << "," << c.col;
    }
    CDibCanvas canvas(400, 300);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_GT(canvas.Count(CRect(0, 0, 400, 300), SceneColor(28)), 3);
    EXPECT_GT(canvas.Count(CRect(0, 0, 400, 300), SceneColor(29)), 3);
}

TEST_F(OrderBook, TypesWithoutATableShowTheMessage)
{
    AddHeaderSymbol<RTHeader18>(feed, "USDTWD", 17, 18, [](RTHeader18& h) { h.nBid = 3162; });
    Open("USDTWD", 400, 200);
    EXPECT_EQ(CTickBATableWnd::ViewMessage, wnd.GetView());
    // "本商品無" + "委買賣明細"
    EXPECT_STREQ("\xa5\xbb\xb0\xd3\xab\x7e\xb5\x4c\xa9\x65\xb6\x52\xbd\xe6\xa9\xfa\xb2\xd3", wnd.GetMessageText());
    CDibCanvas canvas(400, 200);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_GT(canvas.Count(CRect(0, 0, 400, 40), SceneColor(120)), 10);
    EXPECT_FALSE(BarShown());
}

TEST_F(OrderBook, GeneralStocksShowTheirLevelCountAndNeverMoreThanFive)
{
    AddTickSymbol(feed, "0700.HK", 16);
    struct Case { const char* v1; int levels; BOOL available; } cases[] = {
        {NULL, 5, TRUE}, {"3", 3, TRUE}, {"7", 5, TRUE}, {"1", 1, FALSE}, {"0", 0, FALSE}};
    for (const Case& c : cases)
    {
        feed.extAttrs.clear();
        if (c.v1 != NULL)
            feed.extAttrs[std::make_tuple(std::string("0700.HK"), 8, std::string("V1"))] = c.v1;
        if (wnd.m_hWnd == NULL)
            Open("0700.HK", 400, 400);
        EXPECT_EQ(CTickBATableWnd::ViewBestLevels, wnd.GetView());
        EXPECT_EQ(c.levels, wnd.GetBestLevelCount()) << (c.v1 ? c.v1 : "none");
        EXPECT_EQ(c.available, wnd.IsAvailable()) << (c.v1 ? c.v1 : "none");
    }
}

TEST_F(OrderBook, TheColumnGapFollowsTheSpace)
{
    struct Case { int w[4]; int width; int gap; int w0; } cases[] = {
        {{10, 20, 30, 40}, 200, (200 - 160) / 3 - 1, 40}, // all as wide as the widest
        {{10, 20, 30, 40}, 130, (130 - 100) / 3 - 1, 10}, // each its own
        {{10, 20, 30, 40}, 60, 1, 10},                    // only some fit
        {{10, 20, 30, 40}, 5, 0, 10},                     // none
        {{10, 20, 30, 40}, 162, 0, 40},                   // never below 0
    };
    for (const Case& c : cases)
    {
        int w[4] = {c.w[0], c.w[1], c.w[2], c.w[3]};
        EXPECT_EQ(c.gap, CTickBATableWnd::ColumnGap(w, c.width)) << c.width;
        EXPECT_EQ(c.w0, w[0]) << c.width;
    }
}

TEST_F(OrderBook, EmergingStocksShowBrokerCardsOfAlternatingColours)
{
    AddTickSymbol(feed, "6488.TWO", 12);
    feed.AddList("6488.TWO", 9, 27, sizeof(BrokerTick));
    for (int i = 0; i < 25; ++i)
        feed.Add("6488.TWO", 9, 27, Broker('0', "9100", 595, 1 + i));
    feed.Add("6488.TWO", 9, 27, Broker('1', "9200", 600, 3));
    Open("6488.TWO", 400, 300);
    EXPECT_EQ(CTickBATableWnd::ViewEmerging, wnd.GetView());
    EXPECT_EQ(20, wnd.GetBrokerQuotes().GetCount(0)) << "at most 20 a side";
    ASSERT_TRUE(wnd.IsScrollNeeded());
    EXPECT_TRUE(BarShown());
    CDibCanvas canvas(400, 300);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 300), SceneColor(124)), 50);
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 300), SceneColor(125)), 50);
    EXPECT_GT(canvas.Count(CRect(200, 0, 400, 300), SceneColor(125)), 50) << "the first ask card: row 0, side 1";
    // Paging through the cards stops at the last full page.
    for (int i = 0; i < 10; ++i)
        wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(20 - wnd.GetScrollPage(), wnd.GetScrollPos());
}

TEST_F(OrderBook, HongKongStocksShowTheBrokerQueueByTheSubTypeTheServiceGives)
{
    // Sub-types 2, 201, 203 and 204 of a general stock have a broker queue; others the best levels.
    struct Case { int sub; int view; } cases[] = {
        {2, CTickBATableWnd::ViewHKQueue}, {201, CTickBATableWnd::ViewHKQueue}, {203, CTickBATableWnd::ViewHKQueue},
        {204, CTickBATableWnd::ViewHKQueue}, {0, CTickBATableWnd::ViewBestLevels}, {202, CTickBATableWnd::ViewBestLevels}};
    for (const Case& c : cases)
    {
        CScriptedStockFeed caseFeed;
        ovStockSetFeed(&caseFeed);
        AddTickSymbol(caseFeed, "00005.HK", 16);
        caseFeed.symbols["00005.HK"].nSubType = c.sub;
        CStockKey caseKey;
        ASSERT_TRUE(caseKey.Setup("00005.HK", 1, NULL, "ovkTALOR"));
        caseKey.UpdateQuote();
        EXPECT_EQ(c.sub, caseKey.GetSubType());
        EXPECT_EQ(c.sub, caseKey.GetField(111));
        CTestTickPane casePane;
        casePane.pKey = &caseKey;
        CTickBATableWnd caseWnd;
        caseWnd.SetOwnerPane(&casePane);
        EXPECT_EQ(c.view, caseWnd.GetView()) << c.sub;
    }
    ovStockSetFeed(&feed);
}

TEST_F(OrderBook, HongKongQueueShowsLevelBlocksOfAlternatingColoursWithTheirBrokers)
{
    AddTickSymbol(feed, "00005.HK", 16);
    feed.symbols["00005.HK"].nSubType = 2;
    feed.symbols["00005.HK"].nExchID = 7;
    // 2 bid levels (590 x 1200 with brokers 1234 and 7; 589 x 800 with none), 1 ask level (591 x 400
    // with brokers 22, 23, 24).
    feed.AddList("00005.HK", 9, 31, 4);
    for (INT32 v : {2, 1, 590, 1200, 2, 589, 800, 0, 591, 400, 3, 1234, 7, 22, 23, 24})
        feed.Add("00005.HK", 9, 31, v);
    Open("00005.HK", 400, 400);
    ASSERT_EQ(CTickBATableWnd::ViewHKQueue, wnd.GetView());
    EXPECT_NE(feed.added.end(), std::find(feed.added.begin(), feed.added.end(), 9)) << "tick set 9 asked for";
    // Caption line, then level 0 (level line, caption line, three broker lines) and level 1 (two lines).
    EXPECT_EQ(7, key.GetExchID());
    EXPECT_EQ(7, wnd.GetScrollTotal());
    EXPECT_FALSE(wnd.IsScrollNeeded());
    EXPECT_FALSE(wnd.GetScrollBar().IsWindowEnabled()) << "shown without a range";

    CDibCanvas canvas(400, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    CClientDC dc(&wnd);
    const int r = std::max(wnd.GetTextLine(&dc), wnd.GetDigitLine(&dc));
    const CRect rcBody = wnd.GetBodyRect(&dc);
    const int y0 = rcBody.top + r;       // level 0's caption and broker lines
    const int y1 = rcBody.top + 6 * r;   // level 1's caption line
    const CRect bid0(0, y0, 198, y0 + 4 * r), ask0(202, y0, 400, y0 + 4 * r);
    const CRect bid1(0, y1, 198, y1 + r), ask1(202, y1, 400, y1 + r);
    // Level 0: the bid block on 124, the ask block on 125; level 1 the other way round.
    // (Text edges blend into neighbouring values: the other fill stays far below.)
    EXPECT_GT(canvas.Count(bid0, SceneColor(124)), 200);
    EXPECT_LT(10 * canvas.Count(bid0, SceneColor(125)), canvas.Count(bid0, SceneColor(124)));
    EXPECT_GT(canvas.Count(ask0, SceneColor(125)), 200);
    EXPECT_LT(10 * canvas.Count(ask0, SceneColor(124)), canvas.Count(ask0, SceneColor(125)));
    EXPECT_GT(canvas.Count(bid1, SceneColor(125)), 100);
    EXPECT_GT(canvas.Count(ask1, SceneColor(124)), 100);
    // Block borders in the frame colours of each block.
    EXPECT_GT(canvas.Count(bid0, SceneColor(126)), 20);
    EXPECT_GT(canvas.Count(ask0, SceneColor(127)), 20);
    // Broker numbers in the text colour: two lines on the bid side, three on the ask side.
    EXPECT_GT(canvas.Count(CRect(0, y0 + r, 100, y0 + 3 * r), SceneColor(21)), 10);
    EXPECT_EQ(0, canvas.Count(CRect(0, y0 + 3 * r, 100, y0 + 4 * r), SceneColor(21))) << "no third bid broker";
    EXPECT_GT(canvas.Count(CRect(202, y0 + 3 * r, 300, y0 + 4 * r), SceneColor(21)), 10) << "the third ask broker";
    // Nothing below the last level.
    EXPECT_EQ(0, canvas.Count(CRect(0, y1 + r + 1, 400, 400), SceneColor(124)));
    EXPECT_EQ(0, canvas.Count(CRect(0, y1 + r + 1, 400, 400), SceneColor(125)));
    EXPECT_EQ(0, canvas.Count(CRect(0, y1 + r + 1, 400, 400), SceneColor(21)));
}

TEST_F(OrderBook, BondsShowDealerCardsOfAlternatingColoursWithTheirNames)
{
    AddTickSymbol(feed, "A01.TWO", 27);
    feed.symbols["A01.TWO"].nSubType = 5;
    feed.infoData[5] = "B01,\xa4\xa4\xb0\xea\x48\xab\x48\xb0\x55\xbb\xc8\xa6\xe6,x\n"
                       "B02,\xa5\x78\xa5\x5f\xb4\x49\xa8\xb9\xbb\xc8\xa6\xe6,y\n";
    feed.AddList("A01.TWO", 9, 27, sizeof(BrokerTick));
    feed.Add("A01.TWO", 9, 27, Broker('0', "B01", 595, 30));
    feed.Add("A01.TWO", 9, 27, Broker('0', "B02", 594, 10));
    feed.Add("A01.TWO", 9, 27, Broker('1', "B02", 600, 20));
    Open("A01.TWO", 400, 300);
    ASSERT_EQ(CTickBATableWnd::ViewBond, wnd.GetView());
    EXPECT_EQ(5, key.GetSubType());
    ASSERT_EQ(2, wnd.GetBrokerQuotes().GetCount(0));
    ASSERT_EQ(1, wnd.GetBrokerQuotes().GetCount(1));
    EXPECT_FALSE(wnd.IsScrollNeeded()) << "two cards fit";
    EXPECT_FALSE(wnd.GetScrollBar().IsWindowEnabled()) << "shown without a range";

    CDibCanvas canvas(400, 300);
    wnd.PrintDraw(canvas.DC(), 1);
    // Bid cards on 124 then 125, the ask card on 125, each framed; nothing for a second ask card.
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 300), SceneColor(124)), 100);
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 300), SceneColor(125)), 100);
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 300), SceneColor(126)), 20);
    EXPECT_GT(canvas.Count(CRect(200, 0, 400, 300), SceneColor(125)), 100);
    EXPECT_LT(10 * canvas.Count(CRect(200, 0, 400, 300), SceneColor(124)), canvas.Count(CRect(200, 0, 400, 300), SceneColor(125)));
    EXPECT_GT(canvas.Count(CRect(200, 0, 400, 300), SceneColor(127)), 20);
    // Names, prices and sizes in the text colour on each card.
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 300), SceneColor(21)), 30);
    EXPECT_GT(canvas.Count(CRect(200, 0, 400, 300), SceneColor(21)), 30);
}

} // namespace
