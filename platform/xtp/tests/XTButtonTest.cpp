// The kit's push button with a bitmap: the copy it keeps, its style and its pixels.
#include <gtest/gtest.h>

#include <XTButton.h>

#include "DibCanvas.h"

#include <functional>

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

namespace {

int Brightness(COLORREF clr)
{
    return GetRValue(clr) + GetGValue(clr) + GetBValue(clr);
}

// Pixels of the rectangle whose brightness lies in [nMin, nMax) (caption text on the face, whose
// lightest is 3 x 208).
int PixelsIn(CDibCanvas& canvas, const CRect& rc, int nMin, int nMax)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
        {
            const int b = Brightness(canvas.Pixel(x, y));
            n += b >= nMin && b < nMax;
        }
    return n;
}
int DarkPixels(CDibCanvas& canvas, const CRect& rc)
{
    return PixelsIn(canvas, rc, 0, 450);
}

// Extended style 0x1010: the kit paints a rounded, bordered gradient face with the caption
// centred and a focus frame; pushed, hot, default and disabled buttons look different; without
// the style the system's own face stays.
TEST(XTButtonTest, TheKitStyleDrawsARoundedGradientFaceWithItsStates)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 60), NULL, 0));
    CXTButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 38), &parent, IDOK));
    button.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const int cx = 80, cy = 28;

    auto Paint = [&](CDibCanvas& canvas) {
        canvas.Fill(RGB(255, 0, 255));
        button.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT | PRF_ERASEBKGND);
    };
    // The system's look without the style: not the kit's border.
    CDibCanvas plain(cx, cy);
    Paint(plain);
    EXPECT_NE(plain.Pixel(cx / 2, 0), CXTButton::kBorder);

    EXPECT_EQ(0u, button.SetXButtonStyle(BS_XT_THEMED | BS_XT_SHOWFOCUS));
    CDibCanvas face(cx, cy);
    Paint(face);
    EXPECT_EQ(face.Pixel(0, 0), ::GetSysColor(COLOR_BTNFACE));   // rounded corner
    EXPECT_EQ(face.Pixel(cx / 2, 0), CXTButton::kBorder);
    EXPECT_EQ(face.Pixel(0, cy / 2), CXTButton::kBorder);
    EXPECT_EQ(face.Pixel(cx - 1, cy / 2), CXTButton::kBorder);
    EXPECT_EQ(face.Pixel(3, 1), CXTButton::kFaceTop);
    EXPECT_EQ(face.Pixel(3, cy - 2), CXTButton::kFaceBottom);
    EXPECT_GT(Brightness(face.Pixel(3, 5)), Brightness(face.Pixel(3, cy - 6)));   // lighter at the top
    const CRect rcText(cx / 2 - 12, 6, cx / 2 + 12, cy - 6);
    EXPECT_GT(DarkPixels(face, rcText), 5);   // "OK" in the middle
    EXPECT_EQ(0, DarkPixels(face, CRect(4, 4, 12, cy - 4)));

    struct Case
    {
        const char* what;
        std::function<void()> set, reset;
        CPoint at;
        COLORREF expected;
    };
    const Case cases[] = {
        {"pushed", [&] { button.SendMessage(BM_SETSTATE, TRUE); }, [&] { button.SendMessage(BM_SETSTATE, FALSE); },
         CPoint(3, 1), CXTButton::kPushedTop},
        {"pushed border", [&] { button.SendMessage(BM_SETSTATE, TRUE); },
         [&] { button.SendMessage(BM_SETSTATE, FALSE); }, CPoint(cx / 2, 0), CXTButton::kBorderActive},
        {"hot", [&] { button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); },
         [&] { button.SendMessage(WM_MOUSELEAVE); }, CPoint(3, cy - 2), CXTButton::kHotBottom},
        {"default", [&] { button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE); },
         [&] { button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, FALSE); }, CPoint(cx / 2, cy - 1), CXTButton::kBorderActive},
        {"disabled and pushed", [&] { button.EnableWindow(FALSE); button.SendMessage(BM_SETSTATE, TRUE); },
         [&] { button.SendMessage(BM_SETSTATE, FALSE); button.EnableWindow(TRUE); }, CPoint(3, 1), CXTButton::kFaceTop},
    };
    for (const Case& c : cases)
    {
        c.set();
        CDibCanvas canvas(cx, cy);
        Paint(canvas);
        EXPECT_EQ(canvas.Pixel(c.at.x, c.at.y), c.expected) << c.what;
        c.reset();
        CDibCanvas after(cx, cy);
        Paint(after);
        EXPECT_EQ(after.Pixel(3, 1), CXTButton::kFaceTop) << c.what;
        EXPECT_EQ(after.Pixel(cx / 2, 0), CXTButton::kBorder) << c.what;
    }
    // Disabled: a grey caption, no dark text.
    button.EnableWindow(FALSE);
    CDibCanvas disabled(cx, cy);
    Paint(disabled);
    EXPECT_EQ(0, DarkPixels(disabled, rcText));
    EXPECT_GT(PixelsIn(disabled, rcText, 450, 600), 5);   // about 3 x 160
    button.EnableWindow(TRUE);

    // The focus frame 3 pixels inside, only with the focus style.
    parent.SetForegroundWindow();
    button.SetFocus();
    ASSERT_EQ(::GetFocus(), button.m_hWnd);
    CDibCanvas focused(cx, cy);
    Paint(focused);
    int nFrame = 0;
    for (int x = 3; x < cx - 3; ++x)
        nFrame += Brightness(focused.Pixel(x, 3)) < 200;
    EXPECT_GT(nFrame, 10);
    button.SetXButtonStyle(BS_XT_THEMED);
    CDibCanvas unframed(cx, cy);
    Paint(unframed);
    for (int x = 4; x < cx - 4; ++x)
        EXPECT_GT(Brightness(unframed.Pixel(x, 3)), 500) << x;
    parent.DestroyWindow();
}

// A bitmap button in the kit's style: the bitmap in the middle of the gradient face.
TEST(XTButtonTest, TheKitStyleDrawsABitmapInTheMiddleOfItsFace)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 100, 40), NULL, 0));
    CXTButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_BITMAP, CRect(0, 0, 40, 24), &parent, 1));
    HBITMAP hRed = SolidBitmap(10, 10, RGB(220, 0, 0));
    ASSERT_TRUE(button.SetBitmap(CSize(10, 10), hRed));
    ::DeleteObject(hRed);
    button.SetXButtonStyle(0x1010);
    CDibCanvas canvas(40, 24);
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    EXPECT_EQ(canvas.Pixel(20, 12), RGB(220, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 1), CXTButton::kFaceTop);
    EXPECT_EQ(canvas.Pixel(20, 0), CXTButton::kBorder);
    parent.DestroyWindow();
}

} // namespace
