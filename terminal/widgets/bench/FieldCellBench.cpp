// Painting speed of the quote field cells: a column grid of 10 quote fields with a 50-row client
// area, each cell painted by DrawFieldCell, is repainted 20 times through WM_PAINT (into the
// shared back buffer, a memory DC, then one BitBlt), which paints 1,000 rows of 10 fields.
// Prints the time per 1,000 rows of each run and the median.
//   ovkfieldcell_bench [runs]   (runs default 15)
#include <afxwin.h>

#include "BenchProgram.h"
#include "ColorSet.h"
#include "FieldGridWnd.h"
#include "Lookups.h"

#include <cstdio>
#include <cstdlib>

namespace {

CBenchProgram theApp("ovkfieldcell_bench");

const int kRows = 50;
const int kRepaints = 20;

int FrameMode(CWnd*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    SetFrameScreenModeLookup(FrameMode);

    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "cell bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 1200, NULL,
                         NULL))
        return 1;
    CColorSet colors;
    for (int i = 0; i < CColorSet::ColorCount; i++)
        colors.SetColor(i, RGB(i * 37 % 256, i * 91 % 256, i * 53 % 256));
    CFieldGridWnd grid(&colors, kRows);
    const int kColumns = CFieldGridWnd::FieldCount();
    const int height = grid.GetHeaderHeight() + kRows * grid.GetRowHeight();
    RECT rc = {0, 0, kColumns * 80, height};
    if (!grid.Create(&parent, rc, 100))
        return 1;
    grid.SetFixedColumnCount(1);
    for (int c = 0; c < kColumns; c++)
        grid.AddColumn("F", 80, TRUE);
    grid.RecalcLayout();
    if (grid.GetVisibleRowCount() != kRows)
    {
        printf("%d rows fit, %d wanted\n", grid.GetVisibleRowCount(), kRows);
        return 1;
    }

    CBenchRuns figures("DrawFieldCell", "ms per 1,000 rows");
    const auto repaint = [&](int) {
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    };
    figures.FlushGdi().Warm(1, repaint).Runs(runs, kRepaints, kRows * kRepaints / 1000.0, repaint);
    figures.Print(CBenchRuns::Format("%d fields, %d rows x %d repaints", kColumns, kRows, kRepaints).c_str());
    grid.DestroyWindow();
    parent.DestroyWindow();
    SetFrameScreenModeLookup(NULL);
    return 0;
}
