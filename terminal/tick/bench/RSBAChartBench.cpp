// The support and resistance list and the buying power chart following new trades: 2330.TW with
// 40 levels and 3,000 trades held; per new trade the time from the notice to the end of each
// window's repaint, median of the runs.
// Usage: ovkrsbachart_bench [runs] (each run: 200 new trades).
#include <afxwin.h>

#include "TickBAChartWnd.h"
#include "TickRSInfoWnd.h"
#include "TickTestPane.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkrsbachart_bench") {}
};
CBenchApp theApp;

const int kTicks = 3000;
const int kPerRun = 200;

struct Timing
{
    std::vector<double> each;
    void Print(const char* pszWhat) const
    {
        std::vector<double> v = each;
        std::sort(v.begin(), v.end());
        printf("%s: median %.1f us (fastest %.1f, 90%% %.1f; %zu notices)\n", pszWhat, v[v.size() / 2], v.front(),
               v[v.size() * 9 / 10], v.size());
    }
};
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    CScriptedStockFeed feed;
    AddTickSymbol(feed, "2330.TW", 1);
    feed.symbols["2330.TW"].nSession0 = 9001330;
    std::string levels;
    for (int i = 0; i < 40; ++i)
        levels += "L" + std::to_string(i) + "," + std::to_string(540 + 3 * i) + "\n";
    feed.dbBlocks[{"2330.TW", 2}] = "20261215\n" + levels;
    feed.infoData[2] = "L0,level\n";
    // Trades through the morning: one every 5 seconds from 9:00.
    int nTime = 9 * 3600;
    auto addTick = [&](int i) {
        feed.Add("2330.TW", 1, 1, TradeTick(nTime, 580 + i % 25, 1 + i % 40, i % 3 ? '1' : '2'));
        nTime += 5;
    };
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
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 500), NULL, 0))
        return 1;
    CTickRSInfoWnd rs;
    CTickBAChartWnd ba;
    rs.SetOwnerPane(&pane);
    ba.SetOwnerPane(&pane);
    if (!rs.CreateInPane(&parent, 5) || !ba.CreateInPane(&parent, 11))
        return 1;
    rs.MoveWindow(0, 0, 300, 480);
    ba.MoveWindow(300, 0, 580, 480);
    for (CTickChildWnd* p : {(CTickChildWnd*)&rs, (CTickChildWnd*)&ba})
    {
        p->ShowWindow(SW_SHOW);
        p->OnShow(TRUE);
        p->UpdateWindow();
    }

    std::vector<BYTE> payload = ScriptedEventPayload("2330.TW", {1});
    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    auto elapsed = [&] { return 1e6 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart; };
    Timing tRS, tBA;
    int nAdded = kTicks;
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < kPerRun; ++i)
        {
            addTick(nAdded++);
            key.KNSDataNotify(5, (LPARAM)payload.data());
            ::QueryPerformanceCounter(&t0);
            rs.OnDataNotify(5, (LPARAM)payload.data(), TRUE);
            rs.UpdateWindow();
            ::QueryPerformanceCounter(&t1);
            tRS.each.push_back(elapsed());
            ::QueryPerformanceCounter(&t0);
            ba.OnDataNotify(5, (LPARAM)payload.data(), TRUE);
            ba.UpdateWindow();
            ::QueryPerformanceCounter(&t1);
            tBA.each.push_back(elapsed());
        }
    printf("%d levels listed (%d rows shown), %zu points charted\n", rs.GetLastIndex() + 1, rs.GetScrollPage(),
           ba.GetSeries(0).size());
    tRS.Print("support and resistance, one new trade");
    tBA.Print("buying power, one new trade");
    rs.DestroyWindow();
    ba.DestroyWindow();
    parent.DestroyWindow();
    ovStockSetFeed(NULL);
    return 0;
}
