// The animated picture control: frames read from a GIF, played one per timer step, drawn.
#include <gtest/gtest.h>

#include <GifAnimation.h>

namespace {

// A 4 by 4 picture of two frames: red, then blue, 200 ms each.
const unsigned char kTwoFrames[] = {0x47,0x49,0x46,0x38,0x39,0x61,0x04,0x00,0x04,0x00,0xf0,0x00,0x00,0xff,0x00,0x00,0x00,0x00,0x00,0x21,0xf9,0x04,0x00,0x14,0x00,0x00,0x00,0x21,0xff,0x0b,0x4e,0x45,0x54,0x53,0x43,0x41,0x50,0x45,0x32,0x2e,0x30,0x03,0x01,0x00,0x00,0x00,0x2c,0x00,0x00,0x00,0x00,0x04,0x00,0x04,0x00,0x00,0x02,0x04,0x84,0x8f,0x09,0x05,0x00,0x21,0xf9,0x04,0x00,0x14,0x00,0x00,0x00,0x2c,0x00,0x00,0x00,0x00,0x04,0x00,0x04,0x00,0x80,0x00,0x00,0xff,0x00,0x00,0x00,0x02,0x04,0x84,0x8f,0x09,0x05,0x00,0x3b};

// Draws the current frame into an 8 by 8 memory bitmap and returns one pixel, so a test can tell
// frames apart by colour without a visible window.
COLORREF PixelOfFrame(const CGifAnimation& anim)
{
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 8, 8);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // At offset (2, 2) the 4 by 4 picture covers 2 to 5 both ways, so (3, 3) is the picture's own
    // pixel (1, 1).
    anim.DrawFrame(hMem, 2, 2);
    const COLORREF cr = ::GetPixel(hMem, 3, 3);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    // The colour was read before the cleanup; the old bitmap is selected back first, because a
    // bitmap still selected into a device context cannot be deleted.
    return cr;
}

TEST(GifAnimationTest, FramesPlayInTurn)
{
    CGifAnimation anim;
    ASSERT_TRUE(anim.LoadFromMemory(kTwoFrames, sizeof(kTwoFrames)));
    EXPECT_EQ(CSize(4, 4), anim.GetSize());
    ASSERT_EQ(2, anim.GetFrameCount());
    EXPECT_EQ(RGB(255, 0, 0), PixelOfFrame(anim));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    ASSERT_TRUE(anim.Create(WS_VISIBLE, CRect(0, 0, 4, 4), &parent, 6549));
    EXPECT_TRUE(anim.Play());
    EXPECT_TRUE(anim.IsPlaying());
    // The timer message is sent by hand, so the test need not wait 200 ms. No message loop runs
    // here, so real timer messages cannot add steps.
    anim.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(1, anim.GetCurrentFrame());
    EXPECT_EQ(RGB(0, 0, 255), PixelOfFrame(anim));
    anim.Stop();
    anim.SendMessage(WM_TIMER, 1, 0);   // stopped: the frame stays
    EXPECT_EQ(1, anim.GetCurrentFrame());
    // Step works while stopped and wraps from the last frame, 1, to 0.
    anim.Step();
    EXPECT_EQ(0, anim.GetCurrentFrame());
    anim.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GifAnimationTest, NotAPictureIsRefused)
{
    CGifAnimation anim;
    const char text[] = "not a picture";
    EXPECT_FALSE(anim.LoadFromMemory(text, sizeof(text)));
    // Load is asked for a resource the test program is expected not to have.
    EXPECT_FALSE(anim.Load(::GetModuleHandleA(NULL), "ANIGIF", 1000));
    EXPECT_EQ(0, anim.GetFrameCount());
    // With no frames there is nothing to play, so Play refuses.
    EXPECT_FALSE(anim.Play());
}

} // namespace
