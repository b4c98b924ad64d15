/*
 * Checks the stock data object by itself: which IDs it accepts, how notifications find it, and
 * what it reads through a scripted feed. The set of live objects, the info data types and the
 * installed feed are shared by the whole process. Tests that touch the types or the feed therefore
 * clear them before they end, or later tests would see them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ovStock.h"
#include "ScriptedStockFeed.h"

namespace {
// A stock data object that records the events it is handed.
class CRecordingKey : public CStockKey
{
public:
    BOOL KNSDataNotify(WPARAM wCode, LPARAM) override
    {
        m_codes.push_back((int)wCode);
        // Accepts code 4 only, so a test can tell whether the object's answer comes back to the
        // sender.
        return wCode == 4;
    }
    std::vector<int> m_codes;
};
}

TEST(ovStock, SetupRefusesEmptyAndOverlongIDs)
{
    // Blanks alone count as empty. Fifteen characters is the longest ID, which with its closing
    // zero fills 16 bytes.
    struct Case { const char* id; BOOL ok; } cases[] = {
        {"", FALSE}, {"   ", FALSE}, {"2330.TW", TRUE}, {"123456789012345", TRUE}, {"1234567890123456", FALSE}};
    for (const Case& c : cases) {
        CStockKey key;
        EXPECT_EQ(c.ok, key.Setup(c.id, 1, NULL, "ovkTALOR")) << c.id;
    }
    CStockKey key;
    EXPECT_FALSE(key.Setup(NULL, 1, NULL, "ovkTALOR"));
}

TEST(ovStock, IDFitsSixteenBytesAndNameDefaultsToID)
{
    CStockKey key;
    ASSERT_TRUE(key.SetupFixPage("2330.TW", "ovkTALOR"));
    char buf[16];
    // Filled with blanks, so the closing zero must come from GetID.
    memset(buf, ' ', sizeof(buf));
    key.GetID(buf);
    EXPECT_STREQ("2330.TW", buf);
    EXPECT_EQ(CString("2330.TW"), key.GetName());
    EXPECT_TRUE(key.IsFixPage());
}

TEST(ovStock, NotifyReachesLiveObjectsOnly)
{
    CRecordingKey a;
    CRecordingKey notSetUp;
    ASSERT_TRUE(a.Setup("2330.TW", 1, NULL, "x"));
    {
        // Destroyed at the end of the block, before the notifications are sent; an object still
        // registered then would be called after its end.
        CRecordingKey gone;
        ASSERT_TRUE(gone.Setup("2317.TW", 1, NULL, "x"));
    }
    EXPECT_TRUE(ovStockKNSDataNotify(NULL, 4, 0));
    EXPECT_FALSE(ovStockKNSDataNotify(NULL, 5, 0));
    EXPECT_EQ((std::vector<int>{4, 5}), a.m_codes);
    EXPECT_TRUE(notSetUp.m_codes.empty());
}

TEST(ovStock, InfoDataTypesKeepTheirOrderUntilFreed)
{
    // The 9 stands last, so a sorted result would fail the check.
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9};
    for (int t : types)
        CStockKey::AddInfoData(t);
    // Adding a type again changes neither the count of 11 nor the order.
    CStockKey::AddInfoData(3);
    CDWordArray arr;
    CStockKey::GetInfoDataTypes(arr);
    ASSERT_EQ(11, arr.GetSize());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ((DWORD)types[i], arr[i]);
    EXPECT_TRUE(CStockKey::SetInfoData(9));
    CStockKey::FreeInfoData();
    EXPECT_FALSE(CStockKey::SetInfoData(9));
}

TEST(ovStock, TheSubExchangeIsExtendedAttribute109)
{
    CScriptedStockFeed feed;
    feed.extAttrs[std::make_tuple(std::string("6488.TW"), 109, std::string("V1"))] = "O";
    ovStockSetFeed(&feed);
    CStockKey key, other;
    EXPECT_EQ(CString(), key.GetSubExchange()) << "not set up";
    ASSERT_TRUE(key.Setup("6488.TW", 1, NULL, "ovkTALOR"));
    ASSERT_TRUE(other.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    EXPECT_EQ(CString("O"), key.GetSubExchange());
    EXPECT_EQ(CString(), other.GetSubExchange());
    ovStockSetFeed(NULL);
}

TEST(ovStock, ExtendedAttributeFieldsBySymbolFieldAndName)
{
    CScriptedStockFeed feed;
    feed.extAttrs[std::make_tuple(std::string("TSE.TW"), 10, std::string("V1"))] = "TSE";
    ovStockSetFeed(&feed);
    CStockKey key;
    CString str;
    EXPECT_FALSE(key.GetExtAttrField(10, "V1", str));  // not set up
    ASSERT_TRUE(key.Setup("TSE.TW", 1, NULL, "ovkTALOR"));
    ASSERT_TRUE(key.GetExtAttrField(10, "V1", str));
    EXPECT_EQ(CString("TSE"), str);
    EXPECT_FALSE(key.GetExtAttrField(11, "V1", str));
    EXPECT_FALSE(key.GetExtAttrField(10, "V2", str));
    CStockKey other;
    ASSERT_TRUE(other.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    EXPECT_FALSE(other.GetExtAttrField(10, "V1", str));
    // The key was read successfully before; failing now shows that it asks the feed each time.
    feed.extAttrs.clear();
    EXPECT_FALSE(key.GetExtAttrField(10, "V1", str));
    ovStockSetFeed(NULL);
}
