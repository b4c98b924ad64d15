// CQueryBusyGuard: held by a query handler while its query runs. The query button is disabled
// and the main frame's busy animation plays; when the guard ends (any way out of the handler)
// the button gets back the state it had and the animation stops. A null button, or one without
// a window, drives only the animation.
#pragma once

#include <afxwin.h>

class IPageFrame;

class CQueryBusyGuard
{
public:
    explicit CQueryBusyGuard(CWnd* pButton);
    virtual ~CQueryBusyGuard();

private:
    CQueryBusyGuard(const CQueryBusyGuard&) = delete;
    CQueryBusyGuard& operator=(const CQueryBusyGuard&) = delete;

    HWND m_hButton;
    BOOL m_bWasEnabled;
    IPageFrame* m_pFrame;
};
