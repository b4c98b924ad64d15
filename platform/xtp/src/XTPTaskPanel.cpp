// The kit's task panel: groups of link items, drawn by the panel.
#include "XTPTaskPanel.h"

IMPLEMENT_DYNAMIC(CXTPTaskPanel, CWnd)

CXTPTaskPanelGroup::~CXTPTaskPanelGroup()
{
    // The group owns its items, so pointers returned by AddLinkItem end with the group.
    for (CXTPTaskPanelItem* p : m_items)
        delete p;
}

CXTPTaskPanelItem* CXTPTaskPanelGroup::AddLinkItem(UINT nID, LPCTSTR pszCaption)
{
    CXTPTaskPanelItem* p = new CXTPTaskPanelItem(xtpTaskItemTypeLink, nID, this);
    p->SetCaption(pszCaption);
    m_items.push_back(p);
    return p;
}

CXTPTaskPanel::CXTPTaskPanel() {}

CXTPTaskPanel::~CXTPTaskPanel()
{
    RemoveAll();
}

BOOL CXTPTaskPanel::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    // The class has no background brush because Paint fills the whole client area. With CS_DBLCLKS
    // the second press of a double click arrives as WM_LBUTTONDBLCLK, which WindowProc does not
    // record, so a double click activates an item once.
    return CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", dwStyle | WS_CHILD,
                          rect, pParent, nID);
}

CXTPTaskPanelGroup* CXTPTaskPanel::AddGroup(UINT nID, LPCTSTR pszCaption)
{
    CXTPTaskPanelGroup* p = new CXTPTaskPanelGroup(nID);
    p->SetCaption(pszCaption);
    m_groups.push_back(p);
    if (GetSafeHwnd() != NULL)
        Invalidate();
    return p;
}

void CXTPTaskPanel::RemoveAll()
{
    // The pressed item may belong to a group deleted below, so the pointer is dropped first.
    m_pPressed = NULL;
    for (CXTPTaskPanelGroup* p : m_groups)
        delete p;
    m_groups.clear();
}

CXTPTaskPanelItem* CXTPTaskPanel::FindItem(UINT nID) const
{
    for (CXTPTaskPanelGroup* g : m_groups) {
        // Groups are items too and share the ID search. A group is tested before its own items,
        // and the first match in display order wins.
        if (g->GetID() == nID)
            return g;
        for (int i = 0; i < g->GetItemCount(); ++i)
            if (g->GetItem(i)->GetID() == nID)
                return g->GetItem(i);
    }
    return NULL;
}

CRect CXTPTaskPanel::GetItemRect(const CXTPTaskPanelItem* pItem) const
{
    CRect rcClient;
    if (GetSafeHwnd() != NULL)
        ::GetClientRect(m_hWnd, &rcClient);
    // The layout is not stored but walked from the top on each call, and HitTest and Paint both
    // use it, so clicks match the drawing. The first item of an expanded first group starts at
    // Margin + CaptionHeight + 4.
    int y = Margin;
    for (CXTPTaskPanelGroup* g : m_groups) {
        if (g == pItem)
            return CRect(Margin, y, rcClient.right - Margin, y + CaptionHeight);
        y += CaptionHeight;
        // Items of a collapsed group take no height and are not compared, so asking for one ends
        // in the empty rectangle. An expanded group without items still adds 8.
        if (g->IsExpanded()) {
            y += 4;
            for (int i = 0; i < g->GetItemCount(); ++i) {
                if (g->GetItem(i) == pItem)
                    return CRect(Margin + 8, y, rcClient.right - Margin - 4, y + ItemHeight);
                y += ItemHeight;
            }
            y += 4;
        }
        y += Gap;
    }
    return CRect(0, 0, 0, 0);
}

CXTPTaskPanelItem* CXTPTaskPanel::HitTest(CPoint pt) const
{
    for (CXTPTaskPanelGroup* g : m_groups) {
        if (GetItemRect(g).PtInRect(pt))
            return g;
        if (g->IsExpanded())
            for (int i = 0; i < g->GetItemCount(); ++i)
                if (GetItemRect(g->GetItem(i)).PtInRect(pt))
                    return g->GetItem(i);
    }
    return NULL;
}

LRESULT CXTPTaskPanel::ClickItem(CXTPTaskPanelItem* pItem)
{
    // Groups are refused here; their click is handled in OnItemReleased.
    if (pItem == NULL || pItem->GetType() != CXTPTaskPanelItem::xtpTaskItemTypeLink)
        return 0;
    pItem->GetItemGroup()->SetSelectedItem(pItem);
    if (GetSafeHwnd() != NULL)
        Invalidate();
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // The send comes last: neither this method nor its callers OnItemReleased and WindowProc use
    // pItem afterwards, so the handler may rebuild the panel. The handler's result is passed back.
    return pOwner != NULL ? pOwner->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, (LPARAM)pItem) : 0;
}

void CXTPTaskPanel::OnItemReleased(CXTPTaskPanelItem* pItem)
{
    if (pItem->GetType() == CXTPTaskPanelItem::xtpTaskItemTypeLink) {
        ClickItem(pItem);
        return;
    }
    // The cast relies on every item that is not a link being a group; a new item type needs its
    // own branch before this line.
    CXTPTaskPanelGroup* g = static_cast<CXTPTaskPanelGroup*>(pItem);
    g->SetExpanded(!g->IsExpanded());
    Invalidate();
}

LRESULT CXTPTaskPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        Paint(pDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(CDC::FromHandle((HDC)wParam));
        return 0;
    case WM_ERASEBKGND:
        // Reported as erased because Paint covers the background itself, which avoids flicker.
        return 1;
    case WM_LBUTTONDOWN:
        // The casts to short keep coordinates negative when the mouse is left of or above the
        // client area.
        m_pPressed = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP: {
        CXTPTaskPanelItem* p = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        CXTPTaskPanelItem* pPressed = m_pPressed;
        // Cleared before the click is handled, as the handler may delete the item.
        m_pPressed = NULL;
        // A click counts only when press and release hit the same item; dragging off it cancels.
        if (p != NULL && p == pPressed)
            OnItemReleased(p);
        return 0;
    }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CXTPTaskPanel::Paint(CDC* pDC)
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    HDC hdc = pDC->GetSafeHdc();
    HBRUSH hBack = ::CreateSolidBrush(RGB(214, 223, 247));
    ::FillRect(hdc, &rc, hBack);
    ::DeleteObject(hBack);
    // The panel draws with its parent's font; if the parent reports none, the font already in the
    // device context is used.
    HFONT hFont = (HFONT)::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0);
    HGDIOBJ hOld = hFont != NULL ? ::SelectObject(hdc, hFont) : NULL;
    ::SetBkMode(hdc, TRANSPARENT);
    HBRUSH hCaption = ::CreateSolidBrush(RGB(33, 93, 198));
    HBRUSH hBody = ::CreateSolidBrush(RGB(239, 243, 255));
    HBRUSH hSel = ::CreateSolidBrush(RGB(255, 238, 194));
    for (CXTPTaskPanelGroup* g : m_groups) {
        CRect rcCap = GetItemRect(g);
        ::FillRect(hdc, &rcCap, hCaption);
        ::SetTextColor(hdc, RGB(255, 255, 255));
        CRect rcText = rcCap;
        rcText.DeflateRect(6, 0);
        ::DrawTextA(hdc, g->GetCaption(), -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
        ::DrawTextA(hdc, g->IsExpanded() ? "^" : "v", -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        // Without items the index below would be -1, so an empty group is skipped like a collapsed
        // one and only its caption is drawn.
        if (!g->IsExpanded() || g->GetItemCount() == 0)
            continue;
        // The 4 added below the last item matches the space GetItemRect leaves there, so the body
        // ends where the gap to the next group begins.
        CRect rcBody(rcCap.left, rcCap.bottom, rcCap.right, GetItemRect(g->GetItem(g->GetItemCount() - 1)).bottom + 4);
        ::FillRect(hdc, &rcBody, hBody);
        for (int i = 0; i < g->GetItemCount(); ++i) {
            CXTPTaskPanelItem* p = g->GetItem(i);
            CRect rcItem = GetItemRect(p);
            if (p == g->GetSelectedItem())
                ::FillRect(hdc, &rcItem, hSel);
            ::SetTextColor(hdc, RGB(33, 93, 198));
            // Narrowed only after the fill, so the selection colour covers the full item while the
            // text keeps a margin.
            rcItem.DeflateRect(4, 0);
            ::DrawTextA(hdc, p->GetCaption(), -1, &rcItem, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
        }
    }
    ::DeleteObject(hCaption);
    ::DeleteObject(hBody);
    ::DeleteObject(hSel);
    // The caller's font goes back only if one was replaced above.
    if (hOld != NULL)
        ::SelectObject(hdc, hOld);
}
