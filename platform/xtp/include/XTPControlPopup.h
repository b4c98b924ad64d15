#pragma once
// The kit's further control kinds: a static label, a popup (plain, button or split button)
// with its menu or popup bar, a custom control holding a child window, and a gallery item.
#include "XTPControls.h"

class CXTPPopupBar;

class CXTPControlStatic : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlStatic)
public:
    CXTPControlStatic() { m_type = xtpControlLabel; }
};

class CXTPControlPopup : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlPopup)
public:
    explicit CXTPControlPopup(XTPControlType type = xtpControlPopup) { m_type = type; }
    // A popup control of the type (popup, button popup or split button popup).
    static CXTPControlPopup* PASCAL CreateControlPopup(XTPControlType type);
    // The popup bar it opens (owned by the control); a menu set with SetPopupMenu serves too.
    CXTPPopupBar* GetCommandBar() const { return m_pPopupBar; }
    void SetCommandBar(CXTPPopupBar* pBar);
    ~CXTPControlPopup() override;
    void Copy(const CXTPControl* pOther) override;

private:
    CXTPPopupBar* m_pPopupBar = nullptr;
};

// A control that places a child window of the bar.
class CXTPControlCustom : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlCustom)
public:
    CXTPControlCustom() { m_type = xtpControlCustom; }
    // The window is hidden when the control leaves its bar (the window's owner destroys it).
    ~CXTPControlCustom() override;
    void SetControl(HWND hWnd) { m_hWndChild = hWnd; }
    HWND GetControl() const { return m_hWndChild; }
    void SetRect(const CRect& rc) override;

private:
    HWND m_hWndChild = NULL;
};

// An item of a gallery: id, caption, tooltip and an optional image; a label item has no id.
class CXTPControlGalleryItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPControlGalleryItem)
public:
    CXTPControlGalleryItem() = default;
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpsz) { m_strCaption = lpsz ? lpsz : ""; }
    CString GetToolTip() const { return m_strToolTip; }
    void SetToolTip(LPCTSTR lpsz) { m_strToolTip = lpsz ? lpsz : ""; }
    BOOL IsLabel() const { return m_bLabel; }
    void SetLabel(BOOL bLabel) { m_bLabel = bLabel; }
    HICON GetImage() const { return m_hImage; }
    void SetImage(HICON hIcon) { m_hImage = hIcon; }
    // Draws the item in rc: the state rectangle and the image centred, or the caption centred on
    // one line with an ellipsis.
    virtual void Draw(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked);

private:
    int m_nId = 0;
    CString m_strCaption;
    CString m_strToolTip;
    BOOL m_bLabel = FALSE;
    HICON m_hImage = NULL;
};
