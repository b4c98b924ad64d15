// CSignalPaneWnd: the pane of mode 8, the live stock screening. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CSignalPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CSignalPaneWnd)
public:
    CSignalPaneWnd();
    ~CSignalPaneWnd() override;
};
