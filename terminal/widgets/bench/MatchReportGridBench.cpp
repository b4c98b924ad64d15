// Time of one alert report in the alert-report grid: the report message's new line parsed and
// inserted into a full store of 300 records, the scroll bar and columns updated, and the grid of
// 30 visible rows repainted through WM_PAINT and the shared back buffer. Prints each run and the
// median time per report (run by hand, not by ctest).
//   ovkmatchreport_bench [runs] [reports per run]
#include <afxwin.h>

#include "ColorSet.h"
#include "Lookups.h"
#include "MatchReportGridWnd.h"
#include "ReportTestPane.h"
#include "ScriptedStockFeed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

CColorSet g_scheme;
CColorSet* BenchScheme(CWnd*)
{
    return &g_scheme;
}

const int kRows = 30;

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const int nReports = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), 0);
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

    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> times;
    int nNext = 300;
    for (int run = 0; run < nRuns; ++run) {
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        for (int i = 0; i < nReports; ++i, ++nNext) {
            msg.AppendLine(SecuritiesLine(88, 12345, "A0002", '0', '0', nNext % 2 ? 'S' : 'B', "2330", 58000 + nNext % 500,
                                          1000, ReportTime(nNext)));
            grid.AddReports(&msg);
            grid.Invalidate(FALSE);
            grid.UpdateWindow();
        }
        ::GdiFlush();
        ::QueryPerformanceCounter(&t1);
        const double us = (t1.QuadPart - t0.QuadPart) * 1e6 / freq.QuadPart / nReports;
        times.push_back(us);
        printf("run %2d: %.1f us per report\n", run + 1, us);
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double dMedian = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    printf("records %d, visible rows %d; median %.1f us per report (min %.1f, max %.1f)\n",
           grid.GetRecords().GetCount(), kRows, dMedian, times.front(), times.back());
    grid.DestroyWindow();
    pane.DestroyWindow();
    ovStockSetFeed(NULL);
    return 0;
}
