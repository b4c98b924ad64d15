// CNullViewWnd: the empty view of module 0: its client area in colour 20 of the main frame's
// colour scheme.
#pragma once

#include "ChildViewWnd.h"

class CNullViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CNullViewWnd)
public:
    CNullViewWnd();
    ~CNullViewWnd() override;

    void Draw(CDC* pDC);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
