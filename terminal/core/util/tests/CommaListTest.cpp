/*
 * Checks the comma-separated text format in both directions. The token readers cut one item at a
 * time off the front of the text they are given, while the list forms put the item count first, so
 * "2,5,-1" is a list of two. Lists, rectangles and sizes are formatted and parsed back, and the
 * point cases also fix what stays in the target after a failed parse.
 */
#include "CommaList.h"

#include <gtest/gtest.h>

namespace {

TEST(CommaListTest, Tokens)
{
    // A token that is read leaves the text together with its comma. Text that is no number still
    // counts as a token and reads as 0, as "x,1" shows, while an empty token fails and leaves the
    // text as it was.
    struct
    {
        const char* text;
        BOOL intOk;
        int value;
        const char* rest;
    } ints[] = {{"12,3", 1, 12, "3"}, {"-4", 1, -4, ""}, {",5", 0, 0, ",5"}, {"", 0, 0, ""}, {"x,1", 1, 0, "1"}};
    for (auto& c : ints)
    {
        CString text = c.text;
        int n = 0;
        EXPECT_EQ(ReadIntToken(text, n), c.intOk) << c.text;
        EXPECT_EQ(n, c.value) << c.text;
        EXPECT_STREQ((LPCTSTR)text, c.rest) << c.text;
    }
    CString text = ",b";
    CString token = "?";
    EXPECT_TRUE(ReadStringToken(text, token));
    EXPECT_TRUE(token.IsEmpty());
    EXPECT_TRUE(ReadStringToken(text, token));
    EXPECT_STREQ((LPCTSTR)token, "b");
    EXPECT_FALSE(ReadStringToken(text, token));
}

TEST(CommaListTest, ListsRectsAndSizes)
{
    CStringList list;
    list.AddTail("甲");
    list.AddTail("");
    EXPECT_STREQ((LPCTSTR)FormatStringList(list), "2,甲,");
    CStringList back;
    EXPECT_TRUE(ParseStringList(back, FormatStringList(list)));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_STREQ((LPCTSTR)back.GetHead(), "甲");

    list.AddTail("a,b");
    EXPECT_FALSE(CanFormatStringList(list));

    CUIntArray arr;
    // The count 2 decides how much is read, so the trailing 9 is ignored. The -1 is stored as
    // 0xFFFFFFFF and is written as -1 again.
    EXPECT_TRUE(ParseIntList(arr, "2,5,-1,9"));
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[1], 0xFFFFFFFFu);
    EXPECT_STREQ((LPCTSTR)FormatIntList(arr), "2,5,-1");
    EXPECT_FALSE(ParseIntList(arr, "3,1,,2"));
    EXPECT_FALSE(ParseIntList(arr, "2,1,"));
    EXPECT_EQ(arr.GetSize(), 2);

    CRect rc;
    EXPECT_TRUE(ParseRect(rc, FormatRect(CRect(1, -2, 3, 4))));
    EXPECT_EQ(rc, CRect(1, -2, 3, 4));
    CSize size;
    EXPECT_TRUE(ParseSize(size, FormatSize(CSize(640, 480))));
    EXPECT_EQ(size, CSize(640, 480));
}

TEST(CommaListTest, PointsTextsAndTheirOwnKinds)
{
    EXPECT_STREQ("10,20", FormatPoint(CPoint(10, 20)));
    EXPECT_STREQ("-1,0", FormatPoint(CPoint(-1, 0)));
    // Each point starts as 3,7. The text "10" fails after x has become 10, while ",5" fails before
    // either field is written.
    struct
    {
        const char* text;
        BOOL ok;
        int x, y;
    } cases[] = {{"10,20", TRUE, 10, 20}, {"10", FALSE, 10, 7}, {",5", FALSE, 3, 7}, {"-4,9,1", TRUE, -4, 9}};
    for (const auto& c : cases)
    {
        CPoint pt(3, 7);
        EXPECT_EQ(c.ok, ParsePoint(pt, c.text)) << c.text;
        EXPECT_EQ(c.x, pt.x) << c.text;
        EXPECT_EQ(c.y, pt.y) << c.text;
    }

    // The value kinds keep their containers' behaviour and their own run-time type.
    CUIntArrayEx ints;
    EXPECT_TRUE(ParseIntList(ints, "3,1,2,3"));
    EXPECT_STREQ("3,1,2,3", FormatIntList(ints));
    EXPECT_FALSE(ParseIntList(ints, "3,1,2"));
    EXPECT_EQ(3, ints.GetSize());
    EXPECT_TRUE(ParseIntList(ints, "0"));
    EXPECT_EQ(0, ints.GetSize());
    CStringListEx list;
    EXPECT_TRUE(ParseStringList(list, "2,a,b"));
    EXPECT_STREQ("2,a,b", FormatStringList(list));
    CStringArrayEx arr;
    arr.Add("x,y");
    EXPECT_FALSE(CanFormatStringArray(arr));     // an item holding the separator does not survive
    CUIntArray* pBase = &ints;
    EXPECT_NE(dynamic_cast<CUIntArrayEx*>(pBase), nullptr);
    CUIntArray plain;
    pBase = &plain;
    EXPECT_EQ(dynamic_cast<CUIntArrayEx*>(pBase), nullptr);
}

} // namespace
