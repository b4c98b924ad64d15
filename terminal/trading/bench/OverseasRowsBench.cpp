// 1,000 overseas order-query rows (every number cell drawn as its whole value's number text) and
// 1,000 overseas holding-sale rows in order grids: the rows built, and one screen repainted into a
// memory DC after a live price set on every holding-sale row, as a quote does; the median per run.
// Usage: ovkoverseasrows_bench [runs]
#include <afxwin.h>

#include <cstdio>

#include <Order.h>
#include <ovTrade.h>

#include "BenchProgram.h"
#include "OrderGridBench.h"
#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "StockTLRQueryRec.h"
#include "StockTLRTradeRec.h"
#include "TradeColorTable.h"

namespace
{
// Two grids are built side by side and share the order generator, but each record gets an order of
// its own. The build is timed first, and the rows of its last run are the ones the two repaint
// measurements use, so the order of the three matters. The query grid is only repainted, while the
// holding grid has a price written into every row before it is drawn.
CBenchProgram theApp("ovkoverseasrows_bench");

const int kRows = 1000;

// Column i shows item i, and the columns take 0 and 2 in turn as the seventh argument. Fifteen
// columns of 70 make 1050, a little over the 1000 of the grid, and ten of 100 fill it exactly.
void AddColumns(COvtReportCtrl& grid, int nCount, int nWidth)
{
    for (int i = 0; i < nCount; ++i)
    {
        COvtReportCol* pCol = new COvtReportCol;
        pCol->Init(i, "col", nWidth, 0, -1, TRUE, i % 2 == 0 ? 0 : 2, FALSE, TRUE, FALSE);
        grid.AddColumn(pCol);
    }
}

// Every field comes from i or is constant, so each run builds the same orders. For i = 7 it gives
// side 'S', volume 800, filled 100, price 101.75, symbol S0007.US, status code 2 and order number
// U00007.
COrder* MakeOrder(int i)
{
    COrder* pOrder = new COrder;
    pOrder->nDealKind = 4;
    pOrder->cSide = i % 2 == 0 ? 'B' : 'S';
    pOrder->nPriceType = i % 5 == 0 ? 5 : 0;
    pOrder->nTradeType = i % 3 == 0 ? 100 : 0;
    pOrder->nOrderType = i % 7;
    pOrder->nVolume = 100 * (1 + i % 50);
    pOrder->nFilledVolume = 100 * (i % 3);
    pOrder->dPrice = 100.0 + (i % 200) * 0.25;
    pOrder->nPriceDecimals = 2;
    pOrder->dAvgPrice = pOrder->dPrice;
    pOrder->nHoldYesterday = 1000;
    pOrder->nPriceChoice = i % 2;
    char sz[32];
    sprintf(sz, "S%04d.US", i);
    pOrder->strSymbolID = sz;
    pOrder->strMarketName = "US";
    pOrder->strCurrencyName = "USD";
    pOrder->strStatusText = "OK";
    pOrder->nStatusCode = 1 + i % 2;
    pOrder->strOrderNo.Format("U%05d", i);
    return pOrder;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    COrderGridBench query;
    COrderGridBench holding;
    if (!query.CreateGrid(1000) || !holding.CreateGrid(1000))
        return 1;
    AddColumns(query.grid, 15, 70);
    AddColumns(holding.grid, 10, 100);

    CBenchRuns build("1,000 order-query and 1,000 holding-sale rows built", "ms per build", BENCH_MS, 1);
    build.Quiet().Runs(runs, 1, 1, [&](int) {
        // Emptying both grids first keeps each run at 1,000 rows instead of adding to the last;
        // from the second run on, removing the old rows is part of the time.
        query.grid.GetRecords()->RemoveAll();
        holding.grid.GetRecords()->RemoveAll();
        for (int i = 0; i < kRows; ++i)
        {
            // The first argument goes with the side set in MakeOrder: 0 for the 'B' rows, 1 for
            // the 'S' rows.
            query.grid.AddRecord(new CStockTLRQueryAuthRec(i % 2, NULL, MakeOrder(i), TRUE));
            holding.grid.AddRecord(new CTLRHoldingDealRecChk(i % 2, NULL, MakeOrder(i)));
        }
        query.grid.Populate();
        holding.grid.Populate();
    });
    build.Print(CBenchRuns::Format("%d rows each", kRows).c_str());

    query.MakeDC();
    holding.MakeDC();
    CBenchRuns screen("one screen of overseas order-query rows repainted", "ms per repaint", BENCH_MS, 1);
    screen.Quiet().Runs(runs, 1, 1, [&](int) {
        query.grid.OnDraw(&query.dc);
        ::GdiFlush();
    });
    screen.Print(CBenchRuns::Format("%dx%d", query.rcClient.Width(), query.rcClient.Height()).c_str());

    CBenchRuns quote("every holding-sale row's live price set, the screen repainted", "ms per quote", BENCH_MS, 1);
    quote.Quiet().Runs(runs, 1, 1, [&](int nRun) {
        char sz[32];
        // A new text for each run, 100.5 then 101.5, so that the cells really change.
        sprintf(sz, "%d.5", 100 + nRun);
        for (int i = 0; i < holding.grid.GetRecords()->GetCount(); ++i)
        {
            // Item 4 takes the price; a row whose item 4 is not a text item gives NULL and is left
            // alone.
            CXTPReportRecordItemText* pLast =
                DYNAMIC_DOWNCAST(CXTPReportRecordItemText, holding.grid.GetRecords()->GetAt(i)->GetItem(4));
            if (pLast != NULL)
                pLast->SetValue(sz);
        }
        holding.grid.OnDraw(&holding.dc);
        ::GdiFlush();
    });
    quote.Print(CBenchRuns::Format("%d rows", kRows).c_str());
    return 0;
}
