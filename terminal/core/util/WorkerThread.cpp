// Background job base and stop flag.
#include "WorkerThread.h"

#include <process.h>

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

CWorkerThread::CWorkerThread()
    : m_hThread(NULL), m_dwThreadId(0), m_dwLastExit(0), m_hOwner(NULL), m_dwStopTimeout(15000)
{
    m_stopFlag.Set(0);
}

CWorkerThread::~CWorkerThread()
{
    m_stopFlag.Set(1);
    Join(m_dwStopTimeout);
}

unsigned __stdcall CWorkerThread::ThreadProc(void* pParam)
{
    static_cast<CWorkerThread*>(pParam)->Run();
    return 0;
}

BOOL CWorkerThread::Start(CWnd* pOwner)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_hThread != NULL)
    {
        // A finished job is joined before another starts; a running one is left alone.
        if (WaitForSingleObject(m_hThread, 0) != WAIT_OBJECT_0)
            return FALSE;
        GetExitCodeThread(m_hThread, &m_dwLastExit);
        CloseHandle(m_hThread);
        m_hThread = NULL;
        m_dwThreadId = 0;
    }
    m_hOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    m_stopFlag.Set(0);
    unsigned id = 0;
    uintptr_t h = _beginthreadex(NULL, 0, &CWorkerThread::ThreadProc, this, 0, &id);
    if (h == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_dwThreadId = id;
    return TRUE;
}

void CWorkerThread::Join(DWORD dwTimeout)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_hThread == NULL)
        return;
    if (m_dwThreadId == GetCurrentThreadId())
        return;   // the job stopping itself: its handle is joined later
    // The handle is ours until closed here, so it always names this job's thread.
    if (WaitForSingleObject(m_hThread, dwTimeout) != WAIT_OBJECT_0)
    {
        DWORD code = 0;
        if (GetExitCodeThread(m_hThread, &code) && code == STILL_ACTIVE)
            TerminateThread(m_hThread, 0xFFFFFFFF);
        WaitForSingleObject(m_hThread, INFINITE);
    }
    GetExitCodeThread(m_hThread, &m_dwLastExit);
    CloseHandle(m_hThread);
    m_hThread = NULL;
    m_dwThreadId = 0;
}

BOOL CWorkerThread::Stop()
{
    m_stopFlag.Set(1);
    Join(m_dwStopTimeout);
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
    std::lock_guard<std::mutex> guard(m_lock);
    return m_hThread != NULL && WaitForSingleObject(m_hThread, 0) != WAIT_OBJECT_0;
}

DWORD CWorkerThread::GetLastExitCode() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_hThread != NULL)
    {
        DWORD code = STILL_ACTIVE;
        GetExitCodeThread(m_hThread, &code);
        return code;
    }
    return m_dwLastExit;
}
