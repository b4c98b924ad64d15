// The report grid with 1,000 fills: FitColumns (every cell measured) and a full repaint into a
// memory DC; the median time of each over the runs.
// Usage: ovkreportgrid_bench [runs] (each run: 5 fits and 20 repaints).
#include <afxwin.h>

#include <cstdio>

#include "AuthMatchReportRecordItemText.h"
#include "BenchProgram.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "OvkReportHeader.h"
#include "OvkReportPaintManager.h"

namespace
{
CBenchProgram theApp("ovkreportgrid_bench");

const int kRows = 1000;
const int kColumns = 12;
const int kFits = 5;
const int kPaints = 20;
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    CWnd host;
    // The host is created without WS_VISIBLE and never shown, so the grid stays off the screen and
    // the timed painting comes from the OnDraw calls below.
    host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 900, 600), NULL, 0);
    CAuthMatchReportCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 900, 600), &host, 9703);
    grid.SetPaintManager(new COvkReportPaintManager);
    grid.SetReportHeader(new COvkReportHeader(&grid, grid.GetColumns(), 1));
    for (int c = 0; c < kColumns; ++c)
    {
        COvkReportColumn* pColumn = new COvkReportColumn;
        CString strCaption;
        strCaption.Format("Column %d", c);
        pColumn->Init(c, strCaption, 80, TRUE, -1, 0, c % 3, FALSE, 1);
        grid.AddColumn(pColumn);
    }
    for (int r = 0; r < kRows; ++r)
    {
        CXTPReportRecord* pRecord = new CXTPReportRecord;
        for (int c = 0; c < kColumns; ++c)
        {
            CString strText;
            // Scattered but repeatable numbers below 1,000,000, so every run measures the same
            // texts. Row 1, column 2 gives 7919 + 209458 = 217377. The largest sum, 9,063,100, is
            // well within an int.
            strText.Format("%d", (r * 7919 + c * 104729) % 1000000);
            CAuthMatchReportRecordItemText* pItem = new CAuthMatchReportRecordItemText(strText, 2);
            // Varies the colour from cell to cell while keeping each part within a byte: row 300,
            // column 11 gives 45, 220 and 80.
            pItem->SetColorAt(RGB(r % 255, c * 20, 80));
            pRecord->AddItem(pItem);
        }
        grid.AddRecord(pRecord);
    }
    grid.Populate();

    HDC hScreen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hScreen));
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and one
    // compatible with it would be monochrome too. The size matches the grid's.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 900, 600);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);

    CBenchRuns fit("FitColumns, 1,000 rows x 12 columns", "ms per fit", BENCH_MS, 1);
    fit.Quiet().Runs(runs, kFits, kFits, [&](int) { grid.FitColumns(); });
    fit.Print(CBenchRuns::Format("%d fits each", kFits).c_str());

    CBenchRuns paint("full repaint, 1,000 rows", "us per paint", BENCH_US, 1);
    paint.Quiet().Runs(runs, kPaints, kPaints, [&](int n) {
        // Moves the top row so that successive paints draw different records: n = 2 starts at row
        // 74, n = 30 at 1110 % 1000 = 110. The remainder keeps the row within the grid.
        grid.SetTopRow((n * 37) % kRows);
        grid.OnDraw(&dc);
    });
    paint.Print(CBenchRuns::Format("%d paints each", kPaints).c_str());

    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dc.Detach());
    // Destroyed explicitly, child before parent, while both objects are still whole; in the CWnd
    // destructor the overrides of a derived class no longer run.
    grid.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
