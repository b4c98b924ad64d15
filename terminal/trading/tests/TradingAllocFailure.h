#pragma once
// Allocation failure on demand for the trading test program (its operator new and delete are
// replaced in TradingAllocFailureTest.cpp).
#include <atomic>
#include <cstddef>

// Refuses the n-th request of one size: requests of g_refusedSize still granted in
// g_refuseAfter; -1 refuses none.
extern std::atomic<std::size_t> g_refusedSize;
extern std::atomic<int> g_refuseAfter;

// While it lives, watches this thread's blocks; FailAt(n) makes the n-th allocation from then on
// fail (std::bad_alloc, or null from the nothrow form).
class CTradingAllocWatch
{
public:
    CTradingAllocWatch();
    ~CTradingAllocWatch();
    CTradingAllocWatch(const CTradingAllocWatch&) = delete;
    CTradingAllocWatch& operator=(const CTradingAllocWatch&) = delete;

    void FailAt(int n);
    // Ends the watch: whether the armed allocation failed.
    bool Stop();
    // Blocks allocated on the watched thread and not yet freed.
    int GetLive() const;
    // More live blocks than the watch can keep.
    bool HasOverflowed() const;
};
