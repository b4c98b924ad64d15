// Repaint time of the sector list (40 members on screen, full repaints and one marked row per
// quote) and of the mini charts (a 2 x 2 grid painted into a memory DC). Run by hand, not by
// ctest: ovksector_bench [runs]
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ColorSet.h"
#include "Lookups.h"
#include "MiniChartGrid.h"
#include "RepaintRuns.h"
#include "SectorListWnd.h"
#include "SectorTestPane.h"

namespace {

CColorSet g_scheme;
CColorSet* BenchScheme(CWnd*)
{
    return &g_scheme;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Now()
{
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return t.QuadPart * 1000.0 / f.QuadPart;
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int nRuns = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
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
    const RepaintFigures full = TimeRepaints(list, nRuns, 20, nRows);

    // One quote: the row's values recomputed, the row marked and repainted at once.
    std::vector<double> perQuote;
    for (int run = 0; run < nRuns; ++run)
    {
        const double t0 = Now();
        for (int i = 0; i < 200; ++i)
        {
            const int r = i % nRows;
            pane.members[r].stock->Set(79, (i % 11 - 5) * 30);
            list.RefreshRow(r);
            list.MarkChanged(r, -1);
        }
        perQuote.push_back((Now() - t0) * 1000.0 / 200);
        printf("run %2d: %.1f us per quote\n", run + 1, perQuote.back());
    }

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
    std::vector<double> perGrid;
    for (int run = 0; run < nRuns; ++run)
    {
        const double t0 = Now();
        for (int i = 0; i < 20; ++i)
            grid.Paint(&mem, CRect(0, 0, 900, 600));
        ::GdiFlush();
        perGrid.push_back((Now() - t0) / 20);
        printf("run %2d: %.2f ms per 2 x 2 grid\n", run + 1, perGrid.back());
    }
    mem.SelectObject(pOld);

    printf("sector list full repaint: median %.2f ms per 1,000 rows (min %.2f, max %.2f)\n", full.dMedian, full.dMin,
           full.dMax);
    printf("sector list one quote (values, mark, row repaint): median %.1f us\n", Median(perQuote));
    printf("mini chart 2 x 2 grid of 270 ticks each: median %.2f ms per grid\n", Median(perGrid));
    list.DestroyWindow();
    pane.DestroyWindow();
    return 0;
}
