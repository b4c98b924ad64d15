#include "OVTabCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "DibCanvas.h"

namespace {

std::vector<std::pair<WPARAM, LPARAM>> g_commands;

LRESULT CALLBACK ParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
    {
        g_commands.push_back({wParam, lParam});
        return 0;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}


const COVTabCtrl::Colors kColors = {RGB(10, 20, 30),  RGB(40, 50, 60),   RGB(70, 80, 90),  RGB(100, 110, 120),
                                    RGB(130, 140, 150), RGB(160, 170, 180), RGB(190, 200, 210)};

class OVTabCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = "OVTabTestParent";
        ::RegisterClassA(&wc);
        m_hParent = ::CreateWindowExA(0, "OVTabTestParent", "", WS_POPUP, 0, 0, 400, 60, NULL, NULL,
                                      ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hParent, (HWND)NULL);
        ASSERT_TRUE(m_tabs.Create(m_hParent, {0, 0, 300, 20}, 9115));
        m_tabs.SetColors(kColors);
        m_tabs.AddTab("ABC", 3);
        m_tabs.AddTab("DEFGH", 5);
        m_tabs.AddTab("IJ", 12);
        g_commands.clear();
    }
    void TearDown() override
    {
        m_tabs.DestroyWindow();
        ::DestroyWindow(m_hParent);
    }
    void Click(const RECT& rc)
    {
        ::SendMessageA(m_tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        ::SendMessageA(m_tabs.GetSafeHwnd(), WM_LBUTTONUP, 0,
                       MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    }

    HWND m_hParent = NULL;
    COVTabCtrl m_tabs;
};

TEST_F(OVTabCtrlTest, HoldsTabsInOrder)
{
    EXPECT_EQ(3, m_tabs.GetTabCount());
    EXPECT_EQ(0, m_tabs.GetCurSel());
    EXPECT_EQ("DEFGH", m_tabs.GetTabText(1));
    EXPECT_EQ(12u, m_tabs.GetTabData(2));
    EXPECT_EQ(0u, m_tabs.GetTabData(3));
    EXPECT_EQ(1, m_tabs.FindTab(5));
    EXPECT_EQ(-1, m_tabs.FindTab(4));
    // Tabs sit side by side from the left, each wider than its text.
    const RECT rc0 = m_tabs.GetTabRect(0), rc1 = m_tabs.GetTabRect(1);
    EXPECT_EQ(0, rc0.left);
    EXPECT_EQ(rc0.right, rc1.left);
    EXPECT_GT(rc1.right - rc1.left, rc0.right - rc0.left);
    EXPECT_EQ(20, rc0.bottom);

    EXPECT_TRUE(m_tabs.SetCurSel(2));
    EXPECT_FALSE(m_tabs.SetCurSel(3));
    EXPECT_FALSE(m_tabs.SetCurSel(-1));
    EXPECT_EQ(2, m_tabs.GetCurSel());
    EXPECT_TRUE(g_commands.empty()) << "selecting in code sends nothing";

    m_tabs.DeleteAllTabs();
    EXPECT_EQ(0, m_tabs.GetTabCount());
    EXPECT_EQ(-1, m_tabs.GetCurSel());
}

TEST_F(OVTabCtrlTest, ClickOnAnotherTabSelectsItAndNotifiesTheParent)
{
    Click(m_tabs.GetTabRect(1));
    EXPECT_EQ(1, m_tabs.GetCurSel());
    ASSERT_EQ(1u, g_commands.size());
    EXPECT_EQ(MAKEWPARAM(9115, OVTAB_SELCHANGE), g_commands[0].first);
    EXPECT_EQ((LPARAM)m_tabs.GetSafeHwnd(), g_commands[0].second);

    // The selected tab again, or empty space past the last tab: nothing.
    Click(m_tabs.GetTabRect(1));
    Click({280, 0, 290, 20});
    EXPECT_EQ(1u, g_commands.size());
    EXPECT_EQ(1, m_tabs.GetCurSel());
}

TEST_F(OVTabCtrlTest, RotateButtonSendsCodeSevenAndShowsTheMark)
{
    RECT rcRotate = m_tabs.GetRotateRect();
    EXPECT_EQ(rcRotate.left, rcRotate.right) << "hidden at first";
    m_tabs.ShowRotateButton(TRUE);
    rcRotate = m_tabs.GetRotateRect();
    EXPECT_EQ(280, rcRotate.left);
    EXPECT_EQ(300, rcRotate.right);

    Click(rcRotate);
    ASSERT_EQ(1u, g_commands.size());
    EXPECT_EQ(MAKEWPARAM(9115, OVTAB_ROTATE), g_commands[0].first);
    EXPECT_EQ(0, m_tabs.GetCurSel());
    EXPECT_FALSE(m_tabs.GetRotateMark()) << "the owner sets the mark";

    CDibCanvas off(300, 20);
    ::SendMessageA(m_tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)off.Hdc(), PRF_CLIENT);
    EXPECT_EQ(0, off.Count(rcRotate, kColors.clrMark));
    m_tabs.SetRotateMark(TRUE);
    CDibCanvas on(300, 20);
    ::SendMessageA(m_tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)on.Hdc(), PRF_CLIENT);
    EXPECT_EQ(kColors.clrMark, on.Pixel(290, 10));
    EXPECT_EQ(kColors.clrBorder, on.Pixel(280, 10));
    EXPECT_EQ(0, on.Count({0, 0, 280, 20}, kColors.clrMark));
}

TEST_F(OVTabCtrlTest, PaintsTheSelectedTabInItsColours)
{
    m_tabs.SetCurSel(1);
    CDibCanvas canvas(300, 20);
    ::SendMessageA(m_tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    const RECT rc0 = m_tabs.GetTabRect(0), rc1 = m_tabs.GetTabRect(1), rc2 = m_tabs.GetTabRect(2);
    // Fill, border and text of each tab.
    EXPECT_EQ(kColors.clrTab, canvas.Pixel(rc0.left + 2, 2));
    EXPECT_EQ(kColors.clrSelTab, canvas.Pixel(rc1.left + 2, 2));
    EXPECT_EQ(kColors.clrTab, canvas.Pixel(rc2.left + 2, 2));
    EXPECT_EQ(kColors.clrBorder, canvas.Pixel(rc1.left, 10));
    EXPECT_GT(canvas.Count(rc1, kColors.clrSelText), 0);
    EXPECT_EQ(0, canvas.Count(rc1, kColors.clrText));
    EXPECT_GT(canvas.Count(rc0, kColors.clrText), 0);
    EXPECT_EQ(0, canvas.Count(rc0, kColors.clrSelText));
    // The strip behind and past the tabs.
    EXPECT_EQ(kColors.clrBack, canvas.Pixel(295, 10));
    EXPECT_EQ(0, canvas.Count({rc2.right, 0, 300, 20}, kColors.clrTab));
}

} // namespace
