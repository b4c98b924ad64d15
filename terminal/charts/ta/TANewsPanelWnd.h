// CTANewsPanelWnd: the news list a K-line chart shows as its last panel (control 9090). So far
// the child itself: it covers the news panel's rectangle in the window background colour.
#pragma once

#include <afxwin.h>

class CTANewsPanelWnd : public CWnd
{
public:
    CTANewsPanelWnd();
    ~CTANewsPanelWnd() override;

    BOOL Create(CWnd* pParent, UINT nID);
    // Takes the colours of the frame's scheme again.
    void RefreshColors();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
