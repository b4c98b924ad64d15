#include "RequestTracker.h"

CRequestTracker::~CRequestTracker()
{
    if (m_hAnswer != NULL)
        ::CloseHandle(m_hAnswer);
}

BOOL CRequestTracker::Begin()
{
    if (::InterlockedCompareExchange(&m_nBusy, 1, 0) != 0)
        return FALSE;
    ::InterlockedExchange(&m_nAbort, 0);
    if (m_hAnswer != NULL)
        ::ResetEvent(m_hAnswer);
    return TRUE;
}

void CRequestTracker::Abort(int nCode)
{
    if (m_nBusy != 0)
        ::InterlockedExchange(&m_nAbort, nCode != 0 ? nCode : 1);
}

LPARAM CRequestTracker::GetNotifyParam()
{
    if (m_hAnswer == NULL)
        m_hAnswer = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    return (LPARAM)m_hAnswer;
}

BOOL CRequestTracker::Wait(const void* pRequest, int nSeconds, int& nRet)
{
    nRet = 0;
    if (m_nBusy == 0 || GetNotifyParam() == 0)
        return FALSE;
    m_pWaiting = pRequest;
    const ULONGLONG nEnd = ::GetTickCount64() + (ULONGLONG)(nSeconds > 0 ? nSeconds : 0) * m_dwSecond;
    for (;;)
    {
        if (m_nAbort != 0)
        {
            nRet = (int)m_nAbort;
            break;
        }
        if (::WaitForSingleObject(m_hAnswer, 0) == WAIT_OBJECT_0)
            break;
        const ULONGLONG nNow = ::GetTickCount64();
        if (nNow >= nEnd)
        {
            nRet = -2;
            break;
        }
        // Short slices: an abort from a window message or from another thread is seen soon.
        const DWORD dwSlice = (DWORD)(nEnd - nNow < 50 ? nEnd - nNow : 50);
        if (::MsgWaitForMultipleObjects(1, &m_hAnswer, FALSE, dwSlice, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        {
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            {
                if (msg.message == WM_QUIT)
                {
                    // The thread is ending: give up and leave the quit for its own loop.
                    ::PostQuitMessage((int)msg.wParam);
                    ::InterlockedExchange(&m_nAbort, 1);
                    break;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    m_pWaiting = NULL;
    return TRUE;
}
