// The quote list's store: series per condition and tick kind, the merged record list (300 with
// all conditions, a whole history alone), repeated and filtered hits, and the per-market
// thresholds; hits come from the stock library's scripted feed.
#include "AppContext.h"
#include "QuoteDataMgr.h"
#include "MarketTimes.h"
#include "QuoteDataMgrSwap.h"
#include "SignalModeData.h"
#include "SignalQuoteStore.h"
#include "SignalTicks.h"
#include "TestAppContext.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {


// Exercises the store without a pane, reading hits from the scripted feed through a data manager
// on a hidden parent window. Hits reach the store in two ways: those in the feed before Conditions
// hands over the list are read in bulk and listed by Refill, while later ones are passed one by
// one to AddTick with the index Hit returns. The filter is 0 for all conditions and n for
// condition n - 1, and a test sets it with SetFilter before the Refill that uses it. Accept is
// tested apart from the lists, with snapshots made by hand and thresholds from the shared
// settings.
class SignalQuoteStoreTest : public ::testing::Test
{
protected:
    CTestAppContext app;
    CScriptedStockFeed feed;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = NULL;
    // The fixture's own reference, released in TearDown and NULL in tests without conditions. It
    // holds one list, so a test calls Conditions once.
    CStockList* pConditions = NULL;
    CSignalModeData mode;
    CSignalQuoteStore store;

    void SetUp() override
    {
        SetAppContext(&app);
        ovStockSetFeed(&feed);
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        pOldData = SwapQuoteDataMgr(data.get());
        AddHitSymbol(feed, "2330.TW", 1);
        // The symbol must be known to the symbol table as well as to the feed; its name is padded
        // with blanks to 15 characters.
        ASSERT_TRUE(Table()->AddSymbols(1, "2330.TW        ", 1));
        store.SetModeData(&mode);
    }
    void TearDown() override
    {
        if (pConditions != NULL)
            pConditions->Release();
        SwapQuoteDataMgr(pOldData);
        data->Fini();
        data->DestroyWindow();
        dataParent.DestroyWindow();
        ovStockSetFeed(NULL);
        SetAppContext(NULL);
    }
    CSymbolTableMgr* Table() { return data->GetSymbolTable(); }
    void Conditions(const std::vector<std::pair<const char*, const char*>>& conditions)
    {
        for (const auto& c : conditions)
        {
            feed.AddList(c.first, 24, 26, 45);
            // Every condition gets both kinds in the feed, so differing series counts come from
            // the store and not from the data.
            feed.AddList(c.first, 25, 26, 45);
        }
        pConditions = MakeConditionList(conditions);
        store.SetConditionList(pConditions);
    }
    // A hit on the condition's kind-24 series at the time; its tick index.
    int Hit(const char* pszCondition, INT32 nTime, const char* pszSymbol = "2330.TW", INT32 nPrice = 1050)
    {
        feed.Add(pszCondition, 24, 26, MakeSignalTick(nTime, pszSymbol, nPrice));
        // The newest tick is the last one in the feed's list: the first hit has index 0.
        return feed.symbols[pszCondition].lists[24].Count() - 1;
    }
    // Keeps the order of the record list, newest first, so a test can check sorting and cutting in
    // one comparison.
    std::vector<INT32> Times()
    {
        std::vector<INT32> v;
        for (int i = 0; i < store.GetRecordCount(); ++i)
            v.push_back(store.GetRecord(i).nTimeValue);
        return v;
    }
    CTickSnapshot Snapshot(const char* pszSymbol, INT32 nPrice, const char* pszPrice)
    {
        CTickSnapshot s;
        strncpy(s.szSymbol, pszSymbol, 15);
        strncpy(s.szPrice, pszPrice, 16);
        s.nPrice = nPrice;
        // All snapshots share one time, which leaves the symbol and the price to decide what
        // Accept answers.
        s.nTimeValue = k0900;
        return s;
    }
};

} // namespace

// The ID's suffix gives the market, and the market decides how many series a condition gets.
TEST_F(SignalQuoteStoreTest, MarketsAndTheSeriesOfEachCondition)
{
    struct Case
    {
        const char* id;
        int nMarket;
    };
    // The suffix is compared without regard to case, as .hk shows. An unknown suffix, no suffix
    // and an empty ID all give -1 and no market name.
    const Case cases[] = {{"AL1.TW", 0}, {"AL1.hk", 1}, {"AL1.SH", 2}, {"AL1.US", -1}, {"AL1", -1}, {"", -1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.nMarket, GetMarketCode(c.id)) << c.id;
        CString strName;
        EXPECT_EQ(c.nMarket >= 0, GetMarketName(c.id, strName) != FALSE) << c.id;
        EXPECT_EQ(c.nMarket < 0, strName.IsEmpty() != FALSE) << c.id;
    }
    Conditions({{"AL000001.TW", "TW"}, {"AL000002.HK", "HK"}, {"AL000003", "None"}});
    // The feed offers kinds 24 and 25 for all three conditions, yet the Taiwan one has two series,
    // the Hong Kong one only one and the one without a market none.
    EXPECT_EQ(2, store.GetSeriesCount(0));
    ASSERT_TRUE(store.GetSeries(0, 25) != NULL);
    EXPECT_EQ(1, store.GetSeriesCount(1));
    EXPECT_TRUE(store.GetSeries(1, 25) == NULL);
    EXPECT_EQ(0, store.GetSeriesCount(2));
    // The series name carries the market; the longest condition name with "(台灣)".
    CString strTW;
    GetMarketName("X.TW", strTW);
    EXPECT_EQ(CString("TW(") + strTW + ")", store.GetSeries(0, 24)->strName);
    // The longest name is joined with the Taiwan text even though that condition has no market
    // itself, so the result need not be the name of an existing series.
    EXPECT_EQ(CString("None(") + strTW + ")", store.GetLongestConditionText());
}

// Follows one series through its two sizes: the capped one while all conditions are listed and the
// whole history once its condition is listed alone.
TEST_F(SignalQuoteStoreTest, ASeriesKeepsTheNewest300UntilItsConditionIsListedAlone)
{
    feed.AddList("AL000001.TW", 24, 26, 45);
    // The hits are in the feed before the conditions are set, so the store reads them in bulk.
    for (int i = 0; i < 1000; ++i)
        Hit("AL000001.TW", k0900 + i);
    Conditions({{"AL000001.TW", "A"}, {"AL000002.TW", "B"}});
    const CConditionSeries* pSeries = store.GetSeries(0, 24);
    ASSERT_TRUE(pSeries != NULL);
    ASSERT_EQ(300u, pSeries->size());
    EXPECT_EQ(k0900 + 999, pSeries->front().nTimeValue);
    EXPECT_EQ(k0900 + 700, pSeries->back().nTimeValue);
    // The series remembers where it starts in the feed: 1000 - 300 = 700, which tells how many
    // older ticks are still to be read.
    EXPECT_EQ(700, pSeries->nFirstIndex);
    store.Refill(0);
    EXPECT_EQ(300, store.GetRecordCount());
    // Condition 0 alone: the other 700 are read.
    store.SetFilter(1);
    store.Refill(1);
    EXPECT_EQ(1000u, store.GetSeries(0, 24)->size());
    EXPECT_EQ(0, store.GetSeries(0, 24)->nFirstIndex);
    // The limit of 300 does not hold for a single condition; all 1000 records are listed.
    ASSERT_EQ(1000, store.GetRecordCount());
    EXPECT_EQ(k0900 + 999, store.GetRecord(0).nTimeValue);
    EXPECT_EQ(k0900, store.GetRecord(999).nTimeValue);
    EXPECT_EQ(CString("AL000001.TW"), store.GetRecord(5).strCondition);
    EXPECT_TRUE(store.GetRecord(1000).strSymbol.IsEmpty()) << "out of range: an empty record";
}

TEST_F(SignalQuoteStoreTest, TwoConditionsGiveTheNewest300AndAnOlderHitStillTakesTheLastPlace)
{
    feed.AddList("AL000001.TW", 24, 26, 45);
    feed.AddList("AL000002.TW", 24, 26, 45);
    // The hits of the two conditions alternate: the first has the seconds 100, 102 up to 498, the
    // second 101, 103 up to 499.
    for (int i = 0; i < 200; ++i)
    {
        Hit("AL000001.TW", k0900 + 100 + 2 * i);
        Hit("AL000002.TW", k0900 + 101 + 2 * i);
    }
    Conditions({{"AL000001.TW", "A"}, {"AL000002.TW", "B"}});
    store.Refill(0);
    std::vector<INT32> times = Times();
    ASSERT_EQ(300u, times.size());
    // Of the 400 hits the newest 300 remain, without a gap from 499 down to 200, which proves that
    // the two series were merged.
    for (size_t i = 0; i < times.size(); ++i)
        ASSERT_EQ(k0900 + 499 - (INT32)i, times[i]) << i;
    // A hit older than all of them replaces the last record.
    const int t = Hit("AL000001.TW", k0900 + 10);
    ASSERT_TRUE(store.AddTick(0, t, 24));
    times = Times();
    ASSERT_EQ(300u, times.size());
    EXPECT_EQ(k0900 + 10, times.back());
    // The new hit took the place of the record at 200, the oldest one, and left 201 before it
    // untouched. A full list thus gives up its last record before the new one is put in.
    EXPECT_EQ(k0900 + 201, times[298]);
    EXPECT_EQ(k0900 + 499, times.front());
}

// A hit is identified by its tick index and not by its time, so a repeated notification is
// harmless while two hits in one second both count.
TEST_F(SignalQuoteStoreTest, TheSameTickTwiceReplacesItsSnapshotAndRecord)
{
    Conditions({{"AL000001.TW", "A"}, {"AL000002.TW", "B"}});
    store.Refill(0);
    const int t = Hit("AL000001.TW", k0900 + 5);
    ASSERT_TRUE(store.AddTick(0, t, 24));
    ASSERT_TRUE(store.AddTick(0, t, 24));
    EXPECT_EQ(1u, store.GetSeries(0, 24)->size());
    EXPECT_EQ(1, store.GetRecordCount());
    // Another tick at the same time is another hit.
    const int t2 = Hit("AL000001.TW", k0900 + 5);
    ASSERT_TRUE(store.AddTick(0, t2, 24));
    EXPECT_EQ(2u, store.GetSeries(0, 24)->size());
    EXPECT_EQ(2, store.GetRecordCount());
    // Of two hits at the same time the one with the higher tick index comes first.
    EXPECT_EQ(t2, store.GetRecord(0).nTickIndex);
    // Two conditions have the indexes 0 and 1, so 2 is refused although the tick exists.
    EXPECT_FALSE(store.AddTick(2, t, 24)) << "no such condition";
    EXPECT_FALSE(store.AddTick(0, t + 10, 24)) << "no such tick";
}

TEST_F(SignalQuoteStoreTest, WithFilterTwoAHitOfConditionZeroEntersItsSeriesButNotTheList)
{
    Conditions({{"AL000001.TW", "A"}, {"AL000002.TW", "B"}});
    store.SetFilter(2);
    store.Refill(2);
    ASSERT_TRUE(store.AddTick(0, Hit("AL000001.TW", k0900 + 1), 24));
    // The filter limits only the record list; the series takes the hit all the same.
    EXPECT_EQ(1u, store.GetSeries(0, 24)->size());
    EXPECT_EQ(0, store.GetRecordCount());
    ASSERT_TRUE(store.AddTick(1, Hit("AL000002.TW", k0900 + 2), 24));
    EXPECT_EQ(1, store.GetRecordCount());
    // All conditions again: both.
    store.SetFilter(0);
    store.Refill(0);
    // No tick was added since, so the hit held back before comes out of its series.
    EXPECT_EQ(2, store.GetRecordCount());
}

// Every step leaves other slots switched on with limits that would give another answer, so a
// threshold taken from the wrong slot shows up.
TEST_F(SignalQuoteStoreTest, AShanghaiBHitIsTestedAgainstTheShanghaiBThresholdOnly)
{
    ASSERT_TRUE(Table()->AddSymbols(8, "900901.SH      ", 1));
    ASSERT_TRUE(Table()->SetSymbolString("900901.SH", OVSYM_FIELD_SUBEXCH, "B"));
    mode.SetFilterByPrice(1, 5); // Taiwan: above 1000
    // Limits are in hundredths like the snapshot's price: 100000 is 1000.00, and the hit's 1050 is
    // 10.50.
    mode.SetPriceLimit(100000, 5);
    mode.SetFilterByPrice(1, 1); // Shanghai B: above 10
    mode.SetPriceLimit(1000, 1);
    const CTickSnapshot hit = Snapshot("900901.SH", 1050, "10.50");
    // 10.50 is above the 10.00 of slot 1; the Taiwan limit of 1000.00 would have rejected it.
    EXPECT_TRUE(store.Accept(hit, 2));
    mode.SetPriceLimit(2000, 1);
    // With the limit raised to 20.00 the same hit fails.
    EXPECT_FALSE(store.Accept(hit, 2));
    // Shanghai A would be slot 0, Shenzhen B slot 3.
    mode.SetPriceLimit(1000, 1);
    Table()->SetSymbolString("900901.SH", OVSYM_FIELD_SUBEXCH, "A");
    mode.SetFilterByPrice(1, 0);
    mode.SetPriceLimit(5000, 0);
    // As an A share the hit is held against the 50.00 of slot 0, although slot 1 would let it
    // pass.
    EXPECT_FALSE(store.Accept(hit, 2));
    // A share class other than A or B ends the tests: accepted.
    Table()->SetSymbolString("900901.SH", OVSYM_FIELD_SUBEXCH, "C");
    EXPECT_TRUE(store.Accept(hit, 2));
    // A Taiwan hit takes the Taiwan slot; "--" never passes a price filter.
    EXPECT_FALSE(store.Accept(Snapshot("2330.TW", 1050, "10.50"), 0));
    // A limit of 0 lets an ordinary price through while the filter itself stays on.
    mode.SetPriceLimit(0, 5);
    EXPECT_TRUE(store.Accept(Snapshot("2330.TW", 1050, "10.50"), 0));
    // The price that goes with the dashes is the lowest 32-bit value, so it fails even a limit of
    // 0.
    EXPECT_FALSE(store.Accept(Snapshot("2330.TW", (INT32)0x80000000, "--"), 0));
}

TEST_F(SignalQuoteStoreTest, AnExtendedAttributeAnswerOtherThanZeroRejectsWhenTheAverageVolumeFilterIsOn)
{
    const CTickSnapshot hit = Snapshot("2330.TW", 1050, "10.50");
    mode.SetFilterByAvgVol(1, 5);
    mode.SetAvgVolLimit(100, 5);
    // With the filter on, a symbol without the attribute is rejected, not let through as unknown.
    EXPECT_FALSE(store.Accept(hit, 0)) << "no attribute";
    Table()->SetSymbolExAttr("2330.TW", 4, 5000);
    // 5000 is above the limit of 100; the 50 set next is below it.
    EXPECT_TRUE(store.Accept(hit, 0));
    Table()->SetSymbolExAttr("2330.TW", 4, 50);
    EXPECT_FALSE(store.Accept(hit, 0)) << "below the limit";
    // The Hong Kong filter does not apply to a Taiwan hit.
    mode.SetFilterByAvgVol(0, 5);
    mode.SetFilterByAvgVol(1, 4);
    mode.SetAvgVolLimit(100000, 4);
    // The attribute is still 50, far under the 100000 of slot 4, so the hit passes only because
    // that slot is not the Taiwan one.
    EXPECT_TRUE(store.Accept(hit, 0));
}

// A refill takes the longest name of the records it lists: a longer name of another filter's
// records does not stay.
TEST_F(SignalQuoteStoreTest, ARefillTakesTheLongestNameOfTheRecordsItLists)
{
    AddHitSymbol(feed, "2317.TW", 1);
    ASSERT_TRUE(Table()->AddSymbols(1, "2317.TW        ", 1));
    ASSERT_TRUE(Table()->SetSymbolTitle("2330.TW", "A Much Longer Name"));
    ASSERT_TRUE(Table()->SetSymbolTitle("2317.TW", "Short"));
    feed.AddList("AL000001.TW", 24, 26, 45);
    feed.AddList("AL000002.TW", 24, 26, 45);
    Hit("AL000001.TW", k0900 + 1, "2330.TW");
    Hit("AL000002.TW", k0900 + 2, "2317.TW");
    Conditions({{"AL000001.TW", "A"}, {"AL000002.TW", "B"}});
    // The condition with the long name is listed first, so a length kept from this refill would
    // show up in the second one.
    store.SetFilter(1);
    store.Refill(1);
    ASSERT_EQ(1, store.GetRecordCount());
    // Searched for and not compared whole, as the listed name may hold more than the title.
    EXPECT_NE(-1, store.GetLongestName().Find("A Much Longer Name")) << (LPCSTR)store.GetLongestName();
    store.SetFilter(2);
    store.Refill(2);
    ASSERT_EQ(1, store.GetRecordCount());
    // The shorter name has replaced the longer one, so the search for the longest starts afresh
    // with each refill.
    EXPECT_EQ(store.GetRecord(0).strName, store.GetLongestName());
    EXPECT_EQ(-1, store.GetLongestName().Find("Longer"));
}

// Records of one time sort by condition ID, then by tick index, each descending; the IDs compare
// by their Big5 characters.
TEST_F(SignalQuoteStoreTest, RecordsOfOneTimeSortByConditionThenTickDescending)
{
    const char* symbols[] = {"\xA4\xA4\xB5\xD8.TW", "\xA4\x40.TW", "AB.TW"};   // 中華, 一, AB
    for (const char* id : symbols)
    {
        AddHitSymbol(feed, id, 1);
        std::string cell(id);
        // The table expects cells of 15 bytes, so the ID is filled up with blanks; the count is in
        // bytes, not characters.
        cell.resize(15, ' ');
        ASSERT_TRUE(Table()->AddSymbols(1, cell.c_str(), 1));
    }
    feed.AddList("AL000001.TW", 24, 26, 45);
    feed.AddList("AL000002.TW", 24, 26, 45);
    // All hits share one time, which leaves the order to the tie-breaking rules. The three symbols
    // get the tick indexes 0, 1 and 2.
    for (const char* id : symbols)
        Hit("AL000001.TW", k0900, id);
    Hit("AL000002.TW", k0900, "AB.TW");
    Conditions({{"AL000001.TW", "A"}, {"AL000002.TW", "B"}});
    store.Refill(0);
    ASSERT_EQ(4, store.GetRecordCount());
    // The higher condition ID comes first, then the ticks of the other condition in the order 2,
    // 1, 0.
    const char* expected[][2] = {{"AL000002.TW", "AB.TW"},
                                 {"AL000001.TW", "AB.TW"},
                                 {"AL000001.TW", "\xA4\x40.TW"},
                                 {"AL000001.TW", "\xA4\xA4\xB5\xD8.TW"}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(CString(expected[i][0]), store.GetRecord(i).strCondition) << i;
        EXPECT_EQ(CString(expected[i][1]), store.GetRecord(i).strSymbol) << i;
    }
}
