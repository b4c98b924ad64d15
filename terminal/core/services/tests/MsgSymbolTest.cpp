#include "MsgSymbol.h"

#include <NotiObjApi.h>
#include <NotiProxyApi.h>

#include <string.h>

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
    // Marking the same line twice lists it once, and index 7 is ignored because there are only two
    // lines.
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
    // Replacing a line puts it on the updated list and also ends the new range, so the four lines
    // just appended no longer count as new. Index 4 is one past the end and changes nothing.
    ASSERT_TRUE(msg.UpdateLine(2, "y"));
    EXPECT_FALSE(msg.UpdateLine(4, "z"));
    EXPECT_EQ(0, msg.GetNewCount());
    EXPECT_TRUE(msg.IsIndexUpdated(2));
    EXPECT_FALSE(msg.IsIndexUpdated(1));
    EXPECT_EQ("y", msg.GetLine(2));
    msg.MarkUpdated(0);
    EXPECT_TRUE(msg.IsIndexUpdated(0));
    EXPECT_EQ(0, msg.GetUpdatedIndex(1));
    EXPECT_EQ(-1, msg.GetUpdatedIndex(2));
}

namespace {

// A stream of the message client in this process, its records stored as the server's would be.
class MsgSymbolStreamTest : public testing::Test
{
protected:
    // Ends the message client after each test, so that records stored under the same keys do not
    // reach the next one.
    void TearDown() override { KNMsgFini(); }
    static void Store(int nIndex, const char* pszRecord)
    {
        ASSERT_EQ(1, KNMsgStoreRecord("R1", "0012345", nIndex, pszRecord, (int)strlen(pszRecord)));
    }
};

TEST_F(MsgSymbolStreamTest, AnUpdateListsOnlyTheRecordsThatChanged)
{
    CMsgSymbol msg(2, "R1", "0012345");
    EXPECT_FALSE(msg.UpdateData(1, 1));            // no stream
    ASSERT_TRUE(msg.Subscribe());
    EXPECT_TRUE(msg.IsSubscribed());
    Store(1, "A");
    Store(2, "B");
    // Written into empty entries: stored, none listed.
    ASSERT_TRUE(msg.UpdateData(1, 2));
    EXPECT_EQ("A", msg.GetLine(0));
    EXPECT_EQ("B", msg.GetLine(1));
    EXPECT_EQ(0, msg.GetUpdatedCount());
    EXPECT_EQ(0, msg.GetFirstNewIndex());
    EXPECT_EQ(2, msg.GetNewCount());
    EXPECT_EQ(2, msg.GetHeader().nCount);
    EXPECT_STREQ("0012345", msg.GetHeader().szKey2);

    Store(2, "C");
    ASSERT_TRUE(msg.UpdateData(1, 2));
    EXPECT_EQ(1, msg.GetUpdatedCount());
    EXPECT_TRUE(msg.IsIndexUpdated(1));
    EXPECT_FALSE(msg.IsIndexUpdated(0));
    EXPECT_EQ("C", msg.GetLine(1));
    EXPECT_EQ("A", msg.GetLine(0));

    // Beyond the stream's count: nothing done.
    EXPECT_FALSE(msg.UpdateData(2, 2));
    EXPECT_FALSE(msg.UpdateData(3, 1));
    EXPECT_EQ(2, msg.GetLineCount());
    EXPECT_TRUE(msg.IsIndexUpdated(1));
    EXPECT_EQ(2, msg.GetServiceIndex());
    // The same records again: nothing stored, none listed.
    EXPECT_FALSE(msg.UpdateData(1, 2));
    // A false result can mean two things. A range beyond the stream leaves the marks as they were,
    // while a valid range without changes empties the updated list.
    EXPECT_EQ(0, msg.GetUpdatedCount());
    EXPECT_EQ("C", msg.GetLine(1));

    msg.MarkAllUpdated();
    EXPECT_TRUE(msg.IsIndexUpdated(0) && msg.IsIndexUpdated(1));
    EXPECT_EQ(2, msg.GetNewCount());
    msg.Clear();
    EXPECT_EQ(0, msg.GetLineCount());
    EXPECT_EQ(0, msg.GetUpdatedCount());
    EXPECT_EQ(0, msg.GetNewCount());

    msg.Unsubscribe();
    EXPECT_FALSE(msg.IsSubscribed());
    EXPECT_EQ(nullptr, KNGetMsgSymbol("R1", "0012345"));
    EXPECT_FALSE(msg.UpdateData(1, 1));
}

TEST_F(MsgSymbolStreamTest, ALaterUpdateGrowsTheRecordsAndKeepsEarlierOnes)
{
    CMsgSymbol msg("R1", "0012345");
    ASSERT_TRUE(msg.Subscribe());
    for (int i = 1; i <= 3; ++i)
        Store(i, "x");
    // Record 3 alone: entries 1 and 2 stay empty.
    ASSERT_TRUE(msg.UpdateData(3, 1));
    EXPECT_EQ(3, msg.GetLineCount());
    EXPECT_EQ("", msg.GetLine(0));
    EXPECT_EQ("x", msg.GetLine(2));
    EXPECT_EQ(2, msg.GetFirstNewIndex());
    EXPECT_EQ(1, msg.GetNewCount());
    msg.Unsubscribe();
}

TEST(MsgSymbolKeys, ASubscriptionNeedsBothKeys)
{
    CMsgSymbol noAccount("R1", "");
    EXPECT_FALSE(noAccount.Subscribe());
    CMsgSymbol none;
    EXPECT_FALSE(none.Subscribe());
    EXPECT_EQ(0, none.GetRefCount());
    EXPECT_EQ(0, none.ReleaseRef());     // not below 0
    EXPECT_EQ(1, none.AddRef());
    none.SetAccountLabel("Mine");
    EXPECT_EQ("Mine", none.GetAccountLabel());
}

} // namespace
