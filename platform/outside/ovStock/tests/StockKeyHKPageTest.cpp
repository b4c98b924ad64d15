// What the Hong Kong page reads of a stock data object: the items' own dates of a database block,
// the number of fixed pages, page sizes that cannot overflow, and info data dropped and asked anew.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

class StockKeyHKPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["0700.HK"].nSymbolType = 16;
        feed.AddList("0700.HK", 1, 1, 29);
        ovStockSetFeed(&feed);
    }
    void TearDown() override
    {
        // Info tables are held statically, not by a key, so a table read in one test would
        // otherwise still be there in the next.
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
};

TEST_F(StockKeyHKPage, AnItemsOwnDateComesBeforeATabOthersTakeTheBlocksDate)
{
    // Six lines give four items: the first line sets the block's date and the last has nothing
    // after its tab. B1 has no tab and takes 20230915, while the seven digits before C are kept as
    // the number 2023091.
    feed.dbBlocks[{"0700.HK", 17}] =
        "20230915\n20230915\tA1,stable\n20230630\tA2,negative,x\nB1,plain\n2023091\tC\n\t\n";
    CStockKey key;
    ASSERT_TRUE(key.Setup("0700.HK", 1, NULL, "ovkTALOR"));
    EXPECT_EQ(-1L, key.GetDBItemDateAt(17, 0)) << "a block not asked for";
    ASSERT_TRUE(key.UpdateDBData(17));
    ASSERT_EQ(4, key.GetDBItemCount(17)) << "a line of a date alone holds no item";
    const struct
    {
        int index;
        long date;
        int texts;
        const char* first;
    } cases[] = {{0, 20230915, 2, "A1"}, {1, 20230630, 3, "A2"}, {2, 20230915, 2, "B1"}, {3, 2023091, 1, "C"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.date, key.GetDBItemDateAt(17, c.index)) << c.index;
        CStringArray* pItem = key.GetDBItemStringArrayAt(17, c.index);
        ASSERT_NE(nullptr, pItem) << c.index;
        EXPECT_EQ(c.texts, (int)pItem->GetSize()) << c.index;
        EXPECT_STREQ(c.first, pItem->GetAt(0)) << c.index;
    }
    // Index 4 equals the item count, and the last value is the smallest int; both give the same -1
    // as a block that was not asked for.
    for (int bad : {-1, 4, (int)0x80000000})
        EXPECT_EQ(-1L, key.GetDBItemDateAt(17, bad)) << bad;
    // A block without dated lines reads as before.
    feed.dbBlocks[{"0700.HK", 17}] = "20240101\nX,Y\n";
    // The old block is released before the update so that the new text is what gets parsed.
    key.ReleaseDBData(17);
    key.UpdateDBData(17);
    ASSERT_EQ(1, key.GetDBItemCount(17));
    EXPECT_EQ(20240101L, key.GetDBItemDateAt(17, 0));
}

TEST_F(StockKeyHKPage, FixedPagesAreCountedFromTheFirstAndHugeSizesAreRefused)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("0700.HK", 1, NULL, "ovkTALOR"));
    EXPECT_EQ(0, key.GetFixPageAttrCount());
    feed.SetFixPage("0700.HK", 0, 60, {{"page zero", 0}});
    feed.SetFixPage("0700.HK", 1, 60, {{"page one", 0}});
    feed.SetFixPage("0700.HK", 3, 60, {{"after a gap", 0}});
    // Counting stops at the first missing page, so page 3 behind the gap is not included.
    EXPECT_EQ(2, key.GetFixPageAttrCount());
    // Sizes whose product leaves 32 bits (65536 x 65536 is 0 there) are refused, not wrapped.
    CScriptedStockFeed::FixPage& page = feed.fixPages[{"0700.HK", 1}];
    page.nRows = 65536;
    page.nRowLength = 65536;
    FixPageAttr attr;
    EXPECT_FALSE(key.GetFixPageAttr(1, &attr));
    // 0x7fffffff x 3 would wrap to 2147483645 in 32 bits, a positive number that a check for zero
    // or negative sizes would miss.
    page.nRows = 0x7fffffff;
    page.nRowLength = 3;
    EXPECT_FALSE(key.GetFixPageAttr(1, &attr));
    // A page whose layout is refused ends the count just as a missing one does, leaving page 0.
    EXPECT_EQ(1, key.GetFixPageAttrCount());
}

TEST_F(StockKeyHKPage, InfoDataRemovedIsAskedForAgainAndReadAnew)
{
    feed.infoData[16] = "HSI.HK,HSCEI.HK\n";
    ASSERT_TRUE(CStockKey::AddInfoData(16));
    std::vector<COVInfoRow> rows;
    ASSERT_EQ(1, CStockKey::GetInfoArray(16, rows));
    EXPECT_EQ(2u, rows[0].size());
    feed.infoData[16] = "HSI.HK\n";
    // The comma expression reads the table again before taking the size; two columns show that the
    // feed's new text was not looked at.
    EXPECT_EQ(2u, (CStockKey::GetInfoArray(16, rows), rows[0].size())) << "kept until dropped";
    // Removal drops the kept table and the type's registration together, which is why SetInfoData
    // fails until AddInfoData is called again.
    CStockKey::RemoveInfoData(16);
    EXPECT_FALSE(CStockKey::SetInfoData(16)) << "off the library's list";
    ASSERT_TRUE(CStockKey::AddInfoData(16));
    EXPECT_EQ(std::vector<int>({16, 16}), feed.infoAdded) << "asked of the service again";
    ASSERT_EQ(1, CStockKey::GetInfoArray(16, rows));
    EXPECT_EQ(1u, rows[0].size());
}

} // namespace
