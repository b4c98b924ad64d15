// The Hong Kong queue windows: the display lists built from tick series 9 and the broker table,
// the broker window's grid, scrolling and tooltips.
#include "BareHost.h"
#include "FontEntry.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ovSymbol.h"
#include "QuoteNotice.h"
#include "TickBidAskWnd.h"
#include "TickHKBrokerWnd.h"
#include "TickQuoteCells.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const char kHK[] = "00005.HK";

// The broker table of the tests: ranges of four-digit numbers and their names.
const char kBrokerTable[] = "0040,0049,\xa4\xa4\xb0\xea\n"       // 中國
                            "0100,0199,\xa5\x78\xa5\x5f\n"       // 台北
                            "0200,0210\n"                       // two texts only: never used
                            "0300,0399,\xaa\xf7\xbf\xc4,extra\n"; // four texts: never used

// Scripts a feed with one stock and a broker table, then opens the broker window on it. A test
// calls Queue first and Open after it, because opening loads and paints the lists; it then reads
// the window's lists, tools and scroll state. A later change in the feed reaches the window only
// through a notice or an explicit rebuild.
class HKQueueWnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The feed has to be in place before the table notice, which makes the library read
        // infoData. The symbol's exchange number 7 is also the key under which the table is
        // stored.
        ovStockSetFeed(&feed);
        feed.infoData[7] = kBrokerTable;
        TableChanged();
        AddTickSymbol(feed, kHK, 16);
        feed.symbols[kHK].nExchID = 7;
        feed.symbols[kHK].nSubType = 2;
        // The parent is created visible because a child counts as visible, and gets paint
        // messages, only when its ancestors are visible too.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500),
                                    NULL, 0));
    }
    void TearDown() override
    {
        // The ladder tests never open this window, so the handle may be NULL here. The feed is
        // taken away last, when no window is left to read from it.
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }
    // The library reads the broker table again after an info notice.
    void TableChanged()
    {
        // The type goes by address and names the same entry 7 that SetUp fills. A test that
        // changes or erases infoData[7] has to call this afterwards.
        INT16 nType = 7;
        ovStockKNSDataNotify(NULL, 11, (LPARAM)&nType);
    }
    void Queue(const std::vector<INT32>& elements)
    {
        // Dropping the old series first makes a second call replace the queue; otherwise the new
        // elements would follow the old ones.
        feed.symbols[kHK].lists.erase(9);
        feed.AddList(kHK, 9, 31, 4);
        for (INT32 v : elements)
            feed.Add(kHK, 9, 31, v);
    }
    // A queue of bid levels and ask levels given by their broker counts; brokers numbered from
    // nFirst on, bids first.
    static std::vector<INT32> Levels(const std::vector<int>& bids, const std::vector<int>& asks, int nFirst)
    {
        // Layout: the two level counts, then price, size and broker count for each level, then the
        // broker numbers in one run. Levels({1, 3}, {0, 2}, 100) gives 2 + 4 x 3 + 6 = 20
        // elements, the brokers being 100 to 105. Prices start at 6500 on both sides.
        std::vector<INT32> e = {(INT32)bids.size(), (INT32)asks.size()};
        int nTotal = 0;
        for (const std::vector<int>* side : {&bids, &asks})
            for (size_t j = 0; j < side->size(); ++j) {
                e.push_back(6500 + (int)j);
                e.push_back(1000);
                e.push_back((*side)[j]);
                nTotal += (*side)[j];
            }
        for (int i = 0; i < nTotal; ++i)
            e.push_back(nFirst + i);
        return e;
    }
    void Open(int cx, int cy)
    {
        // The key needs its symbol and quote, and the pane its key, before the window is created
        // on them. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(key.Setup(kHK, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 7));
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        Repaint();
    }
    void Repaint()
    {
        // UpdateWindow paints at once, but only if something is invalid, so the whole client area
        // is invalidated first.
        wnd.Invalidate(FALSE);
        wnd.UpdateWindow();
    }
    // The client size that gives the grid nColumns x nRows.
    CSize GridSize(int nColumns, int nRows)
    {
        CTickMeasureDC dc(&parent);
        CFontEntry* pDigits = pane.mode.GetFont(1);
        const int w = CellTextWidth(&dc, pDigits, "0000") + 5;
        const int nText = pane.mode.GetFont(0)->GetTextExtent(&dc, "\xb0\xea").cy;
        const int nDigit = pDigits->GetTextExtent(&dc, "0000000000").cy;
        // Both sides need nColumns cells of four digits plus 5 pixels, below one caption line in
        // the text font. The spare half cell in each direction is too little for another column or
        // row, so the counts come out exactly as asked.
        return CSize(2 * nColumns * w + w / 2, nText + nRows * nDigit + nDigit / 2);
    }
    std::vector<std::string> Texts(const CStringArray& arr)
    {
        std::vector<std::string> v;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            v.push_back((LPCSTR)arr[i]);
        return v;
    }
    // The broker numbers of the tools painted on a side, in paint order.
    std::vector<int> Painted(int nSide)
    {
        std::vector<int> v;
        // The tools are those of the last paint, so a test that scrolls has to repaint before it
        // calls this. A separator has a tool as well, with broker number 0.
        for (const HKBrokerTool& t : wnd.GetTools())
            if (t.nSide == nSide)
                v.push_back(t.nBroker);
        return v;
    }
    // Both ends are included: Range(0, 7) has eight numbers. With b below a the result is empty.
    static std::vector<int> Range(int a, int b)
    {
        std::vector<int> v;
        for (int i = a; i <= b; ++i)
            v.push_back(i);
        return v;
    }
    static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // Members are destroyed in reverse order, so the window goes before the parent, and the pane
    // before the key it points to.
    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CBareHost parent;
    CTickHKBrokerWnd wnd;
};

TEST_F(HKQueueWnd, ListsHaveARowABrokerAnEmptyRowForALevelWithoutAndSeparators)
{
    // Bid levels of 1 and 3 brokers, ask levels of 0 and 2: brokers 42 (bid), 100-102 (bid),
    // 103-104 (ask).
    Queue(Levels({1, 3}, {0, 2}, 100));
    feed.symbols[kHK].lists[9];
    std::vector<INT32> e = Levels({1, 3}, {0, 2}, 100);
    // Index 14 is the first broker: two counts and four levels of three elements come before it.
    // Broker 100 becomes 42 and the others stay 101 to 105, so one name comes from the first range
    // of the table and the rest from the second.
    e[2 + 3 * 4] = 42; // the first broker number
    Queue(e);
    Open(300, 200);
    // Bid: one broker, the separator, three brokers. Ask: the empty row of the level without
    // brokers, the separator, two brokers. The name lists have the same rows, so an index means
    // the same entry in both.
    EXPECT_EQ(5, wnd.CountRows(0));
    EXPECT_EQ(4, wnd.CountRows(1));
    EXPECT_EQ((std::vector<std::string>{"0042", "-1s", "0101", "0102", "0103"}), Texts(wnd.GetNumbers(0)));
    EXPECT_EQ((std::vector<std::string>{"", "+1s", "0104", "0105"}), Texts(wnd.GetNumbers(1)));
    EXPECT_EQ((std::vector<std::string>{"\xa4\xa4\xb0\xea", "-1s", "\xa5\x78\xa5\x5f", "\xa5\x78\xa5\x5f",
                                        "\xa5\x78\xa5\x5f"}),
              Texts(wnd.GetNames(0)));
    EXPECT_EQ((std::vector<std::string>{"", "+1s", "\xa5\x78\xa5\x5f", "\xa5\x78\xa5\x5f"}), Texts(wnd.GetNames(1)));
}

TEST_F(HKQueueWnd, BrokerNamesComeFromTheFirstRangeWithThreeTexts)
{
    Queue(Levels({1}, {}, 7));
    Open(300, 200);
    // Numbers compare by value, with or without leading zeros, and both ends of a range belong to
    // it: 0049 is found, 0050 is not. 205 and 350 lie inside ranges whose lines have two and four
    // texts, and these give no entry.
    struct Case { const char* number; const char* name; } cases[] = {
        {"42", "\xa4\xa4\xb0\xea"}, {"0040", "\xa4\xa4\xb0\xea"}, {"0049", "\xa4\xa4\xb0\xea"},
        {"150", "\xa5\x78\xa5\x5f"}, {"0050", nullptr}, {"205", nullptr}, {"350", nullptr}, {"7", nullptr}};
    for (const Case& c : cases) {
        const CStringArray* pEntry = wnd.FindBrokerName(c.number);
        if (c.name == nullptr) {
            EXPECT_EQ(nullptr, pEntry) << c.number;
        } else {
            ASSERT_NE(nullptr, pEntry) << c.number;
            EXPECT_STREQ(c.name, pEntry->GetAt(2)) << c.number;
        }
    }
    // 7 is shown as 0007 and keeps its row with an empty name.
    EXPECT_EQ((std::vector<std::string>{"0007"}), Texts(wnd.GetNumbers(0)));
    EXPECT_EQ((std::vector<std::string>{""}), Texts(wnd.GetNames(0)));
}

TEST_F(HKQueueWnd, ASeriesCutShortOrNoBrokerTableLeavesTheListsEmpty)
{
    std::vector<INT32> e = Levels({2}, {1}, 100);
    // The counts still promise three brokers but only two numbers follow. The queue is then
    // refused as a whole: even the level counts read 0, and the rebuild returns FALSE.
    e.pop_back(); // the last ask broker missing
    Queue(e);
    Open(300, 200);
    EXPECT_EQ(0, wnd.GetQueueData().GetLevelCount(0));
    EXPECT_EQ(0, wnd.GetQueueData().GetTotalEntries());
    EXPECT_EQ(0, wnd.GetNumbers(0).GetSize());
    EXPECT_EQ(0, wnd.GetNumbers(1).GetSize());
    EXPECT_FALSE(wnd.RebuildBrokerLists());
    // A whole queue without a broker table: loaded, but no rows.
    Queue(Levels({2}, {1}, 100));
    feed.infoData.erase(7);
    TableChanged();
    // The result tells whether the queue was loaded, not whether there are rows: it is TRUE here
    // although the number list is empty.
    EXPECT_TRUE(wnd.RebuildBrokerLists());
    EXPECT_EQ(2, wnd.GetQueueData().GetBrokerCount(0, 0));
    EXPECT_EQ(0, wnd.GetNumbers(0).GetSize());
}

TEST_F(HKQueueWnd, DataNoticesRebuildOnlyForChangesOfAHongKongStock)
{
    Queue(Levels({1}, {1}, 100));
    Open(300, 200);
    ASSERT_EQ(1, wnd.GetNumbers(0).GetSize());
    Queue(Levels({2, 1}, {1}, 100));
    // The key drops its buffered series so that the next rebuild can see the new queue. The two
    // notices that follow must still leave the single old row alone.
    key.ClearBuffer(9);
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, 0), FALSE);
    EXPECT_EQ(1, wnd.GetNumbers(0).GetSize()) << "not changed";
    EXPECT_FALSE(wnd.IsRebuildPending());
    wnd.OnDataNotify(CQuoteNotice(7, 0), TRUE);
    EXPECT_EQ(1, wnd.GetNumbers(0).GetSize()) << "another code";
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, 0), TRUE);
    // Two brokers, a separator and one broker make four rows. The lists are new as soon as the
    // notice returns, while the scroll state waits for the next paint.
    EXPECT_EQ(4, wnd.GetNumbers(0).GetSize());
    EXPECT_TRUE(wnd.IsRebuildPending());
    Repaint();
    EXPECT_FALSE(wnd.IsRebuildPending()) << "the paint takes the scroll state up";
}

TEST_F(HKQueueWnd, TheGridFillsColumnsTopDownAndScrollsAllColumnsTogether)
{
    // 30 entries on the bid side: 20 brokers, "-1s", 9 brokers; 3 on the ask side.
    Queue(Levels({20, 9}, {3}, 100));
    const CSize size = GridSize(3, 8);
    Open(size.cx, size.cy);
    ASSERT_EQ(3, wnd.GetColumns());
    ASSERT_EQ(8, wnd.GetRows());
    // Three columns of 8 cells hold 24 of the 30 entries. With 14 lines the columns begin at
    // entries 0, 14 and 28, and the last offset is 14 - 8 = 6.
    EXPECT_EQ(14, wnd.GetLines());
    ASSERT_TRUE(wnd.IsScrollNeeded());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(wnd.GetScrollBar().GetScrollInfo(&si));
    EXPECT_EQ(0, si.nMin);
    // The range ends at lines - 1. With a page of 8 the thumb then stops at 13 - 8 + 1 = 6, the
    // same as the window's own limit.
    EXPECT_EQ(13, si.nMax);
    EXPECT_EQ(8u, si.nPage);
    EXPECT_TRUE(wnd.GetScrollBar().IsWindowVisible());
    // Entry e holds broker 100 + e below the separator at 20 (which reads 0 as a number).
    auto broker = [](int e) { return e < 20 ? 100 + e : (e == 20 ? -1 : 99 + e); };
    auto entries = [&](const std::vector<int>& es) {
        std::vector<int> v;
        for (int e : es)
            v.push_back(broker(e));
        return v;
    };
    std::vector<int> shown = Painted(0);
    // Painted gives a separator as 0, the expected list has -1 for it; the two are brought
    // together before comparing.
    for (int& n : shown)
        if (n == 0)
            n = -1;
    EXPECT_EQ(entries(Join(Join(Range(0, 7), Range(14, 21)), Range(28, 29))), shown);
    EXPECT_EQ((std::vector<int>{129, 130, 131}), Painted(1));

    // To the bottom: 6 to 13 and 20 to 27, nothing in the third column.
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), (LPARAM)wnd.GetScrollBar().m_hWnd);
    EXPECT_EQ(6, wnd.GetScrollOffset());
    Repaint();
    shown = Painted(0);
    for (int& n : shown)
        if (n == 0)
            n = -1;
    EXPECT_EQ(entries(Join(Range(6, 13), Range(20, 27))), shown);
    EXPECT_TRUE(Painted(1).empty()) << "the ask side ends earlier";
    // Page up moves by rows - 1, line down by one, never past the ends.
    struct Step { UINT code; int pos; } steps[] = {
        {SB_PAGEUP, 0}, {SB_LINEDOWN, 1}, {SB_PAGEDOWN, 6}, {SB_LINEDOWN, 6}, {SB_LINEUP, 5}, {SB_THUMBTRACK, 3}};
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_EQ(1, wnd.GetScrollOffset());
    for (const Step& s : steps) {
        // Only the thumb code carries a position in the high word; the other codes get 0 there.
        wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.code == SB_THUMBTRACK ? s.pos : 0), 0);
        EXPECT_EQ(s.pos, wnd.GetScrollOffset()) << s.code;
    }
    // A new symbol starts at the top again.
    wnd.OnSymbolChanged();
    EXPECT_EQ(0, wnd.GetScrollOffset());
}

TEST_F(HKQueueWnd, EntriesThatFitNeedNoBarAndATinyWindowKeepsOneCell)
{
    // Ten brokers in ten rows fill the first bid column exactly, the boundary case at which no bar
    // may appear yet.
    Queue(Levels({10}, {}, 100));
    CSize size = GridSize(4, 10);
    Open(size.cx, size.cy);
    EXPECT_EQ(4, wnd.GetColumns());
    EXPECT_EQ(10, wnd.GetRows());
    EXPECT_EQ(10, wnd.GetLines());
    EXPECT_FALSE(wnd.IsScrollNeeded());
    EXPECT_FALSE(wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(Range(100, 109), Painted(0));
    // 12 x 6 pixels are less than one cell, yet both counts stay at 1. No scrolling is asked for,
    // though ten entries cannot fit in one cell.
    wnd.MoveWindow(0, 0, 12, 6);
    EXPECT_EQ(1, wnd.GetColumns());
    EXPECT_EQ(1, wnd.GetRows());
    EXPECT_FALSE(wnd.IsScrollNeeded());
}

TEST_F(HKQueueWnd, CaptionsAndSeparatorsTakeTheSideColours)
{
    Queue(Levels({2, 1}, {1, 1}, 100));
    const CSize size = GridSize(2, 6);
    Open(size.cx, size.cy);
    CDibCanvas canvas(size.cx, size.cy);
    // Painting into a bitmap lets the test count pixels of a scheme colour. A caption passes when
    // its side colour covers more than half its area, which leaves room for the text drawn on it.
    wnd.PrintDraw(canvas.DC(), 1);
    const CRect bidCap = wnd.GetCaption(0), askCap = wnd.GetCaption(1);
    EXPECT_GT(canvas.Count(bidCap, SceneColor(365)), bidCap.Width() * bidCap.Height() / 2);
    EXPECT_GT(canvas.Count(askCap, SceneColor(366)), askCap.Width() * askCap.Height() / 2);
    EXPECT_GT(canvas.Count(bidCap, SceneColor(21)), 5) << "the caption text";
    // Row 2 of the bid block is "-1s", row 1 of the ask block "+1s": text in the title colours.
    EXPECT_GT(canvas.Count(wnd.GetCell(0, 2, 0), SceneColor(365)), 3);
    // Finding no pixel of the ordinary text colour shows that the separator is not drawn like a
    // broker.
    EXPECT_EQ(0, canvas.Count(wnd.GetCell(0, 2, 0), SceneColor(21)));
    EXPECT_GT(canvas.Count(wnd.GetCell(1, 1, 0), SceneColor(366)), 3);
    EXPECT_GT(canvas.Count(wnd.GetCell(0, 0, 0), SceneColor(21)), 3) << "a broker in the text colour";
    EXPECT_EQ(0, canvas.Count(wnd.GetCell(0, 4, 0), SceneColor(21))) << "four rows only";
}

TEST_F(HKQueueWnd, ABrokerCellTipsItsNameASeparatorNothing)
{
    Queue(Levels({1, 1}, {1}, 42));
    Open(300, 200);
    // Bid rows: 0042, -1s, 0043; ask: 0044 (all in 0040-0049).
    ASSERT_EQ(4, wnd.GetToolCount());
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    const CRect rcFirst = wnd.GetCell(0, 0, 0);
    EXPECT_EQ(0, wnd.OnToolHitTest(rcFirst.CenterPoint(), &ti));
    EXPECT_EQ(wnd.m_hWnd, ti.hwnd);
    // The hit test gives only the id, window and cell; the text is asked for later by a
    // notification, which the cases below send by hand.
    EXPECT_EQ(LPSTR_TEXTCALLBACK, ti.lpszText);
    EXPECT_TRUE(::EqualRect(&ti.rect, &rcFirst));
    EXPECT_EQ(-1, wnd.OnToolHitTest(CPoint(-5, 3), &ti));
    // The separator gives no text (the buffer is left as it was); an id past the tools an empty
    // one.
    struct Case { UINT_PTR id; const char* text; } cases[] = {
        {0, "\xa4\xa4\xb0\xea"}, {1, "old"}, {2, "\xa4\xa4\xb0\xea"}, {3, "\xa4\xa4\xb0\xea"}, {9, ""}};
    for (const Case& c : cases) {
        TOOLTIPTEXTA tip = {};
        tip.hdr.hwndFrom = parent.m_hWnd; // standing in for the tip window
        tip.hdr.idFrom = c.id;
        tip.hdr.code = TTN_NEEDTEXTA;
        // The buffer starts with a known text so that a separator, which leaves it alone, can be
        // told from an unknown id, which empties it.
        strcpy(tip.szText, "old");
        wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
        EXPECT_STREQ(c.text, tip.szText) << c.id;
    }
    TOOLTIPTEXTW wide = {};
    wide.hdr.hwndFrom = parent.m_hWnd;
    wide.hdr.idFrom = 0;
    wide.hdr.code = TTN_NEEDTEXTW;
    wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&wide);
    // The name is four bytes but two Big5 characters, so the wide text has to end at index 2.
    EXPECT_NE(L'\0', wide.szText[0]);
    EXPECT_EQ(L'\0', wide.szText[2]) << "two characters";
}

TEST_F(HKQueueWnd, LongNamesAreCutOnCharacterBoundaries)
{
    std::string big5;
    for (int i = 0; i < 130; ++i)
        big5 += "\xa4\xa4";
    // A buffer of 80 holds 79 bytes and the terminator. Two-byte characters alone fill 78, since a
    // 79th byte would be half a character. One leading letter shifts the pairs, so 1 + 78 = 79
    // fit; two letters give 2 + 76 = 78.
    struct Case { std::string text; size_t kept; } cases[] = {
        {big5, 78}, {"A" + big5, 79}, {"AB" + big5, 78}, {"short", 5}, {"", 0}};
    for (const Case& c : cases) {
        char buf[80];
        // The filler has no zero byte, so strlen is right only if the copy wrote its own
        // terminator.
        memset(buf, 'x', sizeof(buf));
        CTickHKBrokerWnd::CopyTipText(buf, sizeof(buf), c.text.c_str());
        EXPECT_EQ(c.kept, strlen(buf)) << c.text.size();
        EXPECT_EQ(0, strncmp(buf, c.text.c_str(), c.kept));
    }
    // A 260-byte name reaches the tool record whole but for the terminator, the tip 78 bytes.
    const std::string name = "\xa5\x78" + big5;
    // The range 0000 to 9999 covers each four-digit number, so broker 5 gets the long name.
    feed.infoData[7] = "0000,9999," + name + "\n";
    TableChanged();
    Queue(Levels({1}, {}, 5));
    Open(300, 200);
    ASSERT_EQ(1, wnd.GetToolCount());
    // The record cuts the name at 258 bytes, an even number, so no two-byte character is split.
    // The tip cuts it again to its own 80-byte buffer.
    EXPECT_EQ(258u, strlen(wnd.GetTools()[0].szName));
    TOOLTIPTEXTA tip = {};
    tip.hdr.hwndFrom = parent.m_hWnd;
    tip.hdr.code = TTN_NEEDTEXTA;
    wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
    EXPECT_EQ(78u, strlen(tip.szText));
}

// The ladder: five levels a side from the quote's best prices, the queue's best prices and the
// brokers queued at each level.
class HKLadder : public HKQueueWnd
{
protected:
    void TearDown() override
    {
        // The ladder goes first, while the test's data manager is still installed. The former
        // manager is then put back before the test's one is shut down, and the base comes last
        // because it destroys the parent and removes the feed.
        if (ladder.m_hWnd != NULL)
            ladder.DestroyWindow();
        if (data) {
            SwapQuoteDataMgr(pOldData);
            data->Fini();
            data->DestroyWindow();
            dataParent.DestroyWindow();
        }
        HKQueueWnd::TearDown();
    }
    // The symbol's exchange entitled: the quote's sizes show as numbers.
    void Entitle(int nExch)
    {
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        CSymbolTableMgr* pTable = data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        // nExch has to be the exchange number the feed gives the symbol, or the entitlement would
        // be for another market.
        ASSERT_TRUE(pTable->AddSymbols(nExch, "00005.HK       ", 1));
        CStringArray arrExch;
        CString s;
        s.Format("%d", nExch);
        arrExch.Add(s);
        pTable->SetAuthorizedExch(arrExch);
        // The manager is installed only when its table and entitlement are complete; the old
        // pointer is kept for TearDown.
        pOldData = SwapQuoteDataMgr(data.get());
    }
    void OpenLadder(int cx, int cy)
    {
        // Each level gets its own size, so a painted size tells which level is shown. The quote's
        // prices 589 and 590 are far from the queue's 6500, which shows where a painted best price
        // came from.
        EditHeader2(feed, kHK, [](RTHeader2& h) {
            for (int k = 0; k < 5; ++k) {
                h.nBestBid[k] = 589 - k;
                h.nBestBidSize[k] = 10 + k;
                h.nBestAsk[k] = 590 + k;
                h.nBestAskSize[k] = 20 + k;
            }
        });
        ASSERT_TRUE(key.Setup(kHK, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
        ladder.SetOwnerPane(&pane);
        ASSERT_TRUE(ladder.CreateInPane(&parent, 4));
        ladder.MoveWindow(0, 0, cx, cy);
        ladder.ShowWindow(SW_SHOW);
        ladder.OnShow(TRUE);
        ladder.UpdateWindow();
    }
    // The height that leaves room for n ladder rows.
    int HeightFor(int nRows)
    {
        CTickMeasureDC dc(&parent);
        const int nText = pane.mode.GetFont(0)->GetTextExtent(&dc, TickString(42153)).cy;
        const int nDigit = pane.mode.GetFont(1)->GetTextExtent(&dc, "0000000000").cy;
        // One text line and one digit line stand above the rows. The spare half row is too little
        // to add another row.
        return 3 + nText + nDigit + nRows * nDigit + nDigit / 2;
    }
    std::vector<std::string> Lines(const CString& s)
    {
        std::vector<std::string> v;
        int nStart = 0;
        // The step moves nStart past the line break before it searches again. Empty lines are
        // kept, and a last piece without a line break is added after the loop.
        for (int n = s.Find('\n'); n >= 0; nStart = n + 1, n = s.Find('\n', nStart))
            v.push_back((LPCSTR)s.Mid(nStart, n - nStart));
        if (nStart < s.GetLength())
            v.push_back((LPCSTR)s.Mid(nStart));
        return v;
    }
    size_t CountOf(const std::vector<std::string>& v, const std::string& s)
    {
        return (size_t)std::count(v.begin(), v.end(), s);
    }

    CTickBidAskWnd ladder;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = nullptr;
};

TEST_F(HKLadder, BestPricesAndBrokerCountsComeFromTheQueue)
{
    Entitle(7);
    Queue(Levels({2, 0, 1}, {3}, 100));
    OpenLadder(300, HeightFor(5));
    EXPECT_EQ(5, ladder.GetVisibleRows());
    EXPECT_FALSE(ladder.IsScrollNeeded());
    const std::vector<std::string> lines = Lines(ladder.GetPaintedText());
    // Captions, the best prices of the queue's first levels (6500 bid and ask, no decimals), the
    // quote's five fields a side (10-14 bid, 20-24 ask, times the lot of 1000) and the counts 2, 0, 1, 0, 0 (bid) and 3,
    // 0, 0, 0, 0 (ask).
    EXPECT_EQ(1u, CountOf(lines, "\xb6\x52\xa4\x4a\xbb\xf9"));
    EXPECT_EQ(1u, CountOf(lines, "\xbd\xe6\xa5\x58\xbb\xf9"));
    EXPECT_EQ(2u, CountOf(lines, "6500"));
    EXPECT_EQ(1u, CountOf(lines, "10K"));
    EXPECT_EQ(1u, CountOf(lines, "14K"));
    EXPECT_EQ(1u, CountOf(lines, "24K"));
    // The bracket is painted apart from the count, once for each of five levels on two sides.
    EXPECT_EQ(10u, CountOf(lines, "("));
    EXPECT_EQ(1u, CountOf(lines, "  2)"));
    EXPECT_EQ(1u, CountOf(lines, "  1)"));
    EXPECT_EQ(1u, CountOf(lines, "  3)"));
    // Levels missing from the queue count as 0: three zeros on the bid side and four on the ask
    // side.
    EXPECT_EQ(7u, CountOf(lines, "  0)"));

    CDibCanvas canvas(300, HeightFor(5));
    ladder.PrintDraw(canvas.DC(), 1);
    for (int nSide = 0; nSide < 2; ++nSide) {
        const CRect cap = ladder.GetCaption(nSide), best = ladder.GetBestPrice(nSide);
        EXPECT_GT(canvas.Count(cap, SceneColor(365 + nSide)), cap.Width() * cap.Height() / 2) << nSide;
        EXPECT_GT(canvas.Count(best, SceneColor(367 + nSide)), best.Width() * best.Height() / 2) << nSide;
        EXPECT_GT(canvas.Count(ladder.GetCell(nSide, 4), SceneColor(21)), 5) << "the fifth level's text";
    }
}

TEST_F(HKLadder, AnotherExchangeShowsNoBestPricesAndNoBrokers)
{
    // The exchange changes before the key is set up, and the entitlement follows it. Sizes
    // therefore still show as numbers, and only what comes from the queue falls away, although the
    // feed still has a full queue.
    feed.symbols[kHK].nExchID = 1;
    Entitle(1);
    Queue(Levels({2}, {3}, 100));
    OpenLadder(300, HeightFor(5));
    const std::vector<std::string> lines = Lines(ladder.GetPaintedText());
    EXPECT_EQ(2u, CountOf(lines, "--"));
    EXPECT_EQ(10u, CountOf(lines, "  0)"));
    EXPECT_EQ(1u, CountOf(lines, "10K")) << "the quote's fields stay";
    EXPECT_EQ(0, ladder.GetNumbers(0).GetSize());
    EXPECT_EQ(0, ladder.GetNumbers(1).GetSize());
}

TEST_F(HKLadder, TwoRowsScrollWithinFiveLevelsAndBareFullScreenHasNoBar)
{
    Entitle(7);
    Queue(Levels({1}, {1}, 100));
    OpenLadder(300, HeightFor(2));
    ASSERT_EQ(2, ladder.GetVisibleRows());
    ASSERT_TRUE(ladder.IsScrollNeeded());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(ladder.GetScrollBar().GetScrollInfo(&si));
    EXPECT_EQ(0, si.nMin);
    // Five levels with a page of 2 put the last position at 4 - 2 + 1 = 3, where levels 3 and 4
    // are shown.
    EXPECT_EQ(4, si.nMax);
    EXPECT_EQ(2u, si.nPage);
    EXPECT_TRUE(ladder.GetScrollBar().IsWindowVisible());
    // Each step is set to its own start first, so the rows do not depend on each other. A page
    // here is the two visible rows, not one less as in the broker window: 0 goes to 2, and 2 is
    // cut to 3.
    struct Step { UINT code; int from; int to; } steps[] = {
        {SB_LINEDOWN, 3, 3}, {SB_LINEDOWN, 1, 2}, {SB_PAGEDOWN, 0, 2}, {SB_PAGEDOWN, 2, 3}, {SB_PAGEUP, 3, 1},
        {SB_PAGEUP, 1, 0}, {SB_LINEUP, 0, 0}, {SB_THUMBTRACK, 1, 1}};
    for (const Step& s : steps) {
        ladder.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.from), 0);
        ASSERT_EQ(s.from, ladder.GetFirstLevel());
        // The high word is 4 for each code. The thumb-track row stays at 1, so this window does
        // not follow the thumb while it is dragged.
        ladder.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, 4), 0);
        EXPECT_EQ(s.to, ladder.GetFirstLevel()) << s.code << " from " << s.from;
    }
    // Level 3 and 4 shown: the quote's fourth and fifth bid fields.
    ladder.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    std::vector<std::string> lines = Lines(ladder.GetPaintedText());
    EXPECT_EQ(1u, CountOf(lines, "13K"));
    EXPECT_EQ(0u, CountOf(lines, "10K"));
    // Bare full screen: no bar, from the first level.
    parent.bBare = TRUE;
    // The width changes by one pixel because Windows sends WM_SIZE only when the size really
    // changes, and the layout has to run again to see the new mode. The first level was 3 before
    // and must return to 0.
    ladder.MoveWindow(0, 0, 301, HeightFor(2));
    EXPECT_FALSE(ladder.IsScrollNeeded());
    EXPECT_FALSE(ladder.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(0, ladder.GetFirstLevel());
    EXPECT_EQ(ladder.GetCell(1, 0).right, ladder.GetBestPrice(1).right) << "the ask cells reach the edge";
}

} // namespace
