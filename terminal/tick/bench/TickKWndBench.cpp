// The small K-line window following trades: 2330.TW with 1,000 stored day bars up to yesterday and
// a morning of trades (stored as tick history too), then each new trade notified to the stock
// object and the window and the window repainted; the median time per trade over all runs, for
// the day chart and the tick chart.
// Usage: ovktickkwnd_bench [runs].
#include <afxwin.h>

#include "BenchProgram.h"
#include "HeaderRecords.h"
#include "QuoteNotice.h"
#include "TAObj.h"
#include "TickBenchStage.h"
#include "TickKWnd.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

CBenchProgram theApp("ovktickkwnd_bench");

namespace {

INT32 AddDays(INT32 nDate, int nDays)
{
    struct tm t = {};
    t.tm_year = nDate / 10000 - 1900;
    t.tm_mon = nDate / 100 % 100 - 1;
    t.tm_mday = nDate % 100 + nDays;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    mktime(&t);
    return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

INT32 LocalTime(INT32 nDate, int h, int m, int s)
{
    struct tm t = {};
    t.tm_year = nDate / 10000 - 1900;
    t.tm_mon = nDate / 100 % 100 - 1;
    t.tm_mday = nDate % 100;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return (INT32)mktime(&t);
}

// Times kPerRun trades per run through the window at the frequency; false when it did not load.
bool TimeTrades(CTickBenchStage& stage, int nFreq, int runs, const char* pszWhat)
{
    const int kPerRun = 200;
    stage.pane.mode.SetFreqType(nFreq);
    CTickKWnd wnd;
    if (!stage.Show(wnd, 7, CRect(0, 0, 440, 300)) || wnd.GetEngine() == NULL ||
        wnd.GetEngine()->GetTotalCount() == 0)
        return CTickBenchStage::Say("the chart did not load");
    const std::vector<BYTE> record = ScriptedEventPayload("2330.TW", {1});
    CBenchRuns times(pszWhat, "ms per trade", BENCH_MS, 3);
    times.Counting("trades").FlushGdi();
    int n = 0;
    for (int r = 0; r < runs; ++r)
        for (int k = 0; k < kPerRun; ++k, ++n) {
            stage.AddTrade(590 + (n * 7919) % 31 - 15, 1 + n % 50, n % 3 ? '1' : '2');
            times.Time([&] {
                const BOOL bChanged = stage.key.OnKNSDataNotify(KNN_TICKCHANGE, (LPARAM)record.data());
                wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)record.data()), bChanged);
                wnd.UpdateWindow();
            });
        }
    INT32 nClose = 0, nDate = 0, nSeq = 0;
    wnd.GetEngine()->GetBarInfo(nClose, nDate, nSeq, TRUE);
    printf("%s: %d bars, view %d-%d, newest bar %d close %d\n", pszWhat, wnd.GetEngine()->GetTotalCount(),
           wnd.GetFirst(), wnd.GetLast(), nDate, nClose);
    times.Print();
    wnd.DestroyWindow();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 10);
    CTickBenchStage stage("2330.TW");
    const INT32 nFirst = 20220103;
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < 1000; ++i) {
        OVServiceBar b = {};
        b.nDate = AddDays(nFirst, i);
        b.nClose = 560 + (i * 37) % 60;
        b.nOpen = b.nClose - 2;
        b.nHigh = b.nClose + 5;
        b.nLow = b.nClose - 5;
        b.nVolume = 1000 + (i * 13) % 4000;
        bars.push_back(b);
    }
    // The day bars end yesterday; today's bar is the quote's.
    const INT32 nToday = AddDays(bars.back().nDate, 1);
    stage.feed.hist[std::make_pair(std::string("2330.TW"), 8)] = bars;
    stage.feed.histAck[std::make_pair(std::string("2330.TW"), 8)] = bars.back().nDate;
    std::vector<BYTE>& q = stage.feed.quotes["2330.TW"];
    RTHeader2 h;
    memcpy(&h, q.data(), sizeof(h));
    h.p.nTradingDate = LocalTime(nToday, 23, 59, 59);
    h.p.nOpen = 590;
    h.p.nHigh = 605;
    h.p.nLow = 575;
    h.cState = 'T';
    h.nTotalVolume = 50000;
    memcpy(q.data(), &h, sizeof(h));
    stage.AddTradingDay(2000);
    // The day's trades so far are stored as tick history as well.
    std::vector<OVServiceBar> ticks;
    for (int i = 0; i < 2000; ++i) {
        OVServiceBar b = {};
        b.nDate = nToday;
        b.nTime = 90000 + i / 3600 * 10000 + i / 60 % 60 * 100 + i % 60;
        b.nOpen = b.nHigh = b.nLow = b.nClose = 575 + (i * 7919) % 31;
        b.nVolume = 1 + i % 50;
        ticks.push_back(b);
    }
    stage.feed.hist[std::make_pair(std::string("2330.TW"), 1)] = ticks;
    stage.feed.histAck[std::make_pair(std::string("2330.TW"), 1)] = nToday;
    stage.pane.mode.SetFontSize(12);
    if (!stage.Start("2330.TW", CRect(0, 0, 460, 320)))
        return 1;
    if (!TimeTrades(stage, 8, runs, "small K-line window, day bars: a new trade to the end of its repaint") ||
        !TimeTrades(stage, 1, runs, "small K-line window, tick bars: a new trade to the end of its repaint"))
        return 1;
    return 0;
}
