// The icon button: clicks, its edge by style, hover and press, its image.
#include "ControlTestSupport.h"
#include "OVIconButton.h"

#include <gtest/gtest.h>

namespace
{
// A strip of one 8 x 8 image: light grey with a red 2 x 2 dot at (3, 3); the caller deletes it.
HBITMAP MakeDotStrip()
{
    CDibCanvas strip(8, 8);
    HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    RECT all = {0, 0, 8, 8};
    ::FillRect(strip.Hdc(), &all, hGrey);
    ::DeleteObject(hGrey);
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    RECT dot = {3, 3, 5, 5};
    ::FillRect(strip.Hdc(), &dot, hRed);
    ::DeleteObject(hRed);
    return (HBITMAP)::CopyImage((HBITMAP)::GetCurrentObject(strip.Hdc(), OBJ_BITMAP), IMAGE_BITMAP, 0, 0,
                                LR_CREATEDIBSECTION);
}

class OVIconButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.Create()); }
    void TearDown() override { m_parent.DestroyWindow(); }
    static COLORREF At(COVIconButton& btn, int x, int y) { return PrintedPixel(btn, x, y); }
    static COLORREF Part(int n) { return COVIconButton::GetPartColor(n); }
    CRecordingParent m_parent;
};
} // namespace

TEST_F(OVIconButtonTest, AReleaseInsideSendsBnClicked)
{
    struct
    {
        int x, y;
        BOOL bClicked;
    } cases[] = {{10, 10, TRUE}, {0, 0, TRUE}, {40, 10, FALSE}, {10, -1, FALSE}};
    for (const auto& c : cases)
    {
        COVIconButton btn;
        ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CENTER, CRect(0, 0, 16, 16), &m_parent, 7601));
        m_parent.m_sent.clear();
        btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        EXPECT_TRUE(btn.IsPressed());
        btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        EXPECT_FALSE(btn.IsPressed());
        ASSERT_EQ(c.bClicked ? 1u : 0u, m_parent.m_sent.size()) << c.x << "," << c.y;
        if (c.bClicked)
        {
            EXPECT_EQ((UINT)WM_COMMAND, m_parent.m_sent[0].nMsg);
            EXPECT_EQ(MAKEWPARAM(7601, BN_CLICKED), m_parent.m_sent[0].wParam);
            EXPECT_EQ((LPARAM)btn.GetSafeHwnd(), m_parent.m_sent[0].lParam);
        }
    }
    // A release without a press sends nothing.
    COVIconButton btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE, CRect(0, 0, 16, 16), &m_parent, 7602));
    m_parent.m_sent.clear();
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_parent.m_sent.empty());
}

TEST_F(OVIconButtonTest, TheEdgeFollowsTheStyleHoverAndPress)
{
    struct
    {
        int nStyle;
        BOOL bHover, bPress;
        int nTopLeft, nBottomRight;
    } cases[] = {
        {0, FALSE, FALSE, COVIconButton::PartLight, COVIconButton::PartShadow},
        {1, FALSE, FALSE, COVIconButton::PartFace, COVIconButton::PartFace},
        {1, TRUE, FALSE, COVIconButton::PartFace, COVIconButton::PartFace},
        {2, FALSE, FALSE, COVIconButton::PartFace, COVIconButton::PartFace},
        {2, TRUE, FALSE, COVIconButton::PartLight, COVIconButton::PartShadow},
        {2, TRUE, TRUE, COVIconButton::PartShadow, COVIconButton::PartLight},
        {1, FALSE, TRUE, COVIconButton::PartShadow, COVIconButton::PartLight},
        {7, FALSE, FALSE, COVIconButton::PartLight, COVIconButton::PartShadow}, // unknown: raised
    };
    for (const auto& c : cases)
    {
        COVIconButton btn;
        ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CENTER, CRect(0, 0, 20, 20), &m_parent, 7603));
        btn.SetStyle(c.nStyle);
        if (c.bHover)
            btn.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        if (c.bPress)
            btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(Part(c.nTopLeft), At(btn, 0, 0)) << c.nStyle << c.bHover << c.bPress;
        EXPECT_EQ(Part(c.nBottomRight), At(btn, 19, 19)) << c.nStyle << c.bHover << c.bPress;
        EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 2, 2));
        if (c.bPress)
            btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    }
    // Leaving ends the hover.
    COVIconButton btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE, CRect(0, 0, 20, 20), &m_parent, 7603));
    btn.SetStyle(COVIconButton::StyleHover);
    btn.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(btn.IsHot());
    btn.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(btn.IsHot());
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 0, 0));
}

TEST_F(OVIconButtonTest, TheChosenImageIsCentredAndMovesWhilePressed)
{
    // A strip of three 8 x 8 images: grey with a red, green or blue 2 x 2 dot at (3, 3).
    CDibCanvas strip(24, 8);
    HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    RECT all = {0, 0, 24, 8};
    ::FillRect(strip.Hdc(), &all, hGrey);
    const COLORREF dots[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i)
    {
        HBRUSH h = ::CreateSolidBrush(dots[i]);
        RECT r = {i * 8 + 3, 3, i * 8 + 5, 5};
        ::FillRect(strip.Hdc(), &r, h);
        ::DeleteObject(h);
    }
    HBITMAP hCopy = (HBITMAP)::CopyImage((HBITMAP)::GetCurrentObject(strip.Hdc(), OBJ_BITMAP), IMAGE_BITMAP, 0, 0,
                                         LR_CREATEDIBSECTION);
    ASSERT_TRUE(hCopy != NULL);
    COVIconButton btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CENTER, CRect(0, 0, 20, 20), &m_parent, 7602));
    btn.SetStyle(COVIconButton::StyleHover);
    EXPECT_FALSE(btn.SetBitmap(hCopy, 8, 8, 3)) << "beyond the strip";
    EXPECT_FALSE(btn.SetBitmap(65000u, 16, 16, 0)) << "no such resource";
    ASSERT_TRUE(btn.SetBitmap(hCopy, 8, 8, 1));
    // The image sits at (6, 6): its dot at (9, 9) .. (10, 10); grey is transparent.
    EXPECT_EQ(RGB(0, 255, 0), At(btn, 9, 9));
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 7, 7));
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 11, 11));
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(RGB(0, 255, 0), At(btn, 11, 11)) << "one pixel right and down while pressed";
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 9, 9));
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    // Printing with a bitmap resource that cannot give the image prints the button's own image.
    {
        CDibCanvas dib(20, 20);
        CDC dc;
        dc.Attach(dib.Hdc());
        btn.Printing(&dc, 65000u, 8, 8, 2);
        dc.Detach();
        EXPECT_EQ(RGB(0, 255, 0), dib.Pixel(9, 9));
    }
    ::DeleteObject(hCopy);
    ::DeleteObject(hGrey);
}

TEST_F(OVIconButtonTest, ACellOfAStripWithItsOwnTransparentColourSitsLeftOfTheCaption)
{
    // A strip of two 16 x 16 cells on magenta: cell 0 with a red, cell 1 with a blue 4 x 4
    // square at (6, 6); light grey at (0, 0) .. (1, 1) of each cell stays opaque here.
    const COLORREF clrKey = RGB(255, 0, 255);
    CDibCanvas strip(32, 16);
    HBRUSH hKey = ::CreateSolidBrush(clrKey);
    RECT all = {0, 0, 32, 16};
    ::FillRect(strip.Hdc(), &all, hKey);
    const COLORREF dots[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 2; ++i)
    {
        HBRUSH h = ::CreateSolidBrush(dots[i]);
        RECT r = {i * 16 + 6, 6, i * 16 + 10, 10};
        ::FillRect(strip.Hdc(), &r, h);
        ::DeleteObject(h);
        HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
        RECT g = {i * 16, 0, i * 16 + 2, 2};
        ::FillRect(strip.Hdc(), &g, hGrey);
        ::DeleteObject(hGrey);
    }
    ::DeleteObject(hKey);
    HBITMAP hCopy = (HBITMAP)::CopyImage((HBITMAP)::GetCurrentObject(strip.Hdc(), OBJ_BITMAP), IMAGE_BITMAP, 0, 0,
                                         LR_CREATEDIBSECTION);
    ASSERT_TRUE(hCopy != NULL);

    COVIconButton btn;
    ASSERT_TRUE(btn.Create("WWWW", WS_VISIBLE, CRect(0, 0, 100, 26), &m_parent, 5051));
    btn.SetStyle(COVIconButton::StyleFlat);
    EXPECT_FALSE(btn.SetBitmap(65000u, 16, 16, 1, clrKey)) << "no such resource";
    ASSERT_TRUE(btn.SetBitmap(hCopy, 16, 16, 1, clrKey));
    // Centred without the caption (the default): the blue square at (48, 11) .. (51, 14).
    EXPECT_EQ(RGB(0, 0, 255), At(btn, 49, 12));
    // Caption pixels from column x0 on, and the leftmost of them, in one print of the button.
    auto captionPixels = [&](int x0, int& nLeft) {
        CDibCanvas dib(100, 26);
        CDC dc;
        dc.Attach(dib.Hdc());
        btn.Printing(&dc);
        dc.Detach();
        int n = 0;
        nLeft = 100;
        for (int x = x0; x < 100; ++x)
            for (int y = 0; y < 26; ++y)
                if (dib.Pixel(x, y) == Part(COVIconButton::PartText)) {
                    ++n;
                    nLeft = x < nLeft ? x : nLeft;
                }
        return n;
    };
    int nLeft = 100;
    EXPECT_EQ(0, captionPixels(60, nLeft)) << "no caption without the layout asking for it";

    btn.SetImageLayout(TRUE, TRUE);
    EXPECT_TRUE(btn.IsImageLeft());
    EXPECT_TRUE(btn.IsTextShown());
    // The image 4 pixels in, vertically centred at 5: the blue square at (10, 11) .. (13, 14).
    EXPECT_EQ(RGB(0, 0, 255), At(btn, 11, 12));
    EXPECT_EQ(RGB(192, 192, 192), At(btn, 4, 5)) << "light grey is no longer transparent";
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 6, 7)) << "magenta is transparent";
    EXPECT_GT(captionPixels(0, nLeft), 0) << "the caption is drawn";
    EXPECT_GE(nLeft, 20) << "right of the image";

    // The font given by WM_SETFONT is kept.
    HFONT hFont = (HFONT)::GetStockObject(ANSI_FIXED_FONT);
    btn.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    EXPECT_EQ((LRESULT)hFont, btn.SendMessage(WM_GETFONT));
    ::DeleteObject(hCopy);
}

TEST_F(OVIconButtonTest, ACheckedButtonIsShownPressedUntilItIsUnchecked)
{
    HBITMAP hCopy = MakeDotStrip();
    ASSERT_TRUE(hCopy != NULL);
    COVIconButton btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE, CRect(0, 0, 20, 20), &m_parent, 8437));
    btn.SetStyle(COVIconButton::StyleHover);
    ASSERT_TRUE(btn.SetBitmap(hCopy, 8, 8, 0));
    EXPECT_FALSE(btn.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, btn.SendMessage(BM_GETCHECK));
    // Unchecked and not hot: flat face, the dot at (9, 9) .. (10, 10).
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), At(btn, 9, 9));

    // Checked: sunken on the lighter face, the image one pixel right and down.
    btn.SetCheck(TRUE);
    EXPECT_EQ(BST_CHECKED, btn.SendMessage(BM_GETCHECK));
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 0, 0));
    EXPECT_EQ(Part(COVIconButton::PartLight), At(btn, 19, 19));
    EXPECT_EQ(Part(COVIconButton::PartCheckedFace), At(btn, 2, 2));
    EXPECT_NE(Part(COVIconButton::PartFace), Part(COVIconButton::PartCheckedFace));
    EXPECT_EQ(RGB(255, 0, 0), At(btn, 11, 11));
    EXPECT_EQ(Part(COVIconButton::PartCheckedFace), At(btn, 9, 9));
    // Hovering does not raise it; a click reports itself and leaves it checked.
    btn.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 0, 0));
    m_parent.m_sent.clear();
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(1u, m_parent.m_sent.size());
    EXPECT_EQ(MAKEWPARAM(8437, BN_CLICKED), m_parent.m_sent[0].wParam);
    EXPECT_TRUE(btn.GetCheck());
    EXPECT_EQ(Part(COVIconButton::PartCheckedFace), At(btn, 2, 2));

    // Unchecked through the button message: raised while hot, the image back in its place.
    btn.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_FALSE(btn.GetCheck());
    EXPECT_EQ(Part(COVIconButton::PartLight), At(btn, 0, 0));
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 2, 2));
    EXPECT_EQ(RGB(255, 0, 0), At(btn, 9, 9));
    ::DeleteObject(hCopy);
}

namespace
{
// How many pixels of a colour a print of the button has inside its edge, their bounds and their
// mean position.
int CountInside(COVIconButton& btn, COLORREF clr, RECT* pBounds = NULL, POINT* pMean = NULL)
{
    CRect rc;
    btn.GetClientRect(&rc);
    CDibCanvas dib(rc.Width(), rc.Height());
    CDC dc;
    dc.Attach(dib.Hdc());
    btn.Printing(&dc);
    dc.Detach();
    int n = 0;
    long long nSumX = 0, nSumY = 0;
    RECT b = {rc.Width(), rc.Height(), -1, -1};
    for (int y = 2; y < rc.Height() - 2; ++y)
        for (int x = 2; x < rc.Width() - 2; ++x)
            if (dib.Pixel(x, y) == clr) {
                ++n;
                nSumX += x;
                nSumY += y;
                b.left = x < b.left ? x : b.left;
                b.top = y < b.top ? y : b.top;
                b.right = x > b.right ? x : b.right;
                b.bottom = y > b.bottom ? y : b.bottom;
            }
    if (pBounds != NULL)
        *pBounds = b;
    if (pMean != NULL && n > 0)
        *pMean = {(LONG)(nSumX * 10 / n), (LONG)(nSumY * 10 / n)};
    return n;
}
} // namespace

TEST_F(OVIconButtonTest, ADisabledButtonIsEmbossedAndNeverHotOrPressed)
{
    HBITMAP hStrip = MakeDotStrip();
    ASSERT_TRUE(hStrip != NULL);
    COVIconButton btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE, CRect(0, 0, 20, 20), &m_parent, 1101));
    btn.SetStyle(COVIconButton::StyleHover);
    ASSERT_TRUE(btn.SetBitmap(hStrip, 8, 8, 0));
    btn.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(btn.IsHot());
    btn.EnableWindow(FALSE);
    EXPECT_FALSE(btn.IsHot()) << "disabling ends the hover";
    // The dot (9, 9) .. (10, 10) in the shadow colour, its light copy one pixel right and down.
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 0, 0)) << "flat, not raised";
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 9, 9));
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 10, 10));
    EXPECT_EQ(Part(COVIconButton::PartLight), At(btn, 11, 11));
    EXPECT_EQ(Part(COVIconButton::PartLight), At(btn, 11, 10));
    EXPECT_EQ(0, CountInside(btn, RGB(255, 0, 0))) << "no colour of the image is left";
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 8, 8)) << "the transparent grey stays out";
    // Neither hover nor a press changes it; nothing is sent.
    m_parent.m_sent.clear();
    btn.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(btn.IsHot());
    EXPECT_FALSE(btn.IsPressed());
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 0, 0));
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 9, 9));
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_parent.m_sent.empty());
    // A disabled checked button stays sunken with its picture moved.
    btn.SetCheck(TRUE);
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 0, 0));
    EXPECT_EQ(Part(COVIconButton::PartShadow), At(btn, 10, 10));
    EXPECT_EQ(Part(COVIconButton::PartLight), At(btn, 12, 12));
    btn.SetCheck(FALSE);
    // Enabled again: the image in its colours.
    btn.EnableWindow(TRUE);
    EXPECT_EQ(RGB(255, 0, 0), At(btn, 9, 9));
    EXPECT_EQ(Part(COVIconButton::PartFace), At(btn, 11, 11));
    btn.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Part(COVIconButton::PartLight), At(btn, 0, 0)) << "hot again once enabled";

    // The caption of a disabled button: no pixel in the caption colour, a light and a shadow
    // copy, the light one lower and further right (their mean positions, in tenths of pixels).
    COVIconButton text;
    ASSERT_TRUE(text.Create("WWWW", WS_VISIBLE, CRect(0, 0, 80, 24), &m_parent, 1102));
    text.SetStyle(COVIconButton::StyleFlat);
    EXPECT_GT(CountInside(text, Part(COVIconButton::PartText)), 0);
    text.EnableWindow(FALSE);
    POINT ptLight = {}, ptShadow = {};
    EXPECT_EQ(0, CountInside(text, Part(COVIconButton::PartText)));
    EXPECT_GT(CountInside(text, Part(COVIconButton::PartLight), NULL, &ptLight), 0);
    EXPECT_GT(CountInside(text, Part(COVIconButton::PartShadow), NULL, &ptShadow), 0);
    EXPECT_GT(ptLight.x, ptShadow.x);
    EXPECT_GT(ptLight.y, ptShadow.y);
    ::DeleteObject(hStrip);
}

TEST_F(OVIconButtonTest, AnImageAboveTheCaptionIsCentredAtTheTopAndTheCaptionBelowIt)
{
    HBITMAP hStrip = MakeDotStrip();
    ASSERT_TRUE(hStrip != NULL);
    COVIconButton btn;
    ASSERT_TRUE(btn.Create("WW", WS_VISIBLE, CRect(0, 0, 60, 40), &m_parent, 1105));
    btn.SetStyle(COVIconButton::StyleHover);
    ASSERT_TRUE(btn.SetBitmap(hStrip, 8, 8, 0));
    btn.SetImageAbove();
    EXPECT_TRUE(btn.IsImageAbove());
    EXPECT_TRUE(btn.IsTextShown());
    // The image at (26, 3): its dot at (29, 6) .. (30, 7).
    RECT rcDot, rcText;
    ASSERT_EQ(4, CountInside(btn, RGB(255, 0, 0), &rcDot));
    EXPECT_EQ(29, rcDot.left);
    EXPECT_EQ(6, rcDot.top);
    ASSERT_GT(CountInside(btn, Part(COVIconButton::PartText), &rcText), 0);
    EXPECT_GE(rcText.top, 3 + 8 + 1) << "the caption starts below the image";
    EXPECT_LT(rcText.bottom, 38);
    EXPECT_LT(rcText.left, 30);
    EXPECT_GT(rcText.right, 30) << "centred under the image";
    // Checked: the picture and the caption sink one pixel.
    btn.SetCheck(TRUE);
    RECT rcDown, rcTextDown;
    ASSERT_EQ(4, CountInside(btn, RGB(255, 0, 0), &rcDown));
    EXPECT_EQ(30, rcDown.left);
    EXPECT_EQ(7, rcDown.top);
    ASSERT_GT(CountInside(btn, Part(COVIconButton::PartText), &rcTextDown), 0);
    EXPECT_EQ(rcText.top + 1, rcTextDown.top);
    // The left layout ends the layout above.
    btn.SetImageLayout(TRUE, FALSE);
    EXPECT_FALSE(btn.IsImageAbove());
    EXPECT_EQ(0, CountInside(btn, Part(COVIconButton::PartText)));
    ::DeleteObject(hStrip);
}
