// Time of one repaint of the chart engine's main panel: 500 candles with six averages, their
// start markers, legends and high and low labels, drawn into a memory DC of 1600 x 600 pixels.
// Prints the median of the drawing alone and of the drawing with the range and the legend places
// computed first, as a window's repaint does.
//   ovkchartpanel_bench.exe [runs]
#include "BenchProgram.h"
#include "ChartDemoChart.h"
#include "ChartDemoFeed.h"
#include "DibCanvas.h"

#include <cstdio>

namespace {
CBenchProgram theApp("ovkchartpanel_bench");
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 200);
    const int nShown = 500, nWarmUp = 240;
    CChartDemoFeed feed("2330", nShown + nWarmUp, 20170630);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    CColorSet colors;
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, RGB(i & 255, 255 - (i & 255), 128));
    CStockKey* pKey = feed.NewKey();
    int nResult = 1;
    {
        CChartDemoChart chart(&colors);
        if (chart.Open(pKey, nShown, nWarmUp, {5, 10, 20, 60, 120, 240}, {}))
        {
            CDibCanvas canvas(1600, 600);
            CDC* pDC = canvas.DC();
            chart.Layout(CRect(0, 0, 1600, 600), FALSE);
            chart.Scale(pDC);
            CBenchRuns draw("main panel of 500 candles and six averages drawn", "ms per repaint", BENCH_MS, 3);
            draw.Quiet().FlushGdi().Warm(5, [&](int) { chart.PaintMain(pDC); }).Each(nRuns, [&](int) {
                chart.PaintMain(pDC);
            });
            CBenchRuns repaint("the same with its range, markers and legends computed first", "ms per repaint",
                               BENCH_MS, 3);
            repaint.Quiet().FlushGdi().Each(nRuns, [&](int) {
                chart.Scale(pDC);
                chart.PaintMain(pDC);
            });
            const int nMarkers = chart.Engine().GetMarkerCount();
            printf("%d markers; high bar %d, low bar %d\n", nMarkers, chart.Engine().GetHighBarIndex(),
                   chart.Engine().GetLowBarIndex());
            draw.Print();
            repaint.Print();
            nResult = nMarkers == 6 ? 0 : 1;
        }
        else
            printf("the chart could not be opened\n");
    }
    delete pKey;
    ovStockSetFeed(pOld);
    return nResult;
}
