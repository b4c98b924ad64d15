// The per-indicator parameters of a chart pane and the built-in default table.
#include "IndicatorParamSet.h"

#include "ScriptedStockFeed.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks how CIndicatorParamSet answers for an indicator id: a stored record first, then the
// built-in row, otherwise nothing. The tests read through Get into a Params whose preset values
// reveal an output that was not written. The fixture fills the default table and installs a
// scripted feed, because some ids take their text from the feed's info tables. Those tables are
// cached in CStockKey, so the cache is emptied around each test.
struct Params
{
    // No row or stored record in these tests uses -7, so finding it afterwards means the call left
    // the output alone.
    int p1 = -7, p2 = -7, p3 = -7, flag = -7;
    CString text = "untouched";
};

BOOL Get(const CIndicatorParamSet& set, int nID, Params& out)
{
    return set.GetParams(nID, out.p1, out.p2, out.p3, out.text, out.flag);
}

class IndicatorParamSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitIndicatorDefaults();
        ovStockSetFeed(&m_feed);
        // Drops info tables cached by an earlier test, so the next lookup asks this test's feed.
        CStockKey::FreeInfoData();
    }
    void TearDown() override
    {
        // The feed is a member of the fixture and dies with it, so the global pointer is cleared
        // while the feed still exists.
        ovStockSetFeed(NULL);
        CStockKey::FreeInfoData();
    }
    CScriptedStockFeed m_feed;
};

} // namespace

TEST_F(IndicatorParamSetTest, AnEmptySetAnswersTheBuiltInRows)
{
    const struct
    {
        int id, p1, p2, p3;
        const char* text;
    } rows[] = {
        {1001, 6, 12, 0, ""}, {1012, 14, 28, 42, ""}, {3010, 2, 2, 2, ""}, {3008, 10, 3, 3, ""},
        {3006, 240, 0, 0, ""}, {1020, 3, 0, 0, ""},   {2005, 26, 0, 0, ""}, {25, 10, 0, 0, ""},
        {37, 0, 0, 0, "TSE.TW"},
    };
    CIndicatorParamSet set;
    for (const auto& r : rows)
    {
        Params out;
        ASSERT_TRUE(Get(set, r.id, out)) << r.id;
        EXPECT_EQ(r.p1, out.p1) << r.id;
        EXPECT_EQ(r.p2, out.p2) << r.id;
        EXPECT_EQ(r.p3, out.p3) << r.id;
        EXPECT_STREQ(r.text, out.text) << r.id;
        EXPECT_EQ(0, out.flag) << r.id;
    }
}

TEST_F(IndicatorParamSetTest, PerFrequencyIdsAndUnknownIdsAnswerNothingAndWriteNothing)
{
    CIndicatorParamSet set;
    // Having a default row is not enough: 1004 and 2001 are in the table, as the last test shows,
    // but are refused here, while 3007 has no row at all. Storing a record for 1004 below makes it
    // answer.
    for (int id : {1002, 1004, 2001, 3007, 1017, 0, 999999})
    {
        Params out;
        EXPECT_FALSE(Get(set, id, out)) << id;
        EXPECT_EQ(-7, out.p1) << id;
        EXPECT_EQ(-7, out.flag) << id;
        EXPECT_STREQ("untouched", out.text) << id;
    }
    ASSERT_TRUE(set.SetParams(1004, 10, 20, 5, "", 0));
    Params out;
    ASSERT_TRUE(Get(set, 1004, out));
    EXPECT_EQ(10, out.p1);
    EXPECT_EQ(20, out.p2);
    EXPECT_EQ(5, out.p3);
}

TEST_F(IndicatorParamSetTest, SeriesIdsTakeTheFirstEntryOfTheirInfoTable)
{
    CIndicatorParamSet set;
    Params out;
    // A missing table still counts as an answer, with empty text. The same id finds its code once
    // the table is there, so the earlier miss does not stick.
    ASSERT_TRUE(Get(set, 38, out));
    EXPECT_STREQ("", out.text) << "no info table 8";

    // The text is the third field of the first line, here E01. Id 38 reads table 8, 39 reads table
    // 10 and 40 reads table 11.
    m_feed.infoData[8] = "GDP,x,E01,Gross product\nCPI,y,E02,Prices\n";
    m_feed.infoData[10] = "Gold,a,C07,Gold\n";
    ASSERT_TRUE(Get(set, 38, out));
    EXPECT_STREQ("E01", out.text);
    ASSERT_TRUE(Get(set, 39, out));
    EXPECT_STREQ("C07", out.text);
    ASSERT_TRUE(Get(set, 40, out));
    EXPECT_STREQ("", out.text) << "no info table 11";

    // A stored text wins over the table's first entry.
    ASSERT_TRUE(set.SetParams(38, 0, 0, 0, "E02", 4));
    ASSERT_TRUE(Get(set, 38, out));
    EXPECT_STREQ("E02", out.text);
    EXPECT_EQ(4, out.flag);
}

TEST_F(IndicatorParamSetTest, AStoredRecordWinsAndStoringAgainReplacesIt)
{
    CIndicatorParamSet set;
    ASSERT_TRUE(set.SetParams(1012, 7, 8, 9, "x", 3));
    ASSERT_TRUE(set.SetParams(1001, 1, 2, 3, "", 0));
    ASSERT_TRUE(set.SetParams(1012, 10, 11, 12, "y", 5));
    // Three stores but two records: the second store for 1012 overwrites the first in its old
    // place.
    EXPECT_EQ(2, set.GetSize());
    EXPECT_EQ(1012, set.GetAt(0)->nID) << "insertion order kept";
    Params out;
    ASSERT_TRUE(Get(set, 1012, out));
    EXPECT_EQ(10, out.p1);
    EXPECT_EQ(11, out.p2);
    EXPECT_EQ(12, out.p3);
    EXPECT_STREQ("y", out.text);
    EXPECT_EQ(5, out.flag);
    set.Clear();
    EXPECT_EQ(0, set.GetSize());
    ASSERT_TRUE(Get(set, 1012, out));
    // With the stored records gone, the built-in 14 shows through again.
    EXPECT_EQ(14, out.p1);
}

TEST_F(IndicatorParamSetTest, ACopyKeepsPositionsAndSkipsEmptyOnes)
{
    CIndicatorParamSet set;
    set.SetParams(1001, 1, 2, 3, "a", 0);
    set.SetParams(1005, 4, 5, 6, "b", 1);
    set.SetParams(37, 0, 0, 2, "2330.TW", 2);
    // Detach hands the record to the caller, who must free it, and leaves an empty place behind.
    // The size stays 3 and later records keep their index.
    std::unique_ptr<IndicatorParamRecord> taken(set.Detach(1005));
    ASSERT_TRUE(taken != nullptr);
    EXPECT_EQ(3, set.GetSize());
    EXPECT_TRUE(set.GetAt(1) == nullptr);

    CIndicatorParamSet copy;
    copy.SetParams(2005, 9, 9, 9, "", 0);
    copy = set;
    ASSERT_EQ(3, copy.GetSize());
    EXPECT_TRUE(copy.GetAt(1) == nullptr);
    ASSERT_TRUE(copy.GetAt(0) != nullptr && copy.GetAt(2) != nullptr);
    EXPECT_NE(set.GetAt(0), copy.GetAt(0)) << "records are copied, not shared";
    EXPECT_EQ(1001, copy.GetAt(0)->nID);
    EXPECT_STREQ("2330.TW", copy.GetAt(2)->strText);
    EXPECT_EQ(2, copy.GetAt(2)->nFlag);
    EXPECT_TRUE(copy.Find(2005) == nullptr) << "the target is cleared first";

    // Assignment clears its target first, so assigning a set to itself must leave the records
    // alone; otherwise the size would drop to 0.
    copy = copy;
    EXPECT_EQ(3, copy.GetSize());
    CIndicatorParamSet constructed(set);
    EXPECT_EQ(3, constructed.GetSize());
    EXPECT_TRUE(constructed.GetAt(1) == nullptr);
}

TEST_F(IndicatorParamSetTest, TheTableHoldsThirtyFourRowsWhoseDefaultsLieInTheirRanges)
{
    ASSERT_EQ(34, GetIndicatorDefaultCount());
    EXPECT_EQ(3001, GetIndicatorDefaultRow(0)->nID);
    EXPECT_EQ(40, GetIndicatorDefaultRow(33)->nID);
    EXPECT_TRUE(GetIndicatorDefaultRow(34) == nullptr);
    EXPECT_TRUE(FindIndicatorDefaultRow(3007) == nullptr);
    for (int i = 0; i < GetIndicatorDefaultCount(); ++i)
    {
        const IndicatorDefaultRow* r = GetIndicatorDefaultRow(i);
        for (const IndicatorParamRange& p : r->range)
            if (p.nMax != 0)
            {
                EXPECT_LE(p.nMin, p.nDefault) << r->nID;
                EXPECT_LE(p.nDefault, p.nMax) << r->nID;
            }
    }
    const IndicatorDefaultRow* pMacd = FindIndicatorDefaultRow(1004);
    ASSERT_TRUE(pMacd != nullptr);
    EXPECT_EQ(60, pMacd->range[1].nMax);
    // A minimum of 0 lets the first volume parameter be set to 0.
    EXPECT_EQ(0, FindIndicatorDefaultRow(2001)->range[0].nMin);
}
