// GDI object ownership, selection and handle maps; bitmaps, brushes, pens, regions, palettes.
#include "afxgdi.h"
#include "GdiTestResources.h"
#include "GdiSurface.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Checks the library's GDI wrappers against the real Win32 handles underneath them. The ownership
// tests copy raw handles out of the wrappers, let the wrappers be destroyed, detached or selected,
// and then ask Win32 whether the handle still exists; IsDeleted relies on GetObjectType returning
// 0 for a value that is no longer a GDI object. Tests that draw go through a GdiSurface and
// compare or count its pixels. Two tests cover wrappers that outlive their handle maps: one starts
// this executable again as a child process and reads its report file, the other deletes on the
// main thread what a finished worker created.
bool IsDeleted(HGDIOBJ hObject)
{
    return ::GetObjectType(hObject) == 0;
}
} // namespace

TEST(GdiObjects, OwnerDeletesItsObject)
{
    HGDIOBJ hPen;
    HGDIOBJ hBrush;
    HGDIOBJ hFont;
    HGDIOBJ hBitmap;
    HGDIOBJ hRgn;
    {
        CPen pen(PS_SOLID, 1, kRed);
        CBrush brush(kBlue);
        CFont font;
        font.CreatePointFont(100, "細明體");
        CBitmap bitmap;
        bitmap.CreateBitmap(4, 4, 1, 1, NULL);
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 1, 1);
        // The raw values are copied while the wrappers are alive, because the checks after the
        // closing brace need them once the destructors have run.
        hPen = pen;
        hBrush = brush;
        hFont = font;
        hBitmap = bitmap;
        hRgn = rgn;
        EXPECT_EQ(static_cast<UINT>(OBJ_PEN), pen.GetObjectType());
        EXPECT_EQ(static_cast<UINT>(OBJ_BRUSH), brush.GetObjectType());
        EXPECT_EQ(static_cast<UINT>(OBJ_FONT), font.GetObjectType());
        EXPECT_EQ(static_cast<UINT>(OBJ_BITMAP), bitmap.GetObjectType());
        EXPECT_EQ(static_cast<UINT>(OBJ_REGION), rgn.GetObjectType());
    }
    EXPECT_TRUE(IsDeleted(hPen));
    EXPECT_TRUE(IsDeleted(hBrush));
    EXPECT_TRUE(IsDeleted(hFont));
    EXPECT_TRUE(IsDeleted(hBitmap));
    EXPECT_TRUE(IsDeleted(hRgn));

    // Detach hands the handle over: the wrapper no longer deletes it.
    HPEN hKept;
    {
        CPen pen(PS_DASH, 1, kGreen);
        // The returned handle must be kept: m_hObject is null from here on, so the wrapper can no
        // longer supply it.
        hKept = static_cast<HPEN>(pen.Detach());
        EXPECT_EQ(nullptr, pen.m_hObject);
        // An empty wrapper has nothing to delete, so DeleteObject reports failure and the detached
        // pen stays untouched.
        EXPECT_FALSE(pen.DeleteObject());
    }
    EXPECT_FALSE(IsDeleted(hKept));
    {
        CPen adopted;
        // Attach makes this wrapper the owner and the one FromHandle returns for the handle, so
        // its destructor deletes the pen at the end of the scope.
        EXPECT_TRUE(adopted.Attach(hKept));
        EXPECT_EQ(&adopted, CPen::FromHandle(hKept));
    }
    EXPECT_TRUE(IsDeleted(hKept));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObject)
{
    GdiSurface surface(10, 10);
    CDC& dc = surface.DC();
    // A new memory DC starts with the stock black pen and white brush, so these are the handles
    // the first selections must give back.
    HGDIOBJ hStockPen = ::GetStockObject(BLACK_PEN);
    HGDIOBJ hStockBrush = ::GetStockObject(WHITE_BRUSH);
    HGDIOBJ hRed;
    {
        CPen red(PS_SOLID, 1, kRed);
        hRed = red;
        // pOld wraps a stock pen that this test never wrapped itself. It is a temporary wrapper
        // and stays usable only until the temporary maps are cleaned.
        CPen* pOld = dc.SelectObject(&red);
        ASSERT_NE(nullptr, pOld);
        EXPECT_EQ(hStockPen, pOld->m_hObject);
        EXPECT_TRUE(pOld->IsKindOf(RUNTIME_CLASS(CPen)));
        EXPECT_EQ(&red, dc.GetCurrentPen());

        CPen blue(PS_SOLID, 1, kBlue);
        // Selecting another pen gives back our own object, not a copy.
        EXPECT_EQ(&red, dc.SelectObject(&blue));
        // Relies on pOld, so the temporary maps must not be cleaned before this point. Afterwards
        // neither pen is in the DC, and both can be deleted when the scope ends.
        EXPECT_EQ(&blue, dc.SelectObject(pOld));
        EXPECT_EQ(hStockPen, dc.GetCurrentPen()->m_hObject);

        // Brush and generic overloads behave the same.
        CBrush brush(kGreen);
        // The cast picks the generic overload. The brush slot is still the one that changes, as
        // GetCurrentBrush confirms.
        CGdiObject* pOldBrush = dc.SelectObject(static_cast<CGdiObject*>(&brush));
        EXPECT_EQ(hStockBrush, pOldBrush->m_hObject);
        EXPECT_EQ(&brush, dc.GetCurrentBrush());
        EXPECT_EQ(&brush, dc.SelectObject(pOldBrush));
        // The stock object comes back as a wrapper too.
        CGdiObject* pPrevious = dc.SelectStockObject(NULL_BRUSH);
        EXPECT_EQ(hStockBrush, pPrevious->m_hObject);
        // Selecting by raw handle also returns a raw handle: the null brush chosen just before
        // comes out and the white brush goes back in.
        EXPECT_EQ(::GetStockObject(NULL_BRUSH), dc.SelectObject(hStockBrush));
    }
    // Only the owner deleted the pen, and only once it was out of the DC.
    EXPECT_TRUE(IsDeleted(hRed));
    // Drops wrappers such as the one behind pOld, then asks Win32 directly, to show that the DC's
    // selected pen does not depend on them.
    AfxDeleteTempMaps();
    EXPECT_EQ(hStockPen, ::GetCurrentObject(dc.m_hDC, OBJ_PEN));
}

TEST(GdiObjects, TemporaryWrappersNeverOwnTheirHandles)
{
    GdiSurface surface(10, 10);
    CDC& dc = surface.DC();
    // A pen nobody wraps, selected behind the library's back.
    HPEN hForeign = ::CreatePen(PS_SOLID, 1, kGreen);
    // The raw API call keeps the pen unknown to the library. hStock remembers the displaced pen
    // for the final restore.
    HGDIOBJ hStock = ::SelectObject(dc.m_hDC, hForeign);

    CPen mine(PS_SOLID, 1, kRed);
    // Pushes the foreign pen out, so the library has to return a wrapper for a handle it did not
    // create.
    CPen* pTemp = dc.SelectObject(&mine);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hForeign, pTemp->m_hObject);
    // The same handle gives the same temporary wrapper until the maps are cleaned.
    EXPECT_EQ(pTemp, CPen::FromHandle(hForeign));
    // Looking up through the base class finds the same wrapper, so a handle does not get a second
    // one per class.
    EXPECT_EQ(pTemp, CGdiObject::FromHandle(hForeign));

    // Puts the foreign pen back so that mine is out of the DC before it is destroyed. pTemp
    // dangles after the cleanup that follows.
    dc.SelectObject(pTemp);
    AfxDeleteTempMaps();
    // Deleting the temporary wrapper left the pen alive (and still selected).
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(hForeign));
    EXPECT_EQ(hForeign, ::GetCurrentObject(dc.m_hDC, OBJ_PEN));
    ::SelectObject(dc.m_hDC, hStock);
    // The stock pen is back in the DC, so the foreign pen may be deleted. Success also shows that
    // nothing had deleted it earlier.
    EXPECT_TRUE(::DeleteObject(hForeign));
}

// The base-class FromHandle receives only a raw handle, so the class of the wrapper has to follow
// from the type of the GDI object.
TEST(GdiObjects, TemporaryWrappersHaveTheHandleClass)
{
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kRed);
    CFont font;
    font.CreatePointFont(90, "Arial");
    CBitmap bitmap;
    bitmap.CreateBitmap(1, 1, 1, 1, NULL);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 1, 1);
    // LOGPALETTE ends in an array of one entry, so a one-colour palette fits without extra storage
    // after it.
    LOGPALETTE pal = {0x300, 1, {{1, 2, 3, 0}}};
    CPalette palette;
    palette.CreatePalette(&pal);

    struct Case
    {
        const char* name;
        // Owned by no wrapper once detached, so the test itself must delete it.
        HGDIOBJ hObject;
        CRuntimeClass* pClass;
    };
    // Handles taken from the owners, then looked up as foreign handles.
    std::vector<Case> cases = {
        {"pen", pen.Detach(), RUNTIME_CLASS(CPen)},
        {"brush", brush.Detach(), RUNTIME_CLASS(CBrush)},
        {"font", font.Detach(), RUNTIME_CLASS(CFont)},
        {"bitmap", bitmap.Detach(), RUNTIME_CLASS(CBitmap)},
        {"region", rgn.Detach(), RUNTIME_CLASS(CRgn)},
        {"palette", palette.Detach(), RUNTIME_CLASS(CPalette)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGdiObject* pObject = CGdiObject::FromHandle(c.hObject);
        ASSERT_NE(nullptr, pObject);
        EXPECT_TRUE(pObject->IsKindOf(c.pClass));
        EXPECT_EQ(c.hObject, pObject->GetSafeHandle());
    }
    // Removes the wrappers before their handles are deleted, so no map entry is left pointing at a
    // dead object. The loop below then finds each handle still alive.
    CGdiObject::DeleteTempMap();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NE(0u, ::GetObjectType(c.hObject));
        EXPECT_TRUE(::DeleteObject(c.hObject));
    }
    // A null handle gives a null pointer, not an empty wrapper.
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(NULL));
}

// Each round creates a pen, a brush and a font, selects them, draws and restores the old objects.
// The 200 rounds record 600 handles, none of which may survive.
TEST(GdiObjects, RepeatedSelectionLeaksNothing)
{
    GdiSurface surface(16, 16);
    CDC& dc = surface.DC();
    std::vector<HGDIOBJ> made;
    for (int i = 0; i < 200; ++i)
    {
        // The loop counter stays below 200, so it fits a colour byte and gives each round its own
        // colour.
        CPen pen(PS_SOLID, 1, RGB(i, 0, 0));
        CBrush brush(RGB(0, i, 0));
        CFont font;
        // The size is in tenths of a point and cycles from 80 to 99; round 25 asks for 85, or 8.5
        // points.
        font.CreatePointFont(80 + i % 20, "細明體");
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CFont* pOldFont = dc.SelectObject(&font);
        dc.Rectangle(0, 0, 16, 16);
        dc.TextOut(0, 0, "中", 2);
        // The three objects must leave the DC before the end of the round, where their destructors
        // delete them.
        dc.SelectObject(pOldFont);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
        made.push_back(pen);
        made.push_back(brush);
        made.push_back(font);
        // True in rounds 0, 50, 100 and 150. The old-object pointers may be temporary wrappers, so
        // the cleanup comes after their last use, and the next round fetches new ones.
        if (i % 50 == 0)
            AfxDeleteTempMaps();
    }
    AfxDeleteTempMaps();
    int nAlive = 0;
    for (HGDIOBJ h : made)
        if (!IsDeleted(h))
            ++nAlive;
    EXPECT_EQ(0, nAlive);
}

TEST(GdiObjects, StockObjects)
{
    HGDIOBJ hStock = ::GetStockObject(GRAY_BRUSH);
    {
        CBrush gray;
        // Attaches the shared stock handle instead of creating a brush. Win32 leaves stock objects
        // alone when DeleteObject is called on them, so the handle outlives this wrapper.
        EXPECT_TRUE(gray.CreateStockObject(GRAY_BRUSH));
        EXPECT_EQ(hStock, gray.m_hObject);
        LOGBRUSH lb;
        // The result is the number of bytes copied, so only a completely filled LOGBRUSH passes.
        ASSERT_EQ(static_cast<int>(sizeof(lb)), gray.GetLogBrush(&lb));
        EXPECT_EQ(RGB(128, 128, 128), lb.lbColor);
    }
    // Still usable after the wrapper went away.
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(hStock));
    GdiSurface surface(4, 4);
    ::FillRect(surface.DC().m_hDC, CRect(0, 0, 4, 4), static_cast<HBRUSH>(hStock));
    // The fill covers the whole 4 x 4 surface, hence 16 grey pixels.
    EXPECT_EQ(16, surface.Count(RGB(128, 128, 128)));
}

TEST(GdiObjects, PensAndBrushesDescribeThemselves)
{
    CPen dash(PS_DASH, 1, kBlue);
    LOGPEN lp;
    ASSERT_NE(0, dash.GetLogPen(&lp));
    EXPECT_EQ(static_cast<UINT>(PS_DASH), lp.lopnStyle);
    EXPECT_EQ(kBlue, lp.lopnColor);

    // LOGPEN stores its width in a POINT of which only x is used, so the 3 goes there and y stays
    // 0.
    LOGPEN wide = {PS_SOLID, {3, 0}, kRed};
    CPen indirect;
    ASSERT_TRUE(indirect.CreatePenIndirect(&wide));
    indirect.GetLogPen(&lp);
    EXPECT_EQ(3, lp.lopnWidth.x);

    LOGBRUSH lb = {BS_SOLID, kGreen, 0};
    CPen geometric;
    // A geometric pen takes its colour from the brush description, here kGreen from lb, and
    // reports itself as OBJ_EXTPEN rather than OBJ_PEN.
    ASSERT_TRUE(geometric.ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb));
    EXTLOGPEN elp;
    // EXTLOGPEN can be followed by custom dash lengths. A solid pen has none, so the plain
    // structure is large enough.
    ASSERT_NE(0, geometric.GetExtLogPen(&elp));
    EXPECT_EQ(5u, elp.elpWidth);
    EXPECT_EQ(kGreen, elp.elpColor);
    EXPECT_EQ(static_cast<UINT>(OBJ_EXTPEN), geometric.GetObjectType());

    CBrush hatch(HS_CROSS, kRed);
    LOGBRUSH got;
    hatch.GetLogBrush(&got);
    EXPECT_EQ(static_cast<UINT>(BS_HATCHED), got.lbStyle);
    EXPECT_EQ(static_cast<ULONG_PTR>(HS_CROSS), got.lbHatch);
    EXPECT_EQ(kRed, got.lbColor);

    CBrush indirectBrush;
    ASSERT_TRUE(indirectBrush.CreateBrushIndirect(&lb));
    indirectBrush.GetLogBrush(&got);
    EXPECT_EQ(kGreen, got.lbColor);

    CBrush system;
    ASSERT_TRUE(system.CreateSysColorBrush(COLOR_WINDOW));
    system.GetLogBrush(&got);
    // The window colour depends on the user's settings, so the expected value is read from the
    // system instead of being fixed.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), got.lbColor);
}

TEST(GdiObjects, PatternBrushRepeatsTheBitmap)
{
    // 8 x 8 monochrome checkerboard of single pixels.
    const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    CBitmap pattern;
    // Monochrome rows are padded to 16 bits, so each pattern byte is followed by a zero: 8 rows of
    // 2 bytes make 16. 0xAA is 10101010 and 0x55 is 01010101, which shifts every other row by one
    // pixel.
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, rows));
    CBrush brush(&pattern);
    GdiSurface surface(16, 16);
    CDC& dc = surface.DC();
    dc.SetTextColor(kRed);  // 0 bits
    dc.SetBkColor(kBlue);   // 1 bits
    dc.FillRect(CRect(0, 0, 16, 16), &brush);
    // The 8 x 8 pattern fits four times into 16 x 16 = 256 pixels, and half of its bits are set,
    // giving 128 of each colour.
    EXPECT_EQ(128, surface.Count(kRed));
    EXPECT_EQ(128, surface.Count(kBlue));
    // Horizontal neighbours differ and diagonal ones match. Stripes would give the same two counts
    // but fail one of these checks.
    EXPECT_NE(surface.Pixel(0, 0), surface.Pixel(1, 0));
    EXPECT_EQ(surface.Pixel(0, 0), surface.Pixel(1, 1));
}

TEST(GdiObjects, BitmapsFromResourcesAndMemory)
{
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDB_GDI_STRIP));
    BITMAP bm;
    ASSERT_EQ(static_cast<int>(sizeof(bm)), strip.GetBitmap(&bm));
    EXPECT_EQ(16, bm.bmWidth);
    EXPECT_EQ(8, bm.bmHeight);

    // Blit it onto a surface through a memory DC holding it.
    GdiSurface surface(16, 8);
    CDC source;
    // BitBlt needs a source DC, and the strip has to be selected into one before its pixels can be
    // copied.
    ASSERT_TRUE(source.CreateCompatibleDC(&surface.DC()));
    CBitmap* pOld = source.SelectObject(&strip);
    EXPECT_EQ(&strip, source.GetCurrentBitmap());
    surface.DC().BitBlt(0, 0, 16, 8, &source, 0, 0, SRCCOPY);
    source.SelectObject(pOld);
    // The red square starts at (2, 2) and is 4 wide, so (5, 5) is its last pixel and (1, 1) is
    // still background. The second image starts at x = 8 with its magenta corner, and green
    // follows at x = 9.
    EXPECT_EQ(kRed, surface.Pixel(2, 2));
    EXPECT_EQ(kRed, surface.Pixel(5, 5));
    EXPECT_EQ(kMagenta, surface.Pixel(1, 1));
    EXPECT_EQ(kMagenta, surface.Pixel(8, 0));
    EXPECT_EQ(kGreen, surface.Pixel(9, 0));
    EXPECT_EQ(16, surface.Count(kRed));

    CBitmap byName;
    EXPECT_TRUE(byName.LoadBitmap(MAKEINTRESOURCE(IDB_GDI_STRIP)));
    CBitmap missing;
    // The load fails for this id, and the wrapper must stay empty.
    EXPECT_FALSE(missing.LoadBitmap(4999));
    EXPECT_EQ(nullptr, missing.m_hObject);

    // The mapped variant keeps the size (colour mapping applies to the button greys only).
    CBitmap mapped;
    ASSERT_TRUE(mapped.LoadMappedBitmap(IDB_GDI_STRIP));
    mapped.GetBitmap(&bm);
    EXPECT_EQ(16, bm.bmWidth);

    // Compatible bitmaps take the colour depth of the DC they are made for.
    CBitmap colour;
    ASSERT_TRUE(colour.CreateCompatibleBitmap(&surface.Screen(), 5, 3));
    colour.GetBitmap(&bm);
    // Depth is bits per pixel times planes. The expected 32 holds only on a 32-bit screen.
    EXPECT_EQ(32, bm.bmBitsPixel * bm.bmPlanes);
    // The setter returns the previous dimension, (0, 0) when none was set. This is a separate note
    // on the bitmap and does not alter its 5 x 3 pixels.
    EXPECT_TRUE(colour.SetBitmapDimension(50, 30) == CSize(0, 0));
    EXPECT_TRUE(colour.GetBitmapDimension() == CSize(50, 30));

    const BYTE bits[4] = {0x80, 0, 0x40, 0};
    CBitmap mono;
    // Each row takes two bytes because of the 16-bit padding. 0x80 sets pixel (0, 0) and 0x40 sets
    // pixel (1, 1).
    ASSERT_TRUE(mono.CreateBitmap(2, 2, 1, 1, bits));
    BYTE back[4] = {0, 0, 0, 0};
    EXPECT_EQ(4u, mono.GetBitmapBits(sizeof(back), back));
    // Only the top two bits belong to a row two pixels wide. The mask ignores the padding, whose
    // content does not matter.
    EXPECT_EQ(0x80, back[0] & 0xC0);
    EXPECT_EQ(0x40, back[2] & 0xC0);
    // Three one-bit pixels need a single byte, rounded up to a row of 2 bytes. The null pointer
    // means that no initial bits are given.
    BITMAP desc = {0, 3, 1, 2, 1, 1, NULL};
    CBitmap indirect;
    EXPECT_TRUE(indirect.CreateBitmapIndirect(&desc));
}

TEST(GdiObjects, RegionOperations)
{
    CRgn a;
    CRgn b;
    // The two squares overlap in (5, 5)-(10, 10), and b is a moved by (5, 5); the expectations
    // below build on both facts.
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(5, 5, 15, 15)));
    CRect box;

    struct CombineCase
    {
        const char* name;
        int nMode;
        // Expected result of both CombineRgn and GetRgnBox: SIMPLEREGION for a single rectangle,
        // COMPLEXREGION for any other non-empty shape.
        int nType;
        RECT box;
        POINT inside;
        // May lie within the bounding box, which makes it the sharper check: for "or", (12, 2) is
        // inside (0, 0, 15, 15) but in neither square.
        POINT outside;
    };
    const CombineCase cases[] = {
        {"and", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {"or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {"xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {"diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
    };
    for (const CombineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRgn result;
        // CombineRgn writes into an existing region, so the target needs a valid handle first. An
        // empty rectangle will do; CopyRgn below needs the same preparation.
        result.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(c.nType, result.CombineRgn(&a, &b, c.nMode));
        EXPECT_EQ(c.nType, result.GetRgnBox(&box));
        EXPECT_TRUE(box == c.box);
        EXPECT_TRUE(result.PtInRegion(c.inside));
        EXPECT_FALSE(result.PtInRegion(c.outside.x, c.outside.y));
    }

    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(SIMPLEREGION, copy.CopyRgn(&a));
    EXPECT_TRUE(copy.EqualRgn(&a));
    EXPECT_FALSE(copy.EqualRgn(&b));
    EXPECT_EQ(SIMPLEREGION, copy.OffsetRgn(5, 5));
    EXPECT_TRUE(copy.EqualRgn(&b));
    // Moves left only: (5, 5, 15, 15) becomes (0, 5, 10, 15).
    copy.OffsetRgn(CPoint(-5, 0));
    copy.GetRgnBox(&box);
    EXPECT_TRUE(box == CRect(0, 5, 10, 15));
    copy.SetRectRgn(1, 2, 3, 4);
    copy.GetRgnBox(&box);
    EXPECT_TRUE(box == CRect(1, 2, 3, 4));
    copy.SetRectRgn(CRect(0, 0, 10, 10));
    EXPECT_TRUE(copy.EqualRgn(&a));
    // Right and bottom edges do not belong to a region. A rectangle starting at (8, 8) overlaps a,
    // while one starting at (10, 10) merely touches its corner.
    EXPECT_TRUE(a.RectInRegion(CRect(8, 8, 20, 20)));
    EXPECT_FALSE(a.RectInRegion(CRect(10, 10, 20, 20)));

    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    CRgn poly;
    ASSERT_TRUE(poly.CreatePolygonRgn(triangle, 3, ALTERNATE));
    // The long side runs along x + y = 20, so (2, 2) lies inside and (18, 18) far outside.
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    EXPECT_FALSE(poly.PtInRegion(18, 18));

    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateEllipticRgnIndirect(CRect(0, 0, 20, 20)));
    EXPECT_TRUE(ellipse.PtInRegion(10, 10));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    CRgn round;
    // The last two arguments are the width and height of the corner ellipse, so each corner is cut
    // within 5 pixels: (0, 0) is lost, while (10, 0) lies on the straight top edge.
    ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 20, 20, 10, 10));
    EXPECT_TRUE(round.PtInRegion(10, 0));
    EXPECT_FALSE(round.PtInRegion(0, 0));

    // Region data round trip.
    int nSize = b.GetRegionData(NULL, 0);
    // With no buffer the call only reports the size needed. Region data varies in length, so the
    // buffer is allocated from that answer.
    ASSERT_GT(nSize, 0);
    std::vector<BYTE> data(static_cast<size_t>(nSize));
    EXPECT_EQ(nSize, b.GetRegionData(reinterpret_cast<RGNDATA*>(data.data()), nSize));
    CRgn rebuilt;
    // The null transform means that the rectangles are taken over unchanged.
    ASSERT_TRUE(rebuilt.CreateFromData(NULL, nSize, reinterpret_cast<RGNDATA*>(data.data())));
    EXPECT_TRUE(rebuilt.EqualRgn(&b));
}

TEST(GdiObjects, Palette)
{
    // The three extra entries lie directly behind the single one inside LOGPALETTE, so the count
    // of 4 in the header spans both members. Their order must not change.
    struct
    {
        LOGPALETTE header;
        PALETTEENTRY more[3];
    } pal = {{0x300, 4, {{255, 0, 0, 0}}}, {{0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&pal.header));
    EXPECT_EQ(4, palette.GetEntryCount());
    EXPECT_EQ(2u, palette.GetNearestPaletteIndex(RGB(0, 0, 250)));
    PALETTEENTRY entry;
    EXPECT_EQ(1u, palette.GetPaletteEntries(1, 1, &entry));
    EXPECT_EQ(255, entry.peGreen);
    PALETTEENTRY black = {0, 0, 0, 0};
    // Replaces white at index 3 with black, which then becomes the exact match for RGB(0, 0, 0).
    EXPECT_EQ(1u, palette.SetPaletteEntries(3, 1, &black));
    EXPECT_EQ(3u, palette.GetNearestPaletteIndex(RGB(0, 0, 0)));
    EXPECT_TRUE(palette.ResizePalette(6));
    EXPECT_EQ(6, palette.GetEntryCount());

    GdiSurface surface(4, 4);
    CPalette* pOld = surface.DC().SelectPalette(&palette, FALSE);
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(&palette, surface.DC().GetCurrentPalette());
    // Takes the palette out of the DC again, since a selected palette must not be deleted.
    surface.DC().SelectPalette(pOld, FALSE);

    CPalette halftone;
    EXPECT_TRUE(halftone.CreateHalftonePalette(&surface.DC()));
    EXPECT_GT(halftone.GetEntryCount(), 0);
}

TEST(GdiObjects, DeviceContextOwnershipAndMaps)
{
    HDC hMem;
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(NULL));
        hMem = mem;
        EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(hMem));
        // A normal DC uses one handle for both output and attributes; SeparateAttributeDC covers
        // the case where they differ.
        EXPECT_EQ(mem.m_hDC, mem.m_hAttribDC);
        EXPECT_EQ(hMem, mem.GetSafeHdc());
        EXPECT_EQ(&mem, CDC::FromHandle(hMem));
    }
    // The owner deleted its DC.
    EXPECT_EQ(0u, ::GetObjectType(hMem));

    // A foreign DC gets a temporary wrapper that leaves the DC alone.
    HDC hForeign = ::CreateCompatibleDC(NULL);
    CDC* pTemp = CDC::FromHandle(hForeign);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hForeign, pTemp->m_hDC);
    EXPECT_EQ(hForeign, pTemp->m_hAttribDC);
    EXPECT_EQ(pTemp, CDC::FromHandle(hForeign));
    CDC::DeleteTempMap();
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(hForeign));

    // Attach makes it permanent; Detach gives it back without deleting it.
    {
        CDC attached;
        EXPECT_TRUE(attached.Attach(hForeign));
        EXPECT_EQ(&attached, CDC::FromHandle(hForeign));
        EXPECT_EQ(hForeign, attached.Detach());
        EXPECT_EQ(nullptr, attached.m_hDC);
        EXPECT_EQ(nullptr, attached.m_hAttribDC);
        // Detach also removed the map entry, so this lookup returns another wrapper, which the
        // cleanup below discards.
        EXPECT_NE(&attached, CDC::FromHandle(hForeign));
    }
    AfxDeleteTempMaps();
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(hForeign));

    CDC owner;
    owner.Attach(hForeign);
    EXPECT_TRUE(owner.DeleteDC());
    EXPECT_EQ(0u, ::GetObjectType(hForeign));
    // The first DeleteDC emptied the wrapper, so a second call has nothing to delete and reports
    // failure.
    EXPECT_FALSE(owner.DeleteDC());

    CDC info;
    // An information context can be queried but not drawn on, which is enough to read the screen
    // width.
    EXPECT_TRUE(info.CreateIC("DISPLAY", NULL, NULL, NULL));
    EXPECT_GT(info.GetDeviceCaps(HORZRES), 0);
}

TEST(GdiObjects, SeparateAttributeDC)
{
    // Output to one DC, attributes from another: settings reach both.
    GdiSurface output(10, 10);
    GdiSurface attrib(10, 10);
    CDC dc;
    // Both DCs remain the property of their surfaces; dc only borrows them and has to release them
    // before it goes away.
    dc.SetOutputDC(output.DC().m_hDC);
    dc.SetAttribDC(attrib.DC().m_hDC);
    dc.SetTextColor(kRed);
    EXPECT_EQ(kRed, ::GetTextColor(output.DC().m_hDC));
    EXPECT_EQ(kRed, ::GetTextColor(attrib.DC().m_hDC));
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(MM_LOMETRIC, output.DC().GetMapMode());
    EXPECT_EQ(MM_LOMETRIC, dc.GetMapMode());
    // Back to one unit per pixel, so that the 10 x 10 fill and the pixel counts below use device
    // pixels.
    dc.SetMapMode(MM_TEXT);
    CBrush blue(kBlue);
    CBrush* pOld = dc.SelectObject(&blue);
    EXPECT_EQ(static_cast<HGDIOBJ>(blue), ::GetCurrentObject(output.DC().m_hDC, OBJ_BRUSH));
    EXPECT_EQ(static_cast<HGDIOBJ>(blue), ::GetCurrentObject(attrib.DC().m_hDC, OBJ_BRUSH));
    dc.PatBlt(0, 0, 10, 10, PATCOPY);
    // Drawing reaches the output DC alone: its 100 pixels turn blue, and the attribute surface
    // keeps its white background although the brush is selected there too.
    EXPECT_EQ(100, output.Count(kBlue));
    EXPECT_EQ(100, attrib.Count(kWhite));
    // Restores the old brush so that blue is no longer selected when its destructor runs.
    dc.SelectObject(pOld);
    dc.ReleaseAttribDC();
    dc.ReleaseOutputDC();
    EXPECT_EQ(nullptr, dc.m_hDC);
}

namespace
{
// A shared back buffer kept in a function-local static, as painting code does: destroyed at
// program exit, after the thread's handle maps.  The reporter is made first, so it is
// destroyed last and can check that the buffer freed its DC and bitmap.
struct CExitReporter
{
    // Copies of the handle values for the final check. The reporter does not own them.
    HGDIOBJ m_hBitmap = NULL;
    HDC m_hDC = NULL;
    ~CExitReporter()
    {
        // The parent process passes the report path in the environment. Without it, or if the test
        // stopped before storing its handles, nothing is written.
        const char* pszReport = getenv("GDI_EXIT_REPORT");
        if (pszReport == NULL || m_hDC == NULL)
            return;
        FILE* pFile = fopen(pszReport, "w");
        if (pFile == NULL)
            return;
        fprintf(pFile, "%s", ::GetObjectType(m_hDC) == 0 && ::GetObjectType(m_hBitmap) == 0 ? "freed" : "leaked");
        fclose(pFile);
    }
};

struct CSharedBuffer
{
    // Members are destroyed in reverse order, so the bitmap goes before this DC. It therefore has
    // to be selected out first, which the destructor body does before any member is destroyed.
    CDC m_dc;
    CBitmap m_bitmap;
    // A raw handle, because a temporary wrapper would not survive until program exit. It stays
    // null if the setup stopped before the selection.
    HGDIOBJ m_hOldBitmap = NULL;
    ~CSharedBuffer()
    {
        if (m_hOldBitmap != NULL)
            m_dc.SelectObject(m_hOldBitmap);
    }
};
} // namespace

// Runs only in the child process started by the next test.
TEST(GdiObjects, DISABLED_StaticBufferChild)
{
    static CExitReporter reporter;
    static CSharedBuffer buffer;
    ASSERT_TRUE(buffer.m_dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(buffer.m_bitmap.CreateBitmap(32, 32, 1, 32, NULL));
    buffer.m_hOldBitmap = buffer.m_dc.SelectObject(&buffer.m_bitmap)->m_hObject;
    // Stored last, so a failed assertion above leaves the reporter empty and the parent finds no
    // verdict.
    reporter.m_hDC = buffer.m_dc;
    reporter.m_hBitmap = buffer.m_bitmap;
}

TEST(GdiObjects, StaticWrappersDestroyedAtExitFreeTheirHandles)
{
    char szExe[MAX_PATH];
    ASSERT_NE(0u, ::GetModuleFileNameA(NULL, szExe, MAX_PATH));
    char szTemp[MAX_PATH];
    char szReport[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    // Passing 0 makes Windows pick a unique name and create the file. It therefore exists even if
    // the child writes nothing, and reads as empty then.
    ASSERT_NE(0u, ::GetTempFileNameA(szTemp, "gdi", 0, szReport));
    ::SetEnvironmentVariableA("GDI_EXIT_REPORT", szReport);

    // The path is quoted because it may contain spaces. The child test is disabled in normal runs,
    // so it needs the extra flag besides its name.
    std::string command = std::string("\"") + szExe +
                          "\" --gtest_also_run_disabled_tests --gtest_filter=GdiObjects.DISABLED_StaticBufferChild";
    // TRUE makes the handle inheritable; otherwise the child could not use it for its standard
    // streams.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hNul = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, NULL);
    STARTUPINFOA si;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = hNul;
    si.hStdOutput = hNul;
    si.hStdError = hNul;
    PROCESS_INFORMATION pi;
    // The command line is passed as a writable buffer, as CreateProcess requires. The null
    // environment gives the child a copy of ours including the report path, so the variable can be
    // cleared right afterwards.
    BOOL bStarted = ::CreateProcessA(NULL, &command[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    ::SetEnvironmentVariableA("GDI_EXIT_REPORT", NULL);
    ::CloseHandle(hNul);
    // Asserted only after the variable and the NUL handle are cleaned up, since a failure returns
    // at once.
    ASSERT_TRUE(bStarted);
    DWORD dwWait = ::WaitForSingleObject(pi.hProcess, 30000);
    // Stays 1 unless the child really ended, so a timeout also fails the exit code check.
    DWORD dwExitCode = 1;
    if (dwWait == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
    else
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), dwWait);
    EXPECT_EQ(0u, dwExitCode);

    char szResult[16] = "";
    FILE* pFile = fopen(szReport, "r");
    ASSERT_NE(nullptr, pFile);
    // fgets returns null for an empty file; the result then becomes an empty string and the
    // comparison below fails.
    if (fgets(szResult, sizeof(szResult), pFile) == NULL)
        szResult[0] = 0;
    fclose(pFile);
    ::DeleteFileA(szReport);
    EXPECT_STREQ("freed", szResult);
}

namespace
{
// Made on a worker thread and kept after that thread (and its handle maps) ended.
struct CLateOwner
{
    CPen m_pen;
    CDC m_dc;
};
} // namespace

TEST(GdiObjects, WrappersOutlivingTheirThreadMapsStillFreeTheirHandles)
{
    CLateOwner* pOwner = nullptr;
    HGDIOBJ hPen = NULL;
    HDC hDC = NULL;
    std::thread worker([&] {
        pOwner = new CLateOwner;
        pOwner->m_pen.CreatePen(PS_SOLID, 1, kRed);
        pOwner->m_dc.CreateCompatibleDC(NULL);
        hPen = pOwner->m_pen;
        hDC = pOwner->m_dc;
        // Confirms that the pen was registered in the worker's own map before that thread ends.
        EXPECT_EQ(&pOwner->m_pen, CPen::FromHandle(static_cast<HPEN>(hPen)));
    });
    // Waits until the worker and its maps are gone, and makes the values it stored visible here.
    worker.join();
    ASSERT_NE(nullptr, pOwner);
    ASSERT_NE(nullptr, hPen);
    // GDI objects belong to the process, so the end of the thread alone must not have deleted the
    // pen.
    EXPECT_FALSE(IsDeleted(hPen));
    // The destructors run on a thread whose maps never held these wrappers, and still have to free
    // both handles.
    delete pOwner;
    EXPECT_TRUE(IsDeleted(hPen));
    EXPECT_EQ(0u, ::GetObjectType(hDC));
}
