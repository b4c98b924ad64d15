// The Hong Kong module container: the hosted view made anew on every showing, clicks passed to
// the pane, the focus left alone while the pane's frame is not the active one.
#include "TickHKWnd.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <windowsx.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

// A pane window noting the clicks it receives.
class CClickPane : public CTestTickPane
{
public:
    std::vector<CPoint> clicks;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            clicks.emplace_back(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HKContainer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 420),
                                    NULL, 0));
        ASSERT_TRUE(pane.CWnd::CreateEx(0, AfxRegisterWndClass(0), "pane", WS_CHILD | WS_VISIBLE,
                                        CRect(10, 20, 410, 420), &parent, 100));
        AddTickSymbol(feed, "0005.HK", 16);
        ASSERT_TRUE(key.Setup("0005.HK", 1, NULL, "ovkTALOR"));
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &pane, 50));
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        pane.DestroyWindow();
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }
    static void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CClickPane pane;
    CWnd parent;
    CTickHKWnd wnd;
};

TEST_F(HKContainer, ShowingAgainMakesTheHostedViewAnew)
{
    wnd.OnShow(TRUE);
    HWND hFirst = wnd.GetModuleView().m_hWnd;
    ASSERT_NE(nullptr, hFirst);
    EXPECT_EQ(9116, wnd.GetModuleView().GetDlgCtrlID());
    EXPECT_EQ(&key, wnd.GetModuleView().GetStock());
    EXPECT_EQ(1, wnd.GetModuleView().GetInitCount());
    CRect rc;
    wnd.GetModuleView().GetWindowRect(&rc);
    EXPECT_EQ(CSize(300, 200), rc.Size());
    wnd.OnShow(FALSE);
    EXPECT_EQ(hFirst, wnd.GetModuleView().m_hWnd) << "hiding keeps it";
    wnd.OnShow(TRUE);
    EXPECT_NE(nullptr, wnd.GetModuleView().m_hWnd);
    EXPECT_FALSE(::IsWindow(hFirst)) << "the old view's window is gone";
    EXPECT_EQ(9116, wnd.GetModuleView().GetDlgCtrlID());
    EXPECT_EQ(2, wnd.GetModuleView().GetInitCount());
    // A resize moves the view along; the host of a view outside a page is nobody.
    wnd.MoveWindow(0, 0, 250, 150);
    wnd.GetModuleView().GetWindowRect(&rc);
    EXPECT_EQ(CSize(250, 150), rc.Size());
    EXPECT_EQ(nullptr, wnd.GetModuleView().GetHostWnd());
}

TEST_F(HKContainer, AClickSelectsThePaneAndASymbolChangeLeavesTheFocusWithAnInactiveFrame)
{
    wnd.OnShow(TRUE);
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    Pump();
    ASSERT_EQ(1u, pane.clicks.size());
    EXPECT_EQ(CPoint(5, 6), pane.clicks[0]) << "in the pane's coordinates (the container at its origin)";

    ::SetFocus(parent.m_hWnd);
    wnd.OnSymbolChanged();
    EXPECT_EQ(parent.m_hWnd, ::GetFocus()) << "no active frame: the focus stays";
    // The container's own focus goes to the pane.
    wnd.SetFocus();
    EXPECT_EQ(pane.m_hWnd, ::GetFocus());
}

} // namespace
