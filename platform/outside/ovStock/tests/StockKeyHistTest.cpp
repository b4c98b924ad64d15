// History bars, history ticks, minute bars and indicator records of stock data objects, read
// through a scripted feed.
#include <gtest/gtest.h>

#include <objbase.h>

#include <vector>

#include "ScriptedStockFeed.h"
#include "TAStockKey.h"
#include "ovStock.h"

namespace {

// Day bars on consecutive dates of one month pattern: bar i closes at 10000 + i.
std::vector<OVServiceBar> DayBars(int nCount)
{
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < nCount; ++i) {
        // Days stop at 28 so that each date exists in every month and the dates rise with i. The
        // last of 480 bars, i = 479, gets day 4, month 6 and year 2026.
        const int nDay = i % 28 + 1, nMonth = i / 28 % 12 + 1, nYear = 2025 + i / (28 * 12);
        OVServiceBar b = {nYear * 10000 + nMonth * 100 + nDay, 0, 9990 + i, 10100 + i, 9900 + i, 10000 + i,
                          1000 + i, i + 1};
        bars.push_back(b);
    }
    return bars;
}

class StockKeyHist : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["2330.TW"].nSymbolType = 1;
        feed.symbols["2317.TW"].nSymbolType = 1;
        // The symbols are made unequal on purpose: 2330.TW has series for frequencies 8 and 11 and
        // an acknowledged date, 2317.TW has just 30 bars of frequency 8.
        feed.hist[{"2330.TW", 8}] = DayBars(480);
        feed.hist[{"2330.TW", 11}] = DayBars(480);
        feed.hist[{"2317.TW", 8}] = DayBars(30);
        feed.histAck[{"2330.TW", 8}] = 20261211;
        ovStockSetFeed(&feed);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // key that is set up.
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    }
    void TearDown() override
    {
        // The indicator kinds are kept statically and must be dropped here, or the next test would
        // start with those of this feed.
        CStockKey::FreeTADataInfo();
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
    // The key outlives TearDown, so its destructor runs when no feed is installed any more.
    CStockKey key;
};

} // namespace

TEST_F(StockKeyHist, TheNewestBarsComeOldestFirstAsHistoryRecords)
{
    const std::vector<OVServiceBar>& all = feed.hist[{"2330.TW", 8}];
    OVHistData* p = NULL;
    // The method returns the count and hands out an array from the COM allocator, which the caller
    // frees with CoTaskMemFree. Of 480 bars the newest 60 are 420 to 479, so p[0] is bar 420.
    ASSERT_EQ(60, key.GetNewHistData(8, -1, 0, 60, 0, &p, 1, 1));
    ASSERT_NE(nullptr, p);
    for (int i = 0; i < 60; ++i) {
        const OVServiceBar& b = all[all.size() - 60 + i];
        EXPECT_EQ(b.nDate, p[i].nDate) << i;
        EXPECT_EQ(b.nDate, p[i].nSessionDate) << i;
        EXPECT_EQ(b.nClose, p[i].nClose) << i;
        EXPECT_EQ(b.nOpen, p[i].nOpen) << i;
        EXPECT_EQ(b.nHigh, p[i].nHigh) << i;
        EXPECT_EQ(b.nLow, p[i].nLow) << i;
        EXPECT_EQ((double)b.nVolume, p[i].dVolume) << i;
        EXPECT_EQ(b.nSeqNo, p[i].nTickSeq) << i;
    }
    ::CoTaskMemFree(p);

    // The pointer is overwritten by each request, so the earlier array has to be freed first.
    ASSERT_EQ(480, key.GetNewHistData(8, -1, 0, 5000, 0, &p, 1, 1)) << "more than there are gives all";
    EXPECT_EQ(all[0].nDate, p[0].nDate);
    ::CoTaskMemFree(p);
    EXPECT_EQ(480, key.GetHistDataCount(8));
    EXPECT_EQ(20261211, key.GetHistAckDate(8));
    // A frequency without an acknowledged date reads as 0.
    EXPECT_EQ(0, key.GetHistAckDate(9));
}

TEST_F(StockKeyHist, CountsOutsideTheirBoundsGiveNoArray)
{
    // Zero, negative counts, the smallest int and one above the upper bound. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    for (int n : {0, -1, -2147483647 - 1, OVSTOCK_MAXHIST + 1}) {
        // The pointer starts as a non-null address that is no array, so finding null afterwards
        // shows that the method itself cleared it on refusal.
        OVHistData* p = reinterpret_cast<OVHistData*>(&key);
        EXPECT_EQ(0, key.GetNewHistData(8, -1, 0, n, 0, &p, 1, 1)) << n;
        EXPECT_EQ(nullptr, p) << n;
        OVHistTick* t = reinterpret_cast<OVHistTick*>(&key);
        EXPECT_EQ(0, key.GetNewTickData(-1, 0, n, 0, &t, 1, 0)) << n;
        EXPECT_EQ(nullptr, t) << n;
    }
    // A service that claims more than it delivered is cut to what came.
    feed.nForcedHistCount = 1000000;
    OVHistData* p = NULL;
    EXPECT_EQ(10, key.GetNewHistData(8, -1, 0, 10, 0, &p, 1, 1));
    ::CoTaskMemFree(p);
    EXPECT_EQ(0, key.GetNewHistData(14, -1, 0, 10, 0, &p, 1, 1)) << "no such frequency";
    EXPECT_EQ(nullptr, p);
}

TEST_F(StockKeyHist, KeyedRequestsGiveTheBarsBeforeOrAfterTheKey)
{
    const std::vector<OVServiceBar>& all = feed.hist[{"2330.TW", 8}];
    const OVServiceBar& k = all[100];
    int n = -1;
    // The key bar is named by date, time and sequence number. With 1, 0 before the count pointer,
    // the request gives the 30 bars that end just before it, 70 to 99; with 0, 1 below it starts
    // at the key and runs forward, 100 to 102.
    OVHistData* p = key.GetNewKData(8, k.nDate, 0, k.nSeqNo, 30, 1, 0, &n);
    ASSERT_EQ(30, n);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(all[70].nDate, p[0].nDate);
    EXPECT_EQ(all[99].nDate, p[29].nDate) << "the key bar is left out";
    ::CoTaskMemFree(p);

    p = key.GetNewKData(8, k.nDate, 0, k.nSeqNo, 3, 0, 1, &n);
    ASSERT_EQ(3, n);
    EXPECT_EQ(k.nDate, p[0].nDate) << "forward, with the key";
    EXPECT_EQ(all[102].nDate, p[2].nDate);
    ::CoTaskMemFree(p);

    p = key.GetNewKData(8, all[0].nDate, 0, all[0].nSeqNo, 30, 1, 0, &n);
    EXPECT_EQ(0, n) << "nothing before the oldest bar";
    EXPECT_EQ(nullptr, p);
}

TEST_F(StockKeyHist, RestoredBarsAreKnownPerSymbol)
{
    // 2330.TW has a frequency 11 series in the fixture and 2317.TW has none, so the answer must
    // come from the symbol's own data.
    EXPECT_TRUE(key.IsAdjustDataAvailable());
    CStockKey other;
    ASSERT_TRUE(other.Setup("2317.TW", 1, NULL, "ovkTALOR"));
    EXPECT_FALSE(other.IsAdjustDataAvailable());
    other.RemoveHistDataType(8);
    EXPECT_EQ(std::vector<int>{8}, feed.histRemoved);
}

TEST_F(StockKeyHist, TheDaysTradesGiveTicksAndMinuteBars)
{
    // 09:00:05, 09:00:40 and 09:01:10.
    feed.Add("2330.TW", 1, 1, TradeTick(32405, 10050, 3, ' '));
    feed.Add("2330.TW", 1, 1, TradeTick(32440, 10100, 5, ' '));
    feed.Add("2330.TW", 1, 1, TradeTick(32470, 10000, 2, ' '));
    // The list is taken from the feed first; the field reads and both array requests below work on
    // these three trades.
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    ASSERT_EQ(3, key.GetTickCurrentIndex(1));
    const INT32 fields[3][3] = {{32405, 10050, 3}, {32440, 10100, 5}, {32470, 10000, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields[i][0], key.GetTickField(1, i, 47)) << i;
        EXPECT_EQ(fields[i][1], key.GetTickField(1, i, 48)) << i;
        EXPECT_EQ(fields[i][2], key.GetTickField(1, i, 51)) << i;
    }

    OVHistTick* t = NULL;
    ASSERT_EQ(2, key.GetNewTickData(-1, 0, 2, 0, &t, 1, 0)) << "the newest two";
    // The list holds seconds of the day, the tick record hhmmss: 32440 becomes 90040. The sequence
    // number is the trade's index in the list, from 0, so the second trade has 1.
    EXPECT_EQ(90040, t[0].nTime);
    EXPECT_EQ(10100, t[0].nPrice);
    EXPECT_EQ(5.0, t[0].dVolume);
    EXPECT_EQ(1, t[0].nTickSeq);
    EXPECT_EQ(90110, t[1].nTime);
    ::CoTaskMemFree(t);

    CTAStockKey ta(&key);
    OVMinTick* m = NULL;
    ASSERT_EQ(2, ta.GetNewMinTickData(1, 2, &m));
    // Minute bars keep seconds of the day and carry the start of their minute: 32405 and 32440
    // both fall to 32400 and give volume 3 + 5 = 8, while 32470 falls to 32460.
    EXPECT_EQ(32400, m[0].nTime);
    EXPECT_EQ(10050, m[0].nOpen);
    EXPECT_EQ(10100, m[0].nHigh);
    EXPECT_EQ(10050, m[0].nLow);
    EXPECT_EQ(10100, m[0].nClose);
    EXPECT_EQ(8, m[0].nVolume);
    EXPECT_EQ(32460, m[1].nTime);
    EXPECT_EQ(10000, m[1].nClose);
    EXPECT_EQ(2, m[1].nVolume);
    ::CoTaskMemFree(m);
}

TEST_F(StockKeyHist, IndicatorRecordsComeInTheLayoutOfTheirType)
{
    // Margin (type 1): four lines; foreign investors (type 2): two.
    feed.taKinds = {{1, 4}, {2, 2}};
    std::vector<BYTE>& margin = feed.taData[{"2330.TW", 1}];
    std::vector<BYTE>& foreign = feed.taData[{"2330.TW", 2}];
    for (int i = 0; i < 20; ++i) {
        // The feed's indicator data reuses the bar record: its four price members carry the lines,
        // and a two-line type fills the first two.
        const OVServiceBar m = {20261201 + i, 0, 100 + i, 200 + i, 300 + i, 400 + i, 0, 0};
        const OVServiceBar f = {20261201 + i, 0, -5 * i, 7 * i, 0, 0, 0, 0};
        // The address one past the record serves as the end of its bytes, so the whole record is
        // appended as it lies in memory.
        margin.insert(margin.end(), reinterpret_cast<const BYTE*>(&m), reinterpret_cast<const BYTE*>(&m + 1));
        foreign.insert(foreign.end(), reinterpret_cast<const BYTE*>(&f), reinterpret_cast<const BYTE*>(&f + 1));
    }
    int nLayout = 0;
    EXPECT_TRUE(key.IsTADataTypeSupported(1, 8, &nLayout));
    EXPECT_EQ(4, nLayout);
    EXPECT_TRUE(key.IsTADataTypeSupported(2, 9, &nLayout));
    EXPECT_EQ(2, nLayout);
    // The value set here must survive the refusal: an unsupported type leaves the caller's layout
    // untouched.
    nLayout = -1;
    EXPECT_FALSE(key.IsTADataTypeSupported(7, 8, &nLayout)) << "not listed by the service";
    EXPECT_EQ(-1, nLayout);
    EXPECT_FALSE(key.IsTADataTypeSupported(1, 2, &nLayout)) << "no intraday records";

    BYTE* p = NULL;
    // Five records ending at 20261210 are i = 5 to 9, so the last holds 100 + 9 = 109 and 400 + 9
    // = 409. The returned layout tells the caller which record type to cast the bytes to.
    ASSERT_EQ(5, key.GetNewTAData(1, 8, "", 20261210, 5, &p, &nLayout, 1));
    EXPECT_EQ(4, nLayout);
    const TAData_4* r = reinterpret_cast<const TAData_4*>(p);
    EXPECT_EQ(20261210, r[4].nDate) << "ends at the date asked";
    EXPECT_EQ(20261206, r[0].nDate);
    EXPECT_EQ(109.0, r[4].dValue[0]);
    EXPECT_EQ(409.0, r[4].dValue[3]);
    ::CoTaskMemFree(p);

    // A date of -1 takes the newest records: i = 19 gives -5 x 19 = -95 and 7 x 19 = 133.
    ASSERT_EQ(3, key.GetNewTAData(2, 8, "", -1, 3, &p, &nLayout, 1));
    EXPECT_EQ(2, nLayout);
    const TAData_2* f = reinterpret_cast<const TAData_2*>(p);
    EXPECT_EQ(20261220, f[2].nDate);
    EXPECT_EQ(-95.0, f[2].dValue1);
    EXPECT_EQ(133.0, f[2].dValue2);
    ::CoTaskMemFree(p);

    // This address is a mere non-null marker and is not dereferenced; the refused request has to
    // replace it with null.
    p = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(0, key.GetNewTAData(7, 8, "", -1, 3, &p, &nLayout, 1));
    EXPECT_EQ(nullptr, p);
}

TEST_F(StockKeyHist, SessionsComeFromTheTradingTimes)
{
    feed.symbols["TXF1.TF"].nSymbolType = 3;
    // A session packs start and end as hhmm in one number: 8451345 splits into 0845 and 1345,
    // 15000500 into 1500 and 0500.
    feed.symbols["TXF1.TF"].nSession0 = 8451345;
    feed.symbols["TXF1.TF"].nSession1 = 15000500;
    CStockKey fut;
    ASSERT_TRUE(fut.Setup("TXF1.TF", 1, NULL, "ovkTALOR"));
    int start[3] = {}, end[3] = {}, date[3] = {};
    ASSERT_EQ(2, fut.GetSegDataParam(start, end, date, 3));
    EXPECT_EQ(8 * 3600 + 45 * 60, start[0]);
    EXPECT_EQ(13 * 3600 + 45 * 60, end[0]);
    EXPECT_EQ(15 * 3600, start[1]);
    // The second session runs over midnight; its end stays 18000 seconds, below its start of
    // 54000, without a day added.
    EXPECT_EQ(5 * 3600, end[1]);
    EXPECT_EQ(1, fut.GetSegDataParam(start, end, date, 1)) << "no more than asked";
    EXPECT_EQ(0, fut.GetSegDataParam(start, end, date, 0));
}

TEST_F(StockKeyHist, TheArrivalOfAFrequencysHistoryConcernsTheSymbolItNames)
{
    // Event 10 carries the symbol at byte 0 and the frequency as four bytes at 16.
    std::vector<BYTE> record(KN_NOTIFY_PAYLOAD, 0);
    const INT32 nFreq = 8;
    memcpy(&record[16], &nFreq, sizeof(nFreq));
    // The lower-case suffix still has to match the key's ID; the comparison ignores case.
    strncpy(reinterpret_cast<char*>(record.data()), "2330.tw", 15);
    EXPECT_TRUE(key.OnKNSDataNotify(10, (LPARAM)record.data()));
    strncpy(reinterpret_cast<char*>(record.data()), "2317.TW", 15);
    EXPECT_FALSE(key.OnKNSDataNotify(10, (LPARAM)record.data()));
    EXPECT_FALSE(key.OnKNSDataNotify(10, 0));
}

TEST_F(StockKeyHist, BeforeTheDaysFirstTickTheStoredTicksAreGiven)
{
    // Frequency 1 stores ticks: the price is in the close member and the time is already hhmmss,
    // so it passes through unchanged. List 1 has no trades here, and the newest two of the three
    // stored ticks, sequence numbers 42 and 43, are given.
    feed.hist[{"2330.TW", 1}] = {{20261210, 132950, 0, 0, 0, 10010, 3, 41},
                                 {20261210, 132955, 0, 0, 0, 10020, 4, 42},
                                 {20261210, 133000, 0, 0, 0, 10030, 5, 43}};
    OVHistTick* p = NULL;
    ASSERT_EQ(2, key.GetNewTickData(-1, 0, 2, 0, &p, 1, 1));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(20261210, p[0].nDate);
    EXPECT_EQ(20261210, p[0].nSessionDate);
    EXPECT_EQ(132955, p[0].nTime);
    EXPECT_EQ(10020, p[0].nPrice);
    EXPECT_EQ(4.0, p[0].dVolume);
    EXPECT_EQ(42, p[0].nTickSeq);
    EXPECT_EQ(133000, p[1].nTime);
    EXPECT_EQ(10030, p[1].nPrice);
    ::CoTaskMemFree(p);
}
