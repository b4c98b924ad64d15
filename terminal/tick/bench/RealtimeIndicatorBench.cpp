// Building the inside/outside trade ratio (code 2) over a day of 20,000 trades of 2330.TW, as
// the minute chart does on every new trade; median of the runs.
// Usage: ovkrtindicator_bench [runs].
#include <afxwin.h>

#include "BenchProgram.h"
#include "RealtimeIndicator.h"
#include "TickBenchStage.h"

CBenchProgram theApp("ovkrtindicator_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 25);
    CTickBenchStage stage("2330.TW");
    stage.AddTradingDay(20000);
    if (!stage.Start("2330.TW", CRect(0, 0, 200, 200)))
        return 1;
    CRealtimeIndicatorSeries series(2, CRealtimeIndicatorSeries::GetLineCountOf(2, 1),
                                    CRealtimeIndicatorSeries::IsFixedRangeCode(2));
    BOOL bBuilt = TRUE;
    CBenchRuns tBuild("real-time indicator code 2, 20,000 trades built", "ms", BENCH_MS, 2);
    for (int i = 0; i < runs; ++i)
        tBuild.Time([&] { bBuilt &= series.Build(&stage.key, 2); });
    const RealtimeIndicatorPoint& last = series.GetPoints()[series.GetCount() - 1];
    printf("%d trades, %d points, built %d, last ask %.0f bid %.0f ratio %.2f\n", stage.key.GetTickCurrentIndex(1),
           series.GetCount(), bBuilt, last.dValue1, last.dValue2, last.dValue3);
    tBuild.Counting("runs").Print();
    return bBuilt ? 0 : 1;
}
