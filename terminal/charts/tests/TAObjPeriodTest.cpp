// The chart engine's period tests and its lookups of bars by date and time.
#include "TAObj.h"
#include "TAObjFixture.h"
#include "TimeLine.h"

#include <vector>

namespace {

class TAObjPeriodTest : public CTAObjFixture
{
protected:
    // An engine at a frequency whose stored history is complete up to nAck (0: no history).
    void Prepare(CTAObj& obj, int nFreq, INT32 nAck)
    {
        if (nAck > 0)
            SetHistory(nFreq, {TAFixtureBar(nAck, 0, 100, 10)}, nAck);
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(NULL, key, nFreq, 10, TRUE));
        if (nAck > 0) {
            ASSERT_TRUE(obj.LoadHistory(key, nFreq, 5, 1, 0, 0, FALSE));
            ASSERT_EQ(nAck, obj.GetAckDate());
        }
        ASSERT_EQ(nFreq, obj.GetFreq());
    }
};

struct TAPeriodCase
{
    int nFreq;
    INT32 nAck;
    INT32 a, b;
    BOOL bAck;
    BOOL bSame;
};

TEST_F(TAObjPeriodTest, SamePeriodByFrequency)
{
    const TAPeriodCase cases[] = {
        // Missing dates count as the same period.
        {8, 0, 0, 20170703, FALSE, TRUE},
        {8, 0, 20170703, 19700101, TRUE, TRUE},
        {2, 0, 0, 20170703, FALSE, TRUE},
        // Days: equal dates, or both within the stored history with the flag.
        {8, 0, 20170703, 20170703, FALSE, TRUE},
        {8, 0, 20170703, 20170704, FALSE, FALSE},
        {8, 20170710, 20170703, 20170704, TRUE, TRUE},
        {8, 20170710, 20170703, 20170704, FALSE, FALSE},
        {11, 20170710, 20170703, 20170711, TRUE, FALSE},
        // Weeks: Thursday 29 June and Saturday 1 July 2017 share a Sunday-based week.
        {9, 0, 20170629, 20170701, FALSE, FALSE},
        {9, 0, 20170629, 20170701, TRUE, TRUE},
        {9, 0, 20170703, 20170707, FALSE, TRUE},
        {12, 0, 20170630, 20170703, TRUE, FALSE},
        // The same week number a year apart is another week.
        {9, 0, 20160705, 20170704, TRUE, FALSE},
        {9, 0, 20160705, 20170704, FALSE, FALSE},
        {9, 20170710, 20160705, 20170704, TRUE, TRUE},
        // Months: the same month of another year is another month.
        {10, 0, 20170301, 20170331, TRUE, TRUE},
        {10, 0, 20160315, 20170320, TRUE, FALSE},
        {13, 0, 20170301, 20170331, FALSE, TRUE},
        {10, 20170410, 20170215, 20170320, TRUE, TRUE},
        {10, 20170410, 20170215, 20170320, FALSE, FALSE},
        // Tick and minute frequencies never share a bar by date.
        {1, 0, 20170703, 20170703, TRUE, FALSE},
        {2, 0, 20170703, 20170703, FALSE, FALSE},
        {7, 20170710, 20170703, 20170703, TRUE, FALSE},
    };
    for (const TAPeriodCase& c : cases) {
        CTAObj obj;
        Prepare(obj, c.nFreq, c.nAck);
        EXPECT_EQ(c.bSame, obj.IsSamePeriod(c.a, c.b, c.bAck))
            << "freq " << c.nFreq << " ack " << c.nAck << " " << c.a << " " << c.b << " flag " << c.bAck;
        delete key;
        key = NULL;
        feed.hist.clear();
        feed.histAck.clear();
    }
}

OVHistData TAPeriodBar(INT32 nDate, INT32 nTime, INT32 nSeq = 0, INT32 nSession = 0)
{
    OVHistData b = {};
    b.nDate = nDate;
    b.nSessionDate = nSession;
    b.nTime = nTime;
    b.nTickSeq = nSeq;
    return b;
}

TEST_F(TAObjPeriodTest, LookupInBarsByMinuteAndSequence)
{
    CTAObj obj;
    const std::vector<OVHistData> bars = {TAPeriodBar(20170703, 101400), TAPeriodBar(0, 101500),
                                          TAPeriodBar(20170703, 101500), TAPeriodBar(20170703, 101530),
                                          TAPeriodBar(20170703, 101600)};
    for (int nFreq = 2; nFreq <= 7; ++nFreq) {
        EXPECT_EQ(2, obj.FindBarIndex(nFreq, 20170703, 101559, bars.data(), (int)bars.size(), 0)) << nFreq;
        EXPECT_EQ(-1, obj.FindBarIndex(nFreq, 20170704, 101559, bars.data(), (int)bars.size(), 0)) << nFreq;
    }
    EXPECT_EQ(-1, obj.FindBarIndex(2, 0, 101500, bars.data(), (int)bars.size(), 0));
    EXPECT_EQ(-1, obj.FindBarIndex(2, 20170703, 101500, NULL, 5, 0));

    // Tick bars: the sequences are read as HHMMSS.
    const std::vector<OVHistData> ticks = {TAPeriodBar(20170703, 0, 100), TAPeriodBar(20170703, 0, 130),
                                           TAPeriodBar(20170703, 0, 200)};
    EXPECT_EQ(0, obj.FindBarIndex(1, 20170703, 159, ticks.data(), 3, 0));
    EXPECT_EQ(2, obj.FindBarIndex(1, 20170703, 201, ticks.data(), 3, 0));

    // Date mode 4 reads the session date.
    const std::vector<OVHistData> night = {TAPeriodBar(20170704, 10000, 0, 20170703)};
    EXPECT_EQ(0, obj.FindBarIndex(2, 20170703, 10030, night.data(), 1, 4));
    EXPECT_EQ(-1, obj.FindBarIndex(2, 20170703, 10030, night.data(), 1, 0));
}

TEST_F(TAObjPeriodTest, LookupInBarsByDayWeekAndMonth)
{
    CTAObj obj;
    // Monday 3 July, Friday 7 July, Monday 10 July 2017.
    const std::vector<OVHistData> bars = {TAPeriodBar(20170703, 0), TAPeriodBar(20170707, 0),
                                          TAPeriodBar(20170710, 0)};
    EXPECT_EQ(1, obj.FindBarIndex(8, 20170707, 0, bars.data(), 3, 0));
    EXPECT_EQ(-1, obj.FindBarIndex(8, 20170708, 0, bars.data(), 3, 0));
    // Week: the last bar 0 to 6 days before the target.
    EXPECT_EQ(1, obj.FindBarIndex(9, 20170708, 0, bars.data(), 3, 0));
    EXPECT_EQ(2, obj.FindBarIndex(12, 20170712, 0, bars.data(), 3, 0));
    EXPECT_EQ(-1, obj.FindBarIndex(9, 20170702, 0, bars.data(), 3, 0));
    // Month: the last bar of the month.
    EXPECT_EQ(2, obj.FindBarIndex(10, 20170720, 0, bars.data(), 3, 0));
    EXPECT_EQ(-1, obj.FindBarIndex(13, 20170620, 0, bars.data(), 3, 0));
}

TEST_F(TAObjPeriodTest, LookupInTimeLine)
{
    CTAObj obj;
    const CTimeLine keys[] = {CTimeLine(20170703, 101400), CTimeLine(0, 101500), CTimeLine(20170703, 101500),
                              CTimeLine(20170703, 101600)};
    EXPECT_EQ(2, obj.FindBarByTime(keys, 4, 0, 3, 20170703, 101559, 3, 4));
    // The to index is lowered below the limit.
    EXPECT_EQ(-1, obj.FindBarByTime(keys, 4, 0, 3, 20170703, 101559, 3, 2));
    EXPECT_EQ(-1, obj.FindBarByTime(keys, 4, 3, 1, 20170703, 101559, 3, 4));
    EXPECT_EQ(-1, obj.FindBarByTime(keys, 0, 0, 3, 20170703, 101559, 3, 4));
    EXPECT_EQ(-1, obj.FindBarByTime(keys, 4, 0, 3, 0, 101559, 3, 4));
    // Days are local calendar days, whatever the hour.
    EXPECT_EQ(0, obj.FindBarByTime(keys, 4, 0, 3, 20170703, 0, 8, 4));
    EXPECT_EQ(0, obj.FindBarByTime(keys, 4, 0, 3, 20170703, 235959, 11, 4));
    EXPECT_EQ(-1, obj.FindBarByTime(keys, 4, 0, 3, 20170704, 0, 8, 4));
    EXPECT_EQ(3, obj.FindBarByTime(keys, 4, 0, 3, 20170705, 0, 9, 4));
    EXPECT_EQ(3, obj.FindBarByTime(keys, 4, 0, 3, 20170709, 0, 12, 4));
    EXPECT_EQ(-1, obj.FindBarByTime(keys, 4, 0, 3, 20170710, 0, 9, 4));
    EXPECT_EQ(3, obj.FindBarByTime(keys, 4, 0, 3, 20170731, 0, 10, 4));
}

} // namespace
