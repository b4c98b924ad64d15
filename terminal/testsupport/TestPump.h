#pragma once
// Message pumping for the terminal's test programs.
#include <windows.h>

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
