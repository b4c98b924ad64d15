// Database blocks, info tables as arrays of texts, integer attribute fields and the price ladder
// of stock data objects, read through a scripted feed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KNProxyApi.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// Builds the payload of a block notification: the symbol from byte 0 and the block number as two
// bytes from byte 16. The buffer starts zeroed and at most 15 characters are copied, so the symbol
// is always terminated.
std::vector<BYTE> DBPayload(const char* id, INT16 nType)
{
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    memcpy(&p[16], &nType, 2);
    return p;
}

// Each test gets a fresh feed. Keys are locals of the test bodies, so they are destroyed before
// TearDown takes the feed away.
class StockKeyDB : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["2330.TW"].nSymbolType = 1;
        feed.AddList("2330.TW", 1, 1, 29);
        feed.symbols["TXF1.TF"].nSymbolType = 3;
        // The first line is the date and each later line an item split at commas. The empty line
        // gives no item, so this block has three; block 1 uses bare line feeds to cover the other
        // line ending.
        feed.dbBlocks[{"2330.TW", 9}] = "20261214\r\n575.00,1200\r\n576.00,800,x\r\n\r\n577.00,5\r\n";
        feed.dbBlocks[{"2330.TW", 1}] = "20261211\n570.00,3000\n";
        ovStockSetFeed(&feed);
    }
    void TearDown() override
    {
        // Info tables are reached through static methods and so outlive any key. One left over
        // would let a later test see old rows or miss a request it counts.
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
};

TEST_F(StockKeyDB, BlockGivesItsDateAndItemsOfTexts)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    // The feed already holds block 9, but a key shows nothing of it until UpdateDBData has asked
    // for it.
    EXPECT_EQ(0, key.GetDBItemCount(9)) << "a block not asked for";
    EXPECT_EQ(0L, key.GetDBDataDate(9));
    ASSERT_TRUE(key.UpdateDBData(9));
    ASSERT_TRUE(key.UpdateDBData(1));
    EXPECT_EQ(20261214L, key.GetDBDataDate(9));
    EXPECT_EQ(20261211L, key.GetDBDataDate(1));
    ASSERT_EQ(3, key.GetDBItemCount(9));
    struct Case { int index; int size; const char* first; const char* last; } cases[] = {
        {0, 2, "575.00", "1200"}, {1, 3, "576.00", "x"}, {2, 2, "577.00", "5"}};
    for (const Case& c : cases) {
        CStringArray* pItem = key.GetDBItemStringArrayAt(9, c.index);
        ASSERT_NE(nullptr, pItem) << c.index;
        ASSERT_EQ(c.size, (int)pItem->GetSize()) << c.index;
        EXPECT_STREQ(c.first, pItem->GetAt(0)) << c.index;
        EXPECT_STREQ(c.last, pItem->GetAt(c.size - 1)) << c.index;
    }
    // One before the first, one past the last and both ends of the int range must give null.
    for (int bad : {-1, 3, 0x7fffffff, (int)0x80000000})
        EXPECT_EQ(nullptr, key.GetDBItemStringArrayAt(9, bad)) << bad;
    CString text;
    // The block text comes without its date line but keeps its line endings.
    ASSERT_TRUE(key.GetDBBlockData(1, text));
    EXPECT_STREQ("570.00,3000\n", text);
    EXPECT_FALSE(key.GetDBBlockData(5, text));
}

TEST_F(StockKeyDB, BlockIsAskedForOnceAndReadAgainWhenItChanges)
{
    CStockKey key, other;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    ASSERT_TRUE(other.Setup("TXF1.TF", 1, NULL, "ovkTALOR"));
    key.UpdateDBData(9);
    // A repeated request must not reach the feed again, so dbAdded holds a single 9.
    key.UpdateDBData(9);
    EXPECT_EQ(std::vector<int>({9}), feed.dbAdded);
    EXPECT_EQ(3, key.GetDBItemCount(9));
    EXPECT_EQ(3, key.GetDBItemCount(9));
    EXPECT_EQ(1, feed.nDBReads) << "the block is kept between questions";

    // Changing the feed's text alone has no effect on the key: it goes on giving the three old
    // items until a notification for this symbol and block arrives.
    feed.dbBlocks[{"2330.TW", 9}] = "20261215\n580.00,1\n";
    std::vector<BYTE> otherBlock = DBPayload("2330.TW", 1), mine = DBPayload("2330.TW", 9);
    std::vector<BYTE> otherSymbol = DBPayload("TXF1.TF", 9);
    EXPECT_FALSE(key.KNSDataNotify(8, (LPARAM)otherSymbol.data()));
    EXPECT_EQ(3, key.GetDBItemCount(9));
    // The result tells whether the symbol is the key's own, so block 1 gives TRUE although it was
    // never requested. Block 9 must stay as it was: a reread would give one item instead of three.
    EXPECT_TRUE(key.KNSDataNotify(8, (LPARAM)otherBlock.data()));
    EXPECT_EQ(3, key.GetDBItemCount(9));
    // The global entry point names no key, yet the matching one drops its kept block and reads the
    // new text at the next question.
    EXPECT_TRUE(ovStockKNSDataNotify(NULL, 8, (LPARAM)mine.data()));
    EXPECT_EQ(1, key.GetDBItemCount(9));
    EXPECT_EQ(20261215L, key.GetDBDataDate(9));

    key.ReleaseDBData(9);
    feed.dbBlocks.erase({"2330.TW", 9});
    EXPECT_EQ(0, key.GetDBItemCount(9));
    EXPECT_EQ(0L, key.GetDBDataDate(9));
    EXPECT_EQ(nullptr, key.GetDBItemStringArrayAt(9, 0));
}

TEST_F(StockKeyDB, MalformedBlocksGiveNoDateAndNoMoreThanTheyHold)
{
    // A bad date reads as 0 but does not spoil the items: "abc" followed by "1,2" still gives one.
    // A date without a line end is valid, and empty lines add no items.
    struct Case { const char* text; long date; int items; } cases[] = {
        {"", 0, 0}, {"abc\n1,2\n", 0, 1}, {"-5\n", 0, 0}, {"20261214", 20261214, 0}, {"20261214\n\n\n", 20261214, 0}};
    for (const Case& c : cases) {
        feed.dbBlocks[{"2330.TW", 9}] = c.text;
        CStockKey key;
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
        key.UpdateDBData(9);
        EXPECT_EQ(c.date, key.GetDBDataDate(9)) << c.text;
        EXPECT_EQ(c.items, key.GetDBItemCount(9)) << c.text;
    }
    // An unknown symbol has no blocks.
    CStockKey none;
    ASSERT_TRUE(none.Setup("9999.TW", 1, NULL, "ovkTALOR"));
    EXPECT_FALSE(none.UpdateDBData(9));
    EXPECT_EQ(0, none.GetDBItemCount(9));
}

TEST_F(StockKeyDB, InfoTablesAsArraysOfTextsAndRowsByKey)
{
    feed.infoData[1] = "9100,ABC,x1,x2\n9200,DEF\n";
    feed.infoData[3] = "G1,2330.TW,a\nG1,2303.TW,b\nG2,2330.TW,c\n";
    EXPECT_TRUE(CStockKey::AddInfoData(3));
    EXPECT_TRUE(CStockKey::AddInfoData(3));
    EXPECT_EQ(std::vector<int>({3}), feed.infoAdded);

    // Table 1 was not requested with AddInfoData; asking for its array is enough to get it.
    CPtrArray* pTable = CStockKey::GetInfoArray(1);
    ASSERT_NE(nullptr, pTable);
    ASSERT_EQ(2, (int)pTable->GetSize());
    EXPECT_EQ(4, (int)static_cast<CStringArray*>(pTable->GetAt(0))->GetSize());
    EXPECT_EQ(nullptr, CStockKey::GetInfoArray(7));

    // The key is compared with the first text of a row and, if an id is given, the id with the
    // text at the given column. For G1 with 2303.TW at column 1 the first G1 row is passed over
    // and the second, ending in "b", is found; without an id the first G1 row wins.
    struct Case { int type; const char* key; const char* id; int column; const char* last; } cases[] = {
        {1, "9200", NULL, 0, "DEF"}, {1, "9100", "", 4, "x2"},   {3, "G1", "2303.TW", 1, "b"},
        {3, "G1", NULL, 0, "a"},     {3, "G2", "2330.TW", 1, "c"}, {3, "G2", "2303.TW", 1, NULL},
        {3, "G3", NULL, 0, NULL},    {9, "G1", NULL, 0, NULL}};
    for (const Case& c : cases) {
        // Starts as a non-null junk pointer, so the null check below proves that a failed search
        // clears it.
        CStringArray* pRow = reinterpret_cast<CStringArray*>(1);
        const BOOL bFound = CStockKey::GetInfoStringArray(c.type, c.key, &pRow, c.id, c.column);
        if (c.last == NULL) {
            EXPECT_FALSE(bFound) << c.key;
            EXPECT_EQ(nullptr, pRow) << c.key;
            continue;
        }
        ASSERT_TRUE(bFound) << c.key;
        EXPECT_STREQ(c.last, pRow->GetAt(pRow->GetSize() - 1)) << c.key;
    }

    // A change of the table gives the same pointer array with the new rows.
    feed.infoData[1] = "9300,GHI\n";
    const INT16 nType = 1;
    // Notification 11 carries only the two-byte table number, with no symbol.
    ovStockKNSDataNotify(NULL, 11, (LPARAM)&nType);
    EXPECT_EQ(pTable, CStockKey::GetInfoArray(1));
    ASSERT_EQ(1, (int)pTable->GetSize());
    EXPECT_STREQ("GHI", static_cast<CStringArray*>(pTable->GetAt(0))->GetAt(1));
}

TEST_F(StockKeyDB, ExtendedAttributeFieldAsInteger)
{
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 8, std::string("V1"))] = "5";
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 7, std::string("V1"))] = "-1";
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 9, std::string("V1"))] = "5a";
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 10, std::string("V1"))] = "";
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    // The whole text must be a number, so "5a" fails instead of giving 5. On failure the caller's
    // value is left alone, which the 77 shows.
    struct Case { int field; BOOL ok; int value; } cases[] = {
        {8, TRUE, 5}, {7, TRUE, -1}, {9, FALSE, 77}, {10, FALSE, 77}, {11, FALSE, 77}};
    for (const Case& c : cases) {
        int n = 77;
        EXPECT_EQ(c.ok, key.GetExtAttrIntField(c.field, "V1", n)) << c.field;
        EXPECT_EQ(c.value, n) << c.field;
    }
}

TEST_F(StockKeyDB, PriceTextsAndTheStockTickLadder)
{
    BaseAttr attr = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 0, 0, {});
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, &attr, "ovkTALOR"));
    ASSERT_EQ(2, key.GetDecimalPt());
    CString text;
    // The result is the length of the text, except that a missing value returns 0 while the text
    // is "--".
    EXPECT_EQ(6, key.GetPriceString(57500, text, 0));
    EXPECT_STREQ("575.00", text);
    // a price label is not signed
    EXPECT_EQ(4, key.GetPriceString(150, text, 1));
    EXPECT_STREQ("1.50", text);
    EXPECT_EQ(0, key.GetPriceString(OVSTOCK_NOVALUE, text, 0));
    EXPECT_STREQ("--", text);

    // Prices are whole numbers with two implied decimals. Upper and lower are the nearest ladder
    // prices on each side, not the price plus or minus the spread: 4997 has a spread of 5 but goes
    // to 5000 and 4995, not 5002 and 4992. On a band edge the two steps differ, as 5000 goes up by
    // 10 and down by 5.
    struct Case { INT32 price, spread, upper, lower, check; } cases[] = {
        {995, 1, 996, 994, 995},           // 9.95 below 10 by 0.01
        {1000, 5, 1005, 999, 1000},        // 10.00 starts the 0.05 band
        {4997, 5, 5000, 4995, 5000},       // off the ladder: up to 50.00
        {5000, 10, 5010, 4995, 5000},      // 50.00: down into the 0.05 band
        {57500, 100, 57600, 57400, 57500}, // 575.00 by 1
        {57550, 100, 57600, 57500, 57600}, // 575.50 is off the ladder
        {100000, 500, 100500, 99900, 100000},
    };
    for (const Case& c : cases) {
        int nPrecision = -1;
        EXPECT_EQ(c.spread, key.FindSpread(c.price, &nPrecision)) << c.price;
        EXPECT_EQ(2, nPrecision);
        EXPECT_EQ(c.upper, key.FindUpperPrice(c.price)) << c.price;
        EXPECT_EQ(c.lower, key.FindLowerPrice(c.price)) << c.price;
        EXPECT_EQ(c.check, key.CheckUpperPrice(c.price)) << c.price;
    }

    // Other symbol types step by one price unit.
    BaseAttr fut = ScriptedBaseAttr("TXF1.TF", 5, 3, 0, "TXF", 0, 0, {});
    CStockKey txf;
    ASSERT_TRUE(txf.Setup("TXF1.TF", 1, &fut, "ovkTALOR"));
    // The precision pointer is optional.
    EXPECT_EQ(1, txf.FindSpread(23000, NULL));
    EXPECT_EQ(23001, txf.FindUpperPrice(23000));
    EXPECT_EQ(22999, txf.FindLowerPrice(23000));
    EXPECT_EQ(23000, txf.CheckUpperPrice(23000));
}

TEST_F(StockKeyDB, LotSizeOfZeroOrNoneCountsAsOne)
{
    struct Case { INT32 lot; INT32 expected; } cases[] = {{1000, 1000}, {1, 1}, {0, 1}, {-5, 1}, {OVSTOCK_NOVALUE, 1}};
    for (const Case& c : cases) {
        BaseAttr attr = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 0, 0, {});
        // The lot size lies at byte 74 of the attribute record, which is not a multiple of four,
        // so it is copied in as bytes.
        memcpy(reinterpret_cast<BYTE*>(&attr) + 74, &c.lot, sizeof(c.lot));
        CStockKey key;
        ASSERT_TRUE(key.Setup("2330.TW", 1, &attr, "ovkTALOR"));
        EXPECT_EQ(c.expected, key.GetDBLotSize(9)) << c.lot;
    }
    // Without an attribute record the lot size is 1 as well.
    CStockKey bare;
    ASSERT_TRUE(bare.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    EXPECT_EQ(1, bare.GetDBLotSize(1));
}

} // namespace

TEST_F(StockKeyDB, OpeningBidAskRecordsAreCopiedIntoACallerBufferAndBounded)
{
    std::vector<BYTE>& bytes = feed.taData[{"2330.TW", 13}];
    for (int i = 0; i < 120; ++i) {
        // The dates are just rising numbers that identify the records, not real calendar days.
        const OVOpenBARecord r = {20260101 + i, 0, 100.0 + i, 50.0 + i};
        const BYTE* p = reinterpret_cast<const BYTE*>(&r);
        bytes.insert(bytes.end(), p, p + sizeof(r));
    }
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    BYTE* pBuffer = NULL;
    int n = -1;
    // The function allocates the buffer and the caller must release it with CoTaskMemFree. Of 120
    // records the newest 99 are wanted, so the first 21 are skipped and r[0] is record 21, r[98]
    // record 119.
    EXPECT_EQ(99, key.GetNewTAData(13, 8, "", -1, 99, &pBuffer, &n, 1));
    ASSERT_EQ(2, n) << "layout 2: a date and two values";
    ASSERT_NE(nullptr, pBuffer);
    ASSERT_EQ(1u, feed.taReads.size());
    EXPECT_EQ(std::make_tuple(13, 8, -1L, 99, 1), feed.taReads[0]);
    const OVOpenBARecord* r = reinterpret_cast<const OVOpenBARecord*>(pBuffer);
    EXPECT_EQ(20260101 + 21, r[0].nDate) << "the newest 99, oldest first";
    EXPECT_EQ(100.0 + 119, r[98].dBid);
    EXPECT_EQ(50.0 + 119, r[98].dAsk);
    ::CoTaskMemFree(pBuffer);

    // A count the service reports beyond what it delivered is cut to the records there are.
    feed.nForcedTACount = 5000;
    // Trusting the reported 5000 would send the caller past the end of the delivered records.
    EXPECT_EQ(99, key.GetNewTAData(13, 8, "", -1, 99, &pBuffer, &n, 1));
    ::CoTaskMemFree(pBuffer);
    feed.nForcedTACount = -1;
    // Unknown record layouts, no records, no count: nothing and no buffer.
    struct Case { int type; int count; const char* id; } cases[] = {{14, 99, "2330.TW"}, {13, 0, "2330.TW"},
                                                                     {13, 99, "TXF1.TF"}};
    for (const Case& c : cases) {
        CStockKey other;
        ASSERT_TRUE(other.Setup(c.id, 1, NULL, "ovkTALOR"));
        // A junk pointer again, to show that a call without a result sets it to null and leaves
        // the caller nothing to free.
        pBuffer = reinterpret_cast<BYTE*>(1);
        EXPECT_EQ(0, other.GetNewTAData(c.type, 8, "", -1, c.count, &pBuffer, &n, 1)) << c.type;
        EXPECT_EQ(nullptr, pBuffer);
    }
}
