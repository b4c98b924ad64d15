// Repaint time of the quote table: 1,000 rows on screen (five grids of 200 rows of stock objects
// holding values), the pane's Draw and every grid's DrawAll into one memory DC. Prints each
// run's time and the median.
//   ovkquotepane_bench [runs]   (runs default 31)
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "QuoteRowModel.h"
#include "QuoteStage.h"

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkquotepane_bench") {}
};
CBenchApp theApp;
}

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 31;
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
        pPane->SendMessage(WM_QUOTE_DATA_NOTIFY, 1, 0);
    }
    while (pPane->GetRowsPerGrid() > 200)
    {
        pPane->SetWindowPos(NULL, 0, 0, 2000, --nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pPane->SendMessage(WM_QUOTE_DATA_NOTIFY, 1, 0);
    printf("rows per grid %d, grids 5, rows on screen %d, formatted rows %d\n", pPane->GetRowsPerGrid(),
           pPane->GetScreenSize(), pPane->GetRowModel() ? pPane->GetRowModel()->GetRowCount() : 0);

    CClientDC screen(&host);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 2000, nHeight);
    CBitmap* pOld = mem.SelectObject(&bmp);
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
    {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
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
        QueryPerformanceCounter(&t1);
        const double ms = (t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart;
        times.push_back(ms);
        printf("run %d: %.2f ms\n", r + 1, ms);
    }
    mem.SelectObject(pOld);
    std::sort(times.begin(), times.end());
    printf("median repaint of 1000 rows: %.2f ms\n", times[times.size() / 2]);
    stage.Stop();
    host.DestroyWindow();
    return 0;
}
