// Today's bars of the chart engine built from the quote and the ticks, and their merging into the
// price window.
#include "TAObj.h"
#include "TAObjFixture.h"

#include <set>
#include <vector>

namespace {

class TAObjRealtimeTest : public CTAObjFixture
{
protected:
    const OVHistData* Window(CTAObj& obj)
    {
        CTADataSeries* p = obj.GetPriceSeries();
        return p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    }
    // One chart update: the stock data object takes the new data, the engine builds and merges.
    int Update(CTAObj& obj, int nSlots, int nCount, int nFirst)
    {
        RefreshTicks();
        const int nNew = obj.UpdateRealtimeBars(key);
        EXPECT_TRUE(obj.MergeRealtimeBars(key, nNew, nSlots, nCount, nFirst));
        return nNew;
    }
};

TEST_F(TAObjRealtimeTest, NewDayAppendsThenOverwrites)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    SetQuote(20170605, 100, 106, 99, 4000);
    Trade(13 * 3600, 104, 10);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    EXPECT_EQ(5, obj.GetTotalCount());
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    EXPECT_EQ(20170601, Window(obj)[0].nDate);
    EXPECT_EQ(104, Window(obj)[4].nClose); // the stored bar of the day

    // The first update of the next day appends its bar and drops the oldest.
    SetQuote(20170606, 110, 112, 108, 3000);
    Trade(9 * 3600, 111, 5);
    EXPECT_EQ(0, Update(obj, 5, 5, 0));
    EXPECT_EQ(20170602, Window(obj)[0].nDate);
    EXPECT_EQ(20170606, Window(obj)[4].nDate);
    EXPECT_EQ(111, Window(obj)[4].nClose);
    EXPECT_EQ(110, Window(obj)[4].nOpen);
    EXPECT_EQ(3000.0, Window(obj)[4].dVolume);
    EXPECT_EQ(6, obj.GetTotalCount());
    EXPECT_EQ(4, obj.GetRealtimePos());

    // Later updates of the day overwrite it.
    SetQuote(20170606, 110, 115, 108, 3600);
    Trade(9 * 3600 + 60, 115, 6);
    EXPECT_EQ(0, Update(obj, 5, 5, 0));
    EXPECT_EQ(20170602, Window(obj)[0].nDate);
    EXPECT_EQ(20170606, Window(obj)[4].nDate);
    EXPECT_EQ(115, Window(obj)[4].nClose);
    EXPECT_EQ(115, Window(obj)[4].nHigh);
    EXPECT_EQ(3600.0, Window(obj)[4].dVolume);
    EXPECT_EQ(20170605, Window(obj)[3].nDate);
    EXPECT_EQ(6, obj.GetTotalCount());
    EXPECT_EQ(115, obj.GetDisplayBars()[4].nClose);
}

TEST_F(TAObjRealtimeTest, MondayStartsANewWeekBar)
{
    // Weeks ending Fridays 16, 23 and 30 June 2017; the chart opens on Friday 30 June.
    SetHistory(9, {TAFixtureBar(20170616, 0, 100, 900), TAFixtureBar(20170623, 0, 101, 900),
                   TAFixtureBar(20170630, 0, 102, 900)},
               20170630);
    SetQuote(20170630, 101, 103, 100, 200);
    Trade(13 * 3600, 102, 10);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 9, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 9, 3, 3, 0, 0, FALSE));
    EXPECT_EQ(20170630, Window(obj)[2].nDate);

    // Monday 3 July.
    SetQuote(20170703, 105, 107, 104, 500);
    Trade(9 * 3600, 106, 5);
    Update(obj, 3, 3, 0);
    EXPECT_EQ(0.0, obj.GetCarriedVolume());
    EXPECT_EQ(20170623, Window(obj)[0].nDate);
    EXPECT_EQ(20170703, Window(obj)[2].nDate);
    EXPECT_EQ(500.0, Window(obj)[2].dVolume);
    EXPECT_EQ(106, Window(obj)[2].nClose);

    SetQuote(20170703, 105, 108, 104, 800);
    Trade(9 * 3600 + 60, 108, 5);
    Update(obj, 3, 3, 0);
    EXPECT_EQ(20170623, Window(obj)[0].nDate);
    EXPECT_EQ(800.0, Window(obj)[2].dVolume);
    EXPECT_EQ(108, Window(obj)[2].nHigh);
    EXPECT_EQ(105, Window(obj)[2].nOpen);
}

TEST_F(TAObjRealtimeTest, TuesdayAddsToTheStoredWeek)
{
    // The stored week bar of the current week holds Monday's 500.
    SetHistory(9, {TAFixtureBar(20170623, 0, 101, 900), TAFixtureBar(20170630, 0, 102, 900),
                   TAFixtureBar(20170703, 0, 106, 500)},
               20170703);
    SetQuote(20170704, 106, 110, 103, 700);
    Trade(10 * 3600, 109, 5);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 9, 10, TRUE));
    EXPECT_EQ(3, obj.GetTotalCount());
    ASSERT_TRUE(obj.LoadHistory(key, 9, 3, 3, 0, 0, FALSE));
    EXPECT_EQ(500.0, obj.GetCarriedVolume());
    EXPECT_EQ(20170623, Window(obj)[0].nDate);
    EXPECT_EQ(20170703, Window(obj)[2].nDate);
    EXPECT_EQ(1200.0, Window(obj)[2].dVolume);
    EXPECT_EQ(109, Window(obj)[2].nClose);
    EXPECT_EQ(110, Window(obj)[2].nHigh);
    EXPECT_EQ(103, Window(obj)[2].nLow);
    EXPECT_EQ(105, Window(obj)[2].nOpen);

    SetQuote(20170704, 106, 111, 103, 900);
    Trade(10 * 3600 + 60, 111, 5);
    Update(obj, 3, 3, 0);
    EXPECT_EQ(1400.0, Window(obj)[2].dVolume);
    EXPECT_EQ(111, Window(obj)[2].nClose);
    EXPECT_EQ(20170623, Window(obj)[0].nDate);
}

TEST_F(TAObjRealtimeTest, HistoryHoldingTodayShowsTheStoredBar)
{
    std::vector<OVServiceBar> bars = DailyBars(20170601, 6);
    bars[5].nClose = 120;
    SetHistory(8, bars, 20170606);
    SetQuote(20170606, 110, 125, 108, 3000);
    Trade(13 * 3600, 124, 5);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    EXPECT_EQ(6, obj.GetTotalCount());
    ASSERT_TRUE(obj.LoadHistory(key, 8, 4, 4, 0, 0, FALSE));
    EXPECT_EQ(120, Window(obj)[3].nClose);
    EXPECT_EQ(-1, obj.GetRealtimePos());

    Trade(13 * 3600 + 60, 125, 5);
    RefreshTicks();
    EXPECT_EQ(0, obj.UpdateRealtimeBars(key));
    obj.MergeRealtimeBars(key, 0, 4, 4, 0);
    EXPECT_EQ(120, Window(obj)[3].nClose);
    EXPECT_EQ(20170603, Window(obj)[0].nDate);
    EXPECT_EQ(6, obj.GetTotalCount());
}

TEST_F(TAObjRealtimeTest, NarrowMinuteWindowShowsOnlyTodaysNewestBars)
{
    std::vector<OVServiceBar> past;
    for (int i = 0; i < 5; ++i)
        past.push_back(TAFixtureBar(20170630, 132000 + i * 100, 100 + i, 10));
    SetHistory(2, past, 20170630);
    SetSessions(9001330);
    SetQuote(20170703, 100, 120, 99, 1000);
    for (int i = 0; i < 10; ++i)
        Trade(9 * 3600 + i * 60 + 5, 110 + i, 1);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 2, 10, TRUE));
    ASSERT_EQ(10, obj.GetRealtimeCount());
    EXPECT_EQ(15, obj.GetTotalCount());
    ASSERT_TRUE(obj.LoadHistory(key, 2, 4, 4, 0, 0, FALSE));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(20170703, Window(obj)[i].nDate) << i;
        EXPECT_EQ(116 + i, Window(obj)[i].nClose) << i;
        EXPECT_EQ(90600 + i * 100, Window(obj)[i].nTime) << i;
    }
    EXPECT_EQ(0, obj.GetRealtimePos());
    EXPECT_EQ(6, obj.GetRealtimeFirstUsed());
    EXPECT_EQ(9, obj.GetRealtimeLastUsed());
}

TEST_F(TAObjRealtimeTest, Type17TakesField49)
{
    feed.symbols[kID].nSymbolType = 17;
    SetQuote(20170703, 100, 120, 99, 1000);
    ScriptedTradeTick t = TradeTick(9 * 3600, 500, 3, 'B');
    t.bid = 777; // field 49 of a trade tick
    feed.Add(kID, 1, 1, t);
    t.bid = 778;
    t.price = 501;
    feed.Add(kID, 1, 1, t);
    MakeKey();
    CTAObj day;
    ASSERT_TRUE(day.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(day.GetRealtimeBar(0) != NULL);
    EXPECT_EQ(778, day.GetRealtimeBar(0)->nClose);

    CTAObj ticks;
    ASSERT_TRUE(ticks.PrepareData(NULL, key, 1, 10, TRUE));
    ASSERT_EQ(2, ticks.GetRealtimeCount());
    EXPECT_EQ(777, ticks.GetRealtimeBar(0)->nClose);
    EXPECT_EQ(778, ticks.GetRealtimeBar(1)->nOpen);

    // Any other symbol type uses the last price.
    delete key;
    key = NULL;
    feed.symbols[kID].nSymbolType = 1;
    MakeKey();
    CTAObj plain;
    ASSERT_TRUE(plain.PrepareData(NULL, key, 1, 10, TRUE));
    EXPECT_EQ(500, plain.GetRealtimeBar(0)->nClose);
}

TEST(TAObjVolumeTest, TickVolumesRoundHalfAwayFromZero)
{
    struct
    {
        double v;
        INT32 nUnit, nLot;
        double expected;
    } cases[] = {
        {1500, 1, 1000, 2},  {2500, 1, 1000, 3},  {1499, 1, 1000, 1}, {499, 1, 1000, 0},
        {-1500, 1, 1000, -2}, {3, 1000, 1, 3000}, {7, 1000, 1000, 7}, {2147483647.0, 1000, 3, 715827882333.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CTAObj::ConvertTickVolume(c.v, c.nUnit, c.nLot)) << c.v << " " << c.nUnit;
}

TEST_F(TAObjRealtimeTest, TickVolumesInTheHistorysUnit)
{
    // The quote gives no volume unit (1); the stored history counts lots of 1000.
    SetQuote(20170703, 100, 120, 99, 4000, 0);
    Trade(9 * 3600, 100, 1500);
    Trade(9 * 3600 + 1, 101, 2500);
    MakeKey(1000);
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 1, 10, TRUE));
    EXPECT_EQ(1000, obj.GetDBLotSize());
    ASSERT_EQ(2, obj.GetRealtimeCount());
    EXPECT_EQ(2.0, obj.GetRealtimeBar(0)->dVolume);
    EXPECT_EQ(3.0, obj.GetRealtimeBar(1)->dVolume);
    EXPECT_EQ(90001, obj.GetRealtimeBar(1)->nTime);
    EXPECT_EQ(1, obj.GetRealtimeBar(1)->nTickSeq);
}

TEST_F(TAObjRealtimeTest, TickBufferGrowsWithHeadroom)
{
    // Opened on the day before; the new day's ticks follow.
    SetQuote(20170630, 100, 120, 99, 4000);
    Trade(9 * 3600, 100, 1);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 1, 10, TRUE));
    EXPECT_EQ(1001, obj.GetRealtimeCapacity());
    SetQuote(20170703, 100, 120, 99, 4000);
    std::set<int> capacities;
    std::set<const OVHistData*> buffers;
    for (int i = 1; i < 1003; ++i) {
        Trade(9 * 3600 + i, 100 + i % 7, 1);
        RefreshTicks();
        EXPECT_EQ(1, obj.UpdateRealtimeBars(key)) << i;
        capacities.insert(obj.GetRealtimeCapacity());
        buffers.insert(obj.GetRealtimeBar(0));
    }
    // One replacement only: 1,001 records up to 1,001 ticks, then 1,002 + 1,000.
    EXPECT_EQ((std::set<int>{1001, 2002}), capacities);
    EXPECT_EQ(2u, buffers.size());
    EXPECT_EQ(1003, obj.GetRealtimeCount());
    EXPECT_EQ(100 + 1002 % 7, obj.GetRealtimeBar(1002)->nClose);
    EXPECT_EQ(100 + 1000 % 7, obj.GetRealtimeBar(1000)->nClose);
}

TEST_F(TAObjRealtimeTest, BusyDayGetsAHundredthAsHeadroom)
{
    SetQuote(20170703, 100, 120, 99, 4000);
    std::vector<BYTE>& bytes = feed.symbols[kID].lists[1].bytes;
    bytes.reserve(20000 * sizeof(ScriptedTradeTick));
    for (int i = 0; i < 20000; ++i)
        Trade(9 * 3600 + i, 100, 1);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 1, 10, TRUE));
    EXPECT_EQ(20000, obj.GetRealtimeCount());
    EXPECT_EQ(20200, obj.GetRealtimeCapacity());
}

// Ticks stored on the day before, a new day whose ticks follow them.
class TAObjTickMergeTest : public TAObjRealtimeTest
{
protected:
    void OpenYesterday(CTAObj& obj, int nTicks, int nWindow)
    {
        SetQuote(20170630, 100, 120, 99, 4000);
        for (int i = 0; i < nTicks; ++i)
            Trade(9 * 3600 + i, 100 + i, 1);
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(NULL, key, 1, nWindow, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, 1, nWindow, nWindow, 0, 0, FALSE));
        ASSERT_EQ(20170630, obj.GetAckDate());
        ASSERT_EQ(-1, obj.GetRealtimePos());
        SetQuote(20170703, 100, 120, 99, 4000);
    }
    void AddTicks(int nFrom, int n)
    {
        for (int i = nFrom; i < nFrom + n; ++i)
            Trade(9 * 3600 + i, 100 + i, 1);
    }
    // The window's bars are today's bars of the used range from the window position on.
    void ExpectWindowMatchesUsedRange(CTAObj& obj, int nEnd)
    {
        const int nPos = obj.GetRealtimePos();
        ASSERT_GE(nPos, 0);
        EXPECT_EQ(obj.GetRealtimeLastUsed() - obj.GetRealtimeFirstUsed(), nEnd - 1 - nPos);
        for (int i = nPos; i < nEnd; ++i) {
            const OVHistData* pLive = obj.GetRealtimeBar(obj.GetRealtimeFirstUsed() + i - nPos);
            ASSERT_TRUE(pLive != NULL);
            EXPECT_EQ(pLive->nClose, Window(obj)[i].nClose) << i;
            EXPECT_EQ(pLive->nTickSeq, Window(obj)[i].nTickSeq) << i;
        }
    }
};

TEST_F(TAObjTickMergeTest, NewTicksMoveIntoTheWindow)
{
    CTAObj obj;
    OpenYesterday(obj, 4, 4);
    AddTicks(4, 1);
    EXPECT_EQ(1, Update(obj, 4, 4, 0));
    EXPECT_EQ(3, obj.GetRealtimePos());
    EXPECT_EQ(104, Window(obj)[3].nClose);
    EXPECT_EQ(101, Window(obj)[0].nClose);
    ExpectWindowMatchesUsedRange(obj, 4);
    AddTicks(5, 1);
    EXPECT_EQ(1, Update(obj, 4, 4, 0));
    EXPECT_EQ(2, obj.GetRealtimePos());
    ExpectWindowMatchesUsedRange(obj, 4);
    // An update without a new tick refreshes the newest bar in place.
    feed.Replace(kID, 1, 5, TradeTick(9 * 3600 + 5, 150, 1, 'B'));
    EXPECT_EQ(0, Update(obj, 4, 4, 0));
    EXPECT_EQ(150, Window(obj)[3].nClose);
    EXPECT_EQ(2, obj.GetRealtimePos());
}

TEST_F(TAObjTickMergeTest, PositionPastTheStartKeepsTheUsedRangeShown)
{
    CTAObj obj;
    OpenYesterday(obj, 4, 4);
    AddTicks(4, 1);
    Update(obj, 4, 4, 0);
    AddTicks(5, 1);
    Update(obj, 4, 4, 0);
    ASSERT_EQ(2, obj.GetRealtimePos());
    // Three new ticks at once push the position below the window's start.
    AddTicks(6, 3);
    EXPECT_EQ(3, Update(obj, 4, 4, 0));
    EXPECT_EQ(0, obj.GetRealtimePos());
    EXPECT_EQ(8, obj.GetRealtimeLastUsed());
    EXPECT_EQ(5, obj.GetRealtimeFirstUsed());
    ExpectWindowMatchesUsedRange(obj, 4);

    // A tick rewritten by the feed reaches the window at its own place, and only there.
    feed.Replace(kID, 1, 7, TradeTick(9 * 3600 + 7, 170, 1, 'B'));
    RefillTicks();
    ASSERT_TRUE(obj.ExtendTickBars(key, 1, 7, 1));
    EXPECT_EQ(170, Window(obj)[2].nClose);
    EXPECT_EQ(108, Window(obj)[3].nClose);
    EXPECT_EQ(105, Window(obj)[0].nClose);
    ExpectWindowMatchesUsedRange(obj, 4);
    // A refill wholly before the used range leaves the window alone.
    ASSERT_TRUE(obj.ExtendTickBars(key, 1, 0, 2));
    EXPECT_EQ(105, Window(obj)[0].nClose);
}

// The window's loaded bars are the ticks of these sequence numbers, oldest first.
void TAObjTickExpectSeqs(const OVHistData* pBars, const std::vector<INT32>& seqs)
{
    ASSERT_TRUE(pBars != NULL);
    for (size_t i = 0; i < seqs.size(); ++i) {
        EXPECT_EQ(20170703, pBars[i].nDate) << i;
        EXPECT_EQ(seqs[i], pBars[i].nTickSeq) << i;
        EXPECT_EQ(100 + seqs[i], pBars[i].nClose) << i;
    }
}

// Opened on the day whose ticks the history stores: the live bars are the ticks after them.
TEST_F(TAObjTickMergeTest, TodaysStoredTicksAreFollowedByNewOnes)
{
    SetQuote(20170703, 100, 120, 99, 4000);
    AddTicks(0, 4);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 1, 4, TRUE));
    EXPECT_EQ(obj.GetHistCount(), obj.GetTotalCount());
    ASSERT_TRUE(obj.LoadHistory(key, 1, 4, 4, 0, 0, FALSE));
    EXPECT_EQ(20170703, obj.GetAckDate());
    EXPECT_EQ(-1, obj.GetRealtimePos());
    TAObjTickExpectSeqs(Window(obj), {0, 1, 2, 3});

    AddTicks(4, 1);
    EXPECT_EQ(1, Update(obj, 4, 4, 0));
    ASSERT_EQ(5, obj.GetRealtimeCount());
    EXPECT_EQ(4, obj.GetRealtimeBar(4)->nTickSeq);
    EXPECT_EQ(3, obj.GetRealtimePos());
    EXPECT_EQ(obj.GetHistCount() + 1, obj.GetTotalCount());
    TAObjTickExpectSeqs(Window(obj), {1, 2, 3, 4});
    AddTicks(5, 2);
    EXPECT_EQ(2, Update(obj, 4, 4, 0));
    TAObjTickExpectSeqs(Window(obj), {3, 4, 5, 6});
    ExpectWindowMatchesUsedRange(obj, 4);
    EXPECT_EQ(obj.GetHistCount() + 3, obj.GetTotalCount());
    // An update without a new tick adds nothing.
    EXPECT_EQ(0, Update(obj, 4, 4, 0));
    TAObjTickExpectSeqs(Window(obj), {3, 4, 5, 6});

    // A rewritten tick is found by its own number.
    feed.Replace(kID, 1, 5, TradeTick(9 * 3600 + 5, 150, 1, 'B'));
    RefillTicks();
    ASSERT_TRUE(obj.ExtendTickBars(key, 1, 5, 1));
    EXPECT_EQ(150, Window(obj)[2].nClose);
    EXPECT_EQ(5, Window(obj)[2].nTickSeq);
    EXPECT_EQ(106, Window(obj)[3].nClose);
}

// Scrolling a tick chart opened today through keyed requests: back over today's stored ticks and
// forward again to the newest live tick, each tick once.
TEST_F(TAObjTickMergeTest, TodaysTickChartScrollsBackAndForward)
{
    SetQuote(20170703, 100, 120, 99, 4000);
    AddTicks(0, 4);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 1, 4, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 1, 4, 4, 0, 0, FALSE));
    AddTicks(4, 3);
    EXPECT_EQ(3, Update(obj, 4, 4, 0));
    TAObjTickExpectSeqs(Window(obj), {3, 4, 5, 6});

    ASSERT_TRUE(obj.ScrollWindowLeft(key, 4, 4, 0, 2));
    TAObjTickExpectSeqs(Window(obj), {1, 2, 3, 4});
    ASSERT_TRUE(obj.ScrollWindowRight(key, 4, 4, 0, 2));
    TAObjTickExpectSeqs(Window(obj), {3, 4, 5, 6});
}

// Ticks that reach the history between preparing and loading are not shown twice.
TEST_F(TAObjTickMergeTest, TicksStoredBeforeTheLoadAreNotRepeated)
{
    SetQuote(20170703, 100, 120, 99, 4000);
    AddTicks(0, 3);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 1, 6, TRUE));
    AddTicks(3, 2);
    RefreshTicks();
    EXPECT_EQ(2, obj.UpdateRealtimeBars(key));
    AddTicks(5, 1);
    RefreshTicks();
    // The stored ticks now run to tick 5.
    ASSERT_TRUE(obj.LoadHistory(key, 1, 6, 6, 0, 0, FALSE));
    EXPECT_EQ(-1, obj.GetRealtimePos());
    TAObjTickExpectSeqs(Window(obj), {0, 1, 2, 3, 4, 5});
    AddTicks(6, 1);
    EXPECT_EQ(1, Update(obj, 6, 6, 0));
    EXPECT_EQ(5, obj.GetRealtimePos());
    TAObjTickExpectSeqs(Window(obj), {1, 2, 3, 4, 5, 6});
    ExpectWindowMatchesUsedRange(obj, 6);
}

TEST_F(TAObjTickMergeTest, NarrowerWindowIsRebuiltFromTodaysBars)
{
    CTAObj obj;
    OpenYesterday(obj, 6, 6);
    AddTicks(6, 1);
    Update(obj, 6, 6, 0);
    AddTicks(7, 1);
    RefreshTicks();
    const int nNew = obj.UpdateRealtimeBars(key);
    EXPECT_EQ(1, nNew);
    // The window shrinks to four loaded bars: all of them are today's newest.
    ASSERT_TRUE(obj.MergeRealtimeBars(key, nNew, 6, 4, 0));
    CTADataSeries* p = obj.GetPriceSeries();
    EXPECT_EQ(4, p->GetStartIndex());
    EXPECT_EQ(6, p->GetCapacity());
    EXPECT_EQ(0, obj.GetRealtimePos());
    EXPECT_EQ(107, Window(obj)[3].nClose);
    EXPECT_EQ(104, Window(obj)[0].nClose);
    EXPECT_EQ(0, Window(obj)[4].nDate);
    ExpectWindowMatchesUsedRange(obj, 4);
}

} // namespace
