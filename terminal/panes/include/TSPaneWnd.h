// CTSPaneWnd: the pane of mode 5, the time-and-sales marquee. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CTSPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CTSPaneWnd)
public:
    CTSPaneWnd();
    ~CTSPaneWnd() override;
};
