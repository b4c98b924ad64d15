// The Hong Kong page's trade list: its columns by symbol group, times to the minute, the limit and
// side colours, the trend strip instead of titles and the pulse repaint while a cell shows "--".
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ovSymbol.h"
#include "TickQuoteTestScene.h"
#include "TickTSHKModuleWnd.h"
#include "ovStock.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Fixture that runs the trade list against a scripted feed, with no live quotes. Open puts the
// ticks into the feed, lets the stock key load them, hands the key to the window through the pane,
// then creates and paints the window. Entitle is optional and comes before Open, so that the first
// paint already finds the quote manager it installs. TearDown undoes whatever was set up, whether
// or not a test created the window or the manager.
class HKTradeList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600),
                                    NULL, 0));
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        if (data) {
            // The former manager goes back first, so that the one being closed can no longer be
            // reached through the global while it shuts down.
            SwapQuoteDataMgr(pOldData);
            data->Fini();
            data->DestroyWindow();
            dataParent.DestroyWindow();
        }
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }
    void Open(const char* id, int nType, const std::vector<ScriptedTradeTick>& ticks)
    {
        AddTickSymbol(feed, id, nType);
        // The ticks are in the feed before the key updates, so the first paint already has rows.
        for (const ScriptedTradeTick& t : ticks)
            feed.Add(id, 1, 1, t);
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 2));
        wnd.MoveWindow(0, 0, 360, 300);
        wnd.ShowWindow(SW_SHOW);
        // OnShow is called by hand, in the pane's role. UpdateWindow then paints at once, so a
        // test can read what the first paint left behind.
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }

    // The symbol's exchange entitled: volumes show as numbers.
    void Entitle(const char* pszPadded)
    {
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        // The 7 given here and the "7" authorized below have to match: the entitlement is by
        // exchange, not by symbol.
        ASSERT_TRUE(data->GetSymbolTable()->AddSymbols(7, pszPadded, 1));
        CStringArray arrExch;
        arrExch.Add("7");
        data->GetSymbolTable()->SetAuthorizedExch(arrExch);
        pOldData = SwapQuoteDataMgr(data.get());
    }

    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = nullptr;
    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CWnd parent;
    CTickTSHKModuleWnd wnd;
};

TEST_F(HKTradeList, ColumnsFollowTheSymbolGroup)
{
    struct Case { int type; std::vector<int> fields; } cases[] = {
        {16, {'/', '0', '3', '4'}}, {1, {'/', '0', '3', '4'}}, {2, {'/', '0', '3', '4'}}, {7, {'/', '0'}},
        {17, {'/', '1', '2', 'c'}}, {5, {'/', '1', '2', '3', '4'}}};
    for (const Case& c : cases) {
        // Each case has its own feed and key, so columns chosen for one symbol type cannot carry
        // over to the next.
        CScriptedStockFeed caseFeed;
        AddTickSymbol(caseFeed, "X.HK", c.type);
        ovStockSetFeed(&caseFeed);
        CStockKey caseKey;
        ASSERT_TRUE(caseKey.Setup("X.HK", 1, NULL, "ovkTALOR"));
        CTestTickPane casePane;
        casePane.pKey = &caseKey;
        CTickTSHKModuleWnd caseWnd;
        caseWnd.SetOwnerPane(&casePane);
        int fields[CTickTSWnd::kMaxColumns] = {};
        // The window is never created: the columns come from the key behind the pane alone. Type
        // 7, for example, yields two fields, '/' and '0'.
        const int n = caseWnd.GetColumns(fields);
        EXPECT_EQ(c.fields, std::vector<int>(fields, fields + n)) << c.type;
    }
}

TEST_F(HKTradeList, CellsShowMinutesLimitsAndSides)
{
    // AddTickSymbol sets the previous close to 590 and the limits to 649 and 531, so the three
    // prices hit the upper limit, a plain rise and the lower limit. The sides are '1', '2' and
    // none.
    std::vector<ScriptedTradeTick> ticks = {TradeTick(10 * 3600 + 5 * 60 + 30, 649, 3, '1'),
                                            TradeTick(10 * 3600 + 6 * 60, 600, 4, '2'),
                                            TradeTick(10 * 3600 + 7 * 60, 531, 5, ' ')};
    Open("0700.HK", 16, ticks);
    ASSERT_EQ(4, wnd.GetColumnCount());
    CString s;
    int nFore = 0, nBack = 0;
    // nFore and nBack receive entry numbers of the colour scheme, not colours. The time is cut to
    // the minute, not rounded: 10:05:30 gives 10:05.
    wnd.GetCellText(0, '/', s, &nFore, &nBack);
    EXPECT_STREQ("10:05", s);
    wnd.GetCellText(0, '0', s, &nFore, &nBack);
    EXPECT_EQ(347, nFore) << "the limit up";
    EXPECT_EQ(31, nBack);
    wnd.GetCellText(1, '0', s, &nFore, &nBack);
    EXPECT_EQ(28, nFore) << "above the previous close 590";
    EXPECT_EQ(20, nBack);
    wnd.GetCellText(2, '0', s, &nFore, &nBack);
    EXPECT_EQ(348, nFore) << "the limit down";
    EXPECT_EQ(33, nBack);
    wnd.GetCellText(0, '3', s, &nFore, &nBack);
    EXPECT_EQ(29, nFore) << "side 1";
    wnd.GetCellText(1, '3', s, &nFore, &nBack);
    EXPECT_EQ(28, nFore) << "side 2";
    wnd.GetCellText(2, '3', s, &nFore, &nBack);
    EXPECT_EQ(27, nFore) << "no side";

    // Pixels: the limit-up price on its background in the first row, no column titles.
    CDibCanvas canvas(360, 300);
    // SceneColor gives each entry a colour of its own, so counting exact pixels tells which entry
    // was painted: 31 is RGB(31, 1, 7) and 347 is RGB(91, 2, 7). The rows start at the bottom of
    // the trend strip.
    wnd.PrintDraw(canvas.DC(), 1);
    CClientDC dc(&wnd);
    const CRect rcTrend = wnd.GetTrendRect(&dc);
    EXPECT_GT(canvas.Count(CRect(0, rcTrend.bottom, 360, 300), SceneColor(31)), 20);
    EXPECT_GT(canvas.Count(CRect(0, rcTrend.bottom, 360, 300), SceneColor(347)), 3);
    EXPECT_GT(canvas.Count(CRect(0, rcTrend.bottom, 360, 300), SceneColor(33)), 20);
    EXPECT_GT(canvas.Count(rcTrend, SceneColor(21)), 3) << "the trend caption";
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 360, rcTrend.bottom), SceneColor(98))) << "no titles";
    EXPECT_GT(canvas.Count(CRect(0, 0, 360, 1), SceneColor(70)), 300) << "the frame";
    // A time of another length stays as it is: the painted texts hold "10:05" and no seconds.
    const CString strPainted = wnd.GetPaintedText();
    // Find returns -1 for a missing text, hence the comparisons with 0. The line break after 10:05
    // shows that the cell ends there.
    EXPECT_GE(strPainted.Find("10:05\n"), 0);
    EXPECT_LT(strPainted.Find("10:05:30"), 0);
    EXPECT_EQ(0, wnd.SendMessage(0x607, 0, 0));
}

TEST_F(HKTradeList, ACellShowingDashesKeepsThePulseRepaintingUntilItsValueComes)
{
    Entitle("0700.HK        ");
    // Price 0 stands for a missing price. The volume is filled in and the exchange entitled, which
    // leaves the price as the cell under test.
    ScriptedTradeTick t = TradeTick(10 * 3600, 0, 3, '1');
    t.totalVolume = 3;
    Open("0700.HK", 16, {t});
    // The first paint met the tick without a price.
    EXPECT_TRUE(wnd.IsRepaintPending());
    wnd.PulseRepaint();
    EXPECT_TRUE(wnd.IsRepaintPending()) << "still --";
    // The price arrives: the next pulse repaints once more, then stops.
    feed.symbols["0700.HK"].lists[1].bytes.clear();
    t.price = 600;
    feed.Add("0700.HK", 1, 1, t);
    key.ClearBuffer(1);
    key.UpdateTick(1, 0, 0);
    // No message loop runs between the pulse and the check, so the flag has to settle within the
    // call.
    wnd.PulseRepaint();
    EXPECT_FALSE(wnd.IsRepaintPending());
    wnd.PulseRepaint();
    EXPECT_FALSE(wnd.IsRepaintPending());
    // A refresh asks for one more repaint.
    wnd.RefreshNow();
    EXPECT_TRUE(wnd.IsRepaintPending());
}

} // namespace
