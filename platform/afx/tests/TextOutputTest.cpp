// Fonts and text output: Big5 text through CFont and CDC.
#include "afxgdi.h"
#include "GdiSurface.h"
#include <gtest/gtest.h>

namespace
{
const char kMingLiU[] = "細明體";
} // namespace

TEST(GdiText, PointFontUsesLogicalInch)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, kMingLiU));
    LOGFONT lf;
    ASSERT_EQ(static_cast<int>(sizeof(lf)), font.GetLogFont(&lf));
    HDC hScreen = ::GetDC(NULL);
    int nLogPixelsY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(NULL, hScreen);
    // 12 points: a sixth of an inch, as a character height (negative).
    EXPECT_EQ(-::MulDiv(nLogPixelsY, 120, 720), lf.lfHeight);
    EXPECT_STREQ(kMingLiU, lf.lfFaceName);
    EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);

    // With a DC the height is in its logical units: here two device pixels per unit.
    GdiSurface surface(10, 10);
    CDC& dc = surface.DC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    CFont scaled;
    ASSERT_TRUE(scaled.CreatePointFont(120, kMingLiU, &dc));
    scaled.GetLogFont(&lf);
    EXPECT_EQ(-::MulDiv(dc.GetDeviceCaps(LOGPIXELSY), 120, 720) / 2, lf.lfHeight);

    LOGFONT source;
    memset(&source, 0, sizeof(source));
    source.lfHeight = 90;
    source.lfWeight = FW_BOLD;
    lstrcpyA(source.lfFaceName, kMingLiU);
    CFont indirect;
    ASSERT_TRUE(indirect.CreatePointFontIndirect(&source));
    indirect.GetLogFont(&lf);
    EXPECT_EQ(-::MulDiv(nLogPixelsY, 90, 720), lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
}

TEST(GdiText, Big5TextDrawsAndMeasures)
{
    GdiSurface surface(120, 40);
    CDC& dc = surface.DC();
    CFont font;
    ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, CHINESEBIG5_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, kMingLiU));
    CFont* pOldFont = dc.SelectObject(&font);
    ASSERT_NE(nullptr, pOldFont);
    EXPECT_EQ(&font, dc.GetCurrentFont());

    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(CHINESEBIG5_CHARSET, tm.tmCharSet);
    EXPECT_GE(tm.tmHeight, 16);

    // Two Chinese characters are wider than two Latin letters.
    CSize chinese = dc.GetTextExtent("中文", 4);
    CSize latin = dc.GetTextExtent(CString("ab"));
    EXPECT_GT(chinese.cx, latin.cx);
    EXPECT_EQ(tm.tmHeight, chinese.cy);
    EXPECT_TRUE(dc.GetOutputTextExtent(CString("中文")) == chinese);
    SIZE size;
    EXPECT_TRUE(dc.GetTextExtentPoint("中文", 4, &size));
    EXPECT_EQ(chinese.cx, size.cx);

    // Drawing changes pixels to the text colour, and only where the text extends.
    dc.SetTextColor(kBlue);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.TextOut(2, 2, CString("中文")));
    CRect inked(2, 2, 2 + chinese.cx, 2 + chinese.cy);
    EXPECT_GT(surface.Count(kBlue, inked), 10);
    EXPECT_EQ(surface.CountOther(kWhite, CRect(0, 0, 120, 40)), surface.CountOther(kWhite, inked));

    // The same text given as a pointer and count gives the same picture.
    GdiSurface second(120, 40);
    second.DC().SelectObject(&font);
    second.DC().SetTextColor(kBlue);
    second.DC().SetBkMode(TRANSPARENT);
    EXPECT_TRUE(second.DC().TextOut(2, 2, "中文", 4));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(surface.Pixel(x, y), second.Pixel(x, y)) << x << "," << y;
    second.DC().SelectStockObject(SYSTEM_FONT);

    EXPECT_EQ(&font, dc.SelectObject(pOldFont));
}

TEST(GdiText, DrawTextFormats)
{
    GdiSurface surface(200, 60);
    CDC& dc = surface.DC();
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, kMingLiU));
    CFont* pOld = dc.SelectObject(&font);
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);

    CString text("行情報價");
    CRect calc(0, 0, 0, 0);
    int nHeight = dc.DrawText(text, calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(nHeight, 0);
    EXPECT_EQ(dc.GetTextExtent(text).cx, calc.Width());
    EXPECT_EQ(0, surface.CountOther(kWhite, CRect(0, 0, 200, 60)));  // DT_CALCRECT draws nothing

    // Right-aligned text lands in the right part of the rectangle only.
    CRect right(0, 0, 200, 30);
    dc.DrawText(text, right, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    EXPECT_GT(surface.Count(kRed, CRect(200 - calc.Width(), 0, 200, 30)), 0);
    EXPECT_EQ(0, surface.CountOther(kWhite, CRect(0, 0, 200 - calc.Width(), 30)));

    // Char pointer with a count draws only that many bytes (one Big5 character).
    CRect left(0, 30, 200, 60);
    dc.DrawText("行情報價", 2, left, DT_LEFT | DT_SINGLELINE);
    CSize one = dc.GetTextExtent("行", 2);
    EXPECT_GT(surface.Count(kRed, CRect(0, 30, one.cx, 60)), 0);
    EXPECT_EQ(0, surface.CountOther(kWhite, CRect(one.cx + 1, 30, 200, 60)));

    dc.SelectObject(pOld);
}

TEST(GdiText, ExtTextOutOpaqueAndAlignment)
{
    GdiSurface surface(100, 40);
    CDC& dc = surface.DC();
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, kMingLiU));
    CFont* pOld = dc.SelectObject(&font);
    dc.SetBkColor(kBlue);
    dc.SetTextColor(kRed);

    // ETO_OPAQUE fills the rectangle with the background colour behind the text.
    CRect box(0, 0, 60, 20);
    EXPECT_TRUE(dc.ExtTextOut(2, 2, ETO_OPAQUE | ETO_CLIPPED, box, CString("價"), NULL));
    EXPECT_GT(surface.Count(kBlue, box), 0);
    EXPECT_GT(surface.Count(kRed, box), 0);
    EXPECT_EQ(0, surface.Count(kWhite, box));
    EXPECT_EQ(0, surface.CountOther(kWhite, CRect(60, 0, 100, 40)));
    EXPECT_EQ(0, surface.CountOther(kWhite, CRect(0, 20, 100, 40)));

    // TA_RIGHT puts the text to the left of the reference point.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    CSize extent = dc.GetTextExtent("ab", 2);
    dc.TextOut(100, 22, "ab", 2);
    EXPECT_GT(surface.Count(kRed, CRect(100 - extent.cx, 22, 100, 40)), 0);
    EXPECT_EQ(0, surface.Count(kRed, CRect(60, 22, 100 - extent.cx, 40)));
    dc.SetTextAlign(TA_LEFT | TA_TOP);

    // Character widths of single-byte characters.
    int widths[2] = {0, 0};
    EXPECT_TRUE(dc.GetCharWidth('a', 'b', widths));
    EXPECT_GT(widths[0], 0);
    EXPECT_GT(widths[1], 0);
    CString face;
    EXPECT_GT(dc.GetTextFace(face), 0);
    EXPECT_FALSE(face.IsEmpty());

    dc.SelectObject(pOld);
}

TEST(GdiText, TabbedText)
{
    GdiSurface surface(200, 20);
    CDC& dc = surface.DC();
    int tabStop = 80;
    CSize plain = dc.GetTextExtent("a", 1);
    CSize tabbed = dc.GetTabbedTextExtent(CString("a\tb"), 1, &tabStop);
    EXPECT_EQ(80 + dc.GetTextExtent("b", 1).cx, tabbed.cx);
    EXPECT_EQ(plain.cy, tabbed.cy);
    CSize drawn = dc.TabbedTextOut(0, 0, "a\tb", 3, 1, &tabStop, 0);
    EXPECT_EQ(tabbed.cx, drawn.cx);
    EXPECT_GT(surface.CountOther(kWhite, CRect(80, 0, 200, 20)), 0);
}
