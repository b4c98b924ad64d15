// The row base: colour by side, volumes in lots or shares, the spin's price and volume steps on
// the symbol's tick ladder and lot size, and the pickers' data.
#include <gtest/gtest.h>

#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovSymbol.h>
#include <ovTrade.h>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "StockTradeRec.h"

#include <cstring>
#include <memory>

namespace {

// The row built from this order keeps and deletes it, so the result goes into one row only.
COrder* MakeRowOrder(const char* pszSymbol, int nDealKind, char cSide)
{
    COrder* p = new COrder;
    p->strSymbolID = pszSymbol;
    p->nDealKind = nDealKind;
    p->cSide = cSide;
    return p;
}

class RowQuotes : public testing::Test
{
protected:
    void SetUp() override
    {
        // Prices are scripted in hundredths: 59000 is 590.00, with limits of 649.00 and 531.00.
        // Bids run from 590 down to 586 and asks from 591 up to 595, with sizes counted in lots of
        // 1000.
        RTHeader2 h = ScriptedLimitHeader(20261216, 59000, 64900, 53100);
        h.nLotSize = 1000;
        for (int i = 0; i < 5; ++i)
        {
            h.nBestBid[i] = 59000 - 100 * i;
            h.nBestBidSize[i] = 10 + i;
            h.nBestAsk[i] = 59100 + 100 * i;
            h.nBestAskSize[i] = 200 + i;
        }
        SetScriptedListedStock(feed, "2330.TW", h);
        ovStockSetFeed(&feed);
    }
    // The stock manager outlives a single test. Its keys, its symbol-table pointer and the info
    // data are cleared so that the next test starts without them, and the feed, a member of the
    // fixture, is detached before it is destroyed.
    void TearDown() override
    {
        StockMgr().RemoveAll();
        StockMgr().SetSymbolTableMgr(NULL);
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
};

} // namespace

TEST(StockTradeRow, BackgroundColourBySide)
{
    // Any side other than 'B' or 'S', a zero included, falls back to 4. A row without an order has
    // its own colour, 14.
    struct Case { char side; int colour; } cases[] = {{'B', 39}, {'S', 40}, {'N', 4}, {0, 4}};
    for (const Case& c : cases)
    {
        CStockTradeRec row(1, NULL, MakeRowOrder("2330.TW", 0, c.side));
        EXPECT_EQ(c.colour, row.GetBackColorIndex()) << c.side;
    }
    CStockTradeRec empty;
    EXPECT_EQ(14, empty.GetBackColorIndex());
    EXPECT_EQ(0, CStockTradeRec::GetSideIndex('B'));
    EXPECT_EQ(1, CStockTradeRec::GetSideIndex('S'));
    EXPECT_EQ(-1, CStockTradeRec::GetSideIndex('N'));
}

TEST(StockTradeRow, VolumesInLotsUnlessOddLotOrOverseas)
{
    COrder order;
    order.nVolume = 3000;
    // 3000 shares divided by 1000 are 3 lots. Trade type 1 or deal kind 4 makes the divisor 1, so
    // those volumes stay in shares.
    EXPECT_EQ(3, order.nVolume / CStockTradeRec::GetLotDivisor(order));
    order.nTradeType = 1;
    order.nVolume = 300;
    EXPECT_EQ(300, order.nVolume / CStockTradeRec::GetLotDivisor(order));
    order.nTradeType = 0;
    order.nDealKind = 4;
    EXPECT_EQ(1, CStockTradeRec::GetLotDivisor(order));
}

TEST_F(RowQuotes, VolumeStepsRoundToTheLot)
{
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    CStockTradeRec row(1, NULL, MakeRowOrder("2330.TW", 4, 'B'));
    // typed values onto the nearest lot, never below one lot
    struct Case { double typed; int steps; double result; } cases[] = {
        {2300, 0, 2000}, {2700, 0, 3000}, {300, 0, 1000}, {2500, 0, 2000}, {0, 0, 1000}, {0, 3, 1000},
        {2000, 1, 3000}, {2300, -1, 1000}, {1000, -1, 1000}, {2000, 2, 4000}, {2600, 1, 4000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, row.StepOrderValue(2, c.steps, c.typed)) << c.typed << " " << c.steps;
    // any volume of a free-volume symbol
    StockMgr().SetProdLotSize("2330.TW", 1, TRUE);
    EXPECT_EQ(8, row.StepOrderValue(2, 1, 7));
    // 2 - 3 would be -1, and the lower limit of one lot, here 1, applies.
    EXPECT_EQ(1, row.StepOrderValue(2, -3, 2));
    // other kinds of value have no step
    EXPECT_EQ(0, row.StepOrderValue(3, 1, 7));
}

TEST_F(RowQuotes, DomesticVolumesStopAtTheOrdersMaximum)
{
    // not pooled: lot 1
    CStockTradeRec row(1, NULL, MakeRowOrder("2317.TW", 0, 'S'));
    EXPECT_EQ(1, row.StepOrderValue(2, 0, 0));
    // A domestic volume is held between 1 and 499: a step up from 499 stays there, and a typed 600
    // is brought back to it.
    EXPECT_EQ(499, row.StepOrderValue(2, 1, 499));
    EXPECT_EQ(499, row.StepOrderValue(2, 0, 600));
    EXPECT_EQ(12, row.StepOrderValue(2, 1, 11));
}

TEST_F(RowQuotes, PriceStepsFollowTheTickLadderWithinTheLimits)
{
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    CStockTradeRec row(1, NULL, MakeRowOrder("2330.TW", 0, 'B'));
    // One tick is 1 at these prices, so 590.4 goes to 590 and 590.6 to 591. A value of 0 takes the
    // current price, 590, without adding the step. Results stop at the limits: 648 + 5 gives 649,
    // and one step below 531 stays at 531.
    struct Case { double value; int steps; double result; } cases[] = {
        {590, 1, 591},    {590, -1, 589}, {590, 3, 593},    {590.4, 0, 590}, {590.6, 0, 591},
        {0, 1, 590},      {649, 1, 649},  {648, 5, 649},    {700, 0, 649},   {531, -1, 531},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.result, row.StepOrderValue(1, c.steps, c.value)) << c.value << " " << c.steps;
}

TEST_F(RowQuotes, PriceStepsWithoutQuotesUseTheOrdersDecimals)
{
    COrder* pOrder = MakeRowOrder("9999.TW", 0, 'B');
    pOrder->nPriceDecimals = 2;
    CStockTradeRec row(1, NULL, pOrder);
    // With no quotes the step is one unit of the last decimal, 0.01 for two decimals. The
    // comparison allows for floating-point rounding in such sums.
    EXPECT_DOUBLE_EQ(12.35, row.StepOrderValue(1, 1, 12.34));
    EXPECT_DOUBLE_EQ(12.32, row.StepOrderValue(1, -2, 12.34));
    // no current price without quotes
    EXPECT_DOUBLE_EQ(0, row.StepOrderValue(1, 1, 0));
    // The row still holds this order and reads its decimals on each call, so the change takes
    // effect at once. With -1 the step is 1.
    pOrder->nPriceDecimals = -1;
    EXPECT_DOUBLE_EQ(6, row.StepOrderValue(1, 1, 5));
    CStockTradeRec empty;
    EXPECT_DOUBLE_EQ(0, empty.StepOrderValue(1, 1, 5));
}

TEST_F(RowQuotes, VolumePickerGetsTheLotOfOverseasSymbols)
{
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    CStockTradeRec row(1, NULL, MakeRowOrder("2330.TW", 4, 'B'));
    COvtVolPicker overseas(NULL, 4);
    ASSERT_TRUE(row.FillPicker(&overseas));
    EXPECT_EQ(1000, overseas.GetLotSize());
    // The minimum lot stays 0 until the symbol is marked as free-volume; after the call below it
    // equals the lot of 100.
    EXPECT_EQ(0, overseas.GetMinLotSize());
    StockMgr().SetProdLotSize("2330.TW", 100, TRUE);
    ASSERT_TRUE(row.FillPicker(&overseas));
    EXPECT_EQ(100, overseas.GetLotSize());
    EXPECT_EQ(100, overseas.GetMinLotSize());
    // another picker type is left as it is
    COvtVolPicker domestic(NULL, 2);
    // The call succeeds although it changes nothing for a picker of kind 2, so TRUE does not mean
    // that a lot was set.
    EXPECT_TRUE(row.FillPicker(&domestic));
    EXPECT_EQ(1, domestic.GetLotSize());
    CStockTradeRec empty;
    EXPECT_FALSE(empty.FillPicker(&overseas));
    EXPECT_FALSE(row.SetupVolPicker(NULL));
}

TEST_F(RowQuotes, PricePickerGetsFiveLevelsSixTextsAndMarksHighestFirst)
{
    // Each mark is a code and a price, and infoData supplies the name for the code. M3 at 700 is
    // above the limit of 649, M4 is 0, M7 has no name and "short" has no price, so four marks
    // remain.
    feed.dbBlocks[{"2330.TW", 2}] =
        "20261216\nM2,580.00\nM1,600.00,x\nM3,700.00\nM4,0\nM6,590.40\nM7,595.00\nM5,590.00\nshort\n";
    feed.infoData[2] = "M1,Cost\nM2,Stop\nM3,High\nM4,Zero\nM5,Last\nM6,Near\n";
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    CStockTradeRec row(1, NULL, MakeRowOrder("2330.TW", 0, 'B'));
    COvtPricePicker2 picker(NULL, 2);
    // The layout is set to 1 beforehand so that the 0 checked below can only come from FillPicker.
    picker.SetLayoutType(1);
    ASSERT_TRUE(row.FillPicker(&picker));
    EXPECT_EQ(0, picker.GetLayoutType());
    ASSERT_EQ(5, picker.GetBids().GetSize());
    ASSERT_EQ(5, picker.GetAsks().GetSize());
    // volumes times the lot of 1,000
    EXPECT_STREQ("590.00;10000", picker.GetBids()[0]);
    EXPECT_STREQ("586.00;14000", picker.GetBids()[4]);
    EXPECT_STREQ("591.00;200K", picker.GetAsks()[0]);
    EXPECT_STREQ("595.00;204K", picker.GetAsks()[4]);
    ASSERT_EQ(6, picker.GetRefTexts().GetSize());
    // Text 0 is the upper limit, text 1 the lower one and text 3 the reference price.
    EXPECT_STREQ("649.00", picker.GetRefTexts()[0]);
    EXPECT_STREQ("531.00", picker.GetRefTexts()[1]);
    EXPECT_STREQ("590.00", picker.GetRefTexts()[3]);
    // outside the limits, at 0, without an info row or without a price: left out; 590.40 moves
    // to 590.00 and goes before the equal 590.00 that came later
    const CStringArray& marks = picker.GetUserData();
    ASSERT_EQ(4, marks.GetSize());
    EXPECT_STREQ("Cost;600.00", marks[0]);
    // Once 590.40 has become 590.00, M6 ties with M5, and M5's "Last" is expected ahead of M6's
    // "Near".
    EXPECT_STREQ("Last;590.00", marks[1]);
    EXPECT_STREQ("Near;590.00", marks[2]);
    EXPECT_STREQ("Stop;580.00", marks[3]);
}

TEST_F(RowQuotes, PricePickerWithoutQuotesShowsTheSymbolsReferenceOnly)
{
    feed.symbols["AAPL.US"].nSymbolType = 1;
    // This attribute is the only price known for the symbol. Its text reaches the picker
    // unchanged, "101.5", without being padded to two decimals.
    feed.extAttrs[std::make_tuple(std::string("AAPL.US"), 179, std::string("V1"))] = "101.5";
    CStockTradeRec row(1, NULL, MakeRowOrder("AAPL.US", 4, 'B'));
    COvtPricePicker2 picker(NULL, 4);
    // no symbol tables: nothing
    EXPECT_FALSE(row.FillPicker(&picker));
    CSymbolTableMgr tables;
    // The same row and picker succeed as soon as the manager has a symbol table, so the table is
    // looked up on each call and not when the row is built.
    StockMgr().SetSymbolTableMgr(&tables);
    ASSERT_TRUE(row.FillPicker(&picker));
    EXPECT_EQ(1, picker.GetLayoutType());
    ASSERT_EQ(6, picker.GetRefTexts().GetSize());
    // Only the reference at index 3 is known; the other five texts show "--".
    const char* expected[6] = {"--", "--", "--", "101.5", "--", "--"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(expected[i], picker.GetRefTexts()[i]) << i;
    // a symbol with no text at all
    CStockTradeRec unknown(1, NULL, MakeRowOrder("ZZZZ.US", 4, 'B'));
    // With no attribute scripted for this symbol there is nothing to show, so the call fails even
    // with the table in place.
    EXPECT_FALSE(unknown.FillPicker(&picker));
}
