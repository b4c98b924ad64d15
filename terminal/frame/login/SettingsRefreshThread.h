#pragma once
// CSettingsRefreshThread: the refresh of every setting, the symbol data of every exchange and the
// symbol groups after a login, on its own thread. It posts WM_WORKER_ENDED (0x5A7) to its owner
// once per run: wParam 1 only when every step ran and the library reported each item done.
#include "SettingsRefresh.h"
#include "WorkerThread.h"

class CSettingsRefreshThread : public CWorkerThread
{
public:
    CSettingsRefreshThread();
    ~CSettingsRefreshThread() override;

    // Reads the begin texts and the exchange list here (the client library answers only on its
    // own thread), then starts the run.
    BOOL Start(CWnd* pOwner) override;
    // Sets the stop request, tells the library to abort the refresh in progress, joins the
    // thread (never terminated) and posts 0x5A7 with 0.
    BOOL Stop() override;
    void Run() override;

private:
    BOOL IsStopping() const { return m_stop.Get() != 0 || IsStopRequested(); }

    CLockedFlag m_stop;
    CExchList m_exchanges;
    BOOL m_bHaveExchanges;
    CString m_strDBServer;
    CString m_strAuth;
};
