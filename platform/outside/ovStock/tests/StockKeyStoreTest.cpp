// The symbol file's string arrays per symbol and integers per symbol type.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// GetTempPathA returns a path that ends in a backslash, so the name is appended without a
// separator. The zeroed buffer leaves just the bare name if the call writes nothing.
std::string TempPath(const char* pszName)
{
    char szDir[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, szDir);
    return std::string(szDir) + pszName;
}

// Binary mode keeps the CR LF pairs as they are on disk, which the byte-for-byte comparisons below
// depend on. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty symbol file and a scripted feed, both set library-wide rather than per
// key. Two symbols share type 1 and the third has type 6, so a value kept per symbol can be told
// apart from one kept per symbol type.
class StockKeyStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file and its temporary twin are removed before the path is set, because setting a
        // path loads what is there and leftovers of an aborted run would leak into the test.
        m_path = TempPath("ovstock_symbolfile.dat");
        ::DeleteFileA(m_path.c_str());
        ::DeleteFileA((m_path + ".tmp").c_str());
        m_feed.symbols["2330.TW"].nSymbolType = 1;
        m_feed.symbols["2317.TW"].nSymbolType = 1;
        m_feed.symbols["TXF1.TF"].nSymbolType = 6;
        ovStockSetFeed(&m_feed);
        // The file does not exist at this point, and the call must still succeed: a missing file
        // counts as an empty store.
        ASSERT_TRUE(ovStockSetSymbolFile(m_path.c_str()));
    }
    void TearDown() override
    {
        ovStockSetSymbolFile(NULL);
        // The library holds a pointer to m_feed, so it is detached before the fixture and its
        // members are destroyed.
        ovStockSetFeed(NULL);
        ::DeleteFileA(m_path.c_str());
    }
    std::string m_path;
    CScriptedStockFeed m_feed;
};

} // namespace

TEST_F(StockKeyStore, ArraysBelongToTheSymbolAndIntegersToTheSymbolType)
{
    CStockKey tsmc, hon, txf;
    ASSERT_TRUE(tsmc.Setup("2330.TW", 1, NULL, "app"));
    ASSERT_TRUE(hon.Setup("2317.TW", 1, NULL, "app"));
    ASSERT_TRUE(txf.Setup("TXF1.TF", 1, NULL, "app"));

    EXPECT_EQ(0, tsmc.fnStockDataGetSizeOfStringArray("Benchmark"));
    CStringArray values;
    values.Add("TSE.TW");
    values.Add("OTC.TW");
    ASSERT_TRUE(tsmc.fnStockDataSetStringArray("Benchmark", values));
    EXPECT_EQ(2, tsmc.fnStockDataGetSizeOfStringArray("Benchmark"));
    EXPECT_EQ(0, hon.fnStockDataGetSizeOfStringArray("Benchmark"));
    CStringArray read;
    // The stale entry shows that a read replaces the array's content. Appending would give three
    // entries instead of two.
    read.Add("old");
    ASSERT_TRUE(tsmc.fnStockDataGetStringArray("Benchmark", read));
    ASSERT_EQ(2, read.GetSize());
    EXPECT_STREQ("OTC.TW", read[1]);
    // A failed read also empties the caller's array, so the values of the previous symbol cannot
    // be mistaken for this one's.
    EXPECT_FALSE(hon.fnStockDataGetStringArray("Benchmark", read));
    EXPECT_EQ(0, read.GetSize());

    EXPECT_EQ(0, tsmc.fnSymbolTypeGetInt("Ind"));
    // The second argument is what comes back when nothing is stored; without it the result is 0,
    // which looks the same as a stored 0.
    EXPECT_EQ(-5, tsmc.fnSymbolTypeGetInt("Ind", -5));
    ASSERT_TRUE(tsmc.fnSymbolTypeSetInt("Ind", 4));
    EXPECT_EQ(4, hon.fnSymbolTypeGetInt("Ind"));  // same type 1
    EXPECT_EQ(0, txf.fnSymbolTypeGetInt("Ind"));  // type 6
}

TEST_F(StockKeyStore, TextsThatWouldBreakTheFileAreRefusedAndChangeNothing)
{
    CStockKey tsmc;
    ASSERT_TRUE(tsmc.Setup("2330.TW", 1, NULL, "app"));
    CStringArray good;
    good.Add("TSE.TW");
    ASSERT_TRUE(tsmc.fnStockDataSetStringArray("Benchmark", good));
    // Tabs separate the fields of a line and CR or LF ends it, so any of these inside a text would
    // change how the line is read back.
    const char* bad[] = {"a\tb", "a\nb", "a\rb"};
    for (const char* text : bad)
    {
        CStringArray values;
        // A valid value comes before the bad one, so a set that stored values one by one before
        // checking would leave traces in the count tested at the end.
        values.Add("ok");
        values.Add(text);
        EXPECT_FALSE(tsmc.fnStockDataSetStringArray("Benchmark", values));
        EXPECT_FALSE(tsmc.fnStockDataSetStringArray(text, good));
        EXPECT_FALSE(tsmc.fnSymbolTypeSetInt(text, 1));
    }
    // An empty name is refused, while an empty value inside an array is allowed, as the next test
    // shows.
    EXPECT_FALSE(tsmc.fnStockDataSetStringArray("", good));
    EXPECT_FALSE(tsmc.fnSymbolTypeSetInt("", 1));
    EXPECT_EQ(1, tsmc.fnStockDataGetSizeOfStringArray("Benchmark"));
}

TEST_F(StockKeyStore, TheFileIsWrittenWholeAndReadBack)
{
    {
        CStockKey tsmc;
        ASSERT_TRUE(tsmc.Setup("2330.TW", 1, NULL, "app"));
        CStringArray values;
        values.Add("TSE.TW");
        // The empty last value appears in the file only as a tab before the line end. The stored
        // count of 2 tells the reader that it is there.
        values.Add("");
        ASSERT_TRUE(tsmc.fnStockDataSetStringArray("Benchmark", values));
        ASSERT_TRUE(tsmc.fnSymbolTypeSetInt("Ind", 7));
        ASSERT_TRUE(tsmc.fnUpdateSymbolFile());
    }
    // The new content goes through the .tmp file, which must be gone once the update has
    // succeeded.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_path + ".tmp").c_str()));
    EXPECT_EQ("S\t2330.TW\tBenchmark\t2\tTSE.TW\t\r\nT\t1\tInd\t7\r\n", ReadAll(m_path));

    // Setting the file again reads what was written; memory held before is dropped.
    ASSERT_TRUE(ovStockSetSymbolFile(NULL));
    CStockKey tsmc;
    ASSERT_TRUE(tsmc.Setup("2330.TW", 1, NULL, "app"));
    EXPECT_EQ(0, tsmc.fnStockDataGetSizeOfStringArray("Benchmark"));
    EXPECT_FALSE(tsmc.fnUpdateSymbolFile()); // no file set
    ASSERT_TRUE(ovStockSetSymbolFile(m_path.c_str()));
    // The same key sees the reloaded values without a new Setup, so its lookups go to the shared
    // store and not to a copy made at set-up.
    EXPECT_EQ(2, tsmc.fnStockDataGetSizeOfStringArray("Benchmark"));
    EXPECT_EQ(7, tsmc.fnSymbolTypeGetInt("Ind"));
}

TEST_F(StockKeyStore, BrokenLinesAreSkippedAndAFailedWriteKeepsTheOldFile)
{
    {
        std::ofstream out(m_path, std::ios::binary);
        // Good and bad lines are mixed, with CR LF, plain LF and no line end at all on the last
        // one. The two good lines must load whatever stands around them.
        out << "S\t2330.TW\tBenchmark\t3\tA\tB\r\n"  // count does not match
               "T\tx\tInd\t3\n"                       // type not a number
               "junk\n"
               "S\t2330.TW\tOther\t1\tX\n"
               "T\t1\tInd\t12";
    }
    ASSERT_TRUE(ovStockSetSymbolFile(m_path.c_str()));
    CStockKey tsmc;
    ASSERT_TRUE(tsmc.Setup("2330.TW", 1, NULL, "app"));
    EXPECT_EQ(0, tsmc.fnStockDataGetSizeOfStringArray("Benchmark"));
    EXPECT_EQ(1, tsmc.fnStockDataGetSizeOfStringArray("Other"));
    EXPECT_EQ(12, tsmc.fnSymbolTypeGetInt("Ind"));

    // The temporary file's place is taken by a folder: the write fails, the file stays.
    const std::string before = ReadAll(m_path);
    // A folder cannot be opened as a file for writing, so the update fails before the real file is
    // touched.
    ASSERT_TRUE(::CreateDirectoryA((m_path + ".tmp").c_str(), NULL));
    ASSERT_TRUE(tsmc.fnSymbolTypeSetInt("Ind", 13));
    EXPECT_FALSE(tsmc.fnUpdateSymbolFile());
    ::RemoveDirectoryA((m_path + ".tmp").c_str());
    // Memory now holds 13 while the file still says 12. Even the broken lines are still there,
    // since the file is replaced only by a successful write.
    EXPECT_EQ(before, ReadAll(m_path));
}
