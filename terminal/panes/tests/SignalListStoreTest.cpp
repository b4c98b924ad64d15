// The signal records and the marquee's store: hits of the condition symbols' tick series from the
// stock library's scripted feed, the filters of the pane's settings, the queue and history.
#include "AppContext.h"
#include "AppGlobals.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "SignalListStore.h"
#include "SignalModeData.h"
#include "SignalTicks.h"
#include "TestAppContext.h"
#include "TestPump.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Times are seconds since midnight: 9 * 3600 + 1800 = 34200, shown as 09:30:00.
const INT32 k0930 = 9 * 3600 + 1800;
// The condition's own symbol, whose tick lists carry the hits; the stock that was hit is named
// inside each tick.
const char kCond[] = "AL000001.TW";

// Joins the store to a scripted feed, a quote data manager and a login answer that take the place
// of the global ones. TearDown has to undo each of these, since the globals would otherwise point
// at members of a test that is gone.
class SignalListStoreTest : public ::testing::Test
{
protected:
    CTestAppContext app;
    CScriptedStockFeed feed;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = NULL;
    CStockList* pConditions = NULL;
    // Under the default settings a hit of kind 24 or 25 passes; a test turns on just the filter it
    // is about.
    CSignalModeData mode;
    CSignalListStore store;
    CSignalListStore::LoginQuery pfnOldLogin = NULL;

    void SetUp() override
    {
        SetAppContext(&app);
        ovStockSetFeed(&feed);
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        pOldData = SwapQuoteDataMgr(data.get());
        pfnOldLogin = CSignalListStore::SetLoginQuery(LoggedIn);
        // The last argument is the exchange that the filter test relies on: 1 for the two Taiwan
        // stocks, 4 for the Hong Kong one.
        AddHitSymbol(feed, "2330.TW", 1);
        AddHitSymbol(feed, "6488.TW", 1);
        AddHitSymbol(feed, "0700.HK", 4);
        // Kinds 23 and 26 get a list too, so when the store refuses their hits it is because of
        // the kind and not for want of a series.
        feed.AddList(kCond, 24, 26, 45);
        feed.AddList(kCond, 25, 26, 45);
        feed.AddList(kCond, 23, 26, 45);
        feed.AddList(kCond, 26, 26, 45);
        pConditions = MakeConditionList({{kCond, "LowPE"}});
        store.SetConditionList(pConditions);
        store.SetModeData(&mode);
    }
    void TearDown() override
    {
        pConditions->Release();
        CSignalListStore::SetLoginQuery(pfnOldLogin);
        // The former manager goes back first, so nothing can reach this one through the global
        // pointer while it is shut down.
        SwapQuoteDataMgr(pOldData);
        data->Fini();
        data->DestroyWindow();
        dataParent.DestroyWindow();
        ovStockSetFeed(NULL);
        SetAppContext(NULL);
    }
    // Adds a hit to the condition's series of the kind; its tick index.
    int Hit(int nKind, INT32 nTime, const char* pszSymbol, INT32 nPrice, INT32 nRef = 1000)
    {
        feed.Add(kCond, nKind, 26, MakeSignalTick(nTime, pszSymbol, nPrice, nRef));
        // Ticks are appended, so the new one's index is the count less one.
        return feed.symbols[kCond].lists[nKind].Count() - 1;
    }
    // Puts a tick into the feed, then reports its index to the store, and returns whether the
    // store took it. A refused tick stays in the feed, so the indexes keep growing.
    BOOL AddHit(INT32 nTime, const char* pszSymbol = "2330.TW", INT32 nPrice = 1050, int nKind = 24)
    {
        const int t = Hit(nKind, nTime, pszSymbol, nPrice);
        return store.AddTick(0, NULL, t, nKind);
    }
};

} // namespace

TEST_F(SignalListStoreTest, ARecordCarriesTheHitsValuesAndTheConditionsName)
{
    CSymbolTableMgr* pTable = data->GetSymbolTable();
    // The limits checked below come from the symbol table and not from the tick, so the symbol
    // must be in the table first.
    ASSERT_TRUE(pTable->AddSymbols(1, "2330.TW        ", 1));
    pTable->SetSymbolValue("2330.TW", OVSYM_FIELD_UPLIMIT, 1100);
    pTable->SetSymbolValue("2330.TW", OVSYM_FIELD_DOWNLIMIT, 900);
    // Prices are whole hundredths: 1050 against the reference 1000 is a change of 50, written as
    // 10.50 and +0.50.
    const int t = Hit(24, k0930, "2330.TW", 1050, 1000);
    CSignalRecord rec;
    ASSERT_TRUE(store.BuildRecord(rec, 0, t, 24));
    EXPECT_EQ(CString(kCond), rec.strCondition);
    EXPECT_EQ(CString("2330.TW"), rec.strSymbol);
    EXPECT_EQ(CString("09:30:00"), rec.strTime);
    EXPECT_EQ(k0930, rec.nTimeValue);
    EXPECT_EQ(1050, rec.nPrice);
    EXPECT_EQ(1000, rec.nRefPrice);
    EXPECT_EQ(CString("10.50"), rec.strPrice);
    EXPECT_EQ(50, rec.nChange);
    EXPECT_EQ(CString("+0.50"), rec.strChange);
    EXPECT_EQ(CString("LowPE"), rec.strMessage);
    EXPECT_EQ('1', rec.nSide);
    EXPECT_EQ(t, rec.nTickIndex);
    EXPECT_EQ(1100, rec.nUpLimit);
    EXPECT_EQ(900, rec.nDownLimit);
    EXPECT_FALSE(rec.strName.IsEmpty());
    // No condition, or a tick without a symbol: no record.
    EXPECT_FALSE(store.BuildRecord(rec, 1, t, 24));
    // t is the last tick of the series, so t + 5 lies past its end.
    EXPECT_FALSE(store.BuildRecord(rec, 0, t + 5, 24));
}

TEST_F(SignalListStoreTest, OnlyKinds24And25AreHitsAndTheHistoryKeepsTheNewest50)
{
    EXPECT_FALSE(AddHit(k0930, "2330.TW", 1050, 23));
    EXPECT_FALSE(AddHit(k0930, "2330.TW", 1050, 26));
    EXPECT_EQ(0, store.GetCount());
    EXPECT_TRUE(AddHit(k0930, "2330.TW", 1050, 25));
    // With the kind 25 hit at second 0 this makes 60 hits; the limit of 50 drops seconds 0 to 9.
    for (int i = 1; i < 60; ++i)
        ASSERT_TRUE(AddHit(k0930 + i)) << i;
    EXPECT_EQ(50, store.GetCount());
    EXPECT_EQ(50, store.GetQueueCount());
    // Newest first; the ten oldest are gone from both lists.
    EXPECT_EQ(k0930 + 59, store.GetHistory().front().nTimeValue);
    EXPECT_EQ(k0930 + 10, store.GetHistory().back().nTimeValue);
    CSignalRecord rec;
    // Fifty reads for fifty records, so the round does not start again within the loop.
    for (int i = 59; i >= 10; --i)
    {
        ASSERT_TRUE(store.NextRecord(rec));
        EXPECT_EQ(k0930 + i, rec.nTimeValue);
    }
}

TEST_F(SignalListStoreTest, RecordsCirculateNewestFirstAndANewHitIsShownNext)
{
    CSignalRecord rec;
    EXPECT_FALSE(store.NextRecord(rec));
    ASSERT_TRUE(AddHit(k0930 + 1)); // A
    ASSERT_TRUE(AddHit(k0930 + 2)); // B
    ASSERT_TRUE(AddHit(k0930 + 3)); // C
    // Four reads of three records: the fourth gives C again, so a record that has been shown keeps
    // its turn.
    const INT32 expected[] = {3, 2, 1, 3};
    for (INT32 n : expected)
    {
        ASSERT_TRUE(store.NextRecord(rec));
        EXPECT_EQ(k0930 + n, rec.nTimeValue);
    }
    // The queue still holds B and A: a new hit D comes first.
    ASSERT_TRUE(AddHit(k0930 + 4));
    ASSERT_TRUE(store.NextRecord(rec));
    EXPECT_EQ(k0930 + 4, rec.nTimeValue);
    ASSERT_TRUE(store.NextRecord(rec));
    // B was due when D arrived; the new hit goes in front but does not start the round again at C.
    EXPECT_EQ(k0930 + 2, rec.nTimeValue);
    store.Clear();
    EXPECT_EQ(0, store.GetCount());
    EXPECT_FALSE(store.NextRecord(rec));
}

TEST_F(SignalListStoreTest, TheStatusRecordTellsTheLoginState)
{
    CSignalRecord rec;
    // A name left from earlier use shows whether the status record clears the fields it does not
    // fill.
    rec.strName = "x";
    CSignalListStore::SetLoginQuery(NotLoggedIn);
    EXPECT_FALSE(store.MakeStatusRecord(rec));
    EXPECT_EQ(Res(47242), (LPCSTR)rec.strMessage);
    EXPECT_TRUE(rec.strTime.IsEmpty());
    EXPECT_TRUE(rec.strName.IsEmpty());
    EXPECT_EQ((COLORREF)0x808080, rec.clrMessage) << "no frame scheme";

    CSignalListStore::SetLoginQuery(LoggedIn);
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    EXPECT_TRUE(store.MakeStatusRecord(rec));
    EXPECT_EQ(Res(47240), (LPCSTR)rec.strMessage);
    CString strDate;
    // Month and day have no leading zeros, and the blank before the time counts in the length
    // checked below.
    strDate.Format("%d/%d/%d ", st.wYear, st.wMonth, st.wDay);
    EXPECT_EQ(0, rec.strTime.Find(strDate)) << (LPCSTR)rec.strTime;
    EXPECT_EQ(strDate.GetLength() + 8, rec.strTime.GetLength()) << "hh:mm:ss";

    // Without the quote-data manager the service is not asked.
    SwapQuoteDataMgr(NULL);
    // The login query still answers as logged in, so the FALSE comes from the absent manager
    // alone.
    EXPECT_FALSE(store.MakeStatusRecord(rec));
    SwapQuoteDataMgr(data.get());
}

TEST_F(SignalListStoreTest, ThePriceThresholdIsTheStoredValueDividedBy100)
{
    mode.SetFilterByPrice(1, 5);
    // The division drops the remainder: 1050 / 100 is 10, so a price of 10.01 passes although it
    // is below 10.50. The price must be above the threshold, so 10.00 fails.
    mode.SetPriceLimit(1050, 5);
    struct Case
    {
        INT32 nPrice;
        BOOL bPass;
    };
    // 10.50 > 10 passes, 10.00 does not, no value ("--") does not.
    const Case cases[] = {{1050, TRUE}, {1000, FALSE}, {1001, TRUE}, {OVSTOCK_NOVALUE, FALSE}, {0, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bPass, AddHit(k0930, "2330.TW", c.nPrice)) << c.nPrice;
    EXPECT_EQ(TRUE, SignalPricePasses(1050, "10.5", 1050));
    EXPECT_EQ(FALSE, SignalPricePasses(1000, "10", 1050));
    // A price whose text is "--" or empty counts as no value and fails even against a limit of 0.
    EXPECT_EQ(FALSE, SignalPricePasses(1050, "--", 0));
    EXPECT_EQ(FALSE, SignalPricePasses(1050, "", 0));
    // Any market's enabled threshold applies to every hit (a Hong Kong filter to a Taiwan hit).
    mode.SetFilterByPrice(0, 5);
    // Only market 4's threshold is left on: 2000 / 100 is 20, which the hit's 10.50 does not
    // reach.
    mode.SetFilterByPrice(1, 4);
    mode.SetPriceLimit(2000, 4);
    EXPECT_FALSE(AddHit(k0930, "2330.TW", 1050));
}

TEST_F(SignalListStoreTest, AverageVolumeAndExchangeFilters)
{
    mode.SetFilterByAvgVol(1, 0);
    // Unlike the price, the volume may equal its limit: 400 fails against 500 and 500 passes. A
    // symbol without the attribute fails.
    mode.SetAvgVolLimit(500, 0);
    EXPECT_FALSE(AddHit(k0930)) << "no average volume";
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 4, std::string("V1"))] = "400";
    EXPECT_FALSE(AddHit(k0930));
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 4, std::string("V1"))] = "500";
    EXPECT_TRUE(AddHit(k0930));
    // Switched off again so that the exchange filter alone decides the hits below.
    mode.SetFilterByAvgVol(0, 0);

    // Exchange list {1}, TSE on, OTC off: "T" passes, "O" does not; exchange 4 is not listed.
    CUIntArray exch;
    exch.Add(1);
    mode.SetExchIDs(exch);
    mode.SetTSE(1);
    mode.SetOTC(0);
    mode.SetFilterByExch(1);
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 109, std::string("V1"))] = "T";
    feed.extAttrs[std::make_tuple(std::string("6488.TW"), 109, std::string("V1"))] = "O";
    EXPECT_TRUE(AddHit(k0930, "2330.TW"));
    EXPECT_FALSE(AddHit(k0930, "6488.TW"));
    EXPECT_FALSE(AddHit(k0930, "0700.HK"));
    struct Case
    {
        std::vector<UINT> ids;
        int nExch;
        const char* sub;
        BOOL bAllowed;
    };
    // TSE is still on and OTC off. They bear on exchange 1 only: 4 passes with an empty code once
    // it is listed, "T" fails when 1 is not listed, and an empty list lets nothing through.
    const Case cases[] = {{{1}, 1, "T", TRUE},   {{1}, 1, "O", FALSE}, {{1, 4}, 4, "", TRUE},
                          {{4}, 1, "T", FALSE},  {{1}, 4, "", FALSE},  {{}, 1, "T", FALSE}};
    for (const Case& c : cases)
    {
        CUIntArray ids;
        for (UINT n : c.ids)
            ids.Add(n);
        mode.SetExchIDs(ids);
        EXPECT_EQ(c.bAllowed, SignalExchangeAllowed(&mode, c.nExch, c.sub)) << c.nExch << c.sub;
    }
}
