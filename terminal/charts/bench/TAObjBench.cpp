// Time of one trade tick through a tick chart's engine: a chart of 20,000 stored ticks opened on
// the day before, then 1,000 new ticks of the next day, each taken by the stock data object and
// then built (UpdateRealtimeBars) and merged into the window (MergeRealtimeBars). Only the two
// engine calls are timed; prints the median per update.
//   ovktaobj_bench.exe [updates]
#include "BenchProgram.h"
#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"
#include "TAObj.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
CBenchProgram theApp("ovktaobj_bench");

const char* const kTAObjBenchID = "2330";

INT32 TAObjBenchTime(INT32 nDate)
{
    struct tm tmv = {};
    tmv.tm_year = nDate / 10000 - 1900;
    tmv.tm_mon = nDate / 100 % 100 - 1;
    tmv.tm_mday = nDate % 100;
    tmv.tm_hour = 23;
    tmv.tm_min = 59;
    tmv.tm_sec = 59;
    tmv.tm_isdst = -1;
    return (INT32)mktime(&tmv);
}

void TAObjBenchQuote(CScriptedStockFeed& feed, INT32 nDate)
{
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nTradingDate = TAObjBenchTime(nDate);
    h.p.nOpen = h.p.nHigh = h.p.nLow = h.p.nPreClose = 10000;
    h.cState = 'T';
    h.nTotalVolume = 100000;
    h.nLotSize = 1;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[kTAObjBenchID] = std::vector<BYTE>(p, p + sizeof(h));
}

void TAObjBenchTrade(CScriptedStockFeed& feed, int i)
{
    feed.Add(kTAObjBenchID, 1, 1, TradeTick(9 * 3600 + i % 16000, 10000 + (i * 7) % 101 - 50, 1 + i % 9, 'B'));
}

} // namespace

int main(int argc, char** argv)
{
    const int nUpdates = theApp.Start(argc, argv, 1000);
    const int nBars = 20000;
    CScriptedStockFeed feed;
    CStockFeed* pOld = ovStockSetFeed(&feed);
    CScriptedStockFeed::Symbol& s = feed.symbols[kTAObjBenchID];
    s.nSymbolType = 1;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    feed.AddList(kTAObjBenchID, 1, 1, (int)sizeof(ScriptedTradeTick));
    feed.symbols[kTAObjBenchID].lists[1].bytes.reserve((size_t)(nBars + nUpdates) * sizeof(ScriptedTradeTick));
    for (int i = 0; i < nBars; ++i)
        TAObjBenchTrade(feed, i);
    TAObjBenchQuote(feed, 20170630);

    CStockKey* pKey = new CStockKey;
    int nResult = 1;
    CTAObj obj;
    if (pKey->Setup(kTAObjBenchID, 0, NULL, "bench") && pKey->UpdateQuote() &&
        obj.PrepareData(NULL, pKey, 1, nBars, TRUE) && obj.LoadHistory(pKey, 1, nBars, nBars, 0, 0, FALSE)) {
        // The next day begins; its ticks follow the stored ones.
        TAObjBenchQuote(feed, 20170703);
        pKey->UpdateQuote();
        const std::vector<BYTE> payload = ScriptedEventPayload(kTAObjBenchID, {1});
        CBenchRuns runs("UpdateRealtimeBars + MergeRealtimeBars, tick chart of 20,000 bars", "us per update",
                        BENCH_US, 1);
        runs.Quiet().Counting("updates");
        int nMerged = 0;
        for (int u = 0; u < nUpdates; ++u) {
            TAObjBenchTrade(feed, nBars + u);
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
