// CFolderWatcher: a worker thread that waits for file-name and folder-name changes anywhere in a
// folder tree and tells its callback of each one. The callback runs on the worker thread; the
// main frame's only marks its favourites menu for rebuilding.
#pragma once

#include <afxwin.h>

#include "StoppableThread.h"

class IFolderChangeSink
{
public:
    // A file or folder was created, deleted or renamed under the watched folder.
    virtual void OnFolderChanged() = 0;

protected:
    ~IFolderChangeSink() = default;
};

class CFolderWatcher
{
public:
    CFolderWatcher();
    // Stops the watcher; a thread still in its callback is waited for.
    virtual ~CFolderWatcher();
    CFolderWatcher(const CFolderWatcher&) = delete;
    CFolderWatcher& operator=(const CFolderWatcher&) = delete;

    // Stops the watcher, then takes the folder.
    void SetPath(LPCTSTR pszPath);
    const CString& GetPath() const { return m_strPath; }
    // Not owned; may be null.
    void SetCallback(IFolderChangeSink* pCallback);
    // The window form: the folder alone (not its sub-folders) is watched and each change is
    // posted to the window as nMessage with wParam 1 (file names), 2 (folder names) or 24 (a
    // file written: its time or size). Null: the callback form. Takes effect at the next Start.
    void SetNotifyWindow(HWND hWnd, UINT nMessage = 1445);

    // FALSE with an empty path or when no thread could be started; otherwise stops a running
    // watcher and starts a new one: TRUE, once the thread listens, so every change after the
    // return is reported. A folder that cannot be watched ends the thread at once.
    BOOL Start();
    // Signals the thread and waits for it up to the stop time-out. The thread is never
    // terminated: one still in its callback then is left to end by itself and is joined by a
    // later Stop or the destructor. TRUE when no thread runs any more.
    BOOL Stop();
    BOOL IsRunning() const { return m_thread.IsRunning(); }
    // The running thread's id (0 without one).
    DWORD GetThreadId() const { return m_thread.GetThreadId(); }
    // Default 5000 ms.
    void SetStopTimeout(DWORD dwMilliseconds) { m_dwStopTimeout = dwMilliseconds; }

private:
    static unsigned __stdcall ThreadProc(void* pParam);
    unsigned Run();

    unsigned RunPosting();
    CString m_strPath;
    IFolderChangeSink* volatile m_pCallback;
    HWND m_hNotify = NULL;
    UINT m_nMessage = 1445;
    DWORD m_dwStopTimeout;
    HANDLE m_hListening;   // set by the thread once it listens (or gave up)
    CStoppableThread m_thread;
};
