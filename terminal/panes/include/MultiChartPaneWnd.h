// CMultiChartPaneWnd: the pane of mode 12, the multi-chart comparison. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CMultiChartPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CMultiChartPaneWnd)
public:
    CMultiChartPaneWnd();
    ~CMultiChartPaneWnd() override;
};
