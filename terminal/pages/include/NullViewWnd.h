// CNullViewWnd: the empty view of module 0.
#pragma once

#include "ChildViewWnd.h"

class CNullViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CNullViewWnd)
public:
    CNullViewWnd();
    ~CNullViewWnd() override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
