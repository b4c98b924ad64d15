/*
 * Adds a highlighted row under the mouse and row tooltips to the column grid. Mouse moves,
 * WM_MOUSELEAVE and a periodic timer feed SetHotRow, which stores the row and has OnHotRowChanged
 * redraw the old and the new one; -1 means no row. Tooltips use TipBase plus the row number as
 * their ID, and the text is fetched when the tip asks for it. Wheel messages go to the parent.
 */
#include "TickHoverGridWnd.h"

BEGIN_MESSAGE_MAP(CTickHoverGridWnd, CColumnGridWnd)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CTickHoverGridWnd::CTickHoverGridWnd() : m_nHotRow(-1), m_bTracking(FALSE), m_bHoverTimer(FALSE)
{
}

CTickHoverGridWnd::~CTickHoverGridWnd()
{
}

BOOL CTickHoverGridWnd::CreateHoverGrid(CWnd* pParent, RECT rect, UINT nID)
{
    if (!CColumnGridWnd::Create(pParent, rect, nID))
        return FALSE;
    // Tooltips and the timer both need a window handle, so they come after a successful Create.
    EnableToolTips(TRUE);
    SetHoverTimer(TRUE);
    return TRUE;
}

void CTickHoverGridWnd::SetHoverTimer(BOOL bOn)
{
    if (!::IsWindow(m_hWnd))
        return;
    // SetTimer returns 0 on failure, so the flag is set only when a timer really runs.
    if (bOn)
        m_bHoverTimer = SetTimer(HoverTimer, HoverPeriod, NULL) != 0;
    else
    {
        KillTimer(HoverTimer);
        m_bHoverTimer = FALSE;
    }
}

void CTickHoverGridWnd::OnHotRowChanged(int nOld, int nNew)
{
    if (nOld >= 0)
        RedrawRow(nOld, TRUE);
    if (nNew >= 0)
        RedrawRow(nNew, TRUE);
}

void CTickHoverGridWnd::SetHotRow(int nRow)
{
    if (nRow == m_nHotRow)
        return;
    const int nOld = m_nHotRow;
    // Stored before the notification, so that when the old row is redrawn it no longer counts as
    // hot.
    m_nHotRow = nRow;
    OnHotRowChanged(nOld, nRow);
}

void CTickHoverGridWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
    {
        // Windows reports a leave once per request, so tracking is requested again on the first
        // move after OnMouseLeave clears the flag.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = _TrackMouseEvent(&tme);
    }
    CColumnGridWnd::OnMouseMove(nFlags, point);
    SetHotRow(HitTestHotRow(point));
}

int CTickHoverGridWnd::HitTestHotRow(CPoint point)
{
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    // The header and the rows beyond the filled ones count as no row, which clears the highlight.
    if (PtInHeader(point.x, point.y) || !HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell) ||
        nRow >= GetFilledRowCount())
        return -1;
    return nRow;
}

LRESULT CTickHoverGridWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    SetHotRow(-1);
    return 0;
}

BOOL CTickHoverGridWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // The parent scrolls the rows.
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, (WORD)zDelta), MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

void CTickHoverGridWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != HoverTimer)
    {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nHotRow < 0)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // Drops a highlight still set when the cursor is over another window, even if no leave message
    // has cleared it.
    if (::WindowFromPoint(pt) != m_hWnd)
        SetHotRow(-1);
}

void CTickHoverGridWnd::OnDestroy()
{
    // The window handle is still valid during WM_DESTROY, so the timer can be killed here before
    // the base class finishes.
    SetHoverTimer(FALSE);
    m_nHotRow = -1;
    ForgetPaintedText();
    CColumnGridWnd::OnDestroy();
}

INT_PTR CTickHoverGridWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CTickHoverGridWnd* pThis = const_cast<CTickHoverGridWnd*>(this);
    int nRow = -1, nColumn = -1;
    RECT rc;
    // GetRowRect replaces the cell's rectangle with the row's, so the tip stays up while the mouse
    // moves between columns of one row.
    if (pThis->PtInHeader(point.x, point.y) || !pThis->HitTestCell(point.x, point.y, &nRow, &nColumn, &rc) ||
        nRow < 0 || nRow >= GetFilledRowCount() || !pThis->GetRowRect(nRow, &rc) || pTI == NULL)
        return -1;
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)(TipBase + nRow);
    pTI->rect = rc;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return TipBase + nRow;
}

BOOL CTickHoverGridWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Takes TipBase off again to get the row, undoing OnToolHitTest. Smaller IDs are not row tips
    // and are left to other handlers, and an empty row text also returns FALSE.
    if (pNMHDR == NULL || pNMHDR->idFrom < (UINT_PTR)TipBase)
        return FALSE;
    const CString strTip = GetRowTip((int)(pNMHDR->idFrom - TipBase));
    if (strTip.IsEmpty())
        return FALSE;
    SetTipText(pNMHDR, strTip);
    return TRUE;
}
