// Scrolling and resizing the chart engine's price window through keyed requests that join the
// stored bars and today's live bars.
#include "TAObj.h"
#include "TAObjFixture.h"

#include <cstdlib>
#include <vector>

namespace {

// Runs the chart engine on stored bars and live trades supplied by the fixture and checks which
// bars end up in its price window. The usual order is history, quote and trades first, then the
// key, then PrepareData, and LoadHistory last with a shift of 0 to fill the window. Later
// LoadHistory calls with a negative or positive shift move the window to older or newer bars,
// while ReloadHistory changes its size. The remaining tests call the keyed lookups directly, to
// see how stored and live bars are joined and which end of a range a key includes.
class TAObjScrollTest : public CTAObjFixture
{
protected:
    // Reads the whole buffer up to its capacity, so warm-up bars ahead of the shown ones are
    // listed too. GetFirstWindowDate, by contrast, starts at the first shown bar.
    std::vector<INT32> WindowDates(CTAObj& obj)
    {
        std::vector<INT32> dates;
        CTADataSeries* p = obj.GetPriceSeries();
        const OVHistData* b = static_cast<const OVHistData*>(p->GetBuffer());
        for (int i = 0; i < p->GetCapacity(); ++i)
            dates.push_back(b[i].nDate);
        return dates;
    }
    std::vector<INT32> WindowTimes(CTAObj& obj)
    {
        std::vector<INT32> times;
        CTADataSeries* p = obj.GetPriceSeries();
        const OVHistData* b = static_cast<const OVHistData*>(p->GetBuffer());
        for (int i = 0; i < p->GetCapacity(); ++i)
            times.push_back(b[i].nTime);
        return times;
    }
    // Minute bars of 30 June 13:20 to 13:24 stored; three minutes of 3 July live.
    void OpenMinuteChart(CTAObj& obj)
    {
        std::vector<OVServiceBar> past;
        for (int i = 0; i < 5; ++i)
            past.push_back(TAFixtureBar(20170630, 132000 + i * 100, 100 + i, 10));
        SetHistory(2, past, 20170630);
        SetSessions(9001330);
        SetQuote(20170703, 100, 120, 99, 1000);
        // Times are seconds of the day. Five seconds into each of three successive minutes gives
        // one bar per trade, keyed 90000, 90100 and 90200 with closes 110, 111 and 112.
        for (int i = 0; i < 3; ++i)
            Trade(9 * 3600 + i * 60 + 5, 110 + i, 1);
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(NULL, key, 2, 10, TRUE));
        ASSERT_EQ(3, obj.GetRealtimeCount());
        ASSERT_TRUE(obj.LoadHistory(key, 2, 5, 5, 0, 0, FALSE));
    }
};

TEST_F(TAObjScrollTest, LeftAtTheStartShowsTheSameBars)
{
    SetHistory(8, DailyBars(20170601, 10), 20170610);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    EXPECT_EQ((std::vector<INT32>{20170606, 20170607, 20170608, 20170609, 20170610}), WindowDates(obj));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, -3, FALSE));
    EXPECT_EQ((std::vector<INT32>{20170603, 20170604, 20170605, 20170606, 20170607}), WindowDates(obj));
    EXPECT_EQ(20170603, obj.GetFirstWindowDate());
    EXPECT_EQ(20170607, obj.GetLastWindowDate());
    // Only two older bars remain before 3 June, so a shift of -3 stops at 1 June and keeps the
    // window full. The next such call moves nothing and still succeeds.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, -3, FALSE));
    const std::vector<INT32> start = {20170601, 20170602, 20170603, 20170604, 20170605};
    EXPECT_EQ(start, WindowDates(obj));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, -3, FALSE));
    EXPECT_EQ(start, WindowDates(obj));
    EXPECT_EQ(101, obj.GetDisplayBars()[1].nClose);

    // Right again, and a scroll as wide as the window is refused.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 2, FALSE));
    EXPECT_EQ(20170603, WindowDates(obj)[0]);
    EXPECT_FALSE(obj.ScrollWindowLeft(key, 5, 5, 0, 5));
    // A shift of 0 is refused here, although LoadHistory accepts 0 as a plain load. Neither
    // refusal may move the window, which the last check confirms.
    EXPECT_FALSE(obj.ScrollWindowRight(key, 5, 5, 0, 0));
    EXPECT_EQ(20170603, WindowDates(obj)[0]);
}

TEST_F(TAObjScrollTest, RightAtTheNewestBarAppendsTodaysBars)
{
    CTAObj obj;
    OpenMinuteChart(obj);
    // Loaded: the two newest stored minutes, then today's three.
    EXPECT_EQ((std::vector<INT32>{20170630, 20170630, 20170703, 20170703, 20170703}), WindowDates(obj));
    // Three steps left push all three live bars out, leaving only the stored minutes.
    ASSERT_TRUE(obj.LoadHistory(key, 2, 5, 5, 0, -3, FALSE));
    EXPECT_EQ((std::vector<INT32>{132000, 132100, 132200, 132300, 132400}), WindowTimes(obj));
    EXPECT_EQ(20170630, WindowDates(obj)[4]);

    // Nothing stored is newer than 13:24, so the three bars that enter on the right have to come
    // from the live ones.
    ASSERT_TRUE(obj.LoadHistory(key, 2, 5, 5, 0, 3, FALSE));
    EXPECT_EQ((std::vector<INT32>{20170630, 20170630, 20170703, 20170703, 20170703}), WindowDates(obj));
    EXPECT_EQ((std::vector<INT32>{132300, 132400, 90000, 90100, 90200}), WindowTimes(obj));
    EXPECT_EQ(112, obj.GetDisplayBars()[4].nClose);
    EXPECT_EQ(20170703, obj.GetLastWindowDate());
    EXPECT_EQ(90200, obj.GetLastWindowTime());
}

TEST_F(TAObjScrollTest, WideningRefetchesTheNewestBarAndAddsOlderOnes)
{
    SetHistory(8, DailyBars(20170601, 10), 20170610);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    // Drops the reads made by the first load, so that entry 0 is the first request of the reload.
    feed.histReads.clear();
    ASSERT_TRUE(obj.ReloadHistory(key, 8, 8, 8, 0));
    ASSERT_FALSE(feed.histReads.empty());
    // The request starts at the newest bar held and runs backwards with that bar included: 8 bars
    // from 10 June reach back to 3 June.
    EXPECT_EQ(20170610, feed.histReads[0].nDate);
    EXPECT_TRUE(feed.histReads[0].bBefore);
    EXPECT_TRUE(feed.histReads[0].bInclude);
    EXPECT_EQ(8, feed.histReads[0].nCount);
    EXPECT_EQ((std::vector<INT32>{20170603, 20170604, 20170605, 20170606, 20170607, 20170608, 20170609, 20170610}),
              WindowDates(obj));

    // The same capacity split into warm-up and shown bars asks for nothing.
    feed.histReads.clear();
    // 5 shown and 3 warm-up bars add up to the 8 already held. Only the first shown index moves,
    // to 3, which makes 6 June the first window date.
    ASSERT_TRUE(obj.ReloadHistory(key, 8, 5, 5, 3));
    EXPECT_TRUE(feed.histReads.empty());
    CTADataSeries* p = obj.GetPriceSeries();
    EXPECT_EQ(3, p->GetFirstIndex());
    EXPECT_EQ(8, p->GetCapacity());
    EXPECT_EQ(20170606, obj.GetFirstWindowDate());
    EXPECT_EQ(20170610, obj.GetLastWindowDate());

    // One more bar of warm-up: the newest bar again and one older.
    ASSERT_TRUE(obj.ReloadHistory(key, 8, 6, 6, 3));
    p = obj.GetPriceSeries();
    EXPECT_EQ(9, p->GetCapacity());
    EXPECT_EQ(20170602, WindowDates(obj)[0]);
    EXPECT_EQ(20170610, WindowDates(obj)[8]);
    // Capacity is now 6 + 3 = 9, starting at 2 June. Skipping three warm-up bars puts the first
    // shown bar at 5 June.
    EXPECT_EQ(20170605, obj.GetFirstWindowDate());
}

TEST_F(TAObjScrollTest, WeekChartNeverMixesLiveBarsIntoRequests)
{
    struct
    {
        int nFreq;
        // Whether a request at this frequency should include the live bar. The live bar itself
        // exists in all three cases, as the count of 1 below shows.
        BOOL bLive;
    } cases[] = {{9, FALSE}, {12, FALSE}, {8, TRUE}};
    for (const auto& c : cases) {
        SetHistory(c.nFreq, {TAFixtureBar(20170616, 0, 100, 900), TAFixtureBar(20170623, 0, 101, 900),
                             TAFixtureBar(20170630, 0, 102, 900)},
                   20170630);
        SetQuote(20170703, 105, 107, 104, 500);
        Trade(9 * 3600, 106, 5);
        MakeKey();
        CTAObj obj;
        ASSERT_TRUE(obj.PrepareData(NULL, key, c.nFreq, 10, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, c.nFreq, 3, 3, 0, 0, FALSE));
        ASSERT_EQ(1, obj.GetRealtimeCount());
        int n = 0;
        // Bars after 23 June, that day excluded: the stored 30 June, plus the live 3 July on the
        // day chart only.
        OVHistData* p = obj.GetNewKData(key, c.nFreq, 20170623, 0, 0, 5, FALSE, FALSE, n);
        ASSERT_EQ(c.bLive ? 2 : 1, n) << c.nFreq;
        EXPECT_EQ(20170630, p[0].nDate);
        if (c.bLive)
            EXPECT_EQ(20170703, p[1].nDate);
        free(p);
        // Backwards from 4 July, key included: the three stored bars, plus the live one on the day
        // chart. The returned array belongs to the caller, who releases it with free.
        p = obj.GetNewKData(key, c.nFreq, 20170704, 0, 0, 5, TRUE, TRUE, n);
        ASSERT_EQ(c.bLive ? 4 : 3, n) << c.nFreq;
        EXPECT_EQ(c.bLive ? 20170703 : 20170630, p[n - 1].nDate);
        free(p);
        // Each round needs a key for its own frequency and bars, so the key and the stored history
        // are cleared before the next one.
        delete key;
        key = NULL;
        feed.hist.clear();
    }
}

TEST_F(TAObjScrollTest, DayRequestCarriesTheStoredVolumeOfTheAcknowledgedDay)
{
    std::vector<OVServiceBar> bars = DailyBars(20170601, 6);
    // The last stored bar and the live quote share the date 6 June but differ in volume, 1800
    // against 3000, which shows where the joined bar takes each value from.
    bars[5].nVolume = 1800;
    SetHistory(8, bars, 20170606);
    SetQuote(20170606, 100, 110, 95, 3000);
    Trade(13 * 3600, 104, 10);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 3, 3, 0, 0, FALSE));
    EXPECT_EQ(1800.0, obj.GetCarriedVolume());
    int n = 0;
    OVHistData* p = obj.GetNewKData(key, 8, 20170607, 0, 0, 3, TRUE, TRUE, n);
    // The shared day must appear once: 4, 5 and 6 June, not a stored and a live bar for the 6th.
    ASSERT_EQ(3, n);
    EXPECT_EQ(20170604, p[0].nDate);
    EXPECT_EQ(20170606, p[2].nDate);
    EXPECT_EQ(104, p[2].nClose); // today's bar, with the day's stored volume
    EXPECT_EQ(1800.0, p[2].dVolume);
    free(p);
    // The stored volume goes into the returned copy only; the engine's own live bar keeps the
    // quote's 3000.
    EXPECT_EQ(3000.0, obj.GetRealtimeBar(0)->dVolume);
}

TEST_F(TAObjScrollTest, LiveBarLookups)
{
    CTAObj obj;
    OpenMinuteChart(obj);
    int nMatch = 0;
    // A date of -1 asks for the newest live bar. The match result is 1 for an exact key and 2 when
    // the index is that of the last bar before the key, as 90130 gives the 90100 bar. A key before
    // the first bar gives -1.
    EXPECT_EQ(2, obj.FindRealtimeIndex(-1, 0, nMatch));
    EXPECT_EQ(2, nMatch);
    EXPECT_EQ(1, obj.FindRealtimeIndex(20170703, 90100, nMatch));
    EXPECT_EQ(1, nMatch);
    EXPECT_EQ(1, obj.FindRealtimeIndex(20170703, 90130, nMatch));
    EXPECT_EQ(2, nMatch);
    EXPECT_EQ(2, obj.FindRealtimeIndex(20170704, 0, nMatch));
    EXPECT_EQ(-1, obj.FindRealtimeIndex(20170703, 85900, nMatch));

    int n = 0;
    // The two flags are direction and inclusion. Backwards from 90200 without the key's own bar
    // leaves 90000 and 90100, in ascending order.
    OVHistData* p = obj.CopyRealtimeBars(20170703, 90200, 5, TRUE, FALSE, n);
    ASSERT_EQ(2, n);
    EXPECT_EQ(90000, p[0].nTime);
    EXPECT_EQ(90100, p[1].nTime);
    free(p);
    p = obj.CopyRealtimeBars(20170703, 90000, 5, FALSE, FALSE, n);
    ASSERT_EQ(2, n);
    EXPECT_EQ(90100, p[0].nTime);
    free(p);
    // After a key between bars: the bar before it is not after it.
    p = obj.CopyRealtimeBars(20170703, 90030, 5, FALSE, TRUE, n);
    ASSERT_EQ(2, n);
    EXPECT_EQ(90100, p[0].nTime);
    free(p);
    // With no bar in range the result is NULL and the count is set to 0, so there is nothing to
    // free.
    EXPECT_TRUE(obj.CopyRealtimeBars(20170703, 85900, 5, TRUE, TRUE, n) == NULL);
    EXPECT_EQ(0, n);

    OVHistData dest[4] = {};
    // The bars are placed against the end of the destination: three bars in four slots fill 1 to
    // 3, and slot 0 stays zero.
    EXPECT_EQ(3, obj.CopyRealtimeBarsBefore(dest, 4, 20170703, 90200, TRUE));
    EXPECT_EQ(0, dest[0].nDate);
    EXPECT_EQ(90000, dest[1].nTime);
    EXPECT_EQ(90200, dest[3].nTime);

    INT32 d = 0, t = 0, s = 0;
    EXPECT_FALSE(obj.GetBarKey(NULL, 0, d, t, s));
    EXPECT_FALSE(obj.GetBarKey(dest, -1, d, t, s));
}

} // namespace
