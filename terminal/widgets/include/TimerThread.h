#pragma once
// CTimerThread: a worker that posts one message (wParam and lParam 0) to a window every period
// until it is stopped, so list windows scroll without window timers. The first message is posted
// at once. Suspending holds the posts back; stopping signals the worker and joins it (never
// terminated). A member of the window it serves.
#include <afxwin.h>

#include "StoppableThread.h"

class CTimerThread : public CObject
{
public:
    CTimerThread();
    ~CTimerThread() override;

    // 0 at once for a null window or message 0. Otherwise stops a running worker, then starts one
    // posting nMessage to pWnd every nPeriod ms (0: 100); 1 when it runs.
    BOOL Start(CWnd* pWnd, UINT nMessage, UINT nPeriod);
    BOOL Start(HWND hWnd, UINT nMessage, UINT nPeriod);
    // Signals the worker and waits for it to end.
    void Stop();
    // Holds the posts back / lets them go on. The previous suspend count; 0 without a worker.
    DWORD Suspend();
    DWORD Resume();
    BOOL IsRunning() const { return m_thread.IsRunning(); }
    BOOL IsSuspended() const { return m_nSuspend > 0; }

private:
    static unsigned __stdcall ThreadProc(void* pArg);
    void Run();

    volatile HWND m_hWnd;
    volatile UINT m_nMessage;
    volatile DWORD m_nPeriod;
    volatile LONG m_nSuspend;
    CStoppableThread m_thread;  // last: joined before the members above go away
};
