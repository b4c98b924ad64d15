// The trading test program's replaced operator new and delete, with allocation failure on demand
// (TradingAllocFailure.h), and the watch's own checks.
#include "TradingAllocFailure.h"

#include <windows.h>

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

std::atomic<std::size_t> g_refusedSize{0};
// Counts down in Allocate on whichever thread asks, with or without a watch, hence the atomics.
std::atomic<int> g_refuseAfter{-1};

namespace {

// One state for the whole program, so watches do not nest: a second constructor clears the counts
// of the first.
struct TradingAllocState
{
    // 0 means no watch is running; Windows gives no thread the ID 0.
    volatile DWORD dwThread = 0;
    int nFailAt = 0;
    int nCount = 0;
    bool bFailed = false;
    // A fixed array, because a growing container would call operator new from inside operator new.
    void* live[4096] = {};
    int nLive = 0;
    bool bOverflow = false;
};
TradingAllocState g_alloc;

// Other threads' blocks are neither counted nor recorded, so the operators change the counters on
// one thread only, without a lock.
bool Watched()
{
    return g_alloc.dwThread != 0 && g_alloc.dwThread == ::GetCurrentThreadId();
}

void* Allocate(std::size_t n, bool bThrow)
{
    // fetch_sub returns the value before the decrement. Starting from 1, the first request of this
    // size gets 1 and is granted, the second gets 0 and is refused, and the count rests at -1,
    // which lets later ones through.
    if (n == g_refusedSize.load() && g_refuseAfter.load() >= 0 && g_refuseAfter.fetch_sub(1) == 0)
    {
        if (bThrow)
            throw std::bad_alloc();
        return NULL;
    }
    if (Watched())
    {
        ++g_alloc.nCount;
        // Equality makes exactly one allocation fail; those after it pass again.
        if (g_alloc.nFailAt > 0 && g_alloc.nCount == g_alloc.nFailAt)
        {
            g_alloc.bFailed = true;
            if (bThrow)
                throw std::bad_alloc();
            return NULL;
        }
    }
    // operator new must return a usable pointer even for size 0, where malloc may return null.
    void* p = std::malloc(n != 0 ? n : 1);
    if (p == NULL)
    {
        if (bThrow)
            throw std::bad_alloc();
        return NULL;
    }
    if (Watched())
    {
        // When the list is full the block is still handed out but not recorded, so GetLive is then
        // too low.
        if (g_alloc.nLive < (int)(sizeof(g_alloc.live) / sizeof(g_alloc.live[0])))
            g_alloc.live[g_alloc.nLive++] = p;
        else
            g_alloc.bOverflow = true;
    }
    return p;
}

void Release(void* p)
{
    if (p == NULL)
        return;
    if (Watched())
    {
        for (int i = 0; i < g_alloc.nLive; ++i)
        {
            if (g_alloc.live[i] == p)
            {
                // The last entry fills the gap, as order does not matter: releasing a from {a, b,
                // c} leaves {c, b}. A block not in the list is just freed.
                g_alloc.live[i] = g_alloc.live[--g_alloc.nLive];
                break;
            }
        }
    }
    std::free(p);
}

} // namespace

CTradingAllocWatch::CTradingAllocWatch()
{
    g_alloc.nFailAt = 0;
    g_alloc.nCount = 0;
    g_alloc.bFailed = false;
    g_alloc.nLive = 0;
    g_alloc.bOverflow = false;
    // Set last, so nothing is counted before the other fields are cleared.
    g_alloc.dwThread = ::GetCurrentThreadId();
}

CTradingAllocWatch::~CTradingAllocWatch()
{
    g_alloc.dwThread = 0;
}

// Counting restarts at 1 with the next allocation, while the live list is kept.
void CTradingAllocWatch::FailAt(int n)
{
    g_alloc.nCount = 0;
    g_alloc.nFailAt = n;
}

bool CTradingAllocWatch::Stop()
{
    // Frees after this no longer shorten the list, so GetLive keeps its last value.
    g_alloc.dwThread = 0;
    return g_alloc.bFailed;
}

int CTradingAllocWatch::GetLive() const
{
    return g_alloc.nLive;
}

bool CTradingAllocWatch::HasOverflowed() const
{
    return g_alloc.bOverflow;
}

// The whole family is replaced together, so each block comes from malloc and goes back through
// free.
void* operator new(std::size_t n) { return Allocate(n, true); }
void* operator new[](std::size_t n) { return Allocate(n, true); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, false); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, false); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

TEST(TradingAllocFailure, TheArmedAllocationFailsAndLiveBlocksAreKept)
{
    CTradingAllocWatch watch;
    int* pKept = new int(1);
    watch.FailAt(2);
    int* pFirst = new int(2);
    bool bThrown = false;
    try
    {
        int* pSecond = new int(3);
        delete pSecond;
    }
    catch (const std::bad_alloc&)
    {
        bThrown = true;
    }
    int* pNull = new (std::nothrow) int(4);   // the third goes through again
    // Read into locals and checked after Stop, since the test macros may allocate on this thread
    // too. The three live blocks are pKept, pFirst and pNull.
    const int nLive = watch.GetLive();
    delete pFirst;
    delete pKept;
    delete pNull;
    const bool bFailed = watch.Stop();
    EXPECT_TRUE(bThrown);
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(3, nLive);
    EXPECT_FALSE(watch.HasOverflowed());
}
