// The Hong Kong broker queue: levels and brokers of tick set 9, and sets whose counts do not
// match what they hold.
#include "BrokerQueueData.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{

class BrokerQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        attr = ScriptedBaseAttr("00005.HK", 7, 16, 2, "HSBC", 0, 0, {});
        feed.symbols["00005.HK"].nSymbolType = 16;
        ovStockSetFeed(&feed);
    }
    void TearDown() override { ovStockSetFeed(NULL); }
    // The queue's elements as tick set 9 holds them.
    void Queue(const std::vector<INT32>& elements)
    {
        feed.symbols["00005.HK"].lists.erase(9);
        feed.AddList("00005.HK", 9, 31, 4);
        for (INT32 v : elements)
            feed.Add("00005.HK", 9, 31, v);
    }
    CScriptedStockFeed feed;
    BaseAttr attr;
};

TEST_F(BrokerQueue, LevelsAndBrokersOfBothSides)
{
    // 2 bid levels (6500 x 1200, 2 brokers; 6495 x 800, 0 brokers), 1 ask level (6505 x 400, 3
    // brokers), then the brokers 1234, 7 (bid) and 22, 23, 24 (ask).
    Queue({2, 1, 6500, 1200, 2, 6495, 800, 0, 6505, 400, 3, 1234, 7, 22, 23, 24});
    CStockKey key;
    ASSERT_TRUE(key.Setup("00005.HK", 1, &attr, "ovkTALOR"));
    CBrokerQueueData book;
    ASSERT_TRUE(book.Load(&key, 9));
    EXPECT_EQ(2, book.GetLevelCount(0));
    EXPECT_EQ(1, book.GetLevelCount(1));
    EXPECT_EQ(5, book.GetTotalEntries());
    EXPECT_EQ(2, book.GetBidEntries());
    EXPECT_EQ(3, book.GetAskEntries());
    EXPECT_EQ(0, book.GetFirstEntry(0, 0));
    EXPECT_EQ(2, book.GetFirstEntry(1, 0));
    EXPECT_EQ(2, book.GetFirstEntry(0, 1));
    EXPECT_EQ(OVSTOCK_NOVALUE, book.GetFirstEntry(1, 1));
    struct Case { int level, side, count; std::vector<INT32> brokers; } cases[] = {
        {0, 0, 2, {1234, 7}}, {1, 0, 0, {}}, {0, 1, 3, {22, 23, 24}}, {1, 1, 0, {}}, {-1, 0, 0, {}}, {0, 2, 0, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.count, book.GetBrokerCount(c.level, c.side)) << c.level << "/" << c.side;
        for (int i = 0; i < (int)c.brokers.size(); ++i)
            EXPECT_EQ(c.brokers[i], book.GetBroker(c.level, c.side, i));
        EXPECT_EQ(OVSTOCK_NOVALUE, book.GetBroker(c.level, c.side, (int)c.brokers.size()));
        EXPECT_EQ(OVSTOCK_NOVALUE, book.GetBroker(c.level, c.side, -1));
    }
    CString text;
    EXPECT_EQ(6505, book.GetPriceString(&key, 0, 1, text));
    EXPECT_STREQ("65.05", text);
    EXPECT_EQ(OVSTOCK_NOVALUE, book.GetPriceString(&key, 2, 0, text));
    EXPECT_STREQ("--", text);
    text = "kept";
    EXPECT_EQ(OVSTOCK_NOVALUE, book.GetPriceString(NULL, 0, 0, text));
    EXPECT_STREQ("kept", text);
    EXPECT_EQ(800, book.GetQuantityString(1, 0, text));
    EXPECT_STREQ("800", text);
    EXPECT_EQ(OVSTOCK_NOVALUE, book.GetQuantityString(0, 3, text));
    EXPECT_STREQ("--", text);
}

TEST_F(BrokerQueue, CountsBeyondTheSetGiveAnEmptyBook)
{
    const std::vector<std::vector<INT32>> bad = {
        {1000000, 0},                         // far more bid levels than elements
        {1, 0, 6500, 100},                    // a level cut short
        {1, 0, 6500, 100, 3, 11, 12},         // three brokers, two there
        {1, 1, 6500, 100, 1, 6505, 100, 1, 9}, // the ask broker missing
        {1, 0, 6500, 100, -2},                // a negative broker count
        {1, 0, 6500, 100, 0x7fffffff, 1},     // a huge broker count
        {0x7fffffff, 0x7fffffff, 1},          // level counts whose sum overflows 32 bits
        {1, 1, 6500, 100, 1, 6505, 100, 0x7ffffffe, 9}, // entries summing past 32 bits
    };
    for (const std::vector<INT32>& elements : bad) {
        Queue(elements);
        CStockKey key;
        ASSERT_TRUE(key.Setup("00005.HK", 1, &attr, "ovkTALOR"));
        CBrokerQueueData book;
        EXPECT_FALSE(book.Load(&key, 9)) << elements.size();
        EXPECT_EQ(0, book.GetLevelCount(0));
        EXPECT_EQ(0, book.GetLevelCount(1));
        EXPECT_EQ(0, book.GetTotalEntries());
    }
    // Negative level counts fail the load; zero levels load empty; an empty series, another kind
    // or exchange: no queue.
    for (const std::vector<INT32>& negative : std::vector<std::vector<INT32>>{{-3, 0}, {0, -1}, {-2147483647, 1}}) {
        Queue(negative);
        CStockKey key;
        ASSERT_TRUE(key.Setup("00005.HK", 1, &attr, "ovkTALOR"));
        CBrokerQueueData book;
        EXPECT_FALSE(book.Load(&key, 9)) << negative[0] << "," << negative[1];
        EXPECT_EQ(0, book.GetTotalEntries());
    }
    Queue({0, 0});
    CStockKey key;
    ASSERT_TRUE(key.Setup("00005.HK", 1, &attr, "ovkTALOR"));
    CBrokerQueueData book;
    EXPECT_TRUE(book.Load(&key, 9));
    EXPECT_EQ(0, book.GetLevelCount(0));
    EXPECT_FALSE(book.Load(&key, 5));
    Queue({});
    CStockKey empty;
    ASSERT_TRUE(empty.Setup("00005.HK", 1, &attr, "ovkTALOR"));
    EXPECT_FALSE(book.Load(&empty, 9));
    BaseAttr tw = ScriptedBaseAttr("00005.HK", 1, 16, 2, "HSBC", 0, 0, {});
    Queue({0, 0});
    CStockKey other;
    ASSERT_TRUE(other.Setup("00005.HK", 1, &tw, "ovkTALOR"));
    EXPECT_FALSE(book.Load(&other, 9));
}

} // namespace
