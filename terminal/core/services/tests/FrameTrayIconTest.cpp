// The tray icon's screen rectangle, found among the buttons of a notification area made here
// (a top-level window of a test class, its "TrayNotifyWnd" and a real button bar).
#include "FrameTrayIcon.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "TestTray.h"

namespace {

// Checks how CFrameTrayIcon finds an icon's button and which rectangle it falls back to. The
// fixture builds a tray with three buttons, and the search is pointed at it by window class name,
// so the desktop's real tray plays no part. A button is matched by owner window and icon id
// together. When the icon is hidden or absent the bar's rectangle is given, then the notification
// window's if there is no bar, and a screen corner if there is no tray.
class FrameTrayIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hOwnerA = CTestTray::MakeWindow("Static", NULL, WS_POPUP, 0, 0, 1, 1);
        m_hOwnerB = CTestTray::MakeWindow("Static", NULL, WS_POPUP, 0, 0, 1, 1);
        // The records stand in the same order as the tray's buttons, so one index serves for both.
        m_records[0] = {m_hOwnerA, 1};
        m_records[1] = {m_hOwnerB, 7};
        m_records[2] = {m_hOwnerB, 9};   // hidden by the system
        m_tray.reset(new CTestTray({{m_hOwnerA, 1, false}, {m_hOwnerB, 7, false}, {m_hOwnerB, 9, true}}));
        m_class = m_tray->GetClass();
        m_hTray = m_tray->GetTray();
        m_hNotify = m_tray->GetNotify();
        m_hBar = m_tray->GetBar();
        ASSERT_NE(nullptr, m_hBar);
    }
    void TearDown() override
    {
        // The tray goes first, while the owner windows its buttons name still exist.
        m_tray.reset();
        DestroyWindow(m_hOwnerA);
        DestroyWindow(m_hOwnerB);
    }

    CRect ScreenRectOfButton(int nIndex)
    {
        return m_tray->ButtonRect(nIndex);
    }

    std::unique_ptr<CTestTray> m_tray;
    std::string m_class;
    HWND m_hTray = NULL, m_hNotify = NULL, m_hBar = NULL, m_hOwnerA = NULL, m_hOwnerB = NULL;
    CTestTray::IconRecord m_records[3];
};

TEST_F(FrameTrayIconTest, TheIconsButtonGivesItsScreenRectangle)
{
    EXPECT_EQ(m_hBar, CFrameTrayIcon::FindTrayToolbar(m_class.c_str()));
    for (int i = 0; i < 2; i++)
    {
        CRect rect;
        ASSERT_TRUE(CFrameTrayIcon::FindTrayIconRect(m_records[i].hOwner, m_records[i].nIconId, rect, m_class.c_str()));
        CRect expected = ScreenRectOfButton(i);
        EXPECT_EQ(expected, rect);
        EXPECT_EQ(24, rect.Width());
        // Inside the bar at (300 + 100 + 10, 500 + 2 + 4) on the screen.
        CRect bar;
        GetWindowRect(m_hBar, &bar);
        EXPECT_EQ(CPoint(410, 506), bar.TopLeft());
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(bar, rect));
        // The intersection equals the rectangle only if the button lies wholly inside the bar.
        EXPECT_EQ(rect, inside);
    }
}

TEST_F(FrameTrayIconTest, AHiddenOrMissingIconGivesFalseWithTheBarsRectangle)
{
    CRect bar;
    GetWindowRect(m_hBar, &bar);
    struct
    {
        const char* pszWhat;
        HWND hOwner;
        // Id 7 exists but belongs to owner B, and id 1 exists but belongs to owner A, so a match
        // on only half of the pair would wrongly succeed.
        UINT nId;
    } cases[] = {{"hidden", m_hOwnerB, 9}, {"other id", m_hOwnerA, 7}, {"other owner", m_hTray, 1}};
    for (const auto& c : cases)
    {
        // Filled with odd values to show that the call overwrites the rectangle even though it
        // returns FALSE.
        CRect rect(1, 2, 3, 4);
        EXPECT_FALSE(CFrameTrayIcon::FindTrayIconRect(c.hOwner, c.nId, rect, m_class.c_str())) << c.pszWhat;
        EXPECT_EQ(bar, rect) << c.pszWhat;
    }
    EXPECT_EQ(bar, CFrameTrayIcon::GetTrayFallbackRect(m_class.c_str()));

    // Without its button bar the notification window stands for it.
    DestroyWindow(m_hBar);
    EXPECT_EQ(m_hNotify, CFrameTrayIcon::FindTrayToolbar(m_class.c_str()));
    CRect notify;
    GetWindowRect(m_hNotify, &notify);
    EXPECT_EQ(notify, CFrameTrayIcon::GetTrayFallbackRect(m_class.c_str()));
}

TEST(FrameTrayIcon, WithoutATrayTheFallbackIsTheScreensLowerRightCorner)
{
    const char* kNone = "OvkNoSuchTrayWnd";
    EXPECT_EQ(nullptr, CFrameTrayIcon::FindTrayToolbar(kNone));
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // On a 1920 by 1080 screen this is (1880, 1060) to (1920, 1080).
    EXPECT_EQ(CRect(cx - 40, cy - 20, cx, cy), CFrameTrayIcon::GetTrayFallbackRect(kNone));
    // The tray cannot be reached: the rectangle stays as it was.
    CRect rect(1, 2, 3, 4);
    // Unlike a hidden icon, a missing tray writes nothing to the rectangle, so a caller has to ask
    // for the fallback itself.
    EXPECT_FALSE(CFrameTrayIcon::FindTrayIconRect(GetDesktopWindow(), 1, rect, kNone));
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);
}

TEST(FrameTrayIcon, AnIconTheTrayLacksGivesFalse)
{
    CFrameTrayIcon icon;
    CRect rect;
    EXPECT_FALSE(icon.GetIconRect(rect));     // no window yet
    ASSERT_TRUE(icon.CreateEx(0, AfxRegisterWndClass(0), "OvkTrayTest", WS_POPUP, CRect(0, 0, 0, 0), NULL, 0));
    EXPECT_FALSE(icon.GetIconRect(rect));     // never added to the tray
    icon.DestroyWindow();
}

}  // namespace

namespace {

TEST(FrameTrayIcon, TheIconFindsItsButtonInTheTrayOfTheClassItIsGiven)
{
    CFrameTrayIcon icon;
    ASSERT_TRUE(icon.CreateEx(0, AfxRegisterWndClass(0), "OvkTrayTest", WS_POPUP, CRect(0, 0, 0, 0), NULL, 0));
    HWND hOther = CTestTray::MakeWindow("Static", NULL, WS_POPUP, 0, 0, 1, 1);
    {
        // Both buttons carry the same id and differ only in their owner. The icon's own is the
        // second, so a search by id alone would return the wrong one.
        CTestTray tray({{hOther, icon.GetNotifyId(), false}, {icon.GetSafeHwnd(), icon.GetNotifyId(), false}});
        icon.SetTrayClass(tray.GetClass());
        CRect rect;
        ASSERT_TRUE(icon.GetIconRect(rect));
        EXPECT_EQ(CRect(tray.ButtonRect(1)), rect);
    }
    {
        // The same tray with the icon hidden: FALSE with the bar's rectangle.
        CTestTray tray({{icon.GetSafeHwnd(), icon.GetNotifyId(), true}});
        // The class set on the icon in the block above still applies, and the first tray is
        // already gone, so the search can only reach this one.
        CRect rect;
        EXPECT_FALSE(icon.GetIconRect(rect));
        CRect bar;
        GetWindowRect(tray.GetBar(), &bar);
        EXPECT_EQ(bar, rect);
    }
    ::DestroyWindow(hOther);
    icon.DestroyWindow();
}

}  // namespace
