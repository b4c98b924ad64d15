// The minute chart repainting a whole day: 2330.TW with 20,000 trades over 9:00 to 13:30 in
// time mode with a volume panel, the chart drawn into a memory DC (a 32-bit DIB) each run;
// median of the runs.
// Usage: ovktickchart_bench [runs].
#include <afxwin.h>

#include "BenchProgram.h"
#include "DibCanvas.h"
#include "TickBenchStage.h"
#include "TickChartWnd.h"

CBenchProgram theApp("ovktickchart_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 25);
    CTickBenchStage stage("2330.TW");
    stage.AddTradingDay(20000);
    stage.pane.mode.SetChart(2);
    stage.pane.mode.SetVolume(2);
    stage.pane.mode.SetLineColor(2);
    CTickChartWnd chart;
    if (!stage.Start("2330.TW", CRect(0, 0, 900, 560)) || !stage.Show(chart, 0, CRect(0, 0, 880, 540)))
        return 1;
    CRect rcClient;
    chart.GetClientRect(&rcClient);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    CBenchRuns tPaint("minute chart, a day of 20,000 trades repainted", "ms", BENCH_MS, 2);
    tPaint.FlushGdi();
    for (int i = 0; i < runs; ++i)
        tPaint.Time([&] { chart.PrintDraw(canvas.DC(), 1); });
    printf("%d trades, %zu minutes, price range %d-%d\n", stage.key.GetTickCurrentIndex(1),
           chart.GetMinuteTimes().size(), chart.GetPriceMin(), chart.GetPriceMax());
    tPaint.Counting("runs").Print();
    chart.DestroyWindow();
    return 0;
}
