/*
 * A thread-local message hook finds the living recorder through one static pointer and appends the
 * window of each WM_PAINT it sees to a list that tests query.
 */
#pragma once
// Records the windows of this thread that receive WM_PAINT while the recorder lives (one at a
// time).

#include <afxwin.h>

#include <algorithm>
#include <vector>

class CPaintRecorder
{
public:
    CPaintRecorder()
    {
        // Set before the hook exists, so the first callback already finds its recorder.
        Current() = this;
        m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, Record, NULL, ::GetCurrentThreadId());
    }
    ~CPaintRecorder()
    {
        ::UnhookWindowsHookEx(m_hHook);
        Current() = NULL;
    }
    CPaintRecorder(const CPaintRecorder&) = delete;
    CPaintRecorder& operator=(const CPaintRecorder&) = delete;

    BOOL WasPainted(HWND hWnd) const
    {
        return std::find(painted.begin(), painted.end(), hWnd) != painted.end();
    }

    // In order of arrival; a window painted twice is listed twice.
    std::vector<HWND> painted;

private:
    // The hook callback gets no user pointer, so it reaches the recorder through this static.
    static CPaintRecorder*& Current()
    {
        static CPaintRecorder* s_pCurrent = NULL;
        return s_pCurrent;
    }
    static LRESULT CALLBACK Record(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        CPaintRecorder* pThis = Current();
        // A negative code must go straight to the next hook.
        if (nCode >= 0 && p->message == WM_PAINT && pThis != NULL)
            pThis->painted.push_back(p->hwnd);
        return ::CallNextHookEx(pThis != NULL ? pThis->m_hHook : NULL, nCode, wParam, lParam);
    }

    HHOOK m_hHook;
};
