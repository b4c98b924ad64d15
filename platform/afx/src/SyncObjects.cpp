// Synchronisation objects and the lock helpers.
#include "afxmt.h"
#include "afxstr.h"
#include "afxexcept.h"

// Wraps Win32 synchronisation handles and a critical section as objects, and adds two helpers that
// remember what they have acquired. A derived constructor creates the handle and stores it in the
// base's m_hObject; the base waits on it and closes it, while the derived classes supply Unlock.
// CSingleLock forwards to one object, whereas CMultiLock waits on a copied array of handles but
// releases through the object pointers. Both helpers keep plain pointers, so the objects, and the
// pointer array given to CMultiLock, must outlive them.
IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

// ---------------------------------------------------------------------------
// CSyncObject

CSyncObject::CSyncObject(LPCTSTR pstrName) : m_hObject(NULL), m_pstrName(NULL)
{
    if (pstrName != NULL)
        m_pstrName = new CString(pstrName);
}

CSyncObject::~CSyncObject()
{
    // CCriticalSection leaves m_hObject NULL, so there is no handle to close for it.
    if (m_hObject != NULL)
    {
        CloseHandle(m_hObject);
        m_hObject = NULL;
    }
    delete m_pstrName;
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    DWORD dwRet = WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex now belongs to this thread although its last owner ended without
    // releasing it, so it counts as acquired and must be unlocked. A timeout or a failed wait
    // gives FALSE.
    return dwRet == WAIT_OBJECT_0 || dwRet == WAIT_ABANDONED;
}

BOOL CSyncObject::Unlock(LONG, LPLONG)
{
    return TRUE;
}

// ---------------------------------------------------------------------------
// CSemaphore

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName)
{
    m_hObject = CreateSemaphoreA(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
    // The base is already constructed when this throws, so its destructor still runs and frees the
    // name.
    if (m_hObject == NULL)
        AfxThrowResourceException();
}

CSemaphore::~CSemaphore() {}

BOOL CSemaphore::Unlock()
{
    return Unlock(1, NULL);
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lpPrevCount)
{
    // The call fails and leaves the count alone if the maximum would be passed: with a maximum of
    // 3 and a count of 2, releasing 2 is refused.
    return ReleaseSemaphore(m_hObject, lCount, lpPrevCount);
}

// ---------------------------------------------------------------------------
// CMutex

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttribute) : CSyncObject(pstrName)
{
    m_hObject = CreateMutexA(lpsaAttribute, bInitiallyOwn, pstrName);
    if (m_hObject == NULL)
        AfxThrowResourceException();
}

CMutex::~CMutex() {}

BOOL CMutex::Unlock()
{
    // Succeeds only on the owning thread, and a mutex acquired twice needs two releases.
    return ReleaseMutex(m_hObject);
}

// ---------------------------------------------------------------------------
// CEvent

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(pstrName)
{
    // bInitiallyOwn becomes the initial signalled state; Win32 takes the manual-reset flag before
    // it.
    m_hObject = CreateEventA(lpsaAttribute, bManualReset, bInitiallyOwn, pstrName);
    if (m_hObject == NULL)
        AfxThrowResourceException();
}

CEvent::~CEvent() {}

BOOL CEvent::SetEvent()
{
    return ::SetEvent(m_hObject);
}

BOOL CEvent::PulseEvent()
{
    return ::PulseEvent(m_hObject);
}

BOOL CEvent::ResetEvent()
{
    return ::ResetEvent(m_hObject);
}

BOOL CEvent::Unlock()
{
    // An event has no owner, so there is nothing to give back; TRUE lets the lock helpers clear
    // their flag.
    return TRUE;
}

// ---------------------------------------------------------------------------
// CCriticalSection

CCriticalSection::CCriticalSection() : CSyncObject(NULL)
{
    InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    DeleteCriticalSection(&m_sect);
}

BOOL CCriticalSection::Lock()
{
    EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD /*dwTimeout*/)
{
    // The timeout has no effect: EnterCriticalSection waits until the section is free.
    return Lock();
}

BOOL CCriticalSection::Unlock()
{
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CSingleLock

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject != NULL ? pObject->m_hObject : NULL), m_bAcquired(FALSE)
{
    if (pObject == NULL)
        AfxThrowInvalidArgException();
    if (bInitialLock)
        Lock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut)
{
    // A second Lock does not wait again, so a single Unlock balances it and a semaphore loses only
    // one unit.
    if (m_bAcquired)
        return TRUE;
    m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // A failed release keeps the flag set, so Unlock can be tried again. Unlocking when nothing is
    // held returns TRUE.
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lpPrevCount)
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock(lCount, lpPrevCount);
    return !m_bAcquired;
}

// ---------------------------------------------------------------------------
// CMultiLock

CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock)
    : m_ppObjectArray(ppObjects), m_pHandleArray(NULL), m_bLockedArray(NULL), m_dwCount(dwCount)
{
    if (ppObjects == NULL || dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS)
        AfxThrowInvalidArgException();
    // Small sets use the arrays inside the object. The destructor compares m_pHandleArray with
    // m_hPreallocated to decide whether to free, so the two pointers must be chosen together.
    if (dwCount <= _countof(m_hPreallocated))
    {
        m_pHandleArray = m_hPreallocated;
        m_bLockedArray = m_bPreallocated;
    }
    else
    {
        m_pHandleArray = new HANDLE[dwCount];
        m_bLockedArray = new BOOL[dwCount];
    }
    for (DWORD i = 0; i < dwCount; i++)
    {
        if (ppObjects[i] == NULL)
            AfxThrowInvalidArgException();
        m_pHandleArray[i] = ppObjects[i]->m_hObject;
        m_bLockedArray[i] = FALSE;
    }
    if (bInitialLock)
        Lock();
}

CMultiLock::~CMultiLock()
{
    // Must come before the arrays are freed, because Unlock reads m_bLockedArray.
    Unlock();
    if (m_pHandleArray != m_hPreallocated)
    {
        delete[] m_pHandleArray;
        delete[] m_bLockedArray;
    }
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask)
{
    DWORD dwResult;
    if (dwWakeMask == 0)
        dwResult = WaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut);
    else
        dwResult = MsgWaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut, dwWakeMask);

    DWORD dwUpperBound = WAIT_OBJECT_0 + m_dwCount;
    // Success has two ranges. With 3 objects they are 0 to 2 and, for abandoned mutexes, 128 to
    // 130. A result of 129 raises the bound to 131 and marks index 1 below. A result of 3 means a
    // message arrived, and it, a timeout and a failure all stay outside the bound.
    if (dwResult >= WAIT_ABANDONED_0 && dwResult < WAIT_ABANDONED_0 + m_dwCount)
        dwUpperBound = WAIT_ABANDONED_0 + m_dwCount;

    if (dwResult < dwUpperBound)
    {
        if (bWaitForAll)
        {
            for (DWORD i = 0; i < m_dwCount; i++)
                m_bLockedArray[i] = TRUE;
        }
        else
        {
            DWORD dwBase = dwResult >= WAIT_ABANDONED_0 ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
            m_bLockedArray[dwResult - dwBase] = TRUE;
        }
    }
    return dwResult;
}

BOOL CMultiLock::Unlock()
{
    for (DWORD i = 0; i < m_dwCount; i++)
    {
        if (m_bLockedArray[i])
            m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
    }
    return TRUE;
}

BOOL CMultiLock::Unlock(LONG lCount, LPLONG lpPrevCount)
{
    BOOL bGotOne = FALSE;
    for (DWORD i = 0; i < m_dwCount; i++)
    {
        if (m_bLockedArray[i])
        {
            // Only semaphores take a count, so held objects of other classes stay locked. Each
            // semaphore released writes to the same lpPrevCount, which ends up with the last one's
            // value. The result says that a held semaphore was found, even if its release failed.
            CSemaphore* pSemaphore = DYNAMIC_DOWNCAST(CSemaphore, m_ppObjectArray[i]);
            if (pSemaphore != NULL)
            {
                bGotOne = TRUE;
                m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock(lCount, lpPrevCount);
            }
        }
    }
    return bGotOne;
}

BOOL CMultiLock::IsLocked(DWORD dwObject)
{
    if (dwObject >= m_dwCount)
        AfxThrowInvalidArgException();
    return m_bLockedArray[dwObject];
}
