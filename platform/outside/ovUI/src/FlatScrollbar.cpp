/*
 * Draws a flat scroll bar in a plain child window and turns mouse input into the WM_VSCROLL or
 * WM_HSCROLL messages a standard bar sends its parent. Range, page and position enter through
 * SetScrollInfo, and GetPartRects derives from them the rectangles that both painting and hit
 * testing use. The mouse code does not change the position itself: the parent answers a
 * notification by setting it. During a drag a separate track position moves the thumb, and
 * PosFromPoint converts the mouse coordinate back into a position.
 */
#include "FlatScrollbar.h"

#include <algorithm>

#include "FlatPaint.h"

namespace
{
// One row per colour style, 0 to 2; the columns are indexed by the part values, so their order
// must match that enumeration.
const COLORREF kColors[3][CFlatScrollbar::PartCount] = {
    // track, thumb, arrow box, arrow glyph
    {RGB(236, 236, 236), RGB(188, 188, 188), RGB(216, 216, 216), RGB(80, 80, 80)},
    {RGB(214, 226, 242), RGB(120, 152, 200), RGB(176, 198, 228), RGB(24, 48, 96)},
    {RGB(28, 28, 28), RGB(86, 86, 86), RGB(52, 52, 52), RGB(200, 200, 200)},
};
// Least thumb length in pixels, so that a tiny page in a huge range still leaves something to
// grab; a shorter track lowers it further.
const int kMinThumb = 8;

// A filled triangle pointing up/down/left/right in the box.
void DrawArrow(HDC hDC, const RECT& rc, BOOL bVert, BOOL bForward, COLORREF clr)
{
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    // A quarter of the box's shorter side, at least 2. In a 16 x 16 box n is 4: the triangle is 8
    // pixels across its base and 4 from base to tip.
    const int n = std::max<int>(2, std::min<int>(rc.right - rc.left, rc.bottom - rc.top) / 4);
    POINT pts[3];
    if (bVert)
    {
        const int tip = bForward ? cy + n / 2 : cy - n / 2, base = bForward ? cy - n / 2 : cy + n / 2;
        pts[0] = {cx, tip};
        pts[1] = {cx - n, base};
        pts[2] = {cx + n, base};
    }
    else
    {
        const int tip = bForward ? cx + n / 2 : cx - n / 2, base = bForward ? cx - n / 2 : cx + n / 2;
        pts[0] = {tip, cy};
        pts[1] = {base, cy - n};
        pts[2] = {base, cy + n};
    }
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    ::Polygon(hDC, pts, 3);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPen);
}
} // namespace

CFlatScrollbar::CFlatScrollbar()
    : m_bVert(TRUE), m_nMin(0), m_nMax(0), m_nPage(0), m_nPos(0), m_nColorStyle(0), m_bDragging(FALSE),
      m_nDragOffset(0), m_nTrackPos(0)
{
}

CFlatScrollbar::~CFlatScrollbar()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL CFlatScrollbar::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, int,
                            int nColorStyle)
{
    m_bVert = (dwStyle & SBS_VERT) != 0;
    m_nColorStyle = nColorStyle >= 0 && nColorStyle < 3 ? nColorStyle : 0;
    // The scroll-bar bits are ours; the window itself is a plain child.
    const DWORD dwWndStyle = (dwStyle & 0xFFFF0000) | WS_CHILD;
    return COVFlatCtrl::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", dwWndStyle, rect.left,
                          rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          pParent != NULL ? pParent->GetSafeHwnd() : NULL, (HMENU)(UINT_PTR)nID);
}

COLORREF CFlatScrollbar::GetStyleColor(int nColorStyle, int nPart)
{
    if (nColorStyle < 0 || nColorStyle > 2)
        nColorStyle = 0;
    return nPart >= 0 && nPart < PartCount ? kColors[nColorStyle][nPart] : 0;
}

// The last position at which a full page still fits: range 0..99 with page 10 gives 90. A page of
// 0 counts as 1, so m_nMax itself can be reached, and a page larger than the range gives m_nMin.
int CFlatScrollbar::MaxPos() const
{
    return std::max(m_nMin, m_nMax - std::max(m_nPage, 1) + 1);
}

// Applies the masked fields in a fixed order, since the page is capped by the new range and the
// position is limited by both. The final clamp runs whatever the mask holds, so shrinking the
// range alone can also move the position. Returns the position actually in force.
int CFlatScrollbar::SetScrollInfo(const SCROLLINFO* pInfo, BOOL bRedraw)
{
    if (pInfo == NULL)
        return m_nPos;
    if (pInfo->fMask & SIF_RANGE)
    {
        m_nMin = pInfo->nMin;
        // A maximum below the minimum collapses to a range of one position.
        m_nMax = std::max(pInfo->nMin, pInfo->nMax);
    }
    if (pInfo->fMask & SIF_PAGE)
        m_nPage = (int)std::min<UINT>(pInfo->nPage, (UINT)(m_nMax - m_nMin + 1));
    if (pInfo->fMask & SIF_POS)
        m_nPos = pInfo->nPos;
    m_nPos = std::max(m_nMin, std::min(m_nPos, MaxPos()));
    if (bRedraw && GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    return m_nPos;
}

BOOL CFlatScrollbar::GetScrollInfo(SCROLLINFO* pInfo) const
{
    if (pInfo == NULL)
        return FALSE;
    if (pInfo->fMask & SIF_RANGE)
    {
        pInfo->nMin = m_nMin;
        pInfo->nMax = m_nMax;
    }
    if (pInfo->fMask & SIF_PAGE)
        pInfo->nPage = (UINT)m_nPage;
    if (pInfo->fMask & SIF_POS)
        pInfo->nPos = m_nPos;
    // Outside a drag there is no track position, so the current position is reported.
    if (pInfo->fMask & SIF_TRACKPOS)
        pInfo->nTrackPos = m_bDragging ? m_nTrackPos : m_nPos;
    return TRUE;
}

int CFlatScrollbar::SetScrollPos(int nPos, BOOL bRedraw)
{
    const int nOld = m_nPos;
    SCROLLINFO si = {sizeof(si), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(&si, bRedraw);
    return nOld;
}

void CFlatScrollbar::ColorSetChange(int nColorStyle)
{
    m_nColorStyle = nColorStyle >= 0 && nColorStyle < 3 ? nColorStyle : 0;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

// Splits rc into two arrow boxes and the thumb between them. For a bar 16 wide and 200 high with
// range 0..99, page 10 and position 45: arrows 16, track 168, thumb 168 * 10 / 100 = 16, free
// travel 152, and the thumb starts at 16 + 152 * 45 / 90 = 92.
void CFlatScrollbar::GetPartRects(const RECT& rc, RECT& rcUp, RECT& rcDown, RECT& rcThumb) const
{
    const int nLen = m_bVert ? rc.bottom - rc.top : rc.right - rc.left;
    const int nThick = m_bVert ? rc.right - rc.left : rc.bottom - rc.top;
    // Arrow boxes are square until the bar is shorter than two of them; then each takes half the
    // length and no track remains.
    const int nArrow = std::max(0, std::min(nThick, nLen / 2));
    rcUp = rcDown = rc;
    if (m_bVert)
    {
        rcUp.bottom = rc.top + nArrow;
        rcDown.top = rc.bottom - nArrow;
    }
    else
    {
        rcUp.right = rc.left + nArrow;
        rcDown.left = rc.right - nArrow;
    }
    ::SetRectEmpty(&rcThumb);
    const int nTrack = nLen - 2 * nArrow;
    const int nRange = m_nMax - m_nMin + 1;
    // The thumb stays empty when there is no track, no page is set or the page covers the whole
    // range; callers test for that.
    if (nTrack <= 0 || nRange <= 0 || m_nPage <= 0 || m_nPage >= nRange)
        return;
    const int nThumb = std::max(std::min(kMinThumb, nTrack), (int)((long long)nTrack * m_nPage / nRange));
    const int nMovable = nTrack - nThumb;
    const int nSpan = MaxPos() - m_nMin;
    // While dragging, the thumb follows the mouse even if the parent has not yet updated the
    // position.
    const int nPos = m_bDragging ? m_nTrackPos : m_nPos;
    const int nStart = nArrow + (nSpan > 0 ? (int)((long long)nMovable * (nPos - m_nMin) / nSpan) : 0);
    rcThumb = rc;
    if (m_bVert)
    {
        rcThumb.top = rc.top + nStart;
        rcThumb.bottom = rcThumb.top + nThumb;
    }
    else
    {
        rcThumb.left = rc.left + nStart;
        rcThumb.right = rcThumb.left + nThumb;
    }
}

void CFlatScrollbar::Draw(HDC hDC, const RECT& rc) const
{
    RECT rcUp, rcDown, rcThumb;
    GetPartRects(rc, rcUp, rcDown, rcThumb);
    OvFillSolid(hDC, rc, GetStyleColor(m_nColorStyle, PartTrack));
    OvFillSolid(hDC, rcUp, GetStyleColor(m_nColorStyle, PartArrow));
    OvFillSolid(hDC, rcDown, GetStyleColor(m_nColorStyle, PartArrow));
    DrawArrow(hDC, rcUp, m_bVert, FALSE, GetStyleColor(m_nColorStyle, PartGlyph));
    DrawArrow(hDC, rcDown, m_bVert, TRUE, GetStyleColor(m_nColorStyle, PartGlyph));
    if (!::IsRectEmpty(&rcThumb))
    {
        // The thumb is painted 2 pixels narrower on each side across the bar, but the full
        // thickness still takes the mouse.
        RECT rcInner = rcThumb;
        ::InflateRect(&rcInner, m_bVert ? -2 : 0, m_bVert ? 0 : -2);
        OvFillSolid(hDC, rcInner, GetStyleColor(m_nColorStyle, PartThumb));
    }
}

// The message carries only the low 16 bits of the position; during a drag a parent with a larger
// range can read the full value through GetScrollInfo with SIF_TRACKPOS.
void CFlatScrollbar::Notify(int nCode, int nPos)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::SendMessage(hParent, m_bVert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, (WORD)nPos), (LPARAM)m_hWnd);
}

// Inverse of the thumb placement in GetPartRects, for a client rectangle starting at 0. With the
// bar of that example, a thumb grabbed 4 pixels from its start and the mouse at 96, the offset is
// 96 - 16 - 4 = 76 and the position 45.
int CFlatScrollbar::PosFromPoint(int nCoord, const RECT& rc) const
{
    RECT rcUp, rcDown, rcThumb;
    GetPartRects(rc, rcUp, rcDown, rcThumb);
    const int nArrow = m_bVert ? rcUp.bottom - rcUp.top : rcUp.right - rcUp.left;
    const int nLen = m_bVert ? rc.bottom - rc.top : rc.right - rc.left;
    const int nThumb = m_bVert ? rcThumb.bottom - rcThumb.top : rcThumb.right - rcThumb.left;
    const int nMovable = nLen - 2 * nArrow - nThumb;
    if (nMovable <= 0)
        return m_nMin;
    // A mouse dragged beyond either end holds the thumb at that end.
    const int nOffset = std::max(0, std::min(nMovable, nCoord - nArrow - m_nDragOffset));
    // Adding half the travel rounds to the nearest position instead of always down.
    return m_nMin + (int)(((long long)(MaxPos() - m_nMin) * nOffset + nMovable / 2) / nMovable);
}

LRESULT CFlatScrollbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        RECT rc, rcUp, rcDown, rcThumb;
        ::GetClientRect(m_hWnd, &rc);
        GetPartRects(rc, rcUp, rcDown, rcThumb);
        const POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        const int nCoord = m_bVert ? pt.y : pt.x;
        if (::PtInRect(&rcUp, pt))
            Notify(SB_LINEUP);
        else if (::PtInRect(&rcDown, pt))
            Notify(SB_LINEDOWN);
        else if (::IsRectEmpty(&rcThumb))
            return 0;
        else if (::PtInRect(&rcThumb, pt))
        {
            m_bDragging = TRUE;
            // Must be set along with m_bDragging, because GetPartRects places the thumb by it from
            // now on; an old value would make the thumb jump.
            m_nTrackPos = m_nPos;
            // Keeps the grabbed spot of the thumb under the mouse.
            m_nDragOffset = nCoord - (m_bVert ? rcThumb.top : rcThumb.left);
            ::SetCapture(m_hWnd);
            return 0;
        }
        else
            Notify(nCoord < (m_bVert ? rcThumb.top : rcThumb.left) ? SB_PAGEUP : SB_PAGEDOWN);
        // Reached after an arrow or page step only; a drag sends its own end when the button is
        // released.
        Notify(SB_ENDSCROLL);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_bDragging)
        {
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            const int nPos = PosFromPoint(m_bVert ? (short)HIWORD(lParam) : (short)LOWORD(lParam), rc);
            // Mouse moves that stay within the same position send nothing to the parent.
            if (nPos != m_nTrackPos)
            {
                m_nTrackPos = nPos;
                ::InvalidateRect(m_hWnd, NULL, FALSE);
                Notify(SB_THUMBTRACK, nPos);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_bDragging)
        {
            // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED comes back into this
            // procedure. m_nTrackPos keeps its value for the notification below, and the repaint
            // then shows whatever position the parent has set.
            m_bDragging = FALSE;
            ::ReleaseCapture();
            Notify(SB_THUMBPOSITION, m_nTrackPos);
            Notify(SB_ENDSCROLL);
            ::InvalidateRect(m_hWnd, NULL, FALSE);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // When capture is taken away the drag is dropped without a final position, and the thumb
        // belongs to m_nPos again.
        m_bDragging = FALSE;
        break;
    default:
        break;
    }
    return COVFlatCtrl::WindowProc(message, wParam, lParam);
}
