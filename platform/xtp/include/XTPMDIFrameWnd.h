#pragma once
// CXTPMDIFrameWnd: the kit's MDI frame window, a CMDIFrameWnd that can own command bars; like
// CXTPFrameWnd it carries the command bars' frame-message hook.
#include "XTPFrameWndBase.h"

class CXTPMDIFrameWnd : public CXTPFrameWndBase<CMDIFrameWnd>
{
    DECLARE_DYNCREATE(CXTPMDIFrameWnd)
public:
    CXTPMDIFrameWnd();
    ~CXTPMDIFrameWnd() override;

protected:
    DECLARE_MESSAGE_MAP()
};
