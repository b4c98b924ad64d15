/*
 * Keeps a list of panes that share one window and shows the child window of the selected one,
 * below a caption and, with two or more panes, above a row of tabs. Changes to the list or the
 * selection end in Layout, as does WM_SIZE. Tab clicks go through HitTestTab to SelectPane and
 * then to the manager, which also carries out the caption buttons' commands. EnsureWindow makes
 * the window; until then the list works without it. The manager is found through the first pane,
 * so an empty container has none.
 */
#include "XTPDockingPaneTabbedContainer.h"

#include <algorithm>

#include "XTMemDC.h"
#include "XTPDockingPaneManager.h"

CXTPDockingPaneTabbedContainer::CXTPDockingPaneTabbedContainer(CXTPDockingPane* pPane) : m_pSelected(pPane)
{
    if (pPane != nullptr)
        m_panes.push_back(pPane);
}

CXTPDockingPaneTabbedContainer::~CXTPDockingPaneTabbedContainer()
{
    // The panes' windows are not the container's: they go back to the site first.
    CWnd* pSite = m_pSelected != nullptr ? m_pSelected->GetDockingPaneManager()->GetSite() : nullptr;
    if (GetSafeHwnd() != NULL)
    {
        // DestroyWindow takes child windows down with it, so a pane's child that is still parented
        // here has to leave before that.
        for (CXTPDockingPane* pPane : m_panes)
        {
            CWnd* pChild = pPane->GetChild();
            if (pChild != nullptr && pChild->GetSafeHwnd() != NULL && ::GetParent(pChild->m_hWnd) == m_hWnd)
            {
                pChild->ShowWindow(SW_HIDE);
                ::SetParent(pChild->m_hWnd, pSite != nullptr ? pSite->GetSafeHwnd() : NULL);
            }
        }
        // The caption is a child window of this one and is deleted while its parent still exists.
        m_pCaption.reset();
        DestroyWindow();
    }
}

CXTPDockingPaneManager* CXTPDockingPaneTabbedContainer::GetDockingPaneManager() const
{
    return m_panes.empty() ? nullptr : m_panes.front()->GetDockingPaneManager();
}

BOOL CXTPDockingPaneTabbedContainer::IsFloating() const
{
    return m_pSelected != nullptr && m_pSelected->IsFloating();
}

BOOL CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(UINT nID) const
{
    return nID == XTP_IDS_DOCKINGPANE_CLOSE || (nID == XTP_IDS_DOCKINGPANE_AUTOHIDE && !IsFloating());
}

void CXTPDockingPaneTabbedContainer::GetCaptionButtons(std::vector<UINT>& ids) const
{
    // Both ids are listed whatever the state; IsCaptionButtonVisible decides whether a button
    // applies.
    ids.push_back(XTP_IDS_DOCKINGPANE_CLOSE);
    ids.push_back(XTP_IDS_DOCKINGPANE_AUTOHIDE);
}

CString CXTPDockingPaneTabbedContainer::GetCaptionButtonTip(UINT nID) const
{
    // The program's string of the button id, else the kit's own text.
    CString strTip;
    if (strTip.LoadString(nID) && !strTip.IsEmpty())
        return strTip;
    switch (nID)
    {
    case XTP_IDS_DOCKINGPANE_CLOSE: return "Close";
    case XTP_IDS_DOCKINGPANE_AUTOHIDE: return "Auto Hide";
    default: return CString();
    }
}

BOOL CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(UINT nID)
{
    // A hidden button is refused as well, so auto-hide does nothing while the pane floats.
    if (m_pSelected == nullptr || !IsCaptionButtonVisible(nID))
        return FALSE;
    CXTPDockingPaneManager* pManager = m_pSelected->GetDockingPaneManager();
    if (nID == XTP_IDS_DOCKINGPANE_CLOSE)
        pManager->ClosePane(m_pSelected);
    else if (nID == XTP_IDS_DOCKINGPANE_AUTOHIDE)
        pManager->ToggleAutoHide(m_pSelected);
    else
        return FALSE;
    return TRUE;
}

void CXTPDockingPaneTabbedContainer::OnCaptionRButtonDown(CPoint ptScreen)
{
    if (m_pSelected != nullptr && m_pSelected->IsFloating() && m_pSelected->GetMiniFrame() != nullptr)
        m_pSelected->GetMiniFrame()->OnCaptionRButtonDown(ptScreen);
}

void CXTPDockingPaneTabbedContainer::AddPane(CXTPDockingPane* pPane)
{
    // A null or already listed pane is ignored, and the selection then stays where it was.
    if (pPane == nullptr || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end())
        return;
    m_panes.push_back(pPane);
    SelectPane(pPane);
}

void CXTPDockingPaneTabbedContainer::RemovePane(CXTPDockingPane* pPane)
{
    auto it = std::find(m_panes.begin(), m_panes.end(), pPane);
    if (it == m_panes.end())
        return;
    m_panes.erase(it);
    // m_pSelected must point into m_panes or be null, so it falls back to the first pane, or to
    // null once the list is empty.
    if (m_pSelected == pPane)
        m_pSelected = m_panes.empty() ? nullptr : m_panes.front();
    Layout();
}

void CXTPDockingPaneTabbedContainer::SelectPane(CXTPDockingPane* pPane)
{
    if (std::find(m_panes.begin(), m_panes.end(), pPane) == m_panes.end())
        return;
    m_pSelected = pPane;
    Layout();
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

// Creates the window if there is none, otherwise moves it under pParent when the parent differs. A
// new window is 0 by 0, and sizing it is left to the caller.
BOOL CXTPDockingPaneTabbedContainer::EnsureWindow(CWnd* pParent)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    if (GetSafeHwnd() == NULL)
    {
        if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "",
                      WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, 0))
            return FALSE;
        m_pCaption.reset(new CXTPDockingPaneCaptionWnd(this));
        // A caption that cannot be created is not fatal: Layout then gives its room to the
        // selected child.
        if (!m_pCaption->Create(this))
            m_pCaption.reset();
    }
    else if (::GetParent(m_hWnd) != pParent->m_hWnd)
    {
        ::SetParent(m_hWnd, pParent->m_hWnd);
    }
    return TRUE;
}

int CXTPDockingPaneTabbedContainer::GetFrameHeight() const
{
    CXTPDockingPaneManager* pManager = GetDockingPaneManager();
    if (pManager == nullptr)
        return 0;
    CXTPDockingPanePaintManager* pPaint = pManager->GetPaintManager();
    // With a caption of 20 and tabs of 22 pixels, one pane gives 20 and two panes give 42.
    return pPaint->GetCaptionHeight() + (GetPaneCount() > 1 ? pPaint->GetTabHeight() : 0);
}

CRect CXTPDockingPaneTabbedContainer::GetTabRect(int i) const
{
    if (GetPaneCount() < 2 || i < 0 || i >= GetPaneCount() || GetSafeHwnd() == NULL)
        return CRect();
    CRect rc;
    GetClientRect(&rc);
    const int nTab = GetDockingPaneManager()->GetPaintManager()->GetTabHeight();
    // The tabs share the width equally up to 120 pixels each: in 300 pixels two panes get 120 and
    // four get 75. The lower bound of 1 matters when there are more panes than pixels.
    const int nWidth = std::max(1, std::min(120, rc.Width() / GetPaneCount()));
    return CRect(rc.left + i * nWidth, rc.bottom - nTab, rc.left + (i + 1) * nWidth, rc.bottom);
}

int CXTPDockingPaneTabbedContainer::HitTestTab(CPoint pt) const
{
    // With a single pane GetTabRect returns an empty rect, so nothing is hit and the result is -1.
    for (int i = 0; i < GetPaneCount(); ++i)
        if (GetTabRect(i).PtInRect(pt))
            return i;
    return -1;
}

void CXTPDockingPaneTabbedContainer::Layout()
{
    if (GetSafeHwnd() == NULL || m_panes.empty())
        return;
    CRect rc;
    GetClientRect(&rc);
    CXTPDockingPanePaintManager* pPaint = GetDockingPaneManager()->GetPaintManager();
    if (m_pCaption && m_pCaption->GetSafeHwnd() != NULL)
    {
        m_pCaption->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), pPaint->GetCaptionHeight(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        m_pCaption->LayoutButtons();
        m_pCaption->Invalidate(FALSE);
        rc.top += pPaint->GetCaptionHeight();
    }
    if (GetPaneCount() > 1)
        rc.bottom -= pPaint->GetTabHeight();
    // The selected child gets what is left between caption and tabs: a client height of 100 less
    // 20 and 22 leaves 58, starting at y = 20. In a window lower than its frame the height is held
    // at 0.
    for (CXTPDockingPane* pPane : m_panes)
    {
        CWnd* pChild = pPane->GetChild();
        if (pChild == nullptr || pChild->GetSafeHwnd() == NULL)
            continue;
        if (pPane == m_pSelected)
        {
            if (::GetParent(pChild->m_hWnd) != m_hWnd)
                ::SetParent(pChild->m_hWnd, m_hWnd);
            pChild->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), std::max(0, (int)rc.Height()),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            pChild->ShowWindow(pPane->IsOpen() ? SW_SHOWNA : SW_HIDE);
        }
        else if (::GetParent(pChild->m_hWnd) == m_hWnd)
        {
            // Hidden but still parented here, ready to be selected again; a child that sits under
            // another parent is left alone.
            pChild->ShowWindow(SW_HIDE);
        }
    }
    Invalidate(FALSE);
}

void CXTPDockingPaneTabbedContainer::OnPaint()
{
    // BeginPaint and EndPaint run even for a single pane, since they validate the window; without
    // them WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (GetPaneCount() > 1)
    {
        CRect rc;
        GetClientRect(&rc);
        CRect rcTabs(rc.left, rc.bottom - GetDockingPaneManager()->GetPaintManager()->GetTabHeight(), rc.right,
                     rc.bottom);
        CXTMemDC dc(pDC, rcTabs, ::GetSysColor(COLOR_BTNFACE));
        GetDockingPaneManager()->GetPaintManager()->DrawTabs(&dc, this, rcTabs);
    }
    EndPaint(&ps);
}

LRESULT CXTPDockingPaneTabbedContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE: Layout(); break;
    case WM_LBUTTONDOWN:
    {
        // The casts to short keep the sign of the coordinates.
        const int i = HitTestTab(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        if (i >= 0)
        {
            // Selecting does not reorder m_panes, so i names the same pane in both calls.
            SelectPane(GetPaneAt(i));
            GetDockingPaneManager()->SetActivePane(GetPaneAt(i));
            return 0;
        }
        break;
    }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
