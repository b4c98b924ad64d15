// The support and resistance list and the buying power chart following new trades: 2330.TW with
// 40 levels and 3,000 trades held; per new trade the time from the notice to the end of each
// window's repaint, median of the runs.
// Usage: ovkrsbachart_bench [runs] (each run: 200 new trades).
#include <afxwin.h>

#include "BenchProgram.h"
#include "QuoteNotice.h"
#include "TickBAChartWnd.h"
#include "TickBenchStage.h"
#include "TickRSInfoWnd.h"

#include <string>

CBenchProgram theApp("ovkrsbachart_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    CTickBenchStage stage("2330.TW");
    const int kTicks = 3000, kPerRun = 200;
    stage.feed.symbols["2330.TW"].nSession0 = 9001330;
    std::string levels;
    for (int i = 0; i < 40; ++i)
        levels += "L" + std::to_string(i) + "," + std::to_string(540 + 3 * i) + "\n";
    stage.feed.dbBlocks[{"2330.TW", 2}] = "20261215\n" + levels;
    stage.feed.infoData[2] = "L0,level\n";
    // Trades through the morning: one every 5 seconds from 9:00.
    auto addTick = [&](int i) { stage.AddTrade(580 + i % 25, 1 + i % 40, i % 3 ? '1' : '2', 5); };
    for (int i = 0; i < kTicks; ++i)
        addTick(i);
    CTickRSInfoWnd rs;
    CTickBAChartWnd ba;
    if (!stage.Start("2330.TW", CRect(0, 0, 900, 500)) || !stage.Show(rs, 5, CRect(0, 0, 300, 480)) ||
        !stage.Show(ba, 11, CRect(300, 0, 880, 480)))
        return 1;

    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});
    CBenchRuns tRS("support and resistance, one new trade", "us", BENCH_US, 1);
    CBenchRuns tBA("buying power, one new trade", "us", BENCH_US, 1);
    for (int i = 0; i < runs * kPerRun; ++i)
    {
        addTick(kTicks + i);
        stage.key.KNSDataNotify(5, (LPARAM)payload.data());
        tRS.Time([&] {
            rs.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), TRUE);
            rs.UpdateWindow();
        });
        tBA.Time([&] {
            ba.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), TRUE);
            ba.UpdateWindow();
        });
    }
    printf("%d levels listed (%d rows shown), %zu points charted\n", rs.GetLastIndex() + 1, rs.GetScrollPage(),
           ba.GetSeries(0).size());
    tRS.Counting("notices").Print();
    tBA.Counting("notices").Print();
    rs.DestroyWindow();
    ba.DestroyWindow();
    return 0;
}
