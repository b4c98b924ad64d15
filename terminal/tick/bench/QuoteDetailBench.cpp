// The quote detail of a listed stock repainting for each quote: a new trade, its notice, and the
// time from the notice to the end of the repaint (grid, bar row and depth table through the
// pane's back buffer), median of the runs.
// Usage: ovkquotedetail_bench [runs] (each run: 200 notices).
#include <afxwin.h>

#include "BenchProgram.h"
#include "QuoteNotice.h"
#include "TickBenchStage.h"
#include "TickQuoteWnd.h"

#include <cstring>

CBenchProgram theApp("ovkquotedetail_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    CTickBenchStage stage("2330.TW");
    // Five levels each side, the inside and outside volume, the previous trade.
    {
        std::vector<BYTE>& q = stage.feed.quotes["2330.TW"];
        RTHeader2 h;
        memcpy(&h, q.data(), sizeof(h));
        for (int k = 0; k < 5; ++k)
        {
            h.nBestBid[k] = 589 - k;
            h.nBestBidSize[k] = 100 + k;
            h.nBestAsk[k] = 590 + k;
            h.nBestAskSize[k] = 200 + k;
        }
        h.nInSize = 1200;
        h.nOutSize = 1800;
        h.p.nPrePrice[0] = 589;
        memcpy(q.data(), &h, sizeof(h));
    }
    auto addTick = [&](int i) { stage.AddTrade(580 + i % 20, 1 + i % 50, i % 2 ? '1' : '2'); };
    for (int i = 0; i < 100; ++i)
        addTick(i);
    CTickQuoteWnd wnd;
    if (!stage.Start("2330.TW", CRect(0, 0, 400, 600)) || !stage.Show(wnd, 1, CRect(0, 0, 360, 300)))
        return 1;

    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});
    CBenchRuns figures("quote detail, listed stock (grid, bar row, five levels), one quote notice", "us", BENCH_US, 1);
    figures.Counting("notices");
    for (int i = 0; i < runs * 200; ++i)
    {
        addTick(100 + i);
        stage.key.KNSDataNotify(4, (LPARAM)payload.data());
        figures.Time([&] {
            wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)payload.data()), TRUE);
            wnd.UpdateWindow();
        });
    }
    figures.Print();
    wnd.DestroyWindow();
    return 0;
}
