// The test program's application object and message-loop helpers for window tests.
#pragma once
#include "afxwin.h"
#include <functional>

// A CWinApp for the test program: message boxes are recorded and answered at once (a test
// never waits for a person).
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("afx_tests"), m_nMessageBoxCount(0), m_nMessageBoxAnswer(IDOK) {}

    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        m_strLastMessageBox = lpszPrompt;
        ++m_nMessageBoxCount;
        return m_nMessageBoxAnswer;
    }

    CString m_strLastMessageBox;
    int m_nMessageBoxCount;
    int m_nMessageBoxAnswer;
};

CTestApp& TestApp();

// Dispatches the thread's messages until pred() holds or the time runs out; TRUE when it held.
// A WM_QUIT met on the way is dropped (a destroyed main window posts one).
BOOL PumpUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs = 2000);
// Dispatches what is queued now.
void PumpPending();
// Removes a WM_QUIT waiting in the queue; TRUE when there was one.
BOOL DrainQuit();
