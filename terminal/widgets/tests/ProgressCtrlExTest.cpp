// The animated progress bar, the HTML message window and the status label.
#include "ProgressCtrlEx.h"

#include <gtest/gtest.h>

#include "DibCanvas.h"
#include "HtmlMessageWnd.h"
#include "StatusLabel.h"
#include "TestPump.h"

namespace {

// Provides a parent with one static control, ID 1142, for the bar to attach to. Destroying the
// parent takes the child window with it.
class ProgressCtrlExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100),
                                      NULL, 0));
        ASSERT_TRUE(m_static.Create("Network Progress", WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 30), &m_parent, 1142));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CWnd m_parent;
    CStatic m_static;
};

TEST_F(ProgressCtrlExTest, TheWorkerThreadAdvancesTheBlockAndStopJoinsIt)
{
    // MFC ties a window handle to one permanent CWnd, so m_static lets go of the control before
    // the bar takes it.
    m_static.UnsubclassWindow();
    CProgressCtrlEx bar(16, NULL);
    bar.SetStepTime(10);
    EXPECT_FALSE(bar.Start());   // no window yet
    ASSERT_TRUE(bar.Attach(&m_parent, 1142));
    ASSERT_TRUE(bar.Start());
    // Refused while the thread is running, just as it was before there was a window.
    EXPECT_FALSE(bar.Start());
    EXPECT_TRUE(bar.IsRunning());
    // Waits for at least 3, not exactly 3, because the worker may step more than once between two
    // checks.
    ASSERT_TRUE(PumpUntil([&] { return bar.GetPosition() >= 3; }, 5000));
    bar.Stop();
    EXPECT_FALSE(bar.IsRunning());
    // Read after Stop has returned. The sleep that follows lasts five step times, long enough for
    // a thread still running to give itself away.
    const int nPos = bar.GetPosition();
    ::Sleep(50);
    EXPECT_EQ(nPos, bar.GetPosition());
    bar.Stop();   // a second stop does nothing
}

TEST_F(ProgressCtrlExTest, OnlyTheLitBlockTakesTheBlockColour)
{
    // Never attached: DrawBar needs only a DC and a rectangle. The pointer is plain caller data
    // that comes back as it was given.
    CProgressCtrlEx bar(4, (void*)7);
    EXPECT_EQ((void*)7, bar.GetData());
    bar.SetColors(RGB(196, 196, 196), RGB(255, 255, 255), RGB(128, 128, 128), 0);
    bar.SetShowFrame(1);
    CDibCanvas canvas(84, 14);
    const CRect rc(0, 0, 84, 14);
    bar.DrawBar(canvas.DC(), rc);
    for (int i = 0; i < 4; i++)
    {
        const CRect rcBlock = bar.GetBlockRect(rc, i);
        // A new bar stands at position 0, so the first block is the lit one. The others share
        // their colour with the ground inside the frame, sampled at (1, 1).
        EXPECT_EQ(i == 0 ? RGB(255, 255, 255) : RGB(196, 196, 196),
                  canvas.DC()->GetPixel(rcBlock.CenterPoint()))
            << i;
    }
    EXPECT_EQ(RGB(128, 128, 128), canvas.DC()->GetPixel(0, 0));
    EXPECT_EQ(RGB(196, 196, 196), canvas.DC()->GetPixel(1, 1));
}

TEST_F(ProgressCtrlExTest, AMissingControlIsRefused)
{
    CProgressCtrlEx bar(16, NULL);
    // Two ways to fail: a parent without a control of that ID, and no parent at all.
    EXPECT_FALSE(bar.Attach(&m_parent, 999));
    EXPECT_FALSE(bar.Attach(NULL, 1142));
}

TEST(HtmlMessageWndTest, TheTextReachesTheHtmlControlOnlyWhenItExists)
{
    CHtmlMessageWnd wnd;
    // Set before there is a window, the text is dropped and not kept for later: after Create the
    // control is still empty.
    wnd.SetHtml("<p>before</p>");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 120, 80),
                           &parent, 6538));
    EXPECT_TRUE(wnd.GetHtmlCtrl().GetHtml().IsEmpty());
    EXPECT_STREQ("about:blank", wnd.GetHtmlCtrl().GetLocationURL());
    wnd.SetHtml("<p>notice</p>");
    EXPECT_STREQ("<p>notice</p>", wnd.GetHtmlCtrl().GetHtml());
    parent.DestroyWindow();
}

// The control sits inside the 3-pixel frame at every size.
TEST(HtmlMessageWndTest, TheControlIsInsetByThreePixelsAtEverySize)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 400, 300), NULL, 0));
    // Created by its runtime class, as MFC does for windows it makes by class. The object outlives
    // DestroyWindow, so the test deletes it at the end.
    CHtmlMessageWnd* pWnd = static_cast<CHtmlMessageWnd*>(RUNTIME_CLASS(CHtmlMessageWnd)->CreateObject());
    ASSERT_NE(nullptr, pWnd);
    ASSERT_TRUE(pWnd->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                             CRect(10, 20, 130, 100), &parent, 6538));
    // Finds the control by its ID, and the next check makes sure that it is the same window
    // GetHtmlCtrl returns.
    CWnd* pCtrl = pWnd->GetDlgItem(6933);
    ASSERT_NE(nullptr, pCtrl);
    EXPECT_EQ(pWnd->GetHtmlCtrl().m_hWnd, pCtrl->m_hWnd);
    EXPECT_EQ(0u, pCtrl->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(0u, pCtrl->GetStyle() & WS_BORDER);
    // Each size loses 3 pixels per side: 120 x 80 gives 3 to 117 and 3 to 77. At 4 x 5 that would
    // be negative, so the control shrinks to an empty rectangle at (3, 3).
    struct Case { int cx, cy; CRect expected; } cases[] = {
        {120, 80, CRect(3, 3, 117, 77)},
        {300, 41, CRect(3, 3, 297, 38)},
        {7, 7, CRect(3, 3, 4, 4)},
        {4, 5, CRect(3, 3, 3, 3)},
    };
    for (const Case& c : cases)
    {
        pWnd->MoveWindow(10, 20, c.cx, c.cy);
        CRect rc;
        // GetWindowRect answers in screen coordinates, so the result is converted before it is
        // compared.
        pCtrl->GetWindowRect(&rc);
        pWnd->ScreenToClient(&rc);
        EXPECT_EQ(c.expected, rc) << c.cx << "x" << c.cy;
    }
    pWnd->DestroyWindow();
    delete pWnd;
    parent.DestroyWindow();
}

TEST(HtmlMessageWndTest, TheControlNeverKeepsTheFocus)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 80, 200, 100), &parent, 1));
    CHtmlMessageWnd wnd;
    ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 80),
                           &parent, 6538));
    // The edit must hold the focus first, so that there is a place for it to go back to.
    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());
    wnd.GetHtmlCtrl().SetFocus();
    EXPECT_EQ(edit.m_hWnd, ::GetFocus()) << "the focus goes back where it was";
    const LPARAM pt = MAKELPARAM(50, 30);
    wnd.GetHtmlCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    wnd.GetHtmlCtrl().SendMessage(WM_LBUTTONUP, 0, pt);
    // After a click the test asks only that the control lacks the focus, not who has it.
    EXPECT_NE(wnd.GetHtmlCtrl().m_hWnd, ::GetFocus());
    parent.DestroyWindow();
}

// Refusing the focus never activates another window: a notice opened over another keeps its place.
TEST(HtmlMessageWndTest, TheFocusComingFromAnotherWindowStaysInTheControlsOwnWindow)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 80, 200, 100), &other, 1));
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
    CHtmlMessageWnd wnd;
    ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 80),
                           &parent, 6538));
    // Focusing a child activates its top-level window, so handing the focus back to the edit would
    // bring the other window forward. The active window is therefore checked before and after.
    parent.SetActiveWindow();
    ASSERT_EQ(parent.m_hWnd, ::GetActiveWindow());
    // The focus arriving straight from the other window's edit, as a dialog's activation hands it on.
    wnd.GetHtmlCtrl().SendMessage(WM_SETFOCUS, (WPARAM)edit.m_hWnd, 0);
    EXPECT_EQ(parent.m_hWnd, ::GetFocus()) << "to the message window's parent, not back to the other window's edit";
    EXPECT_EQ(parent.m_hWnd, ::GetActiveWindow());
    parent.DestroyWindow();
    other.DestroyWindow();
}

TEST(HtmlMessageWndTest, TheFrameIsSunkenInTheSystemColours)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CHtmlMessageWnd wnd;
    ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 60, 40),
                           &parent, 6538));
    CDibCanvas canvas(60, 40);
    // An unlikely colour marks what the frame leaves untouched, from (3, 3) inwards.
    canvas.DC()->FillSolidRect(0, 0, 60, 40, RGB(1, 2, 3));
    wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC()->GetSafeHdc(), PRF_CLIENT);
    const COLORREF hi = ::GetSysColor(COLOR_3DHIGHLIGHT), face = ::GetSysColor(COLOR_3DFACE),
                   shadow = ::GetSysColor(COLOR_3DSHADOW);
    // If the two colours were equal, the cases below could not tell the lit sides from the dark
    // ones.
    ASSERT_NE(hi, shadow);
    // Three rings, one pixel each, in a 60 x 40 window: the outer is light at the top and left and
    // dark at the right and bottom, the middle is plain face colour, and the inner reverses the
    // outer.
    struct Case { int x, y; COLORREF colour; } cases[] = {
        {0, 0, hi}, {30, 0, hi}, {0, 20, hi}, {59, 39, shadow}, {59, 20, shadow}, {30, 39, shadow},
        {1, 1, face}, {30, 1, face}, {58, 38, face}, {58, 20, face},
        {2, 2, shadow}, {30, 2, shadow}, {2, 20, shadow}, {57, 37, hi}, {57, 20, hi}, {30, 37, hi},
        {30, 20, RGB(1, 2, 3)}, {3, 3, RGB(1, 2, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, canvas.DC()->GetPixel(c.x, c.y)) << c.x << "," << c.y;
    parent.DestroyWindow();
}

TEST(StatusLabelTest, TheLabelDrawsBoldTextInItsTextColourOnTheParentsBackground)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CStatusLabel label;
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), label.GetTextColor());
    ASSERT_TRUE(label.Create("簽章檢查中", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 20), &parent, 1141));
    CFont dialogFont;
    // Regular weight and height -13, so the bold weight and height 12 read back below cannot be
    // this font's own.
    dialogFont.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                          "Arial");
    label.SendMessage(WM_SETFONT, (WPARAM)dialogFont.GetSafeHandle());
    label.ApplyFont(FALSE);
    label.SetTextColor(RGB(0, 0, 255));
    LOGFONTA lf = {};
    ASSERT_TRUE(::GetObjectA((HFONT)label.SendMessage(WM_GETFONT), sizeof(lf), &lf));
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(12, lf.lfHeight);
    // Red stands in for the parent's background, which must show through around the letters.
    CDibCanvas canvas(150, 20, RGB(255, 0, 0));
    label.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    int nBlue = 0, nRed = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 150; x++)
        {
            const COLORREF clr = canvas.DC()->GetPixel(x, y);
            // The comparison adds 0 or 1 and counts exact matches only, so blended edge pixels
            // fall into neither total.
            nBlue += clr == RGB(0, 0, 255);
            nRed += clr == RGB(255, 0, 0);
        }
    EXPECT_GT(nBlue, 10);
    EXPECT_GT(nRed, 150 * 20 / 2);   // no box of its own under the text
    parent.DestroyWindow();
}

}  // namespace
