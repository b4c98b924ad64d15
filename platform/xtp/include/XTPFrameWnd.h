#pragma once
// CXTPFrameWnd: the kit's frame window, a CFrameWnd that can own command bars. For now it only
// carries the command bars' frame-message hook that PreTranslateMessage calls.
#include "XTPFrameWndBase.h"

class CXTPFrameWnd : public CXTPFrameWndBase<CFrameWnd>
{
    DECLARE_DYNCREATE(CXTPFrameWnd)
public:
    CXTPFrameWnd();
    ~CXTPFrameWnd() override;

protected:
    DECLARE_MESSAGE_MAP()
};
