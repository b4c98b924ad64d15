// Price texts and the steps an order price takes: the short price form, the ladder downward and
// the next valid price within the day's limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

class StockAttrPrice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RTHeader2 h = ScriptedLimitHeader(20261216, 59000, 64900, 53100);
        SetScriptedListedStock(feed, "2330.TW", h);
        ovStockSetFeed(&feed);
    }
    void TearDown() override { ovStockSetFeed(NULL); }
    CScriptedStockFeed feed;
};

} // namespace

TEST_F(StockAttrPrice, TheShortFormDropsZeroDecimalsAndTheDecimalsOfLargePrices)
{
    BaseAttr attr = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 0, 0, {});
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, &attr, "ovkTALOR"));
    struct Case { INT32 price; const char* form0; const char* form2; } cases[] = {
        {100500, "1005.00", "1005"},     {1250, "12.50", "12.5"},      {1234, "12.34", "12.34"},
        {1234567, "12345.67", "12346"},  {1234549, "12345.49", "12345"}, {-1250, "-12.50", "-12.5"},
        {0, "0.00", "0"},                {5, "0.05", "0.05"},          {-1234567, "-12345.67", "-12346"},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_EQ((int)strlen(c.form0), key.GetPriceString(c.price, text, 0)) << c.price;
        EXPECT_STREQ(c.form0, text);
        EXPECT_EQ((int)strlen(c.form2), key.GetPriceString(c.price, text, 2)) << c.price;
        EXPECT_STREQ(c.form2, text);
        // The forms read as the same number unless decimals were rounded off.
        const bool same = atof(c.form0) == atof(c.form2);
        EXPECT_EQ(c.price > -1000000 && c.price < 1000000, same) << c.price;
    }
    CString text;
    EXPECT_EQ(0, key.GetPriceString(OVSTOCK_NOVALUE, text, 2));
    EXPECT_STREQ("--", text);
    BaseAttr fut = ScriptedBaseAttr("TXF1.TF", 5, 3, 0, "TXF", 0, 0, {});
    CStockKey txf;
    ASSERT_TRUE(txf.Setup("TXF1.TF", 1, &fut, "ovkTALOR"));
    EXPECT_EQ(5, txf.GetPriceString(23000, text, 2));
    EXPECT_STREQ("23000", text);
}

TEST_F(StockAttrPrice, CheckLowerPriceMovesDownOntoTheLadder)
{
    BaseAttr attr = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 0, 0, {});
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, &attr, "ovkTALOR"));
    struct Case { INT32 price, lower, upper; } cases[] = {
        {57550, 57500, 57600}, {57500, 57500, 57500}, {4997, 4995, 5000},
        {1003, 1000, 1005},    {999, 999, 999},       {0, 0, 0},     {-5, -5, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lower, key.CheckLowerPrice(c.price)) << c.price;
        EXPECT_EQ(c.upper, key.CheckUpperPrice(c.price)) << c.price;
    }
}

TEST_F(StockAttrPrice, TheNextOrderPriceStaysOnTheLadderAndWithinTheLimits)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    ASSERT_TRUE(key.UpdateQuote());
    ASSERT_EQ(2, key.GetDecimalPt());
    struct Case { INT32 price, up, down; } cases[] = {
        {57500, 57600, 57400}, // on the ladder: one step each way
        {57550, 57600, 57500}, // off it: the ladder prices around it
        {64800, 64900, 64700}, {64900, 64900, 64800}, // no price above the up limit
        {53200, 53300, 53100}, {53100, 53200, 53100}, // none below the down limit
        {70000, 64900, 64900}, {40000, 53100, 53100}, // outside the limits: the nearer limit
        {0, 53100, 53100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.up, key.FindUpperPrice1(c.price)) << c.price;
        EXPECT_EQ(c.down, key.FindLowerPrice1(c.price)) << c.price;
    }
    // Without limits: from the smallest step up, never below it.
    BaseAttr attr = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 0, 0, {});
    CStockKey bare;
    ASSERT_TRUE(bare.Setup("2330.TW", 1, &attr, "ovkTALOR"));
    struct Free { INT32 price, up, down; } free[] = {
        {0, 1, 0}, {-3, 1, -3}, {1, 2, 1}, {2, 3, 1}, {5000, 5010, 4995}, {100000, 100500, 99900},
    };
    for (const Free& c : free) {
        EXPECT_EQ(c.up, bare.FindUpperPrice1(c.price)) << c.price;
        EXPECT_EQ(c.down, bare.FindLowerPrice1(c.price)) << c.price;
    }
}
