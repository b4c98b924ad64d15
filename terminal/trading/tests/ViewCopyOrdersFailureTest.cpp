// A copy of orders for a send that runs out of memory half-way: the copies made are deleted and
// their entries cleared. The program's operator new can refuse the n-th request of one size
// (TradingAllocFailure.h).
#include "ViewGridOrders.h"

#include <gtest/gtest.h>
#include <Order.h>

#include "TradingAllocFailure.h"

TEST(ViewCopyOrdersFailure, AFailedCopyDeletesTheCopiesMadeAndClearsTheirEntries)
{
    COrder orders[3];
    COrderPtrArray source, target;
    for (COrder& o : orders)
        source.Add(&o);
    const long nLive = COrder::GetLiveCount();
    g_refusedSize = sizeof(COrder);
    g_refuseAfter = 1;   // the second copy cannot be made
    const BOOL bCopied = ViewCopyOrders(source, target);
    g_refuseAfter = -1;
    EXPECT_FALSE(bCopied);
    EXPECT_EQ(nLive, COrder::GetLiveCount());
    ASSERT_EQ(1, (int)target.GetSize());
    EXPECT_EQ(nullptr, target[0]);

    // Without a refusal every order is copied.
    target.RemoveAll();
    EXPECT_TRUE(ViewCopyOrders(source, target));
    EXPECT_EQ(3, (int)target.GetSize());
    EXPECT_EQ(nLive + 3, COrder::GetLiveCount());
    for (INT_PTR i = 0; i < target.GetSize(); ++i)
        delete target[i];
}
