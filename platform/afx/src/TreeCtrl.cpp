// CTreeCtrl.
#include "afxcmn.h"
#include <string>

// Presents a common-controls tree view as a class by translating calls into TVM_ messages. Item
// getters and setters fill a zeroed TVITEM whose mask tells the control which fields count, and
// the narrow setters and inserters pass through SetItem and InsertItem. Items are known by the
// handles that insertion returns. The window must exist before the messages are sent, and the
// destructor destroys it.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl()
{
}

CTreeCtrl::~CTreeCtrl()
{
    DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(WC_TREEVIEWA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    // WS_CHILD is added here, so callers need not pass it.
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEWA, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The item handle travels in the rectangle.
    memcpy(lpRect, &hItem, sizeof(HTREEITEM));
    // The control reads the handle from the start of the rectangle and then overwrites it with the
    // result. It returns FALSE for an item that is not visible, and the rectangle then holds no
    // coordinates, so test the result first.
    return (BOOL)SendMessage(TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, (WPARAM)nImageList, 0));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    HIMAGELIST hNew = pImageList != NULL ? pImageList->GetSafeHandle() : NULL;
    // Returns the list that was set before, or NULL if there was none; the control does not
    // destroy it.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)hNew));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    std::string buf;
    int nLen = 128;
    // Text that fills the buffer may have been cut, so the size doubles and the item is read
    // again. A text of 300 characters fills the first buffer of 256 with 255 of them, then fits in
    // 512. Growth ends at 0x100000, beyond which text is cut.
    do
    {
        nLen *= 2;
        buf.assign((size_t)nLen, '\0');
        // Set on every pass, because growing the string can move its storage and the control may
        // replace the pointer.
        item.pszText = &buf[0];
        item.cchTextMax = nLen;
        if (!SendMessage(TVM_GETITEMA, 0, (LPARAM)&item))
            return CString();
    } while ((int)strlen(buf.c_str()) >= nLen - 1 && nLen < 0x100000);
    // Stops at the first zero byte, which drops the unused rest of the buffer.
    return CString(buf.c_str());
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    BOOL bRes = (BOOL)SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
    // On failure both output arguments keep their old values.
    if (bRes)
    {
        nImage = item.iImage;
        nSelectedImage = item.iSelectedImage;
    }
    return bRes;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_STATE;
    item.stateMask = nStateMask;
    SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
    // Masked again so that the caller sees just the bits asked for.
    return item.state & nStateMask;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
    // The structure starts zeroed, so a failed read returns 0, which looks the same as stored data
    // of 0.
    return (DWORD_PTR)item.lParam;
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEMA item = {};
    item.hItem = hItem;
    // The mask selects the fields that change, which is why the narrow setters can pass zeros for
    // everything else.
    item.mask = nMask;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&item);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, NULL, nImage, nSelectedImage, 0, 0, 0);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    // nStateMask chooses the bits to change and nState gives their new values: a state of 0 with
    // mask TVIS_BOLD clears bold and leaves the other bits alone.
    return SetItem(hItem, TVIF_STATE, NULL, 0, 0, nState, nStateMask, 0);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, NULL, 0, 0, 0, 0, (LPARAM)dwData);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
    // Reports the item's child flag, which a program may set before it inserts any children.
    return item.cChildren != 0;
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)SendMessage(TVM_GETEDITCONTROL, 0, 0)));
}

CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle((HWND)SendMessage(TVM_GETTOOLTIPS, 0, 0)));
}

CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    HWND hOld = (HWND)SendMessage(TVM_SETTOOLTIPS, (WPARAM)pWndTip->GetSafeHwnd(), 0);
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(hOld));
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_HANDLE | TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = TVIS_STATEIMAGEMASK;
    SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
    // The state image index starts at bit 12. Index 2 is a ticked box and index 1 an empty one, so
    // 0x2000 gives 1 and 0x1000 gives 0.
    return (BOOL)((item.state >> 12) - 1);
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    TVITEMA item = {};
    item.mask = TVIF_HANDLE | TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = TVIS_STATEIMAGEMASK;
    // Writes the same indexes GetCheck reads: 2 becomes 0x2000 and 1 becomes 0x1000.
    item.state = INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1);
    return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&item);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)lpInsertStruct);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis = {};
    // hParent and hInsertAfter fix the item's place in the tree; the item fields follow the same
    // mask rule as SetItem.
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = (LPSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // The tree must have the focus before label editing starts. The result is NULL if editing
    // could not begin.
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)SendMessage(TVM_EDITLABELA, 0, (LPARAM)hItem)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    // The point is in client coordinates. The result is NULL when no item is there, and the flags
    // then still tell where the point fell.
    hti.pt = pt;
    HTREEITEM h = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != NULL)
        *pFlags = hti.flags;
    return h;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    HIMAGELIST hImageList = (HIMAGELIST)SendMessage(TVM_CREATEDRAGIMAGE, 0, (LPARAM)hItem);
    if (hImageList == NULL)
        return NULL;
    // The list object is created here and handed to the caller, who must delete it.
    CImageList* pImageList = new CImageList;
    pImageList->Attach(hImageList);
    return pImageList;
}
