// The clip-region and background-mode guards on a memory DC.
#include "ovUtil.h"

#include <gtest/gtest.h>

namespace {

// A 16 x 16 32-bit DIB section selected into a memory DC, filled white.
class CGuardCanvas
{
public:
    CGuardCanvas()
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 16;
        // A negative height makes the rows run top down, so pixel (x, y) is m_bits[y * 16 + x]. At
        // 32 bits per pixel a row has no padding.
        bi.bmiHeader.biHeight = -16;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_bmp = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        m_old = (HBITMAP)SelectObject(m_dc.GetSafeHdc(), m_bmp);
        Clear();
    }
    ~CGuardCanvas()
    {
        // The bitmap must leave the DC before it is deleted; GDI does not delete a selected one.
        SelectObject(m_dc.GetSafeHdc(), m_old);
        m_dc.DeleteDC();
        DeleteObject(m_bmp);
    }
    void Clear()
    {
        for (int i = 0; i < 256; ++i)
            m_bits[i] = 0xFFFFFF;
    }
    CDC* DC() { return &m_dc; }
    // The top byte is not part of the colour, so it is masked off.
    DWORD Pixel(int x, int y) const { return m_bits[y * 16 + x] & 0xFFFFFF; }
    // Fills the whole canvas black through the DC's clipping.
    void FillBlack() { m_dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0)); }
    // The DC's clip box, or an empty rectangle when it has no clip region.
    CRect ClipOf()
    {
        HRGN h = CreateRectRgn(0, 0, 0, 0);
        CRect rc(0, 0, 0, 0);
        // GetClipRgn returns 1 only when the DC has a clip region; on 0, rc stays empty.
        if (GetClipRgn(m_dc.GetSafeHdc(), h) == 1)
            GetRgnBox(h, &rc);
        DeleteObject(h);
        return rc;
    }

private:
    CDC m_dc;
    HBITMAP m_bmp;
    HBITMAP m_old;
    DWORD* m_bits = nullptr;
};

TEST(ClipRgn, ClipsForItsLifetimeAndLeavesAnUnclippedDCUnclipped)
{
    CGuardCanvas canvas;
    {
        CClipRgn guard(canvas.DC(), CRect(2, 2, 6, 6));
        EXPECT_FALSE(guard.HadClip());
        canvas.FillBlack();
    }
    // The clip covers 2 to 5 in both directions: (3, 3) turns black and (8, 8) stays white.
    EXPECT_EQ(0u, canvas.Pixel(3, 3));
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(8, 8)) << "outside the clip";
    EXPECT_TRUE(canvas.ClipOf().IsRectEmpty()) << "no clip region after the guard";
    canvas.Clear();
    canvas.FillBlack();
    // Reachable only if the guard left no clipping behind.
    EXPECT_EQ(0u, canvas.Pixel(12, 12));
}

TEST(ClipRgn, PutsThePreviousRegionBackAndANullRegionLiftsClippingMeanwhile)
{
    CGuardCanvas canvas;
    CRgn outer;
    outer.CreateRectRgn(0, 0, 8, 8);
    // The DC takes a copy of the region, so outer itself stays usable.
    canvas.DC()->SelectClipRgn(&outer);
    {
        CRgn inner;
        inner.CreateRectRgn(4, 4, 6, 6);
        CClipRgn guard(canvas.DC(), &inner);
        EXPECT_TRUE(guard.HadClip());
        EXPECT_EQ(CRect(4, 4, 6, 6), canvas.ClipOf());
        {
            // The cast keeps NULL a region pointer. Under this guard the DC has no clip region at
            // all.
            CClipRgn none(canvas.DC(), (CRgn*)NULL);
            EXPECT_TRUE(canvas.ClipOf().IsRectEmpty());
            canvas.FillBlack();
            // (12, 12) lies outside both regions, so black here proves that clipping was lifted.
            EXPECT_EQ(0u, canvas.Pixel(12, 12));
        }
        EXPECT_EQ(CRect(4, 4, 6, 6), canvas.ClipOf());
    }
    EXPECT_EQ(CRect(0, 0, 8, 8), canvas.ClipOf());
    CClipRgn nothing(NULL, &outer);
    EXPECT_FALSE(nothing.HadClip());
}

TEST(BkMode, SetsTheModeForItsLifetimeAndRestoresIt)
{
    CGuardCanvas canvas;
    canvas.DC()->SetBkMode(OPAQUE);
    {
        CBkMode guard(canvas.DC(), TRANSPARENT);
        EXPECT_EQ(TRANSPARENT, canvas.DC()->GetBkMode());
        EXPECT_EQ(OPAQUE, guard.GetOldMode());
        {
            CBkMode inner(canvas.DC(), OPAQUE);
            EXPECT_EQ(OPAQUE, canvas.DC()->GetBkMode());
        }
        EXPECT_EQ(TRANSPARENT, canvas.DC()->GetBkMode());
    }
    EXPECT_EQ(OPAQUE, canvas.DC()->GetBkMode());
    CBkMode none(NULL, TRANSPARENT);
    // 0 is neither OPAQUE nor TRANSPARENT, so it marks a guard that set nothing.
    EXPECT_EQ(0, none.GetOldMode());
}

} // namespace
