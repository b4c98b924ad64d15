/*
 * Estimates the server's time between readings by adding a stored offset to the local clock. Tick
 * does this cheaply while the last reading is recent and otherwise calls Sync, which reads date
 * and time afresh and renews the offset. A server time of zero means unknown. The three source
 * functions are shared by all clocks in the process.
 */
#include "ServerClock.h"

#include <windows.h>

#include "KNProxyApi.h"

namespace {
time_t SystemNow()
{
    return time(NULL);
}

CServerClock::ServerValueFn g_pfnDate = KNGetServerDate;
CServerClock::ServerValueFn g_pfnTime = KNGetServerTime;
CServerClock::LocalTimeFn g_pfnNow = SystemNow;
}

void CServerClock::SetSources(ServerValueFn pfnDate, ServerValueFn pfnTime, LocalTimeFn pfnNow)
{
    g_pfnDate = pfnDate != nullptr ? pfnDate : KNGetServerDate;
    g_pfnTime = pfnTime != nullptr ? pfnTime : KNGetServerTime;
    g_pfnNow = pfnNow != nullptr ? pfnNow : SystemNow;
}

void CServerClock::Clear()
{
    m_localTime = 0;
    m_nOffset = 0;
    m_serverTime = 0;
    m_lastSync = 0;
}

void CServerClock::Tick(int bForce)
{
    if (!bForce && m_localTime != 0)
    {
        m_localTime = g_pfnNow();
        const bool bFirst = m_lastSync < 1;
        // A local clock set back to before the last sync also forces a new reading.
        const bool bInTime = m_localTime - m_lastSync < ResyncSeconds && m_localTime >= m_lastSync;
        if (!bFirst && bInTime)
        {
            // After a failed reading the time stays unknown until the next Sync, instead of being
            // built from an older offset.
            if (m_serverTime != 0)
                m_serverTime = m_localTime + m_nOffset;
            return;
        }
    }
    Sync();
}

void CServerClock::Sync()
{
    m_localTime = g_pfnNow();
    const long nDate = g_pfnDate();
    const long nTime = g_pfnTime();
    if (nTime < 0 || nDate < 1)
        m_serverTime = 0;
    else
    {
        m_serverTime = MakeTime(nTime, nDate);
        if (m_serverTime == (time_t)-1)
            m_serverTime = 0;
        else
            m_nOffset = (int)(m_serverTime - m_localTime);
    }
    // Recorded after a failure too, so an unforced Tick waits ResyncSeconds before it asks again.
    m_lastSync = m_localTime;
}

time_t CServerClock::MakeTime(long hhmmss, long yyyymmdd)
{
    struct tm t = {};
    t.tm_year = (int)(yyyymmdd / 10000) - 1900;
    t.tm_mon = (int)((yyyymmdd % 10000) / 100) - 1;
    t.tm_mday = (int)(yyyymmdd % 100);
    // Splits the packed digits: 93015 gives 9, 30 and 15.
    t.tm_hour = (int)(hhmmss / 10000);
    t.tm_min = (int)((hhmmss / 100) % 100);
    t.tm_sec = (int)(hhmmss % 100);
    // Lets mktime decide whether daylight saving applies; it reads the fields as local time.
    t.tm_isdst = -1;
    return mktime(&t);
}
