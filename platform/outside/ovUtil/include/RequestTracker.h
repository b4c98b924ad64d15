#pragma once
// CRequestTracker: the state of one waiting request: a busy flag while it runs and an abort
// flag the request reads, set by Abort (for example when the window that waits is closed).
#include <windows.h>

class CRequestTracker
{
public:
    CRequestTracker() {}

    // Marks a request as running and clears an earlier abort; FALSE when one is running already.
    BOOL Begin();
    void End() { ::InterlockedExchange(&m_nBusy, 0); }
    BOOL IsBusy() const { return m_nBusy != 0; }
    // Asks the running request to give up with the code (non-zero); nothing when none runs.
    void Abort(int nCode);
    BOOL IsAborted() const { return m_nAbort != 0; }
    int GetAbortCode() const { return (int)m_nAbort; }
    // The flag a request polls while it waits.
    volatile LONG* GetAbortFlag() { return &m_nAbort; }

private:
    CRequestTracker(const CRequestTracker&) = delete;
    CRequestTracker& operator=(const CRequestTracker&) = delete;

    volatile LONG m_nBusy = 0;
    volatile LONG m_nAbort = 0;
};
