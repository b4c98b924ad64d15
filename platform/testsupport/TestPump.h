#pragma once
// Message pumping for the test programs.
#include <windows.h>

#include <stdio.h>

#include <functional>

// Handles the messages waiting on this thread (at most 1000, so a message that posts itself
// again cannot hold the test).
inline void PumpMessages()
{
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Pumps messages until the condition holds or the time is up; whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        PumpMessages();
        if (done())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

// A top-level window of the calling thread with the class and title (a dialog this test shows,
// never one of another test program on the same desktop); null when there is none.
inline HWND FindThreadWindow(LPCSTR pszClass, LPCSTR pszTitle)
{
    struct Find
    {
        LPCSTR pszClass;
        LPCSTR pszTitle;
        HWND hFound;
    } find = {pszClass, pszTitle, NULL};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Find* p = (Find*)lParam;
            char szClass[64] = "", szTitle[256] = "";
            ::GetClassNameA(hWnd, szClass, sizeof(szClass));
            ::GetWindowTextA(hWnd, szTitle, sizeof(szTitle));
            if (lstrcmpA(szClass, p->pszClass) == 0 && lstrcmpA(szTitle, p->pszTitle) == 0)
            {
                p->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&find);
    return find.hFound;
}

// Runs the action on this thread's dialog ("#32770") of the title once it is up (shown): a thread timer
// (dispatched by the dialog's modal loop) looks for it every 20 ms and ends with the call.
// DisarmThreadDialog ends it unused (a dialog that never came).
inline UINT_PTR& ThreadDialogTimer()
{
    static UINT_PTR nTimer = 0;
    return nTimer;
}
inline std::function<void(HWND)>& ThreadDialogAction()
{
    static std::function<void(HWND)> action;
    return action;
}
inline char* ThreadDialogTitle()
{
    static char szTitle[256] = "";
    return szTitle;
}
inline void DisarmThreadDialog()
{
    if (ThreadDialogTimer() != 0)
        ::KillTimer(NULL, ThreadDialogTimer());
    ThreadDialogTimer() = 0;
    ThreadDialogAction() = nullptr;
}
inline void AnswerThreadDialog(LPCSTR pszTitle, std::function<void(HWND)> action)
{
    DisarmThreadDialog();
    lstrcpynA(ThreadDialogTitle(), pszTitle, 256);
    ThreadDialogAction() = std::move(action);
    ThreadDialogTimer() = ::SetTimer(NULL, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hDlg = FindThreadWindow("#32770", ThreadDialogTitle());
        // Only a dialog that is up: a modal dialog shows itself after its initialisation, and
        // hides when it ends.
        if (hDlg == NULL || !::IsWindowVisible(hDlg))
            return;
        // A dialog has its controls once it is up; one seen shown without them is waited for
        // (and said once, to find out how it came to be shown so early).
        if (::GetWindow(hDlg, GW_CHILD) == NULL)
        {
            static HWND s_hSaid = NULL;
            if (s_hSaid != hDlg)
                fprintf(stderr, "test dialog \"%s\" shown before its controls: waited for\n", ThreadDialogTitle());
            s_hSaid = hDlg;
            return;
        }
        std::function<void(HWND)> action = ThreadDialogAction();
        DisarmThreadDialog();
        if (action)
            action(hDlg);
    });
}

// Runs a modal dialog (run shows it and gives its result) with the script on this thread's
// dialog of the title; whatever the script leaves open is cancelled. Whether the dialog came.
inline bool RunDialogScript(LPCSTR pszTitle, const std::function<void()>& run, const std::function<void(HWND)>& script)
{
    bool bShown = false;
    AnswerThreadDialog(pszTitle, [&bShown, script](HWND hDlg) {
        bShown = true;
        script(hDlg);
        if (::IsWindow(hDlg))
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    run();
    DisarmThreadDialog();
    return bShown;
}
