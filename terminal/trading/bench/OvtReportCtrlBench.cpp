// The order grid with 1,000 rows of eleven cells under a grouped two-row header: the rows
// populated (newest first), one screen repainted into a memory DC, and all 1,000 rows repainted
// page by page; the median time per run.
// Usage: ovkordergrid_bench [runs]
#include <afxwin.h>

#include <cstdio>

#include <ovTrade.h>

#include "BenchProgram.h"
#include "OvtRepPaintMgr.h"
#include "OvtReportCol.h"
#include "OrderGridBench.h"
#include "OvtReportCtrl.h"
#include "OvtReportHeader.h"
#include "TradeColorTable.h"

namespace
{
// Fills a grid with plain text, number and check-box items, so the figures are about the grid and
// not the order records. FillGrid adds the records but leaves Populate to main, where it is the
// first thing timed; the drawing runs need the rows it makes. The one-screen run comes before the
// page size is worked out, and the last run steps through the grid by that size. The colour table
// must be installed before anything is drawn.
CBenchProgram theApp("ovkordergrid_bench");

const int kRows = 1000;
const int kColumns = 11;

// A row coloured by its side, as the order rows are (the colours read once, so that the figure
// is the grid's own).
class CBenchRecord : public CXTPReportRecord
{
public:
    explicit CBenchRecord(BOOL bBuy) : m_bBuy(bBuy) {}
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* pMetrics) override
    {
        // Set at the first call and kept for the whole program, so a colour table installed or
        // changed after the first paint has no effect here.
        static const COLORREF clrBuy = GetColor(39), clrSell = GetColor(40);
        pMetrics->clrBackground = m_bBuy ? clrBuy : clrSell;
    }

private:
    BOOL m_bBuy;
};

void FillGrid(COvtReportCtrl& grid)
{
    static const char* const captions[kColumns] = {"", "Act", "Time", "No", "Kind", "Name", "Vol", "Price", "Cancel", "Filled", "State"};
    // Goes with captions by position, so both must change together. The widths add up to 1048,
    // which fits the 1100 the grid is created with.
    static const int widths[kColumns] = {36, 38, 130, 64, 64, 180, 110, 110, 110, 110, 96};
    for (int c = 0; c < kColumns; ++c)
    {
        COvtReportCol* pColumn = new COvtReportCol;
        // Ties the column to item c of each record; the AddItem calls below must therefore keep
        // the order of the captions.
        pColumn->SetItemIndex(c);
        pColumn->SetCaption(captions[c]);
        pColumn->SetWidth(widths[c]);
        pColumn->SetAlignment(c >= 6 ? DT_RIGHT : DT_LEFT);
        pColumn->SetHeaderAlignment(c >= 6 ? DT_RIGHT : DT_LEFT);
        grid.AddColumn(pColumn);
    }
    COvtReportHeader* pHeader = new COvtReportHeader(&grid, grid.GetColumns(), 2);
    COvtHeaderGroup* pGroup = pHeader->AddGroup("Order");
    // Items 6 to 9 are Vol, Price, Cancel and Filled; State, item 10, stays outside the group.
    for (UINT n = 6; n <= 9; ++n)
        pGroup->m_arrItems.Add(n);
    grid.SetHeader(pHeader);
    // The header has two rows, the group captions above the column captions, so its height is
    // twice that of one row.
    grid.GetPaintManager()->SetHeaderHeight(2 * grid.GetPaintManager()->GetHeaderRowHeight());
    grid.SetInsertAtTop(TRUE);
    for (int i = 0; i < kRows; ++i)
    {
        CXTPReportRecord* pRecord = new CBenchRecord(i % 2 == 0);
        CXTPReportRecordItem* pCheck = pRecord->AddItem(new CXTPReportRecordItemText(""));
        pCheck->HasCheckbox(TRUE);
        pCheck->SetChecked(i % 3 == 0);
        pRecord->AddItem(new CXTPReportRecordItemText(""));
        char sz[32];
        // One second per row: row 999 gets 09:16:39.
        snprintf(sz, sizeof(sz), "09:%02d:%02d", (i / 60) % 60, i % 60);
        pRecord->AddItem(new CXTPReportRecordItemText(sz));
        // The buffer can be used again because a text item keeps its own copy of the string.
        snprintf(sz, sizeof(sz), "A%04d", i);
        pRecord->AddItem(new CXTPReportRecordItemText(sz));
        pRecord->AddItem(new CXTPReportRecordItemText(i % 2 == 0 ? "Buy" : "Sell"));
        snprintf(sz, sizeof(sz), "%04d Symbol", 1101 + i % 50);
        pRecord->AddItem(new CXTPReportRecordItemText(sz));
        // Row 7 gets volume 8 and price 103.50; the format decides how many decimals are drawn.
        pRecord->AddItem(new CXTPReportRecordItemNumber(1 + i % 10, "%.0f"));
        pRecord->AddItem(new CXTPReportRecordItemNumber(100.0 + (i % 200) * 0.5, "%.2f"));
        pRecord->AddItem(new CXTPReportRecordItemNumber(0, "%.0f"));
        pRecord->AddItem(new CXTPReportRecordItemNumber(i % 4, "%.0f"));
        pRecord->AddItem(new CXTPReportRecordItemText(i % 4 == 0 ? "Filled" : "Working"));
        grid.AddRecord(pRecord);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    COrderGridBench bench;
    if (!bench.CreateGrid(1100))
        return 1;
    COvtReportCtrl& grid = bench.grid;
    FillGrid(grid);

    CBenchRuns populating("1,000 rows populated", "ms per populate", BENCH_MS, 1);
    // Rebuilds the rows from the same 1,000 records each time, so the row count does not grow from
    // run to run.
    populating.Quiet().Runs(runs, 1, 1, [&](int) { grid.Populate(); });
    populating.Print(CBenchRuns::Format("%d rows", grid.GetRowCount()).c_str());

    bench.MakeDC();
    CDC& dc = bench.dc;
    const CRect& rcClient = bench.rcClient;

    CBenchRuns screen("one screen of the 1,000-row grid repainted", "ms per repaint", BENCH_MS, 1);
    screen.Quiet().Runs(runs, 1, 1, [&](int) {
        grid.OnDraw(&dc);
        ::GdiFlush();
    });
    // The division rounds down, so a row cut off at the bottom is not counted. The max keeps a row
    // height of 0 from being a divisor.
    const int nPage = (grid.GetReportRectangle().Height()) / std::max(1, grid.GetRows()->GetAt(0)->GetRect().Height());
    screen.Print(CBenchRuns::Format("%dx%d, %d rows shown", rcClient.Width(), rcClient.Height(), nPage).c_str());

    CBenchRuns all("all 1,000 rows repainted page by page", "ms per repaint", BENCH_MS, 1);
    all.Quiet().Runs(runs, 1, 1, [&](int) {
        // A step of at least 1 lets the loop end even when nPage is 0. With 31 rows a page the
        // tops are 0, 31, 62 and so on to 992.
        for (int nTop = 0; nTop < grid.GetRowCount(); nTop += std::max(1, nPage))
        {
            grid.SetTopRow(nTop);
            grid.OnDraw(&dc);
        }
        ::GdiFlush();
    });
    // Rounds up to count the last, partly filled page: 1,000 rows at 31 a page give 33.
    all.Print(CBenchRuns::Format("%d pages", (grid.GetRowCount() + nPage - 1) / std::max(1, nPage)).c_str());

    return 0;
}
