/*
 * Carries the answer of an asynchronous request back to the code that waits for it. Begin marks
 * the tracker busy and clears the event, the completing side calls RequestNotifyComplete with the
 * value from GetNotifyParam, and Deliver stores the object in the tracker before the event is set.
 * Wait pumps messages until the event, an abort or the deadline, and TakeObject then hands the
 * object to the caller. The lock guards the object and its release function together.
 */
#include "RequestTracker.h"

#include <afxwin.h>

void RequestNotifyComplete(LPARAM lNotify, void* pObject, void (*pfnRelease)(void*))
{
    RequestNotify* pNotify = (RequestNotify*)lNotify;
    // Without a notify block nobody can receive the object, so it is released here rather than
    // leaked.
    if (pNotify == NULL)
    {
        if (pObject != NULL && pfnRelease != NULL)
            pfnRelease(pObject);
        return;
    }
    if (pObject != NULL)
    {
        if (pNotify->pfnDeliver != NULL)
            pNotify->pfnDeliver(pNotify->pContext, pObject, pfnRelease);
        else if (pfnRelease != NULL)
            pfnRelease(pObject);
    }
    // Signalling comes after delivery, so a waiter woken by the message or the event already finds
    // the object stored.
    if (pNotify->hWnd != NULL && pNotify->nMsg != 0)
        ::PostMessageA(pNotify->hWnd, pNotify->nMsg, 0, pNotify->lParam);
    if (pNotify->hEvent != NULL)
        ::SetEvent(pNotify->hEvent);
}

CRequestTracker::CRequestTracker()
{
    ::InitializeCriticalSection(&m_lock);
}

CRequestTracker::~CRequestTracker()
{
    ReleaseObject();
    if (m_hAnswer != NULL)
        ::CloseHandle(m_hAnswer);
    ::DeleteCriticalSection(&m_lock);
}

BOOL CRequestTracker::Init(CWnd* pWnd, int nFlag)
{
    (void)nFlag;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    m_hWnd = pWnd->GetSafeHwnd();
    GetNotifyParam();
    return m_hAnswer != NULL;
}

void CRequestTracker::Fini()
{
    Abort(1);
    ReleaseObject();
    m_hWnd = NULL;
}

void CRequestTracker::Deliver(void* pContext, void* pObject, void (*pfnRelease)(void*))
{
    CRequestTracker* pThis = (CRequestTracker*)pContext;
    void* pOld = NULL;
    void (*pfnOld)(void*) = NULL;
    ::EnterCriticalSection(&pThis->m_lock);
    // The old object is swapped out under the lock and released after it, so the release function
    // does not run while the lock is held.
    pOld = pThis->m_pObject;
    pfnOld = pThis->m_pfnRelease;
    pThis->m_pObject = pObject;
    pThis->m_pfnRelease = pfnRelease;
    ::LeaveCriticalSection(&pThis->m_lock);
    if (pOld != NULL && pfnOld != NULL)
        pfnOld(pOld);
}

void CRequestTracker::ReleaseObject()
{
    ::EnterCriticalSection(&m_lock);
    void* pOld = m_pObject;
    void (*pfnOld)(void*) = m_pfnRelease;
    m_pObject = NULL;
    m_pfnRelease = NULL;
    ::LeaveCriticalSection(&m_lock);
    if (pOld != NULL && pfnOld != NULL)
        pfnOld(pOld);
}

void* CRequestTracker::TakeObject()
{
    ::EnterCriticalSection(&m_lock);
    // The release function is dropped with the pointer: the caller now owns the object.
    void* pObject = m_pObject;
    m_pObject = NULL;
    m_pfnRelease = NULL;
    ::LeaveCriticalSection(&m_lock);
    return pObject;
}

BOOL CRequestTracker::HasObject() const
{
    return m_pObject != NULL;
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
    // An abort while idle is ignored, and code 0 is stored as 1 because 0 means no abort.
    if (m_nBusy != 0)
        ::InterlockedExchange(&m_nAbort, nCode != 0 ? nCode : 1);
}

LPARAM CRequestTracker::GetNotifyParam()
{
    // Manual reset keeps the event signalled until the next Begin.
    if (m_hAnswer == NULL)
        m_hAnswer = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    if (m_hAnswer == NULL)
        return 0;
    m_notify.hWnd = NULL;
    m_notify.nMsg = 0;
    m_notify.hEvent = m_hAnswer;
    m_notify.pfnDeliver = &CRequestTracker::Deliver;
    m_notify.pContext = this;
    // The value points into this tracker, which must therefore outlive the request.
    return (LPARAM)&m_notify;
}

// Returns FALSE without a Begin or an event; otherwise nRet is 0 for an answer, the abort code, or
// -2 on timeout. The abort is tested first, so it wins over an answer that has also arrived.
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
