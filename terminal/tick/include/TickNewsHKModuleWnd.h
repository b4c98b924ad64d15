// CTickNewsHKModuleWnd: sub-window 10 of the Hong Kong page, the symbol's headlines as
// the symbol-detail pane's news window shows them.
#pragma once

#include "TickNewsWnd.h"

class CTickNewsHKModuleWnd : public CTickNewsWnd
{
    DECLARE_DYNCREATE(CTickNewsHKModuleWnd)
public:
    CTickNewsHKModuleWnd();
    ~CTickNewsHKModuleWnd() override;
};
