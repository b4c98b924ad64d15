// The quote detail: its cells' colours and marks in pixels, the index's joined counts and order
// totals, foreign exchange's bid as the trade, repaints held during a splitter drag, and a
// bond's dealer names arriving after its quotes.
#include "QuoteNotice.h"
#include "TickQuoteTestScene.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

#pragma pack(push, 1)
// A market index's up/down counts (tick type 5): time, up-limit, up, flat, down, down-limit.
struct CountTick
{
    INT32 time;
    INT16 upLimit, up, flat, down, downLimit;
};
#pragma pack(pop)

// The quote detail noting each paint.
class CNotingQuoteWnd : public CTickQuoteWnd
{
public:
    void PrePaint(CDC*) override { ++paints; }
    int paints = 0;
};

class QuoteDetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 420),
                                    NULL, 0));
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        parent.DestroyWindow();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    void Open(const char* id, int cx = 400, int cy = 360)
    {
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 1));
        EXPECT_EQ(2, wnd.GetDlgCtrlID());
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
        CClientDC dc(&wnd);
        row = wnd.GetRowHeight(&dc);
        ASSERT_GT(row, 0);
        wnd.paints = 0;
    }
    void Render(CDibCanvas& canvas) { wnd.PrintDraw(canvas.DC(), 1); }
    // The band of grid row i (the content starts one pixel in).
    CRect Band(int i, int nLeft, int nRight) const { return CRect(nLeft, 1 + i * row, nRight, 1 + (i + 1) * row); }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CWnd parent;
    CNotingQuoteWnd wnd;
    int row = 0;
};

TEST_F(QuoteDetail, AStockAtItsUpLimitShowsItsPriceOnTheLimitBackground)
{
    AddTickSymbol(feed, "2330.TW", 1);
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 649, 5, '2'));
    Open("2330.TW");
    CDibCanvas canvas(400, 360);
    Render(canvas);
    // Row 0 pairs the price (left) with the time (right).
    const CRect rcPrice = Band(0, 0, 200);
    EXPECT_GT(canvas.Count(rcPrice, SceneColor(31)), 20) << "background 31 behind the price";
    EXPECT_GT(canvas.Count(rcPrice, SceneColor(347)), 3) << "the price in colour 347";
    EXPECT_EQ(0, canvas.Count(rcPrice, SceneColor(28))) << "not the rising colour";
    EXPECT_EQ(0, canvas.Count(Band(1, 0, 400), SceneColor(31))) << "the limit colour only behind the price";
}

TEST_F(QuoteDetail, AFallingChangeIsDrawnInTheFallingColourWithADownTriangle)
{
    AddTickSymbol(feed, "2330.TW", 1);
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 580, 5, '1'));
    Open("2330.TW");
    CDibCanvas canvas(400, 360);
    Render(canvas);
    // Row 1 left: the change; its columns of colour 29 form the triangle, then the text.
    const CRect rc = Band(1, 0, 200);
    std::vector<int> cols;
    for (int x = rc.left; x < rc.right; ++x)
        if (canvas.Count(CRect(x, rc.top, x + 1, rc.bottom), SceneColor(29)) > 0)
            cols.push_back(x);
    ASSERT_FALSE(cols.empty()) << "the change in colour 29";
    // The triangle: the first run of columns, a gap of at least a digit before the text.
    int nEnd = 0;
    while (nEnd + 1 < (int)cols.size() && cols[nEnd + 1] - cols[nEnd] <= 1)
        ++nEnd;
    ASSERT_LT(nEnd + 1, (int)cols.size()) << "a triangle apart from the text";
    EXPECT_GE(cols[nEnd + 1] - cols[nEnd], 3);
    const CRect rcTri(cols[0], rc.top, cols[nEnd] + 1, rc.bottom);
    int nTop = -1, nBottom = -1;
    for (int y = rcTri.top; y < rcTri.bottom; ++y)
        if (canvas.Count(CRect(rcTri.left, y, rcTri.right, y + 1), SceneColor(29)) > 0)
        {
            if (nTop < 0)
                nTop = y;
            nBottom = y;
        }
    ASSERT_LT(nTop, nBottom);
    EXPECT_GT(canvas.Count(CRect(rcTri.left, nTop, rcTri.right, nTop + 1), SceneColor(29)),
              canvas.Count(CRect(rcTri.left, nBottom, rcTri.right, nBottom + 1), SceneColor(29)))
        << "wide at the top: pointing down";
    // The price of the falling trade: an arrow and the price in colour 29 too.
    EXPECT_GT(canvas.Count(Band(0, 0, 200), SceneColor(29)), 3);
}

TEST_F(QuoteDetail, TheMarketIndexJoinsItsCountsAndShowsOrderTotalsInTenThousandLots)
{
    AddHeaderSymbol<RTHeader11>(feed, "TSE", 2, 11, [](RTHeader11& h) {
        h.p.nPreClose = 1700000;
        h.nTotalBidContract = 1234567; // 123.4567 ten-thousand lots
        h.nTotalAskContract = 5000;    // 0.5
        h.nTotalMakeContract = 50;     // 0.005
    });
    feed.Add("TSE", 5, 5, CountTick{9 * 3600, 12, 456, 30, 321, 7});
    Open("TSE");
    EXPECT_EQ(CTickQuoteWnd::LayoutIndex, wnd.GetLayoutKind());
    EXPECT_EQ(5, wnd.GetQuoteTickSeries());
    EXPECT_STREQ("\xa4\x57\xba\xa6/\xba\xa6\xb0\xb1\xae\x61", wnd.GetItemCaption(56)); // "上漲/漲停家"
    EXPECT_STREQ("\xa4\x55\xb6\x5e/\xb6\x5e\xb0\xb1\xae\x61", wnd.GetItemCaption(57)); // "下跌/跌停家"
    CString s;
    wnd.GetItemText(56, s);
    EXPECT_STREQ("456/12", s);
    wnd.GetItemText(57, s);
    EXPECT_STREQ("321/7", s);
    struct Case { int item; const char* text; } cases[] = {{40, "123"}, {42, "0.50"}, {97, "0.0050"}};
    for (const Case& c : cases)
    {
        wnd.GetItemText(c.item, s);
        EXPECT_STREQ(c.text, s) << c.item;
    }
    // Drawn: the up counts in the rising colour, the down counts in the falling one, below the
    // first grid and the bar row.
    CDibCanvas canvas(400, 360);
    Render(canvas);
    const CRect rcSecond(0, 1 + 7 * row, 400, 1 + 13 * row);
    EXPECT_GT(canvas.Count(rcSecond, SceneColor(28)), 3);
    EXPECT_GT(canvas.Count(rcSecond, SceneColor(29)), 3);
}

TEST_F(QuoteDetail, ForeignExchangeShowsItsBidAsTheTrade)
{
    AddHeaderSymbol<RTHeader18>(feed, "USDTWD", 17, 18, [](RTHeader18& h) {
        h.p.nPreClose = 3150;
        h.nBid = 3162;
        h.nAsk = 3170;
    });
    Open("USDTWD");
    EXPECT_STREQ("\xa6\xa8\xa5\xe6", wnd.GetItemCaption(48)); // "成交"
    CString s, strBid;
    EXPECT_EQ(3162, wnd.GetItemText(48, s));
    key.GetFieldString(49, strBid, 0);
    EXPECT_STREQ(strBid, s);
    EXPECT_STRNE("--", s);
}

TEST_F(QuoteDetail, DuringASplitterDragQuotesOnlyMarkThePaneButANewQuoteSetRepaintsAtOnce)
{
    AddTickSymbol(feed, "2330.TW", 1);
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 595, 5, '2'));
    Open("2330.TW");
    pane.SetRedrawPending(0);
    pane.bHeld = TRUE;
    std::vector<BYTE> p = ScriptedEventPayload("2330.TW", {1});
    for (int nCode : {4, 5, 6})
    {
        feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600 + nCode, 596, 5, '2'));
        ASSERT_TRUE(key.KNSDataNotify(nCode == 6 ? 5 : nCode, (LPARAM)p.data()));
        pane.SetRedrawPending(0);
        wnd.OnDataNotify(CQuoteNotice(nCode, (LPARAM)p.data()), TRUE);
        wnd.UpdateWindow();
        EXPECT_EQ(0, wnd.paints) << nCode;
        EXPECT_EQ(1, pane.IsRedrawPending()) << nCode;
    }
    pane.SetRedrawPending(0);
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)p.data()), TRUE);
    wnd.UpdateWindow();
    EXPECT_EQ(1, wnd.paints) << "code 3 repaints even during the drag";
    EXPECT_EQ(0, pane.IsRedrawPending());

    // Without the drag the quotes repaint; nothing changed, nothing happens.
    pane.bHeld = FALSE;
    wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)p.data()), TRUE);
    wnd.UpdateWindow();
    EXPECT_EQ(2, wnd.paints);
    wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)p.data()), FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(2, wnd.paints);
}


TEST_F(QuoteDetail, ABondShowsItsDealersShortNamesWhenTheyArriveAfterTheQuotes)
{
    AddTickSymbol(feed, "A01.TWO", 27);
    feed.AddList("A01.TWO", 9, 27, sizeof(BrokerTick));
    feed.Add("A01.TWO", 9, 27, Broker('0', "B01", 595, 30));
    feed.Add("A01.TWO", 9, 27, Broker('1', "B02", 600, 20));
    Open("A01.TWO");
    key.UpdateTick(9, 0, 0);
    wnd.OnSymbolChanged();
    ASSERT_EQ(1, wnd.GetBrokerQuotes().GetCount(0));
    ASSERT_EQ(1, wnd.GetBrokerQuotes().GetCount(1));
    EXPECT_STREQ("B01", wnd.GetBrokerQuotes().GetRow(0, 0)->GetShortName()) << "the code until the names come";

    // The dealers' names arrive (info data kind 5): only that notice follows.
    feed.infoData[5] = "B01,\xa4\xa4\xb0\xea\x48\xab\x48\xb0\x55\xbb\xc8\xa6\xe6,x\n"
                       "B02,\xa5\x78\xa5\x5f\xb4\x49\xa8\xb9\xbb\xc8\xa6\xe6,y\n";
    const INT16 nKind = 5;
    BYTE record[KN_NOTIFY_PAYLOAD] = {};
    memcpy(record, &nKind, sizeof(nKind));
    ovStockKNSDataNotify(NULL, 11, (LPARAM)record);
    wnd.paints = 0;
    wnd.OnDataNotify(CQuoteNotice(KNN_INFODATACHANGE, (LPARAM)record), TRUE);
    wnd.UpdateWindow();
    EXPECT_EQ(1, wnd.paints);
    EXPECT_STREQ("\xa4\xa4\xb0\xea\x48\xab\x48\xb0\x55", wnd.GetBrokerQuotes().GetRow(0, 0)->GetShortName());
    EXPECT_STREQ("\xa5\x78\xa5\x5f\xb4\x49\xa8\xb9", wnd.GetBrokerQuotes().GetRow(1, 0)->GetShortName());

    // Another kind of info data leaves the bond alone.
    const INT16 nOther = 1;
    memcpy(record, &nOther, sizeof(nOther));
    wnd.paints = 0;
    wnd.OnDataNotify(CQuoteNotice(KNN_INFODATACHANGE, (LPARAM)record), TRUE);
    wnd.UpdateWindow();
    EXPECT_EQ(0, wnd.paints);
}

TEST_F(QuoteDetail, ANarrowWindowKeepsTheMeasuredWidthsAndCaptionsCarryTheirTexts)
{
    AddTickSymbol(feed, "2330.TW", 1);
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 595, 5, '2'));
    Open("2330.TW", 80, 300);
    CDibCanvas canvas(80, 300);
    Render(canvas);
    // The content is 78 pixels wide: the widths stay, the gap stays 5.
    int nSum = 0;
    for (int i = 0; i < 4; ++i)
        nSum += wnd.GetColumnWidth(i);
    EXPECT_GE(nSum + 3 * wnd.GetGap(), 78);
    EXPECT_EQ(5, wnd.GetGap());
    struct Case { int item; const char* caption; } cases[] = {
        {6, "\xac\x51\xa6\xac"}, {47, "\xae\xc9\xb6\xa1"}, {78, "\xba\xa6\xb6\x5e"}, {130, "\xa8\x43\xaa\xd1\xac\xd5\xbe\x6c"},
        {186, "\xa5\xe6\xa9\xf6\xb3\xe6\xa6\xec"}, {40, "\xa9\x65\xb6\x52(\xb8\x55\xb1\x69)"}, {999, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.caption, wnd.GetItemCaption(c.item)) << c.item;
}

TEST_F(QuoteDetail, WindowsWithoutAQuoteLayoutDrawOnlyTheBackground)
{
    AddTickSymbol(feed, "XAU", 21);
    Open("XAU");
    EXPECT_FALSE(wnd.IsQuoteSupported());
    CDibCanvas canvas(400, 360);
    Render(canvas);
    EXPECT_EQ(400 * 360, canvas.Count(CRect(0, 0, 400, 360), SceneColor(20)));
}

TEST_F(QuoteDetail, AtMostTwentyBrokerQuotesASideAreKept)
{
    AddTickSymbol(feed, "6488.TWO", 12);
    feed.AddList("6488.TWO", 9, 27, sizeof(BrokerTick));
    for (int i = 0; i < 25; ++i)
        feed.Add("6488.TWO", 9, 27, Broker('0', "9100", 595, 1 + i));
    feed.Add("6488.TWO", 9, 27, Broker('1', "9200", 600, 3));
    Open("6488.TWO");
    key.UpdateTick(9, 0, 0);
    wnd.OnSymbolChanged();
    EXPECT_EQ(CTickQuoteWnd::LayoutEmerging, wnd.GetLayoutKind());
    EXPECT_EQ(20, wnd.GetBrokerQuotes().GetCount(0)) << "further quotes are dropped";
    EXPECT_EQ(1, wnd.GetBrokerQuotes().GetCount(1));
    EXPECT_EQ(20, wnd.GetBrokerQuotes().GetRow(0, 19)->GetQuantity());
    CDibCanvas canvas(400, 360);
    Render(canvas);
}

TEST_F(QuoteDetail, GeneralStocksFollowTheirDepthLevelCount)
{
    AddTickSymbol(feed, "0700.HK", 16);
    EditHeader2(feed, "0700.HK", [](RTHeader2& h) {
        for (int k = 0; k < 5; ++k)
        {
            h.nBestBid[k] = 589 - k;
            h.nBestAsk[k] = 649; // at the up limit
        }
    });
    feed.Add("0700.HK", 1, 1, TradeTick(9 * 3600, 595, 5, '2'));
    auto limitRows = [&](CDibCanvas& canvas) {
        int n = 0;
        for (int y = 0; y < 360; ++y)
            n += canvas.Count(CRect(0, y, 400, y + 1), SceneColor(31)) > 0;
        return n;
    };
    // No level count: five levels; a count above five still five (the only depth fields).
    int rows[3] = {};
    const char* counts[3] = {NULL, "7", "2"};
    for (int i = 0; i < 3; ++i)
    {
        feed.extAttrs.clear();
        if (counts[i] != NULL)
            feed.extAttrs[std::make_tuple(std::string("0700.HK"), 8, std::string("V1"))] = counts[i];
        if (wnd.m_hWnd == NULL)
            Open("0700.HK");
        CDibCanvas canvas(400, 360);
        Render(canvas);
        rows[i] = limitRows(canvas);
    }
    EXPECT_GT(rows[0], 0);
    EXPECT_EQ(rows[0], rows[1]) << "seven levels show five";
    EXPECT_EQ(rows[0] * 2 / 5, rows[2]) << "two levels show two";
}

// The quote rows' height that the pane gives the quote detail holds the whole listed-stock
// layout: the item grid, the bar row and every depth level, whatever the sub-type the service
// gives (the levels are drawn at the grid's row height).
TEST_F(QuoteDetail, AListedStocksHeightHoldsEveryDepthLevelForEachSubType)
{
    AddTickSymbol(feed, "2330.TW", 1);
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 595, 5, '2'));
    const struct
    {
        int nSub;
        const char* levels;
    } cases[] = {{0, NULL}, {1, NULL}, {2, NULL}, {0, "5"}, {201, "5"}};
    for (const auto& c : cases)
    {
        feed.symbols["2330.TW"].nSubType = c.nSub;
        feed.extAttrs.clear();
        if (c.levels != NULL)
            feed.extAttrs[std::make_tuple(std::string("2330.TW"), 8, std::string("V1"))] = c.levels;
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        Open("2330.TW");
        ASSERT_EQ(c.nSub, key.GetSubType());
        CClientDC dc(&wnd);
        const int nHeight = wnd.GetQuoteRowsHeight(&dc);
        CDibCanvas canvas(400, 2000);
        const int nWhole = wnd.DrawContent(canvas.DC(), CRect(1, 1, 399, 1999), CRect(0, 0, 400, 2000));
        // The window's content starts and ends one pixel in.
        const int nInSlot = wnd.DrawContent(canvas.DC(), CRect(1, 1, 399, nHeight - 1), CRect(0, 0, 400, nHeight));
        EXPECT_GT(nWhole, 10 * row) << c.nSub;
        EXPECT_EQ(nWhole, nInSlot) << "sub-type " << c.nSub << ", slot " << nHeight << ", row " << row;
    }
}

} // namespace
