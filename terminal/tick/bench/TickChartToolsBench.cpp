// The minute chart under a tool over a day of 20,000 trades (time mode, volume panel): the
// inspector rows of the newest trade and handing it to the tools, as each new trade brings them
// while a tool follows it, and the series tooltip's hit test of a mouse move; medians of the runs.
// Usage: ovktickcharttools_bench [runs].
#include <afxwin.h>

#include "BenchProgram.h"
#include "TickBenchStage.h"
#include "TickChartWnd.h"

CBenchProgram theApp("ovktickcharttools_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 25);
    CTickBenchStage stage("2330.TW");
    stage.AddTradingDay(20000);
    stage.pane.mode.SetChart(2);
    stage.pane.mode.SetVolume(2);
    CTickChartWnd chart;
    if (!stage.Start("2330.TW", CRect(0, 0, 900, 560)) || !stage.Show(chart, 0, CRect(0, 0, 880, 540)))
        return 1;
    const int n = stage.key.GetTickCurrentIndex(1);
    ChartPos pos = {};
    pos.bar = pos.time = n - 1;
    pos.value = 590;
    std::vector<InspectItem> items;
    CBenchRuns tRows("inspector rows of the newest of 20,000 trades", "us", BENCH_US, 1);
    for (int i = 0; i < runs; ++i)
        tRows.Time([&] { chart.GetInspectItems(0, pos, items); });
    CBenchRuns tFollow("the newest trade handed to the tools", "us", BENCH_US, 2);
    for (int i = 0; i < runs; ++i)
        tFollow.Time([&] { chart.FollowLastTick(); });
    CRect rcPrice;
    chart.GetToolPanelRect(0, rcPrice);
    const CPoint pt(rcPrice.CenterPoint().x, rcPrice.CenterPoint().y);
    CBenchRuns tTip("series tooltip hit test of a mouse move, midday", "us", BENCH_US, 1);
    for (int i = 0; i < runs; ++i)
        tTip.Time([&] {
            TOOLINFO ti = {};
            ti.cbSize = sizeof(ti);
            chart.OnToolHitTest(pt, &ti);
        });
    printf("%d trades, %zu inspector rows\n", n, items.size());
    tRows.Counting("runs").Print();
    tFollow.Counting("runs").Print();
    tTip.Counting("runs").Print();
    chart.DestroyWindow();
    return 0;
}
