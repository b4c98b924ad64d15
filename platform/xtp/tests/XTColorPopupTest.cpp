/*
 * Drives a colour popup with mouse and key messages and checks what its owner window is told. The
 * fixture creates the owner, which records the two selection messages together with their wParam.
 * Each accepted popup is created on that owner, gets its input, and is then judged by the owner's
 * record and by whether its window still exists. Popups built with TRUE come from new and are not
 * deleted here, while the refused one, built with FALSE, lives on the stack.
 */
#include "XTColorPopup.h"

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
        if (message == XTWM_COLORSELENDOK || message == XTWM_COLORSELENDCANCEL)
        {
            // The wParam carries the chosen colour, so both parts are kept, in order of arrival.
            m_got.push_back({message, wParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Dispatches what is queued for this thread and returns once the queue is empty, so posted
// messages are handled before the checks.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

class XTColorPopupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
    }
    void TearDown() override { m_owner.DestroyWindow(); }
    void Click(CXTColorPopup& popup, CPoint pt)
    {
        popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }

    COwner m_owner;
    const COLORREF m_colors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
};

TEST_F(XTColorPopupTest, ACellClickReportsItsColourAndCloses)
{
    CXTColorPopup* pPopup = new CXTColorPopup(TRUE, 0);
    ASSERT_TRUE(pPopup->Create(CRect(10, 10, 60, 30), &m_owner, 3, m_colors, RGB(0, 255, 0), (COLORREF)-1, 0));
    // The handle is taken before the click because the popup object is not touched again once it
    // has closed.
    const HWND hPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(pPopup->GetDefaultRect().IsRectEmpty());
    // Index 2 is the third entry of m_colors, so the owner has to receive RGB(0, 0, 255).
    Click(*pPopup, pPopup->GetCellRect(2).CenterPoint());
    EXPECT_FALSE(::IsWindow(hPopup));
    ASSERT_EQ(1u, m_owner.m_got.size());
    EXPECT_EQ((UINT)XTWM_COLORSELENDOK, m_owner.m_got[0].first);
    EXPECT_EQ((WPARAM)RGB(0, 0, 255), m_owner.m_got[0].second);
}

TEST_F(XTColorPopupTest, TheDefaultButtonGivesTheDefaultColourAndEscapeCancels)
{
    CXTColorPopup* pPopup = new CXTColorPopup(TRUE, 0);
    ASSERT_TRUE(pPopup->Create(CRect(10, 10, 60, 30), &m_owner, 3, m_colors, RGB(0, 255, 0), (COLORREF)-1,
                               CXTColorPopup::ShowDefault));
    ASSERT_FALSE(pPopup->GetDefaultRect().IsRectEmpty());
    Click(*pPopup, pPopup->GetDefaultRect().CenterPoint());
    ASSERT_EQ(1u, m_owner.m_got.size());
    // The inner cast makes -1 the 32-bit value 0xFFFFFFFF, so widening it to a 64-bit WPARAM adds
    // no further set bits.
    EXPECT_EQ((WPARAM)(COLORREF)-1, m_owner.m_got[0].second);

    CXTColorPopup* pSecond = new CXTColorPopup(TRUE, 0);
    ASSERT_TRUE(pSecond->Create(CRect(10, 10, 60, 30), &m_owner, 3, m_colors, 0, 0, 0));
    const HWND hSecond = pSecond->GetSafeHwnd();
    pSecond->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hSecond));
    // The record still holds the first popup's message, so the cancel is the second entry.
    ASSERT_EQ(2u, m_owner.m_got.size());
    EXPECT_EQ((UINT)XTWM_COLORSELENDCANCEL, m_owner.m_got[1].first);
}

TEST_F(XTColorPopupTest, ABadPaletteIsRefused)
{
    CXTColorPopup popup(FALSE, 0);
    EXPECT_FALSE(popup.Create(CRect(0, 0, 10, 10), &m_owner, 0, m_colors, 0, 0, 0));
    EXPECT_FALSE(popup.Create(CRect(0, 0, 10, 10), &m_owner, 3, NULL, 0, 0, 0));
    EXPECT_EQ(NULL, popup.GetSafeHwnd());
}

}  // namespace
