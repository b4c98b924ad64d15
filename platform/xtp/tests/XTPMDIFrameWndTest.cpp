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

TEST(XTPMDIFrameWnd, CommandBarsSeeMessagesAfterTheFrame)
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

} // namespace
