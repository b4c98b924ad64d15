// Edges and the press of the left button of the flat buttons.
#include "FlatButton.h"

#include "FlatPaint.h"

// The bottom and right strips are painted last, so the top-right and bottom-left corner pixels
// take clrBottomRight.
void OvEdge(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    RECT r = {rc.left, rc.top, rc.right, rc.top + 1};
    OvFillSolid(hDC, r, clrTopLeft);
    r = {rc.left, rc.top, rc.left + 1, rc.bottom};
    OvFillSolid(hDC, r, clrTopLeft);
    r = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    OvFillSolid(hDC, r, clrBottomRight);
    r = {rc.right - 1, rc.top, rc.right, rc.bottom};
    OvFillSolid(hDC, r, clrBottomRight);
}

BOOL OvTrackPress(HWND hWnd, UINT message, LPARAM lParam, BOOL& bPressed, BOOL& bClicked)
{
    bClicked = FALSE;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        bPressed = TRUE;
        ::SetCapture(hWnd);
        ::InvalidateRect(hWnd, NULL, FALSE);
        return TRUE;
    case WM_LBUTTONUP:
        if (bPressed) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to this window while
            // the call is still running.
            bPressed = FALSE;
            ::ReleaseCapture();
            ::InvalidateRect(hWnd, NULL, FALSE);
            RECT rc;
            ::GetClientRect(hWnd, &rc);
            // The captured mouse can be released left of or above the button, so the coordinates
            // are read as signed 16-bit values; unsigned, -3 would become 65533.
            const POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            bClicked = ::PtInRect(&rc, pt);
        }
        return TRUE;
    case WM_CAPTURECHANGED:
        // Capture lost by other means ends the press without a click; FALSE leaves the message to
        // the caller's further handling.
        bPressed = FALSE;
        return FALSE;
    default:
        return FALSE;
    }
}

void OvNotifyClicked(HWND hWnd)
{
    HWND hParent = ::GetParent(hWnd);
    if (hParent != NULL)
        ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWnd), BN_CLICKED), (LPARAM)hWnd);
}
