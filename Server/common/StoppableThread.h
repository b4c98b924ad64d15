#pragma once
// One restartable thread with its stop event, and the one way every worker of the program
// stops: the event is signalled and the thread is joined. A thread is never terminated through
// its handle; one that does not end within the wait stays joined-to-be (its handle is kept, a
// later Stop, Start or the destructor waits for it again).
#include <windows.h>

class CStoppableThread
{
public:
    CStoppableThread();
    // Signals and joins without a limit: the thread may use its owner's members to the end.
    ~CStoppableThread();
    CStoppableThread(const CStoppableThread&) = delete;
    CStoppableThread& operator=(const CStoppableThread&) = delete;

    // TRUE when the thread runs (also when it already ran). A thread that ended by itself is
    // joined and started anew; FALSE when no thread could be started, or a stopped thread has
    // not ended yet.
    BOOL Start(unsigned(__stdcall* proc)(void*), void* argument);
    // Signals the stop event and waits up to waitMs for the thread. TRUE when it has ended (or
    // there was none), FALSE when it still runs. Called on the thread itself it only signals.
    BOOL Stop(DWORD waitMs = INFINITE);
    // Signals the stop event only.
    void RequestStop();

    // The thread has been started and has not ended: follows the thread's own life.
    BOOL IsRunning() const;
    BOOL IsStopRequested() const;
    BOOL IsCurrentThread() const;
    HANDLE GetStopEvent() const { return m_hStop; }
    DWORD GetThreadId() const;
    // Exit code of the last thread once it ended; STILL_ACTIVE while one runs, 0 before any.
    DWORD GetExitCode() const;

private:
    // Waits up to waitMs; on the thread's end keeps its exit code and closes the handle. Lock held.
    BOOL JoinLocked(DWORD waitMs);

    HANDLE m_hStop;
    HANDLE m_hThread;
    unsigned m_nThreadId;
    DWORD m_dwExitCode;
    mutable CRITICAL_SECTION m_cs;  // start, stop and the handle fields
};
