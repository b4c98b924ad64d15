// CServerClock: the feed server's date and time. It asks the market-data client for them once,
// keeps the difference to the local clock and runs on the local clock from then on, asking
// again every 300 s or when the local clock went back.
#pragma once

#include <ctime>

class CServerClock
{
public:
    enum { ResyncSeconds = 300 };

    CServerClock() { Clear(); }

    void Clear();
    // Advances the clock; bForce (or the first tick) synchronises at once.
    void Tick(int bForce);
    void Sync();
    // The server's time; the local time while the server's is unknown.
    time_t GetTime() const { return m_serverTime != 0 ? m_serverTime : m_localTime; }
    // Local calendar time of hhmmss on yyyymmdd.
    static time_t MakeTime(long hhmmss, long yyyymmdd);

    time_t GetLocalTime() const { return m_localTime; }
    int GetOffset() const { return m_nOffset; }
    time_t GetServerTime() const { return m_serverTime; }
    time_t GetLastSync() const { return m_lastSync; }

    // Where the clock reads the server's date and time and the local time; null puts back the
    // market-data client's and the system's.
    typedef long (*ServerValueFn)();
    typedef time_t (*LocalTimeFn)();
    static void SetSources(ServerValueFn pfnDate, ServerValueFn pfnTime, LocalTimeFn pfnNow);

private:
    time_t m_localTime;
    int m_nOffset;
    time_t m_serverTime;
    time_t m_lastSync;
};
