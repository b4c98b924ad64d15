#pragma once
// The kit's bars: CXTPCommandBar holds controls in order and paints them as a row of buttons
// along a frame edge; its owner site (the frame) receives their commands. CXTPToolBar loads
// a toolbar resource (plain buttons, icons from the bitmap of the same id); CXTPMenuBar loads
// a menu resource and opens its popups; CXTPPopupBar is a list of controls tracked as a popup
// menu.
#include <afxext.h>

#include "XTPControls.h"

#include <memory>
#include <vector>

class CXTPCommandBars;
class CXTPPaintManager;
class CXTPPopupBar;

// Messages the command bars send their site: a popup is about to show (lParam the
// CXTPPopupBar), and a control is about to be made from a menu item (lParam an
// XTP_COMMANDBARS_CREATECONTROL; the site sets pControl to a control it made, which the bar then
// owns, and returns TRUE).
#define XTPWM_INITCOMMANDSPOPUP 0x285B
#define XTPWM_CREATECONTROL 0x285E

// Bar flag: the menu bar keeps its menu when the frame is told of a new window menu.
#define xtpFlagIgnoreSetMenuMessage 0x00100000

struct XTP_COMMANDBARS_CREATECONTROL
{
    CXTPControl* pControl;        // out: the control made by the site
    int nID;
    CString strCaption;
    XTPControlType controlType;
    CXTPCommandBar* pCommandBar;
    int nIndex;
    HMENU hMenu;                  // the item's own popup, if any
    BOOL bToolBar = FALSE;        // made on a toolbar (from its buttons), not from a menu
    int buttonStyle = 0;          // in/out: the button style of the control the kit makes
};

// The special keys a toolbar's hook is asked about.
enum XTPSpecialKey
{
    xtpKeyNext = 0,
    xtpKeyPrev = 1,
    xtpKeyBack = 2,
    xtpKeyPopup = 3,
    xtpKeyEscape = 4,
    xtpKeyReturn = 5,
    xtpKeyHome = 6,
    xtpKeyEnd = 7,
};

enum XTPBarPosition
{
    xtpBarTop = 0,
    xtpBarBottom = 1,
    xtpBarLeft = 2,
    xtpBarRight = 3,
    xtpBarFloating = 4,
    xtpBarPopup = 5,
};

// Docking flags of a bar (EnableDocking): the edges it may dock at, whether it may float, and
// whether it takes its edge's whole length. A bar without an edge flag stays at its edge.
enum XTPToolBarFlags
{
    xtpFlagAlignTop = 0x01,
    xtpFlagAlignBottom = 0x02,
    xtpFlagAlignLeft = 0x04,
    xtpFlagAlignRight = 0x08,
    xtpFlagAlignAny = 0x0F,
    xtpFlagFloating = 0x10,
    xtpFlagStretched = 0x40,
};

enum XTPBarType
{
    xtpBarTypeNormal = 0,
    xtpBarTypeMenuBar = 1,
    xtpBarTypePopup = 2,
};

// The controls of a bar, in order; the collection owns them.
class CXTPControls
{
public:
    explicit CXTPControls(CXTPCommandBar* pParent) : m_pParent(pParent) {}
    // Appends (or inserts before nBefore) a control of the type: button, popup or combo box.
    CXTPControl* Add(XTPControlType type, int nID, LPCTSTR lpszCaption = NULL, int nBefore = -1);
    CXTPControl* Add(CXTPControl* pControl, int nID, int nBefore = -1);
    int GetCount() const { return (int)m_controls.size(); }
    CXTPControl* GetAt(int nIndex) const;
    CXTPControl* FindControl(int nID) const;
    int IndexOf(const CXTPControl* pControl) const;
    void Remove(int nIndex);
    void RemoveAll() { m_controls.clear(); }
    // Separator before the control at nIndex.
    void SetBeginGroup(int nIndex, BOOL bBeginGroup);
    BOOL GetBeginGroup(int nIndex) const;

private:
    struct Entry
    {
        std::unique_ptr<CXTPControl> control;
        BOOL beginGroup;
    };
    CXTPCommandBar* m_pParent;
    std::vector<Entry> m_controls;
};

class CXTPCommandBar : public CControlBar
{
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    CXTPCommandBar();
    ~CXTPCommandBar() override;

    CWnd* GetOwnerSite() const { return m_pSite; }
    void SetOwnerSite(CWnd* pSite) { m_pSite = pSite; }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    CXTPControls* GetControls() { return &m_controls; }

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    UINT GetBarID() const { return m_nBarID; }
    void SetBarID(UINT nID) { m_nBarID = nID; }
    virtual XTPBarType GetType() const { return xtpBarTypeNormal; }
    XTPBarPosition GetPosition() const { return m_position; }
    void SetPosition(XTPBarPosition position);
    // Bar flags (the kit's xtpFlag* bits), kept for the caller.
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwAdd, DWORD dwRemove = 0) { m_dwFlags = (m_dwFlags & ~dwRemove) | dwAdd; }
    // Where the bar may go (xtpFlagAlign*, xtpFlagFloating, xtpFlagStretched); any edge and
    // floating until set.
    void EnableDocking(DWORD dwFlags) { m_dwDockingFlags = dwFlags; }
    DWORD GetDockingFlags() const { return m_dwDockingFlags; }
    // Whether the docking flags let the bar stand at the position (its own position always).
    BOOL CanDock(XTPBarPosition position) const;
    BOOL IsVisible() const;
    void SetVisible(BOOL bVisible);

    // Creates the bar window in the frame along its position's edge.
    BOOL CreateBar(CWnd* pParent, UINT nID);
    // Lays the controls out in a row; returns the row height.
    int LayoutControls();
    // The control under a client point, or null.
    CXTPControl* HitTest(CPoint point) const;
    // Runs the command-state update of every control against pTarget.
    void OnUpdateCmdUI(CCmdTarget* pTarget);
    // Executes the control as a click would: a popup opens, a button commands the site.
    virtual void ClickControl(CXTPControl* pControl);
    // Paints the bar into a DC (used by WM_PAINT).
    void DrawBar(HDC hDC);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    int ButtonWidth(HDC hDC, CXTPControl* pControl) const;
    BOOL ShowCaption(CXTPControl* pControl) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    CWnd* m_pSite = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPControls m_controls;
    CString m_strTitle;
    UINT m_nBarID = 0;
    XTPBarPosition m_position = xtpBarTop;
    DWORD m_dwFlags = 0;
    DWORD m_dwDockingFlags = xtpFlagAlignAny | xtpFlagFloating;
    BOOL m_bVisible = TRUE;

    // Split buttons: the face runs the command, the arrow at the right opens the popup.
public:
    // Width of a split button's arrow part.
    enum { SplitArrowWidth = 12 };
    // The arrow part of a split-button popup on a bar that draws one (empty otherwise).
    CRect GetSplitArrowRect(const CXTPControl* pControl) const;
    // Opens the control's popup below it: a popup bar of its menu (or empty) that the site's
    // hooks make and fill; nothing shows when it stays empty. The chosen command goes to the site
    // (only returned with TPM_RETURNCMD); 0 for none.
    UINT OpenControlPopup(CXTPControl* pControl, UINT nFlags = 0);
    // A click at a client point: on a split button's arrow its popup opens, elsewhere as
    // ClickControl.
    void ClickAt(CPoint point);
    // The tool tip of the shown control under the point: its id (the text asked for by callback),
    // -1 where there is none.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Controls assigned to a document template (CXTPControl::AssignDocTemplate).
public:
    // Shows the controls of the template with that resource id and hides those of the others
    // (0: no document active); lays the bar out again when one changed, which it returns.
    BOOL ShowDocTemplateControls(UINT nActiveTemplate);
    // The resource id of the template of the frame's active document; 0 without one.
    static UINT PASCAL GetActiveDocTemplate(CFrameWnd* pFrame);

    // A paint manager of the bar's own (owned by the bar); null gives the shared one back.
public:
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPPaintManager* GetPaintManager() const;

protected:
    CXTPPaintManager* m_pOwnPaintManager = nullptr;
};

class CXTPToolBar : public CXTPCommandBar
{
    DECLARE_DYNCREATE(CXTPToolBar)
public:
    CXTPToolBar();
    // Plain buttons from the toolbar resource (ids; 0 = separator) with icons from the
    // bitmap of the same id; FALSE when the resource is missing.
    virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
    // For each id (0 = separator) the site is asked through XTPWM_CREATECONTROL (a toolbar
    // record with the button style); the control it gives, or else a control of the record's
    // type and style, is added.
    BOOL SetButtons(const UINT* pButtons, int nCount);
    // Shows captions (below the icons with bBelow).
    void SetShowTextBelowIcons(BOOL bBelow) { m_bTextBelow = bBelow; LayoutControls(); }
    BOOL GetShowTextBelowIcons() const { return m_bTextBelow; }

protected:
    BOOL m_bTextBelow = FALSE;

    // Overflow popup, create-control hook, special keys and context menu.
public:
    // A popup bar of the controls hidden for lack of room, filled by the command bars; the
    // caller owns it. Null when nothing is hidden.
    CXTPPopupBar* CreateExpandBar();
    // Shows the overflow popup below the expand button; returns the chosen command (sent to
    // the site unless TPM_RETURNCMD), 0 for none.
    UINT ShowExpandPopup(UINT nFlags = 0);
    // The expand button's rectangle (empty when every control fits).
    CRect GetExpandRect() const { return m_rcExpand; }
    // A special key while the bar or one of its controls has the focus: 1 swallowed, 0 the
    // kit's own handling (escape gives the focus back to the site), -1 passed on to the window
    // that has it.
    virtual int OnSpecialKey(XTPSpecialKey key);
    // Right click: the command bars' context menu at the screen point.
    virtual void OnContextMenuAt(CPoint ptScreen);
    // Announces a control about to be made from the bar's buttons: XTPWM_CREATECONTROL to the
    // site; the site's answer.
    virtual BOOL NotifyCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The special key of a key-down message, -1 for other keys.
    static int PASCAL SpecialKeyOf(UINT nVirtKey);

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
    CRect m_rcExpand;
    friend class CXTPCommandBar;
};

class CXTPPopupBar;

class CXTPMenuBar : public CXTPToolBar
{
    DECLARE_DYNCREATE(CXTPMenuBar)
public:
    CXTPMenuBar();
    ~CXTPMenuBar() override;
    XTPBarType GetType() const override { return xtpBarTypeMenuBar; }
    // One popup control per top item of the menu resource; FALSE when it is missing.
    BOOL LoadMenuBar(UINT nIDResource);
    UINT GetResourceId() const { return m_nResourceId; }
    // The menu of the top popup at nIndex (owned by the bar).
    HMENU GetPopupMenu(int nIndex) const;
    void ClickControl(CXTPControl* pControl) override;

private:
    HMENU m_hMenu = NULL;
    UINT m_nResourceId = 0;
};

class CXTPPopupBar : public CXTPCommandBar
{
    DECLARE_DYNCREATE(CXTPPopupBar)
public:
    CXTPPopupBar();
    ~CXTPPopupBar() override;
    XTPBarType GetType() const override { return xtpBarTypePopup; }
    static CXTPPopupBar* PASCAL CreatePopupBar(CXTPCommandBars* pCommandBars);
    // A menu of the controls (buttons by id and caption with the image manager's icons,
    // separators before group starts, disabled and checked states, a gallery's items and
    // labels); the caller destroys it.
    HMENU BuildMenu() const;
    // The command of a menu id BuildMenu gave out: a gallery item selects that item and gives
    // the gallery's id; other ids are returned as they are.
    UINT TranslateCommand(UINT nMenuID);
    // Adds a control per item of the menu; the site may make each control itself
    // (XTPWM_CREATECONTROL). A submenu becomes a popup control opening a child popup bar of its
    // items, of which the site is told (XTPWM_INITCOMMANDSPOPUP) as of any popup.
    void LoadMenu(HMENU hMenu);
    // Status-bar text while the popup shows.
    CString GetStatusText() const { return m_strStatus; }
    void SetStatusText(LPCTSTR lpsz) { m_strStatus = lpsz ? lpsz : ""; }
    // The control that opened the popup (a menu-bar item, a toolbar's popup button); null for a
    // popup of its own.
    CXTPControl* GetControlPopup() const { return m_pControlPopup; }
    void SetControlPopup(CXTPControl* pControl) { m_pControlPopup = pControl; }

    // The child popup bar a popup control opens (null for other controls).
    static CXTPPopupBar* PASCAL ChildPopupOf(const CXTPControl* pControl);

private:
    HMENU BuildMenuItems(UINT& nGalleryId, std::vector<HBITMAP>& bitmaps) const;
    UINT TranslateGalleryCommand(UINT nMenuID, UINT& nNext);
    enum { kMaxPopupDepth = 16 };   // deeper submenus stay plain menus
    CString m_strStatus;
    CXTPControl* m_pControlPopup = nullptr;
    int m_nDepth = 0;
    mutable std::vector<HBITMAP> m_bitmaps;   // item images of the last menu built
};
