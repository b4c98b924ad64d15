// The field table, cell addresses, frequency names and the field-list buffer.
#include "Addin.h"
#include "FieldTable.h"
#include "TextBuffer.h"

#include <gtest/gtest.h>

// Tests the add-in's helpers without a spreadsheet: the field table, cell addresses, frequency
// names and the growing text buffer. The field table is loaded first from the resource built into
// this test program and then from small texts that break off or overflow a name. The other helpers
// are checked at the edges of their ranges, where an input outside must give an empty text or
// leave the caller's value alone.
TEST(FieldTable, LoadsTheResourceAndFindsNamesByRealID)
{
    CFieldTable table;
    // Before any load the lookup gives an empty string and not null; a null would break the
    // std::string made here.
    EXPECT_EQ("", std::string(table.FieldName(48)));
    ASSERT_EQ(1, table.LoadFieldTable(GetModuleHandleA(nullptr)));
    EXPECT_EQ(118, table.GetCount());
    const struct
    {
        int id;
        const char* name;
    } cases[] = {{48, "Price"}, {4, ""}, {5, "Settlement"}, {186, "TradeLotSize"}, {1, "ID"}, {2, "Name"},
                 {132, "MarketValue"}, {0, ""}, {-1, ""}};
    // Ids without a field, here 4, 0 and -1, give an empty name too.
    for (const auto& c : cases) EXPECT_STREQ(c.name, table.FieldName(c.id)) << c.id;
    // Every id occurs once; types 0 for identifiers, names, dates and times.
    for (int i = 0; i < table.GetCount(); i++)
        for (int k = i + 1; k < table.GetCount(); k++) EXPECT_NE(table.GetAt(i)->nRealID, table.GetAt(k)->nRealID);
    EXPECT_EQ(0, table.GetAt(0)->nType);
    EXPECT_EQ(1, table.GetAt(3)->nType); // PreClose
}

TEST(FieldTable, ABrokenOrMissingTextLeavesWhatWasLoaded)
{
    CFieldTable table;
    ASSERT_EQ(1, table.LoadFieldTable(GetModuleHandleA(nullptr)));
    // The text breaks off inside a tag and is refused before the table is touched, so the 118 rows
    // stay.
    EXPECT_EQ(0, table.LoadFieldTableText("<Item><Field Name='x' RealID='1'"));
    EXPECT_EQ(118, table.GetCount());
    // A row whose number is no number stops the reading; the rows read before stay.
    EXPECT_EQ(0, table.LoadFieldTableText("<Item><Field Name='A' RealID='7' Type='1'/>"
                                          "<Field Name='B' RealID='x' Type='1'/></Item>"));
    // The count is 2 and not 120: this text replaces the loaded rows, and the row where the
    // reading stopped is counted as well.
    EXPECT_EQ(2, table.GetCount());
    EXPECT_STREQ("A", table.FieldName(7));
    // A name of 32 bytes fills its slot; the lookup still ends it.
    ASSERT_EQ(1, table.LoadFieldTableText("<Item><Field Name='ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789' "
                                          "RealID='9' Type='0'/></Item>"));
    // The name has 36 characters; the 26 letters and the first 6 digits make the 32 that are kept.
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", table.FieldName(9));
}

TEST(CellAddress, LettersUpToTheSheetsLastColumn)
{
    // Columns count in base 26 without a zero: 703 = 1*676 + 1*26 + 1 is AAA, and 16384 = 24*676 +
    // 6*26 + 4 is XFD. Rows beyond 1048576, columns beyond 16384 and anything below 1 give an
    // empty text.
    const struct
    {
        int row, column;
        const char* text;
    } cases[] = {{7, 27, "AA7"},  {1, 256, "IV1"}, {9, 702, "ZZ9"},        {1, 703, "AAA1"}, {3, 1, "A3"},
                 {4, 26, "Z4"},   {2, 728, "AAZ2"}, {5, 16384, "XFD5"},    {1048576, 1, "A1048576"},
                 {1, 16385, ""},  {0, 1, ""},       {1, 0, ""},            {1048577, 1, ""}};
    for (const auto& c : cases) EXPECT_STREQ(c.text, CAddin::CellAddress(c.row, c.column)) << c.row << "," << c.column;
}

TEST(FreqTypeName, TheTableAndNothingElse)
{
    CString name = "kept";
    EXPECT_EQ(1, FreqTypeName(11, name));
    EXPECT_STREQ("NormalizedDay", name);
    EXPECT_EQ(1, FreqTypeName(16, name));
    EXPECT_STREQ("Year", name);
    EXPECT_EQ(1, FreqTypeName(8, name));
    EXPECT_STREQ("Day", name);
    EXPECT_EQ(1, FreqTypeName(1, name));
    EXPECT_STREQ("Tick", name);
    name = "kept";
    // Codes outside 1 to 16 return 0 and must leave the caller's text as it was.
    EXPECT_EQ(0, FreqTypeName(0, name));
    EXPECT_EQ(0, FreqTypeName(17, name));
    EXPECT_EQ(0, FreqTypeName(-3, name));
    EXPECT_STREQ("kept", name);
}

TEST(TextBuffer, GrowsInStepsOf1024)
{
    CTextBuffer buf;
    EXPECT_EQ(1024, buf.GetCapacity());
    std::string expect;
    for (int i = 0; i < 300; i++) {
        buf.Append("Price,");
        expect += "Price,";
    }
    EXPECT_EQ(expect, buf.GetText());
    // 300 times 6 characters are 1800, more than the first 1024 bytes, so one further step gives
    // 2048.
    EXPECT_EQ(2048, buf.GetCapacity());
    buf.Clear();
    EXPECT_STREQ("", buf.GetText());
}
