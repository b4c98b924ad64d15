// Minute records of a stock data object's trade ticks, read through a scripted feed.
#include <gtest/gtest.h>

#include "ScriptedStockFeed.h"
#include "TAStockKey.h"
#include "ovStock.h"

namespace {

class TAStockKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["000001.SH"].nSymbolType = 15;
        ovStockSetFeed(&feed);
    }
    void TearDown() override { ovStockSetFeed(NULL); }
    CScriptedStockFeed feed;
};

} // namespace

TEST_F(TAStockKeyTest, TicksOfAMinuteMakeOneRecordWithTimePriceAndLotsAtFixedPlaces)
{
    // 09:30:05 and 09:30:40 in one minute, 09:31:00 in the next; a tick without a price is left out.
    feed.Add("000001.SH", 1, 1, TradeTick(34205, 3100, 12, ' '));
    feed.Add("000001.SH", 1, 1, TradeTick(34240, 3105, 8, ' '));
    feed.Add("000001.SH", 1, 1, TradeTick(34250, OVSTOCK_NOVALUE, 99, ' '));
    feed.Add("000001.SH", 1, 1, TradeTick(34260, 3098, OVSTOCK_NOVALUE, ' '));
    CStockKey key;
    ASSERT_TRUE(key.Setup("000001.SH", 1, NULL, "x"));
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    CTAStockKey ta(&key);
    OVMinTick* pRecords = NULL;
    ASSERT_EQ(2, ta.GetNewMinTickData(1, 2, &pRecords));
    ASSERT_NE(pRecords, nullptr);
    // Read as the chart reads them: the second, sixth and seventh integers.
    const INT32* p = reinterpret_cast<const INT32*>(pRecords);
    const int nScale = 1; // prices in hundredths as the ticks carry them
    EXPECT_EQ(34200, p[1]);
    EXPECT_EQ(3105 * nScale, p[5]);
    EXPECT_EQ(20, p[6]);
    EXPECT_EQ(3100 * nScale, pRecords[0].nOpen);
    EXPECT_EQ(3105 * nScale, pRecords[0].nHigh);
    EXPECT_EQ(34260, p[8 + 1]);
    EXPECT_EQ(3098 * nScale, p[8 + 5]);
    EXPECT_EQ(0, p[8 + 6]);
    EXPECT_EQ(1, pRecords[0].nTickSeq) << "the minute's last tick";
    EXPECT_EQ(3, pRecords[1].nTickSeq);
    ::CoTaskMemFree(pRecords);
}

TEST_F(TAStockKeyTest, OtherFrequenciesMissingListsAndNoObjectGiveNoRecords)
{
    feed.Add("000001.SH", 1, 1, TradeTick(34205, 3100, 12, ' '));
    CStockKey key;
    ASSERT_TRUE(key.Setup("000001.SH", 1, NULL, "x"));
    key.UpdateTick(1, 0, 0);
    CTAStockKey ta(&key);
    OVMinTick* pRecords = reinterpret_cast<OVMinTick*>(&key);
    EXPECT_EQ(0, ta.GetNewMinTickData(1, 5, &pRecords));
    EXPECT_EQ(nullptr, pRecords);
    EXPECT_EQ(0, ta.GetNewMinTickData(11, 2, &pRecords));
    EXPECT_EQ(nullptr, pRecords);
    CTAStockKey none(NULL);
    EXPECT_EQ(0, none.GetNewMinTickData(1, 2, &pRecords));
    EXPECT_EQ(1, ta.GetNewMinTickData(1, 2, &pRecords));
    ::CoTaskMemFree(pRecords);
}
