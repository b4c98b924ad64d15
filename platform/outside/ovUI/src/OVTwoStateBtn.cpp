/*
 * A button that keeps a checked or unchecked state and paints its own face, edge and centred
 * image. WindowProc feeds mouse input to OvTrackPress and, on a click, toggles the state if the
 * style asks for it and then reports the click. Draw derives the whole look from the check state,
 * the pressed flag and the display style.
 */
#include "OVTwoStateBtn.h"

#include <algorithm>

#include "FlatButton.h"
#include "FlatPaint.h"

namespace
{
// Indexed by the part constants, so the order must match them.
const COLORREF kColors[COVTwoStateBtn::PartCount] = {
    RGB(212, 208, 200), // face
    RGB(244, 232, 176), // checked face
    RGB(255, 255, 255), // light edge
    RGB(128, 128, 128), // shadow edge
    RGB(0, 0, 128),     // mark without an image
};

} // namespace

COVTwoStateBtn::COVTwoStateBtn() : m_nCheck(0), m_bPressed(FALSE), m_nEdge(1), m_nShift(1) {}

void COVTwoStateBtn::SetDisplayStyle(int nEdge, int nShift)
{
    // Values out of range fall back to 1. Edge 0 draws none, 1 draws a raised edge that sinks
    // while down, and 2 draws an edge only while down.
    m_nEdge = nEdge >= 0 && nEdge <= 2 ? nEdge : 1;
    m_nShift = nShift >= 0 && nShift <= 4 ? nShift : 1;
    if (m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

COVTwoStateBtn::~COVTwoStateBtn()
{
    // Destroyed here because virtual calls no longer reach this class once the base destructor
    // runs.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL COVTwoStateBtn::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return COVFlatCtrl::CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), lpszCaption != NULL ? lpszCaption : "",
                          dwStyle | WS_CHILD, rect, pParent, nID);
}

BOOL COVTwoStateBtn::SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex)
{
    const BOOL bOk = m_image.Set(hBitmap, cx, cy, nIndex);
    if (bOk && GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    return bOk;
}

BOOL COVTwoStateBtn::InitBitmap(UINT nBitmapID, int cx, int cy, int nIndex)
{
    // Doesn't repaint, unlike SetBitmap.
    return m_image.Load(nBitmapID, cx, cy, nIndex);
}

void COVTwoStateBtn::SetCheck(int nCheck)
{
    // Reduced to 0 or 1 before comparing, so setting 5 on a checked button changes nothing. No
    // click is reported.
    nCheck = nCheck != 0 ? 1 : 0;
    if (nCheck == m_nCheck)
        return;
    m_nCheck = nCheck;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

COLORREF COVTwoStateBtn::GetPartColor(int nPart)
{
    return nPart >= 0 && nPart < PartCount ? kColors[nPart] : 0;
}

void COVTwoStateBtn::Draw(HDC hDC, const RECT& rc) const
{
    // A checked button looks down even when released, but the face colour follows the check state
    // alone.
    const BOOL bDown = m_nCheck != 0 || m_bPressed;
    OvFillSolid(hDC, rc, kColors[m_nCheck ? PartCheckedFace : PartFace]);
    if (bDown && m_nEdge != 0)
        OvEdge(hDC, rc, kColors[PartShadow], kColors[PartLight]);
    else if (m_nEdge == 1)
        OvEdge(hDC, rc, kColors[PartLight], kColors[PartShadow]);
    // The image centred, moved while down.
    const int nShift = bDown ? m_nShift : 0;
    if (m_image.IsSet())
    {
        m_image.DrawCentred(hDC, rc, nShift);
    }
    else
    {
        // Half the side of the substitute square, at least 2: a 24 x 20 button gives 5, so a 10 x
        // 10 mark.
        const int n = std::max<int>(2, std::min<int>(rc.right - rc.left, rc.bottom - rc.top) / 4);
        const int cx = (rc.left + rc.right) / 2 + nShift, cy = (rc.top + rc.bottom) / 2 + nShift;
        RECT r = {cx - n, cy - n, cx + n, cy + n};
        OvFillSolid(hDC, r, kColors[PartGlyph]);
    }
}

LRESULT COVTwoStateBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL bClicked = FALSE;
    if (OvTrackPress(m_hWnd, message, lParam, m_bPressed, bClicked))
    {
        if (bClicked)
        {
            // Other button styles report the click and leave the state to the owner. Toggling
            // comes first, so a handler that asks for the check state gets the new one.
            if ((::GetWindowLongA(m_hWnd, GWL_STYLE) & 0x0F) == BS_AUTOCHECKBOX)
                SetCheck(!m_nCheck);
            OvNotifyClicked(m_hWnd);
        }
        return 0;
    }
    switch (message)
    {
    case BM_GETCHECK:
        return m_nCheck;
    case BM_SETCHECK:
        SetCheck((int)wParam);
        return 0;
    default:
        break;
    }
    return COVFlatCtrl::WindowProc(message, wParam, lParam);
}
