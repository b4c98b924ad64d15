// A picture's outline as a window region: the transparent colour is cut out.
#include <gtest/gtest.h>

#include "BitmapRegion.h"
#include "DibCanvas.h"

TEST(BitmapRegion, CoversExactlyThePixelsNotOfTheTransparentColour)
{
    const COLORREF kKey = RGB(255, 0, 255);
    CDibCanvas canvas(6, 4, kKey);
    // an L of kept pixels and one lone pixel
    const POINT kept[] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {5, 3}};
    for (const POINT& pt : kept)
        canvas.SetPixel(pt.x, pt.y, RGB(10, 20, 30));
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
    EXPECT_EQ(nInside, 5);
    ::DeleteObject(hRgn);
    EXPECT_EQ(CreateRegionFromBitmap(NULL, NULL, kKey), (HRGN)NULL);
}
