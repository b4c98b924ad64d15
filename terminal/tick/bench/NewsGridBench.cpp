// The headline window's grid repainting: 40 headlines of the news cage over the history
// stand-in served in this process; per repaint the time from the invalidation to the end of the
// paint, for the whole grid and for the two rows a move of the mouse to the next row repaints,
// median of the runs.
// Usage: ovknewsgrid_bench [runs] (each run: 1,000 repaints of each kind).
#include <afxwin.h>
#include <ole2.h>

#include "AppGlobals.h"
#include "BenchProgram.h"
#include "EntitledNewsWnd.h"
#include "NewsCage.h"
#include "TickBenchStage.h"
#include "TickDataStage.h"
#include "TickQuoteTestScene.h"

#include <cstring>
#include <functional>
#include <memory>

namespace
{
CBenchProgram theApp("ovknewsgrid_bench");

const int kPerRun = 1000;

// Each run of kPerRun timed calls reported on its own line, in ms.
void TimeRuns(const char* pszWhat, int runs, const std::function<void(int)>& body)
{
    for (int r = 0; r < runs; ++r)
    {
        CBenchRuns figures(CBenchRuns::Format("%s, run %d", pszWhat, r + 1).c_str(), "ms", BENCH_MS, 3);
        figures.Counting("repaints").Each(kPerRun, body).Print();
    }
}
} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 3);

    CSceneScheme scheme;
    CTickBenchStage stage("2330");
    reinterpret_cast<RTHeader2*>(&stage.feed.quotes["2330"][0])->p.nTradingDate = 1797004799;
    ovStockSetFeed(&stage.feed);
    CTickDataStage data;
    if (!data.Start())
        return CTickBenchStage::Fail("the market-data service did not start");
    CNewsCage* pCage = data.data->GetNewsCage();
    if (pCage == NULL)
        return CTickBenchStage::Fail("no news cache");
    // CNA's headlines of 11 December about 2330, a minute apart from 08:59 backwards.
    for (int i = 0; i < 40; ++i)
    {
        BYTE item[NEWS_ITEM_SIZE] = {};
        char sz[96];
        memcpy(item, "CNA", 3);
        memcpy(item + 5, "20261211", 8);
        sprintf(sz, "08%02d00", 59 - i);
        memcpy(item + 14, sz, 6);
        const INT16 nSeq = (INT16)(100 + i);
        memcpy(item + 56, &nSeq, 2);
        sprintf(sz, "Headline number %02d about the foundry's capital spending and its suppliers", i);
        strncpy(reinterpret_cast<char*>(item + 72), sz, 80);
        if (!SeedCageHeadline(pCage, item))
            return CTickBenchStage::Fail("the headlines were not stored");
    }

    stage.pane.mode.SetFontSize(12);
    if (!stage.Start("2330", CRect(0, 0, 620, 400), false))
        return 1;
    // Its lists hold handles of the market-data service: it goes before the service does.
    std::unique_ptr<CEntitledNewsWnd> pWnd(new CEntitledNewsWnd);
    CEntitledNewsWnd& wnd = *pWnd;
    if (!stage.Show(wnd, 8, CRect(0, 0, 600, 300)))
        return 1;
    CTickHeadlineGrid& grid = wnd.GetGrid();
    if (wnd.GetMergedList() == NULL || wnd.GetMergedList()->GetCount() != 40)
    {
        fprintf(stderr, "%d headlines listed, from %s to %s\n", wnd.GetMergedList() ? wnd.GetMergedList()->GetCount() : -1,
                (LPCSTR)wnd.GetDateRange().strCacheFrom, (LPCSTR)wnd.GetDateRange().strCacheTo);
        return CTickBenchStage::Fail("the headlines were not listed");
    }
    printf("%d headlines, %d rows shown\n", wnd.GetMergedList()->GetCount(), grid.GetVisibleRowCount(0));

    TimeRuns("whole grid", runs, [&](int) {
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    });
    RECT rc[2];
    grid.GetCellRect(1, 2, &rc[0]);
    grid.GetCellRect(2, 2, &rc[1]);
    TimeRuns("hot row moved", runs, [&](int i) {
        const RECT& r = rc[i % 2];
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, r.top + 3));
    });

    wnd.DestroyWindow();
    pWnd.reset();
    stage.parent.DestroyWindow();
    data.Stop();
    ::OleUninitialize();
    return 0;
}
