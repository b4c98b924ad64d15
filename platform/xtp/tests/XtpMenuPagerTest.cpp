// The kit's menu list (icon items drawn by the list, the choice told to the parent) and the pager
// that gives its child the scroll area asked for.
#include <gtest/gtest.h>

#include <XTMenuListBox.h>
#include <XTPagerCtrl.h>

#include <vector>

#include "DibCanvas.h"

namespace {

class CRecordingHost : public CWnd
{
public:
    std::vector<std::pair<UINT, UINT>> commands;   // id, code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

class XtpMenuPagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), NULL, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    CRecordingHost m_host;
};

TEST_F(XtpMenuPagerTest, MenuListDrawsIconItemsAndTellsTheChoice)
{
    CXTMenuListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 200), &m_host, 6641));
    list.SetTheme(2);
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    EXPECT_EQ(list.AddMenuItem(hIcon, "交易所"), 0);
    EXPECT_EQ(list.AddMenuItem((UINT)0, "新聞"), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemIcon(0), hIcon);
    EXPECT_EQ(list.GetItemIcon(1), (HICON)NULL);
    const int cyItem = 2 * ::GetSystemMetrics(SM_CYICON);
    EXPECT_EQ((int)list.SendMessage(LB_GETITEMHEIGHT, 0, 0), cyItem);

    // Drawn by the list: the theme's face, then the caption under the icon.
    CDibCanvas canvas(120, cyItem);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = 6641;
    draw.itemID = 1;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = list.m_hWnd;
    draw.hDC = canvas.Hdc();
    draw.rcItem = {0, 0, 120, cyItem};
    m_host.SendMessage(WM_DRAWITEM, 6641, (LPARAM)&draw);
    EXPECT_EQ(canvas.Pixel(2, 2), ::GetSysColor(COLOR_WINDOW));
    int nText = 0;
    for (int y = 0; y < cyItem; y++)
        for (int x = 0; x < 120; x++)
            nText += canvas.Pixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
    EXPECT_GT(nText, 0);
    list.SetTheme(0);
    m_host.SendMessage(WM_DRAWITEM, 6641, (LPARAM)&draw);
    EXPECT_EQ(canvas.Pixel(2, 2), ::GetSysColor(COLOR_3DSHADOW));

    // A click on the second item is told to the parent.
    m_host.commands.clear();
    const CPoint pt(60, cyItem + cyItem / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(list.GetCurSel(), 1);
    bool bSelChange = false;
    for (const auto& c : m_host.commands)
        bSelChange = bSelChange || (c.first == 6641 && c.second == LBN_SELCHANGE);
    EXPECT_TRUE(bSelChange);
}

TEST_F(XtpMenuPagerTest, PagerGivesItsChildTheScrollArea)
{
    CXTPagerCtrl pager;
    ASSERT_TRUE(pager.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &m_host, 6682));
    CWnd child;
    ASSERT_TRUE(child.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &pager, 1));
    pager.SetScrollArea(0, 400);
    pager.SetChild(child.m_hWnd);
    pager.RecalcSize();
    EXPECT_EQ(pager.GetChild(), child.m_hWnd);
    CRect rc;
    child.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 400);
    pager.SetButtonSize(15);
    EXPECT_EQ(pager.GetButtonSize(), 15);
    pager.SetPos(50);
    EXPECT_EQ(pager.GetPos(), 50);
    pager.SetScrollArea(0, 700);
    child.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 700);
}

} // namespace
