// The kit's MDI frame: an MDI frame of the library whose messages pass the command bars' hook.
#include <gtest/gtest.h>

#include <XTPMDIFrameWnd.h>

namespace {

// A frame whose command bars take the F10 key press.
class CHookedMDIFrame : public CXTPMDIFrameWnd
{
public:
    int m_nSeen = 0;
    BOOL PreTranslateFrameMessage(MSG* pMsg) override
    {
        ++m_nSeen;
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F10;
    }
};

TEST(XTPMDIFrameWnd, IsAnMDIFrameWithAClientArea)
{
    CXTPMDIFrameWnd* pFrame = new CXTPMDIFrameWnd;   // deleted with its window
    ASSERT_TRUE(pFrame->Create(NULL, "MDI", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
    ASSERT_NE(pFrame->m_hWndMDIClient, (HWND)NULL);
    EXPECT_EQ(::GetParent(pFrame->m_hWndMDIClient), pFrame->m_hWnd);

    CMDIChildWnd* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                               CFrameWnd::rectDefault, pFrame));
    BOOL bMaximized = FALSE;
    EXPECT_EQ(pFrame->MDIGetActive(&bMaximized), pChild);
    EXPECT_TRUE(bMaximized);
    pFrame->DestroyWindow();
}

TEST(XTPMDIFrameWnd, CommandBarsSeeEveryMessage)
{
    CHookedMDIFrame* pFrame = new CHookedMDIFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "MDI", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    MSG msg = {};
    msg.hwnd = pFrame->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F10;
    EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
    msg.wParam = 'A';
    EXPECT_FALSE(pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(pFrame->m_nSeen, 2);
    pFrame->DestroyWindow();
}

// The hook runs before the frame's accelerators: a key the command bars take never becomes the
// accelerator's command; a key they leave does.
class CAccelFrame : public CHookedMDIFrame
{
public:
    int m_nCommands = 0;
    void SetAccelerators(HACCEL hAccel) { m_hAccelTable = hAccel; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 4242)
            ++m_nCommands;
        return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
    }
};

TEST(XTPMDIFrameWnd, CommandBarsSeeKeysBeforeTheAccelerators)
{
    CAccelFrame* pFrame = new CAccelFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "MDI", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    ACCEL accel[2] = {{FVIRTKEY, VK_F10, 4242}, {FVIRTKEY, VK_F9, 4242}};
    pFrame->SetAccelerators(::CreateAcceleratorTableA(accel, 2));   // the frame destroys it
    MSG msg = {};
    msg.hwnd = pFrame->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F10;
    EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(pFrame->m_nCommands, 0);
    msg.wParam = VK_F9;
    EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(pFrame->m_nCommands, 1);
    EXPECT_EQ(pFrame->m_nSeen, 2);
    pFrame->DestroyWindow();
}

} // namespace
