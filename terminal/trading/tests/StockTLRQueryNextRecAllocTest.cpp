// The reserved-order row built under an allocation failure at each of its allocations: the
// buttons and the order it was given are released, nothing is left.
#include <gtest/gtest.h>
#include <Order.h>

#include <new>

#include "OvtRecItems.h"
#include "StockTLRQueryRec.h"
#include "TradingAllocFailure.h"

// The row takes its button list and its order by move, so once the constructor has been entered it
// has to release both, even when it throws partway through its cells.
TEST(TLRQueryNextRecAlloc, AFailureAtEachAllocationReleasesButtonsAndOrder)
{
    const long nOrders = COrder::GetLiveCount();
    bool bBuilt = false;
    int nFailures = 0;
    // Run n makes the nth allocation after the arming fail. The loop ends with the first run that
    // builds a row, and the bound of 500 stops it if no run ever does.
    for (int n = 1; n < 500 && !bBuilt; ++n)
    {
        // The results are copied into locals outside the inner block, so the checks run after the
        // watch, the order and the buttons have gone.
        int nItems = -1;
        bool bThrown = false;
        bool bFailed = false;
        int nLive = -1;
        bool bOverflow = false;
        {
            // The watch starts before the order and the buttons are created, so their blocks count
            // in nLive too.
            CTradingAllocWatch watch;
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
            // Arming comes only now: the setup above cannot fail, and n counts from the first
            // allocation of the row's construction.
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
            // A built row has already been destroyed at the end of the try block, so zero is due
            // on both paths, even with pOrder and pButtons still in scope.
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
