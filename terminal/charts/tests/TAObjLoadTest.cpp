// The chart engine's state, its price window loaded from the stock-data library, the display
// copy, the indicator series aligned to the bars and the id tables.
#include "IndicatorSetting.h"
#include "KChartModeData.h"
#include "QuoteDataMgr.h"
#include "TAObj.h"
#include "TAObjFixture.h"
#include "ovSymbol.h"

#include <cstring>
#include <vector>

namespace {

// Runs a CTAObj from an empty engine to a loaded window against the fixture's fake data feed. A
// typical test stores bars with SetHistory, creates the key with MakeKey, then calls PrepareData
// and LoadHistory in that order, because the window is filled from what the feed holds by then.
// Results are read from two places: the price series, which keeps the bars as delivered, and the
// display copy, whose gaps are repaired. Indicator tests add raw records to the same feed and
// check how they line up with the price bars. The last tests cover lookups that need no loaded
// window.
class TAObjLoadTest : public CTAObjFixture
{
protected:
    const OVHistData* PriceBars(CTAObj& obj)
    {
        // The series hands out an untyped buffer, and for the price series its elements are
        // OVHistData. NULL comes back while nothing is loaded, so callers index the result only
        // after a successful LoadHistory.
        CTADataSeries* p = obj.GetPriceSeries();
        return p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    }
    // An indicator record as the service delivers it: the date and the value.
    void AddTARecord(int nType, INT32 nDate, INT32 nValue)
    {
        // The value travels in nOpen of an ordinary service bar, and the other fields stay zero.
        OVServiceBar b = {};
        b.nDate = nDate;
        b.nOpen = nValue;
        const BYTE* p = reinterpret_cast<const BYTE*>(&b);
        // Records are kept as raw bytes per symbol and type. Each call appends one record, so
        // tests must add them in date order to get a date-ordered block.
        std::vector<BYTE>& v = feed.taData[std::make_pair(std::string(kID), nType)];
        v.insert(v.end(), p, p + sizeof(b));
    }
};

TEST_F(TAObjLoadTest, NewEngineIsEmpty)
{
    // Creation by runtime class yields a plain CObject pointer that the test owns, hence the
    // downcast check and the delete at the end.
    CObject* pObject = RUNTIME_CLASS(CTAObj)->CreateObject();
    ASSERT_TRUE(pObject != NULL);
    CTAObj* pObj = DYNAMIC_DOWNCAST(CTAObj, pObject);
    ASSERT_TRUE(pObj != NULL);
    EXPECT_TRUE(pObj->GetPriceSeries() == NULL);
    EXPECT_TRUE(pObj->GetDisplayBars() == NULL);
    EXPECT_EQ(8, pObj->GetFreq());
    EXPECT_EQ(1, pObj->HasVolume());
    EXPECT_EQ(-1e9, pObj->GetVolumeMax());
    // The odd start value shows that GetShownRange leaves its output alone while there is no price
    // series.
    int nFirst = -5, nLast = -5;
    pObj->GetShownRange(nFirst, nLast);
    EXPECT_EQ(-5, nFirst);
    delete pObject;
}

TEST_F(TAObjLoadTest, PrepareWithoutKeyOrBarsFails)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    MakeKey();
    CTAObj obj;
    // A missing key must fail before any state changes: frequency 9 is passed, yet the engine
    // stays at 8 and has no series.
    EXPECT_FALSE(obj.PrepareData(NULL, NULL, 9, 10, TRUE));
    EXPECT_TRUE(obj.GetPriceSeries() == NULL);
    EXPECT_EQ(8, obj.GetFreq());
    // The key is valid here, so the bar count of zero alone causes the failure.
    EXPECT_FALSE(obj.PrepareData(NULL, key, 9, 0, TRUE));
    EXPECT_TRUE(obj.GetPriceSeries() == NULL);
    EXPECT_EQ(0, obj.GetSeriesCount());
    EXPECT_FALSE(obj.LoadHistory(NULL, 8, 5, 5, 0, 0, FALSE));
    EXPECT_TRUE(obj.GetPriceSeries() == NULL);
}

TEST_F(TAObjLoadTest, FirstLoadWithoutLoadedBarsMakesNoRequest)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    // Reads made up to this point are dropped, so the check below sees only what LoadHistory
    // itself asks for.
    feed.histReads.clear();
    // Six slots with zero loaded bars still give a window: the series is allocated with zeroed
    // bars, and the feed is not touched.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 6, 0, 0, 0, FALSE));
    EXPECT_TRUE(feed.histReads.empty());
    CTADataSeries* p = obj.GetPriceSeries();
    ASSERT_TRUE(p != NULL);
    EXPECT_EQ(6, p->GetCapacity());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0, PriceBars(obj)[i].nDate);
    // A new engine reports 1, so this 0 comes from the load, which found no volume in the empty
    // slots.
    EXPECT_EQ(0, obj.HasVolume());
}

TEST_F(TAObjLoadTest, LoadsTheNewestBarsWithWarmUp)
{
    SetHistory(8, DailyBars(20170601, 20), 20170620);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    EXPECT_EQ(20, obj.GetHistCount());
    EXPECT_EQ(20, obj.GetTotalCount());
    // Eight slots, six bars and three warm-up bars: the buffer holds 8 + 3 = 11 elements and the
    // loaded bars end at 6 + 3 = 9. The first three bars lie before the shown range, so it runs
    // from 3 to 10, and the first window date is 12 June plus three days, 15 June.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 8, 6, 3, 0, FALSE));
    CTADataSeries* p = obj.GetPriceSeries();
    ASSERT_TRUE(p != NULL);
    EXPECT_EQ(11, p->GetCapacity());
    EXPECT_EQ(9, p->GetEndIndex());
    // The newest 9 bars, oldest first, then empty slots.
    EXPECT_EQ(20170612, PriceBars(obj)[0].nDate);
    EXPECT_EQ(20170620, PriceBars(obj)[8].nDate);
    EXPECT_EQ(0, PriceBars(obj)[9].nDate);
    EXPECT_EQ(20170615, obj.GetFirstWindowDate());
    EXPECT_EQ(20170620, obj.GetLastWindowDate());
    int nFirst = 0, nLast = 0;
    obj.GetShownRange(nFirst, nLast);
    EXPECT_EQ(3, nFirst);
    EXPECT_EQ(10, nLast);
    EXPECT_EQ(1, obj.HasVolume());
    EXPECT_EQ(11, obj.GetDisplayCount());
}

TEST_F(TAObjLoadTest, MissingAcknowledgementDateBecomesTheLastBarsDate)
{
    // Both values stand for a missing date, zero and the epoch day alike.
    const long acks[] = {0, 19700101};
    for (long nAck : acks) {
        SetHistory(8, DailyBars(20170601, 5), nAck);
        MakeKey();
        CTAObj obj;
        ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
        EXPECT_EQ(20170605, obj.GetAckDate()) << nAck;
        // Each round needs a fresh key, so the old one is released and the pointer cleared before
        // MakeKey runs again.
        delete key;
        key = NULL;
    }
    // The counter-case: a real acknowledgement date is kept, even though it is a day later than
    // the last bar.
    SetHistory(8, DailyBars(20170601, 5), 20170606);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    EXPECT_EQ(20170606, obj.GetAckDate());
}

TEST_F(TAObjLoadTest, DisplayCopyFillsGaps)
{
    std::vector<OVServiceBar> bars = DailyBars(20170601, 4);
    // Bar 2 has no prices; bar 3 a low above its close.
    bars[2].nOpen = bars[2].nClose = bars[2].nHigh = bars[2].nLow = 0;
    bars[3].nOpen = 110;
    bars[3].nHigh = 112;
    bars[3].nLow = 109;
    bars[3].nClose = 105;
    SetHistory(8, bars, 20170604);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    // Five slots for four bars leave slot 4 empty, which the last check on the display copy relies
    // on.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 4, 0, 0, FALSE));
    const OVHistData* d = obj.GetDisplayBars();
    ASSERT_TRUE(d != NULL);
    EXPECT_EQ(0, PriceBars(obj)[2].nClose); // the window itself keeps the gap
    // All four prices of the gap take the close of the bar before it, 101, so the bar is drawn
    // flat instead of falling to zero.
    EXPECT_EQ(101, d[2].nOpen);
    EXPECT_EQ(101, d[2].nClose);
    EXPECT_EQ(101, d[2].nHigh);
    EXPECT_EQ(101, d[2].nLow);
    EXPECT_EQ(109, PriceBars(obj)[3].nLow);
    // The low is pulled down from 109 to the close of 105, while the high of 112 already covers
    // open and close and stays. Only the display copy changes.
    EXPECT_EQ(105, d[3].nLow);
    EXPECT_EQ(112, d[3].nHigh);
    // The empty slot after the loaded bars shows at the last close.
    EXPECT_EQ(105, d[4].nClose);
    EXPECT_EQ(1, obj.HasVolume());
}

TEST_F(TAObjLoadTest, WindowWithoutVolumeClearsTheFlag)
{
    std::vector<OVServiceBar> bars = DailyBars(20170601, 4);
    for (OVServiceBar& b : bars)
        b.nVolume = 0;
    // A negative volume must not count as volume: the flag still clears, and the display copy
    // shows the bar with 0.
    bars[1].nVolume = -5;
    SetHistory(8, bars, 20170604);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 4, 4, 0, 0, FALSE));
    EXPECT_EQ(0, obj.HasVolume());
    EXPECT_EQ(0.0, obj.GetDisplayBars()[1].dVolume);
}

TEST_F(TAObjLoadTest, MemoryExhaustionLeavesTheSeriesList)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    // Kept so that the checks below can tell the same series object from a replacement with equal
    // contents.
    CTADataSeries* pPrice = obj.GetPriceSeries();
    // About 100 GB of bars cannot be had.
    EXPECT_FALSE(obj.AddSeries(key, 0, NULL, NULL, 0x7fffffff, 0, 0x7fffffff, 0, 0));
    EXPECT_EQ(1, obj.GetSeriesCount());
    EXPECT_EQ(pPrice, obj.GetPriceSeries());
    // The same failure on the path that would append a new indicator series rather than replace
    // the price series.
    EXPECT_FALSE(obj.AddSeries(key, 37, "2317,5", NULL, 0x7fffffff, 5, 0x7fffffff, 0, 0));
    EXPECT_EQ(1, obj.GetSeriesCount());
    // Reading a bar through the old buffer shows that the failed calls neither freed nor cleared
    // it.
    EXPECT_EQ(20170605, PriceBars(obj)[4].nDate);
}

TEST_F(TAObjLoadTest, WeekRecordOfAnotherMonthDoesNotMatch)
{
    // Friday 27 October and Friday 3 November 2017; the record of Tuesday 31 October lies in the
    // second bar's week but in another month.
    SetHistory(9, {TAFixtureBar(20171027, 0, 100, 10), TAFixtureBar(20171103, 0, 101, 10)}, 20171103);
    // The feed offers type 27 with kind 1. Indicator 37 maps to that type, so without this entry
    // the load would succeed but add no series.
    feed.taKinds = {{27, 1}};
    AddTARecord(27, 20171027, 5);
    AddTARecord(27, 20171031, 6);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 9, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 9, 3, 2, 0, 0, FALSE));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 37, "2317,5"));
    ASSERT_EQ(2, obj.GetSeriesCount());
    CTADataSeries* p = obj.GetSeries(1);
    EXPECT_EQ(27, p->GetType());
    EXPECT_EQ(16, p->GetElementSize());
    EXPECT_EQ(3, p->GetCapacity());
    const TAData_1* r = static_cast<const TAData_1*>(p->GetBuffer());
    EXPECT_EQ(20171027, r[0].nDate);
    EXPECT_EQ(5.0, r[0].dValue);
    // Bar 1 found no record, so its date stays 0 while its value carries on from the bar before.
    // Readers must use the date, not the value, to tell a real record from a carried one.
    EXPECT_EQ(0, r[1].nDate);
    EXPECT_EQ(5.0, r[1].dValue);
    EXPECT_EQ(0, r[2].nDate);
}

TEST_F(TAObjLoadTest, IntradayRecordsNeverAlign)
{
    // Three bars on one date, all other fields zero, so that a match by date alone would be
    // possible for every bar.
    const std::vector<OVHistData> bars = [] {
        std::vector<OVHistData> v(3);
        memset(v.data(), 0, v.size() * sizeof(OVHistData));
        v[0].nDate = v[1].nDate = v[2].nDate = 20170703;
        return v;
    }();
    // The records share the bars' date and hold non-zero values, so any copied record would show
    // up in the byte check.
    TAData_2 recs[2] = {{20170703, 0, 1.5, 2.5}, {20170703, 0, 3.5, 4.5}};
    const int freqs[] = {1, 2, 7};
    for (int nFreq : freqs) {
        MakeKey();
        CTAObj obj;
        ASSERT_TRUE(obj.PrepareData(NULL, key, nFreq, 10, TRUE));
        int nSize = 0;
        // The caller owns the returned block and must release it with free. It holds one 24-byte
        // element per bar, not per record: 3 x 24 = 72 bytes, all zero here.
        BYTE* p = obj.AlignIndicatorRecords(reinterpret_cast<const BYTE*>(recs), 2, 2, bars.data(), 3, nSize);
        ASSERT_TRUE(p != NULL);
        EXPECT_EQ(24, nSize);
        for (int i = 0; i < 3 * 24; ++i)
            EXPECT_EQ(0, p[i]) << nFreq;
        free(p);
        // With 5 in place of 2 after the record count no block is returned, so there is nothing to
        // free.
        EXPECT_TRUE(obj.AlignIndicatorRecords(reinterpret_cast<const BYTE*>(recs), 2, 5, bars.data(), 3, nSize) ==
                    NULL);
        delete key;
        key = NULL;
    }
}

TEST_F(TAObjLoadTest, OneSeriesPerParameterText)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    feed.taKinds = {{27, 1}};
    for (int i = 0; i < 5; ++i)
        AddTARecord(27, TAFixtureAddDays(20170601, i), 10 + i);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 37, "2317,5"));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 37, "2454,5"));
    ASSERT_EQ(3, obj.GetSeriesCount());
    int nIndex = -1;
    // The price series is index 0 and the two indicator loads follow in call order, so the second
    // text sits at index 2.
    CTADataSeries* pOther = obj.FindSeries(27, "2454,5", &nIndex);
    ASSERT_TRUE(pOther != NULL);
    EXPECT_EQ(2, nIndex);
    const TAData_1* r = static_cast<const TAData_1*>(pOther->GetBuffer());
    EXPECT_EQ(20170605, r[4].nDate);
    EXPECT_EQ(14.0, r[4].dValue);

    // Loading a text that is already present replaces its own series. The count stays at 3, and
    // the other text's series must remain the same object.
    ASSERT_TRUE(obj.LoadIndicatorData(key, 37, "2317,5"));
    EXPECT_EQ(3, obj.GetSeriesCount());
    EXPECT_EQ(pOther, obj.FindSeries(27, "2454,5", NULL));
    EXPECT_TRUE(obj.FindSeries(27, "2317,5", NULL) != NULL);
    // The parameter text is compared as a whole, so a leading part of it finds nothing. With a
    // NULL text the first series of the type is returned.
    EXPECT_TRUE(obj.FindSeries(27, "2317", NULL) == NULL);
    EXPECT_EQ(obj.GetSeries(1), obj.FindSeries(27, NULL, NULL));

    // A type the service does not offer loads nothing and succeeds.
    EXPECT_TRUE(obj.LoadIndicatorData(key, 5, ""));
    EXPECT_EQ(3, obj.GetSeriesCount());
    EXPECT_FALSE(obj.LoadIndicatorData(NULL, 37, "2317,5"));

    // Removing a series ends the library's upkeep of it; the price series its frequencies'.
    EXPECT_FALSE(obj.RemoveSeries(key, 3));
    EXPECT_TRUE(obj.RemoveSeries(key, 0));
    EXPECT_EQ(13u, feed.histRemoved.size()); // the library knows frequencies 1 to 13
    EXPECT_EQ(2, obj.GetSeriesCount());
}

TEST_F(TAObjLoadTest, CursorBarDateAndDayCount)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    MakeKey();
    CTAObj obj;
    // Values no call would return, so an output that was never written is noticed.
    INT32 nDate = -1;
    int nDays = -1;
    EXPECT_FALSE(obj.GetCursorBarDate(key, 8, 4, 20170610, nDate, TRUE));
    EXPECT_FALSE(obj.GetCursorDayCount(20170610, 8, nDays));
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 6, 5, 0, 0, FALSE));
    // On the newest bar while it is shown: the given date.
    ASSERT_TRUE(obj.GetCursorBarDate(key, 8, 4, 20170607, nDate, TRUE));
    EXPECT_EQ(20170607, nDate);
    // Loading put the cursor on the newest loaded bar, index 4 of the five bars, although the
    // window has a sixth, empty slot.
    EXPECT_EQ(4, obj.GetCursorBar());
    ASSERT_TRUE(obj.GetCursorBarDate(key, 8, 4, 19700101, nDate, FALSE));
    EXPECT_EQ(20170605, nDate); // the acknowledgement date
    // The newest bar not shown: the bar's own date.
    ASSERT_TRUE(obj.GetCursorBarDate(key, 8, 2, 20170607, nDate, FALSE));
    EXPECT_EQ(20170605, nDate);
    obj.SetCursorBar(1);
    // On an older bar the given date is ignored and the bar's own date, 2 June, is returned.
    ASSERT_TRUE(obj.GetCursorBarDate(key, 8, 4, 20170607, nDate, FALSE));
    EXPECT_EQ(20170602, nDate);

    // Days from the bar before the cursor bar; from bar 0 itself plus one.
    ASSERT_TRUE(obj.GetCursorDayCount(20170607, 8, nDays));
    // The bar before cursor bar 1 is 1 June, and from there to 7 June is 6 days.
    EXPECT_EQ(6, nDays);
    obj.SetCursorBar(0);
    ASSERT_TRUE(obj.GetCursorDayCount(20170607, 8, nDays));
    // Bar 0 has no bar before it, so its own date is used and one day added: 6 + 1 = 7.
    EXPECT_EQ(7, nDays);
    obj.SetCursorBar(5); // past the last loaded bar
    nDays = -1;
    EXPECT_FALSE(obj.GetCursorDayCount(20170607, 8, nDays));
    EXPECT_EQ(-1, nDays);
    obj.SetCursorBar(6); // outside the window
    EXPECT_FALSE(obj.GetCursorDayCount(20170607, 8, nDays));
    // Intraday: 1 unless the cursor bar is on the acknowledgement date.
    obj.SetCursorBar(3);
    ASSERT_TRUE(obj.GetCursorDayCount(20170607, 2, nDays));
    EXPECT_EQ(1, nDays);
    obj.SetCursorBar(4);
    ASSERT_TRUE(obj.GetCursorDayCount(20170607, 2, nDays));
    // The cursor bar of 5 June is on the acknowledgement date, so days count from the bar before
    // it: 4 June to 7 June is 3.
    EXPECT_EQ(3, nDays);
}

// One indicator id with the series type and record kind expected for it. Zero means the lookup
// knows none.
struct TAIdCase
{
    int nID, nType, nKind;
};

TEST(TAObjTablesTest, IndicatorTypesAndKinds)
{
    // The ids sit mostly at the edges of ranges, where a mapping goes wrong first. Types do not
    // simply follow ids: 37 gives 27 but 38 gives 41, and 201 to 213 run from 28 to 40. Id 214 has
    // a kind but no type, so a non-zero kind alone does not prove that an id can be loaded.
    const TAIdCase cases[] = {
        {0, 0, 0},    {1, 1, 5},    {4, 1, 5},    {5, 2, 3},     {8, 5, 3},     {9, 6, 4},    {10, 7, 4},
        {11, 8, 3},   {12, 9, 2},   {13, 10, 2},  {14, 11, 3},   {16, 12, 3},   {17, 13, 3},  {19, 14, 3},
        {21, 16, 2},  {25, 17, 3},  {26, 18, 3},  {28, 20, 2},   {30, 21, 3},   {31, 22, 2},  {33, 24, 2},
        {35, 25, 3},  {36, 26, 3},  {37, 27, 2},  {38, 41, 2},   {39, 57, 2},   {40, 58, 2},  {41, 0, 0},
        {200, 0, 0},  {201, 28, 2}, {213, 40, 2}, {214, 0, 2},   {1001, 0, 0},  {2001, 0, 0}, {3001, 0, 0},
    };
    for (const TAIdCase& c : cases) {
        EXPECT_EQ(c.nType, CTAObj::GetIndicatorType(c.nID)) << c.nID;
        EXPECT_EQ(c.nKind, CTAObj::GetSeriesKind(c.nID)) << c.nID;
    }
}

class TAObjDataFreqTest : public CTAObjFixture
{
};

TEST_F(TAObjDataFreqTest, FrequencyToRequest)
{
    EXPECT_EQ(8, CTAObj::GetDataFreq(NULL, NULL));
    MakeKey();
    CKChartModeData settings;
    settings.SetFreq(11);
    // With a key but no restored day bars, 11 falls back to 8, and below 13 falls back to 10.
    // Without a key the setting is passed through unchanged.
    EXPECT_EQ(8, CTAObj::GetDataFreq(key, &settings));
    EXPECT_EQ(11, CTAObj::GetDataFreq(NULL, &settings));
    settings.SetFreq(13);
    EXPECT_EQ(10, CTAObj::GetDataFreq(key, &settings));
    settings.SetFreq(5);
    EXPECT_EQ(5, CTAObj::GetDataFreq(key, &settings));
    // With restored day bars the restored frequency is asked for.
    SetHistory(11, DailyBars(20170601, 2), 20170602);
    settings.SetFreq(12);
    EXPECT_EQ(12, CTAObj::GetDataFreq(key, &settings));
    // A tick chart drawn as the two-axis chart asks for days.
    settings.SetFreq(1);
    EXPECT_EQ(1, CTAObj::GetDataFreq(key, &settings));
    settings.SetChartTypeAll(4);
    EXPECT_EQ(8, CTAObj::GetDataFreq(key, &settings));
}

TEST(TAObjParamTextTest, ComparisonSymbolCarriesItsKind)
{
    CQuoteDataMgr mgr;
    mgr.Init(); // no login service here: the managers are made, the login step fails
    ASSERT_TRUE(mgr.GetSymbolTable() != NULL);
    // BuildParamString receives only the setting and reaches the symbol table through the
    // registered manager, so the registration must come first.
    ASSERT_TRUE(SetQuoteDataMgr(&mgr));
    char ids[16];
    // Symbols are handed over as fixed 15-character fields, padded with blanks.
    memset(ids, ' ', 15);
    memcpy(ids, "2317", 4);
    ASSERT_TRUE(mgr.GetSymbolTable()->AddSymbols(1, ids, 1));
    ASSERT_TRUE(mgr.GetSymbolTable()->SetSymbolKind("2317", 5));

    CIndicatorSetting entry;
    entry.SetID(1, 37);
    entry.SetTextParam("2317");
    EXPECT_EQ("2317,5", CTAObj::BuildParamString(&entry));
    // A symbol missing from the table gives an empty text rather than one without a kind.
    entry.SetTextParam("9999");
    EXPECT_EQ("", CTAObj::BuildParamString(&entry));
    entry.SetTextParam("");
    EXPECT_EQ("", CTAObj::BuildParamString(&entry));
    // Indicator 39 passes its text through unchanged: TX is not in the table, and no kind is
    // appended.
    entry.SetID(1, 39);
    entry.SetTextParam("TX");
    EXPECT_EQ("TX", CTAObj::BuildParamString(&entry));
    entry.SetID(1, 5);
    EXPECT_EQ("", CTAObj::BuildParamString(&entry));
    EXPECT_EQ("", CTAObj::BuildParamString(NULL));

    // The manager is a local object, so it is unregistered before it is shut down and goes out of
    // scope. Otherwise the global pointer would outlive it.
    SetQuoteDataMgr(NULL);
    mgr.Fini();
}

} // namespace
