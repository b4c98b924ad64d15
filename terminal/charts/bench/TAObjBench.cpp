// Time of one trade tick through a tick chart's engine: a chart of 20,000 stored ticks opened on
// the day before, then 1,000 new ticks of the next day, each taken by the stock data object and
// then built (UpdateRealtimeBars) and merged into the window (MergeRealtimeBars). Only the two
// engine calls are timed; prints the median per update.
//   ovktaobj_bench.exe [updates]
#include "BenchProgram.h"
#include "TAObj.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <vector>

namespace {
CBenchProgram theApp("ovktaobj_bench");

const char* const kTAObjBenchID = "2330";

} // namespace

int main(int argc, char** argv)
{
    const int nUpdates = theApp.Start(argc, argv, 1000);
    const int nBars = 20000;
    CTickChartBenchFeed feed(kTAObjBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    feed.ReserveTrades((size_t)(nBars + nUpdates));
    feed.TradesAndQuote(nBars, 20170630);

    CStockKey* pKey = new CStockKey;
    int nResult = 1;
    CTAObj obj;
    if (pKey->Setup(kTAObjBenchID, 0, NULL, "bench") && pKey->UpdateQuote() &&
        obj.PrepareData(NULL, pKey, 1, nBars, TRUE) && obj.LoadHistory(pKey, 1, nBars, nBars, 0, 0, FALSE)) {
        // The next day begins; its ticks follow the stored ones.
        feed.Quote(20170703);
        pKey->UpdateQuote();
        const std::vector<BYTE> payload = ScriptedEventPayload(kTAObjBenchID, {1});
        CBenchRuns runs("UpdateRealtimeBars + MergeRealtimeBars, tick chart of 20,000 bars", "us per update",
                        BENCH_US, 1);
        runs.Quiet().Counting("updates");
        int nMerged = 0;
        for (int u = 0; u < nUpdates; ++u) {
            feed.Trade(nBars + u);
            pKey->KNSDataNotify(5, (LPARAM)payload.data());
            pKey->UpdateQuote();
            runs.Time([&] {
                const int nNew = obj.UpdateRealtimeBars(pKey);
                if (obj.MergeRealtimeBars(pKey, nNew, nBars, nBars, 0))
                    ++nMerged;
            });
        }
        const CTADataSeries* pSeries = obj.GetPriceSeries();
        const OVHistData* pWindow = static_cast<const OVHistData*>(pSeries->GetBuffer());
        printf("merged %d of %d updates; newest bar sequence %d, window position %d\n", nMerged, nUpdates,
               pWindow[nBars - 1].nTickSeq, obj.GetRealtimePos());
        runs.Print();
        nResult = nMerged == nUpdates ? 0 : 1;
    } else {
        printf("the chart could not be opened\n");
    }
    delete pKey;
    ovStockSetFeed(pOld);
    return nResult;
}
