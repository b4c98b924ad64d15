/*
 * Checks a queue of trade records and its two lists. An added trade becomes a record of its own in
 * both: TakeNewest empties Pending from the newest record on, while Recent keeps its records when
 * they are taken. RemoveSymbol clears a symbol out of both. Where the tests fill the lists by hand
 * they push at the front, because the head is the newest end.
 */
#include "TSTradeQueue.h"

#include <gtest/gtest.h>

namespace {

CTSTradeRecord Rec(int nItem, const char* pszID, int nPrice)
{
    CTSTradeRecord rec;
    rec.m_nItem = nItem;
    rec.m_strTime = "09:01:02";
    rec.m_strName = pszID;
    rec.m_strPrice.Format("%d", nPrice);
    rec.m_strChange = "--";
    rec.m_nPrice = nPrice;
    rec.m_nChange = nPrice - 100;
    rec.m_nUpLimit = 110;
    rec.m_nDownLimit = 90;
    rec.m_nSymbolType = 1;
    rec.m_strSymbolID = pszID;
    return rec;
}

// A field added to the record has to be added here too, or a copy that loses it would go
// unnoticed.
void ExpectSame(const CTSTradeRecord& a, const CTSTradeRecord& b)
{
    EXPECT_EQ(a.m_nItem, b.m_nItem);
    EXPECT_EQ(a.m_strTime, b.m_strTime);
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_strPrice, b.m_strPrice);
    EXPECT_EQ(a.m_strChange, b.m_strChange);
    EXPECT_EQ(a.m_nPrice, b.m_nPrice);
    EXPECT_EQ(a.m_nChange, b.m_nChange);
    EXPECT_EQ(a.m_nUpLimit, b.m_nUpLimit);
    EXPECT_EQ(a.m_nDownLimit, b.m_nDownLimit);
    EXPECT_EQ(a.m_nSymbolType, b.m_nSymbolType);
    EXPECT_EQ(a.m_strSymbolID, b.m_strSymbolID);
}

TEST(TSTradeQueue, StartsEmptyWithCapacityTen)
{
    CTSTradeQueue queue;
    EXPECT_TRUE(queue.Pending().empty());
    EXPECT_TRUE(queue.Recent().empty());
    EXPECT_EQ(10, queue.GetCapacity());
    EXPECT_EQ(nullptr, queue.GetSource());
}

TEST(TSTradeQueue, PendingRecordsComeOutNewestFirstAndRecentStays)
{
    CTSTradeQueue queue;
    // Newest at the head: 2330 traded last.
    queue.Pending().push_front(Rec(0, "1101", 101));
    queue.Pending().push_front(Rec(1, "2317", 102));
    queue.Pending().push_front(Rec(2, "2330", 103));
    queue.Recent().push_front(Rec(5, "2002", 99));
    queue.Recent().push_front(Rec(6, "2412", 98));

    const char* order[] = {"2330", "2317", "1101"};
    CTSTradeRecord rec;
    for (const char* pszID : order)
    {
        // The result tells whether a record was taken, 1 or 0; with 0 the argument is left
        // untouched.
        ASSERT_EQ(1, queue.TakeNewest(rec));
        EXPECT_EQ(CString(pszID), rec.m_strSymbolID);
    }
    ExpectSame(Rec(0, "1101", 101), rec);
    EXPECT_TRUE(queue.Pending().empty());

    // A fourth take finds nothing: the record given and the recent list stay as they were.
    const CTSTradeRecord before = rec;
    EXPECT_EQ(0, queue.TakeNewest(rec));
    ExpectSame(before, rec);
    ASSERT_EQ(2u, queue.Recent().size());
    ExpectSame(Rec(6, "2412", 98), queue.Recent()[0]);
    ExpectSame(Rec(5, "2002", 99), queue.Recent()[1]);
}

TEST(TSTradeQueue, EveryTradeOfASymbolIsARecordOfItsOwn)
{
    CTSTradeQueue queue;
    // No source is set and no trade values are given, yet each call makes a record carrying its
    // item index.
    queue.AddTrade(4, nullptr, 0);
    queue.AddTrade(2, nullptr, 0);
    queue.AddTrade(4, nullptr, 0);
    ASSERT_EQ(3u, queue.Pending().size());
    ASSERT_EQ(3u, queue.Recent().size());
    // 4, 2, 4 reads the same from either end, so this checks that the second trade of symbol 4 is
    // not merged into the first.
    const int expected[] = {4, 2, 4};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(expected[i], queue.Pending()[i].m_nItem);
        EXPECT_EQ(expected[i], queue.Recent()[i].m_nItem);
    }
    // Dropping the symbol takes all its records.
    queue.RemoveSymbol(4);
    ASSERT_EQ(1u, queue.Pending().size());
    EXPECT_EQ(2, queue.Pending()[0].m_nItem);
    ASSERT_EQ(1u, queue.Recent().size());
}

TEST(TSTradeQueue, AssignmentCopiesEveryField)
{
    CTSTradeRecord target = Rec(3, "2603", 50);
    const CTSTradeRecord source = Rec(7, "2882", 120);
    CTSTradeRecord& result = (target = source);
    // The assignment has to return the target itself, so that assignments can be chained.
    EXPECT_EQ(&target, &result);
    ExpectSame(source, target);
}

} // namespace
