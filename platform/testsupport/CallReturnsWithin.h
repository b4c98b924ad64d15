#pragma once
// A call made on a thread of its own (a stop or an abort, say, while the test's request stalls)
// and waited for: true when it returned within waitMs. It is waited for to its end in any case;
// false when the thread cannot be made.
#include <windows.h>

#include <functional>

inline bool CallReturnsWithin(DWORD waitMs, const std::function<void()>& call)
{
    struct CCall
    {
        static DWORD WINAPI Proc(LPVOID p)
        {
            (*static_cast<const std::function<void()>*>(p))();
            return 0;
        }
    };
    HANDLE thread = ::CreateThread(NULL, 0, &CCall::Proc, const_cast<std::function<void()>*>(&call), 0, NULL);
    if (thread == NULL)
        return false;
    const bool bInTime = ::WaitForSingleObject(thread, waitMs) == WAIT_OBJECT_0;
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    return bInTime;
}
