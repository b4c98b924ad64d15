/*
 * Tests a window that divides its client area into cells parted by bars, each cell holding a child
 * window. MakeArea describes a layout, CreatePanes turns it into windows, and splitting, merging,
 * resizing or dragging a bar then rearranges them. A recording subclass collects the reported
 * actions, and Tiles checks after a change that the cells still fill the area without gap or
 * overlap. Cell indexes follow the sorted positions and can change with the layout, so tests that
 * go on after a change find a cell again by its window pointer or rectangle.
 */
#include "OVSplitWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A cell window that remembers its creation parameter and frees itself.
class CTestCell : public CWnd
{
    // CreatePanes receives only the runtime class and makes the cell objects from it, which needs
    // dynamic creation and a default constructor.
    DECLARE_DYNCREATE(CTestCell)
public:
    void* m_param = nullptr;
    // Counts the living cell objects; the fixture's TearDown expects it to be back at 0, so a cell
    // that is not freed fails the test.
    static int s_live;
    CTestCell() { ++s_live; }
    ~CTestCell() override { --s_live; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Keeps the creation parameter, by which a test can tell which cell got which entry of the
        // params array.
        m_param = lpcs->lpCreateParams;
        return CWnd::OnCreate(lpcs);
    }
    // Destroying the window also deletes the object. Cells must therefore be on the heap, and a
    // pointer to one is dead once its window is gone.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
int CTestCell::s_live = 0;
IMPLEMENT_DYNCREATE(CTestCell, CWnd)
BEGIN_MESSAGE_MAP(CTestCell, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The split window with its reports recorded.
class CRecordingSplit : public COVSplitWnd
{
public:
    std::vector<int> actions;
    // A tracker drawn by inverting is removed by inverting it again, so a finished drag must leave
    // an even number.
    int inverts = 0;
    const RECT& Raw(int i) const { return m_rcPanes[i]; }

protected:
    void OnAction(int nAction) override { actions.push_back(nAction); }
    void OnInvertTracker(const CRect& rect) override
    {
        ++inverts;
        COVSplitWnd::OnInvertTracker(rect);
    }
};

// cx and cy are the client size the rectangles are meant for; CreatePanes scales them when the
// real client differs. Bar 2, border 1 and least size 1 are the numbers that the expected
// rectangles in the tests rest on.
CArea MakeArea(int cx, int cy, std::initializer_list<RECT> cells)
{
    CArea area;
    area.m_cx = cx;
    area.m_cy = cy;
    area.m_nBarWidth = 2;
    area.m_nBorderWidth = 1;
    area.m_nMinSize = 1;
    for (const RECT& rc : cells)
        area.m_rcCell[area.m_nCount++] = rc;
    return area;
}

// Cells inside the border, disjoint, and each side either on the border or met along its whole
// length by cells one bar away: the cells tile the client area without gaps.
::testing::AssertionResult Tiles(const CRecordingSplit& split)
{
    CRect client;
    split.GetClientRect(&client);
    const int b = split.GetBorderWidth(), bw = split.GetBarWidth(), n = split.GetPaneCount();
    for (int i = 0; i < n; ++i)
    {
        CRect rc = split.GetPaneRect(i);
        // Right and bottom are exclusive, so a cell may end exactly at the client size less the
        // border: 200 for a client 201 wide.
        if (rc.left < b || rc.top < b || rc.right > client.right - b || rc.bottom > client.bottom - b ||
            rc.IsRectEmpty())
            return ::testing::AssertionFailure() << "cell " << i << " outside or empty";
        CRect wnd;
        split.GetPane(i)->GetWindowRect(&wnd);
        split.ScreenToClient(&wnd);
        // The child window must have followed the stored rectangle, not just the bookkeeping.
        if (wnd != rc)
            return ::testing::AssertionFailure() << "window of cell " << i << " is not at its rectangle";
        for (int k = i + 1; k < n; ++k)
        {
            CRect both;
            CRect other = split.GetPaneRect(k);
            if (both.IntersectRect(&rc, &other))
                return ::testing::AssertionFailure() << "cells " << i << " and " << k << " overlap";
        }
        auto inCell = [&](int x, int y) {
            for (int k = 0; k < n; ++k)
                if (split.GetPaneRect(k).PtInRect(CPoint(x, y)))
                    return true;
            return false;
        };
        // In a cell, or in a bar running across with cells on both sides of it.
        auto covered = [&](int x, int y) {
            if (inCell(x, y))
                return true;
            bool before = false, after = false;
            // Beside a tall cell the point tested may fall into the bar between two stacked
            // neighbours. With cells ending at y 74 and starting at y 76, the point y 74 finds the
            // upper cell at distance 1 (y 73) and the lower at distance 2 (y 76), so it counts as
            // covered.
            for (int d = 1; d <= bw; ++d)
            {
                before = before || inCell(x, y - d) || inCell(x - d, y);
                after = after || inCell(x, y + d) || inCell(x + d, y);
            }
            return before && after;
        };
        for (int y = rc.top; y < rc.bottom; ++y)
        {
            // The first pixel beyond the bar: a cell with right 100 and a bar of 2 is tested at x
            // 102. To the left it is one further because left is inclusive: from 102 the test goes
            // to 99, the last column of the neighbour.
            if (rc.right != client.right - b && !covered(rc.right + bw, y))
                return ::testing::AssertionFailure() << "gap right of cell " << i << " at y " << y;
            if (rc.left != b && !covered(rc.left - bw - 1, y))
                return ::testing::AssertionFailure() << "gap left of cell " << i << " at y " << y;
        }
        for (int x = rc.left; x < rc.right; ++x)
        {
            if (rc.bottom != client.bottom - b && !covered(x, rc.bottom + bw))
                return ::testing::AssertionFailure() << "gap below cell " << i << " at x " << x;
            if (rc.top != b && !covered(x, rc.top - bw - 1))
                return ::testing::AssertionFailure() << "gap above cell " << i << " at x " << x;
        }
    }
    return ::testing::AssertionSuccess();
}

class SplitWndTest : public ::testing::Test
{
protected:
    CRecordingSplit split;
    // One entry for each of the at most 32 cells. Every entry points at its own tag, so comparing
    // addresses identifies it.
    void* params[32] = {};
    int tags[32];

    void SetUp() override
    {
        for (int i = 0; i < 32; ++i)
        {
            tags[i] = i;
            params[i] = &tags[i];
        }
        // A popup without a frame has a client area as large as the window, so the client is
        // exactly 201 x 151.
        ASSERT_TRUE(split.CreateEx(0, NULL, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 201, 151), NULL, 0));
    }
    void TearDown() override
    {
        if (split.m_hWnd != NULL)
            split.DestroyWindow();
        EXPECT_EQ(CTestCell::s_live, 0);
    }
    void Create(const CArea& area) { ASSERT_TRUE(split.CreatePanes(area, params, RUNTIME_CLASS(CTestCell))); }
    void* ParamOf(int i) { return static_cast<CTestCell*>(split.GetPane(i))->m_param; }
    void Mouse(UINT msg, int x, int y) { split.SendMessage(msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y)); }
    // Press, move and release in client coordinates of the split window; the cells take their new
    // place on the release.
    void Drag(int x0, int y0, int x1, int y1)
    {
        Mouse(WM_LBUTTONDOWN, x0, y0);
        Mouse(WM_MOUSEMOVE, x1, y1);
        Mouse(WM_LBUTTONUP, x1, y1);
    }
};

// Two cells side by side over a 201 x 151 client: the bar is x 100..101.
const RECT kLeft = {1, 1, 100, 150};
const RECT kRight = {102, 1, 200, 150};

TEST_F(SplitWndTest, CreatesOneCellWindowPerCellWithItsParameter)
{
    Create(MakeArea(201, 151, {kLeft, kRight}));
    ASSERT_EQ(split.GetPaneCount(), 2);
    EXPECT_EQ(ParamOf(0), &tags[0]);
    EXPECT_EQ(ParamOf(1), &tags[1]);
    EXPECT_EQ(split.GetPaneRect(1), CRect(kRight));
    EXPECT_EQ(split.GetPane(1)->GetParent(), &split);
    EXPECT_TRUE(Tiles(split));
    EXPECT_EQ(split.FindPane(split.GetPane(1)), 1);
    EXPECT_EQ(split.FindPane(nullptr), -1);
}

TEST_F(SplitWndTest, RefusesAnInvalidAreaOrClass)
{
    // An area without cells is refused, and so is a class that is not a window. Neither call may
    // leave a cell behind.
    EXPECT_FALSE(split.CreatePanes(CArea(), params, RUNTIME_CLASS(CTestCell)));
    EXPECT_FALSE(split.CreatePanes(MakeArea(201, 151, {kLeft}), params, RUNTIME_CLASS(CObject)));
    EXPECT_EQ(split.GetPaneCount(), 0);
}

TEST_F(SplitWndTest, ScalesTheLayoutSizeToTheClientAndKeepsBarsOnResize)
{
    // Laid out for 101 x 76, shown at 201 x 151.
    Create(MakeArea(101, 76, {{1, 1, 50, 75}, {52, 1, 100, 75}}));
    // The cells are scaled but the bar is not: it is 2 wide in the 101 layout and stays 2 here.
    EXPECT_EQ(split.GetPaneRect(0).right + 2, split.GetPaneRect(1).left);
    EXPECT_EQ(split.GetPaneRect(1).right, 200);
    EXPECT_EQ(split.GetPaneRect(0).bottom, 150);
    EXPECT_TRUE(Tiles(split));
    split.SetWindowPos(NULL, 0, 0, 333, 97, SWP_NOZORDER | SWP_NOMOVE);
    // The last cell ends at the border again: 333 - 1 = 332.
    EXPECT_EQ(split.GetPaneRect(1).right, 332);
    EXPECT_TRUE(Tiles(split));
    ASSERT_FALSE(split.actions.empty());
    EXPECT_EQ(split.actions.back(), OVSPLIT_RESIZED);
}

struct SplitCase
{
    // Even types cut the height and odd ones the width; 0 and 1 make two parts, 2 and 3 make
    // three.
    int type;
    int parts;
    RECT first;  // the cell after the split
    RECT last;   // the last new part
};

TEST_F(SplitWndTest, SplitTypesDivideIntoEqualPartsAndStayTiled)
{
    // The bars are taken off first, then the rest is divided and the last part gets the remainder.
    // Type 0: 149 - 2 = 147 gives 73 and 74. Type 3: 99 - 4 = 95 gives 31, 31 and 33.
    const SplitCase cases[] = {
        {0, 2, {1, 1, 100, 74}, {1, 76, 100, 150}},
        {1, 2, {1, 1, 49, 150}, {51, 1, 100, 150}},
        {2, 3, {1, 1, 100, 49}, {1, 101, 100, 150}},
        {3, 3, {1, 1, 32, 150}, {67, 1, 100, 150}},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        CRecordingSplit s;
        ASSERT_TRUE(s.CreateEx(0, NULL, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 201, 151), NULL, 0));
        ASSERT_TRUE(s.CreatePanes(MakeArea(201, 151, {kLeft, kRight}), params, RUNTIME_CLASS(CTestCell)));
        CWnd* pLeft = s.GetPane(0);
        ASSERT_TRUE(s.CheckCanSplit(pLeft, c.type));
        BOOL ok = c.parts == 2 ? s.Split(pLeft, c.type, &tags[7]) : s.Split3(pLeft, c.type, &tags[7], &tags[8]);
        ASSERT_TRUE(ok);
        EXPECT_EQ(s.GetPaneCount(), c.parts + 1);
        // The split cell keeps its window as the first part, so its pointer is still good, but its
        // index is looked up anew.
        EXPECT_EQ(s.GetPaneRect(s.FindPane(pLeft)), CRect(c.first));
        // The new cells carry the given parameters; the last part holds the last one.
        int nLast = -1;
        for (int i = 0; i < s.GetPaneCount(); ++i)
            if (s.GetPaneRect(i) == CRect(c.last))
                nLast = i;
        ASSERT_GE(nLast, 0);
        EXPECT_EQ(static_cast<CTestCell*>(s.GetPane(nLast))->m_param, c.parts == 2 ? &tags[7] : &tags[8]);
        EXPECT_TRUE(Tiles(s));
        ASSERT_FALSE(s.actions.empty());
        EXPECT_EQ(s.actions.back(), OVSPLIT_SPLIT);
        // Sorted top to bottom, then left to right.
        for (int i = 1; i < s.GetPaneCount(); ++i)
        {
            CRect a = s.GetPaneRect(i - 1), b = s.GetPaneRect(i);
            EXPECT_TRUE(a.top < b.top || (a.top == b.top && a.left < b.left));
        }
        // This window is local to the case, so its cells are destroyed here, before TearDown
        // counts the living ones.
        s.DestroyWindow();
    }
}

TEST_F(SplitWndTest, SplitIsRefusedForAWrongCallOrATooSmallCell)
{
    Create(MakeArea(201, 151, {{1, 1, 4, 150}, {6, 1, 200, 150}}));
    CWnd* pNarrow = split.GetPane(0);
    EXPECT_FALSE(split.CheckCanSplit(pNarrow, 1)); // 3 pixels cannot take two parts and a bar
    // The same narrow cell can be cut across its height of 149, so the refusal depends on the
    // direction.
    EXPECT_TRUE(split.CheckCanSplit(pNarrow, 0));
    EXPECT_FALSE(split.CheckCanSplit(pNarrow, 4));
    EXPECT_FALSE(split.CheckCanSplit(nullptr, 0));
    EXPECT_FALSE(split.Split(split.GetPane(1), 2, &tags[2])); // thirds need Split3
    EXPECT_FALSE(split.Split3(split.GetPane(1), 0, &tags[2], &tags[3]));
    EXPECT_EQ(split.GetPaneCount(), 2);
}

TEST_F(SplitWndTest, AtMost32Cells)
{
    Create(MakeArea(201, 151, {{1, 1, 200, 150}}));
    // Each pass adds one cell, and a refused split ends the test through the assertion, so the
    // loop cannot run on. Cutting the largest cell across its longer side keeps the parts far
    // above the least size.
    while (split.GetPaneCount() < 32)
    {
        // Halve the largest cell across its longer side.
        int best = 0;
        for (int i = 1; i < split.GetPaneCount(); ++i)
            if (split.GetPaneRect(i).Width() * split.GetPaneRect(i).Height() >
                split.GetPaneRect(best).Width() * split.GetPaneRect(best).Height())
                best = i;
        CRect rc = split.GetPaneRect(best);
        ASSERT_TRUE(split.Split(split.GetPane(best), rc.Width() > rc.Height() ? 1 : 0, &tags[split.GetPaneCount()]));
    }
    // The count alone is the reason for this refusal, as the cells are still large enough to be
    // halved.
    EXPECT_FALSE(split.CheckCanSplit(split.GetPane(0), 0));
    EXPECT_FALSE(split.Split(split.GetPane(0), 0, &tags[0]));
    EXPECT_EQ(split.GetPaneCount(), 32);
    EXPECT_TRUE(Tiles(split));
}

struct MergeCase
{
    int cell;   // index of the cell to remove in the L-shaped layout
    // The side whose neighbours take over the area: 0 above, 1 below, 2 left, 3 right.
    int type;
    bool ok;
};

// Left: one tall cell; right: two cells one above the other.
const RECT kTall = {1, 1, 100, 150};
const RECT kTopRight = {102, 1, 200, 74};
const RECT kBottomRight = {102, 76, 200, 150};

TEST_F(SplitWndTest, MergeTypesGiveTheAreaToNeighboursThatCoverTheSide)
{
    // The neighbours on that side must cover it exactly. The two right cells together match the
    // tall cell's height, so cell 0 can go with type 3; the tall cell is longer than either of
    // them, so type 2 fails for both. A side on the border has no neighbour.
    const MergeCase cases[] = {
        {0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, true},   // the two right cells grow left
        {1, 0, false}, {1, 1, true},  {1, 2, false}, {1, 3, false},  // the tall cell reaches past it
        {2, 0, true},  {2, 1, false}, {2, 2, false}, {2, 3, false},
    };
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " type " << c.type);
        CRecordingSplit s;
        ASSERT_TRUE(s.CreateEx(0, NULL, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 201, 151), NULL, 0));
        ASSERT_TRUE(s.CreatePanes(MakeArea(201, 151, {kTall, kTopRight, kBottomRight}), params,
                                  RUNTIME_CLASS(CTestCell)));
        CWnd* pCell = s.GetPane(c.cell);
        // A successful merge deletes the cell object, so the handle is saved now for the IsWindow
        // check.
        HWND hCell = pCell->m_hWnd;
        EXPECT_EQ(s.CanMergedBy(pCell, c.type), c.ok ? TRUE : FALSE);
        // The query before must not change anything, and it must give the same answer as the merge
        // itself.
        EXPECT_EQ(s.MergedBy(pCell, c.type), c.ok ? TRUE : FALSE);
        EXPECT_EQ(s.GetPaneCount(), c.ok ? 2 : 3);
        EXPECT_EQ(::IsWindow(hCell), c.ok ? FALSE : TRUE);
        EXPECT_TRUE(Tiles(s));
        if (c.ok)
        {
            EXPECT_EQ(s.actions.back(), OVSPLIT_MERGED);
        }
        s.DestroyWindow();
    }
}

TEST_F(SplitWndTest, TheLastCellCannotBeMerged)
{
    Create(MakeArea(201, 151, {{1, 1, 200, 150}}));
    // A single cell has the border on each side, so there is no neighbour to take its area.
    for (int type = 0; type < 4; ++type)
        EXPECT_FALSE(split.CanMergedBy(split.GetPane(0), type));
}

TEST_F(SplitWndTest, DraggingABarMovesTheCellsOnBothSides)
{
    Create(MakeArea(201, 151, {kLeft, kRight}));
    CRect bar;
    ASSERT_TRUE(split.HitTestBar(CPoint(100, 40), &bar));
    // The hit bar covers the two columns between the cells and runs along their common length.
    EXPECT_EQ(bar, CRect(100, 1, 102, 150));
    EXPECT_FALSE(split.HitTestBar(CPoint(50, 40), NULL));
    Mouse(WM_LBUTTONDOWN, 101, 40);
    EXPECT_EQ(split.GetTrackingState(), 1);
    Mouse(WM_MOUSEMOVE, 131, 90);
    EXPECT_EQ(split.GetPaneRect(0), CRect(kLeft)); // nothing moves before the button is released
    // The bar moves by the way of the mouse, not to its position: grabbed at its second column,
    // 101 to 131 is 30, so the bar goes from 100 to 130. The 50 pixels down count for nothing on a
    // vertical bar.
    Mouse(WM_LBUTTONUP, 131, 90);
    EXPECT_EQ(split.GetTrackingState(), 0);
    EXPECT_EQ(split.GetPaneRect(0), CRect(1, 1, 130, 150));
    EXPECT_EQ(split.GetPaneRect(1), CRect(132, 1, 200, 150));
    EXPECT_EQ(split.actions.back(), OVSPLIT_DRAGGED);
    EXPECT_EQ(split.inverts % 2, 0); // every tracker drawn was taken away again
    EXPECT_TRUE(Tiles(split));
}

TEST_F(SplitWndTest, ADragStopsAtTheLeastCellSizeAndAClickOffABarDoesNothing)
{
    Create(MakeArea(201, 151, {kLeft, kRight}));
    Drag(100, 10, 500, 10);
    // The pull of 400 pixels is cut off where the right cell is one pixel wide, from 199 to 200.
    // The bar then covers x 197 and 198, which is why the press below goes to 100 + 98.
    EXPECT_EQ(split.GetPaneRect(1).Width(), 1);
    EXPECT_TRUE(Tiles(split));
    split.actions.clear();
    Drag(50, 10, 80, 10); // inside a cell's area of the split window: no bar
    EXPECT_TRUE(split.actions.empty());
    Mouse(WM_LBUTTONDOWN, 100 + 98, 10); // on the moved bar
    EXPECT_NE(split.GetTrackingState(), 0);
    // Losing the mouse mode ends the drag without moving a cell and without reporting an action.
    split.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(split.GetTrackingState(), 0);
    EXPECT_TRUE(split.actions.empty());
}

TEST_F(SplitWndTest, ABarMovesOnlyAsFarAlongAsTheCellsItSeparatesKeepRectangles)
{
    // A 2 x 2 grid whose rows meet at y 74..75 in both columns.
    Create(MakeArea(201, 151, {{1, 1, 100, 74}, {102, 1, 200, 74}, {1, 76, 100, 150}, {102, 76, 200, 150}}));
    // Windows are kept instead of indexes because the moves change the sorted order: once the
    // lower left cell starts at y 102, the lower right one at 76 comes before it.
    CWnd* cells[4];
    for (int i = 0; i < 4; ++i)
        cells[i] = split.GetPane(i);
    auto rectOf = [&](int i) { return split.GetPaneRect(split.FindPane(cells[i])); };
    // The horizontal bar of the left column moves that column only.
    Drag(50, 74, 50, 100);
    // The bar follows the 26 pixels from y 74 to 100, so the cell below starts at 102; the right
    // column keeps its 74.
    EXPECT_EQ(rectOf(0).bottom, 100);
    EXPECT_EQ(rectOf(2).top, 102);
    EXPECT_EQ(rectOf(1).bottom, 74);
    EXPECT_TRUE(Tiles(split));
    // Now the right column's cells overlap both left cells: the vertical bar moves all four.
    Drag(100, 20, 60, 20);
    // The lower right cell now reaches from 76 to 150 and touches both left cells, so no part of
    // the bar can move alone. Even numbers are the left cells, whose right side goes from 100 to
    // 60; odd ones are the right cells, whose left side goes from 102 to 62.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i % 2 == 0 ? rectOf(i).right : rectOf(i).left, i % 2 == 0 ? 60 : 62) << i;
    EXPECT_TRUE(Tiles(split));
}

} // namespace
