/*
 * Drives the tab strip through a real window and checks it from three sides: the values its
 * getters return, the WM_COMMAND messages its parent receives, and the pixels it paints. The
 * fixture builds a parent and a strip with three tabs for each test, and the parent's window
 * procedure appends commands to a list the tests read. Mouse, print and notify messages are sent
 * straight to the strip, so results can be checked as soon as the call returns. Tests about
 * scrolling, tooltips or replaced drawing create a second strip of a derived class under the same
 * parent and destroy it themselves.
 */
#include "OVTabCtrl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "DibCanvas.h"

namespace {

// Commands in order of arrival, as wParam and lParam. It stands outside the fixture because the
// window procedure is a plain callback with no pointer to the test object, so it outlives a test
// and must be cleared before counting.
std::vector<std::pair<WPARAM, LPARAM>> g_commands;

// No test here pumps messages, so a command reaches this list only if the strip sends it directly;
// a posted one would stay in the queue and the counts would fail.
LRESULT CALLBACK ParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
    {
        g_commands.push_back({wParam, lParam});
        return 0;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}


// The seven colours all differ, so the value of one pixel tells which part of the strip painted
// it.
const COVTabCtrl::Colors kColors = {RGB(10, 20, 30),  RGB(40, 50, 60),   RGB(70, 80, 90),  RGB(100, 110, 120),
                                    RGB(130, 140, 150), RGB(160, 170, 180), RGB(190, 200, 210)};

class OVTabCtrlTest : public testing::Test
{
protected:
    // The ASSERT checks matter here: when one fails in SetUp, gtest skips the test body but still
    // runs TearDown.
    void SetUp() override
    {
        // The class is registered again for every test. Once it exists in the process the later
        // calls fail, which is harmless because the window is created by class name and finds the
        // first registration.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = "OVTabTestParent";
        ::RegisterClassA(&wc);
        // Without WS_VISIBLE the parent stays hidden, so the tests read pixels by printing the
        // strip into a bitmap and not from the screen.
        m_hParent = ::CreateWindowExA(0, "OVTabTestParent", "", WS_POPUP, 0, 0, 400, 60, NULL, NULL,
                                      ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hParent, (HWND)NULL);
        ASSERT_TRUE(m_tabs.Create(m_hParent, {0, 0, 300, 20}, 9115));
        m_tabs.SetColors(kColors);
        m_tabs.AddTab("ABC", 3);
        m_tabs.AddTab("DEFGH", 5);
        m_tabs.AddTab("IJ", 12);
        // Cleared last, so that a command sent while the tabs were being added could not count
        // towards a test.
        g_commands.clear();
    }
    void TearDown() override
    {
        // The strip is a child window and goes first; destroying the parent would otherwise take
        // the strip's window with it.
        m_tabs.DestroyWindow();
        ::DestroyWindow(m_hParent);
    }
    // Presses and releases at the middle of the rectangle: {280, 0, 290, 20} gives (285, 10). An
    // empty rectangle would still click, at its corner.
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
    // Index 3 is one past the last tab and yields 0 instead of failing, so a stored 0 cannot be
    // told from a bad index by this call alone.
    EXPECT_EQ(0u, m_tabs.GetTabData(3));
    // The search goes by the data value and returns the index: 5 was stored with the second tab,
    // and no tab holds 4.
    EXPECT_EQ(1, m_tabs.FindTab(5));
    EXPECT_EQ(-1, m_tabs.FindTab(4));
    // Tabs sit side by side from the left, each wider than its text.
    const RECT rc0 = m_tabs.GetTabRect(0), rc1 = m_tabs.GetTabRect(1);
    EXPECT_EQ(0, rc0.left);
    EXPECT_EQ(rc0.right, rc1.left);
    // Five letters against three: the width follows the text.
    EXPECT_GT(rc1.right - rc1.left, rc0.right - rc0.left);
    EXPECT_EQ(20, rc0.bottom);

    EXPECT_TRUE(m_tabs.SetCurSel(2));
    EXPECT_FALSE(m_tabs.SetCurSel(3));
    EXPECT_FALSE(m_tabs.SetCurSel(-1));
    // The two refused calls left the selection where the valid one had put it.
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
    // The usual WM_COMMAND layout: control ID in the low word, notification code in the high word,
    // and the control's window in lParam.
    EXPECT_EQ(MAKEWPARAM(9115, OVTAB_SELCHANGE), g_commands[0].first);
    EXPECT_EQ((LPARAM)m_tabs.GetSafeHwnd(), g_commands[0].second);

    // The selected tab again, or empty space past the last tab: nothing.
    Click(m_tabs.GetTabRect(1));
    // The point (285, 10) is inside the 300 wide strip but right of its three short tabs.
    Click({280, 0, 290, 20});
    EXPECT_EQ(1u, g_commands.size());
    EXPECT_EQ(1, m_tabs.GetCurSel());
}

TEST_F(OVTabCtrlTest, RotateButtonSendsCodeSevenAndShowsTheMark)
{
    RECT rcRotate = m_tabs.GetRotateRect();
    // A hidden button has a rectangle of zero width, which callers can test for.
    EXPECT_EQ(rcRotate.left, rcRotate.right) << "hidden at first";
    m_tabs.ShowRotateButton(TRUE);
    rcRotate = m_tabs.GetRotateRect();
    // The button is as wide as the strip is high and sits at the right end: 300 - 20 = 280.
    EXPECT_EQ(280, rcRotate.left);
    EXPECT_EQ(300, rcRotate.right);

    Click(rcRotate);
    ASSERT_EQ(1u, g_commands.size());
    EXPECT_EQ(MAKEWPARAM(9115, OVTAB_ROTATE), g_commands[0].first);
    // The button lies in the strip's client area but counts as no tab, so pressing it must leave
    // the selection alone.
    EXPECT_EQ(0, m_tabs.GetCurSel());
    EXPECT_FALSE(m_tabs.GetRotateMark()) << "the owner sets the mark";

    // WM_PRINTCLIENT makes the strip paint into the given DC. Two canvases are used so that the
    // second print starts without the pixels of the first.
    CDibCanvas off(300, 20);
    ::SendMessageA(m_tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)off.Hdc(), PRF_CLIENT);
    EXPECT_EQ(0, off.Count(rcRotate, kColors.clrMark));
    m_tabs.SetRotateMark(TRUE);
    CDibCanvas on(300, 20);
    ::SendMessageA(m_tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)on.Hdc(), PRF_CLIENT);
    // (290, 10) is the centre of the button's 280..300 by 0..20 square, and x = 280 is its left
    // border column.
    EXPECT_EQ(kColors.clrMark, on.Pixel(290, 10));
    EXPECT_EQ(kColors.clrBorder, on.Pixel(280, 10));
    EXPECT_EQ(0, on.Count({0, 0, 280, 20}, kColors.clrMark));
}

TEST_F(OVTabCtrlTest, PaintsTheSelectedTabInItsColours)
{
    m_tabs.SetCurSel(1);
    CDibCanvas canvas(300, 20);
    ::SendMessageA(m_tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    // The fill is sampled two pixels in from a tab's top left corner, clear of both the border and
    // the letters.
    const RECT rc0 = m_tabs.GetTabRect(0), rc1 = m_tabs.GetTabRect(1), rc2 = m_tabs.GetTabRect(2);
    // Fill, border and text of each tab.
    EXPECT_EQ(kColors.clrTab, canvas.Pixel(rc0.left + 2, 2));
    EXPECT_EQ(kColors.clrSelTab, canvas.Pixel(rc1.left + 2, 2));
    EXPECT_EQ(kColors.clrTab, canvas.Pixel(rc2.left + 2, 2));
    EXPECT_EQ(kColors.clrBorder, canvas.Pixel(rc1.left, 10));
    // Where the letters fall depends on the font, so text is checked by counting pixels of its
    // exact colour over the whole tab.
    EXPECT_GT(canvas.Count(rc1, kColors.clrSelText), 0);
    EXPECT_EQ(0, canvas.Count(rc1, kColors.clrText));
    EXPECT_GT(canvas.Count(rc0, kColors.clrText), 0);
    EXPECT_EQ(0, canvas.Count(rc0, kColors.clrSelText));
    // The strip behind and past the tabs.
    EXPECT_EQ(kColors.clrBack, canvas.Pixel(295, 10));
    EXPECT_EQ(0, canvas.Count({rc2.right, 0, 300, 20}, kColors.clrTab));
}

// Starts from ABC, DEFGH, IJ with index 1 selected. An insertion at or before the selected tab
// must raise the selected index by one, or the selection would jump to another tab without anyone
// being told.
TEST_F(OVTabCtrlTest, InsertsTabsAtAnIndexKeepingTheSelectedTab)
{
    m_tabs.SetCurSel(1); // "DEFGH"
    struct Case
    {
        int nIndex;
        int nExpected;
    };
    // Before the selection, at the end, past the end and negative (both append).
    const Case cases[] = {{0, 0}, {4, 4}, {99, 5}, {-1, 6}};
    // The cases build on each other. With three tabs, 0 puts N in front; with four, 4 is the end;
    // with five, 99 becomes 5; with six, -1 becomes 6. Reordering the table changes the expected
    // values.
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, m_tabs.InsertTab(c.nIndex, "N", 100 + c.nIndex)) << c.nIndex;
    ASSERT_EQ(7, m_tabs.GetTabCount());
    EXPECT_EQ("N", m_tabs.GetTabText(0));
    EXPECT_EQ("ABC", m_tabs.GetTabText(1));
    EXPECT_EQ(2, m_tabs.GetCurSel()) << "the selected tab moved with its text";
    EXPECT_EQ("DEFGH", m_tabs.GetTabText(m_tabs.GetCurSel()));
    EXPECT_TRUE(g_commands.empty());

    m_tabs.RemoveAllTabs();
    EXPECT_EQ(0, m_tabs.GetTabCount());
    EXPECT_EQ(-1, m_tabs.GetCurSel());
    // The index 5 is clamped as well: the strip is empty, so the tab lands at 0.
    EXPECT_EQ(0, m_tabs.InsertTab(5, "Only", 1));
    EXPECT_EQ(0, m_tabs.GetCurSel()) << "the first tab of an empty strip is selected";
}

TEST_F(OVTabCtrlTest, SelectingWithNotifySendsTheChangeOnlyWhenItChanges)
{
    EXPECT_TRUE(m_tabs.SetCurSel(2, 1));
    ASSERT_EQ(1u, g_commands.size());
    EXPECT_EQ(MAKEWPARAM(9115, OVTAB_SELCHANGE), g_commands[0].first);
    // The result says whether the index is valid, not whether the selection moved: choosing tab 2
    // again returns TRUE but sends nothing.
    EXPECT_TRUE(m_tabs.SetCurSel(2, 1));
    // This does change the selection, but the 0 as second argument keeps it silent, so the count
    // below stays at one.
    EXPECT_TRUE(m_tabs.SetCurSel(0, 0));
    EXPECT_FALSE(m_tabs.SetCurSel(7, 1));
    EXPECT_EQ(1u, g_commands.size());
    EXPECT_EQ(0, m_tabs.GetCurSel());
}

// A strip whose tooltip and menu texts are its own.
class CNamedTabs : public COVTabCtrl
{
public:
    // For a bad index the answer is FALSE and the text is left as it was, so the caller must look
    // at the result before using it.
    BOOL GetToolTipText(int nIndex, std::string& text) const override
    {
        if (nIndex < 0 || nIndex >= GetTabCount())
            return FALSE;
        text = "tip " + GetTabText(nIndex);
        return TRUE;
    }
    BOOL GetMenuText(int nIndex, std::string& text) const override
    {
        if (nIndex < 0 || nIndex >= GetTabCount())
            return FALSE;
        text = "menu " + GetTabText(nIndex);
        return TRUE;
    }
    // Counts how often the base calls the virtual layout step.
    int m_nLayouts = 0;
    void RecalcLayout() override
    {
        ++m_nLayouts;
        // The base still has to do the real layout; without this call the tab rectangles and the
        // scrolling state would not be worked out.
        COVTabCtrl::RecalcLayout();
    }
};

// Reads by position, not by command ID. The buffer starts zeroed, so a failed read gives an empty
// string, and a text over 63 characters is cut.
std::string MenuItemText(HMENU hMenu, int nPos)
{
    char text[64] = {};
    ::GetMenuStringA(hMenu, nPos, text, sizeof(text), MF_BYPOSITION);
    return text;
}

TEST_F(OVTabCtrlTest, TabsThatDoNotFitScrollAndTheListButtonOffersEveryTab)
{
    CNamedTabs tabs;
    // ID 9116 differs from the fixture strip's 9115, so a recorded command shows which strip sent
    // it.
    ASSERT_TRUE(tabs.Create(m_hParent, {0, 0, 100, 20}, 9116));
    tabs.ShowRotateButton(TRUE);
    for (const char* text : {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"})
        tabs.InsertTab(tabs.GetTabCount(), text, 0);
    EXPECT_GE(tabs.m_nLayouts, 5) << "inserting lays the tabs out";
    ASSERT_TRUE(tabs.IsScrolling());
    // List button left of the rotate button, both one client height wide.
    const RECT rcList = tabs.GetListRect();
    // Counted from the right edge: 100 - 20 = 80 for the rotate button, 80 - 20 = 60 for the list
    // button, which leaves 0..60 for tabs.
    EXPECT_EQ(60, rcList.left);
    EXPECT_EQ(80, rcList.right);
    EXPECT_EQ(80, tabs.GetRotateRect().left);

    // Selecting the last tab scrolls it into the area left of the buttons.
    tabs.SetCurSel(4, 0);
    EXPECT_GT(tabs.GetFirstVisibleTab(), 0);
    EXPECT_LE(tabs.GetTabRect(4).right, 60);
    EXPECT_GE(tabs.GetTabRect(4).left, 0);
    // Tab rectangles are in client coordinates after scrolling, so the middle of one can be passed
    // to HitTest as it is.
    POINT pt = {(tabs.GetTabRect(4).left + tabs.GetTabRect(4).right) / 2, 10};
    EXPECT_EQ(4, tabs.HitTest(pt));
    EXPECT_EQ(-1, tabs.HitTest({65, 10})) << "the list button is no tab";
    tabs.SetCurSel(0, 0);
    EXPECT_EQ(0, tabs.GetFirstVisibleTab());

    // The menu lists every tab with its menu text, the selected one checked; a choice selects and notifies.
    HMENU hMenu = tabs.BuildTabMenu();
    // The count is asserted before items are read by position. The caller owns the menu and
    // destroys it below.
    ASSERT_EQ(5, ::GetMenuItemCount(hMenu));
    EXPECT_EQ("menu AAAA", MenuItemText(hMenu, 0));
    EXPECT_EQ("menu EEEE", MenuItemText(hMenu, 4));
    EXPECT_EQ((UINT)MF_CHECKED, ::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_CHECKED);
    // Item IDs are the tab index plus one, which keeps 0 free to mean that nothing was chosen.
    EXPECT_EQ(5u, ::GetMenuItemID(hMenu, 4));
    ::DestroyMenu(hMenu);
    g_commands.clear();
    // Command 4 therefore selects tab 3. With five tabs the valid commands are 1 to 5, so 0 and 9
    // below must change nothing.
    tabs.OnTabMenuCommand(4);
    EXPECT_EQ(3, tabs.GetCurSel());
    ASSERT_EQ(1u, g_commands.size());
    EXPECT_EQ(MAKEWPARAM(9116, OVTAB_SELCHANGE), g_commands[0].first);
    tabs.OnTabMenuCommand(0); // cancelled menu
    tabs.OnTabMenuCommand(9);
    EXPECT_EQ(1u, g_commands.size());

    // The button draws over the tabs; a wide strip stops scrolling.
    CDibCanvas canvas(100, 20);
    ::SendMessageA(tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    EXPECT_EQ(tabs.GetColors().clrBorder, canvas.Pixel(60, 3));
    ::MoveWindow(tabs.GetSafeHwnd(), 0, 0, 400, 20, FALSE);
    // MoveWindow delivers WM_SIZE before it returns, so the strip has already laid itself out for
    // 400 pixels.
    EXPECT_FALSE(tabs.IsScrolling());
    EXPECT_EQ(0, tabs.GetFirstVisibleTab());
    EXPECT_EQ(0, tabs.GetListRect().right);
    tabs.DestroyWindow();
}

TEST_F(OVTabCtrlTest, ATooltipAsksTheVirtualTextOfItsTab)
{
    CNamedTabs tabs;
    ASSERT_TRUE(tabs.Create(m_hParent, {0, 0, 300, 20}, 9117));
    tabs.InsertTab(0, "ABC", 0);
    tabs.InsertTab(1, "XYZ", 0);
    struct Case
    {
        UINT_PTR idFrom;
        const char* expected;
    };
    // The tooltip's ID is the tab index plus one: 2 asks for tab 1, "XYZ". 3 lies past the last
    // tab and 0 before the first, and both get an empty string.
    const Case cases[] = {{2, "tip XYZ"}, {1, "tip ABC"}, {3, ""}, {0, ""}};
    for (const Case& c : cases)
    {
        // The test plays the tooltip's part by filling in the request and sending it itself.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = NULL;
        info.hdr.idFrom = c.idFrom;
        info.hdr.code = TTN_GETDISPINFOA;
        ::SendMessageA(tabs.GetSafeHwnd(), WM_NOTIFY, 0, (LPARAM)&info);
        // The pointer is read after the handler has returned, so the text must be kept somewhere
        // that outlives the call. A bad ID must still give a real string, not NULL.
        ASSERT_NE(info.lpszText, (LPSTR)NULL);
        EXPECT_STREQ(c.expected, info.lpszText) << c.idFrom;
    }
    // The base answers the tab's own text.
    std::string text;
    EXPECT_TRUE(m_tabs.GetToolTipText(1, text));
    EXPECT_EQ("DEFGH", text);
    EXPECT_TRUE(m_tabs.GetMenuText(2, text));
    EXPECT_EQ("IJ", text);
    EXPECT_FALSE(m_tabs.GetMenuText(3, text));
    tabs.DestroyWindow();
}

} // namespace

TEST_F(OVTabCtrlTest, ScrollButtonsStepTheFirstTabWhileTheTabsScroll)
{
    CNamedTabs tabs;
    ASSERT_TRUE(tabs.Create(m_hParent, {0, 0, 140, 20}, 9117));
    tabs.ShowRotateButton(TRUE);
    EXPECT_EQ(0, tabs.GetPrevRect().right) << "off until asked for";
    tabs.ShowScrollButtons(TRUE);
    for (const char* text : {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"})
        tabs.InsertTab(tabs.GetTabCount(), text, 0);
    ASSERT_TRUE(tabs.IsScrolling());
    // From the right: rotate, list, one tab on, one tab back; each one client height wide.
    EXPECT_EQ(120, tabs.GetRotateRect().left);
    // Each button takes 20 from the right of the 140 wide strip: 120, 100, 80, 60. Tabs keep
    // 0..60.
    EXPECT_EQ(100, tabs.GetListRect().left);
    EXPECT_EQ(80, tabs.GetNextRect().left);
    EXPECT_EQ(60, tabs.GetPrevRect().left);
    EXPECT_EQ(-1, tabs.HitTest({65, 10})) << "the back button is no tab";

    // Sends only the button press, because scrolling happens on the press and needs no release.
    auto press = [&tabs](const RECT& rc) {
        ::SendMessageA(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    };
    EXPECT_FALSE(tabs.ScrollTabs(-1)) << "already at the first tab";
    g_commands.clear();
    press(tabs.GetNextRect());
    EXPECT_EQ(1, tabs.GetFirstVisibleTab());
    EXPECT_EQ(0, tabs.GetCurSel()) << "scrolling selects nothing";
    EXPECT_TRUE(g_commands.empty());
    // ScrollTabs returns FALSE once it cannot move further, and that ends the loop; a TRUE without
    // movement would make it run forever.
    while (tabs.ScrollTabs(1))
        ;
    EXPECT_LE(tabs.GetTabRect(4).right, 60) << "stops once the last tab shows";
    EXPECT_GT(tabs.GetTabRect(4).right, 0);
    const int nLast = tabs.GetFirstVisibleTab();
    press(tabs.GetPrevRect());
    EXPECT_EQ(nLast - 1, tabs.GetFirstVisibleTab());

    CDibCanvas canvas(140, 20);
    ::SendMessageA(tabs.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    EXPECT_EQ(tabs.GetColors().clrBorder, canvas.Pixel(60, 3));
    // The button spans 60..80, so row 10 is its middle, where the arrow narrows to its point.
    EXPECT_EQ(tabs.GetColors().clrText, canvas.Pixel(69, 10)) << "the back arrow's point";

    ::MoveWindow(tabs.GetSafeHwnd(), 0, 0, 600, 20, FALSE);
    EXPECT_EQ(0, tabs.GetPrevRect().right) << "no buttons when every tab fits";
    EXPECT_FALSE(tabs.ScrollTabs(1));
    tabs.DestroyWindow();
}

// A strip that lays its tabs out itself: its hit test and drawing replace the library's, and the
// library's click handling goes through them.
class CHalfTabs : public COVTabCtrl
{
public:
    // Looks only at x and gives fixed answers, so the result cannot come from the base's tab
    // rectangles.
    int HitTest(POINT pt) const override { return pt.x < 150 ? 0 : 2; }
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour.
    void Draw(HDC hDC) const override
    {
        RECT rc = {0, 0, 300, 20};
        ::SetBkColor(hDC, RGB(1, 2, 3));
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    }
};

TEST_F(OVTabCtrlTest, SkinsAreKeptPerStyleHalfAndTheDrawingAndHitTestCanBeReplaced)
{
    EXPECT_EQ((HBITMAP)NULL, m_tabs.GetSkinBitmap(0));
    // The bitmap's content is irrelevant; only the handle is compared.
    HBITMAP hSkin = ::CreateBitmap(4, 4, 1, 32, NULL);
    m_tabs.SetSkinBitmap(1, hSkin);
    EXPECT_EQ(hSkin, m_tabs.GetSkinBitmap(1));
    EXPECT_EQ((HBITMAP)NULL, m_tabs.GetSkinBitmap(2)) << "two halves only";
    // The strip is made to drop the handle before the bitmap is deleted, so it is not left holding
    // a dead one. The bitmap belongs to the caller.
    m_tabs.SetSkinBitmap(1, NULL);
    ::DeleteObject(hSkin);
    m_tabs.SetColorStyle(2);
    EXPECT_EQ(2, m_tabs.GetColorStyle());

    CHalfTabs half;
    ASSERT_TRUE(half.Create(m_hParent, {0, 0, 300, 20}, 9116));
    for (const char* text : {"A", "B", "C"})
        half.AddTab(text, 0);
    ::SendMessageA(half.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 10));
    // x = 200 is not below 150, so the replaced hit test answers 2 and the base's click handling
    // selects that tab.
    EXPECT_EQ(2, half.GetCurSel());
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would have no colours.
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, 300, 20);
    ::ReleaseDC(NULL, hScreen);
    // The old bitmap is kept to be selected back at the end, since a bitmap should not be deleted
    // while a DC still holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBmp);
    ::SendMessageA(half.GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)hDC, PRF_CLIENT);
    EXPECT_EQ(RGB(1, 2, 3), ::GetPixel(hDC, 100, 10));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBmp);
    ::DeleteDC(hDC);
    half.DestroyWindow();
}
