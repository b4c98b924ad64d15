// The trade list following the newest tick: 5,000 ticks held, one new tick at a time; the time
// from the notice to the end of the repaint (scroll and exposed row), median of the runs.
// Usage: ovktradelist_bench [runs] (each run: 200 new ticks).
#include <afxwin.h>

#include "TickTSWnd.h"
#include "TickTestPane.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovktradelist_bench") {}
};
CBenchApp theApp;

const int kTicks = 5000;
const int kPerRun = 200;
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    CScriptedStockFeed feed;
    AddTickSymbol(feed, "2330.TW", 1);
    int nTime = 9 * 3600;
    auto addTick = [&](int i) { feed.Add("2330.TW", 1, 1, TradeTick(nTime++, 580 + i % 20, 1 + i % 50, i % 2 ? '1' : '2')); };
    for (int i = 0; i < kTicks; ++i)
        addTick(i);
    ovStockSetFeed(&feed);

    CStockKey key;
    if (!key.Setup("2330.TW", 1, NULL, "ovkTALOR"))
        return 1;
    key.UpdateQuote();
    key.UpdateTick(1, 0, 0);
    CTestTickPane pane;
    pane.pKey = &key;
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "list bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), NULL, 0))
        return 1;
    CTickTSWnd wnd;
    wnd.SetOwnerPane(&pane);
    if (!wnd.CreateInPane(&parent, 2))
        return 1;
    wnd.MoveWindow(0, 0, 360, 560);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    wnd.UpdateWindow();

    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});

    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> each;
    int nAdded = kTicks;
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < kPerRun; ++i)
        {
            addTick(nAdded++);
            ::QueryPerformanceCounter(&t0);
            key.KNSDataNotify(5, (LPARAM)payload.data());
            wnd.OnDataNotify(5, (LPARAM)payload.data(), TRUE);
            ::QueryPerformanceCounter(&t1);
            each.push_back(1e6 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
        }
    const BOOL bFollowing = wnd.GetScrollPos() + wnd.GetScrollPage() == wnd.GetLastTick() + 1;
    std::sort(each.begin(), each.end());
    printf("trade list, %d ticks held, one new tick while following (%s): median %.1f us (fastest %.1f, 90%% %.1f; %zu "
           "notices, %d rows)\n",
           kTicks, bFollowing ? "followed" : "NOT followed", each[each.size() / 2], each.front(),
           each[each.size() * 9 / 10], each.size(), wnd.GetScrollPage());
    wnd.DestroyWindow();
    parent.DestroyWindow();
    ovStockSetFeed(NULL);
    return 0;
}
