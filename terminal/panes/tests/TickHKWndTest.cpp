// The Hong Kong module container: the hosted view made anew on every showing, clicks passed to
// the pane, the focus left alone while the pane's frame is not the active one.
#include "TickHKWnd.h"
#include "ovDoc.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <gtest/gtest.h>

namespace {

class HKContainer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(scene.Create(pane, 600, 420));
        AddTickSymbol(feed, "0005.HK", 16);
        ASSERT_TRUE(key.Setup("0005.HK", 1, NULL, "ovkTALOR"));
        pane.pKey = &key;
        pane.mode.SetFontSize(15);
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 200), &pane, 50));
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        scene.Destroy();
        ovStockSetFeed(NULL);
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CTickPageScene scene;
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
    EXPECT_EQ(15, wnd.GetModuleView().GetFontSize()) << "the pane's font size";
    CRect rc;
    wnd.GetModuleView().GetWindowRect(&rc);
    EXPECT_EQ(CSize(240, 200), rc.Size());
    wnd.OnShow(FALSE);
    EXPECT_EQ(hFirst, wnd.GetModuleView().m_hWnd) << "hiding keeps it";
    wnd.OnShow(TRUE);
    EXPECT_NE(nullptr, wnd.GetModuleView().m_hWnd);
    EXPECT_FALSE(::IsWindow(hFirst)) << "the old view's window is gone";
    EXPECT_EQ(9116, wnd.GetModuleView().GetDlgCtrlID());
    EXPECT_EQ(2, wnd.GetModuleView().GetInitCount());
    // A resize moves the view along.
    wnd.MoveWindow(0, 0, 250, 150);
    wnd.GetModuleView().GetWindowRect(&rc);
    EXPECT_EQ(CSize(250, 150), rc.Size());
    // A layout change gives the view the new font size.
    pane.mode.SetFontSize(12);
    wnd.OnLayoutChange();
    EXPECT_EQ(12, wnd.GetModuleView().GetFontSize());
    // Destroying the container takes the view's window first.
    HWND hView = wnd.GetModuleView().m_hWnd;
    wnd.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hView));
    EXPECT_EQ(nullptr, wnd.GetModuleView().m_hWnd);
}

TEST_F(HKContainer, TheViewAnswersToThePagesHostWindow)
{
    wnd.OnShow(TRUE);
    EXPECT_EQ(&scene.page, wnd.GetHostPageView()) << "two levels above the pane's frame";
    EXPECT_EQ(&scene.host, wnd.GetHostView());
    EXPECT_EQ(&scene.host, wnd.GetModuleView().GetHostWnd()) << "the container's host, not its parent";
    // Outside a container the view answers to its parent.
    CHKModuleViewWnd loose;
    loose.SetEmbedded(TRUE);
    ASSERT_TRUE(loose.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), &scene.split, 7));
    EXPECT_EQ(&scene.split, loose.GetHostWnd());
    EXPECT_EQ(0, loose.GetFontSize());
    loose.DestroyWindow();
    // A container without a pane has no host.
    CTickHKWnd bare;
    EXPECT_EQ(nullptr, bare.GetHostPageView());
    EXPECT_EQ(nullptr, bare.GetHostView());
}

TEST_F(HKContainer, AClickSelectsThePaneFirst)
{
    wnd.OnShow(TRUE);
    wnd.MoveWindow(20, 30, 200, 150);
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    // The click waits for the pane in the queue.
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, pane.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(CPoint(25, 36), CPoint((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam))) << "in the pane's coordinates";
    EXPECT_EQ((WPARAM)MK_LBUTTON, msg.wParam);
    // The container's own focus goes to the pane.
    wnd.SetFocus();
    EXPECT_EQ(pane.m_hWnd, ::GetFocus());
}

TEST_F(HKContainer, ASymbolChangeMovesTheFocusOnlyWhileThePanesFrameIsActive)
{
    ::SetFocus(scene.host.m_hWnd);
    wnd.OnSymbolChanged();
    EXPECT_EQ(scene.host.m_hWnd, ::GetFocus()) << "another frame is active: the focus stays";
    EXPECT_NE(nullptr, wnd.GetModuleView().m_hWnd);

    // Activating the pane's frame; then a symbol change brings the focus to the pane.
    wnd.ActivatePaneFrame();
    ASSERT_EQ(&scene.frame, scene.page.GetActiveFrame());
    ::SetFocus(scene.host.m_hWnd);
    wnd.OnSymbolChanged();
    EXPECT_EQ(pane.m_hWnd, ::GetFocus());

    // A colour change refreshes the stock and the focus the same way, without a new view.
    HWND hView = wnd.GetModuleView().m_hWnd;
    ::SetFocus(scene.host.m_hWnd);
    wnd.OnColorsChanged();
    EXPECT_EQ(pane.m_hWnd, ::GetFocus());
    EXPECT_EQ(hView, wnd.GetModuleView().m_hWnd);

    // Without a symbol the focus stays.
    pane.pKey = nullptr;
    ::SetFocus(scene.host.m_hWnd);
    wnd.OnSymbolChanged();
    EXPECT_EQ(scene.host.m_hWnd, ::GetFocus());
    EXPECT_EQ(nullptr, wnd.GetModuleView().GetStock());
}

TEST_F(HKContainer, TheHostedViewPaintsTheSchemeBackground)
{
    wnd.OnShow(TRUE);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bmp;
    CClientDC screen(NULL);
    bmp.CreateCompatibleBitmap(&screen, 240, 200);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 240, 200, RGB(1, 2, 3));
    wnd.GetModuleView().PrintDraw(&dc, 1);
    EXPECT_EQ(SceneColor(20), dc.GetPixel(120, 100));
    // Printing the container outside a page view draws nothing.
    dc.FillSolidRect(0, 0, 240, 200, RGB(1, 2, 3));
    wnd.PrintDraw(&dc, 1);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(120, 100));
    dc.SelectObject(pOld);
}

TEST_F(HKContainer, TheEmbeddedPageStartsOnThePanesSymbolAtThePanesFontSize)
{
    wnd.OnShow(TRUE);
    CHKPageWnd& page = wnd.GetModuleView().GetPage();
    ASSERT_NE(nullptr, page.m_hWnd);
    EXPECT_EQ(CHKPageWnd::kWndId, page.GetDlgCtrlID());
    CString strSymbol;
    page.GetPageSettings().GetActiveSymbol(strSymbol);
    EXPECT_EQ("0005.HK", strSymbol);
    EXPECT_EQ(15, page.GetPageSettings().GetFontSize());
    EXPECT_EQ(15, wnd.GetModuleView().GetFontSetting().GetSize());
    // Shown again, the page is made again on the same symbol.
    wnd.OnShow(FALSE);
    wnd.OnShow(TRUE);
    ASSERT_NE(nullptr, page.m_hWnd);
    ASSERT_NE(nullptr, page.GetSubWnd(0));
    page.GetPageSettings().GetActiveSymbol(strSymbol);
    EXPECT_EQ("0005.HK", strSymbol);
    // A key press goes to the page, which ignores it.
    wnd.GetModuleView().SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    page.GetPageSettings().GetActiveSymbol(strSymbol);
    EXPECT_EQ("0005.HK", strSymbol);
}

TEST(HKModuleView, ThePageDocumentsFindModule14ByName)
{
    EXPECT_EQ(RUNTIME_CLASS(CHKModuleViewWnd), CovDoc::GetModuleViewClass(14));
}

} // namespace
