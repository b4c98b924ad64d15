#pragma once
// CProcessMsg: finds the top-level window, in this process or another, that owns a registered
// message and sends it a command through that message. A window owns a message when it has been
// marked with SetOwner and, asked with the message and 0, answers the message's own number; no
// other window is sent anything.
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

    // Marks hWnd (a top-level window) as an owner of nMsg, so that a CProcessMsg of nMsg in any
    // process asks it; RemoveOwner takes the mark away (before the window is destroyed).
    static BOOL SetOwner(HWND hWnd, UINT nMsg);
    static void RemoveOwner(HWND hWnd, UINT nMsg);
    static BOOL IsOwner(HWND hWnd, UINT nMsg);

private:
    static BOOL CALLBACK FindTarget(HWND hWnd, LPARAM lParam);
    UINT m_nMsg;
    HWND m_hTarget;
};
