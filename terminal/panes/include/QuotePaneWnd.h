// CQuotePaneWnd: the pane of mode 4, the quote list of a symbol list. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CQuotePaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CQuotePaneWnd)
public:
    CQuotePaneWnd();
    ~CQuotePaneWnd() override;
};
