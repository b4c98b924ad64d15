// 1,000 order-entry rows (check box, action buttons, order type, side radios, symbol, live price,
// volume spin, price with limit choices) in the order grid: one screen repainted into a memory DC,
// and every row's live price set and the screen repainted, as a quote does; the median per run.
// Usage: ovkorderrows_bench [runs]
#include <afxwin.h>

#include <cstdio>

#include <Order.h>
#include <ovTrade.h>

#include "BenchProgram.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OrderGridBench.h"
#include "OvtReportCtrl.h"
#include "StockTradeRec.h"
#include "TradeColorTable.h"

namespace
{
// Builds the grid once, with orders whose fields follow from the row number, and uses it for both
// measurements, so the second starts from the rows the first one drew. Drawing goes by direct
// OnDraw calls into the memory DC of COrderGridBench, which must have its grid before MakeDC can
// take the client size. GdiFlush ends each run because GDI batches its calls, and without it some
// drawing could fall outside the measured time.
CBenchProgram theApp("ovkorderrows_bench");

const int kRows = 1000;

void FillGrid(COvtReportCtrl& grid)
{
    // The order of the entries sets the item index of each column, so the quote loop's item 7 is
    // the 60-wide column; moving an entry moves that index. The widths add up to 954, under the
    // 1000 the grid is created with.
    struct Def { CRuntimeClass* pClass; int cx; BOOL bEdit; } defs[] = {
        {RUNTIME_CLASS(COvtRepColCheck), 24, TRUE}, {RUNTIME_CLASS(COvtReportCol), 80, TRUE},
        {RUNTIME_CLASS(COvtReportCol), 70, FALSE},  {RUNTIME_CLASS(COvtRepColOT), 62, TRUE},
        {RUNTIME_CLASS(COvtRepColBS), 110, TRUE},   {RUNTIME_CLASS(COvtReportCol), 44, FALSE},
        {RUNTIME_CLASS(COvtReportCol), 110, FALSE}, {RUNTIME_CLASS(COvtReportCol), 60, FALSE},
        {RUNTIME_CLASS(COvtRepColVol), 100, TRUE},  {RUNTIME_CLASS(COvtRepColPrice), 250, TRUE},
        {RUNTIME_CLASS(COvtReportCol), 44, FALSE},
    };
    int nItem = 0;
    for (const Def& d : defs)
    {
        // CreateObject makes the column from its runtime class, so one loop serves the plain and
        // the special column classes.
        COvtReportCol* pCol = static_cast<COvtReportCol*>(d.pClass->CreateObject());
        pCol->Init(nItem++, "col", d.cx, 0, -1, TRUE, 0, d.bEdit, TRUE, FALSE);
        grid.AddColumn(pCol);
    }
    OVT_REC_BUTTON del = {6905, 5, TRUE, FALSE, CRect()};
    OVT_REC_BUTTON send = {6908, 8, TRUE, FALSE, CRect()};
    CPtrArray buttons;
    buttons.Add(&del);
    buttons.Add(&send);
    for (int i = 0; i < kRows; ++i)
    {
        COrder* pOrder = new COrder;
        // The cycles differ in length, so neighbouring rows mix sides, volumes and types. Row 5 is
        // side 'N', volume 6000, price 102.5, order type 5, symbol 1005.TW.
        pOrder->cSide = i % 3 == 0 ? 'B' : i % 3 == 1 ? 'S' : 'N';
        pOrder->nVolume = 1000 * (1 + i % 10);
        pOrder->dPrice = 100.0 + (i % 200) * 0.5;
        pOrder->nOrderType = i % 7;
        char sz[32];
        sprintf(sz, "%04d.TW", 1000 + i);
        pOrder->strSymbolID = sz;
        pOrder->strAccountID = "9801234";
        grid.AddRecord(new CStockTradeRec(1, &buttons, pOrder));
    }
    // Records show up as rows only after Populate, so it comes once, after the last record.
    grid.Populate();
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    COrderGridBench bench;
    if (!bench.CreateGrid(1000))
        return 1;
    COvtReportCtrl& grid = bench.grid;
    FillGrid(grid);

    bench.MakeDC();
    CDC& dc = bench.dc;
    const CRect& rcClient = bench.rcClient;

    CBenchRuns screen("one screen of 1,000 order-entry rows repainted", "ms per repaint", BENCH_MS, 1);
    screen.Quiet().Runs(runs, 1, 1, [&](int) {
        grid.OnDraw(&dc);
        ::GdiFlush();
    });
    screen.Print(CBenchRuns::Format("%dx%d", rcClient.Width(), rcClient.Height()).c_str());

    CBenchRuns quote("every row's live price set, the screen repainted", "ms per quote", BENCH_MS, 1);
    quote.Quiet().Runs(runs, 1, 1, [&](int nRun) {
        char sz[32];
        // The text changes with the run number, 100.5 for run 0 and 101.5 for run 1, so that a run
        // does not write the value already there.
        sprintf(sz, "%d.5", 100 + nRun);
        for (int i = 0; i < grid.GetRecords()->GetCount(); ++i)
        {
            // The cast gives NULL for an item of another class, and such a row is skipped.
            CXTPReportRecordItemText* pLast =
                DYNAMIC_DOWNCAST(CXTPReportRecordItemText, grid.GetRecords()->GetAt(i)->GetItem(7));
            if (pLast != NULL)
                pLast->SetValue(sz);
        }
        grid.OnDraw(&dc);
        ::GdiFlush();
    });
    quote.Print(CBenchRuns::Format("%d rows", kRows).c_str());

    return 0;
}
