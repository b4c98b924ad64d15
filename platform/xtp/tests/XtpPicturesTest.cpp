// The image manager's picture cells, the paint buffer and the gradient fill.
#include <gtest/gtest.h>

#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"
#include "XtpTestResources.h"

namespace {

// A 64 x 32 screen-compatible bitmap in a memory DC, filled white.
class CCanvas
{
public:
    // The bitmap is made from the screen DC because a new memory DC holds a 1 x 1 monochrome
    // bitmap, and a bitmap compatible with that would have no colours to test.
    CCanvas()
    {
        CClientDC screen(NULL);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, 64, 32);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 64, 32, RGB(255, 255, 255));
    }
    // The DC's own bitmap goes back before the members are destroyed. m_bitmap is destroyed before
    // m_dc, and GDI does not delete a bitmap that is still selected into a DC.
    ~CCanvas() { m_dc.SelectObject(m_pOld); }
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld;
};

TEST(XtpPicturesTest, BitmapCellsWithoutCommandsAreImagesByIndexDrawnTransparentAndStretched)
{
    CXTPImageManager images;
    images.SetMaskColor(RGB(192, 192, 192));
    // Without a command array the cells are keyed by position, so the two pictures answer to 0 and
    // 1, and both 2 and 204 find nothing.
    ASSERT_TRUE(images.SetIcons(IDR_XTP_TOOLBAR, NULL, 0, 16, xtpImageNormal));
    EXPECT_EQ(2, images.GetImageCount(16));
    ASSERT_NE(nullptr, images.GetImage(0, 16));
    ASSERT_NE(nullptr, images.GetImage(1, 16));
    EXPECT_EQ(nullptr, images.GetImage(2, 16));
    EXPECT_EQ(nullptr, images.GetImage(0, 204));
    EXPECT_EQ(16, images.GetImage(1, 16)->GetWidth());
    EXPECT_EQ(16, images.GetImage(1, 16)->GetHeight());

    CCanvas canvas;
    images.GetImage(0, 16)->Draw(&canvas.m_dc, CPoint(0, 0));
    // The mask colour stays the background; the picture's blue centre is drawn.
    EXPECT_EQ(RGB(255, 255, 255), canvas.m_dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), canvas.m_dc.GetPixel(8, 8));
    // The second cell stretched to 32 x 32 at x = 32.
    images.GetImage(1, 16)->Draw(&canvas.m_dc, CPoint(32, 0), CSize(32, 32));
    // Stretching doubles the 16-pixel cell, so target (48, 30) shows cell pixel ((48 - 32) / 2, 30
    // / 2) = (8, 15), in its bottom row.
    EXPECT_EQ(RGB(255, 128, 0), canvas.m_dc.GetPixel(48, 30));
    images.RemoveAll();
    EXPECT_EQ(nullptr, images.GetImage(0, 16));
    EXPECT_FALSE(images.SetIcons(4711, NULL, 0, 16));
}

TEST(XtpPicturesTest, VerticalAndHorizontalGradientsRunFromTheFirstColour)
{
    CCanvas canvas;
    CRect rc(0, 0, 64, 32);
    CXTPDrawHelpers::GradientFill(&canvas.m_dc, rc, RGB(0, 0, 0), RGB(0, 0, 248), FALSE);
    // The limits leave room for rounding and banding near the end colours 0 and 248, so an exact
    // match is not asked for.
    EXPECT_LT(GetBValue(canvas.m_dc.GetPixel(10, 0)), 16);
    EXPECT_GT(GetBValue(canvas.m_dc.GetPixel(10, 31)), 220);
    EXPECT_EQ(canvas.m_dc.GetPixel(0, 16), canvas.m_dc.GetPixel(63, 16));
    CXTPDrawHelpers::GradientFill(&canvas.m_dc, rc, RGB(248, 0, 0), RGB(0, 0, 0), TRUE);
    EXPECT_GT(GetRValue(canvas.m_dc.GetPixel(0, 10)), 220);
    EXPECT_LT(GetRValue(canvas.m_dc.GetPixel(63, 10)), 16);
    // An empty rectangle draws nothing.
    CXTPDrawHelpers::GradientFill(&canvas.m_dc, CRect(5, 5, 5, 20), RGB(0, 255, 0), RGB(0, 255, 0), FALSE);
    // The point lies on the empty rectangle's left edge, inside its height, where a fill one pixel
    // wide would show. It still holds the red gradient.
    EXPECT_NE(RGB(0, 255, 0), canvas.m_dc.GetPixel(5, 10));
}

TEST(XtpPicturesTest, BufferStartsWithTheTargetsPictureAndCopiesBackWhole)
{
    CCanvas canvas;
    canvas.m_dc.FillSolidRect(0, 0, 64, 32, RGB(10, 20, 30));
    {
        // The buffer uses the target's coordinates, so (9, 9) names the same pixel in both
        // although the rectangle begins at (8, 8). The inner scope is there to run the destructor,
        // which copies back.
        CXTPBufferDC buffer(&canvas.m_dc, CRect(8, 8, 40, 24));
        ASSERT_TRUE(buffer.IsBuffered());
        EXPECT_EQ(RGB(10, 20, 30), buffer.GetPixel(9, 9));
        buffer.FillSolidRect(8, 8, 8, 8, RGB(200, 0, 0));
        // Nothing reaches the target before the buffer goes.
        EXPECT_EQ(RGB(10, 20, 30), canvas.m_dc.GetPixel(9, 9));
    }
    EXPECT_EQ(RGB(200, 0, 0), canvas.m_dc.GetPixel(9, 9));
    // This point is inside the buffer's rectangle but outside the red fill, so it shows that the
    // copied background returns unharmed.
    EXPECT_EQ(RGB(10, 20, 30), canvas.m_dc.GetPixel(30, 20));
}

} // namespace
