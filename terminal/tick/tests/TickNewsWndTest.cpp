// The headline window's 31 days: the news cache serves the days from its earliest date, the
// older stock news the rest, and the day before a date.
#include "TickNewsWnd.h"

#include "AppGlobals.h"
#include "BareHost.h"
#include "ColorSet.h"
#include "EntitledNewsWnd.h"
#include "FontEntry.h"
#include "NewsPaneHost.h"
#include "QuoteNotice.h"
#include "TickQuoteTestScene.h"
#include "TickDataStage.h"
#include "NewsCache.h"
#include "NewsItemList.h"
#include "QuoteDataMgr.h"
#include "TickTestPane.h"
#include "ovStock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// 2330 trading on 11 December (the day's time at 23:59:59, UTC+8) in the feed, the market-data
// service started, the stock object bound.
bool StartTradingDay(CScriptedStockFeed& feed, CTickDataStage& stage, CStockKey& key)
{
    ovStockSetFeed(&feed);
    AddTickSymbol(feed, "2330", 1);
    reinterpret_cast<RTHeader2*>(&feed.quotes["2330"][0])->p.nTradingDate = 1797004799;
    if (!stage.Start() || !key.Setup("2330", 1, NULL, "ovkTALOR"))
        return false;
    key.UpdateQuote();
    return true;
}

TEST(NewsDateWindow, TheCacheServesItsDaysAndTheStockNewsTheOlderOnes)
{
    const struct
    {
        const char* what;
        int date;
        const char* earliest;
        const char* cacheFrom;
        const char* cacheTo;
        const char* stockEnd;
        int stockDays;
    } cases[] = {
        {"10 days of cache: 11 cache days, 20 stock-news days before them", 20261215, "20261205", "20261205",
         "20261215", "20261204", 20},
        {"a cache reaching back 40 days covers the window from 30 days before", 20261215, "20261105", "20261115",
         "20261215", "", 0},
        {"earliest exactly 31 days before: the cache serves all from it", 20261215, "20261114", "20261114", "20261215",
         "", 0},
        {"a cache without dates: no stock-news end date", 20261215, "", "20261215", "20261215", "", 30},
        {"a partial earliest date counts as the end date", 20261215, "202612", "20261215", "20261215", "202612", 30},
        {"across a leap day", 20280310, "20280227", "20280227", "20280310", "20280226", 18},
        {"no trading date yet: nothing is split", 0, "20261205", "0", "0", "0", 31},
    };
    for (const auto& c : cases)
    {
        const CTickNewsWnd::DateRange r = CTickNewsWnd::SplitDateRange(c.date, c.earliest);
        EXPECT_EQ(31, r.nWindowDays) << c.what;
        EXPECT_STREQ(c.cacheFrom, r.strCacheFrom) << c.what;
        EXPECT_STREQ(c.cacheTo, r.strCacheTo) << c.what;
        EXPECT_STREQ(c.stockEnd, r.strStockEnd) << c.what;
        EXPECT_EQ(c.stockDays, r.nStockDays) << c.what;
    }
}

TEST(NewsDateWindow, TheDayBeforeCrossesMonthsAndYearsAndLeavesPartialDatesAlone)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"20261215", "20261214"}, {"20260301", "20260228"}, {"20280301", "20280229"},
                 {"20270101", "20261231"}, {"", ""}, {"202612", "202612"}, {"2026121x", "2026121x"},
                 {"20261300", "20261300"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.out, CTickNewsWnd::PreviousDay(c.in)) << c.in;
}

// The window's lists over the history stand-in served in this process: its stock news of 2330
// (CNA on 11 December, UDN on 10 December) and its CNA headlines of 11 December.
class CNewsListsWnd : public CTickNewsWnd
{
public:
    // The user is entitled to CNA; items pass by provider and date.
    void EntitleAndRebuildCache()
    {
        NewsProviderInfo record;
        for (int i = 0; m_filter.GetProvider(i, &record); ++i)
            m_filter.SelectProvider(i, NewsFieldText(record.data, 5) == "CNA");
        m_filter.SetFilterByProvider(TRUE);
        m_filter.SetFilterBySymbol(FALSE);
        if (m_pCacheList != NULL)
            m_pCacheList->Build(&m_filter, &m_arrCodes, NULL, m_range.strCacheFrom, m_range.strCacheTo, -1);
        CNewsItemList* pList = NULL;
        BuildLists(&pList, FALSE, FALSE);
        delete m_pMerged;
        m_pMerged = pList;
    }
};

class NewsWindowLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartTradingDay(feed, stage, key));
        pane.pKey = &key;
        wnd.reset(new CNewsListsWnd);
        wnd->SetOwnerPane(&pane);
    }
    void TearDown() override
    {
        wnd.reset();
        stage.Stop();
        ovStockSetFeed(NULL);
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> v;
        CNewsItemList* pList = wnd->GetMergedList();
        for (int i = 0; pList != NULL && i < pList->GetCount(); ++i)
        {
            BYTE row[NEWS_ROW_SIZE];
            if (pList->GetAt(i, row))
                v.push_back(reinterpret_cast<const char*>(row + 37));
        }
        return v;
    }
    static std::vector<BYTE> Item(const char* time, const char* title, INT16 seq)
    {
        return CacheItem("20261211", time, title, seq);
    }
    CScriptedStockFeed feed;
    CTickDataStage stage;
    CStockKey key;
    CTestTickPane pane;
    // Its lists hold handles of the market-data service: it goes before the service does.
    std::unique_ptr<CNewsListsWnd> wnd;
};

TEST_F(NewsWindowLists, TheCacheServesItsDaysAndTheStockNewsTheDaysBefore)
{
    // The cache holds 11 December only (the service's providers, their headlines put aside): the
    // stock news ends on the 10th.
    CNewsCage* pCage = stage.data->GetNewsCage();
    pCage->ReloadProviders(NULL);
    pCage->ClearItems();
    ASSERT_TRUE(SeedCageHeadline(pCage, Item("120000", "later", 7).data()));
    ASSERT_TRUE(wnd->BuildDateRange());
    EXPECT_STREQ("20261211", wnd->GetDateRange().strDate);
    EXPECT_STREQ("20261211", wnd->GetDateRange().strCacheFrom);
    EXPECT_STREQ("20261210", wnd->GetDateRange().strStockEnd);
    EXPECT_EQ(30, wnd->GetDateRange().nStockDays);
    CNewsItemList* pList = NULL;
    EXPECT_TRUE(wnd->BuildLists(&pList, TRUE, TRUE));
    ASSERT_TRUE(pList != NULL);
    ASSERT_TRUE(wnd->GetStockNewsList() != NULL);
    EXPECT_STREQ("20261210", wnd->GetStockNewsList()->GetDate());
    // No login here: every provider is offered and not filtered; the cache's headline about 2330
    // comes first, the older stock news follow.
    ASSERT_EQ(wnd->GetStockNewsList()->GetCount() + 1, pList->GetCount());
    EXPECT_EQ(1, pList->FindFirstBySource(FALSE));
    CString strSymbol;
    int nDays = 0;
    wnd->GetSymbolAndDays(strSymbol, nDays);
    EXPECT_STREQ("2330", strSymbol);
    EXPECT_EQ(30, nDays);
    delete pList;
}

TEST_F(NewsWindowLists, ACacheWithoutDatesListsNoStockNews)
{
    ASSERT_TRUE(wnd->BuildDateRange());
    EXPECT_STREQ("20261211", wnd->GetDateRange().strDate);
    EXPECT_STREQ("", wnd->GetDateRange().strStockEnd);
    CNewsItemList* pList = NULL;
    EXPECT_FALSE(wnd->BuildLists(&pList, TRUE, TRUE));
    ASSERT_TRUE(pList != NULL);
    EXPECT_TRUE(wnd->GetStockNewsList() == NULL);
    EXPECT_EQ(0, pList->GetCount());
    delete pList;
}

TEST_F(NewsWindowLists, ANotifiedHeadlineIsFetchedAndMergedInPlaceOnce)
{
    CNewsCage* pCage = stage.data->GetNewsCage();
    pCage->ReloadProviders(NULL);
    pCage->ClearItems();
    ASSERT_TRUE(SeedCageHeadline(pCage, Item("120000", "later", 7).data()));
    ASSERT_TRUE(SeedCageHeadline(pCage, Item("080000", "earlier", 8).data()));
    ASSERT_TRUE(wnd->BuildDateRange());
    CNewsItemList* pList = NULL;
    wnd->BuildLists(&pList, TRUE, TRUE);
    delete pList;
    wnd->EntitleAndRebuildCache();
    std::vector<std::string> titles = Titles();
    ASSERT_LE(2u, titles.size());
    EXPECT_EQ("later", titles[0]);
    EXPECT_EQ("earlier", titles[1]);
    const size_t nBefore = titles.size();
    // The notice names the first headline of CNA on the 11th (09:05): it is not the newest,
    // so it lands between the two, and the newest is not shown twice.
    BYTE notice[20] = {};
    memcpy(notice, "CNA", 3);
    memcpy(notice + 5, "20261211", 8);
    const INT32 nIndex = 1;
    memcpy(notice + 16, &nIndex, 4);
    EXPECT_EQ(0, wnd->AddNotifiedItem(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice))) << "not in the cage yet";
    ASSERT_TRUE(SeedAnnouncedHeadline(pCage, "CNA", "20261211", 1));
    EXPECT_EQ(0, wnd->AddNotifiedItem(CQuoteNotice(KNN_NEWSTICKLIST, (LPARAM)notice))) << "not a new headline";
    EXPECT_EQ(1, wnd->AddNotifiedItem(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice)));
    titles = Titles();
    ASSERT_EQ(nBefore + 1, titles.size());
    EXPECT_EQ("later", titles[0]);
    EXPECT_EQ("TSMC lifts capital spending plan", titles[1]);
    EXPECT_EQ("earlier", titles[2]);
    EXPECT_EQ(0, wnd->AddNotifiedItem(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice))) << "already listed";
    EXPECT_EQ(nBefore + 1, Titles().size());
}

// ---------------------------------------------------------------------------------------------
// The window: the headline grid and its scroll bar over the merged list.

std::vector<BYTE> g_opened; // the record the reading bar was asked to show last
int g_nOpened = 0;

BOOL RecordOpened(CWnd*, const BYTE* pRecord)
{
    g_opened.assign(pRecord, pRecord + NEWS_ITEM_SIZE);
    ++g_nOpened;
    return TRUE;
}

class NewsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartTradingDay(feed, stage, key));
        pane.pKey = &key;
        pane.mode.SetFontSize(12);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 700),
                                  NULL, 0));
        g_opened.clear();
        g_nOpened = 0;
        SetNewsReadHandler(RecordOpened);
    }
    void TearDown() override
    {
        SetNewsReadHandler(NULL);
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        // Its lists hold handles of the market-data service: they go before the service does.
        pWnd.reset();
        host.DestroyWindow();
        stage.Stop();
        ovStockSetFeed(NULL);
    }
    // Headline i (0 the newest) of n: CNA's of 11 December (the cache's day; its providers are
    // not read here, so no stock news follow), a minute apart from 08:59 backwards.
    void AddHeadlines(int n, int nFirst = 0)
    {
        CNewsCage* pCage = stage.data->GetNewsCage();
        for (int i = nFirst; i < nFirst + n; ++i)
            ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", Time(i), Title(i), (INT16)(100 + i)).data()));
    }
    static CString Time(int i)
    {
        CString s;
        s.Format("08%02d00", 59 - i);
        return s;
    }
    static CString Title(int i)
    {
        CString s;
        s.Format("headline %02d", i);
        return s;
    }
    // The shown rows as painted: "row<TAB>mark<TAB>time<TAB>title" a line.
    std::string Painted()
    {
        CTickHeadlineGrid& grid = wnd.GetGrid();
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
        char sz[8192] = "";
        grid.SendMessage(WM_GETTEXT, sizeof(sz), (LPARAM)sz);
        return sz;
    }
    void Open(int cx, int cy)
    {
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&host, 8));
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    int Rows() { return wnd.GetGrid().GetVisibleRowCount(0); }
    CString TitleAt(int nItem)
    {
        BYTE row[NEWS_ROW_SIZE];
        CNewsItemList* pList = wnd.GetMergedList();
        return pList != NULL && pList->GetAt(nItem, row) ? CTickHeadlineGrid::GetItemTitle(row) : CString();
    }
    CRect ChildRect(CWnd& child)
    {
        CRect rc;
        child.GetWindowRect(&rc);
        wnd.ScreenToClient(&rc);
        return rc;
    }
    // The grid drawn into a bitmap, handed to a reader of its pixels.
    void ReadGridPicture(const std::function<void(CDC&)>& read)
    {
        CTickHeadlineGrid& grid = wnd.GetGrid();
        CRect rc;
        grid.GetClientRect(&rc);
        CClientDC dcWnd(&grid);
        CDC dc;
        CBitmap bmp;
        dc.CreateCompatibleDC(&dcWnd);
        bmp.CreateCompatibleBitmap(&dcWnd, rc.Width(), rc.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        grid.DrawAll(&dc);
        read(dc);
        dc.SelectObject(pOld);
    }
    COLORREF GridPixel(int x, int y)
    {
        COLORREF clr = CLR_INVALID;
        ReadGridPicture([&](CDC& dc) { clr = dc.GetPixel(x, y); });
        return clr;
    }
    // Whether a colour is painted anywhere in a rectangle of the grid.
    bool GridHasColour(const CRect& rcArea, COLORREF clr)
    {
        bool bFound = false;
        ReadGridPicture([&](CDC& dc) {
            for (int y = rcArea.top; y < rcArea.bottom && !bFound; ++y)
                for (int x = rcArea.left; x < rcArea.right && !bFound; ++x)
                    bFound = dc.GetPixel(x, y) == clr;
        });
        return bFound;
    }
    // A notice of a new headline: CNA's first one of 11 December (09:05, about 2330).
    static std::vector<BYTE> Notice()
    {
        std::vector<BYTE> notice(20, 0);
        memcpy(&notice[0], "CNA", 3);
        memcpy(&notice[5], "20261211", 8);
        const INT32 nIndex = 1;
        memcpy(&notice[16], &nIndex, 4);
        return notice;
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CTickDataStage stage;
    CStockKey key;
    CTestTickPane pane;
    CBareHost host;
    std::unique_ptr<CEntitledNewsWnd> pWnd{new CEntitledNewsWnd};
    CEntitledNewsWnd& wnd{*pWnd};
};

TEST_F(NewsWindow, TheHeadlinesFillTheGridNewestFirstUnderTheirTimesWithTheScrollBarBeside)
{
    AddHeadlines(40);
    Open(400, 200);
    ASSERT_TRUE(wnd.GetMergedList() != NULL);
    ASSERT_EQ(40, wnd.GetMergedList()->GetCount());
    CTickHeadlineGrid& grid = wnd.GetGrid();
    EXPECT_EQ(9100, grid.GetDlgCtrlID());
    EXPECT_EQ(9101, wnd.GetScrollBar().GetDlgCtrlID());
    // More headlines than rows: the bar is 15 pixels wide along the right edge, the grid beside it.
    ASSERT_LT(Rows(), 40);
    EXPECT_TRUE(wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(CRect(385, 0, 400, 200), ChildRect(wnd.GetScrollBar()));
    EXPECT_EQ(CRect(0, 0, 385, 200), ChildRect(grid));
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(wnd.GetScrollBar().GetScrollInfo(&si));
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(39, si.nMax);
    EXPECT_EQ((UINT)Rows(), si.nPage);
    EXPECT_EQ(0, si.nPos);
    // Three frozen columns without a header: ">> ", "MM/DD 00:00" and the rest of the width.
    ASSERT_EQ(3, grid.GetColumnCount());
    EXPECT_EQ(0, grid.GetHeaderHeight());
    CFontEntry* pFont = pane.mode.GetFont(0);
    ASSERT_TRUE(pFont != NULL);
    CUIntArray widths;
    grid.GetColumnWidths(widths);
    ASSERT_EQ(3, widths.GetSize());
    EXPECT_EQ((UINT)pFont->GetTextExtent(NULL, ">> ").cx, widths[0]);
    EXPECT_EQ((UINT)pFont->GetTextExtent(NULL, "MM/DD 00:00").cx, widths[1]);
    EXPECT_EQ(385u, widths[0] + widths[1] + widths[2]);
    GridColumn column;
    ASSERT_TRUE(grid.GetColumnInfo(1, &column));
    EXPECT_STREQ("時間", column.strTitle);
    ASSERT_TRUE(grid.GetColumnInfo(2, &column));
    EXPECT_STREQ("標題", column.strTitle);
    // The newest first; ">>" on the selected first item; the rows as many as fit.
    const std::string painted = Painted();
    EXPECT_EQ(0u, painted.find("0\t>>\t12/11 08:59\theadline 00\n1\t\t12/11 08:58\theadline 01\n")) << painted;
    EXPECT_NE(std::string::npos, painted.find("\theadline " + std::string(Rows() - 1 < 10 ? "0" : "") +
                                              std::to_string(Rows() - 1) + "\n"))
        << painted;
    EXPECT_EQ(std::string::npos, painted.find("\theadline " + std::to_string(Rows()) + "\n")) << painted;
}

TEST_F(NewsWindow, RowsAreStripedByItemAndTheSelectedRowIsMarked)
{
    AddHeadlines(12);
    Open(400, 200);
    CTickHeadlineGrid& grid = wnd.GetGrid();
    RECT rc[3];
    for (int r = 0; r < 3; ++r)
        ASSERT_TRUE(grid.GetRowRect(r, &rc[r]));
    const int x = rc[0].right - 3;
    EXPECT_EQ(SceneColor(35), GridPixel(x, (rc[0].top + rc[0].bottom) / 2)) << "the selected item: RefreshBG";
    EXPECT_EQ(SceneColor(59), GridPixel(x, (rc[1].top + rc[1].bottom) / 2)) << "odd item: GridBG2";
    EXPECT_EQ(SceneColor(58), GridPixel(x, (rc[2].top + rc[2].bottom) / 2)) << "even item: GridBG1";
    // Text in colour 21, nothing in the mouse-over colour while no row is hot.
    RECT rcTime;
    ASSERT_TRUE(grid.GetCellRect(1, 1, &rcTime));
    EXPECT_TRUE(GridHasColour(rcTime, SceneColor(21)));
    EXPECT_FALSE(GridHasColour(rcTime, SceneColor(202)));
    // Below the last item the window's background.
    wnd.MoveWindow(0, 0, 400, 400);
    RECT rcLast;
    ASSERT_TRUE(grid.GetRowRect(12, &rcLast));
    EXPECT_EQ(SceneColor(20), GridPixel(x, (rcLast.top + rcLast.bottom) / 2));
}

TEST_F(NewsWindow, AListShorterThanTheRowsHidesScrollBar9101)
{
    AddHeadlines(3);
    Open(400, 200);
    ASSERT_EQ(3, wnd.GetMergedList()->GetCount());
    EXPECT_FALSE(wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(CRect(0, 0, 400, 200), ChildRect(wnd.GetGrid()));
    // Only the filled rows are painted.
    const std::string painted = Painted();
    EXPECT_NE(std::string::npos, painted.find("2\t\t12/11 08:57\theadline 02\n")) << painted;
    EXPECT_EQ(std::string::npos, painted.find("3\t")) << painted;
    // Clicking below the last item changes nothing.
    RECT rc;
    ASSERT_TRUE(wnd.GetGrid().GetCellRect(5, 2, &rc));
    wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 5, rc.top + 2));
    EXPECT_EQ(0, wnd.GetGrid().GetSelectedRow());
    EXPECT_EQ(0, g_nOpened);
}

TEST_F(NewsWindow, InBareFullScreenTheScrollBarLiesOutsideAndTheGridKeepsTheWidth)
{
    host.bBare = TRUE;
    AddHeadlines(40);
    Open(400, 200);
    EXPECT_TRUE(wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(400, ChildRect(wnd.GetScrollBar()).left);
    EXPECT_EQ(CRect(0, 0, 400, 200), ChildRect(wnd.GetGrid()));
}

TEST_F(NewsWindow, ANewHeadlineWhileScrolledDownLeavesTheShownRows)
{
    AddHeadlines(40);
    Open(400, 200);
    const int v = Rows();
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    ASSERT_EQ(v, wnd.GetGrid().GetTopRow());
    const std::string before = Painted();
    ASSERT_NE(std::string::npos, before.find("0\t\t")) << before;
    // The notice's headline (11 December) is the newest: it goes in front of the list.
    wnd.PassAnySymbol();
    // The quote-data manager's cage takes the announced headline before the window hears of it.
    ASSERT_TRUE(SeedAnnouncedHeadline(stage.data->GetNewsCage(), "CNA", "20261211", 1));
    const std::vector<BYTE> notice = Notice();
    wnd.OnDataNotify(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice.data()), TRUE);
    ASSERT_EQ(41, wnd.GetMergedList()->GetCount());
    EXPECT_STREQ("TSMC lifts capital spending plan", TitleAt(0));
    EXPECT_EQ(v + 1, wnd.GetGrid().GetTopRow());
    EXPECT_EQ(before, Painted());
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(wnd.GetScrollBar().GetScrollInfo(&si));
    EXPECT_EQ(40, si.nMax);
    EXPECT_EQ(v + 1, si.nPos);
}

TEST_F(NewsWindow, ANewHeadlineWhileTheFirstRowIsShownBecomesTheFirstRowShown)
{
    AddHeadlines(40);
    Open(400, 200);
    wnd.PassAnySymbol();
    // The quote-data manager's cage takes the announced headline before the window hears of it.
    ASSERT_TRUE(SeedAnnouncedHeadline(stage.data->GetNewsCage(), "CNA", "20261211", 1));
    const std::vector<BYTE> notice = Notice();
    wnd.OnDataNotify(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice.data()), TRUE);
    ASSERT_EQ(41, wnd.GetMergedList()->GetCount());
    EXPECT_EQ(0, wnd.GetGrid().GetTopRow());
    EXPECT_EQ(0u, Painted().find("0\t>>\t12/11 09:05\tTSMC lifts capital spending plan\n1\t\t12/11 08:59\theadline 00\n"));
    // The same notice again adds nothing.
    wnd.OnDataNotify(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice.data()), TRUE);
    EXPECT_EQ(41, wnd.GetMergedList()->GetCount());
}

TEST_F(NewsWindow, AReloadOfTheSameLengthKeepsTheListAndAnotherLengthKeepsTheSelectedHeadline)
{
    AddHeadlines(40);
    Open(400, 200);
    // Select the fourth row by a click, scroll one row down.
    RECT rc;
    ASSERT_TRUE(wnd.GetGrid().GetCellRect(3, 2, &rc));
    wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
    ASSERT_EQ(3, wnd.GetGrid().GetSelectedRow());
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_EQ(1, wnd.GetGrid().GetTopRow());
    CNewsItemList* pList = wnd.GetMergedList();
    for (int nCode : {12, 16, 19})
    {
        wnd.OnDataNotify(CQuoteNotice(nCode, 0), TRUE);
        EXPECT_EQ(pList, wnd.GetMergedList()) << "the same number of headlines: the list stays (" << nCode << ")";
        EXPECT_EQ(1, wnd.GetGrid().GetTopRow()) << nCode;
    }
    // Two newer headlines arrive in the cache: the list is replaced, the view and the selection
    // stay on their headlines.
    CNewsCage* pCage = stage.data->GetNewsCage();
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "100000", "newer one", 1).data()));
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "110000", "newer two", 2).data()));
    wnd.OnDataNotify(CQuoteNotice(KNN_NEWSTICKLIST, 0), TRUE);
    ASSERT_EQ(42, wnd.GetMergedList()->GetCount());
    EXPECT_EQ(3 + 2, wnd.GetGrid().GetSelectedRow());
    EXPECT_STREQ("headline 03", TitleAt(wnd.GetGrid().GetSelectedRow()));
    EXPECT_EQ(1 + 2, wnd.GetGrid().GetTopRow());
    EXPECT_STREQ("headline 01", TitleAt(wnd.GetGrid().GetTopRow()));
    // A notice of another kind leaves everything.
    pList = wnd.GetMergedList();
    wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, 0), TRUE);
    EXPECT_EQ(pList, wnd.GetMergedList());
}

TEST_F(NewsWindow, KeysAndTheScrollBarMoveTheSelectionAndTheView)
{
    AddHeadlines(40);
    Open(400, 200);
    const int v = Rows();
    ASSERT_GE(v, 4);
    const int n = 40;
    auto key = [&](UINT nKey) { wnd.SendMessage(WM_KEYDOWN, nKey, 0); };
    auto bar = [&](UINT nCode, int nPos) { wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, nPos), 0); };
    const struct
    {
        const char* what;
        std::function<void()> act;
        int sel, top;
    } steps[] = {
        {"Down", [&] { key(VK_DOWN); }, 1, 0},
        {"End moves the view to the last page", [&] { key(VK_END); }, 1, n - v},
        {"Home back to the top", [&] { key(VK_HOME); }, 1, 0},
        {"Page Down: a page further, the view from it", [&] { key(VK_NEXT); }, 1 + v, 1 + v},
        {"Page Up: a page back, the view from it", [&] { key(VK_PRIOR); }, 1, 1},
        {"Up from the top row scrolls one row", [&] { key(VK_UP); }, 0, 0},
        {"Up on the first item stays", [&] { key(VK_UP); }, 0, 0},
        {"line down", [&] { bar(SB_LINEDOWN, 0); }, 0, 1},
        {"line up", [&] { bar(SB_LINEUP, 0); }, 0, 0},
        {"line up at the top stays", [&] { bar(SB_LINEUP, 0); }, 0, 0},
        {"page down", [&] { bar(SB_PAGEDOWN, 0); }, 0, v},
        {"page up", [&] { bar(SB_PAGEUP, 0); }, 0, 0},
        {"thumb", [&] { bar(SB_THUMBTRACK, 5); }, 0, 5},
        {"thumb past the end: the last page", [&] { bar(SB_THUMBPOSITION, 100); }, 0, n - v},
        {"Down with the selection above the view: the view starts at it", [&] { key(VK_DOWN); }, 1, 1},
        {"page down near the end: the last page", [&] { bar(SB_PAGEDOWN, 0); bar(SB_PAGEDOWN, 0); bar(SB_PAGEDOWN, 0);
                                                        bar(SB_PAGEDOWN, 0); bar(SB_PAGEDOWN, 0); }, 1, n - v},
        {"Up with the selection above the view: the view starts at it", [&] { key(VK_UP); }, 0, 0},
    };
    for (const auto& s : steps)
    {
        s.act();
        EXPECT_EQ(s.sel, wnd.GetGrid().GetSelectedRow()) << s.what;
        EXPECT_EQ(s.top, wnd.GetGrid().GetTopRow()) << s.what;
        EXPECT_EQ(s.top, wnd.GetScrollBar().GetScrollPos()) << s.what;
    }
    // Down on the bottom row scrolls one row; on the last item it stays.
    for (int i = 0; i < v - 1; ++i)
        key(VK_DOWN);
    ASSERT_EQ(v - 1, wnd.GetGrid().GetSelectedRow());
    ASSERT_EQ(0, wnd.GetGrid().GetTopRow());
    key(VK_DOWN);
    EXPECT_EQ(v, wnd.GetGrid().GetSelectedRow());
    EXPECT_EQ(1, wnd.GetGrid().GetTopRow());
    key(VK_END);
    for (int i = 0; i < n; ++i)
        key(VK_DOWN);
    EXPECT_EQ(n - 1, wnd.GetGrid().GetSelectedRow());
    EXPECT_EQ(n - v, wnd.GetGrid().GetTopRow());
}

TEST_F(NewsWindow, AClickOrEnterOpensTheHeadlineInTheReadingBar)
{
    AddHeadlines(40);
    Open(400, 200);
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    RECT rc;
    ASSERT_TRUE(wnd.GetGrid().GetCellRect(2, 2, &rc));
    wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
    EXPECT_EQ(3, wnd.GetGrid().GetSelectedRow());
    ASSERT_EQ(1, g_nOpened);
    ASSERT_EQ((size_t)NEWS_ITEM_SIZE, g_opened.size());
    EXPECT_STREQ("CNA", reinterpret_cast<const char*>(&g_opened[0]));
    EXPECT_STREQ("20261211", reinterpret_cast<const char*>(&g_opened[5]));
    EXPECT_STREQ("headline 03", reinterpret_cast<const char*>(&g_opened[72]));
    // ">>" moved to the clicked row.
    const std::string painted = Painted();
    EXPECT_NE(std::string::npos, painted.find("2\t>>\t")) << painted;
    EXPECT_NE(std::string::npos, painted.find("0\t\t")) << painted;
    // Enter opens the selected one again; the marker column opens nothing.
    wnd.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(2, g_nOpened);
    ASSERT_TRUE(wnd.GetGrid().GetCellRect(4, 0, &rc));
    wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 1, rc.top + 2));
    EXPECT_EQ(2, g_nOpened);
    EXPECT_EQ(3, wnd.GetGrid().GetSelectedRow());
}

// A title longer than a row keeps (the item's field holds 83 bytes, a row 80) still opens its item.
TEST_F(NewsWindow, AHeadlineWithATitleLongerThanTheRowOpens)
{
    CNewsCage* pCage = stage.data->GetNewsCage();
    std::vector<BYTE> item = CacheItem("20261211", "080000", "", 7);
    const std::string strTitle(NEWS_ITEM_SIZE - 72 - 1, 'T');
    memcpy(&item[72], strTitle.data(), strTitle.size());
    ASSERT_TRUE(SeedCageHeadline(pCage, item.data()));
    Open(400, 200);
    ASSERT_EQ(80, TitleAt(0).GetLength());
    RECT rc;
    ASSERT_TRUE(wnd.GetGrid().GetCellRect(0, 2, &rc));
    wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
    ASSERT_EQ(1, g_nOpened);
    EXPECT_EQ(strTitle, reinterpret_cast<const char*>(&g_opened[72]));
}

TEST_F(NewsWindow, AnOlderStockNewsHeadlineOpensAsANewsRecord)
{
    // The cache holds 11 December (the service's providers, their headlines put aside): the stock
    // news of the days before, up to the 10th, follow its headline.
    CNewsCage* pCage = stage.data->GetNewsCage();
    pCage->ReloadProviders(NULL);
    pCage->ClearItems();
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "090000", "cache headline", 1).data()));
    Open(400, 200);
    CNewsItemList* pList = wnd.GetMergedList();
    ASSERT_TRUE(pList != NULL);
    ASSERT_LE(2, pList->GetCount());
    EXPECT_STREQ("cache headline", TitleAt(0));
    const int nStock = pList->FindFirstBySource(FALSE);
    ASSERT_EQ(1, nStock);
    const CString strTitle = TitleAt(nStock);
    RECT rc;
    ASSERT_TRUE(wnd.GetGrid().GetCellRect(nStock, 1, &rc));
    wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
    ASSERT_EQ(1, g_nOpened);
    EXPECT_STREQ(strTitle, reinterpret_cast<const char*>(&g_opened[72]));
    EXPECT_STREQ("2330", reinterpret_cast<const char*>(&g_opened[22]));
    EXPECT_EQ(8u, strlen(reinterpret_cast<const char*>(&g_opened[5])));
}

TEST_F(NewsWindow, TheItemUnderTheMouseIsUnderlinedAndItsTipShowsTimeAndTitle)
{
    AddHeadlines(12);
    Open(400, 200);
    CTickHeadlineGrid& grid = wnd.GetGrid();
    Painted();
    RECT rcTitle, rcTime;
    ASSERT_TRUE(grid.GetCellRect(1, 2, &rcTitle));
    ASSERT_TRUE(grid.GetCellRect(1, 1, &rcTime));
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.left + 5, rcTitle.top + 3));
    EXPECT_EQ(1, grid.GetHoverItem());
    // The hot row's text in colour 202, a line in colour 21 along the bottom of the time cell.
    EXPECT_TRUE(GridHasColour(CRect(rcTime.left, rcTime.top, rcTime.right, rcTime.bottom - 1), SceneColor(202)));
    EXPECT_EQ(SceneColor(21), GridPixel(rcTime.left + 2, rcTime.bottom - 1));
    EXPECT_EQ(SceneColor(21), GridPixel(rcTitle.left + 4, rcTitle.bottom - 1));
    EXPECT_NE(SceneColor(21), GridPixel(rcTitle.right - 4, rcTitle.bottom - 1)) << "only under the title's extent";
    EXPECT_STREQ("12/11 08:58 headline 01", grid.GetRowTip(1));
    EXPECT_TRUE(grid.GetRowTip(12).IsEmpty());
    // Right of the title's extent nothing is hot; the mouse leaving ends the hot row.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.right - 4, rcTitle.top + 3));
    EXPECT_EQ(-1, grid.GetHoverItem());
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTime.left + 4, rcTime.top + 3));
    EXPECT_EQ(1, grid.GetHoverItem());
    grid.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, grid.GetHoverItem());
}

TEST_F(NewsWindow, GrowingTheWindowPastTheEndPullsTheViewUp)
{
    AddHeadlines(40);
    Open(400, 200);
    wnd.SendMessage(WM_KEYDOWN, VK_END, 0);
    ASSERT_EQ(40 - Rows(), wnd.GetGrid().GetTopRow());
    wnd.MoveWindow(0, 0, 400, 500);
    const int v = Rows();
    ASSERT_LT(v, 40);
    EXPECT_EQ(40 - v, wnd.GetGrid().GetTopRow());
    EXPECT_NE(std::string::npos, Painted().find("\theadline 39\n"));
    // Tall enough for all: the first item at the top and no scroll bar.
    wnd.MoveWindow(0, 0, 400, 1200);
    EXPECT_EQ(0, wnd.GetGrid().GetTopRow());
    EXPECT_FALSE(wnd.GetScrollBar().IsWindowVisible());
}

TEST_F(NewsWindow, RefreshEmptiesTheListUntilTheNextRebuild)
{
    AddHeadlines(40);
    Open(400, 200);
    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    ASSERT_NE(0, wnd.GetGrid().GetTopRow());
    wnd.RefreshNow();
    ASSERT_TRUE(wnd.GetMergedList() != NULL);
    EXPECT_EQ(0, wnd.GetMergedList()->GetCount());
    EXPECT_EQ(0, wnd.GetGrid().GetTopRow());
    EXPECT_EQ(0, wnd.GetGrid().GetSelectedRow());
    EXPECT_FALSE(wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(std::string(), Painted());
    // A new news day rebuilds it: the refresh read the service's providers again (their own
    // headlines put aside here), so the stock news of the days before follow.
    stage.data->GetNewsCage()->ClearItems();
    AddHeadlines(40);
    wnd.OnDataNotify(CQuoteNotice(KNN_NEWSSUNRISE, 0), TRUE);
    EXPECT_EQ(40, wnd.GetMergedList()->FindFirstBySource(FALSE));
    EXPECT_LT(40, wnd.GetMergedList()->GetCount());
}

TEST_F(NewsWindow, ThePrintedPictureHoldsTheRowsAndTheScrollBar)
{
    AddHeadlines(40);
    Open(400, 200);
    const CString strText = wnd.GetPaintedText();
    EXPECT_NE(-1, strText.Find("headline 00\n")) << (LPCSTR)strText;
    EXPECT_NE(-1, strText.Find("12/11 08:59\n")) << (LPCSTR)strText;
    // Drawn at twice the scale the bar lands at twice its offset.
    CClientDC dcWnd(&wnd);
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcWnd));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcWnd, 400, 200));
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 400, 200, RGB(1, 2, 3));
    wnd.PrintDraw(&dc, 1);
    EXPECT_NE(SceneColor(20), dc.GetPixel(392, 100)) << "the bar";
    EXPECT_NE(RGB(1, 2, 3), dc.GetPixel(392, 100));
    EXPECT_EQ(SceneColor(35), dc.GetPixel(380, 5)) << "the selected row";
    dc.SelectObject(pOld);
}

TEST_F(NewsWindow, AColourChangeGivesTheScrollBarTheSchemesStyle)
{
    AddHeadlines(40);
    Open(400, 200);
    SceneColors().SetPresetIndex(2);
    wnd.OnColorsChanged();
    EXPECT_EQ(2, wnd.GetScrollBar().GetColorStyle());
    SceneColors().SetPresetIndex(0);
    wnd.OnColorsChanged();
    EXPECT_EQ(0, wnd.GetScrollBar().GetColorStyle());
}

} // namespace

namespace {

TEST_F(NewsWindow, FortyItemsInEightRowsPageDownJumpToTheEndAndScrollToAPosition)
{
    AddHeadlines(40);
    Open(400, 200);
    CTickHeadlineGrid& grid = wnd.GetGrid();
    // Eight rows exactly.
    const int h = 8 * grid.GetRowHeight();
    wnd.MoveWindow(0, 0, 400, h);
    for (int cy = h; Rows() > 8 && cy > 0; --cy)
        wnd.MoveWindow(0, 0, 400, cy);
    for (int cy = h; Rows() < 8 && cy < 2 * h; ++cy)
        wnd.MoveWindow(0, 0, 400, cy);
    ASSERT_EQ(8, Rows());
    ASSERT_EQ(40, grid.GetItemCount());
    grid.Navigate(CHeadlineGrid::ActFirst);
    for (int i = 0; i < 30; ++i)
        grid.Navigate(CHeadlineGrid::ActDown);
    ASSERT_EQ(30, grid.GetSelectedRow());
    // Page down from 30: the selection 38, the view the last full page 32-39.
    grid.Navigate(CHeadlineGrid::ActPageDown);
    EXPECT_EQ(38, grid.GetSelectedRow());
    EXPECT_EQ(32, grid.GetTopRow());
    EXPECT_EQ(8, grid.GetRemainingCount());
    grid.Navigate(CHeadlineGrid::ActFirst);
    EXPECT_EQ(0, grid.GetTopRow());
    EXPECT_EQ(40, grid.GetRemainingCount());
    grid.Navigate(CHeadlineGrid::ActLast);
    EXPECT_EQ(32, grid.GetTopRow()) << "end: the first item 32";
    grid.Navigate(CHeadlineGrid::ActFirst);
    grid.Navigate(CHeadlineGrid::ActScrollTo, 35);
    EXPECT_EQ(32, grid.GetTopRow()) << "a position past the last page: 32";
    grid.Navigate(CHeadlineGrid::ActScrollTo, 7);
    EXPECT_EQ(7, grid.GetTopRow());
    EXPECT_EQ(38, grid.GetSelectedRow()) << "the view moves, the selection stays";
}

TEST_F(NewsWindow, TheSelectedRowIsFilledWithTheRefreshColourOthersByItemParity)
{
    AddHeadlines(6);
    Open(400, 200);
    CTickHeadlineGrid& grid = wnd.GetGrid();
    grid.Navigate(CHeadlineGrid::ActDown);
    ASSERT_EQ(1, grid.GetSelectedRow());
    const int r = grid.GetRowHeight();
    // Column 0's right part holds ">>" only on the selected row: the far left pixel is background.
    EXPECT_EQ(SceneColor(58), GridPixel(1, r / 2));
    EXPECT_EQ(SceneColor(35), GridPixel(1, r + r / 2));
    EXPECT_EQ(SceneColor(58), GridPixel(1, 2 * r + r / 2));
    EXPECT_EQ(SceneColor(59), GridPixel(1, 3 * r + r / 2));
}

TEST(HeadlineTips, TheTipFitsTheEightyCharacterBufferWithoutSplittingADoubleByteCharacter)
{
    // 78 single bytes, then a Big5 character: it would need bytes 79 and 80, so it stays out.
    CString strText(CString('a', 78));
    strText += "\xb7\x73\xbb\x44"; // two Big5 characters
    char sz[80];
    memset(sz, 'X', sizeof(sz));
    CHeadlineGrid::CopyTipText(sz, (int)sizeof(sz), strText);
    EXPECT_EQ(78u, strlen(sz));
    // 77 single bytes: the first Big5 character fits whole (79 bytes).
    CString strFits(CString('a', 77));
    strFits += "\xb7\x73\xbb\x44";
    CHeadlineGrid::CopyTipText(sz, (int)sizeof(sz), strFits);
    EXPECT_EQ(79u, strlen(sz));
    EXPECT_STREQ((LPCSTR)strFits.Left(79), sz);
    // A short text is copied whole; a long single-byte text keeps 79 bytes and the zero.
    CHeadlineGrid::CopyTipText(sz, (int)sizeof(sz), "12/11 08:59 headline");
    EXPECT_STREQ("12/11 08:59 headline", sz);
    CHeadlineGrid::CopyTipText(sz, (int)sizeof(sz), CString('b', 200));
    EXPECT_EQ(79u, strlen(sz));
}


TEST_F(NewsWindow, ALongTipIsCutToTheBufferBeforeADoubleByteCharacter)
{
    // Time "12/11 08:59 " (12 bytes), then 66 single bytes and Big5 characters.
    CString strTitle(CString('t', 66));
    for (int i = 0; i < 6; ++i)
        strTitle += "\xb7\x73";
    CNewsCage* pCage = stage.data->GetNewsCage();
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "085900", strTitle, 100).data()));
    Open(400, 200);
    CTickHeadlineGrid& grid = wnd.GetGrid();
    ASSERT_EQ(1, grid.GetItemCount());
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = grid.m_hWnd;
    info.hdr.idFrom = CTickHoverGridWnd::TipBase;
    info.hdr.code = TTN_NEEDTEXTA;
    memset(info.szText, 'X', sizeof(info.szText));
    EXPECT_TRUE(grid.SendMessage(WM_NOTIFY, 0, (LPARAM)&info) != 0 || info.lpszText == info.szText);
    ASSERT_EQ(info.szText, info.lpszText);
    // 12 + 66 = 78 bytes; the next character needs two more: 78 bytes and the zero.
    EXPECT_EQ(78u, strlen(info.szText));
    EXPECT_EQ(0, strncmp(info.szText, "12/11 08:59 tttt", 16)) << info.szText;
    NMTTDISPINFOW wide = {};
    wide.hdr = info.hdr;
    wide.hdr.code = TTN_NEEDTEXTW;
    grid.SendMessage(WM_NOTIFY, 0, (LPARAM)&wide);
    ASSERT_EQ(wide.szText, wide.lpszText);
    EXPECT_EQ(78u, wcslen(wide.szText));
}

} // namespace
