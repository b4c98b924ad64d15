/*
 * Runs the caption band of a docking pane container: it places the buttons, keeps their tool tips
 * in step, and turns mouse input into button clicks or a pane drag. A press on a button sets
 * m_nPressed; a press elsewhere sets m_bDragPending, which gives way to m_bDragging once the
 * cursor has moved far enough. From then on moves and the release go to the manager's docking
 * context. Mouse capture holds the sequence together, and losing it cancels whatever was under
 * way.
 */
#include "XTPDockingPaneCaptionWnd.h"

#include "XTPDockingPaneManager.h"

CXTPDockingPaneCaptionWnd::~CXTPDockingPaneCaptionWnd()
{
    if (m_tips.GetSafeHwnd() != NULL)
        m_tips.DestroyWindow();
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL CXTPDockingPaneCaptionWnd::Create(CWnd* pParent)
{
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, which is what toggles docking.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "",
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, 0);
}

CString CXTPDockingPaneCaptionWnd::GetTitle() const
{
    CXTPDockingPane* pPane = m_pContainer->GetSelected();
    return pPane != nullptr ? pPane->GetTitle() : CString();
}

void CXTPDockingPaneCaptionWnd::LayoutButtons()
{
    std::vector<UINT> ids;
    m_pContainer->GetCaptionButtons(ids);
    CRect rc;
    GetClientRect(&rc);
    CXTPDockingPanePaintManager* pPaint = m_pContainer->GetDockingPaneManager()->GetPaintManager();
    const int nSize = pPaint->m_nCaptionButtonSize;
    std::vector<CXTPDockingPaneCaptionButton> buttons;
    // Buttons go from right to left in the order of ids, and invisible ones take no room. With a
    // right edge of 200, size 16 and margins of 2 and 4, the first spans 180 to 196 and the second
    // 162 to 178.
    int x = rc.right - pPaint->m_nCaptionMargin[1];
    for (UINT nID : ids)
    {
        if (!m_pContainer->IsCaptionButtonVisible(nID))
            continue;
        CXTPDockingPaneCaptionButton button;
        button.m_nID = nID;
        const int top = rc.top + (rc.Height() - nSize) / 2;
        button.m_rc.SetRect(x - nSize, top, x, top + nSize);
        // Hot and pushed states are rebuilt from the stored IDs because the list is replaced as a
        // whole. Pointers from FindButton do not survive this method.
        button.m_bHot = nID == m_nHot;
        button.m_bPushed = nID == m_nPressed && button.m_rc.PtInRect(m_ptDown);
        x -= nSize + pPaint->m_nCaptionMargin[0];
        buttons.push_back(button);
    }
    m_buttons.swap(buttons);
    UpdateToolTips();
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneCaptionWnd::FindButton(UINT nID)
{
    for (auto& button : m_buttons)
        if (button.m_nID == nID)
            return &button;
    return nullptr;
}

UINT CXTPDockingPaneCaptionWnd::HitTestButton(CPoint pt) const
{
    for (const auto& button : m_buttons)
        if (button.m_rc.PtInRect(pt))
            return button.m_nID;
    return 0;
}

void CXTPDockingPaneCaptionWnd::UpdateToolTips()
{
    if (!m_pContainer->m_bShowToolTips || GetSafeHwnd() == NULL)
    {
        if (m_tips.GetSafeHwnd() != NULL)
            m_tips.DestroyWindow();
        return;
    }
    if (m_tips.GetSafeHwnd() == NULL &&
        !m_tips.CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                         CRect(0, 0, 0, 0), this, 0))
        return;
    // One tool per visible button.
    TOOLINFOA ti;
    // Index 0 is asked for each time because a deletion moves the rest down; a failed enumeration
    // ends the loop instead of spinning.
    while (m_tips.SendMessage(TTM_GETTOOLCOUNT) > 0)
    {
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        if (!m_tips.SendMessage(TTM_ENUMTOOLSA, 0, (LPARAM)&ti))
            break;
        m_tips.SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    for (const auto& button : m_buttons)
    {
        CString strTip = m_pContainer->GetCaptionButtonTip(button.m_nID);
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        // The tip control subclasses this window to see its mouse messages, so nothing has to
        // relay them.
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = m_hWnd;
        ti.uId = button.m_nID;
        ti.rect = button.m_rc;
        ti.lpszText = (LPSTR)(LPCSTR)strTip;
        m_tips.SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
    }
}

void CXTPDockingPaneCaptionWnd::SetHot(UINT nID)
{
    if (nID == m_nHot)
        return;
    m_nHot = nID;
    for (auto& button : m_buttons)
        button.m_bHot = button.m_nID == nID;
    Invalidate(FALSE);
}

void CXTPDockingPaneCaptionWnd::OnPaint()
{
    CXTPDockingPanePaintManager* pPaint = m_pContainer->GetDockingPaneManager()->GetPaintManager();
    CXTPDockingPanePaintManager::PaintWindow(this, [&](CDC* pDC, const CRect&) { pPaint->DrawCaption(pDC, this); });
}

void CXTPDockingPaneCaptionWnd::OnMouseMove(UINT nFlags, CPoint pt)
{
    CXTPDockingPane* pPane = m_pContainer->GetSelected();
    CXTPDockingPaneManager* pManager = m_pContainer->GetDockingPaneManager();
    if (m_nPressed != 0)
    {
        // A pressed button shows pushed only while the cursor is over it.
        if (CXTPDockingPaneCaptionButton* pButton = FindButton(m_nPressed))
        {
            const BOOL bIn = pButton->m_rc.PtInRect(pt);
            if (bIn != pButton->m_bPushed)
            {
                pButton->m_bPushed = bIn;
                Invalidate(FALSE);
            }
        }
        return;
    }
    CPoint ptScreen(pt);
    ClientToScreen(&ptScreen);
    if (m_bDragging)
    {
        pManager->GetDockingContext()->OnMove(ptScreen);
        return;
    }
    if (m_bDragPending && (nFlags & MK_LBUTTON) && pPane != nullptr)
    {
        // Small jitters do not start a drag: with a system value of 4, a move of 4 is still a
        // click and a move of 5 starts the drag.
        if (abs(pt.x - m_ptDown.x) > ::GetSystemMetrics(SM_CXDRAG) ||
            abs(pt.y - m_ptDown.y) > ::GetSystemMetrics(SM_CYDRAG))
        {
            // The pane leaves its place as the container's rectangle.
            CRect rc;
            CWnd* pDragged = pPane->IsFloating() ? pPane->GetFloatingFrame() : (CWnd*)m_pContainer;
            pDragged->GetWindowRect(&rc);
            CPoint ptStart(m_ptDown);
            ClientToScreen(&ptStart);
            m_bDragPending = FALSE;
            m_bDragging = TRUE;
            // The drag starts at the point of the press and OnMove then gets the present point, so
            // the rectangle makes up for the distance already covered.
            pManager->GetDockingContext()->StartDrag(pPane, rc, ptStart);
            pManager->GetDockingContext()->OnMove(ptScreen);
        }
        return;
    }
    SetHot(HitTestButton(pt));
    if (!m_bTracking)
    {
        // TME_LEAVE works once per request; WM_MOUSELEAVE clears m_bTracking so that the next move
        // asks again.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
}

void CXTPDockingPaneCaptionWnd::OnLButtonDown(CPoint pt)
{
    m_ptDown = pt;
    const UINT nID = HitTestButton(pt);
    // The capture keeps the moves and the release coming when the cursor leaves this narrow band.
    SetCapture();
    if (nID != 0)
    {
        m_nPressed = nID;
        if (CXTPDockingPaneCaptionButton* pButton = FindButton(nID))
            pButton->m_bPushed = TRUE;
        Invalidate(FALSE);
        return;
    }
    m_bDragPending = TRUE;
    if (CXTPDockingPane* pPane = m_pContainer->GetSelected())
        m_pContainer->GetDockingPaneManager()->SetActivePane(pPane);
}

void CXTPDockingPaneCaptionWnd::OnLButtonUp(CPoint pt)
{
    // The state is copied and cleared before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once and CancelDrag would otherwise abandon the drag that is about to
    // end.
    const UINT nPressed = m_nPressed;
    const BOOL bDragging = m_bDragging;
    m_nPressed = 0;
    m_bDragPending = FALSE;
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bDragging)
    {
        m_pContainer->GetDockingPaneManager()->GetDockingContext()->EndDrag();
        return;
    }
    if (nPressed == 0)
        return;
    for (auto& button : m_buttons)
        button.m_bPushed = FALSE;
    Invalidate(FALSE);
    // A release away from the pressed button drops the click.
    if (HitTestButton(pt) != nPressed)
        return;
    // The floating frame has the first word on its band's buttons.
    CXTPDockingPane* pPane = m_pContainer->GetSelected();
    if (pPane != nullptr && pPane->IsFloating() && pPane->GetMiniFrame() != nullptr &&
        pPane->GetMiniFrame()->OnCaptionButtonClick(nPressed))
        return;
    m_pContainer->OnCaptionButtonClick(nPressed);
}

void CXTPDockingPaneCaptionWnd::OnLButtonDblClk(CPoint pt)
{
    if (HitTestButton(pt) != 0)
        return;
    if (CXTPDockingPane* pPane = m_pContainer->GetSelected())
        m_pContainer->GetDockingPaneManager()->ToggleDocking(pPane);
}

void CXTPDockingPaneCaptionWnd::CancelDrag()
{
    const BOOL bDragging = m_bDragging;
    m_bDragging = m_bDragPending = FALSE;
    if (m_nPressed != 0)
    {
        m_nPressed = 0;
        for (auto& button : m_buttons)
            button.m_bPushed = FALSE;
        Invalidate(FALSE);
    }
    if (bDragging)
        m_pContainer->GetDockingPaneManager()->GetDockingContext()->CancelDrag();
}

LRESULT CXTPDockingPaneCaptionWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message)
    {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        LayoutButtons();
        Invalidate(FALSE);
        break;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, pt); return 0;
    case WM_MOUSELEAVE:
        m_bTracking = FALSE;
        SetHot(0);
        return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp(pt); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(pt); return 0;
    case WM_RBUTTONDOWN:
    {
        CPoint ptScreen(pt);
        ClientToScreen(&ptScreen);
        m_pContainer->OnCaptionRButtonDown(ptScreen);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && (m_bDragging || m_nPressed != 0))
        {
            // Cancelling first leaves nothing to do for the WM_CAPTURECHANGED that follows the
            // release.
            CancelDrag();
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return 0;
        }
        break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        // For WM_CAPTURECHANGED lParam is the window gaining the capture, so taking it again here
        // does not cancel. WM_CANCELMODE names no window and does.
        if ((HWND)lParam != m_hWnd)
            CancelDrag();
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
