#pragma once
// CLoginSettingsRefresh: the settings refresh a login dialog runs after a successful login, once
// per program run (until one run succeeded), and what follows its end: the settings-refreshed
// flag, the application init state told to the login service, the dialog's status lines and OK
// text, then the market-data connection (with the order-report and message services when the
// order-report service is configured). The login dialog and the trading-account login dialog
// share it.
#include <afxwin.h>

#include <functional>

class CSettingsRefreshThread;

class CLoginSettingsRefresh
{
public:
    // The dialog (the worker's owner: it receives WM_WORKER_ENDED), its OK button and how it
    // shows a status line.
    CLoginSettingsRefresh(CWnd* pDialog, CWnd* pOK, std::function<void(LPCTSTR)> appendStatus);
    ~CLoginSettingsRefresh();
    CLoginSettingsRefresh(const CLoginSettingsRefresh&) = delete;
    CLoginSettingsRefresh& operator=(const CLoginSettingsRefresh&) = delete;

    // After the login: when this run has not refreshed the settings yet, starts the refresh
    // ("更新系統設定中...", init state 1, OK "略過系統設定") and answers TRUE: the dialog waits
    // for WM_WORKER_ENDED. FALSE when there is nothing to refresh or the worker could not start
    // ("系統設定更新失敗"): the dialog connects the market data itself.
    BOOL Start();
    BOOL IsRunning() const { return m_pRefresh != NULL; }
    // OK pressed while it runs: the worker stops (its end comes as WM_WORKER_ENDED with 0) and
    // OK reads "放棄". FALSE when none runs.
    BOOL Stop();
    // WM_WORKER_ENDED: wParam 1 marks the settings refreshed ("系統設定更新完成", init state 2),
    // another value ("系統設定更新取消", init state 3); the worker goes, OK reads "放棄" and the
    // market data connects. FALSE (nothing done) when no run was pending.
    BOOL OnEnded(WPARAM wParam);
    // The dialog closes: a running worker is stopped and let go.
    void Release();

    // The market-data connection after a login (its result), with the order-report and message
    // services when the order-report service is configured.
    static BOOL ConnectMarketData();

private:
    CWnd* m_pDialog;
    CWnd* m_pOK;
    std::function<void(LPCTSTR)> m_appendStatus;
    CSettingsRefreshThread* m_pRefresh = nullptr;
};
