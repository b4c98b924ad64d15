/*
 * Checks the feed configuration from its XML to the symbols built on it: exchanges hold maps, maps
 * hold items, and an item names the header, ticks, quotes and fixed pages of its symbols. The
 * first tests load the configuration from the module's resource; the later ones build small
 * documents to probe the limits and the refusals. FillLayout is checked by filling the descriptor
 * beforehand, which shows the fields it leaves alone. The last tests cover the symbol cache, its
 * use counters, and type numbers that have no box class. Exchanges that were loaded must be freed
 * before their map is used for another load.
 */
#include "base/FeedHelpers.h"
#include "objects/Exch.h"
#include "objects/FeedConfig.h"
#include "objects/MapStore.h"
#include "objects/HeaderBox.h"
#include "objects/SymbolCache.h"
#include "objects/TickBox.h"
#include "TestSupport.h"

#include <string.h>

namespace {

class ShippedConfigTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must be set before loading, because the paths of exchanges, maps and items
        // are built on it and their directories are created then.
        m_owner.m_folder = m_temp.Path() + "\\RT";
        RTCreateFolder(m_owner.m_folder);
        ASSERT_EQ(1, RTLoadExchangesResource(&m_owner, GetModuleHandle(nullptr), m_exchanges));
    }
    // TearDown runs before the members are destroyed, so the exchanges go while the owner they
    // were loaded with and the temporary folder still exist.
    void TearDown() override { RTFreeExchanges(m_exchanges); }
    CExch* Exch(int id)
    {
        CExch* exch = nullptr;
        // Lookup leaves the pointer alone when the id is missing, so the null set above is what
        // the caller gets.
        m_exchanges.Lookup((WORD)id, exch);
        return exch;
    }

    CTempFolder m_temp;
    CTestOwner m_owner;
    CExchMap m_exchanges;
};

TEST_F(ShippedConfigTest, LoadsTwentyExchangesAndCreatesTheirFolders)
{
    EXPECT_EQ(20, m_exchanges.GetCount());
    const char* folders[] = {"STK",         "STK\\Item", "STK\\PT",    "STK\\Index", "STK\\FixPage",
                             "IPO\\BItem",  "IPO\\BIndex", "TFE\\Sport", "SGX\\Index", "FX\\Item",
                             "FS\\Index",   "HK\\Fix",   "HK\\AL",     "HK\\QV",     "SSE\\FItem",
                             "SZSE\\InVisible", "KS\\SL", "JP\\Item",  "US\\Index",  "WS\\FItem",
                             "14\\Sport",   "15\\SL",    "20\\InVisible"};
    for (const char* f : folders) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(FolderExists(m_owner.m_folder + "\\" + f));
    }
    CExch* stk = Exch(1);
    ASSERT_NE(nullptr, stk);
    EXPECT_EQ(std::string(m_owner.m_folder + "\\STK\\"), std::string(stk->GetPath()));
    EXPECT_EQ(10, stk->GetMapCount());
    // Exchange and map paths end in a backslash, so a child's name can be appended directly; an
    // item's path ends in its Load name without one.
    EXPECT_EQ(std::string(m_owner.m_folder + "\\STK\\Item\\"),
              std::string(stk->GetMap(0)->GetPath()));
    EXPECT_EQ(std::string(m_owner.m_folder + "\\STK\\Item\\TSEID"),
              std::string(stk->GetMap(0)->GetItem(0)->GetPath()));
    // Exchange ids start at 1, so entry 0 only fills the place and lets the id index the table.
    int maps[21] = {0, 10, 4, 4, 2, 1, 2, 8, 7, 5, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 5};
    for (int id = 1; id <= 20; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(nullptr, Exch(id));
        EXPECT_EQ(maps[id], Exch(id)->GetMapCount());
    }
}

TEST_F(ShippedConfigTest, LayoutOfListedStocks)
{
    RTItemLayout layout;
    // The pattern 0x5A tells a field that was written as 0 from one that was never written. The
    // caller must clear the descriptor itself if it wants zeroes in the unused entries.
    memset(&layout, 0x5A, sizeof(layout));
    ASSERT_EQ(1, Exch(1)->FillLayout(1, layout));
    EXPECT_EQ(2, layout.nHeaderType);
    EXPECT_EQ(196, layout.nHeaderSize);
    EXPECT_EQ(3, layout.nTickCount);
    // Entry i of the three arrays describes one tick: the first has type 1, id 1 and 29-byte
    // records. Ids need not follow the order, as 1, 8, 3 shows.
    const INT16 types[3] = {1, 12, 13}, ids[3] = {1, 8, 3}, sizes[3] = {29, 12, 9};
    const INT32 timed[3] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(types[i], layout.nTickType[i]);
        EXPECT_EQ(ids[i], layout.nTickID[i]);
        EXPECT_EQ(sizes[i], layout.nTickSize[i]);
        EXPECT_EQ(timed[i], layout.nTime[i]);
        EXPECT_EQ(0, layout.nIndex[i]);
    }
    EXPECT_EQ(0x5A5A5A5A, layout.nQuote[0]);    // left as the caller set it
    // Quote numbers index the flags directly, so a list of 1 and 2 sets entries 1 and 2, and entry
    // 0 is not used.
    EXPECT_EQ(1, layout.nQuote[1]);
    EXPECT_EQ(1, layout.nQuote[2]);
    EXPECT_EQ(0x5A5A5A5A, layout.nQuote[3]);
    EXPECT_EQ(0, layout.nFixPageCount);
    // entries beyond the counts stay as the caller set them
    EXPECT_EQ(0x5A5A, (UINT16)layout.nTickType[3]);
}

TEST_F(ShippedConfigTest, LayoutsWithIndexFlagsWindowsAndFixedPages)
{
    RTItemLayout layout;
    // Cleared this time, so that flags which FillLayout does not set read as 0, such as nQuote[11]
    // below.
    memset(&layout, 0, sizeof(layout));
    ASSERT_EQ(1, Exch(1)->FillLayout(2, layout));      // TSE index
    EXPECT_EQ(3, layout.nHeaderType);
    EXPECT_EQ(10, layout.nTickCount);
    EXPECT_EQ(1, layout.nIndex[0]);
    EXPECT_EQ(30, layout.nTickType[9]);
    for (int q = 1; q <= 10; ++q)
        EXPECT_EQ(1, layout.nQuote[q]);
    EXPECT_EQ(0, layout.nQuote[11]);

    memset(&layout, 0, sizeof(layout));
    ASSERT_EQ(1, Exch(1)->FillLayout(25, layout));     // row page
    EXPECT_EQ(17, layout.nHeaderType);
    EXPECT_EQ(11, layout.nHeaderSize);
    EXPECT_EQ(0, layout.nTickCount);
    EXPECT_EQ(1, layout.nFixPageCount);
    // A page is described by its kind, count and size in that order: kind 0 is a row page, here
    // 105 rows of 24 bytes.
    EXPECT_EQ(0, layout.nFixPage[0][0]);
    EXPECT_EQ(105, layout.nFixPage[0][1]);
    EXPECT_EQ(24, layout.nFixPage[0][2]);

    memset(&layout, 0, sizeof(layout));
    ASSERT_EQ(1, Exch(7)->FillLayout(16, layout));     // Hong Kong stocks with a 40-byte page
    EXPECT_EQ(15, layout.nHeaderType);
    EXPECT_EQ(2, layout.nTickCount);
    EXPECT_EQ(4, layout.nTickSize[1]);
    EXPECT_EQ(1, layout.nFixPageCount);
    EXPECT_EQ(1, layout.nFixPage[0][0]);
    EXPECT_EQ(40, layout.nFixPage[0][1]);

    CTickConfig* vol = Exch(1)->GetMap(8)->GetItem(0)->GetTick(0);
    // The window is kept in seconds since midnight: 32400 is 9:00 and 48300 is 13:25, which is 13
    // times 3600 plus 25 times 60.
    EXPECT_EQ(1, vol->m_nVolCheck);
    EXPECT_EQ(32400, vol->m_nCheckStart);
    EXPECT_EQ(48300, vol->m_nCheckEnd);
}

TEST_F(ShippedConfigTest, LayoutOfAnUnknownSymbolTypeLeavesTheDescriptorAlone)
{
    RTItemLayout layout, before;
    memset(&layout, 0x33, sizeof(layout));
    // Comparing the whole descriptor with a copy also catches a partial fill before the type was
    // found to be unknown.
    before = layout;
    EXPECT_EQ(0, Exch(1)->FillLayout(99, layout));
    EXPECT_EQ(0, memcmp(&before, &layout, sizeof(layout)));
}

TEST_F(ShippedConfigTest, SymbolsAreFoundByTwelveCharacterKeysAndCreatedForKnownTypes)
{
    CExch* stk = Exch(1);
    CSymbolObject* a = stk->FindSymbol("2330", 1, TRUE);
    ASSERT_NE(nullptr, a);
    // Keys are padded with blanks to 12 characters, so the short id and the padded one name the
    // same object.
    EXPECT_EQ(a, stk->FindSymbol("2330        ", 1, FALSE));
    EXPECT_EQ(a, stk->FindSymbol("2330", -1, FALSE));      // found without creating
    EXPECT_EQ(std::string("2330        "), std::string(a->GetKey(), 12));
    EXPECT_EQ(std::string(m_owner.m_folder + "\\STK\\Item\\2330"), std::string(a->m_strPath));
    EXPECT_NE(nullptr, a->GetHeader()->GetData());         // loaded: header record ready
    EXPECT_EQ(196, a->GetHeader()->GetLength());
    // The latest record exists without the tick array, so a symbol that nobody has asked arrays
    // for stays small but can still hold its last tick.
    EXPECT_NE(nullptr, a->GetTickBox(1)->GetLatest());
    EXPECT_EQ(nullptr, a->GetTickBox(1)->GetData());       // arrays only when wanted

    CSymbolObject* longId = stk->FindSymbol("ABCDEFGHIJKLMNOP", 1, FALSE);
    ASSERT_NE(nullptr, longId);
    // Only the first 12 characters count. Both ids begin with ABCDEFGHIJKL, so the second call
    // finds the first symbol instead of making another.
    EXPECT_EQ(longId, stk->FindSymbol("ABCDEFGHIJKLxyz", 1, FALSE));

    EXPECT_EQ(nullptr, stk->FindSymbol("NEW1", -1, FALSE));  // type -1 never creates
    EXPECT_EQ(nullptr, stk->FindSymbol("NEW2", 777, FALSE)); // no item of that type
    CSymbolObject* index = stk->FindSymbol("TSE01", 2, FALSE);
    ASSERT_NE(nullptr, index);
    // The symbol type picks the map: type 2 is served by map 8, although the search was made on
    // the exchange.
    EXPECT_EQ(stk->GetMap(8), index->GetItemConfig()->m_pMap);
}

// A configuration document built around one item or tick line.
std::string Doc(const char* item, const char* mapType = "0", const char* extraItems = "")
{
    // Values are quoted with apostrophes so that item text can be pasted in without escaping. The
    // map type is a parameter because it decides whether items stand for symbols.
    std::string s = "<Config Path='RT\\'><Exch ID='1' Prev='T' Name='Stk' Path='STK\\'>"
                    "<Map Path='Item\\' Type='";
    s += mapType;
    s += "'>";
    s += item;
    s += extraItems;
    s += "</Map></Exch></Config>";
    return s;
}

const char* kGoodItem =
    "<Item Mode='0' Name='TSE' SymbolType='1' Load='TSEID' HeaderType='2' HeaderEx='' Quote='1,2'>"
    "<Tick TickID='1' TickType='1' Time='1' Index='0' VolCheck='0'/></Item>";

int LoadDoc(CTestOwner& owner, const std::string& text, CExchMap& exchanges)
{
    IXMLDOMDocument* doc = nullptr;
    // Text that is not valid XML gives -1, not 0, so a slip in a test document cannot pass for a
    // refusal by the loader.
    int ok = LoadXmlText(text.c_str(), &doc) ? RTLoadExchanges(&owner, doc, exchanges) : -1;
    if (doc)
        doc->Release();
    return ok;
}

TEST(FeedConfigLoad, RefusesItemsOutsideTheRanges)
{
    struct Case
    {
        // The bad items each differ from a loadable one in the thing named. The pairs 19 and 20
        // for headers and 32 and 33 for ticks pin the last number accepted. The large page asks
        // for 10,000,000,000 bytes, more than 32 bits can count.
        const char* name;
        const char* item;
        int ok;
    } cases[] = {
        {"good", kGoodItem, 1},
        {"header type 19",
         "<Item SymbolType='1' Load='L' HeaderType='19' Quote=''/>", 1},
        {"header type 20", "<Item SymbolType='1' Load='L' HeaderType='20' Quote=''/>", 0},
        {"header type -1", "<Item SymbolType='1' Load='L' HeaderType='-1' Quote=''/>", 0},
        {"missing Quote", "<Item SymbolType='1' Load='L' HeaderType='2'/>", 0},
        {"symbol type not a number", "<Item SymbolType='one' Load='L' HeaderType='2' Quote=''/>", 0},
        {"tick type 32",
         "<Item SymbolType='1' Load='L' HeaderType='2' Quote=''><Tick TickID='1' TickType='32' "
         "Time='1' Index='0' VolCheck='0'/></Item>", 1},
        {"tick type 33",
         "<Item SymbolType='1' Load='L' HeaderType='2' Quote=''><Tick TickID='1' TickType='33' "
         "Time='1' Index='0' VolCheck='0'/></Item>", 0},
        {"tick without Index",
         "<Item SymbolType='1' Load='L' HeaderType='2' Quote=''><Tick TickID='1' TickType='1' "
         "Time='1' VolCheck='0'/></Item>", 0},
        {"window without its second time",
         "<Item SymbolType='1' Load='L' HeaderType='2' Quote=''><Tick TickID='1' TickType='2' "
         "Time='1' Index='1' VolCheck='1' CheckTime='9:00'/></Item>", 0},
        {"volume check without a window",
         "<Item SymbolType='1' Load='L' HeaderType='2' Quote=''><Tick TickID='1' TickType='2' "
         "Time='1' Index='1' VolCheck='1'/></Item>", 0},
        {"attribute type 2",
         "<Item SymbolType='1' Load='L' HeaderType='17' Quote=''><FixPage AttrType='2' Count='4' "
         "Size='4'/></Item>", 0},
        {"page of no rows",
         "<Item SymbolType='1' Load='L' HeaderType='17' Quote=''><FixPage AttrType='0' Count='0' "
         "Size='4'/></Item>", 0},
        {"page too large",
         "<Item SymbolType='1' Load='L' HeaderType='17' Quote=''><FixPage AttrType='0' "
         "Count='100000' Size='100000'/></Item>", 0},
        {"three fixed pages",
         "<Item SymbolType='1' Load='L' HeaderType='17' Quote=''>"
         "<FixPage AttrType='0' Count='1' Size='4'/><FixPage AttrType='1' Count='8' Size='1'/>"
         "<FixPage AttrType='1' Count='8' Size='1'/></Item>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFolder temp;
        CTestOwner owner;
        owner.m_folder = temp.Path();
        CExchMap exchanges;
        EXPECT_EQ(c.ok, LoadDoc(owner, Doc(c.item), exchanges));
        // A refused document must leave the map empty: the exchange already begun may not stay
        // behind half filled.
        EXPECT_EQ(c.ok ? 1 : 0, exchanges.GetCount());
        RTFreeExchanges(exchanges);
    }
}

TEST(FeedConfigLoad, SeventeenTicksAreRefused)
{
    std::string item = "<Item SymbolType='1' Load='L' HeaderType='2' Quote=''>";
    for (int i = 1; i <= 17; ++i)
        item += "<Tick TickID='" + std::to_string(i) + "' TickType='2' Time='1' Index='0' VolCheck='0'/>";
    CTempFolder temp;
    CTestOwner owner;
    owner.m_folder = temp.Path();
    CExchMap exchanges;
    EXPECT_EQ(0, LoadDoc(owner, Doc((item + "</Item>").c_str()), exchanges));
    // Cutting the text at the last Tick leaves 16, the most an item may have. This makes sure that
    // the count alone caused the refusal, as the other values are unchanged.
    std::string sixteen = item.substr(0, item.rfind("<Tick")) + "</Item>";
    EXPECT_EQ(1, LoadDoc(owner, Doc(sixteen.c_str()), exchanges));
    RTFreeExchanges(exchanges);
}

TEST(FeedConfigLoad, CheckTimeWindows)
{
    // Only hours and minutes are read as a time. A start of 9 or 9:00:00 becomes 0, yet the window
    // still loads and its end is kept, so the check then begins at midnight.
    struct Case
    {
        const char* window;
        int start, end;
    } cases[] = {
        {"9:00-13:25", 32400, 48300},
        {"9-13:25", 0, 48300},
        {"8:45-13:45", 31500, 49500},
        {"9:00:00-13:25", 0, 48300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::string item = std::string("<Item SymbolType='2' Load='L' HeaderType='3' Quote=''>"
                                       "<Tick TickID='1' TickType='2' Time='1' Index='1' "
                                       "VolCheck='1' CheckTime='") +
                           c.window + "'/></Item>";
        CTempFolder temp;
        CTestOwner owner;
        owner.m_folder = temp.Path();
        CExchMap exchanges;
        ASSERT_EQ(1, LoadDoc(owner, Doc(item.c_str()), exchanges));
        CExch* exch = nullptr;
        exchanges.Lookup(1, exch);
        CTickConfig* tick = exch->GetMap(0)->GetItem(0)->GetTick(0);
        EXPECT_EQ(c.start, tick->m_nCheckStart);
        EXPECT_EQ(c.end, tick->m_nCheckEnd);
        RTFreeExchanges(exchanges);
    }
}

TEST(FeedConfigLoad, MapTypesDecideHowItemsLoad)
{
    CTempFolder temp;
    CTestOwner owner;
    owner.m_folder = temp.Path();
    // A second item with its own symbol type and quote numbers on both sides of the range 1 to 16,
    // so the two map types can be told apart by the items they keep.
    const char* second =
        "<Item SymbolType='9' Load='OTHER' HeaderType='3' Quote='0,17,3'/>";
    CExchMap exchanges;
    ASSERT_EQ(1, LoadDoc(owner, Doc(kGoodItem, "0", second), exchanges));
    CExch* exch = nullptr;
    exchanges.Lookup(1, exch);
    EXPECT_EQ(1, exch->GetMap(0)->GetItemCount());     // type 0: the first item only
    EXPECT_EQ(0, exch->GetMap(0)->GetSymbolCount());
    // Freeing must also empty the map, since the next document uses exchange id 1 again and a
    // duplicate id would be refused.
    RTFreeExchanges(exchanges);

    ASSERT_EQ(1, LoadDoc(owner, Doc(kGoodItem, "1", second), exchanges));
    exchanges.Lookup(1, exch);
    CMapStore* map = exch->GetMap(0);
    EXPECT_EQ(2, map->GetItemCount());                  // every item is a symbol
    EXPECT_EQ(2, map->GetSymbolCount());
    // Type -1 only searches, so finding OTHER proves that loading itself made the symbol under the
    // item's Load name.
    CSymbolObject* other = map->FindSymbol("OTHER", -1, FALSE);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(9, other->GetItemConfig()->m_nSymbolType);
    EXPECT_EQ("3", std::string(other->GetItemConfig()->FormatQuotes(',').Right(1)));
    RTItemLayout layout;
    memset(&layout, 0, sizeof(layout));
    ASSERT_EQ(1, exch->FillLayout(9, layout));
    EXPECT_EQ(0, layout.nQuote[0]);                     // quote numbers 0 and 17 set nothing
    EXPECT_EQ(1, layout.nQuote[3]);
    EXPECT_EQ(0, layout.nQuote[16]);
    RTFreeExchanges(exchanges);
}

TEST(FeedConfigLoad, RefusesDuplicateAndOutOfRangeExchangeIds)
{
    CTempFolder temp;
    CTestOwner owner;
    owner.m_folder = temp.Path();
    CExchMap exchanges;
    std::string twice = "<Config><Exch ID='1' Path='A\\'/><Exch ID='1' Path='B\\'/></Config>";
    // The first exchange is good by itself, but the duplicate refuses the whole document and takes
    // the first one away with it.
    EXPECT_EQ(0, LoadDoc(owner, twice, exchanges));
    EXPECT_EQ(0, exchanges.GetCount());
    // Exchange ids are 16-bit map keys. Cut to that width, 70000 would become 4464 and pass for
    // another exchange, so it has to be refused before it is stored.
    EXPECT_EQ(0, LoadDoc(owner, "<Config><Exch ID='70000' Path='A\\'/></Config>", exchanges));
    // An exchange without a Path is refused as well; the same one with a path loads in the next
    // call.
    EXPECT_EQ(0, LoadDoc(owner, "<Config><Exch ID='2'/></Config>", exchanges));
    EXPECT_EQ(1, LoadDoc(owner, "<Config><Exch ID='2' Path='A\\'/></Config>", exchanges));
    EXPECT_EQ(1, exchanges.GetCount());
    RTFreeExchanges(exchanges);
}

TEST(FeedConfig, RecordSizesByType)
{
    // The index is the type number. These are the sizes that blocks and saved lengths are checked
    // against, so a changed value makes records saved earlier unreadable.
    const int headers[20] = {0, 51, 196, 75, 211, 103, 63, 11, 15, 27,
                             59, 71, 95, 103, 49, 191, 31, 11, 99, 59};
    for (int t = 0; t < 20; ++t)
        EXPECT_EQ(headers[t], RTHeaderRecordSize(t));
    const int ticks[33] = {0,  29, 16, 28, 8,  14, 24, 29, 8,  20, 25, 24, 12, 9,  12, 20, 20,
                           10, 16, 17, 12, 28, 12, 29, 28, 12, 45, 21, 44, 16, 12, 4,  45};
    for (int t = 0; t < 33; ++t)
        EXPECT_EQ(ticks[t], RTTickRecordSize(t));
    // Numbers outside the tables give 0 instead of reading past them, the same answer as for type
    // 0.
    EXPECT_EQ(0, RTHeaderRecordSize(20));
    EXPECT_EQ(0, RTTickRecordSize(-1));
    EXPECT_EQ(0, RTTickRecordSize(33));
}

// ---------------------------------------------------------------------------------------

class SymbolCacheTest : public testing::Test
{
protected:
    SymbolCacheTest() : m_item(&m_owner, 2) { m_item.AddTick(1, 1, 1); }
    // The fixture owns the symbols and the cache only refers to them. They are deleted here, in
    // the destructor's body, while the item and owner they were made from still exist.
    ~SymbolCacheTest() override
    {
        for (CSymbolObject* s : m_symbols)
            delete s;
    }
    CSymbolObject* Make(int n)
    {
        CString id;
        // The ids S0, S1 and so on match the cache keys that the eviction test looks up.
        id.Format("S%d", n);
        CSymbolObject* s = m_item.MakeSymbol(id);
        m_symbols.push_back(s);
        return s;
    }

    CTestOwner m_owner;
    CTestItem m_item;
    std::vector<CSymbolObject*> m_symbols;
};

TEST_F(SymbolCacheTest, GetMovesToFrontAndPutKeepsTheFirstEntry)
{
    CSymbolCache cache(3);
    CSymbolObject* a = Make(1);
    CSymbolObject* b = Make(2);
    cache.Put(1, 1, "A", a);
    // A second Put under the same exchange, type and id is ignored, so whoever already uses the
    // first object keeps getting it.
    cache.Put(1, 1, "A", b);
    EXPECT_EQ(1, cache.GetCount());
    EXPECT_EQ(a, cache.Get(1, 1, "A"));
    EXPECT_EQ(nullptr, cache.Get(1, 2, "A"));
    EXPECT_EQ(nullptr, cache.Get(2, 1, "A"));
}

TEST_F(SymbolCacheTest, EvictsOnlyIdleObjectsFromTheOldEnd)
{
    const int capacity = 200;
    CSymbolCache cache(capacity);
    std::vector<CSymbolObject*> cached;
    for (int i = 0; i < capacity; ++i) {
        CSymbolObject* s = Make(i);
        // A raised counter marks the object as in use, which protects it from eviction.
        s->RaiseCount(1);
        CString id;
        id.Format("S%d", i);
        cache.Put(1, 1, id, s);
        cached.push_back(s);
    }
    CSymbolObject* extra = Make(1000);
    extra->RaiseCount(0);
    cache.Put(1, 1, "EXTRA", extra);
    // Capacity is a goal, not a hard limit: with 201 busy objects there is nothing to evict, so
    // the cache grows past 200.
    EXPECT_EQ(201, cache.GetCount());           // every one is busy

    CSymbolObject* idle = cached[5];
    idle->LowerCount(1);
    // Lowering the counter to 0 does not release the arrays by itself; that happens when a later
    // Put evicts the object.
    EXPECT_NE(nullptr, idle->GetTickBox(1)->GetData());
    CSymbolObject* more = Make(1001);
    more->RaiseCount(2);
    cache.Put(1, 1, "MORE", more);
    // MORE would make 202, and S5, the only idle entry, goes, which leaves 201. The search has to
    // pass over the busy S0 to S4 to reach it.
    EXPECT_EQ(201, cache.GetCount());
    EXPECT_EQ(nullptr, cache.Get(1, 1, "S5"));
    EXPECT_EQ(nullptr, idle->GetTickBox(1)->GetData());    // its arrays were released
    // The evicted object itself still exists and may be asked; it has only lost its arrays and its
    // place in the cache.
    EXPECT_FALSE(idle->IsAllocated());
    EXPECT_EQ(cached[6], cache.Get(1, 1, "S6"));
    EXPECT_EQ(1, cache.Forget(more));
    // The first Forget removed the entry, so the second finds nothing and returns 0. Neither
    // deletes the object.
    EXPECT_EQ(0, cache.Forget(more));
    EXPECT_EQ(200, cache.GetCount());
}

TEST_F(SymbolCacheTest, CountersNeverGoBelowZero)
{
    CSymbolObject* s = Make(1);
    // Lowering a counter that is already 0 leaves it there; at -1, the next subscriber would not
    // count as one.
    s->LowerCount(3);
    EXPECT_EQ(0, s->GetCount(3));
    // Tick slots 17 and -1 and fixed page 2 lie outside the counters, so these calls must change
    // nothing.
    s->RaiseCount(17);
    s->RaiseCount(-1);
    s->RaiseFixCount(2);
    EXPECT_EQ(0, s->IsSubscribed(-1));
    s->RaiseFixCount(1);
    // Asked with -1, IsSubscribed covers the whole symbol, fixed pages included, whereas a slot
    // number asks about that tick alone. So raising page 1 answers 1 here and still 0 for slot 0.
    EXPECT_EQ(1, s->IsSubscribed(-1));
    EXPECT_EQ(0, s->IsSubscribed(0));
    EXPECT_EQ(0, s->IsSubscribed(17));
}

} // namespace

namespace {

TEST(FeedConfig, TypeNumbersWithoutABoxClassMakeNoSymbol)
{
    CTestOwner owner;
    for (int headerType : {20, -1, 1000}) {
        SCOPED_TRACE(headerType);
        CTestItem item(&owner, 2);
        // The number is set on the finished item because the loader would refuse it. Creating the
        // symbol has to hold by itself when no box class is found.
        item.m_pItem->m_nHeaderType = headerType;
        EXPECT_EQ(nullptr, item.m_map.FindSymbol("X", 1, FALSE));
        // The failed symbol must not stay in the map, or a later search would return an object
        // without a header.
        EXPECT_EQ(0, item.m_map.GetSymbolCount());
    }
    CTestItem ticks(&owner, 2);
    CTickConfig* tick = ticks.AddTick(1, 1, 1);
    // The header is good this time and the tick fails, so parts already built have to be released
    // again; the heap check at the end looks for damage from that.
    tick->m_nTickType = 33;
    EXPECT_EQ(nullptr, ticks.m_map.FindSymbol("X", 1, TRUE));
    EXPECT_TRUE(HeapIsIntact());
}

} // namespace
