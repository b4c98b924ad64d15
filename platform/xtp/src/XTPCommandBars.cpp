/*
 * Holds the frame's toolbars and menu bar, creates and docks them, and runs their popup menus. The
 * vector m_bars owns the bars, while m_pMenuBar is a plain pointer to the one that is the menu
 * bar, so code that drops a bar must keep the two in step. Creating bars and laying out the frame
 * both need m_pSite to have a live window. A popup goes from CreatePopupBar through an update pass
 * to TrackPopupMenu, which shows a native menu and sends the chosen command as WM_COMMAND.
 */
#include "XTPCommandBars.h"

IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

CXTPCommandBars::CXTPCommandBars() = default;

CXTPCommandBars::~CXTPCommandBars()
{
    RemoveAll();
}

// NULL selects CXTPCommandBars itself. The IsDerivedFrom test must come before the cast, since
// CreateObject returns a bare CObject pointer. The new object belongs to the caller.
CXTPCommandBars* PASCAL CXTPCommandBars::CreateCommandBars(CRuntimeClass* pCommandBarsClass)
{
    if (pCommandBarsClass == NULL)
        pCommandBarsClass = RUNTIME_CLASS(CXTPCommandBars);
    if (!pCommandBarsClass->IsDerivedFrom(RUNTIME_CLASS(CXTPCommandBars)))
        return nullptr;
    return static_cast<CXTPCommandBars*>(pCommandBarsClass->CreateObject());
}

BOOL CXTPCommandBars::EnableDocking()
{
    // Docking turns on only while the site has a window, so a call made too early returns FALSE
    // and has to be repeated later.
    m_bDocking = m_pSite != nullptr && m_pSite->GetSafeHwnd() != NULL;
    return m_bDocking;
}

// The new bar stays in a local unique_ptr until it has loaded and has a window, so an early return
// frees it. The returned pointer is borrowed from m_bars.
CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR lpszTitle, UINT nIDMenu)
{
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == NULL)
        return nullptr;
    std::unique_ptr<CXTPMenuBar> pBar(new CXTPMenuBar);
    pBar->SetCommandBars(this);
    pBar->SetOwnerSite(m_pSite);
    pBar->SetTitle(lpszTitle);
    pBar->SetBarID(0xE81A);   // the kit's menu-bar id
    if (!pBar->LoadMenuBar(nIDMenu))
        return nullptr;
    if (m_pMenuBar != nullptr)
        Remove(m_pMenuBar);   // replaced only by a menu that loaded
    // The window id counter moves on even when CreateBar fails, so an id is not handed out twice.
    if (!pBar->CreateBar(m_pSite, m_nNextBarWindowId++))
        return nullptr;
    // the menu bar stands above the toolbars
    ::SetWindowPos(pBar->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_pMenuBar = pBar.get();
    // The menu bar goes in at index 0 and Add appends, so toolbar indexes shift up by one when a
    // menu bar is first set: a toolbar at GetAt(0) is then at GetAt(1).
    m_bars.insert(m_bars.begin(), std::unique_ptr<CXTPToolBar>(pBar.release()));
    RecalcFrameLayout();
    return m_pMenuBar;
}

// Creates a toolbar of the given class, or a plain CXTPToolBar for NULL, and appends it to m_bars.
// The caller gets a borrowed pointer that is valid until Remove or RemoveAll.
CXTPToolBar* CXTPCommandBars::Add(LPCTSTR lpszTitle, XTPBarPosition position, CRuntimeClass* pToolbarClass)
{
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == NULL)
        return nullptr;
    if (pToolbarClass == NULL)
        pToolbarClass = RUNTIME_CLASS(CXTPToolBar);
    if (!pToolbarClass->IsDerivedFrom(RUNTIME_CLASS(CXTPToolBar)))
        return nullptr;
    std::unique_ptr<CXTPToolBar> pBar(static_cast<CXTPToolBar*>(pToolbarClass->CreateObject()));
    // CreateObject gives NULL when the class has no dynamic creation or memory runs out.
    if (!pBar)
        return nullptr;
    pBar->SetCommandBars(this);
    pBar->SetOwnerSite(m_pSite);
    pBar->SetTitle(lpszTitle);
    pBar->SetPosition(position);
    if (!pBar->CreateBar(m_pSite, m_nNextBarWindowId++))
        return nullptr;
    // later bars stand below the earlier ones of the same edge
    ::SetWindowPos(pBar->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_bars.push_back(std::move(pBar));
    RecalcFrameLayout();
    // The move left pBar empty, so the result has to be read back from the vector.
    return m_bars.back().get();
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_bars[(size_t)nIndex].get() : nullptr;
}

// With duplicate ids the first bar in m_bars order wins, which puts the menu bar ahead of the
// toolbars.
CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const
{
    for (const auto& pBar : m_bars)
        if (pBar->GetBarID() == nBarID)
            return pBar.get();
    return nullptr;
}

// Destroys the bar as well as unlisting it, so pointers to it dangle afterwards. A pointer that is
// not in m_bars, null included, changes nothing.
void CXTPCommandBars::Remove(CXTPToolBar* pToolBar)
{
    for (size_t i = 0; i < m_bars.size(); ++i)
    {
        if (m_bars[i].get() == pToolBar)
        {
            // Cleared before the erase, or m_pMenuBar would point at a deleted bar during the
            // layout that follows.
            if (pToolBar == m_pMenuBar)
                m_pMenuBar = nullptr;
            m_bars.erase(m_bars.begin() + (ptrdiff_t)i);
            RecalcFrameLayout();
            return;
        }
    }
}

void CXTPCommandBars::RemoveAll()
{
    m_pMenuBar = nullptr;
    m_bars.clear();
}

void CXTPCommandBars::ShowCommandBar(CXTPToolBar* pBar, BOOL bShow)
{
    if (pBar != nullptr)
        pBar->SetVisible(bShow);
}

void CXTPCommandBars::ToggleVisible(int nIndex)
{
    CXTPToolBar* pBar = GetAt(nIndex);
    if (pBar != nullptr)
        pBar->SetVisible(!pBar->IsVisible());
}

// Returns FALSE and leaves the bar where it was when CanDock refuses the position.
BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, XTPBarPosition position)
{
    if (pBar == nullptr || !pBar->CanDock(position))
        return FALSE;
    pBar->SetPosition(position);
    RecalcFrameLayout();
    return TRUE;
}

void CXTPCommandBars::RecalcFrameLayout()
{
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != NULL)
        m_pSite->RecalcLayout();
}

void CXTPCommandBars::UpdateCommandBars()
{
    // The active document template is applied to all bars, hidden ones too, before the command
    // update, which runs for visible bars alone.
    const UINT nTemplate = CXTPCommandBar::GetActiveDocTemplate(m_pSite);
    for (const auto& pBar : m_bars)
        pBar->ShowDocTemplateControls(nTemplate);
    for (const auto& pBar : m_bars)
        if (pBar->IsVisible())
            pBar->OnUpdateCmdUI(m_pSite);
}

// Shows the popup through the CMenu overload, with TPM_RETURNCMD forced on so that overload does
// not send the command itself. The id must first pass through TranslateCommand, and what gets sent
// or returned is the translated id.
UINT PASCAL CXTPCommandBars::TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndOwner,
                                            LPCRECT rcExclude, CWnd* pWndCommand)
{
    if (pPopup == nullptr)
        return 0;
    if (pWndOwner == nullptr)
        pWndOwner = pPopup->GetOwnerSite();
    CMenu menu;
    // The local CMenu takes over the built handle and destroys the menu on return.
    menu.Attach(pPopup->BuildMenu());
    UINT nCmd = pPopup->TranslateCommand(
        TrackPopupMenu(&menu, nFlags | TPM_RETURNCMD, x, y, pWndOwner, rcExclude, pWndCommand));
    if (nCmd == 0 || (nFlags & TPM_RETURNCMD))
        return nCmd;
    // GetSafeHwnd accepts a null CWnd pointer, so a missing command window simply falls back to
    // the owner.
    HWND hWndTarget = pWndCommand->GetSafeHwnd();
    if (hWndTarget == NULL)
        hWndTarget = pWndOwner->GetSafeHwnd();
    if (hWndTarget != NULL && ::IsWindow(hWndTarget))
        ::SendMessage(hWndTarget, WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    return nCmd;
}

// The caller owns the returned popup. The site receives XTPWM_INITCOMMANDSPOPUP synchronously once
// the menu is loaded, so it can work on the popup before it is shown.
CXTPPopupBar* CXTPCommandBars::CreatePopupBar(HMENU hMenu, CXTPControl* pOwner)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(this);
    pPopup->SetControlPopup(pOwner);
    pPopup->LoadMenu(hMenu);
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != NULL)
        m_pSite->SendMessage(XTPWM_INITCOMMANDSPOPUP, 0, (LPARAM)pPopup);
    return pPopup;
}

// Returns 0 without showing anything when the index has no popup menu or the site has no window.
// The popup bar lives just for this call, and its items are updated before tracking starts.
UINT CXTPCommandBars::TrackMenuBarPopup(int nIndex, UINT nFlags, int x, int y)
{
    HMENU hMenu = m_pMenuBar != nullptr ? m_pMenuBar->GetPopupMenu(nIndex) : NULL;
    if (hMenu == NULL || m_pSite == nullptr || m_pSite->GetSafeHwnd() == NULL)
        return 0;
    std::unique_ptr<CXTPPopupBar> pPopup(CreatePopupBar(hMenu, m_pMenuBar->GetControls()->GetAt(nIndex)));
    pPopup->OnUpdateCmdUI(m_pSite);
    return TrackPopupMenu(pPopup.get(), nFlags, x, y, m_pSite, NULL, m_pSite);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPOffice2007FrameHook

CXTPOffice2007FrameHook::CXTPOffice2007FrameHook() = default;

CXTPOffice2007FrameHook::~CXTPOffice2007FrameHook() = default;

BOOL CXTPOffice2007FrameHook::EnableOffice2007Frame(CXTPCommandBars* pCommandBars)
{
    m_pCommandBars = pCommandBars;
    return pCommandBars != nullptr;
}

// Tracks a native menu and returns the chosen id, or 0 when nothing was chosen or the menu or
// owner is unusable. The main window stands in for a missing owner.
UINT PASCAL CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner,
                                            LPCRECT rcExclude, CWnd* pWndCommand)
{
    HMENU hMenu = pMenu != NULL ? pMenu->m_hMenu : NULL;
    if (hMenu == NULL || !::IsMenu(hMenu))
        return 0;
    HWND hWndOwner = pWndOwner->GetSafeHwnd();
    if (hWndOwner == NULL && AfxGetMainWnd() != NULL)
        hWndOwner = AfxGetMainWnd()->GetSafeHwnd();
    if (hWndOwner == NULL || !::IsWindow(hWndOwner))
        return 0;

    TPMPARAMS params = {};
    params.cbSize = sizeof(params);
    if (rcExclude != NULL)
        params.rcExclude = *rcExclude;
    // Flags outside this mask are dropped. TPM_RETURNCMD is then always added, so the choice comes
    // back here and can be sent to pWndCommand, not to the owner that Windows would notify.
    const UINT nAllowed = TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN |
                          TPM_RIGHTBUTTON | TPM_VERTICAL | TPM_NOANIMATION | TPM_HORPOSANIMATION |
                          TPM_HORNEGANIMATION | TPM_VERPOSANIMATION | TPM_VERNEGANIMATION;
    UINT nCmd = (UINT)::TrackPopupMenuEx(hMenu, (nFlags & nAllowed) | TPM_RETURNCMD, x, y, hWndOwner,
                                         rcExclude != NULL ? &params : NULL);
    if (nCmd == 0 || (nFlags & TPM_RETURNCMD))
        return nCmd;
    HWND hWndTarget = pWndCommand->GetSafeHwnd();
    if (hWndTarget == NULL)
        hWndTarget = hWndOwner;
    // Checked again because windows may have been destroyed while the menu was open. SendMessage
    // means the command has been handled by the time the id is returned.
    if (::IsWindow(hWndTarget))
        ::SendMessage(hWndTarget, WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    return nCmd;
}
