// Painting speed of the quote field cells: a column grid of 10 quote fields with a 50-row client
// area, each cell painted by DrawFieldCell, is repainted 20 times through WM_PAINT (into the
// shared back buffer, a memory DC, then one BitBlt), which paints 1,000 rows of 10 fields.
// Prints the time per 1,000 rows of each run and the median.
//   ovkfieldcell_bench [runs]   (runs default 15)
#include <afxwin.h>

#include "ColorSet.h"
#include "FieldGridWnd.h"
#include "Lookups.h"
#include "RepaintRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkfieldcell_bench") {}
};
CBenchApp theApp;

const int kRows = 50;
const int kRepaints = 20;

int FrameMode(CWnd*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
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

    const RepaintFigures figures = TimeRepaints(grid, runs, kRepaints, kRows);
    printf("median of %d runs: %.2f ms per 1,000 rows of %d fields (DrawFieldCell, %d rows x %d repaints; min %.2f, "
           "max %.2f)\n",
           runs, figures.dMedian, kColumns, kRows, kRepaints, figures.dMin, figures.dMax);
    grid.DestroyWindow();
    parent.DestroyWindow();
    SetFrameScreenModeLookup(NULL);
    return 0;
}
