// The quote pool: counted symbols, current price, price scale, nearest valid price, limits and
// lot sizes of pooled symbols; and the order's display helpers.
#include <gtest/gtest.h>

#include <StockMgr2.h>
#include <ovTrade.h>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"

#include <cstring>

namespace {

class QuotePool : public testing::Test
{
protected:
    void SetUp() override
    {
        RTHeader2 h = ScriptedLimitHeader(20261216, 59000, 64900, 53100);
        h.nLotSize = 1000;
        SetScriptedListedStock(feed, "2330.TW", h);
        ovStockSetFeed(&feed);
    }
    void TearDown() override
    {
        pool.RemoveAll();
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
    CStockMgr2 pool;
};

} // namespace

TEST_F(QuotePool, SymbolsArePooledPerUser)
{
    EXPECT_FALSE(pool.AddPoolStockKey(""));
    EXPECT_EQ(NULL, pool.GetPoolStockKey("2330.TW"));
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    CStockKey* pKey = pool.GetPoolStockKey("2330.TW");
    ASSERT_NE((CStockKey*)NULL, pKey);
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    EXPECT_EQ(pKey, pool.GetPoolStockKey("2330.TW"));
    EXPECT_EQ(1, pool.GetPoolCount());
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    EXPECT_EQ(pKey, pool.GetPoolStockKey("2330.TW"));
    EXPECT_TRUE(pool.DelPoolStockKey("2330.TW"));
    EXPECT_EQ(NULL, pool.GetPoolStockKey("2330.TW"));
    EXPECT_FALSE(pool.DelPoolStockKey("2330.TW"));
}

TEST_F(QuotePool, PricesLimitsAndLotOfAPooledSymbol)
{
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    CStockKey* pKey = pool.GetPoolStockKey("2330.TW");
    EXPECT_EQ(100, pool.GetDecimalBase(pKey, 0));
    EXPECT_EQ(1, pool.GetDecimalBase(NULL, 0));
    CString text;
    // no trade yet: the previous close
    EXPECT_DOUBLE_EQ(590.0, pool.GetPriceNow(pKey, &text));
    EXPECT_STREQ("590", text);
    EXPECT_DOUBLE_EQ(590.0, pool.GetPriceNow(NULL, NULL, "2330.TW"));
    EXPECT_DOUBLE_EQ(0.0, pool.GetPriceNow(NULL, &text, "2317.TW"));
    EXPECT_TRUE(text.IsEmpty());
    INT32 nUp = 0, nDown = 0;
    ASSERT_TRUE(pool.GetProdUpDowmLimit(pKey, nUp, nDown));
    EXPECT_EQ(64900, nUp);
    EXPECT_EQ(53100, nDown);
    // ticks of 1.00 between 500 and 1000: nearest, half way up
    struct Case { INT32 in, out; } cases[] = {{59040, 59000}, {59050, 59100}, {59060, 59100}, {59000, 59000}};
    for (const Case& c : cases)
        EXPECT_EQ(c.out, pool.FindNearestPrice(pKey, c.in)) << c.in;
    int nLot = 0, nFree = -1;
    ASSERT_TRUE(pool.GetProdLotSize(pKey, nLot, nFree));
    EXPECT_EQ(1000, nLot);
    EXPECT_EQ(0, nFree);
    pool.SetProdLotSize("2330.TW", 1, TRUE);
    ASSERT_TRUE(pool.GetProdLotSize(pKey, nLot, nFree));
    EXPECT_EQ(1, nLot);
    EXPECT_EQ(1, nFree);
    EXPECT_FALSE(pool.GetProdLotSize(NULL, nLot, nFree));
}

TEST_F(QuotePool, AnOrdersPriceThatTradesAtOnceIsOneTickFromTheCurrentPrice)
{
    ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
    CStockKey* pKey = pool.GetPoolStockKey("2330.TW");
    COrder order;
    // ticks of 1.00 around the current 590: up for a buy, down for a sell
    struct Case { BOOL bBuy; double dOut; } cases[] = {{TRUE, 591.0}, {FALSE, 589.0}};
    for (const Case& c : cases)
    {
        double dPrice = -1;
        EXPECT_TRUE(order.CalcPricePT4HK(pKey, dPrice, c.bBuy)) << c.bBuy;
        EXPECT_DOUBLE_EQ(c.dOut, dPrice) << c.bBuy;
    }
    double dPrice = 590;
    EXPECT_FALSE(order.CalcPricePT4HK(NULL, dPrice, TRUE));
    EXPECT_DOUBLE_EQ(0.0, dPrice);
}

TEST(ProcessQuotePool, StockManagerGivesOnePool)
{
    EXPECT_EQ(&StockMgr(), &StockMgr());
}

TEST(OrderTexts, SymbolStringMaxVolumeAndVolumeLabels)
{
    COrder order;
    order.strSymbolID = "2330.TW";
    EXPECT_STREQ("2330", order.FormatSymbolString(0));
    order.strSymbolName = "TSMC";
    EXPECT_STREQ("2330 TSMC", order.FormatSymbolString(0));
    EXPECT_STREQ("2330.TW", order.FormatSymbolString(1));
    struct Vol { int kind, type, max; } vols[] = {{0, 0, 499}, {0, 1, 999}, {1, 0, 100}, {3, 0, 100}, {4, 0, 99999999}};
    for (const Vol& v : vols)
    {
        order.nDealKind = v.kind;
        order.nTradeType = v.type;
        EXPECT_EQ(v.max, order.GetMaxVol()) << v.kind << "/" << v.type;
    }
    struct Label { double d; const char* text; } labels[] = {
        {0, "0"}, {99999, "99999"}, {100000, "100K"}, {1234567, "1235K"}, {250000000, "250M"},
    };
    for (const Label& l : labels)
        EXPECT_STREQ(l.text, COrder::FormatKMLabel(l.d)) << l.d;
}
