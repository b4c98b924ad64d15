// Column sets of the field-title manager as the quote tables read them.
#include "ColumnTitle.h"
#include "TestFolder.h"
#include "ovTitle.h"

#include <gtest/gtest.h>

namespace
{
class ColumnTitleTest : public ::testing::Test
{
protected:
    // ASSERT_TRUE needs a void function and returns only from Init, so a failed write marks the
    // test as failed before the manager is given the folder.
    void Init(const char* pszTitles)
    {
        ASSERT_TRUE(m_folder.Write("Title.ini", pszTitles));
        ASSERT_TRUE(m_mgr.Init(m_folder.Path().c_str()));
    }
    // Declared before the manager, so the folder is destroyed after it.
    CTestFolder m_folder{"coltitle"};
    COVTitleMgr m_mgr;
};

// An entry reads ID;name;cycle time;columns. Commas part the columns, slashes part the stacked
// lines of one column, and 0 marks an empty line. T2 stops after its name and is also the set
// named under [Default].
const char kTitles[] = "[Titles]\r\n"
                       "1=T1;Quote;5;1,2/48,0/0/79,12/0/0,0/7/0\r\n"
                       "2=T2;Plain\r\n"
                       "3=T3;One line;0;1,2,48\r\n"
                       "[Default]\r\nID=T2\r\n"
                       "[Fields]\r\n1=1;ID\r\n2=2;Name\r\n3=48;Price\r\n";
} // namespace

TEST_F(ColumnTitleTest, FieldsOfStackedLinesFallBackToTheNearestLineAbove)
{
    Init(kTitles);
    CColumnTitle title(&m_mgr);
    ASSERT_TRUE(title.SelectByID("T1"));
    EXPECT_EQ(CString("T1"), title.GetID());
    EXPECT_EQ(5, title.GetColumnCount());
    // The deepest column decides: 0/0/79 has its field on the third line, so the set has 3 lines
    // although the first column has one.
    EXPECT_EQ(3, title.GetLineCount());
    EXPECT_EQ(5, title.GetCycleTime());
    struct
    {
        int nLine, nColumn, nField;
    } cases[] = {
        {0, 0, 1},  {1, 0, 1},  {2, 0, 1},  // one field on every line
        {0, 1, 2},  {1, 1, 48}, {2, 1, 48}, // two stacked fields
        {0, 2, 0},  {1, 2, 0},  {2, 2, 79}, // only the third line
        {0, 3, 12}, {1, 3, 12}, {2, 3, 12}, // {12, empty, empty}
        {0, 4, 0},  {1, 4, 7},  {2, 4, 7},  // {empty, 7, empty}
        {-1, 0, 0}, {0, 5, 0},  {0, -1, 0}, // outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nField, title.GetFieldID(c.nLine, c.nColumn)) << c.nLine << "," << c.nColumn;
}

TEST_F(ColumnTitleTest, LineCountIsTheDeepestLineHoldingAField)
{
    Init(kTitles);
    CColumnTitle title(&m_mgr);
    ASSERT_TRUE(title.SelectByID("T3"));
    EXPECT_EQ(1, title.GetLineCount());
    EXPECT_EQ(0, title.GetCycleTime());
}

TEST_F(ColumnTitleTest, ASetWithoutColumnsShowsTheDefaultColumns)
{
    Init(kTitles);
    CColumnTitle title(&m_mgr);
    ASSERT_TRUE(title.SelectByID("T2"));
    // T2 has no column part, so these eight fields come from a built-in list. It does not depend
    // on [Fields], which has no entry for 78, 79, 51, 52 or 47.
    const int expected[] = {1, 2, 48, 78, 79, 51, 52, 47};
    ASSERT_EQ(8, title.GetColumnCount());
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(expected[c], title.GetFieldID(0, c));
    EXPECT_EQ(1, title.GetLineCount());
}

TEST_F(ColumnTitleTest, UnknownIDsAndIndexesTakeTheDefaultSet)
{
    Init(kTitles);
    CColumnTitle title(&m_mgr);
    // TRUE means that some set is held, not that the requested one was found; GetID tells which.
    EXPECT_TRUE(title.SelectByID("T9"));
    EXPECT_EQ(CString("T2"), title.GetID());
    EXPECT_TRUE(title.SelectByIndex(0));
    EXPECT_EQ(CString("T1"), title.GetID());
    // Indexes count from 0 over three sets, so 3 is the first one past the end.
    EXPECT_TRUE(title.SelectByIndex(3));
    EXPECT_EQ(CString("T2"), title.GetID());
    EXPECT_TRUE(title.SelectByIndex(-1));
    EXPECT_EQ(CString("T2"), title.GetID());
}

TEST_F(ColumnTitleTest, WithoutADefaultSetNothingIsHeld)
{
    Init("[Titles]\r\n1=T1;Quote\r\n");
    CColumnTitle title(&m_mgr);
    // With no [Default] section there is nothing to fall back to, so the selection fails and the
    // getters answer with empty values.
    EXPECT_FALSE(title.SelectByIndex(5));
    EXPECT_EQ(CString(), title.GetID());
    EXPECT_EQ(0, title.GetColumnCount());
    EXPECT_EQ(0, title.GetLineCount());
    EXPECT_EQ(0, title.GetFieldID(0, 0));
    EXPECT_FALSE(title.IsCurrent());
    CColumnTitle none(NULL);
    EXPECT_FALSE(none.SelectByID("T1"));
}

TEST_F(ColumnTitleTest, FieldNamesComeFromTheFieldTable)
{
    Init(kTitles);
    CColumnTitle title(&m_mgr);
    ASSERT_TRUE(title.SelectByID("T1"));
    char sz[16] = "x";
    EXPECT_EQ(5, title.GetFieldName(1, 1, sz, sizeof(sz)));
    EXPECT_STREQ("Price", sz);
    EXPECT_EQ(0, title.GetFieldName(0, 2, sz, sizeof(sz))); // an empty line
    EXPECT_EQ(0, title.GetFieldName(2, 2, sz, sizeof(sz))); // 79 is not in the table
    char szSmall[3] = "";
    // The return value is the number of bytes copied without the final zero: a buffer of 3 holds
    // "Na" of "Name" and gives 2.
    EXPECT_EQ(2, title.GetFieldName(0, 1, szSmall, sizeof(szSmall)));
    EXPECT_STREQ("Na", szSmall);
}

TEST_F(ColumnTitleTest, ASetIsCurrentUntilItChangesOrGoes)
{
    Init(kTitles);
    CColumnTitle title(&m_mgr);
    ASSERT_TRUE(title.SelectByID("T1"));
    EXPECT_TRUE(title.IsCurrent());
    // T1 keeps its ID but loses columns. The title selected before Update does not take over the
    // new definition; it has to be selected again to be current.
    ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Quote;5;1,2/48\r\n3=T3;x\r\n[Default]\r\nID=T3\r\n"));
    m_mgr.Update();
    EXPECT_FALSE(title.IsCurrent());
    ASSERT_TRUE(title.SelectByID("T1"));
    EXPECT_TRUE(title.IsCurrent());
    // Here T1 is gone altogether. The default T3 does not make the held title current.
    ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n3=T3;x\r\n[Default]\r\nID=T3\r\n"));
    m_mgr.Update();
    EXPECT_FALSE(title.IsCurrent());
}

TEST_F(ColumnTitleTest, FieldGroupsGiveTheirNamesAndFieldsInOrder)
{
    Init("[FieldGroups]\r\n1=價格;4, 5,6\r\n2=成交量;80\r\n3=空;\r\n");
    CStringArray names;
    ASSERT_EQ(3, m_mgr.GetFieldGroupNames(names));
    EXPECT_STREQ("價格", names[0]);
    EXPECT_STREQ("成交量", names[1]);
    CArray<int, int> fields;
    ASSERT_TRUE(m_mgr.GetFieldGroupContent(0, fields));
    ASSERT_EQ(3, (int)fields.GetSize());
    EXPECT_EQ(4, fields[0]);
    EXPECT_EQ(5, fields[1]);
    EXPECT_EQ(6, fields[2]);
    // An existing group with no fields succeeds and empties the array, which still held three
    // fields from group 0. Only an index outside the list gives FALSE.
    ASSERT_TRUE(m_mgr.GetFieldGroupContent(2, fields));
    EXPECT_EQ(0, (int)fields.GetSize());
    EXPECT_FALSE(m_mgr.GetFieldGroupContent(3, fields));
    EXPECT_FALSE(m_mgr.GetFieldGroupContent(-1, fields));
}
