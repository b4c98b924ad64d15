/*
 * Drives a real option grid window inside a test pane that stands in for its host. The grid asks
 * the pane for rows, fonts and the sort state, and reports its first column and its column widths
 * back, which the pane records for the tests to compare. The colour scheme is set up before the
 * windows are created and withdrawn after they are destroyed. The tests mostly resize the grid or
 * send it mouse messages and then read its layout, its update region or a drawn picture.
 */
#include "OptionGridWnd.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "Lookups.h"

#include <gtest/gtest.h>

namespace {

// Points at the scheme of the running fixture and is NULL between tests.
CColorSet* g_pOptionScheme = NULL;
CColorSet* OptionSchemeLookup(CWnd*)
{
    return g_pOptionScheme;
}

// An option chain pane with two grids' sort state, fonts and the widths it was told of.
class COptionTestPane : public CWnd, public IOptionGridHost
{
public:
    COptionTestPane()
    {
        fonts[0].Create("Tahoma", 14, FALSE);
        fonts[2].Create("Tahoma", 14, TRUE);
    }
    // Hands out an empty row list and no stock list, so these tests see the grid through its
    // columns and header.
    BOOL GetRowSource(UINT, const std::vector<COptionRowRecord>** ppRows, CStockList** ppList) override
    {
        *ppRows = &rows;
        *ppList = NULL;
        return TRUE;
    }
    const IStockFields* GetRowStock(int) override { return NULL; }
    int GetFirstRow() override { return 0; }
    BOOL GetColumnField(int, int& nField) override
    {
        nField = 48;
        return TRUE;
    }
    void GetSortState(int& nColumn, int& nState, UINT& nGridId) override
    {
        nColumn = sortColumn;
        nState = sortState;
        nGridId = sortGrid;
    }
    // Only kinds 0 and 2 have a font. Others get NULL, so fonts[1], which is never created, is not
    // handed out.
    CFontEntry* GetOptionFont(int nKind) override { return nKind == 0 || nKind == 2 ? &fonts[nKind] : NULL; }
    void SetFirstColumn(int nColumn) override { firstColumn = nColumn; }
    void SaveColumnWidths(CWnd* pGrid) override
    {
        // The cast holds because the grids of this pane are of that class. The widths are read
        // during the call, so they show the state the grid reports.
        static_cast<COptionGridWnd*>(pGrid)->GetCurrentWidths(savedWidths);
        ++saves;
    }

    CFontEntry fonts[3];
    std::vector<COptionRowRecord> rows;
    int sortColumn = -1, sortState = 0;
    UINT sortGrid = 0;
    int firstColumn = -1, saves = 0;
    CUIntArray savedWidths;
};

class OptionGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < CColorSet::ColorCount; ++i)
            m_scheme.SetColor(i, RGB(10 + (i % 20) * 12, 10 + (i / 20) * 12, 99));
        g_pOptionScheme = &m_scheme;
        SetFrameColorSetLookup(OptionSchemeLookup);
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "option pane", WS_POPUP | WS_VISIBLE, 0, 0, 800, 300,
                                    NULL, NULL));
        // The id 10 is what the sort state's grid id is compared with.
        ASSERT_TRUE(m_grid.Create(&m_pane, CRect(0, 0, 250, 200), 10));
        m_grid.Reset();
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pOptionScheme = NULL;
    }
    // Five columns of 100 make 500 in all. The layout tests count with this width.
    void FiveColumns()
    {
        CStringArray titles;
        CUIntArray first, second;
        for (int i = 0; i < 5; ++i)
        {
            CString t;
            t.Format("C%d", i);
            titles.Add(t);
            first.Add(100);
            second.Add(60);
        }
        m_grid.SetColumns(titles, first, second);
    }

    CColorSet m_scheme;
    COptionTestPane m_pane;
    COptionGridWnd m_grid;
};

TEST_F(OptionGridTest, ListsOfDifferentLengthsLeaveNoColumns)
{
    CStringArray titles;
    CUIntArray first, second;
    titles.Add("A");
    titles.Add("B");
    first.Add(50);
    first.Add(50);
    second.Add(40);
    // Two titles but only one second width: the whole call is turned down, and no shorter set of
    // columns is made from it.
    m_grid.SetColumns(titles, first, second);
    EXPECT_EQ(0, m_grid.GetColumnCount());
    second.Add(40);
    m_grid.SetColumns(titles, first, second);
    EXPECT_EQ(2, m_grid.GetColumnCount());
    m_grid.SetWidthSource(0);
    // The columns are set again after the choice of the source, and the widths are then 40 and not
    // 50.
    m_grid.SetColumns(titles, first, second);
    CUIntArray widths;
    m_grid.GetCurrentWidths(widths);
    ASSERT_EQ(2, widths.GetSize());
    EXPECT_EQ(40u, widths[0]) << "the second list";
}

TEST_F(OptionGridTest, WidthChangesReachThePane)
{
    FiveColumns();
    // Setting up the columns may already have been reported, so only the difference counts.
    const int saves = m_pane.saves;
    m_grid.SetColumnWidthSync(3, 77, FALSE);
    EXPECT_EQ(saves + 1, m_pane.saves);
    ASSERT_EQ(5, m_pane.savedWidths.GetSize());
    EXPECT_EQ(77u, m_pane.savedWidths[3]);
    EXPECT_EQ(100u, m_pane.savedWidths[0]);
}

TEST_F(OptionGridTest, HoverRepaintsExactlyTheTwoHeaderCells)
{
    FiveColumns();
    m_grid.UpdateWindow();
    RECT a, b;
    ASSERT_TRUE(m_grid.GetColumnRect(0, &a));
    ASSERT_TRUE(m_grid.GetColumnRect(1, &b));
    const int y = m_grid.GetHeaderHeight() / 2;
    m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(a.left + 5, y));
    EXPECT_EQ(0, m_grid.GetHoverColumn());
    // Clears what the first move left to repaint. The region read below then comes from the second
    // move alone: the cell that was left and the one entered.
    m_grid.ValidateRect(NULL);
    m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(b.left + 5, y));
    EXPECT_EQ(1, m_grid.GetHoverColumn());
    CRgn update, expected, second;
    update.CreateRectRgn(0, 0, 0, 0);
    expected.CreateRectRgnIndirect(&a);
    second.CreateRectRgnIndirect(&b);
    expected.CombineRgn(&expected, &second, RGN_OR);
    m_grid.GetUpdateRgn(&update, FALSE);
    EXPECT_TRUE(update.EqualRgn(&expected));
    m_grid.ValidateRect(NULL);
    m_grid.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, m_grid.GetHoverColumn());
    CRect rcUpdate;
    EXPECT_TRUE(m_grid.GetUpdateRect(&rcUpdate, FALSE));
    // Leaving the window has no new cell to light up, so just the old one is repainted.
    EXPECT_EQ(CRect(b), rcUpdate);
}

TEST_F(OptionGridTest, WideningSwitchesTheAnchoring)
{
    FiveColumns();
    m_grid.SetFirstColumn(2);
    // Columns 2 to 4 need 300 and the grid is 250 wide, so they do not all fit and the view starts
    // at the left edge of column 2.
    EXPECT_EQ(1, m_grid.GetLayoutMode());
    m_grid.MoveWindow(0, 0, 320, 200);
    // At 320 they fit with 20 to spare, so the last column moves to the right edge and no gap is
    // left there.
    EXPECT_EQ(2, m_grid.GetLayoutMode()) << "every column from the first fits: right-anchored";
    RECT last;
    ASSERT_TRUE(m_grid.GetColumnRect(4, &last));
    EXPECT_EQ(320, last.right);
    m_grid.MoveWindow(0, 0, 420, 200);
    EXPECT_EQ(2, m_grid.GetLayoutMode());
    RECT cut;
    ASSERT_TRUE(m_grid.GetColumnRect(0, &cut));
    EXPECT_EQ(0, m_grid.GetFirstColumn());
    // Columns 1 to 4 take 400 of the 420, which leaves 20 for column 0.
    EXPECT_EQ(20, cut.right - cut.left) << "column 0 cut at the left edge";
    m_grid.MoveWindow(0, 0, 520, 200);
    EXPECT_EQ(1, m_grid.GetLayoutMode()) << "column 0 fits: left-anchored from column 0";
    EXPECT_EQ(0, m_grid.GetFirstColumn());
    RECT first;
    ASSERT_TRUE(m_grid.GetColumnRect(0, &first));
    EXPECT_EQ(0, first.left);
}

// Right-anchored, columns 2-4 fill the width exactly: column 2 begins the view and the pane is
// told so (not column 0, which is not shown).
TEST_F(OptionGridTest, RightAnchoredExactFitBeginsAtTheFirstWholeColumn)
{
    FiveColumns();
    m_grid.SetFirstColumn(2);
    m_grid.MoveWindow(0, 0, 300, 200);
    ASSERT_EQ(2, m_grid.GetLayoutMode());
    // 300 is just the width of columns 2 to 4, so nothing of column 1 remains visible.
    EXPECT_EQ(2, m_grid.GetFirstColumn());
    EXPECT_EQ(2, m_pane.firstColumn);
    BOOL bWhole = FALSE;
    EXPECT_EQ(2, m_grid.GetFirstShownColumn(bWhole));
    EXPECT_TRUE(bWhole);
    RECT first;
    ASSERT_TRUE(m_grid.GetColumnRect(2, &first));
    EXPECT_EQ(0, first.left);
}

TEST_F(OptionGridTest, ASortStateOfTheOtherGridDrawsNoMark)
{
    FiveColumns();
    const CRect header(0, 0, 250, m_grid.GetHeaderHeight());
    CDibCanvas plain(250, 200), other(250, 200), own(250, 200);
    m_grid.DrawAll(plain.DC());
    m_pane.sortColumn = 1;
    m_pane.sortState = 2;
    // Names a different grid than the one under test, whose id is 10.
    m_pane.sortGrid = 11;
    m_grid.DrawAll(other.DC());
    m_pane.sortGrid = 10;
    m_grid.DrawAll(own.DC());
    // Whole pictures are compared, so a mark anywhere in the grid would be noticed. The last line
    // proves that the mark is drawn at all.
    EXPECT_TRUE(plain.Snapshot() == other.Snapshot());
    EXPECT_FALSE(plain.Snapshot() == own.Snapshot());
}

} // namespace
