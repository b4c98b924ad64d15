// The stock-key cache, the stock news cache and the news item lists.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <KNProxyApi.h>

#include "MarketDataInProcess.h"
#include "NewsCache.h"
#include "NewsCage.h"
#include "NewsItemList.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "StockKeyCache.h"
#include "AppGlobals.h"
#include "ovStock.h"

// Allocation failure on demand, for this test program's operator new: on the armed thread the
// n-th allocation fails (null from the nothrow form, std::bad_alloc otherwise), and the blocks
// allocated there stay listed until they are freed.
namespace {
struct AllocWatch
{
    volatile DWORD dwThread = 0;
    int nFailAt = 0;     // allocations until the failing one; 0: none fails
    bool bFailed = false;
    void* live[512];
    int nLive = 0;
};
AllocWatch g_alloc;

bool OnWatchedThread()
{
    return g_alloc.dwThread != 0 && g_alloc.dwThread == ::GetCurrentThreadId();
}

void* Allocate(size_t n, bool bThrow)
{
    if (OnWatchedThread() && g_alloc.nFailAt > 0 && --g_alloc.nFailAt == 0) {
        g_alloc.bFailed = true;
        if (bThrow)
            throw std::bad_alloc();
        return NULL;
    }
    void* p = malloc(n != 0 ? n : 1);
    if (p == NULL) {
        if (bThrow)
            throw std::bad_alloc();
        return NULL;
    }
    if (OnWatchedThread() && g_alloc.nLive < (int)(sizeof(g_alloc.live) / sizeof(g_alloc.live[0])))
        g_alloc.live[g_alloc.nLive++] = p;
    return p;
}

void Release(void* p)
{
    if (p == NULL)
        return;
    if (OnWatchedThread()) {
        for (int i = 0; i < g_alloc.nLive; ++i) {
            if (g_alloc.live[i] == p) {
                g_alloc.live[i] = g_alloc.live[--g_alloc.nLive];
                break;
            }
        }
    }
    free(p);
}

// Arms the failure of the n-th allocation of this thread; blocks are watched until the end.
class CAllocFailure
{
public:
    explicit CAllocFailure(int n)
    {
        g_alloc.nFailAt = n;
        g_alloc.bFailed = false;
        g_alloc.nLive = 0;
        g_alloc.dwThread = ::GetCurrentThreadId();
    }
    ~CAllocFailure() { g_alloc.dwThread = 0; }
    // No further failure; blocks stay watched.
    bool Disarm()
    {
        g_alloc.nFailAt = 0;
        return g_alloc.bFailed;
    }
    int GetLiveCount() const { return g_alloc.nLive; }
};
}

void* operator new(size_t n) { return Allocate(n, true); }
void* operator new[](size_t n) { return Allocate(n, true); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n, false); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n, false); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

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

// Every allocation of storing a new key made to fail in turn: nothing is thrown, the key is
// not kept and nothing allocated stays behind; then the key is stored.
TEST(StockKeyCache, AFailedAllocationThrowsNothingAndLeaksNothing)
{
    CQuoteDataScope scope;
    CStockKeyCache cache;
    // Once through first: the library's tables have their room before blocks are watched.
    const char* ids[] = {"2330.TW", "2317.TW", "1101.TW", "2454.TW"};
    for (const char* id : ids)
        ASSERT_TRUE(cache.GetOrCreate(id) != NULL);
    cache.RemoveAll();

    int nFailed = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100);
        CAllocFailure failure(n);
        CStockKey* pKey = NULL;
        bool bThrew = false;
        try {
            pKey = cache.GetOrCreate("2330.TW");
        } catch (...) {
            bThrew = true;
        }
        const bool bFailed = failure.Disarm();
        EXPECT_FALSE(bThrew) << "allocation " << n;
        if (bFailed) {
            ++nFailed;
            EXPECT_TRUE(pKey == NULL) << "allocation " << n;
            EXPECT_EQ(0, cache.GetCount()) << "allocation " << n;
            EXPECT_EQ(0, cache.GetNameCount()) << "allocation " << n;
        } else {
            EXPECT_TRUE(pKey != NULL);
            EXPECT_EQ(1, cache.GetCount());
            EXPECT_EQ(1, cache.GetNameCount());
        }
        cache.RemoveAll();
        EXPECT_EQ(0, failure.GetLiveCount()) << "allocation " << n << " failed: blocks left";
        if (!bFailed)
            break;
    }
    // The key itself and the blocks of both maps.
    EXPECT_GE(nFailed, 3);
}

// A key whose name is not its ID (the library trims the ID it names the key by) is found by
// that name, and Remove drops the name entry with the key.
TEST(StockKeyCache, RemoveDropsTheNameEntry)
{
    CQuoteDataScope scope;
    CStockKeyCache cache;
    CStockKey* pKey = cache.GetOrCreate(" 2330.TW ");
    ASSERT_TRUE(pKey != NULL);
    ASSERT_EQ(CString("2330.TW"), pKey->GetName());
    CStockKey* pOther = cache.GetOrCreate("2317.TW");
    ASSERT_TRUE(pOther != NULL);
    EXPECT_EQ(pKey, cache.FindByName("2330.TW"));
    EXPECT_EQ(2, cache.GetNameCount());

    EXPECT_TRUE(cache.Remove(" 2330.TW "));
    EXPECT_EQ(1, cache.GetCount());
    EXPECT_EQ(1, cache.GetNameCount());
    EXPECT_TRUE(cache.FindByName("2330.TW") == NULL);
    EXPECT_EQ(pOther, cache.FindByName("2317.TW"));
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

// The stock news of the history stand-in (its fixture news files) through the market-data
// object served in this process: the cache holds the symbol's headlines, and each becomes a
// stock-news row.
TEST(NewsCache, StockNewsOfTheHistoryStandInBecomeRows)
{
    CMarketDataInProcess object;
    ASSERT_TRUE(object.Start());
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_EQ(1, KNSInit(hWnd, 1, GetInternalName(), object.GetProgId(), 3));
    {
        CQuoteDataScope scope;
        CNewsCache* pCache = NULL;
        ASSERT_TRUE(scope.m_mgr.CreateStockNewsCache("2330", "20261211", 3, &pCache));
        ASSERT_TRUE(pCache != NULL);
        EXPECT_TRUE(pCache->IsOpen());
        EXPECT_EQ(3, pCache->GetDays());
        // Newest day first: CNA of 11 December, then UDN of 10 December.
        ASSERT_EQ(2, pCache->GetCount());
        BYTE h[STOCK_NEWS_HEADLINE_SIZE];
        ASSERT_TRUE(pCache->GetItem(0, h));
        EXPECT_EQ(0, pCache->Find(h));

        CNewsItemList rows;
        ASSERT_TRUE(rows.FillFromStockNews(pCache));
        ASSERT_EQ(2, rows.GetCount());
        struct Expected { const char* provider; const char* date; const char* time; const char* title; } expected[] = {
            {"CNA", "20261211", "090500", "TSMC lifts capital spending plan"},
            {"UDN", "20261210", "083000", "Foundry prices hold steady"},
        };
        for (int i = 0; i < 2; ++i) {
            BYTE row[NEWS_ROW_SIZE];
            ASSERT_TRUE(rows.GetAt(i, row));
            EXPECT_EQ("2330", Text(row, 0)) << i;
            EXPECT_EQ(expected[i].provider, Text(row, 16)) << i;
            EXPECT_EQ(expected[i].date, Text(row, 21)) << i;
            EXPECT_EQ(expected[i].time, Text(row, 30)) << i;
            EXPECT_EQ(expected[i].title, Text(row, 37)) << i;
            EXPECT_EQ(0, row[118]) << i;
            INT16 s;
            memcpy(&s, row + 152, 2);
            EXPECT_EQ(1, s) << i;    // first item of its provider's day
            memcpy(&s, row + 168, 2);
            EXPECT_EQ(CNewsItemList::kSourceStock, s) << i;
            EXPECT_EQ(i, rows.Find(row));
        }
        EXPECT_EQ(0, rows.FindFirstBySource(FALSE));
        EXPECT_EQ(-1, rows.FindFirstBySource(TRUE));

        // A second cache on the same news holds the same headlines.
        CNewsCache other;
        ASSERT_TRUE(other.Open("2330", "20261211", 3));
        EXPECT_TRUE(pCache->IsEqual(other));
        other.Close();
        EXPECT_FALSE(other.IsOpen());
        EXPECT_EQ(0, other.GetCount());
        delete pCache;
        // A symbol the history does not know gives no cache.
        CNewsCache none;
        EXPECT_FALSE(none.Open("NOSUCH", "20261211", 3));
    }
    KNSFini();
    ::DestroyWindow(hWnd);
    object.Stop();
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

namespace {
struct CIDStock : CStockAttr
{
    explicit CIDStock(const char* pszID) { m_strID = pszID; }
};

// An item of provider CNA whose text field names the given words.
std::vector<BYTE> NewsAbout(const char* words, const char* date, const char* time, const char* title, INT16 seq)
{
    std::vector<BYTE> item = NewsItem("CNA", date, time, title, seq);
    memset(&item[22], 0, 33);
    strncpy(reinterpret_cast<char*>(&item[22]), words, 32);
    return item;
}

std::vector<std::string> Titles(const CNewsList& list)
{
    std::vector<std::string> titles;
    for (int i = 0; i < list.GetCount(); ++i) {
        BYTE item[NEWS_ITEM_SIZE];
        if (list.GetAt(i, item))
            titles.push_back(Text(item, 72));
    }
    return titles;
}
}

TEST(NewsList, TheSymbolCodesAreTheIDWithAndWithoutItsMarket)
{
    struct Case { const char* id; std::vector<std::string> codes; } cases[] = {
        {"2330.TW", {"2330", "2330.TW"}}, {"TXF1", {"TXF1"}}, {"", {}},
    };
    for (const auto& c : cases) {
        CIDStock stock(c.id);
        CStringArray codes;
        codes.Add("stale");
        EXPECT_EQ(!c.codes.empty(), !!CNewsList::CollectSymbols(NULL, &stock, codes)) << c.id;
        std::vector<std::string> got;
        for (INT_PTR i = 0; i < codes.GetSize(); ++i)
            got.push_back((LPCSTR)codes[i]);
        EXPECT_EQ(c.codes, got) << c.id;
    }
    CStringArray codes;
    EXPECT_FALSE(CNewsList::CollectSymbols(NULL, NULL, codes));
}

TEST(NewsList, TheFilterPassesEntitledProvidersAndOnlyWhatItsSwitchesAllow)
{
    CNewsFilter filter;
    EXPECT_FALSE(filter.GetFilterBySymbol());
    EXPECT_FALSE(filter.GetFilterByDate());
    filter.m_arrProviders.Add("CNA");
    CStringArray codes;
    codes.Add("2330");
    codes.Add("2330.TW");
    CStringArray other;
    other.Add("TSM");
    struct Case { const char* provider; const char* words; const char* date; BOOL bySymbol, byDate; bool passes; } cases[] = {
        {"CNA", "misc", "20260101", FALSE, FALSE, true},
        {"UDN", "2330", "20261205", FALSE, FALSE, false},     // not entitled
        {"CNA", "misc", "20261205", TRUE, FALSE, false},
        {"CNA", "2317 2330", "20261205", TRUE, FALSE, true},
        {"CNA", "23301", "20261205", TRUE, FALSE, false},     // a longer code is another symbol
        {"CNA", "2330.TW", "20261205", TRUE, FALSE, true},
        {"CNA", "TSM", "20261205", TRUE, FALSE, true},        // other codes count too
        {"CNA", "2330", "20261130", TRUE, TRUE, false},       // before the window
        {"CNA", "2330", "20261201", TRUE, TRUE, true},
        {"CNA", "2330", "20261211", TRUE, TRUE, true},
        {"CNA", "2330", "20261212", TRUE, TRUE, false},       // after it
    };
    for (const auto& c : cases) {
        std::vector<BYTE> item = NewsAbout(c.words, c.date, "090000", "t", 1);
        memset(&item[0], 0, 5);
        strncpy(reinterpret_cast<char*>(&item[0]), c.provider, 4);
        filter.SetFilterBySymbol(c.bySymbol);
        filter.SetFilterByDate(c.byDate);
        EXPECT_EQ(c.passes, !!filter.Passes(item.data(), &codes, &other, "20261201", "20261211"))
            << c.provider << " " << c.words << " " << c.date;
    }
    // An empty date leaves that end open.
    filter.SetFilterByDate(TRUE);
    EXPECT_TRUE(filter.Passes(NewsAbout("2330", "20250101", "090000", "t", 1).data(), &codes, NULL, "", "20261211"));
    EXPECT_FALSE(filter.Passes(NULL, &codes, NULL, "", ""));
}

TEST(NewsList, BuildKeepsTheSymbolsItemsOfTheWindowNewestFirst)
{
    CNewsCage cage;
    cage.AddItem("CNA", NewsAbout("2330", "20261210", "090000", "b", 1).data());
    cage.AddItem("CNA", NewsAbout("2317", "20261210", "100000", "other symbol", 2).data());
    cage.AddItem("CNA", NewsAbout("2330", "20261211", "083000", "c", 3).data());
    cage.AddItem("CNA", NewsAbout("2330", "20261210", "090000", "a", 4).data());
    cage.AddItem("CNA", NewsAbout("2330", "20261101", "090000", "too old", 5).data());
    cage.AddItem("CNA", NewsAbout("2330", "20261210", "090000", "b", 6).data());
    CNewsList list;
    list.Attach(&cage);
    EXPECT_EQ(6, list.GetCount()) << "all the registry's items before a build";
    CNewsFilter filter;
    filter.m_arrProviders.Add("CNA");
    filter.SetFilterBySymbol(TRUE);
    filter.SetFilterByDate(TRUE);
    CStringArray codes;
    codes.Add("2330");
    ASSERT_TRUE(list.Build(&filter, &codes, NULL, "20261201", "20261211", -1));
    EXPECT_EQ((std::vector<std::string>{"c", "b", "b", "a"}), Titles(list));
    BYTE item[NEWS_ITEM_SIZE];
    ASSERT_TRUE(list.GetAt(1, item));
    INT16 seq = 0;
    memcpy(&seq, item + 56, 2);
    EXPECT_EQ(6, seq) << "same time and headline: the higher sequence first";
    ASSERT_TRUE(list.Build(&filter, &codes, NULL, "20261201", "20261211", 2));
    EXPECT_EQ((std::vector<std::string>{"c", "b"}), Titles(list));
    EXPECT_FALSE(list.Build(NULL, &codes, NULL, "", "", -1));
    EXPECT_EQ(0, list.GetCount());
}

TEST(NewsList, ANotifiedItemIsInsertedInOrderOnceWhenItPasses)
{
    CNewsCage cage;
    cage.AddItem("CNA", NewsAbout("2330", "20261211", "100000", "newest", 1).data());
    cage.AddItem("CNA", NewsAbout("2330", "20261210", "100000", "oldest", 2).data());
    CNewsList list;
    list.Attach(&cage);
    CNewsFilter filter;
    filter.m_arrProviders.Add("CNA");
    filter.SetFilterBySymbol(TRUE);
    CStringArray codes;
    codes.Add("2330");
    const std::vector<BYTE> between = NewsAbout("2330", "20261211", "090000", "between", 3);
    EXPECT_EQ(0, list.AddItem(between.data(), &filter, &codes, NULL, "", "")) << "nothing before a build";
    ASSERT_TRUE(list.Build(&filter, &codes, NULL, "", "", -1));
    // Not the newest: it lands between the two, and not twice.
    EXPECT_EQ(1, list.AddItem(between.data(), &filter, &codes, NULL, "", ""));
    EXPECT_EQ(0, list.AddItem(between.data(), &filter, &codes, NULL, "", ""));
    EXPECT_EQ(1, list.FindItem(between.data()));
    EXPECT_EQ(0, list.AddItem(NewsAbout("2317", "20261211", "110000", "other", 4).data(), &filter, &codes, NULL, "", ""));
    EXPECT_EQ(1, list.AddItem(NewsAbout("2330", "20261212", "080000", "latest", 5).data(), &filter, &codes, NULL, "", ""));
    EXPECT_EQ((std::vector<std::string>{"latest", "newest", "between", "oldest"}), Titles(list));
    EXPECT_EQ(-1, list.FindItem(NewsAbout("2330", "20261211", "090000", "between", 9).data()));
}

TEST(NewsList, ANewHeadlineNoticeIsFetchedByProviderDateAndIndex)
{
    CMarketDataInProcess object;
    ASSERT_TRUE(object.Start());
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_EQ(1, KNSInit(hWnd, 1, GetInternalName(), object.GetProgId(), 3));
    // The notice: provider at 0, date at 5, index at 16; 20 bytes and no headline in it.
    struct Case { const char* provider; const char* date; INT32 index; bool found; const char* time; } cases[] = {
        {"CNA", "20261211", 1, true, "090500"}, {"CNA", "20261211", 3, true, NULL},
        {"CNA", "20261211", 9, false, NULL},    {"CNA", "20261210", 1, false, NULL},
        {"", "20261211", 1, false, NULL},       {"CNA", "20261211", -1, false, NULL},
    };
    for (const auto& c : cases) {
        BYTE notice[20] = {};
        strncpy(reinterpret_cast<char*>(notice), c.provider, 4);
        strncpy(reinterpret_cast<char*>(notice + 5), c.date, 10);
        memcpy(notice + 16, &c.index, 4);
        BYTE item[NEWS_ITEM_SIZE];
        memset(item, 0xCC, sizeof(item));
        EXPECT_EQ(c.found, !!CNewsCage::FetchNotifiedHeadline(notice, item)) << c.date << " " << c.index;
        if (c.found) {
            EXPECT_EQ("CNA", Text(item, 0));
            EXPECT_EQ(c.date, Text(item, 5));
            INT16 seq = 0;
            memcpy(&seq, item + 56, 2);
            EXPECT_EQ(c.index, seq);
        }
        if (c.time != NULL) {
            EXPECT_EQ(c.time, Text(item, 14));
            EXPECT_EQ("TSMC lifts capital spending plan", Text(item, 72));
        }
    }
    KNSFini();
    ::DestroyWindow(hWnd);
    object.Stop();
}
