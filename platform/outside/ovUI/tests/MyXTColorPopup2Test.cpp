/*
 * Checks how a colour popup reports its end to an owner that is a CWnd. One popup is ended by a
 * click on its default colour, another by Escape; Pump then empties the thread's queue, and COwner
 * has logged the two results in order.
 */
#include "MyXTColorPopup2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class COwner : public CWnd
{
public:
    std::vector<std::pair<UINT, WPARAM>> m_got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only the two result messages are logged, so the exact count in the test is not disturbed
        // by ordinary window traffic.
        if (message == OVUI_COLOR_CHOSEN || message == OVUI_COLOR_CANCELLED)
        {
            m_got.push_back({message, wParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void Pump()
{
    MSG msg;
    // PeekMessage returns at once on an empty queue, so this ends where GetMessage would block.
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

TEST(MyXTColorPopup2Test, TheEndReachesTheOwnerAsTheLibrarysMessages)
{
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
    const COLORREF colors[2] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    CMyXTColorPopup2* pPopup = new CMyXTColorPopup2(TRUE, 0);
    ASSERT_TRUE(pPopup->Create(CRect(0, 0, 40, 20), &owner, 2, colors, (COLORREF)-1, (COLORREF)-1, 1));
    // The default colour has its own rectangle outside the palette; its centre is taken in the
    // popup's client coordinates.
    const CPoint pt = pPopup->GetDefaultRect().CenterPoint();
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    CMyXTColorPopup2* pSecond = new CMyXTColorPopup2(TRUE, 0);
    ASSERT_TRUE(pSecond->Create(CRect(0, 0, 40, 20), &owner, 2, colors, 0, 0, 0));
    pSecond->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // Both results must be dispatched before the log is read.
    Pump();
    ASSERT_EQ(2u, owner.m_got.size());
    EXPECT_EQ((UINT)OVUI_COLOR_CHOSEN, owner.m_got[0].first);
    // The cast through COLORREF matters in 64-bit builds: it gives 0xFFFFFFFF, whereas -1 cast
    // straight to WPARAM would set all 64 bits.
    EXPECT_EQ((WPARAM)(COLORREF)-1, owner.m_got[0].second);
    EXPECT_EQ((UINT)OVUI_COLOR_CANCELLED, owner.m_got[1].first);
    owner.DestroyWindow();
}

}  // namespace
