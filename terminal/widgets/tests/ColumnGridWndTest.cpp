#include "ColumnGridWnd.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "TextGridWnd.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

static_assert(std::is_same<GridNotify, NMHDR>::value, "parents read the notification as NMHDR");

const UINT kGridId = 4001;
const int kWidth = 400;
const COLORREF kHeadingBG = RGB(120, 0, 40);

CColorSet* g_pScheme = NULL;
CColorSet* SchemeLookup(CWnd*)
{
    return g_pScheme;
}

// The parent: records every WM_NOTIFY as NMHDR.
class CNotifyParent : public CWnd
{
public:
    struct Note
    {
        UINT nNumber;
        HWND hwndFrom;
        UINT_PTR idFrom;
        UINT code;
    };
    std::vector<Note> notes;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
        {
            const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
            notes.push_back(Note{(UINT)wParam, pHdr->hwndFrom, pHdr->idFrom, pHdr->code});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ColumnGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_scheme.SetColor(50, kHeadingBG);
        g_pScheme = &m_scheme;
        SetFrameColorSetLookup(SchemeLookup);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "grid parent", WS_POPUP | WS_VISIBLE, 0, 0,
                                      kWidth + 100, 600, NULL, NULL));
        // Ten whole rows and half a row under the header.
        m_nHeight = m_grid.GetHeaderHeight() + 10 * m_grid.GetRowHeight() + m_grid.GetRowHeight() / 2;
        RECT rc = {0, 0, kWidth, m_nHeight};
        ASSERT_TRUE(m_grid.Create(&m_parent, rc, kGridId));
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pScheme = NULL;
    }

    // Two fixed columns (60, 70) and four scrolled ones of 100: wider than the window.
    void AddColumns(int nScrolledWidth = 100, int nScrolled = 4)
    {
        m_grid.AddColumn("A", 60, TRUE);
        m_grid.AddColumn("B", 70, TRUE);
        for (int i = 0; i < nScrolled; i++)
            m_grid.AddColumn("S", nScrolledWidth, TRUE);
        m_grid.RecalcLayout();
    }

    CRect ColumnRect(int nColumn)
    {
        CRect rc;
        EXPECT_TRUE(m_grid.GetColumnRect(nColumn, &rc));
        return rc;
    }
    GridColumn Column(int nColumn)
    {
        GridColumn col;
        EXPECT_TRUE(m_grid.GetColumnInfo(nColumn, &col));
        return col;
    }

    LRESULT Mouse(UINT message, UINT nFlags, int x, int y)
    {
        return m_grid.SendMessage(message, nFlags, MAKELPARAM(x, y));
    }

    bool IsInvalid() { return ::GetUpdateRect(m_grid.m_hWnd, NULL, FALSE) != FALSE; }
    void PaintNow()
    {
        m_grid.UpdateWindow();
        ASSERT_FALSE(IsInvalid());
    }
    void Validate()
    {
        m_grid.UpdateWindow();
        m_grid.ValidateRect(NULL);
    }

    // Repaints the whole grid through WM_PAINT and reads what the shared buffer holds.
    void PaintAllInto(CDibCanvas& out)
    {
        m_grid.Invalidate(FALSE);
        PaintNow();
        CBackBuffer& buffer = CTextGridWnd::SharedBuffer();
        ASSERT_GE(buffer.GetWidth(), kWidth);
        ASSERT_GE(buffer.GetHeight(), m_nHeight);
        out.CopyFrom(buffer.GetDC(kWidth, m_nHeight, FALSE));
    }

    int HeaderMid() { return m_grid.GetHeaderHeight() / 2; }
    int RowMid(int nRow) { return m_grid.GetHeaderHeight() + nRow * m_grid.GetRowHeight() + 3; }

    CColorSet m_scheme;
    CNotifyParent m_parent;
    CTextGridWnd m_grid;
    int m_nHeight = 0;
};

TEST_F(ColumnGridTest, HoldsAtMost120ColumnsAndRefusesBadIndexes)
{
    for (int i = 0; i < 120; i++)
        ASSERT_EQ(m_grid.AddColumn("c", 20, TRUE), i + 1);
    EXPECT_EQ(m_grid.AddColumn("one too many", 20, TRUE), -1);
    EXPECT_EQ(m_grid.GetColumnCount(), 120);

    RECT rc;
    GridColumn col;
    EXPECT_FALSE(m_grid.GetColumnRect(120, &rc));
    EXPECT_FALSE(m_grid.GetColumnRect(-1, &rc));
    EXPECT_FALSE(m_grid.GetColumnRect(0, NULL));
    EXPECT_FALSE(m_grid.GetColumnInfo(-1, &col));
    EXPECT_FALSE(m_grid.GetColumnInfo(120, &col));
    EXPECT_FALSE(m_grid.GetColumnInfo(0, NULL));
    EXPECT_FALSE(m_grid.SetColumnWidth(120, 30, FALSE));
    EXPECT_FALSE(m_grid.SetColumnWidth(-1, 30, FALSE));
    EXPECT_FALSE(m_grid.SetFixedColumnCount(-1));
    EXPECT_EQ(m_grid.GetFixedColumnCount(), 2);
    EXPECT_FALSE(m_grid.GetCellRect(0, 120, &rc));
    EXPECT_TRUE(::IsRectEmpty(&rc));

    CUIntArray widths;
    m_grid.GetColumnWidths(widths);
    EXPECT_EQ(widths.GetSize(), 120);
    EXPECT_TRUE(m_grid.RemoveAllColumns());
    EXPECT_EQ(m_grid.GetColumnCount(), 0);
    EXPECT_FALSE(m_grid.IsLayoutValid());
    EXPECT_FALSE(m_grid.GetRowRect(0, &rc));
    EXPECT_EQ(m_grid.AddColumn("again", 20, TRUE), 1);
}

struct WidthCase
{
    int nWidth;
    BOOL bRedraw;
    int nStored;
    bool bInvalidated;
};

TEST_F(ColumnGridTest, SetColumnWidthKeepsTenAndInvalidatesAsTold)
{
    AddColumns();
    const WidthCase cases[] = {
        {5, FALSE, 10, true},     // under the minimum: 10, and repainted even without redraw
        {50, FALSE, 50, false},   // nothing to repaint
        {50, TRUE, 50, true},
    };
    for (const WidthCase& c : cases)
    {
        Validate();
        ASSERT_FALSE(IsInvalid());
        EXPECT_TRUE(m_grid.SetColumnWidth(3, c.nWidth, c.bRedraw));
        EXPECT_EQ(Column(3).nWidth, c.nStored) << c.nWidth;
        EXPECT_EQ(IsInvalid(), c.bInvalidated) << c.nWidth << " " << c.bRedraw;
    }
}

TEST_F(ColumnGridTest, LeftAnchoredLayoutCutsTheCrossingColumnAtClientWidthPlusOne)
{
    AddColumns();
    const int H = m_grid.GetHeaderHeight();
    EXPECT_TRUE(m_grid.IsLayoutValid());
    EXPECT_EQ(ColumnRect(0), CRect(0, 0, 60, H));
    EXPECT_EQ(ColumnRect(1), CRect(60, 0, 130, H));
    EXPECT_EQ(ColumnRect(2), CRect(130, 0, 230, H));
    EXPECT_EQ(ColumnRect(3), CRect(230, 0, 330, H));
    EXPECT_EQ(ColumnRect(4), CRect(330, 0, kWidth + 1, H));
    EXPECT_TRUE(Column(4).bVisible);
    EXPECT_TRUE(Column(4).bWhole);
    EXPECT_FALSE(Column(5).bVisible);

    // Its divider is grabbed at the window's edge; the others at their right edges.
    struct DividerCase
    {
        int x, y, nColumn;  // -1: no hit
    } cases[] = {{129, 2, 1}, {130, 2, 1}, {131, 2, 1}, {132, 2, -1}, {59, 2, 0}, {kWidth - 2, 2, 4},
                 {kWidth - 3, 2, -1}, {130, H + 2, -1}};
    for (const DividerCase& c : cases)
    {
        int nColumn = -1;
        EXPECT_EQ(m_grid.HitTestDivider(c.x, c.y, &nColumn), c.nColumn >= 0) << c.x << "," << c.y;
        if (c.nColumn >= 0)
        {
            EXPECT_EQ(nColumn, c.nColumn) << c.x;
        }
    }

    // Pixels: the crossing column's cells reach the right edge; the band shows colour 50.
    CDibCanvas surface(kWidth, m_nHeight, RGB(0, 0, 0));
    surface.Fill(RGB(255, 255, 255));
    m_grid.DrawAll(surface.DC());
    EXPECT_EQ(surface.Pixel(kWidth - 1, RowMid(0)), CTextGridWnd::kScrolledCell);
    EXPECT_EQ(surface.Pixel(5, RowMid(0)), CTextGridWnd::kFixedCell);
    EXPECT_EQ(surface.Pixel(135, RowMid(9)), CTextGridWnd::kScrolledCell);
    EXPECT_EQ(surface.Pixel(5, HeaderMid()), CTextGridWnd::kHeaderCell);
    EXPECT_EQ(surface.Pixel(59, HeaderMid()), kHeadingBG);
    // The half row at the bottom is not drawn.
    EXPECT_EQ(surface.Pixel(5, m_nHeight - 2), CTextGridWnd::kBack);
}

TEST_F(ColumnGridTest, BufferedPaintGoesThroughTheSharedBuffer)
{
    AddColumns();
    CDibCanvas picture(kWidth, m_nHeight, RGB(0, 0, 0));
    PaintAllInto(picture);
    EXPECT_EQ(picture.Pixel(5, HeaderMid()), CTextGridWnd::kHeaderCell);
    EXPECT_EQ(picture.Pixel(129, HeaderMid()), kHeadingBG);
    EXPECT_EQ(picture.Pixel(5, RowMid(3)), CTextGridWnd::kFixedCell);
    EXPECT_EQ(picture.Pixel(300, RowMid(3)), CTextGridWnd::kScrolledCell);

    // A second grid in another window shares the buffer; without a scheme its band is black.
    g_pScheme = NULL;
    CTextGridWnd other;
    RECT rc = {0, 0, 200, 100};
    ASSERT_TRUE(other.Create(&m_parent, rc, kGridId + 1));
    other.AddColumn("X", 50, TRUE);
    other.AddColumn("Y", 50, TRUE);
    other.RecalcLayout();
    other.Invalidate(FALSE);
    other.UpdateWindow();
    CDibCanvas small(200, 100, RGB(0, 0, 0));
    small.CopyFrom(CTextGridWnd::SharedBuffer().GetDC(200, 100, FALSE));
    EXPECT_EQ(small.Pixel(99, 2), RGB(0, 0, 0));
    EXPECT_EQ(small.Pixel(2, 2), CTextGridWnd::kHeaderCell);
    EXPECT_GE(CTextGridWnd::SharedBuffer().GetWidth(), kWidth);  // the buffer never shrank
    other.DestroyWindow();
}

// Without a column of width (before any AddColumn, or a first column of width 0) the grid
// draws no header and no rows; DrawAll draws nothing, but a paint of the window still lays its
// ground, so that the screen never keeps what was there before.
TEST_F(ColumnGridTest, FirstColumnOfWidthZeroDrawsNoCellsButItsWindowPaintsItsGround)
{
    m_grid.AddColumn("empty", 0, TRUE);
    m_grid.AddColumn("B", 70, TRUE);
    m_grid.RecalcLayout();
    CDibCanvas surface(kWidth, m_nHeight, RGB(0, 0, 0));
    surface.Fill(RGB(1, 2, 3));
    m_grid.DrawAll(surface.DC());
    EXPECT_EQ(surface.Pixel(100, 2), RGB(1, 2, 3));
    EXPECT_EQ(surface.Pixel(100, RowMid(1)), RGB(1, 2, 3));

    CDC* pBuffer = CTextGridWnd::SharedBuffer().GetDC(kWidth, m_nHeight, FALSE);
    ASSERT_NE(pBuffer, nullptr);
    RECT all = {0, 0, kWidth, m_nHeight};
    pBuffer->FillSolidRect(&all, RGB(1, 2, 3));
    m_grid.Invalidate(FALSE);
    PaintNow();
    surface.CopyFrom(pBuffer);
    // The ground only: no header caption, no row text.
    EXPECT_EQ(0, surface.Count(RGB(1, 2, 3)));
    EXPECT_EQ(kWidth * m_nHeight, surface.Count(CTextGridWnd::kBack));
}

TEST_F(ColumnGridTest, HiddenHeaderPutsRowZeroAtTheTop)
{
    AddColumns();
    m_grid.SetHeaderVisible(FALSE);
    m_grid.RecalcLayout();
    EXPECT_EQ(m_grid.GetHeaderHeight(), 0);
    RECT row;
    ASSERT_TRUE(m_grid.GetRowRect(0, &row));
    EXPECT_EQ(row.top, 0);
    EXPECT_EQ(row.bottom, m_grid.GetRowHeight());
    int nColumn = -1;
    EXPECT_FALSE(m_grid.HitTestDivider(130, 0, &nColumn));
    EXPECT_FALSE(m_grid.HitTestHeaderCell(5, 0, &nColumn, NULL));
    int nRow = -1;
    EXPECT_TRUE(m_grid.HitTestCell(5, 0, &nRow, &nColumn, NULL));
    EXPECT_EQ(nRow, 0);

    CDibCanvas picture(kWidth, m_nHeight, RGB(0, 0, 0));
    PaintAllInto(picture);
    EXPECT_EQ(picture.Pixel(5, 0), CTextGridWnd::kFixedCell);
    EXPECT_EQ(picture.Pixel(300, 0), CTextGridWnd::kScrolledCell);
}

struct FixedCase
{
    int nFixed;
    int nFirst;
    int nHidden;                                // a column left out of the layout, -1 for none
    std::vector<std::pair<int, int> > columns;  // expected left and right; (0, 0) empty, not visible
};

TEST_F(ColumnGridTest, FrozenAndHiddenColumnsInTheLayout)
{
    const FixedCase cases[] = {
        // No frozen columns: the scrolled area starts at 0.
        {0, 0, -1, {{0, 60}, {60, 130}, {130, 230}}},
        // More frozen columns than columns: only those that exist, all frozen.
        {5, 5, -1, {{0, 60}, {60, 130}, {130, 230}}},
        // A column left out gets an empty rectangle and the next one takes its place.
        {2, 2, 1, {{0, 60}, {0, 0}, {60, 160}}},
        {1, 1, 1, {{0, 60}, {0, 0}, {60, 160}}},
    };
    for (const FixedCase& c : cases)
    {
        m_grid.RemoveAllColumns();
        m_grid.AddColumn("A", 60, TRUE);
        m_grid.AddColumn("B", 70, c.nHidden != 1);
        m_grid.AddColumn("C", 100, TRUE);
        ASSERT_TRUE(m_grid.SetFixedColumnCount(c.nFixed));
        m_grid.SetFirstColumn(c.nFirst);
        m_grid.RecalcLayout();
        for (size_t i = 0; i < c.columns.size(); i++)
        {
            const bool bEmpty = c.columns[i].second == 0;
            const CRect expect = bEmpty ? CRect() : CRect(c.columns[i].first, 0, c.columns[i].second,
                                                          m_grid.GetHeaderHeight());
            EXPECT_EQ(ColumnRect((int)i), expect) << "fixed " << c.nFixed << " column " << i;
            EXPECT_EQ(Column((int)i).bVisible, !bEmpty) << "fixed " << c.nFixed << " column " << i;
        }
    }
}

TEST_F(ColumnGridTest, RightAnchoredLayoutAndResizes)
{
    AddColumns();
    m_grid.SetLayoutMode(2);
    m_grid.RecalcLayout();
    const int H = m_grid.GetHeaderHeight();
    EXPECT_EQ(m_grid.GetLastColumn(), 5);
    EXPECT_EQ(ColumnRect(5), CRect(300, 0, 400, H));
    EXPECT_EQ(ColumnRect(4), CRect(200, 0, 300, H));
    EXPECT_EQ(ColumnRect(3), CRect(130, 0, 200, H));  // cut at the frozen columns
    EXPECT_TRUE(Column(3).bVisible);
    EXPECT_FALSE(Column(2).bVisible);

    // A minimised or empty size changes nothing; a real one turns mode 2 into 3.
    struct SizeCase
    {
        WPARAM nType;
        int cx, cy;
        int nMode;
    } cases[] = {{SIZE_MINIMIZED, 300, 100, 2}, {SIZE_RESTORED, 0, 100, 2}, {SIZE_RESTORED, 300, 0, 2},
                 {SIZE_RESTORED, 300, 100, 3}};
    for (const SizeCase& c : cases)
    {
        m_grid.SendMessage(WM_SIZE, c.nType, MAKELPARAM(c.cx, c.cy));
        EXPECT_EQ(m_grid.GetLayoutMode(), c.nMode) << c.nType << " " << c.cx << "x" << c.cy;
    }

    // Mode 3 after a real resize: the first scrolled column keeps its rectangle, the others
    // follow it and the one crossing the edge ends the pass and becomes the last column.
    m_grid.SetLayoutMode(2);
    m_grid.SetLastColumn(4);
    m_grid.RecalcLayout();
    EXPECT_EQ(ColumnRect(2), CRect(130, 0, 200, H));
    m_grid.MoveWindow(0, 0, 300, m_nHeight);
    EXPECT_EQ(m_grid.GetLayoutMode(), 3);
    EXPECT_EQ(ColumnRect(2), CRect(130, 0, 200, H));
    EXPECT_TRUE(Column(2).bVisible);
    EXPECT_EQ(ColumnRect(3), CRect(200, 0, 300, H));
    EXPECT_TRUE(Column(3).bWhole);
    EXPECT_EQ(ColumnRect(4), CRect(300, 0, 301, H));
    EXPECT_TRUE(Column(4).bVisible);
    EXPECT_FALSE(Column(4).bWhole);
    EXPECT_EQ(m_grid.GetLastColumn(), 4);
    EXPECT_FALSE(Column(5).bVisible);
}

TEST_F(ColumnGridTest, ScrollsOneColumnAtATime)
{
    AddColumns();
    EXPECT_TRUE(m_grid.ScrollColumns(1000));  // not a scroll command
    EXPECT_EQ(m_grid.GetFirstColumn(), 2);

    // Forward: the next hidden column comes flush to the right edge.
    m_grid.SetLayoutMode(2);
    EXPECT_TRUE(m_grid.ScrollColumns(CColumnGridWnd::ScrollForward));
    EXPECT_EQ(m_grid.GetFirstColumn(), 2);
    EXPECT_EQ(m_grid.GetLastColumn(), 4);
    EXPECT_EQ(ColumnRect(4).right, kWidth);
    EXPECT_TRUE(m_grid.ScrollColumns(CColumnGridWnd::ScrollForward));
    EXPECT_EQ(m_grid.GetFirstColumn(), 3);
    EXPECT_EQ(m_grid.GetLastColumn(), 5);
    EXPECT_EQ(ColumnRect(3), CRect(130, 0, 200, m_grid.GetHeaderHeight()));
    EXPECT_EQ(ColumnRect(5).right, kWidth);

    // Back: a column drawn cut is first drawn whole, then the view steps back.
    m_grid.SetLayoutMode(1);
    EXPECT_TRUE(m_grid.ScrollColumns(CColumnGridWnd::ScrollBack));
    EXPECT_EQ(m_grid.GetFirstColumn(), 3);
    EXPECT_EQ(ColumnRect(3), CRect(130, 0, 230, m_grid.GetHeaderHeight()));
    EXPECT_TRUE(m_grid.ScrollColumns(CColumnGridWnd::ScrollBack));
    EXPECT_EQ(m_grid.GetFirstColumn(), 2);

    // At the frozen columns it only lays out again; below them it refuses.
    Validate();
    EXPECT_TRUE(m_grid.ScrollColumns(CColumnGridWnd::ScrollBack));
    EXPECT_EQ(m_grid.GetFirstColumn(), 2);
    RECT update;
    ASSERT_TRUE(::GetUpdateRect(m_grid.m_hWnd, &update, FALSE));
    EXPECT_EQ(update.left, 130);  // right of the frozen columns
    m_grid.SetFirstColumn(1);
    EXPECT_FALSE(m_grid.ScrollColumns(CColumnGridWnd::ScrollBack));
    EXPECT_EQ(m_grid.GetFirstColumn(), 1);

    // Forward from the last column: nothing.
    m_grid.SetFirstColumn(5);
    EXPECT_FALSE(m_grid.ScrollColumns(CColumnGridWnd::ScrollForward));
    EXPECT_EQ(m_grid.GetFirstColumn(), 5);
}

TEST_F(ColumnGridTest, ForwardScrollWithEverythingVisibleChangesNothing)
{
    AddColumns(50, 4);  // 130 + 200 fits in 400
    m_grid.SetLastColumn(3);
    Validate();
    EXPECT_TRUE(m_grid.ScrollColumns(CColumnGridWnd::ScrollForward));
    EXPECT_EQ(m_grid.GetFirstColumn(), 2);
    EXPECT_EQ(m_grid.GetLastColumn(), 3);
    EXPECT_FALSE(IsInvalid());
}

TEST_F(ColumnGridTest, DividerDraggedLeftOfTheMinimumReportsTen)
{
    AddColumns();
    const int y = HeaderMid();
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 130, y);  // divider of column 1 (60..130)
    EXPECT_TRUE(m_grid.IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), &m_grid);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 63, y);
    EXPECT_EQ(m_grid.TrackX(), 70);  // held at left + 10
    EXPECT_TRUE(m_grid.TrackShown());
    Mouse(WM_LBUTTONUP, 0, 63, y);
    EXPECT_FALSE(m_grid.IsDragging());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    const auto& notes = m_parent.notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].nNumber, 8064u);
    EXPECT_EQ(notes[0].code, 1u);
    EXPECT_EQ(notes[0].idFrom, (UINT_PTR)kGridId);
    EXPECT_EQ(notes[1].nNumber, 8064u);
    EXPECT_EQ(notes[1].code, 0u);
    EXPECT_EQ(notes[2].nNumber, 8066u);
    EXPECT_EQ(notes[2].idFrom, (UINT_PTR)10);
    EXPECT_EQ(notes[2].code, 1u);
    for (const auto& note : notes)
        EXPECT_EQ(note.hwndFrom, m_grid.m_hWnd);
    // The grid leaves the width to its parent.
    EXPECT_EQ(Column(1).nWidth, 70);

    // A wider drag reports the distance from the left edge.
    m_parent.notes.clear();
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 59, y);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 95, y);
    Mouse(WM_LBUTTONUP, 0, 95, y);
    ASSERT_EQ(m_parent.notes.size(), 3u);
    EXPECT_EQ(m_parent.notes[2].idFrom, (UINT_PTR)95);
    EXPECT_EQ(m_parent.notes[2].code, 0u);

    // With dragging turned off the divider presses the header cell instead.
    m_parent.notes.clear();
    m_grid.EnableDividerDrag(FALSE);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 129, y);
    EXPECT_FALSE(m_grid.IsDragging());
    EXPECT_TRUE(Column(1).bPressed);
    Mouse(WM_LBUTTONUP, 0, 129, y);
    ASSERT_EQ(m_parent.notes.size(), 1u);
    EXPECT_EQ(m_parent.notes[0].nNumber, 8063u);
}

struct CancelCase
{
    int nMoveTo;  // 0: no move, the tracking line was never drawn
    int nWidth;   // column 1's width afterwards
};

TEST_F(ColumnGridTest, CancelModeAppliesOnlyATrackedWidthOfAtLeastTen)
{
    AddColumns();
    const CancelCase cases[] = {{0, 70}, {63, 10}, {115, 55}};
    for (const CancelCase& c : cases)
    {
        m_grid.SetColumnWidth(1, 70, TRUE);
        m_grid.RecalcLayout();
        m_parent.notes.clear();
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 130, HeaderMid());
        if (c.nMoveTo > 0)
            Mouse(WM_MOUSEMOVE, MK_LBUTTON, c.nMoveTo, HeaderMid());
        m_grid.SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(m_grid.IsDragging());
        EXPECT_FALSE(m_grid.TrackShown());
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        EXPECT_EQ(Column(1).nWidth, c.nWidth) << c.nMoveTo;
        // The drag ends with 8064 and 0, and no width is reported.
        ASSERT_EQ(m_parent.notes.size(), 2u);
        EXPECT_EQ(m_parent.notes[1].nNumber, 8064u);
        EXPECT_EQ(m_parent.notes[1].code, 0u);
        EXPECT_EQ(m_parent.notes[1].idFrom, (UINT_PTR)kGridId);
    }
}

TEST_F(ColumnGridTest, HeaderCellReleasedOutsideSendsNoClickAndIsRepaintedUnpressed)
{
    AddColumns();
    CDibCanvas picture(kWidth, m_nHeight, RGB(0, 0, 0));
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 20, HeaderMid());
    EXPECT_TRUE(m_grid.IsHeaderPressed());
    EXPECT_TRUE(Column(0).bPressed);
    PaintAllInto(picture);
    EXPECT_EQ(picture.Pixel(20, HeaderMid()), CTextGridWnd::kPressedCell);

    Validate();
    Mouse(WM_LBUTTONUP, 0, 20, RowMid(2));
    EXPECT_TRUE(m_parent.notes.empty());
    EXPECT_FALSE(Column(0).bPressed);
    RECT update;
    ASSERT_TRUE(::GetUpdateRect(m_grid.m_hWnd, &update, FALSE));
    EXPECT_EQ(CRect(update), ColumnRect(0));
    PaintNow();
    picture.CopyFrom(CTextGridWnd::SharedBuffer().GetDC(kWidth, m_nHeight, FALSE));
    EXPECT_EQ(picture.Pixel(20, HeaderMid()), CTextGridWnd::kHeaderCell);
    EXPECT_TRUE(m_grid.IsHeaderPressed());  // until the owner releases it
    m_grid.ReleaseHeaderPress(0, 0);
    EXPECT_FALSE(m_grid.IsHeaderPressed());

    // Released inside: a column click.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 150, HeaderMid());
    Mouse(WM_LBUTTONUP, 0, 160, HeaderMid());
    ASSERT_EQ(m_parent.notes.size(), 1u);
    EXPECT_EQ(m_parent.notes[0].nNumber, 8063u);
    EXPECT_EQ(m_parent.notes[0].idFrom, (UINT_PTR)kGridId);
    EXPECT_EQ(m_parent.notes[0].code, 2u);
}

TEST_F(ColumnGridTest, ButtonDownInTheRowsReportsTheRowOrMinusOne)
{
    AddColumns(50, 2);  // columns end at 230: the rest of the row is no cell
    const int nRow = m_grid.GetRowHeight();
    const int H = m_grid.GetHeaderHeight();
    ASSERT_EQ(m_grid.GetVisibleRowCount(), 10);
    struct ClickCase
    {
        int x, y;
        UINT_PTR idFrom;
        UINT code;
    } cases[] = {
        {5, H + 1, kGridId, 0},
        {200, H + 3 * nRow + 2, kGridId, 3},
        {5, H + 10 * nRow - 1, kGridId, 9},
        {5, H + 10 * nRow + 1, 0, (UINT)-1},  // the half row under the last whole one
        {300, H + 2, 0, (UINT)-1},            // right of the last column
    };
    for (const ClickCase& c : cases)
    {
        m_parent.notes.clear();
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
        Mouse(WM_LBUTTONUP, 0, c.x, c.y);
        ASSERT_EQ(m_parent.notes.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(m_parent.notes[0].nNumber, 8065u);
        EXPECT_EQ(m_parent.notes[0].idFrom, c.idFrom) << c.x << "," << c.y;
        EXPECT_EQ(m_parent.notes[0].code, c.code) << c.x << "," << c.y;
    }
}

TEST_F(ColumnGridTest, DoubleClickOnADividerIsReported)
{
    AddColumns();
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 230, HeaderMid());
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 200, HeaderMid());  // inside a cell: nothing
    ASSERT_EQ(m_parent.notes.size(), 1u);
    EXPECT_EQ(m_parent.notes[0].nNumber, 8067u);
    EXPECT_EQ(m_parent.notes[0].idFrom, (UINT_PTR)kGridId);
    EXPECT_EQ(m_parent.notes[0].code, 2u);
}

TEST_F(ColumnGridTest, RedrawRowRepaintsTheRowOrItsFirstCellAtOnce)
{
    AddColumns();
    RECT row;
    ASSERT_TRUE(m_grid.GetRowRect(4, &row));
    Validate();
    m_grid.ResetClip();
    m_grid.RedrawRow(4, TRUE);
    EXPECT_FALSE(IsInvalid());
    EXPECT_EQ(m_grid.LastClip(), CRect(row));
    m_grid.RedrawRow(4, FALSE);
    EXPECT_EQ(m_grid.LastClip(), CRect(0, row.top, 60, row.bottom));
    m_grid.ResetClip();
    m_grid.RedrawRow(10, TRUE);  // the half row: nothing
    EXPECT_TRUE(m_grid.LastClip().IsRectEmpty());
}

TEST_F(ColumnGridTest, InvalidatesAColumnOrTheHeader)
{
    AddColumns();
    const int H = m_grid.GetHeaderHeight();
    const int nRows = m_grid.GetVisibleRowCount();
    RECT update;
    Validate();
    m_grid.InvalidateColumn(3);  // header to the last whole row
    ASSERT_TRUE(::GetUpdateRect(m_grid.m_hWnd, &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(230, 0, 330, H + nRows * m_grid.GetRowHeight()));
    Validate();
    m_grid.InvalidateHeader(FALSE);
    ASSERT_TRUE(::GetUpdateRect(m_grid.m_hWnd, &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(0, 0, kWidth, H));
    Validate();
    m_grid.InvalidateColumn(6);  // no such column
    EXPECT_FALSE(IsInvalid());

    m_grid.ResetClip();
    m_grid.RepaintColumn(2);  // the full height, painted at once
    EXPECT_FALSE(IsInvalid());
    EXPECT_EQ(m_grid.LastClip(), CRect(130, 0, 230, m_nHeight));
}

} // namespace
