// The headline grid of the news pane repainting a full page into a memory DC, over a list of
// 1,000 headlines, the view scrolled a row between repaints; median of the runs.
// Usage: ovknewstitle_bench [runs] (each run: 1,000 repaints).
#include <afxwin.h>
#include <ole2.h>

#include "BenchProgram.h"
#include "NewsHostPane.h"

namespace
{
CBenchProgram theApp("ovknewstitle_bench");

const int kPerRun = 1000;
} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 5);
    FillNewsTestColors();
    SetFrameColorSetLookup(LookUpNewsTestColors);
    CNewsTestHeadlines headlines;
    headlines.AddMany(1000);
    CNewsHostPane host;
    host.pList = headlines.List();
    host.mode.SetType(1);
    host.mode.SetFontSize(12);
    if (!host.Make(600, 400, FALSE) || host.split.GetTitleWnd() == NULL)
    {
        fprintf(stderr, "the news windows were not made\n");
        return 1;
    }
    CNewsTitleGridWnd* pGrid = host.split.GetTitleWnd()->GetGrid();
    CRect rc;
    pGrid->GetClientRect(&rc);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bmp;
    HDC hScreen = ::GetDC(NULL);
    bmp.Attach(::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height()));
    ::ReleaseDC(NULL, hScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    printf("%d headlines, %d rows shown\n", headlines.List()->GetCount(), pGrid->GetWholeRows());
    CBenchRuns all("full page repaint, median of runs", "ms", BENCH_MS, 4);
    for (int r = 0; r < runs; ++r)
    {
        CBenchRuns figures(CBenchRuns::Format("full page repaint, run %d", r + 1).c_str(), "ms", BENCH_MS, 4);
        figures.Counting("repaints").Each(kPerRun, [&](int i) {
            pGrid->Navigate(i % 2 == 0 ? 8 : 7);
            pGrid->DrawAll(&dc);
        });
        figures.Print();
        all.Add(figures.Median());
    }
    all.Print();
    dc.SelectObject(pOld);
    host.DestroyWindow();
    SetFrameColorSetLookup(NULL);
    ::OleUninitialize();
    return 0;
}
