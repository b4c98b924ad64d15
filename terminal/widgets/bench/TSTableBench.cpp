// Repaint time of the time-and-sales tables: five tables of 40 visible rows over one full ring of
// trades, each painted whole into a memory DC (DrawAll). Prints each run and the median time of
// one repaint of all five tables (run by hand, not by ctest).
//   ovktstable_bench [runs] [repaints per run]
#include <afxwin.h>

#include "BenchProgram.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "TSShowPane.h"
#include "TSTableWnd.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One application object at file scope; main reads the run count through its Start, with 15 as the
// default.
CBenchProgram theApp("ovktstable_bench");

// One colour set serves all five tables, because BenchScheme ignores the window it is asked about.
CColorSet g_scheme;
CColorSet* BenchScheme(CWnd*)
{
    return &g_scheme;
}

const int kTables = 5;
const int kRows = 40;

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 15);
    const int nRepaints = BenchArg(argc, argv, 2, 20);
    // Gives neighbouring entries clearly different colours, with % 256 keeping each channel within
    // a byte. Entry 1 becomes (37, 91, 53) and entry 7 becomes (3, 125, 115).
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        g_scheme.SetColor(i, RGB((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
    // GetFrameColorSet returns NULL until a lookup is registered, so this comes before the windows
    // are created.
    SetFrameColorSetLookup(BenchScheme);

    CTSTestSymbols symbols;
    if (!symbols.Fill({{"2330.TW", "TSMC", 1}, {"2317.TW", "HonHai", 1}, {"2454.TW", "MediaTek", 1},
                       {"2002.TW", "Steel", 2}, {"TXF.TW", "Futures", 10}})) {
        printf("symbols could not be set up\n");
        return 1;
    }
    CTSTestPane pane;
    pane.pList = &symbols.list;
    pane.kinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The length of this list sets the number of columns added to each table, and so the printed
    // cell count: 5 x 40 x 10 = 2000.
    pane.fields = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50};
    if (!pane.CreateEx(0, AfxRegisterWndClass(0), "ts bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 900, NULL, NULL))
        return 1;

    // A full ring: more trades than slots.
    CTSTableRowRing ring;
    ring.SetSymbols(&symbols.list);
    ring.SetCapacity(kTables * kRows);
    // 237 trades go into 200 slots.
    for (int i = 0; i < kTables * kRows + 37; ++i) {
        CTSTradeValues v = {};
        v.nReference = 50000;
        // (i * 7) % 11 runs over 0 to 10, so prices move in steps of 50 between 49750 and 50250,
        // well inside the limits set below. Trade 0 gets 49750 and trade 1 gets 50100.
        v.nPrice = 50000 + ((i * 7) % 11 - 5) * 50;
        v.nBid = v.nPrice - 50;
        v.nAsk = v.nPrice + 50;
        v.nVolume = 1 + i % 30;
        v.nTotalVolume = 1000 + i;
        v.nCompareVolume = 10;
        v.nSideFlag = '0' + i % 3;
        v.nUpLimit = 55000;
        v.nDownLimit = 45000;
        v.nTime = 34200 + i;
        CTSTableRow* pRow = new CTSTableRow;
        pRow->symbolIndex = i % 5;
        // A row that BuildRow refuses never reaches the ring, so it has to be deleted here.
        if (ring.BuildRow(pRow, &v, 1))
            ring.AddRow(pRow);
        else
            delete pRow;
    }
    // One slot for each visible row of the five tables together. The ring, this vector and the
    // pane are declared before the tables, so they outlive the pointers the tables are given.
    std::vector<int> display((size_t)(kTables * kRows), -1);
    ring.FillDisplayIndex(display, 0);

    CTSTableWnd tables[kTables];
    int nWidth = 0, nHeight = 0;
    for (int t = 0; t < kTables; ++t) {
        if (tables[t].Create(&pane, CRect(0, 0, 10, 10), 9032 + t) != 0)
            return 1;
        tables[t].MeasureFonts();
        tables[t].ResetColumns();
        for (size_t c = 0; c < pane.fields.size(); ++c)
            tables[t].AddColumn("T", 60, TRUE);
        nWidth = tables[t].GetTotalColumnWidth() + 4;
        // The window is sized from the measured header and row heights so that exactly kRows rows
        // should fit; the check after the loop confirms it. The last table's size also serves for
        // the shared bitmap, as the five are set up alike.
        nHeight = tables[t].GetHeaderHeight() + kRows * tables[t].GetRowHeight() + 2;
        tables[t].MoveWindow(0, 0, nWidth, nHeight);
        tables[t].RecalcLayout();
        tables[t].SetRowRing(&ring);
        tables[t].SetDisplayIndex(&display);
        // The tables share one ring and one display index, and differ in their block index.
        tables[t].SetBlockIndex(t);
    }
    // The figures are labelled with 40 rows per table, so another row count would make them
    // misleading.
    if (tables[0].GetVisibleRowCount(0) != kRows) {
        printf("visible rows %d, not %d\n", tables[0].GetVisibleRowCount(0), kRows);
        return 1;
    }
    tables[0].SetHighlightRow(kRows - 1);

    CClientDC screen(&pane);
    CDC mem;
    CBitmap bitmap;
    if (!mem.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, nWidth, nHeight))
        return 1;
    CBitmap* pOld = mem.SelectObject(&bitmap);
    for (CTSTableWnd& table : tables)
        table.DrawAll(&mem);  // fonts and extents measured once, outside the timing

    CBenchRuns figures("trade tables", CBenchRuns::Format("ms per repaint of %d tables x %d rows", kTables, kRows).c_str(),
                       BENCH_MS, 3);
    // One call of the lambda repaints all five tables, which is the unit named in the label.
    figures.FlushGdi().Runs(nRuns, nRepaints, nRepaints, [&](int) {
        for (CTSTableWnd& table : tables)
            table.DrawAll(&mem);
    });
    // GDI does not delete a bitmap that is still selected into a DC, and bitmap is destroyed
    // before mem, so the old one goes back first.
    mem.SelectObject(pOld);
    figures.Print(CBenchRuns::Format("%d cells", kTables * kRows * (int)pane.fields.size()).c_str());
    for (CTSTableWnd& table : tables)
        table.DestroyWindow();
    pane.DestroyWindow();
    return 0;
}
