// CScrollView: a view that scrolls its logical size, or scales it to fit the window.
#include "afxwin.h"
#include "afxpriv.h"
#include <climits>

// Scrolls a document larger than its window, or stretches it over the client area when the mode is
// MM_SCALETOFIT. SetScrollSizes turns logical sizes into the device sizes m_totalDev, m_pageDev
// and m_lineDev, and UpdateBars derives from them which bars show and their ranges. The position
// itself is stored in the scroll bars, not in a member; OnPrepareDC turns it into the viewport
// origin for drawing. Bar messages and the wheel are reduced to a displacement and meet in
// OnScrollBy, which clamps it, while absolute moves go through ScrollToDevicePosition.
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = { 0, 0 };

#define AFX_MM_NONE 0

CScrollView::CScrollView()
    : m_nMapMode(AFX_MM_NONE), m_bCenter(FALSE), m_bInsideUpdate(FALSE)
{
}

CScrollView::~CScrollView()
{
}

// Logical to device units on the screen with the given mapping mode (sizes are made positive)
static void AfxLogToDev(int nMapMode, SIZE* pSize, int nCount)
{
    HDC hDC = ::GetDC(NULL);
    ::SetMapMode(hDC, nMapMode);
    for (int i = 0; i < nCount; i++)
    {
        // Converting two points and subtracting cancels any origin. The result keeps its sign, so
        // positive heights come out negative in modes whose y axis points up, and SetScrollSizes
        // applies abs.
        POINT pt[2] = { { 0, 0 }, { pSize[i].cx, pSize[i].cy } };
        ::LPtoDP(hDC, pt, 2);
        pSize[i].cx = pt[1].x - pt[0].x;
        pSize[i].cy = pt[1].y - pt[0].y;
    }
    ::ReleaseDC(NULL, hDC);
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;

    SIZE sizes[3] = { sizeTotal, sizePage, sizeLine };
    AfxLogToDev(m_nMapMode, sizes, 3);
    m_totalDev = CSize(std::abs((int)sizes[0].cx), std::abs((int)sizes[0].cy));
    m_pageDev = CSize(std::abs((int)sizes[1].cx), std::abs((int)sizes[1].cy));
    m_lineDev = CSize(std::abs((int)sizes[2].cx), std::abs((int)sizes[2].cy));

    // defaults: a page is a tenth of the document, a line a tenth of a page
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    // A total of 1000 with neither size given yields a page of 100 and a line of 10; the page must
    // be settled first because the line comes from it.
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;

    if (m_hWnd != NULL)
    {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_totalLog = sizeTotal;
    m_nMapMode = MM_SCALETOFIT;
    if (m_hWnd != NULL)
    {
        if (GetStyle() & (WS_HSCROLL | WS_VSCROLL))
        {
            SetScrollPos(SB_HORZ, 0);
            SetScrollPos(SB_VERT, 0);
            // Hiding the bars enlarges the client area, so it is measured only after this call.
            // The resulting WM_SIZE comes back through OnSize, where the bars are already gone and
            // this block is skipped.
            EnableScrollBarCtrl(SB_BOTH, FALSE);
        }
        CRect rect;
        GetClientRect(&rect);
        m_totalDev = CSize(rect.right - rect.left, rect.bottom - rect.top);
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    CPoint pt(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    // A centred document smaller than the client gets a negative position: 200 wide in a client of
    // 300 gives -50, which OnPrepareDC turns into an origin of 50.
    if (m_bCenter)
    {
        CRect rect;
        GetClientRect(&rect);
        if (m_totalDev.cx < rect.right)
            pt.x = -((rect.right - m_totalDev.cx) / 2);
        if (m_totalDev.cy < rect.bottom)
            pt.y = -((rect.bottom - m_totalDev.cy) / 2);
    }
    return pt;
}

CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    // MM_TEXT units are already pixels; other modes convert with a screen DC, so y may come back
    // negative.
    if (m_nMapMode != MM_TEXT)
    {
        HDC hDC = ::GetDC(NULL);
        ::SetMapMode(hDC, m_nMapMode);
        ::DPtoLP(hDC, &pt, 1);
        ::ReleaseDC(NULL, hDC);
    }
    return pt;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode != MM_TEXT)
    {
        HDC hDC = ::GetDC(NULL);
        ::SetMapMode(hDC, m_nMapMode);
        ::LPtoDP(hDC, &pt, 1);
        ::ReleaseDC(NULL, hDC);
    }
    int xMax = GetScrollLimit(SB_HORZ);
    int yMax = GetScrollLimit(SB_VERT);
    // Clamped in device units, after the conversion, since a logical y further down the document
    // is negative in modes with an upward axis.
    pt.x = std::max(0, std::min((int)pt.x, xMax));
    pt.y = std::max(0, std::min((int)pt.y, yMax));
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    // the bars may have refused positions beyond their range
    int xNew = GetScrollPos(SB_HORZ);
    int yNew = GetScrollPos(SB_VERT);
    // The window moves by the distance the bars actually took, so picture and bars agree: from 0
    // to 40 the content moves by -40.
    if (xNew != xOrig || yNew != yOrig)
        ScrollWindow(xOrig - xNew, yOrig - yNew);
}

void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rect;
    GetClientRect(&rect);
    // ptCenter is in device units, as no conversion is done: with a client 200 wide, x = 500 asks
    // for position 400.
    int xDesired = ptCenter.x - rect.right / 2;
    int yDesired = ptCenter.y - rect.bottom / 2;
    DWORD dwStyle = GetStyle();
    if ((dwStyle & WS_HSCROLL) == 0 || xDesired < 0)
        xDesired = 0;
    else
        xDesired = std::min(xDesired, GetScrollLimit(SB_HORZ));
    if ((dwStyle & WS_VSCROLL) == 0 || yDesired < 0)
        yDesired = 0;
    else
        yDesired = std::min(yDesired, GetScrollLimit(SB_VERT));
    ScrollToDevicePosition(CPoint(xDesired, yDesired));
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode == MM_SCALETOFIT)
    {
        // The mode comes first: window and viewport extents are ignored in modes other than
        // MM_ANISOTROPIC and MM_ISOTROPIC. The logical m_totalLog then maps onto the whole client
        // area held in m_totalDev.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(m_totalDev);
    }
    else if (m_nMapMode != AFX_MM_NONE)
    {
        pDC->SetMapMode(m_nMapMode);
    }

    CPoint ptVpOrg(0, 0);
    // Printed pages do not depend on how far the window is scrolled, so the origin stays 0 there.
    if (!pDC->IsPrinting())
    {
        // the origin moves opposite to the scroll position
        ptVpOrg = -GetDeviceScrollPosition();
        if (m_bCenter)
        {
            CRect rect;
            GetClientRect(&rect);
            if (m_totalDev.cx < rect.right)
                ptVpOrg.x = (rect.right - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rect.bottom)
                ptVpOrg.y = (rect.bottom - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::GetScrollBarSizes(CSize& sizeSb)
{
    sizeSb.cx = sizeSb.cy = 0;
    DWORD dwStyle = GetStyle();
    // A separate scroll bar control takes no room from this window's client area, so its size
    // counts as 0.
    if (GetScrollBarCtrl(SB_VERT) == NULL)
    {
        sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
        if (dwStyle & WS_BORDER)
            sizeSb.cx -= 1;
    }
    if (GetScrollBarCtrl(SB_HORZ) == NULL)
    {
        sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
        if (dwStyle & WS_BORDER)
            sizeSb.cy -= 1;
    }
}

BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size.cx = rect.right;
    size.cy = rect.bottom;
    DWORD dwStyle = GetStyle();
    GetScrollBarSizes(sizeSb);
    // the client area without the bars currently shown
    if (sizeSb.cx != 0 && (dwStyle & WS_VSCROLL))
        size.cx += sizeSb.cx;
    if (sizeSb.cy != 0 && (dwStyle & WS_HSCROLL))
        size.cy += sizeSb.cy;
    // FALSE means that showing both bars would leave no client area; UpdateBars then hides them.
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
                                    BOOL bInsideClient)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);

    sizeRange = m_totalDev - sizeClient;   // > 0: scrolling needed
    ptMove = GetDeviceScrollPosition();

    BOOL bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeSb.cy;   // the horizontal bar takes room

    BOOL bNeedV = sizeRange.cy > 0;
    if (!bNeedV)
        ptMove.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeSb.cx;

    // For a total of 290 by 500 in a client of 300 by 300 with bars of 17, the range starts as -10
    // by 200. The vertical bar makes it 7 by 200, so a horizontal bar follows and the result is 7
    // by 217: exactly 290 - 283 and 500 - 283.
    if (bNeedV && !bNeedH && sizeRange.cx > 0)
    {
        // the vertical bar makes a horizontal one necessary after all
        bNeedH = TRUE;
        sizeRange.cy += sizeSb.cy;
    }

    // A position beyond the new range is pulled back to its end, as happens when the window grows
    // while scrolled to the bottom.
    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;

    needSb.cx = bNeedH;
    needSb.cy = bNeedV;
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate)
        return;   // showing or hiding a bar resizes the window
    // Each way out from here must clear the flag, or the bars would never be updated again.
    m_bInsideUpdate = TRUE;

    CRect rectClient;
    BOOL bCalcClient = TRUE;
    CWnd* pParentWnd = GetParent();
    if (pParentWnd != NULL &&
        pParentWnd->SendMessage(WM_RECALCPARENT, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(&rectClient))) != 0)
        bCalcClient = FALSE;   // the parent tells the client area

    CSize sizeClient;
    CSize sizeSb;
    if (bCalcClient)
    {
        if (!GetTrueClientSize(sizeClient, sizeSb))
        {
            // no room for scroll bars
            CRect rect;
            GetClientRect(&rect);
            if (rect.right > 0 && rect.bottom > 0)
                EnableScrollBarCtrl(SB_BOTH, FALSE);
            m_bInsideUpdate = FALSE;
            return;
        }
    }
    else
    {
        GetScrollBarSizes(sizeSb);
        sizeClient.cx = rectClient.right - rectClient.left;
        sizeClient.cy = rectClient.bottom - rectClient.top;
    }

    CSize sizeRange;
    CPoint ptMove;
    CSize needSb;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove, bCalcClient);
    if (needSb.cx)
        sizeClient.cy -= sizeSb.cy;
    if (needSb.cy)
        sizeClient.cx -= sizeSb.cx;

    SCROLLINFO info;
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;

    EnableScrollBarCtrl(SB_HORZ, needSb.cx);
    if (needSb.cx)
    {
        // Windows limits the position to nMax - nPage + 1. For a total of 500 and a client of 283
        // that is 499 - 283 + 1 = 217, the range found by GetScrollBarState.
        info.nPage = (UINT)sizeClient.cx;
        info.nMax = m_totalDev.cx - 1;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    EnableScrollBarCtrl(SB_VERT, needSb.cy);
    if (needSb.cy)
    {
        info.nPage = (UINT)sizeClient.cy;
        info.nMax = m_totalDev.cy - 1;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }

    // scroll to the position the new ranges allow
    ScrollToDevicePosition(ptMove);
    m_bInsideUpdate = FALSE;
}

void CScrollView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (nAdjustType == adjustOutside)
    {
        // allow for the bars the view will need at this size
        CView::CalcWindowRect(lpClientRect, adjustBorder);
        return;
    }
    CView::CalcWindowRect(lpClientRect, nAdjustType);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rect;
    GetClientRect(&rect);
    HDC hDC = pDC->m_hDC;
    HBRUSH hbr = static_cast<HBRUSH>(pBrush->GetSafeHandle());
    // device coordinates for the fill
    int nSaved = ::SaveDC(hDC);
    ::SetMapMode(hDC, MM_TEXT);
    ::SetViewportOrgEx(hDC, 0, 0, NULL);
    ::SetWindowOrgEx(hDC, 0, 0, NULL);
    CPoint ptOrg = -GetDeviceScrollPosition();
    // The right strip takes the full height and the bottom one stops at the document's right edge,
    // so no pixel is filled twice. With a total of 200 and a client of 300, unscrolled and not
    // centred, the right strip runs from 200 to 300.
    RECT rcRight = { ptOrg.x + m_totalDev.cx, rect.top, rect.right, rect.bottom };
    RECT rcBottom = { rect.left, ptOrg.y + m_totalDev.cy, ptOrg.x + m_totalDev.cx, rect.bottom };
    if (rcRight.left < rcRight.right)
        ::FillRect(hDC, &rcRight, hbr);
    if (rcBottom.top < rcBottom.bottom && rcBottom.left < rcBottom.right)
        ::FillRect(hDC, &rcBottom, hbr);
    ::RestoreDC(hDC, nSaved);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return;
    CRect rectClient;
    GetWindowRect(&rectClient);
    CRect rect = rectClient;
    CalcWindowRect(&rect);
    rectClient.left += rectClient.left - rect.left;
    rectClient.top += rectClient.top - rect.top;
    rectClient.right -= rect.right - rectClient.right;
    rectClient.bottom -= rect.bottom - rectClient.bottom;
    rectClient.right = rectClient.left + m_totalDev.cx;
    rectClient.bottom = rectClient.top + m_totalDev.cy;

    CalcWindowRect(&rectClient, adjustBorder);
    pFrame->ScreenToClient(&rectClient);
    CRect rectView;
    GetWindowRect(&rectView);
    pFrame->ScreenToClient(&rectView);
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    CSize size(rectFrame.right - rectFrame.left, rectFrame.bottom - rectFrame.top);
    // The frame changes by the difference between the wanted and the present view size: a view of
    // 400 that needs 300 turns a frame of 420 into 320.
    size.cx += (rectClient.right - rectClient.left) - (rectView.right - rectView.left);
    size.cy += (rectClient.bottom - rectClient.top) - (rectView.bottom - rectView.top);
    if (bShrinkOnly)
    {
        size.cx = std::min((int)size.cx, (int)(rectFrame.right - rectFrame.left));
        size.cy = std::min((int)size.cy, (int)(rectFrame.bottom - rectFrame.top));
    }
    pFrame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT)
        SetScaleToFitSize(m_totalLog);
    else
        UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* pWnd = reinterpret_cast<CWnd*>(pScrollBar);
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_HORZ))
        return;   // a scroll bar control of its own
    // 0xFF in the other byte matches no case in OnScroll, so that axis stays put.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* pWnd = reinterpret_cast<CWnd*>(pScrollBar);
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT fFlags, short zDelta, CPoint point)
{
    if (fFlags & (MK_SHIFT | MK_CONTROL))
        return CView::OnMouseWheel(fFlags, zDelta, point);
    return DoMouseWheel(fFlags, zDelta, point);
}

BOOL CScrollView::DoMouseWheel(UINT, short zDelta, CPoint)
{
    DWORD dwStyle = GetStyle();
    BOOL bHasVertBar = (dwStyle & WS_VSCROLL) != 0;
    BOOL bHasHorzBar = (dwStyle & WS_HSCROLL) != 0;
    if (!bHasVertBar && !bHasHorzBar)
        return FALSE;

    // This value is kept if the system setting cannot be read.
    UINT uWheelScrollLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &uWheelScrollLines, 0);
    BOOL bResult;
    // The vertical bar has priority; the wheel scrolls sideways only when there is a horizontal
    // bar alone.
    if (bHasVertBar)
    {
        int nDisplacement;
        if (uWheelScrollLines == WHEEL_PAGESCROLL)
        {
            nDisplacement = zDelta > 0 ? -m_pageDev.cy : m_pageDev.cy;
        }
        else
        {
            // Turning the wheel away from the user gives a positive zDelta and must lower the
            // position, hence the minus: 120 with 3 lines of 10 pixels gives -3 * 10 = -30.
            int nToScroll = ::MulDiv(-zDelta, (int)uWheelScrollLines, WHEEL_DELTA);
            nDisplacement = nToScroll * m_lineDev.cy;
            // One message moves by a page at most: 20 lines of 10 pixels with a page of 100 move
            // 100, not 200.
            nDisplacement = std::max(-(int)m_pageDev.cy, std::min(nDisplacement, (int)m_pageDev.cy));
        }
        bResult = OnScrollBy(CSize(0, nDisplacement), TRUE);
    }
    else
    {
        int nDisplacement;
        if (uWheelScrollLines == WHEEL_PAGESCROLL)
        {
            nDisplacement = zDelta > 0 ? -m_pageDev.cx : m_pageDev.cx;
        }
        else
        {
            int nToScroll = ::MulDiv(-zDelta, (int)uWheelScrollLines, WHEEL_DELTA);
            nDisplacement = nToScroll * m_lineDev.cx;
            nDisplacement = std::max(-(int)m_pageDev.cx, std::min(nDisplacement, (int)m_pageDev.cx));
        }
        bResult = OnScrollBy(CSize(nDisplacement, 0), TRUE);
    }
    if (bResult)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // the low byte is the horizontal code, the high byte the vertical one (0xFF: none)
    int x = GetScrollPos(SB_HORZ);
    int xOrig = x;
    // The horizontal codes have the same values as the vertical names used here, SB_LINELEFT being
    // equal to SB_LINEUP. Codes without a case, such as SB_ENDSCROLL, leave x unchanged.
    switch (LOBYTE(nScrollCode))
    {
    case SB_TOP: x = 0; break;
    case SB_BOTTOM: x = INT_MAX; break;
    case SB_LINEUP: x -= m_lineDev.cx; break;
    case SB_LINEDOWN: x += m_lineDev.cx; break;
    case SB_PAGEUP: x -= m_pageDev.cx; break;
    case SB_PAGEDOWN: x += m_pageDev.cx; break;
    case SB_THUMBTRACK:
    {
        SCROLLINFO info;
        // nPos carries only 16 bits of the thumb position, so the 32-bit track position is
        // preferred and nPos is the fallback.
        x = GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS) ? info.nTrackPos : (int)nPos;
        break;
    }
    }

    int y = GetScrollPos(SB_VERT);
    int yOrig = y;
    switch (HIBYTE(nScrollCode))
    {
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = INT_MAX; break;
    case SB_LINEUP: y -= m_lineDev.cy; break;
    case SB_LINEDOWN: y += m_lineDev.cy; break;
    case SB_PAGEUP: y -= m_pageDev.cy; break;
    case SB_PAGEDOWN: y += m_pageDev.cy; break;
    case SB_THUMBTRACK:
    {
        SCROLLINFO info;
        y = GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS) ? info.nTrackPos : (int)nPos;
        break;
    }
    }

    // INT_MAX - orig cannot overflow for non-negative positions
    BOOL bResult = OnScrollBy(CSize(x - xOrig, y - yOrig), bDoScroll);
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // An axis without a bar cannot move, whatever displacement was asked for.
    DWORD dwStyle = GetStyle();
    if (!(dwStyle & WS_VSCROLL))
        sizeScroll.cy = 0;
    if (!(dwStyle & WS_HSCROLL))
        sizeScroll.cx = 0;

    int xOrig = GetScrollPos(SB_HORZ);
    int xMax = GetScrollLimit(SB_HORZ);
    // 64-bit arithmetic keeps large displacements from overflowing before the clamp. At 90 with a
    // limit of 100, +30 becomes 100 and the window moves by 10.
    long long xNew = (long long)xOrig + sizeScroll.cx;
    int x = (int)std::max(0LL, std::min(xNew, (long long)xMax));

    int yOrig = GetScrollPos(SB_VERT);
    int yMax = GetScrollLimit(SB_VERT);
    long long yNew = (long long)yOrig + sizeScroll.cy;
    int y = (int)std::max(0LL, std::min(yNew, (long long)yMax));

    // FALSE tells the callers that nothing moved, and they skip UpdateWindow. With bDoScroll FALSE
    // the result just says whether a move is possible.
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (bDoScroll)
    {
        // The uncovered strip is only marked invalid here; the callers repaint it with
        // UpdateWindow after the bars hold the new position, which OnPrepareDC reads.
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}
