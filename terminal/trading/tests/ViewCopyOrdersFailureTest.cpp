// A copy of orders for a send that runs out of memory half-way: the copies made are deleted and
// their entries cleared. The program's allocations go through a replaceable operator new that can
// refuse the n-th request of one size.
#include "ViewGridOrders.h"

#include <gtest/gtest.h>
#include <Order.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_refusedSize{0};
std::atomic<int> g_refuseAfter{-1};   // requests of that size still granted; -1 none refused
} // namespace

void* operator new(std::size_t n)
{
    if (n == g_refusedSize.load() && g_refuseAfter.load() >= 0 && g_refuseAfter.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(n != 0 ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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
