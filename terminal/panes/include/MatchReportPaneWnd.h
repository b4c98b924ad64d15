// CMatchReportPaneWnd: the pane of mode 14, the alert reports. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CMatchReportPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CMatchReportPaneWnd)
public:
    CMatchReportPaneWnd();
    ~CMatchReportPaneWnd() override;
};
