/*
 * Checks that the guard selects a pen for its own lifetime and restores the previous one, and that
 * it leaves the device context alone when the pen, the DC or the DC's handle is missing.
 */
#include "PenSelect.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>

namespace {

// Asks GDI through the raw handle, so the answer does not rest on what the CDC object remembers.
HGDIOBJ CurrentPen(CDC* pDC)
{
    return ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN);
}

TEST(PenSelect, SelectsForItsLifeAndPutsThePreviousPenBack)
{
    CDibCanvas surface(10, 10, RGB(0, 0, 0));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    const HGDIOBJ hBefore = CurrentPen(surface.DC());
    {
        CPenSelect select(surface.DC(), &red);
        EXPECT_EQ(CurrentPen(surface.DC()), red.GetSafeHandle());
        surface.Fill(RGB(0, 0, 0));
        surface.DC()->MoveTo(0, 5);
        surface.DC()->LineTo(10, 5);
        EXPECT_EQ(surface.Pixel(4, 5), RGB(255, 0, 0));
    }
    EXPECT_EQ(CurrentPen(surface.DC()), hBefore);
}

TEST(PenSelect, NullDCOrPenSelectsAndRestoresNothing)
{
    CDibCanvas surface(10, 10, RGB(0, 0, 0));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    // A known pen other than red, so a wrong selection or restore would show.
    surface.DC()->SelectObject(&blue);
    {
        CPenSelect noPen(surface.DC(), NULL);
        EXPECT_EQ(CurrentPen(surface.DC()), blue.GetSafeHandle());
        // A pen chosen meanwhile stays when the guard ends: it restores nothing.
        surface.DC()->SelectObject(&red);
    }
    EXPECT_EQ(CurrentPen(surface.DC()), red.GetSafeHandle());
    {
        CPenSelect noDC(NULL, &blue);
        EXPECT_EQ(CurrentPen(surface.DC()), red.GetSafeHandle());
    }
    EXPECT_EQ(CurrentPen(surface.DC()), red.GetSafeHandle());
    // GDI should not delete a selected pen, and red is destroyed before surface, so a stock pen
    // takes its place first.
    surface.DC()->SelectObject(CPen::FromHandle((HPEN)::GetStockObject(BLACK_PEN)));
}

TEST(PenSelect, RestoresNothingOnceTheDCObjectLostItsHandle)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    // Kept because dc gives up the handle below; from then on the test itself must delete it.
    const HDC hDC = dc.GetSafeHdc();
    {
        CPenSelect select(&dc, &red);
        EXPECT_EQ(::GetCurrentObject(hDC, OBJ_PEN), red.GetSafeHandle());
        dc.Detach();  // the guard must not touch a DC object without a handle
    }
    EXPECT_EQ(::GetCurrentObject(hDC, OBJ_PEN), red.GetSafeHandle());
    ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    ::DeleteDC(hDC);
}

} // namespace
