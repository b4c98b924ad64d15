// Threads: a user-interface thread with its own window and message loop, thread messages,
// worker threads.
#include "afxwin.h"
#include "TestApp.h"
#include <gtest/gtest.h>
#include <atomic>

namespace {
// Messages from WM_APP up are free for an application's private use, so this number can't collide
// with a system message.
const UINT WM_WNDTEST_THREAD = WM_APP + 40;
// A registered message gets its number at run time. It can't be a constant in the message map and
// needs the ON_REGISTERED_THREAD_MESSAGE entry, which refers to this variable.
const UINT s_nThreadRegistered = ::RegisterWindowMessageA("OvkAfxWndTest.Thread");
}

// The object is shared by the new thread and the test. The plain fields written in InitInstance
// may be read once m_hReady is set, and m_bMainWndCleared only after the thread has ended. The
// values set by message handlers are atomic because the test reads them while the thread runs.
class CWndTestUIThread : public CWinThread
{
    DECLARE_DYNCREATE(CWndTestUIThread)
public:
    // Runs on the new thread. The event is set last, when the fields the test reads are filled in;
    // if the window can't be created it stays unset and the test's wait runs out after 5 seconds.
    BOOL InitInstance() override
    {
        m_bSawItself = AfxGetThread() == this;
        m_nRunningThreadId = ::GetCurrentThreadId();
        CWnd* pWnd = new CWnd;
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), "thread window", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                            NULL, NULL))
        {
            delete pWnd;
            return FALSE;
        }
        // A second pointer is kept because m_pMainWnd is cleared when the window is destroyed, and
        // ExitInstance still has to delete the object.
        m_pOwnedWnd = pWnd;
        m_pMainWnd = pWnd;
        m_hMainWnd = pWnd->m_hWnd;
        ::SetEvent(m_hReady);
        return TRUE;
    }
    // The added 100 makes the exit code show that this override ran.
    int ExitInstance() override
    {
        m_bMainWndCleared = m_pMainWnd == NULL;
        delete m_pOwnedWnd;
        m_pOwnedWnd = NULL;
        return CWinThread::ExitInstance() + 100;
    }

    // A manual-reset event, so it stays signalled once the thread is ready.
    HANDLE m_hReady = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    HWND m_hMainWnd = NULL;
    CWnd* m_pOwnedWnd = NULL;
    BOOL m_bSawItself = FALSE;
    BOOL m_bMainWndCleared = FALSE;
    DWORD m_nRunningThreadId = 0;
    std::atomic<DWORD> m_nHandlerThreadId{ 0 };
    std::atomic<int> m_nHandlerValue{ 0 };
    std::atomic<int> m_nRegisteredValue{ 0 };

    ~CWndTestUIThread() override { ::CloseHandle(m_hReady); }

protected:
    afx_msg void OnThreadMessage(WPARAM wParam, LPARAM lParam)
    {
        m_nHandlerThreadId = ::GetCurrentThreadId();
        // Combines both parameters in one number, so that 4 and 2 give 42 and swapped parameters
        // would give 24.
        m_nHandlerValue = (int)(wParam * 10 + lParam);
    }
    afx_msg void OnRegistered(WPARAM wParam, LPARAM)
    {
        m_nRegisteredValue = (int)wParam;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWndTestUIThread, CWinThread)

BEGIN_MESSAGE_MAP(CWndTestUIThread, CWinThread)
    ON_THREAD_MESSAGE(WM_WNDTEST_THREAD, OnThreadMessage)
    ON_REGISTERED_THREAD_MESSAGE(s_nThreadRegistered, OnRegistered)
END_MESSAGE_MAP()

namespace {

UINT AFX_CDECL WorkerProc(LPVOID pParam)
{
    int* pValue = static_cast<int*>(pParam);
    *pValue *= 2;
    // Adds 1000 when the current thread object is not the application, so the exit code for 21 is
    // 42 + 1000.
    return (UINT)(*pValue + (AfxGetThread() != AfxGetApp() ? 1000 : 0));
}

TEST(WndThreadTest, UserInterfaceThreadRunsItsOwnLoopAndEnds)
{
    // Created suspended so that m_bAutoDelete can be cleared before the thread runs. Otherwise the
    // object could delete itself while the test still uses it.
    CWinThread* pBase = AfxBeginThread(RUNTIME_CLASS(CWndTestUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pBase);
    CWndTestUIThread* pThread = static_cast<CWndTestUIThread*>(pBase);
    pThread->m_bAutoDelete = FALSE;   // keep the object and its handle after the end
    EXPECT_NE(0u, pThread->m_nThreadID);
    ASSERT_NE(nullptr, pThread->m_hThread);
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hReady, 5000));

    EXPECT_TRUE(pThread->m_bSawItself);
    EXPECT_EQ(pThread->m_nThreadID, pThread->m_nRunningThreadId);
    EXPECT_EQ(pThread->m_nThreadID, ::GetWindowThreadProcessId(pThread->m_hMainWnd, NULL));
    // the window belongs to the other thread's map, not to this one
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(pThread->m_hMainWnd));

    ASSERT_TRUE(pThread->PostThreadMessage(WM_WNDTEST_THREAD, 4, 2));
    ASSERT_TRUE(pThread->PostThreadMessage(s_nThreadRegistered, 9, 0));
    // Thread messages arrive in the order posted, so once the second has been handled the first
    // has been too. The loop waits up to about 5 seconds.
    for (int i = 0; i < 500 && pThread->m_nRegisteredValue == 0; i++)
        ::Sleep(10);
    EXPECT_EQ(42, pThread->m_nHandlerValue.load());
    EXPECT_EQ(pThread->m_nThreadID, pThread->m_nHandlerThreadId.load());
    EXPECT_EQ(9, pThread->m_nRegisteredValue.load());

    // closing its main window ends the thread's loop
    ::PostMessageA(pThread->m_hMainWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 5000));
    DWORD dwExitCode = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExitCode);
    EXPECT_EQ(100u, dwExitCode);   // ExitInstance's code: WM_QUIT's 0 + 100
    EXPECT_TRUE(pThread->m_bMainWndCleared);
    EXPECT_FALSE(::IsWindow(pThread->m_hMainWnd));
    delete pThread;
}

TEST(WndThreadTest, WorkerThreadRunsItsFunction)
{
    // The worker writes to this local variable, so the test has to wait for the thread's end
    // before it returns.
    int nValue = 21;
    CWinThread* pThread = AfxBeginThread(&WorkerProc, &nValue, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 5000));
    DWORD dwExitCode = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExitCode);
    EXPECT_EQ(42, nValue);
    EXPECT_EQ(1042u, dwExitCode);   // AfxGetThread there is the thread's own object
    delete pThread;
}

TEST(WndThreadTest, TheApplicationIsTheMainThreadsThread)
{
    EXPECT_EQ(static_cast<CWinThread*>(&TestApp()), AfxGetThread());
    EXPECT_EQ(&TestApp(), AfxGetApp());
    EXPECT_STREQ("afx_tests", AfxGetAppName());
}

} // namespace
