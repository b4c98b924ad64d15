/*
 * Selects fonts into the device context of a small canvas through a scoped CFontSelect and
 * compares raw GDI handles to see which font is current. The inner braces are part of the tests,
 * because what the destructor puts back can be seen only after the scope closes. Both the
 * restoring and the null cases are covered.
 */
#include "FontSelect.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>

namespace {

HGDIOBJ CurrentFont(CDC* pDC)
{
    return ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
}

CFont* MakeFont(CFont& font, int nHeight)
{
    font.CreateFont(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    return &font;
}

TEST(FontSelect, TwoSelectionsAndTheEndLeaveTheOriginalFont)
{
    CDibCanvas surface(10, 10, RGB(0, 0, 0));
    CFont small, large, other;
    MakeFont(small, 10);
    MakeFont(large, 30);
    MakeFont(other, 20);
    // A font other than the default is made current first, so the final check proves that the font
    // found at construction returns.
    surface.DC()->SelectObject(&other);
    const HGDIOBJ hOriginal = CurrentFont(surface.DC());
    {
        CFontSelect select(surface.DC(), &small);
        EXPECT_EQ(small.GetSafeHandle(), CurrentFont(surface.DC()));
        select.Select(&large);
        EXPECT_EQ(large.GetSafeHandle(), CurrentFont(surface.DC()));
        select.Select(&small);
        EXPECT_EQ(small.GetSafeHandle(), CurrentFont(surface.DC()));
    }
    EXPECT_EQ(hOriginal, CurrentFont(surface.DC()));
}

TEST(FontSelect, SelectingNothingPutsTheOriginalBackAndANullDCDoesNothing)
{
    CDibCanvas surface(10, 10, RGB(0, 0, 0));
    CFont small, large;
    MakeFont(small, 10);
    MakeFont(large, 30);
    const HGDIOBJ hOriginal = CurrentFont(surface.DC());
    {
        CFontSelect select(surface.DC());
        EXPECT_EQ(hOriginal, CurrentFont(surface.DC()));
        select.Select(&large);
        EXPECT_EQ(large.GetSafeHandle(), CurrentFont(surface.DC()));
        select.Select(NULL);
        EXPECT_EQ(hOriginal, CurrentFont(surface.DC()));
        // Nothing is held now: a font chosen meanwhile stays at the end.
        surface.DC()->SelectObject(&small);
    }
    EXPECT_EQ(small.GetSafeHandle(), CurrentFont(surface.DC()));
    {
        // With a null context neither construction nor a selection may touch the canvas, whose
        // font is checked after the scope.
        CFontSelect none(NULL, &large);
        none.Select(&large);
    }
    EXPECT_EQ(small.GetSafeHandle(), CurrentFont(surface.DC()));
}

} // namespace
