// Painting speed of the column grid: a grid of 12 text columns with a 50-row client area is
// repainted 20 times through WM_PAINT (into the shared back buffer, then one BitBlt), which
// paints 1,000 rows. Prints the time per 1,000 rows of each run and the median.
//   ovkgrid_bench [runs] [fills]   (runs default 15; "fills": cells without text, the grid's
//   own cost without the text drawing)
#include <afxwin.h>

#include "BenchProgram.h"
#include "TextGridWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

CBenchProgram theApp("ovkgrid_bench");

const int kColumns = 12;
const int kRows = 50;
const int kRepaints = 20;

std::vector<std::vector<CString> > MakeRows()
{
    std::vector<std::vector<CString> > rows(kRows);
    for (int r = 0; r < kRows; r++)
    {
        for (int c = 0; c < kColumns; c++)
        {
            CString text;
            if (c == 0)
                text.Format("%04d", 1101 + r);
            else if (c == 1)
                text = "台積電";
            else
                text.Format("%d.%02d", 100 + r * 7 + c, (r * 13 + c) % 100);
            rows[r].push_back(text);
        }
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    const bool bText = !(argc > 2 && strcmp(argv[2], "fills") == 0);

    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "grid bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 1200, NULL,
                         NULL))
        return 1;
    CTextGridWnd grid;
    const int height = grid.GetHeaderHeight() + kRows * grid.GetRowHeight();
    RECT rc = {0, 0, kColumns * 70, height};
    if (!grid.Create(&parent, rc, 100))
        return 1;
    for (int c = 0; c < kColumns; c++)
        grid.AddColumn("F", 70, TRUE);
    if (bText)
        grid.SetRows(MakeRows());
    grid.RecalcLayout();
    if (grid.GetVisibleRowCount() != kRows)
        return 1;

    CBenchRuns figures("column grid", "ms per 1,000 rows");
    const auto repaint = [&](int) {
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    };
    figures.FlushGdi().Warm(1, repaint).Runs(runs, kRepaints, kRows * kRepaints / 1000.0, repaint);
    figures.Print(CBenchRuns::Format("%d %s columns, %d rows x %d repaints", kColumns, bText ? "text" : "filled", kRows,
                                     kRepaints).c_str());
    grid.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
