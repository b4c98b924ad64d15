#pragma once
// CXTPPopupControl: the kit's pop-up window that slides in at a screen corner: a top-most
// layered window of items (texts, links, icons, buttons, framed areas) with an animation in and
// out (fade, slide, unfold), a time it stays and a transparency. It tells its owner of item
// clicks and of its state changes by message 0x274D (wParam 1: lParam the item; wParam 2: lParam
// the pop-up).
#include <afxwin.h>

#include <memory>
#include <vector>

#define XTPWM_POPUPCONTROL_NOTIFY 0x274D
#define XTP_PCN_ITEMCLICK 1
#define XTP_PCN_STATECHANGED 2

enum XTPPopupAnimation
{
    xtpPopupAnimationNone = 0,
    xtpPopupAnimationFade = 1,
    xtpPopupAnimationSlide = 2,
    xtpPopupAnimationUnfold = 3,
};

enum XTPPopupState
{
    xtpPopupStateClosed = 0,
    xtpPopupStateExpanding = 1,
    xtpPopupStateShow = 2,
    xtpPopupStateCollapsing = 3,
};

class CXTPPopupControl;

class CXTPPopupItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPPopupItem)
public:
    // An item over rcItem; a background or border colour of -1 draws none.
    CXTPPopupItem(LPCRECT rcItem = NULL, LPCTSTR lpszCaption = NULL, COLORREF clrBackground = (COLORREF)-1,
                  COLORREF clrBorder = (COLORREF)-1);
    ~CXTPPopupItem() override;

    CRect GetRect() const { return m_rcItem; }
    void SetRect(const CRect& rc) { m_rcItem = rc; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpsz) { m_strCaption = lpsz != NULL ? lpsz : ""; }
    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBack; }
    COLORREF GetBorderColor() const { return m_clrBorder; }
    BOOL IsBold() const { return m_bBold; }
    void SetBold(BOOL b) { m_bBold = b; }
    BOOL IsHyperLink() const { return m_bHyperLink; }
    void SetHyperLink(BOOL b) { m_bHyperLink = b; }
    BOOL IsButton() const { return m_bButton; }
    void SetButton(BOOL b) { m_bButton = b; }
    // DrawText format of the caption (DT_*); single line, left and top by default.
    UINT GetTextAlignment() const { return m_nFormat; }
    void SetTextAlignment(UINT nFormat) { m_nFormat = nFormat; }
    // The caption's font (kept by the caller; the pop-up's default font when null).
    void SetFont(CFont* pFont) { m_pFont = pFont; }
    CFont* GetFont() const { return m_pFont; }
    // An icon drawn at the item's top-left corner at cx by cx (the item keeps a copy).
    void SetIcon(HICON hIcon, int cx = 16);
    void SetIcon(UINT nIDIcon, int cx = 16);
    HICON GetIcon() const { return m_hIcon; }
    int GetIconSize() const { return m_nIconSize; }
    // Makes the item's height that of its caption drawn in its width.
    void CalculateHeight();
    // Clicks reach the owner for links and buttons.
    BOOL IsClickable() const { return m_bHyperLink || m_bButton; }

    CXTPPopupControl* GetPopupControl() const { return m_pControl; }
    void Draw(HDC hDC, HFONT hDefaultFont, BOOL bHot) const;

private:
    friend class CXTPPopupControl;
    CXTPPopupControl* m_pControl = nullptr;
    CRect m_rcItem;
    CString m_strCaption;
    int m_nID = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack;
    COLORREF m_clrBorder;
    BOOL m_bBold = FALSE;
    BOOL m_bHyperLink = FALSE;
    BOOL m_bButton = FALSE;
    UINT m_nFormat = DT_SINGLELINE | DT_LEFT | DT_TOP;
    CFont* m_pFont = nullptr;
    HICON m_hIcon = NULL;
    int m_nIconSize = 0;
};

class CXTPPopupControl : public CWnd
{
    DECLARE_DYNAMIC(CXTPPopupControl)
public:
    CXTPPopupControl();
    ~CXTPPopupControl() override;

    // The control owns its items.
    CXTPPopupItem* AddItem(CXTPPopupItem* pItem);
    void RemoveAllItems();
    int GetItemCount() const { return (int)m_items.size(); }
    CXTPPopupItem* GetItem(int nIndex) const;
    // The item under a client point (the last one added wins), or null.
    CXTPPopupItem* HitTest(CPoint pt) const;

    void SetPopupSize(CSize size) { m_size = size; }
    CSize GetPopupSize() const { return m_size; }
    // The bottom-right corner the pop-up stands at; (-1,-1): the work area's bottom right.
    void SetPopupPos(CPoint pt) { m_ptCorner = pt; }
    CPoint GetPopupPos() const;
    // The rectangle the shown pop-up takes on the screen.
    CRect GetPopupRect() const;
    void SetTransparency(BYTE nAlpha) { m_nAlpha = nAlpha; }
    BYTE GetTransparency() const { return m_nAlpha; }
    void SetPopupAnimation(int nAnimation) { m_nAnimation = nAnimation; }
    int GetPopupAnimation() const { return m_nAnimation; }
    // Time shown in ms before it goes (0: until closed); animation time in ms.
    void SetShowDelay(UINT nMs) { m_nShowDelay = nMs; }
    UINT GetShowDelay() const { return m_nShowDelay; }
    void SetAnimateDelay(UINT nMs) { m_nAnimateDelay = nMs; }
    UINT GetAnimateDelay() const { return m_nAnimateDelay; }
    void SetTheme(int nTheme) { m_nTheme = nTheme; }
    int GetTheme() const { return m_nTheme; }
    // The font items without their own font use (kept by the caller).
    void SetDefaultFont(CFont* pFont) { m_pFont = pFont; }
    // Caller data kept with the pop-up.
    void SetData(void* pData) { m_pData = pData; }
    void* GetData() const { return m_pData; }

    // Creates the window owned by pParent and starts the animation in; FALSE when it shows.
    BOOL Show(CWnd* pParent);
    // Starts the animation out (closing at once without animation).
    void Hide();
    // Closes at once.
    void Close();
    XTPPopupState GetPopupState() const { return m_state; }
    // Current animation step, 0 .. GetAnimationSteps().
    int GetAnimationStep() const { return m_nStep; }
    int GetAnimationSteps() const;

    // Paints the items into a DC in client coordinates.
    void DrawPopup(HDC hDC) const;
    // Finishes the running animation at once (tests and painting).
    void FinishAnimation();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void SetState(XTPPopupState state);
    void ApplyStep();
    void Notify(WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<CXTPPopupItem>> m_items;
    CSize m_size;
    CPoint m_ptCorner;
    BYTE m_nAlpha = 255;
    int m_nAnimation = xtpPopupAnimationNone;
    UINT m_nShowDelay = 5000;
    UINT m_nAnimateDelay = 256;
    int m_nTheme = 0;
    CFont* m_pFont = nullptr;
    CFont m_fontDefault;
    void* m_pData = nullptr;
    XTPPopupState m_state = xtpPopupStateClosed;
    int m_nStep = 0;
    HWND m_hOwner = NULL;
    CXTPPopupItem* m_pHot = nullptr;
};
