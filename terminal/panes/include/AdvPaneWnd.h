// CAdvPaneWnd: the pane of mode 3, the leading indicators. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CAdvPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CAdvPaneWnd)
public:
    CAdvPaneWnd();
    ~CAdvPaneWnd() override;
};
