// The trading test program's replaced operator new and delete, with allocation failure on
// demand, and the reserved-order row built under a failure at each of its allocations.
#include <windows.h>

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>
#include <Order.h>

#include "OvtRecItems.h"
#include "StockTLRQueryRec.h"

namespace {

// While watching a thread, every block allocated there is kept until freed, and the n-th
// allocation from the arming on fails.
struct RowAllocWatch
{
    volatile DWORD dwThread = 0;
    int nFailAt = 0;
    int nCount = 0;
    bool bFailed = false;
    void* live[4096] = {};
    int nLive = 0;
    bool bOverflow = false;
};
RowAllocWatch g_rowAlloc;

bool Watched()
{
    return g_rowAlloc.dwThread != 0 && g_rowAlloc.dwThread == ::GetCurrentThreadId();
}

void* RowAllocate(size_t n, bool bThrow)
{
    if (Watched())
    {
        ++g_rowAlloc.nCount;
        if (g_rowAlloc.nFailAt > 0 && g_rowAlloc.nCount == g_rowAlloc.nFailAt)
        {
            g_rowAlloc.bFailed = true;
            if (bThrow)
                throw std::bad_alloc();
            return NULL;
        }
    }
    void* p = malloc(n != 0 ? n : 1);
    if (p == NULL)
    {
        if (bThrow)
            throw std::bad_alloc();
        return NULL;
    }
    if (Watched())
    {
        if (g_rowAlloc.nLive < (int)(sizeof(g_rowAlloc.live) / sizeof(g_rowAlloc.live[0])))
            g_rowAlloc.live[g_rowAlloc.nLive++] = p;
        else
            g_rowAlloc.bOverflow = true;
    }
    return p;
}

void RowRelease(void* p)
{
    if (p == NULL)
        return;
    if (Watched())
    {
        for (int i = 0; i < g_rowAlloc.nLive; ++i)
        {
            if (g_rowAlloc.live[i] == p)
            {
                g_rowAlloc.live[i] = g_rowAlloc.live[--g_rowAlloc.nLive];
                break;
            }
        }
    }
    free(p);
}

// Watches this thread's blocks from now on; FailAt arms the failure counted from that call.
class CRowAllocWatch
{
public:
    CRowAllocWatch()
    {
        g_rowAlloc.nFailAt = 0;
        g_rowAlloc.nCount = 0;
        g_rowAlloc.bFailed = false;
        g_rowAlloc.nLive = 0;
        g_rowAlloc.bOverflow = false;
        g_rowAlloc.dwThread = ::GetCurrentThreadId();
    }
    ~CRowAllocWatch() { g_rowAlloc.dwThread = 0; }
    void FailAt(int n)
    {
        g_rowAlloc.nCount = 0;
        g_rowAlloc.nFailAt = n;
    }
    // Ends the watch: whether the armed allocation failed.
    bool Stop()
    {
        g_rowAlloc.dwThread = 0;
        return g_rowAlloc.bFailed;
    }
    int GetLive() const { return g_rowAlloc.nLive; }
    bool HasOverflowed() const { return g_rowAlloc.bOverflow; }
};

} // namespace

void* operator new(size_t n) { return RowAllocate(n, true); }
void* operator new[](size_t n) { return RowAllocate(n, true); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return RowAllocate(n, false); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return RowAllocate(n, false); }
void operator delete(void* p) noexcept { RowRelease(p); }
void operator delete[](void* p) noexcept { RowRelease(p); }
void operator delete(void* p, size_t) noexcept { RowRelease(p); }
void operator delete[](void* p, size_t) noexcept { RowRelease(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { RowRelease(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { RowRelease(p); }

TEST(TLRQueryNextRecAlloc, AFailureAtEachAllocationReleasesButtonsAndOrder)
{
    const long nOrders = COrder::GetLiveCount();
    bool bBuilt = false;
    int nFailures = 0;
    for (int n = 1; n < 500 && !bBuilt; ++n)
    {
        int nItems = -1;
        bool bThrown = false;
        bool bFailed = false;
        int nLive = -1;
        bool bOverflow = false;
        {
            CRowAllocWatch watch;
            std::unique_ptr<COrder> pOrder(new COrder);
            pOrder->nDealKind = 4;
            pOrder->cSide = 'B';
            pOrder->nPriceType = 5;
            pOrder->tOrder = 1800000000;
            pOrder->dPrice = 12.5;
            pOrder->nPriceDecimals = 2;
            pOrder->strSymbolID = "AAPL.US";
            pOrder->strSymbolName = "蘋果";
            pOrder->strMarketName = "美股";
            pOrder->strNetworkNo = "N1";
            pOrder->strStatusText = "預約中";
            pOrder->nStatusCode = 2;
            CRecButtonsPtr pButtons(new CPtrArray);
            pButtons->Add(new OVT_REC_BUTTON{6901, 6, TRUE, FALSE, CRect()});
            pButtons->Add(new OVT_REC_BUTTON{6902, 2, TRUE, FALSE, CRect()});
            watch.FailAt(n);
            try
            {
                CStockTLRQueryNextRec row(1, std::move(pButtons), std::move(pOrder), 1);
                nItems = row.GetItemCount();
            }
            catch (const std::bad_alloc&)
            {
                bThrown = true;
            }
            bFailed = watch.Stop();
            nLive = watch.GetLive();
            bOverflow = watch.HasOverflowed();
        }
        ASSERT_FALSE(bOverflow);
        EXPECT_EQ(bFailed, bThrown) << n;
        EXPECT_EQ(0, nLive) << "blocks left after a failure at allocation " << n;
        EXPECT_EQ(nOrders, COrder::GetLiveCount()) << n;
        if (bThrown)
            ++nFailures;
        else
        {
            bBuilt = true;
            EXPECT_EQ(12, nItems);
        }
    }
    EXPECT_TRUE(bBuilt);
    EXPECT_GE(nFailures, 12);   // at least one failure per cell
}
