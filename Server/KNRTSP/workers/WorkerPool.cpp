/*
 * Starts and stops a fixed set of slots as one unit. Start builds the slot array once and keeps
 * it, so a later Start reuses the same workers; Stop and the destructor work on that array. One
 * critical section keeps Start and Stop from overlapping.
 */
#include "workers/WorkerPool.h"

#include <new>

#include "workers/WorkerStop.h"

CWorkerPool::CWorkerPool(IWorkerPoolOwner* owner, int size)
    : m_pOwner(owner), m_nSize(size > 0 ? size : 0), m_pSlots(NULL), m_nGraceMs(-1)
{
    InitializeCriticalSection(&m_cs);
}

CWorkerPool::~CWorkerPool()
{
    Stop();
    if (m_pSlots) {
        for (int i = 0; i < m_nSize; ++i)
            delete m_pSlots[i];
        delete[] m_pSlots;
    }
    DeleteCriticalSection(&m_cs);
}

int CWorkerPool::Start()
{
    if (!m_pOwner || m_nSize <= 0)
        return 0;
    EnterCriticalSection(&m_cs);
    int result = 1;
    if (!m_pSlots) {
        m_pSlots = new (std::nothrow) CSlot*[m_nSize];
        for (int i = 0; m_pSlots && i < m_nSize; ++i)
            m_pSlots[i] = new (std::nothrow) CSlot(m_pOwner, i);
    }
    for (int i = 0; result && i < m_nSize; ++i)
        result = m_pSlots && m_pSlots[i] && m_pSlots[i]->m_worker.Start() ? 1 : 0;
    LeaveCriticalSection(&m_cs);
    if (!result)
        Stop();
    return result;
}

void CWorkerPool::Stop()
{
    EnterCriticalSection(&m_cs);
    if (m_pSlots) {
        for (int i = 0; i < m_nSize; ++i) {
            if (m_pSlots[i])
                m_pSlots[i]->m_worker.RequestStop();
        }
        int grace = m_nGraceMs < 0 ? RTDefaultStopGraceMs() : m_nGraceMs;
        DWORD deadline = GetTickCount() + (DWORD)grace;
        for (int i = 0; i < m_nSize; ++i) {
            if (!m_pSlots[i])
                continue;
            // One deadline covers the whole pool: with a grace of 5000 ms and 3000 spent on slot
            // 0, slot 1 gets 2000, and a slot reached after the deadline gets 0. The signed
            // difference stays right when GetTickCount wraps.
            LONG left = (LONG)(deadline - GetTickCount());
            m_pSlots[i]->m_worker.Stop(left > 0 ? (int)left : 0);
        }
    }
    LeaveCriticalSection(&m_cs);
}

int CWorkerPool::RunningCount() const
{
    int n = 0;
    for (int i = 0; m_pSlots && i < m_nSize; ++i) {
        if (m_pSlots[i] && m_pSlots[i]->m_worker.IsRunning())
            ++n;
    }
    return n;
}
