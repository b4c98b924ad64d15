#pragma once
// Lock of the sink tables: traversals run side by side (shared side, counted), a change
// waits until no traversal runs and keeps new ones out while it is made (exclusive side).
#include <windows.h>

class CTableLock
{
public:
    CTableLock();
    ~CTableLock();
    CTableLock(const CTableLock&) = delete;
    CTableLock& operator=(const CTableLock&) = delete;

    void EnterShared();
    void LeaveShared();
    void EnterExclusive();
    void LeaveExclusive();

private:
    CRITICAL_SECTION m_cs;
    volatile LONG m_readers = 0;
};

class CSharedSide
{
public:
    explicit CSharedSide(CTableLock& lock) : m_lock(lock) { m_lock.EnterShared(); }
    ~CSharedSide() { m_lock.LeaveShared(); }
    CSharedSide(const CSharedSide&) = delete;
    CSharedSide& operator=(const CSharedSide&) = delete;

private:
    CTableLock& m_lock;
};

class CExclusiveSide
{
public:
    explicit CExclusiveSide(CTableLock& lock) : m_lock(lock) { m_lock.EnterExclusive(); }
    ~CExclusiveSide() { m_lock.LeaveExclusive(); }
    CExclusiveSide(const CExclusiveSide&) = delete;
    CExclusiveSide& operator=(const CExclusiveSide&) = delete;

private:
    CTableLock& m_lock;
};
