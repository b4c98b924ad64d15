/*
 * Checks how a static key answers field and price questions by symbol, against a scripted feed set
 * for the length of each test. GetFieldString looks the symbol up and returns the text length, or
 * OVSTOCK_NOVALUE with "--" as the text. The key remembers the last symbol, so GetDecimalPt and
 * GetPriceString must follow the lookup they depend on.
 */
#include "StaticKey.h"
#include "ScriptedStockFeed.h"

#include <gtest/gtest.h>

TEST(StaticKey, AKnownSymbolGivesItsIDAndNameAndFormatsPricesWithItsDecimals)
{
    CScriptedStockFeed feed;
    feed.symbols["2330.TW"].nDecimals = 2;
    feed.symbols["TXFA6.TF"].nDecimals = 0;
    // The feed is a local object, so the previous one is put back before the test returns;
    // otherwise the global setting would point at a destroyed feed.
    CStockFeed* pOld = ovStockSetFeed(&feed);
    CStaticKey key;
    CString str;
    EXPECT_EQ(7, key.GetFieldString("2330.TW", 1, str, 0));
    EXPECT_EQ("2330.TW", str);
    EXPECT_EQ(2, key.GetDecimalPt());
    // With two decimals 58500 reads as 585.00.
    key.GetPriceString(58500, str, 0);
    EXPECT_EQ("585.00", str);
    EXPECT_EQ(8, key.GetFieldString("TXFA6.TF", 1, str, 0));
    EXPECT_EQ(0, key.GetDecimalPt());
    EXPECT_TRUE(feed.open.empty());

    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetFieldString("9999.TW", 1, str, 0));
    EXPECT_EQ("--", str);
    EXPECT_FALSE(key.IsKnown());
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetFieldString("", 1, str, 0));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetFieldString("2330.TW", 47, str, 0));
    ovStockSetFeed(pOld);
}

// Other fields are the feed's extended attributes of the same number; an empty or missing one
// has no value.
TEST(StaticKey, OtherFieldsComeFromTheExtendedAttributes)
{
    CScriptedStockFeed feed;
    feed.symbols["2330.TW"].nDecimals = 2;
    feed.symbols["1101.TW"].nDecimals = 2;
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 136, std::string("V1"))] = "TW";
    feed.extAttrs[std::make_tuple(std::string("1101.TW"), 136, std::string("V1"))] = "";
    // This symbol has an attribute but no entry in feed.symbols, so the lookup below must fail on
    // the symbol and not find "US".
    feed.extAttrs[std::make_tuple(std::string("9999.TW"), 136, std::string("V1"))] = "US";
    CStockFeed* pOld = ovStockSetFeed(&feed);
    CStaticKey key;
    CString str;
    EXPECT_EQ(2, key.GetFieldString("2330.TW", 136, str, 0));
    EXPECT_EQ("TW", str);
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetFieldString("1101.TW", 136, str, 0));
    EXPECT_EQ("--", str);
    // An unknown symbol has no fields at all.
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetFieldString("9999.TW", 136, str, 0));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetFieldString("2330.TW", 0, str, 0));
    ovStockSetFeed(pOld);
}
