/*
 * Adds cell zooming, a bounded undo stack of pane layouts and a page lock to the base splitter.
 * The parent window, reached through IPageCells, supplies the page record, does the drawing and is
 * told of layout actions. A drag begins with a snapshot and suspended panes, and releasing the
 * button resumes them. While a cell is zoomed, new drags are ignored.
 */
#include "PageSplitWnd.h"

#include "PageCells.h"
#include "PageRecord.h"
#include "PaneFrame.h"
#include "PaneWnd.h"

IMPLEMENT_DYNCREATE(CPageSplitWnd, COVSplitWnd)

BEGIN_MESSAGE_MAP(CPageSplitWnd, COVSplitWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPageSplitWnd::CPageSplitWnd() : m_pZoomedCell(NULL), m_nUndoCount(0)
{
    ::SetRectEmpty(&m_rcZoomSaved);
}

CPageSplitWnd::~CPageSplitWnd()
{
    ClearUndo();
}

IPageCells* CPageSplitWnd::GetPageCells() const
{
    return m_hWnd != NULL ? dynamic_cast<IPageCells*>(GetParent()) : NULL;
}

BOOL CPageSplitWnd::IsPageEditable() const
{
    IPageCells* pCells = GetPageCells();
    CPageRecord* pPage = pCells != NULL ? pCells->GetPageRecord() : NULL;
    // A page that cannot be found counts as locked.
    return pPage != NULL && pPage->m_nLocked == 0;
}

void CPageSplitWnd::Zoom(CWnd* pCell, BOOL bOn)
{
    if (bOn)
    {
        if (pCell == NULL || FindPane(pCell) < 0)
            return;
        m_pZoomedCell = pCell;
        CRect rc;
        pCell->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Saved in client coordinates before rc is reused for the client area; unzooming places
        // the cell back from this rectangle.
        m_rcZoomSaved = rc;
        GetClientRect(&rc);
        rc.DeflateRect(m_nBorderWidth, m_nBorderWidth);
        pCell->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        for (int i = 0; i < m_nCount; ++i)
            if (m_pPanes[i] != pCell)
                m_pPanes[i]->ShowWindow(SW_HIDE);
        return;
    }
    if (m_pZoomedCell == NULL)
        return;
    const RECT& rc = m_rcZoomSaved;
    m_pZoomedCell->SetWindowPos(NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < m_nCount; ++i)
        if (m_pPanes[i] != m_pZoomedCell)
            m_pPanes[i]->ShowWindow(SW_SHOW);
    m_pZoomedCell = NULL;
    ::SetRectEmpty(&m_rcZoomSaved);
}

void CPageSplitWnd::PushUndoSnapshot()
{
    // At the limit the oldest snapshot is deleted, so the stack never grows past MaxUndo.
    if (m_nUndoCount >= MaxUndo)
    {
        delete static_cast<Snapshot*>(m_undo[0]);
        m_undo.RemoveAt(0);
        --m_nUndoCount;
    }
    // Undo lowers the count but leaves its snapshot in the array. These leftovers are freed here
    // so that the new one lands at index m_nUndoCount: with three snapshots and one undo, index 2
    // is deleted and then filled again.
    while (m_undo.GetSize() > m_nUndoCount)
    {
        delete static_cast<Snapshot*>(m_undo[m_undo.GetSize() - 1]);
        m_undo.RemoveAt(m_undo.GetSize() - 1);
    }
    Snapshot* pShot = new Snapshot;
    for (int i = 0; i < MaxPanes; ++i)
    {
        pShot->pWnds[i] = m_pPanes[i];
        pShot->rects[i] = m_rcPanes[i];
    }
    m_undo.Add(pShot);
    ++m_nUndoCount;
}

void CPageSplitWnd::Undo()
{
    if (m_nUndoCount == 0)
        return;
    const Snapshot* pShot = static_cast<Snapshot*>(m_undo[m_nUndoCount - 1]);
    for (int i = 0; i < m_nCount; ++i)
    {
        // Only the first m_nCount slots are restored, although a snapshot records all MaxPanes of
        // them; the number of panes does not change.
        m_pPanes[i] = pShot->pWnds[i];
        m_rcPanes[i] = pShot->rects[i];
        PlacePane(i);
    }
    --m_nUndoCount;
    ResortPanes();
    Invalidate();
    OnAction(OVSPLIT_MERGED);
}

void CPageSplitWnd::ClearUndo()
{
    // Runs over the array size and not m_nUndoCount, because snapshots already undone are still
    // owned by the array.
    for (INT_PTR i = 0; i < m_undo.GetSize(); ++i)
        delete static_cast<Snapshot*>(m_undo[i]);
    m_undo.RemoveAll();
    m_nUndoCount = 0;
}

void CPageSplitWnd::SuspendPanes(BOOL bSuspend)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(m_pPanes[i]);
        CPaneWnd* pPane = pFrame != NULL ? pFrame->GetPane() : NULL;
        if (pPane != NULL && pPane->m_hWnd != NULL)
            pPane->SuspendRedraw(bSuspend);
    }
}

void CPageSplitWnd::OnAction(int nAction)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->OnSplitAction(nAction);
}

void CPageSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd* pWnd, const CRect& rect)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->DrawPaneBorder(pDC, pWnd, rect);
}

BOOL CPageSplitWnd::OnEraseBkgnd(CDC* pDC)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->EraseSplitBackground(pDC);
    return TRUE;
}

void CPageSplitWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_pZoomedCell == NULL)
    {
        COVSplitWnd::OnSize(nType, cx, cy);
        return;
    }
    // While zoomed, the splitter's own layout code is bypassed and only the zoomed cell follows
    // the window. At 400 by 300 with a border width of 2 it gets 396 by 296 at (2, 2).
    CWnd::OnSize(nType, cx, cy);
    CRect rc(0, 0, cx, cy);
    rc.DeflateRect(m_nBorderWidth, m_nBorderWidth);
    m_pZoomedCell->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    OnAction(OVSPLIT_RESIZED);
}

void CPageSplitWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pZoomedCell != NULL || !IsPageEditable())
        return;
    COVSplitWnd::OnMouseMove(nFlags, point);
}

void CPageSplitWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pZoomedCell != NULL || !IsPageEditable())
        return;
    // Pressing a bar changes no cell yet: the snapshot holds the layout before the drag.
    COVSplitWnd::OnLButtonDown(nFlags, point);
    // A press that starts no drag must not add an undo step.
    if (GetTrackingState() == 0)
        return;
    PushUndoSnapshot();
    SuspendPanes(GetTrackingState());
}

void CPageSplitWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsPageEditable())
        return;
    // Matches the suspension made in OnLButtonDown and runs before the base class handles the
    // release, while the tracking state still tells whether a drag is under way.
    if (GetTrackingState() != 0)
        SuspendPanes(FALSE);
    COVSplitWnd::OnLButtonUp(nFlags, point);
}
