#pragma once
// Allocation failure on demand for the charts test program (its operator new is replaced in
// ChartAllocFailureTest.cpp): while armed on a thread, the n-th allocation there fails (null from
// the nothrow form, std::bad_alloc otherwise); with n of 0 none fails.
class CChartAllocFailure
{
public:
    explicit CChartAllocFailure(int nFailAt);
    ~CChartAllocFailure();
    CChartAllocFailure(const CChartAllocFailure&) = delete;
    CChartAllocFailure& operator=(const CChartAllocFailure&) = delete;

    // Whether the armed allocation failed.
    bool HasFailed() const;
    // Allocations seen on the armed thread so far.
    int GetCount() const;
};
