// Repaint time of the sector list (40 members on screen, full repaints and one marked row per
// quote) and of the mini charts (a 2 x 2 grid painted into a memory DC). Run by hand, not by
// ctest: ovksector_bench [runs]
#include <afxwin.h>

#include <algorithm>
#include <cstdio>

#include "BenchProgram.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "MiniChartGrid.h"
#include "SectorListWnd.h"
#include "SectorTestPane.h"

namespace {

CBenchProgram theApp("ovksector_bench");

CColorSet g_scheme;
CColorSet* BenchScheme(CWnd*)
{
    return &g_scheme;
}

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 7);
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        g_scheme.SetColor(i, RGB(10 + (i % 20) * 12, 10 + (i / 20) * 12, 99));
    SetFrameColorSetLookup(BenchScheme);

    CSectorTestPane pane;
    pane.settings.nShowChart = 1;
    pane.settings.nLayout = 1;
    pane.settings.nShowUpDownSymbol = 1;
    pane.SetMarket(4000000);
    for (int i = 0; i < 40; ++i)
    {
        CString id;
        id.Format("TSE%02d.TW", 11 + i);
        pane.AddMember(id, "M", (i % 7 - 3) * 11, (i % 7 - 3) * 45, 20000 + i * 3000, "0.012");
    }
    pane.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 900, NULL, NULL);
    CSectorListWnd list;
    list.Create(&pane, CRect(0, 0, 0, 0), 8421);
    list.MoveWindow(0, 0, 1000, 880);
    list.SetHeaderVisible(TRUE);
    list.SetRowCount(40);
    list.UpdateTextHeight();
    list.SetupColumns();
    list.SetColumnLayout();
    list.UpdateScrollInfo();
    list.LoadAverageShares();
    list.RefreshAll();
    list.RecalcLayout();
    list.LayoutScrollBar();
    const int nRows = std::min(40, list.GetVisibleRowCount(0));

    printf("sector list: full repaints of %d rows\n", nRows);
    CBenchRuns full("sector list full repaint", "ms per 1,000 rows");
    const auto repaint = [&](int) {
        list.Invalidate(FALSE);
        list.UpdateWindow();
    };
    full.FlushGdi().Warm(1, repaint).Runs(nRuns, 20, nRows * 20 / 1000.0, repaint);

    // One quote: the row's values recomputed, the row marked and repainted at once.
    CBenchRuns perQuote("sector list one quote (values, mark, row repaint)", "us", BENCH_US, 1);
    perQuote.Runs(nRuns, 200, 200, [&](int n) {
        const int i = n % 200;
        const int r = i % nRows;
        pane.members[r].stock->Set(79, (i % 11 - 5) * 30);
        list.RefreshRow(r);
        list.MarkChanged(r, -1);
    });

    // Mini charts: the 2 x 2 grid laid out and painted into a memory DC.
    CMiniChartGrid grid;
    grid.Fill(&g_scheme);
    CClientDC screen(NULL);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 900, 600);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    grid.Paint(&mem, CRect(0, 0, 900, 600));
    CBenchRuns perGrid("mini chart 2 x 2 grid of 270 ticks each", "ms per grid");
    perGrid.FlushGdi().Runs(nRuns, 20, 20, [&](int) { grid.Paint(&mem, CRect(0, 0, 900, 600)); });
    mem.SelectObject(pOld);

    full.Print();
    perQuote.Print();
    perGrid.Print();
    list.DestroyWindow();
    pane.DestroyWindow();
    return 0;
}
