// What the login-service manager asks of the window that shows its notices: the manager window
// implements it next to IServiceHost.
#pragma once

#include <afxwin.h>

class INoticeHost
{
public:
    // Notice kinds: 0 configuration file, 1 version, 2 system notice, 3 logout. FALSE when the
    // notice is not shown (one already shows, or notices are off).
    virtual BOOL ShowNotice(int nKind, LPCTSTR pszMessage, LPCTSTR pszLinkText, int nLinkCmd,
                            LPCTSTR pszLinkAddress) = 0;
    virtual BOOL IsPopupIdle() const = 0;
    // The show delay of the notices from now on (0: a notice stays until it is closed).
    virtual void SetNoticeShowDelay(UINT nMs) { (void)nMs; }
    // Closes a notice that shows, so that the next one can take its place.
    virtual void CloseNotice() = 0;
    // Compares the application list with the manager's version list (update notice).
    virtual void CheckUpdates() = 0;
    // The system announcement (dialog 408) for a message address, modal through the host.
    virtual void ShowAnnouncement(LPCTSTR pszAddress) = 0;

protected:
    ~INoticeHost() = default;
};
