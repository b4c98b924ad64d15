// Daily module logs and their flush registry.
#include "DailyLog.h"

#include "PeriodicThread.h"

#include <stdarg.h>
#include <stdio.h>
#include <time.h>
#include <vector>

/////////////////////////////////////////////////////////////////////////////
// Registry

namespace
{
struct RegEntry
{
    CDailyLog* log;
    // Set once at registration and not moved later: a log with period 60 registered at second 1000
    // is flushed by each tick from second 1060 on.
    time_t deadline;
};

// Holds borrowed log pointers and one timer thread that calls OnTimerTick. m_cs is taken before a
// log's own lock, so code that holds a log's lock must not call in here, or the two threads could
// block each other.
class CLogRegistry : public IPeriodicOwner
{
public:
    CLogRegistry() { InitializeCriticalSection(&m_cs); }
    ~CLogRegistry()
    {
        CPeriodicThread* t = nullptr;
        EnterCriticalSection(&m_cs);
        t = m_timer;
        m_timer = nullptr;
        m_entries.clear();
        LeaveCriticalSection(&m_cs);
        // The thread ends before its section is deleted, and outside it, because a running tick
        // may still be waiting for m_cs.
        delete t;
        DeleteCriticalSection(&m_cs);
    }

    int Register(CDailyLog* log)
    {
        if (!log || log->GetPeriod() == 0) return 0;
        int result = 1;
        EnterCriticalSection(&m_cs);
        try {
            m_entries.push_back(RegEntry{log, time(nullptr) + log->GetPeriod()});
            if (!m_entries.empty() && !m_timer) {
                m_timer = new CPeriodicThread(this, 5000);
                if (!m_timer->Start()) {
                    delete m_timer;
                    m_timer = nullptr;
                }
            }
        } catch (...) {
            result = 0;
        }
        LeaveCriticalSection(&m_cs);
        return result;
    }

    void Unregister(CDailyLog* log)
    {
        CPeriodicThread* stop = nullptr;
        EnterCriticalSection(&m_cs);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].log == log) {
                m_entries.erase(m_entries.begin() + i);
                break;
            }
        }
        // Also true after Clear, which empties the list but leaves the timer running; the next
        // Unregister then stops it.
        if (m_entries.empty() && m_timer) {
            stop = m_timer;
            m_timer = nullptr;
        }
        LeaveCriticalSection(&m_cs);
        delete stop; // joined outside the section: its tick takes the section
    }

    void Clear()
    {
        EnterCriticalSection(&m_cs);
        m_entries.clear();
        LeaveCriticalSection(&m_cs);
    }

    int Count()
    {
        EnterCriticalSection(&m_cs);
        int n = (int)m_entries.size();
        LeaveCriticalSection(&m_cs);
        return n;
    }

    BOOL TimerRunning()
    {
        EnterCriticalSection(&m_cs);
        BOOL r = m_timer != nullptr && m_timer->IsRunning();
        LeaveCriticalSection(&m_cs);
        return r;
    }

    int OnTimerStart() override { return 0; }
    void OnTimerEnd() override {}
    int OnTimerTick() override
    {
        time_t now = time(nullptr);
        EnterCriticalSection(&m_cs);
        // Flushing inside the section keeps each pointer valid: a log being destroyed waits in
        // Unregister until the pass is over.
        for (const RegEntry& e : m_entries)
            if (e.deadline <= now) e.log->Flush(0);
        LeaveCriticalSection(&m_cs);
        return 0;
    }

private:
    CRITICAL_SECTION m_cs;
    std::vector<RegEntry> m_entries;
    CPeriodicThread* m_timer = nullptr;
};

CLogRegistry& Registry()
{
    // Built on first use, so a static CDailyLog of another source file can register early; that
    // log is then destroyed before the registry it calls in its destructor.
    static CLogRegistry registry;
    return registry;
}
} // namespace

namespace DailyLogRegistry
{
int Register(CDailyLog* log) { return Registry().Register(log); }
void Unregister(CDailyLog* log) { Registry().Unregister(log); }
void Clear() { Registry().Clear(); }
int Count() { return Registry().Count(); }
BOOL TimerRunning() { return Registry().TimerRunning(); }
void Tick() { Registry().OnTimerTick(); }
} // namespace DailyLogRegistry

/////////////////////////////////////////////////////////////////////////////
// CDailyLog

CDailyLog::CDailyLog(const CString& folder, const CString& name, int period)
    : m_folder(folder), m_name(name), m_period(period < 0 ? 0 : period), m_pending(10)
{
    CreateDirectoryA(m_folder, nullptr);
    DailyLogRegistry::Register(this);
}

CDailyLog::~CDailyLog()
{
    Flush(0);
    // Flush has released m_lock again when Unregister takes the registry's section, which keeps to
    // the lock order of the tick.
    DailyLogRegistry::Unregister(this);
}

CString CDailyLog::FileNameFor(const SYSTEMTIME& st) const
{
    CString s;
    s.Format("%s\\%s%02d%02d.log", (LPCTSTR)m_folder, (LPCTSTR)m_name, st.wMonth, st.wDay);
    return s;
}

int CDailyLog::GetPendingCount()
{
    CSingleLock lock(&m_lock, TRUE);
    return (int)m_pending.GetCount();
}

void CDailyLog::Write(LPCTSTR format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(message, sizeof(message), format ? format : "", args);
    va_end(args);
    // A text over 1023 characters is cut; a formatting error leaves it empty, but the time stamp
    // is still logged.
    if (n < 0) message[0] = 0;
    message[sizeof(message) - 1] = 0;

    SYSTEMTIME st;
    GetLocalTime(&st);
    CString line;
    line.Format("[%02d:%02d:%02d] - %s\r\n", st.wHour, st.wMinute, st.wSecond, message);
    {
        CSingleLock lock(&m_lock, TRUE);
        m_pending.AddTail(line);
    }
    if (m_period == 0) Flush(0);
}

void CDailyLog::Flush(int force)
{
    CSingleLock lock(&m_lock, TRUE);
    // With force set, an empty list still opens the file and so creates it if missing.
    if (!force && m_pending.IsEmpty()) return;
    SYSTEMTIME st;
    // The day comes from the flush, not from Write: a line stamped 23:59:58 and flushed after
    // midnight lands in the new day's file.
    GetLocalTime(&st);
    CString path = FileNameFor(st);
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return; // lines stay pending
    SetFilePointer(h, 0, nullptr, FILE_END);
    while (!m_pending.IsEmpty()) {
        const CString& line = m_pending.GetHead();
        DWORD written = 0;
        DWORD len = (DWORD)line.GetLength();
        // A line leaves the list only when all its bytes were written; otherwise it and those
        // behind it wait, in order, for the next flush.
        if (!WriteFile(h, (LPCTSTR)line, len, &written, nullptr) || written != len) break;
        m_pending.RemoveHead();
    }
    CloseHandle(h);
}
