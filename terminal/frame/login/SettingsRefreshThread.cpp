/*
 * Refreshes settings, then exchanges one by one, then groups on a worker thread, and posts the
 * outcome to the owner. Start collects all input before the thread exists, so Run only reads those
 * members. m_stop is the signal between the threads and is checked between steps.
 */
#include "SettingsRefreshThread.h"

#include "AppGlobals.h"
#include "OVLog.h"

CSettingsRefreshThread::CSettingsRefreshThread() : m_bHaveExchanges(FALSE)
{
}

CSettingsRefreshThread::~CSettingsRefreshThread()
{
    // Run uses this object's members: the thread ends before they go.
    if (IsRunning())
        Stop();
}

BOOL CSettingsRefreshThread::Start(CWnd* pOwner)
{
    if (IsRunning())
        return FALSE;
    // Clears the request left by an earlier Stop, which would otherwise end the new run early.
    m_stop.Set(0);
    GetRefreshBeginTexts(m_strDBServer, m_strAuth);
    m_bHaveExchanges = m_exchanges.Read();
    // The key is a secret: only the server is logged.
    OvLog()(8).Write("SettingsRefresh: start, history server [%s], %d exchanges\n", (LPCTSTR)m_strDBServer,
                     m_exchanges.GetCount());
    return CWorkerThread::Start(pOwner);
}

BOOL CSettingsRefreshThread::Stop()
{
    // Set before Abort: once the aborted call returns, Run must already see the request, or it
    // would begin the next step.
    m_stop.Set(1);
    if (IsRunning())
        GetSettingsRefreshCalls().Abort();
    return CWorkerThread::Stop();
}

void CSettingsRefreshThread::Run()
{
    const SettingsRefreshCalls& calls = GetSettingsRefreshCalls();
    BOOL bDone = TRUE;
    BOOL bCompleted = FALSE;
    calls.Begin(m_strDBServer, m_strAuth);
    unsigned long nDone = 0;
    calls.Setting(REFRESH_ALL_SETTINGS, &nDone, 1);
    // The library reports finished items as a mask, and anything short of the full mask counts as
    // not done.
    bDone = bDone && nDone == REFRESH_ALL_SETTINGS;
    if (!IsStopping())
    {
        BOOL bStopped = FALSE;
        if (m_bHaveExchanges)
        {
            for (int i = 0; i < m_exchanges.GetCount(); i++)
            {
                if (IsStopping())
                {
                    bStopped = TRUE;
                    break;
                }
                // The call stands left of && so that one failed exchange does not keep the others
                // from being refreshed.
                bDone = RefreshOneExchange(m_exchanges.GetCode(i), 1) && bDone;
            }
        }
        if (!bStopped && !IsStopping())
        {
            nDone = 0;
            calls.Group(REFRESH_GROUPS, &nDone, 1);
            bDone = bDone && nDone == REFRESH_GROUPS;
            bCompleted = TRUE;
        }
    }
    calls.End();
    OvLog()(8).Write("SettingsRefresh: run %s, items %s\n", bCompleted ? "completed" : "stopped",
                     bDone ? "done" : "not all done");
    // A stopped run is reported by Stop.
    if (!IsStopping() && GetOwner() != NULL)
        ::PostMessageA(GetOwner(), WM_WORKER_ENDED, bCompleted && bDone ? 1 : 0, 0);
}
