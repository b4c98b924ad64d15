// CNewsPaneWnd: the pane of mode 11, the live news. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CNewsPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CNewsPaneWnd)
public:
    CNewsPaneWnd();
    ~CNewsPaneWnd() override;
};
