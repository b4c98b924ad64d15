/*
 * Each class here puts typed C++ calls over one kind of control window and declares no instance
 * data of its own: items, colours, ranges and positions live in the control, so a getter asks the
 * window anew on every call. Simple members cast their arguments into WPARAM and LPARAM and pass
 * the answer back unchecked, so failure shows up as the control's own FALSE, -1 or NULL. The
 * window must exist, through Create or by attaching, before the other members mean anything. The
 * header, list and tab classes also pair OnChildNotify with a virtual DrawItem, so a derived class
 * can paint its own items.
 */
#pragma once
// The common controls of comctl32: CListCtrl, CHeaderCtrl, CTreeCtrl, CTabCtrl,
// CSpinButtonCtrl, CSliderCtrl, CProgressCtrl, CToolTipCtrl, CDateTimeCtrl, CIPAddressCtrl.
// Thin wrappers: each member sends the control's own message.
#include "afxwin.h"
#include "afximagelist.h"
#include <commctrl.h>

class CHeaderCtrl;
// Declared ahead because CTreeCtrl and CTabCtrl take and return pointers to it before its
// definition further down.
class CToolTipCtrl;

/////////////////////////////////////////////////////////////////////////////
// CHeaderCtrl

class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl();
    virtual ~CHeaderCtrl();
    // The constructor makes just the C++ object; this second step makes the window that every
    // message below is sent to.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The control answers -1 on failure, so test for that before using the count as a loop bound
    // or an array size.
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT, 0, 0); }
    // The caller sets pHeaderItem->mask first, as it selects which fields are filled. For
    // HDI_TEXT, pszText and cchTextMax must also describe a buffer.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const
    { return (BOOL)SendMessage(HDM_GETITEM, (WPARAM)nPos, (LPARAM)pHeaderItem); }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem)
    { return (BOOL)SendMessage(HDM_SETITEM, (WPARAM)nPos, (LPARAM)pHeaderItem); }
    // Position 0 puts the item first, and a position at or past the count appends it. The result
    // is the new index, or -1 on failure.
    int InsertItem(int nPos, HDITEM* phdi)
    { return (int)SendMessage(HDM_INSERTITEM, (WPARAM)nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)SendMessage(HDM_DELETEITEM, (WPARAM)nPos, 0); }
    // Moves nothing by itself: the control fills the WINDOWPOS that pHeaderLayout points to and
    // trims the rectangle by the header's height. The caller then applies the result with
    // SetWindowPos.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)SendMessage(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    { return (BOOL)SendMessage(HDM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect); }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
    { return (int)SendMessage(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo); }
    // Order is the place on screen, counted from the left, while index is the item's fixed number.
    // They differ once the user drags a column.
    int OrderToIndex(int nOrder) const { return (int)SendMessage(HDM_ORDERTOINDEX, (WPARAM)nOrder, 0); }
    BOOL GetOrderArray(LPINT piArray, int iCount = -1);
    // piArray lists item indexes from left to right and must have an entry for every item. After
    // {2, 0, 1}, item 2 is leftmost and OrderToIndex(0) returns 2.
    BOOL SetOrderArray(int iCount, LPINT piArray)
    { return (BOOL)SendMessage(HDM_SETORDERARRAY, (WPARAM)iCount, (LPARAM)piArray); }
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    // The TRUE in wParam tells the control that lParam is a packed client position; the overload
    // below sends FALSE so that the same parameter is read as a divider index.
    int SetHotDivider(CPoint pt) { return (int)SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)); }
    int SetHotDivider(int nIndex) { return (int)SendMessage(HDM_SETHOTDIVIDER, FALSE, nIndex); }

    // Owner-drawn items (HDF_OWNERDRAW)
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // A control sends its owner-draw messages to the parent window. This override receives them
    // when the parent hands them back, which lets the drawing code stay in the control's class.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

/////////////////////////////////////////////////////////////////////////////
// CListCtrl

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    virtual ~CListCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Declaring CreateEx here hides all the overloads of CWnd, so the using-declaration below is
    // needed to keep them callable on a list control.
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::CreateEx;

    // Colours
    COLORREF GetBkColor() const { return (COLORREF)SendMessage(LVM_GETBKCOLOR, 0, 0); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
    COLORREF GetTextColor() const { return (COLORREF)SendMessage(LVM_GETTEXTCOLOR, 0, 0); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
    COLORREF GetTextBkColor() const { return (COLORREF)SendMessage(LVM_GETTEXTBKCOLOR, 0, 0); }
    // This colour fills just the area behind the text; SetBkColor fills the rest of the view.
    // Changing one alone leaves the labels on patches of another colour, unless CLR_NONE is set
    // here to let the background show through.
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }

    // Image lists (LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE)
    CImageList* GetImageList(int nImageList) const;
    // Ownership depends on the window style: the control destroys its image lists when it is
    // destroyed, unless it has LVS_SHAREIMAGELISTS. A list shared with another control or kept by
    // the caller needs that style.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // Items
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT, 0, 0); }
    // Set mask, iItem and iSubItem first, and stateMask as well when asking for state. For text,
    // read pItem->pszText afterwards and not your own buffer, since the control may redirect the
    // pointer to its own storage.
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)SendMessage(LVM_GETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    UINT GetCallbackMask() const { return (UINT)SendMessage(LVM_GETCALLBACKMASK, 0, 0); }
    // Bits in this mask are not stored by the control. It asks the parent for them with
    // LVN_GETDISPINFO, so the parent must then keep those states itself.
    BOOL SetCallbackMask(UINT nMask) { return (BOOL)SendMessage(LVM_SETCALLBACKMASK, nMask, 0); }
    // The search starts after nItem, and -1 starts it at the first item. With items 2 and 5
    // selected, LVNI_SELECTED gives 2 from -1, 5 from 2, and -1 from 5, which ends the loop.
    int GetNextItem(int nItem, int nFlags) const
    { return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0)); }
    // Begins a walk over the selection and gives NULL when nothing is selected. Pass the result to
    // GetNextSelectedItem, which returns an item index and moves pos on through the reference,
    // until pos is NULL.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    // The 32-bit message takes the point by address, so coordinates beyond 16 bits survive.
    // Pointing at the by-value parameter is fine because SendMessage returns after the control has
    // used it.
    BOOL SetItemPosition(int nItem, POINT pt)
    { return (BOOL)SendMessage(LVM_SETITEMPOSITION32, (WPARAM)nItem, (LPARAM)&pt); }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const
    { return (BOOL)SendMessage(LVM_GETITEMPOSITION, (WPARAM)nItem, (LPARAM)lpPoint); }
    // Measures the string alone. A column given exactly this width cuts the text off, so add room
    // for the control's padding.
    int GetStringWidth(LPCTSTR lpsz) const { return (int)SendMessage(LVM_GETSTRINGWIDTH, 0, (LPARAM)lpsz); }
    // The edit control exists just while a label is being edited, so the pointer must not be kept
    // beyond that.
    CEdit* GetEditControl() const;
    // The control reads just state and stateMask from pItem. Index -1 applies the change to every
    // item, which is the quick way to select or deselect all.
    BOOL SetItemState(int nItem, LVITEM* pItem)
    { return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)pItem); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const
    { return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)nItem, (LPARAM)nMask); }
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    void SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, (WPARAM)nItems, 0); }
    // Meant for LVS_OWNERDATA lists, where the parent holds the data and the control knows just
    // the count. The default flag avoids a full repaint, so rows whose contents changed at an
    // unchanged count need RedrawItems as well.
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL)
    { return (BOOL)SendMessage(LVM_SETITEMCOUNT, (WPARAM)iCount, (LPARAM)dwFlags); }
    // There is one value per row, not per cell. SortItems hands these values to its callback, so
    // they must be set before sorting.
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT, 0, 0); }
    int GetSelectionMark() const { return (int)SendMessage(LVM_GETSELECTIONMARK, 0, 0); }
    // The mark is the item from which a Shift selection extends. Setting it neither selects nor
    // deselects anything.
    int SetSelectionMark(int iIndex) { return (int)SendMessage(LVM_SETSELECTIONMARK, 0, (LPARAM)iIndex); }
    int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX, 0, 0); }
    // Counts fully visible rows in list and report view. With top index 10 and a result of 5, rows
    // 10 to 14 are in full view and row 15 may still show in part.
    int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE, 0, 0); }
    // Gives the offset between view and client coordinates in the icon views; in list and report
    // view it returns FALSE.
    BOOL GetOrigin(LPPOINT lpPoint) const { return (BOOL)SendMessage(LVM_GETORIGIN, 0, (LPARAM)lpPoint); }
    BOOL GetViewRect(LPRECT lpRect) const { return (BOOL)SendMessage(LVM_GETVIEWRECT, 0, (LPARAM)lpRect); }
    int GetHotItem() const { return (int)SendMessage(LVM_GETHOTITEM, 0, 0); }
    int SetHotItem(int iIndex) { return (int)SendMessage(LVM_SETHOTITEM, (WPARAM)iIndex, 0); }
    // Check boxes (LVS_EX_CHECKBOXES)
    BOOL GetCheck(int nItem) const;
    // The check box is the item's state image, kept in state bits 12 to 15. Index 2 (checked) is
    // 0x2000 and index 1 (unchecked) is 0x1000, so changing those bits through SetItemState
    // changes the check too.
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);

    // Extended styles (LVS_EX_xxx)
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // The zero mask in wParam makes this replace the whole set, and a lone new flag would clear
    // the others. To add one, pass GetExtendedStyle() | LVS_EX_GRIDLINES, for example. These bits
    // are separate from the window's WS_EX styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle)
    { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle); }

    // Columns
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const
    { return (BOOL)SendMessage(LVM_GETCOLUMN, (WPARAM)nCol, (LPARAM)pColumn); }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn)
    { return (BOOL)SendMessage(LVM_SETCOLUMN, (WPARAM)nCol, (LPARAM)pColumn); }
    int GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)nCol, 0); }
    // Besides a pixel width, cx may be LVSCW_AUTOSIZE or LVSCW_AUTOSIZE_USEHEADER. Packing keeps
    // the low 16 bits, which is enough for these negative codes but limits real widths.
    BOOL SetColumnWidth(int nCol, int cx)
    { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0)); }
    BOOL SetColumnOrderArray(int iCount, LPINT piArray)
    { return (BOOL)SendMessage(LVM_SETCOLUMNORDERARRAY, (WPARAM)iCount, (LPARAM)piArray); }
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
    // nWidth -1: the control's default width; nSubItem -1: the column's own index.
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    // The control keeps column 0 left-aligned whatever nFormat says. Text aligned otherwise has to
    // go into a later column.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)nCol, 0); }
    // The header is a child window of the list and is destroyed with it, so do not use the pointer
    // after that.
    CHeaderCtrl* GetHeaderCtrl() const;

    // Operations
    int InsertItem(const LVITEM* pItem) { return (int)SendMessage(LVM_INSERTITEM, 0, (LPARAM)pItem); }
    // Creates the row with its first column; the others are filled with SetItemText. Use the
    // returned index for that, not nItem, because a list with a sorting style may place the row
    // elsewhere.
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    // nMask decides which of the later arguments count, so a value whose LVIF_ bit is not set has
    // no effect.
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                   LPARAM lParam);
    // Later items move down by one. To remove items 2 and 5, delete 5 first; in the other order
    // the second call would remove what used to be item 6.
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS, 0, 0); }
    // nStart itself is skipped, so passing the last hit continues the search and -1 covers the
    // list from the start. No match gives -1.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const
    { return (int)SendMessage(LVM_FINDITEM, (WPARAM)nStart, (LPARAM)pFindInfo); }
    int HitTest(LVHITTESTINFO* pHitTestInfo) const
    { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    int HitTest(CPoint pt, UINT* pFlags = NULL) const;
    // Unlike HitTest, this also fills iSubItem, so in report view a click in the column with index
    // 2 gives the row as the result and 2 in pInfo.
    int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
    // With bPartialOK TRUE an item that is already partly in view is left where it is; FALSE
    // scrolls until it shows in full.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
    { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)nItem, MAKELPARAM(bPartialOK, 0)); }
    // Amounts are relative. In report view the control rounds cy to whole rows, and in list view
    // cx counts columns instead of pixels.
    BOOL Scroll(CSize size) { return (BOOL)SendMessage(LVM_SCROLL, (WPARAM)size.cx, (LPARAM)size.cy); }
    // Just marks the rows as needing paint; call UpdateWindow afterwards if they must appear
    // changed at once.
    BOOL RedrawItems(int nFirst, int nLast)
    { return (BOOL)SendMessage(LVM_REDRAWITEMS, (WPARAM)nFirst, (LPARAM)nLast); }
    BOOL Arrange(UINT nCode) { return (BOOL)SendMessage(LVM_ARRANGE, nCode, 0); }
    // The list needs LVS_EDITLABELS and the keyboard focus before this call. The edit control
    // returned goes away when editing ends or is cancelled.
    CEdit* EditLabel(int nItem);
    BOOL Update(int nItem) { return (BOOL)SendMessage(LVM_UPDATE, (WPARAM)nItem, 0); }
    // The image list is made for the caller, who must destroy it after the drag; the control does
    // not keep it.
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
    // The -1 defaults stand for the control's present size and its present number of items.
    CSize ApproximateViewRect(CSize sz = CSize(-1, -1), int iCount = -1) const;
    // The callback gets the item data of two items and dwData; negative, zero or positive.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    // The callback gets the two item indexes instead.
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

    // Owner-drawn report view (LVS_OWNERDRAWFIXED)
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // In report view one draw request covers a whole row, so DrawItem has to paint every column
    // and not just the first.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

/////////////////////////////////////////////////////////////////////////////
// CTreeCtrl

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    virtual ~CTreeCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::CreateEx;

    // Attributes
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT, 0, 0); }
    UINT GetIndent() const { return (UINT)SendMessage(TVM_GETINDENT, 0, 0); }
    void SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent, 0); }
    CImageList* GetImageList(int nImageList) const;
    // Unlike a list control, a tree does not destroy its image lists. The caller must keep them
    // alive while the tree uses them and free them afterwards.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // Base of the navigation members below, with NULL meaning there is no such item. To visit a
    // branch, take GetChildItem once and then GetNextSiblingItem until NULL.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, nCode, (LPARAM)hItem); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(NULL, TVGN_FIRSTVISIBLE); }
    // Visible here means that no ancestor is collapsed, not that the item is scrolled into the
    // window. hItem itself must be visible in that sense.
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    // Gives the last item reachable through expanded parents, which may lie well below the bottom
    // edge of the window.
    HTREEITEM GetLastVisibleItem() const { return GetNextItem(NULL, TVGN_LASTVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(NULL, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
    BOOL GetItem(TVITEM* pItem) const { return (BOOL)SendMessage(TVM_GETITEM, 0, (LPARAM)pItem); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItem(TVITEM* pItem) { return (BOOL)SendMessage(TVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CEdit* GetEditControl() const;
    // Tells how many items fit fully in the window, not how many there are; a nearly empty tree
    // still reports its full capacity.
    UINT GetVisibleCount() const { return (UINT)SendMessage(TVM_GETVISIBLECOUNT, 0, 0); }
    CToolTipCtrl* GetToolTips() const;
    CToolTipCtrl* SetToolTips(CToolTipCtrl* pWndTip);
    COLORREF GetBkColor() const { return (COLORREF)SendMessage(TVM_GETBKCOLOR, 0, 0); }
    // Returns the previous colour, where the list control returns a BOOL. Passing -1 goes back to
    // the system colour.
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)clr); }
    COLORREF GetTextColor() const { return (COLORREF)SendMessage(TVM_GETTEXTCOLOR, 0, 0); }
    COLORREF SetTextColor(COLORREF clr) { return (COLORREF)SendMessage(TVM_SETTEXTCOLOR, 0, (LPARAM)clr); }
    SHORT GetItemHeight() const { return (SHORT)SendMessage(TVM_GETITEMHEIGHT, 0, 0); }
    // Without TVS_NONEVENHEIGHT the control rounds odd heights down, so 17 becomes 16. A height of
    // -1 restores the default.
    SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)SendMessage(TVM_SETITEMHEIGHT, (WPARAM)cyHeight, 0); }
    // Check boxes (TVS_CHECKBOXES): state image 2 is checked, 1 unchecked.
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);

    // Operations
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // With the defaults the item is appended at the top level. The handle returned is what later
    // calls need as hParent to build a branch.
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // Removes the whole branch below hItem too, and every handle into it becomes invalid. Fetch a
    // sibling or parent before the call if the walk must go on.
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)hItem); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    // Adding TVE_COLLAPSERESET to TVE_COLLAPSE also deletes the children, so stored handles to
    // them go stale.
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_EXPAND, nCode, (LPARAM)hItem); }
    // nCode changes the effect completely: TVGN_CARET moves the selection and notifies the parent,
    // TVGN_DROPHILITE just draws the item as a drop target, and TVGN_FIRSTVISIBLE scrolls.
    BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_SELECTITEM, nCode, (LPARAM)hItem); }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    // Call it with NULL when a drag ends, or the last target stays highlighted.
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    CEdit* EditLabel(HTREEITEM hItem);
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
    // A hit beside the label or on the indentation also returns an item. Check flags against
    // TVHT_ONITEM when just the icon and text should react.
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const
    { return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    // The tree must have an image list for this to work. The resulting list belongs to the caller,
    // who destroys it after the drag.
    CImageList* CreateDragImage(HTREEITEM hItem);
    // Sorts the direct children by text and leaves deeper levels alone. As text, "10" comes before
    // "9"; use SortChildrenCB for numeric order.
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
    // The callback receives the items' data values, not their handles, so these must be set and
    // must lead to whatever is compared.
    BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
    // Expands collapsed ancestors where needed as well as scrolling, so it can change the tree's
    // expansion state.
    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
};

/////////////////////////////////////////////////////////////////////////////
// CTabCtrl

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl();
    virtual ~CTabCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CImageList* GetImageList() const;
    // Destroying the tab control leaves the image list in existence; its creator has to free it,
    // and not before the control stops using it.
    CImageList* SetImageList(CImageList* pImageList);
    int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const
    { return (BOOL)SendMessage(TCM_GETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem)
    { return (BOOL)SendMessage(TCM_SETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
    // Sets the size of the application data kept per tab and works just while the control has no
    // tabs. Call it before the first InsertItem, and then use a structure that begins with
    // TCITEMHEADER.
    BOOL SetItemExtra(int nBytes) { return (BOOL)SendMessage(TCM_SETITEMEXTRA, (WPARAM)nBytes, 0); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
    { return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect); }
    int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL, 0, 0); }
    // Sends neither TCN_SELCHANGING nor TCN_SELCHANGE to the parent. Code that changes tabs this
    // way must switch the displayed page itself. The result is the previous index, or -1.
    int SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)nItem, 0); }
    int GetCurFocus() const { return (int)SendMessage(TCM_GETCURFOCUS, 0, 0); }
    // With TCS_BUTTONS this moves just the focus. Without that style the selection follows, and
    // the parent is notified, unlike with SetCurSel.
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, (WPARAM)nItem, 0); }
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int GetRowCount() const { return (int)SendMessage(TCM_GETROWCOUNT, 0, 0); }
    int SetMinTabWidth(int cx) { return (int)SendMessage(TCM_SETMINTABWIDTH, 0, (LPARAM)cx); }
    CToolTipCtrl* GetToolTips() const;
    void SetToolTips(CToolTipCtrl* pWndTip);
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(TCM_GETEXTENDEDSTYLE, 0, 0); }
    // A zero dwExMask replaces all extended styles. With a mask, bits outside it are kept: passing
    // TCS_EX_FLATSEPARATORS as mask and 0 as style clears that one bit.
    DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0)
    { return (DWORD)SendMessage(TCM_SETEXTENDEDSTYLE, dwExMask, (LPARAM)dwNewStyle); }

    // An index past the end appends the tab. The result is the new index, or -1 on failure.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem)
    { return (LONG)SendMessage(TCM_INSERTITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS, 0, 0); }
    // bLarger FALSE: window rectangle to display area; TRUE: the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, (WPARAM)bLarger, (LPARAM)lpRect); }
    // The control adjusts the image indexes stored in its tabs, so each tab keeps its picture
    // though later images move down by one.
    void RemoveImage(int nImage) { SendMessage(TCM_REMOVEIMAGE, (WPARAM)nImage, 0); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    void DeselectAll(BOOL fExcludeFocus) { SendMessage(TCM_DESELECTALL, (WPARAM)fExcludeFocus, 0); }
    // Changes just the look of the tab, for example to draw attention to it; the current selection
    // stays as it is.
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE)
    { return (BOOL)SendMessage(TCM_HIGHLIGHTITEM, (WPARAM)idItem, MAKELPARAM(fHighlight, 0)); }

    // Owner-drawn tabs (TCS_OWNERDRAWFIXED)
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

/////////////////////////////////////////////////////////////////////////////
// CSpinButtonCtrl

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    virtual ~CSpinButtonCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Entries must be in ascending order of nSec. With {0, 1} and {2, 5}, the position moves by 1
    // at first and by 5 once the button has been held for two seconds.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)SendMessage(UDM_SETACCEL, (WPARAM)nAccel, (LPARAM)pAccel); }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const
    { return (UINT)LOWORD(SendMessage(UDM_GETACCEL, (WPARAM)nAccel, (LPARAM)pAccel)); }
    // Accepts 10 or 16 and returns the previous base, or 0 for another value. Decimal positions
    // are signed, hexadecimal ones unsigned.
    int SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, (WPARAM)nBase, 0); }
    UINT GetBase() const { return (UINT)LOWORD(SendMessage(UDM_GETBASE, 0, 0)); }
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // Position in the low word; the high word is non-zero when the buddy's text is no number.
    int SetPos(int nPos) { return (short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
    // Returns both words undivided, so callers take the low word: position 5 beside a buddy with
    // invalid text arrives as 0x00010005, or 65541. GetPos32 reports the error separately.
    int GetPos() const { return (int)SendMessage(UDM_GETPOS, 0, 0); }
    // Needed for positions that do not fit in 16 bits. Values outside the range are moved to the
    // nearest limit, and the previous position is returned.
    int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)nPos); }
    int GetPos32(LPBOOL lpbError = NULL) const
    { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError); }
    // The message wants the upper limit in the low word, hence the swapped arguments: (0, 100) is
    // sent with 100 low and 0 high. An upper limit below the lower one is legal and reverses the
    // arrows.
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
    // Packed as SetRange sends it, with the upper limit in the low word and the lower limit in the
    // high word.
    DWORD GetRange() const { return (DWORD)SendMessage(UDM_GETRANGE, 0, 0); }
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const
    { SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
};

/////////////////////////////////////////////////////////////////////////////
// CSliderCtrl

class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl();
    virtual ~CSliderCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetLineSize() const { return (int)SendMessage(TBM_GETLINESIZE, 0, 0); }
    // The line size is the step of the arrow keys, while the page size applies to Page Up, Page
    // Down and clicks in the channel. Both setters return the old value.
    int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, (LPARAM)nSize); }
    int GetPageSize() const { return (int)SendMessage(TBM_GETPAGESIZE, 0, 0); }
    int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, (LPARAM)nSize); }
    int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX, 0, 0); }
    int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN, 0, 0); }
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, (WPARAM)bRedraw, (LPARAM)nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, (WPARAM)bRedraw, (LPARAM)nMax); }
    // The first call never redraws, so the slider is painted at most once and not with a half-set
    // range.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) { SetRangeMin(nMin, FALSE); SetRangeMax(nMax, bRedraw); }
    void GetSelection(int& nMin, int& nMax) const;
    // Has a visible effect just on a slider created with TBS_ENABLESELRANGE.
    void SetSelection(int nMin, int nMax);
    void GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS, 0, 0); }
    // TRUE moves the thumb on screen at once. The parent gets no scroll message, so dependent
    // values must be updated by the caller.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, (LPARAM)nPos); }
    UINT GetNumTics() const { return (UINT)SendMessage(TBM_GETNUMTICS, 0, 0); }
    // Leaves out the first and last tick, so a GetNumTics of 5 means 3 entries here. The memory
    // belongs to the control and can change with its ticks, so copy what must last.
    DWORD* GetTicArray() const { return (DWORD*)SendMessage(TBM_GETPTICS, 0, 0); }
    int GetTic(int nTic) const { return (int)SendMessage(TBM_GETTIC, (WPARAM)nTic, 0); }
    // Gives a client coordinate in pixels, where GetTic gives the slider value of the same tick.
    int GetTicPos(int nTic) const { return (int)SendMessage(TBM_GETTICPOS, (WPARAM)nTic, 0); }
    BOOL SetTic(int nTic) { return (BOOL)SendMessage(TBM_SETTIC, 0, (LPARAM)nTic); }
    // Works with TBS_AUTOTICKS; a range of 0 to 100 and a frequency of 10 puts a tick at every
    // tenth value.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, (WPARAM)nFreq, 0); }
    // TRUE means the buddy to the left of a horizontal slider or above a vertical one, FALSE the
    // one on the right or below.
    CWnd* GetBuddy(BOOL fLocation = TRUE) const;
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    void ClearSel(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARSEL, (WPARAM)bRedraw, 0); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, (WPARAM)bRedraw, 0); }
    void VerifyPos();
};

/////////////////////////////////////////////////////////////////////////////
// CProgressCtrl

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl();
    virtual ~CProgressCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Here the lower limit goes into the low word, the opposite of CSpinButtonCtrl::SetRange.
    // Larger limits need SetRange32.
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return (int)SendMessage(PBM_GETPOS, 0, 0); }
    int SetPos(int nPos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)nPos, 0); }
    int OffsetPos(int nPos) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)nPos, 0); }
    // Sets the amount StepIt adds, which is 10 until changed. On passing the upper limit StepIt
    // starts over from the beginning, so a bar that must stay full should use SetPos.
    int SetStep(int nStep) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)nStep, 0); }
    int StepIt() { return (int)SendMessage(PBM_STEPIT, 0, 0); }
    // Has no effect when the bar is drawn with visual styles; the theme then picks the colours.
    COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, (LPARAM)clrBar); }
    COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, (LPARAM)clrNew); }
};

/////////////////////////////////////////////////////////////////////////////
// CToolTipCtrl

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    virtual ~CToolTipCtrl();
    // Creating the window is just the start: tools must be added, and their mouse messages must
    // reach the control through RelayEvent before a tip can appear.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);
    using CWnd::CreateEx;

    // Tools: a whole window (nIDTool 0, no rectangle) or a rectangle of a window with an id.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    // The default text makes the control ask the tool's window with TTN_NEEDTEXT when the tip is
    // needed, which suits text that changes.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL,
                 UINT_PTR nIDTool = 0);
    // A tool is known by its window and id together, so pass the same pair as to AddTool.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo);
    // A rectangle tool does not follow the layout, so call this whenever the area it covers moves
    // or is resized.
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT, 0, 0); }
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);

    // Behaviour
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, (WPARAM)bActivate, 0); }
    // Usually called from PreTranslateMessage, before dispatch, since mouse messages go to the
    // tool's window and not to the tip.
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    // Derives all three times from one: 500 gives an initial delay of 500 ms, a display time of
    // 5000 ms and a reshow delay of 100 ms.
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)nDelay); }
    // Despite its name, dwDuration is the TTDT_ code that picks the delay, and iTime is the time
    // in milliseconds. It is sent in 16 bits, so keep it at or below 32767.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    int GetDelayTime(DWORD dwDuration) const { return (int)SendMessage(TTM_GETDELAYTIME, dwDuration, 0); }
    // Setting a width is also what allows more than one line of text; with -1, the initial state,
    // the tip stays on a single line.
    int SetMaxTipWidth(int iWidth) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, (LPARAM)iWidth); }
    int GetMaxTipWidth() const { return (int)SendMessage(TTM_GETMAXTIPWIDTH, 0, 0); }
    void GetMargin(LPRECT lprc) const { SendMessage(TTM_GETMARGIN, 0, (LPARAM)lprc); }
    void SetMargin(LPRECT lprc) { SendMessage(TTM_SETMARGIN, 0, (LPARAM)lprc); }
    COLORREF GetTipBkColor() const { return (COLORREF)SendMessage(TTM_GETTIPBKCOLOR, 0, 0); }
    void SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, (WPARAM)clr, 0); }
    COLORREF GetTipTextColor() const { return (COLORREF)SendMessage(TTM_GETTIPTEXTCOLOR, 0, 0); }
    void SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, (WPARAM)clr, 0); }
    void Pop() { SendMessage(TTM_POP, 0, 0); }
    void Update() { SendMessage(TTM_UPDATE, 0, 0); }
    // TRUE turns a text rectangle into the window rectangle needed around it, and FALSE does the
    // reverse.
    BOOL AdjustRect(LPRECT lprc, BOOL bLarger = TRUE)
    { return (BOOL)SendMessage(TTM_ADJUSTRECT, (WPARAM)bLarger, (LPARAM)lprc); }
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle)
    { return (BOOL)SendMessage(TTM_SETTITLE, uIcon, (LPARAM)lpstrTitle); }

protected:
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

/////////////////////////////////////////////////////////////////////////////
// CDateTimeCtrl

class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl();
    virtual ~CDateTimeCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID, or GDT_NONE when a DTS_SHOWNONE control has no date
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    DWORD GetTime(CTime& timeDest) const;
    BOOL GetTime(COleDateTime& timeDest) const;
    // SetTime() selects this overload through its default argument. A bare NULL would fit the
    // CTime pointer overload equally well and not compile, so cast it to the wanted type.
    BOOL SetTime(LPSYSTEMTIME pTimeNew = NULL);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const COleDateTime& timeNew);
    // NULL returns to the format given by the window style. Case matters: MM is the month and mm
    // the minutes, and literal text goes in single quotes.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMAT, 0, (LPARAM)pstrFormat); }
    // The result combines GDTR_MIN and GDTR_MAX to tell which limits are set; ignore a structure
    // whose bit is missing.
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    BOOL SetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange);
    COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)SendMessage(DTM_GETMCCOLOR, (WPARAM)iColor, 0); }
    COLORREF SetMonthCalColor(int iColor, COLORREF ref)
    { return (COLORREF)SendMessage(DTM_SETMCCOLOR, (WPARAM)iColor, (LPARAM)ref); }
};

// Called from DoDataExchange; pDX decides the direction, from the control to value when saving and
// from value to the control otherwise.
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);

/////////////////////////////////////////////////////////////////////////////
// CIPAddressCtrl

class CIPAddressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl();
    virtual ~CIPAddressCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsBlank() const { return (BOOL)SendMessage(IPM_ISBLANK, 0, 0); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS, 0, 0); }
    // The number of fields that are not blank
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3);
    // Field 0 is the highest byte, so fields 1, 2, 3, 4 give 0x01020304; socket calls need it
    // converted to network order. Compare the result with 4 to detect blank fields, which the
    // packed value alone cannot show.
    int GetAddress(DWORD& dwAddress) { return (int)SendMessage(IPM_GETADDRESS, 0, (LPARAM)&dwAddress); }
    void SetAddress(DWORD dwAddress) { SendMessage(IPM_SETADDRESS, 0, (LPARAM)dwAddress); }
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
    { SendMessage(IPM_SETADDRESS, 0, (LPARAM)MAKEIPADDRESS(nField0, nField1, nField2, nField3)); }
    // Fields count from 0. A number beyond the last field moves the focus to the first blank one,
    // or to the first field if none is blank.
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField, 0); }
    // Both limits travel in one word, the lower in the low byte and the upper in the high byte: 10
    // to 200 becomes 0xC80A.
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper)
    { SendMessage(IPM_SETRANGE, (WPARAM)nField, MAKEIPRANGE(nLower, nUpper)); }
};
