/*
 * Serves as the floating frame round a bar and replaces the resizing and closing of MFC's mini
 * dock frame. A press on a sizing border starts tracking: the mouse is captured and an inverted
 * outline on the desktop follows it, while the window keeps its size. On release EndTrack hands
 * the new size to the bar and lets the layout apply it. The outline is erased by drawing it a
 * second time, so each way out of tracking has to go through DrawTrackRect with bRemove set.
 */
#include "OvDockFrame.h"

#include "FrameDialogBars.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COvDockFrame, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(COvDockFrame, CMiniDockFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The 8x8 checker pattern of the halftone brush.
HBRUSH CreateHalftoneBrush()
{
    WORD pattern[8];
    // Even rows hold 0x5555 and odd rows the same shifted by one, 0xAAAA, which makes the checker.
    // CreateBitmap wants rows aligned to a WORD, so each 8-pixel row takes a whole one.
    for (int i = 0; i < 8; ++i)
        pattern[i] = (WORD)(0x5555 << (i & 1));
    HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
    if (hBitmap == NULL)
        return NULL;
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once.
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    ::DeleteObject(hBitmap);
    return hBrush;
}

// Inverts the border of the rectangle (thickness size) with the brush.
void InvertBorder(HDC hDC, const CRect& rc, CSize size, HBRUSH hBrush)
{
    // A size of 0 draws nothing; DrawTrackRect relies on this when it only removes the old
    // outline.
    if (rc.IsRectEmpty() || size.cx <= 0 || size.cy <= 0)
        return;
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    const int w = rc.Width(), h = rc.Height();
    const int cx = std::min<int>(size.cx, w), cy = std::min<int>(size.cy, h);
    ::PatBlt(hDC, rc.left, rc.top, w, cy, PATINVERT);
    // The side strips leave out the corners, because a pixel inverted twice returns to its old
    // colour. For a height of 60 and a thickness of 3 they start at row 3 and are 54 high.
    if (h > 2 * cy)
    {
        ::PatBlt(hDC, rc.left, rc.top + cy, cx, h - 2 * cy, PATINVERT);
        ::PatBlt(hDC, rc.right - cx, rc.top + cy, cx, h - 2 * cy, PATINVERT);
    }
    if (h > cy)
        ::PatBlt(hDC, rc.left, rc.bottom - cy, w, cy, PATINVERT);
    ::SelectObject(hDC, hOld);
}

} // namespace

COvDockFrame::COvDockFrame()
    : m_bTracking(FALSE), m_nTrackHit(-1), m_rcContent(0, 0, 0, 0), m_rcFrame(0, 0, 0, 0), m_pFloatBar(NULL),
      m_rcLast(0, 0, 0, 0), m_sizeLast(0, 0), m_bDrawn(FALSE), m_ptStart(0, 0)
{
}

COvDockFrame::~COvDockFrame()
{
}

void COvDockFrame::OnDestroy()
{
    // If the frame is destroyed during a drag, the outline would stay on the desktop and the mouse
    // would remain captured.
    if (m_bTracking)
    {
        DrawTrackRect(TRUE, m_rcFrame);
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    // The bar may already belong to another dock frame, so its pointer is cleared only if it still
    // names this one.
    if (m_pFloatBar != NULL && m_pFloatBar->m_pDockFrame == this)
        m_pFloatBar->m_pDockFrame = NULL;
    m_pFloatBar = NULL;
    CMiniDockFrameWnd::OnDestroy();
}

void COvDockFrame::OnClose()
{
    // hidden, never destroyed: the next item shows the same frame again
    if (m_pFloatBar != NULL)
        m_pFloatBar->SaveState();
    CFrameWnd* pSite = m_pBar != NULL ? m_pBar->GetDockingFrame() : NULL;
    // Hiding through the docking frame keeps that frame's layout in step. Without such a frame,
    // just this window is hidden.
    if (pSite != NULL && pSite != this && m_pBar->m_hWnd != NULL)
        pSite->ShowControlBar(m_pBar, FALSE, FALSE);
    else
        ShowWindow(SW_HIDE);
}

LRESULT COvDockFrame::OnNcHitTest(CPoint)
{
    // Passes over the mini frame's own hit test, so the codes that reach OnNcLButtonDown are those
    // of the default window procedure.
    return Default();
}

void COvDockFrame::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The eight border and corner codes are consecutive, from HTLEFT to HTBOTTOMRIGHT; other hits
    // such as the caption go to the base class.
    if (nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT)
    {
        BeginTrack((int)nHitTest, point);
        return;
    }
    CMiniDockFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void COvDockFrame::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void COvDockFrame::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking)
        Track(point);
    else
        CMiniDockFrameWnd::OnMouseMove(nFlags, point);
}

void COvDockFrame::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTracking)
        EndTrack();
    else
        CMiniDockFrameWnd::OnLButtonUp(nFlags, point);
}

void COvDockFrame::BeginTrack(int nHit, CPoint ptScreen)
{
    SetCapture();
    // Forgets the outline of an earlier drag, so that the first DrawTrackRect has nothing to
    // erase.
    m_rcLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDrawn = FALSE;
    m_bTracking = TRUE;
    m_nTrackHit = nHit;
    m_ptStart = ptScreen;
    GetWindowRect(&m_rcFrame);
    // Two rectangles are tracked: m_rcFrame is the outer window and m_rcContent the bar's floating
    // size from the same corner. Both move by the same amounts, so the difference between them,
    // borders and caption, stays constant.
    m_rcContent = m_rcFrame;
    if (m_pFloatBar != NULL)
    {
        const CSize size = m_pFloatBar->GetFloatSize();
        m_rcContent.right = m_rcContent.left + size.cx;
        m_rcContent.bottom = m_rcContent.top + size.cy;
    }
    DrawTrackRect(FALSE, m_rcFrame);
}

void COvDockFrame::Track(CPoint ptClient)
{
    CPoint pt = ptClient;
    ClientToScreen(&pt);
    const int dx = pt.x - m_ptStart.x, dy = pt.y - m_ptStart.y;
    const int W = m_rcContent.Width(), H = m_rcContent.Height();
    // Each limit keeps the content from going below its minimum. With a minimum of 100 and W at
    // 150, pulling the right border by -80 is held at -50.
    const int dxRight = std::max(dx, kMinContentCx - W);
    const int dxLeft = std::min(dx, W - kMinContentCx);
    const int dyBottom = std::max(dy, kMinContentCy - H);
    const int dyTop = std::min(dy, H - kMinContentCy);
    BOOL bLeft = FALSE, bRight = FALSE, bTop = FALSE, bBottom = FALSE;
    switch (m_nTrackHit)
    {
    case HTLEFT: bLeft = TRUE; break;
    case HTRIGHT: bRight = TRUE; break;
    case HTTOP: bTop = TRUE; break;
    case HTTOPLEFT: bLeft = bTop = TRUE; break;
    case HTTOPRIGHT: bRight = bTop = TRUE; break;
    case HTBOTTOM: bBottom = TRUE; break;
    case HTBOTTOMLEFT: bLeft = bBottom = TRUE; break;
    case HTBOTTOMRIGHT: bRight = bBottom = TRUE; break;
    default: return;
    }
    int nAppliedX = dx, nAppliedY = dy;
    if (bLeft)
    {
        m_rcContent.left += dxLeft;
        m_rcFrame.left += dxLeft;
        nAppliedX = dxLeft;
    }
    else if (bRight)
    {
        m_rcContent.right += dxRight;
        m_rcFrame.right += dxRight;
        nAppliedX = dxRight;
    }
    if (bTop)
    {
        m_rcContent.top += dyTop;
        m_rcFrame.top += dyTop;
        nAppliedY = dyTop;
    }
    else if (bBottom)
    {
        m_rcContent.bottom += dyBottom;
        m_rcFrame.bottom += dyBottom;
        nAppliedY = dyBottom;
    }
    // The start point advances only by what was applied. If a drag from 500 to 420 is held at -50,
    // the start becomes 450, and the border moves out again only once the mouse has come back past
    // 450.
    m_ptStart.Offset(nAppliedX, nAppliedY);
    DrawTrackRect(FALSE, m_rcFrame);
}

void COvDockFrame::EndTrack()
{
    // The outline is removed before the window moves or repaints; inverting over changed pixels
    // would leave traces.
    DrawTrackRect(TRUE, m_rcFrame);
    m_bTracking = FALSE;
    // The bar has to know its new size before RecalcLayout, which sizes the frame from it.
    // SetWindowPos only moves the corner, as needed after a drag on the left or top border.
    if (m_pFloatBar != NULL)
        m_pFloatBar->SetFloatSize(m_rcContent.Width(), m_rcContent.Height());
    SetWindowPos(NULL, m_rcFrame.left, m_rcFrame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    RecalcLayout();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void COvDockFrame::DrawTrackRect(BOOL bRemove, const CRect& rc)
{
    const CSize size = bRemove ? CSize(0, 0)
                               : CSize(std::max(0, ::GetSystemMetrics(SM_CXFRAME) - 1),
                                       std::max(0, ::GetSystemMetrics(SM_CYFRAME) - 1));
    HWND hDesktop = ::GetDesktopWindow();
    // DCX_LOCKWINDOWUPDATE allows drawing even while window updates are locked; if this DC is
    // refused, an ordinary desktop DC is used.
    HDC hDC = ::GetDCEx(hDesktop, NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hDC == NULL)
        hDC = ::GetDC(hDesktop);
    if (hDC != NULL)
    {
        // The brush is made anew for each call, but its pattern is the same each time, so a second
        // inversion cancels the first exactly.
        HBRUSH hHalftone = CreateHalftoneBrush();
        // the last rectangle drawn goes (inverting again erases it), then the new one comes
        if (m_bDrawn)
            InvertBorder(hDC, m_rcLast, m_sizeLast, hHalftone != NULL ? hHalftone : (HBRUSH)::GetStockObject(WHITE_BRUSH));
        InvertBorder(hDC, rc, size, hHalftone != NULL ? hHalftone : (HBRUSH)::GetStockObject(WHITE_BRUSH));
        if (hHalftone != NULL)
            ::DeleteObject(hHalftone);
        ::ReleaseDC(hDesktop, hDC);
    }
    m_rcLast = rc;
    // After a removal the stored size is 0, so a further call has nothing left to erase even
    // though m_bDrawn is TRUE.
    m_sizeLast = size;
    m_bDrawn = TRUE;
}
