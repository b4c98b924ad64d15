// The Hong Kong broker window: a queue of 400 elements of tick series 9 (20 levels, 338 brokers)
// named by a broker table of 100 ranges, shown in 4 x 25 cells a side; each step rebuilds the
// display lists from the series (a data notice of code 3) and repaints the window through the
// pane's memory DC. The median time per step over all runs.
// Usage: ovkhkbroker_bench [runs].
#include <afxwin.h>

#include "BenchProgram.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickBenchStage.h"
#include "TickHKBrokerWnd.h"
#include "TickQuoteCells.h"

#include <string>

CBenchProgram theApp("ovkhkbroker_bench");

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 10);
    const char* kID = "00005.HK";
    CTickBenchStage stage;
    AddTickSymbol(stage.feed, kID, 16);
    stage.feed.symbols[kID].nExchID = 7;
    // 10 bid levels of 17 brokers, 9 ask levels of 17 and one of 15: 2 + 60 + 338 = 400 elements.
    std::vector<INT32> e = {10, 10};
    for (int j = 0; j < 20; ++j) {
        e.push_back(6500 + j);
        e.push_back(1000 * (j + 1));
        e.push_back(j == 19 ? 15 : 17);
    }
    for (int i = 0; i < 338; ++i)
        e.push_back((i * 37) % 1000);
    stage.feed.AddList(kID, 9, 31, 4);
    for (INT32 v : e)
        stage.feed.Add(kID, 9, 31, v);
    std::string table;
    for (int r = 0; r < 100; ++r) {
        char line[64];
        sprintf(line, "%04d,%04d,\xa5\x78\xa5\x5f%d\n", r * 10, r * 10 + 9, r);
        table += line;
    }
    stage.feed.infoData[7] = table;
    if (!stage.Start(kID, CRect(0, 0, 800, 700), false))
        return 1;
    // 4 columns and 25 rows: the size from the fonts.
    CTickMeasureDC dc(&stage.parent);
    const int w = CellTextWidth(&dc, stage.pane.mode.GetFont(1), "0000") + 5;
    const int nText = stage.pane.mode.GetFont(0)->GetTextExtent(&dc, "\xb0\xea").cy;
    const int nDigit = stage.pane.mode.GetFont(1)->GetTextExtent(&dc, "0000000000").cy;
    CTickHKBrokerWnd wnd;
    if (!stage.Show(wnd, 7, CRect(0, 0, 8 * w + w / 2, nText + 25 * nDigit + nDigit / 2)))
        return 1;
    if (wnd.GetColumns() != 4 || wnd.GetRows() != 25 || wnd.GetToolCount() != 200)
    {
        CTickBenchStage::Say("the grid is not 4 x 25 a side");
        return 1;
    }
    CBenchRuns times("broker window", "ms per rebuild and repaint", BENCH_MS, 3);
    times.Counting("repaints").FlushGdi();
    for (int r = 0; r < runs; ++r)
        for (int k = 0; k < 100; ++k)
            times.Time([&] {
                wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, 0), TRUE);
                wnd.UpdateWindow();
            });
    printf("%d x %d cells a side, %d entries bid, %d ask, %d tools\n", wnd.GetColumns(), wnd.GetRows(),
           (int)wnd.GetNumbers(0).GetSize(), (int)wnd.GetNumbers(1).GetSize(), wnd.GetToolCount());
    times.Print();
    wnd.DestroyWindow();
    return 0;
}
