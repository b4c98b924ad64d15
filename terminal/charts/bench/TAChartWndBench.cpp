// Time of one trade through a K-line pane showing the newest bar: the pane's data notification
// (the stock object takes the trade, the latest bars are built, the chart merges the new bar,
// recalculates its indicators and invalidates what changed) up to the end of the chart's repaint.
// A page of one K-line pane (1000 x 640) on a symbol with 5,000 stored trades today and 800 days,
// at the tick and at the day frequency, with the default indicators (volume, MACD, KD and four averages). Prints the
// median per trade for each frequency.
//   ovktachart_bench.exe [trades]
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "ChartPaneBenchStage.h"
#include "KNProxyApi.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "TAChartWnd.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <vector>

namespace {
CBenchProgram theApp("ovktachart_bench");

const char* const kChartBenchID = "2330";

// One frequency's figure: the page opened on the symbol, then nTrades trades through the pane.
bool RunFrequency(CTickChartBenchFeed& feed, int nFreq, int nTrades, int& nNext, const char* pszWhat)
{
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    if (!host.CreateHost(1000, 640))
        return false;
    MakeColumnsPage(page, 1000, 640, std::vector<int>(1, 10));
    CKChartModeData* pMode = dynamic_cast<CKChartModeData*>(page.m_pPanes[0]->GetModeData(10));
    if (pMode == NULL)
        return false;
    pMode->SetFreq(nFreq);
    pMode->SetActiveSymbol(kChartBenchID, TRUE, TRUE);
    view.CreateIn(&host, &page);
    CChartPaneBenchStage::Pump();
    CKChartPaneWnd* pPane = dynamic_cast<CKChartPaneWnd*>(view.GetCellFrame(0)->GetPane());
    CTAChartWnd* pChart = pPane != NULL ? dynamic_cast<CTAChartWnd*>(pPane->GetChartWnd()) : NULL;
    if (pChart == NULL || pPane->GetStockKey() == NULL)
    {
        printf("%s: the chart could not be opened\n", pszWhat);
        return false;
    }
    const std::vector<BYTE> payload = ScriptedEventPayload(kChartBenchID, {1});
    CBenchRuns runs(pszWhat, "ms per trade", BENCH_MS, 3);
    runs.Quiet().Counting("trades").FlushGdi();
    int nFollowed = 0;
    for (int u = 0; u < nTrades; ++u)
    {
        feed.Trade(nNext++);
        runs.Time([&] {
            pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)payload.data());
            pChart->UpdateWindow();
        });
        if (pChart->GetEnd() >= pChart->GetEngine().GetTotalCount() - 1)
            ++nFollowed;
    }
    printf("%s: %d bars, %d shown; the newest bar shown after %d of %d trades\n", pszWhat,
           pChart->GetEngine().GetTotalCount(), pChart->GetVisible(), nFollowed, nTrades);
    runs.Print();
    host.DestroyWindow();
    CChartPaneBenchStage::Pump();
    return nFollowed == nTrades;
}

} // namespace

int main(int argc, char** argv)
{
    const int nTrades = theApp.Start(argc, argv, 300);
    const int nStored = 5000;
    CTickChartBenchFeed feed(kChartBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    feed.ReserveTrades((size_t)(nStored + 2 * nTrades));
    feed.TradesAndQuote(nStored, 20170703);
    feed.symbols[kChartBenchID].nSession0 = 9001330;
    // The stored tick history holds the day's trades so far.
    std::vector<OVServiceBar> ticks(nStored);
    for (int i = 0; i < nStored; ++i)
    {
        ticks[i].nDate = 20170703;
        ticks[i].nTime = 90000 + i;
        ticks[i].nOpen = ticks[i].nHigh = ticks[i].nLow = ticks[i].nClose = 10000;
        ticks[i].nVolume = 1;
    }
    feed.hist[{kChartBenchID, 1}] = ticks;
    feed.histAck[{kChartBenchID, 1}] = 20170703;
    feed.hist[{kChartBenchID, 8}] = CChartPaneBenchStage::Days(20170703, 800, 10000);
    feed.histAck[{kChartBenchID, 8}] = 20170630;

    CChartPaneBenchStage stage;
    stage.Start();

    int nNext = nStored;
    const bool bTick = RunFrequency(feed, 1, nTrades, nNext, "one trade through the pane to the chart's repaint, tick chart");
    const bool bDay = RunFrequency(feed, 8, nTrades, nNext, "one trade through the pane to the chart's repaint, day chart");

    stage.Stop();
    ovStockSetFeed(pOld);
    return bTick && bDay ? 0 : 1;
}
