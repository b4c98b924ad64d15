#pragma once
// CXTPFrameWndBase: what the kit's frames (single and MDI) add to their library frame: the
// command bars see each message before it is dispatched.
#include <afxwin.h>

template <class TBase>
class CXTPFrameWndBase : public TBase
{
public:
    // Lets the frame's command bars see a message before it is dispatched; TRUE when they
    // handled it. Without command bars nothing is handled.
    virtual BOOL PreTranslateFrameMessage(MSG* /*pMsg*/) { return FALSE; }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (TBase::PreTranslateMessage(pMsg))
            return TRUE;
        return PreTranslateFrameMessage(pMsg);
    }
};
