/*
 * Counts readers behind one critical section: a reader holds it only while adding itself, a writer
 * keeps it until LeaveExclusive and polls every 100 ms until the count is zero.
 */
#include "CTableLock.h"

CTableLock::CTableLock()
{
    InitializeCriticalSection(&m_cs);
}

CTableLock::~CTableLock()
{
    DeleteCriticalSection(&m_cs);
}

void CTableLock::EnterShared()
{
    EnterCriticalSection(&m_cs);
    InterlockedIncrement(&m_readers);
    LeaveCriticalSection(&m_cs);
}

void CTableLock::LeaveShared()
{
    InterlockedDecrement(&m_readers);
}

void CTableLock::EnterExclusive()
{
    EnterCriticalSection(&m_cs);
    while (InterlockedCompareExchange(&m_readers, 0, 0) != 0) Sleep(100);
}

void CTableLock::LeaveExclusive()
{
    LeaveCriticalSection(&m_cs);
}
