#pragma once
// The kit's command-bar controls: a control has an id, a caption, enabled and visible states
// and a parent command bar; it tells its owner window when it is executed. The combo box
// (XTPControlComboBox.h) keeps its items, selection and drop-down state.
#include <afxwin.h>

#include <string>
#include <vector>

class CXTPCommandBar;

// Notification code that a control sends its owner when it is executed (list choice, button).
#define CBN_XTP_EXECUTE 100
#define ON_XTP_EXECUTE(id, memberFxn) ON_NOTIFY(CBN_XTP_EXECUTE, id, memberFxn)

class CXTPControl;

// The record of a control notification: the common header and the control.
struct NMXTPCONTROL
{
    NMHDR hdr;
    CXTPControl* pControl;
};

enum XTPControlType
{
    xtpControlError = 0,
    xtpControlButton = 1,
    xtpControlPopup = 2,
    xtpControlButtonPopup = 3,
    xtpControlSplitButtonPopup = 4,
    xtpControlComboBox = 5,
    xtpControlCustom = 6,
    xtpControlLabel = 7,
    xtpControlGallery = 8,
    xtpControlEdit = 9,
};

class CXTPControl : public CCmdTarget
{
    DECLARE_DYNCREATE(CXTPControl)
public:
    CXTPControl();
    ~CXTPControl() override;

    virtual XTPControlType GetType() const { return m_type; }
    void SetType(XTPControlType type) { m_type = type; }

    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }

    BOOL GetEnabled() const { return m_bEnabled; }
    virtual void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    // Button style: 0 automatic, 1 caption only, 2 icon only, 3 icon and caption.
    int GetStyle() const { return m_nStyle; }
    void SetStyle(int nStyle) { m_nStyle = nStyle; }
    int GetIconId() const { return m_nIconId >= 0 ? m_nIconId : m_nID; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }

    CXTPCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CXTPCommandBar* pParent) { m_pParent = pParent; }
    // The window told of executes: the one set here, else the parent bar's owner.
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwnerSite() const;

    // Rectangle on the parent bar (bar client coordinates).
    CRect GetRect() const { return m_rcControl; }
    virtual void SetRect(const CRect& rc) { m_rcControl = rc; }
    // Width the bar gives the control; 0: measured by the bar.
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }

    // Tells the owner: WM_NOTIFY-style routing of CBN_XTP_EXECUTE with this control, through the
    // owner's command routing. Returns the handler's result (0 without a handler or owner).
    LRESULT NotifyExecute(UINT nCode = CBN_XTP_EXECUTE);
    // A button's execute: WM_COMMAND with the id to the owner (a control disabled does nothing).
    virtual void OnExecute();

    // A popup control's menu (not owned unless bOwn: the bar that made the control keeps it).
    HMENU GetPopupMenu() const { return m_hMenuPopup; }
    void SetPopupMenu(HMENU hMenu, BOOL bOwn = FALSE);

    // The control whose update a CCmdUI runs (null for menus and other windows).
    static CXTPControl* PASCAL FromUI(CCmdUI* pCmdUI);

protected:
    XTPControlType m_type = xtpControlButton;
    int m_nID = 0;
    int m_nIconId = -1;
    CString m_strCaption;
    CString m_strTooltip;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nStyle = 0;
    int m_nWidth = 0;
    CRect m_rcControl;
    CXTPCommandBar* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    HMENU m_hMenuPopup = NULL;
    BOOL m_bOwnMenu = FALSE;

    // Hide flags, control flags, parameter text, group mark and copies.
public:
    // Why the control is hidden (xtpHide* bits); a control shows only with none.
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    void SetHideFlags(DWORD dwFlags) { m_dwHideFlags = dwFlags; }
    void SetHideFlag(DWORD dwFlag, BOOL bSet);
    // Control flags (xtpFlag* bits of a control: right-aligned, not movable ...).
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    CString GetParameter() const { return m_strParameter; }
    void SetParameter(LPCTSTR lpsz) { m_strParameter = lpsz ? lpsz : ""; }
    // The separator before the control on its parent bar.
    BOOL GetBeginGroup() const;
    void SetBeginGroup(BOOL bBeginGroup);
    // Shown on its bar: visible and no hide flag.
    BOOL IsShown() const { return m_bVisible && m_dwHideFlags == 0; }
    // A new control of the same runtime class with this one's settings (no parent); the caller
    // owns it.
    virtual CXTPControl* Clone() const;
    // Copies the settings of another control.
    virtual void Copy(const CXTPControl* pOther);
    // Draws the control itself on its bar; FALSE lets the bar draw it.
    virtual BOOL OnDrawControl(CDC* pDC) { (void)pDC; return FALSE; }
    // Called by its bar before each layout with the layout mode (LM_HORZDOCK or LM_VERTDOCK, with
    // LM_HORZ while the bar lies horizontally); a control may change its hide flags here.
    virtual void OnCalcDynamicSize(DWORD dwMode) { (void)dwMode; }
    // Caption and tooltip from the string resource of the id (the parts before and after '\n');
    // FALSE (nothing changed) when there is no such string.
    BOOL LoadCaptionFromString(UINT nID);
    // The document template (its resource id) the control belongs to: on a frame's bar it shows
    // only while a document of that template is active there; 0 (the default) shows it always.
    void AssignDocTemplate(UINT nIDResource) { m_nDocTemplate = nIDResource; }
    UINT GetDocTemplate() const { return m_nDocTemplate; }

protected:
    DWORD m_dwHideFlags = 0;
    UINT m_nDocTemplate = 0;
    DWORD m_dwFlags = 0;
    CString m_strParameter;
};

// Layout modes a bar gives its controls.
#ifndef LM_HORZ
#define LM_HORZ 0x02
#endif
#ifndef LM_HORZDOCK
#define LM_HORZDOCK 0x08
#endif
#ifndef LM_VERTDOCK
#define LM_VERTDOCK 0x10
#endif

// Hide flags of a control.
enum XTPControlHideFlags
{
    xtpNoHide = 0,
    xtpHideGeneric = 1,
    xtpHideWrap = 2,               // no room on the bar: offered in its overflow popup
    xtpHideDockingPosition = 4,
    xtpHideDocTemplate = 8,        // assigned to a document template that is not the active one
};

// Control flags.
enum XTPControlFlags
{
    xtpFlagRightAlign = 0x01,
    xtpFlagSkipFocus = 0x02,
    xtpFlagLeftPopup = 0x04,
    xtpFlagManualUpdate = 0x08,
    xtpFlagNoMovable = 0x10,
};

// Button styles.
enum XTPButtonStyle
{
    xtpButtonAutomatic = 0,
    xtpButtonCaption = 1,
    xtpButtonIcon = 2,
    xtpButtonIconAndCaption = 3,
};

// The CCmdUI a bar runs for each of its controls: the update handler may reach the control.
class CXTPControlCmdUI : public CCmdUI
{
public:
    CXTPControl* m_pControl = nullptr;
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};

class CXTPControlButton : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlButton)
public:
    CXTPControlButton() { m_type = xtpControlButton; }
};

// The combo box, its list and its edit window; the edit control.
#include "XTPControlComboBox.h"
#include "XTPControlEdit.h"

// A gallery: a block of items (caption, value, size) and labels shown in a popup; choosing an
// item selects it and executes the control.
class CXTPControlGallery : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlGallery)
public:
    struct Item
    {
        CString strCaption;
        int nValue;
        CSize size;
        BOOL bLabel;
    };
    CXTPControlGallery();
    // The gallery's size in the popup.
    void SetControlSize(CSize size) { m_size = size; }
    CSize GetControlSize() const { return m_size; }
    // Size of items added without one.
    void SetItemSize(CSize size) { m_sizeItem = size; }
    CSize GetItemSize() const { return m_sizeItem; }
    // Adds an item (size 0: the gallery's item size) or a label; returns its index.
    int AddItem(LPCTSTR lpszCaption, int nValue, CSize size = CSize(0, 0));
    int AddLabel(LPCTSTR lpszCaption);
    int GetItemCount() const { return (int)m_items.size(); }
    const Item* GetItem(int nIndex) const;
    void RemoveAllItems() { m_items.clear(); m_nSelected = -1; }
    int GetSelectedItem() const { return m_nSelected; }
    void SetSelectedItem(int nIndex) { m_nSelected = nIndex >= 0 && nIndex < GetItemCount() ? nIndex : -1; }

private:
    CSize m_size;
    CSize m_sizeItem;
    std::vector<Item> m_items;
    int m_nSelected = -1;
};
