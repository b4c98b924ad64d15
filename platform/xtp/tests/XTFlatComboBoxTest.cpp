// The flat combo box's painting: the state given to DrawCombo, the memory DC, the drop-button metric.
#include "XTAuxData.h"
#include "XTFlatComboBox.h"
#include "XTMemDC.h"

#include <gtest/gtest.h>

namespace {

// Replaces the drawing with a record of the state and a 3 x 3 mark. The mark covers client pixels
// 2 to 4 both ways, so a probe at (3, 3) falls inside it.
class CStateCombo : public CXTFlatComboBox
{
public:
    int m_nState = 0;
    void DrawCombo(CDC* pDC, int nState) override
    {
        m_nState = nState;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc.left + 2, rc.top + 2, 3, 3, RGB(200, 10, 10));
    }
};

struct Canvas
{
    CDC dc;
    CBitmap bmp;
    HGDIOBJ hOld = NULL;
    Canvas(int cx, int cy)
    {
        // FromHandle gives a wrapper that does not own the DC, so the screen DC has to be released
        // by hand.
        CDC* pScreen = CDC::FromHandle(::GetDC(NULL));
        dc.CreateCompatibleDC(pScreen);
        bmp.CreateCompatibleBitmap(pScreen, cx, cy);
        ::ReleaseDC(NULL, pScreen->GetSafeHdc());
        hOld = ::SelectObject(dc.GetSafeHdc(), bmp.GetSafeHandle());
        dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    }
    // Puts the first bitmap back before the members are destroyed, because a bitmap cannot be
    // deleted while it is selected into a DC.
    ~Canvas() { ::SelectObject(dc.GetSafeHdc(), hOld); }
};

TEST(XTFlatComboBox, DoPaintFillsWithTheBackColourAndPassesTheState)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    CStateCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 80, 120), &parent, 1241));
    combo.SetBackColor(RGB(0, 0, 120));
    CRect rc;
    combo.GetClientRect(&rc);
    Canvas canvas(rc.Width(), rc.Height());
    combo.DoPaint(&canvas.dc);
    EXPECT_EQ(1, combo.m_nState);
    // This corner is far from the mark, so it shows the background fill alone.
    EXPECT_EQ(RGB(0, 0, 120), canvas.dc.GetPixel(rc.right - 2, rc.bottom - 2)) << "filled before DrawCombo";
    EXPECT_EQ(RGB(200, 10, 10), canvas.dc.GetPixel(3, 3));
    // The mouse entering raises the draw state from 1 to 2, and leaving brings it back.
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(combo.IsHot());
    EXPECT_EQ(2, combo.GetDrawState());
    combo.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(1, combo.GetDrawState());
    combo.DestroyWindow();
    parent.DestroyWindow();
}

TEST(XTMemDC, ThePictureReachesTheTargetOnlyWhenDestroyedAndNotWhenDiscarded)
{
    Canvas canvas(40, 40);
    {
        CXTMemDC mem(&canvas.dc, CRect(10, 10, 30, 30), RGB(0, 200, 0));
        EXPECT_TRUE(mem.IsBuffered());
        mem.FillSolidRect(12, 12, 2, 2, RGB(1, 2, 3));
        // Inside the buffer this pixel is already green; the target stays black until the scope
        // ends and the destructor copies.
        EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(20, 20)) << "not yet";
    }
    EXPECT_EQ(RGB(0, 200, 0), canvas.dc.GetPixel(20, 20));
    EXPECT_EQ(RGB(1, 2, 3), canvas.dc.GetPixel(12, 12)) << "target coordinates";
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(5, 5)) << "outside the rectangle";
    {
        CXTMemDC mem(&canvas.dc, CRect(0, 0, 5, 5), RGB(9, 9, 9));
        // Without this call the end of the scope would turn the pixel at (2, 2) into RGB(9, 9, 9).
        mem.Discard();
    }
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(2, 2));
}

TEST(XTAuxData, TheDropButtonIsAsWideAsAVerticalScrollBar)
{
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), XTAuxData().cxDropButton);
    // GetSystemMetrics returns 0 on failure, so equality alone could pass with two zeros.
    EXPECT_GT(XTAuxData().cxDropButton, 0);
}

} // namespace
