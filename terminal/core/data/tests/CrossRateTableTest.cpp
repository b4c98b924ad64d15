// The cross-rate matrix computed from three currencies' quotes: headers, inner cells, mid-price
// fallbacks, and the cells an update marks.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "CrossRateTable.h"
#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// The table takes its clock as a plain function, so the time lives outside the fixture. Setting it
// by hand makes the highlight times exact.
time_t g_now = 0;
time_t TestClock()
{
    return g_now;
}

// Bid (49), ask (50) and previous close (6) of a header-18 quote, in units of 0.0001.
RTHeader18 Quote(INT32 nBid, INT32 nAsk, INT32 nPreClose)
{
    RTHeader18 h;
    // SetQuote copies the whole struct byte by byte, so the fields not set below must hold a
    // definite 0.
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = nPreClose;
    h.nBid = nBid;
    h.nAsk = nAsk;
    return h;
}

// Holds three currencies whose quotes go from the scripted feed into the stock objects and from
// there, through the pointers in keys, into the table. Currency n of the fixture is row and column
// n + 1 of the table, because index 0 is the header.
class CrossRateTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the currencies are set up and removed again in TearDown, since the feed
        // is a member and goes away with the fixture.
        ovStockSetFeed(&feed);
        g_now = 1000;
        table.SetClock(&TestClock);
        // One flag per currency, in the order of keys. Row 0 ends up as units of the currency for
        // one dollar: "t" takes the price as it is (30.1), "f" takes its inverse (1 / 1.09 =
        // 0.9174).
        flags.Add("t");
        flags.Add("f");
        flags.Add("t");
        // 30.1 by bid and ask; 1.09 by bid and ask; 150 by the previous close alone.
        AddCurrency(0, "USDTWD.FX", Quote(300000, 302000, 299000));
        AddCurrency(1, "EURUSD.FX", Quote(10800, 11000, 10700));
        AddCurrency(2, "USDJPY.FX", Quote(0, 0, 1500000));
    }
    void TearDown() override { ovStockSetFeed(NULL); }

    // The type and size must describe the bytes SetQuote stores. With four decimals a raw 300000
    // stands for 30.0. The quote is stored before UpdateQuote is called, and keys gets only a
    // pointer to the fixture's own stock object.
    void AddCurrency(int n, const char* id, const RTHeader18& h)
    {
        CScriptedStockFeed::Symbol& s = feed.symbols[id];
        s.nSymbolType = 1;
        s.nHeaderType = 18;
        s.nHeaderSize = (int)sizeof(RTHeader18);
        s.nDecimals = 4;
        ids[n] = id;
        SetQuote(n, h);
        ASSERT_TRUE(stock[n].Setup(id, 1, NULL, "ovkTALOR"));
        ASSERT_TRUE(stock[n].UpdateQuote());
        keys.Add(&stock[n]);
    }
    // Changes the feed alone; Requote also calls UpdateQuote so that the stock object takes over
    // the new bytes. Neither touches the table.
    void SetQuote(int n, const RTHeader18& h)
    {
        const BYTE* b = reinterpret_cast<const BYTE*>(&h);
        feed.quotes[ids[n]] = std::vector<BYTE>(b, b + sizeof(h));
    }
    void Requote(int n, const RTHeader18& h)
    {
        SetQuote(n, h);
        ASSERT_TRUE(stock[n].UpdateQuote());
    }
    std::string Text(int i, int j)
    {
        CString s;
        table.GetValue(i, j, s);
        return (LPCSTR)s;
    }
    std::string Formatted(double d)
    {
        CString s;
        s.Format("%.4f", d);
        return (LPCSTR)s;
    }

    CScriptedStockFeed feed;
    std::string ids[3];
    CStockKey stock[3];
    CPtrArray keys;
    CStringArray flags;
    CCrossRateTable table;
};

} // namespace

// The mid price of USDTWD is (30.0 + 30.2) / 2 = 30.1, so (1, 0) is 1 / 30.1 = 0.0332. Inner cells
// divide two header values: (1, 3) is 150 / 30.1 = 4.9834 and (2, 3) is 150 / (1 / 1.09) = 163.5.
TEST_F(CrossRateTableTest, BuildFillsDiagonalHeadersAndCrossRates)
{
    table.Build(&keys, &flags, 4);
    // Three currencies and the header index.
    ASSERT_EQ(4, table.GetCount());
    for (int i = 0; i < 4; ++i) {
        CString s;
        EXPECT_EQ(1.0, table.GetValue(i, i, s)) << i;
        // The diagonal text is a plain "1", without the four decimals of the other rates.
        EXPECT_STREQ("1", s) << i;
    }
    // The header column inverts the "t" currencies, the header row the "f" currency.
    struct Case { int i, j; const char* text; } cases[] = {
        {1, 0, "0.0332"}, {2, 0, "1.0900"}, {3, 0, "0.0067"},
        {0, 1, "30.1000"}, {0, 2, "0.9174"}, {0, 3, "150.0000"},
        {1, 2, "0.0305"}, {1, 3, "4.9834"}, {2, 1, "32.8090"},
        {2, 3, "163.5000"}, {3, 1, "0.2007"}, {3, 2, "0.0061"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Text(c.i, c.j)) << c.i << "," << c.j;
    CString s;
    EXPECT_DOUBLE_EQ(1 / 30.1, table.GetValue(1, 0, s));
    EXPECT_DOUBLE_EQ(30.1, table.GetValue(0, 1, s));
    // Every inner cell is value(0, j) / value(0, i).
    for (int i = 1; i < 4; ++i)
        for (int j = 1; j < 4; ++j)
            if (i != j) {
                // The header values are used unrounded. For (2, 1) this gives 30.1 * 1.09 =
                // 32.8090, while dividing by the shown 0.9174 would give 32.8101.
                const double d = table.GetValue(0, j, s) / table.GetValue(0, i, s);
                EXPECT_DOUBLE_EQ(d, table.GetValue(i, j, s)) << i << "," << j;
                EXPECT_EQ(Formatted(d), Text(i, j));
                EXPECT_EQ(0, table.GetChanged(i, j)) << "building marks nothing";
            }
}

TEST_F(CrossRateTableTest, MidPriceFallsBackToThePreviousClose)
{
    // A bid or ask of 0 or below counts as missing and the previous close takes its place in the
    // average: (29.8 + 30.2) / 2 = 30.0 in the second case. With nothing to use, the result is
    // -2147483648.0, the table's mark for no value.
    struct Case { INT32 bid, ask, close; double mid; } cases[] = {
        {300000, 302000, 299000, 30.1},        // both quoted
        {0, 302000, 298000, 30.0},             // bid missing: close and ask
        {300000, -5, 304000, 30.2},            // ask below 0: bid and close
        {0, 0, 1500000, 150.0},                // neither: the close
        {OVSTOCK_NOVALUE, 0, 1500000, 150.0},  // no value at all
        {0, 0, 0, -2147483648.0},              // none of the three
    };
    for (const Case& c : cases) {
        Requote(0, Quote(c.bid, c.ask, c.close));
        EXPECT_DOUBLE_EQ(c.mid, CCrossRateTable::MidPrice(&stock[0])) << c.bid << "/" << c.ask << "/" << c.close;
    }
    EXPECT_EQ(-2147483648.0, CCrossRateTable::MidPrice(NULL));
}

TEST_F(CrossRateTableTest, ACurrencyWithoutQuotesShowsDashesAcrossItsRow)
{
    // Currency 1 is row and column 2. Its header cells have no value, so the cells divided from
    // them have none either.
    Requote(1, Quote(0, 0, 0));
    table.Build(&keys, &flags, 4);
    CString s;
    EXPECT_EQ(-2147483648.0, table.GetValue(2, 0, s));
    EXPECT_STREQ("--", s);
    EXPECT_EQ(-2147483648.0, table.GetValue(0, 2, s));
    EXPECT_STREQ("--", s);
    EXPECT_EQ("--", Text(2, 1));
    EXPECT_EQ("--", Text(2, 3));
    EXPECT_EQ("--", Text(1, 2));
    // The diagonal does not depend on a quote.
    EXPECT_EQ("1", Text(2, 2));
    // The other currencies keep their rates.
    EXPECT_EQ("4.9834", Text(1, 3));
    EXPECT_EQ("0.2007", Text(3, 1));
}

TEST_F(CrossRateTableTest, CellsWithoutADataObjectStayEmpty)
{
    // The empty key gives row and column 3 no data object. A count of 5 asks for one currency more
    // than keys holds, so index 4 has none either. Unlike a currency without quotes, these two
    // lose their diagonal "1" as well.
    keys.SetAt(2, NULL);
    table.Build(&keys, &flags, 5);
    for (int k = 0; k < 5; ++k) {
        // Leaves 1 and 2, the currencies that still have objects.
        if (k != 0 && k != 3 && k != 4) {
            EXPECT_NE("--", Text(k, 0));
            EXPECT_NE("--", Text(0, k));
        }
        EXPECT_EQ("--", Text(3, k)) << k;
        EXPECT_EQ("--", Text(k, 3)) << k;
        EXPECT_EQ("--", Text(4, k)) << "no fourth currency";
        EXPECT_EQ("--", Text(k, 4));
    }
    EXPECT_EQ("1", Text(0, 0));

    // Without keys the table is left as it is; with none it holds only (0, 0).
    table.Build(NULL, &flags, 2);
    // The NULL key list stops the build before the new count of 2 takes effect.
    EXPECT_EQ(5, table.GetCount());
    CPtrArray none;
    table.Build(&none, &flags, 1);
    ASSERT_EQ(1, table.GetCount());
    EXPECT_EQ("1", Text(0, 0));
}

TEST_F(CrossRateTableTest, UpdateWithUnchangedQuotesMarksNothing)
{
    table.Build(&keys, &flags, 4);
    for (int k = 0; k < 4; ++k)
        table.Update(&keys, k, &flags);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(0, table.GetChanged(i, j)) << i << "," << j;
            EXPECT_EQ(0, table.GetHighlightUntil(i, j)) << i << "," << j;
        }
}

TEST_F(CrossRateTableTest, AQuoteChangeMarksOnlyTheChangedTextsOfItsRowAndColumn)
{
    table.Build(&keys, &flags, 4);
    // EURUSD 1.0900 -> 1.0901: its inner cells against TWD and JPY keep their four decimals.
    Requote(1, Quote(10802, 11000, 10700));
    // A change of another currency not yet updated stays unmarked.
    Requote(0, Quote(310000, 312000, 299000));
    // Moved on from 1000 so that a new highlight time can be told from one set earlier.
    g_now = 5000;
    table.Update(&keys, 2, &flags);
    // Updating index 2 recomputes its row and column, but a mark needs a different text. (1, 2)
    // moves only from 0.030479 to 0.030477 and still shows 0.0305; (3, 2) likewise stays at
    // 0.0061.
    const std::set<std::pair<int, int>> marked = {{2, 0}, {0, 2}, {2, 1}, {2, 3}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const bool m = marked.count(std::make_pair(i, j)) != 0;
            EXPECT_EQ(m ? 1 : 0, table.GetChanged(i, j)) << i << "," << j;
            // The highlight ends one second after the clock's time: 5000 + 1.
            EXPECT_EQ(m ? 5001 : 0, table.GetHighlightUntil(i, j)) << i << "," << j;
        }
    EXPECT_EQ("1.0901", Text(2, 0));
    EXPECT_EQ("0.9173", Text(0, 2));
    // Computed with the header value 30.1 still stored in the table. The new USDTWD mid of 31.1
    // would have given 0.0295.
    EXPECT_EQ("0.0305", Text(1, 2));
    EXPECT_EQ("0.0061", Text(3, 2));
    EXPECT_EQ("163.5150", Text(2, 3));
    EXPECT_EQ("30.1000", Text(0, 1)) << "row 0 outside column 2 is not recomputed";
    CString s;
    EXPECT_DOUBLE_EQ(1.0901, table.GetValue(2, 0, s));

    // Cleared marks stay cleared until a text changes again.
    table.ClearChanged(2, 0);
    EXPECT_EQ(0, table.GetChanged(2, 0));
    // Clearing removes the mark only; the highlight time runs on.
    EXPECT_EQ(5001, table.GetHighlightUntil(2, 0));
    g_now = 6000;
    table.Update(&keys, 2, &flags);
    EXPECT_EQ(0, table.GetChanged(2, 0));
    EXPECT_EQ(5001, table.GetHighlightUntil(2, 3)) << "unchanged cells keep their time";

    // Index 1 picks up the USDTWD quote changed earlier: (31.0 + 31.2) / 2 = 31.1, marked with the
    // time of this update.
    table.Update(&keys, 1, &flags);
    EXPECT_EQ("31.1000", Text(0, 1));
    EXPECT_EQ(1, table.GetChanged(0, 1));
    EXPECT_EQ(6001, table.GetHighlightUntil(0, 1));
}

TEST_F(CrossRateTableTest, ResetAllEmptiesEveryCellAndClearDropsTheRows)
{
    table.Build(&keys, &flags, 4);
    Requote(2, Quote(0, 0, 1600000));
    table.Update(&keys, 3, &flags);
    // Makes sure there is a mark to remove: 1 / 160 no longer shows as 0.0067.
    ASSERT_EQ(1, table.GetChanged(3, 0));
    // Rows and cells stay and keep their indexes, but values, texts, marks and times go. Even the
    // diagonal becomes "--" until the next build.
    table.ResetAll();
    ASSERT_EQ(4, table.GetCount());
    for (int i = 0; i < 4; ++i) {
        const CRateRow* pRow = table.GetRow(i);
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ(i, pRow->m_nRow);
        for (int j = 0; j < 4; ++j) {
            CString s;
            EXPECT_EQ(-2147483648.0, table.GetValue(i, j, s));
            EXPECT_STREQ("--", s);
            EXPECT_EQ(j, pRow->m_cells[j].m_nCol);
            EXPECT_EQ(0, table.GetChanged(i, j));
            EXPECT_EQ(0, table.GetHighlightUntil(i, j));
        }
    }
    table.Clear();
    EXPECT_EQ(0, table.GetCount());
    // Without rows GetRow gives NULL, while GetValue still answers with the no-value number and
    // "--".
    EXPECT_EQ(nullptr, table.GetRow(0));
    CString s;
    EXPECT_EQ(-2147483648.0, table.GetValue(0, 0, s));
    EXPECT_STREQ("--", s);
}
