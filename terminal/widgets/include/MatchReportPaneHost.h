#pragma once
// What the alert-report grid and marquee ask of the pane that holds them (their parent window):
// its settings' fonts and marquee speed and its menu. The pane implements it;
// the windows find it through their parent.
#include <afxwin.h>

class CFontEntry;

class IMatchReportPaneHost
{
public:
    // The pane's alert-report settings exist.
    virtual BOOL HasMatchReportModeData() = 0;
    // The settings' font of a kind (0 text, 1 digits); the entry stays the settings'. Null
    // without settings.
    virtual CFontEntry* GetMatchReportFont(int nKind) = 0;
    // The settings' marquee speed (1 fast, 2 medium, 3 slow); 0 without settings.
    virtual int GetMatchReportSpeed() = 0;
    // The pane's general context menu at a screen point.
    virtual void ShowGeneralMenu(CWnd* pWnd, int x, int y) = 0;

protected:
    ~IMatchReportPaneHost() = default;
};

// The pane behind a window's parent; null when the parent is no alert-report pane.
inline IMatchReportPaneHost* FindMatchReportPaneHost(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd()));
    return pParent != NULL ? dynamic_cast<IMatchReportPaneHost*>(pParent) : NULL;
}
