// CMDIChildWnd: a frame inside the MDICLIENT of a CMDIFrameWnd.
#include "afxwin.h"
#include "afxpriv.h"

// Runs a frame window inside an MDI client window. Creation goes through WM_MDICREATE sent to the
// client, with the creation context carried along to OnCreate, and a hook set just before ties the
// new window to this object. Later requests to destroy, activate, maximise or restore also go
// through the client, because it keeps track of the active child. GetMDIFrame finds the main
// frame, whose title and message bar the child works with.
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style |= WS_CHILD;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is used if it is a CMDIFrameWnd; its client
    // must already exist, since the client creates the child.
    if (pParentWnd == NULL)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
    {
        PostNcDestroy();   // heap frames go as a failed window would
        return FALSE;
    }

    CREATESTRUCTA cs;
    memset(&cs, 0, sizeof(cs));
    cs.style = (LONG)(dwStyle | WS_CHILD);
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    if (::EqualRect(&rect, &rectDefault))
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = cs.lpszName;

    // a child is shown by the MDICLIENT when it asks for WS_VISIBLE; it is made visible
    // after creation so that a maximised child does not flash at its restored size
    MDICREATESTRUCTA mcs;
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // WS_VISIBLE and WS_MAXIMIZE are removed from the copy only; cs.style keeps them for the steps
    // after creation.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);

    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    // A hook still unused means that no window took this object. Otherwise the window's own
    // destruction has done the cleanup, and a second PostNcDestroy could hit a deleted object.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();   // the window was never made: clean up as it would have
    if (hWnd == NULL)
        return FALSE;

    if (cs.style & WS_VISIBLE)
    {
        if (cs.style & WS_MAXIMIZE)
            pParentWnd->MDIMaximize(this);
        ShowWindow(SW_SHOW);
        pParentWnd->MDIActivate(this);
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);

    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    VERIFY(AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG));
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns m_strTitle from the pointer it gets, so it is handed a separate string rather
    // than the member itself.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pFrame, pContext))
        return FALSE;
    LoadAccelTable(MAKEINTRESOURCEA(nIDResource));
    // With a context, the initial update is left to the caller.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // the creation context travels in the MDICREATESTRUCT
    const MDICREATESTRUCTA* pMcs = static_cast<const MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    CCreateContext* pContext = pMcs != NULL ? reinterpret_cast<CCreateContext*>(pMcs->lParam) : NULL;
    return OnCreateHelper(lpcs, pContext);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // DefMDIChildProcA must take the unhandled messages, as it does the child's part in
    // maximising, activation and menu keys.
    return ::DefMDIChildProcA(m_hWnd, nMsg, wParam, lParam);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Two steps up: the parent is the MDI client, and its parent is the frame. NULL comes back if
    // that window has no permanent CMDIFrameWnd object.
    HWND hClient = ::GetParent(m_hWnd);
    HWND hFrame = hClient != NULL ? ::GetParent(hClient) : NULL;
    return hFrame != NULL ? DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hFrame)) : NULL;
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    if (GetMDIFrame() == NULL)
        return CFrameWnd::DestroyWindow();
    // No member may be used after this call, which is why the result is a constant.
    MDIDestroy();   // PostNcDestroy deletes the object
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // -1 lets the window's state decide: a hidden one is shown normal or maximised, a minimised
    // one is restored, and one already visible keeps its size but is still activated.
    if (nCmdShow == -1)
    {
        // a new child follows the maximised state of the active one
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pActive = pFrame != NULL ? pFrame->MDIGetActive(&bMaximized) : NULL;
        if (!IsWindowVisible())
            nCmdShow = (pActive != NULL && pActive != this && bMaximized) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    if (pFrame != NULL && nCmdShow != SW_HIDE)
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*)
{
    // The default handling comes first, so the view and title code run after Windows has processed
    // the switch.
    Default();
    CView* pView = GetActiveView();
    if (pView != NULL)
        pView->OnActivateView(bActivate, pView, pView);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (bActivate && pFrame != NULL)
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The main frame's title follows only the active child; the child's own caption is set below
    // in either case if it has FWS_ADDTOTITLE.
    if (pFrame != NULL && pFrame->MDIGetActive() == this)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    CString strText = (bAddToTitle && pDocument != NULL) ? pDocument->GetTitle() : m_strTitle;
    // A document titled Report with m_nWindow 2 gives Report:2; at 0 or below no number is added.
    if (bAddToTitle && pDocument != NULL && m_nWindow > 0)
    {
        CString strWindow;
        strWindow.Format(":%d", m_nWindow);
        strText += strWindow;
    }
    AfxSetWindowText(m_hWnd, strText);
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame != NULL ? pFrame->GetMessageBar() : NULL;
}
