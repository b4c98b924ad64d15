// Repaint time of the time-and-sales tables: five tables of 40 visible rows over one full ring of
// trades, each painted whole into a memory DC (DrawAll). Prints each run and the median time of
// one repaint of all five tables (run by hand, not by ctest).
//   ovktstable_bench [runs] [repaints per run]
#include <afxwin.h>

#include "ColorSet.h"
#include "Lookups.h"
#include "TSShowPane.h"
#include "TSTableWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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
    const int nRuns = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const int nRepaints = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), 0);
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        g_scheme.SetColor(i, RGB((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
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
    pane.fields = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50};
    if (!pane.CreateEx(0, AfxRegisterWndClass(0), "ts bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 900, NULL, NULL))
        return 1;

    // A full ring: more trades than slots.
    CTSTableRowRing ring;
    ring.SetSymbols(&symbols.list);
    ring.SetCapacity(kTables * kRows);
    for (int i = 0; i < kTables * kRows + 37; ++i) {
        CTSTradeValues v = {};
        v.nReference = 50000;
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
        if (ring.BuildRow(pRow, &v, 1))
            ring.AddRow(pRow);
        else
            delete pRow;
    }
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
        nHeight = tables[t].GetHeaderHeight() + kRows * tables[t].GetRowHeight() + 2;
        tables[t].MoveWindow(0, 0, nWidth, nHeight);
        tables[t].RecalcLayout();
        tables[t].SetRowRing(&ring);
        tables[t].SetDisplayIndex(&display);
        tables[t].SetBlockIndex(t);
    }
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

    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> times;
    for (int run = 0; run < nRuns; ++run) {
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        for (int i = 0; i < nRepaints; ++i)
            for (CTSTableWnd& table : tables)
                table.DrawAll(&mem);
        ::GdiFlush();
        ::QueryPerformanceCounter(&t1);
        const double ms = (t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart / nRepaints;
        times.push_back(ms);
        printf("run %2d: %.3f ms per repaint of %d tables x %d rows\n", run + 1, ms, kTables, kRows);
    }
    mem.SelectObject(pOld);
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double dMedian = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    printf("median %.3f ms (min %.3f, max %.3f) per repaint of %d tables x %d rows (%d cells)\n", dMedian,
           times.front(), times.back(), kTables, kRows, kTables * kRows * (int)pane.fields.size());
    for (CTSTableWnd& table : tables)
        table.DestroyWindow();
    pane.DestroyWindow();
    return 0;
}
