// The two-tab container: which child shows, where the notices go, the strip and its tooltips.
#include "TabContainerWnd.h"

#include "ColorSet.h"
#include "DibCanvas.h"
#include "QuoteNotice.h"
#include "TickTestPane.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabcontainer_test {

CColorSet g_tabColors;
CColorSet* LookUpTabColors(CWnd*)
{
    return &g_tabColors;
}

const COLORREF kBorder = RGB(10, 200, 30);
const COLORREF kBackground = RGB(1, 2, 3);

// Notes the notices it is given.
class CCountingChild : public CTickNoToolChildWnd
{
public:
    // The counters are compared between the two children, so a notice that goes astray shows as a
    // wrong count on one of them. nShown counts only calls that show, not those that hide.
    int nData = 0, nSymbol = 0, nLayout = 0, nColors = 0, nShown = 0, nRefresh = 0, nRepaint = 0;
    int nLastCode = 0;
    void OnDataNotify(const CQuoteNotice& notice, BOOL) override { nData++; nLastCode = notice.Kind(); }
    void OnSymbolChanged() override { nSymbol++; }
    void OnLayoutChange() override { nLayout++; }
    void OnColorsChanged() override { nColors++; }
    void OnShow(BOOL bShown) override { nShown += bShown ? 1 : 0; }
    void RefreshNow() override { nRefresh++; }
    // A solid red area lets the printing test tell the child's pixels from the frame, the strip
    // and the background.
    void PrintDraw(CDC* pDC, int) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(200, 0, 0));
    }

protected:
    afx_msg LRESULT OnRepaint(WPARAM, LPARAM) { nRepaint++; return 0; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingChild, CTickNoToolChildWnd)
    ON_MESSAGE(WM_OVK_TICKREPAINT, OnRepaint)
END_MESSAGE_MAP()

class CFirstChild : public CCountingChild
{
    DECLARE_DYNCREATE(CFirstChild)
};
// The base named here is CTickNoToolChildWnd because CCountingChild declares no runtime class that
// the macro could refer to.
IMPLEMENT_DYNCREATE(CFirstChild, CTickNoToolChildWnd)

class CSecondChild : public CCountingChild
{
    DECLARE_DYNCREATE(CSecondChild)
};
IMPLEMENT_DYNCREATE(CSecondChild, CTickNoToolChildWnd)

// A class that is no sub-window.
class CNotAChild : public CObject
{
    // It can be created from its runtime class but is no window, so the container gets an object
    // and must refuse it by type.
    DECLARE_DYNCREATE(CNotAChild)
};
IMPLEMENT_DYNCREATE(CNotAChild, CObject)

// A pane whose initialised flag the test sets.
class CSwitchPane : public CTestTickPane
{
public:
    void SetInitialised(int n) { m_nInitialised = n; }
};

class TabContainerWndTest : public ::testing::Test
{
protected:
    // One colour differs from all the others: index 70 is the border, so a strip or frame pixel in
    // kBorder points to code that asked for that index.
    void SetUp() override
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_tabColors.m_colors[n] = kBackground;
        g_tabColors.m_colors[70] = kBorder;
        SetFrameColorSetLookup(LookUpTabColors);
        // IsWindowVisible looks at the ancestors as well, so the pane must be visible or the
        // children could never count as visible.
        ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                  NULL, 0));
    }
    void TearDown() override
    {
        // A test where creation fails may leave no window. The container goes before the pane, its
        // parent, whose destruction would take the child window with it.
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
    }
    void Make()
    {
        // The classes have to be known before CreateInPane, which creates the children and fails
        // without them.
        wnd.SetChildClasses(RUNTIME_CLASS(CFirstChild), RUNTIME_CLASS(CSecondChild));
        wnd.SetTabTitles(39056, 39071); // "支撐壓力", "分量表"
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&pane, 5));
        wnd.MoveWindow(0, 0, 200, 120);
        wnd.ShowWindow(SW_SHOW);
    }
    CCountingChild* Child(int i) { return dynamic_cast<CCountingChild*>(wnd.GetChild(i)); }
    CRect ChildRect(int i)
    {
        CRect rc;
        Child(i)->GetWindowRect(&rc);
        wnd.ScreenToClient(&rc);
        return rc;
    }

    CSwitchPane pane;
    CTabContainerWnd wnd;
};

TEST_F(TabContainerWndTest, TabZeroShowsFirstAndTabOnesChildIsMadeHidden)
{
    Make();
    ASSERT_NE(nullptr, Child(0));
    ASSERT_NE(nullptr, Child(1));
    EXPECT_TRUE(Child(0)->IsKindOf(RUNTIME_CLASS(CFirstChild)));
    EXPECT_TRUE(Child(1)->IsKindOf(RUNTIME_CLASS(CSecondChild)));
    EXPECT_EQ(&pane, Child(1)->GetOwnerPane()) << "both children take the container's pane";
    EXPECT_EQ(0, wnd.GetCurrentTab());
    EXPECT_FALSE(wnd.IsTabHidden(0));
    EXPECT_TRUE(wnd.IsTabHidden(1));
    ASSERT_NE((HWND)NULL, Child(0)->m_hWnd);
    EXPECT_TRUE(Child(0)->IsWindowVisible());
    EXPECT_GE(Child(0)->nShown, 1);
    EXPECT_TRUE(Child(1)->m_hWnd == NULL || !Child(1)->IsWindowVisible());
    EXPECT_EQ(wnd.m_hWnd, ::GetParent(Child(0)->m_hWnd));

    // The strip: two tabs with the titles along the bottom 20 pixels, no rotation button.
    CTipTabCtrl& tabs = wnd.GetTabStrip();
    ASSERT_EQ(2, tabs.GetTabCount());
    EXPECT_EQ(std::string("支撐壓力"), tabs.GetTabText(0));
    EXPECT_EQ(std::string("分量表"), tabs.GetTabText(1));
    EXPECT_EQ(0, tabs.GetCurSel());
    EXPECT_FALSE(tabs.IsRotateButtonShown());
    CRect rcStrip;
    ::GetWindowRect(tabs.GetSafeHwnd(), &rcStrip);
    wnd.ScreenToClient(&rcStrip);
    // With 200 by 120 pixels and a frame of 1, the strip takes rows 99 to 118 and the child gets
    // what lies above, rows 1 to 98. The right and bottom edges of a rectangle are excluded, which
    // is why they read 199, 119 and 99.
    EXPECT_EQ(CRect(1, 99, 199, 119), rcStrip);
    EXPECT_EQ(CRect(1, 1, 199, 99), ChildRect(0));
}

// Notices go to child 0 until the click and to child 1 after it, so child 0 must stay at its one
// data notice while child 1 starts from 0.
TEST_F(TabContainerWndTest, ADataNoticeReachesOnlyTheCurrentTabsChild)
{
    Make();
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, 0), TRUE);
    EXPECT_EQ(1, Child(0)->nData);
    EXPECT_EQ(8, Child(0)->nLastCode);
    EXPECT_EQ(0, Child(1)->nData);

    // A click on the second tab switches: the first child hides, the second is made and shown.
    CTipTabCtrl& tabs = wnd.GetTabStrip();
    // The tab rectangle and the mouse message both use the strip's client coordinates, so the
    // centre needs no conversion. SendMessage returns after the handler has run, and the switch
    // can be checked at once.
    const RECT rcTab = tabs.GetTabRect(1);
    ::SendMessage(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                  MAKELPARAM((rcTab.left + rcTab.right) / 2, (rcTab.top + rcTab.bottom) / 2));
    EXPECT_EQ(1, wnd.GetCurrentTab());
    EXPECT_TRUE(wnd.IsTabHidden(0));
    EXPECT_FALSE(Child(0)->IsWindowVisible());
    ASSERT_NE((HWND)NULL, Child(1)->m_hWnd);
    EXPECT_TRUE(Child(1)->IsWindowVisible());
    EXPECT_EQ(CRect(1, 1, 199, 99), ChildRect(1));

    wnd.OnDataNotify(CQuoteNotice(KNN_TADATACHANGE, 0), TRUE);
    wnd.OnSymbolChanged();
    wnd.RefreshNow();
    wnd.OnLayoutChange();
    EXPECT_EQ(1, Child(0)->nData);
    EXPECT_EQ(0, Child(0)->nSymbol);
    EXPECT_EQ(0, Child(0)->nRefresh);
    EXPECT_EQ(0, Child(0)->nLayout);
    EXPECT_EQ(1, Child(1)->nData);
    EXPECT_EQ(9, Child(1)->nLastCode);
    EXPECT_EQ(1, Child(1)->nSymbol);
    EXPECT_EQ(1, Child(1)->nRefresh);
    EXPECT_EQ(1, Child(1)->nLayout);

    // Colours: to the shown child, and a symbol pass through the shown one.
    wnd.OnColorsChanged();
    EXPECT_EQ(1, Child(1)->nColors);
    EXPECT_EQ(0, Child(0)->nColors);
    // The colour change hands on a symbol change too, so nSymbol goes from 1 to 2.
    EXPECT_EQ(2, Child(1)->nSymbol);
    EXPECT_EQ(kBackground, tabs.GetColors().clrBack);
}

TEST_F(TabContainerWndTest, SelectingTheShownTabAgainChangesNothingElse)
{
    Make();
    wnd.SelectTab(1);
    EXPECT_EQ(1, wnd.GetTabStrip().GetCurSel());
    EXPECT_EQ(1, wnd.GetCurrentTab());
    // Kept as a base, because the first selection may already have counted more than one show.
    const int nShown = Child(1)->nShown;
    wnd.SelectTab(1);
    EXPECT_EQ(1, wnd.GetCurrentTab());
    EXPECT_TRUE(Child(1)->IsWindowVisible());
    EXPECT_FALSE(Child(0)->IsWindowVisible());
    EXPECT_EQ(nShown + 1, Child(1)->nShown) << "shown once more, nothing else";
    wnd.SelectTab(0);
    EXPECT_TRUE(Child(0)->IsWindowVisible());
    EXPECT_FALSE(Child(1)->IsWindowVisible());
}

TEST_F(TabContainerWndTest, AChildClassThatMakesNoSubWindowFailsTheCreation)
{
    wnd.SetChildClasses(RUNTIME_CLASS(CFirstChild), RUNTIME_CLASS(CNotAChild));
    wnd.SetOwnerPane(&pane);
    EXPECT_FALSE(wnd.CreateInPane(&pane, 5));
    EXPECT_EQ(nullptr, wnd.GetChild(1));
    CTabContainerWnd none;
    none.SetOwnerPane(&pane);
    EXPECT_FALSE(none.CreateInPane(&pane, 6)) << "no classes set";
}

TEST_F(TabContainerWndTest, PrintingShowsTheChildTheStripAndTheFrame)
{
    Make();
    CDibCanvas canvas(200, 120, RGB(255, 255, 255));
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_EQ(kBorder, canvas.Pixel(0, 0));
    EXPECT_EQ(kBorder, canvas.Pixel(199, 119));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(50, 50)) << "the shown child";
    const RECT rcTab = wnd.GetTabStrip().GetTabRect(0);
    // The strip's first tab as the strip draws itself (its skin), printed along the bottom.
    CRect rcStrip;
    ::GetClientRect(wnd.GetTabStrip().GetSafeHwnd(), &rcStrip);
    // The fill equals kBackground, so a pixel that differs from it was drawn as part of the tab
    // and not left over.
    CDibCanvas strip(rcStrip.Width(), rcStrip.Height(), RGB(1, 2, 3));
    wnd.GetTabStrip().Draw(strip.DC()->m_hDC);
    // Printed, the strip fills the last rows: at 20 pixels high it starts at 120 - 20 = 100, a row
    // below its place on screen. The sampled rows stop at 18, that is 118, short of the frame's
    // row 119.
    const int yStrip = 120 - rcStrip.Height();
    for (int y : {2, rcStrip.Height() / 2, rcStrip.Height() - 2})
    {
        EXPECT_EQ(strip.Pixel(rcTab.left + 1, y), canvas.Pixel(rcTab.left + 1, yStrip + y)) << "the strip's first tab";
        EXPECT_NE(RGB(1, 2, 3), strip.Pixel(rcTab.left + 1, y));
    }
    // The pane not yet initialised: nothing printed.
    pane.SetInitialised(0);
    // The flag is read at print time, so even the frame is missing and the white fill stays.
    CDibCanvas blank(200, 120, RGB(255, 255, 255));
    wnd.PrintDraw(blank.DC(), 1);
    EXPECT_EQ(RGB(255, 255, 255), blank.Pixel(0, 0));
    EXPECT_FALSE(wnd.IsPaneInitialized());
}

TEST_F(TabContainerWndTest, TheRepaintBroadcastReachesTheWindowsInside)
{
    Make();
    // Selecting the second tab makes sure that both windows exist, one of them hidden. A count of
    // 1 on both also shows that neither is told twice.
    wnd.SelectTab(1);
    wnd.BroadcastRepaint();
    EXPECT_EQ(1, Child(0)->nRepaint) << "hidden windows are told too";
    EXPECT_EQ(1, Child(1)->nRepaint);
}

// The strip is 120 pixels wide, too narrow for four tabs, so it scrolls and its buttons have an
// area. Tools of tabs are numbered from 1, so tool 2 is the second tab and tool 1 lies over tab
// index 0; the buttons have named ids.
TEST(TipTabCtrlTest, TheTooltipIsMadeAtTheFirstLayoutWithTheTabsAndTheFourButtons)
{
    HWND hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 40, NULL, NULL, NULL, NULL);
    ASSERT_NE((HWND)NULL, hParent);
    CTipTabCtrl tabs;
    EXPECT_EQ((HWND)NULL, tabs.GetToolTip());
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, {0, 0, 120, 20}, hParent, 9115));
    tabs.ShowRotateButton(TRUE);
    ASSERT_NE((HWND)NULL, tabs.GetToolTip());
    for (const char* text : {"AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD"})
        tabs.InsertTab(tabs.GetTabCount(), text, 0);
    ASSERT_TRUE(tabs.IsScrolling());
    const HWND hTip = tabs.GetToolTip();
    EXPECT_EQ(4 + 4, (int)::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0));

    // The buttons' names, and where each tool lies.
    struct Case { UINT_PTR nTool; const char* text; RECT rc; } cases[] = {
        {CTipTabCtrl::kToolPrev, "往前", tabs.GetPrevRect()},
        {CTipTabCtrl::kToolList, "選單", tabs.GetListRect()},
        {CTipTabCtrl::kToolNext, "往後", tabs.GetNextRect()},
        {CTipTabCtrl::kToolRotate, "輪播", tabs.GetRotateRect()},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.text, tabs.GetToolText(c.nTool)) << c.nTool;
        char text[80] = {};
        TOOLINFOA ti = {};
        // The V1 size is accepted by the common controls with and without a version 6 manifest,
        // while the older library refuses a larger one. The tool is found by window and id
        // together.
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = tabs.GetSafeHwnd();
        ti.uId = c.nTool;
        ti.lpszText = text;
        ASSERT_TRUE(::SendMessageA(hTip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti)) << c.nTool;
        EXPECT_STREQ(c.text, text) << c.nTool;
        EXPECT_TRUE(::EqualRect(&c.rc, &ti.rect)) << c.nTool;
        // Without this, two empty rectangles would pass as equal.
        EXPECT_LT(ti.rect.left, ti.rect.right) << c.nTool;
    }
    // A tab's tool asks the strip: its caption.
    EXPECT_STREQ("BBBBBB", tabs.GetToolText(2));
    // Beyond the fourth tab the text is empty, not null.
    EXPECT_STREQ("", tabs.GetToolText(9));
    TOOLINFOA tab = {};
    tab.cbSize = TTTOOLINFOA_V1_SIZE;
    tab.hwnd = tabs.GetSafeHwnd();
    tab.uId = 1;
    ASSERT_TRUE(::SendMessageA(hTip, TTM_GETTOOLINFOA, 0, (LPARAM)&tab));
    const RECT rcFirst = tabs.GetTabRect(0);
    EXPECT_TRUE(::EqualRect(&rcFirst, &tab.rect));

    // Wide enough for every tab: the scroll and list buttons' tools are empty.
    ::MoveWindow(tabs.GetSafeHwnd(), 0, 0, 300, 20, FALSE);
    // The button's tool stays registered when scrolling ends, and only its rectangle becomes
    // empty; the pointer can never be inside an empty rectangle, so no tip appears.
    TOOLINFOA prev = {};
    prev.cbSize = TTTOOLINFOA_V1_SIZE;
    prev.hwnd = tabs.GetSafeHwnd();
    prev.uId = CTipTabCtrl::kToolPrev;
    ASSERT_TRUE(::SendMessageA(hTip, TTM_GETTOOLINFOA, 0, (LPARAM)&prev));
    EXPECT_TRUE(::IsRectEmpty(&prev.rect));
    tabs.DestroyWindow();
    ::DestroyWindow(hParent);
}

} // namespace
