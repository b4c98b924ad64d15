/*
 * Checks how text is split into strings and integers: which empty items the flags keep, that
 * double-byte characters stay whole, and that a given length limits the text.
 */
#include <gtest/gtest.h>

#include "ListSplitter.h"

namespace {
// Brackets make empty items and spaces visible: "a", "" and "b" give "[a][][b]", while an empty
// array gives "".
CString Joined(const CStringArray& parts)
{
    CString text;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        text += "[" + parts[i] + "]";
    return text;
}
}

TEST(ListSplitterTest, ItemsFollowTheFlags)
{
    struct Case { const char* text; char sep; UINT flags; const char* expected; };
    const Case cases[] = {
        { "a,b,c", ',', 0, "[a][b][c]" },
        { "a,,b,", ',', 0, "[a][b]" },
        { "a,,b,", ',', SPLIT_KEEP_EMPTY, "[a][][b]" },
        { "a,,b,", ',', SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY, "[a][][b][]" },
        { "", ',', 0, "" },
        { "", ',', SPLIT_KEEP_LAST_EMPTY, "[]" },
        { " a , b ,  ", ',', SPLIT_TRIM, "[a][b]" },
        { " a , b ,  ", ',', 0, "[ a ][ b ][  ]" },
        { "1|2|3", '|', 0, "[1][2][3]" },
    };
    for (const Case& c : cases) {
        CStringArray parts;
        int n = SplitList(c.text, c.sep, parts, c.flags);
        EXPECT_EQ(n, (int)parts.GetSize());
        EXPECT_STREQ(c.expected, (LPCTSTR)Joined(parts)) << c.text << " flags " << c.flags;
    }
    CStringArray parts;
    // Null text gives no items even with the flag that turns "" into one empty item.
    EXPECT_EQ(0, SplitList(NULL, ',', parts, SPLIT_KEEP_LAST_EMPTY));
}

TEST(ListSplitterTest, BigFiveTrailByteEqualToTheSeparatorDoesNotSplit)
{
    // The expected splits hold for Big5, so the test requires it as the ANSI code page.
    ASSERT_EQ(950u, GetACP());
    // "許" is A6 5C in Big5 and "功" is A5 5C: their trail byte is '\'; "|" trail: "悅" B1 7C? use bytes.
    const char text[] = "\xA6\x5C" "\\" "x\\\xA5\x5C";
    CStringArray parts;
    // The text has four 5C bytes, but the first and last are trail bytes; the two between them
    // separate, giving three items.
    ASSERT_EQ(3, SplitList(text, '\\', parts));
    EXPECT_STREQ("\xA6\x5C", (LPCTSTR)parts[0]);
    EXPECT_STREQ("x", (LPCTSTR)parts[1]);
    EXPECT_STREQ("\xA5\x5C", (LPCTSTR)parts[2]);
    const char piped[] = "\xA4\x7C|b";
    // The array still holds the three earlier items, so finding the new text first shows that the
    // call replaces them.
    ASSERT_EQ(2, SplitList(piped, '|', parts));
    EXPECT_STREQ("\xA4\x7C", (LPCTSTR)parts[0]);
}

TEST(ListSplitterTest, LengthBoundsTheText)
{
    CStringArray parts;
    // Three characters cover "a,b", so "c" is never reached.
    EXPECT_EQ(2, SplitList("a,b,c", 3, ',', parts));
    EXPECT_STREQ("[a][b]", (LPCTSTR)Joined(parts));
    CArray<int, int> values;
    // The kept empty item becomes 0.
    EXPECT_EQ(3, SplitIntList("7,,-2", ',', values, SPLIT_KEEP_EMPTY));
    EXPECT_EQ(7, values[0]);
    EXPECT_EQ(0, values[1]);
    EXPECT_EQ(-2, values[2]);
}
