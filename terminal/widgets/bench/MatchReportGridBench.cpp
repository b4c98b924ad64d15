// Time of one alert report in the alert-report grid: the report message's new line parsed and
// inserted into a full store of 300 records, the scroll bar and columns updated, and the grid of
// 30 visible rows repainted through WM_PAINT and the shared back buffer. Prints each run and the
// median time per report (run by hand, not by ctest).
//   ovkmatchreport_bench [runs] [reports per run]
#include <afxwin.h>

#include "BenchProgram.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "MatchReportGridWnd.h"
#include "ReportTestPane.h"
#include "ScriptedStockFeed.h"

#include <cstdio>
#include <cstdlib>

namespace {

CBenchProgram theApp("ovkmatchreport_bench");

CColorSet g_scheme;
CColorSet* BenchScheme(CWnd*)
{
    return &g_scheme;
}

const int kRows = 30;

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 15);
    const int nReports = BenchArg(argc, argv, 2, 200);
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        g_scheme.SetColor(i, RGB((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
    SetFrameColorSetLookup(BenchScheme);
    CScriptedStockFeed feed;
    feed.symbols["2330"].nDecimals = 2;
    feed.symbols["2317"].nDecimals = 2;
    ovStockSetFeed(&feed);

    CMatchReportTestPane pane;
    if (!pane.CreateEx(0, AfxRegisterWndClass(0), "report bench", WS_POPUP | WS_VISIBLE, 0, 0, 900, 900, NULL,
                       NULL))
        return 1;
    CMatchReportGridWnd grid;
    if (grid.Create(&pane, CRect(0, 0, 900, 100), 7010) != 0)
        return 1;
    grid.InitColumns();
    grid.MoveWindow(0, 0, 900, grid.GetHeaderHeight() + kRows * grid.GetRowHeight() + 2);
    if (grid.GetVisibleRowCount(0) != kRows) {
        printf("visible rows %d, not %d\n", grid.GetVisibleRowCount(0), kRows);
        return 1;
    }

    // A full store; every further report is newer than all and pushes out the oldest.
    CMsgSymbol msg("R1", "0012345");
    CStringArray lines;
    for (int i = 0; i < 300; ++i)
        lines.Add(SecuritiesLine(i % 3 == 0 ? 88 : 1, 12345, "A0001", '0', '3', i % 2 ? 'S' : 'B',
                                 i % 2 ? "2317" : "2330", 58500 + i, 1000, ReportTime(i)));
    msg.AppendLines(lines);
    grid.AddReports(&msg);
    grid.Invalidate(FALSE);
    grid.UpdateWindow();

    CBenchRuns figures("alert report", "us per report", BENCH_US, 1);
    figures.FlushGdi().Runs(nRuns, nReports, nReports, [&](int i) {
        const int nNext = 300 + i;
        msg.AppendLine(SecuritiesLine(88, 12345, "A0002", '0', '0', nNext % 2 ? 'S' : 'B', "2330", 58000 + nNext % 500, 1000,
                                      ReportTime(nNext)));
        grid.AddReports(&msg);
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    });
    figures.Print(CBenchRuns::Format("records %d, visible rows %d", grid.GetRecords().GetCount(), kRows).c_str());
    grid.DestroyWindow();
    pane.DestroyWindow();
    ovStockSetFeed(NULL);
    return 0;
}
