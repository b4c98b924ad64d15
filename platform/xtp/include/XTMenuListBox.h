#pragma once
// CXTMenuListBox: the kit's menu list: large items of an icon above a caption, drawn by the list
// itself in the look of its theme; choosing an item notifies the parent (LBN_SELCHANGE). With
// the icon at the left, the caption's lines stand beside the icon, in the list's font.
#include <afxwin.h>
#include <afxtempl.h>

class CXTMenuListBox : public CListBox
{
    DECLARE_DYNAMIC(CXTMenuListBox)
public:
    CXTMenuListBox();
    ~CXTMenuListBox() override;

    // An owner-drawn list of variable-height items (LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Adds an item showing icon nIconID of the resources (0: none) above its caption; its index.
    int AddMenuItem(UINT nIconID, LPCTSTR lpszCaption);
    // An item of the caller's icon (kept by the caller) and caption.
    int AddMenuItem(HICON hIcon, LPCTSTR lpszCaption);
    HICON GetItemIcon(int nIndex) const;
    void SetTheme(int nTheme);
    int GetTheme() const { return m_nTheme; }
    // Item height: two system icon heights, or the height given.
    void SetItemHeightAll(int cy) { m_cyItem = cy; }
    int GetItemHeightAll() const;
    // The icon 4 pixels in from the item's left and top edges, the caption's lines to its right.
    void SetIconLeft(BOOL bLeft);
    BOOL IsIconLeft() const { return m_bIconLeft; }
    COLORREF GetBackColor() const;
    COLORREF GetTextColor() const;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawMenuItem(LPDRAWITEMSTRUCT pDraw);

private:
    int m_nTheme;
    int m_cyItem;
    BOOL m_bIconLeft = FALSE;
    CArray<HICON, HICON> m_icons;
};
