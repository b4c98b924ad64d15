/*
 * Runs the splash window on a user-interface thread of its own. Wnd makes the window object on
 * first use, so settings can be given before the thread runs; InitInstance then creates the real
 * window and publishes its handle in m_hSplash, which Close polls from the calling thread.
 */
#include "SplashThread.h"

IMPLEMENT_DYNCREATE(CSplashThread, CWinThread)

CSplashThread::CSplashThread() : m_pWnd(NULL), m_hSplash(NULL)
{
}

CSplashThread::~CSplashThread()
{
    delete m_pWnd;
}

CSplashWnd* CSplashThread::Wnd()
{
    if (m_pWnd == NULL)
        m_pWnd = CreateSplashWnd();
    return m_pWnd;
}

BOOL CSplashThread::InitInstance()
{
    if (!Wnd()->CreateSplash())
        return FALSE;
    m_pMainWnd = m_pWnd;
    m_hSplash = m_pWnd->GetSafeHwnd();
    return TRUE;
}

int CSplashThread::ExitInstance()
{
    m_hSplash = NULL;
    m_pMainWnd = NULL;
    return CWinThread::ExitInstance();
}

BOOL CSplashThread::HasEnded() const
{
    return m_hThread == NULL || ::WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0;
}

BOOL CSplashThread::Close()
{
    for (;;)
    {
        HWND hWnd = m_hSplash;
        if (hWnd != NULL && ::IsWindow(hWnd))
        {
            // CSplashWnd::OnClose destroys the window only with this flag set, so it must precede
            // WM_CLOSE.
            m_pWnd->SetAllowClose(TRUE);
            ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
            return TRUE;
        }
        // a thread that ended without its window is not waited for
        if (HasEnded())
            return FALSE;
        ::Sleep(10);
    }
}
