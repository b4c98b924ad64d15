// The raster-operation guard on a memory DC.
#include "ovUtil.h"

#include <gtest/gtest.h>

namespace {

// A 16 x 16 32-bit DIB section selected into a memory DC, filled white.
class CCanvas
{
public:
    // Builds the drawing surface: m_bits points straight at the bitmap's pixels, so a test can
    // read what GDI drew.
    CCanvas()
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 16;
        // The negative height makes the rows run top-down, which Pixel relies on: row 5 starts at
        // m_bits[80]. With +16 the same row would start at m_bits[160].
        bi.bmiHeader.biHeight = -16;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_bmp = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        m_old = (HBITMAP)SelectObject(m_dc.GetSafeHdc(), m_bmp);
        for (int i = 0; i < 256; ++i)
            m_bits[i] = 0xFFFFFF;
    }
    ~CCanvas()
    {
        // The old bitmap goes back first, because DeleteObject fails on a bitmap that is still
        // selected into a DC.
        SelectObject(m_dc.GetSafeHdc(), m_old);
        m_dc.DeleteDC();
        DeleteObject(m_bmp);
    }
    CDC* DC() { return &m_dc; }
    DWORD Pixel(int x, int y) const { return m_bits[y * 16 + x] & 0xFFFFFF; }

private:
    CDC m_dc;
    HBITMAP m_bmp;
    HBITMAP m_old;
    DWORD* m_bits = nullptr;
};

TEST(ROP2, SetsTheModeForItsLifetimeAndRestoresIt)
{
    CCanvas canvas;
    canvas.DC()->SetROP2(R2_COPYPEN);
    {
        CROP2 guard(canvas.DC(), R2_NOT);
        EXPECT_EQ(R2_NOT, canvas.DC()->GetROP2());
        EXPECT_EQ(R2_COPYPEN, guard.GetOldROP2());
        // R2_NOT inverts what lies under the pen: white turns black.
        canvas.DC()->MoveTo(0, 5);
        // LineTo leaves out its end point, so x 0 to 9 of row 5 are inverted; (3, 5) lies on the
        // line and (3, 6) just below it.
        canvas.DC()->LineTo(10, 5);
        EXPECT_EQ(0u, canvas.Pixel(3, 5));
        EXPECT_EQ(0xFFFFFFu, canvas.Pixel(3, 6));
    }
    EXPECT_EQ(R2_COPYPEN, canvas.DC()->GetROP2());
}

TEST(ROP2, NestedGuardsUnwindInOrder)
{
    CCanvas canvas;
    canvas.DC()->SetROP2(R2_COPYPEN);
    {
        CROP2 outer(canvas.DC(), R2_XORPEN);
        {
            CROP2 inner(canvas.DC(), R2_NOP);
            EXPECT_EQ(R2_NOP, canvas.DC()->GetROP2());
        }
        EXPECT_EQ(R2_XORPEN, canvas.DC()->GetROP2());
    }
    EXPECT_EQ(R2_COPYPEN, canvas.DC()->GetROP2());
}

TEST(ROP2, NullOrEmptyDCIsLeftAlone)
{
    CROP2 none(NULL, R2_NOT);
    // 0 is no valid drawing mode, as the R2_ values start at 1, so it can stand for "nothing was
    // changed".
    EXPECT_EQ(0, none.GetOldROP2());
    CDC empty;
    CROP2 noHandle(&empty, R2_NOT);
    EXPECT_EQ(0, noHandle.GetOldROP2());
}

} // namespace
