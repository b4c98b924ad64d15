// CBarPaneWnd: the pane of mode 2, the market indicator lights. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CBarPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CBarPaneWnd)
public:
    CBarPaneWnd();
    ~CBarPaneWnd() override;
};
