#include "CommaList.h"

#include <gtest/gtest.h>

namespace {

TEST(CommaListTest, Tokens)
{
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

} // namespace
