// Time of the indicator work after one trade tick on a tick chart of 500 shown and 420 warm-up
// bars: the update runs of the volume, MACD and KD indicators and of three averages, then their
// panels scaled and drawn into a memory DC. The tick is taken and merged before the timed span.
// Prints the median per tick.
//   ovkindicator_bench.exe [ticks]
#include "BenchProgram.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "IndicatorBase.h"
#include "TAObj.h"
#include "TickChartBenchFeed.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Measures how fast CTAObj carries one new trade through to drawn indicators, using a scripted
// feed in place of a live one. The chart is loaded and fully calculated once. Each round then puts
// a trade into the feed, lets the stock key take it and merges it into the display bars, and only
// after that starts the clock for the indicator updates and painting. The draw context, the key
// and the bar range are shared by all rounds, so the steps before the timed span must keep their
// order.
CBenchProgram theApp("ovkindicator_bench");

const char* const kIndicatorBenchID = "2330";
const int kIndicatorBenchShown = 500;
const int kIndicatorBenchWarmUp = 420;

} // namespace

int main(int argc, char** argv)
{
    const int nTicks = theApp.Start(argc, argv, 200);
    // 500 + 420 = 920 bars: indexes 0 to 419 warm the indicators up, and 420 to 919 are calculated
    // and drawn as the shown range.
    const int nBars = kIndicatorBenchShown + kIndicatorBenchWarmUp;
    CTickChartBenchFeed feed(kIndicatorBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    feed.TradesAndQuote(nBars, 20170630);

    CColorSet colors;
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, RGB(i & 255, 255 - (i & 255), 128));
    CStockKey* pKey = new CStockKey;
    int nResult = 1;
    CTAObj obj;
    const int nFirst = kIndicatorBenchWarmUp;
    // The steps run left to right and stop at the first failure, so history is loaded only for a
    // key that is set up and has its quote; a failure leaves nResult at 1.
    if (pKey->Setup(kIndicatorBenchID, 0, NULL, "bench") && pKey->UpdateQuote() &&
        obj.PrepareData(&colors, pKey, 1, nBars, TRUE) &&
        obj.LoadHistory(pKey, 1, kIndicatorBenchShown, kIndicatorBenchShown, nFirst, 0, FALSE)) {
        const int averages[3] = {5, 10, 20};
        for (int i = 0; i < 3; ++i)
            obj.AddIndicator(obj.CreateIndicator(3001 + i, 1, averages[i], 0, 0, ""), TRUE);
        const struct
        {
            int nID, p1, p2, p3;
        } subs[] = {{2001, 5, 10, 0}, {1004, 12, 26, 9}, {1002, 9, 0, 0}};
        bool bMade = true;
        // An indicator that cannot be created is left out and the run goes on, but bMade then
        // turns the exit code to 1.
        for (const auto& sc : subs) {
            CIndicatorBase* p = obj.CreateIndicator(sc.nID, 1, sc.p1, sc.p2, sc.p3, "");
            if (p == NULL)
                bMade = false;
            else
                obj.AddIndicator(p, FALSE);
        }
        const int nLast = nBars - 1;
        obj.CalcOverlays(pKey, nFirst, nLast);
        obj.CalcSubCharts(pKey, nFirst, nLast);

        // A 1000 x 700 chart: price panel and three sub-chart panels.
        CDibCanvas canvas(1000, 700);
        CDC& dc = *canvas.DC();

        TADrawContext ctx;
        InitDrawContext(ctx);
        ctx.pKey = pKey;
        ctx.rcClip = CRect(0, 0, 1000, 700);
        ctx.nFirst = nFirst;
        ctx.nLast = nLast;
        ctx.nBarWidth = 1;
        ctx.nExp = 2;
        auto paint = [&]() {
            dc.FillSolidRect(0, 0, 1000, 700, colors.GetColor(41));
            // Fetched again on every paint, because the merge before it may have changed the
            // display bars.
            ctx.pBars = obj.GetDisplayBars();
            ctx.nBarCount = obj.GetDisplayCount();
            ctx.rcPanel = CRect(0, 0, 940, 340);
            ctx.rcAxis = CRect(940, 0, 1000, 340);
            // The averages share one price scale, the widest span of those that report a range.
            double dMax = -1e9, dMin = 1e9;
            for (int i = 0; i < obj.GetOverlayCount(); ++i) {
                double a, b;
                if (obj.GetOverlay(i)->ComputeRange(nFirst, nLast, a, b)) {
                    dMax = std::max(dMax, a);
                    dMin = std::min(dMin, b);
                }
            }
            ctx.dMax = dMax;
            ctx.dMin = dMin;
            for (int i = 0; i < obj.GetOverlayCount(); ++i)
                obj.GetOverlay(i)->DrawBody(&dc, ctx);
            for (int k = 0; k < obj.GetSubChartCount(); ++k) {
                CIndicatorBase* p = obj.GetSubChart(k);
                // Panels of 120 pixels stack below the price panel: 340 to 460, 460 to 580 and 580
                // to 700, which fills the canvas.
                ctx.rcPanel = CRect(0, 340 + k * 120, 940, 340 + (k + 1) * 120);
                ctx.rcAxis = CRect(940, ctx.rcPanel.top, 1000, ctx.rcPanel.bottom);
                double a, b, st;
                int n = 0;
                p->PrepareScale(pKey, nFirst, nLast, ctx.rcPanel, 12, 2, 0, a, b, st, n);
                ctx.dMax = a;
                ctx.dMin = b;
                p->DrawBody(&dc, ctx);
            }
        };

        feed.Quote(20170703);
        pKey->UpdateQuote();
        const std::vector<BYTE> payload = ScriptedEventPayload(kIndicatorBenchID, {1});
        CBenchRuns runs("update runs of volume, MACD, KD and three averages over 500 + 420 bars, then their panels drawn",
                        "ms per tick", BENCH_MS, 3);
        runs.Quiet().Counting("ticks").FlushGdi();
        int nMerged = 0;
        BOOL bRuns = TRUE;
        for (int u = 0; u < nTicks; ++u) {
            // Numbering continues after the stored trades, so the first new one is 920.
            feed.Trade(nBars + u);
            pKey->KNSDataNotify(5, (LPARAM)payload.data());
            pKey->UpdateQuote();
            const int nNew = obj.UpdateRealtimeBars(pKey);
            if (obj.MergeRealtimeBars(pKey, nNew, kIndicatorBenchShown, kIndicatorBenchShown, nFirst))
                ++nMerged;
            runs.Time([&] {
                // The call stands left of && so that it still runs after an earlier failure; the
                // other way round, later ticks would skip the work and time too short.
                bRuns = obj.UpdateOverlays(pKey, nFirst, nLast, 1) && bRuns;
                bRuns = obj.UpdateSubCharts(pKey, nFirst, nLast, 1) && bRuns;
                paint();
            });
        }
        printf("merged %d of %d ticks; sub-charts %s; runs %s\n", nMerged, nTicks, bMade ? "made" : "MISSING",
               bRuns ? "succeeded" : "FAILED");
        runs.Print();
        nResult = bRuns && bMade ? 0 : 1;
    } else {
        printf("the chart could not be opened\n");
    }
    delete pKey;
    // Puts the previous feed back before the local one goes out of scope.
    ovStockSetFeed(pOld);
    return nResult;
}
