// A top-level window serving as the main frame of sub-windows created in it, to switch bare full
// screen (full-screen mode 2 without a toolbar).
#pragma once

#include <afxwin.h>

#include "PaneHost.h"

class CBareHost : public CWnd, public IPaneHost
{
public:
    BOOL bBare = FALSE;
    BOOL IsSyncShown() const override { return FALSE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return bBare; }
    void HideInspectBar(int) override {}
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return NULL; }
    void SetSymbolContextText(LPCTSTR) override {}
};
