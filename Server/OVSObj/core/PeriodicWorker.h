#pragma once
// Periodic thread with a stop event: start step once, then a tick per period until the
// event is set or a tick fails, then the end step.
#include <windows.h>

class IPeriodicHandler
{
public:
    virtual ~IPeriodicHandler() = default;
    virtual HRESULT OnWorkerStart() = 0;   // failure ends the thread at once
    virtual HRESULT OnWorkerTick() = 0;    // failure leaves the loop
    virtual void OnWorkerEnd() = 0;        // runs after the loop
};

class CPeriodicWorker
{
public:
    CPeriodicWorker(IPeriodicHandler* handler, DWORD periodMs);
    ~CPeriodicWorker();                    // stops the thread
    CPeriodicWorker(const CPeriodicWorker&) = delete;
    CPeriodicWorker& operator=(const CPeriodicWorker&) = delete;

    BOOL Start();
    // Sets the stop event, waits up to waitMs, then terminates the thread.
    void Stop(DWORD waitMs = 5000);
    BOOL IsRunning() const;                // the thread has not finished yet
    DWORD ThreadId() const { return m_threadId; }

private:
    static DWORD WINAPI ThreadProc(LPVOID param);
    void Run();

    IPeriodicHandler* m_handler;
    DWORD m_period;
    HANDLE m_stop;
    HANDLE m_thread;
    DWORD m_threadId;
};
