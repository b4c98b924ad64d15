/*
 * Tests the colour popup against a plain window as its parent. The popup posts its result, and as
 * no test dispatches messages, it waits in the queue until Drain takes it out. Popups made with
 * new and TRUE delete themselves when they close, so afterwards only the saved window handle may
 * be used; one made with FALSE lives on the stack.
 */
#include "MyXTColorPopup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Posted
{
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class ColorPopupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A window of the system class STATIC is enough, since the results are read from the queue
        // and never handled by a window procedure.
        m_hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, NULL, NULL, NULL, NULL);
        ASSERT_NE(m_hParent, (HWND)NULL);
    }
    void TearDown() override { ::DestroyWindow(m_hParent); }
    // The messages 10028 and 10029 waiting for the parent.
    std::vector<Posted> Drain()
    {
        std::vector<Posted> out;
        MSG msg;
        // The filter is a range, which works because the two message numbers are neighbours. Other
        // messages for the parent stay in the queue.
        while (::PeekMessageA(&msg, m_hParent, OVUI_COLOR_CHOSEN, OVUI_COLOR_CANCELLED, PM_REMOVE))
            out.push_back({msg.message, msg.wParam, msg.lParam});
        return out;
    }
    // Packs the centre of a rectangle as mouse coordinates, well away from cell borders.
    static LPARAM At(const RECT& rc) { return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }

    HWND m_hParent = NULL;
};

const COLORREF kPalette[10] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3), RGB(4, 5, 6),
                               RGB(7, 8, 9),   RGB(10, 11, 12), RGB(13, 14, 15), RGB(16, 17, 18), RGB(19, 20, 21)};

TEST_F(ColorPopupTest, ClickOnAColourPostsItAndCloses)
{
    CMyXTColorPopup* pPopup = new CMyXTColorPopup(TRUE, 0);
    RECT rc = {20, 30, 80, 50};
    // 77 is the caller's own value, which comes back as lParam of the result.
    ASSERT_TRUE(pPopup->Create(rc, m_hParent, 10, kPalette, RGB(0, 0, 255), 77));
    // The handle is kept because pPopup is no longer valid after the click.
    HWND hPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hPopup));
    RECT rcWnd;
    ::GetWindowRect(hPopup, &rcWnd);
    EXPECT_EQ(rcWnd.left, 20);
    EXPECT_EQ(rcWnd.top, 50);  // under the rectangle

    // Two rows of eight cells; the second row's second cell is colour 9.
    RECT rcCell = pPopup->GetCellRect(9);
    EXPECT_GT(rcCell.top, pPopup->GetCellRect(0).top);
    ::SendMessageA(hPopup, WM_LBUTTONUP, 0, At(rcCell));
    EXPECT_FALSE(::IsWindow(hPopup));  // closed and deleted itself
    std::vector<Posted> posted = Drain();
    // Exactly one message: closing after a choice must not add a cancel.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, (UINT)OVUI_COLOR_CHOSEN);
    // This is kPalette[9], the last of the ten colours.
    EXPECT_EQ(posted[0].wParam, (WPARAM)RGB(19, 20, 21));
    EXPECT_EQ(posted[0].lParam, 77);
}

TEST_F(ColorPopupTest, EscapeOrAClickBesideTheCellsCancelsOnce)
{
    RECT rc = {0, 0, 10, 10};
    // Way 0 is the Escape key; way 1 is a click at (1, 1), in the margin outside the cells.
    for (int nWay = 0; nWay < 2; ++nWay)
    {
        CMyXTColorPopup* pPopup = new CMyXTColorPopup(TRUE, 0);
        ASSERT_TRUE(pPopup->Create(rc, m_hParent, 3, kPalette, 0, 0));
        HWND hPopup = pPopup->GetSafeHwnd();
        if (nWay == 0)
            ::SendMessageA(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            ::SendMessageA(hPopup, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        EXPECT_FALSE(::IsWindow(hPopup));
        std::vector<Posted> posted = Drain();
        // A popup that reported both the cancel and its closing would give two.
        ASSERT_EQ(posted.size(), 1u) << nWay;
        EXPECT_EQ(posted[0].msg, (UINT)OVUI_COLOR_CANCELLED);
    }
}

TEST_F(ColorPopupTest, PaintsThePalette)
{
    // FALSE keeps the popup from deleting itself, which a stack object must not do.
    CMyXTColorPopup popup(FALSE, 0);
    RECT rc = {0, 0, 10, 10};
    ASSERT_TRUE(popup.Create(rc, m_hParent, 10, kPalette, 0, 0));
    // A popup that already has its window refuses a second Create.
    EXPECT_FALSE(popup.Create(rc, m_hParent, 10, kPalette, 0, 0));  // once
    HDC hScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hScreen);
    // The bitmap must be large enough to hold the cells that are read back; WM_PRINTCLIENT then
    // draws into it without the popup having to be visible on the screen.
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, 200, 100);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::SendMessageA(popup.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    for (int i : {0, 1, 2})
    {
        RECT rcCell = popup.GetCellRect(i);
        // The centre of a cell shows its plain colour, clear of any frame around it.
        EXPECT_EQ(::GetPixel(hdc, (rcCell.left + rcCell.right) / 2, (rcCell.top + rcCell.bottom) / 2), kPalette[i]);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    // A palette of no colours is refused.
    EXPECT_FALSE(CMyXTColorPopup(FALSE, 0).Create(rc, m_hParent, 0, kPalette, 0, 0));
}

} // namespace
