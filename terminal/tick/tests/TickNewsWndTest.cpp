// The headline window's 31 days: the news cache serves the days from its earliest date, the
// older stock news the rest, and the day before a date.
#include "TickNewsWnd.h"

#include "AppGlobals.h"
#include "TickDataStage.h"
#include "NewsCache.h"
#include "NewsItemList.h"
#include "QuoteDataMgr.h"
#include "TickTestPane.h"
#include "ovStock.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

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
        m_filter.m_arrProviders.RemoveAll();
        m_filter.m_arrProviders.Add("CNA");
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
        ovStockSetFeed(&feed);
        AddTickSymbol(feed, "2330", 1);
        // Trading on 11 December (the day's time at 23:59:59, UTC+8).
        reinterpret_cast<RTHeader2*>(&feed.quotes["2330"][0])->p.nTradingDate = 1797004799;
        ASSERT_TRUE(stage.Start());
        ASSERT_TRUE(key.Setup("2330", 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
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
        std::vector<BYTE> item(NEWS_ITEM_SIZE, 0);
        memcpy(&item[0], "CNA", 3);
        memcpy(&item[5], "20261211", 8);
        memcpy(&item[14], time, 6);
        memcpy(&item[22], "2330", 4);
        memcpy(&item[56], &seq, 2);
        strncpy(reinterpret_cast<char*>(&item[72]), title, 80);
        return item;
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
    // The cache holds 11 December only: the stock news ends on the 10th.
    stage.data->GetNewsCage()->AddProvider("CNA", "cna", 20261211, 20261211);
    stage.data->GetNewsCage()->AddItem("CNA", Item("120000", "later", 7).data());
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
    // Without entitled providers the cache part lists nothing; the older stock news follow.
    ASSERT_EQ(wnd->GetStockNewsList()->GetCount(), pList->GetCount());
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
    stage.data->GetNewsCage()->AddProvider("CNA", "cna", 20261211, 20261211);
    stage.data->GetNewsCage()->AddItem("CNA", Item("120000", "later", 7).data());
    stage.data->GetNewsCage()->AddItem("CNA", Item("080000", "earlier", 8).data());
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
    EXPECT_EQ(1, wnd->AddNotifiedItem(notice));
    titles = Titles();
    ASSERT_EQ(nBefore + 1, titles.size());
    EXPECT_EQ("later", titles[0]);
    EXPECT_EQ("TSMC lifts capital spending plan", titles[1]);
    EXPECT_EQ("earlier", titles[2]);
    EXPECT_EQ(0, wnd->AddNotifiedItem(notice)) << "already listed";
    EXPECT_EQ(nBefore + 1, Titles().size());
}

} // namespace
