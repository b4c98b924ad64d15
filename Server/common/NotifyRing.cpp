/*
 * Stores fixed-size records in a circular array that Push fills and Read copies out by slot index.
 * One critical section guards the array and its indexes, so records are copied whole. Each getter
 * locks on its own, so values from two calls may straddle a push.
 */
#include "NotifyRing.h"

#include <algorithm>
#include <new>

CNotifyRingBase::CNotifyRingBase(size_t recordSize) : m_recordSize(recordSize)
{
    InitializeCriticalSection(&m_cs);
}

CNotifyRingBase::~CNotifyRingBase()
{
    Reset();
    DeleteCriticalSection(&m_cs);
}

int CNotifyRingBase::Allocate(int n)
{
    // The division keeps n times the record size from overflowing size_t.
    if (n <= 0 || (size_t)n > ((size_t)-1) / m_recordSize) return 0;
    // The new array is made before the lock is taken, so when memory runs out the old ring stays
    // intact.
    BYTE* slots = new (std::nothrow) BYTE[(size_t)n * m_recordSize];
    if (!slots) return 0;
    memset(slots, 0, (size_t)n * m_recordSize);
    EnterCriticalSection(&m_cs);
    delete[] m_slots;
    m_slots = slots;
    m_count = n;
    m_write = 0;
    m_last = 0;
    LeaveCriticalSection(&m_cs);
    return 1;
}

void CNotifyRingBase::Reset()
{
    EnterCriticalSection(&m_cs);
    delete[] m_slots;
    m_slots = nullptr;
    m_count = 0;
    m_write = 0;
    m_last = 0;
    LeaveCriticalSection(&m_cs);
}

int CNotifyRingBase::Push(const void* records, int n)
{
    if (!records || n <= 0) return 0;
    const BYTE* src = static_cast<const BYTE*>(records);
    EnterCriticalSection(&m_cs);
    if (!m_slots) {
        LeaveCriticalSection(&m_cs);
        return 0;
    }
    // The copy runs in up to two parts. With 5 slots, write index 4 and 3 records, first is 1 and
    // fills slot 4; rest is 2 and fills slots 0 and 1, leaving the write index at 2 and the last
    // index at 1.
    const int first = std::min({n, m_count, m_count - m_write});
    memcpy(m_slots + (size_t)m_write * m_recordSize, src, (size_t)first * m_recordSize);
    m_write += first;
    m_last = m_write - 1;
    if (m_write >= m_count) {
        m_write = 0;
        m_last = m_count - 1;
    }
    const int rest = std::min(n, m_count) - first;
    if (rest > 0) {
        memcpy(m_slots, src + (size_t)first * m_recordSize, (size_t)rest * m_recordSize);
        m_write = rest;
        m_last = rest - 1;
    }
    const int last = m_last;
    LeaveCriticalSection(&m_cs);
    return last;
}

bool CNotifyRingBase::Read(int index, void* record) const
{
    if (!record) return false;
    EnterCriticalSection(&m_cs);
    const bool ok = m_slots && index >= 0 && index < m_count;
    if (ok) memcpy(record, m_slots + (size_t)index * m_recordSize, m_recordSize);
    LeaveCriticalSection(&m_cs);
    return ok;
}

int CNotifyRingBase::Count() const
{
    EnterCriticalSection(&m_cs);
    int n = m_count;
    LeaveCriticalSection(&m_cs);
    return n;
}

int CNotifyRingBase::WriteIndex() const
{
    EnterCriticalSection(&m_cs);
    int n = m_write;
    LeaveCriticalSection(&m_cs);
    return n;
}

int CNotifyRingBase::LastIndex() const
{
    EnterCriticalSection(&m_cs);
    int n = m_last;
    LeaveCriticalSection(&m_cs);
    return n;
}
