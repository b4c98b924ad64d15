// Time of one trade in the time-and-sales pane: the trade record's notification (row built,
// queued, put on the board, columns widened when needed) and the repaint of the rows it changed,
// on three tables of a 1000 x 700 pane over a list of two symbols; the trade's symbol has its quote
// read again from the scripted feed. Prints each run's time and the median.
//   ovktspane_bench [runs]   (runs default 101)
#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "BenchProgram.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedQuotes.h"
#include "SymbolListRef.h"
#include "TSModeData.h"
#include "TSPaneWnd.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"

namespace
{
CBenchProgram theApp("ovktspane_bench");

CColorSet g_colors;
CColorSet* LookUpColors(CWnd*)
{
    return &g_colors;
}
// Has the signature of the GetQuote entry in MarketDataCalls, so main can put it there; the pane's
// quote reads then go to the scripted feed.
int ScriptedGetQuote(unsigned char* block, long size, long count, const char* source)
{
    return ovStockGetFeed()->GetQuote(block, size, count, source);
}
}

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 101);
    CPageHostAppContext app;
    SetAppContext(&app);
    LoadPaneModeNames();
    FillDistinctColors(g_colors);
    SetFrameColorSetLookup(LookUpColors);
    CScriptedQuotes quotes;
    // Seconds since midnight: 9 * 3600 = 32400 is nine o'clock. Each run adds one, so every trade
    // carries a later time than the one before.
    int nTime = 9 * 3600;
    quotes.SetSymbol("2330.TW", 50000, 50500, 10, nTime);
    quotes.SetSymbol("2303.TW", 4000, 4010, 20, nTime);
    // Copies the current table and replaces one entry, so the other calls keep working.
    // SetMarketDataCalls gets the address of this local, which is why it is reset to NULL before
    // main returns.
    MarketDataCalls calls = GetMarketDataCalls();
    calls.GetQuote = ScriptedGetQuote;
    SetMarketDataCalls(&calls);
    CTestFolder folder("tsbench");
    CTestQuoteData data;
    if (!data.Start(folder, "[Lists]\r\n1=L01;Trades;2330.TW,2303.TW\r\n[Default]\r\nID=L01\r\n"))
        return 1;
    CTestMainFrame host;
    if (!host.CreateHost(1000, 700))
        return 1;
    CTestPageViewWnd view;
    CPageRecord page;
    MakeColumnsPage(page, 1000, 700, std::vector<int>(1, 5));
    // The watch list and the three columns are set before the view is created, so the pane is
    // built with them.
    CTSModeData* pMode = dynamic_cast<CTSModeData*>(page.m_pPanes[0]->GetModeData(5));
    CSymbolListRef ref;
    ref.Set(1, "L01");
    pMode->SetWatchList(ref);
    pMode->SetColumn(3);
    if (!view.CreateIn(&host, &page))
        return 1;
    PumpMessages();
    CTSPaneWnd* pPane = dynamic_cast<CTSPaneWnd*>(view.GetCellFrame(0)->GetPane());
    if (pPane == NULL || pPane->GetSymbolList() == NULL)
        return 1;
    quotes.Give(pPane->GetSymbolList());
    CBenchRuns figures("time of one trade (notification to repainted rows)", "ms", BENCH_MS, 3);
    for (int r = 0; r < runs; ++r)
    {
        // Runs alternate between the two symbols. Even runs price 2330.TW from 50000 up (r = 2
        // gives 50010), odd runs 2303.TW from 4001 up (r = 3 gives 4003).
        const char* pszID = r % 2 == 0 ? "2330.TW" : "2303.TW";
        const INT32 nPrice = r % 2 == 0 ? 50000 + 5 * (r % 40) : 4000 + (r % 30);
        ++nTime;
        quotes.Trade(pszID, nTime, nPrice, 1);
        // Layout of the hand-built record: symbol at byte 0, count at 16, item number at 20, trade
        // values at 116. The zero fill ends the symbol, as at most 15 characters are copied. 44
        // bytes remain after offset 116, so CTSTradeValues must fit in them.
        std::vector<BYTE> rec(160, 0);
        strncpy(reinterpret_cast<char*>(rec.data()), pszID, 15);
        const INT32 nCount = 1;
        const INT16 nItem = 1;
        memcpy(rec.data() + 16, &nCount, 4);
        memcpy(rec.data() + 20, &nItem, 2);
        CTSTradeValues v = {};
        v.nReference = r % 2 == 0 ? 50000 : 4000;
        v.nPrice = nPrice;
        v.nBid = nPrice - 5;
        v.nAsk = nPrice + 5;
        v.nVolume = 1 + r % 7;
        v.nTotalVolume = 100 + r;
        v.nSideFlag = 'B';
        v.nUpLimit = v.nReference * 11 / 10;
        v.nDownLimit = v.nReference * 9 / 10;
        v.nTime = nTime;
        memcpy(rec.data() + 116, &v, sizeof(v));
        // The clock starts after the feed and the record are ready, so their preparation is not
        // counted.
        const double t0 = BenchSeconds();
        pPane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)rec.data());
        // UpdateWindow paints the invalidated rows at once; without it the paint would wait for
        // the message loop and fall outside the measured time.
        for (int t = 0; t < 3; ++t)
            pPane->GetTable(t).UpdateWindow();
        figures.AddRun((BenchSeconds() - t0) * BENCH_MS);
    }
    printf("rows per table %d, tables 3, trades %d\n", pPane->GetTable(0).GetVisibleRows(), runs);
    figures.Counting("trades").Print();
    host.DestroyWindow();
    PumpMessages();
    data.Stop();
    // These globals hold addresses of locals of main, so they are cleared once the windows that
    // use them are gone.
    SetMarketDataCalls(NULL);
    SetFrameColorSetLookup(NULL);
    SetAppContext(NULL);
    return 0;
}
