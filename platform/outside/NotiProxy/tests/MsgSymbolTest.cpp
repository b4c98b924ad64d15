/*
 * Checks how appends, rewrites and marks change the new-line range and the updated list of
 * CMsgSymbol.
 */
#include "MsgSymbol.h"

#include <gtest/gtest.h>

TEST(MsgSymbol, EachDeliveryNamesItsNewLinesAndEndsTheUpdatedList)
{
    CMsgSymbol msg("R1", "0012345");
    EXPECT_EQ("R1", msg.GetKey1());
    EXPECT_EQ("0012345", msg.GetKey2());
    CStringArray first;
    first.Add("a");
    first.Add("b");
    msg.AppendLines(first);
    EXPECT_EQ(0, msg.GetFirstNewIndex());
    EXPECT_EQ(2, msg.GetNewCount());
    // Index 1 is listed once and 7 lies outside the two lines, so three calls leave one entry.
    msg.MarkUpdated(1);
    msg.MarkUpdated(1);
    msg.MarkUpdated(7);
    EXPECT_EQ(1, msg.GetUpdatedCount());
    msg.AppendLine("c");
    EXPECT_EQ(2, msg.GetFirstNewIndex());
    EXPECT_EQ(1, msg.GetNewCount());
    EXPECT_EQ(0, msg.GetUpdatedCount());
    EXPECT_EQ("c", msg.GetLine(2));
    EXPECT_EQ("", msg.GetLine(3));
    EXPECT_EQ("", msg.GetLine(-1));
}

TEST(MsgSymbol, IsIndexUpdatedSearchesTheUpdatedList)
{
    CMsgSymbol msg("R1", "A");
    CStringArray lines;
    for (int i = 0; i < 4; ++i)
        lines.Add("x");
    msg.AppendLines(lines);
    EXPECT_FALSE(msg.IsIndexUpdated(0));
    ASSERT_TRUE(msg.UpdateLine(2, "y"));
    EXPECT_FALSE(msg.UpdateLine(4, "z"));
    EXPECT_EQ(0, msg.GetNewCount());
    EXPECT_TRUE(msg.IsIndexUpdated(2));
    EXPECT_FALSE(msg.IsIndexUpdated(1));
    EXPECT_EQ("y", msg.GetLine(2));
    msg.MarkUpdated(0);
    EXPECT_TRUE(msg.IsIndexUpdated(0));
    // The list now holds 2, then 0: marks are added at the end, not sorted.
    EXPECT_EQ(0, msg.GetUpdatedIndex(1));
    EXPECT_EQ(-1, msg.GetUpdatedIndex(2));
}
