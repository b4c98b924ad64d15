// CSectorPaneWnd: the pane of mode 9, the money flow of the sectors. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CSectorPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CSectorPaneWnd)
public:
    CSectorPaneWnd();
    ~CSectorPaneWnd() override;
};
