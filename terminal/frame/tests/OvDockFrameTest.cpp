// The floating dock frame of the frame's floating bars: its own border tracking edits the bar's
// floating size (content at least 160 x 40), closing it hides the bar.
#include <gtest/gtest.h>

#include <afxext.h>

#include "FrameDialogBars.h"
#include "OvDockFrame.h"

namespace ovdockframe_test {

class CTestFloatBar : public CFloatingBar
{
public:
    int saved = 0;

    CTestFloatBar() : CFloatingBar(9506, 0x2804) {}
    CSize GetFloatSize() override { return m_sizeFloat; }
    void SetFloatSize(int cx, int cy) override { m_sizeFloat = CSize(cx, cy); }
    BOOL SaveState() override
    {
        ++saved;
        return TRUE;
    }
};

class OvDockFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pFrame = new CFrameWnd;   // deleted with its window
        ASSERT_TRUE(pFrame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        ASSERT_TRUE(bar.Create(pFrame, 0, 59429, NULL));
        bar.SetWindowText("bar title");
        ASSERT_TRUE(bar.FloatInDockFrame(pFrame, CPoint(100, 100), 0x2824));
        pDock = bar.GetDockFrame();
        ASSERT_NE(pDock, nullptr);
        bar.InitSizes(TRUE);
        bar.SetFloatSize(250, 120);
        pFrame->ShowControlBar(&bar, TRUE, FALSE);
        pDock->SetWindowPos(NULL, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        if (pFrame != nullptr && ::IsWindow(pFrame->m_hWnd))
            pFrame->DestroyWindow();
    }
    CRect DockRect()
    {
        CRect rc;
        pDock->GetWindowRect(&rc);
        return rc;
    }
    // A press on the border with the code at the screen point, the mouse moved by (dx, dy), released.
    void Drag(int nHit, CPoint ptScreen, int dx, int dy)
    {
        pDock->SendMessage(WM_NCLBUTTONDOWN, nHit, MAKELPARAM(ptScreen.x, ptScreen.y));
        CPoint pt(ptScreen.x + dx, ptScreen.y + dy);
        pDock->ScreenToClient(&pt);
        pDock->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pDock->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    CFrameWnd* pFrame = nullptr;
    CTestFloatBar bar;
    COvDockFrame* pDock = nullptr;
};

TEST_F(OvDockFrameTest, TheBarFloatsInTheDockFrameCaptionedByItsDockBar)
{
    EXPECT_EQ(pFrame->m_pFloatingFrameClass, nullptr);   // restored after floating
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetParent(), pDock);
    EXPECT_EQ(pDock->GetBar(), &bar);
    EXPECT_EQ(bar.GetDockStyle(), 0u);
    EXPECT_EQ(bar.GetBarStyle(), (DWORD)0x2824 & CBRS_ALL);
    EXPECT_TRUE(pDock->IsKindOf(RUNTIME_CLASS(COvDockFrame)));
    CWnd* pDockBar = pDock->GetDlgItem(59423);
    ASSERT_NE(pDockBar, nullptr);
    CString strCaption;
    pDock->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "bar title");
    pDockBar->SetWindowText("another caption");
    pDock->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "another caption");
    // the frame's content is the bar's floating size
    CRect rcClient;
    pDock->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(250, 120));
    EXPECT_FALSE(pDock->IsTracking());
    EXPECT_EQ(pDock->GetTrackHit(), -1);
}

// Each border moves its own edges; the content keeps at least 160 x 40.
TEST_F(OvDockFrameTest, BorderDragsEditTheFloatingSize)
{
    struct Case
    {
        int nHit, dx, dy;
        CSize size;     // the bar's floating size afterwards
        CPoint shift;   // the frame's top-left corner moved by
    } cases[] = {
        {HTRIGHT, -150, 0, {160, 120}, {0, 0}},     // stops at 160
        {HTRIGHT, 40, 30, {290, 120}, {0, 0}},
        {HTLEFT, 50, 9, {200, 120}, {50, 0}},
        {HTLEFT, 200, 0, {160, 120}, {90, 0}},
        {HTTOP, 7, -20, {250, 140}, {0, -20}},
        {HTTOP, 0, 100, {250, 40}, {0, 80}},
        {HTTOPLEFT, 30, 50, {220, 70}, {30, 50}},
        {HTTOPRIGHT, 30, 50, {280, 70}, {0, 50}},
        {HTBOTTOM, 5, -100, {250, 40}, {0, 0}},
        {HTBOTTOMLEFT, -10, 10, {260, 130}, {-10, 0}},
        {HTBOTTOMRIGHT, -200, -200, {160, 40}, {0, 0}},
        {HTCAPTION + 100, 30, 30, {250, 120}, {0, 0}},   // not a border: nothing moves
    };
    for (const Case& c : cases)
    {
        bar.SetFloatSize(250, 120);
        pDock->RecalcLayout();
        pDock->SetWindowPos(NULL, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const CRect rcBefore = DockRect();
        if (c.nHit > HTBOTTOMRIGHT)
        {
            // an unknown code goes the base's way and starts no tracking
            pDock->SendMessage(WM_NCLBUTTONDOWN, c.nHit, MAKELPARAM(300, 300));
            EXPECT_FALSE(pDock->IsTracking());
            continue;
        }
        Drag(c.nHit, CPoint(rcBefore.left + 3, rcBefore.top + 3), c.dx, c.dy);
        EXPECT_FALSE(pDock->IsTracking()) << c.nHit;
        EXPECT_EQ(bar.GetFloatSize(), c.size) << c.nHit << " " << c.dx << "," << c.dy;
        const CRect rcAfter = DockRect();
        EXPECT_EQ(rcAfter.TopLeft(), rcBefore.TopLeft() + c.shift) << c.nHit;
        CRect rcClient;
        pDock->GetClientRect(&rcClient);
        EXPECT_EQ(rcClient.Size(), c.size) << c.nHit;   // laid out at the new floating size
        EXPECT_NE(pDock->GetStyle() & WS_VISIBLE, 0u);
    }
}

// The drags: the right edge of 250 pixels pulled 150 to the left, and the top-left corner.
TEST_F(OvDockFrameTest, RightEdgeStopsAt160AndTheCornerMovesLeftAndTop)
{
    const CRect rcStart = DockRect();
    pDock->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(rcStart.right - 2, rcStart.top + 40));
    EXPECT_TRUE(pDock->IsTracking());
    EXPECT_EQ(::GetCapture(), pDock->m_hWnd);
    EXPECT_EQ(pDock->GetContentRect(), CRect(rcStart.left, rcStart.top, rcStart.left + 250, rcStart.top + 120));
    EXPECT_EQ(pDock->GetFrameRect(), rcStart);
    EXPECT_TRUE(pDock->IsTrackDrawn());
    EXPECT_EQ(pDock->GetLastTrackRect(), rcStart);
    CPoint pt(rcStart.right - 152, rcStart.top + 40);
    pDock->ScreenToClient(&pt);
    pDock->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pDock->GetContentRect().Width(), 160);
    EXPECT_EQ(pDock->GetFrameRect().right, rcStart.right - 90);
    EXPECT_EQ(pDock->GetLastTrackRect(), pDock->GetFrameRect());
    // the start point advanced by the 90 applied only: 60 pixels back right widen by 60, then
    // 120 to the left stop at 160 again
    pt.Offset(120, 0);
    pDock->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pDock->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x - 60 - 60, pt.y));
    pDock->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(bar.GetFloatSize().cx, 160);
    EXPECT_FALSE(pDock->IsTracking());
    EXPECT_NE(::GetCapture(), pDock->m_hWnd);
    EXPECT_EQ(pDock->GetLastTrackBorder(), CSize(0, 0));   // erased

    // top-left corner: the left and top edges only, the frame keeps the dragged corner
    bar.SetFloatSize(250, 120);
    pDock->RecalcLayout();
    const CRect rcBefore = DockRect();
    Drag(HTTOPLEFT, rcBefore.TopLeft(), -25, -15);
    EXPECT_EQ(bar.GetFloatSize(), CSize(275, 135));
    const CRect rcAfter = DockRect();
    EXPECT_EQ(rcAfter.TopLeft(), rcBefore.TopLeft() + CPoint(-25, -15));
    EXPECT_EQ(rcAfter.BottomRight(), rcBefore.BottomRight());
}

TEST_F(OvDockFrameTest, TrackRectangleIsErasedOnRemove)
{
    const CRect rc(10, 20, 210, 120);
    pDock->DrawTrackRect(FALSE, rc);
    EXPECT_TRUE(pDock->IsTrackDrawn());
    EXPECT_EQ(pDock->GetLastTrackRect(), rc);
    EXPECT_EQ(pDock->GetLastTrackBorder(),
              CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1));
    pDock->DrawTrackRect(TRUE, rc);
    EXPECT_EQ(pDock->GetLastTrackBorder(), CSize(0, 0));
}

TEST_F(OvDockFrameTest, CloseHidesTheBarAndKeepsTheFrame)
{
    ASSERT_NE(pDock->GetStyle() & WS_VISIBLE, 0u);
    const HWND hDock = pDock->m_hWnd;
    pDock->SendMessage(WM_CLOSE);
    EXPECT_EQ(bar.saved, 1);
    EXPECT_TRUE(::IsWindow(hDock));
    EXPECT_EQ(pDock->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_FALSE(bar.IsVisible());
    // shown again through the main frame: the same frame comes back
    pFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_EQ(bar.GetDockFrame()->m_hWnd, hDock);
    EXPECT_NE(pDock->GetStyle() & WS_VISIBLE, 0u);
}

TEST_F(OvDockFrameTest, DynamicLayoutKeepsDockedAndFloatingSizes)
{
    bar.m_sizeDocked = CSize(300, 50);
    bar.m_sizeFloat = CSize(400, 200);
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH), CSize(400, 200));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZDOCK | LM_HORZ | LM_STRETCH), CSize(32767, 50));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_VERTDOCK | LM_STRETCH), CSize(300, 32767));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZDOCK | LM_HORZ), CSize(300, 50));
    EXPECT_EQ(bar.CalcDynamicLayout(90, LM_HORZ | LM_LENGTHY), CSize(400, 90));
    EXPECT_EQ(bar.m_sizeDocked, CSize(300, 90));   // the docked size follows
    bar.m_bDockedFollows = FALSE;
    EXPECT_EQ(bar.CalcDynamicLayout(333, LM_HORZ), CSize(333, 90));
    EXPECT_EQ(bar.m_sizeDocked, CSize(300, 90));
}

TEST_F(OvDockFrameTest, DestroyingTheBarMakesTheFrameForgetIt)
{
    bar.DestroyWindow();
    EXPECT_EQ(pDock->GetBar(), nullptr);
    EXPECT_EQ(bar.GetDockFrame(), nullptr);
}

} // namespace ovdockframe_test
