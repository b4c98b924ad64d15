// The tray icon's screen rectangle, found among the buttons of a notification area made here
// (a top-level window of a test class, its "TrayNotifyWnd" and a real button bar).
#include "FrameTrayIcon.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

std::string TrayClassName()
{
    return "OvkTestTray" + std::to_string(GetCurrentProcessId());
}

HWND MakeWindow(const char* pszClass, HWND hParent, DWORD dwStyle, int x, int y, int cx, int cy)
{
    WNDCLASSA wc = {};
    if (!GetClassInfoA(GetModuleHandleA(NULL), pszClass, &wc))
    {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = pszClass;
        RegisterClassA(&wc);
    }
    return CreateWindowExA(0, pszClass, "", dwStyle, x, y, cx, cy, hParent, NULL, GetModuleHandleA(NULL), NULL);
}

// What the shell keeps per icon button: owner window and icon id.
struct IconRecord
{
    HWND hOwner;
    UINT nIconId;
};

class FrameTrayIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        m_class = TrayClassName();
        m_hTray = MakeWindow(m_class.c_str(), NULL, WS_POPUP, 300, 500, 400, 40);
        m_hNotify = MakeWindow("TrayNotifyWnd", m_hTray, WS_CHILD | WS_VISIBLE, 100, 2, 280, 36);
        m_hBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                 CCS_NODIVIDER | TBSTYLE_FLAT, 10, 4, 200, 28, m_hNotify, NULL, GetModuleHandleA(NULL), NULL);
        ASSERT_NE(nullptr, m_hBar);
        m_hOwnerA = MakeWindow("Static", NULL, WS_POPUP, 0, 0, 1, 1);
        m_hOwnerB = MakeWindow("Static", NULL, WS_POPUP, 0, 0, 1, 1);
        m_records[0] = {m_hOwnerA, 1};
        m_records[1] = {m_hOwnerB, 7};
        m_records[2] = {m_hOwnerB, 9};   // hidden by the system
        SendMessageA(m_hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageA(m_hBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(24, 24));
        TBBUTTON buttons[3] = {};
        for (int i = 0; i < 3; i++)
        {
            buttons[i].iBitmap = I_IMAGENONE;
            buttons[i].idCommand = 100 + i;
            buttons[i].fsState = TBSTATE_ENABLED | (i == 2 ? TBSTATE_HIDDEN : 0);
            buttons[i].fsStyle = BTNS_BUTTON;
            buttons[i].dwData = (DWORD_PTR)&m_records[i];
        }
        ASSERT_TRUE(SendMessageA(m_hBar, TB_ADDBUTTONS, 3, (LPARAM)buttons));
    }
    void TearDown() override
    {
        DestroyWindow(m_hTray);
        DestroyWindow(m_hOwnerA);
        DestroyWindow(m_hOwnerB);
    }

    CRect ScreenRectOfButton(int nIndex)
    {
        RECT rc = {};
        SendMessageA(m_hBar, TB_GETITEMRECT, nIndex, (LPARAM)&rc);
        MapWindowPoints(m_hBar, NULL, (LPPOINT)&rc, 2);
        return rc;
    }

    std::string m_class;
    HWND m_hTray = NULL, m_hNotify = NULL, m_hBar = NULL, m_hOwnerA = NULL, m_hOwnerB = NULL;
    IconRecord m_records[3];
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
        UINT nId;
    } cases[] = {{"hidden", m_hOwnerB, 9}, {"other id", m_hOwnerA, 7}, {"other owner", m_hTray, 1}};
    for (const auto& c : cases)
    {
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
    EXPECT_EQ(CRect(cx - 40, cy - 20, cx, cy), CFrameTrayIcon::GetTrayFallbackRect(kNone));
    // The tray cannot be reached: the rectangle stays as it was.
    CRect rect(1, 2, 3, 4);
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
