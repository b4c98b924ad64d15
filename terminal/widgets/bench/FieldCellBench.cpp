// Painting speed of the quote field cells: a column grid of 10 quote fields with a 50-row client
// area, each cell painted by DrawFieldCell, is repainted 20 times through WM_PAINT (into the
// shared back buffer, a memory DC, then one BitBlt), which paints 1,000 rows of 10 fields.
// Prints the time per 1,000 rows of each run and the median.
//   ovkfieldcell_bench [runs]   (runs default 15)
#include <afxwin.h>

#include "BackBuffer.h"
#include "ColorSet.h"
#include "ColumnGridWnd.h"
#include "FakeStockFields.h"
#include "FieldCell.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "RepaintRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkfieldcell_bench") {}
};
CBenchApp theApp;

const int kRows = 50;
const int kRepaints = 20;
// Name, last, bid, ask, change, change %, volume, bid/ask bar, time, reference.
const int kFields[] = {2, 48, 49, 50, 78, 79, 41, 80, 103, 6};
const int kColumns = sizeof(kFields) / sizeof(kFields[0]);

int FrameMode(CWnd*)
{
    return 0;
}

// One quote per row: prices around the reference, every tenth row at a limit.
std::unique_ptr<CFakeStockFields> MakeStock(int nRow)
{
    CString strID;
    strID.Format("%04d.TW", 1101 + nRow);
    std::unique_ptr<CFakeStockFields> p(new CFakeStockFields(strID, 1));
    const int nRef = 1000 + nRow * 10;
    const int nLast = nRef + (nRow % 7 - 3) * 5;
    auto price = [](int n) {
        CString s;
        s.Format("%d.%d", n / 10, n % 10);
        return s;
    };
    CString strChange, strPercent;
    strChange.Format("%+.1f", (nLast - nRef) / 10.0);
    strPercent.Format("%+.2f%%", (nLast - nRef) * 100.0 / nRef);
    p->SetText(2, "Quote Symbol Name");
    p->Set(5, '0').Set(6, nRef, price(nRef)).Set(10, nRef + 100, price(nRef + 100)).Set(11, nRef - 100, price(nRef - 100));
    p->Set(47, 500).Set(48, nLast, price(nLast)).Set(82, nRef, price(nRef));
    p->Set(49, nRow % 10 == 0 ? nRef + 100 : nLast - 5, price(nRow % 10 == 0 ? nRef + 100 : nLast - 5));
    p->Set(50, nLast + 5, price(nLast + 5)).Set(78, nLast - nRef, strChange).Set(79, nLast - nRef, strPercent);
    p->Set(41, 12345 + nRow * 101).Set(80, 3000 + nRow * 50).Set(103, 93015, "2026/12/14 09:30:15").Set(128, 1);
    return p;
}

class CFieldGridWnd : public CColumnGridWnd
{
public:
    CFieldGridWnd()
    {
        for (int i = 0; i < CColorSet::ColorCount; i++)
            m_colors.SetColor(i, RGB(i * 37 % 256, i * 91 % 256, i * 53 % 256));
        m_font.Create("Tahoma", 14, FALSE);
        for (int r = 0; r < kRows; r++)
            m_stocks.push_back(MakeStock(r));
    }
    int GetTextHeight() override { return m_font.GetHeight(); }
    void EraseBackground(CDC* pDC, RECT* pClip) override { pDC->FillSolidRect(pClip, m_colors.GetColor(20)); }
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override
    {
        if (nRow >= kRows || nColumn >= kColumns)
            return;
        FieldCellPlace place;
        place.rcCell = place.rcColumn = *pCell;
        place.nColumn = nColumn;
        place.nRowNumber = nRow;
        place.bFirstColumn = nColumn == 0;
        place.nMoreState = 1;
        place.nMarkedRow = 5;
        CString strText;
        DrawFieldCell(this, pDC, &m_colors, kFields[nColumn], nRow, m_stocks[nRow].get(), NULL, place, &m_font,
                      strText, NULL, NULL, TRUE, TRUE, FALSE);
    }

private:
    CColorSet m_colors;
    CFontEntry m_font;
    std::vector<std::unique_ptr<CFakeStockFields> > m_stocks;
};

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
    CFieldGridWnd grid;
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
