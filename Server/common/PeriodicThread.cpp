/*
 * Runs an owner's callbacks on a stoppable thread, using the wait on the stop event as the pause
 * between ticks, so a stop request cuts the pause short.
 */
#include "PeriodicThread.h"

#include <afx.h>

CPeriodicThread::CPeriodicThread(IPeriodicOwner* owner, DWORD periodMs)
    : m_pOwner(owner), m_nPeriod((LONG)periodMs)
{
}

BOOL CPeriodicThread::Start()
{
    return m_pOwner ? m_thread.Start(ThreadProc, this) : FALSE;
}

void CPeriodicThread::SetPeriod(DWORD ms)
{
    InterlockedExchange(&m_nPeriod, (LONG)ms);
}

DWORD CPeriodicThread::GetPeriod() const
{
    return (DWORD)InterlockedCompareExchange(const_cast<LONG*>(&m_nPeriod), 0, 0);
}

unsigned __stdcall CPeriodicThread::ThreadProc(void* argument)
{
    static_cast<CPeriodicThread*>(argument)->Run();
    return 0;
}

void CPeriodicThread::Run()
{
    if (m_pOwner->OnTimerStart() < 0)
        return;
    while (WaitForSingleObject(m_thread.GetStopEvent(), GetPeriod()) == WAIT_TIMEOUT) {
        int result = 0;
        try {
            result = m_pOwner->OnTimerTick();
        } catch (CException* e) {
            // MFC exceptions are thrown by pointer and must be deleted. The result stays 0 after
            // an exception, so ticking goes on.
            e->Delete();
        } catch (...) {
        }
        if (result < 0)
            break;
    }
    m_pOwner->OnTimerEnd();
}
