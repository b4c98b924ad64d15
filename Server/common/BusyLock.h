#pragma once
// Critical section plus busy counter: readers count themselves in under the section and run
// unlocked; a writer holds the section and waits (polling every 100 ms) until no reader runs.
#include <windows.h>

class CBusyLock
{
public:
    CBusyLock();
    ~CBusyLock();

    void EnterWrite();      // section held and no reader running
    void LeaveWrite();
    void EnterRead();
    void LeaveRead();
    LONG GetBusy() const { return InterlockedCompareExchange(const_cast<LONG*>(&m_nBusy), 0, 0); }

    CRITICAL_SECTION m_cs;
    LONG m_nBusy;

private:
    CBusyLock(const CBusyLock&) = delete;
    CBusyLock& operator=(const CBusyLock&) = delete;
};

// Scope helpers.
class CBusyWriteLock
{
public:
    explicit CBusyWriteLock(CBusyLock& lock) : m_lock(lock) { m_lock.EnterWrite(); }
    ~CBusyWriteLock() { m_lock.LeaveWrite(); }

private:
    CBusyLock& m_lock;
};

class CBusyReadLock
{
public:
    explicit CBusyReadLock(CBusyLock& lock) : m_lock(lock) { m_lock.EnterRead(); }
    ~CBusyReadLock() { m_lock.LeaveRead(); }

private:
    CBusyLock& m_lock;
};
