#pragma once
// CXTPFrameWnd: the kit's frame window, a CFrameWnd that can own command bars. For now it only
// carries the command bars' frame-message hook that PreTranslateMessage calls.
#include <afxwin.h>

class CXTPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CXTPFrameWnd)
public:
    CXTPFrameWnd();
    ~CXTPFrameWnd() override;

    // Lets the frame's command bars see a message before it is dispatched; TRUE when they
    // handled it. Without command bars nothing is handled.
    virtual BOOL PreTranslateFrameMessage(MSG* pMsg);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()
};
