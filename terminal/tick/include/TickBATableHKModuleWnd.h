// CTickBATableHKModuleWnd: the order side under a Hong Kong module name of its own; the window
// ignores the drawn-tool broadcast.
#pragma once

#include "TickBATableWnd.h"

class CTickBATableHKModuleWnd : public CTickBATableWnd
{
    DECLARE_DYNCREATE(CTickBATableHKModuleWnd)
public:
    CTickBATableHKModuleWnd();
    ~CTickBATableHKModuleWnd() override;

protected:
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
