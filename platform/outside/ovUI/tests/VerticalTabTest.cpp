// The wizard's step list: headers stacked in order, a click on a step reported to the parent as
// WM_LBUTTONDOWN with flags 0 and x = the header, the heading taking no click.
#include <gtest/gtest.h>

#include <GifAnimation.h>
#include <VerticalTab.h>

#include <vector>

namespace {

class CClickParent : public CWnd
{
public:
    // Holds the flags and the x value of each report. The low word is widened through short, so a
    // negative x would stay negative.
    std::vector<std::pair<WPARAM, int>> clicks;

protected:
    // Records the message and still hands it to the base, so the window otherwise behaves as
    // usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            clicks.push_back({wParam, (int)(short)LOWORD(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(VerticalTabTest, AClickOnAStepReachesTheParentWithFlagsZeroAndTheHeaderAsX)
{
    CClickParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 300, 400), NULL, 0));
    CVerticalTab tab;
    ASSERT_TRUE(tab.Create("HII", WS_VISIBLE, CRect(0, 0, 150, 380), &parent, 8464));
    EXPECT_EQ(tab.GetDlgCtrlID(), 8464);
    tab.AddHeader("kind", "");
    tab.AddHeader("one", "first step");
    tab.AddHeader("two", "second step");
    tab.AddHeader("done", "");
    tab.SetActiveTab(2);
    // The argument is a count of leading headers, not an index: 1 makes header 0 a heading that
    // takes no clicks.
    tab.SetFixedTab(1);
    ASSERT_EQ(tab.GetHeaderCount(), 4);
    EXPECT_EQ(tab.GetTitle(1), "one");
    EXPECT_EQ(tab.GetDescription(2), "second step");
    // Stacked top to bottom without overlap.
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(tab.GetHeaderRect(i).top, tab.GetHeaderRect(i - 1).bottom - 1);
    for (int i = 0; i < 4; ++i)
    {
        // The rectangle is fetched anew on each pass, so the click aims at the layout as it is
        // then.
        const CPoint pt = tab.GetHeaderRect(i).CenterPoint();
        // Sent with MK_LBUTTON, so the flags of 0 seen by the parent show that the tab made its
        // own report and did not pass the click on.
        tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    // Four clicks give three reports, because header 0 is fixed. Entry k - 1 then holds header k.
    ASSERT_EQ(parent.clicks.size(), 3u);
    for (int k = 1; k <= 3; ++k)
    {
        EXPECT_EQ(parent.clicks[k - 1].first, 0u);
        EXPECT_EQ(parent.clicks[k - 1].second, k);
    }
    // Below the last header nothing is hit; without fixed headers the first takes clicks too.
    tab.SetFixedTab(0);
    const CPoint pt0 = tab.GetHeaderRect(0).CenterPoint();
    tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt0.x, pt0.y));
    ASSERT_EQ(parent.clicks.size(), 4u);
    EXPECT_EQ(parent.clicks[3].second, 0);
    // y = 379 is the last row of the 380 high window, well below the four headers.
    EXPECT_EQ(tab.HitTest(CPoint(10, 379)), -1);
    tab.RemoveAll();
    EXPECT_EQ(tab.GetHeaderCount(), 0);
    EXPECT_EQ(tab.GetActiveTab(), -1);
    // The count was already 0 before RemoveAll, so this shows only that it stays so.
    EXPECT_EQ(tab.GetFixedTab(), 0);
    tab.DestroyWindow();
    parent.DestroyWindow();
}

TEST(VerticalTabTest, TheActiveStepIsHighlighted)
{
    CClickParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    CVerticalTab tab;
    ASSERT_TRUE(tab.Create("HII", WS_VISIBLE, CRect(0, 0, 100, 200), &parent, 8464));
    tab.AddHeader("a", "");
    tab.AddHeader("b", "");
    tab.SetActiveTab(1);
    CClientDC screen(&tab);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Takes its format from the window's DC; the new memory DC would give a monochrome bitmap and
    // the colour checks would fail.
    bmp.CreateCompatibleBitmap(&screen, 100, 200);
    CBitmap* pOld = dc.SelectObject(&bmp);
    tab.Draw(&dc);
    const CRect r0 = tab.GetHeaderRect(0), r1 = tab.GetHeaderRect(1);
    // Right and bottom lie just outside a rectangle, so minus one gives the last pixel inside,
    // away from the title text.
    EXPECT_EQ(dc.GetPixel(r1.right - 1, r1.bottom - 1), RGB(180, 213, 241));
    EXPECT_EQ(dc.GetPixel(r0.right - 1, r0.bottom - 1), RGB(225, 244, 253));
    // The bitmap has to leave the DC before both are destroyed at the end of the scope.
    dc.SelectObject(pOld);
    tab.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GifAnimationTest, TheBackgroundColourSurroundsTheCentredPictureAndRemoveAllDropsIt)
{
    // A 4 by 4 red picture of one frame.
    const unsigned char kRed[] = {0x47,0x49,0x46,0x38,0x39,0x61,0x04,0x00,0x04,0x00,0xf0,0x00,0x00,0xff,0x00,0x00,0x00,0x00,0x00,0x2c,0x00,0x00,0x00,0x00,0x04,0x00,0x04,0x00,0x00,0x02,0x04,0x84,0x8f,0x09,0x05,0x00,0x3b};
    CGifAnimation anim;
    // With nothing loaded the origin is (0, 0), not the centre of the area.
    EXPECT_EQ(anim.GetPictureOrigin(CSize(20, 20)), CPoint(0, 0));
    anim.SetBKColor(RGB(225, 244, 253));
    EXPECT_EQ(anim.GetBKColor(), RGB(225, 244, 253));
    ASSERT_TRUE(anim.LoadAnimatedGif(kRed, sizeof(kRed)));
    EXPECT_EQ(anim.GetSize(), CSize(4, 4));
    EXPECT_FALSE(anim.IsPlaying()); // one frame: nothing to play
    // Centred on both axes: (20 - 4) / 2 = 8.
    EXPECT_EQ(anim.GetPictureOrigin(CSize(20, 20)), CPoint(8, 8));
    anim.RemoveAll();
    EXPECT_EQ(anim.GetFrameCount(), 0);
    EXPECT_EQ(anim.GetSize(), CSize(0, 0));
}

} // namespace
