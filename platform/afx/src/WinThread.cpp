// CWinThread: threads with or without a message loop; the idle loop.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxwndstate_.h"
#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread* AFXAPI AfxGetThread()
{
    // A thread without a CWinThread of its own gets the application object, which belongs to
    // another thread. The result is NULL only when there is no application either.
    CWinThread* pThread = AfxGetWndThreadState()->m_pCurrentWinThread;
    return pThread != NULL ? pThread : AfxGetApp();
}

CWnd* AFXAPI AfxGetMainWnd()
{
    // The answer depends on the calling thread: one with its own CWinThread gets that object's
    // m_pMainWnd, which stays NULL until set, and not the application's window.
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

void CWinThread::CommonConstruct()
{
    m_pMainWnd = NULL;
    m_pActiveWnd = NULL;
    m_bAutoDelete = TRUE;
    m_hThread = NULL;
    m_nThreadID = 0;
    memset(&m_msgCur, 0, sizeof(m_msgCur));
    m_pThreadParams = NULL;
    m_pfnThreadProc = NULL;
    // Together with the last message 0, which is no mouse message, this makes the first mouse move
    // count as new in IsIdleMessage.
    m_ptCursorLast = CPoint(-1, -1);
    m_nMsgLast = 0;
    m_nDisablePumpCount = 0;
}

CWinThread::CWinThread()
{
    CommonConstruct();
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
{
    CommonConstruct();
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    // The object owns the handle from CreateThread, so code that waits for the thread's end after
    // an automatic delete needs a duplicate of it.
    if (m_hThread != NULL)
        ::CloseHandle(m_hThread);
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    // The state belongs to the thread running the destructor; when a different thread deletes the
    // object, its own entry is left alone.
    if (pState->m_pCurrentWinThread == this)
        pState->m_pCurrentWinThread = NULL;
}

void CWinThread::Delete()
{
    // With m_bAutoDelete FALSE the object outlives its thread and whoever created it must delete
    // it.
    if (m_bAutoDelete)
        delete this;
}

namespace {
// Lives on the stack of CreateThread, so the new thread may use it only until it sets hEvent.
struct AFX_THREAD_STARTUP
{
    CWinThread* pThread;
    HANDLE hEvent;    // set by the new thread when it is ready
    HANDLE hEvent2;   // set by the creator when the thread may run
    BOOL bError;
};
}

// Start routine for all threads made by CreateThread: it registers the thread object, signals the
// creator, waits for permission to run, and then runs either the thread function or InitInstance
// and Run.
UINT APIENTRY _AfxThreadEntry(void* pParam)
{
    AFX_THREAD_STARTUP* pStartup = static_cast<AFX_THREAD_STARTUP*>(pParam);
    CWinThread* pThread = pStartup->pThread;

    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    pState->m_pCurrentWinThread = pThread;
    // the message queue exists before the creator returns: PostThreadMessage works at once
    MSG msg;
    ::PeekMessageA(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);

    // Copied first because the creator may return as soon as hEvent is set. The creator closes
    // hEvent, and this thread closes hEvent2.
    HANDLE hEvent2 = pStartup->hEvent2;
    ::SetEvent(pStartup->hEvent);   // pStartup is gone after this
    ::WaitForSingleObject(hEvent2, INFINITE);
    ::CloseHandle(hEvent2);

    UINT nResult = 0;
    try
    {
        // A thread function makes this a worker thread, whose result is the exit code. Without one
        // the object runs a message loop, provided InitInstance returns TRUE.
        if (pThread->m_pfnThreadProc != NULL)
            nResult = (*pThread->m_pfnThreadProc)(pThread->m_pThreadParams);
        else if (!pThread->InitInstance())
            nResult = (UINT)pThread->ExitInstance();
        else
            nResult = (UINT)pThread->Run();
    }
    catch (CException* e)
    {
        // An MFC exception that leaves the thread function or Run ends just this thread, with exit
        // code -1; exceptions of other types are not caught here.
        e->Delete();
        nResult = (UINT)-1;
    }

    // clean up like AfxEndThread, but return normally so that the stack unwinds
    pState->m_pCurrentWinThread = NULL;
    // pThread may be gone after this, so nothing below uses it.
    pThread->Delete();
    AfxDeleteTempMaps();
    return nResult;
}

// Returns only after the new thread has set itself up, so its queue and m_nThreadID can be used at
// once. On FALSE no thread is running and m_hThread is NULL.
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    AFX_THREAD_STARTUP startup;
    startup.pThread = this;
    startup.bError = FALSE;
    startup.hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    startup.hEvent2 = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    if (startup.hEvent == NULL || startup.hEvent2 == NULL)
    {
        if (startup.hEvent != NULL)
            ::CloseHandle(startup.hEvent);
        if (startup.hEvent2 != NULL)
            ::CloseHandle(startup.hEvent2);
        return FALSE;
    }

    // Always started suspended, whatever the caller asked, so that m_hThread and m_nThreadID are
    // stored before the thread runs. The mask lets only the suspend and stack reservation flags
    // through to _beginthreadex.
    unsigned int nThreadID = 0;
    m_hThread = reinterpret_cast<HANDLE>(
        _beginthreadex(lpSecurityAttrs, nStackSize, &_AfxThreadEntry, &startup,
                       (dwCreateFlags | CREATE_SUSPENDED) & (CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION),
                       &nThreadID));
    if (m_hThread == NULL)
    {
        ::CloseHandle(startup.hEvent);
        ::CloseHandle(startup.hEvent2);
        return FALSE;
    }
    m_nThreadID = nThreadID;

    // let the thread set itself up, then hold it if it was asked to start suspended
    ::ResumeThread(m_hThread);
    ::WaitForSingleObject(startup.hEvent, INFINITE);
    ::CloseHandle(startup.hEvent);
    // The thread is suspended while it waits for hEvent2, so setting that event below does not let
    // it into the user's code before ResumeThread is called.
    if (dwCreateFlags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);
    if (startup.bError)
    {
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = NULL;
        ::CloseHandle(startup.hEvent2);
        return FALSE;
    }
    ::SetEvent(startup.hEvent2);
    return TRUE;
}

// These four act on m_hThread and so need a thread started by CreateThread; the CWinApp
// constructor leaves that handle NULL.
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::InitInstance()
{
    // ExitInstance then gives the exit code and Run is not called.
    return FALSE;   // threads with a message loop override this
}

int CWinThread::ExitInstance()
{
    return (int)m_msgCur.wParam;   // the code of WM_QUIT
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

// Waits for one message and handles it. FALSE means WM_QUIT, which stays in m_msgCur so that
// ExitInstance can return its code.
BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, NULL, 0, 0))
        return FALSE;
    // WM_KICKIDLE only serves to wake the loop and is not dispatched. A message that
    // PreTranslateMessage has handled must not reach its window as well.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL AFXAPI AfxPumpMessage()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->PumpMessage();
    // A thread with no thread object, in a program without CWinApp, still gets a plain pump, but
    // without PreTranslateMessage.
    MSG msg;
    if (!::GetMessageA(&msg, NULL, 0, 0))
        return FALSE;
    if (msg.message != WM_KICKIDLE)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

// Tells Run whether a message calls for new idle work. The first WM_MOUSEMOVE at a point returns
// TRUE, a repeat at the same point FALSE, and a WM_NCMOUSEMOVE there TRUE again because the
// message differs.
BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // a mouse move to the same place and the cursor blink do not restart idle processing
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        if (m_ptCursorLast == pMsg->pt && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->IsIdleMessage(pMsg);
    // With no thread object there is nowhere to remember the last position, so mouse moves never
    // count here.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_MOUSEMOVE &&
           pMsg->message != WM_NCMOUSEMOVE;
}

// Alternates between idle work and messages until WM_QUIT. OnIdle is called with 0, 1, 2 and so on
// until it returns FALSE or a message arrives; after that PumpMessage blocks without using the
// processor.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        // idle processing while the queue is empty
        while (bIdle && !::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // then the messages
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur))
            {
                // Starts the count again at 0, so the command UI is brought up to date after a
                // message that may have changed something.
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

static void AfxIdleUpdateFrame(CWnd* pWnd)
{
    // The frame's window procedure is called directly, then its descendants get the same message
    // at all depths, limited to windows with permanent wrappers.
    AfxCallWndProc(pWnd, pWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
    pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        // command UI of the main window and the other frames of this thread
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible())
            AfxIdleUpdateFrame(pMainWnd);
        for (CFrameWnd* pFrameWnd = AfxGetWndThreadState()->m_pFirstFrameWnd; pFrameWnd != NULL;
             pFrameWnd = pFrameWnd->m_pNextFrameWnd)
        {
            // The main window is usually in the frame list too and has already been updated above.
            if (pFrameWnd->m_hWnd != NULL && pFrameWnd != pMainWnd && pFrameWnd->IsWindowVisible())
                AfxIdleUpdateFrame(pFrameWnd);
        }
    }
    else
    {
        // wrappers made by FromHandle are no longer needed
        AfxDeleteTempMaps();
    }
    return lCount < 0;
}

// Looks for a handler in the message maps from the most derived class to the base, so a derived
// entry hides one further up. FALSE when none matches.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p)
        {
            BOOL bMatch;
            // An entry with 0xC000 is for a registered message, whose number is known only at run
            // time: nSig then holds the address of the variable with the number, and nCode 1 marks
            // it as a thread message.
            if (p->nMessage == 0xC000)
                bMatch = p->nCode == 1 && *reinterpret_cast<const UINT*>(p->nSig) == pMsg->message;
            else
                bMatch = p->nSig == AfxSig_vwl_thread && p->nMessage == pMsg->message;
            if (bMatch)
            {
                AFX_PMSGT pfn = static_cast<AFX_PMSGT>(p->pfn);
                (this->*AfxMsgCastTo<AFX_PMSGT, void (CWinThread::*)(WPARAM, LPARAM)>(pfn))(pMsg->wParam,
                                                                                          pMsg->lParam);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // A message without a window was posted to the thread itself; DispatchMessage would have no
    // window procedure to give it to.
    if (pMsg->hwnd == NULL && DispatchThreadMessageEx(pMsg))
        return TRUE;

    CWnd* pMainWnd = AfxGetMainWnd();
    // Offers the message to its own window and then to each parent up to the main window; TRUE
    // means that one of them used it.
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;

    // windows outside the main window's tree still get its accelerators
    if (pMainWnd != NULL && pMsg->hwnd != NULL)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG)
{
    return FALSE;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    // Turns an exception from a message handler into a result for Windows. The exception is not
    // deleted here.
    if (pMsg->message == WM_CREATE)
        return -1;   // the window is not created
    if (pMsg->message == WM_PAINT)
    {
        ::ValidateRect(pMsg->hwnd, NULL);
        return 0;
    }
    if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return 0;   // already reported
    UINT nIDP = e->IsKindOf(RUNTIME_CLASS(CMemoryException)) ? AFX_IDP_FAILED_MEMORY_ALLOC
                                                              : AFX_IDP_INTERNAL_FAILURE;
    e->ReportError(MB_ICONEXCLAMATION | MB_SYSTEMMODAL, nIDP);
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// Thread creation

namespace {

// Starts the thread suspended so that its priority is set before it runs; NULL (and the
// thread object deleted) when it could not be created.
CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs))
    {
        // CreateThread leaves the object alone when it fails, so it is released here, subject to
        // m_bAutoDelete.
        pThread->Delete();
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    // Once the thread runs it may finish and delete its object at any moment. A caller that still
    // needs the object passes CREATE_SUSPENDED, makes its changes, such as clearing m_bAutoDelete,
    // and then resumes the thread.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

} // namespace

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                                  UINT nStackSize, DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CObject* pObject = pThreadClass->CreateObject();
    if (pObject == NULL)
        AfxThrowMemoryException();
    // The cast is not checked: pThreadClass must describe a class derived from CWinThread. Its
    // m_pfnThreadProc stays NULL, so _AfxThreadEntry uses InitInstance and Run.
    CWinThread* pThread = static_cast<CWinThread*>(pObject);
    pThread->m_pThreadParams = NULL;
    return StartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

// Ends the calling thread at once. The stack is not unwound, so destructors of local objects do
// not run; returning from the thread function avoids that.
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    CWinThread* pThread = pState->m_pCurrentWinThread;
    if (pThread != NULL)
    {
        // Cleared before the object is deleted, so nothing finds it through AfxGetThread during or
        // after its destructor.
        pState->m_pCurrentWinThread = NULL;
        if (bDelete)
            pThread->Delete();
    }
    AfxDeleteTempMaps();
    _endthreadex(nExitCode);
}
