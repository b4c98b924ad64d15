// The splash thread and window, its closing progress bar, and the hub's watchdog, through
// messages, the window region and pixels.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DibCanvas.h"
#include "OvcMgr.h"
#include "ProgressCtrlEx.h"
#include "SplashThread.h"
#include "TestPump.h"

#include <atomic>
#include <vector>

#include <shlwapi.h>

namespace {

std::atomic<int> g_nTimeouts{0};
std::atomic<HWND> g_hTimeoutWnd{NULL};   // the splash thread's window when the action ran
int CountTimeout()
{
    HWND hWnd = NULL;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM lParam) {
            *reinterpret_cast<HWND*>(lParam) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&hWnd));
    g_hTimeoutWnd = hWnd;
    ++g_nTimeouts;
    return 1;
}

HWND WaitForSplash(COvcMgr& hub)
{
    HWND hWnd = NULL;
    PumpUntil([&] {
        hWnd = hub.GetSplashThread() != nullptr ? hub.GetSplashThread()->GetSplashHwnd() : NULL;
        return hWnd != NULL;
    }, 5000);
    return hWnd;
}

TEST(SplashThread, ClosingSplashIsShapedCannotBeClosedByTheUserAndShowsItsBar)
{
    COvcMgr hub;
    hub.SetSplashTimeoutAction(CountTimeout);
    hub.ShowSplash(TRUE);
    HWND hWnd = WaitForSplash(hub);
    ASSERT_NE(hWnd, (HWND)NULL);
    EXPECT_TRUE(::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    CSplashWnd* pWnd = hub.GetSplashThread()->GetSplashWnd();
    const CSize size = pWnd->GetBitmapSize();
    // the magenta corners are cut out of the shape
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(hWnd, hRgn), ERROR);
    EXPECT_FALSE(::PtInRegion(hRgn, 1, 1));
    EXPECT_FALSE(::PtInRegion(hRgn, size.cx - 2, size.cy - 2));
    EXPECT_TRUE(::PtInRegion(hRgn, size.cx / 2, size.cy / 2));
    ::DeleteObject(hRgn);

    // close button, Alt+F4 and a plain WM_CLOSE leave it up
    ::SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    ::SendMessageA(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(::IsWindow(hWnd));

    // the bar: control 6700 at the bottom, 20 blocks, 120 ms, range -100..100, moving
    HWND hBar = ::GetDlgItem(hWnd, ID_SPLASH_PROGRESS);
    ASSERT_NE(hBar, (HWND)NULL);
    ProgressCtrlEx* pBar = pWnd->GetProgress();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetBlocks(), 20);
    EXPECT_EQ(pBar->GetInterval(), 120u);
    EXPECT_EQ(pBar->GetRangeLower(), -100);
    EXPECT_EQ(pBar->GetRangeUpper(), 100);
    EXPECT_TRUE(pBar->IsAnimating());
    RECT rcBar, rcClient;
    ::GetWindowRect(hBar, &rcBar);
    ::MapWindowPoints(NULL, hWnd, (POINT*)&rcBar, 2);
    ::GetClientRect(hWnd, &rcClient);
    EXPECT_EQ(CRect(rcBar), CRect(36, rcClient.bottom - 20, rcClient.right - 36, rcClient.bottom - 10));
    int nFirst = pBar->GetPos();
    EXPECT_TRUE(PumpUntil([&] { return pBar->GetPos() != nFirst; }, 3000));
    // the text of the closing splash in its colour
    CDibCanvas canvas(size.cx, size.cy);
    pWnd->DrawSplash(canvas.Hdc());
    EXPECT_EQ(pWnd->GetTextColor(), (COLORREF)0x0E0A9D);
    int nText = 0;
    CRect rcText = pWnd->GetTextRect();
    for (int y = rcText.top; y < rcText.bottom; y++)
        for (int x = rcText.left; x < rcText.right; x++)
            nText += canvas.Pixel(x, y) == (COLORREF)0x0E0A9D;
    EXPECT_GT(nText, 5);

    // minimised after 5 s
    EXPECT_FALSE(::IsIconic(hWnd));
    EXPECT_TRUE(PumpUntil([&] { return ::IsIconic(hWnd) != FALSE; }, 9000));
    EXPECT_EQ(g_nTimeouts.load(), 0);

    EXPECT_TRUE(hub.CloseSplash());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(hub.GetSplashThread(), nullptr);   // deleted once its thread ended
}

TEST(SplashThread, AShortTimeOutRunsTheActionAndEndsTheSplash)
{
    g_nTimeouts = 0;
    g_hTimeoutWnd = NULL;
    COvcMgr hub;
    hub.SetSplashTimeout(300);
    hub.SetSplashTimeoutAction(CountTimeout);
    hub.ShowSplash(TRUE);
    // The window may come and go before a look from here: the action tells which it was.
    ASSERT_TRUE(PumpUntil([] { return g_nTimeouts.load() == 1; }, 30000));
    HWND hWnd = g_hTimeoutWnd.load();
    ASSERT_NE(hWnd, (HWND)NULL);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWnd); }, 5000));
    EXPECT_FALSE(hub.CloseSplash());   // its thread ended without a window to close
    EXPECT_EQ(hub.GetSplashThread(), nullptr);

    // the start-up splash has no bar and no time-out
    hub.ShowSplash(FALSE);
    hWnd = WaitForSplash(hub);
    ASSERT_NE(hWnd, (HWND)NULL);
    EXPECT_EQ(::GetDlgItem(hWnd, ID_SPLASH_PROGRESS), (HWND)NULL);
    EXPECT_TRUE(hub.CloseSplash());
}

TEST(SplashThread, CloseDoesNotWaitForAThreadThatEndedWithoutItsWindow)
{
    CSplashThread* pThread = static_cast<CSplashThread*>(
        AfxBeginThread(RUNTIME_CLASS(CSplashThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(pThread, nullptr);
    pThread->SetBitmap(31999, 0xFF00FF);   // no such picture: no window
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD dwStart = ::GetTickCount();
    EXPECT_FALSE(pThread->Close());
    EXPECT_LT(::GetTickCount() - dwStart, 1000u);
    delete pThread;
}

TEST(ShutdownWatchdog, OwnProcessIsNotCountedAsAnotherInstance)
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    EXPECT_FALSE(COvcMgr::OtherInstancesRunning(::PathFindFileNameA(szPath)));
    EXPECT_TRUE(COvcMgr::OtherInstancesRunning("services.exe"));   // Wine's own service host
}

TEST(ProgressCtrlExTest, MessagesSetTheBarAndStepsBounceBetweenTheEnds)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 300, 40), NULL, 0));
    ProgressCtrlEx bar(4);
    ASSERT_TRUE(bar.Create(CRect(0, 0, 43, 10), &parent, 6700));
    char szClass[32] = "", szText[32] = "";
    ::GetClassNameA(bar.m_hWnd, szClass, sizeof(szClass));
    ::GetWindowTextA(bar.m_hWnd, szText, sizeof(szText));
    EXPECT_STREQ(szClass, "Static");
    EXPECT_STREQ(szText, "ProgressCtrlEx");
    EXPECT_EQ(bar.GetBlockRect(1), CRect(11, 0, 21, 10));   // 10 wide, gap 1
    bar.SendMessage(PCX_SETCOUNT, 1);
    int positions[7];
    for (int& n : positions)
    {
        n = bar.GetPos();
        bar.SendMessage(PCX_STEP);
    }
    EXPECT_EQ(std::vector<int>(positions, positions + 7), (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    bar.SendMessage(PCX_SETMOTION, 2);   // forward, wrapping
    bar.SendMessage(PCX_RESET);
    for (int i = 0; i < 4; i++)
        bar.SendMessage(PCX_STEP);
    EXPECT_EQ(bar.GetPos(), 0);
    bar.SendMessage(PCX_SETMOTION, 4);   // backward, wrapping
    bar.SendMessage(PCX_RESET);
    EXPECT_EQ(bar.GetPos(), 3);
    bar.SendMessage(PCX_STEP);
    EXPECT_EQ(bar.GetPos(), 2);

    // pixels: the lit block in the block colour, the others in the second colour
    CDibCanvas canvas(43, 10);
    bar.DrawBar(canvas.Hdc());
    EXPECT_EQ(canvas.Pixel(26, 5), (COLORREF)15777440);
    EXPECT_EQ(canvas.Pixel(4, 5), (COLORREF)16768190);
    // by range: -100..100 at 0 lights the first half
    bar.SendMessage(PCX_SETMODE, 2);
    bar.SendMessage(PCX_SETRANGE, (WPARAM)-100, 100);
    bar.SendMessage(PCX_SETPOS, 0);
    bar.DrawBar(canvas.Hdc());
    EXPECT_EQ(canvas.Pixel(4, 5), (COLORREF)15777440);
    EXPECT_EQ(canvas.Pixel(15, 5), (COLORREF)15777440);
    EXPECT_EQ(canvas.Pixel(26, 5), (COLORREF)16768190);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
