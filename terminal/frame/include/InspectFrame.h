#pragma once
// CInspectFrame: the floating frame of the main window's price-inspect bar. Its side edges move
// it (only the corners resize it); closing it returns the tools to the plain cursor and hides the
// bar.
#include <afxext.h>

class CInspectFrame : public CMiniDockFrameWnd
{
    DECLARE_DYNCREATE(CInspectFrame)
public:
    CInspectFrame();
    ~CInspectFrame() override;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
