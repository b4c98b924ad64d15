// CBidAskPaneWnd: the pane of mode 7, the bid/ask analysis. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CBidAskPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CBidAskPaneWnd)
public:
    CBidAskPaneWnd();
    ~CBidAskPaneWnd() override;
};
