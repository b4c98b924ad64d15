// The trade list following the newest tick: 5,000 ticks held, one new tick at a time; the time
// from the notice to the end of the repaint (scroll and exposed row), median of the runs.
// Usage: ovktradelist_bench [runs] (each run: 200 new ticks).
#include <afxwin.h>

#include "BenchProgram.h"
#include "QuoteNotice.h"
#include "TickBenchStage.h"
#include "TickTSWnd.h"

CBenchProgram theApp("ovktradelist_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    CTickBenchStage stage("2330.TW");
    const int kTicks = 5000, kPerRun = 200;
    auto addTick = [&](int i) { stage.AddTrade(580 + i % 20, 1 + i % 50, i % 2 ? '1' : '2'); };
    for (int i = 0; i < kTicks; ++i)
        addTick(i);
    CTickTSWnd wnd;
    if (!stage.Start("2330.TW", CRect(0, 0, 400, 600)) || !stage.Show(wnd, 2, CRect(0, 0, 360, 560)))
        return 1;

    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});
    CBenchRuns figures("trade list, one new tick while following", "us", BENCH_US, 1);
    figures.Counting("notices");
    for (int i = 0; i < runs * kPerRun; ++i)
    {
        addTick(kTicks + i);
        figures.Time([&] {
            stage.key.KNSDataNotify(5, (LPARAM)payload.data());
            wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), TRUE);
        });
    }
    const BOOL bFollowing = wnd.GetScrollPos() + wnd.GetScrollPage() == wnd.GetLastTick() + 1;
    figures.Print(CBenchRuns::Format("%d ticks held, %s, %d rows", kTicks, bFollowing ? "followed" : "NOT followed",
                                     wnd.GetScrollPage()).c_str());
    wnd.DestroyWindow();
    return 0;
}
