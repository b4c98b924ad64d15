#pragma once
// Daily module logs shared by KNObj and KNProxy ("Call", "Notify") with their per-library flush
// registry. A library that uses them compiles DailyLog.cpp into itself (one registry per
// library) and links the afx layer and ovkcommon.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>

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
