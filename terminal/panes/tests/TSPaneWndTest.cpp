/*
 * Drives a trade pane through real windows and checks its cells, columns, menus and settings,
 * first on its own and then inside a page cell. The fixture fills the page record, opens the page
 * view, and feeds the pane trade records by window message. Each trade lands in the board cell
 * under a cursor, and the cell holds the number of the store slot with the row's texts. The
 * application context, colour lookup, market-data calls and pull log are process-wide, so each
 * test puts them back at its end. Settings written straight into the mode data reach an existing
 * pane only through Reload.
 */
#include "TSPaneWnd.h"
#include "TSListWnd.h"
#include "TSTableWnd.h"
#include "StockList.h"

#include <gtest/gtest.h>

// Outside a page cell the pane has no settings: no fonts, unknown columns; its marquee and
// tables find it as their pane and hear its symbol list.
TEST(TSPaneWnd, ChildWindowsFindThePaneAndItAnswersWithoutSettings)
{
    // The pane deletes itself when its window is destroyed.
    CTSPaneWnd& pane = *new CTSPaneWnd;
    // No parent and no page cell stand behind this popup, so there is no record to take settings
    // from. It is created without WS_VISIBLE and stays off the screen.
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "ts pane", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    CTSListWnd list;
    ASSERT_TRUE(list.Create(&pane, 0, 7003));
    CTSTableWnd table;
    ASSERT_EQ(0, table.Create(&pane, CRect(0, 0, 200, 100), 9032));
    EXPECT_EQ(static_cast<ITSPaneHost*>(&pane), FindTSPaneHost(&list));
    EXPECT_EQ(static_cast<ITSPaneHost*>(&pane), FindTSPaneHost(&table));
    EXPECT_FALSE(pane.HasTSModeData());
    EXPECT_EQ(nullptr, pane.GetTSFont(0));
    EXPECT_EQ(nullptr, pane.NewTSFont(1));
    // The literal 0x80000000 is unsigned; the cast turns it into the smallest int, the answer for
    // a column that does not exist. Zero could not serve, as it is a valid item number.
    EXPECT_EQ((int)0x80000000, pane.GetColumnKind(0));
    EXPECT_EQ((int)0x80000000, pane.GetColumnField(0));
    EXPECT_FALSE(pane.IsMenuOpen());
    EXPECT_EQ(nullptr, pane.GetSymbolList());
    CStockList* pSymbols = new CStockList;
    pane.SetSymbolList(pSymbols);
    // One reference belongs to the creator and one to the pane. After the Release below only the
    // pane's keeps the list alive, so pSymbols is still valid for the comparison that follows.
    EXPECT_EQ(2, pSymbols->GetRefCount()) << "the pane holds a reference";
    pSymbols->Release();
    EXPECT_EQ(pSymbols, static_cast<ITSPaneHost&>(pane).GetSymbolList());
    EXPECT_EQ(16, table.GetTextHeight());
    // The two children live on the stack and go first, while their parent still exists. The pane
    // must be last: destroying its window deletes the object, and the reference is unusable
    // afterwards.
    table.DestroyWindow();
    list.DestroyWindow();
    pane.DestroyWindow();
}

// The pane in a page cell on a list of two scripted symbols; trades arrive as the market-data
// client's trade records (tick change with the trade values from byte 116).
#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "HeaderRecords.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedQuotes.h"
#include "SymbolListRef.h"
#include "TSModeData.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "TSModeSheet.h"
#include "TrackedMenus.h"
#include "ovSymbol.h"

#include <algorithm>
#include <vector>

namespace {

// The pull flags of the quote subscriptions made while a test's calls are in place.
std::vector<int> g_tsPulls;
// Stands in the call table in place of the real subscription: it notes only the pull flag and
// returns a nonzero handle.
unsigned long RecordAddQuote(const char*, int pull)
{
    g_tsPulls.push_back(pull);
    return 1;
}
int RecordUpdateQuote(unsigned long, const char*, int pull)
{
    g_tsPulls.push_back(pull);
    return 1;
}
// Quote snapshots from the scripted feed of the stock library.
int ScriptedGetQuote(unsigned char* block, long size, long count, const char* source)
{
    // Asks for the installed feed on every call, so a quote edited in the middle of a test is what
    // the next snapshot returns.
    return ovStockGetFeed()->GetQuote(block, size, count, source);
}

CColorSet g_tsColors;
// Gives the same set for any window, so a pane finds its colours without a main frame that owns
// some.
CColorSet* LookUpTSColors(CWnd*)
{
    return &g_tsColors;
}

// Sets up two symbols, one list and a host frame, but no pane. A test calls Lay first; before that
// Mode() and Pane() have no page record or cell to look into. UseScriptedQuoteCalls, where a test
// needs it, comes before Lay so that the subscriptions made while the pane opens are recorded too.
class TSPaneTest : public ::testing::Test
{
protected:
    CScriptedQuotes quotes;
    CTestFolder folder{"tspane40"};
    CTestQuoteData data;
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    MarketDataCalls calls = {};
    // Seconds since midnight, 32400 for nine o'clock. Trade raises it before use, so the first
    // trade is stamped 32401 and no two trades of a test share a time.
    int nTime = 9 * 3600;

    void SetUp() override
    {
        SetAppContext(&app);
        LoadPaneModeNames();
        FillDistinctColors(g_tsColors);
        SetFrameColorSetLookup(LookUpTSColors);
        // Prices are whole numbers in hundredths: 50000 stands for 500.00. The first number is the
        // previous close, which the list later returns as field 6.
        quotes.SetSymbol("2330.TW", 50000, 50500, 10, nTime);
        quotes.SetSymbol("2303.TW", 4000, 4010, 20, nTime);
        // The list L01 carries the name "Trades", which the pane's title shows, and holds 2330.TW
        // at index 0 and 2303.TW at index 1. Tests rely on that order.
        ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L01;Trades;2330.TW,2303.TW\r\n[Default]\r\nID=L01\r\n"));
        ASSERT_TRUE(host.CreateHost(600, 400));
    }
    void TearDown() override
    {
        // The windows go first, while the context, colours and calls they may use are still
        // installed, and the pump then clears messages left in the queue. Destroying the frame
        // takes the view and pane with it.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        data.Stop();
        // The installed pointer refers to the fixture's own member, so it must be withdrawn before
        // the fixture is destroyed.
        SetMarketDataCalls(NULL);
        g_tsPulls.clear();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // The list's subscriptions are recorded and its quote snapshots read from the scripted feed.
    void UseScriptedQuoteCalls()
    {
        // Starts from a copy of the current table, so the calls not replaced here keep working as
        // before.
        calls = GetMarketDataCalls();
        calls.AddQuote = RecordAddQuote;
        calls.UpdateQuote = RecordUpdateQuote;
        calls.GetQuote = ScriptedGetQuote;
        SetMarketDataCalls(&calls);
    }
    void Lay(int nColumns, int nType = 1)
    {
        // The vector has one element of value 5, giving a page with a single cell. Five is also
        // the kind Mode() asks the record for.
        MakeColumnsPage(page, 600, 400, std::vector<int>(1, 5));
        CSymbolListRef ref;
        ref.Set(1, "L01");
        // The settings go into the record before the view is created, because the pane takes its
        // list, table count and type from there as it opens. Type 1 shows tables only, 2 the
        // marquee only, 3 both.
        Mode()->SetWatchList(ref);
        Mode()->SetColumn(nColumns);
        Mode()->SetType(nType);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(Pane() != NULL);
        ASSERT_TRUE(Pane()->GetSymbolList() != NULL);
        // Needs the pane's own symbol list, which exists only once the view has been created.
        quotes.Give(Pane()->GetSymbolList());
    }
    void Resize(int cy)
    {
        // Only the height varies; it decides how many rows a table shows and so the size of the
        // board.
        Pane()->SetWindowPos(NULL, 0, 0, 600, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void Trade(const char* pszID, INT32 nPrice, INT32 nReference = 50000)
    {
        ++nTime;
        // The scripted feed learns of the trade before the pane does, so a quote read again while
        // the message is handled already includes it.
        quotes.Trade(pszID, nTime, nPrice, 1);
        // The zeroed buffer ends the symbol text, since at most 15 of its 16 bytes are copied. The
        // count follows at 16, the item number at 20, and the values have the 44 bytes from 116 to
        // the end.
        std::vector<BYTE> r(160, 0);
        strncpy(reinterpret_cast<char*>(r.data()), pszID, 15);
        const INT32 nCount = 1;
        const INT16 nItem = 1;
        memcpy(r.data() + 16, &nCount, 4);
        memcpy(r.data() + 20, &nItem, 2);
        CTSTradeValues v = {};
        v.nReference = nReference;
        v.nPrice = nPrice;
        v.nBid = nPrice - 5;
        v.nAsk = nPrice + 5;
        v.nVolume = 1;
        v.nTotalVolume = 100;
        v.nSideFlag = 'B';
        v.nUpLimit = 55000;
        v.nDownLimit = 45000;
        v.nTime = nTime;
        memcpy(r.data() + 116, &v, sizeof(v));
        // SendMessage returns only after the pane has handled the record, so the local buffer
        // outlives its use and tests can check the board at once.
        Pane()->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)r.data());
    }
    // A board entry is a store slot number from 0 up, or -1 for an empty cell.
    int EmptyCells() { return (int)std::count(Pane()->GetBoard().begin(), Pane()->GetBoard().end(), -1); }
    CTSModeData* Mode() { return dynamic_cast<CTSModeData*>(page.m_pPanes[0]->GetModeData(5)); }
    CTSPaneWnd* Pane() { return dynamic_cast<CTSPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
};

} // namespace

// Cells run through the tables in one ring. With 5 rows in each of 2 tables the ring has 10 cells:
// trade 9 fills cell 9, the cursor returns to 0, and cell 0 is emptied although it held the oldest
// trade.
TEST_F(TSPaneTest, WithMoreThanThreeRowsOneEmptyCellFollowsTheNewestTradeAndWraps)
{
    Lay(2);
    Resize(200);
    const int r = Pane()->GetTable(0).GetVisibleRowCount(0);
    ASSERT_GT(r, 3);
    const int S = (int)Pane()->GetBoard().size();
    ASSERT_EQ(2 * r, S);
    for (int i = 0; i < S + 3; ++i) {
        Trade(i % 2 ? "2303.TW" : "2330.TW", 50500 + i);
        const int nNewest = i % S;
        ASSERT_GE(Pane()->GetBoard()[nNewest], 0) << i;
        EXPECT_EQ((nNewest + 1) % S, Pane()->GetCursor()) << i;
        EXPECT_EQ(-1, Pane()->GetBoard()[(nNewest + 1) % S]) << "the separator after the newest, " << i;
        // Before the first wrap the cells not yet reached are empty as well, so the count of
        // exactly one is checked only from trade S - 1 on.
        if (i >= S - 1) {
            EXPECT_EQ(1, EmptyCells()) << i;
        }
    }
    // The newest trade shows in the store slot its cell names.
    const int nSlot = Pane()->GetBoard()[(S + 2) % S];
    ASSERT_TRUE(Pane()->GetStore().GetRow(nSlot) != NULL);
    // The last trade has i = S + 2. With 10 cells it sits in cell 12 % 10 = 2 at price 50512.
    EXPECT_EQ(50500 + S + 2, Pane()->GetStore().GetRow(nSlot)->price);
}

TEST_F(TSPaneTest, WithThreeRowsOrFewerEveryCellHoldsATrade)
{
    Lay(3);
    int r = 0;
    // Grows the pane in steps of 4 until a table shows two rows, since the row height depends on
    // the font. The small step keeps the count from jumping past three.
    for (int cy = 60; cy < 200 && r < 2; cy += 4) {
        Resize(cy);
        r = Pane()->GetTable(0).GetVisibleRowCount(0);
    }
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 3);
    const int S = (int)Pane()->GetBoard().size();
    ASSERT_EQ(3 * r, S);
    // One trade more than there are cells. With 2 rows in 3 tables the seventh trade overwrites
    // cell 0 and leaves the cursor on 1, and no cell is cleared ahead of it.
    for (int i = 0; i < S + 1; ++i)
        Trade("2330.TW", 50500 + i);
    EXPECT_EQ(0, EmptyCells());
    EXPECT_EQ(1, Pane()->GetCursor());
}

TEST_F(TSPaneTest, GrowingBeyondAHundredVisibleCellsRaisesTheStoreAndStartsEmpty)
{
    Lay(5);
    Resize(200);
    for (int i = 0; i < 6; ++i)
        Trade("2330.TW", 50500 + i);
    ASSERT_EQ(100, Pane()->GetStore().GetCapacity());
    ASSERT_GT(Pane()->GetStore().GetUsedCount(), 0);
    Resize(1600);
    int V = 0;
    // A table too low for a whole row still counts as one.
    for (int i = 0; i < 5; ++i)
        V += std::max(1, Pane()->GetTable(i).GetVisibleRowCount(0));
    ASSERT_GT(V, 100);
    // The capacity is the next hundred above the visible cells: 175 cells give 200, and exactly
    // 200 give 300, so the store always has more slots than the board has cells.
    EXPECT_EQ((V / 100) * 100 + 100, Pane()->GetStore().GetCapacity());
    // The trades held before the growth are dropped together with their slots, so every board cell
    // must return to -1 and the cursor to the first cell.
    EXPECT_EQ(0, Pane()->GetStore().GetUsedCount());
    EXPECT_EQ(V, (int)Pane()->GetBoard().size());
    EXPECT_EQ(V, EmptyCells());
    EXPECT_EQ(0, Pane()->GetCursor());
}

// The list is subscribed with the pull (the feed then sends each symbol's full quote). A quote
// change (event 4) and a trade (event 5) read the concerned symbol's quote again: a trade that
// carries no previous close takes the one the quote holds now.
TEST_F(TSPaneTest, QuoteChangesAndTradesReadTheSymbolsQuoteAgain)
{
    UseScriptedQuoteCalls();
    Lay(2);
    ASSERT_FALSE(g_tsPulls.empty());
    for (int nPull : g_tsPulls)
        EXPECT_EQ(1, nPull);
    CStockList* pList = Pane()->GetSymbolList();
    ASSERT_TRUE(pList->GetStockKey(0) != NULL);
    ASSERT_EQ(50000, pList->GetStockKey(0)->GetField(6));

    // Changes the previous close inside the feed's stored quote bytes. The size check guards the
    // cast, and the symbol list does not see the new value until it reads the quote again.
    auto setPreClose = [&](const char* pszID, INT32 nPreClose) {
        std::vector<BYTE>& quote = quotes.feed.quotes[pszID];
        ASSERT_EQ(sizeof(RTHeader2), quote.size());
        reinterpret_cast<RTHeader2*>(quote.data())->p.nPreClose = nPreClose;
    };
    setPreClose("2330.TW", 49000);
    // Forgets the reads made while the pane opened, so that only those caused by the event remain.
    quotes.feed.quoteReads.clear();
    std::vector<BYTE> change = TickChangeRecord("2330.TW", {1});
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 4, (LPARAM)change.data());
    EXPECT_EQ((std::vector<std::string>{"2330.TW"}), quotes.feed.quoteReads) << "only the concerned symbol";
    EXPECT_EQ(49000, pList->GetStockKey(0)->GetField(6));
    EXPECT_EQ(4000, pList->GetStockKey(1)->GetField(6));

    // A trade without its previous close, after the quote moved on once more.
    setPreClose("2330.TW", 48000);
    // A reference of 0 means the trade brings no previous close. The pane must then use 48000 from
    // the quote just read: 48480 - 48000 = 480, shown as +4.80, and 480 / 48000 is 1 percent.
    Trade("2330.TW", 48480, 0);
    ASSERT_EQ(1, Pane()->GetStore().GetUsedCount());
    const CTSTableRow* pRow = Pane()->GetStore().GetRow(Pane()->GetBoard()[0]);
    ASSERT_TRUE(pRow != NULL);
    EXPECT_EQ(480, pRow->change);
    EXPECT_EQ(CString("+4.80"), pRow->changeText);
    EXPECT_EQ(CString("+1.00"), pRow->ratioText);
    // One carrying its own previous close keeps it.
    Trade("2303.TW", 4040, 4000);
    pRow = Pane()->GetStore().GetRow(Pane()->GetBoard()[1]);
    ASSERT_TRUE(pRow != NULL);
    EXPECT_EQ(40, pRow->change);
}

TEST_F(TSPaneTest, TheMarqueeOnlyTypeHidesTablesAndTitleAndDisablesTheTitleCommand)
{
    Lay(2, 2);
    for (int i = 0; i < CTSPaneWnd::MaxTables; ++i)
        EXPECT_FALSE(Pane()->GetTable(i).IsWindowVisible()) << i;
    EXPECT_TRUE(Pane()->GetMarquee().IsWindowVisible());
    EXPECT_EQ(0, Pane()->GetTitleHeight());
    // Both start as TRUE, so a FALSE afterwards shows that the query wrote them.
    BOOL bEnabled = TRUE, bChecked = TRUE;
    Pane()->QueryCommandState(7502, bEnabled, bChecked);
    EXPECT_FALSE(bEnabled);
    EXPECT_FALSE(bChecked);
    Pane()->QueryCommandState(9004, bEnabled, bChecked);
    EXPECT_FALSE(bEnabled);
    Pane()->QueryCommandState(9009, bEnabled, bChecked);
    EXPECT_TRUE(bEnabled);
    EXPECT_TRUE(bChecked) << "speed level 3";
    // 7502 changes nothing then.
    Pane()->SendMessage(WM_COMMAND, 7502, 0);
    // The stored title setting is still 1 while the height is 0: the type hides the title without
    // changing the user's choice, and it returns with the tables below.
    EXPECT_EQ(1, Mode()->GetShowTitle());

    // Tables: two shown, the title above them, 7502 enabled and checked.
    Mode()->SetType(1);
    Pane()->Reload(FALSE);
    EXPECT_TRUE(Pane()->GetTable(1).IsWindowVisible());
    EXPECT_FALSE(Pane()->GetTable(2).IsWindowVisible());
    EXPECT_GT(Pane()->GetTitleHeight(), 0);
    EXPECT_EQ(CString("Trades"), Pane()->GetTitleText());
    Pane()->QueryCommandState(7502, bEnabled, bChecked);
    EXPECT_TRUE(bEnabled);
    EXPECT_TRUE(bChecked);
}

// 9003 to 9007 set the number of tables, 9008 to 9010 the marquee's speed, each marking the page;
// the same choice again, tables with the marquee only or speeds with tables only change nothing.
TEST_F(TSPaneTest, TableCountAndSpeedCommandsTakeEffectOnlyWhereTheTypeShowsThem)
{
    Lay(2, 3);
    // Set to -1, a value the commands do not write, so any marking of the page shows. Changed
    // settings leave 2 here.
    view.m_nModified = -1;
    Pane()->SendMessage(WM_COMMAND, 9004, 0);
    EXPECT_EQ(-1, view.m_nModified) << "the same count";
    Pane()->SendMessage(WM_COMMAND, 9007, 0);
    EXPECT_EQ(5, Mode()->GetColumn());
    EXPECT_EQ(2, view.m_nModified);
    for (int i = 0; i < CTSPaneWnd::MaxTables; ++i)
        EXPECT_TRUE(Pane()->GetTable(i).IsWindowVisible()) << i;
    Pane()->SendMessage(WM_COMMAND, 9003, 0);
    EXPECT_TRUE(Pane()->GetTable(0).IsWindowVisible());
    EXPECT_FALSE(Pane()->GetTable(1).IsWindowVisible());
    BOOL bEnabled = FALSE, bChecked = FALSE;
    Pane()->QueryCommandState(9003, bEnabled, bChecked);
    EXPECT_TRUE(bEnabled && bChecked);

    view.m_nModified = -1;
    Pane()->SendMessage(WM_COMMAND, 9009, 0);
    EXPECT_EQ(-1, view.m_nModified) << "already medium";
    // Starting from level 3, this order makes each command a real change, 3 to 0 to 6 to 3; a
    // repeated level would not mark the page.
    const int nLevels[] = {0, 6, 3};
    for (int n = 0; n < 3; ++n) {
        const UINT nID = nLevels[n] == 0 ? 9008 : nLevels[n] == 6 ? 9010 : 9009;
        view.m_nModified = -1;
        Pane()->SendMessage(WM_COMMAND, nID, 0);
        EXPECT_EQ(nLevels[n], Mode()->GetMarqueeData()) << nID;
        EXPECT_EQ(nLevels[n], Pane()->GetMarquee().GetSpeedLevel()) << nID;
        EXPECT_EQ(2, view.m_nModified) << nID;
        Pane()->QueryCommandState(nID, bEnabled, bChecked);
        EXPECT_TRUE(bEnabled && bChecked) << nID;
    }

    // Tables only: the speeds are off; the marquee only: the table counts are.
    Mode()->SetType(1);
    Pane()->Reload(FALSE);
    Pane()->SendMessage(WM_COMMAND, 9008, 0);
    EXPECT_EQ(3, Mode()->GetMarqueeData());
    Pane()->QueryCommandState(9009, bEnabled, bChecked);
    EXPECT_FALSE(bEnabled || bChecked);
    Mode()->SetType(2);
    Pane()->Reload(FALSE);
    Pane()->SendMessage(WM_COMMAND, 9005, 0);
    // Command 9005 would give three tables; the count stays at the 1 set by 9003 above.
    EXPECT_EQ(1, Mode()->GetColumn());
}

TEST_F(TSPaneTest, AListSwitchIsIgnoredWhileLockedOrForAKindThreeReference)
{
    Lay(2);
    CSymbolListRef special;
    special.Set(3, "G,S");
    // Refused by its kind alone, as the pane is not locked yet.
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, (WPARAM)&special, 0));
    CSymbolListRef all;
    all.Set(4, "1");
    Mode()->SetLockSymbol(1);
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, (WPARAM)&all, 0));
    EXPECT_EQ(1, Mode()->GetListID().m_nType);
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, 0, 0)) << "no reference";
    Mode()->SetLockSymbol(0);
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x602, (WPARAM)&all, 0));
    EXPECT_EQ(4, Mode()->GetListID().m_nType);
    // A list switch marks the page with 1, unlike the 2 left by a settings change.
    EXPECT_EQ(1, view.m_nModified);
}

// A right click on a trade shows the main frame's symbol menu with "加入自選商品組合..." (6120),
// publishing the symbol; 6120 adds that symbol to a list. Without a frame menu the pane's own menu
// (9001, without 6121 outside a system page) opens.
TEST_F(TSPaneTest, ATradesMenuIsTheFramesSymbolMenuAndItsAddItemAddsTheSymbol)
{
    Lay(1);
    Trade("2303.TW", 4020);
    host.symbolMenus = TRUE;
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        // The last argument is the symbol's index in the list, so 1 means 2303.TW.
        Pane()->ShowSymbolMenu(30, 40, 1);
        EXPECT_EQ((std::vector<int>{9001, 6120}), watch.First());
    }
    ASSERT_EQ(1u, host.symbolMenuRequests.size());
    EXPECT_NE(std::string::npos, host.symbolMenuRequests[0].find(":2303.TW"));
    EXPECT_NE(std::string::npos, host.symbolContext.find("2303.TW"));
    // The index outlives the closed menu, because command 6120 arrives separately and takes its
    // symbol from it.
    EXPECT_EQ(1, Pane()->GetMenuSymbolIndex());
    EXPECT_FALSE(Pane()->IsMenuOpen());
    // The answer is queued before the command, so the search finds it waiting instead of needing a
    // user. The queue is shared by the whole process and is cleared once checked.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "L01", "", "", ""});
    Pane()->SendMessage(WM_COMMAND, 6120, 0);
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("2303.TW"), COVSymbolListMgr::GetLastSearchText());
    COVSymbolListMgr::ClearSearchAnswers();

    host.symbolMenus = FALSE;
    CTrackedMenus watch(host.GetSafeHwnd());
    Pane()->ShowSymbolMenu(30, 40, 0);
    const std::vector<int> ids = watch.First();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(7502, ids[0]);
    EXPECT_TRUE(CTrackedMenus::Has(ids, 9003) && CTrackedMenus::Has(ids, 9010) && CTrackedMenus::Has(ids, 6115));
    EXPECT_FALSE(CTrackedMenus::Has(ids, 6121));
    EXPECT_FALSE(CTrackedMenus::Has(ids, 6120));
}

// A trade whose texts are wider than a column widens it in every shown table; narrower ones never
// narrow it. The hidden value column stays hidden.
TEST_F(TSPaneTest, ColumnsWidenForWiderTradeTextsAndNeverNarrow)
{
    Lay(2);
    // Columns are looked up by kind, 3 for the price and 10 for the value, since their positions
    // depend on the chosen fields.
    int nPrice = -1, nValue = -1;
    for (int c = 0; c < 16; ++c)
    {
        if (Pane()->GetColumnKind(c) == 3)
            nPrice = c;
        if (Pane()->GetColumnKind(c) == 10)
            nValue = c;
    }
    ASSERT_GE(nPrice, 0);
    ASSERT_GE(nValue, 0);
    CUIntArray before;
    Pane()->GetTable(0).GetColumnWidths(before);
    // Close to the largest INT32 that fits, chosen for the length of its text.
    Trade("2330.TW", 1234567890);
    CUIntArray wide, wide2;
    Pane()->GetTable(0).GetColumnWidths(wide);
    Pane()->GetTable(1).GetColumnWidths(wide2);
    EXPECT_GT(wide[nPrice], before[nPrice]) << "the price text is wider than the caption";
    EXPECT_EQ(wide[nPrice], wide2[nPrice]) << "the second table too";
    EXPECT_EQ(before[nValue], wide[nValue]) << "the value column keeps its width";
    Trade("2330.TW", 50100);
    CUIntArray after;
    Pane()->GetTable(0).GetColumnWidths(after);
    EXPECT_EQ(wide[nPrice], after[nPrice]) << "never narrower";
}

// A widened column moves its cells and the columns after it: they are painted at the new width.
TEST_F(TSPaneTest, AWidenedColumnIsPaintedAtItsNewWidth)
{
    Lay(1);
    int nPrice = -1;
    for (int c = 0; c < 16 && nPrice < 0; ++c)
        if (Pane()->GetColumnKind(c) == 3)
            nPrice = c;
    ASSERT_GE(nPrice, 0);
    CTSTableWnd& table = Pane()->GetTable(0);
    RECT before = {};
    ASSERT_TRUE(table.GetColumnRect(nPrice, &before));
    Trade("2330.TW", 1234567890);
    PumpMessages();
    CUIntArray widths;
    table.GetColumnWidths(widths);
    RECT price = {}, next = {}, cell = {};
    ASSERT_TRUE(table.GetColumnRect(nPrice, &price));
    EXPECT_GT(price.right - price.left, before.right - before.left);
    EXPECT_EQ((int)widths[nPrice], price.right - price.left) << "header cell at the new width";
    ASSERT_TRUE(table.GetCellRect(0, nPrice, &cell));
    EXPECT_EQ(price.left, cell.left);
    EXPECT_EQ(price.right, cell.right) << "row cells at the new width";
    // The neighbour is compared only if it exists and has a width; a hidden column of width 0 has
    // no painted cell to line up.
    if (nPrice + 1 < table.GetColumnCount() && widths[nPrice + 1] > 0 && table.GetColumnRect(nPrice + 1, &next)) {
        EXPECT_EQ(price.right, next.left) << "the next column starts where the widened one ends";
    }
}

namespace {
int g_tsSheetRuns = 0;
// Takes the place of the modal sheet: it edits the sheet's data as a user would and returns IDOK,
// so the pane goes on to take the values. The counter shows whether the sheet was opened at all.
INT_PTR AnswerTSSheet(CTSModeSheet& sheet)
{
    ++g_tsSheetRuns;
    sheet.GetData().SetColumn(3);
    sheet.GetData().SetShowTitle(0);
    return IDOK;
}
} // namespace

// 6115: refused on a locked page; otherwise the sheet's values are taken (three tables, no title).
TEST_F(TSPaneTest, TheSettingsSheetIsRefusedOnALockedPageAndItsValuesAreTaken)
{
    Lay(1);
    CTSModeSheet::SetModalHook(AnswerTSSheet);
    g_tsSheetRuns = 0;
    // This lock belongs to the page record; the symbol lock in the pane's mode data is a separate
    // setting.
    page.m_nLocked = 1;
    Pane()->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(0, g_tsSheetRuns);
    page.m_nLocked = 0;
    Pane()->SendMessage(WM_COMMAND, 6115, 0);
    // The hook is process-wide, so it is removed as soon as the commands have run, or it would
    // answer sheets opened by later tests.
    CTSModeSheet::SetModalHook(NULL);
    EXPECT_EQ(1, g_tsSheetRuns);
    EXPECT_EQ(3, Mode()->GetColumn());
    EXPECT_EQ(3, Pane()->GetShownTables());
    EXPECT_TRUE(Pane()->GetTable(2).IsWindowVisible());
    EXPECT_EQ(0, Pane()->GetTitleHeight());
    EXPECT_EQ(2, view.m_nModified);
}

// Items outside 0-11 in the settings' shown items build no column; item 10 is always there.
TEST(TSPaneColumns, UnknownItemsAreDroppedAndTheValueItemIsAddedHidden)
{
    CTSModeData mode;
    CUIntArray check;
    for (UINT n : {2u, 12u, 3u, 4000u, 7u})
        check.Add(n);
    mode.SetCheckFields(check);
    mode.SetShowSymbolIDField(1);
    mode.SetShowSymbolnNameField(0);
    std::vector<int> items;
    CTSPaneWnd::BuildColumnItems(&mode, items);
    // The symbol item 0 comes first from its own switch, then the valid items in their given
    // order; 12 and 4000 fall out and 10 is appended.
    EXPECT_EQ((std::vector<int>{0, 2, 3, 7, 10}), items);
    mode.SetShowSymbolIDField(0);
    mode.SetShowSymbolnNameField(1);
    check.RemoveAll();
    check.Add(10);
    mode.SetCheckFields(check);
    CTSPaneWnd::BuildColumnItems(&mode, items);
    // The vector still held the first result, so the build must empty it. Item 10, chosen
    // explicitly this time, appears once and is not added again.
    EXPECT_EQ((std::vector<int>{1, 10}), items);
}
