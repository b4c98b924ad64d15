#pragma once
// CRequestTracker: the state of one waiting request: a busy flag while it runs, an abort flag
// set by Abort (for example when the window that waits is closed) and the event the request's
// answer signals.
#include <windows.h>

class CWnd;

// The notify parameter of a request's call: a window and message posted when the answer is in
// (none when hWnd is null), the event signalled then, and a taker for an object the call
// delivers (a counted reference, handed over with the function that releases it).
struct RequestNotify
{
    HWND hWnd = NULL;
    UINT nMsg = 0;
    // The message's lParam (which request of the window it was).
    LPARAM lParam = 0;
    HANDLE hEvent = NULL;
    void (*pfnDeliver)(void* pContext, void* pObject, void (*pfnRelease)(void*)) = NULL;
    void* pContext = NULL;
};

// Completes a call: delivers the object (when one), posts the message and signals the event.
// Without a taker the object is released at once.
void RequestNotifyComplete(LPARAM lNotify, void* pObject = NULL, void (*pfnRelease)(void*) = NULL);

class CRequestTracker
{
public:
    CRequestTracker();
    ~CRequestTracker();

    // Ties the tracker to the window whose thread runs its waits (nFlag 1: the waits pump that
    // thread's messages). FALSE without a window.
    BOOL Init(CWnd* pWnd, int nFlag);
    // Lets go of the object kept and of the window; a running wait ends with 1.
    void Fini();
    HWND GetWindow() const { return m_hWnd; }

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

    // The notify parameter a request's call is given: a RequestNotify whose event the answer
    // signals.
    LPARAM GetNotifyParam();
    // The object delivered by the last completed call that delivers one (a reference the caller
    // gets, null when none is kept); it is handed over, so the tracker keeps it no more.
    void* TakeObject();
    // Whether an object is kept.
    BOOL HasObject() const;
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

    static void Deliver(void* pContext, void* pObject, void (*pfnRelease)(void*));
    void ReleaseObject();

    volatile LONG m_nBusy = 0;
    volatile LONG m_nAbort = 0;
    HANDLE m_hAnswer = NULL;
    RequestNotify m_notify = {};
    HWND m_hWnd = NULL;
    CRITICAL_SECTION m_lock;
    void* m_pObject = NULL;
    void (*m_pfnRelease)(void*) = NULL;
    const void* m_pWaiting = NULL;
    DWORD m_dwSecond = 1000;
};
