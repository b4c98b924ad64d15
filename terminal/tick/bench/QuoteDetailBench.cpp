// The quote detail of a listed stock repainting for each quote: a new trade, its notice, and the
// time from the notice to the end of the repaint (grid, bar row and depth table through the
// pane's back buffer), median of the runs.
// Usage: ovkquotedetail_bench [runs] (each run: 200 notices).
#include <afxwin.h>

#include "TickQuoteWnd.h"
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
    CBenchApp() : CWinApp("ovkquotedetail_bench") {}
};
CBenchApp theApp;

const int kPerRun = 200;
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    CScriptedStockFeed feed;
    AddTickSymbol(feed, "2330.TW", 1);
    {
        std::vector<BYTE>& q = feed.quotes["2330.TW"];
        RTHeader2 h;
        memcpy(&h, q.data(), sizeof(h));
        for (int k = 0; k < 5; ++k)
        {
            h.nBestBid[k] = 589 - k;
            h.nBestBidSize[k] = 100 + k;
            h.nBestAsk[k] = 590 + k;
            h.nBestAskSize[k] = 200 + k;
        }
        h.nInSize = 1200;
        h.nOutSize = 1800;
        h.p.nPrePrice[0] = 589;
        memcpy(q.data(), &h, sizeof(h));
    }
    int nTime = 9 * 3600;
    auto addTick = [&](int i) { feed.Add("2330.TW", 1, 1, TradeTick(nTime++, 580 + i % 20, 1 + i % 50, i % 2 ? '1' : '2')); };
    for (int i = 0; i < 100; ++i)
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
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "quote bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), NULL,
                         0))
        return 1;
    CTickQuoteWnd wnd;
    wnd.SetOwnerPane(&pane);
    if (!wnd.CreateInPane(&parent, 1))
        return 1;
    wnd.MoveWindow(0, 0, 360, 300);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    wnd.UpdateWindow();

    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});

    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> each;
    int nAdded = 100;
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < kPerRun; ++i)
        {
            addTick(nAdded++);
            key.KNSDataNotify(4, (LPARAM)payload.data());
            ::QueryPerformanceCounter(&t0);
            wnd.OnDataNotify(4, (LPARAM)payload.data(), TRUE);
            wnd.UpdateWindow();
            ::QueryPerformanceCounter(&t1);
            each.push_back(1e6 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
        }
    std::sort(each.begin(), each.end());
    printf("quote detail, listed stock (grid, bar row, five levels), one quote notice: median %.1f us (fastest %.1f, "
           "90%% %.1f; %zu notices)\n",
           each[each.size() / 2], each.front(), each[each.size() * 9 / 10], each.size());
    wnd.DestroyWindow();
    parent.DestroyWindow();
    ovStockSetFeed(NULL);
    return 0;
}
