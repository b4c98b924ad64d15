/*
 * Watches a folder tree on a thread of its own and tells a sink when file or directory names
 * change. Start waits for the thread to signal m_hListening; Stop waits a limited time for the
 * thread to end, and the destructor waits without limit. The sink is called on the watching
 * thread.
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
    // The watching thread reads this pointer while it runs, so it is exchanged atomically.
    InterlockedExchangePointer((void* volatile*)&m_pCallback, pCallback);
}

BOOL CFolderWatcher::Start()
{
    if (m_strPath.IsEmpty())
        return FALSE;
    if (m_hListening == NULL || !Stop())
        return FALSE;
    ::ResetEvent(m_hListening);
    if (!m_thread.Start(&CFolderWatcher::ThreadProc, this))
        return FALSE;
    ::WaitForSingleObject(m_hListening, m_dwStopTimeout);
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

unsigned CFolderWatcher::Run()
{
    HANDLE hChange = ::FindFirstChangeNotificationA(m_strPath, TRUE,
                                                    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    ::SetEvent(m_hListening);
    if (hChange == INVALID_HANDLE_VALUE)
        return 0;
    // The stop event comes first because the wait reports the lowest signalled index, so a stop
    // wins over a waiting change.
    HANDLE handles[2] = {m_thread.GetStopEvent(), hChange};
    for (;;)
    {
        DWORD dwWait = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (dwWait == WAIT_TIMEOUT)
            continue;
        if (dwWait != WAIT_OBJECT_0 + 1)
            break;
        // Comparing with null and storing null changes nothing; it is an atomic read.
        IFolderChangeSink* pCallback =
            (IFolderChangeSink*)InterlockedCompareExchangePointer((void* volatile*)&m_pCallback, NULL, NULL);
        if (pCallback != NULL)
        {
            // An exception from the sink must not leave the thread function, as that would end the
            // program.
            try
            {
                pCallback->OnFolderChanged();
            }
            catch (...)
            {
            }
        }
        if (!::FindNextChangeNotification(hChange))
            break;
    }
    ::FindCloseChangeNotification(hChange);
    return 0;
}
