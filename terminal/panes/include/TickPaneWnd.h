// CTickPaneWnd: the pane of mode 1, the symbol's quote board. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CTickPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CTickPaneWnd)
public:
    CTickPaneWnd();
    ~CTickPaneWnd() override;
};
