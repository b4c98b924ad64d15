// Fixed pages of stock data objects: extended-attribute records, page layouts, whole-row reads,
// the change events of event 24 and the row lists of a change.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KNProxyApi.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// Builds the record that event 24 passes in its LPARAM: symbol ID at byte 0, page number as two
// bytes at 16, row text from 18. The zero fill keeps byte 15 as the ID's terminator, and strncpy
// pads its target to the full 127, so the payload must hold at least 145 bytes.
std::vector<BYTE> FixPagePayload(const char* id, INT16 nPage, const char* offsets)
{
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    memcpy(&p[16], &nPage, 2);
    strncpy(reinterpret_cast<char*>(&p[18]), offsets, 127);
    return p;
}

// Each test gets its own feed, installed for the whole library; the keys reach it without being
// handed it.
class StockKeyFixPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feed.symbols["FX01"].nSymbolType = 30;
        feed.AddExtendAttr("FX01", 12, "V1=\"9\"");
        feed.AddExtendAttr("FX01", 201, "Type=\"1\" V1=\"0\" V2=\"5\"");
        // A row is 12 bytes, ten of text and two of flag, so the three rows make a page of 36
        // bytes.
        feed.SetFixPage("FX01", 0, 12, {{"AAAAAAAAAA", 1}, {"BB", 2}, {"CC", 0}});
        ovStockSetFeed(&feed);
    }
    // The installed pointer refers to a member of this fixture, so it must be taken back before
    // the fixture is destroyed.
    void TearDown() override { ovStockSetFeed(NULL); }
    CScriptedStockFeed feed;
};

TEST_F(StockKeyFixPage, RecordsLayoutAndRowsComeFromTheFeed)
{
    CStockKey key;
    ASSERT_TRUE(key.SetupFixPage("FX01", "ovkTALOR"));
    std::vector<OVExtendAttr> records;
    ASSERT_TRUE(key.ReadExtendAttr(records));
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(201, records[1].nID);
    EXPECT_STREQ("Type=\"1\" V1=\"0\" V2=\"5\"", records[1].szText);

    FixPageAttr attr = {};
    ASSERT_TRUE(key.GetFixPageAttr(0, &attr));
    EXPECT_EQ(3, attr.nRows);
    EXPECT_EQ(12, attr.nRowLength);
    EXPECT_EQ(36, attr.nSize);
    EXPECT_FALSE(key.GetFixPageAttr(1, &attr)) << "a page the symbol lacks";

    std::vector<BYTE> rows;
    // Arguments are page, first row and row count: rows 1 and 2 give 2 x 12 = 24 bytes, with "BB"
    // at the front of the buffer.
    ASSERT_EQ(24, key.ReadFixPageField(0, 1, 2, rows));
    EXPECT_STREQ("BB", reinterpret_cast<const char*>(rows.data()));
    EXPECT_EQ(0, key.ReadFixPageField(0, 0, 0, rows)) << "no rows asked for";

    CStockKey unknown;
    ASSERT_TRUE(unknown.SetupFixPage("NONE", "ovkTALOR"));
    // The vector still holds the two records of FX01 here; a failed read has to empty it, or a
    // caller would take them for the unknown symbol's.
    EXPECT_FALSE(unknown.ReadExtendAttr(records));
    EXPECT_TRUE(records.empty());
}

TEST_F(StockKeyFixPage, AnOffsetPageIsATextOfOneByteRowsARowPageNeedsTwoBytesARow)
{
    // The feed's tele page: 1841 bytes of kind 1; bytes read by offset.
    CScriptedStockFeed::FixPage& page = feed.fixPages[std::make_pair(std::string("FX01"), 0)];
    page.nKind = 1;
    page.nRows = 1841;
    page.nRowLength = 1;
    page.bytes.assign(1841, ' ');
    memcpy(&page.bytes[85], "HSI", 3);
    CStockKey key;
    ASSERT_TRUE(key.SetupFixPage("FX01", "ovkTALOR"));
    FixPageAttr attr = {};
    ASSERT_TRUE(key.GetFixPageAttr(0, &attr));
    EXPECT_EQ(1, attr.nKind);
    EXPECT_EQ(1841, attr.nSize);
    std::vector<BYTE> bytes;
    ASSERT_EQ(3, key.ReadFixPageBytes(0, 85, 3, bytes));
    EXPECT_EQ(0, memcmp(bytes.data(), "HSI", 3));
    // 1839 + 3 = 1842 passes the 1841 bytes by one; the whole request is refused, not shortened to
    // the two bytes left.
    EXPECT_EQ(0, key.ReadFixPageBytes(0, 1839, 3, bytes)) << "past the page";

    // Only the kind changes; the same one-byte rows that were accepted for kind 1 now make the
    // layout invalid.
    page.nKind = 0;
    EXPECT_FALSE(key.GetFixPageAttr(0, &attr)) << "a row page's row holds its text and colour flag";
}

TEST_F(StockKeyFixPage, AShortReadGivesOnlyTheWholeRowsItCovers)
{
    CStockKey key;
    ASSERT_TRUE(key.SetupFixPage("FX01", "ovkTALOR"));
    std::vector<BYTE> rows;
    // The feed claims more bytes than it gave: only what it gave counts, cut to whole rows.
    feed.nForcedFixPageBytes = 100;
    EXPECT_EQ(36, key.ReadFixPageField(0, 0, 3, rows));
    // 17 bytes cover one row of 12 and 5 bytes of the next; the partial row is dropped, from the
    // returned length and from the vector alike.
    feed.nForcedFixPageBytes = 17;
    EXPECT_EQ(12, key.ReadFixPageField(0, 0, 3, rows));
    EXPECT_EQ(12u, rows.size());
    feed.nForcedFixPageBytes = 5;
    EXPECT_EQ(0, key.ReadFixPageField(0, 0, 3, rows));
    EXPECT_TRUE(rows.empty());
}

TEST_F(StockKeyFixPage, Event24MarksASubscribedPageOfTheSymbolUntilItIsRead)
{
    CStockKey key;
    ASSERT_TRUE(key.SetupFixPage("FX01", "ovkTALOR"));
    std::vector<BYTE> payload = FixPagePayload("FX01", 0, "1,1");
    EXPECT_FALSE(key.KNSDataNotify(24, (LPARAM)payload.data())) << "page not subscribed";
    ASSERT_TRUE(key.AddFixPage(0, 1));
    // Subscribing does not itself mark the page; the mark comes with an event that names both this
    // symbol and a subscribed page.
    EXPECT_FALSE(key.IsFixPageUpdated(0));
    std::vector<BYTE> other = FixPagePayload("FX02", 0, "1,1");
    EXPECT_FALSE(key.KNSDataNotify(24, (LPARAM)other.data()));
    EXPECT_FALSE(key.KNSDataNotify(24, 0));
    EXPECT_TRUE(key.KNSDataNotify(24, (LPARAM)payload.data()));
    EXPECT_TRUE(key.IsFixPageUpdated(0));
    std::vector<BYTE> rows;
    // Reading a single row is enough to clear the mark of the whole page.
    key.ReadFixPageField(0, 0, 1, rows);
    EXPECT_FALSE(key.IsFixPageUpdated(0));
    // Removal is passed on to the feed and also ends the matching of events, so the payload
    // accepted above is now ignored.
    key.RemoveFixPage(0);
    EXPECT_EQ(std::vector<int>{0}, feed.fixPagesRemoved);
    EXPECT_FALSE(key.KNSDataNotify(24, (LPARAM)payload.data()));
}

TEST_F(StockKeyFixPage, InfoDataTextsComeFromTheFeed)
{
    feed.infoData[5] = "<r>x</r>";
    CString strText;
    ASSERT_TRUE(CStockKey::GetInfoDataText(5, strText));
    EXPECT_STREQ("<r>x</r>", strText);
    EXPECT_FALSE(CStockKey::GetInfoDataText(6, strText));
    EXPECT_FALSE(CStockKey::GetInfoDataText(-1, strText));
    CStockKey::RemoveInfoData(5);
    EXPECT_EQ(std::vector<int>{5}, feed.infoRemoved);
}

TEST_F(StockKeyFixPage, ACharacterPageIsReadByteRangeAcrossRows)
{
    CStockKey key;
    ASSERT_TRUE(key.SetupFixPage("FX01", "ovkTALOR"));
    ASSERT_TRUE(key.AddFixPage(0, 1));
    // Rows of 12 bytes: "AAAAAAAAAA" 01 00, "BB" ... 02 00, "CC" ... 00 00.
    std::vector<BYTE> out;
    // Bytes 8 to 13 cross a row border: the last two letters of row 0, its flag 01 00, then "BB"
    // from row 1.
    ASSERT_EQ(6, key.ReadFixPageBytes(0, 8, 6, out));
    EXPECT_EQ((std::vector<BYTE>{'A', 'A', 1, 0, 'B', 'B'}), out);
    EXPECT_EQ(36, key.ReadFixPageBytes(0, 0, 36, out));
    // Against 36 bytes, 30 + 7 ends one byte too far and 36 is already past the last byte. The
    // last pair adds up to 2147484000, above the largest 32-bit int, so a bounds check by plain
    // addition would wrap negative and let it through.
    const struct { int offset, length; } refused[] = {{-1, 4}, {0, 0}, {30, 7}, {36, 1}, {0, -5}, {2147483000, 1000}};
    for (const auto& r : refused) {
        EXPECT_EQ(0, key.ReadFixPageBytes(0, r.offset, r.length, out)) << r.offset << ";" << r.length;
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(0, key.ReadFixPageBytes(1, 0, 4, out)) << "a page the symbol lacks";
}

TEST(ParamParser, ReadsRunsOfChangedRowsAsPairsOfFirstRowAndCount)
{
    // In the comma form each number is a row, and a row that follows the previous one extends its
    // run: 0,1,2,5,6 gives (0,3) and (5,2). A row already in the run is absorbed, as in 3,3,4,3.
    // In the semicolon form each item is a first value and a length, and the two forms may not be
    // mixed.
    struct Case
    {
        const char* text;
        BOOL ok;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {"4", TRUE, {{4, 1}}},
        {"4,8", TRUE, {{4, 1}, {8, 1}}},
        {"4,1", TRUE, {{4, 1}, {1, 1}}},
        {"0,1,2,5,6", TRUE, {{0, 3}, {5, 2}}},
        {"3,3,4,3", TRUE, {{3, 2}}},
        {" 3 , 4 ", TRUE, {{3, 2}}},
        {"a,1", FALSE, {}},
        {"4;8", TRUE, {{4, 8}}},                    // the offset form
        {"34;5,40;2", TRUE, {{34, 5}, {40, 2}}},
        {" 0 ; 80 , 1760;80", TRUE, {{0, 80}, {1760, 80}}},
        {"-1;5,3;2", TRUE, {{3, 2}}},               // a negative offset or length drops its pair
        {"3;-2", FALSE, {}},
        {"3;2,7", FALSE, {}},
        {"3;", FALSE, {}},
        {";;;,,,1;", FALSE, {}},
        {"1;99999999999", FALSE, {}},
        {"-4", FALSE, {}},
        {"4,", TRUE, {{4, 1}}},
        {"", FALSE, {}},
        {"99999999999,1", FALSE, {}},
    };
    for (const Case& c : cases) {
        CParamParser parser;
        EXPECT_EQ(c.ok, parser.fnParseParam(c.text)) << c.text;
        // A refused text must leave no pairs behind. The check is fatal because the loop below
        // indexes the expected pairs by the parser's own length.
        ASSERT_EQ((int)c.pairs.size(), parser.fnGetLength()) << c.text;
        for (int i = 0; i < parser.fnGetLength(); ++i) {
            int nFirst = -1, nCount = -1;
            ASSERT_TRUE(parser.fnGetParamPair(i, nFirst, nCount));
            EXPECT_EQ(c.pairs[i].first, nFirst) << c.text;
            EXPECT_EQ(c.pairs[i].second, nCount) << c.text;
        }
        int a, b;
        // The index equal to the length is the first one out of range; for a refused text that is
        // index 0.
        EXPECT_FALSE(parser.fnGetParamPair(parser.fnGetLength(), a, b));
    }
    CParamParser parser;
    EXPECT_FALSE(parser.fnParseParam(NULL));
}

} // namespace
