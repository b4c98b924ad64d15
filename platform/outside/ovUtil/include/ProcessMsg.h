#pragma once
// CProcessMsg: finds the top-level window, in this process or another, that owns a registered
// message (asked with the message and 0 it answers the message's own number) and sends it a
// command through that message.
#include <afx.h>
#include <windows.h>

class CProcessMsg
{
public:
    // Looks for the window at once; no target for message 0.
    explicit CProcessMsg(UINT nMsg);

    BOOL HasTarget() const { return m_hTarget != NULL; }
    HWND GetTarget() const { return m_hTarget; }
    UINT GetMessage() const { return m_nMsg; }

    // Sends (message, nCommand, lValue) to the target and stores its answer in *pResult;
    // FALSE without a target or when it does not answer within nTimeout milliseconds.
    BOOL Send(WPARAM nCommand, LPARAM lValue, LRESULT* pResult, UINT nTimeout = 5000);

private:
    static BOOL CALLBACK FindTarget(HWND hWnd, LPARAM lParam);
    UINT m_nMsg;
    HWND m_hTarget;
};
