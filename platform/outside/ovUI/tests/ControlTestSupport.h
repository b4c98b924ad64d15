// A parent window that records what its children send; pixel tests draw into CDibCanvas.
#pragma once
#include <afxwin.h>

#include <vector>

#include "DibCanvas.h"
#include "OVFlatCtrl.h"

struct CSentMessage
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecordingParent : public CWnd
{
public:
    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 400), NULL, 0);
    }
    std::vector<CSentMessage> m_sent;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL || message == WM_HSCROLL || message == WM_COMMAND)
        {
            m_sent.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};


// A flat control's pixel at (x, y), printed into a canvas of at least 20 x 20.
inline COLORREF PrintedPixel(COVFlatCtrl& ctrl, int x, int y)
{
    CRect rc;
    ::GetClientRect(ctrl.GetSafeHwnd(), &rc);
    CDibCanvas dib(rc.Width() > 20 ? rc.Width() : 20, rc.Height() > 20 ? rc.Height() : 20);
    CDC dc;
    dc.Attach(dib.Hdc());
    ctrl.Printing(&dc);
    dc.Detach();
    return dib.Pixel(x, y);
}
