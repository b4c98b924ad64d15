// Time of one trade through the point-and-figure chart's live merge: a day chart of 5,000 stored
// bars (all read, the box 0.5 % of the newest close), then new trades of the day, each taken by
// the stock data object and replayed onto the columns (COXChartData::UpdateLive). Only the merge
// is timed; prints the median per update.
//   ovkoxchart_bench.exe [updates]
#include "BenchProgram.h"
#include "KChartModeData.h"
#include "OXChartData.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
CBenchProgram theApp("ovkoxchart_bench");

const char* const kOXBenchID = "2330";
const int kBars = 5000;

// Day bars up to the day before nLastDate: a walk of +-1.5 % steps around 100.00.
std::vector<OVServiceBar> WalkBars(INT32 nLastDate)
{
    std::vector<OVServiceBar> bars;
    INT32 nClose = 10000;
    for (int i = 0; i < kBars; ++i)
    {
        const int nStep = (i * 37 + i / 7 * 11) % 31 - 15;
        nClose = std::max<INT32>(2000, nClose + nClose * nStep / 1000);
        OVServiceBar b = {};
        b.nDate = ScriptedAddDays(nLastDate, i - kBars);
        b.nOpen = nClose;
        b.nHigh = nClose + nClose / 200;
        b.nLow = nClose - nClose / 200;
        b.nClose = nClose;
        b.nVolume = 1000 + i % 100;
        bars.push_back(b);
    }
    return bars;
}

} // namespace

int main(int argc, char** argv)
{
    const int nUpdates = theApp.Start(argc, argv, 1000);
    const INT32 nToday = 20240610;
    CTickChartBenchFeed feed(kOXBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    feed.ReserveTrades((size_t)nUpdates + 1);
    feed.hist[std::make_pair(std::string(kOXBenchID), 8)] = WalkBars(nToday);
    feed.histAck[std::make_pair(std::string(kOXBenchID), 8)] = ScriptedAddDays(nToday, -1);
    feed.Quote(nToday);

    CStockKey* pKey = new CStockKey;
    CKChartModeData mode;
    mode.SetFreq(8);
    COXChartData data;
    int nResult = 1;
    // A window as wide as every column, so that all the history is read.
    if (pKey->Setup(kOXBenchID, 0, NULL, "bench") && pKey->UpdateQuote() && data.Load(&mode, pKey, kBars))
    {
        const std::vector<BYTE> payload = ScriptedEventPayload(kOXBenchID, {1});
        CBenchRuns runs("COXChartData::UpdateLive, day chart of 5,000 bars", "us per update", BENCH_US, 1);
        runs.Quiet().Counting("updates");
        int nMerged = 0;
        for (int u = 0; u < nUpdates; ++u)
        {
            feed.Trade(u);
            pKey->KNSDataNotify(5, (LPARAM)payload.data());
            pKey->UpdateQuote();
            runs.Time([&] {
                if (data.UpdateLive(&mode, pKey, kBars))
                    ++nMerged;
            });
        }
        printf("%d bars stored, %d columns, box %d; merged %d of %d updates\n", data.GetStoredCount(),
               data.GetColumnCount(), (int)data.GetBoxSize(), nMerged, nUpdates);
        runs.Print();
        nResult = nMerged == nUpdates && data.GetStoredCount() == kBars ? 0 : 1;
    }
    else
    {
        printf("the chart could not be opened\n");
    }
    delete pKey;
    ovStockSetFeed(pOld);
    return nResult;
}
