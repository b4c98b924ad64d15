// The flat edit: the one-line frame in the shadow colour, the text area inside it.
#include "XTFlatEdit.h"

#include <gtest/gtest.h>

namespace {

TEST(XTFlatEdit, TheFlatLookDrawsAOneLineFrameInTheShadowColour)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CXTFlatEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 34), &parent, 5));
    EXPECT_FALSE(edit.IsFlatLook());
    edit.SetFlatLook(TRUE);
    EXPECT_TRUE(edit.IsFlatLook());
    // Turning the flat look on swaps the sunken client edge for a plain border, which is what
    // makes the frame one pixel thick.
    EXPECT_EQ(0u, edit.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_NE(0u, edit.GetStyle() & WS_BORDER);
    // One pixel of frame on each side.
    CRect rcWindow, rcClient;
    edit.GetWindowRect(&rcWindow);
    edit.GetClientRect(&rcClient);
    // The 100 x 24 window has to leave a client area of 98 x 22.
    EXPECT_EQ(rcWindow.Width() - 2, rcClient.Width());
    EXPECT_EQ(rcWindow.Height() - 2, rcClient.Height());

    CDC mem;
    CBitmap bmp;
    CClientDC screen(NULL);
    mem.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, rcWindow.Width(), rcWindow.Height());
    CBitmap* pOld = mem.SelectObject(&bmp);
    // The marker colour tells pixels the frame drawing leaves alone from those it sets.
    mem.FillSolidRect(0, 0, rcWindow.Width(), rcWindow.Height(), RGB(1, 2, 3));
    edit.DrawFlatFrame(&mem);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(shadow, mem.GetPixel(0, 5));
    // The bitmap has the window's size with its origin at (0, 0), so the right frame column is 99.
    EXPECT_EQ(shadow, mem.GetPixel(rcWindow.Width() - 1, 5));
    EXPECT_EQ(shadow, mem.GetPixel(5, rcWindow.Height() - 1));
    EXPECT_EQ(RGB(1, 2, 3), mem.GetPixel(5, 5)) << "the inside is the edit's own";
    // The bitmap is destroyed before the DC, so it must be deselected first.
    mem.SelectObject(pOld);
    edit.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
