// The test program: one application object, the instance handle, common controls and OLE.
#include "afxwin.h"
#include "TestApp.h"
#include <gtest/gtest.h>
#include <ole2.h>

static CTestApp theApp;

CTestApp& TestApp()
{
    return theApp;
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

BOOL PumpUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        // Tested before the clock, so the predicate runs at least once, and again after each
        // message because a pass removes no more than one.
        if (pred())
            return TRUE;
        // The unsigned subtraction stays correct when the tick counter wraps round to zero. With
        // an empty queue the wait below lasts at most 10 ms, so a condition set by another thread
        // is noticed too.
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return FALSE;
        MSG msg;
        if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        else
        {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
    }
}

BOOL DrainQuit()
{
    MSG msg;
    BOOL bFound = FALSE;
    // The filter range takes WM_QUIT alone and leaves other messages queued.
    while (::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        bFound = TRUE;
    return bFound;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // A writable array, because the command line parameter is not a pointer to const text.
    char szEmpty[1] = "";
    AfxWinInit(::GetModuleHandleA(NULL), NULL, szEmpty, SW_SHOWNORMAL);
    INITCOMMONCONTROLSEX init;
    init.dwSize = sizeof(init);
    init.dwICC = ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_DATE_CLASSES;
    ::InitCommonControlsEx(&init);
    ::OleInitialize(NULL);

    int nResult = RUN_ALL_TESTS();

    AfxWinTerm();
    ::OleUninitialize();
    // The test result becomes the exit code, so a failure is visible to the calling process.
    return nResult;
}
