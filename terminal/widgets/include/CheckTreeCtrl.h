#pragma once
// CCheckTreeCtrl: a tree with check boxes as state pictures (0 unchecked, 1 checked, 2 partly
// checked, from bitmap 30996) and a check state of its own per item. A press on an item's box,
// icon or text, or Space, toggles the item and its direct children, updates its parent's picture
// and sends the parent window message 0x0201 (wParam the tree's id, lParam 1 when any top-level
// item is checked). Expanded items stay expanded.
#include <afxwin.h>
#include <afxcmn.h>

#include <set>

#define CTN_CHECKCHANGED 0x0201

class CCheckTreeCtrl : public CTreeCtrl
{
public:
    enum { ImageUnchecked = 0, ImageChecked = 1, ImagePartial = 2, BitmapId = 30996, ImageSize = 11 };
    CCheckTreeCtrl();
    ~CCheckTreeCtrl() override;

    // (Re)creates the state pictures and attaches them; FALSE when the bitmap cannot be loaded.
    BOOL InitImageList();
    void SetItemImageState(HTREEITEM hItem, int nImage);
    // -1 for an item without a picture.
    int GetItemImageState(HTREEITEM hItem) const;
    void SetItemCheckState(HTREEITEM hItem, BOOL bChecked);
    BOOL GetItemCheckState(HTREEITEM hItem) const;
    // Every item (top level and children) gets the picture; every check is cleared.
    void SetAllItems(int nImage);
    // Toggles an item as a click on its box does, and tells the parent: an unchecked item
    // becomes checked, a checked or partly checked one unchecked.
    void ToggleItem(HTREEITEM hItem);
    // Each direct child of the item checked (picture 1) or unchecked (picture 0).
    void SetChildren(HTREEITEM hItem, BOOL bChecked);
    // The parent's picture and check from its direct children; nothing at the root.
    void UpdateParent(HTREEITEM hItem);
    BOOL AnyRootChecked() const;
    // Inserts an unchecked item (picture 0) with its data.
    HTREEITEM InsertCheckItem(LPCTSTR pszText, LPARAM lData, HTREEITEM hParent);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    afx_msg BOOL OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void NotifyParent();

    CImageList m_images;
    std::set<HTREEITEM> m_checked;
};
