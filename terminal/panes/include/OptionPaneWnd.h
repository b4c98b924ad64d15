// COptionPaneWnd: the pane of mode 6, the option chain. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class COptionPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(COptionPaneWnd)
public:
    COptionPaneWnd();
    ~COptionPaneWnd() override;
};
