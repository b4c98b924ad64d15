#pragma once
// A thread that runs its owner's start step once, then a tick each period until it is stopped
// or a step fails, then the end step. Built on CStoppableThread: it stops by being joined.
#include "StoppableThread.h"

// Steps of a periodic thread. A negative result of OnTimerStart ends the thread at once (no
// end step); a negative result of OnTimerTick leaves the loop. OnTimerEnd runs last on the thread.
class IPeriodicOwner
{
public:
    virtual ~IPeriodicOwner() {}
    virtual int OnTimerStart() = 0;
    virtual int OnTimerTick() = 0;
    virtual void OnTimerEnd() = 0;
};

class CPeriodicThread
{
public:
    explicit CPeriodicThread(IPeriodicOwner* owner, DWORD periodMs = 1000);
    CPeriodicThread(const CPeriodicThread&) = delete;
    CPeriodicThread& operator=(const CPeriodicThread&) = delete;

    BOOL Start();
    BOOL Stop(DWORD waitMs = INFINITE) { return m_thread.Stop(waitMs); }
    BOOL IsRunning() const { return m_thread.IsRunning(); }
    DWORD GetThreadId() const { return m_thread.GetThreadId(); }

    // Read before every wait, so a tick may change it.
    void SetPeriod(DWORD ms);
    DWORD GetPeriod() const;

private:
    static unsigned __stdcall ThreadProc(void* argument);
    void Run();

    IPeriodicOwner* m_pOwner;
    volatile LONG m_nPeriod;
    CStoppableThread m_thread;  // last: joined before the members above go away
};
