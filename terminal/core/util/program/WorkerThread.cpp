// Background job base and locked flag.
#include "WorkerThread.h"

#include "AppGlobals.h"
#include "OVLog.h"

CLockedFlag::CLockedFlag()
    : m_hMutex(CreateMutexA(NULL, FALSE, NULL)), m_nValue(0)
{
    Set(0);
}

CLockedFlag::~CLockedFlag()
{
    if (m_hMutex != NULL)
        CloseHandle(m_hMutex);
}

int CLockedFlag::Get() const
{
    WaitForSingleObject(m_hMutex, INFINITE);
    int value = m_nValue;
    ReleaseMutex(m_hMutex);
    return value;
}

void CLockedFlag::Set(int nValue)
{
    WaitForSingleObject(m_hMutex, INFINITE);
    m_nValue = nValue;
    ReleaseMutex(m_hMutex);
}

CWorkerThread::CWorkerThread() : m_hOwner(NULL), m_dwStopTimeout(15000) {}

CWorkerThread::~CWorkerThread()
{
    // A job still running after the time-out is waited for by the thread's own destructor.
    Join();
}

unsigned __stdcall CWorkerThread::ThreadProc(void* pParam)
{
    static_cast<CWorkerThread*>(pParam)->Run();
    return 0;
}

BOOL CWorkerThread::Start(CWnd* pOwner)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A running job is left alone; a finished one is joined when the next starts.
    if (m_thread.IsRunning())
        return FALSE;
    m_hOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    return m_thread.Start(&CWorkerThread::ThreadProc, this);
}

void CWorkerThread::Join()
{
    // The job stopping itself only signals: its thread is joined later.
    if (!m_thread.Stop(m_dwStopTimeout) && !m_thread.IsCurrentThread())
        OvLog()(5).Write("CWorkerThread: thread %lu did not end within %lu ms; left to be joined\n",
                             m_thread.GetThreadId(), m_dwStopTimeout);
}

BOOL CWorkerThread::Stop()
{
    Join();
    // Without an owner nothing is posted (a null window would post to this thread's queue).
    if (m_hOwner == NULL)
        return FALSE;
    return PostMessageA(m_hOwner, WM_WORKER_ENDED, 0, 0);
}

void CWorkerThread::Run()
{
    if (m_hOwner != NULL)
        PostMessageA(m_hOwner, WM_WORKER_ENDED, 1, 0);
}

BOOL CWorkerThread::IsRunning() const
{
    return m_thread.IsRunning();
}

DWORD CWorkerThread::GetLastExitCode() const
{
    return m_thread.GetExitCode();
}
