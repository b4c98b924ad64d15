#pragma once
// CFrameTrayIcon: the program's notification-area icon, which can tell where the shell shows it
// (for placing notification pop-ups beside it).
#include <afxwin.h>

#include <XTTrayIcon.h>

class CFrameTrayIcon : public CXTTrayIcon
{
public:
    // The icon's screen rectangle: asked of the shell, else found among the notification
    // area's buttons. FALSE when the icon is not shown (hidden or missing); the rectangle is
    // then the notification area's, or the screen's lower right corner.
    BOOL GetIconRect(CRect& rect) const;
    // The notification area's window class; the shell is asked first only for its own one.
    void SetTrayClass(LPCTSTR pszTrayClass) { m_strTrayClass = pszTrayClass; }

    // The notification area's button bar (or its notification window), null without a tray.
    static HWND FindTrayToolbar(LPCTSTR pszTrayClass = "Shell_TrayWnd");
    // The bar's window rectangle, or (w - 40, h - 20, w, h) of the screen without one.
    static CRect GetTrayFallbackRect(LPCTSTR pszTrayClass = "Shell_TrayWnd");
    // Looks for the owner's icon among the bar's buttons (read from the tray's process, only
    // when it has this process's bitness). TRUE with the button's screen rectangle; FALSE with
    // the fallback rectangle when the icon is hidden or missing, the rectangle unchanged when
    // the bar or its process cannot be reached.
    static BOOL FindTrayIconRect(HWND hOwner, UINT nIconId, CRect& rect, LPCTSTR pszTrayClass = "Shell_TrayWnd");

private:
    CString m_strTrayClass = "Shell_TrayWnd";
};
