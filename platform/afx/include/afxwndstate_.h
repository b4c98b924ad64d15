#pragma once
// Per-thread state of the window classes (private to the layer's sources).
#include "afxwin.h"

struct AFX_WND_THREAD_STATE
{
    MSG m_lastSentMsg;                 // the message being handled (Default, GetCurrentMessage)
    CWinThread* m_pCurrentWinThread;   // the CWinThread running on this thread
    CWnd* m_pWndInit;                  // window to attach at its creation
    HHOOK m_hHookOldCbtFilter;
    HWND m_hLockoutNotifyWindow;       // window whose control notifications are ignored
    CFrameWnd* m_pFirstFrameWnd;       // frames of this thread (m_pNextFrameWnd chain)
};

AFX_WND_THREAD_STATE* AFXAPI AfxGetWndThreadState();

// Set the application object (constructor) or clear it (destructor)
void AFXAPI AfxSetCurrentApp(CWinApp* pApp);

// Finds out whether a command is enabled without changing any user interface
class CTestCmdUI : public CCmdUI
{
public:
    CTestCmdUI() : m_bEnabled(TRUE) {}
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL m_bEnabled;
};

// Text of the layer's standard prompts and strings when the program has no such resource
CString AFXAPI AfxLoadStandardString(UINT nID);
// Control id of a window (0 for top-level windows)
UINT AFXAPI AfxGetDlgCtrlIDSafe(HWND hWnd);
// Sets the window text only when it differs (avoids flicker)
void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew);
