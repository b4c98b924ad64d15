#pragma once
// Module logs shared by KNObj and KNProxy: the interval thread that drives timed work, and the
// daily module logs ("Call", "Notify") with their per-library flush registry.
// Self-contained: a library that uses it compiles KNObjLog.cpp into itself (one registry per
// library) and links only the afx layer.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>

// Callback of CIntervalThread; all three run on the interval thread.
class IIntervalSink
{
public:
    virtual HRESULT OnStart() = 0;
    virtual HRESULT OnTick() = 0;
    virtual HRESULT OnStop() = 0;
};

// A thread that calls its sink every m_interval milliseconds until stopped.
class CIntervalThread
{
public:
    explicit CIntervalThread(IIntervalSink* sink);
    ~CIntervalThread();                 // Stop()
    CIntervalThread(const CIntervalThread&) = delete;
    CIntervalThread& operator=(const CIntervalThread&) = delete;

    BOOL Start();                       // TRUE when running (also when it already ran)
    void Stop();                        // signals, then joins the thread
    BOOL IsRunning() const { return m_running != nullptr; }

    volatile DWORD m_interval;          // read before every wait; 1000 at construction

private:
    static unsigned __stdcall ThreadProc(void* param);
    void Run();

    IIntervalSink* m_sink;
    HANDLE m_thread;
    HANDLE m_stopEvent;
    CIntervalThread* volatile m_running;
};

// One daily module log: "<folder>\<name><mmdd>.log", lines "[hh:mm:ss] - text\r\n".
// period 0: every Write reaches the file at once; otherwise lines wait and the library's
// registry flushes them every 5 s once period seconds have passed since the log opened.
class CDailyLog
{
public:
    CDailyLog(const CString& folder, const CString& name, int period);
    ~CDailyLog();
    CDailyLog(const CDailyLog&) = delete;
    CDailyLog& operator=(const CDailyLog&) = delete;

    void Write(LPCTSTR format, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void Flush(int force);

    // File of the given local day (for tests and the log viewer).
    CString FileNameFor(const SYSTEMTIME& st) const;
    int GetPeriod() const { return m_period; }
    int GetPendingCount();

private:
    CString m_folder;
    CString m_name;
    int m_period;
    CCriticalSection m_lock;
    CStringList m_pending;
};

// The library's log registry (timed flushes). Exposed for tests.
namespace DailyLogRegistry
{
int Register(CDailyLog* log);
void Unregister(CDailyLog* log);
void Clear();
int Count();
BOOL TimerRunning();
// Runs one timer pass now (what the 5 s tick does).
void Tick();
}

// The folder of the module that holds the given address ("" when unknown), without a
// trailing backslash. KNObj and KNProxy put their logs in this folder + "\Log".
CString ModuleFolderOf(const void* address);
