// Repaint time of the quote table: 1,000 rows on screen (five grids of 200 rows of stock objects
// holding values), the pane's Draw and every grid's DrawAll into one memory DC; then the time of
// a trade on a shown row, from its notice (KN_NOTIFY_MESSAGE, event 5) to the end of the row's repaint.
// Prints each run's time and the medians.
//   ovkquotepane_bench [runs]   (runs default 31)
#include <afxwin.h>

#include <cstdio>
#include <vector>

#include "BenchProgram.h"
#include "QuoteRowModel.h"
#include "QuoteStage.h"

namespace
{
CBenchProgram theApp("ovkquotepane_bench");
}

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 31);
    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 2000, 4000), NULL, 0))
        return 1;
    CQuoteStage stage;
    // Rows of the grids' height: find the pane height that gives 200 rows per grid.
    int nHeight = 3000;
    if (!stage.Start(1000, 5, &host, CRect(0, 0, 2000, nHeight)))
        return 1;
    CQuotePaneWnd* pPane = stage.Pane();
    for (int i = 0; i < 20 && pPane->GetRowsPerGrid() != 200; ++i)
    {
        const int R = pPane->GetRowsPerGrid();
        if (R <= 0)
            return 1;
        nHeight = nHeight * 200 / R + 1;
        pPane->SetWindowPos(NULL, 0, 0, 2000, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        pPane->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    }
    while (pPane->GetRowsPerGrid() > 200)
    {
        pPane->SetWindowPos(NULL, 0, 0, 2000, --nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pPane->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    printf("rows per grid %d, grids 5, rows on screen %d, formatted rows %d\n", pPane->GetRowsPerGrid(),
           pPane->GetScreenSize(), pPane->GetRowModel() ? pPane->GetRowModel()->GetRowCount() : 0);

    CClientDC screen(&host);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 2000, nHeight);
    CBitmap* pOld = mem.SelectObject(&bmp);
    CBenchRuns figures("repaint of 1000 rows", "ms");
    figures.Runs(runs, 1, 1, [&](int) {
        pPane->Draw(&mem);
        for (int g = 0; g < 5; ++g)
        {
            CRect rc;
            pPane->GetGrid(g)->GetWindowRect(&rc);
            pPane->ScreenToClient(&rc);
            const int nSaved = mem.SaveDC();
            mem.SetViewportOrg(rc.left, rc.top);
            pPane->GetGrid(g)->DrawAll(&mem);
            mem.RestoreDC(nSaved);
        }
    });
    mem.SelectObject(pOld);
    figures.Print();

    // Trades on the shown rows, a new price each, the rows repainted on the shown window.
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateWindow();
    const int nShown = pPane->GetScreenSize();
    CBenchRuns trades("trade notice to repainted row", "us per trade", BENCH_US);
    trades.Runs(runs, 200, 200, [&](int i) {
        char sz[16];
        sprintf(sz, "S%03d.TW", i % nShown);
        stage.Quotes().Trade(sz, 93000 + i, 2000 + 5 * (i % 40), 100 + i % 7);
        std::vector<BYTE> record = TickChangeRecord(sz, {1});
        pPane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)record.data());
    });
    trades.Print();
    stage.Stop();
    host.DestroyWindow();
    return 0;
}
