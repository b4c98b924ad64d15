// A picture's outline as a window region: the transparent colour is cut out.
#include <gtest/gtest.h>

#include "BitmapRegion.h"
#include "DibCanvas.h"

// Draws five pixels on a canvas of the transparent colour and checks all 24 points of the 6 by 4
// area, so both missing and surplus points in the region are caught.
TEST(BitmapRegion, CoversExactlyThePixelsNotOfTheTransparentColour)
{
    const COLORREF kKey = RGB(255, 0, 255);
    CDibCanvas canvas(6, 4, kKey);
    // an L of kept pixels and one lone pixel
    const POINT kept[] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {5, 3}};
    for (const POINT& pt : kept)
        canvas.SetPixel(pt.x, pt.y, RGB(10, 20, 30));
    // The bitmap is the one selected in the canvas's device context; it is borrowed, so the test
    // deletes the region but not the bitmap.
    HBITMAP hBitmap = (HBITMAP)::GetCurrentObject(canvas.Hdc(), OBJ_BITMAP);
    HRGN hRgn = CreateRegionFromBitmap(NULL, hBitmap, kKey);
    ASSERT_NE(hRgn, (HRGN)NULL);
    int nInside = 0;
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
        {
            BOOL bKept = canvas.Pixel(x, y) != kKey;
            EXPECT_EQ(::PtInRegion(hRgn, x, y) != FALSE, bKept) << x << "," << y;
            nInside += ::PtInRegion(hRgn, x, y) != FALSE;
        }
    // The loop compares the region with the canvas read back; this total ties it to the five
    // points listed above as well.
    EXPECT_EQ(nInside, 5);
    ::DeleteObject(hRgn);
    // A null bitmap yields a null region, not an empty one.
    EXPECT_EQ(CreateRegionFromBitmap(NULL, NULL, kKey), (HRGN)NULL);
}

namespace {

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kInk = RGB(10, 20, 30);

// The rectangles of a region as GetRegionData gives them.
std::vector<RECT> RegionRects(HRGN hRgn)
{
    std::vector<RECT> rects;
    // The first call, without a buffer, returns the size needed for header and rectangles
    // together; the second must fill exactly that many bytes. A failure of either gives an empty
    // list.
    const DWORD nSize = ::GetRegionData(hRgn, 0, NULL);
    if (nSize == 0)
        return rects;
    std::vector<BYTE> data(nSize);
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (::GetRegionData(hRgn, nSize, pData) != nSize)
        return rects;
    const RECT* p = reinterpret_cast<const RECT*>(pData->Buffer);
    rects.assign(p, p + pData->rdh.nCount);
    return rects;
}

HBITMAP CanvasBitmap(CDibCanvas& canvas)
{
    return (HBITMAP)::GetCurrentObject(canvas.Hdc(), OBJ_BITMAP);
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

// A run that reaches the end of its row has no transparent pixel after it to close it. Right and
// bottom edges are exclusive, so the pixel at (6, 2) becomes {6, 2, 7, 3}, and the points directly
// above and below stay outside.
TEST(BitmapRegion, ALonePixelInTheLastColumnGivesOneRectangle)
{
    const int W = 7, H = 5;
    CDibCanvas canvas(W, H, kKey);
    canvas.SetPixel(W - 1, 2, kInk);
    HRGN hRgn = CreateRegionFromBitmap(NULL, CanvasBitmap(canvas), kKey);
    ASSERT_NE(hRgn, (HRGN)NULL);
    const std::vector<RECT> rects = RegionRects(hRgn);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(Same(rects[0], RECT{W - 1, 2, W, 3}));
    EXPECT_FALSE(::PtInRegion(hRgn, W - 1, 1));
    EXPECT_FALSE(::PtInRegion(hRgn, W - 1, 3));
    ::DeleteObject(hRgn);
}

// Row 0 keeps x = 1 and 2, which join into {1, 0, 3, 1}; row 1 keeps x = 0, which gives {0, 1, 1,
// 2}. The run list and the region built from the same bitmap must agree, in the same order.
TEST(BitmapRegion, TheSpecimenBitmapGivesItsTwoRuns)
{
    CDibCanvas canvas(3, 2, kKey);
    canvas.SetPixel(1, 0, kInk);
    canvas.SetPixel(2, 0, kInk);
    canvas.SetPixel(0, 1, kInk);
    std::vector<RECT> runs;
    ASSERT_TRUE(GetBitmapRuns(CanvasBitmap(canvas), kKey, runs));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(Same(runs[0], RECT{1, 0, 3, 1}));
    EXPECT_TRUE(Same(runs[1], RECT{0, 1, 1, 2}));
    HRGN hRgn = CreateRegionFromBitmap(NULL, CanvasBitmap(canvas), kKey);
    const std::vector<RECT> rects = RegionRects(hRgn);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(Same(rects[0], RECT{1, 0, 3, 1}));
    EXPECT_TRUE(Same(rects[1], RECT{0, 1, 1, 2}));
    ::DeleteObject(hRgn);
}

// Covers both extremes. A wholly transparent bitmap still gives a valid region handle, only an
// empty one, unlike the null result for a bad bitmap.
TEST(BitmapRegion, TransparentAndOpaqueBitmaps)
{
    const int W = 9, H = 4;
    CDibCanvas clear(W, H, kKey);
    HRGN hRgn = CreateRegionFromBitmap(NULL, CanvasBitmap(clear), kKey);
    ASSERT_NE(hRgn, (HRGN)NULL);
    EXPECT_TRUE(RegionRects(hRgn).empty());
    RECT rcBox = {};
    EXPECT_EQ(::GetRgnBox(hRgn, &rcBox), NULLREGION);
    ::DeleteObject(hRgn);

    CDibCanvas opaque(W, H, kInk);
    std::vector<RECT> runs;
    ASSERT_TRUE(GetBitmapRuns(CanvasBitmap(opaque), kKey, runs));
    // Runs are not joined across rows: a solid 9 by 4 bitmap gives four runs, one per row.
    ASSERT_EQ(runs.size(), (size_t)H);
    for (int y = 0; y < H; y++)
        EXPECT_TRUE(Same(runs[(size_t)y], RECT{0, y, W, y + 1})) << y;
    hRgn = CreateRegionFromBitmap(NULL, CanvasBitmap(opaque), kKey);
    // The region is compared by area, so it does not matter how the system divides it into
    // rectangles.
    HRGN hWhole = ::CreateRectRgn(0, 0, W, H);
    EXPECT_TRUE(::EqualRgn(hRgn, hWhole));
    ::DeleteObject(hWhole);
    ::DeleteObject(hRgn);
}

// Every second pixel of row 1 is kept, from x = 0 to 98, so no two runs touch and none can be
// merged. The last one, i = 49, must be {98, 1, 99, 2}.
TEST(BitmapRegion, FiftyRunsKeepAllFiftyRectangles)
{
    const int W = 100;
    CDibCanvas canvas(W, 3, kKey);
    for (int x = 0; x < W; x += 2)
        canvas.SetPixel(x, 1, kInk);
    HRGN hRgn = CreateRegionFromBitmap(NULL, CanvasBitmap(canvas), kKey);
    ASSERT_NE(hRgn, (HRGN)NULL);
    const std::vector<RECT> rects = RegionRects(hRgn);
    ASSERT_EQ(rects.size(), 50u);
    for (int i = 0; i < 50; i++)
        EXPECT_TRUE(Same(rects[(size_t)i], RECT{2 * i, 1, 2 * i + 1, 2})) << i;
    ::DeleteObject(hRgn);
}

TEST(BitmapRegion, AHandleThatIsNoBitmapGivesNoRegion)
{
    HRGN hRgn = ::CreateRectRgn(0, 0, 4, 4);
    EXPECT_EQ(CreateRegionFromBitmap(NULL, (HBITMAP)hRgn, kKey), (HRGN)NULL);
    // The list starts with a leftover rectangle to prove that a failed call empties it and does
    // not leave old runs behind.
    std::vector<RECT> runs{RECT{1, 1, 2, 2}};
    EXPECT_FALSE(GetBitmapRuns((HBITMAP)hRgn, kKey, runs));
    EXPECT_TRUE(runs.empty());
    ::DeleteObject(hRgn);
}
