// The owner that lists the main frames (the application's manager window); a closing frame
// leaves its list. The frame layer owns this interface so that frames need no upper header.
#pragma once

#include <afx.h>

class CMainFrame;

class IFrameOwner
{
public:
    virtual BOOL RemoveFrame(CMainFrame* pFrame) = 0;

protected:
    ~IFrameOwner() = default;
};
