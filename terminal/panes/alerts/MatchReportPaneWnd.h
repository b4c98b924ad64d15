// CMatchReportPaneWnd: the pane of mode 14, the alert reports. So far the pane base's behaviour and
// what its report grid and marquee ask of it (fonts and speed of its settings, menu
// 9201); created by class name from the mode table.
#pragma once

#include "MatchReportPaneHost.h"
#include "PaneWnd.h"

class CMatchReportModeData;

class CMatchReportPaneWnd : public CPaneWnd, public IMatchReportPaneHost
{
    DECLARE_DYNCREATE(CMatchReportPaneWnd)
public:
    enum { kPaneMode = 14, kMenuID = 9201 };

    CMatchReportPaneWnd();
    ~CMatchReportPaneWnd() override;

    // The settings of mode 14 of the pane's record; null outside a page cell.
    CMatchReportModeData* GetMatchReportModeData();

    BOOL HasMatchReportModeData() override;
    CFontEntry* GetMatchReportFont(int nKind) override;
    int GetMatchReportSpeed() override;
    void ShowGeneralMenu(CWnd* pWnd, int x, int y) override;
};
