#include "RequestTracker.h"

BOOL CRequestTracker::Begin()
{
    if (::InterlockedCompareExchange(&m_nBusy, 1, 0) != 0)
        return FALSE;
    ::InterlockedExchange(&m_nAbort, 0);
    return TRUE;
}

void CRequestTracker::Abort(int nCode)
{
    if (m_nBusy != 0)
        ::InterlockedExchange(&m_nAbort, nCode != 0 ? nCode : 1);
}
