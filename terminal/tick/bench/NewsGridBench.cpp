// The headline window's grid repainting: 40 headlines of the news cache over the history
// stand-in served in this process; per repaint the time from the invalidation to the end of the
// paint, for the whole grid and for the two rows a move of the mouse to the next row repaints,
// median of the runs.
// Usage: ovknewsgrid_bench [runs] (each run: 1,000 repaints of each kind).
#include <afxwin.h>
#include <ole2.h>

#include "AppGlobals.h"
#include "NewsCage.h"
#include "EntitledNewsWnd.h"
#include "TickDataStage.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovknewsgrid_bench") {}
};
CBenchApp theApp;

const int kPerRun = 1000;

int Fail(const char* pszWhat)
{
    fprintf(stderr, "%s\n", pszWhat);
    return 1;
}

// Median, fastest and 90th percentile of kPerRun timed calls, in ms.
void TimeRuns(const char* pszWhat, int runs, const std::function<void(int)>& body)
{
    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    for (int r = 0; r < runs; ++r)
    {
        std::vector<double> each;
        for (int i = 0; i < kPerRun; ++i)
        {
            ::QueryPerformanceCounter(&t0);
            body(i);
            ::QueryPerformanceCounter(&t1);
            each.push_back(1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
        }
        std::sort(each.begin(), each.end());
        printf("%s, run %d: median %.3f ms (fastest %.3f, 90%% %.3f)\n", pszWhat, r + 1, each[each.size() / 2],
               each.front(), each[each.size() * 9 / 10]);
    }
}
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    ::OleInitialize(NULL);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    AddTickSymbol(feed, "2330", 1);
    reinterpret_cast<RTHeader2*>(&feed.quotes["2330"][0])->p.nTradingDate = 1797004799;
    ovStockSetFeed(&feed);
    CTickDataStage stage;
    if (!stage.Start())
        return Fail("the market-data service did not start");
    CNewsCage* pCage = stage.data->GetNewsCage();
    if (pCage == NULL)
        return Fail("no news cache");
    pCage->AddProvider("CNA", "cna", 20261211, 20261201);
    for (int i = 0; i < 40; ++i)
    {
        BYTE item[NEWS_ITEM_SIZE] = {};
        char sz[96];
        memcpy(item, "CNA", 3);
        sprintf(sz, "202612%02d", 10 - i / 4);
        memcpy(item + 5, sz, 8);
        sprintf(sz, "%02d0000", 16 - i % 4);
        memcpy(item + 14, sz, 6);
        memcpy(item + 22, "2330", 4);
        const INT16 nSeq = (INT16)(100 + i);
        memcpy(item + 56, &nSeq, 2);
        sprintf(sz, "Headline number %02d about the foundry's capital spending and its suppliers", i);
        strncpy(reinterpret_cast<char*>(item + 72), sz, 80);
        pCage->AddItem("CNA", item);
    }

    CStockKey key;
    if (!key.Setup("2330", 1, NULL, "ovkTALOR"))
        return Fail("no stock object");
    key.UpdateQuote();
    CTestTickPane pane;
    pane.pKey = &key;
    pane.mode.SetFontSize(12);
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 620, 400), NULL, 0))
        return 1;
    // Its lists hold handles of the market-data service: it goes before the service does.
    std::unique_ptr<CEntitledNewsWnd> pWnd(new CEntitledNewsWnd);
    CEntitledNewsWnd& wnd = *pWnd;
    wnd.SetOwnerPane(&pane);
    if (!wnd.CreateInPane(&parent, 8))
        return 1;
    wnd.MoveWindow(0, 0, 600, 300);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    wnd.UpdateWindow();
    CTickNewsGridWnd& grid = wnd.GetGrid();
    if (wnd.GetMergedList() == NULL || wnd.GetMergedList()->GetCount() != 40)
    {
        fprintf(stderr, "%d headlines listed, from %s to %s\n", wnd.GetMergedList() ? wnd.GetMergedList()->GetCount() : -1,
                (LPCSTR)wnd.GetDateRange().strCacheFrom, (LPCSTR)wnd.GetDateRange().strCacheTo);
        return Fail("the headlines were not listed");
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
    parent.DestroyWindow();
    stage.Stop();
    ovStockSetFeed(NULL);
    ::OleUninitialize();
    return 0;
}
