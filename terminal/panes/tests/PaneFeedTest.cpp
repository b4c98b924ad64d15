// Panes on the feed test peer's data through the real chain (peer, market-data object, manager,
// quote-data manager, stock objects): the bid/ask series of the listed index's order statistics,
// the market breadth pane on the index and the breadth object "TSEADV.TW", and the
// indicator-bar pane on both indices.
#include "PaneFeedStage.h"

#include <gtest/gtest.h>

#include "AdvModeData.h"
#include "AdvPaneData.h"
#include "AdvPaneWnd.h"
#include "AppContext.h"
#include "BarModeData.h"
#include "BarPaneWnd.h"
#include "BidAskSeries.h"
#include "CommStatusDlg.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "TestPump.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "TSModeData.h"
#include "TSPaneWnd.h"
#include "QuoteRowModel.h"
#include "TickDerivedWnd.h"
#include "TickLayout.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ovStock.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const char kKey[] = "panes:0001:SESS34:9";

CColorSet g_colors;
CColorSet* LookUpColors(CWnd*)
{
    return &g_colors;
}

class PaneFeedTest : public ::testing::Test
{
protected:
    CPaneFeedStage stage;
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    // The symbol lists and groups of the quote-data manager.
    const char* m_pszLists = "[Lists]\r\n";
    // Further arguments of the feed peer.
    std::vector<std::string> m_peerArgs;

    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(g_colors);
        SetFrameColorSetLookup(LookUpColors);
        SetAppContext(&app);
        AdvResetLiveBuffers();
        ASSERT_TRUE(stage.Start(kKey, m_peerArgs, m_pszLists)) << stage.Error();
        ASSERT_TRUE(host.CreateHost(800, 600));
    }
    void TearDown() override
    {
        if (view.m_hWnd != NULL)
            view.DestroyWindow();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        stage.Stop();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        AdvResetLiveBuffers();
    }
    // A stock object of the symbol following tick list nKind, once it holds at least nCount entries.
    std::unique_ptr<CStockKey> Follow(const char* pszID, int nKind, int nCount)
    {
        CStockKey* pRaw = NULL;
        if (!stage.Quotes()->CreateStockKey(pszID, &pRaw, 1) || pRaw == NULL)
            return NULL;
        std::unique_ptr<CStockKey> pKey(pRaw);
        pKey->UpdateTick(nKind, 0, 0);
        PumpUntil(
            [&] {
                pKey->UpdateData(nKind);
                return pKey->GetTickCurrentIndex(nKind) >= nCount;
            },
            10000);
        return pKey;
    }
    // Waits until every entry the key holds of the list has a value in the field: a count can
    // come with the symbol's quote before the list itself, its entries blank until the list
    // arrives and refills them.
    bool WaitForListData(CStockKey* pKey, int nKind, int nField)
    {
        return PumpUntil(
            [&] {
                pKey->UpdateData(nKind);
                const int n = pKey->GetTickCurrentIndex(nKind);
                for (int i = 0; i < n; ++i)
                    if (pKey->GetTickField(nKind, i, nField) <= 0)
                        return false;
                return n > 0;
            },
            10000);
    }
    // Waits until the key holds more than n entries of the list.
    bool WaitForMore(CStockKey* pKey, int nKind, int n)
    {
        return PumpUntil(
            [&] {
                pKey->UpdateData(nKind);
                return pKey->GetTickCurrentIndex(nKind) > n;
            },
            10000);
    }
};

// The feed's clock inside the session: the peer's steps carry times from 09:00 on, whatever the
// time of day the test runs at (near midnight its own clock gives times of 00:00).
class PaneFeedSessionTest : public PaneFeedTest
{
protected:
    PaneFeedSessionTest() { m_peerArgs = {"--clock", "103000"}; }
};

// With a sector group of the demo's stocks, as the demo's pages have it.
class PaneFeedGroupTest : public PaneFeedTest
{
protected:
    PaneFeedGroupTest() { m_pszLists = "[Group2]\r\n1=Industry;S01:Demo;2330.TW,2317.TW,1101.TW,2454.TW\r\n"; }
    // A page of one sector pane on the group, its four members listed.
    void OpenDemoGroup(CSectorPaneWnd*& pPane)
    {
        MakeColumnsPage(page, 800, 600, {9});
        CSectorModeData* pMode = dynamic_cast<CSectorModeData*>(page.m_pPanes[0]->GetModeData(9));
        ASSERT_TRUE(pMode != NULL);
        pMode->SetGroupID("S01");
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        pPane = dynamic_cast<CSectorPaneWnd*>(view.GetCellFrame(0)->GetPane());
        ASSERT_TRUE(pPane != NULL);
        ASSERT_TRUE(pPane->GetMemberList() != NULL);
        ASSERT_EQ(4, pPane->GetMemberList()->GetCount());
    }
};

} // namespace

// The listed index's order statistics from the peer are tick list 2 (tick type 3 with the
// traded lots and trades); a bid/ask series over them follows each new entry the feed plays.
TEST_F(PaneFeedSessionTest, TheIndexsOrderStatisticsFillABidAskSeriesThatFollowsTheFeed)
{
    std::unique_ptr<CStockKey> pKey = Follow("TSE.TW", BA_TICK_LIST, 20);
    ASSERT_TRUE(pKey != NULL);
    ASSERT_TRUE(WaitForListData(pKey.get(), BA_TICK_LIST, BA_FIELD_TIME));
    const int n = pKey->GetTickCurrentIndex(BA_TICK_LIST);
    ASSERT_GE(n, 20);

    // The session comes from the history data's attributes: 09:00-13:30.
    CBidAskSeries series;
    series.Recompute(pKey.get(), 5, 1, "TSE.TW");
    EXPECT_EQ(9 * 60, series.GetOpenMinute());
    EXPECT_EQ(13 * 60 + 30, series.GetCloseMinute());
    EXPECT_EQ(271, series.GetSessionLength());
    ASSERT_EQ(n, series.GetCount());
    // Type 5: the cumulative buy, sell and traded lots of every entry, as the feed gave them.
    for (int i = 0; i < n; ++i) {
        EXPECT_GT(series.Time(i), 0) << i;
        EXPECT_DOUBLE_EQ(pKey->GetTickField(2, i, 40), series.m_series[0][i]) << i;
        EXPECT_DOUBLE_EQ(pKey->GetTickField(2, i, 42), series.m_series[1][i]) << i;
        EXPECT_DOUBLE_EQ(pKey->GetTickField(2, i, 97), series.m_series[2][i]) << i;
        EXPECT_GT(series.m_series[2][i], 0) << i;
        EXPECT_LE(series.m_series[2][i], series.m_series[0][i]) << i;
    }
    EXPECT_GT(series.m_dMax, series.m_dMin);

    // Type 6 (cumulative orders and trades), one entry after another.
    series.Recompute(pKey.get(), 6, 1, "TSE.TW");
    ASSERT_EQ(n, series.GetCount());
    EXPECT_DOUBLE_EQ(pKey->GetTickField(2, n - 1, 98), series.m_series[2][n - 1]);
    EXPECT_GT(series.m_series[2][n - 1], series.m_series[2][0]);

    // A played step brings one more entry, which the next recompute takes.
    ASSERT_TRUE(stage.PlayIndexStep());
    ASSERT_TRUE(WaitForMore(pKey.get(), BA_TICK_LIST, n)) << pKey->GetTickCurrentIndex(BA_TICK_LIST);
    series.Recompute(pKey.get(), 5, 1, "TSE.TW");
    ASSERT_EQ(n + 1, series.GetCount());
    EXPECT_DOUBLE_EQ(pKey->GetTickField(2, n, 97), series.m_series[2][n]);
    EXPECT_GT(series.m_series[2][n], series.m_series[2][n - 1]);
    EXPECT_GE(series.m_series[0][n], series.m_series[0][n - 1]);
}

// "TSEADV.TW" is in the history data and played by the peer: its snapshot series hold one
// record each, and a breadth pane on view 3 shows the index's day and the breadth object's
// snapshots, following the feed.
TEST_F(PaneFeedTest, TheBreadthPaneReadsTheIndexAndTheBreadthObjectFromTheFeed)
{
    std::unique_ptr<CStockKey> pBreadth = Follow(ADV_BREADTH_SYMBOL, 14, 1);
    ASSERT_TRUE(pBreadth != NULL);
    ASSERT_EQ(1, pBreadth->GetTickCurrentIndex(14));
    struct Case { int nSeries; int nField; } cases[] = {
        {11, 48}, {12, 54}, {13, 14}, {14, 72}, {15, 75}, {16, 73}, {17, 56}, {18, 61}, {23, 165},
    };
    for (const Case& c : cases) {
        pBreadth->UpdateTick(c.nSeries, 0, 0);
        // the row and its values: the time and the field read
        EXPECT_TRUE(PumpUntil(
            [&] {
                pBreadth->UpdateData(c.nSeries);
                return pBreadth->GetTickCurrentIndex(c.nSeries) == 1 &&
                       pBreadth->GetTickField(c.nSeries, 0, 47) > 0 &&
                       pBreadth->GetTickField(c.nSeries, 0, c.nField) != OVSTOCK_NOVALUE;
            },
            60000))
            << c.nSeries << ": row " << pBreadth->GetTickCurrentIndex(c.nSeries) << " time "
            << pBreadth->GetTickField(c.nSeries, 0, 47) << " field " << pBreadth->GetTickField(c.nSeries, 0, c.nField);
        EXPECT_GT(pBreadth->GetTickField(c.nSeries, 0, 47), 0) << c.nSeries;
        EXPECT_GE(pBreadth->GetTickField(c.nSeries, 0, c.nField), 0) << c.nSeries;
        EXPECT_NE(OVSTOCK_NOVALUE, pBreadth->GetTickField(c.nSeries, 0, c.nField)) << c.nSeries;
    }
    // A played step replaces the snapshot.
    const INT32 nFirstSnap = pBreadth->GetTickField(14, 0, 47);
    ASSERT_TRUE(stage.PlayIndexStep());
    EXPECT_TRUE(PumpUntil(
        [&] {
            pBreadth->UpdateData(14);
            return pBreadth->GetTickField(14, 0, 47) != nFirstSnap;
        },
        60000))
        << nFirstSnap << " " << pBreadth->GetTickCurrentIndex(14);
    EXPECT_EQ(1, pBreadth->GetTickCurrentIndex(14));
    // The breadth object's trading date is that of the index.
    pBreadth->UpdateQuote();
    EXPECT_TRUE(pBreadth->IsQuoteValid());
    EXPECT_GT(pBreadth->GetField(3), 0);

    // The pane of view 3.
    MakeColumnsPage(page, 800, 600, {3});
    CAdvModeData* pMode = dynamic_cast<CAdvModeData*>(page.m_pPanes[0]->GetModeData(3));
    ASSERT_TRUE(pMode != NULL);
    pMode->SetAdvID(3);
    pMode->SetType(2);
    pMode->SetShowTitle(1);
    ASSERT_TRUE(view.CreateIn(&host, &page));
    PumpMessages();
    CAdvPaneWnd* pPane = dynamic_cast<CAdvPaneWnd*>(view.GetCellFrame(0)->GetPane());
    ASSERT_TRUE(pPane != NULL);
    ASSERT_TRUE(pPane->GetBreadthKey() != NULL);
    ASSERT_TRUE(pPane->GetIndexKey() != NULL);
    // The day chart fills from the index's five best levels, the live chart from the snapshots.
    // The values are read once the feed has filled them all, not only once they are counted.
    auto dayFilled = [&] {
        for (int i = 0; i < pPane->GetDayCount(); ++i)
            if (!(pPane->GetDay(0, i) > 0.0 && pPane->GetDay(0, i) < 100.0))
                return false;
        return true;
    };
    ASSERT_TRUE(PumpUntil([&] { return pPane->GetDayCount() >= 20 && pPane->GetLiveCount() >= 1 && dayFilled(); },
                          60000))
        << "day " << pPane->GetDayCount() << " live " << pPane->GetLiveCount() << " filled " << dayFilled();
    for (int i = 0; i < pPane->GetDayCount(); ++i) {
        EXPECT_GT(pPane->GetDay(0, i), 0.0) << i;
        EXPECT_LT(pPane->GetDay(0, i), 100.0) << i;
    }
    CStockKey* pKey = pPane->GetBreadthKey();
    auto snapshotRatio = [&] {
        const double a = pKey->GetTickField(14, 0, 72), b = pKey->GetTickField(14, 0, 74);
        return a * 100.0 / (a + b);
    };
    int nLive = pPane->GetLiveCount();
    EXPECT_EQ(pKey->GetTickField(14, 0, 47), pPane->GetLiveTime(nLive - 1));
    EXPECT_NEAR(snapshotRatio(), pPane->GetLive(0, nLive - 1), 1e-9);

    // A played step: the newest live point is the new snapshot, in the shared buffer too.
    const INT32 nBefore = pKey->GetTickField(14, 0, 47);
    const int nDay = pPane->GetDayCount();
    ASSERT_TRUE(stage.PlayIndexStep());
    ASSERT_TRUE(PumpUntil(
        [&] {
            return pPane->GetLiveCount() >= 1 &&
                   (pPane->GetLiveTime(pPane->GetLiveCount() - 1) != nBefore || pPane->GetDayCount() > nDay) &&
                   pKey->GetTickField(14, 0, 47) == pPane->GetLiveTime(pPane->GetLiveCount() - 1) &&
                   std::fabs(snapshotRatio() - pPane->GetLive(0, pPane->GetLiveCount() - 1)) < 1e-9;
        },
        60000))
        << "live " << pPane->GetLiveCount() << " last "
        << (pPane->GetLiveCount() > 0 ? pPane->GetLiveTime(pPane->GetLiveCount() - 1) : -1) << " key "
        << pKey->GetTickField(14, 0, 47) << " before " << nBefore << " day " << pPane->GetDayCount() << "/" << nDay
        << " index last " << pPane->GetIndexKey()->GetTickField(8, pPane->GetIndexKey()->GetTickCurrentIndex(8) - 1, 47);
    PumpUntil([&] { return pPane->GetDayCount() > nDay; }, 60000);
    EXPECT_GT(pPane->GetDayCount(), nDay);
    nLive = pPane->GetLiveCount();
    EXPECT_NEAR(snapshotRatio(), pPane->GetLive(0, nLive - 1), 1e-9);
    const CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(3);
    ASSERT_TRUE(pBuf != NULL);
    ASSERT_EQ(nLive, pBuf->nCount);
    EXPECT_EQ(pKey->GetTickField(14, 0, 47), pBuf->records[nLive - 1].nTime);
}

// A time-and-sales pane on two of the peer's stocks: each trade the peer plays reaches the first
// table in the order played, with one empty cell after the newest. The stocks are two whose
// history entries carry the exchange suffix, as list entries must to be indexed for notices.
TEST_F(PaneFeedTest, TheTimeAndSalesTablesFillWithThePeersTradesInOrder)
{
    MakeColumnsPage(page, 800, 600, {5});
    CTSModeData* pMode = dynamic_cast<CTSModeData*>(page.m_pPanes[0]->GetModeData(5));
    ASSERT_TRUE(pMode != NULL);
    CSymbolListRef ref;
    ref.Set(5, "1101.TW,0050.TW");
    pMode->SetWatchList(ref);
    pMode->SetColumn(2);
    ASSERT_TRUE(view.CreateIn(&host, &page));
    PumpMessages();
    CTSPaneWnd* pPane = dynamic_cast<CTSPaneWnd*>(view.GetCellFrame(0)->GetPane());
    ASSERT_TRUE(pPane != NULL);
    CStockList* pList = pPane->GetSymbolList();
    ASSERT_TRUE(pList != NULL);
    ASSERT_EQ(2, pList->GetCount());
    PumpUntil([&] { return pList->GetStockKey(0) != NULL && pList->GetStockKey(1) != NULL; }, 60000);
    // The list is subscribed with the pull: the feed's full quotes (previous close and limits,
    // which its pushed trades lack) reach the server and the pane's stock objects.
    ASSERT_TRUE(PumpUntil([&] { return pList->GetStockKey(0)->GetField(6) > 0 && pList->GetStockKey(1)->GetField(6) > 0; },
                          60000));
    const char* const played[] = {"1101", "0050", "1101", "1101", "0050"};
    int nRows = 0;
    for (const char* pszSymbol : played)
    {
        // Pushed once a connection has subscribed the symbol.
        const std::string query = std::string("symbol=") + pszSymbol + "&exch=1";
        ASSERT_TRUE(PumpUntil([&] { return stage.Peer().PushMessage("ticks", query) > 0; }, 60000)) << pszSymbol;
        ASSERT_TRUE(PumpUntil([&] { return pPane->GetStore().GetUsedCount() > nRows; }, 60000)) << pszSymbol;
        ++nRows;
    }
    PumpMessages();
    EXPECT_EQ(5, pPane->GetStore().GetUsedCount());
    const std::vector<int>& board = pPane->GetBoard();
    ASSERT_GT(board.size(), 6u);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_GE(board[i], 0) << i;
        CTSTableRow* pRow = pPane->GetStore().GetRow(board[i]);
        ASSERT_TRUE(pRow != NULL) << i;
        EXPECT_EQ(0, pRow->code.Find(played[i])) << i << " " << (LPCSTR)pRow->code;
        EXPECT_GT(pRow->price, 0) << i;
        // Every row has its change against the previous close.
        EXPECT_EQ(played[i] == std::string("1101") ? 3320 : 19870, pRow->reference) << i;
        EXPECT_NE(kTSNoValue, pRow->change) << i;
        EXPECT_EQ(pRow->price - pRow->reference, pRow->change) << i;
        EXPECT_NE(CString("--"), pRow->changeText) << i;
        EXPECT_NE(CString("--"), pRow->ratioText) << i;
    }
    EXPECT_EQ(-1, board[5]) << "the cell after the newest trade";
    EXPECT_EQ(5, pPane->GetCursor());
}

// The related products of 1101.TW (the history's relations) in sub-window 18 of a symbol-detail
// pane: the grid lists them, every row gets its stock object and its price from the feed, and a
// trade the peer plays for one of them reaches its row.
TEST_F(PaneFeedTest, TheRelatedProductsGridFollowsThePeersTrades)
{
    MakeColumnsPage(page, 800, 600, {1});
    CTickModeData* pMode = dynamic_cast<CTickModeData*>(page.m_pPanes[0]->GetModeData(1));
    ASSERT_TRUE(pMode != NULL);
    pMode->SetLayout(4);
    pMode->SetSubchart(TickLayoutDefaultId(4));
    pMode->SetShowTitle(1);
    pMode->SetShowTab(1);
    pMode->SetActiveSymbol("1101.TW", TRUE, TRUE);
    ASSERT_TRUE(view.CreateIn(&host, &page));
    PumpMessages();
    CTickPaneWnd* pPane = dynamic_cast<CTickPaneWnd*>(view.GetCellFrame(0)->GetPane());
    ASSERT_TRUE(pPane != NULL);
    ASSERT_TRUE(PumpUntil([&] { return pPane->GetStockKey() != NULL; }, 60000));
    ASSERT_TRUE(pPane->ShowInSelectableSlot(18));
    CTickDerivedWnd* pWnd = dynamic_cast<CTickDerivedWnd*>(pPane->GetSubWnd(17));
    ASSERT_TRUE(pWnd != NULL && pWnd->m_hWnd != NULL);
    EXPECT_TRUE(pWnd->IsWindowVisible());
    CStockList* pList = pWnd->GetList();
    ASSERT_TRUE(pList != NULL);
    const char* const related[] = {"0050.TW", "2330.TW", "2317.TW", "TSE.TW"};
    ASSERT_EQ(4, pList->GetCount());
    for (int i = 0; i < 4; ++i) {
        CString strID;
        pList->GetSymbolIDString(i, strID, FALSE);
        EXPECT_STREQ(related[i], strID) << i;
    }
    auto priceOf = [&](int nRow) {
        CString s;
        if (pWnd->GetRowModel() != NULL)
            pWnd->GetRowModel()->GetCellText(nRow, 48, s);
        return s;
    };
    auto priced = [&](int nRow) {
        const CString s = priceOf(nRow);
        return pList->GetStockKey(nRow) != NULL && !s.IsEmpty() && s != "--";
    };
    EXPECT_TRUE(PumpUntil([&] { return priced(0) && priced(1) && priced(2) && priced(3); }, 60000));
    for (int i = 0; i < 4; ++i) {
        CStockKey* pKey = pList->GetStockKey(i);
        ASSERT_TRUE(pKey != NULL) << related[i];
        char szID[OVSTOCK_MAXID + 2] = {0};
        pKey->GetID(szID);
        EXPECT_STREQ(related[i], szID);
        EXPECT_GT(pKey->GetField(48), 0) << related[i];
        EXPECT_NE(CString("--"), priceOf(i)) << related[i];
        EXPECT_FALSE(priceOf(i).IsEmpty()) << related[i];
    }
    // A trade of 0050 played by the peer: the row's price cell follows it.
    auto price = [&] { return priceOf(0); };
    const CString strBefore = price();
    ASSERT_TRUE(PumpUntil([&] { return stage.Peer().PushMessage("ticks", "symbol=0050&exch=1") > 0; }, 60000));
    ASSERT_TRUE(PumpUntil([&] { return price() != strBefore && price() != "--" && !price().IsEmpty(); }, 60000))
        << (LPCSTR)strBefore;
    pWnd->GetGrid().UpdateWindow();
    char sz[4096] = "";
    pWnd->GetGrid().SendMessage(WM_GETTEXT, sizeof(sz), (LPARAM)sz);
    EXPECT_NE(std::string::npos, std::string(sz).find((LPCSTR)price())) << sz;
}

// The communication status dialog over the live market-data object: its frame, byte and error
// counters and the arrival time follow the frames the peer sends.
TEST_F(PaneFeedTest, TheCommStatusCountersFollowThePeersFrames)
{
    CCommStatusDlg dlg;
    ASSERT_TRUE(dlg.Create(CCommStatusDlg::IDD, NULL));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    auto number = [&](int nID) {
        CString str;
        dlg.GetDlgItemText(nID, str);
        return str.IsEmpty() ? -1L : atol(str);
    };
    // The login and the first answers are frames already.
    ASSERT_TRUE(PumpUntil([&] { return number(CCommStatusDlg::IDC_FRAMES) > 0; }, 60000));
    EXPECT_GT(number(CCommStatusDlg::IDC_BYTES), 0);
    EXPECT_GE(number(CCommStatusDlg::IDC_ERRORS), 0);
    CString strArrival;
    dlg.GetDlgItemText(CCommStatusDlg::IDC_ARRIVAL, strArrival);
    ASSERT_EQ(8, strArrival.GetLength()) << (LPCSTR)strArrival;
    EXPECT_EQ(':', strArrival[2]);
    EXPECT_EQ(':', strArrival[5]);

    // New frames raise the counters within the dialog's refresh.
    const long nFrames = number(CCommStatusDlg::IDC_FRAMES);
    const long nBytes = number(CCommStatusDlg::IDC_BYTES);
    std::unique_ptr<CStockKey> pIndex = Follow("TSE.TW", 1, 1);
    ASSERT_TRUE(pIndex != NULL);
    ASSERT_TRUE(stage.PlayIndexStep());
    EXPECT_TRUE(PumpUntil([&] { return number(CCommStatusDlg::IDC_FRAMES) > nFrames; }, 60000));
    EXPECT_GT(number(CCommStatusDlg::IDC_BYTES), nBytes);
    dlg.DestroyWindow();
}

// Every member of a sector group of the demo's stocks is a symbol of the history data: each gets
// its stock object, its quote from the feed (the peer's previous close) and a filled table row.
TEST_F(PaneFeedGroupTest, EveryMemberOfTheDemoGroupHasItsQuoteAndAFilledRow)
{
    CSectorPaneWnd* pPane = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenDemoGroup(pPane));
    const struct
    {
        const char* id;
        INT32 nPreClose;
    } members[] = {{"2330.TW", 108500}, {"2317.TW", 20350}, {"1101.TW", 3320}, {"2454.TW", 132000}};
    auto quoted = [&](int i) {
        CStockKey* pKey = pPane->GetMemberKey(i);
        return pKey != NULL && pKey->GetField(6) == members[i].nPreClose && pKey->GetField(48) > 0;
    };
    EXPECT_TRUE(PumpUntil([&] { return quoted(0) && quoted(1) && quoted(2) && quoted(3); }, 60000));
    for (int i = 0; i < 4; ++i) {
        CStockKey* pKey = pPane->GetMemberKey(i);
        ASSERT_TRUE(pKey != NULL) << members[i].id;
        char szID[OVSTOCK_MAXID + 2] = {0};
        pKey->GetID(szID);
        EXPECT_STREQ(members[i].id, szID);
        EXPECT_EQ(members[i].nPreClose, pKey->GetField(6)) << members[i].id;
        // the price, change and change % cells
        for (int c = 2; c <= 4; ++c) {
            const CString strText = pPane->GetList().GetCellText(i, c, NULL);
            EXPECT_FALSE(strText.IsEmpty()) << members[i].id << " " << c;
            EXPECT_NE(CString("--"), strText) << members[i].id << " " << c;
        }
    }
}

// The demo group's members are listed stocks (sub-exchange "T" in the history data), so the pane
// measures them against the listed index "TSE.TW"; with the index's turnover from the feed and the
// members' average shares from the history data, every row shows its turnover share, its average
// share and their difference.
TEST_F(PaneFeedGroupTest, TheDemoGroupsRowsShowTheirTurnoverShareAverageShareAndDifference)
{
    CSectorPaneWnd* pPane = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenDemoGroup(pPane));
    EXPECT_EQ(CString("T"), pPane->GetSubExchange());
    ASSERT_TRUE(pPane->GetIndexKey() != NULL);
    char szIndex[OVSTOCK_MAXID + 2] = {0};
    pPane->GetIndexKey()->GetID(szIndex);
    EXPECT_STREQ("TSE.TW", szIndex);
    CSectorListWnd& list = pPane->GetList();
    const struct
    {
        const char* id;
        const char* average;
    } members[] = {{"2330.TW", "18.50"}, {"2317.TW", "6.20"}, {"1101.TW", "0.85"}, {"2454.TW", "4.10"}};
    auto filled = [&](int r) {
        for (int c = 6; c <= 8; ++c) {
            if (list.GetCellText(r, c, NULL) == "--")
                return false;
        }
        return true;
    };
    EXPECT_TRUE(PumpUntil([&] { return filled(0) && filled(1) && filled(2) && filled(3); }, 60000));
    for (int r = 0; r < 4; ++r) {
        EXPECT_STREQ(members[r].average, list.GetCellText(r, 7, NULL)) << members[r].id;
        const double share = list.GetValue(0, r), average = list.GetValue(1, r);
        EXPECT_GT(share, 0.0) << members[r].id;
        EXPECT_DOUBLE_EQ(atof(members[r].average), average) << members[r].id;
        EXPECT_NEAR(share - average, list.GetValue(2, r), 1e-9) << members[r].id;
    }
}
