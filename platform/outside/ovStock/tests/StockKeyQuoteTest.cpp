#include <gtest/gtest.h>

#include <cstring>

#include "ScriptedStockFeed.h"
#include "ovStock.h"

TEST(StockKeyQuote, SetupKeepsTheBaseAttributesAndSnapshotsNeedAMatchingHeader)
{
    BaseAttr attr = {};
    attr.nExchID = 3;
    strcpy(attr.szID, "2330.TW");
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, &attr, "app"));
    EXPECT_EQ(3, key.GetBaseAttr().nExchID);
    EXPECT_FALSE(key.IsQuoteValid());

    QuoteAttr q;
    const int nLen = key.GetQuoteAttrAndLength(&q);
    EXPECT_EQ((int)CStockKey::kQuoteLength, nLen);
    EXPECT_EQ(0, q.nFieldCount);
    EXPECT_EQ(nLen, q.nQuoteLen);

    // A block shorter than the header says is refused (and freed).
    BYTE* pShort = static_cast<BYTE*>(::CoTaskMemAlloc(8));
    EXPECT_FALSE(key.SetQuoteData(&q, pShort, 8));
    EXPECT_FALSE(key.IsQuoteValid());

    BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc(nLen));
    memset(pData, 0, nLen);
    const INT32 nOpen = 5950;
    memcpy(pData + 15, &nOpen, 4);
    ASSERT_TRUE(key.SetQuoteData(&q, pData, nLen));
    EXPECT_TRUE(key.IsQuoteValid());
    INT32 v = 0;
    EXPECT_TRUE(key.GetQuoteInt(15, &v));
    EXPECT_EQ(5950, v);
    EXPECT_FALSE(key.GetQuoteInt(nLen - 3, &v));
    EXPECT_FALSE(key.GetQuoteInt(-1, &v));

    // A new set-up drops the snapshot.
    ASSERT_TRUE(key.Setup("2330.TW", 0, NULL, "app"));
    EXPECT_FALSE(key.IsQuoteValid());
    EXPECT_EQ(3, key.GetBaseAttr().nExchID);
}

TEST(StockKeyQuote, ExtendedAttributeTexts)
{
    struct Case { const char* text; const char* version; const char* value; } cases[] = {
        {"12.5", "V1", "12.5"}, {"--", "V1", ""}, {"a|7", "V2", "7"}, {"a|7", "V1", "a|7"}, {"x", "V3", "x"}};
    for (const Case& c : cases) {
        CString str("junk");
        EXPECT_TRUE(CStockKey::ParseExtAttr(c.text, c.version, str)) << c.text;
        EXPECT_EQ(CString(c.value), str) << c.text << " " << c.version;
    }
}

TEST(StockKeyQuote, UpdateQuoteTakesTheFeedsSnapshot)
{
    CScriptedStockFeed feed;
    CStockFeed* pOld = ovStockSetFeed(&feed);
    std::vector<BYTE> data(20, 0);
    const INT32 nPrice = 6120;
    memcpy(&data[15], &nPrice, 4);
    feed.quotes["2330.TW"] = data;
    {
        CStockKey key;
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
        ASSERT_TRUE(key.UpdateQuote());
        EXPECT_TRUE(key.IsQuoteValid());
        INT32 v = 0;
        EXPECT_TRUE(key.GetQuoteInt(15, &v));
        EXPECT_EQ(6120, v);
        EXPECT_TRUE(key.GetQuoteInt(CStockKey::kQuoteLength - 4, &v));
        EXPECT_EQ(0, v);

        // A symbol the feed has no quote for keeps no snapshot.
        CStockKey other;
        ASSERT_TRUE(other.Setup("2317.TW", 1, NULL, "app"));
        EXPECT_FALSE(other.UpdateQuote());
        EXPECT_FALSE(other.IsQuoteValid());
        EXPECT_EQ((std::vector<std::string>{"2330.TW", "2317.TW"}), feed.quoteReads);
    }
    ovStockSetFeed(pOld);
}
