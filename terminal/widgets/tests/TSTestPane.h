// The time-and-sales tests' pane and symbols, the cell tests' colour scheme and a bounded
// message pump.
#pragma once

#include "CellTestScheme.h"
#include "TSShowPane.h"

#include <gtest/gtest.h>

// Runs the thread's messages until the condition holds or the time is up; whether it held.
template <class F> bool PumpUntil(F done, DWORD nMs)
{
    const DWORD nStart = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (done())
            return true;
        if (::GetTickCount() - nStart > nMs)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
}
