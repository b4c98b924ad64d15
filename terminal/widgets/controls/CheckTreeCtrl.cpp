/*
 * A tree whose items show an unchecked, checked or partial picture, while the checked items
 * themselves are recorded in m_checked. A click or the space bar goes through ToggleItem, which
 * sets the item and its children, derives the parent from its children and then sends
 * CTN_CHECKCHANGED to the parent window. Picture and set are separate, so code that changes one
 * has to change the other as well. The logic covers two levels, roots and their children, and
 * expanded items are kept from collapsing.
 */
#include "CheckTreeCtrl.h"

BEGIN_MESSAGE_MAP(CCheckTreeCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGA, OnItemExpanding)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGW, OnItemExpanding)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDEDA, OnItemExpanded)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDEDW, OnItemExpanded)
END_MESSAGE_MAP()

CCheckTreeCtrl::CCheckTreeCtrl()
{
}

CCheckTreeCtrl::~CCheckTreeCtrl()
{
}

BOOL CCheckTreeCtrl::InitImageList()
{
    // An image list object must be empty before Create, so a second call frees the old list first.
    if (m_images.GetSafeHandle() != NULL)
        m_images.DeleteImageList();
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(BitmapId), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        return FALSE;
    // Picture n of the item is entry n + 1 of the list (state picture 0 means none).
    BOOL bOk = m_images.Create(ImageSize, ImageSize, ILC_COLOR24, 4, 0);
    if (bOk)
    {
        // The blank takes entry 0 and pushes the first real picture to entry 1, which matches the
        // + 1 in SetItemImageState.
        HBITMAP hBlank = ::CreateBitmap(ImageSize, ImageSize, 1, 32, NULL);
        // ImageList_Add copies the pixels, so the bitmap can be deleted straight afterwards.
        ImageList_Add(m_images.GetSafeHandle(), hBlank, NULL);
        ::DeleteObject(hBlank);
        bOk = ImageList_Add(m_images.GetSafeHandle(), hBitmap, NULL) >= 0;
    }
    ::DeleteObject(hBitmap);
    if (!bOk)
        return FALSE;
    // Without a window the pictures are loaded but not attached, and the result is still TRUE.
    if (GetSafeHwnd() != NULL)
        SetImageList(&m_images, TVSIL_STATE);
    return TRUE;
}

void CCheckTreeCtrl::SetItemImageState(HTREEITEM hItem, int nImage)
{
    // The state index sits in bits 12 to 15 of the item state: picture 0 is stored as index 1,
    // that is 0x1000.
    if (hItem != NULL)
        SetItemState(hItem, INDEXTOSTATEIMAGEMASK(nImage + 1), TVIS_STATEIMAGEMASK);
}

int CCheckTreeCtrl::GetItemImageState(HTREEITEM hItem) const
{
    if (hItem == NULL)
        return -1;
    // Undoes the + 1 of SetItemImageState. An item with no state picture gives -1, the same as a
    // NULL item.
    return (int)((GetItemState(hItem, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12) - 1;
}

void CCheckTreeCtrl::SetItemCheckState(HTREEITEM hItem, BOOL bChecked)
{
    if (hItem == NULL)
        return;
    // Touches the set only; the picture is up to the caller.
    if (bChecked)
        m_checked.insert(hItem);
    else
        m_checked.erase(hItem);
}

BOOL CCheckTreeCtrl::GetItemCheckState(HTREEITEM hItem) const
{
    return m_checked.count(hItem) != 0;
}

// A NULL parent makes a root item. The new item starts unchecked, and its parent's state is not
// recomputed.
HTREEITEM CCheckTreeCtrl::InsertCheckItem(LPCTSTR pszText, LPARAM lData, HTREEITEM hParent)
{
    HTREEITEM hItem = InsertItem(pszText, hParent != NULL ? hParent : TVI_ROOT, TVI_LAST);
    if (hItem == NULL)
        return NULL;
    SetItemData(hItem, (DWORD_PTR)lData);
    SetItemImageState(hItem, ImageUnchecked);
    SetItemCheckState(hItem, FALSE);
    return hItem;
}

void CCheckTreeCtrl::SetAllItems(int nImage)
{
    for (HTREEITEM hTop = GetRootItem(); hTop != NULL; hTop = GetNextSiblingItem(hTop))
    {
        SetItemImageState(hTop, nImage);
        // Goes no deeper than the direct children of each root.
        for (HTREEITEM hChild = GetChildItem(hTop); hChild != NULL; hChild = GetNextSiblingItem(hChild))
            SetItemImageState(hChild, nImage);
    }
    m_checked.clear();
}

// Looking at the roots is enough after a toggle, because UpdateParent also records a root as
// checked when just some of its children are.
BOOL CCheckTreeCtrl::AnyRootChecked() const
{
    for (HTREEITEM hTop = GetRootItem(); hTop != NULL; hTop = GetNextSiblingItem(hTop))
        if (GetItemCheckState(hTop))
            return TRUE;
    return FALSE;
}

void CCheckTreeCtrl::SetChildren(HTREEITEM hItem, BOOL bChecked)
{
    if (hItem == NULL)
        return;
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL; hChild = GetNextSiblingItem(hChild))
    {
        SetItemImageState(hChild, bChecked ? ImageChecked : ImageUnchecked);
        SetItemCheckState(hChild, bChecked);
    }
}

void CCheckTreeCtrl::ToggleItem(HTREEITEM hItem)
{
    if (hItem == NULL)
        return;
    // A partial picture is not unchecked, so toggling such an item clears it and its children.
    const BOOL bCheck = GetItemImageState(hItem) == ImageUnchecked;
    SetItemImageState(hItem, bCheck ? ImageChecked : ImageUnchecked);
    SetItemCheckState(hItem, bCheck);
    // Children come first, then the parent, then the message, so that the receiver sees the final
    // state of both levels.
    SetChildren(hItem, bCheck);
    UpdateParent(hItem);
    NotifyParent();
}

void CCheckTreeCtrl::UpdateParent(HTREEITEM hItem)
{
    HTREEITEM hParent = hItem != NULL ? GetParentItem(hItem) : NULL;
    if (hParent == NULL)
        return;
    int nChildren = 0, nChecked = 0;
    for (HTREEITEM hChild = GetChildItem(hParent); hChild != NULL; hChild = GetNextSiblingItem(hChild))
    {
        nChildren++;
        nChecked += GetItemCheckState(hChild) ? 1 : 0;
    }
    // With three children, none checked gives the unchecked picture, one or two the partial one
    // and three the checked one. The parent is in the set from the first checked child on.
    const int nImage = nChecked == 0 ? ImageUnchecked : nChecked == nChildren ? ImageChecked : ImagePartial;
    SetItemImageState(hParent, nImage);
    SetItemCheckState(hParent, nChecked > 0);
}

void CCheckTreeCtrl::NotifyParent()
{
    CWnd* pParent = GetParent();
    // SendMessage returns only after the parent has handled the change. The second parameter is 1
    // while at least one root is checked.
    if (pParent != NULL)
        pParent->SendMessage(CTN_CHECKCHANGED, (WPARAM)GetDlgCtrlID(), AnyRootChecked() ? 1 : 0);
}

void CCheckTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    UINT uFlags = 0;
    HTREEITEM hItem = HitTest(point, &uFlags);
    // The base class is not called for a press on the state picture, so the item is selected here
    // by hand.
    if (hItem != NULL && (uFlags & TVHT_ONITEMSTATEICON) != 0)
    {
        SelectItem(hItem);
        ToggleItem(hItem);
        return;
    }
    // A press on the icon or text toggles too; the tree then selects as usual.
    if (hItem != NULL && (uFlags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) != 0)
        ToggleItem(hItem);
    CTreeCtrl::OnLButtonDown(nFlags, point);
}

void CCheckTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE)
    {
        // With nothing selected this passes NULL, which ToggleItem ignores.
        ToggleItem(GetSelectedItem());
        return;
    }
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CCheckTreeCtrl::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Collapsing is refused; collapsed items may expand.
    const NMTREEVIEWA* pNM = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
    // An item that is expanded at this point is about to collapse, and a result of TRUE refuses
    // that.
    const HTREEITEM hItem = pNM->itemNew.hItem;
    *pResult = hItem != NULL && (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0 ? TRUE : FALSE;
    // Returning TRUE also stops the reflected notification from going on to the parent window.
    return *pResult != 0;
}

BOOL CCheckTreeCtrl::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A tree that collapses in spite of the refusal is opened again.
    const NMTREEVIEWA* pNM = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
    const HTREEITEM hItem = pNM->itemNew.hItem;
    *pResult = 0;
    if (hItem != NULL && (pNM->action & TVE_COLLAPSE) != 0 &&
        (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
        Expand(hItem, TVE_EXPAND);
    return FALSE;
}

void CCheckTreeCtrl::OnDestroy()
{
    // Item handles mean nothing once the window is gone.
    m_checked.clear();
    CTreeCtrl::OnDestroy();
}
