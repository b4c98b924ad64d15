#pragma once
// CRequestTracker: the state of one waiting request: a busy flag while it runs, an abort flag
// set by Abort (for example when the window that waits is closed) and the event the request's
// answer signals.
#include <windows.h>

class CRequestTracker
{
public:
    CRequestTracker() {}
    ~CRequestTracker();

    // Marks a request as running and clears an earlier abort and answer; FALSE when one is
    // running already.
    BOOL Begin();
    void End() { ::InterlockedExchange(&m_nBusy, 0); }
    BOOL IsBusy() const { return m_nBusy != 0; }
    // Asks the running request to give up with the code (non-zero); nothing when none runs.
    void Abort(int nCode);
    BOOL IsAborted() const { return m_nAbort != 0; }
    int GetAbortCode() const { return (int)m_nAbort; }
    // The flag a request polls while it waits.
    volatile LONG* GetAbortFlag() { return &m_nAbort; }

    // The notify parameter a request's call is given: the event its answer signals.
    LPARAM GetNotifyParam();
    // Waits for the answer of the running request (pRequest, when given, is the request waited
    // for) up to nSeconds while the thread's windows get their messages. TRUE with nRet 0 when
    // the answer is in, the abort code when aborted, -2 after the time; FALSE when no request runs.
    BOOL Wait(const void* pRequest, int nSeconds, int& nRet);
    // The request Wait is waiting for; null when none.
    const void* GetWaitingRequest() const { return m_pWaiting; }
    // Length of a second in Wait (1000 ms; shorter in tests).
    void SetSecondLength(DWORD dwMs) { m_dwSecond = dwMs; }

private:
    CRequestTracker(const CRequestTracker&) = delete;
    CRequestTracker& operator=(const CRequestTracker&) = delete;

    volatile LONG m_nBusy = 0;
    volatile LONG m_nAbort = 0;
    HANDLE m_hAnswer = NULL;
    const void* m_pWaiting = NULL;
    DWORD m_dwSecond = 1000;
};
