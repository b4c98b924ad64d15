/*
 * Wraps the Windows tab control and keeps an item object beside each native tab, holding its
 * caption, image and page window. Inserting and deleting change both lists at the same position,
 * because a position in m_items is used directly as the native tab index. The native control alone
 * knows the selection. After a change of tabs or selection ShowItemWindows shows the selected page
 * and hides the others, while RecalcLayout fits the pages into the area the tabs leave free.
 */
#include "XTPTabControl.h"

#include "XTPPaintManager.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CXTPTabManagerItem, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPTabControl, CWnd)

void CXTPTabManagerItem::SetCaption(LPCTSTR lpszCaption)
{
    // The caption is stored first, so it is kept even when there is no window or the item is not
    // in the control's list.
    m_strCaption = lpszCaption ? lpszCaption : "";
    int nIndex = GetIndex();
    if (nIndex < 0 || m_pControl->GetSafeHwnd() == NULL)
        return;
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPTSTR>((LPCTSTR)m_strCaption);
    ::SendMessage(m_pControl->m_hWnd, TCM_SETITEM, (WPARAM)nIndex, (LPARAM)&item);
}

int CXTPTabManagerItem::GetIndex() const
{
    // The index is searched each time and not stored, so inserting or deleting other tabs cannot
    // make it stale.
    return m_pControl->FindIndex(this);
}

CRect CXTPTabManagerItem::GetRect() const
{
    CRect rc(0, 0, 0, 0);
    int nIndex = GetIndex();
    if (nIndex >= 0 && m_pControl->GetSafeHwnd() != NULL)
        ::SendMessage(m_pControl->m_hWnd, TCM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)&rc);
    return rc;
}

BOOL CXTPTabManagerItem::IsSelected() const
{
    // The first test is needed because GetCurSel also gives -1 when nothing is selected; an
    // unlisted item would otherwise count as selected.
    return GetIndex() >= 0 && GetIndex() == m_pControl->GetCurSel();
}

void CXTPTabManagerItem::Select()
{
    m_pControl->SetSelectedItem(this);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPTabControl

BEGIN_MESSAGE_MAP(CXTPTabControl, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXTPTabControl::CXTPTabControl() = default;

CXTPTabControl::~CXTPTabControl()
{
    // Done here, while m_items still exists, since messages sent during destruction can still
    // reach this class.
    DestroyWindow();
}

BOOL CXTPTabControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&icc);
    // the low style bits are the kit's; the window gets the tab styles of the paint manager
    if (!CWnd::Create(WC_TABCONTROL, NULL, (dwStyle & 0xFFFF0000) | WS_CLIPSIBLINGS, rect, pParentWnd, nID))
        return FALSE;
    SetFont(XTPPaintManager()->GetRegularFont(), FALSE);
    // layout 0: each tab as wide as its caption
    ::SendMessage(m_hWnd, TCM_SETMINTABWIDTH, 0, 8);
    // Create dropped the tab bits of dwStyle, so the styles for position, layout and rows are
    // first set by this call.
    Reposition();
    return TRUE;
}

void CXTPTabControl::Reposition()
{
    if (m_hWnd == NULL)
        return;
    // Every bit this method manages is removed and the wanted ones are added back; ModifyStyle
    // adds after removing, so a bit in both sets ends up set.
    DWORD dwRemove = TCS_BOTTOM | TCS_VERTICAL | TCS_RIGHT | TCS_HOTTRACK | TCS_FIXEDWIDTH | TCS_MULTILINE;
    DWORD dwAdd = 0;
    switch (m_paintManager.m_nPosition)
    {
    case xtpTabPositionBottom: dwAdd |= TCS_BOTTOM; break;
    // Windows requires multiline together with vertical tabs, so both side positions add it
    // whatever m_bMultiRow says.
    case xtpTabPositionLeft: dwAdd |= TCS_VERTICAL | TCS_MULTILINE; break;
    // TCS_RIGHT has the same value as TCS_BOTTOM; only the vertical bit makes it mean the right
    // side.
    case xtpTabPositionRight: dwAdd |= TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE; break;
    default: break;
    }
    if (m_paintManager.m_bHotTracking)
        dwAdd |= TCS_HOTTRACK;
    if (m_paintManager.m_nLayout == 1)
        dwAdd |= TCS_FIXEDWIDTH;
    if (m_paintManager.m_bMultiRow)
        dwAdd |= TCS_MULTILINE;
    ModifyStyle(dwRemove, dwAdd);
    // The side and the number of tab rows change the page area, so the pages are fitted again
    // after the style.
    RecalcLayout();
    Invalidate();
}

CXTPTabManagerItem* CXTPTabControl::InsertItem(int nItem, LPCTSTR lpszCaption, HWND hWndControl, int nImage)
{
    // With 3 tabs, -1 or 8 becomes 3 and the new tab goes last.
    if (nItem < 0 || nItem > GetItemCount())
        nItem = GetItemCount();
    CXTPTabManagerItem* pItem = new CXTPTabManagerItem(this);
    pItem->m_strCaption = lpszCaption ? lpszCaption : "";
    pItem->m_hWnd = hWndControl;
    pItem->m_nImage = nImage;
    // The control owns the item; the returned pointer is valid until that tab is deleted.
    m_items.insert(m_items.begin() + nItem, std::unique_ptr<CXTPTabManagerItem>(pItem));
    if (m_hWnd != NULL)
    {
        TCITEM item = {};
        // A negative image means none, so the image field is left out of the mask and iImage is
        // not read.
        item.mask = TCIF_TEXT | (nImage >= 0 ? TCIF_IMAGE : 0);
        item.pszText = const_cast<LPTSTR>((LPCTSTR)pItem->m_strCaption);
        item.iImage = nImage;
        ::SendMessage(m_hWnd, TCM_INSERTITEM, (WPARAM)nItem, (LPARAM)&item);
    }
    ShowItemWindows();
    return pItem;
}

BOOL CXTPTabControl::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items.erase(m_items.begin() + nItem);
    if (m_hWnd != NULL)
        ::SendMessage(m_hWnd, TCM_DELETEITEM, (WPARAM)nItem, 0);
    ShowItemWindows();
    return TRUE;
}

void CXTPTabControl::DeleteAllItems()
{
    m_items.clear();
    if (m_hWnd != NULL)
        ::SendMessage(m_hWnd, TCM_DELETEALLITEMS, 0, 0);
}

CXTPTabManagerItem* CXTPTabControl::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[(size_t)nIndex].get() : nullptr;
}

int CXTPTabControl::GetCurSel() const
{
    if (m_hWnd == NULL)
        return -1;
    return (int)::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0);
}

CXTPTabManagerItem* CXTPTabControl::GetSelectedItem() const
{
    return GetItem(GetCurSel());
}

void CXTPTabControl::SetCurSel(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount() || m_hWnd == NULL)
        return;
    ::SendMessage(m_hWnd, TCM_SETCURSEL, (WPARAM)nIndex, 0);
    ShowItemWindows();
}

void CXTPTabControl::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    // A null or unlisted item gives -1, which SetCurSel ignores, so the selection stays.
    SetCurSel(FindIndex(pItem));
}

int CXTPTabControl::FindIndex(const CXTPTabManagerItem* pItem) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[(size_t)i].get() == pItem)
            return i;
    return -1;
}

int CXTPTabControl::HitTest(CPoint point) const
{
    if (m_hWnd == NULL)
        return -1;
    TCHITTESTINFO info = {};
    // The point is in client coordinates; the result is -1 when it is on no tab.
    info.pt = point;
    return (int)::SendMessage(m_hWnd, TCM_HITTEST, 0, (LPARAM)&info);
}

void CXTPTabControl::ShowNavigateButton(XTPTabNavigateButton nButton, BOOL bShow)
{
    // The enum value serves as an index into three flags, hence the range check. Only the flag is
    // stored; nothing is redrawn.
    if (nButton >= 0 && nButton < 3)
        m_bNavigateShown[nButton] = bShow ? TRUE : FALSE;
}

BOOL CXTPTabControl::IsNavigateButtonShown(XTPTabNavigateButton nButton) const
{
    return nButton >= 0 && nButton < 3 && m_bNavigateShown[nButton];
}

CRect CXTPTabControl::GetPageRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL)
        return rc;
    ::GetClientRect(m_hWnd, &rc);
    ::SendMessage(m_hWnd, TCM_ADJUSTRECT, FALSE, (LPARAM)&rc);
    // In a window smaller than its tabs the adjusted rectangle can turn inside out. Left 4 and
    // right -4 become 4 and 4, so pages get width 0 and not -8.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

void CXTPTabControl::RecalcLayout()
{
    if (m_hWnd == NULL)
        return;
    const CRect rc = GetPageRect();
    // Only direct children of the tab control are moved, because the rectangle is in its client
    // coordinates. A page with another parent is still shown and hidden, but not positioned.
    for (const auto& item : m_items)
        if (item->m_hWnd != NULL && ::IsWindow(item->m_hWnd) && ::GetParent(item->m_hWnd) == m_hWnd)
            ::SetWindowPos(item->m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    ShowItemWindows();
}

void CXTPTabControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CXTPTabControl::ShowItemWindows()
{
    // With no selection this is -1, which equals no index, so all pages are hidden.
    int nSel = GetCurSel();
    for (int i = 0; i < GetItemCount(); ++i)
    {
        HWND hWnd = m_items[(size_t)i]->m_hWnd;
        // SW_SHOWNA shows the page without activating it, so the switch does not take the
        // activation from another window.
        if (hWnd != NULL && ::IsWindow(hWnd))
            ::ShowWindow(hWnd, i == nSel ? SW_SHOWNA : SW_HIDE);
    }
}

BOOL CXTPTabControl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // MFC reflects the parent's notification to this control; by then the new tab is already the
    // selected one.
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
        ShowItemWindows();
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);   // the parent handles it too
}
