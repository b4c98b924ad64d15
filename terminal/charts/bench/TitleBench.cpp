// Time of what a chart repaints above and inside its price panel after one trade tick, on a tick
// chart of 500 shown and 420 warm-up bars with six averages, alligator, channel, band and SAR:
// the title line of the newest bar, the legend rows laid out and drawn into a memory DC. The
// tick is taken, merged and calculated before the timed span. Prints the median per tick.
//   ovktitle_bench.exe [ticks]
#include "BenchProgram.h"
#include "ChartPanelSetting.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "TAObj.h"
#include "TickChartBenchFeed.h"

#include <cstdio>
#include <vector>

namespace {
// Opens a tick chart object on 920 scripted ticks, switches on its overlays through the panel
// settings and then repaints title and legends once per new tick. Each tick passes from the feed
// to the stock key, then into the chart's bars and overlays, and only then does the paint lambda
// run under the clock. Paint and loop share the canvas, the draw context and the item count. The
// run fails if an overlay update fails, the overlays are not ten or no legend item is laid out.
CBenchProgram theApp("ovktitle_bench");

const char* const kTitleBenchID = "2330";
const int kTitleBenchShown = 500;
const int kTitleBenchWarmUp = 420;

} // namespace

int main(int argc, char** argv)
{
    const int nTicks = theApp.Start(argc, argv, 200);
    const int nBars = kTitleBenchShown + kTitleBenchWarmUp;
    CTickChartBenchFeed feed(kTitleBenchID);
    CStockFeed* pOld = ovStockSetFeed(&feed);
    // Room for the stored ticks and those added in the loop, 920 + 200 = 1120 by default, so that
    // the list does not move once the key is reading from it.
    feed.ReserveTrades((size_t)(nBars + nTicks));
    feed.TradesAndQuote(nBars, 20170630);

    CColorSet colors;
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, RGB(i & 255, 255 - (i & 255), 128));
    CKChartModeData settings;
    settings.SetFontSize(12);
    settings.SetTextFontFace("新細明體");
    settings.SetDigitFontFace("Arial");
    settings.SetFreq(1);
    CChartPanelSetting* pPanel = settings.GetPanel(1);
    CStockKey* pKey = new CStockKey;
    int nResult = 1;
    CTAObj obj;
    const int nFirst = kTitleBenchWarmUp;
    if (pPanel != NULL && pKey->Setup(kTitleBenchID, 0, NULL, "bench") && pKey->UpdateQuote() &&
        obj.PrepareData(&colors, pKey, 1, nBars, TRUE) &&
        obj.LoadHistory(pKey, 1, kTitleBenchShown, kTitleBenchShown, nFirst, 0, FALSE)) {
        const int periods[6] = {5, 10, 20, 60, 120, 240};
        for (int i = 0; i < 6; ++i) {
            pPanel->SetShowMA(i, 1);
            pPanel->SetMA(i, periods[i]);
        }
        pPanel->SetAlligator(1);
        pPanel->SetShowMAChannel(1);
        pPanel->SetShowBBand(1);
        pPanel->SetShowSAR(1);
        // The panel settings have to be complete by now, since the overlays are created from them.
        // Six averages, alligator, channel, band and SAR make the ten that the exit code checks
        // for; a change here needs a change there.
        obj.CreateOverlays(pKey, pPanel);
        const int nLast = nBars - 1;
        obj.CalcOverlays(pKey, nFirst, nLast);

        // A 1000-pixel wide chart: the title row above a 340-pixel price panel.
        CDibCanvas canvas(1000, 370);
        CDC& dc = *canvas.DC();
        const CRect rcTitle(0, 0, 1000, 24);
        const CRect rcPanel(0, 24, 940, 364);
        TADrawContext ctx;
        InitDrawContext(ctx);
        ctx.pKey = pKey;
        ctx.rcPanel = rcPanel;
        ctx.rcClip = CRect(0, 0, 1000, 370);
        ctx.pDigitFont = settings.GetSmallerFont(1);
        ctx.pTextFont = settings.GetSmallerFont(0);
        int nItems = 0;
        auto paint = [&]() {
            // Clears the canvas, as the text of the previous tick would otherwise stay under the
            // new one.
            dc.FillSolidRect(0, 0, 1000, 370, colors.GetColor(41));
            const int nEnd = obj.GetPriceSeries()->GetEndIndex();
            obj.DrawTitle(&dc, pKey, &settings, obj.GetDisplayBars() + nEnd - 3, rcTitle, FALSE, colors.GetColor(21));
            CRect rcLegend(0, 0, 0, 0);
            obj.LayoutOverlayLegends(&dc, pKey, &settings, rcPanel, 2, 1, rcLegend);
            // Starts again at 0 in each paint, so the count printed is that of the last tick, at
            // most three per overlay.
            nItems = 0;
            for (int i = 0; i < obj.GetOverlayCount(); ++i) {
                CIndicatorBase* p = obj.GetOverlay(i);
                p->DrawLegend(&dc, ctx, rcPanel, nEnd - 1);
                for (int k = 0; k < 3; ++k)
                    nItems += p->GetLegendRect(k).IsRectEmpty() ? 0 : 1;
            }
        };

        feed.Quote(20170703);
        pKey->UpdateQuote();
        // Built once and passed as a raw pointer with each notification, so it has to outlive the
        // loop.
        const std::vector<BYTE> payload = ScriptedEventPayload(kTitleBenchID, {1});
        CBenchRuns runs("title line and legend rows of ten overlays after a tick, drawn into a memory DC",
                        "ms per tick", BENCH_MS, 3);
        runs.Quiet().Counting("ticks").FlushGdi();
        BOOL bRuns = TRUE;
        for (int u = 0; u < nTicks; ++u) {
            feed.Trade(nBars + u);
            pKey->KNSDataNotify(5, (LPARAM)payload.data());
            pKey->UpdateQuote();
            const int nNew = obj.UpdateRealtimeBars(pKey);
            obj.MergeRealtimeBars(pKey, nNew, kTitleBenchShown, kTitleBenchShown, nFirst);
            // The update stands left of && so that it still runs after an earlier failure; the
            // other way round, one failure would stop the overlays from following the later ticks.
            bRuns = obj.UpdateOverlays(pKey, nFirst, nLast, 1) && bRuns;
            runs.Time([&] { paint(); });
        }
        printf("overlays %d, legend items %d; runs %s\n", obj.GetOverlayCount(), nItems, bRuns ? "succeeded" : "FAILED");
        runs.Print();
        nResult = bRuns && obj.GetOverlayCount() == 10 && nItems > 0 ? 0 : 1;
    } else {
        printf("the chart could not be opened\n");
    }
    delete pKey;
    // The feed is a local of main, so the previous one returns before it is destroyed, and after
    // the key that used it is gone.
    ovStockSetFeed(pOld);
    return nResult;
}
