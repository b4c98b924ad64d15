// Time of one trade through a K-line pane showing the two-axis chart at the newest bar: the pane's
// data notification (the stock object takes the trade, the latest bars are built, both engines
// take today's bars, the compared symbol is refilled and matched, both ranges rescaled and what
// changed invalidated) up to the end of the chart's repaint. A page of one K-line pane
// (1000 x 640) on a symbol with 5,000 stored trades today and 800 days against an index of 800
// days, at the day frequency. Prints the median per trade.
//   ovkduelchart_bench.exe [trades]
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "ChartPaneBenchStage.h"
#include "KNProxyApi.h"
#include "DuelChartWnd.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <vector>

namespace {
CBenchProgram theApp("ovkduelchart_bench");

const char* const kBenchID = "2330";
const char* const kIndexID = "TSE";

} // namespace

int main(int argc, char** argv)
{
    const int nTrades = theApp.Start(argc, argv, 300);
    const int nStored = 5000;
    CTickChartBenchFeed feed(kBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    feed.ReserveTrades((size_t)(nStored + nTrades));
    feed.TradesAndQuote(nStored, 20170703);
    feed.symbols[kBenchID].nSession0 = 9001330;
    feed.hist[{kBenchID, 8}] = CChartPaneBenchStage::Days(20170703, 800, 10000);
    feed.histAck[{kBenchID, 8}] = 20170630;
    CScriptedStockFeed::Symbol& s = feed.symbols[kIndexID];
    s.nSymbolType = 2;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    feed.AddList(kIndexID, 1, 1, (int)sizeof(ScriptedTradeTick));
    feed.hist[{kIndexID, 8}] = CChartPaneBenchStage::Days(20170703, 800, 900000);
    feed.histAck[{kIndexID, 8}] = 20170630;

    CChartPaneBenchStage stage;
    stage.Start();

    bool bOK = false;
    {
        CTestMainFrame host;
        CTestPageViewWnd view;
        CPageRecord page;
        if (host.CreateHost(1000, 640))
        {
            MakeColumnsPage(page, 1000, 640, std::vector<int>(1, 10));
            CKChartModeData* pMode = dynamic_cast<CKChartModeData*>(page.m_pPanes[0]->GetModeData(10));
            if (pMode != NULL)
            {
                pMode->SetFreq(8);
                pMode->SetChartTypeAll(4);
                pMode->SetCompareSymbolAll(kIndexID);
                pMode->SetActiveSymbol(kBenchID, TRUE, TRUE);
                view.CreateIn(&host, &page);
                CChartPaneBenchStage::Pump();
            }
            CKChartPaneWnd* pPane = view.m_hWnd != NULL && view.GetCellFrame(0) != NULL
                                        ? dynamic_cast<CKChartPaneWnd*>(view.GetCellFrame(0)->GetPane())
                                        : NULL;
            CDuelChartWnd* pChart = pPane != NULL ? dynamic_cast<CDuelChartWnd*>(pPane->GetChartWnd()) : NULL;
            if (pChart == NULL || !pChart->HasCompareLine() || pChart->GetTimeLine().empty())
                printf("the two-axis chart could not be opened\n");
            else
            {
                const std::vector<BYTE> payload = ScriptedEventPayload(kBenchID, {1});
                CBenchRuns runs("one trade through the pane to the two-axis chart's repaint, day chart",
                                "ms per trade", BENCH_MS, 3);
                runs.Quiet().Counting("trades").FlushGdi();
                int nFollowed = 0;
                for (int u = 0; u < nTrades; ++u)
                {
                    feed.Trade(nStored + u);
                    runs.Time([&] {
                        pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)payload.data());
                        pChart->UpdateWindow();
                    });
                    if (pChart->GetLast() >= pChart->GetMainEngine().GetTotalCount() - 1)
                        ++nFollowed;
                }
                printf("%d bars, %d shown; the newest bar shown after %d of %d trades\n",
                       pChart->GetMainEngine().GetTotalCount(), pChart->GetVisible(), nFollowed, nTrades);
                runs.Print();
                bOK = nFollowed == nTrades;
            }
            host.DestroyWindow();
            CChartPaneBenchStage::Pump();
        }
    }
    stage.Stop();
    ovStockSetFeed(pOld);
    return bOK ? 0 : 1;
}
