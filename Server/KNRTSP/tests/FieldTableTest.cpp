/*
 * Checks the field table in two ways: the fixture loads it from the test program's own module and
 * compares known descriptors, and the later tests parse small XML texts with LoadText. Lookups go
 * by 1-based position, which in the shipped table equals the field's nID. Reading a descriptor
 * requires a successful load first. CopyOut hands the same descriptors to the caller as one
 * zero-based array that the caller must free.
 */
#include "frames/FieldTable.h"
#include "TestSupport.h"

#include <string.h>

namespace {

class FieldTableTest : public testing::Test
{
protected:
    // ASSERT stops the fixture here if the load fails, so no test body runs against an empty
    // table.
    void SetUp() override { ASSERT_EQ(1, m_table.Load(GetModuleHandle(nullptr))); }
    CFieldTable m_table;
};

TEST_F(FieldTableTest, ShippedTableHas196Fields)
{
    EXPECT_EQ(196, m_table.GetCount());
    const FieldInfo* first = m_table.GetAt(1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->nID);
    EXPECT_EQ(12, first->nSize);
    EXPECT_EQ(0, first->nType);
    EXPECT_STREQ("ID", first->szName);
    EXPECT_EQ(1, first->nVisible);
    // Positions 177 and 178 carry the same name, so a name does not identify a field and a lookup
    // by name would be ambiguous.
    EXPECT_EQ("10DayAvgMatch", std::string(m_table.GetName(177)));
    EXPECT_EQ("10DayAvgMatch", std::string(m_table.GetName(178)));
    EXPECT_EQ("VirtualBestAskSize1", std::string(m_table.GetName(196)));
}

TEST_F(FieldTableTest, DescriptorsFollowTheShippedTable)
{
    struct Case
    {
        int index;
        const char* name;
        int size, type, visible;
    } cases[] = {
        {2, "Name", 24, 0, 1},          {3, "TradingDate", 4, 2, 1},
        {4, "UpdatePeriod", 2, 1, 0},   {5, "Settlement", 1, 4, 0},
        {6, "PreClose", 4, 1, 1},       {12, "State", 1, 4, 0},
        {47, "Time", 4, 3, 1},          {53, "InOut", 1, 4, 0},
        {54, "InNo", 2, 1, 1},          {60, "DownLimitStk", 2, 1, 1},
        {61, "UpVolume", 4, 1, 1},      {67, "Contributor", 4, 0, 0},
        {68, "BrokerID", 10, 0, 0},     {92, "RelatedStkList", 1500, 0, 0},
        {94, "Fragment", 128, 0, 0},    {133, "CurrentIdx", 4, 1, 0},
        {167, "StockRS", 4, 1, 1},      {184, "OptKey", 12, 0, 0},
        {185, "IndexVolatilityImply", 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.name, std::string(m_table.GetName(c.index)));
        EXPECT_EQ(c.size, m_table.GetSize(c.index));
        EXPECT_EQ(c.type, m_table.GetType(c.index));
        EXPECT_EQ(c.visible, m_table.GetVisible(c.index));
    }
}

TEST_F(FieldTableTest, UnknownPositionsGiveTheNoFieldAnswers)
{
    // Zero lies just below the first position and 197 just past the last of 196, so both edges of
    // the range check are covered.
    for (int index : {0, -1, 197, 100000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(-1, m_table.GetSize(index));
        EXPECT_EQ(-1, m_table.GetType(index));
        EXPECT_EQ("-1", std::string(m_table.GetName(index)));
        EXPECT_EQ(0, m_table.GetVisible(index));
        EXPECT_EQ(nullptr, m_table.GetAt(index));
    }
}

TEST_F(FieldTableTest, CopyOutNumbersByPosition)
{
    FieldInfo* fields = nullptr;
    // The copy is zero-based while GetAt is one-based, hence the i + 1 in the loop: fields[0]
    // pairs with GetAt(1).
    ASSERT_EQ(196, m_table.CopyOut(&fields));
    ASSERT_NE(nullptr, fields);
    for (int i = 0; i < 196; ++i) {
        EXPECT_EQ(i + 1, fields[i].nID);
        EXPECT_EQ(0, memcmp(&fields[i], m_table.GetAt(i + 1), sizeof(FieldInfo)));
    }
    // bytes of the first descriptor as the market-data object receives them
    const BYTE* b = (const BYTE*)&fields[0];
    // Numbers are two bytes, low byte first: ID 1 at offset 0, size 12 at 2, type 0 at 4. The name
    // starts at 6 and has 24 bytes, and the visible flag is the 1 at offset 32.
    const BYTE expected[36] = {1, 0, 12, 0, 0, 0, 'I', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(0, memcmp(expected, b, 36));
    CoTaskMemFree(fields);

    CFieldTable empty;
    // A non-null start value proves that CopyOut itself clears the pointer when there is nothing
    // to copy.
    fields = (FieldInfo*)1;
    EXPECT_EQ(0, empty.CopyOut(&fields));
    EXPECT_EQ(nullptr, fields);
}

TEST(FieldTableLoad, NamesKeepAtMost24Bytes)
{
    CFieldTable table;
    // The first name has 26 letters and loses Y and Z. The second has exactly 24, fills szName and
    // leaves no room in it for a terminator, yet GetName must still end there.
    ASSERT_EQ(1, table.LoadText("<Item>"
                                "<Field ID='1' Name='ABCDEFGHIJKLMNOPQRSTUVWXYZ' Size='4' Type='1' Visible='1'/>"
                                "<Field ID='2' Name='ABCDEFGHIJKLMNOPQRSTUVWX' Size='4' Type='1' Visible='0'/>"
                                "</Item>"));
    EXPECT_EQ(0, memcmp("ABCDEFGHIJKLMNOPQRSTUVWX", table.GetAt(1)->szName, 24));
    EXPECT_EQ(0, table.GetAt(1)->reserved[0]);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWX", std::string(table.GetName(1)));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWX", std::string(table.GetName(2)));
}

TEST(FieldTableLoad, RefusesBrokenTables)
{
    // One bad field fails the whole load: a missing attribute, a number that does not parse, a
    // wrong root element or cut-off XML.
    const char* bad[] = {
        "<Item/>",
        "<Other><Field ID='1' Name='A' Size='4' Type='1' Visible='1'/></Other>",
        "<Item><Field ID='1' Name='A' Size='4' Type='1'/></Item>",
        "<Item><Field ID='x' Name='A' Size='4' Type='1' Visible='1'/></Item>",
        "<Item><Field ID='1' Size='4' Type='1' Visible='1'/></Item>",
        "<Item><Field ID='1' Name='A' Size='' Type='1' Visible='1'/></Item>",
        "<Item><Field",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        CFieldTable table;
        EXPECT_EQ(0, table.LoadText(text));
        EXPECT_EQ(0, table.GetCount());
    }
    CFieldTable table;
    EXPECT_EQ(0, table.Load(GetModuleHandle(nullptr), 999));
}

} // namespace
