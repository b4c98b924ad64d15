#pragma once
// CXTPCommandBars: the kit's command bars of a frame: the menu bar, the toolbars (each a control
// bar of the frame), the paint manager (regular font) and the image manager (icons by command
// id). The static TrackPopupMenu shows a menu at a point and hands the chosen command to a window.
#include <afxwin.h>

#include "XTPCommandBar.h"
#include "XTPControls.h"
#include "XTPPaintManager.h"

#include <memory>
#include <vector>

class CXTPShortcutManager;
class CXTPCommandBars : public CCmdTarget
{
    DECLARE_DYNCREATE(CXTPCommandBars)
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;

    // Makes the command bars of a runtime class derived from this one (null for other classes).
    static CXTPCommandBars* PASCAL CreateCommandBars(CRuntimeClass* pCommandBarsClass = NULL);

    void SetSite(CFrameWnd* pFrame) { m_pSite = pFrame; }
    CFrameWnd* GetSite() const { return m_pSite; }
    // Lets the bars dock on the frame's edges.
    BOOL EnableDocking();
    BOOL IsDockingEnabled() const { return m_bDocking; }

    CXTPPaintManager* GetPaintManager() const { return XTPPaintManager(); }
    CXTPImageManager* GetImageManager() { return &m_imageManager; }

    // The menu bar made from the menu resource; null when the resource is missing.
    CXTPMenuBar* SetMenu(LPCTSTR lpszTitle, UINT nIDMenu);
    CXTPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // A new toolbar (of the runtime class, a CXTPToolBar) docked at the position.
    CXTPToolBar* Add(LPCTSTR lpszTitle, XTPBarPosition position, CRuntimeClass* pToolbarClass = NULL);
    int GetCount() const { return (int)m_bars.size(); }
    CXTPToolBar* GetAt(int nIndex) const;
    CXTPToolBar* GetToolBar(UINT nBarID) const;
    void Remove(CXTPToolBar* pToolBar);
    void RemoveAll();
    // Shows or hides a bar and lays the frame out again.
    void ShowCommandBar(CXTPToolBar* pBar, BOOL bShow);
    void ToggleVisible(int nIndex);
    BOOL IsVisible(CXTPToolBar* pBar) const { return pBar != nullptr && pBar->IsVisible(); }
    // Moves the bar to the position when its docking flags allow it (FALSE: it stays).
    BOOL DockCommandBar(CXTPToolBar* pBar, XTPBarPosition position);
    void RecalcFrameLayout();
    // Runs the command-state update of every bar against the site; first the controls of the
    // active document's template are shown and the others hidden.
    void UpdateCommandBars();

    // Shows pMenu at (x, y) (screen) with the TPM_* alignment and button flags, owned by
    // pWndOwner (the main window when null), which receives the menu's init and select
    // messages. The chosen command goes as WM_COMMAND to pWndCommand, or to the owner when
    // that is null; with TPM_RETURNCMD it is only returned. rcExclude (screen) is kept free.
    // Returns the chosen command id, 0 when none was chosen or the menu or owner is missing.
    static UINT PASCAL TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner,
                                      LPCRECT rcExclude = NULL, CWnd* pWndCommand = NULL);
    // A popup bar of the menu's items for this site: the site may make each control
    // (XTPWM_CREATECONTROL) and is told of the popup (XTPWM_INITCOMMANDSPOPUP); the caller owns it.
    // pOwner is the control that opens it (the popup's GetControlPopup while the site is told).
    CXTPPopupBar* CreatePopupBar(HMENU hMenu, CXTPControl* pOwner = nullptr);
    // Tracks the menu bar's top popup nIndex as a popup bar at (x, y) after the site updated its
    // commands; with TPM_RETURNCMD the chosen command is only returned, else it goes to the site.
    UINT TrackMenuBarPopup(int nIndex, UINT nFlags, int x, int y);
    // The same for a popup bar's controls (the owner is the bar's site when null); a gallery
    // item chosen selects that item and gives the gallery's id.
    static UINT PASCAL TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndOwner = NULL,
                                      LPCRECT rcExclude = NULL, CWnd* pWndCommand = NULL);

    // ---- Saved state (XTPCommandBarsState.cpp) ----
    // The toolbars' state under a profile name of the application's registry key: section
    // "<profile>-Summary" holds the bar count, "<profile>-Bar<n>" each bar's id, title,
    // visibility and docked edge. Bars are matched by id, bars without one by title; bars not
    // stored keep their state. With bOnlyCustomized the menu bar is left out.
    void SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized = TRUE);
    // FALSE (nothing changed) when no state is stored under the name.
    BOOL LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent = FALSE);
    // The options of the bars ("<profile>-Options": docking enabled).
    void SaveOptions(LPCTSTR lpszProfileName);
    void LoadOptions(LPCTSTR lpszProfileName);
    // The shortcut manager's keyboard shortcuts ("<profile>-Shortcuts": "Count" and "Accel<n>" as
    // "flags,key,command"). Loading keeps the table as it was when nothing is stored or an entry
    // does not read whole (FALSE).
    void SaveShortcuts(LPCTSTR lpszProfileName);
    BOOL LoadShortcuts(LPCTSTR lpszProfileName);

private:
    CFrameWnd* m_pSite = nullptr;
    BOOL m_bDocking = FALSE;
    CXTPImageManager m_imageManager;
    std::vector<std::unique_ptr<CXTPToolBar>> m_bars;
    CXTPMenuBar* m_pMenuBar = nullptr;
    UINT m_nNextBarWindowId = AFX_IDW_TOOLBAR + 0x20;

    // Overflow popups, context menu, shortcut manager and the control search.
public:
    // Fills a toolbar's overflow popup: every control hidden for lack of room, copied in the
    // bar's order with its group mark; the copies show.
    virtual void GetHiddenControls(CXTPToolBar* pToolBar, CXTPPopupBar* pExpandBar);
    // Right click on a bar at a screen point: a menu of the toolbars (checked when shown);
    // choosing one shows or hides it.
    virtual void ContextMenu(CXTPToolBar* pToolBar, CPoint point);
    CXTPShortcutManager* GetShortcutManager() { return &m_shortcutManager; }
    // The first control with the id on any bar, searched recursively through the bars'
    // controls of the given types (0: any), shown or not; null when there is none.
    CXTPControl* FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const;

private:
    CXTPShortcutManager m_shortcutManager;
};

// The kit's frame hook for the Office 2007 frame; this kit draws no skin.
class CXTPOffice2007FrameHook
{
public:
    CXTPOffice2007FrameHook();
    virtual ~CXTPOffice2007FrameHook();
    // Records the command bars; FALSE without them.
    BOOL EnableOffice2007Frame(CXTPCommandBars* pCommandBars);
    BOOL IsFrameHookEnabled() const { return m_pCommandBars != nullptr; }

protected:
    CXTPCommandBars* m_pCommandBars = nullptr;
};
