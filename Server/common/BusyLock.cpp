/*
 * Readers hold the critical section just long enough to raise a count, while a writer keeps it
 * until its work ends.
 */
#include "BusyLock.h"

CBusyLock::CBusyLock() : m_nBusy(0)
{
    InitializeCriticalSection(&m_cs);
}

CBusyLock::~CBusyLock()
{
    DeleteCriticalSection(&m_cs);
}

void CBusyLock::EnterWrite()
{
    EnterCriticalSection(&m_cs);
    // With the section held no new reader can enter, so the count only falls.
    while (InterlockedCompareExchange(&m_nBusy, 0, 0) != 0)
        Sleep(100);
}

void CBusyLock::LeaveWrite()
{
    LeaveCriticalSection(&m_cs);
}

void CBusyLock::EnterRead()
{
    EnterCriticalSection(&m_cs);
    InterlockedIncrement(&m_nBusy);
    LeaveCriticalSection(&m_cs);
}

void CBusyLock::LeaveRead()
{
    InterlockedDecrement(&m_nBusy);
}
