// Sort keys, sort texts and the comparison of the quote table's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "QuoteSort.h"

namespace {

TEST(QuoteSortTest, TextFieldsAndTheirCase)
{
    struct Case
    {
        int nField;
        QuoteSortKind eKind;
    } cases[] = {{1, QuoteSortText},         {2, QuoteSortTextNoCase},  {81, QuoteSortText},
                 {99, QuoteSortText},        {100, QuoteSortText},      {134, QuoteSortText},
                 {135, QuoteSortText},       {155, QuoteSortTextNoCase}, {156, QuoteSortTextNoCase},
                 {157, QuoteSortTextNoCase}, {164, QuoteSortTextNoCase}, {48, QuoteSortNumber},
                 {3, QuoteSortNumber},       {158, QuoteSortNumber},    {0, QuoteSortNumber}};
    for (const Case& c : cases)
        EXPECT_EQ(c.eKind, GetQuoteSortKind(c.nField)) << "field " << c.nField;
}

TEST(QuoteSortTest, NumberKeysByField)
{
    struct Case
    {
        int nField;
        const char* pszText;
        double dRaw;
        int nType;
        INT32 nLot;
        double dKey;
    } cases[] = {
        {48, "--", 10850, 1, 1000, QUOTESORT_NOVALUE},  // no value whatever the raw value
        {48, "108.50", 10850, 1, 1000, 108.5},          // the text as a number
        {79, "-1.25", -125, 1, 1000, -1.25},
        {48, "1,234.5", 123450, 1, 1000, 1234.5},       // thousands separators skipped
        {3, "2026/12/14", 20261214, 1, 1000, 20261214}, // date, time and in/out ratio: raw
        {47, "09:01:02", 90102, 1, 1000, 90102},
        {80, "40.00", 6000, 1, 1000, 6000},
        {52, "12", 12, 1, 1000, 12000},                 // volume times the lot size
        {51, "12", 12, 2, 1000, 120000},                // ... or 10000 for types 2, 3, 4, 11
        {13, "3", 3, 11, 50, 30000},
        {163, "3", 3, 1, 0, 3},                         // a lot size below 1 counts as 1
        {72, "7", 7, 1, (INT32)0x80000000, 7},
        {52, "12", QUOTESORT_NOVALUE, 1, 1000, QUOTESORT_NOVALUE}, // a raw value without value
        {47, "09:01:02", QUOTESORT_NOVALUE, 1, 1000, QUOTESORT_NOVALUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dKey, GetQuoteSortNumber(c.nField, c.pszText, c.dRaw, c.nType, c.nLot))
            << "field " << c.nField << " text " << c.pszText;
}

TEST(QuoteSortTest, StockValueUnits)
{
    EXPECT_EQ(50000.0, GetQuoteStockValueKey(5, 8, 1000));
    EXPECT_EQ(5000.0, GetQuoteStockValueKey(5, 15, 1000));
    EXPECT_EQ(5.0, GetQuoteStockValueKey(5, 15, 0));
    EXPECT_EQ(5.0, GetQuoteStockValueKey(5, 1, 1000));
}

TEST(QuoteSortTest, SortTextIsCopiedBoundedAndTerminated)
{
    char szText[QUOTESORT_TEXT_SIZE];
    memset(szText, 'x', sizeof(szText));
    CopyQuoteSortText(szText, "台積電");
    EXPECT_STREQ("台積電", szText);
    CopyQuoteSortText(szText, NULL);
    EXPECT_STREQ("", szText);

    // A text longer than the field keeps its first 263 bytes and the terminator.
    const std::string strLong(1000, 'A');
    memset(szText, 'x', sizeof(szText));
    CopyQuoteSortText(szText, strLong.c_str());
    EXPECT_EQ(QUOTESORT_TEXT_SIZE - 1, (int)strlen(szText));
    EXPECT_EQ('\0', szText[QUOTESORT_TEXT_SIZE - 1]);

    // A double-byte character that would straddle the end is left out whole.
    std::string strChars = "AB";
    while (strChars.size() < 300)
        strChars += "國";
    CopyQuoteSortText(szText, strChars.c_str());
    EXPECT_EQ(QUOTESORT_TEXT_SIZE - 2, (int)strlen(szText));
    EXPECT_EQ(0, strncmp(szText, strChars.c_str(), strlen(szText)));
}

QuoteSortItem Item(const char* pszText, double dKey)
{
    return QuoteSortItem{pszText, dKey};
}

TEST(QuoteSortTest, ComparisonPutsRowsWithoutValueLastInBothDirections)
{
    const QuoteSortItem none = Item("--", QUOTESORT_NOVALUE);
    const QuoteSortItem low = Item("1.00", 1.0), high = Item("2.00", 2.0);
    struct Case
    {
        BOOL bDescending;
        QuoteSortItem a, b;
        int nExpected;
    } cases[] = {
        {TRUE, high, low, -1}, {TRUE, low, high, 1}, {FALSE, low, high, -1}, {FALSE, high, low, 1},
        {TRUE, none, low, 1},  {FALSE, none, low, 1}, {TRUE, low, none, -1}, {FALSE, low, none, -1},
        {TRUE, none, none, 0}, {FALSE, none, none, 0}, {TRUE, low, low, 0},
        // A key without a number (NaN) counts as no value.
        {FALSE, Item("x", std::nan("")), low, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, CompareQuoteSortItems(QuoteSortNumber, c.bDescending, c.a, c.b))
            << c.a.pszText << " vs " << c.b.pszText << (c.bDescending ? " descending" : " ascending");
}

TEST(QuoteSortTest, TextComparisonsWithAndWithoutCase)
{
    const QuoteSortItem upper = Item("B", 0), lower = Item("a", 0), none = Item("--", 0);
    EXPECT_LT(CompareQuoteSortItems(QuoteSortText, FALSE, upper, lower), 0) << "'B' before 'a' with case";
    EXPECT_GT(CompareQuoteSortItems(QuoteSortTextNoCase, FALSE, upper, lower), 0) << "'a' before 'B' without";
    EXPECT_LT(CompareQuoteSortItems(QuoteSortTextNoCase, TRUE, upper, lower), 0);
    EXPECT_EQ(0, CompareQuoteSortItems(QuoteSortTextNoCase, FALSE, Item("abc", 0), Item("ABC", 0)));
    EXPECT_GT(CompareQuoteSortItems(QuoteSortText, TRUE, none, lower), 0);
    EXPECT_EQ(0, CompareQuoteSortItems(QuoteSortText, TRUE, none, none));
}

// A sort through std::sort with many rows without value: the comparison must be a strict weak
// ordering (irreflexive, and rows without value equal among themselves), and the rows with a
// value end up in order ahead of the others.
TEST(QuoteSortTest, LibrarySortOverRowsWithAndWithoutValues)
{
    std::vector<QuoteSortItem> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(i % 3 == 0 ? Item("--", QUOTESORT_NOVALUE) : Item("v", (double)((i * 37) % 101)));
    for (BOOL bDescending : {FALSE, TRUE})
    {
        std::vector<QuoteSortItem> sorted = rows;
        auto less = [&](const QuoteSortItem& a, const QuoteSortItem& b) {
            return CompareQuoteSortItems(QuoteSortNumber, bDescending, a, b) < 0;
        };
        for (const QuoteSortItem& r : rows)
            ASSERT_FALSE(less(r, r));
        std::sort(sorted.begin(), sorted.end(), less);
        const int nWith = (int)std::count_if(rows.begin(), rows.end(),
                                             [](const QuoteSortItem& r) { return r.dKey != QUOTESORT_NOVALUE; });
        for (int i = 0; i < (int)sorted.size(); ++i)
            EXPECT_EQ(i < nWith, sorted[i].dKey != QUOTESORT_NOVALUE) << "row " << i;
        for (int i = 1; i < nWith; ++i)
            EXPECT_TRUE(bDescending ? sorted[i - 1].dKey >= sorted[i].dKey : sorted[i - 1].dKey <= sorted[i].dKey);
    }
}

} // namespace
