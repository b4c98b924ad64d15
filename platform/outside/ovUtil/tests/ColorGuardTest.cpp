// The text- and background-colour guards on a memory DC: the colours while they live, the
// previous ones after, and text drawn in them.
#include "ColorBk.h"
#include "ColorText.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>

namespace {

// Distinct starting colours show which value each guard saved. The inner text guard must give back
// red, the outer guard's colour, and not the one the DC began with.
TEST(ColorGuards, SetForTheirLifetimeAndRestoreNested)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    HDC h = dc.GetSafeHdc();
    ::SetTextColor(h, RGB(1, 2, 3));
    ::SetBkColor(h, RGB(4, 5, 6));
    ::SetBkMode(h, TRANSPARENT);
    {
        CColorText text(&dc, RGB(255, 0, 0));
        CColorBk back(&dc, RGB(0, 0, 255));
        EXPECT_EQ(RGB(1, 2, 3), text.GetOldColor());
        EXPECT_EQ(RGB(4, 5, 6), back.GetOldColor());
        EXPECT_EQ(RGB(255, 0, 0), ::GetTextColor(h));
        EXPECT_EQ(RGB(0, 0, 255), ::GetBkColor(h));
        {
            CColorText inner(&dc, RGB(0, 255, 0));
            EXPECT_EQ(RGB(0, 255, 0), ::GetTextColor(h));
        }
        EXPECT_EQ(RGB(255, 0, 0), ::GetTextColor(h));
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(h)) << "the background mode stays";
    }
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(h));
    EXPECT_EQ(RGB(4, 5, 6), ::GetBkColor(h));
}

TEST(ColorGuards, ANullDCIsLeftAlone)
{
    CColorText text(NULL, RGB(1, 1, 1));
    CColorBk back(NULL, RGB(1, 1, 1));
    // Without a DC there is no old colour to report.
    EXPECT_EQ(CLR_INVALID, text.GetOldColor());
    EXPECT_EQ(CLR_INVALID, back.GetOldColor());
    // A CDC object without an HDC is treated like a null pointer.
    CDC empty;
    CColorText none(&empty, RGB(1, 1, 1));
    EXPECT_EQ(CLR_INVALID, none.GetOldColor());
}

TEST(ColorGuards, OpaqueTextIsDrawnInTheGuardedColours)
{
    CDibCanvas dib(40, 20);
    CDC dc;
    dc.Attach(dib.Hdc());
    {
        // The inner scope ends the guards before Detach, while dc still has the HDC they restore.
        CColorText text(&dc, RGB(255, 0, 0));
        CColorBk back(&dc, RGB(0, 0, 255));
        // ETO_OPAQUE fills the whole rectangle with the background colour, so blue comes from the
        // fill and red from the letter.
        RECT r = {0, 0, 40, 20};
        ::ExtTextOutA(dc.GetSafeHdc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "W", 1, NULL);
    }
    // Without this the CDC destructor would delete the canvas's HDC.
    dc.Detach();
    int nRed = 0, nBlue = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            nRed += dib.Pixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
            nBlue += dib.Pixel(x, y) == RGB(0, 0, 255) ? 1 : 0;
        }
    }
    // Only exact matches count, so smoothed edge pixels of the letter are ignored.
    EXPECT_GT(nRed, 0);
    EXPECT_GT(nBlue, 0);
}

} // namespace
