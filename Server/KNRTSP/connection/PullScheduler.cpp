/*
 * Decides when a pull poll is due: PeriodAt turns the clock time into a spacing in seconds, and
 * Decide compares it with the time since the last poll it granted.
 */
#include "connection/PullScheduler.h"

CPullScheduler::CPullScheduler(CFeedConnection* owner, int outside)
    : m_nStart(-1), m_nEnd(-1), m_nPeriod(0), m_nLastPoll(-1), m_nOutside(outside),
      m_pOwner(owner)
{
}

void CPullScheduler::SetFreq(int start, int end, int period)
{
    m_nStart = start;
    m_nEnd = end;
    m_nPeriod = period;
}

int CPullScheduler::PeriodAt(int hhmm) const
{
    BOOL window = m_nStart >= 0 && m_nEnd >= 0;
    if (window && hhmm >= m_nStart && hhmm <= m_nEnd)
        return m_nPeriod > 0 ? m_nPeriod : 0;
    return m_nOutside > 0 ? m_nOutside : 0;
}

BOOL CPullScheduler::Decide(int hhmm, LONGLONG nowSec, int waiting)
{
    // Leaving before m_nLastPoll is touched keeps an overdue poll due once the waiting requests
    // are gone.
    if (waiting > 0)
        return FALSE;
    if (m_nLastPoll >= 0 && nowSec - m_nLastPoll < PeriodAt(hhmm))
        return FALSE;
    m_nLastPoll = nowSec;
    return TRUE;
}
