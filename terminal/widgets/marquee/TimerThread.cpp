/*
 * Posts a window message once per period from a worker thread until the stop event is signalled.
 * Start fills the target, message and period before the thread begins to read them, and Suspend
 * and Resume move a counter that Run checks on each pass, so a suspended thread keeps waking but
 * posts nothing.
 */
#include "TimerThread.h"

CTimerThread::CTimerThread() : m_hWnd(NULL), m_nMessage(0), m_nPeriod(100), m_nSuspend(0)
{
}

CTimerThread::~CTimerThread()
{
    Stop();
}

BOOL CTimerThread::Start(CWnd* pWnd, UINT nMessage, UINT nPeriod)
{
    return Start(pWnd != NULL ? pWnd->GetSafeHwnd() : (HWND)NULL, nMessage, nPeriod);
}

BOOL CTimerThread::Start(HWND hWnd, UINT nMessage, UINT nPeriod)
{
    if (hWnd == NULL || nMessage == 0)
        return FALSE;
    Stop();
    m_hWnd = hWnd;
    m_nMessage = nMessage;
    m_nPeriod = nPeriod == 0 ? 100 : nPeriod;
    m_nSuspend = 0;
    return m_thread.Start(ThreadProc, this);
}

void CTimerThread::Stop()
{
    if (!m_thread.IsRunning())
        return;
    m_nSuspend = 0;
    m_thread.Stop(INFINITE);
}

DWORD CTimerThread::Suspend()
{
    if (!m_thread.IsRunning())
        return 0;
    // Returns the count before this call: 0 for the first Suspend, 1 for a second.
    return (DWORD)(InterlockedIncrement(&m_nSuspend) - 1);
}

DWORD CTimerThread::Resume()
{
    if (!m_thread.IsRunning())
        return 0;
    const LONG nBefore = m_nSuspend;
    if (nBefore > 0)
        InterlockedDecrement(&m_nSuspend);
    return (DWORD)nBefore;
}

unsigned __stdcall CTimerThread::ThreadProc(void* pArg)
{
    static_cast<CTimerThread*>(pArg)->Run();
    return 0;
}

void CTimerThread::Run()
{
    const HANDLE hStop = m_thread.GetStopEvent();
    for (;;) {
        if (m_nSuspend <= 0 && m_hWnd != NULL)
            ::PostMessage(m_hWnd, m_nMessage, 0, 0);
        // This wait is both the period and the stop check, so a stop need not sit out the period.
        if (::WaitForSingleObject(hStop, m_nPeriod) != WAIT_TIMEOUT)
            break;
    }
}
