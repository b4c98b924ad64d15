// CUserPaneWnd: the pane of mode 13, the user's own content. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CUserPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CUserPaneWnd)
public:
    CUserPaneWnd();
    ~CUserPaneWnd() override;
};
