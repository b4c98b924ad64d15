// The live price column of a query grid of 1,000 rows over 10 pooled symbols: one symbol's
// last price (refreshed) written into its 100 rows, then one screen of the grid repainted into a
// memory DC; the median time per update.
// Usage: ovkpricecolumn_bench [runs]
#include <afxwin.h>

#include <cstdio>

#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "BenchProgram.h"
#include "HeaderRecords.h"
#include "OrderGridBench.h"
#include "OvtReportCol.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "StockQueryRec.h"
#include "TradeColorTable.h"
#include "ViewGridOrders.h"

namespace
{
// Times ViewUpdatePriceColumn with the repaint that follows it, taking the symbols in turn. The
// prices come from a scripted feed by way of the global stock pool, so the feed is installed
// first, the symbols are pooled next and the rows that name them come last. At the end the pool is
// emptied before the feed is taken away.
CBenchProgram theApp("ovkpricecolumn_bench");

const int kRows = 1000;
const int kSymbols = 10;
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    CScriptedStockFeed feed;
    char szSymbol[kSymbols][16];
    for (int s = 0; s < kSymbols; ++s)
    {
        snprintf(szSymbol[s], sizeof(szSymbol[s]), "%d.TW", 2300 + s);
        SetScriptedListedStock(feed, szSymbol[s], ScriptedLimitHeader(20261216, 59000 + 100 * s, 64900, 53100));
    }
    ovStockSetFeed(&feed);
    for (int s = 0; s < kSymbols; ++s)
        StockMgr().AddPoolStockKey(szSymbol[s]);

    COrderGridBench bench;
    if (!bench.CreateGrid(1100))
        return 1;
    COvtReportCtrl& grid = bench.grid;
    static const int widths[12] = {38, 100, 180, 90, 90, 90, 90, 90, 90, 90, 90, 60};
    for (int c = 0; c < 12; ++c)
    {
        COvtReportCol* pColumn = new COvtReportCol;
        // Column 3 alone has a caption, and it is the column number the timed call passes.
        pColumn->Init(c, c == 3 ? "Price" : "", widths[c], 0, -1, TRUE, c >= 3 ? 2 : 0, FALSE);
        grid.AddColumn(pColumn);
    }
    for (int i = 0; i < kRows; ++i)
    {
        COrder* pOrder = new COrder;
        pOrder->nDealKind = 4;
        pOrder->cSide = i % 2 == 0 ? 'B' : 'S';
        // Row 23 gets 2303.TW, as do the 99 other rows ending in 3.
        pOrder->strSymbolID = szSymbol[i % kSymbols];
        pOrder->strMarketName = "HK";
        pOrder->nHoldYesterday = 1000 + i;
        grid.AddRecord(new CStockHKHoldingRec(NULL, pOrder));
    }
    grid.Populate();
    bench.MakeDC();
    CDC& dc = bench.dc;

    int nWritten = 0;
    CBenchRuns update("price column of 1,000 rows updated and repainted", "ms per update", BENCH_MS, 2);
    update.FlushGdi().Quiet().Runs(runs, 10, 10, [&](int i) {
        BOOL bChanged = FALSE;
        ViewUpdatePriceColumn(szSymbol[i % kSymbols], 3, &grid, &bChanged);
        // Counts the updates that reported a change, so the printed line tells whether the timed
        // calls wrote anything.
        nWritten += bChanged ? 1 : 0;
        grid.OnDraw(&dc);
    });
    update.Print(CBenchRuns::Format("%d rows, %d of one symbol, %d updates wrote", kRows, kRows / kSymbols, nWritten).c_str());

    StockMgr().RemoveAll();
    CStockKey::FreeInfoData();
    // Clears the global pointer while feed, a local of main, still exists.
    ovStockSetFeed(NULL);
    return 0;
}
