// The kit's push button with a bitmap: the copy it keeps, its style and its pixels.
#include <gtest/gtest.h>

#include <XTButton.h>

#include "DibCanvas.h"

namespace {

HBITMAP SolidBitmap(int cx, int cy, COLORREF clr)
{
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    RECT rc = {0, 0, cx, cy};
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    return hBitmap;
}

TEST(XTButtonTest, ABitmapButtonShowsItsOwnCopyOfTheBitmap)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 100, 40), NULL, 0));
    CXTButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_ICON, CRect(0, 0, 40, 24), &parent, 6599));
    EXPECT_FALSE(button.SetBitmap(CSize(16, 16), NULL));
    EXPECT_EQ(button.GetButtonBitmap(), (HBITMAP)NULL);

    HBITMAP hRed = SolidBitmap(20, 20, RGB(220, 0, 0));
    ASSERT_TRUE(button.SetBitmap(CSize(16, 16), hRed));
    ::DeleteObject(hRed);   // the button keeps its own copy
    HBITMAP hShown = (HBITMAP)button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP);
    EXPECT_EQ(hShown, button.GetButtonBitmap());
    BITMAP bm = {};
    ASSERT_NE(0, ::GetObject(hShown, sizeof(bm), &bm));
    EXPECT_EQ(16, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);
    EXPECT_EQ((DWORD)BS_BITMAP, button.GetStyle() & (BS_BITMAP | BS_ICON));

    // the bitmap is drawn in the middle of the face
    CDibCanvas canvas(40, 24);
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(canvas.Pixel(20, 12), RGB(220, 0, 0));
    EXPECT_NE(canvas.Pixel(2, 2), RGB(220, 0, 0));

    // a second bitmap replaces the first
    HBITMAP hBlue = SolidBitmap(8, 8, RGB(0, 0, 200));
    ASSERT_TRUE(button.SetBitmap(CSize(8, 8), hBlue));
    ::DeleteObject(hBlue);
    EXPECT_EQ((HBITMAP)button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), button.GetButtonBitmap());
    CDibCanvas again(40, 24);
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)again.Hdc(), PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(again.Pixel(20, 12), RGB(0, 0, 200));
    parent.DestroyWindow();
}

} // namespace
