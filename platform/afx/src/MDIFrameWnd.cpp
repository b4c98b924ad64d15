// CMDIFrameWnd: a frame whose client area is an MDICLIENT holding CMDIChildWnd frames.
#include "afxwin.h"
#include "afxpriv.h"

#include <vector>

// Runs a main frame whose work area is an MDICLIENT window that holds the child frames. Creating
// the client gives it the popup to list the children in; from then on the MDI methods send their
// messages to m_hWndMDIClient, the handle they share. Commands try the active child first, then
// the frame. On destruction the children go first, then the client, and the handle is cleared,
// which MDIGetActive and the menu code take as no client.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL) {}

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        VERIFY(AfxDeferRegisterClass(AFX_WNDMDIFRAME_REG));
        cs.lpszClass = _afxWndMDIFrame;
    }
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;   // the MDICLIENT carries the edge
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    CMenu* pWindowMenu = NULL;
    HMENU hMenuBar = ::GetMenu(m_hWnd);
    if (hMenuBar != NULL)
    {
        HMENU hWindowMenu = GetWindowMenuPopup(hMenuBar);
        if (hWindowMenu != NULL)
            pWindowMenu = CMenu::FromHandle(hWindowMenu);
    }
    return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
    // The client numbers its children from this ID in the window list; OnCommand relies on it to
    // tell those entries from ordinary commands.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;

    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    // scroll bars come with the frame's own scroll styles
    if (lpcs != NULL)
        dwStyle |= (DWORD)lpcs->style & (WS_HSCROLL | WS_VSCROLL);
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", NULL, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
    if (m_hWndMDIClient == NULL)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == NULL)
        return NULL;
    // The search runs from the right, where the Window menu usually stands, and takes the first
    // popup holding a command from ID_WINDOW_NEW to ID_WINDOW_SPLIT. A nested submenu reports an
    // ID of (UINT)-1, which lies outside that range.
    for (int iItem = ::GetMenuItemCount(hMenuBar) - 1; iItem >= 0; iItem--)
    {
        HMENU hPopup = ::GetSubMenu(hMenuBar, iItem);
        if (hPopup == NULL)
            continue;
        for (int iSub = ::GetMenuItemCount(hPopup) - 1; iSub >= 0; iSub--)
        {
            UINT nID = ::GetMenuItemID(hPopup, iSub);
            if (nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_SPLIT)
                return hPopup;
        }
    }
    return NULL;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProcA needs the client handle to do its menu, focus and sizing work for the
    // children.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, nMsg, wParam, lParam);
}

void CMDIFrameWnd::OnDestroy()
{
    // The children go through their client before it goes: a client destroyed first leaves the
    // children's own destruction to update a child list it has freed (with a window menu it then
    // renumbers whatever that memory names). The active child goes last, so no other is activated.
    if (m_hWndMDIClient != NULL)
    {
        HWND hActive = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
        // The handles are gathered before any is destroyed, because each destruction changes the
        // sibling chain being walked.
        std::vector<HWND> children;
        for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if (h != hActive && (::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0)
                children.push_back(h);
        if (hActive != NULL)
            children.push_back(hActive);
        // Destroying one child may take others with it, so each handle is checked again. With A
        // active and B and C also open, B and C go before A.
        for (HWND h : children)
            if (::IsWindow(h) && ::GetParent(h) == m_hWndMDIClient)
                ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)h, 0);
    }
    CFrameWnd::OnDestroy();
    m_hWndMDIClient = NULL;   // destroyed with its parent
}

/////////////////////////////////////////////////////////////////////////////
// Children

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWnd = NULL;
    if (m_hWndMDIClient != NULL)
        hWnd = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
    // FromHandlePermanent makes no temporary wrapper, so a child window without a CMDIChildWnd
    // object counts as no active child.
    CMDIChildWnd* pChild = hWnd != NULL ? DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd)) : NULL;
    // The flag is TRUE only together with a returned child, so it can be read without testing the
    // result first.
    if (pbMaximized != NULL)
        *pbMaximized = pChild != NULL && bMaximized;
    return pChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// The zero wParam stands for the active child, and the nonzero lParam turns the direction of
// WM_MDINEXT round.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    // The reply is the frame menu used before. The caller has to redraw the menu bar, as
    // WM_MDISETMENU does not do it.
    HMENU hOld = (HMENU)::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrameMenu->GetSafeHmenu(),
                                       (LPARAM)pWindowMenu->GetSafeHmenu());
    return hOld != NULL ? CMenu::FromHandle(hOld) : NULL;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // With no child active the frame stands in for itself, so the result is never NULL.
    return pActive != NULL ? static_cast<CFrameWnd*>(pActive) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive != NULL ? pActive->GetActiveDocument() : NULL;
}

/////////////////////////////////////////////////////////////////////////////
// Menus and commands

void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);   // the MDICLIENT swaps menus at once
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (m_hWndMDIClient == NULL)
        return;
    hMenuAlt = ChooseFrameMenu(hMenuAlt);
    // A menu that is already in place is left alone, which saves a needless swap and redraw.
    if (hMenuAlt == NULL || ::GetMenu(m_hWnd) == hMenuAlt)
        return;
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
    ::DrawMenuBar(m_hWnd);
}

// The MDI keys are tried before the base class sees the message, so they win over whatever it
// would do with the same keys.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+F4, Ctrl+F6 and the child's system menu keys
    if (m_hWndMDIClient != NULL && MDIGetActive() != NULL && pMsg->message >= WM_KEYFIRST &&
        pMsg->message <= WM_KEYLAST && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // the active child (its view and document) first
    CMDIChildWnd* pActive = MDIGetActive();
    // A command the child handles stops here, so the frame acts only on what the child leaves.
    if (pActive != NULL && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    UINT nID = LOWORD(wParam);
    // lParam is 0 for menu and accelerator commands and a window handle for controls. The third
    // listed child has the ID AFX_IDM_FIRST_MDICHILD + 2.
    if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD)
    {
        // an entry of the window list: the MDICLIENT activates that child
        ::DefFrameProcA(m_hWnd, m_hWndMDIClient, WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID)
    {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        break;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        break;
    default:
        // FALSE marks a command in the mapped range that has no case here as not handled, so
        // routing goes on.
        return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != NULL);
}
