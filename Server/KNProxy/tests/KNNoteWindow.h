// A client test's message-only window that collects the market-data client's 1124 messages
// (event code, ring slot) until the test reads them.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "KNProxyApi.h"

inline std::vector<std::pair<WPARAM, LPARAM>>& KNNotes()
{
    static std::vector<std::pair<WPARAM, LPARAM>> notes;
    return notes;
}

inline LRESULT CALLBACK KNNoteProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == KN_NOTIFY_MESSAGE)
    {
        KNNotes().push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

inline HWND KNNoteWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = KNNoteProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KNClientTestNotes";
    RegisterClassA(&wc);
    return CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}
