// CWnd machinery: handle map, window procedure, creation hook, subclassing, message-map
// dispatch, reflection of control notifications, window classes.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxhandlemap.h"
#include "afxtooltip.h"
#include "afxwndstate_.h"
#include <mutex>
#include <set>
#include <string>

#ifndef GET_X_LPARAM
// The cast to short keeps the sign of a 16-bit coordinate: a low word of 0xFFF6 gives -10, not
// 65526, as happens for points on a monitor to the left of the primary one.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#endif

// Binds C++ window objects to Win32 windows and routes their messages. Creation and subclassing
// enter the object in a handle map and install AfxWndProc as the window procedure; from there a
// message goes through AfxCallWndProc, WindowProc and OnWndMsg to a message-map handler, or to the
// previous window procedure when no handler takes it. The message being handled is kept in
// per-thread state, which Default() and the reflection of control notifications read back.
// WM_NCDESTROY ends the binding: the object is detached and then PostNcDestroy runs. Many other
// members just pass m_hWnd to the Win32 call of the same name.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects hold the special insert-after values of SetWindowPos in m_hWnd, not real windows.
// The handle constructor does not enter them in the handle map.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

/////////////////////////////////////////////////////////////////////////////
// Thread state

AFX_WND_THREAD_STATE* AFXAPI AfxGetWndThreadState()
{
    // One state per thread, zeroed at the start. It holds the last sent message, the object being
    // created, the CBT hook and the notification lockout, so window work on one thread does not
    // disturb another's.
    static thread_local AFX_WND_THREAD_STATE state = {};
    return &state;
}

UINT AFXAPI AfxGetDlgCtrlIDSafe(HWND hWnd)
{
    // Top-level windows use the same slot for a menu handle, so a window without WS_CHILD is given
    // id 0 instead of a meaningless number. A NULL handle also gives 0.
    if (hWnd == NULL || (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
        return 0;
    return (UINT)::GetDlgCtrlID(hWnd);
}

void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    if (hWndCtrl == NULL)
        return;
    if (lpszNew == NULL)
        lpszNew = "";
    int nNewLen = lstrlenA(lpszNew);
    // Holds 255 characters and the terminator. New text longer than that is written without a
    // comparison; shorter text is compared by length and then by content, and the control is left
    // untouched when both agree, which saves a repaint.
    char szOld[256];
    // fast check without allocating for short texts
    if (nNewLen > (int)sizeof(szOld) - 1 ||
        ::GetWindowTextA(hWndCtrl, szOld, (int)sizeof(szOld)) != nNewLen ||
        lstrcmpA(szOld, lpszNew) != 0)
    {
        ::SetWindowTextA(hWndCtrl, lpszNew);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Handle map

static CWnd* AfxNewTempWnd(HWND hWnd)
{
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = hWnd;
    return pWnd;
}

static void AfxDetachTempWnd(CWnd* pWnd)
{
    pWnd->m_hWnd = NULL;
}

static CHandleMap<HWND, CWnd>* AfxMapHWND()
{
    return AfxGetHandleMap<HWND, CWnd>(&AfxNewTempWnd, &AfxDetachTempWnd);
}

// Can return a temporary wrapper when no CWnd object is attached to the handle. Such a pointer
// must not be stored, as DeleteTempMap disposes of these wrappers.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return AfxMapHWND()->FromHandle(hWnd);
}

// Finds the object bound by Attach and creates none when there is none. Message routing and
// reflection use this lookup, because a temporary wrapper has no handlers of a derived class.
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    return AfxMapHWND()->FromHandlePermanent(hWnd);
}

void PASCAL CWnd::DeleteTempMap()
{
    AfxMapHWND()->DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL)
        return FALSE;
    m_hWnd = hWndNew;
    // Must happen before the window procedure is replaced: AfxWndProc finds the object through
    // this map entry, and a message arriving without one goes to DefWindowProcA.
    AfxMapHWND()->SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
    {
        CHandleMap<HWND, CWnd>* pMap = AfxMapHWND();
        // The entry is removed only if it points to this object. A wrapper that shares the handle
        // with a permanent object can thus be detached without breaking that object's link to the
        // window.
        if (pMap->LookupPermanent(hWnd) == this)
            pMap->RemoveHandle(hWnd);
    }
    m_hWnd = NULL;
    return hWnd;
}

/////////////////////////////////////////////////////////////////////////////
// Construction

CWnd::CWnd()
    : m_hWnd(NULL), m_pfnSuper(NULL), m_nFlags(0), m_nModalResult(0), m_hWndOwner(NULL)
{
}

CWnd::CWnd(HWND hWnd)
    : m_hWnd(hWnd), m_pfnSuper(NULL), m_nFlags(0), m_nModalResult(0), m_hWndOwner(NULL)
{
}

CWnd::~CWnd()
{
    // The four constants hold special values and own no window, so they leave before the handle
    // map is consulted.
    if (this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost)
        return;
    // Virtual calls made from here reach CWnd's versions, since the derived part is already gone.
    // The PostNcDestroy that runs at the end of OnNcDestroy is therefore the empty one and cannot
    // delete the object a second time. A wrapper that does not own the map entry just drops the
    // handle and leaves the window alive.
    if (m_hWnd != NULL)
    {
        // still attached: destroy the window now (only CWnd's own handling runs from here)
        if (AfxMapHWND()->LookupPermanent(m_hWnd) == this)
            DestroyWindow();
        else
            m_hWnd = NULL;
    }
}

/////////////////////////////////////////////////////////////////////////////
// Window procedure

static LRESULT AfxHandleWndProcException(CException* e, const MSG* pMsg)
{
    // The thread object decides the result if there is one. Without one, WM_CREATE returns -1,
    // which makes the creation fail, and other messages return 0. The exception object is deleted
    // here in both cases, so ProcessWndProcException must not delete it.
    CWinThread* pThread = AfxGetThread();
    LRESULT lResult = 0;
    if (pThread != NULL)
        lResult = pThread->ProcessWndProcException(e, pMsg);
    else if (pMsg->message == WM_CREATE)
        lResult = -1;
    e->Delete();
    return lResult;
}

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    // Messages nest: a handler may send another message on this thread before it returns. The
    // outer message is therefore saved on the stack and put back at the end, so that a Default()
    // called after the nested send still forwards the outer one.
    MSG oldState = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    try
    {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        lResult = AfxHandleWndProcException(e, &pState->m_lastSentMsg);
    }
    pState->m_lastSentMsg = oldState;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // The second test catches an object whose m_hWnd no longer matches its map entry; the message
    // then gets the system's default handling instead of reaching a half-bound object.
    if (pWnd == NULL || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AFXAPI AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

static LONG_PTR AfxWndProcAsLong()
{
    return reinterpret_cast<LONG_PTR>(&AfxWndProc);
}

/////////////////////////////////////////////////////////////////////////////
// Creation hook: the window is attached and subclassed before its first message

static LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    if (code == HCBT_CREATEWND && pState->m_pWndInit != NULL)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        // input-method windows the system creates on the way are not ours
        char szClass[16];
        BOOL bIme = (::GetClassLongPtrA(hWnd, GCL_STYLE) & CS_IME) != 0;
        if (!bIme && ::GetClassNameA(hWnd, szClass, (int)sizeof(szClass)) > 0 &&
            lstrcmpiA(szClass, "ime") == 0)
            bIme = TRUE;
        if (!bIme)
        {
            // The waiting object is taken out of the state before anything else, so that a window
            // created later, for instance a child made in WM_CREATE, is not bound to the same
            // object. The NULL also tells AfxUnhookWindowCreate that the window did exist.
            CWnd* pWndInit = pState->m_pWndInit;
            pState->m_pWndInit = NULL;
            // HCBT_CREATEWND comes before the window's first message, so the object also receives
            // WM_NCCREATE and WM_CREATE. Attach goes first because PreSubclassWindow and
            // AfxWndProc rely on the handle and the map entry.
            pWndInit->Attach(hWnd);
            pWndInit->PreSubclassWindow();
            WNDPROC* ppfnSuper = pWndInit->GetSuperWndProcAddr();
            LONG_PTR oldWndProc = ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, AfxWndProcAsLong());
            // Remembers the former procedure for DefWindowProc. It is not stored when AfxWndProc
            // was already installed, since calling that as the previous procedure would lead
            // straight back to this object; a value already present is kept.
            if (oldWndProc != AfxWndProcAsLong() && *ppfnSuper == NULL)
                *ppfnSuper = reinterpret_cast<WNDPROC>(oldWndProc);
        }
    }
    return ::CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    if (pState->m_hHookOldCbtFilter == NULL)
    {
        pState->m_hHookOldCbtFilter =
            ::SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
        if (pState->m_hHookOldCbtFilter == NULL)
            AfxThrowMemoryException();
    }
    pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    // Must follow each AfxHookWindowCreate once CreateWindowExA has returned. The result tells
    // whether the hook took the object, which is not the same as whether the creation succeeded: a
    // window refused in WM_CREATE gives TRUE here, as it was bound and then destroyed.
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    if (pState->m_hHookOldCbtFilter != NULL)
    {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = NULL;
    }
    if (pState->m_pWndInit != NULL)
    {
        pState->m_pWndInit = NULL;
        return FALSE;   // the window was never created
    }
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Window classes

const TCHAR _afxWnd[] = "AfxWnd";
const TCHAR _afxWndControlBar[] = "AfxControlBar";
const TCHAR _afxWndMDIFrame[] = "AfxMDIFrame";
const TCHAR _afxWndFrameOrView[] = "AfxFrameOrView";

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASSA wndcls;
    // An existing class of the same name counts as success whatever its style, icon or brush, so
    // the first registration decides them.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;   // already registered
    return ::RegisterClassA(lpWndClass) != 0;
}

static std::mutex& AfxClassNameLock()
{
    static std::mutex lock;
    return lock;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    char szName[128];
    // The name is built from the class's properties, so equal requests share one class and
    // different ones get different names. With only a style of 3, the name is "Afx:", the instance
    // handle and ":3"; if a cursor, brush or icon is given, all three handles are appended.
    if (hCursor == NULL && hbrBackground == NULL && hIcon == NULL)
        wsprintfA(szName, "Afx:%p:%x", (void*)hInst, nClassStyle);
    else
        wsprintfA(szName, "Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor,
                  (void*)hbrBackground, (void*)hIcon);

    // names handed out stay valid for the life of the program
    static std::set<std::string> names;
    // Guards the set and also the registration that follows: without it two threads could both
    // find the class absent and both try to register it. The guard is released as well when the
    // exception below is thrown.
    std::lock_guard<std::mutex> guard(AfxClassNameLock());
    // insert returns the existing entry for a known name. Set nodes do not move, so the pointer
    // stays valid as more names are added.
    auto it = names.insert(szName).first;
    LPCTSTR lpszName = it->c_str();

    WNDCLASSA wndcls;
    if (::GetClassInfoA(hInst, lpszName, &wndcls))
        return lpszName;
    memset(&wndcls, 0, sizeof(wndcls));
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = ::DefWindowProcA;
    wndcls.hInstance = hInst;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = lpszName;
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
    return lpszName;
}

BOOL AFXAPI AfxEndDeferRegisterClass(LONG fToRegister)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSA wndcls;
    memset(&wndcls, 0, sizeof(wndcls));
    wndcls.lpfnWndProc = ::DefWindowProcA;
    wndcls.hInstance = hInst;
    wndcls.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);

    BOOL bResult = TRUE;
    // Each bit group is handled on its own. The results are combined with &=, so one failure makes
    // the function return FALSE while the remaining classes are still registered.
    if (fToRegister & AFX_WND_REG)
    {
        wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wndcls.lpszClassName = _afxWnd;
        bResult &= AfxRegisterClass(&wndcls);
    }
    if (fToRegister & AFX_WNDCONTROLBAR_REG)
    {
        wndcls.style = 0;
        // A system colour index plus one is the form the class structure accepts in place of a
        // brush handle; the added one keeps index 0 apart from NULL.
        wndcls.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wndcls.lpszClassName = _afxWndControlBar;
        bResult &= AfxRegisterClass(&wndcls);
        // The structure is reused, and the MDI frame class below sets no brush, so it would
        // otherwise inherit this one.
        wndcls.hbrBackground = NULL;
    }
    if (fToRegister & (AFX_WNDMDIFRAME_REG | AFX_WNDFRAMEORVIEW_REG))
    {
        wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        HINSTANCE hRes = AfxGetResourceHandle();
        if (fToRegister & AFX_WNDMDIFRAME_REG)
        {
            wndcls.hIcon = ::LoadIconA(hRes, MAKEINTRESOURCEA(AFX_IDI_STD_MDIFRAME));
            if (wndcls.hIcon == NULL)
                wndcls.hIcon = ::LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
            wndcls.lpszClassName = _afxWndMDIFrame;
            bResult &= AfxRegisterClass(&wndcls);
        }
        if (fToRegister & AFX_WNDFRAMEORVIEW_REG)
        {
            wndcls.hIcon = ::LoadIconA(hRes, MAKEINTRESOURCEA(AFX_IDI_STD_FRAME));
            if (wndcls.hIcon == NULL)
                wndcls.hIcon = ::LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
            wndcls.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
            wndcls.lpszClassName = _afxWndFrameOrView;
            bResult &= AfxRegisterClass(&wndcls);
        }
    }
    if (fToRegister & (AFX_WNDCOMMCTLS_REG | AFX_WNDCOMMCTL_BAR_REG))
    {
        INITCOMMONCONTROLSEX init;
        init.dwSize = sizeof(init);
        init.dwICC = ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_DATE_CLASSES;
        ::InitCommonControlsEx(&init);
    }
    return bResult;
}

BOOL AFXAPI AfxDeferRegisterClass(LONG fToRegister)
{
    return AfxEndDeferRegisterClass(fToRegister);
}

/////////////////////////////////////////////////////////////////////////////
// Creation and destruction

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A window without a class name gets the AfxWnd class, registered on first use. Overrides may
    // change cs freely, as CreateEx takes all its creation values from it afterwards.
    if (cs.lpszClass == NULL)
    {
        VERIFY(AfxDeferRegisterClass(AFX_WND_REG));
        cs.lpszClass = _afxWnd;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Forces WS_CHILD and passes the id in the menu argument, which is how CreateWindowExA takes
    // the id of a child window. The rectangle is split into position and size: 10,20,110,70
    // becomes x 10, y 20, width 100 and height 50.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>((UINT_PTR)nID), static_cast<LPVOID>(pContext));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>((UINT_PTR)nID), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    CREATESTRUCTA cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    if (!PreCreateWindow(cs))
    {
        // A refusal is treated as the end of the object's life: an override of PostNcDestroy may
        // delete the object here, so callers must not touch it after FALSE unless they know that
        // it stays alive.
        PostNcDestroy();
        return FALSE;
    }

    // The hook is in place only around the creation call, during which the object is attached,
    // subclassed and sent its creation messages. If WM_CREATE returns -1, the window is destroyed
    // and OnNcDestroy has already called PostNcDestroy; AfxUnhookWindowCreate then returns TRUE,
    // so it is not called twice.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x,
                                  cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                                  cs.lpCreateParams);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();   // the window never existed: clean up like a destroyed one
    // Reads only a local, since PostNcDestroy may have deleted this object.
    return hWnd != NULL;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    // Ownership must be tested before the call, because OnNcDestroy removes the map entry during
    // it. Afterwards a permanent object may be deleted, so only locals are read in that case.
    BOOL bPermanent = AfxMapHWND()->LookupPermanent(m_hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWndOrig);
    // a permanent object was detached by OnNcDestroy (and may be gone)
    if (!bPermanent)
        m_hWnd = NULL;
    return bResult;
}

void CWnd::PostNcDestroy()
{
    // windows embedded in other objects or on the stack stay alive
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // Grows a client rectangle to the window rectangle that encloses it, using the current styles.
    // With adjustBorder the sunken client edge is left out. The menu argument is FALSE, so no
    // height is added for a menu bar.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

/////////////////////////////////////////////////////////////////////////////
// Subclassing

void CWnd::PreSubclassWindow()
{
}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    // Returns the address, not the value, so that the subclassing code can store the previous
    // procedure through it and DefWindowProc can read it.
    return &m_pfnSuper;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The same steps as in the creation hook, for a window that already exists: map entry first,
    // then the notice to the object, then the switch of procedure. The object sees none of the
    // messages sent before this.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    LONG_PTR oldWndProc = ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, AfxWndProcAsLong());
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    if (oldWndProc != AfxWndProcAsLong() && *ppfnSuper == NULL)
        *ppfnSuper = reinterpret_cast<WNDPROC>(oldWndProc);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    if (hWndControl == NULL)
        return FALSE;
    return SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    // The window lives on with its former procedure. The object gives up the handle last, as
    // SetWindowLongPtrA still needs it. With no stored procedure the window keeps AfxWndProc,
    // which passes messages to DefWindowProcA once the map entry is gone.
    if (m_hWnd != NULL && *ppfnSuper != NULL)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*ppfnSuper));
    *ppfnSuper = NULL;
    return Detach();
}

/////////////////////////////////////////////////////////////////////////////
// Message processing

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Where a message ends up when no handler takes it: CallWindowProcA runs the original code of
    // a subclassed control, and DefWindowProcA serves windows with no stored procedure.
    WNDPROC pfnSuper = *GetSuperWndProcAddr();
    if (pfnSuper != NULL)
        return ::CallWindowProcA(pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message as it was received, from the thread state. Changes a handler makes to
    // its own parameters have no effect on it; to pass on different values, the handler must call
    // DefWindowProc itself.
    const MSG& msg = AfxGetWndThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    // Time and position are filled in on request, in the shared thread state. The pointer refers
    // to whatever message is current later, so the contents must be used or copied within the
    // handler.
    MSG* pMsg = &AfxGetWndThreadState()->m_lastSentMsg;
    pMsg->time = (DWORD)::GetMessageTime();
    DWORD dwPos = ::GetMessagePos();
    pMsg->pt.x = GET_X_LPARAM(dwPos);
    pMsg->pt.y = GET_Y_LPARAM(dwPos);
    return pMsg;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler such as OnNcDestroy may have deleted this object by the time OnWndMsg returns
    // TRUE. No member is used after that, and the result travels through a local variable.
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications have routes of their own; other messages are looked up by number.
    // FALSE means unhandled and makes WindowProc call DefWindowProc.
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    }
    else
    {
        UINT nLookup = message;
        // The separate colour messages share one map entry under WM_CTLCOLOR. The original number
        // is still passed to DispatchWndMsg, which derives the control type from it.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            nLookup = WM_CTLCOLOR;
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nLookup, 0, 0);
        if (pEntry == NULL)
            return FALSE;
        if (!DispatchWndMsg(pEntry, message, wParam, lParam, &lResult))
            return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

namespace {
template <class TPmf>
inline TPmf WndFn(AFX_PMSGW pfn)
{
    // Gives the generic handler pointer back its real signature before the call. A wrong type
    // would pass the arguments wrongly, so the type used at each case must match the signature
    // code stored in the map entry.
    return AfxMsgCastTo<AFX_PMSGW, TPmf>(pfn);
}
}

BOOL CWnd::DispatchWndMsg(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam,
                          LPARAM lParam, LRESULT* pResult)
{
    // Unpacks wParam and lParam in the form the handler's signature asks for. Window, menu and DC
    // handles mostly become objects through FromHandle; these may be temporary, so a handler
    // should not keep the pointers after it returns.
    AFX_PMSGW pfn = static_cast<AFX_PMSGW>(pEntry->pfn);
    // An entry with message number 0xC000 does not have its nSig read as a signature; its handler
    // gets the raw wParam and lParam.
    UINT_PTR nSig = pEntry->nMessage == 0xC000 ? (UINT_PTR)AfxSig_l_wl : pEntry->nSig;
    LRESULT lResult = 0;
    void* pv = reinterpret_cast<void*>(lParam);

    switch (nSig)
    {
    // Handlers that return nothing leave lResult at 0, which for many messages tells the sender
    // that the message was processed.
    case AfxSig_v_v:
        (this->*pfn)();
        break;
    case AfxSig_b_v:
        lResult = (this->*WndFn<BOOL (CWnd::*)()>(pfn))();
        break;
    case AfxSig_w_v:
        lResult = (LRESULT)(this->*WndFn<UINT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_h_v:
        lResult = reinterpret_cast<LRESULT>((this->*WndFn<HANDLE (CWnd::*)()>(pfn))());
        break;
    case AfxSig_l_v:
        lResult = (this->*WndFn<LRESULT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_i_s:
        lResult = (this->*WndFn<int (CWnd::*)(void*)>(pfn))(pv);
        break;
    case AfxSig_b_s:
        lResult = (this->*WndFn<BOOL (CWnd::*)(void*)>(pfn))(pv);
        break;
    case AfxSig_v_s:
        (this->*WndFn<void (CWnd::*)(void*)>(pfn))(pv);
        break;
    case AfxSig_v_b:
        (this->*WndFn<void (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
        break;
    case AfxSig_b_b:
        lResult = (this->*WndFn<BOOL (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
        break;
    case AfxSig_v_w:
        (this->*WndFn<void (CWnd::*)(UINT)>(pfn))((UINT)wParam);
        break;
    case AfxSig_v_t:
        (this->*WndFn<void (CWnd::*)(UINT_PTR)>(pfn))((UINT_PTR)wParam);
        break;
    case AfxSig_v_h:
        (this->*WndFn<void (CWnd::*)(HANDLE)>(pfn))(reinterpret_cast<HANDLE>(wParam));
        break;
    case AfxSig_v_W:
    {
        // WM_CAPTURECHANGED names the window in lParam, the focus messages in wParam
        HWND hWnd = reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? lParam : (LPARAM)wParam);
        (this->*WndFn<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle(hWnd));
        break;
    }
    case AfxSig_v_M:
        (this->*WndFn<void (CWnd::*)(CMenu*)>(pfn))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case AfxSig_b_D:
        lResult = (this->*WndFn<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_v_ii:
        (this->*WndFn<void (CWnd::*)(int, int)>(pfn))(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case AfxSig_v_wii:
        (this->*WndFn<void (CWnd::*)(UINT, int, int)>(pfn))((UINT)wParam, (int)(short)LOWORD(lParam),
                                                           (int)(short)HIWORD(lParam));
        break;
    case AfxSig_v_wp:
        (this->*WndFn<void (CWnd::*)(UINT, CPoint)>(pfn))((UINT)wParam, CPoint(lParam));
        break;
    // The high word of wParam is a signed wheel distance: 0xFF88 must reach the handler as -120,
    // not 65416, or turning the wheel back would look like a huge turn forward.
    case AfxSig_b_wsp:
        lResult = (this->*WndFn<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
            (UINT)LOWORD(wParam), (short)HIWORD(wParam), CPoint(lParam));
        break;
    case AfxSig_v_www:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, UINT)>(pfn))((UINT)wParam, (UINT)LOWORD(lParam),
                                                             (UINT)HIWORD(lParam));
        break;
    case AfxSig_v_wl:
        (this->*WndFn<void (CWnd::*)(UINT, LPARAM)>(pfn))((UINT)wParam, lParam);
        break;
    case AfxSig_v_ww:
        (this->*WndFn<void (CWnd::*)(UINT, UINT)>(pfn))((UINT)LOWORD(wParam), (UINT)HIWORD(wParam));
        break;
    // lParam names the sending scroll bar control and is 0 for the window's own bars. OnHScroll
    // and OnVScroll cast the pointer back to CWnd before using it.
    case AfxSig_v_wwx:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
            (UINT)LOWORD(wParam), (UINT)HIWORD(wParam),
            reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    // The hit-test code is sign-extended through short before it becomes a UINT, because some
    // codes are negative: 0xFFFE becomes 0xFFFFFFFE, which compares equal to HTERROR (-2).
    case AfxSig_b_Www:
        lResult = (this->*WndFn<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), (UINT)(short)LOWORD(lParam),
            (UINT)HIWORD(lParam));
        break;
    case AfxSig_i_Www:
        lResult = (this->*WndFn<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), (UINT)(short)LOWORD(lParam),
            (UINT)HIWORD(lParam));
        break;
    case AfxSig_v_Wp:
        (this->*WndFn<void (CWnd::*)(CWnd*, CPoint)>(pfn))(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        break;
    case AfxSig_h_DWw:
    {
        HDC hDC = reinterpret_cast<HDC>(wParam);
        HWND hWndCtl = reinterpret_cast<HWND>(lParam);
        // The colour messages are numbered in the order of the CTLCOLOR_ constants, so a
        // subtraction gives the type: WM_CTLCOLOREDIT less WM_CTLCOLORMSGBOX is 1, which is
        // CTLCOLOR_EDIT.
        UINT nCtlType = message - WM_CTLCOLORMSGBOX;
        if (message == WM_CTLCOLOR)
        {
            const AFX_CTLCOLOR* pCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
            hDC = pCtl->hDC;
            hWndCtl = pCtl->hWnd;
            nCtlType = pCtl->nCtlType;
        }
        lResult = reinterpret_cast<LRESULT>((this->*WndFn<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle(hDC), CWnd::FromHandle(hWndCtl), nCtlType));
        break;
    }
    case AfxSig_h_Dw:
    {
        // ReflectChildNotify packs the DC and the control type into this structure on its own
        // stack, so it is valid only during the call. A NULL brush becomes FALSE, which travels
        // back to the parent's OnCtlColor and makes it call Default().
        const AFX_CTLCOLOR* pCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
        HBRUSH hbr = (this->*WndFn<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(CDC::FromHandle(pCtl->hDC),
                                                                       pCtl->nCtlType);
        if (hbr == NULL)
            return FALSE;   // the parent chooses the colours then
        lResult = reinterpret_cast<LRESULT>(hbr);
        break;
    }
    case AfxSig_v_is:
        (this->*WndFn<void (CWnd::*)(int, void*)>(pfn))((int)wParam, pv);
        break;
    case AfxSig_i_is:
        lResult = (this->*WndFn<int (CWnd::*)(int, void*)>(pfn))((int)wParam, pv);
        break;
    case AfxSig_l_p:
        lResult = (this->*WndFn<LRESULT (CWnd::*)(CPoint)>(pfn))(CPoint(lParam));
        break;
    case AfxSig_v_bs:
        (this->*WndFn<void (CWnd::*)(BOOL, void*)>(pfn))((BOOL)wParam, pv);
        break;
    case AfxSig_v_bw:
        (this->*WndFn<void (CWnd::*)(BOOL, UINT)>(pfn))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_v_wWb:
        (this->*WndFn<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(
            (UINT)LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), (BOOL)HIWORD(wParam));
        break;
    // The first argument tells whether this window is the one being activated, by comparing lParam
    // with its own handle.
    case AfxSig_v_bWW:
        (this->*WndFn<void (CWnd::*)(BOOL, CWnd*, CWnd*)>(pfn))(
            reinterpret_cast<HWND>(lParam) == m_hWnd, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case AfxSig_v_Mwb:
        (this->*WndFn<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(
            CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam));
        break;
    case AfxSig_v_wwh:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, HMENU)>(pfn))(
            (UINT)LOWORD(wParam), (UINT)HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case AfxSig_l_wwM:
        lResult = (this->*WndFn<LRESULT (CWnd::*)(UINT, UINT, CMenu*)>(pfn))(
            (UINT)LOWORD(wParam), (UINT)HIWORD(wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
        break;
    case AfxSig_v_ws:
        (this->*WndFn<void (CWnd::*)(UINT, void*)>(pfn))((UINT)wParam, pv);
        if (message == WM_SIZING || message == WM_MOVING)
            lResult = TRUE;
        break;
    case AfxSig_b_Ws:
        lResult = (this->*WndFn<BOOL (CWnd::*)(CWnd*, void*)>(pfn))(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), pv);
        break;
    case AfxSig_v_wW:
        (this->*WndFn<void (CWnd::*)(UINT, CWnd*)>(pfn))(
            (UINT)wParam, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    case AfxSig_i_wWw:
        lResult = (this->*WndFn<int (CWnd::*)(UINT, CListBox*, UINT)>(pfn))(
            (UINT)LOWORD(wParam),
            reinterpret_cast<CListBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))),
            (UINT)HIWORD(wParam));
        break;
    case AfxSig_i_ww:
        lResult = (this->*WndFn<int (CWnd::*)(UINT, UINT)>(pfn))((UINT)LOWORD(wParam), (UINT)HIWORD(wParam));
        break;
    case AfxSig_v_wwp:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, CPoint)>(pfn))(
            (UINT)GET_KEYSTATE_WPARAM(wParam), (UINT)GET_XBUTTON_WPARAM(wParam), CPoint(lParam));
        lResult = TRUE;
        break;
    case AfxSig_l_wl:
        lResult = (this->*WndFn<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    // An unknown signature counts as unhandled, so the message still gets default processing, and
    // *pResult keeps its value.
    default:
        return FALSE;
    }
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);

    if (hWndCtrl == NULL)
    {
        if (nID == 0)
            return FALSE;
        // a menu item or accelerator: refuse commands that have become disabled
        CTestCmdUI state;
        // The update handlers are asked at the moment of the command, because the menu state may
        // be out of date and an accelerator shows no state at all. A disabled command returns
        // TRUE, so it is swallowed and gets no further handling.
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 for a menu item and 1 for an accelerator; both become CN_COMMAND so
        // that one handler serves both.
        nCode = CN_COMMAND;
    }
    else
    {
        // UpdateData sets this for its window while it exchanges values with the controls. Only
        // control notifications are dropped, as menu commands take the branch above.
        if (AfxGetWndThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;   // locked out: ignore control notifications
        // the control itself handles reflected notifications first
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // A control without an id could still handle its own notification above, but the lookup
        // that follows goes by id and has nothing to match.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The id is taken from the sender's window, not from wParam, so a sender that is not a child
    // window gives 0.
    UINT nID = AfxGetDlgCtrlIDSafe(hWndCtrl);
    int nCode = (int)pNMHDR->code;

    if (AfxGetWndThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;

    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The notification code goes into the low word and WM_NOTIFY into the high word, which keeps
    // it apart from command codes: NM_CLICK (-2) with WM_NOTIFY (0x004E) gives 0x004EFFFE. The
    // handler receives the header and the place for its result through notify.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only a control with a permanent CWnd object can take its own notification. For others FALSE
    // lets the parent go on with it.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
    if (pWnd == NULL)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Forwards the message the parent is handling at this moment, taken from the thread state. It
    // must therefore be called from within the parent's handler for that message.
    const MSG& msg = AfxGetWndThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (uMsg)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Adding WM_REFLECT_BASE gives the message a number of its own, so the control's map can
        // tell its reflected notification from the same message sent by a child of the control.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + uMsg, wParam, lParam, pResult);

    case WM_COMMAND:
    {
        int nCode = HIWORD(wParam);
        // Reflected commands are looked up with id 0, since the control answers for itself
        // whatever its id is. If nothing handles the code, FALSE lets the parent try its own
        // handlers.
        if (CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
        {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        break;
    }

    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        int nCode = (int)pNMHDR->code;
        AFX_NOTIFY notify;
        notify.pResult = pResult;
        notify.pNMHDR = pNMHDR;
        return CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }

    default:
        if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC)
        {
            AFX_CTLCOLOR ctl;
            ctl.hDC = reinterpret_cast<HDC>(wParam);
            ctl.hWnd = reinterpret_cast<HWND>(lParam);
            ctl.nCtlType = uMsg - WM_CTLCOLORMSGBOX;
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
        }
        break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_nFlags & WF_TOOLTIPS)
        AfxFilterToolTipMessage(this, pMsg);
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Offers the message to the target window first and then to its parents. The test for hWndStop
    // comes after the offer, so that window gets its turn too. GetParent also returns the owner of
    // a popup, so the walk can go on from a dialog to the window that owns it.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// CWnd's own message map: reflection of control messages and clean-up

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_COMPAREITEM()
    ON_WM_ENTERIDLE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_DELETEITEM()
    ON_WM_CHARTOITEM()
    ON_WM_VKEYTOITEM()
    ON_WM_NCDESTROY()
    ON_WM_PARENTNOTIFY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DISPLAYCHANGE()
END_MESSAGE_MAP()

void CWnd::OnNcDestroy()
{
    // the main window of a thread going away ends the thread's message loop
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
    {
        if (pThread->m_pMainWnd == this)
        {
            AfxPostQuitMessage(0);
            // Cleared, like m_pActiveWnd, so that the thread keeps no pointer to an object that
            // PostNcDestroy may delete.
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }

    // default processing, then restore the original procedure and detach
    LONG_PTR pfnWndProc = ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    // Default() must run while the handle and the stored procedure are still in place. The
    // procedure is compared before and after: if something changed it meanwhile, it is left alone,
    // otherwise the original one is put back.
    Default();
    if (::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == pfnWndProc)
    {
        WNDPROC pfnSuper = *GetSuperWndProcAddr();
        if (pfnSuper != NULL)
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnSuper));
    }
    // Comes before PostNcDestroy, so that an override which deletes the object meets a destructor
    // with no handle left to destroy.
    Detach();
    PostNcDestroy();   // may delete this
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // The control is asked first for its own brush. If it has no answer, default processing
    // supplies one.
    LRESULT lResult;
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

// Owner-drawn menu items are found by id in the window's menu (permanent CMenu objects only)
static CMenu* AfxFindPopupMenuFromID(HMENU hMenu, UINT nID)
{
    // Searches the menu tree depth first for the popup that directly contains the item. A match in
    // a popup without a permanent CMenu gives NULL, and the search in the menus above it then goes
    // on.
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != NULL)
        {
            if (CMenu* pFound = AfxFindPopupMenuFromID(hSub, nID))
                return pFound;
        }
        else if (::GetMenuItemID(hMenu, i) == nID)
        {
            return CMenu::FromHandlePermanent(hMenu);
        }
    }
    return NULL;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU)
    {
        // For menus hwndItem holds a menu handle, not a window, so it must not be reflected like a
        // control.
        CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
        if (pMenu != NULL)
        {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    }
    else if (ReflectLastMsg(lpDrawItemStruct->hwndItem))
    {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The structure carries no handle, only an item id or a control id, so the receiver has to be
    // found: the menu by searching this window's menu bar, the control by searching the
    // descendants.
    if (lpMeasureItemStruct->CtlType == ODT_MENU)
    {
        HMENU hMenu = ::GetMenu(m_hWnd);
        CMenu* pMenu = hMenu != NULL ? AfxFindPopupMenuFromID(hMenu, lpMeasureItemStruct->itemID) : NULL;
        if (pMenu != NULL)
        {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    }
    else
    {
        CWnd* pChild = GetDescendantWindow((int)lpMeasureItemStruct->CtlID, TRUE);
        if (pChild != NULL && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult;
    // DispatchWndMsg made this pointer by a cast from CWnd, so casting it back gives the same
    // object whatever its real class.
    CWnd* pWnd = reinterpret_cast<CWnd*>(pListBox);
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg(&lResult))
        return (int)lResult;
    return (int)Default();
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult;
    CWnd* pWnd = reinterpret_cast<CWnd*>(pListBox);
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg(&lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    CWnd* pWnd = reinterpret_cast<CWnd*>(pScrollBar);
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    CWnd* pWnd = reinterpret_cast<CWnd*>(pScrollBar);
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // These two events carry a child window handle in lParam. For mouse events it holds
    // coordinates and must not be taken for a window.
    if (LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY)
    {
        if (ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
            return;
    }
    Default();
}

void CWnd::OnEnterIdle(UINT, CWnd*)
{
    Default();
}

void CWnd::OnSysColorChange()
{
    // top-level windows pass the change on to their children
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0L, TRUE, TRUE);
    Default();
}

void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    if (!(GetStyle() & WS_CHILD))
    {
        // The children get the original parameters. AfxCallWndProc puts the thread's last message
        // back after each child, so the Default() below still sees this window's own message.
        // Windows with WS_CHILD do not forward it again.
        const MSG& msg = AfxGetWndThreadState()->m_lastSentMsg;
        SendMessageToDescendants(WM_SETTINGCHANGE, msg.wParam, msg.lParam, TRUE, TRUE);
    }
    Default();
}

void CWnd::OnDisplayChange(UINT, int, int)
{
    if (!(GetStyle() & WS_CHILD))
    {
        const MSG& msg = AfxGetWndThreadState()->m_lastSentMsg;
        SendMessageToDescendants(WM_DISPLAYCHANGE, msg.wParam, msg.lParam, TRUE, TRUE);
    }
    Default();
}

// Handlers whose default is the window's own default processing
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
// Calling Default() instead of doing nothing matters: an override that calls the base version gets
// the system's behaviour, based on the original message and not on the arguments it passes.
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnIconEraseBkgnd(CDC*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
// Default processing validates the update region. An override that neither calls this nor paints
// through BeginPaint would be sent WM_PAINT again and again.
void CWnd::OnPaint() { Default(); }
void CWnd::OnSyncPaint() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
BOOL CWnd::OnQueryOpen() { return (BOOL)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTCard(UINT, DWORD) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnPaletteIsChanging(CWnd*) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) { return (BOOL)Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnDevModeChange(LPTSTR) { Default(); }
void CWnd::OnFontChange() { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnWinIniChange(LPCTSTR) { Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnDeadChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnXButtonDblClk(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonDown(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonUp(UINT, UINT, CPoint) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysDeadChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnChangeCbChain(HWND, HWND) { Default(); }
void CWnd::OnDestroyClipboard() { Default(); }
void CWnd::OnDrawClipboard() { Default(); }
void CWnd::OnRenderAllFormats() { Default(); }
void CWnd::OnRenderFormat(UINT) { Default(); }

/////////////////////////////////////////////////////////////////////////////
// Styles, owner, ids

DWORD CWnd::GetStyle() const
{
    return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
}

DWORD CWnd::GetExStyle() const
{
    return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE);
}

static BOOL AfxModifyStyle(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongPtrA(hWnd, nStyleOffset);
    // Bits are removed first and then added, so a bit in both sets ends up set: style 5 with 4
    // removed and 6 added becomes 1 and then 7. FALSE below means that nothing changed, not that
    // the call failed.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, nStyleOffset, (LONG_PTR)dwNewStyle);
    // Some styles show only after the frame is recalculated, so the caller can pass flags such as
    // SWP_FRAMECHANGED. Size, position, z-order and activation stay as they are.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return AfxModifyStyle(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return AfxModifyStyle(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return AfxModifyStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return AfxModifyStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

CWnd* CWnd::GetOwner() const
{
    // An owner given to SetOwner is kept as a handle and takes the place of the parent in the
    // answer; it does not change the owner Windows knows.
    return m_hWndOwner != NULL ? CWnd::FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    m_hWndOwner = pOwnerWnd->GetSafeHwnd();
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, (LONG_PTR)nID);
}

/////////////////////////////////////////////////////////////////////////////
// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendNotifyMessageA(m_hWnd, message, wParam, lParam);
}

void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        if (bOnlyPerm)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
            // Calls the object's window procedure directly instead of sending. Windows without a
            // permanent object are skipped, but their children are still visited below when bDeep
            // is set.
            if (pWnd != NULL)
                AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
        }
        else
        {
            ::SendMessageA(hWndChild, message, wParam, lParam);
        }
        // The message may have destroyed the child, hence the IsWindow test before going deeper.
        if (bDeep && ::IsWindow(hWndChild) && ::GetTopWindow(hWndChild) != NULL)
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

/////////////////////////////////////////////////////////////////////////////
// Text and font

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length sizes the buffer and may be larger than the text that is then copied;
    // ReleaseBuffer sets the string to the length really found. The count passed to the API
    // includes the terminator, hence the extra one.
    int nLen = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The window does not take over the font, so the font must exist for as long as the window
    // uses it. NULL selects the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != NULL ? pFont->GetSafeHandle() : NULL), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

/////////////////////////////////////////////////////////////////////////////
// Menus

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu());
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

BOOL CWnd::HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite)
{
    return ::HiliteMenuItem(m_hWnd, pMenu->GetSafeHmenu(), nIDHiliteItem, nHilite);
}

/////////////////////////////////////////////////////////////////////////////
// Size and position

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                 lpRect->bottom - lpRect->top, bRepaint);
}

// After a successful call the system owns the region, so the caller must neither use nor delete
// it.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND hWndAfter = NULL;
    if (pWndInsertAfter != NULL)
        hWndAfter = pWndInsertAfter->m_hWnd;   // also the special wndTop, wndBottom ...
    return ::SetWindowPos(m_hWnd, hWndAfter, x, y, cx, cy, nFlags);
}

UINT CWnd::ArrangeIconicWindows() { return ::ArrangeIconicWindows(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    WINDOWPLACEMENT wp = *lpwndpl;
    wp.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &wp);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT is laid out like two POINTs, so its corners are converted as 2 points in one call. NULL
// stands for the screen.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    // The alternate owner is preferred; without one, a child is centred on its parent and a
    // top-level window on its owner.
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    if (hWndCenter == NULL)
    {
        if (dwStyle & WS_CHILD)
            hWndCenter = ::GetParent(m_hWnd);
        else
            hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
    }
    if (hWndCenter != NULL)
    {
        // center over the top-level window a child or owner belongs to
        if (!(dwStyle & WS_CHILD))
        {
            // Lets that window name another one to centre on. A zero answer keeps the choice.
            HWND hWndTemp = (HWND)::SendMessageA(hWndCenter, WM_QUERYCENTERWND, 0, 0);
            if (hWndTemp != NULL)
                hWndCenter = hWndTemp;
        }
    }

    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea;
    RECT rcCenter;
    if (!(dwStyle & WS_CHILD))
    {
        // A hidden or minimised window gives no useful position, so centring falls back to the
        // work area of the monitor this window is on.
        if (hWndCenter != NULL &&
            (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = NULL;
        MONITORINFO mi;
        mi.cbSize = sizeof(mi);
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter != NULL ? hWndCenter : m_hWnd,
                                                MONITOR_DEFAULTTONEAREST);
        if (::GetMonitorInfoA(hMonitor, &mi))
            rcArea = mi.rcWork;
        else
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
        if (hWndCenter == NULL)
            rcCenter = rcArea;
        else
            ::GetWindowRect(hWndCenter, &rcCenter);
    }
    else
    {
        // A child is positioned in its parent's client coordinates, so both rectangles are brought
        // into that system and the monitors play no part.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }

    int nDlgWidth = rcDlg.right - rcDlg.left;
    int nDlgHeight = rcDlg.bottom - rcDlg.top;
    // A centre area from 100 to 500 has its middle at 300, so a window 200 wide starts at 200.
    // Below, the far edge is checked first and the near edge last, so a window larger than the
    // area keeps its top left corner visible.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - nDlgWidth / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - nDlgHeight / 2;
    // keep it inside the work area
    if (xLeft + nDlgWidth > rcArea.right)
        xLeft = rcArea.right - nDlgWidth;
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + nDlgHeight > rcArea.bottom)
        yTop = rcArea.bottom - nDlgHeight;
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    ::SetWindowPos(m_hWnd, NULL, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/////////////////////////////////////////////////////////////////////////////
// Painting

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
// The returned CDC only wraps the handle, so the DC must be given back through ReleaseDC when the
// work is done.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    HRGN hRgn = prgnClip != NULL ? static_cast<HRGN>(prgnClip->GetSafeHandle()) : NULL;
    return CDC::FromHandle(::GetDCEx(m_hWnd, hRgn, flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC != NULL ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

void CWnd::Print(CDC* pDC, DWORD dwFlags) const
{
    SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->m_hDC), (LPARAM)dwFlags);
}

void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const
{
    SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->m_hDC), (LPARAM)dwFlags);
}

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, (WPARAM)bRedraw, 0); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }

int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase)
{
    return ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != NULL ? static_cast<HRGN>(pRgn->GetSafeHandle()) : NULL, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }

void CWnd::ValidateRgn(CRgn* pRgn)
{
    ::ValidateRgn(m_hWnd, pRgn != NULL ? static_cast<HRGN>(pRgn->GetSafeHandle()) : NULL);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::ShowOwnedPopups(BOOL bShow) { ::ShowOwnedPopups(m_hWnd, bShow); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    HRGN hRgn = prgnUpdate != NULL ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : NULL;
    return ::RedrawWindow(m_hWnd, lpRectUpdate, hRgn, flags);
}

BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(NULL); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, (UINT)nSBFlags, nArrowFlags); }
BOOL CWnd::FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }

/////////////////////////////////////////////////////////////////////////////
// Timers and state

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
CWnd* PASCAL CWnd::GetActiveWindow() { return CWnd::FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return CWnd::FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return CWnd::FromHandle(::GetForegroundWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* PASCAL CWnd::GetCapture() { return CWnd::FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return CWnd::FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return CWnd::FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return CWnd::FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return CWnd::FromHandle(::GetDesktopWindow()); }

/////////////////////////////////////////////////////////////////////////////
// Dialog items

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    // Both ends of the range are included, and the first button in a nonzero state is returned. 0
    // means that none is checked.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
    {
        if (::IsDlgButtonChecked(m_hWnd, nID))
            return nID;
    }
    return 0;
}

CWnd* CWnd::GetDlgItem(int nID) const { return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return (int)::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem != NULL)
    {
        int nLen = ::GetWindowTextLengthA(hWndItem);
        ::GetWindowTextA(hWndItem, rString.GetBufferSetLength(nLen), nLen + 1);
        rString.ReleaseBuffer();
    }
    return rString.GetLength();
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return CWnd::FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

#ifndef RT_DLGINIT
#define RT_DLGINIT MAKEINTRESOURCEA(240)
#endif

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == NULL)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hResource = ::FindResourceA(hInst, lpszResourceName, RT_DLGINIT);
    if (hResource == NULL)
        return TRUE;   // no initialisation data
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    if (hData == NULL)
        return FALSE;
    return ExecuteDlgInit(::LockResource(hData));
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource)
{
    if (lpResource == NULL)
        return TRUE;
    // records: WORD control id, WORD message, DWORD length, data; a 0 id ends the list
    const BYTE* p = static_cast<const BYTE*>(lpResource);
    BOOL bSuccess = TRUE;
    for (;;)
    {
        // The fields are copied with memcpy because records follow one another without padding and
        // may start at an odd address. A record with length 4 and the data "Red" plus its
        // terminator takes 8 + 4 = 12 bytes, and p moves on by that much.
        WORD nIDC;
        memcpy(&nIDC, p, sizeof(WORD));
        if (nIDC == 0)
            break;
        WORD nMsg;
        memcpy(&nMsg, p + 2, sizeof(WORD));
        DWORD dwLen;
        memcpy(&dwLen, p + 4, sizeof(DWORD));
        const BYTE* pData = p + 8;
        // the 16-bit message numbers of old resource compilers
        if (nMsg == 0x0401)
            nMsg = LB_ADDSTRING;
        else if (nMsg == 0x0403)
            nMsg = CB_ADDSTRING;
        if (nMsg == LB_ADDSTRING || nMsg == CB_ADDSTRING)
        {
            LRESULT lResult = SendDlgItemMessage(nIDC, nMsg, 0, reinterpret_cast<LPARAM>(pData));
            // The combo box error codes have the same values as these list box codes, so one test
            // serves both. A failure is remembered, but the remaining records are still processed.
            if (lResult == LB_ERR || lResult == LB_ERRSPACE)
                bSuccess = FALSE;
        }
        p = pData + dwLen;
    }
    return bSuccess;
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A hidden window is shown when the queue first runs empty, so that its initial messages are
    // worked off before it appears.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    CWinThread* pThread = AfxGetThread();
    MSG msgLocal;
    MSG* pMsg = pThread != NULL ? &pThread->m_msgCur : &msgLocal;

    for (;;)
    {
        // idle work while the queue is empty
        while (bIdle && !::PeekMessageA(pMsg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // lIdleCount is 0 on the first pass of an idle period, so the parent gets WM_ENTERIDLE
            // once per period and not on each pass.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // Idle work goes on while WM_KICKIDLE is answered with a nonzero value. After a 0, or
            // at once with MLF_NOKICKIDLE, bIdle is cleared and control moves on to the pump.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }

        // pump messages while there are any
        do
        {
            // FALSE means that WM_QUIT was fetched. It is posted again so that the outer message
            // loop ends too, and -1 tells the caller that the loop was cut short.
            if (!AfxPumpMessage())
            {
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Checked after each pumped message, because EndModalLoop only clears the flag from
            // within a handler; the loop itself is left here.
            if (!ContinueModal())
            {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (AfxIsIdleMessage(pMsg))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(pMsg, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag is cleared, ready for RunModalLoop to return. Without
    // the posted message the pump could go on waiting and not look at the flag. A second call
    // replaces the result but posts nothing more.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        PostMessage(WM_NULL);   // wakes the loop
    }
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    return ::IsDialogMessageA(m_hWnd, lpMsg);
}

/////////////////////////////////////////////////////////////////////////////
// Scrolling

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    if (nBar == SB_BOTH)
    {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
    }
    else if (CScrollBar* pScrollBar = GetScrollBarCtrl(nBar))
    {
        reinterpret_cast<CWnd*>(pScrollBar)->EnableWindow(bEnable);
    }
    else
    {
        // With no scroll bar control for this direction, the window's own bar is shown or hidden,
        // not enabled or disabled.
        ShowScrollBar((UINT)nBar, bEnable);
    }
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return NULL;   // the window's own scroll bars
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    HRGN hRgn = prgnUpdate != NULL ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : NULL;
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, hRgn, lpRectUpdate, flags);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The API returns the position of the scroll box, which may well be 0, so its value is not
    // used as a sign of success.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info;
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nMin = info.nMin;
    int nMax = info.nMax;
    // The scroll box covers a page, so the last position it can reach is nMax - (nPage - 1): a
    // range of 0 to 99 with a page of 10 gives 90. With a page larger than the range the result
    // would fall below nMin, so nMin is returned then.
    if (info.nPage > 0)
        nMax -= (int)info.nPage - 1;
    return std::max(nMax, nMin);
}

/////////////////////////////////////////////////////////////////////////////
// Window tree

CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return CWnd::FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    return CWnd::FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return CWnd::FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
}

CWnd* PASCAL CWnd::FindWindowEx(HWND hwndParent, HWND hwndChildAfter, LPCTSTR lpszClass, LPCTSTR lpszWindow)
{
    return CWnd::FromHandle(::FindWindowExA(hwndParent, hwndChildAfter, lpszClass, lpszWindow));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return CWnd::FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetLastActivePopup() const { return CWnd::FromHandle(::GetLastActivePopup(m_hWnd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
CWnd* CWnd::GetParent() const { return CWnd::FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return CWnd::FromHandle(::WindowFromPoint(point)); }

CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // A direct child with the id is tried first, then the subtree of each child in z-order. With
    // bOnlyPerm set, a matching control without a permanent object does not end the search.
    HWND hWndChild = ::GetDlgItem(hWnd, nID);
    if (hWndChild != NULL)
    {
        // a child with the same id deeper down wins
        if (::GetTopWindow(hWndChild) != NULL)
        {
            if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm))
                return pWnd;
        }
        CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(hWndChild) : CWnd::FromHandle(hWndChild);
        if (pWnd != NULL)
            return pWnd;
    }
    for (hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm))
            return pWnd;
    }
    return NULL;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

HWND AFXAPI AfxGetParentOwner(HWND hWnd)
{
    // A child window has a parent and a popup has an owner, so the style decides which link to
    // follow. NULL marks the end of the chain.
    if (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

BOOL AFXAPI AfxIsDescendant(HWND hWndParent, HWND hWndChild)
{
    // The comparison comes before the first step up, so a window counts as its own descendant.
    // Owners are followed as well as parents, so a dialog is a descendant of the frame that owns
    // it.
    do
    {
        if (hWndParent == hWndChild)
            return TRUE;
        hWndChild = AfxGetParentOwner(hWndChild);
    } while (hWndChild != NULL);
    return FALSE;
}

void AFXAPI AfxCancelModes(HWND hWndRcvr)
{
    // cancel modes of the window with the capture (a combo box's drop-down list)
    HWND hWndCancel = ::GetFocus();
    // The target is found by the keyboard focus. When the receiver itself has the focus, or no
    // window of this thread has it, nothing is sent.
    if (hWndCancel != NULL && hWndCancel != hWndRcvr)
        ::SendMessageA(hWndCancel, WM_CANCELMODE, 0, 0);
}

CWnd* CWnd::GetParentOwner() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    // Climbs only while the window is a child, so it stops at the first window that is not one and
    // does not go on to its owner, as GetTopLevelParent does.
    while ((::GetWindowLongPtrA(hWndParent, GWL_STYLE) & WS_CHILD) &&
           (hWndT = ::GetParent(hWndParent)) != NULL)
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    while ((hWndT = AfxGetParentOwner(hWndParent)) != NULL)
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWndOwner = m_hWnd;
    HWND hWndT;
    // Follows owner links only. A child window has none, so it gets itself as the answer.
    while ((hWndT = ::GetWindow(hWndOwner, GW_OWNER)) != NULL)
        hWndOwner = hWndT;
    return CWnd::FromHandle(hWndOwner);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // Starts at the parent, so a frame does not find itself. GetTopLevelFrame relies on this: each
    // turn of its loop must move up, or the loop would not end.
    CWnd* pParentWnd = GetParent();
    while (pParentWnd != NULL)
    {
        if (pParentWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pParentWnd);
        pParentWnd = pParentWnd->GetParent();
    }
    return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    CFrameWnd* pFrameWnd = IsFrameWnd() ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this))
                                        : GetParentFrame();
    if (pFrameWnd != NULL)
    {
        CFrameWnd* pTemp;
        while ((pTemp = pFrameWnd->GetParentFrame()) != NULL)
            pFrameWnd = pTemp;
    }
    return pFrameWnd;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent->GetSafeHwnd();
    if (hWnd == NULL)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain->GetSafeHwnd();
    }
    // a child window cannot own a popup: use its top-level parent
    while (hWnd != NULL && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // With no parent given, the last active popup of the main window becomes the owner, so that a
    // new window opens on top of a dialog already showing. pWndTop receives the top-level window
    // if it is enabled and differs from that owner, and NULL otherwise.
    HWND hWndTop = hWnd;
    if (pParent == NULL && hWnd != NULL)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop != NULL)
        *pWndTop = hWndTop != NULL && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd ? hWndTop : NULL;
    return CWnd::FromHandle(hWnd);
}

BOOL CWnd::IsFrameWnd() const
{
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Alerts, clipboard, caret, icons, help, tool tips

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == NULL)
        lpszCaption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }

void CWnd::CreateCaret(CBitmap* pBitmap)
{
    ::CreateCaret(m_hWnd, static_cast<HBITMAP>(pBitmap->GetSafeHandle()), 0, 0);
}

void CWnd::CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, NULL, nWidth, nHeight); }
void CWnd::CreateGrayCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(1), nWidth, nHeight); }

CPoint PASCAL CWnd::GetCaretPos()
{
    CPoint point;
    ::GetCaretPos(&point);
    return point;
}

void PASCAL CWnd::SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::SetWindowContextHelpId(DWORD dwContextHelpId) { return ::SetWindowContextHelpId(m_hWnd, dwContextHelpId); }
DWORD CWnd::GetWindowContextHelpId() const { return ::GetWindowContextHelpId(m_hWnd); }

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else
        m_nFlags &= ~WF_TOOLTIPS;
    return TRUE;
}

BOOL CWnd::EnableTrackingToolTips(BOOL bEnable)
{
    if (bEnable)
        m_nFlags |= WF_TRACKINGTOOLTIPS;
    else
        m_nFlags &= ~WF_TRACKINGTOOLTIPS;
    return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pszHelpFilePath != NULL)
        ::WinHelpA(m_hWnd, pApp->m_pszHelpFilePath, nCmd, dwData);
}

BOOL CWnd::OnAmbientProperty(void*, DISPID, VARIANT*)
{
    return FALSE;
}

BOOL CWnd::HandleFloatingSysCommand(UINT, LPARAM)
{
    return FALSE;
}

BOOL PASCAL CWnd::GrayCtlColor(HDC hDC, HWND, UINT nCtlColor, HBRUSH hbrGray, COLORREF clrText)
{
    if (hDC == NULL || hbrGray == NULL)
        return FALSE;
    // These kinds keep their usual colours. For the others the text background is set to the
    // brush's colour, so that the text does not stand on a patch of a different shade.
    if (nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX || nCtlColor == CTLCOLOR_MSGBOX)
        return FALSE;
    LOGBRUSH logbrush;
    ::GetObjectA(hbrGray, sizeof(LOGBRUSH), &logbrush);
    ::SetBkColor(hDC, logbrush.lbColor);
    if (clrText == (COLORREF)-1)
        clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    ::SetTextColor(hDC, clrText);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Control bars and dialog controls

void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    HWND hWndParent = ::GetParent(hWnd);
    // A layout without a deferral handle means a query or a failed deferral, so nothing is moved.
    if (lpLayout != NULL && lpLayout->hDWP == NULL)
        return;
    // GetWindowRect answers in screen coordinates while lpRect is in the parent's, so the old
    // rectangle is converted before the two are compared.
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    if (::EqualRect(&rectOld, lpRect))
        return;
    // DeferWindowPos may return a new handle, which must replace the old one for the next call. If
    // it returns NULL, later calls stop at the test above.
    if (lpLayout != NULL)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, NULL, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    HWND hWndLeftOver = NULL;
    layout.bStretch = bStretch;
    layout.sizeTotal.cx = layout.sizeTotal.cy = 0;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // No deferral is begun for a query, so AfxRepositionWindow moves nothing. The 8 is only a
    // starting size, which the system enlarges as needed.
    layout.hDWP = nFlags != reposQuery ? ::BeginDeferWindowPos(8) : NULL;

    // each bar takes its part of the rectangle
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        UINT nIDC = AfxGetDlgCtrlIDSafe(hWndChild);
        CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
        // Bars are asked in z-order. Since each one can cut its part off layout.rect, that order
        // decides which bar gets the outer edge. Children outside the id range or without a
        // permanent object are passed over.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && pWnd != NULL)
            ::SendMessageA(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    if (nFlags == reposQuery)
    {
        if (lpRectParam != NULL)
        {
            if (bStretch)
                ::CopyRect(lpRectParam, &layout.rect);
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }

    if (nFlags == reposExtra && lpRectParam != NULL)
    {
        // lpRectParam holds margins here, not a rectangle: with 2,2,2,2 a remaining area of
        // 0,28,400,300 shrinks to 2,30,398,298.
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }

    // the rest goes to the left-over window (the view)
    if (hWndLeftOver != NULL)
    {
        CWnd* pLeftOver = CWnd::FromHandle(hWndLeftOver);
        // The remaining area is meant for the window's client part, so it is first enlarged by the
        // borders that the window's styles add.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;   // a throw-away wrapper, never in the handle map
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        state.m_nID = AfxGetDlgCtrlIDSafe(hWndChild);
        state.m_pOther = &wndTemp;
        // One wrapper serves all children in turn, so handlers can work with a control that has no
        // CWnd object of its own, and no temporary map entry is made for it.
        wndTemp.m_hWnd = hWndChild;

        // the control's own reflected update handler first
        CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
        // CWnd::OnCmdMsg is named explicitly so that an override in a derived class, which may
        // route the command on to other objects, is not used here. pTarget gets its chance later,
        // through DoUpdate.
        if (pWnd != NULL &&
            pWnd->CWnd::OnCmdMsg(0, MAKELONG((WORD)CN_UPDATE_COMMAND_UI, WM_COMMAND + WM_REFLECT_BASE), &state, NULL))
            continue;

        // then handlers of this window
        if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;

        // only push buttons are disabled for lack of a handler
        BOOL bDisableTemp = bDisableIfNoHndler;
        if (bDisableTemp)
        {
            if ((wndTemp.SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) == 0)
            {
                bDisableTemp = FALSE;
            }
            else
            {
                // The low four bits of a button's style are its type, not single flags, so they
                // are compared as one number. The types listed keep their state when no handler is
                // found.
                UINT nStyle = (UINT)(wndTemp.GetStyle() & 0x0F);
                if (nStyle == (UINT)BS_AUTOCHECKBOX || nStyle == (UINT)BS_AUTO3STATE ||
                    nStyle == (UINT)BS_GROUPBOX || nStyle == (UINT)BS_AUTORADIOBUTTON)
                    bDisableTemp = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisableTemp);
    }
    // Takes back the borrowed handle, so that the destructor of wndTemp has no window to deal
    // with.
    wndTemp.m_hWnd = NULL;
}

/////////////////////////////////////////////////////////////////////////////
// Data exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Notifications the controls send while their values change are not the user's.
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    // The former value is saved and put back because calls can nest, for instance when a control's
    // message leads to UpdateData in another window. Simply clearing it would end the outer
    // lockout too early.
    HWND hWndOldLockout = pState->m_hLockoutNotifyWindow;
    pState->m_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try
    {
        DoDataExchange(&dx);
        // Reached only if DoDataExchange did not throw. After a failed check bOK stays FALSE, and
        // values exchanged up to that point are not undone.
        bOK = TRUE;
    }
    catch (CUserException* e)
    {
        // The user has been told; the focus is on the offending control.
        e->Delete();
    }
    catch (CException* e)
    {
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    pState->m_hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}
