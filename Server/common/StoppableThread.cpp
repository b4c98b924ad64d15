/*
 * Runs one worker thread at a time around a stop event. Start clears the event and creates the
 * thread, Stop sets it and waits, and JoinLocked records the exit code and drops the handle so
 * that another Start can follow. The critical section guards the thread handle and exit code,
 * while the event is signalled and polled outside it.
 */
#include "StoppableThread.h"

#include <process.h>

// The event is manual-reset, so it stays signalled through repeated polls; an auto-reset one would
// be cleared by the first successful wait.
CStoppableThread::CStoppableThread()
    : m_hStop(CreateEvent(NULL, TRUE, FALSE, NULL)), m_hThread(NULL), m_nThreadId(0), m_dwExitCode(0)
{
    InitializeCriticalSection(&m_cs);
}

CStoppableThread::~CStoppableThread()
{
    if (IsCurrentThread()) {
        // Deleted by its own thread: nothing to join; the handle goes, the thread runs out.
        RequestStop();
        if (m_hThread)
            CloseHandle(m_hThread);
    } else {
        Stop(INFINITE);
    }
    if (m_hStop)
        CloseHandle(m_hStop);
    DeleteCriticalSection(&m_cs);
}

BOOL CStoppableThread::JoinLocked(DWORD waitMs)
{
    if (!m_hThread)
        return TRUE;
    if (WaitForSingleObject(m_hThread, waitMs) != WAIT_OBJECT_0)
        return FALSE;
    DWORD code = 0;
    if (GetExitCodeThread(m_hThread, &code))
        m_dwExitCode = code;
    CloseHandle(m_hThread);
    m_hThread = NULL;
    m_nThreadId = 0;
    return TRUE;
}

BOOL CStoppableThread::Start(unsigned(__stdcall* proc)(void*), void* argument)
{
    if (!proc || !m_hStop)
        return FALSE;
    EnterCriticalSection(&m_cs);
    BOOL result = TRUE;
    if (m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) {
        // Still running: fine unless it was asked to stop and has not left yet.
        result = WaitForSingleObject(m_hStop, 0) == WAIT_OBJECT_0 ? FALSE : TRUE;
    } else {
        // Here the thread has ended or there is none, so a zero wait is enough. The old handle
        // must be closed before the new one overwrites it.
        JoinLocked(0);
        // Cleared before the thread is created, or the new thread would see the previous stop
        // request and leave at once.
        ResetEvent(m_hStop);
        unsigned id = 0;
        uintptr_t h = _beginthreadex(NULL, 0, proc, argument, 0, &id);
        if (h) {
            m_hThread = (HANDLE)h;
            m_nThreadId = id;
            m_dwExitCode = STILL_ACTIVE;
        } else {
            result = FALSE;
        }
    }
    LeaveCriticalSection(&m_cs);
    return result;
}

BOOL CStoppableThread::Stop(DWORD waitMs)
{
    RequestStop();
    if (IsCurrentThread())
        return FALSE;
    // Waits on a copy of the handle without the lock: the thread may call IsRunning meanwhile.
    HANDLE thread = NULL;
    EnterCriticalSection(&m_cs);
    // The copy stays valid even if another caller joins the thread and closes m_hThread during the
    // wait.
    if (m_hThread)
        DuplicateHandle(GetCurrentProcess(), m_hThread, GetCurrentProcess(), &thread, SYNCHRONIZE, FALSE, 0);
    LeaveCriticalSection(&m_cs);
    if (thread) {
        DWORD wait = WaitForSingleObject(thread, waitMs);
        CloseHandle(thread);
        if (wait != WAIT_OBJECT_0)
            return FALSE;
    }
    EnterCriticalSection(&m_cs);
    // If another caller has joined the thread meanwhile, this finds no handle and changes nothing.
    JoinLocked(0);
    LeaveCriticalSection(&m_cs);
    return TRUE;
}

void CStoppableThread::RequestStop()
{
    if (m_hStop)
        SetEvent(m_hStop);
}

BOOL CStoppableThread::IsRunning() const
{
    EnterCriticalSection(&m_cs);
    BOOL running = m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
    LeaveCriticalSection(&m_cs);
    return running;
}

BOOL CStoppableThread::IsStopRequested() const
{
    return m_hStop && WaitForSingleObject(m_hStop, 0) == WAIT_OBJECT_0;
}

BOOL CStoppableThread::IsCurrentThread() const
{
    DWORD id = GetThreadId();
    return id != 0 && id == GetCurrentThreadId();
}

DWORD CStoppableThread::GetThreadId() const
{
    // Exchanging 0 for 0 leaves the value as it is, which makes this an atomic read that needs no
    // lock.
    return (DWORD)InterlockedCompareExchange((volatile LONG*)&m_nThreadId, 0, 0);
}

DWORD CStoppableThread::GetExitCode() const
{
    EnterCriticalSection(&m_cs);
    DWORD code = m_dwExitCode;
    // A thread that ended but was not joined yet still has STILL_ACTIVE in the field, so its code
    // is read from the handle.
    if (m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0)
        GetExitCodeThread(m_hThread, &code);
    LeaveCriticalSection(&m_cs);
    return code;
}
