// Texts of the derivative values the charts label: inner value, basis, theoretical price and
// the option measures, and the inner-value scale's step.
#include <gtest/gtest.h>

#include <cstring>

#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// Holds an option and a stock key, both set up from explicit base attributes, so number formats
// and tick sizes can be compared between symbol types. TearDown detaches the feed before the
// members are destroyed, so the keys' destructors run with no feed set.
class StockKeyText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["TXO17000L6.TF"].nSymbolType = 9;
        ovStockSetFeed(&feed);
        BaseAttr option = ScriptedBaseAttr("TXO17000L6.TF", 3, 9, 1, "TXO", 0, 0, {});
        ASSERT_TRUE(key.Setup("TXO17000L6.TF", 1, &option, "ovkTALOR"));
        BaseAttr stock = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 0, 0, {});
        ASSERT_TRUE(tsmc.Setup("2330.TW", 1, &stock, "ovkTALOR"));
    }
    void TearDown() override { ovStockSetFeed(NULL); }
    CScriptedStockFeed feed;
    CStockKey key;
    CStockKey tsmc;
};

} // namespace

TEST_F(StockKeyText, ValuesInThePriceUnitReadLikePrices)
{
    // The three methods share one signature, so a member pointer lets a single table drive them
    // all.
    typedef int (CStockKey::*Text)(double, CString&);
    // Values are in tenths here: 1125 reads 112.5. Only the basis gets a plus sign, and zero has
    // no sign.
    struct Case { Text text; double value; const char* expected; } cases[] = {
        {&CStockKey::GetInnerValueString, 2350, "235.0"},
        {&CStockKey::GetInnerValueString, 2349.6, "235.0"},
        {&CStockKey::GetTheoryPriceString, 1125, "112.5"},
        {&CStockKey::GetBaseDifString, 45, "+4.5"},
        {&CStockKey::GetBaseDifString, -45, "-4.5"},
        {&CStockKey::GetBaseDifString, 0, "0.0"},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_EQ((int)strlen(c.expected), (key.*c.text)(c.value, text)) << c.value;
        EXPECT_STREQ(c.expected, text);
        // This number marks a missing value. The return is then 0 although the text is "--", so it
        // is not the text's length in that case.
        EXPECT_EQ(0, (key.*c.text)(-2147483648.0, text));
        EXPECT_STREQ("--", text);
    }
}

TEST_F(StockKeyText, OptionMeasuresShowFourDecimalsOrAPercentage)
{
    CString text;
    // Values are in ten-thousandths: 5123 gives 0.5123. As a percentage they are divided by 100
    // instead, so 2100 gives 21.00, without a percent sign.
    EXPECT_EQ(6, key.GetOPTVolatilityString(5123, text, FALSE));
    EXPECT_STREQ("0.5123", text);
    EXPECT_EQ(7, key.GetOPTVolatilityString(-700, text, FALSE));
    EXPECT_STREQ("-0.0700", text);
    EXPECT_EQ(5, key.GetOPTVolatilityString(2100, text, TRUE));
    EXPECT_STREQ("21.00", text);
    // -0.4 / 100 is -0.004, which plain two-decimal formatting would print as "-0.00".
    EXPECT_EQ(4, key.GetOPTVolatilityString(-0.4, text, TRUE));
    EXPECT_STREQ("0.00", text) << "no negative zero";
    EXPECT_EQ(0, key.GetOPTVolatilityString(-2147483648.0, text, TRUE));
    EXPECT_STREQ("--", text);
}

TEST_F(StockKeyText, TheInnerValueStepIsTheTickSizeAtTheValue)
{
    // The step grows with the value, from 5 units at 1234 to 100 at 57500.7, and fractional values
    // are accepted.
    EXPECT_EQ(5, tsmc.FindInnerValueSpread(1234));
    EXPECT_EQ(100, tsmc.FindInnerValueSpread(57500.7));
    EXPECT_EQ(1, tsmc.FindInnerValueSpread(0.4));
    // Tiny and missing values still give a step of 1, so a scale built on it does not get a step
    // of zero.
    EXPECT_EQ(1, tsmc.FindInnerValueSpread(-2147483648.0));
    EXPECT_EQ(1, key.FindInnerValueSpread(2350)) << "options step by one unit here";
}
