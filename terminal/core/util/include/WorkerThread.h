// Background job that reports its end to a window, and a mutex-guarded flag.
#pragma once

#include <afxwin.h>
#include <mutex>

#include "StoppableThread.h"

// Message posted to the owner when a job ended: wParam 1 finished by itself, 0 stopped.
const UINT WM_WORKER_ENDED = 0x5A7;

class CLockedFlag
{
public:
    CLockedFlag();
    virtual ~CLockedFlag();
    CLockedFlag(const CLockedFlag&) = delete;
    CLockedFlag& operator=(const CLockedFlag&) = delete;

    int Get() const;
    void Set(int nValue);

private:
    HANDLE m_hMutex;
    int m_nValue;
};

class CWorkerThread
{
public:
    CWorkerThread();
    // Stops the thread (without telling the owner) and waits for it. A derived class whose
    // Run uses its own members must call Stop in its own destructor.
    virtual ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Starts Run on a new thread; FALSE when it could not be started or a job still runs.
    virtual BOOL Start(CWnd* pOwner);
    // Asks the job to stop, waits for it up to the stop time-out (a job that does not end by then
    // is logged and left running, to be joined by a later Stop, Start or the destructor; it is
    // never terminated), then posts WM_WORKER_ENDED(0, 0) to the owner; returns the post's result
    // (FALSE without an owner).
    virtual BOOL Stop();
    // The thread body; a derived body polls IsStopRequested and ends by calling this.
    virtual void Run();

    BOOL IsRunning() const;
    BOOL IsStopRequested() const { return m_thread.IsStopRequested(); }
    HWND GetOwner() const { return m_hOwner; }
    // Exit code of the last job once it ended (STILL_ACTIVE while it runs).
    DWORD GetLastExitCode() const;
    // Default 15000 ms.
    void SetStopTimeout(DWORD dwMilliseconds) { m_dwStopTimeout = dwMilliseconds; }

protected:
    // Signals the stop and waits up to the time-out; a job still running then is logged.
    void Join();

private:
    static unsigned __stdcall ThreadProc(void* pParam);

    CStoppableThread m_thread;
    std::mutex m_lock;   // one start at a time
    HWND m_hOwner;
    DWORD m_dwStopTimeout;
};
