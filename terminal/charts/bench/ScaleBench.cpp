// Time of the scaling a day chart redoes on every quote: the main panel's range over 500 shown
// bars and six averages with its value labels, the volume panel's range, the time grid and the
// drawing of the time and value labels into a memory DC, the quote taken anew before each run.
// Prints the median per quote.
//   ovkscale_bench.exe [quotes]
#include "BenchProgram.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "TAObj.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace {
// Builds 740 synthetic day bars, hands them to a scripted feed and opens one chart object on them,
// then repeats the range, grid and label work once per simulated quote. The first 240 bars serve
// as warm-up ahead of the 500 shown. Only the two ranges, the grid and the two label drawings lie
// inside the timed span. The exit code is 0 only when the last run left both value labels and time
// grid lines, so a chart that draws nothing does not pass as a fast one.
CBenchProgram theApp("ovkscale_bench");

const char* const kScaleBenchID = "2330";
const int kScaleBenchShown = 500;
const int kScaleBenchWarmUp = 240;

INT32 ScaleBenchDay(int nDays)
{
    // mktime carries a day past the month's end into the next month and rewrites the fields, so
    // nDays 30 starts as January 32 and returns 20200201. Noon and tm_isdst -1 keep a daylight
    // saving change from moving the date.
    struct tm tmv = {};
    tmv.tm_year = 2020 - 1900;
    tmv.tm_mon = 0;
    tmv.tm_mday = 2 + nDays;
    tmv.tm_hour = 12;
    tmv.tm_isdst = -1;
    mktime(&tmv);
    return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

} // namespace

int main(int argc, char** argv)
{
    const int nQuotes = theApp.Start(argc, argv, 500);
    const int nBars = kScaleBenchShown + kScaleBenchWarmUp;
    CTickChartBenchFeed feed(kScaleBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < nBars; ++i) {
        OVServiceBar b = {};
        b.nDate = ScaleBenchDay(i);
        // Closes follow a sawtooth that stays within 9550 to 10449, and open, high and low derive
        // from them: bar 0 closes at 9550, opens at 9530 and spans 9470 to 9610.
        b.nClose = 10000 + (i * 37) % 900 - 450;
        b.nOpen = b.nClose - 20;
        b.nHigh = b.nClose + 60;
        b.nLow = b.nOpen - 60;
        b.nVolume = 1000 + (i * 13) % 500;
        bars.push_back(b);
    }
    const INT32 nLastDay = bars.back().nDate;
    feed.hist[std::make_pair(std::string(kScaleBenchID), 8)] = bars;
    feed.histAck[std::make_pair(std::string(kScaleBenchID), 8)] = nLastDay;
    feed.Quote(nLastDay);

    CColorSet colors;
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, RGB(i & 255, 255 - (i & 255), 128));
    CKChartModeData settings;
    CStockKey* pKey = new CStockKey;
    int nResult = 1;
    CTAObj obj;
    const int nFirst = kScaleBenchWarmUp;
    if (pKey->Setup(kScaleBenchID, 0, NULL, "bench") && pKey->UpdateQuote() &&
        obj.PrepareData(&colors, pKey, 8, nBars, TRUE) &&
        obj.LoadHistory(pKey, 8, kScaleBenchShown, kScaleBenchShown, nFirst, 0, FALSE)) {
        const int averages[6] = {5, 10, 20, 60, 120, 240};
        for (int i = 0; i < 6; ++i)
            obj.AddIndicator(obj.CreateIndicator(3001 + i, 1, averages[i], 0, 0, ""), TRUE);
        obj.AddIndicator(obj.CreateIndicator(2001, 1, 5, 10, 0, ""), FALSE);
        const int nLast = nFirst + kScaleBenchShown - 1;
        obj.CalcOverlays(pKey, nFirst, nLast);
        obj.CalcSubCharts(pKey, nFirst, nLast);

        CDibCanvas canvas(1000, 700);
        CDC& dc = *canvas.DC();
        const CRect rcMain(0, 0, 940, 460), rcAxis(940, 0, 1000, 460), rcVolume(0, 460, 940, 660);
        const CRect rcTime(0, 660, 940, 700);
        const int nSpacing = 1;
        CFontEntry* pFont = settings.GetSmallerFont(1);
        CBenchRuns runs("main range over 500 day bars and six averages, volume range, time grid and axis labels",
                        "ms per quote", BENCH_MS, 3);
        runs.Quiet().Counting("quotes").FlushGdi();
        int nLabels = 0, nGrid = 0;
        for (int q = 0; q < nQuotes; ++q) {
            feed.Quote(nLastDay);
            pKey->UpdateQuote();
            runs.Time([&] {
                // The limits start inverted, the maximum far below and the minimum far above
                // prices near 10000. They are set anew inside the timed step, so no run begins
                // with the range of the one before.
                double dMax = -1e8, dMin = 1e8;
                obj.CalcMainRange(pKey, &settings, rcMain.left, rcMain.top, rcMain.right, rcMain.bottom,
                                  obj.GetTotalCount(), dMax, dMin, q == 0, TRUE);
                double a = -1e9, b = 1e9;
                int n = 0;
                obj.CalcSubChartRange(&dc, pKey, &settings, 1, rcVolume.left, rcVolume.top, rcVolume.right,
                                      rcVolume.bottom, 0, a, b, n);
                obj.BuildTimeGrid(&dc, &settings, CTAObj::GetInnerPlotRect(rcMain, nSpacing));
                obj.DrawValueLabels(&dc, pKey, rcMain, rcAxis, rcMain, TRUE, dMax, dMin, pFont, colors.GetColor(21),
                                    DT_LEFT);
                obj.DrawTimeGridLabels(&dc, rcTime, nSpacing, nFirst, nLast, colors.GetColor(21), pFont);
            });
            nLabels = (int)obj.GetValueLabelRows().GetSize();
            nGrid = (int)obj.GetTimeGridX().GetSize();
        }
        printf("%d value labels, %d time labels\n", nLabels, nGrid);
        runs.Print();
        nResult = nLabels > 0 && nGrid > 0 ? 0 : 1;
    } else {
        printf("the chart could not be opened\n");
    }
    delete pKey;
    // The feed is a local of main, so the previous one is put back before it goes out of scope.
    // The key is deleted first, while the feed it was set up on is still installed.
    ovStockSetFeed(pOld);
    return nResult;
}
