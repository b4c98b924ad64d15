// The charts test program's replaced operator new and delete, with allocation failure on demand.
#include "ChartAllocFailure.h"

#include <windows.h>

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

namespace {

// One global record serves all CChartAllocFailure objects, so a second object replaces the arming
// of the first and its destructor disarms both.
struct ChartAllocWatch
{
    // Zero means not armed.
    volatile DWORD dwThread = 0;
    int nFailAt = 0;
    int nCount = 0;
    bool bFailed = false;
};
ChartAllocWatch g_chartAlloc;

void* ChartAllocate(size_t n, bool bThrow)
{
    if (g_chartAlloc.dwThread != 0 && g_chartAlloc.dwThread == ::GetCurrentThreadId())
    {
        ++g_chartAlloc.nCount;
        // The count starts at 1 and must match exactly, so allocations after the failed one
        // succeed again.
        if (g_chartAlloc.nFailAt > 0 && g_chartAlloc.nCount == g_chartAlloc.nFailAt)
        {
            g_chartAlloc.bFailed = true;
            if (bThrow)
                throw std::bad_alloc();
            return NULL;
        }
    }
    // malloc may return null for size 0, which would look like a failure, so one byte is asked
    // for.
    void* p = malloc(n != 0 ? n : 1);
    if (p == NULL && bThrow)
        throw std::bad_alloc();
    return p;
}

} // namespace

CChartAllocFailure::CChartAllocFailure(int nFailAt)
{
    g_chartAlloc.nFailAt = nFailAt;
    g_chartAlloc.nCount = 0;
    g_chartAlloc.bFailed = false;
    // The thread is set last, so counting starts with the other fields already reset.
    g_chartAlloc.dwThread = ::GetCurrentThreadId();
}

CChartAllocFailure::~CChartAllocFailure()
{
    // The count and the failure flag stay as they are until the next arming.
    g_chartAlloc.dwThread = 0;
}

bool CChartAllocFailure::HasFailed() const
{
    return g_chartAlloc.bFailed;
}

int CChartAllocFailure::GetCount() const
{
    return g_chartAlloc.nCount;
}

void* operator new(size_t n) { return ChartAllocate(n, true); }
void* operator new[](size_t n) { return ChartAllocate(n, true); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return ChartAllocate(n, false); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return ChartAllocate(n, false); }
// Memory comes from malloc in all the forms above, so each delete form must use free.
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }

TEST(ChartAllocFailure, TheArmedAllocationFailsOnlyOnItsThread)
{
    CChartAllocFailure armed(2);
    int* pFirst = new (std::nothrow) int(1);
    int* pSecond = new (std::nothrow) int(2);
    EXPECT_TRUE(pFirst != NULL);
    EXPECT_TRUE(pSecond == NULL);
    EXPECT_TRUE(armed.HasFailed());
    // The throw leaves the block before p is set, and unwinding disarms the watch. The outer
    // object's results are checked before this, since the second arming resets them.
    EXPECT_THROW(
        {
            CChartAllocFailure again(1);
            int* p = new int(3);
            delete p;
        },
        std::bad_alloc);
    delete pFirst;
}
