// The stock-key cache, the stock news cache and the news item lists.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NewsCache.h"
#include "NewsCage.h"
#include "NewsItemList.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "StockKeyCache.h"
#include "AppGlobals.h"
#include "ovStock.h"

namespace {
// Installs a quote-data manager as the program's one instance for a test.
class CQuoteDataScope
{
public:
    CQuoteDataScope() : m_pSaved(GetQuoteDataMgr()) { SwapQuoteDataMgr(&m_mgr); }
    ~CQuoteDataScope() { SwapQuoteDataMgr(m_pSaved); }
    CQuoteDataMgr m_mgr;

private:
    CQuoteDataMgr* m_pSaved;
};

// A general news item as the client library gives it (156 bytes).
std::vector<BYTE> NewsItem(const char* provider, const char* date, const char* time, const char* title, INT16 seq)
{
    std::vector<BYTE> item(NEWS_ITEM_SIZE, 0);
    strncpy(reinterpret_cast<char*>(&item[0]), provider, 4);
    strncpy(reinterpret_cast<char*>(&item[5]), date, 8);
    strncpy(reinterpret_cast<char*>(&item[14]), time, 6);
    item[21] = 'K';
    strncpy(reinterpret_cast<char*>(&item[22]), "category", 32);
    memcpy(&item[56], &seq, 2);
    const INT16 s58 = 58;
    const INT32 i60 = 60;
    const INT16 s64 = 64;
    const INT32 i68 = 68;
    memcpy(&item[58], &s58, 2);
    memcpy(&item[60], &i60, 4);
    memcpy(&item[64], &s64, 2);
    memcpy(&item[68], &i68, 4);
    strncpy(reinterpret_cast<char*>(&item[72]), title, 80);
    return item;
}

void AddNews(CNewsCage& cage, int n, const char* prefix)
{
    for (int i = 0; i < n; ++i) {
        char title[32];
        sprintf(title, "%s %d", prefix, i);
        cage.AddItem("CNA", NewsItem("CNA", "20260105", "093000", title, (INT16)i).data());
    }
}

std::string Text(const BYTE* row, int offset) { return reinterpret_cast<const char*>(row + offset); }
}

TEST(StockKeyCache, OneKeyPerSymbolFoundByIDOrName)
{
    CQuoteDataScope scope;
    CStockKeyCache cache;
    CStockKey* pKey = cache.GetOrCreate("2330.TW");
    ASSERT_TRUE(pKey != NULL);
    EXPECT_EQ(pKey, cache.GetOrCreate("2330.TW"));
    EXPECT_EQ(1, cache.GetCount());
    // The library names the symbol by its ID here: a name that is not cached but equals a
    // cached ID gives that key; it never creates one.
    EXPECT_EQ(pKey, cache.FindByName("2330.TW"));
    EXPECT_TRUE(cache.FindByName("2317.TW") == NULL);
    EXPECT_EQ(1, cache.GetCount());

    // Without the client library the ID is used as it is.
    EXPECT_EQ(pKey, cache.Get("2330.TW"));

    EXPECT_TRUE(cache.Remove("9999.TW"));
    EXPECT_EQ(1, cache.GetCount());
    EXPECT_TRUE(cache.Remove("2330.TW"));
    EXPECT_EQ(0, cache.GetCount());
    EXPECT_TRUE(cache.FindByName("2330.TW") == NULL);
    EXPECT_TRUE(cache.GetOrCreate("") == NULL);
}

TEST(StockKeyCache, NothingWithoutAQuoteDataManager)
{
    CQuoteDataMgr* pSaved = GetQuoteDataMgr();
    SwapQuoteDataMgr(NULL);
    CStockKeyCache cache;
    EXPECT_TRUE(cache.GetOrCreate("2330.TW") == NULL);
    SwapQuoteDataMgr(pSaved);
}

TEST(NewsCache, BadArgumentsOrNoHandleLeaveItClosed)
{
    struct Case { const char* id; const char* date; int days; } cases[] = {
        {"2330.TW", "20260105", 0}, {"2330.TW", "20260105", -3}, {NULL, "20260105", 3},
        {"", "20260105", 3},        {"2330.TW", NULL, 3},        {"2330.TW", "", 3},
        // Valid, but there is no market-data connection in this process.
        {"2330.TW", "20260105", 3},
    };
    for (const Case& c : cases) {
        CNewsCache cache;
        EXPECT_FALSE(cache.Open(c.id, c.date, c.days));
        EXPECT_FALSE(cache.IsOpen());
        EXPECT_EQ(0, cache.GetDays());
        EXPECT_EQ(0, cache.GetCount());
    }
    CNewsCache cache;
    BYTE h[STOCK_NEWS_HEADLINE_SIZE];
    EXPECT_FALSE(cache.GetItem(0, h));
    EXPECT_EQ(-1, cache.Find(h));
    CNewsCache other;
    EXPECT_TRUE(cache.IsEqual(other));

    CQuoteDataScope scope;
    CNewsCache* pCache = NULL;
    EXPECT_FALSE(scope.m_mgr.CreateStockNewsCache("2330.TW", "20260105", 0, &pCache));
    EXPECT_TRUE(pCache == NULL);
}

TEST(NewsItemList, RowsFromGeneralNewsCarryTheItemFields)
{
    CNewsCage cage;
    AddNews(cage, 2, "title");
    CNewsList list;
    list.Attach(&cage);
    CNewsItemList rows;
    ASSERT_TRUE(rows.FillFromNews(&list));
    ASSERT_EQ(2, rows.GetCount());
    BYTE row[NEWS_ROW_SIZE];
    ASSERT_TRUE(rows.GetAt(1, row));
    EXPECT_EQ("", Text(row, 0));
    EXPECT_EQ("CNA", Text(row, 16));
    EXPECT_EQ("20260105", Text(row, 21));
    EXPECT_EQ("093000", Text(row, 30));
    EXPECT_EQ("title 1", Text(row, 37));
    EXPECT_EQ('K', row[118]);
    EXPECT_EQ("category", Text(row, 119));
    INT16 s;
    INT32 i;
    memcpy(&s, row + 152, 2);
    EXPECT_EQ(1, s);
    memcpy(&s, row + 154, 2);
    EXPECT_EQ(58, s);
    memcpy(&i, row + 156, 4);
    EXPECT_EQ(60, i);
    memcpy(&s, row + 160, 2);
    EXPECT_EQ(64, s);
    memcpy(&i, row + 164, 4);
    EXPECT_EQ(68, i);
    memcpy(&s, row + 168, 2);
    EXPECT_EQ(CNewsItemList::kSourceGeneral, s);

    EXPECT_FALSE(rows.GetAt(2, row));
    EXPECT_FALSE(rows.GetAt(-1, row));
    EXPECT_FALSE(rows.GetAt(0, NULL));
    EXPECT_EQ(1, rows.Find(row));
    row[37] = 'X';
    EXPECT_EQ(-1, rows.Find(row));

    // Rows of general news only: no stock-news row.
    EXPECT_EQ(-1, rows.FindFirstBySource(FALSE));
    EXPECT_EQ(0, rows.FindFirstBySource(TRUE));
    EXPECT_FALSE(rows.FillFromStockNews(NULL));
    EXPECT_FALSE(rows.FillFromNews(NULL));
}

TEST(NewsItemList, InsertPutsTheFirstItemsInFront)
{
    CNewsCage cage;
    AddNews(cage, 1, "old");
    CNewsList oldList;
    oldList.Attach(&cage);
    CNewsItemList rows;
    ASSERT_TRUE(rows.FillFromNews(&oldList));

    CNewsCage two;
    AddNews(two, 2, "two");
    CNewsList twoList;
    twoList.Attach(&two);
    EXPECT_FALSE(rows.InsertFromNews(&twoList, 3));
    EXPECT_EQ(1, rows.GetCount());

    CNewsCage five;
    AddNews(five, 5, "new");
    CNewsList fiveList;
    fiveList.Attach(&five);
    ASSERT_TRUE(rows.InsertFromNews(&fiveList, 3));
    ASSERT_EQ(4, rows.GetCount());
    const char* expected[] = {"new 0", "new 1", "new 2", "old 0"};
    for (int i = 0; i < 4; ++i) {
        BYTE row[NEWS_ROW_SIZE];
        ASSERT_TRUE(rows.GetAt(i, row));
        EXPECT_EQ(expected[i], Text(row, 37));
    }
    rows.Clear();
    EXPECT_EQ(0, rows.GetCount());
}

TEST(NewsCage, ItemsByKeyAndProviders)
{
    CNewsCage cage;
    cage.AddProvider("CNA", "a", 0, 0);
    AddNews(cage, 2, "x");
    cage.AddItem("OTHER", NewsItem("CNA", "20251230", "100000", "y", 9).data());
    EXPECT_EQ(3, cage.GetItemCount());
    // Stored items widen their provider's dates.
    CString strDate;
    EXPECT_TRUE(cage.GetFirstDate(strDate));
    EXPECT_EQ(CString("20251230"), strDate);
    EXPECT_TRUE(cage.GetLastDate(strDate));
    EXPECT_EQ(CString("20260105"), strDate);
    cage.RemoveItems("CNA");
    EXPECT_EQ(1, cage.GetItemCount());
    cage.RemoveProviders(NULL);
    EXPECT_EQ(0, cage.GetItemCount());
    EXPECT_EQ(0, cage.GetProviderCount());
}
