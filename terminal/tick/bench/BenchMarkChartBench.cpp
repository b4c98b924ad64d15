// The benchmark chart following the index: TSE.TW with a morning of 2,000 trades, then each new
// trade notified to the chart and the window repainted (header band and chart); the median time
// per trade over all runs.
// Usage: ovkbenchmarkchart_bench [runs].
#include <afxwin.h>

#include "BenchMarkWnd.h"
#include "BenchProgram.h"
#include "HeaderRecords.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteNotice.h"
#include "TickBenchStage.h"
#include "TickChartWnd.h"

#include <cstring>
#include <memory>
#include <vector>

CBenchProgram theApp("ovkbenchmarkchart_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 10);
    const int kTrades = 2000, kPerRun = 200;
    CTickBenchStage stage("2330.TW");
    // The index: type 2, reference 23,150.50, the order-book totals of its header.
    CScriptedStockFeed::Symbol& s = stage.feed.symbols["TSE.TW"];
    s.nSymbolType = 2;
    s.nSession0 = 9001330;
    s.nDecimals = 2;
    s.nHeaderType = 11;
    s.nHeaderSize = (int)sizeof(RTHeader11);
    RTHeader11 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = 2315050;
    h.nTotalBidContract = 4567890;
    h.nTotalAskContract = 4321000;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    // The feed gets its own copy of the header bytes, so h must be filled in before this line.
    stage.feed.quotes["TSE.TW"] = std::vector<BYTE>(p, p + sizeof(h));
    stage.feed.AddList("TSE.TW", 1, 1, sizeof(ScriptedTradeTick));
    int nTime = 9 * 3600;
    auto trade = [&](int i) {
        // Prices jump about within 10000 units of the reference: trade 0 is at 2305050, trade 1 at
        // 2312969. The same index gives the same price in each run of the program, which keeps
        // results comparable.
        stage.feed.Add("TSE.TW", 1, 1, TradeTick(nTime, 2315050 + (i * 7919) % 20000 - 10000, 1000 + i % 900, ' '));
        nTime += 2;
    };
    // At two seconds a trade from 9:00:00, the 2,000 trades end just before 10:06:40, where the
    // timed ones carry on.
    for (int i = 0; i < kTrades; ++i)
        trade(i);
    stage.pane.mode.SetChart(2);
    stage.pane.mode.SetVolume(1);
    if (!stage.Start("2330.TW", CRect(0, 0, 900, 560)))
        return 1;
    CWnd dataParent;
    if (!dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
        return CTickBenchStage::Fail("no data manager window");
    std::unique_ptr<CQuoteDataMgr> data(new CQuoteDataMgr);
    if (!data->Create(&dataParent, 1001))
        return CTickBenchStage::Fail("no data manager");
    data->Init();
    // From here on every path must reach the swap back below, so later failures set nResult
    // instead of returning.
    CQuoteDataMgr* pOld = SwapQuoteDataMgr(data.get());
    int nResult = 0;
    {
        // The inner block ends the window's life before the manager it runs with is swapped out
        // and destroyed.
        CBenchMarkWnd wnd;
        if (!stage.Show(wnd, 25, CRect(0, 0, 440, 540)) || wnd.GetBenchmarkKey() == NULL)
            nResult = CTickBenchStage::Fail("no benchmark chart");
        else {
            // One payload serves all the notices, and each notice carries only a pointer to its
            // bytes, so it has to outlive the loop.
            const std::vector<BYTE> record = ScriptedEventPayload("TSE.TW", {1});
            CBenchRuns times("benchmark chart, a new index trade to the end of its repaint", "ms per trade", BENCH_MS,
                             3);
            times.Counting("trades").FlushGdi();
            int n = kTrades;
            for (int r = 0; r < runs; ++r)
                for (int k = 0; k < kPerRun; ++k) {
                    // The trade is added outside the timed part, so the cost of feeding it is not
                    // measured.
                    trade(n++);
                    times.Time([&] {
                        wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)record.data()), FALSE);
                        MSG msg;
                        // Only this message is taken from the queue, so other waiting messages do
                        // not add to the time. It must be handled before the repaint for its
                        // effect to be drawn within the same measurement.
                        while (::PeekMessage(&msg, NULL, WM_TICKCHART_TICKS, WM_TICKCHART_TICKS, PM_REMOVE))
                            ::DispatchMessage(&msg);
                        // Paints at once if anything is invalid, instead of leaving WM_PAINT for a
                        // message loop that this program does not run here.
                        wnd.UpdateWindow();
                    });
                }
            printf("%d index trades, price range %d-%d\n", wnd.GetBenchmarkKey()->GetTickCurrentIndex(1),
                   wnd.GetChart().GetPriceMin(), wnd.GetChart().GetPriceMax());
            times.Print();
        }
        wnd.DestroyWindow();
    }
    // The former manager is put back before this one is shut down, so the program is not left
    // pointing at a destroyed one.
    SwapQuoteDataMgr(pOld);
    data->Fini();
    data->DestroyWindow();
    dataParent.DestroyWindow();
    return nResult;
}
