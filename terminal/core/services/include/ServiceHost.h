// What the service managers ask of the window that hosts them, the application's manager
// window. The services own this interface; the host is the current thread's main window when
// that window implements it.
#pragma once

#include <afxwin.h>

class CAppCatalog;
class COrder;

class IServiceHost
{
public:
    // The host window itself (for posting commands and closing).
    virtual CWnd* GetHostWnd() = 0;
    // The first main frame, parent of the managers' windows and owner of their messages; null when none.
    virtual CWnd* GetFirstMainFrame() = 0;
    virtual BOOL IsLoginDialogShowing(BOOL bBringToFront) = 0;
    // The login dialog that is open (its window), or null once it closed: the host's current
    // modal dialog, which IsLoginDialogShowing reports.
    virtual void SetLoginDialog(HWND /*hDlg*/) {}
    virtual HWND GetLoginDialog() const { return NULL; }
    virtual int GetBusyMarker() const = 0;
    virtual BOOL IsClosing() const = 0;
    virtual void ShowLoginPrompt(LPCTSTR pszText) = 0;
    // The connection state (0-3) shown by the host's notification-area icon.
    virtual void SetTrayState(int /*nState*/) {}
    virtual void SetActReportOptions(LPCTSTR pszOptions) = 0;
    // Opens the help an application asked for ("<a>,<b>,<application>": that application's,
    // else the main help file).
    virtual void OpenAppHelp(LPCTSTR /*pszText*/) {}
    virtual void ChangePassword(LPCTSTR pszPassword) = 0;
    virtual CAppCatalog& GetAppList() = 0;
    // The market-data service's exchange changes, for the windows that show symbol names.
    virtual void RefreshSymbolNames() = 0;
    virtual void UpdateSymbolNames(int nCount, const BYTE* pIDs, short nExch, int nUpdateType) = 0;
    // The configuration file of this program in the application list ("" when none).
    virtual CString GetOwnConfigFileName() const { return CString(); }
    // The configuration was updated: the history schedule is read again (pszItem, the file's
    // name, is not used).
    virtual void ReloadHistSchedule(LPCTSTR /*pszItem*/) {}
    // Hands the first main frame's certificate address (its setting 7002) to the trading
    // manager's SetCAUrl; its answer, 0 without a frame.
    virtual LRESULT GetFrameTradeProperty() { return 0; }
    // The host's active report window (a listener of the report notices), null when it has none.
    virtual HWND GetActiveReportWnd() { return NULL; }
    // Gives the active report window its report setting; FALSE when the host has no such window.
    virtual BOOL SetActiveReportSetting(INT32 /*nSetting*/) { return FALSE; }
    // Each main frame switches its match-report state on; one that did opens the module entry of
    // the application mode (not 0) in its match-report view.
    virtual void OpenMatchReportViews(int /*nAppMode*/) {}
    // A trade service logged out: the active report window takes every trade service the trading
    // manager lists again (nothing without the window).
    virtual void AddTradeServicesToReportDialog() {}
    // The login's connection-state text for captions ("" when the host has none).
    virtual CString GetLoginStateText() const { return CString(); }
    // Hands a copy of a report order to the host's alert pop-up, which shows it as the display
    // options say.
    virtual void QueueReportAlert(const COrder& /*order*/) {}

protected:
    ~IServiceHost() = default;
};

// The current thread's main window as a service host, or null.
IServiceHost* GetServiceHost();
