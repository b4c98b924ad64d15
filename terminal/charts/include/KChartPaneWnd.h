// CKChartPaneWnd: the pane of mode 10, the K-line chart. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CKChartPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CKChartPaneWnd)
public:
    CKChartPaneWnd();
    ~CKChartPaneWnd() override;
};
