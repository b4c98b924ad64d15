// CFrameWnd: frame windows with a menu, accelerators, an active view and command routing.
#include "afxwin.h"
#include "afxext.h"
#include "afxpriv.h"
#include "afxwndstate_.h"

#include <vector>

// Runs a top-level frame: it builds window, menu, icon and accelerators from one resource ID,
// hosts a view in its client area and closes documents along with itself. m_pViewActive is the
// hub, since the active document is derived from it, and focus, command routing, title, menu and
// accelerators follow. Status prompts go through WM_SETMESSAGESTRING, with m_nIDTracking as the
// wanted ID and m_nIDLastMessage as the last one set. Work that can wait is flagged in
// m_nIdleFlags and done in OnIdleUpdateCmdUI. PostNcDestroy deletes the object, so a frame must be
// allocated with new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_nWindow(-1), m_hMenuDefault(NULL), m_hAccelTable(NULL),
      m_dwPromptContext(0), m_bHelpMode(FALSE), m_pNextFrameWnd(NULL), m_nIDHelp(0),
      m_nIDTracking(0), m_nIDLastMessage(0), m_pViewActive(NULL), m_nIdleFlags(0),
      m_bInRecalcLayout(FALSE), m_hMenuAlt(NULL)
{
    m_dwDockStyle = 0;
    m_pFloatingFrameClass = NULL;
    // frames of a thread get idle-time command-UI updates
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    // Pushed at the head of the thread's list. The destructor looks in the list of its own current
    // thread, so a frame has to be deleted on the thread that constructed it.
    m_pNextFrameWnd = pState->m_pFirstFrameWnd;
    pState->m_pFirstFrameWnd = this;
}

CFrameWnd::~CFrameWnd()
{
    AFX_WND_THREAD_STATE* pState = AfxGetWndThreadState();
    // pp walks the links rather than the frames, so unlinking the head and unlinking a later frame
    // are the same assignment.
    for (CFrameWnd** pp = &pState->m_pFirstFrameWnd; *pp != NULL; pp = &(*pp)->m_pNextFrameWnd)
    {
        if (*pp == this)
        {
            *pp = m_pNextFrameWnd;
            break;
        }
    }
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::IsFrameWnd() const
{
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by the caller is kept. GetIconWndClass depends on the default being filled in
    // here to learn which class to copy.
    if (cs.lpszClass == NULL)
    {
        VERIFY(AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG));
        cs.lpszClass = _afxWndFrameOrView;
    }
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;   // "document - application"
    // CreateView removes this edge again if the view brings its own.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL)
    {
        // the menu is destroyed with the window
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        if ((hMenu = ::LoadMenuA(hInst, lpszMenuName)) == NULL)
        {
            // No window exists yet, so no window destruction will delete the frame; it is done by
            // hand. The object is gone when FALSE is returned here.
            PostNcDestroy();
            return FALSE;
        }
    }

    m_strTitle = lpszWindowName;
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // rectDefault is a marker and not a real position, so the sizes worked out from it are
    // replaced by CW_USEDEFAULT.
    if (::EqualRect(&rect, &rectDefault))
        x = y = cx = cy = CW_USEDEFAULT;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd->GetSafeHwnd(), hMenu, static_cast<LPVOID>(pContext)))
    {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

// Finds the class the frame would get anyway and registers a variant of it with the resource's
// icon. NULL means there is no icon, no class, or that the class already has this icon; Create
// then receives NULL and PreCreateWindow supplies the default.
LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (hIcon == NULL)
        return NULL;
    CREATESTRUCTA cs;
    memset(&cs, 0, sizeof(cs));
    cs.style = (LONG)dwDefaultStyle;
    // A trial run on a zeroed structure, made before the window exists. An override of
    // PreCreateWindow must therefore cope with a NULL m_hWnd and with being called again during
    // the real creation.
    PreCreateWindow(cs);
    if (cs.lpszClass == NULL)
        return NULL;
    WNDCLASSA wndcls;
    if (::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wndcls) && wndcls.hIcon != hIcon)
        return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
    return NULL;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A table already loaded is kept and the second load is refused, so the handle the destructor
    // frees is not overwritten.
    if (m_hAccelTable != NULL)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsA(hInst, lpszResourceName);
    return m_hAccelTable != NULL;
}

// One ID serves as string, menu, icon, accelerator table and help context. The menu is required,
// because Create fails without it; a missing string, icon or accelerator table is tolerated.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;

    // the title is the first substring of the string resource
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);

    VERIFY(AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG));
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // A copy is passed because Create assigns its argument to m_strTitle.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCEA(nIDResource), 0L, pContext))
        return FALSE;

    // Remembered because OnUpdateFrameMenu may attach another menu later; OnDestroy and
    // ChooseFrameMenu return to this one.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEA(nIDResource));
    // With a context the initial update is not sent from here; InitialUpdateFrame sends the same
    // message.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    return OnCreateHelper(lpcs, pContext);
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // Returning -1 from WM_CREATE makes Windows destroy the window, and the creating call then
    // fails.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // Posted and not sent, so it is handled after creation, when a status bar made by a derived
    // class can already exist.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

// A frame without a context or view class is valid and simply starts with no view. Only a view
// that was asked for and could not be made stops the creation.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
    {
        if (CreateView(pContext, AFX_IDW_PANE_FIRST) == NULL)
            return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == NULL)
        return NULL;
    CWnd* pView = static_cast<CWnd*>(pObject);
    // a failed view deletes itself in PostNcDestroy
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    // Two sunken edges would be drawn one inside the other, so the frame gives up its own.
    // SWP_FRAMECHANGED makes Windows recompute the border.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

// Windows destroys whichever menu is attached at this moment. Without the swap, a menu borrowed
// from the document would be destroyed and the default one would leak.
void CFrameWnd::OnDestroy()
{
    // put the default menu back so that it is destroyed with the window
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;   // frames live on the heap and go with their window
}

BOOL CFrameWnd::DestroyWindow()
{
    return CWnd::DestroyWindow();
}

// The checks run from refusal to destruction: the active document may veto, then the main window
// winds up the application, then the last frame of an auto-delete document hands over to that
// document. DestroyWindow is reached only if none of these returned earlier.
void CFrameWnd::OnClose()
{
    // only the active document is asked
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;

    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        // closing the main window closes the application
        if (pDocument == NULL && !pApp->SaveAllModified())
            return;
        pApp->HideApplication();
        pApp->CloseAllDocuments(FALSE);
        // closing the documents may have destroyed this window already
        if (pApp->m_pMainWnd == NULL)
        {
            AfxPostQuitMessage(0);
            return;
        }
    }

    // the last frame of a document closes the document instead
    if (pDocument != NULL && pDocument->m_bAutoDelete)
    {
        // One view in another frame is enough to keep the document open; then only this frame
        // goes. With two frames on a document, closing the first finds the second's view, while
        // closing the second finds none and closes the document.
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != NULL)
        {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this)
            {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame)
        {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    // Only the main window asks about unsaved work; other frames agree at once, so the question is
    // not repeated for each of them.
    if (pApp != NULL && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    // FALSE means the session goes on after all, so nothing may be closed.
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        pApp->CloseAllDocuments(TRUE);
        // Called here because Windows may end the process once this message has been handled,
        // before the message loop could finish normally.
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    CWinApp* pApp = AfxGetApp();
    // The index -1 asks for the number of files instead of a name.
    UINT nFiles = ::DragQueryFileA(hDropInfo, (UINT)-1, NULL, 0);
    // pApp is tested in the loop condition so that DragFinish still frees the drop handle when
    // there is no application object.
    for (UINT iFile = 0; iFile < nFiles && pApp != NULL; iFile++)
    {
        char szFileName[_MAX_PATH];
        ::DragQueryFileA(hDropInfo, iFile, szFileName, _MAX_PATH);
        pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}

/////////////////////////////////////////////////////////////////////////////
// Views and documents

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

// bNotify concerns the new view only; the old one is told in either case.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Cleared before the old view is told. If its handler calls SetActiveView itself, the member
    // is no longer NULL afterwards, and that nested choice is kept.
    m_pViewActive = NULL;
    if (pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // the old view may have chosen another active view meanwhile
    if (m_pViewActive != NULL)
        return;
    // Set before the notification, so GetActiveView already answers with the new view inside
    // OnActivateView.
    m_pViewActive = pViewNew;
    if (pViewNew != NULL && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

// pView stays NULL if the frame already had an active view, and the activation calls below are
// then skipped.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // the first pane becomes the active view
    CView* pView = NULL;
    if (GetActiveView() == NULL)
    {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = static_cast<CView*>(pWnd);
            // Silent for now; the view is told at the end, once the frame is on screen.
            SetActiveView(pView, FALSE);
        }
    }

    if (bMakeVisible)
    {
        // Sent before the frame is shown, so that the views have their content when they are first
        // painted.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != NULL)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == this)
        {
            nCmdShow = pApp->m_nCmdShow;   // the show state the program was started with, once
            // After this, -1 lets ActivateFrame choose by the state of the window, and a program
            // started minimized does not minimize the frame again.
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != NULL)
            pView->OnActivateView(TRUE, pView, pView);
    }

    if (pDoc != NULL)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::BringToTop(int nCmdShow)
{
    // The listed commands hide, minimize or show without activating, so they must not raise the
    // window. The value -1 passes and does raise it.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
        nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
    {
        // An open dialog owned by the frame is raised in its place, so it does not end up behind
        // the frame.
        CWnd* pWnd = GetLastActivePopup();
        if (pWnd != NULL && pWnd->IsWindowVisible())
            pWnd->BringWindowToTop();
        else
            BringWindowToTop();
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means no particular state: a hidden frame is shown, an iconic one restored, and any other
    // stays -1 and is only raised, without ShowWindow.
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    BringToTop(nCmdShow);
    if (nCmdShow != -1)
    {
        ShowWindow(nCmdShow);
        // Repeated because a frame that was hidden or iconic before ShowWindow can only now come
        // up in its final state.
        BringToTop(nCmdShow);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Title

void CFrameWnd::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

CString CFrameWnd::GetTitle() const
{
    return m_strTitle;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != NULL)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(NULL);
}

// With title "Editor", document "a.txt" and m_nWindow 2 the text is "a.txt:2 - Editor" with
// FWS_PREFIXTITLE and "Editor - a.txt:2" without. A NULL name leaves just "Editor", and an
// m_nWindow of 0 or less adds no number.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    CString strWindow;
    if (m_nWindow > 0)
        strWindow.Format(":%d", m_nWindow);
    if (GetStyle() & FWS_PREFIXTITLE)
    {
        if (lpszDocName != NULL)
        {
            strText += lpszDocName;
            strText += strWindow;
            strText += " - ";
        }
        strText += m_strTitle;
    }
    else
    {
        strText += m_strTitle;
        if (lpszDocName != NULL)
        {
            strText += " - ";
            strText += lpszDocName;
            strText += strWindow;
        }
    }
    AfxSetWindowText(m_hWnd, strText);
}

/////////////////////////////////////////////////////////////////////////////
// Status messages

BOOL AFXAPI AfxLoadMessageString(UINT nID, CString& rMessage)
{
    CString strFull;
    if (!strFull.LoadString(nID))
    {
        rMessage = AfxLoadStandardString(nID);
        return !rMessage.IsEmpty();
    }
    // Only the text before the first newline is the prompt: "Open a file\nOpen" gives "Open a
    // file". Without a newline the whole string is used.
    int nEnd = strFull.Find('\n');
    rMessage = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
    return TRUE;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    if (!AfxLoadMessageString(nID, rMessage))
        rMessage.Empty();
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Must be sent, not posted: lParam carries the caller's pointer, which need only stay valid
    // until this call returns.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID);
}

// Text in lParam wins over the ID in wParam; with both zero the bar gets NULL and is cleared. The
// previous ID is returned so that a caller can put it back.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nFlags &= ~WF_NOPOPMSG;

    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL)
    {
        CString strMessage;
        LPCTSTR lpsz = NULL;
        if (lParam != 0)
        {
            lpsz = reinterpret_cast<LPCTSTR>(lParam);
        }
        else if (wParam != 0)
        {
            GetMessageString((UINT)wParam, strMessage);
            // lpsz points into strMessage, which is declared outside this branch so that it lives
            // until SetWindowText.
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz);
    }
    m_nIDLastMessage = (UINT)wParam;
    // Making both IDs equal keeps OnEnterIdle and OnIdleUpdateCmdUI from setting the prompt again.
    // Plain text records ID 0 in both, so it stays until another prompt is wanted.
    m_nIDTracking = (UINT)wParam;
    return (LRESULT)nIDLast;
}

// While the menu is open this only notes the wanted ID. OnEnterIdle shows it when the menu goes
// idle, so running quickly over the items does not repaint the bar for each one.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU)
{
    if (nFlags == 0xFFFF)
    {
        // the menu closed: back to the idle prompt
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
    }
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
    {
        m_nIDTracking = 0;
    }
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
    {
        // System command IDs lie 16 apart, so the shift turns them into consecutive prompts:
        // 0xF000 gives AFX_IDS_SCFIRST and 0xF010 the one after it.
        m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);   // system command prompts
    }
    else
    {
        m_nIDTracking = nItemID;
    }
    m_nFlags |= WF_NOPOPMSG;
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    // Idle messages from dialogs are ignored, as is a prompt that is already set.
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    // The frame's own help ID is used only if the message names no context.
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = (LPARAM)m_nIDHelp;
    if (lParam != 0)
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL)
            pApp->WinHelp((DWORD_PTR)lParam);
        return TRUE;
    }
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Layout and activation

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and panes can lead back here through size messages; the flag cuts that
    // recursion off.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The bars take their space first, and the AFX_IDW_PANE_FIRST child fills what is left.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    // the frames of the bars this frame floats take their bars' sizes
    struct Owned
    {
        HWND hOwner;
        // Collected first and laid out after the enumeration, so windows are not resized while the
        // system is still listing them.
        std::vector<CMiniDockFrameWnd*> frames;
        static BOOL CALLBACK Add(HWND hWnd, LPARAM lParam)
        {
            Owned* p = reinterpret_cast<Owned*>(lParam);
            // FromHandlePermanent gives NULL for windows that have no lasting object, and the cast
            // then skips them.
            if (::GetWindow(hWnd, GW_OWNER) == p->hOwner && ::IsWindowVisible(hWnd))
                if (CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(hWnd)))
                    p->frames.push_back(pMini);
            return TRUE;
        }
    } owned{m_hWnd, {}};
    // With a NULL m_hWnd, hOwner would equal the NULL that GetWindow returns for windows without
    // an owner, and unrelated windows would match.
    if (m_hWnd != NULL)
        ::EnumThreadWindows(::GetCurrentThreadId(), Owned::Add, reinterpret_cast<LPARAM>(&owned));
    for (CMiniDockFrameWnd* pMini : owned.frames)
        pMini->RecalcLayout();
    m_bInRecalcLayout = FALSE;
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT, LPRECT)
{
    return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no usable client area, so the panes keep their sizes until it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_pViewActive != NULL)
        return TRUE;   // the view covers the client area
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    CView* pActiveView = GetActiveView();
    if (nState != WA_INACTIVE && !bMinimized && pActiveView != NULL)
        pActiveView->OnActivateFrame(nState, this);
}

void CFrameWnd::BeginModalState()
{
    // Calls are not counted: after two BeginModalState calls a single EndModalState enables the
    // frame again.
    if (!IsWindowEnabled())
        return;
    EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    EnableWindow(TRUE);
}

BOOL CFrameWnd::InModalState() const
{
    return !IsWindowEnabled();
}

void CFrameWnd::ShowOwnedWindows(BOOL bShow)
{
    ShowOwnedPopups(bShow);
}

// Only the last menu requested before the next idle pass is used. NULL leaves the choice to
// ChooseFrameMenu.
void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

// The order of preference is the given menu, the document's menu, then the default one. NULL
// results only if all three are missing.
HMENU CFrameWnd::ChooseFrameMenu(HMENU hMenuAlt)
{
    if (hMenuAlt != NULL)
        return hMenuAlt;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != NULL)
        hMenuAlt = pDoc->GetDefaultMenu();
    return hMenuAlt != NULL ? hMenuAlt : m_hMenuDefault;
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    hMenuAlt = ChooseFrameMenu(hMenuAlt);
    // Compared first, because SetMenu redraws the menu bar even if nothing changes.
    if (hMenuAlt != NULL && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

// The document's table replaces the frame's and is not merged with it, so keys found only in the
// frame's table do nothing meanwhile.
HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccelTable = m_hAccelTable;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != NULL)
    {
        HACCEL hAccelDoc = pDoc->GetDefaultAccelerator();
        if (hAccelDoc != NULL)
            hAccelTable = hAccelDoc;
    }
    return hAccelTable;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleMenu)
    {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout)
    {
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        UpdateWindow();
    }
    // Catches up on a prompt that was chosen in a menu but not shown before the menu closed.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// Commands

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        // An MDI child's keys are translated in the context of its MDI frame: the command
        // goes to the frame, which routes it to the active child first.
        HWND hTarget = m_hWnd;
        if (CMDIChildWnd* pChild = dynamic_cast<CMDIChildWnd*>(this))
            if (CMDIFrameWnd* pFrame = pChild->GetMDIFrame())
                hTarget = pFrame->m_hWnd;
        HACCEL hAccel = GetDefaultAccelerator();
        // The resulting command message goes to hTarget, which for an MDI child is a different
        // window from the one whose table is used.
        return hAccel != NULL && ::TranslateAcceleratorA(hTarget, hAccel, pMsg);
    }
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // the active view first (it passes on to its document), then the frame, then the app
    CView* pView = GetActiveView();
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// Visits the items by position and lets pTarget update each one. The handlers may change the menu
// during the walk, so index and count are corrected after each update.
void AFXAPI AfxUpdateMenuItems(CMenu* pMenu, CCmdTarget* pTarget, BOOL bAutoMenuEnable)
{
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_pParentMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;   // separator

        if (state.m_nID == (UINT)-1)
        {
            // a popup: its first item stands for it, and it is never disabled for lack of a handler
            state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
            // A popup that is empty, or that starts with a separator or another popup, has no
            // command ID to ask about and is skipped.
            if (state.m_pSubMenu == NULL || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(pTarget, FALSE);
        }
        else
        {
            state.m_pSubMenu = NULL;
            // IDs from 0xF000 up are system commands, which must not be greyed for lack of a
            // handler here.
            state.DoUpdate(pTarget, bAutoMenuEnable && state.m_nID < 0xF000);
        }

        // handlers may have added or removed items
        UINT nCount = pMenu->GetMenuItemCount();
        // The index moves back by the number of items removed. If one goes at index 4 of 10, the
        // count is 9 and the index 3, and the loop's increment returns to 4, where the following
        // item now sits. Items that still carry the ID just handled are stepped over.
        if (nCount < state.m_nIndexMax)
        {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    AfxCancelModes(m_hWnd);
    // The system menu is left alone, as Windows keeps the state of its items itself.
    if (!bSysMenu)
        AfxUpdateMenuItems(pMenu, this, m_bAutoMenuEnable);
}
