/*
 * Runs a handler's start, tick and end steps on a thread of its own. The manual-reset stop event
 * links Stop to the loop in Run: setting it ends the wait between ticks.
 */
#include "PeriodicWorker.h"

CPeriodicWorker::CPeriodicWorker(IPeriodicHandler* handler, DWORD periodMs)
    : m_handler(handler), m_period(periodMs), m_stop(CreateEventA(NULL, TRUE, FALSE, NULL)),
      m_thread(NULL), m_threadId(0)
{
}

CPeriodicWorker::~CPeriodicWorker()
{
    Stop();
    if (m_stop != NULL)
        CloseHandle(m_stop);
}

BOOL CPeriodicWorker::Start()
{
    if (m_thread != NULL)
        return TRUE;
    if (m_stop == NULL || m_handler == nullptr)
        return FALSE;
    // Clears the signal left by an earlier Stop; otherwise the new loop would end before its first
    // tick.
    ResetEvent(m_stop);
    m_thread = CreateThread(NULL, 0, ThreadProc, this, 0, &m_threadId);
    return m_thread != NULL;
}

void CPeriodicWorker::Stop(DWORD waitMs)
{
    if (m_thread == NULL)
        return;
    SetEvent(m_stop);
    // A handler may stop its own worker from the worker thread: do not wait for ourselves.
    if (GetCurrentThreadId() != m_threadId)
    {
        if (WaitForSingleObject(m_thread, waitMs) != WAIT_OBJECT_0)
            TerminateThread(m_thread, 1);
        // When the worker stops itself, the handle stays open, and a later Stop from another
        // thread closes it.
        CloseHandle(m_thread);
        m_thread = NULL;
    }
}

BOOL CPeriodicWorker::IsRunning() const
{
    return m_thread != NULL && WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT;
}

DWORD WINAPI CPeriodicWorker::ThreadProc(LPVOID param)
{
    static_cast<CPeriodicWorker*>(param)->Run();
    return 0;
}

void CPeriodicWorker::Run()
{
    if (FAILED(m_handler->OnWorkerStart()))
        return;
    for (;;)
    {
        // This wait is both the period and the stop check, so the first tick comes one full period
        // after the start step.
        if (WaitForSingleObject(m_stop, m_period) != WAIT_TIMEOUT)
            break;
        HRESULT hr = S_OK;
        try
        {
            hr = m_handler->OnWorkerTick();
        }
        catch (...)
        {
            // An exception counts as a successful tick, so the loop goes on.
            hr = S_OK;
        }
        if (FAILED(hr))
            break;
    }
    m_handler->OnWorkerEnd();
}
