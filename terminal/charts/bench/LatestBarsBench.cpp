// Time of the K-line pane's latest bars after one trade: a symbol with 20,000 trades today and a
// stored day, week and minute history; after each new trade the stock data object takes it and
// the pane's record is built at the tick, one-minute, day and week frequencies. Only the build is
// timed; prints the median per trade for each frequency.
//   ovklatestbars_bench.exe [trades]
#include "BenchProgram.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <vector>

namespace {
CBenchProgram theApp("ovklatestbars_bench");

const char* const kLatestBenchID = "2330";

std::vector<OVServiceBar> LatestBenchBars(INT32 nFirstDate, int n, INT32 nTime)
{
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < n; ++i)
    {
        OVServiceBar b = {};
        b.nDate = nFirstDate + i % 28;
        b.nTime = nTime;
        b.nOpen = b.nHigh = b.nLow = b.nClose = 10000 + i % 50;
        b.nVolume = 1000;
        bars.push_back(b);
    }
    return bars;
}

} // namespace

int main(int argc, char** argv)
{
    const int nTrades = theApp.Start(argc, argv, 1000);
    const int nStored = 20000;
    CTickChartBenchFeed feed(kLatestBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    feed.ReserveTrades((size_t)(nStored + nTrades));
    feed.TradesAndQuote(nStored, 20170703);
    feed.symbols[kLatestBenchID].nSession0 = 9001330;
    feed.hist[{kLatestBenchID, 2}] = LatestBenchBars(20170601, 500, 132900);
    feed.hist[{kLatestBenchID, 8}] = LatestBenchBars(20170601, 500, 0);
    feed.hist[{kLatestBenchID, 9}] = LatestBenchBars(20170601, 500, 0);
    feed.histAck[{kLatestBenchID, 8}] = 20170630;
    feed.histAck[{kLatestBenchID, 9}] = 20170630;

    int nResult = 1;
    CStockKey key;
    if (key.Setup(kLatestBenchID, 0, NULL, "bench") && key.UpdateQuote() && key.UpdateTick(1, 0, 0))
    {
        const std::vector<BYTE> payload = ScriptedEventPayload(kLatestBenchID, {1});
        const int freqs[4] = {1, 2, 8, 9};
        const char* const names[4] = {"latest bars, tick chart", "latest bars, 1-minute chart", "latest bars, day chart",
                                      "latest bars, week chart"};
        CKChartModeData modes[4];
        std::vector<CBenchRuns*> runs;
        for (int f = 0; f < 4; ++f)
        {
            modes[f].SetFreq(freqs[f]);
            runs.push_back(new CBenchRuns(names[f], "us per trade", BENCH_US, 1));
            runs.back()->Quiet().Counting("trades");
        }
        int nBuilt = 0;
        KChartLatestBars record;
        for (int t = 0; t < nTrades; ++t)
        {
            feed.Trade(nStored + t);
            key.KNSDataNotify(5, (LPARAM)payload.data());
            key.UpdateQuote();
            for (int f = 0; f < 4; ++f)
                runs[f]->Time([&] { nBuilt += CKChartPaneWnd::BuildLatestBars(&key, &modes[f], &record, -1); });
        }
        printf("built %d of %d records; newest week bar %d close %d\n", nBuilt, 4 * nTrades, (int)record.bar[2].nDate,
               (int)record.bar[2].nClose);
        for (CBenchRuns* p : runs)
        {
            p->Print();
            delete p;
        }
        nResult = nBuilt == 4 * nTrades ? 0 : 1;
    }
    else
    {
        printf("the symbol could not be set up\n");
    }
    ovStockSetFeed(pOld);
    return nResult;
}
