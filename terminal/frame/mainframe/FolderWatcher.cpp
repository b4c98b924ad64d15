/*
 * Watches a folder on a thread of its own and reports changes either as messages to a window or
 * through a callback. Start waits until the thread has set up its watch, and the thread's stop
 * event ends the loop. A new path or window asks the thread to stop, and watching resumes only
 * with another Start.
 */
#include "FolderWatcher.h"

#include <OVLog.h>

#include "AppGlobals.h"

CFolderWatcher::CFolderWatcher()
    : m_pCallback(NULL), m_dwStopTimeout(5000), m_hListening(::CreateEventA(NULL, FALSE, FALSE, NULL))
{
}

CFolderWatcher::~CFolderWatcher()
{
    // A thread still in its callback is joined here.
    if (!Stop())
        m_thread.Stop(INFINITE);
    if (m_hListening != NULL)
        ::CloseHandle(m_hListening);
}

void CFolderWatcher::SetPath(LPCTSTR pszPath)
{
    Stop();
    m_strPath = pszPath != NULL ? pszPath : "";
}

void CFolderWatcher::SetCallback(IFolderChangeSink* pCallback)
{
    // The thread reads this pointer while running, so the callback can change without a restart. A
    // call to the old sink may still be in progress on return.
    InterlockedExchangePointer((void* volatile*)&m_pCallback, pCallback);
}

BOOL CFolderWatcher::Start()
{
    if (m_strPath.IsEmpty())
        return FALSE;
    if (m_hListening == NULL || !Stop())
        return FALSE;
    ::ResetEvent(m_hListening);
    // The thread works on this object, which must therefore outlive it; the destructor joins it.
    if (!m_thread.Start(&CFolderWatcher::ThreadProc, this))
        return FALSE;
    // Answer once the watch is set up (or the thread gave up): a change made after Start is seen.
    while (::WaitForSingleObject(m_hListening, 20) == WAIT_TIMEOUT && m_thread.IsRunning())
    {
    }
    return TRUE;
}

BOOL CFolderWatcher::Stop()
{
    if (m_thread.Stop(m_dwStopTimeout))
        return TRUE;
    OvLog()(1).Write("Folder watcher: the thread of %s has not ended yet", (LPCTSTR)m_strPath);
    return FALSE;
}

unsigned __stdcall CFolderWatcher::ThreadProc(void* pParam)
{
    return static_cast<CFolderWatcher*>(pParam)->Run();
}

void CFolderWatcher::SetNotifyWindow(HWND hWnd, UINT nMessage)
{
    Stop();
    m_hNotify = hWnd;
    m_nMessage = nMessage;
}

// Uses one watch per kind of change, since a signalled handle does not tell what happened. Handle
// i + 1 belongs to kFilters[i] and kCodes[i]: a write signals handle 3, i is 2 and 24 is posted.
// Subfolders are not watched.
unsigned CFolderWatcher::RunPosting()
{
    static const DWORD kFilters[3] = {FILE_NOTIFY_CHANGE_FILE_NAME, FILE_NOTIFY_CHANGE_DIR_NAME,
                                      FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE};
    static const WPARAM kCodes[3] = {1, 2, 24};
    HANDLE handles[4] = {m_thread.GetStopEvent(), NULL, NULL, NULL};
    BOOL bOk = TRUE;
    for (int i = 0; i < 3; ++i)
    {
        handles[i + 1] = ::FindFirstChangeNotificationA(m_strPath, FALSE, kFilters[i]);
        // One failed watch gives up all three; the loop at the end closes those that did open.
        if (handles[i + 1] == INVALID_HANDLE_VALUE)
            bOk = FALSE;
    }
    ::SetEvent(m_hListening);
    while (bOk)
    {
        const DWORD dwWait = ::WaitForMultipleObjects(4, handles, FALSE, INFINITE);
        // The stop event comes first in the array, so it wins when a change is signalled as well.
        // A failed wait also ends here.
        if (dwWait < WAIT_OBJECT_0 + 1 || dwWait > WAIT_OBJECT_0 + 3)
            break;
        const int i = (int)(dwWait - WAIT_OBJECT_0 - 1);
        ::PostMessageA(m_hNotify, m_nMessage, kCodes[i], 0);
        if (!::FindNextChangeNotification(handles[i + 1]))
            break;
    }
    for (int i = 1; i < 4; ++i)
        if (handles[i] != NULL && handles[i] != INVALID_HANDLE_VALUE)
            ::FindCloseChangeNotification(handles[i]);
    return 0;
}

unsigned CFolderWatcher::Run()
{
    if (m_hNotify != NULL)
        return RunPosting();
    // Unlike RunPosting, this watch includes subfolders but reports only created, deleted and
    // renamed names, not writes.
    HANDLE hChange = ::FindFirstChangeNotificationA(m_strPath, TRUE,
                                                    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    ::SetEvent(m_hListening);
    if (hChange == INVALID_HANDLE_VALUE)
        return 0;
    HANDLE handles[2] = {m_thread.GetStopEvent(), hChange};
    for (;;)
    {
        DWORD dwWait = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (dwWait == WAIT_TIMEOUT)
            continue;
        if (dwWait != WAIT_OBJECT_0 + 1)
            break;
        // Exchanging NULL for NULL changes nothing and serves as an atomic read.
        IFolderChangeSink* pCallback =
            (IFolderChangeSink*)InterlockedCompareExchangePointer((void* volatile*)&m_pCallback, NULL, NULL);
        if (pCallback != NULL)
        {
            try
            {
                pCallback->OnFolderChanged();
            }
            catch (...)
            {
            }
        }
        // Rearmed only after the callback; a change made during it satisfies the next wait.
        if (!::FindNextChangeNotification(hChange))
            break;
    }
    ::FindCloseChangeNotification(hChange);
    return 0;
}
