// Drawing through CDC into memory bitmaps, checked pixel by pixel.
#include "afxgdi.h"
#include "GdiSurface.h"
#include <gtest/gtest.h>

// The right and bottom sides of a rectangle are left out, so (5, 6, 15, 10) covers 10 columns and
// 4 rows. The count over the whole surface and the count inside the rectangle must agree: the
// first would be larger if a pixel outside were touched.
TEST(GdiDraw, FillSolidRectFillsExactlyTheRectangle)
{
    GdiSurface surface(40, 30);
    CDC& dc = surface.DC();
    dc.FillSolidRect(CRect(5, 6, 15, 10), kRed);
    EXPECT_EQ(10 * 4, surface.Count(kRed));
    EXPECT_EQ(10 * 4, surface.Count(kRed, CRect(5, 6, 15, 10)));
    // MFC's FillSolidRect leaves the background colour set to the fill colour.
    EXPECT_EQ(kRed, dc.GetBkColor());

    // The x, y, cx, cy form: 3 by 2 pixels at columns 20 to 22 and rows 20 to 21.
    dc.FillSolidRect(20, 20, 3, 2, kBlue);
    EXPECT_EQ(6, surface.Count(kBlue, CRect(20, 20, 23, 22)));
    EXPECT_EQ(6, surface.Count(kBlue));
}

TEST(GdiDraw, Draw3dRectColoursTheEdges)
{
    // (x, y, cx, cy) = (4, 5, 10, 8): the top and left edges in the first colour, the
    // bottom and right edges (whole length) in the second; the inside stays untouched.
    for (int overload = 0; overload < 2; ++overload)
    {
        SCOPED_TRACE(overload == 0 ? "Draw3dRect(LPCRECT)" : "Draw3dRect(x, y, cx, cy)");
        // Each pass gets a new surface, so the second overload cannot pass on pixels left by the
        // first.
        GdiSurface surface(30, 30);
        CDC& dc = surface.DC();
        if (overload == 0)
            dc.Draw3dRect(CRect(4, 5, 14, 13), kBlue, kRed);
        else
            dc.Draw3dRect(4, 5, 10, 8, kBlue, kRed);

        // The first two loops stop one pixel short because the top-right and bottom-left corners
        // belong to the second colour: column 13 is red from y = 5 and row 12 is red from x = 4.
        for (int x = 4; x < 13; ++x)
            EXPECT_EQ(kBlue, surface.Pixel(x, 5)) << "top x=" << x;
        for (int y = 5; y < 12; ++y)
            EXPECT_EQ(kBlue, surface.Pixel(4, y)) << "left y=" << y;
        for (int y = 5; y < 13; ++y)
            EXPECT_EQ(kRed, surface.Pixel(13, y)) << "right y=" << y;
        for (int x = 4; x < 14; ++x)
            EXPECT_EQ(kRed, surface.Pixel(x, 12)) << "bottom x=" << x;
        // The top edge has 9 blue pixels (x 4 to 12) and the left edge 7 (y 5 to 11); they share
        // (4, 5), which is counted once, giving 15.
        EXPECT_EQ(9 + 7 - 1, surface.Count(kBlue));
        // The right edge has 8 red pixels and the bottom edge 10, of which (13, 12) is already
        // counted, giving 17.
        EXPECT_EQ(8 + 9, surface.Count(kRed));
        EXPECT_EQ(8 * 6, surface.Count(kWhite, CRect(5, 6, 13, 12)));
    }
}

TEST(GdiDraw, PenLinesAndShapes)
{
    GdiSurface surface(60, 40);
    CDC& dc = surface.DC();
    CPen red(PS_SOLID, 1, kRed);
    CPen* pOld = dc.SelectObject(&red);

    // A line leaves out its end point.
    EXPECT_TRUE(dc.MoveTo(2, 5) == CPoint(0, 0));
    EXPECT_TRUE(dc.LineTo(20, 5));
    // From x = 2 up to but not including 20 makes 18 pixels.
    EXPECT_EQ(18, surface.Count(kRed, CRect(0, 5, 60, 6)));
    EXPECT_EQ(kRed, surface.Pixel(2, 5));
    EXPECT_EQ(kWhite, surface.Pixel(20, 5));
    // The current position still moves to the end point, although that pixel is not drawn, so a
    // following LineTo would start there without a gap.
    EXPECT_TRUE(dc.GetCurrentPosition() == CPoint(20, 5));

    // A vertical polyline through CPoint values.
    const CPoint points[] = {CPoint(30, 1), CPoint(30, 11), CPoint(40, 11)};
    // The first segment covers y 1 to 10 and the second x 30 to 39. The shared corner (30, 11) is
    // drawn as the start of the second, and the last point (40, 11) stays empty.
    EXPECT_TRUE(dc.Polyline(points, 3));
    EXPECT_EQ(10, surface.Count(kRed, CRect(30, 1, 31, 11)));
    EXPECT_EQ(10, surface.Count(kRed, CRect(30, 11, 40, 12)));

    // Rectangle: outline in the pen, inside in the brush.
    CBrush green(kGreen);
    CBrush* pOldBrush = dc.SelectObject(&green);
    EXPECT_TRUE(dc.Rectangle(CRect(2, 20, 12, 30)));
    EXPECT_EQ(kRed, surface.Pixel(2, 20));
    EXPECT_EQ(kRed, surface.Pixel(11, 29));
    EXPECT_EQ(kWhite, surface.Pixel(12, 30));
    // The outline lies inside the rectangle, on columns 2 and 11 and rows 20 and 29, which leaves
    // 8 by 8 pixels for the brush.
    EXPECT_EQ(8 * 8, surface.Count(kGreen, CRect(3, 21, 11, 29)));
    // Ellipse: filled centre, empty corners of its bounding box.
    EXPECT_TRUE(dc.Ellipse(20, 20, 40, 40));
    EXPECT_EQ(kGreen, surface.Pixel(30, 30));
    EXPECT_EQ(kWhite, surface.Pixel(20, 20));
    // A polygon is filled by the brush too.
    const POINT triangle[] = {{45, 20}, {59, 20}, {45, 34}};
    EXPECT_TRUE(dc.Polygon(triangle, 3));
    // The slanted side runs along x + y = 79. The point (48, 23) adds up to 71 and lies inside;
    // (58, 33) adds up to 91 and lies beyond it.
    EXPECT_EQ(kGreen, surface.Pixel(48, 23));
    EXPECT_EQ(kWhite, surface.Pixel(58, 33));

    // The brush and pen are locals that go away before the surface does, so the old objects are
    // selected back first: GDI does not delete a pen or brush that is still selected into a DC.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOld);
}

TEST(GdiDraw, WidePenAndRop)
{
    GdiSurface surface(30, 30);
    CDC& dc = surface.DC();
    CPen wide(PS_SOLID, 3, kBlue);
    CPen* pOld = dc.SelectObject(&wide);
    dc.MoveTo(5, 10);
    dc.LineTo(25, 10);
    // A pen 3 pixels wide is centred on the line, so y = 10 gives rows 9 to 11, and row 13 is well
    // clear of it.
    EXPECT_EQ(kBlue, surface.Pixel(15, 9));
    EXPECT_EQ(kBlue, surface.Pixel(15, 11));
    EXPECT_EQ(kWhite, surface.Pixel(15, 13));

    // R2_NOT inverts what is under the pen: drawing the same line twice undoes it.
    EXPECT_EQ(R2_COPYPEN, dc.SetROP2(R2_NOT));
    EXPECT_EQ(R2_NOT, dc.GetROP2());
    dc.MoveTo(5, 20);
    dc.LineTo(25, 20);
    // White inverted is black; the blue of the pen plays no part under R2_NOT.
    EXPECT_EQ(kBlack, surface.Pixel(15, 20));
    // LineTo left the current position at (25, 20), so the start must be set again to run over the
    // same pixels.
    dc.MoveTo(5, 20);
    dc.LineTo(25, 20);
    EXPECT_EQ(kWhite, surface.Pixel(15, 20));
    dc.SetROP2(R2_COPYPEN);
    dc.SelectObject(pOld);
}

TEST(GdiDraw, ClipRegionLimitsDrawing)
{
    GdiSurface surface(40, 40);
    CDC& dc = surface.DC();
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(10, 10, 20, 20));
    EXPECT_EQ(SIMPLEREGION, dc.SelectClipRgn(&clip));
    CRect box;
    EXPECT_EQ(SIMPLEREGION, dc.GetClipBox(&box));
    EXPECT_TRUE(box == CRect(10, 10, 20, 20));
    EXPECT_TRUE(dc.PtVisible(15, 15));
    EXPECT_FALSE(dc.PtVisible(5, 5));
    // The first rectangle shares just the pixel (10, 10) with the clip. The second ends at 10,
    // which is not part of it, so the two do not meet.
    EXPECT_TRUE(dc.RectVisible(CRect(0, 0, 11, 11)));
    EXPECT_FALSE(dc.RectVisible(CRect(0, 0, 10, 10)));

    // The fill asks for all 1600 pixels, but only the 10 by 10 inside the clip may change.
    dc.FillSolidRect(CRect(0, 0, 40, 40), kRed);
    EXPECT_EQ(100, surface.Count(kRed));
    EXPECT_EQ(100, surface.Count(kRed, CRect(10, 10, 20, 20)));

    // The DC holds a copy: changing the region afterwards does not move the clip.
    clip.OffsetRgn(10, 10);
    // The region object now covers 20 to 30. Had the DC followed it, the old square would hold no
    // blue at all.
    dc.FillSolidRect(CRect(0, 0, 40, 40), kBlue);
    EXPECT_EQ(100, surface.Count(kBlue, CRect(10, 10, 20, 20)));

    // Narrow further, then cut a hole.
    EXPECT_NE(ERROR, dc.IntersectClipRect(12, 12, 18, 18));
    // A rectangle with a hole can no longer be described by one rectangle, hence the complex
    // result.
    EXPECT_EQ(COMPLEXREGION, dc.ExcludeClipRect(CRect(14, 14, 16, 16)));
    dc.FillSolidRect(CRect(0, 0, 40, 40), kGreen);
    // The narrowed clip is 6 by 6 and the hole 2 by 2, so 32 pixels turn green. The hole keeps the
    // blue of the fill before.
    EXPECT_EQ(36 - 4, surface.Count(kGreen));
    EXPECT_EQ(kBlue, surface.Pixel(15, 15));

    // No region: everything is visible again.
    dc.SelectClipRgn(NULL);
    dc.FillSolidRect(CRect(0, 0, 40, 40), kBlack);
    EXPECT_EQ(1600, surface.Count(kBlack));

    // Selecting a region as an object clips too; the result is the region type.
    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 40, 40);
    // For a region, SelectObject returns a type code and not the previous object, so there is
    // nothing to select back; the clip is undone below with a NULL region.
    EXPECT_EQ(COMPLEXREGION, dc.SelectObject(&ellipse));
    dc.FillSolidRect(CRect(0, 0, 40, 40), kWhite);
    EXPECT_EQ(kWhite, surface.Pixel(20, 20));
    // The corners of the bounding box are outside the ellipse and keep the black of the previous
    // fill.
    EXPECT_EQ(kBlack, surface.Pixel(0, 0));
    EXPECT_EQ(kBlack, surface.Pixel(39, 39));
    dc.SelectClipRgn(NULL);
}

TEST(GdiDraw, RegionPainting)
{
    GdiSurface surface(40, 40);
    CDC& dc = surface.DC();
    CRgn rgn;
    rgn.CreateRectRgn(5, 5, 15, 15);
    CBrush red(kRed);
    CBrush blue(kBlue);
    EXPECT_TRUE(dc.FillRgn(&rgn, &red));
    EXPECT_EQ(100, surface.Count(kRed));
    // The frame is painted inside the region, one pixel wide: 10 * 10 - 8 * 8 = 36 pixels turn
    // blue and 64 stay red.
    EXPECT_TRUE(dc.FrameRgn(&rgn, &blue, 1, 1));
    EXPECT_EQ(36, surface.Count(kBlue));
    EXPECT_EQ(64, surface.Count(kRed));
    // Each colour channel is complemented, so (0, 0, 255) becomes (255, 255, 0). The counts stay
    // the same because only the colours change.
    EXPECT_TRUE(dc.InvertRgn(&rgn));
    EXPECT_EQ(36, surface.Count(RGB(255, 255, 0)));  // inverted blue
    EXPECT_EQ(64, surface.Count(RGB(0, 255, 255)));  // inverted red

    // PaintRgn uses the selected brush.
    CBrush green(kGreen);
    CBrush* pOld = dc.SelectObject(&green);
    CRgn other;
    other.CreateRectRgn(20, 20, 30, 25);
    EXPECT_TRUE(dc.PaintRgn(&other));
    EXPECT_EQ(50, surface.Count(kGreen));
    dc.SelectObject(pOld);
}

TEST(GdiDraw, RectangleHelpers)
{
    GdiSurface surface(40, 40);
    CDC& dc = surface.DC();
    CBrush red(kRed);
    dc.FillRect(CRect(0, 0, 10, 10), &red);
    EXPECT_EQ(100, surface.Count(kRed));

    CBrush blue(kBlue);
    dc.FrameRect(CRect(20, 20, 30, 30), &blue);
    // The frame is one pixel wide and lies inside the rectangle: 100 - 64 = 36.
    EXPECT_EQ(36, surface.Count(kBlue));
    EXPECT_EQ(kWhite, surface.Pixel(25, 25));

    dc.InvertRect(CRect(0, 0, 5, 10));
    // Half of the red square, 5 by 10 pixels, turns into its complement.
    EXPECT_EQ(50, surface.Count(RGB(0, 255, 255)));

    // A sunken edge has its shadow on the top-left and its highlight on the bottom-right.
    CRect edge(0, 30, 10, 40);
    EXPECT_TRUE(dc.DrawEdge(edge, EDGE_SUNKEN, BF_RECT));
    // The expected colours are asked of the system at run time, since they depend on the user's
    // settings.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), surface.Pixel(0, 30));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), surface.Pixel(9, 39));

    GdiSurface focus(20, 20);
    focus.DC().DrawFocusRect(CRect(2, 2, 18, 18));
    // The focus rectangle is a dotted line, so the test does not fix which pixels of the top row
    // change, only that some do and that the inside stays white.
    EXPECT_GT(focus.CountOther(kWhite, CRect(2, 2, 18, 3)), 0);
    EXPECT_EQ(0, focus.CountOther(kWhite, CRect(3, 3, 17, 17)));

    GdiSurface check(20, 20);
    CRect box(0, 0, 16, 16);
    EXPECT_TRUE(check.DC().DrawFrameControl(box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    // How a check box looks is up to the system, so it is enough that something was drawn.
    EXPECT_GT(check.CountOther(kWhite, CRect(0, 0, 16, 16)), 0);
}

TEST(GdiDraw, PixelsAndFloodFill)
{
    GdiSurface surface(20, 20);
    CDC& dc = surface.DC();
    // SetPixel returns the colour that was really set, while SetPixelV only reports success.
    EXPECT_EQ(kRed, dc.SetPixel(3, 4, kRed));
    EXPECT_TRUE(dc.SetPixelV(CPoint(5, 6), kBlue));
    EXPECT_EQ(kRed, dc.GetPixel(3, 4));
    EXPECT_EQ(kBlue, dc.GetPixel(CPoint(5, 6)));
    // A point outside the 20 by 20 bitmap has no colour to return.
    EXPECT_EQ(CLR_INVALID, dc.GetPixel(100, 100));

    // Flood-fill the inside of a frame.
    CBrush black(kBlack);
    dc.FrameRect(CRect(10, 10, 20, 20), &black);
    CBrush green(kGreen);
    CBrush* pOld = dc.SelectObject(&green);
    // FLOODFILLSURFACE spreads over connected pixels of the given colour, here white, and stops at
    // the black frame. The frame encloses 8 by 8 pixels, so 64 turn green.
    EXPECT_TRUE(dc.ExtFloodFill(15, 15, kWhite, FLOODFILLSURFACE));
    dc.SelectObject(pOld);
    EXPECT_EQ(64, surface.Count(kGreen));
}

TEST(GdiDraw, SaveDCRestoresSelectionsAndColours)
{
    GdiSurface surface(10, 10);
    CDC& dc = surface.DC();
    HGDIOBJ hStockPen = ::GetStockObject(BLACK_PEN);
    // Blue is set before the save so that the saved colour differs from the black of a new DC; the
    // check after the restore then tells the saved state from the defaults.
    dc.SetTextColor(kBlue);
    int nSaved = dc.SaveDC();
    ASSERT_NE(0, nSaved);

    CPen red(PS_SOLID, 1, kRed);
    dc.SelectObject(&red);
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(&red, dc.GetCurrentPen());

    // Restoring also takes the red pen out of the DC, so it can be destroyed at the end without
    // being deselected by hand.
    EXPECT_TRUE(dc.RestoreDC(nSaved));
    EXPECT_EQ(kBlue, dc.GetTextColor());
    EXPECT_EQ(OPAQUE, dc.GetBkMode());
    EXPECT_EQ(MM_TEXT, dc.GetMapMode());
    // The stock pen has no CPen object in this test, so the handles are compared.
    EXPECT_EQ(hStockPen, dc.GetCurrentPen()->m_hObject);
}

TEST(GdiDraw, ModesAndColours)
{
    GdiSurface surface(10, 10);
    CDC& dc = surface.DC();
    // Each case pairs a setter and a getter with a value that differs from the default of a new
    // DC; otherwise a setter that did nothing would pass.
    struct ModeCase
    {
        const char* name;
        int (CDC::*set)(int);
        int (CDC::*get)() const;
        int value;
    };
    const ModeCase cases[] = {
        {"BkMode", &CDC::SetBkMode, &CDC::GetBkMode, TRANSPARENT},
        {"PolyFillMode", &CDC::SetPolyFillMode, &CDC::GetPolyFillMode, WINDING},
        {"ROP2", &CDC::SetROP2, &CDC::GetROP2, R2_XORPEN},
        {"StretchBltMode", &CDC::SetStretchBltMode, &CDC::GetStretchBltMode, HALFTONE},
        {"MapMode", &CDC::SetMapMode, &CDC::GetMapMode, MM_HIENGLISH},
        {"ArcDirection", &CDC::SetArcDirection, &CDC::GetArcDirection, AD_CLOCKWISE},
    };
    for (const ModeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A setter returns the previous mode, or 0 when it fails. Setting the old mode back must
        // return the new one, and it leaves the DC unchanged for the next case.
        int nOld = (dc.*c.set)(c.value);
        EXPECT_NE(0, nOld);
        EXPECT_EQ(c.value, (dc.*c.get)());
        EXPECT_EQ(c.value, (dc.*c.set)(nOld));
        EXPECT_EQ(nOld, (dc.*c.get)());
    }
    EXPECT_EQ(kBlack, dc.SetTextColor(kRed));
    EXPECT_EQ(kRed, dc.GetTextColor());
    EXPECT_EQ(kWhite, dc.SetBkColor(kBlue));
    EXPECT_EQ(kBlue, dc.GetBkColor());
    // The flags are int constants and the function returns UINT; the cast keeps the comparison
    // between values of the same type.
    EXPECT_EQ(static_cast<UINT>(TA_TOP | TA_LEFT | TA_NOUPDATECP), dc.SetTextAlign(TA_RIGHT | TA_BOTTOM));
    EXPECT_EQ(static_cast<UINT>(TA_RIGHT | TA_BOTTOM), dc.GetTextAlign());
    EXPECT_TRUE(dc.SetBrushOrg(3, 4) == CPoint(0, 0));
    EXPECT_TRUE(dc.GetBrushOrg() == CPoint(3, 4));
    // Colour depth is bits per pixel times planes, so the product is checked, not either factor.
    EXPECT_EQ(32, dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES));
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(GdiDraw, MappingModesConvertCoordinates)
{
    GdiSurface surface(100, 100);
    CDC& dc = surface.DC();
    int nSaved = dc.SaveDC();
    // Two device pixels to a logical unit, origin at device (10, 20).
    dc.SetMapMode(MM_ANISOTROPIC);
    // The extents can only be changed in an isotropic or anisotropic mode, so the mode had to be
    // set first.
    EXPECT_TRUE(dc.SetWindowExt(1, 1) == CSize(1, 1));
    dc.SetViewportExt(CSize(2, 2));
    dc.SetViewportOrg(10, 20);
    EXPECT_TRUE(dc.GetViewportOrg() == CPoint(10, 20));
    EXPECT_TRUE(dc.GetWindowExt() == CSize(1, 1));
    EXPECT_TRUE(dc.GetViewportExt() == CSize(2, 2));

    struct PointCase
    {
        POINT logical;
        POINT device;
    };
    // The device point is the logical point times 2 plus (10, 20): (40, 30) gives (90, 80), and
    // (-5, -10) gives (0, 0).
    const PointCase points[] = {{{0, 0}, {10, 20}}, {{5, 5}, {20, 30}}, {{-5, -10}, {0, 0}}, {{40, 30}, {90, 80}}};
    for (const PointCase& c : points)
    {
        CPoint p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_TRUE(p == c.device) << p.x << "," << p.y;
        dc.DPtoLP(&p);
        EXPECT_TRUE(p == c.logical) << p.x << "," << p.y;
    }
    CRect r(0, 0, 10, 5);
    dc.LPtoDP(r);
    // Both corners are converted: (0, 0) goes to (10, 20) and (10, 5) to (30, 30).
    EXPECT_TRUE(r == CRect(10, 20, 30, 30));
    dc.DPtoLP(&r);
    EXPECT_TRUE(r == CRect(0, 0, 10, 5));
    CSize s(7, 9);
    dc.LPtoDP(&s);
    // A size is scaled but not moved: (7, 9) doubles to (14, 18) and the origin is not added.
    EXPECT_TRUE(s == CSize(14, 18));
    dc.DPtoLP(&s);
    EXPECT_TRUE(s == CSize(7, 9));

    // Drawing goes through the mapping (pixels are read back in device units: GetPixel
    // takes logical coordinates).
    dc.FillSolidRect(CRect(0, 0, 5, 5), kRed);
    // The restore brings back the plain mapping, so the counts below work in device pixels. The
    // logical 5 by 5 square covers 10 by 10 of them from (10, 20). It also uses up the saved
    // state, so the mapping is then set again by hand.
    dc.RestoreDC(nSaved);
    EXPECT_EQ(100, surface.Count(kRed));
    EXPECT_EQ(100, surface.Count(kRed, CRect(10, 20, 20, 30)));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    dc.SetViewportOrg(10, 20);

    EXPECT_TRUE(dc.OffsetViewportOrg(5, 5) == CPoint(10, 20));
    EXPECT_TRUE(dc.SetWindowOrg(1, 1) == CPoint(0, 0));
    EXPECT_TRUE(dc.OffsetWindowOrg(1, 1) == CPoint(1, 1));
    EXPECT_TRUE(dc.GetWindowOrg() == CPoint(2, 2));
    CPoint origin(2, 2);
    dc.LPtoDP(&origin);
    // The logical point (2, 2) is the window origin, so it lands on the viewport origin, which the
    // offset moved to (15, 25).
    EXPECT_TRUE(origin == CPoint(15, 25));
    EXPECT_TRUE(dc.ScaleViewportExt(3, 1, 3, 1) == CSize(2, 2));
    // Each extent is multiplied by 3 and divided by 1, so 2 becomes 6; the call itself returned
    // the extents from before.
    EXPECT_TRUE(dc.GetViewportExt() == CSize(6, 6));

    // HIMETRIC of a logical inch at 96 pixels per inch.
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    CSize inch(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.DPtoHIMETRIC(&inch);
    // HIMETRIC units are hundredths of a millimetre and an inch is 25.4 mm, so the result is 2540
    // whatever the resolution of the DC.
    EXPECT_TRUE(inch == CSize(2540, 2540));
    dc.HIMETRICtoDP(&inch);
    EXPECT_TRUE(inch == CSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)));
}

TEST(GdiDraw, BlitsCopyPixels)
{
    GdiSurface source(8, 8, kRed);
    // Two marked corners on a red square: a copy that is shifted or flipped would put them in the
    // wrong place.
    source.DC().SetPixel(0, 0, kBlue);
    source.DC().SetPixel(7, 7, kGreen);
    GdiSurface target(40, 40);
    CDC& dc = target.DC();

    EXPECT_TRUE(dc.BitBlt(2, 2, 8, 8, &source.DC(), 0, 0, SRCCOPY));
    EXPECT_EQ(kBlue, target.Pixel(2, 2));
    EXPECT_EQ(kGreen, target.Pixel(9, 9));
    // The source has 64 pixels, two of which are not red.
    EXPECT_EQ(62, target.Count(kRed));

    // Doubled in each direction.
    dc.SetStretchBltMode(COLORONCOLOR);
    // COLORONCOLOR repeats pixels without mixing their colours, so each marked pixel becomes an
    // exact 2 by 2 block, and the last one ends at (35, 35).
    EXPECT_TRUE(dc.StretchBlt(20, 20, 16, 16, &source.DC(), 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(4, target.Count(kBlue, CRect(20, 20, 36, 36)));
    EXPECT_EQ(4, target.Count(kGreen, CRect(20, 20, 36, 36)));
    EXPECT_EQ(kGreen, target.Pixel(35, 35));

    // Transparent colour red: only the blue and green pixels come across.
    GdiSurface keyed(20, 20);
    EXPECT_TRUE(keyed.DC().TransparentBlt(0, 0, 8, 8, &source.DC(), 0, 0, 8, 8, kRed));
    EXPECT_EQ(0, keyed.Count(kRed));
    EXPECT_EQ(kBlue, keyed.Pixel(0, 0));
    EXPECT_EQ(kGreen, keyed.Pixel(7, 7));
    // Of 400 white pixels only the two marked ones are replaced.
    EXPECT_EQ(398, keyed.Count(kWhite));

    // PatBlt paints with the selected brush.
    CBrush blue(kBlue);
    CBrush* pOld = dc.SelectObject(&blue);
    EXPECT_TRUE(dc.PatBlt(0, 30, 10, 10, PATCOPY));
    dc.SelectObject(pOld);
    EXPECT_EQ(100, target.Count(kBlue, CRect(0, 30, 10, 40)));

    // Constant alpha of one half over white.
    GdiSurface blended(8, 8);
    // The third value is the constant alpha. With the last one 0, any alpha in the source pixels
    // is ignored.
    BLENDFUNCTION half = {AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(blended.DC().AlphaBlend(0, 0, 8, 8, &source.DC(), 0, 0, 8, 8, half));
    COLORREF mixed = blended.Pixel(3, 3);
    // Red is 255 in both source and background, so mixing leaves it at 255. Green is 0 over 255:
    // 255 * 127 / 255 = 127, with a little room for rounding.
    EXPECT_EQ(255, GetRValue(mixed));
    EXPECT_NEAR(127, GetGValue(mixed), 2);
}

TEST(GdiDraw, MaskBltUsesTheMask)
{
    GdiSurface source(8, 8, kRed);
    GdiSurface target(8, 8);
    // Monochrome mask: left half 1 (foreground), right half 0 (background).
    // Rows of a monochrome bitmap are padded to 16 bits.
    const BYTE rows[16] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0};
    CBitmap mask;
    // Each row takes two bytes: 0xF0 sets the four leftmost of its 8 pixels, because the highest
    // bit comes first, and the second byte is padding.
    ASSERT_TRUE(mask.CreateBitmap(8, 8, 1, 1, rows));
    // Foreground: copy the source; background: keep the destination.
    EXPECT_TRUE(target.DC().MaskBlt(0, 0, 8, 8, &source.DC(), 0, 0, mask, 0, 0,
                                    MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(32, target.Count(kRed, CRect(0, 0, 4, 8)));
    EXPECT_EQ(32, target.Count(kWhite, CRect(4, 0, 8, 8)));
}

TEST(GdiDraw, PathsAndRegionFromPath)
{
    GdiSurface surface(30, 30);
    CDC& dc = surface.DC();
    // Until EndPath the lines are recorded in the path and not drawn on the surface.
    EXPECT_TRUE(dc.BeginPath());
    dc.MoveTo(5, 5);
    dc.LineTo(25, 5);
    dc.LineTo(25, 25);
    dc.LineTo(5, 25);
    // This adds the fourth side, from (5, 25) back to (5, 5).
    EXPECT_TRUE(dc.CloseFigure());
    EXPECT_TRUE(dc.EndPath());
    CRgn rgn;
    // Making the region uses up the path, so the fill further down has to record a new one.
    ASSERT_TRUE(rgn.CreateFromPath(&dc));
    CRect box;
    EXPECT_EQ(SIMPLEREGION, rgn.GetRgnBox(&box));
    EXPECT_TRUE(box == CRect(5, 5, 25, 25));

    // A path filled with the selected brush.
    CBrush red(kRed);
    CBrush* pOld = dc.SelectObject(&red);
    // SelectStockObject returns the general object type, so the old pen needs a cast before it can
    // be selected back as a pen.
    CPen* pOldPen = static_cast<CPen*>(dc.SelectStockObject(NULL_PEN));
    dc.BeginPath();
    dc.Rectangle(0, 0, 10, 10);
    dc.EndPath();
    EXPECT_TRUE(dc.FillPath());
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOld);
    EXPECT_EQ(kRed, surface.Pixel(5, 5));
    EXPECT_EQ(kWhite, surface.Pixel(15, 15));
}
