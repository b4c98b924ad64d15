// CImageList: images from bitmaps and icons, drawn onto memory bitmaps.
#include "afxgdi.h"
#include "afximagelist.h"
#include "GdiTestResources.h"
#include "GdiSurface.h"
#include <gtest/gtest.h>

namespace
{

// Image 0 of the strip: a red 4 x 4 square at (2, 2) on the mask colour.
void ExpectRedSquareAt(const GdiSurface& surface, int x, int y, COLORREF background)
{
    EXPECT_EQ(16, surface.Count(kRed, CRect(x, y, x + 8, y + 8)));
    EXPECT_EQ(kRed, surface.Pixel(x + 2, y + 2));
    EXPECT_EQ(kRed, surface.Pixel(x + 5, y + 5));
    EXPECT_EQ(background, surface.Pixel(x, y));
    EXPECT_EQ(background, surface.Pixel(x + 7, y + 7));
    EXPECT_EQ(0, surface.Count(kMagenta));
}
} // namespace

TEST(GdiImageList, CreateFromBitmapResourceAndDraw)
{
    CImageList images;
    ASSERT_TRUE(images.Create(IDB_GDI_STRIP, 8, 1, kMagenta));
    EXPECT_EQ(2, images.GetImageCount());
    EXPECT_EQ(CLR_NONE, images.GetBkColor());

    GdiSurface surface(30, 10);
    EXPECT_TRUE(images.Draw(&surface.DC(), 0, CPoint(1, 1), ILD_TRANSPARENT));
    ExpectRedSquareAt(surface, 1, 1, kWhite);
    // Image 1: green with its top-left pixel masked out.
    EXPECT_TRUE(images.Draw(&surface.DC(), 1, CPoint(20, 1), ILD_NORMAL));
    EXPECT_EQ(kWhite, surface.Pixel(20, 1));
    EXPECT_EQ(kGreen, surface.Pixel(21, 1));
    EXPECT_EQ(63, surface.Count(kGreen, CRect(20, 1, 28, 9)));
    EXPECT_EQ(kWhite, surface.Pixel(28, 1));

    // With a background colour the masked pixels take it instead.
    EXPECT_EQ(CLR_NONE, images.SetBkColor(kBlue));
    GdiSurface filled(10, 10);
    EXPECT_TRUE(images.Draw(&filled.DC(), 0, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(48, filled.Count(kBlue, CRect(0, 0, 8, 8)));
    EXPECT_EQ(16, filled.Count(kRed));

    IMAGEINFO info;
    ASSERT_TRUE(images.GetImageInfo(1, &info));
    EXPECT_EQ(8, info.rcImage.right - info.rcImage.left);
    EXPECT_EQ(8, info.rcImage.bottom - info.rcImage.top);
    EXPECT_NE(nullptr, info.hbmMask);
}

TEST(GdiImageList, AddRemoveReplace)
{
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24 | ILC_MASK, 0, 4));
    EXPECT_EQ(0, images.GetImageCount());

    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDB_GDI_STRIP));
    // A bitmap twice as wide as an image adds two images.
    EXPECT_EQ(0, images.Add(&strip, kMagenta));
    EXPECT_EQ(2, images.GetImageCount());

    GdiSurface surface(10, 10);
    images.Draw(&surface.DC(), 0, CPoint(1, 1), ILD_NORMAL);
    ExpectRedSquareAt(surface, 1, 1, kWhite);

    // Remove the first: the green image moves to index 0.
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(1, images.GetImageCount());
    GdiSurface green(8, 8);
    images.Draw(&green.DC(), 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(63, green.Count(kGreen));

    // Replace it with a solid blue image (no mask: the whole cell is drawn).
    GdiSurface blueCell(8, 8, kBlue);
    CBitmap blue;
    ASSERT_TRUE(blue.CreateCompatibleBitmap(&blueCell.Screen(), 8, 8));
    {
        CDC dc;
        dc.CreateCompatibleDC(&blueCell.DC());
        CBitmap* pOld = dc.SelectObject(&blue);
        dc.BitBlt(0, 0, 8, 8, &blueCell.DC(), 0, 0, SRCCOPY);
        dc.SelectObject(pOld);
    }
    EXPECT_TRUE(images.Replace(0, &blue, NULL));
    GdiSurface replaced(8, 8);
    images.Draw(&replaced.DC(), 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(64, replaced.Count(kBlue));

    // An explicit mask bitmap: left half shows, right half is transparent.
    const BYTE rows[16] = {0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0};
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(8, 8, 1, 1, rows));
    int nMasked = images.Add(&blue, &mask);
    EXPECT_EQ(1, nMasked);
    GdiSurface half(8, 8);
    images.Draw(&half.DC(), nMasked, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(32, half.Count(kBlue, CRect(0, 0, 4, 8)));
    EXPECT_EQ(32, half.Count(kWhite, CRect(4, 0, 8, 8)));

    EXPECT_TRUE(images.SetImageCount(5));
    EXPECT_EQ(5, images.GetImageCount());
    int iSource = 0; // a literal 0 would also match the CImageList* overload
    EXPECT_TRUE(images.Copy(4, iSource, ILCF_MOVE));
    GdiSurface copied(8, 8);
    images.Draw(&copied.DC(), 4, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(64, copied.Count(kBlue));
}

TEST(GdiImageList, IconsInAndOut)
{
    CImageList images;
    ASSERT_TRUE(images.Create(IDB_GDI_STRIP, 8, 1, kMagenta));
    HICON hIcon = images.ExtractIcon(0);
    ASSERT_NE(nullptr, hIcon);
    ICONINFO ii;
    ASSERT_TRUE(::GetIconInfo(hIcon, &ii));
    BITMAP bm;
    ::GetObjectA(ii.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(8, bm.bmWidth);
    ::DeleteObject(ii.hbmColor);
    ::DeleteObject(ii.hbmMask);

    // The icon keeps the transparency of the image.
    GdiSurface surface(10, 10);
    EXPECT_TRUE(surface.DC().DrawState(CPoint(1, 1), CSize(8, 8), hIcon, DSS_NORMAL));
    ExpectRedSquareAt(surface, 1, 1, kWhite);

    // DrawIcon stretches to the system icon size: the square scales with it.
    int cxIcon = ::GetSystemMetrics(SM_CXICON);
    GdiSurface large(cxIcon, cxIcon);
    EXPECT_TRUE(large.DC().DrawIcon(CPoint(0, 0), hIcon));
    int nScale = cxIcon / 8;
    EXPECT_EQ(16 * nScale * nScale, large.Count(kRed));
    EXPECT_EQ(kRed, large.Pixel(cxIcon / 2, cxIcon / 2));
    EXPECT_EQ(kWhite, large.Pixel(0, 0));

    CImageList icons;
    ASSERT_TRUE(icons.Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1));
    EXPECT_EQ(0, icons.Add(hIcon));
    EXPECT_EQ(0, icons.Replace(0, hIcon));
    GdiSurface drawn(10, 10);
    icons.Draw(&drawn.DC(), 0, CPoint(1, 1), ILD_TRANSPARENT);
    ExpectRedSquareAt(drawn, 1, 1, kWhite);
    ::DestroyIcon(hIcon);
}

TEST(GdiImageList, DrawIndirectPartOfAnImage)
{
    CImageList images;
    ASSERT_TRUE(images.Create(IDB_GDI_STRIP, 8, 1, kMagenta));
    GdiSurface surface(10, 10);
    // The lower-right 4 x 4 quarter of image 0: red only in its top-left 2 x 2.
    EXPECT_TRUE(images.DrawIndirect(&surface.DC(), 0, CPoint(0, 0), CSize(4, 4), CPoint(4, 4),
                                    ILD_TRANSPARENT));
    EXPECT_EQ(4, surface.Count(kRed));
    EXPECT_EQ(kRed, surface.Pixel(0, 0));
    EXPECT_EQ(kRed, surface.Pixel(1, 1));
    EXPECT_EQ(kWhite, surface.Pixel(2, 2));

    IMAGELISTDRAWPARAMS params;
    memset(&params, 0, sizeof(params));
    params.cbSize = IMAGELISTDRAWPARAMS_V3_SIZE;
    params.i = 1;
    params.hdcDst = surface.DC().m_hDC;
    params.x = 0;
    params.y = 0;
    params.fStyle = ILD_NORMAL;
    params.rgbBk = CLR_DEFAULT;
    params.rgbFg = CLR_DEFAULT;
    EXPECT_TRUE(images.DrawIndirect(&params));  // the list's own handle fills in himl
    EXPECT_EQ(images.m_hImageList, params.himl);
    EXPECT_EQ(kGreen, surface.Pixel(5, 5));
}

TEST(GdiImageList, HandlesAndOwnership)
{
    HIMAGELIST hList = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    ASSERT_NE(nullptr, hList);
    CImageList* pTemp = CImageList::FromHandle(hList);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hList, pTemp->m_hImageList);
    EXPECT_EQ(pTemp, CImageList::FromHandle(hList));
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(hList));
    CImageList::DeleteTempMap();
    // The temporary wrapper did not destroy the list.
    EXPECT_EQ(0, ImageList_GetImageCount(hList));

    {
        CImageList owner;
        EXPECT_TRUE(owner.Attach(hList));
        EXPECT_EQ(&owner, CImageList::FromHandle(hList));
        EXPECT_EQ(&owner, CImageList::FromHandlePermanent(hList));
        EXPECT_EQ(hList, static_cast<HIMAGELIST>(owner));
        EXPECT_EQ(hList, owner.Detach());
        EXPECT_EQ(nullptr, owner.GetSafeHandle());
        EXPECT_FALSE(owner.DeleteImageList());
    }
    // Detached before the owner died: still alive.
    EXPECT_EQ(0, ImageList_GetImageCount(hList));

    CImageList source;
    source.Attach(hList);
    source.SetImageCount(3);
    CImageList duplicate;
    ASSERT_TRUE(duplicate.Create(&source));
    EXPECT_EQ(3, duplicate.GetImageCount());
    EXPECT_NE(source.m_hImageList, duplicate.m_hImageList);
    EXPECT_TRUE(source.DeleteImageList());
    EXPECT_EQ(nullptr, source.m_hImageList);
    EXPECT_EQ(3, duplicate.GetImageCount());

    CImageList strip;
    ASSERT_TRUE(strip.Create(IDB_GDI_STRIP, 8, 1, kMagenta));
    CImageList merged;
    ASSERT_TRUE(merged.Create(strip, 1, strip, 0, 0, 0));
    EXPECT_EQ(1, merged.GetImageCount());
    GdiSurface surface(8, 8);
    merged.Draw(&surface.DC(), 0, CPoint(0, 0), ILD_TRANSPARENT);
    // The red square lies over the green image.
    EXPECT_EQ(16, surface.Count(kRed));
    EXPECT_EQ(kGreen, surface.Pixel(7, 7));
}
