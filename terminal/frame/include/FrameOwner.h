// The owner that lists the main frames (the application's manager window); a closing frame
// leaves its list. The frame layer owns this interface so that frames need no upper header.
#pragma once

#include <afx.h>

class CMainFrame;

class IFrameOwner
{
public:
    virtual BOOL RemoveFrame(CMainFrame* pFrame) = 0;
    // The connection-state text of the frame titles.
    virtual CString GetLoginStateText() const { return CString(); }
    // Whether every frame is being closed; a frame whose close is refused cancels that.
    virtual BOOL IsClosing() const { return FALSE; }
    virtual void CancelClosing() {}
    // The manager's clock step, run by a frame whose connection came up.
    virtual void OnConnected(BOOL /*bFlag*/) {}

protected:
    ~IFrameOwner() = default;
};
