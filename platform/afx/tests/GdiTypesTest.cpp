// CSize, CPoint and CRect arithmetic.
#include "afxtypes.h"
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

// Checks the arithmetic of the size, point and rectangle types with small worked numbers. Most
// rectangle operations run through one table: each RectCase applies its operation to the same
// starting rectangle, and the loop compares the result with the expected edges. This operator
// prints a rectangle in the messages of that loop, while ExpectRect serves the tests that check
// single results. The remaining tests cover conversions to and from the plain Win32 structures and
// the rules for empty rectangles.
static std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

// Compares edge by edge, so a failure names the edge that is wrong instead of only reporting
// unequal rectangles.
static void ExpectRect(const RECT& actual, int l, int t, int r, int b)
{
    EXPECT_EQ(l, actual.left);
    EXPECT_EQ(t, actual.top);
    EXPECT_EQ(r, actual.right);
    EXPECT_EQ(b, actual.bottom);
}

TEST(GdiTypes, SizeArithmetic)
{
    CSize a(3, 4);
    CSize b(10, 20);
    EXPECT_TRUE(a + b == CSize(13, 24));
    EXPECT_TRUE(b - a == CSize(7, 16));
    EXPECT_TRUE(-a == CSize(-3, -4));
    EXPECT_TRUE(a != b);
    // The compound operators change a itself, so the steps build on each other: (3, 4) becomes
    // (13, 24), then (12, 23).
    a += b;
    EXPECT_TRUE(a == CSize(13, 24));
    a -= CSize(1, 1);
    EXPECT_TRUE(a == CSize(12, 23));
    // A size plus a point gives a point, whichever operand comes first.
    CPoint moved = CSize(1, 2) + CPoint(10, 10);
    EXPECT_TRUE(moved == CPoint(11, 12));
    // Packed DWORD: signed 16-bit halves.
    CSize packed(MAKELONG(static_cast<WORD>(-5), 7));
    // The cast turns -5 into the 16-bit value 65531. The constructor has to extend the sign, or cx
    // would come out as 65531.
    EXPECT_TRUE(packed == CSize(-5, 7));
    SIZE raw = CSize(8, 9); // a CSize is a SIZE
    EXPECT_EQ(8, raw.cx);
}

TEST(GdiTypes, PointArithmetic)
{
    CPoint p(5, 6);
    p.Offset(1, 2);
    EXPECT_TRUE(p == CPoint(6, 8));
    p.Offset(CPoint(-6, -8));
    EXPECT_TRUE(p == CPoint(0, 0));
    p.Offset(CSize(2, 3));
    EXPECT_TRUE(p == CPoint(2, 3));
    // Adds a size, then subtracts a point: (2, 3) goes to (3, 4) and back to (0, 0). The next pair
    // swaps the two operand types.
    p += CSize(1, 1);
    p -= CPoint(3, 4);
    EXPECT_TRUE(p == CPoint(0, 0));
    p += CPoint(4, 4);
    p -= CSize(1, 2);
    EXPECT_TRUE(p == CPoint(3, 2));

    // Point minus point is a size; point plus or minus a size is a point.
    CSize d = CPoint(10, 7) - CPoint(4, 2);
    EXPECT_TRUE(d == CSize(6, 5));
    EXPECT_TRUE(CPoint(1, 1) + CSize(2, 3) == CPoint(3, 4));
    EXPECT_TRUE(CPoint(1, 1) - CSize(2, 3) == CPoint(-1, -2));
    EXPECT_TRUE(CPoint(1, 1) + CPoint(2, 3) == CPoint(3, 4));
    EXPECT_TRUE(-CPoint(1, -2) == CPoint(-1, 2));
    EXPECT_TRUE(CPoint(1, 2) != CPoint(2, 1));

    // Mouse-message coordinates are signed.
    CPoint fromLParam(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-3), 40)));
    // The low word holds x. As an unsigned value -3 would read 65533; negative positions do occur,
    // for example on a monitor left of the primary one.
    EXPECT_TRUE(fromLParam == CPoint(-3, 40));
}

TEST(GdiTypes, RectConstructionAndQueries)
{
    CRect empty;
    // A default CRect has four zero edges, which makes it both null and empty.
    EXPECT_TRUE(empty.IsRectNull());
    EXPECT_TRUE(empty.IsRectEmpty());

    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_TRUE(r.Size() == CSize(100, 50));
    // The centre is the mean of opposite edges: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_TRUE(r.CenterPoint() == CPoint(60, 45));
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20))); // right edge is outside
    EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));  // so is the bottom edge

    RECT raw = {1, 2, 3, 4};
    ExpectRect(CRect(raw), 1, 2, 3, 4);
    ExpectRect(CRect(&raw), 1, 2, 3, 4);
    // A size as second argument is added to the corner, giving 5 + 10 = 15 and 6 + 20 = 26. A
    // second point, as in the next line, is taken as the bottom-right corner itself.
    ExpectRect(CRect(CPoint(5, 6), CSize(10, 20)), 5, 6, 15, 26);
    ExpectRect(CRect(CPoint(5, 6), CPoint(7, 8)), 5, 6, 7, 8);

    // An inverted rectangle is empty but not null.
    CRect inverted(10, 10, 5, 5);
    // Empty means that the right edge is not beyond the left or the bottom not beyond the top;
    // null requires all four edges to be zero.
    EXPECT_TRUE(inverted.IsRectEmpty());
    EXPECT_FALSE(inverted.IsRectNull());
}

TEST(GdiTypes, RectCornersAreReferencesIntoTheRect)
{
    CRect r(1, 2, 3, 4);
    // Assigning to the returned corner writes into r itself. If TopLeft returned a copy, the
    // rectangle would stay unchanged.
    r.TopLeft() = CPoint(-1, -2);
    r.BottomRight().x = 30;
    ExpectRect(r, -1, -2, 30, 4);
    // Compound operators work on the corner too: the bottom goes from 4 to 10, and the right edge
    // keeps its 30.
    r.BottomRight() += CSize(0, 6);
    ExpectRect(r, -1, -2, 30, 10);
    const CRect& cr = r;
    EXPECT_TRUE(cr.TopLeft() == CPoint(-1, -2));
    // The corner shares its memory with the edges, so the reference is valid only as long as the
    // rectangle lives.
    EXPECT_EQ(&r.left, &r.TopLeft().x);
    EXPECT_EQ(&r.bottom, &r.BottomRight().y);
}

TEST(GdiTypes, RectPassesAsLpRect)
{
    CRect r(0, 0, 10, 10);
    ::InflateRect(r, 1, 2); // operator LPRECT
    ExpectRect(r, -1, -2, 11, 12);
    // A const rectangle can be passed only to functions that read it, through the conversion to a
    // const pointer.
    const CRect c(0, 0, 4, 4);
    EXPECT_TRUE(::PtInRect(c, CPoint(3, 3))); // operator LPCRECT
    RECT copy;
    ::CopyRect(&copy, c);
    ExpectRect(copy, 0, 0, 4, 4);
}

// One row per operation: the rectangle (10, 20, 110, 70) goes through it.
struct RectCase
{
    const char* name;
    // Takes and returns the rectangle by value, so a case cannot affect the next one.
    std::function<CRect(CRect)> op;
    RECT expected;
};

TEST(GdiTypes, RectOperationTable)
{
    // Overlaps the start rectangle but sticks out to the right. The intersection is (50, 40, 110,
    // 60) and the union (10, 20, 200, 70).
    const RECT other = {50, 40, 200, 60};
    const RECT disjoint = {500, 500, 600, 600};
    // Used as four separate distances, not as a position. Inflating gives 10 - 1, 20 - 2, 110 + 3
    // and 70 + 4, so (9, 18, 113, 74).
    const RECT margins = {1, 2, 3, 4};
    // Some rows need care. SubtractRect cuts only where the other rectangle spans a full side: 40
    // to 60 does not cover the height 20 to 70, so nothing changes, while (60, 0, 200, 100) does
    // and leaves (10, 20, 60, 70). A size minus a rectangle pointer moves the rectangle back by
    // that size. MulDiv(3, 2) scales each edge by 1.5, so 110 becomes 165. Lambdas with [&] refer
    // to the local rectangles above, so the table must not outlive them.
    const RectCase cases[] = {
        {"InflateRect(x,y)", [](CRect r) { r.InflateRect(5, 6); return r; }, {5, 14, 115, 76}},
        {"InflateRect(SIZE)", [](CRect r) { r.InflateRect(CSize(5, 6)); return r; }, {5, 14, 115, 76}},
        {"InflateRect(LPCRECT)", [&](CRect r) { r.InflateRect(&margins); return r; }, {9, 18, 113, 74}},
        {"InflateRect(l,t,r,b)", [](CRect r) { r.InflateRect(1, 2, 3, 4); return r; }, {9, 18, 113, 74}},
        {"DeflateRect(x,y)", [](CRect r) { r.DeflateRect(5, 6); return r; }, {15, 26, 105, 64}},
        {"DeflateRect(SIZE)", [](CRect r) { r.DeflateRect(CSize(5, 6)); return r; }, {15, 26, 105, 64}},
        {"DeflateRect(LPCRECT)", [&](CRect r) { r.DeflateRect(&margins); return r; }, {11, 22, 107, 66}},
        {"DeflateRect(l,t,r,b)", [](CRect r) { r.DeflateRect(1, 2, 3, 4); return r; }, {11, 22, 107, 66}},
        {"OffsetRect(x,y)", [](CRect r) { r.OffsetRect(-10, 5); return r; }, {0, 25, 100, 75}},
        {"OffsetRect(POINT)", [](CRect r) { r.OffsetRect(CPoint(-10, 5)); return r; }, {0, 25, 100, 75}},
        {"OffsetRect(SIZE)", [](CRect r) { r.OffsetRect(CSize(-10, 5)); return r; }, {0, 25, 100, 75}},
        {"MoveToX", [](CRect r) { r.MoveToX(0); return r; }, {0, 20, 100, 70}},
        {"MoveToY", [](CRect r) { r.MoveToY(0); return r; }, {10, 0, 110, 50}},
        {"MoveToXY", [](CRect r) { r.MoveToXY(1, 2); return r; }, {1, 2, 101, 52}},
        {"MoveToXY(POINT)", [](CRect r) { r.MoveToXY(CPoint(1, 2)); return r; }, {1, 2, 101, 52}},
        {"SetRect", [](CRect r) { r.SetRect(1, 2, 3, 4); return r; }, {1, 2, 3, 4}},
        {"SetRect(POINT,POINT)", [](CRect r) { r.SetRect(CPoint(1, 2), CPoint(3, 4)); return r; }, {1, 2, 3, 4}},
        {"SetRectEmpty", [](CRect r) { r.SetRectEmpty(); return r; }, {0, 0, 0, 0}},
        {"CopyRect", [&](CRect r) { r.CopyRect(&other); return r; }, {50, 40, 200, 60}},
        {"IntersectRect", [&](CRect r) { r.IntersectRect(r, &other); return r; }, {50, 40, 110, 60}},
        {"IntersectRect disjoint", [&](CRect r) { r.IntersectRect(r, &disjoint); return r; }, {0, 0, 0, 0}},
        {"UnionRect", [&](CRect r) { r.UnionRect(r, &other); return r; }, {10, 20, 200, 70}},
        {"SubtractRect (no full side)", [&](CRect r) { r.SubtractRect(CRect(r), &other); return r; },
         {10, 20, 110, 70}},
        {"SubtractRect (right part)", [](CRect r) { r.SubtractRect(CRect(r), CRect(60, 0, 200, 100)); return r; },
         {10, 20, 60, 70}},
        {"operator+=(POINT)", [](CRect r) { r += CPoint(1, 1); return r; }, {11, 21, 111, 71}},
        {"operator+=(SIZE)", [](CRect r) { r += CSize(1, 1); return r; }, {11, 21, 111, 71}},
        {"operator+=(LPCRECT)", [&](CRect r) { r += &margins; return r; }, {9, 18, 113, 74}},
        {"operator-=(POINT)", [](CRect r) { r -= CPoint(1, 1); return r; }, {9, 19, 109, 69}},
        {"operator-=(SIZE)", [](CRect r) { r -= CSize(1, 1); return r; }, {9, 19, 109, 69}},
        {"operator-=(LPCRECT)", [&](CRect r) { r -= &margins; return r; }, {11, 22, 107, 66}},
        {"operator&=", [&](CRect r) { r &= other; return r; }, {50, 40, 110, 60}},
        {"operator|=", [&](CRect r) { r |= other; return r; }, {10, 20, 200, 70}},
        {"operator+(POINT)", [](CRect r) { return r + CPoint(2, 3); }, {12, 23, 112, 73}},
        {"operator-(POINT)", [](CRect r) { return r - CPoint(2, 3); }, {8, 17, 108, 67}},
        {"operator+(SIZE)", [](CRect r) { return r + CSize(2, 3); }, {12, 23, 112, 73}},
        {"operator-(SIZE)", [](CRect r) { return r - CSize(2, 3); }, {8, 17, 108, 67}},
        {"operator+(LPCRECT)", [&](CRect r) { return r + &margins; }, {9, 18, 113, 74}},
        {"operator-(LPCRECT)", [&](CRect r) { return r - &margins; }, {11, 22, 107, 66}},
        {"operator&", [&](CRect r) { return r & other; }, {50, 40, 110, 60}},
        {"operator|", [&](CRect r) { return r | other; }, {10, 20, 200, 70}},
        {"POINT + LPCRECT", [](CRect r) { return CPoint(1, 1) + &r; }, {11, 21, 111, 71}},
        {"SIZE - LPCRECT", [](CRect r) { return CSize(1, 1) - &r; }, {9, 19, 109, 69}},
        {"MulDiv", [](CRect r) { return r.MulDiv(3, 2); }, {15, 30, 165, 105}},
        {"NormalizeRect (already normal)", [](CRect r) { r.NormalizeRect(); return r; }, {10, 20, 110, 70}},
        {"NormalizeRect (inverted)", [](CRect r) { r.SwapLeftRight(); r.NormalizeRect(); return r; },
         {10, 20, 110, 70}},
        {"SwapLeftRight", [](CRect r) { r.SwapLeftRight(); return r; }, {110, 20, 10, 70}},
    };
    for (const RectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from a fresh rectangle for each row, matching the numbers in the table.
        CRect result = c.op(CRect(10, 20, 110, 70));
        EXPECT_TRUE(result == c.expected) << result << " expected " << c.expected;
    }
}

TEST(GdiTypes, RectComparisons)
{
    CRect a(1, 2, 3, 4);
    // A plain RECT, to show that the comparisons do not need a CRect on the other side.
    RECT same = {1, 2, 3, 4};
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a != same);
    EXPECT_TRUE(a.EqualRect(&same));
    EXPECT_TRUE(a != CRect(1, 2, 3, 5));
    // Two empty rectangles compare by their coordinates.
    EXPECT_FALSE(CRect(0, 0, 0, 0) == CRect(5, 5, 5, 5));

    CRect r;
    // Without an overlap the call returns false, so the result doubles as an overlap test.
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(20, 20, 30, 30)));
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 30, 30)));
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    // The union is the smallest rectangle around both, including the gap between them: (0, 0, 6,
    // 6), although the inputs do not touch.
    EXPECT_TRUE(r == CRect(0, 0, 6, 6));
}
