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
    const INT32 i60 = 0;
    const INT16 s64 = 64;
    const INT32 i68 = 0;
    memcpy(&item[58], &s58, 2);
    memcpy(&item[60], &i60, 4);
    memcpy(&item[64], &s64, 2);
    memcpy(&item[68], &i68, 4);
    strncpy(reinterpret_cast<char*>(&item[72]), title, 80);
    return item;
}

// n headlines of one time into the cage's store (sequence i: the greatest first), and a list of
// them all.
void AddNews(CNewsCage& cage, CNewsList& list, int n, const char* prefix)
{
    for (int i = 0; i < n; ++i) {
        char title[32];
        sprintf(title, "%s %d", prefix, n - 1 - i);
        std::vector<BYTE> item = NewsItem("CNA", "20260105", "093000", title, (INT16)(n - 1 - i));
        NewsHeadline record;
        memcpy(&record, item.data(), sizeof(record));
        cage.GetStore().AddOrUpdate(0, MakeNewsTime("20260105", "093000"), "", record);
    }
    list.Attach(&cage);
    list.Build(NULL, NULL, NULL, "", "", -1);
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
        // Newest day first: CNA's and MNY's of 11 December, then UDN's of 10 December.
        ASSERT_EQ(4, pCache->GetCount());
        BYTE h[STOCK_NEWS_HEADLINE_SIZE];
        ASSERT_TRUE(pCache->GetItem(0, h));
        EXPECT_EQ(0, pCache->Find(h));

        CNewsItemList rows;
        ASSERT_TRUE(rows.FillFromStockNews(pCache));
        ASSERT_EQ(4, rows.GetCount());
        struct Expected { const char* provider; const char* date; const char* time; const char* title; INT16 seq; } expected[] = {
            {"CNA", "20261211", "090500", "TSMC lifts capital spending plan", 1},
            {"MNY", "20261211", "090500", "台積電先進封裝產能明年倍增", 1},
            {"MNY", "20261211", "100000", "聯發科新晶片量產　供應鏈受惠", 3},
            {"UDN", "20261210", "083000", "Foundry prices hold steady", 1},
        };
        for (int i = 0; i < 4; ++i) {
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
            EXPECT_EQ(expected[i].seq, s) << i;    // its number in its provider's day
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
    CNewsList list;
    AddNews(cage, list, 2, "title");
    CNewsItemList rows;
    ASSERT_TRUE(rows.FillFromNews(&list));
    ASSERT_EQ(2, rows.GetCount());
    BYTE row[NEWS_ROW_SIZE];
    ASSERT_TRUE(rows.GetAt(1, row));
    EXPECT_EQ("", Text(row, 0));
    EXPECT_EQ("CNA", Text(row, 16));
    EXPECT_EQ("20260105", Text(row, 21));
    EXPECT_EQ("093000", Text(row, 30));
    EXPECT_EQ("title 0", Text(row, 37));
    EXPECT_EQ('K', row[118]);
    EXPECT_EQ("category", Text(row, 119));
    INT16 s;
    INT32 i;
    memcpy(&s, row + 152, 2);
    EXPECT_EQ(0, s);
    memcpy(&s, row + 154, 2);
    EXPECT_EQ(58, s);
    memcpy(&i, row + 156, 4);
    EXPECT_EQ(0, i) << "a copy holds no related-code block";
    memcpy(&s, row + 160, 2);
    EXPECT_EQ(64, s);
    memcpy(&i, row + 164, 4);
    EXPECT_EQ(0, i);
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
    CNewsList oldList;
    AddNews(cage, oldList, 1, "old");
    CNewsItemList rows;
    ASSERT_TRUE(rows.FillFromNews(&oldList));

    CNewsCage two;
    CNewsList twoList;
    AddNews(two, twoList, 2, "two");
    EXPECT_FALSE(rows.InsertFromNews(&twoList, 3));
    EXPECT_EQ(1, rows.GetCount());

    CNewsCage five;
    CNewsList fiveList;
    AddNews(five, fiveList, 5, "new");
    ASSERT_TRUE(rows.InsertFromNews(&fiveList, 3));
    ASSERT_EQ(4, rows.GetCount());
    const char* expected[] = {"new 4", "new 3", "new 2", "old 0"};
    for (int i = 0; i < 4; ++i) {
        BYTE row[NEWS_ROW_SIZE];
        ASSERT_TRUE(rows.GetAt(i, row));
        EXPECT_EQ(expected[i], Text(row, 37));
    }
    rows.Clear();
    EXPECT_EQ(0, rows.GetCount());
}
